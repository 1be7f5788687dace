#include "login/ui/select/ServerSelectionDialog.h"

#include <QVBoxLayout>

#include "login/ui/select/ServerSelectionWidget.h"
#include "strings/StrTable.h"
#include "widget/window/BorvDialogMsgBox.h"

ServerSelectionDialog::ServerSelectionDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_client_select_host));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    m_widget = new ServerSelectionWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(m_widget);
    connect(m_widget, &ServerSelectionWidget::SigClose, this, &QWidget::close);
    connect(m_widget, &ServerSelectionWidget::SigCrvSelected, this, &ServerSelectionDialog::SigCrvSelected);
    connect(m_widget, &ServerSelectionWidget::SigShowDeleteBox, this,
            &ServerSelectionDialog::SlotShowDeleteBox);
}

void ServerSelectionDialog::SlotShowDeleteBox(QString strMsg, QObject *pTarget, QString strSlot)
{
    auto *box = new BorvDialogMsgBox(this, strMsg, MSG_BTNS_YES_NO, ICON_TYPE_QUESTION);
    if (pTarget)
        connect(box, SIGNAL(SigYesClicked()), pTarget, strSlot.toLatin1().constData());
    box->show();
}
