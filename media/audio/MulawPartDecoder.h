#pragma once
// Turns the G.711 mu-law bytes of one streamed part (action-rule audio, audio patterns) into
// PCM of the speaker's format: every byte is expanded (ITU-T G.711) into a signed 16-bit
// sample, the samples are taken as interleaved kSourceChannels-channel audio at kSourceRate Hz,
// the form the server streams and the microphone upload sends, and converted to the speaker's
// rate and channel count when these differ.
//
// Contract: Decode reuses its buffers, which grow to the largest part seen and never shrink;
// the bytes it hands out stay valid until the next Decode or the decoder's end. A part above
// kMaxPartBytes is refused (0 bytes), so that a hostile part length cannot make it allocate
// without bound; so is an empty one.
//
// Threads: one decoder belongs to one thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "media/audio/PcmFormat.h"

class AudioResampler;

class MulawPartDecoder
{
public:
    static constexpr int kSourceRate = 8000;
    static constexpr int kSourceChannels = 2;
    // 16 seconds of the streamed form; the server sends parts of well under a second.
    static constexpr unsigned kMaxPartBytes = 256 * 1024;

    explicit MulawPartDecoder(const PcmFormat &speaker);
    ~MulawPartDecoder();
    MulawPartDecoder(const MulawPartDecoder &) = delete;
    MulawPartDecoder &operator=(const MulawPartDecoder &) = delete;

    static int16_t Expand(unsigned char code);
    // Whether the speaker format needs a conversion (anything but 8000 Hz, 2 channels).
    bool NeedsConversion() const { return m_resampler != nullptr; }
    // Decodes `length` mu-law bytes; the PCM bytes produced (at *out), 0 when the part is
    // empty, too large or the conversion gave nothing.
    unsigned Decode(const unsigned char *data, unsigned length, const unsigned char **out);

private:
    std::unique_ptr<AudioResampler> m_resampler;
    std::vector<int16_t> m_samples;
    unsigned char *m_converted = nullptr;
    unsigned m_convertedCapacity = 0;
};
