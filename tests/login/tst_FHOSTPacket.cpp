// LAN discovery packets: writing and reading back, and what the reader refuses.
#include <QtTest>
#include <cstring>

#include "login/findhost/FHOSTPacket.h"

namespace {
const QByteArray kHeader = QByteArray::fromHex("12345678424f5256");

QByteArray Int(uint8_t id, uint32_t value)
{
    QByteArray out;
    out.append(char(id)).append(char(4));
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray Text(uint8_t id, const QByteArray &text)
{
    return QByteArray().append(char(id)).append(char(text.size())) + text;
}

QByteArray Basic(uint32_t type = 2)
{
    return kHeader + Int(0x01, type) + Int(0xA4, 0x01020000);
}

int Read(const QByteArray &packet, NASINFO &info)
{
    std::memset(&info, 0, sizeof(info));
    return FHOSTPacketRead(nullptr, reinterpret_cast<const uint8_t *>(packet.constData()), packet.size(),
                           &info);
}
}  // namespace

class TestFHOSTPacket : public QObject
{
    Q_OBJECT

private slots:
    void writeThenRead()
    {
        FHOSTSendList list;
        std::memset(&list, 0, sizeof(list));
        const uint32_t type = 2, a4 = 0x01020000, port = 5001, a6 = 120, v85 = 0xDEADBEEF;
        const uint32_t ip = 0x0403020A;  // 10.2.3.4 with the bytes in address order
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x01, &type, 4), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0xA4, &a4, 4), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x11, "Front Desk", 10), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x12, &ip, 4), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x75, &port, 4), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x78, "CRV-4000", 8), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x7F, "9.2.1-1234", 10), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x85, &v85, 4), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0xA6, &a6, 4), 0);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x11, "Front Desk", 10), 0);  // no second id
        QCOMPARE(list.count, 9);
        QCOMPARE(FHOSTSendPktIDSet(nullptr, &list, 0x99, &a6, 4), -1);
        std::vector<uint8_t> out(4);  // too small: grown
        const int length = FHOSTPacketWrite(nullptr, out, &list);
        QVERIFY(length > FHOSTHeaderSize);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.data()), 8), kHeader);
        NASINFO info;
        QCOMPARE(Read(QByteArray(reinterpret_cast<const char *>(out.data()), length), info), length);
        QCOMPARE(info.pktType, 2u);
        QCOMPARE(QByteArray(info.name), QByteArray("Front Desk"));
        QCOMPARE(info.ip, ip);
        QCOMPARE(info.port, 5001u);
        QCOMPARE(QByteArray(info.model), QByteArray("CRV-4000"));
        QCOMPARE(QByteArray(info.version), QByteArray("9.2.1-1234"));
        QCOMPARE(info.values[5], 0xDEADBEEFu);
        QCOMPARE(info.valueA6, 120u);
    }

    void longTextInPieces_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("one piece") << 200;
        QTest::newRow("0x2A and two 0x72 pieces") << 700;
        QTest::newRow("up to the limit") << 1536;
    }

    void longTextInPieces()
    {
        QFETCH(int, length);
        FHOSTSendList list;
        std::memset(&list, 0, sizeof(list));
        const uint32_t type = 2, a4 = 1;
        FHOSTSendPktIDSet(nullptr, &list, 0x01, &type, 4);
        FHOSTSendPktIDSet(nullptr, &list, 0xA4, &a4, 4);
        QByteArray text(length, 'x');
        for (int i = 0; i < length; ++i)
            text[i] = char('a' + i % 26);
        FHOSTSendPktIDSet(nullptr, &list, 0x2A, text.constData(), length);
        std::vector<uint8_t> out;
        const int written = FHOSTPacketWrite(nullptr, out, &list);
        QVERIFY(written > 0);
        const QByteArray packet(reinterpret_cast<const char *>(out.data()), written);
        QCOMPARE(packet.count(char(0x72)) >= (length - 1) / 255, true);
        NASINFO info;
        QCOMPARE(Read(packet, info), written);
        QCOMPARE(QByteArray(info.longText), text);
    }

    void readerRejects_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::newRow("header only") << kHeader;
        QTest::newRow("wrong header")
            << QByteArray::fromHex("12345678424f5257") + Int(0x01, 2) + Int(0xA4, 1);
        QTest::newRow("no packet type") << kHeader + Int(0xA4, 1);
        QTest::newRow("no 0xA4") << kHeader + Int(0x01, 2);
        QTest::newRow("packet type as 2 bytes only")
            << kHeader + QByteArray::fromHex("01020200") + Int(0xA4, 1);
        QTest::newRow("network setting") << Basic(3);
        QTest::newRow("value runs past the end") << Basic() + QByteArray::fromHex("1110414243");
        QTest::newRow("lone id byte at the end") << Basic() + QByteArray::fromHex("11");
        QByteArray many = Basic();
        for (int i = 0; i < 63; ++i)
            many += Int(0x10, uint32_t(i));
        QTest::newRow("65 elements") << many;
    }

    void readerRejects()
    {
        QFETCH(QByteArray, packet);
        NASINFO info;
        QCOMPARE(Read(packet, info), 0);
    }

    void readerKeepsNeighboursIntact_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("model");
        QTest::newRow("name filling its whole field is refused")
            << Text(0x11, QByteArray(36, 'n')) << QByteArray() << QByteArray("M");
        QTest::newRow("name one below capacity")
            << Text(0x11, QByteArray(35, 'n')) << QByteArray(35, 'n') << QByteArray("M");
        QTest::newRow("copy stops at a zero byte")
            << Text(0x11, QByteArray("ab\0cd", 5)) << QByteArray("ab") << QByteArray("M");
        QTest::newRow("integer of 3 bytes not taken")
            << QByteArray::fromHex("7503010203") << QByteArray() << QByteArray("M");
        QTest::newRow("unknown id skipped")
            << QByteArray::fromHex("ee03414243") << QByteArray() << QByteArray("M");
    }

    void readerKeepsNeighboursIntact()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, model);
        const QByteArray packet = Basic() + element + Text(0x78, "M");
        NASINFO info;
        QCOMPARE(Read(packet, info), packet.size());
        QCOMPARE(QByteArray(info.name, int(strnlen(info.name, sizeof(info.name)))), name);
        QCOMPARE(QByteArray(info.model), model);
        QCOMPARE(info.port, 0u);
    }

    void sendPktIdAddAppends()
    {
        FHOSTSendList list;
        std::memset(&list, 0, sizeof(list));
        QCOMPARE(FHOSTSendPktIDAdd(&list, 0x01, 0xA4, 0x11, 0), 3);
        QCOMPARE(list.count, 3);
        QCOMPARE(int(list.ids[2]), 0x11);
    }

    void writeRefusesUnknownAndOverlongText()
    {
        FHOSTSendList list;
        std::memset(&list, 0, sizeof(list));
        FHOSTSendPktIDAdd(&list, 0x99, 0);
        std::vector<uint8_t> out;
        QCOMPARE(FHOSTPacketWrite(nullptr, out, &list), 0);
        std::memset(&list, 0, sizeof(list));
        QByteArray text(400, 't');
        FHOSTSendPktIDSet(nullptr, &list, 0x4A, text.constData(), text.size());
        QCOMPARE(FHOSTPacketWrite(nullptr, out, &list), 0);
    }
};

QTEST_MAIN(TestFHOSTPacket)
#include "tst_FHOSTPacket.moc"
