#pragma once
// The hardware decoder of one video stream, made by GpuDevice::CreateDecoder: the pool of decode
// surfaces (18 for H.264 and HEVC, 6 otherwise) with their use counts, the driver's video
// decoder, the chosen mode GUID, render format and configuration, the hardware context FFmpeg is
// given, and the interop resource through which the video output draws its pictures.
//
// Surfaces are lent to FFmpeg (GetVaBuffer, lowest free index first) and come back through
// ReleaseVaBuffer; GPU images raise and lower the same counts (SurfaceInfo::Hold/Drop). Lending
// for one decoder comes from one thread at a time (the stream's decoding thread): the search for a
// free surface and its increment are two steps. The surface list never changes after
// SetSurfaceVector. The FFmpeg decoding record of the stream owns the decoder and deletes it
// after its codec context.

#include <QList>
#include <memory>
#include <vector>

#include "media/gpu/Common/BorvGpuDecoderBase.h"
#include "media/gpu/Common/GpuDriver.h"

class InteropResource;
struct SurfaceInfo;

// What the decoder hands to FFmpeg as its hardware context (the shape of FFmpeg's dxva_context).
struct GpuHwContext
{
    GpuVideoDecoder *decoder = nullptr;
    const GpuDecoderConfig *cfg = nullptr;
    unsigned surface_count = 0;
    GpuSurface *const *surface = nullptr;
    uint64_t workaround = 0;
    unsigned report_id = 0;
};

class GpuDecoder : public BorvGpuDecoderBase
{
public:
    GpuDecoder(AVCodecContext *ctx, GpuDriver *driver);
    ~GpuDecoder() override;

    static int UpdateSurfaceCount(AVCodecID codec);
    int GetSurfaceCount() const { return m_surfaceCount; }
    // Takes over the first surface-count surfaces (one reference each).
    void SetSurfaceVector(GpuSurface *const *surfaces);
    void ReleaseSurface();
    void ReleaseDecoder();

    void *SetupHwCtx(AVCodecContext *ctx) override;
    bool GetVaBuffer(void **opaque, uint8_t **data) override;
    void ReleaseVaBuffer(void *opaque, uint8_t *data) override;
    AVPixelFormat GetSupportPixelFormat() override;
    void DescribeVaBuffer(AVFrame *frame) override;

    // The record a lent picture's handle (frame->opaque) refers to.
    static std::shared_ptr<SurfaceInfo> SurfaceOf(void *opaque);
    const std::vector<std::shared_ptr<SurfaceInfo>> &GetSurfaceInfos() const { return m_surfaceInfos; }

    GpuVideoDecoder *m_videoDecoder = nullptr;
    GpuGuid m_guid;
    GpuDecoderConfig m_config;
    uint32_t m_renderFormat = 0;
    std::shared_ptr<InteropResource> m_interop;

private:
    GpuDriver *m_driver;
    std::vector<std::shared_ptr<SurfaceInfo>> m_surfaceInfos;
    std::vector<GpuSurface *> m_surfaces;
    GpuHwContext m_hwCtx;
    int m_surfaceCount;
};
