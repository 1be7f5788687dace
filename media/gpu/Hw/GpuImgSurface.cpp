/*
 * Holds a decoded picture on its GPU surface and, when a snapshot is asked for, reads it back into
 * main memory. SetSurfaceInfo and Reset keep the record's use count in step with m_surface.
 * CopyFromSurface locks the surface, copies its planes into a YUV420P frame, unlocks, and only
 * then converts to RGBA. The picture size comes from the base class and must be positive for a
 * snapshot.
 */
#include "media/gpu/Hw/GpuImgSurface.h"

extern "C" {
#include <libavutil/frame.h>
}

#include "core/JournalSender.h"
#include "media/gpu/Common/GpuDriver.h"
#include "media/gpu/Common/SurfaceInfo.h"

namespace GpuImgSurfaceFile {

constexpr uint32_t kNV12 = GpuFourCC('N', 'V', '1', '2');
constexpr uint32_t kYV12 = GpuFourCC('Y', 'V', '1', '2');

// Unlocks the surface when the copy is done or abandoned.
class SurfaceLock
{
public:
    // A null surface or a failed Lock leaves m_locked false, so the destructor never unlocks what
    // was not locked.
    SurfaceLock(GpuSurface *surface, GpuLockedRect *rect) : m_surface(surface)
    {
        m_locked = surface && surface->Lock(rect);
    }
    ~SurfaceLock()
    {
        if (m_locked) {
            m_surface->Unlock();
        }
    }
    bool IsLocked() const { return m_locked; }

private:
    GpuSurface *m_surface;
    bool m_locked = false;
};

}  // namespace GpuImgSurfaceFile

GpuImgSurface::~GpuImgSurface()
{
    Reset();
}

bool GpuImgSurface::SetSurfaceInfo(const std::shared_ptr<SurfaceInfo> &info)
{
    // Holding the same record twice would raise its use count with only one Drop to follow.
    if (info != m_surface) {
        if (info) {
            // The new record is held before the old one is dropped; a null `info` just lets the
            // old one go.
            info->Hold();
        }
        if (m_surface) {
            m_surface->Drop();
        }
        m_surface = info;
    }
    return m_surface != nullptr;
}

bool GpuImgSurface::SetDecoder(GpuVideoDecoder *decoder)
{
    m_decoder = decoder;
    return m_decoder != nullptr;
}

void GpuImgSurface::Reset()
{
    m_decoder = nullptr;
    if (m_surface) {
        // Drop needs the record, so it comes before the pointer is cleared.
        m_surface->Drop();
        m_surface.reset();
    }
    m_interop.reset();
    m_format = 0;
}

QImage GpuImgSurface::GetSnapshotImg()
{
    return CopyFromSurface(m_format);
}

QImage GpuImgSurface::CopyFromSurface(uint32_t format)
{
    using namespace GpuImgSurfaceFile;
    const bool known = format == kNV12 || format == kYV12;
    if (!m_surface || !m_surface->surface || !known || m_width <= 0 || m_height <= 0) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Surface Info is null [%d] Format[%d]", m_surface ? 0 : 1,
                 static_cast<int>(format));
        return QImage();
    }
    const int w = m_width;
    const int h = m_height;
    AVFrame *src = GetFrame(AV_PIX_FMT_YUV420P, w, h);
    AVFrame *dst = GetFrame(AV_PIX_FMT_RGBA, w, h);
    QImage image;
    bool copied = false;
    if (src && dst) {
        GpuLockedRect rect;
        // The lock lives only in this block, so the surface is free again before the slower colour
        // conversion starts.
        SurfaceLock lock(m_surface->surface, &rect);
        if (!lock.IsLocked() || rect.pitches[0] == 0 || !rect.planes[0] || !rect.planes[1]) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "D3D lock pitch is 0");
        } else if (format == kNV12) {
            CopyFromNv12(src, rect.planes, rect.pitches, w, h);
            copied = true;
        } else if (rect.planes[2]) {
            // YV12 has three separate planes, so the third is checked here; NV12 keeps both chroma
            // parts in the second.
            CopyFromYV12(src, rect.planes, rect.pitches, w, h);
            copied = true;
        }
    }
    if (copied && Yuv2RgbImg(src, dst, w, h)) {
        // This QImage only wraps the memory of dst, which is freed below, so copy() gives the
        // result pixels of its own.
        image = QImage(dst->data[0], w, h, dst->linesize[0], QImage::Format_RGBA8888).copy();
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "D3D9 snapshot: width[%d], height[%d], format[0x%X]", w, h, format);
    }
    FreeFrame(&src);
    FreeFrame(&dst);
    return image;
}
