/*
 * Feeds one analytics task into a settings form and the zone overlay of a live camera cell, and
 * joins the two again on export. Import takes over the task, camera and type ids; a new camera
 * starts a request whose answer fills m_mediaInfo, watches the camera's status and starts the
 * picture. m_editMode decides whether form and overlay can be edited and what the preview button
 * says, and a click on that button never flips it directly. Opening the adjuster is a chain of
 * asynchronous steps, with the owner's mask up while it loads and reserves.
 */
#include "apps/videoanalytics/VAParamPage.h"

#include <cmath>

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/SignalCollector.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VASimulator.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "apps/videoanalytics/VATaskRules.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VASettingForm.h"
#include "player/view/BorvIvaView.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/window/WindowLookups.h"

namespace VAParamPageFile {
// The player's least size; it keeps the camera's aspect ratio inside.
constexpr int kPlayerMinWidth = 320;
constexpr int kPlayerMinHeight = 180;
// The parameter adjuster holds the task ("transientSts").
constexpr int kAdjusting = 3;

// Exactly these four values count as bad; another one, such as 1, gives false.
// SlotCamStatusChanged asks this after it has passed the status on to the picture.
bool IsBadCamStatus(int status)
{
    return status == 0 || status == 5 || status == 6 || status == -100;
}
}  // namespace VAParamPageFile

