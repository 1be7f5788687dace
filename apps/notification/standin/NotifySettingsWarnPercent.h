#pragma once
// STAND-IN: the free-space threshold dialog of a storage-full event (the percent link of the
// Rules tab), until the dialog is built; it shows the threshold and changes nothing, so it never
// emits SigUpdateWarnPercent. GUI thread only.

#include "apps/notification/standin/NotifyStandInWindow.h"

class NotifySettingsWarnPercent : public NotifyStandInWindow
{
    Q_OBJECT
public:
    NotifySettingsWarnPercent(const QString &eventName, int percent);

    QString GetEventName() const { return m_eventName; }
    int GetPercent() const { return m_percent; }

signals:
    void SigUpdateWarnPercent(int Percent);

private:
    QString m_eventName;
    int m_percent;
};
