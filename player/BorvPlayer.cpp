/*
 * Runs one view cell that plays a camera, recording or speaker stream: it picks the stream, starts
 * an engine player for it and shows either the picture or a mask that says why there is none. Play
 * stores the media info, PrepareStream picks the stream, PlayMediaPlayer starts a job, and
 * SlotPlayVideoDone binds the finished player or stops it. Everything shares m_info (what should
 * play), m_engine (what is pending or bound) and the pair m_masked and m_maskHint. Stop cancels
 * pending retries but keeps m_info and a mask already up, so callers replay with m_info and start
 * a retry only after stopping.
 */
#include "player/BorvPlayer.h"

#include <cmath>

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QUrl>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "media/BorvMpeg4Player.h"
#include "media/GpuImgYuv.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "player/AcapDetectionRegion.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FuncPlayPlayer.h"
#include "player/GuiThreadCheck.h"
#include "player/PlayerDewarpLink.h"
#include "player/PlayerMaskOverlay.h"
#include "player/PlayerOverlayStack.h"
#include "player/PlayerStreamPath.h"
#include "player/PlayerStreamRules.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/LvStmKeyList.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "webapi/WebApiContext.h"
#include "widget/analytics/VAUtils.h"
#include "widget/window/MainDialogBase.h"

namespace BorvPlayerFile {

// Playback rates by index, negative ones for backward play. Index 3 is rate 1. RateOfIndex clamps
// to the last index, 10, as a literal, so a changed table length must be changed there too.
const int kRateTable[] = {-8, -4, -2, 1, 2, 4, 8, 16, 32, 64, 100};

// A function-local static, built on first use, so it can be set or read whatever the order of
// static initialisation. While it is empty, PlayMediaPlayer creates a BorvMpeg4Player itself.
BorvPlayer::MediaPlayerFactory &Factory()
{
    static BorvPlayer::MediaPlayerFactory factory;
    return factory;
}

// The state with no alert: one '0' character per flag. SlotAlertChanged compares the flags kept
// here with each newly reported string, so the start value must have the full length.
QString ZeroFlags()
{
    return QString(BorvPlayer::kAlertFlagCount, QLatin1Char('0'));
}

}  // namespace BorvPlayerFile
using namespace BorvPlayerFile;

void BorvPlayer::SetMediaPlayerFactory(MediaPlayerFactory factory)
{
    Factory() = std::move(factory);
}

void BorvPlayer::SetSignalClock(std::function<qint64()> clock)
{
    PlayerSignalWatch::SetClock(std::move(clock));
}

// An index outside the table is clamped, not refused: -1 gives -8 and 12 gives 100.
int BorvPlayer::RateOfIndex(int index)
{
    return kRateTable[qBound(0, index, 10)];
}

// ---------------------------------------------------------------------------------------------
// Construction

BorvPlayer::BorvPlayer(BorvBaseView *view) : QWidget(view), m_view(view)
{
    // The cell can be made without a view. The view type then falls back to VIEW_TYPE_NONE, and
    // the methods that ask the view later test m_view first.
    m_baseWindow = view ? view->window() : nullptr;
    const VIEW_TYPE type = view ? view->GetViewType() : VIEW_TYPE_NONE;
    m_mode = BorvViewUtils::GetMediaPlayerMode(type);
    m_alertFlags = ZeroFlags();
    m_syncInfo = SyncInfo();
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        m_bgColor = settings->GetPlayerBgColor();
    }

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt stacks later siblings above earlier ones, so at creation the mask lies over the video and
    // the OSD panel over the mask. The overlay stack needs both the video widget and the panel, so
    // it is attached after them.
    m_voWidget = new BorvVideoOutWidget(this);
    m_mask = new PlayerMaskOverlay(this);
    m_osdPanel = new BorvOsdPanel(this, type);
    m_overlays.Attach(this, m_voWidget, m_osdPanel);
    m_reconnect = new PlayerReconnect(this);
    m_delaySwitchTimer = new QTimer(this);
    m_delaySwitchTimer->setSingleShot(true);
    // The watch gets a function, not a number, because the allowed silence depends on the frame
    // rate of the current stream, and that can change while the cell plays.
    m_signalWatch = new PlayerSignalWatch(this, [this] { return NoSignalMs(); });
    m_osdPanel->SetSupportedFlag(view ? view->GetSupportedFlag() : 0);

    connect(this, &BorvPlayer::SigUiStmTypeChanged, this, &BorvPlayer::SlotSwitchUiStmType);
    connect(m_osdPanel, &BorvOsdPanel::SigShowTransaction, this, [this](bool on) {
        // An overlay not made yet is off.
        if (on || m_overlays.IsTransOverlayMade()) {
            GetTransOsdRegion()->SlotSetEnabled(on);
        }
    });
    connect(m_osdPanel, &BorvOsdPanel::SigOsdPanelResized, this, &BorvPlayer::SigOsdPanelResized);
    connect(m_osdPanel, &BorvOsdPanel::SigPause, this, &BorvPlayer::SlotPause);
    connect(this, &BorvPlayer::SigAfterDigitalZoom, m_osdPanel, &BorvOsdPanel::UpdateZoomInRatio);
    connect(m_reconnect, &PlayerReconnect::SigRetryDue, this, &BorvPlayer::SlotPlayRetry);
    connect(m_reconnect, &PlayerReconnect::SigReplayCheckDue, this, &BorvPlayer::SlotCheckReplay);
    connect(m_delaySwitchTimer, &QTimer::timeout, this, &BorvPlayer::SlotDelaySwitchStm);
    connect(m_signalWatch, &PlayerSignalWatch::SigSilent, this, &BorvPlayer::SlotNoSignal);
    // Each of these application-wide objects may be absent. The cell then works without that
    // signal, as it is not connected later.
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &BorvPlayer::SlotPlayerBgColorChanged);
    }
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        connect(settings, &UserSettingMgr::SigLoadUserSettingDone, this, &BorvPlayer::SlotGetBgColor);
    }
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        connect(dialog, &MainDialogBase::SigResized, this, &BorvPlayer::SlotUpdateVdecChnOutput);
    }
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(sources, &BorvSrcList::SigAllSrcReady, this, &BorvPlayer::SlotSrcListUpdate);
    }
    if (LvStmKeyList *keys = GlobalStore::GetStmKeyList()) {
        connect(keys, &LvStmKeyList::SigStmKeyReady, this, &BorvPlayer::SlotSwitchToRtspMulticast);
    }

    // This must come last: with no mask up yet, it calls ShowMask, which uses the mask widget and
    // the OSD panel. A new cell therefore starts masked with MASK_NONE, that is, covered but
    // without a reason.
    ResetVariables();
    ResetOsdStatus();
}

BorvPlayer::~BorvPlayer()
{
    // Set before the stop so that ResetVariables does not put a mask on a cell that is going away.
    m_destroying = true;
    Stop(true);
}

// ---------------------------------------------------------------------------------------------
// Queries

AcapDetectionRegion *BorvPlayer::GetAcapRegion() const
{
    return m_voWidget->GetAcapRegion();
}

const FisheyeRegionInfo &BorvPlayer::GetRegionInfo() const
{
    return m_voWidget->GetFisheyeRegionInfo();
}

int BorvPlayer::GetFrameCnt() const
{
    BorvMpeg4Player *engine = m_engine.Bound();
    return engine ? engine->GetFrameCnt() : 0;
}

int BorvPlayer::GetBitRate() const
{
    BorvMpeg4Player *engine = m_engine.Bound();
    return engine ? engine->GetBitRate() : 0;
}

// The engine counts from the start of its own timeline, callers from the start of the recording,
// offsetMs later. With offsetMs 5000 an engine time of 7000 is returned as 2000. Without a bound
// engine the result is a plain 0, with no offset taken off. Seek makes the reverse conversion.
qint64 BorvPlayer::GetPlayerCurrentTime(qint64 now) const
{
    BorvMpeg4Player *engine = m_engine.Bound();
    if (!engine) {
        return 0;
    }
    return engine->GetPlayerCurrentTime(now) - static_cast<qint64>(m_info.recInfo.offsetMs);
}

qint64 BorvPlayer::GetLastVideoOutPts() const
{
    BorvMpeg4Player *engine = m_engine.Bound();
    if (!engine) {
        return 0;
    }
    return engine->GetLastVideoOutPts() - static_cast<qint64>(m_info.recInfo.offsetMs);
}

// With no engine bound, a job still starting the chosen stream counts as not stopped, so callers
// do not restart a cell that is about to play.
bool BorvPlayer::IsMediaPlayerStop() const
{
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        return engine->IsStop();
    }
    return !m_engine.IsPending(m_info.streamInfo.stmNo);
}

