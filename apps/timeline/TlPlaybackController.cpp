/*
 * Runs playback for the timeline's cells: it turns a wanted time into one seek per channel, opens
 * or reuses players, and on each tick moves on to the next recording. SliderSeek is the common
 * entry; SeekVideo then starts the players, OnPlayVideoDone waits for those still opening, and
 * PostSeekVideo resumes or pauses them and runs the seeks that came in meanwhile. In sync mode the
 * channels share one target and one clock, m_SyncInfo; otherwise each has its own position.
 * Channel and recording times are in seconds, clock values and player positions in milliseconds.
 */
#include "apps/timeline/TlPlaybackController.h"

#include <QDateTime>
#include <QTimer>
#include <QVector>

#include <algorithm>

#include "apps/recording_player/RatePanelWidget.h"
#include "apps/timeline/TlCellGrid.h"
#include "apps/timeline/TlDayLoader.h"
#include "apps/timeline/TlPlaybackPanel.h"
#include "apps/timeline/TlPlaybackRules.h"
#include "apps/timeline/TlRecData.h"
#include "apps/timeline/TlSeekPanel.h"
#include "apps/timeline/TlTimelinePanel.h"
#include "core/JournalSender.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerDefs.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "store/ServerLinkState.h"
#include "store/sMediaInfo.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

namespace TlPlaybackControllerFile {

// The seek requests kept for the seek pipeline's tests.
const int kSeekLogSize = 16;

// One clock for the whole process, made on first use. While the function is empty, WallNowMs takes
// the system time.
TlPlaybackController::WallClock &Clock()
{
    static TlPlaybackController::WallClock clock;
    return clock;
}

// A null player counts as closed. Open does not mean that pictures still come: a player whose
// stream has ended can be open until it is stopped, which is why callers also ask
// IsMediaPlayerStop.
bool IsOpen(const BorvPlayer *player)
{
    return player && player->GetPlayerStatus() != PLAYER_STATUS_STOP;
}

}  // namespace TlPlaybackControllerFile

TlPlaybackController::TlPlaybackController(TlCellGrid *cells, const TlDayLoader *day,
                                           TlTimelinePanel *timeline, TlPlaybackPanel *panel,
                                           TlSeekPanel *seek, QWidget *window)
    : QObject(window),
      m_Cells(cells),
      m_Day(day),
      m_Timeline(timeline),
      m_Panel(panel),
      m_Seek(seek),
      m_Window(window),
      m_TickIntervalMs(TlPlaybackRules::kTickMs)
{
    m_Dewarp = new BorvDewarpInteractor(this);
    m_PausedSeekTimer = new QTimer(this);
    m_PausedSeekTimer->setSingleShot(true);
    // A seek asked for while paused ends with this timer calling Pause, not with a pause at once.
    connect(m_PausedSeekTimer, &QTimer::timeout, this, &TlPlaybackController::Pause);
}

void TlPlaybackController::SetWallClock(WallClock clock)
{
    TlPlaybackControllerFile::Clock() = std::move(clock);
}

