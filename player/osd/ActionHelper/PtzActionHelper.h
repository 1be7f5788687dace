#pragma once
// The PTZ commands of one player's on-screen display, sent to the server as "BORV.Vantory.PTZ"
// requests (and "BORV.Vantory.PTZ.Patrol" "Stop") for the camera of the panel's own media
// description, read at each request, so a camera change applies to the next one.
//
// Held-down controls: a command the camera performs continuously (its "ptzContinuous" bits) gets
// one request with "moveType" "Start" and one with "Stop"; a stop that follows its start within
// 300 ms is sent once more 150 ms later, in case the camera took the stop before the start. A
// command the camera can only step is sent once at the press and again every second while the
// control is held, with speed 0; its release sends nothing.
//
// Replies: a zoom request's answer (good or bad) ends the panel's wait cursor
// (SigSendZoomReqDone). One-shot commands (home, preset, patrol, auto pan, object tracking)
// report a failure with the server's error text (SigActionFailed); held moves, and the auto-pan
// stop every release of a PTZ drag sends, stay silent, since their next step or stop follows
// anyway. Destroying the object aborts the zoom requests
// still pending and stops a patrol this object started.
//
// The clock that times the 300 ms gap is injectable (SetClock). GUI thread.

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QSharedPointer>
#include <QTimer>

#include <functional>

#include <json/json.h>

class Destructible;
class PtzPresetInfo;
struct sMediaInfo;

// The kind of a PTZ command: direction sectors 0 to 31, then home, zoom, iris, focus and auto
// focus.
enum LMX_PTZ_TYPE : int
{
    LMX_PTZ_NONE = -1,
    LMX_PTZ_DIR_FIRST = 0,
    LMX_PTZ_DIR_LAST = 31,
    LMX_PTZ_HOME = 33,
    LMX_PTZ_ZOOM_IN = 34,
    LMX_PTZ_ZOOM_OUT = 35,
    LMX_PTZ_IRIS_IN = 36,
    LMX_PTZ_IRIS_OUT = 37,
    LMX_PTZ_FOCUS_IN = 38,
    LMX_PTZ_FOCUS_OUT = 39,
    LMX_PTZ_AUTO_FOCUS = 40,
};

class PtzActionHelper : public QObject
{
    Q_OBJECT
public:
    // Below this gap (ms) between a continuous start and its stop the stop is sent again.
    static constexpr int kStopAgainGapMs = 300;
    static constexpr int kStopAgainDelayMs = 150;
    static constexpr int kStepRepeatMs = 1000;
    // A preset move unanswered for this long no longer holds the next one back.
    static constexpr int kPresetMoveWaitMs = 10000;

    PtzActionHelper(QObject *parent, const sMediaInfo &mediaInfo);
    ~PtzActionHelper() override;

    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    // Milliseconds since the epoch; the default is the wall clock.
    void SetClock(std::function<qint64()> clock);

    bool IsPtzContinuous(LMX_PTZ_TYPE type) const;
    // The camera's direction index of a sector: sector x ptzDirection / 32.
    int DirectionIndex(LMX_PTZ_TYPE type) const;

    // Preset moves go one at a time: one chosen while another is on its way is sent when that
    // one is answered, in place of any move still waiting, so that the camera ends at the last
    // choice (requests sent side by side may reach the server in either order).
    void LensPresetForLv(int serverId, int cameraId, int presetId);
    void LensPreset(const PtzPresetInfo &preset);
    void LensPatrol(int serverId, int cameraId, int patrolId);
    // Stops the patrol this object started, once.
    void StopPatrol();
    bool IsPatrolStarted() const { return m_patrolStarted; }

    QTimer *GetRepeatTimer() { return &m_repeatTimer; }
    QTimer *GetStopAgainTimer() { return &m_stopAgainTimer; }
    int GetPendingZoomRequests() const { return m_pending.size(); }

public slots:
    // A direction move; a press without a direction (-1, or anything outside the 32 sectors)
    // sends nothing.
    void SlotSendPtzReq(LMX_PTZ_TYPE type, bool start, int speed = 0);
    void SlotSendPtzHome();
    void SlotSendPtzZoom(bool zoomIn, bool start);
    void SlotSendPtzFocus(bool focusIn, bool start);
    void SlotSendPtzIris(bool irisIn, bool start);
    void SlotSendPtzAutoFocus();
    void SlotSendPtzAutoPan(bool start);
    void SlotSendPtzObjTracking(bool start);
    // A point of the 640 x 480 frame.
    void SlotSendPtzAbsPos(QPoint pos);
    void SlotRepeatStepPtzTimeout();
    void SlotContPtzStopAgainTimeout();

signals:
    // An optical zoom request is answered (the panel then restores its cursor).
    void SigSendZoomReqDone();
    // A one-shot command failed; text is the server's error text.
    void SigActionFailed(const QString &text);

private:
    void HandlePtzAction(LMX_PTZ_TYPE type, bool start, int direction, int speed);
    void HandleContPtzTimeGap(LMX_PTZ_TYPE type, bool start, int direction);
    void LensPtz(LMX_PTZ_TYPE type, int direction, int speed, bool continuous, bool start);
    // Sends one request; with a zoom callback the request id is kept until the answer.
    int SendPtzWebapi(int serverId, const QString &method, const Json::Value &params, int version, bool zoom,
                      bool oneShot);
    void PtzZoomReqCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void OneShotCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SendPresetMove(int serverId, const Json::Value &params, int version);

    struct PresetMove
    {
        int serverId = 0;
        Json::Value params;
        int version = 0;
    };

    QTimer m_repeatTimer;
    QTimer m_stopAgainTimer;
    qint64 m_startTime = 0;
    LMX_PTZ_TYPE m_lastType = LMX_PTZ_NONE;
    int m_lastDirection = 0;
    const sMediaInfo &m_mediaInfo;
    QMap<int, int> m_pending;  // request id of each zoom request still unanswered
    bool m_patrolStarted = false;
    std::function<qint64()> m_clock;
    int m_moveReqId = 0;       // the preset move on its way
    qint64 m_moveSentMs = 0;   // when it was sent
    bool m_moveWaiting = false;
    PresetMove m_nextMove;     // the move chosen since (when m_moveWaiting)
};
