// The microphone upload's work on one 20 ms chunk (320 samples: 8000 Hz, two channels): mu-law
// encoding with the level for the talk meter, beside FFmpeg's pcm_mulaw encoder (encoding only)
// on the same samples; and the whole chunk step of the HTTP sink for the Qt microphone's format
// (8000 Hz mono, converted to stereo first). Times per chunk in ns; the ratio is printed at the
// end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <QByteArray>

#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioDispatcherHttp.h"
#include "media/audio/MulawEncoder.h"

namespace {

constexpr int kFrames = 160;  // 20 ms at 8000 Hz
constexpr int kChannels = 2;
constexpr int kSamples = kFrames * kChannels;

// A speech-like mix of two tones, both channels alike.
std::vector<int16_t> Chunk(int channels)
{
    std::vector<int16_t> samples(static_cast<size_t>(kFrames * channels));
    for (int i = 0; i < kFrames; ++i) {
        const double t = i / 8000.0;
        const auto v =
            static_cast<int16_t>(9000 * std::sin(2 * M_PI * 310 * t) + 4000 * std::sin(2 * M_PI * 1270 * t));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] = v;
    }
    return samples;
}

// The Qt microphone's format: 8000 Hz mono.
class BenchMic : public AudioDeviceBase
{
public:
    BenchMic()
    {
        m_aiFormat.sampleRate = 8000;
        m_aiFormat.channelCount = 1;
    }
    void OpenAoDevice() override {}
    void CloseAoDevice() override {}
    bool IsDefaultAoDeviceChanged() override { return false; }
    bool WriteAoData(int &written, const unsigned char *, int, bool) override
    {
        written = 0;
        return false;
    }
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    std::map<std::string, double> times;
};

void BM_EngineMulawAndLevel(benchmark::State &state)
{
    const std::vector<int16_t> samples = Chunk(kChannels);
    std::vector<unsigned char> out(samples.size());
    for (auto _ : state) {
        const int level = MulawEncoder::EncodeChunk(samples.data(), kSamples, out.data());
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_EngineMulawAndLevel)->Unit(benchmark::kNanosecond);

void BM_FfmpegPcmMulaw(benchmark::State &state)
{
    const std::vector<int16_t> samples = Chunk(kChannels);
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_PCM_MULAW);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = 8000;
    av_channel_layout_default(&context->ch_layout, kChannels);
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    if (!codec || avcodec_open2(context, codec, nullptr) != 0) {
        state.SkipWithError("no pcm_mulaw encoder");
    } else {
        frame->format = AV_SAMPLE_FMT_S16;
        frame->nb_samples = kFrames;
        av_channel_layout_default(&frame->ch_layout, kChannels);
        av_frame_get_buffer(frame, 0);
        memcpy(frame->data[0], samples.data(), samples.size() * 2);
        for (auto _ : state) {
            avcodec_send_frame(context, frame);
            avcodec_receive_packet(context, packet);
            benchmark::DoNotOptimize(packet->data);
            av_packet_unref(packet);
        }
        state.SetItemsProcessed(state.iterations() * kSamples);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
}
BENCHMARK(BM_FfmpegPcmMulaw)->Unit(benchmark::kNanosecond);

// The sink's whole step for one chunk of the Qt microphone (conversion to stereo, encoding,
// level signal; no upload started, so nothing is queued).
void BM_DispatcherChunkMono8k(benchmark::State &state)
{
    AudioDeviceBase::SetInstance(new BenchMic);
    const std::vector<int16_t> samples = Chunk(1);
    const QByteArray pcm(reinterpret_cast<const char *>(samples.data()),
                         static_cast<int>(samples.size() * 2));
    {
        AudioDispatcherHttp sink{sMediaInfo()};
        for (auto _ : state)
            sink.WriteData(pcm);
    }
    AudioDeviceBase::FreeInstance();
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_DispatcherChunkMono8k)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.times["BM_EngineMulawAndLevel"];
    const double ref = reporter.times["BM_FfmpegPcmMulaw"];
    const double sink = reporter.times["BM_DispatcherChunkMono8k"];
    if (ours > 0 && ref > 0) {
        printf("20 ms chunk, CPU ns: engine mu-law + level %.0f, FFmpeg pcm_mulaw %.0f, ratio %.2f\n", ours,
               ref, ours / ref);
    }
    if (sink > 0)
        printf("sink step (8000 Hz mono -> stereo, mu-law, level): %.0f ns per 20 ms chunk\n", sink);
    return 0;
}
