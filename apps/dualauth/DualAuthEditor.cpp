/*
 * Carries one rule in a circle: FromData hands it to both tabs, and Save collects it from both
 * into a fresh RuleInfo and sends it. The general tab announces its changes to the supervisor tab
 * through a connection made during construction. Both tabs sit in one revertable group, so IsDirty
 * covers them together and decides whether the save slot sends and whether closing asks. LockedTab
 * is the test of legal input behind both Validate and the save slot.
 */
#include "apps/dualauth/DualAuthEditor.h"

#include "apps/dualauth/DualAuthGeneralTab.h"
#include "apps/dualauth/DualAuthSupervisorTab.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace DualAuthEditorFile {

// In milliseconds, for the warnings and the success text. The saving status is passed no time;
// SaveCallback replaces or clears it.
constexpr int kStatusMs = 5000;

}  // namespace DualAuthEditorFile

DualAuthEditor::DualAuthEditor(DualAuthStore *store, const DualAuth::RuleInfo &rule, int serverId)
    : m_store(store), m_serverId(serverId)
{
    SetTitle(StrTable::LoadStr(StrTable::dual_auth_edit_rule));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::DUAL_AUTH, SKIN_DUAL_AUTH::EDITOR_SIZE));
    InitUi();
    // Has to come before FromData: filling the general tab already emits SigSettingChanged, which
    // the supervisor tab would otherwise miss.
    InitConnection();
    InitRevertableGroup();
    FromData(rule);
}

void DualAuthEditor::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(false);
    AddContent(m_tabs);
    m_general = new DualAuthGeneralTab(m_tabs->GetPageParent(), m_store, true);
    m_supervisor = new DualAuthSupervisorTab(m_tabs->GetPageParent(), m_store);
    m_tabs->AddTab(m_general, StrTable::LoadStr(StrTable::vtry_common_general));
    m_tabs->AddTab(m_supervisor, StrTable::LoadStr(StrTable::dual_auth_supervisor));
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
}

void DualAuthEditor::InitConnection()
{
    // The button only forwards to SigCloseClicked, so it and any other source of that signal end
    // in the same question about unsaved changes.
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &DualAuthEditor::SlotCheckClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &DualAuthEditor::SlotCheckSave);
    connect(m_general, &DualAuthGeneralTab::SigSettingChanged, m_supervisor, &DualAuthSupervisorTab::SlotSettingChanged);
}

void DualAuthEditor::InitRevertableGroup()
{
    AddRevertable(m_general);
    AddRevertable(m_supervisor);
}

void DualAuthEditor::FromData(const DualAuth::RuleInfo &rule)
{
    // The general tab goes first. Its announcement on loading carries the account but no profile
    // yet; the supervisor tab then gets the whole rule and has the last word.
    m_general->FromData(rule);
    m_supervisor->FromData(rule);
}

QWidget *DualAuthEditor::LockedTab()
{
    // A cross-cast from the page widget to its lockable side. With Supervisor in front and both
    // tabs locked, Supervisor is returned here and General is not asked.
    BorvLockable *current = dynamic_cast<BorvLockable *>(m_tabs->currentWidget());
    if (current && current->IsLocked()) {
        return m_tabs->currentWidget();
    }
    const QList<QWidget *> tabs{m_general, m_supervisor};
    for (QWidget *tab : tabs) {
        // The current tab has been asked already (and has shown its message, if any).
        auto *lockable = dynamic_cast<BorvLockable *>(tab);
        if (lockable != current && lockable->IsLocked()) {
            return tab;
        }
    }
    return nullptr;
}

// More than a query: asking the general tab also revalidates its fields.
bool DualAuthEditor::Validate()
{
    return !LockedTab();
}

void DualAuthEditor::SlotCheckSave()
{
    if (QWidget *locked = LockedTab()) {
        // The first invalid field of that tab, shown, focused and named, in the words the tab
        // gave when it was asked.
        QWidget *field = BorvInvalidField::FirstField(locked);
        BorvInvalidField::Reveal(field ? field : locked);
        SlotShowWarning(BorvInvalidField::Message(field), DualAuthEditorFile::kStatusMs);
        return;
    }
    // Comes after the check for locked tabs on purpose of order: a rule whose stored profile is
    // gone loads with index -1 and counts as unchanged, yet the user is led to the empty field
    // instead of being told that nothing changed.
    if (!IsDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE, DualAuthEditorFile::kStatusMs);
        return;
    }
    Save();
}

void DualAuthEditor::Save()
{
    DualAuth::RuleInfo rule;
    m_general->FillData(rule);
    m_supervisor->FillData(rule);
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    // A nonzero id does not prove that a request is still pending, since SaveCallback leaves it
    // set.
    if (m_saveReqId > 0) {
        AbortReq(m_saveReqId);
        m_saveReqId = 0;
    }
    m_saveReqId = SendWebApi(QStringLiteral("BORV.Vantory.DualAuth"), QStringLiteral("Save"), 1, m_serverId,
                             DualAuth::GetSaveParam(rule), QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DualAuthEditor>(
                                 this, &DualAuthEditor::SaveCallback)),
                             nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void DualAuthEditor::SaveCallback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    if (ok) {
        // Makes the saved values the new baseline before SigSaved goes out, so its listeners meet
        // a window without changes. A failure skips this: the input stays dirty and Save can send
        // it again.
        CommitChange();
        SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), DualAuthEditorFile::kStatusMs);
        emit SigSaved();
    } else {
        SlotClearStatus();
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // Reached on success and failure alike; the mask set in Save would otherwise stay over the
    // window.
    SlotUnmask();
}

void DualAuthEditor::SlotCheckClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // Only the box's Yes closes the window. With another answer, or when no box is returned, it
    // stays open with its input.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
