/*
 * Answers the GPU driver interface without a graphics card: surfaces live in main memory and
 * FFmpeg's swscale does the conversion. The script decides what is reported and which steps fail,
 * while public flags, counters and last-seen values record what the caller did. CreateSurfaces
 * makes the surfaces a decoder fills, CreateRenderTarget makes RGB ones, and StretchRect converts
 * from the first kind to the second.
 */
#include "SoftGpuDriver.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

// Shared by all drivers in the process: the surface constructor raises it and the destructor
// lowers it, so a count that does not return to its earlier value shows surfaces still held.
std::atomic<int> g_live{0};

// A surface in main memory: 4:2:0 planes (NV12: two) or one 32-bit RGB plane, rows padded for
// FFmpeg's decoders (strides aligned to 64, 32 spare rows, spare bytes after each plane).
class SoftSurface : public GpuSurface
{
public:
    SoftSurface(int width, int height, uint32_t format) : m_size(width, height), m_format(format)
    {
        ++g_live;
        // Rounds up to a multiple of 32 and adds 32 more: a height of 1080 gives 1088 + 32 = 1120
        // rows.
        const int rows = (height + 31) / 32 * 32 + 32;
        if (format == SoftGpuDriver::kRGB32) {
            m_pitch[0] = (width * 4 + 63) / 64 * 64;
            m_plane[0] = Alloc(static_cast<size_t>(m_pitch[0]) * rows);
        } else if (format == SoftGpuDriver::kNV12) {
            // The second NV12 plane holds both chroma values side by side, so its rows are as long
            // as the luma rows but half as many. A width of 1920 gives a pitch of 2048.
            m_pitch[0] = m_pitch[1] = (width + 63) / 64 * 64 + 128;
            m_plane[0] = Alloc(static_cast<size_t>(m_pitch[0]) * rows);
            m_plane[1] = Alloc(static_cast<size_t>(m_pitch[1]) * rows / 2);
        } else {
            // Luma is rounded to 128 rather than 64 so that the halved chroma pitch is still a
            // multiple of 64: a width of 720 gives 896 and 448. Formats other than kRGB32 and
            // kNV12 all get this three-plane layout.
            m_pitch[0] = (width + 127) / 128 * 128 + 128;
            m_pitch[1] = m_pitch[2] = m_pitch[0] / 2;
            m_plane[0] = Alloc(static_cast<size_t>(m_pitch[0]) * rows);
            m_plane[1] = Alloc(static_cast<size_t>(m_pitch[1]) * rows / 2);
            m_plane[2] = Alloc(static_cast<size_t>(m_pitch[2]) * rows / 2);
        }
    }
    QSize Size() const override { return m_size; }
    uint32_t Format() const override { return m_format; }
    // Planes the format lacks are reported as null with pitch 0, as for the second and third of an
    // RGB surface.
    bool Lock(GpuLockedRect *rect) override
    {
        for (int i = 0; i < 3; ++i) {
            rect->planes[i] = m_plane[i];
            rect->pitches[i] = m_pitch[i];
        }
        return true;
    }
    void Unlock() override {}
    // Lends the plane pointers without setting a buffer reference, so the frame does not keep the
    // surface alive; the surface has to outlast the frame's use of it.
    void DescribeFrame(AVFrame *frame) override
    {
        for (int i = 0; i < 3; ++i) {
            frame->data[i] = m_plane[i];
            frame->linesize[i] = m_pitch[i];
        }
        frame->data[3] = nullptr;
    }

private:
    // av_free accepts null, so surfaces with one or two planes need no special case.
    ~SoftSurface() override
    {
        for (uint8_t *p : m_plane)
            av_free(p);
        --g_live;
    }
    // The memory starts zeroed, so a surface nobody has drawn to has defined contents. It has to
    // be released with av_free.
    static uint8_t *Alloc(size_t bytes) { return static_cast<uint8_t *>(av_mallocz(bytes + 128)); }

    QSize m_size;
    uint32_t m_format;
    uint8_t *m_plane[3] = {};
    int m_pitch[3] = {};
};

class SoftVideoDecoder : public GpuVideoDecoder
{
};

class SoftQuery : public GpuQuery
{
public:
    void Issue() override { m_polls = 0; }
    // The first poll after Issue says "not done" and the second "done", so callers go through
    // their waiting path at least once.
    bool IsDone(bool) override { return ++m_polls >= 2; }

private:
    int m_polls = 0;
};

