#pragma once
// STAND-IN: the launch of the PTZ app for one camera. Replaced by the app's own PtzAppMain::OpenPtzApp; until
// then CamSubAppStandIn opens its placeholder window (see there). GUI thread only.

#include "apps/camera/standin/CamSubAppStandIn.h"

class PtzAppMain
{
public:
    static void OpenPtzApp(QWidget *parent, int camId, const QString &name)
    {
        CamSubAppStandIn::Request request;
        request.type = APP_PTZ_CONTROL;
        request.camId = camId;
        request.name = name;
        CamSubAppStandIn::Open(parent, request);
    }
};
