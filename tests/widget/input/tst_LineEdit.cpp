// Validating line edit: every validation type and reason, ranges (each bound on its own), unique
// names and folders, the confirm partner, pluggable validators (a destroyed one is dropped), the
// published legality and tooltip, the revert protocol, the clean button and the set-up a type
// chooses.

#include <QPushButton>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QtTest>

#include <cfloat>
#include <climits>
#include <limits>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"

namespace {

// A row with this in its toolTip column skips two comparisons in validate(): the tooltip and the
// message carried by SigValidated. The reason, the legal state and the final text are still
// compared.
const QString kAny = QStringLiteral("*");

// The bounds come in as text so that the caller decides on the decimals: floatRange expects "0.50"
// and "2.50", while a port uses "1" and "65535".
QString RangeText(const QString &min, const QString &max)
{
    return QStringLiteral("Please enter a value between %1 and %2.").arg(min, max);
}

// Hands the event straight to the widget and returns once it has been handled, so no window has to
// be shown or active. The widget's real focus does not move. The event can live on the stack
// because sendEvent does not take ownership of it.
void SendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// Each test builds its own field, so no state passes between tests. Most of them set a text, call
// Validate() and read the result back as a number. In these tables 0 is legal, 1 wrong format, 2
// blank, 3 too long, 4 already used, 5 outside an integer range, 6 confirmation differs, 7 bad
// e-mail address, 8 repeated account, 9 too many accounts, 10 set through SetStatus, 11 refused by
// a validator and 12 not an accepted decimal. QtTest pairs each function with the one of the same
// name ending in _data and runs it once per row.
class tst_LineEdit : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, QtTest runs none of the test functions.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void validate_data();
    void validate();
    void blankAllowedIsLegalForEveryType_data();
    void blankAllowedIsLegalForEveryType();
    void typeSetUp_data();
    void typeSetUp();
    void ipv4LeadingZerosGoWithoutTextChanged();
    void intRange_data();
    void intRange();
    void rangeSettersIgnoredOnOtherTypes();
    void portShowsRangeBeforeAnyCheck();
    void floatRange_data();
    void floatRange();
    void uniqueTexts_data();
    void uniqueTexts();
    void uniqueFolders();
    void confirmPasswordFollowsPartner();
    void validatorMessageBecomesToolTip();
    void validatorsRunInOrderOnceEach();
    void destroyedValidatorIsDropped();
    void validatorsRunOnlyAfterBuiltInChecks();
    void customReasonText();
    void setStatusWrapsAndEscapes_data();
    void setStatusWrapsAndEscapes();
    void disablingMakesLegal();
    void typingNeverChangesLegality();
    void focusOutValidates();
    void revertProtocol();
    void revertWithoutValidation();
    void cleanButton();
    void cleanButtonMadeLate_data();
    void cleanButtonMadeLate();
    void cloneConfig();
    void switchingTypeReplacesInputFilter_data();
    void switchingTypeReplacesInputFilter();
    void switchingTypeKeepsOneFilter();
    void conditionValue();
};

