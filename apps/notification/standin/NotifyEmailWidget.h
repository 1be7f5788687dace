#pragma once
// STAND-IN: the notification app's "Email" tab, until its channel panel is built; the panel
// interface and its behaviour are NotifyPanelStandIn's. GUI thread only.

#include "apps/notification/standin/NotifyPanelStandIn.h"

class NotifyEmailWidget : public NotifyPanelStandIn
{
    Q_OBJECT
public:
    explicit NotifyEmailWidget(QWidget *parent);
};
