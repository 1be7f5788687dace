#pragma once
// Stand-in: the live view's alert window, least form. Replaced by the alert window of "Alerts:
// history, advanced settings, live-view alert window, central-management alert settings"
// (settings, history and advanced tabs). Until then it is a window titled "Alert Management"
// that holds the per-device alert settings page alone: the live view hands it every layout
// (SlotUpdateLayoutConf) and opens it from the Alerts box's "Management" (SlotOpen); the page
// loads when the window shows (again after a layout change while shown) and drops its data when
// the window hides; closing with unsaved changes asks first. It keeps the layout the live view
// last showed and announces changes made in it through its two signals (the settings page's
// saves; the advanced alert setting, which today only tests and the gallery raise through
// EmitAlertAdvancedChanged). It lives as long as the live view. GUI thread only.

#include <json/json.h>

#include <QPointer>

#include "widget/BorvBaseWindow.h"

class BorvAppWindow;
class LiveviewAlertSettingsWidget;

class LiveviewAlertWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    // parent: the live view app window the window opens for.
    explicit LiveviewAlertWidget(QWidget *parent = nullptr);

    void RetranslateUi();
    void SetLayoutData(const Json::Value &layout);
    LiveviewAlertSettingsWidget *GetSettingsPage() const { return m_settings; }
    const Json::Value &GetLayoutConf() const { return m_layout; }

    void EmitAlertSettingsChanged(const Json::Value &camList) { emit SigAlertSettingsChanged(camList); }
    void EmitAlertAdvancedChanged(bool emapTraverse, bool enableBeep, bool flashIcon, int frameType, int popoutCnt,
                                  int beepDuration)
    {
        emit SigAlertAdvancedChanged(emapTraverse, enableBeep, flashIcon, frameType, popoutCnt, beepDuration);
    }

signals:
    // The per-camera alert settings changed: {"camList": [{"id", "checkEvents"}...]}.
    void SigAlertSettingsChanged(const Json::Value &jsonCamList);
    // The advanced alert setting changed (e-map traversal, beep, icon flashing, frame type, most
    // previews, further beeps).
    void SigAlertAdvancedChanged(bool blEmapTraverse, bool blEnableBeep, bool blFlashIcon, int FrameType,
                                 int PopoutCnt, int BeepDuration);

public slots:
    void SlotUpdateLayoutConf(const Json::Value &jsonLayoutConf);
    void SlotOpen();
    void SlotClose();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void LoadOnDemand();

    QPointer<BorvAppWindow> m_liveview;
    LiveviewAlertSettingsWidget *m_settings = nullptr;
    QString m_layoutName;
    Json::Value m_layout;
    bool m_loaded = false;
};