// Builds the form column first, then an empty player column beside it that InitPlayer fills, at
// once or later with playerLater. The preview button gets a parent but no place in the layout
// here; GetBtnPreview hands it out.
VAParamPage::VAParamPage(QWidget *parent, bool wizard, bool playerLater) : QWidget(parent), m_wizard(wizard)
{
    // The form scrolls in its column: its rows keep their height on a short window.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_form = new VASettingForm(scroll, false);
    scroll->setWidget(m_form);
    // The column is as wide as the form plus a vertical scroll bar, so that the bar takes nothing
    // from the form's width; with the horizontal bar off, no bar would lead to the part cut off.
    // The form's width is read once, here.
    scroll->setFixedWidth(m_form->width() + scroll->verticalScrollBar()->sizeHint().width());
    m_playerColumn = new QVBoxLayout;
    m_playerColumn->setContentsMargins(0, 0, 0, 0);
    m_playerColumn->setSpacing(0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(scroll);
    layout->addLayout(m_playerColumn, 1);

    m_btnPreview = new BorvToggleButton(this);
    m_btnPreview->setCheckable(true);
    m_btnPreview->setText(StrTable::LoadStr(StrTable::video_analytics_save_and_preview));

    // A new stream profile restarts the picture only when there is a cell and a loaded camera.
    // Before that nothing is lost: PlayCam reads the profile from the form whenever it starts.
    connect(m_form, &VASettingForm::SigStmProfileCmbChanged, this, [this]() {
        if (m_view && m_mediaInfo.cameraId != 0) {
            PlayCam();
        }
    });
    connect(m_form, &VASettingForm::SigObjectSizeEditClicked, this, &VAParamPage::SlotOpenObjectSizeEditWindow);
    connect(m_form, &VASettingForm::SigOpenSimulator, this, &VAParamPage::SlotCheckRecForSimulate);
    connect(m_btnPreview, &QAbstractButton::clicked, this, &VAParamPage::SlotBtnPreviewClicked);
    AddRevertable(m_form);
    if (!playerLater) {
        InitPlayer();
    }
}

// A second call returns at once, so Import can call it without knowing whether the page was built
// with playerLater.
void VAParamPage::InitPlayer()
{
    using namespace VAParamPageFile;
    if (m_view) {
        return;
    }
    m_view = qobject_cast<BorvIvaView *>(BorvBaseView::CreateView(VIEW_TYPE_VA_PARAM, this));
    m_view->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_view->setObjectName(QStringLiteral("PlayerWidget"));
    m_view->setStyleSheet(QStringLiteral("BorvBaseView#PlayerWidget{border: 1px solid #5a6068; margin-top: 0px}"));
    m_view->setMinimumSize(kPlayerMinWidth, kPlayerMinHeight);
    m_view->SetFixedAspectRatio(true);
    m_playerColumn->addWidget(m_view, 1);
    m_playerColumn->addSpacing(16);
    // The overlay joins the page's revertable group here, as the form did in the constructor, so
    // the group covers both. The last call gives the new overlay the current type, which
    // SetAnalyzeType may have set before there was an overlay to tell.
    GetOverlay()->BindSettingForm(m_form);
    AddRevertable(&GetOverlay()->GetRevertableGroup());
    SetAnlysViewMode(true);
}

// The status manager was given this page as a client. Qt cuts the signal connections of a dying
// object by itself, but it knows nothing of that registration.
VAParamPage::~VAParamPage()
{
    UnregisterCamStatusMgr();
}

// Null until InitPlayer has built the cell. Import builds it first and so uses the result
// untested; methods that may run on the form alone, such as Export and ResetOption, test it.
BorvOsdVideoAnalysisPanel *VAParamPage::GetOverlay() const
{
    return m_view ? m_view->GetVAPanel() : nullptr;
}

// The editor starts from the form's value for this field set and writes its result straight back
// there. The form is the receiver of the connection, so the connection ends with the form even if
// the window lives longer. A 2.3f arrives as about 2.29999995; times ten and rounded it is 23,
// stored as 2.3.
void VAParamPage::SlotOpenObjectSizeEditWindow(int FldSetIdx)
{
    const double percent = m_form->GetSmailObjectSizePercent(FldSetIdx);
    auto *window = new VAObjectSizeEditWindow(m_mediaInfo, true, percent,
                                              VAUtils::IsPeopleCountingType(static_cast<IVA_ANALYZE_TYPE>(m_analyzeType)));
    connect(window, &VAObjectSizeEditWindow::SigObjectSizeChanged, m_form,
            [form = m_form, FldSetIdx](float value) {
                // The signal's float carries one decimal: 2.3f is not 2.3 as a double.
                form->SetSmallObjectPercent(FldSetIdx, std::round(double(value) * 10.0) / 10.0);
            });
    OpenModalWin(this, window);
    emit SigObjectSizeEditorOpened(window);
}

// Form and overlay are filled before the commit, so that with commit the imported values become
// the state later changes are measured against. A task that is no JSON object is kept as an empty
// one, which gives task id 0 and type -1.
void VAParamPage::Import(const Json::Value &task, bool commit)
{
    InitPlayer();
    m_form->Import(task);
    GetOverlay()->Import(task, m_editMode, -1);
    GetOverlay()->SetCrvId(GetAppCrvId(this));
    m_task = task.isObject() ? task : Json::Value(Json::objectValue);
    m_taskId = JsonIn(m_task, "id", 0);
    m_analyzeType = JsonIn(m_task, "analyze_type", -1);
    const int cameraId = JsonIn(m_task, "camera_id", 0);
    // Only another camera is loaded and played; importing a task with the same camera keeps the
    // running video. Id 0, which is also the default for a missing member, loads nothing and
    // leaves the former camera in place.
    if (cameraId != 0 && cameraId != m_cameraId) {
        m_cameraId = cameraId;
        LoadCamData();
    }
    if (commit) {
        CommitChange();
    }
    if (!m_wizard) {
        UpdateBtnPreview();
    }
}

Json::Value VAParamPage::Export()
{
    Json::Value out = m_form->Export();
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        VTRYJson::ApplyTo(out, overlay->Export(), false);
    }
    return out;
}

Json::Value VAParamPage::ExportBasicFldSet() const
{
    return m_form->ExportBasicFldSet();
}

Json::Value VAParamPage::ExportOsdRegion() const
{
    BorvOsdVideoAnalysisPanel *overlay = GetOverlay();
    return overlay ? overlay->Export() : Json::Value(Json::objectValue);
}

void VAParamPage::SetCameraId(int cameraId)
{
    if (cameraId != 0 && cameraId != m_cameraId) {
        m_cameraId = cameraId;
        LoadCamData();
    }
}

