#pragma once
// The first tab of the home-mode app: the state of home mode on the window's server and its
// switch, the reason of the last switch and the next scheduled switch, and the geofence: a guide
// while no mobile device is bound, else the bound devices as a link to their window, the radius,
// trigger delay and Wi-Fi network, and the home position. Everything comes from the home-mode
// store; the page never edits settings itself, so as a revertable page it is always clean. A
// switch goes through the store's confirmation, which this page answers for the switches it
// starts (one box for each). GUI thread only.

#include <QWidget>

#include "widget/BorvRevertable.h"

namespace Json {
class Value;
}
class BorvElideLabel;
class BorvFieldSet;
class BorvScrollArea;
class QLabel;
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
    QWidget *GetGuidePage() const { return m_guidePage; }
    QWidget *GetDetailsPage() const { return m_detailsPage; }
    BorvElideLabel *GetDevLink() const { return m_devLink; }
    BorvElideLabel *GetSettingsValue() const { return m_settingsValue; }
    QLabel *GetPositionValue() const { return m_positionValue; }

public slots:
    void SlotUpdateUi(int CrvId);
    void SlotSwitchHomeMode(bool blEnable);
    void SlotUpdateSwitch(int CrvId, bool blOn);
    void SlotOpenBindingDevWin();
    // The store asks before a switch: answered here only for the switch this page started.
    void SlotConfirmSwitch(int CrvId, bool blOn);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void RetranslateUi();
    void UpdateUi();
    void UpdateIconHome();
    void ShowGeofencePage(QWidget *page);
    void UpdateCaptions();

    bool m_on = false;
    // True while this page's own switch is being confirmed.
    bool m_asking = false;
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
};
