// The focus frame: its size and place around the tracked widget for the skin's WRAP_OFFSET, its
// pixels (one outer line, a band of inner lines, nothing inside) in each type's colours, the two
// inputs of its visibility (the owner's wish; the alert type also following the tracked widget),
// type changes, and tracking nothing; the video repainting under the frame's inside (a live
// cell, 25 times a second) repaints nothing of the frame, its edge does.

#include <QtTest>

#include "player/BorvFocusWidget.h"
#include "tests/common/KitTestEnv.h"

namespace tst_BorvFocusWidget_ {

// Counts the frame's paint events.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// A host with a tracked child and a frame beside it (both children of the host).
struct Host
{
    QWidget host;
    QWidget *cell;
    BorvFocusWidget *frame;

    explicit Host(FOCUS_TYPE type, const QRect &cellRect = QRect(40, 30, 200, 120))
        : cell(new QWidget(&host)), frame(new BorvFocusWidget(&host, type))
    {
        host.resize(400, 300);
        cell->setGeometry(cellRect);
        frame->SetSizeTrackingWidget(cell);
        host.show();
    }
};

QImage Render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace tst_BorvFocusWidget_

using namespace tst_BorvFocusWidget_;

class TestBorvFocusWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void geometryPerWrapOffset_data()
    {
        QTest::addColumn<QRect>("cell");
        QTest::newRow("inside the host") << QRect(40, 30, 200, 120);
        QTest::newRow("at the host's corner") << QRect(0, 0, 50, 40);
        QTest::newRow("one pixel") << QRect(10, 10, 1, 1);
    }
    void geometryPerWrapOffset()
    {
        QFETCH(QRect, cell);
        Host h(FOCUS_TYPE_NORMAL, cell);
        const int n = BorvFocusWidget::GetWrapOffset();
        QCOMPARE(n, 4);
        QCOMPARE(h.frame->geometry(), QRect(cell.x() - n, cell.y() - n, cell.width() + 2 * n, cell.height() + 2 * n));
        QCOMPARE(h.frame->GetFocusRect(), h.frame->geometry());
        // It follows the cell's moves and resizes.
        h.cell->setGeometry(cell.translated(7, 5).adjusted(0, 0, 11, 3));
        QCOMPARE(h.frame->geometry(), h.cell->geometry().adjusted(-n, -n, n, n));
    }

