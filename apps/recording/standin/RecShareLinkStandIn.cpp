#include "apps/recording/standin/RecShareLinkStandIn.h"

#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"

RecShareLinkStandIn::RecShareLinkStandIn(const Json::Value &data)
    : m_data(data)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::event_share_file_link));
    setMinimumSize(480, 240);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
