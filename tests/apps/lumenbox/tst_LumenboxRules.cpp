// The decoder-device app's rules without windows: which models and firmware versions this client
// and the server work with (versions number by number, an unreadable one never), the layout types
// of each model; the device records and the time-zone reply read by kind and bounded; and the
// controller's uniqueness tests, keyword filter, configuring test and its failure signals; what a
// row of the list paints (texts, colours, icon); the layout editor's reading of a layout list;
// a network search record read by kind (the DNS server only from firmware build 2057 on) and a
// search reply bounded; why a found device cannot be added and whether its row is greyed; the
// information form's JSON and hidden fields after a pick, a test reply and an editor row, when
// it is locked (names and addresses taken, too long, the device's own), a failed test; the
// system form's JSON, its DNS row by firmware and server build, when it is locked (addresses,
// a time zone the server does not list) and when it is dirty.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextDocumentFragment>
#include <QTableView>
#include <QtTest>

#include <json/json.h>

#include <algorithm>

#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LmxSearchDelegate.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxInfoForm.h"
#include "apps/lumenbox/LumenboxLayoutEditor.h"
#include "apps/lumenbox/LumenboxListDelegate.h"
#include "apps/lumenbox/LumenboxListModel.h"
#include "apps/lumenbox/LumenboxReader.h"
#include "apps/lumenbox/LumenboxRules.h"
#include "apps/lumenbox/LumenboxSystemForm.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::ParseJsonOk;

namespace {

// Compatible in these tables: every model but LMX200.
bool TestCompatible(const Json::Value &device)
{
    // A record without "platform" falls back to the empty default, which differs from LMX200, so
    // it counts as compatible.
    return JsonIn(device, "platform", "") != std::string("LMX200");
}

// Turns the text of a JSON array into the list that CommandRule, CommandIds and HasIncompatible
// take. The order of the array is kept, and commandIds leans on that: its expected ids stand in
// selection order, not sorted.
QList<Json::Value> Selection(const QByteArray &json)
{
    QList<Json::Value> out;
    for (const Json::Value &device : ParseJsonOk(json)) {
        out << device;
    }
    return out;
}

// Flattens the flags into one line of words, so that a single QCOMPARE checks the eight of them
// and a failure prints which command is too many or missing. A flag that is off leaves no trace,
// so an empty text means that nothing is allowed.
QString CommandText(const LumenboxRules::Commands &c)
{
    QStringList on;
    // The order of this table fixes the order of the words. The expected texts of commandRule_data
    // follow it, for example "delete disable lock edit"; moving an entry breaks the rows that name
    // it beside others.
    const QPair<bool, const char *> flags[] = {
        {c.del, "delete"},    {c.enable, "enable"}, {c.disable, "disable"},       {c.lock, "lock"},
        {c.unlock, "unlock"}, {c.edit, "edit"},     {c.enableMenu, "enableMenu"}, {c.lockMenu, "lockMenu"}};
    for (const auto &flag : flags) {
        if (flag.first) {
            on << QLatin1String(flag.second);
        }
    }
    return on.join(QLatin1Char(' '));
}

// Writes a value as one line for comparing. JsonCpp keeps the members of an object sorted by name,
// so the expected texts list them alphabetically whatever the order of the input: a record given
// as id, name, dhcp comes out as dhcp, id, name.
QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

// Devices with every kind of member the filter and the uniqueness tests read.
const char kDevices[] = R"({"LMX": [
    {"id": 1, "name": "Lobby", "ip": "127.0.0.21", "macAddr": "00:11:32:AA:00:01", "platform": "LMX100",
     "version": "3.0.0-1200", "dhcp": false, "status": 0},
    {"id": 2, "name": "Hall", "ip": "0.0.0.0", "macAddr": "00:11:32:AA:00:02", "platform": "LMX300",
     "version": "3.1.0-1300", "dhcp": true, "status": 5},
    {"id": 3, "name": "Dock", "ip": "127.0.0.23", "macAddr": "00:11:32:aa:00:03", "platform": "LMX200",
     "version": "2.9.0-0900", "dhcp": 1, "status": 2}
]})";

}  // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot of the same name, which then runs once for each row. Replies are handed
// to the controller and the forms as parsed JSON instead of being requested. The state that the
// tests share is the global info: a test that puts minimum versions or a server version there sets
// them back to empty texts at its end, because a later test would otherwise judge devices by them.
class tst_LumenboxRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modelCompatible_data();
    void modelCompatible();
    void versionCompatible_data();
    void versionCompatible();
    void versionFromSignInData();
    void layoutTypes_data();
    void layoutTypes();
    void deviceRead_data();
    void deviceRead();
    void deviceListBounds();
    void timeReply_data();
    void timeReply();
    void uniqueness_data();
    void uniqueness();
    void keyword_data();
    void keyword();
    void keywordRegardlessOfCase_data();
    void keywordRegardlessOfCase();
    void nullList();
    void configuring_data();
    void configuring();
    void failedReplies();
    void status_data();
    void status();
    void commandRule_data();
    void commandRule();
    void commandIds_data();
    void commandIds();
    void incompatibleRefused();
    void categoryCounts_data();
    void categoryCounts();
    void localDataRecord_data();
    void localDataRecord();
    void categoryOrder();
    void row_data();
    void row();
    void layoutReply_data();
    void layoutReply();
    void layoutDeleteIds();
    void searchRecord_data();
    void searchRecord();
    void searchReplyBounds();
    void searchRefusal_data();
    void searchRefusal();
    void infoFormJson_data();
    void infoFormJson();
    void infoFormLocked_data();
    void infoFormLocked();
    void infoFormFailedTest();
    void infoFormPickClearsMarks_data();
    void infoFormPickClearsMarks();
    void systemFormNewAndJson();
    void systemFormDns_data();
    void systemFormDns();
    void systemFormLocked_data();
    void systemFormLocked();
    void systemFormDirty();
};

// Qt Test calls this once before the other slots, and runs none of them if it fails, so no test
// meets a half-prepared environment.
void tst_LumenboxRules::initTestCase()
{
    QVERIFY(InitKitTestEnv(false));
}

// The model test is a list of refusals: a model that is not on it passes, even an empty one. The
// refused names are taken from the app's own table instead of being copied here, so the rows
// follow a change of the names; the table must keep at least two entries.
void tst_LumenboxRules::modelCompatible_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("compatible");
    QTest::newRow("LMX100") << "LMX100" << true;
    QTest::newRow("LMX300") << "LMX300" << true;
    // Passing here does not make the device usable. The version test has no support for this model
    // and refuses it at any firmware, which is why searchRefusal expects the firmware text for it
    // and not the model text.
    QTest::newRow("LMX200 passes the model test") << "LMX200" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("refused 1") << LmxAppUtils::kRefusedModels[0] << false;
    QTest::newRow("refused 2") << LmxAppUtils::kRefusedModels[1] << false;
    // The comparison is exact. The row holds as long as the first refused name has at least one
    // capital letter, since otherwise its lower-case form would be the same text.
    QTest::newRow("refused in lower case is another text")
        << QString::fromLatin1(LmxAppUtils::kRefusedModels[0]).toLower() << true;
}

void tst_LumenboxRules::modelCompatible()
{
    QFETCH(QString, model);
    QFETCH(bool, compatible);
    QCOMPARE(LmxAppUtils::IsLmxModelCompatible(model), compatible);
}

// The columns follow the arguments of IsLmxVersionCompatible: model, firmware, the server version
// the device asks for, the minimum firmware of LMX100 and of LMX300, and the server's own version.
// An empty minimum sets no lower bound. Most rows leave the other bounds empty, so that one
// comparison decides the outcome.
void tst_LumenboxRules::versionCompatible_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("vtryMinVer");
    QTest::addColumn<QString>("min100");
    QTest::addColumn<QString>("min300");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("compatible");
    // The server version for the rows that are not about the server. It also serves as the exact
    // boundary in "server new enough", where the device asks for this same version and is
    // accepted.
    const QString server = QStringLiteral("8.2.0-5000");
    QTest::newRow("equal to the minimum") << "LMX100"
                                          << "3.0.0-1000"
                                          << ""
                                          << "3.0.0-1000"
                                          << "" << server << true;
    // Major, minor and hotfix are equal, so the build decides: 999 is below 1000. Together with
    // the row above this pins the minimum as inclusive.
    QTest::newRow("older build") << "LMX100"
                                 << "3.0.0-0999"
                                 << ""
                                 << "3.0.0-1000"
                                 << "" << server << false;
    // The build is compared last. Major 4 against 3 settles it, so neither the 9.9 after the 3 nor
    // the higher build 2000 of the minimum matters.
    QTest::newRow("newer major, lower build") << "LMX100"
                                              << "4.0.0-1000"
                                              << ""
                                              << "3.9.9-2000"
                                              << "" << server << true;
    // Minor 0 against 1 refuses the firmware before hotfix 9 or build 9000 is looked at.
    QTest::newRow("older minor, higher build") << "LMX300"
                                               << "3.0.9-9000"
                                               << ""
                                               << ""
                                               << "3.1.0-1000" << server << false;
    // Major, minor and build are the same in both versions, so hotfix 2 against 1 is the one
    // difference. A comparison that left the hotfix out would call them equal and accept as well;
    // "server too old" below covers the refusing side.
    QTest::newRow("hotfix decides") << "LMX300"
                                    << "3.1.2-1000"
                                    << ""
                                    << ""
                                    << "3.1.1-1000" << server << true;
    // As numbers 10 is above 9 and the firmware passes. Compared as texts, "3.10" would sort
    // before "3.9" and the device would be refused.
    QTest::newRow("numbers, not texts") << "LMX300"
                                        << "3.10.0-1"
                                        << ""
                                        << ""
                                        << "3.9.0-1" << server << true;
    // The minimum of LMX100 is set to 9.0.0-0, far above the firmware 3.0.0-1000. The device is
    // accepted, which shows that the bound of the other model is not applied to it.
    QTest::newRow("LMX300 takes its own minimum") << "LMX300"
                                                  << "3.0.0-1000"
                                                  << ""
                                                  << "9.0.0-0"
                                                  << "2.0.0-0" << server << true;
    // The lowest version that can be written passes when no bound is set. The next row shows what
    // is still required then: the firmware must be readable as a version, even with nothing to
    // compare it with.
    QTest::newRow("no minimum, readable") << "LMX100"
                                          << "0.0.0-0"
                                          << ""
                                          << ""
                                          << "" << server << true;
    QTest::newRow("no minimum, unreadable") << "LMX100"
                                            << "garbage"
                                            << ""
                                            << ""
                                            << "" << server << false;
    QTest::newRow("unreadable firmware") << "LMX100"
                                         << "9999"
                                         << ""
                                         << "1.0.0-1"
                                         << "" << server << false;
    QTest::newRow("empty firmware") << "LMX100"
                                    << ""
                                    << ""
                                    << "1.0.0-1"
                                    << "" << server << false;
    // Only an empty minimum means that there is none. One that cannot be read refuses the device;
    // it is not treated as missing.
    QTest::newRow("unreadable minimum") << "LMX100"
                                        << "3.0.0-1"
                                        << ""
                                        << "new"
                                        << "" << server << false;
    // The firmware is high and no bound is set, so the model alone causes the refusal. The two
    // rows after it show the same for a known model in lower case and for an empty one: the
    // version test accepts exact names.
    QTest::newRow("LMX200 unsupported") << "LMX200"
                                        << "9.0.0-9999"
                                        << ""
                                        << ""
                                        << "" << server << false;
    QTest::newRow("lower-case model unsupported") << "lmx100"
                                                  << "9.0.0-9999"
                                                  << ""
                                                  << ""
                                                  << "" << server << false;
    QTest::newRow("empty model unsupported") << ""
                                             << "9.0.0-9999"
                                             << ""
                                             << ""
                                             << "" << server << false;
    // The device asks for hotfix 1 and the server has hotfix 0. The server's build 5000 against 1
    // does not make up for it.
    QTest::newRow("server too old") << "LMX100"
                                    << "3.0.0-1"
                                    << "8.2.1-1"
                                    << ""
                                    << "" << server << false;
    QTest::newRow("server new enough") << "LMX100"
                                       << "3.0.0-1"
                                       << "8.2.0-5000"
                                       << ""
                                       << "" << server << true;
    // Major 8 against 2 already satisfies the device, so the server's build 4999 being below 5000
    // has no effect.
    QTest::newRow("server newer minor, lower build") << "LMX100"
                                                     << "3.0.0-1"
                                                     << "2.0.0-5000"
                                                     << ""
                                                     << ""
                                                     << "8.2.0-4999" << true;
    // The opposite case: major 8 is below the 9 asked for, and build 4999 above 100 does not help.
    QTest::newRow("server older major, higher build") << "LMX100"
                                                      << "3.0.0-1"
                                                      << "9.0.0-100"
                                                      << ""
                                                      << ""
                                                      << "8.2.0-4999" << false;
    // With a device that asks for a server version, an unknown server version refuses. The
    // device's firmware is fine here and no firmware minimum is set.
    QTest::newRow("server version not known") << "LMX100"
                                              << "3.0.0-1"
                                              << "1.0.0-1"
                                              << ""
                                              << ""
                                              << "" << false;
    QTest::newRow("unreadable device minimum of the server") << "LMX100"
                                                             << "3.0.0-1"
                                                             << "latest"
                                                             << ""
                                                             << "" << server << false;
    // The server, at 8.2.0-5000, would satisfy the 1.0.0-1 the device asks for. The firmware
    // 1.0.0-1 is still below its own minimum 2.0.0-0, so both conditions have to hold.
    QTest::newRow("firmware fails before the server") << "LMX100"
                                                      << "1.0.0-1"
                                                      << "1.0.0-1"
                                                      << "2.0.0-0"
                                                      << "" << server << false;
}