// Choosing the type already set changes nothing, so zones and options entered for it stay. For a
// new type, form and overlay learn it first, and ResetOption then drops what was set under the old
// one.
void VAParamPage::SetAnalyzeType(IVA_ANALYZE_TYPE type)
{
    if (type == m_analyzeType) {
        return;
    }
    m_analyzeType = type;
    m_form->SetAnalyzeType(type, QString(), false);
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->UpdateVAElementVisibility(type, m_editMode);
    }
    ResetOption();
}

void VAParamPage::ResetOption()
{
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->ResetMultiRegion();
        overlay->GetRevertableGroup().Reset();
    }
    m_form->ResetOption();
}

bool VAParamPage::IsValid()
{
    // A zone that crosses itself has no inside a server can analyse. The picture the zones lie
    // on takes no focus and hides under the video, so the refusal goes to the zone field of the
    // form beside it (count, else mode, else type: what the task shows), with the reason; the
    // mark of the last check goes first, so that the form checks its own rules alone.
    BorvComboBox *field = nullptr;
    // Each of the three fields loses its old zone mark, even a hidden one, while the first that is
    // shown and enabled is kept for a new mark. With the count field hidden and the mode field
    // shown, the mode field takes it.
    for (BorvComboBox *combo :
         {m_form->GetRegionCountCombo(), m_form->GetRegionModeCombo(), m_form->GetRegionTypeCombo()}) {
        if (combo && combo->property("InvalidText").isValid()) {
            combo->setProperty("InvalidText", QVariant());
            combo->ValidateValue();
        }
        if (!field && combo && combo->isVisibleTo(m_form) && combo->isEnabled()) {
            field = combo;
        }
    }
    // The form checks itself even when a zone will be refused. The zone text alone is enough to
    // refuse: a valid form with a refused zone returns false, and the mark on the field only shows
    // where to look.
    const bool form = m_form->IsValid();
    const BorvOsdVideoAnalysisPanel *overlay = GetOverlay();
    const QString zones = overlay ? overlay->ZonesRefusal() : QString();
    if (field && !zones.isEmpty()) {
        field->setProperty("InvalidText", zones);
        field->SetLegal(false);
    }
    return form && zones.isEmpty();
}

// A deleted task and a missing store end in the same message box, but only the missing store is
// logged. The user has been told by the time this returns false.
bool VAParamPage::IsSavable()
{
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (tasks && !tasks->GetTaskDeletedValue(m_taskId)) {
        return true;
    }
    if (!tasks) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to get QVA app store");
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::common_error_system), ICON_TYPE_NONE, MSG_BTNS_OK);
    return false;
}

// ---- Camera ----

void VAParamPage::LoadCamData()
{
    // The answer comes later, in LoadCamDataDone. Until then m_mediaInfo still describes the
    // previous camera, or none when this is the first load.
    Json::Value params(Json::objectValue);
    params["blIncludeRecCnt"] = false;
    params["blIncludeAuInfo"] = false;
    params["blIncludeDeletedCam"] = true;
    params["blCameraIdChecked"] = true;
    params["basic"] = true;
    params["optimize"] = true;
    params["camIdList"] = m_cameraId;
    params["additional"] = "video";
    params["streamInfo"] = true;
    params["camStm"] = 1;
    params["liveviewAnalytics"] = true;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<VAParamPage>(this, &VAParamPage::LoadCamDataDone)));
}

void VAParamPage::LoadCamDataDone(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    sMediaInfo media;
    if (!success || !ParseMediaInfoFromInfoV8(data, media)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Can not get camera data");
        // The cell says in words that there is no video rather than staying a plain surface.
        if (BorvPlayer *player = m_view->GetPlayer()) {
            player->ShowMask(MASK_CAM_DISCONNECTED);
        }
        return;
    }
    // These play settings do not come from the answer: they replace whatever the parsing put there
    // with one second of live buffering, no audio and a web socket.
    media.lvInfo.liveBuffering = true;
    media.lvInfo.liveBufferingSec = 1;
    media.hasAudio = false;
    media.websocket = true;
    // The server id goes into the stream options, the status watch and the play request below, so
    // a record without one gets the app's before it is stored.
    if (media.serverId == 0) {
        media.serverId = GetAppCrvId(this);
    }
    m_mediaInfo = media;
    // The stream options are filled before PlayCam, which reads the chosen profile back from the
    // form.
    m_form->UpdateCmbStmOption(m_mediaInfo.serverId, m_mediaInfo.cameraId);
    RegisterCamStatusMgr();
    if (m_mediaInfo.cameraId != 0) {
        PlayCam();
    }
}

