/*
 * Tears an engine player down in three steps: abort in the constructor, blocking Stop in Execute,
 * deletion in SlotCallback. The job owns the player from construction on, and a null player passes
 * through all steps harmlessly.
 */
#include "player/FuncStopPlayer.h"

#include <QThread>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/BorvMpeg4Player.h"
#include "media/MediaAgent.h"
#include "platform/ProcessMemory.h"
#include "player/GuiThreadCheck.h"

FuncStopPlayer::FuncStopPlayer(BorvMpeg4Player *player) : m_player(player)
{
    // Done before the job is queued, so the engine hears of the abort even while Stop waits for a
    // thread.
    if (m_player && m_player->GetAgent()) {
        m_player->GetAgent()->SetAbort();
    }
}

FuncStopPlayer::~FuncStopPlayer() = default;

void FuncStopPlayer::Execute()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "[%p]Stop In [%p]",
             static_cast<void *>(QThread::currentThread()), static_cast<void *>(m_player));
    if (m_player) {
        m_player->Stop();
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "[%p]Stop Done [%p]",
             static_cast<void *>(QThread::currentThread()), static_cast<void *>(m_player));
}

void FuncStopPlayer::SlotCallback()
{
    VTRY_REQUIRE_GUI_THREAD();
    // Stop has returned by now, as the callback follows Execute.
    delete m_player;
    m_player = nullptr;
    // The engine's pictures and pools are freed: what the heap keeps of them goes back.
    ProcessMemory::GiveBack();
}
