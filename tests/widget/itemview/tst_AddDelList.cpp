// The add-and-delete list and panel without a server: the pinned-first sorting proxy, the source
// rows a drag asks to remove when the list is sorted or pinned, the drag's payload and the
// decision at its end, the icon click (press and release on the same icon), selection reports,
// elided names with their tooltips, and the panel's buttons, count, sort menu and shadow strip.

#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvAddDelListViewDelegate.h"
#include "widget/itemview/BorvAddDelListViewModel.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"

#include <QLabel>

namespace {

// A delegate with a 16-pixel delete cross at the right of each row.
class CrossDelegate : public BorvAddDelListViewDelegate
{
public:
    // Sets the icon size and three plain pixmaps in the base class, so that rows have an icon to
    // hit without loading image files.
    explicit CrossDelegate(QObject *parent = nullptr) : BorvAddDelListViewDelegate(parent)
    {
        m_IconSize = 16;
        for (const QColor &color : {QColor(Qt::gray), QColor(Qt::blue), QColor(Qt::darkBlue)}) {
            QPixmap pixmap(16, 16);
            pixmap.fill(color);
            m_IconPixmaps.append(pixmap);
        }
    }
};

// Makes an item for a list. The pinned role is left unset on ordinary items, so they also cover
// the case of a row without that role. The caller passes the item on to a view or model.
QStandardItem *Item(const QString &name, bool pinned = false)
{
    auto *item = new QStandardItem(name);
    if (pinned) {
        item->setData(true, BorvAddDelListViewModel::BORV_ROLE_PINNED);
    }
    return item;
}

// Collects the display texts of column 0 from top to bottom. Given a proxy it yields the sorted
// order the user sees; given a source model it would yield the order of insertion.
QStringList ViewOrder(const QAbstractItemModel *model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, 0).data().toString();
    }
    return names;
}

}  // namespace

