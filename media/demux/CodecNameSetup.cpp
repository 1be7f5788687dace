#include "media/demux/CodecNameSetup.h"

#include "core/JournalSender.h"
#include "media/BlockFifo.h"
#include "media/ESFormat.h"
#include "media/ESOut.h"
#include "media/ModuleBase.h"
#include "media/demux/DemuxMFDataReader.h"

namespace CodecNameSetup_ {

struct VideoRow
{
    const char *names[3];
    unsigned int codec;
    quint8 packetized;
    bool takesConfig;
};

// The first row whose name occurs in the codec name wins; the order matters ("H263-1998"
// also contains "H263").
const VideoRow kVideoRows[] = {
    {{"MPV"}, VTRY_FOURCC('m', 'p', 'g', 'v'), 1, false},
    {{"H263", "H263-1998", "H263-2000"}, VTRY_FOURCC('H', '2', '6', '3'), 1, false},
    {{"H261"}, VTRY_FOURCC('H', '2', '6', '1'), 1, false},
    {{"H264"}, VTRY_FOURCC('h', '2', '6', '4'), 0, true},
    {{"AVC1"}, VTRY_FOURCC('a', 'v', 'c', '1'), 0, true},
    {{"JPEG"}, VTRY_FOURCC('M', 'J', 'P', 'G'), 1, false},
    {{"MP4V-ES"}, VTRY_FOURCC('m', 'p', '4', 'v'), 1, true},
    {{"H265"}, VTRY_FOURCC('h', 'e', 'v', 'c'), 0, true},
    {{"MXPEG"}, VTRY_FOURCC('M', 'X', 'P', 'G'), 1, false},
};

bool ContainsAny(const QString &codec, const char *const (&names)[3])
{
    for (const char *name : names) {
        if (name && codec.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

bool Has(const QString &codec, const char *name)
{
    return codec.contains(QLatin1String(name));
}

// The G.726 bit rates by the first two characters of the configuration rest.
void SetG726Rate(const QByteArray &rest, ESFormat &format)
{
    static const struct
    {
        const char *prefix;
        int bitrate;
        int bitsPerSample;
    } kRates[] = {{"40", 40000, 5}, {"32", 32000, 4}, {"24", 24000, 3}, {"16", 16000, 2}};
    for (const auto &rate : kRates) {
        if (rest.startsWith(rate.prefix)) {
            format.bitrate = rate.bitrate;
            format.audio.bitsPerSample = rate.bitsPerSample;
            return;
        }
    }
}

}  // namespace CodecNameSetup_

QString CodecNameSetup::VideoCodecName(const QString &codecText)
{
    return codecText.section(QLatin1Char(';'), 0, 0).toUpper();
}

QString CodecNameSetup::AudioCodecName(const QString &codecText)
{
    const int semicolon = codecText.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? QString() : codecText.mid(semicolon + 1).toUpper();
}

void CodecNameSetup::FillVideoFormat(const QString &codec, const unsigned char *extra, int length,
                                     ESFormat &format)
{
    format.Init(ES_KIND_VIDEO);
    for (const CodecNameSetup_::VideoRow &row : CodecNameSetup_::kVideoRows) {
        if (!CodecNameSetup_::ContainsAny(codec, row.names))
            continue;
        format.codec = row.codec;
        format.packetized = row.packetized;
        if (row.takesConfig && extra && length > 0)
            format.SetExtra(extra, length);
        return;
    }
}

void CodecNameSetup::FillAudioFormat(const QString &codec, const unsigned char *extra, int length,
                                     ESFormat &format)
{
    using CodecNameSetup_::Has;
    format.Init(ES_KIND_AUDIO);
    if (!extra || length < 0)
        length = 0;
    // The leading fields are text; the codec configuration after them may be binary, so the
    // text ends at the first NUL byte, and never beyond the bytes given.
    int textLength = 0;
    while (textLength < length && extra[textLength] != 0)
        ++textLength;
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(extra), textLength);
    int consumed = 0;
    const int firstBar = text.indexOf('|');
    if (firstBar >= 0) {
        format.audio.channels = static_cast<quint8>(text.left(firstBar).toInt());
        consumed = firstBar + 1;
        const int secondBar = text.indexOf('|', consumed);
        if (secondBar >= 0) {
            format.audio.rate = text.mid(consumed, secondBar - consumed).toInt();
            consumed = secondBar + 1;
        }
    }
    const unsigned char *config = extra ? extra + consumed : nullptr;
    const int configLength = length - consumed;
    const QByteArray rest = text.mid(consumed);

    if (Has(codec, "MPA") || Has(codec, "X-MP3-DRAFT-00")) {
        format.codec = VTRY_FOURCC('m', 'p', 'g', 'a');
        format.audio.rate = 0;
    } else if (Has(codec, "AC3")) {
        format.codec = VTRY_FOURCC('a', '5', '2', ' ');
        format.audio.rate = 0;
    } else if (Has(codec, "L16")) {
        format.codec = VTRY_FOURCC('t', 'w', 'o', 's');
        format.audio.bitsPerSample = 16;
    } else if (Has(codec, "L8")) {
        format.codec = VTRY_FOURCC('a', 'r', 'a', 'w');
        format.audio.bitsPerSample = 8;
    } else if (Has(codec, "PCM")) {
        if (Has(codec, "PCMU")) {
            format.codec = VTRY_FOURCC('u', 'l', 'a', 'w');
        } else if (Has(codec, "PCMA")) {
            format.codec = VTRY_FOURCC('a', 'l', 'a', 'w');
        } else {
            format.codec = VTRY_FOURCC('t', 'w', 'o', 's');
            format.audio.bitsPerSample = 16;
        }
    } else if (Has(codec, "G726")) {
        format.codec = VTRY_FOURCC('g', '7', '2', '6');
        format.audio.rate = 8000;
        format.audio.channels = 1;
        CodecNameSetup_::SetG726Rate(rest, format);
    } else if (Has(codec, "AMR")) {
        format.codec =
            Has(codec, "AMR-WB") ? VTRY_FOURCC('s', 'a', 'w', 'b') : VTRY_FOURCC('s', 'a', 'm', 'r');
    } else if (Has(codec, "MP4A-LATM") || Has(codec, "MPEG4-GENERIC")) {
        format.codec = VTRY_FOURCC('m', 'p', '4', 'a');
        if (configLength > 0)
            format.SetExtra(config, configLength);
    } else if (Has(codec, "SPEEX")) {
        format.codec = VTRY_FOURCC('s', 'p', 'x', 'r');
        if (!rest.isEmpty())
            format.audio.rate = rest.toInt();
    }
}

void CodecNameSetup::SetUpVideo(const char *demuxName, const QString &codec, DemuxMFDataReader *reader,
                                GlobalInfoBase *info, ESFormat &format, ESOut *&out, IFrameFunc &keyFrameTest)
{
    const unsigned char *extra = nullptr;
    int length = 0;
    reader->GetExtraData(MEDIA_ES_VIDEO, extra, length);
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO,
             "%s create vdo es out start. strVdoCodec=[%s] VdoExtSize=[%d]", demuxName,
             codec.toUtf8().constData(), length);
    if (out || codec.isEmpty())
        return;
    FillVideoFormat(codec, extra, length, format);
    out = new ESOut(info, true);
    keyFrameTest = DecoderUtils::GetIFrameFunc(format.codec);
    if (out->CreateDecoder(format) != 0) {
        delete out;
        out = nullptr;
    }
}

void CodecNameSetup::SetUpAudio(const char *demuxName, const QString &codec, DemuxMFDataReader *reader,
                                GlobalInfoBase *info, ESFormat &format, ESOut *&out)
{
    const unsigned char *extra = nullptr;
    int length = 0;
    reader->GetExtraData(MEDIA_ES_AUDIO, extra, length);
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO,
             "%s create ado es out start. strAdoCodec=[%s] AdoExtSize=[%d]", demuxName,
             codec.toUtf8().constData(), length);
    if (out || codec.isEmpty())
        return;
    FillAudioFormat(codec, extra, length, format);
    out = new ESOut(info, false);
    if (out->CreateDecoder(format) != 0) {
        delete out;
        out = nullptr;
    }
}

void CodecNameSetup::NotifyOutputsToFinish(ESOut *video, ESOut *audio)
{
    for (ESOut *out : {video, audio}) {
        if (!out)
            continue;
        if (out->GetFifo())
            out->GetFifo()->WakeUp(BLOCK_FIFO_ENDING);
        if (out->GetDecoder())
            out->GetDecoder()->DestroyWhenDone();
    }
}

void CodecNameSetup::WakeOutputs(ESOut *video, ESOut *audio, unsigned int reasons)
{
    for (ESOut *out : {video, audio}) {
        if (out && out->GetFifo())
            out->GetFifo()->WakeUp(reasons);
    }
}
