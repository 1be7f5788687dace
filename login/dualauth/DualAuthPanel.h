#pragma once
// The form of the dual-authentication step at sign-in: the default privilege profile, or the
// dual-authorisation profile authorised by a supervisor's account and password for a chosen
// time. Confirming sends the choice through the host's DualAuthInitHelper and masks the frame
// until the reply; a refusal unmasks it and shows the server's text; an accepted choice closes
// the frame. Cancel (and closing the frame) goes on with the default profile, once.
//
// The supervisor fields are read only for the dual-authorisation profile: a default choice
// carries no supervisor, whatever the hidden fields hold. GUI thread only.

#include <QWidget>

#include "login/ui/DualAuthSetLoginInfo.h"

class BorvBottomBar;
class BorvComboBox;
class BorvLineEdit;
class BorvRadioButton;
class DualAuthInitHelper;

class DualAuthPanel : public QWidget
{
    Q_OBJECT
public:
    DualAuthPanel(QWidget *parent, DualAuthInitHelper *helper);

    // True when the supervisor fields are hidden, else when account, password and time are legal.
    bool IsLegal();

    // Parts, for the frames and for tests.
    BorvRadioButton *GetDefaultRadio() const { return m_defaultRadio; }
    BorvRadioButton *GetDualRadio() const { return m_dualRadio; }
    QWidget *GetCredentialWidget() const { return m_credential; }
    BorvLineEdit *GetAccountEdit() const { return m_account; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvComboBox *GetTimeCombo() const { return m_time; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    bool IsProfileSet() const { return m_profileSet; }

signals:
    void SigClose();
    void SigSetProfile(DualAuthSetLoginInfo Info);
    void SigMask();
    void SigUnmask();

public slots:
    void SlotClose();
    void SlotShowInputPanel(bool blVisible);
    void SlotOk();
    void SlotShowError(QString strErrorMsg);
    void SlotProfileSet();

private:
    void InitTimeChoices();

    DualAuthInitHelper *m_helper = nullptr;
    BorvRadioButton *m_defaultRadio = nullptr;
    BorvRadioButton *m_dualRadio = nullptr;
    QWidget *m_credential = nullptr;
    BorvLineEdit *m_account = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvComboBox *m_time = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    bool m_profileSet = false;
    bool m_closed = false;
};
