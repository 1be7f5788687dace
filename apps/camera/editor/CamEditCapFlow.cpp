/*
 * Keeps a pointer to the current capability record and turns its answers into editor field
 * updates. A trigger (device page, tab change, wizard) picks a record with CheckSwitchCap and goes
 * through RefreshCapInfo to Fetch; the answer comes back through the editor's slots into
 * CapInfoRefreshed, which either finishes a reload or applies the record and asks the rule engine.
 * The apply methods share one pattern: clear the executor, queue commands in order, set fresh run
 * parameters, execute. The flags in CamEditState (refreshing, leavingPage, renewCap,
 * postSaveRefresh) steer these paths, so where they are set and cleared matters as much as the
 * calls themselves.
 */
#include "apps/camera/editor/CamEditCapFlow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <initializer_list>

#include <json/json.h>

#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdCustomSettings.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdOtherRecord.h"
#include "apps/camera/command/CmdPTZCapSettings.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdPostrecordTime.h"
#include "apps/camera/command/CmdPrerecordTime.h"
#include "apps/camera/command/CmdRecordInterval.h"
#include "apps/camera/command/CmdRecording.h"
#include "apps/camera/command/CmdRotateSetting.h"
#include "apps/camera/command/CmdRtspProtocol.h"
#include "apps/camera/command/CmdSchedulePicker.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/editor/CamEditCmdGroups.h"
#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/CamEditPageFill.h"
#include "apps/camera/editor/CamEditRules.h"
#include "apps/camera/editor/CamEditState.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

CamEditCapFlow::CamEditCapFlow(FullCameraEdit *editor, CamEditState &state)
    : QObject(editor),
      m_editor(editor),
      m_state(state),
      m_sources(editor, editor, [this](CameraCapInfo *record) { ConnectRecord(record); })
{
    // Limits one wait, not the fetch: when it fires, the continuation gets false, but nothing here
    // cancels the request. An answer that comes later still passes through CapInfoRefreshed as
    // long as its record is current.
    m_capWaitTimer = new QTimer(this);
    m_capWaitTimer->setSingleShot(true);
    connect(m_capWaitTimer, &QTimer::timeout, this, [this] {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Capability wait timed out");
        m_state.capReady = false;
        FinishCapWait(true);
    });
}

CamEditCapFlow::~CamEditCapFlow() = default;

// Dereferences what the editor holds at the time of the call, so the editor must have its page
// builder before any method that uses this runs. The same goes for Fill.
CamEditPageBuilder &CamEditCapFlow::Pages() const
{
    return *m_editor->Pages();
}

CamEditPageFill &CamEditCapFlow::Fill() const
{
    return *m_editor->Fill();
}

// ---- The records -------------------------------------------------------------------------------

CameraCapInfo *CamEditCapFlow::CurrentOrDefault()
{
    // The default is stored, not just returned, so later pointer comparisons see the model
    // database's record as the current one. m_prevCapInfo is left alone.
    if (!m_capInfo)
        m_capInfo = m_sources.Upnp();
    return m_capInfo;
}

// Setting the previous record as well means that the hand-over itself does not count as a switch.
// Null is ignored and keeps the current record. The same record may be handed in again, hence the
// unique connection: a second one would deliver each answer twice.
void CamEditCapFlow::SetCapInfo(CameraCapInfo *info)
{
    if (!info)
        return;
    m_capInfo = info;
    m_prevCapInfo = info;
    if (m_state.IsBatchAdd()) {
        // The model filter fetches this record; only the end of a fetch a Refresh waits for is
        // taken here (its start, and what the filter does with it, are the filter's).
        m_handedCap = info;
        connect(info, &CameraCapInfo::SigRefetch, m_editor, &FullCameraEdit::SlotHandedCapRefetched,
                Qt::UniqueConnection);
    }
    m_sources.Adopt(info);
}

void CamEditCapFlow::ConnectRecord(CameraCapInfo *record)
{
    // To the editor's slots, so that cutting the records off the editor (CapUpdated) ends them.
    // The start of a fetch is not among them: "Loading..." shows only once a request is out
    // (Fetch), not for a capability the record holds already.
    connect(record, &CameraCapInfo::SigRefetch, m_editor, &FullCameraEdit::SlotCapInfoRefreshed);
    if (auto *user = qobject_cast<UserDefinedCapInfo *>(record))
        connect(user, &UserDefinedCapInfo::SlgUserCapInfoRefreshError, m_editor,
                &FullCameraEdit::SlotUserCapInfoRefreshError);
}

// Asks through the IfMade getter, so the question does not create the source.
bool CamEditCapFlow::IsUserDefinedCurrent() const
{
    return m_capInfo == m_sources.UserDefinedIfMade();
}

