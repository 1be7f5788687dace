// The multipart HTTP readers against a peer that answers with arbitrary bytes (FuzzPeer): the
// input is cut into the answers of up to three connections. Either the multipart stream reader
// of "http://" media URLs (part heads with codec, time stamp, content type, length and the
// codec configuration bytes) under the multipart-frame demuxer, whose parts go to decoders that
// decode nothing and check them; or the multipart fetcher part by part (heads, bodies with and
// without length into a buffer of a chosen size, skipped bodies). URLs carry credentials, so a
// 401 with a Digest or Basic challenge is answered on a new connection.
// Its exploration reaches different code from run to run of one commit (the peer answers after a
// silence of 20 ms, on its own thread), so CI's check only replays its corpus (fuzz-check: replay-only).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "FuzzPeer.h"
#include "NullDecoders.h"
#include "common/FuzzSupport.h"
#include "media/GlobalInfoBase.h"
#include "media/demux/DemuxMF.h"
#include "media/net/HttpStreamReader.h"
#include "media/net/MultipartFetch.h"

namespace {

void StreamReader(int port)
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    const QString url = QStringLiteral("http://camuser:Pa55@127.0.0.1:%1/stream?codec=h264").arg(port);
    auto *reader = new HttpStreamReader(&info);
    DemuxMF demux(url, &info, reader);
    FuzzSupport::Require(NullDecoders::Play(demux, demux.Open(nullptr) == DEMUX_SUCCESS ? 64 : 0));
}

void Fetcher(int port, unsigned bufferSize)
{
    MultipartFetch fetch("127.0.0.1", port, "/mjpeg", "camuser", "Pa55", "id=s1", false);
    if (fetch.TestConnect() != 0)
        return;
    std::vector<unsigned char> buffer(bufferSize + 1);
    for (int part = 0; part < 32; ++part) {
        unsigned length = 0;
        char type[128] = {};
        const int info = fetch.NextPartInfo(length, type, sizeof type);
        if (info != 0)
            break;
        FuzzSupport::Require(type[sizeof type - 1] == '\0');
        if (part % 3 == 2) {
            fetch.DropData();
            continue;
        }
        const int fetched = fetch.FetchContent(buffer.data(), bufferSize);
        if (fetched != 0 && fetched != 7)
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (FuzzSupport::App(), NullDecoders::Install(), true);
    (void)ready;
    FuzzedDataProvider input(data, size);
    const bool useFetcher = input.ConsumeBool();
    const unsigned bufferSize = input.ConsumeIntegralInRange<unsigned>(0, 300000);
    FuzzPeer &peer = FuzzPeer::Instance();
    peer.Script(FuzzInput::Connections(input));
    if (useFetcher)
        Fetcher(peer.Port(), bufferSize);
    else
        StreamReader(peer.Port());
    peer.Script({});
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
