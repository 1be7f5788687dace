#pragma once
// Static helpers of GPU decoding, no instances.
//
// Tables: the hardware decoder modes matched against the driver's mode GUIDs (row order is the
// order of preference), the render formats (likewise), the GUID and profile tests, the Intel
// devices that never decode HEVC, surface size alignment and the names of driver error codes and
// GPU vendors. The name maps are built once, thread-safely, on first use; afterwards any thread.
//
// Budget: whether a stream may be decoded on the GPU now, written into its media description's
// hardware-decoding flag, and the booking and return of GPU capacity per playing object, in one of
// two modes chosen by the client setting "AutoBalance": fps-area (every stream costs its largest
// width x height x frames per second; the sum stays within the capacity the capability check
// measured) or count ("MaxGpuDecoderNum" streams at most, each at least "LowestResolution" pixels).
// The settings are read anew at every check. The counters are the GPU device's; GUI thread only.

#include <QMap>
#include <QPair>
#include <QString>
#include <QtGlobal>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

#include "media/gpu/Common/GpuGuid.h"

class GpuSurface;
class QObject;
struct AVCodecContext;
struct GpuLockedRect;
struct LayoutChnConf;
struct StreamProfile;
struct sMediaInfo;

// One decoder mode: its name in log lines, its GUID, the codec it serves (none for rows never
// used) and its profiles (ending with 0; null: any).
struct dxva2_mode_t
{
    const char *name;
    const GpuGuid *guid;
    int codec;
    const int *profiles;
};

struct d3d_format_t
{
    const char *name;
    uint32_t format;
    AVPixelFormat codec;
};

class GpuUtils
{
public:
    GpuUtils() = delete;

    // The first row of each table; the last row's name is null.
    static const dxva2_mode_t *GetDxva2ModeArray();
    static const dxva2_mode_t *Dxva2FindMode(const GpuGuid *guid);
    static const d3d_format_t *GetD3dRenderFormatArray();
    static bool IsIntelClearVideo(const GpuGuid *guid);
    static bool IsNoEncrypt(const GpuGuid *guid);
    static bool IsSupportProfile(const dxva2_mode_t *mode, const int &profile);
    static bool IsHevcAllow(unsigned int vendorId, unsigned int deviceId);
    // The coded size when the context has one, else its size.
    static QPair<int, int> GetCodedSize(AVCodecContext *ctx);
    // Up to a multiple of 32 (MPEG-2), 128 (HEVC) or 16.
    static int AlignValue(int value, AVCodecID codec);
    static QString GetD3dErrorMsg(long hr);
    static QString GetVendorName(const unsigned int &vendorId);

    // Budget. Checks and books `count` decodings of the stream for `owner` (a refused stream
    // returns the owner's booking); `refuseProcessed` refuses fisheye and live-analytics streams.
    static void Occupy(QObject *owner, sMediaInfo &info, bool refuseProcessed, int count);
    static void Release(QObject *owner);
    static void OccupyForLayoutChannel(QObject *owner, LayoutChnConf &channel, bool evaluate);
    // Decides the flag of every channel of a layout (keyed 0 ... n - 1) at once; books nothing.
    static void EvaluateForLayoutChannel(QMap<int, LayoutChnConf> &channels);
};

// RAII read lock of a surface's planes; holds no surface when the lock failed.
class ScopedD3DLock
{
public:
    ScopedD3DLock(GpuSurface *surface, GpuLockedRect *rect);
    ~ScopedD3DLock();
    ScopedD3DLock(const ScopedD3DLock &) = delete;
    ScopedD3DLock &operator=(const ScopedD3DLock &) = delete;
    bool IsLocked() const { return m_surface != nullptr; }

private:
    GpuSurface *m_surface = nullptr;
};

// (largest area, largest fps-area) of a stream's profiles; 15 frames per second stand in for 0.
QPair<int, quint64> GetMaxResAndFpsArea(const QMap<int, StreamProfile> &profiles);
bool CheckHwAccCapability(const sMediaInfo &info, bool refuseProcessed, int count);
bool CheckHwAccCapabilityForCamGrp(const QMap<int, LayoutChnConf> &members);
QPair<int, quint64> GetMaxResAndFpsAreaForCamGrp(const QMap<int, LayoutChnConf> &members);
void SetAllowForLayout(LayoutChnConf &channel, bool allow);
