/*
 * Keeps one counted reference to an FFmpeg frame, replaced by Set(), and turns it into images on
 * request through a scaler.
 */
#include "media/DecodedPicture.h"

#include "media/FfmpegLib.h"
#include "media/PictureScaler.h"

DecodedPicture::DecodedPicture() = default;

DecodedPicture::~DecodedPicture()
{
    if (m_picture) {
        FfmpegLib::av_frame_free(&m_picture);
    }
}

bool DecodedPicture::Set(const AVFrame *picture)
{
    // The old reference goes before the new picture is checked, so a refused picture leaves the
    // object empty rather than with the previous one.
    if (m_picture) {
        FfmpegLib::av_frame_free(&m_picture);
    }
    if (!picture || !picture->buf[0] || picture->width <= 0 || picture->height <= 0) {
        return false;
    }
    m_picture = FfmpegLib::av_frame_alloc();
    if (!m_picture) {
        return false;
    }
    if (FfmpegLib::av_frame_ref(m_picture, picture) < 0) {
        FfmpegLib::av_frame_free(&m_picture);
        return false;
    }
    return true;
}

QSize DecodedPicture::GetSize() const
{
    return m_picture ? QSize(m_picture->width, m_picture->height) : QSize();
}

QImage DecodedPicture::Snapshot() const
{
    return Fit(VideoFrameFit());
}

QImage DecodedPicture::Fit(const VideoFrameFit &fit) const
{
    if (!m_picture) {
        return QImage();
    }
    // A scaler per call keeps this method free of state shared between reading threads.
    PictureScaler scaler;
    QImage image;
    if (!scaler.Convert(m_picture, fit, image)) {
        return QImage();
    }
    return image;
}
