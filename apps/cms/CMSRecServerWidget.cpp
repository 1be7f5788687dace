/*
 * Builds and runs a tab with a pairing group, a lock group of two radio buttons, and a bottom bar
 * with Save and Close. SlotUpdateContent() reads the state from CMSInfo, lets StatusOf() turn it
 * into a text and flags, and writes both groups. Saving the lock and clearing the pairing each put
 * a loading message in the bar and send a web request. The callback of that request replaces the
 * message and, on success, calls CMSInfo::Refresh(). The constructor creates the widgets first,
 * since the texts, the connections and the first redraw all use them.
 */
#include "apps/cms/CMSRecServerWidget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QStyle>
#include <QTimer>

#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSConfigHostWin.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/CMSInfo.h"
#include "storeutil/CMSDefs.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/WindowLookups.h"

namespace CMSRecServerWidgetFile {
// In milliseconds. Passed with the bar's warning and success messages, while the loading messages
// pass 0.
const int kStatusMs = 5000;
// The one recording status for which a paired server gets the link and the info icon instead of
// plain text. It does not count as an alert.
const int kLimitedConn = 17;
}  // namespace CMSRecServerWidgetFile

// Works only from its arguments, so it can be called without a widget. For a paired server the
// text may come from the failover status, but alert and limited follow recStatus alone. With
// recStatus 17 the result is limited and no alert; with 5 it is an alert and not limited.
CMSRecServerWidget::StatusView CMSRecServerWidget::StatusOf(bool paired, int recStatus, int failoverStatus,
                                                            bool failoverServer)
{
    StatusView view;
    // Without a pairing the failover status is ignored and limited stays false, even for recStatus
    // 17, so no link to the host's address is offered.
    if (!paired) {
        view.text = StrTable::LoadStr(StrTable::cms_status_unpaired);
        view.alert = recStatus != 0 && recStatus != 1 && recStatus != CMSRecServerWidgetFile::kLimitedConn;
        return view;
    }
    // A failover status that this check accepts takes the place of the connection text, whatever
    // recStatus is.
    if (CMSAppUtil::IsFailoverNormalStatus(failoverStatus)) {
        view.text = CMSAppUtil::FailoverStatus2String(failoverStatus);
    } else if (recStatus == 0 && failoverServer) {
        // Reached only when the failover status gave no text of its own: a failover server with
        // recStatus 0 then reads as standby instead of showing the text for status 0.
        view.text = StrTable::LoadStr(StrTable::vtry_centralized_failover_standby);
    } else {
        view.text = CMSAppUtil::ConnStatus2String(recStatus);
    }
    view.alert = recStatus != 0 && recStatus != 1 && recStatus != CMSRecServerWidgetFile::kLimitedConn;
    view.limited = recStatus == CMSRecServerWidgetFile::kLimitedConn;
    return view;
}

// Takes the mode given to the constructor. A value outside 1 to 3 gives an empty string, which
// leaves the row's value blank.
QString CMSRecServerWidget::ModeText(int mode)
{
    switch (mode) {
        case 1:
            return QStringLiteral("--");
        case 2:
            return StrTable::LoadStr(StrTable::cms_recording_server);
        case 3:
            return StrTable::LoadStr(StrTable::cms_failover_server);
        default:
            return QString();
    }
}

