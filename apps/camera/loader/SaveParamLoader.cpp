#include "apps/camera/loader/SaveParamLoader.h"

#include <QStringList>
#include <QUrl>

#include <json/json.h>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"

namespace SaveParamLoaderFile {

QString Text(const SaveParamLoader::State &state, const char *key)
{
    return state.value(QString::fromLatin1(key)).toString();
}

bool Flag(const SaveParamLoader::State &state, const char *key)
{
    return state.value(QString::fromLatin1(key)).toBool();
}

// An integer of the state: a number, or a decimal text; anything else 0.
int Number(const SaveParamLoader::State &state, const char *key, bool *ok = nullptr)
{
    const QVariant value = state.value(QString::fromLatin1(key));
    bool converted = false;
    int number = 0;
    if (value.type() == QVariant::Bool) {
        number = value.toBool() ? 1 : 0;
        converted = true;
    } else {
        number = value.toString().trimmed().toInt(&converted, 10);
    }
    if (ok)
        *ok = converted;
    return converted ? number : 0;
}

Json::Value Utf8(const QString &text)
{
    return Json::Value(text.toStdString());
}

bool IsNumberVariant(const QVariant &value)
{
    switch (static_cast<QMetaType::Type>(value.type())) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

}  // namespace SaveParamLoaderFile

using namespace SaveParamLoaderFile;

SaveParamLoader::SaveParamLoader(Json::Value *target, FullCameraEdit *editor) : m_target(target), m_editor(editor)
{
    ResetProfiles();
}

bool SaveParamLoader::CheckPointers() const
{
    if (!m_target) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Json data to load is null");
        return false;
    }
    if (!m_editor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Full camera edit is null");
        return false;
    }
    return true;
}

void SaveParamLoader::ResetProfiles()
{
    m_profiles.fill(1);
}

QString SaveParamLoader::ProfileSettingText() const
{
    QStringList parts;
    for (int value : m_profiles)
        parts << QString::number(value);
    return parts.join(QLatin1Char(','));
}

void SaveParamLoader::WriteProfileList()
{
    (*m_target)["profileSettingList"] = Utf8(ProfileSettingText());
}

void SaveParamLoader::StoreProfile(int index, const State &state, const char *key)
{
    if (index >= 0 && index < kProfileCount)
        m_profiles[static_cast<size_t>(index)] = Number(state, key);
}

int SaveParamLoader::ChoiceCode(const State &state, const QString &key, int (*mapText)(QString))
{
    const QVariant code = state.value(key + QStringLiteral("Code"));
    if (IsNumberVariant(code))
        return code.toInt();
    const QVariant value = state.value(key);
    if (IsNumberVariant(value))
        return value.toInt();
    return mapText ? mapText(value.toString()) : 0;
}

void SaveParamLoader::LoadCamSaveAllParams()
{
    if (!CheckPointers())
        return;
    ResetProfiles();
    LoadDeviceState(m_target, m_editor->GetDeviceEdit()->ExportState());
    LoadVideoState(m_target, m_editor->GetVideoEdit()->ExportState());
    LoadRecordState(m_target, m_editor->GetRecordEdit()->ExportState());
    LoadRecordProfileState(m_target, m_editor->GetRecordProfileEdit()->ExportState());
    LoadScheduleState(m_target, m_editor->GetScheduleEdit()->ExportState());
    LoadDevAdvState(m_target, m_editor->GetDevAdvEdit()->ExportState());
    LoadRecAdvState(m_target, m_editor->GetRecAdvEdit()->ExportState());
    LoadEdgeStorageState(m_target, m_editor->GetEdgeStorageEdit()->ExportState());
    LoadEdgeRetrieveState(m_target, m_editor->GetEdgeRetrieveEdit()->ExportState());
    LoadLiveviewState(m_target, m_editor->GetLiveviewEdit()->ExportState());
    LoadLiveviewAdvanceState(m_target, m_editor->GetLiveviewAdvanceEdit()->ExportState());
    LoadIntercomState(m_target, m_editor->GetIntercomEdit()->ExportState());
    LoadIOPortExtDiState(m_target, m_editor->GetIoPortExtDiEdit()->ExportState());
    WriteProfileList();
}

void SaveParamLoader::LoadEdgeSaveParams()
{
    if (!CheckPointers())
        return;
    LoadEdgeStorageState(m_target, m_editor->GetEdgeStorageEdit()->ExportState());
    LoadEdgeRetrieveState(m_target, m_editor->GetEdgeRetrieveEdit()->ExportState());
}

