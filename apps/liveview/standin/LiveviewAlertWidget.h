#pragma once
// Stand-in: the live view's alert window (the window of the alert settings: the per-camera alert
// settings and the advanced alert setting of the live view). Replaced by the alert window of the
// alerts layer, which hosts its per-camera alert settings page; until then it is an empty framed
// window titled "Alerts" that the live view creates once, anchors to itself, shows from its
// "Management" button and retranslates. It keeps the layout the live view last showed
// (SlotUpdateLayoutConf) and announces changes made in it through its two signals, which today
// only tests and the gallery raise (EmitAlertSettingsChanged, EmitAlertAdvancedChanged).
// GUI thread only.

#include <json/json.h>

#include "strings/StrTable.h"
#include "widget/BorvBaseWindow.h"

class LiveviewAlertWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    LiveviewAlertWidget() : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
    {
        RetranslateUi();
        hide();
    }
    void RetranslateUi() { SetTitle(StrTable::LoadStr(StrTable::liveview_analytics_alert_title)); }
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
    void SlotUpdateLayoutConf(const Json::Value &jsonLayoutConf) { m_layout = jsonLayoutConf; }

private:
    Json::Value m_layout;
};
