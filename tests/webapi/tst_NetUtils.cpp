// Address parsing (IPv4 and IPv6 with ports, embedded IPv4, brackets), local-address
// classification, default ports and the byte difference helper.

#include <QtTest>

#include "webapi/MathUtils.h"
#include "webapi/NetUtils.h"

// Table-driven checks of the address helpers, which take plain C strings and fill caller-owned
// arrays. Qt Test runs each slot whose name ends in _data first, then calls the slot of the same
// name once per row, with QFETCH reading the columns by name. The parse slots run every text
// through both the parser and its yes/no counterpart, so the two must agree on what is valid. The
// rows also pin lenient readings, so tightening a parser will make some of them fail.
typedef QList<unsigned int> Words;
// Test columns hold their values by meta type, so Words needs one before addColumn and QFETCH can
// carry it.
Q_DECLARE_METATYPE(Words)

class tst_NetUtils : public QObject
{
    Q_OBJECT
private slots:
    void ipv4_data();
    void ipv4();
    void ipv6_data();
    void ipv6();
    void local_data();
    void local();
    void defaultPortAndAbsDiff();
};

// The expected port is -1 when the text has none, which keeps it apart from an explicit port 0. In
// the rows marked invalid, ip and port are mere filler: ipv4() does not read them into any
// comparison.
void tst_NetUtils::ipv4_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Words>("ip");
    QTest::addColumn<int>("port");
    QTest::newRow("plain") << QByteArray("1.2.3.4") << true << Words{1, 2, 3, 4} << -1;
    QTest::newRow("all ones") << QByteArray("255.255.255.255") << true << Words{255, 255, 255, 255} << -1;
    QTest::newRow("port 0") << QByteArray("1.2.3.4:0") << true << Words{1, 2, 3, 4} << 0;
    QTest::newRow("port 65535") << QByteArray("1.2.3.4:65535") << true << Words{1, 2, 3, 4} << 65535;
    // A leading zero does not switch to octal, where 010 would be 8.
    QTest::newRow("octet 010 reads as ten") << QByteArray("010.0.0.1") << true << Words{10, 0, 0, 1} << -1;
    // The blank decides: what follows it is ignored, while the same kind of text directly behind
    // the digits, as in 80x below, makes the address invalid.
    QTest::newRow("text after a blank behind the port")
        << QByteArray("1.2.3.4:80 more") << true << Words{1, 2, 3, 4} << 80;
    QTest::newRow("blanks before numbers") << QByteArray(" 1. 2.3.4 ") << true << Words{1, 2, 3, 4} << -1;
    QTest::newRow("octet 256") << QByteArray("256.1.1.1") << false << Words{} << 0;
    QTest::newRow("three octets") << QByteArray("1.2.3") << false << Words{} << 0;
    QTest::newRow("five octets") << QByteArray("1.2.3.4.5") << false << Words{} << 0;
    QTest::newRow("lone colon") << QByteArray("1.2.3.4:") << false << Words{} << 0;
    QTest::newRow("empty") << QByteArray("") << false << Words{} << 0;
    QTest::newRow("port 65536") << QByteArray("1.2.3.4:65536") << false << Words{} << 0;
    QTest::newRow("negative port") << QByteArray("1.2.3.4:-1") << false << Words{} << 0;
    QTest::newRow("rest not a port") << QByteArray("1.2.3.4abc") << false << Words{} << 0;
    QTest::newRow("port with text") << QByteArray("1.2.3.4:80x") << false << Words{} << 0;
    QTest::newRow("negative octet") << QByteArray("1.-2.3.4") << false << Words{} << 0;
}

