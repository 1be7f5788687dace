#pragma once
// The first tab of the home-mode app: the state of home mode on the window's server and its
// switch, the reason of the last switch and the next scheduled switch, and the geofence: a guide
// while no mobile device is bound, else the bound devices as a link to their window, the radius,
// trigger delay and Wi-Fi network, and the home position. Everything comes from the home-mode
// store; the page never edits settings itself, so as a revertable page it is always clean. A
// switch goes through the store's confirmation, which this page answers for the switches it
// starts (one box for each). The home position is looked up as an address at the map service
// (reverse geocoding) when it changes; "None" shows while waiting and when the service has no
// address or fails. The map service is asked once for the window (its script's address, with
// the key): when it answers, "Show Map" shows the home position and the fence on a map (the map
// module, loaded on the first map); the line beside the buttons says why there is no map
// otherwise. "Map Service" opens the service's address and key. GUI thread only.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"

namespace Json {
class Value;
}
class BorvElideLabel;
class Destructible;
class BorvFieldSet;
class BorvScrollArea;
class QLabel;
class BorvButton;
class HomeModeMapView;
class QStackedLayout;
class QStackedWidget;
class SwitchButton;

class HomeModeOverviewWidget : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit HomeModeOverviewWidget(QWidget *parent);

    // The settings line of a home-mode record: radius, trigger delay and, when a bound device
    // uses Wi-Fi, the network's name.
    static QString SettingsText(const Json::Value &info);
    // "None", "<n> sec." below a minute, else the minutes rounded (halves up) and "minute".
    static QString DelayText(int seconds);
    // The first result's "formatted_address" of a reverse geocoding answer whose "status" is
    // "OK"; empty for any other answer (at most kMaxReplyBytes are read).
    static QString ReadFormattedAddress(const QByteArray &body);
    static constexpr int kMaxReplyBytes = 1024 * 1024;
    static constexpr int kMaxAddressChars = 512;
    ~HomeModeOverviewWidget() override;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

    // For tests and the gallery.
    bool IsOn() const { return m_on; }
    SwitchButton *GetSwitch() const { return m_switch; }
    QLabel *GetHomeIcon() const { return m_homeIcon; }
    BorvElideLabel *GetReasonCaption() const { return m_reasonCaption; }
    BorvElideLabel *GetReasonValue() const { return m_reasonValue; }
    BorvElideLabel *GetTimeCaption() const { return m_timeCaption; }
    BorvElideLabel *GetTimeValue() const { return m_timeValue; }
    QStackedWidget *GetGeofenceStack() const { return m_geoStack; }
    // The guide without a bound device or a geofence, made now when it was never shown.
    QWidget *GetGuidePage() { return GuidePage(); }
    QWidget *GetDetailsPage() const { return m_detailsPage; }
    BorvElideLabel *GetDevLink() const { return m_devLink; }
    BorvElideLabel *GetSettingsValue() const { return m_settingsValue; }
    QLabel *GetPositionValue() const { return m_positionValue; }
    int GetAddressReqId() const { return m_addressReqId; }
    BorvButton *GetSetLocationButton() const { return m_setLocation; }
    BorvButton *GetShowMapButton() const { return m_showMap; }
    BorvButton *GetMapServiceButton() const { return m_mapService; }
    QLabel *GetMapState() const { return m_mapState; }
    QWidget *GetMapBox() const { return m_mapBox; }
    QLabel *GetMapNote() const { return m_mapNote; }
    HomeModeMapView *GetMapView() const { return m_mapView; }
    bool IsMapServiceOk() const { return m_probeState == PROBE_OK; }

public slots:
    void SlotUpdateUi(int CrvId);
    void SlotSwitchHomeMode(bool blEnable);
    void SlotUpdateSwitch(int CrvId, bool blOn);
    void SlotOpenBindingDevWin();
    void SlotOpenGeofenceEditWin();
    void SlotShowMap(bool blChecked);
    void SlotCheckGoogleApi();
    void SlotOpenMapService();
    // The store asks before a switch: answered here only for the switch this page started.
    void SlotConfirmSwitch(int CrvId, bool blOn);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void RetranslateUi();
    void UpdateUi();
    void UpdateIconHome();
    void ShowGeofencePage(QWidget *page);
    // The guide page is made when it is first shown (most servers have a bound device).
    QWidget *GuidePage();
    void UpdateCaptions();
    void UpdateAddress();
    // The map service asked once for the window: its script's address answers.
    void CheckMapService();
    void UpdateMapState();
    void UpdateGeoMap();
    void GetLocationBack(QByteArray body, QNetworkReply::NetworkError error, QList<QPair<QByteArray, QByteArray>> cookies,
                         QSharedPointer<Destructible> owner);

    bool m_on = false;
    // True while this page's own switch is being confirmed.
    bool m_asking = false;
    // The home position last shown (none before the first record with bound devices).
    bool m_hasPosition = false;
    double m_lat = 0;
    double m_lng = 0;
    int m_radius = 0;
    int m_addressReqId = 0;
    enum PROBE
    {
        PROBE_NONE,
        PROBE_NO_KEY,
        PROBE_RUNNING,
        PROBE_OK,
        PROBE_FAILED,
    };
    PROBE m_probeState = PROBE_NONE;
    QPointer<QNetworkReply> m_probe;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    BorvFieldSet *m_statusSet = nullptr;
    BorvFieldSet *m_geoSet = nullptr;
    QLabel *m_homeIcon = nullptr;
    BorvElideLabel *m_statusCaption = nullptr;
    SwitchButton *m_switch = nullptr;
    BorvElideLabel *m_reasonCaption = nullptr;
    BorvElideLabel *m_reasonValue = nullptr;
    BorvElideLabel *m_timeCaption = nullptr;
    BorvElideLabel *m_timeValue = nullptr;
    QStackedWidget *m_geoStack = nullptr;
    QWidget *m_guidePage = nullptr;
    QWidget *m_detailsPage = nullptr;
    BorvElideLabel *m_devCaption = nullptr;
    BorvElideLabel *m_devLink = nullptr;
    BorvElideLabel *m_settingsCaption = nullptr;
    BorvElideLabel *m_settingsValue = nullptr;
    BorvElideLabel *m_positionCaption = nullptr;
    QLabel *m_positionValue = nullptr;
    QLabel *m_guideText = nullptr;
    BorvButton *m_setLocation = nullptr;
    BorvButton *m_showMap = nullptr;
    BorvButton *m_mapService = nullptr;
    QLabel *m_mapState = nullptr;
    QWidget *m_mapBox = nullptr;
    QStackedLayout *m_mapStack = nullptr;
    QLabel *m_mapNote = nullptr;
    HomeModeMapView *m_mapView = nullptr;
};