bool BorvPlayer::IsSwitchDelayActive() const
{
    return m_delaySwitchTimer->isActive();
}

void BorvPlayer::RetranslateUi()
{
    m_osdPanel->RetranslateUi();
}

void BorvPlayer::SetOsdToolTip(const QString &tip)
{
    if (m_osdPanel) {
        m_osdPanel->setToolTip(tip);
    } else {
        setToolTip(tip);
    }
}

void BorvPlayer::SetOsdBtnVisible(OSD_BUTTON_TYPE type, bool visible)
{
    m_osdPanel->SetBtnVisible(type, visible);
}

bool BorvPlayer::IsOsdBtnVisible(OSD_BUTTON_TYPE type) const
{
    return m_osdPanel->IsBtnVisible(type);
}

void BorvPlayer::SetOsdBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent)
{
    m_osdPanel->SetBtnChecked(type, checked, silent);
}

void BorvPlayer::ToggleOsdBtn(OSD_BUTTON_TYPE type, bool silent)
{
    SetOsdBtnChecked(type, !m_osdPanel->IsBtnChecked(type), silent);
}

void BorvPlayer::SendMaskPic()
{
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        engine->SendMaskPic();
    }
}

void BorvPlayer::ResetOsdStatus()
{
    m_osdPanel->ResetPanel();
    UpdateLoadingIcon();
}

void BorvPlayer::ResetZoomAudioWhenPlay()
{
    m_resetZoom = true;
    m_resetAudio = true;
}

// Every failure gives the same invalid rectangle (width and height -1): no fisheye region (type
// -1), a negative index, or an index for which no valid rectangle was computed. Callers can test
// isValid.
QRect BorvPlayer::GetFisheyeSubregionRect(int index) const
{
    const FisheyeRegionInfo &region = m_voWidget->GetFisheyeRegionInfo();
    if (region.type == -1 || index < 0) {
        return QRect(0, 0, -1, -1);
    }
    QRect rect;
    FISHEYE_REGION_TYPE subType = 0;
    BorvImgDewarpUtils::GetSubregionRect(rect, subType, region.type, index, m_voWidget->size());
    return rect.isValid() ? rect : QRect(0, 0, -1, -1);
}

// ---------------------------------------------------------------------------------------------
// Playback control

void BorvPlayer::Pause()
{
    if (!m_engine.Pause()) {
        return;
    }
    m_signalWatch->Stop();
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        engine->PauseResume();
    }
}

// The mirror of Pause. The watch is started again last, since WatchSignal looks at the new status.
void BorvPlayer::Resume()
{
    if (!m_engine.Resume()) {
        return;
    }
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        engine->PauseResume();
    }
    WatchSignal();
}

// A paused player is resumed first, so after a seek the cell plays on. The position is relative to
// the recording: with offsetMs 5000, Seek(2000) asks the engine for 7000. Returns 1 on success,
// and 0 on failure or without an engine.
int BorvPlayer::Seek(int t)
{
    if (m_engine.Status() == PLAYER_STATUS_PAUSE) {
        Resume();
    }
    BorvMpeg4Player *engine = m_engine.Bound();
    if (!engine) {
        return 0;
    }
    return engine->SeekTime(t + m_info.recInfo.offsetMs) ? 1 : 0;
}

bool BorvPlayer::NextFrame(qint64 t)
{
    BorvMpeg4Player *engine = m_engine.Bound();
    return engine && engine->NextFrame(t);
}

bool BorvPlayer::PreviousFrame(qint64 t)
{
    BorvMpeg4Player *engine = m_engine.Bound();
    return engine && engine->PreviousFrame(t);
}

// The index is kept even when no engine is bound or the cell is in live view. SlotPlayVideoDone
// calls ApplyRate again, so a rate chosen early takes effect once a recording plays.
void BorvPlayer::SetRate(int index)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Current Rate = [%d] Rate = [%d]", m_rateIndex, index);
    if (index == m_rateIndex) {
        return;
    }
    m_rateIndex = index;
    ApplyRate();
}

void BorvPlayer::SetMaxPlayRate(bool maxRate)
{
    m_maxRate = maxRate;
    ApplyRate();
}

// The maximum rate outranks the index. When SetMaxPlayRate turns it off, the rate of the
// remembered index is set again.
void BorvPlayer::ApplyRate()
{
    BorvMpeg4Player *engine = m_engine.Bound();
    if (!engine || m_mode != MEDIA_PLAYER_MODE_PLAYBACK) {
        return;
    }
    if (m_maxRate) {
        engine->SetMaxRate(true);
    } else {
        engine->SetRate(RateOfIndex(m_rateIndex));
    }
}

// Stored in every mode and without an engine as well, because SlotPlayVideoDone hands the stored
// value to each player that starts successfully.
void BorvPlayer::UpdateSyncInfo(const SyncInfo &info)
{
    VTRY_REQUIRE_GUI_THREAD();
    m_syncInfo = info;
    if (m_mode == MEDIA_PLAYER_MODE_PLAYBACK && m_engine.Bound()) {
        m_engine.Bound()->UpdateSyncInfo(info);
    }
}

void BorvPlayer::SetFocus(bool focus)
{
    if (focus == m_focus) {
        return;
    }
    m_focus = focus;
    UpdateFocus();
}

void BorvPlayer::UpdateFocus()
{
    m_osdPanel->SetFocus(m_focus, true);
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        engine->SetFocus(m_focus);
    }
}

void BorvPlayer::SlotPause(bool blPause)
{
    if (blPause) {
        Pause();
    } else {
        Resume();
    }
}

void BorvPlayer::SlotUpdateVdecChnOutput()
{
    UpdateVoWidgetRect();
}

// ---------------------------------------------------------------------------------------------
// Stream choice

bool BorvPlayer::IsOnlySpeakerAudio() const
{
    return m_info.itemType == LAYOUT_ITEM_IPSPEAKER && m_info.lvInfo.speakerOnly;
}

bool BorvPlayer::IsCurStreamUnsupported() const
{
    const StreamProfile profile = GetCurStreamProfile();
    return IsVideoUnsupported(m_info.videoType, QSize(profile.width, profile.height));
}

// Works out which profile the given UI choice leads to, without changing m_info. The answer
// depends on the video widget's size, the alert flags, the running hold timer and single view, so
// code that changes one of these must call SwitchToChosenStream afterwards. A camera whose id or
// server id is -2 counts as unknown and gets the high profile.
CAM_PROFILE_TYPE BorvPlayer::MapTargetStmType(UI_STREAM_TYPE ui)
{
    const BorvDevInfo camera = GetMediaCamInfo(m_info);
    PlayerStreamRules::ProfileChoice choice;
    choice.cameraKnown = camera.id != -2 && camera.crvId != -2;
    if (!choice.cameraKnown) {
        return CAM_PROFILE_HIGH;
    }
    choice.defaultProfile = camera.addon.defLiveProfile;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "BorvPlayerPtr [%p] CrvId [%d], CamIdOnRec [%d], DefStmType [%d].",
             static_cast<void *>(this), m_info.serverId, m_info.cameraId, choice.defaultProfile);
    choice.explicitSettings = m_info.lvInfo.explicitSettings;
    choice.explicitProfile = m_info.lvInfo.explicitProfile;
    choice.cell = m_voWidget->size();
    choice.alertFlags = m_alertFlags;
    choice.holding = m_delaySwitchTimer->isActive();
    choice.singleView = m_view && m_view->IsSingleView();
    const CAM_PROFILE_TYPE result = PlayerStreamRules::TargetProfile(m_info.streamInfo, ui, choice);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "Change profile id to [%d].", static_cast<int>(result));
    return result;
}

// Needs m_info to be set already. The minimum duration is given in seconds and the timer takes
// milliseconds: 10 becomes 10000.
void BorvPlayer::PrepareStream()
{
    StreamInfo &stm = m_info.streamInfo;
    m_delaySwitchTimer->setInterval(stm.advLiveMinDuration * 1000);
    const CAM_PROFILE_TYPE profile = MapTargetStmType(static_cast<UI_STREAM_TYPE>(stm.stmType));
    m_info.lvInfo.liveBuffering = PlayerStreamRules::LiveBuffering(m_info.lvInfo.liveBuffering,
                                                                   m_info.lvInfo.explicitSettings, m_info.videoType);
    stm.profile = profile;
    // A profile with no entry in the map falls back to stream 0. A negative number stored in the
    // map stays, and PlayMediaPlayer refuses it in live view.
    stm.stmNo = stm.profileToStm.value(profile, 0);
}

