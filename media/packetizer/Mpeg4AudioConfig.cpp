#include "media/packetizer/Mpeg4AudioConfig.h"

#include <cstring>

#include "media/packetizer/BitStream.h"

const int g_Mpeg4AudioSampleRates[16] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050,
                                         16000, 12000, 11025, 8000,  7350,  0,     0,     0};

int Mpeg4ReadAudioObjectType(__tag_BITS_STREAN *bs)
{
    const int type = static_cast<int>(BitStreamRead(bs, 5));
    return type == 31 ? 32 + static_cast<int>(BitStreamRead(bs, 6)) : type;
}

int Mpeg4ReadAudioSamplerate(__tag_BITS_STREAN *bs)
{
    const int index = static_cast<int>(BitStreamRead(bs, 4));
    return index == 15 ? static_cast<int>(BitStreamRead(bs, 24)) : g_Mpeg4AudioSampleRates[index];
}

void Mpeg4GAProgramConfigElement(__tag_BITS_STREAN *bs)
{
    if (BitStreamRead(bs, 4) != 0x05)  // element_instance_tag
        return;
    BitStreamSkip(bs, 2 + 4);  // object type, sampling index
    const size_t front = BitStreamRead(bs, 4);
    const size_t side = BitStreamRead(bs, 4);
    const size_t back = BitStreamRead(bs, 4);
    const size_t lfe = BitStreamRead(bs, 2);
    const size_t assocData = BitStreamRead(bs, 3);
    const size_t validCc = BitStreamRead(bs, 4);
    if (BitStreamRead1(bs))
        BitStreamSkip(bs, 4);  // mono mixdown
    if (BitStreamRead1(bs))
        BitStreamSkip(bs, 4);  // stereo mixdown
    if (BitStreamRead1(bs))
        BitStreamSkip(bs, 2 + 1);  // matrix mixdown, pseudo surround
    BitStreamSkip(bs, front * 5 + side * 5 + back * 5 + lfe * 4 + assocData * 4 + validCc * 5);
    BitStreamAlign(bs);
    BitStreamSkip(bs, static_cast<size_t>(BitStreamRead(bs, 8)) * 8);  // comment field
}

void Mpeg4GASpecificConfig(__tag_mpeg4_cfg_t *cfg, __tag_BITS_STREAN *bs)
{
    cfg->frame_length = BitStreamRead1(bs) ? 960 : 1024;
    if (BitStreamRead1(bs))     // dependsOnCoreCoder
        BitStreamSkip(bs, 14);  // coreCoderDelay
    const bool extension = BitStreamRead1(bs);
    if (cfg->channels == 0)
        Mpeg4GAProgramConfigElement(bs);
    if (cfg->object_type == 6 || cfg->object_type == 20)
        BitStreamSkip(bs, 3);  // layerNr
    if (extension) {
        if (cfg->object_type == 22)
            BitStreamSkip(bs, 5 + 11);  // numOfSubFrame, layer_length
        if (cfg->object_type == 17 || cfg->object_type == 19 || cfg->object_type == 20 ||
            cfg->object_type == 23)
            BitStreamSkip(bs, 3);  // resilience flags
        BitStreamRead1(bs);        // extensionFlag3
    }
}

int Mpeg4ReadAudioSpecificInfo(__tag_mpeg4_cfg_t *cfg, int *extraSize, uint8_t *extra, __tag_BITS_STREAN *bs,
                               int64_t maxBits)
{
    const __tag_BITS_STREAN saved = *bs;
    const int64_t start = static_cast<int64_t>(BitStreamPos(bs));
    memset(cfg, 0, sizeof(*cfg));
    *extraSize = 0;

    cfg->object_type = Mpeg4ReadAudioObjectType(bs);
    cfg->samplerate = Mpeg4ReadAudioSamplerate(bs);
    cfg->channels = static_cast<int>(BitStreamRead(bs, 4));
    if (cfg->channels == 7)
        cfg->channels = 8;
    else if (cfg->channels >= 8)
        cfg->channels = -1;
    cfg->sbr = -1;
    cfg->ps = -1;
    if (cfg->object_type == 5 || cfg->object_type == 29) {
        cfg->sbr = 1;
        if (cfg->object_type == 29)
            cfg->ps = 1;
        cfg->extension_object_type = 5;
        cfg->extension_samplerate = Mpeg4ReadAudioSamplerate(bs);
        cfg->object_type = Mpeg4ReadAudioObjectType(bs);
    }
    switch (cfg->object_type) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 17:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
            Mpeg4GASpecificConfig(cfg, bs);
            break;
        default:
            break;
    }
    if (cfg->object_type == 17 || (cfg->object_type >= 19 && cfg->object_type <= 27)) {
        if (BitStreamRead(bs, 2) == 3)  // epConfig
            BitStreamRead1(bs);         // directMapping
    }
    auto bitsLeft = [&] { return maxBits - (static_cast<int64_t>(BitStreamPos(bs)) - start); };
    if (cfg->extension_object_type != 5 && maxBits > 0 && bitsLeft() >= 16 &&
        BitStreamRead(bs, 11) == 0x2B7) {
        cfg->extension_object_type = Mpeg4ReadAudioObjectType(bs);
        if (cfg->extension_object_type == 5) {
            cfg->sbr = static_cast<int>(BitStreamRead1(bs));
            if (cfg->sbr == 1) {
                cfg->extension_samplerate = Mpeg4ReadAudioSamplerate(bs);
                if (bitsLeft() >= 12 && BitStreamRead(bs, 11) == 0x548)
                    cfg->ps = static_cast<int>(BitStreamRead1(bs));
            }
        }
    }

    const int bits = static_cast<int>(static_cast<int64_t>(BitStreamPos(bs)) - start);
    const int bytes = (bits + 7) / 8;
    *extraSize = bytes < LATM_MAX_EXTRA_SIZE ? bytes : LATM_MAX_EXTRA_SIZE;
    __tag_BITS_STREAN copy = saved;
    for (int i = 0; i < *extraSize; ++i) {
        const int take = bits - 8 * i < 8 ? bits - 8 * i : 8;
        extra[i] = static_cast<uint8_t>(BitStreamRead(&copy, take) << (8 - take));
    }
    return bits;
}

