#pragma once
// STAND-IN: the launch of the intercom access log for one camera. Replaced by the app's own IntercomApp::OpenIntercomApp; until
// then CamSubAppStandIn opens its placeholder window (see there). GUI thread only.

#include "apps/camera/standin/CamSubAppStandIn.h"

class IntercomApp
{
public:
    static void OpenIntercomApp(QWidget *parent, int serverId, int camIdOnRec, const QString &name)
    {
        CamSubAppStandIn::Request request;
        request.type = APP_INTERCOM;
        request.serverId = serverId;
        request.camIdOnRec = camIdOnRec;
        request.name = name;
        CamSubAppStandIn::Open(parent, request);
    }
};
