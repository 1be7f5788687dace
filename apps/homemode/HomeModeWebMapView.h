#pragma once
// The home-mode map's web view: the module libvantory_apps_homemodemap.so, which the client
// loads on the first map (HomeModeMapView::Create). The view draws with Qt Quick's raster back
// end and the engine's software compositor, in an off-the-record profile (no cookie, cache or
// history of the map service stays on disk). The page talks to the window over a web channel
// (HomeModeMapBridge as "bridge"), whose script is put into the page before its own runs. The
// page's console messages are not journaled: the service's may quote its script's address, which
// carries the key. GUI thread only.

#include "apps/homemode/HomeModeMapView.h"

class HomeModeMapBridge;
class QWebChannel;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

class HomeModeWebMapView : public HomeModeMapView
{
    Q_OBJECT
public:
    explicit HomeModeWebMapView(QWidget *parent);
    ~HomeModeWebMapView() override;

    // The page's text: the template of the page's kind filled in (a position that is not two
    // numbers in range shows the origin; every value escaped for its place).
    static QString PageText(const HomeModeMapPage &page);

    void ShowPage(const HomeModeMapPage &page) override;
    void MoveMarker(const QString &lat, const QString &lng) override;
    void SetRadius(int radius) override;

    // For tests.
    QWebEnginePage *GetPage() const { return m_page; }

private:
    void Loaded(bool ok);

    bool m_ready = false;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    QWebChannel *m_channel = nullptr;
    HomeModeMapBridge *m_bridge = nullptr;
};
