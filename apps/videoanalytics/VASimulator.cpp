/*
 * Lets a user try a task's settings on recordings before applying them. A row chosen in either
 * list passes a length check and the guard, then reaches PlayMedia. A preview pauses the player,
 * sends "Add" with the unsaved settings and opens a result channel; playback resumes once the
 * results are far enough ahead. The stop button, a refusal, a timeout and the recording's end all
 * lead to SlotSimulateDone, which reloads the recording. m_editing tells the two modes apart,
 * while the buffering flag, request id, timer id and channel record how far a preview has come and
 * what StopSimulation must undo.
 */
#include "apps/videoanalytics/VASimulator.h"

#include <cmath>

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/AutoPlayCtrl.h"
#include "apps/videoanalytics/RecordingComponent/PauseAfterPlayHandle.h"
#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/RecordPlayGuard.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "apps/videoanalytics/RecordingComponent/ShowPlayMaskHandle.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/VAWebSocketHandler.h"
#include "media/MediaUtils.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VASettingForm.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvViewUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/analytics/VAClock.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/button/PlayListTitleBtn.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VASimulatorFile {
const char *const kSimulatorApi = "BORV.Vantory.IVA.Simulator";
const char *const kResultQuery = "?method=IVAResult&type=simulator&crvId=%1&taskIdList=%2";
const char *const kBorderColour = "#5a6068";
const char *const kTitleColour = "#3e4551";
constexpr int kColumnSpacing = 16;
// The player keeps the recording's aspect ratio inside its column, which takes the room left.
// Small enough that the three columns fit a 1920-pixel screen at scale 2 (960 wide).
constexpr int kPlayerMinWidth = 240;
constexpr int kPlayerMinHeight = 135;
constexpr int kSourceWidth = 260;
constexpr int kListTitleHeight = 28;
constexpr int kListButtonHeight = 36;
// At least the columns' least widths with the margins, or they overlap.
constexpr int kMinWidth = 920;
constexpr int kMinHeight = 560;

// A media never filled from a play list row.
bool IsEmptyMedia(const sMediaInfo &media)
{
    return media.recInfo.recordingId == 0 && media.recInfo.startTime == 0 && media.recInfo.stopTime == 0;
}
}  // namespace VASimulatorFile

// A task that is not a JSON object becomes an empty one, so later lookups by key find their
// defaults. The order of the steps matters: InitSignal connects widgets that InitUi made, and
// Import commits the group that InitRevertableGroup filled.
VASimulator::VASimulator(const Json::Value &task, VARecordingLoader *camLoader, VARecordingLoader *qvaLoader,
                         VASimulatorTaskAcquire *acquire)
    : BorvViewContainer(this),
      m_task(task.isObject() ? task : Json::Value(Json::objectValue)),
      m_camLoader(camLoader),
      m_qvaLoader(qvaLoader),
      m_acquire(acquire)
{
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
    InitSignal();
    InitRevertableGroup();
    Import();
    // A base window is a child widget: its layout alone never holds it at its content's size.
    KeepContentWhole();
    QSize wanted(1400, 800);
    const QRect desktop = GetScreenDesktop();
    if (desktop.isValid()) {
        wanted = wanted.boundedTo(desktop.size());
    }
    // The minimum size wins over the desktop: with a minimum of 920 by 560, a desktop of 800 by
    // 600 turns 1400 by 800 into 800 by 600 and then into 920 by 600.
    resize(wanted.expandedTo(minimumSize()));
    // From here on the window owns the two loaders and the acquisition, and Qt deletes them with
    // it. Null ones are skipped.
    for (QObject *child : {static_cast<QObject *>(m_camLoader), static_cast<QObject *>(m_qvaLoader),
                           static_cast<QObject *>(m_acquire)}) {
        if (child) {
            child->setParent(this);
        }
    }
}

