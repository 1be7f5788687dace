#pragma once
// A message box inside a native, application-modal QDialog, for the places where no base window
// exists to be modal over (sign-in, server selection, updater, the exit question). Every way of
// closing the dialog maps to exactly one answer signal:
// - OK: SigOkClicked for OK, Escape and the title-bar button alike;
// - Yes/No: "Yes" answers SigYesClicked, any other closing SigNoClicked;
// - Proceed/Cancel: "Proceed anyway" answers SigContinueClicked, any other closing
//   SigCancelClicked;
// - OK/Cancel: "OK" answers SigOkClicked, any other closing SigCancelClicked.
// Any other button set cannot be answered here: it is logged and shown as an OK box, so that a
// caller running exec() always gets its answer. The dialog deletes itself when closed and is
// centred over its parent when shown. GUI thread only.

#include <QDialog>

#include "widget/label/BorvIconType.h"
#include "widget/window/BorvMsgWidget.h"

class BorvDialogMsgBox : public QDialog
{
    Q_OBJECT
public:
    BorvDialogMsgBox(QWidget *parent, const QString &text, BORV_BOTTOM_BTN_TYPE buttons, BORV_ICON_TYPE icon);

    void AddCustomWidget(QWidget *widget, MSG_LAYOUT_POSITION position);
    // Emits the set's answer for a closing without the positive button, unless already answered.
    void EmitDefaultCloseSignal();
    // Closes the dialog without any answer signal.
    void CloseWithoutDefaultCloseSignal();

    BorvMsgWidget *GetMsgWidget() const;

signals:
    void SigOkClicked();
    void SigYesClicked();
    void SigNoClicked();
    void SigContinueClicked();
    void SigCancelClicked();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Answer(void (BorvDialogMsgBox::*signal)());

    BorvMsgWidget *m_box;
    BORV_BOTTOM_BTN_TYPE m_buttons;
    bool m_answered = false;
};
