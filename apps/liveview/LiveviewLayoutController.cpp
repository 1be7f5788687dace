/*
 * Decides which layout the window shows and carries out switches the user did not ask for:
 * sequence steps, alert steps and refreshes after server changes. A sequence or alert layout
 * enters through StartMembers, which fills m_Members; timers, row selections and alerts then pick
 * a position in that list, and ShowStep passes the member's id to the window's ChangeLayout. The
 * position is stored before that call, because DisplayId is computed from it. Reloading the
 * automatic layout and checking a shortcut's layout mask the window while the reply is awaited.
 */
#include "apps/liveview/LiveviewLayoutController.h"

#include <QPushButton>

#include "apps/liveview/LayoutChannelTests.h"
#include "apps/liveview/LiveviewLayoutPanel.h"
#include "apps/liveview/LiveviewLayoutRules.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/ManualRecordConfirmWindow.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/LayoutType.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/window/BorvMsgWidget.h"

namespace LiveviewLayoutControllerFile {

// Starting intervals in milliseconds; StartMembers replaces them with the interval of the layout
// shown, which it receives in seconds.
const int kSeqStepMs = 10000;
const int kAlertRevertMs = 5000;

}  // namespace LiveviewLayoutControllerFile

LiveviewLayoutController::LiveviewLayoutController(LiveviewWidget *window, LiveviewLayoutPanel *panel)
    : QObject(window), m_Window(window), m_Panel(panel), m_List(Json::arrayValue)
{
    using namespace LiveviewLayoutControllerFile;
    connect(&m_SeqTimer, &QTimer::timeout, this, &LiveviewLayoutController::StepSequence);
    m_SeqTimer.setInterval(kSeqStepMs);
    m_AlertRevertTimer.setSingleShot(true);
    connect(&m_AlertRevertTimer, &QTimer::timeout, this, &LiveviewLayoutController::RevertAlert);
    m_AlertRevertTimer.setInterval(kAlertRevertMs);
    m_AutoLayoutTimer.setSingleShot(true);
    m_AutoLayoutTimer.setInterval(LiveviewWidget::kAutoLayoutWaitMs);
    // A reload that never answers ends like a reported failure, so the mask put up by
    // BeginAutoReload does not stay.
    connect(&m_AutoLayoutTimer, &QTimer::timeout, this, [this]() {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Automatic layout reload timed out.");
        OnAutoLayoutFailed(StrTable::LoadStr(StrTable::vtry_common_error_system));
    });
    connect(m_Panel, &LiveviewLayoutPanel::SigSeqStepActivated, this, &LiveviewLayoutController::OnSeqStepActivated);
    connect(m_Panel, &LiveviewLayoutPanel::SigSeqPlayClicked, this, &LiveviewLayoutController::OnSeqPlayClicked);
    connect(m_Panel, &LiveviewLayoutPanel::SigAlertStepActivated, this,
            &LiveviewLayoutController::OnAlertStepActivated);
    // m_AlertPaused keeps the user's own choice. One-screen mode changes the button but not this
    // field, so OnOneScreenModeChanged can restore the choice on leaving.
    connect(m_Panel, &LiveviewLayoutPanel::SigAlertPauseClicked, this, [this](bool paused) { m_AlertPaused = paused; });
    connect(m_Panel, &LiveviewLayoutPanel::SigAlertPauseToggled, this, &LiveviewLayoutController::OnAlertPauseToggled);
}

// ---- The list ----

void LiveviewLayoutController::SetList(Json::Value list)
{
    // Anything but an array becomes an empty one, as in the constructor and OnLayoutsModified, so
    // m_List can be indexed by position.
    m_List = list.isArray() ? std::move(list) : Json::Value(Json::arrayValue);
}

bool LiveviewLayoutController::Contains(int id) const
{
    return LiveviewLayoutRules::Contains(m_List, id);
}

const Json::Value &LiveviewLayoutController::LayoutRef(int id) const
{
    // An empty list has no first layout to fall back on, so a shared empty object is returned, and
    // TypeOf reads -1 from it.
    static const Json::Value none(Json::objectValue);
    if (!m_List.isArray() || m_List.empty()) {
        return none;
    }
    // An id the list lacks gives a negative index, which qMax turns into 0, the first layout.
    // Callers that must tell the two apart need Contains.
    return m_List[static_cast<Json::ArrayIndex>(qMax(0, LiveviewLayoutRules::IndexOf(m_List, id)))];
}

