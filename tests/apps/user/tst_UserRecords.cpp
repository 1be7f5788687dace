// The users data layer without a server: user and group records read from their maps (missing,
// converted and wrong values), status texts and colours, the photo cache keys (the pair that a
// plain join of name and time stamp would mix up, and two servers) and picture fitting, the
// request parameters of profiles and the category counts, the escaped conflict question, the
// default pictures, the password pair (rules, placeholder, dummy mode, revert), and the account
// form's language (either form of a stored code shown, an unchanged code saved as it came), and
// the rows a load replaces given away only once the new rows are in.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "apps/user/GroupData.h"
#include "apps/user/User.h"
#include "apps/user/UserController.h"
#include "apps/user/UserData.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserPhotoManager.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvPasswordInputManager.h"
#include "widget/input/PasswordConfirmValidator.h"
#include "widget/input/PasswordValidator.h"

namespace {

// Nothing here reports text that fails to parse, so a data row has to hold well-formed JSON. The
// text "null" gives a JSON null, which the rows use for missing counts and for no password rules.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Gives the skin's colour as its raw text, not as a QColor, so that the comparison in status() is
// an exact one of strings.
QString Colour(int key)
{
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like another with
// _data added fills the table for that other one, which then runs once per row, so the two names
// must be kept in step.
class tst_UserRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void userFields_data();
    void userFields();
    void groupFields_data();
    void groupFields();
    void status_data();
    void status();
    void photoKeys();
    void pictureFit_data();
    void pictureFit();
    void profileParams();
    void categoryCounts_data();
    void categoryCounts();
    void conflictQuestionEscapesTheName();
    void defaultPhoto_data();
    void defaultPhoto();
    void launchParam();
    void passwordPair_data();
    void passwordPair();
    void placeholderAndRevert();
    void editingPasswordClearsConfirmation();
    void storedLanguage_data();
    void storedLanguage();
    void replacedRowsGoOnceTheNewAreIn_data();
    void replacedRowsGoOnceTheNewAreIn();
    void replyRecordsAsOneThreadMakesThem_data();
    void replyRecordsAsOneThreadMakesThem();
};

void tst_UserRecords::initTestCase()
{
    // When this check fails Qt Test runs none of the other slots, so they can take the skin and
    // the rest of the environment as set up.
    QVERIFY(InitKitTestEnv());
}

// A user record is valid when its map has both an id and a status, whatever their values: an id
// alone is not enough, while two values that cannot be read still are.
void tst_UserRecords::userFields_data()
{
    QTest::addColumn<QVariant>("source");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    // The stamp is 64 bits wide: the 5000000000 used below does not fit a 32-bit int, whose
    // largest value is 2147483647.
    QTest::addColumn<qint64>("photoStamp");
    QTest::addColumn<bool>("valid");

    // A variant that holds no map reads as an empty record: zeros, an empty name, not valid.
    QTest::newRow("no map") << QVariant(QStringLiteral("text")) << 0 << 0 << QString() << qint64(0) << false;
    QTest::newRow("id without status")
        << QVariant(QVariantMap{{"id", 7}, {"user", "ann"}}) << 7 << 0 << "ann" << qint64(0) << false;
    QTest::newRow("status as text") << QVariant(QVariantMap{{"id", 3},
                                                            {"status", "2"},
                                                            {"photoTmstmp", qlonglong(5000000000)}})
                                    << 3 << 2 << QString() << qint64(5000000000) << true;
    // Values that cannot become an int read as 0, just as missing ones do, but their keys are
    // there and so the record stays valid.
    QTest::newRow("value that does not convert")
        << QVariant(QVariantMap{{"id", "x"}, {"status", QVariantList{1}}}) << 0 << 0 << QString() << qint64(0)
        << true;
}

void tst_UserRecords::userFields()
{
    QFETCH(QVariant, source);
    const UserData user(source);
    QFETCH(int, id);
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(qint64, photoStamp);
    QFETCH(bool, valid);
    QCOMPARE(user.Id(), id);
    QCOMPARE(user.Status(), status);
    QCOMPARE(user.Name(), name);
    QCOMPARE(user.PhotoTimeStamp(), photoStamp);
    QCOMPARE(user.IsValid(), valid);
    // No row gives a photo size or a description, so these are the values for missing fields. The
    // size is 0 by 0, which differs from a default QSize() of -1 by -1.
    QCOMPARE(user.PhotoSize(), QSize(0, 0));
    QCOMPARE(user.Desc(), QString());
}

// A missing group id reads as -1, where a missing user id reads as 0, and an id is all a group
// needs to be valid. Privilege 1 is the manager class; 2 and a missing privilege both give the
// spectator class.
void tst_UserRecords::groupFields_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << QVariantMap() << -1 << false << "Spectator" << false;
    QTest::newRow("only id") << QVariantMap{{"id", 4}} << 4 << false << "Spectator" << true;
    QTest::newRow("default true, manager")
        << QVariantMap{{"id", 1}, {"isDefault", true}, {"privilege", 1}} << 1 << true << "Manager" << true;
    // The default mark may come as a number instead of a bool: 1 counts as true, and 0 further
    // down as false.
    QTest::newRow("default 1") << QVariantMap{{"id", 2}, {"isDefault", 1}, {"privilege", 2}} << 2 << true
                               << "Spectator" << true;
    QTest::newRow("default false") << QVariantMap{{"id", 3}, {"isDefault", false}} << 3 << false
                                   << "Spectator" << true;
    QTest::newRow("default 0") << QVariantMap{{"id", 5}, {"isDefault", 0}} << 5 << false << "Spectator"
                               << true;
}

