// The detection-zone editor of a player's on-screen display: which shapes each detection type
// shows, the zone grid's cell maths at widths that are no multiple of 40, drags that fill a
// rectangle of cells, the text forms and their round trip through the analysis helpers, the
// quadrangle kept inside its padding, the object square's sizes, presses nothing takes, and a
// panel without area ignoring the mouse.

#include <QtTest>

#include <QMouseEvent>
#include <QtMath>

#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"

namespace tst_DetectionZoneEditor_ {

// Drives a panel that has no parent and is never shown. The size is set before the type, as cells
// and shapes are worked out from it; at the default 800 x 600 a cell is 20 x 20 pixels.
struct Editor
{
    explicit Editor(EDetectType type, QSize size = QSize(800, 600))
    {
        panel.resize(size);
        panel.UpdateElementVisibility(type);
    }
    void Send(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
    {
        // Follows Qt's convention: a move names no button of its own and reports the held one in
        // buttons, while a release names the left button and no longer lists it as held. Without
        // this a drag would look like hovering.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), QPointF(panel.mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        // sendEvent delivers at once, so a test can check the panel on the next line, and it does
        // not take ownership, so the event may live on the stack.
        QCoreApplication::sendEvent(&panel, &event);
    }
    void Press(const QPoint &p) { Send(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Move(const QPoint &p) { Send(QEvent::MouseMove, p, Qt::LeftButton); }
    void Release(const QPoint &p) { Send(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    BorvOsdAnlysPanel panel;
};

}  // namespace tst_DetectionZoneEditor_

using namespace tst_DetectionZoneEditor_;

// Each test builds its own Editor, so zones, shapes and drags never carry over from one test to
// the next; the kit environment is what they share.
class TestDetectionZoneEditor : public QObject
{
    Q_OBJECT
private slots:
    // When this fails, Qt Test runs none of the test functions, so the others need not check the
    // environment again.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void shapesPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("square");
        QTest::addColumn<bool>("quad");
        QTest::newRow("motion") << 1 << true << false << false;
        QTest::newRow("missing object") << 2 << true << false << false;
        // The one row with two shapes: the grid marks where to look and the square sits on the
        // same panel, which is why objectSquare checks who gets a press.
        QTest::newRow("foreign object") << 3 << true << true << false;
        QTest::newRow("occlusion") << 4 << false << false << false;
        QTest::newRow("focus lost") << 5 << false << false << false;
        QTest::newRow("no-idle zone") << 6 << false << false << true;
        QTest::newRow("line") << 7 << false << false << false;
        QTest::newRow("fence") << 8 << false << false << false;
        QTest::newRow("none") << 0 << false << false << false;
    }
    void shapesPerType()
    {
        QFETCH(int, type);
        QFETCH(bool, grid);
        QFETCH(bool, square);
        QFETCH(bool, quad);
        // Starting from the type with grid and square showing means the update has to hide shapes
        // as well as show them. A version that only switched things on would fail in the other
        // rows.
        Editor e(DETECT_TYPE_FOREIGN_OBJECT);
        e.panel.UpdateElementVisibility(static_cast<EDetectType>(type));
        QCOMPARE(e.panel.GetZoneElement().IsVisible(), grid);
        QCOMPARE(e.panel.GetObjectElement().IsVisible(), square);
        QCOMPARE(e.panel.GetQuadElement().IsVisible(), quad);
    }

    void cellMaths()
    {
        // 642 pixels over 40 cells make 16.05 each. Pixel 641 / 16.05 = 39.9 falls into the last
        // cell, and that cell ends at 40 * 16.05 - 1 = 641.
        QCOMPARE(AnlysElementZone::PixelToZone(641, 16.05, 40), 39);
        QCOMPARE(AnlysElementZone::ZoneToBottomRightPixel(39, 16.05, 642), 641);
        // Cells outside the grid are clamped to the picture: cell 40 would start at pixel 642 and
        // gives 641, and cell -1 would end at -1 and gives 0.
        QCOMPARE(AnlysElementZone::ZoneToTopLeftPixel(40, 16.05, 642), 641);
        QCOMPARE(AnlysElementZone::ZoneToBottomRightPixel(-1, 16.05, 642), 0);
        // The drag runs up and to the left, yet the rectangle comes out with ordered corners, both
        // cells included.
        QCOMPARE(AnlysElementZone::GetDraggedZoneRect(QPoint(39, 29), QPoint(10, 5)), QRect(QPoint(10, 5), QPoint(39, 29)));
        // (-1, -1) marks that no drag is under way, which must give an empty rectangle and so
        // touch no cell.
        QVERIFY(AnlysElementZone::GetDraggedZoneRect(QPoint(-1, -1), QPoint(10, 5)).isEmpty());
    }

    // Pixel to cell agrees with cell to pixel at every pixel of uneven widths: the cells cut the
    // width into runs without gap or overlap.
    void cellMathsAgree_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("count");
        QTest::newRow("642 / 40") << 642 << 40;
        QTest::newRow("655 / 40") << 655 << 40;
        QTest::newRow("1919 / 40") << 1919 << 40;
        QTest::newRow("481 / 30") << 481 << 30;
        QTest::newRow("353 / 30") << 353 << 30;
    }
    void cellMathsAgree()
    {
        QFETCH(int, total);
        QFETCH(int, count);
        // The cell size has to stay fractional. Whole cells of 16 pixels would cover only 640 of
        // 642, and pixels 640 and 641 would fall into a cell 40 that does not exist.
        const double s = total / double(count);
        for (int p = 0; p < total; ++p) {
            // The division here and the multiplication in the two inverse functions round
            // independently. Near a cell border a pixel could be given to one cell and drawn in
            // its neighbour, so every pixel is tried.
            const int c = AnlysElementZone::PixelToZone(p, s, count);
            QVERIFY2(AnlysElementZone::ZoneToTopLeftPixel(c, s, total) <= p &&
                         p <= AnlysElementZone::ZoneToBottomRightPixel(c, s, total),
                     qPrintable(QStringLiteral("pixel %1 cell %2").arg(p).arg(c)));
        }
        QCOMPARE(AnlysElementZone::ZoneToBottomRightPixel(count - 1, s, total), total - 1);
    }

    void dragFills_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::newRow("642 x 481, on") << QSize(642, 481) << 1;
        QTest::newRow("800 x 600, off") << QSize(800, 600) << 0;
    }
    void dragFills()
    {
        QFETCH(QSize, size);
        QFETCH(int, value);
        Editor e(DETECT_TYPE_MOTION, size);
        // The grid is first filled with the opposite value. Cells the drag missed and cells it
        // wrongly reached then both show, whether the drag switches cells on or off.
        e.panel.FillAllDetectionZone(1 - value);
        e.panel.SetDetectionZoneValue(value);
        // From the last cell back to (10, 5); the press is clamped into the panel.
        e.Press(QPoint(size.width() + 20, size.height() + 20));
        QCOMPARE(e.panel.GetZoneElement().GetDragStart(), QPoint(39, 29));
        const double cw = size.width() / 40.0;
        const double ch = size.height() / 30.0;
        // Aims at the first column of cell 10 and the last row of cell 5, (200, 119) in a panel of
        // 800 x 600. One pixel further either way is another cell, so an error of one in the
        // mapping is caught.
        e.Move(QPoint(AnlysElementZone::ZoneToTopLeftPixel(10, cw, size.width()),
                      AnlysElementZone::ZoneToBottomRightPixel(5, ch, size.height())));
        QCOMPARE(e.panel.GetZoneElement().GetDragEnd(), QPoint(10, 5));
        // The release is far from the last move on purpose: the cells filled below are those up to
        // (10, 5), so the last move decides and the release position is ignored.
        e.Release(QPoint(0, 0));
        QCOMPARE(e.panel.GetZoneElement().GetDragStart(), QPoint(-1, -1));
        const DetectionZone &zone = e.panel.GetZoneElement().GetDetectZone();
        for (int c = 0; c < 40; ++c) {
            for (int r = 0; r < 30; ++r) {
                const bool inside = c >= 10 && r >= 5;
                QCOMPARE(zone.At(c, r), inside ? value : 1 - value);
            }
        }
        const QString text = e.panel.GetDetectionZone();
        QCOMPARE(text.size(), 1200);
        // The text is row by row, 40 characters each, so cell (10, 5) is character 210. Character
        // 209 is column 9 of the same row, just outside the drag.
        QCOMPARE(text.at(5 * 40 + 10), QChar(value ? '1' : '0'));
        QCOMPARE(text.at(5 * 40 + 9), QChar(value ? '0' : '1'));
    }

    void hidingDropsADrag()
    {
        Editor e(DETECT_TYPE_MOTION);
        e.Press(QPoint(100, 100));
        // Switching to a type without the grid in the middle of a drag must forget its start.
        // Otherwise the release after switching back would complete a drag the user no longer sees
        // and fill cells.
        e.panel.UpdateElementVisibility(DETECT_TYPE_LOITERING);
        QCOMPARE(e.panel.GetZoneElement().GetDragStart(), QPoint(-1, -1));
        e.panel.UpdateElementVisibility(DETECT_TYPE_MOTION);
        e.Release(QPoint(100, 100));
        QCOMPARE(e.panel.GetDetectionZone(), QString(1200, QLatin1Char('0')));
    }

    void textForms()
    {
        Editor e(DETECT_TYPE_MOTION);
        QCOMPARE(e.panel.GetDetectionZone(), QString(1200, QLatin1Char('0')));
        e.panel.FillAllDetectionZone(1);
        QCOMPARE(e.panel.GetDetectionZone(), QString(1200, QLatin1Char('1')));
        // Coordinates are ten-thousandths of the panel, x before y, with the corners clockwise
        // from the top left and a comma after the last number too. The line uses the same form
        // with two points.
        QCOMPARE(e.panel.GetDetectionQuad(), QStringLiteral("2500,2500,7500,2500,7500,7500,2500,7500,"));
        QCOMPARE(e.panel.GetDetectionLine(), QStringLiteral("2500,5000,7500,5000,"));

        // Through the helpers the owners use: the zone row by row, the quadrangle as given.
        QString zone(1200, QLatin1Char('0'));
        zone[0] = QLatin1Char('1');
        zone[41] = QLatin1Char('1');  // row 1, column 1
        zone[1199] = QLatin1Char('1');
        BorvImgAnlysUtils::SetDetectionRegion(DETECT_TYPE_MOTION, zone, &e.panel);
        // Character 41 is row 1, column 1. Read column by column with 30 rows, it would be column
        // 1, row 11, so this check tells the two orders apart.
        QCOMPARE(e.panel.GetZoneElement().GetDetectZone().At(1, 1), 1);
        QCOMPARE(e.panel.GetZoneElement().GetDetectZone().At(39, 29), 1);
        QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_MOTION, &e.panel), zone);
        const QString quad = QStringLiteral("100,200,9000,300,8000,9000,500,8800,");
        BorvImgAnlysUtils::SetDetectionRegion(DETECT_TYPE_LOITERING, quad, &e.panel);
        QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_LOITERING, &e.panel), quad);
        // The line still has its starting value, so setting the zone and the quadrangle has not
        // touched it. The type passed in selects which text is returned.
        QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_VIRTUAL_FENCE, &e.panel),
                 QStringLiteral("2500,5000,7500,5000,"));
    }

    void quadrangleClamping_data()
    {
        // Targets 0 to 3 are the corners and 4 is the body, which moves all corners together.
        QTest::addColumn<int>("target");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("body to the left") << 4 << QPoint(0, 300);
        QTest::newRow("body to the bottom right") << 4 << QPoint(799, 599);
        QTest::newRow("corner 0 past the top left") << 0 << QPoint(0, 0);
        QTest::newRow("corner 2 past the bottom right") << 2 << QPoint(799, 599);
    }
    void quadrangleClamping()
    {
        QFETCH(int, target);
        QFETCH(QPoint, to);
        const VertexImageSet &images = VertexImageSet::Instance();
        QVERIFY(!images.GetImage(IMAGE_ANALYSIS_BUTTON_NORMAL).isNull());
        QCOMPARE(images.GetImagePaddingSize(), images.GetImageSize() + QSize(5, 5));
        Editor e(DETECT_TYPE_LOITERING);
        AnlysElementQuad &quad = e.panel.GetQuadElement();
        const QPoint pad = quad.GetVertexPadding();
        // The padding is given in pixels but kept in ten-thousandths of each side, so it differs
        // between x and y. It is rounded up: 21 pixels of 800 would be 262.5 and become 263, never
        // less than the pixels asked for.
        QCOMPARE(pad, QPoint(qCeil(images.GetImagePaddingSize().width() * 10000.0 / 800),
                             qCeil(images.GetImagePaddingSize().height() * 10000.0 / 600)));
        // The default corners lie at 2500 and 7500, which in 800 x 600 are pixels 200 and 600
        // across, 150 and 450 down. The body is taken at its centre.
        const QPoint start = target == 4 ? QPoint(400, 300) : (target == 0 ? QPoint(200, 150) : QPoint(600, 450));
        QCOMPARE(quad.GetHoveredTargetIdx(start), target);
        e.Press(start);
        QCOMPARE(quad.GetPressedTarget(), target);
        // Only the handle being dragged looks pressed. Dragging the body or another corner leaves
        // handle 0 normal.
        QCOMPARE(quad.GetHandleState(0), target == 0 ? IMAGE_ANALYSIS_BUTTON_PRESSED : IMAGE_ANALYSIS_BUTTON_NORMAL);
        QCOMPARE(e.panel.GetCursorType(), CURSOR_CLOSED_HAND);
        e.Move(to);
        e.Move(to + (to - start));  // further out: the clamped drag does not accumulate
        // The eight values are x and y of corners 0 to 3 in turn, so v[2] - v[0] is the top edge's
        // width and v[5] - v[3] the right edge's height.
        const std::array<int, 8> v = quad.GetDetectQuad().values;
        if (target == 4) {
            // The shape is kept, and the first corner to reach the padding stops it.
            QCOMPARE(v[2] - v[0], 5000);
            QCOMPARE(v[5] - v[3], 5000);
            if (to.x() == 0) {
                QCOMPARE(v[0], pad.x());
                // The pointer stayed at height 300, so the vertical position must not change while
                // the left edge is held at the padding.
                QCOMPARE(v[1], 2500);
            } else {
                // The far limit counts from 9999, the last valid coordinate, not from 10000.
                QCOMPARE(v[2], 9999 - pad.x());
                QCOMPARE(v[5], 9999 - pad.y());
            }
        } else if (target == 0) {
            QCOMPARE(QPoint(v[0], v[1]), pad);
            // Dragging one corner must leave its neighbour where it was; only the body moves them
            // together.
            QCOMPARE(QPoint(v[2], v[3]), QPoint(7500, 2500));
        } else {
            QCOMPARE(QPoint(v[4], v[5]), QPoint(9999 - pad.x(), 9999 - pad.y()));
        }
        e.Release(to);
        QCOMPARE(quad.GetPressedTarget(), -1);
    }

    void quadrangleHover()
    {
        Editor e(DETECT_TYPE_LOITERING);
        AnlysElementQuad &quad = e.panel.GetQuadElement();
        // (600, 150) is corner 1, 7500 and 2500 in ten-thousandths. No button is held, so this is
        // a hover and not a drag.
        e.Send(QEvent::MouseMove, QPoint(600, 150), Qt::NoButton);
        QCOMPARE(quad.GetHandleState(1), IMAGE_ANALYSIS_BUTTON_HOVER);
        QCOMPARE(e.panel.GetCursorType(), CURSOR_OPEN_HAND);
        // A point outside the quadrangle and its handles has to undo both the handle's look and
        // the cursor, without any press or release in between.
        e.Send(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton);
        QCOMPARE(quad.GetHandleState(1), IMAGE_ANALYSIS_BUTTON_NORMAL);
        QCOMPARE(e.panel.GetCursorType(), CURSOR_ARROW);
    }

    // Nothing takes a press outside the quadrangle while the grid is hidden; a release without a
    // press is only logged.
    void pressTakenByNothing()
    {
        // Made before the editor, so that it catches whatever the panel logs during the test.
        JournalCapture journal;
        Editor e(DETECT_TYPE_LOITERING);
        e.Press(QPoint(20, 20));
        QCOMPARE(e.panel.GetCursorType(), CURSOR_ARROW);
        QCOMPARE(e.panel.GetQuadElement().GetPressedTarget(), -1);
        // The earlier press was taken by no element, so for the panel nothing is being dragged and
        // this release is out of turn.
        e.Release(QPoint(20, 20));
        QVERIFY(journal.Contains(QStringLiteral("Element not dragged before mouse release")));
        e.Press(QPoint(400, 300));
        // The second press comes without a release, while the body still counts as dragged; that
        // is the opposite case to the one above, with its own message.
        e.Press(QPoint(400, 300));
        QVERIFY(journal.Contains(QStringLiteral("Element dragged before mouse pressed")));
    }

    void objectSquare()
    {
        Editor e(DETECT_TYPE_FOREIGN_OBJECT);
        AnlysElementObj &square = e.panel.GetObjectElement();
        // Size 1 at construction: a tenth of each side, in the top-left corner.
        QCOMPARE(square.GetObjectStdRect(), QRect(QPoint(1, 1), QPoint(1000, 1000)));
        QCOMPARE(square.GetObjectPxRect(), QRect(QPoint(0, 0), QPoint(79, 59)));
        e.panel.SetObjectSize(100);
        QCOMPARE(square.GetObjectStdRect(), QRect(QPoint(1, 1), QPoint(10000, 10000)));
        QCOMPARE(square.GetObjectPxRect(), QRect(QPoint(0, 0), QPoint(799, 599)));
        e.panel.SetObjectSize(25);
        // The size is a percentage of the area, not of the side: 25 gives half of each side, 5000,
        // just as 1 gives a tenth and 100 the whole.
        QCOMPARE(square.GetObjectStdRect().width(), 5000);
        // The grid, drawn over it, still yields presses on the square to the square (first in
        // the list) and the square follows the pointer within the frame.
        const QPoint inside = square.GetObjectPxRect().center();
        e.Press(inside);
        QCOMPARE(e.panel.GetCursorType(), CURSOR_CLOSED_HAND);
        // The pointer goes to the last pixel while holding the square by its centre, which would
        // push half of it out. It stops with its corner at 9999 instead.
        e.Move(QPoint(799, 599));
        QCOMPARE(square.GetObjectStdRect().bottomRight(), QPoint(9999, 9999));
        e.Release(QPoint(799, 599));
        // Had the grid taken the press as well, it would have started a drag or filled cells
        // beneath the square.
        QCOMPARE(e.panel.GetZoneElement().GetDragStart(), QPoint(-1, -1));
        QCOMPARE(e.panel.GetDetectionZone(), QString(1200, QLatin1Char('0')));
    }

    // The zone maths divide by the panel's size: a panel without area takes no input.
    void noAreaNoInput()
    {
        Editor e(DETECT_TYPE_MOTION, QSize(0, 0));
        // With width 0 a cell is 0 wide, and 0 / 0.0 is not a number; turning that into a cell
        // index is undefined, so the press has to be dropped before the maths.
        e.Press(QPoint(0, 0));
        e.Move(QPoint(5, 5));
        e.Release(QPoint(5, 5));
        QCOMPARE(e.panel.GetZoneElement().GetDragStart(), QPoint(-1, -1));
        QCOMPARE(e.panel.GetDetectionZone(), QString(1200, QLatin1Char('0')));
    }
};

// The panel is a widget and needs a full QApplication, which this macro creates.
QTEST_MAIN(TestDetectionZoneEditor)
#include "tst_DetectionZoneEditor.moc"
