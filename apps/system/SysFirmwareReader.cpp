/*
 * Turns the JSON replies of the firmware tab into plain structs, and those structs into display
 * texts. The read functions begin with a struct of defaults and return early when a reply failed,
 * so a caller gets a complete value in either case. ReadInfo() also reduces the reply's flags to
 * one state, and StatusText() and StatusRichText() work from that state alone, not from the flags.
 * Escaping for markup happens in StatusRichText(), so the struct's texts are raw.
 */
#include "apps/system/SysFirmwareReader.h"

#include <cmath>

#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace SysFirmwareReaderFile {

QString Text(const Json::Value &record, const char *key)
{
    std::string text = JsonIn(record, key, "");
    if (text.size() > size_t(SysFirmwareReader::kMaxTextBytes)) {
        size_t end = SysFirmwareReader::kMaxTextBytes;
        // Steps back over UTF-8 continuation bytes so the cut falls before a whole character. If a
        // three-byte character fills bytes 1022 to 1024, the byte at 1024 and the one at 1023 are
        // continuations, and the text ends at 1022 without it.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return QString::fromStdString(text);
}

double Fraction(const Json::Value &record, const char *key, double defaultValue)
{
    const double value = JsonIn(record, key, defaultValue);
    // NaN and infinity are sorted out before qBound(), because comparisons with NaN are false and
    // would not clamp it.
    return std::isfinite(value) ? qBound(0.0, value, 1.0) : defaultValue;
}

QString ColorName(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key).name();
}

}  // namespace SysFirmwareReaderFile

const char *const SysFirmwareReader::kDownloadTask = "@BORVPKG_DOWNLOAD_Vantory";

SysFirmwareInfo SysFirmwareReader::ReadInfo(bool ok, const Json::Value &data)
{
    using namespace SysFirmwareReaderFile;
    SysFirmwareInfo info;
    // The object test on data comes before the member lookup, since looking up a name in a JSON
    // value that is neither object nor null is an error in jsoncpp. Without a "basicInfo" object
    // the state stays STATE_NO_INFO.
    if (!ok || !data.isObject() || !data["basicInfo"].isObject()) {
        return info;
    }
    const Json::Value &basic = data["basicInfo"];
    info.version = Text(basic, "version");
    if (basic["additional"].isObject()) {
        info.hasAutoUpdate = true;
        info.autoUpdate = JsonIn(basic["additional"], "autoupdate", false);
    }
    // An "upgradeInfo" of another type is a missing one.
    if (!data["upgradeInfo"].isObject()) {
        // The installed version and the automatic update switch read above stay in the result, so
        // the tab can still show them.
        info.state = SysFirmwareInfo::STATE_UNREACHABLE;
        return info;
    }
    const Json::Value &upgrade = data["upgradeInfo"];
    info.link = Text(upgrade, "link");
    info.size = qMax(0LL, JsonIn(upgrade, "size", 0LL));
    info.checksum = Text(upgrade, "checksum");
    info.upgrade = JsonIn(upgrade, "blupgrade", false);
    info.beta = JsonIn(upgrade, "beta", false);
    info.installing = JsonIn(upgrade, "installing", false);
    info.progress = Fraction(upgrade, "progress", 0.0);
    info.newVersion = Text(upgrade, "version");
    if (info.beta) {
        // The suffix becomes part of newVersion itself, so both the status row and the
        // confirmation question name the beta.
        info.newVersion =
            QStringLiteral("%1 (%2)").arg(info.newVersion, StrTable::LoadStr(StrTable::system_firmware_beta));
    }
    // The order decides: a reply with both flags set reads as installing, so no update is offered
    // while one is being installed.
    if (info.installing) {
        info.state = SysFirmwareInfo::STATE_INSTALLING;
    } else if (info.upgrade) {
        info.state = SysFirmwareInfo::STATE_UPDATE_AVAILABLE;
    } else {
        info.state = SysFirmwareInfo::STATE_UP_TO_DATE;
    }
    return info;
}

