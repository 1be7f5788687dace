#pragma once
// Stand-in: the least audio detection sub-page of the event detection tab (see EventDetectionPageStandIn);
// replaced by the page itself, which keeps these names.

#include "apps/camera/standin/EventDetectionPageStandIn.h"

class EventDetectionAudio : public EventDetectionPageStandIn
{
    Q_OBJECT
public:
    EventDetectionAudio(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
        : EventDetectionPageStandIn(parent, tab, player, "ADParam")
    {
    }

    void RequestADEnumDone(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        TakeReply(success, data);
    }
};
