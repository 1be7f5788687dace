#pragma once
// The CPU road's extractor: converts decoded pictures in main memory, of any FFmpeg pixel format,
// into 32-bit RGB images on the decoding thread, in one libswscale pass (PictureScaler). While
// the stream's cell asks for a fit (its size in device pixels and its zoom, read from the
// engine's context for every picture), the picture is converted straight to it, the crop scaled
// to the cell, and the frame keeps the decoded picture beside it for snapshots and fitting
// again; otherwise (fisheye dewarping, client analytics, a cell of no known size) the whole
// picture at its own size. The frame's picture is reused while size and layout stay the same,
// the converter while sizes and format do. Runs on the stream's decoding thread.

#include "media/PictureScaler.h"
#include "media/gpu/Common/FrameExtractorBase.h"

class FrameExtractorQt : public FrameExtractorBase
{
public:
    FrameExtractorQt();
    ~FrameExtractorQt() override;
    FrameExtractorQt(const FrameExtractorQt &) = delete;
    FrameExtractorQt &operator=(const FrameExtractorQt &) = delete;

    bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) override;
    // The width of the blocks the converter writes.
    static constexpr int kBlockWidth = PictureScaler::kBlockWidth;

    const PictureScaler &GetScaler() const { return m_scaler; }

private:
    PictureScaler m_scaler;
};
