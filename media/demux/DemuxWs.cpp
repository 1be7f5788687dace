#include "media/demux/DemuxWs.h"

#include <QUrlQuery>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DecoderBase.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/demux/DemuxMFDataReader.h"
#include "media/ws/VTRYWsClient.h"
#include "media/ws/WsStreamReader.h"

DemuxWs::DemuxWs(GlobalInfoBase *info, DemuxMFDataReader *reader) : DemuxReaderBase("DemuxWs", info, reader)
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "pGIBObj: %p, pDataReader: %p", static_cast<void *>(info),
             static_cast<void *>(reader));
    RegModule();
}

DemuxWs::~DemuxWs() = default;

int DemuxWs::Open(ModuleBase *)
{
    const int opened = OpenReader(LOG_LEVEL_DEBUG);
    if (opened != DEMUX_SUCCESS)
        return opened;
    // The first frame, which BeginRead prepared.
    const int first = Demux();
    if (first != DEMUX_SUCCESS)
        return first;
    m_windowStart = UTIL_GetCurrentTimeMS();
    // Live frames are demuxed on the socket's thread while this thread waits for them.
    auto *wsReader = dynamic_cast<WsStreamReader *>(m_reader);
    if (m_info && m_info->IsLiveview() && wsReader && wsReader->GetClient())
        wsReader->GetClient()->SetSink(
            [this](const WsPackageData &package) { return DeliverInStead(package); });
    SetModReady();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "DemuxWs open end.");
    return DEMUX_SUCCESS;
}

bool DemuxWs::DeliverInStead(const WsPackageData &package)
{
    // What the demux thread decides between frames stays with it: a pause, a query to send,
    // the end of the stream, and a failure, which it reports at its next frame.
    auto *reader = dynamic_cast<WsStreamReader *>(m_reader);
    if (!reader || m_insteadFailed || IsPause() || m_pendingCount > 0 || package.Has(QLatin1String("close")))
        return false;
    if (reader->TakePackage(package) && DeliverPart() != DEMUX_SUCCESS)
        m_insteadFailed = true;
    return true;
}

int DemuxWs::Demux()
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "DemuxWs demux start.");
    if (!m_reader) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "The DemuxMFDataReader is null.");
        return DEMUX_NO_READER;
    }
    if (m_insteadFailed)
        return DEMUX_FAILED;
    const int prepared = m_reader->PrepareNextRead();
    if (prepared != DATA_READER_OK) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "PrepareNextRead() is failed.");
        if (prepared == DATA_READER_SPEED_CHANGED) {
            m_reader->NotifySpeedChanged(false);
            return DEMUX_SUCCESS;
        }
        if (!m_reader->isEOF())
            return DEMUX_FAILED;
        // The end of a recording: done once the last video frame sent has been shown.
        const qint64 shown = m_info ? m_info->GetLastVdoPts() : m_lastVideoTimeMs;
        return m_lastVideoTimeMs == shown ? DEMUX_EOS : DEMUX_AGAIN;
    }
    if (m_insteadFailed)
        return DEMUX_FAILED;
    return DeliverPart();
}

int DemuxWs::DeliverPart()
{
    const int length = m_reader->GetDataLength();
    const int mediaType = m_reader->GetMediaType();
    const long long timestamp = m_reader->GetTimestamp();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3,
             "Data feeder: ContentLen=[%d] MediaType=[%d] Timestamp=[%lld]", length, mediaType, timestamp);
    if (length > 0) {
        Block *block = ReadPart(length);
        if (!block)
            return DEMUX_FAILED;
        block->pts = timestamp;
        block->pts_ms = timestamp / 1000;
        const long long timeMs = block->pts_ms;
        m_curTimeMs = timeMs;
        if (m_waitKeyFrame) {
            if (mediaType != MEDIA_ES_VIDEO ||
                !m_keyFrameTest(block->buffer, static_cast<unsigned int>(block->size))) {
                delete block;
                return DEMUX_SUCCESS;
            }
            m_waitKeyFrame = false;
        }
        const int sent = SendPart(block, mediaType, true);
        if (sent == ES_OUT_DROPPED) {
            m_waitKeyFrame = true;
            return DEMUX_SUCCESS;
        }
        if (sent > 0)
            return DEMUX_FAILED;
        // Video read without a video output counts as well.
        if (mediaType == MEDIA_ES_VIDEO)
            m_lastVideoTimeMs = timeMs;
    }
    UpdateStreamSize(length);
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "DemuxWs demux end.");
    return DEMUX_SUCCESS;
}