// Uses the form of the function that gets the minimums and the server version as arguments. The
// test therefore has no need to touch the global info; versionFromSignInData covers the shorter
// form that reads it.
void tst_LumenboxRules::versionCompatible()
{
    QFETCH(QString, model);
    QFETCH(QString, version);
    QFETCH(QString, vtryMinVer);
    QFETCH(QString, min100);
    QFETCH(QString, min300);
    QFETCH(QString, server);
    QFETCH(bool, compatible);
    QCOMPARE(LmxAppUtils::IsLmxVersionCompatible(model, version, vtryMinVer, min100, min300, server),
             compatible);
}

// Checks the form with three arguments, which takes the two firmware minimums and the server
// version from the global info. The values are chosen so that each check below fails or passes on
// one comparison.
void tst_LumenboxRules::versionFromSignInData()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    QVERIFY(info);
    // These three must be set before the first check, because the function reads them at the time
    // of the call: LMX100 needs 3.0.0-2000, LMX300 needs 5.0.0-0, and the server is 9.0.0-100.
    info->SetLMXApp100MinVersion(QStringLiteral("3.0.0-2000"));
    info->SetLMX300MinVersion(QStringLiteral("5.0.0-0"));
    info->SetVntVersion(QStringLiteral("9.0.0-100"));
    // Accepted on both counts by a number ahead of the build: firmware 3.1 is above 3.0 although
    // build 1 is below 2000, and server 9 is above 8 although build 100 is below 9999.
    QVERIFY(LmxAppUtils::IsLmxVersionCompatible("LMX100", "3.1.0-0001", "8.9.9-9999"));
    QVERIFY(!LmxAppUtils::IsLmxVersionCompatible("LMX100", "2.9.9-9999", ""));
    // 4.9.9-9999 would satisfy the LMX100 minimum of 3.0.0-2000, so the refusal shows that the
    // LMX300 minimum is the one read for this model.
    QVERIFY(!LmxAppUtils::IsLmxVersionCompatible("LMX300", "4.9.9-9999", ""));
    // Same firmware as in the accepted case. The device now asks for server 9.0.1-0, and the
    // server's 9.0.0-100 falls short by the hotfix.
    QVERIFY(!LmxAppUtils::IsLmxVersionCompatible("LMX100", "3.1.0-0001", "9.0.1-0"));
    // The store outlives this test. Empty texts bring back the state without minimums for the
    // tests that run later.
    info->SetLMXApp100MinVersion(QString());
    info->SetLMX300MinVersion(QString());
    info->SetVntVersion(QString());
}

// The order of the types is part of the expectation. LMX100 has 36 in addition to what LMX300 has.
// Both lists end with -2, the type that layoutReply expects for a layout showing a camera group. A
// model that is not known by its exact name gets no types at all.
void tst_LumenboxRules::layoutTypes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("LMX300") << "LMX300" << QList<int>{1, 4, 6, 9, 16, 25, -2};
    QTest::newRow("LMX100") << "LMX100" << QList<int>{1, 4, 6, 9, 16, 25, 36, -2};
    QTest::newRow("LMX200") << "LMX200" << QList<int>();
    QTest::newRow("lower case") << "lmx300" << QList<int>();
    QTest::newRow("empty") << "" << QList<int>();
}

// The list is an output argument that the function replaces. For an unknown model this matters
// most: the caller gets an empty list, not the types of the model asked about before.
void tst_LumenboxRules::layoutTypes()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, types);
    QList<LAYOUT_TYPE> list{64, 81};  // what a list held before is gone
    LmxAppUtils::GetLmxSupportedLayoutTypeList(model, list);
    QCOMPARE(list, types);
}

// The expected text is the whole typed record, so a member that should have been dropped shows up
// as a difference just as a missing one does.
void tst_LumenboxRules::deviceRead_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("typed");
    // A number is accepted where a truth value is expected: "lock": 0 is read as false. A member
    // the reader does not know, here "extra", is left out.
    QTest::newRow("all kinds")
        << QByteArray(R"({"id": 7, "name": "A", "dhcp": true, "status": 1, "lock": 0,
                                   "ownerCrvId": 3, "vtryMinVer": "8.0.0-1", "extra": "x"})")
        << R"({"dhcp":true,"id":7,"lock":false,"name":"A","ownerCrvId":3,"status":1,"vtryMinVer":"8.0.0-1"})";
    // A member of the wrong kind is dropped instead of converted: the text "7" does not become an
    // id, 1.5 does not become a status, and "yes" is not a truth value. What remains is "enable",
    // where the number 2 counts as true.
    QTest::newRow("members of another kind read as missing")
        << QByteArray(R"({"id": "7", "name": 5, "ip": null, "dhcp": "yes", "status": 1.5, "lock": [],
                      "maxch": true, "macAddr": {}, "enable": 2})")
        << R"({"enable":true})";
    // 4294967296 is two to the power of 32 and does not fit into a 32-bit integer. It is treated
    // as missing, not cut down to 0, which would have read as the normal status. A negative number
    // that fits is kept.
    QTest::newRow("integer out of range")
        << QByteArray(R"({"status": 4294967296, "id": -1})") << R"({"id":-1})";
    // Something that is no object gives null, so a caller can tell it from a device without
    // members, which would be an empty object.
    QTest::newRow("no object") << QByteArray(R"([1, 2])") << "null";
}

void tst_LumenboxRules::deviceRead()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, typed);
    QCOMPARE(Compact(LumenboxReader::ReadDevice(ParseJsonOk(record))), typed);
}

// Checks what ReadEnumReply does with elements that are no records, with more devices than the
// limit, with a reply of another shape, and what ReadDevice does with a text that is too long.
void tst_LumenboxRules::deviceListBounds()
{
    Json::Value data(Json::objectValue);
    // The member does not exist yet and starts as null; JsonCpp turns it into an array at the
    // first append.
    Json::Value &list = data["LMX"];
    // Two elements that are no objects stand in front. They must be skipped without using up
    // places: the first device read below has the id 0, and the result still reaches the full
    // limit.
    list.append(Json::Value("not a record"));
    list.append(Json::Value(Json::nullValue));
    // Five devices above the limit, numbered from 0. With the two other elements the array is
    // seven longer than what may come back.
    for (Json::ArrayIndex i = 0; i < LumenboxReader::kMaxDevices + 5; ++i) {
        Json::Value device(Json::objectValue);
        device["id"] = int(i);
        list.append(device);
    }
    const Json::Value read = LumenboxReader::ReadEnumReply(data);
    QCOMPARE(read.size(), LumenboxReader::kMaxDevices);
    QCOMPARE(JsonIn(read[0], "id", -1), 0);

    // An "LMX" that is an object instead of an array, or that is missing, gives null. This is the
    // null list that nullList later runs the controller on. An empty array is a valid answer with
    // no devices.
    QVERIFY(LumenboxReader::ReadEnumReply(ParseJsonOk(R"({"LMX": {"id": 1}})")).isNull());
    QVERIFY(LumenboxReader::ReadEnumReply(ParseJsonOk(R"({"total": 0})")).isNull());
    QCOMPARE(LumenboxReader::ReadEnumReply(ParseJsonOk(R"({"LMX": []})")).size(), 0u);

    // The letter takes one byte, so the length in bytes and in characters is the same here. The
    // name is cut to the limit and kept; it is not dropped for being too long.
    const std::string longName(LumenboxReader::kMaxTextBytes + 100, 'n');
    Json::Value device(Json::objectValue);
    device["name"] = longName;
    QCOMPARE(JsonIn(LumenboxReader::ReadDevice(device), "name", "").size(), LumenboxReader::kMaxTextBytes);
}

// A valid reply is an array of exactly two elements: the first holds the zones under
// data.zonedata, the second the server's current zone under data.timezone. Two error codes are
// told apart: TIME_NOT_ARRAY for a wrong outer form and TIME_INVALID for two elements with the
// wrong content.
void tst_LumenboxRules::timeReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<QString>("timezone");
    // Held as int because the column is declared as int, which Qt Test can store and print without
    // registering the enumeration.
    const int ok = LumenboxReader::TIME_OK;
    const int notArray = LumenboxReader::TIME_NOT_ARRAY;
    const int invalid = LumenboxReader::TIME_INVALID;
    QTest::newRow("two elements")
        << QByteArray(R"([{"data": {"zonedata": [{"display": "(GMT) London", "value": "London"},
                      {"display": "(GMT+01:00) Paris", "value": "Paris"}]}}, {"data": {"timezone": "Paris"}}])")
        << ok << QStringList{"(GMT) London=London", "(GMT+01:00) Paris=Paris"} << "Paris";
    // The array has the right form, so the reading succeeds and the odd parts are handled one by
    // one: the element 3 is skipped, the display text that is a number becomes empty while its
    // value stays, and a zone name that is a number reads as empty.
    QTest::newRow("zones of another kind")
        << QByteArray(
               R"([{"data": {"zonedata": [3, {"display": 1, "value": "Tokyo"}]}}, {"data": {"timezone": 9}}])")
        << ok << QStringList{"=Tokyo"} << "";
    // The first two elements would be readable. The third one alone makes the reply a wrong outer
    // form, so the count is exact and not a minimum.
    QTest::newRow("three elements") << QByteArray(R"([{"data": {"zonedata": []}}, {"data": {}}, {}])")
                                    << notArray << QStringList() << "";
    QTest::newRow("one element") << QByteArray(R"([{"data": {"zonedata": []}}])") << notArray << QStringList()
                                 << "";
    QTest::newRow("object") << QByteArray(R"({"data": {"zonedata": []}})") << notArray << QStringList() << "";
    QTest::newRow("no zonedata") << QByteArray(R"([{"data": {}}, {"data": {"timezone": "Paris"}}])")
                                 << invalid << QStringList() << "";
    QTest::newRow("zonedata no array")
        << QByteArray(R"([{"data": {"zonedata": "all"}}, {"data": {}}])") << invalid << QStringList() << "";
    // The zone name stands beside where "data" should be, not inside it. An element without "data"
    // makes the whole reply invalid, even though the zones in the first element were fine.
    QTest::newRow("no settings") << QByteArray(R"([{"data": {"zonedata": []}}, {"timezone": "Paris"}])")
                                 << invalid << QStringList() << "";
}

// Runs ReadTimeReply on output arguments that already hold something, so both directions show: a
// success replaces the contents, a failure leaves them as they were.
void tst_LumenboxRules::timeReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(QStringList, zones);
    QFETCH(QString, timezone);
    // The entry "kept" must be gone after a success, since the texts compared at the end hold only
    // the zones of the reply, and must still be there after a failure. The controller's behaviour
    // in failedReplies rests on the same rule.
    QList<QPair<QString, QString>> read{{QStringLiteral("kept"), QStringLiteral("kept")}};
    QString zone = QStringLiteral("kept");
    QCOMPARE(int(LumenboxReader::ReadTimeReply(ParseJsonOk(reply), read, zone)), result);
    if (result != LumenboxReader::TIME_OK) {
        QCOMPARE(read.size(), 1);
        QCOMPARE(zone, QStringLiteral("kept"));
        return;
    }
    QStringList texts;
    for (const auto &pair : read) {
        // Joins the shown text and the value of a zone with "=", so that one comparison of lists
        // covers both and their order.
        texts << pair.first + "=" + pair.second;
    }
    QCOMPARE(texts, zones);
    QCOMPARE(zone, timezone);
}

// The values are looked up in kDevices. A match needs the whole text in the same letter case: no
// trimming, no prefixes, no folding. This differs from the keyword filter, which finds parts of
// texts in any case.
void tst_LumenboxRules::uniqueness_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("exists");
    QTest::newRow("name") << "name"
                          << "Hall" << true;
    QTest::newRow("name in other case") << "name"
                                        << "hall" << false;
    QTest::newRow("name with a space") << "name"
                                       << "Hall " << false;
    QTest::newRow("address") << "ip"
                             << "127.0.0.23" << true;
    // The address that stands for "not known" gets no special treatment here. The second device
    // has it, so it counts as taken.
    QTest::newRow("address unknown") << "ip"
                                     << "0.0.0.0" << true;
    QTest::newRow("address prefix") << "ip"
                                    << "127.0.0.2" << false;
    QTest::newRow("MAC") << "macAddr"
                         << "00:11:32:AA:00:01" << true;
    // The third device holds this address with a small "aa". For a user it would be the same
    // hardware address, for this test it is another text. The searchRefusal table expects the
    // same.
    QTest::newRow("MAC in other case") << "macAddr"
                                       << "00:11:32:AA:00:03" << false;
    // No device has a mask. A missing member reads as the empty text and so equals an empty value;
    // a caller that asks with an empty value gets "exists" as soon as one device lacks the member.
    QTest::newRow("empty matches a missing member") << "mask"
                                                    << "" << true;
    // The first device has the number 1 as its id. A number is not turned into text for the
    // comparison.
    QTest::newRow("member not a text") << "id"
                                       << "1" << false;
}

