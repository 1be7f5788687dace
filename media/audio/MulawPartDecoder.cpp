/*
 * Expands mu-law bytes to 16-bit PCM through a table and, if the speaker's rate or channel count
 * differs from the source, resamples the result. Decode returns a pointer into one of the
 * decoder's own buffers, so the data holds only until the next Decode or the decoder's
 * destruction.
 */
#include "media/audio/MulawPartDecoder.h"

#include <array>

#include "media/audio/AudioResampler.h"

namespace MulawPartDecoderFile {

int16_t ExpandCode(unsigned char code)
{
    const unsigned char u = static_cast<unsigned char>(~code);
    // Code 0xCE inverts to 0x31: (8 + 132) << 3 = 1120, less the bias 132 gives 988. Code 0xFF
    // gives 0.
    const int t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return static_cast<int16_t>((u & 0x80) ? (0x84 - t) : (t - 0x84));
}

const std::array<int16_t, 256> &Table()
{
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> values{};
        for (int code = 0; code < 256; ++code) {
            values[code] = ExpandCode(static_cast<unsigned char>(code));
        }
        return values;
    }();
    return table;
}

}  // namespace MulawPartDecoderFile

MulawPartDecoder::MulawPartDecoder(const PcmFormat &speaker)
{
    if (speaker.sampleRate != kSourceRate || speaker.channelCount != kSourceChannels) {
        m_resampler.reset(new AudioResampler());
        m_resampler->Init(kSourceRate, kSourceChannels, speaker.sampleRate, speaker.channelCount);
    }
}

MulawPartDecoder::~MulawPartDecoder()
{
    delete[] m_converted;
}

int16_t MulawPartDecoder::Expand(unsigned char code)
{
    return MulawPartDecoderFile::Table()[code];
}

unsigned MulawPartDecoder::Decode(const unsigned char *data, unsigned length, const unsigned char **out)
{
    *out = nullptr;
    // A part over the limit is refused whole, not cut.
    if (!data || length == 0 || length > kMaxPartBytes) {
        return 0;
    }
    // The buffer only grows, so its size may exceed this part; the byte count below uses length
    // instead.
    if (m_samples.size() < length) {
        m_samples.resize(length);
    }
    const std::array<int16_t, 256> &table = MulawPartDecoderFile::Table();
    for (unsigned i = 0; i < length; ++i) {
        m_samples[i] = table[data[i]];
    }
    const unsigned char *pcm = reinterpret_cast<const unsigned char *>(m_samples.data());
    const unsigned pcmBytes = length * 2;
    if (!m_resampler) {
        *out = pcm;
        return pcmBytes;
    }
    // Buffer and capacity go by address, so m_converted is read only after the call.
    const unsigned produced = m_resampler->DoResample(pcm, pcmBytes, &m_converted, &m_convertedCapacity);
    if (produced == 0) {
        return 0;
    }
    *out = m_converted;
    return produced;
}
