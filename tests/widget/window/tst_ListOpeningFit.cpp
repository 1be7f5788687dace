// A list app's opening size: how tall a view's rows are (lists, trees with open and closed
// groups, tables, hidden rows), and the window that opens at its least size, grows with the rows
// of its first loads until every row shows or the desktop is full (moving up to stay on it),
// never shrinks on its own and stops once the user sizes it or presses a button or key in it.

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <memory>

#include "tests/common/KitTestEnv.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/ListOpeningFit.h"

namespace {

constexpr int kRowHeight = 20;

QStandardItem *Row(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setSizeHint(QSize(120, kRowHeight));
    return item;
}

void AddRows(QStandardItemModel *model, int count)
{
    for (int i = 0; i < count; ++i) {
        model->appendRow(Row(QStringLiteral("row %1").arg(model->rowCount())));
    }
}

// A list app of one list under a fixed banner, as the apps' category pages are.
class ListWindow : public BorvAppWindow
{
public:
    explicit ListWindow(ScreenBaseIf *screen) : BorvAppWindow(BORV_APP(2), 0, screen, WINDOW_MARGIN_NORMAL)
    {
        FitOpeningToRows();
        setMinimumSize(400, 300);
        auto *banner = new QLabel(QStringLiteral("Cameras"), GetContent());
        banner->setFixedHeight(40);
        list = new QListView(GetContent());
        list->setModel(&model);
        GetContentLayout()->addWidget(banner);
        GetContentLayout()->addWidget(list);
    }
    using BorvAppWindow::SlotResizeWin;

    QStandardItemModel model;
    QListView *list = nullptr;
};

bool AllRowsShow(QAbstractItemView *view)
{
    return view->verticalScrollBar()->maximum() == 0;
}

}  // namespace

class tst_ListOpeningFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void rowsHeight_data();
    void rowsHeight();
    void opensAtTheRowsOfItsFirstLoads();
    void growsNoHigherThanTheDesktop();
    void neverShrinksAndStopsOnceTheUserSizesIt();
    void staysWhereItIsOnceTheUserPressesInIt_data();
    void staysWhereItIsOnceTheUserPressesInIt();
    void aWindowThatIsNoListAppKeepsItsSize();
};

void tst_ListOpeningFit::rowsHeight_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("height");
    QTest::newRow("empty list") << "list" << 0 << 1000 << 0;
    QTest::newRow("list") << "list" << 7 << 1000 << 7 * kRowHeight;
    QTest::newRow("list over the bound") << "list" << 70 << 500 << 500;
    QTest::newRow("list with two rows hidden") << "list hidden" << 7 << 1000 << 5 * kRowHeight;
    // Three groups of four rows; the second and the last are open.
    QTest::newRow("tree") << "tree" << 3 << 1000 << (3 + 4 + 4) * kRowHeight;
    QTest::newRow("tree, its last group closed") << "tree closed" << 3 << 1000 << (3 + 4) * kRowHeight;
    QTest::newRow("table") << "table" << 9 << 1000 << 9 * kRowHeight;
}

void tst_ListOpeningFit::rowsHeight()
{
    QFETCH(QString, view);
    QFETCH(int, rows);
    QFETCH(int, bound);
    QFETCH(int, height);
    QStandardItemModel model;
    std::unique_ptr<QAbstractItemView> shown;
    if (view.startsWith(QLatin1String("list"))) {
        auto *list = new QListView;
        shown.reset(list);
        AddRows(&model, rows);
        list->setModel(&model);
        if (view.endsWith(QLatin1String("hidden"))) {
            list->setRowHidden(0, true);
            list->setRowHidden(rows - 1, true);
        }
    } else if (view.startsWith(QLatin1String("tree"))) {
        auto *tree = new QTreeView;
        shown.reset(tree);
        for (int g = 0; g < rows; ++g) {
            QStandardItem *group = Row(QStringLiteral("group %1").arg(g));
            for (int i = 0; i < 4; ++i) {
                group->appendRow(Row(QStringLiteral("item %1").arg(i)));
            }
            model.appendRow(group);
        }
        tree->setModel(&model);
        tree->setUniformRowHeights(true);
        tree->expand(model.index(1, 0));
        if (!view.endsWith(QLatin1String("closed"))) {
            tree->expand(model.index(rows - 1, 0));
        }
    } else {
        auto *table = new QTableView;
        shown.reset(table);
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(kRowHeight);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        AddRows(&model, rows);
        table->setModel(&model);
    }
    shown->resize(300, 100);
    QCOMPARE(ListOpeningFit::RowsHeight(shown.get(), bound), height);
}

