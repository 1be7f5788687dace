// The two measurements GPU decoding starts with, beside the bare FFmpeg work they stand on:
// - the capability check's stretch benchmark (10 warm-up and 50 timed stretches of a 1280 x 720
//   decode surface into a shared target, on the tests' soft GPU, whose stretch is a libswscale
//   conversion) beside the same 60 conversions by libswscale alone: the checker's own cost,
//   including its waits for the GPU's completion query;
// - reading the picture size from a 1080p H.264 stream's Annex B extradata (made by ffmpeg at
//   start) with ExtraDataReaderH264, beside FFmpeg's H.264 parser, which needs the first key
//   picture after the parameter sets to report a size.
#include <QCoreApplication>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include "BenchRatioReporter.h"
#include "MediaFixtures.h"
#include "SoftGpuDriver.h"
#include "media/gpu/Common/ExtraDataReaderH264.h"
#include "media/gpu/Hw/GpuChecker.h"

namespace {

QByteArray g_extradata;
// The extradata followed by the first key picture: FFmpeg's parser reads the size only once it has
// a slice.
QByteArray g_withPicture;

void CapabilityStretch(benchmark::State &state)
{
    SoftGpuDriver driver;
    std::vector<GpuSurface *> surfaces;
    driver.CreateSurfaces(1280, 720, SoftGpuDriver::kYV12, 1, &surfaces);
    qint64 fpsArea = 0;
    for (auto _ : state) {
        GpuChecker checker(&driver);
        fpsArea = checker.EvaluateStretch(surfaces[0], QSize(1280, 720));
        benchmark::DoNotOptimize(fpsArea);
    }
    state.counters["fpsArea"] = static_cast<double>(fpsArea);
    surfaces[0]->Release();
}
BENCHMARK(CapabilityStretch)->Unit(benchmark::kMillisecond);

void BareSwsStretch(benchmark::State &state)
{
    SoftGpuDriver driver;
    std::vector<GpuSurface *> surfaces;
    driver.CreateSurfaces(1280, 720, SoftGpuDriver::kYV12, 1, &surfaces);
    GpuLockedRect in;
    surfaces[0]->Lock(&in);
    std::vector<uint8_t> out(1280 * 4 * 720);
    for (auto _ : state) {
        for (int i = 0; i < GpuChecker::kWarmUp + GpuChecker::kTimed; ++i) {
            SwsContext *sws = sws_getContext(1280, 720, AV_PIX_FMT_YUV420P, 1280, 720, AV_PIX_FMT_BGRA, SWS_POINT, nullptr,
                                             nullptr, nullptr);
            const uint8_t *src[4] = {in.planes[0], in.planes[1], in.planes[2], nullptr};
            const int srcStride[4] = {in.pitches[0], in.pitches[1], in.pitches[2], 0};
            uint8_t *dst[4] = {out.data(), nullptr, nullptr, nullptr};
            const int dstStride[4] = {1280 * 4, 0, 0, 0};
            sws_scale(sws, src, srcStride, 0, 720, dst, dstStride);
            sws_freeContext(sws);
        }
        benchmark::DoNotOptimize(out.data());
    }
    surfaces[0]->Release();
}
BENCHMARK(BareSwsStretch)->Unit(benchmark::kMillisecond);

void ExtraDataSize(benchmark::State &state)
{
    int w = 0;
    int h = 0;
    for (auto _ : state) {
        ExtraDataReaderH264 reader;
        reader.Init(reinterpret_cast<const unsigned char *>(g_extradata.constData()), g_extradata.size());
        reader.GetResolution(w, h);
        benchmark::DoNotOptimize(w);
    }
    if (w != 1920 || h != 1080)
        state.SkipWithError("wrong size");
}
BENCHMARK(ExtraDataSize)->Unit(benchmark::kNanosecond);

void BareH264Parser(benchmark::State &state)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    int w = 0;
    for (auto _ : state) {
        AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_H264);
        parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        uint8_t *out = nullptr;
        int outSize = 0;
        av_parser_parse2(parser, ctx, &out, &outSize, reinterpret_cast<const uint8_t *>(g_withPicture.constData()),
                         g_withPicture.size(), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        w = parser->width;
        av_parser_close(parser);
        benchmark::DoNotOptimize(w);
    }
    avcodec_free_context(&ctx);
    if (w != 1920)
        state.SkipWithError("parser read no size");
}
BENCHMARK(BareH264Parser)->Unit(benchmark::kNanosecond);

QByteArray MakeExtradata(const QString &folder)
{
    MediaFixtures::ClipRecipe recipe;
    recipe.width = 1920;
    recipe.height = 1080;
    recipe.seconds = 1;
    const QString clip = MediaFixtures::MakeClip(folder, recipe);
    AVFormatContext *fmt = nullptr;
    QByteArray extradata;
    if (clip.isEmpty() || avformat_open_input(&fmt, clip.toUtf8().constData(), nullptr, nullptr) < 0)
        return extradata;
    if (avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams > 0) {
        const AVCodecParameters *par = fmt->streams[0]->codecpar;
        extradata = QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
        AVPacket *pkt = av_packet_alloc();
        while (av_read_frame(fmt, pkt) >= 0) {
            const bool key = pkt->stream_index == 0 && (pkt->flags & AV_PKT_FLAG_KEY);
            if (key)
                g_withPicture = extradata + QByteArray(reinterpret_cast<const char *>(pkt->data), pkt->size);
            av_packet_unref(pkt);
            if (key)
                break;
        }
        av_packet_free(&pkt);
    }
    avformat_close_input(&fmt);
    return extradata;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_extradata = MakeExtradata(dir.path());
    if (g_extradata.isEmpty()) {
        fprintf(stderr, "ffmpeg made no clip\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"CapabilityStretch", "BareSwsStretch"}, {"ExtraDataSize", "BareH264Parser"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
