#include "apps/camera/record/CamInfo.h"

#include <QPointer>
#include <QThread>

#include <memory>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiReadAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace CamInfoFile {

constexpr int kProfileCount = 12;
constexpr int kScheduleRows = 7;
constexpr int kScheduleCols = 48;

const std::string kRecStreamKeys[7] = {"camResolution",    "camFps",           "camRecBitrateCtrl",
                                       "camRecSmartBitrateCtrl", "camQuality", "camRecCbrBitrate",
                                       "camRecAvgBitrate"};
const std::string kLiveStreamKeys[7] = {"camLiveResolution",       "camLiveFps",     "camLiveBitrateCtrl",
                                        "camLiveSmartBitrateCtrl", "camLiveQuality", "camLiveCbrBitrate",
                                        "camLiveAvgBitrate"};
const std::string kMobileStreamKeys[7] = {"camMobileResolution",       "camMobileFps",     "camMobileBitrateCtrl",
                                          "camMobileSmartBitrateCtrl", "camMobileQuality", "camMobileCbrBitrate",
                                          "camMobileAvgBitrate"};

QString Text(const Json::Value &obj, const char *key, const char *missing = "")
{
    return QString::fromStdString(JsonIn(obj, key, missing));
}

QString Number(const Json::Value &obj, const char *key, int missing)
{
    return QString::number(JsonIn(obj, key, missing));
}

const Json::Value &Detail(const Json::Value &camera)
{
    return VTRYJson::MemberOrNull(camera, "detailInfo");
}

// Every cell's number one after the other, row by row, with no separator.
std::string Cells(const QList<QList<int>> &rows)
{
    return Stringify(rows, QString()).toStdString();
}

std::string Joined(const QList<int> &values)
{
    return Stringify(values, QStringLiteral(",")).toStdString();
}

}  // namespace CamInfoFile

using namespace CamInfoFile;

// What a reply's reading gave: the camera object and its sub-records, or that the reply held
// no single camera.
struct CamInfo::Read : public WebApiPrepared
{
    bool oneCamera = false;
    Json::Value camera;
    Records records;
};

// The detail request's callback: a successful reply is read on the parse thread and its tree let
// go there; the record is handed to the CamInfo on its own thread, only while it exists.
class CamInfo::Reply : public BorvWebApiReadAdapterBase
{
public:
    explicit Reply(CamInfo *target) : m_target(target) {}

    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        if (!data)
            return;
        CallReadHook();
        auto read = std::make_shared<Read>();
        read->oneCamera = ReadReply(*data, read->camera, read->records);
        info.SetPrepared(std::move(read));
        info.SetReplyJson(QSharedPointer<Json::Value>());
    }

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        CamInfo *target = m_target.data();
        // Only ever called on the requester's thread, where it is destroyed too.
        if (!info || !target || target->thread() != QThread::currentThread())
            return;
        static const Json::Value kNull;
        const QSharedPointer<Json::Value> data = info->GetReplyJson();
        target->Delivered(ok, data ? *data : kNull, std::dynamic_pointer_cast<const Read>(info->GetPrepared()));
    }

private:
    QPointer<CamInfo> m_target;
};

CamInfo::CamInfo(QObject *parent) : QObject(parent), m_camera(new Json::Value()) {}

CamInfo::~CamInfo()
{
    if (m_requestId > 0)
        AbortReq(m_requestId);
}

void CamInfo::SetCamId(int camId)
{
    m_camId = camId;
}

void CamInfo::SetCrvIdAndCamId(const int &crvId, const int &camId)
{
    m_camId = GlobalStore::GetSrcList()->GetDevIdOnHost(crvId, camId, 1);
}

bool CamInfo::IsDataReady() const
{
    if (!IsValidCamId(m_camId)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cam id '%d' set in cam info is invalid", m_camId);
        return false;
    }
    return !m_camera->isNull();
}

void CamInfo::Refresh(bool force)
{
    emit SigCamInfoBeforeRefresh();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cam info refresh with cam id = '%d'", m_camId);
    // The cache answers only for the camera it was loaded for: after SetCamId to another camera
    // the record still holds the previous one.
    if (!force && IsDataReady() && m_recordCamId == m_camId) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Refreshing cam info with id = '%d' cached data hit", m_camId);
        emit SigCamInfoRefresh(true, QString());
        return;
    }
    Json::Value params(Json::objectValue);
    LoadParams(params, m_camId);
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Json params = '%s'", VTRYJson::Write(params).c_str());
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
    const int requestedCamId = m_camId;
    m_requestId = SendWebApi(
        QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params, QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new Reply(this)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    // The reply is the camera's of this request, whatever the id is set to by then.
    m_pendingCamId = requestedCamId;
}

