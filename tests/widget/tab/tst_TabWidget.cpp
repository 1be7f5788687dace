// Tab widget: the switch guard (lock, dirty question, its Yes and No, presses that never ask),
// revertable entries following tabs however they are inserted or removed, the pages' revert
// operations, lock and help index through nested tab widgets, keyed pages, the pane flag and
// the current-tab arrow through show and resize, the size of a window styled before its tabs
// came, the tab bar's wheel, the floating search box of tab areas, and lazy
// tabs (built once, when first shown or asked for, then standing for their page).

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvDevFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/filter/BorvTabFilterTextBar.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabBar.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// A settings page with a committed value: dirty while value differs from it.
class Page : public QWidget, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
public:
    // The class inherits plain QWidget without Q_OBJECT, so tests find it again with dynamic_cast
    // rather than qobject_cast.
    explicit Page(QString help = QString()) : m_help(std::move(help)) {}
    // Sets both numbers to 0, so the page ends clean and at its default, whatever had been
    // committed before.
    void Reset() override
    {
        value = committed = 0;
        ++resets;
    }
    // Goes back to the last committed value, not to 0: with committed 1 and value 7 the result is
    // 1, which tells a revert from a reset.
    void Revert() override
    {
        value = committed;
        ++reverts;
    }
    // Counts each call, so a test can prove that a page was not asked at all.
    bool IsDirty() override
    {
        ++dirtyAsks;
        return value != committed;
    }
    // Looks at value alone and ignores committed: a page with 4 committed and 4 as its value is
    // clean but not at its default.
    bool IsDefault() override { return value == 0; }
    void CommitChange() override { committed = value; }
    bool IsLocked() override { return locked; }
    QString GetHelpIndex() override { return m_help; }

    // Both numbers start at 0, so a new page is clean, at its default and unlocked until a test
    // changes it.
    int value = 0;
    int committed = 0;
    bool locked = false;
    // The three counters only grow; a test that needs a fresh count sets one back to 0 itself.
    int resets = 0;
    int reverts = 0;
    int dirtyAsks = 0;
    // The size it had when it was first shown: pages lay themselves out from it.
    QSize firstShownSize;

protected:
    // A default QSize is invalid, so the size is taken at the first show only; later shows leave
    // it alone even if the page has been resized since.
    void showEvent(QShowEvent *event) override
    {
        if (!firstShownSize.isValid()) {
            firstShownSize = size();
        }
        QWidget::showEvent(event);
    }

private:
    QString m_help;
};

// Searches the whole tree below the dialog and keeps only visible boxes, so a box that was
// answered and hidden but not yet deleted does not count as open.
QList<BorvMsgWidget *> OpenBoxes(QWidget *dialog)
{
    QList<BorvMsgWidget *> boxes;
    for (BorvMsgWidget *box : dialog->findChildren<BorvMsgWidget *>()) {
        if (box->isVisible()) {
            boxes.append(box);
        }
    }
    return boxes;
}

// Sends a real press and release to the tab bar, at the centre of the tab in the bar's own
// coordinates. This goes through the same mouse handling as a user's click, unlike
// setCurrentIndex.
void ClickTab(BorvTabWidget *tabs, int index, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(tabs->tabBar(), button, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
}

}  // namespace

