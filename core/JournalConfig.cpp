#include "core/JournalConfig.h"

#include <QDataStream>
#include <QDir>

#include "core/JournalUtils.h"

JournalConfig::JournalConfig(const QString &identifier)
    : m_identifier(identifier),
      m_tempDir(JournalUtils::GetTempJournalDir()),
      m_storeDir(JournalUtils::GetStoreJournalDir())
{
    InitCategoryLevel();
}

void JournalConfig::InitCategoryLevel()
{
    for (int i = 0; i < LOG_CATEG_TOTAL; ++i)
        m_levels.insert(static_cast<LOG_CATEG>(i), LOG_LEVEL_NOTICE);
}

BorvIpcConfig *JournalConfig::Clone() const
{
    return new JournalConfig(*this);
}

bool JournalConfig::operator==(const BorvIpcConfig &other) const
{
    const auto *o = dynamic_cast<const JournalConfig *>(&other);
    return o && m_identifier == o->m_identifier && m_timeUnit == o->m_timeUnit && m_levels == o->m_levels &&
           m_enable == o->m_enable && m_tempDir == o->m_tempDir && m_storeDir == o->m_storeDir;
}

void JournalConfig::ToOutStream(QDataStream &out) const
{
    out << m_identifier << static_cast<qint32>(m_timeUnit);
    // Qt's hash form: the count, then the pairs from the last to the first.
    out << static_cast<quint32>(m_levels.size());
    auto it = m_levels.cend();
    while (it != m_levels.cbegin()) {
        --it;
        out << static_cast<qint32>(it.key()) << static_cast<qint32>(it.value());
    }
    out << m_enable << m_tempDir << m_storeDir;
}

void JournalConfig::FromInStream(QDataStream &in)
{
    qint32 unit = 0;
    in >> m_identifier >> unit;
    m_timeUnit = static_cast<JOURNAL_TIME_UNIT>(unit);
    m_levels.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 category = 0;
        qint32 level = 0;
        in >> category >> level;
        if (in.status() != QDataStream::Ok)
            break;
        m_levels.insert(static_cast<LOG_CATEG>(category), static_cast<LOG_LEVEL>(level));
    }
    if (in.status() != QDataStream::Ok)
        m_levels.clear();
    m_enable = false;
    in >> m_enable >> m_tempDir >> m_storeDir;
}

void JournalConfig::SetTimeUnit(const JOURNAL_TIME_UNIT &unit)
{
    m_timeUnit = unit;
    ConfigUpdated();
}

void JournalConfig::SetEnable(bool enable)
{
    m_enable = enable;
    ConfigUpdated();
}

void JournalConfig::SetLogPath(QString path)
{
    m_tempDir = path;
    m_storeDir = path;
    ConfigUpdated();
}

void JournalConfig::SetLevel(const LOG_CATEG &category, const LOG_LEVEL &level)
{
    if (!JournalUtils::IsValidCategory(category) || !JournalUtils::IsValidLevel(level))
        return;
    if (category == LOG_CATEG_ALL) {
        for (auto it = m_levels.begin(); it != m_levels.end(); ++it)
            it.value() = level;
    } else {
        m_levels.insert(category, level);
    }
    ConfigUpdated();
}

LOG_LEVEL JournalConfig::GetLevel(const LOG_CATEG &category) const
{
    if (!JournalUtils::IsValidCategory(category))
        return LOG_LEVEL_INVALID;
    return m_levels.value(category, LOG_LEVEL_ALARM);
}

QString JournalConfig::GetJournalTempDir() const
{
    return m_tempDir.isEmpty() ? m_tempDir : QDir::cleanPath(QDir::fromNativeSeparators(m_tempDir));
}
QString JournalConfig::GetJournalStoreDir() const
{
    return m_storeDir.isEmpty() ? m_storeDir : QDir::cleanPath(QDir::fromNativeSeparators(m_storeDir));
}
