/*
 * Splits each multipart body into a video frame and an optional run of sound samples and sends
 * them to two outputs with their own time stamps. Demux fetches a part, SplitPart finds the
 * offsets without changing any bytes, and SendBlock stamps and hands over each piece. Open needs a
 * working video output, whereas a null audio output only makes SendBlock discard the sound. The
 * fetcher pointer is changed under m_fetchLock, since Abort uses it from another thread.
 */
#include "media/demux/DemuxMxpeg.h"

#include <cstring>

#include "media/Block.h"
#include "media/Clock.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/demux/CodecNameSetup.h"
#include "media/net/MultipartFetch.h"
#include "webapi/NetUtils.h"

namespace DemuxMxpeg_ {

// Serves both searches: the video search stops this many bytes before the end, and the audio
// search goes no lower than this offset.
const int kMinSearch = 64;
// Bytes from the audio marker to the first sample, including the 8-byte time stamp at offset 8.
const int kAudioHeader = 16;

}  // namespace DemuxMxpeg_

DemuxMxpeg::DemuxMxpeg(const QString &url, GlobalInfoBase *info) : DemuxBase("DemuxMxpeg", info), m_url(url)
{
    RegModule();
}

DemuxMxpeg::~DemuxMxpeg()
{
    Close();
    UnregModule();
}

// Starts with the highest byte, so data[0] ends up lowest: the bytes 10 27 followed by six zeros
// give 0x2710, which is 10000. The unsigned type keeps the shifts free of signed overflow.
qint64 DemuxMxpeg::ReadLitEndian64(const unsigned char *data)
{
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | data[i];
    return static_cast<qint64>(value);
}

DemuxMxpeg::Split DemuxMxpeg::SplitPart(const unsigned char *data, int size)
{
    Split out;
    if (size != DemuxMxpeg_::kMinSearch) {
        // The bound keeps the reads up to i + 19 inside the part. For 100 bytes the last offset
        // tried is 35, and a part shorter than 64 bytes is not searched at all.
        for (int i = 0; i + DemuxMxpeg_::kMinSearch < size; ++i) {
            if (data[i] == 0xFF && data[i + 1] == 0xFE && memcmp(data + i + 4, "MXF\0", 4) == 0) {
                out.videoHeader = i;
                out.videoTs = ReadLitEndian64(data + i + 12);
                break;
            }
        }
    }
    // Only a part of at least 80 bytes can hold an audio segment.
    if (size - DemuxMxpeg_::kAudioHeader >= DemuxMxpeg_::kMinSearch) {
        // Searches from the end, where the segment is appended; 1000 bytes are tried from offset
        // 984 down to 64. The marker counts only directly behind the end marker FF D9, so a chance
        // FF ED elsewhere in the frame is passed over.
        for (int k = size - DemuxMxpeg_::kAudioHeader; k >= DemuxMxpeg_::kMinSearch; --k) {
            if (data[k] == 0xFF && data[k + 1] == 0xED && data[k - 2] == 0xFF && data[k - 1] == 0xD9) {
                // The samples run from behind the header to the end of the part: with size 1000
                // and k 660 they are the 324 bytes at 676 to 999.
                const int len = size - DemuxMxpeg_::kAudioHeader - k;
                // A header with no samples behind it ends the search but leaves audioStart at -1,
                // so the part counts as having no sound.
                if (len > 0) {
                    out.audioStart = k;
                    out.audioLen = len;
                    out.audioTs = ReadLitEndian64(data + k + 8);
                }
                break;
            }
        }
    }
    return out;
}

int DemuxMxpeg::Open(ModuleBase *)
{
    // The comparison is case-sensitive, as are the scheme tests below.
    if (!m_url.contains(QLatin1String("stream=MxPEG")))
        return DEMUX_NO_MODULE;
    bool secure = false;
    if (m_url.startsWith(QLatin1String("http://")))
        secure = false;
    else if (m_url.startsWith(QLatin1String("https://")))
        secure = true;
    else
        return DEMUX_NO_MODULE;

    URLInfo url;
    const QByteArray text = m_url.toUtf8();
    UTIL_UrlParse(&url, text.constData(), 0);
    // A URL without a port gets the default for its scheme, which is why the scheme is settled
    // first.
    const int port = url.port > 0 ? url.port : NetUtils::GetDefaultPort(secure);
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        m_fetch.reset(new MultipartFetch(url.host, port, url.path, url.user, url.password, nullptr, secure));
        // Passes on an Abort that arrived before there was a fetcher to stop.
        if (m_aborted)
            m_fetch->AbortConnection();
    }
    UTIL_UrlClean(&url);
    if (m_info)
        m_info->SetDemux(this);
    if (m_fetch->TestConnect() != 0)
        return DEMUX_FAILED;
    if (CreateESOut() != DEMUX_SUCCESS)
        return DEMUX_FAILED;
    SetModReady();
    return DEMUX_SUCCESS;
}

