// The password validators: the server's rules one by one and together (their message in the
// fixed order), rule members of the wrong type, the placeholder password, the name and
// description the password must not contain (attached widgets, also after they are gone), and
// the confirmation with and without its dummy pair, inside a validating line edit.
#include <QtTest>

#include <memory>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/PasswordConfirmValidator.h"
#include "widget/input/PasswordValidator.h"
#include "widget/label/BorvElideLabel.h"

#include <json/json.h>

namespace tst_PasswordValidators_ {

// Starts every rule message. The broken rules follow, joined by ", " and closed by a full stop, so
// a single rule reads "Stronger password is required. Include mixed case."
const QString kPrefix = QStringLiteral("Stronger password is required. ");

// Parses real JSON text instead of setting members in code, so that a row can choose the member's
// type: true, 1 and "true" reach the validator as a boolean, a number and a string.
Json::Value Rules(const QString &text)
{
    Json::Value rules;
    Json::Reader().parse(text.toStdString(), rules);
    return rules;
}

// Switches on every rule at once with a minimum of 8; the rows for all rules broken and all rules
// kept share it.
const char *const kAllRules = R"({"mixed_case":true,"included_special_char":true,"included_numeric_char":true,
                                  "exclude_username":true,"min_length_enable":true,"min_length":8})";

}  // namespace tst_PasswordValidators_

using namespace tst_PasswordValidators_;

// Calls the validators directly on rows of rules, passwords and expected messages, and once
// through line edits to see the message arrive as a tooltip. PasswordValidator takes its rules
// from a JSON value and the name and description from attached widgets, which it reads at the time
// of each check. PasswordConfirmValidator compares its text with that of an attached password
// field. Both tolerate having no widget attached.
class tst_PasswordValidators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void rules_data();
    void rules();
    void excludesNameAndDescription_data();
    void excludesNameAndDescription();
    void destroyedWidgetsAreSkipped();
    void confirmation_data();
    void confirmation();
    void fieldShowsTheMessage();
};

void tst_PasswordValidators::rules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");  // empty: valid
    // The one part that depends on a value. It has no full stop of its own, as the message adds
    // that after the last part.
    const QString length8 = QStringLiteral("Minimal password length 8");
    // An empty rules column means that SetRules is not called, so these rows cover a validator in
    // its initial state.
    QTest::newRow("no rules, empty") << QString() << QString() << QString();
    QTest::newRow("no rules, anything") << QString() << QStringLiteral("a") << QString();
    QTest::newRow("mixed case, empty") << QStringLiteral(R"({"mixed_case":true})") << QString()
                                       << kPrefix + QStringLiteral("Include mixed case.");
    QTest::newRow("mixed case, ascii") << QStringLiteral(R"({"mixed_case":true})") << QStringLiteral("aB") << QString();
    // Upper and lower case are both present, but only in accented letters. The rule counts plain
    // ASCII letters, so the password is refused.
    QTest::newRow("mixed case, accented only") << QStringLiteral(R"({"mixed_case":true})")
                                               << QStringLiteral("\u00c9\u00e9\u00c0\u00e0")
                                               << kPrefix + QStringLiteral("Include mixed case.");
    // The number 1 switches a rule on like true does, while the string "true" in the next row
    // leaves it off.
    QTest::newRow("mixed case as integer") << QStringLiteral(R"({"mixed_case":1})") << QStringLiteral("ab")
                                           << kPrefix + QStringLiteral("Include mixed case.");
    QTest::newRow("mixed case as text is off") << QStringLiteral(R"({"mixed_case":"true"})") << QStringLiteral("ab")
                                               << QString();
    // A blank is enough to satisfy the rule. The two rows below mark the limits: characters beyond
    // ASCII do not count, and neither does a control character such as a tab.
    QTest::newRow("blank is special") << QStringLiteral(R"({"included_special_char":true})") << QStringLiteral("a b")
                                      << QString();
    QTest::newRow("non-ascii is not special") << QStringLiteral(R"({"included_special_char":true})")
                                              << QStringLiteral("ab\u00a7\u20ac")
                                              << kPrefix + QStringLiteral("Include special characters.");
    QTest::newRow("control char is not special") << QStringLiteral(R"({"included_special_char":true})")
                                                 << QStringLiteral("ab\t") << kPrefix + QStringLiteral("Include special characters.");
    QTest::newRow("numeric") << QStringLiteral(R"({"included_numeric_char":true})") << QStringLiteral("abc")
                             << kPrefix + QStringLiteral("Include numeric characters.");
    // Switched on but without a number, the length rule asks for nothing, and even an empty
    // password passes.
    QTest::newRow("length without minimum") << QStringLiteral(R"({"min_length_enable":true})") << QString()
                                            << QString();
    QTest::newRow("minimum while off") << QStringLiteral(R"({"min_length_enable":false,"min_length":8})")
                                       << QStringLiteral("a") << QString();
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. The rule is then treated
    // as having no minimum, so a single letter passes.
    QTest::newRow("minimum out of range") << QStringLiteral(R"({"min_length_enable":true,"min_length":4294967296})")
                                          << QStringLiteral("a") << QString();
    // Eight characters against a minimum of 8: the limit itself is long enough.
    QTest::newRow("minimum reached") << QStringLiteral(R"({"min_length_enable":true,"min_length":8})")
                                     << QStringLiteral("12345678") << QString();
    QTest::newRow("mixed case and length") << QStringLiteral(R"({"mixed_case":true,"min_length_enable":true,"min_length":8})")
                                           << QStringLiteral("abc")
                                           << kPrefix + QStringLiteral("Include mixed case, ") + length8 + QLatin1Char('.');
    // "xadminx" has no capital, no special character and no digit, contains the name "admin", and
    // is 7 characters long where 8 are needed. The parts are expected in exactly this order.
    QTest::newRow("all broken, in order") << QString::fromLatin1(kAllRules) << QStringLiteral("xadminx")
                                          << kPrefix +
                                                 QStringLiteral("Include mixed case, Include special characters, "
                                                                "Include numeric characters, Exclude name and "
                                                                "description of user from password, ") +
                                                 length8 + QLatin1Char('.');
    // Passes each rule: S and t for the case, 0 for the digit, ! for the special character, 9
    // characters in length, and no "admin" in it.
    QTest::newRow("all kept") << QString::fromLatin1(kAllRules) << QStringLiteral("Str0ng!pw") << QString();
    // A password made up of this character alone is exempt from the rules. One other character
    // ends the exemption: with "a" added, the digit rule applies again and fails, which also shows
    // that the character is not a digit itself.
    const QString placeHolder(8, QChar(PasswordValidator::kPlaceHolderChar));
    QTest::newRow("placeholder passes every rule") << QString::fromLatin1(kAllRules) << placeHolder << QString();
    QTest::newRow("placeholder plus a letter") << QStringLiteral(R"({"included_numeric_char":true})")
                                               << placeHolder + QLatin1Char('a')
                                               << kPrefix + QStringLiteral("Include numeric characters.");
}

