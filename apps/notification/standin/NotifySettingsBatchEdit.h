#pragma once
// STAND-IN: the batch schedule wizard over the recording server's events (Edit Schedule > Edit
// Batch on the Rules tab), until the wizard is built; LoadProfile counts the loads asked.
// GUI thread only.

#include <QList>

#include "apps/notification/standin/NotifyStandInWindow.h"
#include "storeutil/NotifySettingsEvent.h"

class NotifySettingsBatchEdit : public NotifyStandInWindow
{
    Q_OBJECT
public:
    NotifySettingsBatchEdit(const QList<NotifySettingsEvent> &events, int serverId);

    void LoadProfile() { ++m_loads; }
    int GetLoadCount() const { return m_loads; }
    const QList<NotifySettingsEvent> &GetEvents() const { return m_events; }
    int GetServerId() const { return m_serverId; }

private:
    QList<NotifySettingsEvent> m_events;
    int m_serverId;
    int m_loads = 0;
};
