#pragma once
// The full-screen sign-in of a recorder with a local display: a wallpaper with a centred form
// (logo, user name, password, one-time code, "Stay signed in", "Trust this device", sign-in
// button), a message line under it and an on-screen keyboard. It always signs in to the recorder
// itself, so it has no address field: GetData() names the connected host's own address and port.
//
// It is a login UI (LoginUiBase) like the desktop client's panel: each show resets the form,
// binds the screen to the login controller, lets it fill the form and tells it the UI showed
// (which may start an automatic sign-in, during which the form stays hidden until an error
// shows it again). Its signals to the controller are connected once, at construction, so a
// second show never doubles a sign-in; the controller's SigFinished() detaches them. The
// one-time code must be 6 or 8 digits; the code and the password are never logged.
// GUI thread only.

#include <QWidget>
#include <memory>

#include "login/ui/LoginUiBase.h"

class LoginScreen : public QWidget, public LoginUiBase
{
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent);
    ~LoginScreen() override;

    void SetLoginButtonEnabled(bool enabled) override;
    void SetFormEnabled(bool enabled) override;
    void SetFormType(LoginUiBase::FormType type) override;
    void SetLoading(bool loading) override;
    void HideMessage() override;
    void ShowErrorMessage(const QString &title, const QString &message, bool show) override;
    void ShowNormalMessage(const QString &text) override;
    void ShowSslErrorMsg(const char *slotOk, const char *slotCancel) override;
    void ShowDualAuthPanel() override;
    void SetData(const LoginFormData &data) override;
    LoginFormData GetData() const override;
    LoginUiBase::FormType GetFormType() const override;

    void RetranslateUi();
    // Parts by role, for tests: "user", "password", "otp", "stay", "trust", "login", "back",
    // "lostPhone", "message", "form", "keyboard", "otpRow", "userRow".
    QWidget *GetPart(const QString &role) const;

public slots:
    void SlotLogin();
    void SlotUpdateKbdPos();
    void SlotDetach();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void ConnectController();
    void ShowTextMsg(const QString &text, bool normal);

    class Private;
    std::unique_ptr<Private> d;
};
