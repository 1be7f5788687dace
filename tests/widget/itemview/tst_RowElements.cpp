// The row element tree: layout arithmetic of the vertical, horizontal and stack layouts and the
// margin decorator (sizes, stretch shares, which element an event reaches), the view-event
// subscriptions and mouse-leave watch, and the requests sent up to the delegate; text runs
// measured, elided, wrapped and flowed, and the single-line and wrapping text elements.

#include <QFontDatabase>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QtMath>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "tst_RowElements/RowFakes.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/ItemViewElementMargins.h"
#include "widget/itemview/ItemViewHorizontalLayout.h"
#include "widget/itemview/ItemViewStackLayout.h"
#include "widget/itemview/ItemViewText.h"
#include "widget/itemview/ItemViewVerticalLayout.h"
#include "widget/itemview/ItemViewWrapText.h"
#include "widget/itemview/TextElement.h"
#include "widget/itemview/TextHeightCache.h"

namespace {

// "e22" an element 22 high / wide fixed, "s1" a stretch of weight 1, "f84" a fixed spacing.
ItemViewVerticalLayout *Vertical(const QStringList &items, QList<RecordingElement *> *elements = nullptr)
{
    // The layout comes back as a bare pointer and the callers here put it in a QScopedPointer, so
    // it is freed even when a check returns early.
    auto *layout = new ItemViewVerticalLayout(nullptr);
    // Order matters: items are added as listed, so the heights a test expects line up with the
    // list entry by entry.
    for (const QString &item : items) {
        const int value = item.mid(1).toInt();
        // A code that does not start with 'e' is taken as a stretch, so a mistyped letter yields a
        // stretch with that weight and not an error.
        if (item.startsWith('e')) {
            auto *element = new RecordingElement(nullptr, value);
            layout->AddElement(element);
            if (elements) {
                // Collects the elements and leaves the stretches out. For "e22", "s1", "e22" the
                // list holds two entries, and elements[1] is the third item of the layout.
                elements->append(element);
            }
        } else {
            layout->AddStretch(value);
        }
    }
    return layout;
}

// Reads the same codes as Vertical and adds "f" for spacing. The number behind "e" is a width
// here, not a height; the elements it makes are all 10 high.
ItemViewHorizontalLayout *Horizontal(const QStringList &items)
{
    auto *layout = new ItemViewHorizontalLayout(nullptr);
    for (const QString &item : items) {
        const int value = item.mid(1).toInt();
        if (item.startsWith('f')) {
            layout->AddSpacing(value);
        } else if (item.startsWith('e')) {
            // The last argument false makes the number a fixed width. With true it would be a
            // stretch weight, as horizontalAsksEachElementWithItsWidthAndDispatches uses it.
            layout->AddElement(new RecordingElement(nullptr, 10), value, false);
        } else {
            layout->AddStretch(value);
        }
    }
    return layout;
}

// Makes a move whose local position stays at (0, 0). The layouts are handed the position as a
// separate argument, so the point set here matters just to code that compares global positions,
// such as the mouse-leave watch.
QMouseEvent Move(QPoint global = QPoint(100, 100))
{
    return QMouseEvent(QEvent::MouseMove, QPointF(0, 0), QPointF(global), QPointF(global), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
}

QImage Canvas()
{
    // A new QImage holds undefined pixels. Without the fill, two canvases with the same drawing
    // could still compare as different.
    QImage image(300, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

// Each test builds its own elements, so the tests share no state and can run alone. A slot named
// like a test with "_data" behind it supplies its rows; "heights", "widths" and similar columns
// hold the expected results.
class TestRowElements : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the tests and runs none of them if it fails.
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }

    void verticalHeights_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<int>("natural");
        // The stretch gets what the elements leave: 68 - 22 - 22 = 24. The natural height is 44
        // because a stretch adds nothing to it.
        QTest::newRow("a stretch between two elements")
            << QStringList{"e22", "s1", "e22"} << 68 << QList<int>{22, 24, 22} << 44;
        // One third of 10 is cut to 3, and the last stretch takes 10 - 3 = 7, so the heights still
        // add up to the height given.
        QTest::newRow("weights 1 and 2 share 10: the last takes the rest")
            << QStringList{"s1", "s2"} << 10 << QList<int>{3, 7} << 0;
        // 50 - 30 - 30 = -10 goes to the stretch as it is. The elements keep their full heights,
        // and the sum still equals 50.
        QTest::newRow("elements need more than the room: negative stretch")
            << QStringList{"e30", "s1", "e30"} << 50 << QList<int>{30, -10, 30} << 60;
        // The 10 left over from 14 - 4 cannot be divided by a total weight of 0, so each of the
        // two stretches gets half, 5.
        QTest::newRow("weights summing to 0 share equally")
            << QStringList{"s0", "e4", "s0"} << 14 << QList<int>{5, 4, 5} << 4;
        // 10 / 3 gives 3 for the first two, and the last gets 10 - 6 = 4, so no pixel is lost to
        // rounding.
        QTest::newRow("three zero weights: the last takes the rest")
            << QStringList{"s0", "s0", "s0"} << 10 << QList<int>{3, 3, 4} << 0;
        QTest::newRow("empty layout") << QStringList{} << 30 << QList<int>{} << 0;
    }
    void verticalHeights()
    {
        QFETCH(QStringList, items);
        QFETCH(int, height);
        QFETCH(QList<int>, heights);
        QFETCH(int, natural);
        QScopedPointer<ItemViewVerticalLayout> layout(Vertical(items));
        // The result has an entry for each item, stretches included. The width of 100 has no
        // influence here, as the recording elements have a fixed height.
        QCOMPARE(layout->ComputeHeightList(QModelIndex(), QSize(100, height)), heights);
        // The height needed is asked without any room given, so it is the sum of the element
        // heights whatever the row's height was.
        QCOMPARE(layout->HeightForWidth(QModelIndex(), 100), natural);
    }

    void verticalPaintsItemsInOrder()
    {
        QList<RecordingElement *> elements;
        QScopedPointer<ItemViewVerticalLayout> layout(Vertical({"e22", "s1", "e22"}, &elements));
        // The room of 68 splits into 22, 24 and 22 from y 10 down. The second element therefore
        // starts at 10 + 22 + 24 = 56, and both get the full width of 200.
        layout->Paint(nullptr, QStyleOptionViewItem(), QRect(5, 10, 200, 68), QModelIndex());
        QCOMPARE(elements[0]->painted, QList<QRect>{QRect(5, 10, 200, 22)});
        QCOMPARE(elements[1]->painted, QList<QRect>{QRect(5, 56, 200, 22)});
    }

    // In a height of 68 the items cover y 0 to 21, 22 to 45 (the stretch) and 46 to 67. The
    // expected local y is the point's y less the top of the item hit.
    void verticalDispatch_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("target");  // -1: nobody
        QTest::addColumn<int>("localY");
        QTest::newRow("top of the first") << 0 << 0 << 0;
        QTest::newRow("last row of the first") << 21 << 0 << 21;
        // Spans include their top and exclude their bottom: y 22 is already the stretch, which has
        // nothing to pass an event to.
        QTest::newRow("boundary belongs to the next item (a stretch)") << 22 << -1 << 0;
        QTest::newRow("first row of the last") << 46 << 1 << 0;
        // The last item ends at 67, so y 68 lies just outside and must not be given to the nearest
        // element.
        QTest::newRow("below every item") << 68 << -1 << 0;
    }
    void verticalDispatch()
    {
        QFETCH(int, y);
        QFETCH(int, target);
        QFETCH(int, localY);
        QList<RecordingElement *> elements;
        QScopedPointer<ItemViewVerticalLayout> layout(Vertical({"e22", "s1", "e22"}, &elements));
        QMouseEvent event = Move();
        // The element is chosen by the point passed beside the event; the event's own local
        // position is (0, 0) in every row.
        layout->MouseEvent(&event, QSize(200, 68), QPoint(7, y), QModelIndex());
        QHelpEvent help(QEvent::ToolTip, QPoint(7, y), QPoint(7, y));
        layout->HelpEvent(&help, QSize(200, 68), QPoint(7, y), QModelIndex());
        // All elements are checked, not just the target, so an event that reached a second element
        // or arrived twice would fail.
        for (int i = 0; i < elements.size(); ++i) {
            QCOMPARE(elements[i]->mouseEvents, i == target ? 1 : 0);
            QCOMPARE(elements[i]->helpEvents, i == target ? 1 : 0);
        }
        if (target >= 0) {
            QCOMPARE(elements[target]->lastPos, QPoint(7, localY));
            // The element is told its own area, 200 by 22, and not the 68 high area of the whole
            // layout.
            QCOMPARE(elements[target]->lastSize, QSize(200, 22));
        }
    }

