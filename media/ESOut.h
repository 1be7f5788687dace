#pragma once
// The output of one elementary stream of a demuxer: the stream's format, the block queue to
// its decoder, the decoder itself, and the dropping of late video up to the next key frame.

#include "media/DecoderUtils.h"
#include "media/ESFormat.h"

class Block;
class BlockFifo;
class GlobalInfoBase;
class ThreadModuleBase;

enum ES_OUT_RESULT : int
{
    ES_OUT_QUEUED = 0,
    ES_OUT_NO_DECODER = 5,
    ES_OUT_DROPPED = 10,
};

class ESOut
{
public:
    static constexpr qint64 kLateMs = 200;

    ESOut(GlobalInfoBase *info, bool dropFrame);
    virtual ~ESOut();
    ESOut(const ESOut &) = delete;
    ESOut &operator=(const ESOut &) = delete;

    void CreateDataFifo();
    // 0 on success, 5 on failure; a second call restarts the existing decoder's thread.
    int CreateDecoder(const ESFormat &format);
    // 0 queued, 5 no decoder (block deleted), 10 dropped (block deleted). Owns the block.
    int SendData(Block *block);

    const ESFormat &GetFormat() const { return m_format; }
    void SetFormat(const ESFormat &format) { m_format = format; }
    BlockFifo *GetFifo() const { return m_fifo; }
    ThreadModuleBase *GetDecoder() const { return m_decoder; }
    bool IsDropMode() const { return m_dropMode; }

private:
    ESFormat m_format;
    BlockFifo *m_fifo = nullptr;
    ThreadModuleBase *m_decoder = nullptr;
    GlobalInfoBase *m_info;
    bool m_dropMode;
    IFrameFunc m_keyFrameTest = nullptr;
};
