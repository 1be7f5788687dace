#pragma once
// Asks for the one-time code of a managed server's administrator account when the host needs it
// to reach the server (2-step verification). OK with a legal code (6 or 8 digits) masks the
// window with "Saving..." and emits SigSubmitOtp; the caller sends the code and answers with
// SlotErrOtp (a code error) and SlotSaveDone. Cancel and the close button emit SigCancelOtp and
// close. The code is never logged. Deletes itself when closed. GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvLineEdit;
class QLabel;

class CMSOtpVerifyWin : public BorvWindow
{
    Q_OBJECT
public:
    CMSOtpVerifyWin();

    QString GetOtpCode() const;
    BorvLineEdit *GetCodeField() const { return m_code; }
    // The text SlotErrOtp shows for a login code; empty for a code it does not know.
    static QString ErrOtpText(int loginCode);

signals:
    void SigSubmitOtp();
    void SigCancelOtp();

public slots:
    void SlotSaveDone(bool blSuccess);
    void SlotErrOtp(int LoginCode);
    void SlotSave();
    void SlotCancel();

private:
    BorvLineEdit *m_code = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_codeLabel = nullptr;
};
