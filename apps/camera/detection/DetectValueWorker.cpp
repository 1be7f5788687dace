/*
 * Runs a one-shot read cycle on the worker's own timer: a timer event stops the timer, reads and
 * parses the newest part, and arms the timer again with a wait that depends on the failures so
 * far. SlotSetParam makes the reader and SlotStartTimer sets the cycle going; SlotStopTimer drops
 * the reader and keeps a later ArmTimer from restarting it. Each swap of the reader goes through
 * ReplaceReader, which shares its lock with SlotAbortMf.
 */
#include "apps/camera/detection/DetectValueWorker.h"

#include <QTimerEvent>

#include <vector>

#include "apps/camera/detection/MultipartDetectReader.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"

DetectValueWorker::DetectValueWorker(QObject *parent) : QObject(parent)
{
    // The two maps are registered with the application object (AcapUtils).
    AcapUtils::RegisterMetaTypes();
    // Signal arguments that are queued to another thread must be known to Qt's meta-type system by
    // name.
    qRegisterMetaType<sMediaInfo>("sMediaInfo");
    qRegisterMetaType<DetectStreamTarget>("DetectStreamTarget");
    m_factory = [](const DetectStreamTarget &target, const QString &path) -> std::unique_ptr<DetectPartReader> {
        return std::unique_ptr<DetectPartReader>(new MultipartDetectReader(
            target.host.constData(), target.port, path.toUtf8().constData(), target.cookie.constData(), target.https));
    };
}

DetectValueWorker::~DetectValueWorker()
{
    KillTimer();
    ReplaceReader(nullptr);
}

void DetectValueWorker::SetReaderFactory(ReaderFactory factory)
{
    m_factory = std::move(factory);
}

// The loop doubles once for the fifth failure and once for each one after it: 4 failures give 180
// ms, 5 give 360, 6 give 720, 8 give 2880, and from 9 on the result is cut to 3000. The loop also
// ends once the limit is reached, so a high count costs nothing.
int DetectValueWorker::RetryDelayMs(int failures)
{
    if (failures < kBackoffAfterFailures)
        return kReadIntervalMs;
    int delay = kReadIntervalMs;
    for (int i = kBackoffAfterFailures - 1; i < failures && delay < kMaxBackoffMs; ++i)
        delay *= 2;
    return delay < kMaxBackoffMs ? delay : kMaxBackoffMs;
}

void DetectValueWorker::ReplaceReader(std::unique_ptr<DetectPartReader> reader)
{
    std::unique_ptr<DetectPartReader> old;
    {
        std::lock_guard<std::mutex> locker(m_readerLock);
        // An abort may have come while this reader was being made. Aborting it before it is
        // published, under the same lock, leaves no gap in which a read could start on a live
        // connection.
        if (reader && m_aborted)
            reader->AbortConnection();
        old = std::move(m_reader);
        m_reader = std::move(reader);
    }
    // Out of the caller's reach once swapped: closed without the lock.
    old.reset();
}

void DetectValueWorker::SlotSetParam(const sMediaInfo &MediaInfo, int Mode, int Type, const DetectStreamTarget &Target)
{
    m_mode = Mode;
    m_source = Type;
    m_mediaInfo = MediaInfo;
    m_target = Target;
    // The old stream is closed before the bar is reset and the new reader is made, so two streams
    // of this worker are never held at once.
    ReplaceReader(nullptr);
    emit SigUpdateLevelBar(0, false);
    m_path = DetectValueParser::StreamPath(m_mediaInfo.serverId, m_mediaInfo.cameraId, m_source);
    m_failures = 0;
    ReplaceReader(m_factory ? m_factory(m_target, m_path) : nullptr);
}

void DetectValueWorker::SlotStartTimer()
{
    // SlotStopTimer leaves no reader behind, so a restart builds one again from the parameters
    // last set.
    if (!m_reader)
        SlotSetParam(m_mediaInfo, m_mode, m_source, m_target);
    KillTimer();
    m_stopped = false;
    m_timerId = startTimer(kReadIntervalMs, Qt::CoarseTimer);
}

void DetectValueWorker::SlotStopTimer()
{
    ReplaceReader(nullptr);
    KillTimer();
    m_value = 0;
    m_triggered = false;
    // Set so that a read step finishing later cannot bring the timer back through ArmTimer; only
    // SlotStartTimer clears it.
    m_stopped = true;
}

