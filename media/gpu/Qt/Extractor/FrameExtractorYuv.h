#pragma once
// Hands decoded pictures to a renderer that converts colours on the GPU: a picture of an
// accepted 4:2:0 layout travels as a GpuImgYuv that references the decoder's buffers (no
// conversion, no copy); any other picture is converted to RGB32 in main memory as
// FrameExtractorQt does. The player turns this road on (SetEnabled) once a renderer that draws
// such pictures exists; streams opened afterwards take it. Runs on the stream's decoding thread;
// SetEnabled from any thread.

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

    // Whether streams opened from now on keep their pictures in YUV.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    std::unique_ptr<FrameExtractorQt> m_rgb;
};
