// The streamed-audio paths of the alert and pattern threads. (1) One second of streamed mu-law
// (2-channel 8000 Hz, 16000 bytes) decoded and converted to a 48000 Hz stereo speaker by the
// engine's part decoder, beside libavcodec's pcm_mulaw decoder plus libswresample on the same
// bytes. (2) An alert part's way from a loopback socket into the mixer (part head, content,
// marker test, decode and conversion, the mixer write; the thread's real-time waits left out),
// beside a bare MultipartFetch read loop over the same stream. Times per second of sound, or per
// part; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QByteArray>

#include "RawServer.h"
#include "apps/audio/AudioAlertThread.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/MulawPartDecoder.h"
#include "media/net/MultipartFetch.h"

namespace {

// Mu-law takes one byte a sample, so 8000 frames of two channels make 16000 bytes a second.
constexpr int kSecondBytes = 16000;
constexpr int kPartBytes = 1600;  // 100 ms, as the server sends them
// At 100 ms a part, one pass over the stream carries 40 s of sound, or 640000 content bytes.
constexpr int kParts = 400;

std::vector<unsigned char> Sound(int bytes)
{
    std::vector<unsigned char> out(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i) {
        // The values stay within 0x80 plus or minus 90, that is 38 to 218, so the cast to a byte
        // never wraps. They are used as mu-law codes, not as linear samples.
        out[static_cast<size_t>(i)] = static_cast<unsigned char>(0x80 + static_cast<int>(90 * std::sin(i / 5.0)));
    }
    return out;
}

PcmFormat Speaker()
{
    PcmFormat format;
    format.sampleRate = 48000;
    format.channelCount = 2;
    return format;
}

class BenchSpeaker : public AudioDeviceBase
{
public:
    // The format is set here because OpenAoDevice does nothing that could set it later.
    BenchSpeaker() { m_aoFormat = Speaker(); }
    void OpenAoDevice() override {}
    void CloseAoDevice() override {}
    bool IsDefaultAoDeviceChanged() override { return false; }
    // Reports the whole length as written and drops the data, so no device time enters the
    // measurement.
    bool WriteAoData(int &written, const unsigned char *, int len, bool) override
    {
        written = len;
        return true;
    }
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Prints as usual, then keeps each run's CPU time per iteration under its benchmark name for
    // main. The time is in the unit the benchmark was registered with, and a later run of the same
    // name replaces the earlier one.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    std::map<std::string, double> times;
};

void BM_EnginePartDecoder(benchmark::State &state)
{
    const std::vector<unsigned char> sound = Sound(kSecondBytes);
    // Built once outside the loop, so its construction is not timed and all iterations share one
    // decoder.
    MulawPartDecoder decoder(Speaker());
    for (auto _ : state) {
        const unsigned char *out = nullptr;
        benchmark::DoNotOptimize(decoder.Decode(sound.data(), kSecondBytes, &out));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * kSecondBytes);
}
BENCHMARK(BM_EnginePartDecoder)->Unit(benchmark::kMicrosecond);

void BM_FfmpegMulawSwr(benchmark::State &state)
{
    const std::vector<unsigned char> sound = Sound(kSecondBytes);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_PCM_MULAW);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    // Raw mu-law bytes carry no header, so the rate and channel layout must be on the context
    // before it is opened.
    context->sample_rate = 8000;
    av_channel_layout_default(&context->ch_layout, 2);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    SwrContext *swr = nullptr;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    // The order matters: the codec is tested before it is opened, and the resampler is allocated
    // before swr_init. Any failure skips the loop but still reaches the frees below.
    if (!codec || avcodec_open2(context, codec, nullptr) != 0 ||
        swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, 48000, &stereo, AV_SAMPLE_FMT_S16, 8000, 0, nullptr) !=
            0 ||
        swr_init(swr) != 0) {
        state.SkipWithError("no pcm_mulaw decoder or resampler");
    } else {
        // 8000 input frames become 48000 output frames of 4 bytes, 192000 bytes in all. The extra
        // 4096 bytes leave room for 1024 more frames.
        std::vector<uint8_t> out(static_cast<size_t>(kSecondBytes) * 2 * 6 + 4096);
        av_new_packet(packet, kSecondBytes);
        memcpy(packet->data, sound.data(), kSecondBytes);
        for (auto _ : state) {
            // Sending does not use the packet up, since the caller keeps its own reference; the
            // same one can go in on every iteration.
            avcodec_send_packet(context, packet);
            // Frames are drained until the decoder asks for more input, otherwise a later send
            // could be refused.
            while (avcodec_receive_frame(context, frame) == 0) {
                uint8_t *dst = out.data();
                // The capacity counts frames, not bytes: 196096 / 4 = 49024 stereo 16-bit frames.
                const int made = swr_convert(swr, &dst, static_cast<int>(out.size() / 4),
                                             const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
                benchmark::DoNotOptimize(made);
                av_frame_unref(frame);
            }
        }
        state.SetBytesProcessed(state.iterations() * kSecondBytes);
    }
    swr_free(&swr);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
}
BENCHMARK(BM_FfmpegMulawSwr)->Unit(benchmark::kMicrosecond);