    void horizontalWidths_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths");
        // The fixed parts leave 400 - 84 - 48 = 268. Seven tenths of that is 187.6, rounded to
        // 188, and the last stretch takes the remaining 80.
        QTest::newRow("fixed, weights 7 and 3, fixed; 400 wide")
            << QStringList{"e84", "s7", "s3", "f48"} << 400 << QList<int>{84, 188, 80, 48};
        // Fixed parts are served from left to right: 84, then the 16 that are left instead of 48.
        // The stretches get 0 and not a negative width, unlike in the vertical layout.
        QTest::newRow("same, 100 wide: the last fixed part gets what is left")
            << QStringList{"e84", "s7", "s3", "f48"} << 100 << QList<int>{84, 0, 0, 16};
        // The first takes 60, the second is cut to 40, and the third finds nothing left. The
        // widths never add up to more than 100.
        QTest::newRow("fixed parts beyond the width get 0")
            << QStringList{"f60", "f60", "f60"} << 100 << QList<int>{60, 40, 0};
        // The 20 pixels behind the fixed 10 are split evenly, as there is no weight to divide by.
        QTest::newRow("weights summing to 0 share equally")
            << QStringList{"f10", "s0", "s0"} << 30 << QList<int>{10, 10, 10};
        QTest::newRow("a single stretch takes everything") << QStringList{"s5"} << 77 << QList<int>{77};
    }
    void horizontalWidths()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        QScopedPointer<ItemViewHorizontalLayout> layout(Horizontal(parts));
        // The answer holds one width for each part in the order added, spacings and stretches
        // included.
        QCOMPARE(layout->ComputeSplitWidth(width), widths);
    }

    void horizontalAsksEachElementWithItsWidthAndDispatches()
    {
        auto *layout = new ItemViewHorizontalLayout(nullptr);
        QScopedPointer<ItemViewHorizontalLayout> owner(layout);
        auto *left = new RecordingElement(nullptr, 30);
        auto *right = new RecordingElement(nullptr, 50);
        layout->AddElement(left, 84, false);
        layout->AddSpacing(16);
        // With true the 1 is a weight, so at a width of 300 this element gets 300 - 84 - 16 = 200.
        layout->AddElement(right, 1, true);
        // The row is as high as its highest element, 50. Each element has to be asked with its own
        // share of the width, since a wrapping text would otherwise report the height for a wider
        // row.
        QCOMPARE(layout->HeightForWidth(QModelIndex(), 300), 50);
        QCOMPARE(left->lastWidth, 84);
        QCOMPARE(right->lastWidth, 200);
        QMouseEvent event = Move();
        // The spacing covers x 84 to 99, so x 90 belongs to neither element and the event is
        // dropped.
        layout->MouseEvent(&event, QSize(300, 40), QPoint(90, 5), QModelIndex());  // the spacing
        QCOMPARE(left->mouseEvents + right->mouseEvents, 0);
        // x 100 is the first pixel of the right element and becomes 0 in its own coordinates. The
        // size it is told has the row's height of 40, not the 50 it asked for.
        layout->MouseEvent(&event, QSize(300, 40), QPoint(100, 5), QModelIndex());
        QCOMPARE(right->mouseEvents, 1);
        QCOMPARE(right->lastPos, QPoint(0, 5));
        QCOMPARE(right->lastSize, QSize(200, 40));
    }

    // A null element is skipped when it is added, so the loops that size, paint and dispatch never
    // meet one.
    void nullElementsAddNothing()
    {
        ItemViewVerticalLayout vertical(nullptr);
        vertical.AddElement(nullptr);
        ItemViewHorizontalLayout horizontal(nullptr);
        horizontal.AddElement(nullptr, 10, false);
        QCOMPARE(vertical.Count(), 0);
        QCOMPARE(horizontal.Count(), 0);
    }

    void stackPaintsAllAndPassesEventsToAll()
    {
        ItemViewStackLayout stack(nullptr);
        auto *low = new RecordingElement(nullptr, 10);
        auto *high = new RecordingElement(nullptr, 40);
        stack.AddElement(low);
        stack.AddElement(high);
        // The elements lie on top of each other, so the heights are not added: the larger of 10
        // and 40 counts.
        QCOMPARE(stack.HeightForWidth(QModelIndex(), 100), 40);
        QMouseEvent event = Move();
        // The point at y 30 is below the 10 that the low element asked for, yet both receive it
        // unchanged. A stack does no hit test, so its elements must judge the position themselves.
        stack.MouseEvent(&event, QSize(100, 40), QPoint(3, 30), QModelIndex());
        QCOMPARE(low->mouseEvents, 1);
        QCOMPARE(high->mouseEvents, 1);
        QCOMPARE(low->lastPos, QPoint(3, 30));
        // Owned through the parent elements.
        QCOMPARE(low->parent(), &stack);
    }

    void marginsShrinkAndShift()
    {
        auto *inner = new RecordingElement(nullptr, 20);
        ItemViewElementMargins margins(nullptr, inner, QMargins(84, 3, 48, 20));
        // The inner element is asked with 400 - 84 - 48 = 268, and the margins go on top of its
        // answer: 3 + 20 + 20 = 43.
        QCOMPARE(margins.HeightForWidth(QModelIndex(), 400), 43);
        QCOMPARE(inner->lastWidth, 268);
        margins.Paint(nullptr, QStyleOptionViewItem(), QRect(0, 100, 400, 43), QModelIndex());
        // A QRect built from two corners includes both, so a width of 268 from x 84 ends at 351,
        // and a height of 20 from y 103 ends at 122.
        QCOMPARE(inner->painted.last(), QRect(QPoint(84, 103), QPoint(351, 122)));
        QMouseEvent event = Move();
        // A point in the left margin is passed on, outside the inner area.
        margins.MouseEvent(&event, QSize(400, 43), QPoint(10, 1), QModelIndex());
        // Shifted by the left and top margins: 10 - 84 = -74 and 1 - 3 = -2. The inner element
        // must be ready for negative positions, as the margins do not filter.
        QCOMPARE(inner->lastPos, QPoint(-74, -2));
        QCOMPARE(inner->lastSize, QSize(268, 20));
    }

    void subscriptionsLiveAtTheRoot()
    {
        ItemViewVerticalLayout root(nullptr);
        auto *leaf = new RecordingElement(nullptr, 10);
        root.AddElement(leaf);
        int calls = 0;
        // The leaf is already in the tree at this point, so the subscription climbs to the root.
        // View events are handed to the root alone.
        leaf->SubscribeEvent(leaf, QEvent::Leave, [&](QEvent *) { ++calls; });
        leaf->SubscribeEvent(leaf, QEvent::Leave, [&](QEvent *) { calls += 10; });  // replaces
        QEvent leave(QEvent::Leave);
        leaf->QEventFromView(&leave);  // only the root's map is filled
        QCOMPARE(calls, 0);
        root.QEventFromView(&leave);
        // Ten and not eleven: there is one callback for a subscriber and event type, and the
        // second subscription took the place of the first.
        QCOMPARE(calls, 10);
        // A callback may unsubscribe itself while running.
        leaf->SubscribeEvent(leaf, QEvent::Leave, [&](QEvent *) {
            ++calls;
            // This removes the entry whose callback is still running, so the root has to keep the
            // callback alive until it returns and must not step on from the removed entry.
            leaf->UnsubscribeEvent(leaf, QEvent::Leave);
        });
        root.QEventFromView(&leave);
        root.QEventFromView(&leave);
        // The first of the two events adds 1 to the 10, and the second finds no subscription left.
        QCOMPARE(calls, 11);
    }

    // The watch starts when a mouse event reaches an element and ends with the first view event
    // that shows the mouse elsewhere. The expected count is the number of leave calls after that
    // event.
    void mouseLeaveWatch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("global");
        QTest::addColumn<int>("leaves");
        // The view sees the same move that the element has just handled. An equal global position
        // is how the two are matched, and it must not count as leaving.
        QTest::newRow("move at the same position") << int(QEvent::MouseMove) << QPoint(100, 100) << 0;
        QTest::newRow("move elsewhere") << int(QEvent::MouseMove) << QPoint(101, 100) << 1;
        QTest::newRow("release elsewhere") << int(QEvent::MouseButtonRelease) << QPoint(100, 140) << 1;
        // A press does not end the watch even at another position; among the mouse events listed
        // here a move or a release does.
        QTest::newRow("press elsewhere") << int(QEvent::MouseButtonPress) << QPoint(300, 0) << 0;
        // The position is not used in this row, because a plain leave event has none.
        QTest::newRow("the view is left") << int(QEvent::Leave) << QPoint() << 1;
    }
    void mouseLeaveWatch()
    {
        QFETCH(int, type);
        QFETCH(QPoint, global);
        QFETCH(int, leaves);
        ItemViewVerticalLayout root(nullptr);
        auto *leaf = new RecordingElement(nullptr, 10);
        // Tracking has to be on before the event arrives, since it is the event reaching the
        // element that starts the watch.
        leaf->SetTrackMouseLeave(true);
        root.AddElement(leaf);
        QMouseEvent reach = Move(QPoint(100, 100));
        // Delivers the event as a view would, through the root. The global position (100, 100) is
        // the one the later event is compared with.
        root.MouseEvent(&reach, QSize(50, 10), QPoint(1, 1), QModelIndex());
        QScopedPointer<QEvent> event;
        if (type == QEvent::Leave) {
            event.reset(new QEvent(QEvent::Leave));
        } else {
            event.reset(new QMouseEvent(QEvent::Type(type), QPointF(0, 0), QPointF(global), QPointF(global),
                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
        root.QEventFromView(event.data());
        QCOMPARE(leaf->leaves, leaves);
        // Once left, the watch is over.
        root.QEventFromView(event.data());
        // Sending the same event again must not add a call. In the rows that expect 0 it shows
        // that the repeated event is still no leave.
        QCOMPARE(leaf->leaves, leaves);
    }

    void deletedSubscriberIsForgotten()
    {
        ItemViewVerticalLayout root(nullptr);
        auto *leaf = new RecordingElement(nullptr, 10);
        leaf->SetTrackMouseLeave(true);
        root.AddElement(leaf);
        QMouseEvent reach = Move();
        // Puts the leaf under watch, so the root holds an entry for it at the moment it is
        // deleted.
        root.MouseEvent(&reach, QSize(50, 10), QPoint(1, 1), QModelIndex());
        // Deleting a QObject child directly also takes it out of its parent, so the root's
        // destructor does not delete it a second time.
        delete leaf;
        QEvent leave(QEvent::Leave);
        root.QEventFromView(&leave);  // would call into the deleted element
    }

    void requestsReachTheRootSignals()
    {
        ItemViewVerticalLayout root(nullptr);
        auto *middle = new ItemViewVerticalLayout(nullptr);
        auto *leaf = new RecordingElement(nullptr, 10);
        middle->AddElement(leaf);
        root.AddElement(middle);
        // The leaf sits two levels down. The spies on the root and on the middle layout together
        // show that a request climbs to the top and is emitted there alone.
        QSignalSpy cursor(&root, &ItemViewElement::SigCursor);
        QSignalSpy update(&root, &ItemViewElement::SigUpdate);
        QSignalSpy relayout(&root, &ItemViewElement::SigRelayout);
        QSignalSpy middleCursor(middle, &ItemViewElement::SigCursor);
        // Gives the update request a valid index. An invalid one would equal a default
        // QModelIndex, and a lost argument would go unnoticed.
        QStandardItemModel model(2, 1);
        // The list carries the request's arguments; its first value comes out as the first
        // argument of the signal.
        leaf->PropagateEvent(ItemViewElement::EVENT_CURSOR, QModelIndex(), {3});
        leaf->PropagateEvent(ItemViewElement::EVENT_UPDATE, model.index(1, 0));
        leaf->PropagateEvent(ItemViewElement::EVENT_RELAYOUT, QModelIndex());
        QCOMPARE(cursor.count(), 1);
        QCOMPARE(cursor[0][0].toInt(), 3);
        QCOMPARE(update[0][0].toModelIndex(), model.index(1, 0));
        QCOMPARE(relayout.count(), 1);
        QCOMPARE(middleCursor.count(), 0);
        QCOMPARE(leaf->GetWidgetCrvId(), 0);
    }

    // Text runs ------------------------------------------------------------------------------

    void paintElidesOnlyBeyondOnePixel_data()
    {
        QTest::addColumn<int>("slack");
        QTest::addColumn<bool>("whole");
        QTest::newRow("exactly as wide") << 0 << true;
        QTest::newRow("one pixel wider than the rect: whole") << 1 << true;
        QTest::newRow("two pixels wider: elided") << 2 << false;
    }
    void paintElidesOnlyBeyondOnePixel()
    {
        QFETCH(int, slack);
        QFETCH(bool, whole);
        const QString text = QStringLiteral("Front door camera");
        TextElement run(text, 12, Qt::black, QFont::Normal, false);
        QImage probe = Canvas();
        int width = 0;
        {
            QPainter painter(&probe);
            SetPainterFont(&painter, QFont::Normal, 12);
            // The width is measured with a painter on the same kind of image that is drawn on
            // later, so the slack is counted in the pixels that the painting sees.
            width = painter.boundingRect(QRect(0, 0, 300, 40), Qt::AlignLeft, text).width();
        }
        // The rectangle is made narrower than the text by the slack: at 1 the text still has to be
        // drawn whole, at 2 it has to be cut.
        const QRect rect(0, 0, width - slack, 40);
        QImage drawn = Canvas();
        {
            QPainter painter(&drawn);
            // The inner braces end the painter before the image is used further, here and in the
            // blocks like it.
            run.PaintTo(&painter, rect, Qt::AlignLeft | Qt::AlignVCenter);
        }
        QImage expected = Canvas();
        {
            QPainter painter(&expected);
            SetPainterFont(&painter, QFont::Normal, 12);
            painter.setPen(Qt::black);
            const QString shown =
                whole ? text : painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
            // Guards the test itself: if eliding left the text whole at a slack of 2, the picture
            // would not tell the two cases apart.
            QCOMPARE(shown == text, whole);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
        QCOMPARE(drawn, expected);
    }

    // A run laid out in its measured width is drawn whole even when the painter's font (a
    // widget's own pixel-size font that kept another family) is wider than the run's.
    void paintKeepsTheMeasuredFamily()
    {
        const QString text = QStringLiteral("Invalid (Conflicts with default profile)");
        TextElement run(text, 13, Qt::black, QFont::Normal, false);
        QString wider;
        // The installed fonts differ between machines, so a wider family is searched for and not
        // named.
        for (const QString &family : QFontDatabase().families()) {
            QFont font = run.Font();
            font.setFamily(family);
            // The list of families is matched before the single family name, so both have to be
            // changed for the font to switch.
            font.setFamilies({family});
            // The margin of 4 is well above the one pixel that painting tolerates, so drawing in
            // the wrong family would surely be elided and show in the picture.
            if (QFontMetrics(font).horizontalAdvance(text) > run.Width() + 4) {
                wider = family;
                break;
            }
        }
        if (wider.isEmpty()) {
            QSKIP("no font family here is wider than the application font");
        }
        const QRect rect(0, 0, run.Width(), 40);
        QImage drawn = Canvas();
        {
            QPainter painter(&drawn);
            QFont other = painter.font();
            other.setFamily(wider);
            other.setFamilies({wider});
            painter.setFont(other);
            // The painter arrives with the wider family set, while the rectangle was measured with
            // the run's font. The run has to set its own font before it decides whether to elide.
            run.PaintTo(&painter, rect, Qt::AlignLeft | Qt::AlignVCenter);
        }
        QImage expected = Canvas();
        {
            QPainter painter(&expected);
            painter.setFont(run.Font());
            painter.setPen(Qt::black);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        QCOMPARE(drawn, expected);
    }

    // A wrapped line is as wide as its advance; its glyphs may reach a pixel or two past that
    // (a bold "r" at the end). The line still paints whole, as the same text drawn with room to
    // spare, never elided ("Card num..." in an open cardholder row).
    void laidOutLinesPaintWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 2.0}) {
            // The suffix keeps the row names distinct, since each text is listed once for each
            // ratio.
            const QByteArray at = ratio > 1 ? " at ratio 2" : "";
            QTest::newRow("Card number, bold" + at) << "Card number" << int(QFont::Bold) << 13 << ratio;
            QTest::newRow("Employee NO., bold" + at) << "Employee NO." << int(QFont::Bold) << 13 << ratio;
            QTest::newRow("Department, bold" + at) << "Department" << int(QFont::Bold) << 13 << ratio;
            QTest::newRow("a wrapped note" + at) << "north ramp camera over the loading bay door"
                                                 << int(QFont::Normal) << 12 << ratio;
        }
    }
    void laidOutLinesPaintWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, weight);
        QFETCH(int, pixelSize);
        QFETCH(qreal, ratio);
        TextElement run(text, pixelSize, Qt::black, QFont::Weight(weight), false);
        // The room is 150 wide, the first line starts 4 pixels in, and lines are 20 high. The
        // short labels give one piece, the note several.
        const TextElement::Pieces pieces = run.LayoutText(QRect(0, 0, 150, 0), QPoint(4, 0), 20);
        // Without this check a layout that returns nothing would pass, because the loop below
        // would compare nothing.
        QVERIFY(!pieces.isEmpty());
        for (const auto &piece : pieces) {
            auto canvas = [ratio] {
                // The image has the scaled number of pixels, and the ratio set on it keeps the
                // painter in logical units. The same rectangles therefore fit at ratio 1 and at
                // ratio 2.
                QImage image(int(300 * ratio), int(40 * ratio), QImage::Format_ARGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                return image;
            };
            // Keeps the left edge and size of the piece but moves it to y 10. Each piece gets a
            // canvas 40 high of its own, and lines further down would otherwise fall outside it.
            const QRect line(piece.first.left(), 10, piece.first.width(), piece.first.height());
            QImage drawn = canvas();
            {
                QPainter painter(&drawn);
                piece.second->PaintTo(&painter, line, Qt::AlignLeft | Qt::AlignVCenter);
            }
            QImage expected = canvas();
            {
                QPainter painter(&expected);
                painter.setFont(piece.second->Font());
                painter.setPen(Qt::black);
                // The 280 wide rectangle is far more than a line laid out in 150 can need, so this
                // text cannot be clipped. Same left edge and height keep the glyphs in the same
                // place.
                painter.drawText(QRect(line.left(), line.top(), 280, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                 piece.second->Text());
            }
            QVERIFY2(drawn == expected, qPrintable(piece.second->Text()));
        }
    }

    void measuring()
    {
        TextElement run(QStringLiteral("Lobby"), 14, QColor(), QFont::Bold, true);
        QCOMPARE(run.Font().pixelSize(), 14);
        QCOMPARE(run.Font().weight(), int(QFont::Bold));
        QVERIFY(run.Font().underline());
        // Widths are rounded up, so a fraction of a pixel never leaves the run's rectangle
        // narrower than its text.
        QCOMPARE(run.Width(), qCeil(QFontMetricsF(run.Font()).horizontalAdvance(QStringLiteral("Lobby"))));
        QCOMPARE(run.Height(), qCeil(QFontMetricsF(run.Font()).height()));
        // A line height that has been set replaces the height of the font, even though the font
        // stays at 14 pixels.
        run.SetLineHeight(26);
        QCOMPARE(run.Height(), 26);
    }

    void wrapTextHeights_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");  // room for this many "wwww " per line; 0: plenty
        QTest::addColumn<int>("height");
        QTest::newRow("one line") << "wwww wwww" << 0 << 26;
        // Three words with one to a line give 3 * 26 = 78: the height is a count of lines times
        // the fixed line height.
        QTest::newRow("three lines") << "wwww wwww wwww" << 1 << 78;
        // An empty text still keeps one line of room, so a row does not collapse when its text is
        // missing.
        QTest::newRow("empty text is one line") << "" << 1 << 26;
    }
    void wrapTextHeights()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QFETCH(int, height);
        // The text is empty because the probe is needed just for its font, the one the element's
        // runs will have.
        TextElement probe(QString(), 12, QColor(), QFont::Normal, false);
        const int word = QFontMetrics(probe.Font()).horizontalAdvance(QStringLiteral("wwww "));
        // Room is measured in words and not in fixed pixels, so the line count holds for whatever
        // font is installed. The 2 pixels to spare absorb rounding without letting another word
        // fit.
        const int width = words == 0 ? 1000 : words * word + 2;
        ItemViewWrapText element(
            nullptr,
            [text](const QModelIndex &) {
                return TextElementPtr::create(text, 12, QColor(), QFont::Normal, false);
            },
            26, Qt::AlignLeft);
        QCOMPARE(element.HeightForWidth(QModelIndex(), width), height);
    }

    void longWordBreaksInside()
    {
        // There is no space to break at, so the wrapping has to fall back to breaking inside the
        // word.
        TextElement run(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"), 12, QColor(), QFont::Normal,
                        false);
        const TextElement::Pieces pieces = run.LayoutText(QRect(0, 0, 60, 0), QPoint(0, 0), 20);
        QVERIFY(pieces.size() > 1);
        QString joined;
        for (const auto &piece : pieces) {
            QVERIFY2(piece.first.width() <= 60, qPrintable(piece.second->Text()));
            // Every line begins at the left edge of the rectangle, and with a start of (0, 0) that
            // includes the first.
            QCOMPARE(piece.first.left(), 0);
            joined += piece.second->Text();
        }
        // The pieces joined give the text back: breaking neither drops a letter, repeats one nor
        // adds a hyphen.
        QCOMPARE(joined, run.Text());
        // The second line lies one line height of 20 below the first.
        QCOMPARE(pieces[1].first.top(), 20);
    }

    void runsFlowOnTheSameLine()
    {
        auto first = TextElementPtr::create(QStringLiteral("Lobby"), 12, QColor(Qt::red), QFont::Bold, false);
        auto second =
            TextElementPtr::create(QStringLiteral("online"), 12, QColor(Qt::green), QFont::Normal, true);
        const TextElement::Pieces pieces =
            TextElement::LayoutTexts({first, second}, QRect(10, 5, 300, 0), 22, QPoint(4, 0));
        QCOMPARE(pieces.size(), 2);
        // The start is added to the corner of the rectangle: 10 + 4 = 14 across and 5 + 0 = 5
        // down.
        QCOMPARE(pieces[0].first.topLeft(), QPoint(14, 5));
        QCOMPARE(pieces[0].first.width(), QFontMetrics(first->Font()).horizontalAdvance(first->Text()));
        // QRect::right() is the last column inside, so adding 1 gives the next free one. The
        // second run follows without a gap, and any space between runs must be part of a text.
        QCOMPARE(pieces[1].first.left(), pieces[0].first.right() + 1);
        QCOMPARE(pieces[1].first.top(), 5);
        // Pieces keep their run's look.
        QCOMPARE(pieces[1].second->Color(), QColor(Qt::green));
        QVERIFY(pieces[1].second->Underline());
        QCOMPARE(pieces[0].second->Weight(), int(QFont::Bold));
    }

    // The height alone must agree with the pieces painting lays out, whatever the runs, room and
    // start: a row sized one way and painted the other overlaps or clips its neighbours.
    void flowBottomMatchesThePieces_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("start");
        const QString note = QStringLiteral(
            "Camera 7 was moved to the north ramp; the old mount stays on the pillar and the cable runs on.");
        QTest::newRow("one line") << QStringList{"Lobby"} << 300 << QPoint();
        QTest::newRow("a note wrapped") << QStringList{note} << 150 << QPoint();
        // With a start inside the row the first line has less room than the following ones, which
        // begin at the left edge again.
        QTest::newRow("a note from a start") << QStringList{note} << 150 << QPoint(120, 0);
        // The start leaves no room on the first line at all, so both calculations have to agree on
        // what to do with that line.
        QTest::newRow("start past the width") << QStringList{note} << 150 << QPoint(400, 0);
        QTest::newRow("no room at all") << QStringList{"wwww wwww"} << 0 << QPoint();
        QTest::newRow("a long word breaks")
            << QStringList{"abcdefghijklmnopqrstuvwxyz0123456789"} << 60 << QPoint(30, 0);
        QTest::newRow("separator and status after a title")
            << QStringList{" - ", "offline since the power cut of last night"} << 120 << QPoint(61, 0);
        QTest::newRow("the separator itself wraps")
            << QStringList{" - ", "offline since the power cut"} << 120 << QPoint(116, 0);
        QTest::newRow("an empty run between") << QStringList{"Lobby", "", note} << 200 << QPoint(5, 3);
        QTest::newRow("no runs") << QStringList{} << 200 << QPoint();
    }
    void flowBottomMatchesThePieces()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, width);
        QFETCH(QPoint, start);
        QList<TextElementPtr> runs;
        for (int i = 0; i < texts.size(); ++i) {
            // Sizes grow as 12, 14, 16 and every second run is bold. A height that measured all
            // runs with the first one's font would differ from the pieces.
            runs.append(TextElementPtr::create(texts[i], 12 + 2 * i, QColor(),
                                               i % 2 ? QFont::Bold : QFont::Normal, false));
        }
        runs.insert(1, TextElementPtr());  // a null run is skipped by both
        // The second rectangle does not begin at (0, 0), which catches a result that is a plain
        // height instead of a bottom edge.
        for (const QRect &rect : {QRect(0, 0, width, 0), QRect(7, 11, width, 0)}) {
            const TextElement::Pieces pieces = TextElement::LayoutTexts(runs, rect, 22, start);
            // QRect::bottom() is the last row inside, so 1 is added to get the edge below it. With
            // no pieces the answer is -1, which cannot be mistaken for a real bottom here.
            const int expected = pieces.isEmpty() ? -1 : pieces.last().first.bottom() + 1;
            QCOMPARE(TextElement::FlowBottom(runs, rect, 22, start), expected);
        }
    }

    // Where a text just fits or just does not, at every width: the height alone must still
    // agree with the pieces, tabs, breaks, soft hyphens and trailing spaces included.
    void flowBottomMatchesThePiecesAtEveryWidth_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QPoint>("start");
        QTest::newRow("a short key") << QStringList{"Note"} << int(QFont::Normal) << QPoint();
        // The first run is short and starts at x 61, so over the range of widths the break falls
        // before, between and inside the runs.
        QTest::newRow("status after a title")
            << QStringList{" - ", "Online"} << int(QFont::Normal) << QPoint(61, 0);
        QTest::newRow("two words, bold") << QStringList{"north ramp"} << int(QFont::Bold) << QPoint(9, 0);
        QTest::newRow("trailing spaces") << QStringList{"Lobby   ", "fy"} << int(QFont::Normal) << QPoint();
        QTest::newRow("a tab and a break")
            << QStringList{"key\tvalue", "one\ntwo"} << int(QFont::Normal) << QPoint();
        QTest::newRow("a soft hyphen")
            << QStringList{QString::fromUtf8("camera\u00adgroup")} << int(QFont::Normal) << QPoint(3, 0);
    }
    void flowBottomMatchesThePiecesAtEveryWidth()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, weight);
        QFETCH(QPoint, start);
        QList<TextElementPtr> runs;
        for (const QString &text : texts) {
            runs.append(TextElementPtr::create(text, 12, QColor(), QFont::Weight(weight), false));
        }
        // Steps pixel by pixel from no room up to 200. A rounding difference between the two
        // calculations may show at a single width, which a few chosen widths could miss.
        for (int width = 0; width <= 200; ++width) {
            const QRect rect(0, 0, width, 0);
            const TextElement::Pieces pieces = TextElement::LayoutTexts(runs, rect, 22, start);
            const int expected = pieces.isEmpty() ? -1 : pieces.last().first.bottom() + 1;
            QCOMPARE(TextElement::FlowBottom(runs, rect, 22, start), expected);
        }
    }

    // Remembered heights: after each change the element answers what a new element answers, and
    // the change does move the height, so a height kept for the old case would be caught.
    void wrapTextHeightFollowsItsText_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("text") << "text";
        QTest::newRow("width") << "width";
        QTest::newRow("pixel size") << "pixel size";
        QTest::newRow("application font") << "application font";
    }
    void wrapTextHeightFollowsItsText()
    {
        QFETCH(QString, change);
        // Kept so that the font can be put back; the application font is shared by all the tests.
        const QFont appFont = QGuiApplication::font();
        QString text = QStringLiteral("the cable runs along the ceiling to the switch in the storage room");
        int pixelSize = 12;
        int width = 200;
        // Text and size are captured by reference. Changing the variables changes the next answer
        // of the getter without the element being told, which is how a stale height could arise.
        const auto getter = [&text, &pixelSize](const QModelIndex &) {
            return TextElementPtr::create(text, pixelSize, QColor(), QFont::Normal, false);
        };
        ItemViewWrapText element(nullptr, getter, 26, Qt::AlignLeft);
        const int before = element.HeightForWidth(QModelIndex(), width);
        // Asking twice with nothing changed gives the same height, whether it is measured or
        // remembered.
        QCOMPARE(element.HeightForWidth(QModelIndex(), width), before);
        if (change == "text") {
            text += text;
        } else if (change == "width") {
            width = 90;
        } else if (change == "pixel size") {
            pixelSize = 20;
        } else {
            QFont wide = appFont;
            // Wider letter spacing changes the line breaks but neither family nor pixel size, so a
            // remembered height that is tied to those two alone would be found out.
            wide.setLetterSpacing(QFont::AbsoluteSpacing, 6);
            QGuiApplication::setFont(wide);
        }
        const int after = element.HeightForWidth(QModelIndex(), width);
        // A new element has nothing remembered, so its answer is the right one for the changed
        // state. It has to be asked before the font is put back.
        const int fresh =
            ItemViewWrapText(nullptr, getter, 26, Qt::AlignLeft).HeightForWidth(QModelIndex(), width);
        // Put back before the checks, because a failed check returns at once and would leave the
        // wide font to the tests that follow.
        QGuiApplication::setFont(appFont);
        // If the change did not make the text higher, a stale height would pass unnoticed, so this
        // is checked first.
        QVERIFY2(fresh > before, qPrintable(QStringLiteral("%1 <= %2").arg(fresh).arg(before)));
        QCOMPARE(after, fresh);
    }

    // A remembered height is answered only for the very key and context it was measured for:
    // any other key is measured, and a new context (font or scale) forgets every entry.
    void heightCacheMeasuresWhatItHasNotSeen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("measuredAgain");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("first text") << "first text" << true;
        QTest::newRow("second text") << "second text" << true;
        QTest::newRow("styles") << "styles" << true;
        QTest::newRow("width") << "width" << true;
        QTest::newRow("font") << "font" << true;
        QTest::newRow("logical dpi") << "logical dpi" << true;
        QTest::newRow("pixel ratio") << "pixel ratio" << true;
    }
    void heightCacheMeasuresWhatItHasNotSeen()
    {
        QFETCH(QString, change);
        QFETCH(bool, measuredAgain);
        const TextHeightCache::Context base = TextHeightCache::CurrentContext();
        // Two texts, a styles value and a width make up the key. Each row below changes one of
        // them, or one part of the context.
        const TextHeightCache::Key key{QStringLiteral("north ramp"), QStringLiteral("offline"), 7, 200};
        TextHeightCache cache;
        int measured = 0;
        // Successive measurements return 10, 20 and 30, so the value alone tells which measurement
        // an answer came from.
        const auto measure = [&measured]() { return ++measured * 10; };
        QCOMPARE(cache.Height(base, key, measure), 10);

        TextHeightCache::Context context = base;
        TextHeightCache::Key other = key;
        if (change == "first text") {
            other.first = QStringLiteral("north rump");
        } else if (change == "second text") {
            other.second = QStringLiteral("offlinE");
        } else if (change == "styles") {
            // The same bits 32 places higher: a key that folded the two halves of the value
            // together would take it for the old one.
            other.styles = 7ull << 32;
        } else if (change == "width") {
            // One pixel is enough to count as another width, as a line may break differently
            // there.
            other.width = 201;
        } else if (change == "font") {
            context.font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        } else if (change == "logical dpi") {
            context.dpi = base.dpi + 96;
        } else if (change == "pixel ratio") {
            context.ratio = base.ratio + 1;
        }
        // 20 means it was measured a second time, and 10 means the first answer was reused.
        QCOMPARE(cache.Height(context, other, measure), measuredAgain ? 20 : 10);
        QCOMPARE(measured, measuredAgain ? 2 : 1);
        // The rows that change the context and those that change the key part here: the first lose
        // the old entry, the second keep it.
        if (context != base) {
            // Back to the first context: what was measured under it is gone as well.
            QCOMPARE(cache.Height(base, key, measure), 30);
        } else {
            // The first key is still kept beside the other.
            QCOMPARE(cache.Height(context, key, measure), 10);
        }
    }

    void textElementHeightIsFixed()
    {
        // The getter is empty, so the height of 22 can come from nothing but the constructor
        // argument, and the width plays no part even at 0.
        ItemViewText text(nullptr, TextGetter(), 22, Qt::AlignLeft);
        QCOMPARE(text.HeightForWidth(QModelIndex(), 0), 22);
        QCOMPARE(text.HeightForWidth(QModelIndex(), 500), 22);
        // No getter: painting does nothing (and does not crash on a real painter).
        QImage image = Canvas();
        QPainter painter(&image);
        // There is nothing to compare here; the test passes if the call returns.
        text.Paint(&painter, QStyleOptionViewItem(), QRect(0, 0, 100, 22), QModelIndex());
    }
};

QTEST_MAIN(TestRowElements)
#include "tst_RowElements.moc"
