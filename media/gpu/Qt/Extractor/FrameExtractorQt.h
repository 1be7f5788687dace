#pragma once
// Converts decoded pictures in main memory, of any FFmpeg pixel format, into 32-bit RGB images,
// reusing the frame's picture, the cached converter and a scratch picture while size and format
// stay the same. The converter writes whole blocks of 16 pixels: a picture whose width is no
// multiple of 16 is converted into the scratch picture (rows padded, one spare row) and copied
// from there, so that nothing is written past the frame's picture. Runs on the stream's decoding
// thread.

#include <QImage>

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

    // Gives the frame an RGB32 picture of the decoded size (and, for a width that is no multiple
    // of the block width, sizes the scratch picture) and prepares the converter; false when one
    // of them is missing.
    bool UpdateSwsCtx(const QSharedPointer<VideoFrameQt> &frame, FfmpegAttr *attr);

private:
    SwsContext *m_sws = nullptr;
    AVFrame *m_dst = nullptr;
    QImage m_scratch;
};
