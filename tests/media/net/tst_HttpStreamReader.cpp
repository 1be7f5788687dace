// The multipart HTTP stream reader against the simulator: URLs it serves and their default
// ports, part headers (codec, time stamp, content type, extra data, capitals), boundary forms,
// parts with and without length, a too small buffer, an extra size above 1024, a stream that
// breaks off (asked again in the same call), credentials on challenge only and never in the
// journal, TLS, and an abort from another thread.
#include <QElapsedTimer>
#include <QtTest>
#include <thread>

#include "ReaderPart.h"
#include "SimTls.h"
#include "media/GlobalInfoBase.h"
#include "media/net/HttpStreamReader.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"

namespace tst_HttpStreamReader_ {

typedef ReaderPart Part;

Part Take(HttpStreamReader &reader, int prepared)
{
    return ReaderPart::Take(reader, prepared);
}

QByteArray Extra(const HttpStreamReader &reader, MediaES type)
{
    const unsigned char *data = nullptr;
    int length = 0;
    reader.GetExtraData(type, data, length);
    return data ? QByteArray(reinterpret_cast<const char *>(data), length) : QByteArray();
}

bool IsJpeg(const QByteArray &body)
{
    return body.startsWith("\xff\xd8") && body.endsWith("\xff\xd9");
}

}  // namespace tst_HttpStreamReader_

using namespace tst_HttpStreamReader_;

class tst_HttpStreamReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void supportedUrls_data();
    void supportedUrls();
    void defaultPorts_data();
    void defaultPorts();
    void readsParts_data();
    void readsParts();
    void smallBufferLeavesTheBody();
    void extraAboveLimitIsConsumed();
    void brokenStreamIsAskedAgain_data();
    void brokenStreamIsAskedAgain();
    void credentialsStayOutOfTheJournal();
    void overTls();
    void abortIsFinal();
    void extraDataOfOtherKind();

private:
    QString Url(const QString &query, const QString &userInfo = QString()) const;
    int Requests();
    SimServer m_sim;
    TestCertificates m_certs;
    int m_tlsPort = 0;
};

void tst_HttpStreamReader::initTestCase()
{
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    m_certs.TrustCa();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_tlsPort = SimTls::StartFront(m_sim, m_certs, TestCertificates::kCaSigned);
    QVERIFY(m_tlsPort > 0);
}

void tst_HttpStreamReader::init()
{
    QVERIFY(m_sim.Reset());
}

void tst_HttpStreamReader::cleanupTestCase()
{
    m_sim.Stop();
}

QString tst_HttpStreamReader::Url(const QString &query, const QString &userInfo) const
{
    return QStringLiteral("http://") + (userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@')) +
           QStringLiteral("127.0.0.1:") + QString::number(m_sim.Port()) +
           QStringLiteral("/sim/media/multipart?fps=0&") + query;
}

int tst_HttpStreamReader::Requests()
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log())
        count += entry["path"].asString() == "/sim/media/multipart";
    return count;
}

void tst_HttpStreamReader::supportedUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("supported");
    QTest::newRow("http") << QStringLiteral("http://cam/video") << true;
    QTest::newRow("https") << QStringLiteral("https://cam/video") << true;
    QTest::newRow("rtsp") << QStringLiteral("rtsp://cam/video") << false;
    QTest::newRow("scheme in capitals") << QStringLiteral("HTTP://cam/video") << false;
}

void tst_HttpStreamReader::supportedUrls()
{
    QFETCH(QString, url);
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(url);
    QTEST(reader.IsSupported(), "supported");
}

void tst_HttpStreamReader::defaultPorts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("line");
    QTest::newRow("http: 80") << QStringLiteral("http://cam.local/video") << QStringLiteral("Port: 80,");
    QTest::newRow("https: 443") << QStringLiteral("https://cam.local/video") << QStringLiteral("Port: 443,");
    QTest::newRow("given port") << QStringLiteral("https://cam.local:8443/video")
                                << QStringLiteral("Port: 8443,");
}

