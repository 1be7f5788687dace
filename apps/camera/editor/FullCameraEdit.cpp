/*
 * Ties the full camera editor window together: it builds the frame, starts and finishes a load,
 * routes editor indices to pages and forwards the rest to its parts. The parts are made in the
 * constructor and share one CamEditState, so a flag that one part sets steers the others. In the
 * edit mode Refresh asks for the record and SlotCamInfoRefresh goes on when the answer arrives;
 * while a camera is added, Refresh goes on through the vendor data in the same call. Helpers such
 * as the camera record and the command executor are made on first use. InitUi has to run before
 * status and progress requests have an effect.
 */
#include "apps/camera/editor/FullCameraEdit.h"

#include <QHideEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/CamEditCapFlow.h"
#include "apps/camera/editor/CamEditFieldChanges.h"
#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/CamEditPageFill.h"
#include "apps/camera/editor/CamEditRules.h"
#include "apps/camera/editor/CamEditSaveFlow.h"
#include "apps/camera/editor/CamEditorRoute.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/ShareFolderInfo.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

// The mode is held in the window and in the shared state, both set from the same argument, so the
// window and its parts always test the same value.
FullCameraEdit::FullCameraEdit(BorvBaseWindow *parent, MODE mode)
    : CamBaseEditWindow(parent), m_mode(mode), m_state(mode)
{
    // Closing frees the window and its child objects, so whoever keeps a pointer to it over an
    // event loop turn needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::FULL_EDITOR_MIN_SIZE));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_HELP, true);
    // An invalid mode is only logged and the window is still built; Refresh refuses to load
    // anything for it later.
    if (!CamEditRules::IsValidMode(mode))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera editor mode invalid '%d'",
                 static_cast<int>(mode));
    // The parts are made before any page, because the window's getters and slots forward to these
    // pointers without a null test.
    m_pages = new CamEditPageBuilder(this, m_state);
    m_fill = new CamEditPageFill(this, m_state);
    m_caps = new CamEditCapFlow(this, m_state);
    m_changes = new CamEditFieldChanges(this, m_state);
    m_save = new CamEditSaveFlow(this, m_state);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &FullCameraEdit::SlotClose);
}

FullCameraEdit::~FullCameraEdit()
{
    // A continuation waiting for a capability is dropped with the window.
    m_caps->DropCapWait();
}

// ---- Building ----------------------------------------------------------------------------------

void FullCameraEdit::InitUi()
{
    if (m_state.uiInited)
        return;
    InitFrame();
    GetDeviceEdit()->InitUi();
    // Set last: while the frame and the device page are being built, status and progress requests
    // are dropped, so none reaches a bottom bar that does not exist yet.
    m_state.uiInited = true;
}

void FullCameraEdit::InitFrame()
{
    if (m_frameInited)
        return;
    // Set before the work, so that a call which comes back here while the tabs are being built
    // returns at once and does not build a second frame.
    m_frameInited = true;
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 10, 10, 0);
    // The tabs come before the groups: InitGroups skips tabs that do not exist, so in the reverse
    // order the hash would lack their pages and Save would find no group.
    m_pages->BuildTabs(content);
    m_save->InitGroups();
    layout->addWidget(m_pages->LeftTabs(), 1);

    m_bottomBar = new BorvBottomBar(GetBody());
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    // Save stores the group of the current left tab.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, m_save,
            &CamEditSaveFlow::SlotSave);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &FullCameraEdit::SlotClose);

    AddContent(content);
    AddBottom(m_bottomBar);
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_camera));
    // Beside the left tabs the device page keeps its form and snapshot side by side.
    resize(minimumSize().expandedTo(QSize(1040, 640)));
}

void FullCameraEdit::hideEvent(QHideEvent *event)
{
    // Takes the camera's name, which SlotCamInfoRefresh put there, out of the title, so that a
    // window shown again does not start with the last camera's name or inner pages.
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_camera));
    m_pages->ShowFirstPages();
    CamBaseEditWindow::hideEvent(event);
}

void FullCameraEdit::SlotClose()
{
    // Any group with a change is asked about, not only the current one: a refused save may
    // have taken the user away from the page that holds it.
    auto *grouped = qobject_cast<BorvGroupedLeftTabWidget *>(m_pages->LeftTabs());
    // The cast gives null when the left tabs are missing or of another kind; the window then
    // closes without a question.
    if (grouped && grouped->IsAnyGroupDirty()) {
        // The answer comes as a signal, so this method returns with the window still open. Only
        // Yes closes it; any other end of the box leaves the edits in place.
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
        return;
    }
    close();
}

