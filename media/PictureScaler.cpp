#include "media/PictureScaler.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#include <tmmintrin.h>
#endif

#include "media/FfmpegLib.h"

namespace PictureScalerFile {

std::atomic<long long> g_made{0};
std::atomic<long long> g_reused{0};

// The format libswscale converts from without its deprecated full-range variants (which it
// warns of at every new context); their range is given through the colour details instead.
AVPixelFormat PlainFormat(AVPixelFormat format, bool &fullRange)
{
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            fullRange = true;
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            fullRange = true;
            return AV_PIX_FMT_YUV411P;
        default:
            return format;
    }
}

// The first row and column of the crop, moved back to whole chroma samples so that every plane
// starts on a sample of its own.
QRect AlignedCrop(const QRect &crop, const AVPixFmtDescriptor *desc)
{
    const int xMask = (1 << desc->log2_chroma_w) - 1;
    const int yMask = (1 << desc->log2_chroma_h) - 1;
    const int left = crop.left() & ~xMask;
    const int top = crop.top() & ~yMask;
    return QRect(QPoint(left, top), crop.bottomRight());
}

int PaddedStride(int width)
{
    return (width + PictureScaler::kBlockWidth - 1) / PictureScaler::kBlockWidth * PictureScaler::kBlockWidth;
}

// dst (width x height) = the 2 x 2 averages of src (at least twice as wide and high), rounded.
void HalvePlane(const uint8_t *src, int srcPitch, uint8_t *dst, int dstPitch, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const uint8_t *a = src + static_cast<ptrdiff_t>(2 * y) * srcPitch;
        const uint8_t *b = a + srcPitch;
        uint8_t *out = dst + static_cast<ptrdiff_t>(y) * dstPitch;
        int x = 0;
#if defined(__SSE2__)
        // 16 outputs from 32 bytes of each row: the pairs summed in 16-bit lanes.
        const __m128i low = _mm_set1_epi16(0x00FF);
        const __m128i two = _mm_set1_epi16(2);
        for (; x + 16 <= width; x += 16) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 2 * x));
            const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 2 * x + 16));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 2 * x));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 2 * x + 16));
            const __m128i s0 = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(a0, low), _mm_srli_epi16(a0, 8)),
                                             _mm_add_epi16(_mm_and_si128(b0, low), _mm_srli_epi16(b0, 8)));
            const __m128i s1 = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(a1, low), _mm_srli_epi16(a1, 8)),
                                             _mm_add_epi16(_mm_and_si128(b1, low), _mm_srli_epi16(b1, 8)));
            const __m128i r0 = _mm_srli_epi16(_mm_add_epi16(s0, two), 2);
            const __m128i r1 = _mm_srli_epi16(_mm_add_epi16(s1, two), 2);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_packus_epi16(r0, r1));
        }
#endif
        for (; x < width; ++x) {
            out[x] = static_cast<uint8_t>((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) >> 2);
        }
    }
}

// out[x] = in[columns[x]] for the `width` pixels of a row of the cell.
void PickRow(const uint32_t *in, const int *columns, uint32_t *out, int width, int from = 0)
{
    int x = from;
#if defined(__SSE2__)
    // Rows start on 16 bytes (the image's buffer and padded rows): the picture goes to
    // memory past the caches, as the screen's copy will read it on another thread.
    for (; x + 4 <= width; x += 4) {
        const __m128i four =
            _mm_set_epi32(static_cast<int>(in[columns[x + 3]]), static_cast<int>(in[columns[x + 2]]),
                          static_cast<int>(in[columns[x + 1]]), static_cast<int>(in[columns[x]]));
        _mm_stream_si128(reinterpret_cast<__m128i *>(out + x), four);
    }
#endif
    for (; x < width; ++x) {
        out[x] = in[columns[x]];
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define PICTURESCALER_SHUFFLE 1
// The same with byte shuffles: every four pixels of the cell come from the eight pixels from the
// first one's column on (`masks`: two 16-byte masks per four pixels, of those eight pixels' first
// and last four; PictureScaler::PickColumns). The row is read up to seven pixels past its last
// column, which its padding and the next row hold.
__attribute__((target("ssse3"))) void ShufflePickRow(const uint32_t *in, const int *columns, const uint8_t *masks,
                                                     uint32_t *out, int width)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, masks += 32) {
        const uint32_t *at = in + columns[x];
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 4));
        const __m128i four =
            _mm_or_si128(_mm_shuffle_epi8(low, _mm_loadu_si128(reinterpret_cast<const __m128i *>(masks))),
                         _mm_shuffle_epi8(high, _mm_loadu_si128(reinterpret_cast<const __m128i *>(masks + 16))));
        _mm_stream_si128(reinterpret_cast<__m128i *>(out + x), four);
    }
    PickRow(in, columns, out, width, x);
}