void tst_UserRecords::groupFields()
{
    QFETCH(QVariantMap, map);
    const GroupData group(map);
    QTEST(group.Id(), "id");
    QTEST(group.IsDefault(), "isDefault");
    QTEST(group.PrivilegeClassName(), "className");
    QTEST(group.IsValid(), "valid");
}

// Statuses 0 and 5 lie outside the four named ones and are drawn like a normal account, with no
// text and the primary colour.
void tst_UserRecords::status_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colourKey");

    QTest::newRow("0") << 0 << QString() << int(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    QTest::newRow("normal") << 1 << QString() << int(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    QTest::newRow("disabled") << 2 << "Disabled" << int(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
    QTest::newRow("expired") << 3 << "Expired" << int(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR);
    // The text is compared exactly, including the two spaces in front of the date.
    QTest::newRow("expires") << 4 << "Expires on  2027/06/30" << int(SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR);
    QTest::newRow("unknown") << 5 << QString() << int(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

void tst_UserRecords::status()
{
    QFETCH(int, status);
    QFETCH(int, colourKey);
    // The date is passed for each status, but only the text of status 4 may show it.
    QTEST(User::GetStatusRenderStr(status, QStringLiteral("2027/06/30")), "text");
    QCOMPARE(User::GetStatusColorHex(status), Colour(colourKey));
    // Two empty strings would pass the comparison above if the skin had no such colour; the
    // leading # shows that a real colour was read.
    QVERIFY(User::GetStatusColorHex(status).startsWith(QLatin1Char('#')));
}

void tst_UserRecords::photoKeys()
{
    // Joined without a separator these two would share "a123".
    QVERIFY(UserPhotoManager::CacheKey(0, QStringLiteral("a1"), 23) !=
            UserPhotoManager::CacheKey(0, QStringLiteral("a"), 123));
    // A name that looks like a key of its own cannot fake another server or time stamp.
    QVERIFY(UserPhotoManager::CacheKey(0, QStringLiteral("5:7"), 1) !=
            UserPhotoManager::CacheKey(0, QStringLiteral("7"), 5));
    QVERIFY(UserPhotoManager::CacheKey(1, QStringLiteral("a"), 1) !=
            UserPhotoManager::CacheKey(2, QStringLiteral("a"), 1));
    // The number a manager is built with becomes the first part of the keys it makes. The same
    // record therefore gets different keys from these two, and the first one's key equals the
    // static CacheKey() called with 0, the record's photo name and its time stamp.
    UserPhotoManager host(0);
    UserPhotoManager recorder(3);
    UserData user(QVariantMap{{"photoName", "ann.png"}, {"photoTmstmp", 9}});
    QVERIFY(host.CacheKey(user) != recorder.CacheKey(user));
    QCOMPARE(host.CacheKey(user), UserPhotoManager::CacheKey(0, QStringLiteral("ann.png"), 9));
    // No name, no request.
    QSignalSpy started(&host, &UserPhotoManager::SigDownloadStarted);
    QPixmap out;
    // A time stamp without a name is not enough to look a photo up.
    QVERIFY(!host.GetPhoto(UserData(QVariantMap{{"photoTmstmp", 9}}), &out));
    QString key;
    // A refused download still has to return a future that holds false. With a default-constructed
    // future there would be no value for result() to read.
    QFuture<bool> none = host.DownloadPhoto(QString(), 1, key);
    none.waitForFinished();
    QVERIFY(!none.result());
    // The spy was set up before both calls, so this covers the lookup as well as the download.
    QCOMPARE(started.count(), 0);
}

// The picture is scaled to the largest size that fits 120 by 90 with its proportions kept, upwards
// too. For 60 by 30 the factors are 2 and 3, the smaller wins and gives 120 by 60; for 30 by 60
// they are 4 and 1.5, which gives 45 by 90.
void tst_UserRecords::pictureFit_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("kept");

    QTest::newRow("square, down") << QSize(400, 400) << QSize(90, 90);
    QTest::newRow("wide, up") << QSize(60, 30) << QSize(120, 60);
    QTest::newRow("tall") << QSize(30, 60) << QSize(45, 90);
    QTest::newRow("exact") << QSize(120, 90) << QSize(120, 90);
}

void tst_UserRecords::pictureFit()
{
    QFETCH(QSize, photo);
    QPixmap picture(photo);
    // A pixmap made from a size alone has undefined contents, so it is filled before it is scaled.
    picture.fill(Qt::red);
    QTEST(UserPhotoManager::FitPicture(picture).size(), "kept");
    // A null picture comes back null, not as an empty box of the full size.
    QVERIFY(UserPhotoManager::FitPicture(QPixmap()).isNull());
}

void tst_UserRecords::profileParams()
{
    ProfileData profile(
        QVariantMap{{"id", 7},
                    {"name", "Night shift"},
                    {"privilege", 2},
                    {"desc", "Lobby only"},
                    {"authCamList", QVariantList{QVariantMap{{"id", 1}, {"liveview", true}}}}});
    Json::Value params(Json::objectValue);
    UserController::AppendProfileParams(params, profile);
    // The profile's id is sent under privProfileId, not under the name id that the record uses.
    QCOMPARE(params["privProfileId"].asInt(), 7);
    QCOMPARE(params["name"].asString(), std::string("Night shift"));
    QCOMPARE(params["privilege"].asInt(), 2);
    // Each shown section as one compact JSON text {"data": [...]}; a missing one as an empty list.
    QVERIFY(params["authCamList"].isString());
    // The list is compared as text, so a space or a line break added by the JSON writer would fail
    // here.
    QCOMPARE(params["authCamList"].asString(), std::string("{\"data\":[{\"id\":1,\"liveview\":true}]}"));
    QCOMPARE(params["authLayoutList"].asString(), std::string("{\"data\":[]}"));
    // The server list is a section only on a central-management host.
    QVERIFY(!params.isMember("authServerList"));
    // A built-in profile goes with the name shown.
    ProfileData builtIn(QVariantMap{{"id", 2}, {"name", "stored"}});
    // A new object, so that nothing from the first profile can stand in for a value the second one
    // did not write.
    Json::Value second(Json::objectValue);
    UserController::AppendProfileParams(second, builtIn);
    // Profile 2 is built in, so its stored name is passed over, while profile 7 above kept the
    // name from its record.
    QCOMPARE(second["name"].asString(), std::string("All-Object Spectator"));
}

// Each list starts with its total. By privilege it goes on with managers and spectators. By status
// it goes on with the usable accounts (normal plus unexpired) and then the others (disabled plus
// expired): in the row "all" that is 1 + 1 = 2 and 2 + 1 = 3, in total 5.
void tst_UserRecords::categoryCounts_data()
{
    QTest::addColumn<QString>("catogInfo");
    QTest::addColumn<QList<int>>("byPrivilege");
    QTest::addColumn<QList<int>>("byStatus");

    QTest::newRow("missing") << "null" << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
    QTest::newRow("privilege only") << R"({"managerCnt": 3, "spectatorCnt": 5})" << QList<int>{8, 3, 5}
                                    << QList<int>{0, 0, 0};
    QTest::newRow("all") << R"({"managerCnt": 2, "spectatorCnt": 3, "normalCnt": 1, "unexpiredCnt": 1,
                               "disabledCnt": 2, "expiredCnt": 1})"
                         << QList<int>{5, 2, 3} << QList<int>{5, 2, 3};
    // A count that is a text or a list adds nothing, not even to the total, and the valid
    // normalCnt beside them is still counted.
    QTest::newRow("wrong types count nothing")
        << R"({"managerCnt": "4", "spectatorCnt": [1], "normalCnt": 2})" << QList<int>{0, 0, 0}
        << QList<int>{2, 2, 0};
}

void tst_UserRecords::categoryCounts()
{
    QFETCH(QString, catogInfo);
    const QVector<QVector<int>> counts =
        UserController::CountCategories(Parse(catogInfo.toUtf8().constData()));
    // A failed QCOMPARE leaves the function, so the two lists are indexed only when both are
    // there.
    QCOMPARE(counts.size(), 2);
    QTEST(counts[0].toList(), "byPrivilege");
    QTEST(counts[1].toList(), "byStatus");
}

void tst_UserRecords::conflictQuestionEscapesTheName()
{
    // The name holds both a tag and an ampersand. The bold tags around it belong to the question
    // and must stay markup, while the name's own are turned into plain text, each character
    // escaped once.
    const QString question = UserController::ConflictQuestion(QStringLiteral("<i>Ops</i> & co"));
    QVERIFY(
        question.startsWith(QStringLiteral("<b>&lt;i&gt;Ops&lt;/i&gt; &amp; co</b> has already been set")));
    QVERIFY(!question.contains(QStringLiteral("{0}")));
}

// The status comes before the editing flag: a disabled account gets the disabled picture in the
// form too. Status 3 is treated like 2, and status 4, which has not expired yet, like 1.
void tst_UserRecords::defaultPhoto_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("forEditing");
    QTest::addColumn<int>("iconKey");

    QTest::newRow("normal") << 1 << false << int(SKIN_USER::DEFAULT_ICON);
    QTest::newRow("normal, editing") << 1 << true << int(SKIN_USER::EDIT_ICON);
    QTest::newRow("disabled, editing") << 2 << true << int(SKIN_USER::DISABLED_ICON);
    QTest::newRow("expired") << 3 << false << int(SKIN_USER::DISABLED_ICON);
    QTest::newRow("expires later") << 4 << false << int(SKIN_USER::DEFAULT_ICON);
}

