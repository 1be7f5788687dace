// The local-file access: regular files, directories, FIFOs and character devices, the end of
// the file and a seek back, and the refusals of a second open and of empty reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/access/AccessFile.h"

// Runs AccessFile against real files, a FIFO and a device node, and checks result codes, status
// and capability bits, sizes and bytes. The files live in one temporary directory that the tests
// share and do not empty, so each test writes under names of its own. The data slots write their
// files while building the rows, and the test slots then open them with a fresh access. The last
// test goes through GetAccessModule instead and watches what stays registered in the info object.
class tst_AccessFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensByKind_data();
    void opensByKind();
    void readsToEndAndSeeksBack();
    void emptyReadsTouchNothing();
    void secondOpenIsRefusedUntilClosed();
    void fifoReadsForwardOnly();
    void factoryKeepsOnlyOpenedAccess_data();
    void factoryKeepsOnlyOpenedAccess();

private:
    QString WriteFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// A failure is told by a null string, because QVERIFY returns without a value and cannot stand in
// a function that returns one. WriteOnly truncates, so a name used twice, like after.bin in two
// rows of opensByKind, holds just the latest bytes.
QString tst_AccessFile::WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    // The QFile destructor flushes and closes on the way out, so the caller gets the path with its
    // bytes in place.
    return path;
}

void tst_AccessFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_AccessFile::opensByKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("caps");
    QTest::addColumn<qint64>("size");
    const QString file = WriteFile(QStringLiteral("ten.bin"), QByteArray("0123456789"));
    QTest::newRow("regular file") << file << int(ACCESS_SUCCESS) << 0xF << qint64(10);
    // A directory and a missing path are refused with different codes, ACCESS_FAILED here and
    // ACCESS_OPEN_FAILED in the next row.
    QTest::newRow("directory") << m_dir.path() << int(ACCESS_FAILED) << 0 << qint64(0);
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("none.bin")) << int(ACCESS_OPEN_FAILED) << 0
                             << qint64(0);
    // The device opens like a file but has no length, so size and capabilities stay 0 although the
    // open succeeds.
    QTest::newRow("character device") << QStringLiteral("/dev/zero") << int(ACCESS_SUCCESS) << 0 << qint64(0);
    // Opens only if the access encodes the name for the system as QFile did when writing it.
    const QString utf8 = WriteFile(QStringLiteral("r\u00e9cord \u6587.bin"), QByteArray("abc"));
    QTest::newRow("non-ASCII name") << utf8 << int(ACCESS_SUCCESS) << 0xF << qint64(3);
}

void tst_AccessFile::opensByKind()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    QFETCH(int, caps);
    QFETCH(qint64, size);
    AccessFile access(nullptr);
    QCOMPARE(access.Open(path), result);
    QCOMPARE(access.IsReady(), result == ACCESS_SUCCESS);
    QCOMPARE(access.AccessStatus(ACCESS_STATUS_OPENED), result == ACCESS_SUCCESS);
    for (unsigned int bit = 1; bit <= 8; bit <<= 1)
        QCOMPARE(access.isCap(bit), bool(caps & bit));
    QCOMPARE(access.GetSize(), size);
    if (result == ACCESS_SUCCESS) {
        QCOMPARE(access.GetUrl(), path);
        if (!(caps & ACCESS_CAP_SEEK))
            QCOMPARE(access.Seek(0), int(ACCESS_NOT_SUPPORTED));
    } else {
        // A refused open leaves nothing open: the same module opens a file afterwards.
        QCOMPARE(access.Open(WriteFile(QStringLiteral("after.bin"), QByteArray("x"))), int(ACCESS_SUCCESS));
    }
}

void tst_AccessFile::readsToEndAndSeeksBack()
{
    // The length must be given, as QByteArray would otherwise stop at the NUL. The 17 bytes are
    // ten letters, CR, LF, 0x1A, NUL and three more letters.
    const QByteArray bytes("abcdefghij\r\n\x1a\0tail", 17);
    AccessFile access(nullptr);
    QCOMPARE(access.Open(WriteFile(QStringLiteral("end.bin"), bytes)), int(ACCESS_SUCCESS));
    unsigned char buf[64];
    QCOMPARE(access.Read(buf, 64), 17);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 17), bytes);
    QCOMPARE(access.GetPosition(), qint64(17));
    // Getting 17 of 64 bytes does not set the end; the next read, which gets 0, does.
    QVERIFY(!access.AccessStatus(ACCESS_STATUS_END));
    QCOMPARE(access.Read(buf, 64), 0);
    QVERIFY(access.AccessStatus(ACCESS_STATUS_END));
    // Once at the end nothing more is read, even from a file that has grown meanwhile.
    QCOMPARE(access.Read(buf, 64), 0);
    // Seeking clears the end. Offset 12 lies behind ten letters, CR and LF, so the next three
    // bytes are 0x1A, NUL and t.
    QCOMPARE(access.Seek(12), int(ACCESS_SUCCESS));
    QVERIFY(!access.AccessStatus(ACCESS_STATUS_END));
    QCOMPARE(access.GetPosition(), qint64(12));
    QCOMPARE(access.Read(buf, 3), 3);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 3), QByteArray("\x1a\0t", 3));
}

