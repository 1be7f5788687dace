// Flag texts: one character per flag position, "1" set, anything else clear.
#include <QtTest>

#include "core/TextBitwiseUtil.h"

using IntList = QList<int>;

// Tests of the flag text functions. Each X_data slot fills the rows of the slot X, and several
// checks share one row, such as setting and clearing from the same start text.
class TestTextBitwiseUtil : public QObject
{
    Q_OBJECT
private slots:
    void allZero();
    void hasAnyFlags_data();
    void hasAnyFlags();
    void isFlag_data();
    void isFlag();
    void setAndClearFlag_data();
    void setAndClearFlag();
    void isFlagsTexts_data();
    void isFlagsTexts();
    void isFlagsPositions_data();
    void isFlagsPositions();
    void setAndClearFlagsMask_data();
    void setAndClearFlagsMask();
    void setAndClearFlagsPositions_data();
    void setAndClearFlagsPositions();
    void bitFlagToString_data();
    void bitFlagToString();
    void stringToBitFlag_data();
    void stringToBitFlag();
};

// Gives a text of the asked length, all clear. A length of 0 or below gives an empty text.
void TestTextBitwiseUtil::allZero()
{
    QCOMPARE(TextBitwiseUtil::GetAllZeroText(80), QString(80, '0'));
    QCOMPARE(TextBitwiseUtil::GetAllZeroText(0), QString());
    QCOMPARE(TextBitwiseUtil::GetAllZeroText(-3), QString());
}

void TestTextBitwiseUtil::hasAnyFlags_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("zeros") << "0000" << false;
    // Characters such as 2, x and a are not flags; only a 1 makes the answer true.
    QTest::newRow("other chars") << "0x2a" << false;
    QTest::newRow("last set") << "0001" << true;
}

void TestTextBitwiseUtil::hasAnyFlags()
{
    QFETCH(QString, flags);
    QFETCH(bool, expected);
    QCOMPARE(TextBitwiseUtil::HasAnyFlags(flags), expected);
}

// Positions count from the left, starting at 0. In a text of 4 characters the last valid one is 3,
// and a position outside the text reads as clear.
void TestTextBitwiseUtil::isFlag_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("expected");
    QTest::newRow("set") << "0100" << 1 << true;
    QTest::newRow("clear") << "0100" << 0 << false;
    QTest::newRow("other char") << "0200" << 1 << false;
    QTest::newRow("negative") << "1111" << -1 << false;
    QTest::newRow("at length") << "1111" << 4 << false;
    QTest::newRow("beyond length") << "1111" << 100 << false;
}

void TestTextBitwiseUtil::isFlag()
{
    QFETCH(QString, flags);
    QFETCH(int, pos);
    QFETCH(bool, expected);
    QCOMPARE(TextBitwiseUtil::IsFlag(flags, pos), expected);
}

// A position outside the text changes nothing and never lengthens it, so an empty text stays empty
// even for position 0.
void TestTextBitwiseUtil::setAndClearFlag_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("afterSet");
    QTest::addColumn<QString>("afterClear");
    // The x at position 1 counts as clear but is still overwritten: setting writes 1 there,
    // clearing writes 0.
    QTest::newRow("inside") << "0x10" << 1 << "0110"
                            << "0010";
    QTest::newRow("first") << "0011" << 0 << "1011"
                           << "0011";
    QTest::newRow("negative unchanged") << "0101" << -1 << "0101"
                                        << "0101";
    QTest::newRow("at length unchanged") << "0101" << 4 << "0101"
                                         << "0101";
    QTest::newRow("empty unchanged") << "" << 0 << ""
                                     << "";
}

void TestTextBitwiseUtil::setAndClearFlag()
{
    QFETCH(QString, flags);
    QFETCH(int, pos);
    QFETCH(QString, afterSet);
    QFETCH(QString, afterClear);
    // The functions change the text they are given, so setting and clearing each start from a
    // fresh copy of the row's flags.
    QString set = flags;
    TextBitwiseUtil::SetFlag(set, pos);
    QCOMPARE(set, afterSet);
    QString cleared = flags;
    TextBitwiseUtil::ClearFlag(cleared, pos);
    QCOMPARE(cleared, afterClear);
}

// True when at least one position is set in both texts. Texts of different length are compared
// only as far as the shorter one goes.
void TestTextBitwiseUtil::isFlagsTexts_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("shared position") << "0110"
                                     << "0010" << true;
    QTest::newRow("set elsewhere only") << "1100"
                                        << "0011" << false;
    // The only flag stands at position 3, which the other text does not have.
    QTest::newRow("beyond shorter length") << "0001"
                                           << "000" << false;
    QTest::newRow("shorter first") << "01"
                                   << "0111" << true;
    QTest::newRow("empty") << ""
                           << "1" << false;
}

void TestTextBitwiseUtil::isFlagsTexts()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, expected);
    QCOMPARE(TextBitwiseUtil::IsFlags(a, b), expected);
    // The answer must not depend on the order of the two texts, so each row is checked both ways
    // round.
    QCOMPARE(TextBitwiseUtil::IsFlags(b, a), expected);
}

void TestTextBitwiseUtil::isFlagsPositions_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<IntList>("positions");
    QTest::addColumn<bool>("expected");
    QTest::newRow("one listed set") << "0010" << IntList{0, 2} << true;
    QTest::newRow("none listed set") << "0010" << IntList{0, 3} << false;
    QTest::newRow("outside skipped") << "0010" << IntList{-1, 9} << false;
    // With no positions to look at the answer is false, even though all flags are set.
    QTest::newRow("empty list") << "1111" << IntList{} << false;
}