void DetectValueWorker::SlotAbortMf()
{
    // The lock keeps the worker thread from swapping out and deleting the reader during the abort.
    // The flag is not cleared again, so the abort is final for this worker.
    std::lock_guard<std::mutex> locker(m_readerLock);
    m_aborted = true;
    if (m_reader)
        m_reader->AbortConnection();
}

void DetectValueWorker::SlotSetAppIdx(int AppIdx)
{
    m_appIdx = AppIdx;
}

void DetectValueWorker::KillTimer()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void DetectValueWorker::ArmTimer()
{
    if (m_stopped)
        return;
    KillTimer();
    m_timerId = startTimer(RetryDelayMs(m_failures), Qt::CoarseTimer);
}

void DetectValueWorker::ReadFailed()
{
    // The cap only keeps the counter from growing without end; the wait has long reached its
    // maximum by then.
    if (m_failures < 1000)
        ++m_failures;
    ArmTimer();
}

void DetectValueWorker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId || m_timerId == 0)
        return;
    // Without a source there is nothing to read except in motion mode. The timer is not stopped
    // here, so the bar is sent 0 again at each tick.
    if (!m_reader || (m_source == DET_SRC_NONE && m_mode != DET_MODE_MOTION)) {
        emit SigUpdateLevelBar(0, false);
        return;
    }
    FetchDetectData();
    emit SigUpdateLevelBar(m_value, m_triggered);
}

bool DetectValueWorker::FetchDetectData()
{
    // A plain pointer taken without the lock is enough, because the reader is replaced only on
    // this thread.
    DetectPartReader *reader = m_reader.get();
    if (!reader) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "[CDetectScoreMf] m_pMF not exist in FetchDetectData().");
        return false;
    }
    // Stopped before the blocking read, so the next wait counts from the end of the read. Every
    // way out below arms the timer again, through ReadFailed or ArmTimer.
    KillTimer();
    std::vector<char> large;
    unsigned length = 0;
    char *content = ReadPart(*reader, large, length);
    if (!content)
        return false;
    // A server that sends faster than one part a step fills the connection with parts the
    // worker has not read: the newest tells the camera's state now, the others are history.
    // They are read and left, so the level bar and the overlay follow the picture instead of
    // falling a little further behind at each step.
    int skipped = 0;
    // The limit of 256 lets the step end even when the server sends without a pause. A failure in
    // here gives up the step, including the older part already read, since its buffer may have
    // been overwritten.
    while (skipped < kMaxSkippedParts && reader->IsPartWaiting()) {
        char *newer = ReadPart(*reader, large, length);
        if (!newer)
            return false;
        content = newer;
        ++skipped;
    }
    if (skipped > 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Detect parts skipped for the newest: %d", skipped);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Detect mode: %d", m_mode);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Detect data content: %s", content);
    const DetectPartResult result = DetectValueParser::Parse(content, length, m_mode, m_appIdx);
    if (m_mode >= DET_MODE_MOTION && m_mode <= DET_MODE_APP) {
        m_value = result.value;
        m_triggered = result.triggered;
    }
    if (result.app) {
        emit SigUpdateAcapTrigger(result.triggers);
        emit SigUpdateAcapPosition(result.positions);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Detect result: (%d, %d)", int(m_triggered), m_value);
    m_failures = 0;
    ArmTimer();
    return true;
}

char *DetectValueWorker::ReadPart(DetectPartReader &reader, std::vector<char> &large, unsigned &length)
{
    length = 0;
    char type[512] = {0};
    if (reader.NextPartInfo(length, type, sizeof(type)) != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "[CDetectScoreMf] Error on doing multipart fetch NextPartInfo() in FetchDetectData().");
        ReadFailed();
        return nullptr;
    }
    if (length > kMaxPartBytes) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "[CDetectScoreMf] Part of %u bytes refused, reconnecting.", length);
        reader.SetReconnect();
        ReadFailed();
        return nullptr;
    }
    char *content = m_buffer;
    unsigned size = kFixedBufferBytes;
    // One byte is kept for the closing NUL: a part of 1023 bytes still fits the fixed buffer,
    // while one of 1024 goes into a vector of 1025.
    if (length >= kFixedBufferBytes) {
        large.resize(length + 1);
        content = large.data();
        size = length + 1;
    }
    if (reader.FetchContent(reinterpret_cast<unsigned char *>(content), size - 1) != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "[CDetectScoreMf] Error on fetching content in FetchDetectData().");
        ReadFailed();
        return nullptr;
    }
    content[length] = '\0';
    return content;
}
