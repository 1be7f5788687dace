#pragma once
// The sign-in form of the login panel. In the password form (type 0) it shows the address
// field (with the server search), the user name, the password and the HTTPS option row; in the
// code form (type 1) the one-time-code field, "Trust this device", the back button and the
// "Lost your phone?" link (made when the code form or one of its parts is first asked for, in
// the form's enabled state). Any other type hides every field and the sign-in button.
//
// The form holds no sign-in logic: the sign-in button (or Return in a field) validates the form
// (in the code form only a 6- or 8-digit code passes), cuts an application alias from the
// address ("host:port/alias" -> "host:port") and emits SigStartLogin(); while the form is
// disabled (loading) the same button cancels (SigCancelLogin()). Client type 0 (the login
// window) carries the option button in the option row; client type 1 (the login app) a
// "Login settings" link under the form instead. The one-time code is never logged.
// GUI thread only.

#include <QWidget>
#include <memory>

#include "login/ui/LoginUiBase.h"

class LoginInfoLabel;
class QCheckBox;
class QLineEdit;

class LoginInputPanel : public QWidget
{
    Q_OBJECT
public:
    enum ClientType
    {
        CLIENT_LOGIN_WINDOW = 0,
        CLIENT_LOGIN_APP = 1,
    };
    enum LineEditField
    {
        FIELD_HOST = 0,
        FIELD_USERNAME = 1,
        FIELD_PASSWORD = 2,
        FIELD_OTP = 3,
    };
    enum CheckBoxField
    {
        CHECKBOX_HTTPS = 0,
        CHECKBOX_TRUST_DEVICE = 1,
    };

    LoginInputPanel(QWidget *parent, ClientType type);
    ~LoginInputPanel() override;

    void SetFormType(LoginUiBase::FormType type);
    LoginUiBase::FormType GetFormType() const;
    void SetFormEnabled(bool enabled);
    bool IsFormEnabled() const;
    void SetButtonEnabled(bool enabled);
    bool IsButtonEnabled() const;
    void SetLoading(bool loading);
    bool Validate();
    void StripApplicationAlias();
    void SetHttpsCheckboxVisible(bool visible);
    bool IsHttpsCheckboxVisible() const;

    QLineEdit *GetLineEdit(LineEditField field) const;
    void FocusLineEdit(LineEditField field);
    void SetLineEditText(LineEditField field, const QString &text);
    QString GetLineEditText(LineEditField field) const;
    QCheckBox *GetCheckBox(CheckBoxField field) const;
    void SetCheckBoxValue(CheckBoxField field, bool checked);
    bool GetCheckBoxValue(CheckBoxField field) const;
    LoginInfoLabel *GetInfoLabel() const;
    // The sign-in button's current text ("Sign in", or "Cancel" while loading).
    QString GetLoginButtonText() const;
    // Child widget by role, for tests and the gallery: "search", "option", "settingsLink",
    // "lostPhone", "back", "login", "trustLabel".
    QWidget *GetPart(const QString &role) const;

    void RetranslateUi();

signals:
    void SigStartLogin();
    void SigCancelLogin();
    void SigCancelOtp();
    void SigSearchCrvClicked();
    void SigLostPhoneClicked();
    void SigOpenLoginSetting();

public slots:
    void SlotStartLogin();

private slots:
    void SlotLoginButtonClicked();

private:
    void BuildPasswordLayout();
    void BuildOtpLayout();
    void ReplaceLayout(class QVBoxLayout *layout);
    // Makes the code form's parts (the code field, the trust check box and its text, the
    // lost-phone link and the back button) if they are not made yet.
    void EnsureCodeForm() const;
    QList<QWidget *> CodeFormParts() const;
    void RetranslateCodeForm() const;

    class Private;
    std::unique_ptr<Private> d;
};