void TestTextBitwiseUtil::isFlagsPositions()
{
    QFETCH(QString, flags);
    QFETCH(IntList, positions);
    QFETCH(bool, expected);
    QCOMPARE(TextBitwiseUtil::IsFlags(flags, positions), expected);
}

// The mask chooses the positions to change by its own 1 characters. With 0101 and the mask 0011,
// positions 2 and 3 are chosen: setting gives 0111 and clearing gives 0100.
void TestTextBitwiseUtil::setAndClearFlagsMask_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("afterSet");
    QTest::addColumn<QString>("afterClear");
    QTest::newRow("same length") << "0101"
                                 << "0011"
                                 << "0111"
                                 << "0100";
    // The text keeps its length of 2; the mask's flags at positions 2 and 3 are dropped.
    QTest::newRow("longer mask ignored beyond") << "00"
                                                << "0111"
                                                << "01"
                                                << "00";
    // Past the end of the mask the text is left as it is, so the x at position 2 survives, while
    // the one at position 0 is overwritten.
    QTest::newRow("shorter mask") << "x1x1"
                                  << "11"
                                  << "11x1"
                                  << "00x1";
    // Only position 2 of the mask is a 1. It is set in the text already, so setting changes
    // nothing and clearing turns 0111 into 0101.
    QTest::newRow("mask other chars are no flags") << "0111"
                                                   << "2x1?"
                                                   << "0111"
                                                   << "0101";
}

void TestTextBitwiseUtil::setAndClearFlagsMask()
{
    QFETCH(QString, flags);
    QFETCH(QString, mask);
    QFETCH(QString, afterSet);
    QFETCH(QString, afterClear);
    QString set = flags;
    TextBitwiseUtil::SetFlags(set, mask);
    QCOMPARE(set, afterSet);
    QString cleared = flags;
    TextBitwiseUtil::ClearFlags(cleared, mask);
    QCOMPARE(cleared, afterClear);
}

void TestTextBitwiseUtil::setAndClearFlagsPositions_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<IntList>("positions");
    QTest::addColumn<QString>("afterSet");
    QTest::addColumn<QString>("afterClear");
    QTest::newRow("inside") << "0110" << IntList{0, 2} << "1110"
                            << "0100";
    // Of -1, 3 and 4 only 3 lies inside the text. A bad position is passed over and does not stop
    // the ones after it.
    QTest::newRow("outside skipped") << "0110" << IntList{-1, 3, 4} << "0111"
                                     << "0110";
    QTest::newRow("empty list") << "01" << IntList{} << "01"
                                << "01";
}

void TestTextBitwiseUtil::setAndClearFlagsPositions()
{
    QFETCH(QString, flags);
    QFETCH(IntList, positions);
    QFETCH(QString, afterSet);
    QFETCH(QString, afterClear);
    QString set = flags;
    TextBitwiseUtil::SetFlags(set, positions);
    QCOMPARE(set, afterSet);
    QString cleared = flags;
    TextBitwiseUtil::ClearFlags(cleared, positions);
    QCOMPARE(cleared, afterClear);
}

// The lowest bit comes first, the reverse of the usual way to write binary, and the text is 32
// characters long whatever the value.
void TestTextBitwiseUtil::bitFlagToString_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("flags");
    QTest::newRow("zero") << 0 << QString(32, '0');
    // 5 is 1 + 4, bits 0 and 2, so the text begins with 101 and the other 29 characters are 0.
    QTest::newRow("five") << 5 << "101" + QString(29, '0');
    QTest::newRow("minus one") << -1 << QString(32, '1');
    // Bit 31 is the last character. It has to be handled like the other bits although it makes the
    // int negative.
    QTest::newRow("sign bit only") << int(0x80000000u) << QString(31, '0') + "1";
}

void TestTextBitwiseUtil::bitFlagToString()
{
    QFETCH(int, bits);
    QFETCH(QString, flags);
    QCOMPARE(TextBitwiseUtil::BitFlagToString(bits), flags);
}

// The opposite direction: character n gives bit n, and a text shorter than 32 leaves the higher
// bits at 0.
void TestTextBitwiseUtil::stringToBitFlag_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("bits");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("first four") << "1111" << 15;
    // Positions 0 and 2 are set, giving 1 + 4 = 5.
    QTest::newRow("other characters are clear") << "1x1-" << 5;
    QTest::newRow("sign bit") << QString(31, '0') + "1" << int(0x80000000u);
    // The text has 36 characters, and the four flags at 32 to 35 must be ignored, not wrapped
    // round to bits 0 to 3.
    QTest::newRow("positions past 31 have no bit") << QString(32, '0') + "1111" << 0;
}

// The way back gives 32 characters, so it is cut to the length of the row's text before comparing.
// Rows over 32 characters lose their tail, and 1x1- would return as 1010, so neither kind can be
// compared and both are left out.
void TestTextBitwiseUtil::stringToBitFlag()
{
    QFETCH(QString, flags);
    QFETCH(int, bits);
    QCOMPARE(TextBitwiseUtil::StringToBitFlag(flags), bits);
    // The round trip through BitFlagToString.
    if (flags.size() <= 32 && !flags.contains('x'))
        QCOMPARE(TextBitwiseUtil::BitFlagToString(bits).left(flags.size()), flags);
}

// Provides a QCoreApplication and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestTextBitwiseUtil)
#include "tst_TextBitwiseUtil.moc"
