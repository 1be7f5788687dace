#pragma once
// Converts decoded pictures of any FFmpeg pixel format into 32-bit RGB images, reusing the
// converter while the picture's size and format stay the same.

#include "media/FrameExtractorBase.h"

struct SwsContext;

class FrameExtractorSoftware : public FrameExtractorBase
{
public:
    FrameExtractorSoftware();
    ~FrameExtractorSoftware() override;
    FrameExtractorSoftware(const FrameExtractorSoftware &) = delete;
    FrameExtractorSoftware &operator=(const FrameExtractorSoftware &) = delete;

    bool IsValid() const override;
    bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) override;

private:
    SwsContext *m_sws = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_format = -1;
};
