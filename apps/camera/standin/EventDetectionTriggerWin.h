#pragma once
// Stand-in: the least window listing the events of other detection pages that also raise motion
// events, until the window itself replaces it with these names. One button per event; a click
// emits SigSwitchToTab with the event's sub-page and closes the window. GUI thread.

#include <QList>
#include <QPair>
#include <QString>

#include "widget/BorvBaseWindow.h"

class EventDetectionTriggerWin : public BorvBaseWindow
{
    Q_OBJECT
public:
    explicit EventDetectionTriggerWin(const QList<QPair<QString, int>> &events);

    const QList<QPair<QString, int>> &GetEvents() const { return m_events; }

signals:
    void SigSwitchToTab(int Tab);

private:
    QList<QPair<QString, int>> m_events;
};