qint64 TlPlaybackController::WallNowMs()
{
    const WallClock &clock = TlPlaybackControllerFile::Clock();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

bool TlPlaybackController::IsServerLinkDown()
{
    return ServerLinkState::GetInstance()->GetState() != ServerLinkState::STATE_ONLINE;
}

// Back to the starting state: sync mode on, rate index 3, forwards, nothing live. The players that
// exist are told the same, so that they agree with the members.
void TlPlaybackController::Reset()
{
    m_Status = TL_STATUS_STOPPED;
    m_SeekStatus = TL_STATUS_STOPPED;
    m_RateIdx = 3;
    m_SyncInfo = SyncInfo();
    m_SyncInfo.blSyncMode = true;
    m_PauseWallMs = 0;
    m_PausedSeekTimer->stop();
    m_blHeldForLink = false;
    m_TickIntervalMs = TlPlaybackRules::kTickMs;
    m_IsReverse = false;
    for (TlViewData &data : m_Cells->Channels()) {
        data.pointerTime = 0;
        data.isLive = false;
        if (data.player) {
            data.player->ResetZoomAudioWhenPlay();
            data.player->UpdateSyncInfo(m_SyncInfo);
            data.player->SetRate(m_RateIdx);
            data.player->SetReverse(false);
        }
    }
    m_SeekLog.clear();
}

// Lets go of the players when they are to be replaced or deleted. A stale entry in m_PlayVideoSet
// would keep IsSeekable false, and later seeks would wait for a signal that no longer comes.
void TlPlaybackController::ForgetPlayers()
{
    m_Dewarp->ConnectOriginalPlayer(nullptr);
    m_PlayVideoSet.clear();
}

// A player added later gets the present clock and sync mode at once, and reports through the
// signal that the seek under way waits for.
void TlPlaybackController::AddPlayer(BorvPlayer *player)
{
    connect(player, &BorvPlayer::SigPlayVideoDone, this, &TlPlaybackController::OnPlayVideoDone);
    player->UpdateSyncInfo(m_SyncInfo);
}

void TlPlaybackController::FollowFocus(BorvPlayer *player)
{
    m_Dewarp->ConnectOriginalPlayer(player);
}

// The time that stands for no recording found: the edge of the day towards which playback runs,
// its end when forwards and its start in reverse. Search results are compared with this, not with
// 0.
qint64 TlPlaybackController::NoneTime() const
{
    return m_IsReverse ? m_Day->GetStart() : m_Day->GetEnd();
}

// ---- the status ---------------------------------------------------------------------------------

void TlPlaybackController::SetStatus(TIMELINE_STATUS status)
{
    m_Status = status;
    m_Panel->ShowStatus(status, m_SyncInfo.blSyncMode, m_blHeldForLink);
    if (status == TL_STATUS_STOPPED) {
        m_Timeline->HideSlider();
    }
    UpdatePlayerTimeText();
    UpdateGotoBtnStatus();
}

void TlPlaybackController::UpdatePlayerTimeText()
{
    m_Cells->ShowTimes(m_Day->GetEnd());
}

void TlPlaybackController::UpdateGotoBtnStatus()
{
    const int focus = m_Cells->GetFocus();
    const bool ready = m_Cells->IsReadyPlay(m_SyncInfo.blSyncMode ? -2 : focus);
    m_Seek->EnableButtons(ready, ready && m_Cells->IsSmartSearchable(focus));
}

void TlPlaybackController::HoldForServerLink(bool held)
{
    m_blHeldForLink = held;
    SetStatus(m_Status);
    // The cells that stood on their last pictures say why, as live view's do; the word goes
    // with the first picture of the stream that plays on, or with the link back where none
    // plays on.
    for (TlViewData &data : m_Cells->Channels()) {
        BorvPlayer *player = data.player;
        if (!player) {
            continue;
        }
        if (held && TlPlaybackControllerFile::IsOpen(player)) {
            player->ShowMask(MASK_CAM_DISCONNECTED);
        } else if (!held && player->IsMasked() && player->GetMaskHintType() == MASK_CAM_DISCONNECTED) {
            // Just a mask of this kind is taken off; a cell masked for another reason keeps its
            // mask.
            player->HideMask();
        }
    }
}

void TlPlaybackController::OnServerLinkChanged(bool windowActive)
{
    if (!m_blHeldForLink || IsServerLinkDown()) {
        return;
    }
    // A paused or stopped timeline, or an inactive window, merely loses the hold and its masks; no
    // stream is opened for it.
    const bool playsOn = m_Status == TL_STATUS_PLAYING && windowActive;
    if (!playsOn) {
        HoldForServerLink(false);
        return;
    }
    // The flag is dropped without HoldForServerLink, which would take the masks off before a new
    // picture is there.
    m_blHeldForLink = false;
    SetStatus(m_Status);
    // Every channel plays on from where it stood when the server went away.
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Server reachable again: playback goes on");
    if (m_SyncInfo.blSyncMode) {
        if (const TlViewData *focus = m_Cells->Focused()) {
            SliderTotalSeek(focus->curTime, TL_STATUS_PLAYING, false);
        }
        return;
    }
    // Out of sync each channel goes back to its own curTime, which UpdateSliderTime left untouched
    // while the stream had no position. Live channels and cells without recordings are left out.
    QMap<int, TlSeekInfo> seeks;
    const int count = m_Cells->GetPlayableCount();
    const QList<TlViewData> &channels = m_Cells->GetChannels();
    for (int i = 0; i < count; ++i) {
        if (m_Cells->IsCamera(i) && !channels[i].isLive && !channels[i].filteredRecList.isEmpty()) {
            seeks.insert(i, TlSeekInfo{channels[i].curTime, true});
        }
    }
    if (!seeks.isEmpty()) {
        SliderSeek(seeks, TL_STATUS_PLAYING, false);
    }
}

// ---- seeks --------------------------------------------------------------------------------------

bool TlPlaybackController::IsSeekable() const
{
    // Both conditions end in a call that works off the waiting seeks: PostSeekVideo after the last
    // player has opened, PlayLoadedDay after the load.
    return m_PlayVideoSet.isEmpty() && !m_Day->IsLoading();
}

qint64 TlPlaybackController::GetTargetSeekTime(const TlSeekInfo &seek, int channel, bool nextOnly) const
{
    return TlRecData::GetTargetSeekTime(m_Cells->GetChannels(), m_Cells->GetCount(), seek, channel, nextOnly,
                                        m_IsReverse, m_Day->GetStart(), m_Day->GetEnd());
}

TlRecSearchResult TlPlaybackController::SearchRec(const QList<TlRecInfo> &list, qint64 time) const
{
    return TlRecData::SearchRec(list, time, m_IsReverse);
}

sMediaInfo TlPlaybackController::CreateMediaInfo(const TlRecInfo &rec, qint64 positionMs, int channel) const
{
    return TlPlaybackRules::MediaInfoOf(rec, positionMs, m_Cells->ChannelConf(channel), m_IsReverse);
}

QMap<int, TlSeekInfo> TlPlaybackController::SeeksOfAll(qint64 time) const
{
    QMap<int, TlSeekInfo> seeks;
    for (int i = 0; i < m_Cells->GetCount(); ++i) {
        seeks.insert(i, TlSeekInfo{time, true});
    }
    return seeks;
}

void TlPlaybackController::SliderSeek(const QMap<int, TlSeekInfo> &seeks, TIMELINE_STATUS status,
                                      bool updateSeekField)
{
    if (!IsSeekable()) {
        // Players are opening or the day loads: the last seek of each channel waits its turn.
        for (auto it = seeks.constBegin(); it != seeks.constEnd(); ++it) {
            // Keyed by channel, so a later wish replaces an earlier one: asked for 100 and then
            // 200 while players open, channel 0 seeks to 200 alone.
            m_PendingSeekMap.insert(it.key(), it.value());
        }
        return;
    }
    if (seeks.isEmpty()) {
        SetStatus(m_Status);
        return;
    }
    m_SeekLog.append(seeks);
    while (m_SeekLog.size() > TlPlaybackControllerFile::kSeekLogSize) {
        m_SeekLog.removeFirst();
    }
    const int focus = m_Cells->GetFocus();
    const bool sync = m_SyncInfo.blSyncMode;
    const qint64 none = NoneTime();
    // In sync mode the first entry decides for all, so the channels cannot be given different
    // targets.
    const qint64 common = GetTargetSeekTime(seeks.first(), -2, false);
    QList<TlViewData> &channels = m_Cells->Channels();
    m_ViewSeekMap.clear();
    for (auto it = seeks.constBegin(); it != seeks.constEnd(); ++it) {
        const int channel = it.key();
        if (!m_Cells->Has(channel)) {
            continue;
        }
        qint64 target = sync ? common : GetTargetSeekTime(it.value(), channel, false);
        qint64 shown = it.value().seekTime;
        const bool isNone = target == none;
        if (isNone) {
            // No recording was found for the asked time. The cell stands at that time all the
            // same, the seek panel is given 0, and SeekVideo's own search decides whether the
            // channel is stopped.
            target = it.value().seekTime;
            shown = 0;
        }
        TlViewData &data = channels[channel];
        if (sync) {
            for (TlViewData &each : channels) {
                each.curTime = target;
            }
        } else {
            data.curTime = target;
        }
        if (sync || channel == focus) {
            m_Timeline->TimeSliderSync(data, !isNone && !data.isLive);
            m_Seek->ShowTime(shown, updateSeekField);
        }
        // A live channel keeps its stream, and a seek passes it over. SeekToPointer therefore
        // calls LeaveLiveMode first.
        if (m_Cells->IsCamera(channel) && !data.isLive) {
            m_ViewSeekMap.insert(channel, target);
        }
    }
    // Set before SeekVideo, because with nothing to open that calls PostSeekVideo straight away,
    // which reads it.
    m_SeekStatus = status;
    SeekVideo();
}

void TlPlaybackController::SliderTotalSeek(qint64 time, TIMELINE_STATUS status, bool updateSeekField)
{
    SliderSeek(SeeksOfAll(time), status, updateSeekField);
}

void TlPlaybackController::SeekRec(qint64 time, bool focusOnly, bool updateSeekField)
{
    if (m_SyncInfo.blSyncMode) {
        SliderTotalSeek(time, TL_STATUS_PLAYING, updateSeekField);
        return;
    }
    QMap<int, TlSeekInfo> seeks;
    if (focusOnly) {
        seeks.insert(m_Cells->GetFocus(), TlSeekInfo{time, true});
    } else {
        seeks = SeeksOfAll(time);
    }
    SliderSeek(seeks, TL_STATUS_PLAYING, updateSeekField);
}

void TlPlaybackController::SeekVideo()
{
    const bool sync = m_SyncInfo.blSyncMode;
    if (sync && !m_ViewSeekMap.isEmpty()) {
        // The shared reference goes to the first target before any player is started, so that none
        // begins against the reference of the previous position.
        SetClockRef(m_ViewSeekMap.first() * 1000);
    }
    m_PlayVideoSet.clear();
    bool anyPlaying = false;
    QList<TlViewData> &channels = m_Cells->Channels();
    for (auto it = m_ViewSeekMap.constBegin(); it != m_ViewSeekMap.constEnd(); ++it) {
        const int channel = it.key();
        if (!m_Cells->Has(channel)) {
            continue;
        }
        TlViewData &data = channels[channel];
        if (data.isLive) {
            SwitchPlayerMode(data, channel, true);
            anyPlaying = true;
            continue;
        }
        const TlRecSearchResult found = SearchRec(data.filteredRecList, it.value());
        BorvPlayer *player = data.player;
        if (found.curIndex >= 0 && player) {
            player->SetPlayerMode(MEDIA_PLAYER_MODE_PLAYBACK);
            if (!sync) {
                player->UpdateSyncInfo(m_SyncInfo);
            }
            // A plain seek is enough when the player already has this recording open and its
            // stream has not ended; an ended stream takes the longer way below.
            const bool open = found.curIndex == data.curRecIdx &&
                              player->GetPlayerStatus() != PLAYER_STATUS_STOP && !player->IsMediaPlayerStop();
            if (open) {
                player->Seek(static_cast<int>(found.offsetMs));
                player->SendMaskPic();
                anyPlaying = true;
                if (sync) {
                    // In sync mode each player is held until PostSeekVideo resumes them all, so
                    // none runs ahead of those still opening.
                    player->Pause();
                }
            } else {
                sMediaInfo info =
                    CreateMediaInfo(data.filteredRecList.at(found.curIndex), found.offsetMs, channel);
                // The player is first offered the new recording as it is. If it declines, the view
                // is stopped and opened afresh.
                if (player->UpdateWsParam(info, MEDIA_PLAYER_MODE_PLAYBACK)) {
                    player->ShowMask(MASK_LOADING_HIDDEN);
                    anyPlaying = true;
                } else {
                    // finishSeek is false here: with true, stopping the last awaited player would
                    // finish the seek in the middle of this loop, before the remaining channels
                    // are handled.
                    StopVideo(channel, false);
                    // Pairs with the Release in StopVideo, so it has to come after the stop above,
                    // which would otherwise release it again.
                    GpuUtils::Occupy(data.view, info, true, 1);
                    if (data.view->PlayVideo(info)) {
                        m_Dewarp->InsertOriginalPlayerMap(player);
                        // Awaited from here: the set holds back further seeks until
                        // OnPlayVideoDone or StopVideo takes the player out. A PlayVideo that
                        // returns false is not waited for.
                        m_PlayVideoSet.insert(player);
                        if (sync) {
                            player->Pause();
                        }
                    }
                }
            }
        } else {
            StopVideo(channel, false);
            m_Cells->ShowNoRecording(channel);
        }
        // Written last, since StopVideo above sets curRecIdx to -1.
        data.curRecIdx = found.curIndex;
        data.nextRecIdx = found.nextIndex;
    }
    if (sync) {
        if (const TlViewData *focus = m_Cells->Focused()) {
            m_Dewarp->ConnectOriginalPlayer(focus->player);
        }
    }
    // Nothing is opening, so no signal will come to finish the seek; it is finished here.
    if (m_PlayVideoSet.isEmpty()) {
        PostSeekVideo(anyPlaying);
    }
}

void TlPlaybackController::OnPlayVideoDone()
{
    auto *player = qobject_cast<BorvPlayer *>(sender());
    // Players outside the set do not count: a live stream opened by SwitchLiveview is not entered
    // in it, and StopVideo takes out the player it stops.
    if (!player || !m_PlayVideoSet.contains(player)) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Player %p is not in m_PlayVideoSet",
                 static_cast<void *>(player));
        return;
    }
    m_PlayVideoSet.remove(player);
    if (!m_PlayVideoSet.isEmpty()) {
        if (m_SyncInfo.blSyncMode) {
            // It waits for the others, so that they all start together.
            player->Pause();
        }
        return;
    }
    bool anyPlaying = false;
    for (const TlViewData &data : m_Cells->GetChannels()) {
        if (TlPlaybackControllerFile::IsOpen(data.player) && !data.player->IsMediaPlayerStop()) {
            anyPlaying = true;
            break;
        }
    }
    PostSeekVideo(anyPlaying);
}

