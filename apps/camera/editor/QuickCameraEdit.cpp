/*
 * Fills the fields of a camera being added and keeps them in step with the user's choices. The
 * getters build the pages, sources, rule engine and executor on demand and wire their signals as
 * they do so. A changed combo box runs a slot, which queues commands on the one shared executor
 * and runs them, so each batch starts with ClearCommands and ends with ExecuteAll. Brand, model
 * and firmware changes all lead to SlotCapChanged, which fetches the current source or applies
 * what it holds. Fetch answers return through SlotCapInfoRefreshed, which applies them, updates
 * the state flags and then reports to the wizard.
 */
#include "apps/camera/editor/QuickCameraEdit.h"

#include <initializer_list>

#include <json/json.h>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdAudio.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdFov.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdSourcePathFile.h"
#include "apps/camera/command/CmdSourcePathStm.h"
#include "apps/camera/command/CmdSourcePathStmProtocol.h"
#include "apps/camera/command/CmdSourceType.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/command/CmdTestBtn.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "apps/camera/editor/CamEditCmdGroups.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"

using QuickCmdList = std::initializer_list<AbstractCamEditCmd *>;

// The callback is the only route to ConnectCapInfo, so a source the holder makes without calling
// it would never have its refetch answers reach SlotCapInfoRefreshed.
QuickCameraEdit::QuickCameraEdit(BorvBaseWindow *parent)
    : CamBaseEditWindow(parent),
      m_sources(this, this, [this](CameraCapInfo *record) { ConnectCapInfo(record); })
{
}

// m_deviceEdit is a QPointer, so it reads null once a wizard page has destroyed the widget, and
// deleting null does nothing. With a raw pointer the page would be freed twice here.
QuickCameraEdit::~QuickCameraEdit()
{
    // The commands go before the pages and sources they point at.
    if (m_executor)
        m_executor->Clear();
    // The device page reaches its editor for every field and test: one a wizard page took goes
    // with the editor rather than outlive it.
    delete m_deviceEdit;
}

// ---- Editor interface ------------------------------------------------------------------------

QWidget *QuickCameraEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    if (index < 0 || index >= EDITOR_IDX_INVALID) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid Index = %d", static_cast<int>(index));
        return nullptr;
    }
    QWidget *editor = nullptr;
    // The lookup goes through the page getters, so asking for a field also creates its page. Index
    // 21 passes the range check above but lies between the two pages' ranges, so it matches
    // neither branch and leaves the editor null.
    if (index <= EDITOR_IDX_PASSWORD)
        editor = GetDeviceEdit()->GetEditor(index);
    else if (index >= EDITOR_IDX_VIDEO_GENERAL && index <= EDITOR_IDX_STREAM_AVG_BITRATE)
        editor = GetVideoEdit()->GetEditor(index, args);
    // Reached both for an index no page covers and for a page that returned null itself. Callers
    // have to test the result.
    if (!editor)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index '%d'", static_cast<int>(index));
    return editor;
}

void QuickCameraEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    // Unlike GetEditor, an index outside the device page is ignored without a log line.
    if (index >= 0 && index <= EDITOR_IDX_PASSWORD)
        GetDeviceEdit()->SetEditorVisible(index, visible);
}

CameraVendorInfo *QuickCameraEdit::GetVendorInfo()
{
    // A null answer from the store is not final: the next call asks again.
    if (!m_vendorInfo)
        m_vendorInfo = GlobalStore::GetCamVendorInfo();
    return m_vendorInfo;
}

CameraCapInfo *QuickCameraEdit::GetCapInfo()
{
    // The first call also decides the current source, a side effect that ApplyCapInfo relies on.
    if (!m_capInfo)
        m_capInfo = GetUpnpCapInfo();
    return m_capInfo;
}

DpCameraSelector *QuickCameraEdit::GetDpCameraSelector()
{
    if (!m_selector)
        SetDpCameraSelector(DpCameraSelector::Create(this));
    return m_selector;
}

