#include "media/demux/DemuxMF.h"

#include <atomic>
#include <mutex>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"
#include "media/demux/CodecNameSetup.h"
#include "media/demux/DemuxMFDataReader.h"

namespace DemuxMF_ {
// Video parts handed to their outputs by every instance since the last frame-rate line.
std::atomic<int> g_allChnFrames{0};
std::mutex g_fpsLock;
qint64 g_prePrintFpsTime = 0;  // s; 0 until the first call

constexpr long long kMaxJumpUs = 100000000;  // 100 s
}  // namespace DemuxMF_

DemuxMF::DemuxMF(const QString &url, GlobalInfoBase *info, DemuxMFDataReader *reader)
    : DemuxBase("DemuxMF", info), m_reader(reader)
{
    m_timeJumpCheck = info && info->IsLiveview() && !info->IsRealTime();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "strMediaURL: %s, pGIBObj: %p, pDataReader: %p",
             StripUserInfo(url).toUtf8().constData(), static_cast<void *>(info), static_cast<void *>(reader));
    if (m_reader)
        m_reader->SetMediaURL(url);
    RegModule();
}

DemuxMF::~DemuxMF()
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "~DemuxMF begin.");
    Close();
    UnregModule();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "~DemuxMF end.");
}

Block *DemuxMF::ReadPart(int length, long long &timestamp)
{
    Block *block = new Block(length);
    if (!block->buffer || m_reader->Read(block->buffer, length) != 0) {
        delete block;
        return nullptr;
    }
    if (timestamp == 0)
        timestamp = UTIL_GetCurrentTimeMS() * 1000;
    block->pts = timestamp;
    block->pts_ms = timestamp / 1000;
    return block;
}

int DemuxMF::Open(ModuleBase *)
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "DemuxMF open begin.");
    if (!m_reader) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "The DemuxMFDataReader is null.");
        return DEMUX_NO_READER;
    }
    if (!m_reader->IsSupported()) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "The media is not supported.");
        return DEMUX_NO_MODULE;
    }
    if (m_info)
        m_info->SetDemux(this);
    m_videoFormat.Init(ES_KIND_VIDEO);
    m_videoFormat.codec = VTRY_FOURCC('M', 'J', 'P', 'G');
    if (m_reader->BeginRead() != DATA_READER_OK) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to prepare data feed");
        return DEMUX_FAILED;
    }
    const int mediaType = m_reader->GetMediaType();
    const int length = m_reader->GetDataLength();
    long long timestamp = m_reader->GetTimestamp();
    if (!m_videoES) {
        const int created = CreateESOut(m_reader);
        if (created != DEMUX_SUCCESS) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to create elementary stream out.");
            return created;
        }
    }
    Block *block = ReadPart(length, timestamp);
    if (!block) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to fetch contents[ContentLen: %d]", length);
        return DEMUX_FAILED;
    }
    if (mediaType == MEDIA_ES_VIDEO && m_videoES) {
        if (m_clock)
            m_clock->CorrectTime(block, MEDIA_ES_VIDEO);
        m_videoES->SendData(block);
    } else if (mediaType == MEDIA_ES_AUDIO && m_audioES) {
        if (m_clock)
            m_clock->CorrectTime(block, MEDIA_ES_AUDIO);
        m_audioES->SendData(block);
    } else {
        delete block;
    }
    m_windowStart = UTIL_GetCurrentTimeMS();
    UpdateStreamSize(length);
    SetModReady();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "DemuxMF open end.");
    return DEMUX_SUCCESS;
}

