/*
 * Passes the event's title to the window base and keeps a copy of the event.
 */
#include "apps/notification/standin/NotifySettingsEditMessage.h"

#include "strings/StrTable.h"

NotifySettingsEditMessage::NotifySettingsEditMessage(const NotifySettingsEvent &event)
    : NotifyStandInWindow(StrTable::LoadStr(StrTable::vtry_common_common_edit), event.title), m_event(event)
{
}