void QuickCameraEdit::SetDpCameraSelector(DpCameraSelector *selector)
{
    m_selector = selector;
    // Passing null only drops the current rule engine; the next GetDpCameraSelector call makes and
    // binds a new one.
    if (!m_selector)
        return;
    m_selector->SetCameraEdit(this);
    // Going through GetCmdExecutor creates the executor if needed, so the rule engine and the
    // commands start from the same editor kind and data sources.
    m_selector->SetCamEditCmdParams(GetCmdExecutor()->GetCmdParams());
}

CamEditCmdExecutor *QuickCameraEdit::GetCmdExecutor()
{
    if (!m_executor) {
        m_executor = new CamEditCmdExecutor(this);
        // The parameters are set before the executor is first handed out, so no command can be
        // queued on one that lacks them.
        CamEditCmdParams params;
        params.editorType = CAM_EDITOR_QUICK;
        params.capSource = m_selectSource;
        params.dpSource = m_selectSource;
        m_executor->SetCmdParams(params);
    }
    return m_executor;
}

// ---- Pages and sources -------------------------------------------------------------------------

DeviceEdit *QuickCameraEdit::GetDeviceEdit()
{
    // The QPointer turns null when a wizard page deletes the widget, so a later call makes a new
    // page and connects it afresh. The connections belong inside this branch: SlotDeviceEditInit
    // depends on SigUiInited being connected before Refresh calls InitUi.
    if (!m_deviceEdit) {
        m_deviceEdit = new DeviceEdit(this);
        connect(m_deviceEdit, &DeviceEdit::SigUiInited, this, &QuickCameraEdit::SlotDeviceEditInit);
        connect(m_deviceEdit, &DeviceEdit::SigCamSearchApplied, this, &QuickCameraEdit::SlotCamSearchApplied);
        connect(m_deviceEdit, &DeviceEdit::SigCapRenewed, this, &QuickCameraEdit::SlotCapRenewed);
        connect(m_deviceEdit, &DeviceEdit::SigUserDefinedCapTested, this,
                &QuickCameraEdit::SlotUserDefinedCapTested);
        // This one runs the other way, from the editor to the page, so the footnote follows each
        // applied fetch answer without a slot here.
        connect(this, &QuickCameraEdit::SigCapRefreshed, m_deviceEdit, &DeviceEdit::SlotUpdateFootnote);
    }
    return m_deviceEdit;
}

VideoEdit *QuickCameraEdit::GetVideoEdit()
{
    if (!m_videoEdit) {
        m_videoEdit = new VideoEdit(this);
        m_videoEdit->hide();
        m_videoEdit->SetCameraEdit(this);
        // Has to be connected before SlotCapInfoRefreshed calls InitUI, or the first fill of the
        // stream fields would be missed.
        connect(m_videoEdit, &VideoEdit::SigUIInited, this, &QuickCameraEdit::SlotVideoEditInit);
    }
    return m_videoEdit;
}

UpnpCapInfo *QuickCameraEdit::GetUpnpCapInfo()
{
    return m_sources.Upnp();
}

OnvifCapInfo *QuickCameraEdit::GetOnvifCapInfo()
{
    return m_sources.Onvif();
}

UserDefinedCapInfo *QuickCameraEdit::GetUserDefinedCapInfo()
{
    return m_sources.UserDefined();
}

void QuickCameraEdit::ConnectCapInfo(CameraCapInfo *info)
{
    connect(info, &CameraCapInfo::SigRefetch, this, &QuickCameraEdit::SlotCapInfoRefreshed);
    // A failed probe of the source does not report through SigRefetch; the wizard waiting
    // for SigRefresh must hear of it all the same.
    if (auto *user = qobject_cast<UserDefinedCapInfo *>(info))
        connect(user, &UserDefinedCapInfo::SlgUserCapInfoRefreshError, this,
                &QuickCameraEdit::SlotUserCapInfoRefreshError);
}

