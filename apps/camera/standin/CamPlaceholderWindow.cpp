/*
 * Shows an empty titled window whose Close button and the base window's close signal both call
 * close(), which deletes it, so create it with new.
 */
#include "apps/camera/standin/CamPlaceholderWindow.h"

#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"

CamPlaceholderWindow::CamPlaceholderWindow(const QString &title)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(title);
    setMinimumSize(480, 240);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