// out[x] = in[columns[x]] for 8 * `groups` bytes, 8 at a time from the 16 bytes from each
// group's start on (`masks`: 16 bytes per group; PictureScaler::BytePick::Make).
__attribute__((target("ssse3"))) void ShufflePickBytes(const uint8_t *in, const int *starts,
                                                       const uint8_t *masks, uint8_t *out, int groups)
{
    for (int g = 0; g < groups; ++g, ++starts, masks += 16, out += 8) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + starts[0]));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out),
                         _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i *>(masks))));
    }
}

// The same two groups at a time: the two groups' 16-byte windows side by side in the halves of
// one register, shuffled by their two masks at once, and the halves' first 8 bytes stored
// together.
__attribute__((target("avx2"))) void ShufflePickByteGroupPairs(const uint8_t *in, const int *starts,
                                                               const uint8_t *masks, uint8_t *out, int pairs)
{
    for (int g = 0; g < pairs; ++g, starts += 2, masks += 32, out += 16) {
        const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(in + starts[1]),
                                                  reinterpret_cast<const __m128i *>(in + starts[0]));
        const __m256i picked =
            _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(masks)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                         _mm256_castsi256_si128(_mm256_permute4x64_epi64(picked, 0x08)));
    }
}

// libswscale's vector conversion of 4:2:2 rows to 32-bit BGRA, step by step in 16-bit lanes:
// luma ((y << 3) - offset) and chroma ((c << 3) - 1024) each multiplied by its coefficient
// keeping the high half, their sums saturated to 16 bits and then to bytes, alpha 255. Made
// from the colour table the contexts are given (contrast and saturation 1, brightness 0).
struct RowCoefficients
{
    int16_t y = 0;
    int16_t yOffset = 0;
    int16_t vr = 0;
    int16_t ub = 0;
    int16_t vg = 0;
    int16_t ug = 0;
};

int16_t RoundToInt16(int64_t value)
{
    const int64_t rounded = (value + (1 << 15)) >> 16;
    return static_cast<int16_t>(std::max<int64_t>(-0x8000, std::min<int64_t>(0x7FFF, rounded)));
}

RowCoefficients MakeRowCoefficients(int matrix, bool fullRange)
{
    const int *table = FfmpegLib::sws_getCoefficients(matrix);
    int64_t crv = table[0];
    int64_t cbu = table[1];
    int64_t cgu = -table[2];
    int64_t cgv = -table[3];
    int64_t cy = 1 << 16;
    int64_t oy = 0;
    if (fullRange) {
        crv = crv * 224 / 255;
        cbu = cbu * 224 / 255;
        cgu = cgu * 224 / 255;
        cgv = cgv * 224 / 255;
    } else {
        cy = cy * 255 / 219;
        oy = 16 << 16;
    }
    RowCoefficients c;
    c.y = RoundToInt16(cy * (1 << 13));
    c.yOffset = RoundToInt16(oy * (1 << 3));
    c.vr = RoundToInt16(crv * (1 << 13));
    c.ub = RoundToInt16(cbu * (1 << 13));
    c.vg = RoundToInt16(cgv * (1 << 13));
    c.ug = RoundToInt16(cgu * (1 << 13));
    return c;
}

// `blocks` blocks of 16 pixels from 16 luma and 8 chroma samples each.
__attribute__((target("avx2"))) void ConvertRow422(const uint8_t *y, const uint8_t *u, const uint8_t *v,
                                                   uint8_t *out, int blocks, const RowCoefficients &c)
{
    const __m256i yCoeff = _mm256_set1_epi16(c.y);
    const __m256i yOffset = _mm256_set1_epi16(c.yOffset);
    const __m256i vr = _mm256_set1_epi16(c.vr);
    const __m256i ub = _mm256_set1_epi16(c.ub);
    const __m256i vg = _mm256_set1_epi16(c.vg);
    const __m256i ug = _mm256_set1_epi16(c.ug);
    const __m256i chromaOffset = _mm256_set1_epi16(1024);
    const __m256i alpha = _mm256_set1_epi16(255);
    // Each half's 8 bytes of one colour and 8 of another, interleaved.
    const __m256i interleave = _mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1,
                                                9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    for (int b = 0; b < blocks; ++b, y += 16, u += 8, v += 8, out += 64) {
        const __m256i yw = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(y)));
        const __m128i u8 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(u));
        const __m128i v8 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(v));
        // A chroma sample for both pixels of its pair.
        const __m256i uw = _mm256_sub_epi16(
            _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(u8, u8)), 3), chromaOffset);
        const __m256i vw = _mm256_sub_epi16(
            _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(v8, v8)), 3), chromaOffset);
        const __m256i luma = _mm256_mulhi_epi16(_mm256_sub_epi16(_mm256_slli_epi16(yw, 3), yOffset), yCoeff);
        const __m256i blue = _mm256_adds_epi16(luma, _mm256_mulhi_epi16(uw, ub));
        const __m256i green = _mm256_adds_epi16(
            luma, _mm256_adds_epi16(_mm256_mulhi_epi16(uw, ug), _mm256_mulhi_epi16(vw, vg)));
        const __m256i red = _mm256_adds_epi16(luma, _mm256_mulhi_epi16(vw, vr));
        // Per half (pixels 0-7 and 8-15): B G pairs and R A pairs, then four BGRA pixels twice.
        const __m256i bg = _mm256_shuffle_epi8(_mm256_packus_epi16(blue, green), interleave);
        const __m256i ra = _mm256_shuffle_epi8(_mm256_packus_epi16(red, alpha), interleave);
        const __m256i low = _mm256_unpacklo_epi16(bg, ra);
        const __m256i high = _mm256_unpackhi_epi16(bg, ra);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + 32),
                            _mm256_permute2x128_si256(low, high, 0x31));
    }
}

