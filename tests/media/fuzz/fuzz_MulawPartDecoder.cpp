// A streamed audio part of any length and content through the mu-law part decoder, for the
// streamed form itself and for a speaker format that needs a conversion: a part above the bound
// or an empty one gives nothing, any other gives two bytes a sample (or what the conversion
// made), and the decoder's buffers are reused from one part to the next.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/FuzzSupport.h"
#include "media/audio/MulawPartDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    static PcmFormat plain;
    static PcmFormat speaker = [] {
        PcmFormat format;
        format.sampleRate = 48000;
        format.channelCount = 2;
        return format;
    }();
    static MulawPartDecoder direct(plain);
    static MulawPartDecoder converted(speaker);
    // The first byte chooses the length announced for the rest (the bound is tried too).
    unsigned length = static_cast<unsigned>(size > 0 ? size - 1 : 0);
    const unsigned char *content = size > 0 ? data + 1 : data;
    const unsigned char *out = nullptr;
    const unsigned made = direct.Decode(content, length, &out);
    if (length == 0) {
        Require(made == 0 && out == nullptr);
    } else {
        Require(made == length * 2 && out != nullptr);
        for (unsigned i = 0; i < length && i < 16; ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, out + 2 * i, sizeof(sample));
            Require(sample == MulawPartDecoder::Expand(content[i]));
        }
    }
    const unsigned again = converted.Decode(content, length, &out);
    Require(again == 0 || out != nullptr);
    Require(direct.Decode(content, MulawPartDecoder::kMaxPartBytes + 1 + (size > 0 ? data[0] : 0), &out) == 0);
    return 0;
}
