// The scroll area's fade masks as the application sheet draws them: scrolled to the middle of a
// tall page, the top mask darkens the viewport's first rows towards the top edge and the bottom
// mask its last rows towards the bottom edge, evenly along each row (a fade, not a picture
// stretched over the strip).

#include <QScrollBar>
#include <QtTest>

#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/scroll/BorvScrollArea.h"

namespace BorvScrollAreaTest {

int Lightness(QRgb pixel)
{
    return qGray(pixel);
}

}  // namespace BorvScrollAreaTest

using namespace BorvScrollAreaTest;

class TestBorvScrollArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void masksFadeTowardsTheirEdge_data()
    {
        QTest::addColumn<bool>("bottom");
        QTest::newRow("top mask") << false;
        QTest::newRow("bottom mask") << true;
    }

    void masksFadeTowardsTheirEdge()
    {
        QFETCH(bool, bottom);
        BorvScrollArea area(nullptr, true);
        auto *page = new QWidget;
        page->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
        page->setAutoFillBackground(true);
        page->setMinimumHeight(1200);
        area.setWidget(page);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.verticalScrollBar()->setValue(500);
        QCoreApplication::processEvents();
        const QString name = bottom ? QStringLiteral("BottomMask") : QStringLiteral("TopMask");
        QWidget *mask = area.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(mask);
        QVERIFY(mask->isVisible());
        const int height =
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::BOTTOM_SHADOW_HEIGHT);
        QCOMPARE(mask->height(), height);
        const QImage drawn = area.grab().toImage();
        const QRect strip = mask->geometry();
        // Left of the floating scroll bar.
        const int right = strip.left() + strip.width() * 3 / 4;
        int previous = -1;
        for (int step = 0; step < strip.height(); ++step) {
            // From the strip's inner row to its edge row.
            const int y = bottom ? strip.top() + step : strip.bottom() - step;
            const int first = Lightness(drawn.pixel(strip.left() + 2, y));
            for (int x = strip.left() + 2; x < right; ++x) {
                QVERIFY2(qAbs(Lightness(drawn.pixel(x, y)) - first) <= 2,
                         qPrintable(QStringLiteral("row %1 uneven at x %2").arg(y).arg(x)));
            }
            if (previous >= 0) {
                QVERIFY2(first <= previous, qPrintable(QStringLiteral("row %1 lighter than the one inside").arg(y)));
            }
            previous = first;
        }
        // The edge row is shaded, the page beyond the strip is not.
        QVERIFY(previous < 250);
        const int beyond = bottom ? strip.top() - 2 : strip.bottom() + 2;
        QCOMPARE(Lightness(drawn.pixel(strip.left() + 2, beyond)), 255);
    }
};

QTEST_MAIN(TestBorvScrollArea)
#include "tst_BorvScrollArea.moc"