StreamProfile BorvPlayer::GetCurStreamProfile() const
{
    return PlayerStreamRules::CurrentProfile(m_info.streamInfo, m_engine.Bound() != nullptr, m_engine.BoundStreamId());
}

void BorvPlayer::SetLiveviewPath(const StreamProfile &profile)
{
    Q_UNUSED(profile)
    PlayerStreamPath::SetLiveviewPath(m_info, m_mode);
}

void BorvPlayer::SetPlaybackPath()
{
    PlayerStreamPath::SetPlaybackPath(m_info, m_mode);
}

bool BorvPlayer::IsPlayRtspMulticast() const
{
    return PlayerStreamPath::IsRtspMulticast(m_info);
}

// The key signal can come more than once. The test of the path's ending keeps a cell that already
// plays the multicast path from being restarted.
void BorvPlayer::SlotSwitchToRtspMulticast()
{
    if (IsPlayRtspMulticast() && !m_info.path.endsWith(QLatin1String("multicast"))) {
        Play(m_info, false);
    }
}

// Must compare the ids before m_info is overwritten. Another camera or server resets zoom and
// audio at once. The same camera keeps them, unless ResetZoomAudioWhenPlay or a failed status
// asked for a reset beforehand. Both flags are used up here, so a reset happens once.
void BorvPlayer::SetMediaInfo(const sMediaInfo &info)
{
    if (info.serverId != m_info.serverId || info.cameraId != m_info.cameraId) {
        m_resetZoom = true;
        m_resetAudio = true;
        SetDigitalZoom(kZoomLevelMin, QPoint(0, 0), false);
        m_resetZoom = false;
    } else if (m_resetZoom) {
        ResetZoom();
        m_resetZoom = false;
    }
    if (m_resetAudio) {
        ResetAudio(info.hasAudio);
        m_resetAudio = false;
    }
    m_info = info;
    m_osdPanel->UpdateMediaInfo(true);
}

// Switches without a gap: the forced play leaves the bound player showing its picture until
// SlotPlayVideoDone binds the new one. Does nothing in a stopped cell or in a view without stream
// switching.
void BorvPlayer::SlotSwitchUiStmType(UI_STREAM_TYPE UiStmType)
{
    if (m_engine.Status() == PLAYER_STATUS_STOP || !m_view ||
        !(BorvViewUtils::GetViewFlag(m_view->GetViewType()) & VIEW_FLAG_STREAM_SWITCH)) {
        return;
    }
    StreamInfo &stm = m_info.streamInfo;
    const int oldUi = stm.stmType;
    const CAM_PROFILE_TYPE profile = MapTargetStmType(UiStmType);
    const int streamId = stm.profileToStm.value(profile, 0);
    stm.stmType = UiStmType;
    // The hold after an alert only concerns the automatic choice, so a choice made by hand ends
    // it.
    if (UiStmType != UI_STREAM_BY_CAM) {
        m_delaySwitchTimer->stop();
    }
    if (streamId != stm.stmNo) {
        stm.stmNo = streamId;
        stm.profile = profile;
        const int bound = m_engine.BoundStreamId();
        // Nothing is started for a stream that is already bound or on its way. Example: stream 0
        // is bound and 1 is pending, then the choice returns to 0. stmNo becomes 0 and no job
        // starts, and when the job for 1 ends, SlotPlayVideoDone finds another stream chosen and
        // stops its player.
        if ((streamId != bound || bound == -1) && !m_engine.IsPending(streamId)) {
            const PLAYER_STATUS before = m_engine.Status();
            if (!PlayMediaPlayer(true)) {
                UpdateLoadingIcon();
                return;
            }
            // The status was read before the new play started. A paused cell must stay paused on
            // the new stream, and SlotPlayVideoDone then pauses the new player after binding it.
            if (before == PLAYER_STATUS_PAUSE) {
                m_engine.KeepPaused();
            }
        }
    }
    UpdateLoadingIcon();
    if (UiStmType != oldUi) {
        m_osdPanel->UpdateMediaInfo(false);
        m_osdPanel->UpdateOsdButton(OSD_BTN_STREAM_PROFILE);
    }
}

// Runs the choice again with the same UI type, for when something it depends on has changed. If
// the result is the stream already chosen, nothing is restarted.
void BorvPlayer::SwitchToChosenStream()
{
    SlotSwitchUiStmType(static_cast<UI_STREAM_TYPE>(m_info.streamInfo.stmType));
}

// A single-shot QTimer is no longer active when its timeout slot runs, so the choice made here no
// longer counts as held.
void BorvPlayer::SlotDelaySwitchStm()
{
    SwitchToChosenStream();
}

void BorvPlayer::SlotSrcListUpdate()
{
    SwitchToChosenStream();
}

// When single view itself triggers the advanced stream, entering it ends the hold left by an
// earlier alert. The choice is then made anew in both directions, entering and leaving.
void BorvPlayer::UpdateSingleView(bool single)
{
    if (m_info.streamInfo.advLiveTrigSingle && single) {
        m_delaySwitchTimer->stop();
    }
    SwitchToChosenStream();
}

void BorvPlayer::SlotAlertChanged(CameraStatusInfo CamStsInfo)
{
    const ItemIdentifier mine(LAYOUT_ITEM_CAMERA, m_info.cameraId, m_info.serverId);
    // The manager's signal can concern other cameras as well, so the key is compared first.
    if (!(CamStsInfo.key == mine)) {
        return;
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "CrvId [%d], CamId = [%d], Alert type = [%s]",
             m_info.serverId, m_info.cameraId, CamStsInfo.allTrigEvt.toUtf8().constData());
    const StreamInfo &stm = m_info.streamInfo;
    // When a selected alert ends, the timer holds the choice for the minimum duration instead of
    // dropping back at once. The old flags are needed to see that an alert ended, so they are
    // overwritten only afterwards. The timer must run before SwitchToChosenStream, which reads it
    // as the hold.
    if (stm.stmType == UI_STREAM_BY_CAM &&
        PlayerStreamRules::SelectedAlertEnded(stm.advLiveTrigEvt, m_alertFlags, CamStsInfo.allTrigEvt)) {
        const bool singleHold = stm.advLiveTrigSingle && m_view && m_view->IsSingleView();
        if (!singleHold) {
            m_delaySwitchTimer->start();
        }
    }
    m_alertFlags = CamStsInfo.allTrigEvt;
    SwitchToChosenStream();
}

bool BorvPlayer::IsAlertStsNeeded() const
{
    const bool switching = m_view && (BorvViewUtils::GetViewFlag(m_view->GetViewType()) & VIEW_FLAG_STREAM_SWITCH);
    return PlayerStreamRules::NeedsAlerts(m_info.streamInfo, switching);
}

// Changes mode, recording or stream over the open websocket instead of restarting. All the checks
// come before the first change, so a refusal leaves the player as it was. The last line can still
// return false, and by then m_info and the mode are already the new ones.
bool BorvPlayer::UpdateWsParam(const sMediaInfo &info, MEDIA_PLAYER_MODE mode)
{
    auto refuse = [](const char *why) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "%s", why);
        return false;
    };
    if (m_engine.Status() != PLAYER_STATUS_PLAYING) {
        return refuse("player is not playing");
    }
    if (!m_info.websocket) {
        return refuse("only websocket support this function");
    }
    if (!info.websocket) {
        return refuse("new MediaInfo isn't websocket type");
    }
    BorvMpeg4Player *engine = m_engine.Bound();
    if (!engine) {
        return refuse("mediaPlayer is not ready");
    }
    // A copy, because SetReverse passes m_info itself as info and m_info is changed below.
    StreamInfo stm = info.streamInfo;
    const sMediaInfo saved = m_info;
    // MapTargetStmType reads the stream settings from m_info, so the new ones are put there for
    // the one call. The old state is restored right after it, because the checks below compare the
    // current stream with the next one.
    m_info.streamInfo = stm;
    const CAM_PROFILE_TYPE profile = MapTargetStmType(static_cast<UI_STREAM_TYPE>(stm.stmType));
    m_info = saved;
    stm.profile = profile;
    stm.stmNo = stm.profileToStm.value(profile, 0);
    const StreamProfile now = GetCurStreamProfile();
    const StreamProfile next = stm.stmProfiles.value(stm.stmNo);
    if (now.width != next.width || now.height != next.height ||
        PlayerStreamRules::CodecFamily(m_info.videoType) != PlayerStreamRules::CodecFamily(info.videoType)) {
        return refuse("resolution or codec changed");
    }
    if (m_info.audioCodec != info.audioCodec) {
        return refuse("audio codec changed");
    }
    m_mode = mode;
    MediaAgent *agent = engine->GetAgent();
    if (agent) {
        agent->UpdatePlayMode(mode);
    }
    // This replaces the whole of m_info, so the live buffering and the worked-out stream number
    // and profile are set again after it. The path is built last, from the finished m_info.
    SetMediaInfo(info);
    m_info.lvInfo.liveBuffering = PlayerStreamRules::LiveBuffering(m_info.lvInfo.liveBuffering,
                                                                   m_info.lvInfo.explicitSettings, m_info.videoType);
    m_info.streamInfo = stm;
    if (mode == MEDIA_PLAYER_MODE_PLAYBACK) {
        SetPlaybackPath();
        if (agent) {
            agent->UpdateRecInfo(m_info.recInfo);
        }
    } else {
        SetLiveviewPath(GetCurStreamProfile());
    }
    return agent && agent->UpdateQuery(QUrl(m_info.path).query());
}

