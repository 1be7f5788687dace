#pragma once
// Base of a player's audio output: 80 sample blocks that circulate between an empty list (the
// audio decoder fills them) and a play list (the output thread plays them when due), with
// pause, mute, single-step, flush, focus and volume.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "media/AudioOutThread.h"
#include "media/Block.h"
#include "media/ModuleBase.h"

enum AUDIO_OUT_FLAG : unsigned int
{
    AO_FLAG_QUIT = 0x2,
    AO_FLAG_DRAIN = 0x4,
    AO_FLAG_PAUSED = 0x8,
    AO_FLAG_MUTED = 0x10,
    AO_FLAG_FLUSHING = 0x800,
    AO_FLAG_FOCUS = 0x8000,
    AO_FLAG_STEP = 0x10000,
};

enum AUDIO_OUT_RESULT : int
{
    AUDIO_OUT_FORMAT_DIFFERS = 0x7001,
    AUDIO_OUT_NO_CLOCK = 0x7007,
    AUDIO_OUT_QUIT = 0x7008,
};

struct PcmFormat;

class AudioOutBase : public ThreadModuleBase
{
public:
    static constexpr int kBlockCount = 80;

    AudioOutBase(const char *name, GlobalInfoBase *info);
    ~AudioOutBase() override;

    int NotifyNextLevel2Destory() override;
    int DestroyWhenDone() override;

    virtual int Open() = 0;
    virtual int Close() = 0;
    // Plays (or, with play false, drops) the block and returns it to the empty list.
    virtual int PlayBlock(Block *block, bool play) = 0;
    virtual void UpdateFocus() = 0;
    virtual int CheckAndSetAudioFormat(const PcmFormat &format) = 0;
    virtual long long GetBlockDuration(Block *block) = 0;
    virtual void FlushBuffer();
    virtual Block *GetPlayBlock();
    virtual void SetVolume(int volume);

    int GetVolume();
    void WakeUp(unsigned int flags);
    int Pause();
    int Resume();
    int StepNext();
    int ClearStepNext();
    bool IsPause();
    bool IsStepNext() override;
    bool IsFocus();
    bool IsFlushBuffer();
    void SetFocus(bool focus);
    void PutEmptyBlock(Block *block);
    void PutPlayBlock(Block *block);
    Block *GetEmptyBlock();

    unsigned int GetStateFlags();
    void SetModuleStatus(int status) { m_status = status; }
    int GetEmptyCount();
    int GetPlayCount();

protected:
    AudioOutThread m_worker;
    std::recursive_mutex m_mainLock;

private:
    void PutBlock(std::deque<Block *> &list, std::mutex &lock, std::condition_variable &cond, Block *block);
    Block *TakeBlock(std::deque<Block *> &list, std::mutex &lock, std::condition_variable &cond);

    std::deque<Block *> m_playList;
    std::deque<Block *> m_emptyList;
    Block m_blocks[kBlockCount];
    std::mutex m_emptyLock;
    std::mutex m_playLock;
    std::condition_variable m_emptyCond;
    std::condition_variable m_playCond;
    std::atomic<unsigned int> m_state{0};
    int m_volume = 0;
};
