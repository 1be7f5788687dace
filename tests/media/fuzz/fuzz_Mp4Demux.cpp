// The MP4 demuxer on arbitrary files, as a playback opens a recording: the cached stream over a
// seekable in-memory access, Open (box tree, tracks, sample index and formats), then demuxing
// with a seek to the middle and back to the start, every block handed to a decoder that decodes
// nothing and checks it (NullDecoders). Seeds: small files with the movie box first, last and
// a fragmented one.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "NullDecoders.h"
#include "OpenedDemux.h"
#include "common/FuzzSupport.h"
#include "media/mp4/DemuxMp4.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (FuzzSupport::App(), NullDecoders::Install(), true);
    (void)ready;
    {
        OpenedDemux<DemuxMp4> o(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
        const long long total = o.result == DEMUX_SUCCESS ? o.demux.GetTotalTimeMS() : 0;
        o.demux.GetCurTimeMS();
        FuzzSupport::Require(NullDecoders::Play(o.demux, o.result == DEMUX_SUCCESS ? 120 : 0, [&](int call) {
            if (call == 30 || call == 60)
                o.demux.SetCurTimeMS(call == 30 ? total / 2 : 0);
        }));
    }
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
