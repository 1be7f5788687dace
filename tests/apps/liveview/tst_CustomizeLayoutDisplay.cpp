// The customise window's grid without a server: merges by mouse drags sent to the cells (blocks,
// a selection growing over a merged cell, a release outside the grid, a click in one cell), the
// merge map rebuilt from custom position lists (hostile sizes included), split, the commit to the
// form with its change test and reset, the context menu's cell and the hint box.
#include <QtTest>

#include <QLabel>
#include <QMouseEvent>

#include <memory>

#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/testsupport/SrcTreeFixture.h"

// Mouse events built by hand drive the customise grid, and the checks compare its merge map, its
// copy of the channels, the cell geometry and what the form holds after a commit. A merge map goes
// from the owner, the top-left cell of a block, to the other cells it covers; cells count row by
// row from 0 to 15. Open() gives the form a layout first and then builds a grid on that form, so
// it has to run before any helper that uses the grid. Edits stay in the grid until
// SlotCustomLayoutOK() passes them to the form.
typedef QMap<int, QList<int>> MergeMap;
// Lets the map travel through QTest columns. The macro takes one argument, so the typedef is
// needed to hide the comma inside QMap<int, QList<int>>.
Q_DECLARE_METATYPE(MergeMap)

namespace {

// The pixel sizes written out in the tests follow from this, such as 600 x 360 for a block of 3 x
// 3 cells; change them together.
const QSize kGrid(800, 480);  // 4 x 4 cells of 200 x 120

LayoutInfo::ChannelElement Channel(int id, int location)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_CAMERA;
    e.itemId = id;
    e.camId = id;
    e.location = location;
    e.name = QStringLiteral("Cam %1").arg(id);
    e.status = 1;
    return e;
}

// Rectangles in cells, not pixels: index 6 gives column 2, row 1, size 1 x 1.
QList<QRect> Plain4x4()
{
    QList<QRect> list;
    for (int i = 0; i < 16; ++i) {
        list << QRect(i % 4, i / 4, 1, 1);
    }
    return list;
}

// Keeps the order of the list, so comparisons on the result check order as well as content.
QList<int> Locations(const QList<LayoutInfo::ChannelElement> &channels)
{
    QList<int> out;
    for (const LayoutInfo::ChannelElement &c : channels) {
        out << c.location;
    }
    return out;
}

}  // namespace

class TestCustomizeLayoutDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void merge_data();
    void merge();
    void selectionGrowsOverMergedCell();
    void releaseOutsideTheGrid();
    void split();
    void mergeMapFromCustomList_data();
    void mergeMapFromCustomList();
    void commitAndReset();
    void contextMenuCell();
    void tip();

private:
    void Open(const QList<QRect> &custom = QList<QRect>());
    QPoint Centre(int cell);
    void Send(QEvent::Type type, const QPoint &gridPoint, Qt::MouseButton button, int cell);
    void Drag(int from, const QPoint &to);

    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<LayoutForm> m_form;
    // Owned by m_parent as its child widget, never deleted directly.
    CustomizeLayoutDisplayWidget *m_grid = nullptr;
};

void TestCustomizeLayoutDisplay::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

