// The multipart fetcher against the simulator's streams: boundary forms (quoted, holding a dash,
// leading dashes written or left out), parts with and without length, a stream that starts with
// a part head, error statuses and a reply that is no stream, a small buffer then a refetch, an
// over-long scan and a close followed by a reconnection, credentials on challenge only, and an
// abort from another thread.
#include <QElapsedTimer>
#include <QtTest>
#include <memory>
#include <thread>

#include "media/net/MultipartFetch.h"
#include "tests/common/SimServer.h"

namespace tst_MultipartFetch_ {

const int kBuffer = 512 * 1024;

struct Part
{
    int result = -1;
    QByteArray type;
    QByteArray body;
};

// The next part: NextPartInfo, then FetchContent into a buffer of `capacity` bytes.
Part Next(MultipartFetch &fetch, unsigned capacity = kBuffer)
{
    Part part;
    unsigned size = 0;
    char type[100] = {};
    part.result = fetch.NextPartInfo(size, type, sizeof(type));
    if (part.result != 0)
        return part;
    part.type = type;
    part.body.resize(static_cast<int>(qMax(size, capacity)));
    part.result = fetch.FetchContent(reinterpret_cast<unsigned char *>(part.body.data()), capacity);
    part.body.resize(static_cast<int>(size));
    return part;
}

bool IsJpeg(const QByteArray &body)
{
    return body.startsWith("\xff\xd8") && body.endsWith("\xff\xd9");
}

}  // namespace tst_MultipartFetch_

using namespace tst_MultipartFetch_;

class tst_MultipartFetch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void readsParts_data();
    void readsParts();
    void refusedStreams_data();
    void refusedStreams();
    void smallBufferThenRefetch();
    void overLongScanReconnects();
    void closeAfterBodyReconnects();
    void credentialsOnChallenge_data();
    void credentialsOnChallenge();
    void abortFromAnotherThread();

private:
    std::unique_ptr<MultipartFetch> Make(const QByteArray &query, const char *user = nullptr,
                                         const char *password = nullptr);
    int Requests();
    SimServer m_sim;
};

void tst_MultipartFetch::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
}

void tst_MultipartFetch::init()
{
    QVERIFY(m_sim.Reset());
}

void tst_MultipartFetch::cleanupTestCase()
{
    m_sim.Stop();
}

std::unique_ptr<MultipartFetch> tst_MultipartFetch::Make(const QByteArray &query, const char *user,
                                                         const char *password)
{
    const QByteArray path = "/sim/media/multipart?fps=0&" + query;
    return std::unique_ptr<MultipartFetch>(
        new MultipartFetch("127.0.0.1", m_sim.Port(), path.constData(), user, password, nullptr, false));
}

int tst_MultipartFetch::Requests()
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log())
        count += entry["path"].asString() == "/sim/media/multipart";
    return count;
}

void tst_MultipartFetch::readsParts_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("with length") << QByteArray("") << QByteArray("image/jpeg");
    QTest::newRow("without length") << QByteArray("length=0") << QByteArray("image/jpeg");
    QTest::newRow("length before type") << QByteArray("length=first") << QByteArray("image/jpeg");
    QTest::newRow("quoted boundary") << QByteArray("quote=1&length=0") << QByteArray("image/jpeg");
    QTest::newRow("boundary holding a dash, its start inside bodies")
        << QByteArray("boundary=vtry-frame&length=0&comment=--vtry") << QByteArray("image/jpeg");
    QTest::newRow("boundary with leading dashes")
        << QByteArray("boundary=--frame&length=0&comment=--fra") << QByteArray("image/jpeg");
    QTest::newRow("leading dashes left out by the server")
        << QByteArray("boundary=--frame&sloppy=1&length=0") << QByteArray("image/jpeg");
    QTest::newRow("multipart/mixed") << QByteArray("mixed=1") << QByteArray("image/jpeg");
    QTest::newRow("starts with a part head") << QByteArray("head=1") << QByteArray("image/jpeg");
    QTest::newRow("starts with a part head, length first")
        << QByteArray("head=1&length=first") << QByteArray("image/jpeg");
    QTest::newRow("h264 without length") << QByteArray("codec=h264&length=0") << QByteArray("image/h264");
}

void tst_MultipartFetch::readsParts()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, type);
    auto fetch = Make(query);
    QCOMPARE(fetch->TestConnect(), 0);
    // A stream that starts with a part head loses that first part.
    for (int i = 0; i < 25; ++i) {
        const Part part = Next(*fetch);
        QCOMPARE(part.result, 0);
        QCOMPARE(part.type, type);
        if (type == "image/jpeg")
            QVERIFY2(IsJpeg(part.body),
                     qPrintable(QString("part %1: %2 bytes").arg(i).arg(part.body.size())));
        else
            QVERIFY(part.body.startsWith(QByteArray("\x00\x00\x00\x01\x09", 5)));
    }
    QCOMPARE(Requests(), 1);
}

