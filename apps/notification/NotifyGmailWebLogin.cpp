#include "apps/notification/NotifyGmailWebLogin.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <mutex>

#include "apps/notification/NotifyGmailAuth.h"
#include "apps/notification/NotifyGmailWebPage.h"
#include "platform/ProcessEnvironment.h"
#include "platform/WebEngineRest.h"
#include "strings/StrTable.h"

namespace NotifyGmailWebLoginFile {

// "data" as JSON text, or null where the page has none (or one JSON cannot write).
const char kReadData[] =
    "(function(){try{return typeof data==='undefined'?null:JSON.stringify(data);}catch(e){return null;}})()";

// Before the first view: raster drawing, no graphics device for the engine.
void PrepareEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu")) {
            flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
            ProcessEnvironment::Set("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    });
}

}  // namespace NotifyGmailWebLoginFile

extern "C" Q_DECL_EXPORT NotifyGmailLogin *VantoryCreateNotifyGmailLogin(QWidget *parent)
{
    NotifyGmailWebLoginFile::PrepareEngine();
    return new NotifyGmailWebLogin(parent);
}

NotifyGmailWebLogin::NotifyGmailWebLogin(QWidget *parent) : NotifyGmailLogin(parent)
{
    setWindowTitle(StrTable::LoadStr(StrTable::notification_email_gmail_login));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Room for a provider's sign-in form without scrolling.
    resize(520, 640);
}

void NotifyGmailWebLogin::MakeView()
{
    if (m_view) {
        return;
    }
    // A profile without a storage name is off the record.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_view = new QWebEngineView(this);
    WebEngineRest::Instance()->ViewMade();
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_page = new NotifyGmailWebPage(m_profile, m_view);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_view->setPage(m_page);
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::urlChanged, this, &NotifyGmailLogin::SlotHideRedirectPage);
    connect(m_view, &QWebEngineView::loadFinished, this, [this] { SlotGetAuthInfo(); });
    if (m_loginPending) {
        m_loginPending = false;
        m_view->load(NotifyGmailAuth::LoginPageUrl());
    }
}

NotifyGmailWebLogin::~NotifyGmailWebLogin()
{
    // The page (the view's child) goes before its profile.
    if (m_view) {
        delete m_view;
        WebEngineRest::Instance()->ViewGone();
    }
    m_view = nullptr;
    m_page = nullptr;
}

void NotifyGmailWebLogin::Login()
{
    if (!m_view) {
        if (!m_loginPending) {
            m_loginPending = true;
            QTimer::singleShot(0, this, &NotifyGmailWebLogin::MakeView);
        }
        return;
    }
    m_view->load(NotifyGmailAuth::LoginPageUrl());
}

QUrl NotifyGmailWebLogin::CurrentUrl() const
{
    return m_view ? m_view->url() : QUrl();
}

bool NotifyGmailWebLogin::IsCertificateOk(const QUrl &url) const
{
    return m_page && m_page->IsCertificateOk(url);
}

void NotifyGmailWebLogin::EvaluateData(std::function<void(const QVariant &)> done)
{
    if (!m_page) {
        return;
    }
    QPointer<NotifyGmailWebLogin> self(this);
    m_page->runJavaScript(QString::fromLatin1(NotifyGmailWebLoginFile::kReadData), QWebEngineScript::MainWorld,
                          [self, done](const QVariant &result) {
                              if (self) {
                                  done(result);
                              }
                          });
}
