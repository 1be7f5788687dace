// The door-access records read by kind: every cardholder key under its role, members of another
// kind (a text for a number, a number for a boolean, a real for an id) read as missing, a server
// that leaves out the PIN and the raw card gives empty texts, and the role-to-key lists; the
// access rules' schedules as maps and their dates as 64-bit seconds; controllers, doors and id
// points; and the cardholder store's request.

#include <QStandardItem>
#include <QtTest>

#include <json/json.h>

#include <memory>

#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorController.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/input/BorvRegularExpressionValidator.h"

using TestSupport::ParseJsonOk;

namespace {

// Checks the door-access record readers against one shared cardholder record and a few small
// inline ones. JSON text is parsed to a Json::Value, read as a list item, a role map or a getter,
// and compared with an expected QVariant. Qt Test calls a _data slot before the slot of the same
// name and runs that slot once for each row. A test that needs the shared text parses its own
// copy, so it can remove members without touching another test. The text holds 28 members, one for
// each of the 28 keys that the counts below expect.
const char *const kCardholder = R"({"id": 7, "name": "Ann Lee", "first_name": "Ann", "last_name": "Lee",
    "description": "Night shift", "enable_valid_from": true, "valid_from": 1700000000,
    "enable_valid_until": true, "valid_until": 4102444800, "last_access": 1735689600, "employ_no": "E-7",
    "department": "Security", "title": "Guard", "extension": "204", "email": "ann@example.com", "pin": "4321",
    "facility_code": "12", "card_num": "99001", "card_raw": "0A0B", "acsrule_ids": "4,5",
    "acsrule_name_list": "Staff hours, Night", "status": 2, "blocked": true, "photo_name": "ann.jpg",
    "photo_tmstmp": 1735689601, "photo_width": 120, "photo_height": 90, "enable_long_access_time": false})";

}  // namespace

class tst_DoorModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }
    void cardholderRoles_data();
    void cardholderRoles();
    void cardholderHostileMembers_data();
    void cardholderHostileMembers();
    void cardholderWithoutPinOrRawCard();
    void cardholderKeyLists();
    void cardholderStore();
    void cardholderDigits_data();
    void cardholderDigits();
    void accessRuleRoles();
    void accessRuleStatus_data();
    void accessRuleStatus();
    void controllerGetters();
};

// One row per kind of value: whole number, text, 64-bit seconds and boolean. 4102444800 lies above
// 2147483647, the largest signed 32-bit value, so a reader that went through int would lose it.
// The "long access" row expects a real false, which differs from an invalid QVariant: a member
// that is present and false must not read as missing.
void tst_DoorModels::cardholderRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("id") << int(DoorCardholder::ID) << QVariant(7);
    QTest::newRow("name") << int(DoorCardholder::NAME) << QVariant(QStringLiteral("Ann Lee"));
    QTest::newRow("valid_until 64-bit") << int(DoorCardholder::VALID_UNTIL) << QVariant(qint64(4102444800LL));
    QTest::newRow("enable_valid_until") << int(DoorCardholder::ENABLE_VALID_UNTIL) << QVariant(true);
    QTest::newRow("pin") << int(DoorCardholder::PIN) << QVariant(QStringLiteral("4321"));
    QTest::newRow("card_raw") << int(DoorCardholder::CARD_RAW) << QVariant(QStringLiteral("0A0B"));
    QTest::newRow("status") << int(DoorCardholder::STATUS) << QVariant(2);
    QTest::newRow("blocked") << int(DoorCardholder::BLOCKED) << QVariant(true);
    QTest::newRow("photo_tmstmp") << int(DoorCardholder::PHOTO_TMSTMP) << QVariant(qint64(1735689601LL));
    QTest::newRow("long access") << int(DoorCardholder::ENABLE_LONG_ACCESS_TIME) << QVariant(false);
    QTest::newRow("rule names") << int(DoorCardholder::ACSRULE_NAME_LIST)
                                << QVariant(QStringLiteral("Staff hours, Night"));
}

