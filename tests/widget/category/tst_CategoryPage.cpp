// The list area of category apps: page-bar arithmetic and its buttons, the page's stack of hint
// and list (a replaced list keeps what was shown), endless scrolling, the tab panel (tabs and
// their content, collapse by button and expansion by a press on the tab bar, the state kept per
// app type and restored), tab calls on a page without tab panel, the resizable category panel
// (dragging clamps, the width kept per app type and restored), and the frame's context menu made
// when first asked for with the entries added before.

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>

#include <limits>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/category/CategoryResizePanel.h"
#include "widget/interface/UserSettingMgrStandIn.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"

// Drives the category list area through its public calls and synthesized mouse events, then
// compares labels, stack indexes, geometry and stored settings with expected values. Tests with
// several cases have a _data slot that fills a table, and the slot of the same name runs once per
// row, fetching columns by name. Each test builds its own widgets. The tests of stored sizes and
// states go through FrameFixture and its Settings(), where a value written by one widget is read
// back through the settings or by a second widget. initTestCase has to succeed first, because the
// widgets and one data table need the strings and skin of the kit environment.
Q_DECLARE_METATYPE(PAGEBAR_BUTTON)

class tst_CategoryPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The enum travels as a signal argument into QSignalSpy, which stores arguments as
        // QVariant and finds their type by its registered name. Without this registration
        // pageButtons could not read the pressed button back out of the spy.
        qRegisterMetaType<PAGEBAR_BUTTON>("PAGEBAR_BUTTON");
    }

    void pageCounts_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("label");
        // One character per button, 1 for enabled, in the order the loop in pageCounts walks them:
        // "1100" means first and previous work while next and last are greyed.
        QTest::addColumn<QString>("enabled");  // first, previous, next, last
        QTest::newRow("nothing") << 50 << 0 << 0 << 0 << 0 << "1/1"
                                 << "0000";
        // Pages are counted rounding up and the current page counts from 0: 101 items of 50 fill
        // two pages and leave one item for a third, so page index 2 is labelled "3/3" and is the
        // last one.
        QTest::newRow("third of three") << 50 << 2 << 101 << 3 << 2 << "3/3"
                                        << "1100";
        QTest::newRow("first of three") << 50 << 0 << 101 << 3 << 0 << "1/3"
                                        << "0011";
        // The current page is set before the total arrives, so the update has to pull it back: 120
        // items of 50 give 3 pages, and index 5 becomes 2.
        QTest::newRow("shrunk below the page") << 50 << 5 << 120 << 3 << 2 << "3/3"
                                               << "1100";
        // With a page size of 0 there is nothing to divide by, so the count stays 0. The current
        // page is then not clamped: index 4 still reads as 5, while the label shows at least one
        // page, hence "5/1".
        QTest::newRow("no pages keep the page") << 0 << 4 << 120 << 0 << 4 << "5/1"
                                                << "1100";
        // 2147483647 / 50 is 42949672 with a remainder, so 42949673 pages. Rounding up by adding
        // 49 to the total first would overflow int, which is what this row guards against.
        QTest::newRow("total at the top of the int range")
            << 50 << 0 << std::numeric_limits<int>::max() << 42949673 << 0 << "1/42949673"
            << "0011";
        // A negative total counts as no pages for the arithmetic and the buttons, but the total
        // label still prints the number as given, here "-5 item(s)".
        QTest::newRow("negative total") << 50 << 0 << -5 << 0 << 0 << "1/1"
                                        << "0000";
    }
    void pageCounts()
    {
        QFETCH(int, pageSize);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(int, pages);
        QFETCH(int, currentAfter);
        QFETCH(QString, label);
        QFETCH(QString, enabled);
        BorvCategoryPageBar bar(nullptr);
        bar.SetPageSize(pageSize);
        bar.SetCurrentPage(current);
        // Page size and current page must be in place before this call, since the count, the
        // clamping, both labels and the button states checked below are expected to follow from
        // it.
        bar.UpdatePageCount(total);
        QCOMPARE(bar.GetPageCount(), pages);
        QCOMPARE(bar.GetCurrentPage(), currentAfter);
        QCOMPARE(bar.GetPageLabel()->text(), label);
        QCOMPARE(bar.GetTotalLabel()->text(), QStringLiteral("%1 item(s)").arg(total));
        QString states;
        for (PAGEBAR_BUTTON button :
             {PAGEBAR_BTN_FIRST, PAGEBAR_BTN_PREV, PAGEBAR_BTN_NEXT, PAGEBAR_BTN_LAST}) {
            states += bar.GetButton(button)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(states, enabled);
        QCOMPARE(bar.GetButton(PAGEBAR_BTN_FIRST)->toolTip(), QStringLiteral("First Page"));
    }

    void pageButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<bool>("emitted");
        // 120 items of 50: three pages.
        QTest::newRow("first") << int(PAGEBAR_BTN_FIRST) << 2 << 0 << true;
        QTest::newRow("first on the first page") << int(PAGEBAR_BTN_FIRST) << 0 << 0 << false;
        QTest::newRow("previous") << int(PAGEBAR_BTN_PREV) << 2 << 1 << true;
        // The starting index 7 lies past the three pages. One step back would be 6, which does not
        // exist either, so the bar has to land on the last page, index 2, and still report the
        // click.
        QTest::newRow("previous beyond the pages") << int(PAGEBAR_BTN_PREV) << 7 << 2 << true;
        QTest::newRow("previous on the first page") << int(PAGEBAR_BTN_PREV) << 0 << 0 << false;
        QTest::newRow("next") << int(PAGEBAR_BTN_NEXT) << 0 << 1 << true;
        QTest::newRow("next on the last page") << int(PAGEBAR_BTN_NEXT) << 2 << 2 << false;
        QTest::newRow("last") << int(PAGEBAR_BTN_LAST) << 0 << 2 << true;
        QTest::newRow("last on the last page") << int(PAGEBAR_BTN_LAST) << 2 << 2 << false;
        // Refresh goes back to page 0 from wherever it is pressed and reports even when the page
        // does not change, unlike the other four buttons, which stay silent when there is nowhere
        // to go.
        QTest::newRow("refresh") << int(PAGEBAR_BTN_REFRESH) << 2 << 0 << true;
        QTest::newRow("refresh on the first page") << int(PAGEBAR_BTN_REFRESH) << 0 << 0 << true;
    }
    void pageButtons()
    {
        QFETCH(int, button);
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        QFETCH(bool, emitted);
        BorvCategoryPageBar bar(nullptr);
        bar.SetPageSize(50);
        bar.UpdatePageCount(120);
        // Set after the count, so that an index beyond the last page is still in force when the
        // button handler runs; an UpdatePageCount after it would clamp 7 to 2 and the "beyond the
        // pages" row would test nothing.
        bar.SetCurrentPage(current);
        QSignalSpy spy(&bar, &BorvCategoryPageBar::SigPageBtnClicked);
        // A disabled button does not click; the bar is asked the way its buttons ask it.
        QMetaObject::invokeMethod(bar.GetButton(PAGEBAR_BUTTON(button)), "clicked", Q_ARG(bool, false));
        QCOMPARE(bar.GetCurrentPage(), currentAfter);
        QCOMPARE(spy.count(), emitted ? 1 : 0);
        if (emitted) {
            QCOMPARE(spy.at(0).at(0).value<PAGEBAR_BUTTON>(), PAGEBAR_BUTTON(button));
            // The label counts from 1 while the page index counts from 0, so index 2 of the three
            // pages must read "3/3".
            QCOMPARE(bar.GetPageLabel()->text(), QStringLiteral("%1/3").arg(currentAfter + 1));
        }
    }

    void stackOfHintAndList()
    {
        BorvCategoryPage page(nullptr, false, false, true);
        QVERIFY(page.GetPageBar());
        QVERIFY(!page.GetTabPanel());
        QCOMPARE(page.GetEmptyHint()->GetText(), QStringLiteral("No items in this category."));
        QSignalSpy relayed(&page, &BorvCategoryPage::SigPageBtnClicked);
        // The page passes the bar's signal on as its own, so users of the page need not connect to
        // the bar. Refresh is used because it reports on any page, even with no items.
        page.GetPageBar()->GetButton(PAGEBAR_BTN_REFRESH)->click();
        QCOMPARE(relayed.count(), 1);

        // The lists live on the stack and are declared after the page, so they are destroyed
        // before it and leave its child list by themselves. Declared the other way round, a page
        // that had taken them as children would delete stack objects.
        QListView first;
        QListView second;
        page.SetGridWidget(&first);
        page.ShowEmptyStyle(true);
        // Index 0 of the stack is the hint and index 1 the list. Replacing the list must not
        // switch between them, so each SetGridWidget below is followed by a check that the index
        // is the one chosen by the last ShowEmptyStyle.
        QCOMPARE(page.GetStackIndex(), 0);
        page.SetGridWidget(&second);
        QCOMPARE(page.GetStackIndex(), 0);
        page.ShowEmptyStyle(false);
        QCOMPARE(page.GetStackIndex(), 1);
        page.SetGridWidget(&first);
        QCOMPARE(page.GetStackIndex(), 1);
        page.SetEmptyStyleMsgId(StrTable::vtry_common_no_items);
        QCOMPARE(page.GetEmptyHint()->GetText(), QStringLiteral("No available items."));
        // Taking the list away without giving a new one also leaves the index at 1; the page does
        // not fall back to the hint on its own.
        page.SetGridWidget(nullptr);
        QCOMPARE(page.GetStackIndex(), 1);
    }

    // The empty-state hint is made when first shown or asked for: a page whose hint was asked
    // for at once and one left to make it late, both with a list, go through the same steps and
    // show the same hint and list at the same places.
    void emptyHintMadeLate_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("stackIndex");
        // No step chooses between hint and list here, so this row fixes the default: a new page
        // shows its hint, even though it has been given a list.
        QTest::newRow("shown empty") << "show" << 0;
        QTest::newRow("list, then shown") << "list show" << 1;
        QTest::newRow("list, shown, then empty") << "list show empty" << 0;
        QTest::newRow("empty, list, shown") << "empty list show" << 1;
        QTest::newRow("shown, empty, list again") << "show empty list" << 1;
        QTest::newRow("hidden, emptied, shown again") << "show hide empty show" << 0;
        QTest::newRow("retranslated, then shown") << "retranslate show" << 0;
    }
    void emptyHintMadeLate()
    {
        QFETCH(QString, steps);
        // Two equal hosts of the same size and layout hold one page each, so geometry and pixels
        // can be compared directly. The lists are declared after the hosts and are therefore
        // destroyed first, before the hosts delete their pages.
        QWidget hosts[2];
        QListView lists[2];
        QList<BorvCategoryPage *> pages;
        for (QWidget &host : hosts) {
            host.resize(700, 400);
            auto *column = new QVBoxLayout(&host);
            pages.append(new BorvCategoryPage(&host, false, false, true));
            column->addWidget(pages.last());
        }
        BorvCategoryPage *atOnce = pages[0];
        BorvCategoryPage *late = pages[1];
        // This call is what makes the hint of the first page, before any step runs. The second
        // page must not be asked the same way until the steps are over, or both would take the
        // same path.
        QVERIFY(atOnce->GetEmptyHint());
        for (int i = 0; i < 2; ++i) {
            pages[i]->SetGridWidget(&lists[i]);
            // The message is set while the late page has no hint yet, so the page has to remember
            // it and apply it when the hint is made; the text check after the steps depends on
            // that.
            pages[i]->SetEmptyStyleMsgId(StrTable::vtry_common_no_items);
        }
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            for (int i = 0; i < 2; ++i) {
                if (step == QLatin1String("show")) {
                    hosts[i].show();
                } else if (step == QLatin1String("hide")) {
                    hosts[i].hide();
                } else if (step == QLatin1String("list")) {
                    pages[i]->ShowEmptyStyle(false);
                } else if (step == QLatin1String("empty")) {
                    pages[i]->ShowEmptyStyle(true);
                } else if (step == QLatin1String("retranslate")) {
                    pages[i]->RetranslateUi();
                }
            }
            // A hint made on a shown page is in place at once, as the hint made with the page is.
            if (auto *hint = late->findChild<BorvHintPanel *>(); hint && hint->isVisible()) {
                QCOMPARE(hint->geometry(), atOnce->GetEmptyHint()->geometry());
            }
            QCoreApplication::processEvents();
        }
        // Index and size hints of the late page are read before GetEmptyHint is called on it
        // below, so they describe the page as the steps left it.
        QTEST(late->GetStackIndex(), "stackIndex");
        QCOMPARE(atOnce->GetStackIndex(), late->GetStackIndex());
        QCOMPARE(late->sizeHint(), atOnce->sizeHint());
        QCOMPARE(late->minimumSizeHint(), atOnce->minimumSizeHint());
        BorvHintPanel *made = late->GetEmptyHint();
        QCOMPARE(late->GetEmptyHint(), made);
        QCOMPARE(made->GetText(), QStringLiteral("No available items."));
        // A child widget counts as visible only while its host is shown, so the expected state
        // needs both the host and stack index 0. Exactly one of hint and list is expected on
        // screen whenever the host is.
        const bool hintShown = hosts[1].isVisible() && late->GetStackIndex() == 0;
        QCOMPARE(made->isVisible(), hintShown);
        QCOMPARE(atOnce->GetEmptyHint()->isVisible(), hintShown);
        QCOMPARE(lists[1].isVisible(), hosts[1].isVisible() && !hintShown);
        QCOMPARE(lists[0].isVisible(), lists[1].isVisible());
        if (hintShown) {
            QCOMPARE(made->geometry(), atOnce->GetEmptyHint()->geometry());
        } else if (lists[1].isVisible()) {
            QCOMPARE(lists[1].geometry(), lists[0].geometry());
        }
        // The pixel comparison catches differences in style, font or text that equal geometry
        // would not reveal.
        QCOMPARE(late->grab().toImage(), atOnce->grab().toImage());
    }

    void endlessScrolling()
    {
        BorvCategoryPage page(nullptr, false, true, true);
        QStringListModel model;
        QStringList rows;
        for (int i = 0; i < 60; ++i) {
            rows << QStringLiteral("row %1").arg(i);
        }
        model.setStringList(rows);
        QListView list;
        list.setModel(&model);
        page.SetGridWidget(&list);
        // 60 rows are loaded out of a total of 100, so there is more to fetch when the end of the
        // list is reached. Later the total is set to 60, equal to the rows present, and the same
        // scroll must ask for nothing.
        page.SetPageSize(60);
        page.UpdatePageCount(100);
        page.resize(300, 200);
        page.show();
        // The scroll bar has a range only after the list has been laid out in a shown window, and
        // isVisible on the parts checked below is meaningful only then.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.EnablePageless(true);
        QVERIFY(!page.GetPageBar()->GetLeftPart()->isVisible());
        QSignalSpy more(&page, &BorvCategoryPage::SigPagelessLoad);
        QScrollBar *bar = list.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        // Scrolling to the middle must not load; the request is tied to the bottom of the range,
        // and reaching it shows the loading strip until SlotPagelessLoadDone is called.
        QCOMPARE(more.count(), 0);
        bar->setValue(bar->maximum());
        QCOMPARE(more.count(), 1);
        QVERIFY(page.GetLoadingStrip()->isVisible());
        page.SlotPagelessLoadDone();
        QVERIFY(!page.GetLoadingStrip()->isVisible());
        // A value of 0 never loads; everything loaded loads nothing more.
        page.SlotScrollChanged(0);
        QCOMPARE(more.count(), 1);
        page.UpdatePageCount(60);
        // The bar may already stand at its maximum, and setting a value it already has emits no
        // valueChanged. Moving to 0 first makes the next line a real scroll to the end.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QCOMPARE(more.count(), 1);
        page.EnablePageless(false);
        QVERIFY(page.GetPageBar()->GetLeftPart()->isVisible());
    }

    void tabPanelCollapsesAndRemembers()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        auto *page = new BorvCategoryPage(app->GetBody(), true, false, true);
        page->setGeometry(0, 0, 500, 400);
        QVERIFY(page->GetTabPanel());
        // The last constructor argument asks for a page bar, as in the tests above, but a page
        // with a tab panel is expected to have none.
        QVERIFY(!page->GetPageBar());
        BorvCategoryTabPanel *panel = page->GetTabPanel();
        // Each tab's content is a stack of its own, arranged like the page: the hint is widget 0,
        // and added content becomes widget 1 and is shown at once.
        auto *stack = qobject_cast<QStackedWidget *>(page->CreateTab(StrTable::vtry_common_category));
        QVERIFY(stack);
        page->CreateTab(StrTable::vtry_common_items);
        QCOMPARE(panel->tabText(0), QStringLiteral("Category"));
        QCOMPARE(qobject_cast<BorvHintPanel *>(stack->widget(0))->GetText(),
                 QStringLiteral("No available items."));
        auto *content = new QLabel(QStringLiteral("content"));
        page->AddContentToTab(content, StrTable::vtry_common_category);
        QCOMPARE(stack->currentWidget(), content);
        // No tab was created for this string id, so the category stack must keep its two widgets,
        // the hint and the first content.
        page->AddContentToTab(new QLabel, StrTable::vtry_common_error_system);
        QCOMPARE(stack->count(), 2);
        page->ShowTabEmptyStyle(true);
        QCOMPARE(stack->currentIndex(), 0);
        page->ShowTabEmptyStyle(false);
        QCOMPARE(stack->currentIndex(), 1);

        app->Show(nullptr);
        page->SetTabHeight(120);
        // The height given to SetTabHeight is that of the content alone. The panel adds its tab
        // bar to it, so it is 120 plus this value when open and exactly this value when collapsed.
        const int collapsed = panel->GetTaskBarHeight();
        QVERIFY(collapsed > 6);
        QCOMPARE(panel->height(), 120 + collapsed);
        panel->GetCollapseButton()->click();
        QVERIFY(panel->IsCollapsed());
        QCOMPARE(panel->height(), collapsed);
        QCOMPARE(panel->property("ShowPane").toBool(), false);
        QCOMPARE(FrameFixture::Settings()->GetAppTabCollapse(app), true);
        // A left press on the tab bar of the collapsed panel expands it and keeps that.
        QTest::mousePress(panel->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          panel->tabBar()->tabRect(0).center());
        QVERIFY(!panel->IsCollapsed());
        // The content height of 120 has to survive the collapse, since nobody calls SetTabHeight
        // again before the panel opens.
        QCOMPARE(panel->height(), 120 + collapsed);
        QCOMPARE(FrameFixture::Settings()->GetAppTabCollapse(app), false);

        // The setting is written behind the back of the open panel, so the collapse that follows
        // can only come from RestoreTabCollapsed reading it.
        FrameFixture::Settings()->UpdateAppTabCollapse(app, true);
        page->RestoreTabCollapsed();
        QVERIFY(panel->IsCollapsed());
    }

    void tabCallsWithoutTabPanel()
    {
        BorvCategoryPage page(nullptr, false, false, false);
        QVERIFY(!page.GetPageBar());
        // The capture has to exist before the calls, as it is their journal lines that are looked
        // for below.
        JournalCapture journal;
        page.SetTabHeight(10);
        page.SetTabCollapse(true);
        page.ShowTabEmptyStyle(true);
        page.RestoreTabCollapsed();
        // Callers of CreateTab have to expect null when there is no tab panel. Likewise, without a
        // page bar the current page reads as 0 and a new total has nowhere to go.
        QCOMPARE(page.CreateTab(StrTable::vtry_common_category), nullptr);
        QCOMPARE(page.GetCurrentPage(), 0);
        page.UpdatePageCount(10);
        QVERIFY(journal.Contains(QStringLiteral("SetTabHeight on a page without tab panel")));
        QVERIFY(journal.Contains(QStringLiteral("RestoreTabCollapsed on a page without tab panel")));
    }

    // The frame's context menu is made when first asked for, holding the entries added before in
    // their order; an entry without receiver goes to the frame's parent, as the menu's owner.
    void contextMenuMadeWithEntriesAddedBefore()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        // Counts the live context menus in the whole application. Comparing with the count taken
        // beforehand shows when this frame's menu comes into being, whatever other menus exist.
        auto menus = [] {
            int count = 0;
            for (QWidget *widget : QApplication::allWidgets()) {
                count += qobject_cast<BorvContextMenu *>(widget) != nullptr;
            }
            return count;
        };
        const int before = menus();
        auto *owner = new QWidget(app->GetBody());
        auto *category = new BorvCategory(owner, CATEG_ONE_LAYER);
        QPushButton lock(QStringLiteral("Lock"));
        QPushButton unlock(QStringLiteral("Unlock"));
        // An entry tied to a button follows that button: a disabled one makes its entry hidden on
        // opening, and a click on the entry clicks the button.
        unlock.setEnabled(false);
        QSignalSpy locked(&lock, &QAbstractButton::clicked);
        category->AddContextMenuItem(StrTable::vtry_common_common_lock, &lock);
        category->AddContextMenuItem(StrTable::vtry_common_common_unlock, &unlock);
        category->AddContextMenuSeparator();
        category->AddContextMenuItem(StrTable::vtry_common_common_refresh, SLOT(hide()), nullptr, nullptr);
        QCOMPARE(menus(), before);
        BorvContextMenu *menu = category->GetContextMenu();
        QCOMPARE(menus(), before + 1);
        QCOMPARE(category->GetContextMenu(), menu);
        // The hidden state of the entries is brought up to date here from their buttons, so it
        // must run before IsShownOnOpen is read.
        menu->UpdateActions();
        QStringList shown;
        QList<BorvAction *> actions;
        QLayout *column = menu->GetItemColumn()->layout();
        for (int i = 0; i < column->count(); ++i) {
            QWidget *item = column->itemAt(i)->widget();
            // Separators are not BorvAction, so the cast gives null for them. They appear in the
            // list of texts but not in actions, which makes refresh actions[2] although it is the
            // fourth item in the column.
            auto *action = qobject_cast<BorvAction *>(item);
            shown << (action ? action->GetText() + (action->IsShownOnOpen() ? QString() : QStringLiteral(" (hidden)"))
                             : QStringLiteral("separator"));
            if (action) {
                actions << action;
            }
        }
        QCOMPARE(shown, (QStringList{StrTable::LoadStr(StrTable::vtry_common_common_lock),
                                     StrTable::LoadStr(StrTable::vtry_common_common_unlock) + " (hidden)",
                                     QStringLiteral("separator"),
                                     StrTable::LoadStr(StrTable::vtry_common_common_refresh)}));
        actions[0]->click();
        QCOMPARE(locked.count(), 1);
        // The test does not call Show on the app, so the owner is asked with isHidden, which
        // reports its own flag; isVisible would also depend on its ancestors. The hide slot was
        // added with a null receiver and must reach this owner.
        QVERIFY(!owner->isHidden());
        actions[2]->click();
        QVERIFY(owner->isHidden());
        // An entry added once the menu is made goes straight into it.
        category->AddContextMenuSeparator();
        // Three entries and one separator were there before, so the new separator makes five.
        QCOMPARE(column->count(), 5);
    }

    void panelDragClampsAndIsRemembered_data()
    {
        QTest::addColumn<int>("dropX");  // in panel coordinates
        QTest::addColumn<int>("expected");
        const Skin *skin = GetSkinInstance();
        const int minimum = skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH);
        const int maximum =
            skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_LEFT_PANEL_MAX_WIDTH);
        const int shadow =
            skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_SHADOW_WIDTH);
        // The released width is the drop position plus the shadow, clamped between minimum and
        // maximum afterwards. Dropping 200 past the maximum therefore gives the maximum itself,
        // with no shadow added.
        QTest::newRow("wider") << minimum + 50 << minimum + 50 + shadow;
        QTest::newRow("beyond the maximum") << maximum + 200 << maximum;
        QTest::newRow("below the minimum") << 10 << minimum;
    }
    void panelDragClampsAndIsRemembered()
    {
        QFETCH(int, dropX);
        QFETCH(int, expected);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->resize(800, 500);
        auto *category = new BorvCategory(app->GetBody(), CATEG_ONE_LAYER);
        // The frame starts at x 20, so panel and window coordinates differ and mixing them up
        // would shift the result.
        category->setGeometry(20, 0, 700, 400);
        category->SetCurrentCateg(QStringLiteral("cam_status"));
        app->Show(nullptr);
        CategoryResizePanel *panel = category->GetLeftPanel();
        QWidget *grip = category->GetGoBackButton();  // a watched widget of the panel
        // The last pixel column inside the panel; a press here starts a drag, although the event
        // is delivered to the button. Positions are therefore passed as global ones, mapped from
        // the panel and not from the receiving widget.
        const QPoint edge(panel->width() - 1, 5);
        FrameFixture::Mouse(grip, QEvent::MouseButtonPress, panel->mapToGlobal(edge), Qt::LeftButton,
                            Qt::LeftButton);
        QVERIFY(panel->IsDragging());
        QVERIFY(panel->GetIndicator()->isVisible());
        FrameFixture::Mouse(grip, QEvent::MouseMove, panel->mapToGlobal(QPoint(dropX, 5)), Qt::NoButton,
                            Qt::LeftButton);
        FrameFixture::Mouse(grip, QEvent::MouseButtonRelease, panel->mapToGlobal(QPoint(dropX, 5)),
                            Qt::LeftButton, Qt::NoButton);
        QVERIFY(!panel->IsDragging());
        QVERIFY(!panel->GetIndicator()->isVisible());
        QCOMPARE(panel->width(), expected);
        // The width stored is the clamped one, not the raw drop position, so a later frame cannot
        // start outside the limits.
        QCOMPARE(FrameFixture::Settings()->GetAppCategWidth(app), expected);
        // The next frame of this app type starts at that width.
        auto *next = new BorvCategory(app->GetBody(), CATEG_ONE_LAYER);
        QCOMPARE(next->GetLeftPanel()->width(), expected);
        // Not resizable: the least width, and the edge does nothing.
        category->SetCategoryResizable(false);
        QCOMPARE(panel->width(), panel->GetMinimumWidth());
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and has no header of its own.
QTEST_MAIN(tst_CategoryPage)
#include "tst_CategoryPage.moc"
