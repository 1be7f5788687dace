#include "JournalCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"
#include "platform/SharedSegment.h"

QString JournalCapture::UniqueIdentifier(const QString &prefix)
{
    return QStringLiteral("%1-%2-%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

JournalCapture::JournalCapture() : m_identifier(UniqueIdentifier(QStringLiteral("capture")))
{
    JournalSender::FreeInstance();
    // This configurer creates the shared configuration; the sender's own one attaches to it.
    m_configurer = new JournalConfigurer(nullptr, m_identifier);
    m_configurer->SetLogPath(m_dir.path());
    m_configurer->SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
    m_configurer->SetLevel(LOG_CATEG_ALL, LOG_LEVEL_DEBUG3);
    m_configurer->SetEnable(true);
    JournalSender::CreateInstance(m_identifier);
}

JournalCapture::~JournalCapture()
{
    JournalSender::FreeInstance();
    delete m_configurer;
    QFile::remove(SharedSegment::KeyFilePath(JournalUtils::GetJournalSharedMemoryKey(m_identifier)));
}

QString JournalCapture::JournalPath() const
{
    return m_dir.path() + QStringLiteral("/") + JournalUtils::GetTempJournalName();
}

QStringList JournalCapture::Lines() const
{
    QFile file(JournalPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool JournalCapture::Contains(const QString &text) const
{
    for (const QString &line : Lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}
