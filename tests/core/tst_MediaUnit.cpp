/*
 * Checks how a media unit splits a signed microsecond time, offsets into its frame and owns its
 * memory. A buffer handed over with SetBuffer stays the caller's, while a copy gets a block of its
 * own. The units live on the stack, so a block freed twice or wrongly would surface as a test's
 * scope ends.
 */
#include <QtTest>
#include <cstring>

#include "core/MediaUnit.h"

class TestMediaUnit : public QObject
{
    Q_OBJECT
private slots:
    void timestamp_data()
    {
        QTest::addColumn<qlonglong>("us");
        QTest::addColumn<int>("sec");
        QTest::addColumn<int>("usec");
        QTest::newRow("positive") << 1500000LL << 1 << 500000;
        // Both parts carry the sign: -1 * 1000000 + -500000 gives -1500000 back.
        QTest::newRow("negative keeps sign") << -1500000LL << -1 << -500000;
        QTest::newRow("below a second") << 999999LL << 0 << 999999;
        QTest::newRow("zero") << 0LL << 0 << 0;
    }
    void timestamp()
    {
        QFETCH(qlonglong, us);
        QFETCH(int, sec);
        QFETCH(int, usec);
        MediaUnit unit;
        unit.SetTimestamp(us);
        // No row expects 7, so an output left unwritten fails even in the zero row.
        int s = 7, u = 7;
        unit.GetTimestamp(s, u);
        QCOMPARE(s, sec);
        QCOMPARE(u, usec);
        QCOMPARE(unit.GetTimeValue(), static_cast<long long>(us));
    }

    void defaults()
    {
        MediaUnit unit;
        QCOMPARE(unit.GetID(), -1);
        QCOMPARE(unit.GetFrameSize(), 0);
        QVERIFY(!unit.GetBuffer());
        QVERIFY(!unit.GetNext());
    }

    void frameWithOffset()
    {
        unsigned char src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        MediaUnit unit(8, src);
        QCOMPARE(unit.GetFrame(), unit.GetBuffer());
        QCOMPARE(unit.GetFrameSize(), 8);
        // The frame now starts at src[3], whose value is 4, and 8 - 3 = 5 bytes remain.
        unit.SetVdoOft(3);
        QCOMPARE(*unit.GetFrame(), static_cast<unsigned char>(4));
        QCOMPARE(unit.GetFrameSize(), 5);
    }

    void copyOwnsOutsideData()
    {
        unsigned char outside[4] = {9, 8, 7, 6};
        MediaUnit unit;
        unit.SetBuffer(outside);
        unit.SetBufferSize(4);
        MediaUnit next;
        unit.SetNext(&next);
        {
            // The copy dies at the end of this block, before outside is read again, so its
            // destructor runs within the test.
            MediaUnit copy(unit);
            QVERIFY(copy.GetBuffer() != outside);
            QCOMPARE(copy.GetOwnedBlock(), copy.GetBuffer());
            QCOMPARE(std::memcmp(copy.GetBuffer(), outside, 4), 0);
            QVERIFY(!copy.GetNext());
        }
        QCOMPARE(outside[0], static_cast<unsigned char>(9));
    }

    void assignmentCopiesIndependently()
    {
        unsigned char a[3] = {1, 2, 3};
        MediaUnit first(3, a);
        MediaUnit second(10);
        second = first;
        QVERIFY(second.GetBuffer() != first.GetBuffer());
        QCOMPARE(second.GetBufferSize(), 3u);
        second.GetBuffer()[0] = 42;
        QCOMPARE(first.GetBuffer()[0], static_cast<unsigned char>(1));
        // Self-assignment: freeing the old block before copying from it would lose the 42.
        second = second;
        QCOMPARE(second.GetBuffer()[0], static_cast<unsigned char>(42));
    }

    void initReleasesBlock()
    {
        MediaUnit unit(16);
        QVERIFY(unit.GetOwnedBlock());
        // Moves the ID off its default, so the -1 below can only come from Init.
        unit.SetID(5);
        unit.Init();
        QVERIFY(!unit.GetOwnedBlock());
        QVERIFY(!unit.GetBuffer());
        QCOMPARE(unit.GetID(), -1);
        unit.SetSize(4);  // a fresh block after re-initialisation; the destructor frees it once
        QCOMPARE(unit.GetBufferSize(), 4u);
    }
};

QTEST_GUILESS_MAIN(TestMediaUnit)
#include "tst_MediaUnit.moc"
