// The websocket stream's frames and the reader that applies them: the header end and the
// NUL-ended header, configuration blocks, lengths that do not fit (the frame is dropped and
// the stream goes on), codecs kept from earlier frames, the end of a recording, request
// stamps (frames of an older request skipped, wrap-around after 127) and the cookie text.
#include <QtTest>

#include "media/ws/WsPackageData.h"
#include "media/ws/WsStreamReader.h"

namespace tst_WsStreamReader_ {

QByteArray Message(const QByteArray &header, const QByteArray &rest = QByteArray(), qint64 headerEnd = -1)
{
    QByteArray message(4, '\0');
    message += header;
    const quint32 end = headerEnd < 0 ? quint32(message.size()) : quint32(headerEnd);
    message[0] = char(end >> 24);
    message[1] = char(end >> 16);
    message[2] = char(end >> 8);
    message[3] = char(end);
    return message + rest;
}

WsPackageData Package(const QByteArray &message)
{
    WsPackageData package;
    WsPackageData::Parse(message, package);
    return package;
}

QByteArray Extra(const WsStreamReader &reader, MediaES type)
{
    const unsigned char *data = nullptr;
    int length = -1;
    reader.GetExtraData(type, data, length);
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

QByteArray ReadAll(WsStreamReader &reader)
{
    QByteArray bytes(reader.GetDataLength(), '\0');
    if (reader.Read(reinterpret_cast<unsigned char *>(bytes.data()), bytes.size()) != 0)
        return QByteArray("<failed>");
    return bytes;
}

}  // namespace tst_WsStreamReader_

using namespace tst_WsStreamReader_;

class tst_WsStreamReader : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void headerLookups_data();
    void headerLookups();
    void fill4CharToInt();
    void applyHeader_data();
    void applyHeader();
    void codecsAndBlocksLastForLaterFrames();
    void readInPieces();
    void endOfRecording();
    void staleStampIsSkipped();
    void stampWrapsAfter127();
    void supportedUrls_data();
    void supportedUrls();
    void sessionInfo_data();
    void sessionInfo();
    void extraDataOfOtherKind();
};

void tst_WsStreamReader::parse_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<qint64>("msec");
    QByteArray header144("msec=5&stamp=2&mediaType=2");
    header144.append(QByteArray(140 - header144.size(), 'x'));
    QTest::newRow("header end 0x90") << Message(header144, "frame") << true << 144
                                     << QStringList{"msec", "stamp", "mediaType"} << qint64(5);
    const QByteArray nulHeader =
        QByteArray("msec=1700000000123&stamp=7&mediaType=1") + '\0' + QByteArray("junk&vdoCodec=H264");
    QTest::newRow("header ended by NUL before L")
        << Message(nulHeader, "frame") << true << 4 + nulHeader.size()
        << QStringList{"msec", "stamp", "mediaType"} << qint64(1700000000123LL);
    QTest::newRow("header only") << Message("stamp=0&close=eof") << true << 21
                                 << QStringList{"stamp", "close"} << qint64(0);
    QTest::newRow("no msec") << Message("stamp=3", "f") << true << 11 << QStringList{"stamp"} << qint64(0);
    QTest::newRow("msec not a number")
        << Message("msec=12a", "f") << true << 12 << QStringList{"msec"} << qint64(0);
    QTest::newRow("empty header") << Message("", "frame") << true << 4 << QStringList() << qint64(0);
    QTest::newRow("shorter than 4 bytes")
        << QByteArray("\0\0", 2) << false << 0 << QStringList() << qint64(0);
    QTest::newRow("header end below 4")
        << Message("msec=1", "frame", 2) << false << 0 << QStringList() << qint64(0);
    QTest::newRow("header end beyond the message")
        << Message("msec=1", "frame", 200) << false << 0 << QStringList() << qint64(0);
    QTest::newRow("header end with the top bit set")
        << Message("msec=1", "frame", qint64(0x80000010u)) << false << 0 << QStringList() << qint64(0);
}

