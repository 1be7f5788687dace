// Wizard: routing through pages that name their successor (a branching three-page wizard),
// the button rows by page position and their enabled states on every build, the history for
// Previous, each validation result on Next and Finish, pages created on demand, unregistered
// ids, pending checks (mask, late GoNext, GoNext after closing), re-showing after a hide and
// after Cancel, Cancel and Close asking while a page holds a change, the shared field table and
// its checks, and page-side misuse.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace {

// A page whose answers the test sets: its successor, its validation result and the text it
// proposes. Its counters record which hooks the wizard ran and how often, so a test can tell a
// page entered again from one merely shown again.
class Page : public BorvWizardPage
{
public:
    // A next of -1 ends the route: such a page gets Finish, or OK when it is also the first page,
    // in place of Next.
    explicit Page(int next) : m_next(next) {}
    int NextId() override
    {
        // The start page branches on the shared field "branch".
        if (branching) {
            // An unset field reads as 0, so the route goes through the middle page unless the
            // value is exactly 2.
            return Field(QStringLiteral("branch")).toInt() == 2 ? 2 : 1;
        }
        return m_next;
    }
    void InitializePage() override
    {
        // Coming back with Previous counts too: a start page left and returned to stands at 2.
        ++inits;
        // The page proposes a text while it has none, as the naming pages do.
        if (edit && edit->text().isEmpty()) {
            // Text set here belongs to what the page shows on entry, so the wizard does not take
            // it for a change. The check for an empty edit keeps typed text when the page is
            // entered again.
            edit->setText(proposal);
        }
    }
    void CleanupPage() override { ++cleanups; }
    WIZARD_VALIDATE_RESULT ValidatePage() override
    {
        // Counts failed checks as well, so one refused and one accepted click make 2.
        ++validations;
        return result;
    }
    void AbortPendingCheck() override { ++aborts; }

    // Off, m_next alone names the successor; init() turns it on for the start page.
    bool branching = false;
    // Null unless a test makes one as a child of the page, which then owns it.
    BorvLineEdit *edit = nullptr;
    QString proposal;
    WIZARD_VALIDATE_RESULT result = VALIDATE_PASS;
    int inits = 0;
    int cleanups = 0;
    int validations = 0;
    int aborts = 0;

private:
    int m_next;
};

// The using lines open members of the base class to the tests. The overrides replace the two steps
// a real wizard supplies: the work done at Finish and the making of pages on demand.
class Wizard : public BorvWizard
{
public:
    using BorvWizard::m_blDisableCancelOnLastPage;
    using BorvWizard::m_blHideBackOnLastPage;
    using BorvWizard::m_pageMap;
    // Only counts, so the wizard stays on its last page and a test can go on with Previous after
    // Finish.
    void DoFinish() override { ++finishes; }
    void CreatePage(int id) override
    {
        // With lazyId at -1 no page is made, and an unregistered id stays unregistered.
        if (lazyId >= 0 && id == lazyId) {
            // The new page names no successor and so becomes a last page. The pointer lazy only
            // lets the test compare it with the current page.
            lazy = new Page(-1);
            SetPage(id, lazy);
        }
    }
    int finishes = 0;
    int lazyId = -1;
    Page *lazy = nullptr;
};

// The buttons shown left and right, by id, left to right as the user sees them.
QList<int> Shown(Wizard *wizard)
{
    // Pairs of x position and id: sorting compares x first, which turns the order of ids into the
    // order on screen.
    QList<QPair<int, int>> placed;
    for (int id = 0; id < BOTTOM_BTN_COUNT; ++id) {
        BorvBaseButton *button = wizard->GetBottomBarButton(BOTTOM_BUTTON_ID(id));
        // Visibility is asked relative to the wizard, so a button counts as shown even while the
        // wizard itself is hidden.
        if (button->isVisibleTo(wizard)) {
            placed.append({button->mapTo(wizard, QPoint(0, 0)).x(), id});
        }
    }
    std::sort(placed.begin(), placed.end());
    QList<int> ids;
    for (const auto &entry : placed) {
        ids.append(entry.second);
    }
    return ids;
}

// The shown status text; a cleared status line is hidden.
QString StatusText(Wizard *wizard)
{
    BorvStatusWidget *status = wizard->GetBottomBar()->GetStatusWidget();
    return status->isVisibleTo(wizard) ? status->GetTextLabel()->GetCompleteText() : QString();
}

