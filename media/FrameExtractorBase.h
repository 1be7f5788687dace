#pragma once
// Copies a decoded picture into a display frame. This build decodes on the CPU only, so the
// extractor is always the software one (scaling and colour conversion through libswscale).

#include <QSharedPointer>

class FfmpegAttr;
class VideoFrameQt;

class FrameExtractorBase
{
public:
    virtual ~FrameExtractorBase() = default;
    // A new extractor for the decoder's state, never null; the caller owns it.
    static FrameExtractorBase *GetExtractor(FfmpegAttr *attr);
    virtual bool IsValid() const = 0;
    // Copies the picture held in `attr` into `frame`; false on failure.
    virtual bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) = 0;
};
