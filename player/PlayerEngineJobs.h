#pragma once
// The engine players of one player widget and the widget's status. An engine player starts on
// a play job (FuncPlayPlayer, on the play pool), one job per stream at a time, and is bound to
// the widget once its job reports; a stream switch keeps the bound engine showing until the new
// one is bound. Every engine player made is stopped and deleted exactly once, by a stop job
// (FuncStopPlayer, on the stop pool): the bound one through StopBound, one whose job is no
// longer waited for through StopStale, one whose job was aborted by the job itself.
// The status moves only here: a started job makes it playing, Pause and Resume move between
// playing and paused, Clear stops it. The number of engines bound to player widgets, all
// widgets together, is announced through the app signaller.
// GUI thread only (the jobs hand their results back on it).

#include <QMap>

#include "player/BorvPlayerDefs.h"

class BorvMpeg4Player;
class FuncPlayPlayer;
class MediaAgent;

class PlayerEngineJobs
{
public:
    // Engines bound to player widgets now.
    static int BoundCount();
    // Hands the bound engine `player` (may be null) to a stop job, its focus off first.
    static void StopBound(BorvMpeg4Player *player);
    // Hands an engine never bound, or bound and replaced, to a stop job.
    static void StopStale(BorvMpeg4Player *player);

    PLAYER_STATUS Status() const { return m_status; }
    // Playing to paused: false in any other status (nothing changes).
    bool Pause();
    // Paused to playing: false in any other status.
    bool Resume();
    // A stream switch begun while paused stays paused.
    void KeepPaused() { m_status = PLAYER_STATUS_PAUSE; }

    BorvMpeg4Player *Bound() const { return m_bound; }
    int BoundStreamId() const { return m_boundStreamId; }
    // Binds `player` (null: none, stream -1) and returns the engine bound before; a bound
    // engine counts, until stopped.
    BorvMpeg4Player *Bind(BorvMpeg4Player *player, int streamId);
    void CountBound();

    // Runs `job` for `streamId` on the play pool; the status becomes playing.
    void Start(FuncPlayPlayer *job, int streamId);
    bool IsPending(int streamId) const { return m_jobs.contains(streamId); }
    bool HasPending() const { return !m_jobs.isEmpty(); }
    int PendingCount() const { return m_jobs.size(); }
    // The stream a finished job was started for, -1 for one no longer waited for; either way it
    // is pending no more.
    int Finish(FuncPlayPlayer *job);
    // The agent is the bound engine's or a pending job's.
    bool IsCurrent(const MediaAgent *agent) const;
    // Tells every pending job's engine to return from its play; each job then hands its engine
    // to a stop job itself.
    void AbortPending();
    // Forgets the pending jobs and stops the status (the bound engine stays bound).
    void Clear();

private:
    static void UpdateCount(int delta);

    QMap<int, FuncPlayPlayer *> m_jobs;
    BorvMpeg4Player *m_bound = nullptr;
    int m_boundStreamId = -1;
    PLAYER_STATUS m_status = PLAYER_STATUS_STOP;
};