void tst_UserRecords::defaultPhoto()
{
    QFETCH(int, status);
    QFETCH(bool, forEditing);
    QFETCH(int, iconKey);
    const QPixmap shown = UserController::DefaultAccountPhoto(status, forEditing);
    QVERIFY(!shown.isNull());
    // The skin path has %x where the ratio goes. The 1x file is the one expected because this test
    // is meant for scale 1; at scale 2 the same call gives the 2x picture.
    const QString path = GetSkinInstance()
                             ->GetPath(SKIN_MODULE::USER, iconKey)
                             .replace(QStringLiteral("%x"), QStringLiteral("1x"));
    QCOMPARE(shown.toImage(), QPixmap(path).toImage());
}

// Clear() puts the numbers back to -1, not 0, and drops the pending mark with them.
void tst_UserRecords::launchParam()
{
    UserCustomLaunchParam param;
    param.categoryType = 1;
    param.selectUserId = 5;
    param.pending = true;
    param.Clear();
    QCOMPARE(param.categoryType, -1);
    QCOMPARE(param.categoryEntry, -1);
    QCOMPARE(param.selectUserId, -1);
    QVERIFY(!param.pending);
}

// The password is judged by the rules, the confirmation only by whether it equals the password.
// That is why a password that breaks a rule can stand beside a legal confirmation. The user name
// in each row is "anne".
void tst_UserRecords::passwordPair_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("passwordLegal");
    QTest::addColumn<bool>("confirmationLegal");

    const QString strict =
        QStringLiteral(R"({"mixed_case": true, "included_numeric_char": 1, "min_length_enable": true,
                                              "min_length": 8, "exclude_username": true})");
    QTest::newRow("no rules, empty") << "null"
                                     << ""
                                     << "" << true << true;
    QTest::newRow("strong, confirmed") << strict << "Night2024x"
                                       << "Night2024x" << true << true;
    // The two texts differ only in the case of the first letter, so the comparison has to be
    // case-sensitive.
    QTest::newRow("only the confirmation wrong") << strict << "Night2024x"
                                                 << "night2024x" << true << false;
    // "Ab1" has both cases and a digit and fails on its length alone, 3 characters where 8 are
    // needed.
    QTest::newRow("too short") << strict << "Ab1"
                               << "Ab1" << false << true;
    // Ten characters with both cases and digits pass the other rules. The name is found although
    // it is written in capitals, so this search ignores case.
    QTest::newRow("holds the user name") << strict << "xxANNE99yy"
                                         << "xxANNE99yy" << false << true;
    // Eight U+001F characters have no letter and no digit, yet they pass, because a text made only
    // of that character counts as the placeholder and not as a typed password.
    QTest::newRow("placeholder passes every rule")
        << strict << QString(8, QChar(0x1F)) << QString(8, QChar(0x1F)) << true << true;
    // One typed letter ends the exemption: the text is long enough but has neither both cases nor
    // a digit.
    QTest::newRow("placeholder and a letter") << strict << QString(8, QChar(0x1F)) + QLatin1Char('a')
                                              << QString(8, QChar(0x1F)) + QLatin1Char('a') << false << true;
}

