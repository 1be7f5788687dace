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
    static const bool installed = [] {
        FuzzSupport::App();
        NullDecoders::Install();
        return true;
    }();
    (void)installed;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    {
        OpenedDemux<DemuxAVI> o(bytes);
        if (o.result == DEMUX_SUCCESS) {
            const long long total = o.demux.GetTotalTimeMS();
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
