/*
 * Brings up a GPU driver in stages and builds stream decoders on it. Init runs libraries,
 * interface and device in that order, and a failure at any stage releases them all. CreateDecoder
 * then picks a mode, render format and configuration, creates the surfaces and the video decoder,
 * and fills FFmpeg's context. The mode list and format cache are filled on first use and stay
 * until the device is released. CheckCapability can still turn availability off when pictures
 * cannot be shared.
 */
#include "media/gpu/Hw/GpuDevice.h"

#include <QMutexLocker>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "core/JournalSender.h"
#include "media/FfmpegLib.h"
#include "media/gpu/Common/GpuUtils.h"
#include "media/gpu/Hw/FfmpegHwDriver.h"
#include "media/gpu/Hw/GpuChecker.h"
#include "media/gpu/Hw/GpuDecoder.h"
#include "media/gpu/Hw/InteropResource.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"

namespace GpuDevice_ {
// A function-local static is built at its first use, so the factory can be set from any point of
// start-up.
GpuDevice::DriverFactory &Factory()
{
    static GpuDevice::DriverFactory factory;
    return factory;
}

// Releases every surface of a failed creation that the decoder did not take over.
void ReleaseAll(std::vector<GpuSurface *> &surfaces)
{
    for (GpuSurface *s : surfaces) {
        if (s)
            s->Release();
    }
    surfaces.clear();
}
} // namespace GpuDevice_

GpuDevice::GpuDevice(std::unique_ptr<GpuDriver> driver) : m_driver(std::move(driver))
{
}

GpuDevice::~GpuDevice()
{
    Release();
}

void GpuDevice::SetDriverFactory(DriverFactory factory)
{
    GpuDevice_::Factory() = std::move(factory);
}

std::unique_ptr<GpuDriver> GpuDevice::MakeDriver()
{
    if (GpuDevice_::Factory())
        return GpuDevice_::Factory()();
    return std::unique_ptr<GpuDriver>(new FfmpegHwDriver());
}

QMutex &GpuDevice::DecoderMutex()
{
    static QMutex mutex;
    return mutex;
}

void GpuDevice::Init()
{
    // The chain stops at the first failing step, since each one relies on the step before it.
    if (m_driver && LoadDll() && CreateInterface() && CreateDevice()) {
        m_available = true;
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "GPU decoding on [%s][%s]", qUtf8Printable(m_gpuName),
                 qUtf8Printable(m_gpuVendorName));
        return;
    }
    m_available = false;
    // Read before the release: the driver answers for the step that failed.
    const QString absence = m_driver ? m_driver->Absence() : QString();
    Release();
    // A machine without a GPU, or a build without a decoder service for it, is how things are:
    // one line says so at start-up, and only a failure nobody expects is an error.
    if (absence.isEmpty()) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to initialize gpu device");
    } else {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "No GPU decoding (%s): video decodes in software",
                 qUtf8Printable(absence));
    }
}

bool GpuDevice::LoadDll()
{
    // Starts from an unloaded state, so that a repeated Init does not load on top of an earlier
    // one.
    m_driver->ReleaseLibraries();
    if (m_driver->LoadLibraries()) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Load dlls success");
        return true;
    }
    m_driver->ReleaseLibraries();
    // Only missing libraries get a text of their own; the later steps leave m_errorMsgId as it
    // was.
    m_errorMsgId = StrTable::vtry_client_setting_gpu_no_library;
    return false;
}

bool GpuDevice::CreateInterface()
{
    if (m_driver->CreateInterface())
        return true;
    m_driver->ReleaseInterface();
    return false;
}

