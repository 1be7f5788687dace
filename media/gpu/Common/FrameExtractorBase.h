#pragma once
// Turns a decoded picture into a display frame. `GetExtractor` gives a stream its extractor when
// its decoder opens: while an OpenGL renderer draws YUV pictures (FrameExtractorYuv enabled)
// pictures stay in their planes, otherwise they convert to RGB32 in main memory
// (FrameExtractorQt). The GPU device of this build is never available; a GPU device that can be
// available brings the hardware extractor and its decoder set-up with it. Extractors run on the
// stream's decoding thread.

#include <QSharedPointer>

class FfmpegAttr;
class VideoFrameQt;

class FrameExtractorBase
{
public:
    virtual ~FrameExtractorBase() = default;
    // A new extractor for the decoder's state, never null; the caller owns it. Leaves the
    // decoder's state as it is.
    static FrameExtractorBase *GetExtractor(FfmpegAttr *attr);
    virtual bool IsValid() const { return true; }
    // Fills `frame` from the picture held in `attr`; false when it could not.
    virtual bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) = 0;
};
