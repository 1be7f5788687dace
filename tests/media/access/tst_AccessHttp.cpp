// The HTTP access against the simulator's ranged file server: open by the server's answer
// (sizes, refusals, schemes, default ports), reading to the end and seeking with ranged
// re-requests (also after a server that closes after each body), the check of the answer to a
// re-request (whole body, error pages, a range past the end), a stalled body ended by the read
// time-out or by an abort from another thread, what goes out with the requests, and the
// factory's http candidate.
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>

#include "HttpFiles.h"
#include "WorkerJob.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/access/AccessHttp.h"

namespace tst_AccessHttp_ {

// Drives AccessHttp against a local file server whose behaviour is chosen by switches in the URL,
// and compares what is read with the same random bytes kept in memory. initTestCase starts the
// server and writes the file once. init resets the simulator before each test and data row, so
// that the request log holds the requests of that run alone. Ranges turns this log into a list,
// which lets tests check how often and from which offset the access asked, besides what it
// returned. Offsets used below, such as 250000 and 600000, must stay inside the file size.
const int kFileSize = 700000;

// Copies the bytes, so the caller may reuse the buffer. The count must not be negative, since
// QByteArray would then take the data as text and look for a NUL.
QByteArray Bytes(const unsigned char *buf, int n)
{
    return QByteArray(reinterpret_cast<const char *>(buf), n);
}

// Reads until the access reports the end, in chunks of `chunk` bytes.
QByteArray ReadToEnd(AccessHttp &access, int chunk = 65536)
{
    QByteArray out;
    std::vector<unsigned char> buf(static_cast<size_t>(chunk));
    // A result of 0 or less stops the loop, so a real end, a time-out and an abort look alike
    // here; callers tell them apart by the length returned.
    for (int n; (n = access.Read(buf.data(), chunk)) > 0;)
        out += Bytes(buf.data(), n);
    return out;
}

}  // namespace tst_AccessHttp_

using namespace tst_AccessHttp_;

class tst_AccessHttp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void opensByAnswer_data();
    void opensByAnswer();
    void statusVerdicts_data();
    void statusVerdicts();
    void defaultPorts_data();
    void defaultPorts();
    void readsToEndAndSeeksBack_data();
    void readsToEndAndSeeksBack();
    void refusedReRequestLeavesNothingReadable_data();
    void refusedReRequestLeavesNothingReadable();
    void shortBodyEndsRead();
    void seekToEndOrPastAsksNothing();
    void stalledBodyEndsAtReadTimeOut();
    void abortEndsStalledRead();
    void requestsCarryCookieAndNoCredentials();
    void factoryKeepsOnlyOpenedAccess_data();
    void factoryKeepsOnlyOpenedAccess();

private:
    // The Range headers of the requests for the test file so far.
    QStringList Ranges();
    // Declared before m_files and so destroyed after it: the served directory is still there while
    // the server goes down.
    QTemporaryDir m_dir;
    HttpFiles m_files;
    // The content of the file at m_path, the reference for the byte comparisons. Both are set in
    // initTestCase and not changed afterwards.
    QByteArray m_bytes;
    QString m_path;
};

void tst_AccessHttp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_files.Start());
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. Random
    // content also makes data from a wrong offset show up in a comparison, which a uniform file
    // would hide.
    QRandomGenerator random(41);
    m_bytes.resize(kFileSize);
    for (char &c : m_bytes)
        c = char(random.bounded(256));
    m_path = m_dir.filePath(QStringLiteral("bytes.bin"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(m_bytes), qint64(kFileSize));
}

void tst_AccessHttp::init()
{
    QVERIFY(m_files.Sim().Reset());
}

