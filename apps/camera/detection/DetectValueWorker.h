#pragma once
// The reader behind the detection player's level bar. It lives on the player's thread
// "DetectValueThread", holds one multipart stream of the server's detection values for the shown
// camera ("BORV.Vantory.Camera" "DetectValue" v8, through the host's redirect for a camera of a
// recording server), reads one part per timer step (180 ms after the last read ended) and sends
// the value and trigger state of the current detection to the level bar; in mode DET_MODE_APP
// also the application trigger states and regions to the view's overlay. Driven only by the
// player's signals. A server that sends more often than that leaves parts waiting: a step reads
// past those already arrived and uses the newest, so the bar and the overlay keep up with the
// camera's picture (one step late at most) however long the stream runs.
//
// Reads that fail retry every kReadIntervalMs; after kBackoffAfterFailures failures in a row the
// wait doubles up to kMaxBackoffMs, and a good part brings it back. A part above kMaxPartBytes is
// not read: the stream reconnects. The level bar keeps the last good values until a part is read
// or the stream is replaced (which sends 0, not triggered).
//
// Threads: every slot but SlotAbortMf runs on the worker thread. SlotAbortMf runs on the caller's
// thread (the player's destructor, directly) while a read may block: it aborts the current reader,
// and every reader made afterwards, so that the blocked read returns and no later one blocks.
// Abort, replacement and deletion of the reader share m_readerLock; the read itself does not take
// it (only the worker thread replaces the reader).

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "apps/camera/detection/DetectPartReader.h"
#include "apps/camera/detection/DetectStreamTarget.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "store/sMediaInfo.h"

class DetectValueWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReadIntervalMs = 180;
    static constexpr int kBackoffAfterFailures = 5;
    static constexpr int kMaxBackoffMs = 3000;
    static constexpr unsigned kMaxPartBytes = 64 * 1024;
    static constexpr unsigned kFixedBufferBytes = 1024;
    // Parts already arrived that one step reads past to reach the newest.
    static constexpr int kMaxSkippedParts = 256;

    // Makes the reader of a stream: target and path. The multipart fetcher by default.
    using ReaderFactory = std::function<std::unique_ptr<DetectPartReader>(const DetectStreamTarget &, const QString &)>;

    explicit DetectValueWorker(QObject *parent = nullptr);
    ~DetectValueWorker() override;

    // Before the worker moves to its thread.
    void SetReaderFactory(ReaderFactory factory);

    // One read step: reads and parses one part; true when a part was parsed. Worker thread.
    bool FetchDetectData();
    // The wait before the next read after `failures` failed reads in a row.
    static int RetryDelayMs(int failures);

    // For tests (worker thread, or before the thread starts).
    int GetValue() const { return m_value; }
    bool IsTriggered() const { return m_triggered; }
    int GetFailures() const { return m_failures; }
    bool HasReader() const { return m_reader != nullptr; }
    bool IsTimerRunning() const { return m_timerId != 0; }
    QString GetPath() const { return m_path; }

public slots:
    void SlotSetParam(const sMediaInfo &MediaInfo, int Mode, int Type, const DetectStreamTarget &Target);
    void SlotStartTimer();
    void SlotStopTimer();
    // Any thread.
    void SlotAbortMf();
    void SlotSetAppIdx(int AppIdx);

signals:
    void SigUpdateLevelBar(int DetectionValue, bool blTrigger);
    void SigUpdateAcapTrigger(AcapTriggerMap TriggerMap);
    void SigUpdateAcapPosition(AcapPositionMap PositionMap);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void ReplaceReader(std::unique_ptr<DetectPartReader> reader);
    void KillTimer();
    void ArmTimer();
    void ReadFailed();
    // Reads one part into the fixed buffer or `large`: its text (NUL-ended), or null after a
    // failure (counted and the timer armed).
    char *ReadPart(DetectPartReader &reader, std::vector<char> &large, unsigned &length);

    bool m_triggered = false;
    bool m_stopped = false;
    int m_timerId = 0;
    int m_value = 0;
    int m_appIdx = 0;
    int m_mode = DET_MODE_MOTION;
    int m_source = DET_SRC_NONE;
    int m_failures = 0;
    sMediaInfo m_mediaInfo;
    DetectStreamTarget m_target;
    QString m_path;
    ReaderFactory m_factory;

    std::mutex m_readerLock;
    std::unique_ptr<DetectPartReader> m_reader;
    bool m_aborted = false;  // under m_readerLock
    char m_buffer[kFixedBufferBytes];
};