bool CamEditCapFlow::HandedCapReady() const
{
    // The pointer is a QPointer: once the wizard's side deletes the record it reads as null, and
    // this returns false.
    return m_handedCap && m_handedCap->IsDataReady();
}

// The previous record is overwritten on each call, even when nothing switches. Example: with the
// model database's record current and the brand changed to ONVIF, the first call leaves previous =
// model database, current = ONVIF and returns true, so IsOnvifParamChanged reports a change in
// MODE_EDIT. A second call makes both ONVIF and returns false, and from then on only the device
// page's fields can report a change.
bool CamEditCapFlow::CheckSwitchCap()
{
    m_prevCapInfo = m_capInfo;
    CameraCapInfo *picked = nullptr;
    if (m_state.IsBatchAdd() && m_handedCap) {
        // The batch's model is the wizard's choice: its record is the one, whatever the brand.
        picked = m_handedCap;
        if (picked != m_capInfo && picked == m_sources.UpnpIfMade())
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to upnp");
    } else {
        picked = m_sources.Suited(m_capInfo);
    }
    if (picked == m_capInfo)
        return false;
    m_capInfo = picked;
    return true;
}

bool CamEditCapFlow::RefetchCurrent()
{
    // A user-defined source is known from the saved camera; asking the server would probe it.
    if (IsUserDefinedCurrent()) {
        m_sources.UserDefinedIfMade()->FakeRefresh();
        return false;
    }
    return Fetch(m_capInfo);
}

// The result tells whether a request went out, even if no loading status was shown because nothing
// is pending any more. WaitForNewCap relies on it to decide whether to start its timer.
bool CamEditCapFlow::Fetch(CameraCapInfo *cap)
{
    // A held capability (or refused parameters) is answered before Refetch returns: nothing is
    // waited for then.
    const bool sent = cap->Refetch();
    if (sent && cap->PendingRequest() > 0)
        m_editor->SlotCapInfoBeforeRefresh();
    return sent;
}

// The executor's parameters are read, changed and set back, so that its other values survive.
// State and executor must agree, because commands are built from the state's source and run with
// the executor's.
void CamEditCapFlow::SetBothSources(int source)
{
    m_state.capSource = source;
    m_state.dpSource = source;
    CamEditCmdParams params = m_editor->GetCmdExecutor()->GetCmdParams();
    params.capSource = m_state.capSource;
    params.dpSource = m_state.dpSource;
    m_editor->GetCmdExecutor()->SetCmdParams(params);
}

void CamEditCapFlow::UpdateRenewCapVisible()
{
    Pages().Device()->SetRenewCapVisible(m_editor->IsCurrentCameraOnvif() ||
                                         m_editor->IsCurrentCameraGeneric());
}

// ---- Applying ------------------------------------------------------------------------------------