void tst_MultipartFetch::refusedStreams_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("code");
    QTest::newRow("401") << QByteArray("status=401") << 6;
    QTest::newRow("404") << QByteArray("status=404") << 5;
    QTest::newRow("500") << QByteArray("status=500") << 5;
    QTest::newRow("not a stream, nor its body") << QByteArray("plain=1") << 1;
}

void tst_MultipartFetch::refusedStreams()
{
    QFETCH(QByteArray, query);
    QFETCH(int, code);
    auto fetch = Make(query);
    QCOMPARE(fetch->TestConnect(), code);
    unsigned size = 0;
    char type[16];
    QCOMPARE(fetch->NextPartInfo(size, type, sizeof(type)), code);
    QCOMPARE(fetch->NextPartInfo(size, nullptr, 0), 2);
}

void tst_MultipartFetch::smallBufferThenRefetch()
{
    auto fetch = Make("");
    unsigned size = 0;
    char type[100];
    QCOMPARE(fetch->NextPartInfo(size, type, sizeof(type)), 0);
    QByteArray body(static_cast<int>(size), '\0');
    QCOMPARE(fetch->FetchContent(reinterpret_cast<unsigned char *>(body.data()), size - 1), 7);
    QCOMPARE(fetch->FetchContent(reinterpret_cast<unsigned char *>(body.data()), size), 0);
    QVERIFY(IsJpeg(body));
    QCOMPARE(Next(*fetch).result, 0);
    QCOMPARE(Requests(), 1);
}

void tst_MultipartFetch::overLongScanReconnects()
{
    auto fetch = Make("length=0&oversize=2");
    QCOMPARE(Next(*fetch).result, 0);
    QCOMPARE(Next(*fetch).result, 0);
    QCOMPARE(Next(*fetch).result, 11);
    const Part again = Next(*fetch);
    QCOMPARE(again.result, 0);
    QVERIFY(IsJpeg(again.body));
    QCOMPARE(Requests(), 2);
}

void tst_MultipartFetch::closeAfterBodyReconnects()
{
    auto fetch = Make("frames=3");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Next(*fetch).result, 0);
    QCOMPARE(Next(*fetch).result, 4);
    QCOMPARE(Next(*fetch).result, 0);
    QCOMPARE(Requests(), 2);
}

void tst_MultipartFetch::credentialsOnChallenge_data()
{
    QTest::addColumn<QByteArray>("auth");
    QTest::addColumn<bool>("withCredentials");
    QTest::addColumn<int>("code");
    QTest::newRow("digest") << QByteArray("digest") << true << 0;
    QTest::newRow("basic") << QByteArray("basic") << true << 0;
    QTest::newRow("null credentials send none") << QByteArray("digest") << false << 6;
}

void tst_MultipartFetch::credentialsOnChallenge()
{
    QFETCH(QByteArray, auth);
    QFETCH(bool, withCredentials);
    QFETCH(int, code);
    auto fetch = Make("user=cam&pass=pw&auth=" + auth, withCredentials ? "cam" : nullptr,
                      withCredentials ? "pw" : nullptr);
    QCOMPARE(fetch->TestConnect(), code);
    const Json::Value log = m_sim.Log();
    QCOMPARE(int(log.size()), withCredentials ? 2 : 1);
    for (const Json::Value &header : log[0]["headers"])
        QVERIFY(header[0].asString() != "Authorization");
}

void tst_MultipartFetch::abortFromAnotherThread()
{
    auto fetch = Make("stall=1");
    QCOMPARE(Next(*fetch).result, 0);
    unsigned size = 0;
    char type[100];
    QCOMPARE(fetch->NextPartInfo(size, type, sizeof(type)), 0);
    std::thread stopper([&fetch] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fetch->AbortConnection();
    });
    QElapsedTimer clock;
    clock.start();
    QByteArray body(static_cast<int>(size), '\0');
    QCOMPARE(fetch->FetchContent(reinterpret_cast<unsigned char *>(body.data()), size), 4);
    stopper.join();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(fetch->IsAbortCalled());
    // The abort is final: no new connection.
    QCOMPARE(Next(*fetch).result, 1);
    QCOMPARE(Requests(), 1);
}

QTEST_GUILESS_MAIN(tst_MultipartFetch)
#include "tst_MultipartFetch.moc"