uint32_t LatmGetValue(__tag_BITS_STREAN *bs)
{
    const int bytes = static_cast<int>(BitStreamRead(bs, 2)) + 1;
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | BitStreamRead(bs, 8);
    return value;
}

int LatmReadStreamMuxConfiguration(__tag_latm_mux_t *m, __tag_BITS_STREAN *bs)
{
    const uint32_t version = BitStreamRead1(bs);
    const uint32_t versionA = version ? BitStreamRead1(bs) : 0;
    if (versionA != 0)
        return -1;
    memset(static_cast<void *>(m), 0, sizeof(*m));
    if (version == 1)
        LatmGetValue(bs);  // taraBufferFullness
    m->same_time_framing = BitStreamRead1(bs);
    m->sub_frames = 1 + static_cast<int>(BitStreamRead(bs, 6));
    m->programs = 1 + static_cast<int>(BitStreamRead(bs, 4));
    for (int program = 0; program < m->programs; ++program) {
        m->layers[program] = 1 + static_cast<int>(BitStreamRead(bs, 3));
        for (int layer = 0; layer < m->layers[program]; ++layer) {
            LatmStream *st = &m->stream[m->streams];
            m->stream_index[program][layer] = m->streams;
            st->program = program;
            st->layer = layer;
            const bool sameConfig = (program != 0 || layer != 0) && BitStreamRead1(bs);
            if (sameConfig) {
                st->cfg = m->stream[m->streams - 1].cfg;
            } else {
                const int64_t ascBits = version == 1 ? static_cast<int64_t>(LatmGetValue(bs)) : 0;
                const int64_t left =
                    ascBits - Mpeg4ReadAudioSpecificInfo(&st->cfg, &st->extra_size, st->extra, bs, ascBits);
                if (left > 0)
                    BitStreamSkip(bs, static_cast<size_t>(left));
            }
            st->frame_length_type = static_cast<int>(BitStreamRead(bs, 3));
            switch (st->frame_length_type) {
                case 0:
                    BitStreamSkip(bs, 8);  // latmBufferFullness
                    if (!m->same_time_framing && (st->cfg.object_type == 6 || st->cfg.object_type == 8 ||
                                                  st->cfg.object_type == 20 || st->cfg.object_type == 24))
                        BitStreamSkip(bs, 6);  // coreFrameOffset
                    break;
                case 1:
                    st->frame_length = static_cast<int>(BitStreamRead(bs, 9));
                    break;
                case 3:
                case 4:
                case 5:
                    st->frame_length_index = static_cast<int>(BitStreamRead(bs, 6));  // CELP
                    break;
                case 6:
                case 7:
                    st->frame_length_index = static_cast<int>(BitStreamRead1(bs));  // HVXC
                    break;
                default:
                    break;
            }
            ++m->streams;
        }
    }
    if (BitStreamRead1(bs)) {  // otherDataPresent
        if (version == 1) {
            m->other_data_bits = LatmGetValue(bs);
        } else {
            bool more = true;
            while (more && BitStreamRemain(bs) > 0) {
                more = BitStreamRead1(bs);
                m->other_data_bits = static_cast<int64_t>((static_cast<uint64_t>(m->other_data_bits) << 8) +
                                                          BitStreamRead(bs, 8));
            }
        }
    }
    m->crc = -1;
    if (BitStreamRead1(bs))  // crcCheckPresent
        m->crc = static_cast<int>(BitStreamRead(bs, 8));
    return 0;
}
