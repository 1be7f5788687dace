// The category tree: entries of one and two layers with names and counts, items reused and moved
// by later updates, stale and empty entries removed, selection by id with its fall-backs, the
// selected entry's data, hover and count-hover cleared with a removed item, the server layer
// (disabled total, entering a server by its count or a double click), the context menu that
// waits for the entry's load, the lock, the highlighter strips in the window body, a selection made
// while hidden centred at the show, and row names elided by their own weight.

#include <json/json.h>

#include <QPaintEngine>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/testsupport/TextRecorder.h"

namespace {

// Drives a BorvCategoryTreeWidget as an owner would, with JSON counts through UpdateEntry, ids
// through ManualSelect and mouse events on its viewport, then compares the item data, geometry,
// signals and pixels that result. The Fill helpers send the total first and then one call per
// entry at its row, and Describe and Col read the outcome back from the items. TreeHost supplies
// an exposed window for the tests that depend on layout, hovering or painting. The test functions
// build their own trees, so they share nothing but the environment that initTestCase sets up.
Json::Value Parse(const char *text)
{
    // The value is returned whatever the parser reports, so the literals passed in have to be
    // valid JSON.
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

QString Col(const QTreeWidgetItem *item, int column)
{
    // The tree's values are read from the user role of each column; a column without one gives an
    // empty string.
    return item->data(column, Qt::UserRole).toString();
}

// The tree as text: "name count" per entry, children indented.
QStringList Describe(const QTreeWidget &tree)
{
    QStringList out;
    for (int row = 0; row < tree.topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree.topLevelItem(row);
        out << Col(item, CATEG_COL_NAME) + QLatin1Char(' ') + Col(item, CATEG_COL_COUNT);
        // One level of children is walked, which is as deep as the dates with their half-days go.
        for (int c = 0; c < item->childCount(); ++c) {
            out << QStringLiteral("  ") + Col(item->child(c), CATEG_COL_NAME) + QLatin1Char(' ') +
                       Col(item->child(c), CATEG_COL_COUNT);
        }
    }
    return out;
}

// The answer is a plain field, so a test can open the lock after the tree has been given a pointer
// to it.
class Lock : public QObject, public BorvLockable
{
public:
    bool IsLocked() override { return locked; }
    bool locked = true;
};

// A tree inside a shown app window of the frame fixture.
struct TreeHost
{
    explicit TreeHost(CATEG_MULTI_LAYER_MODE mode = CATEG_ONE_LAYER)
    {
        app = new TestAppWindow(0, frame.Screen(0));
        app->resize(600, 400);
        tree = new BorvCategoryTreeWidget(app->GetBody(), mode);
        // The 30 pixels left of the tree leave room in the body for the highlighter strips, which
        // end where the viewport begins.
        tree->setGeometry(30, 10, 220, 300);
        app->Show(nullptr);
        // Hovering and painting need an exposed window. QVERIFY returns from this constructor
        // only, so after a failure here the calling test is marked failed but runs on.
        QVERIFY(QTest::qWaitForWindowExposed(app));
    }
    // The rectangle is in viewport coordinates, so the point can go straight into mouse events
    // sent to the viewport. Ask again after rows have moved, as the answer follows the current
    // layout.
    QPoint RowCentre(QTreeWidgetItem *item) const { return tree->visualItemRect(item).center(); }
    FrameFixture frame;
    TestAppWindow *app;
    BorvCategoryTreeWidget *tree;
};

// The key "-1" holds the total, here 9 = 7 + 2.
const char *kStatus = R"({"-1":9,"1":7,"3":2})";

void FillStatus(BorvCategoryTreeWidget *tree, int stamp = 0)
{
    const Json::Value entries = Parse(kStatus);
    // The total is given the whole object and takes its count from the "-1" member, while a single
    // entry is given just its own value. The number after the value is the row, and the stamp
    // after it marks the update for RemoveDeletedEntries.
    tree->UpdateEntry("cam_status", "-1", entries, 0, stamp, false);
    tree->UpdateEntry("cam_status", "1", entries["1"], 1, stamp, false);
    tree->UpdateEntry("cam_status", "3", entries["3"], 2, stamp, false);
}

// The total and forty servers: more rows than the tree shows at once.
void FillManyServers(BorvCategoryTreeWidget *tree)
{
    Json::Value entries;
    // The sum of the counts 1 to 40 set below: 40 * 41 / 2 = 820.
    entries["-1"] = 820;
    for (int key = 1; key <= 40; ++key) {
        entries[std::to_string(key)] = key;
    }
    tree->UpdateEntry("server", "-1", entries, 0, 0, false);
    for (int key = 1; key <= 40; ++key) {
        // The key doubles as the row, since the total holds row 0: server 40 lands on row 40.
        tree->UpdateEntry("server", std::to_string(key), entries[std::to_string(key)], key, 0, false);
    }
}

// The total and two entries of the same name, the second selected (drawn in bold).
void FillTwins(BorvCategoryTreeWidget *tree, const QString &name)
{
    // The map goes in before the updates, so that the entries are named from it when they are
    // filled.
    tree->SetEntryTextMap(
        {{QStringLiteral("server"), {{QStringLiteral("1"), name}, {QStringLiteral("2"), name}}}});
    const Json::Value entries = Parse(R"({"-1":12,"1":5,"2":7})");
    tree->UpdateEntry("server", "-1", entries, 0, 0, false);
    tree->UpdateEntry("server", "1", entries["1"], 1, 0, false);
    tree->UpdateEntry("server", "2", entries["2"], 2, 0, false);
    // Both rows carry the same text, so any difference in how they are drawn comes from the
    // selection.
    tree->ManualSelect(QStringLiteral("2"), false);
}

// The total and two servers named by `names`, the second with `count` cameras.
void FillNamed(BorvCategoryTreeWidget *tree, const QStringList &names, int count)
{
    // QStringList::value gives an empty string for a missing index, so a short list does not stop
    // the test with an assertion.
    tree->SetEntryTextMap({{QStringLiteral("server"),
                            {{QStringLiteral("1"), names.value(0)}, {QStringLiteral("2"), names.value(1)}}}});
    Json::Value entries;
    // Keeps the total equal to the sum of its servers: a count of 7 gives 12, and 1234567 gives
    // 1234572.
    entries["-1"] = 5 + count;
    entries["1"] = 5;
    entries["2"] = count;
    tree->UpdateEntry("server", "-1", entries, 0, 0, false);
    tree->UpdateEntry("server", "1", entries["1"], 1, 0, false);
    tree->UpdateEntry("server", "2", entries["2"], 2, 0, false);
}

// Which way the chevron drawn in `box` of `image` points: the side whose dark pixels gather in
// one run at its middle (the tip; the opposite side holds the two ends of the arms).
QString ChevronPointing(const QImage &image, const QRect &box)
{
    // Grows into the bounding box of the dark pixels. It starts null, and uniting a null rectangle
    // with a pixel gives that pixel alone.
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Grey runs from 0 for black to 255 for white; the faint edge pixels of a smoothed
            // line stay above 160 and are left out.
            if (qGray(image.pixel(x, y)) < 160) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    // A box under three pixels either way cannot show a tip and two arms apart. With no dark pixel
    // the box is still null, its width is 0, and it ends here too.
    if (ink.width() < 3 || ink.height() < 3) {
        return QStringLiteral("none");
    }
    // Each side: the dark pixels of its outermost line, as positions along the side.
    const auto tipAt = [&](bool vertical, int line, int from, int to) {
        // The bounds start crossed, so a line without dark pixels leaves high below low and fails
        // the first condition of the result.
        int low = to, high = from;
        for (int i = from; i <= to; ++i) {
            const QPoint p = vertical ? QPoint(line, i) : QPoint(i, line);
            if (qGray(image.pixel(p)) < 160) {
                low = qMin(low, i);
                high = qMax(high, i);
            }
        }
        const int middle = (from + to) / 2;
        const int extent = to - from + 1;
        // A tip is a short run near the middle. For a side from 10 to 18 the extent is 9 and the
        // middle 14: one dark pixel at 14 spans 0 < 4 and is 0 <= 1 off the middle, so it is a
        // tip. The two arm ends at 10 and 18 span 8, which is not below 4, so that side is none.
        return high >= low && high - low < extent / 2 && qAbs((low + high) / 2 - middle) <= extent / 5;
    };
    // When a chevron points right, its right column holds the tip and its left column the two arm
    // ends. Its top and bottom lines are dark near the left end, away from the middle, so the
    // later tests would not match it either.
    if (tipAt(true, ink.right(), ink.top(), ink.bottom())) {
        return QStringLiteral("right");
    }
    if (tipAt(true, ink.left(), ink.top(), ink.bottom())) {
        return QStringLiteral("left");
    }
    if (tipAt(false, ink.bottom(), ink.left(), ink.right())) {
        return QStringLiteral("down");
    }
    if (tipAt(false, ink.top(), ink.left(), ink.right())) {
        return QStringLiteral("up");
    }
    return QStringLiteral("unclear");
}

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class tst_CategoryTree : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots; if it fails, QtTest does not go on to them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void widestEntryAfterChanges_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("family");
        // The same text as the second name of the first fill in the test, so each row below
        // changes one thing: the name, the count or the font.
        const QString longest = QStringLiteral("Warehouse recorder of the north gate");
        QTest::newRow("a name made longer") << QStringList{"Lobby", longest + " and the yard"} << 7 << QString();
        // The widest entry shrinks here, which a width that is only ever raised would miss.
        QTest::newRow("the longest name made shorter") << QStringList{"Lobby", "Warehouse recorder"} << 7 << QString();
        QTest::newRow("a count of seven digits") << QStringList{"Lobby", longest} << 1234567 << QString();
        // The last check of the test needs this family to measure differently from the default
        // font, so it has to be present where the tests run.
        QTest::newRow("another font") << QStringList{"Lobby", longest} << 7 << QStringLiteral("DejaVu Serif");
    }

