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
    static const bool installed = [] {
        FuzzSupport::App();
        NullDecoders::Install();
        return true;
    }();
    (void)installed;
    {
        OpenedDemux<DemuxMp4> o(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
        if (o.result == DEMUX_SUCCESS) {
            const long long total = o.demux.GetTotalTimeMS();
            o.demux.GetCurTimeMS();
            int result = DEMUX_SUCCESS;
            for (int call = 0; call < 120 && (result == DEMUX_SUCCESS || result == DEMUX_AGAIN); ++call) {
                if (call == 30)
                    o.demux.SetCurTimeMS(total / 2);
                if (call == 60)
                    o.demux.SetCurTimeMS(0);
                result = o.demux.Demux();
                FuzzSupport::Require(NullDecoders::Drain() >= 0);
            }
        }
        o.demux.Close();
        FuzzSupport::Require(NullDecoders::Drain() >= 0);
    }
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