    void pixels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("inner");
        QTest::addColumn<QColor>("outer");
        QTest::newRow("focused cell") << 0 << QColor("#1CA600") << QColor("#000000");
        QTest::newRow("alert") << 1 << QColor("#FA4B4B") << QColor("#FA4B4B");
        QTest::newRow("joystick") << 2 << QColor("#1CA600") << QColor("#000000");
        QTest::newRow("analytics simulation") << 3 << QColor("#19A1FF") << QColor("#19A1FF");
    }
    void pixels()
    {
        QFETCH(int, type);
        QFETCH(QColor, inner);
        QFETCH(QColor, outer);
        Host h(static_cast<FOCUS_TYPE>(type));
        QCOMPARE(h.frame->GetInnerColor(), inner);
        QCOMPARE(h.frame->GetOuterColor(), outer);
        const QImage image = Render(h.frame);
        const int n = BorvFocusWidget::GetWrapOffset();
        const int w = image.width();
        const int hgt = image.height();
        QCOMPARE(image.size(), QSize(200 + 2 * n, 120 + 2 * n));
        // The outer line on all four edges.
        for (const QPoint &p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, hgt - 1), QPoint(w - 1, hgt - 1),
                                QPoint(w / 2, 0), QPoint(0, hgt / 2), QPoint(w - 1, hgt / 2), QPoint(w / 2, hgt - 1)}) {
            QCOMPARE(QColor(image.pixel(p)), outer);
        }
        // n inner lines; the innermost lies on the cell's outermost pixels.
        for (int k = 1; k <= n; ++k) {
            QCOMPARE(QColor(image.pixel(k, hgt / 2)), inner);
            QCOMPARE(QColor(image.pixel(w - 1 - k, hgt / 2)), inner);
            QCOMPARE(QColor(image.pixel(w / 2, k)), inner);
            QCOMPARE(QColor(image.pixel(w / 2, hgt - 1 - k)), inner);
        }
        // Nothing inside the band.
        QCOMPARE(qAlpha(image.pixel(n + 1, hgt / 2)), 0);
        QCOMPARE(qAlpha(image.pixel(w / 2, hgt / 2)), 0);
        QCOMPARE(qAlpha(image.pixel(w - 2 - n, hgt - 2 - n)), 0);
    }

    void wholeFrame_data()
    {
        QTest::addColumn<QSize>("cell");
        QTest::newRow("cell") << QSize(200, 120);
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("thin") << QSize(3, 40);
        QTest::newRow("flat") << QSize(50, 2);
    }
    // Every pixel of the frame: the outer colour on its edge, the inner colour within the band's
    // width of it, nothing further in.
    void wholeFrame()
    {
        QFETCH(QSize, cell);
        Host h(FOCUS_TYPE_NORMAL, QRect(QPoint(40, 30), cell));
        const QImage image = Render(h.frame);
        const int n = BorvFocusWidget::GetWrapOffset();
        QCOMPARE(image.size(), cell + QSize(2 * n, 2 * n));
        const QRgb outer = h.frame->GetOuterColor().rgba();
        const QRgb inner = h.frame->GetInnerColor().rgba();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int depth = qMin(qMin(x, y), qMin(image.width() - 1 - x, image.height() - 1 - y));
                const QRgb wanted = depth == 0 ? outer : depth <= n ? inner : qRgba(0, 0, 0, 0);
                if (image.pixel(x, y) != wanted) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixel(x, y), 8, 16)
                                         .arg(wanted, 8, 16)));
                }
            }
        }
    }

    void insideRepaintsLeaveTheFrameAlone()
    {
        Host h(FOCUS_TYPE_NORMAL);
        h.frame->SetVisible(true, true);
        QVERIFY(QTest::qWaitForWindowExposed(&h.host));
        PaintCounter counter;
        h.frame->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        // The cell's picture repaints away from its edge: the frame is not painted.
        h.cell->update(QRect(10, 10, 150, 80));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        // The cell's outermost pixels lie under the frame's innermost line.
        h.cell->update();
        QTRY_VERIFY(counter.paints > 0);
        const int n = BorvFocusWidget::GetWrapOffset();
        QVERIFY(!h.frame->mask().contains(QPoint(h.frame->width() / 2, h.frame->height() / 2)));
        QVERIFY(h.frame->mask().contains(QPoint(n, h.frame->height() / 2)));
        QVERIFY(!h.frame->mask().contains(QPoint(n + 1, h.frame->height() / 2)));
    }

    void visibilityWishAndTrackedWidget_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("followsCell");
        QTest::newRow("focused cell") << 0 << false;
        QTest::newRow("alert") << 1 << true;
        QTest::newRow("joystick") << 2 << false;
    }
    void visibilityWishAndTrackedWidget()
    {
        QFETCH(int, type);
        QFETCH(bool, followsCell);
        Host h(static_cast<FOCUS_TYPE>(type));
        QVERIFY(h.frame->isHidden());
        QVERIFY(!h.frame->GetVisibleWish());
        h.cell->hide();
        h.frame->SetVisible(true, true);
        QVERIFY(h.frame->GetVisibleWish());
        QVERIFY(h.frame->isHidden());
        h.cell->show();
        QCOMPARE(!h.frame->isHidden(), followsCell);
        h.frame->SetVisible(true, true);
        QVERIFY(!h.frame->isHidden());
        h.cell->hide();
        QCOMPARE(h.frame->isHidden(), followsCell);
        // A wish not remembered leaves the wish alone.
        h.cell->show();
        h.frame->SetVisible(false, false);
        QVERIFY(h.frame->isHidden());
        QVERIFY(h.frame->GetVisibleWish());
    }

    void nothingTrackedChangesNothing()
    {
        Host h(FOCUS_TYPE_NORMAL);
        const QRect before = h.frame->geometry();
        h.frame->SetSizeTrackingWidget(nullptr);
        h.frame->SetVisible(true, true);
        QVERIFY(!h.frame->GetVisibleWish());
        QVERIFY(h.frame->isHidden());
        h.cell->setGeometry(0, 0, 10, 10);
        QCOMPARE(h.frame->geometry(), before);
        QCOMPARE(h.frame->GetFocusRect(), before);
    }

    // A tracked cell its owner deletes is forgotten: nothing is left to follow or to ask.
    void deletedTrackedWidgetIsForgotten()
    {
        Host h(FOCUS_TYPE_ALERT);
        delete h.cell;
        QCOMPARE(h.frame->GetSizeTrackingWidget(), static_cast<QWidget *>(nullptr));
        h.frame->SetVisible(true, true);
        QVERIFY(!h.frame->GetVisibleWish());
        auto *other = new QWidget(&h.host);
        other->setGeometry(5, 5, 20, 20);
        h.frame->SetSizeTrackingWidget(other);
        const int n = BorvFocusWidget::GetWrapOffset();
        QCOMPARE(h.frame->geometry(), QRect(5 - n, 5 - n, 20 + 2 * n, 20 + 2 * n));
    }

    void typeChanges()
    {
        Host h(FOCUS_TYPE_NORMAL);
        h.frame->SetVisible(true, true);
        PaintCounter counter;
        h.frame->installEventFilter(&counter);
        QApplication::processEvents();
        counter.paints = 0;
        h.frame->SetFocusType(FOCUS_TYPE_NORMAL);
        QApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        h.frame->SetFocusType(FOCUS_TYPE_JOYSTICK);
        QApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QCOMPARE(h.frame->GetInnerColor(), QColor("#1CA600"));
        // A value outside the types repaints with the colours it had.
        h.frame->SetFocusType(FOCUS_TYPE_ALERT);
        counter.paints = 0;
        h.frame->SetFocusType(static_cast<FOCUS_TYPE>(9));
        QApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QCOMPARE(h.frame->GetFocusType(), static_cast<FOCUS_TYPE>(9));
        QCOMPARE(h.frame->GetInnerColor(), QColor("#FA4B4B"));
        QCOMPARE(h.frame->GetOuterColor(), QColor("#FA4B4B"));
        // Forced, the same type repaints.
        counter.paints = 0;
        h.frame->SetFocusType(static_cast<FOCUS_TYPE>(9), true);
        QApplication::processEvents();
        QVERIFY(counter.paints > 0);
    }

    void mouseAndKeyboardPassThrough()
    {
        Host h(FOCUS_TYPE_NORMAL);
        QVERIFY(h.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(h.frame->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestBorvFocusWidget)
#include "tst_BorvFocusWidget.moc"
