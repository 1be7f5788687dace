// The account tab against the simulator: the options of each account kind loaded and shown (never
// a password), the password policy refusing a weak password (and any other fault with the generic
// message), and the save of each account kind: the dummy pair sent back for an unchanged
// password, a new password and its confirmation only inside the encrypted block, a read-only
// description sent unchanged, a refused save shown and still reported, and no password in the
// journal.
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/options/AccountTab.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/MainDialogBase.h"

namespace tst_AccountTabSim_ {

// Upper limit in milliseconds for a single sign-in, reply or signal. An answer that never comes
// fails the test after 20 seconds instead of hanging it.
const int kWaitMs = 20000;

// Keeps the reply of one call.
class ReplyCallback : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        // The waiting loops poll this flag. They test it before reading "ok", because "ok" starts
        // as false and would otherwise look like a refusal before any reply came.
        done = true;
        this->ok = ok;
        // A reply without a JSON body is kept as a null value, so callers can index it or test its
        // type without a pointer check.
        data = info->GetReplyJson() ? *info->GetReplyJson() : Json::Value();
    }
    bool done = false;
    bool ok = false;
    Json::Value data;
};

// What the options window does before it shows the tab: "LoadOptions".
Json::Value LoadOptions()
{
    // The local reference keeps the callback alive until its data has been copied into the return
    // value.
    QSharedPointer<ReplyCallback> callback(new ReplyCallback);
    SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("LoadOptions"), 1, 0,
               Json::Value(Json::objectValue), callback);
    // A timeout and a refused call both give a null value. OpenTab detects it with isObject() and
    // returns nullptr, so the calling test stops at its QVERIFY.
    if (!QTest::qWaitFor([&] { return callback->done; }, kWaitMs) || !callback->ok) {
        return Json::Value();
    }
    return callback->data;
}

// Replaces the content with key events, as a user would, instead of setText. The old text has to
// be selected and deleted first: the password fields are loaded with the dummy pair, and typing
// "Fresh2024" without clearing would mix it with "24682468". An empty text just clears the field.
void Type(BorvLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

}  // namespace tst_AccountTabSim_

using namespace tst_AccountTabSim_;

// The simulator, the dialog and the singletons live for the whole run, while the window and its
// tab are replaced for each data row. Tests stay independent because OpenTab resets both the
// client store and the simulator before it signs in.
class tst_AccountTabSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void accountLoad_data();
    void accountLoad();
    void policyCheck_data();
    void policyCheck();
    void policyRefusesClearPassword();
    void save_data();
    void save();

private:
    // Signs the account in, loads its options into a fresh tab hosted in the test window.
    AccountTab *OpenTab(const QString &account);
    Json::Value Calls();
    QStringList BoxTexts();

    SimServer m_sim;
    MainDialogBase *m_dialog = nullptr;
    // Child of m_dialog, recreated by OpenTab and deleted by init() or cleanupTestCase(). The tab
    // is built inside it, so m_tab is only cleared and is not deleted by itself.
    QWidget *m_window = nullptr;
    AccountTab *m_tab = nullptr;
};

void tst_AccountTabSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog = new MainDialogBase();
    m_dialog->resize(1280, 700);
    m_dialog->show();
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
}

void tst_AccountTabSim::cleanupTestCase()
{
    // The window goes before its parent dialog: deleting the dialog first would also delete the
    // child and leave this pointer dangling. It is null when no tab was opened since the last
    // init(), and deleting null does nothing.
    delete m_window;
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_AccountTabSim::init()
{
    // Qt Test calls init() before each data row, not just once per test function, so what the
    // previous row left on screen is dealt with here. Pending events are processed while the old
    // window still exists, and only then is it deleted.
    BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY(4));
    QCoreApplication::processEvents();
    delete m_window;
    m_window = nullptr;
    m_tab = nullptr;
}

