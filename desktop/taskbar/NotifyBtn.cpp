/*
 * Binds the shared notification centre to this button as its pop-up, in a step separate from
 * construction.
 */
#include "desktop/taskbar/NotifyBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/notify/NotificationCenter.h"
#include "strings/StrTable.h"

NotifyBtn::NotifyBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskqueue_desktop_notification, QStringLiteral("message"),
                     BTN_TYPE_NOTIFY)
{
}

void NotifyBtn::LinkTaskPanel(ScreenBase *screen)
{
    // A set m_popup marks the link as made: a second call, even with another screen, changes
    // nothing and adds no second badge connection.
    if (m_popup) {
        return;
    }
    // The one notification centre of the process opens and closes with this button.
    NotificationCenter *centre = NotificationCenter::GetInstance();
    centre->SetDependentWidget(this);
    centre->SetScreen(screen);
    connect(centre, &NotificationCenter::SigUpdateTaskQueueBadge, this, &TaskbarBaseBtn::SlotUpdateBadge);
    m_popup = centre;
}
