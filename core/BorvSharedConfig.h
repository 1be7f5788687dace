#pragma once
// Keeps one BorvIpcConfig in step with a named shared-memory segment: local changes are
// written at once and marked on the segment's key file; the segment is read back when that file
// changes (a file-system watch, so an idle client does not wake for it), or every second where
// no watch can be set (the record is made again only when the segment's bytes or the record
// changed since), and every change is signalled with the previous and the current record. The
// watch, like the poll, starts once the application exists. The records are guarded by a standard recursive mutex,
// whose ordering the thread checker sees (it cannot see Qt's own mutexes).
#include <QObject>
#include <QString>

#include <mutex>

class BorvIpcConfig;
class BorvSharedMemory;
class QFileSystemWatcher;
class QTimer;

class BorvSharedConfig : public QObject
{
    Q_OBJECT
public:
    BorvSharedConfig(QObject *parent, const QString &key, const int &size);
    ~BorvSharedConfig() override;

    // Takes ownership of config; the creator of the segment writes it, others read into it.
    void InitConfig(BorvIpcConfig *config);
    BorvIpcConfig *GetCachedConfig() const { return m_current; }
    void PushConfig();
    void PullConfig();
    // Starts the watch of the segment's key file (or, failing that, the poll).
    void RestartPollingTimer();
    // Whether the segment is followed through the watch rather than the poll.
    bool IsWatching() const;

    // Guards the held records: users reading or changing GetCachedConfig() hold it.
    std::recursive_mutex *Mutex() { return &m_mutex; }
    BorvSharedMemory *SharedMemory() const { return m_sharedMemory; }
    // Interval of the poll that stands in for the watch, in milliseconds (1000 by default).
    void SetPollingInterval(int ms);

signals:
    void SigConfigChanged(const BorvIpcConfig *pPreviousConfig, const BorvIpcConfig *pCurrentConfig);

private:
    // Called under the mutex after current changed; true when the signal is due.
    bool TakeChange();
    // Takes the change (if any), releases the mutex held by locker, then signals the change.
    void SignalChange(std::unique_lock<std::recursive_mutex> &locker);
    void StartFollowing();
    void SlotMarkChanged(const QString &path);

    std::recursive_mutex m_mutex;
    QTimer *m_pollingTimer = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    BorvIpcConfig *m_current = nullptr;
    BorvIpcConfig *m_last = nullptr;
    BorvIpcConfig *m_previous = nullptr;
    BorvSharedMemory *m_sharedMemory = nullptr;
};
