/*
 * Runs the recording player window: it picks a playlist row, checks that it can be played, starts
 * one or four views on it and follows them to the end. SlotPlayItemOnPlaylist is the usual way in;
 * it leads through StopRec, UpdateMediaInfo and PlayRec to StartPlay, and the players report back
 * to SlotPlayVideoDone. m_state holds the play state, m_curRow the row, m_mediaInfo what is played
 * and from where, and m_PlayVideoList the players still starting. A timer tick moves the time
 * displays and notices the end, where RepeatRec decides what follows. Code that changes state or
 * row must call UpdateControlStatus afterwards.
 */
#include "apps/recording_player/RecordingPlayerWidget.h"

#include <QItemSelectionModel>
#include <QShowEvent>
#include <QSignalMapper>
#include <QStandardItemModel>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/RecPlaylistDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/recording_player/RecControlRules.h"
#include "apps/recording_player/RecPlayAgainPanel.h"
#include "apps/recording_player/RecPlaybackMath.h"
#include "apps/recording_player/RecPlayerDownload.h"
#include "apps/recording_player/RecPlayerSkin.h"
#include "apps/recording_player/RecPlayerViews.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/recording_player/RecProgressBar.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "media/MediaUtils.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/slider/BorvSlider.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace RecordingPlayerWidgetFile {

constexpr int kRateMax = 10;
constexpr int kPlaylistStyle = 6;
constexpr int kWindowFlagNoMask = 0x80;
// Stands for "not pressed yet". PlayNavRow tests for it before subtracting, because now minus the
// smallest qint64 would overflow.
constexpr qint64 kNever = std::numeric_limits<qint64>::min();

// One set of hooks is shared by all player windows and created on first use. An empty function in
// it means that GpuUtils does the work.
RecordingPlayerWidget::BudgetHooks &Budget()
{
    static RecordingPlayerWidget::BudgetHooks hooks;
    return hooks;
}

}  // namespace RecordingPlayerWidgetFile
using namespace RecordingPlayerWidgetFile;

// ---- opening ------------------------------------------------------------------------------------

void RecordingPlayerWidget::SetBudgetHooks(BudgetHooks hooks)
{
    Budget() = std::move(hooks);
}

int RecordingPlayerWidget::GetMaxInstance()
{
    return RecPlayerSkin::Int(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT);
}

// ---- construction -----------------------------------------------------------------------------

RecordingPlayerWidget::RecordingPlayerWidget(int serverId, ScreenBaseIf *screen)
    : RecordingPlayerWidget(APP_RECORDING_PLAYER, serverId, screen)
{
}

// Init runs inside this constructor, so a virtual function called from it resolves to this class's
// version even while a subclass is being built.
RecordingPlayerWidget::RecordingPlayerWidget(BORV_APP type, int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(type, serverId, screen), BorvViewContainer(this)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(type));
    Init();
}

RecordingPlayerWidget::~RecordingPlayerWidget()
{
    // The window's menus are hidden by the base's destructor, after this part is gone: what
    // their hiding would tell this widget (play on after the bookmark menu) must not reach it.
    for (BorvFloatMenu *menu : findChildren<BorvFloatMenu *>()) {
        menu->disconnect(this);
        menu->disconnect(m_bookmarks);
    }
    // Requests are stopped before the views, so that no reply can start a player again while the
    // window is being taken down. The budget is given back last, once no view plays.
    m_requests->AbortCheckRecValid();
    m_requests->AbortAll();
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->StopVideo();
    }
    ApplyBudgetRelease();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Destroy RecordingPlayerWidget");
}

// The order follows the dependencies: the playlist controller supplies the model and selection
// that the requests and bookmarks take, the progress bar needs the control bar, and InitSignal
// connects what InitUi has built. SlotStop then brings the controls into their idle state before
// the tick begins.
void RecordingPlayerWidget::Init()
{
    m_clock = [] { return UTIL_GetCurrentTimeMS(); };
    m_playlistCtl = new RecPlaylistController(this);
    m_playlist = m_playlistCtl->GetModel();
    m_repeatRetryTimer = new QTimer(this);
    m_repeatRetryTimer->setSingleShot(true);
    m_repeatRetryTimer->setInterval(kRepeatRetryMs);
    connect(m_repeatRetryTimer, &QTimer::timeout, this, [this] {
        // One round over the playlist at most: the retry stops once every row was tried.
        ++m_retryRound;
        // Tells SlotPlayItemOnPlaylist that this is not a new choice by the user. Without it
        // m_retryRound would return to 0 with each row, and a playlist of unplayable rows would be
        // tried without end.
        m_inRetry = true;
        RepeatRec();
        m_inRetry = false;
    });

    m_viewSet = new RecPlayerViews(
        this, GetType() == APP_TRANSACTIONS_PLAYER ? VIEW_TYPE_TRANSACTION_RECORDING : VIEW_TYPE_RECORDING, m_views);
    // The panel gets its first cell in InitPlayerPanel: it needs no empty layout before.
    m_layoutPanel = new BorvPlayerLayoutPanel(GetContent(), m_views, false);
    m_viewSet->SetLayoutPanel(m_layoutPanel);
    m_dewarp = new BorvDewarpInteractor(this);
    m_bar = new RecPlayerControlBar(GetContent());
    m_playAgain = new RecPlayAgainPanel(GetContent());
    m_progress = new RecProgressBar(GetContent(), m_layoutPanel, m_bar);
    m_progressSlider = m_progress->GetSlider();
    m_settings = new RecPlayerSettingPanels(this, m_bar->GetSettingBtn(), m_layoutPanel);
    m_requests = new RecPlayerRequests(this, m_playlist, m_mediaInfo);
    m_bookmarks = new RecBookmarkController(this, GetContent(), m_bar, m_playlistCtl->GetSelection(), m_requests);
    m_playlistCtl->SetBookmarks(m_bookmarks);

    InitUi();
    InitSignal();
    m_layoutPanel->installEventFilter(this);
    m_bar->installEventFilter(this);
    RetranslateUi();
    setMouseTracking(true);
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Without a settings manager the background colour falls back to 0.
    SlotPlayerBgColorChanged(settings ? settings->GetPlayerBgColor() : 0);
    SlotHideTimeTip();
    ClearWindowFlag(kWindowFlagNoMask);
    SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player));
    SlotStop();
    m_tickTimerId = startTimer(kTickMs, Qt::CoarseTimer);
}

BorvListDelegate *RecordingPlayerWidget::CreatePlayListDelegate()
{
    return new RecPlaylistDelegate(this, kPlaylistStyle);
}

// Bookmark pushes matter just for a header with tabs. The unique connection keeps repeated calls
// from delivering a push twice, and since ResetDefault disconnects it, a reused window gets its
// pushes back through this call.
void RecordingPlayerWidget::InitExpandPanel(bool withTabs)
{
    m_playlistCtl->InitHeader(withTabs);
    if (withTabs) {
        if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
            connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &RecordingPlayerWidget::SlotWebSocketUpdate,
                    Qt::UniqueConnection);
        }
    }
    SetBookmarkBtnVisible(withTabs);
}

void RecordingPlayerWidget::InitUi()
{
    setMinimumSize(RecPlayerSkin::Size(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_RECORDING));
    InitPlayerPanel();
    // The bar must be built before InitFloatingWidget, which sets its direction buttons.
    m_bar->Build(m_repeatMode);
    InitFloatingWidget();
    auto *left = new QVBoxLayout();
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_layoutPanel, 1);
    // RecProgressBar::Place counts on these 6 px when it centres the slider in the gap.
    left->addSpacing(6);
    left->addWidget(m_bar, 0);
    QBoxLayout *content = GetContentLayout(QBoxLayout::LeftToRight);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addLayout(left);
}

void RecordingPlayerWidget::InitPlayerPanel()
{
    // One view fills the panel in one-screen mode; the other three come with the first mode
    // that shows them (MakeSpareViews).
    m_layoutPanel->UpdateLayout({LayoutLocationInfo(0, 0, 1, 1, m_viewSet->MakeView(0))});
    m_layoutPanel->SetDoubleClickEnabled(false);
    m_layoutPanel->SetOneScreenMode(true, -1);
    SlotUpdatePlayerPanelStyle();
}

// Can be called freely: a negative result means that there is nothing new to connect. New views
// must be connected here, because InitSignal ran when the first view was the only one.
void RecordingPlayerWidget::MakeSpareViews()
{
    const int first = m_viewSet->MakeSpare(m_reverse);
    if (first < 0) {
        return;
    }
    for (int i = first; i < m_views.size(); ++i) {
        ConnectView(i);
    }
    SlotUpdatePlayerPanelStyle();
}

// The spare views have to exist before the panel leaves one-screen mode, as it would otherwise
// have a single view to lay out.
void RecordingPlayerWidget::SetOneScreen(bool on)
{
    if (!on) {
        MakeSpareViews();
    }
    m_layoutPanel->SetOneScreenMode(on, -1);
}

