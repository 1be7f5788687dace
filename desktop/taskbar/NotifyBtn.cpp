#include "desktop/taskbar/NotifyBtn.h"

#include "desktop/standin/NotificationCenter.h"
#include "strings/StrTable.h"

NotifyBtn::NotifyBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskqueue_desktop_notification, QStringLiteral("message"),
                     BTN_TYPE_NOTIFY)
{
}

void NotifyBtn::LinkTaskPanel(ScreenBase *screen)
{
    if (m_popup) {
        return;
    }
    auto *centre = new NotificationCenter(this, screen);
    connect(centre, &NotificationCenter::SigUpdateTaskQueueBadge, this, &TaskbarBaseBtn::SlotUpdateBadge);
    m_popup = centre;
}