// Runs before each test function and each data row, so store changes made by one do not reach the
// next.
void TestCustomizeLayoutDisplay::init()
{
    SrcTreeFixture::FillSmall(false);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

// Also runs after a failed check. The grid dies with m_parent while the form it was given still
// exists; plain member destruction would go the other way round and drop the form first.
void TestCustomizeLayoutDisplay::cleanup()
{
    m_parent.reset();
    m_grid = nullptr;
    m_form.reset();
}

void TestCustomizeLayoutDisplay::Open(const QList<QRect> &custom)
{
    // A test may call Open() twice, so the old grid has to go before the form it points to is
    // replaced.
    m_parent.reset();
    m_form.reset(new LayoutForm(nullptr, LAYOUT_APP_LIVEVIEW));
    m_form->resize(1000, 600);
    LayoutInfo layout;
    layout.id = 40;
    layout.type = 16;
    layout.privilege = 3;
    for (int i = 0; i < 16; ++i) {
        // Channel i sits in cell i, so a location that is missing later names the cell that lost
        // its channel.
        layout.channels << Channel(100 + i, i);
    }
    layout.customRects = custom;
    m_form->LayoutSelected(1, layout);
    m_form->UpdateUi(layout, true);
    m_parent.reset(new QWidget);
    // 40 pixels wider than the grid: a hint centred by the parent's width would land 20 pixels
    // away from the place tip() expects.
    m_parent->resize(kGrid.width() + 40, kGrid.height());
    m_grid = new CustomizeLayoutDisplayWidget(m_form.get(), m_parent.get());
    m_grid->resize(kGrid);
    // Takes no layout argument: the grid reads the form, which therefore has to be filled by now.
    m_grid->SetLayout();
}

// In grid coordinates: (299, 179) for a plain cell 5. For the owner of a merged block it is the
// centre of the whole block, (399, 239) once cell 5 covers 2 x 2 cells.
QPoint TestCustomizeLayoutDisplay::Centre(int cell)
{
    return m_grid->GridButton(cell)->geometry().center();
}

void TestCustomizeLayoutDisplay::Send(QEvent::Type type, const QPoint &gridPoint, Qt::MouseButton button, int cell)
{
    LayoutGridButton *target = m_grid->GridButton(cell);
    // The point may lie outside the target. Grid point (499, 299) sent to cell 5 at (200, 120)
    // becomes (299, 179), beyond its 200 x 120 area, as happens while a pressed widget holds the
    // mouse.
    const QPoint local = gridPoint - target->pos();
    // A release no longer counts its own button as held. Moves are sent with Qt::NoButton, so they
    // report nothing held either, and the grid has to go by the press it received.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    // Delivered synchronously, so the grid's state can be checked as soon as this returns.
    QCoreApplication::sendEvent(target, &event);
}

// A left-button drag from the centre of cell `from` to `to` (grid coordinates); the moves and the
// release go to the pressed cell, as Qt's mouse grab sends them.
void TestCustomizeLayoutDisplay::Drag(int from, const QPoint &to)
{
    const QPoint start = Centre(from);
    Send(QEvent::MouseButtonPress, start, Qt::LeftButton, from);
    Send(QEvent::MouseMove, (start + to) / 2, Qt::NoButton, from);
    Send(QEvent::MouseMove, to, Qt::NoButton, from);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, from);
}

void TestCustomizeLayoutDisplay::merge_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QRect>("merged");  // in cells
    QTest::addColumn<MergeMap>("map");
    QTest::addColumn<QList<int>>("gone");  // locations whose channels left the copy

    // Cell 5 is column 1, row 1 and cell 10 is column 2, row 2, so the block covers 5, 6, 9 and
    // 10. The owner's channel goes too, not just those of the covered cells.
    QTest::newRow("2x2 block") << 5 << 10 << QRect(1, 1, 2, 2) << MergeMap{{5, {6, 9, 10}}} << QList<int>{5, 6, 9, 10};
    // The owner is the top-left cell of the block, not the cell where the drag began.
    QTest::newRow("dragged up-left") << 10 << 5 << QRect(1, 1, 2, 2) << MergeMap{{5, {6, 9, 10}}}
                                     << QList<int>{5, 6, 9, 10};
    QTest::newRow("top row") << 0 << 3 << QRect(0, 0, 4, 1) << MergeMap{{0, {1, 2, 3}}} << QList<int>{0, 1, 2, 3};
    QTest::newRow("column") << 7 << 15 << QRect(3, 1, 1, 3) << MergeMap{{7, {11, 15}}} << QList<int>{7, 11, 15};
    QTest::newRow("whole grid") << 15 << 0 << QRect(0, 0, 4, 4)
                                << MergeMap{{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}}
                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QTest::newRow("one cell") << 5 << 5 << QRect(1, 1, 1, 1) << MergeMap() << QList<int>();
}