// Builds one response head followed by kParts identical parts. No closing boundary is added, so a
// reader has to stop by count.
QByteArray AlertStream()
{
    QByteArray response = "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=vtryalert\r\n\r\n";
    const std::vector<unsigned char> sound = Sound(kPartBytes);
    const QByteArray body(reinterpret_cast<const char *>(sound.data()), kPartBytes);
    for (int i = 0; i < kParts; ++i) {
        response += "--vtryalert\r\nContent-Type: audio/basic\r\nContent-Length: " + QByteArray::number(kPartBytes) +
                    "\r\n\r\n" + body + "\r\n";
    }
    return response;
}

// Reads the served stream once; `onPart` handles each part's content. Returns the parts read.
template <typename OnPart>
int ReadAlerts(int port, OnPart onPart)
{
    // The fetch is local to the call, so every benchmark iteration also pays for its own request.
    MultipartFetch fetch("127.0.0.1", port, AudioAlertThread::kRequestPath, "", "", "id=bench", false);
    std::vector<unsigned char> content(kPartBytes + 1);
    char type[256];
    int parts = 0;
    unsigned length = 0;
    // The count is tested first, so no part is awaited after the last one. An early failure ends
    // the loop with a smaller count, which the callers check.
    while (parts < kParts && fetch.NextPartInfo(length, type, sizeof(type)) == 0) {
        // The length comes from the part head, so it is checked before the fetch writes into the
        // buffer. One byte always stays spare: 1600 is accepted, 1601 ends the read.
        if (length > content.size() - 1 || fetch.FetchContent(content.data(), length) != 0)
            break;
        onPart(content.data(), length);
        ++parts;
    }
    return parts;
}

void BM_AlertPartsIntoMixer(benchmark::State &state)
{
    const QByteArray stream = AlertStream();
    RawServer server;
    // The handler holds the stream by reference; declared before the server, the stream is
    // destroyed after it.
    server.Push([&server, &stream](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, stream);
    });
    BenchSpeaker speaker;
    AudioMixerThread mixer(&speaker);
    // The address, not the value, identifies the owner, so focus, writes and flushes must all pass
    // this same variable.
    const int owner = 0;
    mixer.SetFocus(&owner, MIXER_INPUT_ALERT, Speaker(), AudioAlertThread::kVolume);
    MulawPartDecoder decoder(Speaker());
    int parts = 0;
    for (auto _ : state) {
        parts += ReadAlerts(server.Port(), [&](const unsigned char *content, unsigned length) {
            // A marker is flushed instead of decoded. The return leaves only the lambda, so
            // ReadAlerts still counts the part.
            if (AudioAlertThread::IsFlushMarker(content, length)) {
                mixer.FlushData(&owner, MIXER_INPUT_ALERT);
                return;
            }
            const unsigned char *pcm = nullptr;
            const unsigned bytes = decoder.Decode(content, length, &pcm);
            // A result of 0 leads to a flush and one more write of the same PCM, in place of a
            // wait for the mixer to play.
            if (mixer.WriteData(&owner, MIXER_INPUT_ALERT, pcm, static_cast<int>(bytes)) == 0) {
                mixer.FlushData(&owner, MIXER_INPUT_ALERT);
                mixer.WriteData(&owner, MIXER_INPUT_ALERT, pcm, static_cast<int>(bytes));
            }
        });
    }
    // Missing parts would make the time cover less work; three iterations, for example, must yield
    // 1200 parts.
    if (parts != static_cast<int>(state.iterations()) * kParts)
        state.SkipWithError("parts missing");
    state.SetItemsProcessed(parts);
}
BENCHMARK(BM_AlertPartsIntoMixer)->Unit(benchmark::kMillisecond);

void BM_BareMultipartFetch(benchmark::State &state)
{
    const QByteArray stream = AlertStream();
    RawServer server;
    server.Push([&server, &stream](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, stream);
    });
    int parts = 0;
    for (auto _ : state) {
        // Shares the stream and read loop with BM_AlertPartsIntoMixer, so the difference between
        // the two is the marker test, decoding and mixer calls.
        parts += ReadAlerts(server.Port(), [](const unsigned char *content, unsigned) {
            benchmark::DoNotOptimize(content);
        });
    }
    if (parts != static_cast<int>(state.iterations()) * kParts)
        state.SkipWithError("parts missing");
    state.SetItemsProcessed(parts);
}
BENCHMARK(BM_BareMultipartFetch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The instance is set before any benchmark runs and freed only after the last has finished.
    AudioDeviceBase::SetInstance(new BenchSpeaker);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    AudioDeviceBase::FreeInstance();
    // A name that was not run, for instance because of a filter, yields 0 from the map, and the
    // test below then skips the line and the division.
    const double ours = reporter.times["BM_EnginePartDecoder"];
    const double ref = reporter.times["BM_FfmpegMulawSwr"];
    if (ours > 0 && ref > 0)
        printf("1 s of mu-law to 48000 Hz stereo, CPU us: part decoder %.1f, libavcodec + libswresample %.1f, "
               "ratio %.2f\n", ours, ref, ours / ref);
    const double path = reporter.times["BM_AlertPartsIntoMixer"];
    const double bare = reporter.times["BM_BareMultipartFetch"];
    // Both times are in milliseconds as registered, so path * 1000 / kParts gives microseconds: 20
    // ms over 400 parts is 50 us each.
    if (path > 0 && bare > 0)
        printf("%d alert parts from loopback, CPU ms: into the mixer %.2f, bare MultipartFetch %.2f, ratio %.2f "
               "(%.1f us per part)\n", kParts, path, bare, path / bare, path * 1000 / kParts);
    return 0;
}