// Also the way to restart a running picture with another profile, hence the stop first. The caller
// must have made sure that there is a cell and a loaded camera.
void VAParamPage::PlayCam()
{
    m_mediaInfo.lvInfo.taskStreamProfile = m_form->GetCamStm();
    m_view->StopVideo();
    m_view->PlayVideo(m_mediaInfo);
}

// Runs after each successful camera load and again on entering preview. Dropping the former
// registration first keeps a single connection; otherwise one status would call the slot once for
// every registration made. The watched set is replaced before the client registers, so the slot's
// filter already fits the camera when its first status comes.
void VAParamPage::RegisterCamStatusMgr()
{
    UnregisterCamStatusMgr();
    CamStatusMgr *status = CamStatusMgr::GetInstance();
    if (!status) {
        return;
    }
    connect(status, &CamStatusMgr::SigCamStatusChanged, this, &VAParamPage::SlotCamStatusChanged);
    m_watched = {ItemIdentifier(LAYOUT_ITEM_CAMERA, m_mediaInfo.cameraId, m_mediaInfo.serverId)};
    status->RegisterCrvInfo(m_mediaInfo.serverId);
    status->RegisterClient(this, m_watched, nullptr);
}

void VAParamPage::UnregisterCamStatusMgr()
{
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        disconnect(status, nullptr, this, nullptr);
        status->UnregisterClient(this);
    }
}

void VAParamPage::SlotCamStatusChanged(CameraStatusInfo status)
{
    // The manager is shared, so its signal can carry cameras that other clients asked for.
    if (!m_watched.contains(status.key)) {
        return;
    }
    m_view->UpdateCamStatus(status);
    // While editing, a status reaches the picture only; the analytics socket follows it just in
    // preview.
    if (!m_editMode) {
        m_view->SetIvaWebSocketByCamStatus(status.connStatus);
    }
    if (VAParamPageFile::IsBadCamStatus(status.connStatus)) {
        m_camNormal = false;
        UpdateBtnPreview();
    }
}

// ---- Modes ----

void VAParamPage::SetAnlysViewMode(bool edit)
{
    // The mode is stored before the registration below: a status that comes from then on must find
    // m_editMode false, or SlotCamStatusChanged leaves the socket alone.
    m_editMode = edit;
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->UpdateVAElementVisibility(static_cast<IVA_ANALYZE_TYPE>(m_analyzeType), edit);
    }
    if (!edit) {
        RegisterCamStatusMgr();
    }
    m_form->setEnabled(edit);
}

// Neither this nor SetAnlysViewMode touches the preview button. UpdateBtnPreview has to follow, or
// caption and check mark still show the former mode.
void VAParamPage::ToggleAnlysViewMode()
{
    SetAnlysViewMode(!m_editMode);
}

// In preview the button stays enabled whatever the task or the camera says, so that the user can
// stop. In edit mode the reason from PreviewHeldReason both disables it and becomes its tooltip.
// Without the task store only caption and check mark are set, and the enabled state stays as it
// was.
void VAParamPage::UpdateBtnPreview()
{
    m_btnPreview->setText(StrTable::LoadStr(m_editMode ? StrTable::video_analytics_save_and_preview
                                                       : StrTable::camera_camera_stop_preview));
    m_btnPreview->setChecked(!m_editMode);
    if (!m_editMode) {
        m_btnPreview->setEnabled(true);
        m_btnPreview->setToolTip(QString());
        return;
    }
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to get QVA app store");
        return;
    }
    const bool scheduleOn = tasks->IsTaskScheduleOn(m_taskId);
    const bool enabled = tasks->GetTaskEnabledValue(m_taskId);
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG,
             "TaskId[%d], CamNormal[%d], ScheduleOn[%d], Enable[%d], ReadTaskLimit[%d]", m_taskId, int(m_camNormal),
             int(scheduleOn), int(enabled), tasks->IsReachTaskMaxLimit() ? 0 : 1);
    const QString reason = PreviewHeldReason(m_camNormal, scheduleOn, enabled, tasks->IsReachTaskMaxLimit());
    m_btnPreview->setEnabled(reason.isEmpty());
    // A disabled button says what holds it (tooltips show on disabled buttons too).
    m_btnPreview->setToolTip(reason);
}