bool GpuDevice::CreateDevice()
{
    // Drops the earlier device together with the mode list and format cache filled from it.
    ReleaseDevice();
    const int adapters = m_driver->GetAdapterCount();
    if (adapters <= 0)
        return false;
    m_hevcAllowed = false;
    for (int i = 0; i < adapters; ++i) {
        GpuAdapterInfo info;
        if (!m_driver->GetAdapterIdentifier(i, &info)) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Failed to get an adapter info [%d]", i);
            continue;
        }
        m_gpuName = info.description;
        m_gpuVendorName = GpuUtils::GetVendorName(info.vendorId);
        // Only adapter 0 can allow HEVC. If its identity cannot be read, the names come from the
        // next readable adapter and HEVC stays off.
        if (i == 0)
            m_hevcAllowed = GpuUtils::IsHevcAllow(info.vendorId, info.deviceId);
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "%d. [%s][%s]", i, qUtf8Printable(m_gpuName), qUtf8Printable(m_gpuVendorName));
        break;
    }
    QString error;
    if (!m_driver->CreateDevice(&error)) {
        // For an expected absence Init writes the single journal line, so no error is logged here.
        if (m_driver->Absence().isEmpty())
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "%s", qUtf8Printable(error));
        ReleaseDevice();
        return false;
    }
    m_deviceReady = true;
    return true;
}

void GpuDevice::ReleaseDevice()
{
    if (m_driver)
        m_driver->ReleaseDevice();
    m_deviceReady = false;
    // Decoding threads read both caches under this mutex, so clearing them needs it too. The mutex
    // is not recursive: a caller already holding it would deadlock here.
    QMutexLocker locker(&DecoderMutex());
    m_renderFormatCache.clear();
    m_decoderGuids.clear();
}

void GpuDevice::Release()
{
    ReleaseDevice();
    if (m_driver) {
        // Undoes Init in reverse, device first and libraries last, since each layer is built on
        // the next.
        m_driver->ReleaseInterface();
        m_driver->ReleaseLibraries();
    }
}

bool GpuDevice::IsCodecAllowed(const int &codecId)
{
    return codecId == AV_CODEC_ID_H264 || (codecId == AV_CODEC_ID_HEVC && m_hevcAllowed);
}

bool GpuDevice::IsVideoTypeAllow(const VIDEO_TYPE &type)
{
    static const VIDEO_TYPE allowed[] = {VIDEO_TYPE_H264, VIDEO_TYPE_H264_PLUS, VIDEO_TYPE_H265, VIDEO_TYPE_H265_PLUS};
    for (VIDEO_TYPE t : allowed) {
        if (t == type)
            return true;
    }
    return false;
}

bool GpuDevice::HasSupportRenderFormat(const GpuGuid *guid, uint32_t &format)
{
    // The key is the GUID's address, not its value, so callers pass the pointer from the mode
    // table, which stays the same between calls. Failures are not cached and are asked again.
    const auto cached = m_renderFormatCache.constFind(guid);
    if (cached != m_renderFormatCache.constEnd()) {
        format = *cached;
        return true;
    }
    std::vector<uint32_t> targets;
    if (!m_driver->GetDecoderRenderTargets(*guid, &targets)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to get decoder render targets");
        return false;
    }
    // The outer loop walks our own table, so its order decides: if the table has A before B and
    // the driver offers B, A, the choice is A.
    for (const d3d_format_t *f = GpuUtils::GetD3dRenderFormatArray(); f->name; ++f) {
        for (uint32_t t : targets) {
            if (t == f->format) {
                m_renderFormatCache.insert(guid, f->format);
                format = f->format;
                return true;
            }
        }
    }
    return false;
}

