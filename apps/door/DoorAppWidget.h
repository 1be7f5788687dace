#pragma once
// The door-access app's window (app type 40) for one server, the host or a recording server
// behind it: the "Cardholders" tab (DoorCardholderListTab) and the "Access Rule" tab
// (DoorAccessRuleListTab, built when first shown). On opening it asks the server's controllers
// (the stand-in controller tab) with the window masked: with a controller the cardholder tab is
// enabled and loads, without one it stays disabled and the access-rule tab is shown. Each time a
// tab becomes the current one it is activated (it reloads); the tabs' SigMask and SigUnmask
// drive the window's loading mask. The window itself sends nothing else. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class DoorAccessRuleListTab;
class DoorCardholderListTab;
class DoorControllerTab;

class DoorAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kCardholderTab = 0;
    static constexpr int kAccessRuleTab = 1;

    DoorAppWidget(int crvId, ScreenBaseIf *screen);
    ~DoorAppWidget() override;

    QString GetHelpIndex() override;
    void RetranslateUi() override;
    void Abort() override {}

    BorvTabWidget *GetTabs() const { return m_tabs; }
    DoorCardholderListTab *GetCardholderTab() const { return m_cardholders; }
    // Built now when not yet shown.
    DoorAccessRuleListTab *GetAccessRuleTab();
    DoorControllerTab *GetControllerTab() const { return m_controllers; }
    // Whether the controllers have answered.
    bool IsControllerKnown() const { return m_controllerKnown; }

private:
    void InitUi();
    void SlotControllerExists(bool exists);
    void SlotCurrentChanged(int index);

    BorvTabWidget *m_tabs = nullptr;
    DoorCardholderListTab *m_cardholders = nullptr;
    DoorAccessRuleListTab *m_rules = nullptr;
    DoorControllerTab *m_controllers = nullptr;
    bool m_controllerKnown = false;
};