// Asks the general lookup and, for the three keys that have a shorthand of their own, that one
// too. Both must give the same answer.
void tst_LumenboxRules::uniqueness()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, exists);
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(kDevices));
    QCOMPARE(controller.IsLmxFieldExisted(key, value), exists);
    if (key == QLatin1String("name")) {
        QCOMPARE(controller.IsLmxNameExisted(value), exists);
    } else if (key == QLatin1String("ip")) {
        QCOMPARE(controller.IsLmxIpExisted(value), exists);
    } else if (key == QLatin1String("macAddr")) {
        QCOMPARE(controller.IsLmxMacExisted(value), exists);
    }
}

// The filter looks for the keyword as a part of the name, the address, the model and the version,
// and of the words shown for DHCP and for an unknown address. The expected ids stand in the order
// of the list.
void tst_LumenboxRules::keyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty matches all") << "" << QList<int>{1, 2, 3};
    QTest::newRow("name, any case") << "LOBBY" << QList<int>{1};
    QTest::newRow("address part") << "0.0.2" << QList<int>{1, 3};
    QTest::newRow("model") << "lmx3" << QList<int>{2};
    QTest::newRow("version") << "-09" << QList<int>{3};
    // The second device has "dhcp" as true, the third as the number 1. Both count, since the
    // record was read with numbers accepted as truth values.
    QTest::newRow("dhcp in capitals") << "DHCP" << QList<int>{2, 3};
    QTest::newRow("unknown address") << "Unknown" << QList<int>{2};
    // Apart from case, this text is in the hardware address of all three devices. That none is
    // found shows that the address is left out of the search.
    QTest::newRow("MAC is not searched") << "aa:00" << QList<int>();
    QTest::newRow("no hits") << "nothing" << QList<int>();
}

// Runs the filter in its two forms, copies of the devices and positions in the held list, and
// expects the same devices in the same order from both.
void tst_LumenboxRules::keyword()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, ids);
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(kDevices));
    Json::Value out(Json::arrayValue);
    // The output array is not empty at the start. The filter must replace it; an element left over
    // would make the list of ids longer than expected.
    out.append(Json::Value("left over"));
    controller.GetFilteredLmxList(keyword, out);
    QList<int> found;
    for (const Json::Value &device : out) {
        found << JsonIn(device, "id", -1);
    }
    QCOMPARE(found, ids);
    // The window's filter: the positions of the same devices in the held list.
    QList<int> atPositions;
    // The positions index the list the controller holds at that moment, so they are resolved
    // against GetLmxList and would have no meaning after another list was taken.
    for (int at : controller.GetFilteredLmxPositions(keyword)) {
        atPositions << JsonIn(controller.GetLmxList()[Json::ArrayIndex(at)], "id", -1);
    }
    QCOMPARE(atPositions, ids);
}

// The filter searches texts folded once per device with the keyword folded: it finds exactly what
// a search regardless of case finds, also for characters outside the first plane.
void tst_LumenboxRules::keywordRegardlessOfCase_data()
{
    // The last column is the answer expected from three sources: Qt's own search without regard to
    // case, the controller's filter and the test of a single device.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("match");
    QTest::newRow("capitals") << "Front DOOR"
                              << "door" << true;
    QTest::newRow("keyword in capitals") << "front door"
                                         << "FRONT D" << true;
    // Folding maps one character to one character. The sharp s is not spread into two letters, so
    // the spelling with "ss" does not match, while the next row shows that the letter matches
    // itself beside capitals.
    QTest::newRow("sharp s stays one letter") << QString::fromUtf8("Straße") << "strasse" << false;
    QTest::newRow("sharp s") << QString::fromUtf8("STRAßE") << QString::fromUtf8("straße") << true;
    // The name ends in the capital letter, the keyword in the final form of the small one. Both
    // fold to the same letter; turning the name into lower case alone would not be certain to
    // bring them together.
    QTest::newRow("Greek final sigma") << QString::fromUtf8("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3")
                                       << QString::fromUtf8("\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82") << true;
    // A character of this script takes two units in a QString. Folding unit by unit would leave
    // the pair unchanged and miss the match, so the folding has to work on whole characters.
    QTest::newRow("Deseret pair") << QString::fromUtf8("Hall \xF0\x90\x90\x80")
                                  << QString::fromUtf8("\xF0\x90\x90\xA8") << true;
    QTest::newRow("not there") << "Lobby"
                               << "lobbies" << false;
}

// Ties the filter to a reference: the row is first checked against QString::contains, so a wrong
// expectation in the table is noticed before the app's code is judged by it.
void tst_LumenboxRules::keywordRegardlessOfCase()
{
    QFETCH(QString, name);
    QFETCH(QString, keyword);
    QFETCH(bool, match);
    QCOMPARE(name.contains(keyword, Qt::CaseInsensitive), match);
    Json::Value device(Json::objectValue);
    device["name"] = name.toStdString();
    device["ip"] = "127.0.0.1";
    LumenboxController controller(nullptr);
    Json::Value list(Json::arrayValue);
    list.append(device);
    // Hands the typed list over directly, without a reply around it. The controller gets shared
    // ownership of a constant list, so nothing can change it under the texts prepared from it.
    controller.TakeList(std::make_shared<const Json::Value>(LumenboxReader::ReadDevices(list)));
    // The list has one device, so the answer is either its position 0 or nothing.
    QCOMPARE(controller.GetFilteredLmxPositions(keyword), match ? QVector<int>{0} : QVector<int>());
    QCOMPARE(IsLmxMatchKeyword(device, keyword), match);
}

// A reply that reports success but has no "LMX" array leaves the controller with a null list. The
// done signal is still sent, so a waiting window goes on, and each question asked below must cope
// with null.
void tst_LumenboxRules::nullList()
{
    LumenboxController controller(nullptr);
    QSignalSpy done(&controller, &LumenboxController::SigLoadLmxListDone);
    controller.TakeLmxListReply(true, ParseJsonOk(R"({"total": 3})"));
    QCOMPARE(done.count(), 1);
    QVERIFY(controller.GetLmxList().isNull());
    QCOMPARE(controller.GetTotalLmxCount(), 0);
    QVERIFY(!controller.HasLmxConfiguring());
    // In a list with devices an empty text would equal a missing member and count as taken, as the
    // uniqueness table shows. Without devices there is nothing to match, so the answer is no.
    QVERIFY(!controller.IsLmxNameExisted(QString()));
    QVERIFY(!controller.IsLmxFieldExisted(QStringLiteral("mask"), QString()));
    // The output starts as null and must come back as an empty array, so that a caller can loop
    // over it and count it without testing for null first.
    Json::Value out;
    controller.GetFilteredLmxList(QString(), out);
    QVERIFY(out.isArray());
    QCOMPARE(out.size(), 0u);
}

// Two status codes, 1 and 6, mean that a device is being configured, and one such device is
// enough. The last column checks that the count includes the devices in any state.
void tst_LumenboxRules::configuring_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("configuring");
    QTest::addColumn<int>("count");
    QTest::newRow("status 1") << QByteArray(R"({"LMX": [{"status": 0}, {"status": 1}]})") << true << 2;
    QTest::newRow("status 6") << QByteArray(R"({"LMX": [{"status": 6}]})") << true << 1;
    // The empty record reads as the normal status, so a device without a status does not keep the
    // list in the configuring state.
    QTest::newRow("none") << QByteArray(R"({"LMX": [{"status": 0}, {"status": 2}, {"status": 11}, {}]})")
                          << false << 4;
    // The text "1" is not read as a number. The status is missing after reading, and the device
    // counts as normal, yet it stays in the list.
    QTest::newRow("status as text") << QByteArray(R"({"LMX": [{"status": "1"}]})") << false << 1;
}

void tst_LumenboxRules::configuring()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, configuring);
    QFETCH(int, count);
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(reply));
    QCOMPARE(controller.HasLmxConfiguring(), configuring);
    QCOMPARE(controller.GetTotalLmxCount(), count);
}

// A failed or malformed reply keeps what was held and says so; a good one after it is taken.
void tst_LumenboxRules::failedReplies()
{
    LumenboxController controller(nullptr);
    QSignalSpy listDone(&controller, &LumenboxController::SigLoadLmxListDone);
    QSignalSpy listFailed(&controller, &LumenboxController::SigLoadLmxListFailed);
    QSignalSpy timeDone(&controller, &LumenboxController::SigLoadTimezoneDone);
    QSignalSpy timeFailed(&controller, &LumenboxController::SigLoadTimezoneFailed);
    // The good list comes first, so that there is something the failed reply could destroy. The
    // three devices must still be there afterwards, and the done signal must not be sent a second
    // time.
    controller.TakeLmxListReply(true, ParseJsonOk(kDevices));
    controller.TakeLmxListReply(false, ParseJsonOk(R"({"success": false, "error": {"code": 117}})"));
    QCOMPARE(listDone.count(), 1);
    QCOMPARE(listFailed.count(), 1);
    // The failure signal carries a text for the user as its first argument, and it must say
    // something.
    QVERIFY(!listFailed.at(0).at(0).toString().isEmpty());
    QCOMPARE(controller.GetTotalLmxCount(), 3);

    const QByteArray good = R"([{"data": {"zonedata": [{"display": "(GMT) London", "value": "London"}]}},
                               {"data": {"timezone": "London"}}])";
    // Three different ways to fail: the request itself, a reply with three elements instead of
    // two, and one with two elements but no zones. The last two arrive with the success flag set,
    // so the flag alone does not decide. Each must send the failed signal once and the done signal
    // not at all.
    controller.TakeTimezoneReply(false, ParseJsonOk(R"({"success": false, "error": {"code": 117}})"));
    controller.TakeTimezoneReply(true, ParseJsonOk(R"([{}, {}, {}])"));
    controller.TakeTimezoneReply(true, ParseJsonOk(R"([{}, {"data": {}}])"));
    QCOMPARE(timeFailed.count(), 3);
    QCOMPARE(timeDone.count(), 0);
    for (const QList<QVariant> &args : timeFailed) {
        QVERIFY(!args.at(0).toString().isEmpty());
    }
    QVERIFY(controller.GetTimezoneList().isEmpty());
    controller.TakeTimezoneReply(true, ParseJsonOk(good));
    QCOMPARE(timeDone.count(), 1);
    QCOMPARE(controller.GetTimezoneList().size(), 1);
    QCOMPARE(controller.GetSysTimezone(), QStringLiteral("London"));
    // A malformed reply after a good one. Its list of zones is empty; had it been taken, both the
    // zone and the list would be gone.
    controller.TakeTimezoneReply(true, ParseJsonOk(R"([{"data": {"zonedata": []}}])"));
    QCOMPARE(controller.GetSysTimezone(), QStringLiteral("London"));
    QCOMPARE(controller.GetTimezoneList().size(), 1);
}

// The last column is the entry of the status category in which a device is counted: 0 goes to "0",
// 2 to "1", 5 to "2", 11 to "3", and the other codes to "4".
void tst_LumenboxRules::status_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("bucket");
    const int plain = LumenboxRules::COLOR_SECONDARY;
    const int red = LumenboxRules::COLOR_RED;
    const int grey = LumenboxRules::COLOR_DISABLED;
    QTest::newRow("normal") << QByteArray(R"({"status": 0})") << "" << plain << "0";
    // A missing status is read as 0. The device is shown as normal, with no status text.
    QTest::newRow("no status is normal") << QByteArray(R"({})") << "" << plain << "0";
    // The lock shows up in the text for the normal status alone. The configuring and disabled rows
    // also have it set and keep their own words.
    QTest::newRow("normal locked") << QByteArray(R"({"status": 0, "lock": true})") << "Locked" << plain
                                   << "0";
    QTest::newRow("configuring") << QByteArray(R"({"status": 1, "lock": true})") << "Configuring" << plain
                                 << "4";
    QTest::newRow("configuring 6") << QByteArray(R"({"status": 6})") << "Configuring" << plain << "4";
    QTest::newRow("disconnected") << QByteArray(R"({"status": 2})") << "Disconnected" << red << "1";
    // A device that belongs to another server is shown as "Unknown" when it is disconnected. The
    // colour and the category still come from the code 2, so it is counted with the other
    // disconnected devices.
    QTest::newRow("disconnected elsewhere")
        << QByteArray(R"({"status": 2, "ownerCrvId": 3})") << "Unknown" << red << "1";
    QTest::newRow("unpaired") << QByteArray(R"({"status": 3})") << "Unpaired" << red << "4";
    QTest::newRow("occupied") << QByteArray(R"({"status": 4})") << "Occupied" << red << "4";
    QTest::newRow("disabled") << QByteArray(R"({"status": 5, "lock": true})") << "Disabled" << grey << "2";
    QTest::newRow("incompatible") << QByteArray(R"({"status": 11})") << "Incompatible" << red << "3";
    // A code without a meaning gets the word for unknown in the plain colour, not in red, and
    // falls into the same category as the remaining states.
    QTest::newRow("unknown code") << QByteArray(R"({"status": 9})") << "Unknown" << plain << "4";
    QTest::newRow("negative code") << QByteArray(R"({"status": -1})") << "Unknown" << plain << "4";
}

