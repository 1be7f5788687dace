/*
 * Checks which cursor each type gives, first with no skin loaded and finally with the real one.
 * CreateInstance() builds the table that GetCursor() reads, and cleanup() frees it after each test
 * and data row, so every test starts without an instance. The image paths are computed without
 * one. The skin is a separate global object that freeing the manager doesn't unload, which is why
 * the order of the tests matters.
 */
#include <QApplication>
#include <QBitmap>
#include <QtTest>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace {
QStringList g_messages;

// Qt takes a plain function pointer as its message handler, so the texts have to be collected in a
// global list.
void CaptureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages.append(text);
}
}  // namespace

class TestCursorMgr : public QObject
{
    Q_OBJECT
private slots:
    // Also runs after tests that made no instance or have freed it already, so FreeInstance() has
    // to accept that.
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
        // The types shown by a standard shape have no file, and a number outside the enum is
        // treated alike: both give an empty path.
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
        // Without a skin the image isn't found, and the type falls back to the arrow rather than
        // to an invalid cursor.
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

    // Covers two states: an instance whose table was released, and no instance at all. The cross
    // is asked for because its usual shape is not the arrow, so an arrow proves the fallback.
    void releasedTableGivesDefault()
    {
        CursorMgr::CreateInstance();
        CursorMgr::GetInstance()->ReleaseCursors();
        QCOMPARE(GetCursor(CURSOR_CROSS).shape(), Qt::ArrowCursor);
        CursorMgr::FreeInstance();
        QVERIFY(!CursorMgr::GetInstance());
        QCOMPARE(GetCursor(CURSOR_CROSS).shape(), Qt::ArrowCursor);
    }

    // With the skin loaded, as the application object loads it before it creates the manager,
    // every image cursor finds its image: creating the table warns about nothing, and each image
    // type is a bitmap cursor with the hot spot (23, 23). Runs last: the tests above rely on no
    // skin being loaded.
    void everyTypeGivesAValidCursorWithTheSkin()
    {
        GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_image.json"));
        // Only messages from creating the table count, so the list is emptied after the skin has
        // loaded.
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
        CursorMgr::CreateInstance();
        // Restored before the first check, because a failing QVERIFY2 returns from the function
        // and would leave the capture installed.
        qInstallMessageHandler(previous);
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));

        // Indexed by type, so the entries must keep the order of the enum up to CURSOR_CROSS, and
        // a shape type added there needs an entry here.
        const Qt::CursorShape shapes[] = {Qt::ArrowCursor,        Qt::OpenHandCursor, Qt::ClosedHandCursor,
                                          Qt::PointingHandCursor, Qt::WaitCursor,     Qt::CrossCursor};
        for (int t = 0; t < CURSOR_TYPE_TOTAL; ++t) {
            const QCursor cursor = GetCursor(static_cast<CURSOR_TYPE>(t));
            // Names the type in the failure message, as the loop has no data rows to tell the
            // cases apart.
            const QByteArray what = "type " + QByteArray::number(t);
            if (t <= CURSOR_CROSS) {
                QVERIFY2(cursor.shape() == shapes[t], what.constData());
                continue;
            }
            QVERIFY2(cursor.shape() == Qt::BitmapCursor, what.constData());
            QVERIFY2(!cursor.pixmap().isNull(), what.constData());
            QVERIFY2(cursor.hotSpot() == QPoint(23, 23), what.constData());
        }
        // The direction pointers point their own ways, and the pressed look differs.
        const QImage east = GetCursor(CURSOR_PTZ_DIR_01).pixmap().toImage();
        QVERIFY(east != GetCursor(static_cast<CURSOR_TYPE>(CURSOR_PTZ_DIR_01 + 8)).pixmap().toImage());
        QVERIFY(east != GetCursor(CURSOR_PTZ_DIR_01_PRESSED).pixmap().toImage());
    }
};

// Cursors and pixmaps need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestCursorMgr)
#include "tst_CursorMgr.moc"
