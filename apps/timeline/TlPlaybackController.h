#pragma once
// The timeline's playback: the status (playing, paused, stopped), the seeks, the shared clock,
// the rate and direction, the playback tick and the live mode of the channels, over the players
// of the cells (TlCellGrid); it shows its state on the playback, seek and timeline panels.
//
// The status changes in SetStatus alone, which shows it on the buttons
// (TlPlaybackPanel::ShowStatus), the slider, the cells' time labels and the go button; what
// plays follows the players' reports, the tick and the server link:
// - A seek (SliderSeek -> SeekVideo -> the players' start reports, OnPlayVideoDone ->
//   PostSeekVideo) opens or repositions every channel's player; while players open (or the day
//   loads, IsSeekable false) the tick idles and new seeks queue per channel, the last one of each
//   channel running once the seek has finished. A seek asked to end paused pauses
//   kPausedSeekDelayMs after it; a stop cancels that.
// - The tick (PlaybackTick: 200 ms, or 1000 / rate ms for fast rates; the window's timer) follows
//   the players' positions and chains each channel to its next recording; at the end of the day
//   it stops and asks whether to play again (CheckNeedShowMsgBox).
// - A stream that ends because the server went away is not the end of a recording: while the
//   server's link (ServerLinkState) is down the tick holds the playback where it is and asks
//   nothing, the status staying "playing" (IsHeldForServerLink) while the buttons show it
//   standing still and its cells say "Disconnected"; when the link is back every channel plays
//   on from where it stood (OnServerLinkChanged); a stream that ends before its
//   recording does is reported to the link monitor and waits for its verdict
//   (kBrokenStreamHoldMs) before it counts as ended.
// - In sync mode all players pace against one clock reference (wall ms, media ms), taken when a
//   seek opens the players, again when they have all opened, shifted by the paused time on
//   resume and re-anchored on a rate or direction change.
// The wall clock is injectable for tests (SetWallClock). GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

#include "apps/timeline/LoadDayInfo.h"
#include "apps/timeline/TlPlaybackStatus.h"
#include "apps/timeline/TlRecSearchResult.h"
#include "apps/timeline/TlSeekInfo.h"
#include "apps/timeline/TlViewData.h"
#include "media/MediaDefs.h"

class BorvDewarpInteractor;
class BorvMsgWidget;
class BorvPlayer;
class TlCellGrid;
class TlDayLoader;
class TlPlaybackPanel;
class TlSeekPanel;
class TlTimelinePanel;
class QTimer;
struct sMediaInfo;

class TlPlaybackController : public QObject
{
    Q_OBJECT
public:
    // How long a stream that ended before its recording did waits for the server link's verdict
    // (the link monitor's check, at most its probe time) before it counts as ended.
    static constexpr int kBrokenStreamHoldMs = 5000;
    // The pause that follows a seek asked to end paused.
    static constexpr int kPausedSeekDelayMs = 600;

    // Wall-clock ms since the epoch; null restores the system clock.
    using WallClock = std::function<qint64()>;
    static void SetWallClock(WallClock clock);
    static qint64 WallNowMs();
    // The server's link is lost (or its session expired): streams that end now are no end of
    // the day's events.
    static bool IsServerLinkDown();

    // window: the timeline window, over which the messages show.
    TlPlaybackController(TlCellGrid *cells, const TlDayLoader *day, TlTimelinePanel *timeline,
                         TlPlaybackPanel *panel, TlSeekPanel *seek, QWidget *window);

    // As a reset window has it: stopped, in sync mode at the normal rate forward; every
    // channel's player told so.
    void Reset();
    // The cells go: no player is awaited or dewarped any more.
    void ForgetPlayers();
    // A new channel's player reports its start here and takes the clock reference.
    void AddPlayer(BorvPlayer *player);

    // The status, and what shows it (see above).
    void SetStatus(TIMELINE_STATUS status);
    TIMELINE_STATUS GetStatus() const { return m_Status; }
    // The status the running seek ends in.
    TIMELINE_STATUS GetSeekStatus() const { return m_SeekStatus; }
    bool IsHeldForServerLink() const { return m_blHeldForLink; }
    // The link changed: playback held while it was down goes on where it was (in an active
    // window).
    void OnServerLinkChanged(bool windowActive);

    // Seeks. The maps are channel -> target; SliderTotalSeek and SeekRec's whole seeks cover
    // every channel of the layout.
    bool IsSeekable() const;
    void SliderSeek(const QMap<int, TlSeekInfo> &seeks, TIMELINE_STATUS status, bool updateSeekField);
    void SliderTotalSeek(qint64 time, TIMELINE_STATUS status, bool updateSeekField);
    void SeekRec(qint64 time, bool focusOnly, bool updateSeekField);
    void SeekVideo();
    void PostSeekVideo(bool anyPlaying);
    void StopVideo(int channel, bool finishSeek);
    void StopRec();
    bool IsAllPlayersStopped() const;
    qint64 GetTargetSeekTime(const TlSeekInfo &seek, int channel, bool nextOnly) const;
    TlRecSearchResult SearchRec(const QList<TlRecInfo> &list, qint64 time) const;
    sMediaInfo CreateMediaInfo(const TlRecInfo &rec, qint64 positionMs, int channel) const;
    QMap<int, TlSeekInfo> GetRefreshDaySeekMap(const QList<int> &channels) const;
    // A day's lists are in (or its load failed): the bars, and the seeks of its channels (with
    // the queued ones).
    void PlayLoadedDay(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content);
    bool IsPausedSeekDelayActive() const;

