/*
 * Maps on-screen PTZ controls to server requests and decides how often each is sent. Held controls
 * pass through HandlePtzAction, which picks start and stop requests or timed steps, then LensPtz,
 * which builds the params, and last SendPtzWebapi, which picks the reply handler. Preset moves
 * take another way, through SendPresetMove, which holds back a new move until OneShotCallback sees
 * the answer to the earlier one. The two timers share m_lastType and m_lastDirection, so these
 * describe the last step or early stop.
 */
#include "player/osd/ActionHelper/PtzActionHelper.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/MediaUtils.h"
#include "store/PtzPresetInfo.h"
#include "store/sMediaInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace PtzActionHelperFile {
const char kApi[] = "BORV.Vantory.PTZ";

// Identity of the callback a request went out with: the reply handler finds its entries by it.
class CallbackPtr : public Destructible
{
public:
    explicit CallbackPtr(int kind) : m_kind(kind) {}
    int GetKind() const { return m_kind; }
    // The request's id, known once it is queued.
    void SetReqId(int reqId) { m_reqId = reqId; }
    int GetReqId() const { return m_reqId; }

private:
    int m_kind;
    // Stays 0 until SendPtzWebapi has the id; OneShotCallback ignores 0 when it looks for the
    // preset move.
    int m_reqId = 0;
};

enum CALLBACK_KIND : int
{
    CALLBACK_NONE = 0,
    CALLBACK_ZOOM = 1,
    CALLBACK_ONE_SHOT = 2,
};

Json::Value CameraParams(int cameraId)
{
    Json::Value params(Json::objectValue);
    params["cameraId"] = cameraId;
    return params;
}

const char *InOut(LMX_PTZ_TYPE type)
{
    switch (type) {
    case LMX_PTZ_ZOOM_IN:
    case LMX_PTZ_IRIS_IN:
    case LMX_PTZ_FOCUS_IN:
        return "in";
    default:
        return "out";
    }
}
}  // namespace PtzActionHelperFile

// mediaInfo is kept by reference and must outlive this object, whose destructor still reads it
// when it stops a patrol. Both timers are only set up here; HandlePtzAction and
// HandleContPtzTimeGap start them.
PtzActionHelper::PtzActionHelper(QObject *parent, const sMediaInfo &mediaInfo)
    : QObject(parent), m_mediaInfo(mediaInfo), m_clock(&UTIL_GetCurrentTimeMS)
{
    m_repeatTimer.setInterval(kStepRepeatMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, &PtzActionHelper::SlotRepeatStepPtzTimeout);
    m_stopAgainTimer.setSingleShot(true);
    m_stopAgainTimer.setInterval(kStopAgainDelayMs);
    connect(&m_stopAgainTimer, &QTimer::timeout, this, &PtzActionHelper::SlotContPtzStopAgainTimeout);
}

PtzActionHelper::~PtzActionHelper()
{
    for (int reqId : m_pending) {
        if (reqId > 0) {
            AbortReq(reqId);
        }
    }
    m_pending.clear();
    StopPatrol();
}

void PtzActionHelper::SetClock(std::function<qint64()> clock)
{
    // An empty function restores the wall clock. The same clock times the early-stop gap and the
    // wait for a preset answer.
    m_clock = clock ? std::move(clock) : std::function<qint64()>(&UTIL_GetCurrentTimeMS);
}

bool PtzActionHelper::IsPtzContinuous(LMX_PTZ_TYPE type) const
{
    const int bits = m_mediaInfo.ptzContinuous;
    if (type >= LMX_PTZ_DIR_FIRST && type <= LMX_PTZ_DIR_LAST) {
        // Directions need both low bits: a value of 0x01 alone still means stepping, while 0x07
        // makes directions and zoom continuous.
        return (bits & 0x03) == 0x03;
    }
    switch (type) {
    case LMX_PTZ_ZOOM_IN:
    case LMX_PTZ_ZOOM_OUT:
        return (bits & 0x04) != 0;
    case LMX_PTZ_FOCUS_IN:
    case LMX_PTZ_FOCUS_OUT:
        return (bits & 0x20) != 0;
    case LMX_PTZ_IRIS_IN:
    case LMX_PTZ_IRIS_OUT:
        return (bits & 0x80) != 0;
    default:
        return false;
    }
}