void tst_PasswordValidators::rules()
{
    QFETCH(QString, rules);
    QFETCH(QString, password);
    QFETCH(QString, error);
    PasswordValidator validator;
    // Attached in every row, but it matters just where exclude_username is on.
    BorvElideLabel name(QStringLiteral("admin"));
    validator.SetUserNameLabel(&name);
    if (!rules.isEmpty()) {
        validator.SetRules(Rules(rules));
    }
    QString message = QStringLiteral("untouched");
    // A row without an expected error expects true. The message is compared after a refusal only,
    // so its content after a success is left open here.
    QCOMPARE(validator.Validate(password, message), error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(message, error);
    }
}

void tst_PasswordValidators::excludesNameAndDescription_data()
{
    QTest::addColumn<QString>("nameEdit");
    QTest::addColumn<QString>("descLabel");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("valid");
    // The name is looked for anywhere in the password and without regard to case, so "Alice" is
    // found in "xxALICEyy".
    QTest::newRow("name in other case") << QStringLiteral("Alice") << QString() << QStringLiteral("xxALICEyy") << false;
    // Every text contains the empty text, so an empty name has to be skipped; otherwise each
    // password would be refused.
    QTest::newRow("name edit empty") << QString() << QString() << QStringLiteral("xxALICEyy") << true;
    // The description is matched as a whole, blank included: "night SHIFT" inside "1night SHIFT2".
    QTest::newRow("description") << QString() << QStringLiteral("Night shift") << QStringLiteral("1night SHIFT2")
                                 << false;
    QTest::newRow("neither") << QStringLiteral("Alice") << QStringLiteral("Night shift") << QStringLiteral("bob")
                             << true;
}

void tst_PasswordValidators::excludesNameAndDescription()
{
    QFETCH(QString, nameEdit);
    QFETCH(QString, descLabel);
    QFETCH(QString, password);
    QFETCH(bool, valid);
    PasswordValidator validator;
    validator.SetRules(Rules(QStringLiteral(R"({"exclude_username":true})")));
    QLineEdit name(nameEdit);
    // An eliding label too narrow for its text: the whole text counts.
    BorvElideLabel desc(descLabel);
    desc.setFixedWidth(20);
    // Set again after the width, so that the label has to shorten what it shows. A check against
    // the shortened text would miss the description.
    desc.setText(descLabel);
    validator.SetUserNameEdit(&name);
    validator.SetUserDescLabel(&desc);
    QString message;
    QCOMPARE(validator.Validate(password, message), valid);
    QCOMPARE(message.isEmpty(), valid);
}

