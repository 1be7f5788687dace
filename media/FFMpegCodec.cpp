#include "media/FFMpegCodec.h"

#include <cstdio>
#include <cstring>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/samplefmt.h>
}

#include "core/JournalSender.h"
#include "media/ESFormat.h"
#include "media/FfmpegLib.h"
#include "media/LogThread.h"
#include "storeutil/StatusStrUtils.h"

namespace FFMpegCodec_ {

#define FC(a, b, c, d) VTRY_FOURCC(a, b, c, d)

const FFMpegCodec kTable[] = {
    // video
    {FC('h', '2', '6', '4'), AV_CODEC_ID_H264, 1, "H264 - MPEG-4 AVC (part 10)"},
    {FC('H', '2', '6', '4'), AV_CODEC_ID_H264, 1, "H264 - MPEG-4 AVC (part 10)"},
    {FC('x', '2', '6', '4'), AV_CODEC_ID_H264, 1, "H264 - MPEG-4 AVC (part 10)"},
    {FC('X', '2', '6', '4'), AV_CODEC_ID_H264, 1, "H264 - MPEG-4 AVC (part 10)"},
    {FC('a', 'v', 'c', '1'), AV_CODEC_ID_H264, 1, "H264 - MPEG-4 AVC (part 10)"},
    {FC('A', 'V', 'C', '1'), AV_CODEC_ID_H264, 1, "H264 - MPEG-4 AVC (part 10)"},
    {FC('V', 'S', 'S', 'H'), AV_CODEC_ID_H264, 1, "Vanguard VSS H264"},
    {FC('V', 'S', 'S', 'W'), AV_CODEC_ID_H264, 1, "Vanguard VSS H264"},
    {FC('v', 's', 's', 'h'), AV_CODEC_ID_H264, 1, "Vanguard VSS H264"},
    {FC('D', 'A', 'V', 'C'), AV_CODEC_ID_H264, 1, "Dicas MPEGable H.264/MPEG-4 AVC"},
    {FC('d', 'a', 'v', 'c'), AV_CODEC_ID_H264, 1, "Dicas MPEGable H.264/MPEG-4 AVC"},
    {FC('h', 'e', 'v', 'c'), AV_CODEC_ID_HEVC, 1, "H265 - HEVC"},
    {FC('h', 'e', 'v', '1'), AV_CODEC_ID_HEVC, 1, "H265 - HEV1"},
    {FC('h', 'v', 'c', '1'), AV_CODEC_ID_HEVC, 1, "H265 - HVC1"},
    {FC('M', 'J', 'P', 'G'), AV_CODEC_ID_MJPEG, 1, "MJPEG Video"},
    {FC('j', 'p', 'e', 'g'), AV_CODEC_ID_MJPEG, 1, "MJPEG Video"},
    {FC('D', 'I', 'V', 'X'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('d', 'i', 'v', 'x'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('M', 'P', '4', 'S'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('m', 'p', '4', 's'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('m', 'p', '4', 'v'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('M', '4', 'S', '2'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('m', '4', 's', '2'), AV_CODEC_ID_MPEG4, 1, "MPEG-4 Video"},
    {FC('M', 'X', 'P', 'G'), AV_CODEC_ID_MXPEG, 1, "MXPEG Video"},
    {FC('D', 'I', 'V', '1'), AV_CODEC_ID_MSMPEG4V1, 1, "MS MPEG-4 Video v1"},
    {FC('d', 'i', 'v', '1'), AV_CODEC_ID_MSMPEG4V1, 1, "MS MPEG-4 Video v1"},
    {FC('M', 'P', 'G', '4'), AV_CODEC_ID_MSMPEG4V1, 1, "MS MPEG-4 Video v1"},
    {FC('m', 'p', 'g', '4'), AV_CODEC_ID_MSMPEG4V1, 1, "MS MPEG-4 Video v1"},
    {FC('m', 'p', '4', '1'), AV_CODEC_ID_MSMPEG4V1, 1, "MS MPEG-4 Video v1"},
    {FC('D', 'I', 'V', '2'), AV_CODEC_ID_MSMPEG4V2, 1, "MS MPEG-4 Video v2"},
    {FC('d', 'i', 'v', '2'), AV_CODEC_ID_MSMPEG4V2, 1, "MS MPEG-4 Video v2"},
    {FC('M', 'P', '4', '2'), AV_CODEC_ID_MSMPEG4V2, 1, "MS MPEG-4 Video v2"},
    {FC('m', 'p', '4', '2'), AV_CODEC_ID_MSMPEG4V2, 1, "MS MPEG-4 Video v2"},
    {FC('M', 'P', 'G', '3'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('m', 'p', 'g', '3'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('d', 'i', 'v', '3'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('M', 'P', '4', '3'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('m', 'p', '4', '3'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('D', 'I', 'V', '3'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('D', 'I', 'V', '4'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('d', 'i', 'v', '4'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('D', 'I', 'V', '5'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('d', 'i', 'v', '5'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('D', 'I', 'V', '6'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('d', 'i', 'v', '6'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('C', 'O', 'L', '1'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('c', 'o', 'l', '1'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('C', 'O', 'L', '0'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('c', 'o', 'l', '0'), AV_CODEC_ID_MSMPEG4V3, 1, "MS MPEG-4 Video v3"},
    {FC('D', '2', '6', '3'), AV_CODEC_ID_H263, 1, "DEC H263"},
    {FC('H', '2', '6', '3'), AV_CODEC_ID_H263, 1, "H263"},
    {FC('h', '2', '6', '3'), AV_CODEC_ID_H263, 1, "H263"},
    {FC('s', '2', '6', '3'), AV_CODEC_ID_H263, 1, "H263"},
    {FC('S', '2', '6', '3'), AV_CODEC_ID_H263, 1, "H263"},
    {FC('V', 'X', '1', 'K'), AV_CODEC_ID_H263, 1, "H263"},
    {FC('L', '2', '6', '3'), AV_CODEC_ID_H263, 1, "LEAD H263"},
    {FC('M', '2', '6', '3'), AV_CODEC_ID_H263, 1, "Microsoft H263"},
    {FC('X', '2', '6', '3'), AV_CODEC_ID_H263, 1, "Xirlink H263"},
    {FC('I', '2', '6', '3'), AV_CODEC_ID_H263I, 1, "I263.I"},
    {FC('i', '2', '6', '3'), AV_CODEC_ID_H263I, 1, "I263.I"},
    {FC('v', 'i', 'v', '1'), AV_CODEC_ID_H263P, 1, "H263+"},
    {FC('v', 'i', 'v', 'O'), AV_CODEC_ID_H263P, 1, "H263+"},
    {FC('v', 'i', 'v', '2'), AV_CODEC_ID_H263P, 1, "H263+"},
    {FC('U', '2', '6', '3'), AV_CODEC_ID_H263P, 1, "UB H263+"},
    {FC('I', 'L', 'V', 'R'), AV_CODEC_ID_H263P, 1, "ITU H263+"},
    // audio
    {FC('m', 'p', '4', 'a'), AV_CODEC_ID_AAC, 2, "MPEG AAC Audio"},
    {FC('a', 'a', 'c', ' '), AV_CODEC_ID_AAC, 2, "MPEG AAC Audio"},
    {FC('A', 'D', 'E', 'A'), AV_CODEC_ID_ADPCM_EA, 2, "EA ADPCM Audio"},
    {FC('g', '7', '2', '6'), AV_CODEC_ID_ADPCM_G726, 2, "G.726 ADPCM Audio"},
    // WAVE format 0x0011 ('ms' and the format's two bytes), as AVI and MP4 name it.
    {0x6D730011, AV_CODEC_ID_ADPCM_IMA_WAV, 2, "IMA WAV ADPCM Audio"},
    {FC('s', 'a', 'm', 'r'), AV_CODEC_ID_AMR_NB, 2, "AMR narrow band"},
    {FC('s', 'a', 'w', 'b'), AV_CODEC_ID_AMR_WB, 2, "AMR wide band"},
    {FC('a', 'l', 'a', 'c'), AV_CODEC_ID_ALAC, 2, "Apple Lossless Audio Codec"},
    {FC('g', 's', 'm', ' '), AV_CODEC_ID_GSM, 2, "GSM Audio"},
    {FC('a', 'g', 's', 'm'), AV_CODEC_ID_GSM_MS, 2, "Microsoft GSM Audio"},
    {FC('s', '8', ' ', ' '), AV_CODEC_ID_PCM_S8, 2, "PCM S8"},
    {FC('u', '8', ' ', ' '), AV_CODEC_ID_PCM_U8, 2, "PCM U8"},
    {FC('s', '1', '6', 'l'), AV_CODEC_ID_PCM_S16LE, 2, "PCM S16 LE"},
    {FC('s', '1', '6', 'b'), AV_CODEC_ID_PCM_S16BE, 2, "PCM S16 BE"},
    {FC('t', 'w', 'o', 's'), AV_CODEC_ID_PCM_S16BE, 2, "PCM S16 BE"},
    {FC('u', '1', '6', 'l'), AV_CODEC_ID_PCM_U16LE, 2, "PCM U16 LE"},
    {FC('u', '1', '6', 'b'), AV_CODEC_ID_PCM_U16BE, 2, "PCM U16 BE"},
    {FC('s', '2', '4', 'l'), AV_CODEC_ID_PCM_S24LE, 2, "PCM S24 LE"},
    {FC('s', '2', '4', 'b'), AV_CODEC_ID_PCM_S24BE, 2, "PCM S24 BE"},
    {FC('u', '2', '4', 'l'), AV_CODEC_ID_PCM_U24LE, 2, "PCM U24 LE"},
    {FC('u', '2', '4', 'b'), AV_CODEC_ID_PCM_U24BE, 2, "PCM U24 BE"},
    {FC('s', '3', '2', 'l'), AV_CODEC_ID_PCM_S32LE, 2, "PCM S32 LE"},
    {FC('s', '3', '2', 'b'), AV_CODEC_ID_PCM_S32BE, 2, "PCM S32 BE"},
    {FC('u', '3', '2', 'l'), AV_CODEC_ID_PCM_U32LE, 2, "PCM U32 LE"},
    {FC('u', '3', '2', 'b'), AV_CODEC_ID_PCM_U32BE, 2, "PCM U32 BE"},
    {FC('a', 'l', 'a', 'w'), AV_CODEC_ID_PCM_ALAW, 2, "PCM ALAW"},
    {FC('u', 'l', 'a', 'w'), AV_CODEC_ID_PCM_MULAW, 2, "PCM ULAW"},
    {FC('d', 'a', 'u', 'd'), AV_CODEC_ID_PCM_S24DAUD, 2, "PCM ULAW"},
};

#undef FC

const int kCount = static_cast<int>(sizeof(kTable) / sizeof(kTable[0]));

// Drops the user information of every "scheme://user:password@host" in a message: libavformat
// carries a camera's credentials inside the URLs it opens (the RTSP client, its HTTP tunnel).
void StripCredentials(char *line)
{
    for (char *scheme = strstr(line, "://"); scheme; scheme = strstr(scheme, "://")) {
        char *authority = scheme + 3;
        const size_t span = strcspn(authority, "/ \t\"'");
        char *at = nullptr;
        for (char *c = authority; c < authority + span; ++c) {
            if (*c == '@')
                at = c;
        }
        if (at)
            memmove(authority, at + 1, strlen(at + 1) + 1);
        scheme = authority;
    }
}

// Whether a message's context is a codec's (or none is named, as for most codec helpers).
bool IsCodecContext(void *avcl)
{
    const AVClass *cls = avcl ? *static_cast<const AVClass *const *>(avcl) : nullptr;
    if (!cls)
        return true;
    const AVClassCategory category = cls->get_category ? cls->get_category(avcl) : cls->category;
    return category == AV_CLASS_CATEGORY_DECODER || category == AV_CLASS_CATEGORY_ENCODER ||
           category == AV_CLASS_CATEGORY_BITSTREAM_FILTER || category == AV_CLASS_CATEGORY_SWSCALER ||
           category == AV_CLASS_CATEGORY_SWRESAMPLER;
}

void LogCallback(void *avcl, int level, const char *fmt, va_list args)
{
    // Debug and trace output is never produced (see FFMpegInit); what is left is capped at info.
    if (level > AV_LOG_INFO)
        return;
    char line[1024];
    int prefix = 1;
    FfmpegLib::av_log_format_line2(avcl, level, fmt, args, line, sizeof(line), &prefix);
    size_t len = strlen(line);
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
        line[--len] = '\0';
    if (len == 0)
        return;
    StripCredentials(line);
    // A message of the readers (the RTSP client, its sockets) is the demuxer's, which reports
    // the outcome itself (a refused connection is an attempt that failed): it goes to the
    // demuxer's category at info at most. The codecs' messages keep their level.
    if (!IsCodecContext(avcl)) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "[FFMPEG] %s", line);
        return;
    }
    LOG_LEVEL journalLevel = LOG_LEVEL_INFO;
    if (level <= AV_LOG_ERROR)
        journalLevel = LOG_LEVEL_ERROR;
    else if (level <= AV_LOG_WARNING)
        journalLevel = LOG_LEVEL_WARNING;
    VTRY_LOG(LOG_CATEG_DECODER, journalLevel, "[FFMPEG] %s", line);
}

}  // namespace FFMpegCodec_

const FFMpegCodec *GetFfmpegCodec(unsigned int fourcc)
{
    for (const FFMpegCodec &entry : FFMpegCodec_::kTable) {
        if (entry.fourcc == fourcc)
            return &entry;
    }
    LogThread *global = LogThread::GetGlobalInstance();
    if (global && IsCreateLog()) {
        global->AddLog(ELOG_LEVEL_BANNER, "[FFMPEG]%s.%d: 4CC: '%c%c%c%c' is not supported",
                       "media/FFMpegCodec", __LINE__, static_cast<char>(fourcc >> 24),
                       static_cast<char>(fourcc >> 16), static_cast<char>(fourcc >> 8),
                       static_cast<char>(fourcc));
    }
    return nullptr;
}

int GetFfmpegCodecCount()
{
    return FFMpegCodec_::kCount;
}

const FFMpegCodec *GetFfmpegCodecAt(int index)
{
    if (index < 0 || index >= FFMpegCodec_::kCount)
        return nullptr;
    return &FFMpegCodec_::kTable[index];
}

int GetFfmpegSampleFormat(int bitsPerSample)
{
    switch (bitsPerSample) {
        case 8:
            return AV_SAMPLE_FMT_U8;
        case 16:
            return AV_SAMPLE_FMT_S16;
        case 32:
            return AV_SAMPLE_FMT_S32;
        default:
            return AV_SAMPLE_FMT_NONE;
    }
}

std::mutex &FFMpegLock()
{
    static std::mutex lock;
    return lock;
}

void FFMpegInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::lock_guard<std::mutex> locker(FFMpegLock());
        // Codecs register themselves in this FFmpeg; what is left is the log routing.
        FfmpegLib::av_log_set_level(AV_LOG_INFO);
        FfmpegLib::av_log_set_callback(&FFMpegCodec_::LogCallback);
    });
}
