#pragma once
// STAND-IN: the launch of the fisheye dewarping app for one camera. Replaced by the app's own FisheyeApp::OpenFisheyeApp; until
// then CamSubAppStandIn opens its placeholder window (see there). GUI thread only.

#include "apps/camera/standin/CamSubAppStandIn.h"

class FisheyeApp
{
public:
    static void OpenFisheyeApp(QWidget *parent, int serverId, int camId, int camIdOnRec, const QString &name)
    {
        CamSubAppStandIn::Request request;
        request.type = APP_FISHEYE;
        request.serverId = serverId;
        request.camId = camId;
        request.camIdOnRec = camIdOnRec;
        request.name = name;
        CamSubAppStandIn::Open(parent, request);
    }
};