void tst_UserRecords::passwordPair()
{
    QFETCH(QString, rules);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QWidget form;
    auto *name = new QLineEdit(&form);
    name->setText(QStringLiteral("anne"));
    auto *passwordEdit = new BorvLineEdit(&form);
    auto *confirmEdit = new BorvLineEdit(&form);
    // Declared after the form, the manager is destroyed before it, while the edits it was given
    // still exist.
    BorvPasswordInputManager manager(passwordEdit, confirmEdit, &form);
    manager.SetUserNameEdit(name);
    manager.SetPasswordRule(Parse(rules.toUtf8().constData()));
    passwordEdit->setText(password);
    confirmEdit->setText(confirmation);
    QFETCH(bool, passwordLegal);
    QFETCH(bool, confirmationLegal);
    // Both are validated, whatever the first says.
    QCOMPARE(manager.Validate(), passwordLegal && confirmationLegal);
    // Read after Validate(), so that each edit shows the verdict of this pass.
    QCOMPARE(passwordEdit->IsLegal(), passwordLegal);
    QCOMPARE(confirmEdit->IsLegal(), confirmationLegal);
}

void tst_UserRecords::placeholderAndRevert()
{
    QWidget form;
    auto *passwordEdit = new BorvLineEdit(&form);
    auto *confirmEdit = new BorvLineEdit(&form);
    BorvPasswordInputManager manager(passwordEdit, confirmEdit, &form);
    // Fills both edits with eight placeholder characters and makes that the state which IsDirty()
    // compares with and Revert() returns to.
    manager.SetPlaceHolderLength(8);
    QCOMPARE(passwordEdit->text(), QString(8, QChar(0x1F)));
    QCOMPARE(confirmEdit->text(), passwordEdit->text());
    QVERIFY(!manager.IsDirty());
    QVERIFY(manager.Validate());
    // A change to one edit alone makes the pair dirty, and also invalid, since the other still
    // holds the placeholder.
    confirmEdit->setText(QStringLiteral("changed"));
    QVERIFY(manager.IsDirty());
    QVERIFY(!manager.Validate());
    manager.Revert();
    QCOMPARE(confirmEdit->text(), QString(8, QChar(0x1F)));
    QVERIFY(!manager.IsDirty());
    // A length of 0 takes the placeholder away and leaves both edits empty.
    manager.SetPlaceHolderLength(0);
    QVERIFY(passwordEdit->text().isEmpty() && confirmEdit->text().isEmpty());

    // Dummy mode: two different fixed texts count as matching until removed.
    PasswordConfirmValidator *confirm = manager.GetConfirmValidator();
    // The validator gets the confirmation as an argument but compares it with what the password
    // edit holds, so the first dummy text has to be in the edit.
    passwordEdit->setText(QStringLiteral("dummy-a"));
    confirm->SetDummyPwd(QStringLiteral("dummy-a"), QStringLiteral("dummy-b"));
    QString error;
    QVERIFY(confirm->Validate(QStringLiteral("dummy-b"), error));
    confirm->RemoveDummyPwd();
    // The same text that passed a moment ago is now an ordinary mismatch, and the error text must
    // say so.
    QVERIFY(!confirm->Validate(QStringLiteral("dummy-b"), error));
    QVERIFY(!error.isEmpty());
}

