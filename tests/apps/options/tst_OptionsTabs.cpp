// The account, preference and advanced tabs of the personal options without a server: the
// options password validators (administrator length, the dummy pair untouched and typed, the
// confirmation only behind a valid password), the account tab filled from "LoadOptions" replies
// of each account kind, its language chooser and its dirty and legal state; the preference and
// advanced tabs filled from the user settings, read back, dirty and legal.
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "apps/options/AccountTab.h"
#include "apps/options/AdvancedTab.h"
#include "apps/options/OptionsConfirmPwdValidator.h"
#include "apps/options/OptionsPwdValidator.h"
#include "apps/options/PreferenceTab.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"

namespace tst_OptionsTabs_ {

// Reply() sends this pair as "password" and "password2", so a freshly filled tab shows exactly
// these texts. They differ from each other, so an untouched pair would fail a plain equality
// check, yet the tests expect it to be legal. Keep both constants in step with the literal in
// Reply().
const QString kDummy = QStringLiteral("24682468");
const QString kDummyConfirm = QStringLiteral("13571357");
const QString kConfirmFailed = QStringLiteral("Failed to confirm password. Please enter it again.");
// Tooltips are compared with these texts in full, so a change of wording or punctuation in a
// validator fails the row.
const QString kAdminShort =
    QStringLiteral("admin is the default username. The minimal password length is 6 characters.");
const QString kDummyTyped =
    QStringLiteral("This text stands for an unchanged password. Please choose another password.");

// Pass well-formed JSON: the parser's verdict is not returned, so a typo in a row's text shows up
// only in a later comparison.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    Json::Reader().parse(text.toStdString(), value);
    return value;
}

// A "LoadOptions" reply: the simulator's rules (mixed case, numbers, no name, 8 characters).
Json::Value Reply(const QString &name, const QString &extra = QString())
{
    Json::Value reply = Parse(QStringLiteral(R"({"fullname":"Night shift","password":"24682468",
        "password2":"13571357","lang":"enu","editable":true,"disallowchpasswd":false,
        "passwdRules":{"mixed_case":true,"included_numeric_char":true,"exclude_username":true,
                       "min_length_enable":true,"min_length":8}})"));
    reply["username"] = name.toStdString();
    // A null or empty extra becomes "{}", which gives the loop an object without members and
    // leaves the base reply as it is.
    const Json::Value more = Parse(extra.isEmpty() ? QStringLiteral("{}") : extra);
    // The merge works on top-level keys and replaces whole values: an extra holding "passwdRules"
    // with one rule would drop the other rules instead of changing one. It runs after "username"
    // is set, so an extra could override the name too.
    for (const std::string &key : more.getMemberNames()) {
        reply[key] = more[key];
    }
    return reply;
}

// The kind lives in the shared session, not in the reply. It has to be set before an AccountTab is
// constructed, because the tab reports it right after construction. The value outlasts the test,
// so every account test sets its own.
void SetKind(int kind)
{
    GlobalStore::GetSession()->SetVarData(QStringLiteral("USER_AUTH_TYPE"), kind);
}

// Typing replaces the field's text as the user would (the field then counts as edited).
void Type(BorvLineEdit *field, const QString &text)
{
    // Key events make a QLineEdit emit textEdited, which setText() does not. That matters for the
    // rows that type a dummy text: the text alone looks like the loaded value, and only the
    // editing tells them apart.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Wraps the given object as the "Desktop" member of a user setting document and hands it to the
// shared manager. Call it before the tab's ApplyUserSetting(), which fills the controls from that
// manager.
void SetDesktop(const QString &desktop)
{
    Json::Value document(Json::objectValue);
    document["Desktop"] = Parse(desktop);
    UserSettingMgr::GetInstance()->SetUserSetting(document);
}

}  // namespace tst_OptionsTabs_

using namespace tst_OptionsTabs_;

