#pragma once
// The Gmail sign-in window's web view: the module libvantory_apps_gmaillogin.so, which the
// client loads on the first sign-in (NotifyGmailLogin::Create). The view draws with Qt Quick's
// raster back end and the engine's software compositor (the client shares no OpenGL context
// with a web engine, and a sign-in page needs no graphics device), in an off-the-record profile:
// no cookie, cache or history of the sign-in stays on disk. The engine starts when the view is
// made, some 45 ms of the GUI thread on the first window of a process: the view is made on the
// event loop's next turn after Login(), so that the click that opened the window answers first.
// GUI thread only.

#include "apps/notification/NotifyGmailLogin.h"

class NotifyGmailWebPage;
class QWebEngineProfile;
class QWebEngineView;

class NotifyGmailWebLogin : public NotifyGmailLogin
{
    Q_OBJECT
public:
    explicit NotifyGmailWebLogin(QWidget *parent);
    ~NotifyGmailWebLogin() override;

    void Login() override;
    // Null until the event loop's turn after the first Login().
    QWebEngineView *GetView() const { return m_view; }
    bool IsCertificateOk(const QUrl &url) const override;

protected:
    QUrl CurrentUrl() const override;
    void EvaluateData(std::function<void(const QVariant &)> done) override;

private:
    void MakeView();

    bool m_loginPending = false;
    QWebEngineProfile *m_profile = nullptr;
    NotifyGmailWebPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
};