// The item, the role map and the getter give the same value for every role.
void tst_DoorModels::cardholderRoles()
{
    // The same record goes through three readers, since rows, maps and getters are used side by
    // side and must agree. JsonToItem returns a bare pointer that belongs to the caller, hence the
    // unique_ptr. The size check repeats for each row and catches a role that falls out of the
    // map, even when no row asks for it.
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const Json::Value record = ParseJsonOk(kCardholder);
    std::unique_ptr<QStandardItem> item(DoorCardholder::JsonToItem(record));
    QCOMPARE(item->data(role), expected);
    QCOMPARE(DoorCardholder::JsonToDataMap(record).value(role), expected);
    QCOMPARE(DoorCardholder::CreateDataGetter(record)(role), expected);
    QCOMPARE(DoorCardholder::JsonToDataMap(record).size(), 28);
}

// Each row is one member written as JSON, wrapped in braces by the test. The real 7.0 matters
// because JsonCpp's isInt() accepts a real without a fraction, so the reader has to go by the
// stored type. 4294967296 is 2 to the power of 32: cut to 32 bits it would turn into id 0, which
// looks like a usable id.
void tst_DoorModels::cardholderHostileMembers_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("role");
    QTest::newRow("id as text") << R"("id": "7")" << int(DoorCardholder::ID);
    QTest::newRow("id as real") << R"("id": 7.0)" << int(DoorCardholder::ID);
    QTest::newRow("id beyond 32 bits") << R"("id": 4294967296)" << int(DoorCardholder::ID);
    QTest::newRow("status as text") << R"("status": "2")" << int(DoorCardholder::STATUS);
    QTest::newRow("blocked as number") << R"("blocked": 1)" << int(DoorCardholder::BLOCKED);
    QTest::newRow("name as object") << R"("name": {"a": 1})" << int(DoorCardholder::NAME);
    QTest::newRow("valid_until as text") << R"("valid_until": "4102444800")" << int(DoorCardholder::VALID_UNTIL);
    QTest::newRow("photo as array") << R"("photo_name": ["x"])" << int(DoorCardholder::PHOTO_NAME);
}

// A member of another kind is a missing value, never a converted one.
void tst_DoorModels::cardholderHostileMembers()
{
    // The record holds just the one odd member. Both the item and the direct Value read must give
    // an invalid QVariant, since a default such as 0 or an empty text could not be told from a
    // value the server sent.
    QFETCH(QString, member);
    QFETCH(int, role);
    const Json::Value record = ParseJsonOk(QStringLiteral("{%1}").arg(member));
    std::unique_ptr<QStandardItem> item(DoorCardholder::JsonToItem(record));
    QVERIFY(!item->data(role).isValid());
    QVERIFY(!DoorCardholder::Value(record, role).isValid());
}

// A server that keeps no PIN or raw card leaves the members out: they read as empty, not as
// missing, so the rows and pages take them as "no PIN".
void tst_DoorModels::cardholderWithoutPinOrRawCard()
{
    // The e-mail is removed along with the PIN and the raw card as the counterexample: it turns
    // invalid, while the other two turn into empty texts. The last check reads from a null
    // Json::Value and shows that an absent record gives a missing id without failing.
    Json::Value record = ParseJsonOk(kCardholder);
    record.removeMember("pin");
    record.removeMember("card_raw");
    record.removeMember("email");
    QCOMPARE(DoorCardholder::Value(record, DoorCardholder::PIN), QVariant(QString()));
    QCOMPARE(DoorCardholder::Value(record, DoorCardholder::CARD_RAW), QVariant(QString()));
    QVERIFY(!DoorCardholder::Value(record, DoorCardholder::EMAIL).isValid());
    QVERIFY(!DoorCardholder::Value(Json::Value(), DoorCardholder::ID).isValid());
}

