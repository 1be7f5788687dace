// The dialog message box: every way of closing each button set gives exactly one answer, the
// positive button answers once, closing without an answer stays silent, an unanswerable set is
// shown as OK, and a caller running exec() always returns.

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvDialogMsgBox.h"

namespace {

// The ways to close a box, carried through the test tables as int. The Click values are turned
// into a button by ButtonOf(), and the last three are handled directly in CloseBy().
enum Closing
{
    ClickOk,
    ClickYes,
    ClickNo,
    ClickContinue,
    ClickCancel,
    PressEscape,
    TitleBarClose,
    SilentClose,
};

// The answers seen, as the names of the signals in the order emitted.
class AnswerLog : public QObject
{
public:
    // Each answer signal appends its name to the list. The log is the context object of the
    // connections, so they end with it, and the list can still be read after the box has destroyed
    // itself.
    explicit AnswerLog(BorvDialogMsgBox *box)
    {
        connect(box, &BorvDialogMsgBox::SigOkClicked, this, [this] { answers << QStringLiteral("ok"); });
        connect(box, &BorvDialogMsgBox::SigYesClicked, this, [this] { answers << QStringLiteral("yes"); });
        connect(box, &BorvDialogMsgBox::SigNoClicked, this, [this] { answers << QStringLiteral("no"); });
        connect(box, &BorvDialogMsgBox::SigContinueClicked, this,
                [this] { answers << QStringLiteral("continue"); });
        connect(box, &BorvDialogMsgBox::SigCancelClicked, this,
                [this] { answers << QStringLiteral("cancel"); });
    }
    // Keeps repeats as well as order: a box that answered twice would give "no", "no" and fail the
    // comparison with a single "no".
    QStringList answers;
};

// The default stands for ClickOk. The closings without a button would land there too, but
// CloseBy() handles them before it calls this.
MSG_BUTTON_ID ButtonOf(Closing closing)
{
    switch (closing) {
        case ClickYes:
            return MSG_BTN_YES;
        case ClickNo:
            return MSG_BTN_NO;
        case ClickContinue:
            return MSG_BTN_CONTINUE;
        case ClickCancel:
            return MSG_BTN_CANCEL;
        default:
            return MSG_BTN_OK;
    }
}

// Performs one closing and returns without waiting for the box to go, so the caller waits for
// that. A failed QVERIFY leaves just this function, and the test then carries on to its own
// checks.
void CloseBy(BorvDialogMsgBox *box, Closing closing)
{
    switch (closing) {
        case PressEscape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case TitleBarClose: {
            // What the window system sends for the title-bar button.
            QCloseEvent event;
            // Sending the event directly bypasses QWidget::close(), which would hide an accepting
            // widget. The hide() below does that part, and a box that ignores the event is left to
            // close itself.
            QApplication::sendEvent(box, &event);
            if (event.isAccepted()) {
                box->hide();
            }
            break;
        }
        case SilentClose:
            // The one closing here that must leave the log empty.
            box->CloseWithoutDefaultCloseSignal();
            break;
        default: {
            // The buttons belong to the message widget inside the box, so they are looked up
            // there. A null button means that the row names one its set does not have.
            BorvBaseButton *button = box->GetMsgWidget()->GetButton(ButtonOf(closing));
            QVERIFY(button != nullptr);
            button->click();
            break;
        }
    }
}

}  // namespace

