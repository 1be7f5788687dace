#pragma once
// Base of video decoders: its worker thread and its video output (owned).

#include "media/DecoderBase.h"
#include "media/DecoderVideoThread.h"

class VideoOutBase;

class DecoderVideoBase : public DecoderBase
{
public:
    DecoderVideoBase(const char *name, GlobalInfoBase *info);
    ~DecoderVideoBase() override;

    int NotifyNextLevel2Destory() override;
    int DestroyWhenDone() override;
    // Drops the frames queued for display.
    void FlushBuffer() override;
    // Decodes from the block's unread bytes; true when the block may be offered again.
    virtual bool DecodeVideo(Block *block) = 0;
    // Hands out the pictures the codec still holds at the end of the stream; nothing by default.
    virtual void DrainDecoder();
    int DestroyVOut();
    VideoOutBase *GetVideoOut() const { return m_videoOut; }

protected:
    DecoderVideoThread m_worker;
    VideoOutBase *m_videoOut = nullptr;
};