void TestCustomizeLayoutDisplay::merge()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QRect, merged);
    QFETCH(MergeMap, map);
    QFETCH(QList<int>, gone);
    Open();
    // The offset keeps the release inside the target cell but off its centre. In the one-cell row
    // the mouse thus really moves, and still nothing may merge.
    Drag(from, Centre(to) + QPoint(7, 5));

    QCOMPARE(m_grid->GetMergeMap(), map);
    QList<int> left;
    for (int i = 0; i < 16; ++i) {
        if (!gone.contains(i)) {
            left << i;
        }
    }
    QCOMPARE(Locations(m_grid->GetChannelCopy()), left);
    for (int i = 0; i < 16; ++i) {
        // Covered cells are hidden after a merge and are left out of the highlight check.
        if (!m_grid->GridButton(i)->isHidden()) {
            QCOMPARE(m_grid->GridButton(i)->GetGridBtnStyle(), 0);  // no highlight left behind
        }
    }
    QCOMPARE(m_grid->IsCustomLayoutChanged(), !map.isEmpty());

    m_grid->SlotCustomLayoutOK();
    QList<QRect> expected;
    // Without a merge the form gets an empty list, not sixteen plain cells. With one, the owner
    // carries the block's size and each covered cell keeps its own column and row with size zero:
    // cell 6 becomes QRect(2, 1, 0, 0).
    if (!map.isEmpty()) {
        const int owner = map.firstKey();
        expected = Plain4x4();
        expected[owner] = merged;
        for (int k : map.value(owner)) {
            expected[k] = QRect(k % 4, k / 4, 0, 0);
        }
    }
    QCOMPARE(m_form->GetCustomPosList(), expected);
    QCOMPARE(Locations(m_form->GetChannelList()), left);
    // The form now holds the same state as the grid, so nothing counts as changed.
    QVERIFY(!m_grid->IsCustomLayoutChanged());
}

void TestCustomizeLayoutDisplay::selectionGrowsOverMergedCell()
{
    Open();
    Drag(5, Centre(10));
    // From cell 0 into the merged cell 5: the selection takes the whole 2 x 2 block and so grows
    // to the 3 x 3 block over cells 0 to 2, 4 to 6 and 8 to 10.
    Drag(0, Centre(5));
    QCOMPARE(m_grid->GetSelection(), QRect(0, 0, 600, 360));
    // The order matters to the comparison. Cells come row by row, but the old block enters at cell
    // 5 as its members 6, 9, 10 followed by 5 itself, and those members are not listed again.
    QCOMPARE(m_grid->GetMergeMap(), (MergeMap{{0, {1, 2, 4, 6, 9, 10, 5, 8}}}));
    QCOMPARE(m_grid->GridButton(0)->size(), QSize(600, 360));
    // Includes cell 5, which owned the earlier block and is now covered itself.
    for (int i : {1, 2, 4, 5, 6, 8, 9, 10}) {
        QVERIFY2(m_grid->GridButton(i)->isHidden(), qPrintable(QString::number(i)));
    }
    QCOMPARE(Locations(m_grid->GetChannelCopy()), (QList<int>{3, 7, 11, 12, 13, 14, 15}));
}

void TestCustomizeLayoutDisplay::releaseOutsideTheGrid()
{
    Open();
    const QPoint start = Centre(5);
    Send(QEvent::MouseButtonPress, start, Qt::LeftButton, 5);
    Send(QEvent::MouseMove, Centre(10), Qt::NoButton, 5);
    Send(QEvent::MouseMove, QPoint(-20, 500), Qt::NoButton, 5);  // outside: ignored
    Send(QEvent::MouseButtonRelease, QPoint(-20, 500), Qt::LeftButton, 5);
    // The last move inside the grid, over cell 10, decides the block; the release still completes
    // the merge.
    QCOMPARE(m_grid->GetMergeMap(), (MergeMap{{5, {6, 9, 10}}}));
    QCOMPARE(m_grid->GridButton(5)->size(), QSize(400, 240));
}