void BorvPlayer::SetReverse(bool reverse)
{
    if (reverse == m_reverse) {
        return;
    }
    m_reverse = reverse;
    m_info.reverse = reverse;
    BorvMpeg4Player *engine = m_engine.Bound();
    // The position is read before the engine turns round, as the play time since the start of the
    // recording. PlayMediaPlayer starts from seekMs plus offsetMs, so a later start continues from
    // here.
    m_info.recInfo.seekMs =
        engine ? static_cast<int>(engine->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()) - m_info.recInfo.offsetMs) : 0;
    if (engine) {
        engine->SetReverse(reverse);
    }
    UpdateWsParam(m_info, m_mode);
}

// ---------------------------------------------------------------------------------------------
// Play and stop

bool BorvPlayer::Play(const sMediaInfo &info, bool force)
{
    const PLAYER_STATUS status = m_engine.Status();
    if ((status == PLAYER_STATUS_PLAYING || status == PLAYER_STATUS_PAUSE) && !force) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Player is playing now");
        Stop(false);
    }
    SetMediaInfo(info);
    m_voWidget->SetRegionInfo(m_info.fisheyeRegion);
    PrepareStream();
    // Registered after the possible stop above, since Stop removes the registration.
    if (IsAlertStsNeeded()) {
        RegisterCamStatusClient();
    }
    return PlayMediaPlayer(force);
}

void BorvPlayer::RefuseToPlay(MASK_HINT_TYPE hint)
{
    Stop(true);
    ShowMask(hint);
}

// First decides by item type, status and mode whether the cell may play at all, refusing with a
// mask if not, and then creates a player and starts its job. True only means that the job has
// started; whether it plays is known in SlotPlayVideoDone. A speaker item skips the camera checks,
// as it can play sound without a camera.
bool BorvPlayer::PlayMediaPlayer(bool force)
{
    VTRY_REQUIRE_GUI_THREAD();
    const bool speaker = m_info.itemType == LAYOUT_ITEM_IPSPEAKER;
    if (speaker) {
        SetLiveviewPath(GetCurStreamProfile());
    } else if (m_info.lvInfo.status == 2) {
        RefuseToPlay(MASK_CAM_DELETED);
        return false;
    } else if (m_info.cameraId < 1) {
        RefuseToPlay(MASK_NO_PAIRED_CAM);
        return false;
    } else if ((m_mode == MEDIA_PLAYER_MODE_LIVEVIEW || m_mode == MEDIA_PLAYER_MODE_PLAYBACK) &&
               IsCurStreamUnsupported()) {
        const StreamProfile p = GetCurStreamProfile();
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE, "Unsupported Video VideoType = [%d] Resolution = [%d, %d]",
                 static_cast<int>(m_info.videoType), p.width, p.height);
        RefuseToPlay(MASK_UNSUPPORTED_FORMAT);
        // Comes after RefuseToPlay, because ShowMask sets the lock that belongs to the hint and
        // would overwrite this one.
        if (m_info.itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
            SetOsdDisabled(PlayerMaskRules::SpeakerLock(false));
        }
        return false;
    } else if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
        const int status = m_info.lvInfo.status;
        // In live view only the statuses 1 and 13 may play. UpdateCamStatus sets 13 for connection
        // state 7, 1 for the other working states and 0 for failing ones, so a retry cannot start
        // a camera known to fail.
        if (m_info.streamInfo.stmNo < 0 || (status != 1 && status != 13)) {
            // Not to be played: a state its status gave stays; otherwise the cell says what the
            // camera's record says of it (disabled, disconnected ...).
            const int conn = PlayerMaskRules::ConnOfCamStatus(status);
            MASK_HINT_TYPE hint = m_masked && !IsStreamStateMask() ? m_maskHint : MASK_NONE;
            if (hint == MASK_NONE && m_info.streamInfo.stmNo >= 0 && conn != 1 && conn != -2) {
                hint = PlayerMaskRules::MaskOfConn(conn);
            }
            RefuseToPlay(hint);
            return false;
        }
        SetLiveviewPath(GetCurStreamProfile());
        // An empty cell says that its picture is on the way; a cell that says why it is trying
        // again keeps saying so until a picture comes.
        if (!force && m_masked && m_maskHint == MASK_NONE) {
            ShowMask(MASK_LOADING);
        }
    } else if (m_mode == MEDIA_PLAYER_MODE_PLAYBACK) {
        if (m_info.recInfo.recordingId <= 0) {
            RefuseToPlay(MASK_NONE);
            return false;
        }
        SetPlaybackPath();
        ShowMask(MASK_LOADING);
    } else {
        RefuseToPlay(MASK_NONE);
        return false;
    }

    MediaPlayerFactory &factory = Factory();
    BorvMpeg4Player *player = factory ? factory(m_mode, m_info) : new BorvMpeg4Player(m_mode, m_info);
    if (MediaAgent *agent = player->GetAgent()) {
        connect(agent, &MediaAgent::SigFirstFrameDisplayed, this, &BorvPlayer::SigFirstFrameDisplayed);
        connect(agent, &MediaAgent::SigFirstFrameDisplayed, this, &BorvPlayer::SlotFrameDisplayed);
        // The engine decodes while its play job runs: its first pictures are made for the cell
        // as it is now, not at full size for the image-processing pool to convert again. The
        // video-out widget tells it again once the engine is bound (SetMediaPlayer).
        agent->SetFrameFit(m_voWidget->GetWantedFit());
    }
    if (player->IsSupported()) {
        // The job starts at the engine's own time: seekMs 2000 and offsetMs 5000 give 7000. The
        // finish signal is connected before the job starts so that a quick end is not missed.
        auto *job = new FuncPlayPlayer(player, m_info.recInfo.seekMs + m_info.recInfo.offsetMs, force);
        connect(job, &FuncPlayPlayer::SigPlayFinished, this, &BorvPlayer::SlotPlayVideoDone);
        // A try is under way now, so a retry still waiting must not start a second one.
        m_reconnect->StopRetry();
        player->SetReverse(m_reverse);
        m_engine.Start(job, m_info.streamInfo.stmNo);
        // A forced play beside a bound engine player is a stream switch: the icon spins.
        UpdateLoadingIcon();
        return true;
    }
    // This player was never handed to a job, so it is deleted here. Stop cancels retries, so the
    // new one is started after it.
    delete player;
    Stop(true);
    ShowMask(MASK_EXCEED_PLAY_CAPABILITY);
    m_reconnect->StartRetry();
    return false;
}

void BorvPlayer::ShowPairedCamMask()
{
    const BorvDevInfo camera = GetMediaCamInfo(m_info);
    if (m_info.lvInfo.speakerHasCamera && camera.id > 0) {
        ShowMask(IsCurStreamUnsupported()
                     ? MASK_UNSUPPORTED_FORMAT
                     : PlayerMaskRules::MaskOfConn(PlayerMaskRules::ConnOfCamStatus(camera.camStatus)));
    } else {
        ShowMask(MASK_SPEAKER_NORMAL);
    }
    // Set after ShowMask, which applies the general lock of its hint. A speaker cell needs its own
    // one.
    SetOsdDisabled(PlayerMaskRules::SpeakerLock(m_info.itemType == LAYOUT_ITEM_IPSPEAKER));
}

