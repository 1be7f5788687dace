#include "desktop/taskbar/ShowDesktopBtn.h"

#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

ShowDesktopBtn::ShowDesktopBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 22, StrTable::taskbar_show_desktop, QString(), BTN_TYPE_SHOW_DESKTOP)
{
    setCheckable(false);
    Skin *skin = GetSkinInstance();
    setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1); background: transparent;}"
                                 "QPushButton:hover:!pressed{border-image: url(%2);}"
                                 "QPushButton:pressed{border-image: url(%3);}"
                                 "QPushButton:disabled{border-image: none;}")
                      .arg(skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_SHOW_DESKTOP_NORMAL),
                           skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_SHOW_DESKTOP_HOVER),
                           skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_SHOW_DESKTOP_PRESSED)));
}

void ShowDesktopBtn::SlotClicked(bool)
{
    if (WindowMgr *windows = WindowMgr::GetInstance()) {
        windows->ShowDesktop();
    }
}