int PtzActionHelper::DirectionIndex(LMX_PTZ_TYPE type) const
{
    // Integer division rounds down, so neighbouring sectors share an index. With ptzDirection 8,
    // sector 12 gives 12 * 8 / 32 = 3, sectors 12 to 15 all give 3, and sector 31 gives 7.
    return static_cast<int>(type) * m_mediaInfo.ptzDirection / 32;
}

void PtzActionHelper::SlotSendPtzReq(LMX_PTZ_TYPE type, bool start, int speed)
{
    if (type < LMX_PTZ_DIR_FIRST || type > LMX_PTZ_DIR_LAST) {
        // No direction under the cursor (or a camera without direction control): a move towards
        // direction 0 would turn the camera somewhere the operator did not point.
        VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG, "No direction [%d], nothing sent", static_cast<int>(type));
        // A release outside the sectors must still end the stepping, or the last step would be
        // repeated every second.
        if (!start) {
            m_repeatTimer.stop();
        }
        return;
    }
    HandlePtzAction(type, start, DirectionIndex(type), speed);
}

void PtzActionHelper::SlotSendPtzHome()
{
    // Not continuous, so the request carries no "moveType"; the start flag has no effect here.
    LensPtz(LMX_PTZ_HOME, 0, 0, false, true);
}

void PtzActionHelper::SlotSendPtzZoom(bool zoomIn, bool start)
{
    HandlePtzAction(zoomIn ? LMX_PTZ_ZOOM_IN : LMX_PTZ_ZOOM_OUT, start, 0, 0);
}

void PtzActionHelper::SlotSendPtzFocus(bool focusIn, bool start)
{
    HandlePtzAction(focusIn ? LMX_PTZ_FOCUS_IN : LMX_PTZ_FOCUS_OUT, start, 0, 0);
}

void PtzActionHelper::SlotSendPtzIris(bool irisIn, bool start)
{
    HandlePtzAction(irisIn ? LMX_PTZ_IRIS_IN : LMX_PTZ_IRIS_OUT, start, 0, 0);
}

void PtzActionHelper::SlotSendPtzAutoFocus()
{
    LensPtz(LMX_PTZ_AUTO_FOCUS, 0, 0, false, true);
}

void PtzActionHelper::SlotSendPtzAutoPan(bool start)
{
    Json::Value params = PtzActionHelperFile::CameraParams(m_mediaInfo.cameraId);
    params["moveType"] = start ? "Step" : "Stop";
    // start doubles as the one-shot flag: a failed start is reported, while a stop goes out
    // without a reply handler.
    SendPtzWebapi(m_mediaInfo.serverId, QStringLiteral("AutoPan"), params, 5, false, start);
}

void PtzActionHelper::SlotSendPtzObjTracking(bool start)
{
    Json::Value params = PtzActionHelperFile::CameraParams(m_mediaInfo.cameraId);
    params["moveType"] = start ? "Step" : "Stop";
    SendPtzWebapi(m_mediaInfo.serverId, QStringLiteral("ObjTracking"), params, 5, false, start);
}

void PtzActionHelper::SlotSendPtzAbsPos(QPoint pos)
{
    Json::Value params = PtzActionHelperFile::CameraParams(m_mediaInfo.cameraId);
    params["posX"] = pos.x();
    params["posY"] = pos.y();
    // Neither zoom nor one-shot, so no handler hears the answer and a failure is not reported.
    SendPtzWebapi(m_mediaInfo.serverId, QStringLiteral("AbsPtz"), params, 4, false, false);
}

void PtzActionHelper::LensPresetForLv(int serverId, int cameraId, int presetId)
{
    Json::Value params = PtzActionHelperFile::CameraParams(cameraId);
    params["presetId"] = presetId;
    // Version 3 takes a preset id, while LensPreset sends position, speed and type in version 4;
    // both share the one waiting place in SendPresetMove.
    SendPresetMove(serverId, params, 3);
}

void PtzActionHelper::LensPreset(const PtzPresetInfo &preset)
{
    Json::Value params = PtzActionHelperFile::CameraParams(preset.camId);
    params["position"] = preset.position;
    params["speed"] = preset.speed;
    params["type"] = preset.type;
    params["isPatrol"] = preset.isPatrol;
    params["isPreview"] = true;
    SendPresetMove(preset.crvId, params, 4);
}

