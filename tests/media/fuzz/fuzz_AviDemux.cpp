// The AVI chunk reader and demuxer on arbitrary files: the chunk tree read and released alone,
// then the demuxer opened over the cached stream of a seekable in-memory access (with the index
// chunk, or scanning the movie list for the packets when it is missing or broken) and demuxed
// with a seek to the middle and back, every block handed to a decoder that decodes nothing and
// checks it (NullDecoders).
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "MemoryAccess.h"
#include "NullDecoders.h"
#include "OpenedDemux.h"
#include "common/FuzzSupport.h"
#include "media/avi/DemuxAVI.h"
#include "media/avi/LibAVI.h"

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
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
        MemoryAccess access(bytes, ACCESS_CAP_SEEK, &info);
        access.Open(QString());
        StreamVlc stream(&info);
        if (stream.Open(&access) == ACCESS_SUCCESS) {
            // Read to its end and dumped to the engine log, then released.
            avi_chunk_u root;
            AVI_ChunkReadRoot(&stream, &root);
            AVI_ChunkFreeRoot(&stream, &root);
        }
    }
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
