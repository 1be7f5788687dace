/*
 * Builds the tabbed options window and drives its two cycles. Loading starts in Activate:
 * InitUserInfo masks the window and sends the requests as one group, and SlotLoadSettingBack
 * commits the tabs and unmasks. Saving starts in SlotCheckSave, which refuses or masks, then
 * reaches SlotSave directly or through the account tab's password check; SlotShowSuccApplied ends
 * it once no save is pending. A mask set in either cycle has to be taken down by its last step.
 * The pointers of the lazily built tabs are null until their builder has run, so code that walks
 * the tabs tests them.
 */
#include "apps/options/OptionsWidget.h"

#include <QKeyEvent>

#include "apps/options/AccountTab.h"
#include "apps/options/AdvancedTab.h"
#include "apps/options/DesktopTab.h"
#include "apps/options/LocalDisplaySettingTab.h"
#include "apps/options/PreferenceTab.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace OptionsWidgetFile {

constexpr int kWarningMs = 5000;
// The frame may not be resized by its edges (flag 8) and loses flag 4.
constexpr int kClearedFlags = 12;
const QSize kMinimumSize(720, 520);

}  // namespace OptionsWidgetFile

OptionsWidget::OptionsWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_PERSONAL_SETTINGS, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    setMinimumSize(OptionsWidgetFile::kMinimumSize);
    // The tabs must exist before the texts are set and the signals connected, as both use their
    // pointers.
    InitUi();
    RetranslateUi();
    ClearWindowFlag(OptionsWidgetFile::kClearedFlags);
    connect(m_account, &AccountTab::SigSaveUserInfoDone, this, &OptionsWidget::SlotShowSuccApplied);
    connect(m_account, &AccountTab::SigCheckPwdStrenghDone, this, &OptionsWidget::SlotSave);
    if (m_localDisplay) {
        connect(m_localDisplay, &LocalDisplaySettingTab::SigSaveUserInfoDone, this,
                &OptionsWidget::SlotShowSuccApplied);
    }
}

OptionsWidget::~OptionsWidget()
{
    // A positive id means LoadOptions has not answered yet, since GetUserInfoCallback sets it to
    // 0. The callback targets this window, so the pending request is dropped together with it.
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
    }
}

void OptionsWidget::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(false);
    // Each tab is built where it stays.
    QWidget *pages = m_tabs->GetPageParent();
    m_account = new AccountTab(pages, this);
    m_account->SetLabelMinWidth(GetSkinInstance()->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LABEL_MIN_WIDTH));
    m_tabs->AddTab(m_account, QString());
    // The window opens on the account tab: the others are built when first shown or asked for.
    m_desktopIndex = m_tabs->AddLazyTab([this](QWidget *parent) { return BuildDesktop(parent); }, QString());
    m_preferenceIndex =
        m_tabs->AddLazyTab([this](QWidget *parent) { return BuildPreference(parent); }, QString());
    // When this is skipped, m_localDisplay stays null. When it is added, it moves the advanced tab
    // one place on, so that tab's index is taken from AddLazyTab and not written as a constant.
    if (IsNvrModel(0) && PrivUtils::IsAdmin()) {
        m_localDisplay = new LocalDisplaySettingTab(pages, this);
        m_tabs->AddTab(m_localDisplay, QString());
    }
    m_advancedIndex = m_tabs->AddLazyTab([this](QWidget *parent) { return BuildAdvanced(parent); }, QString());
    GetContentLayout()->addWidget(m_tabs);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &OptionsWidget::SlotCheckSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &OptionsWidget::SlotCheckClose);
    AddBottom(m_bottomBar);
}

// A tab built late reads the stored values from the local settings manager once the window is
// activated, as the activation does for the tabs built already, and is committed as the load's
// answer commits them; it takes the other tabs' enabled state.
QWidget *OptionsWidget::BuildDesktop(QWidget *parent)
{
    m_desktop = new DesktopTab(parent);
    m_desktop->RetranslateUi();
    if (m_activated) {
        m_desktop->ApplyUserSetting();
        // Committing after applying makes the stored values the baseline; without it the tab would
        // count as changed before any edit.
        m_desktop->CommitChange();
    }
    // A tab first built while a load or save runs starts disabled, and SetTabsEnabled(true)
    // reaches it later through its pointer.
    m_desktop->setEnabled(m_tabsEnabled);
    return m_desktop;
}

QWidget *OptionsWidget::BuildPreference(QWidget *parent)
{
    m_preference = new PreferenceTab(parent, this);
    m_preference->RetranslateUi();
    if (m_activated) {
        m_preference->ApplyUserSetting();
        m_preference->CommitChange();
    }
    m_preference->setEnabled(m_tabsEnabled);
    return m_preference;
}

QWidget *OptionsWidget::BuildAdvanced(QWidget *parent)
{
    m_advanced = new AdvancedTab(parent);
    m_advanced->RetranslateUi();
    if (m_activated) {
        m_advanced->ApplyUserSetting();
        m_advanced->CommitChange();
    }
    m_advanced->setEnabled(m_tabsEnabled);
    return m_advanced;
}

