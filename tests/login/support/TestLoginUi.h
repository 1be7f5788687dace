#pragma once
// A login UI without widgets for tests of the login controller: it keeps what the controller
// configured (form enabled, login button, loading, form type, messages, the dual-authentication
// panel) and lets a test act as the user (login, cancel, the code form's cancel, the lost-phone
// link, accepting or refusing a certificate). Binds itself to the controller on construction;
// its destruction is reported to the controller as the UI going away. GUI thread only.

#include <QList>
#include <QString>

#include "login/ui/LoginUiBase.h"

class TestLoginUi : public LoginUiBase
{
public:
    struct Message
    {
        QString title;
        QString text;
        bool isError = true;
    };

    explicit TestLoginUi(bool bind = true);
    ~TestLoginUi() override;

    void SetLoginButtonEnabled(bool enabled) override { loginButton = enabled; }
    void SetFormEnabled(bool enabled) override { formEnabled = enabled; }
    void SetFormType(LoginUiBase::FormType type) override { formType = type; }
    void SetLoading(bool on) override { loading = on; }
    void HideMessage() override { ++hides; }
    void ShowErrorMessage(const QString &title, const QString &text, bool isError) override;
    void ShowNormalMessage(const QString &text) override { normalMessages << text; }
    void ShowSslErrorMsg(const char *acceptSlot, const char *rejectSignal) override;
    void ShowDualAuthPanel() override { ++dualAuthPanels; }
    void SetData(const LoginFormData &data) override { form = data; }
    LoginFormData GetData() const override { return form; }
    LoginUiBase::FormType GetFormType() const override { return formType; }

    // The user's actions.
    void ClickLogin() { m_signalHelper.EmitSigStartLogin(); }
    void ClickCancel() { emit m_signalHelper.SigCancelLogin(); }
    void ClickCancelOtp() { emit m_signalHelper.SigCancelOtp(); }
    void ClickLostPhone() { emit m_signalHelper.SigLostPhoneClicked(); }
    // Answers the certificate question asked last; false when none was asked.
    bool AnswerCertificate(bool accept);

    LoginFormData form;
    bool formEnabled = true;
    bool loginButton = true;
    bool loading = false;
    LoginUiBase::FormType formType = FORM_ACCOUNT;
    QList<Message> errorMessages;
    QStringList normalMessages;
    int hides = 0;
    int dualAuthPanels = 0;
    QString acceptMember;
    QString rejectMember;
};