void QuickCameraEdit::SlotDeviceEditInit()
{
    const struct
    {
        CAMERA_EDITOR_IDX index;
        void (QuickCameraEdit::*slot)();
        const char *missing;
    } changes[] = {
        {EDITOR_IDX_BRAND, &QuickCameraEdit::SlotVendorChanged, "Vendor combo box is null"},
        {EDITOR_IDX_MODEL, &QuickCameraEdit::SlotModelChanged, "Model combo box is null"},
        {EDITOR_IDX_FIRMWARE, &QuickCameraEdit::SlotFirmwareChanged, "Firmware combo box is null"},
        {EDITOR_IDX_VIDEO_MODE, &QuickCameraEdit::SlotVideoModeChanged, "VideoMode combo box is null"},
        {EDITOR_IDX_VIDEO_FORMAT, &QuickCameraEdit::SlotVideoFormatChanged, "Video format combo box is null"},
        {EDITOR_IDX_MOUNT_TYPE, &QuickCameraEdit::SlotMntTypeChanged, "Mount type combo box is null"},
        {EDITOR_IDX_CHANNEL, &QuickCameraEdit::SlotChannelChanged, "Channel combo box is null"},
        {EDITOR_IDX_SOURCE_TYPE, &QuickCameraEdit::SlotSourceTypeChanged, "Source type is null"},
    };
    for (const auto &change : changes) {
        // The cast gives null for a missing field and for a widget of another type. Either way the
        // entry is logged and skipped, and the remaining boxes are still connected.
        auto *box = qobject_cast<BorvComboBox *>(m_deviceEdit->GetEditor(change.index));
        if (!box) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", change.missing);
            continue;
        }
        // The commands change the boxes with their signals blocked: only the user's choices come.
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, change.slot);
    }
}

void QuickCameraEdit::SlotVideoEditInit()
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd :
         QuickCmdList{new CmdFovClear, new CmdFovLoad, new CmdFovSelect(m_streamSource)})
        AddCommand(cmd);
    CamEditCmdGroups::StreamSetup(*this, m_streamSource);
    CamEditCmdGroups::StreamProfiles(*this, m_streamSource);
    AddCommand(new CmdStmProfileEnable);
    ExecuteAll();
    // Type and script are set first because the two-argument query below carries no capability
    // with it, unlike the call in QuerySelectionInfo. The results are applied once after the third
    // query, not after each.
    DpCameraSelector *selector = GetDpCameraSelector();
    CameraCapInfo *cap = GetCapInfo();
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(cap->GetCapType()));
    selector->SetCamCapScript(cap->GetRawJson());
    // The script holds the capability now: the queries load nothing more.
    for (int action : {SEL_MODEL, SEL_MOUNT_TYPE, SEL_AUDIO_TYPE})
        selector->GetRuledSelection(action, -1);
    ApplySelectionInfo();
}

// ---- Filling for a new camera ----------------------------------------------------------------

void QuickCameraEdit::Refresh()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing quick edit");
    // Set before the fill because ApplyVendorInfo ends in SlotModelChanged, which tests the flag
    // within the same call. It can stay set after Refresh returns, until a pending fetch answers
    // and ApplyCapInfo runs.
    m_refreshing = true;
    // The fields are filled by the commands: the page is built first.
    GetDeviceEdit()->InitUi();
    m_deviceEdit->UpdateUniqueNameList();
    ApplyVendorInfo();
}

void QuickCameraEdit::ApplyVendorInfo()
{
    ClearCommands();
    AddCommand(new CmdIpEnable);
    AddCommand(new CmdIpShow);
    CamEditCmdGroups::Port(*this);
    CamEditCmdGroups::VendorAndModel(*this, m_selectSource);
    CamEditCmdGroups::AccountRows(*this);
    ExecuteAll();
    // The batch selects a model with the box's signals blocked, so no change signal arrives and
    // the follow-up has to be called by hand.
    SlotModelChanged();
}

