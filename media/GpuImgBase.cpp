/*
 * Moves 4:2:0 pictures from raw plane pointers into FFmpeg frames and changes the pixel format of
 * such frames. GetFrame supplies a frame, one of the CopyFrom helpers fills its planes row by row,
 * Yuv2RgbImg converts it into a second frame of the same size, and FreeFrame releases each of
 * them. Nothing is remembered between calls, so the caller owns every frame and keeps the source
 * planes readable during a copy.
 */
#include "media/GpuImgBase.h"

#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "media/FfmpegLib.h"

void GpuImgBase::CopyPlane(uint8_t *dst, int dstStep, const uint8_t *src, int srcStep, int len, int count)
{
    // Only len bytes of a row are copied while each pointer moves by its own step, so row padding
    // is skipped: 1920 bytes in a 2048-byte step leave 128 untouched.
    for (int row = 0; row < count; ++row) {
        memcpy(dst, src, static_cast<size_t>(len));
        dst += dstStep;
        src += srcStep;
    }
}

void GpuImgBase::SplitPlanes(uint8_t *u, int uStep, uint8_t *v, int vStep, const uint8_t *src, int srcStep, int width,
                             int height)
{
    // A private copy first: the surface stays locked no longer than one block copy per row.
    std::vector<uint8_t> copy(static_cast<size_t>(srcStep) * static_cast<size_t>(height));
    CopyPlane(copy.data(), srcStep, src, srcStep, srcStep, height);
    for (int row = 0; row < height; ++row) {
        const uint8_t *line = copy.data() + static_cast<size_t>(row) * srcStep;
        for (int j = 0; j < width; ++j) {
            // Bytes run U0 V0 U1 V1, so pair j = 3 is read from bytes 6 and 7.
            u[j] = line[2 * j];
            v[j] = line[2 * j + 1];
        }
        u += uStep;
        v += vStep;
    }
}

void GpuImgBase::CopyFromNv12(AVFrame *frame, uint8_t *const planes[], const int pitches[], int w, int h)
{
    CopyPlane(frame->data[0], frame->linesize[0], planes[0], pitches[0], w, h);
    SplitPlanes(frame->data[1], frame->linesize[1], frame->data[2], frame->linesize[2], planes[1], pitches[1], w / 2,
                h / 2);
}

void GpuImgBase::CopyFromYV12(AVFrame *frame, uint8_t *const planes[], const int pitches[], int w, int h)
{
    CopyPlane(frame->data[0], frame->linesize[0], planes[0], pitches[0], w, h);
    CopyPlane(frame->data[1], frame->linesize[1], planes[1], pitches[1], w / 2, h / 2);
    CopyPlane(frame->data[2], frame->linesize[2], planes[2], pitches[2], w / 2, h / 2);
}

AVFrame *GpuImgBase::GetFrame(AVPixelFormat format, int w, int h)
{
    AVFrame *frame = FfmpegLib::av_frame_alloc();
    if (!frame) {
        return nullptr;
    }
    if (FfmpegLib::av_image_alloc(frame->data, frame->linesize, w, h, format, 4) < 0) {
        // The failed allocation left no picture behind, so only the frame itself is released.
        FfmpegLib::av_frame_free(&frame);
        return nullptr;
    }
    frame->format = format;
    frame->width = w;
    frame->height = h;
    return frame;
}

void GpuImgBase::FreeFrame(AVFrame **frame)
{
    if (!frame || !*frame) {
        return;
    }
    // av_image_alloc keeps every plane in the block of the first.
    FfmpegLib::av_freep(&(*frame)->data[0]);
    // The frame has no buffer references to the picture, so this call alone would leak it. It also
    // nulls the caller's pointer, which makes a second FreeFrame harmless.
    FfmpegLib::av_frame_free(frame);
}

bool GpuImgBase::Yuv2RgbImg(const AVFrame *src, AVFrame *dst, int w, int h)
{
    SwsContext *sws = FfmpegLib::sws_getCachedContext(nullptr, w, h, static_cast<AVPixelFormat>(src->format), w, h,
                                                      static_cast<AVPixelFormat>(dst->format), SWS_FAST_BILINEAR,
                                                      nullptr, nullptr, nullptr);
    if (!sws) {
        return false;
    }
    FfmpegLib::sws_scale(sws, src->data, src->linesize, 0, h, dst->data, dst->linesize);
    FfmpegLib::sws_freeContext(sws);
    return true;
}
