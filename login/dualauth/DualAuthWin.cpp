#include "login/dualauth/DualAuthWin.h"

#include "login/dualauth/DualAuthPanel.h"
#include "strings/StrTable.h"

DualAuthWin::DualAuthWin(DualAuthInitHelper *helper) : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::dual_auth_dual_auth));
    m_panel = new DualAuthPanel(this, helper);
    AddContent(m_panel);
    adjustSize();
    connect(this, &BorvBaseWindow::SigCloseClicked, m_panel, &DualAuthPanel::SlotClose);
    connect(m_panel, &DualAuthPanel::SigClose, this, &QWidget::close);
    connect(m_panel, &DualAuthPanel::SigMask, this, &BorvBaseWindow::SigMask);
    connect(m_panel, &DualAuthPanel::SigUnmask, this, &BorvBaseWindow::SigUnmask);
}