bool DemuxWs::UpdateWsConfig()
{
    if (!m_reader)
        return false;
    bool changed = false;
    m_reader->SetControlEnable(!(m_info && m_info->IsLiveview()));
    const bool pause = IsPause();
    const int rate = m_clock ? m_clock->GetRate() : 1000;
    if (pause != m_lastPause || rate != m_lastRate) {
        m_lastPause = pause;
        m_lastRate = rate;
        m_reader->UpdateControl(rate, pause);
        changed = true;
    }
    if (m_pendingCount == 0)
        return changed;
    QMutexLocker locker(&m_queryMutex);
    QUrlQuery merged;
    bool newStamp = false;
    for (const QPair<QString, bool> &pending : qAsConst(m_pendingQueries)) {
        // A later value of a key wins and moves the key to the end.
        const QList<QPair<QString, QString>> items = QUrlQuery(pending.first).queryItems(QUrl::FullyEncoded);
        for (const QPair<QString, QString> &item : items) {
            merged.removeAllQueryItems(item.first);
            merged.addQueryItem(item.first, item.second);
        }
        newStamp = newStamp || pending.second;
    }
    const QString start = QStringLiteral("start");
    if (merged.hasQueryItem(start))
        HandleSeek(merged.queryItemValue(start).toLongLong() * 1000);
    m_pendingQueries.clear();
    m_pendingCount = 0;
    m_reader->WriteData(merged.toString(QUrl::FullyEncoded), newStamp);
    if (newStamp)
        m_waitKeyFrame = false;
    return true;
}

void DemuxWs::UpdateQuery(const QString &query)
{
    // A changed request that starts at a position (another recording, the other direction) is
    // a seek: the clock moves now, as at SetSeekFlags, not when the demux thread sends it. Till
    // then the outputs would time the pictures and sound of the old request against the
    // player's new reference (a shared one names the new recording's time), and wait for one
    // as long as the two positions lie apart, with the queues full behind it and the demux
    // thread held in its hand-over before it could send the query.
    const QUrlQuery items(query);
    const QString start = QStringLiteral("start");
    if (m_clock && items.hasQueryItem(start))
        m_clock->SeekTimeMs(items.queryItemValue(start).toLongLong() * 1000);
    QueueQuery(query, true);
}

void DemuxWs::QueueQuery(const QString &query, bool newStamp)
{
    QMutexLocker locker(&m_queryMutex);
    m_pendingQueries.append(qMakePair(query, newStamp));
    ++m_pendingCount;
}

int DemuxWs::SetSeekFlags(long long ms)
{
    if (m_clock)
        m_clock->SeekTimeMs(ms);
    const QString seconds = QString::number(ms / 1000);
    const bool reverse = m_clock && m_clock->IsReverse();
    QueueQuery(reverse ? QStringLiteral("stmSrc=1&start=%1").arg(seconds)
                       : QStringLiteral("stmSrc=1&start=%1&flushTo=%1").arg(seconds),
               true);
    return DEMUX_SUCCESS;
}

void DemuxWs::HandleSeek(long long ms)
{
    if (m_clock) {
        m_clock->SeekTimeMs(ms);
        m_clock->ClearDemuxSeekFlag(ms);
    }
    for (ESOut *out : {m_audioES, m_videoES}) {
        if (!out)
            continue;
        DecoderBase *decoder = dynamic_cast<DecoderBase *>(out->GetDecoder());
        if (decoder)
            decoder->SeekTimeMS(ms);
        if (out->GetFifo())
            out->GetFifo()->Empty();
        if (decoder)
            decoder->FlushBuffer();
    }
    m_waitKeyFrame = false;
    m_curTimeMs = ms / 1000 * 1000;
}

void DemuxWs::WakeForControl()
{
    for (ESOut *out : {m_videoES, m_audioES}) {
        if (out && out->GetFifo())
            out->GetFifo()->LetPutThrough();
    }
}

void DemuxWs::NotifySpeedChanged()
{
    if (m_reader)
        m_reader->NotifySpeedChanged(true);
}

long long DemuxWs::GetTotalTimeMS()
{
    if (!m_info)
        return 0;
    const RecordingInfo rec = m_info->GetRecInfo();
    // In 64 bits: a 32-bit product overflows for recordings longer than about 24.8 days.
    return (static_cast<long long>(rec.stopTime) - rec.startTime) * 1000;
}

long long DemuxWs::GetCurTimeMS()
{
    return m_curTimeMs;
}