void QuickCameraEdit::SlotVendorChanged()
{
    // The capability fetched so far belongs to the previous brand. Left true, the flag would tell
    // the wizard that nothing needs fetching for the new one.
    m_renewCap = false;
    ClearCommands();
    CamEditCmdGroups::AddressRows(*this);
    AddCommand(new CmdVideoShow);
    AddCommand(new CmdAudioShow);
    CamEditCmdGroups::ModelList(*this, m_selectSource);
    CamEditCmdGroups::AccountRows(*this);
    ExecuteAll();
    // Called directly for the same reason as in ApplyVendorInfo: the new model list raises no
    // signal.
    SlotModelChanged();
}

void QuickCameraEdit::SlotModelChanged()
{
    if (!GetEditor(EDITOR_IDX_MODEL, {})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Model combo box is null");
        return;
    }
    GetDeviceEdit()->SetTestConnectEnabled(!IsCurrentCameraVirtualCamera());
    if (!m_refreshing)
        CompleteCameraName();
    // The old model's firmware list goes at once, since the refill in ApplyCapInfo may have to
    // wait for a fetch.
    ClearCommands();
    AddCommand(new CmdFirmwareClear);
    ExecuteAll();
    SlotCapChanged();
}

void QuickCameraEdit::CompleteCameraName()
{
    ClearCommands();
    AddCommand(new CmdNameComplete);
    ExecuteAll();
}

void QuickCameraEdit::SlotFirmwareChanged()
{
    // Set before the call because a source that already holds its data answers at once, so
    // ApplyCapInfo can run inside SlotCapChanged and would rebuild the list the user has just
    // chosen from.
    m_skipFirmwareOnce = true;
    SlotCapChanged();
}

void QuickCameraEdit::SlotCamSearchApplied()
{
    // Set first for the same reason: SlotModelChanged can reach ApplyCapInfo before it returns,
    // and that would clear and reselect the port.
    m_skipPortOnce = true;
    SlotModelChanged();
}

void QuickCameraEdit::SlotSourceTypeChanged()
{
    // isHidden tells whether the field itself is hidden, not whether the page is on screen, so a
    // change made while the page is out of view still counts. When the field is hidden, the
    // fetched state is left untouched.
    if (auto *type = GetDeviceEdit()->GetEditor(EDITOR_IDX_SOURCE_TYPE); type && type->isHidden())
        return;
    m_renewCap = false;
    ClearCommands();
    // Only a user-defined camera has its formats emptied here; a successful test brings new ones
    // through SlotUserDefinedCapTested.
    if (IsCurrentCameraUserDefined()) {
        for (AbstractCamEditCmd *cmd :
             QuickCmdList{new CmdVideoClear, new CmdVideoShow, new CmdAudioClear, new CmdAudioShow})
            AddCommand(cmd);
    }
    for (AbstractCamEditCmd *cmd : QuickCmdList{new CmdSourcePathStmShow, new CmdSourcePathStmProtocolLoad,
                                                new CmdSourcePathFileShow, new CmdTestBtnLoad})
        AddCommand(cmd);
    ExecuteAll();
    GetDeviceEdit()->SlotUpdateFootnote(GetCapInfo());
}

void QuickCameraEdit::SlotVideoModeChanged()
{
    // The query runs a complete batch of its own on the shared executor, so it has to finish
    // before this batch is queued. Placed between AddCommand and ExecuteAll, it would clear the
    // queued commands.
    QuerySelectionInfo(SEL_VIDEO_MODE, -1);
    ClearCommands();
    for (AbstractCamEditCmd *cmd : QuickCmdList{new CmdTvClear, new CmdTvLoad, new CmdTvShow,
                                                new CmdChannelClear, new CmdChannelLoad, new CmdChannelShow})
        AddCommand(cmd);
    ExecuteAll();
}

