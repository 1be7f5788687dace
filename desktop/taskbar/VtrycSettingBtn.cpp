#include "desktop/taskbar/VtrycSettingBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/taskbar/VtrycSettingMenu.h"
#include "strings/StrTable.h"
#include "widget/WindowLookups.h"

VtrycSettingBtn::VtrycSettingBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::vtry_common_application, QStringLiteral("advance"),
                     BTN_TYPE_SETTING)
{
    m_popup = new VtrycSettingMenu(this, dynamic_cast<ScreenBase *>(FindScreen(parent)));
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigHasNewClientUpdate, this,
                &VtrycSettingBtn::SlotSetSettingMenuNewUpdate);
    }
}

void VtrycSettingBtn::SlotSetSettingMenuNewUpdate(bool blHasUpdate)
{
    UpdateIcon(blHasUpdate ? QStringLiteral("advance_dot") : QStringLiteral("advance"));
    static_cast<VtrycSettingMenu *>(m_popup)->SetHasUpdateNotification(blHasUpdate);
}