// The click passes through the widget's event handling, so a disabled button ignores it. Tests
// that must close past a disabled Cancel emit the header's signal instead.
void Click(Wizard *wizard, BOTTOM_BUTTON_ID id)
{
    QTest::mouseClick(wizard->GetBottomBarButton(id), Qt::LeftButton);
}

// The question boxes shown over the wizard.
QList<BorvMsgWidget *> Boxes(Wizard *wizard)
{
    // A box can be a child inside the wizard's window or a window of its own, so both places are
    // searched.
    QList<BorvMsgWidget *> shown;
    for (BorvMsgWidget *box : wizard->window()->findChildren<BorvMsgWidget *>()) {
        if (box->isVisible()) {
            shown.append(box);
        }
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        // A box that is a window but has the wizard's window as parent turns up in both searches.
        // Without the contains check it would count twice, and the tests expecting exactly one box
        // would fail.
        if (box && box->isVisible() && !shown.contains(box)) {
            shown.append(box);
        }
    }
    return shown;
}

// Empty when the window's content reaches its right and bottom edges, the pages and the button
// bar lie inside it, one above the other and as wide as each other, and the button's middle takes
// a click; else what is wrong.
QString BarInReach(Wizard *wizard, BOTTOM_BUTTON_ID id)
{
    QWidget *content = wizard->GetContent();
    QWidget *pages = wizard->findChild<QWidget *>(QStringLiteral("WizardPages"));
    QWidget *bar = wizard->GetBottomBar();
    BorvBaseButton *button = wizard->GetBottomBarButton(id);
    // The widgets have different parents; mapped to the wizard's coordinates, their rectangles can
    // be compared with each other and with wizard->rect().
    auto place = [wizard](QWidget *widget) { return QRect(widget->mapTo(wizard, QPoint(0, 0)), widget->size()); };
    const QRect contentRect = place(content);
    const QRect pagesRect = place(pages);
    const QRect barRect = place(bar);
    // Gives the innermost visible child at that point, which may be a label inside the button;
    // hence the isAncestorOf test below. A page lying over the bar would be returned here instead
    // of the button.
    QWidget *top = wizard->childAt(place(button).center());
    if (contentRect.bottomRight() == wizard->rect().bottomRight() && contentRect.contains(pagesRect) &&
        contentRect.contains(barRect) && !pagesRect.intersects(barRect) &&
        pagesRect.width() == barRect.width() && (top == button || button->isAncestorOf(top))) {
        return QString();
    }
    // The geometry is returned as text so that a failed QCOMPARE against an empty string prints
    // where everything stood.
    return QStringLiteral("content %1x%2, pages %3x%4 at %5,%6, bar %7x%8 at %9,%10")
        .arg(contentRect.width())
        .arg(contentRect.height())
        .arg(pagesRect.width())
        .arg(pagesRect.height())
        .arg(pagesRect.x())
        .arg(pagesRect.y())
        .arg(barRect.width())
        .arg(barRect.height())
        .arg(barRect.x())
        .arg(barRect.y());
}

// The status both Next and Finish show for VALIDATE_INVALID; compared as the complete text.
const QString kInvalid = QStringLiteral("Some of your settings are invalid. Please enter them again.");

}  // namespace