// The end of each play job. The player is used only if its stream is still the one chosen;
// otherwise it was overtaken by a stop or a later switch and is stopped without touching the cell.
void BorvPlayer::SlotPlayVideoDone(FuncPlayPlayer *pFuncPlay)
{
    const int streamId = m_engine.Finish(pFuncPlay);
    BorvMpeg4Player *player = pFuncPlay->GetMediaPlayer();
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "pMediaPlayer = %p", static_cast<void *>(player));
    if (streamId == -1 || streamId != m_info.streamInfo.stmNo) {
        PlayerEngineJobs::StopStale(player);
        return;
    }
    // Remembered before SetMediaPlayer replaces it, so that after a stream switch the old player
    // can be stopped at the end.
    BorvMpeg4Player *previous = m_engine.Bound();
    const bool success = pFuncPlay->GetRet() && player->IsPlaySuccessful();
    // A failed engine player is bound too, so that the stop below stops it.
    SetMediaPlayer(player, streamId);
    m_engine.CountBound();
    if (success) {
        const StreamProfile profile = GetCurStreamProfile();
        // The profile's size stands in until the first picture reports its real one in
        // OnVideoFrame. It has to be set before SlotSetFixedAspectRatio, which lays out the video
        // with it.
        m_srcReso = QSize(profile.width, profile.height);
        UpdateFocus();
        ApplyRate();
        ConfigAudio();
        player->UpdateSyncInfo(m_syncInfo);
        SlotSetFixedAspectRatio(m_fixedAspectRatio);
        SlotShowVideoLabel(m_videoLabel);
        // The cell was paused while the job ran, or was kept paused over a stream switch. The new
        // player runs, so one toggle pauses it.
        if (m_engine.Status() == PLAYER_STATUS_PAUSE) {
            player->PauseResume();
        }
        if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
            m_reconnect->StartReplayCheck();
        }
        if (IsOnlySpeakerAudio()) {
            ShowPairedCamMask();
        }
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Play video done, ZOrder = [%d], Volume = [%d]", m_zOrder,
                 m_volume);
    } else {
        // A stream whose video never decoded says so in the cell (until a later try shows a
        // picture); live view still tries again, as the camera may change.
        const bool undecodable = player->IsUndecodable();
        // After a failed switch the engine player it was to replace is stopped below as well, so
        // that neither stays behind.
        const MediaAgent *agent = player->GetAgent();
        // Read before Stop, like undecodable above, because Stop hands the bound player over to be
        // stopped, and it must not be used after that.
        const bool unreachable = agent && agent->IsServerUnreachable();
        Stop(false);
        if (undecodable) {
            ShowMask(MASK_UNDECODABLE_STREAM);
        }
        if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE, "Live stream of camera [%d] on server [%d] did not play (%s), retry",
                     m_info.cameraId, m_info.serverId,
                     unreachable ? "server unreachable" : (undecodable ? "video undecodable" : "refused or broken"));
            // The cell says what keeps it empty: a server that cannot be reached, or a stream
            // that is refused or broke, which is tried again. A state the camera's status or
            // record gave (deleted, disabled ...) stays: it says more.
            if (!IsOnlySpeakerAudio() && IsStreamStateMask()) {
                ShowMask(unreachable ? MASK_CAM_DISCONNECTED : MASK_RECONNECTING);
            }
            // Must follow the Stop above, which cancels a waiting retry.
            m_reconnect->StartRetry();
        } else if (m_mode == MEDIA_PLAYER_MODE_PLAYBACK) {
            ShowMask(undecodable ? MASK_UNDECODABLE_STREAM : MASK_REC_DELETED);
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Play failed");
        }
    }
    // A stream switch is not reported as a new play: the cell has been playing all along, and only
    // the player it replaced is stopped here. After a failed switch Stop has already cleared the
    // cell, so the old player differs from the bound one and is stopped too.
    if (pFuncPlay->IsSwitchStmId()) {
        if (previous && previous != m_engine.Bound()) {
            PlayerEngineJobs::StopBound(previous);
        }
    } else {
        emit SigPlayVideoDone(success);
    }
    emit SigStmTypeChanged();
}

// Swaps the player that feeds the video widget; null leaves none. The old one is only disconnected
// here, not stopped: the caller still holds its pointer and must stop it.
void BorvPlayer::SetMediaPlayer(BorvMpeg4Player *player, int streamId)
{
    if (BorvMpeg4Player *bound = m_engine.Bound()) {
        if (MediaAgent *agent = bound->GetAgent()) {
            // The old agent is told first that the widget is gone, and then its connections are
            // cut, so its pictures no longer reach this cell.
            agent->SetVoWidgetReady(false);
            disconnect(agent, &MediaAgent::SigVideoFrameReady, m_voWidget, &BorvVideoOutWidget::SlotUpdateRawVideoFrame);
            disconnect(agent, &MediaAgent::SigVideoFrameReady, this, &BorvPlayer::OnVideoFrame);
            disconnect(m_voWidget, &BorvVideoOutWidget::SigRecycleVideoFrame, agent, &MediaAgent::SlotRecycleVideoFrame);
            disconnect(agent, &MediaAgent::SigStop, this, &BorvPlayer::SlotEngineEnded);
        }
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "m_pMediaPlayer [%p] to be replace by [%p]",
                 static_cast<void *>(bound), static_cast<void *>(player));
    }
    m_engine.Bind(player, streamId);
    m_voWidget->SetFrameLender(player ? player->GetAgent() : nullptr);
    UpdateLoadingIcon();
    if (player) {
        if (MediaAgent *agent = player->GetAgent()) {
            connect(agent, &MediaAgent::SigVideoFrameReady, m_voWidget, &BorvVideoOutWidget::SlotUpdateRawVideoFrame);
            connect(agent, &MediaAgent::SigVideoFrameReady, this, &BorvPlayer::OnVideoFrame);
            connect(m_voWidget, &BorvVideoOutWidget::SigRecycleVideoFrame, agent, &MediaAgent::SlotRecycleVideoFrame);
            // The agent reports from its module threads that its stream ended by itself.
            connect(agent, &MediaAgent::SigStop, this, &BorvPlayer::SlotEngineEnded, Qt::QueuedConnection);
            // Given last, once pictures have a way into the widget and used frames a way back to
            // the agent.
            agent->SetVoWidgetReady(true);
        }
    }
}

void BorvPlayer::ResetVariables()
{
    m_engine.Clear();
    m_frameRate.Reset();
    SetMediaPlayer(nullptr, -1);
    m_alertFlags = ZeroFlags();
    // A mask already up stays: it may say why the cell stopped. Only an uncovered cell gets the
    // empty mask, so a stopped cell does not show its last picture.
    if (!m_destroying && !m_masked) {
        ShowMask(MASK_NONE);
    }
}

// Returns the cell to its idle state and works on an idle cell too. It cancels all timers, the
// camera status registration and the pending job. m_info, the mode, zoom, volume and an existing
// mask survive, and replaying relies on that.
void BorvPlayer::Stop(bool notifyStreamType)
{
    UnregisterCamStatusClient();
    m_reconnect->StopAll();
    m_delaySwitchTimer->stop();
    m_signalWatch->Stop();
    m_engine.AbortPending();
    // The pointer is taken before ResetVariables unbinds the player, and the player is stopped
    // only after it has been disconnected from the widget.
    BorvMpeg4Player *bound = m_engine.Bound();
    ResetVariables();
    ResetOsdStatus();
    PlayerEngineJobs::StopBound(bound);
    m_voWidget->ResetRawImage();
    m_voWidget->SetRegionInfo(FisheyeRegionInfo());
    emit SigPlayerStopped();
    if (notifyStreamType) {
        emit SigStmTypeChanged();
    }
}

void BorvPlayer::SlotPlayRetry()
{
    Play(m_info, false);
}

void BorvPlayer::SlotCheckReplay()
{
    // Catches a player that ended although the cell still counts as playing or paused. A cell
    // stopped on purpose has the stop status and is left alone.
    if (m_engine.Status() != PLAYER_STATUS_STOP && IsMediaPlayerStop() && IsMulticastSettingAvailable(m_info)) {
        Restart(false);
    }
}

void BorvPlayer::SlotFrameDisplayed()
{
    // The report comes queued from the engine's video thread: one of an engine stopped since
    // (the cell restarted, failed or was told why it shows nothing) says nothing of this cell.
    if (const auto *agent = qobject_cast<MediaAgent *>(sender())) {
        if (!m_engine.IsCurrent(agent)) {
            return;
        }
    }
    m_osdPanel->GetVAPanel()->UpdateVibilityByShow(true);
    if (m_masked) {
        HideMask();
    }
    WatchSignal();
}