void FullCameraEdit::SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval)
{
    // The whole request is dropped here, its mask included, so in MODE_ADD a caller can neither
    // mask nor unmask the window this way.
    if (m_state.IsAdd() || !m_state.uiInited)
        return;
    // While the reload after a save runs, types 0 and 3 both come out as STATUS_KEEP. The mask
    // part below still runs, so the window is masked and unmasked around the reload although the
    // text does not move.
    switch (CamEditRules::StatusAction(Type, m_state.postSaveRefresh)) {
        case CamEditRules::STATUS_KEEP:
            break;
        case CamEditRules::STATUS_LOADING:
            m_bottomBar->SlotShowLoading(strText, Interval);
            break;
        case CamEditRules::STATUS_SUCCESS:
            m_bottomBar->SlotShowSuccess(strText, Interval);
            break;
        case CamEditRules::STATUS_WARNING:
            m_bottomBar->SlotShowWarning(strText, Interval);
            break;
        case CamEditRules::STATUS_CLEAR:
            m_bottomBar->SlotClearStatus(0);
            break;
    }
    // Mask 1 masks and 2 unmasks; any other value leaves the mask as it is. A request for a mask
    // that is already up is ignored, so two loading requests in a row need only one unmask.
    if (Mask == 1 && !IsMasking()) {
        SlotMask(true);
        // Draws at once and not at the next event loop turn, so the user sees the mask before a
        // long fill that follows in the same call.
        repaint();
    } else if (Mask == 2) {
        SlotUnmask();
    }
}

void FullCameraEdit::SlotShowProgressWidget(QString text)
{
    if (m_state.IsAdd() || !m_state.uiInited)
        return;
    // Made on the first request and reused; later requests only change its text and bring it to
    // the front.
    if (!m_progress)
        m_progress = BorvProgressWidget::Create(this, QString(), BorvProgressWidget::AUTO_UPDATE);
    m_progress->SetText(text);
    m_progress->show();
    m_progress->raise();
}

void FullCameraEdit::SlotHideProgressWidget()
{
    if (m_state.IsAdd() || !m_state.uiInited || !m_progress)
        return;
    m_progress->hide();
}

// ---- Loading -----------------------------------------------------------------------------------

void FullCameraEdit::Refresh()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Full camera editor refreshing");
    // Where this ends depends on the mode: VendorInfoRefreshed clears it for MODE_ADD, the end of
    // the branch below for a batch add whose record is at hand, and a failed load of a saved
    // camera clears it in SlotCamInfoRefresh.
    m_state.refreshing = true;
    ResetDataSource();
    if (m_mode == MODE_ADD || m_mode == MODE_BATCH_ADD) {
        // A new camera: no saved record, the device page is filled from the vendor database (in
        // the batch-add mode with the wizard's brand, model and choices), then the pages from
        // the model's capability.
        if (m_mode == MODE_BATCH_ADD)
            m_caps->SetHandedCapPending(!m_caps->HandedCapReady());
        // The recording page offers the receiving server's shares (listed when first asked;
        // the wizard gives another server's id and relists them).
        GetShareFolderInfo();
        // Has an effect in the batch add only, since SlotSetStatusWidget drops requests in
        // MODE_ADD.
        SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        emit SigBeforeRefresh();
        // Called directly, not through a signal, so the vendor data is applied before the test of
        // the handed record below.
        VendorInfoRefreshed();
        // The batch's pages are filled (or wait for the record): later fills are the user's.
        if (m_mode == MODE_BATCH_ADD && !m_caps->IsHandedCapPending())
            m_state.refreshing = false;
        return;
    }
    if (m_mode != MODE_EDIT) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
        return;
    }
    // Checked before the window is masked: no answer would come for an invalid id, and nothing
    // would lift the mask again.
    if (!IsValidCamId(m_state.camId)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cam id in camera editor is not valid");
        return;
    }
    SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    emit SigBeforeRefresh();
    // GetCamInfo makes the record and connects its answer on first use, which is why the next line
    // may use the member directly.
    GetCamInfo()->SetCamId(m_state.camId);
    // False allows the cached record; the reload after a save passes true, since the cache may
    // still hold the values from before it. The answer arrives in SlotCamInfoRefresh.
    m_state.camInfo->Refresh(false);
    if (EventDetectionTab *events = m_pages->EventTabIfMade())
        events->SetCamData(m_state.camId, EventDetectionTab::TAB_MOTION);
}

