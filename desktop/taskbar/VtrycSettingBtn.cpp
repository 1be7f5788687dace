#include "desktop/taskbar/VtrycSettingBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/taskbar/VtrycSettingMenu.h"
#include "strings/StrTable.h"
#include "widget/window/WindowLookups.h"

VtrycSettingBtn::VtrycSettingBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::vtry_common_application, QStringLiteral("advance"),
                     BTN_TYPE_SETTING),
      m_screen(dynamic_cast<ScreenBase *>(FindScreen(parent)))
{
    // The menu follows the button's checked state once it exists; the first check makes it
    // and shows it (a connection made while the signal is delivered misses that delivery).
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!m_popup) {
            GetMenu()->SlotBtnChecked(checked);
        }
    });
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigHasNewClientUpdate, this,
                &VtrycSettingBtn::SlotSetSettingMenuNewUpdate);
    }
}

VtrycSettingMenu *VtrycSettingBtn::GetMenu()
{
    if (!m_popup) {
        auto *menu = new VtrycSettingMenu(this, m_screen);
        menu->SetHasUpdateNotification(m_hasUpdate);
        m_popup = menu;
    }
    return static_cast<VtrycSettingMenu *>(m_popup);
}

void VtrycSettingBtn::SlotSetSettingMenuNewUpdate(bool blHasUpdate)
{
    m_hasUpdate = blHasUpdate;
    UpdateIcon(blHasUpdate ? QStringLiteral("advance_dot") : QStringLiteral("advance"));
    if (m_popup) {
        static_cast<VtrycSettingMenu *>(m_popup)->SetHasUpdateNotification(blHasUpdate);
    }
}
