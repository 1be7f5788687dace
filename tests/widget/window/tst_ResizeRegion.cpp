// Resize regions: placement on the target and the rectangles a drag reports.

#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/window/BorvResizeRegion.h"

namespace {

// Delivers a mouse event synchronously, so signals can be counted right after the call. The local
// position is derived from the global one. As in Qt, button is the one that caused the event and
// buttons are those held afterwards: a press is left/left, a move none/left, a release left/none.
// Passing both freely lets a move claim any held set, such as two buttons at once.
void Mouse(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// Places regions on targets of known size and drives them with synthetic mouse events. Expected
// rectangles are in the coordinates of the region's parent for placement, and of the target's
// parent for drags.
class TestResizeRegion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }

    void placement_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("geometry");
        const int inside = RESIZE_REGION_INSIDE;
        const int handle = RESIZE_REGION_HANDLE;
        // With a 400 x 300 target and regions 6 thick, the edge strips leave the corners free: the
        // left one starts at y 6 and is 300 - 2 * 6 = 288 high, the top one is 400 - 12 = 388
        // wide, and the right one starts at x 400 - 6 = 394.
        QTest::newRow("inside left") << inside << int(BorvResizeRegion::RESIZE_LEFT) << QRect(0, 6, 6, 288);
        QTest::newRow("inside right")
            << inside << int(BorvResizeRegion::RESIZE_RIGHT) << QRect(394, 6, 6, 288);
        QTest::newRow("inside top") << inside << int(BorvResizeRegion::RESIZE_TOP) << QRect(6, 0, 388, 6);
        QTest::newRow("inside bottom")
            << inside << int(BorvResizeRegion::RESIZE_BOTTOM) << QRect(6, 294, 388, 6);
        QTest::newRow("inside top-right")
            << inside << int(BorvResizeRegion::RESIZE_TOP_RIGHT) << QRect(394, 0, 6, 6);
        QTest::newRow("inside bottom-right")
            << inside << int(BorvResizeRegion::RESIZE_BOTTOM_RIGHT) << QRect(394, 294, 6, 6);
        // A handle is a 6 x 6 square centred on its corner or on the middle of its edge, so half
        // of it lies outside the target. On the right edge that gives x 400 - 3 = 397 and y 300 /
        // 2 - 3 = 147.
        QTest::newRow("handle top-left")
            << handle << int(BorvResizeRegion::RESIZE_TOP_LEFT) << QRect(-3, -3, 6, 6);
        QTest::newRow("handle right")
            << handle << int(BorvResizeRegion::RESIZE_RIGHT) << QRect(397, 147, 6, 6);
        QTest::newRow("handle bottom")
            << handle << int(BorvResizeRegion::RESIZE_BOTTOM) << QRect(197, 297, 6, 6);
        QTest::newRow("handle bottom-left")
            << handle << int(BorvResizeRegion::RESIZE_BOTTOM_LEFT) << QRect(-3, 297, 6, 6);
    }
    void placement()
    {
        QFETCH(int, alignment);
        QFETCH(int, position);
        QFETCH(QRect, geometry);
        QWidget target;
        target.resize(400, 300);
        BorvResizeRegion region(&target, BorvResizeRegion::ResizePosition(position));
        region.SetRegionAlignment(ResizeRegionType(alignment));
        // The alignment is set after construction, so the geometry is worked out again before it
        // is compared.
        region.AdjustGeomToParentWin();
        QCOMPARE(region.geometry(), geometry);
    }

    void regionOutsideItsTargetIsMappedIntoItsParent()
    {
        QWidget parent;
        parent.resize(800, 600);
        auto *target = new QWidget(&parent);
        target->setGeometry(100, 50, 400, 300);
        BorvResizeRegion region(&parent, target, BorvResizeRegion::RESIZE_TOP_LEFT);
        // The target's corner (0, 0) is (100, 50) in the common parent. Neither an alignment nor
        // an adjustment is asked for, so this is the constructor's own placement, with the region
        // inside the corner.
        QCOMPARE(region.geometry(), QRect(100, 50, 6, 6));
    }

    void drag_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("reported");
        // The target sits at (100, 100), 400 x 300, minimum 300 x 200, in a 1000 x 800 window.
        QTest::newRow("left grows") << int(BorvResizeRegion::RESIZE_LEFT) << QPoint(-40, 0)
                                    << QRect(60, 100, 440, 300);
        // The edge opposite the dragged one stays put. Moving the left edge by 150 would leave a
        // width of 250, so the width stops at 300 and x becomes 500 - 300 = 200.
        QTest::newRow("left stops at minimum")
            << int(BorvResizeRegion::RESIZE_LEFT) << QPoint(150, 0) << QRect(200, 100, 300, 300);
        QTest::newRow("right shrinks to minimum")
            << int(BorvResizeRegion::RESIZE_RIGHT) << QPoint(-500, 0) << QRect(100, 100, 300, 300);
        QTest::newRow("bottom-right grows")
            << int(BorvResizeRegion::RESIZE_BOTTOM_RIGHT) << QPoint(20, 30) << QRect(100, 100, 420, 330);
        QTest::newRow("top inside the window")
            << int(BorvResizeRegion::RESIZE_TOP) << QPoint(0, -50) << QRect(100, 50, 400, 350);
        // The bottom edge stays at 400. The top would land at -200, is held at the window's 0, and
        // the height becomes 400.
        QTest::newRow("top above the window")
            << int(BorvResizeRegion::RESIZE_TOP) << QPoint(0, -300) << QRect(100, 0, 400, 400);
    }
    void drag()
    {
        QFETCH(int, position);
        QFETCH(QPoint, delta);
        QFETCH(QRect, reported);
        QWidget window;
        window.setGeometry(0, 0, 1000, 800);
        auto *target = new QWidget(&window);
        target->setGeometry(100, 100, 400, 300);
        target->setMinimumSize(300, 200);
        auto *region = new BorvResizeRegion(target, BorvResizeRegion::ResizePosition(position));
        window.show();
        QSignalSpy dragged(region, &BorvResizeRegion::SigDragForResize);
        QSignalSpy done(region, &BorvResizeRegion::SigDragForResizeDone);
        const QPoint start = region->mapToGlobal(QPoint(2, 2));
        Mouse(region, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        Mouse(region, QEvent::MouseMove, start + delta, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dragged.count(), 1);
        QCOMPARE(dragged.at(0).at(0).toRect(), reported);
        // A drag only reports: the target keeps its geometry, and applying the rectangle is left
        // to whoever receives the signal.
        QCOMPARE(target->geometry(), QRect(100, 100, 400, 300));
        Mouse(region, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(done.count(), 1);
    }

    void movesWithoutADragReportNothing_data()
    {
        QTest::addColumn<bool>("pressFirst");
        QTest::addColumn<int>("buttons");
        // The move claims a held left button, but the region has seen no press, so there is no
        // start point to measure from.
        QTest::newRow("no press") << false << int(Qt::LeftButton);
        QTest::newRow("right button") << true << int(Qt::RightButton);
        QTest::newRow("two buttons") << true << int(Qt::LeftButton | Qt::RightButton);
        QTest::newRow("after release") << true << int(Qt::NoButton);
    }
    void movesWithoutADragReportNothing()
    {
        QFETCH(bool, pressFirst);
        QFETCH(int, buttons);
        QWidget target;
        target.setGeometry(0, 0, 400, 300);
        auto *region = new BorvResizeRegion(&target, BorvResizeRegion::RESIZE_RIGHT);
        target.show();
        QSignalSpy dragged(region, &BorvResizeRegion::SigDragForResize);
        const QPoint start = region->mapToGlobal(QPoint(2, 2));
        if (pressFirst) {
            Mouse(region, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
            // In this row NoButton is a marker, not the state of the move. The button is released
            // first, then the move claims the left button again, so only the ended drag can keep
            // the region silent.
            if (buttons == Qt::NoButton) {
                Mouse(region, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
                buttons = Qt::LeftButton;
            }
        }
        Mouse(region, QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton, Qt::MouseButtons(buttons));
        QCOMPARE(dragged.count(), 0);
    }

    // The end of a drag is signalled even when no rectangle was reported, so a receiver must cope
    // with SigDragForResizeDone arriving alone.
    void releaseWithoutMoveOnlyEndsTheDrag()
    {
        QWidget target;
        target.setGeometry(0, 0, 400, 300);
        auto *region = new BorvResizeRegion(&target, BorvResizeRegion::RESIZE_BOTTOM);
        target.show();
        QSignalSpy dragged(region, &BorvResizeRegion::SigDragForResize);
        QSignalSpy done(region, &BorvResizeRegion::SigDragForResizeDone);
        const QPoint start = region->mapToGlobal(QPoint(2, 2));
        Mouse(region, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        Mouse(region, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(dragged.count(), 0);
        QCOMPARE(done.count(), 1);
    }

    void cursorFollowsThePosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("shape");
        QTest::newRow("left") << int(BorvResizeRegion::RESIZE_LEFT) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom") << int(BorvResizeRegion::RESIZE_BOTTOM) << int(Qt::SizeVerCursor);
        // The diagonal has to run through the corner: top-left takes the falling one (\),
        // bottom-left the rising one (/).
        QTest::newRow("top-left") << int(BorvResizeRegion::RESIZE_TOP_LEFT) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left") << int(BorvResizeRegion::RESIZE_BOTTOM_LEFT) << int(Qt::SizeBDiagCursor);
    }
    void cursorFollowsThePosition()
    {
        QFETCH(int, position);
        QFETCH(int, shape);
        QWidget target;
        BorvResizeRegion region(&target, BorvResizeRegion::ResizePosition(position));
        QCOMPARE(int(region.cursor().shape()), shape);
    }
};

QTEST_MAIN(TestResizeRegion)
#include "tst_ResizeRegion.moc"