// Returns nullptr when the reset, the sign-in or the option load fails, so callers check the
// result before using it. The resets come first because the tests read Calls()[0] as the call made
// by their own row. A call recorded earlier would shift that index.
AccountTab *tst_AccountTabSim::OpenTab(const QString &account)
{
    GlobalStore::Reset();
    if (!m_sim.Reset() || !SimSignIn::SignIn(m_sim, account, false, kWaitMs)) {
        return nullptr;
    }
    const Json::Value reply = LoadOptions();
    if (!reply.isObject()) {
        return nullptr;
    }
    m_window = new QWidget(m_dialog);
    m_tab = new AccountTab(m_window, m_window);
    m_tab->ApplyUserSetting(reply);
    m_tab->CommitChange();
    return m_tab;
}

// Asks the simulator anew each time, so the result is the record at that moment. If nothing was
// recorded, indexing gives a null value that reads as an empty string, and the comparison fails
// without a crash.
Json::Value tst_AccountTabSim::Calls()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/user_options"))["data"]["calls"];
}

// Collects the message boxes now visible under the dialog. The label text is reduced from HTML to
// plain text, so it can be compared directly with the strings of the table.
QStringList tst_AccountTabSim::BoxTexts()
{
    QStringList texts;
    for (BorvMsgWidget *box : VisibleChildren<BorvMsgWidget>(m_dialog)) {
        texts << QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
    }
    return texts;
}

// Kind 1 is used by the three local rows and kind 8 by the directory row. The directory row is the
// one where the password field gives way to a link.
void tst_AccountTabSim::accountLoad_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("descEditable");
    QTest::addColumn<bool>("passwordEnabled");
    QTest::addColumn<bool>("passwordShown");
    QTest::addColumn<QString>("lang");
    QTest::newRow("local account") << "admin" << 1 << true << true << true << "enu";
    QTest::newRow("password fixed") << "operator" << 1 << true << false << true << "enu";
    QTest::newRow("directory account") << "ldap-user" << 8 << false << true << false << "ger";
    QTest::newRow("not editable") << "locked-user" << 1 << false << false << true << "fre";
}

void tst_AccountTabSim::accountLoad()
{
    QFETCH(QString, account);
    QFETCH(int, kind);
    QFETCH(bool, descEditable);
    QFETCH(bool, passwordEnabled);
    QFETCH(bool, passwordShown);
    QFETCH(QString, lang);
    // Created before OpenTab so that the lines written during sign-in and option loading are
    // checked as well.
    JournalCapture journal;
    AccountTab *tab = OpenTab(account);
    QVERIFY(tab);
    QCOMPARE(tab->GetAuthKind(), kind);
    QCOMPARE(tab->GetNameLabel()->GetCompleteText(), account);
    // A tab without a description field counts as not editable, the same as a disabled field. The
    // null test has to come first because it guards the isEnabled() call.
    QCOMPARE(tab->GetDescEdit() != nullptr && tab->GetDescEdit()->isEnabled(), descEditable);
    QCOMPARE(tab->GetPasswordEdit()->isEnabled(), passwordEnabled);
    // isHidden() reports whether the widget itself was hidden. OpenTab never calls show() on the
    // host window, so isVisible() could not tell the two cases apart. Field and link exclude each
    // other: for "ldap-user" the field is hidden and the link is not.
    QCOMPARE(tab->GetPasswordEdit()->isHidden(), !passwordShown);
    QCOMPARE(tab->GetLinkLabel()->isHidden(), passwordShown);
    if (!passwordShown) {
        QVERIFY(tab->GetLinkLabel()->GetCompleteText().contains(
            QLatin1String("href=\"https://192.0.2.10/directory/password\"")));
    }
    // The combo box shows a language name, so it is mapped back to its abbreviation before the
    // comparison, for example to "ger" for the directory account.
    QCOMPARE(tab->GetLangAbbre(tab->GetLangCombo()->currentText()), lang);
    // The server shows the dummy pair, never the password.
    QCOMPARE(tab->GetPasswordEdit()->text(), QStringLiteral("24682468"));
    QCOMPARE(tab->GetConfirmEdit()->text(), QStringLiteral("13571357"));
    const Json::Value user = m_sim.Control("GET", QStringLiteral("/__sim/user_options"));
    QVERIFY(user["success"].asBool());
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QLatin1String("-pass")) && !line.contains(QLatin1String("pass-1")), qPrintable(line));
    }
}

