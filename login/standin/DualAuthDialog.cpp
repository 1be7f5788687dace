#include "login/standin/DualAuthDialog.h"

#include <QTimer>

#include "core/JournalSender.h"
#include "login/LoginController.h"

DualAuthDialog::DualAuthDialog(QWidget *parent, DualAuthInitHelper *) : QWidget(parent, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void DualAuthDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    VTRY_LOG(LOG_CATEG_DUALAUTH, LOG_LEVEL_NOTICE,
             "Dual authentication is not available in this build: default profile");
    QTimer::singleShot(0, this, [this]() {
        if (LoginController *controller = LoginController::GetInstance()) {
            controller->SetDualAuthLogin(DualAuthSetLoginInfo());
        }
        close();
    });
}
