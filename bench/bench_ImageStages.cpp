// The image stages on one 1080p RGB32 frame: each enhancement adjustment and all four, the
// saturation through the per-pixel HSI formulas (what the stage's tables replace), the dewarp
// stage per layout of a ceiling and a wall mount with and without building the position maps,
// and scaling to 640x360 through QPainter and through the cached libswscale path, beside one
// bare sws_scale of the same frame to 640x360 in the same run (the unit of every ratio).
//
// Frames are made by ffmpeg when the program starts (testsrc2, and a fisheye of it through the
// v360 filter); without ffmpeg a drawn pattern stands in.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <string>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "BenchRatioReporter.h"
#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/imgproc/BorvImgEnhUtils.h"
#include "player/imgproc/BorvImgScaleParam.h"
#include "player/imgproc/BorvImgScaleUtils.h"

namespace {

// Both frames are 1920x1080 RGB32 and are filled in main before any benchmark runs; the sizes and
// strides written into the benchmarks below rely on that.
QImage g_frame;
QImage g_fisheye;

// Runs one generated test picture through the given filter chain and returns it, or a null image
// when ffmpeg can't be started, takes longer than 60 seconds, exits with an error or delivers a
// different amount of data. The caller has to test isNull.
QImage FfmpegFrame(const QString &filter)
{
    QProcess ffmpeg;
    // Raw video on standard output carries no header, so the bytes read back are the pixels and
    // nothing else.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("testsrc2=size=1920x1080:rate=1"), QStringLiteral("-vf"), filter,
                  QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        return QImage();
    }
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    // One frame is 1920 * 1080 * 4 = 8294400 bytes. The exact match protects the fixed-size copy
    // below, so a filter that changes the frame size ends here with a null image.
    if (bytes.size() != 1920 * 1080 * 4) {
        return QImage();
    }
    QImage image(1920, 1080, QImage::Format_RGB32);
    // On a little-endian machine RGB32 lies in memory as B, G, R, A, which is the requested bgra.
    // A row of 1920 * 4 = 7680 bytes is a multiple of four, so QImage adds no padding and one copy
    // covers all rows.
    memcpy(image.bits(), bytes.constData(), bytes.size());
    return image;
}

QImage Pattern()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QLinearGradient(0, 0, 1920, 1080));
    // The bars stay inside the frame: the last starts at 39 * 48 = 1872 and ends at 1912, the tops
    // stay below 1000 with a height of 80, and the last hue is 39 * 9 = 351, under the limit of
    // 360.
    for (int i = 0; i < 40; ++i) {
        p.fillRect(QRect(i * 48, (i * 97) % 1000, 40, 80), QColor::fromHsv(i * 9, 200, 220));
    }
    return image;
}

// QImage is implicitly shared, so wrapping a global frame copies no pixels.
VideoFrameQt Frame(const QImage &image)
{
    VideoFrameQt f;
    f.m_image = image;
    f.m_valid = true;
    return f;
}

// ---- the unit: one bare sws_scale of the frame to 640x360 ----

void BareSwsScale(benchmark::State &state)
{
    // Context and output image are made before the loop, so the unit holds the scaling alone and
    // no setup.
    SwsContext *context = sws_getContext(1920, 1080, AV_PIX_FMT_BGRA, 640, 360, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                         nullptr, nullptr, nullptr);
    QImage out(640, 360, QImage::Format_RGB32);
    // BGRA is a packed format: plane 0 holds everything and the other three entries stay null.
    const uint8_t *src[4] = {g_frame.constBits()};
    const int srcStride[4] = {static_cast<int>(g_frame.bytesPerLine())};
    uint8_t *dst[4] = {out.bits()};
    const int dstStride[4] = {static_cast<int>(out.bytesPerLine())};
    for (auto _ : state) {
        sws_scale(context, src, srcStride, 0, 1080, dst, dstStride);
        benchmark::DoNotOptimize(out.constBits());
    }
    sws_freeContext(context);
}
BENCHMARK(BareSwsScale)->Unit(benchmark::kMillisecond);