int LiveviewLayoutController::TypeOf(int id) const
{
    // Read in place: the type is asked for at every status change of the focused cell.
    return JsonIn(LayoutRef(id), "type", -1);
}

int LiveviewLayoutController::DefaultId() const
{
    return LiveviewLayoutRules::DefaultLayoutId(m_List);
}

void LiveviewLayoutController::Sort()
{
    LiveviewLayoutRules::Sort(m_List);
}

int LiveviewLayoutController::DisplayId() const
{
    return LiveviewLayoutRules::DisplayLayoutId(CurrentType(), m_CurrentId, m_Members, m_SeqPos, m_AlertCurPos);
}

void LiveviewLayoutController::WriteAlertEvents(const Json::Value &alertSettings)
{
    const int idx = LiveviewLayoutRules::IndexOf(m_List, m_CurrentId);
    // Unlike LayoutRef, there is no fallback to the first layout here: settings meant for a
    // missing layout must not be written into another one.
    if (idx >= 0) {
        LiveviewLayoutRules::WriteAlertEvents(m_List[static_cast<Json::ArrayIndex>(idx)], alertSettings);
    }
}

// ---- Sequence and alert layouts ----

void LiveviewLayoutController::StartMembers(int id, bool isSeq, int interval)
{
    m_Members.clear();
    BorvTreeComboBox *row = isSeq ? m_Panel->SeqBox() : m_Panel->AlertBox();
    row->ClearItem();
    for (const QPair<int, QString> &member : LiveviewLayoutRules::MemberLayouts(m_List, LayoutRef(id))) {
        m_Members.append(member.first);
        row->AddItem(member.second, member.first, true, true);
    }
    if (isSeq) {
        // -1 means no step has been shown yet, so StepSequence cannot take the first member for
        // the one already on screen.
        m_SeqPos = -1;
        // Seconds to milliseconds: an interval of 15 gives 15000. This sets only the length of a
        // step; SetSeqPlay starts and stops the timer.
        m_SeqTimer.setInterval(interval * 1000);
        LiveviewLayoutPanel::SetChecked(m_Panel->SeqPlayButton(), false, true);
        m_SeqPaused = false;
        StepSequence();
        return;
    }
    // Home is member 0 and nothing is shown yet. ShowAlertPos then sets the current position to 0
    // as well, so the first display does not start the revert timer.
    m_AlertHomePos = 0;
    m_AlertCurPos = -1;
    m_AlertRevertTimer.setInterval(interval * 1000);
    LiveviewLayoutPanel::SetChecked(m_Panel->AlertPauseButton(), false, true);
    m_AlertPaused = false;
    ShowAlertPos(m_AlertHomePos);
}

void LiveviewLayoutController::ClearMembers()
{
    m_Members.clear();
    // The row may not have been made yet, in which case there is nothing to empty.
    if (BorvTreeComboBox *steps = m_Panel->SeqBoxIfMade()) {
        steps->ClearItem();
    }
    m_SeqPos = -1;
}

void LiveviewLayoutController::ForgetPendingAlert()
{
    m_AlertRevertTimer.stop();
    m_AlertPendingPos = -1;
}

void LiveviewLayoutController::Reset()
{
    m_Members.clear();
    for (BorvTreeComboBox *box : {m_Panel->SeqBoxIfMade(), m_Panel->AlertBoxIfMade()}) {
        if (box) {
            box->ClearItem();
        }
    }
}

bool LiveviewLayoutController::IsCycling() const
{
    // The panel's pause state is asked rather than m_SeqPaused or m_AlertPaused, because
    // one-screen mode can hold the cycle while those fields still say it is not paused.
    const int type = CurrentType();
    return (type == LAYOUT_TYPE_SEQUENCE && !m_Panel->IsSeqPauseChecked()) ||
           (type == LAYOUT_TYPE_ALERT && !m_Panel->IsAlertPauseChecked());
}

