#pragma once
// A decoded picture that stays on its GPU decode surface: the frame carries the surface record
// (SurfaceInfo, whose use count keeps the decoder from lending the surface to FFmpeg again while
// the picture is held), the driver's video decoder it came from, the decoder's interop resource
// and its render format. Nothing is copied per frame; only a snapshot reads the surface back
// (NV12 and planar YV12 surfaces, whose locked planes the driver gives in Y, U, V order; other
// render formats have no snapshot). The image keeps the surface record and its surface alive
// after the decoder is gone; the video decoder it names is only a name, never used through it.
//
// Filled on the stream's decoding thread (FrameExtractorGpu); the snapshot runs on the GUI
// thread; use counts change atomically.

#include <memory>

#include "media/GpuImgBase.h"

class GpuVideoDecoder;
class InteropResource;
struct SurfaceInfo;

class GpuImgSurface : public GpuImgBase
{
public:
    GpuImgSurface() = default;
    ~GpuImgSurface() override;
    GpuImgSurface(const GpuImgSurface &) = delete;
    GpuImgSurface &operator=(const GpuImgSurface &) = delete;

    // Holds `info` (its use count and a surface reference) in place of the one held; the same
    // record again changes nothing. Whether a surface is now held.
    bool SetSurfaceInfo(const std::shared_ptr<SurfaceInfo> &info);
    // The video decoder the surface belongs to; whether one is held.
    bool SetDecoder(GpuVideoDecoder *decoder);
    void SetInterop(const std::shared_ptr<InteropResource> &interop) { m_interop = interop; }
    void SetFormat(uint32_t format) { m_format = format; }

    // Lets the surface go (use count down), forgets decoder, interop and format.
    void Reset() override;
    // The picture read back from the surface as RGBA; null without a surface, for a render
    // format without a copy routine, or when the surface cannot be read.
    QImage GetSnapshotImg() override;

    const std::shared_ptr<SurfaceInfo> &GetSurfaceInfo() const { return m_surface; }
    GpuVideoDecoder *GetDecoder() const { return m_decoder; }
    const std::shared_ptr<InteropResource> &GetInterop() const { return m_interop; }
    uint32_t GetFormat() const { return m_format; }

private:
    QImage CopyFromSurface(uint32_t format);

    std::shared_ptr<SurfaceInfo> m_surface;
    GpuVideoDecoder *m_decoder = nullptr;
    std::shared_ptr<InteropResource> m_interop;
    uint32_t m_format = 0;
};
