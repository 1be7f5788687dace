// The H.264 and H.265 extradata readers on arbitrary bytes, as a demultiplexer hands a stream's
// parameter sets from the network: the first byte chooses the reader, the rest is the extradata
// in a buffer of its exact size. A size read must be 0 x 0 or one FFmpeg accepts.
//
// Seeds (corpus/ExtraData/): the extradata ffmpeg makes with libx264 and libx265 (avcC and hvcC
// from MP4, Annex B from raw streams), progressive, interlaced and with scaling lists.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/FuzzSupport.h"
#include "media/FfmpegLib.h"
#include "media/gpu/Common/ExtraDataReaderH264.h"
#include "media/gpu/Common/ExtraDataReaderHevc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const std::vector<unsigned char> extradata(data + 1, data + size);
    int width = -1;
    int height = -1;
    if (data[0] & 1) {
        ExtraDataReaderHevc reader;
        reader.Init(extradata.data(), static_cast<int>(extradata.size()));
        reader.GetResolution(width, height);
    } else {
        ExtraDataReaderH264 reader;
        reader.Init(extradata.data(), static_cast<int>(extradata.size()));
        reader.GetResolution(width, height);
    }
    FuzzSupport::Require((width == 0 && height == 0) ||
                         (width > 0 && height > 0 && FfmpegLib::av_image_check_size(width, height, 0, nullptr) >= 0));
    return 0;
}
