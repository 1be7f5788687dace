#include "apps/cms/CMSAdvancedWidget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QTimer>

#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSModeRules.h"
#include "apps/cms/DoubleConfirmWin.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace CMSAdvancedWidgetFile {
const char kApi[] = "BORV.Vantory.CMS";
const int kStatusMs = 5000;
}  // namespace CMSAdvancedWidgetFile

CMSAdvancedWidget::CMSAdvancedWidget(QWidget *parent, bool readInfo) : QWidget(parent)
{
    setObjectName(QStringLiteral("advanced"));
    InitUi();
    const bool quillet = IsQuillet(0);
    if (quillet) {
        m_host->hide();
        m_relayLabel->hide();
        m_relay->hide();
        m_panel->adjustSize();
    }
    RetranslateUi();
    m_modes = new BorvButtonGroup(this);
    m_modes->setExclusive(true);
    m_modes->addButton(m_host, CMSModeRules::MODE_HOST);
    m_modes->addButton(m_rec, CMSModeRules::MODE_REC);
    m_modes->addButton(m_failover, CMSModeRules::MODE_FAILOVER);
    m_modes->SetDefault(m_host);
    m_modes->Reset();
    connect(m_modes, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this, [this](int id, bool on) {
        if (on) {
            ApplyModeRules(id);
        }
    });
    m_relay->addItem(StrTable::LoadStr(StrTable::vtry_common_auto) + StrTable::LoadStr(StrTable::cms_recommended), 0);
    m_relay->addItem(StrTable::LoadStr(StrTable::vtry_common_common_enable), 1);
    m_relay->addItem(StrTable::LoadStr(StrTable::vtry_common_common_disable), 2);
    m_relay->setCurrentIndex(0);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &CMSAdvancedWidget::SlotSave);
    // Off until the state was read: a save is measured against what the server said.
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setEnabled(false);
    QTimer::singleShot(0, this, [this] {
        if (BorvAppWindow *app = GetAppWindow(this)) {
            connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, app,
                    &BorvAppWindow::SlotCheckClose);
        }
    });
    if (readInfo) {
        SendGetInfoWebapi();
    } else {
        m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading), 0);
    }
    AddRevertable(m_modes);
    AddRevertable(m_relay);
    AddRevertable(m_lock);
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    SlotAddonStatusChanged(ADDON_SERVICE_CMS_FAILOVER, apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER));
    if (apps) {
        connect(apps, &BorvAppsStatus::SigServiceStatusChanged, this, &CMSAdvancedWidget::SlotAddonStatusChanged);
    }
}

void CMSAdvancedWidget::InitUi()
{
    m_panel = new BorvFieldSet(this);
    auto *content = new QWidget;
    content->setMinimumSize(872, 0);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 400);
    grid->setColumnMinimumWidth(2, 280);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(4, 1);
    m_host = new BorvRadioButton(content);
    m_relayLabel = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_relay = new BorvComboBox(content);
    m_rec = new BorvRadioButton(content);
    m_lock = new BorvCheckBox(content);
    m_lock->setEnabled(false);
    m_failover = new BorvRadioButton(content);
    grid->addWidget(m_host, 0, 0, 1, -1);
    grid->addWidget(m_relayLabel, 1, 1);
    grid->addWidget(m_relay, 1, 2);
    grid->addWidget(m_rec, 2, 0, 1, -1);
    grid->addWidget(m_lock, 3, 1, 1, -1);
    grid->addWidget(m_failover, 4, 0, 1, -1);
    InitFldset(m_panel, content, true);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel);
    layout->addStretch(1);
    layout->addWidget(m_bottomBar);
}

void CMSAdvancedWidget::RetranslateUi()
{
    m_panel->SetTitle(StrTable::LoadStr(IsQuillet(0) ? StrTable::cms_rec_pairing_settings
                                                     : StrTable::cms_pairing_settings));
    m_host->setText(StrTable::LoadStr(StrTable::cms_host_mode));
    m_rec->setText(StrTable::LoadStr(StrTable::cms_rec_mode));
    m_failover->setText(StrTable::LoadStr(StrTable::cms_failover_mode));
    m_relayLabel->setText(LoadStrColon(StrTable::cms_video_relay));
    m_lock->setText(StrTable::LoadStr(StrTable::cms_mask_changes));
}

QString CMSAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QStringLiteral("cms_advanced"));
}

BorvRadioButton *CMSAdvancedWidget::GetModeButton(int mode) const
{
    return mode == CMSModeRules::MODE_HOST ? m_host : mode == CMSModeRules::MODE_REC ? m_rec : m_failover;
}