void FullCameraEdit::SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg)
{
    if (!blSuccess) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
        // Cleared before the status request: with the flag still set, type 3 would be kept back
        // and "Setting applied." would stay beside the error message.
        m_state.postSaveRefresh = false;
        // Mask 2 takes away the mask that the start of the load put up; without it the window
        // would stay blocked after a failure.
        SlotSetStatusWidget(3, QString(), 2, 0);
        m_state.refreshing = false;
        return;
    }
    CamInfo *camera = m_state.camInfo;
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_edit_camera),
                                           camera->GetCamDeviceInfo().name));
    // The device page has to be initialised before RunSavedDeviceBatch below fills it with the
    // saved values.
    GetDeviceEdit()->InitUi();
    // The I/O modules of the camera's own recording server.
    GetIOModuleCap()->SetCrvId(camera->GetOwnerCrvId());
    // The server id is set first, so the request goes out for that server. The member is not null
    // here, because the getter above made it.
    m_ioModuleCap->Refresh();
    // The recording page picks its archive folder from the server's shares: listed now, they are
    // there however late the page is built (a save may build it).
    GetShareFolderInfo();
    m_fill->RunSavedDeviceBatch();
    m_pages->DeviceIfMade()->UpdateUniqueNameList();
    // The order counts: the switch settles which record is current, AcceptCurrent takes that one
    // as the baseline, and the fetch is then made for the same record. On this path the refreshing
    // flag stays set, since the pages do not hold the loaded data yet.
    m_caps->CheckSwitchCap();
    // The record of the saved camera is the accepted one: only a later switch counts as changed.
    m_caps->AcceptCurrent();
    m_caps->RefetchCurrent();
}

void FullCameraEdit::VendorInfoRefreshed()
{
    GetDeviceEdit()->InitUi();
    m_caps->ApplyVendorInfo();
    emit SigRefresh(0);
    // Only the first fill of a camera being added takes this branch. The batch add, and a vendor
    // update that arrives later, are handled like a change of the model.
    if (m_mode == MODE_ADD && m_state.refreshing) {
        // Refresh leaves the clearing to this place in MODE_ADD; the next call then goes to the
        // other branch.
        m_state.refreshing = false;
        m_caps->CheckSwitchCap();
        m_caps->UpdateRenewCapVisible();
        // The model the list starts on is a choice like any other: its record is fetched (or
        // taken from the preload) so that the pages can follow it.
        auto *model = qobject_cast<BorvComboBox *>(GetEditor(EDITOR_IDX_MODEL, {}));
        // An index of -1 means that nothing is selected, and an empty text names no model; in both
        // cases there is no record to fetch. The last test leaves out a fetch that is not due.
        if (model && model->currentIndex() >= 0 && !model->currentText().isEmpty() && IsTimeToRefreshCap())
            RefreshCapInfo();
    } else {
        m_changes->SlotModelChanged();
    }
}

// ---- Data ----------------------------------------------------------------------------------------

CamInfo *FullCameraEdit::GetCamInfo()
{
    // The connection is made together with the record, so repeated calls do not make
    // SlotCamInfoRefresh run twice for one answer.
    if (!m_state.camInfo) {
        m_state.camInfo = new CamInfo(this);
        connect(m_state.camInfo, &CamInfo::SigCamInfoRefresh, this, &FullCameraEdit::SlotCamInfoRefresh);
    }
    return m_state.camInfo;
}

DpCameraSelector *FullCameraEdit::GetDpCameraSelector()
{
    // The selector is told its editor right after it is made, before a caller can get hold of it.
    if (!m_selector) {
        m_selector = DpCameraSelector::Create(this);
        m_selector->SetCameraEdit(this);
    }
    return m_selector;
}

CameraVendorInfo *FullCameraEdit::GetVendorInfo()
{
    return GlobalStore::GetCamVendorInfo();
}

int FullCameraEdit::GetCamIdOnRec()
{
    // 0 stands for no record, as in the add modes before anything asked for one; the question
    // itself does not make a record.
    if (!m_state.camInfo)
        return 0;
    // With a server id of 0 the editor's own camera id is the answer; another server has its own
    // number for the same camera. For camId 12 a server id of 0 gives 12, while a server id of 3
    // gives the number kept in the record.
    return GetCrvId() != 0 ? m_state.camInfo->GetCamIdOnRecServer() : m_state.camId;
}

