#pragma once
// The FFmpeg state of one video decoder, shared with its frame extractor.

extern "C" {
#include <libavcodec/avcodec.h>
}

class BorvGpuDecoderBase;
class GlobalInfoBase;

class FfmpegAttr
{
public:
    explicit FfmpegAttr(bool allowHwAcc);
    ~FfmpegAttr();
    FfmpegAttr(const FfmpegAttr &) = delete;
    FfmpegAttr &operator=(const FfmpegAttr &) = delete;

    // Releases the context (under the FFmpeg lock, after the GPU decoder's close), the picture,
    // then the GPU decoder.
    void Free();

    bool allowHwAcc;
    // The player's engine context: the extractor reads the cell's fit from it for every picture.
    GlobalInfoBase *info = nullptr;
    const AVCodec *codec = nullptr;
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    // The stream's GPU decoder when it decodes on the GPU (FrameExtractorBase::GetType); owned.
    BorvGpuDecoderBase *gpuDecoder = nullptr;
};