void TlPlaybackController::PostSeekVideo(bool anyPlaying)
{
    if (!m_PendingSeekMap.isEmpty()) {
        // Copied and cleared first, because SliderSeek writes to the same map while the day is
        // still loading. The waiting seeks take over the status of the seek just finished, whose
        // own resume is skipped in their favour.
        const QMap<int, TlSeekInfo> taken = m_PendingSeekMap;
        m_PendingSeekMap.clear();
        SliderSeek(taken, m_SeekStatus, true);
        CheckNeedShowMsgBox();
        return;
    }
    if (anyPlaying) {
        if (m_SeekStatus == TL_STATUS_PLAYING) {
            // In sync mode the players were paused as they opened; this loop starts them together.
            for (const TlViewData &data : m_Cells->GetChannels()) {
                if (data.player) {
                    data.player->Resume();
                }
            }
            SetStatus(TL_STATUS_PLAYING);
        } else if (m_SeekStatus == TL_STATUS_PAUSED) {
            // The status turns to paused when the timer fires and calls Pause, not here;
            // IsPausedSeekDelayActive tells of the time in between.
            m_PausedSeekTimer->start(kPausedSeekDelayMs);
        }
        if (m_SyncInfo.blSyncMode && !m_ViewSeekMap.isEmpty()) {
            // Opening took time, by which the reference set in SeekVideo has aged. After 800 ms of
            // opening, the shared clock would at normal speed already stand 800 ms past the
            // target; set again, it starts at the target.
            SetClockRef(m_ViewSeekMap.first() * 1000);
        }
    }
    m_Panel->setEnabled(true);
}

bool TlPlaybackController::IsPausedSeekDelayActive() const
{
    return m_PausedSeekTimer && m_PausedSeekTimer->isActive();
}