// The mode is fixed for the life of the widget; no later call changes m_mode.
CMSRecServerWidget::CMSRecServerWidget(QWidget *parent, int mode) : QWidget(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("server"));
    InitPairGroup();
    InitLockGroup();
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pairSet);
    layout->addWidget(m_lockSet);
    // The stretch takes up the spare height, which keeps the groups at the top and the bottom bar
    // at the lower edge.
    layout->addStretch(1);
    layout->addWidget(m_bottomBar);
    connect(m_clear, &QAbstractButton::clicked, this, &CMSRecServerWidget::SlotClearPair);
    connect(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged, this, &CMSRecServerWidget::SlotUpdateContent);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &CMSRecServerWidget::SlotSave);
    // Put off until the event loop runs, because the widget may not yet sit in its window while it
    // is being constructed. With this as the context object, the call is dropped if the widget is
    // destroyed first. Without an app window the Close button stays unconnected.
    QTimer::singleShot(0, this, [this] {
        if (BorvAppWindow *app = GetAppWindow(this)) {
            connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, app,
                    &BorvAppWindow::SlotCheckClose);
        }
    });
    // Decided once, at construction. SlotUpdateContent() does not show or hide the lock group, so
    // a later change of the failover state leaves it as it is here.
    if (m_mode == 3 && !CMSAppUtil::IsSelfUnderFailover()) {
        m_lockSet->hide();
    }
    RetranslateUi();
    SlotUpdateContent();
}

// Creates the label and value rows, the status row and the clear button. The texts are left to
// RetranslateUi() and SlotUpdateContent().
void CMSRecServerWidget::InitPairGroup()
{
    m_pairSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    content->setMinimumWidth(872);
    auto *grid = new QGridLayout(content);
    grid->setColumnMinimumWidth(0, 250);
    grid->setColumnMinimumWidth(1, 740);
    grid->setContentsMargins(10, 8, 8, 8);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(4);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    m_hostLabel = new BorvElideLabel(content);
    m_hostValue = new BorvElideLabel(content);
    m_ipLabel = new BorvElideLabel(content);
    m_ipValue = new BorvElideLabel(content);
    m_modeLabel = new BorvElideLabel(content);
    m_modeValue = new BorvElideLabel(content);
    m_statusLabel = new BorvElideLabel(content);
    m_statusValue = new BorvElideLabel(content);
    m_statusValue->setObjectName(QStringLiteral("cmsPairStatus"));
    // What the host reports of itself is shown as it stands, never as markup.
    for (BorvElideLabel *value : {m_hostValue, m_ipValue, m_modeValue}) {
        value->setTextFormat(Qt::PlainText);
    }
    m_infoIcon = new BorvInfoIcon(content);
    // Hidden until SlotUpdateContent() meets a limited connection.
    m_infoIcon->hide();
    m_clear = new BorvButton(content);
    grid->addWidget(m_hostLabel, 0, 0);
    grid->addWidget(m_hostValue, 0, 1);
    grid->addWidget(m_ipLabel, 1, 0);
    grid->addWidget(m_ipValue, 1, 1);
    grid->addWidget(m_modeLabel, 2, 0);
    grid->addWidget(m_modeValue, 2, 1);
    grid->addWidget(m_statusLabel, 3, 0);
    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(4);
    statusRow->addWidget(m_statusValue);
    // The icon takes the spare width of the row, so that it stands right after the status text
    // instead of at the far end.
    statusRow->addWidget(m_infoIcon, 1);
    grid->addLayout(statusRow, 3, 1);
    grid->addWidget(m_clear, 4, 0, 1, 2, Qt::AlignLeft);
    InitFldset(m_pairSet, content, true);
    connect(m_statusValue, &QLabel::linkActivated, this, &CMSRecServerWidget::SlotShowConfigHostWin);
    // QLabel reports an empty link when the pointer leaves the anchor, and that brings the arrow
    // back.
    connect(m_statusValue, &QLabel::linkHovered, this, [this](const QString &link) {
        if (CursorMgr *cursors = CursorMgr::GetInstance()) {
            m_statusValue->setCursor(cursors->GetCursor(link.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
        }
    });
}

void CMSRecServerWidget::InitLockGroup()
{
    m_lockSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    content->setMinimumWidth(872);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_lockHint = new BorvElideLabel(content);
    m_lockBtn = new BorvRadioButton(content);
    m_unlockBtn = new BorvRadioButton(content);
    column->addWidget(m_lockHint);
    column->addWidget(m_lockBtn);
    column->addWidget(m_unlockBtn);
    m_lockChoice = new BorvButtonGroup(this);
    // Exclusive, so checking one button unchecks the other. SlotUpdateContent() and SlotSave()
    // rely on this: the first checks a single button, the second reads only m_lockBtn.
    m_lockChoice->setExclusive(true);
    m_lockChoice->addButton(m_lockBtn);
    m_lockChoice->addButton(m_unlockBtn);
    // Only a starting state: the constructor's call of SlotUpdateContent() then checks the button
    // for the real state and commits it.
    m_lockChoice->SetDefault(m_lockBtn);
    m_lockChoice->Reset();
    InitFldset(m_lockSet, content, true);
}

// Sets the fixed texts and the mode, which depends on m_mode alone. Host, address and status are
// not touched here; they come from SlotUpdateContent().
void CMSRecServerWidget::RetranslateUi()
{
    m_pairSet->SetTitle(StrTable::LoadStr(StrTable::cms_paired_host));
    m_hostLabel->setText(LoadStrColon(StrTable::cms_server_name));
    m_ipLabel->setText(LoadStrColon(StrTable::vtry_common_ip_address));
    m_modeLabel->setText(LoadStrColon(StrTable::cms_pairing_mode));
    m_statusLabel->setText(LoadStrColon(StrTable::cms_pairing_status));
    m_modeValue->setText(ModeText(m_mode));
    m_infoIcon->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::cms_limited_conn_tip)));
    m_clear->setText(StrTable::LoadStr(StrTable::cms_clear_pairing));
    m_lockSet->SetTitle(StrTable::LoadStr(StrTable::cms_lock_setting));
    m_lockHint->setText(StrTable::LoadStr(StrTable::cms_lock_hint));
    m_lockBtn->setText(StrTable::LoadStr(StrTable::cms_lock_me));
    m_unlockBtn->setText(StrTable::LoadStr(StrTable::cms_unlock_me));
}

