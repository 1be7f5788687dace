// The layout editor's customise window on a private X server with real pointer input (XTEST):
// the cells are laid out for the grid as the window sizes it (not for the form's grid whose size
// it opened with), and a merged cell split from its context menu gives back cells of that size,
// side by side with their neighbours.
#include <QtTest>

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

QPoint Device(QWidget *widget, const QPoint &pos)
{
    return widget->mapToGlobal(pos) * widget->devicePixelRatioF();
}

}  // namespace

class TestLayoutCustomizeXvfb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splitGivesGridCells();

private:
    std::unique_ptr<FakeMainDialog> m_dialog;
};

void TestLayoutCustomizeXvfb::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    SrcTreeFixture::FillSmall(false);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    LiveviewBridge::Install();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 0));
    m_dialog->show();
}

void TestLayoutCustomizeXvfb::splitGivesGridCells()
{
    BorvBaseWindow host(WINDOW_MARGIN_NONE, nullptr);
    host.setGeometry(20, 20, 1100, 700);
    auto *form = new LayoutForm(&host, LAYOUT_APP_LIVEVIEW);
    host.GetContentLayout(QBoxLayout::TopToBottom)->addWidget(form);
    form->LoadSrcList();
    // A 3 x 3 grid whose first four cells are one.
    LayoutInfo layout;
    layout.id = 41;
    layout.name = QStringLiteral("Merged");
    layout.type = 9;
    layout.privilege = 3;
    layout.customRects = {QRect(0, 0, 2, 2), QRect(0, 0, 0, 0), QRect(2, 0, 1, 1),
                          QRect(0, 0, 0, 0), QRect(0, 0, 0, 0), QRect(2, 1, 1, 1),
                          QRect(0, 2, 1, 1), QRect(1, 2, 1, 1), QRect(2, 2, 1, 1)};
    form->LayoutSelected(1, layout);
    form->UpdateUi(layout, true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::qWait(200);

    form->SlotShowCustomLayout();
    BorvBaseWindow *window = form->GetCustomLayoutWindow();
    QVERIFY(window);
    // Over the form, as the window manager places a modal window.
    window->move(host.pos());
    window->show();
    window->raise();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300);
    CustomizeLayoutDisplayWidget *grid = form->GetCustomLayoutDisplay();
    QVERIFY(grid);
    const QRect merged = grid->GridButton(0)->geometry();
    QVERIFY(merged.width() > 0);
    // The cells as the window lays them out: a third of the grid each way.
    const int cellW = grid->width() / 3;
    const int cellH = grid->height() / 3;
    QCOMPARE(grid->GridButton(2)->geometry(), QRect(2 * cellW, 0, cellW, cellH));

    // The window's introduction goes with a click; then a right-click on the merged cell, and
    // "Split" in its menu.
    XvfbDisplay::Click(Device(grid, grid->GridButton(8)->geometry().center()));
    QTest::qWait(200);
    QCOMPARE(QApplication::widgetAt(grid->mapToGlobal(merged.center())),
             static_cast<QWidget *>(grid->GridButton(0)));
    XvfbDisplay::Click(Device(grid, merged.center()), 3);
    BorvContextMenu *menu = grid->GetContextMenu();
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
    QCOMPARE(grid->GetMenuCell(), 0);
    QWidget *split = menu->GetWidgetByStrId(StrTable::liveview_layout_channel_split);
    QVERIFY(split);
    QTRY_VERIFY(split->isVisible());
    XvfbDisplay::Click(Device(split, split->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(grid->GridButton(1)->width() > 0, 5000);
    QTest::qWait(200);

    for (int i = 0; i < 9; ++i) {
        const QRect expected((i % 3) * cellW, (i / 3) * cellH, cellW, cellH);
        QCOMPARE(grid->GridButton(i)->geometry(), expected);
        QVERIFY(grid->GridButton(i)->isVisible());
    }
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QVERIFY(window->grab().save(folder + QStringLiteral("/layout-split-x%1.png").arg(scale)));
    }
    window->close();
}

static int RunLayoutCustomizeXvfb(int argc, char **argv)
{
    const int scale = qMax(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800) * scale)) {
        std::fprintf(stderr, "tst_LayoutCustomizeXvfb: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestLayoutCustomizeXvfb test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunLayoutCustomizeXvfb)

#include "tst_LayoutCustomizeXvfb.moc"
