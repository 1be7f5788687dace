// The fisheye dewarping window's preview in "Quad View": the image core's CPU dewarp stage (what
// the fisheye cell's image task runs for each picture) making the four quarter views of a 1080p
// synthetic fisheye frame into one 1920 x 1080 picture, beside libavfilter's v360 (fisheye in,
// flat out) making the same four views of the same frame in the same run (split into four v360
// filters of 960 x 540, stacked by xstack), both on one thread. The project's position maps are
// made once, as the cell keeps them between pictures; CPU time per dewarped frame is compared.
// A second pair times the first picture of a region, maps included.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstring>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
}

#include "BenchRatioReporter.h"
#include "apps/fisheye/FisheyeRegionReader.h"
#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgDewarpUtils.h"

namespace {

// The filter graph's texts repeat this size as 1920x1080 and its quarter as 960 x 540, so a change
// here has to be made there as well.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Filled once by main before the benchmarks run and only read afterwards, so both sides work on
// the same picture.
QImage g_frame;

// A round fisheye picture: rings and spokes in colour inside a circle of the frame's height,
// black outside.
QImage MakeFrame()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    // The rings are drawn from the largest inward, because each is a filled disc that would cover
    // smaller ones drawn earlier. The largest has a radius of 27 * 20 = 540, half the frame's
    // height.
    for (int ring = 27; ring > 0; --ring) {
        p.setBrush(QColor::fromHsv((ring * 37) % 360, 180, 230));
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre, ring * 20.0, ring * 20.0);
    }
    p.setPen(QPen(Qt::white, 6));
    for (int spoke = 0; spoke < 24; ++spoke) {
        // Saving and restoring undoes the translation and rotation for each spoke; without it they
        // would add up. The 24 steps of 15 degrees make a full turn.
        p.save();
        p.translate(centre);
        p.rotate(spoke * 15);
        p.drawLine(QPointF(0, 0), QPointF(540, 0));
        p.restore();
    }
    return image;
}

BorvImgDewarpParam QuadParam()
{
    BorvImgDewarpParam param;
    param.outputSize = QSize(kWidth, kHeight);
    param.region.mountType = 0;
    param.region.type = 4;
    param.region.param.valid = true;
    param.region.param.radiusFactor = 1;
    param.region.param.regionLimit = 0.9;
    param.region.param.regionLimitPanorama = 0.9;
    // The four default views carry no usable rectangle for this output size yet. The loop below
    // works out each one from its index and the full 1920 x 1080 picture.
    param.region.subregions = FisheyeRegionReader::DefaultSubviews(4);
    for (int i = 0; i < param.region.subregions.size(); ++i) {
        FISHEYE_REGION_TYPE subType = 0;
        BorvImgDewarpUtils::GetSubregionRect(param.region.subregions[i].rect, subType, 4, i, param.outputSize);
    }
    return param;
}