// Every row refuses blanks; blankAllowedIsLegalForEveryType covers the other setting. The
// finalText column differs from text only where Validate() rewrites what it checked: leading zeros
// in an IPv4 address and blanks or empty parts in an e-mail list.
void tst_LineEdit::validate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("allowBlank");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("toolTip");  // "*": not compared
    QTest::addColumn<QString>("finalText");

    const QString format = QStringLiteral("Invalid format.");
    const QString required = QStringLiteral("This field is required.");
    const QString badEmail = QStringLiteral("Invalid email format.");
    QTest::newRow("none: any text") << int(VTYPE_NONE) << false << "a&b<c>" << 0 << "" << "a&b<c>";
    QTest::newRow("none: blank refused") << int(VTYPE_NONE) << false << "" << 2 << required << "";
    QTest::newRow("name") << int(VTYPE_NAME) << false << "Front door 2" << 0 << "" << "Front door 2";
    QTest::newRow("name: leading blank") << int(VTYPE_NAME) << false << " door" << 1 << format << " door";
    QTest::newRow("name: trailing blank") << int(VTYPE_NAME) << false << "door " << 1 << format << "door ";
    QTest::newRow("name: slash") << int(VTYPE_NAME) << false << "a/b" << 1 << format << "a/b";
    // The limit is 32, so 33 is the shortest length refused. The final text keeps all 33
    // characters: the check reports an overlong text and does not cut it.
    QTest::newRow("name: 33 characters") << int(VTYPE_NAME) << false << QString(33, QLatin1Char('a')) << 3
                                          << "The maximum length for this field is 32." << QString(33, QLatin1Char('a'));
    QTest::newRow("ipv4: leading zeros") << int(VTYPE_IPV4) << false << "192.168.001.010" << 0 << ""
                                         << "192.168.1.10";
    QTest::newRow("ipv4: 256") << int(VTYPE_IPV4) << false << "256.1.1.1" << 1 << format << "256.1.1.1";
    QTest::newRow("ipv4 host: loopback") << int(VTYPE_IPV4_HOST) << false << "127.0.0.1" << 1 << format << "127.0.0.1";
    QTest::newRow("ipv4 host: multicast") << int(VTYPE_IPV4_HOST) << false << "224.0.0.1" << 1 << format
                                          << "224.0.0.1";
    // The two ends of the last octet are treated differently: 0 is refused here, while 255 is
    // accepted in the next row.
    QTest::newRow("ipv4 host: last octet 0") << int(VTYPE_IPV4_HOST) << false << "10.0.0.0" << 1 << format
                                             << "10.0.0.0";
    QTest::newRow("ipv4 host: last octet 255") << int(VTYPE_IPV4_HOST) << false << "10.0.0.255" << 0 << ""
                                               << "10.0.0.255";
    QTest::newRow("ipv4 host: leading zero") << int(VTYPE_IPV4_HOST) << false << "10.0.0.01" << 1 << format
                                             << "10.0.0.01";
    QTest::newRow("ipv6: short form") << int(VTYPE_IPV6) << false << "fe80::1" << 0 << "" << "fe80::1";
    QTest::newRow("ipv6: full") << int(VTYPE_IPV6) << false << "2001:db8:0:0:0:0:2:1" << 0 << ""
                                << "2001:db8:0:0:0:0:2:1";
    QTest::newRow("ipv6: group too long") << int(VTYPE_IPV6) << false << "12345::" << 1 << format << "12345::";
    // This is a valid way to write an IPv6 address, but the type takes hexadecimal groups only.
    QTest::newRow("ipv6: embedded ipv4") << int(VTYPE_IPV6) << false << "::ffff:1.2.3.4" << 1 << format
                                         << "::ffff:1.2.3.4";
    QTest::newRow("netmask: /24") << int(VTYPE_NETMASK) << false << "255.255.255.0" << 0 << "" << "255.255.255.0";
    QTest::newRow("netmask: /1") << int(VTYPE_NETMASK) << false << "128.0.0.0" << 0 << "" << "128.0.0.0";
    QTest::newRow("netmask: /30") << int(VTYPE_NETMASK) << false << "255.255.255.252" << 0 << ""
                                  << "255.255.255.252";
    QTest::newRow("netmask: /31") << int(VTYPE_NETMASK) << false << "255.255.255.254" << 1 << format
                                  << "255.255.255.254";
    QTest::newRow("netmask: zero") << int(VTYPE_NETMASK) << false << "0.0.0.0" << 1 << format << "0.0.0.0";
    QTest::newRow("netmask: gap") << int(VTYPE_NETMASK) << false << "255.0.255.0" << 1 << format << "255.0.255.0";
    QTest::newRow("netmask: bare 255") << int(VTYPE_NETMASK) << false << "255" << 1 << format << "255";
    QTest::newRow("host: leading hyphen") << int(VTYPE_HOST) << false << "-cam.example.com" << 1 << format
                                          << "-cam.example.com";
    // A host name label may have 63 characters, so 64 is one too many. The whole text has 68
    // characters and stays below the type's limit of 128, which makes the label the cause of the
    // refusal and gives reason 1 instead of 3.
    const QString longLabel = QString(64, QLatin1Char('a')) + QStringLiteral(".com");
    QTest::newRow("host: 64-character label") << int(VTYPE_HOST) << false << longLabel << 1 << format << longLabel;
    // A single label without a dot counts as a host name.
    QTest::newRow("host: product name") << int(VTYPE_HOST) << false << "Vantory" << 0 << "" << "Vantory";
    QTest::newRow("host: name") << int(VTYPE_HOST) << false << "nvr-1.example.com" << 0 << ""
                                << "nvr-1.example.com";
    QTest::newRow("host: address") << int(VTYPE_HOST) << false << "10.1.2.3" << 0 << "" << "10.1.2.3";
    // The rows 0 and 65536 lie just outside the range on either side. A port shows its range as
    // the tooltip even when the value is legal, as the 8080 row expects; a blank port shows the
    // "required" message instead.
    QTest::newRow("port: 0") << int(VTYPE_PORT) << false << "0" << 5 << RangeText("1", "65535") << "0";
    QTest::newRow("port: 65536") << int(VTYPE_PORT) << false << "65536" << 5 << RangeText("1", "65535") << "65536";
    QTest::newRow("port: blank") << int(VTYPE_PORT) << false << "" << 2 << required << "";
    QTest::newRow("port: 8080") << int(VTYPE_PORT) << false << "8080" << 0 << RangeText("1", "65535") << "8080";
    QTest::newRow("number: nine digits") << int(VTYPE_NUMBER) << false << "999999999" << 0 << "" << "999999999";
    // These two rows fix the order of the checks. 2147483647 is the largest int, so it converts
    // and then fails on its ten digits with reason 3. 9999999999 does not fit an int and gets
    // reason 5, although it is just as long.
    QTest::newRow("number: ten digits, an int") << int(VTYPE_NUMBER) << false << "2147483647" << 3
                                                << "The maximum length for this field is 9." << "2147483647";
    QTest::newRow("number: ten digits, no int") << int(VTYPE_NUMBER) << false << "9999999999" << 5 << kAny
                                                << "9999999999";
    QTest::newRow("number: sign") << int(VTYPE_NUMBER) << false << "-5" << 1 << format << "-5";
    QTest::newRow("colour: six digits") << int(VTYPE_COLOR) << false << "#A0b1C2" << 0 << "" << "#A0b1C2";
    QTest::newRow("colour: three digits") << int(VTYPE_COLOR) << false << "#ABC" << 0 << "" << "#ABC";
    // A wrong colour has the same reason number as other format errors but a message of its own;
    // the verification code does the same.
    QTest::newRow("colour: not hex") << int(VTYPE_COLOR) << false << "#GGG" << 1 << "Incorrect value." << "#GGG";
    QTest::newRow("email") << int(VTYPE_EMAIL) << false << "first.last+tag@mail.example.org" << 0 << ""
                           << "first.last+tag@mail.example.org";
    QTest::newRow("email: double dot") << int(VTYPE_EMAIL) << false << "a..b@example.com" << 7 << badEmail
                                       << "a..b@example.com";
    QTest::newRow("email: no top-level domain") << int(VTYPE_EMAIL) << false << "user@host" << 7 << badEmail
                                                << "user@host";
    QTest::newRow("email: label ends in hyphen") << int(VTYPE_EMAIL) << false << "u@host-.com" << 7 << badEmail
                                                 << "u@host-.com";
    // Empty parts are dropped, the others are trimmed, and the list is joined again with
    // semicolons. Two accounts are accepted here and three are refused below.
    QTest::newRow("email list: blanks and empty part") << int(VTYPE_EMAIL_LIST) << false << "  a@b.com ;; c@d.org  "
                                                       << 0 << "" << "a@b.com;c@d.org";
    QTest::newRow("email list: same twice") << int(VTYPE_EMAIL_LIST) << false << "a@b.com;a@b.com" << 8
                                            << "Please do not enter duplicate accounts." << "a@b.com;a@b.com";
    QTest::newRow("email list: three") << int(VTYPE_EMAIL_LIST) << false << "a@b.com;c@d.org;e@f.net" << 9
                                       << "The number of accounts exceeds the limit." << "a@b.com;c@d.org;e@f.net";
    // Too many accounts outranks a bad address: the list has a malformed second part and still
    // reports 9, not 7.
    QTest::newRow("email list: three, one bad") << int(VTYPE_EMAIL_LIST) << false << "a@b.com;bad;e@f.net" << 9
                                                << kAny << "a@b.com;bad;e@f.net";
    // A part made of blanks is not dropped like the empty part above. It is trimmed to nothing,
    // stays in the list and fails as an address, so the final text keeps its trailing semicolon.
    QTest::newRow("email list: blank part") << int(VTYPE_EMAIL_LIST) << false << "a@b.com;   " << 7 << badEmail
                                            << "a@b.com;";
    QTest::newRow("minute: 59") << int(VTYPE_MINUTE) << false << "59" << 0 << "" << "59";
    // A minute or hour out of bounds is a format error with reason 1, not a range error with
    // reason 5.
    QTest::newRow("minute: 60") << int(VTYPE_MINUTE) << false << "60" << 1 << format << "60";
    QTest::newRow("hour: 7") << int(VTYPE_HOUR) << false << "7" << 0 << "" << "7";
    QTest::newRow("hour: 24") << int(VTYPE_HOUR) << false << "24" << 1 << format << "24";
    const QString codeText = QStringLiteral("Please enter a 6-digit verification code or 8-digit emergency code.");
    QTest::newRow("code: five digits") << int(VTYPE_VERIFY_CODE) << false << "12345" << 1 << codeText << "12345";
    QTest::newRow("code: six digits") << int(VTYPE_VERIFY_CODE) << false << "123456" << 0 << "" << "123456";
    // Only the lengths 6 and 8 are accepted; 7 lies between them and is still refused.
    QTest::newRow("code: seven digits") << int(VTYPE_VERIFY_CODE) << false << "1234567" << 1 << codeText
                                        << "1234567";
    QTest::newRow("code: eight digits") << int(VTYPE_VERIFY_CODE) << false << "12345678" << 0 << "" << "12345678";
    QTest::newRow("no ampersand") << int(VTYPE_NO_AMP) << false << "a&b" << 1 << format << "a&b";
    QTest::newRow("decimal") << int(VTYPE_DECIMAL) << false << "1.25" << 0 << "" << "1.25";
    // A lone dot gets past the format check but is no number, so it ends with reason 12. "1.2.3"
    // already fails the format check with reason 1.
    QTest::newRow("decimal: bare dot") << int(VTYPE_DECIMAL) << false << "." << 12 << kAny << ".";
    QTest::newRow("decimal: two dots") << int(VTYPE_DECIMAL) << false << "1.2.3" << 1 << format << "1.2.3";
    QTest::newRow("letters and digits") << int(VTYPE_ALNUM) << false << "abc123" << 0 << "" << "abc123";
    QTest::newRow("letters and digits: hyphen") << int(VTYPE_ALNUM) << false << "abc-1" << 1 << format << "abc-1";
    QTest::newRow("share name: dollar and dot") << int(VTYPE_SHARE_NAME) << false << "rec$.1" << 0 << ""
                                                << "rec$.1";
}

