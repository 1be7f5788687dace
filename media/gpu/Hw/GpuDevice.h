#pragma once
// The GPU decoding device of this build: a BorvGpuDeviceBase over one GpuDriver. Init loads the
// driver's libraries, creates its interface and its decoding device (with the decoder service);
// all three done, GPU decoding is available, otherwise everything is released again and the
// device stays unavailable for the life of the process with the unsupported-device text (the
// missing-library one when the libraries are missing). The journal gets one line: at info level
// the GPU used, or the driver's reason for an expected absence (software decoding instead), and an
// error for a failure the driver does not expect. It allows H.264, and HEVC unless adapter 0 is one of
// the Intel GPUs that cannot decode it; it makes GpuDecoder objects with their surfaces (18 for H.264 and
// HEVC, else 6), configuration and interop resource, choosing modes and render formats by the order of
// GpuUtils' tables, never the driver's. CheckCapability measures the budget once.
//
// Init and CheckCapability run on the GUI thread; CreateDecoder on decoding threads, serialised
// by the process-wide decoder-creation mutex, which also guards the mode list and format cache.

#include <QHash>
#include <QMutex>
#include <functional>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/gpu/Common/GpuDriver.h"

struct dxva2_mode_t;

class GpuDevice : public BorvGpuDeviceBase
{
public:
    using DriverFactory = std::function<std::unique_ptr<GpuDriver>()>;

    explicit GpuDevice(std::unique_ptr<GpuDriver> driver);
    ~GpuDevice() override;

    void Init() override;
    bool IsCodecAllowed(const int &codecId) override;
    bool IsVideoTypeAllow(const VIDEO_TYPE &type) override;
    BorvGpuDecoderBase *CreateDecoder(AVCodecContext *ctx) override;
    void CheckCapability(QWidget *parent) override;

    GpuDriver *GetDriver() const { return m_driver.get(); }

    // The driver the next CreateInstance builds its device with (FfmpegHwDriver when none is set).
    static void SetDriverFactory(DriverFactory factory);
    static std::unique_ptr<GpuDriver> MakeDriver();
    // Serialises decoder creation and the capability check's mode choice.
    static QMutex &DecoderMutex();

    // The chosen mode GUID and render format for the context's codec and profile; false when no
    // mode of the table is offered.
    bool SetHwSupportCodec(AVCodecContext *ctx, GpuGuid &guid, uint32_t &format);
    bool HasSupportRenderFormat(const GpuGuid *guid, uint32_t &format);
    // The best configuration (raw bitstream 1, or 2 for H.264; +16 unencrypted): its score, 0 for none.
    static int SelectConfig(AVCodecID codec, const GpuDecoderConfig *configs, int count, GpuDecoderConfig *chosen);

private:
    bool LoadDll();
    bool CreateInterface();
    bool CreateDevice();
    void ReleaseDevice();
    void Release();

    std::unique_ptr<GpuDriver> m_driver;
    bool m_deviceReady = false;
    bool m_hevcAllowed = false;
    QHash<const GpuGuid *, uint32_t> m_renderFormatCache;
    std::vector<GpuGuid> m_decoderGuids;
};