void CamEditCapFlow::ApplyCapInfo()
{
    // Called for its side effect. With no current record and no user-defined source made,
    // IsUserDefinedCurrent would compare null with null, and the next test would return as if a
    // stream were being left.
    CurrentOrDefault();
    if (m_state.IsEdit() && m_state.leavingPage && IsUserDefinedCurrent())
        return;
    FullCameraEdit &editor = *m_editor;
    const int cap = m_state.capSource;
    // This return and the one above come before the one-shot skip flags and leavingPage are
    // consumed, so those stay set for the next full run.
    if (m_state.postSaveRefresh) {
        // The values just saved stay until the reload after the save is over.
        editor.ClearCommands();
        editor.AddCommand(new CmdSchedulePickerSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(cap)));
        editor.ExecuteAll();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Update cap info, Cap source = '%d', Dp source = '%d'",
             m_state.capSource, m_state.dpSource);
    // A camera being added: the video and recording pages follow this record, now when they are
    // built, else when they are.
    if (m_state.IsAdd()) {
        m_state.videoStale = true;
        m_state.recordStale = true;
    }
    const auto from = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(cap);
    editor.ClearCommands();
    // A one-shot flag: it spares the firmware list in this run and is used up by it, so the
    // following run refills the list again.
    if (m_skipFirmwareOnce)
        m_skipFirmwareOnce = false;
    else
        CamEditCmdGroups::Firmware(editor);
    // Leaving the page keeps the port field too, since its text is what the user settled on. The
    // flag is cleared in either case, so a skip requested earlier cannot leak into a later run.
    if (m_skipPortOnce || m_state.leavingPage) {
        m_skipPortOnce = false;
    } else {
        editor.AddCommand(new CmdPortClear);
        editor.AddCommand(new CmdPortSelect);
    }
    CamEditCmdGroups::VideoModeToChannel(editor);
    CamEditCmdGroups::VideoFormat(editor);
    CamEditCmdGroups::Audio(editor, cap);
    // In the edit mode a user-defined record being left has returned above, so this test matters
    // for a camera being added: the stream's own fields keep what was typed.
    if (!m_state.leavingPage || !IsUserDefinedCurrent())
        CamEditCmdGroups::SourceFields(editor, cap);
    // A camera being added: the account the model suggests (none for ONVIF or a stream), unless
    // the user is past the page or typed it for a test or a renew.
    if (m_state.IsAdd() && !m_state.leavingPage && !m_state.renewCap)
        CamEditCmdGroups::SuggestedAccount(editor, cap);
    CamEditCmdGroups::RecordTimes(editor, cap);
    editor.AddCommand(new CmdRotateSettingSelect(from));
    CamEditCmdGroups::EdgeStorage(editor, cap);
    CamEditCmdGroups::EdgeRetrieve(editor, cap);
    CamEditCmdGroups::RecordProfile(editor);
    editor.AddCommand(new CmdSchedulePickerSelect(from));
    CamEditCmdGroups::ScheduleMenus(editor, cap);
    editor.AddCommand(new CmdCustomSettingsShow);
    CamEditCmdGroups::PairedSpeaker(editor);
    CamEditCmdGroups::RtspAndCodec(editor, cap);
    CamEditCmdGroups::PtzOption(editor, cap);
    // The braces fix the order: the commands are created and queued from left to right, so the
    // interval is cleared, loaded, selected and then shown. Keep that sequence when adding one.
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdRecordIntervalClear, new CmdRecordIntervalLoad, new CmdRecordIntervalSelect(from),
             new CmdRecordIntervalShow, new CmdRecordingSelect, new CmdOtherRecordSelect})
        editor.AddCommand(cmd);
    CamEditCmdGroups::LiveviewSource(editor);
    CamEditCmdGroups::LiveviewProfiles(editor);
    CamEditCmdGroups::MulticastAndBuffer(editor, cap);
    CamEditCmdGroups::Intercom(editor);
    CamEditCmdGroups::TimeSync(editor, cap);
    CamEditCmdGroups::VideoOrientation(editor, cap);
    CamEditCmdGroups::ExposureMode(editor);
    CamEditCmdGroups::Osd(editor, cap);
    CamEditCmdGroups::ForceRestart(editor);
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdIpEnable, new CmdPortEnable, new CmdClientIdShow, new CmdClientSecretShow})
        editor.AddCommand(cmd);
    // The parameters are taken right before the run and replace the executor's whole set, so the
    // commands work with the state of this moment and not with that of an earlier run.
    editor.GetCmdExecutor()->SetCmdParams(editor.RunParams());
    editor.ExecuteAll();
    // The choice just made counts as unchanged.
    if (auto *format = qobject_cast<BorvComboBox *>(editor.GetEditor(EDITOR_IDX_VIDEO_FORMAT, {})))
        format->CommitChange();
    // Cleared last because the decisions above about the port, the source fields and the account
    // read it. A caller that needs the old value must take it before calling, as
    // CapRefetchedOutsideReload does.
    m_state.leavingPage = false;
}

// Upnp() and Onvif() create their records if needed, so both hold the vendor list before any
// vendor or model command runs. Name, address and account are refilled in MODE_EDIT; in the add
// modes this batch leaves them as typed. While a save's reload runs nothing happens, so the values
// just saved stay.
void CamEditCapFlow::ApplyVendorInfo()
{
    if (m_state.postSaveRefresh)
        return;
    FullCameraEdit &editor = *m_editor;
    CameraVendorInfo *vendors = editor.GetVendorInfo();
    m_sources.Upnp()->PreloadCap(vendors);
    m_sources.Onvif()->PreloadCap(vendors);
    const int cap = m_state.capSource;
    const auto from = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(cap);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Apply vendor info, Cap source = '%d', Dp source = '%d'",
             m_state.capSource, m_state.dpSource);
    editor.ClearCommands();
    if (m_state.IsEdit()) {
        for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
                 new CmdNameClear, new CmdNameSelect, new CmdIpClear, new CmdIpSelect, new CmdIpEnable,
                 new CmdIpShow, new CmdUserClear, new CmdUserSelect(from), new CmdUserShow,
                 new CmdPasswordClear, new CmdPasswordSelect(from), new CmdPasswordShow})
            editor.AddCommand(cmd);
        CamEditCmdGroups::SourceFields(editor, cap);
    }
    CamEditCmdGroups::Port(editor);
    CamEditCmdGroups::VendorAndModel(editor, cap);
    CamEditCmdGroups::Firmware(editor);
    CamEditCmdGroups::VideoMode(editor);
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdClientIdClear, new CmdClientIdSelect, new CmdClientIdShow, new CmdClientSecretClear,
             new CmdClientSecretSelect, new CmdClientSecretShow})
        editor.AddCommand(cmd);
    editor.GetCmdExecutor()->SetCmdParams(editor.RunParams());
    editor.ExecuteAll();
}