// Whether ConvertRow422 makes the pixels libswscale's conversion makes with these colour details
// (on this processor and this libswscale): tried once per process on rows holding every pair of
// chroma values, against libswscale itself. Any thread.
bool RowConversionMatches(int matrix, bool fullRange, const RowCoefficients &coefficients);

// Asks for the `bytes` bytes from `row` on to be brought into the caches.
inline void PrefetchRow(const uint8_t *row, int bytes)
{
    for (int i = 0; i < bytes; i += 64) {
        _mm_prefetch(reinterpret_cast<const char *>(row + i), _MM_HINT_T0);
    }
    if (bytes > 0) {
        _mm_prefetch(reinterpret_cast<const char *>(row + bytes - 1), _MM_HINT_T0);
    }
}

bool CanShuffle()
{
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}

bool CanShufflePairs()
{
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}

bool RowConversionMatches(int matrix, bool fullRange, const RowCoefficients &coefficients)
{
    // 0: not tried yet, 1: the same pixels, 2: not.
    static std::atomic<int> tried[2][2];
    std::atomic<int> &state = tried[matrix == SWS_CS_ITU709 ? 1 : 0][fullRange ? 1 : 0];
    const int known = state.load(std::memory_order_acquire);
    if (known != 0) {
        return known == 1;
    }
    bool same = false;
    if (CanShuffle() && CanShufflePairs()) {
        // Chroma (column, row) on each chroma sample, two luma values of its pair that differ
        // from row to row.
        constexpr int kWidth = 512;
        constexpr int kRows = 256;
        std::vector<uint8_t> y(kWidth * kRows);
        std::vector<uint8_t> u(kWidth / 2 * kRows);
        std::vector<uint8_t> v(kWidth / 2 * kRows);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kWidth / 2; ++c) {
                u[static_cast<size_t>(r * kWidth / 2 + c)] = static_cast<uint8_t>(c);
                v[static_cast<size_t>(r * kWidth / 2 + c)] = static_cast<uint8_t>(r);
                y[static_cast<size_t>(r * kWidth + 2 * c)] = static_cast<uint8_t>(c * 37 + r * 11);
                y[static_cast<size_t>(r * kWidth + 2 * c + 1)] = static_cast<uint8_t>(c * 37 + r * 11 + 128);
            }
        }
        std::vector<uint8_t> theirs(static_cast<size_t>(kWidth) * 4 * kRows);
        std::vector<uint8_t> mine(theirs.size());
        SwsContext *sws =
            FfmpegLib::sws_getCachedContext(nullptr, kWidth, kRows, AV_PIX_FMT_YUV422P, kWidth, kRows,
                                            AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (sws) {
            const int *table = FfmpegLib::sws_getCoefficients(matrix);
            FfmpegLib::sws_setColorspaceDetails(sws, table, fullRange ? 1 : 0, table, 1, 0, 1 << 16, 1 << 16);
            const uint8_t *const src[4] = {y.data(), u.data(), v.data(), nullptr};
            const int srcPitch[4] = {kWidth, kWidth / 2, kWidth / 2, 0};
            uint8_t *dst[4] = {theirs.data(), nullptr, nullptr, nullptr};
            const int dstPitch[4] = {kWidth * 4, 0, 0, 0};
            same = FfmpegLib::sws_scale(sws, src, srcPitch, 0, kRows, dst, dstPitch) == kRows;
            FfmpegLib::sws_freeContext(sws);
            for (int r = 0; r < kRows; ++r) {
                ConvertRow422(y.data() + r * kWidth, u.data() + r * kWidth / 2, v.data() + r * kWidth / 2,
                              mine.data() + static_cast<size_t>(r) * kWidth * 4, kWidth / 16, coefficients);
            }
            same = same && theirs == mine;
        }
    }
    state.store(same ? 1 : 2, std::memory_order_release);
    return same;
}
#endif

}  // namespace PictureScalerFile

PictureScaler::PictureScaler() = default;