// Each test builds its tab on the stack, fills it and in most cases calls CommitChange() to make
// the filled values the baseline for the dirty checks. The session and UserSettingMgr are shared
// by the whole run, so a test first writes the state it depends on instead of trusting what an
// earlier row left.
class tst_OptionsTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void accountLegal_data();
    void accountLegal();
    void accountFill_data();
    void accountFill();
    void unknownLanguage();
    void languageCodes_data();
    void languageCodes();
    void accountDirty();

    void preferenceFill_data();
    void preferenceFill();
    void preferenceRead();
    void preferenceDirty();

    void advancedFill_data();
    void advancedFill();
    void advancedDirty_data();
    void advancedDirty();
    void advancedLegal_data();
    void advancedLegal();
};

// A failed check here makes QtTest skip all the tests, so none runs without its environment. The
// manager is created once and keeps its document from row to row.
void tst_OptionsTabs::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    UserSettingMgr::CreateInstance();
}

void tst_OptionsTabs::cleanupTestCase()
{
    UserSettingMgr::FreeInstance();
}

// Null and empty mean different things by column: a null password or confirmation is not typed at
// all, while an empty error text means that the field must be legal.
void tst_OptionsTabs::accountLegal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");  // null: left untouched
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("passwordError");  // empty: legal
    QTest::addColumn<QString>("confirmError");
    // The broken rules follow this prefix in a fixed order: mixed case, numeric characters,
    // minimal length. A row has to list them in that order, separated by a comma and a space.
    const QString rules = QStringLiteral("Stronger password is required. ");
    QTest::newRow("dummies untouched") << "admin" << QString() << QString() << QString() << QString();
    // For this user name the six-character minimum is checked before the server's rules. Five
    // characters give the special message; six pass that check, and the rule of eight then refuses
    // them with the ordinary text.
    QTest::newRow("admin, five characters") << "admin" << "Abc12" << "Abc12" << kAdminShort << QString();
    QTest::newRow("admin, six characters meets the rules") << "admin" << "Abc123" << "Abc123"
                                                          << rules + QStringLiteral("Minimal password length 8.")
                                                          << QString();
    // The same five characters under "Admin" get the ordinary rule text, so the special case
    // compares the name with regard to letter case.
    QTest::newRow("Admin gets only the rules") << "Admin" << "Abc12" << "Abc12"
                                               << rules + QStringLiteral("Minimal password length 8.") << QString();
    // Either dummy is refused as a typed password. Both are digits only and break the mixed case
    // rule as well, but the dummy message is the one shown, so that check takes precedence over
    // the rules.
    QTest::newRow("typed dummy password") << "alice" << kDummy << kDummy << kDummyTyped << QString();
    QTest::newRow("typed dummy confirmation") << "alice" << kDummyConfirm << kDummyConfirm << kDummyTyped
                                              << QString();
    QTest::newRow("good password, mismatch") << "alice" << "Good1234" << "Good1235" << QString() << kConfirmFailed;
    // The two texts differ, yet the confirmation field must report itself legal: while the
    // password is refused, only the password's error is shown.
    QTest::newRow("bad password hides the mismatch") << "alice" << "bad" << "other" << rules +
                                                             QStringLiteral("Include mixed case, Include numeric "
                                                                            "characters, Minimal password length 8.")
                                                     << QString();
    // The confirmation field still holds its loaded dummy, which cannot equal the new password, so
    // changing the password alone is refused.
    QTest::newRow("new password, confirmation untouched") << "alice" << "Good1234" << QString() << QString()
                                                          << kConfirmFailed;
    QTest::newRow("good password confirmed") << "alice" << "Good1234" << "Good1234" << QString() << QString();
}

