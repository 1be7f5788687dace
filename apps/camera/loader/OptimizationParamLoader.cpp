#include "apps/camera/loader/OptimizationParamLoader.h"

#include <json/json.h>

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"

namespace OptimizationParamLoaderFile {

QString StateText(const QHash<QString, QVariant> &state, const char *key)
{
    return state.value(QString::fromLatin1(key)).toString();
}

// A decimal number of a text; 0 for a text that is none.
int StateNumber(const QHash<QString, QVariant> &state, const char *key)
{
    bool ok = false;
    const int value = StateText(state, key).toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace OptimizationParamLoaderFile

using namespace OptimizationParamLoaderFile;

OptimizationParamLoader::OptimizationParamLoader(Json::Value *target, FullCameraEdit *edit)
    : m_target(target),
      m_general(edit ? edit->GetOptimizationGeneral() : nullptr),
      m_advanced(edit ? edit->GetOptimizationAdvanced() : nullptr)
{
    LogPointers();
}

OptimizationParamLoader::OptimizationParamLoader(Json::Value *target, OptimizationGeneral *general,
                                                 OptimizationAdvanced *advanced)
    : m_target(target), m_general(general), m_advanced(advanced)
{
    LogPointers();
}

void OptimizationParamLoader::LogPointers() const
{
    if (!m_general)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "optimization edit is null");
    if (!m_advanced)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "optimizAdv edit is null");
    if (!m_target)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "json data for web api is null");
}

void OptimizationParamLoader::FlipIfParamValid(int &bits, const QVariant &value, int bit)
{
    const QString text = value.toString();
    if (!text.isEmpty() && text != StrTable::LoadStr(StrTable::camera_by_camera_settings))
        bits |= bit;
}

int OptimizationParamLoader::GetCheckList(const QHash<QString, QVariant> &generalState)
{
    int bits = 0;
    FlipIfParamValid(bits, generalState.value(QStringLiteral("ntpServer")), 1);
    FlipIfParamValid(bits, generalState.value(QStringLiteral("expoCtrl")), 16);
    FlipIfParamValid(bits, generalState.value(QStringLiteral("expoMode")), 32);
    FlipIfParamValid(bits, generalState.value(QStringLiteral("timeStamp")), 64);
    return bits;
}

int OptimizationParamLoader::GetAdvanceCheckList(const QHash<QString, QVariant> &advancedState)
{
    int bits = 0;
    FlipIfParamValid(bits, advancedState.value(QStringLiteral("video_mirror")), 2);
    FlipIfParamValid(bits, advancedState.value(QStringLiteral("video_flip")), 4);
    FlipIfParamValid(bits, advancedState.value(QStringLiteral("video_rotation")), 8);
    return bits;
}

QString OptimizationParamLoader::ToUtcText(const QDateTime &local)
{
    return local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

void OptimizationParamLoader::WriteGeneral(Json::Value &target, const QHash<QString, QVariant> &state)
{
    target["camParamChkList"] = GetCheckList(state);
    target["timeServer"] = CamCapUtils::MapNtpServerFromValue(StateText(state, "ntpServer")).toStdString();
    target["expCtrl"] = CamCapUtils::MapExpoCtrl(StateText(state, "expoCtrl"));
    target["expMode"] = CamCapUtils::MapDayNightMode(StateText(state, "expoMode"));
    target["dayBegin"] = CamCapUtils::MapHour(StateText(state, "timeFrom"));
    target["dayEnd"] = CamCapUtils::MapHour(StateText(state, "timeTo"));
    target["osdStatus"] = CamCapUtils::MapOsdTimeStampInt(StateText(state, "timeStamp"));
    target["osdFormat"] = state.value(QStringLiteral("osd_format")).toInt();
    target["osdPosition"] = CamCapUtils::MapOsdPosition(StateText(state, "osd_position"));
    if (state.value(QStringLiteral("enable_sync_time")).toBool()) {
        target["periodSyncTimeHour"] = StateNumber(state, "period_sync_time_hour");
        target["lastSyncTime"] = ToUtcText(state.value(QStringLiteral("last_sync_time")).toDateTime()).toStdString();
    } else {
        target["periodSyncTimeHour"] = 0;
    }
}

void OptimizationParamLoader::WriteAdvanced(Json::Value &target, const QHash<QString, QVariant> &state)
{
    const Json::Value &bits = target["camParamChkList"];
    const int before = bits.isInt() ? bits.asInt() : 0;
    target["camParamChkList"] = before | GetAdvanceCheckList(state);
    target["vdoMirror"] = CamCapUtils::MapVideoMirrorInt(StateText(state, "video_mirror"));
    target["vdoFlip"] = CamCapUtils::MapVideoFlipInt(StateText(state, "video_flip"));
    target["vdoRotation"] = CamCapUtils::MapVideoRotate(StateText(state, "video_rotation"));
    if (state.value(QStringLiteral("enable_force_restart")).toBool()) {
        target["restartDay"] = StateNumber(state, "restart_day");
        target["lastRestartTime"] =
            ToUtcText(state.value(QStringLiteral("lastRestartTime")).toDateTime()).toStdString();
    } else {
        target["restartDay"] = 0;
    }
    target["auto_restart_interval"] = state.value(QStringLiteral("auto_restart_interval")).toInt();
}

void OptimizationParamLoader::LoadSaveParams()
{
    if (!m_target) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "json data to load is null");
        return;
    }
    if (!m_general) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "optimization edit is null");
        return;
    }
    if (!m_advanced) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "optimizAdv edit is null");
        return;
    }
    if (!m_target->isObject() && !m_target->isNull()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "json data to load is no object");
        return;
    }
    WriteGeneral(*m_target, m_general->ExportState());
    WriteAdvanced(*m_target, m_advanced->ExportState());
}