void QuickCameraEdit::SlotVideoFormatChanged()
{
    QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
}

void QuickCameraEdit::SlotMntTypeChanged()
{
    // The channel is rebuilt before the query, the reverse of SlotVideoModeChanged. Its selection
    // is made with signals blocked, so SlotChannelChanged does not add a second query.
    ClearCommands();
    for (AbstractCamEditCmd *cmd :
         QuickCmdList{new CmdChannelClear, new CmdChannelLoad, new CmdChannelSelect, new CmdChannelShow})
        AddCommand(cmd);
    ExecuteAll();
    QuerySelectionInfo(SEL_MOUNT_TYPE, -1);
}

void QuickCameraEdit::SlotChannelChanged()
{
    QuerySelectionInfo(SEL_CHANNEL, -1);
}

// ---- Capability ------------------------------------------------------------------------------

void QuickCameraEdit::SlotCapChanged()
{
    m_renewCap = false;
    // The switch comes first because the tests below judge the source that is current.
    CheckSwitchCap();
    UpdateRenewCapVisible();
    // With m_leavingPage false there are three outcomes. If the model database is current, it is
    // fetched. If a generic camera has another source, it is put back on the database below.
    // Otherwise, as for an ONVIF source, nothing is probed and the data already held is applied.
    if (IsTimeToRefreshCap()) {
        RefreshCapInfo();
        return;
    }
    if (!m_refreshing && !m_leavingPage && IsCurrentCameraGeneric()) {
        // While the user edits, a generic camera works on the model database; its own capability
        // is read from the camera when the page is left.
        m_capInfo = GetUpnpCapInfo();
        // Refetch is called directly, so SigBeforeRefresh is not emitted; the answer still ends in
        // SlotCapInfoRefreshed and its SigRefresh.
        m_capInfo->Refetch();
        return;
    }
    GetDeviceEdit()->SlotUpdateFootnote(GetCapInfo());
    ApplyCapInfo();
}

bool QuickCameraEdit::CheckSwitchCap()
{
    // Only the pointer changes here; fetching and applying are left to the caller. A late answer
    // from the source being left is then dropped by SlotCapInfoRefreshed, because its sender is no
    // longer current.
    CameraCapInfo *picked = m_sources.Suited(m_capInfo);
    if (picked == m_capInfo)
        return false;
    m_capInfo = picked;
    return true;
}

bool QuickCameraEdit::IsTimeToRefreshCap()
{
    // The database record is fetched while the user edits, so leaving the page has nothing more to
    // ask of it, whereas the other sources wait for exactly that moment.
    const bool upnpCurrent = GetCapInfo() == m_sources.UpnpIfMade();
    return m_leavingPage ? !upnpCurrent : upnpCurrent;
}

bool QuickCameraEdit::IsRemoteCapFetched()
{
    // Only looks at the source already chosen and does not create one; an empty video list counts
    // as not fetched.
    return m_capInfo && !m_capInfo->GetCamDeviceCap()->videoCapList.isEmpty();
}

void QuickCameraEdit::RefreshCapInfo()
{
    // Emitted before the due test, so a receiver also gets it ahead of the immediate SigRefresh
    // when nothing is fetched.
    emit SigBeforeRefresh();
    CameraCapInfo *cap = GetCapInfo();
    m_sources.LogRefresh(cap);
    // A renew comes while the user is still on the page. With ONVIF current and m_leavingPage
    // false, IsTimeToRefreshCap gives false, and only m_renewedRefresh lets the fetch go ahead.
    if (!m_renewedRefresh && !IsTimeToRefreshCap()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Not time to refresh, abort");
        emit SigRefresh(CAM_EDIT_REFRESH_SUCCESS);
        return;
    }
    // The answer (at once when the source holds the capability already) comes to
    // SlotCapInfoRefreshed.
    cap->Refetch();
}