void tst_OptionsTabs::accountLegal()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, passwordError);
    QFETCH(QString, confirmError);
    SetKind(AccountTab::AUTH_KIND_LOCAL);
    AccountTab tab(nullptr, nullptr);
    // The user name has to arrive with the reply before anything is typed, since the password
    // check depends on it.
    tab.ApplyUserSetting(Reply(name));
    // With the loaded values committed, the password check at the end of the test reports only
    // what was typed below.
    tab.CommitChange();
    // This holds for every row, although the dummy pair is digits only and its halves differ: the
    // rules apply to edited fields.
    QVERIFY(tab.IsLegal());
    if (!password.isNull()) {
        Type(tab.GetPasswordEdit(), password);
    }
    if (!confirmation.isNull()) {
        Type(tab.GetConfirmEdit(), confirmation);
    }
    // The tab is legal exactly when both fields are. The separate checks below then pin down which
    // field made the difference.
    QCOMPARE(tab.IsLegal(), passwordError.isEmpty() && confirmError.isEmpty());
    QCOMPARE(tab.GetPasswordEdit()->IsLegal(), passwordError.isEmpty());
    if (!passwordError.isEmpty()) {
        QCOMPARE(tab.GetPasswordEdit()->toolTip(), passwordError);
    }
    QCOMPARE(tab.GetConfirmEdit()->IsLegal(), confirmError.isEmpty());
    if (!confirmError.isEmpty()) {
        QCOMPARE(tab.GetConfirmEdit()->toolTip(), confirmError);
    }
    // One edited field is enough: the row with the untouched confirmation types only a password
    // and is still expected to be dirty.
    QCOMPARE(tab.IsPasswordDirty(), !password.isNull() || !confirmation.isNull());
}

// Kind 1 has an editable description field, the other kinds a label. For those, descEditable is
// not looked at.
void tst_OptionsTabs::accountFill_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("descEditable");  // a field, enabled
    QTest::addColumn<bool>("passwordEnabled");
    QTest::addColumn<bool>("passwordShown");
    QTest::addColumn<QString>("link");  // expected in the link label's text; empty: hidden
    QTest::newRow("local account") << 1 << QString() << true << true << true << QString();
    QTest::newRow("local, not editable") << 1 << R"({"editable":false})" << false << false << true << QString();
    // This flag locks only the password pair; the description stays enabled. "editable" set to
    // false in the row above locks both.
    QTest::newRow("local, password fixed") << 1 << R"({"disallowchpasswd":true})" << true << false << true
                                           << QString();
    // The placeholder {0} in the page URL is replaced by "serverAddr". The label holds rich text,
    // so the "&" of the query appears as "&amp;" in the href. The password fields are hidden but
    // still count as enabled.
    QTest::newRow("directory with page") << 8
                                         << R"({"pageUrl":"https://{0}/pw?a=1&b=2","serverAddr":"192.0.2.10"})"
                                         << false << true << false
                                         << R"(href="https://192.0.2.10/pw?a=1&amp;b=2")";
    QTest::newRow("directory without page") << 8 << QString() << false << true << true << QString();
    // A reply that is not editable wins over the page: the link stays hidden, and the password
    // fields are shown but disabled.
    QTest::newRow("directory, not editable") << 8 << R"({"editable":false,"pageUrl":"https://x/"})" << false
                                             << false << true << QString();
    QTest::newRow("other kind") << 0 << QString() << false << true << true << QString();
}

