#pragma once
// The notification settings app (app 7, "Notification"): five tabs, e-mail, SMS, push service,
// "Rules" (the notification events) and advanced settings. The window keeps no notification
// data. It loads each tab at most once, the first time it is needed (the e-mail, push and
// advanced tabs at the first activation, the SMS and Rules tabs when first shown, which is also
// when those two are built); it wires only the current tab to its loading mask and to the Save
// button and status line of its bottom bar (the Rules tab saves with its own button: the bar is
// hidden while it is current); and it relays the advanced tab's facts to the others (follow the CRVM, CRVM centrally managed,
// combine notifications) and the attach-snapshot warning through NotifyDataBridge. A tab switch
// away from unsaved changes asks first (the tab widget's dirty check).
// GUI thread only.

#include <QPointer>
#include <QSet>

#include "widget/window/BorvAppWindow.h"

class BorvBottomBar;
class BorvTabWidget;
class NotifyAdvancedWidget;
class NotifyDataBridge;
class NotifyEmailWidget;
class NotifyPushWidget;
class NotifySettingsWidget;
class NotifySmsWidget;

class NotifyWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    NotifyWidget(int serverId, ScreenBaseIf *screen);
    ~NotifyWidget() override;

    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override {}
    void RetranslateUi() override;
    void Abort() override {}

    // Invokes the panel's SlotLoad unless it was loaded before.
    void LoadWidget(QWidget *panel);

    // For tests, the gallery and screenshots.
    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    NotifyDataBridge *GetDataBridge() const { return m_bridge; }
    NotifyEmailWidget *GetEmailPanel() const { return m_email; }
    // The SMS and Rules tabs are built when first shown, or by these getters.
    NotifySmsWidget *GetSmsPanel();
    NotifyPushWidget *GetPushPanel() const { return m_push; }
    NotifySettingsWidget *GetRulesPanel();
    NotifyAdvancedWidget *GetAdvancedPanel() const { return m_advanced; }
    QWidget *GetCurrentPanel() const { return m_currentPanel; }
    bool IsLoaded(QWidget *panel) const { return m_loadedPanels.contains(panel); }

public slots:
    void SlotTabChanged();

private:
    void InitUi();
    // The window's own texts: its title and the tabs' names. The tabs and the bottom bar take
    // theirs when they are made.
    void RetranslateOwnTexts();
    void InitSignal();
    void ShowCompactChkMsgBox();
    QWidget *BuildSmsPanel(QWidget *parent);
    QWidget *BuildRulesPanel(QWidget *parent);

    BorvTabWidget *m_tabs = nullptr;
    NotifyDataBridge *m_bridge = nullptr;
    NotifyEmailWidget *m_email = nullptr;
    NotifySmsWidget *m_sms = nullptr;
    NotifyPushWidget *m_push = nullptr;
    NotifySettingsWidget *m_rules = nullptr;
    NotifyAdvancedWidget *m_advanced = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QPointer<QWidget> m_currentPanel;
    QSet<QWidget *> m_loadedPanels;
    bool m_barHidden = false;
    // The advanced tab's last word on following the CRVM and on its central management, for
    // tabs built after it: -1 none yet, else 0 or 1.
    int m_syncCrvm = -1;
    int m_crvmJoinCms = -1;
};
