#pragma once
// The help window's page view: the help articles in a web view that the help controller drives
// (page addresses, the zoom of the font size, the history). The web view lives in a module of
// its own (HelpWebEngineView, libvantory_apps_helpview.so) that Create loads on first use, so
// that no start-up of the client maps the web engine. This class holds what does not need it:
// the plain background shown until a page has loaded (and after a failed load), and the rule
// for a certificate that does not verify (IsCertificateAccepted).
//
// Certificates: a page whose certificate does not verify loads only from the host the user
// signed in to, and only when the server presents exactly the certificate the user accepted at
// sign-in; anything else is refused and the view keeps its background. GUI thread only.

#include <QSslCertificate>
#include <QUrl>
#include <QWidget>

class SslCertificatePack;

class HelpWebView : public QWidget
{
    Q_OBJECT
public:
    // A new view, or nullptr when the web view module cannot be loaded (the journal says why).
    static HelpWebView *Create(QWidget *parent);
    // What Create makes views with instead of the module (a program's own view, such as a test's);
    // null returns to the module.
    using Maker = HelpWebView *(*)(QWidget *parent);
    static void SetMaker(Maker maker);
    // Whether Create makes views (a program's maker, or the module loaded).
    static bool IsAvailable();

    // Whether a page of `url` may load over `presented`, which did not verify: only from the
    // accepted pack's host with its very certificate.
    static bool IsCertificateAccepted(const QUrl &url, const QSslCertificate &presented,
                                      const SslCertificatePack &accepted);

    ~HelpWebView() override;

    // Loads url unless it is the current page and force is false.
    void LoadUrl(const QUrl &url, bool force);
    // Kept and applied at once, and again after each load.
    void SetZoomFactor(double factor);
    double GetZoomFactor() const { return m_zoom; }
    virtual void ClearHistory() = 0;
    // The history is emptied once the next load has finished (successfully or not).
    void ResetAfterNextLoad() { m_resetArmed = true; }
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual QUrl CurrentUrl() const = 0;
    // A page has loaded since the last LoadUrl (the background is no longer shown).
    bool IsPageShown() const { return m_pageShown; }
    // What a retry loads: the page whose load failed last (one reached by a link from a page
    // shown as well as one of LoadUrl), else the current page.
    QUrl RetryUrl() const { return m_failedUrl.isValid() ? m_failedUrl : CurrentUrl(); }

    QSize sizeHint() const override { return QSize(555, 600); }

signals:
    // The page of the last LoadUrl finished loading; or a page reached without it (a link of a
    // page shown, back or forward) failed to load, which then shows no more than the background
    // (never the engine's error page), as a failed LoadUrl does.
    void SigLoaded(bool ok);
    // A page loaded without LoadUrl: the view went back or forward (or within its page).
    void SigNavigated(bool ok);

protected:
    explicit HelpWebView(QWidget *parent);

    virtual void Load(const QUrl &url) = 0;
    virtual void ApplyZoom(double factor) = 0;
    // The engine's view, covered by the background while no page is shown.
    void SetPageWidget(QWidget *page);
    // Every finished load of the view's own main frame, with the address it was for.
    void LoadFinished(bool ok, const QUrl &url = QUrl());

    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowPage(bool shown);

    QWidget *m_page = nullptr;
    QWidget *m_cover = nullptr;
    QUrl m_failedUrl;
    bool m_pageShown = false;
    bool m_loading = false;
    bool m_resetArmed = false;
    double m_zoom = 1.0;
};