QString FullCameraEdit::GetHelpIndex()
{
    // Asks for the device page only if it is there, so that a request for help builds no page.
    DeviceEdit *device = m_pages->DeviceIfMade();
    const QString page = device ? device->GetHelpIndex() : QString();
    // The application's general help entry stands in while there is no device page or the page
    // names no entry of its own.
    return page.isEmpty() ? HelpUtils::GetHelpIndex(APP_CAMERA) : page;
}

ShareFolderInfo *FullCameraEdit::GetShareFolderInfo()
{
    if (!m_shareFolders) {
        m_shareFolders = new ShareFolderInfo(this);
        // The archive rows follow the list once it is there, unless the user changed the page.
        connect(m_shareFolders, &ShareFolderInfo::SigRefresh, m_fill,
                &CamEditPageFill::SlotShareFoldersListed);
        // The connection and the server id both come before the request, so an answer that comes
        // at once still reaches the page fill and is for the right server. Later calls hand out
        // the held object without listing again.
        m_shareFolders->SetCrvId(GetCrvId());
        m_shareFolders->Refresh();
    }
    return m_shareFolders;
}

IOModuleCap *FullCameraEdit::GetIOModuleCap()
{
    if (!m_ioModuleCap) {
        // Unlike the share list, this one is not requested here: the caller sets the server id and
        // calls Refresh, as SlotCamInfoRefresh does.
        m_ioModuleCap = new IOModuleCap(this);
        connect(m_ioModuleCap, &IOModuleCap::SigRefresh, m_fill, &CamEditPageFill::SlotUpdateIOModule);
    }
    return m_ioModuleCap;
}

CamEditCmdExecutor *FullCameraEdit::GetCmdExecutor()
{
    if (!m_executor) {
        m_executor = new CamEditCmdExecutor(this);
        // The parameters are taken over, changed and written back, so fields not named here keep
        // the values the executor gave them.
        CamEditCmdParams params = m_executor->GetCmdParams();
        if (CamEditRules::IsValidMode(m_mode))
            params.editorType = CamEditRules::EditorType(m_mode);
        else
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
        // These are the sources at the moment the executor is made; RunParams reads them from the
        // state on each call.
        params.capSource = m_state.capSource;
        params.dpSource = m_state.dpSource;
        m_executor->SetCmdParams(params);
    }
    return m_executor;
}

void FullCameraEdit::SetCmdParams(const CamEditCmdParams &params)
{
    GetCmdExecutor()->SetCmdParams(params);
}

CamEditCmdParams FullCameraEdit::RunParams() const
{
    // Starts from default parameters on each call, so nothing from an earlier run is carried over.
    // Outside the batch add only the editor type and the two sources differ from the defaults.
    CamEditCmdParams params;
    params.editorType = CamEditRules::EditorType(m_mode);
    params.capSource = m_state.capSource;
    params.dpSource = m_state.dpSource;
    // The batch-add wizard's brand, model and choices, which its Select commands take.
    if (m_executor && m_mode == MODE_BATCH_ADD) {
        // Reads the existing executor and does not make one: this method is const, and without an
        // executor no wizard choices have been handed over.
        const CamEditCmdParams &handed = m_executor->GetCmdParams();
        params.vendor = handed.vendor;
        params.model = handed.model;
        params.firmware = handed.firmware;
        params.videoMode = handed.videoMode;
        params.channel = handed.channel;
        params.mountType = handed.mountType;
        params.tvStandard = handed.tvStandard;
    }
    return params;
}

void FullCameraEdit::ResetDataSource()
{
    const int source = CamEditRules::DefaultSource(m_mode);
    // An invalid mode gives -1; both sources then keep their values, so no command runs with a
    // source that does not exist.
    if (source < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", static_cast<int>(m_mode));
        return;
    }
    // Both sources move together at the start of a load: to the saved camera in the edit mode, to
    // the capability in the two add modes.
    m_caps->SetBothSources(source);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Cap source = '%d', Dp source = '%d'", m_state.capSource,
             m_state.dpSource);
}