// Holds at most one waiting move, and a later choice overwrites it. Say A is sent at 1000 ms, B
// comes at 3000 and C at 5000: B is dropped, and C goes out when A is answered. If A stays
// unanswered, a choice at 11000 or later is sent at once, because 11000 - 1000 is no longer below
// kPresetMoveWaitMs, and the waiting C is discarded. A move that could not be queued leaves no
// positive id and holds nothing back.
void PtzActionHelper::SendPresetMove(int serverId, const Json::Value &params, int version)
{
    const qint64 now = m_clock();
    if (m_moveReqId > 0 && now - m_moveSentMs < kPresetMoveWaitMs) {
        m_nextMove = PresetMove{serverId, params, version};
        m_moveWaiting = true;
        return;
    }
    m_moveWaiting = false;
    m_moveReqId = SendPtzWebapi(serverId, QStringLiteral("GoPreset"), params, version, false, true);
    m_moveSentMs = now;
}

void PtzActionHelper::LensPatrol(int serverId, int cameraId, int patrolId)
{
    Json::Value params = PtzActionHelperFile::CameraParams(cameraId);
    params["patrolId"] = patrolId;
    SendPtzWebapi(serverId, QStringLiteral("RunPatrol"), params, 4, false, true);
    m_patrolStarted = true;
}

void PtzActionHelper::StopPatrol()
{
    if (!m_patrolStarted) {
        return;
    }
    // Once stopped, later stops of the player leave the camera alone.
    m_patrolStarted = false;
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    // Sent without a callback, as the destructor also calls this and nothing would be left to take
    // the answer.
    SendWebApi(QStringLiteral("BORV.Vantory.PTZ.Patrol"), QStringLiteral("Stop"), 1, m_mediaInfo.serverId, params,
               QSharedPointer<BorvWebApiCallback>());
}

// Continuous commands send both press and release. For stepped ones only the press sends; the
// release just stops the timer. Each timer tick comes back here with start true, so one step both
// sends and sets up the next.
void PtzActionHelper::HandlePtzAction(LMX_PTZ_TYPE type, bool start, int direction, int speed)
{
    if (IsPtzContinuous(type)) {
        LensPtz(type, direction, speed, true, start);
        HandleContPtzTimeGap(type, start, direction);
        return;
    }
    if (!start) {
        m_repeatTimer.stop();
        return;
    }
    LensPtz(type, direction, speed, false, true);
    m_lastType = type;
    m_lastDirection = direction;
    // Starting a running QTimer restarts it, so a full interval passes after each step, including
    // one made by a new press.
    m_repeatTimer.start();
}

// Arms the second stop only after a short press. A start at 1000 ms and a stop at 1200 leave a gap
// of 200, so the stop is repeated at about 1350; a stop at 1300 or later goes out once.
void PtzActionHelper::HandleContPtzTimeGap(LMX_PTZ_TYPE type, bool start, int direction)
{
    const qint64 now = m_clock();
    if (start) {
        m_startTime = now;
        // A repeated stop still waiting from the previous press would halt the new movement, so a
        // new start cancels it.
        m_stopAgainTimer.stop();
        return;
    }
    if (now - m_startTime >= kStopAgainGapMs) {
        return;
    }
    m_lastType = type;
    m_lastDirection = direction;
    m_stopAgainTimer.start();
}

void PtzActionHelper::SlotRepeatStepPtzTimeout()
{
    HandlePtzAction(m_lastType, true, m_lastDirection, 0);
}

void PtzActionHelper::SlotContPtzStopAgainTimeout()
{
    // With the start time 0 the repeated stop does not arm the timer again.
    m_startTime = 0;
    // Goes through HandlePtzAction again, where the gap is now measured from 0 and so is far above
    // the limit on a wall clock.
    HandlePtzAction(m_lastType, false, m_lastDirection, 0);
}

