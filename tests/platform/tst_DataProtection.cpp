// Where the data-protection key lives: the key file (mode 0600) when no keyring answers; the
// desktop's Secret Service when one does, against a private session bus and keyring daemon
// started here; a key file of an existing install moved into the keyring with everything it
// protected still readable; the key read once per process.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "platform/DataProtection.h"
#include "platform/SecretServiceKey.h"

namespace {

// The nine permission bits, or -1 when the file cannot be examined, so a missing file never
// compares equal to an expected mode.
int ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Empty stands for failure, which is why callers check the blob before they use it. The entropy
// has to match the one in Unprotected, or the blob could not be read back.
QByteArray Protected(const QByteArray &plain)
{
    QByteArray blob;
    return DataProtection::Protect(plain, QByteArrayLiteral("entropy"), blob) ? blob : QByteArray();
}

QByteArray Unprotected(const QByteArray &blob)
{
    QByteArray plain;
    return DataProtection::Unprotect(blob, QByteArrayLiteral("entropy"), plain) ? plain : QByteArray();
}

}  // namespace

// The tests share one home directory, one bus and the key the process remembers, and Qt Test runs
// them in the order declared. The first needs a session without a keyring, so it stands before
// those that call StartKeyring. init() clears the key file and the remembered key but not the
// keyring, so a test that needs an empty keyring calls SecretServiceKey::Remove itself.
class TestDataProtection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void withoutKeyringTheKeyFileServes();
    void keyringKeepsTheKey();
    void keyFileOfAnInstallMovesIntoTheKeyring();
    void keyIsReadOncePerProcess();
    void keyringGoneFallsBackToTheKeyFile();

private:
    bool StartKeyring();
    void StopKeyring();

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_busAddress;
};

void TestDataProtection::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before any test asks for a key, so that files placed by these variables land in the
    // temporary directory and not in the user's own home.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("run"))));
    QFile::setPermissions(m_home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_home.filePath(QStringLiteral("run")).toUtf8());
    // No session bus until the keyring tests start their own.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_CURRENT_DESKTOP");
}

void TestDataProtection::cleanupTestCase()
{
    // The keyring daemon is a client of the bus, so it goes first.
    StopKeyring();
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }
}

void TestDataProtection::init()
{
    QFile::remove(DataProtection::KeyFilePath());
    // Removing the file is not enough: the process would go on using the key it holds and never
    // look at the stores again.
    DataProtection::ForgetKey();
}

// A private session bus, and a keyring daemon on it with an unlocked login keyring.
bool TestDataProtection::StartKeyring()
{
    // The bus is started once and outlives each keyring daemon. QDBusConnection::sessionBus() is
    // one shared connection per process, and a second bus would leave it tied to the first.
    if (m_bus.state() == QProcess::NotRunning) {
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // The daemon prints its address on standard output, so the first readable data also tells
        // that there is an address to read.
        if (!m_bus.waitForStarted(10000) || !m_bus.waitForReadyRead(10000)) {
            return false;
        }
        m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    }
    if (m_keyring.state() != QProcess::NotRunning) {
        return true;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_keyring.setProcessEnvironment(env);
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(10000)) {
        return false;
    }
    // The password of the login keyring it makes and unlocks.
    m_keyring.write("keyring-test-password");
    // The daemon reads the password up to the end of its input; without the close it would keep
    // waiting. No newline is written, as it would count as part of the password.
    m_keyring.closeWriteChannel();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A started process does not own its bus name yet. Waiting for the name keeps the tests from
    // asking too early and finding no service.
    return bus.isConnected() &&
           QTest::qWaitFor(
               [&bus] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); },
               20000);
}

void TestDataProtection::StopKeyring()
{
    if (m_keyring.state() != QProcess::NotRunning) {
        m_keyring.terminate();
        // Ends with the process gone, by force after five seconds if need be, so that a later
        // StartKeyring sees NotRunning and starts a new daemon.
        if (!m_keyring.waitForFinished(5000)) {
            m_keyring.kill();
            m_keyring.waitForFinished(5000);
        }
    }
}