// The roles run without a gap from 257 to 284, which makes 28. Code elsewhere stores these
// numbers, so a role put in the middle would move the ones behind it. In the converted list the
// unknown role 999 keeps its place with an empty key and its value 1, so entry n of the result
// still belongs to entry n of the input.
void tst_DoorModels::cardholderKeyLists()
{
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    QCOMPARE(keys.size(), 28);
    QCOMPARE(keys.firstKey(), 257);
    QCOMPARE(keys.lastKey(), 284);
    QCOMPARE(keys.value(272), std::string("pin"));
    QCOMPARE(keys.value(279), std::string("blocked"));
    const QList<QPair<std::string, QVariant>> named = DoorCardholder::RoleDataListToStrDataList(
        {{DoorCardholder::LAST_NAME, QStringLiteral("Lee")}, {999, 1}, {DoorCardholder::ID, 7}});
    QCOMPARE(named.size(), 3);
    QCOMPARE(named[0].first, std::string("last_name"));
    QCOMPARE(named[1].first, std::string());
    QCOMPARE(named[1].second, QVariant(1));
    QCOMPARE(named[2].first, std::string("id"));
}

// The first argument, 3, comes back from GetCrvId and the second, 50, as the limit, with the start
// at 0. Creating the store sends nothing: it is not loading until someone asks it to.
void tst_DoorModels::cardholderStore()
{
    const QSharedPointer<BorvWebApiStore> store = DoorCardholder::CreateStore(3, 50);
    QCOMPARE(store->GetApi(), QStringLiteral("BORV.Vantory.AxisAcsCtrler"));
    QCOMPARE(store->GetMethod(), QStringLiteral("EnumCardHolder"));
    QCOMPARE(store->GetVersion(), 1);
    QCOMPARE(store->GetCrvId(), 3);
    QCOMPARE(store->GetParam()["start"].asInt(), 0);
    QCOMPARE(store->GetParam()["limit"].asInt(), 50);
    QVERIFY(!store->IsLoading());
}

// Empty text is legal because the fields it guards may stay empty. Leading zeros are legal too, so
// the text is checked character by character and not as a number; a sign or a blank makes it
// illegal.
void tst_DoorModels::cardholderDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("legal");
    QTest::newRow("digits") << "0123" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("letter") << "12a" << false;
    QTest::newRow("blank") << "1 2" << false;
    QTest::newRow("sign") << "-1" << false;
}

void tst_DoorModels::cardholderDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, legal);
    QObject parent;
    // The validator is owned by the object passed in, so it is deleted with the local parent and
    // must not be deleted here. Validate fills the message exactly when it refuses the text, which
    // lets a caller show the message without asking why.
    BorvRegularExpressionValidator *validator = DoorCardholder::GetCardholderDigitValidator(&parent);
    QCOMPARE(validator->parent(), &parent);
    QString message;
    QCOMPARE(validator->Validate(text, message), legal);
    QCOMPARE(message.isEmpty(), legal);
}

// The recurring and the one-time schedules are objects and come back as maps, while "excl_sch" is
// a text on purpose. The nested maps are read through RoleKeyMap: entry 3 names the pattern text
// "111", entry 2 the event list, and entry 1 of an event its last day, here 2.
void tst_DoorModels::accessRuleRoles()
{
    const Json::Value record = ParseJsonOk(
        R"({"id": 4, "name": "Staff hours", "start_date": 0, "expired_date": 4102444800, "status": "normal",
            "description": "", "door_ids": "1,2", "acs_prf_token": "tok",
            "recurr_sch": {"enable_start_time": 1704067200, "recurr_str": "111"},
            "incl_sch": {"evt_array": [{"start_time": 1, "until_day": 2, "end_time": 3}]}, "excl_sch": "none"})");
    std::unique_ptr<QStandardItem> item(DoorAccessRule::JsonToItem(record));
    QCOMPARE(item->data(DoorAccessRule::ID), QVariant(4));
    QCOMPARE(item->data(DoorAccessRule::EXPIRED_DATE), QVariant(qint64(4102444800LL)));
    QCOMPARE(item->data(DoorAccessRule::DOOR_IDS), QVariant(QStringLiteral("1,2")));
    const QVariantMap recurrence = item->data(DoorAccessRule::RECURR_SCH).toMap();
    QCOMPARE(recurrence.value(DoorAccessRule::Schedule::RoleKeyMap().value(3)).toString(), QStringLiteral("111"));
    const QVariantList events =
        item->data(DoorAccessRule::INCL_SCH).toMap().value(DoorAccessRule::Schedule::RoleKeyMap().value(2)).toList();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].toMap().value(DoorAccessRule::Schedule::Event::RoleKeyMap().value(1)).toLongLong(), 2LL);
    // A schedule of another kind is missing.
    QVERIFY(!item->data(DoorAccessRule::EXCL_SCH).isValid());
    // The getter holds a copy: it outlives the record.
    std::function<QVariant(int)> getter;
    {
        const Json::Value copy = record;
        getter = DoorAccessRule::TranslateData(copy);
    }
    QCOMPARE(getter(DoorAccessRule::NAME), QVariant(QStringLiteral("Staff hours")));
    // The role after the last one has no key, so the getter answers with an invalid value. The 11
    // keys run from 257 to 267, with the token at the end.
    QVERIFY(!getter(DoorAccessRule::ACS_PRF_TOKEN + 1).isValid());
    QCOMPARE(DoorAccessRule::JsonKeyMap().size(), 11);
    QCOMPARE(DoorAccessRule::JsonKeyMap().value(267), std::string("acs_prf_token"));
}

