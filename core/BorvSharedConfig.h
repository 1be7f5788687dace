#pragma once
// Keeps one BorvIpcConfig in step with a named shared-memory segment: local changes are
// written at once, the segment is read back every second (the record is made again only when
// the segment's bytes or the record changed since), and every change is signalled with the
// previous and the current record. The records are guarded by a standard recursive mutex,
// whose ordering the thread checker sees (it cannot see Qt's own mutexes).
#include <QObject>
#include <QString>

#include <mutex>

class BorvIpcConfig;
class BorvSharedMemory;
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
    void RestartPollingTimer();

    // Guards the held records: users reading or changing GetCachedConfig() hold it.
    std::recursive_mutex *Mutex() { return &m_mutex; }
    BorvSharedMemory *SharedMemory() const { return m_sharedMemory; }
    // Polling interval in milliseconds (1000 by default).
    void SetPollingInterval(int ms);

signals:
    void SigConfigChanged(const BorvIpcConfig *pPreviousConfig, const BorvIpcConfig *pCurrentConfig);

private:
    // Called under the mutex after current changed; true when the signal is due.
    bool TakeChange();
    // Takes the change (if any), releases the mutex held by locker, then signals the change.
    void SignalChange(std::unique_lock<std::recursive_mutex> &locker);

    std::recursive_mutex m_mutex;
    QTimer *m_pollingTimer = nullptr;
    BorvIpcConfig *m_current = nullptr;
    BorvIpcConfig *m_last = nullptr;
    BorvIpcConfig *m_previous = nullptr;
    BorvSharedMemory *m_sharedMemory = nullptr;
};