// ---- enhancement ----

void Enhance(benchmark::State &state, int brightness, int contrast, int saturation, int sharpness)
{
    BorvImgEnhParam param;
    param.SetBrightness(brightness);
    param.SetContrast(contrast);
    param.SetSaturation(saturation);
    param.SetSharpness(sharpness);
    const VideoFrameQt in = Frame(g_frame);
    VideoFrameQt out;
    for (auto _ : state) {
        // The same output frame is passed each time, so from the second iteration on it arrives
        // still holding the previous result.
        BorvImgEnhUtils::ProcessImage(out, in, param);
        benchmark::DoNotOptimize(out.m_image.constBits());
    }
}
void EnhBrightness(benchmark::State &s) { Enhance(s, 3, 0, 0, 0); }
void EnhContrast(benchmark::State &s) { Enhance(s, 0, 3, 0, 0); }
void EnhSaturation(benchmark::State &s) { Enhance(s, 0, 0, 3, 0); }
void EnhSharpness(benchmark::State &s) { Enhance(s, 0, 0, 0, 3); }
void EnhAllFour(benchmark::State &s) { Enhance(s, 3, 3, 3, 3); }
BENCHMARK(EnhBrightness)->Unit(benchmark::kMillisecond);
BENCHMARK(EnhContrast)->Unit(benchmark::kMillisecond);
BENCHMARK(EnhSaturation)->Unit(benchmark::kMillisecond);
BENCHMARK(EnhSharpness)->Unit(benchmark::kMillisecond);
BENCHMARK(EnhAllFour)->Unit(benchmark::kMillisecond);