void tst_WsStreamReader::parse()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, valid);
    QFETCH(int, offset);
    QFETCH(QStringList, keys);
    QFETCH(qint64, msec);
    WsPackageData package;
    QCOMPARE(WsPackageData::Parse(message, package), valid);
    QCOMPARE(package.IsEmpty(), !valid);
    QCOMPARE(package.offset, offset);
    QCOMPARE(package.msec, msec);
    QCOMPARE(package.Keys(), keys);
}

void tst_WsStreamReader::headerLookups_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qint64>("number");
    QTest::newRow("plain pair") << QByteArray("stamp=7&msec=40") << "msec" << true << "40" << true << qint64(40);
    QTest::newRow("first of two pairs wins")
        << QByteArray("stamp=3&stamp=9") << "stamp" << true << "3" << true << qint64(3);
    QTest::newRow("key without =") << QByteArray("close&stamp=1") << "close" << true << "" << false << qint64(0);
    QTest::newRow("empty value") << QByteArray("vdoCodec=&a=1") << "vdoCodec" << true << "" << false << qint64(0);
    QTest::newRow("value holding =") << QByteArray("k=a=b") << "k" << true << "a=b" << false << qint64(0);
    QTest::newRow("empty pairs skipped") << QByteArray("&&mediaType=2&&") << "mediaType" << true << "2" << true
                                         << qint64(2);
    QTest::newRow("a key is not a prefix") << QByteArray("msecs=5&ms=6") << "msec" << false << "" << false
                                           << qint64(0);
    QTest::newRow("keys are case-sensitive") << QByteArray("MSEC=5") << "msec" << false << "" << false << qint64(0);
    QTest::newRow("percent-encoded value")
        << QByteArray("adoCodec=MPEG4%2DGENERIC") << "adoCodec" << true << "MPEG4-GENERIC" << false << qint64(0);
    QTest::newRow("percent-encoded number") << QByteArray("msec=1%32") << "msec" << true << "12" << true
                                            << qint64(12);
    QTest::newRow("signs and blanks") << QByteArray("msec=%20-42%20") << "msec" << true << " -42 " << true
                                      << qint64(-42);
    QTest::newRow("plus sign") << QByteArray("msec=+8") << "msec" << true << "+8" << true << qint64(8);
    QTest::newRow("sign alone") << QByteArray("msec=-") << "msec" << true << "-" << false << qint64(0);
    QTest::newRow("largest number") << QByteArray("msec=9223372036854775807") << "msec" << true
                                    << "9223372036854775807" << true << qint64(9223372036854775807LL);
    QTest::newRow("smallest number") << QByteArray("msec=-9223372036854775808") << "msec" << true
                                     << "-9223372036854775808" << true << qint64(-9223372036854775807LL - 1);
    QTest::newRow("one past the largest") << QByteArray("msec=9223372036854775808") << "msec" << true
                                          << "9223372036854775808" << false << qint64(0);
    QTest::newRow("far beyond") << QByteArray("msec=99999999999999999999999") << "msec" << true
                                << "99999999999999999999999" << false << qint64(0);
    QTest::newRow("hexadecimal is no number") << QByteArray("msec=0x10") << "msec" << true << "0x10" << false
                                              << qint64(0);
    QByteArray many;
    for (int i = 0; i < WsPackageData::kMaxPairs; ++i)
        many += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "&";
    QTest::newRow("last pair kept") << many << QStringLiteral("k%1").arg(WsPackageData::kMaxPairs - 1) << true
                                    << QString::number(WsPackageData::kMaxPairs - 1) << true
                                    << qint64(WsPackageData::kMaxPairs - 1);
    QTest::newRow("pairs past the kept ones") << many + "msec=5" << "msec" << false << "" << false << qint64(0);
}

