#include "widget/interface/WindowMgrIf.h"

#include "widget/keyboard/BorvKbdWindow.h"

void WindowMgrIf::ShowKbdWin(ScreenBaseIf *screen)
{
    BorvKbdWindow *keyboard = BorvKbdWindow::GetInstance();
    keyboard->SetFocus(true);
    keyboard->SetScreen(screen);
    keyboard->show();
    keyboard->raise();
    keyboard->Reposition();
}
