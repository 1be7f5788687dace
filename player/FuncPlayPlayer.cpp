/*
 * Runs an engine's blocking Play on a worker and settles the outcome on the GUI thread. Abort and
 * SlotCallback both run there, so m_aborted needs no lock, and the player ends up either reported
 * or handed to a stop job.
 */
#include "player/FuncPlayPlayer.h"

#include <QThread>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/BorvMpeg4Player.h"
#include "media/MediaAgent.h"
#include "player/FuncStopPlayer.h"
#include "player/GuiThreadCheck.h"

FuncPlayPlayer::FuncPlayPlayer(BorvMpeg4Player *player, int startTime, bool switchStream)
    : m_player(player), m_startTime(startTime), m_switchStream(switchStream)
{
}

void FuncPlayPlayer::Execute()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "[%p]Play In [%p]",
             static_cast<void *>(QThread::currentThread()), static_cast<void *>(m_player));
    // Without a player the result is false and the callback still runs.
    m_ret = m_player && m_player->Play(m_startTime);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "[%p]Play Done [%p]",
             static_cast<void *>(QThread::currentThread()), static_cast<void *>(m_player));
}

void FuncPlayPlayer::Abort()
{
    VTRY_REQUIRE_GUI_THREAD();
    if (m_player && m_player->GetAgent()) {
        m_player->GetAgent()->SetAbort();
    }
    m_aborted = true;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "m_pMediaPlayer = [%p]", static_cast<void *>(m_player));
}

void FuncPlayPlayer::SlotCallback()
{
    VTRY_REQUIRE_GUI_THREAD();
    // Checked here, not in Execute, because an abort can still arrive after Play has returned.
    if (m_aborted) {
        BorvMpeg4Player *player = m_player;
        // The stop job deletes the player, so this job must not keep pointing at it.
        m_player = nullptr;
        RunConcurrentFunc(new FuncStopPlayer(player));
        return;
    }
    emit SigPlayFinished(this);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "skip FuncStopPlayer [%p]", static_cast<void *>(m_player));
}