void FullCameraEdit::DisableVideoForUserDefined()
{
    // The video format has a field on both pages under the same index, so each page is asked
    // directly; the window's own GetEditor would answer with only one of them.
    auto *device = qobject_cast<BorvComboBox *>(GetDeviceEdit()->GetEditor(EDITOR_IDX_VIDEO_FORMAT));
    auto *video = qobject_cast<BorvComboBox *>(GetVideoEdit()->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    if (!device || !video) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Video combobox from device or video is null");
        return;
    }
    // blockSignals returns the former state, which is put back at the end in place of a plain
    // false, so a block set by a caller survives. Meanwhile clear and addItem on the video box do
    // not set off the change handlers.
    const bool deviceBlocked = device->blockSignals(true);
    const bool videoBlocked = video->blockSignals(true);
    if (IsCurrentCameraUserDefined()) {
        // The video page only mirrors the choice made on the device page: if that shows H.264,
        // this list holds the single item H.264 and cannot be changed.
        video->clear();
        video->addItem(device->currentText());
        video->setEnabled(false);
    } else {
        // Only the lock is lifted; the items stay as they are until something else fills the list.
        video->setEnabled(true);
    }
    video->blockSignals(videoBlocked);
    device->blockSignals(deviceBlocked);
}

// ---- Editor indices ------------------------------------------------------------------------------

QWidget *FullCameraEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    // The index is compared before the camera is asked about, so requests for other fields never
    // run the user-defined test.
    const bool userDefinedAdd =
        m_mode == MODE_ADD && index == EDITOR_IDX_VIDEO_FORMAT && IsCurrentCameraUserDefined();
    // Callers must be ready for null: an index outside the valid range, one in a gap and one of an
    // edit-only page in an add mode all end without a widget. The last two share CAM_PAGE_NONE and
    // its log line.
    switch (CamEditorRoute::EditorPage(index, m_mode == MODE_EDIT, userDefinedAdd)) {
        case CAM_PAGE_INVALID:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "invalid Index = %d", static_cast<int>(index));
            return nullptr;
        case CAM_PAGE_NONE:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled case, Index = %d",
                     static_cast<int>(index));
            return nullptr;
        case CAM_PAGE_DEVICE:
            // The device page takes no arguments, so args is dropped here and handed on to the
            // other pages.
            return GetDeviceEdit()->GetEditor(index);
        case CAM_PAGE_VIDEO:
            return GetVideoEdit()->GetEditor(index, args);
        case CAM_PAGE_DEV_ADV:
            return GetDevAdvEdit()->GetEditor(index, args);
        case CAM_PAGE_LIVEVIEW:
            return GetLiveviewEdit()->GetEditor(index, args);
        case CAM_PAGE_LIVEVIEW_ADVANCE:
            return GetLiveviewAdvanceEdit()->GetEditor(index, args);
        case CAM_PAGE_RECORD:
            return GetRecordEdit()->GetEditor(index, args);
        case CAM_PAGE_RECORD_PROFILE:
            return GetRecordProfileEdit()->GetEditor(index, args);
        case CAM_PAGE_SCHEDULE:
            return GetScheduleEdit()->GetEditor(index, args);
        case CAM_PAGE_REC_ADV:
            return GetRecAdvEdit()->GetEditor(index, args);
        case CAM_PAGE_EDGE_STORAGE:
            return GetEdgeStorageEdit()->GetEditor(index, args);
        case CAM_PAGE_EDGE_RETRIEVE:
            return GetEdgeRetrieveEdit()->GetEditor(index, args);
        case CAM_PAGE_INTERCOM:
            return GetIntercomEdit()->GetEditor(index, args);
        case CAM_PAGE_OPT_GENERAL:
            return GetOptimizationGeneral()->GetEditor(index, args);
        case CAM_PAGE_OPT_ADVANCED:
            return GetOptimizationAdvanced()->GetEditor(index, args);
        case CAM_PAGE_EXT_DI:
            return GetIoPortExtDiEdit()->GetEditor(index, args);
        default:
            // The page of this index is not part of this editor yet.
            return nullptr;
    }
}

void FullCameraEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args)
{
    // There is no user-defined case here: for index 10 the video page's field is shown or hidden
    // even while GetEditor hands out the one on the device page. An index without a page is logged
    // and changes nothing.
    switch (CamEditorRoute::VisibilityPage(index, m_mode == MODE_EDIT)) {
        case CAM_PAGE_INVALID:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "invalid Index = %d", static_cast<int>(index));
            break;
        case CAM_PAGE_NONE:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled case, Index = %d",
                     static_cast<int>(index));
            break;
        case CAM_PAGE_DEVICE:
            GetDeviceEdit()->SetEditorVisible(index, visible);
            break;
        case CAM_PAGE_VIDEO:
            GetVideoEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_DEV_ADV:
            GetDevAdvEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_LIVEVIEW:
            GetLiveviewEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_LIVEVIEW_ADVANCE:
            GetLiveviewAdvanceEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_RECORD:
            GetRecordEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_RECORD_PROFILE:
            GetRecordProfileEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_SCHEDULE:
            GetScheduleEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_REC_ADV:
            GetRecAdvEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_EDGE_STORAGE:
            GetEdgeStorageEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_EDGE_RETRIEVE:
            GetEdgeRetrieveEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_INTERCOM:
            GetIntercomEdit()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_OPT_GENERAL:
            GetOptimizationGeneral()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_OPT_ADVANCED:
            GetOptimizationAdvanced()->SetEditorVisible(index, visible, args);
            break;
        case CAM_PAGE_EXT_DI:
            GetIoPortExtDiEdit()->SetEditorVisible(index, visible, args);
            break;
        default:
            break;
    }
}

// ---- The parts' members, as the editor's callers know them ----------------------------------------

// clang-format off
DeviceEdit *FullCameraEdit::GetDeviceEdit() { return m_pages->Device(); }
// The page getters down to the tab widgets keep nothing in the window; the page builder holds the
// pages, so callers see the same objects as the editor's parts.
VideoEdit *FullCameraEdit::GetVideoEdit() { return m_pages->Video(); }
DevAdvEdit *FullCameraEdit::GetDevAdvEdit() { return m_pages->DevAdv(); }
LiveviewEdit *FullCameraEdit::GetLiveviewEdit() { return m_pages->Liveview(); }
LiveviewAdvanceEdit *FullCameraEdit::GetLiveviewAdvanceEdit() { return m_pages->LiveviewAdvance(); }
RecordEdit *FullCameraEdit::GetRecordEdit() { return m_pages->Record(); }
ScheduleEdit *FullCameraEdit::GetScheduleEdit() { return m_pages->Schedule(); }
RecordProfileEdit *FullCameraEdit::GetRecordProfileEdit() { return m_pages->RecordProfile(); }
RecAdvEdit *FullCameraEdit::GetRecAdvEdit() { return m_pages->RecAdv(); }
IntercomEdit *FullCameraEdit::GetIntercomEdit() { return m_pages->Intercom(); }
OptimizationGeneral *FullCameraEdit::GetOptimizationGeneral() { return m_pages->OptGeneral(); }
OptimizationAdvanced *FullCameraEdit::GetOptimizationAdvanced() { return m_pages->OptAdvanced(); }
EventDetectionTab *FullCameraEdit::GetEventDetectionTab() { return m_pages->EventTab(); }
// Goes through the event tab and dereferences it at once, so the builder must be able to give the
// tab when this is called.
EventDetectionMotion *FullCameraEdit::GetEventDetectionMotion() { return m_pages->EventTab()->GetEventDetectionMotion(); }
EventDetectionGroup *FullCameraEdit::GetEventDetectionGroup() const { return m_pages->EventGroup(); }
DIEdit *FullCameraEdit::GetDIEdit() { return m_pages->DI(); }
DOEdit *FullCameraEdit::GetDOEdit() { return m_pages->DO(); }
IoPortExtDiEdit *FullCameraEdit::GetIoPortExtDiEdit() { return m_pages->ExtDi(); }
IoPortGroup *FullCameraEdit::GetIoPortGroup() const { return m_pages->IoGroup(); }
EdgeStorageEdit *FullCameraEdit::GetEdgeStorageEdit() { return m_pages->EdgeStorage(); }
EdgeRetrieveEdit *FullCameraEdit::GetEdgeRetrieveEdit() { return m_pages->EdgeRetrieve(); }
BorvTabWidget *FullCameraEdit::GetRecordTabWidget() const { return m_pages->FilledRecordTabs(); }
BorvTabWidget *FullCameraEdit::GetOptimizationTabWidget() const { return m_pages->FilledOptimizationTabs(); }
BorvTabWidget *FullCameraEdit::GetIoPortTabWidget() const { return m_pages->FilledIoTabs(); }
BorvTabWidget *FullCameraEdit::GetEdgeTabWidget() const { return m_pages->FilledEdgeTabs(); }
EdgeSettingsGroup *FullCameraEdit::GetEdgeSettingsGroup() const { return m_pages->EdgeGroup(); }
bool FullCameraEdit::IsLeftTabShown(QWidget *page) const { return m_pages->IsLeftTabShown(page); }
BorvLeftTabWidget *FullCameraEdit::GetLeftTabWidget() const { return m_pages->LeftTabs(); }
BorvTabWidget *FullCameraEdit::GetDeviceTabWidget() const { return m_pages->DeviceTabs(); }
BorvTabWidget *FullCameraEdit::GetLiveviewTabWidget() const { return m_pages->FilledLiveviewTabs(); }
void FullCameraEdit::SaveAllEditOriginalState() { m_pages->SaveAllOriginalState(); }
void FullCameraEdit::SlotEnsureVideoEditInited() { m_pages->SlotEnsureVideoEditInited(); }
void FullCameraEdit::SlotEnsureRecordEditInited() { m_pages->SlotEnsureRecordEditInited(); }
void FullCameraEdit::SlotEnsureExtDiEditInited() { m_pages->SlotEnsureExtDiEditInited(); }
void FullCameraEdit::SlotEnsureRecordProfileEditInited() { m_pages->SlotEnsureRecordProfileEditInited(); }
void FullCameraEdit::SlotEnsureScheduleEditInited() { m_pages->SlotEnsureScheduleEditInited(); }
void FullCameraEdit::SlotEnsureDevAdvEditInited() { m_pages->SlotEnsureDevAdvEditInited(); }
void FullCameraEdit::SlotEnsureRecAdvEditInited() { m_pages->SlotEnsureRecAdvEditInited(); }
void FullCameraEdit::SlotEnsureEdgeStorageEditInited() { m_pages->SlotEnsureEdgeStorageEditInited(); }
void FullCameraEdit::SlotEnsureEdgeRetrieveEditInited() { m_pages->SlotEnsureEdgeRetrieveEditInited(); }
void FullCameraEdit::SlotEnsureLiveviewEditInited() { m_pages->SlotEnsureLiveviewEditInited(); }
void FullCameraEdit::SlotEnsureOptimizationEditInited() { m_pages->SlotEnsureOptimizationEditInited(); }
void FullCameraEdit::SlotEnsureOptimizAdvEditInited() { m_pages->SlotEnsureOptimizAdvEditInited(); }
void FullCameraEdit::SlotEnsureIntercomEditInited() { m_pages->SlotEnsureIntercomEditInited(); }
void FullCameraEdit::SlotEnsureEventDetectionTabInited() { m_pages->SlotEnsureEventDetectionTabInited(); }
void FullCameraEdit::SlotEnsureLiveviewAdvanceEditInited() { m_pages->SlotEnsureLiveviewAdvanceEditInited(); }