// A const getter that may create views, hence the cast: callers get the complete list even if no
// multi-view mode has been used yet.
const QList<BorvBaseView *> &RecordingPlayerWidget::GetViews() const
{
    const_cast<RecordingPlayerWidget *>(this)->MakeSpareViews();
    return m_views;
}

QWidget *RecordingPlayerWidget::GetSectionBadge(int view) const
{
    // View 0 exists from the start, so asking for its badge does not create the others.
    if (view > 0) {
        const_cast<RecordingPlayerWidget *>(this)->MakeSpareViews();
    }
    return m_viewSet->GetBadge(view);
}

void RecordingPlayerWidget::InitFloatingWidget()
{
    m_playAgain->Build();

    m_progress->Build();

    m_bar->GetReverseBtn()->setChecked(m_reverse);
    m_bar->GetForwardBtn()->setChecked(!m_reverse);
}

// Must run once per view, since a second run would deliver its reports twice. It needs
// m_regionMapper, which InitSignal creates first. The mapper turns a video widget's region signal
// into the view's index for SlotUpdateRegionInfo. A player without a video widget or OSD panel
// just skips that connection.
void RecordingPlayerWidget::ConnectView(int index)
{
    BorvPlayer *player = m_views[index]->GetPlayer();
    connect(player, &BorvPlayer::SigPlayVideoDone, this, &RecordingPlayerWidget::SlotPlayVideoDone);
    connect(player, &BorvPlayer::SigFixedAspectRatio, this, &RecordingPlayerWidget::SlotFixedAspectRatio);
    if (BorvVideoOutWidget *vo = player->GetVoWidget()) {
        connect(vo, SIGNAL(SigRegionInfoUpdated(FisheyeRegionInfo)), m_regionMapper, SLOT(map()));
        m_regionMapper->setMapping(vo, index);
    }
    if (BorvOsdPanel *osd = player->GetOsdPanel()) {
        connect(osd, &BorvOsdPanel::SigBookmark, this, [this] { SlotShowBkmSettingMenu(QModelIndex()); });
    }
}

void RecordingPlayerWidget::InitSignal()
{
    m_regionMapper = new QSignalMapper(this);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // A change of focus counts only while something plays or is paused. In time-slice mode each
    // view plays its own part of the recording, so the slider has to jump to the newly focused
    // player's position.
    connect(m_layoutPanel, &BorvPlayerLayoutPanel::SigChangeFocusIdx, this, [this](int) {
        const int s = m_state.Get();
        if (s == RecPlayState::PLAYING || s == RecPlayState::PAUSED) {
            m_dewarp->ConnectOriginalPlayer(FocusPlayer());
            if (m_viewMode == VIEW_MODE_TIME_SLICE) {
                UpdateSliderTime(true);
            }
        }
    });
    connect(m_layoutPanel, &BorvPlayerLayoutPanel::SigOneScreenModeChanged, this,
            &RecordingPlayerWidget::SlotUpdatePlayerPanelStyle);
    connect(m_layoutPanel, &BorvPlayerLayoutPanel::SigDoubleClicked, this, &RecordingPlayerWidget::SlotSwitchScreenMode);
    for (int i = 0; i < m_views.size(); ++i) {
        ConnectView(i);
    }
    connect(m_regionMapper, SIGNAL(mapped(int)), this, SLOT(SlotUpdateRegionInfo(int)));
    connect(m_bar->GetPlayBtn(), &QAbstractButton::clicked, this, [this] { SlotPlay(); });
    connect(m_playAgain->GetPlayAgainBtn(), &QAbstractButton::clicked, this, [this] { SlotPlay(); });
    connect(m_bar->GetPauseBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotPause);
    connect(m_bar->GetPrevRecBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotPrevRec);
    connect(m_bar->GetNextRecBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotNextRec);
    connect(m_bar->GetPrevFrameBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotPrevFrame);
    connect(m_bar->GetNextFrameBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotNextFrame);
    connect(m_bar->GetReverseBtn(), &QAbstractButton::clicked, this, [this] { SetReverse(true); });
    connect(m_bar->GetForwardBtn(), &QAbstractButton::clicked, this, [this] { SetReverse(false); });
    connect(m_bar->GetRatePanel(), &RatePanelWidget::SigValChanged, this, &RecordingPlayerWidget::SlotSetRate);
    connect(m_bar->GetVolumeBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotSetAudioMute);
    connect(m_bar->GetVolumeSlider(), &QSlider::valueChanged, this, &RecordingPlayerWidget::SlotSetAudioVolume);
    connect(m_bar->GetDownloadBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotDownload);
    connect(m_bar->GetRepeatBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotToggleRepeatMode);
    connect(m_bar->GetPlaylistBtn(), &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotTogglePlaylist);
    connect(m_settings, &RecPlayerSettingPanels::SigTimeSliceClicked, this,
            &RecordingPlayerWidget::SlotChangeTimeSliceMode);
    // Runs the whole play check again on the current row, so CheckPlayValid decides afresh whether
    // it plays or shows a mask.
    connect(m_requests, &RecPlayerRequests::SigRecordingGone, this, [this] {
        StopRec(false);
        PlayRec();
        UpdateControlStatus();
    });
    connect(m_requests, &RecPlayerRequests::SigFlushFailed, this, &RecordingPlayerWidget::OnFlushFailed);
    // Once the header of a recording in progress has been flushed, its row is played again from
    // the start of the sequence.
    connect(m_requests, &RecPlayerRequests::SigFlushed, this, &RecordingPlayerWidget::SlotPlayItemOnPlaylist);
    connect(m_requests, &RecPlayerRequests::SigVAResult, this, &RecordingPlayerWidget::OnVAResult);
    connect(m_requests, &RecPlayerRequests::SigShortcutList, this, &RecordingPlayerWidget::OnShortcutList);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &RecordingPlayerWidget::SlotPlayerBgColorChanged);
    }
    // valueChanged also fires when the program sets the value. The setters in this class therefore
    // block the slider's signals, and SlotProgSliderMoved ignores changes while the handle is not
    // held.
    connect(m_progressSlider, &QSlider::valueChanged, this, &RecordingPlayerWidget::SlotProgSliderMoved);
    connect(m_progressSlider, &QSlider::sliderPressed, this, &RecordingPlayerWidget::SlotProgSliderPressed);
    connect(m_progressSlider, &QSlider::sliderReleased, this, &RecordingPlayerWidget::SlotProgSliderReleased);
    connect(m_progressSlider, &BorvSlider::SigMouseMove, this, &RecordingPlayerWidget::SlotUpdateTimeTip);
    connect(m_progressSlider, &BorvSlider::SigMouseLeave, this, &RecordingPlayerWidget::SlotHideTimeTip);
}

// ---- clock and budget ----------------------------------------------------------------------------

void RecordingPlayerWidget::SetClock(Clock clock)
{
    // An empty clock brings back the system time, so Now() always has a function to call.
    m_clock = clock ? std::move(clock) : Clock([] { return UTIL_GetCurrentTimeMS(); });
}

qint64 RecordingPlayerWidget::Now() const
{
    return m_clock();
}

// Called before each occupation as well as on stopping, so it also runs when this window holds
// nothing.
void RecordingPlayerWidget::ApplyBudgetRelease()
{
    if (Budget().release) {
        Budget().release(this);
    } else {
        GpuUtils::Release(this);
    }
}

// ---- window hooks -------------------------------------------------------------------------------

QString RecordingPlayerWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("EventPlayer"));
}

void RecordingPlayerWidget::Activate()
{
    // A pooled window's tick was stopped by ResetDefault.
    if (m_tickTimerId == 0) {
        m_tickTimerId = startTimer(kTickMs, Qt::CoarseTimer);
    }
}

void RecordingPlayerWidget::Deactivate()
{
}

void RecordingPlayerWidget::Abort()
{
}

// Returns a pooled window to the state it had after construction, so that the next user finds no
// trace of the last recording. Playback and requests stop before the playlist is cleared, because
// a late reply would otherwise meet rows that no longer exist.
void RecordingPlayerWidget::ResetDefault()
{
    BorvAppWindow::ResetDefault();
    StopRec(true);
    m_requests->AbortAll();
    if (m_tickTimerId != 0) {
        killTimer(m_tickTimerId);
        m_tickTimerId = 0;
    }
    StopRepeatRetry();
    ApplyBudgetRelease();
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        disconnect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &RecordingPlayerWidget::SlotWebSocketUpdate);
    }
    m_playlistCtl->Clear();
    // With row -1 GetCurItem gives null, and with the blank media info the duration is 0.
    // UpdateControlStatus at the end derives the idle controls from that.
    m_curRow = -1;
    m_retryRound = 0;
    m_mediaInfo = sMediaInfo();
    m_viewMode = VIEW_MODE_SINGLE;
    m_repeatMode = REPEAT_OFF;
    m_bar->ShowRepeatMode(m_repeatMode);
    SetReverse(false);
    // SetReverse returns early if the direction is already forward, so the rate has to be reset
    // separately.
    m_bar->GetRatePanel()->ResetIndexToDefault();
    m_layoutPanel->SetOneScreenMode(true, -1);
    m_playAgain->Hide();
    if (m_bar->GetPlaylistBtn()->isChecked()) {
        // A real click runs SlotTogglePlaylist, which takes the panel's width off the window
        // again; setChecked alone would leave the window wide.
        m_bar->GetPlaylistBtn()->click();
    }
    m_bar->GetSettingBtn()->setChecked(false);
    m_settings->HideImageEnhancement();
    m_bookmarks->Reset();
    m_settings->UncheckTimeSlice();
    ResetSliderDecorations();
    UpdateBookmarkList();
    UpdateExplistIndex();
    SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player));
    UpdateControlStatus();
}

void RecordingPlayerWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    const BORV_APP type = GetType();
    SetTitle(StrTable::LoadStr(type == APP_TRANSACTIONS_PLAYER ? StrTable::transactions_transactions_player
                               : type == APP_TIME_LAPSE_PLAYER ? StrTable::time_lapse_timelapse_player
                                                               : StrTable::event_event_player));
    m_bar->RetranslateUi();
    m_settings->RetranslateUi();
    m_bookmarks->RetranslateUi();
    m_bar->ShowRepeatMode(m_repeatMode);
    // The panel may not have been created yet, and a change of language is no reason to create it.
    if (m_playlistCtl->HasPanel()) {
        m_playlistCtl->GetPanel()->RetranslateUi();
    }
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->RetranslateUi();
    }
}

void RecordingPlayerWidget::UpdateViewZOrder(int z)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->UpdateZOrder(z);
    }
}

void RecordingPlayerWidget::UpdateViewFocus(bool focused)
{
    if (BorvBaseView *view = m_layoutPanel->GetFocusView()) {
        view->SetFocus(focused, false);
    }
}

// ---- helpers ------------------------------------------------------------------------------------

void RecordingPlayerWidget::KeepFocusPosition()
{
    // Saves the focused player's position in seekMs, from where ChangeViewMode and PlayRec carry
    // on. StopRec sets it back to 0, so it has to be read before a stop.
    if (BorvPlayer *player = FocusPlayer()) {
        m_mediaInfo.recInfo.seekMs = static_cast<int>(player->GetPlayerCurrentTime(Now()));
    }
}

// Asking for a view above 0 creates the spare views. An index outside the list gives null, so
// callers must test the result.
BorvPlayer *RecordingPlayerWidget::GetPlayer(int view) const
{
    if (view > 0) {
        const_cast<RecordingPlayerWidget *>(this)->MakeSpareViews();
    }
    BorvBaseView *one = m_views.value(view);
    return one ? one->GetPlayer() : nullptr;
}

bool RecordingPlayerWidget::IsPlayingOrPaused() const
{
    const int s = m_state.Get();
    return s == RecPlayState::PLAYING || s == RecPlayState::PAUSED;
}

// Null for row -1 and for a row past the end, which includes row 0 of an empty playlist, the state
// left when the last item has been deleted.
QStandardItem *RecordingPlayerWidget::GetCurItem() const
{
    return m_curRow >= 0 && m_curRow < m_playlist->rowCount() ? m_playlist->item(m_curRow) : nullptr;
}

int RecordingPlayerWidget::CurEventType() const
{
    return m_mediaInfo.recInfo.recEvtType;
}

// Start and stop are in seconds: 100 and 160 give 60. A stop before the start, or a blank media
// info, gives 0 rather than a negative length.
int RecordingPlayerWidget::GetDurationSec() const
{
    return std::max(0, m_mediaInfo.recInfo.stopTime - m_mediaInfo.recInfo.startTime);
}

qint64 RecordingPlayerWidget::GetTimeSliceLengthMS() const
{
    // The duration is widened before it is multiplied, as more than about 2147483 seconds would
    // overflow an int in milliseconds.
    return RecPlaybackMath::TimeSliceLength(qint64(GetDurationSec()) * 1000, m_viewMode);
}

qint64 RecordingPlayerWidget::GetTimeMsForSect(int section, qint64 ms) const
{
    return RecPlaybackMath::TimeMsForSect(section, ms, m_mediaInfo.recInfo.seekMs, GetTimeSliceLengthMS());
}

qint64 RecordingPlayerWidget::GetRevStartTimeMsForSect(int section) const
{
    return RecPlaybackMath::RevStartTimeMsForSect(section, GetTimeSliceLengthMS());
}

int RecordingPlayerWidget::GetTimeSliceFocusIdx() const
{
    return RecPlaybackMath::TimeSliceFocusIdx(m_mediaInfo.recInfo.seekMs, GetTimeSliceLengthMS());
}

bool RecordingPlayerWidget::IsRepeatRetryPending() const
{
    return m_repeatRetryTimer->isActive();
}

// State changes in this file pass through here. Apply decides whether the event counts in the
// present state, and a line is logged when it reports a change.
void RecordingPlayerWidget::ApplyEvent(RecPlayState::EVENT event)
{
    const int before = m_state.Get();
    if (m_state.Apply(event)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG2, "Play state %d -> %d on %s", before, m_state.Get(),
                 RecPlayState::EventName(event));
    }
}

void RecordingPlayerWidget::StopRepeatRetry()
{
    m_repeatRetryTimer->stop();
}

void RecordingPlayerWidget::ResetSliderDecorations()
{
    m_progress->ResetDecorations();
}

// ---- playlist -----------------------------------------------------------------------------------

void RecordingPlayerWidget::SetPlaylistModel(const QItemSelectionModel *selection)
{
    // Starts a fresh round of retries with the new list. An empty list still goes through PlayRec,
    // whose check fails and puts a mask on the focused player.
    m_retryRound = 0;
    m_curRow = m_playlistCtl->Fill(selection);
    if (m_playlist->rowCount() > 0) {
        SlotPlayItemOnPlaylist(m_playlistCtl->CurrentIndex());
        return;
    }
    PlayRec();
    UpdateControlStatus();
}

// The model and selection live just for this call, so what is to stay must have been taken over by
// SetPlaylistModel before it returns. Bookmark tabs are offered if the list is empty or its first
// row has mount id 0; the other rows are not looked at. The header is built before playback
// starts.
void RecordingPlayerWidget::OnShortcutList(const Json::Value &data)
{
    QStandardItemModel model;
    RecUtils::ParseRespToModel(data, model);
    QItemSelectionModel selection(&model);
    const bool withBookmarks = model.rowCount() == 0 || model.item(0)->data(REC_ROLE_MOUNT_ID).toInt() == 0;
    InitExpandPanel(withBookmarks);
    SetPlaylistModel(&selection);
    SetPlayListItemDeletable(true);
}

void RecordingPlayerWidget::ShowPlaylist()
{
    if (!m_bar->GetPlaylistBtn()->isChecked()) {
        // click() is needed because the panel opens on the button's clicked signal, which
        // setChecked does not emit.
        m_bar->GetPlaylistBtn()->click();
    }
}

void RecordingPlayerWidget::ShowBookmarkList()
{
    ShowPlaylist();
    GetPlaylistPanel()->ShowBookmarkPage();
}

// Switches playback to a row. The old row's playing mark must go before m_curRow changes, since
// GetCurItem works from that. StopRec comes before UpdateMediaInfo because it resets seekMs, which
// would wipe out a start position taken from the new item. An invalid index gives row -1 and ends
// in a failed check.
void RecordingPlayerWidget::SlotPlayItemOnPlaylist(QModelIndex ItemIdx)
{
    if (!m_inRetry) {
        m_retryRound = 0;
    }
    if (QStandardItem *previous = GetCurItem()) {
        previous->setData(false, REC_ROLE_PLAYING);
    }
    m_curRow = ItemIdx.row();
    m_bookmarks->SetRecording(ItemIdx);
    if (QStandardItem *item = GetCurItem()) {
        item->setData(true, REC_ROLE_PLAYING);
        m_playlistCtl->ScrollTo(item->index());
    }
    StopRec(false);
    UpdateMediaInfo();
    UpdateBookmarkList();
    SlotPlay();
}

void RecordingPlayerWidget::SlotLogThenPlayItemOnPlaylist(QModelIndex ItemIdx)
{
    RecUtils::LogPlayRec(ItemIdx);
    SlotPlayItemOnPlaylist(ItemIdx);
}