void SaveParamLoader::LoadLiveviewSaveParams()
{
    if (!CheckPointers())
        return;
    ResetProfiles();
    LoadRecordProfileState(m_target, m_editor->GetRecordProfileEdit()->ExportState());
    LoadLiveviewState(m_target, m_editor->GetLiveviewEdit()->ExportState());
    LoadLiveviewAdvanceState(m_target, m_editor->GetLiveviewAdvanceEdit()->ExportState());
    WriteProfileList();
}

void SaveParamLoader::LoadIntercomSaveParams()
{
    if (!CheckPointers())
        return;
    LoadIntercomState(m_target, m_editor->GetIntercomEdit()->ExportState());
}

QString SaveParamLoader::UserDefinePathParam(const QString &vendor, int sourceType, const QString &path)
{
    QString value = path;
    if (value.isEmpty())
        value = StrTable::LoadStr(StrTable::camera_camera_default_path);
    if (vendor != QLatin1String("User") || (sourceType != 1 && sourceType != 2))
        return value;
    const QUrl url(QStringLiteral("http://%1").arg(value), QUrl::TolerantMode);
    QString sent = url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        sent += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    return sent;
}

void SaveParamLoader::LoadDeviceState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading device state to json data");
    Json::Value &out = *target;
    const QString name = Text(state, "name");
    const QString vendor = Text(state, "vendor");
    const QString model = Text(state, "model");
    const QString firmware = Text(state, "firmware");
    out["name"] = Utf8(name);
    out["recordFolder"] = Utf8(name);
    out["recordPrefix"] = Utf8(name);
    if (IsNetatmoCamera(vendor)) {
        out["ip"] = Utf8(Text(state, "camClientId") + QLatin1Char(',') + Text(state, "camClientSecret"));
        out["port"] = "443";
    } else {
        const QString ip = Text(state, "ip");
        out["ip"] = Utf8(ip.isEmpty() ? QStringLiteral("127.0.0.1") : ip);
        out["port"] = Utf8(Text(state, "port"));
    }
    out["vendor"] = Utf8(vendor);
    out["model"] = Utf8(model);
    out["firmware"] = Utf8(firmware);
    out["videoMode"] = Utf8(Text(state, "videoMode"));
    out["device"] = Utf8(firmware.isEmpty() ? QStringLiteral("%1 %2").arg(vendor, model)
                                            : QStringLiteral("%1 %2|%3").arg(vendor, model, firmware));
    out["mountType"] = Utf8(QString::number(ChoiceCode(state, QStringLiteral("mountType"), &CamCapUtils::MapMountType)));
    out["channel"] = Utf8(Text(state, "channel"));
    out["userDefinePath"] =
        Utf8(UserDefinePathParam(vendor, Number(state, "streamingType"), Text(state, "userDefinePath")));
    out["userName"] = Utf8(Text(state, "userName"));
    out["password"] = Utf8(Text(state, "password"));
    out["tvStandard"] = ChoiceCode(state, QStringLiteral("tvStandard"), &CamCapUtils::MapTvStandard);
    CameraCapInfo *cap = m_editor ? m_editor->GetCapInfo() : nullptr;
    CamDeviceCap *device = cap ? cap->GetCamDeviceCap() : nullptr;
    out["userDefineReso"] = Utf8(device ? device->userDefineReso : QString());
    if (m_editor && m_editor->GetMode() == FullCameraEdit::MODE_ADD && m_editor->IsCurrentCameraUserDefined())
        out["videoType"] = Utf8(Text(state, "videoType"));
}