void FullCameraEdit::SlotVideoEditInit() { m_fill->VideoEditInit(); }
void FullCameraEdit::FillModelPages() { m_fill->FillModelPages(); }

// May be null, as the save flow's own test of the same call shows; callers check before they use
// the record.
CameraCapInfo *FullCameraEdit::GetCapInfo() { return m_caps->CurrentOrDefault(); }
UpnpCapInfo *FullCameraEdit::GetUpnpCapInfo() { return m_caps->Sources().Upnp(); }
OnvifCapInfo *FullCameraEdit::GetOnvifCapInfo() { return m_caps->Sources().Onvif(); }
UserDefinedCapInfo *FullCameraEdit::GetUserDefinedCapInfo() { return m_caps->Sources().UserDefined(); }
void FullCameraEdit::SetCapInfo(CameraCapInfo *info) { m_caps->SetCapInfo(info); }
bool FullCameraEdit::CheckSwitchCap() { return m_caps->CheckSwitchCap(); }
CameraCapInfo *FullCameraEdit::GetPrevCapInfo() const { return m_caps->Previous(); }
void FullCameraEdit::ApplyCapInfo() { m_caps->ApplyCapInfo(); }
void FullCameraEdit::ApplyVendorInfo() { m_caps->ApplyVendorInfo(); }
void FullCameraEdit::QuerySelectionInfo(int action, int stmNo) { m_caps->QuerySelectionInfo(action, stmNo); }
void FullCameraEdit::ApplySelectionInfo() { m_caps->ApplySelectionInfo(); }
BorvMsgWidget *FullCameraEdit::GetPendingBox() const { return m_caps->PendingBox(); }
bool FullCameraEdit::IsTimeToRefreshCap() { return m_caps->IsTimeToRefreshCap(); }
bool FullCameraEdit::RefreshCapInfo() { return m_caps->RefreshCapInfo(); }
bool FullCameraEdit::IsOnvifParamChanged() { return m_caps->IsOnvifParamChanged(); }
// The callback is moved on, so the capability flow holds it until the record is there, the wait
// fails or the window's destructor drops it.
void FullCameraEdit::WaitForNewCap(std::function<void(bool ready)> then) { m_caps->WaitForNewCap(std::move(then)); }
bool FullCameraEdit::IsWaitingForCap() const { return m_caps->IsWaitingForCap(); }
void FullCameraEdit::SetCapWaitLimit(int ms) { m_caps->SetCapWaitLimit(ms); }
// Handled here and not in the capability flow: the start of a fetch only asks for the loading text
// and the mask. During the reload after a save the text is kept back and just the mask goes up.
void FullCameraEdit::SlotCapInfoBeforeRefresh() { SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0); }
// sender() has to be read in this object, which received the signal; inside the capability flow,
// reached by a plain call, it would be null. The flow uses it to tell which record has answered.
void FullCameraEdit::SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state) { m_caps->CapInfoRefreshed(sender(), state); }
void FullCameraEdit::SlotUserCapInfoRefreshError(QString strErrorMsg) { m_caps->UserCapInfoRefreshError(strErrorMsg); }
// As above, the answering object is passed on, because it is known only while this slot runs for a
// signal.
void FullCameraEdit::SlotHandedCapRefetched(CAMERA_CAP_REFETCH_STATE state) { m_caps->HandedCapRefetched(sender(), state); }
void FullCameraEdit::SlotCapRenewed(const bool &blCapNeedUpdate) { m_caps->CapRenewed(blCapNeedUpdate); }
void FullCameraEdit::SlotCapUpdated(const QString &strErrorMessage) { m_caps->CapUpdated(strErrorMessage); }
void FullCameraEdit::SlotConnectionTested(const QString &strErrorMessage) { m_caps->ConnectionTested(strErrorMessage); }
void FullCameraEdit::SlotUserDefinedCapTested(Json::Value jsonParam) { m_caps->UserDefinedCapTested(jsonParam); }
void FullCameraEdit::SlotDeviceTabBeforeChange(QWidget *pCurTabPage, QWidget *pNextTabPage) { m_caps->DeviceTabBeforeChange(pCurTabPage, pNextTabPage); }