void CamInfo::LoadParams(Json::Value &params, int camId)
{
    params["cameraIds"] = camId;
    LoadOptions(params);
}

void CamInfo::LoadParams(Json::Value &params, QList<int> camIds)
{
    QStringList ids;
    for (int id : camIds)
        ids << QString::number(id);
    params["cameraIds"] = ids.join(QStringLiteral(", ")).toStdString();
    LoadOptions(params);
}

void CamInfo::LoadOptions(Json::Value &params)
{
    params["privCamType"] = 3;
    for (const char *key : {"blIncludeDeletedCam", "basic", "streamInfo", "optimize", "eventDetection",
                            "deviceOutCap", "camAppInfo", "intercom", "ioList", "blGetMulticastInfo"})
        params[key] = true;
}

void CamInfo::LoadCallback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    Delivered(ok, data, nullptr);
}

void CamInfo::Delivered(bool ok, const Json::Value &data, const std::shared_ptr<const Read> &read)
{
    m_requestId = 0;
    QString error;
    if (ok) {
        // Read here when the parse thread did not (a reply handed in directly).
        std::shared_ptr<const Read> reading = read;
        if (!reading) {
            auto here = std::make_shared<Read>();
            here->oneCamera = ReadReply(data, here->camera, here->records);
            reading = std::move(here);
        }
        // A reply without exactly one camera is no record of this camera: a failure, and the
        // previous data stays.
        if (reading->oneCamera) {
            // The reading is this call's alone: its parts are moved, not copied.
            Read &taken = const_cast<Read &>(*reading);
            Accept(std::move(taken.camera), std::move(taken.records));
        } else {
            ok = false;
            error = StrTable::LoadStr(WebApiErrorUtils::GenericStrId());
        }
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to load camera info");
        error = StrTable::LoadStr(GetErrorStrId(GetErrorCode(data)));
    }
    emit SigCamInfoRefresh(ok, error);
}

bool CamInfo::ReadReply(const Json::Value &data, Json::Value &camera, Records &out)
{
    // The dump leaves out the camera account, and of a cloud camera's host ("client id,client
    // secret") the secret; it is formatted only when its level is on.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3)) {
        Json::Value shown = data;
        if (shown.isObject() && shown["cameras"].isArray()) {
            for (Json::Value &each : shown["cameras"]) {
                const std::string host = JsonIn(each, "host", "");
                if (host.empty() || !IsNetatmoCamera(QString::fromStdString(JsonIn(each, "vendor", ""))))
                    continue;
                each["host"] = host.substr(0, host.find(','));
            }
        }
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Cam info = '%s'", VTRYJson::WriteRedacted(shown).c_str());
    }
    const Json::Value *cameras = VTRYJson::FindMember(data, "cameras");
    if (!cameras || !cameras->isArray() || cameras->size() != 1 || !(*cameras)[0u].isObject()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Numbers of camera in json data is wrong.");
        return false;
    }
    camera = (*cameras)[0u];
    ParseCamDeviceInfo(camera, out);
    ParseCamVideoInfo(camera, out);
    ParseCamDeviceAdvInfo(camera, out);
    ParseCamRecInfo(camera, out);
    ParseCamRecProfileInfo(camera, out);
    ParseCamRecScheduleInfo(camera, out);
    ParseCamRecAdvInfo(camera, out);
    ParseCamLiveviewInfo(camera, out);
    ParseCamIntercomInfo(camera, out);
    ParseCamDiDoInfo(camera, out);
    ParseCamOptimizationInfo(camera, out);
    ParseCamAcapAppInfo(camera, out);
    ParseCamPairedSpeakerInfo(camera, out);
    return true;
}

void CamInfo::Accept(Json::Value &&camera, Records &&records)
{
    *m_camera = std::move(camera);
    m_recordCamId = m_pendingCamId;
    m_records = std::move(records);
}

const Json::Value &CamInfo::GetCurCamInfo() const
{
    return *m_camera;
}

