#include "media/shm/StreamFifoReader.h"

#include <QRegularExpression>
#include <atomic>
#include <cstring>
#include <thread>

#include "core/JournalSender.h"
#include "core/ShmHashTable.h"
#include "core/ShmStreamFifo.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"

namespace StreamFifoReader_ {

std::atomic<StreamFifoReader::FifoLookup> g_videoLookup{nullptr};
std::atomic<StreamFifoReader::FifoLookup> g_audioLookup{nullptr};

ShmStreamFifo *VideoFifo(int cam, int stm)
{
    const StreamFifoReader::FifoLookup lookup = g_videoLookup.load();
    return lookup ? lookup(cam, stm) : LiveStreamFifoAt(cam, stm);
}

ShmStreamFifo *AudioFifo(int cam, int stm)
{
    const StreamFifoReader::FifoLookup lookup = g_audioLookup.load();
    return lookup ? lookup(cam, stm) : LiveAdoStreamFifoAt(cam, stm);
}

const int kKeyFrame = 0x2;

}  // namespace StreamFifoReader_

struct StreamFifoReader::ShmStmInfo
{
    explicit ShmStmInfo(int type) : mediaType(type) {}
    bool held = false;
    int length = 0;
    int mediaType;
    long long timestamp = 0;
    ShmStreamFifo *fifo = nullptr;
    DATA_ENTRY_INFO entryInfo[ShmStreamFifo::kMaxEntries] = {};
    int extraSize = 0;
    unsigned char extra[kExtraSize] = {};
    DataEntry *entry = nullptr;
    int lastId = ShmStreamFifo::kNoId;
};

void StreamFifoReader::SetFifoLookup(FifoLookup video, FifoLookup audio)
{
    StreamFifoReader_::g_videoLookup = video;
    StreamFifoReader_::g_audioLookup = audio;
}

StreamFifoReader::StreamFifoReader()
    : m_video(new ShmStmInfo(MEDIA_ES_VIDEO)),
      m_audio(new ShmStmInfo(MEDIA_ES_AUDIO)),
      m_current(m_video.get())
{
}

StreamFifoReader::~StreamFifoReader()
{
    for (ShmStmInfo *info : {m_video.get(), m_audio.get()}) {
        if (!info->fifo)
            continue;
        ReadFinish(info);
        info->fifo->StopRead(info->entryInfo);
        info->fifo = nullptr;
    }
}

void StreamFifoReader::SetMediaURL(const QString &url)
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "strMediaURL: %s", StripUserInfo(url).toUtf8().constData());
    static const QRegularExpression pattern(QStringLiteral("^streamfifo://([0-9]*),([0-9]*),([0-1])"));
    const QRegularExpressionMatch match = pattern.match(url);
    if (!match.hasMatch())
        return;
    m_cam = match.captured(1).toInt();
    m_stm = match.captured(2).toInt();
    m_latestOnly = match.captured(3).toInt() > 0;
}

bool StreamFifoReader::IsSupported() const
{
    return m_cam > 0 && m_stm > 0;
}

int StreamFifoReader::BeginRead()
{
    m_updater.Init(m_cam, m_stm);
    m_updater.UpdateStampAccessTm();
    if (m_latestOnly) {
        m_video->fifo = StreamFifoReader_::VideoFifo(m_cam, m_stm);
        if (!m_video->fifo) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR,
                     "Cam[%d]: Failed to create stream fifo[m_pVdoStreamFifo: %p]", m_cam,
                     static_cast<void *>(m_video->fifo));
            return -1;
        }
        m_video->fifo->StartRead(m_video->entryInfo);
        m_codec = QStringLiteral("JPEG");
    } else {
        m_video->fifo = StreamFifoReader_::VideoFifo(m_cam, m_stm);
        m_audio->fifo = StreamFifoReader_::AudioFifo(m_cam, m_stm);
        if (!m_video->fifo || !m_audio->fifo) {
            VTRY_LOG(
                LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR,
                "Cam[%d] Stm[%d]: Failed to create stream fifo[m_pVdoStreamFifo: %p, m_pAdoStreamFifo: %p]",
                m_cam, m_stm, static_cast<void *>(m_video->fifo), static_cast<void *>(m_audio->fifo));
            m_video->fifo = m_audio->fifo = nullptr;
            return -1;
        }
        m_video->fifo->StartRead(m_video->entryInfo);
        m_audio->fifo->StartRead(m_audio->entryInfo);
    }
    if (!m_abort && PrepareNextRead() == 0)
        return 0;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "BeginRead timeout, CamId [%d], StmId [%d]", m_cam, m_stm);
    return -1;
}