// The text needs the whole record, because the lock and the owner change it. Colour and category
// depend on the code alone, which StatusOf takes from the typed record with 0 for a missing one.
void tst_LumenboxRules::status()
{
    QFETCH(QByteArray, device);
    QFETCH(QString, text);
    QFETCH(int, color);
    QFETCH(QString, bucket);
    const Json::Value record = LumenboxReader::ReadDevice(ParseJsonOk(device));
    const int code = LumenboxReader::StatusOf(record);
    QCOMPARE(LumenboxRules::StatusText(record), text);
    QCOMPARE(int(LumenboxRules::StatusColor(code)), color);
    QCOMPARE(LumenboxRules::StatusBucket(code), bucket);
}

// Each row gives a selection and the commands it allows, in the word order of CommandText. In
// these rows "enableMenu" appears exactly when enable or disable does, and "lockMenu" exactly when
// lock or unlock does.
void tst_LumenboxRules::commandRule_data()
{
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<QString>("commands");
    QTest::newRow("nothing") << QByteArray("[]") << "";
    // An enabled, unlocked device in the normal state: the commands offered are those that would
    // change something, so disable and lock are there while enable and unlock are not.
    QTest::newRow("one normal") << QByteArray(
                                       R"([{"id": 1, "status": 0, "enable": true, "platform": "LMX100"}])")
                                << "delete disable lock edit enableMenu lockMenu";
    QTest::newRow("one locked") << QByteArray(R"([{"id": 1, "status": 0, "enable": true, "lock": true,
                                   "platform": "LMX300"}])")
                                << "delete disable unlock edit enableMenu lockMenu";
    QTest::newRow("one configuring")
        << QByteArray(R"([{"id": 1, "status": 1, "enable": true, "platform": "LMX100"}])") << "delete";
    // The first device alone would allow six commands. One device being configured in the
    // selection reduces the whole selection to delete.
    QTest::newRow("configuring 6 among others")
        << QByteArray(R"([{"id": 1, "status": 0, "enable": true, "platform": "LMX100"},
                      {"id": 2, "status": 6, "platform": "LMX100"}])")
        << "delete";
    // The owner has the same effect as configuring: the device is normal and enabled, and still
    // only delete is left.
    QTest::newRow("of another server")
        << QByteArray(R"([{"id": 1, "status": 0, "enable": true, "platform": "LMX100", "ownerCrvId": 3}])")
        << "delete";
    // Enable and disable can both be on, since a mixed selection has devices for each. Lock is on
    // because of the first device alone, the one with the normal status. Edit is off because more
    // than one device is selected.
    QTest::newRow("two enabled, one disabled")
        << QByteArray(R"([{"id": 1, "status": 0, "enable": true, "platform": "LMX100"},
                      {"id": 2, "status": 2, "enable": true, "platform": "LMX100"},
                      {"id": 3, "status": 5, "enable": false, "platform": "LMX300"}])")
        << "delete enable disable lock enableMenu lockMenu";
    // The compatibility test removes the model from enabling, disabling and locking, although the
    // device is enabled. Delete and edit do not ask about compatibility.
    QTest::newRow("incompatible model alone")
        << QByteArray(R"([{"id": 1, "status": 11, "enable": true, "platform": "LMX200"}])") << "delete edit";
    // Locking needs the normal status 0, so it is off here along with its menu. Edit remains
    // possible for a disconnected device, unlike for the unpaired and occupied ones in the next
    // rows.
    QTest::newRow("disconnected: no lock")
        << QByteArray(R"([{"id": 1, "status": 2, "enable": true, "platform": "LMX100"}])")
        << "delete disable edit enableMenu";
    QTest::newRow("unpaired: no edit")
        << QByteArray(R"([{"id": 1, "status": 3, "enable": true, "platform": "LMX100"}])")
        << "delete disable enableMenu";
    QTest::newRow("occupied: no edit")
        << QByteArray(R"([{"id": 1, "status": 4, "enable": false, "platform": "LMX100"}])")
        << "delete enable enableMenu";
}

// The compatibility test is passed in as a function. TestCompatible looks at the model alone, so
// the results do not depend on the minimum versions in the global info.
void tst_LumenboxRules::commandRule()
{
    QFETCH(QByteArray, selected);
    QFETCH(QString, commands);
    QCOMPARE(CommandText(LumenboxRules::CommandRule(Selection(selected), TestCompatible)), commands);
}

// Expects the name of the request and the ids it is sent with, joined by commas. A command goes to
// those devices of the selection on which it has an effect, and the others are left out.
void tst_LumenboxRules::commandIds_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("ids");
    // Nothing is filtered for deleting: the incompatible and the disabled devices go as well, in
    // selection order, with 5 ahead of 1.
    QTest::newRow("delete keeps all") << int(LumenboxRules::CMD_DELETE) << "Delete"
                                      << "5,1,2,3,4,6";
    // Devices 3 and 6 are disabled; 6 is an LMX200 and drops out.
    QTest::newRow("enable the disabled compatible") << int(LumenboxRules::CMD_ENABLE) << "Enable"
                                                    << "3";
    // Devices 5, 1, 2 and 4 are enabled; 2 drops out for its model. Device 4 stays although it is
    // disconnected, so the status does not matter for disabling.
    QTest::newRow("disable the enabled compatible") << int(LumenboxRules::CMD_DISABLE) << "Disable"
                                                    << "5,1,4";
    // Device 1 is locked already and device 4 is not in the normal status, which leaves 5.
    QTest::newRow("lock the normal unlocked compatible") << int(LumenboxRules::CMD_LOCK) << "Lock"
                                                         << "5";
    // Device 4 is locked too, but it is disconnected. Unlocking has the same condition on the
    // status as locking.
    QTest::newRow("unlock the normal locked compatible") << int(LumenboxRules::CMD_UNLOCK) << "Unlock"
                                                         << "1";
    // A number outside the commands gives an empty name and no ids.
    QTest::newRow("no such command") << 9 << ""
                                     << "";
}

// One selection serves the five commands, with devices that differ in just the properties the
// commands ask for.
void tst_LumenboxRules::commandIds()
{
    QFETCH(int, command);
    QFETCH(QString, method);
    QFETCH(QString, ids);
    // In selection order: 5 normal, 1 normal locked, 2 LMX200 (not compatible), 3 disabled,
    // 4 disconnected and locked, 6 disabled of the LMX200.
    const QList<Json::Value> selected = Selection(R"([
        {"id": 5, "status": 0, "enable": true, "platform": "LMX100"},
        {"id": 1, "status": 0, "enable": true, "lock": true, "platform": "LMX300"},
        {"id": 2, "status": 0, "enable": true, "platform": "LMX200"},
        {"id": 3, "status": 5, "enable": false, "platform": "LMX100"},
        {"id": 4, "status": 2, "enable": true, "lock": true, "platform": "LMX100"},
        {"id": 6, "status": 5, "enable": false, "platform": "LMX200"}])");
    QCOMPARE(QString::fromLatin1(LumenboxRules::CommandMethod(command)), method);
    QCOMPARE(LumenboxRules::CommandIds(command, selected, TestCompatible), ids);
}

// First the status: HasIncompatible answers yes as soon as one record has the code 11, and a
// record without a status does not count. Then the test of a single device, which judges by model
// and versions instead of the status.
void tst_LumenboxRules::incompatibleRefused()
{
    QVERIFY(!LumenboxRules::HasIncompatible(Selection(R"([{"status": 0}, {"status": 5}, {}])")));
    QVERIFY(LumenboxRules::HasIncompatible(Selection(R"([{"status": 0}, {"status": 11}])")));
    // The compatibility of a row reads the sign-in data's minimums.
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // LMX100 needs 3.0.0-0100 and the server is 9.1.0-0100. The device's 4.0.0-0050 is accepted by
    // its major number although its build 50 is below 100.
    info->SetLMXApp100MinVersion(QStringLiteral("3.0.0-0100"));
    info->SetVntVersion(QStringLiteral("9.1.0-0100"));
    QVERIFY(
        LumenboxRules::IsLmxCompatible(ParseJsonOk(R"({"platform": "LMX100", "version": "4.0.0-0050"})")));
    // The same device now asks for server 10.0.0-0. As numbers 10 is above 9, so it is refused; a
    // comparison of texts would have put "10" first and accepted it.
    QVERIFY(!LumenboxRules::IsLmxCompatible(
        ParseJsonOk(R"({"platform": "LMX100", "version": "4.0.0-0050", "vtryMinVer": "10.0.0-0"})")));
    // The firmware is the accepted one. The model has no support in the version test, so no
    // minimum can let it through.
    QVERIFY(
        !LumenboxRules::IsLmxCompatible(ParseJsonOk(R"({"platform": "LMX200", "version": "4.0.0-0050"})")));
    // Only the values set here need clearing; the LMX300 minimum was not touched.
    info->SetLMXApp100MinVersion(QString());
    info->SetVntVersion(QString());
}

// The expected text is the whole structure: one object for models and one for states, each with an
// entry "-1" that counts all devices, and the total beside them.
void tst_LumenboxRules::categoryCounts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("counts");
    // The five entries of the status category are there even without devices. The model category
    // has just the entry for all, because its others arise from the devices found.
    QTest::newRow("no list")
        << QByteArray(R"({})") << ""
        << R"({"lmx_model":{"-1":0},"lmx_status":{"-1":0,"0":0,"1":0,"2":0,"3":0,"4":0},"total":0})";
    // The states 0, 5 and 2 go to the entries "0", "2" and "1", so each of them has one device.
    QTest::newRow("fixture devices") << QByteArray(kDevices) << ""
                                     << R"({"lmx_model":{"-1":3,"LMX100":1,"LMX200":1,"LMX300":1},)"
                                        R"("lmx_status":{"-1":3,"0":1,"1":1,"2":1,"3":0,"4":0},"total":3})";
    // The keyword keeps the second and third device. The model LMX100 disappears from its
    // category, while the status entry "0" stays with a count of 0.
    QTest::newRow("filtered by dhcp") << QByteArray(kDevices) << "dhcp"
                                      << R"({"lmx_model":{"-1":2,"LMX200":1,"LMX300":1},)"
                                         R"("lmx_status":{"-1":2,"0":0,"1":1,"2":1,"3":0,"4":0},"total":2})";
    // The states 9, 1 and 6 share the entry "4", and 11 goes to "3". A missing model, an empty one
    // and a number all count under the empty name, which makes 3. The device whose model is "-1"
    // must not be counted a second time in the entry for all: that stays at 4.
    QTest::newRow("unknown codes, empty and odd models")
        << QByteArray(
               R"({"LMX": [{"status": 9}, {"status": 1, "platform": ""}, {"status": 11, "platform": "-1"},
                      {"status": 6, "platform": 3}]})")
        << ""
        << R"({"lmx_model":{"":3,"-1":4},"lmx_status":{"-1":4,"0":0,"1":0,"2":0,"3":1,"4":3},"total":4})";
}

// Counts the same filtered devices in three ways and expects the same text from each: from copies,
// from positions in the list and from the prepared keys. A change to how a device is sorted into
// an entry has to reach all three.
void tst_LumenboxRules::categoryCounts()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, keyword);
    QFETCH(QString, counts);
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(reply));
    Json::Value filtered;
    controller.GetFilteredLmxList(keyword, filtered);
    QCOMPARE(Compact(LumenboxRules::CountCategByJson(filtered)), counts);
    // A null value instead of a list gives the empty structure, the same one that CreateEmptyCateg
    // makes.
    QCOMPARE(LumenboxRules::CountCategByJson(Json::Value()), LumenboxRules::CreateEmptyCateg());
    // The window counts the filter's positions in the held list, without copies: the same counts.
    QCOMPARE(Compact(LumenboxRules::CountCateg(controller.GetLmxList(),
                                               controller.GetFilteredLmxPositions(keyword))),
             counts);
    // And from the keys made when the list was read, without reading the list.
    QCOMPARE(
        Compact(LumenboxRules::CountCateg(controller.GetKeys(), controller.GetFilteredLmxPositions(keyword))),
        counts);
}

// A category and one of its entries select the devices to show. The entry "-1" selects all of them
// in both categories.
void tst_LumenboxRules::localDataRecord_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("all by status") << "lmx_status"
                                   << "-1" << QList<int>{1, 2, 3};
    QTest::newRow("normal") << "lmx_status"
                            << "0" << QList<int>{1};
    QTest::newRow("disabled") << "lmx_status"
                              << "2" << QList<int>{2};
    QTest::newRow("others empty") << "lmx_status"
                                  << "4" << QList<int>();
    QTest::newRow("all by model") << "lmx_model"
                                  << "-1" << QList<int>{1, 2, 3};
    QTest::newRow("model") << "lmx_model"
                           << "LMX200" << QList<int>{3};
    // Models are compared exactly here as well; the keyword filter, by contrast, would find this
    // one.
    QTest::newRow("model in other case") << "lmx_model"
                                         << "lmx200" << QList<int>();
    QTest::newRow("unknown category") << "lmx_other"
                                      << "0" << QList<int>();
    // Entries are compared as texts. "00" is not taken for 0, and "5" in the next row is no entry,
    // although 5 is a status code the second device has: that device is found under "2".
    QTest::newRow("status entry no bucket") << "lmx_status"
                                            << "00" << QList<int>();
    QTest::newRow("status entry out of range") << "lmx_status"
                                               << "5" << QList<int>();
}

