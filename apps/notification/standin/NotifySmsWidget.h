#pragma once
// STAND-IN: the notification app's SMS tab, until its channel panel is built; the panel
// interface and its behaviour are NotifyPanelStandIn's. GUI thread only.

#include "apps/notification/standin/NotifyPanelStandIn.h"

class NotifySmsWidget : public NotifyPanelStandIn
{
    Q_OBJECT
public:
    explicit NotifySmsWidget(QWidget *parent);
};