void CamEditCapFlow::ClosePendingBox()
{
    if (!m_pendingBox)
        return;
    // Its answer belongs to a question that no longer stands.
    BorvMsgWidget *box = m_pendingBox;
    // The member is cleared and the signals are cut before close(), so that nothing closing sets
    // off can run an answer's handler or find this box still pending.
    m_pendingBox = nullptr;
    box->disconnect();
    box->close();
}

// The caller connects the answers to the returned box after it is shown, so a box without such
// connections is a plain notice. While adding, the box belongs to the wrapper window if there is
// one, otherwise to the editor. The QPointer turns null by itself when the box is deleted.
BorvMsgWidget *CamEditCapFlow::ShowPendingBox(const QString &text, int icon, int buttons)
{
    ClosePendingBox();
    QWidget *parent = m_editor;
    if (!m_state.IsEdit() && m_editor->GetWrapperWin())
        parent = m_editor->GetWrapperWin();
    m_pendingBox = BorvMsgWidget::ShowMsgBox(parent, text, static_cast<BORV_ICON_TYPE>(icon),
                                             static_cast<BORV_BOTTOM_BTN_TYPE>(buttons));
    return m_pendingBox;
}

// The selection is not passed on: GetRuledSelection leaves its outcome in the selector, and the
// alert and force questions below are answered from it, so they must follow that call. The
// capability type and run parameters must be set before it for the same reason. The early returns
// above ClosePendingBox leave an open question standing.
void CamEditCapFlow::QuerySelectionInfo(int action, int stmNo)
{
    DpCameraSelector *selector = m_editor->GetDpCameraSelector();
    CameraCapInfo *cap = CurrentOrDefault();
    if (!selector || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No rule engine or capability to query");
        return;
    }
    // Before the first capability arrived there is nothing to decide on.
    if (!cap->IsDataReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Capability not fetched, no selection asked for action '%d'", action);
        return;
    }
    // A newer question replaces the one still open.
    ClosePendingBox();
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(cap->GetCapType()));
    selector->SetCamEditCmdParams(m_editor->RunParams());
    selector->GetRuledSelection(cap->GetRawJson(), action, stmNo);
    if (!selector->IsNeedShowAlertMsg()) {
        ApplySelectionInfo();
        return;
    }
    const QString text = GetAlertString(action);
    // A forced selection offers no way back, so the box has just an OK button and no revert is
    // connected.
    if (selector->IsForceApply()) {
        BorvMsgWidget *box = ShowPendingBox(text, ICON_TYPE_NONE, MSG_BTNS_OK);
        connect(box, &BorvMsgWidget::SigOkClicked, this, &CamEditCapFlow::ApplySelectionInfo);
        return;
    }
    BorvMsgWidget *box = ShowPendingBox(text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &CamEditCapFlow::ApplySelectionInfo);
    // Worked out now and captured, so that No puts back the one field that was asked about. For a
    // change on stream 2 it calls Revert(field, {2}), for a model change the stream is -1. The
    // video page is looked up at the time of the answer, as it may not be built.
    const auto field = static_cast<CAMERA_EDITOR_IDX>(GetEditorIdxFromAction(action));
    connect(box, &BorvMsgWidget::SigNoClicked, this, [this, field, stmNo] {
        if (VideoEdit *video = Pages().VideoIfMade())
            video->Revert(field, {stmNo});
    });
}

void CamEditCapFlow::ApplySelectionInfo()
{
    // This also swallows an OK or Yes that comes while a save's reload is running, so a late
    // answer cannot overwrite the saved values.
    if (m_state.postSaveRefresh)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Apply selection info, Cap source = '%d', Dp source = '%d'",
             m_state.capSource, m_state.dpSource);
    FullCameraEdit &editor = *m_editor;
    editor.ClearCommands();
    editor.AddCommand(new CmdVideoReload);
    CamEditCmdGroups::RuleEngineAudio(editor);
    // The source is fixed to the capability instead of following the state's capSource: the saved
    // camera's values would undo the selection being applied.
    CamEditCmdGroups::FieldOfView(editor, CMD_SOURCE_CAP_INFO);
    CamEditCmdGroups::StreamSetup(editor, CMD_SOURCE_CAP_INFO);
    CamEditCmdGroups::StreamProfiles(editor, CMD_SOURCE_CAP_INFO);
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdStmProfileShow, new CmdStmProfileEnable, new CmdRtspProtocolEnable,
             new CmdPTZCapSettingsClear, new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO),
             new CmdPTZCapSettingsShow, new CmdPreRecordTimeReload, new CmdPostRecordTimeReload})
        editor.AddCommand(cmd);
    editor.GetCmdExecutor()->SetCmdParams(editor.RunParams());
    editor.ExecuteAll();
    // The applied selection is what a later No returns to.
    if (VideoEdit *video = Pages().VideoIfMade())
        video->SaveCurrentState();
}