void TlPlaybackController::StopVideo(int channel, bool finishSeek)
{
    if (!m_Cells->Has(channel)) {
        return;
    }
    TlViewData &data = m_Cells->Channels()[channel];
    // Taken out of the set before the stop, so that a signal from this player no longer counts.
    // The result tells whether a seek was waiting for it.
    const bool awaited = m_PlayVideoSet.remove(data.player);
    GpuUtils::Release(data.view);
    data.view->StopVideo();
    data.curRecIdx = -1;
    m_Cells->ShowStopped(channel);
    // If this was the last player awaited, no other signal would finish the seek, and the seeks
    // kept back would go on waiting.
    if (finishSeek && awaited && m_PlayVideoSet.isEmpty()) {
        PostSeekVideo(false);
    }
}

void TlPlaybackController::StopRec()
{
    // A pause still due would otherwise turn the status from stopped to paused a moment later.
    m_PausedSeekTimer->stop();
    m_Dewarp->Clear();
    m_Timeline->EndTimeTip();
    // Cleared before the loop: StopVideo with finishSeek may call PostSeekVideo, which would start
    // a waiting seek in the middle of the stop.
    m_PendingSeekMap.clear();
    m_Cells->ShowMask(-2, false);
    for (int i = 0; i < m_Cells->GetChannels().size(); ++i) {
        StopVideo(i, true);
        TlViewData &data = m_Cells->Channels()[i];
        data.curRecIdx = -1;
        data.nextRecIdx = -1;
        data.curTime = m_Day->GetEnd();
    }
    SetStatus(TL_STATUS_STOPPED);
}

bool TlPlaybackController::IsAllPlayersStopped() const
{
    for (const TlViewData &data : m_Cells->GetChannels()) {
        if (TlPlaybackControllerFile::IsOpen(data.player)) {
            return false;
        }
    }
    return true;
}

QMap<int, TlSeekInfo> TlPlaybackController::GetRefreshDaySeekMap(const QList<int> &channels) const
{
    return TlRecData::GetRefreshDaySeekMap(
        m_Cells->GetChannels(), m_Cells->GetCount(), channels, m_Cells->GetFocus(), m_SyncInfo.blSyncMode,
        m_IsReverse, m_Day->GetStart(), m_Day->GetEnd(),
        [this](int i) { return TlPlaybackControllerFile::IsOpen(m_Cells->GetChannels()[i].player); });
}

void TlPlaybackController::PlayLoadedDay(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content)
{
    // A day loaded while paused stays paused; from any other status it starts to play.
    const TIMELINE_STATUS apply = m_Status == TL_STATUS_PAUSED ? TL_STATUS_PAUSED : TL_STATUS_PLAYING;
    QMap<int, TlSeekInfo> seeks;
    const QList<int> channels = TlRecData::ChannelsOf(content);
    if (ok) {
        m_Timeline->DrawTimelineBar();
        if (flag != CCF_REFRESH_DAY) {
            for (int i : channels) {
                // Playback enters the day at the edge it runs away from: the start when forwards,
                // the end in reverse.
                seeks.insert(i, TlSeekInfo{m_IsReverse ? m_Day->GetEnd() : m_Day->GetStart(), true});
            }
            if (!seeks.isEmpty()) {
                m_Timeline->MoveTimeScrollPage(flag == CCF_CHANGE_LAYOUT);
            }
        } else {
            seeks = GetRefreshDaySeekMap(channels);
        }
    } else {
        m_Timeline->ResetTimelineBar();
    }
    UpdateGotoBtnStatus();
    if (!m_PendingSeekMap.isEmpty()) {
        // Seeks asked for during the load win over the ones worked out above. In sync mode they
        // replace the whole map, as the first entry speaks for all; otherwise they override
        // channel by channel.
        if (m_SyncInfo.blSyncMode) {
            seeks = m_PendingSeekMap;
        } else {
            for (auto it = m_PendingSeekMap.constBegin(); it != m_PendingSeekMap.constEnd(); ++it) {
                seeks.insert(it.key(), it.value());
            }
        }
        // Cleared before the seek below, so that PostSeekVideo does not run them a second time.
        m_PendingSeekMap.clear();
    }
    if (flag != CCF_REFRESH_DAY) {
        // Also after a failure: the masks of the request's own channels go, and the panel comes
        // back (the seek below opens nothing on its own then).
        for (int i : channels) {
            m_Cells->ShowMask(i, false);
        }
        if (!ok) {
            m_Panel->setEnabled(true);
        }
    }
    SliderSeek(seeks, apply, true);
    if (m_PlayVideoSet.isEmpty()) {
        // Nothing to wait for: the seek has finished.
        m_Panel->setEnabled(true);
    }
    const TlViewData *focus = m_Cells->Focused();
    m_Seek->ShowTime(focus ? focus->curTime : 0, false);
}

// ---- the shared clock, rate and direction -------------------------------------------------------

void TlPlaybackController::BroadcastSyncInfo()
{
    for (const TlViewData &data : m_Cells->GetChannels()) {
        if (data.player) {
            data.player->UpdateSyncInfo(m_SyncInfo);
        }
    }
}

void TlPlaybackController::SetClockRef(qint64 ms)
{
    // The clock is a pair: at wall time sysRefTime the stream stands at streamRefTime. The two are
    // set together, as a change of one alone shifts the position.
    m_SyncInfo.sysRefTime = WallNowMs();
    m_SyncInfo.streamRefTime = ms;
    BroadcastSyncInfo();
}

void TlPlaybackController::AddDiffScr()
{
    // Moves the reference past the pause. Paused at 10000 and resumed at 14000, it moves on by
    // 4000 ms, so the pause does not count as time played.
    m_SyncInfo.sysRefTime += WallNowMs() - m_PauseWallMs;
    BroadcastSyncInfo();
}

// The first channel with a position speaks for all; 0 means that none has one.
qint64 TlPlaybackController::SharedPosition(qint64 nowMs) const
{
    for (int i = 0; i < m_Cells->GetChannels().size(); ++i) {
        const qint64 position = GetPlayerCurrentTime(i, nowMs);
        if (position != 0) {
            return position;
        }
    }
    return 0;
}

void TlPlaybackController::ReanchorClockRef(qint64 position)
{
    // With no position to start from, the old reference is kept; anchoring at 0 would put the
    // stream at the epoch.
    if (position == 0) {
        return;
    }
    SetClockRef(position);
    // Paused, the reference starts at the pause: the resume adds the whole paused span to it.
    if (m_Status == TL_STATUS_PAUSED && m_PauseWallMs > 0) {
        // For example paused at 10000, rate changed at 12000, resumed at 15000: the reference is
        // 10000 here, AddDiffScr adds 5000, and playback goes on at the position of the pause.
        m_SyncInfo.sysRefTime = m_PauseWallMs;
        BroadcastSyncInfo();
    }
}

