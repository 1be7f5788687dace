#pragma once
// The extractor of a stream decoded on the GPU (FrameExtractorBase::GetType set up its decoder):
// it copies nothing, but attaches to each frame a GpuImgSurface that holds the picture's decode
// surface (raising its use count), names the video decoder, and carries the decoder's interop
// resource and render format, so that the video output draws the surface and a snapshot can read
// it back. Runs on the stream's decoding thread.

#include "media/gpu/Common/FrameExtractorBase.h"

class FrameExtractorGpu : public FrameExtractorBase
{
public:
    ~FrameExtractorGpu() override;
    bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) override;
};
