#pragma once
// The personal options app (app type 18, "Personal"): tabs for the signed-in user's account,
// desktop look, preferences, a recorder's local-display auto login (only for an administrator
// signed in to an "NVR" model) and advanced behaviour. The window owns no settings: it loads
// every tab once, at its first activation (LoadOptions and the local display's values in one
// request group, masked until both answered), decides when saving may start and reports the
// outcome in its bottom bar. The desktop, preferences and advanced tabs are built when first
// shown or asked for; one built after the first activation takes the stored values then, so it
// shows what it would have shown built with the window. A tab not built is never dirty and always
// legal, and has nothing to save or put back.
//
// Contract: Save stores nothing when nothing changed, a value is illegal, the custom wallpaper
// has no image or the new password is refused. Otherwise the dirty tabs store their part; the
// account and local-display saves answer later and the last answer ends the report:
// "Setting applied." with every tab committed only when both succeeded, else the status is
// cleared and the failed tab stays dirty. Closing (Close, the header's button or Escape) puts the
// stored wallpaper back on the desktop.
// GUI thread only.

#include "widget/window/BorvAppWindow.h"

#include <json/json.h>

class AccountTab;
class AdvancedTab;
class BorvBottomBar;
class BorvTabWidget;
class DesktopTab;
class Destructible;
class LocalDisplaySettingTab;
class PreferenceTab;

class OptionsWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    OptionsWidget(int serverId, ScreenBaseIf *screen);
    ~OptionsWidget() override;

    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override {}
    void RetranslateUi() override;
    void Abort() override {}

    void InitUserInfo();
    // The first tab whose values are refused (each tab checks its fields); null when none is.
    QWidget *FirstIllegalTab();
    void CommitChangeAndEnableTab();

    // For tests and screenshots.
    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    AccountTab *GetAccountTab() const { return m_account; }
    // These three are built now when they were not yet shown.
    DesktopTab *GetDesktopTab();
    PreferenceTab *GetPreferenceTab();
    AdvancedTab *GetAdvancedTab();
    LocalDisplaySettingTab *GetLocalDisplayTab() const { return m_localDisplay; }
    bool IsActivated() const { return m_activated; }

public slots:
    void SlotCheckSave();
    void SlotSave(bool blCheckSuccess);
    void SlotShowSuccApplied();
    void SlotResetDesktop();
    void SlotLoadSettingBack();
    void SlotClose() override;

signals:
    // The loading group answered and the window is unmasked (for tests and benchmarks).
    void SigLoaded();

protected:
    // Escape closes the window as its Close button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void InitUi();
    QWidget *BuildDesktop(QWidget *parent);
    QWidget *BuildPreference(QWidget *parent);
    QWidget *BuildAdvanced(QWidget *parent);
    void GetUserInfoCallback(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void SetTabsEnabled(bool enabled);
    void ShowStatus(int status);
    void ClearStatus();

    BorvBottomBar *m_bottomBar = nullptr;
    BorvTabWidget *m_tabs = nullptr;
    AccountTab *m_account = nullptr;
    DesktopTab *m_desktop = nullptr;
    PreferenceTab *m_preference = nullptr;
    LocalDisplaySettingTab *m_localDisplay = nullptr;
    AdvancedTab *m_advanced = nullptr;
    int m_desktopIndex = -1;
    int m_preferenceIndex = -1;
    int m_advancedIndex = -1;
    bool m_activated = false;
    bool m_tabsEnabled = true;
    int m_loadReqId = 0;
};
