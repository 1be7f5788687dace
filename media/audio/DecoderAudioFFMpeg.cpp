/*
 * Turns compressed audio blocks into timed PCM blocks for the speaker. Open prepares the
 * libavcodec context and the audio output; DecodeAudio then sends a block to the codec and drains
 * the frames it yields, passing them one by one to QueueFrame. QueueFrame sets up the conversion
 * from the first real frame, since the decoded layout is known only then, and repeats that when
 * the layout changes. Frame, packet, context and resampler are shared by these steps without a
 * lock, so Close stops the thread before freeing them.
 */
#include "media/audio/DecoderAudioFFMpeg.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
}

#include "core/JournalSender.h"
#include "media/AudioOutBase.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/FFMpegCodec.h"
#include "media/FfmpegLib.h"
#include "media/GlobalInfoBase.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioResampler.h"

namespace DecoderAudioFFMpeg_ {
// Capacity in bytes of one pool buffer, given to the resampler as the limit of a single
// conversion.
constexpr int kPoolBytes = AudioPool::kSamples * 2;
constexpr int kMaxChannels = 8;
// Sample rates a stream may state: beyond them the conversion to the speaker's rate would build
// filters of gigabytes (a camera stating 2,000,000,000 Hz) or multiply every sample thousands of
// times; real streams use 8,000 to 192,000 Hz.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// Without an audio device the conversion still gets a target: the default PcmFormat at 48000 Hz.
PcmFormat SpeakerFormat()
{
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance())
        return device->GetAoPcmFormat();
    PcmFormat format;
    format.sampleRate = 48000;
    return format;
}
}  // namespace DecoderAudioFFMpeg_

DecoderAudioFFMpeg::DecoderAudioFFMpeg(GlobalInfoBase *info)
    : DecoderAudioBase("DecoderAudioFFMpeg", info), m_g726LE(info && info->IsG726LE())
{
    RegModule();
}

DecoderAudioFFMpeg::~DecoderAudioFFMpeg()
{
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "~DecoderAudioFFMpeg Begin");
    // A virtual call in a destructor runs this class's version. Close copes with a decoder that
    // never opened, as the FFmpeg free functions accept null pointers.
    Close();
    UnregModule();
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "~DecoderAudioFFMpeg End");
}

int DecoderAudioFFMpeg::GetCodecId() const
{
    // Close leaves m_codec set, so the id of the last codec found is still reported afterwards.
    return m_codec ? static_cast<int>(m_codec->id) : 0;
}

