#pragma once
// STAND-IN: the weekly schedule editor of one notification event (Edit Schedule > Edit on the
// Rules tab), until the schedule editor is built; Load counts the loads asked. GUI thread only.

#include "apps/notification/standin/NotifyStandInWindow.h"
#include "storeutil/NotifySettingsEvent.h"

class NotifySettingsEditSchedule : public NotifyStandInWindow
{
    Q_OBJECT
public:
    explicit NotifySettingsEditSchedule(const NotifySettingsEvent &event);

    void Load() { ++m_loads; }
    int GetLoadCount() const { return m_loads; }
    const NotifySettingsEvent &GetEvent() const { return m_event; }

private:
    NotifySettingsEvent m_event;
    int m_loads = 0;
};
