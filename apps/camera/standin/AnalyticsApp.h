#pragma once
// STAND-IN: the launch of the live-view analytics app for one camera. Replaced by the app's own AnalyticsApp::OpenAnalyticsApp; until
// then CamSubAppStandIn opens its placeholder window (see there). GUI thread only.

#include "apps/camera/standin/CamSubAppStandIn.h"

class AnalyticsApp
{
public:
    static void OpenAnalyticsApp(QWidget *parent, int camId, const QString &name)
    {
        CamSubAppStandIn::Request request;
        request.type = APP_ANALYTICS;
        request.camId = camId;
        request.name = name;
        CamSubAppStandIn::Open(parent, request);
    }
};
