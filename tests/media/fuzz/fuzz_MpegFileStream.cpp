// Box-framed H.264 streams fetched over HTTP on arbitrary bytes: the avcC search of a movie box
// body and the record length straight on the input; then the MPEG file demuxer against a peer
// that answers its requests with the input cut into the answers of up to three connections
// (FuzzPeer: a broken box stream makes the next call connect anew), every frame going to a
// decoder that decodes nothing and checks it.
// Its exploration reaches different code from run to run of one commit (the peer ends a request
// after a silence of 20 ms, on its own thread), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "FuzzPeer.h"
#include "NullDecoders.h"
#include "common/FuzzSupport.h"
#include "media/GlobalInfoBase.h"
#include "media/demux/DemuxMpegFile.h"
#include "media/net/MpegFileFetch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (FuzzSupport::App(), NullDecoders::Install(), true);
    (void)ready;
    int offset = 0;
    int length = 0;
    if (MpegFileFetch::FindAvcc(data, static_cast<int>(size), offset, length))
        FuzzSupport::Require(offset >= 0 && length >= 0 && offset + length <= static_cast<int>(size));
    const int recordLength = MpegFileFetch::AvccRecordLength(data, static_cast<int>(size));
    FuzzSupport::Require(recordLength <= static_cast<int>(size));

    FuzzedDataProvider input(data, size);
    FuzzPeer &peer = FuzzPeer::Instance();
    peer.Script(FuzzInput::Connections(input));
    {
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
        DemuxMpegFile demux(QStringLiteral("http://127.0.0.1:%1/live.mp4").arg(peer.Port()), &info);
        FuzzSupport::Require(NullDecoders::Play(demux, demux.Open(nullptr) == DEMUX_SUCCESS ? 64 : 0));
    }
    peer.Script({});
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
