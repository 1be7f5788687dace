#pragma once
// The update dialog: a native, application-modal dialog (title bar with a close button only)
// holding the update wizard, deleted when closed. Every way of closing (the close button,
// Escape, the wizard's Cancel) passes one rule: while the wizard downloads, the user is asked
// first ("Yes" closes, "No" leaves the download running); otherwise it closes at once. Whenever
// it really closes it emits SigCancelLogin (the sign-in flow that opened it drops its pending
// sign-in). GUI thread only.

#include <QDialog>
#include <QPointer>

#include "desktop/update/UpdateQuerier.h"
#include "widget/window/BorvDialogMsgBox.h"

class UpdateVtrycWizard;

class UpdateVntClientDialog : public QDialog
{
    Q_OBJECT
public:
    // With no offer (all texts empty) the wizard asks the kind and queries itself.
    UpdateVntClientDialog(QWidget *parent, const UpdateQuerier::InstallerInfo &info);
    UpdateVntClientDialog(QWidget *parent, const UpdateQuerier::InstallerInfo &info, bool portableClient);

    UpdateVtrycWizard *GetWizard() const { return m_wizard; }
    BorvDialogMsgBox *GetConfirmBox() const { return m_confirmBox; }

signals:
    void SigCancelLogin();

public slots:
    void SlotConfirmClose();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    UpdateVtrycWizard *m_wizard = nullptr;
    QPointer<BorvDialogMsgBox> m_confirmBox;
    bool m_closeConfirmed = false;
};