    void widestEntryAfterChanges()
    {
        QFETCH(QStringList, names);
        QFETCH(int, count);
        QFETCH(QString, family);
        // A tree that measured its entries before answers as one measuring them the first time.
        BorvCategoryTreeWidget tree(nullptr, CATEG_ONE_LAYER);
        FillNamed(&tree, {QStringLiteral("Lobby"), QStringLiteral("Warehouse recorder of the north gate")}, 7);
        // Asking once before the change means that any width the tree keeps from this call would
        // be out of date at the second one.
        const int before = tree.GetWidestEntryWidth();
        QVERIFY(before > 0);
        BorvCategoryTreeWidget fresh(nullptr, CATEG_ONE_LAYER);
        // An empty family keeps the default font. Otherwise both trees get the new one before the
        // next fill, the first after it has measured and the second before it has any entries.
        if (!family.isEmpty()) {
            QFont font = tree.font();
            font.setFamily(family);
            tree.setFont(font);
            fresh.setFont(font);
        }
        FillNamed(&tree, names, count);
        FillNamed(&fresh, names, count);
        // Equal entries are established first, so that a difference in width below can only come
        // from the measuring.
        QCOMPARE(Describe(tree), Describe(fresh));
        QCOMPARE(tree.GetWidestEntryWidth(), fresh.GetWidestEntryWidth());
        // Without this, a row whose change leaves the width alone would pass even with an outdated
        // answer.
        QVERIFY(tree.GetWidestEntryWidth() != before);
    }

