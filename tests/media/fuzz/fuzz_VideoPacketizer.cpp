// The video packetizer and the bit readers under it on arbitrary payload, as the RTSP and MPEG
// file demuxers feed it: a stream of one FourCC (H.264 with or without an avcC configuration,
// H.265, MPEG-4 Part 2 and the other video types), configuration bytes, the zero-POC rule, then
// pieces of chosen sizes, flags and time stamps, each pushed through the packetizer until it
// hands out nothing more, with the captions of H.264 taken after each picture. Every output
// block is read whole. Also the configuration-record converters and the bit reader's own
// operations on the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "NullDecoders.h"
#include "common/FuzzSupport.h"
#include "media/Block.h"
#include "media/ESFormat.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/H264Nal.h"
#include "media/packetizer/HevcParser.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/PacketizeMpeg4Video.h"

namespace {

const unsigned int kFourccs[] = {
    VTRY_FOURCC('h', '2', '6', '4'), VTRY_FOURCC('a', 'v', 'c', '1'), VTRY_FOURCC('h', 'e', 'v', 'c'),
    VTRY_FOURCC('m', 'p', '4', 'v'), VTRY_FOURCC('H', '2', '6', '3'), VTRY_FOURCC('m', 'p', 'g', 'v'),
    VTRY_FOURCC('M', 'J', 'P', 'G'), VTRY_FOURCC('X', 'V', 'I', 'D'), VTRY_FOURCC('h', 'v', 'c', '1'),
};

void BitReader(const std::vector<uint8_t> &bytes)
{
    __tag_BITS_STREAN bs;
    unsigned history = 0;
    BitStreamInitRbsp(&bs, bytes.data(), bytes.size(), &history);
    for (int i = 0; i < 64 && BitStreamRemain(&bs) > 0; ++i) {
        bs_read_ue(&bs);
        bs_read_se(&bs);
        BitStreamRead(&bs, (i % 32) + 1);
        BitStreamSkip(&bs, static_cast<size_t>(i % 5));
        if (i % 7 == 0)
            BitStreamAlign(&bs);
        FuzzSupport::Require(BitStreamPos(&bs) <= bytes.size() * 8);
    }
    int outSize = 0;
    int lengthSize = 0;
    const int size = static_cast<int>(bytes.size());
    std::free(h264_avcC_to_AnnexB_NAL(bytes.data(), size, &outSize, &lengthSize));
    std::free(hevc_hvcC_to_AnnexB_NAL(bytes.data(), size, &outSize, &lengthSize));
    uint8_t *decoded = nullptr;
    int decodedSize = 0;
    CreateDecodedNAL(&decoded, &decodedSize, bytes.data(), size);
    FuzzSupport::Require(decodedSize <= size);
    std::free(decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const unsigned int fourcc = input.PickValueInArray(kFourccs);
    const bool zeroPoc = input.ConsumeBool();
    const std::vector<uint8_t> extra = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 256));
    BitReader(extra);
    Mpeg4Stream stream;
    stream.format.Init(ES_KIND_VIDEO);
    stream.format.codec = fourcc;
    stream.format.SetExtra(extra.data(), static_cast<int>(extra.size()));
    stream.zero_poc_rule = zeroPoc;
    if (stream.Init() != 0 || !stream.packetizer)
        return 0;
    auto *video = dynamic_cast<PacketizeMpeg4Video *>(stream.packetizer);
    qint64 time = 1000;
    for (int piece = 0; piece < 256 && input.remaining_bytes() > 0; ++piece) {
        Block *in = FuzzInput::NextBlock(input, time, 40000);
        for (int round = 0; round < 10000; ++round) {
            Block *out = stream.packetizer->Packetize(&stream, &in);
            if (!out)
                break;
            FuzzSupport::Require(NullDecoders::Consume(out));
            if (video) {
                bool present[4] = {};
                FuzzSupport::Require(NullDecoders::Consume(video->GetCc(&stream, present)));
            }
        }
        NullDecoders::Consume(in);
    }
    FuzzSupport::Require(stream.format.extraSize >= 0);
    stream.Free();
    return 0;
}