void TlPlaybackController::SetRate(int rateIdx)
{
    m_RateIdx = rateIdx;
    // The position is read before the players are given the new rate, so the time played so far is
    // not reckoned at it.
    ReanchorClockRef(SharedPosition(WallNowMs()));
    // Held to 0..10, so an index of 12 becomes 10. The players and the tick interval both get the
    // held value.
    m_RateIdx = std::max(0, std::min(10, m_RateIdx));
    for (const TlViewData &data : m_Cells->GetChannels()) {
        if (data.player) {
            data.player->SetRate(m_RateIdx);
        }
    }
    m_TickIntervalMs = TlPlaybackRules::TickIntervalMs(m_RateIdx);
}

void TlPlaybackController::SetReverse(bool reverse)
{
    if (reverse == m_IsReverse) {
        return;
    }
    // The shared reference runs the other way from here on: it starts again at the position of
    // now, taken before the players turn (a turned player reads its position the other way off
    // the old reference, as far before it as it has played since).
    const qint64 position = SharedPosition(WallNowMs());
    m_IsReverse = reverse;
    for (const TlViewData &data : m_Cells->GetChannels()) {
        if (data.player) {
            data.player->SetReverse(reverse);
        }
    }
    m_Panel->SetDirectionChecked(reverse);
    m_Panel->GetRatePanel()->SetReverse(reverse);
    m_Panel->GetRatePanel()->ResetIndexToDefault();
    if (m_SyncInfo.blSyncMode) {
        ReanchorClockRef(position);
    }
}

void TlPlaybackController::SetSyncMode(bool sync)
{
    // Set first: SetLiveMode, SliderSeek and SeekVideo below all read the mode from here.
    m_SyncInfo.blSyncMode = sync;
    m_Panel->ShowSyncMode(sync);
    const int focus = m_Cells->GetFocus();
    const bool haveFocus = m_Cells->Has(focus);
    const QList<TlViewData> &channels = m_Cells->GetChannels();
    if (sync) {
        if (haveFocus) {
            // The visible cells take over the focused one's mode, so that live and recorded
            // pictures do not mix in sync mode.
            SetLiveMode(channels[focus].isLive);
        }
        if (m_Status != TL_STATUS_STOPPED) {
            // All channels join the focused one at its time; if its player is closed they begin at
            // the start of the day. The seek asks for TL_STATUS_PLAYING, so a paused timeline
            // plays afterwards.
            const bool focusPlays = haveFocus && TlPlaybackControllerFile::IsOpen(channels[focus].player);
            SliderTotalSeek(focusPlays ? channels[focus].curTime : m_Day->GetStart(), TL_STATUS_PLAYING,
                            true);
        }
        if (haveFocus) {
            m_Dewarp->ConnectOriginalPlayer(channels[focus].player);
        }
    } else {
        m_Dewarp->ConnectOriginalPlayer(nullptr);
        if (m_Status != TL_STATUS_STOPPED && haveFocus) {
            // Each channel gets a seek of its own to the time they shared, and from then on moves
            // independently.
            SliderSeek(SeeksOfAll(channels[focus].curTime), TL_STATUS_PLAYING, true);
        }
    }
}

// ---- the controls -------------------------------------------------------------------------------

