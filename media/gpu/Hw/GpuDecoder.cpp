/*
 * Keeps a fixed pool of decode surfaces and lends them to FFmpeg by use count. SetSurfaceVector
 * fills two lists with the same indexes: records with counts, and the bare pointers FFmpeg's
 * context needs. The handle lent with a picture is the address of a record's shared pointer inside
 * the list, and returning, describing and looking up a picture all go through it.
 */
#include "media/gpu/Hw/GpuDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "core/JournalSender.h"
#include "media/gpu/Common/GpuUtils.h"
#include "media/gpu/Common/SurfaceInfo.h"
#include "media/gpu/Hw/InteropResource.h"

GpuDecoder::GpuDecoder(AVCodecContext *ctx, GpuDriver *driver)
    : m_driver(driver), m_surfaceCount(UpdateSurfaceCount(ctx ? ctx->codec_id : AV_CODEC_ID_NONE))
{
}

GpuDecoder::~GpuDecoder()
{
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Delete GpuDecoder()");
    ReleaseSurface();
    ReleaseDecoder();
    m_interop.reset();
}

int GpuDecoder::UpdateSurfaceCount(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC ? 18 : 6;
}

void GpuDecoder::SetSurfaceVector(GpuSurface *const *surfaces)
{
    // The array must hold at least m_surfaceCount entries. No reference is added: the caller's own
    // passes to the pool.
    ReleaseSurface();
    for (int i = 0; i < m_surfaceCount; ++i) {
        m_surfaceInfos.push_back(std::make_shared<SurfaceInfo>(surfaces[i]));
        m_surfaces.push_back(surfaces[i]);
    }
}

void GpuDecoder::ReleaseSurface()
{
    // Gives up only the pool's reference; an image that called Hold() has its own and keeps the
    // surface alive.
    for (GpuSurface *surface : m_surfaces) {
        if (surface)
            surface->Release();
    }
    m_surfaces.clear();
    m_surfaceInfos.clear();
}

void GpuDecoder::ReleaseDecoder()
{
    delete m_videoDecoder;
    m_videoDecoder = nullptr;
}

void *GpuDecoder::SetupHwCtx(AVCodecContext *)
{
    // The context points into this object (m_config and the m_surfaces array), so it is valid only
    // while the decoder lives and the list is unchanged. Surfaces and video decoder must be set
    // before this call.
    m_hwCtx = GpuHwContext();
    if (GpuUtils::IsIntelClearVideo(&m_guid)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Work around for DXVA2 and old Intel GPUs with ClearVideo interface");
        m_hwCtx.workaround = 2;
    }
    m_hwCtx.decoder = m_videoDecoder;
    m_hwCtx.cfg = &m_config;
    m_hwCtx.surface_count = static_cast<unsigned>(m_surfaces.size());
    m_hwCtx.surface = m_surfaces.data();
    return &m_hwCtx;
}

bool GpuDecoder::GetVaBuffer(void **opaque, uint8_t **data)
{
    for (int i = 0; i < m_surfaceCount && i < static_cast<int>(m_surfaceInfos.size()); ++i) {
        std::shared_ptr<SurfaceInfo> &info = m_surfaceInfos[i];
        if (info->useCount.load() != 0)
            continue;
        // The raised count keeps the surface from being lent again until ReleaseVaBuffer lowers it
        // and other holders have dropped it.
        info->useCount.fetch_add(1);
        *opaque = &info;
        *data = reinterpret_cast<uint8_t *>(info->surface);
        return true;
    }
    return false;
}

void GpuDecoder::ReleaseVaBuffer(void *opaque, uint8_t *)
{
    if (auto *info = static_cast<std::shared_ptr<SurfaceInfo> *>(opaque))
        (*info)->useCount.fetch_sub(1);
}

AVPixelFormat GpuDecoder::GetSupportPixelFormat()
{
    return m_driver ? m_driver->GetDecodePixelFormat(m_renderFormat) : AV_PIX_FMT_NONE;
}

void GpuDecoder::DescribeVaBuffer(AVFrame *frame)
{
    if (auto *info = static_cast<std::shared_ptr<SurfaceInfo> *>(frame->opaque)) {
        if ((*info)->surface)
            (*info)->surface->DescribeFrame(frame);
    }
}

std::shared_ptr<SurfaceInfo> GpuDecoder::SurfaceOf(void *opaque)
{
    auto *info = static_cast<std::shared_ptr<SurfaceInfo> *>(opaque);
    // Returns a copy of the shared pointer, so the record can outlive the decoder's list.
    return info ? *info : nullptr;
}
