/*
 * Answers two questions for GPU decoding: which decoder modes and surface formats fit a stream,
 * and whether there is capacity left to decode it on the GPU. The first half is constant tables
 * with lookups over them. The second half starts from CheckHwAccCapability, which weighs one
 * stream against the device, the settings and the capacity still free; the camera-group and layout
 * functions build on it. Occupy and OccupyForLayoutChannel then write the verdict into the
 * stream's flag and book or return capacity through the shared GPU device, which holds the
 * counters. EvaluateForLayoutChannel only sets flags, so booking has to follow as a separate step.
 */
#include "media/gpu/Common/GpuUtils.h"

#include <QHash>
#include <QSettings>
#include <memory>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <iterator>
#include <map>
#include <vector>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "core/JournalSender.h"
#include "platform/ClientSettingsStore.h"
#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/gpu/Common/GpuDriver.h"
#include "store/sMediaInfo.h"
#include "storeutil/LayoutChnConf.h"

namespace GpuUtils_ {

// The rows of kModes keep pointers to these values, so they must have static storage. Several
// differ in the first word alone, for example kH264Fgt and kH264NoFgt (0x1b81be69 and 0x1b81be68),
// so a match has to compare the whole GUID.
constexpr GpuGuid kH264Fgt{0x1b81be69, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264ClearVideo{0x604F8E68, 0x4951, 0x4C54, {0x88, 0xFE, 0xAB, 0xD2, 0x5C, 0x15, 0xB3, 0xD6}};
constexpr GpuGuid kH264NoFgt{0x1b81be68, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264FmoAso{0xd5f04ff9, 0x3418, 0x45d8, {0x95, 0x61, 0x32, 0xa7, 0x6a, 0xae, 0x2d, 0xdd}};
constexpr GpuGuid kH264Flash{0x4245F676, 0x2BBC, 0x4166, {0xa0, 0xBB, 0x54, 0xE7, 0xB8, 0x49, 0xC3, 0x80}};
constexpr GpuGuid kH264IdctFgt{0x1b81be67, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264IdctNoFgt{0x1b81be66, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264IdctIntel{0x604F8E66, 0x4951, 0x4c54, {0x88, 0xfe, 0xab, 0xd2, 0x5c, 0x15, 0xb3, 0xd6}};
constexpr GpuGuid kH264McFgt{0x1b81be65, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264McNoFgt{0x1b81be64, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};
constexpr GpuGuid kH264McIntel{0x604F8E64, 0x4951, 0x4c54, {0x88, 0xfe, 0xab, 0xd2, 0x5c, 0x15, 0xb3, 0xd6}};
constexpr GpuGuid kMpeg4Nvidia{0x9947ec6f, 0x689b, 0x11dc, {0xa3, 0x20, 0x00, 0x19, 0xdb, 0xbc, 0x41, 0x84}};
constexpr GpuGuid kMpeg4Simple{0xefd64d74, 0xc9e8, 0x41d7, {0xa5, 0xe9, 0xe9, 0xb0, 0xe3, 0x9f, 0xa3, 0x19}};
constexpr GpuGuid kMpeg4NoGmc{0xed418a9f, 0x010d, 0x4eda, {0x9a, 0xe3, 0x9a, 0x65, 0x35, 0x8d, 0x8d, 0x2e}};
constexpr GpuGuid kMpeg4Gmc{0xab998b5b, 0x4258, 0x44a9, {0x9f, 0xeb, 0x94, 0xe5, 0x97, 0xa6, 0xba, 0xae}};
constexpr GpuGuid kMpeg4Avivo{0x7C74ADC6, 0xe2ba, 0x4ade, {0x86, 0xde, 0x30, 0xbe, 0xab, 0xb4, 0x0c, 0xc1}};
constexpr GpuGuid kHevcMain{0x5b11d51b, 0x2f4c, 0x4452, {0xbc, 0xc3, 0x09, 0xf2, 0xa1, 0x16, 0x0c, 0xc0}};
constexpr GpuGuid kHevcMain10{0x107af0e0, 0xef1a, 0x4d19, {0xab, 0xa8, 0x67, 0xa1, 0x63, 0x07, 0x3d, 0x13}};
constexpr GpuGuid kMjpegClearVideo{0x91cd2d6e, 0x897b, 0x4fa1, {0xb0, 0xd7, 0x51, 0xdc, 0x88, 0x01, 0x0e, 0x0a}};
// Not a decoder mode and so absent from kModes; IsNoEncrypt compares against it.
constexpr GpuGuid kNoEncrypt{0x1b81bed0, 0xa0c7, 0x11d3, {0xb9, 0x84, 0x00, 0xc0, 0x4f, 0x2e, 0x73, 0xc5}};

// Each list ends with 0, which is why profile 0 can never be an entry. Constrained baseline is a
// different value from plain baseline (578 against 66 in FFmpeg), so a stream that reports plain
// baseline does not match this list.
const int kProfH264[] = {FF_PROFILE_H264_CONSTRAINED_BASELINE, FF_PROFILE_H264_MAIN, FF_PROFILE_H264_HIGH, 0};
const int kProfHevcMain[] = {FF_PROFILE_HEVC_MAIN, 0};
// Main is listed here too, so an 8-bit Main stream fits both HEVC rows of kModes; the Main row
// stands first and is met first when the table is walked in order.
const int kProfHevcMain10[] = {FF_PROFILE_HEVC_MAIN, FF_PROFILE_HEVC_MAIN_10, 0};

// Rows with codec 0 match no real codec, yet Dxva2FindMode still finds them by GUID and so can
// give their name. The last row, with a null name, ends every walk; a new row goes before it, at
// the place its preference deserves.
const dxva2_mode_t kModes[] = {
    {"H.264 variable-length decoder, film grain technology", &kH264Fgt, AV_CODEC_ID_H264, kProfH264},
    {"H.264 variable-length decoder, no film grain technology (Intel ClearVideo)", &kH264ClearVideo, AV_CODEC_ID_H264, kProfH264},
    {"H.264 variable-length decoder, no film grain technology", &kH264NoFgt, AV_CODEC_ID_H264, kProfH264},
    {"H.264 variable-length decoder, no film grain technology, FMO/ASO", &kH264FmoAso, AV_CODEC_ID_H264, kProfH264},
    {"H.264 variable-length decoder, no film grain technology, Flash", &kH264Flash, AV_CODEC_ID_H264, kProfH264},
    {"H.264, IDCT film grain technology", &kH264IdctFgt, 0, nullptr},
    {"H.264, IDCT no film grain technology", &kH264IdctNoFgt, 0, nullptr},
    {"H.264, IDCT no film grain technology (Intel)", &kH264IdctIntel, 0, nullptr},
    {"H.264, motion compensation film grain technology", &kH264McFgt, 0, nullptr},
    {"H.264, motion compensation no film grain technology", &kH264McNoFgt, 0, nullptr},
    {"H.264, motion compensation no film grain technology (Intel)", &kH264McIntel, 0, nullptr},
    {"MPEG-4 Part 2 nVidia bitstream decoder", &kMpeg4Nvidia, AV_CODEC_ID_MPEG4, nullptr},
    {"MPEG-4 Part 2 variable-length decoder, Simple Profile", &kMpeg4Simple, AV_CODEC_ID_MPEG4, nullptr},
    {"MPEG-4 Part 2 variable-length decoder, Simple&Advanced Profile, no GMC", &kMpeg4NoGmc, AV_CODEC_ID_MPEG4, nullptr},
    {"MPEG-4 Part 2 variable-length decoder, Simple&Advanced Profile, GMC", &kMpeg4Gmc, AV_CODEC_ID_MPEG4, nullptr},
    {"MPEG-4 Part 2 variable-length decoder, Simple&Advanced Profile, Avivo", &kMpeg4Avivo, AV_CODEC_ID_MPEG4, nullptr},
    {"HEVC Main profile", &kHevcMain, AV_CODEC_ID_HEVC, kProfHevcMain},
    {"HEVC Main 10 profile", &kHevcMain10, AV_CODEC_ID_HEVC, kProfHevcMain10},
    {"MJPEG Vld Clearvideo", &kMjpegClearVideo, AV_CODEC_ID_MJPEG, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// YV12 and IMC3 share one pixel format, so the pixel format alone does not identify the surface
// format. The row with the null name ends the table.
const d3d_format_t kFormats[] = {
    {"NV12", GpuFourCC('N', 'V', '1', '2'), AV_PIX_FMT_NV12},
    {"YV12", GpuFourCC('Y', 'V', '1', '2'), AV_PIX_FMT_YUV420P},
    {"IMC3", GpuFourCC('I', 'M', 'C', '3'), AV_PIX_FMT_YUV420P},
    {"P010", GpuFourCC('P', '0', '1', '0'), AV_PIX_FMT_YUV420P10LE},
    {"P016", GpuFourCC('P', '0', '1', '6'), AV_PIX_FMT_YUV420P16LE},
    {nullptr, 0, AV_PIX_FMT_NONE},
};

// Device ids have a meaning only within one vendor, so IsHevcAllow looks here only after it has
// matched the Intel vendor id.
const unsigned int kHevcExcluded[] = {0x1606, 0x160E, 0x1612, 0x1616, 0x161A, 0x161E, 0x1622, 0x1626, 0x162A,
                                      0x162B, 0x0402, 0x0406, 0x040A, 0x0412, 0x0416, 0x041E, 0x041A, 0x0A06,
                                      0x0A0E, 0x0A16, 0x0A1E, 0x0A26, 0x0A2E, 0x0D22, 0x0D26};

struct ErrorName
{
    // Unsigned, because codes such as 0x88760868 do not fit a signed 32-bit integer and would be
    // rejected as narrowing in the braces below; ErrorMap casts them when it builds its keys.
    uint32_t code;
    const char *name;
};

const ErrorName kErrors[] = {
    {0x00000000, "D3D_OK"},
    {0x88760818, "D3DERR_WRONGTEXTUREFORMAT"},
    {0x88760819, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {0x8876081A, "D3DERR_UNSUPPORTEDCOLORARG"},
    {0x8876081B, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {0x8876081C, "D3DERR_UNSUPPORTEDALPHAARG"},
    {0x8876081D, "D3DERR_TOOMANYOPERATIONS"},
    {0x8876081E, "D3DERR_CONFLICTINGTEXTUREFILTER"},
    {0x8876081F, "D3DERR_UNSUPPORTEDFACTORVALUE"},
    {0x88760821, "D3DERR_CONFLICTINGRENDERSTATE"},
    {0x88760822, "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
    {0x88760826, "D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {0x88760827, "D3DERR_DRIVERINTERNALERROR"},
    {0x88760866, "D3DERR_NOTFOUND"},
    {0x88760867, "D3DERR_MOREDATA"},
    {0x88760868, "D3DERR_DEVICELOST"},
    {0x88760869, "D3DERR_DEVICENOTRESET"},
    {0x8876086A, "D3DERR_NOTAVAILABLE"},
    {0x8876017C, "D3DERR_OUTOFVIDEOMEMORY"},
    {0x8876086B, "D3DERR_INVALIDDEVICE"},
    {0x8876086C, "D3DERR_INVALIDCALL"},
    {0x8876086D, "D3DERR_DRIVERINVALIDCALL"},
    {0x8876021C, "D3DERR_WASSTILLDRAWING"},
    {0x0876086F, "D3DOK_NOAUTOGEN"},
    {0x88760870, "D3DERR_DEVICEREMOVED"},
    {0x88760874, "D3DERR_DEVICEHUNG"},
    {0x08760875, "S_NOT_RESIDENT"},
    {0x08760876, "S_RESIDENT_IN_SHARED_MEMORY"},
    {0x08760877, "S_PRESENT_MODE_CHANGED"},
    {0x8876087B, "D3DERR_UNSUPPORTEDOVERLAY"},
    {0x8876087C, "D3DERR_UNSUPPORTEDOVERLAYFORMAT"},
    {0x8876087D, "D3DERR_CANNOTPROTECTCONTENT"},
    {0x8876087E, "D3DERR_UNSUPPORTEDCRYPTO"},
    {0x88760884, "D3DERR_PRESENT_STATISTICS_DISJOINT"},
    {0x80004001, "E_NOTIMPL"},
    {0x80004002, "E_NOINTERFACE"},
    {0x80004003, "E_POINTER"},
    {0x80004004, "E_ABORT"},
    {0x80004005, "E_FAIL"},
    {0x8000FFFF, "E_UNEXPECTED"},
    {0x80070005, "E_ACCESSDENIED"},
    {0x80070006, "E_HANDLE"},
    {0x8007000E, "E_OUTOFMEMORY"},
    {0x80070057, "E_INVALIDARG"},
};

const QHash<int32_t, QString> &ErrorMap()
{
    // Keys are the codes as signed 32-bit numbers, the same form GetD3dErrorMsg reduces its
    // argument to. Both casts have to stay alike or lookups of failure codes would miss.
    static const QHash<int32_t, QString> map = [] {
        QHash<int32_t, QString> m;
        for (const ErrorName &e : kErrors)
            m.insert(static_cast<int32_t>(e.code), QString::fromLatin1(e.name));
        return m;
    }();
    return map;
}

const QHash<unsigned int, QString> &VendorMap()
{
    static const QHash<unsigned int, QString> map{
        {0x1002, QStringLiteral("ATI")},         {0x10DE, QStringLiteral("NVIDIA")},
        {0x1106, QStringLiteral("VIA")},         {0x8086, QStringLiteral("Intel")},
        {0x5333, QStringLiteral("S3 Graphics")}, {0x4D4F4351, QStringLiteral("Qualcomm")},
    };
    return map;
}

// Settings of the budget, read anew at every check.
struct BudgetSettings
{
    // True selects the fps-area budget, in which the two fields below play no part.
    bool autoBalance;
    int maxCount;
    // Compared with width x height in pixels, not with a line count; 1280 x 720 counts as 921600.
    // With 0 no stream is too small.
    int lowestResolution;
};

// The three keys straight from the client settings' store, with ClientSettings' defaults: a whole
// ClientSettings also unprotects the proxy password, too much for a check per cell.
BudgetSettings ReadSettings()
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    // A stored value that is not a number reads as 0. For MaxGpuDecoderNum that means no stream
    // passes in count mode, whereas the default of 16 applies only when the key is missing.
    return BudgetSettings{store->value(QStringLiteral("AutoBalance"), false).toBool(),
                          store->value(QStringLiteral("MaxGpuDecoderNum"), 16).toInt(),
                          store->value(QStringLiteral("LowestResolution"), 0).toInt()};
}

// Free capacity in pixels per second, never below zero. A negative total counts as 0, and a use
// above the total gives 0, since the unsigned subtraction would otherwise wrap round to a huge
// free capacity.
quint64 RemainingFpsArea(BorvGpuDeviceBase *device)
{
    const quint64 total = static_cast<quint64>(qMax<qint64>(0, device->GetTotalHwAccFpsArea()));
    const quint64 used = device->GetUsedHwAccFpsArea();
    return used > total ? 0 : total - used;
}

// Books for `owner`; the `true` marks a booking, where Release passes false. `fpsArea` is the cost
// of one stream, and the number of streams goes beside it, not multiplied in. Without a device
// nothing is booked.
void Book(QObject *owner, quint64 fpsArea, int count)
{
    if (BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance())
        device->UpdateHwAccCnt(owner, true, fpsArea, count);
}

} // namespace GpuUtils_

const dxva2_mode_t *GpuUtils::GetDxva2ModeArray()
{
    return GpuUtils_::kModes;
}

// Returns a row of the static table, which the caller must not free, or null for a null or unknown
// GUID. The loop tests the name before it touches the GUID, because the closing row has a null
// GUID pointer.
const dxva2_mode_t *GpuUtils::Dxva2FindMode(const GpuGuid *guid)
{
    if (!guid)
        return nullptr;
    for (const dxva2_mode_t *mode = GpuUtils_::kModes; mode->name; ++mode) {
        if (*mode->guid == *guid)
            return mode;
    }
    return nullptr;
}

const d3d_format_t *GpuUtils::GetD3dRenderFormatArray()
{
    return GpuUtils_::kFormats;
}

bool GpuUtils::IsIntelClearVideo(const GpuGuid *guid)
{
    return guid && *guid == GpuUtils_::kH264ClearVideo;
}

bool GpuUtils::IsNoEncrypt(const GpuGuid *guid)
{
    return guid && *guid == GpuUtils_::kNoEncrypt;
}

// Refuses only on a definite mismatch. A missing mode, a mode without a profile list and a profile
// of 0 or below (FFmpeg's unknown profile is negative) all pass, so a stream whose profile is not
// known yet is not turned away here.
bool GpuUtils::IsSupportProfile(const dxva2_mode_t *mode, const int &profile)
{
    if (!mode || !mode->profiles || mode->profiles[0] == 0)
        return true;
    if (profile <= 0)
        return true;
    for (const int *p = mode->profiles; *p; ++p) {
        if (*p == profile)
            return true;
    }
    return false;
}

// Only the listed Intel devices are refused; true here does not mean that the driver offers an
// HEVC mode.
bool GpuUtils::IsHevcAllow(unsigned int vendorId, unsigned int deviceId)
{
    if (vendorId != 0x8086)
        return true;
    for (unsigned int id : GpuUtils_::kHevcExcluded) {
        if (id == deviceId)
            return false;
    }
    return true;
}

QPair<int, int> GpuUtils::GetCodedSize(AVCodecContext *ctx)
{
    if (!ctx)
        return {0, 0};
    // Width and height fall back separately. A 1080-line stream coded in 16-line blocks gives 1920
    // x 1088 here, while a context with no coded size yet gives its plain width and height.
    return {ctx->coded_width > 0 ? ctx->coded_width : ctx->width, ctx->coded_height > 0 ? ctx->coded_height : ctx->height};
}

int GpuUtils::AlignValue(int value, AVCodecID codec)
{
    const int align = codec == AV_CODEC_ID_MPEG2VIDEO ? 32 : codec == AV_CODEC_ID_HEVC ? 128 : 16;
    // Integer division drops the remainder after the value was raised by align - 1, so exact
    // multiples stay as they are. For 1080 this gives 1088 with H.264 (1095 / 16 = 68, times 16)
    // and 1152 with HEVC (1207 / 128 = 9, times 128).
    return (value + align - 1) / align * align;
}

QString GpuUtils::GetD3dErrorMsg(long hr)
{
    // `long` has 64 bits on some platforms, so the same code can arrive as 0x88760868 or as
    // -2005530520. Cutting it to 32 bits makes both the same key. A code that is not in the map
    // comes back as its signed decimal number.
    const int32_t code = static_cast<int32_t>(hr);
    const auto &map = GpuUtils_::ErrorMap();
    const auto it = map.constFind(code);
    return it != map.constEnd() ? *it : QString::number(code);
}

QString GpuUtils::GetVendorName(const unsigned int &vendorId)
{
    return GpuUtils_::VendorMap().value(vendorId, QStringLiteral("Unknow"));
}

// Keeps the surface only after a successful lock, so the destructor unlocks exactly what was
// locked. No reference is taken: the surface must outlive this object, and callers have to ask
// IsLocked before they read the planes in `rect`.
ScopedD3DLock::ScopedD3DLock(GpuSurface *surface, GpuLockedRect *rect)
{
    if (surface && rect && surface->Lock(rect))
        m_surface = surface;
}

ScopedD3DLock::~ScopedD3DLock()
{
    if (m_surface)
        m_surface->Unlock();
}

// The two maxima are taken separately and may come from different profiles. With 1920 x 1080 at 10
// fps and 1280 x 720 at 30 fps the result is 2073600 from the first and 27648000 from the second.
// An empty map gives zeros.
QPair<int, quint64> GetMaxResAndFpsArea(const QMap<int, StreamProfile> &profiles)
{
    int maxArea = 0;
    quint64 maxFpsArea = 0;
    for (const StreamProfile &p : profiles) {
        const int area = p.width * p.height;
        const quint64 fpsArea = static_cast<quint64>(static_cast<qint64>(area)) * static_cast<quint64>(p.fps ? p.fps : 15);
        maxArea = qMax(maxArea, area);
        maxFpsArea = qMax(maxFpsArea, fpsArea);
    }
    return {maxArea, maxFpsArea};
}

// Answers for this moment only and books nothing. The tests run from device and codec, through
// picture processing, to the budget, so the settings are read only for streams that could be
// decoded on the GPU at all.
bool CheckHwAccCapability(const sMediaInfo &info, bool refuseProcessed, int count)
{
    BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
    const bool available = device && device->IsAvailable();
    bool typeAllowed = device && device->IsVideoTypeAllow(info.videoType);
    // An H.265 type passes the type list on every GPU, but one that cannot decode HEVC would then
    // hold a booking while its stream decodes in software: ask the codec too.
    if (typeAllowed && (info.videoType == VIDEO_TYPE_H265 || info.videoType == VIDEO_TYPE_H265_PLUS)) {
        const int hevc = AV_CODEC_ID_HEVC;
        // `typeAllowed` is true only when there is a device, so the pointer needs no second test
        // here.
        typeAllowed = device->IsCodecAllowed(hevc);
    }
    if (!available || !typeAllowed) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Gpu is invalid [%d] or type not support [%d]", available ? 1 : 0,
                 typeAllowed ? 1 : 0);
        return false;
    }
    // Either fisheye mark, the region id or the valid flag, is enough to refuse the stream.
    if (refuseProcessed && (info.fisheyeRegion.id != 0 || info.fisheyeRegion.param.valid ||
                            info.imageAnalysis.analyticsType != 0)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Fisheye or liveview analytics");
        return false;
    }
    const GpuUtils_::BudgetSettings settings = GpuUtils_::ReadSettings();
    const QPair<int, quint64> res = GetMaxResAndFpsArea(info.streamInfo.stmProfiles);
    if (settings.autoBalance) {
        // `count` is clamped before the cast, since a negative number would become an enormous
        // unsigned need. Two streams of 1920 x 1080 at 30 fps need 2 x 62208000 = 124416000.
        const quint64 need = static_cast<quint64>(qMax(0, count)) * res.second;
        if (need > GpuUtils_::RemainingFpsArea(device)) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "No sufficient fpsarea");
            return false;
        }
        // The fps-area budget decides alone; the stream limit and the lowest resolution below are
        // for count mode.
        return true;
    }
    const int current = device->GetCurHwAccCnt();
    // The limit itself is still allowed: with a maximum of 16 and 15 in use, one more stream
    // passes (16 < 16 is false), and with 16 in use it is refused.
    if (res.first < settings.lowestResolution || settings.maxCount < count + current) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "resolution[%d] cur[%d] + count[%d]", res.first, current, count);
        return false;
    }
    return true;
}

// One member that may use the GPU is enough for the group. Each is asked with a count of 1,
// because the members take turns in one cell and are not added up. An empty group is refused.
bool CheckHwAccCapabilityForCamGrp(const QMap<int, LayoutChnConf> &members)
{
    // Members shown one at a time still go through the image stages: a fisheye or analytics
    // member is refused like a single camera of that kind.
    for (int i = 0; i < members.size(); ++i) {
        // The key is tested first because indexing a const map with a missing key yields a
        // default-constructed entry, which would then be judged as if it were a camera.
        if (members.contains(i) && CheckHwAccCapability(members[i], true, 1))
            return true;
    }
    return false;
}

// What a group costs is its dearest member, not the sum. Members that are refused at this moment
// are left out, as they would not use the GPU; if all are refused the result is zeros. Area and
// fps-area may come from different members.
QPair<int, quint64> GetMaxResAndFpsAreaForCamGrp(const QMap<int, LayoutChnConf> &members)
{
    int maxArea = 0;
    quint64 maxFpsArea = 0;
    for (int i = 0; i < members.size(); ++i) {
        if (!members.contains(i) || !CheckHwAccCapability(members[i], true, 1))
            continue;
        const QPair<int, quint64> res = GetMaxResAndFpsArea(members[i].streamInfo.stmProfiles);
        maxArea = qMax(maxArea, res.first);
        maxFpsArea = qMax(maxFpsArea, res.second);
    }
    return {maxArea, maxFpsArea};
}

// The channel takes the verdict as given, while each group member must also pass its own check, so
// an allowed group can hold members that stay in software. With `allow` false no member is
// checked. Members are tested one by one against the same free capacity, since nothing is booked
// in between.
void SetAllowForLayout(LayoutChnConf &channel, bool allow)
{
    channel.allowHwAcc = allow;
    for (int i = 0; i < channel.grpChnMap.size(); ++i) {
        auto it = channel.grpChnMap.find(i);
        if (it != channel.grpChnMap.end())
            it->allowHwAcc = allow && CheckHwAccCapability(*it, true, 1);
    }
}

void GpuUtils::Occupy(QObject *owner, sMediaInfo &info, bool refuseProcessed, int count)
{
    const bool allow = CheckHwAccCapability(info, refuseProcessed, count);
    info.allowHwAcc = allow;
    if (!allow) {
        // A stream that was allowed before may be refused now, so the owner's earlier booking has
        // to go back or it would keep capacity for a stream decoded in software.
        Release(owner);
        return;
    }
    GpuUtils_::Book(owner, GetMaxResAndFpsArea(info.streamInfo.stmProfiles).second, count);
}

void GpuUtils::Release(QObject *owner)
{
    if (!owner)
        return;
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Release [%s]", owner->metaObject()->className());
    if (BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance())
        device->UpdateHwAccCnt(owner, false, 0, 1);
}

// With `evaluate` the verdict is worked out here; without it the flag already in the channel
// stands, as EvaluateForLayoutChannel leaves it, and only the booking is brought into line. A
// single channel is finished inside the first branch, while a group goes on to the shared booking
// code after its members' flags are set.
void GpuUtils::OccupyForLayoutChannel(QObject *owner, LayoutChnConf &channel, bool evaluate)
{
    const bool group = !channel.grpChnMap.isEmpty();
    if (evaluate) {
        const bool allow = group ? CheckHwAccCapabilityForCamGrp(channel.grpChnMap) : CheckHwAccCapability(channel, true, 1);
        channel.allowHwAcc = allow;
        if (!group) {
            if (!allow)
                Release(owner);
            else
                GpuUtils_::Book(owner, GetMaxResAndFpsArea(channel.streamInfo.stmProfiles).second, 1);
            return;
        }
        SetAllowForLayout(channel, allow);
    }
    if (!channel.allowHwAcc) {
        Release(owner);
        return;
    }
    // One booking covers the whole group, at the cost of its dearest member. The members are
    // checked again for this, against the capacity free at the time of booking.
    const quint64 fpsArea = group ? GetMaxResAndFpsAreaForCamGrp(channel.grpChnMap).second
                                  : GetMaxResAndFpsArea(channel.streamInfo.stmProfiles).second;
    GpuUtils_::Book(owner, fpsArea, 1);
}

// Works in two passes. The first clears every flag and collects the placed channels that would
// pass alone; the second hands out the remaining capacity from the largest picture down, counting
// it in local variables because nothing is booked until later. Flags must be cleared first, since
// channels that are not placed, fail the check or are never reached simply keep false.
void GpuUtils::EvaluateForLayoutChannel(QMap<int, LayoutChnConf> &channels)
{
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Update size [%d]", static_cast<int>(channels.size()));
    // Ascending by (area, fps-area); equal pairs keep their insertion order, the lower index first.
    std::multimap<QPair<int, quint64>, int> candidates;
    // Looks up the keys 0 to size - 1, so the keys must run without gaps for every channel to be
    // seen.
    for (int i = 0; i < channels.size(); ++i) {
        auto it = channels.find(i);
        if (it == channels.end())
            continue;
        LayoutChnConf &channel = *it;
        const bool group = !channel.grpChnMap.isEmpty();
        channel.allowHwAcc = false;
        if (group)
            SetAllowForLayout(channel, false);
        if (!channel.placed)
            continue;
        if (group) {
            // The check sees the budget as if this channel were the only new one; whether all
            // candidates fit together is settled in the second pass.
            if (CheckHwAccCapabilityForCamGrp(channel.grpChnMap))
                candidates.emplace(GetMaxResAndFpsAreaForCamGrp(channel.grpChnMap), i);
        } else if (CheckHwAccCapability(channel, true, 1)) {
            candidates.emplace(GetMaxResAndFpsArea(channel.streamInfo.stmProfiles), i);
        }
    }
    BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
    if (!device)
        return;
    const GpuUtils_::BudgetSettings settings = GpuUtils_::ReadSettings();
    quint64 remainFps = GpuUtils_::RemainingFpsArea(device);
    // Can be negative when more streams are booked than a newly lowered limit allows, hence the
    // test for <= 0 below.
    int remainCount = settings.maxCount - device->GetCurHwAccCnt();
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Remain fps[%lld], count[%d], candidators[%d]",
             static_cast<long long>(remainFps), remainCount, static_cast<int>(candidates.size()));
    // From the largest pair down; among equal pairs the lower channel index first.
    for (auto it = candidates.rbegin(); it != candidates.rend();) {
        // Finds the end of the run of equal pairs. Pairs compare by area first and by fps-area
        // only on a tie, so 2560 x 1440 at 15 fps is served before 1920 x 1080 at 30 fps although
        // it costs less.
        auto last = std::next(it);
        while (last != candidates.rend() && last->first == it->first)
            ++last;
        std::vector<int> ids;
        for (auto j = it; j != last; ++j)
            ids.push_back(j->second);
        // Walking backwards meets equal pairs last-inserted first, for example 5, 3, 0; sorting
        // gives 0, 3, 5.
        std::sort(ids.begin(), ids.end());
        bool stop = false;
        for (int id : ids) {
            const quint64 fpsArea = it->first.second;
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, ">> Remain fps[%lld], count[%d]", static_cast<long long>(remainFps),
                     remainCount);
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, ">> fpsarea[%lld], id[%d]", static_cast<long long>(fpsArea), id);
            bool verdict;
            if (settings.autoBalance) {
                // A channel that does not fit is passed over, and smaller ones after it still get
                // their chance. With 100000000 free and costs of 55296000, 62208000 and 27648000
                // in that order, the first is allowed (44704000 left), the second refused and the
                // third allowed (17056000 left).
                verdict = fpsArea <= remainFps;
                if (verdict)
                    remainFps -= fpsArea;
            } else {
                if (remainCount <= 0) {
                    // In count mode each channel costs one place, so once none is left no later
                    // channel can fit. The inner break leaves only the run of equal pairs; `stop`
                    // carries the end to the outer loop.
                    stop = true;
                    break;
                }
                --remainCount;
                verdict = true;
            }
            // The key came from a successful find in the first pass, so this indexing does not
            // insert a new channel.
            LayoutChnConf &channel = channels[id];
            channel.allowHwAcc = verdict;
            if (!channel.grpChnMap.isEmpty())
                SetAllowForLayout(channel, verdict);
        }
        if (stop)
            break;
        it = last;
    }
}