void LiveviewLayoutController::ShowStep(bool alert, int id)
{
    // The caller has already stored the new position, so whatever ChangeLayout asks of DisplayId
    // refers to this member. The selector is brought into line first, then the cells follow.
    BorvTreeComboBox *steps = alert ? m_Panel->AlertBox() : m_Panel->SeqBox();
    steps->SetCurIdxByKey(id, true);
    steps->setToolTip(steps->GetCurrentText());
    steps->CommitChange();
    m_Window->ChangeLayout(id, alert ? LiveviewWidget::LAYOUT_CHANGE_ALERT : LiveviewWidget::LAYOUT_CHANGE_SEQ);
}

void LiveviewLayoutController::SetSeqPlay(bool play)
{
    m_Window->UpdateOsdVisible();
    m_Window->UpdateControlPanelStatus();
    if (play) {
        // Starting a QTimer that already runs begins its interval again, so the step on screen
        // gets its full time after a resume.
        m_SeqTimer.start();
    } else {
        m_SeqTimer.stop();
    }
}

void LiveviewLayoutController::StepSequence()
{
    // Reached both from the timer and directly from StartMembers, so a sequence without usable
    // members shows the empty state at once.
    if (m_Members.isEmpty()) {
        m_Window->ShowEmptySubLayout();
        return;
    }
    const int next = LiveviewLayoutRules::NextSeqPos(m_SeqPos, m_Members.size());
    if (next == m_SeqPos) {
        return;  // a sequence of one layout shows it once
    }
    ShowSeqPos(next);
}

void LiveviewLayoutController::ShowSeqPos(int pos)
{
    if (pos < 0 || pos >= m_Members.size()) {
        return;
    }
    m_SeqPos = pos;
    ShowStep(false, m_Members[pos]);
}

void LiveviewLayoutController::ShowSeqStepOf(int id)
{
    const int pos = m_Members.indexOf(id);
    if (pos < 0) {
        return;
    }
    ShowSeqPos(pos);
    // A running timer is restarted so the chosen step gets a whole interval: picked 8 seconds into
    // a 10 second step, it still stays for 10. A paused sequence stays stopped.
    if (m_SeqTimer.isActive()) {
        m_SeqTimer.start();
    }
}

void LiveviewLayoutController::OnSeqStepActivated(int index)
{
    const int id = m_Panel->SeqBox()->GetItemKeyByIdx(index).toInt();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Seq layout changed, index = [%d], layout id = [%d]", index, id);
    const bool asks = m_Window->MustAskBeforeLeaving();
    // The question is put only when the sequence is not cycling and the window says that leaving
    // needs one.
    if (IsCycling() || !asks) {
        ShowSeqStepOf(id);
        return;
    }
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    ask->SetLayoutId(id);
    // Direct Qt slots run in the order they were connected, so the window's stop handler is called
    // before the step changes. Keep this connection ahead of the one that calls ShowSeqStepOf.
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, m_Window,
            &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigCancel, this, [this]() {
        BorvTreeComboBox *steps = m_Panel->SeqBox();
        // Signals are blocked while the selector goes back, so that undoing the choice is not
        // taken for a new one; the former blocking state is then restored.
        const bool was = steps->blockSignals(true);
        steps->Revert();
        steps->blockSignals(was);
    });
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, [this, id]() { ShowSeqStepOf(id); });
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, [this, id]() { ShowSeqStepOf(id); });
    ask->ShowAsModalWindow(m_Window);
}

// A checked button means paused. Pausing leaves the cells as they are and needs no question;
// resuming asks only if the user may record manually and some cell is doing so.
void LiveviewLayoutController::OnSeqPlayClicked(bool checked)
{
    const bool priv = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    if (checked || !priv || !m_Window->ContainManualRecordView()) {
        SetSeqPaused(checked);
        return;
    }
    // Resuming would switch away from cells that record manually.
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    connect(ask, &ManualRecordConfirmWindow::SigCancel, this, [this]() {
        // The click has already unchecked the button, so cancelling has to check it again as well
        // as keep the sequence paused.
        m_Panel->SeqPlayButton()->setChecked(true);
        SetSeqPaused(true);
    });
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, m_Window,
            &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, [this]() { SetSeqPaused(false); });
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, [this]() { SetSeqPaused(false); });
    ask->ShowAsModalWindow(m_Window);
}