PictureScaler::~PictureScaler()
{
    Free(m_scaled);
    Free(m_sameSize);
    Free(m_tail);
    Free(m_picked);
    Free(m_pickedTail);
}

void PictureScaler::Free(Context &context)
{
    if (context.sws) {
        FfmpegLib::sws_freeContext(context.sws);
        context.sws = nullptr;
    }
}

uint8_t *PictureScaler::Plane::Prepare(int width, int height)
{
    // Room for the converter's reads past the row's end and below the last row.
    stride = PictureScalerFile::PaddedStride(width) + kBlockWidth;
    const size_t size = static_cast<size_t>(stride) * (static_cast<size_t>(height) + 1);
    if (bytes.size() < size) {
        bytes.resize(size);
    }
    return bytes.data();
}

bool PictureScaler::CanFit(int pixelFormat)
{
    const AVPixFmtDescriptor *desc = FfmpegLib::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(pixelFormat));
    return desc && !(desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM)) &&
           desc->nb_components > 0;
}

long long PictureScaler::GetAllImagesMade()
{
    return PictureScalerFile::g_made;
}

long long PictureScaler::GetAllImagesReused()
{
    return PictureScalerFile::g_reused;
}

QImage PictureScaler::PaddedImage(int width, int height)
{
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4 - kBlockWidth) {
        return QImage();
    }
    const int stride = PictureScalerFile::PaddedStride(width) * 4;
    const size_t bytes = static_cast<size_t>(stride) * (static_cast<size_t>(height) + 1);
    auto *buffer = static_cast<uchar *>(FfmpegLib::av_malloc(bytes));
    if (!buffer) {
        return QImage();
    }
    QImage image(
        buffer, width, height, stride, QImage::Format_RGB32, [](void *data) { FfmpegLib::av_free(data); },
        buffer);
    if (image.isNull()) {
        FfmpegLib::av_free(buffer);
    }
    return image;
}

SwsContext *PictureScaler::Prepare(Context &context, int srcWidth, int srcHeight, int srcFormat, int dstWidth,
                                   int dstHeight, int flags, int matrix, bool fullRange)
{
    // Kept while it is asked for the same: libswscale's own cache makes a context anew at every
    // call once the context changed its flags itself (as for an odd width), with the default
    // colour details, and maybe at the address of the one it freed.
    if (!context.sws || context.srcWidth != srcWidth || context.srcHeight != srcHeight ||
        context.srcFormat != srcFormat || context.dstWidth != dstWidth || context.dstHeight != dstHeight ||
        context.flags != flags) {
        Free(context);
        context.sws = FfmpegLib::sws_getCachedContext(
            nullptr, srcWidth, srcHeight, static_cast<AVPixelFormat>(srcFormat), dstWidth, dstHeight,
            AV_PIX_FMT_BGRA, flags, nullptr, nullptr, nullptr);
        if (!context.sws) {
            return nullptr;
        }
        context.srcWidth = srcWidth;
        context.srcHeight = srcHeight;
        context.srcFormat = srcFormat;
        context.dstWidth = dstWidth;
        context.dstHeight = dstHeight;
        context.flags = flags;
        context.matrix = -1;
        context.fullRange = -1;
    }
    if (matrix != context.matrix || int(fullRange) != context.fullRange) {
        const int *coefficients = FfmpegLib::sws_getCoefficients(matrix);
        FfmpegLib::sws_setColorspaceDetails(context.sws, coefficients, fullRange ? 1 : 0, coefficients, 1, 0,
                                            1 << 16, 1 << 16);
        context.matrix = matrix;
        context.fullRange = fullRange ? 1 : 0;
    }
    return context.sws;
}

