#include "media/FfmpegAttr.h"

#include "media/FFMpegCodec.h"
#include "media/FfmpegLib.h"
#include "media/gpu/Common/BorvGpuDecoderBase.h"

FfmpegAttr::FfmpegAttr(bool allowHw) : allowHwAcc(allowHw)
{
}

FfmpegAttr::~FfmpegAttr()
{
    Free();
}

void FfmpegAttr::Free()
{
    if (context) {
        std::lock_guard<std::mutex> locker(FFMpegLock());
        if (gpuDecoder)
            gpuDecoder->close(context);
        FfmpegLib::avcodec_free_context(&context);
    }
    if (frame)
        FfmpegLib::av_frame_free(&frame);
    // After the context and the picture: their buffers give surfaces back to the decoder.
    delete gpuDecoder;
    gpuDecoder = nullptr;
    codec = nullptr;
}
