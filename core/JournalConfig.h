#pragma once
// The journal configuration shared by every client process: enable flag, folders, time unit
// and the level of every category.
#include <QHash>
#include <QString>

#include "core/BorvIpcConfig.h"
#include "core/JournalDefs.h"

class JournalConfig : public BorvIpcConfig
{
public:
    explicit JournalConfig(const QString &identifier);

    BorvIpcConfig *Clone() const override;
    bool operator==(const BorvIpcConfig &other) const override;
    void ToOutStream(QDataStream &out) const override;
    void FromInStream(QDataStream &in) override;

    void SetTimeUnit(const JOURNAL_TIME_UNIT &unit);
    void SetEnable(bool enable);
    // Sets both the temporary and the store folder.
    void SetLogPath(QString path);
    // Invalid categories or levels change nothing; "all" sets every category in the table.
    void SetLevel(const LOG_CATEG &category, const LOG_LEVEL &level);

    LOG_LEVEL GetLevel(const LOG_CATEG &category) const;
    JOURNAL_TIME_UNIT GetTimeUnit() const { return m_timeUnit; }
    bool IsEnable() const { return m_enable; }
    QString GetJournalTempDir() const;
    QString GetJournalStoreDir() const;
    QString GetIdentifier() const { return m_identifier; }
    const QHash<LOG_CATEG, LOG_LEVEL> &GetLevelTable() const { return m_levels; }

    // Categories 0 ... 69 at "notice".
    void InitCategoryLevel();

private:
    JournalConfig(const JournalConfig &other) = default;

    QString m_identifier;
    JOURNAL_TIME_UNIT m_timeUnit = JOURNAL_TIME_UNIT_SECOND;
    QHash<LOG_CATEG, LOG_LEVEL> m_levels;
    bool m_enable = true;
    QString m_tempDir;
    QString m_storeDir;
};