// ---- Fetching and waiting --------------------------------------------------------------------------

bool CamEditCapFlow::IsTimeToRefreshCap()
{
    const bool upnpCurrent = CurrentOrDefault() == m_sources.UpnpIfMade();
    if (!CamEditRules::IsValidMode(m_state.mode))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Is time to refresh unhandled mode [%d]", m_state.mode);
    return CamEditRules::IsCapRefreshDue(m_state.mode, upnpCurrent, m_state.leavingPage, m_state.refreshing);
}

// Decides in steps: a switch to ONVIF counts as a change without looking at any field, otherwise
// the fields are compared with the device page's state, and the first difference ends the search.
// Both sides are compared as text, so a stored number 80 equals a typed "80", while "8080"
// differs. A key missing from the state reads as an empty string and matches an empty field; a
// missing editor is skipped.
bool CamEditCapFlow::IsOnvifParamChanged()
{
    OnvifCapInfo *onvif = m_sources.OnvifIfMade();
    // The null test on m_capInfo is needed: with no record chosen and no ONVIF source made, both
    // pointers are null and would pass as equal.
    if (!m_state.IsEdit() || !m_capInfo || m_capInfo != onvif)
        return false;
    if (m_prevCapInfo != onvif)
        return true;
    DeviceEdit *device = Pages().DeviceIfMade();
    if (!device)
        return false;
    const QHash<QString, QVariant> state = device->GetCurrentState();
    auto differs = [&state](const QString &key, const QVariant &value) {
        return value.toString() != state.value(key).toString();
    };
    if (auto *model = qobject_cast<QComboBox *>(device->GetEditor(EDITOR_IDX_MODEL)))
        if (differs(QStringLiteral("model"), model->currentData()))
            return true;
    if (auto *vendor = qobject_cast<QComboBox *>(device->GetEditor(EDITOR_IDX_BRAND)))
        if (differs(QStringLiteral("vendor"), vendor->currentData()))
            return true;
    if (auto *ip = qobject_cast<QLineEdit *>(device->GetEditor(EDITOR_IDX_IP)))
        if (differs(QStringLiteral("ip"), ip->text()))
            return true;
    auto *port = qobject_cast<QLineEdit *>(device->GetEditor(EDITOR_IDX_PORT));
    return port && differs(QStringLiteral("port"), port->text());
}

// False has two meanings: no fetch was due, or the record answered at once from what it holds. In
// the first case SigRefresh(0) is sent here, so that a listener that saw SigBeforeRefresh also
// sees an end. A renew skips the due check altogether.
bool CamEditCapFlow::RefreshCapInfo()
{
    emit m_editor->SigBeforeRefresh();
    CameraCapInfo *cap = CurrentOrDefault();
    m_sources.LogRefresh(cap);
    // A refresh of its own replaces the one a wait is bound to (the record drops that request).
    if (!m_startingWait)
        FinishCapWait(true);
    if (!m_state.renewCap && !IsTimeToRefreshCap() && !IsOnvifParamChanged()) {
        emit m_editor->SigRefresh(0);
        return false;
    }
    return Fetch(cap);
}

// Reached from several ends of a fetch, so a second call for the same wait must do nothing; the
// active test sees to that. A replaced wait reports false even if capReady is still true from an
// earlier fetch, as that capability is not the one the caller waited for.
void CamEditCapFlow::FinishCapWait(bool replaced)
{
    if (!m_capWait.active)
        return;
    m_capWaitTimer->stop();
    // The continuation is moved out and the wait reset before it is called, because it may start a
    // wait of its own. Resetting afterwards would wipe out the new one.
    std::function<void(bool)> then = std::move(m_capWait.then);
    m_capWait = CapWait();
    if (then)
        then(!replaced && m_state.capReady);
}

// Unlike FinishCapWait, this destroys the continuation without calling it, so nothing it captured
// is touched once the window goes.
void CamEditCapFlow::DropCapWait()
{
    m_capWait = CapWait();
}

