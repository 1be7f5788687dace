#include "media/rtsp/RtspStreamFormat.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/ESFormat.h"
#include "media/MediaUtils.h"
#include "media/rtsp/RtspSession.h"

namespace RtspStreamFormat_ {

#define FC(a, b, c, d) VTRY_FOURCC(a, b, c, d)

// What a codec id gives beyond its FourCC.
enum Extra : int
{
    NONE = 0,
    CONFIG = 1,     // the decoder configuration becomes the extra data
    RATE_ZERO = 2,  // the sample rate is left 0 (the decoder finds it in the stream)
    BITS_16 = 3,
    BITS_8 = 4,
    G726 = 5,
    SPEEX_RATE = 6,
    NOT_PACKETIZED = 7,
};

struct Row
{
    int codecId;
    unsigned int fourcc;
    Extra extra;
};

const Row kVideo[] = {
    {AV_CODEC_ID_MPEG1VIDEO, FC('m', 'p', 'g', 'v'), NONE},
    {AV_CODEC_ID_MPEG2VIDEO, FC('m', 'p', 'g', 'v'), NONE},
    {AV_CODEC_ID_H263, FC('H', '2', '6', '3'), NONE},
    {AV_CODEC_ID_H263P, FC('H', '2', '6', '3'), NONE},
    {AV_CODEC_ID_H261, FC('H', '2', '6', '1'), NONE},
    {AV_CODEC_ID_H264, FC('h', '2', '6', '4'), CONFIG},
    {AV_CODEC_ID_HEVC, FC('h', 'e', 'v', 'c'), CONFIG},
    {AV_CODEC_ID_MJPEG, FC('M', 'J', 'P', 'G'), NOT_PACKETIZED},
    {AV_CODEC_ID_MPEG4, FC('m', 'p', '4', 'v'), CONFIG},
};

const Row kAudio[] = {
    {AV_CODEC_ID_MP2, FC('m', 'p', 'g', 'a'), RATE_ZERO},
    {AV_CODEC_ID_MP3, FC('m', 'p', 'g', 'a'), RATE_ZERO},
    {AV_CODEC_ID_MP3ADU, FC('m', 'p', 'g', 'a'), RATE_ZERO},
    {AV_CODEC_ID_AC3, FC('a', '5', '2', ' '), RATE_ZERO},
    {AV_CODEC_ID_PCM_S16BE, FC('t', 'w', 'o', 's'), BITS_16},
    {AV_CODEC_ID_PCM_U8, FC('a', 'r', 'a', 'w'), BITS_8},
    {AV_CODEC_ID_PCM_MULAW, FC('u', 'l', 'a', 'w'), NONE},
    {AV_CODEC_ID_PCM_ALAW, FC('a', 'l', 'a', 'w'), NONE},
    {AV_CODEC_ID_ADPCM_G726, FC('g', '7', '2', '6'), G726},
    {AV_CODEC_ID_ADPCM_G726LE, FC('g', '7', '2', '6'), G726},
    {AV_CODEC_ID_AMR_NB, FC('s', 'a', 'm', 'r'), NONE},
    {AV_CODEC_ID_AMR_WB, FC('s', 'a', 'w', 'b'), NONE},
    {AV_CODEC_ID_AAC, FC('m', 'p', '4', 'a'), CONFIG},
    {AV_CODEC_ID_AAC_LATM, FC('m', 'p', '4', 'a'), CONFIG},
    {AV_CODEC_ID_SPEEX, FC('s', 'p', 'x', 'r'), SPEEX_RATE},
};

#undef FC

template <int N>
const Row *Find(const Row (&rows)[N], int codecId)
{
    for (const Row &row : rows) {
        if (row.codecId == codecId)
            return &row;
    }
    return nullptr;
}

}  // namespace RtspStreamFormat_

void RtspStreamFormat::FillFormat(const RtspStreamInfo &stream, ESFormat &format)
{
    using namespace RtspStreamFormat_;
    format.Init(stream.kind);
    const bool video = stream.kind == ES_KIND_VIDEO;
    if (!video) {
        format.audio.rate = stream.sampleRate;
        format.audio.channels = static_cast<quint8>(stream.channels);
    }
    const Row *row = video ? Find(kVideo, stream.codecId) : Find(kAudio, stream.codecId);
    if (!row)
        return;
    format.codec = row->fourcc;
    switch (row->extra) {
        case CONFIG:
            if (!stream.extra.isEmpty()) {
                format.SetExtra(reinterpret_cast<const unsigned char *>(stream.extra.constData()),
                                stream.extra.size());
                if (format.extraSize == 0) {
                    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR,
                             video ? "Create extra data buf failed" : "Create audio extra buf failed");
                }
            }
            break;
        case RATE_ZERO:
            format.audio.rate = 0;
            break;
        case BITS_16:
            format.audio.bitsPerSample = 16;
            break;
        case BITS_8:
            format.audio.bitsPerSample = 8;
            break;
        case G726:
            format.audio.channels = 1;
            format.audio.rate = 8000;
            // libavformat reads the rate from the payload name (G726-16 ... G726-40).
            if (stream.bitsPerCodedSample >= 2 && stream.bitsPerCodedSample <= 5) {
                format.audio.bitsPerSample = stream.bitsPerCodedSample;
                format.bitrate = stream.bitsPerCodedSample * 8000;
            }
            break;
        case SPEEX_RATE:
            format.audio.rate = stream.sampleRate > 0 ? stream.sampleRate : 8000;
            break;
        case NOT_PACKETIZED:
            format.packetized = 0;
            break;
        case NONE:
            break;
    }
}

Block *RtspStreamFormat::GetBlock(ESFormat &format, int size, const unsigned char *data, qint64 timeUs)
{
    Block *block = new Block(size, data);
    if (size > 0 && !block->buffer) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Block->GetBuf empty buffer");
        return block;
    }
    qint64 t = timeUs & ((qint64(1) << 56) - 1);
    if (t == 0)
        t = UTIL_GetCurrentTimeMS() * 1000;
    block->pts = block->dts = t;
    block->pts_ms = t / 1000;
    format.stats.bytes += size;
    if (format.kind == ES_KIND_VIDEO)
        ++format.stats.frames;
    return block;
}