// Asks for the devices of an entry as a record with copies, as positions found by reading the
// list, and as positions found by the keys. The three must agree.
void tst_LumenboxRules::localDataRecord()
{
    QFETCH(QString, category);
    QFETCH(QString, entry);
    QFETCH(QList<int>, ids);
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(kDevices));
    // The last argument is a total given by the caller. It is passed on as it is: the record says
    // 7 although the list holds three devices, so it is not a count of what the record contains.
    const Json::Value record = LumenboxRules::LocalDataRecord(controller.GetLmxList(), category, entry, 7);
    QCOMPARE(JsonIn(record, "total", -1), 7);
    QList<int> found;
    for (const Json::Value &device : record["lmx"]) {
        found << JsonIn(device, "id", -1);
    }
    QCOMPARE(found, ids);
    QList<int> positions;
    const Json::Value &list = controller.GetLmxList();
    // The search runs over given positions. AllPositions stands for the unfiltered list here; a
    // filter's result can be given instead, as CountCateg gets it in categoryCounts.
    for (int at : LumenboxRules::EntryPositions(list, LumenboxRules::AllPositions(list), category, entry)) {
        positions << JsonIn(list[Json::ArrayIndex(at)], "id", -1);
    }
    QCOMPARE(positions, ids);
    // The window's rows come from the keys: the same devices.
    QList<int> byKeys;
    for (int at : LumenboxRules::EntryPositions(controller.GetKeys(), LumenboxRules::AllPositions(list),
                                                category, entry)) {
        byKeys << JsonIn(list[Json::ArrayIndex(at)], "id", -1);
    }
    QCOMPARE(byKeys, ids);
}

// Each row gives a device and the texts, colours and icon of its line. The icon column holds the
// end of the file name without its extension; an empty one means that the turning loading icon is
// painted instead.
void tst_LumenboxRules::row_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("version");
    // Colours: p primary, s secondary, r red, d disabled; title, status, desc, version.
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("icon");
    // In the normal state the status text is empty. Its colour is still asked for and expected as
    // the plain one.
    QTest::newRow("normal") << QByteArray(R"({"name": "Lobby", "platform": "LMX100", "ip": "127.0.0.21",
        "version": "3.0.0-1200", "status": 0})")
                            << "Lobby [LMX100]"
                            << ""
                            << "127.0.0.21"
                            << "3.0.0-1200"
                            << "p s s s"
                            << "icon_default_path";
    // DHCP is shown behind the address. The lock changes the status text but neither the colour
    // nor the icon.
    QTest::newRow("locked") << QByteArray(R"({"name": "Hall", "platform": "LMX300", "ip": "127.0.0.22",
        "version": "1", "status": 0, "lock": true, "dhcp": true})")
                            << "Hall [LMX300]"
                            << "Locked"
                            << "127.0.0.22 (DHCP)"
                            << "1"
                            << "p s s s"
                            << "icon_default_path";
    QTest::newRow("other server's disconnected") << QByteArray(R"({"name": "Yard", "platform": "LMX100",
        "ip": "127.0.0.23", "version": "2", "status": 2, "ownerCrvId": 3})")
                                                 << "Yard [LMX100]"
                                                 << "Unknown"
                                                 << "127.0.0.23"
                                                 << "2"
                                                 << "p r s s"
                                                 << "icon_error_path";
    // A missing model is written as two dashes and leaves the title in its usual colour. A missing
    // name, further down, does turn it red.
    QTest::newRow("disconnected") << QByteArray(R"({"name": "Gate", "ip": "127.0.0.24", "version": "2",
        "status": 2})") << "Gate [--]"
                                  << "Disconnected"
                                  << "127.0.0.24"
                                  << "2"
                                  << "p r s s"
                                  << "icon_error_path";
    QTest::newRow("unknown address though DHCP") << QByteArray(R"({"name": "Spare", "platform": "LMX100",
        "ip": "0.0.0.0", "dhcp": true, "version": "2", "status": 3})")
                                                 << "Spare [LMX100]"
                                                 << "Unpaired"
                                                 << "Unknown"
                                                 << "2"
                                                 << "p r r s"
                                                 << "icon_error_path";
    // Without a version a dash is shown in red, so the gap stands out. The disabled state has its
    // own colour and its own icon.
    QTest::newRow("no version, disabled") << QByteArray(R"({"name": "Canteen", "platform": "LMX100",
        "ip": "127.0.0.25", "status": 5})")
                                          << "Canteen [LMX100]"
                                          << "Disabled"
                                          << "127.0.0.25"
                                          << "-"
                                          << "p d s r"
                                          << "icon_disabled_path";
    // A device without a name gets the word for unknown in red, with the model still behind it.
    // While it is being configured it has no icon path.
    QTest::newRow("no name, configuring") << QByteArray(R"({"platform": "LMX300", "ip": "127.0.0.26",
        "version": "2", "status": 6})") << "Unknown [LMX300]"
                                          << "Configuring"
                                          << "127.0.0.26"
                                          << "2"
                                          << "r s s s"
                                          << "";
    // A code without a meaning has the plain text colour but the error icon, so colour and icon
    // are decided separately.
    QTest::newRow("unknown code") << QByteArray(R"({"name": "Bench", "ip": "127.0.0.27", "version": "2",
        "status": 7})") << "Bench [--]"
                                  << "Unknown"
                                  << "127.0.0.27"
                                  << "2"
                                  << "p s s s"
                                  << "icon_error_path";
    QTest::newRow("incompatible") << QByteArray(R"({"name": "Old", "platform": "LMX200", "ip": "127.0.0.28",
        "version": "2", "status": 11})")
                                  << "Old [LMX200]"
                                  << "Incompatible"
                                  << "127.0.0.28"
                                  << "2"
                                  << "p r s s"
                                  << "icon_error_path";
}

// Builds a model with one device and asks the delegate's helper functions what they would paint,
// without painting. The functions read the index alone, so this covers the way from the JSON
// record through the model's roles to the texts.
void tst_LumenboxRules::row()
{
    QFETCH(QByteArray, device);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QString, desc);
    QFETCH(QString, version);
    QFETCH(QString, colours);
    QFETCH(QString, icon);
    Json::Value list(Json::arrayValue);
    list.append(LumenboxReader::ReadDevice(ParseJsonOk(device)));
    LumenboxListModel model(nullptr);
    // Three positions are given and the list has one element. The positions 1 and -1 lie outside
    // it and must be dropped, so the model has one row and does not read past the list.
    model.SetRows(std::make_shared<const Json::Value>(list), {0, 1, -1});
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex index = model.index(0, 0);
    const Skin *skin = GetSkinInstance();
    // Translates a colour back into the letter used in the table. The first entry with the same
    // colour wins, so the letters are clear only while the skin gives these four different
    // colours. A colour that is none of them becomes "?", which no row expects.
    const auto letter = [skin](const QColor &colour) {
        const QPair<int, char> known[] = {{SKIN_GENERAL::PRIMARY_TEXT_COLOR, 'p'},
                                          {SKIN_GENERAL::SECONDARY_TEXT_COLOR, 's'},
                                          {SKIN_GENERAL::STATUS_TEXT_RED_COLOR, 'r'},
                                          {SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR, 'd'}};
        for (const auto &k : known) {
            if (skin->GetColor(SKIN_MODULE::GENERAL, k.first) == colour) {
                return QString(QLatin1Char(k.second));
            }
        }
        return QStringLiteral("?");
    };
    QCOMPARE(LumenboxListDelegate::TitleOf(index).first, title);
    QCOMPARE(LumenboxListDelegate::GetLmxStatusText(index), status);
    QCOMPARE(LumenboxListDelegate::DescOf(index).first, desc);
    QCOMPARE(LumenboxListDelegate::TitleRightOf(index).first, version);
    QCOMPARE(QStringList({letter(LumenboxListDelegate::TitleOf(index).second),
                          letter(LumenboxListDelegate::GetStatusPenColor(index)),
                          letter(LumenboxListDelegate::DescOf(index).second),
                          letter(LumenboxListDelegate::TitleRightOf(index).second)})
                 .join(QLatin1Char(' ')),
             colours);
    // The directory and the extension belong to the app, so the end of the path is compared. For
    // an empty icon the path itself must be empty, which the line after this checks.
    const QString path = LumenboxListDelegate::GetIconPath(index);
    QCOMPARE(path.isEmpty(), icon.isEmpty());
    QVERIFY(path.endsWith(icon + QStringLiteral(".png")) || icon.isEmpty());
    LumenboxListDelegate delegate(nullptr);
    // The loading icon and the state icon exclude each other: one is shown exactly when the other
    // has no path.
    QCOMPARE(delegate.IsShowLoadingIcon(index), icon.isEmpty());
}

// Expects the layout type, the type of each channel and the number of free cells. The type -2
// marks a layout that shows a camera group.
void tst_LumenboxRules::layoutReply_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("channelTypes");
    QTest::addColumn<int>("cells");
    // The group -1 means that no camera group is used, so the layout's own type 4 counts. The
    // channel types 1 and 2 become 0 and 1; the code 5 is not known and becomes -1, but the
    // channel is kept, so the ones after it do not move up.
    QTest::newRow("grid") << QByteArray(R"({"id": 1, "layoutType": 4, "camGrpId": -1, "channelList": [
        {"id": 1, "type": 1, "location": 0}, {"id": 2, "type": 2, "location": 1}, {"id": 3, "type": 5}]})")
                          << 4 << QList<int>{0, 1, -1} << 0;
    // A group other than -1 overrides the type: the 4 in the record is not used.
    QTest::newRow("camera group") << QByteArray(R"({"id": 2, "layoutType": 4, "camGrpId": 3})") << -2
                                  << QList<int>() << 0;
    // The missing member does not read as -1, so the layout is taken for one with a group and its
    // type 9 is lost.
    QTest::newRow("no group member: a camera group")
        << QByteArray(R"({"id": 3, "layoutType": 9})") << -2 << QList<int>() << 0;
    // A type given as text reads as 0. A channel list that is an object and cells given as text
    // are taken as empty instead of being interpreted.
    QTest::newRow("members of other kinds") << QByteArray(R"({"id": 4, "layoutType": "4", "camGrpId": -1,
        "channelList": {"id": 1}, "customPosList": "0,0,1,1"})")
                                            << 0 << QList<int>() << 0;
    // The element 7 is skipped in the channel list, unlike a channel with an unknown type, which
    // keeps its place. Each of the two groups of four numbers makes one cell.
    QTest::newRow("custom cells") << QByteArray(R"({"id": 5, "layoutType": 2, "camGrpId": -1,
        "channelList": [7, {"type": 1}], "customPosList": [[0, 0, 2, 2], [2, 0, 1, 1]]})")
                                  << 2 << QList<int>{0} << 2;
}

// Feeds one layout to ParseLayoutList and looks at the LayoutInfo that comes out, including the
// values used for members the record does not have.
void tst_LumenboxRules::layoutReply()
{
    QFETCH(QByteArray, layout);
    QFETCH(int, type);
    QFETCH(QList<int>, channelTypes);
    QFETCH(int, cells);
    LumenboxLayoutEditor editor(nullptr, 0);
    Json::Value reply(Json::objectValue);
    // The member starts as null and becomes an array with the first append. The text added behind
    // the layout must be skipped, so that one layout results.
    reply["data"].append(ParseJsonOk(layout));
    reply["data"].append("not a layout");
    editor.ParseLayoutList(reply);
    QCOMPARE(editor.GetLayoutList().size(), 1);
    const LayoutInfo &info = editor.GetLayoutList().first();
    QCOMPARE(info.type, type);
    QList<int> types;
    for (const LayoutInfo::ChannelElement &channel : info.channels) {
        types << channel.itemType;
    }
    QCOMPARE(types, channelTypes);
    QCOMPARE(info.customRects.size(), cells);
    // None of the records gives these two, so 10 and 1 are the defaults that the editor fills in.
    QCOMPARE(info.interval, 10);
    QCOMPARE(info.privilege, 1);
}

// The ids are joined without blanks and without a comma at the end, and no ids give an empty text.
void tst_LumenboxRules::layoutDeleteIds()
{
    QCOMPARE(LumenboxLayoutEditor::JoinIds({7, 9}), QStringLiteral("7,9"));
    QCOMPARE(LumenboxLayoutEditor::JoinIds({12}), QStringLiteral("12"));
    QCOMPARE(LumenboxLayoutEditor::JoinIds({}), QString());
}