// The timer and a pending "Add" are cancelled first, so that neither calls back into a window
// being destroyed. "Remove" is sent whether or not a preview was running.
VASimulator::~VASimulator()
{
    VAClock::Instance()->Cancel(m_timeoutId);
    if (m_addReqId != 0) {
        AbortReq(m_addReqId);
        m_addReqId = 0;
    }
    delete m_channel;
    m_channel = nullptr;
    RemoveSimulate();
    // The decode budget goes back now; nothing answers the stop (no play-again mask over a
    // window on its way out, perhaps with its parent).
    delete m_playMask;
    if (m_ctrler) {
        disconnect(m_ctrler, nullptr, nullptr, nullptr);
        m_ctrler->StopRec();
    }
    // The acquisition goes with the Qt children after this body: its release follows "Remove".
}

// ---- Building ----

void VASimulator::InitUi()
{
    using namespace VASimulatorFile;
    setMinimumSize(kMinWidth, kMinHeight);
    m_content = new QWidget(GetContent());
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setVerticalSpacing(0);
    GetContentLayout()->addWidget(m_content, 1);
    InitSettingForm();
    InitPlayer();
    InitTargetPanel();
    // QScrollArea puts its widget inside a viewport, so the form's grandparent is the scroll area
    // itself. It spans both rows and reaches 16 pixels lower than the player and the source list.
    grid->addWidget(m_form->parentWidget()->parentWidget(), 0, 0, 2, 1);
    grid->addWidget(m_playerColumn, 0, 1);
    grid->addWidget(m_sourcePanel, 0, 2);
    grid->setRowMinimumHeight(1, 16);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_APPLY);
    m_btnPreview = new BorvToggleButton(this);
    m_btnPreview->setCheckable(true);
    m_btnPreview->setText(StrTable::LoadStr(StrTable::camera_camera_preview));
    // Disabled until a recording long enough plays.
    m_btnPreview->setEnabled(false);
    GetBottomBar()->AddCustRight(m_btnPreview);
}