    // The shared clock, rate and direction.
    void SetClockRef(qint64 ms);
    // The position of the first channel that has one at nowMs (ms since the epoch), else 0.
    qint64 SharedPosition(qint64 nowMs) const;
    // SetClockRef at `position` (nothing for 0), starting at the pause when paused.
    void ReanchorClockRef(qint64 position);
    void AddDiffScr();
    // The players at the rate index (clamped to 0..10); the tick interval follows, the window
    // runs its timer at GetTickIntervalMs.
    void SetRate(int rateIdx);
    void SetReverse(bool reverse);
    void SetSyncMode(bool sync);

    // The controls.
    void Play();
    void Pause();
    // One frame in every channel (sync mode) or the focused one, while paused.
    void StepFrames(bool forward);
    void StepFrame(int channel, bool forward);
    void StepFrameAll(bool forward);
    void PostStepFrame();
    // The focused channel's previous (-1) or next (1) recording, out of sync mode.
    void StepRecording(int delta);
    void SeekPrevNextRec(int channel, int delta);
    // The focused channel's position moved by seconds.
    void SkipSeconds(int seconds);
    // A seek to the pointer times the timeline panel set (the focused channel's, or every one's
    // in sync mode), out of live mode.
    void SeekToPointer();
    // A seek of the focused channel to time, chosen in the seek panel.
    void GotoTime(qint64 time);
    // The end of the day's recordings: "no recording to play", or the question whether to replay.
    void CheckNeedShowMsgBox();

    // The tick and the positions.
    void PlaybackTick();
    qint64 GetPlayerCurrentTime(int channel, qint64 nowMs) const;
    void UpdateSliderTime();
    qint64 GetNextRecSeekTime(int channel) const;

    // Live mode: the visible channels (sync mode) or the focused one switch between playback and
    // live view.
    void SetLiveMode(bool live);
    void SwitchPlayerMode(TlViewData &data, int channel, bool live);
    void SwitchLiveview(TlViewData &data, int channel);
    // A seek picked on the timeline leaves live mode (every channel in sync mode, else the focused).
    void LeaveLiveMode();

    // What the cells and panels show of it.
    void UpdatePlayerTimeText();
    void UpdateGotoBtnStatus();
    // The dewarping follows the focused channel's player (sync mode) or none.
    void FollowFocus(BorvPlayer *player);

    bool IsSyncMode() const { return m_SyncInfo.blSyncMode; }
    const SyncInfo &GetSyncInfo() const { return m_SyncInfo; }
    qint64 GetPauseWallMs() const { return m_PauseWallMs; }
    int GetRateIdx() const { return m_RateIdx; }
    int GetTickIntervalMs() const { return m_TickIntervalMs; }
    bool IsReverse() const { return m_IsReverse; }
    void SetReverseForTest(bool reverse) { m_IsReverse = reverse; }
    const QSet<BorvPlayer *> &GetPlayVideoSet() const { return m_PlayVideoSet; }
    const QMap<int, qint64> &GetViewSeekMap() const { return m_ViewSeekMap; }
    const QMap<int, TlSeekInfo> &GetPendingSeekMap() const { return m_PendingSeekMap; }
    // The seek requests SliderSeek has taken, oldest first (what the seek pipeline will play).
    const QList<QMap<int, TlSeekInfo>> &GetSeekLog() const { return m_SeekLog; }
    void ClearSeekLog() { m_SeekLog.clear(); }

private:
    void OnPlayVideoDone();
    // Held (or no more): the buttons and the cells show it.
    void HoldForServerLink(bool held);
    // Every player takes the clock reference as it is now.
    void BroadcastSyncInfo();
    // The same target for every channel of the layout.
    QMap<int, TlSeekInfo> SeeksOfAll(qint64 time) const;
    // The none value of the play direction: the day's end forward, its start in reverse.
    qint64 NoneTime() const;

    TlCellGrid *m_Cells;
    const TlDayLoader *m_Day;
    TlTimelinePanel *m_Timeline;
    TlPlaybackPanel *m_Panel;
    TlSeekPanel *m_Seek;
    QWidget *m_Window;
    BorvDewarpInteractor *m_Dewarp = nullptr;

    SyncInfo m_SyncInfo;
    TIMELINE_STATUS m_Status = TL_STATUS_STOPPED;
    TIMELINE_STATUS m_SeekStatus = TL_STATUS_STOPPED;
    int m_RateIdx = 3;
    bool m_IsReverse = false;
    QSet<BorvPlayer *> m_PlayVideoSet;
    QMap<int, qint64> m_ViewSeekMap;
    QMap<int, TlSeekInfo> m_PendingSeekMap;
    QList<QMap<int, TlSeekInfo>> m_SeekLog;
    int m_TickIntervalMs;
    qint64 m_PauseWallMs = 0;
    // The pause after a seek asked to end paused; stop and clean-up cancel it.
    QTimer *m_PausedSeekTimer = nullptr;
    // The end-of-day question while it is open.
    QPointer<BorvMsgWidget> m_EndOfDayBox;
    // Playback stands still while the server's link is down, to go on when it is back.
    bool m_blHeldForLink = false;
};
