// Bottom bar and dialog window, status line (kinds, texts, clearing on an injected timer),
// syncing indicator, sync panel (states and layouts) and button bar.

#include <QLabel>
#include <QMovie>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/button/BorvRedButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"


namespace {

// Walks the layout's own items in order. itemAt(i)->widget() is null for a spacer or a nested
// layout, and qobject_cast of null or of another widget type gives null, so these are skipped.
// Buttons inside a nested layout are therefore not collected, and the list order is the layout
// order.
QStringList ButtonTexts(QLayout *layout)
{
    QStringList texts;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *button = qobject_cast<BorvBaseButton *>(layout->itemAt(i)->widget())) {
            texts << button->GetCompleteText();
        }
    }
    return texts;
}

// A null layout counts as 0, so callers can pass a row that may not exist; a missing row and a row
// without buttons give the same result.
int CountButtons(QLayout *layout)
{
    return layout ? ButtonTexts(layout).size() : 0;
}

}  // namespace

// QtTest runs each private slot as a test and calls it once per row of the slot with the same name
// plus "_data", if there is one. The tests share no widgets: each builds its own, mostly on the
// stack or under a stack parent, so rows can be added or reordered freely.
class TestBottomBar : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots; if the QVERIFY fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // One row per status kind with the look expected of it. The warning and success rows clear
    // after 5000 ms, while the loading rows carry 0 because they last until something replaces
    // them. A new kind needs a row here; the checks in statusKinds() derive everything else from
    // the style column.
    void statusKinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clearAfter");  // 0: stays
        QTest::addColumn<QString>("colour");
        QTest::newRow("no change") << int(STATUS_WARN_NO_CHANGE) << "Warning" << "No settings were changed." << 5000
                                   << "#FA4B4B";
        QTest::newRow("press save") << int(STATUS_WARN_PRESS_SAVE) << "Warning" << "Click \"Save\" to apply settings."
                                    << 5000 << "#FA4B4B";
        QTest::newRow("form invalid") << int(STATUS_WARN_FORM_INVALID) << "Warning"
                                      << "Some of your settings are invalid. Please enter them again." << 5000
                                      << "#FA4B4B";
        QTest::newRow("operation failed") << int(STATUS_WARN_OPERATION_FAILED) << "Warning" << "The operation failed."
                                          << 5000 << "#FA4B4B";
        QTest::newRow("loading") << int(STATUS_LOADING) << "Loading" << "Loading..." << 0 << "#0079BC";
        QTest::newRow("saving") << int(STATUS_SAVING) << "Loading" << "Saving..." << 0 << "#0079BC";
        QTest::newRow("searching") << int(STATUS_SEARCHING) << "Loading" << "Searching..." << 0 << "#0079BC";
        QTest::newRow("creating") << int(STATUS_CREATING) << "Loading" << "Creating" << 0 << "#0079BC";
        QTest::newRow("configuring") << int(STATUS_CONFIGURING) << "Loading" << "Configuring" << 0 << "#0079BC";
        QTest::newRow("uploading") << int(STATUS_UPLOADING) << "Loading" << "Uploading..." << 0 << "#0079BC";
        QTest::newRow("applied") << int(STATUS_SUCCESS_APPLIED) << "Success" << "Setting applied." << 5000
                                 << "#1CA600";
    }
    void statusKinds()
    {
        QFETCH(int, id);
        QFETCH(QString, style);
        QFETCH(QString, text);
        QFETCH(int, clearAfter);
        QFETCH(QString, colour);
        // isVisible() is true only when all ancestors are visible too, so the status widget needs
        // a shown parent. The page also owns it and deletes it at the end of the row.
        QWidget page;
        auto *status = new BorvStatusWidget(&page);
        page.show();
        status->ShowStatus(WIDGET_STATUS_ID(id));
        QVERIFY(status->isVisible());
        QCOMPARE(status->GetStyle(), style);
        QCOMPARE(status->GetTextLabel()->GetCompleteText(), text);
        QCOMPARE(status->GetTextLabel()->palette().color(QPalette::WindowText), QColor(colour));
        // The style decides which one of the three indicators is seen. For a "Loading" row the
        // first two comparisons expect false and the last two expect true, so an indicator left
        // over from another style fails the row.
        QCOMPARE(status->GetWarningIcon()->isVisible(), style == QLatin1String("Warning"));
        QCOMPARE(status->GetSuccessIcon()->isVisible(), style == QLatin1String("Success"));
        QCOMPARE(status->GetLoadingLabel()->isVisible(), style == QLatin1String("Loading"));
        // The movie has to stand still for the other styles, not just be hidden.
        QCOMPARE(status->GetLoadingLabel()->movie()->state() == QMovie::Running, style == QLatin1String("Loading"));
        QTimer *timer = status->GetClearTimer();
        QCOMPARE(timer->isActive(), clearAfter > 0);
        if (clearAfter > 0) {
            // The interval has to be read before the next line, because start(0) overwrites it.
            QCOMPARE(timer->interval(), clearAfter);
            // Restarting the widget's own timer with 0 makes it fire on the next pass of the event
            // loop, so the real clearing path runs without waiting 5 seconds. QTRY_VERIFY spins
            // that loop.
            timer->start(0);
            QTRY_VERIFY(status->isHidden());
            QVERIFY(status->GetIconBox()->isHidden());
            // Hiding alone is not enough: the animation must also have stopped once the status is
            // cleared.
            QVERIFY(status->GetLoadingLabel()->movie()->state() != QMovie::Running);
        }
    }

    // The value 99 has no row in statusKinds_data(). Such an id must leave the widget hidden and
    // give an empty text rather than show a bare indicator.
    void statusOfNoKindShowsNothing()
    {
        BorvStatusWidget status;
        status.ShowStatus(WIDGET_STATUS_ID(99));
        QVERIFY(status.isHidden());
        QVERIFY(BorvStatusWidget::StatusText(WIDGET_STATUS_ID(99)).isEmpty());
    }

    // The warning starts the clear timer. If the loading text that follows with delay 0 did not
    // stop it, the old timer would wipe the new text in mid-operation. The success text then
    // starts the timer afresh with its own 300 ms, not the warning's interval.
    void aNewStatusCancelsThePendingClear()
    {
        QWidget page;
        auto *status = new BorvStatusWidget(&page);
        page.show();
        status->ShowStatus(STATUS_WARN_FORM_INVALID);
        QVERIFY(status->GetClearTimer()->isActive());
        status->ShowLoading(QStringLiteral("Saving the schedule..."), 0);
        QVERIFY(!status->GetClearTimer()->isActive());
        QVERIFY(status->GetWarningIcon()->isHidden());
        status->ShowSuccess(QStringLiteral("Done"), 300);
        QCOMPARE(status->GetClearTimer()->interval(), 300);
    }

    // Zero and negative delays both mean clearing at once; only a positive delay goes through the
    // timer.
    void clearing_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("-1") << -1 << true;
        QTest::newRow("later") << 250 << false;
    }
    void clearing()
    {
        QFETCH(int, delay);
        QFETCH(bool, atOnce);
        QWidget page;
        auto *status = new BorvStatusWidget(&page);
        page.show();
        status->ShowLoading(QStringLiteral("Loading..."));
        status->ClearStatus(delay);
        // No event loop runs between ClearStatus() and this check, so for 0 and -1 the widget must
        // hide within the call itself. With 250 it is still shown here and the timer is pending.
        QCOMPARE(status->isHidden(), atOnce);
        QCOMPARE(status->GetClearTimer()->isActive(), !atOnce);
        if (!atOnce) {
            QCOMPARE(status->GetClearTimer()->interval(), delay);
        }
    }

    // The position of an entry in the table is the button's id, so the entries must keep the order
    // of BOTTOM_BUTTON_ID. There are 18 entries for ids 0 to 17; the loop runs to
    // BOTTOM_BTN_COUNT, so a new id needs its entry here or the loop reads past the array.
    void bottomBarButtons_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("variant");
        const char *rows[][2] = {{"Cancel", "BorvWhiteButton"},   {"Next", "BorvBlueButton"},
                                 {"Previous", "BorvWhiteButton"}, {"Finish", "BorvBlueButton"},
                                 {"Save", "BorvBlueButton"},      {"Close", "BorvWhiteButton"},
                                 {"", "BorvBlueButton"},          {"Open", "BorvBlueButton"},
                                 {"OK", "BorvBlueButton"},        {"Search", "BorvWhiteButton"},
                                 {"Reset", "BorvWhiteButton"},    {"Yes", "BorvBlueButton"},
                                 {"No", "BorvWhiteButton"},       {"Upgrade", "BorvBlueButton"},
                                 {"Select", "BorvBlueButton"},    {"Submit", "BorvRedButton"},
                                 {"Apply", "BorvBlueButton"},     {"Download", "BorvBlueButton"}};
        for (int id = 0; id < BOTTOM_BTN_COUNT; ++id) {
            // The id in the row name keeps the names unique whatever the button text is. QtTest
            // stores a streamed const char * as a QString, which matches the column types.
            QTest::addRow("%d %s", id, rows[id][0]) << id << rows[id][0] << rows[id][1];
        }
    }
    void bottomBarButtons()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, variant);
        BorvBottomBar bar;
        BorvBaseButton *button = bar.GetButton(BOTTOM_BUTTON_ID(id));
        QVERIFY(button);
        QCOMPARE(button->GetCompleteText(), text);
        // className() gives the exact class of the object, so a button of a derived or sibling
        // type fails, where a qobject_cast would accept a derived one.
        QCOMPARE(QString::fromLatin1(button->metaObject()->className()), variant);
        // Asking for a button does not put it in the bar: it stays hidden until AddLeft() or
        // AddRight() places it.
        QVERIFY(button->isHidden());
        // A second request must return the same object, otherwise connections made on the first
        // one would be lost.
        QCOMPARE(bar.GetButton(BOTTOM_BUTTON_ID(id)), button);
    }

    void bottomBarRows()
    {
        BorvBottomBar bar;
        bar.resize(700, 52);
        bar.AddRight(BOTTOM_BTN_CANCEL);
        bar.AddRight(BOTTOM_BTN_SAVE);
        bar.AddRight(BOTTOM_BTN_SAVE);
        bar.AddLeft(BOTTOM_BTN_RESET);
        bar.show();
        QCOMPARE(bar.height(), 52);
        BorvBaseButton *cancel = bar.GetButton(BOTTOM_BTN_CANCEL);
        BorvBaseButton *save = bar.GetButton(BOTTOM_BTN_SAVE);
        // The first button added stands rightmost; a button added twice stands once.
        QVERIFY(save->geometry().right() < cancel->x());
        // QRect::right() is x + width - 1, so a button ending 10 pixels before the edge of a 700
        // pixel bar has right() == 689.
        QCOMPARE(cancel->geometry().right(), 700 - 1 - 10);
        QVERIFY(bar.GetButton(BOTTOM_BTN_RESET)->x() < save->x());
        // Cancel, Save and Reset: the second adding of Save made no new button, and ids that were
        // never asked for have none.
        QCOMPARE(bar.findChildren<BorvBaseButton *>().size(), 3);
        // Clearing only hides the buttons. The pointers taken above must stay valid, and adding
        // Cancel again has to bring back the same object with its text.
        bar.ClearButtons();
        QVERIFY(cancel->isHidden());
        QVERIFY(save->isHidden());
        bar.AddRight(BOTTOM_BTN_CANCEL);
        QCOMPARE(bar.GetButton(BOTTOM_BTN_CANCEL), cancel);
        QVERIFY(cancel->isVisible());
        QCOMPARE(cancel->GetCompleteText(), QStringLiteral("Cancel"));
        // A foreign text stands in for one from another language; RetranslateUi() must set the
        // text anew from the button's id.
        cancel->setText(QStringLiteral("Abbrechen"));
        bar.RetranslateUi();
        QCOMPARE(cancel->GetCompleteText(), QStringLiteral("Cancel"));
    }

    void invalidIds()
    {
        // Has to exist before the calls below, since it collects the messages they log.
        JournalCapture journal;
        BorvBottomBar bar;
        // 18 is the first value past the table in bottomBarButtons_data(); -1 and 40 below cover
        // both sides of the range. A bad id is logged and refused, and a null custom button is
        // ignored.
        QCOMPARE(bar.GetButton(BOTTOM_BUTTON_ID(18)), nullptr);
        bar.AddRight(BOTTOM_BUTTON_ID(-1));
        bar.AddLeft(BOTTOM_BUTTON_ID(40));
        bar.AddCustRight(nullptr);
        QVERIFY(journal.Contains(QStringLiteral("ERROR: invalid id for accessing button '18'")));
        QVERIFY(journal.Contains(QStringLiteral("ERROR: adding button with id '-1' is invalid")));
        QVERIFY(journal.Contains(QStringLiteral("ERROR: adding button with id '40' is invalid")));
        // Not even a hidden button may be left behind by the refused calls.
        QVERIFY(bar.findChildren<BorvBaseButton *>().isEmpty());
    }

    void statusTextRoomFollowsTheBar()
    {
        BorvBottomBar bar;
        bar.resize(700, 52);
        bar.AddRight(BOTTOM_BTN_CANCEL);
        bar.AddRight(BOTTOM_BTN_SAVE);
        bar.show();
        const QString text = QStringLiteral("Some of your settings are invalid. Please enter them again.");
        bar.SlotShowWarning(text, 0);
        BorvElideLabel *label = bar.GetStatusWidget()->GetTextLabel();
        // The label's maximum width is the room the bar leaves it beside the buttons, so it is
        // below the bar's 700 and has to shrink when the bar does.
        const int wide = label->maximumWidth();
        QVERIFY(wide < 700);
        bar.resize(420, 52);
        // The retried check below waits for the layout to settle. More than one and a half line
        // heights means at least two lines: with a line height of 16 the limit is 24, which one
        // line of 16 misses and two lines of 32 pass. A height of at least heightForWidth() means
        // that no line is cut off.
        QVERIFY(label->maximumWidth() < wide);
        // Too long for the narrower room: it takes a second line, never cut.
        QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()) &&
                    label->heightForWidth(label->width()) > label->fontMetrics().height() * 3 / 2);
        // text() is what the label displays and GetCompleteText() the whole text; both must equal
        // the input, so nothing was elided.
        QCOMPARE(label->text(), text);
        QCOMPARE(label->GetCompleteText(), text);
        QVERIFY(label->width() <= label->maximumWidth());
    }

    // Checks the bar as part of a real window: its place in the body, a button added through the
    // window, the header's close button and the status slots.
    void dialogWindow()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        auto *window = new BorvWindow();
        window->resize(500, 300);
        window->AddRightBtn(BOTTOM_BTN_CLOSE);
        window->Show(app);
        BorvBottomBar *bar = window->GetBottomBar();
        QVERIFY(bar);
        QCOMPARE(bar->parentWidget(), window->GetBody());
        // Inset by the normal body margins.
        QCOMPARE(bar->mapTo(window, QPoint(0, 0)).x(), 20);
        // The 20 pixel margin applies on both sides: 500 - 2 * 20 = 460.
        QCOMPARE(bar->width(), 500 - 40);
        BorvBaseButton *close = window->GetButton(BOTTOM_BTN_CLOSE);
        QVERIFY(close->isVisible());
        QCOMPARE(close->GetCompleteText(), QStringLiteral("Close"));
        // The button's geometry is relative to the bar and is mapped to the window: 500 less the
        // 20 pixel margin, 1 for the inclusive right edge and the bar's 10 pixel inset gives 469.
        QCOMPARE(bar->mapTo(window, close->geometry().topRight()).x(), 500 - 20 - 1 - 10);
        // The header's close button asks; the window itself stays.
        QSignalSpy closeClicked(window, &BorvBaseWindow::SigCloseClicked);
        QTest::mouseClick(window->GetHeader()->GetCloseBtn(), Qt::LeftButton);
        QCOMPARE(closeClicked.count(), 1);
        QVERIFY(window->isVisible());
        // The status slots take the ids through queued calls too.
        QVERIFY(QMetaObject::invokeMethod(window, "SlotShowStatus", Qt::QueuedConnection,
                                          Q_ARG(WIDGET_STATUS_ID, STATUS_SAVING)));
        // A queued call is delivered only when the event loop runs, hence the retry. The call
        // above returns true only if WIDGET_STATUS_ID is known to the meta-type system, which
        // Q_ARG relies on to copy the value into the event.
        QTRY_VERIFY(bar->GetStatusWidget()->isVisible());
        QCOMPARE(bar->GetStatusWidget()->GetTextLabel()->GetCompleteText(), QStringLiteral("Saving..."));
    }

    // Takes the indicator through syncing, success and clear. Each state has to undo what the one
    // before it showed.
    void syncingIndicator()
    {
        QWidget page;
        auto *lead = new QLabel(QStringLiteral("Connection:"), &page);
        auto *syncing = new BorvSyncingWidget(&page, lead);
        page.show();
        QVERIFY(syncing->GetAnimationLabel()->isHidden());
        syncing->SetStatusSync();
        QVERIFY(syncing->GetAnimationLabel()->isVisible());
        QCOMPARE(syncing->GetMovie()->state(), QMovie::Running);
        // No text has been set yet, so syncing shows the animation alone.
        QVERIFY(syncing->GetTextLabel()->isHidden());
        syncing->SetSyncText(QStringLiteral("Testing..."));
        // The state is set again after the text, since the label's visibility is checked as a
        // result of this call.
        syncing->SetStatusSync();
        QVERIFY(syncing->GetTextLabel()->isVisible());
        syncing->SetStatusSuccess();
        QVERIFY(syncing->GetSuccessIcon()->isVisible());
        QVERIFY(syncing->GetAnimationLabel()->isHidden());
        QVERIFY(syncing->GetTextLabel()->isHidden());
        QCOMPARE(syncing->GetMovie()->state(), QMovie::NotRunning);
        syncing->SetStatusClear();
        QVERIFY(syncing->GetSuccessIcon()->isHidden());
    }

    // The storage page's form: a long first button on its own row, the second beside the result
    // text. The buttons keep their width whatever the result text says.
    void syncPanelButtonsKeepWidth()
    {
        QWidget page;
        page.resize(700, 120);
        auto *layout = new QVBoxLayout(&page);
        auto *panel = new BorvSyncPanel(&page, BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS);
        layout->addWidget(panel);
        panel->SetButtons({{0, QStringLiteral("Format the camera's storage card now")}, {1, QStringLiteral("Check")}},
                          true);
        page.show();
        // The widths read next serve as the reference, so the window must be laid out on screen
        // first; earlier values would not be the final ones.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int first = panel->GetButton(0)->width();
        const int second = panel->GetButton(1)->width();
        // A very short text and then one long enough to compete with the second button for the
        // row.
        for (const QString &text : {QStringLiteral("OK"), QStringLiteral("Free space 12.5 GB of 64 GB, card healthy")}) {
            panel->GetMessageLabel()->setText(text);
            panel->GetMessageLabel()->show();
            // Lets the pending layout request run. Without it the widths would be compared before
            // the new text had any effect, and the check would pass for nothing.
            QCoreApplication::processEvents();
            QCOMPARE(panel->GetButton(0)->width(), first);
            QCOMPARE(panel->GetButton(1)->width(), second);
        }
    }

    // Crosses both layouts with the three states, giving six rows. The layouts differ only in the
    // cleared state: there the one-row layout keeps the indicator widget shown, while the two-row
    // layout hides it (!two).
    void syncStates_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("spinning");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("indicatorShown");  // two rows only
        for (int layout : {int(BorvSyncPanel::SYNC_LAYOUT_ONE_ROW), int(BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS)}) {
            const bool two = layout == BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS;
            const char *name = two ? "two rows" : "one row";
            QTest::addRow("%s, syncing", name) << layout << int(BorvSyncPanel::SYNC_SYNCING) << false << true
                                               << false << true;
            QTest::addRow("%s, success", name) << layout << int(BorvSyncPanel::SYNC_SUCCESS) << true << false << true
                                               << true;
            QTest::addRow("%s, cleared", name) << layout << int(BorvSyncPanel::SYNC_CLEARED) << true << false << false
                                               << !two;
        }
    }
    void syncStates()
    {
        QFETCH(int, layout);
        QFETCH(int, state);
        QFETCH(bool, enabled);
        QFETCH(bool, spinning);
        QFETCH(bool, tick);
        QFETCH(bool, indicatorShown);
        QWidget page;
        auto *panel = new BorvSyncPanel(&page, BorvSyncPanel::LAYOUT_TYPE(layout));
        // The ids start at 1, so GetButton() is checked to look up by id and not by position.
        panel->SetButtons({{1, QStringLiteral("Test")}, {2, QStringLiteral("Renew")}}, false);
        page.show();
        // Each state is entered from syncing, which shows that success and cleared enable the
        // buttons again and stop the animation. For the syncing row the next call is a repeat.
        panel->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
        panel->SetSyncState(BorvSyncPanel::SYNC_STATE(state));
        QCOMPARE(panel->GetButton(1)->isEnabled(), enabled);
        QCOMPARE(panel->GetButton(2)->isEnabled(), enabled);
        // isVisibleTo(panel) looks only at the widgets up to the panel, so a hidden indicator
        // widget makes both its animation and its tick count as not visible.
        QCOMPARE(panel->GetSyncingWidget()->GetAnimationLabel()->isVisibleTo(panel), spinning);
        QCOMPARE(panel->GetSyncingWidget()->GetSuccessIcon()->isVisibleTo(panel), tick);
        QCOMPARE(panel->GetSyncingWidget()->isVisible(), indicatorShown);
        // While a new sync runs, the result text of the last one must not stay beside the
        // animation.
        if (layout == BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS && state == BorvSyncPanel::SYNC_SYNCING) {
            QVERIFY(panel->GetMessageLabel()->isHidden());
        }
    }

    // Success enables the button, which is then disabled by hand. The second success must return
    // without touching it; if the state were applied again, the button would be enabled behind the
    // caller's back.
    void aRepeatedStateChangesNothing()
    {
        JournalCapture journal;
        BorvSyncPanel panel(nullptr, BorvSyncPanel::SYNC_LAYOUT_ONE_ROW);
        panel.SetButtons({{0, QStringLiteral("Check")}}, true);
        panel.SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
        panel.SetButtonEnabled(false);
        panel.SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
        QVERIFY(!panel.GetButton(0)->isEnabled());
        // A value with no case of its own is still stored as the current state, and is reported in
        // the journal.
        panel.SetSyncState(BorvSyncPanel::SYNC_STATE(9));
        QCOMPARE(panel.GetSyncState(), BorvSyncPanel::SYNC_STATE(9));
        QVERIFY(journal.Contains(QStringLiteral("Unhandled syncing state '9'")));
    }

    // The limit is counted in characters, not pixels: 29 leaves both buttons in the button row, 30
    // moves the first one out.
    void longFirstButtonGetsItsOwnRow_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("ownRow");
        QTest::newRow("29 characters") << 29 << false;
        QTest::newRow("30 characters") << 30 << true;
    }
    void longFirstButtonGetsItsOwnRow()
    {
        QFETCH(int, length);
        QFETCH(bool, ownRow);
        BorvSyncPanel panel(nullptr, BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS);
        panel.SetButtons({{0, QString(length, QLatin1Char('x'))}, {1, QStringLiteral("Check")}}, false);
        // At 30 characters each row holds one button; at 29 the first row has none and the button
        // row has two. CountButtons() accepts a first row that is null as well as an empty one.
        QCOMPARE(CountButtons(panel.GetFirstRow()), ownRow ? 1 : 0);
        QCOMPARE(CountButtons(panel.GetButtonRow()), ownRow ? 1 : 2);
    }

    void settingButtonsAgainLeavesNoRemains_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("balanced");
        QTest::newRow("one row") << int(BorvSyncPanel::SYNC_LAYOUT_ONE_ROW) << false;
        QTest::newRow("one row, balanced") << int(BorvSyncPanel::SYNC_LAYOUT_ONE_ROW) << true;
        QTest::newRow("two rows") << int(BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS) << false;
    }
    void settingButtonsAgainLeavesNoRemains()
    {
        QFETCH(int, layout);
        QFETCH(bool, balanced);
        BorvSyncPanel panel(nullptr, BorvSyncPanel::LAYOUT_TYPE(layout));
        panel.SetButtons({{0, QStringLiteral("Test")}, {1, QStringLiteral("Renew")}}, balanced);
        // count() includes spacers and other items besides the buttons, so a stretch or an old
        // button left by a later SetButtons() shows up as a larger number.
        const int items = panel.GetButtonRow()->count();
        panel.SetButtons({{0, QStringLiteral("Test")}, {1, QStringLiteral("Renew")}}, balanced);
        panel.SetButtons({{0, QStringLiteral("Test")}, {1, QStringLiteral("Renew")}}, balanced);
        QCOMPARE(panel.GetButtonRow()->count(), items);
        QCOMPARE(ButtonTexts(panel.GetButtonRow()), (QStringList{"Test", "Renew"}));
        // The widths are kept by button id and must be replaced, not gathered: three calls with
        // ids 0 and 1 leave two keys, and the width for id 1 is that of the current button.
        QCOMPARE(panel.GetButtonWidthHash().keys().size(), 2);
        QCOMPARE(panel.GetButtonWidthHash().value(1), panel.GetButton(1)->sizeHint().width());
        // No buttons: the indicator alone.
        panel.SetButtons({}, balanced);
        QCOMPARE(CountButtons(panel.GetButtonRow()), 0);
        // indexOf() gives -1 for a widget that is not in the layout, so the indicator must survive
        // the removal of all buttons.
        QVERIFY(panel.GetButtonRow()->indexOf(panel.GetSyncingWidget()) >= 0);
    }

    void buttonBar()
    {
        BorvButtonBar bar;
        auto *add = new BorvButton(QStringLiteral("Add"), &bar);
        auto *remove = new BorvButton(QStringLiteral("Delete"), &bar);
        auto *filter = new BorvButton(QStringLiteral("Filter"), &bar);
        auto *search = new BorvButton(QStringLiteral("Search"), &bar);
        bar.AddButton(add);
        bar.AddButton(remove);
        bar.AddRightButton(filter);
        bar.AddRightButton(search);
        bar.resize(600, bar.height());
        bar.show();
        // 28 + 8 = 36 is the height the bar sets itself; the resize above changes only the width.
        QCOMPARE(bar.height(), 28 + 8);
        QVERIFY(add->x() < remove->x());
        // The right side fills from the edge inwards, so the first button added stands rightmost,
        // as in the bottom bar.
        QVERIFY(search->x() < filter->x());
        // The last pixel column of a 600 pixel bar is 599: unlike the bottom bar, there is no
        // inset on the right.
        QCOMPARE(filter->geometry().right(), 599);
        // The two sides are switched separately, so the filter button must still be enabled after
        // the left side is disabled.
        bar.SetLeftButtonsDisabled(true);
        QVERIFY(!add->isEnabled());
        QVERIFY(!remove->isEnabled());
        QVERIFY(filter->isEnabled());
        bar.SetRightButtonsDisabled(true);
        QVERIFY(!search->isEnabled());
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestBottomBar)
#include "tst_BottomBar.moc"
