/*
 * Supplies what the update pages have in common: wiring their bottom buttons, a plain text form
 * and closing the dialog. AddBottomButtons and RemoveBottomButtons both walk
 * GetSupportedButtonTypes, so a state must list the same ids in both calls.
 */
#include "desktop/update/CheckUpdateStateBase.h"

#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "desktop/update/CheckUpdateController.h"
#include "desktop/update/CheckUpdateDialog.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"

CheckUpdateStateBase::CheckUpdateStateBase(CheckUpdateController *controller)
    : QObject(controller), m_controller(controller)
{
}

void CheckUpdateStateBase::AddBottomButtons()
{
    CheckUpdateDialog *dialog = m_controller->GetDialog();
    for (BOTTOM_BUTTON_ID id : GetSupportedButtonTypes()) {
        dialog->AddBottomButton(id);
        BorvBaseButton *button = dialog->GetBottomButton(id);
        if (!button) {
            continue;
        }
        if (id == BOTTOM_BTN_CANCEL) {
            connect(button, &QAbstractButton::clicked, this, &CheckUpdateStateBase::SlotCancel);
        } else if (id == BOTTOM_BTN_OK) {
            connect(button, &QAbstractButton::clicked, this, &CheckUpdateStateBase::SlotOk);
        } else {
            // Such a button stays in the bar but a click on it does nothing here.
            VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Unsupported bottom button type: [%d]", int(id));
        }
    }
}

// Looks the buttons up while the bar still holds them, and cuts only their connections to this
// state.
void CheckUpdateStateBase::RemoveBottomButtons()
{
    CheckUpdateDialog *dialog = m_controller->GetDialog();
    for (BOTTOM_BUTTON_ID id : GetSupportedButtonTypes()) {
        if (BorvBaseButton *button = dialog->GetBottomButton(id)) {
            disconnect(button, nullptr, this, nullptr);
        }
    }
    dialog->ClearBottomButtons();
}

QWidget *CheckUpdateStateBase::CreateSingleLineForm(QWidget *parent, const QString &text)
{
    auto *form = new QWidget(parent);
    auto *layout = new QVBoxLayout(form);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new BorvElideLabel(form);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Despite the method's name, a long text may wrap onto several lines.
    label->setWordWrap(true);
    label->setText(text);
    layout->addWidget(label);
    // The stretch takes the spare height and keeps the label at the top.
    layout->addStretch();
    return form;
}

QString CheckUpdateStateBase::ClientName()
{
    return StrTable::LoadStr(StrTable::vtry_client_app_name);
}

void CheckUpdateStateBase::SlotOk()
{
    CloseDialog();
}

void CheckUpdateStateBase::SlotCancel()
{
    CloseDialog();
}

// The dialog deletes itself on close and takes the controller and this state with it, so do not
// rely on either afterwards.
void CheckUpdateStateBase::CloseDialog()
{
    m_controller->GetDialog()->close();
}