int DemuxMxpeg::CreateESOut()
{
    m_videoFormat.Init(ES_KIND_VIDEO);
    m_videoFormat.codec = VTRY_FOURCC('M', 'X', 'P', 'G');
    m_videoES = new ESOut(m_info, false);
    // No video decoder fails the open, unlike the audio decoder below, whose absence is accepted.
    if (m_videoES->CreateDecoder(m_videoFormat) != 0) {
        delete m_videoES;
        m_videoES = nullptr;
        return DEMUX_NO_MODULE;
    }
    m_audioFormat.Init(ES_KIND_AUDIO);
    m_audioFormat.codec = VTRY_FOURCC('a', 'l', 'a', 'w');
    m_audioFormat.audio.channels = 1;
    m_audioFormat.audio.rate = 8000;
    m_audioES = new ESOut(m_info, false);
    if (m_audioES->CreateDecoder(m_audioFormat) != 0) {
        delete m_audioES;
        m_audioES = nullptr;
    }
    return DEMUX_SUCCESS;
}

// Takes over the block in every case: it is deleted when its output is missing and otherwise
// passed on, so the caller must not touch it again.
void DemuxMxpeg::SendBlock(Block *block, qint64 ts, MediaES kind)
{
    ESOut *out = kind == MEDIA_ES_VIDEO ? m_videoES : m_audioES;
    if (!out) {
        delete block;
        return;
    }
    // A zero stamp counts as missing and is replaced by the arrival time in microseconds.
    if (ts == 0)
        ts = UTIL_GetCurrentTimeMS() * 1000;
    block->pts = block->dts = block->timestamp = ts;
    block->pts_ms = ts / 1000;
    if (m_clock)
        m_clock->CorrectTime(block, kind);
    out->SendData(block);
}

int DemuxMxpeg::Demux()
{
    unsigned size = 0;
    char type[100];
    // Only a failure to reach the next part ends the play; an empty part or a body that cannot be
    // read costs just that part.
    if (!m_fetch || m_fetch->NextPartInfo(size, type, sizeof(type)) != 0)
        return DEMUX_FAILED;
    if (size == 0)
        return DEMUX_SUCCESS;
    Block *block = new Block(static_cast<int>(size));
    if (!block->buffer || m_fetch->FetchContent(block->buffer, size) != 0) {
        delete block;
        return DEMUX_SUCCESS;
    }
    const Split split = SplitPart(block->buffer, static_cast<int>(size));
    const bool video = split.videoHeader >= 0;
    const bool audio = split.audioStart >= 0;
    if (video && audio) {
        // The sound block is built first, because its bytes come from the video block's buffer and
        // that block is given away by the first SendBlock.
        Block *samples =
            new Block(split.audioLen, block->buffer + split.audioStart + DemuxMxpeg_::kAudioHeader);
        // Ends the video at the audio marker, so the decoder does not see the sound segment.
        block->size = split.audioStart;
        SendBlock(block, split.videoTs, MEDIA_ES_VIDEO);
        SendBlock(samples, split.audioTs, MEDIA_ES_AUDIO);
    } else if (audio) {
        block->buffer += split.audioStart + DemuxMxpeg_::kAudioHeader;
        block->size = split.audioLen;
        SendBlock(block, split.audioTs, MEDIA_ES_AUDIO);
    } else if (video) {
        SendBlock(block, split.videoTs, MEDIA_ES_VIDEO);
    } else {
        // Neither piece was found, so nothing is sent, though the bytes still count in the stream
        // size.
        delete block;
    }
    UpdateStreamSize(static_cast<int>(size));
    return DEMUX_SUCCESS;
}

void DemuxMxpeg::Abort()
{
    std::lock_guard<std::mutex> lock(m_fetchLock);
    // Set under the lock even without a fetcher, so that Open sees it when it creates one.
    m_aborted = true;
    if (m_fetch)
        m_fetch->AbortConnection();
}

int DemuxMxpeg::Close()
{
    // Must precede the deletions, as Demux uses the fetcher and both outputs without a lock.
    StopForClose(m_videoES, m_audioES);
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        m_fetch.reset();
    }
    delete m_videoES;
    m_videoES = nullptr;
    delete m_audioES;
    m_audioES = nullptr;
    ClearModReady();
    return DEMUX_SUCCESS;
}

int DemuxMxpeg::NotifyNextLevel2Destory()
{
    CodecNameSetup::NotifyOutputsToFinish(m_videoES, m_audioES);
    return MODULE_THREAD_SUCCESS;
}
