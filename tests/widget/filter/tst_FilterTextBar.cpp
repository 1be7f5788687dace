// Filter text bar (one delayed report per pause, clearing reports an empty text), keyboard line
// edit (its button follows the focus and the keyboard) and filter button.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/keyboard/BorvKbdLineEdit.h"
#include "widget/keyboard/WidgetKeyboard.h"

namespace {

// Checks a search bar, a line edit with a keyboard button and a filter button, each as a widget of
// its own without a filter panel. SendFocus hands a focus event straight to a widget, so the focus
// handlers run without an active window and without moving the real focus. DelayTimer finds the
// bar's timer among its children, so the bar must keep one there. The delay cases count signals
// with a spy and let the event loop run until the report arrives; the rest read state right after
// each step.
void SendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
}

QTimer *DelayTimer(BorvFilterTextBar *bar)
{
    return bar->findChild<QTimer *>();
}

}  // namespace

class tst_FilterTextBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void typedBurstReportsOnce()
    {
        BorvFilterTextBar bar;
        QSignalSpy delayed(&bar, &BorvFilterTextBar::SigDelayTextChanged);
        QTest::keyClicks(&bar, QStringLiteral("lobby"));
        // Nothing while the text keeps changing; one report once it rests.
        QCOMPARE(delayed.count(), 0);
        // The timer runs while the count is still 0, so the report is pending rather than lost.
        QVERIFY(DelayTimer(&bar)->isActive());
        QCOMPARE(DelayTimer(&bar)->interval(), 100);
        // Runs the event loop until the count is reached or the time limit passes; without it the
        // timer could not fire.
        QTRY_COMPARE(delayed.count(), 1);
        QCOMPARE(delayed.at(0).at(0).toString(), QStringLiteral("lobby"));
        // The timer stops after the report, so a resting text is not reported again.
        QVERIFY(!DelayTimer(&bar)->isActive());
    }

    void clearButtonReportsEmptyTextAndTakesFocus()
    {
        QWidget window;
        auto *bar = new BorvFilterTextBar(&window);
        window.show();
        bar->setText(QStringLiteral("door"));
        QSignalSpy delayed(bar, &BorvFilterTextBar::SigDelayTextChanged);
        // setText() starts the delay too. Its report is awaited and dropped, so the count after
        // the click belongs to the clear button alone.
        QTRY_COMPARE(delayed.count(), 1);
        delayed.clear();
        QPushButton *clean = bar->GetCleanBtn();
        QVERIFY(clean && !clean->isHidden());
        QTest::mouseClick(clean, Qt::LeftButton);
        QCOMPARE(bar->text(), QString());
        QTRY_COMPARE(delayed.count(), 1);
        QCOMPARE(delayed.at(0).at(0).toString(), QString());
        // QWidget::focusWidget() names the window's focus child even when the window is not
        // active, so this needs no activation.
        QCOMPARE(window.focusWidget(), bar);
    }

    void sizesAndPlaceholder()
    {
        BorvFilterTextBar fixed(nullptr, false);
        // Equal minimum and maximum sizes make the bar fixed; the stretching one below keeps only
        // the height of 28.
        QCOMPARE(fixed.minimumSize(), QSize(200, 28));
        QCOMPARE(fixed.maximumSize(), QSize(200, 28));
        QCOMPARE(fixed.placeholderText(), QStringLiteral("Search"));
        QCOMPARE(fixed.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(int(fixed.Validate()), 0);

        BorvFilterTextBar stretching(nullptr, true);
        QCOMPARE(stretching.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(stretching.height(), 28);
    }

    void focusInAndBorderLess()
    {
        BorvFilterTextBar bar;
        QSignalSpy focused(&bar, &BorvFilterTextBar::SigFocusIn);
        SendFocus(&bar, QEvent::FocusIn);
        QCOMPARE(focused.count(), 1);
        bar.SetBorderLess(true);
        QVERIFY(bar.IsBorderLess());
        QCOMPARE(bar.property("BorderLess").toBool(), true);
    }

    void keyboardButtonFollowsFocus_data()
    {
        QTest::addColumn<bool>("withKeyboard");
        QTest::newRow("with keyboard") << true;
        QTest::newRow("without keyboard") << false;
    }
    // Without a keyboard the button still appears on focus and toggles when clicked, but nothing
    // opens. The WidgetKeyboard exists in both rows and is merely not passed to the edit in the
    // second, so it has to stay hidden there.
    void keyboardButtonFollowsFocus()
    {
        QFETCH(bool, withKeyboard);
        QWidget window;
        auto *keyboard = new WidgetKeyboard(&window);
        keyboard->hide();
        auto *edit = new BorvKbdLineEdit(&window, withKeyboard ? keyboard : nullptr, VTYPE_NAME, false, -1);
        window.show();
        BorvBaseButton *button = edit->GetKbdButton();
        QVERIFY(button->isHidden());
        QVERIFY(button->isCheckable());
        QCOMPARE(button->size(), QSize(24, 24));
        // The right margin is the button's width of 24 plus 2, so typed text does not run under
        // the button.
        QCOMPARE(edit->textMargins().right(), 26);
        QCOMPARE(int(edit->GetKbdType()), 0);

        SendFocus(edit, QEvent::FocusIn);
        QVERIFY(!button->isHidden());
        QVERIFY(!button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(keyboard->isVisible(), withKeyboard);

        SendFocus(edit, QEvent::FocusOut);
        QVERIFY(button->isHidden());
        // No check on focus-out here: the sign-in fields check on their own terms.
        QCOMPARE(int(edit->GetInvalidReason()), 0);

        // The button's state mirrors the keyboard when the field gains the focus again.
        if (withKeyboard) {
            // Sets the keyboard's visibility from outside, so the next focus-in has to read it
            // afresh instead of trusting the last click: hidden gives unchecked, shown gives
            // checked.
            keyboard->hide();
            SendFocus(edit, QEvent::FocusIn);
            QVERIFY(!button->isChecked());
            keyboard->show();
            SendFocus(edit, QEvent::FocusIn);
            QVERIFY(button->isChecked());
        }
    }

    // Works with neither parent nor keyboard, so Return does not depend on a keyboard being
    // attached.
    void returnEmitsEnterPressed()
    {
        BorvKbdLineEdit edit(nullptr, nullptr);
        QSignalSpy enter(&edit, &BorvKbdLineEdit::SigEnterPressed);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
        QVERIFY(edit.IsLight());
        edit.SetLight(false);
        QCOMPARE(edit.property("Light").toBool(), false);
    }

    void filterButton()
    {
        BorvFilterButton button;
        QVERIFY(button.isCheckable());
        QCOMPARE(button.height(), 28);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        // SearchIcon() is static and must find its image without a button instance, which an icon
        // that is not null shows.
        QVERIFY(!BorvFilterButton::SearchIcon().isNull());
    }
};

QTEST_MAIN(tst_FilterTextBar)
#include "tst_FilterTextBar.moc"
