/*
 * Lets the user choose whether transaction text is shown at once or in step with the recording,
 * and keeps that choice on the window's server. The first showing starts Load, whose reply picks a
 * radio button and commits it as the saved state. From then on IsDirty measures against that
 * state, so SlotCheckSave can turn down a save that changes nothing. A successful save commits the
 * new choice before it tells listeners. Load and Save both mask the window, and their reply
 * handlers unmask it on success and on failure alike.
 */
#include "apps/transactions/TransAdvancedPage.h"

#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TransAdvancedPageFile {

const char kApi[] = "BORV.Vantory.Transactions.Transaction";

using Member = void (TransAdvancedPage::*)(bool, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>);

// Binds a reply to one of the page's handlers. LoadBack and SaveBack share the Member signature,
// so a single adapter type serves both requests.
QSharedPointer<BorvWebApiCallback> Callback(TransAdvancedPage *page, Member member)
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransAdvancedPage>(page, member));
}

void ShowError(QWidget *parent, const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(GetErrorStrId(GetErrorCode(reply))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

}  // namespace TransAdvancedPageFile

TransAdvancedPage::TransAdvancedPage(QWidget *parent) : QWidget(parent)
{
    // The widgets must exist first: RetranslateUi writes its texts straight into them.
    InitUi();
    RetranslateUi();
}

TransAdvancedPage::~TransAdvancedPage()
{
    // The id has three states: -1 before any load, above 0 while a reply is awaited, 0 once
    // LoadBack has run. An abort makes sense just for the middle one.
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
    }
}

void TransAdvancedPage::InitUi()
{
    m_panel = new BorvFieldSet(this);
    auto *content = new QWidget;
    auto *choices = new QVBoxLayout(content);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(1);
    m_atOnce = new BorvRadioButton(content);
    m_inSync = new BorvRadioButton(content);
    choices->addWidget(m_atOnce);
    choices->addWidget(m_inSync);
    choices->addStretch(1);
    InitFldset(m_panel, content, true);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::pressed, this,
            &TransAdvancedPage::SlotCheckSave);
    // The window is looked up at the press, not here, because the page may not sit in an app
    // window yet. If none is found the press does nothing.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::pressed, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(4);
    column->addWidget(m_panel);
    column->addStretch(1);
    column->addWidget(m_bottomBar);
}

void TransAdvancedPage::RetranslateUi()
{
    m_panel->SetTitle(StrTable::LoadStr(StrTable::transactions_player_osd_title));
    m_atOnce->setText(StrTable::LoadStr(StrTable::transactions_display_at_once));
    m_inSync->setText(StrTable::LoadStr(StrTable::transactions_display_in_sync));
}

QString TransAdvancedPage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_TRANSACTIONS, QStringLiteral("transactions_advanced"));
}

void TransAdvancedPage::Revert()
{
    m_atOnce->Revert();
    m_inSync->Revert();
}

bool TransAdvancedPage::IsDirty()
{
    // Either button differing from its committed state is enough. CommitChange and Revert
    // therefore have to treat both buttons together, or one of them would stay dirty.
    return m_atOnce->IsDirty() || m_inSync->IsDirty();
}

void TransAdvancedPage::CommitChange()
{
    m_atOnce->CommitChange();
    m_inSync->CommitChange();
}

int TransAdvancedPage::GetDisplayMode() const
{
    // Looks at the at-once button alone, so a page with neither button checked would read as in
    // sync.
    return m_atOnce->isChecked() ? kAtOnce : kInSync;
}

void TransAdvancedPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A setting that has already come (fed before the first showing) is not asked again.
    if (m_shown || m_loadReqId == 0) {
        // An id of 0 means that LoadBack has already filled the page. Asking again would overwrite
        // a choice the user may have changed since.
        m_shown = true;
        return;
    }
    m_shown = true;
    // InitUi checks neither button, so a choice is set before the request goes out. It is also
    // what LoadBack commits if the load fails.
    m_atOnce->setChecked(true);
    Load();
}

void TransAdvancedPage::Load()
{
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    // A repeated Load replaces the one under way, so a late reply to the older request does not
    // compete with the newer one.
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    m_loadReqId = SendWebApi(QString::fromLatin1(TransAdvancedPageFile::kApi), QStringLiteral("GetAdvancedConf"), 1,
                             GetAppCrvId(this), Json::Value(Json::objectValue),
                             TransAdvancedPageFile::Callback(this, &TransAdvancedPage::LoadBack));
}

void TransAdvancedPage::LoadBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    if (ok) {
        // The fallback 0 is not kInSync, so a reply without the member takes the at-once branch.
        // For example 2 checks m_inSync, while 0, 1 or 5 check m_atOnce.
        const int mode = JsonIn(VTRYJson::MemberOrNull(data, "pos_advanced_cfg"), "displayMode", 0);
        (mode == kInSync ? m_inSync : m_atOnce)->setChecked(true);
    } else {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Failed to get the transaction display mode");
        TransAdvancedPageFile::ShowError(this, data);
    }
    // Runs on both paths, so the page is unchanged after a load however it ended, and Save stays
    // quiet until the user picks something else.
    CommitChange();
    m_bottomBar->SlotClearStatus();
    emit SigUnmask();
}

void TransAdvancedPage::SlotCheckSave()
{
    // The warning goes away after kStatusShowMs; no request is sent and the window is not masked.
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    }
    Save();
}

void TransAdvancedPage::Save()
{
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    // Indexing a missing member creates it, so this builds the nested object in one step:
    // {"pos_advanced_cfg": {"displayMode": 2}} for the in-sync choice.
    params["pos_advanced_cfg"]["displayMode"] = GetDisplayMode();
    SendWebApi(QString::fromLatin1(TransAdvancedPageFile::kApi), QStringLiteral("SetAdvancedConf"), 1,
               GetAppCrvId(this), params, TransAdvancedPageFile::Callback(this, &TransAdvancedPage::SaveBack));
}

void TransAdvancedPage::SaveBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    if (ok) {
        // Committed before SigSave, so whoever reacts to the signal already finds the page
        // unchanged. The failure branch leaves this out, which keeps the choice ready for another
        // try.
        CommitChange();
        m_bottomBar->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED),
                                     BorvStatusWidget::kStatusShowMs);
        emit SigSave();
    } else {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Failed to set the transaction display mode");
        m_bottomBar->SlotClearStatus();
        TransAdvancedPageFile::ShowError(this, data);
    }
    emit SigUnmask();
}
