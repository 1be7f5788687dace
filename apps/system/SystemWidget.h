#pragma once
// The system-settings app window (app type 10), titled "System" (another server's name in
// front): five tabs on the window's server, in this order: "Information", "Storage", "Network",
// "Time" and "Firmware Upgrade". It does no server work of its own. It creates the tabs and
// starts the information tab's loading as it is made (its Init builds it and sends its first
// request, so that the window shows what it is loading at its first paint); each other tab's
// Init runs when that tab is first shown (the storage tab then asks the server as it shows). It
// shows its loading mask while the current tab asks for it (a request of a tab that is not the
// current one is ignored, and so is its unmask), joins the time tab's save and server time to
// the information tab, and lets the tab widget ask before a tab with unsaved changes is left.
// Every server gets the same five tabs. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class SysFirmwareWidget;
class SysInfoWidget;
class SysNetworkWidget;
class SysStorageWidget;
class SysTimeWidget;

class SystemWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    enum TabIndex
    {
        TAB_INFO = 0,
        TAB_STORAGE,
        TAB_NETWORK,
        TAB_TIME,
        TAB_FIRMWARE,
    };

    SystemWidget(int id, ScreenBaseIf *screen);
    ~SystemWidget() override;

    void Activate() override;
    void Deactivate() override;
    void Abort() override;
    void RetranslateUi() override;
    // The tab in front goes with the window's state ("tab": its index), so that a window opened
    // again from it (the re-sign-in after a network move) shows the same tab.
    void AppendAppParams(Json::Value &params) override;
    void Restore(const Json::Value &params) override;

    BorvTabWidget *GetTabs() const { return m_tabs; }
    SysInfoWidget *GetInfoTab() const { return m_info; }
    SysStorageWidget *GetStorageTab() const { return m_storage; }
    SysNetworkWidget *GetNetworkTab() const { return m_network; }
    SysTimeWidget *GetTimeTab() const { return m_time; }
    SysFirmwareWidget *GetFirmwareTab() const { return m_firmware; }

public slots:
    void SlotInitFirstTab();
    // Every tab but the first initialised now (each is otherwise initialised when first shown).
    void SlotInitOtherTab();
    // The tab at index initialised, once: the tab widget's page change.
    void SlotInitTab(int index);
    void SlotMaskCurTab(bool blMask);
    void SlotUnmaskCurTab();

private:
    void InitUi();

    BorvTabWidget *m_tabs = nullptr;
    SysInfoWidget *m_info = nullptr;
    SysStorageWidget *m_storage = nullptr;
    SysNetworkWidget *m_network = nullptr;
    SysTimeWidget *m_time = nullptr;
    SysFirmwareWidget *m_firmware = nullptr;
};
