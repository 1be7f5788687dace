#pragma once
// The "Client Management" app (app type 36, one window): the connected clients of the window's
// server (ClientListWidget) on the "Connected Clients" tab, for every user but a viewer. The tab
// widget asks before a changed tab is left. ShowClientListTab brings that tab to the front (the
// taskbar's connected-clients widget calls it by name after opening the app). Administrators also
// get the "Advanced" tab (ClientAdvWidget, the connection restrictions), built when first shown.
// GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class ClientAdvWidget;
class ClientListWidget;

class ClientAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    ClientAppWidget(int id, ScreenBaseIf *screen);
    ~ClientAppWidget() override;

    QString GetHelpIndex() override;
    void RetranslateUi() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}

    BorvTabWidget *GetTabs() const { return m_tabs; }
    // Null for a viewer.
    ClientListWidget *GetClientList() const { return m_list; }
    // Built by this call when not yet shown; null for a user who is no administrator.
    ClientAdvWidget *GetAdvanced();

public slots:
    void ShowClientListTab();

private:
    BorvTabWidget *m_tabs = nullptr;
    ClientListWidget *m_list = nullptr;
    ClientAdvWidget *m_advanced = nullptr;
    int m_advancedTab = -1;
};