void tst_UserRecords::editingPasswordClearsConfirmation()
{
    QWidget form;
    auto *passwordEdit = new BorvLineEdit(&form);
    auto *confirmEdit = new BorvLineEdit(&form);
    BorvPasswordInputManager manager(passwordEdit, confirmEdit, &form);
    passwordEdit->setText(QStringLiteral("first"));
    confirmEdit->setText(QStringLiteral("second"));
    QVERIFY(!manager.Validate());
    QVERIFY(!confirmEdit->IsLegal());
    // An edit that still differs leaves the confirmation's state as it was.
    passwordEdit->setText(QStringLiteral("third"));
    // setText() does not emit editingFinished, so the test emits it as leaving the field would.
    emit passwordEdit->editingFinished();
    QVERIFY(!confirmEdit->IsLegal());
    passwordEdit->setText(QStringLiteral("second"));
    emit passwordEdit->editingFinished();
    // The mark goes without another Validate(): the end of the password edit is enough once the
    // two texts match.
    QVERIFY(confirmEdit->IsLegal());
}


// The language box knows each language by one code, so the other form of a stored code has to be
// mapped to it. An unknown or empty code is shown as the default; "xyz" is shown as "def" but must
// still be saved as "xyz".
void tst_UserRecords::storedLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German, long form") << "deu" << "ger";
    QTest::newRow("German, short form") << "ger" << "ger";
    QTest::newRow("French, long form") << "fra" << "fre";
    QTest::newRow("Spanish, long form") << "esn" << "spn";
    QTest::newRow("English") << "enu" << "enu";
    QTest::newRow("default") << "def" << "def";
    QTest::newRow("unknown code") << "xyz" << "def";
    QTest::newRow("none") << "" << "def";
}