// The wait is armed before the refresh starts because a record may answer inside RefreshCapInfo,
// and that answer has to find the continuation. So `then` may run before this method returns, and
// callers must set up what it needs beforehand. m_startingWait keeps RefreshCapInfo from ending
// this very wait as replaced.
void CamEditCapFlow::WaitForNewCap(std::function<void(bool ready)> then)
{
    // An earlier wait's refresh is replaced by this one: it ends as failed.
    FinishCapWait(true);
    m_capWait.active = true;
    m_capWait.then = std::move(then);
    // Reset right before the refresh, so that the test below sees a failure of this refresh and
    // not one left from an earlier fetch.
    m_refetchFailedNow = false;
    m_startingWait = true;
    const bool sent = RefreshCapInfo();
    m_startingWait = false;
    if (sent) {
        // Still waiting unless the answer came at once.
        if (m_capWait.active)
            m_capWaitTimer->start(m_capWaitLimitMs);
        return;
    }
    // Nothing was sent: ready unless the record reported a failure meanwhile.
    if (!m_refetchFailedNow)
        m_state.capReady = true;
    // Does nothing if the record has already answered during the call above, since the wait is
    // over by then. When no fetch was due, this runs the continuation, with true.
    FinishCapWait(false);
}

void CamEditCapFlow::RestoreToDefaultCap()
{
    // Must come first: the refill, whether it runs here or when the fetch ends, reads the source
    // from the state. With the saved camera's source still set it would bring back the values to
    // be replaced.
    SetBothSources(CMD_SOURCE_CAP_INFO);
    if (IsTimeToRefreshCap()) {
        WaitForNewCap();
        return;
    }
    Pages().Device()->SlotUpdateFootnote(CurrentOrDefault());
    if (IsUserDefinedCurrent())
        m_sources.UserDefinedIfMade()->FakeRefresh();
    else
        ApplyCapInfo();
}

// Calls Fetch directly, so neither the due check nor SigBeforeRefresh applies. The previous record
// is not touched.
void CamEditCapFlow::ShowModelDatabaseMeanwhile()
{
    m_capInfo = m_sources.Upnp();
    Fetch(m_capInfo);
}

// ---- The records' answers ----------------------------------------------------------------------

void CamEditCapFlow::CapInfoRefreshed(QObject *from, CAMERA_CAP_REFETCH_STATE state)
{
    // Drops a late answer from a record that is no longer current. Example: the brand changes to
    // ONVIF while the model database's fetch is running; that fetch's end must not fill the fields
    // or finish the wait for ONVIF.
    if (from && from != m_capInfo)
        return;
    // The next ONVIF request is an ordinary one again.
    if (m_capInfo && m_capInfo == m_sources.OnvifIfMade())
        m_sources.OnvifIfMade()->SetCommand(OnvifCapInfo::COMMAND_NORMAL);
    if (!m_state.refreshing) {
        CapRefetchedOutsideReload(state);
        return;
    }
    m_state.capReady = state == CAMERA_CAP_REFETCH_SUCCESS;
    if (!m_state.capReady)
        m_refetchFailedNow = true;
    if (m_state.capReady)
        Fill().RunCapabilityBatch();
    Pages().Device()->SetCapRefreshSuccess(m_state.capReady);
    if (m_state.IsEdit() && m_state.uiInited) {
        Pages().UpdateLeftTabPageVisible();
        Pages().UpdateIoPortTab();
    }
    emit m_editor->SigCapRefreshed(m_capInfo);
    UpdateRenewCapVisible();
    // refreshing was set on entry, so the else branch is reached just when one of the calls above
    // has cleared it meanwhile. It is cleared before FillAfterLoad, so an answer triggered by the
    // filling is treated as one outside the reload.
    if (m_state.refreshing) {
        m_state.refreshing = false;
        Fill().FillAfterLoad();
        if (m_state.postSaveRefresh) {
            // The reload after a save is over: the saved values are every page's baseline.
            Pages().SaveAllOriginalState();
            // Stays set until the pages are filled and their baseline is taken, because
            // ApplyCapInfo, ApplyVendorInfo and ApplySelectionInfo test it to keep the saved
            // values in the fields.
            m_state.postSaveRefresh = false;
            m_editor->SlotUnmask();
            emit m_editor->SigRefresh(m_state.capReady ? 0 : 1);
            FinishCapWait(false);
            return;
        }
    } else if (m_state.capReady) {
        Fill().FillAfterRefetch();
    }
    m_editor->SlotSetStatusWidget(3, QString(), 2, 0);
    emit m_editor->SigRefresh(m_state.capReady ? 0 : 1);
    // The waiter comes last, after the pages, the status and SigRefresh, so its continuation finds
    // the editor settled.
    FinishCapWait(false);
}