void TestCustomizeLayoutDisplay::split()
{
    Open();
    Drag(5, Centre(10));
    // SlotSplit() has no parameter: this right-button release picks the cell it works on.
    Send(QEvent::MouseButtonRelease, Centre(5), Qt::RightButton, 5);
    QCOMPARE(m_grid->GetMenuCell(), 5);
    m_grid->SlotSplit();
    QVERIFY(m_grid->GetMergeMap().isEmpty());
    for (int i : {5, 6, 9, 10}) {
        QCOMPARE(m_grid->GridButton(i)->geometry(), QRect((i % 4) * 200, (i / 4) * 120, 200, 120));
        QVERIFY(!m_grid->GridButton(i)->isHidden());
        // Splitting restores the cells but not their channels, so 5, 6, 9 and 10 come back empty
        // and stay missing from the committed list.
        QVERIFY(m_grid->GridButton(i)->GetText().isEmpty());
    }
    m_grid->SlotCustomLayoutOK();
    QVERIFY(m_form->GetCustomPosList().isEmpty());
    QCOMPARE(Locations(m_form->GetChannelList()), (QList<int>{0, 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15}));

    // A merged cell opened from a saved custom list splits as well.
    QList<QRect> custom = Plain4x4();
    custom[0] = QRect(0, 0, 2, 1);
    custom[1] = QRect(1, 0, 0, 0);
    Open(custom);
    Send(QEvent::MouseButtonRelease, Centre(0), Qt::RightButton, 0);
    m_grid->SlotSplit();
    QCOMPARE(m_grid->GridButton(1)->geometry(), QRect(200, 0, 200, 120));
    QCOMPARE(m_grid->GridButton(0)->geometry(), QRect(0, 0, 200, 120));
}

void TestCustomizeLayoutDisplay::mergeMapFromCustomList_data()
{
    QTest::addColumn<QList<QRect>>("custom");
    QTest::addColumn<MergeMap>("map");

    QList<QRect> block = Plain4x4();
    block[0] = QRect(0, 0, 2, 2);
    for (int i : {1, 4, 5}) {
        block[i] = QRect(i % 4, i / 4, 0, 0);
    }
    QTest::newRow("2x2 at the corner") << block << MergeMap{{0, {1, 4, 5}}};

    QList<QRect> two = Plain4x4();
    two[0] = QRect(0, 0, 1, 2);
    two[4] = QRect(0, 1, 0, 0);
    two[10] = QRect(2, 2, 2, 2);
    for (int i : {11, 14, 15}) {
        two[i] = QRect(i % 4, i / 4, 0, 0);
    }
    QTest::newRow("two blocks") << two << MergeMap{{0, {4}}, {10, {11, 14, 15}}};

    // A merged-away cell listed before its owner belongs to no block.
    QList<QRect> late = Plain4x4();
    late[0] = QRect(0, 0, 0, 0);
    late[1] = QRect(0, 0, 2, 1);
    // Only cells after the owner can join its block: cell 1 reaches back over cell 0, finds no
    // later member and gets no entry.
    QTest::newRow("owner later") << late << MergeMap();

    QTest::newRow("empty list") << QList<QRect>() << MergeMap();

    // Sizes beyond any grid from the server: bounded, every later cell of the reach is a member.
    QList<QRect> huge = Plain4x4();
    // The other cells keep size 1 x 1 here, so membership follows from the owner's reach and not
    // from a zero size. The area, 10^12 cells, would not fit a 32-bit int.
    huge[0] = QRect(0, 0, 1000000, 1000000);
    QList<int> members;
    for (int i = 1; i < 16; ++i) {
        members << i;
    }
    QTest::newRow("huge block") << huge << MergeMap{{0, members}};
}

void TestCustomizeLayoutDisplay::mergeMapFromCustomList()
{
    QFETCH(QList<QRect>, custom);
    QFETCH(MergeMap, map);
    Open(custom);
    QCOMPARE(m_grid->GetMergeMap(), map);
}