// Gives one entry per logged request for a file, in log order, with "none" for a request that had
// no Range header. Comparing the whole list therefore also catches a request too many or one sent
// without a range.
QStringList tst_AccessHttp::Ranges()
{
    QStringList ranges;
    const Json::Value log = m_files.Sim().Log();
    for (const Json::Value &entry : log) {
        // A result of find other than 0 means that the path does not begin with this prefix, so
        // requests for anything else are left out.
        if (entry["path"].asString().find("/sim/media/files/") != 0)
            continue;
        QString range = QStringLiteral("none");
        for (const Json::Value &header : entry["headers"]) {
            if (QString::fromStdString(header[0].asString())
                    .compare(QLatin1String("Range"), Qt::CaseInsensitive) == 0)
                range = QString::fromStdString(header[1].asString());
        }
        ranges << range;
    }
    return ranges;
}

void tst_AccessHttp::opensByAnswer_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint64>("size");
    QTest::newRow("206 with Content-Range from 0") << QString() << int(ACCESS_SUCCESS) << qint64(kFileSize);
    // A 200 with the whole body is good here because the range asked for starts at 0;
    // refusedReRequestLeavesNothingReadable shows the same switch refused at 5000.
    QTest::newRow("Range ignored: 200, whole body")
        << QStringLiteral("norange=1") << int(ACCESS_SUCCESS) << qint64(kFileSize);
    QTest::newRow("closed after the body")
        << QStringLiteral("close=1") << int(ACCESS_SUCCESS) << qint64(kFileSize);
    // Without a length the size stays unknown, and the open is refused although the server does
    // serve the file.
    QTest::newRow("no Content-Length") << QStringLiteral("nolength=1") << int(ACCESS_FAILED) << qint64(0);
    QTest::newRow("401") << QStringLiteral("status=401") << int(ACCESS_FAILED) << qint64(0);
    QTest::newRow("404") << QStringLiteral("status=404") << int(ACCESS_FAILED) << qint64(0);
    QTest::newRow("error page only for later ranges")
        << QStringLiteral("repage=200") << int(ACCESS_SUCCESS) << qint64(kFileSize);
}

void tst_AccessHttp::opensByAnswer()
{
    QFETCH(QString, switches);
    QFETCH(int, result);
    QFETCH(qint64, size);
    AccessHttp access(nullptr);
    QCOMPARE(access.Open(m_files.Url(m_path, switches)), result);
    QCOMPARE(access.IsReady(), result == ACCESS_SUCCESS);
    QCOMPARE(access.AccessStatus(ACCESS_STATUS_OPENED), result == ACCESS_SUCCESS);
    QCOMPARE(access.GetSize(), size);
    if (result == ACCESS_SUCCESS) {
        // Seekable, but not fast: the cached stream reads ahead rather than re-request.
        QVERIFY(access.isCap(ACCESS_CAP_SEEK));
        QVERIFY(!access.isCap(ACCESS_CAP_FAST_SEEK));
        QVERIFY(access.isCap(ACCESS_CAP_PAUSE | ACCESS_CAP_CONTROL_PACE));
        QCOMPARE(access.GetPosition(), qint64(0));
    }
    // Holds for the refused rows too: opening costs exactly one open-ended request from 0, with no
    // probe before it and no retry after an error.
    QCOMPARE(Ranges(), QStringList{QStringLiteral("bytes=0-")});
}