    void emptyTree()
    {
        TreeHost host;
        // -1 tells a tree without a total from one whose total is 0.
        QCOMPARE(host.tree->GetTotalCount(), -1);
        QCOMPARE(host.tree->GetItemId(), QString());
        // The result can be dereferenced without a selection too; it is then a null JSON value.
        QVERIFY(host.tree->GetEntryData()->isNull());
        // True stands for a fall-back to another entry. An empty tree has none to fall back to, so
        // the answer is false and nothing becomes current.
        QVERIFY(!host.tree->ManualSelect(QStringLiteral("1"), false));
        QCOMPARE(host.tree->currentItem(), nullptr);
    }

    void entriesOfOneAndTwoLevels()
    {
        TreeHost host;
        FillStatus(host.tree);
        // With no text map set, the names come from the tree itself, chosen by category and key.
        QCOMPARE(Describe(*host.tree), (QStringList{"All Status 9", "Normal 7", "Disconnected 2"}));
        QCOMPARE(host.tree->GetTotalCount(), 9);
        QCOMPARE(host.tree->topLevelItem(1)->toolTip(0), QStringLiteral("Normal"));

        TreeHost dates;
        // The value's shape decides the layers: an object with "am" and "pm" gives a date with two
        // children, a plain number gives an entry alone. The counts add up as 5 = 2 + 3 and 8 = 5
        // + 3.
        const Json::Value data = Parse(R"({"-1":8,"2026/03/10":{"-1":5,"am":2,"pm":3},"2026/03/09":3})");
        dates.tree->UpdateEntry("date", "-1", data, 0, 0, false);
        dates.tree->UpdateEntry("date", "2026/03/10", data["2026/03/10"], 1, 0, false);
        dates.tree->UpdateEntry("date", "2026/03/09", data["2026/03/09"], 2, 0, false);
        QCOMPARE(Describe(*dates.tree),
                 (QStringList{"All Dates 8", "2026/03/10 5", "  00 - 12 2", "  12 - 24 3", "2026/03/09 3"}));
        // A child keeps its parent's date as top key; an app's text map renames entries.
        QCOMPARE(Col(dates.tree->topLevelItem(1)->child(0), CATEG_COL_TOP_KEY), QStringLiteral("2026/03/10"));
        dates.tree->SetEntryTextMap(
            {{QStringLiteral("date"), {{QStringLiteral("-1"), QStringLiteral("Every day")}}}});
        // The total is sent again after the map is set, and its new name is read after that
        // update.
        dates.tree->UpdateEntry("date", "-1", data, 0, 0, false);
        QCOMPARE(Col(dates.tree->topLevelItem(0), CATEG_COL_NAME), QStringLiteral("Every day"));
    }

