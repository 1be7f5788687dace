/*
 * Builds the tab window and rewires it on each tab change. InitUi creates the panels that
 * InitSignal then connects, so it has to run first. Activate starts the loads and calls
 * SlotTabChanged, which moves the mask, save and status links from the old panel to the new one.
 * Flags that the advanced tab sends before a lazy tab exists are kept in two members and replayed
 * by that tab's builder.
 */
#include "apps/notification/NotifyWidget.h"

#include "apps/notification/NotifyDataBridge.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "apps/notification/NotifyAdvancedWidget.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifySmsWidget.h"
#include "apps/notification/NotifyPushWidget.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/tab/BorvTabWidget.h"

namespace NotifyWidgetFile {

// Both indexes follow the order of the AddTab and AddLazyTab calls in InitUi and have to change
// with it; RetranslateOwnTexts relies on the same order.
constexpr int kSmsIndex = 1;
constexpr int kRulesIndex = 3;

}  // namespace NotifyWidgetFile

NotifyWidget::NotifyWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_NOTIFICATION, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::APP_MIN_SIZE));
    InitUi();
    InitSignal();
    // The e-mail tab and the bottom bar were worded as they were made: wording them again would
    // lay out all their texts a second time.
    RetranslateOwnTexts();
}

NotifyWidget::~NotifyWidget() = default;

void NotifyWidget::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_bridge = new NotifyDataBridge(this);
    QWidget *pages = m_tabs->GetPageParent();
    // The e-mail, push and advanced tabs load at the first activation and are built with the
    // window; the SMS and Rules tabs, loaded when first shown, are built then too.
    m_email = new NotifyEmailWidget(pages);
    m_push = new NotifyPushWidget(pages);
    m_advanced = new NotifyAdvancedWidget(pages);
    // Made in the window body that AddBottom places it in: a bar moved there would be styled
    // again, buttons and all.
    m_bottomBar = new BorvBottomBar(GetContent()->parentWidget());

    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->AddTab(m_email, QString(), QStringLiteral("BORV.VTRY.App.Notification.EmailPanel"));
    // A lazy tab takes its index at once, so push stays at 2 and Rules at 3 whether or not the SMS
    // panel has been built. The empty titles are filled in by RetranslateOwnTexts at the end of
    // the constructor.
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildSmsPanel(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.Notification.SmsPanel"));
    m_tabs->AddTab(m_push, QString(), QStringLiteral("BORV.VTRY.App.Notification.PushPanel"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildRulesPanel(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.Notification.SettingsPanel"));
    m_tabs->AddTab(m_advanced, QString(), QStringLiteral("BORV.VTRY.App.Notification.AdvancedPanel"));
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_tabs);

    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    // Only Close gets a fixed target here; Save is connected to whichever panel is current in
    // SlotTabChanged.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &NotifyWidget::SlotCheckClose);
    AddBottom(m_bottomBar);
}

QWidget *NotifyWidget::BuildSmsPanel(QWidget *parent)
{
    // Once m_sms is set, RetranslateUi includes this panel as well.
    m_sms = new NotifySmsWidget(parent);
    m_sms->RetranslateUi();
    // What the advanced tab has told the others so far, then what it tells them next.
    if (m_syncCrvm >= 0) {
        m_sms->SlotUpdateSyncCrvm(m_syncCrvm == 1);
    }
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateSyncCrvm, m_sms, &NotifySmsWidget::SlotUpdateSyncCrvm);
    return m_sms;
}

// Each stored flag is replayed on its own. If the advanced tab has reported only sync = true,
// m_syncCrvm is 1 and m_crvmJoinCms is still -1, so the first slot is called with true and the
// second is not called.
QWidget *NotifyWidget::BuildRulesPanel(QWidget *parent)
{
    m_rules = new NotifySettingsWidget(parent);
    m_rules->RetranslateUi();
    if (m_syncCrvm >= 0) {
        m_rules->SlotUpdateSyncCrvm(m_syncCrvm == 1);
    }
    if (m_crvmJoinCms >= 0) {
        m_rules->SlotUpdateCrvmJoinCms(m_crvmJoinCms == 1);
    }
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateSyncCrvm, m_rules, &NotifySettingsWidget::SlotUpdateSyncCrvm);
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateCrvmJoinCms, m_rules, &NotifySettingsWidget::SlotUpdateCrvmJoinCms);
    return m_rules;
}

NotifySmsWidget *NotifyWidget::GetSmsPanel()
{
    // Called for its side effect: it makes the tab widget run BuildSmsPanel if the tab is not
    // built yet, and that sets m_sms. Without it the getter would return null until the tab had
    // been shown.
    m_tabs->GetPage(NotifyWidgetFile::kSmsIndex);
    return m_sms;
}

NotifySettingsWidget *NotifyWidget::GetRulesPanel()
{
    m_tabs->GetPage(NotifyWidgetFile::kRulesIndex);
    return m_rules;
}

