// Text edit: validation on focus loss and on Revert (blank, URL format, maximum length, in that
// order), the Legal mark and its tooltips, the original tooltip while legal, and the revert
// protocol against the original text.

#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvTextEdit.h"

// Drives a text field through its validation rules and compares the reason, the Legal property and
// the tooltip it reports afterwards. The rows of validate_data feed validate, which builds a fresh
// field per row, so rows share no state. The other slots build their own fields and walk them
// through a fixed series of steps, where later checks rest on the state left by earlier ones. The
// slots have in common the environment that initTestCase prepares.
class tst_TextEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the test slots if the check fails, so no widget is built
    // in an unprepared environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void validate_data()
    {
        // The columns must match, in order and type, the values streamed into the rows; plain
        // string literals arrive as QString. The type travels as an int and validate casts it to
        // TextEditVType.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("tooltip");
        const QString blank = QStringLiteral("This field is required.");
        const QString url = QStringLiteral("Invalid URL format.");
        // The 10 in this text is the maximum length of the row that expects it; changing one means
        // changing the other.
        const QString tooLong = QStringLiteral("The maximum length for this field is 10.");
        const QString ori = QStringLiteral("Message body");
        QTest::newRow("required and empty")
            << 0 << false << 0 << QString() << int(TEXT_INVALID_BLANK) << blank;
        // White space is not trimmed before the blank check: the field is required, yet two spaces
        // pass.
        QTest::newRow("spaces are text") << 0 << false << 0 << QStringLiteral("  ") << int(TEXT_VALID) << ori;
        QTest::newRow("line break is text")
            << 0 << false << 0 << QStringLiteral("\n") << int(TEXT_VALID) << ori;
        QTest::newRow("url: blank allowed") << 1 << true << 0 << QString() << int(TEXT_VALID) << ori;
        QTest::newRow("url: required and empty")
            << 1 << false << 0 << QString() << int(TEXT_INVALID_BLANK) << blank;
        QTest::newRow("url: no query") << 1 << true << 0 << QStringLiteral("http://sms.example.com/send")
                                       << int(TEXT_INVALID_FORMAT) << url;
        QTest::newRow("url: port, path, one pair")
            << 1 << true << 0 << QStringLiteral("https://sms.example.com:8443/api/send?user=a")
            << int(TEXT_VALID) << ori;
        QTest::newRow("url: several pairs")
            << 1 << true << 0 << QStringLiteral("http://10.0.0.2/send?user=a&pass=b&to=c") << int(TEXT_VALID)
            << ori;
        QTest::newRow("url: other scheme")
            << 1 << true << 0 << QStringLiteral("ftp://host/x?a=b") << int(TEXT_INVALID_FORMAT) << url;
        // The pattern has to match from the first character; a URL further on in the text is not
        // enough.
        QTest::newRow("url: text before the scheme")
            << 1 << true << 0 << QStringLiteral("see http://h/p?a=b") << int(TEXT_INVALID_FORMAT) << url;
        QTest::newRow("url: uppercase scheme")
            << 1 << true << 0 << QStringLiteral("HTTP://h/p?a=b") << int(TEXT_INVALID_FORMAT) << url;
        QTest::newRow("url before length")
            << 1 << true << 10 << QStringLiteral("http://a/b") << int(TEXT_INVALID_FORMAT) << url;
        QTest::newRow("10 of 10") << 0 << true << 10 << QStringLiteral("0123456789") << int(TEXT_VALID)
                                  << ori;
        // The limit is inclusive: 10 characters pass a maximum of 10, the eleventh fails.
        QTest::newRow("11 of 10") << 0 << true << 10 << QStringLiteral("0123456789A")
                                  << int(TEXT_INVALID_LENGTH) << tooLong;
        QTest::newRow("no limit (0)")
            << 0 << true << 0 << QString(5000, QLatin1Char('x')) << int(TEXT_VALID) << ori;
        // Zero and negative limits both switch the length check off, so 5000 characters pass
        // either way.
        QTest::newRow("no limit (-1)")
            << 0 << true << -1 << QString(5000, QLatin1Char('x')) << int(TEXT_VALID) << ori;
        QTest::newRow("blank before length")
            << 0 << false << 10 << QString() << int(TEXT_INVALID_BLANK) << blank;
    }
    void validate()
    {
        QFETCH(int, type);
        QFETCH(bool, allowBlank);
        QFETCH(int, maxLength);
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(QString, tooltip);
        BorvTextEdit edit(nullptr, TextEditVType(type), allowBlank, maxLength);
        edit.SetOriToolTip(QStringLiteral("Message body"));
        // A new field is legal even when it is required and empty, because nothing has validated
        // it yet.
        QVERIFY(edit.IsLegal());
        edit.setText(text);
        // The enum is cast because QCOMPARE needs the same type on both sides.
        QCOMPARE(int(edit.Validate()), reason);
        // Validate returns the reason and also stores it; the getter has to agree with the
        // returned value.
        QCOMPARE(int(edit.GetInvalidReason()), reason);
        QCOMPARE(edit.IsLegal(), reason == TEXT_VALID);
        // The property is looked up by name. After a rename this would still compile, but an
        // unknown property reads as false and the valid rows would fail.
        QCOMPARE(edit.property("Legal").toBool(), reason == TEXT_VALID);
        QCOMPARE(edit.toolTip(), tooltip);
    }

    void validatesOnFocusLossOnly()
    {
        QWidget window;
        auto *edit = new BorvTextEdit(&window, TEXT_VTYPE_NONE, false, 0);
        auto *other = new BorvTextEdit(&window);
        // Without a layout both fields start at the window's origin; the shift keeps the second
        // from covering the first.
        other->move(0, 120);
        window.show();
        // Keyboard focus reaches a widget only in an active window, so the focus steps below
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(!edit->IsLegal());
        QCOMPARE(edit->toolTip(), QStringLiteral("This field is required."));
        // Typing leaves the mark until the next focus loss.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("hello"));
        QVERIFY(!edit->IsLegal());
        other->setFocus();
        QTRY_VERIFY(edit->IsLegal());
        // Typing left the cursor behind the fifth character; position 0 shows that losing focus
        // moved it back to the start.
        QCOMPARE(edit->textCursor().position(), 0);
        QCOMPARE(edit->toPlainText(), QStringLiteral("hello"));
    }

    void revertProtocol()
    {
        BorvTextEdit edit(nullptr, TEXT_VTYPE_NONE, false, 5);
        edit.SetOriText(QStringLiteral("abc"));
        // Setting the original does not fill the field: it is still empty and therefore differs
        // from "abc".
        QVERIFY(edit.IsDirty());
        QVERIFY(edit.IsDefault());  // empty field, although the original is not
        edit.setText(QStringLiteral("abcdefgh"));
        QCOMPARE(edit.textCursor().position(), 0);
        QCOMPARE(edit.GetOriText(), QStringLiteral("abc"));
        QVERIFY(edit.IsDirty());
        QVERIFY(!edit.IsDefault());
        // Eight characters exceed the limit of 5. The field must be illegal here so that the legal
        // state after Revert proves a new validation.
        QCOMPARE(int(edit.Validate()), int(TEXT_INVALID_LENGTH));
        // Revert puts the original back and validates it.
        edit.Revert();
        QCOMPARE(edit.toPlainText(), QStringLiteral("abc"));
        QVERIFY(edit.IsLegal());
        QVERIFY(!edit.IsDirty());
        edit.setText(QStringLiteral("xy"));
        // Committing makes the current text the new original, which ends the dirty state without
        // touching the field.
        edit.CommitChange();
        QCOMPARE(edit.GetOriText(), QStringLiteral("xy"));
        QVERIFY(!edit.IsDirty());
        // Reset: empty, legal, not dirty, without validating (the field is required).
        edit.SetOriToolTip(QStringLiteral("Comment"));
        edit.setText(QString());
        // Leaves the field illegal so that Reset has a mark to clear.
        edit.Validate();
        QVERIFY(!edit.IsLegal());
        edit.Reset();
        QVERIFY(edit.IsLegal());
        QVERIFY(!edit.IsDirty());
        QCOMPARE(edit.toPlainText(), QString());
        // Reset empties the original as well; with "xy" kept, the empty field would be dirty.
        QCOMPARE(edit.GetOriText(), QString());
        QCOMPARE(edit.toolTip(), QStringLiteral("Comment"));
        // Revert of the empty original validates: the field is required.
        edit.Revert();
        QVERIFY(!edit.IsLegal());
    }

    void rulesChangeForNextValidation()
    {
        BorvTextEdit edit;
        edit.setText(QStringLiteral("plain words"));
        QCOMPARE(int(edit.Validate()), int(TEXT_VALID));
        edit.SetVType(TEXT_VTYPE_URL);
        QCOMPARE(int(edit.Validate()), int(TEXT_INVALID_FORMAT));
        edit.SetVType(TEXT_VTYPE_NONE);
        // The type goes back to none first because the format is checked before the length;
        // otherwise the 11 characters of "plain words" would be reported as a bad format again.
        edit.SetMaxLength(4);
        QCOMPARE(int(edit.Validate()), int(TEXT_INVALID_LENGTH));
        QCOMPARE(edit.toolTip(), QStringLiteral("The maximum length for this field is 4."));
        edit.SetMaxLength(-1);
        edit.clear();
        // Clearing the text and lifting the limit leave the blank rule as the one that can fail.
        edit.SetAllowBlank(false);
        QCOMPARE(int(edit.Validate()), int(TEXT_INVALID_BLANK));
        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
        edit.SetNoFocusBlueStyle(true);
        QVERIFY(edit.property("NoFocus").toBool());
    }
};

QTEST_MAIN(tst_TextEdit)
#include "tst_TextEdit.moc"