void CamInfo::ParseCamDeviceInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamDeviceInfo &d = r.device;
    d.name = Text(camera, "name");
    d.host = Text(camera, "host");
    d.port = Number(camera, "port", 80);
    d.vendor = Text(camera, "vendor");
    d.model = Text(camera, "model");
    d.firmware = Text(camera, "firmware");
    d.videoMode = Text(camera, "videoMode");
    d.tvStandard = CamCapUtils::MapTvStandard(JsonIn(camera, "tvStandard", 1));
    d.mountType = CamCapUtils::MapMountType(JsonIn(camera, "camMountType", 0));
    d.channel = Text(camera, "channel_id", "1");
    d.userName = Text(detail, "camUserName");
    d.password = Text(detail, "camPassWord");
    d.sourceType = JsonIn(detail, "camSourceType", 0);
    d.sourcePath = Text(detail, "camSourcePath");
}

void CamInfo::ParseCamVideoInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamVideoInfo &v = r.video;
    v.videoCaps.clear();
    const Json::Value &caps = VTRYJson::MemberOrNull(camera, "videoCapList");
    if (caps.isArray()) {
        for (const Json::Value &cap : caps) {
            const QString type = Text(cap, "vt");
            if (type.isEmpty())
                continue;
            const Json::Value &list = VTRYJson::MemberOrNull(cap, "stList");
            QString first;
            if (list.isArray() && !list.empty()) {
                const Json::Value &value = list[0u];
                if (value.isString())
                    first = QString::fromStdString(value.asString());
                else if (value.isBool())
                    first = value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
                else if (value.isNumeric())
                    first = QString::fromStdString(VTRYJson::Write(value));
            }
            v.videoCaps.insert(type, first);
        }
    }
    v.videoType = Text(detail, "camVideoType");
    v.audioType = CamCapUtils::MapAudioType(JsonIn(detail, "camAudioType", 0));
    v.fov = Text(camera, "camFov");
    v.activeStmNo = GetActiveStmNo(camera);
    v.stmNoTexts = GetStmStrList(v.activeStmNo);
    FillStreamInfo(detail, kRecStreamKeys, v.recStream);
    FillStreamInfo(detail, kLiveStreamKeys, v.liveStream);
    FillStreamInfo(detail, kMobileStreamKeys, v.mobileStream);
}

void CamInfo::ParseCamDeviceAdvInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamDeviceAdvInfo &a = r.deviceAdv;
    a.rtspProtocol = CamCapUtils::MapRtspProtocol(JsonIn(detail, "camRtspProtocol", -1));
    a.rtspKeepAlive = JsonIn(detail, "camRtspKeepAlive", -1);
    a.applyCodecOptimization = JsonIn(detail, "camApplyCodecOptimization", false);
    a.codecOptimization = Text(detail, "camCodecOptimization");
    a.applyKeyFrameInterval = JsonIn(detail, "camApplyKeyFrameInterval", false);
    a.keyFrameInterval = JsonIn(detail, "camKeyFrameInterval", -1);
    a.lastKeyFrameInterval = JsonIn(detail, "camLastKeyFrameInterval", -1);
    a.dynamicGop = JsonIn(detail, "camDynamicGop", false);
    a.dynamicFps = JsonIn(detail, "camDynamicFps", false);
    a.enablePtzControl = JsonIn(detail, "enablePtzControl", true);
    a.extraDataSrc = JsonIn(detail, "extraDataSrc", 0);
}

