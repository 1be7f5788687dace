#pragma once
// Stand-in: the least tampering detection sub-page of the event detection tab (see EventDetectionPageStandIn);
// replaced by the page itself, which keeps these names.

#include "apps/camera/standin/EventDetectionPageStandIn.h"

class EventDetectionTampering : public EventDetectionPageStandIn
{
    Q_OBJECT
public:
    EventDetectionTampering(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
        : EventDetectionPageStandIn(parent, tab, player, "TDParam")
    {
    }

    void RequestTDEnumDone(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        TakeReply(success, data);
    }
};