void SaveParamLoader::LoadVideoState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading video state to json data");
    Json::Value &out = *target;
    CameraCapInfo *cap = m_editor ? m_editor->GetCapInfo() : nullptr;
    DpCameraSelector *selector = m_editor ? m_editor->GetDpCameraSelector() : nullptr;
    CamDeviceCap *device = cap ? cap->GetCamDeviceCap() : nullptr;
    const int streamCount = device ? device->streamCnt : 0;
    const QString format = Text(state, "videoType");
    const bool smartFormat = IsSmartBitRateControl(format);
    const bool userDefined = m_editor && m_editor->IsCurrentCameraUserDefined();
    if ((m_editor && m_editor->GetMode() == FullCameraEdit::MODE_EDIT) || !userDefined)
        out["videoType"] = Utf8(format);
    const QString protocolFormat =
        smartFormat ? GetVideoFormatFallback(format) : QString::fromStdString(JsonIn(out, "videoType", ""));
    out["streamingType"] = Utf8(cap ? cap->GetVideoStmProtocol(protocolFormat) : QString());
    const int audio = ChoiceCode(state, QStringLiteral("audioType"), &CamCapUtils::MapAudioType);
    out["audioType"] = audio;
    out["fov"] = Utf8(Text(state, "fov"));
    out["isEnableAudio"] = audio >= 1;
    const int rec = CamCapUtils::MapStreamNo(Text(state, "recStreamNo"));
    const int live = CamCapUtils::MapStreamNo(Text(state, "liveStreamNo"));
    const int mobile = CamCapUtils::MapStreamNo(Text(state, "mobileStreamNo"));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "(Rec, Live, Mobile) = (%d, %d, %d)", rec, live, mobile);
    out["uiStmNoList"] = Utf8(QStringLiteral("%1,%2,%3").arg(rec).arg(live).arg(mobile));
    out["recStreamNo"] = streamCount < 1 ? 0 : rec;
    out["liveStreamNo"] = streamCount < 1 ? 0 : live;
    out["mobileStreamNo"] = streamCount < 1 ? 0 : mobile;

    const QVariantList profiles = state.value(QStringLiteral("stmProfileList")).toList();
    struct Use
    {
        int stream;
        const char *log;
        const char *failLog;
        const char *reso, *fps, *ctrl, *smartCtrl, *cbr, *quality, *avg;
    };
    const Use uses[] = {
        {rec, "Retrieving record stream params", "Record stream avg or cbr rate convert to int failed",
         "resolution", "fps", "recBitrateCtrl", "recSmartBitrateCtrl", "recCbrBitrate", "quality",
         "recAvgBitrate"},
        {live, "Retrieving live stream params", "Live stream avg or cbr rate convert to int failed",
         "liveResolution", "liveFps", "liveBitrateCtrl", "liveSmartBitrateCtrl", "liveCbrBitrate", "liveQuality",
         "liveAvgBitrate"},
        {mobile, "Retrieving mobile stream params", "Mobile stream avg or cbr rate convert to int failed",
         "mobileResolution", "mobileFps", "mobileBitrateCtrl", "mobileSmartBitrateCtrl", "mobileCbrBitrate",
         "mobileQuality", "mobileAvgBitrate"},
    };
    for (const Use &use : uses) {
        if (use.stream < 1 || profiles.size() < use.stream)
            continue;
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "%s", use.log);
        const State profile = profiles.at(use.stream - 1).toHash();
        const bool smart = use.stream == 1 && smartFormat;
        const int ctrl = ChoiceCode(profile, QStringLiteral("stmBitCtrl"), &CamCapUtils::MapBitrateCtrl);
        bool cbrOk = false;
        bool avgOk = false;
        int cbr = 0;
        if (smart)
            cbr = Number(profile, "stmMaxBitrate", &cbrOk);
        else if (selector && selector->GetCbrListCap(use.stream))
            cbr = Number(profile, "stmCbrList", &cbrOk);
        else
            cbr = Number(profile, "stmCbrRange", &cbrOk);
        const int avg = Number(profile, "stmAvgBitrate", &avgOk);
        if (!cbrOk || !avgOk)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", use.failLog);
        out[use.reso] = Utf8(Text(profile, "stmReso"));
        out[use.fps] = Utf8(Text(profile, "stmFps"));
        out[use.ctrl] = smart ? 4 : ctrl;
        out[use.smartCtrl] = smart ? ctrl : 0;
        out[use.cbr] = cbr;
        out[use.quality] = Utf8(Text(profile, "stmVbr"));
        out[use.avg] = avg;
    }
}

