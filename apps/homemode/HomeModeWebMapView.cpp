/*
 * Shows a map page in an embedded web engine and passes positions and sizes between it and the
 * window. The factory prepares resources and engine settings, then the constructor joins profile,
 * page, view and channel. ShowPage fills a template through PageText and loads it; from then on
 * MoveMarker and SetRadius reach the page as signals of the bridge, and the page's answers come
 * back as the bridge's SigPageReady and SigDragEnd. A load that fails is reported by Loaded, one
 * that succeeds by the page itself.
 */
#include "apps/homemode/HomeModeWebMapView.h"

#include <QFile>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <mutex>

#include "apps/homemode/HomeModeMapBridge.h"
#include "platform/ProcessEnvironment.h"
#include "platform/WebEngineRest.h"

namespace HomeModeWebMapViewFile {

const char kOverviewPage[] = ":/HomeMode/googlemap.html";
const char kEditorPage[] = ":/HomeMode/geofence_edit.html";
const char kChannelScript[] = ":/qtwebchannel/qwebchannel.js";

// Before the first view: raster drawing, no graphics device for the engine.
void PrepareEngine()
{
    // Both settings count only if made before Qt Quick and the engine start, so they are made
    // once, ahead of the first view.
    static std::once_flag once;
    std::call_once(once, [] {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // Flags already in the environment are kept: "--foo" becomes "--foo --disable-gpu", and an
        // empty value becomes "--disable-gpu" without a leading space.
        if (!flags.contains("--disable-gpu")) {
            flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
            ProcessEnvironment::Set("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    });
}

QString ReadResource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // A resource that cannot be opened gives an empty string, which callers cannot tell from an
    // empty file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// A page that leaves the console to itself.
class QuietPage : public QWebEnginePage
{
public:
    QuietPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

}  // namespace HomeModeWebMapViewFile

#ifdef VANTORY_HOMEMODEMAP_BUILTIN
// Linked into the client, the pages' resources are registered by hand.
static void InitMapPages()
{
    // Q_INIT_RESOURCE does not work inside a namespace, which is why this function stands outside
    // the file's own. The static makes it run once.
    static const bool once = [] {
        Q_INIT_RESOURCE(homemode);
        return true;
    }();
    Q_UNUSED(once);
}
#endif

// C linkage keeps the exported name unmangled, so it can be looked up by that name in the loaded
// module. The preparation has to precede the constructor, which creates the engine's profile and
// view.
extern "C" Q_DECL_EXPORT HomeModeMapView *VantoryCreateHomeModeMapView(QWidget *parent)
{
#ifdef VANTORY_HOMEMODEMAP_BUILTIN
    InitMapPages();
#endif
    HomeModeWebMapViewFile::PrepareEngine();
    return new HomeModeWebMapView(parent);
}

HomeModeWebMapView::HomeModeWebMapView(QWidget *parent) : HomeModeMapView(parent)
{
    using namespace HomeModeWebMapViewFile;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A profile without a storage name is off the record.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineScript channel;
    channel.setName(QStringLiteral("webchannel"));
    channel.setSourceCode(ReadResource(kChannelScript));
    // Run at document creation and in the page's own script world, so that QWebChannel is already
    // defined when the page's scripts start. In an isolated world they would not see it.
    channel.setInjectionPoint(QWebEngineScript::DocumentCreation);
    channel.setWorldId(QWebEngineScript::MainWorld);
    channel.setRunsOnSubFrames(false);
    m_profile->scripts()->insert(channel);
    m_view = new QWebEngineView(this);
    WebEngineRest::Instance()->ViewMade();
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // The view owns the page, while the profile belongs to this widget; the destructor relies on
    // that.
    m_page = new QuietPage(m_profile, m_view);
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    m_bridge = new HomeModeMapBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("bridge"), m_bridge);
    m_page->setWebChannel(m_channel);
    m_view->setPage(m_page);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &HomeModeWebMapView::Loaded);
    connect(m_bridge, &HomeModeMapBridge::SigPageReady, this, [this](bool ok) {
        // Stored before the signal, so a receiver that calls back finds the new state.
        m_ready = ok;
        emit SigLoaded(ok);
    });
    connect(m_bridge, &HomeModeMapBridge::SigDragEnd, this, &HomeModeMapView::SlotMarkerDragEnd);
}

// Left to the base class, the children would go in the order they were made, the profile before
// the view and its page. A page must not outlive its profile, so the view is deleted by hand.
// ViewGone then balances the constructor's ViewMade.
HomeModeWebMapView::~HomeModeWebMapView()
{
    // The page (the view's child) goes before its profile.
    delete m_view;
    m_view = nullptr;
    m_page = nullptr;
    WebEngineRest::Instance()->ViewGone();
}

QString HomeModeWebMapView::PageText(const HomeModeMapPage &page)
{
    using namespace HomeModeWebMapViewFile;
    QString lat;
    QString lng;
    if (!ReadPosition(page.lat, page.lng, &lat, &lng)) {
        lat = QStringLiteral("0");
        lng = QStringLiteral("0");
    }
    // The language and region come from the client's own table; the script's address is the
    // settings' (its values URL-encoded): each still escaped for its place in the page.
    auto plain = [](const QString &text) {
        // Keeps letters, digits and hyphens: "zh-TW" stays whole, while quotes, brackets and "&"
        // are dropped and cannot end the attribute or address the value stands in.
        QString out;
        for (const QChar c : text) {
            if (c.isLetterOrNumber() || c == QLatin1Char('-')) {
                out += c;
            }
        }
        return out;
    };
    // The callback is appended with "&", so scriptUrl must already carry a query.
    const QString script = page.scriptUrl + QLatin1String("&callback=") + QLatin1String(kCallback);
    const QString text = ReadResource(page.kind == HomeModeMapPage::EDITOR ? kEditorPage : kOverviewPage);
    // All six values go in with one arg call, which replaces the markers in a single pass. Chained
    // calls would search values already put in, and a URL-encoded "%2C" in the script's address
    // could be taken for marker %2. The radius is held to 1 to 100000, so 0 becomes 1.
    return text.arg(lat, lng, QString::number(qBound(1, page.radius, 100000)), plain(page.lang), plain(page.region),
                    script.toHtmlEscaped());
}

void HomeModeWebMapView::ShowPage(const HomeModeMapPage &page)
{
    // The previous page's state ends here; the new page is ready only once it reports through the
    // bridge.
    m_ready = false;
    m_page->setHtml(PageText(page), QUrl());
}

void HomeModeWebMapView::Loaded(bool ok)
{
    // A page that loaded says itself when its map is up (or that its script failed).
    if (!ok) {
        m_ready = false;
        emit SigLoaded(false);
    }
}

void HomeModeWebMapView::MoveMarker(const QString &lat, const QString &lng)
{
    QString a;
    QString b;
    // A position that cannot be read leaves the marker where it is, unlike PageText, which falls
    // back to the origin.
    if (ReadPosition(lat, lng, &a, &b)) {
        emit m_bridge->SigGeoPosChanged(a, b);
    }
}

void HomeModeWebMapView::SetRadius(int radius)
{
    emit m_bridge->SigRadiusChanged(radius);
}
