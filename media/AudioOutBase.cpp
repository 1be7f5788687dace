#include "media/AudioOutBase.h"

#include "core/JournalSender.h"
#include "media/GlobalInfoBase.h"

namespace AudioOutBase_ {
constexpr int kInListMark = 0x01;
}

AudioOutBase::AudioOutBase(const char *name, GlobalInfoBase *info)
    : ThreadModuleBase(name, info), m_worker(info)
{
    m_worker.SetObj(this);
    m_thread = &m_worker;
    SetModuleType(MOD_AUDIO_OUT);
    for (Block &block : m_blocks) {
        block.flags |= AudioOutBase_::kInListMark;
        m_emptyList.push_back(&block);
    }
}

AudioOutBase::~AudioOutBase()
{
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Destruct Begin");
    m_worker.Destroy();
    m_thread = nullptr;
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG3, "Destruct End");
}

int AudioOutBase::NotifyNextLevel2Destory()
{
    return MODULE_THREAD_SUCCESS;
}

int AudioOutBase::DestroyWhenDone()
{
    m_flags |= MODULE_FLAG_DESTROY_WHEN_DONE;
    WakeUp(AO_FLAG_DRAIN);
    return MODULE_THREAD_SUCCESS;
}

void AudioOutBase::SetVolume(int volume)
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    m_volume = qBound(0, volume, 100);
}

int AudioOutBase::GetVolume()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    return (m_state & AO_FLAG_MUTED) ? 0 : m_volume;
}

void AudioOutBase::WakeUp(unsigned int flags)
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    m_state |= flags;
    {
        std::lock_guard<std::mutex> play(m_playLock);
        m_playCond.notify_all();
    }
    std::lock_guard<std::mutex> empty(m_emptyLock);
    m_emptyCond.notify_all();
}

int AudioOutBase::Pause()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    if (m_info && m_info->IsLiveview()) {
        m_state |= AO_FLAG_MUTED;
        SetVolume(m_volume);
    } else {
        m_state |= AO_FLAG_PAUSED;
        UpdateFocus();
    }
    return AUDIO_OUT_SUCCESS;
}

int AudioOutBase::Resume()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    if (m_info && m_info->IsLiveview()) {
        m_state &= ~AO_FLAG_MUTED;
        SetVolume(m_volume);
    } else {
        m_state &= ~(AO_FLAG_PAUSED | AO_FLAG_STEP);
        UpdateFocus();
    }
    // A thread held by the pause wait looks again.
    m_worker.TrigEvent();
    return AUDIO_OUT_SUCCESS;
}

int AudioOutBase::StepNext()
{
    {
        std::lock_guard<std::recursive_mutex> locker(m_mainLock);
        m_state |= AO_FLAG_STEP;
    }
    m_worker.TrigEvent();
    return AUDIO_OUT_SUCCESS;
}

int AudioOutBase::ClearStepNext()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    m_state &= ~AO_FLAG_STEP;
    return AUDIO_OUT_SUCCESS;
}

bool AudioOutBase::IsPause()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    return m_state & AO_FLAG_PAUSED;
}

bool AudioOutBase::IsStepNext()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    return m_state & AO_FLAG_STEP;
}

bool AudioOutBase::IsFocus()
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    return m_state & AO_FLAG_FOCUS;
}

bool AudioOutBase::IsFlushBuffer()
{
    return m_state & (AO_FLAG_FLUSHING | AO_FLAG_QUIT);
}

void AudioOutBase::SetFocus(bool focus)
{
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    if (focus)
        m_state |= AO_FLAG_FOCUS;
    else
        m_state &= ~AO_FLAG_FOCUS;
    UpdateFocus();
}

unsigned int AudioOutBase::GetStateFlags()
{
    return m_state;
}

void AudioOutBase::PutBlock(std::deque<Block *> &list, std::mutex &lock, std::condition_variable &cond,
                            Block *block)
{
    if (!block)
        return;
    std::lock_guard<std::mutex> locker(lock);
    if (block->flags & AudioOutBase_::kInListMark) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Block[%p] is already in List..",
                 static_cast<void *>(block));
        return;
    }
    block->flags |= AudioOutBase_::kInListMark;
    list.push_back(block);
    cond.notify_all();
}

Block *AudioOutBase::TakeBlock(std::deque<Block *> &list, std::mutex &lock, std::condition_variable &cond)
{
    std::unique_lock<std::mutex> locker(lock);
    for (;;) {
        const unsigned int state = m_state;
        if (state & AO_FLAG_QUIT)
            return nullptr;
        if (!list.empty()) {
            Block *block = list.front();
            list.pop_front();
            block->flags &= ~AudioOutBase_::kInListMark;
            return block;
        }
        if (state & AO_FLAG_DRAIN)
            return nullptr;
        cond.wait(locker);
    }
}

void AudioOutBase::PutEmptyBlock(Block *block)
{
    PutBlock(m_emptyList, m_emptyLock, m_emptyCond, block);
}

void AudioOutBase::PutPlayBlock(Block *block)
{
    PutBlock(m_playList, m_playLock, m_playCond, block);
}

Block *AudioOutBase::GetEmptyBlock()
{
    Block *block = TakeBlock(m_emptyList, m_emptyLock, m_emptyCond);
    if (block)
        block->flags = 0;
    return block;
}

Block *AudioOutBase::GetPlayBlock()
{
    {
        std::lock_guard<std::recursive_mutex> locker(m_mainLock);
        m_state &= ~AO_FLAG_FLUSHING;
    }
    Block *block = TakeBlock(m_playList, m_playLock, m_playCond);
    if (!block)
        return nullptr;
    std::lock_guard<std::recursive_mutex> locker(m_mainLock);
    if (IsFlushBuffer()) {
        PutEmptyBlock(block);
        return nullptr;
    }
    m_state &= ~AO_FLAG_FLUSHING;
    return block;
}

void AudioOutBase::FlushBuffer()
{
    {
        std::lock_guard<std::recursive_mutex> locker(m_mainLock);
        std::lock_guard<std::mutex> play(m_playLock);
        std::lock_guard<std::mutex> empty(m_emptyLock);
        m_state |= AO_FLAG_FLUSHING;
        for (Block *block : m_playList)
            m_emptyList.push_back(block);
        m_playList.clear();
        m_emptyCond.notify_all();
    }
    m_worker.TrigEvent();
}

int AudioOutBase::GetEmptyCount()
{
    std::lock_guard<std::mutex> locker(m_emptyLock);
    return static_cast<int>(m_emptyList.size());
}

int AudioOutBase::GetPlayCount()
{
    std::lock_guard<std::mutex> locker(m_playLock);
    return static_cast<int>(m_playList.size());
}