void tst_LineEdit::validate()
{
    QFETCH(int, type);
    QFETCH(bool, allowBlank);
    QFETCH(QString, text);
    QFETCH(int, reason);
    QFETCH(QString, toolTip);
    QFETCH(QString, finalText);

    // A maximum length of -1 leaves the limit to the type, such as 32 for a name. cloneConfig
    // passes 4 for a number field and gets 4 instead of the type's 9.
    BorvLineEdit edit(nullptr, LineEditVType(type), allowBlank, -1);
    // setText bypasses the input filter, as a loaded value does.
    edit.setText(text);
    // The spy is attached after setText, so it counts only what Validate() sends. One check must
    // send one signal, even when it also rewrites the text.
    QSignalSpy validated(&edit, &BorvLineEdit::SigValidated);
    QCOMPARE(int(edit.Validate()), reason);
    QCOMPARE(int(edit.GetInvalidReason()), reason);
    QCOMPARE(edit.IsLegal(), reason == 0);
    // The legal state is published as a Qt property as well, which a style sheet can select on.
    QCOMPARE(edit.property("Legal").toBool(), reason == 0);
    QCOMPARE(edit.text(), finalText);
    QCOMPARE(validated.count(), 1);
    QCOMPARE(validated.at(0).at(0).toBool(), reason == 0);
    if (toolTip != kAny) {
        QCOMPARE(edit.toolTip(), toolTip);
        QCOMPARE(validated.at(0).at(1).toString(), toolTip);
    }
}

void tst_LineEdit::blankAllowedIsLegalForEveryType_data()
{
    QTest::addColumn<int>("type");
    // Number 10 is left out because it belongs to no type; typeSetUp has a row for it. The
    // temporary string behind qPrintable may end with the statement, since newRow copies the name.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        QTest::newRow(qPrintable(QString::number(type))) << type;
    }
}

// An allowed blank has to settle the matter before any format check. An empty text has neither six
// nor eight digits and is no network mask, yet those types must report 0 here.
void tst_LineEdit::blankAllowedIsLegalForEveryType()
{
    QFETCH(int, type);
    BorvLineEdit edit(nullptr, LineEditVType(type), true, -1);
    QCOMPARE(int(edit.Validate()), 0);
    QVERIFY(edit.IsLegal());
}

void tst_LineEdit::typeSetUp_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("keyboard");
    QTest::addColumn<bool>("hasFilter");
    // A length of 0 means no limit: e-mail has 0 here, and validate_data accepts a long address
    // for it. The other lengths fit the longest text of their type, for example 39 for IPv6, which
    // is eight groups of four digits and seven colons, or 15 for an IPv4 address with three digits
    // in each octet.
    QTest::newRow("none") << 0 << 0 << 6 << false;
    QTest::newRow("name") << 1 << 32 << 0 << true;
    QTest::newRow("ipv4") << 2 << 15 << 2 << true;
    QTest::newRow("ipv4 host") << 3 << 15 << 2 << true;
    QTest::newRow("ipv6") << 4 << 39 << 4 << true;
    QTest::newRow("netmask") << 5 << 15 << 2 << true;
    QTest::newRow("host") << 6 << 128 << 3 << true;
    QTest::newRow("port") << 7 << 5 << 8 << true;
    QTest::newRow("number") << 8 << 9 << 8 << true;
    QTest::newRow("colour") << 9 << 7 << 6 << true;
    QTest::newRow("email") << 11 << 0 << 6 << false;
    QTest::newRow("share name") << 12 << 32 << 0 << true;
    QTest::newRow("email list") << 13 << 0 << 6 << false;
    // A type without a filter lets anything be typed and leaves errors to Validate(). The
    // switching tests build on this when they type a letter into an hour field.
    QTest::newRow("minute") << 14 << 2 << 8 << false;
    QTest::newRow("hour") << 15 << 2 << 8 << false;
    QTest::newRow("code") << 16 << 0 << 8 << true;
    QTest::newRow("no ampersand") << 17 << 0 << 6 << true;
    QTest::newRow("decimal") << 18 << 9 << 2 << true;
    QTest::newRow("letters and digits") << 19 << 0 << 0 << true;
    // A number that stands for no type gets the same set-up as "none" and must not fail.
    QTest::newRow("outside the table") << 10 << 0 << 6 << false;
}

