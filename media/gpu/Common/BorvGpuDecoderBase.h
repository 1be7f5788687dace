#pragma once
// One stream's GPU decoder. It binds itself to an FFmpeg decoding context through the context's
// opaque pointer and its get_format and get_buffer2 hooks, so that FFmpeg picks the decoder's
// pixel format and takes picture buffers from its surfaces. This base has no hardware: it offers
// no pixel format and no buffers, so FFmpeg decodes in software. The hooks run on the stream's
// decoding thread (the release hook on whichever thread drops the last picture reference).

extern "C" {
#include <libavcodec/avcodec.h>
}

class BorvGpuDecoderBase
{
public:
    BorvGpuDecoderBase() = default;
    virtual ~BorvGpuDecoderBase() = default;
    BorvGpuDecoderBase(const BorvGpuDecoderBase &) = delete;
    BorvGpuDecoderBase &operator=(const BorvGpuDecoderBase &) = delete;

    // The hardware context to store as the codec context's hwaccel_context.
    virtual void *SetupHwCtx(AVCodecContext *ctx);
    // Hands out one free surface: its handle and the pointer FFmpeg keeps as picture data.
    virtual bool GetVaBuffer(void **opaque, uint8_t **data);
    virtual void ReleaseVaBuffer(void *opaque, uint8_t *data);
    virtual AVPixelFormat GetSupportPixelFormat();
    virtual void close(AVCodecContext *ctx);
    // Completes a picture buffer just lent by GetVaBuffer (its handle in frame->opaque): a
    // hardware surface needs nothing more, a surface in main memory gives its planes.
    virtual void DescribeVaBuffer(AVFrame *frame);

    // Installs this decoder and its hooks in `ctx` (before the codec decodes); returns `ctx`.
    AVCodecContext *SetupCodecCtx(AVCodecContext *ctx);
    AVPixelFormat GetVaFormat(AVCodecContext *ctx, const AVPixelFormat *formats);

    static AVPixelFormat ffmpeg_get_va_format(AVCodecContext *ctx, const AVPixelFormat *formats);
    static int ffmpeg_get_va_buffer2(AVCodecContext *ctx, AVFrame *frame, int flags);
    static void ffmpeg_release_va_buffer2(void *opaque, uint8_t *data);
};