// The match is exact and case-sensitive: "Normal" with a capital is as unknown as an empty text.
// The red column holds whether the colour differs from the one for "normal", so the rows stay true
// when the theme picks another shade.
void tst_DoorModels::accessRuleStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::newRow("normal") << "normal" << "Normal" << false;
    QTest::newRow("expired") << "expired" << "Expired" << true;
    // A rule whose first day is to come says so; any other status says it is not known: no
    // status cell is blank.
    QTest::newRow("pending") << "pending" << "Not yet effective" << true;
    QTest::newRow("other") << "suspended" << "Unknown" << true;
    QTest::newRow("empty") << "" << "Unknown" << true;
    QTest::newRow("case") << "Normal" << "Unknown" << true;
}

void tst_DoorModels::accessRuleStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(bool, red);
    QCOMPARE(DoorAccessRule::GetStatusString(status), text);
    QCOMPARE(DoorAccessRule::GetStatusColor(status) != DoorAccessRule::GetStatusColor(QStringLiteral("normal")), red);
}

// The status is sent as the text "0" and therefore reads as missing, although 0 would be a
// meaningful status. The port is a number and passes.
void tst_DoorModels::controllerGetters()
{
    const Json::Value controller =
        ParseJsonOk(R"({"id": 61, "name": "Main", "host": "10.0.0.5", "port": 443, "status": "0", "update_time": 5})");
    QCOMPARE(DoorController::Value(controller, DoorController::PORT), QVariant(443));
    QVERIFY(!DoorController::Value(controller, DoorController::STATUS).isValid());
    QCOMPARE(DoorController::JsonKeyMap().value(DoorController::STATUS), std::string("status"));
    QCOMPARE(DoorController::JsonKeyMap().value(266), std::string("idpoint"));
    // The records given to these two getters are temporaries that are gone after the statement, so
    // the getters have to keep their own copy to answer on the lines below.
    const auto door = DoorController::Door::CreateDataGetter(ParseJsonOk(R"({"id": 3, "name": "Front"})"));
    QCOMPARE(door(DoorController::Door::NAME), QVariant(QStringLiteral("Front")));
    const auto point = DoorController::IdPoint::CreateDataGetter(
        ParseJsonOk(R"({"id": 9, "type": 0, "direction": 1, "ctrler_id": 61, "door_id": 3, "door_name": "Front",
                       "door_token": "t-3"})"));
    QCOMPARE(point(DoorController::IdPoint::TYPE), QVariant(DoorController::IdPoint::kTypeCardReader));
    QCOMPARE(point(DoorController::IdPoint::DOOR_TOKEN), QVariant(QStringLiteral("t-3")));
    QVERIFY(!point(DoorController::IdPoint::DOOR_TOKEN + 1).isValid());
}

QTEST_MAIN(tst_DoorModels)
#include "tst_DoorModels.moc"
