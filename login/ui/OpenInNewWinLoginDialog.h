#pragma once
// The sign-in window of a process started to run one app in a window of its own: the command
// line brought the login data, so the dialog shows only an animated "Loading" line and a Cancel
// button and signs in without user input. It is its own login UI: it keeps the form data the
// controller gives it (SetData) and hands it back (GetData, always form type 0). It closes when
// user input would be needed (a one-time code), on Cancel (after telling the controller), on OK
// of an error box and when the controller finished. GUI thread only.

#include <QWidget>

#include "login/ui/LoginUiBase.h"
#include "login/ui/WindowLoginUi.h"

class BorvBottomBar;
class BorvElideLabel;
class QTimeLine;

class OpenInNewWinLoginDialog : public QWidget, public LoginUiBase, public WindowLoginUi
{
    Q_OBJECT
public:
    explicit OpenInNewWinLoginDialog(QWidget *parent = nullptr);

    void ShowNormalLoginDialog(int screen) override;
    void SetLoginButtonEnabled(bool enabled) override;
    void SetFormEnabled(bool) override {}
    void SetFormType(LoginUiBase::FormType type) override;
    void SetLoading(bool loading) override;
    void HideMessage() override {}
    void ShowErrorMessage(const QString &title, const QString &message, bool show) override;
    void ShowNormalMessage(const QString &) override {}
    void ShowSslErrorMsg(const char *slotOk, const char *slotCancel) override;
    void ShowDualAuthPanel() override {}
    void SetData(const LoginFormData &data) override { m_data = data; }
    LoginFormData GetData() const override { return m_data; }
    LoginUiBase::FormType GetFormType() const override { return LoginUiBase::FORM_ACCOUNT; }

    QString GetLoadingText() const;
    QTimeLine *TimeLine() const { return m_timeLine; }
    BorvBottomBar *BottomBar() const { return m_bottomBar; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void SlotCancel();

private:
    QTimeLine *m_timeLine;
    BorvElideLabel *m_label;
    BorvBottomBar *m_bottomBar;
    LoginFormData m_data;
    QString m_loadingBase;
};