bool GpuDevice::SetHwSupportCodec(AVCodecContext *ctx, GpuGuid &guid, uint32_t &format)
{
    // The caller holds DecoderMutex, as both callers here do, because this list and the format
    // cache are filled without a lock of their own.
    if (m_decoderGuids.empty()) {
        if (!m_driver->GetDecoderDeviceGuids(&m_decoderGuids)) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to get hardware decoder supported codec");
            // An empty list means not yet asked, so clearing a partial answer makes the next call
            // ask the driver again.
            m_decoderGuids.clear();
            return false;
        }
        for (const GpuGuid &g : m_decoderGuids) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG2, "0x%x, 0x%x, 0x%x, 0x%x, 0x%x, 0x%x, 0x%x, 0x%x, 0x%x, 0x%x, 0x%x",
                     g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5],
                     g.Data4[6], g.Data4[7]);
        }
    }
    guid = GpuGuid();
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Check : CodecId [%d]", static_cast<int>(ctx->codec_id));
    for (const dxva2_mode_t *mode = GpuUtils::GetDxva2ModeArray(); mode->name; ++mode) {
        // Table entries with codec 0 name modes that are never chosen here.
        if (mode->codec == 0 || mode->codec != ctx->codec_id)
            continue;
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Check %s", mode->name);
        for (const GpuGuid &g : m_decoderGuids) {
            if (g != *mode->guid)
                continue;
            // A mode needs both a fitting profile and a usable render format; if either is
            // missing, the search goes on with later table entries.
            if (GpuUtils::IsSupportProfile(mode, ctx->profile) && HasSupportRenderFormat(mode->guid, format)) {
                guid = *mode->guid;
                VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Use [%s] as decoder, render format [%x]", mode->name, format);
                return true;
            }
        }
    }
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "No match codec [%d] or profile [%d]", static_cast<int>(ctx->codec_id),
             ctx->profile);
    return false;
}

int GpuDevice::SelectConfig(AVCodecID codec, const GpuDecoderConfig *configs, int count, GpuDecoderConfig *chosen)
{
    // Encryption outweighs the bitstream kind: unencrypted configurations score 17 or 18,
    // encrypted ones 1 or 2. An unencrypted kind 1 (17) thus beats an encrypted kind 2 (2). With a
    // score of 0, *chosen is left untouched.
    int bestScore = 0;
    for (int i = 0; i < count; ++i) {
        const GpuDecoderConfig &c = configs[i];
        int score;
        if (c.ConfigBitstreamRaw == 1)
            score = 1;
        else if (c.ConfigBitstreamRaw == 2 && codec == AV_CODEC_ID_H264)
            score = 2;
        else
            continue;
        if (GpuUtils::IsNoEncrypt(&c.guidConfigBitstreamEncryption))
            score += 16;
        // The strict comparison keeps the first of equally scored configurations.
        if (score > bestScore) {
            bestScore = score;
            *chosen = c;
        }
    }
    if (bestScore == 0)
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to find a supported decoder configuration");
    return bestScore;
}