void tst_AccessHttp::statusVerdicts_data()
{
    // "sim" + switches: the test file at the simulator; "refused": a port nobody listens on.
    QTest::addColumn<QString>("target");
    // What Connector returns, which is finer than the result of Open: an HTTP error status gives
    // ACCESS_OPEN_FAILED and a failed connection ACCESS_FAILED, while Open answers ACCESS_FAILED
    // to both. The value -1 marks the rows whose scheme Open does not support, where Connector is
    // not asked.
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("open");
    QTest::newRow("served") << QStringLiteral("sim") << int(ACCESS_SUCCESS) << int(ACCESS_SUCCESS);
    QTest::newRow("401") << QStringLiteral("sim status=401") << int(ACCESS_OPEN_FAILED) << int(ACCESS_FAILED);
    QTest::newRow("404") << QStringLiteral("sim status=404") << int(ACCESS_OPEN_FAILED) << int(ACCESS_FAILED);
    QTest::newRow("500") << QStringLiteral("sim status=500") << int(ACCESS_OPEN_FAILED) << int(ACCESS_FAILED);
    QTest::newRow("nothing listening")
        << QStringLiteral("refused") << int(ACCESS_FAILED) << int(ACCESS_FAILED);
    QTest::newRow("ftp scheme") << QStringLiteral("ftp://127.0.0.1/x.mp4") << -1 << int(ACCESS_NOT_SUPPORTED);
    QTest::newRow("file scheme") << QStringLiteral("file:///tmp/x.mp4") << -1 << int(ACCESS_NOT_SUPPORTED);
    QTest::newRow("no scheme") << QStringLiteral("/tmp/x.mp4") << -1 << int(ACCESS_NOT_SUPPORTED);
}

void tst_AccessHttp::statusVerdicts()
{
    QFETCH(QString, target);
    QFETCH(int, verdict);
    QFETCH(int, open);
    QString url = target;
    if (target == QLatin1String("refused")) {
        // A port that was free a moment ago: nothing accepts there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Has to be read before the close, as a server that no longer listens reports port 0.
        const quint16 port = probe.serverPort();
        probe.close();
        url = QStringLiteral("http://127.0.0.1:%1/x.mp4").arg(port);
    } else if (target.startsWith(QLatin1String("sim"))) {
        // Drops "sim" and the blank: "sim status=404" becomes "status=404". Plain "sim" is shorter
        // than 4 characters and gives an empty string, so no switches.
        url = m_files.Url(m_path, target.mid(4));
    }
    AccessHttp access(nullptr);
    QCOMPARE(access.Open(url), open);
    if (verdict < 0)
        return;
    // The verdict on the same answer, asked by a fresh module.
    AccessHttp again(nullptr);
    const QUrl parsed(url);
    // Leaves the path and query, so the switches go out with the request. The array needs a name
    // because constData() points into it and must stay valid for the call below.
    const QByteArray path = parsed.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toUtf8();
    again.InitHttpMgr("127.0.0.1", parsed.port(), path.constData(), nullptr, false);
    // Just this first call reports the verdict. The one after it returns success in the 404 row as
    // well, so the first result must not be dropped.
    QCOMPARE(again.Connector(), verdict);
    // With a client present it answers at once.
    QCOMPARE(again.Connector(), int(ACCESS_SUCCESS));
}

void tst_AccessHttp::defaultPorts_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("used");
    // A port of 0 or below is replaced by the default of the scheme, 80 or 443; a given port such
    // as 8080 is kept, secure or not.
    QTest::newRow("http without port") << 0 << false << 80;
    QTest::newRow("https without port") << 0 << true << 443;
    QTest::newRow("negative port") << -1 << true << 443;
    QTest::newRow("port given") << 8080 << true << 8080;
}

void tst_AccessHttp::defaultPorts()
{
    QFETCH(int, port);
    QFETCH(bool, secure);
    QFETCH(int, used);
    AccessHttp access(nullptr);
    access.InitHttpMgr("camera.local", port, "/rec.mp4", nullptr, secure);
    QCOMPARE(access.GetPort(), used);
    QCOMPARE(access.IsSecure(), secure);
}

void tst_AccessHttp::readsToEndAndSeeksBack_data()
{
    QTest::addColumn<QString>("switches");
    QTest::newRow("ranged answers") << QString();
    // The server drops the connection after each answer, so the seeks in this row work only if the
    // access connects anew.
    QTest::newRow("closed after each body") << QStringLiteral("close=1");
}

