// Check box, radio button, switch and image toggle button.

#include <QPixmap>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/SwitchButton.h"

namespace {

// A clickable row: counts the mouse releases that reach it.
class Row : public QWidget
{
public:
    // Qt passes a mouse event on to the parent widget when the child ignores it, so this rises
    // only for a release that the child left unhandled.
    int releases = 0;

protected:
    // The base handler is not called; the event stays accepted and goes no further up than this
    // row.
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

// One value per change that can alter a size hint. The data rows carry it as a plain int, which
// needs no metatype registration, and the test casts it back.
enum HintStep
{
    HintTextLonger,
    HintFontBold,
    HintOwnSheet,
    HintParentSheet,
    HintIcon,
    HintIconSize,
    HintChecked,
    HintDisabled,
    HintPropertyRepolish,
};

// Makes exactly one change to the box. The size hint test calls it with the same step on two
// boxes, so any difference left between them comes from when each was first asked. The icon
// matters to HintIcon alone.
void ApplyHintStep(BorvCheckBox *box, HintStep step, const QPixmap &icon)
{
    switch (step) {
        case HintTextLonger:
            box->setText(QStringLiteral("A much longer text than before"));
            break;
        case HintFontBold: {
            QFont font = box->font();
            font.setBold(true);  // the application sheet fixes the size, not the weight
            box->setFont(font);
            break;
        }
        case HintOwnSheet:
            box->setStyleSheet(QStringLiteral("BorvCheckBox { padding-left: 30px; }"));
            break;
        // Here the box itself gets no call at all; the change reaches it through its parent. Both
        // boxes of the test therefore need parents of their own.
        case HintParentSheet:
            box->parentWidget()->setStyleSheet(QStringLiteral("BorvCheckBox { padding-left: 30px; }"));
            break;
        case HintIcon:
            box->setIcon(icon);
            break;
        case HintIconSize:
            box->setIconSize(QSize(40, 40));
            break;
        case HintChecked:
            box->setChecked(true);
            break;
        case HintDisabled:
            box->setEnabled(false);
            break;
        // Setting a dynamic property does not make Qt match the style sheet again. Unpolish
        // followed by polish does that, so the property has to be set first.
        case HintPropertyRepolish:
            box->setProperty("Wide", true);
            box->style()->unpolish(box);
            box->style()->polish(box);
            break;
    }
}

// Asks the style how much width is left for the label once the indicator and its spacing are taken
// off. The elision test feeds this width to elidedText() to work out the text it expects.
int CheckBoxContentsWidth(BorvCheckBox *box)
{
    QStyleOptionButton option;
    // Fills in the rectangle, state and font metrics, but it knows nothing of buttons; the text
    // has to be added by hand.
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
}

}  // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// builds the table for the slot of the same name, which then runs once for each row.
class TestToggles : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes QtTest skip the test functions, so none of them runs without the
    // environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void fixedWidthCheckBoxElides()
    {
        QWidget parent;
        auto *box = new BorvCheckBox(&parent);
        // Shown before the size changes: Qt holds back the resize event of a hidden widget until
        // it is shown, and the elision would then not have happened yet.
        parent.show();
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setFixedWidth(110);
        const QString text = QStringLiteral("Enable recording on <motion> & audio events");
        box->setText(text);
        QCOMPARE(box->GetCompleteText(), text);
        QCOMPARE(box->text(),
                 box->fontMetrics().elidedText(text, Qt::ElideRight, CheckBoxContentsWidth(box)));
        // Keeps the comparison above meaningful. Had 110 pixels been enough, elidedText() would
        // have returned the text unchanged and a box that never elides would pass too.
        QVERIFY(box->text() != text);
        // The tooltip shows the name literally, not as markup.
        QCOMPARE(ShownToolTip(box->toolTip()), text);
        box->setFixedWidth(600);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->toolTip(), QString());
    }

    // Unlike the fixed-width box, this one keeps its own size policy, and setText() leaves the
    // whole text in place even at 90 pixels. Shortening starts with the next resize.
    void expandingCheckBoxShowsWholeTextUntilResized()
    {
        QWidget parent;
        auto *box = new BorvCheckBox(&parent);
        parent.show();
        box->resize(90, 28);
        const QString text = QStringLiteral("Notify me when the storage is almost full");
        box->setText(text);
        QCOMPARE(box->text(), text);
        // Wider than before and still too narrow. The size must differ from 90, since resizing to
        // the same size sends no resize event.
        box->resize(100, 28);
        QVERIFY(box->text() != text);
        QCOMPARE(box->GetCompleteText(), text);
        // The complete text is kept: a wider box shows it again.
        box->resize(700, 28);
        QCOMPARE(box->text(), text);
    }

    void callerTooltipDoesNotReplaceTheText()
    {
        QWidget parent;
        auto *box = new BorvCheckBox(QStringLiteral("Short"), &parent);
        parent.show();
        box->setToolTip(QStringLiteral("Explains the option"));
        // Comes after setToolTip() on purpose: the resize makes the box work out its shown text
        // again, and the caller's tooltip must not be taken for that text.
        box->resize(300, 28);
        QCOMPARE(box->text(), QStringLiteral("Short"));
    }

    void sizeHintMeasuresTheCompleteText()
    {
        QWidget parent;
        auto *narrow = new BorvCheckBox(&parent);
        auto *wide = new BorvCheckBox(&parent);
        parent.show();
        narrow->resize(80, 28);
        wide->resize(800, 28);
        const QString text = QStringLiteral("Keep the original aspect ratio of every view");
        narrow->setText(text);
        wide->setText(text);
        // One pixel more than the 80 set above is enough to send a resize event, and with it the
        // narrow box shortens its text.
        narrow->resize(81, 28);
        // The two boxes must really show different texts here, otherwise equal hints would not
        // prove that the complete text is measured.
        QVERIFY(narrow->text() != wide->text());
        QCOMPARE(narrow->sizeHint(), wide->sizeHint());
    }

    // The kept size hint against a box given the same state before it was first asked: a change
    // that can alter the size must not leave the first box with its earlier answer.
    void keptSizeHintFollowsEachChange_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<int>("step");
        const QString plain;
        QTest::newRow("text") << plain << false << int(HintTextLonger);
        QTest::newRow("bold font") << plain << false << int(HintFontBold);
        QTest::newRow("own style sheet") << plain << false << int(HintOwnSheet);
        QTest::newRow("parent's style sheet") << plain << false << int(HintParentSheet);
        QTest::newRow("icon") << plain << false << int(HintIcon);
        // This row starts with an icon on both boxes, because an icon size has no effect to
        // measure without an icon.
        QTest::newRow("icon size") << plain << true << int(HintIconSize);
        // In this row and the two after it the padding hangs on a selector that does not match at
        // first. The step makes it match, and the hint changes through the sheet.
        QTest::newRow("checked, sheet pads it")
            << QStringLiteral("BorvCheckBox:checked { padding-left: 30px; }") << false << int(HintChecked);
        QTest::newRow("disabled, sheet pads it")
            << QStringLiteral("BorvCheckBox:disabled { padding-left: 30px; }") << false << int(HintDisabled);
        QTest::newRow("property and repolish, sheet pads it")
            << QStringLiteral("BorvCheckBox[Wide=\"true\"] { padding-left: 30px; }") << false
            << int(HintPropertyRepolish);
    }
    void keptSizeHintFollowsEachChange()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, withIcon);
        QFETCH(int, step);
        QWidget asked;
        QWidget fresh;
        // Each box has a window of its own, so one can be shown and asked early while the other
        // stays hidden, and a sheet set on one parent does not reach the other box.
        BorvCheckBox *boxes[2] = {new BorvCheckBox(QStringLiteral("Short"), &asked),
                                  new BorvCheckBox(QStringLiteral("Short"), &fresh)};
        QPixmap icon(40, 40);
        icon.fill(Qt::red);
        // The sheet and the icon belong to the starting state, so both boxes get them before the
        // first hint is read.
        for (BorvCheckBox *box : boxes) {
            box->setStyleSheet(sheet);
            if (withIcon) {
                box->setIcon(icon);
            }
        }
        asked.show();
        // Asking now is the point of the test: it gives this box an earlier answer to hold on to.
        // The other box is not asked until the step is done.
        const QSize before = boxes[0]->sizeHint();
        for (BorvCheckBox *box : boxes) {
            ApplyHintStep(box, HintStep(step), icon);
        }
        fresh.show();
        // Guards the row itself. If the step left the size alone, a stale hint would equal a new
        // one and the last comparison could not fail.
        QVERIFY2(boxes[1]->sizeHint() != before, "the step does not change the size; the row shows nothing");
        QCOMPARE(boxes[0]->sizeHint(), boxes[1]->sizeHint());
    }

    void clickInARowStaysInTheCheckBox()
    {
        Row row;
        auto *box = new BorvCheckBox(QStringLiteral("Select"), &row);
        box->resize(120, 28);
        row.resize(300, 40);
        row.show();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 14));
        QVERIFY(box->isChecked());
        QCOMPARE(row.releases, 0);
    }

    // Walks through two separate questions: IsDirty() compares the current state with the
    // committed one, while IsDefault() asks whether the box is unchecked. GetDefault() returns the
    // committed state.
    void checkBoxRevertable()
    {
        BorvCheckBox box;
        QVERIFY(box.IsDefault());
        box.setChecked(true);
        QVERIFY(box.IsDirty());
        QVERIFY(!box.IsDefault());
        box.CommitChange();
        QVERIFY(box.GetDefault());
        QVERIFY(!box.IsDirty());
        QVERIFY(!box.IsDefault());  // checked, however committed
        box.setChecked(false);
        box.Revert();
        QVERIFY(box.isChecked());
        // Reset goes further than Revert: it unchecks the box and also moves the committed state
        // back, so the box ends up clean with GetDefault() false.
        box.Reset();
        QVERIFY(!box.isChecked());
        QVERIFY(!box.IsDirty());
        QVERIFY(!box.GetDefault());
    }

    // The last two columns follow from the first two: dirty is committed != current, and isDefault
    // is !current. Committed true with current false thus gives dirty and default at once.
    void radioButtonRevertable_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("clean, unchecked") << false << false << false << true;
        QTest::newRow("clean, checked") << true << true << false << false;
        QTest::newRow("dirty, checked") << false << true << true << false;
        QTest::newRow("dirty, unchecked") << true << false << true << true;
    }
    void radioButtonRevertable()
    {
        QFETCH(bool, committed);
        QFETCH(bool, current);
        QFETCH(bool, dirty);
        QFETCH(bool, isDefault);
        QWidget parent;
        auto *radio = new BorvRadioButton(QStringLiteral("Daily"), &parent);
        // Radio buttons under one parent exclude each other by default. The second button is
        // needed because the checked one of such a group cannot be unchecked by setChecked(false).
        auto *other = new BorvRadioButton(QStringLiteral("Weekly"), &parent);
        radio->setChecked(committed);
        other->setChecked(!committed);
        radio->CommitChange();
        // In the row that goes from checked to unchecked this call has no effect; checking the
        // other button in the next line is what unchecks this one.
        radio->setChecked(current);
        other->setChecked(!current);
        QCOMPARE(radio->IsDirty(), dirty);
        QCOMPARE(radio->IsDefault(), isDefault);
        // In the row with committed false and current true, Revert has to uncheck the checked
        // button of an exclusive group, which a bare setChecked(false) would not manage.
        radio->Revert();
        QCOMPARE(radio->isChecked(), committed);
        QVERIFY(!radio->IsDirty());
        // Reset returns to the initial, unchecked state, even in an exclusive row.
        radio->Reset();
        QVERIFY(!radio->isChecked());
        QVERIFY(!radio->IsDirty());
        QVERIFY(radio->IsDefault());
        // However Reset gets the button unchecked, the exclusivity must be in force again
        // afterwards, or two buttons of the row could be checked together.
        QVERIFY(radio->autoExclusive());
    }

    // The button is never shown, so both values have to be there without a first showing. Alpha 0
    // means a fully transparent brush.
    void radioButtonSetUp()
    {
        BorvRadioButton radio(QStringLiteral("Hourly"));
        QCOMPARE(radio.minimumHeight(), 28);
        QCOMPARE(radio.palette().brush(QPalette::Disabled, QPalette::Light).color().alpha(), 0);
    }

    void switchClicks_data()
    {
        QTest::addColumn<bool>("startOn");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("endOn");
        QTest::addColumn<int>("emitted");
        QTest::newRow("left turns on") << false << int(Qt::LeftButton) << true << 1;
        QTest::newRow("left turns off") << true << int(Qt::LeftButton) << false << 1;
        QTest::newRow("right does nothing") << false << int(Qt::RightButton) << false << 0;
    }
    void switchClicks()
    {
        QFETCH(bool, startOn);
        QFETCH(int, button);
        QFETCH(bool, endOn);
        QFETCH(int, emitted);
        SwitchButton toggle;
        toggle.SetOn(startOn);
        toggle.show();
        // Created after SetOn(), so the spy sees just what the mouse causes.
        QSignalSpy spy(&toggle, &SwitchButton::SigToggleBtn);
        QTest::mousePress(&toggle, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(toggle.IsOn(), startOn);  // nothing happens on the press
        QTest::mouseRelease(&toggle, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(toggle.IsOn(), endOn);
        QCOMPARE(spy.count(), emitted);
        // Without an emission the spy is empty and at(0) would be out of range.
        if (emitted) {
            QCOMPARE(spy.at(0).at(0).toBool(), endOn);
        }
    }

    // Two releases arrive, but the second belongs to the double click and must not switch back:
    // the switch ends up on, with one signal.
    void switchDoubleClickTogglesOnce()
    {
        SwitchButton toggle;
        toggle.show();
        QSignalSpy spy(&toggle, &SwitchButton::SigToggleBtn);
        // What Qt delivers for a double click: press, release, double click, release.
        QTest::mousePress(&toggle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&toggle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseDClick(&toggle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&toggle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(toggle.IsOn());
        QCOMPARE(spy.count(), 1);
        // The next click works as usual.
        QTest::mouseClick(&toggle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!toggle.IsOn());
        QCOMPARE(spy.count(), 2);
    }

    void switchReleaseOutsideDoesNothing()
    {
        QWidget parent;
        auto *toggle = new SwitchButton(&parent);
        parent.resize(200, 100);
        parent.show();
        QSignalSpy spy(toggle, &SwitchButton::SigToggleBtn);
        QTest::mousePress(toggle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // The point is relative to the switch. At 64 by 24 pixels the switch does not contain
        // (120, 60), though the parent does.
        QTest::mouseRelease(toggle, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
        QVERIFY(!toggle->IsOn());
        QCOMPARE(spy.count(), 0);
    }

    void setOnIsSilentAndMovesTheThumb()
    {
        SwitchButton toggle;
        QSignalSpy spy(&toggle, &SwitchButton::SigToggleBtn);
        QCOMPARE(toggle.size(), QSize(64, 24));
        // QRect built from two points includes both corners. The thumb is 26 by 22 pixels with a
        // margin of 1; switched on it spans columns 37 to 62, which leaves column 63 as the margin
        // on the right.
        QCOMPARE(toggle.GetThumbRect(), QRect(QPoint(1, 1), QPoint(26, 22)));
        toggle.SetOn(true);
        QCOMPARE(toggle.GetThumbRect(), QRect(QPoint(37, 1), QPoint(62, 22)));
        QCOMPARE(spy.count(), 0);
    }

    // Hovering darkens the last colour of the gradient for an enabled switch; a disabled one keeps
    // the plain colour even when the mouse moves over it. The first colour is the same in each
    // row.
    void switchGradient_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<QString>("end");
        QTest::newRow("enabled") << true << false << "#ebf0f5";
        QTest::newRow("enabled, hovered") << true << true << "#e6ebf0";
        QTest::newRow("disabled, moved over") << false << true << "#ebf0f5";
    }
    void switchGradient()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, hover);
        QFETCH(QString, end);
        SwitchButton toggle;
        toggle.setEnabled(enabled);
        toggle.show();
        if (hover) {
            QTest::mouseMove(&toggle, QPoint(20, 10));
            // Sent directly as well, so the handler runs within this call and does not depend on
            // what the platform makes of the moved cursor.
            QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&toggle, &move);
        }
        const QGradientStops stops = toggle.GetThumbGradient().stops();
        QCOMPARE(stops.first().second.name(), QStringLiteral("#f5faff"));
        QCOMPARE(stops.last().second.name(), end);
    }

    void imageToggleTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "MiniPlayStop";
        QTest::newRow("1") << 1 << "MediumPlayStop";
        QTest::newRow("2") << 2 << "RecordMic";
        QTest::newRow("7") << 7 << "";
    }
    // The name is read twice, through the getter and through the property system, where a style
    // sheet selector can find it.
    void imageToggleTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        BorvImgToggleButton button(nullptr, IMG_TOGGLE_BUTTON_TYPE(type));
        QVERIFY(button.isCheckable());
        QCOMPARE(button.GetType(), name);
        QCOMPARE(button.property("Type").toString(), name);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestToggles)
#include "tst_Toggles.moc"