// Returns true only if another row was started. Next and previous have separate press times, so a
// press on one does not hold back the other.
bool RecordingPlayerWidget::PlayNavRow(bool next)
{
    qint64 &last = next ? m_lastNextPressMs : m_lastPrevPressMs;
    const qint64 now = Now();
    if (!RecPlayRules::IsNavPressTaken(last, now)) {
        return false;
    }
    const qint64 since = last == kNever ? now : now - last;
    if (next) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Fire OnNextEvent %lld.", static_cast<long long>(since));
    } else {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Fire PreviousEvent %lld.", static_cast<long long>(since));
    }
    // The press is recorded before the bounds check, so one at the end of the list counts for the
    // spacing of presses too. On row 0, previous gives row -1 and returns false.
    last = now;
    const int row = m_curRow + (next ? 1 : -1);
    if (row < 0 || row >= m_playlist->rowCount()) {
        return false;
    }
    const QModelIndex index = m_playlist->index(row, 0);
    RecUtils::LogPlayRec(index);
    SlotPlayItemOnPlaylist(index);
    return true;
}

void RecordingPlayerWidget::SlotPrevRec()
{
    PlayNavRow(false);
}

void RecordingPlayerWidget::SlotNextRec()
{
    PlayNavRow(true);
}

// Keeps m_curRow on the same recording when rows move up. With row 3 playing, deleting row 1 makes
// it 2, and deleting row 4 changes nothing.
void RecordingPlayerWidget::SlotHandleItemDeleted(QModelIndex ItemIdx)
{
    const int row = ItemIdx.row();
    if (!m_playlistCtl->Remove(row)) {
        return;
    }
    if (row == m_curRow) {
        if (m_playlist->rowCount() > 0) {
            // The row that moved into the gap plays next, or the new last row if there is none.
            // Deleting playing row 4 of 5 leaves 4 rows, and min(4, 3) picks row 3.
            SlotPlayItemOnPlaylist(m_playlist->index(std::min(row, m_playlist->rowCount() - 1), 0));
        } else {
            // Row 0 of an empty model has no item, so SlotPlay ends in the failed check and its
            // mask instead of playing.
            m_curRow = 0;
            StopRec(false);
            SlotPlay();
            SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player));
            UpdateBookmarkList();
            UpdateExplistIndex();
        }
        return;
    }
    if (row < m_curRow) {
        --m_curRow;
    }
    UpdateBookmarkList();
    UpdateControlStatus();
}

// A push may concern several rows, and ApplyBookmarkPush returns the ids it updated. The bookmark
// list is rebuilt only if the current recording is among them.
void RecordingPlayerWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData)
{
    if (CmdType != WS_CMD_BOOKMARK_UPDATE || m_playlist->rowCount() == 0) {
        return;
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG2, "RecordingPlayerWidget update bookmark");
    const QList<QString> updated = m_playlistCtl->ApplyBookmarkPush(jsonData);
    if (QStandardItem *item = GetCurItem()) {
        if (updated.contains(RecUtils::GetRecUniqueId(item))) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG2, "Update current play recording's bookmark list");
            UpdateBookmarkList();
        }
    }
}

// ---- view modes ---------------------------------------------------------------------------------

RecordingPlayerWidget::VIEW_MODE RecordingPlayerWidget::GetDefaultViewMode() const
{
    // Derives the mode from four facts: whether the row has an analytics task, the time-slice
    // check, whether the region is a fisheye one, and whether the row came from the event log.
    // Without an item, the two row facts count as false.
    const QStandardItem *item = GetCurItem();
    return static_cast<VIEW_MODE>(RecPlayRules::DefaultViewMode(
        item && item->data(REC_ROLE_IVA_TASK_ID).toInt() >= 1, m_settings->IsTimeSliceChecked(),
        m_mediaInfo.fisheyeRegion.param.valid, item && item->data(REC_ROLE_FROM_EVENT_LOG).toBool()));
}

void RecordingPlayerWidget::SlotChangeTimeSliceMode()
{
    const VIEW_MODE mode = GetDefaultViewMode();
    SetOneScreen(mode == VIEW_MODE_SINGLE);
    ChangeViewMode(mode);
}

// Changes the mode while playback goes on: the players pause, the focused position is kept, and
// they then either start anew or seek to it. SetOneScreen must have been called before, as the
// panel's layout is not touched here.
void RecordingPlayerWidget::ChangeViewMode(VIEW_MODE mode)
{
    if (mode != VIEW_MODE_SINGLE) {
        MakeSpareViews();
    }
    const VIEW_MODE previous = m_viewMode;
    m_viewMode = mode;
    // In these cases the new mode is stored without touching the players. If nothing is playing,
    // the next PlayRec works out the mode itself, and while players are still starting they must
    // not be paused or sought.
    if (mode == previous || !m_PlayVideoList.isEmpty() || m_state.Get() != RecPlayState::PLAYING ||
        CurEventType() == REC_EVENT_TRANSACTION) {
        UpdateControlStatus();
        return;
    }
    ResetRateIfNotPreserved();
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->Pause();
        view->GetPlayer()->ResetZoom();
    }
    m_dewarp->Clear();
    // Read after the pause, so that the position does not run on before the seek.
    KeepFocusPosition();
    // The other views have not been started for this recording yet. PlayRec starts them, while
    // StartPlayer merely seeks the player that is already running.
    if (!m_state.IsMultiViewStarted() && mode != VIEW_MODE_SINGLE) {
        PlayRec();
        UpdateControlStatus();
        return;
    }
    if (m_mediaInfo.fisheyeRegion.param.valid) {
        if (mode == VIEW_MODE_TIME_SLICE) {
            // Time slices show one direction of view at different times, so all views take over
            // the region of the focused one.
            m_regions.ApplyTo(m_mediaInfo.fisheyeRegion, m_layoutPanel->GetFocusIdx());
            for (BorvBaseView *view : qAsConst(m_views)) {
                view->GetPlayer()->UpdateRegionInfo(m_mediaInfo.fisheyeRegion);
            }
        } else if (mode == VIEW_MODE_FISHEYE) {
            // Here each view gets its own remembered region, and its player is registered with the
            // dewarp interactor, which was cleared above.
            m_layoutPanel->SetFocusView(0);
            for (int i = 0; i < m_views.size(); ++i) {
                BorvPlayer *player = m_views[i]->GetPlayer();
                FisheyeRegionInfo region = player->GetMediaInfo().fisheyeRegion;
                m_regions.ApplyTo(region, i);
                player->UpdateRegionInfo(region);
                m_dewarp->InsertOriginalPlayerMap(player);
            }
        }
    }
    SeekRec(m_mediaInfo.recInfo.seekMs);
    if (mode == VIEW_MODE_FISHEYE) {
        m_dewarp->ConnectOriginalPlayer(FocusPlayer());
    }
    UpdateControlStatus();
}

// Without a fisheye region a double click is the same as clicking the time-slice check button, so
// the button's state and the mode cannot drift apart.
void RecordingPlayerWidget::SlotSwitchScreenMode()
{
    if (!m_mediaInfo.fisheyeRegion.param.valid) {
        GetTimeSliceCheckBtn()->click();
        return;
    }
    // A fisheye recording switches between its whole picture and the multi-view mode of the
    // time-slicing check button, through the full view-mode change.
    const auto mode =
        static_cast<VIEW_MODE>(RecPlayRules::ScreenModeAfterToggle(m_viewMode, m_settings->IsTimeSliceChecked()));
    SetOneScreen(mode == VIEW_MODE_SINGLE);
    ChangeViewMode(mode);
}

// Remembers a region just when it comes from the focused view in fisheye mode, so that the updates
// ChangeViewMode sends to the other views do not overwrite theirs. The index is checked before it
// is used as a slot.
void RecordingPlayerWidget::SlotUpdateRegionInfo(int ViewIdx)
{
    if (m_viewMode != VIEW_MODE_FISHEYE || ViewIdx != m_layoutPanel->GetFocusIdx()) {
        return;
    }
    BorvPlayer *player = GetPlayer(ViewIdx);
    if (!player || !player->GetVoWidget() || ViewIdx < 0 || ViewIdx >= kViewCount) {
        return;
    }
    m_regions.Remember(ViewIdx, player->GetVoWidget()->GetFisheyeRegionInfo());
}

// ---- playback -----------------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateMediaInfo()
{
    // Starting from a blank structure keeps any field of the previous recording from lingering
    // when the new item does not fill it. The direction belongs to the window, not to the item,
    // and is put back afterwards.
    m_mediaInfo = sMediaInfo();
    QStandardItem *item = GetCurItem();
    if (item) {
        RecUtils::FillMediaInfo(m_mediaInfo, item);
    }
    m_mediaInfo.reverse = m_reverse;
    if (item) {
        SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player) + QStringLiteral(" - ") +
                       item->data(REC_ROLE_DISP_CAM_NAME).toString() + QStringLiteral(" - ") +
                       GetFormatedDateTime(item->data(REC_ROLE_START_TIME).toLongLong(), false, true, false, false));
    }
    SlotUpdatePlayerPanelStyle();
}

// Resumes only from PAUSED; any other state goes through the full check and start in PlayRec.
void RecordingPlayerWidget::SlotPlay()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Start playing");
    if (m_state.Get() == RecPlayState::PAUSED) {
        ResumeRec();
    } else {
        PlayRec();
    }
    UpdateControlStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Play done");
}

