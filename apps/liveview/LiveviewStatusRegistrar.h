#pragma once
// Registers the items of the layout the live view window shows (of each member layout for an
// alert layout) with the camera status manager, with the window as the client, around every
// rebuild: their status changes reach the window's status slots, their alert changes its alert
// agent, and the alert streams of their enabled analytics tasks the window's alert controller.
// An alert layout's member items are kept for its alert steps. Unregister drops every
// connection of the status manager to the window and its agent (those of the activation too),
// the window's alert streams and the member items. GUI thread only.

class AlertCtrlAgent;
class LiveviewAlertController;
class LiveviewLayoutController;
class LiveviewWidget;
struct LayoutConf;

class LiveviewStatusRegistrar
{
public:
    LiveviewStatusRegistrar(LiveviewWidget *window, AlertCtrlAgent &agent, const LayoutConf &shown,
                            LiveviewLayoutController *layouts, LiveviewAlertController *alerts);

    void Register();
    void Unregister();
    // The analytics tasks shown are told their connection status as a camera's.
    void UpdateVAStatus();

private:
    LiveviewWidget *m_Window;
    AlertCtrlAgent &m_Agent;
    const LayoutConf &m_Shown;
    LiveviewLayoutController *m_Layouts;
    LiveviewAlertController *m_Alerts;
};