void CamInfo::ParseCamRecInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamRecInfo &c = r.rec;
    c.recTime = Number(detail, "camRecTime", -1);
    c.preRecTime = Number(detail, "camPreRecTime", -1);
    c.postRecTime = Number(detail, "camPostRecTime", -1);
    c.rotByDate = JsonIn(detail, "camIsRotByDate", false);
    c.rotDays = Number(detail, "camRotByDate", -1);
    c.rotBySpace = JsonIn(detail, "camIsRotBySpace", true);
    c.rotSpace = Number(detail, "camRotBySpace", -1);
    c.setRecFolder = JsonIn(detail, "camIsSetRecFolder", false);
    c.recFolder = Text(detail, "camFolder");
    c.setEvtPrefix = JsonIn(detail, "camIsSetEvtPrefix", false);
    c.evtPrefix = Text(detail, "camPrefix");
    c.recSharePath = Text(detail, "camRecSharePath");
    c.recStorageStatus = JsonIn(detail, "camRecStorageStatus", 0);
    c.edgeStgEnabled = JsonIn(detail, "edgeStgEnabled", false);
    c.edgeRecDays = JsonIn(detail, "edgeStgRecDays", -1);
    c.edgeRecMode = JsonIn(detail, "edgeStgRecMode", -1);
    c.edgeRecStartTime = Text(detail, "edgeStgRecStartTime");
    c.edgeRecStopTime = Text(detail, "edgeStgRecStopTime");
    c.edgePreRecTime = JsonIn(detail, "edgeStgPreRecTime", -1);
    c.edgePostRecTime = JsonIn(detail, "edgeStgPostRecTime", -1);
    c.edgeRecTime = JsonIn(detail, "edgeStgRecTime", -1);
    c.edgeRetEnabled = JsonIn(detail, "edgeStgRetEnabled", false);
    c.edgeRetrieveAction = CamCapUtils::MapEdgeRetrieve(JsonIn(detail, "edgeStgRetrieveAction", -1));
    c.edgeRetrieveMethod = JsonIn(detail, "edgeStgRetrieveAction", -1);
}

void CamInfo::ParseCamRecProfileInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamRecProfileInfo &p = r.recProfile;
    const QStringList parts = Text(detail, "profileSettingList").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != kProfileCount)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Profile list size not equals to %d", kProfileCount);
    p.profileList.clear();
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Profile list string '%s' convert to int failed",
                     part.toUtf8().constData());
        p.profileList << (ok ? value : 1);
    }
    p.enableAdvCont = JsonIn(detail, "enableAdvCont", false);
    p.advContTrigEvt = Text(detail, "advContTrigEvt");
    p.advContMinDuration = JsonIn(detail, "advContMinDuration", 10);
}

void CamInfo::ParseScheduleList(QList<QList<int>> &out, const Json::Value &rows)
{
    out.clear();
    const unsigned int count = rows.isArray() ? rows.size() : 0;
    if (count != kScheduleRows)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "schedule have row number not equals to '%d'", kScheduleRows);
    for (unsigned int i = 0; i < count; ++i) {
        Json::Value row;
        if (GetArray(row, rows, i) != 0) {
            out.append(QList<int>());
            continue;
        }
        if (row.size() != kScheduleCols)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "schedule row have col number not equals to '%d'",
                     kScheduleCols);
        QList<int> cells;
        for (unsigned int j = 0; j < row.size(); ++j) {
            // A cell that is no integer counts as 0 (no recording in that half hour).
            int value = 0;
            if (GetInt(value, row, j) != 0)
                value = 0;
            cells << value;
        }
        out.append(cells);
    }
}

void CamInfo::ParseCamRecScheduleInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamRecScheduleInfo &s = r.recSchedule;
    s.custom1Detect = JsonIn(detail, "custom1Detect", -1);
    s.custom2Detect = JsonIn(detail, "custom2Detect", -1);
    s.custom1DIDetect = JsonIn(detail, "custom1DIDetect", -1);
    s.custom2DIDetect = JsonIn(detail, "custom2DIDetect", -1);
    const Json::Value &edge = VTRYJson::MemberOrNull(detail, "edgeStgDownloadSch");
    if (edge.isNull())
        s.edgeDownloadSchedule.clear();
    else
        ParseScheduleList(s.edgeDownloadSchedule, edge);
    const Json::Value &rec = VTRYJson::MemberOrNull(detail, "camSchedule");
    if (rec.isNull())
        s.recSchedule.clear();
    else
        ParseScheduleList(s.recSchedule, rec);
}

void CamInfo::ParseCamRecAdvInfo(const Json::Value &camera, Records &r)
{
    CamRecAdvInfo &a = r.recAdv;
    a.disableRec = JsonIn(camera, "blDisableRec", false);
    a.audioDisableRec = JsonIn(camera, "blAudioDisableRec", false);
    a.rotOption = CamCapUtils::MapRotPolicy(JsonIn(Detail(camera), "camRotOption", -1));
    a.enableExtDI = JsonIn(camera, "blEnableExtDI", false);
    a.extDIDev = JsonIn(camera, "extDIDev", 0);
    a.extDIPorts = JsonIn(camera, "extDIPorts", 0);
}