void tst_OptionsTabs::accountFill()
{
    QFETCH(int, kind);
    QFETCH(QString, extra);
    QFETCH(bool, descEditable);
    QFETCH(bool, passwordEnabled);
    QFETCH(bool, passwordShown);
    QFETCH(QString, link);
    SetKind(kind);
    AccountTab tab(nullptr, nullptr);
    // Checked before any reply is applied, which shows that the kind comes from the session.
    QCOMPARE(tab.GetAuthKind(), kind);
    tab.ApplyUserSetting(Reply(QStringLiteral("alice"), extra));
    QCOMPARE(tab.GetNameLabel()->GetCompleteText(), QStringLiteral("alice"));
    // Only one of the two description widgets exists per kind and the other getter returns null,
    // so the branches below must follow the same condition before they use the pointer.
    QCOMPARE(tab.GetDescEdit() != nullptr, kind == 1);
    QCOMPARE(tab.GetDescLabel() != nullptr, kind != 1);
    if (kind == 1) {
        QCOMPARE(tab.GetDescEdit()->text(), QStringLiteral("Night shift"));
        QCOMPARE(tab.GetDescEdit()->isEnabled(), descEditable);
    } else {
        QCOMPARE(tab.GetDescLabel()->GetCompleteText(), QStringLiteral("Night shift"));
    }
    // The pair is filled in even where the fields are hidden behind the link.
    QCOMPARE(tab.GetPasswordEdit()->text(), kDummy);
    QCOMPARE(tab.GetConfirmEdit()->text(), kDummyConfirm);
    QCOMPARE(tab.GetPasswordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(tab.GetPasswordEdit()->isEnabled(), passwordEnabled);
    QCOMPARE(tab.GetConfirmEdit()->isEnabled(), passwordEnabled);
    // The tab itself is not shown, so isVisible() would be false for every child. isHidden() tells
    // whether the widget was hidden on its own account, and that is what the row describes.
    QCOMPARE(tab.GetPasswordEdit()->isHidden(), !passwordShown);
    QCOMPARE(tab.GetConfirmEdit()->isHidden(), !passwordShown);
    QCOMPARE(tab.GetLinkLabel()->isHidden(), link.isEmpty());
    if (!link.isEmpty()) {
        const QString text = tab.GetLinkLabel()->GetCompleteText();
        QVERIFY2(text.contains(link), qPrintable(text));
        QVERIFY2(text.startsWith(QLatin1String("Click ")) && text.contains(QLatin1String(">here<")), qPrintable(text));
    }
    QCOMPARE(tab.GetLangCombo()->currentText(), QStringLiteral("English"));
    // The untouched dummy pair is legal whatever the rules.
    QVERIFY(tab.IsLegal());
}

void tst_OptionsTabs::unknownLanguage()
{
    SetKind(1);
    AccountTab tab(nullptr, nullptr);
    // The capture has to exist before the reply is applied, because the message is written during
    // that call.
    JournalCapture journal;
    tab.ApplyUserSetting(Reply(QStringLiteral("alice"), QStringLiteral(R"({"lang":"xyz"})")));
    // Without a matching item the current text is empty. The abbreviation lookup below turns that
    // text into "def", so an unknown code reads back as the system default rather than as an empty
    // code.
    QCOMPARE(tab.GetLangCombo()->currentIndex(), -1);
    QVERIFY(journal.Contains(QStringLiteral("Failed to set language combobox")));
    QCOMPARE(tab.GetLangAbbre(tab.GetLangCombo()->currentText()), QStringLiteral("def"));
}

// A row with an empty "shown" skips the comparison of the display text, but its code still has to
// survive the round trip.
void tst_OptionsTabs::languageCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("system default") << "def" << "System default";
    QTest::newRow("first real") << "dan" << "Dansk";
    QTest::newRow("last") << "krn" << QString();  // the string table's text, whatever it is
    // The escaped bytes are the UTF-8 form of one accented letter, which keeps the test
    // independent of the source file's encoding. The second escape ends before the "s" because
    // that is not a hexadecimal digit.
    QTest::newRow("brazilian") << "ptb" << QString::fromUtf8("Portugu\xc3\xaas do Brasil");
}

void tst_OptionsTabs::languageCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    SetKind(1);
    AccountTab tab(nullptr, nullptr);
    // The table and the chooser must have the same number of entries. Adding a language means
    // extending both and changing both numbers here.
    QCOMPARE(tab.GetLangTable().size(), 22);
    QCOMPARE(tab.GetLangCombo()->count(), 22);
    tab.ApplyUserSetting(Reply(QStringLiteral("alice"), QStringLiteral(R"({"lang":"%1"})").arg(code)));
    if (!shown.isEmpty()) {
        QCOMPARE(tab.GetLangCombo()->currentText(), shown);
    }
    // The full round trip: code to chooser item through the reply, then displayed text back to
    // code. It works only while the display texts are distinct.
    QCOMPARE(tab.GetLangAbbre(tab.GetLangCombo()->currentText()), code);
}