// Tests the list view, its delegate and the panel around them. Two kinds of row numbers occur:
// items are inserted and removed by source row, while the view, its selection and its rectangles
// use rows of the sorting proxy. Most mistakes in changing these tests come down to mixing the
// two. The global store is shared by the whole run, the widgets are created anew in each test.
class TestAddDelList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Has to come before the first test, because init reads the global info from this store.
        GlobalStore::InitGlobalStore();
    }
    // Runs before each test and each data row. One test switches standalone mode on and leaves it
    // on; without this reset the mode would carry over into the tests after it.
    void init() { GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false); }

    // "Auto" is pinned and stays on top in both directions. The rest is sorted without regard to
    // case: by character code, "Lobby" would come before "garage" in ascending order.
    void pinnedRowsComeFirst_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("ascending") << int(Qt::AscendingOrder)
                                   << QStringList{"Auto", "garage", "Lobby", "yard"};
        QTest::newRow("descending") << int(Qt::DescendingOrder)
                                    << QStringList{"Auto", "yard", "Lobby", "garage"};
    }
    void pinnedRowsComeFirst()
    {
        QFETCH(int, order);
        QFETCH(QStringList, names);
        BorvAddDelListView view(nullptr, false);
        view.InsertItem(0, Item(QStringLiteral("yard")));
        view.InsertItem(1, Item(QStringLiteral("Lobby")));
        view.InsertItem(2, Item(QStringLiteral("Auto"), true));
        view.InsertItem(3, Item(QStringLiteral("garage")));
        // The proxy is sorted, not the source model, so the source rows keep the order of
        // insertion.
        view.GetProxyModel()->sort(0, Qt::SortOrder(order));
        QCOMPARE(ViewOrder(view.model()), names);
    }

    void removalAsksForSourceRows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("viewRows");
        QTest::addColumn<QList<int>>("sourceRows");
        // Source rows: 0 yard, 1 Lobby, 2 Auto (pinned), 3 garage.
        QTest::newRow("ascending: garage and yard")
            << int(Qt::AscendingOrder) << QList<int>{1, 3} << QList<int>{3, 0};
        // Descending, the view shows Auto, yard, Lobby, garage. View rows 0 and 2 are Auto and
        // Lobby, which are source rows 2 and 1.
        QTest::newRow("descending: pinned Auto and Lobby")
            << int(Qt::DescendingOrder) << QList<int>{0, 2} << QList<int>{2, 1};
        QTest::newRow("one row") << int(Qt::AscendingOrder) << QList<int>{0} << QList<int>{2};
    }
    void removalAsksForSourceRows()
    {
        QFETCH(int, order);
        QFETCH(QList<int>, viewRows);
        QFETCH(QList<int>, sourceRows);
        BorvAddDelListView view(nullptr, true);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.InsertItem(0, Item(QStringLiteral("yard")));
        view.InsertItem(1, Item(QStringLiteral("Lobby")));
        view.InsertItem(2, Item(QStringLiteral("Auto"), true));
        view.InsertItem(3, Item(QStringLiteral("garage")));
        view.GetProxyModel()->sort(0, Qt::SortOrder(order));
        for (int row : viewRows) {
            // Select adds to the selection; a flag that clears first would leave just the last row
            // selected.
            view.selectionModel()->select(view.model()->index(row, 0), QItemSelectionModel::Select);
        }
        const QList<int> rows = view.SelectedSourceRowsDescending();
        QCOMPARE(rows, sourceRows);
        // Removing them one by one in that order removes exactly the selected names.
        QStringList expected = ViewOrder(view.model());
        // The names are looked up while the view rows still match the list; after the removal the
        // same numbers would point to other rows.
        for (int row : viewRows) {
            expected.removeOne(view.model()->index(row, 0).data().toString());
        }
        for (int row : rows) {
            // The highest source row goes first. Removing row 3 leaves row 0 where it is, whereas
            // removing row 0 first would turn row 3 into row 2 and take away the wrong item.
            view.GetSourceModel()->removeRow(row);
        }
        QCOMPARE(ViewOrder(view.model()), expected);
    }

    void dragPayload()
    {
        BorvAddDelListView view(nullptr, true);
        view.SetDragScopeId(QByteArrayLiteral("layout-editor-7"));
        // No QDrag takes over the data here, so the scoped pointer has to delete it.
        QScopedPointer<QMimeData> mime(view.CreateDragMimeData(2));
        QVERIFY(mime->hasFormat(QStringLiteral("DragFromSelectedList")));
        // This format is a mere marker: its presence tells where the drag comes from, and it
        // carries no bytes.
        QVERIFY(mime->data(QStringLiteral("DragFromSelectedList")).isEmpty());
        QCOMPARE(mime->data(QStringLiteral("DragScopeId")), QByteArrayLiteral("layout-editor-7"));
        // The count travels as decimal text, not as a binary number, and is the argument as given:
        // the view holds no items at all.
        QCOMPARE(mime->data(QStringLiteral("ItemSelectedCount")), QByteArrayLiteral("2"));
    }

    // Rows leave the list only when the drop was a move and a target took it. A copy keeps them,
    // and so does a move that ended on no target.
    void endOfDrag_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("remove");
        QTest::newRow("moved onto a target") << int(Qt::MoveAction) << true << true;
        QTest::newRow("move without a target") << int(Qt::MoveAction) << false << false;
        QTest::newRow("copied") << int(Qt::CopyAction) << true << false;
        QTest::newRow("cancelled or refused") << int(Qt::IgnoreAction) << false << false;
    }
    void endOfDrag()
    {
        QFETCH(int, action);
        QFETCH(bool, target);
        QFETCH(bool, remove);
        // A plain QObject is enough as a target, since what varies between the rows is whether its
        // address or a null pointer is passed.
        QObject dropTarget;
        QCOMPARE(BorvAddDelListView::IsMovedOut(Qt::DropAction(action), target ? &dropTarget : nullptr),
                 remove);
    }

    void heldMouseWithoutDraggingDoesNothing()
    {
        BorvAddDelListView view(nullptr, false);
        view.resize(200, 200);
        for (const char *name : {"a", "b", "c"}) {
            view.InsertItem(view.GetSourceModel()->rowCount(), Item(QString::fromLatin1(name)));
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint first = view.visualRect(view.model()->index(0, 0)).center();
        const QPoint third = view.visualRect(view.model()->index(2, 0)).center();
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, first);
        // The event is built by hand to control both button arguments: a move has no button that
        // caused it, but the left one is listed as held. Without the second the view would see a
        // simple hover.
        QMouseEvent drag(QEvent::MouseMove, third, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drag);
        // Moving from the first to the third row with the button held must neither extend the
        // selection nor shift it.
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{view.model()->index(0, 0)});
        // Ends the gesture so that the view is not destroyed in the middle of a press.
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, third);
    }

    // The distance is given in multiples of the platform's drag distance, so the rows hold
    // whatever that setting is. A factor of 0 stands for a jitter of a few pixels.
    void dragStartsAfterTheDragDistanceFromARow_data()
    {
        QTest::addColumn<bool>("pressOnRow");
        QTest::addColumn<int>("moveBy");  // times the platform's drag distance, in x
        QTest::addColumn<int>("drags");
        QTest::newRow("a jitter stays a click") << true << 0 << 0;
        QTest::newRow("a real move from a row drags once") << true << 2 << 1;
        QTest::newRow("a move from empty space does not drag") << false << 2 << 0;
    }
    void dragStartsAfterTheDragDistanceFromARow()
    {
        QFETCH(bool, pressOnRow);
        QFETCH(int, moveBy);
        QFETCH(int, drags);
        // Counts the drags instead of running QDrag's own loop.
        class CountingView : public BorvAddDelListView
        {
        public:
            // The view is built with dragging turned on; the override below then counts the
            // starts.
            CountingView() : BorvAddDelListView(nullptr, true) {}
            int started = 0;

        protected:
            void StartDrag() override { ++started; }
        };
        CountingView view;
        view.resize(200, 300);
        view.InsertItem(0, Item(QStringLiteral("a")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect row = view.visualRect(view.model()->index(0, 0));
        // The second point lies 60 pixels below the single row, in the empty part of the
        // 300-pixel-high view.
        const QPoint from = pressOnRow ? row.center() : QPoint(row.center().x(), row.bottom() + 60);
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        if (!pressOnRow) {
            // A press on empty space gives the drag nothing to carry, so a row is selected by
            // hand. The test then shows that the place of the press decides, not a missing
            // selection.
            view.selectionModel()->select(view.model()->index(0, 0), QItemSelectionModel::Select);
        }
        const int step = moveBy == 0 ? 1 : moveBy * QApplication::startDragDistance();
        // Sends three moves that go further and further. With a drag distance of 10 and a factor
        // of 2 they lie 20, 22 and 23 pixels from the press: the first starts the drag and the
        // others must not start a second one. With a factor of 0 they lie 1, 3 and 4 pixels away.
        for (int i = 1; i <= 3; ++i) {
            QMouseEvent move(QEvent::MouseMove, from + QPoint(i == 1 ? step : step + i, 0), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
        QCOMPARE(view.started, drags);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    }

    // Places are written as a part and a row digit, so "icon1" is the icon in row 1. A click
    // counts when press and release hit the icon of the same row.
    void iconClick_data()
    {
        QTest::addColumn<QString>("pressAt");  // "icon0", "icon1", "name0"
        QTest::addColumn<QString>("releaseAt");
        QTest::addColumn<int>("clickedRow");  // -1: no click
        QTest::newRow("press and release on the icon") << "icon1"
                                                       << "icon1" << 1;
        QTest::newRow("press on the name, release on the icon") << "name0"
                                                                << "icon0" << -1;
        QTest::newRow("press on one icon, release on another") << "icon0"
                                                               << "icon1" << -1;
    }
    void iconClick()
    {
        QFETCH(QString, pressAt);
        QFETCH(QString, releaseAt);
        QFETCH(int, clickedRow);
        BorvAddDelListView view(nullptr, false);
        view.resize(200, 200);
        auto *delegate = new CrossDelegate;
        view.SetItemDelegate(delegate);
        for (const char *name : {"a", "b"}) {
            view.InsertItem(view.GetSourceModel()->rowCount(), Item(QString::fromLatin1(name)));
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Turns a place name into viewport coordinates. The last character is the row; the rest
        // chooses between the icon's centre and a point 20 pixels from the left edge, over the
        // name.
        const auto point = [&](const QString &where) {
            const QRect row = view.visualRect(view.model()->index(where.right(1).toInt(), 0));
            return where.startsWith(QLatin1String("icon")) ? delegate->GetIconRect(row).center()
                                                           : QPoint(row.left() + 20, row.center().y());
        };
        // The spy records from its creation on, so it must exist before the mouse is pressed.
        QSignalSpy clicked(delegate, &BorvAddDelListViewDelegate::SigIconClicked);
        // Moves the pointer there first, as a real mouse would, so that the hover state belongs to
        // the pressed place.
        QTest::mouseMove(view.viewport(), point(pressAt));
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, point(pressAt));
        // Press and release are sent separately because a ready-made click would put both in the
        // same place.
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, point(releaseAt));
        QCOMPARE(clicked.count(), clickedRow < 0 ? 0 : 1);
        // Without a click the spy is empty and reading its first entry would be out of range.
        if (clickedRow >= 0) {
            QCOMPARE(clicked[0][0].toInt(), clickedRow);
            // After the release the icon returns to state 1, the same state hoverAndLeave finds
            // with the pointer over the icon.
            QCOMPARE(delegate->GetIconState(), 1);
        }
    }

    void hoverAndLeave()
    {
        BorvAddDelListView view(nullptr, false);
        view.resize(200, 200);
        auto *delegate = new CrossDelegate;
        view.SetItemDelegate(delegate);
        view.InsertItem(0, Item(QStringLiteral("a")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect row = view.visualRect(view.model()->index(0, 0));
        // Sends a move without a held button, which the view treats as hovering. It goes to the
        // viewport, where an item view receives its mouse events.
        const auto move = [&](QPoint pos) {
            QMouseEvent event(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        };
        move(delegate->GetIconRect(row).center());
        QCOMPARE(delegate->GetHoverRow(), 0);
        QCOMPARE(delegate->GetIconState(), 1);
        // This point is still on the row but off the icon, so the icon falls back to state 0.
        move(QPoint(row.left() + 10, row.center().y()));
        QCOMPARE(delegate->GetIconState(), 0);
        QEvent leave(QEvent::Leave);
        // The leave event goes to the view itself, unlike the moves, and resets the hovered row to
        // -1, the value for no row.
        QApplication::sendEvent(&view, &leave);
        QCOMPARE(delegate->GetHoverRow(), -1);
    }

    void selectionReports()
    {
        BorvAddDelListView view(nullptr, false);
        view.resize(200, 300);
        for (const char *name : {"a", "b"}) {
            view.InsertItem(view.GetSourceModel()->rowCount(), Item(QString::fromLatin1(name)));
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy reported(&view, &BorvAddDelListView::SigAfterSelectionEvent);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.visualRect(view.model()->index(0, 0)).center());
        // One click gives one report, however many selection changes it causes inside the view.
        QCOMPARE(reported.count(), 1);
        // A press on empty space below the rows keeps the selection and reports nothing.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 280));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(view.selectionModel()->selectedIndexes().size(), 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.visualRect(view.model()->index(1, 0)).center());
        QCOMPARE(reported.count(), 2);
        // The report carries two selections, first what was added and then what was dropped;
        // together they describe the change from row 0 to row 1.
        const auto selected = reported.last()[0].value<QItemSelection>();
        const auto deselected = reported.last()[1].value<QItemSelection>();
        QCOMPARE(selected.indexes(), QModelIndexList{view.model()->index(1, 0)});
        QCOMPARE(deselected.indexes(), QModelIndexList{view.model()->index(0, 0)});
        // A key that does not move the selection keeps the last change.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(reported.count(), 2);
        // Row 1 is the last one, so the Down key had nowhere to go. GetSelected still returns the
        // change of the previous click instead of an empty one.
        QCOMPARE(view.GetSelected().indexes(), QModelIndexList{view.model()->index(1, 0)});
    }

    // The row menu is made at the first right press on a row (or its getter) with the entries
    // added before: it then holds and does what a menu made with the list does after the same steps.
    void contextMenuMadeLateMatchesMenuMadeAtOnce_data()
    {
        // The steps are words that the test translates into calls, so both views go through
        // exactly the same sequence.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("one entry") << QStringList{"entry"};
        QTest::newRow("entry of a disabled button") << QStringList{"entry", "disable"};
        QTest::newRow("entries, one without a reference") << QStringList{"entry", "plain entry"};
        QTest::newRow("retranslated") << QStringList{"entry", "retranslate"};
    }
    void contextMenuMadeLateMatchesMenuMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        // One view with the button its menu entries act on. The counter makes visible what a click
        // on an entry finally does.
        struct Side
        {
            BorvAddDelListView view{nullptr, false};
            BorvButton button;
            int clicks = 0;
        };
        Side late;
        Side atOnce;
        // The getter creates the menu, and it has to be called before the steps so that this side
        // receives them with a menu in place.
        QVERIFY(atOnce.view.GetContextMenu());
        for (Side *side : {&late, &atOnce}) {
            // The pointer is captured by value, because the loop variable is gone by the time the
            // entries are clicked.
            connect(&side->button, &QPushButton::clicked, [side] { ++side->clicks; });
            side->view.resize(200, 300);
            side->view.InsertItem(0, Item(QStringLiteral("a")));
            side->view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&side->view));
            // qAsConst keeps the range loop from detaching the shared string list.
            for (const QString &step : qAsConst(steps)) {
                if (step == QLatin1String("entry")) {
                    // The button is passed twice: as the reference that the entry belongs to and
                    // as the receiver of its slot. The plain entry below passes no reference, just
                    // the receiver.
                    side->view.AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(click()), &side->button,
                                                  &side->button);
                } else if (step == QLatin1String("plain entry")) {
                    side->view.AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(click()), nullptr,
                                                  &side->button);
                } else if (step == QLatin1String("disable")) {
                    // Comes after the entry was added, so a menu made late must find the button's
                    // present state, not the one at the time of adding.
                    side->button.setEnabled(false);
                } else if (step == QLatin1String("retranslate")) {
                    // On the late side there is no menu yet at this point, so the call must work
                    // without one, and the later menu must still show the right texts.
                    side->view.RetranslateUi();
                }
            }
        }
        // Adding entries, disabling and retranslating must not create the menu; if they did, both
        // sides would be alike and the comparison would show nothing.
        QVERIFY(!late.view.HasContextMenu());
        // A right press beside the rows makes none; one on a row makes it.
        QTest::mousePress(late.view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(50, 280));
        QVERIFY(!late.view.HasContextMenu());
        // The press alone makes the menu; no release is needed.
        QTest::mousePress(late.view.viewport(), Qt::RightButton, Qt::NoModifier,
                          late.view.visualRect(late.view.model()->index(0, 0)).center());
        QVERIFY(late.view.HasContextMenu());
        // Writes a menu down as lines of class, text and hidden flag, so that two menus can be
        // compared and a difference is readable in the failure message.
        auto describe = [](BorvContextMenu *menu) {
            menu->UpdateActions();
            QStringList lines;
            // Takes just the direct children, which are the entries; widgets inside an entry would
            // add lines of their own.
            for (QWidget *entry : menu->GetItemColumn()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                const auto *button = qobject_cast<QAbstractButton *>(entry);
                // Asks for isHidden, because a menu that is not on screen reports its entries as
                // not visible whether or not they were hidden themselves.
                lines << QStringLiteral("%1 '%2' hidden=%3")
                             .arg(QLatin1String(entry->metaObject()->className()), button ? button->text() : QString())
                             .arg(entry->isHidden());
            }
            return lines;
        };
        QCOMPARE(describe(late.view.GetContextMenu()), describe(atOnce.view.GetContextMenu()));
        for (Side *side : {&late, &atOnce}) {
            // A disabled button ignores click(), so the clicks of the "disable" row would
            // otherwise be lost and both counters would stay at 0.
            side->button.setEnabled(true);
            for (QAbstractButton *entry : side->view.GetContextMenu()->GetItemColumn()->findChildren<QAbstractButton *>()) {
                entry->click();
            }
        }
        QCOMPARE(late.clicks, atOnce.clicks);
    }

    void elidedNameBecomesTheTooltip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("fits") << "Lobby"
                              << "";
        QTest::newRow("elided") << "A layout name far too long for the narrow list"
                                << "A layout name far too long for the narrow list";
    }
    // Painting is what sets the tooltip: the delegate finds out whether the name fits while
    // drawing it. The test therefore paints one row and then reads the model.
    void elidedNameBecomesTheTooltip()
    {
        QFETCH(QString, name);
        QFETCH(QString, tooltip);
        BorvAddDelListView view(nullptr, false);
        view.InsertItem(0, Item(name));
        QStyleOptionViewItem option;
        // The 150-pixel width, equal to the image's, makes the long name too wide while "Lobby"
        // fits.
        option.rect = QRect(0, 0, 150, 36);
        QImage image(150, 36, QImage::Format_ARGB32);
        QPainter painter(&image);
        // The delegate is called directly, so the view need not be shown; the drawn pixels are not
        // looked at.
        view.itemDelegate()->paint(&painter, option, view.model()->index(0, 0));
        // A name that fits leaves the tooltip empty, so a row does not repeat what can already be
        // read in full.
        QCOMPARE(view.model()->index(0, 0).data(Qt::ToolTipRole).toString(), tooltip);
    }

    // The panel ------------------------------------------------------------------------------

    void newPanelSortsByTheHighestKeyAscending()
    {
        // With two sort keys, the highest is the one at index 1, "Creation time", which belongs to
        // the ID role. A new panel starts with that one ticked instead of the name.
        BorvAddDelGridPanel panel(nullptr, true, QStringLiteral("ptz_preset"));
        QCOMPARE(panel.GetProxyModel()->sortRole(), int(BORV_SORT_ROLE_ID));
        QCOMPARE(panel.GetProxyModel()->sortOrder(), Qt::AscendingOrder);
        QVERIFY(panel.GetSortRoleBtn(1)->isChecked());
        QVERIFY(!panel.GetSortRoleBtn(0)->isChecked());
        QVERIFY(panel.GetAscBtn()->isChecked());
        QCOMPARE(panel.GetSortRoleBtn(0)->GetCompleteText(), QStringLiteral("Name"));
        QCOMPARE(panel.GetSortRoleBtn(1)->GetCompleteText(), QStringLiteral("Creation time"));
        // Nothing is selected in a new panel, so there is nothing to delete.
        QVERIFY(!panel.GetDelBtn()->isEnabled());
    }

    // The sort menu's rows are made with the menu or when a getter asks for them: after the same
    // steps, rows made then hold, tick and show what rows made with the panel do, and the menu
    // lists them in the same order.
    void sortRowsMadeLateLikeRowsMadeAtOnce_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("byMenu");  // the late rows made by the menu's making, not a getter
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("none, menu made") << QStringList() << true;
        QTest::newRow("name, descending") << QStringList{"role name", "descending"} << false;
        QTest::newRow("name, descending, menu made") << QStringList{"role name", "descending"} << true;
        // The name role is set first and then one that no row stands for, so the ticks show how
        // the rows deal with an unknown role.
        QTest::newRow("a role no row has") << QStringList{"role name", "role other"} << false;
        QTest::newRow("reset after changes") << QStringList{"role id", "descending", "reset"} << true;
        QTest::newRow("retranslated") << QStringList{"descending", "retranslate"} << false;
    }
    // Plays the same steps on two panels and compares everything that can be seen of them as a
    // list of strings. The panels differ in one point: whether the sort rows exist before the
    // steps or are made afterwards.
    void sortRowsMadeLateLikeRowsMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, byMenu);
        auto run = [&](bool atOnce) {
            BorvAddDelGridPanel panel(nullptr, false, QStringLiteral("ptz_preset"));
            panel.resize(300, 400);
            if (atOnce) {
                // Called for its effect: asking for one row creates the rows, so the steps below
                // act on existing buttons.
                panel.GetAscBtn();
            }
            for (const QString &step : steps) {
                if (step == QLatin1String("role name")) {
                    panel.SetSortRole(BORV_SORT_ROLE_NAME);
                } else if (step == QLatin1String("role id")) {
                    panel.SetSortRole(BORV_SORT_ROLE_ID);
                } else if (step == QLatin1String("role other")) {
                    // The role change must reach the proxy even though no button matches it.
                    panel.SetSortRole(Qt::UserRole + 900);
                } else if (step == QLatin1String("descending")) {
                    panel.SetSortOrder(Qt::DescendingOrder);
                } else if (step == QLatin1String("reset")) {
                    panel.ResetSortBtn();
                } else if (step == QLatin1String("retranslate")) {
                    panel.RetranslateUi();
                }
            }
            QList<QPushButton *> rows;
            // The menu has to be asked for before the getters below, since those would create the
            // rows themselves and the way through the menu would go untested.
            if (byMenu) {
                rows = panel.GetSortBtn()->GetMenu()->GetButtons();
            }
            QStringList seen{QStringLiteral("role %1 order %2")
                                 .arg(panel.GetProxyModel()->sortRole())
                                 .arg(panel.GetProxyModel()->sortOrder())};
            // The getters return the rows in a fixed order, so the lines of both runs can be
            // compared one by one. The panel is not shown, hence isHidden instead of isVisible.
            for (BorvTickButton *row :
                 {panel.GetSortRoleBtn(0), panel.GetSortRoleBtn(1), panel.GetAscBtn(), panel.GetDescBtn()}) {
                seen << QStringLiteral("%1 checked=%2 shown=%3 enabled=%4 tip=%5")
                            .arg(row->GetCompleteText())
                            .arg(row->isChecked())
                            .arg(!row->isHidden())
                            .arg(row->isEnabled())
                            .arg(row->toolTip());
            }
            if (!byMenu) {
                rows = panel.GetSortBtn()->GetMenu()->GetButtons();
            }
            // A null pointer in the list stands for a separator, so it must be tested before the
            // cast.
            for (QPushButton *row : rows) {
                seen << (row ? static_cast<BorvTickButton *>(row)->GetCompleteText()
                             : QStringLiteral("separator"));
            }
            // A click on the first role row and on descending sorts by them, as at once.
            panel.GetSortRoleBtn(0)->click();
            panel.GetDescBtn()->click();
            seen << QStringLiteral("clicked: role %1 order %2 %3 %4")
                        .arg(panel.GetProxyModel()->sortRole())
                        .arg(panel.GetProxyModel()->sortOrder())
                        .arg(panel.GetSortRoleBtn(0)->isChecked())
                        .arg(panel.GetDescBtn()->isChecked());
            return seen;
        };
        // Both runs use the same byMenu value, which the lambda reads by reference.
        const QStringList atOnce = run(true);
        QCOMPARE(run(false), atOnce);
        // Guards against two records that are equal just because both lack the texts.
        QVERIFY(atOnce.join(QLatin1Char(' ')).contains(QStringLiteral("Creation time")));
    }

    void ownersCallsSortWithoutSaving()
    {
        BorvAddDelGridPanel panel(nullptr, false, QStringLiteral("ptz_preset"));
        for (const char *name : {"b", "C", "a"}) {
            auto *item = new QStandardItem(QString::fromLatin1(name));
            // The proxy sorts by this role and not by the display text, so the name has to be
            // stored under it too.
            item->setData(QString::fromLatin1(name), BORV_SORT_ROLE_NAME);
            // Passing the current row count as the row appends the item.
            panel.SetItem(panel.GetRowCnt(), item);
        }
        panel.SetSortRole(BORV_SORT_ROLE_NAME);
        panel.SetSortOrder(Qt::DescendingOrder);
        // Descending and without regard to case this gives C, b, a; by character code the capital
        // C would come last. The extra parentheses keep the commas from splitting the macro's
        // arguments.
        QCOMPARE(ViewOrder(panel.GetProxyModel()), (QStringList{"C", "b", "a"}));
        QVERIFY(panel.GetSortRoleBtn(0)->isChecked());
        QVERIFY(!panel.GetSortRoleBtn(1)->isChecked());
        QVERIFY(panel.GetDescBtn()->isChecked());
        // An id of 0 means that no request is pending: changes made through these setters are not
        // sent for saving.
        QCOMPARE(panel.GetPendingReqId(), 0);
        // GetItem returns an index of the proxy: "b" was inserted first but sits in row 1 after
        // sorting.
        QCOMPARE(panel.GetItem(QStringLiteral("b"), BORV_SORT_ROLE_NAME), panel.GetProxyModel()->index(1, 0));
        QVERIFY(!panel.GetItem(QStringLiteral("x"), BORV_SORT_ROLE_NAME).isValid());
    }

    void deleteButtonFollowsTheSelection()
    {
        BorvAddDelGridPanel panel(nullptr, false, QStringLiteral("ptz_preset"));
        panel.SetItem(0, new QStandardItem(QStringLiteral("a")));
        panel.SetItem(1, new QStandardItem(QStringLiteral("b")));
        QSignalSpy pressed(&panel, &BorvAddDelGridPanel::SigPressed);
        QSignalSpy changed(&panel, &BorvAddDelGridPanel::SigSelectionChanged);
        // The list view shows the proxy, so the index must come from there; one of the source
        // model would not be accepted by this selection model.
        panel.GetListView()->selectionModel()->select(panel.GetProxyModel()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect);
        QVERIFY(panel.GetDelBtn()->isEnabled());
        QCOMPARE(panel.GetSelectedItemList().size(), 1);
        panel.ClearSelection();
        QVERIFY(!panel.GetDelBtn()->isEnabled());
        // Selecting and clearing give at least one signal each; the test leaves open whether there
        // are more.
        QVERIFY(changed.count() >= 2);
        panel.SetSelectItem(1);
        // Only SetSelectItem counts as a press. The selection made through the selection model
        // above changed the delete button but sent no SigPressed, so the total is 1.
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(panel.GetCurrentIndex(), panel.GetProxyModel()->index(1, 0));
    }

    void standaloneModeEnablesNothingAndSavesNothing()
    {
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(true);
        BorvAddDelGridPanel panel(nullptr, false, QStringLiteral("liveview_layout"));
        panel.SetItem(0, new QStandardItem(QStringLiteral("a")));
        // Asks for three enabled buttons and gets none: standalone mode outranks the caller here.
        panel.SetBtnEnabled(true, true, true);
        QVERIFY(!panel.GetAddBtn()->isEnabled());
        QVERIFY(!panel.GetDelBtn()->isEnabled());
        QVERIFY(!panel.GetSortBtn()->isEnabled());
        panel.GetListView()->selectionModel()->select(panel.GetProxyModel()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect);
        // The selection goes another way than SetBtnEnabled and does enable the delete button,
        // even in standalone mode.
        QVERIFY(panel.GetDelBtn()->isEnabled());
        // A copy, not a reference, so that it keeps the old values for the comparison at the end.
        const BorvSortInfo before = GlobalStore::GetLayoutInfo()->GetLvLayoutSortInfo();
        // Sorting through the slot still works on the panel itself, but in this mode it starts no
        // request and leaves the stored layout order alone.
        panel.SlotOrderDescending();
        QCOMPARE(panel.GetProxyModel()->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(panel.GetPendingReqId(), 0);
        QCOMPARE(GlobalStore::GetLayoutInfo()->GetLvLayoutSortInfo(), before);
    }

    void itemCount_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("shown, none") << true << 0 << "0 item(s)";
        QTest::newRow("shown, twelve") << true << 12 << "12 item(s)";
        QTest::newRow("hidden") << false << 3 << "";
    }
    // The count is what the caller passes in and is not taken from the rows: the panel is empty
    // while its label says 12.
    void itemCount()
    {
        QFETCH(bool, show);
        QFETCH(int, count);
        QFETCH(QString, text);
        QWidget window;
        auto *panel = new BorvAddDelGridPanel(&window, show, QStringLiteral("ptz_preset"));
        // isVisible is true only if the parents are shown as well, so the window has to be shown
        // before the label is checked.
        window.show();
        panel->UpdateItemCnt(count);
        QCOMPARE(panel->GetRowCntLabel()->isVisible(), show);
        // A hidden label keeps an empty text, although a count of 3 was passed.
        QCOMPARE(panel->GetRowCntLabel()->text(), text);
    }

    void shadowCoversTheBottomOfTheList()
    {
        // The last argument switches the shadow strip on; the sort menu settings before it have to
        // be spelled out to reach it.
        BorvAddDelGridPanel panel(nullptr, true, QStringLiteral("ptz_preset"),
                                  BorvAddDelGridPanel::GetSortMenuConfig(), true);
        panel.resize(240, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Resizes again after the first layout, because the strip must follow later changes of
        // size and not just the initial one.
        panel.resize(260, 420);
        // The new geometry may be applied only when events are processed, so the width is polled.
        // The two checks below rely on this wait.
        QTRY_COMPARE(panel.GetBottomMask()->width(), 260);
        QWidget *list = panel.GetListView();
        // Both rectangles are relative to the parent widget; equal bottom edges mean that the
        // strip lies over the end of the list and not below it.
        QCOMPARE(panel.GetBottomMask()->geometry().bottom(), list->geometry().bottom());
        QCOMPARE(panel.GetBottomMask()->height(), 6);
    }
};

// The macro creates the QApplication that widgets need. The moc file is included after it because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAddDelList)
#include "tst_AddDelList.moc"