// Both functions are used with std::sort, which requires a consistent "less than": false for two
// equal entries. In both categories the entry for all comes first.
void tst_LumenboxRules::categoryOrder()
{
    QStringList status{"4", "-1", "2", "0", "3", "1"};
    std::sort(status.begin(), status.end(), LumenboxRules::CategoryCompareLmxStatus);
    QCOMPARE(status, (QStringList{"-1", "0", "1", "2", "3", "4"}));
    // Here the empty name goes to the end, although an ordinary comparison of texts would put it
    // first. "Lmx050" stands behind the models in capitals, because the small letter sorts after
    // them: the order respects case.
    QStringList models{"LMX300", "", "-1", "LMX100", "Lmx050", "LMX200"};
    std::sort(models.begin(), models.end(), LumenboxRules::CategoryCompareLmxModel);
    QCOMPARE(models, (QStringList{"-1", "LMX100", "LMX200", "LMX300", "Lmx050", ""}));
}

// The expected text lists the members as key=value in the order in which LMX_INFO is walked, which
// is by key. All thirteen are there even when the record has none of them.
void tst_LumenboxRules::searchRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("expected");
    // What a record without usable members reads as: empty texts, zeros and false. Most rows below
    // are this text with one value put in.
    const QString defaults = QStringLiteral(
        "capFlags=0 dhcp=false dns= gateway= ip= lock=false mac= mask= maxch=0 name= platform= version= vtryMinVer=");
    // The hardware address arrives as "macAddr" and is held as "mac". The id 7 is not taken over,
    // since a device found in the network has no id on this server yet. At build 2057 the DNS
    // server is kept.
    QTest::newRow("whole, build 2057 keeps the DNS server")
        << QByteArray(R"({"name": "Hall", "ip": "127.0.0.61", "macAddr": "00:11:32:4C:10:01", "mask": "255.0.0.0",
            "gateway": "127.0.0.1", "dns": "127.0.0.53", "dhcp": true, "platform": "LMX100",
            "version": "1.0.0-2057", "maxch": 16, "capFlags": 3, "vtryMinVer": "8.0.0-1", "lock": true,
            "id": 7})")
        << QStringLiteral("capFlags=3 dhcp=true dns=127.0.0.53 gateway=127.0.0.1 ip=127.0.0.61 lock=true "
                          "mac=00:11:32:4C:10:01 mask=255.0.0.0 maxch=16 name=Hall platform=LMX100 "
                          "version=1.0.0-2057 vtryMinVer=8.0.0-1");
    // One build lower, the same DNS text is dropped and reads as empty. The replacement hits one
    // place only, since "vtryMinVer=" does not contain "version=".
    QTest::newRow("build 2056 reports no DNS server")
        << QByteArray(R"({"version": "1.0.0-2056", "dns": "127.0.0.53"})")
        << QString(defaults).replace(QStringLiteral("version="), QStringLiteral("version=1.0.0-2056"));
    // Without a readable build there is no proof that the firmware reports the DNS server
    // properly, so it is left out. The version text itself is kept as received.
    QTest::newRow("unreadable version, no DNS server")
        << QByteArray(R"({"version": "new", "dns": "127.0.0.53"})")
        << QString(defaults).replace(QStringLiteral("version="), QStringLiteral("version=new"));
    // No conversion takes place: "16" is not a count, 1.5 is not cut to 1, and the number 3 is not
    // a version text.
    QTest::newRow("members of other types are defaults")
        << QByteArray(R"({"name": 5, "ip": ["127.0.0.1"], "macAddr": {}, "maxch": "16", "capFlags": 1.5,
            "dhcp": "yes", "lock": null, "version": 3})")
        << defaults;
    QTest::newRow("no object") << QByteArray(R"("Hall")") << defaults;
}

// Writes the whole result as one text, so a member too many is noticed as well. The id is checked
// once more on its own, since the forms tell a new device by its missing id.
void tst_LumenboxRules::searchRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, expected);
    const LMX_INFO info = LumenboxReader::ReadSearchRecord(ParseJsonOk(record));
    QStringList parts;
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        parts << it.key() + QLatin1Char('=') + it.value().toString();
    }
    QCOMPARE(parts.join(QLatin1Char(' ')), expected);
    QVERIFY(!info.contains(QStringLiteral("id")));
}

// Covers the replies that are refused, the empty one, and the two limits on the number of records
// and on the length of a text.
void tst_LumenboxRules::searchReplyBounds()
{
    // The output starts with one entry. A refused reply empties it, which differs from
    // ReadTimeReply, where a failure leaves the output untouched.
    QList<LMX_INFO> out{LMX_INFO()};
    QVERIFY(!LumenboxReader::ReadSearchReply(ParseJsonOk(R"({"lmxList": {"name": "Hall"}})"), out));
    QVERIFY(out.isEmpty());
    QVERIFY(!LumenboxReader::ReadSearchReply(ParseJsonOk(R"([1])"), out));
    // No devices found is a valid answer: the result is true with an empty list, so a caller can
    // tell it from a malformed reply.
    QVERIFY(LumenboxReader::ReadSearchReply(ParseJsonOk(R"({"lmxList": []})"), out));
    QVERIFY(out.isEmpty());
    Json::Value data(Json::objectValue);
    Json::Value &list = data["lmxList"];
    list = Json::Value(Json::arrayValue);
    // Five records above the limit, with names ten bytes too long. The second element is the
    // number 7, to see what happens to its place.
    for (Json::ArrayIndex i = 0; i < LumenboxReader::kMaxSearchRecords + 5; ++i) {
        Json::Value record(Json::objectValue);
        record["name"] = std::string(LumenboxReader::kMaxTextBytes + 10, 'n');
        list.append(i == 1 ? Json::Value(7) : record);
    }
    QVERIFY(LumenboxReader::ReadSearchReply(data, out));
    QCOMPARE(Json::ArrayIndex(out.size()), LumenboxReader::kMaxSearchRecords);
    QCOMPARE(out.at(0).value(QStringLiteral("name")).toString().size(), int(LumenboxReader::kMaxTextBytes));
    // An element that is no object still takes its place (the caller's offset counts it).
    QCOMPARE(out.at(1).value(QStringLiteral("name")).toString(), QString());
}

// The refusal is the text shown for a device that cannot be added, empty if it can. The test sets
// the minimums 3.0.0-2000 for LMX100 and 5.0.0-0 for LMX300, and the server version 9.0.0-100. The
// last column expects the row greyed exactly when there is a refusal.
void tst_LumenboxRules::searchRefusal_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("vtryMinVer");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("greyed");
    const QString model = StrTable::LoadStr(StrTable::lumenbox_search_model_unsupported);
    const QString firmware = StrTable::LoadStr(StrTable::lumenbox_search_firmware_incompatible);
    const QString added = StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added);
    const QString locked = StrTable::LoadStr(StrTable::lumenbox_search_locked);
    const QString mac = QStringLiteral("00:11:32:4C:10:01");
    const QString taken = QStringLiteral("00:11:32:AA:00:01");
    // The firmware equals the minimum and is accepted. The row "older build" has 1999 and marks
    // the other side of the boundary.
    QTest::newRow("addable") << "LMX100" << "3.0.0-2000" << "" << mac << false << QString() << false;
    QTest::newRow("LMX300 addable") << "LMX300" << "5.0.0-0001" << "" << mac << false << QString() << false;
    // The firmware is good enough for an LMX100, and the text names the model as the reason: the
    // model is judged before the firmware.
    QTest::newRow("refused model") << LmxAppUtils::kRefusedModels[0] << "3.0.0-2000" << "" << mac << false
                                   << model << true;
    // This model is not on the list of refused ones, so it gets as far as the version test, and
    // the user reads the text about the firmware.
    QTest::newRow("LMX200 is a firmware refusal") << "LMX200" << "9.0.0-0001" << "" << mac << false << firmware
                                                  << true;
    QTest::newRow("older build") << "LMX100" << "3.0.0-1999" << "" << mac << false << firmware << true;
    QTest::newRow("unreadable version") << "LMX100" << "3.0" << "" << mac << false << firmware << true;
    // The text has a placeholder for the server version the device needs. The expected text is
    // built in the same way, with the version from the row.
    const QString server = StrTable::LoadStr(StrTable::lumenbox_search_server_too_old)
                               .replace(QLatin1String("{0}"), QStringLiteral("9.0.0-101"));
    // The device asks for build 101 and the server has 100. The firmware is fine, so the reason is
    // the server and not the device. The next row asks for exactly 100 and is accepted.
    QTest::newRow("needs a newer server: greyed, the server named")
        << "LMX100" << "3.0.0-2000" << "9.0.0-101" << mac << false << server << true;
    QTest::newRow("asks for the server's own version") << "LMX100" << "3.0.0-2000" << "9.0.0-100" << mac << false
                                                      << QString() << false;
    QTest::newRow("on the server") << "LMX100" << "3.0.0-2000" << "" << taken << false << added << true;
    // Both reasons apply. That the device has been added is reported first, and the lock only
    // shows when that reason falls away, as the test checks by leaving out the controller.
    QTest::newRow("locked and on the server: the MAC address first")
        << "LMX100" << "3.0.0-2000" << "" << taken << true << added << true;
    QTest::newRow("locked") << "LMX300" << "5.0.0-0001" << "" << mac << true << locked << true;
    // The list holds the address in capitals and the comparison is exact, so the device is offered
    // as a new one.
    QTest::newRow("MAC address of another case is another device")
        << "LMX100" << "3.0.0-2000" << "" << taken.toLower() << false << QString() << false;
}

// Checks two places that judge the same device and have to agree: RefusalOf reads it from an
// LMX_INFO, the delegate from the cells of a table row. A reason added to one must reach the
// other, or a row would look available and be refused, or the reverse.
void tst_LumenboxRules::searchRefusal()
{
    QFETCH(QString, model);
    QFETCH(QString, version);
    QFETCH(QString, vtryMinVer);
    QFETCH(QString, mac);
    QFETCH(bool, lock);
    QFETCH(QString, refusal);
    QFETCH(bool, greyed);
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    QVERIFY(global);
    global->SetLMXApp100MinVersion(QStringLiteral("3.0.0-2000"));
    global->SetLMX300MinVersion(QStringLiteral("5.0.0-0"));
    global->SetVntVersion(QStringLiteral("9.0.0-100"));
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(kDevices));
    LMX_INFO info;
    info[QStringLiteral("platform")] = model;
    info[QStringLiteral("version")] = version;
    info[QStringLiteral("vtryMinVer")] = vtryMinVer;
    info[QStringLiteral("mac")] = mac;
    info[QStringLiteral("lock")] = lock;
    QCOMPARE(LmxSearchWindow::RefusalOf(info, &controller), refusal);
    // Without the controller no device is on the server.
    if (refusal == StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added)) {
        // With a null controller the check against the list is skipped. The next reason in line is
        // the lock; without a lock nothing is left to refuse.
        QCOMPARE(LmxSearchWindow::RefusalOf(info, nullptr),
                 lock ? StrTable::LoadStr(StrTable::lumenbox_search_locked) : QString());
    }
    // The row as the table holds it.
    QStandardItemModel rows(1, LmxSearchWindow::COL_COUNT);
    rows.setData(rows.index(0, LmxSearchWindow::COL_LOCK), lock ? QStringLiteral("1") : QStringLiteral("0"));
    rows.setData(rows.index(0, LmxSearchWindow::COL_MAC), mac);
    rows.setData(rows.index(0, LmxSearchWindow::COL_VERSION), version);
    rows.setData(rows.index(0, LmxSearchWindow::COL_MODEL), model);
    // The server version the device asks for has no column. It sits in the model cell under a role
    // of its own, beside the model name, which stays as it was set in the line before.
    rows.setData(rows.index(0, LmxSearchWindow::COL_MODEL), vtryMinVer, LmxSearchWindow::kServerMinVersionRole);
    QTableView view;
    view.setModel(&rows);
    LmxSearchDelegate delegate(&view, &controller);
    // The answer must be the same for each of these columns, since the greying belongs to the row.
    // The delegate has to fetch the other cells itself, whatever column it is asked about.
    for (int column = LmxSearchWindow::COL_NAME; column <= LmxSearchWindow::COL_MODEL; ++column) {
        QCOMPARE(delegate.IsRowGreyed(rows.index(0, column)), greyed);
    }
    // All three values were set for this run of the row and are cleared before the next one sets
    // them again.
    global->SetLMXApp100MinVersion(QString());
    global->SetLMX300MinVersion(QString());
    global->SetVntVersion(QString());
}