void tst_ListOpeningFit::opensAtTheRowsOfItsFirstLoads()
{
    FrameFixture frame;
    auto *app = new ListWindow(frame.Screen(0));
    const QRect desktop = frame.Screen(0)->GetDesktopRect();
    // Nothing loaded yet: the least size.
    QCOMPARE(app->GetOpeningSize(desktop), QSize(400, 300));
    app->setGeometry(QRect(desktop.topLeft() + QPoint(20, 20), QSize(400, 300)));
    app->Show(nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(app->height(), 300);
    const int top = app->y();

    // The first load: 4 rows fit; the next brings 14 more, which the window grows for.
    AddRows(&app->model, 4);
    QCoreApplication::processEvents();
    QCOMPARE(app->height(), 300);
    AddRows(&app->model, 14);
    QCoreApplication::processEvents();
    QVERIFY2(AllRowsShow(app->list), qPrintable(QString::number(app->height())));
    QVERIFY(app->height() > 300);
    QCOMPARE(app->list->viewport()->height(), ListOpeningFit::RowsHeight(app->list, 10000));
    // Room enough below: the window keeps its place, and grows with the loads still to come.
    QCOMPARE(app->y(), top);
    QVERIFY(app->findChild<ListOpeningFit *>()->IsFollowing());
}

void tst_ListOpeningFit::growsNoHigherThanTheDesktop()
{
    FrameFixture frame;
    auto *app = new ListWindow(frame.Screen(0));
    const QRect desktop = frame.Screen(0)->GetDesktopRect();
    const QRect area = desktop.adjusted(0, 0, -20, -20);
    app->GetOpeningSize(area);
    app->setGeometry(QRect(desktop.topLeft() + QPoint(30, 200), QSize(400, 300)));
    app->Show(nullptr);
    AddRows(&app->model, 200);
    QCoreApplication::processEvents();
    QCOMPARE(app->height(), area.height());
    // Moved up to stay on the desktop, the margin below it kept.
    QCOMPARE(app->geometry().bottom(), desktop.bottom() - 10);
    QVERIFY(app->y() >= desktop.top());
    QVERIFY(!AllRowsShow(app->list));
    // As tall as it can be: the turns of rows still to come are not measured again.
    QVERIFY(!app->findChild<ListOpeningFit *>()->IsFollowing());
    const QRect full = app->geometry();
    AddRows(&app->model, 200);
    QCoreApplication::processEvents();
    QCOMPARE(app->geometry(), full);
}

void tst_ListOpeningFit::neverShrinksAndStopsOnceTheUserSizesIt()
{
    FrameFixture frame;
    auto *app = new ListWindow(frame.Screen(0));
    const QRect desktop = frame.Screen(0)->GetDesktopRect();
    app->GetOpeningSize(desktop);
    app->setGeometry(QRect(desktop.topLeft(), QSize(400, 300)));
    app->Show(nullptr);
    AddRows(&app->model, 20);
    QCoreApplication::processEvents();
    const int fitted = app->height();
    QVERIFY(fitted > 300);

    // Rows that go leave the window as it is.
    app->model.removeRows(0, 15);
    QCoreApplication::processEvents();
    QCOMPARE(app->height(), fitted);

    // The user's drag of an edge: the size is theirs from now on.
    app->SlotResizeWin();
    AddRows(&app->model, 30);
    QCoreApplication::processEvents();
    QCOMPARE(app->height(), fitted);
}

void tst_ListOpeningFit::staysWhereItIsOnceTheUserPressesInIt_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("stops");
    QTest::newRow("a click on its list") << QStringLiteral("list click") << true;
    QTest::newRow("a key on its list") << QStringLiteral("list key") << true;
    QTest::newRow("a click in another window") << QStringLiteral("other click") << false;
}

// A user who works in the window (a category or a row clicked, a key typed) has it stay where
// it is: later loads do not grow or move it under the pointer. A press elsewhere does not count.
void tst_ListOpeningFit::staysWhereItIsOnceTheUserPressesInIt()
{
    QFETCH(QString, press);
    QFETCH(bool, stops);
    FrameFixture frame;
    auto *app = new ListWindow(frame.Screen(0));
    const QRect desktop = frame.Screen(0)->GetDesktopRect();
    app->GetOpeningSize(desktop);
    app->setGeometry(QRect(desktop.topLeft() + QPoint(20, 20), QSize(400, 300)));
    app->Show(nullptr);
    AddRows(&app->model, 4);
    QCoreApplication::processEvents();
    QListView other;
    other.resize(100, 100);
    if (press == QLatin1String("list click")) {
        QTest::mouseClick(app->list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    } else if (press == QLatin1String("list key")) {
        QTest::keyClick(app->list, Qt::Key_Down);
    } else {
        QTest::mouseClick(other.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    const QRect before = app->geometry();
    AddRows(&app->model, 30);
    QCoreApplication::processEvents();
    QCOMPARE(app->geometry() == before, stops);
}

void tst_ListOpeningFit::aWindowThatIsNoListAppKeepsItsSize()
{
    FrameFixture frame;
    auto *app = new TestAppWindow(0, frame.Screen(0));
    app->resize(500, 200);
    auto *list = new QListView(app->GetContent());
    QStandardItemModel model;
    list->setModel(&model);
    app->GetContentLayout()->addWidget(list);
    QCOMPARE(app->GetOpeningSize(frame.Screen(0)->GetDesktopRect()), QSize(500, 200));
    app->Show(nullptr);
    AddRows(&model, 40);
    QCoreApplication::processEvents();
    QCOMPARE(app->height(), 200);
}

QTEST_MAIN(tst_ListOpeningFit)
#include "tst_ListOpeningFit.moc"
