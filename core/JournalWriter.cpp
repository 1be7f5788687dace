#include "core/JournalWriter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

#include "core/JournalRotationMark.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"

namespace JournalWriterPriv {
// Upper bound of the lines kept while a rotation has the writer stopped.
const int kMaxHeldBytes = 16 * 1024 * 1024;
}  // namespace JournalWriterPriv

JournalWriter::JournalWriter(QObject *parent, const QString &folder) : QObject(parent), m_folder(folder)
{
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(m_pollInterval);
    connect(m_pollTimer, &QTimer::timeout, this, &JournalWriter::SlotPollDirectory);
    if (JournalUtils::DoJournal(m_folder)) {
        Start();
    }
    UpdatePollTimer();
}

void JournalWriter::UpdatePollTimer()
{
    // While stopped by a rotation the rotation's Restart() resumes the writer, not the poll.
    if (m_running || m_setUp) {
        m_pollTimer->stop();
        delete m_folderWatch;
        m_folderWatch = nullptr;
        return;
    }
    if (!QCoreApplication::instance())
        return;
    // The folder appears in the nearest folder above it that exists (made by hand, or a whole
    // path at once): that one is watched.
    QString above = m_folder.isEmpty() ? QString() : QFileInfo(m_folder).absoluteFilePath();
    while (!above.isEmpty() && !QFileInfo(above).isDir()) {
        const QString parent = QFileInfo(above).absolutePath();
        above = parent == above ? QString() : parent;
    }
    if (!above.isEmpty()) {
        if (!m_folderWatch) {
            m_folderWatch = new QFileSystemWatcher(this);
            connect(m_folderWatch, &QFileSystemWatcher::directoryChanged, this,
                    &JournalWriter::SlotFolderAboveChanged);
        }
        const QStringList watched = m_folderWatch->directories();
        if (watched == QStringList{above} ||
            ((watched.isEmpty() || m_folderWatch->removePaths(watched).isEmpty()) && m_folderWatch->addPath(above))) {
            m_pollTimer->stop();
            return;
        }
    }
    if (!m_pollTimer->isActive())
        m_pollTimer->start();
}

void JournalWriter::SlotFolderAboveChanged()
{
    SlotPollDirectory();
    // Still missing: a folder on the way to it may have come (or the watched one gone). The
    // look after the new watch is set catches a folder made before it.
    {
        QMutexLocker locker(&m_mutex);
        UpdatePollTimer();
    }
    if (!IsRunning() && JournalUtils::DoJournal(m_folder))
        SlotPollDirectory();
}

JournalWriter::~JournalWriter()
{
    QMutexLocker locker(&m_mutex);
    if (m_file)
        m_file->flush();
}

QString JournalWriter::JournalPath() const
{
    return m_folder + QStringLiteral("/") + JournalUtils::GetTempJournalName();
}

void JournalWriter::SetFolderPollInterval(int ms)
{
    QMutexLocker locker(&m_mutex);
    m_pollInterval = ms;
    m_pollTimer->setInterval(ms);
}

bool JournalWriter::IsRunning()
{
    QMutexLocker locker(&m_mutex);
    return m_running;
}

void JournalWriter::Start()
{
    JournalUtils::CreateDir(m_folder);
    SetupWriteStream();
    QMutexLocker locker(&m_mutex);
    m_running = true;
    m_lastMoveCheckMs = QDeadlineTimer::current().deadline();
    UpdatePollTimer();
}

bool JournalWriter::OpenFile()
{
    if (m_file)
        m_file->deleteLater();
    m_file = new QFile(JournalPath(), this);
    // The journal names servers, users and cameras: the file is this user's alone, made so and
    // made so again when an older run left it readable to others.
    const int fd = ::open(QFile::encodeName(JournalPath()).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    // Unbuffered append: each line reaches the file in one write, after the lines that other
    // client processes appended to the same file.
    if (fd >= 0 && m_file->open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                                QFileDevice::AutoCloseHandle)) {
        struct stat st;
        if (::fstat(m_file->handle(), &st) == 0) {
            m_fileId.device = static_cast<quint64>(st.st_dev);
            m_fileId.inode = static_cast<quint64>(st.st_ino);
        }
        m_journalPath = QFile::encodeName(JournalPath());
        if (!m_mark) {
            m_mark.reset(new JournalRotationMark(m_folder));
            const QByteArray why = m_mark->RefusedReason().toUtf8();
            if (!why.isEmpty()) {
                // Another user could steer the rotation counter: the writer checks the file
                // itself. Said now on standard error, and in the journal once the writer's lock
                // is released (this runs under it).
                std::fprintf(stderr, "vantory: journal rotation mark not shared: %s\n", why.constData());
                QMetaObject::invokeMethod(
                    this,
                    [why] {
                        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING, "Journal rotation mark not shared: %s",
                                 why.constData());
                    },
                    Qt::QueuedConnection);
            }
        }
        m_seenMark = m_mark->Value();
        return true;
    }
    if (fd >= 0 && !m_file->isOpen())
        ::close(fd);
    delete m_file;
    m_file = nullptr;
    return false;
}

