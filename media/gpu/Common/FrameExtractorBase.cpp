/*
 * Chooses how a stream's decoded pictures are extracted: on the GPU when device, user setting,
 * codec and picture size all permit it, otherwise by one of two software extractors picked by the
 * rendering road. The GPU test is more than a question, since on success it has already installed
 * a decoder in the codec context. It must therefore run before the codec starts decoding.
 */
#include "media/gpu/Common/FrameExtractorBase.h"

#include <QSettings>

#include <memory>

#include "core/JournalSender.h"
#include "core/VideoRoad.h"
#include "media/FfmpegAttr.h"
#include "media/gpu/Common/BorvGpuDecoderBase.h"
#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/gpu/Common/ExtraDataReaderH264.h"
#include "media/gpu/Common/ExtraDataReaderHevc.h"
#include "media/gpu/Hw/FrameExtractorGpu.h"
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"
#include "media/gpu/Qt/Extractor/FrameExtractorYuv.h"
#include "platform/ClientSettingsStore.h"

FrameExtractorBase *FrameExtractorBase::GetExtractor(FfmpegAttr *attr)
{
    if (GetType(attr))
        return new FrameExtractorGpu();
    // Decided once for the process (and again when the user changes the mode): the stream's
    // decoding thread may wait here for the renderer probe that the first cell started.
    if (VideoRoad::Instance()->Get().road == VideoRoad::ROAD_OPENGL)
        return new FrameExtractorYuv();
    return new FrameExtractorQt();
}

bool FrameExtractorBase::GetType(FfmpegAttr *attr)
{
    BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
    AVCodecContext *ctx = attr ? attr->context : nullptr;
    // The order matters: a null attr gives a null ctx, so neither is dereferenced before it has
    // been checked.
    if (!device || !ctx || !attr->allowHwAcc || !device->IsAvailable() || !device->IsCodecAllowed(ctx->codec_id))
        return false;
    // The stored setting, as the client's settings keep it (off by default).
    if (!ClientSettingsStore::Open()->value(QStringLiteral("EnableGpuDecoder"), false).toBool())
        return false;
    if ((ctx->codec_id != AV_CODEC_ID_H264 && ctx->codec_id != AV_CODEC_ID_HEVC) || !ctx->extradata ||
        ctx->extradata_size <= 0)
        return false;
    int width = 0;
    int height = 0;
    if (ctx->codec_id == AV_CODEC_ID_H264) {
        ExtraDataReaderH264 reader;
        reader.Init(ctx->extradata, ctx->extradata_size);
        reader.GetResolution(width, height);
    } else {
        ExtraDataReaderHevc reader;
        reader.Init(ctx->extradata, ctx->extradata_size);
        reader.GetResolution(width, height);
    }
    // A size of 0 x 0 is how both readers report extradata they could not use; the stream then
    // stays with software decoding.
    if (width <= 0 || height <= 0)
        return false;
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Gpu frame size[w%d x h%d]", width, height);
    // Set before CreateDecoder, which receives the context with the size already in it.
    ctx->width = width;
    ctx->height = height;
    BorvGpuDecoderBase *decoder = device->CreateDecoder(ctx);
    if (!decoder)
        return false;
    // The previous decoder is deleted only once its replacement exists, so a failed creation
    // leaves it in place. SetupCodecCtx then points the context at the new one.
    delete attr->gpuDecoder;
    attr->gpuDecoder = decoder;
    decoder->SetupCodecCtx(ctx);
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Successed to setup hardware decoder setup");
    return true;
}