void BorvPlayer::SlotEngineEnded()
{
    const auto *agent = qobject_cast<MediaAgent *>(sender());
    BorvMpeg4Player *engine = m_engine.Bound();
    // The signal arrives queued, so by now another player may be bound or the cell stopped. Only
    // the end of the player still bound counts, in live view, and only once its agent's threads
    // have ended.
    if (!agent || !engine || engine->GetAgent() != agent || m_mode != MEDIA_PLAYER_MODE_LIVEVIEW ||
        m_engine.Status() == PLAYER_STATUS_STOP || !(agent->GetFlags() & AGENT_FLAG_THREADS_ENDED) ||
        !IsMulticastSettingAvailable(m_info)) {
        return;
    }
    // The stream broke (cut, closed or silent for too long): say so and take it up again at
    // once; a stream that breaks again soon after waits for the retry instead.
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE,
             "Live stream of camera [%d] on server [%d] ended (cut, closed or silent too long), replay", m_info.cameraId,
             m_info.serverId);
    const bool again = m_reconnect->EndedAgainSoon();
    if (!IsOnlySpeakerAudio()) {
        // Put up before Stop, which would otherwise cover the cell with an empty mask. As a mask
        // with a reason, it also stays through the new try in place of the loading one.
        ShowMask(MASK_RECONNECTING);
    }
    Stop(false);
    if (again) {
        m_reconnect->StartRetry();
    } else {
        Play(m_info, false);
    }
}

bool BorvPlayer::IsStreamStateMask() const
{
    return PlayerMaskRules::IsStreamState(m_masked, m_maskHint);
}

StreamProfile BorvPlayer::GetShownStreamProfile() const
{
    return PlayerStreamRules::ShownProfile(GetCurStreamProfile(), m_srcReso, m_frameRate.Fps());
}

int BorvPlayer::NoSignalMs() const
{
    return PlayerSignalWatch::WindowMs(GetCurStreamProfile().fps);
}

// Called for each picture and at each change that starts or ends the waiting for one. Renewing
// puts the deadline off. Where no pictures are expected (playback, pause, stop, sound only or a
// hidden cell), the watch stops instead, so that no false alarm comes.
void BorvPlayer::WatchSignal()
{
    if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW && m_engine.Status() == PLAYER_STATUS_PLAYING && m_engine.Bound() &&
        !IsOnlySpeakerAudio() && isVisible()) {
        m_signalWatch->Renew();
    } else {
        m_signalWatch->Stop();
    }
}

void BorvPlayer::SlotSignalWatchDue()
{
    m_signalWatch->Due();
}

void BorvPlayer::SlotNoSignal()
{
    // The state may have changed since the watch was renewed, so it is tested again. A mask
    // already up is kept, as it gives its own reason.
    if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW && m_engine.Status() == PLAYER_STATUS_PLAYING && m_engine.Bound() &&
        !m_masked && isVisible()) {
        // At the default level: a live picture that stops is what a user reports.
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE,
                 "No picture of camera [%d] on server [%d] for %d ms, the stream still open (last picture at %lld ms "
                 "of the stream): No signal",
                 m_info.cameraId, m_info.serverId, NoSignalMs(), static_cast<long long>(GetLastVideoOutPts()));
        ShowMask(MASK_NO_SIGNAL);
    }
}

void BorvPlayer::OnVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (!frame) {
        return;
    }
    // A picture that arrives disproves only this mask, so other hints are left alone here. The
    // first picture of a player lifts any mask through SlotFrameDisplayed.
    if (m_masked && m_maskHint == MASK_NO_SIGNAL) {
        HideMask();
    }
    WatchSignal();
    if (m_frameRate.Count(frame->m_pts)) {
        emit SigStmTypeChanged();
    }
    // A picture kept in YUV for the OpenGL renderer has the size of its planes; other GPU images
    // carry no size of their own, and such a frame keeps the profile's size.
    const QSize size = GpuImgYuv::FrameSize(*frame);
    m_osdPanel->SlotUpdateImageSize(size);
    // Frames without a size keep the old one. The comparison keeps the layout from being redone
    // for each picture: it runs when the size really changes, for example after a switch from
    // 640x360 to 1920x1080.
    if (size.width() > 0 && size.height() > 0 && size != m_srcReso) {
        m_srcReso = size;
        SlotSetFixedAspectRatio(m_fixedAspectRatio);
        emit SigStmTypeChanged();  // the size it plays at is shown
    }
}

// ---------------------------------------------------------------------------------------------
// Masks, background colour and status

void BorvPlayer::SetOsdDisabled(const PlayerMaskRules::OsdLock &lock)
{
    m_osdPanel->SetDisabledFlag(lock.disabledBits);
    m_osdPanel->SetBtnPanelMode(static_cast<OSD_BTN_PANEL_MODE>(lock.panelMode));
}

// Two fields describe the mask: m_masked says that the cell is covered, m_maskHint says why.
// Covered with MASK_NONE is therefore a state of its own, an empty cell without a reason. Asking
// for the same mask again does nothing, not even for the OSD lock.
void BorvPlayer::ShowMask(MASK_HINT_TYPE hint)
{
    if (m_masked && m_maskHint == hint) {
        return;
    }
    m_masked = true;
    m_maskHint = hint;
    // Both fields are already new here, because the mask widget and the loading icon are worked
    // out from them.
    SetOsdDisabled(PlayerMaskRules::OsdLockOf(m_mode, hint));
    UpdateMaskWidget();
    UpdateLoadingIcon();
}

void BorvPlayer::HideMask()
{
    if (!m_masked) {
        return;
    }
    m_masked = false;
    m_maskHint = MASK_NONE;
    SetOsdDisabled(PlayerMaskRules::Unmasked());
    UpdateMaskWidget();
    UpdateLoadingIcon();
}

PlayerMaskRules::Content BorvPlayer::MaskContentOf(MASK_HINT_TYPE hint) const
{
    return PlayerMaskRules::ContentOf(hint, size(), m_bgColor, m_view ? m_view->GetViewType() : 0);
}

void BorvPlayer::GetMaskContent(MASK_HINT_TYPE hint, QString &text, QString &image, QString &tip) const
{
    const PlayerMaskRules::Content content = MaskContentOf(hint);
    text = content.text;
    image = content.image;
    tip = content.tip;
}

void BorvPlayer::UpdateMaskWidget()
{
    const MASK_HINT_TYPE hint = m_masked ? m_maskHint : MASK_NONE;
    const PlayerMaskRules::Content content = MaskContentOf(hint);
    // Every state says its word in the cell: an image above the word of its tip, a word below
    // the turning loading icon, or the word alone.
    const int gapTop = PlayerMaskRules::IsTurning(hint) ? m_osdPanel->GetLoadingIconHeight() / 2 + 6 : 0;
    SetOsdToolTip(content.tip);
    // A mask without a word over a shown picture (a paused recording that the smart-search
    // window draws its zone on) leaves the picture seen: the label would cover it with the
    // cell's background.
    m_mask->Present(content, size(), gapTop, PlayerMaskRules::IsLabelShown(m_masked, m_maskHint));
    // Sent for a resize or a new background colour too, so receivers may get the same value
    // several times in a row.
    emit SigPlayerMasked(m_masked);
}

BorvElideLabel *BorvPlayer::GetMaskLabel() const
{
    return m_mask->Label();
}

// The icon turns while the bound stream differs from the chosen one: bound 0 and chosen 1 means
// that a switch is running. It must be called after each change of the bound stream, the choice or
// the mask.
void BorvPlayer::UpdateLoadingIcon()
{
    const bool switching = m_engine.Bound() && m_engine.BoundStreamId() != m_info.streamInfo.stmNo;
    m_osdPanel->SetLoadingIconVisible(PlayerMaskRules::IsLoadingIconShown(switching, m_masked, m_maskHint));
}

void BorvPlayer::RepolishBackground()
{
    // Qt does not look at style rules again by itself when something they depend on changes.
    // Taking the style off and putting it on again makes it do so.
    style()->unpolish(this);
    style()->polish(this);
    m_mask->Repolish();
    update();
}

void BorvPlayer::SetBgColor(int color)
{
    if (color == m_bgColor) {
        return;
    }
    m_bgColor = color;
    // The mask's content is chosen for the background colour, so it is built again before the cell
    // is repainted.
    if (m_masked) {
        UpdateMaskWidget();
    }
    RepolishBackground();
}

void BorvPlayer::SlotPlayerBgColorChanged(int BgColor)
{
    SetBgColor(BgColor);
}

void BorvPlayer::SlotGetBgColor()
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        SetBgColor(settings->GetPlayerBgColor());
    }
}

void BorvPlayer::RegisterCamStatusClient()
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    if (!mgr) {
        return;
    }
    // A forced Play can register again without a Stop in between. The unique connection keeps
    // SlotAlertChanged from then running twice for one change.
    connect(mgr, &CamStatusMgr::SigAllTrigEvtChanged, this, &BorvPlayer::SlotAlertChanged, Qt::UniqueConnection);
    mgr->RegisterCrvInfo(m_info.serverId);
    QSet<ItemIdentifier> items;
    items.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, m_info.cameraId, m_info.serverId));
    mgr->RegisterClient(this, items, nullptr);
}

