/*
 * Pulls encoded frames out of a part reader and pushes each as one stamped block to the video or
 * audio output. Open connects, takes the first part's description and delivers it, and Demux then
 * repeats this for one part per call. Between reading and sending, Demux applies the key-frame
 * wait and the time-jump check, whose state lives in the instance. The frame counter and its print
 * time belong to the process, so instances on different demux threads share them.
 */
#include "media/demux/DemuxMF.h"

#include <atomic>
#include <mutex>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"
#include "media/demux/DemuxMFDataReader.h"

namespace DemuxMF_ {
// Video parts handed to their outputs by every instance since the last frame-rate line.
std::atomic<int> g_allChnFrames{0};
// Guards g_prePrintFpsTime only; the frame counter is atomic because Demux increments it without
// this lock.
std::mutex g_fpsLock;
qint64 g_prePrintFpsTime = 0;  // s; 0 until the first call

// In microseconds, the unit of the part time stamps it is compared with.
constexpr long long kMaxJumpUs = 100000000;  // 100 s

// A part without a time stamp is stamped with the wall clock.
long long PartTime(long long timestamp)
{
    // The clock gives milliseconds, so the factor 1000 brings it to the microseconds of the other
    // stamps.
    return timestamp != 0 ? timestamp : UTIL_GetCurrentTimeMS() * 1000;
}

// Sets both time fields from one microsecond value; 1234567 gives pts 1234567 and pts_ms 1234, the
// fraction being cut off.
void Stamp(Block *block, long long timestamp)
{
    block->pts = timestamp;
    block->pts_ms = timestamp / 1000;
}
}  // namespace DemuxMF_

DemuxMF::DemuxMF(const QString &url, GlobalInfoBase *info, DemuxMFDataReader *reader)
    : DemuxReaderBase("DemuxMF", info, reader)
{
    // A null info switches the check off, as does real-time live view or playback of a recording.
    m_timeJumpCheck = info && info->IsLiveview() && !info->IsRealTime();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "strMediaURL: %s, pGIBObj: %p, pDataReader: %p",
             StripUserInfo(url).toUtf8().constData(), static_cast<void *>(info), static_cast<void *>(reader));
    if (m_reader)
        m_reader->SetMediaURL(url);
    RegModule();
}

DemuxMF::~DemuxMF() = default;

int DemuxMF::Open(ModuleBase *)
{
    const int opened = OpenReader(LOG_LEVEL_INFO);
    if (opened != DEMUX_SUCCESS)
        return opened;
    // The description is fetched before ReadPart, because the data length counts unread bytes and
    // changes once the body is read.
    const int mediaType = m_reader->GetMediaType();
    const int length = m_reader->GetDataLength();
    const long long timestamp = DemuxMF_::PartTime(m_reader->GetTimestamp());
    Block *block = ReadPart(length);
    if (!block) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to fetch contents[ContentLen: %d]", length);
        return DEMUX_FAILED;
    }
    DemuxMF_::Stamp(block, timestamp);
    // The first part is delivered as it is: no key-frame wait, not counted in the frame rate.
    SendPart(block, mediaType, false);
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
    const long long partTime = m_reader->GetTimestamp();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3,
             "Data feeder: ContentLen=[%d] MediaType=[%d] Timestamp=[%lld]", length, mediaType, partTime);
    if (length > 0) {
        Block *block = ReadPart(length);
        if (!block) {
            // A part whose body broke off is lost; whether the stream goes on is for the next
            // PrepareNextRead to say (the multipart reader asks for the stream again).
            if (m_info && m_info->GetAbort())
                return DEMUX_FAILED;
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "A part of %d bytes could not be read; it is dropped.",
                     length);
            return DEMUX_SUCCESS;
        }
        // Only a video part can end the wait. An audio part leaves the flag as it is and is
        // deleted below while the flag is set.
        if (m_waitKeyFrame && mediaType == MEDIA_ES_VIDEO)
            m_waitKeyFrame = !m_keyFrameTest(block->buffer, static_cast<unsigned int>(block->size));
        // Counts each part that was read, including those the key-frame wait throws away.
        ++m_windowFrames;
        if (m_waitKeyFrame) {
            delete block;
        } else {
            const long long timestamp = DemuxMF_::PartTime(partTime);
            // Zero means that Demux has delivered nothing yet. Open does not record its part here,
            // so the first part sent by Demux is never compared. With a last time of 5000000, a
            // part at 105000000 still passes and one at 105000001 ends the play.
            if (m_timeJumpCheck && m_lastSentTime != 0 &&
                qAbs(timestamp - m_lastSentTime) > DemuxMF_::kMaxJumpUs) {
                delete block;
                return DEMUX_FAILED;
            }
            DemuxMF_::Stamp(block, timestamp);
            const int sent = SendPart(block, mediaType, false);
            // A negative result means the part had no output and SendPart has already deleted it.
            if (mediaType == MEDIA_ES_VIDEO && sent >= 0) {
                if (sent == ES_OUT_DROPPED) {
                    // Later frames may build on the one just dropped, so nothing is sent until a
                    // frame that decodes by itself arrives.
                    m_waitKeyFrame = true;
                } else {
                    ++DemuxMF_::g_allChnFrames;
                    PrintFPS();
                }
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "[VIDEO] m_pVideoES->SendData()");
            } else if (mediaType == MEDIA_ES_AUDIO && sent >= 0) {
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "[AUDIO] m_pAudioES->SendData()");
            }
            // Dropped or undeliverable parts do not move the reference, so the jump is measured
            // from what the output really took.
            if (m_timeJumpCheck && sent >= 0 && sent != ES_OUT_DROPPED)
                m_lastSentTime = timestamp;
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
    // Whole seconds are compared: 9 returns, 10 prints. At 10 s with 250 frames the line shows 25,
    // the division cutting off any remainder.
    if (elapsed <= 9)
        return;
    // The exchange reads and clears the counter in one step, so a frame counted by another thread
    // meanwhile falls into the next period instead of being lost.
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Demux FPS = %d",
             static_cast<int>(DemuxMF_::g_allChnFrames.exchange(0) / elapsed));
    DemuxMF_::g_prePrintFpsTime = nowSec;
}

long long DemuxMF::GetTotalTimeMS()
{
    return 0;
}

long long DemuxMF::GetCurTimeMS()
{
    return 0;
}