void LiveviewLayoutController::SetSeqPaused(bool paused)
{
    // Stored before one-screen mode is left, because OnOneScreenModeChanged reads it: with false
    // already in place, leaving that mode unchecks the button and starts the timer.
    m_SeqPaused = paused;
    if (m_Window->GetPlayerLayoutPanel()->IsOneScreenMode() && !paused) {
        m_Window->SlotSwitchOneScreenMode();  // leaving it resumes the sequence (OnOneScreenModeChanged)
        return;
    }
    SetSeqPlay(!paused);
}

void LiveviewLayoutController::ShowAlertPos(int pos)
{
    if (pos < 0 || pos >= m_Members.size()) {
        // An alert layout without a usable layout has nothing to rest on.
        if (m_Members.isEmpty()) {
            m_Window->ShowEmptySubLayout();
        }
        return;
    }
    m_AlertCurPos = pos;
    ShowStep(true, m_Members[pos]);
    // Only a member other than the resting one needs a way back. With home 0 and position 2 the
    // timer starts, and RevertAlert later shows 0.
    if (m_AlertHomePos != m_AlertCurPos) {
        m_AlertRevertTimer.start();
    }
}

void LiveviewLayoutController::OnAlertStepActivated(int index)
{
    const int pos = m_Members.indexOf(m_Panel->AlertBox()->GetItemKeyByIdx(index).toInt());
    if (pos < 0) {
        return;
    }
    // The user's pick becomes the resting member first, so ShowAlertPos finds both positions equal
    // and starts no revert.
    m_AlertHomePos = pos;
    ShowAlertPos(pos);
}

void LiveviewLayoutController::OnAlertPauseToggled(bool paused)
{
    if (paused) {
        // With the timer stopped, the member on screen is not replaced by the resting one.
        m_AlertRevertTimer.stop();
        return;
    }
    // Resuming makes the layout on screen the resting one.
    const int pos = m_Members.indexOf(m_Panel->AlertBox()->GetCurrentKey().toInt());
    if (pos >= 0) {
        m_AlertHomePos = pos;
    }
}

void LiveviewLayoutController::RevertAlert()
{
    if (m_AlertPendingPos < 0 || m_AlertPendingPos >= m_Members.size()) {
        ShowAlertPos(m_AlertHomePos);
        return;
    }
    const int pending = m_AlertPendingPos;
    // Cleared before showing, so a pending member is shown once. With home 0 and pending 2, this
    // timeout shows 2 and restarts the timer, and the next one returns to 0.
    m_AlertPendingPos = -1;
    ShowAlertPos(pending);
}

void LiveviewLayoutController::OnAlert(const QSet<ItemIdentifier> &alerting)
{
    // The rules compare the alerting items with those stored for each member through
    // SetMemberItems; this method only carries out the resulting step.
    const LiveviewAlertStep step = LiveviewLayoutRules::AlertStep(m_Members, m_MemberItems, alerting, m_AlertHomePos,
                                                                  m_AlertCurPos, DisplayId());
    switch (step.kind) {
    case LiveviewAlertStep::HOLD:
        // The member on screen stays for another full interval, and a member that was waiting is
        // dropped.
        m_AlertRevertTimer.start();
        m_AlertPendingPos = -1;
        break;
    case LiveviewAlertStep::PEND:
        // Nothing changes on screen yet; RevertAlert picks this position up when the timer runs
        // out.
        m_AlertPendingPos = step.pos;
        break;
    case LiveviewAlertStep::SHOW:
        ShowAlertPos(step.pos);
        break;
    case LiveviewAlertStep::STAY:
        break;
    }
}

