#include "media/AudioOutThread.h"

#include "core/JournalSender.h"
#include "media/AudioOutBase.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"

AudioOutThread::AudioOutThread(GlobalInfoBase *info) : m_info(info)
{
}

AudioOutThread::~AudioOutThread()
{
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Destruct");
    Destroy();
}

bool AudioOutThread::CheckPause()
{
    Clock *clock = m_pObj->GetClock();
    for (;;) {
        const unsigned int state = m_pObj->GetStateFlags();
        if (!(state & AO_FLAG_PAUSED) || (state & AO_FLAG_STEP) || m_pObj->IsFlushBuffer() || !clock ||
            !clock->IsVideoDisplayed() || (state & AO_FLAG_DRAIN)) {
            return true;
        }
        if (WaitEvent(kWaitForever) == WAIT_QUIT)
            return false;
    }
}

void AudioOutThread::Execute()
{
    if (!m_pObj) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "m_pObj is NULL....");
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "End of Execute");
        return;
    }
    Clock *clock = m_pObj->GetClock();
    qint64 lateness = 0;
    for (;;) {
        if (WaitEvent(0) == WAIT_QUIT) {
            m_pObj->SetModuleStatus(AUDIO_OUT_QUIT);
            m_pObj->ThreadDone();
            break;
        }
        CheckPause();
        Block *block = m_pObj->GetPlayBlock();
        if (m_pObj->GetStateFlags() & AO_FLAG_QUIT) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Force to quit");
            // The block is not played; it goes back so that the lists stay whole.
            if (block)
                m_pObj->PutEmptyBlock(block);
            m_pObj->SetModuleStatus(AUDIO_OUT_QUIT);
            m_pObj->ThreadDone();
            break;
        }
        if (!block) {
            if (m_pObj->GetStateFlags() & AO_FLAG_DRAIN) {
                VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Stop because of no block");
                m_pObj->ThreadDone();
                break;
            }
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Timeout or block get flushed when getting block");
            WaitEvent(20);
            continue;
        }
        // A live block without a time stamp is due now; in recorded play 0 is the start of the
        // recording (a wall-clock stamp there would hold the block for decades).
        if (block->pts == 0 && !(m_info && !m_info->IsLiveview()))
            block->pts = UTIL_GetCurrentTimeMS() * 1000;
        bool audible = !(m_pObj->GetStateFlags() & AO_FLAG_MUTED);
        if ((m_info && m_info->IsRealTime()) || !clock) {
            m_pObj->PlayBlock(block, audible);
            continue;
        }
        for (;;) {
            const ClockRef ref = m_info ? m_info->GetSyncClockRef() : ClockRef();
            const qint64 wait =
                clock->GetPtsWaitTimeMs(MEDIA_ES_AUDIO, block->session_id, block->pts / 1000, ref, false);
            if (wait == Clock::kDropWait || m_pObj->IsFlushBuffer()) {
                audible = false;
                break;
            }
            if (m_pObj->IsStepNext()) {
                if (m_pObj->GetBlockDuration(block) > -wait)
                    m_pObj->ClearStepNext();
                audible = true;
                break;
            }
            const qint64 d = wait - lateness;
            if (d <= 0)
                break;
            const qint64 before = UTIL_GetCurrentTimeMS();
            // The whole wait: cut to 32 bits, a block stamped far ahead would wait a moment,
            // count as hugely early and push every later block's wait out of reach.
            const int result = WaitEvent(static_cast<unsigned long>(d));
            if (result == WAIT_QUIT) {
                audible = false;
                break;
            }
            if (result == WAIT_TIMEOUT) {
                const qint64 elapsed = UTIL_GetCurrentTimeMS() - before;
                lateness += (elapsed - wait) / 2;
            }
            audible = audible && clock->IsSameSession(block->session_id);
            if (!audible)
                break;
        }
        m_pObj->PlayBlock(block, audible);
    }
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "End of Execute");
}