// Every test gets a new frame, application window and wizard from init(). The wizard has pages 0,
// 1 and 2 but is not shown yet, so a test can still set flags, the start id or page contents
// before Show. A function ending in _data supplies the rows for the test of the same name.
class tst_Wizard : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests; if it fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void init()
    {
        // The frame comes first because the application window is placed on its screen.
        m_frame = std::make_unique<FrameFixture>();
        m_app = new TestAppWindow(0, m_frame->Screen(0));
        m_app->Show(nullptr);
        m_wizard = new Wizard;
        for (int i = 0; i < 3; ++i) {
            // Pages 0 and 1 name page 2 and page 2 names none. For page 0 that value counts only
            // when branching is off: it then goes straight to the last page.
            m_pages[i] = new Page(i == 2 ? -1 : 2);
            m_wizard->SetPage(i, m_pages[i]);
        }
        m_pages[0]->branching = true;
    }
    void cleanup()
    {
        m_frame.reset();
        m_wizard = nullptr;
    }

    // Each path lists the page ids in the order visited, start page included, and is compared with
    // the wizard's history as it stands.
    void routing_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("through the middle page") << 1 << QList<int>{0, 1, 2};
        QTest::newRow("skipping the middle page") << 2 << QList<int>{0, 2};
    }
    void routing()
    {
        QFETCH(int, branch);
        QFETCH(QList<int>, path);
        m_wizard->Show(m_app);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[0]);
        QCOMPARE(m_pages[0]->inits, 1);
        QCOMPARE(Shown(m_wizard), (QList<int>{BOTTOM_BTN_NEXT, BOTTOM_BTN_CANCEL}));
        // The page's signal writes the wizard's shared table. NextId reads the field afresh at
        // each call, so a value set after Show still steers the next click.
        emit m_pages[0]->SigFieldChanged(QStringLiteral("branch"), branch);
        // Starts at 1 because path[0] is the start page, already shown: the path 0, 2 needs one
        // click, the path 0, 1, 2 needs two.
        for (int i = 1; i < path.size(); ++i) {
            Click(m_wizard, BOTTOM_BTN_NEXT);
            QCOMPARE(m_wizard->CurrentPage(), m_pages[path[i]]);
        }
        QCOMPARE(m_wizard->GetHistory(), path);
        QCOMPARE(m_pages[2]->inits, 1);
        // Last page, not first: Previous left, Finish and Cancel right.
        QCOMPARE(Shown(m_wizard), (QList<int>{BOTTOM_BTN_PREVIOUS, BOTTOM_BTN_FINISH, BOTTOM_BTN_CANCEL}));
        // Finish validates the page too, so the count is taken after this click and before
        // Previous.
        Click(m_wizard, BOTTOM_BTN_FINISH);
        QCOMPARE(m_wizard->finishes, 1);
        // Previous walks the history back, without validating, and keeps the fields.
        const int validations = m_pages[2]->validations;
        Click(m_wizard, BOTTOM_BTN_PREVIOUS);
        QCOMPARE(m_pages[2]->validations, validations);
        QCOMPARE(m_pages[2]->cleanups, 1);
        // The entry before the last: page 1 for the path 0, 1, 2 and page 0 for the path 0, 2.
        QCOMPARE(m_wizard->CurrentPage(), m_pages[path[path.size() - 2]]);
        QCOMPARE(m_wizard->Field(QStringLiteral("branch")).toInt(), branch);
    }

    void firstPageHasNoPreviousAfterComingBack()
    {
        m_wizard->Show(m_app);
        // No branch is set here, so Next leads to page 1, which is neither first nor last and
        // shows both Previous and Next.
        Click(m_wizard, BOTTOM_BTN_NEXT);
        QCOMPARE(Shown(m_wizard), (QList<int>{BOTTOM_BTN_PREVIOUS, BOTTOM_BTN_NEXT, BOTTOM_BTN_CANCEL}));
        Click(m_wizard, BOTTOM_BTN_PREVIOUS);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[0]);
        // Previous initializes the page it returns to, which makes the second count.
        QCOMPARE(m_pages[0]->inits, 2);
        QCOMPARE(Shown(m_wizard), (QList<int>{BOTTOM_BTN_NEXT, BOTTOM_BTN_CANCEL}));
    }

    void previousOnTheFirstPageKeepsTheWizardGoing()
    {
        m_wizard->Show(m_app);
        // The first page shows no Previous button, so the slot is called by name. invokeMethod
        // returns false when it finds no such slot, and QVERIFY then stops the test from passing
        // without having called anything.
        QVERIFY(QMetaObject::invokeMethod(m_wizard, "SlotPrevious"));
        QCOMPARE(m_wizard->CurrentPage(), m_pages[0]);
        QCOMPARE(m_pages[0]->cleanups, 0);
        QCOMPARE(m_wizard->GetHistory().size(), 1);
        // A history emptied by the slot would leave the wizard without a current page; moving on
        // with Next shows that it still works.
        Click(m_wizard, BOTTOM_BTN_NEXT);
        QVERIFY(m_wizard->CurrentPage() != m_pages[0]);
    }

    void singlePageWizard()
    {
        // A separate wizard on the stack, as the one from init() already has three pages. Its one
        // page is first and last at once and gets OK instead of Finish.
        Wizard wizard;
        auto *only = new Page(-1);
        wizard.SetPage(0, only);
        wizard.Show(m_app);
        QCOMPARE(Shown(&wizard), (QList<int>{BOTTOM_BTN_OK, BOTTOM_BTN_CANCEL}));
        only->result = VALIDATE_INVALID;
        // The refused click must leave OK usable, or the second click would not reach the
        // validation count of 2.
        Click(&wizard, BOTTOM_BTN_OK);
        QCOMPARE(wizard.finishes, 0);
        only->result = VALIDATE_PASS;
        Click(&wizard, BOTTOM_BTN_OK);
        QCOMPARE(only->validations, 2);
        QCOMPARE(wizard.finishes, 1);
    }

    void nextResults_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("status");  // after a status "Loading" was shown
        QTest::newRow("pass") << int(VALIDATE_PASS) << true << QString();
        QTest::newRow("invalid") << int(VALIDATE_INVALID) << false << kInvalid;
        QTest::newRow("error shown") << int(VALIDATE_ERROR_SHOWN) << false << QString();
        // Stay and pending leave the status to the page, so the text from before the click
        // remains. The results around them clear or replace it.
        QTest::newRow("stay") << int(VALIDATE_STAY) << false << QStringLiteral("Busy");
        QTest::newRow("pending") << int(VALIDATE_PENDING) << false << QStringLiteral("Busy");
        // Next treats a value outside the known results as a refusal and clears the status; Finish
        // leaves the status alone and logs the value instead.
        QTest::newRow("unknown value") << 9 << false << QString();
    }
    void nextResults()
    {
        QFETCH(int, result);
        QFETCH(bool, moves);
        QFETCH(QString, status);
        m_wizard->Show(m_app);
        m_pages[0]->result = WIZARD_VALIDATE_RESULT(result);
        // A text shown before the click lets the rows tell three outcomes apart: left alone
        // (Busy), cleared (empty) and replaced (the text for invalid settings).
        m_wizard->GetBottomBar()->SlotShowLoading(QStringLiteral("Busy"));
        Click(m_wizard, BOTTOM_BTN_NEXT);
        // The branch field is unset, so a move ends on page 1.
        QCOMPARE(m_wizard->CurrentPage(), moves ? m_pages[1] : m_pages[0]);
        QCOMPARE(StatusText(m_wizard), status);
    }

    void finishResults_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("finishes");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("logged");
        QTest::newRow("pass") << int(VALIDATE_PASS) << 1 << QString() << QString();
        QTest::newRow("invalid") << int(VALIDATE_INVALID) << 0 << kInvalid << QString();
        QTest::newRow("error shown") << int(VALIDATE_ERROR_SHOWN) << 0 << QString() << QString();
        QTest::newRow("stay") << int(VALIDATE_STAY) << 0 << QStringLiteral("Busy") << QString();
        QTest::newRow("pending") << int(VALIDATE_PENDING) << 0 << QStringLiteral("Busy") << QString();
        QTest::newRow("unknown value") << 7 << 0 << QStringLiteral("Busy")
                                       << QStringLiteral("Unahandled validate result from validate page [7]");
    }
    void finishResults()
    {
        QFETCH(int, result);
        QFETCH(int, finishes);
        QFETCH(QString, status);
        QFETCH(QString, logged);
        JournalCapture journal;
        // Starting on the last page makes it the first as well, which is why OK is clicked below
        // and not Finish.
        m_wizard->SetStartId(2);
        m_wizard->Show(m_app);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[2]);
        m_pages[2]->result = WIZARD_VALIDATE_RESULT(result);
        m_wizard->GetBottomBar()->SlotShowLoading(QStringLiteral("Busy"));
        Click(m_wizard, BOTTOM_BTN_OK);
        QCOMPARE(m_wizard->finishes, finishes);
        QCOMPARE(StatusText(m_wizard), status);
        if (!logged.isEmpty()) {
            // The log line may arrive after the click has returned, so the journal is polled
            // instead of read once.
            QTRY_VERIFY(journal.Contains(logged));
        }
    }

    void unregisteredAndLazyPages()
    {
        JournalCapture journal;
        Wizard wizard;
        // Names id 5, which is not registered, and lazyId is still -1: the first click asks for
        // the page and gets none, so the wizard must stay where it is.
        auto *start = new Page(5);
        start->SetPageContent(new QLabel(QStringLiteral("A step")));
        wizard.SetPage(0, start);
        wizard.Show(m_app);
        Click(&wizard, BOTTOM_BTN_NEXT);
        QCOMPARE(wizard.CurrentPage(), start);
        QTRY_VERIFY(journal.Contains(QStringLiteral("Next page id '5' not in the mapping table")));
        // Next can be pressed again; now the subclass makes the page on demand.
        wizard.lazyId = 5;
        // The wizard calls CreatePage within this click, and the page registered there is entered
        // at once.
        Click(&wizard, BOTTOM_BTN_NEXT);
        QVERIFY(wizard.lazy);
        QCOMPARE(wizard.CurrentPage(), wizard.lazy);
        QCOMPARE(wizard.GetPage(5), wizard.lazy);
        // The history holds page ids, not positions: 5 follows 0 although the wizard has only two
        // pages.
        QCOMPARE(wizard.GetHistory(), (QList<int>{0, 5}));
        QCOMPARE(Shown(&wizard), (QList<int>{BOTTOM_BTN_PREVIOUS, BOTTOM_BTN_FINISH, BOTTOM_BTN_CANCEL}));
    }

    void pageRegisteredWhileShown_data()
    {
        // True registers the page while Next is handled and moves to it; false registers it with
        // no move, so the start page stays current.
        QTest::addColumn<bool>("onNext");
        QTest::newRow("made by the subclass on Next") << true;
        QTest::newRow("registered a turn after the window showed") << false;
    }

    // A page registered once the window is up leaves the window's content filling it: shrunk to
    // its hint, the page stack would stand over the button bar and take its clicks.
    void pageRegisteredWhileShown()
    {
        Wizard wizard;
        // Larger than its content needs, as the add wizards make themselves.
        wizard.setMinimumSize(wizard.minimumSize() + QSize(400, 200));
        // Spare room is what makes the check work: in a window no larger than its content needs,
        // content shrunk to its hint would still reach the edges.
        auto *start = new Page(5);
        start->SetPageContent(new QLabel(QStringLiteral("A step")));
        wizard.SetPage(0, start);
        wizard.Show(m_app);
        // Sizes are compared only once the window is really up, since the layout may still change
        // before that.
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Checked before the registration too, so a failure further down can only come from the
        // page added in between.
        QCOMPARE(BarInReach(&wizard, BOTTOM_BTN_NEXT), QString());
        QFETCH(bool, onNext);
        wizard.lazyId = 5;
        if (onNext) {
            Click(&wizard, BOTTOM_BTN_NEXT);
            QCOMPARE(wizard.CurrentPage(), wizard.lazy);
        } else {
            // Called directly, it registers page 5 and nothing else; Next therefore remains the
            // button to look for in this row.
            wizard.CreatePage(5);
        }
        // Delivers waiting layout requests now, so the check sees the final geometry and not the
        // one from before the page came.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(BarInReach(&wizard, onNext ? BOTTOM_BTN_FINISH : BOTTOM_BTN_NEXT), QString());
        QCOMPARE(BarInReach(&wizard, BOTTOM_BTN_CANCEL), QString());
    }

    void secondPageUnderSameId()
    {
        // The replacement takes over id 1, so the map keeps three entries. The displaced page is
        // read again below, so this test relies on SetPage leaving it alive.
        auto *replacement = new Page(-1);
        m_wizard->SetPage(1, replacement);
        QCOMPARE(m_wizard->GetPage(1), replacement);
        QCOMPARE(m_wizard->m_pageMap.size(), 3);
        m_wizard->Show(m_app);
        emit m_pages[0]->SigFieldChanged(QStringLiteral("branch"), 1);
        Click(m_wizard, BOTTOM_BTN_NEXT);
        QCOMPARE(m_wizard->CurrentPage(), replacement);
        QVERIFY(m_pages[1]->inits == 0);
        // Asking for an unknown id gives null.
        QCOMPARE(m_wizard->GetPage(4), nullptr);
    }

    void pendingCheck()
    {
        m_wizard->Show(m_app);
        // The result stays pending for the whole test, which matters for GoNext further down.
        m_pages[0]->result = VALIDATE_PENDING;
        m_pages[0]->MaskWithStatus(STATUS_LOADING);
        Click(m_wizard, BOTTOM_BTN_NEXT);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[0]);
        // The page masks the wizard, not just itself, and a refused move must leave both mask and
        // status standing.
        QVERIFY(m_wizard->GetLoadingMask() && m_wizard->GetLoadingMask()->isVisible());
        QVERIFY(!StatusText(m_wizard).isEmpty());
        // The check passes later: the page moves the wizard on; the status goes, the mask stays
        // until the page removes it.
        m_wizard->GoNext();
        // The page's result is still pending, so this move shows that GoNext does not validate
        // again; if it did, the wizard would stay on page 0.
        QCOMPARE(m_wizard->CurrentPage(), m_pages[1]);
        QCOMPARE(StatusText(m_wizard), QString());
        QVERIFY(m_wizard->GetLoadingMask()->isVisible());
        // Page 1 lifts the mask that page 0 put up: the mask belongs to the wizard, and whichever
        // page is working can remove it.
        m_pages[1]->UnmaskWithClear();
        QVERIFY(m_wizard->GetLoadingMask()->isHidden());
    }

    void closingAbortsPendingCheck()
    {
        m_wizard->Show(m_app);
        m_pages[0]->result = VALIDATE_PENDING;
        m_pages[0]->MaskWithStatus(STATUS_LOADING);
        Click(m_wizard, BOTTOM_BTN_NEXT);
        Click(m_wizard, BOTTOM_BTN_CANCEL);
        QVERIFY(m_wizard->isHidden());
        // Exactly one abort for the page whose check was running.
        QCOMPARE(m_pages[0]->aborts, 1);
        QVERIFY(m_wizard->GetHistory().isEmpty());
        // A late answer finds a closed wizard and moves nothing.
        m_wizard->GoNext();
        QVERIFY(m_wizard->GetHistory().isEmpty());
        // An empty history is how a closed wizard shows; GoNext must neither enter a page nor
        // start a new history.
        QCOMPARE(m_pages[1]->inits, 0);
        // Shown again: the start page, unmasked.
        m_wizard->Show(m_app);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[0]);
        // Both no mask at all and a hidden one count as unmasked.
        QVERIFY(!m_wizard->GetLoadingMask() || m_wizard->GetLoadingMask()->isHidden());
        QCOMPARE(StatusText(m_wizard), QString());
    }

    void reshow_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("hidden and shown") << false;
        QTest::newRow("cancelled and shown") << true;
    }
    void reshow()
    {
        QFETCH(bool, cancel);
        // With these two flags the last page loses Previous and keeps Cancel visible but disabled,
        // as the checks after the move show.
        m_wizard->m_blDisableCancelOnLastPage = true;
        m_wizard->m_blHideBackOnLastPage = true;
        m_wizard->Show(m_app);
        emit m_pages[0]->SigFieldChanged(QStringLiteral("branch"), 2);
        Click(m_wizard, BOTTOM_BTN_NEXT);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[2]);
        QCOMPARE(Shown(m_wizard), (QList<int>{BOTTOM_BTN_FINISH, BOTTOM_BTN_CANCEL}));
        QVERIFY(!m_wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->isEnabled());
        if (cancel) {
            // Cancel is disabled: the header's close button still closes.
            emit m_wizard->SigCloseClicked();
        } else {
            // A plain hide is no close: history, current page and fields survive it, while closing
            // clears them and the next Show starts at page 0.
            m_wizard->hide();
        }
        QVERIFY(m_wizard->isHidden());
        m_wizard->Show(m_app);
        QCOMPARE(m_wizard->CurrentPage(), cancel ? m_pages[0] : m_pages[2]);
        // After a close the start page is entered a second time. After a hide page 2 is merely
        // shown again, so its own count stays at 1 in both rows.
        QCOMPARE(m_pages[0]->inits, cancel ? 2 : 1);
        QCOMPARE(m_pages[2]->inits, 1);
        QCOMPARE(m_wizard->Field(QStringLiteral("branch")).isValid(), !cancel);
        // Every build sets the states again: Cancel is usable on the start page, and still
        // disabled on the last page the hidden wizard was left on.
        QCOMPARE(m_wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->isEnabled(), cancel);
    }

    void closeAsksWhileAPageHoldsAChange_data()
    {
        // The typed text goes into the start page's edit. In moves, n stands for Next and p for
        // Previous; how picks the Cancel button or the header's close; asks tells whether a
        // question must appear.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("typedBack");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asks");
        QTest::newRow("untouched") << QString() << false << QString() << "cancel" << false;
        QTest::newRow("typed, Cancel") << "Dock" << false << QString() << "cancel" << true;
        QTest::newRow("typed, header close") << "Dock" << false << QString() << "header" << true;
        QTest::newRow("typed and typed back") << "Dock" << true << QString() << "cancel" << false;
        QTest::newRow("typed on a page left") << "Dock" << false << "n"
                                              << "cancel" << true;
        QTest::newRow("typed on a page gone back from") << "Dock" << false << "np"
                                                        << "cancel" << true;
        QTest::newRow("untouched, through and back") << QString() << false << "np"
                                                     << "cancel" << false;
        // A last page with Cancel disabled counts as done: the input has served its purpose, so
        // closing asks nothing although the text differs.
        QTest::newRow("typed, done page with Cancel disabled") << "Dock" << false << "n"
                                                               << "header" << false;
    }
    // What a page shows when it is first entered is no change; what the operator typed on any
    // page entered since is, until it is typed back. Then Cancel and Close ask; No keeps the
    // wizard with its input, Yes closes it.
    void closeAsksWhileAPageHoldsAChange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, typedBack);
        QFETCH(QString, moves);
        QFETCH(QString, how);
        QFETCH(bool, asks);
        // Without branching page 0 leads straight to page 2, so a single n reaches the last page.
        m_pages[0]->branching = false;
        // Must exist before Show: the start page is initialized there, and what it then holds is
        // what later input is measured against.
        m_pages[0]->edit = new BorvLineEdit(m_pages[0]);
        m_pages[0]->proposal = QStringLiteral("proposed");
        // A done page: the last one, whose Cancel is disabled.
        m_wizard->m_blDisableCancelOnLastPage = QByteArray(QTest::currentDataTag()).startsWith("typed, done");
        m_wizard->Show(m_app);
        QCOMPARE(m_pages[0]->edit->text(), QStringLiteral("proposed"));
        if (!typed.isEmpty()) {
            // Setting the text in code works as typing does, because contents are compared, not
            // key presses.
            m_pages[0]->edit->setText(typed);
        }
        if (typedBack) {
            // The same text as on entry leaves no difference, although the edit was changed twice.
            m_pages[0]->edit->setText(QStringLiteral("proposed"));
        }
        // For np the start page is initialized again on the way back; its edit holds Dock and not
        // nothing, so the proposal does not overwrite it and the change still counts.
        for (QChar move : moves) {
            Click(m_wizard, move == QLatin1Char('n') ? BOTTOM_BTN_NEXT : BOTTOM_BTN_PREVIOUS);
        }
        // Only n ends on the last page; no moves and np both end on the start page.
        const int page = moves == QLatin1String("n") ? 2 : 0;
        QCOMPARE(m_wizard->CurrentPage(), m_pages[page]);
        const auto close = [&] {
            if (how == QLatin1String("header")) {
                emit m_wizard->SigCloseClicked();
            } else {
                Click(m_wizard, BOTTOM_BTN_CANCEL);
            }
        };
        close();
        if (!asks) {
            // Without a question the wizard closes within the call, so no waiting is needed.
            QVERIFY(m_wizard->isHidden());
            QVERIFY(Boxes(m_wizard).isEmpty());
            QVERIFY(m_wizard->GetHistory().isEmpty());
            return;
        }
        QCOMPARE(Boxes(m_wizard).size(), 1);
        BorvMsgWidget *box = Boxes(m_wizard).first();
        QVERIFY(box->GetButton(MSG_BTN_NO) && box->GetButton(MSG_BTN_YES));
        QVERIFY(m_wizard->isVisible());
        box->GetButton(MSG_BTN_NO)->click();
        // The box may go only after the click has returned, hence the wait.
        QTRY_VERIFY(Boxes(m_wizard).isEmpty());
        QVERIFY(m_wizard->isVisible());
        QCOMPARE(m_wizard->CurrentPage(), m_pages[page]);
        QCOMPARE(m_pages[0]->edit->text(), typed);
        // No must not use up the question: the input is still there, so a second close asks again.
        close();
        QCOMPARE(Boxes(m_wizard).size(), 1);
        Boxes(m_wizard).first()->GetButton(MSG_BTN_YES)->click();
        QTRY_VERIFY(m_wizard->isHidden());
        QVERIFY(m_wizard->GetHistory().isEmpty());
        // Shown again, the wizard starts over: what the page shows then is no change.
        m_wizard->Show(m_app);
        QCOMPARE(m_wizard->CurrentPage(), m_pages[0]);
        // The edit may still hold the typed text, since a filled edit gets no new proposal. The
        // comparison starts from what it shows at this Show, so closing asks nothing.
        close();
        QVERIFY(m_wizard->isHidden());
        QVERIFY(Boxes(m_wizard).isEmpty());
    }

    void fields_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("validInt");
        QTest::addColumn<bool>("validString");
        QTest::newRow("int") << QVariant(5) << true << true;
        // The check looks at whether the type converts, not at the content: letters pass although
        // reading them as an int gives 0.
        QTest::newRow("string of letters passes as int") << QVariant(QStringLiteral("abc")) << true << true;
        // A null string fails both checks even though its type would convert.
        QTest::newRow("null string") << QVariant(QString()) << false << false;
        QTest::newRow("invalid") << QVariant() << false << false;
        QTest::newRow("list") << QVariant(QVariantList{1, 2}) << false << false;
    }
    void fields()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, validInt);
        QFETCH(bool, validString);
        // The wizard has not been shown: the field table works from the moment a page is
        // registered.
        emit m_pages[1]->SigFieldChanged(QStringLiteral("f"), value);
        QCOMPARE(m_wizard->CheckFieldValidInt(QStringLiteral("f")), validInt);
        QCOMPARE(m_wizard->CheckFieldValidString(QStringLiteral("f")), validString);
        // Written through page 1 and read through page 2, as one table serves all pages.
        QCOMPARE(m_pages[2]->Field(QStringLiteral("f")), value);
        QVERIFY(!m_wizard->CheckFieldValidInt(QStringLiteral("missing")));
        // The second argument is returned because the field is missing.
        QCOMPARE(m_wizard->Field(QStringLiteral("missing"), 42).toInt(), 42);
        m_wizard->ClearField();
        QVERIFY(!m_wizard->Field(QStringLiteral("f")).isValid());
    }

    void pageWithoutWizard()
    {
        // A page may be used before it has a wizard: reading a field, setting null content and
        // masking must then do nothing harmful.
        Page page(-1);
        QVERIFY(!page.Field(QStringLiteral("x")).isValid());
        page.SetPageContent(nullptr);
        page.SetWizard(nullptr);
        QCOMPARE(page.GetWizard(), nullptr);
        page.MaskWithStatus(STATUS_LOADING);
        // Title: hidden until set, then shown elided to the label's width.
        QVERIFY(page.GetTitleLabel()->isHidden());
        // The title is elided to the label's width, which the label gets only once the page is
        // laid out and shown.
        page.resize(400, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QString title = QStringLiteral("Choose cameras");
        page.SetPageTitle(title);
        QVERIFY(!page.GetTitleLabel()->isHidden());
        QTRY_COMPARE(page.GetTitleLabel()->text(), title);
        // Narrower: the title is elided, and shown in full again when there is room.
        page.resize(410, 200);
        // A resize to the size a page already has sends no event. Going to 410 first makes the
        // return to 400 a real resize, which comes after the label was narrowed.
        page.GetTitleLabel()->setFixedWidth(120);
        page.resize(400, 200);
        // 0x2026 is the single ellipsis character put at the end of a cut title.
        QTRY_VERIFY(page.GetTitleLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(page.GetTitleLabel()->toolTip().isEmpty(), false);
        page.ShowEmptyStyle(true, QStringLiteral("No camera found."));
        QVERIFY(page.GetHintPanel());
        QCOMPARE(page.GetHintPanel()->size(), page.size());
        page.ShowEmptyStyle(false);
        // The panel is kept and only hidden, so the pointer stays usable after the empty style is
        // switched off.
        QVERIFY(page.GetHintPanel()->isHidden());
    }

    void noPagesBuildsNothing()
    {
        JournalCapture journal;
        // With no page there is nothing to enter: Show logs the reason, the history stays empty
        // and no button appears.
        Wizard wizard;
        wizard.Show(m_app);
        QVERIFY(wizard.GetHistory().isEmpty());
        QTRY_VERIFY(journal.Contains(QStringLiteral("No wizard page is added to wizard")));
        QCOMPARE(Shown(&wizard), QList<int>());
    }

private:
    std::unique_ptr<FrameFixture> m_frame;
    TestAppWindow *m_app = nullptr;
    Wizard *m_wizard = nullptr;
    // The index of each page is also its id in the wizard, which lets paths of ids be used as
    // indexes.
    Page *m_pages[3] = {};
};

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_Wizard)
#include "tst_Wizard.moc"
