// Drag region, disable mask and grid panel mask: dragging kept inside the parent, the signals of
// a drag, a press and a resize, handle visibility, a mask following its widget's enabled state,
// geometry and lifetime, and the hint panel's line widths.

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvDisableMask.h"
#include "widget/mask/BorvGridPanelMask.h"
#include "widget/window/BorvDragRegion.h"
#include "widget/window/BorvResizeRegion.h"

namespace {
// Takes a global point and maps it when sending, because the region moves between events. After a
// drag by (20, 10) from local (10, 10), the release maps to (10, 10) again. A release reports no
// buttons held, as Qt gives the state after the event.
void Send(QWidget *w, QEvent::Type type, QPoint global)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, w->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
}  // namespace

// Needs no main dialog: each test builds its own small parent widget, and the pointer events go
// straight to the region, so no real mouse is involved.
class TestDragRegion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // With a parent of 400 by 300 and a region of 100 by 80, the position can run from (0, 0) to
    // (300, 220). Dragging right by 500 asks for x = 550 and stops at 300. A press and release
    // without movement must emit nothing.
    void dragStaysInsideParent_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("resized");
        QTest::newRow("inside") << QPoint(20, 10) << QPoint(70, 60) << 1;
        QTest::newRow("past the right edge") << QPoint(500, 0) << QPoint(300, 50) << 1;
        QTest::newRow("past the top-left") << QPoint(-500, -500) << QPoint(0, 0) << 1;
        QTest::newRow("no movement") << QPoint(0, 0) << QPoint(50, 50) << 0;
    }

    void dragStaysInsideParent()
    {
        QFETCH(QPoint, delta);
        QFETCH(QPoint, pos);
        QFETCH(int, resized);
        QWidget parent;
        parent.resize(400, 300);
        BorvDragRegion region(&parent, &parent);
        region.setGeometry(50, 50, 100, 80);
        // Needed for the drag: a region that is not editable takes the press as a selection and
        // stays where it is.
        region.SetEditable(true);
        parent.show();
        // The spies start after the setup, so they count nothing but what the drag emits.
        QSignalSpy resizedSpy(&region, &BorvDragRegion::SigResized);
        QSignalSpy selected(&region, &BorvDragRegion::SigSelected);
        // Worked out once, before the region moves. Mapping it again later would add the distance
        // already dragged.
        const QPoint start = region.mapToGlobal(QPoint(10, 10));
        Send(&region, QEvent::MouseButtonPress, start);
        Send(&region, QEvent::MouseMove, start + delta);
        Send(&region, QEvent::MouseButtonRelease, start + delta);
        QCOMPARE(region.pos(), pos);
        // SigResized also reports a plain move, once for the whole drag.
        QCOMPARE(resizedSpy.count(), resized);
        QCOMPARE(selected.count(), 0);
        // The handles follow the region: the top-left one sits centred on its corner.
        QCOMPARE(region.Handles().at(1)->geometry(),
                 QRect(region.geometry().topLeft() - QPoint(3, 3), QSize(6, 6)));
    }

    // SetEditable() is not called, so this also checks that a new region is read-only. The
    // selection is reported without waiting for the release, and the move after it changes
    // nothing.
    void readOnlyPressSelects()
    {
        QWidget parent;
        parent.resize(400, 300);
        BorvDragRegion region(&parent, &parent);
        region.setGeometry(50, 50, 100, 80);
        parent.show();
        QSignalSpy selected(&region, &BorvDragRegion::SigSelected);
        const QPoint start = region.mapToGlobal(QPoint(10, 10));
        Send(&region, QEvent::MouseButtonPress, start);
        Send(&region, QEvent::MouseMove, start + QPoint(30, 30));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(region.pos(), QPoint(50, 50));
    }

    // A request is cut off at the parent's edge, not pushed back inside as a drag is. From x = 350
    // just 50 of the 100 pixels fit in 400, and from y = 250 just 50 fit in 300.
    void slotResizeClips_data()
    {
        QTest::addColumn<QRect>("request");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("emitted");
        QTest::newRow("partly outside") << QRect(350, 250, 100, 100) << QRect(350, 250, 50, 50) << 1;
        QTest::newRow("same geometry") << QRect(50, 50, 100, 80) << QRect(50, 50, 100, 80) << 0;
        QTest::newRow("inside") << QRect(10, 20, 30, 40) << QRect(10, 20, 30, 40) << 1;
    }

    void slotResizeClips()
    {
        QFETCH(QRect, request);
        QFETCH(QRect, geometry);
        QFETCH(int, emitted);
        QWidget parent;
        parent.resize(400, 300);
        BorvDragRegion region(&parent, &parent);
        region.setGeometry(50, 50, 100, 80);
        QSignalSpy resized(&region, &BorvDragRegion::SigResized);
        region.SlotResize(request);
        QCOMPARE(region.geometry(), geometry);
        QCOMPARE(resized.count(), emitted);
    }

    void handlesWaitForTheRegionToShow()
    {
        QWidget parent;
        parent.resize(400, 300);
        parent.show();
        BorvDragRegion region(&parent, &parent);
        region.hide();
        // Turning editing on for a hidden region must be remembered without showing the handles,
        // which would otherwise float over the parent alone.
        region.SetEditable(true);
        for (BorvResizeRegion *handle : region.Handles()) {
            QVERIFY(!handle->isVisible());
        }
        region.show();
        for (BorvResizeRegion *handle : region.Handles()) {
            QVERIFY(handle->isVisible());
        }
        // The region itself stays visible here, so the handles depend on both states: region shown
        // and editing on.
        region.SetEditable(false);
        QVERIFY(!region.Handles().first()->isVisible());
    }

    void disableMaskFollowsItsWidget()
    {
        JournalCapture journal;
        QWidget parent;
        parent.resize(400, 300);
        // Created on the heap because it is deleted in the middle of the test, while its parent
        // lives on.
        auto *masked = new QWidget(&parent);
        masked->setGeometry(10, 10, 100, 50);
        parent.show();
        QPointer<BorvDisableMask> mask = new BorvDisableMask(masked);
        // The mask is a sibling of the widget it covers, so both geometries are in the same
        // coordinates and can be compared directly.
        QCOMPARE(mask->parentWidget(), &parent);
        QVERIFY(mask->isHidden());
        masked->setEnabled(false);
        QVERIFY(mask->isVisible());
        masked->setGeometry(30, 40, 120, 60);
        QCOMPARE(mask->geometry(), QRect(30, 40, 120, 60));
        masked->setEnabled(true);
        QVERIFY(mask->isHidden());
        // Neither a foreign widget nor null may move the mask. Both calls are logged and the last
        // geometry stays.
        QWidget other(&parent);
        mask->SlotWidgetMoved(&other);
        mask->SlotWidgetResized(nullptr);
        QCOMPARE(mask->geometry(), QRect(30, 40, 120, 60));
        QVERIFY(journal.Contains(QStringLiteral("MaskedWidget not match.")));
        QVERIFY(journal.Contains(QStringLiteral("widget is null")));
        delete masked;
        // The mask outlives its widget for a moment because its deletion is deferred. The test
        // runs no event loop here, so the deferred delete is delivered by hand below.
        QVERIFY(mask);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!mask);
    }

    // widest is the longest line as it reads without tags, with <br> ending a line. Two hundred
    // letters without a break are wider than the panel, so that row expects the full available
    // width.
    void gridPanelLineWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widest");  // empty: the available width
        QTest::newRow("two short lines") << QStringLiteral("Editing is off<br>while <b>syncing</b> runs")
                                         << QStringLiteral("while syncing runs");
        QTest::newRow("one long line") << QString(200, QLatin1Char('m')) << QString();
    }

    void gridPanelLineWidths()
    {
        QFETCH(QString, text);
        QFETCH(QString, widest);
        QWidget parent;
        parent.resize(600, 400);
        BorvGridPanelMask mask(&parent);
        // The size is set before the text, because the room for a line comes from the width of the
        // mask.
        mask.resize(600, 400);
        mask.SetText(text);
        QLabel *label = mask.TextLabel();
        QVERIFY(label->wordWrap());
        // 600 less 40 leaves 560 for the long line. The short text is rounded up, since a width
        // cut below the fractional advance would make the wrapping label break the line.
        const int expected =
            widest.isEmpty() ? 600 - 40 : qCeil(QFontMetricsF(label->font()).horizontalAdvance(widest));
        QCOMPARE(label->minimumWidth(), expected);
    }
};

QTEST_MAIN(TestDragRegion)
#include "tst_DragRegion.moc"
