#include "platform/SharedSegment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace SharedSegmentPriv {

QString ErrnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(errno)));
}

enum class Check
{
    Ok,
    Failed,
    Refused
};

// A folder fit for key files: a directory (not a symbolic link) of this user that nobody else
// may enter.
Check CheckPrivateFolder(const QString &folder, QString *why)
{
    struct stat st;
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) {
        *why = ErrnoText("key folder");
        return Check::Failed;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("key folder %1 is no directory").arg(folder);
        return Check::Refused;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("key folder %1 belongs to user %2").arg(folder).arg(st.st_uid);
        return Check::Refused;
    }
    if ((st.st_mode & 077) != 0) {
        *why = QStringLiteral("key folder %1 is open to others (mode %2)")
                   .arg(folder)
                   .arg(st.st_mode & 0777, 0, 8);
        return Check::Refused;
    }
    return Check::Ok;
}

// The user's runtime folder when it is set and private, else the private folder of this user
// in the temporary folder (created by EnsureKeyFolder).
QString KeyFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QString why;
    if (!runtime.isEmpty() && CheckPrivateFolder(QFile::decodeName(runtime), &why) == Check::Ok) {
        return QFile::decodeName(runtime);
    }
    return QDir::tempPath() + QStringLiteral("/vantory-") + QString::number(::geteuid());
}

Check EnsureKeyFolder(const QString &folder, QString *why)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *why = ErrnoText("key folder");
        return Check::Failed;
    }
    return CheckPrivateFolder(folder, why);
}

// Owner, creator and mode of a segment's or semaphore's permissions: this user's alone.
Check CheckPermissions(const struct ipc_perm &perm, const char *what, QString *why)
{
    const uid_t me = ::geteuid();
    if (perm.uid != me || perm.cuid != me) {
        *why = QStringLiteral("%1 belongs to user %2 (created by %3)")
                   .arg(QLatin1String(what))
                   .arg(perm.uid)
                   .arg(perm.cuid);
        return Check::Refused;
    }
    if ((perm.mode & 0777 & ~0600) != 0) {
        *why = QStringLiteral("%1 is open to others (mode %2)")
                   .arg(QLatin1String(what))
                   .arg(perm.mode & 0777, 0, 8);
        return Check::Refused;
    }
    return Check::Ok;
}

// Mixes the key file's device and inode numbers into a positive 31-bit System V key.
int KeyOf(dev_t dev, ino_t ino)
{
    quint64 h = 1469598103934665603ULL;
    auto mix = [&h](quint64 v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    mix(static_cast<quint64>(dev));
    mix(static_cast<quint64>(ino));
    int key = static_cast<int>((h ^ (h >> 31) ^ (h >> 62)) & 0x7fffffff);
    return key == IPC_PRIVATE ? 1 : key;
}

}  // namespace SharedSegmentPriv

SharedSegment::SharedSegment(const QString &name) : m_name(name)
{
}

SharedSegment::~SharedSegment()
{
    Detach();
}

QString SharedSegment::KeyFilePath(const QString &name)
{
    // The name may hold any character; the file is named after its hash.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
    return SharedSegmentPriv::KeyFolder() + QStringLiteral("/vantory-shm-") + QString::fromLatin1(hash);
}

bool SharedSegment::MakeKey()
{
    using SharedSegmentPriv::Check;
    const SharedSegmentPriv::Check folder =
        SharedSegmentPriv::EnsureKeyFolder(SharedSegmentPriv::KeyFolder(), &m_error);
    if (folder != Check::Ok) {
        m_refused = folder == Check::Refused;
        return false;
    }
    const QByteArray path = QFile::encodeName(KeyFilePath(m_name));
    int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_refused = errno == ELOOP;
        m_error = SharedSegmentPriv::ErrnoText("key file");
        return false;
    }
    struct stat st;
    const int rc = ::fstat(fd, &st);
    ::close(fd);
    if (rc != 0) {
        m_error = SharedSegmentPriv::ErrnoText("key file");
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        m_refused = true;
        m_error = QStringLiteral("key file belongs to user %1 or is no file").arg(st.st_uid);
        return false;
    }
    m_key = SharedSegmentPriv::KeyOf(st.st_dev, st.st_ino);
    return true;
}