namespace {

// A device list row as the editor gets it.
QStandardItem *EditorRow()
{
    // The item belongs to the caller until appendRow hands it to a model. Its id, name and
    // addresses are those of the first device in kDevices, so a form filled from it meets its own
    // name in the controller's list. Mask, gateway, DNS server and DHCP are not set.
    auto *item = new QStandardItem;
    item->setData(1, LMX_ROLE_ID);
    item->setData(QStringLiteral("Lobby"), LMX_ROLE_NAME);
    item->setData(QStringLiteral("127.0.0.21"), LMX_ROLE_IP);
    item->setData(QStringLiteral("LMX100"), LMX_ROLE_PLATFORM);
    item->setData(QStringLiteral("00:11:32:AA:00:01"), LMX_ROLE_MAC);
    item->setData(QStringLiteral("3.0.0-1200"), LMX_ROLE_VERSION);
    item->setData(16, LMX_ROLE_MAXCH);
    item->setData(5, LMX_ROLE_CAP_FLAGS);
    return item;
}

// Picks six members in a fixed order; the hidden fields may hold more. A missing one is written as
// nothing behind its "=", so it looks the same as an empty text.
QString HiddenText(const LMX_INFO &hidden)
{
    QStringList parts;
    for (const char *key : {"dhcp", "lock", "mask", "gateway", "dns", "maxch"}) {
        parts << QLatin1String(key) + QLatin1Char('=') + hidden.value(QLatin1String(key)).toString();
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// The first column tells how the form is filled before it is read: not at all, by a device picked
// in the search, by the reply of a connection test, or from a row of the list. The JSON is what
// the form sends; the hidden fields are passed on to the next form.
void tst_LumenboxRules::infoFormJson_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("hidden");
    // A new form starts with LMX300, with DHCP and with the lock set. The id 0 is a number and
    // stands for a device that does not exist yet, while the channel count and the flags are sent
    // as texts.
    QTest::newRow("new form") << "new" << QByteArray()
                              << R"({"capFlags":"0","ip":"","lmxId":0,"mac":"","maxch":"0","name":"","platform":"LMX300","version":""})"
                              << "dhcp=true lock=true mask= gateway= dns= maxch=0";
    // DHCP and lock turn to false although the record names neither: ReadSearchRecord supplies the
    // defaults, and the pick takes them over in place of the new form's values.
    QTest::newRow("a search pick has no id")
        << "pick" << QByteArray()
        << R"({"capFlags":"3","ip":"127.0.0.61","lmxId":0,"mac":"00:11:32:4C:10:01","maxch":"25","name":"Hall","platform":"LMX100","version":"3.0.0-2100"})"
        << "dhcp=false lock=false mask=255.0.0.0 gateway=127.0.0.1 dns=127.0.0.53 maxch=25";
    // The reply does not touch what the user enters: the address field stays empty although the
    // reply has one. The other values are taken over, and the lock keeps the value of the new
    // form, as the reply does not mention it.
    QTest::newRow("test reply, build 2057 keeps the DNS server")
        << "test"
        << QByteArray(R"({"success": true, "lmxInfo": {"ip": "127.0.0.62", "platform": "LMX300",
            "macAddr": "00:11:32:4C:10:02", "version": "3.0.0-2057", "maxch": 25, "dhcp": false,
            "mask": "255.255.0.0", "gateway": "127.0.0.1", "dns": "127.0.0.53", "capFlags": 1}})")
        << R"({"capFlags":"1","ip":"","lmxId":0,"mac":"00:11:32:4C:10:02","maxch":"25","name":"","platform":"LMX300","version":"3.0.0-2057"})"
        << "dhcp=false lock=true mask=255.255.0.0 gateway=127.0.0.1 dns=127.0.0.53 maxch=25";
    // The DNS server is dropped because of the build, as in a search record. A channel count given
    // as text does not count and stays 0. The missing model leaves the form at the one it had.
    QTest::newRow("test reply, build 2056 and no channel count")
        << "test"
        << QByteArray(R"({"success": true, "lmxInfo": {"version": "3.0.0-2056", "dns": "127.0.0.53",
            "maxch": "25", "dhcp": true}})")
        << R"({"capFlags":"0","ip":"","lmxId":0,"mac":"","maxch":"0","name":"","platform":"LMX300","version":"3.0.0-2056"})"
        << "dhcp=true lock=true mask= gateway= dns= maxch=0";
    QTest::newRow("editor row")
        << "editor" << QByteArray()
        << R"({"capFlags":"5","ip":"127.0.0.21","lmxId":1,"mac":"00:11:32:AA:00:01","maxch":"16","name":"Lobby","platform":"LMX100","version":"3.0.0-1200"})"
        << "dhcp=true lock=true mask= gateway= dns= maxch=16";
}

// Fills a form in one of the four ways and compares what it would send and what it keeps for the
// system form.
void tst_LumenboxRules::infoFormJson()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, reply);
    QFETCH(QString, json);
    QFETCH(QString, hidden);
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, ParseJsonOk(kDevices));
    LumenboxInfoForm form(nullptr, &controller);
    QStandardItemModel rows;
    // The model takes ownership of the item. It is made for all four steps but used by the editor
    // one alone.
    rows.appendRow(EditorRow());
    if (step == QLatin1String("pick")) {
        form.SlotFillLmxInfo(LumenboxReader::ReadSearchRecord(ParseJsonOk(
            R"({"name": "Hall", "ip": "127.0.0.61", "macAddr": "00:11:32:4C:10:01", "platform": "LMX100",
                "version": "3.0.0-2100", "maxch": 25, "capFlags": 3, "mask": "255.0.0.0", "gateway": "127.0.0.1",
                "dns": "127.0.0.53"})")));
    } else if (step == QLatin1String("test")) {
        form.TakeTestReply(true, ParseJsonOk(reply));
    } else if (step == QLatin1String("editor")) {
        form.InitData(QPersistentModelIndex(rows.index(0, 0)));
        // For an existing device the address is hidden and the model fixed. The form is not shown
        // in this test, so isVisible would be false for all its fields; isVisibleTo asks whether
        // the field would appear if the form did.
        QVERIFY(!form.GetIpEdit()->isVisibleTo(&form) && !form.GetModelCombo()->isEnabled());
        QVERIFY(!form.IsDirty());
    }
    Json::Value out(Json::objectValue);
    form.GetJsonData(out);
    QCOMPARE(Compact(out), json);
    QCOMPARE(HiddenText(form.GetHiddenFields()), hidden);
}

// A locked form refuses to go on. The last two columns give the expected tooltip of each field: a
// text is compared, "*" asks for a refusal with any reason, and an empty one expects the field to
// be accepted if it is visible.
void tst_LumenboxRules::infoFormLocked_data()
{
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("nameTip");
    QTest::addColumn<QString>("ipTip");
    const QString used = StrTable::LoadStr(StrTable::camera_camera_name_repetition);
    const QString added = StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added);
    QTest::newRow("free name and address") << false << "Cellar" << "192.0.2.31" << false << "" << "";
    QTest::newRow("name taken") << false << "Hall" << "192.0.2.31" << true << used << "";
    // As in the uniqueness table, another letter case makes another name.
    QTest::newRow("name of another case is free") << false << "hall" << "192.0.2.31" << false << "" << "";
    QTest::newRow("address taken") << false << "Cellar" << "192.0.2.23" << true << "" << added;
    // Thirty-two characters are the longest name accepted. The next row has one more and is
    // refused by the field itself.
    QTest::newRow("32 characters") << false << QString(32, QLatin1Char('n')) << "192.0.2.31" << false << ""
                                   << "";
    QTest::newRow("33 characters") << false << QString(33, QLatin1Char('n')) << "192.0.2.31" << true << "*"
                                   << "";
    // The address is required for a new device.
    QTest::newRow("no address") << false << "Cellar" << "" << true << "" << "*";
    // The device's name is in the controller's list, since the device itself is. It must not count
    // as taken by another one. The address is left as the row filled it.
    QTest::newRow("editor keeps its own name") << true << "Lobby" << "" << false << "" << "";
    QTest::newRow("editor, another device's name") << true << "Hall" << "" << true << used << "";
    // The address belongs to the fourth device and would be refused in a new form. In the editor
    // the field is hidden and must not lock the form over something the user cannot see.
    QTest::newRow("editor, the address row is hidden") << true << "Lobby" << "192.0.2.23" << false << "" << "";
}

// Checks the verdict of the form first and then each field for its own mark, tooltip and shown
// reason.
void tst_LumenboxRules::infoFormLocked()
{
    QFETCH(bool, editor);
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(bool, locked);
    QFETCH(QString, nameTip);
    QFETCH(QString, ipTip);
    // The list's addresses are loopback ones, which the address field refuses as no host's:
    // one device more at a host address.
    Json::Value devices = ParseJsonOk(kDevices);
    devices["LMX"].append(ParseJsonOk(R"({"id": 4, "name": "Yard", "ip": "192.0.2.23", "platform": "LMX100"})"));
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, devices);
    LumenboxInfoForm form(nullptr, &controller);
    QStandardItemModel rows;
    rows.appendRow(EditorRow());
    if (editor) {
        form.InitData(QPersistentModelIndex(rows.index(0, 0)));
    }
    form.GetNameEdit()->setText(name);
    // For an editor row without an address the field keeps what InitData put there. A new form
    // gets the empty text set on purpose, as that is the case under test.
    if (!editor || !ip.isEmpty()) {
        form.GetIpEdit()->setText(ip);
    }
    QCOMPARE(form.IsLocked(), locked);
    // "*": refused with the field's own reason.
    for (const auto &field : {qMakePair(form.GetNameEdit(), nameTip), qMakePair(form.GetIpEdit(), ipTip)}) {
        if (field.second == QLatin1String("*")) {
            QVERIFY(!field.first->IsLegal());
        } else if (!field.second.isEmpty()) {
            QVERIFY(!field.first->IsLegal());
            QCOMPARE(field.first->toolTip(), field.second);
            // The refusal shows the field's name and why beside it.
            QCOMPARE(NamedReason(field.first),
                     BorvInvalidField::NameOf(field.first) + QStringLiteral(": ") + field.second);
        } else if (field.first->isVisibleTo(&form)) {
            QVERIFY(field.first->IsLegal());
        }
    }
    if (editor) {
        // After a commit the name in the field is the device's own.
        form.GetNameEdit()->setText(QStringLiteral("Cellar"));
        // The commit makes the new name the form's starting point: there is nothing left to save,
        // and "Cellar" is the name that may be kept from then on.
        form.CommitChange();
        QVERIFY(!form.IsDirty());
        QVERIFY(!form.IsLocked());
    }
}

// Expects for each field on its own whether it is accepted after the pick, so a form that clears
// both marks, or neither, fails in at least one row.
void tst_LumenboxRules::infoFormPickClearsMarks_data()
{
    QTest::addColumn<QString>("pickedName");
    QTest::addColumn<QString>("pickedIp");
    QTest::addColumn<bool>("nameLegal");
    QTest::addColumn<bool>("ipLegal");
    QTest::newRow("a free device") << "Cellar" << "192.0.2.31" << true << true;
    QTest::newRow("a device whose name is taken") << "Hall" << "192.0.2.31" << false << true;
    QTest::newRow("a device already added") << "Cellar" << "192.0.2.23" << true << false;
}

void tst_LumenboxRules::infoFormPickClearsMarks()
{
    // A refused Next marked both fields; the search's pick fills them: each is checked again.
    QFETCH(QString, pickedName);
    QFETCH(QString, pickedIp);
    QFETCH(bool, nameLegal);
    QFETCH(bool, ipLegal);
    Json::Value devices = ParseJsonOk(kDevices);
    devices["LMX"].append(ParseJsonOk(R"({"id": 4, "name": "Yard", "ip": "192.0.2.23", "platform": "LMX100"})"));
    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, devices);
    LumenboxInfoForm form(nullptr, &controller);
    // Two different reasons: the name is taken by the first device, and a loopback address is no
    // host's. Both fields must be marked before the pick, or the checks after it would prove
    // nothing.
    form.GetNameEdit()->setText(QStringLiteral("Lobby"));
    form.GetIpEdit()->setText(QStringLiteral("127.0.0.9"));
    QVERIFY(form.IsLocked());
    QVERIFY(!form.GetNameEdit()->IsLegal() && !form.GetIpEdit()->IsLegal());
    LMX_INFO picked;
    picked[QStringLiteral("name")] = pickedName;
    picked[QStringLiteral("ip")] = pickedIp;
    picked[QStringLiteral("platform")] = QStringLiteral("LMX100");
    // Uses the path of a pick in the search window. The marks are read right after it, before
    // IsLocked is called again, so filling the fields has to renew them itself.
    form.SlotFillLmxInfo(picked);
    QCOMPARE(form.GetNameEdit()->IsLegal(), nameLegal);
    QCOMPARE(form.GetIpEdit()->IsLegal(), ipLegal);
    QCOMPARE(form.IsLocked(), !(nameLegal && ipLegal));
}

