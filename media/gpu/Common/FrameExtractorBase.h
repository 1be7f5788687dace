#pragma once
// Turns a decoded picture into a display frame. `GetExtractor` decides per stream, when its decoder
// opens, between hardware decoding (when the GPU device can take the stream) and conversion in
// main memory. Extractors run on the stream's decoding thread.

#include <QSharedPointer>

class FfmpegAttr;
class VideoFrameQt;

class FrameExtractorBase
{
public:
    virtual ~FrameExtractorBase() = default;
    // A new extractor for the decoder's state, never null; the caller owns it.
    static FrameExtractorBase *GetExtractor(FfmpegAttr *attr);
    // Whether the stream is decoded on the GPU; sets up its GPU decoder when it is.
    static bool GetType(FfmpegAttr *attr);
    virtual bool IsValid() const { return true; }
    // Fills `frame` from the picture held in `attr`; false when it could not.
    virtual bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) = 0;
};