void VASimulator::InitSettingForm()
{
    // The form scrolls in its column: its rows keep their height on a short window.
    auto *scroll = new QScrollArea(m_content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_form = new VASettingForm(scroll, true);
    scroll->setWidget(m_form);
    // Leaves room for the vertical scroll bar beside the form; with the horizontal bar switched
    // off, a narrower column would cut the rows off.
    scroll->setFixedWidth(m_form->width() + scroll->verticalScrollBar()->sizeHint().width());
}

void VASimulator::InitPlayer()
{
    using namespace VASimulatorFile;
    m_playerColumn = new QWidget(m_content);
    m_playerColumn->setObjectName(QStringLiteral("PlayerWidget"));
    m_playerColumn->setStyleSheet(
        QStringLiteral(".QWidget#PlayerWidget{border: 1px solid %1; margin-top: 0px}").arg(QLatin1String(kBorderColour)));
    m_playerColumn->setMinimumWidth(kPlayerMinWidth);
    auto *column = new QVBoxLayout(m_playerColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_view = BorvBaseView::CreateView(VIEW_TYPE_VA_PLAYBACK, m_playerColumn);
    m_view->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_view->setMinimumHeight(kPlayerMinHeight);
    m_view->SetFixedAspectRatio(true);
    column->addWidget(m_view, 1);
    m_slider = new RecordingSlider(m_playerColumn);
    column->addWidget(m_slider);
    m_panel = new PlayBackControlPanel(m_playerColumn, PlayBackControlPanel::FLAG_BUTTONS |
                                                           PlayBackControlPanel::FLAG_TIME_TEXT);
    column->addWidget(m_panel);
    // The bar's floating slider and tip stand over the panel.
    m_panel->lower();
    m_ctrler = new PlayBackCtrler(this, m_view, m_slider, m_panel);
    m_guard = new RecordPlayGuard(this, m_ctrler);
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->PPLShowCountUi();
    }
}

void VASimulator::InitTargetPanel()
{
    using namespace VASimulatorFile;
    m_sourcePanel = new QWidget(m_content);
    m_sourcePanel->setFixedWidth(kSourceWidth);
    auto *outer = new QVBoxLayout(m_sourcePanel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *title = new BorvElideLabel(m_sourcePanel);
    title->setObjectName(QStringLiteral("PlayListTitle"));
    title->setText(StrTable::LoadStr(StrTable::video_analytics_video_source));
    title->setContentsMargins(8, 0, 8, 0);
    title->setMinimumHeight(kListTitleHeight);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(QLatin1String(kTitleColour)));
    outer->addWidget(title);
    auto *box = new QWidget(m_sourcePanel);
    box->setObjectName(QStringLiteral("PlayListBox"));
    box->setStyleSheet(QStringLiteral(".QWidget#PlayListBox{border-top: 1px solid %1; border-bottom: 1px solid %1}")
                           .arg(QLatin1String(kBorderColour)));
    outer->addWidget(box, 1);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowMinimumHeight(0, kListButtonHeight);
    grid->setRowStretch(1, 1);
    m_listButtons = new QButtonGroup(this);
    m_listButtons->setExclusive(true);
    const StrTable::StringID texts[] = {StrTable::camera_recording, StrTable::video_analytics_qva_recording};
    // The button ids 0 and 1 must match the order in which the lists are added to m_pages below,
    // because SlotPlayListBtnToggled uses the id as the page index.
    for (int i = 0; i < 2; ++i) {
        auto *button = new PlayListTitleBtn(box);
        button->setText(StrTable::LoadStr(texts[i]));
        m_listButtons->addButton(button, i);
        grid->addWidget(button, 0, i);
    }
    // Checked before InitSignal connects the buttons, so no slot runs; the stack already shows its
    // first page.
    m_listButtons->button(0)->setChecked(true);
    m_pages = new QStackedWidget(box);
    m_camList = new RecordingPlayList(m_pages);
    m_qvaList = new RecordingPlayList(m_pages);
    m_pages->addWidget(m_camList);
    m_pages->addWidget(m_qvaList);
    grid->addWidget(m_pages, 1, 0, 1, 2);
    if (m_camLoader) {
        m_camLoader->SetPlayList(m_camList);
    }
    if (m_qvaLoader) {
        m_qvaLoader->SetPlayList(m_qvaList);
    }
}

void VASimulator::InitSignal()
{
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->BindSettingForm(m_form);
    }
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &VASimulator::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &VASimulator::SlotClose);
    connect(GetButton(BOTTOM_BTN_APPLY), &QAbstractButton::clicked, this, &VASimulator::SlotApply);
    connect(m_btnPreview, &QAbstractButton::clicked, this, &VASimulator::SlotBtnPreviewClicked);
    for (QAbstractButton *button : m_listButtons->buttons()) {
        connect(button, &QAbstractButton::toggled, this, &VASimulator::SlotPlayListBtnToggled);
    }
    // Choosing a row in one list clears the playing mark of the other. Qt runs slots in the order
    // of connection, so this happens before SlotCheckRecordTime may start the player.
    connect(m_camList, &RecordingPlayList::SigPlayItem, m_qvaList, &RecordingPlayList::ClearPlaying);
    connect(m_qvaList, &RecordingPlayList::SigPlayItem, m_camList, &RecordingPlayList::ClearPlaying);
    connect(m_camList, &RecordingPlayList::SigPlayItem, this, &VASimulator::SlotCheckRecordTime);
    connect(m_qvaList, &RecordingPlayList::SigPlayItem, this, &VASimulator::SlotCheckRecordTime);
    connect(m_guard, &RecordPlayGuard::SigPlayItem, this, &VASimulator::SlotPlayFromList);
    // A recording that cannot be prepared says why; the controller is back at stopped.
    connect(m_guard, &RecordPlayGuard::SigPlayFailed, this, [this](const QString &message) {
        m_playFailed = message;
        SlotShowWarning(message, 0);
    });
    connect(m_form, &VASettingForm::SigObjectSizeEditClicked, this, &VASimulator::SlotOpenObjectSizeEditWindow);
}