void LiveviewLayoutController::OnOneScreenModeChanged(bool on)
{
    const int type = CurrentType();
    if (type == LAYOUT_TYPE_SEQUENCE) {
        if (on) {
            // A sequence the user paused needs nothing here, since its button and timer are
            // already in that state.
            if (!m_SeqPaused) {
                LiveviewLayoutPanel::SetChecked(m_Panel->SeqPlayButton(), true, true);
                SetSeqPlay(false);
            }
        } else {
            // Entering the mode left m_SeqPaused alone, so it still holds the user's choice: false
            // resumes the sequence, true keeps it paused.
            LiveviewLayoutPanel::SetChecked(m_Panel->SeqPlayButton(), m_SeqPaused, true);
            SetSeqPlay(!m_SeqPaused);
        }
    } else if (type == LAYOUT_TYPE_ALERT) {
        if (on && m_AlertPaused) {
            return;
        }
        LiveviewLayoutPanel::SetChecked(m_Panel->AlertPauseButton(), on ? true : m_AlertPaused, true);
    }
}

// ---- The automatic layout's reload and the shortcut check ----

void LiveviewLayoutController::BeginAutoReload()
{
    emit m_Window->SigMask();
    if (BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo()) {
        layouts->ReloadAutoLayout();
    }
    // The wait ends when OnLayoutsModified reports layout 0 as modified, or through
    // OnAutoLayoutFailed on an error or timeout. Both use EndAutoReloadWait, which lifts the mask.
    m_AutoReloading = true;
    m_AutoLayoutTimer.start();
}

void LiveviewLayoutController::EndAutoReloadWait()
{
    m_AutoReloading = false;
    m_AutoLayoutTimer.stop();
    emit m_Window->SigUnmask();
}

