/*
 * Creates the alert side panel and the alert window on demand, and gives each at its creation the
 * state that arrived before it existed. Panel() and MakeWindow() are the two places of creation;
 * both read m_ShownLayout, so a layout has to be recorded even while neither widget exists.
 * ApplyToggle() brings the toggle's state to the panel and then saves it, and RestoreSettings()
 * sends the saved values down the same path. The remaining methods take a null pointer to mean
 * "not made yet" and skip that widget instead of creating it.
 */
#include "apps/liveview/LiveviewAlertViews.h"

#include <QAbstractButton>
#include <QBoxLayout>

#include "apps/alert/AlertPanel.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "webapi/WebSocketNotifier.h"

LiveviewAlertViews::LiveviewAlertViews(LiveviewWidget *window, QAbstractButton *toggle, QWidget *shadow,
                                       QWidget *grid)
    : QObject(window), m_Window(window), m_Toggle(toggle), m_Shadow(shadow), m_Grid(grid)
{
    // The alert window carries a pushed change of the alert settings to the live view window; a
    // push that comes before the window was first opened makes it.
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                [this](WEBSOCKET_MSG_CMD cmd, const Json::Value &data) {
                    // Once the window exists this handler does nothing, so a push is handed over
                    // here only when it is the one that causes the creation. After DeleteWindow()
                    // the next such push makes the window again.
                    if (cmd == WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE && !m_AlertWindow) {
                        MakeWindow();
                        m_AlertWindow->SlotWebSocketUpdate(cmd, data);
                    }
                });
    }
}

AlertPanel *LiveviewAlertViews::Panel()
{
    if (m_Panel) {
        return m_Panel;
    }
    // Between the left column and the grid, under the column's shadow, where a panel made with
    // the window lies; it takes what the window would have given it while hidden.
    m_Panel = new AlertPanel(m_Window->GetContent());
    m_Panel->hide();
    if (m_Shadow) {
        m_Panel->stackUnder(m_Shadow);
    }
    // Width and layout are applied before SigToggleExpand is connected below, so replaying them
    // does not reach SaveSettings() through that signal.
    if (m_PanelExpand) {
        m_Panel->SetPanelExpand(true);
    }
    if (!m_ShownLayout.isNull()) {
        m_Panel->SlotUpdateLayoutConf(m_ShownLayout);
    }
    connect(m_Window, &LiveviewWidget::SigUpdateLayoutConf, m_Panel, &AlertPanel::SlotUpdateLayoutConf);
    connect(m_Panel, &AlertPanel::SigToggleExpand, this, &LiveviewAlertViews::SaveSettings);
    QBoxLayout *box = m_Window->GetContentLayout(QBoxLayout::LeftToRight);
    // Inserting at the grid's own index puts the panel directly before it: with the grid at index
    // 1, the panel takes 1 and the grid moves to 2.
    box->insertWidget(box->indexOf(m_Grid), m_Panel, 0);
    return m_Panel;
}

void LiveviewAlertViews::MakeWindow()
{
    if (m_AlertWindow) {
        return;
    }
    m_AlertWindow = new LiveviewAlertWidget(m_Window);
    connect(m_AlertWindow, &LiveviewAlertWidget::SigAlertSettingsChanged, m_Window,
            &LiveviewWidget::SlotAlertSettingsChanged);
    connect(m_AlertWindow, &LiveviewAlertWidget::SigAlertAdvancedChanged, m_Window,
            &LiveviewWidget::SlotAlertAdvancedChanged);
    connect(m_Window, &LiveviewWidget::SigUpdateLayoutConf, m_AlertWindow, &LiveviewAlertWidget::SlotUpdateLayoutConf);
    // It stays hidden here because a push may create it without the operator asking; OpenWindow()
    // is what calls SlotOpen().
    m_AlertWindow->hide();
    if (!m_ShownLayout.isNull()) {
        m_AlertWindow->SetLayoutData(m_ShownLayout);
    }
}

void LiveviewAlertViews::OpenWindow()
{
    MakeWindow();
    m_AlertWindow->SlotOpen();
}

void LiveviewAlertViews::DeleteWindow()
{
    // Deleting null does nothing, so this may run twice or before the window was made. Clearing
    // the pointer lets MakeWindow() build a new one.
    delete m_AlertWindow;
    m_AlertWindow = nullptr;
}

void LiveviewAlertViews::ApplyToggle()
{
    const bool shown = m_Toggle->isChecked();
    // Made when first shown: hidden with its updates off, a panel not made yet is as one made.
    if (shown || m_Panel) {
        Panel();
        m_Panel->setVisible(shown);
        m_Panel->EnableUpdate(shown);
    }
    if (m_Window->IsFullScreen()) {
        m_Window->setGeometry(m_Window->geometry());
    }
    SaveSettings();
}

void LiveviewAlertViews::SaveSettings()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    Json::Value panel(Json::objectValue);
    panel["isShowAlertPanel"] = m_Toggle->isChecked();
    // Without a panel the restored width is written back, so saving early does not lose it:
    // restored as expanded and never shown, it is saved as expanded again.
    panel["isAlertColExpanded"] = m_Panel ? m_Panel->IsPanelExpand() : m_PanelExpand;
    settings->UpdateAppSetting(m_Window, "panel", panel);
}

void LiveviewAlertViews::RestoreSettings()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    const Json::Value app = settings->GetAppJsonSetting(m_Window);
    const Json::Value &panel = VTRYJson::MemberOrNull(app, "panel");
    if (!panel.isObject()) {
        return;
    }
    // Both values must be in place before ApplyToggle() runs: it may create the panel, which reads
    // m_PanelExpand, and it saves both again.
    m_Toggle->setChecked(JsonIn(panel, "isShowAlertPanel", false));
    m_PanelExpand = JsonIn(panel, "isAlertColExpanded", false);
    if (m_Panel) {
        m_Panel->SetPanelExpand(m_PanelExpand);
    }
    ApplyToggle();
}

void LiveviewAlertViews::OnAlertChanged(bool highPriority)
{
    if (m_Panel) {
        m_Panel->SlotAlertChanged(highPriority);
    }
}

void LiveviewAlertViews::SetShownLayout(Json::Value layout)
{
    // Only records the layout; widgets that already exist get theirs through SigUpdateLayoutConf.
    m_ShownLayout = std::move(layout);
}

void LiveviewAlertViews::StopUpdates()
{
    if (m_Panel) {
        m_Panel->EnableUpdate(false);
    }
}

void LiveviewAlertViews::Reset()
{
    // A null layout makes Panel() and MakeWindow() skip the layout step. The toggle and the saved
    // settings are left as they are.
    m_ShownLayout = Json::Value();
    if (m_AlertWindow) {
        m_AlertWindow->SetLayoutData(Json::Value());
    }
    if (m_Panel) {
        m_Panel->hide();
        m_Panel->EnableUpdate(false);
        m_Panel->ClearEvents();
        m_Panel->SlotUpdateLayoutConf(Json::Value());
    }
}

void LiveviewAlertViews::RetranslateUi()
{
    if (m_AlertWindow) {
        m_AlertWindow->RetranslateUi();
    }
    if (m_Panel) {
        m_Panel->RetranslateUi();
    }
}
