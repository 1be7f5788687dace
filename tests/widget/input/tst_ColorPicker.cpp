// Colour picker and colour field: a click on a swatch sets the field's text and closes the menu
// with each signal once, a click on the chosen swatch changes nothing, typed colours move the
// chosen swatch (compared in upper case), illegal texts are held back with the reason as
// tooltip, the revert protocol keeps swatches and colour in step, a list that does not fill the
// grid leaves the picker empty, and the swatches' looks.

#include <QSignalSpy>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/ColorButton.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvColorPicker.h"
#include "widget/input/BorvColorPickerMenu.h"
#include "widget/input/BorvLineEdit.h"

namespace {

// Returns a list rather than one colour, so that two swatches checked at once, or none, show up in
// the comparison.
QStringList Checked(const BorvColorPicker *picker)
{
    QStringList colours;
    for (ColorButton *button : picker->GetButtons()) {
        if (button->isChecked()) {
            colours << button->GetColor();
        }
    }
    return colours;
}

// The comparison is exact, case included, so the colour must be given in upper case like the
// palette. Returns null if no swatch has it.
ColorButton *Swatch(const BorvColorPicker *picker, const QString &colour)
{
    for (ColorButton *button : picker->GetButtons()) {
        if (button->GetColor() == colour) {
            return button;
        }
    }
    return nullptr;
}

// A window holding one colour field at the top left, its menu open.
struct Fixture
{
    // The window owns the field as its child; menu and picker are only borrowed from the field, so
    // none of the pointers outlives the fixture. The menu is not shown here: a case that needs it
    // open calls showPopup itself.
    Fixture()
    {
        window.resize(500, 400);
        field = new BorvColorField(&window);
        field->setGeometry(10, 10, 120, 24);
        window.show();
        menu = field->GetMenu();
        picker = menu->GetPicker();
    }
    QWidget window;
    BorvColorField *field = nullptr;
    BorvColorPickerMenu *menu = nullptr;
    BorvColorPicker *picker = nullptr;
};

// Exactly fills the 2 x 2 grid used by the cases that build a picker of their own.
const QStringList kFour{"#111111", "#222222", "#333333", "#444444"};

}  // namespace

