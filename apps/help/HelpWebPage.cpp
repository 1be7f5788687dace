/*
 * Decides what the help page may load, where its links lead and which new windows it may ask for.
 * The view calls AllowHost before each load, and the resulting host set is consulted twice: by the
 * request filter for each request it is asked about and by acceptNavigationRequest for
 * navigations. Clicks and keys reported through NoteUserInput start a short period in which a link
 * to another host, or a new window, may be passed to the desktop's browser. Certificate errors are
 * settled separately, by HelpWebView's check against the certificate in the global info.
 */
#include "apps/help/HelpWebPage.h"

#include <QDesktopServices>
#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "apps/help/HelpWebView.h"
#include "core/JournalSender.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/SslCertificatePack.h"

// Blocks every request of the page that does not go to a help host. Set on the page itself
// (QWebEnginePage::setUrlRequestInterceptor), so that the engine asks it on the GUI thread.
class HelpRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    explicit HelpRequestFilter(HelpWebPage *page) : QWebEngineUrlRequestInterceptor(page), m_page(page) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // A request is let through by leaving it untouched. If the page is already gone the
        // pointer is null and the request is blocked.
        if (m_page && m_page->IsAllowedRequest(info.requestUrl())) {
            return;
        }
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help page request to another host blocked: %s",
                 HelpWebPage::HostOf(info.requestUrl()).toUtf8().constData());
        info.block(true);
    }

private:
    QPointer<HelpWebPage> m_page;
};

namespace HelpWebPageFile {

// QUrl keeps schemes in lower case, so plain comparison is enough.
bool IsWebScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
}

// The desktop's browser, for http and https addresses only.
void OpenInBrowser(const QUrl &url)
{
    if (!IsWebScheme(url) || url.host().isEmpty()) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help link of scheme [%s] not opened",
                 url.scheme().toUtf8().constData());
        return;
    }
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Open link in external browser, url = [%s]",
             url.toString().toUtf8().constData());
    QDesktopServices::openUrl(url);
}

// The page a new-window request gets: it never shows anything; its first navigation goes to
// the desktop's browser and the page goes with it.
class ExternalPage : public QWebEnginePage
{
public:
    ExternalPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    }

protected:
    // Always answers no, so nothing is ever loaded here. Subframe requests are ignored, and m_done
    // keeps further navigations from opening the browser again before the deferred deletion
    // happens.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && !m_done) {
            m_done = true;
            OpenInBrowser(url);
            // Deferred, because the engine is still inside a call to this object.
            deleteLater();
        }
        return false;
    }

private:
    bool m_done = false;
};

}  // namespace HelpWebPageFile

HelpWebPage::HelpWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    QWebEngineSettings *page = settings();
    page->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    page->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // A failed load leaves the engine's own error page out; the view learns of the failure from
    // loadFinished.
    page->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    page->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    page->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    page->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    page->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    page->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    page->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    m_filter = new HelpRequestFilter(this);
    setUrlRequestInterceptor(m_filter);
    // No feature a page may ask for (camera, microphone, location, notifications) is granted.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

// The filter is a child of this page and calls back into it, so it is detached while the page is
// still whole rather than during the base class's teardown.
HelpWebPage::~HelpWebPage()
{
    setUrlRequestInterceptor(nullptr);
}

// Gives the form in which hosts are stored and compared: lower case, without port or path. Other
// schemes give an empty string, which callers treat as no host.
QString HelpWebPage::HostOf(const QUrl &url)
{
    return HelpWebPageFile::IsWebScheme(url) ? url.host().toLower() : QString();
}

// Must run before the load it is meant for, or acceptNavigationRequest would refuse that
// navigation. Hosts add up over successive loads, and an address without a web host adds nothing.
void HelpWebPage::AllowHost(const QUrl &url)
{
    const QString host = HostOf(url);
    if (!host.isEmpty()) {
        m_hosts.insert(host);
    }
}

bool HelpWebPage::IsAllowedRequest(const QUrl &url) const
{
    // These schemes carry their content themselves and have no host, so they are passed before the
    // host test, which would turn them down.
    if (url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob")) {
        return true;
    }
    const QString host = HostOf(url);
    // The match is on the whole host name: allowing a host does not allow its subdomains.
    return !host.isEmpty() && m_hosts.contains(host);
}

void HelpWebPage::NoteUserInput()
{
    // Starts the period anew at each input, so the latest click or key counts.
    m_sinceInput.start();
}

bool HelpWebPage::IsUserGesture() const
{
    // The timer is invalid until the first input, so nothing counts as a gesture before that. The
    // limit itself is still inside the period.
    return m_sinceInput.isValid() && m_sinceInput.elapsed() <= kUserGestureMs;
}

// There are three outcomes: an allowed address loads here, a main-frame link the user has just
// clicked goes to the browser, and anything else is refused and logged. A form sent to another
// host is therefore refused, as its type is not a link click.
bool HelpWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (IsAllowedRequest(url) || url.scheme() == QLatin1String("about")) {
        // Frames are left out, as the view passes this address to LoadFinished as the page's own.
        if (isMainFrame) {
            m_lastNavigation = url;
        }
        return true;
    }
    if (isMainFrame && type == NavigationTypeLinkClicked && IsUserGesture()) {
        // The user's own click on a link to another site: that site is the browser's business.
        HelpWebPageFile::OpenInBrowser(url);
        return false;
    }
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help page navigation (%d) to another host refused: %s", int(type),
             HostOf(url).toUtf8().constData());
    return false;
}

bool HelpWebPage::certificateError(const QWebEngineCertificateError &error)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "%s", error.errorDescription().toUtf8().constData());
    const QList<QSslCertificate> chain = error.certificateChain();
    // The chain starts with the server's own certificate. An empty chain is passed on as a null
    // certificate.
    const QSslCertificate presented = chain.isEmpty() ? QSslCertificate() : chain.first();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // Returning true makes the engine continue despite the error; without the global info the
    // answer is a refusal.
    const bool accepted =
        info && HelpWebView::IsCertificateAccepted(error.url(), presented, info->GetCertificate());
    if (!accepted) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help page certificate of %s refused (%d)",
                 error.url().host().toUtf8().constData(), int(error.error()));
    }
    return accepted;
}

// Returning null refuses the window. Otherwise the engine navigates the returned page, whose
// acceptNavigationRequest hands the address to the browser. This page is its parent, so one that
// never navigates is deleted along with it.
QWebEnginePage *HelpWebPage::createWindow(WebWindowType)
{
    if (!IsUserGesture()) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help page window without the user's click refused");
        return nullptr;
    }
    return new HelpWebPageFile::ExternalPage(profile(), this);
}

// Console messages of the page are dropped.
void HelpWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                           const QString &)
{
}
