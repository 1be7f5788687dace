/*
 * Runs the engine-free side of a help view: getting a view made, covering it while no page is
 * ready, and turning finished loads into signals. Create asks the installed maker first and
 * otherwise the module's factory, which is resolved once per process. LoadUrl covers the page,
 * sets m_loading and hands the address to the subclass's Load; the subclass reports back through
 * LoadFinished. There m_loading separates the load that was asked for from a navigation inside the
 * view, and so decides which signal goes out.
 */
#include "apps/help/HelpWebView.h"

#include <QResizeEvent>

#include <mutex>

#include "core/JournalSender.h"
#include "platform/PrivateModule.h"
#include "skin/Skin.h"
#include "webapi/SslCertificatePack.h"

extern "C" {
// The web view module makes its views with this (HelpWebEngineView).
typedef HelpWebView *(*VantoryCreateHelpWebViewFn)(QWidget *parent);
#ifdef VANTORY_HELPVIEW_BUILTIN
HelpWebView *VantoryCreateHelpWebView(QWidget *parent);
#endif
}

namespace HelpWebViewFile {

const char kModuleName[] = "libvantory_apps_helpview.so";
const char kFactoryName[] = "VantoryCreateHelpWebView";

// Where the apps layer sits: the module is built beside its library.
void Anchor()
{
}

VantoryCreateHelpWebViewFn LoadFactory()
{
#ifdef VANTORY_HELPVIEW_BUILTIN
    return &VantoryCreateHelpWebView;
#else
    const PrivateModule::Entry module =
        PrivateModule::Resolve(kModuleName, kFactoryName, reinterpret_cast<const void *>(&Anchor));
    if (module.status != PrivateModule::LOADED) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_ALARM, "Help web view module not loaded: %s",
                 module.error.toLocal8Bit().constData());
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_NOTICE, "Help web view module loaded: %s",
             module.path.toLocal8Bit().constData());
    return reinterpret_cast<VantoryCreateHelpWebViewFn>(module.symbol);
#endif
}

HelpWebView::Maker &InstalledMaker()
{
    static HelpWebView::Maker maker = nullptr;
    return maker;
}

VantoryCreateHelpWebViewFn Factory()
{
    static std::once_flag once;
    static VantoryCreateHelpWebViewFn factory = nullptr;
    // The result is kept even when it is nullptr, so a module that failed to load is not tried
    // again until the program restarts.
    std::call_once(once, [] { factory = LoadFactory(); });
    return factory;
}

}  // namespace HelpWebViewFile

void HelpWebView::SetMaker(Maker maker)
{
    HelpWebViewFile::InstalledMaker() = maker;
}

HelpWebView *HelpWebView::Create(QWidget *parent)
{
    // Read on each call, so a maker set after the module was loaded still takes over from the next
    // view on.
    if (const Maker maker = HelpWebViewFile::InstalledMaker()) {
        return maker(parent);
    }
    VantoryCreateHelpWebViewFn make = HelpWebViewFile::Factory();
    return make ? make(parent) : nullptr;
}

bool HelpWebView::IsAvailable()
{
    // Without a maker this loads the module if that has not happened yet, so the first call can
    // cost as much as the first Create.
    return HelpWebViewFile::InstalledMaker() || HelpWebViewFile::Factory() != nullptr;
}

bool HelpWebView::IsCertificateAccepted(const QUrl &url, const QSslCertificate &presented,
                                        const SslCertificatePack &accepted)
{
    const QSslCertificate certificate = accepted.Certificate();
    // The null checks are needed because two null certificates compare equal. Case and port play
    // no part in the host test: an accepted host "server" matches a page of "SERVER:5001".
    return accepted.IsValid() && !certificate.isNull() && !presented.isNull() &&
           url.host().compare(accepted.host, Qt::CaseInsensitive) == 0 && presented == certificate;
}

HelpWebView::HelpWebView(QWidget *parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    m_cover = new QWidget(this);
    m_cover->setAutoFillBackground(true);
    QPalette palette = m_cover->palette();
    palette.setColor(QPalette::Window,
                     GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    m_cover->setPalette(palette);
}

HelpWebView::~HelpWebView() = default;

void HelpWebView::SetPageWidget(QWidget *page)
{
    m_page = page;
    // setParent hides a widget, hence the show() below; the cover is then raised because the page
    // has just become the topmost child.
    m_page->setParent(this);
    m_page->setGeometry(rect());
    m_page->show();
    m_cover->setGeometry(rect());
    m_cover->raise();
    ShowPage(m_pageShown);
}

void HelpWebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_page) {
        m_page->setGeometry(rect());
    }
    m_cover->setGeometry(rect());
}

void HelpWebView::ShowPage(bool shown)
{
    m_pageShown = shown;
    // Just the cover is toggled. The page widget stays visible beneath it, so the engine does not
    // treat the view as hidden.
    m_cover->setVisible(!shown);
    if (!shown) {
        m_cover->raise();
    }
}

void HelpWebView::LoadUrl(const QUrl &url, bool force)
{
    const QUrl current = CurrentUrl();
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load url, original url = [%s]",
             current.toString().toUtf8().constData());
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load url, new url = [%s]",
             url.toString().toUtf8().constData());
    // No signal follows in this case; a caller that waits for SigLoaded has to pass force.
    if (current == url && !force) {
        return;
    }
    // Both are set before Load, so a LoadFinished that arrives from within Load is already taken
    // for this request.
    ShowPage(false);
    m_loading = true;
    Load(url);
}

void HelpWebView::SetZoomFactor(double factor)
{
    m_zoom = factor;
    ApplyZoom(factor);
}

void HelpWebView::LoadFinished(bool ok, const QUrl &url)
{
    if (m_resetArmed) {
        m_resetArmed = false;
        ClearHistory();
    }
    m_failedUrl = ok ? QUrl() : url;
    // A navigation inside a page keeps what is shown; a load that replaced an unfinished one
    // (which ends first, failed) still shows its page.
    if (!m_loading) {
        // Example: LoadUrl(A), then LoadUrl(B) before A ends. A's failure clears m_loading and
        // leaves the cover up; B then finishes with m_loading false and the page hidden, and this
        // branch uncovers it.
        if (ok && !m_pageShown) {
            ShowPage(true);
            ApplyZoom(m_zoom);
        }
        emit SigNavigated(ok);
        if (!ok) {
            // A page reached by a link (from a host whose certificate is refused, say) failed:
            // said as a failed load is, with its retry.
            ShowPage(false);
            emit SigLoaded(false);
        }
        return;
    }
    m_loading = false;
    ShowPage(ok);
    ApplyZoom(m_zoom);
    emit SigLoaded(ok);
}
