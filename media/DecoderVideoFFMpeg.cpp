/*
 * Turns queued blocks into frames for the display. Open sets up the codec, the frame extractor and
 * the Qt output. DecodeVideo then puts a block into the one reused packet, sends it, takes at most
 * one picture and passes that on, or an empty frame in its place. Session and time travel through
 * the codec merged in the packet's pts, so that a picture that comes out later than its block
 * keeps its own stamp. A flush is only noted by FlushBuffer and carried out by the next
 * DecodeVideo, before its block is sent.
 */
#include "media/DecoderVideoFFMpeg.h"

#include <cstring>

extern "C" {
#include <libavutil/mem.h>
}

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/FFMpegCodec.h"
#include "media/FfmpegAttr.h"
#include "media/FfmpegLib.h"
#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"
#include "media/PicturePool.h"
#include "media/VideoOutQt.h"
#include "media/gpu/Common/FrameExtractorBase.h"

#define DECODERVIDEOFFMPEG_LOG(level, ...)                                                                  \
    LogThread::EngineLog(m_info ? m_info->GetLogger() : nullptr, level, "src/DecoderVideoFFmpeg", __LINE__, \
                         __VA_ARGS__)

namespace DecoderVideoFFMpeg_ {
constexpr int kPadding = AV_INPUT_BUFFER_PADDING_SIZE;

// A pts of zero or less counts as missing and the dts stands in: pts 0 with dts 40000 gives 40000,
// which the callers turn into 40 ms.
long long BlockTimeUs(const Block *block)
{
    return block->pts > 0 ? block->pts : block->dts;
}
}  // namespace DecoderVideoFFMpeg_

DecoderVideoFFMpeg::DecoderVideoFFMpeg(GlobalInfoBase *info)
    : DecoderVideoBase("DecoderVideoFFMpeg", info), m_attr(new FfmpegAttr(info && info->IsAllowHwAcc()))
{
    m_attr->info = info;
    RegModule();
}

DecoderVideoFFMpeg::~DecoderVideoFFMpeg()
{
    Close();
    UnregModule();
}

int DecoderVideoFFMpeg::Open(const ESFormat &format, BlockFifo *fifo)
{
    // OutputFrame and DecodeVideo use the clock without a test, so the decoder does not open
    // without one.
    if (!m_clock) {
        DECODERVIDEOFFMPEG_LOG(ELOG_LEVEL_ERROR, "No Clock Object specified");
        return DECODER_NO_OBJECT;
    }
    if (format.kind != ES_KIND_VIDEO)
        return DECODER_BAD_FORMAT;
    m_format = format;
    const int init = DoFFMpegInit(m_format.codec, m_format.extra, m_format.extraSize);
    if (init != DECODER_SUCCESS) {
        DECODERVIDEOFFMPEG_LOG(ELOG_LEVEL_ERROR, "Failed to init FFmpeg dec with FourCC(%08X)",
                               m_format.codec);
        return init;
    }
    m_fifo = fifo;
    if (m_fifo)
        m_fifo->SetDepth(1, 5);
    m_videoOut = GetVideoOutQtModule(m_info);
    if (!m_videoOut) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to create video out module....");
        return DECODER_NO_OBJECT;
    }
    // A second, typed pointer to the same object: only m_videoOut is deleted. DecodeVideo and
    // DrainDecoder do nothing while this one is null.
    m_videoOutQt = dynamic_cast<VideoOutQt *>(m_videoOut);
    if (!m_videoOutQt) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to cast video out module to Qt....");
        return DECODER_NO_OBJECT;
    }
    SetModReady();
    return DECODER_SUCCESS;
}

