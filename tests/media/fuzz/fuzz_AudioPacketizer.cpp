// AAC framing and the audio packetizer on arbitrary payload, as the RTSP and websocket readers
// feed it: an "mp4a" stream with or without an AudioSpecificConfig (raw access units, ADTS or
// LOAS/LATM frames), and the other audio FourCCs that are passed through, then pieces of chosen
// sizes, flags and time stamps pushed through the packetizer until it hands out nothing more.
// Every output block is read whole and its duration is never negative. Also the configuration
// readers (AudioSpecificConfig, StreamMuxConfig) straight on the bit reader.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "NullDecoders.h"
#include "common/FuzzSupport.h"
#include "media/Block.h"
#include "media/ESFormat.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/Mpeg4AudioConfig.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/Packetizer.h"

namespace {

const unsigned int kFourccs[] = {
    VTRY_FOURCC('m', 'p', '4', 'a'), VTRY_FOURCC('m', 'p', '4', 'a'), VTRY_FOURCC('m', 'p', '4', 'a'),
    VTRY_FOURCC('u', 'l', 'a', 'w'), VTRY_FOURCC('a', 'l', 'a', 'w'), VTRY_FOURCC('s', 'a', 'm', 'r'),
    VTRY_FOURCC('m', 'p', 'g', 'a'), VTRY_FOURCC('g', '7', '2', '6'), VTRY_FOURCC('z', 'z', 'z', 'z'),
};

void ConfigReaders(const std::vector<uint8_t> &bytes)
{
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, bytes.data(), bytes.size());
    __tag_mpeg4_cfg_t cfg = {};
    int extraSize = 0;
    uint8_t extra[64] = {};
    Mpeg4ReadAudioSpecificInfo(&cfg, &extraSize, extra, &bs, static_cast<int64_t>(bytes.size()) * 8);
    FuzzSupport::Require(extraSize >= 0 && extraSize <= 64);
    BitStreamInit(&bs, bytes.data(), bytes.size());
    __tag_latm_mux_t mux = {};
    LatmReadStreamMuxConfiguration(&mux, &bs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const unsigned int fourcc = input.PickValueInArray(kFourccs);
    const std::vector<uint8_t> extra = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
    ConfigReaders(extra);
    Mpeg4Stream stream;
    stream.format.Init(ES_KIND_AUDIO);
    stream.format.codec = fourcc;
    stream.format.audio.bitsPerSample = input.ConsumeIntegralInRange(0, 32);
    stream.format.audio.rate = input.ConsumeBool() ? 0 : 8000;
    stream.format.SetExtra(extra.data(), static_cast<int>(extra.size()));
    if (stream.Init() != 0 || !stream.packetizer)
        return 0;
    qint64 time = 1000;
    for (int piece = 0; piece < 256 && input.remaining_bytes() > 0; ++piece) {
        Block *in = FuzzInput::NextBlock(input, time, 20000);
        for (int round = 0; round < 10000; ++round) {
            Block *out = stream.packetizer->Packetize(&stream, &in);
            if (!out)
                break;
            for (const Block *block = out; block; block = block->next)
                FuzzSupport::Require(block->length >= 0);
            FuzzSupport::Require(NullDecoders::Consume(out));
        }
        NullDecoders::Consume(in);
    }
    stream.Free();
    return 0;
}