void BorvPlayer::UnregisterCamStatusClient()
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    if (!mgr) {
        return;
    }
    // Cuts every connection from the manager to this cell, not just the one made in
    // RegisterCamStatusClient.
    disconnect(mgr, nullptr, this, nullptr);
    mgr->UnregisterClient(this);
}

void BorvPlayer::ApplyAudio(bool mute, int volume)
{
    if (mute != m_mute) {
        SlotSetAudioMute(mute);
    }
    SlotSetAudioVolume(volume);
}

void BorvPlayer::Restart(bool notifyStreamType)
{
    Stop(notifyStreamType);
    Play(m_info, false);
}

// For a camera that works: a stopped cell is started, provided that multicast settings allow it. A
// cell that already plays only refreshes its panel, when it enters connection state 7 or had
// status 13 before.
void BorvPlayer::FollowNormalStatus(int before, int conn, bool sayActivating)
{
    if (m_engine.Status() == PLAYER_STATUS_STOP && IsMulticastSettingAvailable(m_info)) {
        if (sayActivating) {
            ShowMask(MASK_CAM_ACTIVATING);
        }
        Restart(false);
        return;
    }
    if (before == 13 || conn == 7) {
        m_osdPanel->UpdateMediaInfo(true);
    }
}

void BorvPlayer::UpdateCamStatus(CameraStatusInfo status)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Camera id = [%d], mute = [%d], volume = [%d], connect status = [%d]",
             m_info.cameraId, status.mute, status.volume, status.connStatus);
    ApplyAudio(status.mute, status.volume);
    // Manual recording is shown as off first; only connection state 3 turns it on again below.
    m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
    // Kept before the switch below overwrites it, as FollowNormalStatus needs the earlier status.
    const int before = m_info.lvInfo.status;
    const int conn = status.connStatus;
    // The mask goes up before Stop so that Stop keeps it. Status 0 makes PlayMediaPlayer refuse
    // live view until a working state is reported, and the flag resets the zoom at the next play
    // even if the camera is the same.
    auto failing = [this](MASK_HINT_TYPE hint) {
        ShowMask(hint);
        m_info.lvInfo.status = 0;
        Stop(true);
        m_resetZoom = true;
    };
    switch (conn) {
    case 0:
        failing(WebApiContext::GetServerInfo(m_info.serverId).GetStatus() == 3 ? MASK_CONN_UNKNOWN
                                                                                : MASK_CAM_DISCONNECTED);
        return;
    case 5:
    case 6:
    case 8:
    case -100: {
        const int type = m_view ? m_view->GetViewType() : 0;
        const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
        if ((type == VIEW_TYPE_IVA || type == VIEW_TYPE_IVA_PREVIEW) && iva &&
            VAUtils::IsShowWait4ScheduleString(iva->GetTaskJson(m_info.lvInfo.itemId))) {
            failing(MASK_PENDING_SCHEDULE);
        } else {
            failing(PlayerMaskRules::MaskOfConn(conn));
        }
        return;
    }
    case 7:
        // Status 13 may still play. A running cell just refreshes its panel, while a stopped one
        // leaves the switch and is started by FollowNormalStatus.
        m_info.lvInfo.status = 13;
        if (m_engine.Status() != PLAYER_STATUS_STOP) {
            m_osdPanel->UpdateMediaInfo(true);
            return;
        }
        break;
    case 3:
        m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, true, true);
        m_info.lvInfo.status = 1;
        break;
    default:
        UpdateVoWidgetRect();
        m_info.lvInfo.status = 1;
        break;
    }
    FollowNormalStatus(before, conn, false);
}

// A speaker with a paired camera gets reports from both devices. Each report brings the state of
// one, and the other's is taken from what m_info kept, so that PairOf can judge the two together.
void BorvPlayer::UpdateSpeakerPairedCamStatus(CameraStatusInfo status)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG,
             "Device Type = [%d], Device id = [%d], mute = [%d], volume = [%d], connect status = [%d]",
             static_cast<int>(status.key.GetType()), status.key.GetDevId(), status.mute, status.volume, status.connStatus);
    ApplyAudio(status.mute, status.volume);
    const int before = m_info.lvInfo.status;
    const int devType = status.key.GetType();
    // A report from another kind of device says nothing about the pair: the cell counts as
    // working, and -1 stands for no connection state.
    if (devType != LAYOUT_ITEM_CAMERA && devType != LAYOUT_ITEM_IPSPEAKER) {
        m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
        UpdateVoWidgetRect();
        m_info.lvInfo.status = 1;
        FollowNormalStatus(before, -1, true);
        return;
    }
    const bool fromSpeaker = devType == LAYOUT_ITEM_IPSPEAKER;
    // Read before the new speaker status replaces it, so it is the state from before this report.
    const int speakerKept = SpeakerUtils::SpeakerStatus2ConnectionStatus(m_info.lvInfo.speakerStatus);
    if (fromSpeaker) {
        m_info.lvInfo.speakerStatus = status.speakerStatus;
    }
    const PlayerMaskRules::SpeakerPair pair = PlayerMaskRules::PairOf(fromSpeaker, status.connStatus, before,
                                                                      speakerKept, m_info.lvInfo.speakerHasCamera);
    const int cam = pair.cam;
    const int speaker = pair.speaker;
    const int combined = pair.combined;
    m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
    const bool abnormal = PlayerMaskRules::IsFailingConn(combined);
    if (combined == 0) {
        if (WebApiContext::GetServerInfo(m_info.serverId).GetStatus() == 3) {
            ShowMask(MASK_CONN_UNKNOWN);
        }
    } else if (combined == 3) {
        m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, true, true);
    } else if (!abnormal && combined != 7) {
        UpdateVoWidgetRect();
    }
    m_info.lvInfo.status = PlayerMaskRules::LiveStatusOfConn(cam);
    if (!abnormal) {
        // The camera is back while the cell plays only the speaker's sound. It is restarted even
        // though it plays, because FollowNormalStatus starts only stopped cells.
        if (cam == 1 && IsOnlySpeakerAudio()) {
            ShowMask(MASK_CAM_ACTIVATING);
            Restart(true);
            return;
        }
        FollowNormalStatus(before, cam, true);
        return;
    }
    // A speaker group shows the failure of its camera but is not stopped.
    if (m_info.itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
        ShowMask(PlayerMaskRules::MaskOfConn(cam));
        SetOsdDisabled(PlayerMaskRules::SpeakerLock(false));
        return;
    }
    // From here on the pair is failing. Unless the speaker works and the camera alone fails,
    // nothing useful is left to play, so the cell stops with the mask of the combined state.
    if (speaker != 1 || cam == 1) {
        ShowMask(PlayerMaskRules::SpeakerMaskOf(combined));
        Stop(true);
        m_resetZoom = true;
        return;
    }
    // The speaker works without its camera, so the cell is started again for the sound, which
    // PlayMediaPlayer allows for a speaker item whatever the status. A start already pending is
    // not disturbed, and a sound-only cell is restarted only if it has really stopped.
    if (!IsOnlySpeakerAudio() && !m_engine.IsPending(m_info.streamInfo.stmNo)) {
        ShowMask(MASK_CAM_ACTIVATING);
        Restart(true);
    } else if (!m_engine.HasPending() && IsMediaPlayerStop()) {
        Restart(true);
    }
}

void BorvPlayer::UpdateAcapStatus(CameraStatusInfo status)
{
    // An overlay not made yet holds no maps: empty ones leave it unmade.
    if (status.appRegions.isEmpty() && status.appTriggers.isEmpty() && !m_voWidget->IsAcapRegionMade()) {
        return;
    }
    m_voWidget->GetAcapRegion()->SlotSetPositionMap(status.appRegions);
    m_voWidget->GetAcapRegion()->SlotSetTriggerMap(status.appTriggers);
}

// ---------------------------------------------------------------------------------------------
// Digital zoom

void BorvPlayer::DoDigitalZoom()
{
    // The engine and the video widget must crop alike, so both get the same rectangle; the widget
    // gets it even when no engine is bound.
    const QRect crop = GetCropRect();
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        engine->SetCropRect(crop);
    }
    m_voWidget->SetCropRect(crop);
}