void tst_LineEdit::typeSetUp()
{
    QFETCH(int, type);
    QFETCH(int, maxLength);
    QFETCH(int, keyboard);
    QFETCH(bool, hasFilter);
    BorvLineEdit edit(nullptr, LineEditVType(type), true, -1);
    QCOMPARE(edit.GetMaxLength(), maxLength);
    QCOMPARE(int(edit.GetKbdType()), keyboard);
    QCOMPARE(edit.validator() != nullptr, hasFilter);
    QCOMPARE(edit.height(), 28);
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
}

void tst_LineEdit::ipv4LeadingZerosGoWithoutTextChanged()
{
    BorvLineEdit edit(nullptr, VTYPE_IPV4, false, -1);
    edit.setText(QStringLiteral("010.000.000.001"));
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    QCOMPARE(int(edit.Validate()), 0);
    QCOMPARE(edit.text(), QStringLiteral("10.0.0.1"));
    QCOMPARE(changed.count(), 0);
}

void tst_LineEdit::intRange_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reason");
    // A bound left at the type's extreme excludes nothing; the other bound still applies.
    QTest::newRow("lower bound only, below") << 5 << INT_MAX << "4" << 5;
    QTest::newRow("lower bound only, at") << 5 << INT_MAX << "5" << 0;
    QTest::newRow("upper bound only, above") << INT_MIN << 10 << "11" << 5;
    QTest::newRow("upper bound only, at") << INT_MIN << 10 << "10" << 0;
    QTest::newRow("both, inside") << 1 << 31 << "31" << 0;
    QTest::newRow("both, above") << 1 << 31 << "32" << 5;
}

// The tooltip names both bounds even when one of them excludes nothing: the first row shows 5 and
// 2147483647. It is there as soon as the range is set and stays the same after a check, whether
// that check passes or fails.
void tst_LineEdit::intRange()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, text);
    QFETCH(int, reason);
    BorvLineEdit edit(nullptr, VTYPE_NUMBER, false, -1);
    edit.SetIntRange(min, max, true);
    const QString range = RangeText(QString::number(min), QString::number(max));
    QCOMPARE(edit.toolTip(), range);
    QCOMPARE(edit.GetIntRange(), std::make_pair(min, max));
    edit.setText(text);
    QCOMPARE(int(edit.Validate()), reason);
    QCOMPARE(edit.toolTip(), range);

    // An empty number field with a range names the range.
    edit.setText(QString());
    // Here a number field differs from a port, which answers a blank with "This field is
    // required."
    QCOMPARE(int(edit.Validate()), 2);
    QCOMPARE(edit.toolTip(), range);

    // Removing the range also takes away its tooltip at once, without a new check. The text of
    // each row must then pass, including 4, 11 and 32, which were refused with the range in place.
    edit.RemoveIntRange();
    QCOMPARE(edit.GetIntRange(), std::make_pair(INT_MIN, INT_MAX));
    QCOMPARE(edit.toolTip(), QString());
    edit.setText(text);
    QCOMPARE(int(edit.Validate()), 0);
}

// A range set on a type that does not use it is ignored without an error: the getters go on
// reporting the widest limits and no tooltip appears.
void tst_LineEdit::rangeSettersIgnoredOnOtherTypes()
{
    BorvLineEdit name(nullptr, VTYPE_NAME, true, -1);
    name.SetIntRange(1, 5, true);
    QCOMPARE(name.GetIntRange(), std::make_pair(INT_MIN, INT_MAX));
    QCOMPARE(name.toolTip(), QString());
    name.SetFloatRange(1.0, 2.0, 1, true);
    QCOMPARE(name.GetFloatRange().first, -DBL_MAX);

    BorvLineEdit decimal(nullptr, VTYPE_DECIMAL, true, -1);
    // An infinite lower bound is not stored, so the getter still gives -DBL_MAX, the value of a
    // field without a range.
    decimal.SetFloatRange(-std::numeric_limits<double>::infinity(), 1.0, 1, true);
    QCOMPARE(decimal.GetFloatRange().first, -DBL_MAX);
}

// The range is the port field's original tooltip from construction on. That is why it comes back
// whenever the field is legal.
void tst_LineEdit::portShowsRangeBeforeAnyCheck()
{
    BorvLineEdit edit(nullptr, VTYPE_PORT, true, -1);
    QCOMPARE(edit.toolTip(), RangeText("1", "65535"));
    QCOMPARE(edit.GetOriToolTip(), RangeText("1", "65535"));
}

void tst_LineEdit::floatRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reason");
    QTest::newRow("below") << "0.4" << 12;
    QTest::newRow("at minimum") << "0.5" << 0;
    QTest::newRow("inside") << "1" << 0;
    QTest::newRow("above") << "3" << 12;
}

void tst_LineEdit::floatRange()
{
    QFETCH(QString, text);
    QFETCH(int, reason);
    BorvLineEdit edit(nullptr, VTYPE_DECIMAL, false, -1);
    // The precision shapes the bounds in the message, where 0.5 is written as 0.50. It does not
    // force decimals on the input: the text "1" is legal.
    edit.SetFloatRange(0.5, 2.5, 2, true);
    QCOMPARE(edit.GetFloatPrecision(), 2);
    const QString range = RangeText("0.50", "2.50");
    QCOMPARE(edit.toolTip(), range);
    edit.setText(text);
    QCOMPARE(int(edit.Validate()), reason);
    QCOMPARE(edit.toolTip(), range);
}

void tst_LineEdit::uniqueTexts_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reason");
    QTest::newRow("insensitive, other case") << false << "front door" << 4;
    QTest::newRow("insensitive, same") << false << "Front Door" << 4;
    QTest::newRow("sensitive, other case") << true << "front door" << 0;
    QTest::newRow("sensitive, same") << true << "Front Door" << 4;
    QTest::newRow("other name") << false << "Back door" << 0;
}