void JournalWriter::SetupWriteStream()
{
    QMutexLocker locker(&m_mutex);
    if (m_setUp)
        return;
    const QByteArray path = JournalPath().toUtf8();
    const bool opened = OpenFile();
    if (opened)
        m_setUp = true;
    locker.unlock();
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Creating journal file with path [%s]", path.constData());
    if (opened) {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Setup write stream done");
    } else {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING, "Opening journal file with path [%s] failed",
                 path.constData());
    }
}

void JournalWriter::FollowRenamedFile()
{
    struct stat onDisk;
    if (::stat(m_journalPath.constData(), &onDisk) == 0 && onDisk.st_ino == m_fileId.inode &&
        onDisk.st_dev == m_fileId.device) {
        return;
    }
    // Moved aside by a rotation in another process: continue in a fresh live journal, or in
    // the old file when the folder is gone.
    if (!JournalUtils::DoJournal(m_folder))
        return;
    QFile *old = m_file;
    const FileId oldId = m_fileId;
    m_file = nullptr;
    if (!OpenFile()) {
        m_file = old;
        m_fileId = oldId;
        return;
    }
    delete old;
}

void JournalWriter::WriteBytes(const char *data, qint64 size)
{
    if (!m_file)
        return;
    // A memory read per line; the file system is asked only when a rotation was announced.
    const quint32 mark = m_mark ? m_mark->Value() : 0;
    const qint64 now = QDeadlineTimer::current().deadline();
    if (mark != m_seenMark) {
        m_seenMark = mark;
        m_lastMoveCheckMs = now;
        FollowRenamedFile();
    } else if (now - m_lastMoveCheckMs >= m_pollInterval) {
        m_lastMoveCheckMs = now;
        FollowRenamedFile();
    }
    m_file->write(data, size);
}

void JournalWriter::WriteJournal(const char *line)
{
    QMutexLocker locker(&m_mutex);
    const qint64 size = static_cast<qint64>(std::strlen(line));
    if (m_running) {
        WriteBytes(line, size);
    } else if (m_setUp && m_held.size() + size <= JournalWriterPriv::kMaxHeldBytes) {
        m_held.append(line, static_cast<int>(size));
    }
}

void JournalWriter::SlotFlushStream()
{
    QMutexLocker locker(&m_mutex);
    if (m_running && m_file)
        m_file->flush();
}

void JournalWriter::SlotPollDirectory()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_running) {
            if (m_file)
                FollowRenamedFile();
            return;
        }
        // Stopped by a rotation: its Restart() resumes the writer, not the poll.
        if (m_setUp)
            return;
    }
    if (!JournalUtils::DoJournal(m_folder))
        return;
    Start();
}

void JournalWriter::RestartTimers()
{
    QMutexLocker locker(&m_mutex);
    UpdatePollTimer();
}

void JournalWriter::Stop()
{
    QMutexLocker locker(&m_mutex);
    bool flushFailed = false;
    if (m_running) {
        m_running = false;
        if (m_file && JournalUtils::DoJournal(m_folder)) {
            flushFailed = !m_file->flush();
        }
        delete m_file;
        m_file = nullptr;
    }
    locker.unlock();
    if (flushFailed)
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING, "Flush failed");
    emit SigStopped();
}

void JournalWriter::Restart()
{
    QMutexLocker locker(&m_mutex);
    if (m_running)
        return;
    bool openFailed = false;
    if (JournalUtils::DoJournal(m_folder)) {
        openFailed = !OpenFile();
    }
    m_running = true;
    UpdatePollTimer();
    if (!m_held.isEmpty()) {
        WriteBytes(m_held.constData(), m_held.size());
        m_held.clear();
    }
    locker.unlock();
    if (openFailed)
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING, "Open temp journal file failed");
    emit SigRestarted();
}