void CamInfo::ParseCamLiveviewInfo(const Json::Value &camera, Records &r)
{
    const Json::Value &detail = Detail(camera);
    CamLiveviewInfo &l = r.liveview;
    l.liveMode = JsonIn(camera, "camLiveMode", 0);
    l.mobileLiveMode = JsonIn(camera, "camMobileLiveMode", 0);
    l.enableAdvLive = JsonIn(detail, "enableAdvLive", false);
    l.advLiveTrigAuto = JsonIn(detail, "advLiveTrigAuto", false);
    l.advLiveTrigEvt = Text(detail, "advLiveTrigEvt");
    l.advLiveTrigSingle = JsonIn(detail, "advLiveTrigSingle", false);
    l.advLiveMinDuration = JsonIn(detail, "advLiveMinDuration", 10);
    l.enableMulticast = JsonIn(camera, "enableMulticast", false);
    l.multicastGrpAddr = Text(camera, "multicastGrpAddr");
    l.multicastVideoPort = Number(camera, "multicastVideoPort", 0);
    l.multicastAudioPort = Number(camera, "multicastAudioPort", 0);
    l.rtspPathTimeout = JsonIn(camera, "rtspPathTimeout", 0);
    l.enableLiveBuffering = JsonIn(camera, "blEnableLiveBuffering", false);
    l.liveBufferingSec = JsonIn(camera, "liveBufferingSec", 1);
}

void CamInfo::ParseCamIntercomInfo(const Json::Value &camera, Records &r)
{
    CamIntercomInfo &i = r.intercom;
    i.doorLock = JsonIn(camera, "door_lock", 0);
    i.doorbell = JsonIn(camera, "doorbell", 0);
    i.rexButton = JsonIn(camera, "rex_button", 0);
    i.acsDuration = Number(camera, "acs_duration", 7);
    i.enableCallingNotify = JsonIn(camera, "enable_calling_notify", true);
    i.callingNotifyAdoSrcId = JsonIn(camera, "calling_notify_ado_src_id", 7);
    i.callingNotifyDuration = JsonIn(camera, "calling_notify_duration", 30);
}

void CamInfo::ParseCamDiDoInfo(const Json::Value &camera, Records &r)
{
    CamDiDoInfo &d = r.dido;
    d.diNum = JsonIn(camera, "DINum", 0);
    d.doNum = JsonIn(camera, "DONum", 0);
    d.diNames.clear();
    d.doNames.clear();
    const Json::Value *list = VTRYJson::FindMember(camera, "io_list");
    if (!list) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Io list not found in cam info");
        return;
    }
    // Inputs come first in the list, outputs after them; counts beyond the list name nothing.
    const unsigned int size = list->isArray() ? list->size() : 0;
    for (int i = 0; i < d.diNum && unsigned(i) < size; ++i)
        d.diNames.insert(i, Text((*list)[unsigned(i)], "name"));
    for (int j = 0; j < d.doNum && d.diNum >= 0 && unsigned(d.diNum) + unsigned(j) < size; ++j)
        d.doNames.insert(j, Text((*list)[unsigned(d.diNum + j)], "name"));
}

void CamInfo::ParseCamOptimizationInfo(const Json::Value &camera, Records &r)
{
    CamOptimizationInfo &o = r.optimization;
    o.paramChkList = JsonIn(camera, "param_chklist", 0);
    const int bits = o.paramChkList;
    o.timeServerSupported = bits & 0x01;
    o.mirrorSupported = bits & 0x02;
    o.flipSupported = bits & 0x04;
    o.rotationSupported = bits & 0x08;
    o.expoCtrlSupported = bits & 0x10;
    o.dayNightSupported = bits & 0x20;
    o.timeStampSupported = bits & 0x40;
    o.timeServer = CamCapUtils::MapNtpServerToValue(Text(camera, "time_server"));
    o.osdTimeStamp = CamCapUtils::MapOsdTimeStamp(JsonIn(camera, "osd_status", true));
    o.osdFormat = JsonIn(camera, "osd_format", -1);
    o.osdPosition = CamCapUtils::MapOsdPosition(JsonIn(camera, "osd_position", -1));
    o.expoCtrl = CamCapUtils::MapExpoCtrl(JsonIn(camera, "exposure_control", 0));
    o.dayNightMode = CamCapUtils::MapDayNightMode(JsonIn(camera, "exposure_mode", 0));
    o.dayBegin = CamCapUtils::MapHour(JsonIn(camera, "daybegin", 0));
    o.dayEnd = CamCapUtils::MapHour(JsonIn(camera, "dayend", 0));
    o.mirror = CamCapUtils::MapVideoMirror(JsonIn(camera, "video_mirror", false));
    o.flip = CamCapUtils::MapVideoFlip(JsonIn(camera, "video_flip", false));
    o.rotation = CamCapUtils::MapVideoRotate(JsonIn(camera, "video_rotation", 0));
    o.restartDay = JsonIn(camera, "restart_day", 0);
    o.lastRestartTime = Text(camera, "last_restart_time");
    o.syncTimePeriodHour = JsonIn(camera, "period_sync_time_hour", 0);
    o.lastSyncTime = Text(camera, "last_sync_time");
    o.autoRestartInterval = JsonIn(camera, "auto_restart_interval", 0);
}