void BM_CellDewarpQuad1080p(benchmark::State &state)
{
    // One param serves the whole run, so the position maps made by the call before the loop can be
    // used again. The first-picture benchmark makes a new param in each pass instead, which puts
    // the maps inside the timing.
    BorvImgDewarpParam param = QuadParam();
    VideoFrameQt in;
    in.m_image = g_frame;
    VideoFrameQt out;
    BorvImgDewarpUtils::ProcessImage(out, in, param);  // the maps, once
    for (auto _ : state) {
        BorvImgDewarpUtils::ProcessImage(out, in, param);
        benchmark::DoNotOptimize(out.m_image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CellDewarpQuad1080p)->Unit(benchmark::kMillisecond);

void BM_CellDewarpQuadFirstPicture(benchmark::State &state)
{
    VideoFrameQt in;
    in.m_image = g_frame;
    VideoFrameQt out;
    for (auto _ : state) {
        // A fresh param has no maps yet, so each pass pays for making them and for filling in the
        // region.
        BorvImgDewarpParam param = QuadParam();
        BorvImgDewarpUtils::ProcessImage(out, in, param);
        benchmark::DoNotOptimize(out.m_image.constBits());
    }
}
BENCHMARK(BM_CellDewarpQuadFirstPicture)->Unit(benchmark::kMillisecond);

// Converts the picture to the planar format the graph is configured for. The image has to have
// 32-bit pixels, since its lines are read as QRgb. The caller frees the frame with av_frame_free.
AVFrame *PlanarFrame(const QImage &image)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_GBRP;
    frame->width = image.width();
    frame->height = image.height();
    av_frame_get_buffer(frame, 32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // GBRP stores its planes in the order green, blue, red. Rows are found through linesize,
        // which can be larger than the width because of alignment padding.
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

// The four quarter views of a ceiling camera: looking 45 degrees down toward each quadrant.
const char kQuadGraph[] =
    "split=4[a][b][c][d];"
    "[a]v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:v_fov=60:pitch=-45:yaw=-135:w=960:h=540[qa];"
    "[b]v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:v_fov=60:pitch=-45:yaw=135:w=960:h=540[qb];"
    "[c]v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:v_fov=60:pitch=-45:yaw=-45:w=960:h=540[qc];"
    "[d]v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:v_fov=60:pitch=-45:yaw=45:w=960:h=540[qd];"
    "[qa][qb][qc][qd]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0";

// Owns one configured filter graph with its entry and exit. The two contexts belong to the graph
// and are freed with it. A copy would free the same graph twice, so it is handled through a
// unique_ptr.
struct Graph
{
    AVFilterGraph *graph = nullptr;
    AVFilterContext *src = nullptr;
    AVFilterContext *sink = nullptr;

    bool Build()
    {
        graph = avfilter_graph_alloc();
        // The thread limit has to be set before filters are added to the graph, because they take
        // it over when they are created.
        graph->nb_threads = 1;
        // Size and pixel format have to match what PlanarFrame produces.
        const char *args = "video_size=1920x1080:pix_fmt=gbrp:time_base=1/25:pixel_aspect=1/1";
        if (avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph) < 0 ||
            avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph) < 0) {
            return false;
        }
        // The names are seen from the graph text: the source's output feeds the text's open input
        // "in", and the sink's input takes its open output "out". That is why outputs holds the
        // source and inputs holds the sink.
        AVFilterInOut *outputs = avfilter_inout_alloc();
        AVFilterInOut *inputs = avfilter_inout_alloc();
        outputs->name = av_strdup("in");
        outputs->filter_ctx = src;
        outputs->pad_idx = 0;
        outputs->next = nullptr;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink;
        inputs->pad_idx = 0;
        inputs->next = nullptr;
        const bool ok = avfilter_graph_parse_ptr(graph, kQuadGraph, &inputs, &outputs, nullptr) >= 0 &&
                        avfilter_graph_config(graph, nullptr) >= 0;
        // Parsing leaves the unlinked ends in these lists, so both are freed whether or not it
        // succeeded.
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        return ok;
    }
    ~Graph() { avfilter_graph_free(&graph); }
};

// With rebuild set, a new graph is built and configured in each pass, the counterpart of making
// the maps anew. Otherwise the graph built before the loop serves all frames.
void RunV360(benchmark::State &state, bool rebuild)
{
    AVFrame *input = PlanarFrame(g_frame);
    AVFrame *output = av_frame_alloc();
    auto graph = std::make_unique<Graph>();
    if (!graph->Build()) {
        // After an error is set here, the loop below does not run its body, so the unfinished
        // graph is not used.
        state.SkipWithError("libavfilter graph");
    }
    int64_t pts = 0;
    for (auto _ : state) {
        if (rebuild) {
            graph = std::make_unique<Graph>();
            if (!graph->Build()) {
                state.SkipWithError("libavfilter graph");
                break;
            }
        }
        // The timestamp rises with each pass, so the repeated picture enters the graph as a new
        // frame.
        input->pts = pts++;
        // Keeping the reference leaves the input with this function, so the same frame can be sent
        // again. Fetching from the sink is what drives the filters, so their work falls inside the
        // timing.
        if (av_buffersrc_add_frame_flags(graph->src, input, AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
            av_buffersink_get_frame(graph->sink, output) < 0) {
            state.SkipWithError("v360");
            break;
        }
        benchmark::DoNotOptimize(output->data[0]);
        // The output's buffers have to be released before the next frame is fetched into the same
        // AVFrame, or they would leak.
        av_frame_unref(output);
    }
    state.SetItemsProcessed(state.iterations());
    av_frame_free(&output);
    av_frame_free(&input);
}

void BM_AvfilterV360Quad1080pReference(benchmark::State &state)
{
    RunV360(state, false);
}
BENCHMARK(BM_AvfilterV360Quad1080pReference)->Unit(benchmark::kMillisecond);

void BM_AvfilterV360QuadFirstPictureReference(benchmark::State &state)
{
    RunV360(state, true);
}
BENCHMARK(BM_AvfilterV360QuadFirstPictureReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The frame has to be drawn before the benchmarks run, since all of them read it.
    g_frame = MakeFrame();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CellDewarpQuad1080p", "BM_AvfilterV360Quad1080pReference"},
        {"BM_CellDewarpQuadFirstPicture", "BM_AvfilterV360QuadFirstPictureReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
