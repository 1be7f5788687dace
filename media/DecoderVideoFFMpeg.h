#pragma once
// The engine's video decoder: decodes one video stream's blocks with libavcodec (send/receive
// API), copies each picture into a frame of the video output's pool and queues it for display,
// or gives it back when it belongs to the time before a seek. A block reaches the codec as a
// reference to its own bytes (Block::SharedStorage), which the codec keeps as long as it needs
// them; only a block without room for the padding past its data is copied. The codec's pictures
// come from a pool of the decoder's own (PicturePool), which gives back what a burst made.

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QSharedPointer>
#include <atomic>
#include <memory>

#include "media/DecoderVideoBase.h"

class FfmpegAttr;
class FrameExtractorBase;
class PicturePool;
class VideoFrameQt;
class VideoOutQt;

class DecoderVideoFFMpeg : public DecoderVideoBase
{
public:
    explicit DecoderVideoFFMpeg(GlobalInfoBase *info);
    ~DecoderVideoFFMpeg() override;

    int Open(const ESFormat &format, BlockFifo *fifo) override;
    int Close() override;
    // After a seek: wait again for a key picture and drop what the codec holds.
    void FlushBuffer() override;
    bool DecodeVideo(Block *block) override;
    void DrainDecoder() override;

    int DoFFMpegInit(unsigned int fourcc, const unsigned char *extra, int extraSize);
    int Copy2Packet(Block *block, AVPacket &packet);
    // 0x4000 when a picture was produced, else 0x4001; `consumed` is the bytes the codec took.
    int DoFFMpegDecode(AVPacket &packet, int &consumed);
    void FlushFfmpegBuffer();

    VideoOutQt *GetVideoOutQt() const { return m_videoOutQt; }

private:
    // Session and time of the picture just received (from its packet's time stamp).
    void PictureStamp(int &sessionId, long long &ptsMs) const;
    // Hands one decoded picture (or, without one, an empty frame) to the output.
    bool OutputFrame(bool decoded, int sessionId, long long ptsMs);

    unsigned char *m_packetBuffer = nullptr;
    int m_packetCapacity = 0;
    bool m_gotKeyFrame = false;
    std::atomic<bool> m_flushPending{false};
    FfmpegAttr *m_attr;
    FrameExtractorBase *m_extractor = nullptr;
    VideoOutQt *m_videoOutQt = nullptr;
    AVPacket *m_packet = nullptr;
    // Installed in the codec context, which it outlives; a GPU decoder replaces it there.
    std::unique_ptr<PicturePool> m_pictures;
};
