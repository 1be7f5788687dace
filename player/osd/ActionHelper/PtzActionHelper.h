#pragma once
// The PTZ commands of one player's on-screen display, sent for the camera of the panel's own
// media description (read at each request, so a camera change applies to the next one). This
// is its frame: the kinds of command and the slots the panel's buttons and processors reach;
// the requests to the server and their timing come with the PTZ actions. GUI thread.

#include <QObject>
#include <QPoint>

struct sMediaInfo;

// The kind of a PTZ command: direction sectors 0 to 31, then home, zoom, iris, focus and auto
// focus.
enum LMX_PTZ_TYPE : int
{
    LMX_PTZ_DIR_FIRST = 0,
    LMX_PTZ_DIR_LAST = 31,
    LMX_PTZ_HOME = 32,
    LMX_PTZ_ZOOM_IN = 33,
    LMX_PTZ_ZOOM_OUT = 34,
    LMX_PTZ_IRIS_IN = 35,
    LMX_PTZ_IRIS_OUT = 36,
    LMX_PTZ_FOCUS_IN = 37,
    LMX_PTZ_FOCUS_OUT = 38,
    LMX_PTZ_AUTO_FOCUS = 39,
    LMX_PTZ_NONE = -1,
};

class PtzActionHelper : public QObject
{
    Q_OBJECT
public:
    PtzActionHelper(QObject *parent, const sMediaInfo &mediaInfo);

    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }

public slots:
    void SlotSendPtzReq(LMX_PTZ_TYPE type, bool start);
    void SlotSendPtzHome();
    void SlotSendPtzZoom(bool zoomIn, bool start);
    void SlotSendPtzFocus(bool focusIn, bool start);
    void SlotSendPtzIris(bool irisIn, bool start);
    void SlotSendPtzAutoFocus();
    void SlotSendPtzAutoPan(bool start);
    void SlotSendPtzObjTracking(bool start);
    void SlotSendPtzAbsPos(QPoint pos);

signals:
    // An optical zoom request is answered (the panel then restores its cursor).
    void SigSendZoomReqDone();

private:
    const sMediaInfo &m_mediaInfo;
};