void tst_LineEdit::uniqueTexts()
{
    QFETCH(bool, caseSensitive);
    QFETCH(QString, text);
    QFETCH(int, reason);
    BorvLineEdit edit(nullptr, VTYPE_NAME, false, -1);
    // The flag decides whether case counts. Without it "front door" clashes with "Front Door" and
    // gives 4; with it the two are different names and only the exact spelling is refused.
    edit.SetUniqueTextList({QStringLiteral("Front Door"), QStringLiteral("Lobby")}, caseSensitive);
    edit.setText(text);
    QCOMPARE(int(edit.Validate()), reason);
    if (reason == 4) {
        QCOMPARE(edit.toolTip(), QStringLiteral("This name has been used. Please enter another one."));
    }
}

// The list holds full paths, but the field holds only the last part, so the second argument
// supplies the parent folder. "CAM1" under /volume1/rec counts as /Volume1/Rec/Cam1, because case
// is ignored in both the folder and the name.
void tst_LineEdit::uniqueFolders()
{
    BorvLineEdit edit(nullptr, VTYPE_SHARE_NAME, false, -1);
    edit.SetUniqueFolderList({QStringLiteral("/Volume1/Rec/Cam1")}, QStringLiteral("/volume1/rec"));
    edit.setText(QStringLiteral("CAM1"));
    QCOMPARE(int(edit.Validate()), 4);
    edit.setText(QStringLiteral("Cam2"));
    QCOMPARE(int(edit.Validate()), 0);
}

void tst_LineEdit::confirmPasswordFollowsPartner()
{
    BorvLineEdit password(nullptr, VTYPE_NONE, false, -1);
    BorvLineEdit confirm(nullptr, VTYPE_NONE, false, -1);
    confirm.SetConfirmPasswordEdit(&password);
    password.setText(QStringLiteral("s3cret"));
    confirm.setText(QStringLiteral("s3cre"));
    QCOMPARE(int(confirm.Validate()), 6);
    QCOMPARE(confirm.toolTip(), QStringLiteral("Failed to confirm password. Please enter it again."));
    // Finishing the password field re-checks the confirmation.
    password.setText(QStringLiteral("s3cre"));
    // setText does not send editingFinished, so the test sends it by hand. Validate() is not
    // called on confirm afterwards: its reason can go from 6 to 0 only through the link made by
    // SetConfirmPasswordEdit.
    emit password.editingFinished();
    QCOMPARE(int(confirm.GetInvalidReason()), 0);
    QVERIFY(confirm.IsLegal());
}

void tst_LineEdit::validatorMessageBecomesToolTip()
{
    BorvLineEdit edit(nullptr, VTYPE_NONE, true, -1);
    edit.SetOriToolTip(QStringLiteral("Digits only"));
    BorvLineEditLambdaValidator digits(
        [](const QString &text, QString &message) {
            // The message is written even when the text passes. It must be used only after a
            // refusal, which is why "12" brings back the original tooltip further down.
            message = QStringLiteral("Only digits, please.");
            return !text.contains(QRegularExpression(QStringLiteral("[^0-9]")));
        },
        &edit);
    edit.AddValidator(&digits);
    edit.setText(QStringLiteral("12a"));
    QSignalSpy validated(&edit, &BorvLineEdit::SigValidated);
    QCOMPARE(int(edit.Validate()), 11);
    QCOMPARE(edit.toolTip(), QStringLiteral("Only digits, please."));
    QCOMPARE(validated.at(0).at(0).toBool(), false);
    // For a validator's refusal the signal carries an empty text and the message is found only in
    // the tooltip. Built-in reasons send the same text both ways, and so does a text set for
    // REASON_VALIDATOR, as customReasonText shows.
    QCOMPARE(validated.at(0).at(1).toString(), QString());

    edit.setText(QStringLiteral("12"));
    QCOMPARE(int(edit.Validate()), 0);
    QCOMPARE(edit.toolTip(), QStringLiteral("Digits only"));
}