BorvGpuDecoderBase *GpuDevice::CreateDecoder(AVCodecContext *ctx)
{
    QMutexLocker locker(&DecoderMutex());
    // A decoder is made only by the current device instance, and only between a successful
    // CreateDevice and ReleaseDevice.
    if (BorvGpuDeviceBase::GetInstance() != this || !m_deviceReady || !ctx)
        return nullptr;
    const QPair<int, int> coded = GpuUtils::GetCodedSize(ctx);
    // The surfaces get the aligned size, while the description given to the driver below keeps the
    // coded size.
    const int alignedWidth = GpuUtils::AlignValue(coded.first, ctx->codec_id);
    const int alignedHeight = GpuUtils::AlignValue(coded.second, ctx->codec_id);
    std::unique_ptr<GpuDecoder> decoder(new GpuDecoder(ctx, m_driver.get()));
    if (!SetHwSupportCodec(ctx, decoder->m_guid, decoder->m_renderFormat))
        return nullptr;

    const int count = decoder->GetSurfaceCount();
    std::vector<GpuSurface *> surfaces;
    if (!m_driver->CreateSurfaces(alignedWidth, alignedHeight, decoder->m_renderFormat, count, &surfaces) ||
        static_cast<int>(surfaces.size()) < count) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to create surface, codec %d, count %d, size %dx%d [%s] %d",
                 static_cast<int>(ctx->codec_id), count, alignedWidth, alignedHeight, "E_FAIL", decoder->m_renderFormat);
        // The decoder has taken nothing over yet, so whatever the driver did create must be
        // released here.
        GpuDevice_::ReleaseAll(surfaces);
        return nullptr;
    }
    // From here the decoder owns these references, and each early return below frees them through
    // the unique_ptr. The local array still holds the same pointers for CreateVideoDecoder.
    decoder->SetSurfaceVector(surfaces.data());
    // Surfaces beyond the count are not the decoder's: give them back.
    for (size_t i = static_cast<size_t>(count); i < surfaces.size(); ++i)
        surfaces[i]->Release();

    GpuVideoDesc desc;
    desc.SampleWidth = coded.first;
    desc.SampleHeight = coded.second;
    desc.Format = decoder->m_renderFormat;
    std::vector<GpuDecoderConfig> configs;
    if (!m_driver->GetDecoderConfigurations(decoder->m_guid, desc, &configs)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to get decoder configuration [%s] [%dx%d] [%x]", "E_FAIL",
                 coded.first, coded.second, decoder->m_renderFormat);
        return nullptr;
    }
    if (SelectConfig(ctx->codec_id, configs.data(), static_cast<int>(configs.size()), &decoder->m_config) < 1)
        return nullptr;
    decoder->m_videoDecoder =
        m_driver->CreateVideoDecoder(decoder->m_guid, desc, decoder->m_config, surfaces.data(), count);
    if (!decoder->m_videoDecoder) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to create Decoder [%s]", "E_FAIL");
        return nullptr;
    }
    // Comes after the video decoder is stored, because SetupHwCtx copies that pointer into the
    // context. The context belongs to the decoder, which must therefore outlive its use by ctx.
    ctx->hwaccel_context = decoder->SetupHwCtx(ctx);
    if (!ctx->hwaccel_context)
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to setup hwctx");
    decoder->m_interop = std::make_shared<InteropResource>(m_driver.get());
    // The source rectangle is the picture size from ctx, not the coded or aligned size, which may
    // include padding.
    decoder->m_interop->SetSrcRect(QSize(ctx->width, ctx->height));
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Create decoder success");
    return decoder.release();
}

void GpuDevice::CheckCapability(QWidget *)
{
    // Any value other than 0 means the check has already run.
    if (m_totalFpsArea != 0)
        return;
    // Set before the early returns, so that a failed check leaves a budget of 1 and is not
    // repeated.
    m_totalFpsArea = 1;
    if (!m_available)
        return;
    GpuChecker checker(m_driver.get());
    // Pictures that cannot be shared with the renderer would leave every GPU-decoded cell black:
    // such a device is not available, and every stream decodes in software.
    const bool interop = checker.CheckEgl();
    m_available = m_available && interop;
    if (!m_available) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Interop check failed, gpu decoding is off");
        return;
    }
    const AVCodec *codec = FfmpegLib::avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return;
    AVCodecContext *ctx = FfmpegLib::avcodec_alloc_context3(codec);
    if (!ctx || FfmpegLib::avcodec_open2(ctx, codec, nullptr) < 0) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to test capabilities");
        // avcodec_free_context accepts a pointer to null, so this also covers a failed allocation.
        FfmpegLib::avcodec_free_context(&ctx);
        return;
    }
    GpuGuid guid;
    uint32_t format = 0;
    bool supported;
    {
        // Only the mode choice touches the shared caches; the lock ends before the slower surface
        // creation and timing.
        QMutexLocker locker(&DecoderMutex());
        supported = SetHwSupportCodec(ctx, guid, format);
    }
    if (!supported) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to get support codec");
    } else {
        std::vector<GpuSurface *> surfaces;
        if (!m_driver->CreateSurfaces(1280, 720, format, 1, &surfaces) || surfaces.empty()) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to create test surface [%s] %x", "E_FAIL", format);
        } else {
            // Replaces the placeholder 1 with the measured budget.
            m_totalFpsArea = checker.EvaluateStretch(surfaces.front(), QSize(1280, 720));
        }
        // Runs after success and failure alike, so surfaces from a creation that failed part-way
        // are released too.
        GpuDevice_::ReleaseAll(surfaces);
    }
    FfmpegLib::avcodec_free_context(&ctx);
}
