#pragma once
// Stand-in: the notification panel of the server event dispatcher layer, as far as the main
// dialog uses it (emptied at a forced sign-out). Replaced by that layer's task queue; until then
// there are no notifications.

#include <QString>

#include "desktop/standin/StandInTrace.h"

class TaskQueue
{
public:
    static void SlotSignOut() { StandInTrace::Add(QStringLiteral("TaskQueue::SlotSignOut")); }
    // An animated pop-up of the centre; only recorded.
    static void NotifyAnimatedPanel(int kind, const QString &text, int ms)
    {
        StandInTrace::Add(QStringLiteral("TaskQueue::NotifyAnimatedPanel(%1,%2,%3)").arg(kind).arg(text).arg(ms));
    }
};
