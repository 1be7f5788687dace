/*
 * Checking and unchecking take different paths to the one keyboard window: showing goes through
 * the window manager, while closing and deregistering ask FindInstance and do nothing when it
 * returns null.
 */
#include "desktop/taskbar/KeyboardBtn.h"

#include "strings/StrTable.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/window/WindowLookups.h"

KeyboardBtn::KeyboardBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_onscreen_keyboard, QStringLiteral("keyboard"),
                     BTN_TYPE_KEYBOARD)
{
    m_screen = FindScreen(parent);
    BorvKbdWindow::GetInstance()->SetTaskbarButton(this);
}

KeyboardBtn::~KeyboardBtn()
{
    // The keyboard window outlives the taskbars of screens that go away.
    if (BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance()) {
        keyboard->RemoveTaskbarButton(this);
    }
}

void KeyboardBtn::SlotClicked(bool checked)
{
    // Showing needs this button's screen, so it is passed along; closing concerns the one window
    // wherever it is.
    if (checked) {
        if (WindowMgrIf *windows = WindowMgrIf::GetInstance()) {
            windows->ShowKbdWin(m_screen);
        }
    } else if (BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance()) {
        keyboard->close();
    }
}