QString CMSRecServerWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QStringLiteral("cms_server"));
}

// The lock choice is the only thing the user can edit here, so it alone decides.
bool CMSRecServerWidget::IsDirty()
{
    return m_lockChoice->IsDirty();
}

void CMSRecServerWidget::CommitChange()
{
    m_lockChoice->CommitChange();
}

BorvWindow *CMSRecServerWidget::GetClearPairWin() const
{
    return m_clearPairWin.data();
}

// The style reads the Alert property when it polishes a widget, so a new value shows only after
// the label is unpolished and polished again.
void CMSRecServerWidget::SetStatusAlert(bool alert)
{
    m_statusValue->setProperty("Alert", alert);
    m_statusValue->style()->unpolish(m_statusValue);
    m_statusValue->style()->polish(m_statusValue);
}

// Mode and status stay visible without a pairing; the other rows and the clear button go. The
// casts give the braced list one element type, which the loop needs.
void CMSRecServerWidget::ShowPaired(bool paired)
{
    for (QWidget *part : {static_cast<QWidget *>(m_hostLabel), static_cast<QWidget *>(m_hostValue),
                          static_cast<QWidget *>(m_ipLabel), static_cast<QWidget *>(m_ipValue),
                          static_cast<QWidget *>(m_clear)}) {
        part->setVisible(paired);
    }
}

