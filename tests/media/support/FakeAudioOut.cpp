#include "FakeAudioOut.h"

#include "media/BaseThread.h"

FakeAudioOut::FakeAudioOut(GlobalInfoBase *info, long long blockDurationMs)
    : AudioOutBase("FakeAudioOut", info), m_duration(blockDurationMs)
{
    RegModule();
}

FakeAudioOut::~FakeAudioOut()
{
    Close();
    UnregModule();
}

int FakeAudioOut::Open()
{
    SetModReady();
    return AUDIO_OUT_SUCCESS;
}

int FakeAudioOut::Close()
{
    WakeUp(AO_FLAG_QUIT);
    m_worker.Destroy();
    ClearModReady();
    return AUDIO_OUT_SUCCESS;
}

int FakeAudioOut::PlayBlock(Block *block, bool play)
{
    {
        std::lock_guard<std::mutex> locker(m_recordLock);
        m_played.append({block->pts, play, IsStepNext()});
    }
    PutEmptyBlock(block);
    return AUDIO_OUT_SUCCESS;
}

void FakeAudioOut::UpdateFocus()
{
    ++focusUpdates;
}

int FakeAudioOut::CheckAndSetAudioFormat(const PcmFormat &)
{
    return AUDIO_OUT_SUCCESS;
}

long long FakeAudioOut::GetBlockDuration(Block *)
{
    return m_duration;
}

void FakeAudioOut::SetVolume(int volume)
{
    ++volumeCalls;
    lastVolumeArg = volume;
    threadRunningAtVolume = m_worker.isRunning();
    AudioOutBase::SetVolume(volume);
}

QVector<FakeAudioOut::Played> FakeAudioOut::PlayedBlocks()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    return m_played;
}