void tst_AccountTabSim::policyCheck_data()
{
    QTest::addColumn<QString>("password");
    // The code of a refusal the server is made to give (0: none).
    QTest::addColumn<int>("scriptedFault");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::newRow("strong") << "Str0ngPass" << 0 << true << QString();
    QTest::newRow("too short") << "Sh0rt" << 0 << false << "The password you set is not strong enough.";
    // Longer than "Sh0rt" and mixing upper case, lower case and digits, but it contains "admin",
    // the account policyCheck signs in with.
    QTest::newRow("holds the name") << "Xadmin123" << 0 << false << "The password you set is not strong enough.";
    // Another refusal in the words its code has, else the general failure: never a bare
    // "Field value is invalid.", which names no field and no rule.
    QTest::newRow("a code with its own words") << "Str0ngPass" << 105 << false
                                               << StrTable::LoadStr(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("a code without") << "Str0ngPass" << 101 << false << StrTable::LoadStr(StrTable::vtry_common_error_system);
}

void tst_AccountTabSim::policyCheck()
{
    QFETCH(QString, password);
    QFETCH(int, scriptedFault);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    JournalCapture journal;
    AccountTab *tab = OpenTab(QStringLiteral("admin"));
    QVERIFY(tab);
    // Scripted after OpenTab, which resets the simulator, and matched by API name so that it
    // targets the policy call. The forced refusal makes even "Str0ngPass" fail, which shows that
    // the message follows the error code and not the password.
    if (scriptedFault) {
        Json::Value script;
        script["match"]["api"] = "BORV.Core.User.PasswordPolicy";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = scriptedFault;
        QVERIFY(m_sim.Script(script));
    }
    // Only the first field is typed into. The confirmation still holds its dummy value, so the
    // policy check has to work before the two fields agree.
    Type(tab->GetPasswordEdit(), password);
    // The spy has to exist before the check starts. wait() returns true only for an emission that
    // arrives while it waits, so the test also relies on the signal not being sent from inside
    // CheckPwdStrengh().
    QSignalSpy done(tab, &AccountTab::SigCheckPwdStrenghDone);
    tab->CheckPwdStrengh();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().first().toBool(), ok);
    // The whole list is compared, so a second box fails the row just as a wrong text does.
    QCOMPARE(BoxTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!scriptedFault) {
        const Json::Value call = Calls()[0];
        QCOMPARE(call["method"].asString(), std::string("check"));
        QCOMPARE(call["name"].asString(), std::string("admin"));
        QCOMPARE(call["description"].asString(), std::string("System default administrator"));
        QVERIFY(call["password_encrypted"].asBool());
        QVERIFY(!call["password_in_clear"].asBool());
    }
    // Proves that replies were being journalled during the test. Without it, an empty journal
    // would pass the loop below for the wrong reason.
    QVERIFY(journal.Contains(QStringLiteral("CRVM jsonResp")));
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(password), qPrintable(line));
    }
}

// Calls the API directly, without the tab, with the password as a plain parameter. The server has
// to refuse it with code 101, even though the same password passes the policy when the tab sends
// it encrypted.
void tst_AccountTabSim::policyRefusesClearPassword()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim, QStringLiteral("admin"), false, kWaitMs));
    Json::Value params;
    params["name"] = "admin";
    params["description"] = "";
    params["password"] = "Str0ngPass";
    QSharedPointer<ReplyCallback> callback(new ReplyCallback);
    SendWebApi(QStringLiteral("BORV.Core.User.PasswordPolicy"), QStringLiteral("check"), 1, 0, params, callback);
    QVERIFY(QTest::qWaitFor([&] { return callback->done; }, kWaitMs));
    QVERIFY(!callback->ok);
    QCOMPARE(GetErrorCodeInt(callback->data), 101);
}