void CamInfo::ParseCamAcapAppInfo(const Json::Value &camera, Records &r)
{
    r.acapApps.clear();
    const Json::Value &apps = VTRYJson::MemberOrNull(camera, "AppList");
    if (!apps.isArray())
        return;
    for (const Json::Value &app : apps) {
        AcapAppInfo info;
        info.idx = JsonIn(app, "idx", -1);
        info.application = Text(app, "application");
        info.asEvent = JsonIn(app, "asEvent", false);
        r.acapApps << info;
    }
}

void CamInfo::ParseCamPairedSpeakerInfo(const Json::Value &camera, Records &r)
{
    r.pairedSpeaker.enabled = JsonIn(camera, "pairedSpeakerEnabled", false);
    r.pairedSpeaker.speakerId = JsonIn(camera, "pairedSpeakerId", 0);
}

int CamInfo::GetCamIdOnRecServer() const
{
    int value = 0;
    GetInt(value, *m_camera, QStringLiteral("camIdOnRecServer"));
    return value;
}

int CamInfo::GetOwnerCrvId() const
{
    int value = 0;
    GetInt(value, *m_camera, QStringLiteral("ownerCrvId"));
    return value;
}

int CamInfo::GetCamStatus() const
{
    int value = kUnknownCamStatus;
    GetInt(value, *m_camera, QStringLiteral("camStatus"));
    return value;
}

int CamInfo::GetMDCap() const
{
    int value = -1;
    GetInt(value, *m_camera, QStringLiteral("MDCap"));
    return value;
}

int CamInfo::GetADCap() const
{
    int value = -1;
    GetInt(value, *m_camera, QStringLiteral("ADCap"));
    return value;
}

int CamInfo::GetTDCap() const
{
    int value = -1;
    GetInt(value, *m_camera, QStringLiteral("TDCap"));
    return value;
}

int CamInfo::GetPirCap() const
{
    int value = -1;
    GetInt(value, *m_camera, QStringLiteral("PDCap"));
    return value;
}

int CamInfo::GetPirDependCap() const
{
    int value = -1;
    GetInt(value, *m_camera, QStringLiteral("PDDepend"));
    return value;
}

bool CamInfo::GetSetDICap() const
{
    bool value = false;
    GetBool(value, *m_camera, QStringLiteral("setDICap"));
    return value;
}

bool CamInfo::GetSetDOCap() const
{
    bool value = false;
    GetBool(value, *m_camera, QStringLiteral("setDOCap"));
    return value;
}

CapRefreshParams CamInfo::GetCapRefreshParams() const
{
    CapRefreshParams params;
    const BorvDevInfo dev = GlobalStore::GetSrcList()->GetCamInfo(-1, m_camId, 0, 0);
    params.crvId = dev.crvId;
    params.camId = dev.crvId > 0 ? dev.idOnRec : dev.id;
    params.vendor = m_records.device.vendor;
    params.model = m_records.device.model;
    params.firmware = m_records.device.firmware;
    params.videoMode = m_records.device.videoMode;
    params.ip = m_records.device.host;
    params.port = m_records.device.port.toInt(nullptr, 10);
    params.channel = m_records.device.channel;
    params.user = m_records.device.userName;
    params.password = m_records.device.password;
    params.sourcePath = m_records.device.sourcePath;
    params.videoType = m_records.video.videoType;
    return params;
}

