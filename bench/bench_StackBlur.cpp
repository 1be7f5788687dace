// StackBlur of a whole 1080p frame at radius 30 (the snapshot editor's blur tool) beside
// libavfilter's boxblur over the same frame in the same run: radius 30, power 2 (two box passes,
// which is what a stack blur's triangle weights amount to) on all three planes of the frame in
// planar RGB, each frame pushed through a configured graph and taken out again. A smaller
// rectangle (640 x 360) shows that the blur's cost follows the area, not the radius.
//
// The frame is made by ffmpeg when the program starts (testsrc2); without ffmpeg a drawn
// pattern stands in.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

#include "BenchRatioReporter.h"
#include "player/BorvAnlysResultWidget.h"

namespace {

QImage g_frame;

QImage MakeFrame()
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("testsrc2=size=1920x1080:rate=1"), QStringLiteral("-frames:v"),
                  QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                  QStringLiteral("bgra"), QStringLiteral("-")});
    if (ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) {
        const QByteArray bytes = ffmpeg.readAllStandardOutput();
        if (bytes.size() == 1920 * 1080 * 4) {
            QImage image(1920, 1080, QImage::Format_RGB32);
            std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
            return image;
        }
    }
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QLinearGradient(0, 0, 1920, 1080));
    for (int i = 0; i < 40; ++i)
        p.fillRect(QRect(i * 48, (i * 97) % 1000, 40, 80), QColor::fromHsv(i * 9, 200, 220));
    return image;
}

void BM_StackBlur1080p(benchmark::State &state)
{
    QImage image = g_frame.copy();
    for (auto _ : state) {
        StackBlur(image, image.rect(), 30);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_StackBlur1080p)->Unit(benchmark::kMillisecond);

void BM_StackBlur360pRect(benchmark::State &state)
{
    QImage image = g_frame.copy();
    for (auto _ : state) {
        StackBlur(image, QRect(640, 360, 640, 360), int(state.range(0)));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StackBlur360pRect)->Arg(3)->Arg(30)->Arg(254)->Unit(benchmark::kMillisecond);

// The frame in planar RGB (G, B, R planes), as boxblur takes it.
AVFrame *PlanarFrame(const QImage &image)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_GBRP;
    frame->width = image.width();
    frame->height = image.height();
    av_frame_get_buffer(frame, 32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uint8_t *g = frame->data[0] + y * frame->linesize[0];
        uint8_t *b = frame->data[1] + y * frame->linesize[1];
        uint8_t *r = frame->data[2] + y * frame->linesize[2];
        for (int x = 0; x < image.width(); ++x) {
            g[x] = uint8_t(qGreen(src[x]));
            b[x] = uint8_t(qBlue(src[x]));
            r[x] = uint8_t(qRed(src[x]));
        }
    }
    return frame;
}

void BM_AvfilterBoxblur1080pReference(benchmark::State &state)
{
    AVFilterGraph *graph = avfilter_graph_alloc();
    graph->nb_threads = 1;  // one thread, as the blur runs on one
    AVFilterContext *src = nullptr;
    AVFilterContext *sink = nullptr;
    AVFilterContext *blur = nullptr;
    const char *args = "video_size=1920x1080:pix_fmt=gbrp:time_base=1/25:pixel_aspect=1/1";
    bool ok = avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph) >= 0 &&
              avfilter_graph_create_filter(&blur, avfilter_get_by_name("boxblur"), "blur",
                                           "luma_radius=30:luma_power=2:chroma_radius=30:chroma_power=2", nullptr,
                                           graph) >= 0 &&
              avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph) >=
                  0 &&
              avfilter_link(src, 0, blur, 0) >= 0 && avfilter_link(blur, 0, sink, 0) >= 0 &&
              avfilter_graph_config(graph, nullptr) >= 0;
    if (!ok) {
        state.SkipWithError("libavfilter graph");
        avfilter_graph_free(&graph);
        return;
    }
    AVFrame *input = PlanarFrame(g_frame);
    AVFrame *output = av_frame_alloc();
    int64_t pts = 0;
    for (auto _ : state) {
        input->pts = pts++;
        if (av_buffersrc_add_frame_flags(src, input, AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
            av_buffersink_get_frame(sink, output) < 0) {
            state.SkipWithError("boxblur");
            break;
        }
        benchmark::DoNotOptimize(output->data[0]);
        av_frame_unref(output);
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
    av_frame_free(&output);
    av_frame_free(&input);
    avfilter_graph_free(&graph);
}
BENCHMARK(BM_AvfilterBoxblur1080pReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_frame = MakeFrame();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_StackBlur1080p", "BM_AvfilterBoxblur1080pReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