void VASimulator::InitRevertableGroup()
{
    AddRevertable(m_form);
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        AddRevertable(&overlay->GetRevertableGroup());
    }
}

// Each part is committed right after it takes the task's values, so IsDirty reports only what the
// user changes afterwards.
void VASimulator::Import()
{
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::video_analytics_video_simulator),
                                           QString::fromStdString(JsonIn(m_task, "name", ""))));
    m_form->Import(m_task);
    m_form->CommitChange();
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->Import(m_task, true, -1);
        overlay->GetRevertableGroup().CommitChange();
    }
    CommitChange();
}

// Null when there is no view, no OSD panel or no analysis panel on it; callers check before use.
BorvOsdVideoAnalysisPanel *VASimulator::GetOverlay() const
{
    BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr;
    return osd ? osd->GetVAPanel() : nullptr;
}

PlayListTitleBtn *VASimulator::GetPlayListButton(int index) const
{
    return qobject_cast<PlayListTitleBtn *>(m_listButtons->button(index));
}

// The server the task was acquired on comes first; the application's own one is used only without
// an acquisition.
int VASimulator::CrvId() const
{
    return m_acquire ? m_acquire->GetServerId() : GetAppCrvId(this);
}

// Gives -1 when the task carries no "analyze_type".
int VASimulator::AnalyzeType() const
{
    return JsonIn(m_task, "analyze_type", -1);
}

void VASimulator::UpdateViewZOrder(int zOrder)
{
    if (m_view) {
        m_view->UpdateZOrder(zOrder);
    }
}

void VASimulator::UpdateViewFocus(bool focus)
{
    if (m_view) {
        m_view->SetFocus(focus, false);
    }
}

// Built in layers: the form's values, the overlay's applied to them, and the result applied to the
// opened task. AddSimulation sends this and SlotApply emits it, so a preview runs with the
// settings that Apply would hand over.
Json::Value VASimulator::Export()
{
    Json::Value adjusted = m_form->Export();
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        adjusted = VTRYJson::Apply(std::move(adjusted), overlay->Export(), true);
    }
    return VTRYJson::Apply(m_task, adjusted, true);
}

// ---- First show and choosing a recording ----

void VASimulator::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    // A window can be shown many times, but the automatic choice runs once. The zero timer puts it
    // off until control is back in the event loop, after this show event has been handled.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, &VASimulator::AutoPlayRec);
    }
}

void VASimulator::AutoPlayRec()
{
    AutoPlayCtrl autoPlay(this);
    autoPlay.AddPlayList(m_camList);
    autoPlay.AddPlayList(m_qvaList);
    // The list that plays is shown; its title button keeps the state it had.
    if (RecordingPlayList *played = autoPlay.Execute()) {
        m_pages->setCurrentWidget(played);
    }
}

// In an exclusive group one button goes off as another goes on; the "off" half is ignored, so the
// page changes once. Works only as a slot of the buttons, since sender() names the page.
void VASimulator::SlotPlayListBtnToggled(bool blChecked)
{
    if (!blChecked) {
        return;
    }
    const int index = m_listButtons->id(qobject_cast<QAbstractButton *>(sender()));
    if (index >= 0) {
        m_pages->setCurrentIndex(index);
    }
}