void CamInfo::ExportToJson(Json::Value &out) const
{
    const Json::Value &camera = *m_camera;
    const Json::Value &detail = Detail(camera);
    auto str = [](const QString &text) { return text.toStdString(); };
    auto num = [](const QString &text) { return text.toInt(nullptr, 10); };
    const CamDeviceInfo &d = m_records.device;
    out["camIP"] = str(d.host);
    out["camPort"] = num(d.port);
    out["camVendor"] = str(d.vendor);
    out["camModel"] = str(d.model);
    out["camFirmware"] = str(d.firmware);
    out["camChannel"] = str(d.channel);
    out["camUserName"] = str(d.userName);
    out["camMountType"] = CamCapUtils::MapMountType(d.mountType);
    out["camTvStandard"] = CamCapUtils::MapTvStandard(d.tvStandard);

    const CamVideoInfo &v = m_records.video;
    out["camVideoType"] = str(v.videoType);
    out["camAudioType"] = CamCapUtils::MapAudioType(v.audioType);
    out["camFov"] = str(v.fov);
    out["camStmType"] = str(v.videoCaps.value(v.videoType));
    out["uiStmNoList"] = Joined(v.activeStmNo);
    out["camRecStreamNo"] = JsonIn(detail, "camRecStreamNo", 0);
    out["camLiveStreamNo"] = JsonIn(detail, "camLiveStreamNo", 0);
    out["camMobileStreamNo"] = JsonIn(detail, "camMobileStreamNo", 0);
    const struct
    {
        const CamStreamInfo *info;
        const char *resolution, *fps, *ctrl, *cbr, *quality, *smart, *avg;
    } streams[3] = {
        {&v.recStream, "camResolution", "camFps", "camRecBitrateCtrl", "camRecCbrBitrate", "camQuality",
         "camRecSmartBitrateCtrl", "camRecAvgBitrate"},
        {&v.liveStream, "camLiveResolution", "camLiveFps", "camLiveBitrateCtrl", "camLiveCbrBitrate",
         "camLiveQuality", "camLiveSmartBitrateCtrl", "camLiveAvgBitrate"},
        {&v.mobileStream, "camMobileResolution", "camMobileFps", "camMobileBitrateCtrl", "camMobileCbrBitrate",
         "camMobileQuality", "camMobileSmartBitrateCtrl", "camMobileAvgBitrate"},
    };
    for (const auto &s : streams) {
        out[s.resolution] = str(s.info->resolution);
        out[s.fps] = num(s.info->fps);
        out[s.ctrl] = CamCapUtils::MapBitrateCtrl(s.info->bitrateCtrl);
        out[s.cbr] = num(s.info->cbrBitrate);
        out[s.quality] = str(CamCapUtils::MapVideoQualityValue(s.info->quality));
        out[s.smart] = 0;
        out[s.avg] = num(s.info->avgBitrate);
    }

    const CamDeviceAdvInfo &a = m_records.deviceAdv;
    out["camRtspProtocol"] = CamCapUtils::MapRtspProtocol(a.rtspProtocol);
    out["camRtspKeepAlive"] = a.rtspKeepAlive;
    out["camApplyCodecOptimization"] = a.applyCodecOptimization;
    out["camCodecOptimization"] = str(a.codecOptimization);
    out["camKeyFrameInterval"] = a.keyFrameInterval;
    out["camDynamicGop"] = a.dynamicGop;
    out["camDynamicFps"] = a.dynamicFps;
    out["enablePtzControl"] = a.enablePtzControl;
    out["extraDataSrc"] = a.extraDataSrc;
    out["pairedSpeakerEnabled"] = m_records.pairedSpeaker.enabled;
    out["pairedSpeakerId"] = m_records.pairedSpeaker.speakerId;

    const CamRecInfo &r = m_records.rec;
    out["camRecTime"] = num(r.recTime);
    out["camPreRecTime"] = num(r.preRecTime);
    out["camPostRecTime"] = num(r.postRecTime);
    out["camIsRotBySpace"] = r.rotBySpace;
    out["camIsRotByDate"] = r.rotByDate;
    out["camRotBySpace"] = num(r.rotSpace);
    out["camRotByDate"] = num(r.rotDays);
    out["camRecStoragePath"] = str(r.recSharePath);

    const CamRecProfileInfo &p = m_records.recProfile;
    out["profileSettingList"] = Joined(p.profileList);
    out["enableAdvCont"] = p.enableAdvCont;
    out["advContTrigEvt"] = str(p.advContTrigEvt);
    out["advContMinDuration"] = p.advContMinDuration;

    const CamRecScheduleInfo &s = m_records.recSchedule;
    out["camCustom1Detect"] = s.custom1Detect;
    out["camCustom2Detect"] = s.custom2Detect;
    out["camCustom1DIDetect"] = s.custom1DIDetect;
    out["camCustom2DIDetect"] = s.custom2DIDetect;
    out["camSchedule"] = Cells(s.recSchedule);

    const CamRecAdvInfo &ra = m_records.recAdv;
    out["blDisableRec"] = ra.disableRec;
    out["blAudioDisableRec"] = ra.audioDisableRec;
    out["camRotOption"] = CamCapUtils::MapRotPolicy(ra.rotOption);
    out["blEnableExtDI"] = ra.enableExtDI;
    out["extDIDev"] = ra.extDIDev;
    out["extDIPorts"] = ra.extDIPorts;

    const CamLiveviewInfo &l = m_records.liveview;
    out["camLiveMode"] = l.liveMode;
    out["camMobileLiveMode"] = l.mobileLiveMode;
    out["enableAdvLive"] = l.enableAdvLive;
    out["advLiveTrigAuto"] = l.advLiveTrigAuto;
    out["advLiveTrigSingle"] = l.advLiveTrigSingle;
    out["advLiveTrigEvt"] = str(l.advLiveTrigEvt);
    out["advLiveMinDuration"] = l.advLiveMinDuration;
    out["blEnableLiveBuffering"] = l.enableLiveBuffering;
    out["liveBufferingSec"] = l.liveBufferingSec;

    const CamIntercomInfo &i = m_records.intercom;
    out["door_lock"] = i.doorLock;
    out["doorbell"] = i.doorbell;
    out["rex_button"] = i.rexButton;
    out["acs_duration"] = num(i.acsDuration);
    out["enable_calling_notify"] = i.enableCallingNotify;
    out["calling_notify_ado_src_id"] = i.callingNotifyAdoSrcId;
    out["calling_notify_duration"] = i.callingNotifyDuration;

    const CamOptimizationInfo &o = m_records.optimization;
    out["camParamChkList"] = o.paramChkList;
    out["time_server"] = str(o.timeServer);
    out["osd_status"] = CamCapUtils::MapOsdTimeStamp(o.osdTimeStamp);
    out["osd_position"] = CamCapUtils::MapOsdPosition(o.osdPosition);
    out["osd_format"] = o.osdFormat;
    out["exposure_mode"] = CamCapUtils::MapDayNightMode(o.dayNightMode);
    out["exposure_control"] = CamCapUtils::MapExpoCtrl(o.expoCtrl);
    out["daybegin"] = CamCapUtils::MapHour(o.dayBegin);
    out["dayend"] = CamCapUtils::MapHour(o.dayEnd);
    out["video_mirror"] = CamCapUtils::MapVideoMirror(o.mirror);
    out["video_flip"] = CamCapUtils::MapVideoFlip(o.flip);
    out["video_rotation"] = CamCapUtils::MapVideoRotate(o.rotation);
    out["restart_day"] = o.restartDay;
    out["period_sync_time_hour"] = o.syncTimePeriodHour;
    out["auto_restart_interval"] = o.autoRestartInterval;
    out["last_restart_time"] = str(o.lastRestartTime);
    out["last_sync_time"] = str(o.lastSyncTime);

    out["volume"] = JsonIn(camera, "volume", 50);
    out["mute"] = JsonIn(camera, "mute", false);
    out["edgeStorage"] = Json::Value();
    ExportEdgeParams(out["edgeStorage"]);
}

void CamInfo::ExportEdgeParams(Json::Value &out) const
{
    const CamRecInfo &r = m_records.rec;
    out["enabled"] = r.edgeStgEnabled;
    out["retrieve_method"] = CamCapUtils::MapEdgeRetrieve(r.edgeRetrieveAction);
    out["edge_rec_mode"] = r.edgeRecMode;
    out["edge_rec_sch_days"] = r.edgeRecDays;
    out["edge_rec_start_time"] = r.edgeRecStartTime.toStdString();
    out["edge_rec_stop_time"] = r.edgeRecStopTime.toStdString();
    out["download_sch"] = Cells(m_records.recSchedule.edgeDownloadSchedule);
}