// The steps build on each other: codec lookup, context, stream parameters, opening, output. A
// failure returns at once and leaves what was allocated in the members, where Close frees it.
int DecoderAudioFFMpeg::Open(const ESFormat &format, BlockFifo *fifo)
{
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG, "DecoderAudioFFMpeg Open() begin.");
    if (!m_clock) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "No Clock Object specified");
        return DECODER_NO_OBJECT;
    }
    if (format.kind != ES_KIND_AUDIO)
        return DECODER_BAD_FORMAT;
    // Normally done at start-up; repeated here (once per process) so that FFmpeg's messages
    // never bypass the journal's level cap.
    FFMpegInit();
    if (!m_frame)
        m_frame = FfmpegLib::av_frame_alloc();
    if (!m_packet)
        m_packet = FfmpegLib::av_packet_alloc();
    m_format = format;
    const FFMpegCodec *entry = GetFfmpegCodec(format.codec);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Fail to get ffmpeg codec. [%d]",
                 static_cast<int>(format.codec));
        return DECODER_NO_CODEC;
    }
    AVCodecID id = entry->codecId;
    // Both G.726 variants arrive under one FourCC and differ in bit packing, so the stream cannot
    // tell them apart; the flag read in the constructor decides.
    if (format.codec == VTRY_FOURCC('g', '7', '2', '6') && m_g726LE)
        id = AV_CODEC_ID_ADPCM_G726LE;
    m_codec = FfmpegLib::avcodec_find_decoder(id);
    if (!m_codec) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Fail to find codec...");
        return DECODER_NO_CODEC;
    }
    // Makes the first frame after this Open set up the conversion and announce the format to the
    // output again.
    m_outputSetUp = false;
    m_context = FfmpegLib::avcodec_alloc_context3(m_codec);
    if (!m_context || !m_frame || !m_packet) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "DoFFMpegInit(Audio): failed to alloc context.");
        return DECODER_NO_OBJECT;
    }
    // An unknown channel count (AAC without configuration) is left to the codec.
    if (format.audio.channels > 0)
        FfmpegLib::av_channel_layout_default(&m_context->ch_layout, format.audio.channels);
    // Raw codecs such as G.711 and G.726 have no headers, so the decoder learns rate and bits per
    // sample only from these fields, which must be set before avcodec_open2.
    m_context->sample_rate = format.audio.rate;
    m_context->bit_rate = format.bitrate;
    m_context->bits_per_coded_sample = format.audio.bitsPerSample;
    // Sound coded in blocks (ADPCM) is decoded block by block.
    m_context->block_align = format.audio.blockAlign;
    if (format.extraSize > 0 && format.extra) {
        // libavcodec may read past the end of extradata, hence the zeroed padding. The memory must
        // come from FFmpeg's allocator, because avcodec_free_context frees it.
        m_context->extradata = static_cast<uint8_t *>(
            FfmpegLib::av_mallocz(static_cast<size_t>(format.extraSize) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (m_context->extradata) {
            memcpy(m_context->extradata, format.extra, static_cast<size_t>(format.extraSize));
            m_context->extradata_size = format.extraSize;
        }
    }
    int opened;
    {
        // Opening here and freeing in Close take the same lock, so codecs are not opened and freed
        // at the same time through this class.
        std::lock_guard<std::mutex> locker(FFMpegLock());
        opened = FfmpegLib::avcodec_open2(m_context, m_codec, nullptr);
    }
    if (opened < 0) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR,
                 "Failed to open. Codec: %s, Chns: %d, Bit: %lld %d, Extra: %d %p", entry->name,
                 static_cast<int>(format.audio.channels), static_cast<long long>(format.bitrate),
                 format.audio.bitsPerSample, format.extraSize, static_cast<const void *>(format.extra));
        return DECODER_FAILED;
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "Using Audio Decoder : [%s][%s]",
             GetModuleName().toUtf8().constData(), entry->name);
    m_fifo = fifo;
    if (m_fifo)
        m_fifo->SetDepth(1, 20);
    if (CreateAOut() != DECODER_SUCCESS)
        return DECODER_NO_OBJECT;
    // Reported last, when codec and output both exist.
    SetModReady();
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG, "DecoderAudioFFMpeg Open() end.");
    return DECODER_SUCCESS;
}

int DecoderAudioFFMpeg::Close()
{
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioFFMpeg Close() begin.");
    if (m_audioOut)
        m_audioOut->Close();
    // Must come before the frees below: DecodeAudio uses the context, frame and packet on the
    // decoder's thread.
    ThreadStop();
    if (m_context) {
        std::lock_guard<std::mutex> locker(FFMpegLock());
        FfmpegLib::avcodec_free_context(&m_context);
    }
    // Both calls also null the pointers, so a second Close does no harm and a later Open allocates
    // new ones.
    FfmpegLib::av_frame_free(&m_frame);
    FfmpegLib::av_packet_free(&m_packet);
    m_resampler.Release();
    ClearModReady();
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioFFMpeg Close() end.");
    return DECODER_SUCCESS;
}

