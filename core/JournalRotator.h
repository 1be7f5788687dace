#pragma once
// Checks the size of the live journal once a minute and, above the threshold (10 MiB), runs
// one rotation on the thread "RotateThread". The check waits for a line: a minute in which
// nothing was written has nothing to rotate, so an idle client's journal wakes nobody.
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class JournalRotateTask;
class QThread;
class QTimer;

class JournalRotator : public QObject
{
    Q_OBJECT
public:
    explicit JournalRotator(QObject *parent);
    ~JournalRotator() override;

    void SetRotateSourceAndDestination(const QString &source, const QString &destination);
    void RestartPollingTimer();
    void PollForRotate();
    bool CheckTempJournalRotate();
    void RotateTempJournal();
    QString GetTempJournalPath() const;
    bool IsRotating() const;
    // Called for every written line, on any thread: arms the next size check.
    void NoteWritten()
    {
        if (!m_written.load(std::memory_order_relaxed) && !m_written.exchange(true))
            ArmPolling();
    }

    // Size above which the live journal is rotated (10 MiB by default) and the interval of the
    // size check (60 s by default).
    void SetRotateThreshold(qint64 bytes) { m_threshold = bytes; }
    void SetPollingInterval(int ms);

signals:
    void SigStopJournalWriter();
    void SigRestartJournalWriter();
    void SigWriterStopped();
    // A rotation has finished (its thread stopped).
    void SigRotateFinished();

private slots:
    void SlotThreadFinished();

private:
    void ArmPolling();

    std::atomic<bool> m_written{false};
    bool m_rotating = false;
    QTimer *m_pollingTimer = nullptr;
    QString m_source;
    QString m_destination;
    QThread *m_thread = nullptr;
    QPointer<JournalRotateTask> m_task;
    qint64 m_threshold = 10 * 1024 * 1024;
};
