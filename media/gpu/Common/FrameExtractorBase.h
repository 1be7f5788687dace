#pragma once
// Turns a decoded picture into a display frame. `GetExtractor` gives a stream its extractor when
// its decoder opens. `GetType` decides whether the stream is decoded on the GPU and sets that up:
// the GPU device must be available and allow the codec, the stream must allow hardware decoding,
// the client setting "EnableGpuDecoder" must be on, and the stream must be H.264 or HEVC with
// parameter sets in its extradata that give the picture size; then the device makes the stream's
// decoder, which is stored in the decoder state and hooked into the codec context, and the
// pictures stay on decode surfaces (FrameExtractorGpu). Otherwise, on the OpenGL road
// (VideoRoad), pictures stay in their YUV planes (FrameExtractorYuv); on the CPU road they are
// converted to RGB32 in main memory, fitted to the stream's cell (FrameExtractorQt). This build's own device
// is never available, so only a test's device (over a fake or soft driver) takes the GPU road. Runs on the
// stream's decoding thread.

#include <QSharedPointer>

class FfmpegAttr;
class VideoFrameQt;

class FrameExtractorBase
{
public:
    virtual ~FrameExtractorBase() = default;
    // A new extractor for the decoder's state, never null; the caller owns it. The GPU road
    // (GetType true) leaves the state with its GPU decoder.
    static FrameExtractorBase *GetExtractor(FfmpegAttr *attr);
    // Whether the stream decodes on the GPU; when true its decoder is made, stored in `attr` and
    // set up on the codec context, whose width and height become the extradata's picture size.
    static bool GetType(FfmpegAttr *attr);
    virtual bool IsValid() const { return true; }
    // Fills `frame` from the picture held in `attr`; false when it could not.
    virtual bool ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr) = 0;
};