void tst_NetUtils::ipv4()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(Words, ip);
    QFETCH(int, port);
    // Start values that no valid row expects, so an output left unwritten on success, or written
    // on failure, shows up in the comparisons.
    unsigned int out[4] = {91, 92, 93, 94};
    int outPort = 12345;
    QCOMPARE(NetUtils::ParseIPv4(text.constData(), out, &outPort), valid ? 0 : -1);
    QCOMPARE(NetUtils::IsIPv4(text.constData()), valid);
    if (valid) {
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((Words{out[0], out[1], out[2], out[3]}), ip);
        QCOMPARE(outPort, port);
    } else {
        // Outputs are untouched on failure.
        QCOMPARE((Words{out[0], out[1], out[2], out[3]}), (Words{91, 92, 93, 94}));
        QCOMPARE(outPort, 12345);
    }
}

void tst_NetUtils::ipv6_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Words>("ip");
    QTest::addColumn<int>("port");
    QTest::newRow("loopback") << QByteArray("::1") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << -1;
    QTest::newRow("trailing double colon")
        << QByteArray("1::") << true << Words{1, 0, 0, 0, 0, 0, 0, 0} << -1;
    QTest::newRow("eight groups") << QByteArray("1:2:3:4:5:6:7:8") << true << Words{1, 2, 3, 4, 5, 6, 7, 8}
                                  << -1;
    // Hex digits are read in either case, and the double colon stands for the six zero groups in
    // between.
    QTest::newRow("upper-case digits")
        << QByteArray("FE80::AbCd") << true << Words{0xfe80, 0, 0, 0, 0, 0, 0, 0xabcd} << -1;
    // Accepted with the same result as ::1.
    QTest::newRow("single leading colon") << QByteArray(":1") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << -1;
    // The four octets fill the last two groups in pairs: 1 * 256 + 2 = 0x102 and 3 * 256 + 4 =
    // 0x304.
    QTest::newRow("embedded IPv4") << QByteArray("::ffff:1.2.3.4") << true
                                   << Words{0, 0, 0, 0, 0, 0xffff, 0x102, 0x304} << -1;
    QTest::newRow("embedded IPv4 bracketed with port")
        << QByteArray("[::ffff:1.2.3.4]:80") << true << Words{0, 0, 0, 0, 0, 0xffff, 0x102, 0x304} << 80;
    QTest::newRow("bracketed") << QByteArray("[::1]") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << -1;
    QTest::newRow("bracketed with port")
        << QByteArray("[::1]:8080") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << 8080;
    // Without brackets a port cannot be told from a group, so 8080 is read as hexadecimal 0x8080
    // and the port stays -1.
    QTest::newRow("unbracketed last group looks like a port")
        << QByteArray("::1:8080") << true << Words{0, 0, 0, 0, 0, 0, 1, 0x8080} << -1;
    QTest::newRow("missing closing bracket")
        << QByteArray("[::1") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << -1;
    QTest::newRow("text before the bracket")
        << QByteArray("[::1x]") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << -1;
    // The zone id is left out of the groups and the port is expected as -1. The same zone id
    // without brackets is invalid, as a row below shows.
    QTest::newRow("bracketed zone id")
        << QByteArray("[fe80::1%eth0]:80") << true << Words{0xfe80, 0, 0, 0, 0, 0, 0, 1} << -1;
    QTest::newRow("trailing blanks") << QByteArray("::1  ") << true << Words{0, 0, 0, 0, 0, 0, 0, 1} << -1;
    QTest::newRow("lone double colon") << QByteArray("::") << false << Words{} << 0;
    // Fewer than eight groups are valid only when a double colon fills the gap.
    QTest::newRow("seven groups without double colon")
        << QByteArray("1:2:3:4:5:6:7") << false << Words{} << 0;
    QTest::newRow("nine groups") << QByteArray("1:2:3:4:5:6:7:8:9") << false << Words{} << 0;
    // With two gaps there is no telling how many zero groups belong to each.
    QTest::newRow("two double colons") << QByteArray("1::2::3") << false << Words{} << 0;
    QTest::newRow("five-digit group") << QByteArray("12345::1") << false << Words{} << 0;
    QTest::newRow("empty") << QByteArray("") << false << Words{} << 0;
    QTest::newRow("IPv4 alone") << QByteArray("1.2.3.4") << false << Words{} << 0;
    QTest::newRow("port without colon") << QByteArray("[::1]8080") << false << Words{} << 0;
    QTest::newRow("unbracketed zone id") << QByteArray("fe80::1%eth0") << false << Words{} << 0;
    QTest::newRow("leading blank") << QByteArray(" ::1") << false << Words{} << 0;
}