// Checks the current row and prepares the start: view mode, rate, slider range and decorations.
// The players themselves start in StartPlay, at once or, for an analytics item, when its result
// has arrived.
void RecordingPlayerWidget::PlayRec()
{
    m_playAgain->Hide();
    if (!CheckPlayValid()) {
        QStandardItem *item = GetCurItem();
        // With repeat-all on, an unplayable row need not end playback: the single-shot timer calls
        // RepeatRec, which moves to the next row. m_retryRound against the row count limits this
        // to one round.
        if (RecPlayRules::RetriesNextRow(m_repeatMode == REPEAT_ALL, item != nullptr,
                                         item && item->data(REC_ROLE_FLUSHING).toBool(), m_retryRound,
                                         m_playlist->rowCount())) {
            m_repeatRetryTimer->start();
        }
        return;
    }
    m_retryRound = 0;
    AbortCheckRecValid();
    QStandardItem *item = GetCurItem();
    const int kind = CurEventType();
    if (kind == REC_EVENT_ALERT) {
        m_requests->SetAlertRecViewed(item);
    } else if (kind == REC_EVENT_RECORDING || kind == REC_EVENT_TRANSACTION) {
        m_requests->StartValidityTimer();
    }
    // A recording still in progress keeps growing, so its flushed mark is taken back once it
    // plays. The next play then finds it unflushed in CheckPlayValid.
    if (item->data(REC_ROLE_RECORDING).toBool() && !item->data(REC_ROLE_SMART_SEARCH).toBool()) {
        item->setData(false, REC_ROLE_FLUSHED);
    }
    item->setData(true, REC_ROLE_VIEWED);
    // Too short a recording cannot be cut into slices. The check must go before GetDefaultViewMode
    // reads it in the next step.
    if (GetDurationSec() < RecPlaybackMath::kMinSliceSeconds) {
        m_settings->UncheckTimeSlice();
    }
    m_viewMode = GetDefaultViewMode();
    SetOneScreen(m_viewMode == VIEW_MODE_SINGLE);
    ResetRateIfNotPreserved();
    ApplyEvent(RecPlayState::CHECK_PASSED);
    m_PlayVideoList.clear();
    m_progressSlider->setRange(0, GetDurationSec() * 1000);
    // Every play sequence starts with a plain slider; an analytics item draws its own.
    ResetSliderDecorations();
    if (item->data(REC_ROLE_IVA_TASK_ID).toInt() >= 1) {
        // StartPlay is not called here but from OnVAResult. StopRec aborts the pending request, so
        // a result cannot start a row that has been left.
        LoadVAResult(item);
    } else {
        StartPlay();
    }
}

// Does more than test: on failure it sends the failed event, asks for a header flush if the rules
// want one, returns to one screen without an info bar and shows the mask that gives the reason.
bool RecordingPlayerWidget::CheckPlayValid()
{
    QStandardItem *item = GetCurItem();
    const RecPlayRules::PlayCheck check =
        RecPlayRules::CheckItem(item != nullptr, item && item->data(REC_ROLE_MARK_AS_DEL).toBool(),
                                item && item->data(REC_ROLE_RECORDING).toBool(),
                                item && item->data(REC_ROLE_FLUSHED).toBool());
    if (check.playable) {
        m_layoutPanel->ShowInfoBar(true);
        return true;
    }
    ApplyEvent(RecPlayState::CHECK_FAILED);
    if (check.flush) {
        m_requests->FlushHeader(item);
    }
    m_layoutPanel->SetOneScreenMode(true, -1);
    m_layoutPanel->ShowInfoBar(false);
    if (BorvPlayer *player = FocusPlayer()) {
        player->ShowMask(check.mask);
    }
    return false;
}

// Takes the decoding budget, starts the players and brings the volume controls in line with the
// focused one.
void RecordingPlayerWidget::StartPlay()
{
    // StopRec raises m_playSeq, so a different value after StartPlayer means that this start has
    // been overtaken and must not touch the controls.
    const int sequence = m_playSeq;
    // Released first, so that this window does not count twice in the budget when it plays one
    // item after another.
    ApplyBudgetRelease();
    if (Budget().occupy) {
        Budget().occupy(this, m_mediaInfo);
    } else {
        GpuUtils::Occupy(this, m_mediaInfo, true, 4);
    }
    if (!StartPlayer()) {
        StopRec(true);
        return;
    }
    if (sequence != m_playSeq) {
        // A player's report stopped this start and began another sequence meanwhile.
        return;
    }
    if (BorvPlayer *player = FocusPlayer()) {
        m_bar->GetVolumeBtn()->setChecked(player->IsAudioMute());
        m_bar->SetVolumeQuietly(player->GetAudioVolume());
    }
    // An empty list means that no report is awaited, for instance when all target players were
    // already running and were merely sought. ALL_STARTED then has to be sent from here instead of
    // from SlotPlayVideoDone.
    if (m_PlayVideoList.isEmpty()) {
        PostPlayAllVideo();
    } else {
        UpdateTimeWidget(-1, true);
    }
}

// Returns false if a player refuses to start, on which StartPlay stops everything. It returns true
// when another sequence took over midway, so that the caller does not stop the newer one.
bool RecordingPlayerWidget::StartPlayer()
{
    const int sequence = m_playSeq;
    sMediaInfo copy = m_mediaInfo;
    m_dewarp->Clear();
    const qint64 durMs = qint64(GetDurationSec()) * 1000;
    const bool multi = m_viewMode != VIEW_MODE_SINGLE;
    QList<int> targets;
    if (multi) {
        for (int i = 0; i < m_views.size(); ++i) {
            targets.append(i);
        }
    } else {
        targets.append(m_views.indexOf(FocusView()));
    }
    // Players that start are listed before any of them starts: a report may come back at once.
    QList<int> starting;
    for (int i : qAsConst(targets)) {
        BorvPlayer *player = m_views[i]->GetPlayer();
        if (player->GetPlayerStatus() == PLAYER_STATUS_STOP) {
            starting.append(i);
            m_PlayVideoList.append(player);
        }
    }
    for (int i : qAsConst(targets)) {
        BorvPlayer *player = m_views[i]->GetPlayer();
        const qint64 start = RecPlaybackMath::StartPosition(m_viewMode, multi ? i : 0, m_reverse,
                                                            m_mediaInfo.recInfo.seekMs, m_mediaInfo.recInfo.offsetMs,
                                                            durMs);
        if (!starting.contains(i)) {
            // A player that is already running keeps its stream and jumps to the new position. It
            // is not in m_PlayVideoList, as no start report is expected from it.
            player->Seek(static_cast<int>(start));
            continue;
        }
        player->ShowMask(MASK_LOADING);
        if (m_viewMode == VIEW_MODE_FISHEYE) {
            AssignPrevRegionInfo(copy.fisheyeRegion, i);
        }
        copy.recInfo.seekMs = static_cast<int>(start);
        copy.reverse = m_reverse;
        if (!m_views[i]->PlayVideo(copy)) {
            // The list is corrected only if it still belongs to this start; after a change of
            // sequence it holds the players of the newer one.
            if (sequence == m_playSeq) {
                m_PlayVideoList.removeAll(player);
            }
            return false;
        }
        if (sequence != m_playSeq) {
            return true;
        }
        if (multi) {
            m_dewarp->InsertOriginalPlayerMap(player);
        }
    }
    if (m_viewMode == VIEW_MODE_TIME_SLICE) {
        // In time-slice mode the focus goes to the slice that contains the saved position; in the
        // other modes it stays where it was.
        m_layoutPanel->SetFocusView(GetTimeSliceFocusIdx(), true);
    } else {
        m_layoutPanel->SetFocusView(m_layoutPanel->GetFocusIdx(), true);
    }
    if (multi) {
        ApplyEvent(RecPlayState::MULTI_VIEW_STARTED);
    }
    if (BorvPlayer *player = FocusPlayer()) {
        // The value is set for display alone; with signals on it would reach SlotProgSliderMoved.
        const QSignalBlocker blocker(m_progressSlider);
        m_progressSlider->setValue(player->GetMediaInfo().recInfo.seekMs);
    }
    return true;
}

// Handles one player's start report. sender() names the player, so this must be reached through a
// signal. A player not in the list belongs to a start that has been stopped, and its report is
// dropped.
void RecordingPlayerWidget::SlotPlayVideoDone(bool blPlaySuccessful)
{
    auto *player = qobject_cast<BorvPlayer *>(sender());
    if (!m_PlayVideoList.removeOne(player)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Player %p is not in m_PlayVideoList", static_cast<void *>(player));
        return;
    }
    if (!blPlaySuccessful) {
        if (QStandardItem *item = GetCurItem()) {
            // The mark goes into CheckItem when SlotPlay runs again, so the failed recording is
            // judged by the rules instead of being started over and over.
            item->setData(true, REC_ROLE_MARK_AS_DEL);
        }
        StopRec(false);
        SlotPlay();
        return;
    }
    // With four views this holds at the fourth report. Until then the tick does nothing either,
    // because it also waits for the list to be empty.
    if (m_PlayVideoList.isEmpty()) {
        m_dewarp->ConnectOriginalPlayer(FocusPlayer());
        PostPlayAllVideo();
        UpdateControlStatus();
    }
}

