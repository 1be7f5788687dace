#pragma once
// The page of the help view, which holds a help server's pages to what a help article needs and
// nothing more, whatever their scripts try. Part of the help web view module. GUI thread only.
//
// - Hosts: the help hosts are the hosts of the addresses the view was asked to load (AllowHost,
//   from each HelpWebView::LoadUrl). Every request of a page, its images, frames, scripts and
//   fetches as well as redirects, goes out only to a help host, over http or https: a request
//   interceptor on the page blocks any other (data and blob addresses, which reach no host,
//   pass). A main-frame navigation to another host is refused too; when it came from the
//   user's own click on a link (http or https only) the desktop's browser opens it. A link to
//   a help host loads in the view, whatever its port or scheme (and fails there like any page
//   whose certificate is refused).
// - Windows: a page may ask for a new window only right after the user's click or key in the
//   view (NoteUserInput, within kUserGestureMs); its first navigation then goes to the desktop's
//   browser when it is http or https, and nothing opens otherwise. A window asked for by a script
//   alone is refused.
// - Certificates that do not verify: HelpWebView::IsCertificateAccepted against the certificate
//   accepted at sign-in; a refused page fails its load (the view says so), never the engine's
//   own error page (the page's settings turn those off).
// - The pages' console messages stay out of the journal.

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

class HelpRequestFilter;

class HelpWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // How long after the user's click or key a page may still open a window (the browsers' own
    // transient activation lasts as long: a busy machine may take seconds to hand the click on).
    static constexpr qint64 kUserGestureMs = 5000;

    HelpWebPage(QWebEngineProfile *profile, QObject *parent);
    ~HelpWebPage() override;

    // The host of url (an http or https address) becomes a help host.
    void AllowHost(const QUrl &url);
    // Whether a request for url may go out: http or https to a help host, or data and blob.
    bool IsAllowedRequest(const QUrl &url) const;
    // The user clicked or typed in the view.
    void NoteUserInput();
    // The address of the last main-frame navigation let through (the page a failed load was for).
    QUrl LastNavigation() const { return m_lastNavigation; }

    // The host of an http or https address in lower case, empty for any other.
    static QString HostOf(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    bool certificateError(const QWebEngineCertificateError &error) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    bool IsUserGesture() const;

    QSet<QString> m_hosts;
    QUrl m_lastNavigation;
    QElapsedTimer m_sinceInput;
    HelpRequestFilter *m_filter = nullptr;
};