void NotifyWidget::InitSignal()
{
    // Stored as 0 or 1 so that a reported false differs from no report. The links are made in the
    // constructor, before Activate starts a load, so the first reply is caught.
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateSyncCrvm, this, [this](bool sync) { m_syncCrvm = sync ? 1 : 0; });
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateCrvmJoinCms, this, [this](bool cms) { m_crvmJoinCms = cms ? 1 : 0; });
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateSyncCrvm, m_email, &NotifyEmailWidget::SlotUpdateSyncCrvm);
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateSyncCrvm, m_push, &NotifyPushWidget::SlotUpdateSyncCrvm);
    // This flag goes only to panels that exist from the start, so no copy is kept for later
    // replay.
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateCompactMsg, m_email, &NotifyEmailWidget::SlotUpdateCompactMsg);
    connect(m_advanced, &NotifyAdvancedWidget::SigUpdateCompactMsg, m_push, &NotifyPushWidget::SlotUpdateCompactMsg);
    connect(m_tabs, &QTabWidget::currentChanged, this, &NotifyWidget::SlotTabChanged);
    // The hint takes a detour: the tick goes to the bridge, and the message box opens only when
    // the bridge answers with SigShowCompactChkMsgBox.
    connect(m_advanced, &NotifyAdvancedWidget::SigChkAttachSnapshot, m_bridge, &NotifyDataBridge::SlotShowAttachSnapshotHint);
    connect(m_bridge, &NotifyDataBridge::SigShowCompactChkMsgBox, this, &NotifyWidget::ShowCompactChkMsgBox);
}

void NotifyWidget::ShowCompactChkMsgBox()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::notification_compact_snapshot_hint), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void NotifyWidget::RetranslateUi()
{
    m_email->RetranslateUi();
    m_push->RetranslateUi();
    m_advanced->RetranslateUi();
    // The SMS and Rules tabs take the texts when they are built.
    if (m_sms) {
        m_sms->RetranslateUi();
    }
    if (m_rules) {
        m_rules->RetranslateUi();
    }
    m_bottomBar->RetranslateUi();
    RetranslateOwnTexts();
}

void NotifyWidget::RetranslateOwnTexts()
{
    m_tabs->setTabText(0, StrTable::LoadStr(StrTable::notification_tab_email));
    m_tabs->setTabText(1, StrTable::LoadStr(StrTable::notification_tab_sms));
    m_tabs->setTabText(2, StrTable::LoadStr(StrTable::notification_tab_push));
    m_tabs->setTabText(3, StrTable::LoadStr(StrTable::notification_tab_rules));
    m_tabs->setTabText(4, StrTable::LoadStr(StrTable::vtry_common_advanced));
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_notification));
}

QString NotifyWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void NotifyWidget::LoadWidget(QWidget *panel)
{
    if (!panel || m_loadedPanels.contains(panel)) {
        return;
    }
    // Recorded before the call, so a nested request for the same panel while SlotLoad runs returns
    // early.
    m_loadedPanels.insert(panel);
    // The slot is looked up by name at run time, so a panel that renames it still compiles and
    // shows up only in this log line.
    if (!QMetaObject::invokeMethod(panel, "SlotLoad")) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "The panel has no load slot");
    }
}

void NotifyWidget::Activate()
{
    LoadWidget(m_email);
    LoadWidget(m_push);
    LoadWidget(m_advanced);
    // Called directly because currentChanged reports only changes, and the tab that is already
    // current needs its links too.
    SlotTabChanged();
}

// Old links are dropped before new ones are made, so a repeated call for the same tab leaves one
// of each. With two, a single click on Save would save twice.
void NotifyWidget::SlotTabChanged()
{
    QWidget *page = m_tabs->GetPage(m_tabs->currentIndex());
    QAbstractButton *save = m_bottomBar->GetButton(BOTTOM_BTN_SAVE);
    m_bottomBar->SlotClearStatus();
    // The QPointer turns null if the panel has been destroyed; Qt has then already removed its
    // connections.
    if (m_currentPanel) {
        // The string form is needed because the panel is held as a plain QWidget, whose type does
        // not declare these signals.
        disconnect(m_currentPanel, SIGNAL(SigMask(bool)), this, SLOT(SlotMask(bool)));
        disconnect(m_currentPanel, SIGNAL(SigUnmask()), this, SLOT(SlotUnmask()));
        // While the Rules tab was current the bar was hidden and these links were never made.
        if (!m_barHidden) {
            disconnect(save, SIGNAL(clicked()), m_currentPanel, SLOT(SlotSave()));
            disconnect(m_currentPanel, SIGNAL(SigShowStatus(WIDGET_STATUS_ID)), m_bottomBar,
                       SLOT(SlotShowStatus(WIDGET_STATUS_ID)));
            disconnect(m_currentPanel, SIGNAL(SigClearStatus()), m_bottomBar, SLOT(SlotClearStatus()));
        }
    }
    // Without a page there is nothing to wire or load, and the bar stays as it was.
    if (!page) {
        m_currentPanel = nullptr;
        return;
    }
    connect(page, SIGNAL(SigMask(bool)), this, SLOT(SlotMask(bool)));
    connect(page, SIGNAL(SigUnmask()), this, SLOT(SlotUnmask()));
    if (m_tabs->currentIndex() == NotifyWidgetFile::kRulesIndex) {
        m_bottomBar->hide();
        // Read at the next tab change: going from Rules (3) to advanced (4), it is still true
        // while the old links are dropped and turns false only once the new ones are made.
        m_barHidden = true;
    } else {
        connect(save, SIGNAL(clicked()), page, SLOT(SlotSave()));
        connect(page, SIGNAL(SigShowStatus(WIDGET_STATUS_ID)), m_bottomBar, SLOT(SlotShowStatus(WIDGET_STATUS_ID)));
        connect(page, SIGNAL(SigClearStatus()), m_bottomBar, SLOT(SlotClearStatus()));
        m_bottomBar->show();
        m_barHidden = false;
    }
    // Comes after the wiring so that mask and status signals a panel emits from SlotLoad reach the
    // window and the bar.
    LoadWidget(page);
    m_currentPanel = page;
}