void tst_OptionsTabs::accountDirty()
{
    SetKind(1);
    AccountTab tab(nullptr, nullptr);
    tab.ApplyUserSetting(Reply(QStringLiteral("alice")));
    tab.CommitChange();
    QVERIFY(!tab.IsDirty());
    // setText() is enough here, so the dirty state does not depend on key events.
    tab.GetDescEdit()->setText(QStringLiteral("Day shift"));
    QVERIFY(tab.IsDirty());
    QVERIFY(!tab.IsPasswordDirty());
    // Committing between the steps means that each later check sees one change only.
    tab.CommitChange();
    QVERIFY(!tab.IsDirty());
    // The reply selected English, so this step relies on the first item being another language;
    // otherwise nothing would change.
    tab.GetLangCombo()->setCurrentIndex(0);
    QVERIFY(tab.IsDirty());
    tab.CommitChange();
    tab.GetConfirmEdit()->setText(QStringLiteral("x"));
    QVERIFY(tab.IsPasswordDirty());

    // Without a description field the description cannot make the tab dirty.
    SetKind(0);
    AccountTab other(nullptr, nullptr);
    other.ApplyUserSetting(Reply(QStringLiteral("alice")));
    other.CommitChange();
    QVERIFY(!other.IsDirty());
}

// The stored setting names an app by its class name, the chooser by its title. The rows take the
// class names from the factory, so only the titles are spelled out here. noHelp is the inverse of
// "helpOnLaunch".
void tst_OptionsTabs::preferenceFill_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("defApp");
    QTest::addColumn<bool>("alertShown");
    QTest::addColumn<bool>("noHelp");
    QTest::addColumn<bool>("serverTime");
    const QString timeline = BorvAppFactory::GetAppClassName(APP_TIMELINE);
    const QString live = BorvAppFactory::GetAppClassName(APP_LIVEVIEW);
    const QString camera = BorvAppFactory::GetAppClassName(APP_CAMERA);
    // An empty document gives the defaults: live view, alert box shown, help on launch and client
    // time.
    QTest::newRow("nothing stored") << "{}" << "Live View" << true << false << false;
    // Full screen is a flag of its own in the settings but a separate item in the chooser, so one
    // choice stands for two stored values.
    QTest::newRow("live view full screen")
        << QStringLiteral(R"({"defaultApp":"%1","defaultAppFullScreen":true,"helpOnLaunch":false})").arg(live)
        << "Live View - Full Screen" << true << true << false;
    QTest::newRow("timeline") << QStringLiteral(R"({"defaultApp":"%1","displayTimeFromClient":false})").arg(timeline)
                              << "Timeline" << false << false << true;
    QTest::newRow("camera") << QStringLiteral(R"({"defaultApp":"%1","helpOnLaunch":true})").arg(camera)
                            << "IP Camera" << false << false << false;
    // The chooser falls back to the live view while the alert box stays hidden: after filling, the
    // box follows the stored app, not the displayed one.
    QTest::newRow("another app") << QStringLiteral(R"({"defaultApp":"%1"})").arg(BorvAppFactory::GetAppClassName(APP_LOG))
                                 << "Live View" << false << false << false;
}

