#pragma once
// Converts decoded pictures in main memory, of any FFmpeg pixel format, into 32-bit RGB images,
// reusing the frame's picture and the cached converter while size and format stay the same.
// Runs on the stream's decoding thread.

#include "media/gpu/Common/FrameExtractorBase.h"

struct AVFrame;
struct SwsContext;

class FrameExtractorQt : public FrameExtractorBase
{
public:
    FrameExtractorQt();
    ~FrameExtractorQt() override;
    FrameExtractorQt(const FrameExtractorQt &) = delete;
    FrameExtractorQt &operator=(const FrameExtractorQt &) = delete;

    bool IsValid() const override;
    bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) override;
    // Gives the frame an RGB32 picture for the decoded size (width rounded up to a multiple of 8)
    // and prepares the converter; false when either is missing.
    bool UpdateSwsCtx(const QSharedPointer<VideoFrameQt> &frame, FfmpegAttr *attr);

private:
    SwsContext *m_sws = nullptr;
    AVFrame *m_dst = nullptr;
};