void SaveParamLoader::LoadRecordState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading record state to json data");
    Json::Value &out = *target;
    out["edgeStgEnabled"] = Flag(state, "edgeStgEnabled");
    out["edgeStgRecMode"] = Number(state, "edgeStgRecMode");
    out["edgeStgRecDays"] = Number(state, "edgeStgRecDays");
    out["edgeStgRecStartTime"] = Utf8(Text(state, "edgeStgRecStartTime"));
    out["edgeStgRecStopTime"] = Utf8(Text(state, "edgeStgRecStopTime"));
    out["edgeStgRetrieve"] = ChoiceCode(state, QStringLiteral("edgeStgRetrieve"), &CamCapUtils::MapEdgeRetrieve);
    out["preRecordTime"] = Utf8(Text(state, "preRecordTime"));
    out["postRecordTime"] = Utf8(Text(state, "postRecordTime"));
    const bool folder = Flag(state, "enableSetRecordFolder");
    const bool prefix = Flag(state, "enableSetRecordPrefix");
    out["enableSetRecordFolder"] = folder;
    out["enableSetRecordPrefix"] = prefix;
    if (folder)
        out["recordFolder"] = Utf8(Text(state, "recordFolder"));
    if (prefix)
        out["recordPrefix"] = Utf8(Text(state, "recordPrefix"));
    out["recordSharePath"] = Utf8(Text(state, "recordSharePath"));
    out["enableRecordingKeepDays"] = Flag(state, "enableRecordingKeepDays");
    out["recordingKeepDays"] = Utf8(Text(state, "recordingKeepDays"));
    out["enableRecordingKeepSize"] = Flag(state, "enableRecordingKeepSize");
    out["recordingKeepSize"] = Utf8(Text(state, "recordingKeepSize"));
}

void SaveParamLoader::LoadRecordProfileState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading record profile state to json data");
    StoreProfile(2, state, "continuousProfile");
    StoreProfile(3, state, "motionDetectionProfile");
    StoreProfile(4, state, "customize1Profile");
    StoreProfile(5, state, "customize2Profile");
    StoreProfile(10, state, "switchProfile");
    Json::Value &out = *target;
    out["enableAdvCont"] = Flag(state, "blEnableAdvnaceRecord");
    out["advContTrigEvt"] = Utf8(Text(state, "eventDetect"));
    out["advContMinDuration"] = Number(state, "advContMinDuration");
}

void SaveParamLoader::LoadScheduleState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading schedule state to json data");
    Json::Value &out = *target;
    out["recordSchedule"] = Utf8(Text(state, "recordSchedule"));
    out["edgeStgDownloadSch"] = Utf8(Text(state, "edgeStgDownloadSch"));
    out["custom1Detect"] = Number(state, "custom1Detect");
    out["custom1DIDetect"] = Number(state, "custom1DIDetect");
    out["custom2Detect"] = Number(state, "custom2Detect");
    out["custom2DIDetect"] = Number(state, "custom2DIDetect");
}

void SaveParamLoader::LoadDevAdvState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading advance state to json data");
    Json::Value &out = *target;
    out["rtspProtocol"] = ChoiceCode(state, QStringLiteral("rtspProtocol"), &CamCapUtils::MapRtspProtocol);
    out["rtspKeepAlive"] = Number(state, "rtspKeepAlive");
    out["extraDataSrc"] = Number(state, "extraDataSrc");
    if (state.contains(QStringLiteral("applyCodecOptimization"))) {
        out["applyCodecOptimization"] = Flag(state, "applyCodecOptimization");
        out["codecOptimization"] = Utf8(Text(state, "codecOptimization"));
        out["dynamicGop"] = Flag(state, "dynamicGop");
        out["dynamicFps"] = Flag(state, "dynamicFps");
    }
    out["keyFrameInterval"] = Utf8(Text(state, "keyFrameInterval"));
    out["blThirdStreamProfile"] = Flag(state, "blThirdStreamProfile");
    out["pairedSpeakerEnabled"] = Flag(state, "pairedSpeakerEnabled");
    out["pairedSpeakerId"] = Number(state, "pairedSpeakerId");
    out["enablePtzControl"] = Flag(state, "enablePtzControl");
}

void SaveParamLoader::LoadRecAdvState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading record advance state to json data");
    Json::Value &out = *target;
    out["blDisableRec"] = Flag(state, "blDisableRec");
    out["blAudioDisableRec"] = Flag(state, "blAudioDisableRec");
    out["recordTime"] = Utf8(Text(state, "recordTime"));
    out["rotateOption"] = ChoiceCode(state, QStringLiteral("rotateOption"), &CamCapUtils::MapRotPolicy);
    StoreProfile(6, state, "liveviewAlertProfile");
    StoreProfile(7, state, "actionRuleRecordProfile");
    StoreProfile(8, state, "manualRecordProfile");
}

