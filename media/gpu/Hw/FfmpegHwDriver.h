#pragma once
// The graphics driver of this build. FFmpeg's hardware devices (VA-API, VDPAU, CUDA) offer no
// decoder service that lends their surfaces to the client's own hooks and shares them with the
// renderer, so there is nothing to open: the interface is the machine's first GPU node, named by
// the vendor and device ids the kernel gives it (/sys/class/drm/<node>/device/), and the device
// is refused at the decoder service: GPU decoding stays unavailable (the unsupported-device text) and every
// stream decodes in software. Nothing is loaded to learn this, so start-up maps no FFmpeg library and opens
// no hardware device on any machine. Tests drive the hardware path with fake drivers; the folders read are
// given for tests.

#include <QString>

#include "media/gpu/Common/GpuDriver.h"

class FfmpegHwDriver : public GpuDriver
{
public:
    // The device nodes below `devRoot` ("/dev"), their identities below `sysRoot` ("/sys").
    explicit FfmpegHwDriver(const QString &devRoot = QStringLiteral("/dev"),
                            const QString &sysRoot = QStringLiteral("/sys"));
    ~FfmpegHwDriver() override;

    bool LoadLibraries() override;
    void ReleaseLibraries() override {}
    bool CreateInterface() override;
    void ReleaseInterface() override;
    int GetAdapterCount() override;
    bool GetAdapterIdentifier(int index, GpuAdapterInfo *info) override;
    bool CreateDevice(QString *error) override;
    void ReleaseDevice() override;
    // Always a text: a machine without a GPU node, or one whose GPU this build cannot decode on.
    QString Absence() const override;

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
    QString m_devRoot;
    QString m_sysRoot;
    bool m_found = false;
    GpuAdapterInfo m_adapter;
};