void CamEditCapFlow::CapFailed(const QString &text, int refreshState)
{
    m_editor->SlotSetStatusWidget(3, QString(), 2, 0);
    m_state.capReady = false;
    // Clearing renewCap lets the user try again: CapRenewed and ConnectionTested start no new
    // fetch while it is set. leavingPage is cleared here because ApplyCapInfo, which normally does
    // it, does not run after a failure.
    m_state.renewCap = false;
    m_state.leavingPage = false;
    m_refetchFailedNow = true;
    if (m_state.uiInited)
        BorvMsgWidget::ShowMsgBox(m_editor, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    emit m_editor->SigRefresh(refreshState);
    FinishCapWait(false);
}

void CamEditCapFlow::UserCapInfoRefreshError(const QString &text)
{
    // SigRefresh carries 0 here, while a failed refetch sends 1. A waiter still gets false, as
    // FinishCapWait reads capReady.
    CapFailed(text, 0);
}

void CamEditCapFlow::CapRefetchedOutsideReload(CAMERA_CAP_REFETCH_STATE state)
{
    if (state == CAMERA_CAP_REFETCH_FAILURE) {
        CapFailed(StrTable::LoadStr(StrTable::camera_cam_cap_error), 1);
        return;
    }
    // Taken before ApplyCapInfo, which clears leavingPage. The value is needed again below to keep
    // the rule engine from changing a stream the user has just entered.
    const bool userLeaving = m_state.IsEdit() && m_state.leavingPage && IsUserDefinedCurrent();
    if (!userLeaving)
        ApplyCapInfo();
    m_state.capReady = true;
    emit m_editor->SigRefresh(0);
    emit m_editor->SigCapRefreshed(m_capInfo);
    switch (m_state.mode) {
        case FullCameraEdit::MODE_EDIT:
            if (m_state.uiInited) {
                Pages().UpdateLeftTabPageVisible();
                Pages().UpdateIoPortTab();
            }
            // Has to come before the question: the selection goes into the video page's fields,
            // and ApplySelectionInfo records the state that No returns to just when that page
            // exists.
            Pages().SlotEnsureVideoEditInited();
            if (!userLeaving)
                QuerySelectionInfo(SEL_MODEL, -1);
            m_editor->SlotSetStatusWidget(3, QString(), 2, 0);
            break;
        case FullCameraEdit::MODE_BATCH_ADD:
            m_state.refreshing = false;
            QuerySelectionInfo(SEL_MODEL, -1);
            break;
        case FullCameraEdit::MODE_ADD:
            QuerySelectionInfo(SEL_MODEL, -1);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid mode '%d'", m_state.mode);
            break;
    }
    UpdateRenewCapVisible();
    // The pages built before the record arrived follow it now.
    Fill().FillModelPages();
    FinishCapWait(false);
}

void CamEditCapFlow::HandedCapRefetched(QObject *from, CAMERA_CAP_REFETCH_STATE state)
{
    // The model filter fetches this record for its own purposes too. Such an end counts here only
    // while a Refresh is pending and the record is still the current one; clearing the flag below
    // makes one Refresh take one answer.
    if (!m_state.IsBatchAdd() || !m_handedCapPending || from != m_handedCap.data() ||
        m_capInfo != m_handedCap.data())
        return;
    m_handedCapPending = false;
    if (state == CAMERA_CAP_REFETCH_SUCCESS) {
        Pages().Device()->SlotUpdateFootnote(m_capInfo);
        Fill().FillFromHandedCap();
    }
    m_state.refreshing = false;
    m_state.capReady = state == CAMERA_CAP_REFETCH_SUCCESS;
    emit m_editor->SigRefresh(m_state.capReady ? 0 : 1);
}

// ---- The device page's capability requests ----------------------------------------------------

void CamEditCapFlow::CapRenewed(bool needUpdate)
{
    // In MODE_EDIT nothing is loaded yet: an unchanged capability gets a notice, a changed one a
    // question, and Yes hands over to the device page. No has no handler, so the present
    // capability stays. A camera being added has nothing saved to protect and fetches at once,
    // whatever needUpdate says, unless a renew is already marked.
    switch (m_state.mode) {
        case FullCameraEdit::MODE_EDIT: {
            if (!needUpdate) {
                ShowPendingBox(StrTable::LoadStr(StrTable::camera_cam_cap_unchanged), ICON_TYPE_EXCLAMATION,
                               MSG_BTNS_OK);
                return;
            }
            BorvMsgWidget *box = ShowPendingBox(StrTable::LoadStr(StrTable::camera_cam_cap_reload_ask),
                                                ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            connect(box, &BorvMsgWidget::SigYesClicked, Pages().Device(), &DeviceEdit::SlotUpdateCap);
            return;
        }
        case FullCameraEdit::MODE_ADD:
            if (!m_state.renewCap)
                RenewFetch();
            return;
        case FullCameraEdit::MODE_BATCH_ADD:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Batch add is not able to use renew cap");
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled camera editor mode = '%d'", m_state.mode);
            return;
    }
}

// The flags go first because the calls below depend on them: renewCap makes RefreshCapInfo fetch
// even when none is due and keeps ApplyCapInfo from replacing the typed account, and the skip flag
// keeps the typed port.
void CamEditCapFlow::RenewFetch()
{
    m_state.renewCap = true;
    m_skipPortOnce = true;
    CheckSwitchCap();
    RefreshCapInfo();
}

void CamEditCapFlow::CapUpdated(const QString &errorMessage)
{
    if (!errorMessage.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(m_editor, errorMessage, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    // The server holds the camera's new capability: fresh records, fetched again. The old ones
    // are only cut off, not deleted: a page may still hold one (the event detection tab keeps
    // the record it was made with); they go with the editor.
    m_sources.Forget();
    SetBothSources(CMD_SOURCE_CAP_INFO);
    // Without this the forgotten records would still count as current. CheckSwitchCap then copies
    // the null into the previous record and picks a fresh one. For an ONVIF camera in MODE_EDIT,
    // previous (null) differs from current, so IsOnvifParamChanged is true and RefreshCapInfo
    // fetches even if none is due otherwise.
    m_capInfo = nullptr;
    m_prevCapInfo = nullptr;
    m_skipPortOnce = true;
    CheckSwitchCap();
    // The command must be set before RefreshCapInfo sends the request. It holds for that fetch:
    // CapInfoRefreshed sets it back to normal when the answer arrives.
    if (m_capInfo == m_sources.OnvifIfMade())
        m_sources.OnvifIfMade()->SetCommand(OnvifCapInfo::COMMAND_RENEWED);
    RefreshCapInfo();
}

void CamEditCapFlow::ConnectionTested(const QString &errorMessage)
{
    // A failed test changes nothing here. A passed one matters for a generic or ONVIF camera being
    // added, whose capability can now be read with the account that worked.
    if (!errorMessage.isEmpty())
        return;
    switch (m_state.mode) {
        case FullCameraEdit::MODE_ADD:
            if (!m_state.renewCap && (m_editor->IsCurrentCameraGeneric() || m_editor->IsCurrentCameraOnvif()))
                RenewFetch();
            return;
        case FullCameraEdit::MODE_EDIT:
        case FullCameraEdit::MODE_BATCH_ADD:
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode in connection tested '%d'",
                     m_state.mode);
            return;
    }
}

void CamEditCapFlow::UserDefinedCapTested(const Json::Value &param)
{
    if (!m_editor->IsCurrentCameraUserDefined() || !param.isObject() || !param.isMember("videoType") ||
        m_state.renewCap)
        return;
    // The switch comes before the update, so that the tested values go into the record the
    // commands and the rule engine then work on.
    CheckSwitchCap();
    m_sources.UserDefined()->UpdateParam(param);
    // A batch of its own: the commands of the previous run do not run again with it.
    m_editor->ClearCommands();
    CamEditCmdGroups::VideoFormat(*m_editor);
    m_editor->GetCmdExecutor()->SetCmdParams(m_editor->RunParams());
    m_editor->ExecuteAll();
    // Set before the question, so that a further test result is turned away by the guard at the
    // top while the flag stands.
    m_state.renewCap = true;
    QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
}

void CamEditCapFlow::DeviceTabBeforeChange(QWidget *current, QWidget *next)
{
    DeviceEdit *device = Pages().DeviceIfMade();
    // Goes on just for a real move away from a built device page with legal input; unfinished
    // fields would start a fetch with unusable parameters.
    if (!device || current != device || next == device || !device->IsLegal())
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Tab change from device to other detected");
    if (!IsOnvifParamChanged())
        return;
    // The page changes at once; the loading mask covers the fetch, and its end settles the
    // device page (dropped with the window). The port just typed is what is being fetched with:
    // the refill keeps it.
    m_skipPortOnce = true;
    WaitForNewCap([this, device](bool ready) {
        device->SetCapRefreshSuccess(ready);
        if (!ready)
            return;
        // Success makes the record and the fields the new baseline, so leaving the page again
        // unchanged fetches nothing. After a failure both stay as they were, and the next attempt
        // to leave still counts as a change and fetches again.
        m_prevCapInfo = m_capInfo;
        device->SaveCurrentState();
    });
}
