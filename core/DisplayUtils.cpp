/*
 * Holds three process-wide screen settings (current, new and configured) and the listener that is
 * told about output format changes. LoadScreenSetting fills the configured one from a JSON file,
 * while the other two are reached through the references the getters return.
 */
#include "core/DisplayUtils.h"

#include <QDir>

#include "core/FileUtils.h"
#include "core/JournalSender.h"
#include "core/PreferenceSettingHelper.h"
#include "core/VTRYJson.h"

namespace DisplayUtilsFile {
BorvScreenSetting g_CurScreenSetting;
BorvScreenSetting g_NewScreenSetting;
BorvScreenSetting g_ConfScreenSetting;
std::function<void()> g_voDevFmtListener;
}  // namespace DisplayUtilsFile

void DisplayUtils::CheckVoDevFmt()
{
    // Calling an empty std::function would throw.
    if (DisplayUtilsFile::g_voDevFmtListener) {
        DisplayUtilsFile::g_voDevFmtListener();
    }
}

void DisplayUtils::SetVoDevFmtListener(std::function<void()> listener)
{
    DisplayUtilsFile::g_voDevFmtListener = std::move(listener);
}

double DisplayUtils::GetTargetDpr(const QSize &size)
{
    // The match is exact, so a rotated 2160 x 3840 screen gets 1.0.
    return size == QSize(3840, 2160) ? 2.0 : 1.0;
}

QList<BorvResoInfo> DisplayUtils::GetPriResoList()
{
    return {BorvResoInfo(1920, 1080, 60)};
}

// Hands out the stored object itself, so what a caller assigns through the reference is seen by
// later readers.
BorvScreenSetting &DisplayUtils::GetCurScreenSetting()
{
    return DisplayUtilsFile::g_CurScreenSetting;
}

BorvScreenSetting &DisplayUtils::GetNewScreenSetting()
{
    return DisplayUtilsFile::g_NewScreenSetting;
}

BorvScreenSetting &DisplayUtils::GetConfScreenSetting()
{
    return DisplayUtilsFile::g_ConfScreenSetting;
}

// Only logs the new setting; no device is opened.
void DisplayUtils::OpenVoDev()
{
    const BorvScreenSetting &s = DisplayUtilsFile::g_NewScreenSetting;
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG2, "InitDisp: Active Screen[%d], Mirror[%s]", s.activeCnt,
             s.mirror ? "true" : "false");
}

QString DisplayUtils::GetConfFolder()
{
    // filePath adds no slash at the end, and GetConfPath appends the file name directly, so the
    // slash must be added here.
    return QDir(PreferenceSettingHelper::GetPreferenceRoot())
               .filePath(QStringLiteral("local_display_display")) +
           QLatin1Char('/');
}

QString DisplayUtils::GetConfPath()
{
    return GetConfFolder() + QStringLiteral("resolution");
}

bool DisplayUtils::IsConfExist()
{
    return IsFileExist(GetConfPath());
}

void DisplayUtils::LoadScreenSetting()
{
    PreferenceSettingHelper helper(GetConfFolder());
    BorvScreenSetting setting;
    // Starts as an empty object so that a missing or unreadable file, or one whose top level is
    // not an object, leads to the defaults below: 1920 x 1080 at 60, no mirroring.
    Json::Value conf(Json::objectValue);
    if (IsConfExist()) {
        Json::Value loaded;
        if (PreferenceSettingHelper::LoadJsonFile(GetConfPath(), loaded) && loaded.isObject()) {
            conf = loaded;
        }
    }
    // "Active" is read but a local display here drives exactly one output.
    (void)JsonIn(conf, "Active", 1);
    // Stays 1 even when the file says "Active": 2.
    setting.activeCnt = 1;
    setting.mirror = JsonIn(conf, "Mirror", false);
    setting.secScreenPos = JsonIn(conf, "SecScreenPos", 2);
    setting.priReso.width = JsonIn(conf, "PriW", 1920);
    setting.priReso.height = JsonIn(conf, "PriH", 1080);
    setting.priReso.fps = JsonIn(conf, "PriFps", 60);
    // Replaces the configured setting as a whole, so no field of an earlier load remains.
    DisplayUtilsFile::g_ConfScreenSetting = setting;
}