// Builds the params for one command. direction and speed matter only for sector moves, where
// direction 3 becomes "dir_3"; start matters only when continuous is true. Home alone is one-shot
// here, so failed lens commands and sector moves are not reported.
void PtzActionHelper::LensPtz(LMX_PTZ_TYPE type, int direction, int speed, bool continuous, bool start)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG, "Server[%d] Cam[%d] Type[%d] Dir[%d] Speed[%d] Cont[%d] Start[%d]",
             m_mediaInfo.serverId, m_mediaInfo.cameraId, static_cast<int>(type), direction, speed, continuous, start);
    Json::Value params = PtzActionHelperFile::CameraParams(m_mediaInfo.cameraId);
    QString method;
    bool zoom = false;
    bool oneShot = false;
    switch (type) {
    case LMX_PTZ_HOME:
        method = QStringLiteral("Move");
        params["direction"] = "home";
        oneShot = true;
        break;
    case LMX_PTZ_ZOOM_IN:
    case LMX_PTZ_ZOOM_OUT:
        method = QStringLiteral("Zoom");
        params["control"] = PtzActionHelperFile::InOut(type);
        zoom = true;
        break;
    case LMX_PTZ_IRIS_IN:
    case LMX_PTZ_IRIS_OUT:
        method = QStringLiteral("Iris");
        params["control"] = PtzActionHelperFile::InOut(type);
        break;
    case LMX_PTZ_FOCUS_IN:
    case LMX_PTZ_FOCUS_OUT:
        method = QStringLiteral("Focus");
        params["control"] = PtzActionHelperFile::InOut(type);
        break;
    case LMX_PTZ_AUTO_FOCUS:
        method = QStringLiteral("AutoFocus");
        break;
    default:
        method = QStringLiteral("Move");
        params["direction"] = QStringLiteral("dir_%1").arg(direction).toStdString();
        params["ptSpeed"] = speed;
        break;
    }
    // A stepped command carries no "moveType" at all.
    if (continuous && type != LMX_PTZ_HOME && type != LMX_PTZ_AUTO_FOCUS) {
        params["moveType"] = start ? "Start" : "Stop";
    }
    SendPtzWebapi(m_mediaInfo.serverId, method, params, 4, zoom, oneShot);
}

int PtzActionHelper::SendPtzWebapi(int serverId, const QString &method, const Json::Value &params, int version,
                                   bool zoom, bool oneShot)
{
    // zoom wins over oneShot. With neither flag the callback stays null, and the answer reaches no
    // method of this class.
    const int kind = zoom ? PtzActionHelperFile::CALLBACK_ZOOM : oneShot ? PtzActionHelperFile::CALLBACK_ONE_SHOT : PtzActionHelperFile::CALLBACK_NONE;
    QSharedPointer<BorvWebApiCallback> callback;
    if (zoom) {
        callback.reset(new BorvWebApiCallbackAdapter<PtzActionHelper>(this, &PtzActionHelper::PtzZoomReqCallback));
    } else if (oneShot) {
        callback.reset(new BorvWebApiCallbackAdapter<PtzActionHelper>(this, &PtzActionHelper::OneShotCallback));
    }
    QSharedPointer<PtzActionHelperFile::CallbackPtr> owner(new PtzActionHelperFile::CallbackPtr(kind));
    const int reqId = SendWebApi(QLatin1String(PtzActionHelperFile::kApi), method, version, serverId, params, owner, callback, nullptr,
                                 BorvWebApi::REDIRECT_NONE, false, false);
    // The id exists only after sending, so it is added to the owner afterwards; the reply handlers
    // read it from there to tell which request was answered.
    owner->SetReqId(reqId);
    // Only zoom ids are kept, so the destructor aborts these and no other requests.
    if (zoom && reqId > 0) {
        m_pending.insert(reqId, reqId);
    }
    return reqId;
}

void PtzActionHelper::PtzZoomReqCallback(bool success, const Json::Value &data, const Json::Value &params,
                                         QSharedPointer<Destructible> owner)
{
    Q_UNUSED(success)
    Q_UNUSED(data)
    Q_UNUSED(params)
    if (auto *sent = dynamic_cast<PtzActionHelperFile::CallbackPtr *>(owner.data())) {
        m_pending.remove(sent->GetReqId());
    }
    // Emitted for failures too, so that a waiting cursor does not stay after a failed zoom.
    emit SigSendZoomReqDone();
}

void PtzActionHelper::OneShotCallback(bool success, const Json::Value &data, const Json::Value &params,
                                      QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    auto *sent = dynamic_cast<PtzActionHelperFile::CallbackPtr *>(owner.data());
    // Other one-shot answers, and a late answer to a move already given up, carry a different id
    // and leave the current move alone.
    if (sent && sent->GetReqId() > 0 && sent->GetReqId() == m_moveReqId) {
        // Must be cleared before SendPresetMove, which would otherwise put the waiting move back
        // on hold. This happens before success is checked, so a failed move also lets the next one
        // go.
        m_moveReqId = 0;
        if (m_moveWaiting) {
            const PresetMove next = m_nextMove;
            SendPresetMove(next.serverId, next.params, next.version);
        }
    }
    if (success) {
        return;
    }
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_ERROR, "PTZ command of cam [%d] failed, code [%d]", m_mediaInfo.cameraId,
             GetErrorCodeInt(data));
    emit SigActionFailed(GetErrorMsg(data));
}
