#pragma once
// Stand-in: the least PIR detection sub-page of the event detection tab (see EventDetectionPageStandIn);
// replaced by the page itself, which keeps these names.

#include "apps/camera/standin/EventDetectionPageStandIn.h"

class EventDetectionPir : public EventDetectionPageStandIn
{
    Q_OBJECT
public:
    EventDetectionPir(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
        : EventDetectionPageStandIn(parent, tab, player, "PDParam")
    {
    }

    void RequestPirEnumDone(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        TakeReply(success, data);
    }
};
