// Left tabs: the lock and dirty protocol of mouse changes (question, Yes reported and reverting
// the page left, No), pages without a member, programmatic switches, tab-text wrapping, the
// update badge room, the page area sized by every page or by the one shown, the single-page
// variant's keys, and grouped tabs (same group, dirty group,
// the group asked about is the one reverted, no groupable).

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/mixin/BorvGroupable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/tab/BorvLeftTabSinglePageWidget.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// A page with one editable number: it is dirty while value differs from committed. With committed
// 1 and value 7, Revert brings value back to 1, whereas Reset sets both to 0. The reverts counter
// lets a test tell which page was reverted.
class Page : public QWidget, public BorvRevertable, public BorvLockable
{
public:
    void Reset() override { value = committed = 0; }
    void Revert() override
    {
        value = committed;
        ++reverts;
    }
    bool IsDirty() override { return value != committed; }
    bool IsDefault() override { return value == 0; }
    void CommitChange() override { committed = value; }
    bool IsLocked() override { return locked; }

    int value = 0;
    int committed = 0;
    bool locked = false;
    int reverts = 0;
};

// Groups: pages 0 and 1 form group A, page 2 group B.
class Groups : public BorvGroupable
{
public:
    QList<QWidget *> pages;
    Page groupA;
    Page groupB;
    bool IsSameGroup(QWidget *first, QWidget *second) override { return GroupOf(first) == GroupOf(second); }
    BorvRevertable *GetGroupRevertable(QWidget *page) override { return GroupOf(page); }
    // indexOf gives -1 for a widget that is not in the list, which also lands in group A, so a
    // test must fill pages before group B can be recognised.
    Page *GroupOf(QWidget *page) { return pages.indexOf(page) < 2 ? &groupA : &groupB; }
};

// Counts visible boxes alone, because a box that has been closed may still exist as a hidden child
// of root.
QList<BorvMsgWidget *> OpenBoxes(QWidget *root)
{
    QList<BorvMsgWidget *> boxes;
    for (BorvMsgWidget *box : root->findChildren<BorvMsgWidget *>()) {
        if (box->isVisible()) {
            boxes.append(box);
        }
    }
    return boxes;
}

const StrTable::StringID kTexts[3] = {StrTable::vtry_common_common_ok, StrTable::vtry_common_common_cancel,
                                      StrTable::vtry_common_common_none};

}  // namespace

// QtTest runs init and cleanup around every test slot and every data row, so each row starts with
// three fresh, clean, unlocked pages and page 0 shown. A slot ending in _data supplies the rows
// for the slot of the same name.
class TestLeftTabs : public QObject
{
    Q_OBJECT
private:
    FakeMainDialog *m_dialog = nullptr;
    BorvLeftTabWidget *m_tabs = nullptr;
    Page *m_pages[3] = {};

    // Relies on the button group numbering its buttons by tab index.
    QAbstractButton *Tab(int i) { return m_tabs->GetButtonGroup()->button(i); }
    void ClickTab(int i) { QTest::mouseClick(Tab(i), Qt::LeftButton); }

private slots:
    // A failure here makes QtTest skip the test slots altogether.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void init()
    {
        m_dialog = new FakeMainDialog({QRect(0, 0, 1000, 660)}, 0);
        m_dialog->resize(1000, 700);
        m_dialog->show();
        // The clicks and renderings below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_tabs = new BorvLeftTabWidget(m_dialog);
        m_tabs->setGeometry(20, 20, 800, 500);
        for (int i = 0; i < 3; ++i) {
            m_pages[i] = new Page();
            m_tabs->AddTab(QString(), kTexts[i], m_pages[i]);
            // Registration is what makes a page's edits count when its tab is left;
            // pageWithoutMemberIsClean covers a page that skips this step.
            m_tabs->AddRevertable(m_pages[i]);
        }
        m_tabs->show();
    }
    void cleanup()
    {
        // The tabs, their pages and any open question are descendants of the dialog and go with
        // it. m_tabs and m_pages then dangle until the next init assigns them again.
        delete m_dialog;
        m_dialog = nullptr;
    }