void tst_PasswordValidators::destroyedWidgetsAreSkipped()
{
    PasswordValidator validator;
    validator.SetRules(Rules(QStringLiteral(R"({"exclude_username":true})")));
    // Held by a smart pointer so that the edit can be destroyed in the middle of the test, while
    // the validator still has it attached.
    auto name = std::make_unique<QLineEdit>(QStringLiteral("alice"));
    validator.SetUserNameEdit(name.get());
    QString message;
    // Shows first that the name does block this password; without that, the acceptance below would
    // prove nothing.
    QVERIFY(!validator.Validate(QStringLiteral("alice1"), message));
    name.reset();
    // The refusal above filled the message, so it is emptied to show that the second check writes
    // nothing.
    message.clear();
    QVERIFY(validator.Validate(QStringLiteral("alice1"), message));
    QVERIFY(message.isEmpty());
}

void tst_PasswordValidators::confirmation_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<bool>("dummyMode");
    QTest::addColumn<bool>("removeDummy");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("valid");
    // With no password field there is nothing to compare with, so any confirmation is accepted.
    QTest::newRow("no password field") << false << false << false << QStringLiteral("a") << QStringLiteral("b") << true;
    QTest::newRow("equal") << true << false << false << QStringLiteral("Pass1") << QStringLiteral("Pass1") << true;
    QTest::newRow("case differs") << true << false << false << QStringLiteral("Pass1") << QStringLiteral("pass1")
                                  << false;
    // The two texts differ and still pass, because each one equals its own half of the dummy pair.
    QTest::newRow("dummy pair") << true << true << false << QStringLiteral("1111") << QStringLiteral("2222") << true;
    // Each half belongs to one field, so the same two texts the other way round are an ordinary
    // mismatch.
    QTest::newRow("dummy pair swapped") << true << true << false << QStringLiteral("2222") << QStringLiteral("1111")
                                        << false;
    QTest::newRow("dummy removed") << true << true << true << QStringLiteral("1111") << QStringLiteral("2222")
                                   << false;
}

void tst_PasswordValidators::confirmation()
{
    QFETCH(bool, paired);
    QFETCH(bool, dummyMode);
    QFETCH(bool, removeDummy);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, valid);
    QLineEdit field(password);
    PasswordConfirmValidator validator;
    if (paired) {
        validator.SetPasswordLineEdit(&field);
    }
    if (dummyMode) {
        // The first text is the one expected in the password field, the second the one expected in
        // the confirmation.
        validator.SetDummyPwd(QStringLiteral("1111"), QStringLiteral("2222"));
    }
    if (removeDummy) {
        // Comes after SetDummyPwd, so the row shows the pair being taken back: "1111" and "2222"
        // are compared as plain texts again and differ.
        validator.RemoveDummyPwd();
    }
    QString message;
    QCOMPARE(validator.Validate(confirmation, message), valid);
    QCOMPARE(message, valid ? QString() : QStringLiteral("Failed to confirm password. Please enter it again."));
}

void tst_PasswordValidators::fieldShowsTheMessage()
{
    BorvLineEdit password(nullptr, VTYPE_NONE, true, 127);
    auto *validator = new PasswordValidator(&password);
    validator->SetRules(Rules(QStringLiteral(R"({"included_numeric_char":true})")));
    password.AddValidator(validator);
    BorvLineEdit confirm(nullptr, VTYPE_NONE, true, 127);
    auto *confirmValidator = new PasswordConfirmValidator(&confirm);
    // The confirmation reads this field at each check. The field is declared before confirm and so
    // outlives it.
    confirmValidator->SetPasswordLineEdit(&password);
    confirm.AddValidator(confirmValidator);

    password.setText(QStringLiteral("abc"));
    // The field's own Validate does more than return a reason: it also puts the message in the
    // tooltip and marks the field as not legal.
    QCOMPARE(password.Validate(), REASON_VALIDATOR);
    QCOMPARE(password.toolTip(), kPrefix + QStringLiteral("Include numeric characters."));
    QVERIFY(!password.IsLegal());
    password.setText(QStringLiteral("abc1"));
    QCOMPARE(password.Validate(), REASON_NONE);
    confirm.setText(QStringLiteral("abc"));
    // "abc" is compared with the password as it stands now, "abc1", and not with the earlier
    // "abc", which would have matched.
    QCOMPARE(confirm.Validate(), REASON_VALIDATOR);
    QCOMPARE(confirm.toolTip(), QStringLiteral("Failed to confirm password. Please enter it again."));
    // Once the password field is gone the confirmation has nothing to repeat.
    confirmValidator->SetPasswordLineEdit(nullptr);
    // The text is still the "abc" that was refused a moment ago; detaching the password field is
    // what makes it pass.
    QCOMPARE(confirm.Validate(), REASON_NONE);
}

QTEST_MAIN(tst_PasswordValidators)
#include "tst_PasswordValidators.moc"