int DemuxMF::Demux()
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "DemuxMF demux start.");
    if (!m_reader) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "The DemuxMFDataReader is null.");
        return DEMUX_NO_READER;
    }
    if (m_reader->PrepareNextRead() != DATA_READER_OK) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "PrepareNextRead() is failed.");
        return DEMUX_FAILED;
    }
    const int length = m_reader->GetDataLength();
    const int mediaType = m_reader->GetMediaType();
    long long timestamp = m_reader->GetTimestamp();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3,
             "Data feeder: ContentLen=[%d] MediaType=[%d] Timestamp=[%lld]", length, mediaType, timestamp);
    if (length > 0) {
        Block *block = ReadPart(length, timestamp);
        if (!block)
            return DEMUX_FAILED;
        if (m_waitKeyFrame && mediaType == MEDIA_ES_VIDEO)
            m_waitKeyFrame = !m_keyFrameTest(block->buffer, static_cast<unsigned int>(block->size));
        ++m_windowFrames;
        if (m_waitKeyFrame) {
            delete block;
        } else {
            if (m_timeJumpCheck && m_lastSentTime != 0 &&
                qAbs(timestamp - m_lastSentTime) > DemuxMF_::kMaxJumpUs) {
                delete block;
                return DEMUX_FAILED;
            }
            if (mediaType == MEDIA_ES_VIDEO && m_videoES) {
                if (m_clock)
                    m_clock->CorrectTime(block, MEDIA_ES_VIDEO);
                if (m_videoES->SendData(block) == ES_OUT_DROPPED) {
                    m_waitKeyFrame = true;
                } else {
                    ++DemuxMF_::g_allChnFrames;
                    PrintFPS();
                    if (m_timeJumpCheck)
                        m_lastSentTime = timestamp;
                }
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "[VIDEO] m_pVideoES->SendData()");
            } else if (mediaType == MEDIA_ES_AUDIO && m_audioES) {
                if (m_clock)
                    m_clock->CorrectTime(block, MEDIA_ES_AUDIO);
                m_audioES->SendData(block);
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "[AUDIO] m_pAudioES->SendData()");
                if (m_timeJumpCheck)
                    m_lastSentTime = timestamp;
            } else {
                delete block;
            }
        }
    }
    UpdateStreamSize(length);
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "DemuxMF demux end.");
    return DEMUX_SUCCESS;
}

void DemuxMF::PrintFPS()
{
    const qint64 nowSec = UTIL_GetCurrentTimeMS() / 1000;
    std::lock_guard<std::mutex> locker(DemuxMF_::g_fpsLock);
    if (DemuxMF_::g_prePrintFpsTime == 0) {
        DemuxMF_::g_prePrintFpsTime = nowSec;
        return;
    }
    const qint64 elapsed = nowSec - DemuxMF_::g_prePrintFpsTime;
    if (elapsed <= 9)
        return;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Demux FPS = %d",
             static_cast<int>(DemuxMF_::g_allChnFrames.exchange(0) / elapsed));
    DemuxMF_::g_prePrintFpsTime = nowSec;
}

int DemuxMF::CreateESOut(DemuxMFDataReader *reader)
{
    CreateVdoESOut(reader);
    CreateAdoESOut(reader);
    if (!m_videoES)
        return DEMUX_NO_MODULE;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "DemuxMF create es out end.");
    return DEMUX_SUCCESS;
}

QString DemuxMF::GetVdoCodec(DemuxMFDataReader *reader)
{
    return CodecNameSetup::VideoCodecName(reader->GetCodec());
}

QString DemuxMF::GetAdoCodec(DemuxMFDataReader *reader)
{
    return CodecNameSetup::AudioCodecName(reader->GetCodec());
}

void DemuxMF::CreateVdoESOut(DemuxMFDataReader *reader)
{
    CodecNameSetup::SetUpVideo("DemuxMF", GetVdoCodec(reader), reader, m_info, m_videoFormat, m_videoES,
                               m_keyFrameTest);
}

void DemuxMF::CreateAdoESOut(DemuxMFDataReader *reader)
{
    CodecNameSetup::SetUpAudio("DemuxMF", GetAdoCodec(reader), reader, m_info, m_audioFormat, m_audioES);
}

int DemuxMF::NotifyNextLevel2Destory()
{
    CodecNameSetup::NotifyOutputsToFinish(m_videoES, m_audioES);
    return MODULE_THREAD_SUCCESS;
}

void DemuxMF::Abort()
{
    if (m_reader)
        m_reader->AbortDataRead();
}

int DemuxMF::Close()
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "DemuxMF close start.");
    // A candidate the factory dropped must not forget the demuxer that replaced it.
    if (m_info && m_info->GetDemux() == this)
        m_info->SetDemux(nullptr);
    Abort();
    CodecNameSetup::WakeOutputs(m_videoES, m_audioES, BLOCK_FIFO_CLOSING);
    if (m_thread)
        ThreadStop();
    delete m_reader;
    m_reader = nullptr;
    delete m_videoES;
    m_videoES = nullptr;
    delete m_audioES;
    m_audioES = nullptr;
    ClearModReady();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "DemuxMF close end.");
    return DEMUX_SUCCESS;
}

long long DemuxMF::GetTotalTimeMS()
{
    return 0;
}

long long DemuxMF::GetCurTimeMS()
{
    return 0;
}
