/*
 * Passes a title and a one-line text to the base window; event "Disk full" at 20 percent reads
 * "Disk full <20%>".
 */
#include "apps/notification/standin/NotifySettingsWarnPercent.h"

#include "strings/StrTable.h"

NotifySettingsWarnPercent::NotifySettingsWarnPercent(const QString &eventName, int percent)
    : NotifyStandInWindow(StrTable::LoadStr(StrTable::vtry_common_common_edit),
                          QStringLiteral("%1 <%2%>").arg(eventName).arg(percent)),
      m_eventName(eventName),
      m_percent(percent)
{
}
