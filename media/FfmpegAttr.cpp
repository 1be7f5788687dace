#include "media/FfmpegAttr.h"

#include "media/FFMpegCodec.h"
#include "media/FfmpegLib.h"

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
        FfmpegLib::avcodec_free_context(&context);
    }
    if (frame)
        FfmpegLib::av_frame_free(&frame);
    codec = nullptr;
}
