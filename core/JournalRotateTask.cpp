/*
 * Moves an oversized live journal to a temporary name and then into numbered slots, in two halves
 * joined by signals. Start asks for the writer to be stopped; SlotWriterStopped does the file work
 * once that stop is reported, so this process's writer is idle during the rename. The writer is
 * restarted before the stored journals are shifted, which keeps its pause short. RenameTempJournal
 * leaves the new name in m_tempName for StoreJournal, so their order is fixed.
 */
#include "core/JournalRotateTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/JournalRotationMark.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"

namespace JournalRotateTaskPriv {

// Serialises rotations of the client processes that share one journal folder.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
    {
        // The lock sits on the folder itself, so no lock file is needed. O_CLOEXEC keeps a program
        // started meanwhile from inheriting the descriptor and holding the lock on.
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0) {
            // A signal can interrupt the wait for another process, so EINTR tries again.
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // closing releases the lock
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd = -1;
};

}  // namespace JournalRotateTaskPriv

JournalRotateTask::JournalRotateTask(QObject *parent, const QString &source, const QString &destination)
    : QObject(parent), m_source(source), m_destination(destination)
{
}

void JournalRotateTask::Start()
{
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Journal rotate task start");
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Stopping journal writer");
    emit SigStopJournalWriter();
}

void JournalRotateTask::SlotWriterStopped()
{
    {
        // Held until the stored journals are shifted as well, and released before SigDone.
        JournalRotateTaskPriv::FolderLock lock(m_source);
        const QString live = m_source + QStringLiteral("/") + JournalUtils::GetTempJournalName();
        // Measured again under the lock: if two processes both saw 11 MiB, the first renames the
        // file, and the second then finds a small or missing one (size 0) and just restarts its
        // writer.
        if (QFileInfo(live).size() > m_threshold) {
            RenameTempJournal();
            emit SigRestartJournalWriter();
            CompressJournal();
            StoreJournal();
        } else {
            // Already rotated by another client process sharing the folder.
            emit SigRestartJournalWriter();
        }
    }
    emit SigDone();
}

QString JournalRotateTask::GetTempJournalTempName(const QString &path)
{
    QString name;
    // Takes the first free number: with .tmp.1 and .tmp.2 present the result ends in .tmp.3. If
    // all 9998 are taken the last is returned, and the rename then fails, since QFile::rename does
    // not overwrite.
    for (int n = 1; n <= 9998; ++n) {
        name = QStringLiteral("%1.tmp.%2").arg(path).arg(n);
        if (!QFileInfo::exists(name))
            break;
    }
    return name;
}

void JournalRotateTask::RenameTempJournal()
{
    const QString live = m_source + QStringLiteral("/") + JournalUtils::GetTempJournalName();
    m_tempName = GetTempJournalTempName(live);
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Renaming journal from [%s] to [%s]",
             live.toUtf8().constData(), m_tempName.toUtf8().constData());
    if (!QFile::rename(live, m_tempName)) {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING, "Renaming of journal failed");
        // The live journal is still in place, so the mark stays as it is and other writers keep
        // their open file.
        return;
    }
    // The writers of the other client processes reopen the live journal at their next line.
    JournalRotationMark(m_source).Bump();
}

void JournalRotateTask::CompressJournal()
{
    // Stored journals stay plain text.
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Compressing journal [%s]", m_tempName.toUtf8().constData());
}

void JournalRotateTask::StoreJournal()
{
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Storing journal");
    const QString base = m_destination + QStringLiteral("/") + JournalUtils::GetStoreJournalName();
    // Runs from the oldest slot down because a rename needs a free target: .10 is removed, .9
    // becomes .10, and so on until .1 becomes .2, which frees .1 for the journal just moved aside.
    // Empty slots are skipped.
    for (int i = 10; i >= 1; --i) {
        const QString target = QStringLiteral("%1.%2").arg(base).arg(i);
        const QString source = i == 1 ? m_tempName : QStringLiteral("%1.%2").arg(base).arg(i - 1);
        if (i == 10 && QFileInfo::exists(target)) {
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Removing journal [%s]",
                     target.toUtf8().constData());
            QFile::remove(target);
        }
        if (!source.isEmpty() && QFileInfo::exists(source)) {
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Renaming journal from [%s] to [%s]",
                     source.toUtf8().constData(), target.toUtf8().constData());
            QFile::rename(source, target);
        }
    }
}