// Saturation through RGB2HSI and HSI2RGB per pixel (acos and two cos each): the same bytes.
void EnhSaturationPerPixelFormulas(benchmark::State &state)
{
    for (auto _ : state) {
        // A deep copy per iteration starts every pass from the unadjusted pixels; working in place
        // would raise the saturation further each time. The copy is part of the measured time.
        QImage image = g_frame.copy();
        for (int y = 0; y < image.height(); ++y) {
            uchar *p = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x, p += 4) {
                double hsi[3];
                BorvImgEnhUtils::RGB2HSI(p, hsi);
                // The same step of 3 as in EnhSaturation: 3 / 30.0 adds 0.1, so 0.45 becomes 0.55
                // and 0.95 is held at 1.0. The divisor must stay a double, since 3 / 30 in
                // integers is 0.
                hsi[1] = std::min(1.0, std::max(0.0, hsi[1] + 3 / 30.0));
                BorvImgEnhUtils::HSI2RGB(hsi, p);
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(EnhSaturationPerPixelFormulas)->Unit(benchmark::kMillisecond);

// ---- dewarp ----

BorvImgDewarpParam DewarpParam(int mount, int layout)
{
    BorvImgDewarpParam param;
    param.region.param.valid = true;
    param.region.param.radiusFactor = 1.0;
    param.region.param.regionLimit = 0.9;
    param.region.mountType = mount;
    param.region.type = layout;
    // Has to be set before the loop below, which derives each subregion's rectangle from it.
    param.outputSize = BorvImgDewarpUtils::GetDstImgSize(g_fisheye.size(), mount, layout);
    const int positions[4][2] = {{300, 300}, {700, 300}, {300, 700}, {700, 700}};
    for (int i = 0; i < 4; ++i) {
        FisheyeSubregionInfo sub(0, positions[i][0], positions[i][1], 30);
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, layout, i, param.outputSize);
        // Four positions are tried for every layout; an index for which the layout yields no valid
        // rectangle is left out, so the number of subregions follows the layout.
        if (sub.rect.isValid()) {
            param.region.subregions << sub;
        }
    }
    return param;
}

void Dewarp(benchmark::State &state, bool buildMaps)
{
    const int mount = static_cast<int>(state.range(0));
    const int layout = static_cast<int>(state.range(1));
    BorvImgDewarpParam prepared = DewarpParam(mount, layout);
    const VideoFrameQt in = Frame(g_fisheye);
    VideoFrameQt out;
    BorvImgDewarpUtils::ProcessImage(out, in, prepared);  // maps built once
    for (auto _ : state) {
        // Each pass works on its own copy, so clearing the maps below leaves the prepared
        // parameters as they were. Both variants pay for this copy inside the timed loop.
        BorvImgDewarpParam param = prepared;
        if (buildMaps) {
            for (FisheyeSubregionInfo &sub : param.region.subregions) {
                sub.posMap.reset();
                sub.posMapReady = false;
            }
        }
        BorvImgDewarpUtils::ProcessImage(out, in, param);
        benchmark::DoNotOptimize(out.m_image.constBits());
    }
    // The output size depends on mount and layout, so the label shows how many pixels a time
    // stands for.
    state.SetLabel(std::to_string(prepared.outputSize.width()) + "x" + std::to_string(prepared.outputSize.height()));
}
void DewarpWithMaps(benchmark::State &s) { Dewarp(s, false); }
void DewarpBuildingMaps(benchmark::State &s) { Dewarp(s, true); }
// (mount, layout): ceiling with every layout, wall with its three.
#define DEWARP_LAYOUTS                                                                                       \
    ->Args({0, 0})->Args({0, 1})->Args({0, 2})->Args({0, 3})->Args({0, 4})->Args({1, 0})->Args({1, 1})->Args( \
        {1, 4})->Unit(benchmark::kMillisecond)
BENCHMARK(DewarpWithMaps) DEWARP_LAYOUTS;
BENCHMARK(DewarpBuildingMaps) DEWARP_LAYOUTS;

// ---- scale to 640x360 ----

void Scale(benchmark::State &state, bool highQuality)
{
    // The switch is static and outlives this run, so it is put back to false after the loop;
    // otherwise later users of the scaler would inherit the setting.
    BorvImgScaleUtils::SetHighQuality(highQuality);
    BorvImgScaleParam param;
    param.targetSize = QSize(640, 360);
    const VideoFrameQt in = Frame(g_frame);
    VideoFrameQt out;
    for (auto _ : state) {
        BorvImgScaleUtils::ProcessImage(out, in, param);
        benchmark::DoNotOptimize(out.m_image.constBits());
    }
    BorvImgScaleUtils::SetHighQuality(false);
}
void ScaleQPainter(benchmark::State &s) { Scale(s, false); }
void ScaleSwsCached(benchmark::State &s) { Scale(s, true); }
BENCHMARK(ScaleQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleSwsCached)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_frame = FfmpegFrame(QStringLiteral("null"));
    // The explicit w and h keep the fisheye at the size FfmpegFrame accepts.
    g_fisheye = FfmpegFrame(QStringLiteral("v360=input=e:output=fisheye:h_fov=180:v_fov=180:pitch=-90:w=1920:h=1080"));
    if (g_frame.isNull() || g_fisheye.isNull()) {
        fprintf(stderr, "ffmpeg made no frame: a drawn pattern stands in\n");
        // Both frames are replaced even if only one failed, so all stages then run on the same
        // picture.
        g_frame = g_fisheye = Pattern();
    }
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // These strings must equal the registered benchmark names; a benchmark added above needs its
    // entry here to be paired with the unit.
    for (const char *name : {"EnhBrightness", "EnhContrast", "EnhSaturation", "EnhSharpness", "EnhAllFour",
                             "EnhSaturationPerPixelFormulas", "ScaleQPainter", "ScaleSwsCached"}) {
        pairs.emplace_back(name, "BareSwsScale");
    }
    // Google Benchmark appends the arguments to the name, so Args({1, 4}) runs as
    // DewarpWithMaps/1/4. Keep this list in step with DEWARP_LAYOUTS.
    for (const char *args : {"0/0", "0/1", "0/2", "0/3", "0/4", "1/0", "1/1", "1/4"}) {
        pairs.emplace_back(std::string("DewarpWithMaps/") + args, "BareSwsScale");
        pairs.emplace_back(std::string("DewarpBuildingMaps/") + args, "BareSwsScale");
    }
    BenchRatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