void tst_AccessHttp::readsToEndAndSeeksBack()
{
    QFETCH(QString, switches);
    AccessHttp access(nullptr);
    QCOMPARE(access.Open(m_files.Url(m_path, switches)), int(ACCESS_SUCCESS));
    QCOMPARE(ReadToEnd(access, 100000), m_bytes);
    QVERIFY(access.AccessStatus(ACCESS_STATUS_END));
    QCOMPARE(access.GetPosition(), qint64(kFileSize));
    unsigned char buf[1000];
    QCOMPARE(access.Read(buf, 1000), 0);

    // Back into the middle, past the end of the first window and back to the start.
    for (const qint64 offset : {qint64(123457), qint64(kFileSize - 10), qint64(0)}) {
        QCOMPARE(access.Seek(offset), int(ACCESS_SUCCESS));
        QVERIFY(!access.AccessStatus(ACCESS_STATUS_END));
        QCOMPARE(access.GetPosition(), offset);
        const int n = access.Read(buf, 1000);
        // At offset 699990 only 10 bytes are left, so 10 of the 1000 asked come back; the other
        // two offsets give the full 1000.
        QCOMPARE(n, int(qMin<qint64>(1000, kFileSize - offset)));
        QCOMPARE(Bytes(buf, n), m_bytes.mid(int(offset), n));
    }
    // The same offset again is asked again.
    QCOMPARE(access.Seek(1000), int(ACCESS_SUCCESS));
    QCOMPARE(access.Seek(1000), int(ACCESS_SUCCESS));
    QCOMPARE(access.Read(buf, 10), 10);
    QCOMPARE(Bytes(buf, 10), m_bytes.mid(1000, 10));
    // Six requests in all: the open, three seeks of the loop and two seeks to 1000. Reading on,
    // even at the end, adds none.
    QCOMPARE(Ranges(),
             (QStringList{"bytes=0-", "bytes=123457-", QStringLiteral("bytes=%1-").arg(kFileSize - 10),
                          "bytes=0-", "bytes=1000-", "bytes=1000-"}));
}

void tst_AccessHttp::refusedReRequestLeavesNothingReadable_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<qint64>("offset");
    // The answer to "bytes=5000-" starts at byte 0 here. Taking it would deliver the start of the
    // file as the data at 5000, so the seek has to fail.
    QTest::newRow("Range ignored: the whole body again") << QStringLiteral("norange=1") << qint64(5000);
    // The status alone looks like success in this row, so a check of the status code would not be
    // enough to refuse the page.
    QTest::newRow("error page with 200") << QStringLiteral("repage=200") << qint64(5000);
    QTest::newRow("error page with 500") << QStringLiteral("repage=500") << qint64(5000);
}

void tst_AccessHttp::refusedReRequestLeavesNothingReadable()
{
    QFETCH(QString, switches);
    QFETCH(qint64, offset);
    AccessHttp access(nullptr);
    QCOMPARE(access.Open(m_files.Url(m_path, switches)), int(ACCESS_SUCCESS));
    unsigned char buf[100];
    QCOMPARE(access.Read(buf, 100), 100);
    QCOMPARE(access.Seek(static_cast<unsigned long long>(offset)), int(ACCESS_SEEK_FAILED));
    // A failed seek keeps the old position, the 100 bytes read before, although nothing can be
    // read there until another seek succeeds.
    QCOMPARE(access.GetPosition(), qint64(100));
    // Neither the bytes of the refused answer nor those of the old one.
    QCOMPARE(access.Read(buf, 100), 0);
    QVERIFY(access.AccessStatus(ACCESS_STATUS_END));
    // From the start every answer of these servers is good again.
    QCOMPARE(access.Seek(0), int(ACCESS_SUCCESS));
    QCOMPARE(access.Read(buf, 100), 100);
    QCOMPARE(Bytes(buf, 100), m_bytes.left(100));
}