void TestDataProtection::withoutKeyringTheKeyFileServes()
{
    QVERIFY(!SecretServiceKey::IsAvailable());
    const QByteArray blob = Protected("secret");
    QVERIFY(!blob.isEmpty());
    QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_FILE);
    QCOMPARE(ModeOf(DataProtection::KeyFilePath()), 0600);
    QCOMPARE(ModeOf(QFileInfo(DataProtection::KeyFilePath()).absolutePath()), 0700);
    QCOMPARE(Unprotected(blob), QByteArray("secret"));
}

void TestDataProtection::keyringKeepsTheKey()
{
    QVERIFY2(StartKeyring(), "no private keyring daemon");
    QVERIFY(SecretServiceKey::IsAvailable());
    // Drops a key left by an earlier test. The result is not checked, since there may be none.
    SecretServiceKey::Remove();
    const QByteArray blob = Protected("secret");
    QVERIFY(!blob.isEmpty());
    QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_SECRET_SERVICE);
    // Nothing beside the settings.
    QVERIFY(!QFile::exists(DataProtection::KeyFilePath()));
    QByteArray key;
    QCOMPARE(SecretServiceKey::Read(key), SecretServiceKey::RESULT_FOUND);
    QCOMPARE(key.size(), 32);
    // Another process of the user (here: after forgetting) finds the same key.
    DataProtection::ForgetKey();
    // The remembered key is gone and there is no key file, so only the key from the keyring can
    // open this blob; a newly made one would fail.
    QCOMPARE(Unprotected(blob), QByteArray("secret"));
    QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_SECRET_SERVICE);
}

void TestDataProtection::keyFileOfAnInstallMovesIntoTheKeyring()
{
    QVERIFY2(StartKeyring(), "no private keyring daemon");
    SecretServiceKey::Remove();
    // What an install protected with its key file (here: a thread that cannot ask the keyring).
    QByteArray blob;
    // The lambda writes to the local blob by reference, so the wait below must finish before the
    // blob is read.
    QThread *thread = QThread::create([&blob] { blob = Protected("from before"); });
    thread->start();
    QVERIFY(thread->wait(10000));
    delete thread;
    QVERIFY(!blob.isEmpty());
    QFile keyFile(DataProtection::KeyFilePath());
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    // Kept for the comparison at the end, because the move deletes the file.
    const QByteArray fileKey = keyFile.readAll();
    keyFile.close();
    // The worker's call left no store chosen for the process, so the next call from this thread
    // looks for the key afresh.
    QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_NONE);

    // This read is what triggers the move: it needs the key, finds it in the file and puts it in
    // the keyring.
    QCOMPARE(Unprotected(blob), QByteArray("from before"));
    QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_SECRET_SERVICE);
    QVERIFY(!QFile::exists(DataProtection::KeyFilePath()));
    QByteArray key;
    QCOMPARE(SecretServiceKey::Read(key), SecretServiceKey::RESULT_FOUND);
    // The same bytes, not a new key: that is what keeps older blobs readable.
    QCOMPARE(key, fileKey);
}

void TestDataProtection::keyIsReadOncePerProcess()
{
    QVERIFY2(StartKeyring(), "no private keyring daemon");
    SecretServiceKey::Remove();
    const QByteArray blob = Protected("once");
    QVERIFY(!blob.isEmpty());
    // Gone from the keyring: the process still has the key it read.
    QVERIFY(SecretServiceKey::Remove());
    QCOMPARE(Unprotected(blob), QByteArray("once"));
    QVERIFY(!Protected("again").isEmpty());
    QByteArray key;
    // Neither call above wrote the remembered key back to the keyring.
    QCOMPARE(SecretServiceKey::Read(key), SecretServiceKey::RESULT_NOT_FOUND);
}

void TestDataProtection::keyringGoneFallsBackToTheKeyFile()
{
    QVERIFY2(StartKeyring(), "no private keyring daemon");
    StopKeyring();
    // The bus may notice the daemon's end a little later, so availability is polled for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!SecretServiceKey::IsAvailable(), 10000);
    const QByteArray blob = Protected("headless");
    QVERIFY(!blob.isEmpty());
    // init() made the process forget its key, so this Protect had to choose a store again, with
    // the bus still up but no keyring on it.
    QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_FILE);
    QCOMPARE(ModeOf(DataProtection::KeyFilePath()), 0600);
    QCOMPARE(Unprotected(blob), QByteArray("headless"));
}

QTEST_GUILESS_MAIN(TestDataProtection)
#include "tst_DataProtection.moc"
