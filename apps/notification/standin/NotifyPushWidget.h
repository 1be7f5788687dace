#pragma once
// STAND-IN: the notification app's "Push Service" tab, until its channel panel is built; the panel
// interface and its behaviour are NotifyPanelStandIn's. GUI thread only.

#include "apps/notification/standin/NotifyPanelStandIn.h"

class NotifyPushWidget : public NotifyPanelStandIn
{
    Q_OBJECT
public:
    explicit NotifyPushWidget(QWidget *parent);
};
