#pragma once
// Stand-in: the least ACAP VMD sub-page of the event detection tab (see EventDetectionPageStandIn);
// replaced by the page itself, which keeps these names.

#include "apps/camera/standin/EventDetectionPageStandIn.h"

class EventDetectionAcapVmd : public EventDetectionPageStandIn
{
    Q_OBJECT
public:
    EventDetectionAcapVmd(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
        : EventDetectionPageStandIn(parent, tab, player, "applicationList")
    {
    }

    void SetupForm(const Json::Value &data) { TakeReply(true, data); }
};