void tst_WsStreamReader::headerLookups()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, key);
    QFETCH(bool, has);
    QFETCH(QString, value);
    QFETCH(bool, isNumber);
    QFETCH(qint64, number);
    const QByteArray latin = key.toLatin1();
    const WsPackageData package = Package(Message(header, "frame"));
    QCOMPARE(package.Has(QLatin1String(latin)), has);
    QCOMPARE(package.Value(QLatin1String(latin)), value);
    qint64 read = -77;
    QCOMPARE(package.Number(QLatin1String(latin), read), isNumber);
    QCOMPARE(read, isNumber ? number : qint64(-77));
    // The frame after the header is untouched by the look-ups.
    QCOMPARE(package.data.mid(package.offset), QByteArray("frame"));
    // A dropped package has no header any more.
    WsPackageData dropped = package;
    dropped.Drop();
    QVERIFY(!dropped.Has(QLatin1String(latin)));
    QVERIFY(dropped.Keys().isEmpty());
    // Nor has one whose bytes were replaced by fewer: nothing is read past them.
    WsPackageData replaced = package;
    replaced.data = QByteArray("\0\0\0\4", 4);
    QVERIFY(!replaced.Has(QLatin1String(latin)));
    QCOMPARE(replaced.Value(QLatin1String(latin)), QString());
}

void tst_WsStreamReader::fill4CharToInt()
{
    const unsigned char bytes[] = {0x00, 0x00, 0x00, 0x90, 0xFF};
    quint32 value = 0;
    QCOMPARE(WsPackageData::Fill4CharToInt(bytes, value), bytes + 4);
    QCOMPARE(value, quint32(144));
    QCOMPARE(WsPackageData::Fill4CharToInt(nullptr, value), static_cast<const unsigned char *>(nullptr));
}

