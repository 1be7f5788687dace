/*
 * Fetches a stream part by part over HTTP(S) and feeds each part as one block to a single avc1
 * output. Open must read the first part before it creates the output, then delivers that part
 * itself; Demux and SendFrame handle the following ones. The fetcher is created and released under
 * m_fetchLock because Abort reaches it from another thread, while the demuxing calls use it
 * without the lock.
 */
#include "media/demux/DemuxMpegFile.h"

#include <cstdlib>

#include "media/Block.h"
#include "media/Clock.h"
#include "media/ESOut.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/demux/CodecNameSetup.h"
#include "media/net/MpegFileFetch.h"
#include "media/packetizer/Mpeg4Stream.h"

namespace DemuxMpegFile_ {

// Room for the type text that NextPartInfo writes; the text itself is not used here.
const int kTypeSize = 100;
const int kTimeoutSeconds = 10;

}  // namespace DemuxMpegFile_

DemuxMpegFile::DemuxMpegFile(const QString &url, GlobalInfoBase *info)
    : DemuxBase("DemuxMpegFile", info), m_url(url)
{
    RegModule();
}

DemuxMpegFile::~DemuxMpegFile()
{
    // Closing again after an explicit Close does no harm to the members, since Close leaves the
    // fetcher, the output and the stream holder null.
    Close();
    UnregModule();
}

int DemuxMpegFile::Open(ModuleBase *)
{
    // Other schemes are turned down before anything is connected, with a result that differs from
    // a failed connection.
    if (!m_url.startsWith(QLatin1String("http://")) && !m_url.startsWith(QLatin1String("https://")))
        return DEMUX_NO_MODULE;
    URLInfo url;
    const QByteArray text = m_url.toUtf8();
    UTIL_UrlParse(&url, text.constData(), 0);
    // A std::string must not be built from a null pointer, so URL fields that are absent become
    // empty strings.
    const auto part = [](const char *s) { return std::string(s ? s : ""); };
    const bool secure = part(url.scheme) == "https";
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        m_fetch.reset(new MpegFileFetch(part(url.host), url.port, part(url.path), part(url.user),
                                        part(url.password), secure, DemuxMpegFile_::kTimeoutSeconds));
        // An Abort that came before the fetcher existed could only set the flag; it is passed on
        // here, under the same lock, so that it is not lost.
        if (m_aborted)
            m_fetch->AbortConnection();
    }
    if (m_info)
        m_info->SetDemux(this);
    // The URL fields are released only now, after the fetcher has been built from them.
    UTIL_UrlClean(&url);

    if (m_fetch->TestConnect() != 0) {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        m_fetch.reset();
        return DEMUX_FAILED;
    }
    unsigned length = 0;
    char type[DemuxMpegFile_::kTypeSize];
    if (m_fetch->NextPartInfo(length, type, sizeof(type)) != 0)
        return DEMUX_FAILED;
    // Demux tolerates an empty part and asks again, but without a first frame the open fails.
    if (length == 0) {
        EngineLogLine(m_info, ELOG_LEVEL_DEBUG, "src/DemuxMpegFile", __LINE__, "Get NextPartInfo fail");
        return DEMUX_FAILED;
    }
    Block *block = new Block(static_cast<int>(length));
    if (!block->buffer || m_fetch->FetchContent(block->buffer, length) != 0) {
        delete block;
        return DEMUX_FAILED;
    }
    if (m_clock)
        m_clock->CorrectTime(block, MEDIA_ES_VIDEO);
    // Comes after the first part has been read, because the decoder configuration is taken from
    // the fetcher.
    if (CreateESOut() != DEMUX_SUCCESS) {
        {
            std::lock_guard<std::mutex> lock(m_fetchLock);
            m_fetch.reset();
        }
        delete block;
        return DEMUX_FAILED;
    }
    // The holder selects the H.264 packetizer; frames go to the decoder whole, as they came.
    m_stream.reset(new Mpeg4Stream);
    m_stream->format = m_format;
    m_stream->Init();
    // Arrival time in microseconds; presentation and decoding time are the same, and pts_ms
    // repeats it in milliseconds.
    block->pts = block->dts = UTIL_GetCurrentTimeMS() * 1000;
    block->pts_ms = block->pts / 1000;
    // The output takes the block over here, so it must not be used or deleted afterwards.
    m_es->SendData(block);
    SetModReady();
    return DEMUX_SUCCESS;
}

int DemuxMpegFile::CreateESOut()
{
    m_format.Init(ES_KIND_VIDEO);
    m_format.codec = VTRY_FOURCC('a', 'v', 'c', '1');
    // Without a fetcher the format carries no configuration bytes.
    if (m_fetch) {
        const QByteArray &config = m_fetch->GetAvccBox();
        m_format.SetExtra(reinterpret_cast<const unsigned char *>(config.constData()), config.size());
    }
    m_es = new ESOut(m_info, false);
    // An output without a decoder is deleted and set back to null, which keeps Close and SendFrame
    // from using it.
    if (m_es->CreateDecoder(m_format) != 0) {
        delete m_es;
        m_es = nullptr;
        return DEMUX_NO_MODULE;
    }
    return DEMUX_SUCCESS;
}

// Reads one announced part and sends it. A body that cannot be read is dropped without an error,
// so Demux still reports success and the next NextPartInfo decides whether the play goes on.
void DemuxMpegFile::SendFrame(unsigned length)
{
    Block *block = new Block(static_cast<int>(length));
    if (!block->buffer || m_fetch->FetchContent(block->buffer, length) != 0) {
        delete block;
        return;
    }
    block->next = nullptr;
    block->pts = block->dts = UTIL_GetCurrentTimeMS() * 1000;
    block->pts_ms = block->pts / 1000;
    if (m_clock)
        m_clock->CorrectTime(block, MEDIA_ES_VIDEO);
    if (m_es)
        m_es->SendData(block);
    else
        delete block;
    UpdateStreamSize(static_cast<int>(length));
}

int DemuxMpegFile::Demux()
{
    if (!m_fetch)
        return DEMUX_FAILED;
    unsigned length = 0;
    char type[DemuxMpegFile_::kTypeSize];
    if (m_fetch->NextPartInfo(length, type, sizeof(type)) != 0)
        return DEMUX_FAILED;
    // Length 0: the box stream broke; the next call reads the resource again.
    if (length > 0)
        SendFrame(length);
    return DEMUX_SUCCESS;
}

void DemuxMpegFile::Abort()
{
    std::lock_guard<std::mutex> lock(m_fetchLock);
    // The flag is never cleared, so a later Open on this object aborts its new fetcher at once.
    m_aborted = true;
    if (m_fetch)
        m_fetch->AbortConnection();
}

int DemuxMpegFile::Close()
{
    // Comes before the deletions below, because SendFrame uses the fetcher and the output without
    // holding a lock.
    StopForClose(m_es, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_fetchLock);
        m_fetch.reset();
    }
    delete m_es;
    m_es = nullptr;
    m_stream.reset();
    ClearModReady();
    return DEMUX_SUCCESS;
}

int DemuxMpegFile::NotifyNextLevel2Destory()
{
    CodecNameSetup::NotifyOutputsToFinish(m_es, nullptr);
    return MODULE_THREAD_SUCCESS;
}
