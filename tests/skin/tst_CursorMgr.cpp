#include <QApplication>
#include <QBitmap>
#include <QtTest>

#include "skin/CursorMgr.h"

class TestCursorMgr : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CursorMgr::FreeInstance(); }

    void imagePaths_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::newRow("dir 01") << int(CURSOR_PTZ_DIR_01) << "R/PTZ/Normal/mouse_01.png";
        QTest::newRow("dir 32") << int(CURSOR_PTZ_DIR_32) << "R/PTZ/Normal/mouse_32.png";
        QTest::newRow("dir 32 pressed") << int(CURSOR_PTZ_DIR_32_PRESSED) << "R/PTZ/Pressed/mouse_32.png";
        QTest::newRow("dir 01 pressed") << int(CURSOR_PTZ_DIR_01_PRESSED) << "R/PTZ/Pressed/mouse_01.png";
        QTest::newRow("absolute") << int(CURSOR_PTZ_ABSOLUTE) << "R/PTZ/Normal/mouse_absolute_position.png";
        QTest::newRow("blank") << int(CURSOR_BLANK) << "R/Common/Blank.png";
        QTest::newRow("white cross pressed")
            << int(CURSOR_CROSS_WHITE_PRESSED) << "R/Common/mouse_cursor_crosswhite_pressed.png";
        QTest::newRow("arrow has no image") << int(CURSOR_ARROW) << "";
        QTest::newRow("outside") << 75 << "";
    }
    void imagePaths()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QCOMPARE(CursorMgr::ImagePathFor(static_cast<CURSOR_TYPE>(type), "R"), path);
    }

    void lookups_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("shape");
        QTest::newRow("arrow") << int(CURSOR_ARROW) << int(Qt::ArrowCursor);
        QTest::newRow("pointing hand") << int(CURSOR_POINTING_HAND) << int(Qt::PointingHandCursor);
        QTest::newRow("cross") << int(CURSOR_CROSS) << int(Qt::CrossCursor);
        QTest::newRow("missing image gives a plain cursor") << int(CURSOR_BLANK) << int(Qt::ArrowCursor);
        QTest::newRow("75 gives arrow") << 75 << int(Qt::ArrowCursor);
        QTest::newRow("negative gives arrow") << -1 << int(Qt::ArrowCursor);
    }
    void lookups()
    {
        QFETCH(int, type);
        QFETCH(int, shape);
        CursorMgr::CreateInstance();
        QCOMPARE(int(GetCursor(static_cast<CURSOR_TYPE>(type)).shape()), shape);
    }

    void releasedTableGivesDefault()
    {
        CursorMgr::CreateInstance();
        CursorMgr::GetInstance()->ReleaseCursors();
        QCOMPARE(GetCursor(CURSOR_CROSS).shape(), Qt::ArrowCursor);
        CursorMgr::FreeInstance();
        QVERIFY(!CursorMgr::GetInstance());
        QCOMPARE(GetCursor(CURSOR_CROSS).shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestCursorMgr)
#include "tst_CursorMgr.moc"