void RecordingPlayerWidget::PostPlayAllVideo()
{
    ApplyEvent(RecPlayState::ALL_STARTED);
    UpdateTimeWidget(-1, true);
}

void RecordingPlayerWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_tickTimerId) {
        // Players that are still starting could look stopped, so the end of the recording is not
        // judged before they have all reported.
        if (RecPlayState::TickActs(m_state.Get()) && m_PlayVideoList.isEmpty()) {
            if (!IsAllViewPlaying()) {
                RepeatRec();
                UpdateControlStatus();
            } else if (m_state.Get() == RecPlayState::PLAYING && isVisible()) {
                UpdateTimeWidget(-1, true);
            }
        }
        return;
    }
    BorvAppWindow::timerEvent(event);
}

bool RecordingPlayerWidget::IsAllViewPlaying() const
{
    // One reading of the clock serves all views, so their positions can be compared. A missing
    // player counts as position 0 and stopped.
    const qint64 now = Now();
    QVector<qint64> positions;
    QVector<bool> stopped;
    for (int i = 0; i < kViewCount; ++i) {
        BorvPlayer *player = GetPlayer(i);
        positions.append(player ? player->GetPlayerCurrentTime(now) : 0);
        stopped.append(IsPlayerStopped(i));
    }
    return RecPlaybackMath::IsStillPlaying(m_viewMode, m_reverse, GetDurationSec(), positions, stopped,
                                           m_views.indexOf(FocusView()));
}

bool RecordingPlayerWidget::IsPlayerStopped(int view) const
{
    BorvPlayer *player = GetPlayer(view);
    return !player || player->IsMediaPlayerStop();
}

// Prefers the time of the last frame shown, which matches the picture, and falls back on the
// player's clock while that is 0 or less, as before the first frame.
qint64 RecordingPlayerWidget::GetPlayerElapseTime(int view, qint64 nowMs) const
{
    BorvPlayer *player = GetPlayer(view);
    if (!player) {
        return 0;
    }
    const qint64 shown = player->GetLastVideoOutPts();
    return shown > 0 ? shown : player->GetPlayerCurrentTime(nowMs);
}

// Decides what follows the end of a recording. It is also reached when a seek fails, when the
// slider is released at its end, and from the retry timer.
void RecordingPlayerWidget::RepeatRec()
{
    switch (m_repeatMode) {
    case REPEAT_ALL: {
        const int rows = m_playlist->rowCount();
        if (rows == 0) {
            return;
        }
        // NextRepeatRow picks the row from the current one and the row count; the early return
        // above keeps an empty playlist away from it.
        const QModelIndex index = m_playlist->index(RecPlayRules::NextRepeatRow(m_curRow, rows), 0);
        RecUtils::LogPlayRec(index);
        SlotPlayItemOnPlaylist(index);
        break;
    }
    case REPEAT_ONE:
        StopRec(false);
        PlayRec();
        if (QStandardItem *item = GetCurItem()) {
            RecUtils::LogPlayRec(item->index());
        }
        break;
    default: {
        // The closing picture is taken from player 0 before StopRec stops the video, and the
        // geometry is set before Show so that the panel does not appear in an old place.
        PrepareFadeOutImg();
        m_playAgain->Start();
        UpdateFloatingWidgetGeometry();
        m_playAgain->Show();
        m_layoutPanel->SetOneScreenMode(true, -1);
        StopRec(false);
        break;
    }
    }
}

void RecordingPlayerWidget::SlotToggleRepeatMode()
{
    // The modulo keeps the mode within 0 to 2, so the third click returns to the first mode.
    m_repeatMode = (m_repeatMode + 1) % 3;
    m_bar->ShowRepeatMode(m_repeatMode);
}

void RecordingPlayerWidget::SlotStop()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnStop().");
    StopRec(false);
    UpdateControlStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnStop() done");
}

// The common way out of playback. It cancels whatever could still start a player: the validity
// check, the retry timer, the analytics request and, through m_playSeq, a start in progress. It
// leaves m_curRow and the controls alone, so callers call UpdateControlStatus when they are done.
void RecordingPlayerWidget::StopRec(bool stopPlayers)
{
    AbortCheckRecValid();
    StopRepeatRetry();
    ++m_playSeq;
    // A pending analytics list would start the players of an item that is no longer played.
    m_requests->AbortVAResult();
    ApplyEvent(RecPlayState::STOP);
    m_mediaInfo.recInfo.seekMs = 0;
    {
        const QSignalBlocker blocker(m_progressSlider);
        // Signals are blocked so that returning the handle to 0 is not taken for a change made by
        // the user.
        m_progressSlider->setValue(0);
    }
    m_PlayVideoList.clear();
    m_dewarp->Clear();
    for (BorvBaseView *view : qAsConst(m_views)) {
        // With stopPlayers the players are stopped directly, as ResetDefault and a failed start
        // ask for; otherwise each view stops its own video.
        if (stopPlayers) {
            view->GetPlayer()->Stop(true);
        } else {
            view->StopVideo();
        }
    }
    ApplyBudgetRelease();
    m_bookmarks->HideHoverList();
    ResetRateIfNotPreserved();
    UpdateTimeWidget(-1, true);
}

void RecordingPlayerWidget::SlotPause()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnPause()");
    PauseRec();
    UpdateControlStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnPause() done.");
}

void RecordingPlayerWidget::PauseRec()
{
    // In single mode only the player in use is paused, in the others all that take part. The
    // position is saved after the pause so that it matches the picture that stays.
    for (BorvPlayer *player : m_viewSet->PlayersInPlay(m_viewMode != VIEW_MODE_SINGLE)) {
        player->Pause();
    }
    KeepFocusPosition();
    ApplyEvent(RecPlayState::PAUSE);
}

void RecordingPlayerWidget::ResumeRec()
{
    for (BorvPlayer *player : m_viewSet->PlayersInPlay(m_viewMode != VIEW_MODE_SINGLE)) {
        player->Resume();
    }
    ApplyEvent(RecPlayState::RESUME);
}

// Moves the players to a position and reports SEEK_DONE. A Seek result of 0 means failure: the
// loops stop at the first one, and the recording is then treated as finished through RepeatRec.
void RecordingPlayerWidget::SeekRec(int ms)
{
    m_mediaInfo.recInfo.seekMs = ms;
    bool ok = true;
    if (m_viewMode == VIEW_MODE_SINGLE) {
        BorvPlayer *player = FocusPlayer();
        ok = player && player->Seek(ms) != 0;
    } else if (m_viewMode == VIEW_MODE_TIME_SLICE) {
        const qint64 length = GetTimeSliceLengthMS();
        for (int i = 0; i < m_views.size() && ok; ++i) {
            // The same slider position means a different time in each slice, so each view gets the
            // time of its own section. The focus then moves to the slice holding the position
            // asked for.
            ok = m_views[i]->GetPlayer()->Seek(static_cast<int>(GetTimeMsForSect(i, ms))) != 0;
        }
        if (ok) {
            m_layoutPanel->SetFocusView(RecPlaybackMath::TimeSliceFocusIdx(ms, length), false);
        }
    } else {
        for (int i = 0; i < m_views.size() && ok; ++i) {
            ok = m_views[i]->GetPlayer()->Seek(ms) != 0;
        }
    }
    if (!ok) {
        RepeatRec();
        return;
    }
    ApplyEvent(RecPlayState::SEEK_DONE);
}

// Leaves the same position and state as a successful SeekRec, without asking any player to move.
void RecordingPlayerWidget::SeekDoneWithoutPlayer(int ms)
{
    m_mediaInfo.recInfo.seekMs = ms;
    ApplyEvent(RecPlayState::SEEK_DONE);
}

// Playback pauses while the handle is held, so the tick does not work against the drag. The labels
// follow the handle's value from here on.
void RecordingPlayerWidget::SlotProgSliderPressed()
{
    if (m_state.Get() == RecPlayState::PLAYING) {
        PauseRec();
    }
    UpdateTimeWidget(m_progressSlider->value(), false);
}

void RecordingPlayerWidget::SlotProgSliderMoved(int Value)
{
    if (m_progressSlider->isSliderDown()) {
        UpdateTimeWidget(Value, false);
    }
}