void tst_OptionsTabs::preferenceFill()
{
    QFETCH(QString, desktop);
    QFETCH(QString, defApp);
    QFETCH(bool, alertShown);
    QFETCH(bool, noHelp);
    QFETCH(bool, serverTime);
    SetDesktop(desktop);
    PreferenceTab tab(nullptr, nullptr);
    tab.ApplyUserSetting();
    tab.CommitChange();
    QCOMPARE(tab.GetDefAppCombo()->currentText(), defApp);
    QCOMPARE(tab.GetAlertPanelBox()->isHidden(), !alertShown);
    QCOMPARE(tab.GetNoHelpBox()->isChecked(), noHelp);
    // The item data is 1 for server time and 0 for client time. The hint accompanies client time
    // only.
    QCOMPARE(tab.GetTimeSourceCombo()->currentData().toInt(), serverTime ? 1 : 0);
    QCOMPARE(tab.GetTimeHint()->isHidden(), serverTime);
    QVERIFY(!tab.IsDirty());
    // Read back unchanged, except that an app the chooser does not offer becomes the live view.
    const PreferenceParam stored = UserSettingMgr::GetInstance()->GetPreferenceParam();
    const PreferenceParam read = tab.GetPreferenceParam();
    const bool offered = QList<BORV_APP>{APP_LIVEVIEW, APP_TIMELINE, APP_EVENT, APP_CAMERA}.contains(stored.defaultApp);
    // For the log app, stored.defaultApp is not in the list above, so the expected value is the
    // live view. The other rows must return exactly what was stored.
    QCOMPARE(read.defaultApp, offered ? stored.defaultApp : APP_LIVEVIEW);
    QCOMPARE(read.defaultAppFullScreen, stored.defaultAppFullScreen);
    QCOMPARE(read.displayTimeFromClient, stored.displayTimeFromClient);
    // The member is a JSON value, hence asBool(). With nothing stored the box is unchecked, and
    // the value must read as true.
    QCOMPARE(read.helpOnLaunch.asBool(), !noHelp);
}

void tst_OptionsTabs::preferenceRead()
{
    SetDesktop(QStringLiteral(R"({"enableDefApp":false,"enableAlertPanel":true,"rememberWindowState":true})"));
    // The resource monitor flag lies outside "Desktop", so SetDesktop() cannot set it. The
    // document is fetched, extended and set again so that the desktop part written above is kept.
    Json::Value document = UserSettingMgr::GetInstance()->GetUserSetting();
    document["taskbar"]["enableResourceMonitor"] = true;
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    PreferenceTab tab(nullptr, nullptr);
    tab.ApplyUserSetting();
    // Unchecked "run", the chooser and the alert box are disabled but keep their values.
    QVERIFY(!tab.GetDefAppCombo()->isEnabled());
    QVERIFY(!tab.GetAlertPanelBox()->isEnabled());
    PreferenceParam read = tab.GetPreferenceParam();
    QVERIFY(read.enableAlertPanel);
    QVERIFY(read.rememberWindowState);
    QVERIFY(read.enableResourceMonitor);  // never the tab's to change
    tab.GetRunDefAppBox()->setChecked(true);
    QVERIFY(tab.GetDefAppCombo()->isEnabled());
    // Choosing the timeline hides the alert box, whose value is then not stored.
    const int timeline = tab.GetDefAppCombo()->findText(QStringLiteral("Timeline"));
    tab.GetDefAppCombo()->setCurrentIndex(timeline);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so the test
    // emits it to stand in for the user.
    emit tab.GetDefAppCombo()->activated(timeline);
    QVERIFY(tab.GetAlertPanelBox()->isHidden());
    read = tab.GetPreferenceParam();
    QCOMPARE(read.defaultApp, APP_TIMELINE);
    // The same flag read back as true before the timeline was chosen; hiding the box is what turns
    // it off.
    QVERIFY(!read.enableAlertPanel);
    QVERIFY(read.enableDefApp);
    // Server time hides the hint; client time shows it again.
    tab.GetTimeSourceCombo()->setCurrentIndex(1);
    QVERIFY(tab.GetTimeHint()->isHidden());
    QVERIFY(!tab.GetPreferenceParam().displayTimeFromClient);
    tab.GetTimeSourceCombo()->setCurrentIndex(0);
    QVERIFY(!tab.GetTimeHint()->isHidden());
}

void tst_OptionsTabs::preferenceDirty()
{
    SetDesktop(QStringLiteral("{}"));
    PreferenceTab tab(nullptr, nullptr);
    tab.ApplyUserSetting();
    tab.CommitChange();
    QVERIFY(!tab.IsDirty());
    // The time source has its own query beside the general dirty state, so that a change to it can
    // be told from any other change.
    QVERIFY(!tab.IsTimeSourceChanged());
    tab.GetTimeSourceCombo()->setCurrentIndex(1);
    QVERIFY(tab.IsDirty());
    QVERIFY(tab.IsTimeSourceChanged());
    tab.CommitChange();
    QVERIFY(!tab.IsDirty());
    // This step relies on the empty document leaving the box unchecked; a box that was already
    // checked would not become dirty.
    tab.GetRestoreBox()->setChecked(true);
    QVERIFY(tab.IsDirty());
}

