// The box-framed H.264 fetch over HTTP: the avcC record found in a movie box by walking its
// 16-bit parameter-set lengths, the top-level box framing served by a scripted server (frames,
// boxes that break the stream and the reconnection after them), HTTP answers, arguments and
// an abort from another thread.
#include <QtTest>
#include <atomic>
#include <thread>

#include "RawServer.h"
#include "media/net/MpegFileFetch.h"

namespace {

QByteArray Be32(unsigned value)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return out;
}

QByteArray Be16(unsigned value)
{
    return QByteArray(1, char(value >> 8)) + char(value & 0xFF);
}

QByteArray MakeBox(const char *type, const QByteArray &body)
{
    return Be32(unsigned(body.size()) + 8) + QByteArray(type, 4) + body;
}

// An avcC record with the given parameter sets (each filled with its own index) and `trailer`.
QByteArray Avcc(const QList<int> &spsSizes, const QList<int> &ppsSizes,
                const QByteArray &trailer = QByteArray())
{
    QByteArray out = QByteArray::fromHex("0164001fff");
    out += char(0xE0 | spsSizes.size());
    for (int size : spsSizes)
        out += Be16(unsigned(size)) + QByteArray(size, char(0x67));
    out += char(ppsSizes.size());
    for (int size : ppsSizes)
        out += Be16(unsigned(size)) + QByteArray(size, char(0x68));
    return out + trailer;
}

// A movie box body whose sample entry holds `record` in an avcC box, followed by a btrt box.
QByteArray MovieBody(const QByteArray &record)
{
    const QByteArray entry = QByteArray(78, '\0') + MakeBox("avcC", record) + MakeBox("btrt", QByteArray(12, '\0'));
    return MakeBox("mvhd", QByteArray(100, '\0')) +
           MakeBox("trak",
               MakeBox("mdia", MakeBox("minf", MakeBox("stbl", MakeBox("stsd", QByteArray(8, '\0') + MakeBox("avc1", entry))))));
}

const QByteArray kHead = "HTTP/1.0 200 OK\r\nContent-Type: video/mp4\r\n\r\n";

// The next connection gets the answer head and a first box, then nothing until it closes.
// `answered`, when given, is set once the head and the box are sent.
void AnswerThenFallSilent(RawServer &server, std::atomic<bool> *answered = nullptr)
{
    server.Push([&server, answered](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, kHead + MakeBox("ftyp", "isom"));
        if (answered)
            *answered = true;
        server.WaitClose(fd);
    });
}

}  // namespace

class tst_MpegFileFetch : public QObject
{
    Q_OBJECT
private slots:
    void recordLength_data();
    void recordLength();
    void findAvcc_data();
    void findAvcc();
    void boxFraming_data();
    void boxFraming();
    void keepsTheConfigurationOfTheLastMovieBox();
    void httpAnswers_data();
    void httpAnswers();
    void refusedArguments_data();
    void refusedArguments();
    void nullTypeBufferDoesNotConnect();
    void abortEndsABlockedRead();
    void silentServerEndsAfterTheTimeout();
};

void tst_MpegFileFetch::recordLength_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("length");
    QTest::newRow("one SPS, one PPS") << Avcc({10}, {4}) << 6 + 12 + 1 + 6;
    // The SPS length is 16 bits: 300 bytes, not 300 & 0xff.
    QTest::newRow("SPS of 300 bytes") << Avcc({300}, {4}) << 6 + 302 + 1 + 6;
    QTest::newRow("two SPS, three PPS") << Avcc({10, 20}, {4, 5, 6}) << 6 + 12 + 22 + 1 + 6 + 7 + 8;
    QTest::newRow("no parameter sets") << Avcc({}, {}) << 7;
    QTest::newRow("trailer is not walked") << Avcc({10}, {4}, QByteArray(4, 'x')) << 6 + 12 + 1 + 6;
    QTest::newRow("SPS past the end") << Avcc({10}, {4}).left(12) << -1;
    QTest::newRow("PPS count missing") << Avcc({10}, {}).left(18) << -1;
    QTest::newRow("shorter than the header") << QByteArray::fromHex("0164001f") << -1;
}

void tst_MpegFileFetch::recordLength()
{
    QFETCH(QByteArray, record);
    QFETCH(int, length);
    QCOMPARE(
        MpegFileFetch::AvccRecordLength(reinterpret_cast<const uint8_t *>(record.constData()), record.size()),
        length);
}

