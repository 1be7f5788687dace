#pragma once
// The login panel of the desktop client's login window (client type 0) and of the login app
// (client type 1): the client logo, a divider and the sign-in form (LoginInputPanel), 753 x 412
// px. It is the login UI the login controller drives (LoginUiBase): it binds itself to the
// controller on construction, asks it for the previous sign-in on its first show (which may
// fill the form) and then tells it the UI showed (which may start an automatic sign-in).
//
// A saved password the controller hands over unread (SetDataPasswordPending) is shown by a
// stand-in of its length; the panel reads it before GetData, an edit of the field (a key, a
// click, a drop, the field's menu) or the server selection, whichever comes first.
//
// What the panel cannot serve itself it asks of its host through signals: the server selection
// (SigSearchCrv; the chosen server comes back through SlotFillCrvInfo), the login settings, the
// dual-authentication dialog, the certificate question (SigShowSslErrorMsg names the
// controller's members to run for continue and cancel), an error window, and closing after a
// finished sign-in or a silent sign-out for re-sign-in (SigClose). GUI thread only.

#include <QWidget>
#include <memory>

#include "login/ui/LoginInputPanel.h"
#include "login/ui/LoginUiBase.h"

class LoginPanel : public QWidget, public LoginUiBase
{
    Q_OBJECT
public:
    LoginPanel(QWidget *parent, LoginInputPanel::ClientType type);
    ~LoginPanel() override;

    void SetLoginButtonEnabled(bool enabled) override;
    void SetFormEnabled(bool enabled) override;
    void SetFormType(LoginUiBase::FormType type) override;
    void SetLoading(bool loading) override;
    void HideMessage() override;
    void ShowErrorMessage(const QString &message, const QString &detail, bool showWindow) override;
    void ShowNormalMessage(const QString &text) override;
    void ShowSslErrorMsg(const char *slotOk, const char *slotCancel) override;
    void ShowDualAuthPanel() override;
    void SetData(const LoginFormData &data) override;
    // The stand-in the field shows is as many mask characters: the first frame looks as with the
    // password itself (one character a UTF-8 byte: the same for an ASCII password).
    bool SetDataPasswordPending(const LoginFormData &data, int length,
                                std::function<QString()> read) override;
    void ReadPendingPassword() override;
    LoginFormData GetData() const override;
    LoginUiBase::FormType GetFormType() const override;

    void SetIconVisible(bool visible);
    bool IsIconVisible() const;
    void SetHttpsCheckboxVisible(bool visible);
    bool ValidateForm();
    bool IsFormEnabled() const;
    void StartLogin();
    void FocusHost();
    void FocusUsername();
    void FocusPassword();
    void FocusOtp();
    void RetranslateUi();
    LoginInputPanel *GetInputPanel() const;

signals:
    void SigShowSslErrorMsg(QObject *pObject, QString strSlotOk, QString strSlotCancel);
    void SigOpenLoginSetting();
    void SigSearchCrv();
    void SigShowDualAuth();
    void SigClose();
    void SigShowErrorWindow(const QString &strMessage);

public slots:
    // A server chosen in the server selection; the last flag (password saved) is not used.
    void SlotFillCrvInfo(QString strIp, int Port, QString strUsername, QString strPassword, bool blHttps,
                         bool);
    void SlotHttpsOptionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Reads a pending password before the user changes the password field.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