void tst_WsStreamReader::applyHeader_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("videoExtra");
    QTest::addColumn<QByteArray>("audioExtra");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("mediaType");
    QTest::addColumn<qint64>("timestamp");
    const QByteArray sps("\0\0\0\1\x67\x42\xc0\x1e", 8);
    QTest::newRow("first frame without codec")
        << Message("msec=40&stamp=0", "pic") << true << "JPEG" << QByteArray() << QByteArray()
        << QByteArray("pic") << 1 << qint64(40000);
    QTest::newRow("video and audio codecs with blocks")
        << Message(
               "msec=1000&stamp=0&mediaType=1&vdoCodec=H264&vdoExtra=8&adoCodec=MPEG4-GENERIC&adoExtra=10",
               sps + "1|16000|\x14\x08" + "picture")
        << true << "H264;MPEG4-GENERIC" << sps << QByteArray("1|16000|\x14\x08") << QByteArray("picture") << 1
        << qint64(1000000);
    QTest::newRow("block of 25 bytes")
        << Message("vdoExtra=25&stamp=0", QByteArray(25, 'c') + "pic") << true << "JPEG"
        << QByteArray(25, 'c') << QByteArray() << QByteArray("pic") << 1 << qint64(0);
    QTest::newRow("empty video codec reads JPEG")
        << Message("vdoCodec=&adoCodec=PCMU", "a") << true << "JPEG;PCMU" << QByteArray() << QByteArray()
        << QByteArray("a") << 1 << qint64(0);
    QTest::newRow("audio codec alone names no video")
        << Message("msec=7&mediaType=2&adoCodec=PCMU&adoExtra=7", "1|8000|au") << true << ";PCMU"
        << QByteArray() << QByteArray("1|8000|") << QByteArray("au") << 2 << qint64(7000);
    QTest::newRow("audio frame") << Message("msec=7&mediaType=2", "au") << true << "JPEG" << QByteArray()
                                 << QByteArray() << QByteArray("au") << 2 << qint64(7000);
    // A time whose microseconds do not fit in 64 bits is no time: the frame keeps the last one.
    QTest::newRow("msec beyond the range of microseconds")
        << Message("msec=150044444444444444", "v") << true << "JPEG" << QByteArray() << QByteArray()
        << QByteArray("v") << 1 << qint64(0);
    QTest::newRow("negative msec beyond the range")
        << Message("msec=-9223372036854776", "v") << true << "JPEG" << QByteArray() << QByteArray()
        << QByteArray("v") << 1 << qint64(0);
    QTest::newRow("largest msec that fits")
        << Message("msec=9223372036854775", "v") << true << "JPEG" << QByteArray() << QByteArray()
        << QByteArray("v") << 1 << qint64(9223372036854775000LL);
    QTest::newRow("other media type reads video")
        << Message("mediaType=5", "v") << true << "JPEG" << QByteArray() << QByteArray() << QByteArray("v")
        << 1 << qint64(0);
    QTest::newRow("block fills the message")
        << Message("vdoExtra=3", "abc") << true << "JPEG" << QByteArray("abc") << QByteArray() << QByteArray()
        << 1 << qint64(0);
    // Lengths that do not fit: the frame is dropped whole (an empty part) and nothing of its
    // header is used.
    QTest::newRow("video block above 1024")
        << Message("vdoCodec=H265&vdoExtra=1025", QByteArray(1100, 'x')) << true << "JPEG" << QByteArray()
        << QByteArray() << QByteArray() << 1 << qint64(0);
    QTest::newRow("video block beyond the message")
        << Message("msec=9&vdoExtra=500", QByteArray(10, 'x')) << true << "JPEG" << QByteArray()
        << QByteArray() << QByteArray() << 1 << qint64(0);
    QTest::newRow("audio block beyond what the video block left")
        << Message("vdoExtra=4&adoCodec=PCMU&adoExtra=10", QByteArray(12, 'x')) << true << "JPEG"
        << QByteArray() << QByteArray() << QByteArray() << 1 << qint64(0);
    QTest::newRow("audio block above 1024")
        << Message("adoExtra=1025", QByteArray(1030, 'x')) << true << "JPEG" << QByteArray() << QByteArray()
        << QByteArray() << 1 << qint64(0);
    QTest::newRow("negative length") << Message("vdoExtra=-4", "abcd") << true << "JPEG" << QByteArray()
                                     << QByteArray() << QByteArray() << 1 << qint64(0);
    QTest::newRow("length not a number") << Message("adoExtra=ten", "abcd") << true << "JPEG" << QByteArray()
                                         << QByteArray() << QByteArray() << 1 << qint64(0);
    QTest::newRow("block of exactly 1024")
        << Message("vdoExtra=1024", QByteArray(1024, 'k') + "p") << true << "JPEG" << QByteArray(1024, 'k')
        << QByteArray() << QByteArray("p") << 1 << qint64(0);
}

void tst_WsStreamReader::applyHeader()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, prepared);
    QFETCH(QString, codec);
    QFETCH(QByteArray, videoExtra);
    QFETCH(QByteArray, audioExtra);
    QFETCH(QByteArray, frame);
    QFETCH(int, mediaType);
    QFETCH(qint64, timestamp);
    WsStreamReader reader(nullptr, QStringLiteral("ws://h/vtry_webstream_task/"));
    QCOMPARE(reader.TakePackage(Package(message)), prepared);
    QCOMPARE(reader.GetCodec(), codec);
    QCOMPARE(Extra(reader, MEDIA_ES_VIDEO), videoExtra);
    QCOMPARE(Extra(reader, MEDIA_ES_AUDIO), audioExtra);
    QCOMPARE(reader.GetDataLength(), frame.size());
    QCOMPARE(reader.GetMediaType(), mediaType);
    QCOMPARE(reader.GetTimestamp(), timestamp);
    if (!frame.isEmpty()) {
        QCOMPARE(ReadAll(reader), frame);
        QCOMPARE(reader.GetDataLength(), 0);
    }
    QVERIFY(!reader.isEOF());
}

