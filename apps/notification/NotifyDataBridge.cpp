/*
 * Raises the snapshot warning signal when the e-mail or the push panel of the window currently
 * attaches snapshots.
 */
#include "apps/notification/NotifyDataBridge.h"

#include "apps/notification/NotifyWidget.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifyPushWidget.h"

NotifyDataBridge::NotifyDataBridge(NotifyWidget *window) : QWidget(window), m_window(window)
{
    hide();
}

void NotifyDataBridge::SlotShowAttachSnapshotHint()
{
    if (!m_window) {
        return;
    }
    const NotifyEmailWidget *email = m_window->GetEmailPanel();
    const NotifyPushWidget *push = m_window->GetPushPanel();
    // A panel that does not exist counts as not attaching; one attaching panel is enough.
    if ((email && email->IsChkSnapshot()) || (push && push->IsChkSnapshot())) {
        emit SigShowCompactChkMsgBox();
    }
}
