/*
 * Keeps its own copy of the events, so later changes to the caller's list do not reach it.
 */
#include "apps/notification/standin/NotifySettingsBatchEdit.h"

#include "strings/StrTable.h"

NotifySettingsBatchEdit::NotifySettingsBatchEdit(const QList<NotifySettingsEvent> &events, int serverId)
    : NotifyStandInWindow(StrTable::LoadStr(StrTable::vtry_common_batch_edit), QString()),
      m_events(events),
      m_serverId(serverId)
{
}
