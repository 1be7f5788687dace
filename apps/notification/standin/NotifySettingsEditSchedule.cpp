/*
 * Passes the event's title to the window base and keeps a copy of the event.
 */
#include "apps/notification/standin/NotifySettingsEditSchedule.h"

#include "strings/StrTable.h"

NotifySettingsEditSchedule::NotifySettingsEditSchedule(const NotifySettingsEvent &event)
    : NotifyStandInWindow(StrTable::LoadStr(StrTable::notification_edit_schedule), event.title), m_event(event)
{
}
