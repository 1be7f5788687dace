#pragma once
// Appends journal lines to the live journal file "localdisplay.log" in the journal folder.
// Nothing is written while the folder is missing; the writer watches the nearest folder above it
// that exists and starts when the folder appears (where no watch can be set it looks every
// second), so that a client with its journal off does not wake for it.
// Another client process may move the live journal aside (rotation): it then bumps the
// folder's JournalRotationMark, which the writer compares before every line, so that the next
// line goes to a fresh live journal. A move nobody announced (by hand, by an older client) is
// caught by a look at the path, at most once a second and only when a line is written. The file
// is unbuffered, so a written line is on disk at once: no timer runs while the writer writes.
#include <QByteArray>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

class JournalRotationMark;
class QFile;
class QFileSystemWatcher;
class QTimer;

class JournalWriter : public QObject
{
    Q_OBJECT
public:
    JournalWriter(QObject *parent, const QString &folder);
    ~JournalWriter() override;

    void Start();
    void SetupWriteStream();
    // Writes one NUL-terminated line and puts it on disk before returning.
    void WriteJournal(const char *line);
    void RestartTimers();
    QString GetWriteDir() const { return m_folder; }
    bool IsRunning();

    // Interval of the look for a missing folder where it cannot be watched, and the least time
    // between two looks for an unannounced move of the live journal (1000 ms by default each).
    void SetFolderPollInterval(int ms);

public slots:
    void Stop();
    void Restart();
    void SlotFlushStream();
    void SlotPollDirectory();

signals:
    void SigStopped();
    void SigRestarted();

private:
    QString JournalPath() const;
    // Opens the live journal for appending; false on failure.
    bool OpenFile();
    // Reopens the live journal when another process moved it away (rotation).
    void FollowRenamedFile();
    void WriteBytes(const char *data, qint64 size);
    // The folder's watch (or its polling timer) runs only while there is no journal to write to.
    void UpdatePollTimer();
    void SlotFolderAboveChanged();

    QRecursiveMutex m_mutex;
    QString m_folder;
    QTimer *m_pollTimer = nullptr;
    QFileSystemWatcher *m_folderWatch = nullptr;
    int m_pollInterval = 1000;
    // Steady-clock milliseconds of the last look for an unannounced move.
    qint64 m_lastMoveCheckMs = 0;
    QFile *m_file = nullptr;
    bool m_setUp = false;
    bool m_running = false;
    // Identity of the open file, to notice that the path now names another file.
    struct FileId
    {
        quint64 device = 0;
        quint64 inode = 0;
    };
    FileId m_fileId;
    QByteArray m_journalPath;
    std::unique_ptr<JournalRotationMark> m_mark;
    quint32 m_seenMark = 0;
    // Lines that arrive while a rotation has stopped the writer; written on restart.
    QByteArray m_held;
};