void tst_AccessFile::emptyReadsTouchNothing()
{
    AccessFile access(nullptr);
    QCOMPARE(access.Open(WriteFile(QStringLiteral("empty.bin"), QByteArray("abc"))), int(ACCESS_SUCCESS));
    unsigned char buf[4];
    // Since 0 is also what a read at the end returns, these calls must leave status and position
    // alone; the last read then still gets all 3 bytes.
    QCOMPARE(access.Read(buf, 0), 0);
    QCOMPARE(access.Read(nullptr, 4), 0);
    QCOMPARE(access.GetPosition(), qint64(0));
    QVERIFY(!access.AccessStatus(ACCESS_STATUS_END));
    QCOMPARE(access.Read(buf, 4), 3);
}

void tst_AccessFile::secondOpenIsRefusedUntilClosed()
{
    const QString path = WriteFile(QStringLiteral("twice.bin"), QByteArray("abc"));
    AccessFile access(nullptr);
    QCOMPARE(access.Open(path), int(ACCESS_SUCCESS));
    QCOMPARE(access.Open(path), int(ACCESS_FAILED));
    QCOMPARE(access.Close(), int(ACCESS_SUCCESS));
    QVERIFY(!access.IsReady());
    QVERIFY(!access.isCap(ACCESS_CAP_SEEK));
    QCOMPARE(access.Open(path), int(ACCESS_SUCCESS));
}

void tst_AccessFile::fifoReadsForwardOnly()
{
    const QString path = m_dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(path.toUtf8().constData(), 0600), 0);
    // A read-write descriptor keeps a writer present, so the read-only open does not block.
    const int writer = ::open(path.toUtf8().constData(), O_RDWR);
    QVERIFY(writer >= 0);
    QCOMPARE(::write(writer, "fifo", 4), ssize_t(4));
    AccessFile access(nullptr);
    QCOMPARE(access.Open(path), int(ACCESS_SUCCESS));
    QVERIFY(!access.isCap(0xF));
    QCOMPARE(access.GetSize(), qint64(0));
    unsigned char buf[8];
    // The FIFO hands over what it holds, 4 of the 8 bytes asked. There is no second read: with the
    // writer still open the pipe has no end to report.
    QCOMPARE(access.Read(buf, 8), 4);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 4), QByteArray("fifo"));
    QCOMPARE(access.Seek(0), int(ACCESS_NOT_SUPPORTED));
    ::close(writer);
}

void tst_AccessFile::factoryKeepsOnlyOpenedAccess_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("created");
    const QString file = WriteFile(QStringLiteral("factory.bin"), QByteArray("abc"));
    QTest::newRow("plain path") << QString() << file << true;
    QTest::newRow("other access name") << QStringLiteral("dvd") << file << true;
    QTest::newRow("missing file") << QString() << file + QStringLiteral(".none") << false;
    QTest::newRow("rtsp") << QStringLiteral("rtsp") << QStringLiteral("rtsp://127.0.0.1/x") << false;
}

void tst_AccessFile::factoryKeepsOnlyOpenedAccess()
{
    QFETCH(QString, access);
    QFETCH(QString, url);
    QFETCH(bool, created);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    ModuleBase *module = GetAccessModule(access, url, &info);
    QCOMPARE(module != nullptr, created);
    // The returned pointer and the registration must agree: a module that failed to open is
    // neither returned nor left behind in the info object.
    QCOMPARE(info.GetModule(MOD_ACCESS) != nullptr, created);
    if (module) {
        QVERIFY(module->IsReady());
        // Deleting the module also takes it out of the info object, so info has to outlive it.
        delete module;
    }
    QCOMPARE(info.GetModule(MOD_ACCESS), static_cast<ModuleBase *>(nullptr));
}

QTEST_GUILESS_MAIN(tst_AccessFile)
#include "tst_AccessFile.moc"