void tst_AccessHttp::shortBodyEndsRead()
{
    AccessHttp access(nullptr);
    QCOMPARE(access.Open(m_files.Url(m_path)), int(ACCESS_SUCCESS));
    QCOMPARE(access.Seek(kFileSize - 300), int(ACCESS_SUCCESS));
    unsigned char buf[1000];
    QCOMPARE(access.Read(buf, 1000), 300);
    QCOMPARE(Bytes(buf, 300), m_bytes.right(300));
    // The end is set along with the short read, 300 of 1000 bytes, and not by a further read that
    // gets 0 as in AccessFile.
    QVERIFY(access.AccessStatus(ACCESS_STATUS_END));
    QCOMPARE(access.Read(buf, 1000), 0);
    QCOMPARE(access.Read(buf, 0), 0);
    QCOMPARE(access.Read(nullptr, 10), 0);
}

void tst_AccessHttp::seekToEndOrPastAsksNothing()
{
    AccessHttp access(nullptr);
    QCOMPARE(access.Open(m_files.Url(m_path)), int(ACCESS_SUCCESS));
    unsigned char buf[100];
    QCOMPARE(access.Read(buf, 100), 100);
    // Offsets 700000 and 700010 both count as success, and the position is reported as asked, even
    // beyond the size.
    for (const qint64 offset : {qint64(kFileSize), qint64(kFileSize + 10)}) {
        QCOMPARE(access.Seek(static_cast<unsigned long long>(offset)), int(ACCESS_SUCCESS));
        QCOMPARE(access.GetPosition(), offset);
        QVERIFY(access.AccessStatus(ACCESS_STATUS_END));
        // Neither new bytes nor those left of the answer before.
        QCOMPARE(access.Read(buf, 100), 0);
    }
    // Still only the request of the open, so both seeks were settled from the known size. The seek
    // below is the first to ask the server again.
    QCOMPARE(Ranges(), QStringList{QStringLiteral("bytes=0-")});
    QCOMPARE(access.Seek(kFileSize - 100), int(ACCESS_SUCCESS));
    QCOMPARE(access.Read(buf, 100), 100);
    QCOMPARE(Bytes(buf, 100), m_bytes.right(100));
}

void tst_AccessHttp::stalledBodyEndsAtReadTimeOut()
{
    AccessHttp access(nullptr);
    // Set before the open and far below the default, so that the test waits a fraction of a second
    // for the stall to be given up.
    access.SetReadTimeoutMs(300);
    QCOMPARE(access.Open(m_files.Url(m_path, QStringLiteral("stall=250000"))), int(ACCESS_SUCCESS));
    // The 250000 bytes sent before the stall are all delivered. The time-out then looks like an
    // ordinary end, so only comparing with GetSize would show that the body was cut.
    QCOMPARE(ReadToEnd(access), m_bytes.left(250000));
    QVERIFY(access.AccessStatus(ACCESS_STATUS_END));
    QCOMPARE(m_files.Stalled(), 1);
    // Past the stall the server answers whole.
    QCOMPARE(access.Seek(600000), int(ACCESS_SUCCESS));
    QCOMPARE(ReadToEnd(access), m_bytes.mid(600000));
}