// All zoom changes pass through here, with the level clamped to its range. At the highest level a
// further step in changes nothing and returns early. Force applies the crop again without a
// change, which matters only while zoomed in, for example after the video widget was resized.
void BorvPlayer::SetDigitalZoom(int level, QPoint move, bool force)
{
    level = qBound(int(kZoomLevelMin), level, int(kZoomLevelMax));
    const bool moved = m_zoom.Move(move, m_voWidget->size());
    const bool levelChanged = m_zoom.SetLevel(level);
    if (levelChanged) {
        m_osdPanel->UpdateZoomInRatio(level);
    }
    if (!moved && !levelChanged && !(m_zoom.Level() > kZoomLevelMin && force)) {
        return;
    }
    m_zoom.Fit();
    DoDigitalZoom();
    // A mere move of the crop is not reported. A new level is, and so is a forced renewal.
    if (levelChanged || !moved) {
        emit SigAfterDigitalZoom(m_zoom.Level());
    }
}

void BorvPlayer::SlotDigitalZoom(bool blZoomIn)
{
    SetDigitalZoom(m_zoom.Level() + (blZoomIn ? 1 : -1), QPoint(0, 0), false);
}

void BorvPlayer::SlotMoveZoomRect(QPoint MovePixel)
{
    SetDigitalZoom(m_zoom.Level(), MovePixel, false);
}

// Zooms so that the dragged rectangle fills the cell. A drag over the full width gives level 4. In
// a cell and video 800 wide, a drag from 100 to 299 is 200 wide and gives level 16; its centre 199
// lies 201 left of the video's centre 400, so the crop moves by -201. A rectangle without a
// positive width is ignored, and SetDigitalZoom clamps the level.
void BorvPlayer::SlotDragZoom(QRect ZoomRect)
{
    const int w = ZoomRect.right() - ZoomRect.left() + 1;
    if (w <= 0) {
        return;
    }
    const int level = static_cast<int>(std::floor(double(width()) / w * 4));
    const QPoint rectCentre((ZoomRect.left() + ZoomRect.right()) / 2, (ZoomRect.top() + ZoomRect.bottom()) / 2);
    const QPoint voCentre(m_voWidget->width() / 2, m_voWidget->height() / 2);
    SetDigitalZoom(level, rectCentre - voCentre, false);
}

void BorvPlayer::SlotResetZoom()
{
    ResetZoom();
}

void BorvPlayer::ResetZoom()
{
    SetDigitalZoom(kZoomLevelMin, QPoint(0, 0), false);
}

// ---------------------------------------------------------------------------------------------
// Audio

void BorvPlayer::ConfigAudio()
{
    if (m_info.hasAudio) {
        m_osdPanel->ConfigAudio(m_mute, m_volume);
    }
    if (BorvMpeg4Player *engine = m_engine.Bound()) {
        // Muting gives the engine volume 0 but leaves m_volume alone: muted at 50, the sound
        // returns at 50. A stream without audio gets 0 too.
        engine->SetVolume(m_mute || !m_info.hasAudio ? 0 : m_volume);
    }
}

void BorvPlayer::SlotSetAudioMute(bool blMute)
{
    // An unchanged value ends here, so a listener that answers the signal by setting the same
    // value back does not cause a loop.
    if (blMute == m_mute) {
        return;
    }
    m_mute = blMute;
    emit SigAudioMuteChanged(blMute);
    ConfigAudio();
}

void BorvPlayer::SlotSetAudioVolume(int Volume)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Mute = [%d] Current volume = [%d] Volume = [%d]", m_mute,
             m_volume, Volume);
    if (Volume == m_volume) {
        return;
    }
    m_volume = Volume;
    emit SigAudioVolumeChanged(Volume);
    ConfigAudio();
}

void BorvPlayer::SlotSetAudio(bool blMute, int Volume)
{
    const bool muteChanged = blMute != m_mute;
    const bool volumeChanged = Volume != m_volume;
    if (!muteChanged && !volumeChanged) {
        return;
    }
    // Both values are stored before either signal goes out, so a listener sees the final pair, and
    // the engine is set once instead of twice.
    m_mute = blMute;
    m_volume = Volume;
    if (muteChanged) {
        emit SigAudioMuteChanged(blMute);
    }
    if (volumeChanged) {
        emit SigAudioVolumeChanged(Volume);
    }
    ConfigAudio();
}

// Start values for a camera: unmuted at 50 if it has audio, else muted at 0.
void BorvPlayer::ResetAudio(bool on)
{
    ApplyAudio(!on, on ? 50 : 0);
}

// ---------------------------------------------------------------------------------------------
// Dewarp link, geometry, snapshot

void BorvPlayer::ShowFisheyeOsd(BorvPlayer *dewarped)
{
    m_dewarp.LinkTo(dewarped);
    m_osdPanel->ShowFisheyeOsd();
}

void BorvPlayer::HideFisheyeOsd()
{
    m_dewarp.LinkTo(nullptr);
    m_osdPanel->HideFisheyeOsd();
}

void BorvPlayer::UpdateRegionInfo(const FisheyeRegionInfo &region)
{
    // Kept in m_info as well, because the layout reads it there and the next Play gives it to the
    // widget again after Stop has cleared the widget's copy.
    m_info.fisheyeRegion = region;
    m_voWidget->SetRegionInfo(region);
}

// Also the general way to lay out the video again: it is called with the unchanged setting after a
// resize, a new picture size or a finished play.
void BorvPlayer::SlotSetFixedAspectRatio(bool blSet)
{
    m_fixedAspectRatio = blSet;
    m_osdPanel->SetBtnChecked(OSD_BTN_FIX_ASPECT_RATIO, blSet, true);
    const QSize before = m_voWidget->size();
    m_overlays.PlaceVideo(PlayerOverlayStack::VideoPlace(rect(), blSet, m_srcReso, m_info.fisheyeRegion));
    // The stream choice depends on the size of the video widget, so a new size may lead to another
    // stream.
    if (m_voWidget->size() != before) {
        SwitchToChosenStream();
    }
    UpdateVoWidgetRect();
    m_osdPanel->ShowVideoLabel(m_videoLabel);
}

void BorvPlayer::SlotShowVideoLabel(bool blShow)
{
    m_videoLabel = blShow;
    m_osdPanel->SetBtnChecked(OSD_BTN_VIDEO_INFO, blShow, true);
    m_osdPanel->ShowVideoLabel(blShow);
}

void BorvPlayer::SetReso(QSize size)
{
    m_srcReso = size;
    SlotSetFixedAspectRatio(m_fixedAspectRatio);
}

// Besides renewing the crop for the present size, this lifts any mask while an engine is bound, so
// a resize or a finished play uncovers the cell as well. A sound-only cell keeps its mask, as it
// has no picture to show.
void BorvPlayer::UpdateVoWidgetRect()
{
    if (m_engine.Bound() && !IsOnlySpeakerAudio() && m_masked) {
        HideMask();
    }
    SetDigitalZoom(m_zoom.Level(), QPoint(0, 0), true);
}

// The engine's picture comes first; the video widget's is the fallback, and flag matters only
// there. The result carries the screen's pixel ratio, so that Qt draws it at the right logical
// size.
bool BorvPlayer::GetSnapshotImage(QImage &image, bool flag)
{
    BorvMpeg4Player *engine = m_engine.Bound();
    bool ok = engine && engine->GetSnapshotImage(image) && !image.isNull();
    if (!ok) {
        ok = m_voWidget->GetSnapshotImage(image, flag);
    }
    if (!ok) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Failed to prepare a snapshot.");
        return false;
    }
    image.setDevicePixelRatio(DpiUtils::GetDpr());
    return true;
}

void BorvPlayer::SlotTakeSnapshot()
{
    QImage image;
    if (!GetSnapshotImage(image, false)) {
        return;
    }
    qint64 time = 0;
    // The start time is in seconds and the play position in milliseconds: start 1000 and position
    // 65500 give 1065. Without a start time, as in live view, the snapshot gets time 0.
    if (m_info.recInfo.startTime != 0) {
        time = m_info.recInfo.startTime + GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()) / 1000;
    }
    m_osdPanel->SetSnapshotImage(image, static_cast<int>(time));
}

// ---------------------------------------------------------------------------------------------
// Events

void BorvPlayer::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // Qt does not draw a style sheet's background for a plain QWidget subclass. It has to be
    // painted through the style like this.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BorvPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask and the overlays take the new size before the video is laid out. The mask's content
    // is built last, since it is chosen by the cell's size and the layout may have lifted the
    // mask.
    m_mask->Cover(rect());
    m_overlays.Cover(rect());
    // Re-applying the aspect ratio recomputes the video-out rectangle as well.
    SlotSetFixedAspectRatio(m_fixedAspectRatio);
    UpdateMaskWidget();
}

void BorvPlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The layout is brought up to date first; the signal watch, stopped while the cell was hidden,
    // then starts again if a live picture is expected.
    UpdateVoWidgetRect();
    WatchSignal();
}

void BorvPlayer::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden cell may get no pictures: it is watched again once shown.
    m_signalWatch->Stop();
}
