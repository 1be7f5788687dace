// Real drags on the layout editor's grid, on a private X server with real pointer input (XTEST):
// a camera row pressed in the form's source tree, moved over a cell and released lands in that
// cell; that cell dragged onto another swaps nothing but moves it; dragged back onto the tree it
// leaves the layout. Unlike the other grid tests no drag event is made up: QDrag runs its own
// loop on the window system, and the pointer is moved from a timer inside that loop.
#include <QtTest>

#include <QApplication>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cstdio>
#include <functional>
#include <memory>

#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

QMap<int, QString> NamesByCell(const LayoutForm &form)
{
    QMap<int, QString> names;
    for (const LayoutInfo::ChannelElement &channel : form.GetChannelList()) {
        names.insert(channel.location, channel.name);
    }
    return names;
}

// Presses at `from`, then, from timers (the drag's own loop runs them), moves the pointer in
// steps to `to` and releases there. Returns when the release was sent and the events ran.
void RealDrag(const QPoint &from, const QPoint &to)
{
    XvfbDisplay::MovePointer(from);
    QTest::qWait(50);
    const int steps = 12;
    int step = 0;
    bool released = false;
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (step < steps) {
            ++step;
            XvfbDisplay::MovePointer(from + (to - from) * step / steps);
        } else if (!released) {
            XvfbDisplay::SetButton(1, false);
            released = true;
            mover.stop();
        }
    });
    mover.start(40);
    XvfbDisplay::SetButton(1, true);
    QTRY_VERIFY_WITH_TIMEOUT(released, 10000);
    QTest::qWait(200);
}

}  // namespace

class TestLayoutGridDragXvfb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dragsOfTheGrid();
};

void TestLayoutGridDragXvfb::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    SrcTreeFixture::FillSmall(false);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

void TestLayoutGridDragXvfb::dragsOfTheGrid()
{
    LayoutForm form(nullptr, LAYOUT_APP_LIVEVIEW);
    form.setGeometry(20, 20, 1100, 700);
    form.LoadSrcList();
    LayoutInfo layout;
    layout.id = 40;
    layout.name = QStringLiteral("Drags");
    layout.type = 16;
    layout.privilege = 3;
    form.LayoutSelected(1, layout);
    form.UpdateUi(layout, true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(200);
    BorvSrcTreeWidget *tree = form.GetSrcListWidget()->GetTree();
    DragDropLayoutDisplayWidget *grid = form.GetGridDisplay();
    QTreeWidgetItem *gate = SrcTreeFixture::FindRow(tree, QStringLiteral("Gate"));
    QVERIFY(gate);
    tree->scrollToItem(gate);
    tree->clearSelection();
    gate->setSelected(true);
    const QPoint rowAt = tree->viewport()->mapToGlobal(tree->visualItemRect(gate).center());

    // From the tree onto cell 5.
    RealDrag(rowAt, grid->mapToGlobal(grid->GridButton(5)->geometry().center()));
    QTRY_COMPARE_WITH_TIMEOUT(NamesByCell(form).value(5), QStringLiteral("Gate"), 5000);
    QCOMPARE(form.GetChannelList().size(), 1);
    // Still offered: the same camera may fill another cell.
    QVERIFY(!gate->isHidden());

    // Cell 5 onto cell 10.
    RealDrag(grid->mapToGlobal(grid->GridButton(5)->geometry().center()),
             grid->mapToGlobal(grid->GridButton(10)->geometry().center()));
    QTRY_COMPARE_WITH_TIMEOUT(NamesByCell(form).value(10), QStringLiteral("Gate"), 5000);
    QVERIFY(!NamesByCell(form).contains(5));

    // Cell 10 back onto the tree: the channel leaves; the row is offered as before.
    RealDrag(grid->mapToGlobal(grid->GridButton(10)->geometry().center()),
             tree->viewport()->mapToGlobal(QPoint(tree->viewport()->width() / 2, 20)));
    QTRY_VERIFY_WITH_TIMEOUT(form.GetChannelList().isEmpty(), 5000);
    QVERIFY(!gate->isHidden());
    QCOMPARE(grid->GridButton(10)->GetText(), QString());
}

static int RunLayoutGridDragXvfb(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800))) {
        std::fprintf(stderr, "tst_LayoutGridDragXvfb: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestLayoutGridDragXvfb test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunLayoutGridDragXvfb)

#include "tst_LayoutGridDragXvfb.moc"
