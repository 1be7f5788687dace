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

QString KeyFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) {
        return QString::fromLocal8Bit(runtime);
    }
    return QDir::tempPath();
}

QString ErrnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(errno)));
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
    const QByteArray path = QFile::encodeName(KeyFilePath(m_name));
    int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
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
    m_key = SharedSegmentPriv::KeyOf(st.st_dev, st.st_ino);
    return true;
}

bool SharedSegment::LockSemaphore(int timeoutMs)
{
    // The semaphore reads 0 when free; taking it waits for 0 and adds 1 in one step, undone by
    // the kernel when the holder dies. A semaphore removed by the last user of the segment
    // (EIDRM/EINVAL) is looked up again, which creates a fresh one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (m_semId < 0) {
            m_semId = ::semget(static_cast<key_t>(m_key), 1, IPC_CREAT | 0600);
            if (m_semId < 0) {
                m_error = SharedSegmentPriv::ErrnoText("semget");
                return false;
            }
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
    if (m_key < 0 && !MakeKey())
        return Failed;
    if (!LockSemaphore(5000))
        return Failed;

    bool created = false;
    int id = ::shmget(static_cast<key_t>(m_key), static_cast<size_t>(size), IPC_CREAT | IPC_EXCL | 0600);
    if (id >= 0) {
        created = true;
    } else if (errno == EEXIST) {
        id = ::shmget(static_cast<key_t>(m_key), 0, 0600);
        struct shmid_ds ds;
        if (id >= 0 && ::shmctl(id, IPC_STAT, &ds) == 0 && ds.shm_nattch == 0) {
            // Left behind by a process that died while attached: start afresh.
            ::shmctl(id, IPC_RMID, nullptr);
            id = ::shmget(static_cast<key_t>(m_key), static_cast<size_t>(size), IPC_CREAT | IPC_EXCL | 0600);
            created = id >= 0;
        }
    }
    if (id < 0) {
        m_error = SharedSegmentPriv::ErrnoText("shmget");
        ReleaseSemaphore();
        return Failed;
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
