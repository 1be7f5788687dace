#include "player/PlayerEngineJobs.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/MediaAgent.h"
#include "player/FuncPlayPlayer.h"
#include "player/FuncStopPlayer.h"
#include "player/GuiThreadCheck.h"

namespace PlayerEngineJobsFile {

int g_boundCount = 0;

}  // namespace PlayerEngineJobsFile

int PlayerEngineJobs::BoundCount()
{
    return PlayerEngineJobsFile::g_boundCount;
}

void PlayerEngineJobs::UpdateCount(int delta)
{
    int &count = PlayerEngineJobsFile::g_boundCount;
    count += delta;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Updated player count = [%d]", count);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyPlayerCountChanged(count);
    }
}

void PlayerEngineJobs::StopBound(BorvMpeg4Player *player)
{
    VTRY_REQUIRE_GUI_THREAD();
    if (!player) {
        return;
    }
    player->SetFocus(false);
    RunConcurrentFunc(new FuncStopPlayer(player));
    UpdateCount(-1);
}

void PlayerEngineJobs::StopStale(BorvMpeg4Player *player)
{
    RunConcurrentFunc(new FuncStopPlayer(player));
}

bool PlayerEngineJobs::Pause()
{
    if (m_status != PLAYER_STATUS_PLAYING) {
        return false;
    }
    m_status = PLAYER_STATUS_PAUSE;
    return true;
}

bool PlayerEngineJobs::Resume()
{
    if (m_status != PLAYER_STATUS_PAUSE) {
        return false;
    }
    m_status = PLAYER_STATUS_PLAYING;
    return true;
}

BorvMpeg4Player *PlayerEngineJobs::Bind(BorvMpeg4Player *player, int streamId)
{
    BorvMpeg4Player *before = m_bound;
    m_bound = player;
    m_boundStreamId = streamId;
    return before;
}

void PlayerEngineJobs::CountBound()
{
    UpdateCount(1);
}

void PlayerEngineJobs::Start(FuncPlayPlayer *job, int streamId)
{
    m_status = PLAYER_STATUS_PLAYING;
    m_jobs.insert(streamId, job);
    RunConcurrentFunc(job);
}

int PlayerEngineJobs::Finish(FuncPlayPlayer *job)
{
    int streamId = -1;
    for (auto it = m_jobs.constBegin(); it != m_jobs.constEnd(); ++it) {
        if (it.value() == job) {
            streamId = it.key();
            break;
        }
    }
    m_jobs.remove(streamId);
    return streamId;
}

bool PlayerEngineJobs::IsCurrent(const MediaAgent *agent) const
{
    bool current = m_bound && m_bound->GetAgent() == agent;
    for (const FuncPlayPlayer *job : qAsConst(m_jobs)) {
        current = current || (job->GetMediaPlayer() && job->GetMediaPlayer()->GetAgent() == agent);
    }
    return current;
}

void PlayerEngineJobs::AbortPending()
{
    for (FuncPlayPlayer *job : qAsConst(m_jobs)) {
        job->Abort();
    }
}

void PlayerEngineJobs::Clear()
{
    m_jobs.clear();
    m_status = PLAYER_STATUS_STOP;
}
