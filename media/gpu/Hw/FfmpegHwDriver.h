#pragma once
// The graphics driver of this build: an FFmpeg hardware device (VA-API, VDPAU or CUDA, the
// first that opens; the interface is that open device). FFmpeg offers no decoder service that
// lends its surfaces to the client's own hooks and shares them with the renderer, so the device
// is opened only to name the GPU and is then refused at the decoder service: GPU decoding stays
// unavailable (text 2190) and every stream decodes in software. A machine without a render node
// or NVIDIA device is not asked at all, so FFmpeg stays unloaded at start-up. Tests drive the
// hardware path with fake drivers.

#include <QString>

#include "media/gpu/Common/GpuDriver.h"

struct AVBufferRef;

class FfmpegHwDriver : public GpuDriver
{
public:
    FfmpegHwDriver() = default;
    ~FfmpegHwDriver() override;

    bool LoadLibraries() override;
    void ReleaseLibraries() override {}
    bool CreateInterface() override;
    void ReleaseInterface() override;
    int GetAdapterCount() override;
    bool GetAdapterIdentifier(int index, GpuAdapterInfo *info) override;
    bool CreateDevice(QString *error) override;
    void ReleaseDevice() override;

    bool GetDecoderDeviceGuids(std::vector<GpuGuid> *) override { return false; }
    bool GetDecoderRenderTargets(const GpuGuid &, std::vector<uint32_t> *) override { return false; }
    bool CreateSurfaces(int, int, uint32_t, int, std::vector<GpuSurface *> *) override { return false; }
    bool GetDecoderConfigurations(const GpuGuid &, const GpuVideoDesc &, std::vector<GpuDecoderConfig> *) override
    {
        return false;
    }
    GpuVideoDecoder *CreateVideoDecoder(const GpuGuid &, const GpuVideoDesc &, const GpuDecoderConfig &, GpuSurface *const *,
                                        int) override
    {
        return nullptr;
    }
    AVPixelFormat GetDecodePixelFormat(uint32_t) override { return AV_PIX_FMT_NONE; }
    bool CheckInterop() override { return false; }
    bool UsesAlpha() override { return false; }
    GpuSurface *CreateRenderTarget(const QSize &, bool) override { return nullptr; }
    bool StretchRect(GpuSurface *, const QRect &, GpuSurface *) override { return false; }
    GpuQuery *CreateQuery() override { return nullptr; }

private:
    int m_type = 0;
    QString m_typeName;
    AVBufferRef *m_device = nullptr;
};