// A form without a controller is enough here, as replies are handed in directly. The rule under
// test: a failed connection test shows a message and leaves the values of the last good one alone.
void tst_LumenboxRules::infoFormFailedTest()
{
    LumenboxInfoForm form(nullptr, nullptr);
    // An address that does not read as one is not tested.
    form.GetIpEdit()->setText(QStringLiteral("127.0.0"));
    form.SlotTestConnect();
    // No request was started, and the button stays usable so that the user can correct the address
    // and try again.
    QCOMPARE(form.GetTestRequest(), 0);
    QVERIFY(form.GetTestButton()->isEnabled());
    // A good reply puts a hardware address into the hidden fields. It is the value that the
    // failures below would overwrite with "x" if they were taken.
    form.TakeTestReply(true, ParseJsonOk(R"({"success": true, "lmxInfo": {"macAddr": "00:11:32:4C:10:02"}})"));
    // A reply counts as good only if "success" is the truth value true. False, the text "true" and
    // a missing member are all failures, although each reply carries device data and the request
    // itself went through.
    for (const QByteArray &reply : {QByteArray(R"({"success": false, "lmxInfo": {"macAddr": "x"}})"),
                                    QByteArray(R"({"success": "true", "lmxInfo": {"macAddr": "x"}})"),
                                    QByteArray(R"({"lmxInfo": {"macAddr": "x"}})")}) {
        form.TakeTestReply(true, ParseJsonOk(reply));
        QVERIFY(form.GetLastMessage());
        // The label holds rich text. Reading it as HTML and taking the plain text removes the
        // markup, so that the bare message can be compared.
        QCOMPARE(QTextDocumentFragment::fromHtml(form.GetLastMessage()->GetMsgLabel()->text()).toPlainText(),
                 StrTable::LoadStr(StrTable::lumenbox_info_connect_failed));
        form.GetLastMessage()->close();
        QCOMPARE(form.GetHiddenFields().value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:02"));
    }
    // Here the request failed and there is no reply to read. The null value must not be looked
    // into; a message appears and the earlier address stays.
    form.TakeTestReply(false, Json::Value());
    QVERIFY(form.GetLastMessage());
    QCOMPARE(form.GetHiddenFields().value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:02"));
}

namespace {

// Two zones, with the server set to the second one. Choosing index 0 in the tests below is
// therefore a real change. "Paris" is missing on purpose, as the zone that the server does not
// list.
const char kZones[] = R"([{"data": {"zonedata": [{"display": "(GMT+00:00) London", "value": "Europe/London"},
    {"display": "(GMT+01:00) Amsterdam", "value": "Amsterdam"}]}}, {"data": {"timezone": "Amsterdam"}}])";

// A device row with complete and matching network settings, so that a form filled from it is
// accepted as long as the zone is listed. The two parameters are what the tests vary. The caller
// passes the item to a model, which then owns it.
QStandardItem *SystemRow(bool dhcp, const QString &timezone)
{
    auto *item = new QStandardItem;
    item->setData(dhcp, LMX_ROLE_DHCP);
    item->setData(QStringLiteral("192.0.2.21"), LMX_ROLE_IP);
    item->setData(QStringLiteral("255.255.255.0"), LMX_ROLE_MASK);
    item->setData(QStringLiteral("192.0.2.1"), LMX_ROLE_GATEWAY);
    item->setData(QStringLiteral("192.0.2.53"), LMX_ROLE_DNS);
    item->setData(timezone, LMX_ROLE_TIMEZONE);
    item->setData(QStringLiteral("enu"), LMX_ROLE_LANGUAGE);
    item->setData(QStringLiteral("3.0.0-2100"), LMX_ROLE_VERSION);
    return item;
}

}  // namespace

// Follows one form through its states: new, filled from the hidden fields of the information form
// with DHCP, filled again as a manual device, and switched back by the user.
void tst_LumenboxRules::systemFormNewAndJson()
{
    LumenboxController controller(nullptr);
    controller.TakeTimezoneReply(true, ParseJsonOk(kZones));
    LumenboxSystemForm form(nullptr, &controller);
    // A new device starts with DHCP, so its four address fields are disabled, and with the
    // server's own zone. It can be accepted without any entry.
    QVERIFY(form.GetDhcpRadio()->isChecked());
    for (BorvLineEdit *field : {form.GetIpEdit(), form.GetMaskEdit(), form.GetGatewayEdit(), form.GetDnsEdit()}) {
        QVERIFY(!field->isEnabled());
    }
    QCOMPARE(form.GetTimezoneCombo()->currentData().toString(), QStringLiteral("Amsterdam"));
    QVERIFY(!form.IsLocked());
    // The addresses go also in DHCP mode.
    form.InitByHiddenField({{QStringLiteral("dhcp"), true}, {QStringLiteral("ip"), QStringLiteral("192.0.2.5")},
                            {QStringLiteral("mask"), QStringLiteral("255.255.255.0")}});
    Json::Value out(Json::objectValue);
    // The object already has a "dhcp" of another kind. The form must replace it with its own text,
    // as the same object passes through both forms when a device is added.
    out["dhcp"] = 1;
    form.GetJsonData(out);
    QCOMPARE(QString::fromStdString(out["dhcp"].asString()), QStringLiteral("DHCP"));
    QCOMPARE(QString::fromStdString(out["newIP"].asString()), QStringLiteral("192.0.2.5"));
    QCOMPARE(QString::fromStdString(out["subnet"].asString()), QStringLiteral("255.255.255.0"));
    QCOMPARE(QString::fromStdString(out["timezone"].asString()), QStringLiteral("Amsterdam"));
    QVERIFY(!out["language"].asString().empty());
    // A missing "dhcp" is a manual device: the fields with the texts they had.
    form.InitByHiddenField({{QStringLiteral("ip"), QStringLiteral("192.0.2.6")}});
    QVERIFY(form.GetManualRadio()->isChecked() && form.GetIpEdit()->isEnabled());
    form.GetJsonData(out);
    QCOMPARE(QString::fromStdString(out["dhcp"].asString()), QStringLiteral("manual"));
    QCOMPARE(QString::fromStdString(out["subnet"].asString()), QString());
    // Back to DHCP: the error marks go with the fields.
    QVERIFY(form.IsLocked());
    QVERIFY(!form.GetMaskEdit()->IsLegal());
    // A click is used so that the change takes the user's way through the button's signals. The
    // disabled fields no longer count, so neither a mark nor the lock may remain.
    form.GetDhcpRadio()->click();
    QVERIFY(form.GetMaskEdit()->IsLegal() && !form.GetMaskEdit()->isEnabled());
    QVERIFY(!form.IsLocked());
}

// The DNS row needs two builds: 2057 in the device and 4084 in the server. Each row has one of
// them just below or at its limit. A device without a version gets the row even with the server
// build 1.
void tst_LumenboxRules::systemFormDns_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("shown");
    QTest::newRow("build 2056") << "3.0.0-2056" << "9.0.0-5000" << false;
    QTest::newRow("build 2057, server 4083") << "3.0.0-2057" << "9.0.0-4083" << false;
    QTest::newRow("build 2057, server 4084") << "3.0.0-2057" << "9.0.0-4084" << true;
    QTest::newRow("no version") << "" << "9.0.0-0001" << true;
}

void tst_LumenboxRules::systemFormDns()
{
    QFETCH(QString, device);
    QFETCH(QString, server);
    QFETCH(bool, shown);
    // Set before the form is made and filled, since the form decides about the row by this value.
    GlobalStore::GetGlobalInfo()->SetVntVersion(server);
    LumenboxController controller(nullptr);
    controller.TakeTimezoneReply(true, ParseJsonOk(kZones));
    LumenboxSystemForm form(nullptr, &controller);
    // Without "dhcp" the device is a manual one, so the fields are checked. Address, mask and
    // gateway fit together and the DNS text is cut short, so that this text is the one thing that
    // can lock the form.
    form.InitByHiddenField({{QStringLiteral("ip"), QStringLiteral("192.0.2.21")},
                            {QStringLiteral("mask"), QStringLiteral("255.255.255.0")},
                            {QStringLiteral("gateway"), QStringLiteral("192.0.2.1")},
                            {QStringLiteral("dns"), QStringLiteral("192.0.2")}, {QStringLiteral("version"), device}});
    QCOMPARE(form.IsDnsShown(), shown);
    QCOMPARE(form.GetDnsEdit()->isVisibleTo(&form), shown);
    // An invalid DNS text locks only while the row shows; an empty one never does.
    QCOMPARE(form.IsLocked(), shown);
    form.GetDnsEdit()->clear();
    QVERIFY(!form.IsLocked());
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString());
}

// Address, mask and gateway are checked as a group in manual mode, the zone in both modes. The
// first row is the sound one, and the manual rows after it each differ from it to reach one
// refusal.
void tst_LumenboxRules::systemFormLocked_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("timezone");
    QTest::addColumn<bool>("locked");
    QTest::newRow("manual, sound") << false << "192.0.2.21" << "255.255.255.0" << "192.0.2.1" << "Amsterdam" << false;
    QTest::newRow("broadcast address") << false << "192.0.2.255" << "255.255.255.0" << "192.0.2.1" << "Amsterdam"
                                       << true;
    // With this mask the device is in 192.0.2 and the gateway in 198.51.100, so the device could
    // not reach it directly.
    QTest::newRow("gateway of another subnet") << false << "192.0.2.21" << "255.255.255.0" << "198.51.100.1"
                                               << "Amsterdam" << true;
    QTest::newRow("no mask") << false << "192.0.2.21" << "" << "192.0.2.1" << "Amsterdam" << true;
    // The set bits of a mask have to stand together at the front. Here a run of zeros stands
    // between two groups of ones.
    QTest::newRow("not a mask") << false << "192.0.2.21" << "255.0.255.0" << "192.0.2.1" << "Amsterdam" << true;
    QTest::newRow("loopback is no host address") << false << "127.0.0.21" << "255.0.0.0" << "127.0.0.1"
                                                 << "Amsterdam" << true;
    // The same broadcast address, with an empty mask and gateway. With DHCP the device gets its
    // settings from the network, so what the fields hold does not matter.
    QTest::newRow("DHCP ignores the fields") << true << "192.0.2.255" << "" << "" << "Amsterdam" << false;
    QTest::newRow("a zone the server does not list, DHCP")
        << true << "192.0.2.21" << "255.255.255.0" << "192.0.2.1" << "Paris" << true;
    QTest::newRow("a zone the server does not list, manual")
        << false << "192.0.2.21" << "255.255.255.0" << "192.0.2.1" << "Paris" << true;
}

// The form is first filled from a sound row, and the texts of the table are then set over it.
// Setting a text from code also works on the fields that DHCP has disabled.
void tst_LumenboxRules::systemFormLocked()
{
    QFETCH(bool, dhcp);
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, timezone);
    QFETCH(bool, locked);
    LumenboxController controller(nullptr);
    controller.TakeTimezoneReply(true, ParseJsonOk(kZones));
    LumenboxSystemForm form(nullptr, &controller);
    QStandardItemModel rows;
    rows.appendRow(SystemRow(dhcp, timezone));
    form.InitData(QPersistentModelIndex(rows.index(0, 0)));
    form.GetIpEdit()->setText(ip);
    form.GetMaskEdit()->setText(mask);
    form.GetGatewayEdit()->setText(gateway);
    QCOMPARE(form.IsLocked(), locked);
    // In this table "Paris" is the one zone that kZones does not have. The combo box must carry
    // the mark itself, with the reason in its tooltip, so the user sees what locks the form.
    const bool zoneListed = timezone != QLatin1String("Paris");
    QCOMPARE(form.GetTimezoneCombo()->IsLegal(), zoneListed);
    if (!zoneListed) {
        QCOMPARE(form.GetTimezoneCombo()->GetToolTip(), StrTable::LoadStr(StrTable::lumenbox_system_time_zone_missing));
        // Choosing one of the server's zones lifts it.
        form.GetTimezoneCombo()->setCurrentIndex(0);
        QVERIFY(form.GetTimezoneCombo()->IsLegal());
        // The rows with the unlisted zone have sound addresses, so the zone was the only reason
        // and the whole form is free again.
        QCOMPARE(form.IsLocked(), false);
    }
}

// A form is dirty when what it would save differs from the row it was filled from. Two rows serve
// as starting points, one manual and one with DHCP, because the address fields count in manual
// mode alone.
void tst_LumenboxRules::systemFormDirty()
{
    LumenboxController controller(nullptr);
    controller.TakeTimezoneReply(true, ParseJsonOk(kZones));
    QStandardItemModel rows;
    rows.appendRow(SystemRow(false, QStringLiteral("Amsterdam")));
    rows.appendRow(SystemRow(true, QStringLiteral("Amsterdam")));
    LumenboxSystemForm manual(nullptr, &controller);
    manual.InitData(QPersistentModelIndex(rows.index(0, 0)));
    QVERIFY(!manual.IsDirty());
    QCOMPARE(manual.GetLangCombo()->CurrentLangCode(), QStringLiteral("enu"));
    // One changed address makes the form dirty. After the commit the changed text is the new
    // starting point, so the form is unchanged again without being filled anew.
    manual.GetDnsEdit()->setText(QStringLiteral("192.0.2.54"));
    QVERIFY(manual.IsDirty());
    manual.CommitChange();
    QVERIFY(!manual.IsDirty());
    LumenboxSystemForm dhcp(nullptr, &controller);
    dhcp.InitData(QPersistentModelIndex(rows.index(1, 0)));
    QVERIFY(!dhcp.IsDirty() && !dhcp.GetIpEdit()->isEnabled());
    // Switching to manual and typing an address is a change. Going back to DHCP restores the
    // starting state, although the typed address is still not the one from the row: a disabled
    // field must not ask the user to save.
    dhcp.GetManualRadio()->click();
    dhcp.GetIpEdit()->setText(QStringLiteral("192.0.2.99"));
    QVERIFY(dhcp.IsDirty());
    dhcp.GetDhcpRadio()->click();
    QVERIFY(!dhcp.IsDirty());
    // The zone counts in both modes. Index 0 is not the zone of the row, so with DHCP this alone
    // makes the form dirty.
    dhcp.GetTimezoneCombo()->setCurrentIndex(0);
    QVERIFY(dhcp.IsDirty());
}

// Supplies main with the application object that the widgets and item views in these tests need.
// The generated .moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(tst_LumenboxRules)
#include "tst_LumenboxRules.moc"