void TlPlaybackController::Play()
{
    const bool ready = m_Cells->IsReadyPlay(m_SyncInfo.blSyncMode ? -2 : m_Cells->GetFocus());
    if (!ready) {
        BorvMsgWidget::ShowMsgBox(m_Window, StrTable::LoadStr(StrTable::event_no_event_to_play),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    if (m_Status == TL_STATUS_PAUSED) {
        for (const TlViewData &data : m_Cells->GetChannels()) {
            if (data.player) {
                data.player->Resume();
            }
        }
        AddDiffScr();
        SetStatus(TL_STATUS_PLAYING);
        return;
    }
    if (m_Status == TL_STATUS_STOPPED) {
        SeekRec(m_Day->GetStart(), false, true);
    }
}

void TlPlaybackController::Pause()
{
    // Pause can come from the user before the timer fires; the timer would then pause a second
    // time and shift m_PauseWallMs.
    m_PausedSeekTimer->stop();
    for (const TlViewData &data : m_Cells->GetChannels()) {
        if (data.player) {
            data.player->Pause();
        }
    }
    // The start of the pause, from which AddDiffScr and ReanchorClockRef measure.
    m_PauseWallMs = WallNowMs();
    SetStatus(TL_STATUS_PAUSED);
}

void TlPlaybackController::StepFrames(bool forward)
{
    if (m_Status != TL_STATUS_PAUSED) {
        return;
    }
    if (m_SyncInfo.blSyncMode) {
        StepFrameAll(forward);
    } else {
        StepFrame(m_Cells->GetFocus(), forward);
    }
}

void TlPlaybackController::StepFrame(int channel, bool forward)
{
    if (!m_Cells->Has(channel)) {
        PostStepFrame();
        return;
    }
    TlViewData &data = m_Cells->Channels()[channel];
    const qint64 now = WallNowMs();
    // Milliseconds to whole seconds, the unit of the recordings. A closed player reads 0, fails
    // the day test below and is stopped.
    const qint64 t = GetPlayerCurrentTime(channel, now) / 1000;
    if (t <= m_Day->GetStart() || t >= m_Day->GetEnd() ||
        !TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        StopVideo(channel, false);
        PostStepFrame();
        return;
    }
    const TlRecInfo r = data.filteredRecList.at(data.curRecIdx);
    TlSeekInfo seek;
    bool haveTarget = false;
    if (forward) {
        if (t < r.stopTime - 1 && data.player->NextFrame(now)) {
            PostStepFrame();
            return;
        }
        if (TlRecData::IsValidRecInfoIdx(data.nextRecIdx, data.filteredRecList)) {
            seek = TlSeekInfo{data.filteredRecList.at(data.nextRecIdx).stopTime + 1, true};
            haveTarget = true;
        }
    } else {
        if (r.startTime < t && data.player->PreviousFrame(now)) {
            PostStepFrame();
            return;
        }
        if (data.curRecIdx > 0) {
            // Enters the recording before this one six seconds ahead of its end: one that stops at
            // 36000 is entered at 35994. At index 0 there is none, and the channel is just
            // stopped.
            seek = TlSeekInfo{data.filteredRecList.at(data.curRecIdx - 1).stopTime - 6, false};
            haveTarget = true;
        }
    }
    StopVideo(channel, false);
    if (haveTarget && seek.seekTime > 0) {
        QMap<int, TlSeekInfo> seeks;
        seeks.insert(channel, seek);
        SliderSeek(seeks, TL_STATUS_PLAYING, true);
    }
    PostStepFrame();
}

// Channels can stand at different seconds, so a call steps those at the reference position and
// leaves the rest until the reference reaches them. Where a frame step cannot do it, all channels
// seek to one target instead; a target of 0 means that no seek is needed so far.
void TlPlaybackController::StepFrameAll(bool forward)
{
    const qint64 now = WallNowMs();
    const int count = m_Cells->GetPlayableCount();
    QList<TlViewData> &channels = m_Cells->Channels();
    QVector<qint64> positions(count, 0);
    bool haveRef = false;
    qint64 ref = 0;
    for (int i = 0; i < count; ++i) {
        positions[i] = GetPlayerCurrentTime(i, now) / 1000;
        const BorvPlayer *player = channels[i].player;
        if (player && player->GetPlayerStatus() == PLAYER_STATUS_PAUSE) {
            // Forwards the reference is the earliest paused position, backwards the latest: with
            // channels at 100 and 103 a step forward moves the one at 100, a step back the one at
            // 103.
            if (!haveRef || (forward ? positions[i] < ref : positions[i] > ref)) {
                ref = positions[i];
            }
            haveRef = true;
        }
    }
    // Without a paused player, or with the reference on or beyond an edge of the day, there is
    // nothing to step to.
    if (!haveRef || ref <= m_Day->GetStart() || ref >= m_Day->GetEnd()) {
        StopRec();
        return;
    }
    qint64 target = 0;
    qint64 latestStop = 0;
    bool steppedBack = false;
    for (int i = 0; i < count && target == 0; ++i) {
        TlViewData &data = channels[i];
        for (const TlRecInfo &rec : qAsConst(data.filteredRecList)) {
            // This channel has no position although one of its recordings covers the reference, so
            // it has to be opened: all seek, one second on or six back, and the outer loop ends.
            if (positions[i] == 0 && rec.startTime <= ref && ref < rec.stopTime) {
                target = forward ? ref + 1 : ref - 6;
            } else if (!forward && rec.startTime < ref) {
                // Keeps the latest end among the recordings that began before the reference, for
                // the case that no channel can step back.
                latestStop = std::max(latestStop, rec.stopTime);
            }
        }
        if (target != 0 || positions[i] != ref ||
            !TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
            continue;
        }
        const TlRecInfo r = data.filteredRecList.at(data.curRecIdx);
        if (forward) {
            if (positions[i] >= r.stopTime - 1 || !data.player->NextFrame(now)) {
                // The recording is used up, so all go to the second after its end: one that stops
                // at 500 gives 501.
                target = r.stopTime + 1;
            }
        } else if (r.startTime < positions[i]) {
            if (data.player->PreviousFrame(now)) {
                steppedBack = true;
            } else {
                StopVideo(i, false);
            }
        } else {
            StopVideo(i, false);
        }
    }
    if (target == 0) {
        if (forward || steppedBack) {
            PostStepFrame();
            return;
        }
        // No channel had a frame to go back to. With the reference at 500 and the latest end at
        // 420 the target is 414; with no earlier recording latestStop is 0, and the target of -6
        // ends the step below.
        target = std::min(ref, latestStop) - 6;
    }
    if (target <= 0) {
        PostStepFrame();
        return;
    }
    if (target <= m_Day->GetStart() || target >= m_Day->GetEnd()) {
        StopRec();
        return;
    }
    SliderTotalSeek(target, TL_STATUS_PAUSED, true);
    PostStepFrame();
}

void TlPlaybackController::PostStepFrame()
{
    // A step can stop the last open player; then the whole timeline has to go to the stopped
    // state, not just its cells.
    if (IsAllPlayersStopped()) {
        StopRec();
        return;
    }
    m_Timeline->MoveTimeScrollPage(false);
    UpdateSliderTime();
    UpdatePlayerTimeText();
}

void TlPlaybackController::StepRecording(int delta)
{
    // Going from recording to recording follows the list of the focused channel, which would pull
    // it away from the shared position.
    if (m_SyncInfo.blSyncMode) {
        return;
    }
    SeekPrevNextRec(m_Cells->GetFocus(), delta);
    UpdateGotoBtnStatus();
    m_Timeline->MoveTimeScrollPage(false);
}

void TlPlaybackController::SeekPrevNextRec(int channel, int delta)
{
    if (!m_Cells->Has(channel)) {
        return;
    }
    TlViewData &data = m_Cells->Channels()[channel];
    if (!TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        return;
    }
    // At the first recording a step back stays at index 0, so that recording is taken again and
    // the index does not leave the list; from index 3 a delta of 1 gives 4.
    const int index = (data.curRecIdx == 0 && delta < 0) ? 0 : data.curRecIdx + delta;
    TlSeekInfo seek;
    if (!TlRecData::PrevNextRecSeek(data.filteredRecList, index, m_IsReverse, seek)) {
        data.nextRecIdx = -1;
        StopVideo(channel, false);
        return;
    }
    QMap<int, TlSeekInfo> seeks;
    seeks.insert(channel, seek);
    SliderSeek(seeks, TL_STATUS_PLAYING, true);
}

void TlPlaybackController::SkipSeconds(int seconds)
{
    TlViewData *focus = m_Cells->Focused();
    // Forward, a live channel has nothing ahead.
    if (!focus || (seconds > 0 && focus->isLive)) {
        return;
    }
    focus->pointerTime = focus->curTime + seconds;
    // The target is in pointerTime, as after a drag. With the drag declared over, UpdateSliderTime
    // lets the slider follow playback again.
    m_Timeline->SetSliderDragged(false);
    SeekToPointer();
}

void TlPlaybackController::SeekToPointer()
{
    const int focus = m_Cells->GetFocus();
    if (!m_Cells->Has(focus)) {
        return;
    }
    // Comes before the seek, since SliderSeek passes over channels marked live.
    LeaveLiveMode();
    const qint64 time = m_Cells->GetChannels()[focus].pointerTime;
    if (m_SyncInfo.blSyncMode) {
        SliderTotalSeek(time, TL_STATUS_PLAYING, false);
    } else {
        QMap<int, TlSeekInfo> seeks;
        seeks.insert(focus, TlSeekInfo{time, true});
        SliderSeek(seeks, TL_STATUS_PLAYING, false);
    }
    CheckNeedShowMsgBox();
}

void TlPlaybackController::GotoTime(qint64 time)
{
    SeekRec(time, true, false);
    m_Timeline->MoveTimeScrollPage(false);
    CheckNeedShowMsgBox();
}

void TlPlaybackController::CheckNeedShowMsgBox()
{
    // Streams that ended because the server went away are no end of the day's events.
    if (!m_PendingSeekMap.isEmpty() || IsServerLinkDown()) {
        return;
    }
    if (!m_Cells->IsReadyPlay(-2)) {
        BorvMsgWidget::ShowMsgBox(m_Window, StrTable::LoadStr(StrTable::event_no_event_to_play),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        m_Timeline->HideTimeTip();
        return;
    }
    if (!TlPlaybackRules::IsReplayAsked(m_Cells->GetChannels(), m_Cells->GetCount(), m_SyncInfo.blSyncMode,
                                        m_Status == TL_STATUS_STOPPED, !m_PlayVideoSet.isEmpty(),
                                        m_Day->GetEnd())) {
        return;
    }
    m_Timeline->HideTimeTip();
    // One question at a time: the tick may come to the end of the day twice before it is answered.
    if (m_EndOfDayBox) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        m_Window, StrTable::LoadStr(StrTable::event_confirm_play_event_from_beginning), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    m_EndOfDayBox = box;
    // The answer comes later through a signal; the guarded pointer reads null if the controller is
    // gone by then.
    QPointer<TlPlaybackController> self(this);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [self] {
        if (!self) {
            return;
        }
        // In reverse, playing from the beginning means entering the day at its end.
        self->SeekRec(self->m_IsReverse ? self->m_Day->GetEnd() : self->m_Day->GetStart(), false, true);
        self->m_Timeline->MoveTimeScrollPage(false);
    });
}

// ---- positions and the tick ----------------------------------------------------------------------

qint64 TlPlaybackController::GetPlayerCurrentTime(int channel, qint64 nowMs) const
{
    if (!m_Cells->Has(channel)) {
        return nowMs;
    }
    const TlViewData &data = m_Cells->GetChannels()[channel];
    const BorvPlayer *player = data.player;
    if (!TlPlaybackControllerFile::IsOpen(player)) {
        // 0 is the reading for no position, which SharedPosition and StepFrameAll test for.
        return 0;
    }
    const qint64 dayStartMs = m_Day->GetStart() * 1000;
    if (player->GetMediaPlayerMode() == MEDIA_PLAYER_MODE_LIVEVIEW) {
        if (data.filteredRecList.isEmpty()) {
            return 0;
        }
        // A live channel stands where its recordings end, or at the start of the day if that is
        // later.
        return std::max(data.filteredRecList.last().stopTime, m_Day->GetStart()) * 1000;
    }
    // A stream that ended (the server went away, say) has no position: the engine reads 0, which
    // would put the channel at its file's start, and the playback would go on from there.
    if (player->GetMediaPlayerMode() == MEDIA_PLAYER_MODE_PLAYBACK && !player->IsMediaPlayerStop() &&
        TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        // The player counts from the start of its file: a file that begins at 3600 s and a player
        // at 2500 ms give 3602500 ms. A result before the day is raised to its start below.
        const qint64 ms = player->GetPlayerCurrentTime(nowMs) +
                          data.filteredRecList.at(data.curRecIdx).fileStartTime * 1000;
        return std::max(ms, dayStartMs);
    }
    return 0;
}

void TlPlaybackController::UpdateSliderTime()
{
    const qint64 now = WallNowMs();
    const int focus = m_Cells->GetFocus();
    const bool follow = !m_Timeline->IsSliderDragged();
    QList<TlViewData> &channels = m_Cells->Channels();
    for (int i = 0; i < channels.size(); ++i) {
        const qint64 position = GetPlayerCurrentTime(i, now) / 1000;
        // A reading of 0 drops out here too, so a channel whose stream has ended keeps its last
        // curTime, from which playback is later taken up again.
        if (position < m_Day->GetStart()) {
            continue;
        }
        const qint64 capped = std::min(position, m_Day->GetEnd());
        if (!m_SyncInfo.blSyncMode) {
            channels[i].curTime = capped;
            if (i == focus && follow) {
                m_Timeline->TimeSliderSync(channels[i], position <= m_Day->GetEnd());
            }
            continue;
        }
        // In sync mode the first channel with a position carries every channel.
        for (TlViewData &data : channels) {
            data.curTime = capped;
        }
        if (follow && m_Cells->Has(focus)) {
            m_Timeline->TimeSliderSync(channels[focus], position <= m_Day->GetEnd());
        }
        break;
    }
}

qint64 TlPlaybackController::GetNextRecSeekTime(int channel) const
{
    const qint64 none = NoneTime();
    if (!m_Cells->Has(channel)) {
        return none;
    }
    return TlRecData::GetNextRecSeekTime(m_Cells->GetChannels()[channel], m_SyncInfo.blSyncMode, m_IsReverse,
                                         none);
}

void TlPlaybackController::PlaybackTick()
{
    // While a seek is under way or the day loads, the players do not yet stand at their targets,
    // and ends of recordings judged now would start seeks of their own.
    if (!IsSeekable()) {
        return;
    }
    // Comes first, since the tests below judge the end of a recording by curTime.
    UpdateSliderTime();
    if (m_Status != TL_STATUS_PLAYING) {
        UpdatePlayerTimeText();
        if (m_Timeline->IsTipActive()) {
            m_Timeline->UpdateSliderToolTip();
        }
        if (m_Status == TL_STATUS_STOPPED) {
            m_Timeline->HideSlider();
        }
        return;
    }
    // A server that went away ends every stream: no recording ended, nothing is chained or
    // asked; the playback goes on from here when the link is back.
    if (IsServerLinkDown()) {
        // The flag makes the hold begin once; the ticks that follow merely refresh the time texts.
        if (!m_blHeldForLink) {
            VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Server unreachable: playback held");
            HoldForServerLink(true);
        }
        UpdatePlayerTimeText();
        return;
    }
    const qint64 nowMs = WallNowMs();
    const qint64 dayStart = m_Day->GetStart();
    const qint64 dayEnd = m_Day->GetEnd();
    const int count = m_Cells->GetPlayableCount();
    QList<TlViewData> &channels = m_Cells->Channels();
    bool someEnded = false;
    bool edgeStopped = false;
    QMap<int, TlSeekInfo> seeks;
    for (int i = 0; i < count; ++i) {
        TlViewData &data = channels[i];
        BorvPlayer *player = data.player;
        const bool active = TlPlaybackControllerFile::IsOpen(player);
        const bool validRec = TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList);
        if (!active || !player->IsMediaPlayerStop()) {
            // The stream runs again or the cell is closed, so a later break is timed from its own
            // beginning.
            data.brokenSinceMs = 0;
        }
        bool ended = false;
        if (active && (data.isLive || validRec)) {
            if (player->IsMediaPlayerStop()) {
                if (!data.isLive && validRec) {
                    // Ended with time left in its recording: the server may have gone away,
                    // which the link monitor finds out within its probe time.
                    const bool early = TlPlaybackRules::EndedEarly(data.filteredRecList.at(data.curRecIdx),
                                                                   data.curTime, m_IsReverse);
                    // The first tick that sees the break notes the time and reports it; the ticks
                    // after it find the time set and do not report again.
                    if (early && data.brokenSinceMs == 0) {
                        data.brokenSinceMs = nowMs;
                        ServerLinkState::GetInstance()->ReportTrouble(data.serverId, "playback stream");
                    }
                    if (early && nowMs - data.brokenSinceMs < kBrokenStreamHoldMs) {
                        // Within the hold time the channel counts neither as ended nor as stopped,
                        // so no next recording is chained to it. After kBrokenStreamHoldMs the end
                        // is taken as real.
                        continue;
                    }
                }
                ended = true;
            } else if (!data.isLive) {
                ended = TlPlaybackRules::PlayedThrough(data.filteredRecList.at(data.curRecIdx), data.curTime,
                                                       m_IsReverse);
            } else {
                continue;
            }
        } else if (!data.isLive && TlPlaybackRules::IsPastDay(data.curTime, dayStart, dayEnd, m_IsReverse)) {
            data.curRecIdx = -1;
            StopVideo(i, false);
            edgeStopped = true;
        }
        someEnded = someEnded || ended;
        // Asked again, not taken from active, as StopVideo above may have closed the player.
        const bool stopped = !TlPlaybackControllerFile::IsOpen(player);
        if (!m_Cells->IsCamera(i) || (!stopped && !ended)) {
            continue;
        }
        const qint64 next = GetNextRecSeekTime(i);
        if (TlPlaybackRules::IsInDay(next, dayStart, dayEnd, m_IsReverse)) {
            // Collected and sought together after the loop, because SliderSeek changes the very
            // channels the loop is reading.
            seeks.insert(i, TlSeekInfo{next, false});
        } else if (ended) {
            StopVideo(i, false);
            m_Cells->ShowNoRecording(i);
        }
    }
    if (someEnded || edgeStopped) {
        CheckNeedShowMsgBox();
    }
    if (!seeks.isEmpty()) {
        SliderSeek(seeks, TL_STATUS_PLAYING, true);
        return;
    }
    if (IsAllPlayersStopped()) {
        if (m_SyncInfo.blSyncMode) {
            const TlViewData *focus = m_Cells->Focused();
            const qint64 from = focus ? focus->curTime : dayStart;
            // With all players closed, sync mode looks from the focused cell's time for a later
            // recording and jumps the gap; if the search gives NoneTime, the timeline stops.
            const qint64 next = GetTargetSeekTime(TlSeekInfo{from, true}, -2, true);
            if (next != NoneTime()) {
                SliderTotalSeek(next, TL_STATUS_PLAYING, true);
            } else {
                StopRec();
            }
        } else {
            StopRec();
        }
        // Asked once the timeline is stopped: in sync mode the question needs that state.
        CheckNeedShowMsgBox();
        return;
    }
    if (someEnded) {
        UpdateGotoBtnStatus();
    }
    UpdatePlayerTimeText();
    if (m_Timeline->IsTipActive()) {
        m_Timeline->UpdateSliderToolTip();
    }
}

// ---- live mode of a channel ------------------------------------------------------------------------

void TlPlaybackController::SetLiveMode(bool live)
{
    m_Panel->ShowLiveModeTip(live);
    QList<TlViewData> &channels = m_Cells->Channels();
    if (m_SyncInfo.blSyncMode) {
        for (int channel : m_Cells->GetVisible()) {
            if (m_Cells->Has(channel)) {
                SwitchPlayerMode(channels[channel], channel, live);
            }
        }
        return;
    }
    const int focus = m_Cells->GetFocus();
    if (m_Cells->Has(focus)) {
        SwitchPlayerMode(channels[focus], focus, live);
    }
}

void TlPlaybackController::SwitchPlayerMode(TlViewData &data, int channel, bool live)
{
    // Set before SwitchLiveview, which reads the wanted mode from it. If the player is already in
    // that mode, the flag is all that changes.
    data.isLive = live;
    const bool isLiveNow = data.player && data.player->GetMediaPlayerMode() == MEDIA_PLAYER_MODE_LIVEVIEW;
    if (isLiveNow != live) {
        SwitchLiveview(data, channel);
    }
}

void TlPlaybackController::SwitchLiveview(TlViewData &data, int channel)
{
    if (!data.isLive) {
        m_ViewSeekMap.clear();
        // Back to the recordings at pointerTime. The map holds this one channel, so SeekVideo
        // opens nothing in the other cells.
        m_ViewSeekMap.insert(channel, data.pointerTime);
        SeekVideo();
        return;
    }
    if (data.camId <= 0 || !data.player) {
        return;
    }
    Json::Value camera(Json::objectValue);
    camera["idOnHost"] = data.camId;
    camera["id"] = data.camId;
    camera["itemType"] = 0;
    LiveviewUtils::FillCamObjByGblStore(camera);
    sMediaInfo info;
    FillMediaInfoByJson(data.serverId, info, camera);
    data.curRecIdx = -1;
    data.nextRecIdx = -1;
    // Kept for the way back: a channel that goes live at 5000 returns to 5000, unless the pointer
    // has been moved since.
    data.pointerTime = data.curTime;
    if (data.player->GetPlayerStatus() != PLAYER_STATUS_STOP) {
        // An open player is first offered the live stream as it is; if it declines, it is stopped
        // and opened again below.
        if (data.player->UpdateWsParam(info, MEDIA_PLAYER_MODE_LIVEVIEW)) {
            data.player->ShowMask(MASK_LOADING_HIDDEN);
            return;
        }
        StopVideo(channel, false);
    }
    // The player is not entered in m_PlayVideoSet, so no seek waits for a live stream to open.
    data.player->SetPlayerMode(MEDIA_PLAYER_MODE_LIVEVIEW);
    data.view->PlayVideo(info);
}

void TlPlaybackController::LeaveLiveMode()
{
    m_Panel->SetLiveModeChecked(false);
    const int focus = m_Cells->GetFocus();
    QList<TlViewData> &channels = m_Cells->Channels();
    for (int i = 0; i < channels.size(); ++i) {
        if (m_SyncInfo.blSyncMode || i == focus) {
            // This clears the flag alone; the player turns to playback in the seek that follows,
            // where SeekVideo sets its mode.
            channels[i].isLive = false;
        }
    }
}
