// The client-side detectors, cost per analysed 1080p RGB32 frame once their history is full
// (every analysis type; the blob tracker following one object), beside one bare sws_scale of
// the same frame to the detector's analysis size in the same run (the unit of every ratio):
// 40x30 for motion, camera occlusion and focus lost, 320x240 for the object and line detectors.
//
// Frames are made by ffmpeg when the program starts (testsrc2, which moves from frame to
// frame); without ffmpeg a drawn pattern stands in.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "BenchRatioReporter.h"
#include "media/VideoFrameQt.h"
#include "player/analysis/Detection.h"
#include "player/analysis/DetectionZone.h"
#include "player/analysis/Tracking.h"
#include "player/analysis/sDetectResult.h"

namespace {

constexpr int kFrames = 8;
std::vector<QImage> g_frames;

std::vector<QImage> FfmpegFrames()
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("testsrc2=size=1920x1080:rate=25"), QStringLiteral("-frames:v"),
                  QString::number(kFrames), QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                  QStringLiteral("bgra"), QStringLiteral("-")});
    std::vector<QImage> frames;
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        return frames;
    }
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    const int frameBytes = 1920 * 1080 * 4;
    for (int i = 0; i + 1 <= bytes.size() / frameBytes; ++i) {
        QImage image(1920, 1080, QImage::Format_RGB32);
        memcpy(image.bits(), bytes.constData() + static_cast<size_t>(i) * frameBytes, frameBytes);
        frames.push_back(image);
    }
    return frames;
}

std::vector<QImage> Pattern()
{
    std::vector<QImage> frames;
    for (int f = 0; f < kFrames; ++f) {
        QImage image(1920, 1080, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(image.rect(), QLinearGradient(0, 0, 1920, 1080));
        p.fillRect(QRect(200 + 40 * f, 400, 160, 240), QColor::fromHsv(20, 200, 220));
        frames.push_back(image);
    }
    return frames;
}

VideoFrameQt Frame(int i)
{
    VideoFrameQt f;
    f.m_image = g_frames[static_cast<size_t>(i) % g_frames.size()];
    f.m_pts = 40LL * i;
    f.m_valid = true;
    return f;
}

// ---- the unit: one bare sws_scale of the frame to the analysis picture ----

void BareSwsScaleToAnalysis(benchmark::State &state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    SwsContext *context = sws_getContext(1920, 1080, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_BGRA, SWS_AREA,
                                         nullptr, nullptr, nullptr);
    QImage out(width, height, QImage::Format_RGB32);
    uint8_t *dst[4] = {out.bits()};
    const int dstStride[4] = {static_cast<int>(out.bytesPerLine())};
    int i = 0;
    for (auto _ : state) {
        const QImage &frame = g_frames[static_cast<size_t>(i++) % g_frames.size()];
        const uint8_t *src[4] = {frame.constBits()};
        const int srcStride[4] = {static_cast<int>(frame.bytesPerLine())};
        sws_scale(context, src, srcStride, 0, 1080, dst, dstStride);
        benchmark::DoNotOptimize(out.constBits());
    }
    sws_freeContext(context);
}
BENCHMARK(BareSwsScaleToAnalysis)->Args({40, 30})->Args({320, 240})->Unit(benchmark::kMicrosecond);

// ---- one detector per type, history full ----

void Detector(benchmark::State &state)
{
    std::unique_ptr<Detection> detector(Detection::CreateDetection(static_cast<EDetectType>(state.range(0))));
    detector->Init(0, 0, 1, 0);
    DetectionZone zone;
    zone.cells.fill(1);
    detector->SetDetectionZone(zone);
    detector->SetDetectionLine(QPoint(2500, 5000), QPoint(7500, 5000));
    sDetectResult result;
    int i = 0;
    for (; i < 70; ++i) {
        detector->ProcessFrame(Frame(i), &result);
    }
    for (auto _ : state) {
        detector->ProcessFrame(Frame(i++), &result);
        benchmark::DoNotOptimize(result.objectRects.size());
    }
}
BENCHMARK(Detector)->DenseRange(DETECT_TYPE_MOTION, DETECT_TYPE_VIRTUAL_FENCE)->Unit(benchmark::kMicrosecond);

// ---- the blob tracker following one object confirmed by a detection each frame ----

void TrackerOneBlob(benchmark::State &state)
{
    Tracking tracking;
    tracking.Init(1920, 1080, 100, true, false);
    tracking.SeedRandom(1);
    const QRect box(800, 400, 240, 320);
    sDetectResult result;
    tracking.AddInitBlob(box);
    int i = 0;
    tracking.ProcessTracking(Frame(i++), &result);
    for (auto _ : state) {
        result.blobs.clear();
        tracking.AddInitBlob(box);
        tracking.AddReferBlob(box);
        tracking.ProcessTracking(Frame(i++), &result);
        benchmark::DoNotOptimize(result.blobs.size());
    }
}
BENCHMARK(TrackerOneBlob)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_frames = FfmpegFrames();
    if (g_frames.empty()) {
        fprintf(stderr, "ffmpeg made no frames: a drawn pattern stands in\n");
        g_frames = Pattern();
    }
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int type = DETECT_TYPE_MOTION; type <= DETECT_TYPE_VIRTUAL_FENCE; ++type) {
        const bool small = type == DETECT_TYPE_MOTION || type == DETECT_TYPE_CAM_OCCLUSION || type == DETECT_TYPE_FOCUS_LOST;
        pairs.emplace_back("Detector/" + std::to_string(type),
                           small ? "BareSwsScaleToAnalysis/40/30" : "BareSwsScaleToAnalysis/320/240");
    }
    pairs.emplace_back("TrackerOneBlob", "BareSwsScaleToAnalysis/320/240");
    BenchRatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