// Reads the layout from m_frame, so it may run only while a decoded frame is held there.
void DecoderAudioFFMpeg::InitSwrContext()
{
    m_pcmFormat = DecoderAudioFFMpeg_::SpeakerFormat();
    m_outSampleFormat = GetFfmpegSampleFormat(m_pcmFormat.sampleSize);
    // Recorded even if the set-up below fails, so a layout that cannot be converted is not tried
    // again on each frame; QueueFrame drops such frames until the layout changes.
    m_inRate = m_frame->sample_rate;
    m_inChannels = m_frame->ch_layout.nb_channels;
    m_inFormat = m_frame->format;
    m_resampler.Release();
    // Equal formats leave the resampler released, and QueueFrame takes that as the sign to copy.
    // Packed 16-bit stereo can match the speaker; planar float, as AAC decodes to, differs from a
    // packed output format and is converted.
    if (m_inChannels == m_pcmFormat.channelCount && m_inRate == m_pcmFormat.sampleRate &&
        m_inFormat == m_outSampleFormat) {
        return;
    }
    if (!m_resampler.Init(m_inRate, m_inChannels, m_pcmFormat.sampleRate, m_pcmFormat.channelCount,
                          m_inFormat, m_outSampleFormat)) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to set up resampler [%d] [%d] [%d]",
                 m_inChannels, m_inRate, m_inFormat);
    }
}

bool DecoderAudioFFMpeg::QueueFrame(Block *block, long long offsetUs)
{
    // Channels and rate come from the stream and are checked before they size a conversion or
    // serve as a divisor below.
    const int channels = m_frame->ch_layout.nb_channels;
    if (channels < 1 || channels > DecoderAudioFFMpeg_::kMaxChannels ||
        m_frame->sample_rate < DecoderAudioFFMpeg_::kMinRate || m_frame->sample_rate > DecoderAudioFFMpeg_::kMaxRate)
        return false;
    if (!m_outputSetUp) {
        InitSwrContext();
        m_outputSetUp = true;
        if (m_audioOut->CheckAndSetAudioFormat(m_pcmFormat) != AUDIO_OUT_SUCCESS) {
            VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Audio format error [%d] [%d] [%d]",
                     m_pcmFormat.channelCount, m_pcmFormat.sampleRate, m_outSampleFormat);
        }
    } else if (m_frame->sample_rate != m_inRate || channels != m_inChannels ||
               m_frame->format != m_inFormat) {
        // The stream changed its layout: a conversion set up for the old one would misread it.
        InitSwrContext();
    }
    const bool passThrough = m_inChannels == m_pcmFormat.channelCount && m_inRate == m_pcmFormat.sampleRate &&
                             m_inFormat == m_outSampleFormat;
    // No converter and no match means the set-up failed; copying the samples anyway would play
    // them in the wrong layout.
    if (!m_resampler.IsReady() && !passThrough)
        return false;
    // From here on each path must hand the block back, through PutPlayBlock when it is to be heard
    // or PutEmptyBlock when not.
    Block *out = m_audioOut->GetEmptyBlock();
    if (!out) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG, "DecoderAudioFFMpeg::DecodeAudio() (NULL == pOutput)");
        return false;
    }
    unsigned char **work = nullptr;
    const unsigned char *data = nullptr;
    int bytes = 0;
    if (m_resampler.IsReady()) {
        work = g_AudioPool.GetMem();
        // More than a pool buffer (never for real frames) stays in the resampler for the next frame.
        bytes = m_resampler.ConvertPlanes(m_frame->extended_data, m_frame->nb_samples, *work,
                                          DecoderAudioFFMpeg_::kPoolBytes);
        if (bytes >= 0)
            data = *work;
    } else {
        data = m_frame->data[0];
        // The matching format is packed, so the first plane holds the channels interleaved: 1024
        // samples, 2 channels, 16 bits make 4096 bytes.
        bytes = m_frame->nb_samples * channels * (m_pcmFormat.sampleSize / 8);
    }
    // Zero bytes is a normal result too, as a resampler may hold back its first samples.
    if (!data || bytes <= 0) {
        g_AudioPool.ReleaseMem(work);
        m_audioOut->PutEmptyBlock(out);
        return false;
    }
    if (out->SetBufferSize(bytes) != BLOCK_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to Allocate audio buffer");
        g_AudioPool.ReleaseMem(work);
        m_audioOut->PutEmptyBlock(out);
        return false;
    }
    memcpy(out->buffer, data, static_cast<size_t>(bytes));
    g_AudioPool.ReleaseMem(work);
    // A pts of 0 or less counts as missing and dts stands in. With pts 0, dts 40000 and offset
    // 21333 the frame is stamped 61333; with neither it stays 0.
    const long long baseUs = block->pts > 0 ? block->pts : block->dts;
    out->pts = baseUs > 0 ? baseUs + offsetUs : 0;
    out->dts = out->pts;
    out->pts_ms = block->pts_ms + offsetUs / 1000;
    out->timestamp = block->timestamp;
    // Playing time in microseconds: 1024 samples at 48000 Hz last 21333. The cast keeps the
    // product from overflowing int.
    out->length = static_cast<long long>(m_frame->nb_samples) * 1000000 / m_frame->sample_rate;
    out->session_id = block->session_id;
    // The check takes milliseconds. A rejected frame has been converted by now, but its block goes
    // back unplayed.
    if (CheckPtsValid(block->session_id, (baseUs + offsetUs) / 1000)) {
        m_audioOut->PutPlayBlock(out);
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3,
                 "DecoderAudioThread::Execute() m_pObj->m_pAOut->PutPlayBlock(pDecodedBlock)");
        return true;
    }
    m_audioOut->PutEmptyBlock(out);
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3,
             "DecoderAudioThread::Execute() m_pObj->m_pAOut->PutEmptyBlock(pDecodedBlock)");
    return false;
}