// First stop for a row chosen in either list. A long enough recording goes on to the guard, which
// answers with SlotPlayFromList or with a failure message. Relies on sender() for the list, so it
// must be reached through a signal.
void VASimulator::SlotCheckRecordTime(QModelIndex Index)
{
    auto *list = qobject_cast<RecordingPlayList *>(sender());
    auto *model = qobject_cast<const QStandardItemModel *>(Index.model());
    QStandardItem *item = model ? model->itemFromIndex(Index) : nullptr;
    if (!item) {
        return;
    }
    sMediaInfo media;
    RecUtils::FillMediaInfo(media, item);
    // Kept before the length check, so the object size editor can still open on a recording that
    // is refused here.
    m_chosenMedia = media;
    m_playFailed.clear();
    // A recording of exactly kMinRecordSec passes. The start time is subtracted in 64 bits, so the
    // difference cannot wrap. A shorter one empties the player and shows a hint in its place.
    if (qint64(media.recInfo.stopTime) - media.recInfo.startTime < kMinRecordSec) {
        m_btnPreview->setEnabled(false);
        delete m_playMask;
        m_ctrler->UpdateMedia(sMediaInfo());
        m_ctrler->ShowIvaRecordLengthHint();
        return;
    }
    m_guard->SlotPlayItem(Index, list);
}

void VASimulator::SlotPlayFromList(QModelIndex Index)
{
    auto *model = qobject_cast<const QStandardItemModel *>(Index.model());
    QStandardItem *item = model ? model->itemFromIndex(Index) : nullptr;
    if (!item) {
        return;
    }
    sMediaInfo media;
    RecUtils::FillMediaInfo(media, item);
    // Recordings play without sound here.
    media.hasAudio = false;
    // Must come before PlayMedia: ending a preview clears its channel and results, which belong to
    // the recording played until now. While editing it does nothing.
    UpdateMode(false);
    PlayMedia(media);
}

// Loads a recording and allows a preview of it. Used both for a new choice and for the reload
// after a preview, so it also clears an earlier failure message and replaces the play mask with a
// fresh one.
void VASimulator::PlayMedia(const sMediaInfo &media)
{
    m_chosenMedia = media;
    m_playFailed.clear();
    m_ctrler->UpdateMedia(media);
    m_btnPreview->setEnabled(true);
    delete m_playMask;
    m_playMask = new ShowPlayMaskHandle(this, m_view, m_ctrler);
}

// ---- Simulating ----

void VASimulator::SlotBtnPreviewClicked(bool blEditMode)
{
    // The button has already toggled when this runs, so the argument is its new state: checked
    // asks for a preview, unchecked ends it.
    if (blEditMode) {
        UpdateMode(true);
    } else {
        SlotSimulateDone();
    }
}

// The one place that switches between editing and simulating; asking for the current mode does
// nothing. The flag changes before AddSimulation or StopSimulation runs, since AddSimulateDone
// reads it to tell whether its answer is still wanted.
void VASimulator::UpdateMode(bool simulate)
{
    if (simulate == !m_editing) {
        return;
    }
    if (simulate) {
        m_editing = false;
        disconnect(m_ctrler, &PlayBackCtrler::SigPlayDone, this, &VASimulator::SlotPreviewReachedEnd);
        m_btnPreview->setText(StrTable::LoadStr(StrTable::camera_camera_stop_preview));
        AddSimulation();
    } else {
        m_editing = true;
        m_btnPreview->setText(StrTable::LoadStr(StrTable::camera_camera_preview));
        StopSimulation();
    }
    // Applying, editing and choosing another recording are all locked during a preview, so the
    // settings sent with "Add" stay the ones on screen.
    GetButton(BOTTOM_BTN_APPLY)->setEnabled(m_editing);
    m_form->setEnabled(m_editing);
    m_sourcePanel->setEnabled(m_editing);
    // The mode can also change without a click, after a refusal, a timeout or the end of the
    // recording. The button is brought in line with its signals blocked, so nothing takes this for
    // a user's toggle.
    const BorvSignalBlocker block(m_btnPreview);
    m_btnPreview->setChecked(!m_editing);
}

