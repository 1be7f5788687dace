#pragma once
// Readers of the MPEG-4 audio configuration syntax (ISO/IEC 14496-3): the AudioSpecificConfig
// with its GASpecificConfig and program_config_element, and the LATM StreamMuxConfig. They
// fill the fixed-size records of PacketizerAudioState.h and never read past their bit reader.
// Pure functions, any thread.

#include <cstdint>

#include "media/packetizer/PacketizerAudioState.h"

struct __tag_BITS_STREAN;

// sampling_frequency_index 0..15 to samples per second (0 for the reserved 13..15).
extern const int g_Mpeg4AudioSampleRates[16];

int Mpeg4ReadAudioObjectType(__tag_BITS_STREAN *bs);
int Mpeg4ReadAudioSamplerate(__tag_BITS_STREAN *bs);
void Mpeg4GAProgramConfigElement(__tag_BITS_STREAN *bs);
void Mpeg4GASpecificConfig(__tag_mpeg4_cfg_t *cfg, __tag_BITS_STREAN *bs);
// Reads an AudioSpecificConfig into `cfg` and returns the bits it took; their bytes (at most 64,
// the last padded with zero bits) go to `extra`. `maxBits` > 0 bounds the search for a trailing
// SBR / PS signal.
int Mpeg4ReadAudioSpecificInfo(__tag_mpeg4_cfg_t *cfg, int *extraSize, uint8_t *extra, __tag_BITS_STREAN *bs,
                               int64_t maxBits);
// bytesForValue (2 bits), then that many + 1 bytes, big-endian.
uint32_t LatmGetValue(__tag_BITS_STREAN *bs);
// 0, or -1 for an audioMuxVersionA other than 0.
int LatmReadStreamMuxConfiguration(__tag_latm_mux_t *mux, __tag_BITS_STREAN *bs);
