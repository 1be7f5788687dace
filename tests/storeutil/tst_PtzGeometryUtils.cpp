/*
 * Checks the PTZ direction and rectangle helpers, the resolution defaults, the video-out mode
 * marker and the colour-key helper against fixed inputs. QtTest calls initTestCase first, then the
 * slots in declaration order, and feeds a slot such as ptzDir one row at a time from its matching
 * _data table. The geometry rows share no state, but the video-out test creates and removes a
 * marker file on disk, so the switch to test locations has to come before it.
 */
#include <QStandardPaths>
#include <QtTest>

#include "core/BorvResoInfo.h"
#include "core/BorvScreenSetting.h"
#include "store/sMediaInfo.h"
#include "storeutil/PtzGeometryUtils.h"

class TestPtzGeometryUtils : public QObject
{
    Q_OBJECT
private slots:
    // Test mode redirects the writable locations of QStandardPaths but leaves QDir::homePath()
    // alone, so the home check further down still looks at the real home directory.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Directions are numbered clockwise in 32 steps with y pointing down: right 0, down 8, left
    // 16, up 24. A lens with fewer directions keeps this numbering, so the 8-way diagonal is 4.
    // With count 2, cap 0 reduces the vector to left or right and cap 2 to up or down.
    void ptzDir_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("dir");
        QTest::newRow("4: right") << 1 << 0 << 0 << 4 << 0;
        QTest::newRow("4: down") << 0 << 1 << 0 << 4 << 8;
        QTest::newRow("4: left") << -1 << 0 << 0 << 4 << 16;
        QTest::newRow("4: up") << 0 << -1 << 0 << 4 << 24;
        QTest::newRow("8: diagonal") << 1 << 1 << 0 << 8 << 4;
        QTest::newRow("2 pan: diagonal") << 1 << 1 << 0 << 2 << 0;
        QTest::newRow("2 pan: left-up") << -1 << -1 << 0 << 2 << 16;
        QTest::newRow("2 tilt: diagonal") << 1 << 1 << 2 << 2 << 8;
        QTest::newRow("2 tilt: up") << 0 << -1 << 2 << 2 << 24;
        QTest::newRow("32: right") << 1 << 0 << 0 << 32 << 0;
        QTest::newRow("32: down") << 0 << 1 << 0 << 32 << 8;
        // One of 32 sectors spans 11.25 degrees and is centred on its direction, so the switch
        // from 0 to 1 lies at 5.625 degrees, between this row and the next.
        QTest::newRow("32: just below half step") << 1000 << 95 << 0 << 32 << 0;            // 5.43 deg
        QTest::newRow("32: half step reaches next sector") << 1000 << 120 << 0 << 32 << 1;  // 6.84 deg
        QTest::newRow("zero vector") << 0 << 0 << 0 << 4 << -1;
        QTest::newRow("count 0") << 5 << 3 << 0 << 0 << -1;
        // An unsupported count gives 33, outside the range 0 to 31 and distinct from the -1 of a
        // zero vector or zero count.
        QTest::newRow("count 6 unsupported") << 5 << 3 << 0 << 6 << 33;
    }
    void ptzDir()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, cap);
        QFETCH(int, count);
        QFETCH(int, dir);
        LensPtzCap lens;
        lens.ptzCap = cap;
        lens.ptzDirection = count;
        QCOMPARE(GetPtzDir(dx, dy, lens), dir);
    }

    void fixedRatio_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("rw");
        QTest::addColumn<int>("rh");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("16:10 into 16:9") << QRect(0, 0, 1920, 1200) << 16 << 9 << QRect(0, 60, 1920, 1080);
        // 1000 * 9 / 16 is 562.5 and is cut to 562; the remaining 438 rows are split evenly, which
        // puts the top at 219.
        QTest::newRow("square into 16:9") << QRect(0, 0, 1000, 1000) << 16 << 9 << QRect(0, 219, 1000, 562);
        QTest::newRow("pillar box") << QRect(10, 20, 1000, 300) << 4 << 3 << QRect(310, 20, 400, 300);
        QTest::newRow("zero ratio counts as 1") << QRect(0, 0, 100, 50) << 0 << 0 << QRect(25, 0, 50, 50);
    }
    void fixedRatio()
    {
        QFETCH(QRect, rect);
        QFETCH(int, rw);
        QFETCH(int, rh);
        QFETCH(QRect, expected);
        QCOMPARE(GetFixedRatioRect(rect, rw, rh), expected);
    }

    void alignRect_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("expected");
        // The left edge moves up to a multiple of 8 and the right edge down to one: 3..103 becomes
        // 8..96, width 88. With offset 2 it is edge plus offset that must divide by 8, so 6..102
        // is kept. Top and height stay as they are.
        QTest::newRow("left 3") << QRect(3, 5, 100, 40) << 0 << QRect(8, 5, 88, 40);
        QTest::newRow("aligned") << QRect(16, 0, 64, 10) << 0 << QRect(16, 0, 64, 10);
        QTest::newRow("with offset") << QRect(3, 0, 100, 10) << 2 << QRect(6, 0, 96, 10);
    }
    void alignRect()
    {
        QFETCH(QRect, rect);
        QFETCH(int, offset);
        QFETCH(QRect, expected);
        QCOMPARE(GetAlignRect(rect, offset), expected);
    }

    void resoInfo()
    {
        QVERIFY(BorvResoInfo(1920, 1080, 60) == BorvResoInfo());
        QVERIFY(BorvResoInfo(1920, 1080, 30) != BorvResoInfo());
        QVERIFY(BorvResoInfo(QSize(1920, 1080), 60) == BorvResoInfo());
        BorvScreenSetting s;
        QCOMPARE(s.activeCnt, 1);
        QCOMPARE(s.mirror, false);
        QCOMPARE(s.secScreenPos, 2);
        QVERIFY(s.priReso == BorvResoInfo());
    }

    void videoOutModeNeverTouchesHome()
    {
        const QString home = QDir::homePath();
        const QFileInfo before(home);
        QVERIFY(before.isDir());
        const QString marker = GetVideoOutModeMarkerPath();
        QVERIFY(marker != home);
        SetVideoOutMode(VIDEO_OUT_MODE_MARKED);
        QCOMPARE(GetVdeoOutMode(), VIDEO_OUT_MODE_MARKED);
        QVERIFY(QFileInfo(marker).isFile());
        SetVideoOutMode(VIDEO_OUT_MODE_NORMAL);
        QCOMPARE(GetVdeoOutMode(), VIDEO_OUT_MODE_NORMAL);
        QVERIFY(!QFileInfo::exists(marker));
        QVERIFY(QFileInfo(home).isDir());
    }

    void avoidColorKey()
    {
        QImage none;
        QVERIFY(AvoidColorKey(none));
        QImage img(2, 2, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // QImage shares its pixels until one side is written, so a write to img would detach it
        // and leave this copy with the old blue to compare against.
        const QImage copy = img;
        QVERIFY(!AvoidColorKey(img));
        QCOMPARE(img, copy);
    }
};

QTEST_MAIN(TestPtzGeometryUtils)
#include "tst_PtzGeometryUtils.moc"