// Freezes the player, picks the start position and asks the server to simulate from there. Nothing
// plays until SlotResultPacing finds enough results; AddSimulateDone carries on when the server
// answers.
void VASimulator::AddSimulation()
{
    m_ctrler->SlotPause();
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading), 0);
    const sMediaInfo media = m_ctrler->GetMedia();
    // Kept now, not on success: a refused "Add" reloads the recording it was asked for, where
    // it was paused, rather than an empty player.
    m_simulatedMedia = media;
    BorvPlayer *player = m_view->GetPlayer();
    const qint64 playMs = player ? player->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()) : 0;
    // The recording's times are in seconds and are widened before the arithmetic: 3600 seconds
    // become 3,600,000 ms.
    const qint64 lengthMs = (qint64(media.recInfo.stopTime) - media.recInfo.startTime) * 1000;
    m_previewStartMs = PreviewStartMs(playMs, lengthMs);
    if (m_previewStartMs != playMs) {
        // Too near the end for the results' lead: the preview runs from the recording's start.
        m_ctrler->SeekRec(int(m_previewStartMs));
        m_ctrler->SlotPause();
        // The branch is entered only when the start moved to 0. The kept copy must move too, or
        // the reload after the preview would return to the old pause position.
        m_simulatedMedia.recInfo.seekMs = int(m_previewStartMs);
    }
    Json::Value params = Export();
    params["eventId"] = media.recInfo.recordingId;
    params["recEvtType"] = media.recInfo.recEvtType;
    // Whole seconds, the rest cut off: 12,345 ms is sent as 12. The threshold in AddSimulateDone
    // still uses the full milliseconds.
    params["startTime"] = Json::Int64(m_previewStartMs / 1000);
    // At most one "Add" is pending, so m_addReqId always belongs to the latest preview.
    if (m_addReqId != 0) {
        AbortReq(m_addReqId);
    }
    m_addReqId = SendWebApi(QLatin1String(VASimulatorFile::kSimulatorApi), QStringLiteral("Add"), 1,
                            CrvId(), params,
                            QSharedPointer<BorvWebApiCallback>(
                                new BorvWebApiCallbackAdapter<VASimulator>(this, &VASimulator::AddSimulateDone)));
}

void VASimulator::AddSimulateDone(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    // Cleared before anything else: on a refusal, StopSimulation then finds neither a pending
    // request nor a channel and sends no "Remove".
    m_addReqId = 0;
    if (m_editing) {
        // The simulation ended while "Add" was on its way.
        return;
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Can not start simulation, jsonResp = %s",
                 data.toStyledString().c_str());
        SlotUnmask();
        SlotClearStatus();
        SlotSimulateDone();
        // The operator learns why the preview did not start.
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    delete m_channel;
    BorvOsdVideoAnalysisPanel *overlay = GetOverlay();
    if (overlay) {
        overlay->UpdateVAElementVisibility(AnalyzeType(), false);
    }
    // Fixes how far the results must have come before playback starts; set before the channel
    // exists, so the first message already finds it.
    m_threshold = LeadFrameId(m_previewStartMs);
    m_channel = new VAWebSocketHandler(CrvId(), JsonIn(m_task, "id", 0),
                                       QLatin1String(VASimulatorFile::kResultQuery));
    // The overlay is connected before SlotResultPacing. Qt calls slots in this order, so the
    // overlay has queued a message by the time the pacing looks at its queue.
    if (overlay) {
        connect(m_channel, &VAWebSocketHandler::SigNewMsg, overlay, &BorvOsdVideoAnalysisPanel::AddReulstFromWebSocket);
    }
    connect(m_channel, &VAWebSocketHandler::SigNewMsg, this, &VASimulator::SlotResultPacing);
    m_buffering = true;
    VAClock::Instance()->Cancel(m_timeoutId);
    // Limits the wait for results. The callback zeroes the id first, because the timer has fired
    // and there is nothing left to cancel.
    m_timeoutId = VAClock::Instance()->Schedule(this, kBufferingTimeoutMs, [this]() {
        m_timeoutId = 0;
        BufferingTimedOut();
    });
    // Connected only once a simulation runs, so the end of ordinary playback does not count as the
    // end of a preview. UniqueConnection keeps one end from being handled twice.
    connect(m_ctrler, &PlayBackCtrler::SigPlayDone, this, &VASimulator::SlotPreviewReachedEnd, Qt::UniqueConnection);
}