void QuickCameraEdit::SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state)
{
    // The late answer of a source that is no longer current belongs to an earlier choice.
    if (qobject_cast<CameraCapInfo *>(sender()) && sender() != m_capInfo) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refetch of a source not current, ignored");
        return;
    }
    // m_renewCap still being true means this choice's capability has already been applied, so the
    // fields are not filled again over the user's values.
    if (!m_renewCap)
        ApplyCapInfo();
    GetVideoEdit()->InitUI();
    // Cleared only now because ApplyCapInfo reads it to decide whether to suggest an account.
    m_renewedRefresh = false;
    const bool success = state == CAMERA_CAP_REFETCH_SUCCESS;
    // For ONVIF and generic cameras success alone is not enough. A successful answer with an empty
    // video list leaves m_renewCap false, although SigRefresh still reports success.
    if (IsCurrentCameraOnvif() || IsCurrentCameraGeneric())
        m_renewCap = success && IsRemoteCapFetched();
    else
        m_renewCap = success;
    // ApplyCapInfo needed this flag above to keep the port, the account and a user-defined source.
    // It and m_renewCap are settled before the signals go out, so a slot that calls GetRenewCap or
    // IsLeavingPage sees the final state.
    m_leavingPage = false;
    emit SigRefresh(success ? CAM_EDIT_REFRESH_SUCCESS : CAM_EDIT_REFRESH_FAILED);
    emit SigCapRefreshed(m_capInfo);
}

void QuickCameraEdit::SlotUserCapInfoRefreshError(QString text)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "User defined capability probe failed: %s", qPrintable(text));
    // The failure of a source that is no longer current is only logged; it must not end a refresh
    // that another source is running.
    if (m_capInfo != m_sources.UserDefinedIfMade())
        return;
    SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_FAILURE);
}

void QuickCameraEdit::UpdateRenewCapVisible()
{
    GetDeviceEdit()->SetRenewCapVisible(IsCurrentCameraOnvif() || IsCurrentCameraGeneric());
}

void QuickCameraEdit::ApplyCapInfo()
{
    // Called for its side effect: m_capInfo is compared directly on the next line and has to be
    // set by then.
    GetCapInfo();
    // True when the wizard leaves with a user-defined source current; the source type and stream
    // path the user entered are then kept instead of being reloaded.
    const bool keepUserSource = m_leavingPage && m_capInfo == m_sources.UserDefinedIfMade();
    ClearCommands();
    if (m_skipFirmwareOnce)
        m_skipFirmwareOnce = false;
    else
        CamEditCmdGroups::Firmware(*this);
    // Leaving the page keeps the port even without the one-time flag, and a pending flag is used
    // up on either path.
    if (m_skipPortOnce || m_leavingPage) {
        m_skipPortOnce = false;
    } else {
        AddCommand(new CmdPortClear);
        AddCommand(new CmdPortSelect);
    }
    CamEditCmdGroups::VideoModeToChannel(*this);
    for (AbstractCamEditCmd *cmd :
         QuickCmdList{new CmdSourceTypeShow, new CmdSourcePathStmShow, new CmdSourcePathStmProtocolLoad,
                      new CmdSourcePathFileClear, new CmdSourcePathFileShow})
        AddCommand(cmd);
    CamEditCmdGroups::VideoFormat(*this);
    CamEditCmdGroups::Audio(*this, m_selectSource);
    for (AbstractCamEditCmd *cmd :
         QuickCmdList{new CmdIpEnable, new CmdPortEnable, new CmdClientIdShow, new CmdClientSecretShow})
        AddCommand(cmd);
    // The source type's choices are loaded together with their clearing: loading onto the kept
    // list of a user-defined source being left would list every type twice.
    if (!keepUserSource) {
        for (AbstractCamEditCmd *cmd : QuickCmdList{
                 new CmdSourceTypeClear, new CmdSourceTypeLoad, new CmdSourceTypeSelect(m_selectSource),
                 new CmdSourcePathStmClear, new CmdSourcePathStmSelect(m_selectSource)})
            AddCommand(cmd);
    }
    // The account the model suggests, unless the page is being left or a renew brought the
    // capability of the account the user typed.
    if (!m_leavingPage && !m_renewedRefresh)
        CamEditCmdGroups::SuggestedAccount(*this, m_selectSource);
    ExecuteAll();
    // The fill begun by Refresh ends here; from now on a model change completes the camera name
    // again.
    m_refreshing = false;
}

