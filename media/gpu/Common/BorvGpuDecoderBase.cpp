/*
 * Connects a GPU decoder to FFmpeg through callbacks. SetupCodecCtx stores the decoder in the
 * context, and the static hooks get it back from there and forward to virtual methods that a
 * hardware decoder overrides. Format negotiation comes first and creates the hardware context; the
 * buffer hook relies on it and otherwise falls back to FFmpeg's default buffers. Each lent surface
 * travels with a small heap record, which the release hook uses to hand the surface back.
 */
#include "media/gpu/Common/BorvGpuDecoderBase.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/FfmpegLib.h"

namespace BorvGpuDecoderBase_ {
// Made for every picture buffer handed to FFmpeg; freed by the buffer's release hook.
struct ReleaseRecord
{
    // Not owned: the decoder has to stay alive until the last picture buffer made from it has been
    // released.
    BorvGpuDecoderBase *decoder;
    // The surface handle is copied here because a buffer reference can outlive the AVFrame whose
    // opaque field held it.
    void *opaque;
};
} // namespace BorvGpuDecoderBase_

void *BorvGpuDecoderBase::SetupHwCtx(AVCodecContext *)
{
    return nullptr;
}

bool BorvGpuDecoderBase::GetVaBuffer(void **, uint8_t **)
{
    return false;
}

void BorvGpuDecoderBase::ReleaseVaBuffer(void *, uint8_t *)
{
}

// AV_PIX_FMT_NONE also ends FFmpeg's format list, so with this value the search in GetVaFormat
// matches no entry and FFmpeg's default choice is used.
AVPixelFormat BorvGpuDecoderBase::GetSupportPixelFormat()
{
    return AV_PIX_FMT_NONE;
}

void BorvGpuDecoderBase::close(AVCodecContext *)
{
}

void BorvGpuDecoderBase::DescribeVaBuffer(AVFrame *)
{
}

// The context keeps a plain pointer to this decoder, so the decoder must outlive all decoding
// through it. A null context is handed back untouched.
AVCodecContext *BorvGpuDecoderBase::SetupCodecCtx(AVCodecContext *ctx)
{
    if (!ctx)
        return ctx;
    ctx->opaque = this;
    ctx->get_format = &BorvGpuDecoderBase::ffmpeg_get_va_format;
    ctx->get_buffer2 = &BorvGpuDecoderBase::ffmpeg_get_va_buffer2;
    return ctx;
}

AVPixelFormat BorvGpuDecoderBase::GetVaFormat(AVCodecContext *ctx, const AVPixelFormat *formats)
{
    const AVPixelFormat wanted = GetSupportPixelFormat();
    for (const AVPixelFormat *f = formats; f && *f != AV_PIX_FMT_NONE; ++f) {
        if (*f != wanted)
            continue;
        // Created at the first match and kept, so a later negotiation on the same context reuses
        // it.
        if (!ctx->hwaccel_context)
            ctx->hwaccel_context = SetupHwCtx(ctx);
        if (ctx->hwaccel_context) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Get VA format [%s]", FfmpegLib::av_get_pix_fmt_name(*f));
            return *f;
        }
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Hwaccel setup failure");
        // Only one format is wanted, so the rest of the list cannot help; control falls through to
        // FFmpeg's default choice.
        break;
    }
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Can not find a appropriate format");
    return FfmpegLib::avcodec_default_get_format(ctx, formats);
}

AVPixelFormat BorvGpuDecoderBase::ffmpeg_get_va_format(AVCodecContext *ctx, const AVPixelFormat *formats)
{
    auto *decoder = ctx ? static_cast<BorvGpuDecoderBase *>(ctx->opaque) : nullptr;
    if (!decoder)
        return FfmpegLib::avcodec_default_get_format(ctx, formats);
    return decoder->GetVaFormat(ctx, formats);
}

int BorvGpuDecoderBase::ffmpeg_get_va_buffer2(AVCodecContext *ctx, AVFrame *frame, int flags)
{
    auto *decoder = static_cast<BorvGpuDecoderBase *>(ctx->opaque);
    if (!ctx->hwaccel_context || !decoder) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "No hwaccel context");
        return FfmpegLib::avcodec_default_get_buffer2(ctx, frame, flags);
    }
    // The hardware context is installed before FFmpeg negotiates the format: when it chose a
    // software format after all, a surface would take a picture it cannot hold.
    if (frame->format != decoder->GetSupportPixelFormat())
        return FfmpegLib::avcodec_default_get_buffer2(ctx, frame, flags);
    // Cleared first so that the frame describes nothing but the surface that GetVaBuffer is about
    // to fill in.
    for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
        frame->data[i] = nullptr;
        frame->linesize[i] = 0;
        frame->buf[i] = nullptr;
    }
    if (!decoder->GetVaBuffer(&frame->opaque, &frame->data[0])) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to get buffer");
        return -1;
    }
    // FFmpeg's hardware decoding reads the surface from the fourth data pointer.
    frame->data[3] = frame->data[0];
    // FFmpeg's buffer contract: a picture's extended_data is its data (av_frame_ref relies on it).
    frame->extended_data = frame->data;
    decoder->DescribeVaBuffer(frame);
    auto *record = new BorvGpuDecoderBase_::ReleaseRecord{decoder, frame->opaque};
    // The buffer has size 0 because it only counts references: when the last one drops, FFmpeg
    // calls the release hook with the record and this data pointer.
    frame->buf[0] = FfmpegLib::av_buffer_create(frame->data[0], 0, &BorvGpuDecoderBase::ffmpeg_release_va_buffer2, record, 0);
    if (!frame->buf[0]) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Buffer is null");
        // Without a buffer FFmpeg will never call the hook, so it is called by hand to return the
        // surface and free the record.
        ffmpeg_release_va_buffer2(record, frame->data[0]);
        return -1;
    }
    if (!frame->data[0]) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Data 0 is nullptr");
        return -1;
    }
    return 0;
}

void BorvGpuDecoderBase::ffmpeg_release_va_buffer2(void *opaque, uint8_t *data)
{
    auto *record = static_cast<BorvGpuDecoderBase_::ReleaseRecord *>(opaque);
    if (!record)
        return;
    if (record->decoder)
        record->decoder->ReleaseVaBuffer(record->opaque, data);
    delete record;
}