// The cases share no widgets: each builds its own fixture, picker or button, so they can run in
// any order once initTestCase has set up the environment.
class tst_ColorPicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void paletteGrid()
    {
        Fixture f;
        QCOMPARE(f.picker->GetButtons().size(), 40);
        QCOMPARE(f.picker->GetButtons().first()->GetColor(), QStringLiteral("#000000"));
        // A colour from the middle is checked along with both ends, so a palette with the right
        // length but a changed order is noticed.
        QCOMPARE(f.picker->GetButtons().at(19)->GetColor(), QStringLiteral("#2B9963"));
        QCOMPARE(f.picker->GetButtons().last()->GetColor(), QStringLiteral("#FFFFFF"));
        QCOMPARE(f.picker->GetButtons().first()->size(), QSize(18, 18));
        QCOMPARE(f.field->GetLineEdit()->height(), 24);
        QVERIFY(!f.menu->isVisible());
    }

    // "colourSignals" is the count expected from all three spies: the picker's colour signal and
    // the field's text and colour signals.
    void clickSetsTextAndCloses_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("colourSignals");
        QTest::newRow("another swatch") << "#FF0000"
                                        << "#3366FF" << 1;
        // The start colour has no swatch, so none is checked before the click and there is no old
        // choice to clear.
        QTest::newRow("first choice from a colour not in the palette") << "#123456"
                                                                       << "#000080" << 1;
        // Clicking the chosen swatch must not uncheck it and sends no signal, yet the menu still
        // closes.
        QTest::newRow("the chosen swatch") << "#FF0000"
                                           << "#FF0000" << 0;
    }

    void clickSetsTextAndCloses()
    {
        QFETCH(QString, start);
        QFETCH(QString, clicked);
        QFETCH(int, colourSignals);
        Fixture f;
        // The start colour is set before the spies exist, so its own signals are not counted.
        f.field->SelectColor(start);
        QSignalSpy text(f.field, &BorvColorField::SigTextChanged);
        QSignalSpy colour(f.field, &BorvColorField::SigColorChanged);
        QSignalSpy pickerColour(f.picker, &BorvColorPicker::SigColorChanged);
        f.field->showPopup();
        QVERIFY(f.menu->isVisible());
        ColorButton *swatch = Swatch(f.picker, clicked);
        QVERIFY(swatch);
        QTest::mouseClick(swatch, Qt::LeftButton);
        QCOMPARE(f.field->GetText(), clicked);
        QCOMPARE(Checked(f.picker), QStringList{clicked});
        QCOMPARE(f.picker->GetColor(), clicked);
        QVERIFY(!f.menu->isVisible());
        QCOMPARE(pickerColour.count(), colourSignals);
        QCOMPARE(text.count(), colourSignals);
        QCOMPARE(colour.count(), colourSignals);
        // With no signal the spy is empty, and first() on an empty list is not allowed.
        if (colourSignals) {
            QCOMPARE(colour.first().first().toString(), clicked);
        }
    }

    // The picker announces the new colour before it stores it: a receiver that calls GetColor
    // inside the signal still gets the old one. Here the swatch at index 2 is clicked, the
    // receiver sees #111111, and only afterwards does GetColor return #333333.
    void colourSignalBeforeCurrentColour()
    {
        BorvColorPicker picker(nullptr, 20, 0, 2, 2, false, kFour);
        picker.SlotSelectColor(QStringLiteral("#111111"));
        QString seen;
        connect(&picker, &BorvColorPicker::SigColorChanged, this,
                [&](const QString &) { seen = picker.GetColor(); });
        QTest::mouseClick(picker.GetButtons().at(2), Qt::LeftButton);
        QCOMPARE(seen, QStringLiteral("#111111"));
        QCOMPARE(picker.GetColor(), QStringLiteral("#333333"));
    }

    // "checked" is empty when no swatch matches. "typeIt" chooses between key strokes, which pass
    // the input filter, and setting the text from code, which goes around it.
    void typedColourMovesSwatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("legal");
        QTest::addColumn<bool>("typeIt");
        // Typing passes "#RGB" on the way, itself a legal colour: only the last text is checked.
        QTest::newRow("palette, lower case") << "#ff9900" << QStringList{"#FF9900"} << true << true;
        QTest::newRow("palette, upper case") << "#33CCCC" << QStringList{"#33CCCC"} << true << true;
        // A legal colour need not be in the palette: it is announced, but no swatch is checked.
        QTest::newRow("not in the palette") << "#123456" << QStringList{} << true << true;
        QTest::newRow("too short") << "#12345" << QStringList{} << false << true;
        // The input filter refuses these keys; a caller's text still has to be held back.
        QTest::newRow("not hexadecimal, set") << "#GG0000" << QStringList{} << false << false;
        QTest::newRow("a name, set") << "red" << QStringList{} << false << false;
        QTest::newRow("palette, set") << "#cc99ff" << QStringList{"#CC99FF"} << true << false;
    }

    void typedColourMovesSwatch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, checked);
        QFETCH(bool, legal);
        QFETCH(bool, typeIt);
        Fixture f;
        f.field->SelectColor(QStringLiteral("#000000"));
        // Starts with a checked swatch, so the rows expecting none also prove that the old choice
        // is cleared.
        QCOMPARE(Checked(f.picker), QStringList{"#000000"});
        QSignalSpy text(f.field, &BorvColorField::SigTextChanged);
        QSignalSpy colour(f.field, &BorvColorField::SigColorChanged);
        if (typeIt) {
            f.field->GetLineEdit()->clear();
            QTest::keyClicks(f.field->GetLineEdit(), typed);
            // One text signal comes from clear() and one from each key: "#ff9900" has 7 characters
            // and gives 8 signals.
            QCOMPARE(text.count(), typed.size() + 1);
        } else {
            f.field->SelectColor(typed);
            QCOMPARE(text.count(), 1);
            // The text signal comes for any text, the colour signal only for a legal one.
            QCOMPARE(colour.count(), legal ? 1 : 0);
        }
        QCOMPARE(f.field->GetText(), typed);
        QCOMPARE(Checked(f.picker), checked);
        // The picker holds the text in upper case even when it is illegal: "red" is kept as "RED".
        QCOMPARE(f.picker->GetColor(), typed.toUpper());
        // The signal carries the text as typed, not in upper case. Typing "#12345" announces
        // "#123" on the way, so a colour signal alone proves nothing; the last one must equal the
        // full text.
        const bool lastAnnounced = !colour.isEmpty() && colour.last().first().toString() == typed;
        QCOMPARE(lastAnnounced, legal);
        // Validate returns 0 for a legal text.
        QCOMPARE(f.field->Validate() == 0, legal);
    }

    void illegalTextTooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("legal");
        QTest::newRow("legal") << "#00FF00" << true;
        QTest::newRow("short") << "#00FF0" << false;
        // An empty field counts as illegal and needs a reason in its tooltip as well.
        QTest::newRow("blank") << "" << false;
    }

    void illegalTextTooltip()
    {
        QFETCH(QString, text);
        QFETCH(bool, legal);
        Fixture f;
        f.field->SelectColor(QStringLiteral("#000000"));
        // Replaces a legal colour, so a tooltip left over from it would not pass for a legal row's
        // own text.
        f.field->SelectColor(text);
        f.field->UpdateToolTip();
        const QString tip = f.field->GetToolTip();
        if (legal) {
            QCOMPARE(tip, text);
        } else {
            QVERIFY(!tip.isEmpty());
            // The reason must arrive without the "<a>" markup, which would otherwise appear in the
            // tip.
            QVERIFY2(!tip.contains(QLatin1String("<a>")), qPrintable(tip));
            QVERIFY(!f.field->GetLineEdit()->IsLegal());
        }
    }

    // The colour is legal and would normally be its own tooltip, so the empty text comes from the
    // disabled state alone. The pointer shape follows the state in both directions.
    void disabledFieldHasNoTip()
    {
        Fixture f;
        f.field->SelectColor(QStringLiteral("#00FF00"));
        f.field->setEnabled(false);
        f.field->UpdateToolTip();
        QCOMPARE(f.field->GetToolTip(), QString());
        QCOMPARE(f.field->cursor().shape(), Qt::ArrowCursor);
        f.field->setEnabled(true);
        QCOMPARE(f.field->cursor().shape(), Qt::PointingHandCursor);
    }

    // CommitChange makes #222222 the value to return to. The click on index 3 moves the colour and
    // the checked swatch to #444444, and Revert has to move both back; restoring the colour alone
    // would leave the wrong swatch checked.
    void revertKeepsSwatchesInStep()
    {
        BorvColorPicker picker(nullptr, 20, 0, 2, 2, true, kFour);
        picker.SlotSelectColor(QStringLiteral("#222222"));
        picker.CommitChange();
        QVERIFY(!picker.IsDirty());
        QTest::mouseClick(picker.GetButtons().at(3), Qt::LeftButton);
        QVERIFY(picker.IsDirty());
        QCOMPARE(Checked(&picker), QStringList{"#444444"});
        picker.Revert();
        QCOMPARE(picker.GetColor(), QStringLiteral("#222222"));
        QVERIFY(!picker.IsDirty());
        QCOMPARE(Checked(&picker), QStringList{"#222222"});
        QVERIFY(!picker.IsDefault());
    }

    // The same protocol on the whole field: reverting restores the text, and the swatch in the
    // menu has to follow it.
    void fieldRevertsThroughLineEdit()
    {
        Fixture f;
        f.field->SelectColor(QStringLiteral("#FF0000"));
        f.field->CommitChange();
        QVERIFY(!f.field->IsDirty());
        f.field->SelectColor(QStringLiteral("#00FF00"));
        QVERIFY(f.field->IsDirty());
        f.field->Revert();
        QCOMPARE(f.field->GetText(), QStringLiteral("#FF0000"));
        QCOMPARE(Checked(f.picker), QStringList{"#FF0000"});
        QVERIFY(!f.field->IsDirty());
    }

    // One colour too few and one too many for four cells; both are refused, with no partial grid
    // built.
    void gridMismatchLeavesPickerEmpty_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("3 for 2 x 2") << 3;
        QTest::newRow("5 for 2 x 2") << 5;
    }

    void gridMismatchLeavesPickerEmpty()
    {
        QFETCH(int, count);
        // Must exist before the picker, whose constructor writes the message looked for below.
        JournalCapture journal;
        QStringList colours = kFour;
        // Turns the four colours into the wanted number: one is removed for 3, one is added for 5.
        while (colours.size() > count) {
            colours.removeLast();
        }
        while (colours.size() < count) {
            colours << QStringLiteral("#555555");
        }
        BorvColorPicker picker(nullptr, 20, 0, 2, 2, false, colours);
        QVERIFY(picker.GetButtons().isEmpty());
        QVERIFY(!picker.layout());
        QVERIFY(journal.Contains(
            QStringLiteral("Color Size is different from Icon Number, Colors = [%1], [Row, Col] = [2, 2]")
                .arg(count)));
    }

    void clickFromElsewhereIgnored()
    {
        BorvColorPicker picker(nullptr, 20, 0, 2, 2, false, kFour);
        QSignalSpy hide(&picker, &BorvColorPicker::SigHideMenu);
        // Called directly and not through a signal, the slot has no sending swatch to take a
        // colour from, so it must neither set a colour nor ask for the menu to close.
        picker.SlotColorClicked(true);
        QCOMPARE(hide.count(), 0);
        QCOMPARE(picker.GetColor(), QString());
    }

    // A chosen swatch is shown in one of two ways: by a highlight around it, or, with "checkMark",
    // by an image inside it and no highlight. An unchosen swatch shows neither.
    void swatchLooks_data()
    {
        QTest::addColumn<bool>("checkMark");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<bool>("checkImage");
        QTest::newRow("plain, chosen") << false << true << true << false;
        QTest::newRow("plain, not chosen") << false << false << false << false;
        QTest::newRow("check mark, chosen") << true << true << false << true;
        QTest::newRow("check mark, not chosen") << true << false << false << false;
    }

    void swatchLooks()
    {
        QFETCH(bool, checkMark);
        QFETCH(bool, checked);
        QFETCH(bool, highlight);
        QFETCH(bool, checkImage);
        const QColor colour(0x99, 0x33, 0x00);
        ColorButton button(nullptr, colour.name().toUpper(), 24, checkMark);
        button.setChecked(checked);
        // grab() paints the button without showing it. The pixel positions below hold for a device
        // pixel ratio of 1, where the 24-pixel button gives a 24 x 24 image.
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // From the edge inwards, the highlight covers pixels 0 and 1, the frame is at 3 in every
        // state, and the colour fills 4 to 19, a square of 16 x 16.
        QCOMPARE(image.pixelColor(0, 0) == QColor(0xCF, 0xCF, 0xCF), highlight);
        QCOMPARE(image.pixelColor(1, 1) == QColor(0xEA, 0xEA, 0xEA), highlight);
        QCOMPARE(image.pixelColor(3, 3), QColor(0xAC, 0xA8, 0x99));
        QCOMPARE(image.pixelColor(4, 4), colour);
        QCOMPARE(image.pixelColor(19, 19), colour);
        // Counts the pixels of the colour square that differ from the swatch's colour. Any such
        // pixel means the check image was drawn, so its exact shape does not matter.
        int other = 0;
        for (int y = 4; y < 20; ++y) {
            for (int x = 4; x < 20; ++x) {
                other += image.pixelColor(x, y) != colour;
            }
        }
        QCOMPARE(other > 0, checkImage);
    }
};

QTEST_MAIN(tst_ColorPicker)
#include "tst_ColorPicker.moc"