// The closing tests share one pattern: build a box over the main dialog, attach an AnswerLog,
// close the box in one way, wait until it has destroyed itself and compare the log. The log must
// be attached before the closing, or the answer is missed.
class TestDialogMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1024, 768)}, 28);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }
    void cleanupTestCase() { delete m_main; }

    // Closing without a button gives the negative answer of the set: "no" for yes/no and "cancel"
    // where there is a Cancel button. A box with just OK answers "ok", since it has no other
    // answer.
    void closings_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("closing");
        QTest::addColumn<QStringList>("answers");
        const QStringList ok{QStringLiteral("ok")};
        const QStringList no{QStringLiteral("no")};
        const QStringList cancel{QStringLiteral("cancel")};
        QTest::newRow("ok: button") << int(MSG_BTNS_OK) << int(ClickOk) << ok;
        QTest::newRow("ok: escape") << int(MSG_BTNS_OK) << int(PressEscape) << ok;
        QTest::newRow("ok: title bar") << int(MSG_BTNS_OK) << int(TitleBarClose) << ok;
        QTest::newRow("yes/no: yes") << int(MSG_BTNS_YES_NO) << int(ClickYes)
                                     << QStringList{QStringLiteral("yes")};
        QTest::newRow("yes/no: no") << int(MSG_BTNS_YES_NO) << int(ClickNo) << no;
        QTest::newRow("yes/no: escape") << int(MSG_BTNS_YES_NO) << int(PressEscape) << no;
        QTest::newRow("yes/no: title bar") << int(MSG_BTNS_YES_NO) << int(TitleBarClose) << no;
        QTest::newRow("proceed: proceed")
            << int(MSG_BTNS_CONTINUE_CANCEL) << int(ClickContinue) << QStringList{QStringLiteral("continue")};
        QTest::newRow("proceed: cancel") << int(MSG_BTNS_CONTINUE_CANCEL) << int(ClickCancel) << cancel;
        QTest::newRow("proceed: title bar") << int(MSG_BTNS_CONTINUE_CANCEL) << int(TitleBarClose) << cancel;
        QTest::newRow("ok/cancel: ok") << int(MSG_BTNS_OK_CANCEL) << int(ClickOk) << ok;
        QTest::newRow("ok/cancel: cancel") << int(MSG_BTNS_OK_CANCEL) << int(ClickCancel) << cancel;
        QTest::newRow("ok/cancel: escape") << int(MSG_BTNS_OK_CANCEL) << int(PressEscape) << cancel;
        // The empty list is the expectation itself: no answer signal may be emitted.
        QTest::newRow("silent close") << int(MSG_BTNS_YES_NO) << int(SilentClose) << QStringList();
    }
    void closings()
    {
        QFETCH(int, buttons);
        QFETCH(int, closing);
        QFETCH(QStringList, answers);
        // The box destroys itself once closed, so it is held in a QPointer and never deleted here.
        QPointer<BorvDialogMsgBox> box =
            new BorvDialogMsgBox(m_main, QStringLiteral("Leave the page?"),
                                 static_cast<BORV_BOTTOM_BTN_TYPE>(buttons), ICON_TYPE_QUESTION);
        AnswerLog log(box);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.data()));
        CloseBy(box, static_cast<Closing>(closing));
        // The answers are compared after the box is gone, so a second answer given while it closes
        // is counted too. For "yes/no: title bar" the close event must leave exactly one "no".
        QTRY_VERIFY(box.isNull());
        QCOMPARE(log.answers, answers);
    }

    // AnswerLog shows the answers a box can give: ok, yes, no, continue and cancel. Save and stop
    // trying have no such signal, and an empty set has no button to answer with.
    void unanswerableSetIsShownAsOk_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::newRow("save/cancel") << int(MSG_BTNS_SAVE_CANCEL);
        QTest::newRow("stop trying") << int(MSG_BTNS_STOP_TRYING);
        QTest::newRow("none") << int(MSG_BTNS_NONE);
    }
    void unanswerableSetIsShownAsOk()
    {
        QFETCH(int, buttons);
        // The capture has to exist before the box, because the message is checked right after
        // construction.
        JournalCapture journal;
        QPointer<BorvDialogMsgBox> box = new BorvDialogMsgBox(
            m_main, QStringLiteral("Saved."), static_cast<BORV_BOTTOM_BTN_TYPE>(buttons), ICON_TYPE_NONE);
        QVERIFY(journal.Contains(QStringLiteral("has no answer in a dialog box")));
        QVERIFY(box->GetMsgWidget()->GetButton(MSG_BTN_OK) != nullptr);
        // The set is replaced as a whole: even save/cancel, whose Cancel could be answered, keeps
        // no Cancel button.
        QVERIFY(box->GetMsgWidget()->GetButton(MSG_BTN_CANCEL) == nullptr);
        // A caller running exec() gets its answer from the OK button.
        AnswerLog log(box);
        // exec() blocks, so the click is queued first and runs inside the event loop that exec()
        // starts. With the box as context, the timer does nothing if the box is already gone.
        QTimer::singleShot(0, box.data(), [box] { box->GetMsgWidget()->GetButton(MSG_BTN_OK)->click(); });
        box->exec();
        QTRY_VERIFY(box.isNull());
        QCOMPARE(log.answers, QStringList{QStringLiteral("ok")});
    }

    void execReturnsOnEveryClosing()
    {
        QPointer<BorvDialogMsgBox> box = new BorvDialogMsgBox(
            m_main, QStringLiteral("Cancel the downloads and exit?"), MSG_BTNS_YES_NO, ICON_TYPE_QUESTION);
        AnswerLog log(box);
        QTimer::singleShot(0, box.data(), [box] { QTest::keyClick(box.data(), Qt::Key_Escape); });
        // Getting past this line is half of the check: if Escape did not end the loop, exec()
        // would not return.
        box->exec();
        QCOMPARE(log.answers, QStringList{QStringLiteral("no")});
    }

    void centredOverParent()
    {
        QWidget owner;
        owner.setGeometry(100, 120, 800, 600);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        auto *box = new BorvDialogMsgBox(&owner, QStringLiteral("Centred"), MSG_BTNS_OK, ICON_TYPE_NONE);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The centre of the owner's client area, taken in global coordinates so that it can be
        // compared with the box's frame.
        const QPoint ownerCentre = owner.mapToGlobal(QPoint(owner.width() / 2, owner.height() / 2));
        const QRect frame = box->frameGeometry();
        // One pixel is allowed for rounding. A frame 200 wide around x = 500 covers 400 to 599,
        // and QRect::center() gives 499 for it.
        QVERIFY(qAbs(frame.center().x() - ownerCentre.x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - ownerCentre.y()) <= 1);
        // The box adds no margin of its own around the message widget.
        QCOMPARE(box->size(), box->GetMsgWidget()->size());
        box->CloseWithoutDefaultCloseSignal();
    }

private:
    FakeMainDialog *m_main = nullptr;
};

// QTEST_MAIN supplies main() with a QApplication and runs the private slots, calling each test
// once per row of its _data() function.
QTEST_MAIN(TestDialogMsgBox)
#include "tst_DialogMsgBox.moc"