void tst_UserRecords::storedLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    UserData user;
    user.SetId(3);
    user.SetName(QStringLiteral("viewer"));
    user.SetStatus(1);
    user.SetLang(stored);
    // Taken as a map so that authType can be added by its key before the form gets the record.
    QVariantMap map = user.Data();
    map.insert(QStringLiteral("authType"), 1);
    UserInfoForm form(nullptr, USER_INFO_FORM_EDIT, nullptr);
    form.FromData(UserData(map));
    QCOMPARE(form.GetLangBox()->CurrentLangCode(), shown);
    // Loading alone must not make the form dirty, even where the shown code differs from the
    // stored one, as with "deu" shown as "ger".
    QVERIFY(!form.IsDirty());
    // Another field changed: the language goes back as the server stored it.
    form.GetDescEdit()->setText(QStringLiteral("Front desk"));
    QCOMPARE(form.Data().Lang(), stored);
    // Chosen by the user: the chosen code.
    form.GetLangBox()->SelectByLangCode(QStringLiteral("jpn"), 0);
    // No row stores "jpn", so this is a real change in each of them and the stored code must no
    // longer win.
    QCOMPARE(form.Data().Lang(), QStringLiteral("jpn"));
}

namespace UserRecordsFile {
// The reply has the given number of accounts plus one group and one profile, so it makes accounts
// + 2 rows in the three models.
Json::Value EnumReply(int accounts)
{
    Json::Value reply(Json::objectValue);
    for (int i = 0; i < accounts; ++i) {
        Json::Value account(Json::objectValue);
        account["id"] = i + 1;
        account["user"] = "user" + std::to_string(i);
        // Appending to a member that is not there yet creates it as an array, so no empty list has
        // to be set up first.
        reply["Account"].append(account);
    }
    Json::Value group(Json::objectValue);
    group["id"] = 1;
    group["name"] = "group";
    reply["Group"].append(group);
    Json::Value profile(Json::objectValue);
    profile["id"] = 1;
    profile["name"] = "Profile";
    reply["ProfList"].append(profile);
    return reply;
}
}  // namespace UserRecordsFile

