/*
 * Hosts the wizard and brings each way of closing to closeEvent, which either accepts and reports
 * the close or holds the dialog open and asks. A yes comes back through SlotConfirmClose, which
 * sets a flag and closes again, so that the second pass goes through.
 */
#include "desktop/update/UpdateVntClientDialog.h"

#include <QCloseEvent>

#include "desktop/ClientSettingsUtils.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/window/BorvDialogMsgBox.h"

UpdateVntClientDialog::UpdateVntClientDialog(QWidget *parent, const UpdateQuerier::InstallerInfo &info)
    : UpdateVntClientDialog(parent, info, ClientSettingsUtils::IsRunningPortableClient())
{
}

UpdateVntClientDialog::UpdateVntClientDialog(QWidget *parent, const UpdateQuerier::InstallerInfo &info,
                                             bool portableClient)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_client_app_name));
    setWindowModality(Qt::ApplicationModal);
    // An accepted close deletes the dialog, so it has to be created with new, and a plain pointer
    // kept to it goes stale.
    setAttribute(Qt::WA_DeleteOnClose);
    m_wizard = new UpdateVtrycWizard(info, portableClient);
    m_wizard->setParent(this);
    GetLayoutWithMargins(m_wizard, this, QMargins(0, 0, 0, 0), 0);
    m_wizard->show();
    connect(m_wizard, &UpdateVtrycWizard::SigCloseWizard, this, &QWidget::close);
}

void UpdateVntClientDialog::SlotConfirmClose()
{
    // The box closes itself after its answer.
    m_closeConfirmed = true;
    // The flag has to be set before this call, or closeEvent would hold the dialog open again.
    close();
}

void UpdateVntClientDialog::reject()
{
    // Escape closes like the close button, through the confirmation.
    close();
}

// Does not hand the event on to QDialog::closeEvent, which calls reject() and would lead back here
// through close().
void UpdateVntClientDialog::closeEvent(QCloseEvent *event)
{
    if (m_closeConfirmed || !m_wizard || !m_wizard->IsDownloading()) {
        emit SigCancelLogin();
        event->accept();
        return;
    }
    event->ignore();
    // The guarded pointer turns null when the box is deleted, so a second attempt to close raises
    // an open question instead of stacking another.
    if (m_confirmBox) {
        m_confirmBox->raise();
        return;
    }
    m_confirmBox = new BorvDialogMsgBox(this, StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_cancel_download),
                                        MSG_BTNS_YES_NO, ICON_TYPE_QUESTION);
    connect(m_confirmBox, &BorvDialogMsgBox::SigYesClicked, this, &UpdateVntClientDialog::SlotConfirmClose);
    m_confirmBox->show();
    m_confirmBox->raise();
}