bool PictureScaler::Convert(const AVFrame *picture, const VideoFrameFit &fit, QImage &image)
{
    if (!picture || picture->width <= 0 || picture->height <= 0 || picture->format < 0 ||
        (fit.IsFitted() && !CanFit(picture->format))) {
        return false;
    }
    const auto source = static_cast<AVPixelFormat>(picture->format);
    const AVPixFmtDescriptor *desc = FfmpegLib::av_pix_fmt_desc_get(source);
    // The part of the picture read: the crop of a fitted picture, else the whole picture.
    QRect part(0, 0, picture->width, picture->height);
    QSize target(picture->width, picture->height);
    if (fit.IsFitted()) {
        part = PictureScalerFile::AlignedCrop(fit.CropPixels(picture->width, picture->height), desc) &
               QRect(0, 0, picture->width, picture->height);
        target = fit.size;
    }
    if (part.isEmpty()) {
        return false;
    }
    const int stride = PictureScalerFile::PaddedStride(target.width()) * 4;
    // An image another holder still shares (the screen keeps the one it shows) is left to it:
    // writing into it would detach it into a copy with rows of another length.
    if (image.isNull() || !image.isDetached() || image.size() != target ||
        image.format() != QImage::Format_RGB32 || image.bytesPerLine() != stride) {
        image = PaddedImage(target.width(), target.height());
        if (image.isNull()) {
            return false;
        }
        ++m_made;
        ++PictureScalerFile::g_made;
    } else {
        ++m_reused;
        ++PictureScalerFile::g_reused;
    }
    image.setDevicePixelRatio(fit.IsFitted() ? fit.pixelRatio : 1.0);

    bool fullRange = picture->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = PictureScalerFile::PlainFormat(source, fullRange);
    const int matrix = picture->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;

    // Each plane from the crop's first row and column: chroma planes at their subsampling.
    const uint8_t *planes[4] = {nullptr, nullptr, nullptr, nullptr};
    int pitches[4] = {0, 0, 0, 0};
    const bool rgb = desc && (desc->flags & AV_PIX_FMT_FLAG_RGB);
    const bool palette = desc && (desc->flags & AV_PIX_FMT_FLAG_PAL);
    for (int p = 0; p < 4 && picture->data[p]; ++p) {
        pitches[p] = picture->linesize[p];
        if (!fit.IsFitted()) {
            planes[p] = picture->data[p];
            continue;
        }
        int component = -1;
        for (int c = 0; c < desc->nb_components; ++c) {
            if (desc->comp[c].plane == p) {
                component = c;
                break;
            }
        }
        if (component < 0 || (palette && p == 1)) {
            // A plane of no component (a palette): read as it is.
            planes[p] = picture->data[p];
            continue;
        }
        const bool chroma = !rgb && (component == 1 || component == 2);
        const int x = chroma ? part.left() >> desc->log2_chroma_w : part.left();
        const int y = chroma ? part.top() >> desc->log2_chroma_h : part.top();
        planes[p] = picture->data[p] + static_cast<ptrdiff_t>(y) * picture->linesize[p] +
                    static_cast<ptrdiff_t>(x) * desc->comp[component].step;
    }

    if (fit.IsFitted() && !fit.smooth && format == AV_PIX_FMT_YUV420P && part.size() != target &&
        part.width() >= 2 && part.height() >= 2) {
        return ConvertPlanar420(planes, pitches, part.size(), target, matrix, fullRange, image);
    }
    // Shrinking by half or more, the area filter averages what the others would skip.
    const bool shrinking = target.width() * 2 <= part.width() || target.height() * 2 <= part.height();
    int flags = SWS_FAST_BILINEAR;
    if (fit.IsFitted() && shrinking) {
        flags = SWS_AREA;
    } else if (fit.IsFitted() && fit.smooth) {
        flags = SWS_BICUBIC;
    }
    SwsContext *sws = Prepare(m_scaled, part.width(), part.height(), format, target.width(), target.height(),
                              flags, matrix, fullRange);
    if (!sws) {
        return false;
    }
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int dstPitch[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    return FfmpegLib::sws_scale(sws, planes, pitches, 0, part.height(), dst, dstPitch) == target.height();
}

bool PictureScaler::ConvertPlanar420(const uint8_t *const planes[3], const int pitches[3], QSize size,
                                     const QSize &target, int matrix, bool fullRange, QImage &image)
{
    // Even sizes: every chroma sample covers two whole rows and columns, and libswscale's
    // same-size conversion takes rows in pairs.
    size = QSize(size.width() & ~1, size.height() & ~1);
    const uint8_t *y = planes[0];
    const uint8_t *u = planes[1];
    const uint8_t *v = planes[2];
    int pitch[3] = {pitches[0], pitches[1], pitches[2]};
    int round = 0;
    while (size.width() >= 2 * target.width() && size.height() >= 2 * target.height() && size.width() >= 4 &&
           size.height() >= 4) {
        const QSize half((size.width() / 2) & ~1, (size.height() / 2) & ~1);
        Plane *work = m_half[round % 2];
        uint8_t *hy = work[0].Prepare(half.width(), half.height());
        uint8_t *hu = work[1].Prepare(half.width() / 2, half.height() / 2);
        uint8_t *hv = work[2].Prepare(half.width() / 2, half.height() / 2);
        PictureScalerFile::HalvePlane(y, pitch[0], hy, work[0].stride, half.width(), half.height());
        PictureScalerFile::HalvePlane(u, pitch[1], hu, work[1].stride, half.width() / 2, half.height() / 2);
        PictureScalerFile::HalvePlane(v, pitch[2], hv, work[2].stride, half.width() / 2, half.height() / 2);
        y = hy;
        u = hu;
        v = hv;
        pitch[0] = work[0].stride;
        pitch[1] = work[1].stride;
        pitch[2] = work[2].stride;
        size = half;
        ++round;
    }
    const uint8_t *const src[4] = {y, u, v, nullptr};
    const int srcPitch[4] = {pitch[0], pitch[1], pitch[2], 0};
    if (size == target) {
        SwsContext *sws = Prepare(m_sameSize, size.width(), size.height(), AV_PIX_FMT_YUV420P, size.width(),
                                  size.height(), SWS_FAST_BILINEAR, matrix, fullRange);
        uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
        const int dstPitch[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
        return sws &&
               FfmpegLib::sws_scale(sws, src, srcPitch, 0, size.height(), dst, dstPitch) == size.height();
    }
    if (target.height() < size.height()) {
        return ConvertPickedRows(src, srcPitch, size, target, matrix, fullRange, image);
    }
    // Converted a band of rows at a time into a scratch picture small enough to stay in the
    // core's caches, from which the cell's pixels are picked at once.
    const int rgbPitch = PictureScalerFile::PaddedStride(size.width());
    const size_t pixels = static_cast<size_t>(rgbPitch) * (kBandRows + 1);
    if (m_rgb.size() < pixels) {
        m_rgb.resize(pixels);
    }
    uint8_t *dst[4] = {reinterpret_cast<uint8_t *>(m_rgb.data()), nullptr, nullptr, nullptr};
    const int dstPitch[4] = {rgbPitch * 4, 0, 0, 0};
    // The cell's pixels, each the converted pixel under its centre.
    const int width = target.width();
    PickColumns(size, width);
    uchar *bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    int row = 0;
    for (int first = 0; first < size.height() && row < target.height(); first += kBandRows) {
        const int rows = std::min(kBandRows, size.height() - first);
        SwsContext *sws =
            Prepare(rows == kBandRows ? m_sameSize : m_tail, size.width(), rows, AV_PIX_FMT_YUV420P,
                    size.width(), rows, SWS_FAST_BILINEAR, matrix, fullRange);
        if (!sws) {
            return false;
        }
        const uint8_t *const band[4] = {y + static_cast<ptrdiff_t>(first) * pitch[0],
                                        u + static_cast<ptrdiff_t>(first / 2) * pitch[1],
                                        v + static_cast<ptrdiff_t>(first / 2) * pitch[2], nullptr};
        if (FfmpegLib::sws_scale(sws, band, srcPitch, 0, rows, dst, dstPitch) != rows) {
            return false;
        }
        for (; row < target.height(); ++row) {
            const int sourceRow = static_cast<int>((static_cast<qint64>(2 * row + 1) * size.height()) /
                                                   (2 * static_cast<qint64>(target.height())));
            if (sourceRow >= first + rows) {
                break;
            }
            const uint32_t *in = m_rgb.data() + static_cast<ptrdiff_t>(sourceRow - first) * rgbPitch;
            auto *out = reinterpret_cast<uint32_t *>(bits + row * bytesPerLine);
            PickRow(in, out, width);
        }
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
    return true;
}

void PictureScaler::PickColumns(QSize size, int width)
{
    if (m_columnsFor == QSize(size.width(), width)) {
        return;
    }
    m_columnsFor = QSize(size.width(), width);
    m_columns.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        m_columns[static_cast<size_t>(x)] = static_cast<int>((static_cast<qint64>(2 * x + 1) * size.width()) /
                                                             (2 * static_cast<qint64>(width)));
    }
    // Shuffle masks while every four pixels of the cell lie within eight of the row (shrinking
    // to half or more, as after the halvings).
    m_masks.clear();
    for (int x = 0; x + 4 <= width; x += 4) {
        const int first = m_columns[static_cast<size_t>(x)];
        if (m_columns[static_cast<size_t>(x + 3)] - first >= 8) {
            m_masks.clear();
            return;
        }
        uint8_t masks[32];
        for (int j = 0; j < 4; ++j) {
            const int offset = m_columns[static_cast<size_t>(x + j)] - first;
            for (int b = 0; b < 4; ++b) {
                masks[4 * j + b] = offset < 4 ? static_cast<uint8_t>(4 * offset + b) : 0x80;
                masks[16 + 4 * j + b] = offset < 4 ? 0x80 : static_cast<uint8_t>(4 * (offset - 4) + b);
            }
        }
        m_masks.insert(m_masks.end(), masks, masks + 32);
    }
}

void PictureScaler::PickRow(const uint32_t *in, uint32_t *out, int width) const
{
#if defined(PICTURESCALER_SHUFFLE)
    if (!m_masks.empty() && PictureScalerFile::CanShuffle()) {
        PictureScalerFile::ShufflePickRow(in, m_columns.data(), m_masks.data(), out, width);
        return;
    }
#endif
    PictureScalerFile::PickRow(in, m_columns.data(), out, width);
}

void PictureScaler::BytePick::Make(int rowWidth, int width, bool pairs)
{
    if (madeFor == QSize(rowWidth, width) && madeForPairs == pairs) {
        return;
    }
    madeFor = QSize(rowWidth, width);
    madeForPairs = pairs;
    // Luma: the column under each cell pixel's centre. Chroma (a sample per pair of cell pixels):
    // the chroma column under the pair's centre, `rowWidth` being the chroma row's width.
    const int count = pairs ? (width + 1) / 2 : width;
    columns.resize(static_cast<size_t>(count));
    for (int x = 0; x < count; ++x) {
        const qint64 at =
            pairs ? (static_cast<qint64>(2 * x + 1) * rowWidth) / width
                  : (static_cast<qint64>(2 * x + 1) * rowWidth) / (2 * static_cast<qint64>(width));
        columns[static_cast<size_t>(x)] = static_cast<int>(std::min<qint64>(at, rowWidth - 1));
    }
    // A shuffle mask per 8 bytes out while those 8 lie within 16 bytes (any shrinking by less
    // than half), read from the first one's column on, or from 16 before the row's end near it:
    // the row is never read past its width.
    masks.clear();
    starts.clear();
    groups = 0;
    for (int x = 0; x < count && rowWidth >= 16; x += 8) {
        const auto column = [this, count, x](int j) {
            return columns[static_cast<size_t>(std::min(x + j, count - 1))];
        };
        const int start = std::min(column(0), rowWidth - 16);
        if (column(7) - start >= 16) {
            break;
        }
        for (int j = 0; j < 16; ++j) {
            masks.push_back(j < 8 ? static_cast<uint8_t>(column(j) - start) : 0x80);
        }
        starts.push_back(start);
        ++groups;
    }
}

void PictureScaler::BytePick::Row(const uint8_t *in, uint8_t *out) const
{
    const int count = static_cast<int>(columns.size());
    int x = 0;
#if defined(PICTURESCALER_SHUFFLE)
    if (groups > 0 && PictureScalerFile::CanShuffle()) {
        const int pairs = PictureScalerFile::CanShufflePairs() ? groups / 2 : 0;
        PictureScalerFile::ShufflePickByteGroupPairs(in, starts.data(), masks.data(), out, pairs);
        PictureScalerFile::ShufflePickBytes(in, starts.data() + 2 * pairs, masks.data() + 32 * pairs,
                                            out + 16 * pairs, groups - 2 * pairs);
        x = 8 * groups;
    }
#endif
    for (; x < count; ++x) {
        out[x] = in[columns[static_cast<size_t>(x)]];
    }
}

bool PictureScaler::ConvertPickedRows(const uint8_t *const planes[4], const int pitches[4], QSize size,
                                      const QSize &target, int matrix, bool fullRange, QImage &image)
{
    // Only the cell's pixels are converted: the rows the cell picks, each with its chroma row,
    // are picked column by column into a band of 4:2:2 rows at the cell's width (chroma on every
    // row, as libswscale's same-size conversion reads it then; a sample for each pair of cell
    // pixels, the one under the pair's centre), which is converted straight into the image.
    const int cellWidth = target.width();
    const int chromaWidth = (cellWidth + 1) / 2;
    m_lumaPick.Make(size.width(), cellWidth, false);
    m_chromaPick.Make(size.width() / 2, cellWidth, true);
    uchar *bits = image.bits();
    const int bytesPerLine = static_cast<int>(image.bytesPerLine());
#if defined(PICTURESCALER_SHUFFLE)
    const PictureScalerFile::RowCoefficients coefficients =
        PictureScalerFile::MakeRowCoefficients(matrix, fullRange);
    if (PictureScalerFile::RowConversionMatches(matrix, fullRange, coefficients)) {
        // Where the row conversion makes libswscale's pixels, a row at a time: the cell's row
        // picked (its chroma only when its chroma row is not the row above's) and converted
        // into the image, the last pixels of a row that is no whole number of blocks through
        // a block of scratch.
        const int padded = PictureScalerFile::PaddedStride(cellWidth);
        uint8_t *luma = m_band[0].Prepare(padded, 0);
        uint8_t *u = m_band[1].Prepare(padded / 2, 0);
        uint8_t *v = m_band[2].Prepare(padded / 2, 0);
        const int blocks = cellWidth / 16;
        const int tail = cellWidth % 16;
        uint8_t last[64];
        int lastChromaRow = -1;
        const auto sourceRowOf = [&size, &target](int row) {
            return static_cast<int>((static_cast<qint64>(2 * row + 1) * size.height()) /
                                    (2 * static_cast<qint64>(target.height())));
        };
        // The source rows of this cell row and of the next.
        int sourceRow = sourceRowOf(0);
        int nextRow = target.height() > 1 ? sourceRowOf(1) : sourceRow;
        for (int row = 0; row < target.height(); ++row) {
            // The samples of the row after the next are asked for while this one is picked: with
            // many streams decoding, their picture has mostly left the caches by now, and the
            // pick would wait for each of its lines in turn.
            const int aheadRow = row + 2 < target.height() ? sourceRowOf(row + 2) : -1;
            if (aheadRow >= 0) {
                PictureScalerFile::PrefetchRow(planes[0] + static_cast<ptrdiff_t>(aheadRow) * pitches[0],
                                               size.width());
                if (aheadRow / 2 != nextRow / 2) {
                    for (int p = 1; p < 3; ++p) {
                        PictureScalerFile::PrefetchRow(
                            planes[p] + static_cast<ptrdiff_t>(aheadRow / 2) * pitches[p], size.width() / 2);
                    }
                }
            }
            m_lumaPick.Row(planes[0] + static_cast<ptrdiff_t>(sourceRow) * pitches[0], luma);
            const int chromaRow = sourceRow / 2;
            if (chromaRow != lastChromaRow) {
                m_chromaPick.Row(planes[1] + static_cast<ptrdiff_t>(chromaRow) * pitches[1], u);
                m_chromaPick.Row(planes[2] + static_cast<ptrdiff_t>(chromaRow) * pitches[2], v);
                lastChromaRow = chromaRow;
            }
            uint8_t *out = bits + static_cast<ptrdiff_t>(row) * bytesPerLine;
            PictureScalerFile::ConvertRow422(luma, u, v, out, blocks, coefficients);
            if (tail > 0) {
                PictureScalerFile::ConvertRow422(luma + 16 * blocks, u + 8 * blocks, v + 8 * blocks, last, 1,
                                                 coefficients);
                memcpy(out + 64 * blocks, last, static_cast<size_t>(tail) * 4);
            }
            sourceRow = nextRow;
            nextRow = aheadRow;
        }
        return true;
    }
#endif
    uint8_t *band[3] = {m_band[0].Prepare(cellWidth, kBandRows), m_band[1].Prepare(chromaWidth, kBandRows),
                        m_band[2].Prepare(chromaWidth, kBandRows)};
    const int bandPitch[4] = {m_band[0].stride, m_band[1].stride, m_band[2].stride, 0};
    for (int first = 0; first < target.height(); first += kBandRows) {
        const int rows = std::min(kBandRows, target.height() - first);
        // The converter takes an even number of rows: an odd band (the last) repeats its last
        // row, converted into scratch rows then, as the caller's image may have no row to spare.
        const int converted = (rows + 1) & ~1;
        int lastChromaRow = -1;
        for (int i = 0; i < converted; ++i) {
            const int row = first + std::min(i, rows - 1);
            const int sourceRow = static_cast<int>((static_cast<qint64>(2 * row + 1) * size.height()) /
                                                   (2 * static_cast<qint64>(target.height())));
            m_lumaPick.Row(planes[0] + static_cast<ptrdiff_t>(sourceRow) * pitches[0],
                           band[0] + static_cast<ptrdiff_t>(i) * bandPitch[0]);
            // Rows of the cell on the chroma row of the row above (one in three at 16 cells) take
            // that band row's chroma as it is.
            const int chromaRow = sourceRow / 2;
            for (int p = 1; p < 3; ++p) {
                uint8_t *to = band[p] + static_cast<ptrdiff_t>(i) * bandPitch[p];
                if (chromaRow == lastChromaRow) {
                    memcpy(to, to - bandPitch[p], static_cast<size_t>(chromaWidth));
                } else {
                    m_chromaPick.Row(planes[p] + static_cast<ptrdiff_t>(chromaRow) * pitches[p], to);
                }
            }
            lastChromaRow = chromaRow;
        }
        SwsContext *sws =
            Prepare(converted == kBandRows ? m_picked : m_pickedTail, cellWidth, converted,
                    AV_PIX_FMT_YUV422P, cellWidth, converted, SWS_FAST_BILINEAR, matrix, fullRange);
        if (!sws) {
            return false;
        }
        const uint8_t *const from[4] = {band[0], band[1], band[2], nullptr};
        const bool scratch = converted != rows;
        const int scratchPitch = PictureScalerFile::PaddedStride(cellWidth) * 4;
        if (scratch && m_rgb.size() < static_cast<size_t>(scratchPitch / 4) * (kBandRows + 1)) {
            m_rgb.resize(static_cast<size_t>(scratchPitch / 4) * (kBandRows + 1));
        }
        uint8_t *dst[4] = {scratch ? reinterpret_cast<uint8_t *>(m_rgb.data())
                                   : bits + static_cast<ptrdiff_t>(first) * bytesPerLine,
                           nullptr, nullptr, nullptr};
        const int dstPitch[4] = {scratch ? scratchPitch : bytesPerLine, 0, 0, 0};
        if (FfmpegLib::sws_scale(sws, from, bandPitch, 0, converted, dst, dstPitch) != converted) {
            return false;
        }
        for (int i = 0; scratch && i < rows; ++i) {
            memcpy(bits + static_cast<ptrdiff_t>(first + i) * bytesPerLine,
                   dst[0] + static_cast<ptrdiff_t>(i) * scratchPitch, static_cast<size_t>(cellWidth) * 4);
        }
    }
    return true;
}