// The limit matters only for a disabled task, since previewing it means enabling one more. With
// camera and schedule fine and the limit reached, a disabled task gets the limit message, while an
// enabled one gets an empty text and may be previewed.
QString VAParamPage::PreviewHeldReason(bool cameraNormal, bool scheduleOn, bool taskEnabled, bool limitReached)
{
    if (!cameraNormal) {
        return StrTable::LoadStr(StrTable::video_analytics_preview_needs_camera);
    }
    if (!scheduleOn) {
        return StrTable::LoadStr(StrTable::video_analytics_preview_needs_schedule);
    }
    if (!taskEnabled && limitReached) {
        return VATaskRules::GetMaxTaskMsgString();
    }
    return QString();
}

void VAParamPage::UpdateViewZOrder(int zOrder)
{
    if (m_view) {
        m_view->UpdateZOrder(zOrder);
    }
}

void VAParamPage::UpdateViewFocus(bool focus)
{
    if (m_view) {
        m_view->SetFocus(focus, false);
    }
}

// Stopping the preview needs no check and asks the owner at once, as does starting it for an
// enabled task. A disabled task goes through SlotEnableTask after a yes, and the owner is asked
// only when the server has answered. The check mark is put back because a checkable button flips
// itself before it emits clicked; setChecked emits no clicked, so this slot is not entered again.
void VAParamPage::SlotBtnPreviewClicked()
{
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to get QVA app store");
        return;
    }
    // A click alone never changes the mode: the owner toggles it and the button follows.
    m_btnPreview->setChecked(!m_editMode);
    if (!m_editMode) {
        emit SigBtnPreviewClicked(false);
        return;
    }
    if (tasks->GetTaskEnabledValue(m_taskId)) {
        emit SigBtnPreviewClicked(true);
        return;
    }
    const Json::Value task = tasks->GetMap().value(m_taskId);
    if (JsonIn(task, "transientSts", 0) == VAParamPageFile::kAdjusting) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::video_analytics_repeat_open_simulator),
                                  ICON_TYPE_QUESTION, MSG_BTNS_OK);
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::video_analytics_simulator_preview_hint), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &VAParamPage::SlotEnableTask);
}

void VAParamPage::SlotEnableTask()
{
    emit SigMask(true);
    Json::Value params(Json::objectValue);
    params["ids"] = m_taskId;
    SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("EnableTask"), 1, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<VAParamPage>(this, &VAParamPage::EnableTaskBack)));
}

// The mask from SlotEnableTask goes on success and failure alike, before a message box can open.
// In edit mode success emits the same true as a click for an enabled task; after a failure the
// owner hears nothing of a preview.
void VAParamPage::EnableTaskBack(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    emit SigUnmask();
    if (success) {
        emit SigBtnPreviewClicked(m_editMode);
        return;
    }
    QString text = GetErrorMsg(data);
    text.replace(QStringLiteral("{0}"), QStringLiteral("4"));
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Parameter adjuster ----

void VAParamPage::SlotCheckRecForSimulate()
{
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to get QVA app store");
        return;
    }
    const Json::Value task = tasks->GetMap().value(m_taskId);
    // The adjuster's hold is looked at before the enabled state. Reserving disables the task, so a
    // held one would otherwise be reported as merely disabled.
    const bool adjusting = JsonIn(task, "transientSts", 0) == VAParamPageFile::kAdjusting;
    if (!adjusting && tasks->GetTaskEnabledValue(m_taskId)) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::video_analytics_open_simulator_warning), ICON_TYPE_QUESTION,
            MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &VAParamPage::SlotPrepareSimulator);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this,
                              StrTable::LoadStr(adjusting ? StrTable::video_analytics_simulator_started_error
                                                          : StrTable::video_analytics_simulator_task_disabled_error),
                              ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}