BorvWindow *CMSAdvancedWidget::GetLeaveFailoverWin() const
{
    return m_leaveFailoverWin.data();
}

int CMSAdvancedWidget::GetCheckedMode() const
{
    return m_modes->checkedId();
}

int CMSAdvancedWidget::GetCommittedMode() const
{
    return m_modes->GetOriginalId();
}

bool CMSAdvancedWidget::IsLeaveHost() const
{
    return GetCommittedMode() == CMSModeRules::MODE_HOST && GetCheckedMode() != CMSModeRules::MODE_HOST;
}

bool CMSAdvancedWidget::IsLeaveRec() const
{
    return GetCommittedMode() == CMSModeRules::MODE_REC && GetCheckedMode() != CMSModeRules::MODE_REC;
}

bool CMSAdvancedWidget::IsLeaveFailover() const
{
    return GetCommittedMode() == CMSModeRules::MODE_FAILOVER && GetCheckedMode() != CMSModeRules::MODE_FAILOVER;
}

void CMSAdvancedWidget::ApplyModeRules(int mode)
{
    const CMSModeRules::ModeUi ui = CMSModeRules::UiOf(mode);
    m_relay->setEnabled(ui.relayEnabled);
    m_relay->setCurrentIndex(ui.relayIndex);
    m_lock->setChecked(ui.lockChecked);
    m_lock->setEnabled(ui.lockEnabled);
}

void CMSAdvancedWidget::SlotAddonStatusChanged(ADDON_SERVICE Service, bool blEnabled)
{
    if (Service != ADDON_SERVICE_CMS_FAILOVER) {
        return;
    }
    m_failover->setVisible(blEnabled);
    if (!blEnabled && m_failover->isChecked()) {
        m_host->setChecked(true);
    }
}

// ---- Reading -------------------------------------------------------------------------------------

void CMSAdvancedWidget::SendGetInfoWebapi()
{
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading), 0);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSAdvancedWidget>(this, &CMSAdvancedWidget::GetInfoCallback));
    SendWebApi(QString::fromLatin1(CMSAdvancedWidgetFile::kApi), QStringLiteral("GetInfo"), 1, 0,
               Json::Value(Json::objectValue), callback);
}

void CMSAdvancedWidget::GetInfoCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (success && data.isObject()) {
        if (CMSInfo *info = CMSInfo::GetInstance()) {
            info->UpdateCmsInfo(data);
        }
    }
    ApplyInfo(success, data);
}

void CMSAdvancedWidget::ApplyInfo(bool success, const Json::Value &data)
{
    m_bottomBar->SlotClearStatus(0);
    if (!success || !data.isObject()) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Get cms info failed");
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::cms_info_load_failed), 0);
        return;
    }
    m_centralEnable = JsonIn(data, "central_enable", false);
    const int mode = JsonIn(data, "central_mode", 0);
    const int relay = JsonIn(data, "central_video_relay_type", 0);
    if (mode == CMSModeRules::MODE_HOST) {
        m_host->setChecked(true);
        m_relay->SelectByData(relay, -1);
    } else if (mode == CMSModeRules::MODE_REC) {
        m_rec->setChecked(true);
        m_lock->setChecked(JsonIn(data, "central_rec_mask_mode", false));
    } else if (mode == CMSModeRules::MODE_FAILOVER) {
        m_failover->setChecked(true);
    }
    CommitChange();
    m_infoRead = true;
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setEnabled(true);
}

// ---- Saving --------------------------------------------------------------------------------------

void CMSAdvancedWidget::SlotSave()
{
    if (!m_infoRead) {
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange),
                                     CMSAdvancedWidgetFile::kStatusMs);
        return;
    }
    const CMSModeRules::Chain chain =
        CMSModeRules::ChainOf(GetCommittedMode(), GetCheckedMode(), CMSAppUtil::IsSelfUnderFailover());
    switch (chain.first) {
        case CMSModeRules::ASK_LEAVE_HOST:
            AskYesNo(StrTable::LoadStr(StrTable::cms_leave_host_msg), &CMSAdvancedWidget::CheckSambaEnabled);
            break;
        case CMSModeRules::ASK_LEAVE_REC:
            AskYesNo(StrTable::LoadStr(StrTable::cms_leave_rec_msg), &CMSAdvancedWidget::CheckSambaEnabled);
            break;
        case CMSModeRules::ASK_LEAVE_FAILOVER:
            AskYesNo(StrTable::LoadStr(StrTable::cms_leave_failover_msg), &CMSAdvancedWidget::CheckSambaEnabled);
            break;
        case CMSModeRules::ASK_LEAVE_FAILOVER_CHECKED: {
            auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_switch_server_mode),
                                                StrTable::LoadStr(StrTable::cms_confirm_leave_failover),
                                                StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                                BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
            m_leaveFailoverWin = box;
            connect(box, &BorvSingleChkMsgBox::SigConfirm, this, &CMSAdvancedWidget::CheckSambaEnabled);
            OpenModalWin(this, box);
            break;
        }
        case CMSModeRules::ASK_NONE:
            CheckSambaEnabled();
            break;
    }
}