bool DecoderAudioFFMpeg::DecodeAudio(Block *block)
{
    // An offset at or past the size means the block has been consumed already.
    if (!block || block->size <= 0 || !block->buffer || block->offset >= block->size) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG, "DecoderAudioFFMpeg::DecodeAudio() invalid block.");
        return false;
    }
    if (!m_context || !m_audioOut)
        return false;
    // Tested before the focus, so a block of another session cannot flush the output.
    if (!m_clock->IsSameSession(block->session_id)) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG,
                 "DecoderAudioFFMpeg::DecodeAudio() not same session [%d]", block->session_id);
        return false;
    }
    if (!m_audioOut->IsFocus()) {
        m_audioOut->FlushBuffer();
        return false;
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioFFMpeg DecodeAudio() begin. size=[%d]",
             block->size);
    // The codec takes a reference to the block's own bytes; a block that cannot share them is
    // copied (padded) by libavcodec, as is any packet without a buffer of its own.
    FfmpegLib::av_buffer_unref(&m_packet->buf);
    if (AVBufferRef *shared = block->SharedStorage())
        m_packet->buf = FfmpegLib::av_buffer_ref(shared);
    m_packet->data = block->buffer + block->offset;
    m_packet->size = block->size - block->offset;
    // Sound before an edit list's start is decoded (the codec's state needs it), not heard.
    m_packet->flags = (block->flags & BLOCK_FLAG_PREROLL) ? AV_PKT_FLAG_DISCARD : 0;
    const int sent = FfmpegLib::avcodec_send_packet(m_context, m_packet);
    // The codec holds its own reference to what it keeps.
    FfmpegLib::av_buffer_unref(&m_packet->buf);
    // EAGAIN means the codec did not take the packet, so the offset stays and the block can be
    // offered again. Any other result consumes the block, which keeps a damaged one from being
    // sent over and over.
    if (sent != AVERROR(EAGAIN))
        block->offset = block->size;
    if (sent < 0 && sent != AVERROR(EAGAIN))
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG, "DecoderAudioFFMpeg::DecodeAudio() packet refused [%d]",
                 sent);
    int queued = 0;
    long long offsetUs = 0;
    // Ends on the first nonzero result, whether the codec wants more input or has failed.
    while (FfmpegLib::avcodec_receive_frame(m_context, m_frame) == 0) {
        if (QueueFrame(block, offsetUs))
            ++queued;
        // Advances for dropped frames too, so later ones keep their place: three frames of 1024
        // samples at 48000 Hz start at 0, 21333 and 42666.
        if (m_frame->sample_rate > 0)
            offsetUs += static_cast<long long>(m_frame->nb_samples) * 1000000 / m_frame->sample_rate;
        FfmpegLib::av_frame_unref(m_frame);
    }
    if (queued == 0) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG, "DecoderAudioFFMpeg::DecodeAudio() (0 == GotFrame)");
        return false;
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioFFMpeg DecodeAudio() end.");
    return true;
}
