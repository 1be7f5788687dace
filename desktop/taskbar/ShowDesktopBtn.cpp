/*
 * Dresses a narrow push button in three skin images, one each for the normal, hover and pressed
 * states, and passes a click to the window manager if there is one.
 */
#include "desktop/taskbar/ShowDesktopBtn.h"

#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

ShowDesktopBtn::ShowDesktopBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 22, StrTable::taskbar_show_desktop, QString(), BTN_TYPE_SHOW_DESKTOP)
{
    // A click is a one-off action, so no checked state is left behind to match against the
    // desktop, and SlotClicked can ignore its argument.
    setCheckable(false);
    Skin *skin = GetSkinInstance();
    // Centred at its own size: stretched over the narrow, tall button it would be distorted.
    setStyleSheet(QStringLiteral("QPushButton{background: url(%1) center no-repeat; border: 0px;}"
                                 "QPushButton:hover:!pressed{background-image: url(%2);}"
                                 "QPushButton:pressed{background-image: url(%3);}"
                                 "QPushButton:disabled{background-image: none;}")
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