// The three index columns are positions in the choosers, not stored values. An index of -1 means
// that no item carries the stored value.
void tst_OptionsTabs::advancedFill_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<int>("bgIndex");
    QTest::addColumn<int>("thumbIndex");
    QTest::addColumn<int>("hideIndex");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("defaults") << "{}" << 0 << 2 << 0 << "10";
    // Position and value differ: 5 is stored for the thumbnail item at index 4, and 300 for the
    // hide item at index 4.
    QTest::newRow("black, forever, 300 s")
        << R"({"videoBgColor":1,"dispDuration":5,"hideMouseDuration":300,"autoLogoutIdleDuration":45})" << 1 << 4
        << 4 << "45";
    QTest::newRow("values no item carries") << R"({"videoBgColor":7,"dispDuration":9,"hideMouseDuration":25})" << -1
                                           << -1 << -1 << "10";
}

void tst_OptionsTabs::advancedFill()
{
    QFETCH(QString, desktop);
    QFETCH(int, bgIndex);
    QFETCH(int, thumbIndex);
    QFETCH(int, hideIndex);
    QFETCH(QString, minutes);
    SetDesktop(desktop);
    AdvancedTab tab;
    tab.ApplyUserSetting();
    tab.CommitChange();
    QCOMPARE(tab.GetBgColorCombo()->currentIndex(), bgIndex);
    QCOMPARE(tab.GetThumbnailCombo()->currentIndex(), thumbIndex);
    QCOMPARE(tab.GetHideCombo()->currentIndex(), hideIndex);
    QCOMPARE(tab.GetMinutesEdit()->text(), minutes);
    // The baseline is taken after filling, so a chooser left at -1 does not make the tab dirty.
    QVERIFY(!tab.IsDirty());
    // Read back: a chooser without an item gives its fallback, but the hide duration stays as
    // stored (0 seconds would hide the cursor at once).
    const AdvancedParam stored = UserSettingMgr::GetInstance()->GetAdvancedParam();
    const AdvancedParam read = tab.GetAdvancedParam();
    // In the last row 7 is stored, no item matches, and the value reads back as 0.
    QCOMPARE(read.videoBgColor, bgIndex < 0 ? 0 : stored.videoBgColor);
    QCOMPARE(read.dispDuration, thumbIndex < 0 ? 0 : stored.dispDuration);
    // The same row stores 25, which must come back as 25 although the chooser shows nothing.
    QCOMPARE(read.hideMouseDuration, stored.hideMouseDuration);
    QCOMPARE(read.autoLogoutIdleDuration, stored.autoLogoutIdleDuration);
    QCOMPARE(read.hideMouse, stored.hideMouse);
    // Choosing "Forever" stores 5.
    tab.GetThumbnailCombo()->setCurrentIndex(4);
    // Index 4 gives 5, so the value is taken from the item and not from its position.
    QCOMPARE(tab.GetAdvancedParam().dispDuration, 5);
}

// A duration, the minutes and the video exception depend on a box. While that box is off, changing
// them has no effect worth saving and must not make the tab dirty. Play rate and scaling depend on
// no box and count in either case.
void tst_OptionsTabs::advancedDirty_data()
{
    QTest::addColumn<bool>("boxesOn");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("thumbnail duration, box on") << true << "thumb" << true;
    QTest::newRow("thumbnail duration, box off") << false << "thumb" << false;
    QTest::newRow("hide duration, box on") << true << "hide" << true;
    QTest::newRow("hide duration, box off") << false << "hide" << false;
    QTest::newRow("minutes, logout on") << true << "minutes" << true;
    QTest::newRow("minutes, logout off") << false << "minutes" << false;
    QTest::newRow("except video, logout off") << false << "except" << false;
    QTest::newRow("play rate") << false << "rate" << true;
    QTest::newRow("scaling") << false << "scaling" << true;
}

