#include "core/BorvSharedConfig.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QTimer>

#include "core/BorvIpcConfig.h"
#include "core/BorvSharedMemory.h"
#include "core/JournalSender.h"

BorvSharedConfig::BorvSharedConfig(QObject *parent, const QString &key, const int &size) : QObject(parent)
{
    m_pollingTimer = new QTimer(this);
    m_pollingTimer->setInterval(1000);
    connect(m_pollingTimer, &QTimer::timeout, this, &BorvSharedConfig::PullConfig);
    m_sharedMemory = new BorvSharedMemory(this, key, size);
}

BorvSharedConfig::~BorvSharedConfig()
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    delete m_current;
    delete m_last;
    delete m_previous;
    m_current = m_last = m_previous = nullptr;
}

void BorvSharedConfig::SetPollingInterval(int ms)
{
    m_pollingTimer->setInterval(ms);
}

void BorvSharedConfig::InitConfig(BorvIpcConfig *config)
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    delete m_current;
    delete m_last;
    m_current = config;
    m_last = config->Clone();
    config->SetSharedConfig(this);
    m_sharedMemory->InitData(config);
    StartFollowing();
}

void BorvSharedConfig::StartFollowing()
{
    // Before the application exists neither a timer nor a watch can run: JournalSender's
    // RestartTimers comes back here once it does.
    if (!QCoreApplication::instance())
        return;
    // Without a segment (refused, failed) the record is this process's own: nothing to follow.
    const QString path = m_sharedMemory->ChangeMarkPath();
    if (path.isEmpty()) {
        m_pollingTimer->stop();
        return;
    }
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &BorvSharedConfig::SlotMarkChanged);
    }
    if (m_watcher->files().contains(path) || m_watcher->addPath(path)) {
        m_pollingTimer->stop();
        return;
    }
    m_pollingTimer->start();
}

bool BorvSharedConfig::IsWatching() const
{
    return m_watcher && !m_watcher->files().isEmpty();
}

void BorvSharedConfig::SlotMarkChanged(const QString &path)
{
    PullConfig();
    // A key file removed or put back (the last other user left, a new one came) ends the watch
    // of the old file: watch the new one, or poll.
    if (!m_watcher->files().contains(path))
        StartFollowing();
}

bool BorvSharedConfig::TakeChange()
{
    if (*m_current == *m_last)
        return false;
    delete m_previous;
    m_previous = m_last;
    m_last = m_current->Clone();
    return true;
}

void BorvSharedConfig::SignalChange(std::unique_lock<std::recursive_mutex> &locker)
{
    const bool changed = TakeChange();
    const BorvIpcConfig *previous = m_previous;
    const BorvIpcConfig *current = m_current;
    locker.unlock();
    if (changed)
        emit SigConfigChanged(previous, current);
}

void BorvSharedConfig::PushConfig()
{
    std::unique_lock<std::recursive_mutex> locker(m_mutex);
    if (!m_current)
        return;
    m_sharedMemory->CopyIn(m_current);
    SignalChange(locker);
}

void BorvSharedConfig::PullConfig()
{
    std::unique_lock<std::recursive_mutex> locker(m_mutex);
    if (!m_current)
        return;
    if (*m_current == *m_last) {
        // The record is as it was last taken: it is read again only when the segment changed.
        // A pull every second that made the record and its copy again would place them anew
        // on the heap each time, among the blocks a closed window has just freed, and keep
        // those pages from going back.
        if (!m_sharedMemory->CopyOutChanged(m_current))
            return;
    } else {
        delete m_last;
        m_last = m_current->Clone();
        m_sharedMemory->CopyOut(m_current);
    }
    SignalChange(locker);
}

void BorvSharedConfig::RestartPollingTimer()
{
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Shared config restart polling timer");
    StartFollowing();
}