// Each step needs the one before it. On a failure, what was already made stays in the members
// until Close.
int DecoderVideoFFMpeg::DoFFMpegInit(unsigned int fourcc, const unsigned char *extra, int extraSize)
{
    // Normally done at start-up; repeated here (once per process) so that FFmpeg's messages
    // never bypass the journal's level cap.
    FFMpegInit();
    const FFMpegCodec *entry = GetFfmpegCodec(fourcc);
    if (!entry) {
        DECODERVIDEOFFMPEG_LOG(ELOG_LEVEL_ERROR, "Unsupported FourCC...");
        return DECODER_BAD_FORMAT;
    }
    m_attr->codec = FfmpegLib::avcodec_find_decoder(entry->codecId);
    if (!m_attr->codec) {
        DECODERVIDEOFFMPEG_LOG(ELOG_LEVEL_ERROR, "Fail to find codec...");
        return DECODER_NO_CODEC;
    }
    m_attr->context = FfmpegLib::avcodec_alloc_context3(m_attr->codec);
    if (!m_attr->context) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "DoFFMpegInit: failed to alloc context.");
        return DECODER_NO_OBJECT;
    }
    if (extraSize > 0 && extra) {
        // The codec reads the extradata while opening, so it must be in place before
        // avcodec_open2. The context frees it with FFmpeg's own allocator, hence av_mallocz rather
        // than new. The zeroed padding is room for reads past the end and is not counted in
        // extradata_size.
        m_attr->context->extradata = static_cast<uint8_t *>(
            FfmpegLib::av_mallocz(static_cast<size_t>(extraSize) + DecoderVideoFFMpeg_::kPadding));
        if (m_attr->context->extradata) {
            memcpy(m_attr->context->extradata, extra, static_cast<size_t>(extraSize));
            m_attr->context->extradata_size = extraSize;
        }
    }
    m_pictures.reset(new PicturePool());
    m_pictures->Install(m_attr->context);
    int opened;
    {
        // The inner scope holds the lock for the open alone; the allocations after it run without
        // it.
        std::lock_guard<std::mutex> locker(FFMpegLock());
        opened = FfmpegLib::avcodec_open2(m_attr->context, m_attr->codec, nullptr);
    }
    if (opened < 0) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "DoFFMpegInit: failed to open");
        return DECODER_FAILED;
    }
    m_attr->frame = FfmpegLib::av_frame_alloc();
    m_packet = FfmpegLib::av_packet_alloc();
    if (!m_attr->frame || !m_packet) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "DoFFMpegInit: failed alloc frame");
        return DECODER_NO_OBJECT;
    }
    m_extractor = FrameExtractorBase::GetExtractor(m_attr);
    if (!m_extractor->IsValid()) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "DoFFMpegInit: failed to init extractor");
        return DECODER_NO_OBJECT;
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_INFO, "Using Video Decoder : [%s][%s]",
             GetModuleName().toUtf8().constData(), entry->name);
    return DECODER_SUCCESS;
}

// Fills the packet with the block's unread bytes: size 1000 and offset 200 give 800 bytes starting
// at byte 200. A block with nothing unread fails before the packet is touched.
int DecoderVideoFFMpeg::Copy2Packet(Block *block, AVPacket &packet)
{
    const int length = block->size - block->offset;
    if (length <= 0 || !block->buffer)
        return DECODER_COPY_FAILED;
    // Sets packet.buf to null as well, and the choice below between sharing and copying rests on
    // that.
    FfmpegLib::av_buffer_unref(&packet.buf);
    if (AVBufferRef *shared = block->SharedStorage()) {
        // The codec takes a reference to the block's own bytes instead of copying them.
        packet.buf = FfmpegLib::av_buffer_ref(shared);
    }
    if (packet.buf) {
        packet.data = block->buffer + block->offset;
    } else {
        // The buffer grows but does not shrink, and m_packetCapacity leaves out the padding that
        // is allocated on top of it.
        if (length > m_packetCapacity || !m_packetBuffer) {
            void *grown =
                FfmpegLib::av_realloc(m_packetBuffer, static_cast<size_t>(length) + DecoderVideoFFMpeg_::kPadding);
            if (!grown) {
                VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to do FfmpegLib::av_realloc (%d, %d)", length,
                         m_packetCapacity);
                return DECODER_COPY_FAILED;
            }
            // Stored only after the null test: when av_realloc fails, the old buffer is still
            // valid and still owned by the member.
            m_packetBuffer = static_cast<unsigned char *>(grown);
            m_packetCapacity = length;
        }
        memcpy(m_packetBuffer, block->buffer + block->offset, static_cast<size_t>(length));
        // Clears the rest of the buffer too, so that nothing of a longer earlier block is left
        // behind the data: capacity 5000 and length 3000 zero 2000 bytes and the padding.
        memset(m_packetBuffer + length, 0,
               static_cast<size_t>(m_packetCapacity - length) + DecoderVideoFFMpeg_::kPadding);
        // With packet.buf null the codec makes its own copy when the packet is sent, so the next
        // block may overwrite this buffer.
        packet.data = m_packetBuffer;
    }
    packet.size = length;
    long long merged = 0;
    const long long timeMs = DecoderVideoFFMpeg_::BlockTimeUs(block) / 1000;
    MergeSessionIdPtsMs(merged, block->session_id, timeMs);
    packet.pts = merged;
    packet.dts = AV_NOPTS_VALUE;
    // Pictures before an edit list's start are decoded for those after them; the codec drops
    // them once decoded. A key frame among them is the start the pictures after it need.
    packet.flags = 0;
    if (block->flags & BLOCK_FLAG_PREROLL) {
        packet.flags |= AV_PKT_FLAG_DISCARD;
        // A discarded key picture does not come out of the codec, so DoFFMpegDecode could not
        // notice it and would drop the good pictures that follow until another key picture.
        if (block->flags & BLOCK_FLAG_TYPE_I)
            m_gotKeyFrame = true;
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "Before Sid %d, Pts %lld, %lld", block->session_id, timeMs,
             static_cast<long long>(packet.pts));
    return DECODER_SUCCESS;
}