DesktopTab *OptionsWidget::GetDesktopTab()
{
    // Called for its effect: the first call runs BuildDesktop, which sets m_desktop, so the member
    // may only be read afterwards.
    m_tabs->GetPage(m_desktopIndex);
    return m_desktop;
}

PreferenceTab *OptionsWidget::GetPreferenceTab()
{
    m_tabs->GetPage(m_preferenceIndex);
    return m_preference;
}

AdvancedTab *OptionsWidget::GetAdvancedTab()
{
    m_tabs->GetPage(m_advancedIndex);
    return m_advanced;
}

void OptionsWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_user_setting));
    const int accountIndex = m_tabs->indexOf(m_account);
    m_tabs->setTabText(accountIndex, StrTable::LoadStr(StrTable::options_account));
    m_tabs->setTabText(m_desktopIndex, StrTable::LoadStr(StrTable::options_desktop));
    m_tabs->setTabText(m_preferenceIndex, StrTable::LoadStr(StrTable::options_preferences));
    if (m_localDisplay) {
        m_tabs->setTabText(m_tabs->indexOf(m_localDisplay), StrTable::LoadStr(StrTable::options_local_display));
    }
    m_tabs->setTabText(m_advancedIndex, StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_account->RetranslateUi();
    // A tab not built yet takes the texts when it is built.
    if (m_desktop) {
        m_desktop->RetranslateUi();
    }
    if (m_preference) {
        m_preference->RetranslateUi();
    }
    if (m_localDisplay) {
        m_localDisplay->RetranslateUi();
    }
    if (m_advanced) {
        m_advanced->RetranslateUi();
    }
    m_bottomBar->RetranslateUi();
}

QString OptionsWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void OptionsWidget::ShowStatus(int status)
{
    m_bottomBar->SlotShowStatus(static_cast<WIDGET_STATUS_ID>(status));
}

void OptionsWidget::ClearStatus()
{
    m_bottomBar->SlotClearStatus();
}

void OptionsWidget::SetTabsEnabled(bool enabled)
{
    // Remembered for tabs built later, which the loop below skips as null.
    m_tabsEnabled = enabled;
    m_account->setEnabled(enabled);
    for (QWidget *tab : {static_cast<QWidget *>(m_desktop), static_cast<QWidget *>(m_preference),
                         static_cast<QWidget *>(m_advanced)}) {
        if (tab) {
            tab->setEnabled(enabled);
        }
    }
    if (m_localDisplay) {
        m_localDisplay->setEnabled(enabled);
    }
}

void OptionsWidget::Activate()
{
    // Activating again must not reload, since applying the stored values would overwrite edits not
    // yet saved.
    if (m_activated) {
        return;
    }
    InitUserInfo();
    m_activated = true;
}

void OptionsWidget::InitUserInfo()
{
    // The slot is named as a string and looked up at run time, so a rename of SlotLoadSettingBack
    // has to be repeated here.
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotLoadSettingBack()), false);
    SlotMask(false);
    ShowStatus(STATUS_LOADING);
    // The tabs stay disabled until CommitChangeAndEnableTab, and the values applied below count as
    // committed only from then on.
    SetTabsEnabled(false);
    // The tabs not built yet read them when they are built.
    if (m_desktop) {
        m_desktop->ApplyUserSetting();
    }
    if (m_preference) {
        m_preference->ApplyUserSetting();
    }
    if (m_advanced) {
        m_advanced->ApplyUserSetting();
    }
    m_loadReqId = SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("LoadOptions"), 1, 0,
                             Json::Value(), QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<OptionsWidget>(
                                 this, &OptionsWidget::GetUserInfoCallback)),
                             nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    group->AddReq(m_loadReqId);
    if (m_localDisplay) {
        group->AddReq(m_localDisplay->LoadSetting());
    }
}

void OptionsWidget::GetUserInfoCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    // Only the account tab takes this answer. A failure leaves that tab's fields as they were, and
    // the mask stays for SlotLoadSettingBack to remove.
    if (ok) {
        m_account->ApplyUserSetting(data);
    } else {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "Failed to get user info.");
    }
}

void OptionsWidget::SlotLoadSettingBack()
{
    CommitChangeAndEnableTab();
    ClearStatus();
    SlotUnmask();
    emit SigLoaded();
}

void OptionsWidget::CommitChangeAndEnableTab()
{
    // A refused account save leaves the account tab dirty, as a refused local-display save does.
    if (m_account->IsSaveSuccess()) {
        m_account->CommitChange();
    }
    if (m_desktop) {
        m_desktop->CommitChange();
    }
    if (m_preference) {
        m_preference->CommitChange();
    }
    if (m_advanced) {
        m_advanced->CommitChange();
    }
    if (m_localDisplay && m_localDisplay->IsSaveSuccess()) {
        m_localDisplay->CommitChange();
    }
    // Runs after a refused save too, so that the user can correct the tab that failed.
    SetTabsEnabled(true);
}

