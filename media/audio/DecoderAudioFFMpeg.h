#pragma once
// The engine's audio decoder: decodes one audio stream (AAC, G.711 A-law and µ-law, G.726,
// AMR, PCM and the other audio codecs of the FourCC table) with libavcodec, converts every
// decoded frame to the speaker's PCM format with an AudioResampler (or copies it when it is
// in that format already) and queues it on its audio output (AudioOutMix). Every frame a block
// yields is queued. Only the player with the audio focus decodes: without it the output is
// flushed and the block dropped undecoded.
//
// Threads: Open and Close on the thread that builds and tears down the pipeline; DecodeAudio
// on the decoder's own thread; the focus is changed from the player's agent and read per
// block. Conversion buffers come from the process-wide pool (g_AudioPool).

#include "media/DecoderAudioBase.h"
#include "media/audio/AudioResampler.h"
#include "media/audio/PcmFormat.h"

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class DecoderAudioFFMpeg : public DecoderAudioBase
{
public:
    explicit DecoderAudioFFMpeg(GlobalInfoBase *info);
    ~DecoderAudioFFMpeg() override;

    // 0x4000, or 0x4004 (no clock, no context, no output), 0x4003 (not audio), 0x4007 (no
    // codec for the FourCC) or 0x4001 (the codec did not open).
    int Open(const ESFormat &format, BlockFifo *fifo) override;
    int Close() override;
    bool DecodeAudio(Block *block) override;
    // Sets up the conversion from the decoded frame's layout to the speaker's format.
    void InitSwrContext();

    // The FFmpeg codec id opened (AVCodecID; 0 before Open).
    int GetCodecId() const;
    bool HasResampler() const { return m_resampler.IsReady(); }
    const PcmFormat &GetPcmFormat() const { return m_pcmFormat; }

private:
    // Converts the decoded frame into an output block and queues it; false when it was not
    // queued. `offsetUs` is the frame's distance from the start of the block.
    bool QueueFrame(Block *block, long long offsetUs);

    PcmFormat m_pcmFormat;
    const AVCodec *m_codec = nullptr;
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    AudioResampler m_resampler;
    int m_outSampleFormat = -1;
    bool m_outputSetUp = false;
    bool m_g726LE;
    // The frame layout the conversion was set up for.
    int m_inRate = 0;
    int m_inChannels = 0;
    int m_inFormat = -1;
};