void tst_WsStreamReader::codecsAndBlocksLastForLaterFrames()
{
    WsStreamReader reader(nullptr, QString());
    QVERIFY(reader.TakePackage(
        Package(Message("msec=1&vdoCodec=H265&vdoExtra=2&adoCodec=PCMA&adoExtra=7", "vv1|8000|f1"))));
    QCOMPARE(ReadAll(reader), QByteArray("f1"));
    QVERIFY(reader.TakePackage(Package(Message("msec=2&mediaType=2", "a2"))));
    QCOMPARE(reader.GetCodec(), QStringLiteral("H265;PCMA"));
    QCOMPARE(Extra(reader, MEDIA_ES_VIDEO), QByteArray("vv"));
    QCOMPARE(Extra(reader, MEDIA_ES_AUDIO), QByteArray("1|8000|"));
    QCOMPARE(reader.GetMediaType(), 2);
    QCOMPARE(ReadAll(reader), QByteArray("a2"));
    // A dropped frame changes nothing of what earlier frames set.
    QVERIFY(reader.TakePackage(Package(Message("msec=3&vdoCodec=JPEG&vdoExtra=900", "x"))));
    QCOMPARE(reader.GetCodec(), QStringLiteral("H265;PCMA"));
    QCOMPARE(reader.GetTimestamp(), qint64(2000));
    QCOMPARE(reader.GetDataLength(), 0);
}

void tst_WsStreamReader::readInPieces()
{
    WsStreamReader reader(nullptr, QString());
    QVERIFY(reader.TakePackage(Package(Message("msec=1", "abcdef"))));
    unsigned char buffer[4] = {};
    QCOMPARE(reader.Read(buffer, 4), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 4), QByteArray("abcd"));
    QCOMPARE(reader.GetDataLength(), 2);
    QCOMPARE(reader.Read(buffer, 4), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 2), QByteArray("ef"));
    QCOMPARE(reader.GetDataLength(), 0);
}

void tst_WsStreamReader::endOfRecording()
{
    WsStreamReader reader(nullptr, QString());
    QVERIFY(!reader.TakePackage(Package(Message("stamp=0&close=eof"))));
    QVERIFY(reader.isEOF());
    QCOMPARE(reader.GetDataLength(), 0);
    // A new request (a seek) clears the end.
    reader.WriteData(QStringLiteral("stmSrc=1&start=0"), true);
    QVERIFY(!reader.isEOF());
    // Any other close ends the stream as a failure, not as the end of a recording.
    QVERIFY(!reader.TakePackage(Package(Message("stamp=1&close=error", "trailing"))));
    QVERIFY(!reader.isEOF());
    QCOMPARE(reader.GetDataLength(), 0);
    // Close is case-sensitive.
    QVERIFY(!reader.TakePackage(Package(Message("stamp=1&close=EOF"))));
    QVERIFY(!reader.isEOF());
    // An aborted reader is never at the end.
    QVERIFY(!reader.TakePackage(Package(Message("stamp=1&close=eof"))));
    QVERIFY(reader.isEOF());
    reader.AbortDataRead();
    QVERIFY(!reader.isEOF());
}

void tst_WsStreamReader::staleStampIsSkipped()
{
    WsStreamReader reader(nullptr, QString());
    QVERIFY(reader.TakePackage(Package(Message("msec=1&stamp=0&vdoCodec=H264", "old"))));
    QCOMPARE(ReadAll(reader), QByteArray("old"));
    reader.WriteData(QStringLiteral("start=5"), true);
    QCOMPARE(reader.GetStamp(), 1);
    // A frame still in flight under the old stamp: an empty part, its header ignored.
    QVERIFY(reader.TakePackage(Package(Message("msec=2&stamp=0&vdoCodec=H265", "late"))));
    QCOMPARE(reader.GetDataLength(), 0);
    QCOMPARE(reader.GetCodec(), QStringLiteral("H264"));
    QCOMPARE(reader.GetTimestamp(), qint64(1000));
    // A frame without a stamp reads as stamp 0.
    QVERIFY(reader.TakePackage(Package(Message("msec=3", "nostamp"))));
    QCOMPARE(reader.GetDataLength(), 0);
    QVERIFY(reader.TakePackage(Package(Message("msec=4&stamp=1", "new"))));
    QCOMPARE(ReadAll(reader), QByteArray("new"));
    // A query without a new stamp keeps it.
    reader.WriteData(QStringLiteral("x=1"), false);
    QCOMPARE(reader.GetStamp(), 1);
}

