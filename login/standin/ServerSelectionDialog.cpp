#include "login/standin/ServerSelectionDialog.h"

#include <QTimer>

#include "core/JournalSender.h"

ServerSelectionDialog::ServerSelectionDialog(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ServerSelectionDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Server selection is not available in this build");
    QTimer::singleShot(0, this, &QWidget::close);
}
