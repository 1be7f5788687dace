// The check-box confirmation window and the radio-choice window: the positive button follows the
// tick (also through the check text), the answers and closings of each type, and the radio
// window's chosen index.

#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvRadioMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"

namespace {

// Sends a press without a release, so a label passes only if it reacts to the press itself.
// sendEvent() delivers before it returns, which lets the caller check the result on the next line.
void PressLeft(QWidget *widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Receives the radio window's OK and Cancel through old-style slots, as callers do.
class Caller : public QObject
{
    Q_OBJECT
public:
    int oks = 0;
    int cancels = 0;

public slots:
    void SlotOk() { ++oks; }
    void SlotCancel() { ++cancels; }
};

}  // namespace

// The main dialog is set up once and stays for all tests, while each test makes its own box. A box
// that closes on an answer is held in a QPointer, which turns null when the box is destroyed. The
// other boxes are deleted by the test.
class TestChoiceBoxes : public QObject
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

    // needsTick says whether the positive button starts disabled. It is the one expectation that
    // differs by type, besides which button is the positive one.
    void positiveButtonFollowsTheTick_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("needsTick");
        QTest::newRow("confirm") << int(BorvSingleChkMsgBox::CHK_BTNS_CONFIRM) << int(BOTTOM_BTN_YES) << true;
        QTest::newRow("ok") << int(BorvSingleChkMsgBox::CHK_BTNS_OK) << int(BOTTOM_BTN_OK) << false;
        QTest::newRow("ok when checked")
            << int(BorvSingleChkMsgBox::CHK_BTNS_OK_WHEN_CHECKED) << int(BOTTOM_BTN_OK) << true;
        // The value 9 is cast to the button type to check that such a box still gets an OK button,
        // enabled without a tick.
        QTest::newRow("unknown acts as ok") << 9 << int(BOTTOM_BTN_OK) << false;
    }
    void positiveButtonFollowsTheTick()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(bool, needsTick);
        // The last constructor argument is the starting tick. It is false here, so the positive
        // button is first seen in its unticked state.
        QPointer<BorvSingleChkMsgBox> box =
            new BorvSingleChkMsgBox(QStringLiteral("Delete server"), QStringLiteral("Delete the server?"),
                                    QStringLiteral("I understand the recordings are lost."),
                                    static_cast<BorvSingleChkMsgBox::BTN_TYPE>(type), false);
        BorvBaseButton *positive = box->GetButton(static_cast<BOTTOM_BUTTON_ID>(button));
        QVERIFY(positive != nullptr);
        // For "confirm" needsTick is true, so the button goes disabled, enabled, disabled over the
        // three checks below. For "ok" it stays enabled throughout.
        QCOMPARE(positive->isEnabled(), !needsTick);
        // The check text toggles the box like the box itself.
        PressLeft(box->GetCheckTextLabel());
        QVERIFY(box->GetCheckBox()->isChecked());
        QVERIFY(positive->isEnabled());
        // The second toggle goes through the check box itself and takes the tick away again, so
        // the button must return to its first state.
        box->GetCheckBox()->click();
        QCOMPARE(positive->isEnabled(), !needsTick);
        // No answer was given, so nothing has closed the box and the test has to delete it.
        delete box;
    }

    void confirmMasksAndStaysOpen()
    {
        // The box starts ticked because the Yes button of this type is disabled without a tick,
        // and click() on a disabled button does nothing.
        QPointer<BorvSingleChkMsgBox> box = new BorvSingleChkMsgBox(
            QStringLiteral("Stop failover"), QStringLiteral("Stop failover?"),
            QStringLiteral("Recording pauses."), BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, true);
        box->show();
        QSignalSpy confirms(box.data(), &BorvSingleChkMsgBox::SigConfirm);
        box->GetButton(BOTTOM_BTN_YES)->click();
        QCOMPARE(confirms.count(), 1);
        // Checked before the box is used again: had Yes destroyed it, the pointer would be null
        // and the next line would crash.
        QVERIFY(!box.isNull());
        QVERIFY(box->isVisible());
        box->GetButton(BOTTOM_BTN_NO)->click();
        // Waits with the event loop running, so the test passes whether the box is destroyed at
        // once or by a deferred delete.
        QTRY_VERIFY(box.isNull());
    }

    void okReportsTheTickAndCloses_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void okReportsTheTickAndCloses()
    {
        QFETCH(bool, checked);
        // The plain OK type is used because its button is enabled in both rows, so the unticked
        // answer can be given too.
        QPointer<BorvSingleChkMsgBox> box = new BorvSingleChkMsgBox(
            QStringLiteral("Unpair"), QStringLiteral("Unpair the server?"),
            QStringLiteral("Also forget its settings"), BorvSingleChkMsgBox::CHK_BTNS_OK, checked);
        box->show();
        QSignalSpy oks(box.data(), &BorvSingleChkMsgBox::SigOk);
        box->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(oks.count(), 1);
        // The first argument of the first emission carries the tick. The spy keeps its own copy,
        // so it does not depend on the box still existing.
        QCOMPARE(oks.at(0).at(0).toBool(), checked);
        QTRY_VERIFY(box.isNull());
    }

    // The slots are passed as SLOT() strings and looked up by name at run time. A renamed slot
    // would still compile, and only the counts below would show it.
    void radioChoices()
    {
        Caller caller;
        BorvRadioMsgWidget *box = BorvRadioMsgWidget::CreateRadioMsgBox(
            QStringLiteral("Remove tasks"), QStringLiteral("What happens to the archived files?"),
            {QStringLiteral("Keep them"), QStringLiteral("Delete them"), QStringLiteral("Ask each time")},
            &caller, SLOT(SlotOk()), SLOT(SlotCancel()), nullptr);
        // The window is created hidden and without a choice: the caller shows it, and -1 means
        // that no radio button is checked.
        QVERIFY(box->isHidden());
        QCOMPARE(box->CheckedIndex(), -1);
        box->SetCheckedIndex(2);
        QCOMPARE(box->CheckedIndex(), 2);
        box->SetCheckedIndex(0);
        QCOMPARE(box->CheckedIndex(), 0);
        // Three choices give the valid indexes 0 to 2. Both 3 and -1 are ignored, so the choice
        // stays 0 and -1 cannot be used to clear it.
        box->SetCheckedIndex(3);
        box->SetCheckedIndex(-1);
        QCOMPARE(box->CheckedIndex(), 0);
        box->show();
        box->GetButton(BOTTOM_BTN_OK)->click();
        box->GetButton(BOTTOM_BTN_CANCEL)->click();
        // Closing the window counts as Cancel. After the OK click oks is 1, after the Cancel click
        // cancels is 1, and this signal brings cancels to 2.
        emit box->SigCloseClicked();
        QCOMPARE(caller.oks, 1);
        QCOMPARE(caller.cancels, 2);
        // The buttons leave closing to the caller.
        QVERIFY(box->isVisible());
        box->SetCustomData(42);
        QCOMPARE(box->CustomData().toInt(), 42);
        delete box;
    }

private:
    // Stays null if initTestCase() fails before creating the dialog, and cleanupTestCase() may
    // then still delete it.
    FakeMainDialog *m_main = nullptr;
};

// The classes with Q_OBJECT are defined in this .cpp, so the moc output has to be included after
// them.
QTEST_MAIN(TestChoiceBoxes)
#include "tst_ChoiceBoxes.moc"