void tst_HttpStreamReader::defaultPorts()
{
    QFETCH(QString, url);
    QFETCH(QString, line);
    JournalCapture journal;
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(url);
    QVERIFY(journal.Contains(line));
}

void tst_HttpStreamReader::readsParts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("start");       // how each body starts
    QTest::addColumn<QByteArray>("extraStart");  // how the extra data starts (video, or audio for type 2)
    QTest::addColumn<bool>("timestamps");
    const QByteArray jpeg("\xff\xd8", 2);
    const QByteArray aud("\x00\x00\x00\x01\x09", 5);
    const QByteArray sps("\x00\x00\x00\x01\x67", 5);
    QTest::newRow("jpeg, codec from the content type")
        << QString() << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("jpeg without length") << "length=0" << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("length before type") << "length=first" << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("no time stamps") << "ts=0" << 1 << "JPEG" << jpeg << QByteArray() << false;
    QTest::newRow("quoted boundary") << "quote=1&length=0" << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("boundary holding a dash")
        << "boundary=vtry-frame&length=0&comment=--vtry" << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("leading dashes left out by the server")
        << "boundary=--frame&sloppy=1&length=0" << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("starts with a part head") << "head=1" << 1 << "JPEG" << jpeg << QByteArray() << true;
    QTest::newRow("h264 with configuration") << "codec=h264&extra=1" << 1 << " h264" << aud << sps << true;
    QTest::newRow("h264 without length")
        << "codec=h264&extra=1&length=0" << 1 << " h264" << aud << sps << true;
    QTest::newRow("header names in capitals")
        << "codec=h264&caps=1" << 1 << " h264" << aud << QByteArray() << true;
    QTest::newRow("speaker audio") << "codec=g726&extra=1" << 2 << " g726" << QByteArray()
                                   << QByteArray("1|8000|32") << true;
}

void tst_HttpStreamReader::readsParts()
{
    QFETCH(QString, query);
    QFETCH(int, type);
    QFETCH(QString, codec);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, extraStart);
    QFETCH(bool, timestamps);
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(Url(query));
    QVERIFY(reader.IsSupported());
    long long last = 0;
    for (int i = 0; i < 25; ++i) {
        const Part part = Take(reader, i == 0 ? reader.BeginRead() : reader.PrepareNextRead());
        QCOMPARE(part.result, 0);
        QCOMPARE(part.type, type);
        QCOMPARE(part.codec, codec);
        QVERIFY(!part.body.isEmpty());
        QVERIFY(part.body.startsWith(start));
        if (start == "\xff\xd8")
            QVERIFY2(IsJpeg(part.body), qPrintable(QString("part %1").arg(i)));
        if (timestamps)
            QVERIFY(part.timestamp > last);
        else
            QCOMPARE(part.timestamp, 0LL);
        last = part.timestamp;
    }
    QVERIFY(Extra(reader, type == 2 ? MEDIA_ES_AUDIO : MEDIA_ES_VIDEO).startsWith(extraStart));
    QCOMPARE(Requests(), 1);
}

void tst_HttpStreamReader::smallBufferLeavesTheBody()
{
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(Url(QString()));
    QCOMPARE(reader.BeginRead(), 0);
    QByteArray body(reader.GetDataLength(), '\0');
    QCOMPARE(reader.Read(reinterpret_cast<unsigned char *>(body.data()), body.size() - 1), -1);
    QCOMPARE(reader.Read(reinterpret_cast<unsigned char *>(body.data()), body.size()), 0);
    QVERIFY(IsJpeg(body));
    QCOMPARE(Take(reader, reader.PrepareNextRead()).result, 0);
}

