/*
 * One function-local static, built on the first GetInstance call, answers with constants.
 */
#include "widget/BorvKbdWindow.h"

BorvKbdWindow *BorvKbdWindow::GetInstance()
{
    static BorvKbdWindow instance;
    return &instance;
}

bool BorvKbdWindow::IsUnderMouse() const
{
    return false;
}

bool BorvKbdWindow::isHidden() const
{
    return true;
}

void BorvKbdWindow::raise() {}
