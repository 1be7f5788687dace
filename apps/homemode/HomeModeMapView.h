#pragma once
// The home-mode map: a web page of the map service's script showing the home position as a
// marker with the geofence as a circle around it, in the overview (a still map) and in the
// geofence editor (the marker dragged, moved and the circle resized from the window). The view
// lives in a module of its own (HomeModeWebMapView, libvantory_apps_homemodemap.so) that Create
// loads on the first map, so that no start-up of the client maps the web engine.
//
// The page is our own (a resource of the module), filled with the position, the radius, the
// language and region and the script's address, which carries the key: the page's text is never
// logged. What the page hands back (the marker's position after a drag) is checked here before
// anyone sees it: two numbers within the earth's ranges, else it is dropped. GUI thread only.

#include <QString>
#include <QVariant>
#include <QWidget>

struct HomeModeMapPage
{
    enum KIND
    {
        OVERVIEW,  // the marker stays
        EDITOR,    // the marker is dragged; the window moves it and resizes the circle
    };
    KIND kind = OVERVIEW;
    QString lat;
    QString lng;
    int radius = 100;
    QString lang;
    QString region;
    // The map script's address without its callback (HomeModeUtils::GetGoogleMapsScriptUrl).
    QString scriptUrl;
};

class HomeModeMapView : public QWidget
{
    Q_OBJECT
public:
    // The page's function the map script calls when it has loaded.
    static constexpr const char *kCallback = "initMap";

    // A new view, or nullptr when the web view module cannot be loaded (the journal says why).
    static HomeModeMapView *Create(QWidget *parent);
    static bool IsAvailable();
    // The page of the current map service: the script's address, language and region from the
    // client's settings.
    static HomeModeMapPage MakePage(HomeModeMapPage::KIND kind, const QString &lat, const QString &lng, int radius);
    // A position the page handed over: two numbers (or texts of numbers) in range, given back as
    // the fields show them; false for anything else.
    static bool ReadPosition(const QVariant &lat, const QVariant &lng, QString *latText, QString *lngText);

    ~HomeModeMapView() override;

    // Loads the page; SigLoaded tells how it went.
    virtual void ShowPage(const HomeModeMapPage &page) = 0;
    // The marker to the position and the map panned to it (the editor's page).
    virtual void MoveMarker(const QString &lat, const QString &lng) = 0;
    // The circle's radius in metres (the editor's page).
    virtual void SetRadius(int radius) = 0;

signals:
    void SigLoaded(bool ok);
    // The marker was dropped at a position (already checked).
    void SigMarkerMoved(QString strLat, QString strLng);

public slots:
    // From the page, at the end of a marker drag.
    void SlotMarkerDragEnd(const QVariant &lat, const QVariant &lng);

protected:
    explicit HomeModeMapView(QWidget *parent);
};