void tst_OptionsTabs::advancedDirty()
{
    QFETCH(bool, boxesOn);
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    SetDesktop(boxesOn ? QStringLiteral(R"({"dispSnapshot":true,"hideMouse":true,"autoLogoutEnable":true})")
                       : QStringLiteral(R"({"dispSnapshot":false,"hideMouse":false,"autoLogoutEnable":false})"));
    AdvancedTab tab;
    tab.ApplyUserSetting();
    tab.CommitChange();
    // The boxes control whether their dependent fields are enabled. The changes below are made in
    // code, so they reach the fields even when these are disabled.
    QCOMPARE(tab.GetHideCombo()->isEnabled(), boxesOn);
    QCOMPARE(tab.GetThumbnailCombo()->isEnabled(), boxesOn);
    QCOMPARE(tab.GetMinutesEdit()->isEnabled(), boxesOn);
    // Each new value must differ from the default that the document leaves in place: index 0
    // against 2 for the thumbnails, index 3 against 0 for hiding, 30 against 10 minutes. A changed
    // default could make a row pass or fail for the wrong reason.
    if (change == QLatin1String("thumb")) {
        tab.GetThumbnailCombo()->setCurrentIndex(0);
    } else if (change == QLatin1String("hide")) {
        tab.GetHideCombo()->setCurrentIndex(3);
    } else if (change == QLatin1String("minutes")) {
        tab.GetMinutesEdit()->setText(QStringLiteral("30"));
    } else if (change == QLatin1String("except")) {
        tab.GetExceptVideoBox()->setChecked(true);
    } else if (change == QLatin1String("rate")) {
        tab.GetPlayRateBox()->setChecked(false);
    } else {
        tab.GetScalingCombo()->setCurrentIndex(1);
    }
    QCOMPARE(tab.IsDirty(), dirty);
}

// The range is 1 to 65535, both ends included, and it is enforced only while automatic logout is
// on. The "stored" column is what remains after the repair, where 20 is the value loaded
// beforehand.
void tst_OptionsTabs::advancedLegal_data()
{
    QTest::addColumn<bool>("logoutOn");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<int>("stored");  // after FixInvalidValue
    QTest::newRow("on, 1") << true << "1" << true << 1;
    QTest::newRow("on, 65535") << true << "65535" << true << 65535;
    QTest::newRow("on, 0") << true << "0" << false << 20;
    QTest::newRow("on, 65536") << true << "65536" << false << 20;
    QTest::newRow("on, empty") << true << "" << false << 20;
    // Legal and storable are different questions: with logout off a 0 passes the check, but the
    // repair still replaces it with 20.
    QTest::newRow("off, 0") << false << "0" << true << 20;
    QTest::newRow("off, empty") << false << "" << true << 20;
}

void tst_OptionsTabs::advancedLegal()
{
    QFETCH(bool, logoutOn);
    QFETCH(QString, minutes);
    QFETCH(bool, legal);
    QFETCH(int, stored);
    SetDesktop(QStringLiteral(R"({"autoLogoutIdleDuration":20})"));
    AdvancedTab tab;
    tab.ApplyUserSetting();
    tab.CommitChange();
    tab.GetAutoLogoutBox()->setChecked(logoutOn);
    tab.GetMinutesEdit()->setText(minutes);
    QCOMPARE(tab.IsLegal(), legal);
    // The repair puts the loaded value back in place of an unusable one. Valid input such as 1 or
    // 65535 has to survive it unchanged.
    tab.FixInvalidValue();
    QCOMPARE(tab.GetAdvancedParam().autoLogoutIdleDuration, stored);
}

// The class has Q_OBJECT in a .cpp file, so the code generated by moc is included below, after the
// class definition.
QTEST_MAIN(tst_OptionsTabs)
#include "tst_OptionsTabs.moc"
