#pragma once
// Converts decoded pictures in main memory, of any FFmpeg pixel format, into 32-bit RGB images,
// reusing the frame's picture and the cached converter while size and format stay the same.
// The converter writes whole blocks of 16 pixels: the frame's picture is an RGB32 image of the
// decoded size over a buffer of its own whose rows are padded to the block width (one spare row
// below), so that the converter writes straight into it and nothing past it. Runs on the
// stream's decoding thread.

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
    // The width of the blocks the converter writes.
    static constexpr int kBlockWidth = 16;

    // Gives the frame an RGB32 picture of the decoded size with padded rows (keeping its picture
    // when that already is one) and prepares the converter; false when one of them is missing.
    bool UpdateSwsCtx(const QSharedPointer<VideoFrameQt> &frame, FfmpegAttr *attr);

private:
    SwsContext *m_sws = nullptr;
    AVFrame *m_dst = nullptr;
};
