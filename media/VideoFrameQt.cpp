/*
 * Resets, compares and copies out pooled frames. A frame's picture may sit in m_image, in a GPU
 * image or behind m_source, and validity, equality and snapshots each look at different parts of
 * these.
 */
#include "media/VideoFrameQt.h"

#include <chrono>

#include "media/DecodedPicture.h"

VideoFrameBase::VideoFrameBase() = default;

VideoFrameBase::~VideoFrameBase() = default;

void VideoFrameBase::Reset()
{
    m_pts = 0;
    m_sessionId = 0;
    m_valid = false;
    m_decodedAtUs = 0;
}

qint64 VideoFrameBase::SteadyNowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool VideoFrameBase::IsValid() const
{
    return m_valid;
}

bool VideoFrameBase::operator==(const VideoFrameBase &other) const
{
    return m_pts == other.m_pts && m_sessionId == other.m_sessionId;
}

VideoFrameQt::VideoFrameQt()
{
    Reset();
}

VideoFrameQt::~VideoFrameQt() = default;

void VideoFrameQt::Reset()
{
    VideoFrameBase::Reset();
    m_flags = 0;
    // Only this frame's references go; the GPU image and the decoded picture release their
    // resources themselves when their last user lets go of them.
    m_gpuImg.reset();
    m_source.reset();
    m_fit = VideoFrameFit();
    m_sourceSize = QSize();
}

bool VideoFrameQt::IsValid() const
{
    // A frame holding a GPU image counts as valid even while m_valid is false.
    return m_valid || !m_gpuImg.isNull();
}

bool VideoFrameQt::IsGpuImg() const
{
    return !m_gpuImg.isNull();
}

QImage VideoFrameQt::GetSnapshotImg() const
{
    if (m_gpuImg)
        return m_gpuImg->GetSnapshotImg();
    // A fitted m_image holds only the scaled crop, so the full-size picture has to come from
    // m_source; without one, the copy below returns the crop.
    if (m_source && IsFitted())
        return m_source->Snapshot();
    return m_image.copy();
}

bool VideoFrameQt::operator==(const VideoFrameQt &other) const
{
    // Compares buffer addresses, not pixels: copies sharing a buffer match, separate buffers with
    // identical content do not.
    return VideoFrameBase::operator==(other) && m_image.constBits() == other.m_image.constBits() &&
           m_gpuImg == other.m_gpuImg;
}

void VideoFrameQt::RegisterMetaType()
{
    qRegisterMetaType<QSharedPointer<VideoFrameQt>>();
    qRegisterMetaType<QSharedPointer<VideoFrameQt>>("VideoFrameQtPtr");
}