void tst_NetUtils::ipv6()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(Words, ip);
    QFETCH(int, port);
    unsigned int out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    int outPort = 12345;
    QCOMPARE(NetUtils::ParseIPv6(text.constData(), out, &outPort), valid ? 0 : -1);
    QCOMPARE(NetUtils::IsIPv6(text.constData()), valid);
    if (valid) {
        QCOMPARE((Words{out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7]}), ip);
        QCOMPARE(outPort, port);
    } else {
        // On failure the port and the first word are compared; the other seven words are not
        // pinned by this test.
        QCOMPARE(outPort, 12345);
        QCOMPARE(out[0], 9u);
    }
}

// The rows sit on both sides of the range edges: for 172.x the second octet must be 16 to 31, so
// 15 and 32 are out. Loopback and link-local addresses count as not local in both families.
void tst_NetUtils::local_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("local");
    QTest::newRow("10/8") << QByteArray("10.1.2.3") << true;
    QTest::newRow("172.15") << QByteArray("172.15.0.1") << false;
    QTest::newRow("172.16") << QByteArray("172.16.0.1") << true;
    QTest::newRow("172.31") << QByteArray("172.31.255.255") << true;
    QTest::newRow("172.32") << QByteArray("172.32.0.1") << false;
    QTest::newRow("192.168") << QByteArray("192.168.1.1") << true;
    QTest::newRow("192.169") << QByteArray("192.169.0.1") << false;
    QTest::newRow("loopback v4") << QByteArray("127.0.0.1") << false;
    QTest::newRow("link-local v4") << QByteArray("169.254.1.1") << false;
    QTest::newRow("fc00") << QByteArray("fc00::1") << true;
    QTest::newRow("fd12") << QByteArray("fd12::1") << true;
    QTest::newRow("fe80") << QByteArray("fe80::1") << false;
    QTest::newRow("loopback v6") << QByteArray("::1") << false;
}

void tst_NetUtils::local()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, local);
    int port = 0;
    unsigned int v4[4];
    unsigned int v6[8];
    // The IPv4 parser picks the branch. An IPv4 row that stopped parsing would not slip through:
    // it falls to the IPv6 parser, which rejects a bare IPv4 address, and the row fails there.
    // QCOMPARE returns from the slot on failure, so v6 is not read while unset.
    if (NetUtils::ParseIPv4(text.constData(), v4, &port) == 0) {
        QCOMPARE(NetUtils::IsLocalAddressv4(v4), local);
    } else {
        QCOMPARE(NetUtils::ParseIPv6(text.constData(), v6, &port), 0);
        QCOMPARE(NetUtils::IsLocalAddressv6(v6), local);
    }
}

void tst_NetUtils::defaultPortAndAbsDiff()
{
    QCOMPARE(NetUtils::GetDefaultPort(true), 443);
    QCOMPARE(NetUtils::GetDefaultPort(false), 80);
    // Both argument orders must give the same distance. A plain byte subtraction of 3 - 250 would
    // wrap to 9 instead of 247. The casts give QCOMPARE the same type on both sides and print the
    // result as a number.
    QCOMPARE(int(MathUtils::AbsDiff(3, 250)), 247);
    QCOMPARE(int(MathUtils::AbsDiff(250, 3)), 247);
    QCOMPARE(int(MathUtils::AbsDiff(7, 7)), 0);
    QCOMPARE(int(MathUtils::AbsDiff(0, 255)), 255);
}

// Runs the slots without creating an application object, so a test added here cannot rely on an
// event loop.
QTEST_APPLESS_MAIN(tst_NetUtils)
#include "tst_NetUtils.moc"
