#pragma once
// The window in which the user sets where home is for the geofence of a server: the home
// position, the radius of the fence around it and the delay before a crossing triggers a switch.
// The home-mode overview's "Set Location" opens it modal over the home-mode app. The position is
// typed as latitude and longitude (each checked: a number in its range) or looked up by its
// address at the map service (forward geocoding, one second after the last keystroke); the
// address of the stored position is looked up when the window opens. When the map service
// answered the overview's check, the map shows the position as a marker with the fence around
// it: a dropped marker gives the position (checked) and its address, a found address or a typed
// position moves the marker, another radius resizes the fence. Where the map cannot be shown,
// the map's place says so in words. OK saves the four values ("SaveGeofence"); a success
// reloads the home-mode store and closes, a failure says why in the status line and keeps the
// values. Cancel and the close button ask while anything changed. Without a map service key no
// lookup is made. GUI thread only.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QSharedPointer>
#include <QTimer>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWindow.h"

namespace Json {
class Value;
}
class BorvComboBox;
class BorvLineEdit;
class Destructible;
class HomeModeMapView;
class QLabel;
class QStackedLayout;

class GeofenceEditWin : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kLookupDelayMs = 1000;

    explicit GeofenceEditWin(int crvId, bool withMap = false);
    ~GeofenceEditWin() override;

    // The first result's position of a forward geocoding answer whose "status" is "OK": false
    // for any other answer and for a position that is not two numbers in range.
    static bool ReadLocation(const QByteArray &body, double *lat, double *lng);
    // A coordinate as the fields show it (up to 10 significant digits).
    static QString CoordinateText(double value);

    // For tests and the gallery.
    BorvLineEdit *GetAddress() const { return m_address; }
    BorvLineEdit *GetLatitude() const { return m_lat; }
    BorvLineEdit *GetLongitude() const { return m_lng; }
    BorvComboBox *GetRadius() const { return m_radius; }
    BorvComboBox *GetDelay() const { return m_delay; }
    QLabel *GetMapHint() const { return m_mapHint; }
    HomeModeMapView *GetMapView() const { return m_mapView; }
    QTimer *GetLookupTimer() { return &m_lookupTimer; }
    int GetGeocodeReqId() const { return m_geocodeReqId; }
    int GetSaveReqId() const { return m_saveReqId; }
    void UpdateUi();

public slots:
    void SlotSave();
    void SlotConfirmClose();
    void SlotQueryGeoCode();
    void SlotAddrChanged(const QString &strAddr);
    // From the map: the marker was dropped there (already checked).
    void SlotUpdateAddrByMarkDragEnd(const QString &Lat, const QString &Lng);
    // A latitude or longitude field left: the marker moves there and the address follows.
    void SlotPositionTyped();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void RetranslateUi();
    // Why the map is not shown, and what to enter instead (without a key, no address lookup).
    static QString NoMapText();
    void QueryAddr();
    void AbortLookup();
    void MakeMapView();
    void MoveMarker();
    void GetLocationBack(QByteArray body, QNetworkReply::NetworkError error, QList<QPair<QByteArray, QByteArray>> cookies,
                         QSharedPointer<Destructible> owner);
    void GetGeoCodeBack(QByteArray body, QNetworkReply::NetworkError error, QList<QPair<QByteArray, QByteArray>> cookies,
                        QSharedPointer<Destructible> owner);
    void SaveGeofenceDone(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    int m_crvId = 0;
    bool m_initialised = false;
    // True while the address field is being filled by a lookup, not by the user.
    bool m_filling = false;
    QTimer m_lookupTimer;
    BorvLineEdit *m_address = nullptr;
    BorvLineEdit *m_lat = nullptr;
    BorvLineEdit *m_lng = nullptr;
    BorvComboBox *m_radius = nullptr;
    BorvComboBox *m_delay = nullptr;
    QLabel *m_mapHint = nullptr;
    bool m_withMap = false;
    QStackedLayout *m_mapStack = nullptr;
    HomeModeMapView *m_mapView = nullptr;
    // The position the marker shows (and whose address the field holds).
    QString m_shownLat;
    QString m_shownLng;
    int m_geocodeReqId = 0;
    int m_saveReqId = 0;
};