void tst_LineEdit::validatorsRunInOrderOnceEach()
{
    BorvLineEdit edit(nullptr, VTYPE_NONE, true, -1);
    QStringList calls;
    // Builds a validator function that logs its name and gives a fixed answer. The name and the
    // answer are captured by value because they are gone once this call returns; calls is captured
    // by reference so that all three write to one list.
    auto recording = [&calls](const QString &name, bool passes) {
        return [&calls, name, passes](const QString &, QString &message) {
            calls.append(name);
            message = name;
            return passes;
        };
    };
    BorvLineEditLambdaValidator first(recording(QStringLiteral("first"), true), &edit);
    BorvLineEditLambdaValidator second(recording(QStringLiteral("second"), false), &edit);
    BorvLineEditLambdaValidator third(recording(QStringLiteral("third"), false), &edit);
    edit.AddValidator(&first);
    edit.AddValidator(&second);
    edit.AddValidator(&third);
    // Adding a validator a second time must not move it to the end: the expected calls still have
    // first ahead of second.
    edit.AddValidator(&first);
    edit.setText(QStringLiteral("x"));
    QCOMPARE(int(edit.Validate()), 11);
    // The first failing validator decides: its message stays and the later ones are not asked.
    QCOMPARE(calls, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(edit.toolTip(), QStringLiteral("second"));

    calls.clear();
    // With second gone, the check goes on from first to third, whose refusal now decides.
    edit.RemoveValidator(&second);
    QCOMPARE(int(edit.Validate()), 11);
    QCOMPARE(calls, QStringList({QStringLiteral("first"), QStringLiteral("third")}));
    QCOMPARE(edit.toolTip(), QStringLiteral("third"));
    calls.clear();
    edit.ClearValidator();
    QCOMPARE(int(edit.Validate()), 0);
    QVERIFY(calls.isEmpty());
}

void tst_LineEdit::destroyedValidatorIsDropped()
{
    BorvLineEdit edit(nullptr, VTYPE_NONE, true, -1);
    // Created without a parent, so nothing but the delete below ends its life.
    auto *validator = new BorvLineEditLambdaValidator([](const QString &, QString &) { return false; });
    edit.AddValidator(validator);
    edit.setText(QStringLiteral("x"));
    QCOMPARE(int(edit.Validate()), 11);
    // The owner deletes it without detaching it: the field must not call it any more.
    delete validator;
    QCOMPARE(int(edit.Validate()), 0);
    QVERIFY(edit.IsLegal());
}

// A validator is asked only about text that the built-in checks accept. With "0" the range fails
// first and the counter stays at 0; with "80" it rises to 1. A validator on a port field can
// therefore count on a number from 1 to 65535.
void tst_LineEdit::validatorsRunOnlyAfterBuiltInChecks()
{
    BorvLineEdit edit(nullptr, VTYPE_PORT, false, -1);
    int calls = 0;
    BorvLineEditLambdaValidator counting(
        [&calls](const QString &, QString &) {
            ++calls;
            return true;
        },
        &edit);
    edit.AddValidator(&counting);
    edit.setText(QStringLiteral("0"));
    QCOMPARE(int(edit.Validate()), 5);
    QCOMPARE(calls, 0);
    edit.setText(QStringLiteral("80"));
    QCOMPARE(int(edit.Validate()), 0);
    QCOMPARE(calls, 1);
}

void tst_LineEdit::customReasonText()
{
    BorvLineEdit edit(nullptr, VTYPE_NONE, false, -1);
    // Replaces the text for one reason only. The custom text goes to both the tooltip and the
    // signal.
    edit.SetInvalidToolTip(REASON_BLANK, QStringLiteral("Enter a camera name."));
    QSignalSpy validated(&edit, &BorvLineEdit::SigValidated);
    QCOMPARE(int(edit.Validate()), 2);
    QCOMPARE(edit.toolTip(), QStringLiteral("Enter a camera name."));
    QCOMPARE(validated.at(0).at(1).toString(), QStringLiteral("Enter a camera name."));

    BorvLineEditLambdaValidator refusing([](const QString &, QString &) { return false; }, &edit);
    edit.AddValidator(&refusing);
    edit.SetInvalidToolTip(REASON_VALIDATOR, QStringLiteral("Refused."));
    edit.setText(QStringLiteral("x"));
    // Emptying the spy makes entry 0 below the signal of the second check.
    validated.clear();
    QCOMPARE(int(edit.Validate()), 11);
    QCOMPARE(validated.at(0).at(1).toString(), QStringLiteral("Refused."));
}

// The shown column is what the user reads, not the stored string. A wrapped tooltip is drawn as
// rich text, so plain text must be escaped first, or the entity in the second row would appear as
// a bare ampersand. Qt looks for a tag only up to the first line break when it guesses whether a
// text is rich, so markup on a later line counts as plain text.
void tst_LineEdit::setStatusWrapsAndEscapes_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain, wrapped") << "Name in use" << true << "Name in use";
    QTest::newRow("entity stays literal") << "Gate &amp; yard" << true << "Gate &amp; yard";
    QTest::newRow("markup on a later line stays literal") << "In use:\n<b>Lobby</b>" << true
                                                          << "In use:\n<b>Lobby</b>";
    QTest::newRow("caller's rich text stays rich") << "<b>Lobby</b> is in use" << true << "Lobby is in use";
    QTest::newRow("not wrapped") << "Name in use" << false << "Name in use";
    // An empty message falls back to the original tooltip, which is wrapped like any other.
    QTest::newRow("empty: the original tooltip") << "" << true << "Between 1 and 9";
}

void tst_LineEdit::setStatusWrapsAndEscapes()
{
    QFETCH(QString, tip);
    QFETCH(bool, rich);
    QFETCH(QString, shown);
    BorvLineEdit edit(nullptr, VTYPE_NONE, true, -1);
    edit.SetOriToolTip(QStringLiteral("Between 1 and 9"));
    edit.SetStatus(false, tip, rich);
    QVERIFY(!edit.IsLegal());
    // Reason 10 marks a state set from outside, not found by a check. The field has no text and
    // allows blanks, so Validate() would call it legal.
    QCOMPARE(int(edit.GetInvalidReason()), 10);
    if (rich) {
        QVERIFY(edit.toolTip().startsWith(QLatin1String("<a>")));
    }
    QCOMPARE(ShownToolTip(edit.toolTip()), shown);
    // Going back to legal drops the message and restores the original tooltip without a wrapper.
    edit.SetStatus(true, QString(), false);
    QVERIFY(edit.IsLegal());
    QCOMPARE(int(edit.GetInvalidReason()), 0);
    QCOMPARE(edit.toolTip(), QStringLiteral("Between 1 and 9"));
}

// Disabling clears the failed state without another check: reason 5 becomes 0 although Validate()
// is not called again. The original tooltip comes back wrapped here, while after a check it is
// plain.
void tst_LineEdit::disablingMakesLegal()
{
    BorvLineEdit edit(nullptr, VTYPE_PORT, false, -1);
    edit.setText(QStringLiteral("0"));
    QCOMPARE(int(edit.Validate()), 5);
    edit.setEnabled(false);
    QVERIFY(edit.IsLegal());
    QCOMPARE(int(edit.GetInvalidReason()), 0);
    QCOMPARE(edit.toolTip(), QStringLiteral("<a>%1</a>").arg(RangeText("1", "65535")));
}

void tst_LineEdit::typingNeverChangesLegality()
{
    BorvLineEdit edit(nullptr, VTYPE_NUMBER, false, -1);
    edit.Validate();
    QVERIFY(!edit.IsLegal());
    // A check does not count as an edit, but typed keys do. The mark stays until
    // SetUserEdited(false) takes it off.
    QVERIFY(!edit.IsUserEdited());
    QTest::keyClicks(&edit, QStringLiteral("12x3"));
    // The input filter refused the letter; the legal state waits for the next check.
    QCOMPARE(edit.text(), QStringLiteral("123"));
    QVERIFY(!edit.IsLegal());
    QVERIFY(edit.IsUserEdited());
    edit.SetUserEdited(false);
    QVERIFY(!edit.IsUserEdited());
}

void tst_LineEdit::focusOutValidates()
{
    BorvLineEdit edit(nullptr, VTYPE_NUMBER, false, -1);
    SendFocus(&edit, QEvent::FocusOut);
    QCOMPARE(int(edit.GetInvalidReason()), 2);
    edit.setText(QStringLiteral("5"));
    // The text "5" would pass a check, so the old reason 2 can only remain if losing the focus no
    // longer starts one.
    edit.SetValidateOnFocusOut(false);
    SendFocus(&edit, QEvent::FocusOut);
    QCOMPARE(int(edit.GetInvalidReason()), 2);
}