void RecordingPlayerWidget::SlotProgSliderReleased()
{
    const int s = m_state.Get();
    if (s == RecPlayState::PLAYING || s == RecPlayState::PAUSED) {
        const int value = m_progressSlider->value();
        // For a recording of 60 s the slider ends at 60000. Released at 59999 it seeks; at 60000
        // nothing is left to play, and the repeat mode decides.
        if (value < GetDurationSec() * 1000) {
            SeekRec(value);
        } else {
            RepeatRec();
        }
    }
    UpdateControlStatus();
}

// Stores the direction in m_mediaInfo too, so that a later start uses it, and passes it to the
// players that exist now. The rate goes back to its default because the rate panel changes with
// the direction.
void RecordingPlayerWidget::SetReverse(bool reverse)
{
    if (reverse == m_reverse) {
        return;
    }
    m_reverse = reverse;
    m_mediaInfo.reverse = reverse;
    m_bar->ShowDirection(reverse);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SetReverse(reverse);
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Set reverse: %d.", reverse ? 1 : 0);
    m_bar->GetRatePanel()->SetReverse(reverse);
    m_bar->GetRatePanel()->ResetIndexToDefault();
}

void RecordingPlayerWidget::SlotSetRate(int Rate)
{
    // Limits the level to 0 to 10, so 12 becomes 10. The log line shows the value as it was asked
    // for.
    m_rateLevel = std::clamp(Rate, 0, kRateMax);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SetRate(m_rateLevel);
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Set rate level: %d.", Rate);
}

void RecordingPlayerWidget::ResetRateIfNotPreserved()
{
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Without a settings manager the rate is treated as not preserved and goes back to the
    // default.
    if (!settings || !settings->GetAdvancedParam().preservePlayRate) {
        m_bar->GetRatePanel()->ResetIndexToDefault();
    }
}

void RecordingPlayerWidget::SlotPrevFrame()
{
    const qint64 now = Now();
    // One player stands for all: the focused one on one screen, otherwise view 0. At or below
    // kMinPrevFrameMs none of them steps back, which keeps the views together.
    BorvPlayer *reference = m_layoutPanel->IsOneScreenMode() ? FocusPlayer() : GetPlayer(0);
    if (!reference || reference->GetPlayerCurrentTime(now) <= RecPlaybackMath::kMinPrevFrameMs) {
        return;
    }
    for (BorvPlayer *player : m_viewSet->PlayersInPlay(m_viewMode != VIEW_MODE_SINGLE)) {
        player->PreviousFrame(now);
    }
    KeepFocusPosition();
    UpdateTimeWidget(-1, true);
}

void RecordingPlayerWidget::SlotNextFrame()
{
    // All players step from the same clock reading, so their frames do not drift apart within one
    // click.
    const qint64 now = Now();
    for (BorvPlayer *player : m_viewSet->PlayersInPlay(m_viewMode != VIEW_MODE_SINGLE)) {
        player->NextFrame(now);
    }
    KeepFocusPosition();
    UpdateTimeWidget(-1, true);
}

// ---- time display -------------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateTimeWidget(int ms, bool moveSlider)
{
    // The value -1 means "ask the players"; any other is a position in milliseconds that the
    // labels show ahead of the seek while the slider is dragged. The slider part always reads the
    // focused player.
    UpdatePlayerTime(ms);
    UpdateSliderTime(moveSlider);
}

void RecordingPlayerWidget::UpdatePlayerTime(int ms)
{
    const qint64 now = Now();
    const int focus = m_views.indexOf(FocusView());
    const int duration = GetDurationSec();
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    for (int i = 0; i < m_views.size(); ++i) {
        auto *label = qobject_cast<BorvPlayerTimeLabel *>(m_views[i]->GetTimeLabel());
        if (!label) {
            continue;
        }
        qint64 position = -1;
        if (ms == -1) {
            position = GetPlayerElapseTime(i, now);
        } else if (m_viewMode == VIEW_MODE_TIME_SLICE) {
            position = GetTimeMsForSect(i, ms);
        } else if (i == focus) {
            position = ms;
        }
        // A stopped player, or missing time settings, gives the default text rather than a wrong
        // date.
        if (position < -1 || IsPlayerStopped(i) || !time) {
            label->ShowDefaultText();
            continue;
        }
        // Whole seconds, held within the recording: 65400 ms gives 65, but 60 if the recording
        // lasts 60 s. The label then shows start time plus seconds as a date and time, not the
        // time elapsed.
        const qint64 seconds = std::clamp<qint64>(position / 1000, 0, duration);
        label->SetTime(time->GetDateTimeFromUtc(m_mediaInfo.recInfo.startTime + seconds, true));
    }
}

int RecordingPlayerWidget::UpdateSliderTime(bool moveSlider)
{
    const int focus = m_views.indexOf(FocusView());
    const int duration = GetDurationSec();
    const qint64 elapsed = GetPlayerElapseTime(focus, Now());
    const int seconds = RecPlaybackMath::ElapsedSeconds(IsPlayerStopped(focus), elapsed, duration);
    m_bar->GetTimeLabel()->setText(RecPlaybackMath::SliderTimeHtml(
        seconds, duration, RecPlayerSkin::Int(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
        RecPlayerSkin::Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
        RecPlayerSkin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMESTAMP_ELAPSE_COLOR)));
    // While the user holds the handle it must stay under the pointer. Blocked signals keep the new
    // value from coming back as a move.
    if (moveSlider && !m_progressSlider->isSliderDown()) {
        const QSignalBlocker blocker(m_progressSlider);
        // A negative number of seconds puts the handle at 0. Otherwise it uses the milliseconds,
        // limited to the duration, so that it moves more finely than the text.
        m_progressSlider->setValue(seconds >= 0 ? static_cast<int>(std::clamp<qint64>(elapsed, 0, qint64(duration) * 1000))
                                                : 0);
    }
    return std::max(0, seconds);
}

// ---- control states -----------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateControlStatus()
{
    // Gathers the facts in one structure, lets RecControlRules work out the control states, and
    // applies them to all parts in one go. It is not triggered by state changes, so each path that
    // changes state, row or mode has to call it.
    const QStandardItem *item = GetCurItem();
    RecControlInput in;
    in.state = m_state.Get();
    in.curRow = m_curRow;
    in.rowCount = m_playlist->rowCount();
    in.eventType = CurEventType();
    in.eventId = item ? item->data(REC_ROLE_ID).toInt() : 0;
    in.durationSec = GetDurationSec();
    in.hasAudio = item && item->data(REC_ROLE_HAS_AUDIO).toBool();
    in.viewMode = m_viewMode;
    in.oneScreen = m_layoutPanel->IsOneScreenMode();
    // The permission test is passed in as a function, so the rules need not reach into the
    // privilege store themselves.
    const RecControlState out = RecControlRules::Compute(
        in, [](int oper) { return PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(oper)); });

    m_bar->Apply(out, m_reverse);
    m_progressSlider->setEnabled(out.sliderEnabled);
    m_settings->ApplyRowStates(out.sliceVisible, out.sliceEnabled, out.imageEnhanceVisible);
    m_bookmarks->SetRowButtonsEnabled(out.bookmarkEnabled);
    m_doubleClickEnabled = out.doubleClickEnabled;
    m_layoutPanel->SetDoubleClickEnabled(out.doubleClickEnabled);
    m_viewSet->SetBadgesVisible(out.badgesVisible);
    // Whether the tip may show depends on the play state, so it is checked again even though the
    // pointer has not moved.
    SlotUpdateTimeTip();
}

// ---- volume -------------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotSetAudioMute(bool blMute)
{
    // Muting shows 0 and unmuting brings back the focused player's volume. The slider is set
    // quietly, because its valueChanged would run SlotSetAudioVolume and send 0 to the players as
    // their volume.
    BorvPlayer *focused = m_layoutPanel->GetFocusPlayer();
    m_bar->SetVolumeQuietly(blMute ? 0 : (focused ? focused->GetAudioVolume() : 0));
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SlotSetAudioMute(blMute);
    }
}

void RecordingPlayerWidget::SlotSetAudioVolume(int Volume)
{
    // Volume 0 counts as muted and checks the button. setChecked does not emit clicked, so
    // SlotSetAudioMute is not run from here.
    m_bar->GetVolumeBtn()->setChecked(Volume <= 0);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SlotSetAudio(Volume <= 0, Volume);
    }
}

// ---- panels -------------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotUpdatePlayerPanelStyle()
{
    // One screen shows a title: the item's name for transaction and analytics recordings, the
    // camera's name otherwise. With several views the title is empty, and the focus frame and the
    // bottom border appear instead.
    const bool one = m_layoutPanel->IsOneScreenMode();
    QString title;
    if (one) {
        const int kind = CurEventType();
        title = kind == REC_EVENT_TRANSACTION || kind == REC_EVENT_IVA ? m_mediaInfo.name : m_mediaInfo.cameraName;
    }
    m_layoutPanel->SetFocusWidgetVisible(!one);
    m_layoutPanel->SetBottomBorderVisible(!one);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->SetInfoBarTitle(title, QString());
    }
}