void tst_MpegFileFetch::findAvcc_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("record");  // empty: none found
    const QByteArray plain = Avcc({25}, {4});
    QTest::newRow("one SPS, one PPS") << MovieBody(plain) << plain;
    const QByteArray big = Avcc({300}, {4});
    QTest::newRow("SPS of 300 bytes") << MovieBody(big) << big;
    const QByteArray several = Avcc({25, 26}, {4, 7});
    QTest::newRow("two of each") << MovieBody(several) << several;
    // High profiles carry chroma and bit depth fields after the sets: the whole box is taken.
    const QByteArray high = Avcc({25}, {4}, QByteArray::fromHex("fdf8f800"));
    QTest::newRow("high profile trailer") << MovieBody(high) << high;
    QTest::newRow("no avcC") << MakeBox("mvhd", QByteArray(100, '\0')) << QByteArray();
    // The record's sets reach past the movie box: nothing taken.
    const QByteArray cut = MakeBox("trak", QByteArray(20, '\0')) + Be32(200) + "avcC" + Avcc({100}, {4}).left(40);
    QTest::newRow("sets past the body") << cut << QByteArray();
    // A box size that cannot be (past the body): the sets alone end the record.
    const QByteArray bad = QByteArray(20, '\0') + Be32(5000) + "avcC" + plain + QByteArray(10, 'z');
    QTest::newRow("box size past the body") << bad << plain;
}

void tst_MpegFileFetch::findAvcc()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, record);
    int offset = -1;
    int length = -1;
    const bool found = MpegFileFetch::FindAvcc(reinterpret_cast<const uint8_t *>(body.constData()),
                                               body.size(), offset, length);
    QCOMPARE(found, !record.isEmpty());
    if (found)
        QCOMPARE(body.mid(offset, length).toHex(), record.toHex());
}

void tst_MpegFileFetch::boxFraming_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<int>>("lengths");  // what NextPartInfo gives, call after call
    QTest::addColumn<int>("connections");
    const QByteArray head = MakeBox("ftyp", "isom\0\0\0\0isom") + MakeBox("moov", MovieBody(Avcc({25}, {4})));
    const QByteArray one = MakeBox("moof", QByteArray(40, 'm')) + MakeBox("mdat", QByteArray(100, 'a'));
    const QByteArray two = MakeBox("moof", QByteArray(40, 'm')) + MakeBox("mdat", QByteArray(50, 'b'));
    // The server closes after the body: the read that finds no box header breaks the stream.
    QTest::newRow("fragments") << head + one + two << QList<int>{100, 50, 0, 100} << 2;
    QTest::newRow("box of size 0") << head + one + Be32(0) + "mdat" + QByteArray(30, 'c')
                                   << QList<int>{100, 0, 100} << 2;
    QTest::newRow("box of size 1") << head + one + Be32(1) + "mdat" + QByteArray(16, 'c')
                                   << QList<int>{100, 0, 100} << 2;
    QTest::newRow("foreign box between fragments")
        << head + one + MakeBox("free", QByteArray(8, '\0')) + two << QList<int>{100, 0, 100, 0} << 2;
    QTest::newRow("body cut short") << head + one + Be32(1000) + "mdat" + QByteArray(20, 'c')
                                    << QList<int>{100, 0, 100} << 2;
    QTest::newRow("empty media data passed over")
        << head + MakeBox("mdat", QByteArray()) + one << QList<int>{100} << 1;
    QTest::newRow("body above 10 MiB") << head + Be32(0xA00009) + "mdat" << QList<int>{0} << 1;
    QTest::newRow("not boxes at all")
        << QByteArray("<html><body>hello</body></html>") << QList<int>{0, 0} << 2;
}

void tst_MpegFileFetch::boxFraming()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<int>, lengths);
    QFETCH(int, connections);
    RawServer server;
    server.Push([&server, body](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, kHead + body);
    });
    MpegFileFetch fetch("127.0.0.1", server.Port(), "/cam/boxes", "", "", false, 10);
    QCOMPARE(fetch.TestConnect(), 0);
    char type[100] = "untouched";
    for (int expected : lengths) {
        unsigned length = 99;
        QCOMPARE(fetch.NextPartInfo(length, type, sizeof(type)), 0);
        QCOMPARE(int(length), expected);
        if (length > 0) {
            QByteArray frame(int(length), '\0');
            QCOMPARE(fetch.FetchContent(reinterpret_cast<uint8_t *>(frame.data()), length), 0);
            QCOMPARE(frame, QByteArray(int(length), length == 100 ? 'a' : 'b'));
        }
    }
    QCOMPARE(QByteArray(type), QByteArray("untouched"));
    QCOMPARE(server.Accepted(), connections);
    QVERIFY(server.Received().value(0).startsWith("GET /cam/boxes HTTP/1."));
}