SysFirmwareStatus SysFirmwareReader::ReadStatus(bool ok, const Json::Value &data)
{
    using namespace SysFirmwareReaderFile;
    SysFirmwareStatus status;
    status.ok = ok;
    if (!ok) {
        return status;
    }
    status.finished = JsonIn(data, "finished", false);
    // isMember() may only be asked of an object or null, hence the type test before it. The mere
    // presence of the member counts, not its value.
    status.hasTaskId = data.isObject() && data.isMember("taskid");
    // A missing progress reads as 1, so it does not count as a download still under way.
    status.progress = Fraction(data, "progress", 1.0);
    status.installing = JsonIn(data, "installing", false);
    return status;
}

QString SysFirmwareReader::ReadPackagePath(const Json::Value &data)
{
    return SysFirmwareReaderFile::Text(data, "filename");
}

QString SysFirmwareReader::ProgressText(double progress)
{
    const double clamped = std::isfinite(progress) ? qBound(0.0, progress, 1.0) : 0.0;
    // Cuts the fraction off instead of rounding: 0.459 shows 45 and 0.999 shows 99. In the pattern
    // below, only "%1" is a place to fill; the percent sign before the bracket stays as text.
    const int percent = static_cast<int>(clamped * 100);
    return StrTable::LoadStr(StrTable::system_firmware_downloading) + QStringLiteral("(%1%)").arg(percent);
}

QString SysFirmwareReader::StatusText(const SysFirmwareInfo &info)
{
    // Has no default branch, so compilers that check switches over enums can point out a state
    // added later.
    switch (info.state) {
    case SysFirmwareInfo::STATE_UNREACHABLE:
        return StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_check_vtryc_version_error);
    case SysFirmwareInfo::STATE_UP_TO_DATE:
        return StrTable::LoadStr(StrTable::system_firmware_up_to_date);
    case SysFirmwareInfo::STATE_INSTALLING:
        return StrTable::LoadStr(StrTable::system_firmware_installing);
    case SysFirmwareInfo::STATE_UPDATE_AVAILABLE:
        return StrTable::LoadStr(StrTable::system_firmware_ready_to_update).replace(QStringLiteral("{0}"),
                                                                                   info.newVersion);
    case SysFirmwareInfo::STATE_NO_INFO:
        break;
    }
    return QString();
}

QString SysFirmwareReader::StatusRichText(const SysFirmwareInfo &info)
{
    using namespace SysFirmwareReaderFile;
    QString status;
    if (info.state == SysFirmwareInfo::STATE_UNREACHABLE) {
        // This inner span lies within the green one put around every status below, and the inner
        // colour wins.
        status = QStringLiteral("<span style='color: %1;'>%2</span>")
                     .arg(ColorName(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR),
                          StatusText(info).toHtmlEscaped());
    } else {
        status = StatusText(info).toHtmlEscaped();
    }
    // Put together piece by piece: the server's texts may hold "%1" and must not be filled in.
    QString text = QStringLiteral("<span style='color: ") +
                   ColorName(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR) + QStringLiteral(";'>") +
                   status + QStringLiteral("&nbsp;</span>");
    if (info.state == SysFirmwareInfo::STATE_UPDATE_AVAILABLE) {
        text += QStringLiteral("(<a href=\"") + (info.beta ? BetaProgrammeUrl() : ReleaseNotesUrl()) +
                QStringLiteral("\"style='color: ") +
                ColorName(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR) +
                QStringLiteral("; text-decoration: none; font-weight: bold;'>") +
                StrTable::LoadStr(StrTable::device_pack_update_dp_whats_new).toHtmlEscaped() +
                QStringLiteral("</a>)");
    }
    return text;
}

QString SysFirmwareReader::ReleaseNotesUrl()
{
    return QStringLiteral("https://www.borvath.com/vantory/release-notes");
}

QString SysFirmwareReader::BetaProgrammeUrl()
{
    return QStringLiteral("https://www.borvath.com/vantory/beta");
}