    void cleanPageChangesAndReports()
    {
        // The spy is created after the tabs are built, so signals from setting them up are not
        // counted.
        QSignalSpy changed(m_tabs, &BorvLeftTabWidget::SigLeftTabChanged);
        ClickTab(2);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 2);
        QVERIFY(Tab(2)->isChecked());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 2);
        // Clicking the tab that is already current must not report a second change.
        ClickTab(2);
        QCOMPARE(changed.count(), 1);
    }

    void lockedPageBlocksSilently()
    {
        // The page stays clean, so the lock by itself has to stop the switch.
        m_pages[0]->locked = true;
        ClickTab(1);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 0);
        // A click on a checkable button in an exclusive group would normally move the check mark,
        // so the mark must be back on the old tab.
        QVERIFY(Tab(0)->isChecked());
        QCOMPARE(OpenBoxes(m_dialog).size(), 0);
    }

    void dirtyPageAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("reported");
        // Both rows start from value 7 over committed 1: Yes leaves 1 after the revert and emits
        // one signal, No leaves 7 and emits none.
        QTest::newRow("yes: switches, reverts, reports") << int(MSG_BTN_YES) << 2 << 1 << 1;
        QTest::newRow("no: keeps page and edits") << int(MSG_BTN_NO) << 0 << 7 << 0;
    }
    void dirtyPageAsks()
    {
        QFETCH(int, answer);
        // A committed value other than 0 separates a revert, which gives 1, from a reset, which
        // would give 0.
        m_pages[0]->committed = 1;
        m_pages[0]->value = 7;
        QSignalSpy changed(m_tabs, &BorvLeftTabWidget::SigLeftTabChanged);
        ClickTab(2);
        // The click returns while the question is still open, and until it is answered the old
        // page and its check mark stay.
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 0);
        QVERIFY(Tab(0)->isChecked());
        const QList<BorvMsgWidget *> boxes = OpenBoxes(m_dialog);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->GetMsgLabel()->text().contains(QStringLiteral("Changes are not saved.")));
        QTest::mouseClick(boxes[0]->GetButton(MSG_BUTTON_ID(answer)), Qt::LeftButton);
        QTEST(m_tabs->GetCurrentPageIndex(), "index");
        QTEST(m_pages[0]->value, "value");
        QTEST(int(changed.count()), "reported");
        QVERIFY(Tab(m_tabs->GetCurrentPageIndex())->isChecked());
        // The page being entered is not reverted, just the one being left.
        QCOMPARE(m_pages[2]->reverts, 0);
    }

    void pageWithoutMemberIsClean()
    {
        auto *extra = new Page();
        m_tabs->AddTab(QString(), StrTable::vtry_common_common_ok, extra);
        // The fourth tab has index 3 and was never given to AddRevertable, so leaving it asks
        // nothing although its IsDirty would return true (5 against 0).
        extra->value = 5;
        ClickTab(3);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 3);
        ClickTab(0);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 0);
        QCOMPARE(OpenBoxes(m_dialog).size(), 0);
    }

    void switchTabDoesNotAsk()
    {
        // Page 0 is dirty here (3 against 0), so a mouse click would have asked; the programmatic
        // switch goes straight through.
        m_pages[0]->value = 3;
        m_tabs->SwitchTab(m_pages[1]);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 1);
        QCOMPARE(OpenBoxes(m_dialog).size(), 0);
        m_tabs->SetTabChecked(2);
        QVERIFY(Tab(2)->isChecked());
        QVERIFY(!m_tabs->GetTabBtn(nullptr));
    }

    // A widget on a page (tabs a page makes in itself later) stands for the page's tab; a widget
    // on no page has none.
    void widgetOnAPageFindsItsTab()
    {
        // Two levels of nesting show that the lookup climbs through several parents up to the
        // page, not just one.
        auto *inner = new QWidget(m_pages[2]);
        auto *innermost = new QWidget(inner);
        QCOMPARE(m_tabs->GetTabBtn(innermost), m_tabs->GetTabBtn(m_pages[2]));
        QVERIFY(m_tabs->GetTabBtn(innermost));
        m_tabs->SwitchTab(innermost);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 2);
        m_tabs->HideTab(inner);
        // isHidden reports the button's own hidden state, whereas isVisible would also depend on
        // its parents.
        QVERIFY(Tab(2)->isHidden());
        m_tabs->ShowTab(inner);
        QVERIFY(!Tab(2)->isHidden());
        QWidget outside;
        QVERIFY(!m_tabs->GetTabBtn(&outside));
        // This widget sits inside the tab widget but on no page, so being a descendant of the tabs
        // is not enough to find a button.
        QVERIFY(!m_tabs->GetTabBtn(new QWidget(m_tabs)));
    }

    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("fits") << "Camera list" << 400 << "Camera list";
        // Widths are in pixels. A break at a space replaces the space, while in the hyphen row
        // each hyphen stays at the end of its line.
        QTest::newRow("breaks at spaces") << "Camera list settings" << 90 << "Camera list\nsettings";
        QTest::newRow("one long word") << "Supercalifragilistic" << 20 << "Supercalifragilistic";
        QTest::newRow("hyphens, no spaces") << "Event-Action-Rules" << 60 << "Event-\nAction-\nRules";
        // A single word that is too wide stays unbroken, but the same word as the last of several
        // is followed by a break, which leaves an empty last line.
        QTest::newRow("last word too wide: empty last line")
            << "a Supercalifragilistic" << 60 << "a\nSupercalifragilistic\n";
    }
    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QAbstractButton *button = Tab(0);
        QFont f = button->font();
        // The expected breaks depend on text width, so the font size is fixed instead of taken
        // from the tab's own choice.
        f.setPixelSize(14);
        button->setFont(f);
        button->setText(text);
        QTEST(BorvLeftTabBase::WrapButtonText(button, width), "wrapped");
    }

    void longTitleUsesSmallFont()
    {
        // This title is long enough to need wrapping, which should select the 11 pixel font and
        // leave no blank line between its parts.
        BorvTabButton *button =
            m_tabs->AddTab(QString(), StrTable::vtry_common_confirm_lostchange, new Page());
        QCOMPARE(button->font().pixelSize(), 11);
        QVERIFY(button->text().contains(QLatin1Char('\n')));
        QVERIFY(!button->text().contains(QStringLiteral("\n\n")));
    }

    void badgeNarrowsText()
    {
        auto *button = qobject_cast<BorvTabButton *>(Tab(0));
        // The padding is read before the badge is set, so the check measures just the room the
        // badge adds.
        const int plain = button->GetTextRightPadding();
        button->SetUpdateAvailable(3);
        QCOMPARE(button->GetTextRightPadding(), plain + BorvTabButton::kBadgeRoom);
        QCOMPARE(button->GetTextLeftPadding(), 29);
        QImage image(button->size(), QImage::Format_ARGB32);
        button->render(&image);
        // The badge's blue sits right of the text area.
        QCOMPARE(image.pixelColor(button->width() - 49 + 3, button->height() / 2).name(),
                 QStringLiteral("#0079bc"));
    }

    // A tab without a picture draws no radio mark, checked or not: the checked fill once cut the
    // mark in half right before the word.
    void tabWithoutIconDrawsNoMark_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked") << true;
        QTest::newRow("unchecked") << false;
    }
    void tabWithoutIconDrawsNoMark()
    {
        QFETCH(bool, checked);
        auto *button = qobject_cast<BorvTabButton *>(Tab(1));
        button->setChecked(checked);
        QImage image(button->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it gets a known colour before the button is
        // drawn over it.
        image.fill(Qt::white);
        button->render(&image);
        // One pixel near the left edge at mid-height serves as the reference. Every pixel left of
        // the text must match it exactly, so any mark, border or gradient there fails with its
        // position.
        const QColor ground = image.pixelColor(2, button->height() / 2);
        for (int y = 0; y < button->height(); ++y) {
            for (int x = 0; x < button->GetTextLeftPadding(); ++x) {
                QVERIFY2(image.pixelColor(x, y) == ground,
                         qPrintable(QStringLiteral("mark at %1,%2").arg(x).arg(y)));
            }
        }
    }

    // A page not shown yet whose least size is larger than the shown one's: by default the area
    // keeps room for it; sized by the shown page, the area asks for that page's room alone, and
    // for the large page's once it shows.
    void pageAreaSized_data()
    {
        // heightBefore applies while page 0 is shown, heightShown once page 2 is. With room for
        // every page both are 900; following the shown page it goes from 40 to 900.
        QTest::addColumn<bool>("byShownPage");
        QTest::addColumn<int>("heightBefore");
        QTest::addColumn<int>("heightShown");
        QTest::newRow("every page") << false << 900 << 900;
        QTest::newRow("the page shown") << true << 40 << 900;
    }
    void pageAreaSized()
    {
        QFETCH(bool, byShownPage);
        m_pages[0]->setMinimumSize(100, 40);
        m_pages[2]->setMinimumSize(100, 900);
        m_tabs->SetSizedByShownPage(byShownPage);
        QStackedWidget *area = m_tabs->GetTabWidgetContent();
        QTEST(area->minimumSizeHint().height(), "heightBefore");
        ClickTab(2);
        QCOMPARE(m_tabs->GetCurrentPageIndex(), 2);
        QTEST(area->minimumSizeHint().height(), "heightShown");
        ClickTab(0);
        // Going back must shrink the hint to 40 again, so the area may not keep the largest height
        // it has seen.
        QCOMPARE(area->minimumSizeHint().height(), byShownPage ? 40 : 900);
    }

    void singlePageKeys()
    {
        BorvLeftTabSinglePageWidget tabs;
        tabs.AddTab(QString(), StrTable::vtry_common_common_ok, QStringLiteral("apps"));
        // The split takes no tab index: the tab after it is still number 1, as SetTabChecked(1)
        // below shows.
        tabs.AddSplit(StrTable::vtry_common_common_none);
        tabs.AddTab(QString(), StrTable::vtry_common_common_cancel, QVariant());
        QSignalSpy changed(&tabs, &BorvLeftTabSinglePageWidget::SigTabChanged);
        // Wrapping the text in a QVariant selects the lookup by key, while the plain 1 in the next
        // call is an index.
        tabs.SetTabChecked(QVariant(QStringLiteral("apps")));
        tabs.SetTabChecked(1);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).first().toString(), QStringLiteral("apps"));
        // The second tab was added with an empty QVariant, and the signal hands that key over
        // unchanged as an invalid value.
        QVERIFY(!changed.at(1).first().isValid());
        QVERIFY(!tabs.GetTabBtn(QStringLiteral("none")));
        QCOMPARE(tabs.GetTabBarWidth(), 241);
    }

    void groupedTabs_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("asks");
        // Pages 0 and 1 share group A, so going from 0 to 1 keeps the edits in view; page 2
        // belongs to group B.
        QTest::newRow("same group changes without asking") << 1 << false;
        QTest::newRow("leaving the dirty group asks") << 2 << true;
    }
    void groupedTabs()
    {
        QFETCH(int, target);
        QFETCH(bool, asks);
        Groups groups;
        auto *tabs = new BorvGroupedLeftTabWidget(&groups, m_dialog);
        tabs->setGeometry(20, 20, 800, 500);
        for (int i = 0; i < 3; ++i) {
            // The pages are bare widgets without any dirty state, so the answer can come from the
            // groups alone. Each is listed before its tab is added, so GroupOf can already place
            // it.
            groups.pages << new QWidget();
            tabs->AddTab(QString(), kTexts[i], groups.pages[i]);
        }
        tabs->show();
        groups.groupA.value = 4;
        QTest::mouseClick(tabs->GetButtonGroup()->button(target), Qt::LeftButton);
        QCOMPARE(tabs->GetCurrentPageIndex(), asks ? 0 : target);
        QCOMPARE(OpenBoxes(m_dialog).size(), asks ? 1 : 0);
        if (!asks) {
            return;
        }
        // The owner looks at group B while the question is open; Yes still reverts group A.
        tabs->SetTabChecked(2);
        // Group A still holds its edit, but the check follows the page now shown, which belongs to
        // the clean group B.
        QVERIFY(!tabs->IsCurrentGroupDirty());
        // Page 0 is brought back before the spy starts, so the single change counted below is the
        // one made by Yes.
        tabs->SetTabChecked(0);
        QSignalSpy changed(tabs, &BorvLeftTabWidget::SigLeftTabChanged);
        QTest::mouseClick(OpenBoxes(m_dialog)[0]->GetButton(MSG_BTN_YES), Qt::LeftButton);
        QCOMPARE(tabs->GetCurrentPageIndex(), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(groups.groupA.reverts, 1);
        QCOMPARE(groups.groupB.reverts, 0);
        // Nothing was committed in group A, so the revert takes its value from 4 back to 0.
        QCOMPARE(groups.groupA.value, 0);
    }

    void groupedNoKeepsEdits()
    {
        Groups groups;
        auto *tabs = new BorvGroupedLeftTabWidget(&groups, m_dialog);
        for (int i = 0; i < 3; ++i) {
            groups.pages << new QWidget();
            tabs->AddTab(QString(), kTexts[i], groups.pages[i]);
        }
        tabs->show();
        groups.groupA.value = 4;
        QTest::mouseClick(tabs->GetButtonGroup()->button(2), Qt::LeftButton);
        QTest::mouseClick(OpenBoxes(m_dialog)[0]->GetButton(MSG_BTN_NO), Qt::LeftButton);
        QCOMPARE(tabs->GetCurrentPageIndex(), 0);
        // Refusing must restore the check mark along with the page, since the click was on tab 2.
        QVERIFY(tabs->GetButtonGroup()->button(0)->isChecked());
        QCOMPARE(groups.groupA.value, 4);
        // The edit of 4 against 0 survives, so the group still counts as dirty after the question
        // has closed.
        QVERIFY(tabs->IsCurrentGroupDirty());
    }

    void groupedWithoutGroupableActsAsPlainTabs()
    {
        // With no groupable, dirtiness comes from the pages registered through AddRevertable, as
        // in the ungrouped widget.
        auto *tabs = new BorvGroupedLeftTabWidget(nullptr, m_dialog);
        Page pages[2];
        for (int i = 0; i < 2; ++i) {
            tabs->AddTab(QString(), kTexts[i], &pages[i]);
            tabs->AddRevertable(&pages[i]);
        }
        tabs->show();
        QTest::mouseClick(tabs->GetButtonGroup()->button(1), Qt::LeftButton);
        QCOMPARE(tabs->GetCurrentPageIndex(), 1);
        // Page 0 was clean, so the first click passed; now page 1 is dirty and going back has to
        // ask.
        pages[1].value = 2;
        QTest::mouseClick(tabs->GetButtonGroup()->button(0), Qt::LeftButton);
        QCOMPARE(tabs->GetCurrentPageIndex(), 1);
        QCOMPARE(OpenBoxes(m_dialog).size(), 1);
        // The pages are local objects owned by the array. removeWidget takes them out of the stack
        // but leaves their parent set, so setParent(nullptr) follows to end the tabs' ownership.
        tabs->GetTabWidgetContent()->removeWidget(&pages[0]);
        tabs->GetTabWidgetContent()->removeWidget(&pages[1]);
        pages[0].setParent(nullptr);
        pages[1].setParent(nullptr);
    }

    void groupedLockedBlocks()
    {
        Groups groups;
        auto *tabs = new BorvGroupedLeftTabWidget(&groups, m_dialog);
        auto *locked = new Page();
        // The lock sits on the page itself, while groupA is neither locked nor dirty, so the
        // grouped widget must look at the current page as well as its group.
        locked->locked = true;
        groups.pages << locked << new QWidget() << new QWidget();
        for (int i = 0; i < 3; ++i) {
            tabs->AddTab(QString(), kTexts[i], groups.pages[i]);
        }
        tabs->show();
        QTest::mouseClick(tabs->GetButtonGroup()->button(2), Qt::LeftButton);
        QCOMPARE(tabs->GetCurrentPageIndex(), 0);
        QCOMPARE(OpenBoxes(m_dialog).size(), 0);
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLeftTabs)
#include "tst_LeftTabs.moc"