// Sends the packet once, then receives until a picture is fit to show or the codec has no more to
// give. Pictures dropped while waiting for a key picture do not end the loop.
int DecoderVideoFFMpeg::DoFFMpegDecode(AVPacket &packet, int &consumed)
{
    consumed = 0;
    AVCodecContext *ctx = m_attr->context;
    bool picture = false;
    const int sent = FfmpegLib::avcodec_send_packet(ctx, &packet);
    // EAGAIN means the codec wants pictures taken out before it accepts more. Then consumed stays
    // 0, the block's offset does not move, and if a picture comes out below, the worker offers the
    // same bytes again. Otherwise the whole packet counts: 800 bytes sent, 800 consumed.
    if (sent == 0 || (sent < 0 && sent != AVERROR(EAGAIN))) {
        // A packet the codec refuses as broken is consumed all the same.
        consumed = packet.size;
    }
    for (;;) {
        const int received = FfmpegLib::avcodec_receive_frame(ctx, m_attr->frame);
        if (received != 0)
            break;
        if (!m_gotKeyFrame) {
            if (!m_attr->frame->key_frame) {
                FfmpegLib::av_frame_unref(m_attr->frame);
                continue;
            }
            m_gotKeyFrame = true;
        }
        picture = true;
        break;
    }
    if (!picture || m_attr->frame->width <= 0 || m_attr->frame->height <= 0)
        return DECODER_FAILED;
    return DECODER_SUCCESS;
}

// Undoes the merge made in Copy2Packet. With reordered pictures the stamp can belong to an earlier
// block than the one just sent.
void DecoderVideoFFMpeg::PictureStamp(int &sessionId, long long &ptsMs) const
{
    SplitSessionIdPtsMs(sessionId, ptsMs, m_attr->frame->pts);
}

// A frame taken from the output's pool is either handed over or put back on every path, or the
// pool would run short. True also covers a frame put back because its time was not valid.
bool DecoderVideoFFMpeg::OutputFrame(bool decoded, int sessionId, long long ptsMs)
{
    // Tested before a frame is taken, so there is nothing to give back here.
    if (!m_clock->IsSameSession(sessionId)) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Not in the same session");
        return false;
    }
    QSharedPointer<VideoFrameQt> frame = m_videoOutQt->GetEmptyVideoFrame();
    if (!frame) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Can not get video out frame");
        return false;
    }
    if (decoded && !m_extractor->ExtractFrame(frame, m_attr)) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to extract a frame");
        m_videoOutQt->PutEmptyVideoFrame(frame);
        return false;
    }
    frame->m_pts = ptsMs;
    frame->m_sessionId = sessionId;
    frame->m_valid = decoded;
    frame->m_decodedAtUs = VideoFrameBase::SteadyNowUs();
    if (CheckPtsValid(sessionId, ptsMs)) {
        m_videoOutQt->HandOverVideoFrame(frame);
    } else {
        // An empty frame was no picture, so it does not count as dropped.
        if (decoded && m_info)
            m_info->AddDroppedVideoFrames(1);
        m_videoOutQt->PutEmptyVideoFrame(frame);
    }
    return true;
}

