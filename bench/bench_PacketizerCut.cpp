// Cutting received payload into pictures and audio frames: the packetizers beside libavcodec's
// parsers (av_parser_parse2) on the same bytes in the same run. H.264 and H.265: 1080p streams
// with B-frames as the RTSP layer hands them over (NAL units behind 00 00 00 01) in RTP-sized
// pieces of 1400 bytes; AAC: ADTS in the same pieces. Each side gets a fresh parser per pass and
// counts what it cut; the summary prints the time ratio (packetizer / libavcodec).
//
// Streams are made by ffmpeg into a temporary folder when the program starts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include "PacketizerFeed.h"
#include "StreamFixtures.h"
#include "media/Block.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/Packetizer.h"

namespace {

constexpr int kPieceSize = 1400;

// One codec's test stream, prepared once in main and then read by both sides, so packetizer and
// parser see identical bytes cut at identical places.
struct Input
{
    QList<QByteArray> pieces;
    qint64 bytes = 0;
    int expectedUnits = 0;  // pictures or frames ffprobe reports
    // Stays 0 for audio, where Report does not use it.
    int macroblocksPerPicture = 0;
};

Input g_h264;
Input g_hevc;
Input g_aac;
std::map<std::string, double> g_seconds;  // mean seconds per pass, by benchmark name

// Builds the input for one codec. With annexB set, the stream is split into NAL units and each is
// put back behind a four-byte start code, whatever length its start code had in the file;
// otherwise the bytes are taken as they are. The trailer counts towards bytes.
Input Prepare(const QByteArray &es, bool annexB, const QByteArray &trailer, int expected, int mbs)
{
    Input in;
    QByteArray stream;
    if (annexB) {
        // The explicit length 4 matters: the start code begins with zero bytes, and a QByteArray
        // made from a plain C string would stop at the first of them.
        for (const QByteArray &nal : PacketizerFeed::SplitAnnexB(es))
            stream += QByteArray("\x00\x00\x00\x01", 4) + nal;
    } else {
        stream = es;
    }
    stream += trailer;
    in.pieces = PacketizerFeed::Cut(stream, kPieceSize);
    in.bytes = stream.size();
    in.expectedUnits = expected;
    in.macroblocksPerPicture = mbs;
    return in;
}

// One pass of the packetizer over the pieces; returns the pictures (type-flagged blocks) or
// audio frames it cut.
int PacketizerPass(const Input &in, int kind, unsigned int fourcc, bool video)
{
    // A new stream for each pass, so nothing buffered from the previous pass can add to this one's
    // count. Init comes after the format is filled in.
    Mpeg4Stream s;
    s.format.Init(kind);
    s.format.codec = fourcc;
    s.Init();
    int units = 0;
    qint64 t = 1;
    for (const QByteArray &piece : in.pieces) {
        Block *b = new Block(piece.size(), reinterpret_cast<const unsigned char *>(piece.constData()));
        // Timestamps are just the piece number, starting at 1 and rising by one.
        b->timestamp = b->pts = t++;
        // One piece can complete several units, so Packetize is called with the same block pointer
        // until it returns null. What it returns may be a chain: its blocks are counted first,
        // then the whole chain is released. For video a block without a type flag is not counted;
        // for audio every block is.
        while (Block *out = s.packetizer->Packetize(&s, &b)) {
            for (Block *o = out; o; o = o->next)
                units += (!video || (o->flags & BLOCK_FLAG_TYPE_MASK)) ? 1 : 0;
            BlockChainRelease(out);
        }
    }
    return units;
}

// The libavcodec counterpart of PacketizerPass, with the parser and codec context created and
// freed inside the pass. No decoder is opened; the context is there because the parser call needs
// one.
int LibavPass(const Input &in, AVCodecID codec)
{
    AVCodecParserContext *parser = av_parser_init(codec);
    AVCodecContext *ctx = avcodec_alloc_context3(nullptr);
    int units = 0;
    int64_t t = 1;
    for (const QByteArray &piece : in.pieces) {
        const uint8_t *data = reinterpret_cast<const uint8_t *>(piece.constData());
        int size = piece.size();
        // The parser may consume part of a piece and return early with a finished frame, so the
        // rest is offered again until the piece is used up. An outSize of 0 means that more input
        // is needed.
        while (size > 0) {
            uint8_t *out = nullptr;
            int outSize = 0;
            const int used = av_parser_parse2(parser, ctx, &out, &outSize, data, size, t, t, 0);
            data += used;
            size -= used;
            units += outSize > 0 ? 1 : 0;
        }
        ++t;
    }
    uint8_t *out = nullptr;
    int outSize = 0;
    // An empty input tells the parser that the stream has ended, which makes it hand out the frame
    // it still holds. PacketizerPass has no such call and relies on the trailer to end the last
    // picture.
    av_parser_parse2(parser, ctx, &out, &outSize, nullptr, 0, t, t, 0);
    units += outSize > 0 ? 1 : 0;
    av_parser_close(parser);
    avcodec_free_context(&ctx);
    return units;
}

// Here units is the sum over all iterations. The library divides it by the iteration count for
// "units" and by time for the rates, so it must not be averaged beforehand.
void Report(benchmark::State &state, const Input &in, int units, bool video)
{
    const double passes = static_cast<double>(state.iterations());
    state.counters["units"] = benchmark::Counter(units, benchmark::Counter::kAvgIterations);
    state.counters["units_per_s"] = benchmark::Counter(units, benchmark::Counter::kIsRate);
    if (video) {
        state.counters["macroblocks_per_s"] = benchmark::Counter(
            static_cast<double>(units) * in.macroblocksPerPicture, benchmark::Counter::kIsRate);
    }
    // Expects the total over the run, hence the bytes of one pass times the number of passes.
    state.SetBytesProcessed(static_cast<int64_t>(in.bytes * passes));
}

// Times the given pass and checks its result, so that a side which drops units cannot look fast.
// With 100 expected units and 10 iterations, a total of 999 is an error while 1010 is accepted.
template <typename Pass>
void Run(benchmark::State &state, const Input &in, bool video, Pass pass)
{
    int units = 0;
    for (auto _ : state)
        units += pass();
    // The trailing delimiters that end the last picture may come out of a parser as units too.
    if (units < in.expectedUnits * static_cast<int>(state.iterations()))
        state.SkipWithError("cut fewer units than ffprobe reports");
    Report(state, in, units, video);
}

void BM_H264_Packetizer(benchmark::State &state)
{
    Run(state, g_h264, true,
        [] { return PacketizerPass(g_h264, ES_KIND_VIDEO, VTRY_FOURCC('h', '2', '6', '4'), true); });
}
void BM_H264_LibavParser(benchmark::State &state)
{
    Run(state, g_h264, true, [] { return LibavPass(g_h264, AV_CODEC_ID_H264); });
}
void BM_HEVC_Packetizer(benchmark::State &state)
{
    Run(state, g_hevc, true,
        [] { return PacketizerPass(g_hevc, ES_KIND_VIDEO, VTRY_FOURCC('h', 'e', 'v', 'c'), true); });
}
void BM_HEVC_LibavParser(benchmark::State &state)
{
    Run(state, g_hevc, true, [] { return LibavPass(g_hevc, AV_CODEC_ID_HEVC); });
}
void BM_AAC_ADTS_Packetizer(benchmark::State &state)
{
    Run(state, g_aac, false,
        [] { return PacketizerPass(g_aac, ES_KIND_AUDIO, VTRY_FOURCC('m', 'p', '4', 'a'), false); });
}
void BM_AAC_ADTS_LibavParser(benchmark::State &state)
{
    Run(state, g_aac, false, [] { return LibavPass(g_aac, AV_CODEC_ID_AAC); });
}

// With a minimum time instead of a fixed count, the number of iterations differs between
// benchmarks, so the summary compares mean times per pass.
BENCHMARK(BM_H264_Packetizer)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_H264_LibavParser)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HEVC_Packetizer)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HEVC_LibavParser)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AAC_ADTS_Packetizer)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AAC_ADTS_LibavParser)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Keeps the mean time of each benchmark for the ratio summary.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Tabular output without the colour option, which the default constructor would include.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Skipped runs leave no entry in g_seconds, and PrintRatio then prints no line for
            // their pair. The key is the bare function name, without suffixes such as the minimum
            // time, so main can look it up by that name. The accumulated time is the sum over all
            // iterations, in seconds.
            if (!run.error_occurred && run.iterations > 0)
                g_seconds[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Prints one summary line, or nothing if either side has no recorded time, for example when a
// filter left it out. With 6 ms against 4 ms the ratio is 1.50; below 1 the packetizer is faster.
void PrintRatio(const char *what, const char *ours, const char *theirs)
{
    const auto a = g_seconds.find(ours);
    const auto b = g_seconds.find(theirs);
    if (a == g_seconds.end() || b == g_seconds.end() || b->second <= 0)
        return;
    printf("%-28s packetizer %8.3f ms  libavcodec %8.3f ms  ratio %.2f\n", what, a->second * 1e3,
           b->second * 1e3, a->second / b->second);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    av_log_set_level(AV_LOG_QUIET);  // the parsers complain about the trailing delimiters
    QTemporaryDir dir;
    StreamFixtures::VideoRecipe video;
    video.width = 1920;
    video.height = 1080;
    video.frames = 100;
    video.bframes = 2;
    const QString h264 = StreamFixtures::MakeVideo(dir.path(), video);
    // The recipe is used again with just the codec changed, so both streams share size, frame
    // count and B-frames.
    video.codec = QStringLiteral("hevc");
    const QString hevc = StreamFixtures::MakeVideo(dir.path(), video);
    StreamFixtures::AudioRecipe audio;
    audio.seconds = 60;
    const QString aac = StreamFixtures::MakeAudio(dir.path(), audio);
    // Checked before the files are read and probed, since an empty path means that a stream could
    // not be made.
    if (h264.isEmpty() || hevc.isEmpty() || aac.isEmpty()) {
        fprintf(stderr, "ffmpeg could not make the streams: %s\n", qPrintable(StreamFixtures::LastError()));
        return 1;
    }
    // Coded height is rounded up to whole 16-pixel rows: 1080 / 16 is 67.5, so 68 rows, or 1088
    // lines. That gives 120 x 68 = 8160 macroblocks per picture.
    const int mbs = (1920 / 16) * (1088 / 16);
    // The trailer is two delimiters of 6 bytes, 12 in all; the length is spelled out because the
    // bytes contain zeros. The H.265 one below has two of 7 bytes, so 14.
    g_h264 = Prepare(StreamFixtures::ReadFile(h264), true,
                     QByteArray("\x00\x00\x00\x01\x09\xF0\x00\x00\x00\x01\x09\xF0", 12),
                     StreamFixtures::ProbePackets(h264, "v").size(), mbs);
    g_hevc = Prepare(StreamFixtures::ReadFile(hevc), true,
                     QByteArray("\x00\x00\x00\x01\x46\x01\x50\x00\x00\x00\x01\x46\x01\x50", 14),
                     StreamFixtures::ProbePackets(hevc, "v").size(), mbs);
    g_aac = Prepare(StreamFixtures::ReadFile(aac), false, QByteArray("\xFF\xF1", 2),
                    StreamFixtures::ProbePackets(aac, "a").size(), 0);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printf("\n");
    // Has to follow the run, which is what fills g_seconds. The names must match the benchmark
    // functions exactly, or the line is silently left out.
    PrintRatio("H.264 1080p, 1400-byte pieces", "BM_H264_Packetizer", "BM_H264_LibavParser");
    PrintRatio("H.265 1080p, 1400-byte pieces", "BM_HEVC_Packetizer", "BM_HEVC_LibavParser");
    PrintRatio("AAC ADTS, 1400-byte pieces", "BM_AAC_ADTS_Packetizer", "BM_AAC_ADTS_LibavParser");
    return 0;
}
