#pragma once
// STAND-IN: the launch of the per-camera apps (two-way audio, PTZ, fisheye dewarping, intercom
// access log, live-view analytics) that AudioApp, PtzAppMain, FisheyeApp, IntercomApp and
// AnalyticsApp stand for. Replaced by those apps' own launch functions; until then a launch opens
// the app type's placeholder window through the window manager, on the screen of the calling
// window, with the camera in its launch "param", and is recorded (oldest first) so that
// callers' tests can see it. GUI thread only.

#include <QList>
#include <QString>

#include "desktop/BorvAppDefs.h"

class QWidget;

class CamSubAppStandIn
{
public:
    struct Request
    {
        BORV_APP type = APP_INVALID;
        int serverId = 0;
        int camId = 0;
        int camIdOnRec = 0;
        QString name;
    };

    static void Open(QWidget *parent, const Request &request);
    static QList<Request> Requests();
    static void ClearRequests();
};
