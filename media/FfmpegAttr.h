#pragma once
// The FFmpeg state of one video decoder, shared with its frame extractor.

extern "C" {
#include <libavcodec/avcodec.h>
}

class BorvGpuDecoderBase;

class FfmpegAttr
{
public:
    explicit FfmpegAttr(bool allowHwAcc);
    ~FfmpegAttr();
    FfmpegAttr(const FfmpegAttr &) = delete;
    FfmpegAttr &operator=(const FfmpegAttr &) = delete;

    // Releases the context (under the FFmpeg lock) and the picture.
    void Free();

    bool allowHwAcc;
    const AVCodec *codec = nullptr;
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    // Set by a hardware extractor; this build decodes on the CPU only.
    BorvGpuDecoderBase *gpuDecoder = nullptr;
};