void tst_AccessHttp::abortEndsStalledRead()
{
    const QString url = m_files.Url(m_path, QStringLiteral("stall=250000"));
    // Null means there is no access to call. The worker sets it once Open has returned and clears
    // it before the access is destroyed.
    std::atomic<AccessHttp *> shared{nullptr};
    // Stays -1 until the read loop has returned, so any value from 0 up tells the test that the
    // stalled read has ended.
    std::atomic<int> got{-1};
    std::atomic<bool> ended{false};
    std::atomic<bool> release{false};
    QElapsedTimer timer;
    {
        // The access lives on the worker, whose thread its socket belongs to.
        WorkerJob reader([&] {
            AccessHttp access(nullptr);
            const int open = access.Open(url);
            shared = &access;
            if (open == ACCESS_SUCCESS)
                got = ReadToEnd(access).size();
            ended = access.AccessStatus(ACCESS_STATUS_END);
            // A later request of an aborted access fails at once.
            const int seek = access.Seek(0);
            // Keeps the access, a local of the worker, alive until the test thread has finished
            // with the pointer; otherwise Abort could reach a destroyed object.
            while (!release)
                QThread::msleep(5);
            shared = nullptr;
            return seek;
        });
        // Waiting for the server to report the stall makes sure that the abort meets a body that
        // will not go on by itself.
        QTRY_COMPARE_WITH_TIMEOUT(m_files.Stalled(), 1, 30000);
        QTRY_VERIFY(shared.load());
        // Started just before the abort, so opening and the wait for the stall are not counted,
        // but the failing seek and the end of the worker are.
        timer.start();
        shared.load()->Abort();
        QTRY_VERIFY_WITH_TIMEOUT(got.load() >= 0, 5000);
        release = true;
        QTRY_VERIFY(reader.done.load());
        QCOMPARE(reader.result.load(), int(ACCESS_SEEK_FAILED));
    }
    // The read waits in slices of a second; the default read time-out is 15 s.
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    // The abort may come before the last bytes sent have been read, so fewer than 250000 are
    // accepted.
    QVERIFY(got.load() <= 250000);
    QVERIFY(ended.load());
}

void tst_AccessHttp::requestsCarryCookieAndNoCredentials()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    info.SetCookie(QStringLiteral("id=s3ss10n"));
    AccessHttp access(&info);
    QString url = m_files.Url(m_path);
    // Puts a user name and password into the URL; the open must still succeed, and the loop below
    // checks that no Authorization header was made of them.
    url.replace(QLatin1String("http://"), QLatin1String("http://viewer:secret@"));
    QCOMPARE(access.Open(url), int(ACCESS_SUCCESS));
    QCOMPARE(access.Seek(10), int(ACCESS_SUCCESS));
    const Json::Value log = m_files.Sim().Log();
    // Counts the whole log, not just file requests as Ranges does: one for the open and one for
    // the seek. Both must carry the cookie, so a re-request may not lose it.
    QCOMPARE(int(log.size()), 2);
    for (const Json::Value &entry : log) {
        QCOMPARE(QString::fromStdString(entry["cookies"]["id"].asString()), QStringLiteral("s3ss10n"));
        for (const Json::Value &header : entry["headers"])
            QVERIFY(QString::fromStdString(header[0].asString())
                        .compare(QLatin1String("Authorization"), Qt::CaseInsensitive) != 0);
    }
}

void tst_AccessHttp::factoryKeepsOnlyOpenedAccess_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<bool>("created");
    QTest::newRow("http") << QStringLiteral("http") << QString() << true;
    QTest::newRow("http, 404") << QStringLiteral("http") << QStringLiteral("status=404") << false;
    QTest::newRow("http, no Content-Length")
        << QStringLiteral("http") << QStringLiteral("nolength=1") << false;
}

void tst_AccessHttp::factoryKeepsOnlyOpenedAccess()
{
    QFETCH(QString, access);
    QFETCH(QString, switches);
    QFETCH(bool, created);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    ModuleBase *module = GetAccessModule(access, m_files.Url(m_path, switches), &info);
    QCOMPARE(module != nullptr, created);
    QCOMPARE(info.GetModule(MOD_ACCESS) != nullptr, created);
    if (module) {
        // The name shows that the http candidate opened the address and not some other access
        // module.
        QCOMPARE(module->GetModuleName(), QStringLiteral("AccessHttp"));
        QVERIFY(module->IsReady());
        module->ReleaseQTObject();
        delete module;
    }
    QCOMPARE(info.GetModule(MOD_ACCESS), static_cast<ModuleBase *>(nullptr));
}

QTEST_GUILESS_MAIN(tst_AccessHttp)
#include "tst_AccessHttp.moc"
