#pragma once
// STAND-IN: the launch of two-way audio for one camera. Replaced by the app's own AudioApp::StartTwoWayAudio; until
// then CamSubAppStandIn opens its placeholder window (see there). GUI thread only.

#include "apps/camera/standin/CamSubAppStandIn.h"

class AudioApp
{
public:
    static void StartTwoWayAudio(QWidget *parent, int serverId, int camId, int camIdOnRec, const QString &name)
    {
        CamSubAppStandIn::Request request;
        request.type = APP_TWO_WAY_AUDIO;
        request.serverId = serverId;
        request.camId = camId;
        request.camIdOnRec = camIdOnRec;
        request.name = name;
        CamSubAppStandIn::Open(parent, request);
    }
};
