// MxPEG camera streams on arbitrary bytes: the split of one part into the video frame (its
// "MXF" frame-header comment and time stamp) and the appended A-law audio segment, straight on
// the input; then the MxPEG demuxer against a peer that answers its request with the input
// (FuzzPeer), part after part into decoders that decode nothing and check every block.
// Its exploration reaches different code from run to run of one commit (the peer ends a request
// after a silence of 20 ms, on its own thread), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "FuzzPeer.h"
#include "NullDecoders.h"
#include "common/FuzzSupport.h"
#include "media/GlobalInfoBase.h"
#include "media/demux/DemuxMxpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (FuzzSupport::App(), NullDecoders::Install(), true);
    (void)ready;
    const DemuxMxpeg::Split split = DemuxMxpeg::SplitPart(data, static_cast<int>(size));
    const int whole = static_cast<int>(size);
    FuzzSupport::Require(split.videoHeader < whole && split.audioStart < whole);
    if (split.audioStart >= 0)
        FuzzSupport::Require(split.audioLen >= 0 && split.audioStart + split.audioLen <= whole);

    FuzzPeer &peer = FuzzPeer::Instance();
    peer.Script({{QByteArray(reinterpret_cast<const char *>(data), whole)}});
    {
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
        DemuxMxpeg demux(QStringLiteral("http://127.0.0.1:%1/cgi-bin/encoder?stream=MxPEG").arg(peer.Port()), &info);
        FuzzSupport::Require(NullDecoders::Play(demux, demux.Open(nullptr) == DEMUX_SUCCESS ? 64 : 0));
    }
    peer.Script({});
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
