#pragma once
// The object the home-mode map page talks to, published to the page as "bridge" over the web
// channel: the window's position and radius to the page (the editor's), the marker's drop, the
// map's readiness and its failure from the page. What the page sends goes on to the view, which
// checks it (HomeModeMapView::SlotMarkerDragEnd). Part of the map module. GUI thread only.

#include <QObject>
#include <QVariant>

class HomeModeMapBridge : public QObject
{
    Q_OBJECT
public:
    explicit HomeModeMapBridge(QObject *parent);

signals:
    // To the page.
    void SigGeoPosChanged(const QString &strLat, const QString &strLng);
    void SigRadiusChanged(int Radius);
    // To the view.
    void SigDragEnd(const QVariant &lat, const QVariant &lng);
    void SigPageReady(bool ok);

public slots:
    // From the page.
    void SlotUpdateAddrByMarkDragEnd(const QVariant &Lat, const QVariant &Lng);
    void SlotMapReady();
    void SlotMapFailed();
};
