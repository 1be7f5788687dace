#include "media/FfmpegAttr.h"

#include "media/FFMpegCodec.h"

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
        avcodec_free_context(&context);
    }
    if (frame)
        av_frame_free(&frame);
    codec = nullptr;
}
