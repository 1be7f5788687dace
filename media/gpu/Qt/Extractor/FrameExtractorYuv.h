#pragma once
// Hands decoded pictures to a renderer that converts colours on the GPU: a picture of an
// accepted 4:2:0 layout travels as a GpuImgYuv that references the decoder's buffers (no
// conversion, no copy); any other picture is converted to RGB32 in main memory as
// FrameExtractorQt does. Streams take it on the OpenGL road (VideoRoad). Runs on the stream's
// decoding thread.

#include <memory>

#include "media/gpu/Common/FrameExtractorBase.h"

class FrameExtractorQt;

class FrameExtractorYuv : public FrameExtractorBase
{
public:
    FrameExtractorYuv();
    ~FrameExtractorYuv() override;

    bool IsValid() const override;
    bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) override;

private:
    std::unique_ptr<FrameExtractorQt> m_rgb;
};
