#pragma once
// A decoded picture kept in its YUV planes for a renderer that converts colours itself (the
// OpenGL video output): it holds a reference to the decoder's picture buffers, so nothing is
// copied per frame, and the decoder cannot reuse those buffers while the picture is held.
// Accepted layouts are 8-bit 4:2:0, three planes (YUV420P, YUVJ420P) or luma plus interleaved
// chroma (NV12). The colour matrix (BT.601 or BT.709) and range (limited or full) are read from
// the picture's flags; an unflagged picture is BT.601, limited unless its format is a full-range
// one, as libswscale takes it.
//
// Set() runs on the decoding thread; afterwards the picture is only read, from any thread (the
// GUI thread uploads its planes, a pool worker or a snapshot converts it to RGB).

#include <QImage>
#include <QSize>

#include "media/GpuImgBase.h"

struct AVFrame;
class VideoFrameQt;

class GpuImgYuv : public GpuImgBase
{
public:
    enum class Layout { None, Planar, SemiPlanar };

    GpuImgYuv();
    ~GpuImgYuv() override;
    GpuImgYuv(const GpuImgYuv &) = delete;
    GpuImgYuv &operator=(const GpuImgYuv &) = delete;

    // Whether pictures of an FFmpeg pixel format can be held.
    static bool IsSupported(int pixelFormat);
    // Takes a reference to the picture (its buffers are shared, not copied); false, holding
    // nothing, when its format is not accepted or its size is empty.
    bool Set(const AVFrame *picture);
    void Reset() override;
    // The picture converted to RGB32 at its size (PictureScaler: its own matrix and range);
    // null when nothing is held.
    QImage GetSnapshotImg() override;

    Layout GetLayout() const { return m_layout; }
    QSize GetSize() const { return m_size; }
    // Plane 0 luma; plane 1 U (or interleaved U and V), plane 2 V (Planar only).
    const unsigned char *Plane(int index) const;
    int Pitch(int index) const;
    bool IsBt709() const { return m_bt709; }
    bool IsFullRange() const { return m_fullRange; }

    // The size of the decoded picture a frame shows: the size it records (its RGB image may be
    // fitted to a cell), else its RGB image's, else its held YUV picture's.
    static QSize FrameSize(const VideoFrameQt &frame);

private:
    AVFrame *m_picture = nullptr;
    Layout m_layout = Layout::None;
    QSize m_size;
    bool m_bt709 = false;
    bool m_fullRange = false;
};