void LiveviewLayoutController::OnAutoLayoutFailed(const QString &errorText)
{
    // A failure reported after the layout arrived or the wait was given up is ignored, so it
    // brings up no message and no rebuild.
    if (!m_AutoReloading) {
        return;
    }
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Automatic layout reload failed: %s",
             errorText.toUtf8().constData());
    EndAutoReloadWait();
    // The automatic layout as the list last held it is shown, so the window is never left empty.
    m_Window->SlotDoNewLayoutConfig();
    BorvMsgWidget::ShowMsgBox(m_Window, errorText, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void LiveviewLayoutController::Stop()
{
    m_SeqTimer.stop();
    if (m_CheckReqId > 0) {
        AbortReq(m_CheckReqId);
    }
    m_CheckReqId = 0;
    m_AutoReloading = false;
    m_AutoLayoutTimer.stop();
}

void LiveviewLayoutController::CheckValid(int id)
{
    emit m_Window->SigMask();
    // One check is tracked at a time: a new one aborts its predecessor, so an older reply cannot
    // switch the layout after a newer request.
    if (m_CheckReqId > 0) {
        AbortReq(m_CheckReqId);
    }
    m_CheckReqId = 0;
    Json::Value params(Json::objectValue);
    params["layoutId"] = id;
    // The layout id travels with the request in an IdHolder, and OnCheckDone takes it from there
    // to know which layout to open.
    m_CheckReqId = SendWebApi(QStringLiteral("BORV.Vantory.Layout"), QStringLiteral("CheckLayoutValid"), 2, 0, params,
                              QSharedPointer<Destructible>(new IdHolder(id)),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewLayoutController>(
                                  this, &LiveviewLayoutController::OnCheckDone)),
                              nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void LiveviewLayoutController::OnCheckDone(bool ok, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible> owner)
{
    const bool valid = CustomShortcutLauncher::ShowMsgIfShortcutInvalid(m_Window, ok, data);
    emit m_Window->SigUnmask();
    m_CheckReqId = 0;
    // An invalid shortcut falls back to the default layout, and a valid one opens the layout it
    // was checked for. A negative target leaves the present layout alone.
    int target = DefaultId();
    if (valid) {
        auto *holder = dynamic_cast<IdHolder *>(owner.data());
        target = holder ? holder->GetId() : 0;
    }
    if (target >= 0) {
        BorvEditableTreeComboBox *box = m_Panel->LayoutBox();
        box->SetCurIdxByKey(target, true);
        m_Window->ChangeLayout(target, LiveviewWidget::LAYOUT_CHANGE_USER);
        UserLogger::SendLog(LiveviewWidget::kLayoutSwitchLogType, 0, box->GetCurrentText(), QString(), QString(),
                            QString());
    }
}

// ---- Refresh from server changes ----

bool LiveviewLayoutController::MarkDirtyAndUpdate(const QList<int> &ids,
                                                  std::function<bool(QList<int>, Json::Value &)> test,
                                                  std::function<void(QSet<int>)> update)
{
    // A copy, because the tests take a changeable channel and the non-const lookup of Channels
    // would add a null entry to a layout without one. The controller's list stays as it was.
    Json::Value layout = LayoutRef(DisplayId());
    QSet<int> dirty;
    if (layout.isObject() && layout["Channels"].isArray()) {
        for (Json::Value &channel : layout["Channels"]) {
            if (test(ids, channel)) {
                const int location = JsonIn(channel, "location", 0);
                VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "index %d require update", location);
                // Locations form a set, so channels that share one cause a single update of that
                // cell.
                dirty.insert(location);
            }
        }
    }
    if (dirty.isEmpty()) {
        return false;
    }
    update(dirty);
    return true;
}

void LiveviewLayoutController::OnCamerasUpdated(const QList<int> &camIds)
{
    MarkDirtyAndUpdate(camIds, IsCamIdInChannel,
                       [this](QSet<int> chns) { m_Window->UpdateCurLayoutView(false, chns); });
}

void LiveviewLayoutController::OnTasksUpdated(const QList<int> &taskIds)
{
    MarkDirtyAndUpdate(taskIds, IsIvaIdInChannel, [this](QSet<int> chns) { m_Window->UpdateViewForIvaUpdate(chns); });
}

void LiveviewLayoutController::OnServersSynced(const QList<int> &updated, const QList<int> &statusChanged)
{
    // Updates without a change of status refresh nothing here.
    if (statusChanged.isEmpty()) {
        return;
    }
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    // Id 0 is the automatic layout, which is reloaded as a whole; in other layouts only the cells
    // of the updated servers are refreshed.
    if (m_CurrentId != 0) {
        MarkDirtyAndUpdate(updated, IsCrvIdInChannel,
                           [this](QSet<int> chns) { m_Window->UpdateCurLayoutView(false, chns); });
    } else if (layouts) {
        layouts->ReloadAutoLayout();
    }
    // The automatic layout can also be a step of the sequence on screen, and then it needs
    // reloading although it is not the current layout.
    if (layouts && CurrentType() == LAYOUT_TYPE_SEQUENCE && m_Members.contains(0)) {
        layouts->ReloadAutoLayout();
    }
}

void LiveviewLayoutController::OnLayoutsModified(const QList<int> &modified, const QList<int> &deleted)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Layout list modified: %d changed, %d deleted",
             static_cast<int>(modified.size()), static_cast<int>(deleted.size()));
    // Having no current layout (-1) counts as a lost one, so the window is told to choose again.
    const bool gone = deleted.contains(m_CurrentId) || m_CurrentId == -1;
    const bool changed = modified.contains(m_CurrentId);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    Json::Value fresh = layouts ? layouts->GetLiveviewLayoutData() : Json::Value(Json::arrayValue);
    if (!fresh.isArray()) {
        fresh = Json::Value(Json::arrayValue);
    }
    // Must run before m_List is replaced, as the window's own copies are taken from the old list.
    LiveviewLayoutRules::KeepOwnCopies(fresh, m_List, modified);
    m_List = fresh;
    // The wait ends before the layout box is updated, so the mask is already lifted when the new
    // layout is shown.
    if (changed && m_CurrentId == 0 && m_AutoReloading) {
        EndAutoReloadWait();  // the reloaded automatic layout has arrived
    }
    m_Window->UpdateLayoutCmb(gone || changed);
    if (gone || changed) {
        return;
    }
    // A changed member of the sequence or alert layout on screen shows again.
    const int type = CurrentType();
    // Other layout types give -1, which the range check below rejects.
    const int pos = type == LAYOUT_TYPE_SEQUENCE ? m_SeqPos : type == LAYOUT_TYPE_ALERT ? m_AlertCurPos : -1;
    if (pos >= 0 && pos < m_Members.size() && modified.contains(m_Members[pos])) {
        m_Window->ChangeLayout(m_Members[pos], type == LAYOUT_TYPE_SEQUENCE ? LiveviewWidget::LAYOUT_CHANGE_SEQ
                                                                            : LiveviewWidget::LAYOUT_CHANGE_ALERT);
    }
}
