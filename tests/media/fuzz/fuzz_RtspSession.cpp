// RTSP sessions with a camera that answers with arbitrary bytes (FuzzPeer): the input is cut into
// the answers of the session's requests (OPTIONS, DESCRIBE with its SDP, the SETUPs, PLAY, with
// 401 challenges answered for the given credentials), and what comes after PLAY is the camera's
// interleaved RTP over TCP. libavformat reads the answers, the description and the RTP packets;
// the session turns the described streams into the engine's stream formats and every frame it
// reads into a block, which is read whole.
// Its exploration reaches different code from run to run of one commit (the peer ends a request
// after a silence of 20 ms, on its own thread), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzPeer.h"
#include "common/FuzzSupport.h"
#include "media/Block.h"
#include "media/ESFormat.h"
#include "media/rtsp/RtspSession.h"
#include "media/rtsp/RtspStreamFormat.h"

// libavformat (5.1) keeps a few hundred bytes of its own when some malformed answers end the
// opening (input "libavformat-leak" of the corpus). Its code has no frame pointers, so the quick
// stack of such an allocation ends at av_malloc and would match every allocation of FFmpeg's,
// the session's own included; with full stacks the suppression names the call it leaks under.
// The session frees what it owns on every path (avformat_open_input frees the context it fails
// with, the options are freed after it).
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:avformat_open_input\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    FuzzedDataProvider input(data, size);
    const bool audio = input.ConsumeBool();
    QList<QByteArray> answers;
    while (input.remaining_bytes() > 0 && answers.size() < 12) {
        const std::string answer = input.ConsumeRandomLengthString(1 << 16);
        answers.append(QByteArray(answer.data(), static_cast<int>(answer.size())));
    }
    FuzzPeer &peer = FuzzPeer::Instance();
    peer.Script({answers});

    RtspTarget target;
    target.host = "127.0.0.1";
    target.port = peer.Port();
    target.path = "/live";
    target.user = "camuser";
    target.password = "Pa55word";
    target.transport = RTSP_TRANSPORT_TCP;
    target.wantAudio = audio;
    {
        RtspSession session;
        if (session.Open(target) == RTSP_OK) {
            QList<ESFormat> formats;
            for (const RtspStreamInfo &stream : session.Streams()) {
                FuzzSupport::Require(stream.kind == 1 || stream.kind == 2);
                ESFormat format;
                format.Init(stream.kind);
                RtspStreamFormat::FillFormat(stream, format);
                FuzzSupport::Require(format.extraSize >= 0 && (format.extraSize == 0 || format.extra));
                formats.append(format);
            }
            if (session.Play() == RTSP_OK) {
                RtspFrame frame;
                for (int i = 0; i < 256 && session.ReadFrame(frame) == RTSP_OK; ++i) {
                    FuzzSupport::Require(frame.size >= 0 && (frame.size == 0 || frame.data));
                    for (ESFormat &format : formats) {
                        if (format.kind != frame.kind)
                            continue;
                        Block *block = RtspStreamFormat::GetBlock(format, frame.size, frame.data, frame.timeUs);
                        if (block) {
                            FuzzSupport::Require(block->size == frame.size);
                            volatile unsigned sum = 0;
                            for (int b = 0; b < block->size; ++b)
                                sum = sum + block->buffer[b];
                        }
                        delete block;
                        break;
                    }
                }
            }
        }
        session.Close();
    }
    peer.Script({});
    return 0;
}