int StreamFifoReader::PrepareNextRead()
{
    const qint64 start = UTIL_GetCurrentTimeMS();
    while (true) {
        if (m_abort)
            return m_video->held || m_audio->held ? 0 : -1;
        if (m_video->held) {
            m_current = m_video.get();
            return 0;
        }
        if (m_audio->held) {
            m_current = m_audio.get();
            return 0;
        }
        ReadNextEntry(true, *m_video);
        if (!m_latestOnly)
            ReadNextEntry(false, *m_audio);
        if (m_video->held || m_audio->held)
            continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (UTIL_GetCurrentTimeMS() - start >= kWaitMs)
            return -1;
    }
}

int StreamFifoReader::ReadNextEntry(bool latestKeyFrame, ShmStmInfo &info)
{
    if (!info.fifo)
        return 0;
    DataEntry *entry = info.entry;
    if (m_latestOnly) {
        entry = info.fifo->ReadLatest(info.lastId, info.entryInfo);
        latestKeyFrame = false;
    } else if (m_keyFrameRead) {
        entry = info.fifo->ReadNext(info.lastId, info.entryInfo);
        latestKeyFrame = false;
    } else if (latestKeyFrame) {
        entry = info.fifo->ReadLatestIFrame(ShmStreamFifo::kNoId, info.entryInfo);
    }
    if (entry && entry->length >= 1 && entry->length <= ShmStreamFifo::kMaxPayload) {
        info.lastId = entry->writeId;
        if (latestKeyFrame && (entry->flags & StreamFifoReader_::kKeyFrame)) {
            m_keyFrameRead = true;
            const std::string video = m_video->fifo ? m_video->fifo->GetCodec() : std::string();
            const std::string audio = m_audio->fifo ? m_audio->fifo->GetCodec() : std::string();
            if (!video.empty() || !audio.empty())
                m_codec = QString::fromStdString(video + ";" + audio);
            for (ShmStmInfo *each : {m_video.get(), m_audio.get()}) {
                if (!each->fifo)
                    continue;
                each->extraSize = kExtraSize;
                each->fifo->GetExtra(each->extra, each->extraSize);
            }
        }
        info.entry = entry;
        info.length = entry->length;
        info.timestamp = entry->timeStamp;
        info.held = true;
        return 1;
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3,
             "Invalid frame, CamId [%d], StmId [%d], m_blLatestIFrame [%d], m_blIFrameRead [%d]", m_cam,
             m_stm, latestKeyFrame, m_keyFrameRead);
    info.entry = entry;
    ReadFinish(&info);
    return 0;
}

void StreamFifoReader::ReadFinish(ShmStmInfo *info)
{
    if (info->fifo && info->entry)
        info->fifo->ReadFinish(info->entry, info == m_video.get(), info->entryInfo);
    info->entry = nullptr;
    info->held = false;
}

int StreamFifoReader::Read(unsigned char *buffer, int length)
{
    int result = 0;
    if (!buffer || length <= 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Cam[%d]: Invalid parameters[pDst: %p, Len: %d]", m_cam,
                 static_cast<void *>(buffer), length);
        result = -1;
    } else if (length < m_current->length) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Length is not enough[Len: %d, BodyLen: %d]", length,
                 m_current->length);
        result = -1;
    } else if (m_current->entry) {
        memcpy(buffer, m_current->entry->Payload(), static_cast<size_t>(m_current->length));
    } else {
        result = -1;
    }
    ReadFinish(m_current);
    return result;
}

void StreamFifoReader::AbortDataRead()
{
    m_abort = true;
}

int StreamFifoReader::GetDataLength() const
{
    return m_current->length;
}

int StreamFifoReader::GetMediaType() const
{
    return m_current->mediaType;
}

long long StreamFifoReader::GetTimestamp() const
{
    return m_current->timestamp;
}

QString StreamFifoReader::GetCodec() const
{
    return m_codec;
}

void StreamFifoReader::GetExtraData(MediaES type, const unsigned char *&data, int &length) const
{
    const ShmStmInfo *info = type == MEDIA_ES_VIDEO   ? m_video.get()
                             : type == MEDIA_ES_AUDIO ? m_audio.get()
                                                      : nullptr;
    data = info ? info->extra : nullptr;
    length = info ? info->extraSize : 0;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "Cam[%d]: extra data type[%d] size[%d]", m_cam,
             static_cast<int>(type), length);
}