// Each test function, and each data row of one, starts from a fresh dialog with three clean pages
// and tab 0 current. Expected indexes and counts in the tests rely on that start.
class tst_TabWidget : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the test functions, so the others can take the
    // environment as ready.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Qt Test calls this before every test function and every data row. Tab i gets page i, the
    // help index "help" plus i and the key "Key" plus i, which the tests build again by number.
    void init()
    {
        m_dialog = new FakeMainDialog({QRect(0, 0, 1000, 660)}, 0);
        m_dialog->resize(1000, 700);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_tabs = new BorvTabWidget(m_dialog);
        m_tabs->setGeometry(20, 20, 600, 400);
        for (int i = 0; i < 3; ++i) {
            m_pages[i] = new Page(QStringLiteral("help%1").arg(i));
            m_tabs->AddTab(m_pages[i], QStringLiteral("Page %1").arg(i), QStringLiteral("Key%1").arg(i));
        }
        // The dialog is already visible here, and a child added to a visible parent stays hidden
        // until it is shown itself.
        m_tabs->show();
    }
    // Deleting the dialog deletes the tab widget and the pages still in it. A test that takes a
    // page out must therefore delete it itself. The other members keep their old addresses until
    // init() sets them again.
    void cleanup()
    {
        delete m_dialog;
        m_dialog = nullptr;
    }

    // Each row starts on tab 0 and presses the tab in "target". "asks" tells a switch held back by
    // the question from one that is simply refused or not needed, as both leave expectedIndex at
    // 0.
    void switchGuard_data()
    {
        QTest::addColumn<bool>("dirtyCheck");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<bool>("asks");
        QTest::newRow("clean page, check on")
            << true << false << false << int(Qt::LeftButton) << 2 << 2 << false;
        QTest::newRow("dirty page, check off")
            << false << true << false << int(Qt::LeftButton) << 2 << 2 << false;
        QTest::newRow("dirty page, check on")
            << true << true << false << int(Qt::LeftButton) << 2 << 0 << true;
        QTest::newRow("locked, check off")
            << false << false << true << int(Qt::LeftButton) << 1 << 0 << false;
        // Both reasons to stay apply here, and no box is expected: the lock is decided before the
        // dirty question.
        QTest::newRow("locked and dirty, check on")
            << true << true << true << int(Qt::LeftButton) << 1 << 0 << false;
        // Page 0 is dirty and checked, but pressing its own tab leaves nothing, so there is
        // nothing to ask.
        QTest::newRow("current tab never asks")
            << true << true << false << int(Qt::LeftButton) << 0 << 0 << false;
        QTest::newRow("right button never asks")
            << true << true << false << int(Qt::RightButton) << 1 << 0 << false;
    }
    // Sets up page 0 from the row, presses one tab, then checks the index, the number of boxes and
    // the reported press together.
    void switchGuard()
    {
        QFETCH(bool, dirtyCheck);
        QFETCH(bool, dirty);
        QFETCH(bool, locked);
        QFETCH(int, button);
        QFETCH(int, target);
        QFETCH(int, expectedIndex);
        QFETCH(bool, asks);
        m_tabs->EnableDirtyCheck(dirtyCheck);
        // The committed value stays 0, so 5 makes the page dirty and 0 leaves it clean.
        m_pages[0]->value = dirty ? 5 : 0;
        m_pages[0]->locked = locked;
        QSignalSpy pressed(m_tabs, &BorvTabWidget::SigClickTabButton);
        ClickTab(m_tabs, target, Qt::MouseButton(button));
        QCOMPARE(m_tabs->currentIndex(), expectedIndex);
        // The click has returned while the box is still open, so the question does not block its
        // caller; the answer arrives later as a separate event.
        QCOMPARE(OpenBoxes(m_dialog).size(), asks ? 1 : 0);
        // The press is reported once in every row, even when the switch is refused. Its arguments
        // are the mouse button, then the tab index.
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toInt(), button);
        QCOMPARE(pressed.at(0).at(1).toInt(), target);
        // The page keeps its changes whatever happened.
        QCOMPARE(m_pages[0]->value, dirty ? 5 : 0);
    }

    // Page 0 has 1 committed and 7 as its value. Yes gives 1 and moves to tab 2; No leaves 7 and
    // stays on tab 0.
    void questionAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<int>("expectedValue");
        QTest::newRow("yes reverts and switches") << int(MSG_BTN_YES) << 2 << 1;
        QTest::newRow("no keeps page and changes") << int(MSG_BTN_NO) << 0 << 7;
    }
    void questionAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, expectedIndex);
        QFETCH(int, expectedValue);
        m_tabs->EnableDirtyCheck(true);
        // A committed value other than 0 is needed here: with 0, a page that was wrongly reset
        // would look the same as one that was reverted.
        m_pages[0]->committed = 1;
        m_pages[0]->value = 7;
        QSignalSpy before(m_tabs, &BorvTabWidget::SigBeforeTabChange);
        ClickTab(m_tabs, 2);
        // The signal has come once already, before the question is answered, and it carries the
        // page being left and then the page being entered.
        QCOMPARE(before.count(), 1);
        QCOMPARE(before.at(0).at(0).value<QWidget *>(), static_cast<QWidget *>(m_pages[0]));
        QCOMPARE(before.at(0).at(1).value<QWidget *>(), static_cast<QWidget *>(m_pages[2]));
        const QList<BorvMsgWidget *> boxes = OpenBoxes(m_dialog);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->GetMsgLabel()->text().contains(
            QStringLiteral("Changes are not saved. Are you sure you want to leave?")));
        // The box's button is clicked like a user would, and the switch, if any, has been made by
        // the time the click returns.
        QTest::mouseClick(boxes[0]->GetButton(MSG_BUTTON_ID(answer)), Qt::LeftButton);
        QCOMPARE(m_tabs->currentIndex(), expectedIndex);
        QCOMPARE(m_pages[0]->value, expectedValue);
        // Only the page being left is reverted; the one being entered must not be touched.
        QCOMPARE(m_pages[2]->reverts, 0);
    }

    // Page 0 is dirty with the check on, so a press that counted as a try to leave it would open a
    // box. Neither of these two presses may do so, though both are still reported.
    void pressOutsideTabsAndOnDisabledTab()
    {
        m_tabs->EnableDirtyCheck(true);
        m_pages[0]->value = 3;
        m_tabs->setTabEnabled(2, false);
        QSignalSpy pressed(m_tabs, &BorvTabWidget::SigClickTabButton);
        const QRect last = m_tabs->tabBar()->tabRect(2);
        // This point lies 40 pixels right of the last tab, where no tab is hit, so the press is
        // reported with index -1.
        QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(last.right() + 40, last.center().y()));
        // The bar itself is enabled, so it still gets the press on its disabled tab and reports
        // that tab's index, 2.
        ClickTab(m_tabs, 2);
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(pressed.at(0).at(1).toInt(), -1);
        QCOMPARE(pressed.at(1).at(1).toInt(), 2);
        QCOMPARE(OpenBoxes(m_dialog).size(), 0);
        QCOMPARE(m_tabs->currentIndex(), 0);
    }

    void programmaticSwitchesAreChecked_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("SetCurrentWidget") << false;
        QTest::newRow("SwitchTabByJSClassName") << true;
    }
    // Runs the same steps by page pointer and by key: a free switch, one refused by the lock, and
    // one held by the question until Yes is clicked. The two ways must behave alike.
    void programmaticSwitchesAreChecked()
    {
        QFETCH(bool, byKey);
        auto go = [&](int i) {
            if (byKey) {
                m_tabs->SwitchTabByJSClassName(QStringLiteral("Key%1").arg(i));
            } else {
                m_tabs->SetCurrentWidget(m_pages[i]);
            }
        };
        go(1);
        QCOMPARE(m_tabs->currentIndex(), 1);
        m_pages[1]->locked = true;
        go(2);
        QCOMPARE(m_tabs->currentIndex(), 1);
        // The lock has to go first, or the next switch would be refused without asking and the
        // question could not be seen.
        m_pages[1]->locked = false;
        m_tabs->EnableDirtyCheck(true);
        m_pages[1]->value = 4;
        go(0);
        QCOMPARE(m_tabs->currentIndex(), 1);
        QCOMPARE(OpenBoxes(m_dialog).size(), 1);
        QTest::mouseClick(OpenBoxes(m_dialog)[0]->GetButton(MSG_BTN_YES), Qt::LeftButton);
        QCOMPARE(m_tabs->currentIndex(), 0);
        // Page 1 had nothing committed, so Yes takes its value from 4 back to 0.
        QCOMPARE(m_pages[1]->value, 0);
    }

    // Tab 0 stays current through all the failed look-ups, so an index of 0 after each call means
    // that the call did nothing.
    void keyedPages()
    {
        m_tabs->SwitchTabByJSClassName(QStringLiteral("Unknown"));
        QCOMPARE(m_tabs->currentIndex(), 0);
        // A key that is known but leads to a disabled tab must not switch either.
        m_tabs->setTabEnabled(2, false);
        m_tabs->SwitchTabByJSClassName(QStringLiteral("Key2"));
        QCOMPARE(m_tabs->currentIndex(), 0);
        // RemoveTab drops the page's keys; a page removed otherwise keeps them but is no tab.
        Page *second = m_pages[1];
        m_tabs->RemoveTab(1);
        m_tabs->SwitchTabByJSClassName(QStringLiteral("Key1"));
        QCOMPARE(m_tabs->currentIndex(), 0);
        // The page returns without a key, so a switch by "Key1" would succeed here only if
        // RemoveTab had left the old key in place.
        m_tabs->AddTab(second, QStringLiteral("Again"));
        m_tabs->SwitchTabByJSClassName(QStringLiteral("Key1"));
        QCOMPARE(m_tabs->currentIndex(), 0);
        // A later page under the same key replaces the earlier.
        auto *other = new Page;
        m_tabs->AddTab(other, QStringLiteral("Other"), QStringLiteral("Key0"));
        m_tabs->SwitchTabByJSClassName(QStringLiteral("Key0"));
        // The first page is still tab 0 and was current, so landing on the new page shows that the
        // key now leads there alone.
        QCOMPARE(m_tabs->currentWidget(), static_cast<QWidget *>(other));
        // The page is a tab again at this point; deleting it takes it out of its parent, so
        // cleanup() does not delete it a second time.
        delete second;
    }

    // The dirty page starts at index 2. Inserting at 1 moves it to 3, appending leaves it at 2,
    // and losing an earlier tab moves it to 1.
    void revertablesFollowTabs_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("dirtyTab");  // the index at which the dirty page now sits
        QTest::newRow("insert in the middle") << QStringLiteral("insert1") << 3;
        QTest::newRow("insert out of range appends") << QStringLiteral("insert99") << 2;
        QTest::newRow("remove in the middle") << QStringLiteral("remove1") << 1;
        QTest::newRow("page deleted") << QStringLiteral("delete1") << 1;
        QTest::newRow("base removeTab") << QStringLiteral("baseremove0") << 1;
    }
    // Changes the tabs in one of five ways, then checks that every index still answers for the
    // page shown there, first through the entries and then through the switch guard.
    void revertablesFollowTabs()
    {
        QFETCH(QString, change);
        QFETCH(int, dirtyTab);
        m_pages[2]->value = 1;
        // Made in every row but inserted in only two, which is why its owner has to be worked out
        // at the end.
        auto *plain = new QWidget;
        if (change == QLatin1String("insert1")) {
            m_tabs->InsertTab(1, plain, QStringLiteral("Plain"));
        } else if (change == QLatin1String("insert99")) {
            m_tabs->InsertTab(99, plain, QStringLiteral("Plain"));
            QCOMPARE(m_tabs->indexOf(plain), 3);
        } else if (change == QLatin1String("remove1")) {
            m_tabs->RemoveTab(1);
            // RemoveTab takes the tab out but leaves the page alive, so it is deleted here. The
            // next branch deletes the page while it is still a tab, and the widget must notice
            // that by itself.
            delete m_pages[1];
        } else if (change == QLatin1String("delete1")) {
            delete m_pages[1];
        } else if (change == QLatin1String("baseremove0")) {
            // This is the removeTab of QTabWidget, not the kit's own RemoveTab, and the entries
            // must follow it too.
            m_tabs->removeTab(0);
            delete m_pages[0];
        }
        for (int i = 0; i < m_tabs->count(); ++i) {
            BorvRevertable *entry = m_tabs->GetPageRevertable(i);
            // A plain QWidget has an entry as well, one that is never dirty, so callers need no
            // null check for an index in range.
            QVERIFY(entry);
            QCOMPARE(entry->IsDirty(), i == dirtyTab);
            // The cast gives null for the plain page. For the others the entry must be the page
            // object itself, not merely something that gives the same answer.
            if (auto *page = dynamic_cast<Page *>(m_tabs->widget(i))) {
                QCOMPARE(entry, static_cast<BorvRevertable *>(page));
            }
        }
        // One past the last tab gives null rather than the entry of a neighbour.
        QCOMPARE(m_tabs->GetPageRevertable(m_tabs->count()), nullptr);
        // Leaving the dirty page asks, leaving any other does not.
        m_tabs->EnableDirtyCheck(true);
        // No row puts the dirty page at 0, so this starts on a clean page. Entering the dirty tab
        // then works without a box, and only the click back is held, which gives exactly one box.
        m_tabs->setCurrentIndex(dirtyTab == 0 ? 1 : 0);
        ClickTab(m_tabs, dirtyTab);
        QCOMPARE(m_tabs->currentIndex(), dirtyTab);
        ClickTab(m_tabs, dirtyTab == 0 ? 1 : 0);
        QCOMPARE(m_tabs->currentIndex(), dirtyTab);
        QCOMPARE(OpenBoxes(m_dialog).size(), 1);
        // An index below 0 means that the page never became a tab and has no parent to delete it.
        if (m_tabs->indexOf(plain) < 0) {
            delete plain;
        }
    }

    // After the insert the tabs are page 0, the plain page, page 1 and page 2. The plain page has
    // none of the operations, and each call must pass over it without harm.
    void pageOperations()
    {
        auto *plain = new QWidget;
        m_tabs->InsertTab(1, plain, QStringLiteral("Plain"));
        QVERIFY(!m_tabs->IsDirty());
        m_pages[1]->value = 2;
        m_pages[2]->value = 3;
        QVERIFY(m_tabs->IsDirty());
        // Asking stops at the first dirty page.
        m_pages[2]->dirtyAsks = 0;
        QVERIFY(m_tabs->IsDirty());
        // Page 1 comes before page 2 and is already dirty, so page 2 must not have been asked.
        QCOMPARE(m_pages[2]->dirtyAsks, 0);
        // True although pages 1 and 2 hold 2 and 3, so the answer does not require every page to
        // be at its default.
        QVERIFY(m_tabs->IsDefault());
        m_tabs->CommitChange();
        QVERIFY(!m_tabs->IsDirty());
        m_pages[0]->value = 9;
        m_tabs->Revert();
        QCOMPARE(m_pages[0]->value, 0);
        // Page 1 was clean after the commit and was reverted all the same: Revert goes to the
        // pages without asking first whether they are dirty.
        QCOMPARE(m_pages[1]->reverts, 1);
        m_tabs->Reset();
        // The commit had made 3 the committed value of page 2, so 0 can only come from Reset.
        QCOMPARE(m_pages[2]->value, 0);
        QCOMPARE(m_pages[2]->resets, 1);
    }

    // The outer widget asks its current page, which is itself a tab widget and passes the question
    // on to its own current page.
    void lockAndHelpPassThroughNestedTabs()
    {
        auto *inner = new BorvTabWidget;
        auto *innerPage = new Page(QStringLiteral("innerHelp"));
        inner->AddTab(new Page(QStringLiteral("first")), QStringLiteral("First"));
        inner->AddTab(innerPage, QStringLiteral("Inner"));
        // The second inner page is current, so "innerHelp" must come up and not "first"; this
        // shows that the inner selection is followed.
        inner->setCurrentIndex(1);
        m_tabs->AddTab(inner, QStringLiteral("Nested"));
        QCOMPARE(m_tabs->GetHelpIndex(), QStringLiteral("help0"));
        m_tabs->setCurrentIndex(3);
        QCOMPARE(m_tabs->GetHelpIndex(), QStringLiteral("innerHelp"));
        QVERIFY(!m_tabs->IsLocked());
        innerPage->locked = true;
        QVERIFY(m_tabs->IsLocked());
        // The lock sits two levels down, yet it keeps the outer widget on its tab.
        ClickTab(m_tabs, 0);
        QCOMPARE(m_tabs->currentIndex(), 3);
        // A plain page is neither locked nor indexed.
        m_tabs->AddTab(new QWidget, QStringLiteral("Plain"));
        innerPage->locked = false;
        m_tabs->setCurrentIndex(4);
        QVERIFY(!m_tabs->IsLocked());
        QCOMPARE(m_tabs->GetHelpIndex(), QString());
    }

    void paneAndArrow()
    {
        QLabel *arrow = m_tabs->GetArrow();
        QCOMPARE(arrow->objectName(), QStringLiteral("TabwidgetArrow"));
        QCOMPARE(arrow->size(), QSize(16, 10));
        QVERIFY(m_tabs->property("ShowPane").toBool());
        QVERIFY(m_tabs->GetTabWidgetContent());
        QCOMPARE(m_tabs->GetTabWidgetContent()->count(), 3);
        m_tabs->setCurrentIndex(1);
        QVERIFY(arrow->isVisible());
        // The tab's rectangle is in the bar's coordinates and the arrow's position in the tab
        // widget's, so the rectangle is moved over before comparing.
        const QRect tab =
            m_tabs->tabBar()->tabRect(1).translated(m_tabs->tabBar()->mapTo(m_tabs, QPoint(0, 0)));
        // Centres the 16-pixel arrow: a tab starting at 100 and 80 wide puts it at 100 + 32 = 132.
        QCOMPARE(arrow->x(), tab.left() + (tab.width() - 16) / 2);
        // The arrow crosses the tab's lower edge. For a tab from row 0 to row 29, y is 29 - 1 - 5
        // + 1 = 24, so the 10-pixel arrow covers rows 24 to 33.
        QCOMPARE(arrow->y(), tab.bottom() - 1 - 5 + 1);
        // Turning the pane off hides the arrow at once; the next change of tab shows it again
        // while the flag is still off.
        m_tabs->SetShowPane(false);
        QVERIFY(!m_tabs->IsShowPane());
        QVERIFY(arrow->isHidden());
        m_tabs->setCurrentIndex(2);
        QVERIFY(arrow->isVisible());
        // No tabs left: no arrow.
        m_tabs->clear();
        QVERIFY(arrow->isHidden());
    }

    // The arrow sits under the current tab when the window first shows, after a resize while
    // shown, and after a resize made while hidden; narrow rows bring in the scroll buttons.
    void arrowFollowsTabThroughShowAndResize_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shownWidth");
        QTest::addColumn<int>("hiddenWidth");
        QTest::newRow("first tab, wide") << 0 << 600 << 700 << 500;
        QTest::newRow("middle tab, grows") << 1 << 400 << 800 << 450;
        QTest::newRow("last tab, shrinks") << 3 << 700 << 420 << 650;
        QTest::newRow("narrow, scroll buttons") << 2 << 160 << 140 << 180;
        QTest::newRow("narrow, then wide") << 3 << 150 << 640 << 120;
    }
    void arrowFollowsTabThroughShowAndResize()
    {
        QFETCH(int, current);
        QFETCH(int, width);
        QFETCH(int, shownWidth);
        QFETCH(int, hiddenWidth);
        QWidget window;
        window.resize(900, 400);
        auto *tabs = new BorvTabWidget(&window);
        tabs->setGeometry(10, 10, width, 300);
        const QStringList titles = {QStringLiteral("General"), QStringLiteral("Email notifications"),
                                    QStringLiteral("SMS"), QStringLiteral("Push service settings")};
        for (const QString &title : titles) {
            tabs->AddTab(new QWidget, title);
        }
        tabs->setCurrentIndex(current);
        // Works the place out anew at each call, because a resize or the scroll buttons can move
        // the tab within the bar.
        const auto expected = [tabs] {
            QTabBar *bar = tabs->tabBar();
            const QRect tab = bar->tabRect(tabs->currentIndex()).translated(bar->mapTo(tabs, QPoint(0, 0)));
            return QPoint(tab.left() + (tab.width() - 16) / 2, tab.bottom() - 1 - 5 + 1);
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel *arrow = tabs->GetArrow();
        QVERIFY(arrow->isVisible());
        QCOMPARE(arrow->pos(), expected());
        tabs->resize(shownWidth, 300);
        // There is no wait after the resize, so the arrow must already be in place when resize()
        // returns.
        QCOMPARE(arrow->pos(), expected());
        window.hide();
        // Qt holds back the resize event of a hidden widget until it is shown, so the arrow has to
        // be right again after the next show.
        tabs->resize(hiddenWidth, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(arrow->pos(), expected());
        // A change of tab moves it too.
        tabs->setCurrentIndex((current + 1) % titles.size());
        QCOMPARE(arrow->pos(), expected());
    }

    // A window styled before its tab widget was added takes the size that fits the tabs in the
    // font the style gives them, the same as a window whose tabs were there from the start.
    void windowFitsStyledTabs_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("large font, three tabs")
            << 28
            << QStringList{QStringLiteral("General"), QStringLiteral("Recording"), QStringLiteral("Events")};
        QTest::newRow("small font, long titles")
            << 9
            << QStringList{QStringLiteral("Email notification settings"), QStringLiteral("Push service"),
                           QStringLiteral("Advanced options for everything")};
        QTest::newRow("one tab") << 22 << QStringList{QStringLiteral("Only page")};
    }
    void windowFitsStyledTabs()
    {
        QFETCH(int, pixels);
        QFETCH(QStringList, titles);
        const QString sheet = QStringLiteral("QTabBar{font-size: %1px;}").arg(pixels);
        // Builds two windows that differ only in when they are polished: before the tab widget
        // exists, or after its tabs are in the layout. Any difference in size must then come from
        // that order.
        const auto build = [&](QWidget &window, bool styleFirst) {
            window.setStyleSheet(sheet);
            auto *layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            if (styleFirst) {
                window.ensurePolished();
            }
            auto *tabs = new BorvTabWidget(&window);
            for (const QString &title : titles) {
                tabs->AddTab(new QWidget, title);
            }
            layout->addWidget(tabs);
            if (!styleFirst) {
                window.ensurePolished();
            }
            window.show();
            return tabs;
        };
        QWidget reference;
        BorvTabWidget *referenceTabs = build(reference, false);
        QWidget window;
        BorvTabWidget *tabs = build(window, true);
        QVERIFY(QTest::qWaitForWindowExposed(&reference));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Shows that the style sheet reached the bar; without this, two bars that both kept the
        // default font would compare equal below.
        QCOMPARE(tabs->tabBar()->font().pixelSize(), pixels);
        // Neither window is given a size, so both take the one their layout asks for when shown.
        QCOMPARE(window.size(), reference.size());
        QCOMPARE(tabs->tabBar()->geometry(), referenceTabs->tabBar()->geometry());
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(tabs->tabBar()->tabRect(i), referenceTabs->tabBar()->tabRect(i));
        }
        // Pairs the bar's tool buttons by object name, since both windows must agree on which of
        // them are visible.
        for (QToolButton *button : tabs->tabBar()->findChildren<QToolButton *>()) {
            QCOMPARE(button->isVisible(),
                     referenceTabs->tabBar()->findChild<QToolButton *>(button->objectName())->isVisible());
        }
    }

    // A plain QTabBar moves to another tab on the wheel. One notch down from tab 0 has two tabs to
    // go to, so staying at 0 shows that the wheel is ignored.
    void wheelDoesNotSwitch()
    {
        QWheelEvent wheel(QPointF(10, 10), m_tabs->tabBar()->mapToGlobal(QPoint(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_tabs->tabBar(), &wheel);
        QCOMPARE(m_tabs->currentIndex(), 0);
        QVERIFY(qobject_cast<BorvTabBar *>(m_tabs->tabBar()));
    }

    void filterTextBar()
    {
        QWidget area;
        area.resize(640, 300);
        auto *bar = new BorvTabFilterTextBar(&area, false);
        auto *withButton = new BorvTabFilterTextBar(&area, true);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The layout's fixed-size constraint fits the bar to its content: the 200-px text box,
        // and the toggle before it when shown.
        QCOMPARE(bar->width(), 200);
        QVERIFY(withButton->width() > 200);
        // The bar sits at the right edge of its area: 640 - 200 = 440, and after the area grows to
        // 800 it is 600.
        QCOMPARE(bar->pos(), QPoint(440, 0));
        QCOMPARE(withButton->pos(), QPoint(640 - withButton->width(), 0));
        QVERIFY(bar->GetFilterButton()->isHidden());
        QVERIFY(withButton->GetFilterButton()->isVisible());
        area.resize(800, 300);
        // Polls for the new position, as the bar may follow its area only once events have been
        // processed.
        QTRY_COMPARE(bar->pos(), QPoint(600, 0));
        QSignalSpy text(withButton, &BorvTabFilterTextBar::SigTextChanged);
        QSignalSpy filter(withButton, &BorvTabFilterTextBar::SigToggleFilterDev);
        withButton->GetTextBar()->setText(QStringLiteral("lobby"));
        // A button that is not checkable ignores setChecked, and then no toggle would be
        // signalled.
        withButton->GetFilterButton()->setCheckable(true);
        withButton->GetFilterButton()->setChecked(true);
        QCOMPARE(text.count(), 1);
        QCOMPARE(text.at(0).at(0).toString(), QStringLiteral("lobby"));
        QCOMPARE(filter.count(), 1);
        QVERIFY(filter.at(0).at(0).toBool());
    }

    // How a lazy tab is first reached: 0 click on its tab, 1 setCurrentIndex, 2 its key,
    // 3 GetPage (which builds without showing).
    void lazyTabBuiltOnceWhenReached_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("shown");
        QTest::newRow("click") << 0 << true;
        QTest::newRow("setCurrentIndex") << 1 << true;
        QTest::newRow("key") << 2 << true;
        QTest::newRow("GetPage") << 3 << false;
    }
    void lazyTabBuiltOnceWhenReached()
    {
        QFETCH(int, how);
        QFETCH(bool, shown);
        // The builder runs after AddLazyTab has returned and uses these locals by reference, so
        // they must still exist when the tab is reached.
        int builds = 0;
        // Turns null if the page is deleted, so the later checks also show that the page is still
        // alive.
        QPointer<Page> page;
        const int index = m_tabs->AddLazyTab(
            [&](QWidget *parent) {
                ++builds;
                page = new Page(QStringLiteral("lazyHelp"));
                page->setParent(parent);
                return page.data();
            },
            QStringLiteral("Lazy"), QStringLiteral("LazyKey"));
        QCOMPARE(index, 3);
        QCOMPARE(m_tabs->count(), 4);
        QCOMPARE(builds, 0);
        // Operations over all pages do not build it.
        QVERIFY(!m_tabs->IsDirty());
        m_tabs->Revert();
        m_tabs->CommitChange();
        // The unbuilt tab counts as clean and takes a revert and a commit without creating its
        // page.
        QCOMPARE(builds, 0);
        QWidget *got = nullptr;
        switch (how) {
        case 0:
            ClickTab(m_tabs, index);
            break;
        case 1:
            m_tabs->setCurrentIndex(index);
            break;
        case 2:
            m_tabs->SwitchTabByJSClassName(QStringLiteral("LazyKey"));
            break;
        default:
            got = m_tabs->GetPage(index);
            break;
        }
        QCOMPARE(builds, 1);
        QVERIFY(page);
        if (got) {
            QCOMPARE(got, static_cast<QWidget *>(page.data()));
        }
        // GetPage creates the page but leaves tab 0 current, so the page exists and is not
        // visible.
        QCOMPARE(m_tabs->currentIndex(), shown ? index : 0);
        QCOMPARE(page->isVisible(), shown);
        // The tab's own widget is a holder that stays in place; the built page becomes its child
        // and does not replace it in the tab widget.
        QWidget *standIn = m_tabs->widget(index);
        QCOMPARE(page->parentWidget(), standIn);
        if (shown) {
            // The page fills its tab before anything is painted.
            QCOMPARE(page->geometry(), standIn->rect());
            // Two empty rectangles would also compare equal, so the holder must have a real size
            // for the check above to mean anything.
            QVERIFY(!standIn->rect().isEmpty());
            QCOMPARE(m_tabs->GetHelpIndex(), QStringLiteral("lazyHelp"));
        }
        // Reached again: no second page.
        ClickTab(m_tabs, 0);
        // In the GetPage row this is the first time the page is shown; in the other rows it is a
        // return to it.
        ClickTab(m_tabs, index);
        QCOMPARE(m_tabs->GetPage(index), static_cast<QWidget *>(page.data()));
        QCOMPARE(builds, 1);
        // Built while shown or not, it already had its tab's size when it was first shown.
        QCOMPARE(page->firstShownSize, standIn->size());
        // The page is a child of the holder and not a tab itself, so its index has to be found
        // through the holder; an ordinary page is found directly.
        QCOMPARE(m_tabs->IndexOfPage(page), index);
        QCOMPARE(m_tabs->IndexOfPage(m_pages[1]), 1);
    }

    void builtLazyPageStandsForItsTab()
    {
        Page *page = nullptr;
        m_tabs->AddLazyTab(
            [&](QWidget *parent) {
                page = new Page(QStringLiteral("lazyHelp"));
                page->setParent(parent);
                return page;
            },
            QStringLiteral("Lazy"));
        m_tabs->EnableDirtyCheck(true);
        m_tabs->SetCurrentWidget(m_pages[0]);
        ClickTab(m_tabs, 3);
        QVERIFY(page);
        // Dirty: leaving asks, and the tab widget's operations reach it.
        page->committed = 1;
        page->value = 6;
        QVERIFY(m_tabs->IsDirty());
        ClickTab(m_tabs, 0);
        QCOMPARE(m_tabs->currentIndex(), 3);
        QCOMPARE(OpenBoxes(m_dialog).size(), 1);
        QTest::mouseClick(OpenBoxes(m_dialog)[0]->GetButton(MSG_BTN_YES), Qt::LeftButton);
        QCOMPARE(m_tabs->currentIndex(), 0);
        QCOMPARE(page->value, 1);
        QCOMPARE(page->reverts, 1);
        page->value = 4;
        // Tab 0 is current now, so the commit must reach the built page although it is not
        // showing.
        m_tabs->CommitChange();
        QCOMPARE(page->committed, 4);
        m_tabs->Reset();
        QCOMPARE(page->resets, 1);
        // The built page itself can be made current; a locked one is not left.
        m_tabs->SetCurrentWidget(page);
        QCOMPARE(m_tabs->currentIndex(), 3);
        // The page is clean after the reset, so only the lock can be what holds the switch back.
        page->locked = true;
        QVERIFY(m_tabs->IsLocked());
        ClickTab(m_tabs, 1);
        QCOMPARE(m_tabs->currentIndex(), 3);
    }

    // Making a lazy tab current in a hidden window builds nothing yet; the page is created when
    // the window shows, already filling its tab.
    void lazyTabCurrentWhenWindowShows()
    {
        QWidget window;
        auto *tabs = new BorvTabWidget(&window);
        tabs->setGeometry(0, 0, 400, 300);
        tabs->AddTab(new QWidget, QStringLiteral("First"));
        int builds = 0;
        QWidget *page = nullptr;
        tabs->AddLazyTab(
            [&](QWidget *parent) {
                ++builds;
                page = new QLabel(QStringLiteral("Second page"), parent);
                return page;
            },
            QStringLiteral("Second"));
        tabs->setCurrentIndex(1);
        QCOMPARE(builds, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(builds, 1);
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), tabs->widget(1)->rect());
        // A plain page's tab answers GetPage with the page itself; out of range with nothing.
        QCOMPARE(tabs->GetPage(0), tabs->widget(0));
        QCOMPARE(tabs->GetPage(5), static_cast<QWidget *>(nullptr));
    }

private:
    // The dialog owns the tab widget, and that owns the pages; these are plain pointers, set anew
    // by init() for each test.
    FakeMainDialog *m_dialog = nullptr;
    BorvTabWidget *m_tabs = nullptr;
    Page *m_pages[3] = {};
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(tst_TabWidget)
#include "tst_TabWidget.moc"