void QuickCameraEdit::QuerySelectionInfo(int action, int stream)
{
    DpCameraSelector *selector = GetDpCameraSelector();
    CameraCapInfo *cap = GetCapInfo();
    // Set on every query, because the current source may have changed kind since the last one.
    selector->SetCapType(static_cast<CAM_CAP_TYPE>(cap->GetCapType()));
    selector->GetRuledSelection(cap->GetRawJson(), action, stream);
    // The quick path asks nothing: the rule engine's result is applied as it stands.
    ApplySelectionInfo();
}

void QuickCameraEdit::ApplySelectionInfo()
{
    ClearCommands();
    AddCommand(new CmdVideoReload);
    CamEditCmdGroups::RuleEngineAudio(*this);
    for (AbstractCamEditCmd *cmd :
         QuickCmdList{new CmdFovClear, new CmdFovLoad, new CmdFovSelect(m_streamSource)})
        AddCommand(cmd);
    CamEditCmdGroups::StreamSetup(*this, m_streamSource);
    CamEditCmdGroups::StreamProfiles(*this, m_streamSource);
    AddCommand(new CmdStmProfileEnable);
    ExecuteAll();
}

void QuickCameraEdit::SlotCapRenewed(const bool &)
{
    // Nothing to renew while the fetched capability still matches the choice; any brand, model or
    // firmware change resets the flag.
    if (m_renewCap)
        return;
    // The renewed capability is fetched at once; the port and account the user typed stay.
    m_skipPortOnce = true;
    // Does two jobs: it takes RefreshCapInfo past the due test and keeps ApplyCapInfo from
    // suggesting an account. It is set before the fetch because the answer may come at once.
    m_renewedRefresh = true;
    CheckSwitchCap();
    RefreshCapInfo();
}

void QuickCameraEdit::SlotUserDefinedCapTested(const Json::Value &jsonParam)
{
    // isObject comes before isMember because jsoncpp's isMember expects an object or null. A
    // result that arrives while m_renewCap is true is ignored.
    if (!IsCurrentCameraUserDefined() || !jsonParam.isObject() || !jsonParam.isMember("videoType") ||
        m_renewCap)
        return;
    // Makes the user-defined source current first, so that the query at the end reads the source
    // updated here.
    CheckSwitchCap();
    GetUserDefinedCapInfo()->UpdateParam(jsonParam);
    // A batch of its own: the commands of the previous batch must not run again with it.
    ClearCommands();
    CamEditCmdGroups::VideoFormat(*this);
    ExecuteAll();
    // The test result counts as a fetched capability, so leaving the page needs no further probe
    // until a later change resets the flag.
    m_renewCap = true;
    QuerySelectionInfo(SEL_VIDEO_TYPE, -1);
}

int QuickCameraEdit::GetCurrentAudioType()
{
    auto *audio = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_AUDIO_FORMAT, {}));
    if (!audio) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Audio editor is null");
        return 0;
    }
    // The audio commands keep the format's code beside its shown (translated) text.
    const QVariant code = audio->currentData(Qt::UserRole);
    // An item holding the integer 2 returns 2 without its text being read. An item without data,
    // or no selection at all, gives an invalid QVariant and falls through to mapping the text.
    if (code.type() == QVariant::Int)
        return code.toInt();
    return CamCapUtils::MapAudioType(audio->currentText());
}