void SaveParamLoader::LoadEdgeStorageState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading edge storage state to json data");
    Json::Value &out = *target;
    out["edgeStgEnabled"] = Flag(state, "edgeStgEnabled");
    out["edgeStgRecMode"] = Number(state, "edgeStgRecMode");
    out["edgeStgRecDays"] = Number(state, "edgeStgRecDays");
    out["edgeStgRecStartTime"] = Utf8(Text(state, "edgeStgRecStartTime"));
    out["edgeStgRecStopTime"] = Utf8(Text(state, "edgeStgRecStopTime"));
    out["edgeRecordProfile"] = Number(state, "edgeRecordProfile");
    out["edgeStgPreRecTime"] = Utf8(Text(state, "edgeStgPreRecTime"));
    out["edgeStgPostRecTime"] = Utf8(Text(state, "edgeStgPostRecTime"));
    out["edgeStgRecTime"] = Utf8(Text(state, "edgeStgRecTime"));
    StoreProfile(9, state, "edgeRecordProfile");
}

void SaveParamLoader::LoadEdgeRetrieveState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading edge retrieve state to json data");
    Json::Value &out = *target;
    out["edgeStgRetEnabled"] = Flag(state, "edgeStgRetEnabled");
    out["edgeStgRetrieve"] = ChoiceCode(state, QStringLiteral("edgeStgRetrieve"), &CamCapUtils::MapEdgeRetrieve);
    out["edgeStgDownloadSch"] = Utf8(Text(state, "edgeStgDownloadSch"));
}

void SaveParamLoader::LoadLiveviewState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading liveview state to json data");
    StoreProfile(0, state, "camLiveProfile");
    StoreProfile(1, state, "camMobileProfile");
    StoreProfile(11, state, "advanceLiveProfile");
    Json::Value &out = *target;
    out["enableAdvLive"] = !Flag(state, "disableAdvLive");
    out["advLiveTrigAuto"] = Flag(state, "advLiveTrigAuto");
    out["advLiveTrigEvt"] = Utf8(Text(state, "advLiveTrigEvt"));
    out["advLiveTrigSingle"] = Flag(state, "advLiveTrigSingle");
    out["advLiveMinDuration"] = Number(state, "advLiveMinDuration");
}

void SaveParamLoader::LoadLiveviewAdvanceState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading liveview advance state to json data");
    const bool enable = Flag(state, "multicastEnable");
    const bool check = Flag(state, "enableMulticast");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Live (enable, check) = (%d, %d)", enable ? 1 : 0, check ? 1 : 0);
    const bool multicast = enable && check;
    Json::Value &out = *target;
    out["camLiveMode"] = Number(state, "camLiveMode");
    out["camMobileLiveMode"] = Number(state, "camMobileLiveMode");
    out["enableMulticast"] = multicast;
    out["multicastGrpAddr"] = multicast ? Utf8(Text(state, "multicastGrpAddr")) : Json::Value("");
    out["multicastVideoPort"] = multicast ? Utf8(Text(state, "multicastVideoPort")) : Json::Value(0);
    out["multicastAudioPort"] = multicast ? Utf8(Text(state, "multicastAudioPort")) : Json::Value(0);
    out["blEnableLiveBuffering"] = Flag(state, "blEnableLiveBuffering");
    out["liveBufferingSec"] = Number(state, "liveBufferingSec");
}

void SaveParamLoader::LoadIntercomState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading intercom edit state to json data");
    Json::Value &out = *target;
    out["doorLock"] = Number(state, "doorLock");
    out["doorbell"] = Number(state, "doorbell");
    out["rexButton"] = Number(state, "rexButton");
    out["acsDuration"] = Utf8(Text(state, "acsDuration"));
    out["enableCallingNotify"] = Flag(state, "enableCallingNotify");
    out["CallingNotifyAdoSrcId"] = Number(state, "callingNotifyAudioPatternId");
    out["CallingNotifyDuration"] = Number(state, "callingNotifyAudioDuration");
}

void SaveParamLoader::LoadIOPortExtDiState(Json::Value *target, const State &state)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading IOPort ExtDi edit state to json data");
    Json::Value &out = *target;
    out["enableExtDI"] = Flag(state, "enableExtDI");
    out["extDIDev"] = Number(state, "extDIDev");
    out["extDIPorts"] = Number(state, "extDIPorts");
}
