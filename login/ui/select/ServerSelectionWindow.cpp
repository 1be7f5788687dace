#include "login/ui/select/ServerSelectionWindow.h"

#include "login/ui/select/ServerSelectionWidget.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ServerSelectionWindow::ServerSelectionWindow() : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_client_select_host));
    m_widget = new ServerSelectionWidget(this);
    AddContent(m_widget);
    adjustSize();
    connect(m_widget, &ServerSelectionWidget::SigClose, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_widget, &ServerSelectionWidget::SigCrvSelected, this, &ServerSelectionWindow::SigCrvSelected);
    connect(m_widget, &ServerSelectionWidget::SigShowDeleteBox, this,
            &ServerSelectionWindow::SlotShowDeleteBox);
}

void ServerSelectionWindow::SlotShowDeleteBox(QString strMsg, QObject *pTarget, QString strSlot)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(m_widget, strMsg, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box && pTarget)
        connect(box, SIGNAL(SigYesClicked()), pTarget, strSlot.toLatin1().constData());
}