void tst_WsStreamReader::stampWrapsAfter127()
{
    WsStreamReader reader(nullptr, QString());
    for (int i = 0; i < 127; ++i)
        reader.WriteData(QStringLiteral("q"), true);
    QCOMPARE(reader.GetStamp(), 127);
    QVERIFY(reader.TakePackage(Package(Message("stamp=127&msec=1", "held"))));
    QCOMPARE(reader.GetDataLength(), 4);
    // The 128th new stamp is 0 and drops the frame in hand like any other.
    reader.WriteData(QStringLiteral("q"), true);
    QCOMPARE(reader.GetStamp(), 0);
    QCOMPARE(reader.GetDataLength(), 0);
    QVERIFY(reader.TakePackage(Package(Message("stamp=0&msec=2", "wrapped"))));
    QCOMPARE(ReadAll(reader), QByteArray("wrapped"));
}

void tst_WsStreamReader::supportedUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("supported");
    QTest::newRow("live") << "ws://10.0.0.2:5000/vtry_webstream_task/?camId=3&method=MixStream" << true;
    QTest::newRow("secure") << "wss://host:5001/vtry_webstream_task/?stmSrc=1&start=5" << true;
    QTest::newRow("push channel") << "ws://host:5000/vtry_message_task/" << false;
    QTest::newRow("multipart http") << "http://host:5000/webapi/stream.cgi?camId=1" << false;
    QTest::newRow("case differs") << "ws://host/VTRY_WEBSTREAM_TASK/" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_WsStreamReader::supportedUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, supported);
    WsStreamReader reader(nullptr, QStringLiteral("ws://h/vtry_webstream_task/"));
    reader.SetMediaURL(url);
    QCOMPARE(reader.IsSupported(), supported);
}

void tst_WsStreamReader::sessionInfo_data()
{
    QTest::addColumn<QString>("cookie");
    QTest::addColumn<QString>("sid");
    QTest::addColumn<QString>("dual");
    QTest::newRow("session only") << "id=abc123"
                                  << "abc123"
                                  << "";
    QTest::newRow("with dual authentication") << "id=abc; vnt_dual_auth=xyz"
                                              << "abc"
                                              << "xyz";
    QTest::newRow("part without =") << "id=abc; garbage"
                                    << "abc"
                                    << "";
    QTest::newRow("later parts win") << "id=one;id=two"
                                     << "two"
                                     << "";
    QTest::newRow("value with = is ignored") << "id=a=b; vnt_dual_auth=d"
                                             << ""
                                             << "d";
    QTest::newRow("empty parts kept and skipped") << ";;id=s;;"
                                                  << "s"
                                                  << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_WsStreamReader::sessionInfo()
{
    QFETCH(QString, cookie);
    QFETCH(QString, sid);
    QFETCH(QString, dual);
    const CrvSessionInfo session = WsStreamReader::GetSessionInfo(cookie);
    QCOMPARE(session.sid, sid);
    QCOMPARE(session.dualAuthCookie, dual);
    QVERIFY(session.token.isEmpty());
    QVERIFY(session.deviceId.isEmpty());
}

void tst_WsStreamReader::extraDataOfOtherKind()
{
    WsStreamReader reader(nullptr, QString());
    const unsigned char *data = reinterpret_cast<const unsigned char *>("x");
    int length = 5;
    reader.GetExtraData(static_cast<MediaES>(3), data, length);
    QVERIFY(!data);
    QCOMPARE(length, 0);
}

QTEST_GUILESS_MAIN(tst_WsStreamReader)
#include "tst_WsStreamReader.moc"