void tst_HttpStreamReader::extraAboveLimitIsConsumed()
{
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(Url(QStringLiteral("codec=h264&extra=1&bigextra=1")));
    for (int i = 0; i < 3; ++i) {
        const Part part = Take(reader, i == 0 ? reader.BeginRead() : reader.PrepareNextRead());
        QCOMPARE(part.result, 0);
        QVERIFY(part.body.startsWith(QByteArray("\x00\x00\x00\x01\x09", 5)));
        QVERIFY(part.timestamp > 0);
    }
    QCOMPARE(Extra(reader, MEDIA_ES_VIDEO).size(), 0);
    QCOMPARE(Requests(), 1);
}

void tst_HttpStreamReader::brokenStreamIsAskedAgain_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("breakAt");
    QTest::newRow("part above 256 KiB without length") << QStringLiteral("length=0&oversize=3") << 3;
    QTest::newRow("close after the body") << QStringLiteral("frames=3") << 3;
}

void tst_HttpStreamReader::brokenStreamIsAskedAgain()
{
    QFETCH(QString, query);
    QFETCH(int, breakAt);
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(Url(query));
    for (int i = 0; i < breakAt + 3; ++i) {
        const Part part = Take(reader, i == 0 ? reader.BeginRead() : reader.PrepareNextRead());
        QCOMPARE(part.result, 0);
        QVERIFY(IsJpeg(part.body));
    }
    QCOMPARE(Requests(), 2);
}

void tst_HttpStreamReader::credentialsStayOutOfTheJournal()
{
    JournalCapture journal;
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(Url(QStringLiteral("auth=digest"), QStringLiteral("camuser:Pa55word")));
    QCOMPARE(Take(reader, reader.BeginRead()).result, 0);
    QCOMPARE(Take(reader, reader.PrepareNextRead()).result, 0);
    const Json::Value log = m_sim.Log();
    QCOMPARE(int(log.size()), 2);
    for (const Json::Value &header : log[0]["headers"])
        QVERIFY(header[0].asString() != "Authorization");
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QStringLiteral("Pa55word")) && !line.contains(QStringLiteral("camuser")),
                 qPrintable(line));
    }
}

void tst_HttpStreamReader::overTls()
{
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(
        QStringLiteral("https://camuser:Pa55word@127.0.0.1:%1/sim/media/multipart?fps=0&length=0&auth=basic")
            .arg(m_tlsPort));
    for (int i = 0; i < 5; ++i) {
        const Part part = Take(reader, i == 0 ? reader.BeginRead() : reader.PrepareNextRead());
        QCOMPARE(part.result, 0);
        QVERIFY(IsJpeg(part.body));
    }
}

void tst_HttpStreamReader::abortIsFinal()
{
    JournalCapture journal;
    HttpStreamReader reader(nullptr);
    reader.SetMediaURL(Url(QStringLiteral("stall=1")));
    QCOMPARE(Take(reader, reader.BeginRead()).result, 0);
    QCOMPARE(reader.PrepareNextRead(), 0);
    std::thread stopper([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reader.AbortDataRead();
    });
    QElapsedTimer clock;
    clock.start();
    QByteArray body(reader.GetDataLength(), '\0');
    QCOMPARE(reader.Read(reinterpret_cast<unsigned char *>(body.data()), body.size()), -1);
    stopper.join();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    QCOMPARE(reader.PrepareNextRead(), -1);
    QVERIFY(clock.elapsed() < 500);
    QVERIFY(journal.Contains("Failed to create http client[bWaitDestroy: 1]"));
    QCOMPARE(Requests(), 1);
}

void tst_HttpStreamReader::extraDataOfOtherKind()
{
    JournalCapture journal;
    HttpStreamReader reader(nullptr);
    const unsigned char *data = reinterpret_cast<const unsigned char *>("x");
    int length = 5;
    reader.GetExtraData(static_cast<MediaES>(0), data, length);
    QVERIFY(!data);
    QCOMPARE(length, 0);
    QVERIFY(journal.Contains("The extra data type[0] should only be video or audio"));
}

QTEST_GUILESS_MAIN(tst_HttpStreamReader)
#include "tst_HttpStreamReader.moc"