constexpr GpuGuid kNoEncrypt{0x1b81bed0, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264{0x1b81be68, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kHevcMain{0x5b11d51b, 0x2f4c, 0x4452, {0xbc, 0xc3, 0x09, 0xf2, 0xa1, 0x16, 0x0c, 0xc0}};
constexpr GpuGuid kHevcMain10{0x107af0e0, 0xef1a, 0x4d19, {0xab, 0xa8, 0x67, 0xa1, 0x63, 0x07, 0x3d, 0x13}};

} // namespace

SoftGpuDriver::SoftGpuDriver(const Script &s) : script(s)
{
}

SoftGpuDriver::~SoftGpuDriver() = default;

GpuGuid SoftGpuDriver::NoEncrypt()
{
    return kNoEncrypt;
}
GpuGuid SoftGpuDriver::H264Mode()
{
    return kH264;
}
GpuGuid SoftGpuDriver::HevcMain()
{
    return kHevcMain;
}
GpuGuid SoftGpuDriver::HevcMain10()
{
    return kHevcMain10;
}

int SoftGpuDriver::LiveSurfaces()
{
    return g_live.load();
}

bool SoftGpuDriver::LoadLibraries()
{
    librariesLoaded = script.libraries;
    return script.libraries;
}

void SoftGpuDriver::ReleaseLibraries()
{
    librariesLoaded = false;
}

bool SoftGpuDriver::CreateInterface()
{
    interfaceMade = script.interface;
    return script.interface;
}

void SoftGpuDriver::ReleaseInterface()
{
    interfaceMade = false;
}

int SoftGpuDriver::GetAdapterCount()
{
    return static_cast<int>(script.adapters.size());
}

// An empty entry in the script still counts in GetAdapterCount but fails here, which gives a test
// an adapter that exists and cannot be identified.
bool SoftGpuDriver::GetAdapterIdentifier(int index, GpuAdapterInfo *info)
{
    if (index < 0 || index >= GetAdapterCount() || !script.adapters[index])
        return false;
    *info = *script.adapters[index];
    return true;
}

bool SoftGpuDriver::CreateDevice(QString *error)
{
    if (!script.device) {
        *error = QStringLiteral("Failed to create device [E_FAIL]");
        return false;
    }
    deviceMade = true;
    return true;
}

void SoftGpuDriver::ReleaseDevice()
{
    deviceMade = false;
}

bool SoftGpuDriver::GetDecoderDeviceGuids(std::vector<GpuGuid> *guids)
{
    // Counted before the scripted failure, so failed queries are included.
    ++guidQueries;
    if (script.guidsFail)
        return false;
    *guids = script.guids;
    return true;
}

// The script's table is keyed by the GUID's first field alone, so modes sharing it share their
// formats. A mode without an entry offers only kYV12.
bool SoftGpuDriver::GetDecoderRenderTargets(const GpuGuid &guid, std::vector<uint32_t> *formats)
{
    ++targetQueries;
    if (script.targetsFail)
        return false;
    *formats = script.targets.value(guid.Data1, std::vector<uint32_t>{kYV12});
    return true;
}

// The new surfaces are added to whatever the vector already holds. lastSurfaceSize keeps the size
// asked for, not the padded one, and is left alone on a scripted failure.
bool SoftGpuDriver::CreateSurfaces(int width, int height, uint32_t format, int count, std::vector<GpuSurface *> *surfaces)
{
    if (script.surfacesFail)
        return false;
    lastSurfaceSize = QSize(width, height);
    for (int i = 0; i < count; ++i)
        surfaces->push_back(new SoftSurface(width, height, format));
    return true;
}

bool SoftGpuDriver::GetDecoderConfigurations(const GpuGuid &, const GpuVideoDesc &desc, std::vector<GpuDecoderConfig> *configs)
{
    // Recorded before the failure check, so a test can see the description even when the query
    // fails.
    lastDesc = desc;
    if (script.configsFail)
        return false;
    *configs = script.configs;
    return true;
}

GpuVideoDecoder *SoftGpuDriver::CreateVideoDecoder(const GpuGuid &, const GpuVideoDesc &, const GpuDecoderConfig &config,
                                                   GpuSurface *const *, int)
{
    lastConfig = config;
    return script.decoderFail ? nullptr : new SoftVideoDecoder();
}

AVPixelFormat SoftGpuDriver::GetDecodePixelFormat(uint32_t format)
{
    if (format == kYV12 || format == kIMC3)
        return AV_PIX_FMT_YUV420P;
    if (format == kNV12)
        return AV_PIX_FMT_NV12;
    return AV_PIX_FMT_NONE;
}

bool SoftGpuDriver::CheckInterop()
{
    return script.interop;
}

bool SoftGpuDriver::UsesAlpha()
{
    return script.alpha;
}

// A limit applies to each side separately: with 1920x1080 as the largest, 1080x1920 is refused for
// its height. An empty largestTarget means no limit, and renderTargets counts successes only.
GpuSurface *SoftGpuDriver::CreateRenderTarget(const QSize &size, bool)
{
    if (script.renderTargetFail || size.isEmpty())
        return nullptr;
    if (!script.largestTarget.isEmpty() &&
        (size.width() > script.largestTarget.width() || size.height() > script.largestTarget.height()))
        return nullptr;
    ++renderTargets;
    return new SoftSurface(size.width(), size.height(), kRGB32);
}

bool SoftGpuDriver::StretchRect(GpuSurface *source, const QRect &sourceRect, GpuSurface *target)
{
    ++stretches;
    // stretches has already counted this call, so a value of 3 lets two calls work and fails the
    // third and all later ones; 0 turns this failure off.
    if (script.stretchFailsFrom > 0 && stretches >= script.stretchFailsFrom)
        return false;
    GpuLockedRect in;
    GpuLockedRect out;
    if (!source->Lock(&in) || !target->Lock(&out))
        return false;
    const AVPixelFormat inFormat = source->Format() == kNV12 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_YUV420P;
    const QSize dst = target->Size();
    // Point sampling picks existing pixels instead of blending neighbours. Output goes to a single
    // 32-bit plane, so the target has to be an RGB surface such as CreateRenderTarget makes.
    SwsContext *sws = sws_getContext(sourceRect.width(), sourceRect.height(), inFormat, dst.width(), dst.height(),
                                     AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws)
        return false;
    const uint8_t *src[4] = {in.planes[0], in.planes[1], in.planes[2], nullptr};
    const int srcStride[4] = {in.pitches[0], in.pitches[1], in.pitches[2], 0};
    uint8_t *dstPlanes[4] = {out.planes[0], nullptr, nullptr, nullptr};
    const int dstStride[4] = {out.pitches[0], 0, 0, 0};
    sws_scale(sws, src, srcStride, 0, sourceRect.height(), dstPlanes, dstStride);
    sws_freeContext(sws);
    return true;
}

GpuQuery *SoftGpuDriver::CreateQuery()
{
    return new SoftQuery();
}
