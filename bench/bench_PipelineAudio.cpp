// Audio playback costs.
//
// Decode path: the packets of an AAC 48 kHz stereo clip and of a G.711 8 kHz clip through
// DecoderAudioFFMpeg (conversion to the speaker format), AudioOutMix and the mixer into a
// recording device, beside bare libavcodec plus libswresample doing the same decoding and
// conversion in the same run: seconds of audio per CPU second of the whole process.
//
// Mixer: sixteen players writing 20 ms blocks in real time through their outputs (one has the
// focus) plus a beep of 200 ms every two seconds, for a minute, into a device that plays at
// the speaker's pace: CPU per period and the periods that came late. And the volume kernels'
// throughput at volumes 25, 50 and 100 beside a plain per-sample loop doing the same scaling.
//
// Clips are made by ffmpeg into a temporary folder when the program starts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "EsFileDemux.h"
#include "MediaFixtures.h"
#include "RecordingAudioDevice.h"
#include "media/AudioOutBase.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/EngineInit.h"
#include "media/FFMpegCodec.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/AudioOutMix.h"
#include "media/audio/AudioUtils.h"
#include "media/audio/DecoderAudioFFMpeg.h"

namespace {

// Measures decoding, mixing and volume scaling, each with its own benchmarks. main loads two clips
// into globals, installs one recording device and starts the one mixer that the engine benchmarks
// share. The decode benchmarks come in engine and reference pairs that store their rates under the
// same slot, and main prints the quotient at the end. Because device and mixer outlive each
// benchmark, the decode path waits until its audio has drained, and the mixer benchmark switches
// the device's pacing back off. The volume benchmarks work on buffers of their own.
struct Clip
{
    std::vector<EsFileDemux::Packet> packets;
    ESFormat format;
    double seconds = 0;
};

Clip g_aac;
Clip g_g711;
// The benchmarks only borrow this pointer. main hands the device to AudioDeviceBase and finishes
// with that class's FreeInstance.
RecordingAudioDevice *g_device = nullptr;
// Zero means the benchmark has not produced a rate, for example because a filter left it out; main
// then prints no ratio.
double g_engineRate[2] = {0, 0};  // seconds of audio per CPU second: AAC, G.711
double g_referenceRate[2] = {0, 0};

// RUSAGE_SELF adds up user and system time of all the process's threads, so work on the output and
// mixer threads counts too. The microsecond parts may pass one second together: 700000 + 600000
// simply adds 1.3.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool Load(const QString &folder, const MediaFixtures::AudioClipRecipe &recipe, Clip &clip)
{
    const QString path = MediaFixtures::MakeAudioClip(folder, recipe);
    qint64 durationUs = 0;
    if (path.isEmpty() || !EsFileDemux::LoadAudioClip(path, clip.packets, clip.format, durationUs))
        return false;
    // Reached only after a successful load, so a failed clip keeps a length of 0.
    clip.seconds = durationUs / 1e6;
    return true;
}

// The engine's path: decoder (on this thread), output thread, mixer thread, recording device.
void EngineDecode(benchmark::State &state, const Clip &clip, int slot)
{
    double cpu = 0;
    double audio = 0;
    qint64 delivered = 0;
    for (auto _ : state) {
        // The module receives pointers to info and fifo, so both are declared before it and
        // destroyed after it.
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
        BlockFifo fifo;
        std::unique_ptr<ThreadModuleBase> module(GetDecoderModule(clip.format, &fifo, &info));
        // The cast gives null both for another kind of module and for no module at all. The
        // unique_ptr keeps ownership; decoder is only a view of it.
        DecoderAudioFFMpeg *decoder = dynamic_cast<DecoderAudioFFMpeg *>(module.get());
        if (!decoder) {
            state.SkipWithError("no decoder");
            return;
        }
        AudioOutBase *out = decoder->GetAudioOut();
        out->SetVolume(50);
        out->ThreadStart();
        decoder->SetFocus(true);
        // Both baselines are taken after the setup, so creating the decoder and starting its
        // output stay out of the CPU figure, though the benchmark's wall time includes them.
        const qint64 bytes0 = g_device->BytesWritten();
        const double cpu0 = CpuSeconds();
        const int session = info.GetClock()->GetSessionId();
        for (const EsFileDemux::Packet &p : clip.packets) {
            // The block ends with this turn of the loop, so its address is valid only during the
            // DecodeAudio call.
            Block block(p.data.size(), reinterpret_cast<const unsigned char *>(p.data.constData()));
            block.pts = p.ptsUs;
            block.session_id = session;
            decoder->DecodeAudio(&block);
        }
        // Until the output and the mixer have handed everything on.
        while (out->GetPlayCount() > 0 ||
               AudioMixerThread::GetInstance()->GetBufferedBytes(MIXER_INPUT_PLAYER) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Read after the drain loop, so the figure includes what the output and mixer threads did
        // with the last packets.
        cpu += CpuSeconds() - cpu0;
        audio += clip.seconds;
        delivered += g_device->BytesWritten() - bytes0;
    }
    // Totals are divided, not averaged per run: three runs of a 60 s clip at 0.3 CPU seconds each
    // give 180 / 0.9 = 200.
    g_engineRate[slot] = audio / cpu;
    state.counters["audio_s_per_cpu_s"] = audio / cpu;
    // A second of 48 kHz stereo s16 is 48000 × 2 × 2 = 192000 bytes, so a 60 s clip that arrives
    // whole shows about 60.
    state.counters["delivered_s"] =
        benchmark::Counter(delivered / 192000.0, benchmark::Counter::kAvgIterations);
}

// Bare libavcodec + libswresample: the same packets decoded and converted to 48 kHz stereo s16.
void ReferenceDecode(benchmark::State &state, const Clip &clip, int slot)
{
    const FFMpegCodec *entry = GetFfmpegCodec(clip.format.codec);
    const AVCodec *codec = avcodec_find_decoder(entry->codecId);
    // Holds 96000 stereo s16 frames of 4 bytes, the capacity passed to swr_convert below; the two
    // numbers must change together.
    std::vector<uint8_t> out(384000);
    double cpu = 0;
    double audio = 0;
    for (auto _ : state) {
        // The CPU clock starts before the codec is opened and is read after everything is freed,
        // so this figure includes setup and teardown.
        const double cpu0 = CpuSeconds();
        AVCodecContext *ctx = avcodec_alloc_context3(codec);
        // Raw G.711 packets carry neither channel count nor rate, so the decoder must be told both
        // before it is opened.
        if (clip.format.audio.channels > 0)
            av_channel_layout_default(&ctx->ch_layout, clip.format.audio.channels);
        ctx->sample_rate = clip.format.audio.rate;
        if (clip.format.extraSize > 0) {
            // libavcodec requires zeroed padding behind the extradata and frees it with the
            // context, hence av_mallocz and not a pointer into the clip.
            ctx->extradata =
                static_cast<uint8_t *>(av_mallocz(clip.format.extraSize + AV_INPUT_BUFFER_PADDING_SIZE));
            memcpy(ctx->extradata, clip.format.extra, clip.format.extraSize);
            ctx->extradata_size = clip.format.extraSize;
        }
        avcodec_open2(ctx, codec, nullptr);
        AVFrame *frame = av_frame_alloc();
        AVPacket *pkt = av_packet_alloc();
        SwrContext *swr = nullptr;
        qint64 produced = 0;
        for (const EsFileDemux::Packet &p : clip.packets) {
            // The packet only points at the clip's bytes. With no buf set, av_packet_free leaves
            // them alone, and the clip can be decoded again in the next iteration.
            pkt->data = reinterpret_cast<uint8_t *>(const_cast<char *>(p.data.constData()));
            pkt->size = p.data.size();
            avcodec_send_packet(ctx, pkt);
            while (avcodec_receive_frame(ctx, frame) == 0) {
                // The decoder's sample format, rate and layout are known for certain only once a
                // frame is out, so the converter is made from the first one and kept for the rest.
                if (!swr) {
                    AVChannelLayout stereo;
                    av_channel_layout_default(&stereo, 2);
                    swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, 48000, &frame->ch_layout,
                                        static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                        nullptr);
                    swr_init(swr);
                }
                uint8_t *dst = out.data();
                // The capacity and the result count samples per channel, not bytes. Going from 8
                // to 48 kHz, 160 samples become about 960.
                const int n = swr_convert(
                    swr, &dst, 96000, const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
                produced += n;
                av_frame_unref(frame);
            }
        }
        benchmark::DoNotOptimize(produced);
        // Freed in each iteration because each one opens its own. swr_free also accepts the null
        // left when no frame came out.
        swr_free(&swr);
        av_packet_free(&pkt);
        av_frame_free(&frame);
        avcodec_free_context(&ctx);
        cpu += CpuSeconds() - cpu0;
        audio += clip.seconds;
    }
    g_referenceRate[slot] = audio / cpu;
    state.counters["audio_s_per_cpu_s"] = audio / cpu;
}

void BM_EngineAac48kStereo(benchmark::State &state)
{
    EngineDecode(state, g_aac, 0);
}
// Real time is used because much of the work runs on other threads, which the benchmark thread's
// own CPU time would miss.
BENCHMARK(BM_EngineAac48kStereo)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReferenceAac48kStereo(benchmark::State &state)
{
    ReferenceDecode(state, g_aac, 0);
}
BENCHMARK(BM_ReferenceAac48kStereo)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EngineG711(benchmark::State &state)
{
    EngineDecode(state, g_g711, 1);
}
BENCHMARK(BM_EngineG711)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReferenceG711(benchmark::State &state)
{
    ReferenceDecode(state, g_g711, 1);
}
BENCHMARK(BM_ReferenceG711)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// One player: its own context and output, writing a 20 ms block every 20 ms.
struct Producer
{
    // out keeps company with info's address, so info must stay declared first: members are built
    // in declaration order and destroyed in reverse.
    Producer() : info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW), out(&info) {}
    GlobalInfoBase info;
    AudioOutMix out;
};

// One iteration lasts as many seconds as the argument says. Sixteen producer threads and a beep
// thread share one start time and feed the mixer, and the device's write count gives the number of
// periods to divide the CPU time by.
void BM_Mixer16PlayersAndBeep(benchmark::State &state)
{
    const int seconds = static_cast<int>(state.range(0));
    double cpu = 0;
    int periods = 0;
    int late = 0;
    for (auto _ : state) {
        g_device->SetPaced(true);
        const int writes0 = g_device->Writes();
        std::vector<std::unique_ptr<Producer>> players;
        for (int i = 0; i < 16; ++i) {
            // Held by pointer so that each Producer keeps its address while the vector grows; the
            // threads use the address of its output.
            players.emplace_back(new Producer);
            players.back()->out.Open();
            players.back()->out.SetVolume(40);
            players.back()->out.ThreadStart();
        }
        players[3]->out.SetFocus(true);
        std::atomic<bool> stop{false};
        const double cpu0 = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (auto &player : players) {
            AudioOutMix *out = &player->out;
            threads.emplace_back([out, start, seconds, &stop] {
                for (int n = 0; n < seconds * 50 && !stop; ++n) {
                    // Deadlines are counted from start, not from the last block, so delays do not
                    // add up: block 100 is due at 2000 ms however late block 99 was.
                    std::this_thread::sleep_until(start + std::chrono::milliseconds(20 * n));
                    Block *block = out->GetEmptyBlock();
                    if (!block)
                        break;
                    // 20 ms at 192 bytes per millisecond.
                    block->SetBufferSize(3840);
                    // The fill value changes with each block and stays within 0 to 127, so the
                    // 16-bit samples are never negative; block 130 is filled with 2.
                    memset(block->buffer, n & 0x7f, 3840);
                    block->pts = 0;
                    out->PutPlayBlock(block);
                }
            });
        }
        threads.emplace_back([start, seconds] {
            // Only the address matters: it identifies this input to the mixer, so the same
            // variable must serve SetFocus, WriteData and RemoveFocus and live until the last of
            // them.
            const int beep = 0;
            AudioMixerThread *mixer = AudioMixerThread::GetInstance();
            PcmFormat format = g_device->GetAoPcmFormat();
            mixer->SetFocus(&beep, MIXER_INPUT_BEEP, format, 50);
            // 200 ms at 192 bytes per millisecond, 38400 bytes.
            const QByteArray tone(200 * 192, '\x20');
            for (int n = 0; n < seconds / 2; ++n) {
                // Beeps fall on the odd seconds: a run of 60 writes 30 of them, at 1, 3 and so on
                // up to 59.
                std::this_thread::sleep_until(start + std::chrono::seconds(2 * n + 1));
                mixer->WriteData(&beep, MIXER_INPUT_BEEP,
                                 reinterpret_cast<const unsigned char *>(tone.constData()), tone.size());
            }
            mixer->RemoveFocus(&beep, MIXER_INPUT_BEEP);
        });
        // The threads use raw pointers into players and a reference to stop, so they must have
        // ended before players is cleared.
        for (std::thread &t : threads)
            t.join();
        cpu += CpuSeconds() - cpu0;
        periods += g_device->Writes() - writes0;
        late += g_device->LateWrites();
        players.clear();
        g_device->SetPaced(false);
    }
    // qMax avoids a division by zero if the device saw no write.
    state.counters["cpu_us_per_period"] = cpu * 1e6 / qMax(periods, 1);
    state.counters["periods"] = benchmark::Counter(periods, benchmark::Counter::kAvgIterations);
    state.counters["late_periods"] = benchmark::Counter(late, benchmark::Counter::kAvgIterations);
    // CPU seconds over played seconds: 3 CPU seconds in a 60 s run give 0.05.
    state.counters["cpu_share_of_one_core"] = cpu / (seconds * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Mixer16PlayersAndBeep)->Arg(60)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A linear congruential generator with a fixed seed, so both volume benchmarks start from
// identical bytes. The unsigned product wraps by definition, and the byte comes from bits 16 to 23
// because the low bits of such a generator repeat quickly.
QByteArray Noise(int bytes)
{
    QByteArray data(bytes, '\0');
    quint32 x = 12345;
    for (int i = 0; i < bytes; ++i) {
        x = x * 1103515245 + 12345;
        data[i] = static_cast<char>(x >> 16);
    }
    return data;
}

void BM_VolumeAdjust(benchmark::State &state)
{
    const int volume = static_cast<int>(state.range(0));
    // 7680 bytes are 3840 samples, or 40 ms of 48 kHz stereo s16.
    QByteArray period = Noise(7680);
    PcmFormat format;
    format.sampleRate = 48000;
    for (auto _ : state) {
        AudioUtils::VolumeAdjust(reinterpret_cast<unsigned char *>(period.data()), period.size(), format,
                                 volume);
        // Makes the compiler treat the buffer as read, so the scaling cannot be dropped as dead
        // work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * period.size());
}
BENCHMARK(BM_VolumeAdjust)->Arg(25)->Arg(50)->Arg(100);

// The same scaling as a plain loop: every sample × volume ÷ 50, clipped.
void BM_VolumePlainLoop(benchmark::State &state)
{
    const int volume = static_cast<int>(state.range(0));
    QByteArray period = Noise(7680);
    for (auto _ : state) {
        qint16 *s = reinterpret_cast<qint16 *>(period.data());
        for (int i = 0; i < period.size() / 2; ++i) {
            // Volume 50 leaves a sample unchanged. The product is an int, at most 32768 × 100, so
            // it cannot overflow; 20000 at volume 100 becomes 40000 and is clipped to 32767. Each
            // pass scales the previous result: at volume 25, 1000 goes to 500, then 250, and
            // finally 0.
            const int v = s[i] * volume / 50;
            s[i] = static_cast<qint16>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * period.size());
}
BENCHMARK(BM_VolumePlainLoop)->Arg(25)->Arg(50)->Arg(100);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Removes the folder when main returns; by then the packets have long been read into memory.
    QTemporaryDir dir;
    UTIL_Init();
    MediaFixtures::AudioClipRecipe aac;
    aac.codec = QStringLiteral("aac");
    aac.rate = 48000;
    aac.channels = 2;
    aac.seconds = 60;
    MediaFixtures::AudioClipRecipe g711;
    g711.codec = QStringLiteral("pcm_mulaw");
    g711.seconds = 60;
    // The second clip is not attempted if the first fails, so the message printed belongs to the
    // clip that failed.
    if (!Load(dir.path(), aac, g_aac) || !Load(dir.path(), g711, g_g711)) {
        fprintf(stderr, "ffmpeg could not make the clips: %s\n", qPrintable(MediaFixtures::LastError()));
        return 1;
    }
    g_device = new RecordingAudioDevice();
    // The benchmarks read only the device's counters and format, so a minute of sound need not be
    // kept.
    g_device->SetKeepData(false);
    // The device is installed before the mixer is created and started, so the mixer thread never
    // runs without it.
    AudioDeviceBase::SetInstance(g_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int i = 0; i < 2; ++i) {
        if (g_engineRate[i] > 0 && g_referenceRate[i] > 0)
            printf("%s: engine %.0f s/cpu-s, reference %.0f s/cpu-s, engine/reference %.2f\n",
                   i == 0 ? "AAC 48k stereo" : "G.711 8k", g_engineRate[i], g_referenceRate[i],
                   g_engineRate[i] / g_referenceRate[i]);
    }
    // The reverse of the setup: the mixer goes first, while the device it writes to still exists.
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    return 0;
}
