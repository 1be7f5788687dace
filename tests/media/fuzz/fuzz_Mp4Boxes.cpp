// The MP4 box reader on arbitrary files: the whole box tree read through the cached stream over
// an in-memory access (seekable or read forward only, in reads of a chosen size: the input's
// last byte), walked by the paths the demuxer asks for, dumped and released. Besides memory
// errors the run's per-input time-out catches a reader whose work outgrows its input.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "MemoryAccess.h"
#include "common/FuzzSupport.h"
#include "media/GlobalInfoBase.h"
#include "media/access/StreamVlc.h"
#include "media/mp4/LibMp4.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::App();
    const uint8_t mode = data[size - 1];
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size - 1));
    static const int kReadSizes[] = {0, 1, 7, 8, 64, 4096, 65536, 0};
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    MemoryAccess access(bytes, (mode & 1) ? ACCESS_CAP_SEEK : 0u, &info);
    access.maxRead = kReadSizes[(mode >> 1) & 7];
    access.Open(QString());
    StreamVlc stream(&info);
    if (stream.Open(&access) != ACCESS_SUCCESS)
        return 0;
    MP4_Box_s *root = MP4_BoxGetRoot(&stream);
    FuzzSupport::Require(root != nullptr);
    const int tracks = MP4_BoxCount(root, "/moov/trak");
    for (int i = 0; i < tracks && i < 8; ++i) {
        MP4_BoxGet(root, "/moov/trak[%d]/mdia/minf/stbl/stsd", i);
        MP4_BoxGet(root, "/moov/trak[%d]/edts/elst", i);
        MP4_BoxGet(root, "/moov/trak[%d]/tref/chap", i);
        MP4_BoxGet(root, "/moov/trak[%d]/mdia/minf/stbl/stsd/../../../..", i);
    }
    MP4_BoxGet(root, "/moov/mvhd");
    MP4_BoxGet(root, "/moov/cmov/cmvd");
    MP4_BoxGet(root, "/moov/udta/chpl");
    MP4_BoxGet(root, "/moov/mvex");
    MP4_BoxGet(root, "/moof/traf[1]");
    MP4_BoxDumpStructure(&stream, root);
    MP4_BoxFree(root, &info);
    return 0;
}