void tst_LineEdit::revertProtocol()
{
    BorvLineEdit edit(nullptr, VTYPE_NUMBER, false, -1);
    QVERIFY(edit.IsDefault());
    // The original text is what IsDirty() compares with and what Revert() brings back. Setting
    // both texts to 42 leaves the field clean, and emptying it makes it dirty.
    edit.SetOriText(QStringLiteral("42"));
    edit.setText(QStringLiteral("42"));
    QVERIFY(!edit.IsDirty());
    QVERIFY(!edit.IsDefault());
    edit.setText(QString());
    QVERIFY(edit.IsDirty());
    edit.Revert();
    QCOMPARE(edit.text(), QStringLiteral("42"));
    QVERIFY(edit.IsLegal());

    edit.setText(QStringLiteral("7"));
    // Committing makes the current text the new original, so 7 replaces 42 and the field is clean
    // without a change to its text.
    edit.CommitChange();
    QCOMPARE(edit.GetOriText(), QStringLiteral("7"));
    QVERIFY(!edit.IsDirty());

    // Reset() empties both texts and removes the refused status. It does not check the result:
    // blanks are not allowed in this field, yet it must end up legal.
    edit.SetStatus(false, QStringLiteral("Refused by the server"), false);
    edit.Reset();
    QCOMPARE(edit.text(), QString());
    QCOMPARE(edit.GetOriText(), QString());
    QVERIFY(edit.IsLegal());
    QVERIFY(!edit.IsDirty());
}

// "x" is no number. With the check turned off, Revert() puts it back and the field stays legal;
// with the check on, the same text gives reason 1.
void tst_LineEdit::revertWithoutValidation()
{
    BorvLineEdit edit(nullptr, VTYPE_NUMBER, false, -1);
    edit.SetOriText(QStringLiteral("x"));
    edit.SetValidateOnRevert(false);
    edit.Revert();
    QCOMPARE(edit.text(), QStringLiteral("x"));
    QVERIFY(edit.IsLegal());
    edit.SetValidateOnRevert(true);
    edit.Revert();
    QCOMPARE(int(edit.GetInvalidReason()), 1);
}

void tst_LineEdit::cleanButton()
{
    QWidget window;
    // The window owns the field and deletes it, so the test does not.
    auto *edit = new BorvLineEdit(&window, VTYPE_NONE, true, -1);
    edit->setFixedWidth(200);
    window.show();
    QVERIFY(!edit->GetCleanBtn());
    edit->SetCleanBtnEnabled(true);
    QPushButton *button = edit->GetCleanBtn();
    QVERIFY(button);
    QCOMPARE(button->objectName(), QStringLiteral("LineEditCloseBtn"));
    // isHidden() reports whether the button itself was hidden, whether or not its window is on
    // screen.
    QVERIFY(button->isHidden());

    edit->setText(QStringLiteral("lobby"));
    QVERIFY(!button->isHidden());
    // The margin keeps text from running under the button, with 6 pixels on each side of it. In
    // this field of width 200, a button 16 wide would start at 178 and need a margin of 28.
    QCOMPARE(edit->textMargins().right(), button->width() + 12);
    QCOMPARE(button->geometry().topLeft(),
             QPoint(edit->width() - button->width() - 6, (edit->height() - button->height()) / 2));
    // QLineEdit by itself leaves the cursor at the end after setText. Here it must stand at the
    // start, which keeps the beginning of a long text in view.
    QCOMPARE(edit->cursorPosition(), 0);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QVERIFY(button->isHidden());
    QCOMPARE(edit->textMargins(), QMargins(0, 0, 0, 0));
    // The window is asked for its focus widget because that answer does not depend on the window
    // being active.
    QCOMPARE(window.focusWidget(), edit);
}

// The clean button is made with the field's first text, or when asked for: a field whose
// button was asked for at once and one left to make it go through the same steps, lay out their
// text the same and look the same.
void tst_LineEdit::cleanButtonMadeLate_data()
{
    // The steps are carried out from left to right. The made column says whether the late field
    // has a button before anyone asks for it, and shown whether the button is visible once it has
    // been asked for.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("shown");
    QTest::newRow("never a text") << "enable focus blur" << false << false;
    QTest::newRow("a text") << "enable text" << true << true;
    // A text that was there before the button is enabled does not create it, nor does moving the
    // focus in and out. When asked for, the button exists but stays hidden despite the text.
    QTest::newRow("a text before the button") << "text enable focus blur" << false << false;
    QTest::newRow("a text, then wider") << "enable text wider" << true << true;
    // Emptying the field hides the button but does not remove it.
    QTest::newRow("a text, then emptied") << "enable text empty blur" << true << false;
    QTest::newRow("disabled again before a text") << "enable disable text" << false << false;
}