void TestCustomizeLayoutDisplay::commitAndReset()
{
    Open();
    QVERIFY(!m_grid->IsCustomLayoutChanged());
    m_grid->SlotCustomLayoutOK();
    QVERIFY(m_form->GetCustomPosList().isEmpty());  // a plain layout commits no custom cells
    QCOMPARE(m_form->GetChannelList().size(), 16);

    Drag(0, Centre(5));
    QVERIFY(m_grid->IsCustomLayoutChanged());
    // Drops the pending merge in the grid alone; the same drag must work again afterwards.
    m_grid->SlotCustomLayoutReset();
    QVERIFY(!m_grid->IsCustomLayoutChanged());
    QVERIFY(m_grid->GetMergeMap().isEmpty());
    QCOMPARE(m_grid->GridButton(0)->size(), QSize(200, 120));
    QVERIFY(!m_grid->GridButton(5)->isHidden());
    QCOMPARE(m_form->GetChannelList().size(), 16);  // nothing reached the form

    // Committed: the form's grid shows the merged cell and a reopened window its merge map.
    Drag(0, Centre(5));
    m_grid->SlotCustomLayoutOK();
    QCOMPARE(m_form->GetCustomPosList().value(0), QRect(0, 0, 2, 2));
    // Reads the committed list back from the form, as a newly opened window would.
    m_grid->SetLayout();
    QCOMPARE(m_grid->GetMergeMap(), (MergeMap{{0, {1, 4, 5}}}));
    QVERIFY(!m_grid->IsCustomLayoutChanged());
}

void TestCustomizeLayoutDisplay::contextMenuCell()
{
    Open();
    Drag(5, Centre(10));
    Send(QEvent::MouseButtonRelease, Centre(0), Qt::RightButton, 0);  // not merged
    QCOMPARE(m_grid->GetMenuCell(), -1);
    // The next two right-button releases are identical, so the hint alone accounts for -1 in one
    // and 5 in the other.
    m_grid->ShowTip();
    Send(QEvent::MouseButtonRelease, Centre(5), Qt::RightButton, 5);  // the hint is up
    QCOMPARE(m_grid->GetMenuCell(), -1);
    m_grid->HideTip();
    Send(QEvent::MouseButtonRelease, Centre(5), Qt::RightButton, 5);
    QCOMPARE(m_grid->GetMenuCell(), 5);
}

void TestCustomizeLayoutDisplay::tip()
{
    Open();
    // Showing the window brings up the hint. The other tests leave the parent hidden, so their
    // first press starts a selection instead of being used up by the hint.
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    QWidget *tip = m_grid->GetTip();
    QVERIFY(!tip->isHidden());
    QVERIFY(m_grid->GetTipTimerId() != 0);
    // Measured with the label's own font and text, so the check does not depend on the fonts of
    // the machine.
    const int textWidth = QFontMetrics(m_grid->GetTipLabel()->font()).horizontalAdvance(m_grid->GetTipLabel()->text());
    QCOMPARE(tip->width(), textWidth + 100);
    QCOMPARE(tip->pos(), QPoint((kGrid.width() - tip->width()) / 2, (kGrid.height() - tip->height()) / 2));

    // The first left press hides it and is consumed: no selection starts.
    Send(QEvent::MouseButtonPress, Centre(0), Qt::LeftButton, 0);
    QVERIFY(tip->isHidden());
    QCOMPARE(m_grid->GetTipTimerId(), 0);
    Send(QEvent::MouseMove, Centre(5), Qt::NoButton, 0);
    QVERIFY(m_grid->GetSelection().isNull());

    // A parent narrower than the text plus the padding wraps the text in two lines.
    m_parent->resize(textWidth + 50, kGrid.height());
    m_grid->ResizeTip();
    QCOMPARE(m_grid->GetTipLabel()->size(), QSize(textWidth + 50 - 100, 54));
    QVERIFY(m_grid->GetTipLabel()->wordWrap());
    QCOMPARE(tip->width(), textWidth + 50);

    // Its timer hides it; another timer's event does not.
    m_grid->ShowTip();
    // Timer events are sent by hand, so the test need not wait. The id has to be read while the
    // hint is up, as it falls back to 0 once hidden.
    QTimerEvent other(m_grid->GetTipTimerId() + 1000);
    QCoreApplication::sendEvent(m_grid, &other);
    QVERIFY(!tip->isHidden());
    QTimerEvent own(m_grid->GetTipTimerId());
    QCoreApplication::sendEvent(m_grid, &own);
    QVERIFY(tip->isHidden());
    QCOMPARE(m_grid->GetTipTimerId(), 0);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCustomizeLayoutDisplay)
#include "tst_CustomizeLayoutDisplay.moc"
