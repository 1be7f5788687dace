#pragma once
// Decoded pictures on their way from the video decoder to the screen. Frames are pooled by
// the video output and travel as QSharedPointer<VideoFrameQt> ("VideoFrameQtPtr"); value
// copies share the picture.

#include <QImage>
#include <QMetaType>
#include <QSharedPointer>

#include "media/GpuImgBase.h"
#include "media/VideoFrameFit.h"

class DecodedPicture;

class VideoFrameBase
{
public:
    VideoFrameBase();
    virtual ~VideoFrameBase();
    virtual void Reset();
    virtual bool IsValid() const;
    // Equal time stamps and sessions; validity is not compared.
    bool operator==(const VideoFrameBase &other) const;

    // The steady clock in µs (the clock of m_decodedAtUs).
    static qint64 SteadyNowUs();

    qint64 m_pts = 0;  // ms
    int m_sessionId = 0;
    bool m_valid = false;
    // When the decoder handed the picture out (SteadyNowUs); 0 for a frame it did not decode.
    qint64 m_decodedAtUs = 0;
};

class VideoFrameQt : public VideoFrameBase
{
public:
    VideoFrameQt();
    ~VideoFrameQt() override;
    // Clears time, session and validity and drops this frame's references to a GPU image and
    // to the decoded picture (which copies of the frame may still use). The QImage stays so that
    // the next picture of the same size reuses its memory.
    void Reset() override;
    bool IsValid() const override;
    bool IsGpuImg() const;
    // Whether the picture was fitted to a cell (m_fit), not converted at its own size.
    bool IsFitted() const { return m_fit.IsFitted(); }
    // The picture at its own size: the GPU image's copy, else the decoded picture behind a
    // fitted one, else a copy of the picture.
    QImage GetSnapshotImg() const;
    // Equal bases, the same pixel buffer and the same GPU image.
    bool operator==(const VideoFrameQt &other) const;

    // Registers the meta-type under "VideoFrameQtPtr" for queued signals; idempotent.
    static void RegisterMetaType();

    int m_flags = 0;  // bit 0: held in a list of the video output
    QImage m_image;
    QSharedPointer<GpuImgBase> m_gpuImg;
    // What m_image was made for: the cell's fit on the CPU road (m_image is the crop scaled to
    // it), else unfitted (m_image is the whole picture at its own size).
    VideoFrameFit m_fit;
    // The decoded picture's size, whatever m_image's is; empty when unknown.
    QSize m_sourceSize;
    // The decoded picture behind a fitted m_image (snapshots, fitting again); may be null.
    QSharedPointer<DecodedPicture> m_source;
};

typedef QSharedPointer<VideoFrameQt> VideoFrameQtPtr;
Q_DECLARE_METATYPE(QSharedPointer<VideoFrameQt>)
