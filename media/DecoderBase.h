#pragma once
// Base of the decoders: the input format and block queue, the player's clock and the seek
// filter that refuses blocks from before a seek.

#include <atomic>
#include <mutex>

#include "media/ESFormat.h"
#include "media/ModuleBase.h"

class Block;
class BlockFifo;

enum DECODER_RESULT : int
{
    DECODER_FAILED = 0x4001,
    DECODER_BAD_FORMAT = 0x4003,
    DECODER_NO_OBJECT = 0x4004,
    DECODER_COPY_FAILED = 0x4005,
    DECODER_NO_CODEC = 0x4007,
    DECODER_ENDED = 0x4009,
};

class DecoderBase : public ThreadModuleBase
{
public:
    static constexpr long long kSeekToleranceMs = 200;

    DecoderBase(const char *name, GlobalInfoBase *info);
    ~DecoderBase() override;

    virtual int Open(const ESFormat &format, BlockFifo *fifo) = 0;
    virtual int Close() = 0;
    virtual void FlushBuffer();
    virtual void SetFocus(bool focus);

    // Under the mutex: a seek is pending towards `ms`.
    void SeekTimeMS(long long ms);
    // The seek filter for a block.
    bool CheckBlockPtsValid(Block *block);
    // The same for a decoded unit of the given session and time.
    bool CheckPtsValid(int sessionId, long long ptsMs);
    BlockFifo *GetFifo() const { return m_fifo; }
    const ESFormat &GetFormat() const { return m_format; }
    int GetLastSessionId();
    // The demuxer has sent the last block of its stream: once the queue has run empty, the
    // decoder thread hands out the pictures the codec still holds and stays open (a seek may
    // follow). Callable from any thread.
    void RequestDrain();
    // Whether a drain was requested since the last call (decoder thread).
    bool TakeDrainRequest() { return m_drainRequested.exchange(false); }
    long long GetDisplayDate() { return 0; }
    int GetDisplayRate() { return 0; }

protected:
    ESFormat m_format;
    BlockFifo *m_fifo = nullptr;
    std::mutex m_seekLock;
    long long m_seekTarget = 0;
    unsigned int m_seekFlags = 0;
    int m_lastSessionId = 0;
    std::atomic<bool> m_drainRequested{false};
};