void CMSAdvancedWidget::AskYesNo(const QString &text, void (CMSAdvancedWidget::*next)())
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    if (!box) {
        EndChain();
        return;
    }
    auto yes = QSharedPointer<bool>::create(false);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, yes, next] {
        *yes = true;
        (this->*next)();
    });
    // "No" or a closed box: the chain ends there.
    connect(box, &QObject::destroyed, this, [this, yes] {
        if (!*yes) {
            EndChain();
        }
    });
}

void CMSAdvancedWidget::EndChain()
{
    if (m_leaveFailoverWin) {
        m_leaveFailoverWin->close();
    }
}

void CMSAdvancedWidget::ShowFailed()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void CMSAdvancedWidget::CheckSambaEnabled()
{
    if (GetCheckedMode() == CMSModeRules::MODE_HOST) {
        CheckFailover();
        return;
    }
    SendCheckSamba();
}

void CMSAdvancedWidget::SendCheckSamba()
{
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    emit SigMaskAll(false);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSAdvancedWidget>(this, &CMSAdvancedWidget::CheckSambaBack));
    SendWebApi(QString::fromLatin1(CMSAdvancedWidgetFile::kApi), QStringLiteral("CheckSambaEnabled"), 1, 0,
               Json::Value(Json::objectValue), callback);
}

void CMSAdvancedWidget::CheckSambaBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_bottomBar->SlotClearStatus(0);
    emit SigUnmaskAll();
    if (!success) {
        EndChain();
        ShowFailed();
        return;
    }
    if (JsonIn(data, "sambaEnabled", false)) {
        CheckFailover();
        return;
    }
    AskYesNo(StrTable::LoadStr(StrTable::cms_enable_samba_confirm), &CMSAdvancedWidget::CheckFailover);
}

void CMSAdvancedWidget::CheckFailover()
{
    if (GetCheckedMode() != CMSModeRules::MODE_FAILOVER) {
        SendApplyWebapi();
        return;
    }
    auto *win = new DoubleConfirmWin;
    auto confirmed = QSharedPointer<bool>::create(false);
    connect(win, &DoubleConfirmWin::SigOkClicked, this, [this, confirmed] {
        *confirmed = true;
        SendApplyWebapi();
    });
    // Closed without OK: the chain ends there.
    connect(win, &QObject::destroyed, this, [this, confirmed] {
        if (!*confirmed) {
            EndChain();
        }
    });
    OpenModalWin(this, win);
}

Json::Value CMSAdvancedWidget::ApplyParams() const
{
    Json::Value params(Json::objectValue);
    params["central_rec_mask_mode"] = m_lock->isChecked();
    params["central_enable"] = m_centralEnable;
    params["central_mode"] = GetCheckedMode();
    params["central_video_relay_type"] = m_relay->currentIndex() < 0 ? 0 : m_relay->currentData().toInt();
    params["action"] = 1;
    return params;
}

void CMSAdvancedWidget::SendApplyWebapi()
{
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    emit SigMaskAll(false);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSAdvancedWidget>(this, &CMSAdvancedWidget::Applyback));
    SendWebApi(QString::fromLatin1(CMSAdvancedWidgetFile::kApi), QStringLiteral("ApplyOption"), 1, 0, ApplyParams(),
               callback);
}

void CMSAdvancedWidget::Applyback(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    emit SigUnmaskAll();
    EndChain();
    if (!success) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Apply cms option failed");
        ShowFailed();
        m_bottomBar->SlotClearStatus(0);
        return;
    }
    m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                                 CMSAdvancedWidgetFile::kStatusMs);
    if (CMSModeRules::NeedsReSignIn(m_modes->IsDirty(), m_lock->IsDirty())) {
        // The new role shows after the next sign-in, which rebuilds every window.
        if (MainDialogBase *main = GetMainDialog()) {
            main->FakeReSignIn(false);
        }
        return;
    }
    if (CMSInfo *info = CMSInfo::GetInstance()) {
        info->UpdateCmsInfo(data);
    }
    CommitChange();
}