void VAParamPage::SlotPrepareSimulator()
{
    VATaskData *tasks = VAUtils::GetAppStore(this);
    const int crvId = GetAppCrvId(this);
    auto *camLoader = new VARecordingLoader(this);
    auto *qvaLoader = new VARecordingLoader(this);
    auto *collector = new SignalCollector(this);
    // Only a task enabled now is the adjuster's to enable again when it gives the slot back.
    const bool enabledBefore = tasks && tasks->GetTaskEnabledValue(m_taskId);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // Both loaders are handed to the collector, and its end is connected, before either load
    // starts, so a loader that finishes at once is still counted.
    collector->AddSignal(SIGNAL(SigLoadDone()), camLoader);
    collector->AddSignal(SIGNAL(SigLoadDone()), qvaLoader);
    emit SigMask(true);
    connect(collector, &SignalCollector::SigAllFinished, this, [this, camLoader, qvaLoader, crvId, enabledBefore]() {
        ReserveSimulator(camLoader, qvaLoader, crvId, enabledBefore);
    });
    // The first load asks by camera, with the id the camera has on its host when the source list
    // is there and the page's own id otherwise. The second asks by task.
    camLoader->LoadRecordByCamId(crvId, sources ? sources->GetCamIdOnHost(crvId, m_cameraId) : m_cameraId);
    qvaLoader->LoadRecordByVATaskId(crvId, m_taskId, tasks);
}

void VAParamPage::ReserveSimulator(VARecordingLoader *camLoader, VARecordingLoader *qvaLoader, int crvId,
                                   bool enabledBefore)
{
    // Reserving disables the running task (its analysis, alerts and recording stop): only
    // worth it when there is a recording to play.
    if (camLoader->IsEmpty() && qvaLoader->IsEmpty()) {
        emit SigUnmask();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::video_analytics_simulator_no_recording_error),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        camLoader->deleteLater();
        qvaLoader->deleteLater();
        return;
    }
    // enabledBefore was read before the loads. Asking the store after the reservation could give
    // false for a task that the reservation itself had disabled.
    auto *acquire = new VASimulatorTaskAcquire(this, m_taskId, crvId, enabledBefore);
    connect(acquire, &VASimulatorTaskAcquire::SigAcquireDone, this,
            [this, camLoader, qvaLoader, acquire]() { OpenSimulator(camLoader, qvaLoader, acquire); });
    acquire->Acquire();
}

// Last step of the chain, so the mask goes whatever the answer was. On failure the reason is read
// from the acquire object before it is released, and deleteLater is needed because this runs
// inside that object's own signal. On success loaders and reservation go to the adjuster and are
// not released here.
void VAParamPage::OpenSimulator(VARecordingLoader *camLoader, VARecordingLoader *qvaLoader,
                                VASimulatorTaskAcquire *acquire)
{
    emit SigUnmask();
    if (!acquire->IsAcquired()) {
        BorvMsgWidget::ShowMsgBox(this, acquire->GetErrorMsg(), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        camLoader->deleteLater();
        qvaLoader->deleteLater();
        acquire->deleteLater();
        return;
    }
    Json::Value task;
    // The adjuster starts from what is on screen, not from the last import. Inside an edit window
    // that is the export of the whole window; elsewhere it is m_task with this page's export
    // applied over it.
    if (auto *edit = qobject_cast<VAEditWindow *>(GetBaseWindow(this))) {
        task = edit->Export();
    } else {
        task = VTRYJson::Apply(m_task, Export(), true);
    }
    auto *simulator = new VASimulator(task, camLoader, qvaLoader, acquire);
    connect(simulator, &VASimulator::SigChangeSetting, this, [this](Json::Value value) { Import(value, false); });
    simulator->ShowAsModalWindow(GetBaseWindow(this));
    emit SigSimulatorOpened(simulator);
}
