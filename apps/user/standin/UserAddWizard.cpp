/*
 * Builds a window whose Close button and SigCloseClicked both end in QWidget::close;
 * WA_DeleteOnClose then destroys it, so it must be created with new.
 */
#include "apps/user/standin/UserAddWizard.h"

#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"

UserAddWizard::UserAddWizard(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(420, 220);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_add));
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
