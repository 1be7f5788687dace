#pragma once
// Test stand-in for a GPU: a GpuDriver whose every answer is scripted (libraries, adapters,
// device, mode GUIDs, render targets per mode, configurations, failures) and whose surfaces are
// pooled buffers in main memory. Decode surfaces in YV12 or IMC3 are lent to FFmpeg's software
// H.264 decoder as YUV 4:2:0 planes through the decoder hooks, so a real clip decodes "on the
// GPU"; NV12 surfaces FFmpeg's software decoders cannot write, so such a decoder falls back to
// FFmpeg's own buffers. Render targets are 32-bit RGB; a stretch converts with libswscale.
// Counts every surface alive (process-wide) and every call the tests look at.

#include <QHash>
#include <QMap>
#include <QSize>
#include <atomic>
#include <functional>
#include <optional>

#include "media/gpu/Common/GpuDriver.h"

// DXVA2_NoEncrypt.
constexpr GpuGuid kSoftNoEncrypt{0x1b81bed0, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};

// What a SoftGpuDriver answers.
struct SoftGpuScript
{
    bool libraries = true;
    bool interface = true;
    // One entry per adapter; an empty one cannot be read.
    std::vector<std::optional<GpuAdapterInfo>> adapters{GpuAdapterInfo{QStringLiteral("Soft GPU"), 0x10DE, 0x1C82}};
    bool device = true;
    // What the driver says of a failed step: empty for a fault.
    QString absence;
    bool guidsFail = false;
    std::vector<GpuGuid> guids;
    // Render targets per mode GUID (Data1 as key); a mode without an entry offers YV12.
    QHash<uint32_t, std::vector<uint32_t>> targets;
    bool targetsFail = false;
    bool surfacesFail = false;
    std::vector<GpuDecoderConfig> configs{GpuDecoderConfig{kSoftNoEncrypt, 1, 0, 0}};
    bool configsFail = false;
    bool decoderFail = false;
    bool interop = true;
    bool alpha = false;
    bool renderTargetFail = false;
    // Render targets larger than this are refused; empty: any size.
    QSize largestTarget;
    // Stretches fail from this one on (counted from 1); 0: never.
    int stretchFailsFrom = 0;
};

class SoftGpuDriver : public GpuDriver
{
public:
    using Script = SoftGpuScript;

    explicit SoftGpuDriver(const Script &script = Script());
    ~SoftGpuDriver() override;

    static GpuGuid NoEncrypt();
    static GpuGuid H264Mode();  // "no film grain technology"
    static GpuGuid HevcMain();
    static GpuGuid HevcMain10();
    static constexpr uint32_t kNV12 = GpuFourCC('N', 'V', '1', '2');
    static constexpr uint32_t kYV12 = GpuFourCC('Y', 'V', '1', '2');
    static constexpr uint32_t kIMC3 = GpuFourCC('I', 'M', 'C', '3');
    static constexpr uint32_t kP010 = GpuFourCC('P', '0', '1', '0');
    static constexpr uint32_t kP016 = GpuFourCC('P', '0', '1', '6');
    static constexpr uint32_t kRGB32 = GpuFourCC('R', 'G', 'B', 'X');

    // Surfaces of every soft driver not yet deleted.
    static int LiveSurfaces();

    bool LoadLibraries() override;
    void ReleaseLibraries() override;
    bool CreateInterface() override;
    void ReleaseInterface() override;
    int GetAdapterCount() override;
    bool GetAdapterIdentifier(int index, GpuAdapterInfo *info) override;
    bool CreateDevice(QString *error) override;
    void ReleaseDevice() override;
    QString Absence() const override { return script.absence; }
    bool GetDecoderDeviceGuids(std::vector<GpuGuid> *guids) override;
    bool GetDecoderRenderTargets(const GpuGuid &guid, std::vector<uint32_t> *formats) override;
    bool CreateSurfaces(int width, int height, uint32_t format, int count, std::vector<GpuSurface *> *surfaces) override;
    bool GetDecoderConfigurations(const GpuGuid &guid, const GpuVideoDesc &desc, std::vector<GpuDecoderConfig> *configs) override;
    GpuVideoDecoder *CreateVideoDecoder(const GpuGuid &guid, const GpuVideoDesc &desc, const GpuDecoderConfig &config,
                                        GpuSurface *const *surfaces, int count) override;
    AVPixelFormat GetDecodePixelFormat(uint32_t format) override;
    bool CheckInterop() override;
    bool UsesAlpha() override;
    GpuSurface *CreateRenderTarget(const QSize &size, bool alpha) override;
    bool StretchRect(GpuSurface *source, const QRect &sourceRect, GpuSurface *target) override;
    GpuQuery *CreateQuery() override;

    Script script;
    bool librariesLoaded = false;
    bool interfaceMade = false;
    bool deviceMade = false;
    int guidQueries = 0;
    int targetQueries = 0;
    int stretches = 0;
    int renderTargets = 0;
    GpuVideoDesc lastDesc;
    GpuDecoderConfig lastConfig;
    QSize lastSurfaceSize;
};