// Keeps the pause position only if at least kLeadMs of recording follows it. A pause exactly
// kLeadMs before the end is kept; one millisecond later, or a negative position, gives 0.
qint64 VASimulator::PreviewStartMs(qint64 pausedMs, qint64 lengthMs)
{
    return pausedMs >= 0 && pausedMs + kLeadMs <= lengthMs ? pausedMs : 0;
}

// The lead is added to the frame id as it stands, so ids and milliseconds count in the same unit.
// The sum is made in 64 bits and wrapped: an id 10 below the cycle plus a lead of 30 gives 20.
int VASimulator::LeadFrameId(qint64 playMs)
{
    return int((qint64(VAUtils::GetFrameId(playMs)) + kLeadMs) % VAUtils::kFrameIdCycle);
}

// Measures how far frameId is ahead of the threshold on a circle. With a cycle of C, frame 5 and
// threshold C - 10 are 15 apart, so the frame is past. Equal ids, or a distance of half a cycle or
// more, count as not past. The cycle is added before the second remainder because C++ gives a
// negative one for a negative difference.
bool VASimulator::IsFramePast(int frameId, int threshold)
{
    // Ids wrap at the cycle: a frame just past the wrap is later than a threshold just before it.
    const qint64 ahead = ((qint64(frameId) - threshold) % VAUtils::kFrameIdCycle + VAUtils::kFrameIdCycle) %
                         VAUtils::kFrameIdCycle;
    return ahead > 0 && ahead < VAUtils::kFrameIdCycle / 2;
}

// Runs for each message while buffering and starts playback once the overlay's last frame lies
// beyond the lead. Until then the loading cover stays and the timeout keeps running.
void VASimulator::SlotResultPacing()
{
    BorvOsdVideoAnalysisPanel *overlay = GetOverlay();
    if (!m_buffering || !overlay || overlay->GetQueueSize() == 0 ||
        !IsFramePast(overlay->GetLastFrameId(), m_threshold)) {
        return;
    }
    // A simulated playback does not offer to play again.
    delete m_playMask;
    m_ctrler->SlotPlay();
    // The open result stream keeps the simulation alive from now on.
    m_acquire->EnableKeepAlive(false);
    EndBuffering();
}

// Ends the wait, whether results came, time ran out or the user stopped. Only this window's
// connections to the channel are cut; the overlay keeps receiving results for the playback.
void VASimulator::EndBuffering()
{
    m_buffering = false;
    VAClock::Instance()->Cancel(m_timeoutId);
    m_timeoutId = 0;
    if (m_channel) {
        disconnect(m_channel, nullptr, this, nullptr);
    }
    SlotUnmask();
    SlotClearStatus();
}

void VASimulator::BufferingTimedOut()
{
    if (!m_buffering) {
        return;
    }
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Simulation results did not arrive in %d ms",
             kBufferingTimeoutMs);
    // Buffering ends first, so StopSimulation then only has the channel to close and "Remove" to
    // send. The message comes last, over a window already back in editing.
    EndBuffering();
    SlotSimulateDone();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::video_analytics_simulator_results_timeout),
                              ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}

// Returns to editing and reloads the recording the preview was made from. The signal is cut first,
// so that stopping or reloading the player cannot end the preview a second time.
void VASimulator::SlotSimulateDone()
{
    disconnect(m_ctrler, &PlayBackCtrler::SigPlayDone, this, &VASimulator::SlotPreviewReachedEnd);
    UpdateMode(false);
    PlayMedia(m_simulatedMedia);
    // Takes the seek position kept in m_simulatedMedia, so the reload pauses where the preview
    // began.
    new PauseAfterPlayHandle(this, m_view, m_ctrler, m_simulatedMedia.recInfo.seekMs);
}

void VASimulator::SlotPreviewReachedEnd()
{
    SlotSimulateDone();
    // Said, so that a preview that stops by itself is not taken for a fault.
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::video_analytics_simulator_preview_ended),
                              ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Undoes a preview from whatever point it reached. With "Add" still pending there is no channel
