#pragma once
// The decoded picture behind a frame whose picture was fitted to a cell on the CPU road: a
// reference to the decoder's own buffers (nothing copied) of any pixel format libswscale reads.
// A snapshot is taken from it at the picture's own size, and a cell whose size or zoom changed
// since the frame was made converts it again, straight to the new fit. The decoder cannot reuse
// the buffers while a frame holds them; the video output's pool frames drop theirs when they come
// back. Set() on the decoding thread; afterwards only read, from any thread.

#include <QImage>
#include <QSize>

#include "media/VideoFrameFit.h"

struct AVFrame;

class DecodedPicture
{
public:
    DecodedPicture();
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture &) = delete;
    DecodedPicture &operator=(const DecodedPicture &) = delete;

    // Takes a reference to the picture; false, holding nothing, when it has no buffers.
    bool Set(const AVFrame *picture);
    QSize GetSize() const;
    // The whole picture as RGB32 at its own size; null when nothing is held.
    QImage Snapshot() const;
    // The picture converted as `fit` asks into a new image; null when it cannot be.
    QImage Fit(const VideoFrameFit &fit) const;

private:
    AVFrame *m_picture = nullptr;
};
