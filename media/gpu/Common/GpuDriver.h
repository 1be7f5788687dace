#pragma once
// What the GPU device, its decoders and the interop resource ask of the graphics driver: the
// platform's libraries, its adapters, one decoding device with its decoder service (decoder
// modes, render formats, surfaces, configurations, video decoders), render targets, stretches
// and a completion query. The device owns one driver; FfmpegHwDriver is the driver of this
// build (an FFmpeg hardware device), tests install fakes through GpuDevice::SetDriverFactory.
//
// Calls come from the GUI thread (start-up, capability check, the video output) and from decoding
// threads (decoder creation, serialised by the device's decoder-creation mutex); a driver that
// keeps state across those calls guards it itself. Surfaces and video decoders are reference-
// counted or owned objects that outlive the driver's device only when a holder keeps them.

#include <QRect>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "media/gpu/Common/GpuGuid.h"

struct AVFrame;

// Four-character render formats, as the drivers name them.
constexpr uint32_t GpuFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

// The planes of a locked surface: two for NV12 (luma, interleaved chroma), three for planar
// formats, always in Y, U, V order whatever order the surface keeps them in.
struct GpuLockedRect
{
    uint8_t *planes[3] = {};
    int pitches[3] = {};
};

// A decode surface or render target; reference-counted (one reference from its creator).
class GpuSurface
{
public:
    void AddRef() { m_refs.fetch_add(1); }
    // Drops one reference; the last one deletes the surface.
    void Release()
    {
        if (m_refs.fetch_sub(1) == 1)
            delete this;
    }
    virtual QSize Size() const = 0;
    virtual uint32_t Format() const = 0;
    // Read access to the planes; false when the surface cannot be read.
    virtual bool Lock(GpuLockedRect *rect) = 0;
    virtual void Unlock() = 0;
    // Describes the surface to FFmpeg when it is lent as a picture buffer: a hardware surface
    // leaves the frame as the decoder hook filled it, a surface in main memory gives its planes.
    virtual void DescribeFrame(AVFrame *) {}

protected:
    GpuSurface() = default;
    virtual ~GpuSurface() = default;

private:
    std::atomic<int> m_refs{1};
};

// One decoder configuration the driver offers.
struct GpuDecoderConfig
{
    GpuGuid guidConfigBitstreamEncryption;
    int ConfigBitstreamRaw = 0;
    int ConfigMBcontrolResidual = 0;
    int ConfigResidDiffHost = 0;
};

// The video a decoder is made for.
struct GpuVideoDesc
{
    int SampleWidth = 0;
    int SampleHeight = 0;
    uint32_t Format = 0;
};

// A driver's video decoder; deleting it releases it.
class GpuVideoDecoder
{
public:
    virtual ~GpuVideoDecoder() = default;
};

// A GPU completion query.
class GpuQuery
{
public:
    virtual ~GpuQuery() = default;
    virtual void Issue() = 0;
    // True once the GPU has done the work issued before.
    virtual bool IsDone(bool flush) = 0;
};

struct GpuAdapterInfo
{
    QString description;
    unsigned int vendorId = 0;
    unsigned int deviceId = 0;
};

class GpuDriver
{
public:
    virtual ~GpuDriver() = default;

    // The platform's graphics libraries; false when they are missing (the missing-library text).
    virtual bool LoadLibraries() = 0;
    virtual void ReleaseLibraries() = 0;
    virtual bool CreateInterface() = 0;
    virtual void ReleaseInterface() = 0;
    virtual int GetAdapterCount() = 0;
    virtual bool GetAdapterIdentifier(int index, GpuAdapterInfo *info) = 0;
    // The decoding device and its decoder service; `error` names the step that failed.
    virtual bool CreateDevice(QString *error) = 0;
    virtual void ReleaseDevice() = 0;
    // Asked after LoadLibraries, CreateInterface, the adapter count or CreateDevice failed, before
    // anything is released: why this machine has no GPU decoding when that is how the machine or
    // the build is (no GPU, no decoder service for it), a short text for the journal; empty (the
    // default) when the failure is a fault.
    virtual QString Absence() const { return QString(); }

    virtual bool GetDecoderDeviceGuids(std::vector<GpuGuid> *guids) = 0;
    virtual bool GetDecoderRenderTargets(const GpuGuid &guid, std::vector<uint32_t> *formats) = 0;
    // `count` surfaces of one reference each, or none.
    virtual bool CreateSurfaces(int width, int height, uint32_t format, int count, std::vector<GpuSurface *> *surfaces) = 0;
    virtual bool GetDecoderConfigurations(const GpuGuid &guid, const GpuVideoDesc &desc, std::vector<GpuDecoderConfig> *configs) = 0;
    virtual GpuVideoDecoder *CreateVideoDecoder(const GpuGuid &guid, const GpuVideoDesc &desc, const GpuDecoderConfig &config,
                                                GpuSurface *const *surfaces, int count) = 0;
    // The pixel format FFmpeg is asked to decode into surfaces of `format`.
    virtual AVPixelFormat GetDecodePixelFormat(uint32_t format) = 0;

    // Interop: whether pictures can be shared with the renderer, and whether targets keep alpha.
    virtual bool CheckInterop() = 0;
    virtual bool UsesAlpha() = 0;
    // A render target of `size` (32-bit RGB, with alpha when asked), one reference, or null.
    virtual GpuSurface *CreateRenderTarget(const QSize &size, bool alpha) = 0;
    virtual bool StretchRect(GpuSurface *source, const QRect &sourceRect, GpuSurface *target) = 0;
    // A completion query, or null when the driver has none.
    virtual GpuQuery *CreateQuery() = 0;
};