// Safe to call repeatedly: each call sets the texts, the visibility and the choice from the
// current state. An unsaved lock choice is overwritten by it.
void CMSRecServerWidget::SlotUpdateContent()
{
    const CMSInfo *info = CMSInfo::GetInstance();
    const bool paired = info->IsCmsPaired();
    const bool locked = info->IsLocked();
    const int status = info->GetRecStatus();
    const StatusView view = StatusOf(paired, status, info->GetFailoverStatus(), info->IsCmsFailoverServer());
    bool showLocked = false;
    // Without a pairing the old host texts stay in their labels, which ShowPaired() hides, and the
    // choice falls back to unlocked even if CMSInfo reports a lock.
    if (paired) {
        m_hostValue->setText(info->GetHostNameModel());
        m_ipValue->setText(info->GetHostIp());
        showLocked = locked;
    }
    ShowPaired(paired);
    SetStatusAlert(view.alert);
    if (view.limited) {
        // The link needs rich text, so the format switches with the content. In this branch
        // view.text is not used, even when it holds a failover text.
        m_statusValue->setTextFormat(Qt::RichText);
        m_statusValue->setText(FillHyperText(
            StrTable::LoadStr(StrTable::cms_limited_conn_link), QStringLiteral("#here"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
        m_infoIcon->show();
    } else {
        m_statusValue->setTextFormat(Qt::PlainText);
        m_statusValue->setText(view.text);
        m_infoIcon->hide();
    }
    m_lockBtn->setEnabled(paired);
    m_unlockBtn->setEnabled(paired);
    (showLocked ? m_lockBtn : m_unlockBtn)->setChecked(true);
    // Must follow the change of the checked button: otherwise a choice set by the program would
    // count as the user's edit and IsDirty() would return true.
    CommitChange();
    m_pairSet->adjustSize();
    m_lockSet->adjustSize();
}

// Sends the choice only when it differs from the committed one; otherwise the bar just says that
// nothing changed.
void CMSRecServerWidget::SlotSave()
{
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange),
                                     CMSRecServerWidgetFile::kStatusMs);
        return;
    }
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving), 0);
    Json::Value params(Json::objectValue);
    params["locked"] = m_lockBtn->isChecked();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSRecServerWidget>(this, &CMSRecServerWidget::SaveCallback));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("LockSelf"), 1, 0, params, callback);
}

// The choice is not committed here: on success that is left to the next SlotUpdateContent(). After
// a failure it stays dirty, so pressing Save again sends it once more.
void CMSRecServerWidget::SaveCallback(bool success, const Json::Value &, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    if (success) {
        m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                                     CMSRecServerWidgetFile::kStatusMs);
        CMSInfo::GetInstance()->Refresh();
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Apply cms option failed");
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    m_bottomBar->SlotClearStatus(0);
}

// Under failover the request waits for the box's SigConfirm; otherwise it goes out at once.
void CMSRecServerWidget::SlotClearPair()
{
    if (!CMSAppUtil::IsSelfUnderFailover()) {
        DoClearPair();
        return;
    }
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_clear_pairing),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    // Kept for ClearPairBack(), which closes the box when the answer arrives. The QPointer becomes
    // null if the box is destroyed before that.
    m_clearPairWin = box;
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this, &CMSRecServerWidget::DoClearPair);
    OpenModalWin(this, box);
}

void CMSRecServerWidget::DoClearPair()
{
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving), 0);
    Json::Value params(Json::objectValue);
    params["cmsMode"] = 2;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSRecServerWidget>(this, &CMSRecServerWidget::ClearPairBack));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS.GetCrvStatus"), QStringLiteral("UnPair"), 1, 0, params, callback);
}

// Closes the confirmation window on success and on failure alike, before any message box opens.
// The pointer is null when no such window was opened.
void CMSRecServerWidget::ClearPairBack(bool success, const Json::Value &, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (m_clearPairWin) {
        m_clearPairWin->close();
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Failed to clear pair");
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        m_bottomBar->SlotClearStatus(0);
        return;
    }
    m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                                 CMSRecServerWidgetFile::kStatusMs);
    // Shows the unpaired state at once, without waiting for the refresh to bring new data. The
    // lock buttons are not changed here; SlotUpdateContent() disables them once CMSInfo reports no
    // pairing.
    SetStatusAlert(true);
    m_statusValue->setTextFormat(Qt::PlainText);
    m_statusValue->setText(StrTable::LoadStr(StrTable::cms_status_unpaired));
    m_infoIcon->hide();
    ShowPaired(false);
    m_pairSet->adjustSize();
    CMSInfo::GetInstance()->Refresh();
}

void CMSRecServerWidget::SlotShowConfigHostWin()
{
    OpenModalWin(this, new CMSConfigHostWin);
}
