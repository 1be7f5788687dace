#pragma once
// The live view's alert window ("Alert Management"): three tabs, the per-device alert settings
// (0), the alert history (1) and the advanced alert settings (2), for the devices of the live
// view's current layout.
//
// Contract: each page loads the first time its tab shows after a reset (showing the window
// loads the current tab); a layout change or a detection change of one of the layout's cameras
// reloads only while the window shows. Showing enables the settings tab for administrators and
// managers and the advanced tab for administrators, and puts a viewer on the history tab.
// Hiding the window itself (also a confirmed close) resets every page and returns to tab 0
// without loading it; hidden with what holds it, it keeps them.
// Closing with unsaved changes asks first. The settings and advanced pages' results, and the
// server's pushed advanced-setting changes, leave through SigAlertSettingsChanged and
// SigAlertAdvancedChanged. Made by the live view, anchored to it and living as long as it.
// GUI thread only.

#include <json/json.h>

#include <QPointer>

#include "webapi/WebSocketUtils.h"
#include "widget/window/BorvBaseWindow.h"

class BorvAppWindow;
class BorvTabWidget;
class LiveviewAlertAdvancedWidget;
class LiveviewAlertHistoryWidget;
class LiveviewAlertSettingsWidget;

class LiveviewAlertWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    enum TAB_INDEX : int
    {
        TAB_SETTINGS = 0,
        TAB_HISTORY = 1,
        TAB_ADVANCED = 2,
        TAB_COUNT = 3,
    };

    // anchor: the live view app window the window opens for (its screen, its anchor, its
    // lifetime); none for a window on the first screen.
    explicit LiveviewAlertWidget(QWidget *anchor = nullptr);
    ~LiveviewAlertWidget() override;

    void RetranslateUi();
    void SetTitle(const QString &text);
    void SetLayoutData(const Json::Value &layout);
    void Refresh();
    QString GetHelpIndex() override;

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    LiveviewAlertSettingsWidget *GetSettingsPage() const { return m_settings; }
    LiveviewAlertHistoryWidget *GetHistoryPage() const { return m_history; }
    LiveviewAlertAdvancedWidget *GetAdvancedPage() const { return m_advanced; }
    const Json::Value &GetLayoutConf() const { return m_layout; }
    bool IsLoaded(int index) const { return index >= 0 && index < TAB_COUNT && m_loaded[index]; }

signals:
    void SigAlertSettingsChanged(const Json::Value &jsonCamList);
    void SigAlertAdvancedChanged(bool blEmapTraverse, bool blBeep, bool blFlashIcon, int FrameType, int PopoutCnt,
                                 int BeepDuration);

public slots:
    void SlotUpdateLayoutConf(const Json::Value &jsonLayoutConf);
    // Shows the window over its live view.
    void SlotOpen();
    void SlotClose();
    void SlotConfirmedClose();
    void SlotLoadOnDemand(int Index);
    void SlotForceReload();
    void SlotUpdateDetection(int CamId, int CrvId);
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitTabs();
    void InitSignals();
    void ClearLoaded();

    QPointer<BorvAppWindow> m_liveview;
    BorvTabWidget *m_tabs = nullptr;
    LiveviewAlertSettingsWidget *m_settings = nullptr;
    LiveviewAlertHistoryWidget *m_history = nullptr;
    LiveviewAlertAdvancedWidget *m_advanced = nullptr;
    bool m_loaded[TAB_COUNT] = {false, false, false};
    bool m_hiding = false;
    Json::Value m_layout;
    QString m_layoutName;
};
