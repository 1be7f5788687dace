#pragma once
// A decoded picture a frame carries instead of (or beside) a main-memory QImage: a picture kept
// in its YUV planes for the OpenGL renderer (GpuImgYuv), or one held on a GPU decoder's decode
// surface (GpuImgSurface). Width and height are -1 until the picture is known. The static
// helpers copy planes out of locked surfaces into FFmpeg pictures and convert those to RGB; they
// are what the surface snapshot uses. Any thread; one image is filled on one thread and only read
// afterwards.

#include <QImage>

#include <cstdint>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;

class GpuImgBase
{
public:
    virtual ~GpuImgBase() = default;
    // Releases the picture's resources.
    virtual void Reset() = 0;
    // A main-memory copy of the picture; null when there is none.
    virtual QImage GetSnapshotImg() = 0;

    int m_width = -1;
    int m_height = -1;

    // `count` rows of `len` bytes, each side advancing by its step.
    static void CopyPlane(uint8_t *dst, int dstStep, const uint8_t *src, int srcStep, int len, int count);
    // De-interleaves `height` rows of `width` U/V pairs from src into u and v.
    static void SplitPlanes(uint8_t *u, int uStep, uint8_t *v, int vStep, const uint8_t *src, int srcStep, int width,
                            int height);
    // A w x h NV12 picture (luma, interleaved chroma) into the three planes of a 4:2:0 frame.
    static void CopyFromNv12(AVFrame *frame, uint8_t *const planes[], const int pitches[], int w, int h);
    // A w x h planar 4:2:0 picture (planes in Y, U, V order) into a 4:2:0 frame.
    static void CopyFromYV12(AVFrame *frame, uint8_t *const planes[], const int pitches[], int w, int h);
    // A frame with its own picture of that format and size (alignment 4), or null.
    static AVFrame *GetFrame(AVPixelFormat format, int w, int h);
    // Frees a frame made by GetFrame and its picture.
    static void FreeFrame(AVFrame **frame);
    // Converts src into dst (same size, their own formats); false when no scaler could be made.
    static bool Yuv2RgbImg(const AVFrame *src, AVFrame *dst, int w, int h);
};
