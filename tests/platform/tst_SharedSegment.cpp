// The shared segment between the processes of one user: what another local user may have put
// in its way (folders, key files, segments and semaphores they own or opened to everyone) is
// refused. The cases of another owner need root (the test creates them under the uid of
// "nobody") and are skipped otherwise.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SharedSegment.h"

namespace {

const uid_t kOtherUid = 65534;  // "nobody"
const int kSize = 4093;

QString UniqueName()
{
    return QStringLiteral("segment-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
}

// Runs fn in a child process under another uid; true when it succeeded there.
template <typename Fn>
bool AsOtherUser(Fn fn)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0)
            ::_exit(2);
        ::_exit(fn() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Removes the segment and the semaphore of a key, whoever owns them (the test's leftovers).
void RemoveIpc(int key)
{
    const int shm = ::shmget(static_cast<key_t>(key), 0, 0);
    if (shm >= 0)
        ::shmctl(shm, IPC_RMID, nullptr);
    const int sem = ::semget(static_cast<key_t>(key), 0, 0);
    if (sem >= 0)
        ::semctl(sem, 0, IPC_RMID);
}

// The key of a name, learnt by creating its segment once (the key file stays, and with it the key).
int KeyOf(const QString &name)
{
    SharedSegment probe(name);
    if (probe.Open(kSize) != SharedSegment::Created)
        return -1;
    probe.Unlock();
    const int key = probe.Key();
    probe.Detach();
    return key;
}

}  // namespace

class TestSharedSegment : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_folder;
    QByteArray m_savedRuntime;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    }
    void init()
    {
        // No runtime folder: the key files go to the private folder of the temporary folder,
        // here one of the test's own.
        qunsetenv("XDG_RUNTIME_DIR");
        const QString tmp = m_tmp.path() + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::Id128);
        QVERIFY(QDir().mkpath(tmp));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        m_folder = tmp + QStringLiteral("/vantory-") + QString::number(::geteuid());
    }
    void cleanupTestCase()
    {
        if (!m_savedRuntime.isNull())
            qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    void fallbackFolderIsPrivate()
    {
        SharedSegment segment(UniqueName());
        QCOMPARE(segment.Open(kSize), SharedSegment::Created);
        segment.Unlock();
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(m_folder).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 0777, 0700u);
        QVERIFY(SharedSegment::KeyFilePath(segment.Name()).startsWith(m_folder + QStringLiteral("/")));
        QVERIFY(QFileInfo::exists(SharedSegment::KeyFilePath(segment.Name())));
        // A second process of the same user attaches as before.
        SharedSegment second(segment.Name());
        QCOMPARE(second.Open(kSize), SharedSegment::Attached);
    }

    void runtimeFolderOpenToOthersIsPassedOver()
    {
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(SharedSegment::KeyFilePath(QStringLiteral("x")).startsWith(m_folder + QStringLiteral("/")));
        QVERIFY(QFile::setPermissions(
            runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QVERIFY(
            SharedSegment::KeyFilePath(QStringLiteral("x")).startsWith(runtime.path() + QStringLiteral("/")));
    }

    void keyFolderRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("open to others") << "mode";
        QTest::newRow("symbolic link to a private folder") << "link";
        QTest::newRow("no directory") << "file";
        QTest::newRow("owned by another user") << "owner";
    }
    void keyFolderRefused()
    {
        QFETCH(QString, kind);
        const QByteArray folder = QFile::encodeName(m_folder);
        if (kind == QLatin1String("mode")) {
            QCOMPARE(::mkdir(folder.constData(), 0700), 0);
            QCOMPARE(::chmod(folder.constData(), 0777), 0);
        } else if (kind == QLatin1String("link")) {
            const QByteArray target = folder + "-elsewhere";
            QCOMPARE(::mkdir(target.constData(), 0700), 0);
            QCOMPARE(::symlink(target.constData(), folder.constData()), 0);
        } else if (kind == QLatin1String("file")) {
            QFile file(m_folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() != 0)
                QSKIP("another owner needs root");
            QCOMPARE(::mkdir(folder.constData(), 0700), 0);
            QCOMPARE(::chown(folder.constData(), kOtherUid, kOtherUid), 0);
        }
        SharedSegment segment(UniqueName());
        QCOMPARE(segment.Open(kSize), SharedSegment::Refused);
        QVERIFY(!segment.IsAttached());
        QVERIFY(!segment.ErrorString().isEmpty());
    }

    void keyFileRefused_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("symbolic link") << true;
        QTest::newRow("owned by another user") << false;
    }
    void keyFileRefused()
    {
        QFETCH(bool, link);
        if (!link && ::geteuid() != 0)
            QSKIP("another owner needs root");
        QCOMPARE(::mkdir(QFile::encodeName(m_folder).constData(), 0700), 0);
        const QString name = UniqueName();
        const QByteArray path = QFile::encodeName(SharedSegment::KeyFilePath(name));
        if (link) {
            const QByteArray target = QFile::encodeName(m_folder) + "/target";
            QCOMPARE(::symlink(target.constData(), path.constData()), 0);
        } else {
            QFile file(QFile::decodeName(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QCOMPARE(::chown(path.constData(), kOtherUid, kOtherUid), 0);
        }
        SharedSegment segment(name);
        QCOMPARE(segment.Open(kSize), SharedSegment::Refused);
        QVERIFY(!segment.IsAttached());
    }

    // A segment of this user that was opened to everyone: another user may have written it.
    void ownSegmentOpenToOthersRefused()
    {
        const QString name = UniqueName();
        const int key = KeyOf(name);
        QVERIFY(key > 0);
        const int shm = ::shmget(static_cast<key_t>(key), kSize, IPC_CREAT | IPC_EXCL | 0666);
        QVERIFY(shm >= 0);
        SharedSegment segment(name);
        QCOMPARE(segment.Open(kSize), SharedSegment::Refused);
        QVERIFY2(segment.ErrorString().contains(QStringLiteral("open to others")),
                 qPrintable(segment.ErrorString()));
        QVERIFY(!segment.IsAttached());
        // Refused, not removed: it stays for its owner to deal with.
        QCOMPARE(::shmget(static_cast<key_t>(key), 0, 0), shm);
        RemoveIpc(key);
    }

    // What another local user creates ahead of the client under the client's key.
    void planted_data()
    {
        QTest::addColumn<bool>("segment");
        QTest::addColumn<bool>("semaphore");
        QTest::addColumn<int>("mode");
        QTest::newRow("segment and semaphore open to everyone") << true << true << 0666;
        QTest::newRow("semaphore open to everyone") << false << true << 0666;
        QTest::newRow("segment open to everyone") << true << false << 0666;
        QTest::newRow("private segment of the other user") << true << false << 0600;
        QTest::newRow("private semaphore of the other user") << false << true << 0600;
    }
    void planted()
    {
        QFETCH(bool, segment);
        QFETCH(bool, semaphore);
        QFETCH(int, mode);
        if (::geteuid() != 0)
            QSKIP("another owner needs root");
        const QString name = UniqueName();
        const int key = KeyOf(name);
        QVERIFY(key > 0);
        QVERIFY(AsOtherUser([=] {
            return (!segment || ::shmget(static_cast<key_t>(key), kSize, IPC_CREAT | IPC_EXCL | mode) >= 0) &&
                   (!semaphore || ::semget(static_cast<key_t>(key), 1, IPC_CREAT | IPC_EXCL | mode) >= 0);
        }));
        SharedSegment victim(name);
        QCOMPARE(victim.Open(kSize), SharedSegment::Refused);
        QVERIFY(!victim.IsAttached());
        QVERIFY(!victim.Lock(100));
        RemoveIpc(key);
    }
};

QTEST_GUILESS_MAIN(TestSharedSegment)
#include "tst_SharedSegment.moc"
