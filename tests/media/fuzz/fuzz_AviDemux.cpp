// The AVI chunk reader and demuxer on arbitrary files: the demuxer opened over the cached stream
// of a seekable in-memory access (the chunk tree read, then the index chunk, or a scan of the
// movie list for the packets when it is missing or broken) and demuxed with a seek to the middle
// and back, every block handed to a decoder that decodes nothing and checks it (NullDecoders).
// One open per input: each allocates the stream's two 4 MiB cache tracks, which the address
// sanitizer makes the costliest step.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "NullDecoders.h"
#include "OpenedDemux.h"
#include "common/FuzzSupport.h"
#include "media/avi/DemuxAVI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (FuzzSupport::App(), NullDecoders::Install(), true);
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    {
        OpenedDemux<DemuxAVI> o(bytes);
        const long long total = o.result == DEMUX_SUCCESS ? o.demux.GetTotalTimeMS() : 0;
        FuzzSupport::Require(NullDecoders::Play(o.demux, o.result == DEMUX_SUCCESS ? 120 : 0, [&](int call) {
            if (call == 30 || call == 60)
                o.demux.SetCurTimeMS(call == 30 ? total / 2 : 0);
        }));
    }
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
