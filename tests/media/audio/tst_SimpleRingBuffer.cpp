// The mixer's byte ring: all-or-nothing writes, wrap-around on both sides, partial reads and
// removals, and Clear that drops only above its limit.
#include <QtTest>

#include "media/audio/SimpleRingBuffer.h"

namespace tst_SimpleRingBuffer_ {

// Bytes counting up from `first`.
QByteArray Bytes(int len, int first)
{
    QByteArray bytes;
    for (int i = 0; i < len; ++i)
        bytes.append(static_cast<char>(first + i));
    return bytes;
}

}  // namespace tst_SimpleRingBuffer_

using namespace tst_SimpleRingBuffer_;

class tst_SimpleRingBuffer : public QObject
{
    Q_OBJECT
private slots:
    void operations_data();
    void operations();
    void wrapKeepsOrder();
    void zeroCapacityHoldsNothing();
};

// Each row fills a fresh ring with `fill` bytes, reads `consumed` of them back, then runs `op`
// with `arg`. `result` is the count that call must return and `left` the bytes still held
// afterwards: fill - consumed + result for a write, fill - consumed - result for the others.
void tst_SimpleRingBuffer::operations_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("fill");      // bytes written first
    QTest::addColumn<int>("consumed");  // of those, read again (moves the read position)
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("arg");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("left");
    QTest::newRow("write that does not fit is refused") << 8 << 6 << 0 << "write" << 3 << 0 << 6;
    QTest::newRow("write that fits exactly") << 8 << 6 << 0 << "write" << 2 << 2 << 8;
    // After 6 bytes in and 4 out, 2 are held at positions 4 and 5. The five new bytes go to 6, 7,
    // 0, 1 and 2, which makes 7 held.
    QTest::newRow("write wraps the end") << 8 << 6 << 4 << "write" << 5 << 5 << 7;
    QTest::newRow("write into a full ring") << 4 << 4 << 0 << "write" << 1 << 0 << 4;
    QTest::newRow("read takes what is there") << 8 << 3 << 0 << "read" << 5 << 3 << 0;
    QTest::newRow("read of an empty ring") << 8 << 0 << 0 << "read" << 5 << 0 << 0;
    QTest::newRow("remove part") << 8 << 6 << 0 << "remove" << 4 << 4 << 2;
    // Two of the six bytes are already read, so removing 100 can drop only the remaining 4 and
    // must report 4.
    QTest::newRow("remove more than held") << 8 << 6 << 2 << "remove" << 100 << 4 << 0;
    // The limit is compared strictly: 100 bytes at limit 100 stay, while 101 in the next row go
    // completely, not just the one in excess.
    QTest::newRow("clear at its limit drops nothing") << 200 << 100 << 0 << "clear" << 100 << 0 << 100;
    QTest::newRow("clear above its limit drops all") << 200 << 101 << 0 << "clear" << 100 << 101 << 0;
    QTest::newRow("clear(0) empties") << 8 << 1 << 0 << "clear" << 0 << 1 << 0;
    QTest::newRow("clear(0) of an empty ring") << 8 << 0 << 0 << "clear" << 0 << 0 << 0;
}

void tst_SimpleRingBuffer::operations()
{
    QFETCH(int, capacity);
    QFETCH(int, fill);
    QFETCH(int, consumed);
    QFETCH(QString, op);
    QFETCH(int, arg);
    QFETCH(int, result);
    QFETCH(int, left);
    SimpleRingBuffer ring(capacity);
    const QByteArray in = Bytes(fill, 1);
    // A row's `fill` must not exceed its capacity, or the write returns 0 and the row stops here
    // before its operation runs.
    QCOMPARE(ring.Write(reinterpret_cast<const unsigned char *>(in.constData()), fill), fill);
    // The spare 100 bytes give room to rows that ask for more than the ring holds.
    QByteArray sink(capacity + 100, '\0');
    QCOMPARE(ring.Read(reinterpret_cast<unsigned char *>(sink.data()), consumed), consumed);
    int got = -1;
    if (op == QLatin1String("write")) {
        const QByteArray more = Bytes(arg, 100);
        got = ring.Write(reinterpret_cast<const unsigned char *>(more.constData()), arg);
    } else if (op == QLatin1String("read")) {
        got = ring.Read(reinterpret_cast<unsigned char *>(sink.data()), arg);
    } else if (op == QLatin1String("remove")) {
        got = ring.Remove(arg);
    } else {
        // Any other op name ends up here, so a new operation needs its own branch above.
        got = ring.Clear(arg);
    }
    QCOMPARE(got, result);
    QCOMPARE(ring.Peak(), left);
    QCOMPARE(ring.IsEmpty(), left == 0);
}

void tst_SimpleRingBuffer::wrapKeepsOrder()
{
    SimpleRingBuffer ring(8);
    const QByteArray a = Bytes(6, 1);
    const QByteArray b = Bytes(2, 50);
    const QByteArray c = Bytes(4, 80);
    QByteArray out(16, '\0');
    ring.Write(reinterpret_cast<const unsigned char *>(a.constData()), a.size());
    QCOMPARE(ring.Read(reinterpret_cast<unsigned char *>(out.data()), 5), 5);
    QCOMPARE(out.left(5), a.left(5));
    // Read position 5, write position 6: both wrap now.
    ring.Write(reinterpret_cast<const unsigned char *>(b.constData()), b.size());
    // The last byte of `a` sits at position 5 and `b` fills 6 and 7, so `c` lands at 0 to 3: 1 + 2
    // + 4 = 7 bytes held.
    ring.Write(reinterpret_cast<const unsigned char *>(c.constData()), c.size());
    QCOMPARE(ring.Peak(), 7);
    // This drops the leftover byte of `a`, so the next read starts exactly at `b`.
    QCOMPARE(ring.Remove(1), 1);
    // Asking for 16 gives the 6 held: two from the end of the storage, then four from its start.
    QCOMPARE(ring.Read(reinterpret_cast<unsigned char *>(out.data()), 16), 6);
    QCOMPARE(out.left(6), b + c);
}

void tst_SimpleRingBuffer::zeroCapacityHoldsNothing()
{
    SimpleRingBuffer ring(0);
    const unsigned char byte = 1;
    QCOMPARE(ring.Write(&byte, 1), 0);
    QVERIFY(ring.IsEmpty());
    QCOMPARE(ring.Clear(0), 0);
}

QTEST_GUILESS_MAIN(tst_SimpleRingBuffer)
#include "tst_SimpleRingBuffer.moc"
