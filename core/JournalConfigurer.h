#pragma once
// Thread-safe access to the journal configuration of one identifier, shared by every client
// process through shared memory.
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

#include "core/JournalDefs.h"

class BorvIpcConfig;
class BorvSharedConfig;
class JournalConfig;

class JournalConfigurer : public QObject
{
    Q_OBJECT
public:
    JournalConfigurer(QObject *parent, const QString &identifier);
    ~JournalConfigurer() override;

    void ReinitSharedConfig();

    bool GetEnable();
    JOURNAL_TIME_UNIT GetTimeUnit();
    // Lock-free: the level of every category is kept in atomics, refreshed on each change of
    // the configuration (own or another process's), so a dropped line takes no lock.
    LOG_LEVEL GetLevel(const LOG_CATEG &category) const;
    QString GetJournalTempDir();
    QString GetJournalStoreDir();

    void SetEnable(bool enable);
    void SetTimeUnit(const JOURNAL_TIME_UNIT &unit);
    void SetLevel(const LOG_CATEG &category, const LOG_LEVEL &level);
    void SetLogPath(QString path);

    QStringList GetCategoryNameList();
    QString GetIdentifier();
    void SetIdentifier(const QString &identifier);
    void RestartConfigPolling();

    // The shared configuration in use (tests drive its polling directly).
    BorvSharedConfig *SharedConfig();

signals:
    void SigIdentifierChanged(const QString &strOldIdentifier, const QString &strNewIdentifier);
    void SigConfigChanged();

private:
    // Runs fn on the held record under both mutexes; false when no record is held.
    template <typename Fn>
    bool WithConfig(Fn fn);

    // Copies the held record's levels into m_levels (LOG_LEVEL_INVALID without a record).
    void RefreshLevels();

    // Standard, as the shared configuration's: the thread checker sees its ordering.
    std::recursive_mutex m_mutex;
    // Index category + 1: LOG_CATEG_ALL is a category of its own.
    std::atomic<int8_t> m_levels[LOG_CATEG_TOTAL + 1];
    QString m_identifier;
    BorvSharedConfig *m_sharedConfig = nullptr;
};
