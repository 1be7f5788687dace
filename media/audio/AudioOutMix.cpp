/*
 * Feeds one player's decoded blocks to the mixer's player input and keeps the block played last
 * after writing it. On taking the input over, the rest of that block is written again; during a
 * step, its end tells whether the step is complete. It goes back to the empty blocks when the next
 * one is played, on a flush, at a fast rate and in Close. UpdateFocus decides from pause, step,
 * rate and focus whether this output holds the input.
 */
#include "media/audio/AudioOutMix.h"

#include "core/JournalSender.h"
#include "media/Clock.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/AudioUtils.h"

AudioOutMix::AudioOutMix(GlobalInfoBase *info)
    : AudioOutBase("AudioOutMix", info), m_mixer(AudioMixerThread::GetInstance())
{
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance())
        m_format = device->GetAoPcmFormat();
    RegModule();
}

AudioOutMix::~AudioOutMix()
{
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Destruct Begin");
    Close();
    UnregModule();
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Destruct End");
}

int AudioOutMix::Open()
{
    if (!m_clock) {
        EngineLogLine(m_info, ELOG_LEVEL_ERROR, "src/AudioOutMix", __LINE__, "No Clock Object specified");
        return AUDIO_OUT_NO_CLOCK;
    }
    SetModReady();
    return AUDIO_OUT_SUCCESS;
}

int AudioOutMix::Close()
{
    WakeUp(AO_FLAG_QUIT);
    if (m_mixer)
        m_mixer->RemoveFocus(this, MIXER_INPUT_PLAYER);
    {
        std::lock_guard<std::recursive_mutex> locker(m_mainLock);
        ReleaseLastBlock();
    }
    // Done outside the lock: the output's thread takes it in PlayBlock and GetPlayBlock and could
    // not finish while this thread held it.
    m_worker.Destroy();
    ClearModReady();
    return AUDIO_OUT_SUCCESS;
}

void AudioOutMix::ReleaseLastBlock()
{
    if (!m_lastBlock)
        return;
    PutEmptyBlock(m_lastBlock);
    m_lastBlock = nullptr;
}

int AudioOutMix::PlayBlock(Block *block, bool play)
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    ReleaseLastBlock();
    if (!block)
        return AUDIO_OUT_SUCCESS;
    if (!play || IsFlushBuffer()) {
        PutEmptyBlock(block);
        return AUDIO_OUT_SUCCESS;
    }
    // Dropped by the mixer while another player holds the input.
    if (m_mixer)
        m_mixer->WriteData(this, MIXER_INPUT_PLAYER, block->buffer, block->size);
    // Kept also when the mixer refused the write, so that a player without the input can resume
    // inside this block once it gets it.
    m_lastBlock = block;
    return AUDIO_OUT_SUCCESS;
}

void AudioOutMix::UpdateFocus()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    const bool normalRate = m_clock && m_clock->IsDefaultRate();
    if (IsPause() || IsStepNext() || !normalRate) {
        // Faster than normal the last block's rest is stale; slower it is kept for a return.
        if (!normalRate && m_clock && m_clock->IsFastRate())
            ReleaseLastBlock();
        if (m_mixer)
            m_mixer->RemoveFocus(this, MIXER_INPUT_PLAYER);
        return;
    }
    if (!IsFocus()) {
        if (m_mixer)
            m_mixer->RemoveFocus(this, MIXER_INPUT_PLAYER);
        return;
    }
    // SetFocus is true only when the input changes hands. A repeated call by the holder just
    // renews format and volume; a replay then would play the same sound twice.
    if (m_mixer && m_mixer->SetFocus(this, MIXER_INPUT_PLAYER, m_format, GetVolume())) {
        ReplayPlayedBlock();
        m_worker.TrigEvent();
    }
}

long long AudioOutMix::LastBlockWait()
{
    const ClockRef ref = m_info ? m_info->GetSyncClockRef() : ClockRef();
    // Callers check m_clock and m_lastBlock first. The result is negative once the block's time
    // has passed: -10 means it was due 10 ms ago.
    return m_clock->GetPtsWaitTimeMs(MEDIA_ES_AUDIO, m_lastBlock->session_id, m_lastBlock->pts / 1000, ref,
                                     false);
}

void AudioOutMix::ReplayPlayedBlock()
{
    if (!m_lastBlock || !m_clock || !m_mixer)
        return;
    const long long wait = LastBlockWait();
    if (wait == Clock::kDropWait || wait > 0)
        return;
    // Skip what is already due, in whole sample frames.
    const long long frame = qMax(1, m_format.channelCount * m_format.sampleSize / 8);
    // At 192 bytes per ms and 4-byte frames, a wait of -10 skips 1920 bytes, so a 4096-byte block
    // gives its last 2176. Starting inside a frame would mix up the channels.
    long long offset = static_cast<long long>(AudioUtils::GetBufferSizePerMs(m_format)) * -wait;
    offset -= offset % frame;
    if (offset < m_lastBlock->size) {
        m_mixer->WriteData(this, MIXER_INPUT_PLAYER, m_lastBlock->buffer + offset,
                           m_lastBlock->size - static_cast<int>(offset));
    }
}

int AudioOutMix::CheckAndSetAudioFormat(const PcmFormat &format)
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    return format == m_format ? int(AUDIO_OUT_SUCCESS) : int(AUDIO_OUT_FORMAT_DIFFERS);
}

long long AudioOutMix::GetBlockDuration(Block *block)
{
    const long long perMs = AudioUtils::GetBufferSizePerMs(m_format);
    if (!block || perMs <= 0)
        return 0;
    // At 192 bytes per ms, 4096 bytes give (4096 + 191) / 192 = 22 ms.
    return (block->size + perMs - 1) / perMs;
}

void AudioOutMix::FlushBuffer()
{
    {
        std::lock_guard<std::recursive_mutex> locker(m_mainLock);
        ReleaseLastBlock();
        if (m_mixer)
            m_mixer->FlushData(this, MIXER_INPUT_PLAYER);
    }
    AudioOutBase::FlushBuffer();
}

Block *AudioOutMix::GetPlayBlock()
{
    {
        std::lock_guard<std::recursive_mutex> locker(m_mainLock);
        if (IsStepNext()) {
            if (m_info && m_info->IsVoStepNext())
                return nullptr;
            // For a 22 ms block, a wait of -10 puts the position inside it, so the step is done;
            // at -30 the block has ended and the next one is fetched.
            if (m_lastBlock && m_clock && -LastBlockWait() < GetBlockDuration(m_lastBlock)) {
                ClearStepNext();
                return nullptr;
            }
        }
    }
    return AudioOutBase::GetPlayBlock();
}

void AudioOutMix::SetVolume(int volume)
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    AudioOutBase::SetVolume(volume);
    if (m_mixer)
        m_mixer->SetVolume(this, MIXER_INPUT_PLAYER, GetVolume());
}