void tst_AccountTabSim::save_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("description");  // null: left as shown
    QTest::addColumn<QString>("password");      // null: left as shown (the dummy pair)
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("sentDesc");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("changed");
    // The description and password columns rely on QString() being null, which save() tells apart
    // from an empty text. The last two columns give what the request must carry, whether or not
    // the server accepts it.
    QTest::newRow("local, description only") << "admin" << "Site owner" << QString() << true << "Site owner"
                                             << "enu" << false;
    QTest::newRow("local, new password") << "admin" << QString() << "Fresh2024" << true
                                         << "System default administrator" << "enu" << true;
    QTest::newRow("password fixed") << "operator" << QString() << QString() << true << "Night-shift operator"
                                    << "enu" << false;
    QTest::newRow("directory account") << "ldap-user" << QString() << QString() << true << "Directory account"
                                       << "ger" << false;
    QTest::newRow("not editable") << "locked-user" << QString() << QString() << false
                                  << "Account the server keeps unchanged" << "fre" << false;
}

void tst_AccountTabSim::save()
{
    QFETCH(QString, account);
    QFETCH(QString, description);
    QFETCH(QString, password);
    QFETCH(bool, ok);
    QFETCH(QString, sentDesc);
    QFETCH(QString, lang);
    QFETCH(bool, changed);
    JournalCapture journal;
    AccountTab *tab = OpenTab(account);
    QVERIFY(tab);
    if (!description.isNull()) {
        tab->GetDescEdit()->setText(description);
    }
    if (!password.isNull()) {
        Type(tab->GetPasswordEdit(), password);
        Type(tab->GetConfirmEdit(), password);
    }
    // Holds for the untouched dummy pair too, although "24682468" and "13571357" differ. A rule
    // that simply compared the two fields would block each save that leaves the password alone.
    QVERIFY(tab->IsLegal());
    QSignalSpy done(tab, &AccountTab::SigSaveUserInfoDone);
    tab->SaveUserInfo();
    // The save is still running when SaveUserInfo() returns. It counts as finished once the signal
    // has arrived, after a refusal as well as after a success.
    QVERIFY(!tab->IsSaveFinished());
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(tab->IsSaveFinished());
    QCOMPARE(BoxTexts().size(), ok ? 0 : 1);

    const Json::Value call = Calls()[0];
    QCOMPARE(call["method"].asString(), std::string("SaveOptions"));
    // A result of 0 means the server accepted the save. For "locked-user" it must be nonzero, and
    // exactly one box is shown.
    QCOMPARE(call["result"].asInt() == 0, ok);
    QCOMPARE(QString::fromStdString(call["userDesc"].asString()), sentDesc);
    QCOMPARE(QString::fromStdString(call["displayLang"].asString()), lang);
    QCOMPARE(QString::fromStdString(call["oriDisplayLang"].asString()), lang);
    QVERIFY(call["password_encrypted"].asBool());
    QVERIFY(!call["password_in_clear"].asBool());
    QCOMPARE(call["password_changed"].asBool(), changed);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/user_options"))["data"]["accounts"];
    // The call record shows what was sent, while the account state shows what the server kept.
    // Both have to agree on whether the password changed.
    QCOMPARE(state[account.toStdString()]["password_changed"].asBool(), changed);
    if (ok && !description.isNull()) {
        QCOMPARE(QString::fromStdString(state[account.toStdString()]["description"].asString()), description);
    }
    // No password on the wire in clear (the request log) nor in the journal.
    for (const Json::Value &entry : m_sim.Log()) {
        const Json::Value &params = entry["params"];
        QVERIFY(!params.isMember("userPwd") && !params.isMember("userConfirmPwd") && !params.isMember("password"));
    }
    if (!password.isNull()) {
        for (const QString &line : journal.Lines()) {
            QVERIFY2(!line.contains(password), qPrintable(line));
        }
    }
}

QTEST_MAIN(tst_AccountTabSim)
#include "tst_AccountTabSim.moc"
