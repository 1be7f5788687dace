// Zero-padded numbers of the sort keys: the text QString::arg gives with a '0' fill, written in
// place, nothing past the characters counted.
#include <limits>

#include <QtTest>

#include "core/PaddedNumber.h"

class TestPaddedNumber : public QObject
{
    Q_OBJECT
private slots:
    void writes_data();
    void writes();
};

void TestPaddedNumber::writes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    QTest::newRow("zero, no width") << 0 << 0 << "0";
    QTest::newRow("zero, width 8") << 0 << 8 << "00000000";
    QTest::newRow("one digit, width 3") << 7 << 3 << "007";
    QTest::newRow("as wide as the width") << 12345 << 5 << "12345";
    QTest::newRow("wider than the width") << 123456 << 5 << "123456";
    // 99999 is the last value that fits five characters; one more needs a sixth, and the width
    // never cuts digits off.
    QTest::newRow("a carry into a new digit") << 100000 << 5 << "100000";
    QTest::newRow("widest value, width 8") << most << 8 << "2147483647";
    QTest::newRow("widest value, width 11") << most << 11 << "02147483647";
    // The sign takes one of the three places and the digit another, so a single zero goes between
    // them: -05, not -005 or 0-5.
    QTest::newRow("negative: the sign counts in the width") << -5 << 3 << "-05";
    QTest::newRow("negative, width 1") << -5 << 1 << "-5";
    QTest::newRow("negative, no width") << -30 << 0 << "-30";
    QTest::newRow("negative wider than the width") << -12345 << 5 << "-12345";
    QTest::newRow("negative, width 8") << -12345 << 8 << "-0012345";
    QTest::newRow("smallest value, no width") << least << 0 << "-2147483648";
    // The magnitude 2147483648 does not fit an int, so plain negation would overflow. Sign and ten
    // digits make 11 characters, which leaves one zero for width 12.
    QTest::newRow("smallest value, width 12") << least << 12 << "-02147483648";
    QTest::newRow("a width past the longest number") << 42 << 16 << "0000000000000042";
}

void TestPaddedNumber::writes()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // Larger than the widest row's 16 characters, so out[length] below stays inside the array.
    QChar out[32];
    // No number contains a '#', so one still standing at out[length] shows that the writer stopped
    // there and added no terminator. That is also why the strings below are built with an explicit
    // length.
    std::fill(std::begin(out), std::end(out), QLatin1Char('#'));
    const int length = WritePaddedNumber(out, value, width);
    QCOMPARE(QString(out, length), expected);
    QVERIFY(length <= qMax(width, kPaddedNumberMaxLength));
    QCOMPARE(out[length], QLatin1Char('#'));
    // The text of QString::arg with a zero fill, which the sort keys were first written with.
    QCOMPARE(QString(out, length), QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
}

QTEST_APPLESS_MAIN(TestPaddedNumber)
#include "tst_PaddedNumber.moc"
