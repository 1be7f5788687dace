// Resize regions under the application style sheet: a window's edge strips paint nothing over
// the window, and a region given a sheet of its own (the drag region's handles) shows it,
// whether the sheet came before or after the region was first shown.

#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/window/BorvResizeRegion.h"

namespace {

const char kResizeLookSheet[] = "BorvResizeRegion{border: 1px solid #0C507F; background-color: #19A1FF;}";

enum ResizeLookSheetTime
{
    ResizeLookNoSheet,
    ResizeLookSheetBeforeShow,
    ResizeLookSheetAfterShow,
};

}  // namespace

class TestResizeRegionLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(true)); }

    void look_data()
    {
        QTest::addColumn<int>("sheetTime");
        QTest::addColumn<QColor>("centre");
        QTest::addColumn<QColor>("corner");
        // An invalid colour: the window's own background there.
        QTest::newRow("window strip, no sheet") << int(ResizeLookNoSheet) << QColor() << QColor();
        QTest::newRow("handle, sheet before show")
            << int(ResizeLookSheetBeforeShow) << QColor(0x19, 0xA1, 0xFF) << QColor(0x0C, 0x50, 0x7F);
        QTest::newRow("handle, sheet after show")
            << int(ResizeLookSheetAfterShow) << QColor(0x19, 0xA1, 0xFF) << QColor(0x0C, 0x50, 0x7F);
    }
    void look()
    {
        QFETCH(int, sheetTime);
        QFETCH(QColor, centre);
        QFETCH(QColor, corner);
        QWidget target;
        target.resize(100, 80);
        auto *region = new BorvResizeRegion(&target, BorvResizeRegion::RESIZE_TOP_LEFT);
        region->setFixedSize(6, 6);
        region->AdjustGeomToParentWin();
        if (sheetTime == ResizeLookSheetBeforeShow) {
            region->setStyleSheet(QString::fromLatin1(kResizeLookSheet));
        }
        target.show();
        if (sheetTime == ResizeLookSheetAfterShow) {
            region->setStyleSheet(QString::fromLatin1(kResizeLookSheet));
        }
        QCOMPARE(region->geometry(), QRect(0, 0, 6, 6));
        const QImage image = target.grab().toImage();
        const QColor background = image.pixelColor(50, 40);
        QCOMPARE(image.pixelColor(3, 3), centre.isValid() ? centre : background);
        QCOMPARE(image.pixelColor(0, 0), corner.isValid() ? corner : background);
    }
};

QTEST_MAIN(TestResizeRegionLook)
#include "tst_ResizeRegionLook.moc"