void RecordingPlayerWidget::SlotFixedAspectRatio(bool blFixed)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        // The player that sent the signal already has the setting; the others take it over so that
        // all views scale alike.
        if (view->GetPlayer() != sender()) {
            view->GetPlayer()->SlotSetFixedAspectRatio(blFixed);
        }
    }
}

void RecordingPlayerWidget::SlotPlayerBgColorChanged(int BgColor)
{
    m_playAgain->SetBgColor(BgColor);
}

void RecordingPlayerWidget::SlotTogglePlaylist(bool blShow)
{
    // The window grows or shrinks by the panel's width, so that the video keeps its size; a
    // maximised window keeps its size and only the geometry it returns to changes.
    RecPlaylistPanel *panel = GetPlaylistPanel();
    const int width = panel->width();
    QSize base = RecPlayerSkin::Size(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_RECORDING);
    // The least size as far as the window's desktop allows, as at its placement: on a desktop lower
    // than the skin's size (1280 x 660 less the taskbar) the window would grow again and leave
    // its control bar below the screen's edge.
    const QSize room = GetScreen() ? GetScreen()->GetDesktopRect().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    base = base.boundedTo(room);
    QBoxLayout *content = GetContentLayout(QBoxLayout::LeftToRight);
    // The layout is switched off so that window, minimum size and panel can change one after
    // another without the video being laid out at each step.
    content->setEnabled(false);
    const int delta = blShow ? width : -width;
    if (!blShow) {
        // The minimum must be lowered before the window shrinks, or the old one, which included
        // the panel, would hold it back. On opening, the minimum is raised after the window has
        // grown.
        setMinimumSize(base);
    }
    if (IsMaximized()) {
        QRect normal = GetNormalGeometry();
        normal.setRight(normal.right() + delta);
        SetNormalGeometry(normal);
    } else {
        QRect rect = geometry();
        rect.setRight(rect.right() + delta);
        // A window that stood wholly on its desktop stays there as it widens: opened near the
        // desktop's right edge, the panel would push the title buttons off the screen.
        if (blShow && GetScreen()) {
            const QRect desktop = GetScreen()->GetDesktopRect();
            if (desktop.contains(geometry()) && rect.right() > desktop.right()) {
                // Example: on a desktop from 0 to 1919 a window from 1000 to 1799 opens a panel of
                // 300. The right edge would be 2099, which is 180 too far, so the window moves
                // left to 820 and ends at 1919.
                rect.moveLeft(qMax(desktop.left(), rect.left() - (rect.right() - desktop.right())));
                // On a desktop narrower than window and panel together the video gives way.
                rect.setRight(qMin(rect.right(), desktop.right()));
            }
        }
        FitInScreen(rect, GetScreen(), ShouldBoundInScreen());
    }
    if (blShow) {
        setMinimumSize(QSize(base.width() + width, base.height()).boundedTo(room));
    }
    m_layoutPanel->UpdateVoWidgetRect();
    panel->setVisible(blShow);
    content->setEnabled(true);
    content->activate();
    UpdateFloatingWidgetGeometry();
}

void RecordingPlayerWidget::SwitchSettingUi(SETTING_TYPE type)
{
    if (type == SETTING_PANEL) {
        m_settings->ShowSettings();
    } else if (type == SETTING_IMG_ENHANCE) {
        m_settings->ShowImageEnhancement();
    }
}

// One slot serves both ways between the panels, told apart by the sender's object name. Renaming
// that button would send its click to the image enhancement panel instead of back to the settings.
void RecordingPlayerWidget::SlotSwitchImgEnhance()
{
    const QObject *from = sender();
    SwitchSettingUi(from && from->objectName() == QLatin1String("BtnSettingBackward") ? SETTING_PANEL
                                                                                      : SETTING_IMG_ENHANCE);
}

void RecordingPlayerWidget::PrepareFadeOutImg()
{
    m_playAgain->TakePicture(GetPlayer(0));
}

void RecordingPlayerWidget::UpdateFloatingWidgetGeometry()
{
    const int b = RecPlayerSkin::Int(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    const int h = RecPlayerSkin::Int(SKIN_MODULE::BORV_PLAYER_INFO_BAR, SKIN_BORV_PLAYER_INFO_BAR::INFO_BAR_HEIGHT);
    const QRect panel = m_layoutPanel->geometry();
    // The play-again panel covers the picture but not the border or the info bar. With a border of
    // 1 and a bar of 30 it starts 31 px below the layout panel's top and 1 px in from each side;
    // the bottom edge stays.
    m_playAgain->Place(panel.adjusted(b, b + h, -b, 0));
    m_progress->Place();
    m_bookmarks->AdjustMenuPos();
}

// ---- time tip -----------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotHideTimeTip()
{
    m_progress->HideTip();
    m_bookmarks->HideIndicator();
}

void RecordingPlayerWidget::showEvent(QShowEvent *event)
{
    // Children may have been laid out while the window was hidden, and the tick skips hidden
    // windows, so positions and times are brought up to date before the window appears.
    UpdateFloatingWidgetGeometry();
    UpdateTimeWidget(-1, true);
    BorvAppWindow::showEvent(event);
    m_bar->NoteVolumeFullWidth();
}

void RecordingPlayerWidget::resizeEvent(QResizeEvent *event)
{
    UpdateFloatingWidgetGeometry();
    BorvAppWindow::resizeEvent(event);
}

bool RecordingPlayerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The floating widgets follow the video area and the bottom panel once the layout has
    // placed them.
    if ((watched == m_layoutPanel || watched == m_bar) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        UpdateFloatingWidgetGeometry();
    }
    // The event is passed on to the base class and its answer returned, so the panels still handle
    // their own resizing and moving.
    return BorvAppWindow::eventFilter(watched, event);
}

// ---- server replies -----------------------------------------------------------------------------

bool RecordingPlayerWidget::IsFlushingHeader() const
{
    const QStandardItem *item = GetCurItem();
    return item && item->data(REC_ROLE_FLUSHING).toBool();
}

void RecordingPlayerWidget::OnFlushFailed(const QString &message)
{
    // Playback is stopped and the controls are set before the message box opens, so the window
    // behind it already shows the idle state.
    StopRec(false);
    UpdateControlStatus();
    BorvMsgWidget::ShowMsgBox(this, message, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}

// Clears the analytics drawing left in view 0 and sets the slider's colours while the result is
// loading; the marks follow in OnVAResult.
void RecordingPlayerWidget::LoadVAResult(QStandardItem *item)
{
    if (BorvPlayer *first = GetPlayer(0)) {
        if (first->GetOsdPanel() && first->GetOsdPanel()->GetVAPanel()) {
            first->GetOsdPanel()->GetVAPanel()->SetPanelMode(VA_PANEL_MODE_NONE);
        }
    }
    m_progress->UseAnalyticsColours();
    m_requests->LoadVAResult(item);
}

// Playback starts whether or not the result could be loaded. On failure the slider has the
// analytics colours but no intervals, and the OSD gets nothing to draw.
void RecordingPlayerWidget::OnVAResult(bool ok, const Json::Value &data, int display)
{
    if (ok) {
        m_progress->DrawAnalyticsMarks(data, qint64(GetDurationSec()) * 1000);
        if (BorvPlayer *first = GetPlayer(0)) {
            if (first->GetOsdPanel() && first->GetOsdPanel()->GetVAPanel()) {
                BorvOsdVideoAnalysisPanel *panel = first->GetOsdPanel()->GetVAPanel();
                panel->Import(VTRYJson::MemberOrNull(data, "setting"), false, display);
                panel->ImportResult(VTRYJson::MemberOrNull(data, "ivaResult"), JsonIn(data, "startId", 0));
            }
        }
    }
    StartPlay();
}

// ---- download -----------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotDownload()
{
    QStandardItem *item = GetCurItem();
    if (!item) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_recording_event_undownloadable),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    bool clipWindow = false;
    const DownloadInfo info = RecPlayerDownload::BuildInfo(item, &clipWindow);
    // BuildInfo decides through its second argument whether a clip has to be chosen first. If so,
    // the clip window opens; otherwise the download is queued at once.
    if (clipWindow) {
        auto *window = new BorvClipsDownloadWidget(info, static_cast<REC_EVENT_TYPE>(CurEventType()),
                                                   item->data(REC_ROLE_PLAY_CAM_ID_ON_REC).toInt());
        window->SetClipMode();
        OpenModalWin(this, window);
        return;
    }
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->InsertTask(info);
    }
}

void RecordingPlayerWidget::SlotConfirmDownload()
{
    // Works from the message box that sent the signal, which carries the download in its custom
    // data. Another sender, or data of another type, queues nothing.
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box) {
        return;
    }
    const QVariant data = box->GetCustomData();
    if (data.canConvert<DownloadInfo>()) {
        if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
            downloads->InsertTask(data.value<DownloadInfo>());
        }
    }
}