void tst_LineEdit::cleanButtonMadeLate()
{
    QFETCH(QString, steps);
    QWidget windows[2];
    BorvLineEdit *edits[2];
    for (int i = 0; i < 2; ++i) {
        edits[i] = new BorvLineEdit(&windows[i], VTYPE_NONE, true, -1);
        edits[i]->setFixedWidth(200);
        // Focus comes from the steps alone, not from the window shown last.
        edits[i]->setFocusPolicy(Qt::NoFocus);
        // Equal window and field sizes are needed for the picture comparison below.
        windows[i].resize(280, 60);
        windows[i].show();
    }
    BorvLineEdit *atOnce = edits[0];
    BorvLineEdit *late = edits[1];
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        for (BorvLineEdit *edit : edits) {
            if (step == QLatin1String("enable")) {
                edit->SetCleanBtnEnabled(true);
                if (edit == atOnce) {
                    // Asking right after enabling forces the button into being in this field only.
                    // The late field is not asked until all the steps are done.
                    QVERIFY(atOnce->GetCleanBtn());
                }
            } else if (step == QLatin1String("disable")) {
                edit->SetCleanBtnEnabled(false);
            } else if (step == QLatin1String("text")) {
                edit->setText(QStringLiteral("lobby"));
            } else if (step == QLatin1String("empty")) {
                edit->clear();
            } else if (step == QLatin1String("wider")) {
                edit->setFixedWidth(260);
            } else if (step == QLatin1String("focus")) {
                QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(edit, &in);
            } else if (step == QLatin1String("blur")) {
                QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(edit, &out);
            }
        }
        QCoreApplication::processEvents();
        // Margins are compared after each step, with pending events handled first, so a difference
        // shows up at the step that causes it.
        QCOMPARE(late->textMargins(), atOnce->textMargins());
    }
    // The button is searched for by name because GetCleanBtn() would create it and spoil the
    // answer. For the same reason the pictures of the two fields are compared before the getter is
    // called.
    auto *made = late->findChild<QPushButton *>(QStringLiteral("LineEditCloseBtn"));
    QTEST(made != nullptr, "made");
    QCOMPARE(late->grab().toImage(), atOnce->grab().toImage());
    // Asked for, it is there, the same one each time, and as the one made at once.
    QPushButton *button = late->GetCleanBtn();
    QVERIFY(button);
    QCOMPARE(late->GetCleanBtn(), button);
    if (made) {
        QCOMPARE(button, made);
    }
    QPushButton *first = atOnce->GetCleanBtn();
    // A button made by the getter takes the sheet's looks when shown, as the one made at once
    // took them with its shown field.
    button->ensurePolished();
    QTEST(!button->isHidden(), "shown");
    QCOMPARE(button->isHidden(), first->isHidden());
    QCOMPARE(button->geometry(), first->geometry());
    QCOMPARE(button->cursor().shape(), first->cursor().shape());
    QCOMPARE(button->focusPolicy(), first->focusPolicy());
    if (!button->isHidden()) {
        QCOMPARE(button->grab().toImage(), first->grab().toImage());
        // The click comes last because it changes only the late field, after which the two can no
        // longer be compared.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(late->text(), QString());
        QVERIFY(button->isHidden());
    }
}

// The target starts out different in type, blank rule and length, so each value found later must
// have come from the source. The length is the 4 given to the source, not the 9 of its type. "21"
// has two digits and passes that limit, so reason 5 shows that the range 2 to 20 came along too.
void tst_LineEdit::cloneConfig()
{
    BorvLineEdit source(nullptr, VTYPE_NUMBER, false, 4);
    source.SetIntRange(2, 20, true);
    source.SetUniqueTextList({QStringLiteral("Lobby")}, false);
    BorvLineEdit target(nullptr, VTYPE_NONE, true, -1);
    source.CloneConfig(&target);
    QCOMPARE(int(target.GetVType()), int(VTYPE_NUMBER));
    QVERIFY(!target.IsAllowBlank());
    QCOMPARE(target.GetMaxLength(), 4);
    QCOMPARE(target.GetIntRange(), std::make_pair(2, 20));
    // The range is copied without its tooltip.
    QCOMPARE(target.toolTip(), QString());
    target.setText(QStringLiteral("21"));
    QCOMPARE(int(target.Validate()), 5);
}

// The typed texts show which filter is at work. With "1a" in an hour field the letter must stay,
// since that type has no filter; the number field's old filter would have left "1". Going from
// e-mail to number, "1a2" must lose its letter.
void tst_LineEdit::switchingTypeReplacesInputFilter_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("name to e-mail") << int(VTYPE_NAME) << int(VTYPE_EMAIL) << QStringLiteral("a@b.c")
                                    << QStringLiteral("a@b.c");
    QTest::newRow("name to e-mail list") << int(VTYPE_NAME) << int(VTYPE_EMAIL_LIST)
                                         << QStringLiteral("a@b.c;d@e.f") << QStringLiteral("a@b.c;d@e.f");
    QTest::newRow("name to none") << int(VTYPE_NAME) << int(VTYPE_NONE) << QStringLiteral("x@y")
                                  << QStringLiteral("x@y");
    QTest::newRow("number to hour") << int(VTYPE_NUMBER) << int(VTYPE_HOUR) << QStringLiteral("1a")
                                    << QStringLiteral("1a");
    QTest::newRow("e-mail to number")
        << int(VTYPE_EMAIL) << int(VTYPE_NUMBER) << QStringLiteral("1a2") << QStringLiteral("12");
    QTest::newRow("number to host") << int(VTYPE_NUMBER) << int(VTYPE_HOST) << QStringLiteral("a-1!")
                                    << QStringLiteral("a-1");
}

void tst_LineEdit::switchingTypeReplacesInputFilter()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    BorvLineEdit edit(nullptr, LineEditVType(from), true, 0);
    edit.SetVType(LineEditVType(to));
    // Keys are used instead of setText because only typing passes through the input filter.
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), kept);

    // A clone takes the filter of the type it copies, not the one it had.
    BorvLineEdit clone(nullptr, LineEditVType(from), true, 0);
    edit.CloneConfig(&clone);
    QTest::keyClicks(&clone, typed);
    QCOMPARE(clone.text(), kept);
}

void tst_LineEdit::switchingTypeKeepsOneFilter()
{
    BorvLineEdit edit(nullptr, VTYPE_NAME, true, -1);
    for (int round = 0; round < 5; ++round) {
        edit.SetVType(VTYPE_PORT);
        edit.SetVType(VTYPE_EMAIL);
        edit.SetVType(VTYPE_NAME);
    }
    // The old filter must be deleted, not just detached, or the children would pile up over the 15
    // switches. No events are handled in the loop, so a filter waiting for deferred deletion would
    // be counted as well.
    QCOMPARE(edit.findChildren<QRegExpValidator *>().size(), 1);
    edit.setText(QStringLiteral("Lobby"));
    QCOMPARE(int(edit.Validate()), 0);
    edit.SetVType(VTYPE_EMAIL);
    edit.setText(QStringLiteral("a@b.cd"));
    QCOMPARE(int(edit.Validate()), 0);
}

void tst_LineEdit::conditionValue()
{
    BorvLineEdit edit(nullptr, VTYPE_NONE, true, -1);
    edit.SetConditionName(QStringLiteral("keyword"));
    edit.setText(QStringLiteral("door"));
    QCOMPARE(edit.GetConditionName(), QStringLiteral("keyword"));
    // The value comes as a list, and a plain text field gives a list with its one text.
    QCOMPARE(edit.GetConditionValue(), QStringList({QStringLiteral("door")}));
    QVERIFY(!edit.IsDeviceFilter());
}

// Supplies main() with a QApplication, which has to exist before any widget is made.
QTEST_MAIN(tst_LineEdit)
#include "tst_LineEdit.moc"
