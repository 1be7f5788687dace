#include "tests/common/JournalCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>

#include "core/JournalConfigurer.h"
#include "core/JournalFolding.h"
#include "core/JournalRotationMark.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"
#include "platform/SharedSegment.h"

namespace JournalCapturePriv {

QStringList &IssuedIdentifiers()
{
    static QStringList identifiers;
    return identifiers;
}

// The key files of the shared configurations are left in place by design (a running client
// may still use them); those of the identifiers a test run invented go at exit.
void RemoveKeyFiles()
{
    for (const QString &identifier : IssuedIdentifiers()) {
        QFile::remove(SharedSegment::KeyFilePath(JournalUtils::GetJournalSharedMemoryKey(identifier)));
    }
}

}  // namespace JournalCapturePriv

QString JournalCapture::UniqueIdentifier(const QString &prefix)
{
    QStringList &issued = JournalCapturePriv::IssuedIdentifiers();
    if (issued.isEmpty())
        qAddPostRoutine(JournalCapturePriv::RemoveKeyFiles);
    const QString identifier = QStringLiteral("%1-%2-%3")
                                   .arg(prefix)
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    issued.append(identifier);
    return identifier;
}

JournalCapture::JournalCapture() : m_identifier(UniqueIdentifier(QStringLiteral("capture")))
{
    JournalSender::FreeInstance();
    // This configurer creates the shared configuration; the sender's own one attaches to it.
    auto *setup = new JournalConfigurer(nullptr, m_identifier);
    setup->SetLogPath(m_dir.path());
    setup->SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
    setup->SetLevel(LOG_CATEG_ALL, LOG_LEVEL_DEBUG3);
    setup->SetEnable(true);
    JournalSender::CreateInstance(m_identifier);
    delete setup;
}

JournalConfigurer *JournalCapture::Configurer() const
{
    JournalSender *sender = JournalSender::GetInstance();
    return sender ? sender->Configurer() : nullptr;
}

JournalCapture::~JournalCapture()
{
    JournalSender::FreeInstance();
    QFile::remove(SharedSegment::KeyFilePath(JournalRotationMark::SegmentName(m_dir.path())));
}

QString JournalCapture::JournalPath() const
{
    return m_dir.path() + QStringLiteral("/") + JournalUtils::GetTempJournalName();
}

QStringList JournalCapture::Lines() const
{
    // Each read ends a run of repeats: what the test's last step folded is written, and the
    // next step's lines are written in full.
    JournalFolding::Break();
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

QStringList JournalCapture::TakeNewLines()
{
    const QStringList lines = Lines();
    const QStringList fresh = lines.mid(m_taken);
    m_taken = lines.size();
    return fresh;
}