bool SharedSegment::MarkChanged()
{
    if (m_key < 0)
        return false;
    const QByteArray path = QFile::encodeName(KeyFilePath(m_name));
    return ::utimensat(AT_FDCWD, path.constData(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SharedSegment::IsOwnPrivateSemaphore(int semId)
{
    struct semid_ds ds;
    if (::semctl(semId, 0, IPC_STAT, &ds) != 0) {
        m_error = SharedSegmentPriv::ErrnoText("semctl");
        return false;
    }
    if (SharedSegmentPriv::CheckPermissions(ds.sem_perm, "semaphore", &m_error) !=
        SharedSegmentPriv::Check::Ok) {
        m_refused = true;
        return false;
    }
    return true;
}

bool SharedSegment::IsOwnPrivateSegment(int shmId)
{
    struct shmid_ds ds;
    if (::shmctl(shmId, IPC_STAT, &ds) != 0) {
        m_error = SharedSegmentPriv::ErrnoText("shmctl");
        return false;
    }
    if (SharedSegmentPriv::CheckPermissions(ds.shm_perm, "segment", &m_error) !=
        SharedSegmentPriv::Check::Ok) {
        m_refused = true;
        return false;
    }
    return true;
}

bool SharedSegment::LockSemaphore(int timeoutMs)
{
    // The semaphore reads 0 when free; taking it waits for 0 and adds 1 in one step, undone by
    // the kernel when the holder dies. A semaphore removed by the last user of the segment
    // (EIDRM/EINVAL) is looked up again, which creates a fresh one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (m_semId < 0) {
            const int semId = ::semget(static_cast<key_t>(m_key), 1, IPC_CREAT | 0600);
            if (semId < 0) {
                // EACCES: a semaphore of another user already holds the key.
                m_refused = errno == EACCES;
                m_error = SharedSegmentPriv::ErrnoText("semget");
                return false;
            }
            // A semaphore that someone else created (or may change) could be held or released
            // by them at will: it is not ours to take.
            if (!IsOwnPrivateSemaphore(semId))
                return false;
            m_semId = semId;
        }
        struct sembuf ops[2];
        ops[0].sem_num = 0;
        ops[0].sem_op = 0;
        ops[0].sem_flg = 0;
        ops[1].sem_num = 0;
        ops[1].sem_op = 1;
        ops[1].sem_flg = SEM_UNDO;
        struct timespec ts;
        ts.tv_sec = timeoutMs / 1000;
        ts.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
        if (::semtimedop(m_semId, ops, 2, &ts) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EIDRM || errno == EINVAL) {
            m_semId = -1;
            continue;
        }
        m_error = SharedSegmentPriv::ErrnoText("semop");
        return false;
    }
    m_error = QStringLiteral("semaphore removed repeatedly");
    return false;
}

void SharedSegment::ReleaseSemaphore()
{
    struct sembuf op;
    op.sem_num = 0;
    op.sem_op = -1;
    op.sem_flg = SEM_UNDO;
    while (::semop(m_semId, &op, 1) != 0 && errno == EINTR) {
    }
}

SharedSegment::OpenResult SharedSegment::Open(int size)
{
    if (m_data)
        return Attached;
    if (size <= 0) {
        m_error = QStringLiteral("invalid size");
        return Failed;
    }
    m_refused = false;
    if (m_key < 0 && !MakeKey())
        return m_refused ? Refused : Failed;
    if (!LockSemaphore(5000))
        return m_refused ? Refused : Failed;

    bool created = false;
    int id = ::shmget(static_cast<key_t>(m_key), static_cast<size_t>(size), IPC_CREAT | IPC_EXCL | 0600);
    if (id >= 0) {
        created = true;
    } else if (errno == EEXIST) {
        id = ::shmget(static_cast<key_t>(m_key), 0, 0600);
        if (id < 0 && errno == EACCES) {
            m_refused = true;  // a segment of another user holds the key
        } else if (id >= 0 && !IsOwnPrivateSegment(id)) {
            // Checked before anything else is done with it (even its removal when unused).
            id = -1;
        }
        struct shmid_ds ds;
        if (id >= 0 && ::shmctl(id, IPC_STAT, &ds) == 0 && ds.shm_nattch == 0) {
            // Left behind by a process that died while attached: start afresh.
            ::shmctl(id, IPC_RMID, nullptr);
            id = ::shmget(static_cast<key_t>(m_key), static_cast<size_t>(size), IPC_CREAT | IPC_EXCL | 0600);
            created = id >= 0;
        }
    }
    if (id < 0) {
        if (!m_refused)
            m_error = SharedSegmentPriv::ErrnoText("shmget");
        ReleaseSemaphore();
        return m_refused ? Refused : Failed;
    }
    void *addr = ::shmat(id, nullptr, 0);
    if (addr == reinterpret_cast<void *>(-1)) {
        m_error = SharedSegmentPriv::ErrnoText("shmat");
        if (created)
            ::shmctl(id, IPC_RMID, nullptr);
        ReleaseSemaphore();
        return Failed;
    }
    struct shmid_ds ds;
    m_size = size;
    if (::shmctl(id, IPC_STAT, &ds) == 0)
        m_size = static_cast<int>(qMin<size_t>(ds.shm_segsz, 0x7fffffff));
    m_shmId = id;
    m_data = static_cast<char *>(addr);
    if (created) {
        std::memset(m_data, 0, static_cast<size_t>(m_size));
        m_locked = true;  // held until the creator has written the initial content
        return Created;
    }
    ReleaseSemaphore();
    return Attached;
}

bool SharedSegment::Lock(int lockTimeoutMs)
{
    if (!m_data)
        return false;
    if (m_locked)
        return true;
    m_locked = LockSemaphore(lockTimeoutMs);
    return m_locked;
}

void SharedSegment::Unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    ReleaseSemaphore();
}

void SharedSegment::Detach()
{
    if (!m_data)
        return;
    const bool locked = m_locked || LockSemaphore(5000);
    m_locked = false;
    ::shmdt(m_data);
    m_data = nullptr;
    m_size = 0;
    struct shmid_ds ds;
    if (locked && ::shmctl(m_shmId, IPC_STAT, &ds) == 0 && ds.shm_nattch == 0) {
        // Last user: the segment and its lock go away (waiters see EIDRM and look again).
        ::shmctl(m_shmId, IPC_RMID, nullptr);
        ::semctl(m_semId, 0, IPC_RMID);
        m_semId = -1;
    } else if (locked) {
        ReleaseSemaphore();
    }
    m_shmId = -1;
}
