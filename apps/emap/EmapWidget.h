#pragma once
// The e-map app window (app 5, "Emap") of one server: two tabs, the list of the server's e-maps
// and, for administrators only, the e-map settings (asked for when that tab is first shown). It holds no e-map logic: it builds the tabs,
// shows their masking requests as its own loading mask, hands desktop-shortcut launches to the
// list and lets an e-map cell's Edit action select a map in the list
// (SwitchToListTabAndSelectItem, invoked by name from the player's layer). Switching tabs or
// closing asks first while the settings tab has unsaved changes.
//
// Made by the window manager through the app registry (AppFactory<EmapWidget>), at most one
// window; opening it again raises it. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class EmapAdvWidget;
class EmapListWidget;
class ScreenBaseIf;

class EmapWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    EmapWidget(int serverId, ScreenBaseIf *screen);
    ~EmapWidget() override;

    QString GetHelpIndex() override;
    void LaunchCustom(const Json::Value &launch) override;
    void RetranslateUi() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}
    // Tall enough for eight rows of its list, as far as the desktop allows.

    // Makes the list tab current and selects the map there (see EmapListWidget::SelectItemById).
    Q_INVOKABLE void SwitchToListTabAndSelectItem(int emapId);

    EmapListWidget *GetListTab() const { return m_listTab; }
    EmapAdvWidget *GetAdvTab() const { return m_advTab; }

private:
    EmapListWidget *m_listTab = nullptr;
    EmapAdvWidget *m_advTab = nullptr;
};