// The order decides which tab is opened when several are refused: account, desktop, advanced, then
// local display, which is not their order on screen. The preference tab is not asked. Unbuilt tabs
// are passed over, so this never builds one.
QWidget *OptionsWidget::FirstIllegalTab()
{
    if (!m_account->IsLegal()) {
        return m_account;
    }
    if (m_desktop && !m_desktop->IsLegal()) {
        return m_desktop;
    }
    if (m_advanced && !m_advanced->IsLegal()) {
        return m_advanced;
    }
    if (m_localDisplay && !m_localDisplay->IsLegal()) {
        return m_localDisplay;
    }
    return nullptr;
}

void OptionsWidget::SlotCheckSave()
{
    if (!m_tabs->IsDirty()) {
        ShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (QWidget *tab = FirstIllegalTab()) {
        // The refused tab shows its first refused field, focused, with its rule beside it.
        m_tabs->SetCurrentWidget(tab);
        m_bottomBar->SlotShowWarning(BorvInvalidField::GoTo(tab), OptionsWidgetFile::kWarningMs);
        return;
    }
    // Asked only of a changed desktop tab, so a wallpaper missing from before does not block
    // saving the other tabs.
    if (m_desktop && m_desktop->IsDirty() && !m_desktop->CheckWallpaperPathValid()) {
        m_tabs->SetCurrentWidget(m_desktop);
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::options_wallpaper_select_one),
                                     OptionsWidgetFile::kWarningMs);
        return;
    }
    // From here the window stays masked until SlotSave refuses or SlotShowSuccApplied finishes,
    // which may be after a later answer.
    SlotMask(false);
    ShowStatus(STATUS_SAVING);
    if (m_account->IsPasswordDirty()) {
        m_account->CheckPwdStrengh();
    } else {
        SlotSave(true);
    }
}

void OptionsWidget::SlotSave(bool blCheckSuccess)
{
    // A refused password stores nothing from any tab; the tabs keep their edits and stay enabled,
    // as they are disabled only below.
    if (!blCheckSuccess) {
        SlotUnmask();
        ClearStatus();
        return;
    }
    SetTabsEnabled(false);
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    if (m_advanced && m_advanced->IsDirty()) {
        // Corrected before GetAdvancedParam reads the tab, so the corrected values are what gets
        // stored.
        m_advanced->FixInvalidValue();
        if (mgr) {
            mgr->UpdateAdvanced(m_advanced->GetAdvancedParam());
        }
    }
    bool timeSourceChanged = false;
    if (m_preference && m_preference->IsDirty()) {
        // Read before SlotShowSuccApplied commits the tab, which would clear the mark this answer
        // rests on.
        timeSourceChanged = m_preference->IsTimeSourceChanged();
        if (mgr) {
            mgr->UpdatePreference(m_preference->GetPreferenceParam());
        }
    }
    if (m_desktop && m_desktop->IsDirty() && mgr) {
        mgr->UpdateDesktop(m_desktop->GetDesktopParam());
    }
    if (m_localDisplay && m_localDisplay->IsDirty()) {
        m_localDisplay->SaveSetting();
    }
    if (m_account->IsDirty()) {
        m_account->SaveUserInfo();
    }
    // Needed when neither the account nor the local display is saving: with only the desktop
    // changed no signal would follow, and this call commits, reports and unmasks at once. With a
    // save pending it returns, and the tab's signal calls it again.
    SlotShowSuccApplied();
    if (timeSourceChanged) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::options_time_restart_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (box) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, [] {
                if (MainDialogBase *dialog = GetMainDialog()) {
                    dialog->FakeReSignIn(false);
                }
            });
        }
    }
}

void OptionsWidget::SlotShowSuccApplied()
{
    // With both saves running this is called three times: by SlotSave and by each tab's signal.
    // Only the call that finds both finished goes on, so the tabs are committed once.
    if ((m_localDisplay && !m_localDisplay->IsSavingFinished()) || !m_account->IsSaveFinished()) {
        return;
    }
    CommitChangeAndEnableTab();
    const bool localOk = !m_localDisplay || m_localDisplay->IsSaveSuccess();
    if (localOk && m_account->IsSaveSuccess()) {
        ShowStatus(STATUS_SUCCESS_APPLIED);
    } else {
        ClearStatus();
    }
    // Set back only after both flags were read above. A tab not saved the next time would
    // otherwise keep reporting this failure.
    if (m_localDisplay) {
        m_localDisplay->SetSaveSuccess(true);
    }
    m_account->SetSaveSuccess(true);
    SlotUnmask();
}

// PreferenceTab calls this slot by name, so a rename still compiles but the reset stops working.
// It goes to the manager at once, without waiting for Save.
void OptionsWidget::SlotResetDesktop()
{
    if (UserSettingMgr *mgr = UserSettingMgr::GetInstance()) {
        mgr->ResetDesktop();
    }
}

void OptionsWidget::keyPressEvent(QKeyEvent *event)
{
    // Reaches the window only when the focused field did not take the key (an open list, an
    // editor that uses Escape itself).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        SlotClose();
        return;
    }
    BorvAppWindow::keyPressEvent(event);
}

void OptionsWidget::SlotClose()
{
    // A desktop tab never built changed nothing on the desktop.
    if (m_desktop) {
        m_desktop->Revert();
    }
    BorvAppWindow::SlotClose();
}