void tst_MpegFileFetch::keepsTheConfigurationOfTheLastMovieBox()
{
    const QByteArray first = Avcc({25}, {4});
    const QByteArray second = Avcc({30, 31}, {4});
    const QByteArray frame = MakeBox("mdat", QByteArray(10, 'f'));
    RawServer server;
    server.Push([&server, first, frame](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, kHead + MakeBox("moov", MovieBody(first)) + frame);
    });
    server.Push([&server, frame](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, kHead + MakeBox("moov", MakeBox("mvhd", QByteArray(100, '\0'))) + frame);
    });
    server.Push([&server, second, frame](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, kHead + MakeBox("moov", MovieBody(second)) + frame);
    });
    MpegFileFetch fetch("127.0.0.1", server.Port(), "/cam", "", "", false, 10);
    QCOMPARE(fetch.GetAvccBox().size(), 0);
    const auto record = [&fetch] { return fetch.GetAvccBox(); };
    char type[8];
    unsigned length = 0;
    QCOMPARE(fetch.NextPartInfo(length, type, sizeof(type)), 0);
    QCOMPARE(length, 10u);
    QCOMPARE(record(), first);
    // The end of the first connection, then a movie box without avcC: the record stays.
    for (int call = 0; call < 2; ++call)
        QCOMPARE(fetch.NextPartInfo(length, type, sizeof(type)), 0);
    QCOMPARE(length, 10u);
    QCOMPARE(record(), first);
    for (int call = 0; call < 2; ++call)
        QCOMPARE(fetch.NextPartInfo(length, type, sizeof(type)), 0);
    QCOMPARE(record(), second);
}

void tst_MpegFileFetch::httpAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("200") << kHead << 0;
    QTest::newRow("401") << QByteArray(
                                "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n\r\n")
                         << 6;
    QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n") << 5;
    QTest::newRow("500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n") << 5;
    QTest::newRow("not HTTP") << QByteArray("ICY 200 OK\r\n\r\n") << 5;
    QTest::newRow("nothing") << QByteArray() << 4;
}

void tst_MpegFileFetch::httpAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    RawServer server;
    server.Push([&server, answer](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, answer);
    });
    MpegFileFetch fetch("127.0.0.1", server.Port(), "/cam", "", "", false, 10);
    QCOMPARE(fetch.TestConnect(), result);
}

void tst_MpegFileFetch::refusedArguments_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("path");
    QTest::newRow("no path") << "127.0.0.1" << 80 << QString();
    QTest::newRow("no host") << QString() << 80 << "/cam";
    QTest::newRow("negative port") << "127.0.0.1" << -1 << "/cam";
}

void tst_MpegFileFetch::refusedArguments()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, path);
    MpegFileFetch fetch(host.toStdString(), port, path.toStdString(), "", "", false, 10);
    char type[8];
    unsigned length = 0;
    uint8_t byte = 0;
    QCOMPARE(fetch.TestConnect(), 3);
    QCOMPARE(fetch.NextPartInfo(length, type, sizeof(type)), 3);
    QCOMPARE(fetch.FetchContent(&byte, 1), 3);
    QCOMPARE(fetch.GetAvccBox().size(), 0);
}

void tst_MpegFileFetch::nullTypeBufferDoesNotConnect()
{
    RawServer server;
    server.Push([&server](int fd) {
        server.ReadRequest(fd);
        RawServer::Send(fd, kHead);
    });
    MpegFileFetch fetch("127.0.0.1", server.Port(), "/cam", "", "", false, 10);
    unsigned length = 0;
    char type[8];
    QCOMPARE(fetch.NextPartInfo(length, nullptr, 8), 2);
    QCOMPARE(fetch.NextPartInfo(length, type, 0), 2);
    QCOMPARE(server.Accepted(), 0);
}

void tst_MpegFileFetch::abortEndsABlockedRead()
{
    RawServer server;
    std::atomic<bool> answered{false};
    AnswerThenFallSilent(server, &answered);
    MpegFileFetch fetch("127.0.0.1", server.Port(), "/cam", "", "", false, 10);
    std::atomic<int> result{-1};
    std::atomic<unsigned> length{99};
    std::thread reader([&] {
        char type[8];
        unsigned got = 99;
        result = fetch.NextPartInfo(got, type, sizeof(type));
        length = got;
    });
    QTRY_VERIFY(answered.load());  // then nothing more: the read waits for the next part
    QCOMPARE(result.load(), -1);
    QElapsedTimer timer;
    timer.start();
    fetch.AbortConnection();
    QTRY_COMPARE_WITH_TIMEOUT(result.load(), 0, 3000);
    QVERIFY(timer.elapsed() < 3000);
    QCOMPARE(length.load(), 0u);
    reader.join();
    // Final: the fetcher does not come back.
    char type[8];
    unsigned again = 99;
    QVERIFY(fetch.NextPartInfo(again, type, sizeof(type)) != 0 || again == 0);
    QCOMPARE(server.Accepted(), 1);
}

void tst_MpegFileFetch::silentServerEndsAfterTheTimeout()
{
    RawServer server;
    AnswerThenFallSilent(server);
    // One second, far below the socket's own default: the read must give up on this one.
    MpegFileFetch fetch("127.0.0.1", server.Port(), "/cam", "", "", false, 1);
    QElapsedTimer timer;
    timer.start();
    char type[8];
    unsigned length = 99;
    QCOMPARE(fetch.NextPartInfo(length, type, sizeof(type)), 0);
    QCOMPARE(length, 0u);
    QVERIFY2(timer.elapsed() >= 900 && timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(tst_MpegFileFetch)
#include "tst_MpegFileFetch.moc"