void tst_UserRecords::replacedRowsGoOnceTheNewAreIn_data()
{
    QTest::addColumn<bool>("inSteps");
    QTest::newRow("in one call") << false;
    QTest::newRow("in steps, as a load's reply") << true;
}

void tst_UserRecords::replacedRowsGoOnceTheNewAreIn()
{
    QFETCH(bool, inSteps);
    // The old rows are freed by another thread; while that thread frees them this one should be
    // done making the new rows, or the two take turns on the allocator's lists.
    UserController controller(nullptr);
    // The first load runs before the sink is set, so the sink sees only what the second load
    // replaces.
    controller.EnumCallback(true, UserRecordsFile::EnumReply(40), Json::Value(), {});
    QCOMPARE(controller.UserModel()->rowCount(), 40);
    QStringList seen;
    int given = 0;
    // The sink is static and the lambda refers to this function's locals, so it must be taken out
    // before they go. No checking macro may stand between here and the reset: a failed one would
    // return early and leave the sink behind.
    UserController::SetReplacedRowsSink([&](const QList<QStandardItem *> &rows) {
        // The row counts are noted at the moment of the hand-over, which is what shows whether the
        // new rows were already in.
        seen << QStringLiteral("%1 %2 %3")
                    .arg(controller.UserModel()->rowCount())
                    .arg(controller.GroupModel()->rowCount())
                    .arg(controller.ProfileModel()->rowCount());
        given += rows.size();
        // The sink owns the rows it is given and has to delete them.
        qDeleteAll(rows);
    });
    const Json::Value reply = UserRecordsFile::EnumReply(25);
    if (inSteps) {
        // The reply goes in as a copy of its own behind a shared pointer. The test does not wait
        // afterwards, so the steps must be finished when the call returns.
        controller.EnumReplied(true, QSharedPointer<const Json::Value>(new Json::Value(reply)));
    } else {
        controller.EnumCallback(true, reply, Json::Value(), {});
    }
    UserController::SetReplacedRowsSink(nullptr);
    // One hand-over of the 42 old rows, the new reply's rows already in every list.
    QCOMPARE(seen, QStringList{QStringLiteral("25 1 1")});
    // These are the first reply's 40 accounts, one group and one profile; nothing of the new 25
    // may be among them.
    QCOMPARE(given, 42);
}

