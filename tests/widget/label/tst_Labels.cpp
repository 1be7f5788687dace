// Eliding, wrapping and word-wrapping labels, footnotes, icon labels and info icons. Expected
// widths come from the font metrics of the pinned font.

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/label/BorvAutoElideLabel.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvIconLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvLabelStyle.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/label/KeptSizeLabel.h"
#include "widget/label/PlainWrapLabel.h"

namespace {

// Wide on purpose: the cases that use it count on it overflowing labels of 60 to 150 px, so a
// shorter sentence would turn the "cut" rows into "fits" rows.
const QString kLong = QStringLiteral("Recording server at the north entrance of the second building");

// A text of about the given pixel width in the font: whole words of the long sample.
QString TextOfWidth(const QFontMetrics &metrics, int width)
{
    // Starts empty, so a target width of 0 or less returns an empty string without entering the
    // loop.
    QString text;
    const QStringList words = QStringLiteral(
                                  "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                                  "omicron pi rho sigma tau upsilon phi chi psi omega")
                                  .split(' ');
    int i = 0;
    // Stops at the first text that reaches the target, so the result is never narrower than asked
    // and overshoots by less than one space and one word. Callers must measure the returned text
    // again instead of reusing the width they passed.
    while (metrics.horizontalAdvance(text) < width) {
        // The modulo starts the word list again after "omega", so a large width cannot run past
        // its end.
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words.at(i++ % words.size());
    }
    return text;
}

// A label's size answers: both hints and the heights for a few widths.
QStringList SizeAnswers(const QLabel &label)
{
    QStringList out;
    const QSize hint = label.sizeHint();
    const QSize minimum = label.minimumSizeHint();
    // Text lines rather than a bool, so that a failing comparison prints the size that differs.
    out << QStringLiteral("hint %1x%2 min %3x%4")
               .arg(hint.width())
               .arg(hint.height())
               .arg(minimum.width())
               .arg(minimum.height());
    // -1 and 0 are the degenerate widths, where a cached answer could be mistaken for "none yet";
    // 40 forces many lines and 400 few. The width leads each entry, so a mismatch names the width
    // it came from.
    for (int width : {-1, 0, 40, 120, 400}) {
        out << QStringLiteral("%1: %2").arg(width).arg(label.heightForWidth(width));
    }
    return out;
}

// A label set up as a row of the kept-size table says, before a change.
void SetUpLabel(QLabel &label, const QString &text, bool wrap)
{
    label.setText(text);
    label.setWordWrap(wrap);
}

// One change of what a label's size depends on.
void ChangeLabel(QLabel &label, const QString &change, QWidget *buddy)
{
    // The keys must match the change column of keptSizeLabelAnswersAsQLabel_data. A key that
    // matches no branch leaves the label as it was, and the test then fails on its check that the
    // answers moved.
    if (change == QLatin1String("text")) {
        label.setText(label.text() + QStringLiteral(" and the lift lobby"));
    } else if (change == QLatin1String("font")) {
        // The kit's sheet sets the labels' size and weight; capitals are the font's own.
        QFont font = label.font();
        font.setCapitalization(QFont::AllUppercase);
        label.setFont(font);
    } else if (change == QLatin1String("spacing")) {
        QFont font = label.font();
        // Absolute spacing adds 2 px per character, so the 61 characters of the long sample grow
        // by about 122 px with the same font family and size.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        label.setFont(font);
    } else if (change == QLatin1String("wrap")) {
        label.setWordWrap(!label.wordWrap());
    } else if (change == QLatin1String("indent")) {
        label.setIndent(30);
    } else if (change == QLatin1String("margin")) {
        label.setMargin(7);
    } else if (change == QLatin1String("contents")) {
        // Four different margins, so a label that mixed up two sides or left one out of its key
        // has a chance to show it. Both directions grow by 14 px: 3 + 11 across and 9 + 5 down.
        label.setContentsMargins(3, 9, 11, 5);
    } else if (change == QLatin1String("frame")) {
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        // A plain box is as thick as its line width, so the frame takes 3 px from each side of the
        // contents.
        label.setLineWidth(3);
    } else if (change == QLatin1String("minimum")) {
        label.setMinimumWidth(260);
    } else if (change == QLatin1String("maximum")) {
        label.setMaximumWidth(90);
    } else if (change == QLatin1String("rich")) {
        // The label keeps its default text format, so QLabel detects the tags itself and goes from
        // plain to rich text without a format call.
        label.setText(QStringLiteral("<b>Recording</b> server at the <i>north</i> entrance"));
    } else if (change == QLatin1String("buddy")) {
        // The ampersand is a mnemonic marker once a buddy is set and takes no room of its own;
        // without a buddy QLabel shows it as a character. The size therefore depends on the buddy
        // as well as on the text.
        label.setText(QStringLiteral("&Recording server at the north entrance"));
        label.setBuddy(buddy);
    } else if (change == QLatin1String("selectable")) {
        label.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The flags alone may leave the sizes as they were, so the text grows too; that gives the
        // caller a difference to see while the label is in its selectable state.
        label.setText(label.text() + QStringLiteral(" again"));
    }
}

}  // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Widgets are built inside the test body, so a row
// starts with fresh ones; what the classes keep in statics does carry over from row to row.
class TestLabels : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before the other slots, and a failure here skips them all, so no width is
    // compared in an environment that was not set up.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void elideLabelTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("forceTip");
        // "elided" says whether the shown text differs from the text set, "tooltip" whether a tip
        // is expected. They part ways in the forced row, where a text that fits still gets its
        // tip.
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("tooltip");
        QTest::newRow("fits") << "Lobby" << false << false << false;
        QTest::newRow("fits, forced tip") << "Lobby" << true << false << true;
        QTest::newRow("cut") << kLong << false << true << true;
        // Forcing the tip does not produce one for an empty text; otherwise an empty bubble would
        // pop up.
        QTest::newRow("empty, forced tip") << "" << true << false << false;
    }
    void elideLabelTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, forceTip);
        QFETCH(bool, elided);
        QFETCH(bool, tooltip);
        QWidget parent;
        auto *label = new BorvElideLabel(&parent);
        parent.show();
        label->setFixedWidth(150);
        // Set before the text, so the flag is already in force when setText decides on the
        // tooltip.
        label->SetForceTip(forceTip);
        label->setText(text);
        QCOMPARE(label->GetCompleteText(), text);
        // Measured against contentsRect, not width(), so that margins or a frame reduce the room
        // for the text.
        const QString expected =
            label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
        QCOMPARE(label->text(), expected);
        QCOMPARE(label->text() != text, elided);
        // The tip holds the whole text inside an anchor tag, not the cut one. The texts of these
        // rows contain no markup characters, so the expected string needs no escaping.
        QCOMPARE(label->toolTip(), tooltip ? QStringLiteral("<a>%1</a>").arg(text) : QString());
    }

    void emptyTextShowsThePlaceholder()
    {
        QWidget parent;
        auto *label = new BorvElideLabel(QStringLiteral("Camera 1"), &parent);
        parent.show();
        // Too narrow for the empty text as well, which must be elided like any other.
        label->setFixedWidth(40);
        label->SetEmptyText(QStringLiteral("No camera selected"));
        label->setText(QString());
        QCOMPARE(label->text(),
                 label->fontMetrics().elidedText(QStringLiteral("No camera selected"), Qt::ElideRight,
                                                 label->contentsRect().width()));
        // The replacement text is cut here, yet it gives no tooltip, and the complete text stays
        // empty, so a caller reading it back cannot take "No camera selected" for a value.
        QCOMPARE(label->toolTip(), QString());
        QCOMPARE(label->GetCompleteText(), QString());
    }

    void completeTextSurvivesResizes_data()
    {
        QTest::addColumn<QString>("text");
        // Names that look like markup: a label that recovered its full text by stripping tags or
        // decoding entities from its tooltip would damage them.
        QTest::newRow("anchor tags in a plain name")
            << "Gate <a>north</a> camera of the parking garage level two";
        QTest::newRow("escaped-looking name")
            << "R&amp;D lab &lt;3rd floor&gt; entrance camera number twelve";
    }
    void completeTextSurvivesResizes()
    {
        QFETCH(QString, text);
        QWidget parent;
        auto *label = new BorvElideLabel(&parent);
        parent.show();
        label->setFixedWidth(120);
        label->setText(text);
        // Makes sure the text really is cut at 120 px; if it fitted, the resizes below would prove
        // nothing.
        QVERIFY(label->text() != text);
        QCOMPARE(ShownToolTip(label->toolTip()), text);
        // Two steps on purpose: an intermediate resize re-elides while the text was already cut,
        // then 2000 px leaves room for everything. A label that elided its own shown text again
        // would have lost the tail by then.
        label->setFixedWidth(130);
        label->setFixedWidth(2000);
        QCOMPARE(label->GetCompleteText(), text);
        QCOMPARE(label->text(), text);
        // Plain format keeps "<a>" and "&amp;" on screen as typed instead of being interpreted.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void richTextAndWordWrapAreShownWhole()
    {
        QWidget parent;
        auto *rich = new BorvElideLabel(&parent);
        auto *wrapping = new BorvElideLabel(&parent);
        parent.show();
        rich->setFixedWidth(60);
        wrapping->setFixedWidth(60);
        wrapping->setWordWrap(true);
        // Auto format lets the bold tag be recognised. Cutting such a string by characters could
        // split a tag, so the markup has to stay whole even at 60 px.
        rich->setTextFormat(Qt::AutoText);
        // Put in place before setText, to show that a label which does not elide also leaves a
        // tooltip set by its owner alone.
        rich->setToolTip(QStringLiteral("kept"));
        wrapping->setToolTip(QStringLiteral("kept"));
        const QString markup = QStringLiteral("<b>Bold</b> and a long explanation after it");
        rich->setText(markup);
        wrapping->setText(kLong);
        QCOMPARE(rich->text(), markup);
        QCOMPARE(wrapping->text(), kLong);
        QCOMPARE(rich->toolTip(), QStringLiteral("kept"));
        QCOMPARE(wrapping->toolTip(), QStringLiteral("kept"));
    }

    void sizeHintMeasuresTheCompleteText()
    {
        QWidget parent;
        auto *narrow = new BorvElideLabel(&parent);
        auto *wide = new BorvElideLabel(&parent);
        parent.show();
        // The two labels differ in current width alone, so equal size hints below mean that the
        // hint does not depend on what is shown. If it did, a narrow label would ask for its cut
        // width and could not grow back in a layout.
        narrow->resize(80, 22);
        wide->resize(900, 22);
        narrow->setText(kLong);
        wide->setText(kLong);
        QVERIFY(narrow->text() != wide->text());
        QCOMPARE(narrow->sizeHint(), wide->sizeHint());
        const QFontMetrics metrics = narrow->fontMetrics();
        // The 2000 px square is larger than the text, so it does not limit the measurement; the
        // label's left and right margins are then added.
        QCOMPARE(narrow->sizeHint().width(),
                 metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, kLong).width() +
                     narrow->contentsMargins().left() + narrow->contentsMargins().right());
        // Eliding keeps the text on one line, so the height ignores the width: the font's height,
        // raised to the minimum height. A 17 px font under a 22 px minimum gives 22.
        QCOMPARE(narrow->heightForWidth(80), qMax(metrics.height(), narrow->minimumHeight()));
    }

    void labelStyleDrawsDisabledTextOnce_data()
    {
        QTest::addColumn<int>("hint");
        QTest::addColumn<bool>("zero");
        // Etching and dithering are ways a style can alter disabled text, etching by drawing it a
        // second time with an offset. Answering 0 turns both off.
        QTest::newRow("etch") << int(QStyle::SH_EtchDisabledText) << true;
        QTest::newRow("dither") << int(QStyle::SH_DitherDisabledText) << true;
        // A hint the style has no opinion on, compared with the base style to show that it is
        // passed through.
        QTest::newRow("other hint") << int(QStyle::SH_Button_FocusPolicy) << false;
    }
    void labelStyleDrawsDisabledTextOnce()
    {
        QFETCH(int, hint);
        QFETCH(bool, zero);
        BorvLabelStyle style;
        const int answer = style.styleHint(QStyle::StyleHint(hint));
        if (zero) {
            QCOMPARE(answer, 0);
        } else {
            QCOMPARE(answer, style.baseStyle()->styleHint(QStyle::StyleHint(hint)));
        }
        BorvElideLabel label;
        // The style is a child object of its label, so it can be found there and is destroyed with
        // it.
        QVERIFY(label.findChild<BorvLabelStyle *>());
    }

    void highlightProperty()
    {
        BorvElideLabel label(QStringLiteral("Alert"));
        QVERIFY(!label.GetHighlight());
        label.SetHighlight(true);
        // Read by name through the property system, which is also how a style sheet selector would
        // match it.
        QVERIFY(label.property("Highlight").toBool());
        label.SetData(42);
        QCOMPARE(label.GetData().toInt(), 42);
        QCOMPARE(label.minimumHeight(), 22);
        BorvNoteLabel note(nullptr, QStringLiteral("Note"));
        QCOMPARE(note.minimumHeight(), 28);
    }

    void setElidedTextAlwaysSetsTheTooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("richTip");
        // The "fits" rows matter here: unlike BorvElideLabel without a forced tip, SetElidedText
        // sets the tooltip even when nothing was cut.
        QTest::newRow("fits, plain tip") << "Main" << false;
        QTest::newRow("fits, rich tip") << "Main" << true;
        QTest::newRow("cut, rich tip") << kLong << true;
        QTest::newRow("cut markup-like, plain tip")
            << "<i>Side</i> door with a very long camera name" << false;
    }
    void setElidedTextAlwaysSetsTheTooltip()
    {
        QFETCH(QString, text);
        QFETCH(bool, richTip);
        QWidget parent;
        auto *label = new QLabel(&parent);
        auto *button = new BorvBaseButton(&parent);
        parent.show();
        label->setFixedWidth(140);
        button->setFixedWidth(140);
        // The 10 is room held back from the widget's width: 140 - 10 leaves the 130 px used for
        // the expected text.
        SetElidedText(text, label, 10, richTip);
        SetElidedText(text, button, 10, richTip);
        // Taken from the label's metrics and compared with the button's text too, so the button
        // must be measured in a font of the same widths.
        const QString expected = label->fontMetrics().elidedText(text, Qt::ElideRight, 130);
        QCOMPARE(label->text(), expected);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(ShownToolTip(label->toolTip()), text);
        // For the button, the complete text is already the cut one, because it was elided before
        // being handed over; the full name survives in the tooltip alone.
        QCOMPARE(button->GetCompleteText(), expected);
        QCOMPARE(ShownToolTip(button->toolTip()), text);
        if (richTip) {
            QVERIFY(label->toolTip().startsWith(QStringLiteral("<a>")));
        }
    }

    void autoElideLabel()
    {
        QWidget parent;
        auto *label = new BorvAutoElideLabel(&parent, true);
        parent.show();
        label->setFixedWidth(100);
        label->setText(kLong);
        // This label keeps the cut text apart from its own: GetPaintText gives what is drawn,
        // elided to the full 100 px.
        QCOMPARE(label->GetPaintText(), label->fontMetrics().elidedText(kLong, Qt::ElideRight, 100));
        label->UpdateTooltip();
        QCOMPARE(label->toolTip(), kLong);
        label->setText(QStringLiteral("Gate"));
        // The tooltip is refreshed by this call, so the test makes it after each new text. The
        // second round shows that a text that fits clears the tip left by the long one.
        label->UpdateTooltip();
        QCOMPARE(label->toolTip(), QString());
    }

    // No EnableAutoWrap here, so the hint must equal that of a wrapping QLabel with the same 28 px
    // minimum height.
    void wrapLabelWithoutTrackingIsAPlainLabel()
    {
        BorvWrapLabel label(nullptr, BorvWrapLabel::POLICY_FIT_TEXT);
        QLabel reference;
        reference.setWordWrap(true);
        reference.setMinimumSize(0, 28);
        label.setText(kLong);
        reference.setText(kLong);
        QVERIFY(label.wordWrap());
        QCOMPARE(label.sizeHint(), reference.sizeHint());
        // The width passed in plays no part: the height is the one from the size hint, not what
        // wrapping at 50 px would need.
        QCOMPARE(label.heightForWidth(50), label.sizeHint().height());
    }

    void wrapLabelFollowsItsTrackedWidget_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("longText");
        QTest::newRow("fit text, short") << int(BorvWrapLabel::POLICY_FIT_TEXT) << false;
        QTest::newRow("fit text, long") << int(BorvWrapLabel::POLICY_FIT_TEXT) << true;
        QTest::newRow("full width, short") << int(BorvWrapLabel::POLICY_FULL_WIDTH) << false;
        QTest::newRow("full width, long") << int(BorvWrapLabel::POLICY_FULL_WIDTH) << true;
    }
    void wrapLabelFollowsItsTrackedWidget()
    {
        QFETCH(int, policy);
        QFETCH(bool, longText);
        QWidget tracked;
        auto *layout = new QVBoxLayout(&tracked);
        // Unequal side margins, so the 16 px subtracted below is 10 + 6 and not twice one side.
        layout->setContentsMargins(10, 0, 6, 0);
        tracked.resize(400, 200);
        auto *label = new BorvWrapLabel(&tracked, BorvWrapLabel::SizeHintPoicy(policy));
        layout->addWidget(label);
        label->EnableAutoWrap(&tracked, 0.5f);
        const QString text = longText ? kLong + QStringLiteral(" ") + kLong : QStringLiteral("Short note");
        label->setText(text);
        // Ratio 0.5 of the 400 px tracked width, less the layout's margins: 184 px for the label.
        const int available = 200 - 16;
        const int natural = label->fontMetrics().horizontalAdvance(text);
        QSize expected;
        // Full width takes the available width whatever the text; fit text takes it only when the
        // text is wider, and otherwise keeps its natural width on one line.
        if (policy == BorvWrapLabel::POLICY_FULL_WIDTH || natural > available) {
            const int lines = label->GetLineCount(available, text);
            QVERIFY(lines >= 1);
            // The first line counts 28 px and each further one the font's line spacing. With a
            // spacing of 15, three lines give 28 + 2 * 15 = 58.
            expected = QSize(available, 28 + (lines - 1) * label->fontMetrics().lineSpacing());
        } else {
            expected = QSize(natural, 28);
        }
        QCOMPARE(label->sizeHint(), expected);
        QCOMPARE(label->heightForWidth(10), expected.height());
        tracked.resize(600, 200);
        // Compares two truth values: the hint is 300 - 16 = 284 px exactly when the label fills
        // its room. The short text under fit text is the one row that must stay at its natural
        // width after the resize.
        QCOMPARE(label->sizeHint().width() == 300 - 16,
                 policy == BorvWrapLabel::POLICY_FULL_WIDTH || longText);
    }

    // A label measured once and then changed measures as a label made in the changed state.
    void wrapLabelMeasuresItsChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("font") << QStringLiteral("font");
        QTest::newRow("tracked width") << QStringLiteral("width");
        QTest::newRow("rich text") << QStringLiteral("rich");
    }
    void wrapLabelMeasuresItsChange()
    {
        QFETCH(QString, change);
        const QString longer = kLong + QStringLiteral(" ") + kLong;
        // Both labels go through the same calls in the same order, so they end in the same state
        // and differ only in having been measured earlier. For the width row, 500 to 300 px at
        // ratio 0.5 shrinks the room from 250 to 150.
        auto setUp = [&](QWidget &tracked, BorvWrapLabel *label, bool changed) {
            tracked.resize(changed && change == QLatin1String("width") ? 300 : 500, 200);
            label->EnableAutoWrap(&tracked, 0.5f);
            QFont font = label->font();
            if (changed && change == QLatin1String("font"))
                font.setPixelSize(30);
            label->setFont(font);
            if (!changed)
                label->setText(QStringLiteral("Short note"));
            else if (change == QLatin1String("text"))
                label->setText(longer);
            else if (change == QLatin1String("rich"))
                label->setText(QStringLiteral("<b>") + longer + QStringLiteral("</b>"));
            else
                label->setText(longer);
        };
        QWidget tracked;
        auto *label = new BorvWrapLabel(&tracked, BorvWrapLabel::POLICY_FIT_TEXT);
        setUp(tracked, label, false);
        // In the font and width rows the long text is in place before the first measurement, so
        // the named change is the only one that can move the size.
        if (change != QLatin1String("text") && change != QLatin1String("rich"))
            label->setText(longer);
        // This first measurement is what gives the label an answer to hold on to; without it, a
        // stale one could not show up below.
        const QSize before = label->sizeHint();
        setUp(tracked, label, true);
        QWidget freshTracked;
        auto *fresh = new BorvWrapLabel(&freshTracked, BorvWrapLabel::POLICY_FIT_TEXT);
        setUp(freshTracked, fresh, true);
        QCOMPARE(label->sizeHint(), fresh->sizeHint());
        QCOMPARE(label->heightForWidth(10), fresh->sizeHint().height());
        // Guards the row itself: if the change left the size alone, the comparisons above would
        // pass for a label that never measured again.
        QVERIFY(label->sizeHint() != before);
        if (change == QLatin1String("rich")) {
            // The markup takes no room: the words are measured.
            auto *plain = new BorvWrapLabel(&freshTracked, BorvWrapLabel::POLICY_FIT_TEXT);
            plain->EnableAutoWrap(&freshTracked, 0.5f);
            plain->setText(longer);
            QCOMPARE(label->sizeHint(), plain->sizeHint());
        }
    }

    void wrapLabelAutoWrapOffIgnoresTheTracked()
    {
        QWidget tracked;
        BorvWrapLabel label(nullptr, BorvWrapLabel::POLICY_FULL_WIDTH);
        // With the off ratio the widget is not even remembered, so the label has no tie to its
        // size or lifetime.
        label.EnableAutoWrap(&tracked, BorvWrapLabel::kAutoWrapOff);
        QCOMPARE(label.TrackedWidget(), nullptr);
        QCOMPARE(label.Ratio(), BorvWrapLabel::kAutoWrapOff);
        QCOMPARE(label.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        // Created before the call whose message it has to catch.
        JournalCapture journal;
        // A real ratio without a widget is refused as a whole: the message is logged and the ratio
        // stays off, rather than a ratio being kept with nothing to apply it to.
        label.EnableAutoWrap(nullptr, 1.0f);
        QVERIFY(journal.Contains(QStringLiteral("Wrap tracking widget is null")));
        QCOMPARE(label.Ratio(), BorvWrapLabel::kAutoWrapOff);
    }

    void footnote()
    {
        QWidget parent;
        // Declared after its parent so that it is destroyed first; the other way round, the parent
        // would delete an object that lives on the stack.
        BorvFootnoteLabel label(&parent);
        label.SetFootnote(QStringLiteral("Applies to new recordings"));
        QCOMPARE(label.text(), QStringLiteral("*Applies to new recordings"));
        // The constructor alone sets up the tracking: the footnote follows its parent without an
        // EnableAutoWrap call.
        QCOMPARE(label.TrackedWidget(), &parent);
        QCOMPARE(label.GetBaseHeight(), 28);
        QCOMPARE(label.GetIncrementHeight(), 26);
    }

    // A kept-size label answers as a QLabel set up the same way, before and after a change of
    // anything its size depends on; a second label of the same look takes the kept answers.
    void keptSizeLabelAnswersAsQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        // Names a branch of ChangeLabel; an empty one stops the row after the comparisons of
        // unchanged labels.
        QTest::addColumn<QString>("change");
        const QString caption = QStringLiteral("Subject prefix:");
        QTest::newRow("caption") << caption << false << QString();
        QTest::newRow("wrapped") << kLong << true << QString();
        QTest::newRow("caption, other text") << caption << false << "text";
        QTest::newRow("wrapped, other text") << kLong << true << "text";
        QTest::newRow("caption, other font") << caption << false << "font";
        QTest::newRow("wrapped, letter spacing") << kLong << true << "spacing";
        QTest::newRow("caption, wrapping on") << kLong << false << "wrap";
        QTest::newRow("wrapped, wrapping off") << kLong << true << "wrap";
        QTest::newRow("wrapped, indent") << kLong << true << "indent";
        QTest::newRow("caption, margin") << caption << false << "margin";
        QTest::newRow("wrapped, contents margins") << kLong << true << "contents";
        QTest::newRow("wrapped, frame") << kLong << true << "frame";
        QTest::newRow("wrapped, minimum width") << kLong << true << "minimum";
        QTest::newRow("wrapped, maximum width") << kLong << true << "maximum";
        QTest::newRow("wrapped, rich text") << kLong << true << "rich";
        QTest::newRow("caption, buddy") << caption << false << "buddy";
        QTest::newRow("wrapped, selectable") << kLong << true << "selectable";
    }
    void keptSizeLabelAnswersAsQLabel()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(QString, change);
        // One page for the labels, so they inherit the same font and style and can differ only
        // through what the row sets.
        QWidget page;
        auto *buddy = new QLineEdit(&page);
        auto *plain = new QLabel(&page);
        auto *kept = new KeptSizeLabel(&page);
        SetUpLabel(*plain, text, wrap);
        SetUpLabel(*kept, text, wrap);
        const QStringList before = SizeAnswers(*plain);
        QCOMPARE(SizeAnswers(*kept), before);
        // Another label of the same look asks nothing new.
        const int kept1 = KeptSizeLabel::KeptAnswers();
        auto *again = new KeptSizeLabel(&page);
        SetUpLabel(*again, text, wrap);
        QCOMPARE(SizeAnswers(*again), before);
        QCOMPARE(KeptSizeLabel::KeptAnswers(), kept1);
        if (change.isEmpty()) {
            return;
        }
        // After the change it answers as a QLabel set up so from the start (one that answered
        // before keeps its hints through a change of its size bounds).
        auto *fresh = new QLabel(&page);
        SetUpLabel(*fresh, text, wrap);
        ChangeLabel(*fresh, change, buddy);
        // The label that already answered is the one changed, since a fresh one could not hold an
        // outdated size.
        ChangeLabel(*kept, change, buddy);
        const QStringList after = SizeAnswers(*fresh);
        // The change moves the answers: a kept answer that missed it would show.
        QVERIFY(after != before);
        QCOMPARE(SizeAnswers(*kept), after);
    }

    void plainWrapLabelMinimumWidth_data()
    {
        QTest::addColumn<int>("textWidth");
        QTest::newRow("about 100") << 100;
        QTest::newRow("about 300") << 300;
    }
    void plainWrapLabelMinimumWidth()
    {
        QFETCH(int, textWidth);
        PlainWrapLabel label(nullptr, 200);
        const QString text = TextOfWidth(label.fontMetrics(), textWidth);
        label.SetText(text);
        // One pixel more than the text, up to the limit of 200 given to the constructor: a text of
        // 104 px gives 105, one of 312 px gives 200. Beyond the limit the label relies on
        // wrapping.
        QCOMPARE(label.minimumWidth(), qMin(200, label.fontMetrics().horizontalAdvance(text) + 1));
        QVERIFY(label.wordWrap());
    }

    void smartLineBreak_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("widthFactor");  // of the wider sentence's width
        QTest::addColumn<bool>("sentencePerLine");
        // At 1.05 times the wider sentence, either sentence fits on a line but the two together do
        // not. Plain wrapping fills the first line with words of the second sentence; the smart
        // break moves them down without adding a line.
        QTest::newRow("room for each sentence") << "Short first sentence. "
                                                << "The second one starts a line" << 1.05 << true;
        // At 0.7 the second sentence needs two lines by itself. Breaking after "Stop." would make
        // three where plain wrapping takes two, so the plain layout must be kept.
        QTest::newRow("sentences would need more lines")
            << "Stop. "
            << "The second sentence is long enough to wrap on its own" << 0.7 << false;
    }
    void smartLineBreak()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, widthFactor);
        QFETCH(bool, sentencePerLine);
        BorvWordWrapLabel label(first + second, nullptr, false);
        const QFontMetrics metrics(label.font());
        const int width =
            int(qMax(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)) * widthFactor);
        // Taken before the smart break is switched on, to serve as the reference for the row that
        // must not change.
        const BorvWordWrapLabel::Layout plain = label.LayoutText(width);
        QCOMPARE(plain.size(), 2);  // the case needs plain wrapping on two lines
        label.SetSmartLineBreak(true);
        const BorvWordWrapLabel::Layout lines = label.LayoutText(width);
        if (sentencePerLine) {
            QCOMPARE(lines.size(), 2);
            // The space that ends the first sentence stays in its line, so the lines joined
            // together give back the full text.
            QCOMPARE(lines.at(0).second, first);
            QCOMPARE(lines.at(1).second, second);
        } else {
            QCOMPARE(lines, plain);
        }
        QCOMPARE(label.heightForWidth(width), lines.size() * 28);
        // The point is the text's baseline, placed to centre the font in a 28 px line. With ascent
        // 12 and descent 3 it is (28 + 12 - 3 - 1) / 2 = 18.
        QCOMPARE(lines.at(0).first, QPoint(0, (28 + metrics.ascent() - metrics.descent() - 1) / 2));
        QCOMPARE(lines.at(1).first.y() - lines.at(0).first.y(), 28);
    }

    void infoIconPlacement()
    {
        QWidget parent;
        auto *label = new BorvWordWrapLabel(QString(), &parent, true);
        QVERIFY(label->InfoIcon());
        QCOMPARE(label->InfoIcon()->size(), QSize(24, 28));
        // With no text the icon counts as being on a new line, yet the height below is still 28:
        // an empty text must not add a line above the icon.
        QVERIFY(label->IsNewLineForInfoIcon(200));
        QCOMPARE(label->heightForWidth(200), 28);
        label->SetText(QStringLiteral("Fits"));
        QVERIFY(!label->IsNewLineForInfoIcon(200));
        QCOMPARE(label->heightForWidth(200), 28);
        label->resize(200, 28);
        parent.show();
        // grab() renders the label right away, so the icon's position can be read without running
        // the event loop.
        label->grab();
        QCOMPARE(label->InfoIcon()->pos(),
                 QPoint(label->fontMetrics().horizontalAdvance(QStringLiteral("Fits")) + 1, 0));
        // A taller label centres its lines.
        label->resize(200, 100);
        label->grab();
        // The single 28 px line sits in the middle of the 100 px, which puts the icon at 36.
        QCOMPARE(label->InfoIcon()->y(), (100 - 28) / 2);
    }

    void wordWrapCheckBoxLineHeight_data()
    {
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("boxTop");
        QTest::addColumn<int>("labelTop");
        // The offset goes to whichever column is shorter, and the rows agree with half the
        // distance from 30: a height of 40 moves the box down 5, while 20 and 28 move the label
        // down 5 and 1.
        QTest::newRow("40") << 40 << 5 << 0;
        QTest::newRow("20") << 20 << 0 << 5;
        QTest::newRow("default 28") << 28 << 0 << 1;
    }
    void wordWrapCheckBoxLineHeight()
    {
        QFETCH(int, lineHeight);
        QFETCH(int, boxTop);
        QFETCH(int, labelTop);
        BorvWordWrapCheckBox box(QStringLiteral("Enable"), nullptr, false);
        box.SetLineHeight(lineHeight);
        QCOMPARE(box.Label()->LineHeight(), lineHeight);
        auto *row = box.layout();
        // Relies on the row holding two nested layouts, the box first and the label second. For an
        // item that is a widget, layout() is null and the next use would crash, so a change of the
        // check box's structure has to be followed here.
        auto *boxColumn = static_cast<QLayout *>(row->itemAt(0)->layout());
        auto *labelColumn = static_cast<QLayout *>(row->itemAt(1)->layout());
        QCOMPARE(boxColumn->contentsMargins().top(), boxTop);
        QCOMPARE(labelColumn->contentsMargins().top(), labelTop);
    }

    void clickOnTheTextTogglesTheBox()
    {
        BorvWordWrapCheckBox box(QStringLiteral("Overwrite the oldest recordings when the volume is full"),
                                 nullptr, false);
        box.resize(300, 60);
        box.show();
        QSignalSpy toggled(&box, &BorvWordWrapCheckBox::SigToggled);
        // The click goes to the label, not to the box, so it passes only if the label hands it on.
        QTest::mouseClick(box.Label(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QVERIFY(box.IsChecked());
        // Exactly one signal: a click handled by both the label and the box would toggle twice.
        QCOMPARE(toggled.count(), 1);
        QVERIFY(box.IsDirty());
        // Makes the checked state the new reference, so the box stops being dirty without changing
        // its state.
        box.CommitChange();
        QVERIFY(!box.IsDirty());
        // Returns to the default and not to the committed state: checked was committed just above,
        // yet the box ends up unchecked.
        box.Reset();
        QVERIFY(!box.IsChecked());
        QVERIFY(box.IsDefault());
    }

    void iconLabelSizeHint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("textWidth");
        QTest::newRow("210 wide, ~400 px text") << 210 << 400;
        QTest::newRow("210 wide, empty") << 210 << 0;
        QTest::newRow("as wide as the icon") << 24 << 100;
        QTest::newRow("narrower than the icon") << 10 << 100;
    }
    void iconLabelSizeHint()
    {
        QFETCH(int, width);
        QFETCH(int, textWidth);
        // Exists for its font metrics: the sample text has to be built before the label that takes
        // it in its constructor.
        BorvIconLabel probe(nullptr, QString(), QString(), width);
        const QString text = textWidth ? TextOfWidth(probe.fontMetrics(), textWidth) : QString();
        BorvIconLabel label(
            nullptr, QStringLiteral(":/ux/images/1x/indicator/icon_indicator_status_info.png"), text, width);
        const int textColumn = width - 24;
        // An estimate from the total text width, not real wrapping. For a text of 400 px, 400 /
        // 186 + 1 gives 3 lines, and an empty text still counts as one. Widths up to the icon's 24
        // px leave no column and must not reach the division.
        const int lines = textColumn > 0 ? label.fontMetrics().horizontalAdvance(text) / textColumn + 1 : 1;
        // Each line takes 22 px plus 6 for the whole label, so three lines give 72. The width
        // never goes below 0: a label 10 px wide would otherwise ask for -14.
        QCOMPARE(label.sizeHint(), QSize(qMax(textColumn, 0), 22 * lines + 6));
        QCOMPARE(label.contentsMargins().left(), 24);
        if (width == 210 && textWidth == 0) {
            // Plain numbers for one row, so that an error shared by the label and the formula
            // above would still be noticed.
            QCOMPARE(label.sizeHint(), QSize(186, 28));
        }
    }

    void infoIconType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("information") << 0 << true;
        QTest::newRow("warning") << 1 << true;
        // An unknown type is stored as given and draws nothing, rather than falling back to
        // another image.
        QTest::newRow("unknown") << 5 << false;
    }
    void infoIconType()
    {
        QFETCH(int, type);
        QFETCH(bool, drawn);
        QWidget parent;
        auto *icon = new BorvInfoIcon(&parent);
        QCOMPARE(icon->GetType(), 0);
        QCOMPARE(icon->minimumSize(), QSize(24, 28));
        icon->resize(24, 28);
        parent.show();
        // Changed after the parent is shown, when the style has already been applied for type 0;
        // setting it earlier would not show whether the icon refreshes.
        icon->SetType(type);
        QCOMPARE(icon->property("Type").toInt(), type);
        // The type's image shows at once (the icon re-polishes itself).
        const QImage image = icon->grab().toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The corner pixel stands for the background, so this counts whatever differs from
                // it; an image reaching into that corner would upset the count.
                inked += image.pixelColor(x, y) != image.pixelColor(0, 0) ? 1 : 0;
            }
        }
        QCOMPARE(inked > 0, drawn);
    }

    void highlightRecoloursAtOnce()
    {
        QWidget parent;
        auto *label = new BorvElideLabel(QStringLiteral("HHHH"), &parent);
        label->resize(80, 22);
        parent.show();
        // Text pixels are antialiased: count the cyan ones (green well above red).
        auto cyanPixels = [label]() {
            const QImage image = label->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // The margin of 60 leaves out grey and black text, where red and green are
                    // about equal, while still taking in partly covered edge pixels.
                    count += c.green() - c.red() > 60 ? 1 : 0;
                }
            }
            return count;
        };
        // The baseline: without it, a label that was cyan from the start would pass the next
        // check.
        QCOMPARE(cyanPixels(), 0);
        label->SetHighlight(true);
        QVERIFY(cyanPixels() > 10);
        label->SetHighlight(false);
        // Switching off has to repaint as well; a label that restyled only when turned on would
        // keep its cyan pixels here.
        QCOMPARE(cyanPixels(), 0);
    }
};

// Supplies main() with an application object, which widgets need. The test class with Q_OBJECT
// lives in this .cpp, so its moc output is included below, after the class is complete.
QTEST_MAIN(TestLabels)
#include "tst_Labels.moc"