void FullCameraEdit::SlotCamSearchApplied() { m_changes->SlotCamSearchApplied(); }
void FullCameraEdit::SlotVendorChanged() { m_changes->SlotVendorChanged(); }
void FullCameraEdit::SlotModelChanged() { m_changes->SlotModelChanged(); }
void FullCameraEdit::SlotFirmwareChanged() { m_changes->SlotFirmwareChanged(); }
void FullCameraEdit::SlotVideoModeChanged() { m_changes->SlotVideoModeChanged(); }
void FullCameraEdit::SlotMntTypeChanged() { m_changes->SlotMntTypeChanged(); }
void FullCameraEdit::SlotSourceTypeChanged() { m_changes->SlotSourceTypeChanged(); }
void FullCameraEdit::SlotConfirmFirmwareChange() { m_changes->SlotConfirmFirmwareChange(); }

BorvRevertable *FullCameraEdit::GetGroupRevertable(QWidget *page) { return m_save->GetGroupRevertable(page); }
bool FullCameraEdit::IsSameGroup(QWidget *first, QWidget *second) { return m_save->IsSameGroup(first, second); }
BasicTabGroup *FullCameraEdit::GetBasicTabGroup() const { return m_save->GetBasicTabGroup(); }
// The bottom bar's Save button is connected straight to the save flow, so this is a second way to
// the same slot for callers that hold only the window.
void FullCameraEdit::SlotSave() { m_save->SlotSave(); }
// A text such as "Stream 3" gives 3, and one without a digit from 1 to 6 gives -1, which callers
// must not use as a stream number.
int FullCameraEdit::StreamNumberOf(const QString &text) { return CamEditRules::StreamNumberOf(text); }
// clang-format on
