#include "apps/options/OptionsWidget.h"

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
#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvTabWidget.h"
#include "widget/MainDialogBase.h"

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
    m_desktop = new DesktopTab(pages);
    m_tabs->AddTab(m_desktop, QString());
    m_preference = new PreferenceTab(pages, this);
    m_tabs->AddTab(m_preference, QString());
    if (IsNvrModel(0) && PrivUtils::IsAdmin()) {
        m_localDisplay = new LocalDisplaySettingTab(pages, this);
        m_tabs->AddTab(m_localDisplay, QString());
    }
    m_advanced = new AdvancedTab(pages);
    m_tabs->AddTab(m_advanced, QString());
    GetContentLayout()->addWidget(m_tabs);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &OptionsWidget::SlotCheckSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &OptionsWidget::SlotCheckClose);
    AddBottom(m_bottomBar);
}

void OptionsWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_user_setting));
    const int accountIndex = m_tabs->indexOf(m_account);
    m_tabs->setTabText(accountIndex, StrTable::LoadStr(StrTable::options_account));
    m_tabs->setTabText(m_tabs->indexOf(m_desktop), StrTable::LoadStr(StrTable::options_desktop));
    m_tabs->setTabText(m_tabs->indexOf(m_preference), StrTable::LoadStr(StrTable::options_preferences));
    if (m_localDisplay) {
        m_tabs->setTabText(m_tabs->indexOf(m_localDisplay), StrTable::LoadStr(StrTable::options_local_display));
    }
    m_tabs->setTabText(m_tabs->indexOf(m_advanced), StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_account->RetranslateUi();
    m_desktop->RetranslateUi();
    m_preference->RetranslateUi();
    if (m_localDisplay) {
        m_localDisplay->RetranslateUi();
    }
    m_advanced->RetranslateUi();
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
    m_account->setEnabled(enabled);
    m_desktop->setEnabled(enabled);
    m_preference->setEnabled(enabled);
    m_advanced->setEnabled(enabled);
    if (m_localDisplay) {
        m_localDisplay->setEnabled(enabled);
    }
}

void OptionsWidget::Activate()
{
    if (m_activated) {
        return;
    }
    InitUserInfo();
    m_activated = true;
}

void OptionsWidget::InitUserInfo()
{
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotLoadSettingBack()), false);
    SlotMask(false);
    ShowStatus(STATUS_LOADING);
    SetTabsEnabled(false);
    m_desktop->ApplyUserSetting();
    m_preference->ApplyUserSetting();
    m_advanced->ApplyUserSetting();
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
    m_desktop->CommitChange();
    m_preference->CommitChange();
    m_advanced->CommitChange();
    m_account->setEnabled(true);
    m_desktop->setEnabled(true);
    m_preference->setEnabled(true);
    m_advanced->setEnabled(true);
    if (m_localDisplay) {
        if (m_localDisplay->IsSaveSuccess()) {
            m_localDisplay->CommitChange();
        }
        m_localDisplay->setEnabled(true);
    }
}

bool OptionsWidget::IsTabsValueLegal()
{
    if (!m_account->IsLegal()) {
        m_tabs->SetCurrentWidget(m_account);
        return false;
    }
    if (!m_desktop->IsLegal()) {
        m_tabs->SetCurrentWidget(m_desktop);
        return false;
    }
    if (!m_advanced->IsLegal()) {
        m_tabs->SetCurrentWidget(m_advanced);
        return false;
    }
    if (m_localDisplay && !m_localDisplay->IsLegal()) {
        m_tabs->SetCurrentWidget(m_localDisplay);
        return false;
    }
    return true;
}

void OptionsWidget::SlotCheckSave()
{
    if (!m_tabs->IsDirty()) {
        ShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (!IsTabsValueLegal()) {
        ShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    if (m_desktop->IsDirty() && !m_desktop->CheckWallpaperPathValid()) {
        m_tabs->SetCurrentWidget(m_desktop);
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::options_wallpaper_select_one),
                                     OptionsWidgetFile::kWarningMs);
        return;
    }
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
    if (!blCheckSuccess) {
        SlotUnmask();
        ClearStatus();
        return;
    }
    SetTabsEnabled(false);
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    if (m_advanced->IsDirty()) {
        m_advanced->FixInvalidValue();
        if (mgr) {
            mgr->UpdateAdvanced(m_advanced->GetAdvancedParam());
        }
    }
    bool timeSourceChanged = false;
    if (m_preference->IsDirty()) {
        timeSourceChanged = m_preference->IsTimeSourceChanged();
        if (mgr) {
            mgr->UpdatePreference(m_preference->GetPreferenceParam());
        }
    }
    if (m_desktop->IsDirty() && mgr) {
        mgr->UpdateDesktop(m_desktop->GetDesktopParam());
    }
    if (m_localDisplay && m_localDisplay->IsDirty()) {
        m_localDisplay->SaveSetting();
    }
    if (m_account->IsDirty()) {
        m_account->SaveUserInfo();
    }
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
    if (m_localDisplay) {
        m_localDisplay->SetSaveSuccess(true);
    }
    m_account->SetSaveSuccess(true);
    SlotUnmask();
}

void OptionsWidget::SlotResetDesktop()
{
    if (UserSettingMgr *mgr = UserSettingMgr::GetInstance()) {
        mgr->ResetDesktop();
    }
}

void OptionsWidget::SlotClose()
{
    m_desktop->Revert();
    BorvAppWindow::SlotClose();
}