// The edits and forms need a QApplication, which this main creates. It needs only the class
// declaration above, so slots may be defined after it.
QTEST_MAIN(tst_UserRecords)
// A load reply's records made on several threads, a profile of thousands of cameras from pieces:
// each the record one thread makes of its item (texts bounded, lists whole and in order).
void tst_UserRecords::replyRecordsAsOneThreadMakesThem_data()
{
    QTest::addColumn<int>("accounts");
    QTest::addColumn<int>("cameras");
    QTest::newRow("a few records") << 3 << 2;
    QTest::newRow("thousands of accounts and cameras") << 2500 << 2601;
    // The three profiles get 1000, 1001 and 1002 cameras, so the lists end exactly at the piece
    // and one and two past it.
    QTest::newRow("lists of exactly the piece") << 40 << 1000;
}

void tst_UserRecords::replyRecordsAsOneThreadMakesThem()
{
    QFETCH(int, accounts);
    QFETCH(int, cameras);
    Json::Value reply(Json::objectValue);
    Json::Value &users = reply["Account"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < accounts; ++i) {
        Json::Value account(Json::objectValue);
        account["id"] = i + 1;
        account["user"] = "user" + std::to_string(i);
        account["status"] = 1 + i % 4;
        // The second account is a text and not an object. It must keep its place as an invalid
        // record, or the accounts after it would move up by one.
        users.append(i == 1 ? Json::Value("not a record") : account);
    }
    reply["Group"].append(Json::Value(Json::objectValue))["name"] = "Night";
    for (int p = 0; p < 3; ++p) {
        Json::Value profile(Json::objectValue);
        profile["id"] = p + 1;
        profile["name"] = "Profile " + std::to_string(p);
        // A text past the bound is cut in the profile's record as in any other.
        profile["desc"] = std::string(size_t(UserController::kMaxTextBytes) + 10 * p, 'd');
        Json::Value &list = profile["authCamList"] = Json::Value(Json::arrayValue);
        for (int c = 0; c < cameras + p; ++c) {
            Json::Value camera(Json::objectValue);
            // Each camera has its own number, so a piece that is lost, doubled or put back in the
            // wrong order shows in the comparison.
            camera["objId"] = c;
            camera["name"] = "Camera " + std::to_string(c);
            camera["liveview"] = c % 3 == 0;
            list.append(camera);
        }
        profile["authIPSpeakerList"].append(Json::Value(Json::objectValue))["objId"] = 41;
        // A list that is present but empty stands beside the long one, and its record must match
        // the one-thread result as well.
        profile["authPrivOper"] = Json::Value(Json::arrayValue);
        reply["ProfList"].append(profile);
    }
    QVector<QVariant> records[3];
    UserController::MakeReplyRecords(reply, records);
    // The names follow the order in which MakeReplyRecords() fills its three vectors; the loop
    // pairs them by index.
    const char *const names[3] = {"Account", "Group", "ProfList"};
    for (int list = 0; list < 3; ++list) {
        const QVector<QVariant> one = UserController::MakeRecords(reply[names[list]]);
        // The sizes are checked first because a failure leaves the function before at() could run
        // past the end.
        QCOMPARE(records[list].size(), one.size());
        for (int i = 0; i < one.size(); ++i) {
            QCOMPARE(records[list].at(i), one.at(i));
        }
    }
    // These checks use the reply's own numbers, since the loop above would also pass if both ways
    // lost the same items. The last profile has cameras + 2 entries numbered from 0: with 2601
    // that is 2603 cameras, the last numbered 2602.
    const QVariantMap last = records[2].last().toMap();
    QCOMPARE(last.value(QStringLiteral("authCamList")).toList().size(), cameras + 2);
    QCOMPARE(last.value(QStringLiteral("authCamList")).toList().last().toMap().value(QStringLiteral("objId")).toInt(),
             cameras + 1);
    // The last profile's text is 20 bytes past the bound and is cut to exactly the bound. Its
    // letters take one byte each, so characters and bytes count the same.
    QCOMPARE(last.value(QStringLiteral("desc")).toString().size(), UserController::kMaxTextBytes);
    // The text given in place of an account has to leave an invalid record. A row with a single
    // account has no such item, so there the second half passes.
    QVERIFY(!records[0].at(qMin(1, accounts - 1)).isValid() || accounts < 2);
}

#include "tst_UserRecords.moc"