// yet: the request is aborted, "Remove" is sent, and the method returns at the channel test. With
// a channel open, the part below sends "Remove", so each path sends it once.
void VASimulator::StopSimulation()
{
    if (m_buffering) {
        EndBuffering();
    }
    if (m_addReqId != 0) {
        AbortReq(m_addReqId);
        m_addReqId = 0;
        // "Add" may have reached the server: it is ended as a running one would be.
        RemoveSimulate();
        SlotUnmask();
        SlotClearStatus();
    }
    if (!m_channel) {
        return;
    }
    delete m_channel;
    m_channel = nullptr;
    // The result stream that kept the simulation alive is gone, so the acquisition takes over
    // again, the reverse of the switch in SlotResultPacing.
    m_acquire->EnableKeepAlive(true);
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->ClearResult();
        overlay->UpdateVAElementVisibility(AnalyzeType(), true);
    }
    RemoveSimulate();
}

// Sends the task's id and expects no answer: the callback is null, so the destructor can use it
// too.
void VASimulator::RemoveSimulate()
{
    Json::Value params(Json::objectValue);
    params["id"] = m_task.get("id", Json::Value());
    SendWebApi(QLatin1String(VASimulatorFile::kSimulatorApi), QStringLiteral("Remove"), 1, CrvId(), params,
               QSharedPointer<BorvWebApiCallback>());
}

// ---- Object size, Apply and Close ----

void VASimulator::SlotOpenObjectSizeEditWindow(int FldSetIdx)
{
    sMediaInfo media = m_ctrler->GetMedia();
    // After a failed preparing the controller still holds the recording played before it.
    if (VASimulatorFile::IsEmptyMedia(media) || !m_playFailed.isEmpty()) {
        // Also covers a recording refused as too short, for which SlotCheckRecordTime leaves the
        // controller with an empty media.
        media = m_chosenMedia;
    }
    const double percent = m_form->GetSmailObjectSizePercent(FldSetIdx);
    const bool peopleCounting = VAUtils::IsPeopleCountingType(static_cast<IVA_ANALYZE_TYPE>(AnalyzeType()));
    auto *window = new VAObjectSizeEditWindow(media, false, percent, peopleCounting);
    connect(window, &VAObjectSizeEditWindow::SigObjectSizeChanged, m_form,
            [form = m_form, FldSetIdx](float value) {
                // The signal's float carries one decimal: 2.3f is not 2.3 as a double.
                form->SetSmallObjectPercent(FldSetIdx, std::round(double(value) * 10.0) / 10.0);
            });
    OpenModalWin(this, window);
    if (!m_playFailed.isEmpty()) {
        window->ShowPlayFailed(m_playFailed);
    }
    emit SigObjectSizeEditorOpened(window);
}

// With nothing changed the window simply closes. Otherwise the answer arrives later through
// SigYesClicked; the box does not hold up this method.
void VASimulator::SlotApply()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::video_analytics_simulator_setting_apply_confirm), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this]() {
        // Committed before SlotClose, so that WarnIsDirty finds no changes and closes without
        // asking about lost ones. Export reads the widgets, which the user's values are still in.
        CommitChange();
        emit SigChangeSetting(Export());
        SlotClose();
    });
}

// During a preview the user is asked first whether to leave, and only then about unsaved changes.
// Agreeing does not stop the preview here: closing deletes the window, and the destructor ends it.
void VASimulator::SlotClose()
{
    if (m_editing) {
        WarnIsDirty();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::video_analytics_simulating_exit_warning), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &VASimulator::WarnIsDirty);
}

// The last step of closing: unchanged settings close at once, changed ones only after the user
// accepts losing them. Any other answer leaves the window as it is.
void VASimulator::WarnIsDirty()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::video_analytics_confirm_simulator_lostchange), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this]() { close(); });
}