    // Top-level and child rows stand as tall as the skin's category row, one under the other:
    // not as tall as the font, crowding.
    void rowsStandAtTheSkinsRowHeight()
    {
        TreeHost host;
        const Json::Value data = Parse(R"({"-1":8,"2026/03/10":{"-1":5,"am":2,"pm":3},"2026/03/09":3})");
        host.tree->UpdateEntry("date", "-1", data, 0, 0, false);
        host.tree->UpdateEntry("date", "2026/03/10", data["2026/03/10"], 1, 0, false);
        host.tree->UpdateEntry("date", "2026/03/09", data["2026/03/09"], 2, 0, false);
        // The children of a collapsed entry have no visible rectangle, so the entry is opened
        // before the rows are measured.
        host.tree->topLevelItem(1)->setExpanded(true);
        const int height = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::CATEGORY_TREE_ITEM_HEIGHT);
        // Makes sure the skin's height is well above the font's, so that rows sized by the font
        // could not pass the comparison below.
        QVERIFY(height > QFontMetrics(host.tree->font()).height() + 8);
        // In order from top to bottom on screen, which the multiplication by the index below
        // relies on.
        QList<QTreeWidgetItem *> rows{host.tree->topLevelItem(0), host.tree->topLevelItem(1),
                                      host.tree->topLevelItem(1)->child(0), host.tree->topLevelItem(1)->child(1),
                                      host.tree->topLevelItem(2)};
        for (int i = 0; i < rows.size(); ++i) {
            const QRect rect = host.tree->visualItemRect(rows[i]);
            QCOMPARE(rect.height(), height);
            // The rows touch without gaps and the view is not scrolled: the first starts at 0 and
            // the fifth at four row heights.
            QCOMPARE(rect.top(), i * height);
        }
    }

    // An entry with children shows a chevron to the right while collapsed and a chevron down
    // while expanded, as the trees of the side panels do.
    void expandImagesPointRightAndDown()
    {
        TreeHost host;
        // Both dates have half-days here, because the chevron belongs to entries with children.
        const Json::Value data =
            Parse(R"({"-1":8,"2026/03/10":{"-1":5,"am":2,"pm":3},"2026/03/09":{"-1":3,"am":1,"pm":2}})");
        host.tree->UpdateEntry("date", "-1", data, 0, 0, false);
        host.tree->UpdateEntry("date", "2026/03/10", data["2026/03/10"], 1, 0, false);
        host.tree->UpdateEntry("date", "2026/03/09", data["2026/03/09"], 2, 0, false);
        QTreeWidgetItem *expanded = host.tree->topLevelItem(1);
        QTreeWidgetItem *collapsed = host.tree->topLevelItem(2);
        expanded->setExpanded(true);
        collapsed->setExpanded(false);
        // On a screen with a device pixel ratio above 1 the grabbed image has more pixels than the
        // viewport has units. Scaling it to the viewport's size makes the coordinates of
        // GetIconRect valid as pixel positions.
        const QImage shot = host.tree->viewport()->grab().toImage().scaled(host.tree->viewport()->size());
        QCOMPARE(ChevronPointing(shot, host.tree->GetIconRect(collapsed)), QStringLiteral("right"));
        QCOMPARE(ChevronPointing(shot, host.tree->GetIconRect(expanded)), QStringLiteral("down"));
    }

    void laterUpdatesReuseAndMoveItems()
    {
        TreeHost host;
        const Json::Value day = Parse(R"({"-1":5,"am":2,"pm":3})");
        host.tree->UpdateEntry("date", "-1", Parse(R"({"-1":6})"), 0, 0, false);
        host.tree->UpdateEntry("date", "2026/03/10", day, 1, 0, false);
        host.tree->UpdateEntry("date", "2026/03/09", Json::Value(1), 2, 0, false);
        // The pointers are kept to check identity later: a remade item could show the same text
        // and still leave the holders of the old pointer stranded.
        QTreeWidgetItem *item = host.tree->topLevelItem(1);
        QTreeWidgetItem *morning = item->child(0);
        item->setExpanded(true);
        // Row 2 instead of 1 moves the date below 2026/03/09, and "am" goes from 2 to 3.
        host.tree->UpdateEntry("date", "2026/03/10", Parse(R"({"-1":6,"am":3,"pm":3})"), 2, 0, false);
        QCOMPARE(host.tree->topLevelItem(2), item);
        QCOMPARE(item->child(0), morning);
        // QTreeWidget forgets the expanded state of an item that is taken out, so a move has to be
        // checked for it separately.
        QVERIFY(item->isExpanded());
        QCOMPARE(Col(morning, CATEG_COL_COUNT), QStringLiteral("3"));
        // Still the total and two dates: the move left no second item at the old row.
        QCOMPARE(host.tree->topLevelItemCount(), 3);
        // The lookup by id must still lead to the same child after its parent has moved.
        QCOMPARE(host.tree->FindEntry(GetDateEntryId(QStringLiteral("2026/03/10"), QStringLiteral("am"))),
                 morning);
    }

    void staleEntriesLeaveByStamp()
    {
        TreeHost host;
        const Json::Value first = Parse(R"({"-1":8,"2026/03/10":{"-1":5,"am":2,"pm":3},"2026/03/09":3})");
        host.tree->UpdateEntry("date", "-1", first, 0, 1, false);
        host.tree->UpdateEntry("date", "2026/03/10", first["2026/03/10"], 1, 1, false);
        host.tree->UpdateEntry("date", "2026/03/09", first["2026/03/09"], 2, 1, false);
        // The second round leaves out "pm" and the whole of 2026/03/09, so those two keep stamp 1
        // while the rest move on to 2.
        const Json::Value second = Parse(R"({"-1":2,"2026/03/10":{"-1":2,"am":2}})");
        host.tree->UpdateEntry("date", "-1", second, 0, 2, false);
        host.tree->UpdateEntry("date", "2026/03/10", second["2026/03/10"], 1, 2, false);
        // Nothing leaves before the removal.
        QCOMPARE(Describe(*host.tree),
                 (QStringList{"All Dates 2", "2026/03/10 2", "  00 - 12 2", "  12 - 24 3", "2026/03/09 3"}));
        // Removes what the stamp 2 updates did not reach, a child on its own as well as a whole
        // date.
        host.tree->RemoveDeletedEntries();
        QCOMPARE(Describe(*host.tree), (QStringList{"All Dates 2", "2026/03/10 2", "  00 - 12 2"}));
        // The lookup by id has to forget removed items too, or it would hand out pointers to
        // deleted ones.
        QCOMPARE(host.tree->FindEntry(GetDateEntryId(QStringLiteral("2026/03/10"), QStringLiteral("pm"))),
                 nullptr);
        QCOMPARE(host.tree->FindEntry(GetDateEntryId(QStringLiteral("2026/03/09"), QString())), nullptr);
    }

    void emptyDatesLeaveWithTheirHalfDays()
    {
        TreeHost host;
        // One date is empty throughout; the other has an empty morning but a count of 3 for the
        // day.
        const Json::Value data =
            Parse(R"({"-1":3,"2026/03/10":{"-1":0,"am":0,"pm":0},"2026/03/09":{"-1":3,"am":0,"pm":3}})");
        host.tree->UpdateEntry("date", "-1", data, 0, 0, false);
        host.tree->UpdateEntry("date", "2026/03/10", data["2026/03/10"], 1, 0, false);
        host.tree->UpdateEntry("date", "2026/03/09", data["2026/03/09"], 2, 0, false);
        host.tree->RemoveEmptyEntries();
        // A half-day leaves only with its date: the morning with 0 stays because its day still
        // counts 3.
        QCOMPARE(Describe(*host.tree),
                 (QStringList{"All Dates 3", "2026/03/09 3", "  00 - 12 0", "  12 - 24 3"}));

        TreeHost status;
        FillStatus(status.tree);
        // The number is added to the count, not set as the count: 2 + (-2) = 0.
        QVERIFY(status.tree->UpdateEntryCountById(QStringLiteral("00000000003"), -2));
        // An id that no entry has is reported with false, and no entry is made for it.
        QVERIFY(!status.tree->UpdateEntryCountById(QStringLiteral("00000000099"), 1));
        status.tree->RemoveEmptyEntries();
        // An emptied status stays in the list, unlike an emptied date, and the change to one entry
        // leaves the total at 9.
        QCOMPARE(Describe(*status.tree), (QStringList{"All Status 9", "Normal 7", "Disconnected 0"}));
    }

    void manualSelect_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("skipTotal");
        // The expected return value of ManualSelect: true when the asked entry was not there and
        // another was taken. Asking for the total itself is therefore no fall-back.
        QTest::addColumn<bool>("fellBack");
        QTest::addColumn<QString>("selected");
        QTest::newRow("short id made sortable") << "1" << false << false << "Normal";
        QTest::newRow("sortable id") << "00000000003" << false << false << "Disconnected";
        QTest::newRow("total") << "-1" << false << false << "All Status";
        QTest::newRow("empty id") << "" << false << true << "All Status";
        QTest::newRow("unknown id") << "77" << false << true << "All Status";
        // No entry has this id. With the total skipped, the fall-back is the first entry after it.
        QTest::newRow("total skipped") << "!" << true << true << "Normal";
        QTest::newRow("unknown, total skipped") << "77" << true << true << "Normal";
    }
    void manualSelect()
    {
        QFETCH(QString, id);
        QFETCH(bool, skipTotal);
        QFETCH(bool, fellBack);
        QFETCH(QString, selected);
        TreeHost host;
        FillStatus(host.tree);
        // Made after the fill, so that it counts signals of the selection alone.
        QSignalSpy spy(host.tree, &BorvCategoryTreeWidget::SigAfterTreeItemSelected);
        QCOMPARE(host.tree->ManualSelect(id, skipTotal), fellBack);
        QCOMPARE(Col(host.tree->currentItem(), CATEG_COL_NAME), selected);
        QCOMPARE(host.tree->selectedItems().size(), 1);
        // A fall-back must signal once as well, not once for the failed id and again for its
        // substitute.
        QCOMPARE(spy.count(), 1);
        // The entry counts as loading from its selection until SlotAfterEntryLoad is called.
        QVERIFY(host.tree->IsEntryLoading());
    }

    // A selection made while the tree is hidden centres its entry when the tree is shown, as the
    // same selections centre it in a tree shown all along.
    void selectionWhileHiddenCentresAtShow_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("middle entry") << QStringList{QStringLiteral("30")} << true;
        QTest::newRow("last entry") << QStringList{QStringLiteral("40")} << true;
        // The total is the first row, so centring it leaves the scroll bar at 0.
        QTest::newRow("total") << QStringList{QStringLiteral("-1")} << false;
        QTest::newRow("unknown id falls back to the total") << QStringList{QStringLiteral("77")} << false;
        // The later selection has to win: centring 35 at the show would give another scroll
        // position than 20 does.
        QTest::newRow("the last of two selections")
            << QStringList{QStringLiteral("35"), QStringLiteral("20")} << true;
        // A centring still owed to the far entry must be dropped when the total is selected after
        // it.
        QTest::newRow("far entry, then the total")
            << QStringList{QStringLiteral("35"), QStringLiteral("-1")} << false;
    }
    void selectionWhileHiddenCentresAtShow()
    {
        QFETCH(QStringList, ids);
        QFETCH(bool, scrolled);
        // The control: a tree of the same size and content that goes through the same selections
        // while visible.
        TreeHost shown;
        TreeHost hidden;
        // Hidden before it is filled, so that both the entries and the selections arrive while it
        // cannot be seen.
        hidden.tree->hide();
        for (BorvCategoryTreeWidget *tree : {shown.tree, hidden.tree}) {
            FillManyServers(tree);
            for (const QString &id : ids) {
                tree->ManualSelect(id, false);
            }
        }
        QVERIFY(!hidden.tree->isVisible());
        QCOMPARE(Col(hidden.tree->currentItem(), CATEG_COL_NAME),
                 Col(shown.tree->currentItem(), CATEG_COL_NAME));
        hidden.tree->show();
        QCOMPARE(hidden.tree->verticalScrollBar()->value(), shown.tree->verticalScrollBar()->value());
        // Without this, the comparison above would also pass if neither tree had scrolled at all.
        QCOMPARE(shown.tree->verticalScrollBar()->value() > 0, scrolled);
        QCOMPARE(hidden.tree->visualItemRect(hidden.tree->currentItem()),
                 shown.tree->visualItemRect(shown.tree->currentItem()));
    }

    // Across tree widths, a name is drawn whole or cut with an ellipsis; its bold (selected) row
    // never shows it whole where the normal row cannot, and at some widths only the normal row
    // does: widths kept for one weight must not answer for the other.
    void rowNamesElideByTheirOwnWeight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("one word") << QStringLiteral("Warehouse");
        QTest::newRow("several words") << QStringLiteral("Recording server at the north gate");
    }
    void rowNamesElideByTheirOwnWeight()
    {
        QFETCH(QString, name);
        TreeHost host;
        FillTwins(host.tree, name);
        // These two record that the sweep reached the widths that matter; the checks inside the
        // loop alone could pass without ever meeting them.
        bool onlyNormalWhole = false;
        bool bothWhole = false;
        // Small steps, so that some width falls between the two weights. If a name took 160 pixels
        // in normal and 172 in bold, a space of 165 would show only the normal one whole.
        for (int width = 60; width <= 420; width += 2) {
            host.tree->setFixedWidth(width);
            // The tree is rendered to a recorder instead of the screen, which gives the strings as
            // drawn, already shortened.
            TextRecorder recorder(host.tree->size());
            host.tree->render(&recorder);
            const QStringList texts = recorder.Texts();
            if (texts.size() < 6) {
                continue;  // too narrow for a name: counts alone
            }
            QCOMPARE(texts.size(), 6);  // name and count of three rows
            // The texts come as name and count row by row: 0 and 1 for the total, 2 and 3 for the
            // normal twin, 4 and 5 for the selected one.
            const QString normal = texts.at(2);
            const QString bold = texts.at(4);
            for (const QString &shown : {normal, bold}) {
                // A cut name must be a true beginning of the full one: the last character is taken
                // off and the rest compared, so "Wareh" with an ellipsis passes for "Warehouse".
                QVERIFY2(shown == name ||
                             (shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1))) ||
                             shown.isEmpty(),
                         qPrintable(shown));
            }
            // A bold name shown whole requires the normal one to be whole too; the width is
            // printed when this fails.
            QVERIFY2(bold != name || normal == name, qPrintable(QString::number(width)));
            onlyNormalWhole = onlyNormalWhole || (normal == name && bold != name);
            bothWhole = bothWhole || (bold == name);
        }
        QVERIFY(onlyNormalWhole);
        QVERIFY(bothWhole);
    }

    void childSelectionAndEntryData()
    {
        TreeHost host;
        const Json::Value data = Parse(R"({"-1":5,"2026/03/10":{"-1":5,"am":2,"pm":3}})");
        host.tree->UpdateEntry("date", "-1", data, 0, 0, false);
        host.tree->UpdateEntry("date", "2026/03/10", data["2026/03/10"], 1, 0, false);
        const QString am = GetDateEntryId(QStringLiteral("2026/03/10"), QStringLiteral("am"));
        // False means that the child itself was found, without falling back to another entry.
        QVERIFY(!host.tree->ManualSelect(am, false));
        QCOMPARE(host.tree->GetItemId(), am);
        // Copied out, so that the checks do not depend on what the tree does with its data at the
        // next selection.
        const Json::Value entry = *host.tree->GetEntryData();
        QCOMPARE(entry["category"].asString(), std::string("date"));
        // A half-day names its date as the entry; which half it is stands apart in
        // "time_duration".
        QCOMPARE(entry["entry"].asString(), std::string("2026/03/10"));
        QCOMPARE(entry["count"].asInt(), 2);
        QCOMPARE(QString::fromStdString(entry["id"].asString()), am);
        QCOMPARE(entry["time_duration"].asString(), std::string("am"));
        // Half a day in seconds, 43200. The difference is compared rather than the two times, so
        // the offset of the local time zone does not matter.
        QCOMPARE(entry["from_end"].asInt64() - entry["from_start"].asInt64(), qint64(12 * 3600));
        QVERIFY(!host.tree->ManualSelect(QStringLiteral("-1"), false));
        const Json::Value all = *host.tree->GetEntryData();
        QCOMPARE(all["entry"].asString(), std::string("-1"));
        // The total covers no single period, so the key must be absent, not merely null.
        QVERIFY(!all.isMember("from_start"));
    }

    void hoverClearedWithRemovedItem()
    {
        TreeHost host(CATEG_SERVER_LAYER);
        host.tree->SetEntryTextMap(
            {{QStringLiteral("server"), {{QStringLiteral("3"), QStringLiteral("Lobby NVR")}}}});
        // The last argument disables the total, and stamp 1 lets the later removal find the server
        // outdated.
        host.tree->UpdateEntry("server", "-1", Parse(R"({"-1":5,"3":5})"), 0, 1, true);
        host.tree->UpdateEntry("server", "3", Json::Value(5), 1, 1, false);
        QTreeWidgetItem *server = host.tree->topLevelItem(1);
        // The count lies within the row, so this one position sets both the hovered item and the
        // hovered count.
        QTest::mouseMove(host.tree->viewport(), host.tree->GetEntryCountRect(server).center());
        QTRY_COMPARE(host.tree->GetHoveredItem(), server);
        QCOMPARE(host.tree->GetCountHoverItem(), server);
        // Stamp 2 comes without server 3, so the removal below deletes the very item that both
        // hovers point to.
        host.tree->UpdateEntry("server", "-1", Parse(R"({"-1":0})"), 0, 2, true);
        host.tree->RemoveDeletedEntries();
        QCOMPARE(host.tree->topLevelItemCount(), 1);
        QCOMPARE(host.tree->GetHoveredItem(), nullptr);
        QCOMPARE(host.tree->GetCountHoverItem(), nullptr);
        // Paints at once, which would reach a hover still pointing to the deleted item.
        host.tree->repaint();
    }

    void serverLayer()
    {
        TreeHost host(CATEG_SERVER_LAYER);
        host.tree->SetEntryTextMap(
            {{QStringLiteral("server"), {{QStringLiteral("3"), QStringLiteral("Lobby NVR")}}}});
        host.tree->UpdateEntry("server", "-1", Parse(R"({"-1":5,"3":5})"), 0, 0, true);
        host.tree->UpdateEntry("server", "3", Json::Value(5), 1, 0, false);
        // The server mode starts in its first layer, the list of servers.
        QVERIFY(!host.tree->IsSecondLayer());
        QTreeWidgetItem *total = host.tree->topLevelItem(0);
        QTreeWidgetItem *server = host.tree->topLevelItem(1);
        // The true passed with the total above shows up here as a missing enabled flag.
        QVERIFY(!(total->flags() & Qt::ItemIsEnabled));
        QSignalSpy enter(host.tree, &BorvCategoryTreeWidget::SigAfterTreeCountTextSelected);

        // The disabled total: arrow cursor, never current, its count enters nothing.
        QTest::mouseMove(host.tree->viewport(), host.RowCentre(total));
        QTRY_COMPARE(host.tree->GetHoveredItem(), total);
        QCOMPARE(host.tree->viewport()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          host.tree->GetEntryCountRect(total).center());
        // Compared with the total rather than with null, because the point is that the click does
        // not make this item current.
        QVERIFY(host.tree->currentItem() != total);
        QCOMPARE(enter.count(), 0);

        // 60 pixels left of the centre is over the name, clear of the count, which reacts to a
        // press in its own way.
        QTest::mouseMove(host.tree->viewport(), host.RowCentre(server) - QPoint(60, 0));
        QTRY_COMPARE(host.tree->GetHoveredItem(), server);
        QCOMPARE(host.tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mousePress(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          host.RowCentre(server) - QPoint(60, 0));
        // Read between press and release: a press on the name enters nothing.
        QCOMPARE(enter.count(), 0);
        QTest::mouseRelease(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                            host.RowCentre(server) - QPoint(60, 0));
        QCOMPARE(host.tree->currentItem(), server);

        // On the count the press alone is enough to enter, so the signal is checked before the
        // release is sent.
        QTest::mousePress(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          host.tree->GetEntryCountRect(server).center());
        QCOMPARE(enter.count(), 1);
        // The server's key arrives as a number, and its name as the text map gives it.
        QCOMPARE(enter.at(0).at(0).toInt(), 3);
        QCOMPARE(enter.at(0).at(1).toString(), QStringLiteral("Lobby NVR"));
        QCOMPARE(enter.at(0).at(2).toBool(), true);
        QTest::mouseRelease(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                            host.tree->GetEntryCountRect(server).center());
        QTest::mouseDClick(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                           host.RowCentre(server) - QPoint(60, 0));
        // At least one more than before; the exact number is left open, since a double click is
        // sent as several mouse events.
        QVERIFY(enter.count() >= 2);

        // One layer: the count is only a count.
        TreeHost plain;
        FillStatus(plain.tree);
        QSignalSpy none(plain.tree, &BorvCategoryTreeWidget::SigAfterTreeCountTextSelected);
        // Over the count and as a double click, so both ways of entering a server are tried on a
        // tree of one layer.
        QTest::mouseDClick(plain.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                           plain.tree->GetEntryCountRect(plain.tree->topLevelItem(1)).center());
        QCOMPARE(none.count(), 0);
    }

    void contextMenuWaitsForTheEntryLoad()
    {
        TreeHost host;
        FillStatus(host.tree);
        auto *menu = new BorvContextMenu(host.app->GetBody());
        // The slot only has to exist on the menu; the action is not triggered in these tests.
        menu->AddAction(StrTable::vtry_common_common_refresh, SLOT(deleteLater()), nullptr, menu);
        host.tree->SetContextMenu(menu);
        host.tree->ManualSelect(QStringLiteral("1"), false);
        // Ends the load of the first selection, so that the loading state seen below belongs to
        // the entry picked by the right press.
        host.tree->SlotAfterEntryLoad();
        QTreeWidgetItem *other = host.tree->topLevelItem(2);
        QTest::mousePress(host.tree->viewport(), Qt::RightButton, Qt::NoModifier,
                          host.RowCentre(other) - QPoint(60, 0));
        QTest::mouseRelease(host.tree->viewport(), Qt::RightButton, Qt::NoModifier,
                            host.RowCentre(other) - QPoint(60, 0));
        QCOMPARE(host.tree->currentItem(), other);
        QVERIFY(host.tree->IsEntryLoading());
        // Gives a queued opening its chance to run, so the check after it does not pass merely by
        // being early.
        QCoreApplication::processEvents();
        QVERIFY(!menu->isVisible());
        host.tree->SlotAfterEntryLoad();
        QTRY_VERIFY(menu->isVisible());
        // Closed first, so that the next visible menu is proof of a new opening.
        menu->hide();
        // On the current entry it opens at once.
        QTest::mousePress(host.tree->viewport(), Qt::RightButton, Qt::NoModifier,
                          host.RowCentre(other) - QPoint(60, 0));
        QTest::mouseRelease(host.tree->viewport(), Qt::RightButton, Qt::NoModifier,
                            host.RowCentre(other) - QPoint(60, 0));
        QTRY_VERIFY(menu->isVisible());
    }

    // A menu given as a maker is made at the first right press that opens it, once: not by a
    // left press, and not before the entry a right press picked has loaded.
    void contextMenuMakerCalledWhenTheMenuOpens_data()
    {
        QTest::addColumn<QString>("press");
        // How often the maker has run right after the click, and in the next column how often once
        // a load has been finished.
        QTest::addColumn<int>("madeBeforeLoad");
        QTest::addColumn<int>("madeAfter");
        QTest::newRow("left press on the current entry") << "left current" << 0 << 0;
        QTest::newRow("right press on the current entry") << "right current" << 1 << 1;
        QTest::newRow("right press on another entry") << "right other" << 0 << 1;
    }
    void contextMenuMakerCalledWhenTheMenuOpens()
    {
        QFETCH(QString, press);
        QFETCH(int, madeBeforeLoad);
        QFETCH(int, madeAfter);
        TreeHost host;
        FillStatus(host.tree);
        int made = 0;
        // Becomes null by itself if the menu is deleted, so the visibility check below can test it
        // first.
        QPointer<BorvContextMenu> menu;
        host.tree->SetContextMenuMaker([&] {
            ++made;
            menu = new BorvContextMenu(host.app->GetBody());
            menu->AddAction(StrTable::vtry_common_common_refresh, SLOT(deleteLater()), nullptr, menu);
            return menu.data();
        });
        host.tree->ManualSelect(QStringLiteral("1"), false);
        host.tree->SlotAfterEntryLoad();
        // The row's text holds two choices: its first word picks the button and its last word the
        // item.
        QTreeWidgetItem *item = press.endsWith(QLatin1String("current")) ? host.tree->currentItem()
                                                                          : host.tree->topLevelItem(2);
        const Qt::MouseButton button = press.startsWith(QLatin1String("left")) ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(host.tree->viewport(), button, Qt::NoModifier, host.RowCentre(item) - QPoint(60, 0));
        QTest::mouseRelease(host.tree->viewport(), button, Qt::NoModifier, host.RowCentre(item) - QPoint(60, 0));
        QCOMPARE(made, madeBeforeLoad);
        // A right press on another entry leaves that entry loading; ending the load is what lets
        // its menu open.
        if (host.tree->IsEntryLoading()) {
            host.tree->SlotAfterEntryLoad();
        }
        QCOMPARE(made, madeAfter);
        // After a left press nothing was made and there is no menu to look at.
        if (made) {
            QTRY_VERIFY(menu && menu->isVisible());
            menu->hide();
            // Opened again: the same menu.
            QTest::mousePress(host.tree->viewport(), Qt::RightButton, Qt::NoModifier,
                              host.RowCentre(host.tree->currentItem()) - QPoint(60, 0));
            QTest::mouseRelease(host.tree->viewport(), Qt::RightButton, Qt::NoModifier,
                                host.RowCentre(host.tree->currentItem()) - QPoint(60, 0));
            QTRY_VERIFY(menu->isVisible());
            // The second opening reuses the menu, so the maker is not called again.
            QCOMPARE(made, 1);
            menu->hide();
        }
    }

    void lockedTreeIgnoresClicks()
    {
        TreeHost host;
        FillStatus(host.tree);
        Lock lock;
        host.tree->SetLockable(&lock);
        QVERIFY(host.tree->IsLocked());
        QTest::mouseClick(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          host.RowCentre(host.tree->topLevelItem(1)) - QPoint(60, 0));
        QCOMPARE(host.tree->currentItem(), nullptr);
        // SetLockable is not called again, so the tree has to ask the lock at each click instead
        // of keeping its first answer.
        lock.locked = false;
        QTest::mouseClick(host.tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          host.RowCentre(host.tree->topLevelItem(1)) - QPoint(60, 0));
        QCOMPARE(host.tree->currentItem(), host.tree->topLevelItem(1));
    }

    void highlighterStripsBesideTheRows()
    {
        TreeHost host;
        FillStatus(host.tree);
        QTreeWidgetItem *hovered = host.tree->topLevelItem(1);
        QTest::mouseMove(host.tree->viewport(), host.RowCentre(hovered) - QPoint(40, 1));
        QTRY_COMPARE(host.tree->GetHoveredItem(), hovered);
        // A row other than the hovered one is selected, so that hover and selection each need a
        // strip of their own.
        host.tree->ManualSelect(QStringLiteral("3"), false);
        host.tree->repaint();
        // The strips are children of the window body, outside the tree, and so are searched for
        // from there.
        const QList<BorvCategoryHighlighter *> strips =
            host.app->GetBody()->findChildren<BorvCategoryHighlighter *>();
        QCOMPARE(strips.size(), 2);
        QList<int> tops;
        for (BorvCategoryHighlighter *strip : strips) {
            QVERIFY(strip->isVisible());
            // QRect::right() is the last column inside the rectangle, so adding 1 gives the first
            // one beyond it: the strip ends exactly where the viewport begins, without gap or
            // overlap.
            QCOMPARE(strip->geometry().right() + 1,
                     host.tree->viewport()->mapTo(host.app->GetBody(), QPoint(0, 0)).x());
            tops << strip->y();
        }
        // The order of the children says nothing about which strip belongs to which row, so
        // positions are compared from top to bottom.
        std::sort(tops.begin(), tops.end());
        const int viewportTop = host.tree->viewport()->mapTo(host.app->GetBody(), QPoint(0, 0)).y();
        // Row rectangles are relative to the viewport and strips to the body, so the viewport's
        // top is added before comparing.
        QCOMPARE(tops,
                 (QList<int>{viewportTop + host.tree->visualItemRect(hovered).top(),
                             viewportTop + host.tree->visualItemRect(host.tree->topLevelItem(2)).top()}));
        // The strips do not vanish with the tree by themselves, as they are not its children; the
        // tree has to hide them.
        host.tree->hide();
        for (BorvCategoryHighlighter *strip : strips) {
            QVERIFY(!strip->isVisible());
        }
    }
};

// The class is declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_CategoryTree)
#include "tst_CategoryTree.moc"