// The result says whether the codec gave a picture, not whether it reached the display: one
// refused for its session or time still returns true, and the worker goes on with the rest of the
// block.
bool DecoderVideoFFMpeg::DecodeVideo(Block *block)
{
    if (!m_attr->context || !m_videoOutQt)
        return false;
    // Read and cleared in one step, so a flush asked for after this point stays set for the next
    // block.
    if (m_flushPending.exchange(false))
        FlushFfmpegBuffer();
    if (Copy2Packet(block, *m_packet) != DECODER_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_NOTICE, "Failed to copy block to packet.");
        return false;
    }
    int consumed = 0;
    const bool decoded = DoFFMpegDecode(*m_packet, consumed) == DECODER_SUCCESS;
    // Lets go of the block's bytes, since the worker deletes the block afterwards; the codec holds
    // its own reference for as long as it needs them.
    FfmpegLib::av_buffer_unref(&m_packet->buf);
    m_packet->data = nullptr;
    m_packet->size = 0;
    block->offset += consumed;
    int sessionId;
    long long ptsMs;
    if (decoded) {
        PictureStamp(sessionId, ptsMs);
    } else {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_NOTICE, "Failed to do FFmpeg decode.");
        sessionId = block->session_id;
        ptsMs = DecoderVideoFFMpeg_::BlockTimeUs(block) / 1000;
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "After  Sid %d, Pts %lld, %lld, %d", sessionId, ptsMs,
             decoded ? static_cast<long long>(m_attr->frame->pts) : 0LL,
             m_clock->IsSameSession(sessionId) ? 1 : 0);
    // A block that gave no picture still sends an empty frame, which keeps the output's
    // timing in step with the stream.
    OutputFrame(decoded, sessionId, ptsMs);
    if (decoded)
        FfmpegLib::av_frame_unref(m_attr->frame);
    return decoded;
}

void DecoderVideoFFMpeg::DrainDecoder()
{
    if (!m_attr->context || !m_videoOutQt)
        return;
    // The null packet starts draining: the codec gives out the pictures it held back and accepts
    // no packets until it is flushed. A second drain without a flush in between is refused and
    // ends here.
    if (FfmpegLib::avcodec_send_packet(m_attr->context, nullptr) < 0)
        return;
    while (FfmpegLib::avcodec_receive_frame(m_attr->context, m_attr->frame) == 0) {
        if (!m_gotKeyFrame && !m_attr->frame->key_frame) {
            FfmpegLib::av_frame_unref(m_attr->frame);
            continue;
        }
        m_gotKeyFrame = true;
        int sessionId;
        long long ptsMs;
        PictureStamp(sessionId, ptsMs);
        OutputFrame(true, sessionId, ptsMs);
        FfmpegLib::av_frame_unref(m_attr->frame);
    }
}

void DecoderVideoFFMpeg::FlushBuffer()
{
    // The codec may be busy on the worker at this moment, so it is left alone here.
    m_flushPending = true;
}

void DecoderVideoFFMpeg::FlushFfmpegBuffer()
{
    // The flush takes away the codec's reference pictures, so the wait for a key picture starts
    // over. It also ends a drained state.
    m_gotKeyFrame = false;
    if (m_attr->context)
        FfmpegLib::avcodec_flush_buffers(m_attr->context);
}

// The destructor calls this again after an explicit Close, so every step has to cope with members
// already released.
int DecoderVideoFFMpeg::Close()
{
    if (m_videoOut)
        m_videoOut->Close();
    // The worker uses the packet, the extractor and the context, so it is stopped before they are
    // freed.
    ThreadStop();
    FfmpegLib::av_freep(&m_packetBuffer);
    m_packetCapacity = 0;
    FfmpegLib::av_packet_free(&m_packet);
    delete m_videoOut;
    m_videoOut = nullptr;
    m_videoOutQt = nullptr;
    delete m_extractor;
    m_extractor = nullptr;
    // Only the constructor makes m_attr, so a closed decoder cannot be opened again.
    if (m_attr) {
        m_attr->Free();
        delete m_attr;
        m_attr = nullptr;
    }
    // After the context: pictures still on their way to the screen free themselves.
    m_pictures.reset();
    ClearModReady();
    return DECODER_SUCCESS;
}
