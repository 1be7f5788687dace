// On-screen keyboard: its keys and key codes, the key sets chosen by the focused widget, the
// Shift, Caps, Ctrl and Alt toggles, the key presses it sends (text, modifiers, count), Enter
// validating the focused field, the three letter layouts and the stored layout choice.

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/keyboard/KbdLayoutSetting.h"
#include "widget/keyboard/WidgetKeyboard.h"

namespace {

// A copy of what the tests compare, since the event itself is gone once it has been delivered.
struct SentKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // The tests expect one plus the number of modifiers held: 1 for a plain "a", 2 with Shift, 3
    // with Ctrl and Alt.
    int count;
};

// Records the key presses a widget receives.
class KeyRecorder : public QObject
{
public:
    // The watched widget is neither owned nor remembered. Tests declare the recorder after the
    // fixture, so it goes first, and Qt drops a destroyed filter by itself.
    explicit KeyRecorder(QWidget *watched) { watched->installEventFilter(this); }
    QList<SentKey> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.append(SentKey{key->key(), key->modifiers(), key->text(), key->count()});
        }
        // Returning false lets the press go on to the widget, so a test can check both the
        // recorded key and the text it produced.
        return false;
    }
};

// Letters as the short "L", digits as "D", other keys by name.
QString Describe(const WidgetKeyboard &keyboard)
{
    // The order of this list is the order of the names in the result. The expected strings in
    // keySets_data and the host test follow it, so moving an entry here breaks them.
    static const QList<QPair<int, QString>> names{
        {Qt::Key_QuoteLeft, "`"},   {Qt::Key_Minus, "-"},        {Qt::Key_Equal, "="},
        {Qt::Key_BracketLeft, "["}, {Qt::Key_BracketRight, "]"}, {Qt::Key_Backslash, "\\"},
        {Qt::Key_Semicolon, ";"},   {Qt::Key_Apostrophe, "'"},   {Qt::Key_Comma, ","},
        {Qt::Key_Period, "."},      {Qt::Key_Slash, "/"},        {Qt::Key_Backspace, "Back"},
        {Qt::Key_Tab, "Tab"},       {Qt::Key_CapsLock, "Caps"},  {Qt::Key_Return, "Enter"},
        {Qt::Key_Shift, "Shift"},   {Qt::Key_Delete, "Del"},     {Qt::Key_Control, "Ctrl"},
        {Qt::Key_Alt, "Alt"},       {Qt::Key_Space, "Space"}};
    int letters = 0;
    int digits = 0;
    for (int code = Qt::Key_A; code <= Qt::Key_Z; ++code) {
        // A bool adds 0 or 1, so this counts the enabled letters. GetKey is used without a null
        // check: the keyboard must have a key for each code asked for here.
        letters += keyboard.GetKey(code)->isEnabled();
    }
    for (int code = Qt::Key_0; code <= Qt::Key_9; ++code) {
        digits += keyboard.GetKey(code)->isEnabled();
    }
    QStringList parts;
    if (letters) {
        // A set with some letters off shows how many are on, for example "L25", so it cannot pass
        // for the full "L".
        parts << (letters == 26 ? QStringLiteral("L") : QStringLiteral("L%1").arg(letters));
    }
    if (digits) {
        parts << (digits == 10 ? QStringLiteral("D") : QStringLiteral("D%1").arg(digits));
    }
    for (const auto &name : names) {
        if (keyboard.GetKey(name.first)->isEnabled()) {
            parts << name.second;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// Reads the captions in the order of the row layout, so it shows where the letters stand now,
// whatever key codes lie behind them. Keys with longer captions, such as Space, and those with
// signs or digits are left out.
QString RowLetters(const WidgetKeyboard &keyboard, int row)
{
    QString letters;
    QHBoxLayout *layout = keyboard.GetRows().at(row);
    for (int i = 0; i < layout->count(); ++i) {
        auto *key = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        // An item that holds no push button gives a null key, which counts as an empty caption and
        // is skipped.
        const QString text = key ? key->text() : QString();
        if (text.size() == 1 && text.at(0).isLetter()) {
            // Lower case makes the result independent of Shift, Caps and the capital-letter set.
            letters += text.toLower();
        }
    }
    return letters;
}

// Joins the three rows that hold letters, counted from the top with the first row as 0, in the
// form of kQwerty and its two siblings.
QString Layout(const WidgetKeyboard &keyboard)
{
    return RowLetters(keyboard, 1) + QLatin1Char('/') + RowLetters(keyboard, 2) + QLatin1Char('/') +
           RowLetters(keyboard, 3);
}

// A failed check in here returns from this helper only: the test is marked as failed, but the
// caller carries on with its next line.
void Click(WidgetKeyboard &keyboard, int code)
{
    QPushButton *key = keyboard.GetKey(code);
    QVERIFY(key);
    // click() does nothing on a disabled key, so without this check a wrong key set would show up
    // later as missing text. The message gives the key code in hexadecimal.
    QVERIFY2(key->isEnabled(), qPrintable(QString::number(code, 16)));
    key->click();
}

// A window with the keyboard and a field to focus.
struct Fixture
{
    // The field must be created with new and without another owner: adding it to the layout makes
    // it a child of the window, which deletes it together with the keyboard at the end of the
    // test.
    explicit Fixture(QWidget *field)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        keyboard = new WidgetKeyboard(&window);
        layout->addWidget(keyboard);
        window.show();
        // Only a widget in the active window can be the application's focus widget, so without
        // this Focus would wait in vain.
        QApplication::setActiveWindow(&window);
    }
    bool Focus(QWidget *field)
    {
        field->setFocus(Qt::OtherFocusReason);
        // Runs the event loop until the focus has arrived and gives false when the time runs out,
        // so callers wrap it in QVERIFY.
        return QTest::qWaitFor([field] { return QApplication::focusWidget() == field; });
    }
    QWidget window;
    // Owned by the window through its parent; the pointer is only for access.
    WidgetKeyboard *keyboard = nullptr;
};

// The expected rows as Layout gives them. From this one, QWERTZ differs by swapping y and z, and
// AZERTY by swapping a with q and w with z.
const QString kQwerty = QStringLiteral("qwertyuiop/asdfghjkl/zxcvbnm");
const QString kQwertz = QStringLiteral("qwertzuiop/asdfghjkl/yxcvbnm");
// The m stays at the end of the third row here, unlike on a usual French keyboard, where it stands
// in the middle row.
const QString kAzerty = QStringLiteral("azertyuiop/qsdfghjkl/wxcvbnm");

}  // namespace

// Most tests follow one path: a Fixture gives a field the focus, the keyboard picks its key set
// from that field, Click presses keys, and the field's text or a KeyRecorder shows what arrived.
// The others use a keyboard on its own and look at its keys, layouts or stored choice.
class tst_Keyboard : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Set before any QSettings object exists, as the path is only taken up by objects made
        // later. It keeps the stored layout inside the temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
    }

    // Several tests store a layout, and storedChoiceOutlivesKeyboard needs to start with none.
    void init() { KbdLayoutSetting::Clear(); }

    void keysAndCodes()
    {
        WidgetKeyboard keyboard;
        // The sum of the row sizes checked below: 14 + 14 + 13 + 12 + 3 = 56.
        QCOMPARE(keyboard.GetKeys().size(), 56);
        QList<int> rowSizes;
        for (QHBoxLayout *row : keyboard.GetRows()) {
            rowSizes << row->count();
        }
        QCOMPARE(rowSizes, (QList<int>{14, 14, 13, 12, 3}));
        QCOMPARE(keyboard.size(), QSize(634, 224));
        QCOMPARE(keyboard.focusPolicy(), Qt::NoFocus);
        // A key carries its code as its accessible name, in hexadecimal without a prefix:
        // Qt::Key_QuoteLeft is 0x60, and Space is 0x20.
        QCOMPARE(keyboard.GetKeys().first()->accessibleName(), QStringLiteral("60"));
        QCOMPARE(keyboard.GetKey(Qt::Key_Space)->accessibleName(), QStringLiteral("20"));
        QCOMPARE(keyboard.GetKey(Qt::Key_Space)->text(), QStringLiteral("Space"));
        QCOMPARE(keyboard.GetKey(Qt::Key_Space)->width(), 480);
        QCOMPARE(keyboard.GetKey(Qt::Key_Alt)->width(), 58);
        QCOMPARE(keyboard.GetKey(Qt::Key_Backslash)->width(), 60);
        QCOMPARE(keyboard.GetKey(Qt::Key_Return)->accessibleName(), QString::number(Qt::Key_Return, 16));
        QVERIFY(!keyboard.GetKey(Qt::Key_Return)->icon().isNull());
        for (QPushButton *key : keyboard.GetKeys()) {
            QCOMPARE(key->focusPolicy(), Qt::NoFocus);
            QCOMPARE(key->height(), 32);
        }
        // Without a target every key is off.
        QCOMPARE(keyboard.GetType(), KBD_TYPE_NONE);
        QCOMPARE(Describe(keyboard), QString());
        QVERIFY(!keyboard.styleSheet().contains(QLatin1String("transpoarent")));
        // Shown (the style sheet polished), every row still fits and the wide keys keep their widths.
        keyboard.show();
        // The style sheet and the final geometry are applied on showing, so widths read earlier
        // could still change.
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        QCOMPARE(keyboard.GetKey(Qt::Key_CapsLock)->width(), 80);
        QCOMPARE(keyboard.GetKey(Qt::Key_Shift)->width(), 100);
        QCOMPARE(keyboard.GetKey(Qt::Key_Tab)->width(), 60);
        for (QHBoxLayout *row : keyboard.GetRows()) {
            const auto *last = qobject_cast<QPushButton *>(row->itemAt(row->count() - 1)->widget());
            // right() is the last pixel column inside the key. With a keyboard 634 wide it has to
            // be 632 or less, which leaves at least one column free at the edge.
            QVERIFY2(last->geometry().right() < keyboard.width() - 1, qPrintable(last->text()));
        }
    }

    void keySets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("enabled");
        // The number in each row name is the value of the key set. The string has to match
        // Describe exactly, so its names stand in the order of the list there.
        QTest::newRow("0 name") << 0 << "L D - Back Caps Enter Shift Del Space";
        QTest::newRow("1 control") << 1 << "Enter Shift Ctrl";
        QTest::newRow("2 ipv4") << 2 << "D . Back Enter Del";
        QTest::newRow("3 host") << 3 << "L D - . Back Caps Enter Shift Del Space";
        // "." and Space stay as the previous set (none) left them.
        QTest::newRow("4 ipv6") << 4 << "L D ; Back Caps Enter Shift Del";
        QTest::newRow("5 none") << 5 << "";
        QTest::newRow("6 all") << 6 << "L D ` - = [ ] \\ ; ' , . / Back Caps Enter Shift Del Space";
        // This set offers letters but no Shift or Caps; its captions are capitals from the start,
        // which keySets checks with the A key.
        QTest::newRow("7 upper alnum") << 7 << "L D Back Enter";
        QTest::newRow("8 digits") << 8 << "D Back Enter";
    }

    void keySets()
    {
        QFETCH(int, type);
        QFETCH(QString, enabled);
        WidgetKeyboard keyboard;
        // A new keyboard has the empty set, so each row shows what its set enables by itself.
        keyboard.SetBtnType(KEYBOARD_ENABLE_TYPE(type));
        QCOMPARE(keyboard.GetType(), KEYBOARD_ENABLE_TYPE(type));
        QCOMPARE(Describe(keyboard), enabled);
        QCOMPARE(keyboard.GetKey(Qt::Key_A)->text(), type == 7 ? QStringLiteral("A") : QStringLiteral("a"));
        for (QPushButton *key : keyboard.GetKeys()) {
            // The hand cursor is only for keys that can be pressed, so it has to be changed
            // together with the enabled state.
            QCOMPARE(key->cursor().shape(), key->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }

    void ipv6KeepsPeriodAndSpaceOfPreviousSet()
    {
        WidgetKeyboard keyboard;
        keyboard.SetBtnType(KBD_TYPE_ALL);
        // The order matters: this set does not touch the period and Space, so they stay on from
        // the full set before it. Minus is switched off explicitly, which shows that the rest is
        // not simply left alone.
        keyboard.SetBtnType(KBD_TYPE_IPV6);
        QVERIFY(keyboard.GetKey(Qt::Key_Period)->isEnabled());
        QVERIFY(keyboard.GetKey(Qt::Key_Space)->isEnabled());
        QVERIFY(!keyboard.GetKey(Qt::Key_Minus)->isEnabled());
    }

    void keySetByFocusedWidget_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("type");
        QTest::newRow("plain line edit") << "QLineEdit" << 6;
        QTest::newRow("ipv4 line edit") << "ipv4" << 2;
        QTest::newRow("digits line edit") << "digits" << 8;
        QTest::newRow("text edit of the kit") << "BorvTextEdit" << 6;
        QTest::newRow("other text edit") << "QTextEdit" << 5;
        QTest::newRow("editable combo box") << "editable" << 6;
        QTest::newRow("combo box") << "combo" << 5;
        QTest::newRow("push button") << "button" << 5;
    }

    void keySetByFocusedWidget()
    {
        QFETCH(QString, kind);
        QFETCH(int, type);
        QWidget *field = nullptr;
        if (kind == QLatin1String("QLineEdit")) {
            field = new QLineEdit;
        } else if (kind == QLatin1String("ipv4")) {
            auto *edit = new BorvLineEdit(nullptr, VTYPE_IPV4);
            // The key set is given before the field gets the focus, because the keyboard chooses
            // its keys when the focus changes.
            edit->SetKbdType(KBD_TYPE_IPV4);
            field = edit;
        } else if (kind == QLatin1String("digits")) {
            auto *edit = new BorvLineEdit;
            edit->SetKbdType(KBD_TYPE_DIGITS);
            field = edit;
        } else if (kind == QLatin1String("BorvTextEdit")) {
            field = new BorvTextEdit;
        } else if (kind == QLatin1String("QTextEdit")) {
            field = new QTextEdit;
        } else if (kind == QLatin1String("editable")) {
            auto *combo = new BorvEditableComboBox;
            combo->setEditable(true);
            // The combo box takes ownership of this line edit and deletes the one that setEditable
            // made.
            combo->setLineEdit(new BorvLineEdit);
            field = combo;
        } else if (kind == QLatin1String("combo")) {
            auto *combo = new BorvComboBox;
            combo->addItem(QStringLiteral("one"));
            field = combo;
        } else {
            // Any kind not named above ends here, so a misspelt kind in the data would quietly
            // test a push button.
            field = new QPushButton(QStringLiteral("OK"));
        }
        // Makes each kind of field able to take the focus, whatever its default policy.
        field->setFocusPolicy(Qt::StrongFocus);
        Fixture f(field);
        QVERIFY(f.Focus(field));
        QCOMPARE(int(f.keyboard->GetType()), type);
        // The target is the focused widget itself: for the editable combo box that is the combo,
        // not the line edit inside it.
        QVERIFY(f.keyboard->GetTarget() == field);
        f.window.clearFocus();
        // The focus is still on the field here, since clearing it on the window does not take it
        // from a child, so focusWidget() is not null. This call is the one that really leaves the
        // application without a focus widget.
        QApplication::focusWidget()->clearFocus();
        // 5 is the empty set. The check is repeated for a while, so the keyboard may react to the
        // lost focus a little later.
        QTRY_COMPARE(int(f.keyboard->GetType()), 5);
    }

    void shiftTypesCapitals()
    {
        auto *edit = new QLineEdit;
        Fixture f(edit);
        QVERIFY(f.Focus(edit));
        KeyRecorder recorder(edit);
        Click(*f.keyboard, Qt::Key_A);
        Click(*f.keyboard, Qt::Key_Shift);
        QCOMPARE(f.keyboard->GetKey(Qt::Key_A)->text(), QStringLiteral("A"));
        // Shift changes the captions of the digits too, and the caption shown is the text that
        // gets typed.
        QCOMPARE(f.keyboard->GetKey(Qt::Key_1)->text(), QStringLiteral("!"));
        Click(*f.keyboard, Qt::Key_A);
        Click(*f.keyboard, Qt::Key_1);
        QCOMPARE(edit->text(), QStringLiteral("aA!"));
        QCOMPARE(recorder.keys.size(), 3);
        QCOMPARE(recorder.keys.at(0).modifiers, Qt::NoModifier);
        QCOMPARE(recorder.keys.at(0).count, 1);
        // The key code is that of the letter whether Shift is on or not; only the text and the
        // modifiers differ.
        QCOMPARE(recorder.keys.at(1).key, int(Qt::Key_A));
        QCOMPARE(recorder.keys.at(1).modifiers, Qt::ShiftModifier);
        QCOMPARE(recorder.keys.at(1).count, 2);
        // Shift is not released after a character.
        QVERIFY(f.keyboard->GetKey(Qt::Key_Shift)->isChecked());
        // Shift is still on, so Caps cancels it for letters and the caption falls back to "a".
        Click(*f.keyboard, Qt::Key_CapsLock);
        QCOMPARE(f.keyboard->GetKey(Qt::Key_A)->text(), QStringLiteral("a"));
        Click(*f.keyboard, Qt::Key_Shift);
        QCOMPARE(f.keyboard->GetKey(Qt::Key_A)->text(), QStringLiteral("A"));
        // With Caps alone the letters are capitals, but the digits keep their plain captions,
        // unlike with Shift.
        QCOMPARE(f.keyboard->GetKey(Qt::Key_1)->text(), QStringLiteral("1"));
    }

    void modifiersAndCount()
    {
        auto *edit = new QLineEdit;
        Fixture f(edit);
        QVERIFY(f.Focus(edit));
        // A plain line edit brings the full set, in which Ctrl is off, and a click on Ctrl would
        // do nothing.
        f.keyboard->SetBtnType(KBD_TYPE_CONTROL);
        KeyRecorder recorder(edit);
        f.keyboard->GetKey(Qt::Key_Control)->click();
        // Alt is disabled in this set, so click() would have no effect; the toggle is set
        // directly.
        f.keyboard->GetKey(Qt::Key_Alt)->setChecked(true);
        // Ctrl, Shift and Alt themselves send nothing.
        QCOMPARE(recorder.keys.size(), 0);
        // The C key is disabled in this set as well. Its index in GetKeys is what the slot takes,
        // so the press can be sent without a click.
        f.keyboard->SlotBtnClicked(f.keyboard->GetKeys().indexOf(f.keyboard->GetKey(Qt::Key_C)));
        QCOMPARE(recorder.keys.size(), 1);
        QCOMPARE(recorder.keys.at(0).modifiers, Qt::ControlModifier | Qt::AltModifier);
        // One for the key itself, one for Ctrl and one for Alt.
        QCOMPARE(recorder.keys.at(0).count, 3);
        // With Ctrl chosen in the control set, Shift does not stay on.
        // The offscreen platform answers the "physical" modifiers from the last key event seen:
        // release every modifier as a real keyboard would.
        QTest::keyRelease(edit, Qt::Key_C, Qt::NoModifier);
        QCOMPARE(QApplication::queryKeyboardModifiers(), Qt::NoModifier);
        f.keyboard->GetKey(Qt::Key_Shift)->click();
        QVERIFY(!f.keyboard->GetKey(Qt::Key_Shift)->isChecked());
    }

    void specialKeyTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("space") << int(Qt::Key_Space) << " ";
        // Delete and Backspace send a key press with an empty text; the receiving field acts on
        // the key code alone.
        QTest::newRow("delete") << int(Qt::Key_Delete) << "";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "";
        QTest::newRow("ampersand") << int(Qt::Key_7) << "&";
        QTest::newRow("shifted backslash") << int(Qt::Key_Backslash) << "?";
    }

    void specialKeyTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        auto *edit = new QLineEdit;
        Fixture f(edit);
        QVERIFY(f.Focus(edit));
        // These two rows expect the shifted text. Shift goes on before the recorder is attached,
        // and it stays on for the one click that is recorded.
        if (code == Qt::Key_7 || code == Qt::Key_Backslash) {
            Click(*f.keyboard, Qt::Key_Shift);
        }
        KeyRecorder recorder(edit);
        Click(*f.keyboard, code);
        QCOMPARE(recorder.keys.size(), 1);
        // The code stays that of the unshifted key: the "&" arrives as Qt::Key_7 with another
        // text.
        QCOMPARE(recorder.keys.at(0).key, code);
        QCOMPARE(recorder.keys.at(0).text, text);
    }

    void enterValidatesField()
    {
        auto *edit = new BorvLineEdit(nullptr, VTYPE_IPV4, false);
        edit->SetKbdType(KBD_TYPE_IPV4);
        Fixture f(edit);
        QVERIFY(f.Focus(edit));
        QCOMPARE(f.keyboard->GetType(), KBD_TYPE_IPV4);
        // Shift is off in the ipv4 set.
        QVERIFY(!f.keyboard->GetKey(Qt::Key_Shift)->isEnabled());
        Click(*f.keyboard, Qt::Key_9);
        Click(*f.keyboard, Qt::Key_Period);
        QCOMPARE(edit->text(), QStringLiteral("9."));
        // A half-typed address is not yet held against the field; the verdict comes with Enter.
        QVERIFY(edit->IsLegal());
        KeyRecorder recorder(edit);
        QSignalSpy enter(f.keyboard, &WidgetKeyboard::SigEnterPressed);
        Click(*f.keyboard, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(recorder.keys.size(), 1);
        // Enter reaches the field as a normal key press, but with no text, so nothing is inserted.
        QCOMPARE(recorder.keys.at(0).text, QString());
        // The text is still "9.", which is no full IPv4 address. The change from legal to illegal
        // can therefore only come from the check that Enter sets off.
        QVERIFY(!edit->IsLegal());
    }

    void hostSetShiftTogglesPeriodAndDigits()
    {
        auto *edit = new BorvLineEdit(nullptr, VTYPE_HOST);
        edit->SetKbdType(KBD_TYPE_HOST);
        Fixture f(edit);
        QVERIFY(f.Focus(edit));
        QCOMPARE(Describe(*f.keyboard), QStringLiteral("L D - . Back Caps Enter Shift Del Space"));
        Click(*f.keyboard, Qt::Key_Shift);
        // With Shift on, the digit keys would type signs such as "!", which have no place in a
        // host name, so they and the period go off. The second Shift brings them back.
        QCOMPARE(Describe(*f.keyboard), QStringLiteral("L - Back Caps Enter Shift Del Space"));
        Click(*f.keyboard, Qt::Key_Shift);
        QCOMPARE(Describe(*f.keyboard), QStringLiteral("L D - . Back Caps Enter Shift Del Space"));
    }

    void focusChangeResetsTogglesAndCase()
    {
        auto *upper = new BorvLineEdit;
        // This set shows capitals without Shift, so going from this field to the plain one tests
        // whether the case is put back.
        upper->SetKbdType(KBD_TYPE_UPPER_ALNUM);
        Fixture f(upper);
        auto *plain = new QLineEdit(&f.window);
        f.window.layout()->addWidget(plain);
        QVERIFY(f.Focus(upper));
        QCOMPARE(f.keyboard->GetKey(Qt::Key_A)->text(), QStringLiteral("A"));
        QVERIFY(f.Focus(plain));
        QCOMPARE(f.keyboard->GetType(), KBD_TYPE_ALL);
        QCOMPARE(f.keyboard->GetKey(Qt::Key_A)->text(), QStringLiteral("a"));
        Click(*f.keyboard, Qt::Key_A);
        // Typing as well as the caption must be back to lower case after the change of field.
        QCOMPARE(plain->text(), QStringLiteral("a"));
        Click(*f.keyboard, Qt::Key_Shift);
        Click(*f.keyboard, Qt::Key_CapsLock);
        // Set directly because Alt is disabled in the full set. Of the toggles tried here, it is
        // the one that a change of focus leaves on.
        f.keyboard->GetKey(Qt::Key_Alt)->setChecked(true);
        QVERIFY(f.Focus(upper));
        QVERIFY(!f.keyboard->GetKey(Qt::Key_Shift)->isChecked());
        QVERIFY(!f.keyboard->GetKey(Qt::Key_CapsLock)->isChecked());
        QVERIFY(f.keyboard->GetKey(Qt::Key_Alt)->isChecked());
    }

    void noTargetIgnoresClicks()
    {
        WidgetKeyboard keyboard;
        // Turns Enter on, since a disabled key would ignore the click and the count would be 0 for
        // the wrong reason. What is left to stop the signal is the missing target.
        keyboard.SetBtnType(KBD_TYPE_ALL);
        QSignalSpy enter(&keyboard, &WidgetKeyboard::SigEnterPressed);
        keyboard.GetKey(Qt::Key_Return)->click();
        QCOMPARE(enter.count(), 0);
    }

    void layouts_data()
    {
        // Layout numbers applied one after another: 0 is QWERTY, 1 is QWERTZ, 2 is AZERTY.
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("letters");
        QTest::newRow("qwertz") << QList<int>{1} << kQwertz;
        QTest::newRow("azerty") << QList<int>{2} << kAzerty;
        // The result must depend on the last step alone. If the y and z of QWERTZ were not put
        // back first, the swaps of AZERTY would start from the wrong places.
        QTest::newRow("qwertz to azerty") << QList<int>{1, 2} << kAzerty;
        QTest::newRow("azerty to qwertz") << QList<int>{2, 1} << kQwertz;
        QTest::newRow("qwertz, azerty, qwerty") << QList<int>{1, 2, 0} << kQwerty;
        QTest::newRow("azerty, qwertz, qwerty") << QList<int>{2, 1, 0} << kQwerty;
        // Choosing the current layout again must not swap the letters a second time, which would
        // lead back to QWERTY.
        QTest::newRow("same twice") << QList<int>{2, 2} << kAzerty;
    }

    void layouts()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, letters);
        WidgetKeyboard keyboard;
        QCOMPARE(Layout(keyboard), kQwerty);
        // Holds the button pointers, so the comparison below proves that a layout change moves the
        // same buttons between places and neither rebuilds them nor reorders GetKeys. Indexes
        // given to SlotBtnClicked thus stay valid.
        const QList<QPushButton *> before = keyboard.GetKeys();
        for (int step : steps) {
            keyboard.SlotChangeKbdLayout(KbdLayoutMode(step));
            QCOMPARE(int(keyboard.GetCurKbdLayoutMode()), step);
        }
        QCOMPARE(Layout(keyboard), letters);
        // Keys keep their meaning and their index.
        QCOMPARE(keyboard.GetKeys(), before);
        QCOMPARE(keyboard.GetKey(Qt::Key_Q)->text(), QStringLiteral("q"));
        // Each change is also stored. The -1 is only the fallback and would come back if nothing
        // had been saved.
        QCOMPARE(KbdLayoutSetting::Get(-1), steps.last());
    }

    void languageDefault_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("layout");
        QTest::newRow("fra") << "fra" << 2;
        QTest::newRow("deu") << "deu" << 1;
        QTest::newRow("hun") << "hun" << 1;
        QTest::newRow("enu") << "enu" << 0;
        // The codes are matched exactly, so "FRA" counts as unknown and gets QWERTY like any
        // language without a layout of its own.
        QTest::newRow("case-sensitive") << "FRA" << 0;
    }

    void languageDefault()
    {
        QFETCH(QString, language);
        QFETCH(int, layout);
        QCOMPARE(int(WidgetKeyboard::GetLanguageKbdLayout(language)), layout);
    }

    void storedChoiceOutlivesKeyboard()
    {
        {
            // Lives only in this block, so the choice read afterwards comes from the store and not
            // from a living keyboard.
            WidgetKeyboard keyboard;
            keyboard.show();
            // The language's layout (English here) without storing anything.
            QCOMPARE(keyboard.GetCurKbdLayoutMode(), KBD_LAYOUT_QWERTY);
            // Get returns its argument when nothing is stored, so -1 shows that displaying the
            // keyboard did not save the default.
            QCOMPARE(KbdLayoutSetting::Get(-1), -1);
            keyboard.SlotChangeKbdLayout(KBD_LAYOUT_AZERTY);
        }
        QCOMPARE(WidgetKeyboard::GetKbdLayoutFromConf(), KBD_LAYOUT_AZERTY);
        WidgetKeyboard keyboard;
        // Building a keyboard does not read the stored choice; showing it does. Code that looks at
        // the layout before show() sees QWERTY.
        QCOMPARE(keyboard.GetCurKbdLayoutMode(), KBD_LAYOUT_QWERTY);
        keyboard.show();
        QCOMPARE(keyboard.GetCurKbdLayoutMode(), KBD_LAYOUT_AZERTY);
        QCOMPARE(Layout(keyboard), kAzerty);
    }

    void badStoredValueFallsBack_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("out of range") << QVariant(7);
        QTest::newRow("negative") << QVariant(-1);
        QTest::newRow("not a number") << QVariant(QStringLiteral("azerty"));
    }

    void badStoredValueFallsBack()
    {
        QFETCH(QVariant, stored);
        {
            // Writes past KbdLayoutSetting, straight into its store, to get values in that Save
            // would not normally be given. The names and the key must match those that
            // KbdLayoutSetting reads. Leaving the block destroys the object, which writes the
            // value out before Get looks for it.
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                            QStringLiteral("Vantory Client"));
            store.setValue(QStringLiteral("KeyboardLayout"), stored);
        }
        // The fallback is 1 and not 0 on purpose of telling cases apart: text turned into a number
        // gives 0, so a result of 1 can only be the fallback. The rows 7 and -1 lie outside the
        // layouts 0 to 2.
        QCOMPARE(KbdLayoutSetting::Get(1), 1);
    }
};

QTEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
