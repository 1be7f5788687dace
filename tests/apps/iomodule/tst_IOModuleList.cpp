// The I/O module list without a server: reading module records (missing and wrongly typed
// members) into the rows' roles, the password kept for the editor alone, the counts by status
// and brand with their entry order, the filter, the records of an entry, the sort keys, the
// button states per privilege, status and selection, the "iomlist" of a command, the row's
// title, texts, heights and port table; the vendor, model and capability cache (vendor order,
// models, capability per model, its signal, the one retry after a failed vendor list); and the
// list window over a loaded reply: pushed adds, changes and deletions with the selection and
// the open rows kept, the empty hint with and without the add right. The editor's rules: the
// parameters of the connection test, the port list and the save with their journal text, the
// default port, the vendor order, the name check per server, the port data of a save, the input
// poll (replies by index and type, its pace) and the save's steps and restart flag.
#include <QtTest>

#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <algorithm>
#include <thread>

#include "apps/iomodule/IOModuleAddWizard.h"
#include "apps/iomodule/IOModuleAdvSettingPage.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleDeviceInfo.h"
#include "apps/iomodule/IOModuleDeviceInfoPage.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleEntryProxy.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModuleHistoryDelegate.h"
#include "apps/iomodule/IOModuleHistoryFilter.h"
#include "apps/iomodule/IOModuleHistoryWidget.h"
#include "apps/iomodule/IOModuleListDelegate.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "apps/iomodule/IOModulePairSetting.h"
#include "apps/iomodule/IOModulePairSettingPage.h"
#include "apps/iomodule/IOModulePortPanel.h"
#include "apps/iomodule/IOModulePortSelectPanel.h"
#include "apps/iomodule/IOModulePortSetting.h"
#include "apps/iomodule/IOModulePortSettingPage.h"
#include "apps/iomodule/IOModuleReader.h"
#include "apps/iomodule/IOModuleRules.h"
#include "apps/iomodule/IOModuleUtils.h"
#include "apps/iomodule/IoModulePairFieldSet.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace {

// The parser's result is dropped, so a typo in a fixture does not fail here. It shows later, as a
// value that does not match what the test expects.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Privileges: class 1 administrator, 2 manager, 4 viewer; operations allowed by a '0' digit.
void SetUser(int priv, bool edit, bool addDel)
{
    // Every digit starts as '1', which denies, so only the two positions below can grant anything.
    // SetUser(2, true, false) leaves '0' at position 21 and '1' at position 22, counted from 0;
    // the 40 digits keep both in range.
    QString operations(40, QLatin1Char('1'));
    operations[21] = edit ? QLatin1Char('0') : QLatin1Char('1');
    operations[22] = addDel ? QLatin1Char('0') : QLatin1Char('1');
    // Both values go into the global store and outlast the test that set them. A test that needs
    // other rights sets them itself, and init() puts the administrator with both rights back
    // before the next one.
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

QString ServerNames(int id)
{
    // The filter takes its server names through a function, and this one answers in place of the
    // real lookup. Module 2 is the only fixture module owned by server 3, so "branch" can match no
    // other; ids other than 0 and 3 have an empty name.
    return id == 3 ? QStringLiteral("Branch NVR") : id == 0 ? QStringLiteral("Host") : QString();
}

// The ids keep the order of the records, so a comparison with an expected list checks the order as
// well as the set. A record without an id shows up as 0 instead of being skipped.
QList<int> Ids(const Json::Value &modules)
{
    QList<int> ids;
    for (const Json::Value &module : modules) {
        ids.append(JsonIn(module, "id", 0));
    }
    return ids;
}

const char *const kModules = R"([
    {"id": 1, "name": "Lobby", "vendor": "Korvix", "model": "IO-8", "hostname": "10.0.0.10", "status": 1,
     "enabled": true, "owner_crv_id": 0},
    {"id": 2, "name": "dock", "vendor": "korvix", "model": "IO-4", "hostname": "10.0.0.2", "status": 3,
     "enabled": true, "owner_crv_id": 3},
    {"id": 3, "name": "Yard", "vendor": "unrecognized", "model": "", "hostname": "0.0.0.0", "status": 8,
     "enabled": true, "owner_crv_id": 0},
    {"id": 4, "name": "Gate", "vendor": "Acme", "model": "A-1", "hostname": "gate.local", "status": 7,
     "enabled": false, "owner_crv_id": 0},
    {"id": 5, "name": "Roof", "vendor": "Acme", "model": "A-2", "hostname": "10.0.0.5", "enabled": true,
     "owner_crv_id": 0}
])";

// A reply of the modules first to last, each on server 0 and in status 1.
Json::Value Generated(int first, int last)
{
    // The range includes both ends, and a first above last gives an empty list. The records are in
    // id order, so the record at position n has the id first + n, which the tests of order and of
    // steps rely on.
    Json::Value modules(Json::arrayValue);
    for (int id = first; id <= last; ++id) {
        Json::Value module(Json::objectValue);
        module["id"] = id;
        module["name"] = "Module " + std::to_string(id);
        module["vendor"] = "Acme";
        module["model"] = "A-1";
        module["hostname"] = "10.1." + std::to_string(id / 250) + "." + std::to_string(id % 250);
        module["status"] = 1;
        module["enabled"] = true;
        module["owner_crv_id"] = 0;
        modules.append(module);
    }
    Json::Value reply(Json::objectValue);
    // Swapping moves the array into the reply without copying its records, which matters for lists
    // of thousands. The local value is null afterwards and must not be used again.
    reply["modules"].swap(modules);
    return reply;
}

// The keys of two lists the same, one by one.
bool SameKeys(const QVector<IOModuleRules::Keys> &a, const QVector<IOModuleRules::Keys> &b)
{
    // The sizes are compared first because the loop reads b at a's positions; with a shorter b it
    // would read past the end.
    if (a.size() != b.size()) {
        return false;
    }
    for (int at = 0; at < a.size(); ++at) {
        const IOModuleRules::Keys &x = a.at(at);
        const IOModuleRules::Keys &y = b.at(at);
        if (x.id != y.id || x.statusEntry != y.statusEntry || x.vendor != y.vendor || x.texts != y.texts ||
            x.ownerCrvId != y.ownerCrvId) {
            return false;
        }
    }
    return true;
}

// The ids are read through the proxy, so they are the rows that pass the chosen entry and the
// filter, while the model itself may hold more.
QList<int> ShownIds(IOModuleListWidget &list)
{
    QList<int> ids;
    for (int row = 0; row < list.GetProxy()->rowCount(); ++row) {
        ids.append(list.GetProxy()->index(row, 0).data(IOMOD_ROLE_ID).toInt());
    }
    // Sorted by id, so the callers compare which modules are shown and do not depend on the list's
    // current sort order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

// QtTest runs the private slots in the order they are declared, and a slot named X_data only fills
// the table whose rows X runs through. The tests hand replies and pushes straight to the handlers,
// so none waits for a server; what they share is the global store and the API manager made once in
// initTestCase.
class tst_IOModuleList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here makes QtTest skip every test. The store has to exist before the first
        // init(), because SetUser writes into it.
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
    }
    // QtTest calls this before each test function and also before each data row, so no row
    // inherits the rights an earlier one set.
    void init() { SetUser(1, true, true); }

    void readRecord_data();
    void readRecord();
    void listReadInPlaceAsEachRecord_data();
    void listReadInPlaceAsEachRecord();
    void passwordForEditorOnly();
    void counts();
    void entryOrder_data();
    void entryOrder();
    void filter_data();
    void filter();
    void recordsOfEntry_data();
    void recordsOfEntry();
    void sortKeys_data();
    void sortKeys();
    void buttons_data();
    void buttons();
    void commandParams();
    void portTable_data();
    void portTable();
    void titleParts_data();
    void titleParts();
    void heights();
    void vendorModels();
    void capabilities_data();
    void capabilities();
    void vendorRetryAfterFailure();
    void capabilityAnswersOutOfOrder();
    void listFollowsPushes();
    void rowsGoInInSteps_data();
    void rowsGoInInSteps();
    void pushWritesItsRowsOnly_data();
    void pushWritesItsRowsOnly();
    void emptyHint_data();
    void emptyHint();
    void viewRowsMadeWithTheMenu();
    void replyReadWhereParsed();
    void filterCountsInPlace_data();
    void filterCountsInPlace();
    void brandTreeFollowsTheFilter_data();
    void brandTreeFollowsTheFilter();

    void editorParams();
    void editorDefaultPort_data();
    void editorDefaultPort();
    void editorNameTaken_data();
    void editorNameTaken();
    void editorPortData_data();
    void editorPortData();
    void editorPortOfRecord();
    void editorPollReplies_data();
    void editorPollReplies();
    void editorPollPace_data();
    void editorPollPace();
    void editorTimeServers_data();
    void editorTimeServers();
    void editorSaveSteps_data();
    void editorSaveSteps();
    void editorSearchReplies_data();
    void editorSearchReplies();
    void editorSearchSelection_data();
    void editorSearchSelection();
    void editorPairings_data();
    void editorPairings();
    void editorPairingServer_data();
    void editorPairingServer();
    void wizardPages();
    void pairingBuiltInTurns();
    void wizardSaveParams_data();
    void wizardSaveParams();
    void historyRows_data();
    void historyRows();
    void historyRowRefilled();
    void historyParams_data();
    void historyParams();
    void historyOnDisplay_data();
    void historyOnDisplay();
    void historyPush_data();
    void historyPush();
    void historyEventParam_data();
    void historyEventParam();
    void historyPortCount();
    void historyClearText_data();
    void historyClearText();
    void historyPageBeforeCounts();
};

void tst_IOModuleList::readRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    // The members differ from the defaults, so a member that is not read cannot pass by chance:
    // the status is 1 where a missing one gives 3, and there are two ports where a missing list
    // gives 0.
    const QString full = QStringLiteral(
        R"({"id": 7, "enabled": true, "name": "Lobby IO", "vendor": "Korvix", "model": "IO-8", "hostname": "10.2.0.21",
            "port": 502, "username": "admin", "password": "pw", "owner_crv_id": 3, "id_on_rec_server": 9,
            "status": 1, "enable_ntp": true, "time_server": "pool.ntp.org",
            "io_list": [{"name": "Door", "io_type": 3}, {"name": "Siren", "io_type": 1}]})");
    QTest::newRow("status") << full << int(IOMOD_ROLE_STATUS) << QVariant(1);
    QTest::newRow("name") << full << int(IOMOD_ROLE_NAME) << QVariant(QStringLiteral("Lobby IO"));
    QTest::newRow("port count") << full << int(IOMOD_ROLE_PORT_COUNT) << QVariant(2);
    QTest::newRow("owner") << full << int(IOMOD_ROLE_OWNER_CRV_ID) << QVariant(3);
    QTest::newRow("id on recording server") << full << int(IOMOD_ROLE_ID_ON_REC_SERVER) << QVariant(9);
    QTest::newRow("time server") << full << int(IOMOD_ROLE_TIME_SERVER) << QVariant(QStringLiteral("pool.ntp.org"));
    // The sort role holds its own lower case copy of the name, which lets the model sort without
    // regard to case while the name role keeps the text as it was sent.
    QTest::newRow("sort by name folds case") << full << int(IOMOD_ROLE_SORT_NAME) << QVariant(QStringLiteral("lobby io"));
    QTest::newRow("add order is the id") << full << int(IOMOD_ROLE_SORT_ADD_ORDER) << QVariant(7);
    // Missing members give the defaults; a missing status is "Disconnected".
    QTest::newRow("missing status") << QStringLiteral(R"({"id": 1})") << int(IOMOD_ROLE_STATUS) << QVariant(3);
    QTest::newRow("missing ports") << QStringLiteral(R"({"id": 1})") << int(IOMOD_ROLE_PORT_COUNT) << QVariant(0);
    // A missing list stays an invalid value, which tells it from a list that is there and empty.
    // The port count does not make that difference: it is 0 either way.
    QTest::newRow("missing port list is invalid")
        << QStringLiteral(R"({"id": 1})") << int(IOMOD_ROLE_IO_LIST) << QVariant();
    // A member of another type reads as missing.
    QTest::newRow("status as text") << QStringLiteral(R"({"status": "1"})") << int(IOMOD_ROLE_STATUS) << QVariant(3);
    QTest::newRow("name as number") << QStringLiteral(R"({"name": 31})") << int(IOMOD_ROLE_NAME)
                                    << QVariant(QString());
    QTest::newRow("port as text") << QStringLiteral(R"({"port": "80"})") << int(IOMOD_ROLE_PORT) << QVariant(0);
    QTest::newRow("enabled as text") << QStringLiteral(R"({"enabled": "yes"})") << int(IOMOD_ROLE_ENABLED)
                                     << QVariant(false);
    // A number is accepted where a flag is expected: 1 reads as true here, while the text "yes" in
    // the row above reads as false. A stricter reader would switch such a module's time server
    // off.
    QTest::newRow("flag as number") << QStringLiteral(R"({"enable_ntp": 1})") << int(IOMOD_ROLE_ENABLE_NTP)
                                    << QVariant(true);
    QTest::newRow("port list as text") << QStringLiteral(R"({"io_list": "none"})") << int(IOMOD_ROLE_PORT_COUNT)
                                       << QVariant(0);
    QTest::newRow("vendor as array") << QStringLiteral(R"({"vendor": ["Acme"]})") << int(IOMOD_ROLE_VENDOR)
                                     << QVariant(QString());
    // Only objects count as ports. Of the three elements the number and the text are dropped, so
    // the count is 1 and not 3.
    QTest::newRow("ports that are no objects") << QStringLiteral(R"({"io_list": [1, {"name": "A"}, "x"]})")
                                               << int(IOMOD_ROLE_PORT_COUNT) << QVariant(1);
}

void tst_IOModuleList::readRecord()
{
    QFETCH(QString, record);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    // A role that is not in the map gives an invalid QVariant, which is what the row for the
    // missing port list compares with.
    const QMap<int, QVariant> roles = IOModuleReader::ItemRoles(IOModuleReader::ReadModule(Parse(record)));
    QCOMPARE(roles.value(role), value);
    // The open state belongs to the row and not to the record. If the reader gave a value for it,
    // every push that rewrites a row would also close or open it; listFollowsPushes depends on
    // this.
    QVERIFY(!roles.contains(IOMOD_ROLE_EXPANDED));
}

// A list is read in place (the reply's records taken, never copied): each record ends as the
// reader of one record gives it, members of another type gone, texts cut, ports read, elements
// that are no object left out; and every record of a list of the server's size is kept.
void tst_IOModuleList::listReadInPlaceAsEachRecord_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("whole records") << QString::fromLatin1(kModules);
    // Some values are nearly right: a port with a fraction, a flag as the status, and an owner id
    // of 4294967295, which does not fit a signed 32-bit integer. The rows name no expected result,
    // because the reader of a single record serves as the reference.
    QTest::newRow("members of other types")
        << R"([{"id": "4", "name": 7, "enabled": 1, "port": 80.5, "status": true, "path": {"a": 1},
                "update_time": 1767225600, "is_deleted": null, "hostname": ["x"], "owner_crv_id": 4294967295,
                "enable_ntp": 0, "time_server": false, "extra": 1, "io_list": {"idx": 0}},
               {"id": 2, "status_flags": [1], "cap_file_path": 3.5}])";
    QTest::newRow("ports") << R"([{"id": 1, "io_list": [3, {"idx": "0", "name": 4, "io_type": 3, "current_state": true,
                                   "trigger_state": 2, "io_list": [], "keep": 1}, null, {"trigger_state": 0}]},
                              {"id": 2, "io_list": []}])";
    QTest::newRow("elements that are no record") << R"([1, null, "x", {"id": 3}, [], {"id": 5, "name": "E"}])";
    // The name is 1030 characters but 2060 bytes in UTF-8, since each é takes two bytes, while the
    // path is 1100 of both. Wherever the reader cuts, reading in place must end at the same point
    // as reading one record. The pattern uses %1 twice, so the port's name is just as long.
    QTest::newRow("long texts")
        << QStringLiteral(R"([{"id": 1, "name": "%1", "path": "%2", "io_list": [{"name": "%1"}]}])")
               .arg(QString(1030, QChar(0x00e9)), QString(1100, QLatin1Char('p')));
    // An object in place of the list leaves the reference an empty array, so the readers must
    // answer with an empty array as well and not with null.
    QTest::newRow("no list") << R"({"id": 1})";
}

void tst_IOModuleList::listReadInPlaceAsEachRecord()
{
    QFETCH(QString, list);
    const Json::Value parsed = Parse(list);
    // The reference result is built one record at a time with ReadModule. A null answer means that
    // the element was no record, and it leaves no gap in the list.
    Json::Value each(Json::arrayValue);
    if (parsed.isArray()) {
        for (const Json::Value &record : parsed) {
            const Json::Value read = IOModuleReader::ReadModule(record);
            if (!read.isNull()) {
                each.append(read);
            }
        }
    }
    QCOMPARE(IOModuleReader::ReadModules(parsed), each);
    Json::Value data(Json::objectValue);
    data["modules"] = parsed;
    data["total"] = 3;
    // The reply is changed by this call: the records are taken out of it with their member, and
    // the other members, such as the total, stay for the caller.
    QCOMPARE(IOModuleReader::TakeEnumReply(data), each);
    QVERIFY(!data.isMember("modules"));
    QCOMPARE(data["total"].asInt(), 3);
    // Read in place with the keys: the same records, each with its own keys.
    Json::Value withKeys = parsed;
    // The read replaces the list it is given with the records as read, which is why it works on a
    // copy here. The keys come back at the same positions as the records that were kept.
    const QVector<IOModuleRules::Keys> keys = IOModuleRules::TakeModulesWithKeys(withKeys);
    QCOMPARE(withKeys, each);
    QVERIFY(SameKeys(keys, IOModuleRules::KeysOfAll(each)));

    // A list of the server's size keeps every record.
    Json::Value large = Generated(1, 10000)["modules"];
    IOModuleReader::TakeModules(large);
    QCOMPARE(large.size(), Json::ArrayIndex(10000));
    // Checking the last record as well as the size shows that the tail was read too: position 9999
    // holds id 10000.
    QCOMPARE(JsonIn(large[9999], "id", 0), 10000);

    // Read in parts on several threads: elements that are no record, members of another type
    // and long texts in every part, the order and each record's keys as one thread reads them.
    Json::Value mixed = Generated(1, 5000)["modules"];
    // Every seventh element becomes something that is no record: null at even positions (0, 14,
    // 28) and a number at odd ones (7, 21). That hits 715 of the 5000, so 4285 records remain, and
    // dropped elements fall into any part the list is split into.
    for (Json::ArrayIndex at = 0; at < mixed.size(); at += 7) {
        mixed[at] = at % 2 ? Json::Value(int(at)) : Json::Value();
    }
    // The second set of positions is 3, 14, 25 and so on. Position 14 belongs to both loops and is
    // null by now.
    for (Json::ArrayIndex at = 3; at < mixed.size(); at += 11) {
        // The elements replaced above must stay as they are: setting a member on null would turn
        // it back into an object, and on a number it is an error in the JSON library.
        if (!mixed[at].isObject()) {
            continue;
        }
        mixed[at]["vendor"] = 5;
        mixed[at]["name"] = std::string(1100, 'n');
        mixed[at]["status"] = "1";
    }
    // The copy is taken before either read, because both change the list they are given. Copied
    // later, it would hold records that had already been read, and the comparison would say
    // nothing.
    Json::Value alone = mixed;
    IOModuleReader::TakeModules(alone);
    const QVector<IOModuleRules::Keys> mixedKeys = IOModuleRules::TakeModulesWithKeys(mixed);
    QCOMPARE(mixed.size(), alone.size());
    QVERIFY(mixed == alone);
    QVERIFY(SameKeys(mixedKeys, IOModuleRules::KeysOfAll(alone)));
}

void tst_IOModuleList::passwordForEditorOnly()
{
    const Json::Value module =
        IOModuleReader::ReadModule(Parse(QStringLiteral(R"({"id": 4, "name": "Gate", "password": "s3cret-pw"})")));
    // The role does carry the password, since the editor fills its field from the row. Whatever
    // writes roles to a log or paints them therefore has to leave this one out itself.
    QCOMPARE(IOModuleReader::ItemRoles(module).value(IOMOD_ROLE_PASSWORD).toString(), QStringLiteral("s3cret-pw"));
    const std::string logged = IOModuleReader::LogText(module);
    QVERIFY(logged.find("s3cret-pw") == std::string::npos);
    // The name must be there, otherwise an empty log text would pass the check above.
    QVERIFY(logged.find("Gate") != std::string::npos);
    // What the row paints holds no password either.
    QStandardItemModel model;
    auto *item = new QStandardItem;
    IOModuleReader::CvtJsonValToStdItem(module, item);
    // The model owns the item from here on, so the test does not delete it. The same holds for the
    // other tests that fill a model this way.
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    const IOModuleRules::TitleParts parts = IOModuleListDelegate::TitlePartsOf(index);
    QVERIFY(!parts.name.contains(QStringLiteral("s3cret")) && !parts.status.contains(QStringLiteral("s3cret")));
}

void tst_IOModuleList::counts()
{
    const Json::Value counts = IOModuleRules::CountCategByJson(IOModuleReader::ReadModules(Parse(kModules)));
    // The entry "-1" is the whole list. Status 1 has Lobby, 3 has dock and also Roof, which sent
    // no status, 7 has Gate, and Yard's status 8 is counted under 12. Brands are told apart by
    // case, so "Korvix" and "korvix" have one each.
    const Json::Value expected = Parse(QStringLiteral(
        R"({"total": 5, "iomodule_status": {"-1": 5, "1": 1, "3": 2, "7": 1, "12": 1},
            "iomodule_brand": {"-1": 5, "Korvix": 1, "korvix": 1, "unrecognized": 1, "Acme": 2}})"));
    // Both sides are compared as written text, so a mismatch prints the two trees in full.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(counts)), QString::fromStdString(VTRYJson::Write(expected)));
    // The validator answers 0 when the value fits the rule. The tree without any module has to fit
    // too, since the list is in that state before its first reply.
    QCOMPARE(VTRYJson::Validate(IOModuleRules::GetJsonCategRule(), counts), 0);
    QCOMPARE(VTRYJson::Validate(IOModuleRules::GetJsonCategRule(), IOModuleRules::CreateEmptyCateg()), 0);
    // A brand count of another type breaks the rule.
    Json::Value broken = counts;
    // One count given as text is enough to break the rule, which shows that the members under the
    // brands are checked and not only the outer object.
    broken["iomodule_brand"]["Acme"] = "2";
    QVERIFY(VTRYJson::Validate(IOModuleRules::GetJsonCategRule(), broken) != 0);
}

void tst_IOModuleList::entryOrder_data()
{
    QTest::addColumn<bool>("byStatus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("expected");
    // Only 1, 3 and 7 have a rank of their own, and the others share the last one. In the input
    // "12" stands before "-1", and the stable sort leaves them that way.
    QTest::newRow("status") << true << QStringList{"12", "7", "-1", "3", "1"} << QStringList{"1", "3", "7", "12", "-1"};
    // Brands are compared by character code, in which upper case letters come before lower case
    // ones: "Zentro" precedes "acme". This differs from the editor's vendor list, which folds
    // case.
    QTest::newRow("brand: upper case first, unrecognized last")
        << false << QStringList{"unrecognized", "korvix", "Zentro", "Korvix", "acme"}
        << QStringList{"Korvix", "Zentro", "acme", "korvix", "unrecognized"};
}

void tst_IOModuleList::entryOrder()
{
    QFETCH(bool, byStatus);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, expected);
    std::vector<std::string> sorted;
    for (const QString &key : keys) {
        sorted.push_back(key.toStdString());
    }
    // The sort has to be stable because the status comparison has ties; with std::sort the order
    // of "12" and "-1" would be left open and the row could fail now and then.
    std::stable_sort(sorted.begin(), sorted.end(), [byStatus](const std::string &a, const std::string &b) {
        return byStatus ? IOModuleRules::CategoryCompareStatus(a, b) : IOModuleRules::CategoryCompareBrand(a, b);
    });
    QStringList got;
    for (const std::string &key : sorted) {
        got.append(QString::fromStdString(key));
    }
    QCOMPARE(got, expected);
    // A comparison that answered true both ways for two equal entries would break what the
    // standard sort requires of it, and the result would be undefined.
    if (byStatus) {
        // The rest ranks alike: neither goes first.
        QVERIFY(!IOModuleRules::CategoryCompareStatus("-1", "12") && !IOModuleRules::CategoryCompareStatus("12", "-1"));
    }
}

void tst_IOModuleList::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty passes all") << QString() << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("name, any case") << QStringLiteral("DOCK") << QList<int>{2};
    QTest::newRow("vendor") << QStringLiteral("acme") << QList<int>{4, 5};
    QTest::newRow("model") << QStringLiteral("IO-4") << QList<int>{2};
    QTest::newRow("address") << QStringLiteral("10.0.0.1") << QList<int>{1};
    QTest::newRow("unknown address") << QStringLiteral("unknown") << QList<int>{3};
    QTest::newRow("part of the unknown address") << QStringLiteral("0.0.0") << QList<int>{1, 2, 3, 5};
    QTest::newRow("owner server") << QStringLiteral("branch") << QList<int>{2};
    QTest::newRow("nothing") << QStringLiteral("no such module") << QList<int>{};
}

void tst_IOModuleList::filter()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    const Json::Value modules = IOModuleReader::ReadModules(Parse(kModules));
    // The records come back in the order of the list. The comparison below works on positions,
    // because that is what the list keeps in place of copied records.
    QCOMPARE(Ids(IOModuleRules::FilterModules(modules, text, &ServerNames)), ids);
    // The list filters over the keys it keeps per module: the same positions.
    QCOMPARE(IOModuleRules::FilterKeys(IOModuleRules::KeysOfAll(modules), text, &ServerNames),
             IOModuleRules::FilterIndexes(modules, text, &ServerNames));
}

void tst_IOModuleList::recordsOfEntry_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("ids");
    // The number of records per entry has to agree with the counts above for the same fixture: 5
    // for "-1", 1 for status 1, 2 for status 3 and 1 for 12. If they drift apart, an entry
    // announces a number other than the rows it shows.
    QTest::newRow("all") << "iomodule_status" << "-1" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("normal") << "iomodule_status" << "1" << QList<int>{1};
    QTest::newRow("disconnected, also without status") << "iomodule_status" << "3" << QList<int>{2, 5};
    // An entry's key is not always a status of a record: "12" collects the statuses without an
    // entry of their own, here Yard's 8.
    QTest::newRow("unrecognized under others") << "iomodule_status" << "12" << QList<int>{3};
    QTest::newRow("brand exact") << "iomodule_brand" << "korvix" << QList<int>{2};
    // A category the rules do not know gives no records at all, and not the whole list.
    QTest::newRow("unknown category") << "other" << "1" << QList<int>{};
}

void tst_IOModuleList::recordsOfEntry()
{
    QFETCH(QString, categ);
    QFETCH(QString, entry);
    QFETCH(QList<int>, ids);
    const Json::Value modules = IOModuleReader::ReadModules(Parse(kModules));
    QCOMPARE(Ids(IOModuleRules::RecordsOfEntry(modules, categ.toStdString(), entry.toStdString())), ids);
}

void tst_IOModuleList::sortKeys_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("address: numeric, names after") << int(SORT_BY_IP) << QList<int>{3, 2, 5, 1, 4};
    // With case folded the order is dock, Gate, Lobby, Roof, Yard. By character code "dock" would
    // be last, since it is the only name in lower case.
    QTest::newRow("name, case folded") << int(SORT_BY_NAME) << QList<int>{2, 4, 1, 5, 3};
    QTest::newRow("creation") << int(SORT_BY_ADD_ORDER) << QList<int>{1, 2, 3, 4, 5};
}

void tst_IOModuleList::sortKeys()
{
    QFETCH(int, role);
    QFETCH(QList<int>, ids);
    QStandardItemModel model;
    for (const Json::Value &module : IOModuleReader::ReadModules(Parse(kModules))) {
        auto *item = new QStandardItem;
        IOModuleReader::CvtJsonValToStdItem(module, item);
        model.appendRow(item);
    }
    // The sort reads a key that was stored in the role when the item was filled. Whoever changes a
    // name or an address in a row has to write its sort role too, or the row keeps its old place.
    model.setSortRole(role);
    model.sort(0, Qt::AscendingOrder);
    QList<int> got;
    for (int row = 0; row < model.rowCount(); ++row) {
        got.append(model.item(row)->data(IOMOD_ROLE_ID).toInt());
    }
    QCOMPARE(got, ids);
}

void tst_IOModuleList::buttons_data()
{
    QTest::addColumn<bool>("addDel");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QList<bool>>("enabled");
    // add, del, edit, enable menu, enable, disable
    QTest::addColumn<QList<bool>>("states");
    // Adding needs no selection and depends on the right alone; the other five buttons need at
    // least one module.
    QTest::newRow("nothing selected") << true << true << true << QList<int>{} << QList<bool>{}
                                      << QList<bool>{true, false, false, false, false, false};
    QTest::newRow("one enabled") << true << true << true << QList<int>{1} << QList<bool>{true}
                                 << QList<bool>{true, true, true, true, false, true};
    // Edit works on one module, so two rows switch it off. Enable and disable are both on because
    // the selection holds a module for each: the one in status 7 can be enabled, the other
    // disabled.
    QTest::newRow("enabled and disabled, two rows") << true << true << true << QList<int>{1, 7}
                                                    << QList<bool>{true, false}
                                                    << QList<bool>{true, true, false, true, true, true};
    // One module in status 10 is enough to take delete and the enable menu away from the whole
    // selection, even though the other module alone would allow them.
    QTest::newRow("server disconnected among others") << true << true << true << QList<int>{1, 10}
                                                      << QList<bool>{true, true}
                                                      << QList<bool>{true, false, false, false, false, false};
    // Selected alone, a module in status 10 can still be edited; delete, enable and disable stay
    // off.
    QTest::newRow("server disconnected alone keeps edit") << true << true << true << QList<int>{10}
                                                          << QList<bool>{true}
                                                          << QList<bool>{true, false, true, false, false, false};
    // Without the manager privilege edit and the enable menu are off even though the edit right is
    // there, while add and delete follow their own right.
    QTest::newRow("no manager") << true << true << false << QList<int>{1} << QList<bool>{true}
                                << QList<bool>{true, true, false, false, false, false};
    QTest::newRow("no add or delete") << false << true << true << QList<int>{7} << QList<bool>{false}
                                      << QList<bool>{false, false, true, true, true, false};
    // The missing edit right switches off the edit button alone. Enable and disable hang on the
    // manager privilege, so disable stays on for this enabled module.
    QTest::newRow("no edit") << true << false << true << QList<int>{1} << QList<bool>{true}
                             << QList<bool>{true, true, false, true, false, true};
}

void tst_IOModuleList::buttons()
{
    QFETCH(bool, addDel);
    QFETCH(bool, edit);
    QFETCH(bool, manager);
    QFETCH(QList<int>, statuses);
    QFETCH(QList<bool>, enabled);
    QFETCH(QList<bool>, states);
    IOModuleRules::Privileges privileges;
    privileges.addDel = addDel;
    privileges.edit = edit;
    privileges.manager = manager;
    QList<IOModuleRules::Selected> selected;
    // The two lists describe the same modules by position, so a data row has to give them the same
    // length.
    for (int i = 0; i < statuses.size(); ++i) {
        IOModuleRules::Selected module;
        module.status = statuses.at(i);
        module.enabled = enabled.at(i);
        selected.append(module);
    }
    const IOModuleRules::ButtonStates got = IOModuleRules::ButtonRule(privileges, selected);
    // The states are put into a list in the order the data rows use: add, delete, edit, enable
    // menu, enable, disable.
    QCOMPARE((QList<bool>{got.add, got.del, got.edit, got.enableMenu, got.enable, got.disable}), states);
}

void tst_IOModuleList::commandParams()
{
    // The ids are joined with commas, without blanks and in the order given, not sorted.
    QCOMPARE(JsonIn(IOModuleRules::CommandParams({24, 3, 1001}), "iomlist", ""), std::string("24,3,1001"));
    // Without a selection the member is still sent, as an empty text. The default "x" would come
    // back if the member were missing, so the two cases cannot be confused.
    QCOMPARE(JsonIn(IOModuleRules::CommandParams({}), "iomlist", "x"), std::string(""));
}

void tst_IOModuleList::portTable_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("active");
    // For an input the current state decides whether it is active; for an output it is the trigger
    // state. Either one missing counts as inactive.
    QTest::newRow("active input") << R"({"name": "Door", "io_type": 3, "current_state": 1})" << "Door"
                                  << "Digital Input" << true;
    QTest::newRow("input at 0") << R"({"name": "Door", "io_type": 3, "current_state": 0})" << "Door"
                                << "Digital Input" << false;
    QTest::newRow("input without state") << R"({"name": "Door", "io_type": 3})" << "Door" << "Digital Input"
                                         << false;
    QTest::newRow("triggered output") << R"({"name": "Horn", "io_type": 1, "trigger_state": true})" << "Horn"
                                      << "Digital Output" << true;
    QTest::newRow("output without trigger") << R"({"name": "Horn", "io_type": 1})" << "Horn" << "Digital Output"
                                            << false;
    // With a type that is neither input nor output, the current state of 1 is not taken as active.
    // A missing name or type is shown as two dashes, so the table's cells are not left blank.
    QTest::newRow("unknown type, no name") << R"({"io_type": 5, "current_state": 1})" << "--" << "--" << false;
}

void tst_IOModuleList::portTable()
{
    QFETCH(QString, port);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(bool, active);
    Json::Value ports(Json::arrayValue);
    // The port goes through the reader first, as it does in a real record, so the table is tested
    // with members that were already checked for their type.
    ports.append(IOModuleReader::ReadPort(Parse(port)));
    const QList<IOModuleRules::PortRow> rows = IOModuleRules::GetTableContent(ports);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).name, name);
    QCOMPARE(rows.at(0).type, type);
    QCOMPARE(rows.at(0).active, active);
    QCOMPARE(IOModuleRules::GetStatusRichText(active, QStringLiteral("#0a0"), QStringLiteral("#999")),
             active ? QStringLiteral("<span style=\"color:#0a0\">Active</span>")
                    : QStringLiteral("<span style=\"color:#999\">Inactive</span>"));
}

void tst_IOModuleList::titleParts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<int>("nameKind");
    QTest::addColumn<bool>("statusShown");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<int>("statusKind");
    // A module in status 1 shows its name alone. The status text and kind of this row are
    // placeholders, which the test does not compare.
    QTest::newRow("normal: name alone") << 1 << "Lobby" << "Lobby" << int(IOModuleRules::TEXT_NORMAL) << false
                                        << QString() << int(IOModuleRules::TEXT_MUTED);
    QTest::newRow("disabled: both muted") << 7 << "Lobby" << "Lobby" << int(IOModuleRules::TEXT_MUTED) << true
                                          << "Disabled" << int(IOModuleRules::TEXT_MUTED);
    QTest::newRow("disconnected in red") << 3 << "Lobby" << "Lobby" << int(IOModuleRules::TEXT_NORMAL) << true
                                         << "Disconnected" << int(IOModuleRules::TEXT_ERROR);
    // Status 10 has a text of its own meaning: the server cannot be reached, so the module's state
    // is given as "Unknown" and not as "Disconnected".
    QTest::newRow("server disconnected: Unknown") << 10 << "Lobby" << "Lobby" << int(IOModuleRules::TEXT_NORMAL)
                                                  << true << "Unknown" << int(IOModuleRules::TEXT_ERROR);
    // The missing name wins over the disabled state: the "Unknown" put in its place keeps the
    // error colour, although a disabled module's name is muted otherwise.
    QTest::newRow("no name, disabled") << 7 << "" << "Unknown" << int(IOModuleRules::TEXT_ERROR) << true
                                       << "Disabled" << int(IOModuleRules::TEXT_MUTED);
    QTest::newRow("unrecognized") << 8 << "Yard" << "Yard" << int(IOModuleRules::TEXT_NORMAL) << true
                                  << "Unrecognized" << int(IOModuleRules::TEXT_MUTED);
}

void tst_IOModuleList::titleParts()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QString, shownName);
    QFETCH(int, nameKind);
    QFETCH(bool, statusShown);
    QFETCH(QString, statusText);
    QFETCH(int, statusKind);
    const IOModuleRules::TitleParts parts = IOModuleRules::GetTitleParts(status, name);
    QCOMPARE(parts.name, shownName);
    QCOMPARE(int(parts.nameKind), nameKind);
    QCOMPARE(parts.statusShown, statusShown);
    // With the status hidden, its text and kind have no meaning, and the rules may leave anything
    // in them.
    if (statusShown) {
        QCOMPARE(parts.status, statusText);
        QCOMPARE(int(parts.statusKind), statusKind);
    }
}

void tst_IOModuleList::heights()
{
    QStandardItemModel model;
    const Json::Value modules = IOModuleReader::ReadModules(Parse(QStringLiteral(
        R"([{"id": 1, "io_list": [{"io_type": 3}, {"io_type": 1}, {"io_type": 1}]}, {"id": 2}])")));
    for (const Json::Value &module : modules) {
        auto *item = new QStandardItem;
        IOModuleReader::CvtJsonValToStdItem(module, item);
        model.appendRow(item);
    }
    IOModuleListDelegate delegate(nullptr);
    QStyleOptionViewItem option;
    const IOModuleRules::Heights parts = IOModuleListDelegate::SkinHeights();
    // The heights come from the skin. If the table row or the grid line were 0, an open row with
    // three ports would be as high as one without, and the sums below would hold without proving
    // anything.
    QVERIFY(parts.row > 0 && parts.tableRow > 0 && parts.gridLine > 0);
    const QModelIndex three = model.index(0, 0);
    const QModelIndex none = model.index(1, 0);
    // A closed row has the plain height however many ports its module has.
    QCOMPARE(delegate.sizeHint(option, three).height(), parts.row);
    // A module without ports can be opened too, and its table then consists of the header row
    // alone.
    QVERIFY(delegate.IsShowExpListBtn(none));
    // The role in the model is the open state: the height is worked out from it each time it is
    // asked for, so setting it is all that opening a row takes here.
    model.setData(three, true, IOMOD_ROLE_EXPANDED);
    model.setData(none, true, IOMOD_ROLE_EXPANDED);
    const int header = delegate.sizeHint(option, none).height();
    // An open row without ports is the closed height plus the gap, the model line, the title with
    // its gap, the table's header row with its grid line, and the bottom margin.
    QCOMPARE(header, parts.row + parts.gap + parts.modelLine + parts.titleGap + parts.title + parts.tableRow +
                         parts.gridLine + parts.bottom);
    // Each port adds one table row and one grid line to that, so three ports add three of both.
    // Painting must place the rows by the same parts, or the last one is cut off.
    QCOMPARE(delegate.sizeHint(option, three).height(), header + 3 * (parts.tableRow + parts.gridLine));
    QVERIFY(IOModuleListDelegate::TableContentOf(none).isEmpty());
    QCOMPARE(IOModuleListDelegate::TableContentOf(three).size(), 3);
}

void tst_IOModuleList::vendorModels()
{
    IOModuleGlobalInfo info(nullptr);
    // The reply handler is called directly, as if the server had answered; the object has made no
    // request before.
    info.EnumVendorModelBack(true,
                             Parse(QStringLiteral(R"({"IOModel": [{"vendor": "acme", "model_no": "A-1"},
                                 {"vendor": "Zentro", "model_no": "Z-0"}, {"vendor": "Zentro", "model_no": "ZX-2"},
                                 {"vendor": "acme", "model_no": "A-1"}]})")),
                             Json::Value(), {});
    // Each vendor is listed once, ordered by character code: "Zentro" comes before "acme" because
    // of its upper case letter.
    QCOMPARE(info.GetVendorList(), (QStringList{"Zentro", "acme"}));
    QCOMPARE(info.GetModelList(QStringLiteral("Zentro")), (QStringList{"Z-0", "ZX-2"}));
    // Models are not made unique as vendors are: the reply names A-1 twice and the list holds it
    // twice, in the order of the reply.
    QCOMPARE(info.GetModelList(QStringLiteral("acme")), (QStringList{"A-1", "A-1"}));
    QVERIFY(info.GetModelList(QStringLiteral("Nobody")).isEmpty());
    // An invalid reply adds nothing.
    info.EnumVendorModelBack(true, Parse(QStringLiteral(R"({"IOModel": [{"vendor": 5, "model_no": "X"}]})")),
                             Json::Value(), {});
    // The vendor is a number in that reply, so the entry does not count, and the vendors read
    // earlier are still there.
    QCOMPARE(info.GetVendorList(), (QStringList{"Zentro", "acme"}));
}

void tst_IOModuleList::capabilities_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("ntp");
    QTest::newRow("time server") << true << R"({"iomoduleCap": [{"ntpCap": true, "IONum": 8}]})" << true << true;
    // The record is valid without the time server flag, so a valid record does not mean that the
    // capability is there. Callers ask for the two separately.
    QTest::newRow("without time server") << true << R"({"iomoduleCap": [{"IONum": 0}]})" << true << false;
    QTest::newRow("flag as number") << true << R"({"iomoduleCap": [{"ntpCap": 1}]})" << true << true;
    QTest::newRow("empty list") << true << R"({"iomoduleCap": []})" << false << false;
    // Only the first element is read. When it is null the record is invalid, even though a good
    // one follows.
    QTest::newRow("first element no record") << true << R"({"iomoduleCap": [null, {"ntpCap": true}]})" << false
                                             << false;
    QTest::newRow("no list") << true << R"({"other": 1})" << false << false;
    QTest::newRow("failure") << false << R"({"iomoduleCap": [{"ntpCap": true}]})" << false << false;
}

void tst_IOModuleList::capabilities()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(bool, valid);
    QFETCH(bool, ntp);
    IOModuleGlobalInfo info(nullptr);
    // A good reply is handled first, so each row starts with a valid record that has the
    // capability. The rows that expect no record thus show that the old one is cleared and not
    // kept.
    info.QueryCapCallBack(true, Parse(QStringLiteral(R"({"iomoduleCap": [{"ntpCap": true}]})")), Json::Value(), {});
    QSignalSpy refreshed(&info, &IOModuleGlobalInfo::SigCapRefreshed);
    info.QueryCapCallBack(success, Parse(reply), Json::Value(), {});
    QCOMPARE(refreshed.count(), 1);
    // The signal comes once for every answer and carries the request's success, not the validity
    // of the record: an empty list is sent as true while the record is invalid. A receiver has to
    // check both.
    QCOMPARE(refreshed.at(0).at(0).toBool(), success);
    QCOMPARE(info.IsJsonCapValid(), valid);
    QCOMPARE(info.GetCap().isNull(), !valid);
    QCOMPARE(info.IsNtpCapSupported(), ntp);
}

void tst_IOModuleList::vendorRetryAfterFailure()
{
    IOModuleGlobalInfo info(nullptr);
    // A list that arrived is never asked again.
    IOModuleGlobalInfo loaded(nullptr);
    loaded.EnumVendorModelBack(true, Parse(QStringLiteral(R"({"IOModel": [{"vendor": "A", "model_no": "1"}]})")),
                               Json::Value(), {});
    // The answer tells whether a new request went out. With a list present it is false however
    // often it is asked.
    QVERIFY(!loaded.EnsureVendorModel());
    // Nothing failed yet: nothing to ask again.
    QVERIFY(!info.EnsureVendorModel());
    // The failed answer leaves the list empty and makes the retry possible; without it the next
    // call would find nothing to repeat.
    info.EnumVendorModelBack(false, Json::Value(), Json::Value(), {});
    QVERIFY(info.GetVendorList().isEmpty());
    // The spy is made after the failure, so the one signal expected below can only come from the
    // second answer.
    QSignalSpy ready(&info, &IOModuleGlobalInfo::SigVendorModelReady);
    QVERIFY(info.EnsureVendorModel());
    QVERIFY(info.IsVendorModelLoading());
    // Once per opening, even while the second answer is out.
    QVERIFY(!info.EnsureVendorModel());
    info.EnumVendorModelBack(true, Parse(QStringLiteral(R"({"IOModel": [{"vendor": "A", "model_no": "1"}]})")),
                             Json::Value(), {});
    // The retry's answer is handled like a first one: it gives the signal and fills the vendors,
    // and after it no further request goes out.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(info.GetVendorList(), QStringList{"A"});
    QVERIFY(!info.EnsureVendorModel());
}

void tst_IOModuleList::listFollowsPushes()
{
    IOModuleListWidget list(nullptr);
    list.resize(900, 600);
    list.ApplyEnumReply(true, Parse(QStringLiteral(R"({"modules": %1})").arg(QLatin1String(kModules))));
    QStandardItemModel *model = list.GetModel();
    // The rows go into the model in later turns of the event loop, so the count has to be waited
    // for. A plain comparison right after the reply would see the rows of before.
    QTRY_COMPARE(list.GetShownRowCount(), 5);
    QVERIFY(!list.IsEmptyHintShown());
    // Row 0 is current when nothing else is selected.
    QVERIFY(list.SelectModule(4));
    // The role is set directly, as opening the row in the list would leave it. The push has to
    // rewrite this row and keep the flag.
    model->setData(list.IndexOfId(1), true, IOMOD_ROLE_EXPANDED);

    // One push changes a kept module, adds one and deletes one. The changed record has only two
    // members besides the id, so the module's vendor, address and the rest have to stay as they
    // were.
    const Json::Value push = Parse(QStringLiteral(
        R"({"iomodRecord": {"updData": {"data": {"modules": [
              {"id": 1, "name": "Lobby renamed", "status": "bad"},
              {"id": 9, "name": "New", "vendor": "Acme", "status": 1, "enabled": true}]}},
            "delData": {"data": [{"id": 2}]}}})"));
    list.SlotUpdateWebSocketData(WS_CMD_IOMOD_UPDATE, push);
    // Five rows plus the new one less the deleted one is five again, so the number says nothing by
    // itself; the checks by id that follow do.
    QTRY_COMPARE(list.GetShownRowCount(), 5);
    QVERIFY(!list.IndexOfId(2).isValid());
    QVERIFY(list.IndexOfId(9).isValid());
    const QModelIndex renamed = list.IndexOfId(1);
    QCOMPARE(renamed.data(IOMOD_ROLE_NAME).toString(), QStringLiteral("Lobby renamed"));
    // The pushed status of another type is dropped: the kept one stays.
    QCOMPARE(renamed.data(IOMOD_ROLE_STATUS).toInt(), 1);
    QVERIFY(renamed.data(IOMOD_ROLE_EXPANDED).toBool());
    // The selection is compared by id and not by row, since a deletion and an insertion can move
    // the rows around the chosen module.
    QCOMPARE(list.GetSelectedIds(), QList<int>{4});

    // Deleting the selected module: row 0 becomes current.
    list.SlotUpdateWebSocketData(WS_CMD_IOMOD_UPDATE,
                                 Parse(QStringLiteral(R"({"iomodRecord": {"delData": {"data": [{"id": 4}]}}})")));
    QTRY_COMPARE(list.GetShownRowCount(), 4);
    QCOMPARE(list.GetListView()->currentIndex().row(), 0);
    // Other commands change nothing.
    list.SlotUpdateWebSocketData(WEBSOCKET_MSG_CMD(25), push);
    QCOMPARE(list.GetShownRowCount(), 4);
    // A filter that matches nothing keeps the frame, with no row shown; the rows stay written.
    list.GetFilterBar()->setText(QStringLiteral("no such module"));
    QTRY_COMPARE(list.GetShownRowCount(), 0);
    // The filter hides rows in the proxy only. The model keeps its four, so clearing the text
    // brings them back without another reply.
    QCOMPARE(model->rowCount(), 4);
    QVERIFY(!list.IsEmptyHintShown());
    list.GetFilterBar()->setText(QString());
    QTRY_COMPARE(list.GetShownRowCount(), 4);
}

// A load of more modules than go in at once: it is counted in a turn after its own, then its rows
// go into the model kFillStepRows per turn of the event loop, the chosen entry showing them as
// they come, the chosen module chosen all along. Also when another load comes while the rows of
// one go in: its rows alone are listed after.
void tst_IOModuleList::rowsGoInInSteps_data()
{
    QTest::addColumn<bool>("loadDuringFill");
    QTest::addColumn<bool>("shared");
    QTest::newRow("a load") << false << false;
    QTest::newRow("a load handed shared") << false << true;
    QTest::newRow("a load while the rows of another go in") << true << false;
}

void tst_IOModuleList::rowsGoInInSteps()
{
    QFETCH(bool, loadDuringFill);
    QFETCH(bool, shared);
    const int step = IOModuleListWidget::kFillStepRows;
    // Three full steps and seven more rows, so the load cannot go in at once and its last step is
    // a short one.
    const int modules = 3 * step + 7;
    IOModuleListWidget list(nullptr);
    list.resize(900, 600);
    list.ApplyEnumReply(true, Parse(QStringLiteral(R"({"modules": %1})").arg(QLatin1String(kModules))));
    QTRY_COMPARE(list.GetShownRowCount(), 5);
    QVERIFY(!list.IsFillingRows());
    QVERIFY(list.SelectModule(4));
    QStandardItemModel *model = list.GetModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    // At the first insertion: the first step's rows only, shown at once.
    int rowsAtFirst = -1;
    bool fillingAtFirst = false;
    QList<int> shownAtFirst;
    QList<int> selectedAtFirst;
    // The state is copied inside the signal, because the test itself only runs again after further
    // turns. The proxy was connected to the model earlier than this handler, and Qt calls the
    // receivers in the order they were connected, so it has already taken the new rows.
    connect(model, &QAbstractItemModel::rowsInserted, &list, [&] {
        if (rowsAtFirst < 0) {
            rowsAtFirst = model->rowCount();
            fillingAtFirst = list.IsFillingRows();
            shownAtFirst = ShownIds(list);
            selectedAtFirst = list.GetSelectedIds();
        }
    });

    // The turns of the event loop, counted by a timer that fires once in each: the load is
    // counted in a turn of its own, after the load's and before its first rows (together they
    // were two steps' work in one).
    int turn = 0;
    QTimer turns;
    // A timer with the interval 0 fires whenever the event loop comes round, so the number it has
    // reached tells in which turn something happened.
    turns.setInterval(0);
    connect(&turns, &QTimer::timeout, &list, [&turn] { ++turn; });
    turns.start();
    int firstInsertTurn = -1;
    int recountTurn = -1;
    connect(model, &QAbstractItemModel::rowsInserted, &list, [&] {
        if (firstInsertTurn < 0) {
            firstInsertTurn = turn;
        }
    });
    connect(&list, &IOModuleListWidget::SigRecounted, &list, [&] {
        if (recountTurn < 0) {
            recountTurn = turn;
        }
    });

    // Exactly 300 modules, the last ids of the first load: from modules - 299 up to modules.
    // Module 4 is not among them, so the second load also takes the chosen module away.
    const int last = modules - 300 + 1;
    bool reloaded = false;
    if (loadDuringFill) {
        // After the second step's rows, in a turn of its own: another load.
        connect(model, &QAbstractItemModel::rowsInserted, &list, [&] {
            // More rows than one step means that the second step is in, with the fill still going
            // on. The flag keeps the later insertions from starting the load again.
            if (!reloaded && model->rowCount() > step) {
                reloaded = true;
                // A failed check inside a lambda leaves only the lambda. QtTest still marks the
                // test as failed, but the rest of the function goes on.
                QVERIFY(list.IsFillingRows());
                // The new load waits for a turn of its own: started right here, it would change
                // the model while the model is still telling its listeners about an insertion.
                QTimer::singleShot(0, &list, [&] { list.ApplyEnumReply(true, Generated(last, modules)); });
            }
        });
    }
    if (shared) {
        // A shared reply is const, so the list cannot take the records out of it as it may from a
        // value of its own. The steps have to be the same either way.
        list.ApplyEnumReply(true, QSharedPointer<const Json::Value>(new Json::Value(Generated(1, modules))));
    } else {
        list.ApplyEnumReply(true, Generated(1, modules));
    }
    QVERIFY(list.IsFillingRows());
    // The call has returned and nothing has been counted yet; both the count and the rows belong
    // to later turns.
    QCOMPARE(recountTurn, -1);
    QTRY_VERIFY(rowsAtFirst >= 0);
    // The model held modules 1 to 5 before, and their rows are kept and rewritten. The first step
    // therefore inserts five fewer than its size, and the total at that moment is exactly one
    // step.
    QCOMPARE(rowsAtFirst, step);
    QVERIFY(fillingAtFirst);
    QList<int> firstStep;
    for (int id = 1; id <= step; ++id) {
        firstStep.append(id);
    }
    QCOMPARE(shownAtFirst, firstStep);
    QCOMPARE(selectedAtFirst, QList<int>{4});
    // Above 0 means that at least one turn passed after the load's own; below the turn of the
    // first rows means that the count and the first step did not share a turn.
    QVERIFY2(recountTurn > 0 && recountTurn < firstInsertTurn,
             qPrintable(QStringLiteral("counted in turn %1, first rows in turn %2").arg(recountTurn).arg(firstInsertTurn)));
    // Both conditions are needed: a moment without filling could otherwise end the wait before the
    // second load had begun. In the rows without a second load the flag stays false, which is what
    // they compare with.
    QTRY_VERIFY(!list.IsFillingRows() && reloaded == loadDuringFill);
    int largest = 0;
    for (const QList<QVariant> &insertion : inserted) {
        // The signal carries the first and the last row inserted, both included, so rows 10 to 14
        // are 14 - 10 + 1 = 5.
        largest = qMax(largest, insertion.at(2).toInt() - insertion.at(1).toInt() + 1);
    }
    // Equality says two things: no insertion was larger than a step, and at least one used the
    // full step.
    QCOMPARE(largest, step);
    QList<int> expected;
    for (int id = loadDuringFill ? last : 1; id <= modules; ++id) {
        expected.append(id);
    }
    QTRY_COMPARE(ShownIds(list), expected);
    // The model has to hold no more than the expected rows. Rows left from the load that was
    // broken off would show here even if the proxy hid them.
    QCOMPARE(model->rowCount(), expected.size());
    QCOMPARE(list.IndexOfId(expected.first()).data(IOMOD_ROLE_NAME).toString(),
             QStringLiteral("Module %1").arg(expected.first()));
    if (loadDuringFill) {
        // The chosen module went: row 0 is current.
        QCOMPARE(list.GetListView()->currentIndex().row(), 0);
    } else {
        QCOMPARE(list.GetSelectedIds(), QList<int>{4});
    }
}

// A push that changes a kept module writes that module's row alone. The list is counted again
// only when the module enters or leaves the filter's set; when it moves to another status, the
// counts follow and the chosen entry gains or loses that module alone.
void tst_IOModuleList::pushWritesItsRowsOnly_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("countedAgain");
    QTest::addColumn<QList<int>>("shown");
    // The filter column is the text typed before the push, and "-1" is the entry for all modules.
    // A rename changes no count, so nothing is counted again.
    QTest::newRow("a rename") << "-1" << "" << R"({"id": 1, "name": "Lobby renamed"})" << false
                              << QList<int>{1, 2, 3, 4, 5};
    // Status 3 shows 2 and 5 before the push. Module 1 moves there from status 1 and joins them,
    // while the other two rows are not touched.
    QTest::newRow("into the chosen status") << "3" << "" << R"({"id": 1, "status": 3})" << false
                                            << QList<int>{1, 2, 5};
    QTest::newRow("out of the chosen status") << "3" << "" << R"({"id": 2, "status": 1})" << false
                                              << QList<int>{5};
    // The filter finds Gate by its vendor, which the push leaves alone, so the new name does not
    // take it out of the set.
    QTest::newRow("a change the filter still passes") << "-1" << "acme" << R"({"id": 4, "name": "Gate 2"})" << false
                                                      << QList<int>{4, 5};
    // Module 1 was found by its name alone. Called "Hall" it no longer matches, so the filter's
    // set changes and one new count is due.
    QTest::newRow("out of the filter's set") << "-1" << "lobby" << R"({"id": 1, "name": "Hall"})" << true
                                             << QList<int>{};
}

void tst_IOModuleList::pushWritesItsRowsOnly()
{
    QFETCH(QString, entry);
    QFETCH(QString, filter);
    QFETCH(QString, record);
    QFETCH(bool, countedAgain);
    QFETCH(QList<int>, shown);
    IOModuleListWidget list(nullptr);
    list.resize(900, 600);
    list.ApplyEnumReply(true, Parse(QStringLiteral(R"({"modules": %1})").arg(QLatin1String(kModules))));
    QTRY_COMPARE(list.GetShownRowCount(), 5);
    list.GetFilterBar()->setText(filter);
    // The entry is chosen after the filter is set, since the filter decides which entries have
    // something to show. The wait lets the list finish loading before anything is measured.
    list.GetCategory()->ManualSelectEntry(entry);
    QTRY_VERIFY(!list.GetCategory()->IsLoading());
    // This makes sure the entry was really chosen. If the choice had failed, the list would still
    // show all modules and a row could pass or fail for the wrong reason.
    QCOMPARE(QString::fromStdString(JsonIn(list.GetCategory()->GetCurrentEntry(), "entry", "")), entry);
    const int id = JsonIn(Parse(record), "id", 0);
    // The row number is taken before the push and stays valid after it, because a change of a kept
    // module neither inserts nor removes rows in the model.
    const int row = list.IndexOfId(id).row();
    // The spy and the counter start after the preparation, so they see what the push does and not
    // the work of loading, filtering and choosing.
    QSignalSpy changed(list.GetModel(), &QAbstractItemModel::dataChanged);
    int counted = 0;
    connect(&list, &IOModuleListWidget::SigRecounted, this, [&counted] { ++counted; });

    list.SlotUpdateWebSocketData(
        WS_CMD_IOMOD_UPDATE,
        Parse(QStringLiteral(R"({"iomodRecord": {"updData": {"data": {"modules": [%1]}}}})").arg(record)));
    QTRY_COMPARE(ShownIds(list), shown);
    QTRY_VERIFY(!list.GetCategory()->IsLoading());
    QCOMPARE(counted, countedAgain ? 1 : 0);
    QVERIFY(!changed.isEmpty());
    // Each change has to begin and end at the pushed module's row. A single signal over the whole
    // model, or one written row too many, fails here.
    for (const QList<QVariant> &change : changed) {
        QCOMPARE(change.at(0).toModelIndex().row(), row);
        QCOMPARE(change.at(1).toModelIndex().row(), row);
    }
    // The chosen entry's count is the rows it shows.
    QCOMPARE(list.GetCategory()->GetCurrentEntryCount(), shown.size());
    QCOMPARE(list.GetModel()->rowCount(), 5);
}

// A reply reaches the list read where the web API parsed it: on delivery the list takes the
// records (no read on the GUI thread, nor one more round through a worker), so the first step's
// rows go in at once, and the reply's raw records were freed on the parse thread.
void tst_IOModuleList::replyReadWhereParsed()
{
    const int step = IOModuleListWidget::kFillStepRows;
    const int modules = 3 * step + 7;
    IOModuleListWidget list(nullptr);
    list.resize(900, 600);
    list.ApplyEnumReply(true, Parse(QStringLiteral(R"({"modules": %1})").arg(QLatin1String(kModules))));
    QTRY_COMPARE(list.GetShownRowCount(), 5);
    QVERIFY(list.SelectModule(4));
    const QSharedPointer<BorvWebApiCallback> callback = list.MakeEnumCallback();
    Json::Value params(Json::objectValue);
    params["blLoadPortCurrentStatus"] = true;
    QSharedPointer<WebApiInfo> info(new WebApiInfo(QStringLiteral("BORV.Vantory.IOModule"), QStringLiteral("Enum"), 1,
                                                   0, params, {}, callback, {}, nullptr, BorvWebApi::REDIRECT_NONE));
    Json::Value reply = Generated(1, modules);
    // A number as the name tells whether the reader ran over the records: read, the name is
    // missing and the row's name is empty, which is checked at the end.
    reply["modules"][0]["name"] = 7;  // read as missing
    // The reply is copied into a shared value, which the preparation may change. The test keeps no
    // hold on the records that are taken out of it.
    info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(reply)));
    // A second thread takes the part of the thread that parses the reply. Joining it before
    // anything is read makes its changes visible here and keeps the two from touching the info at
    // the same time.
    std::thread parser([&] { callback->Prepare(*info); });
    parser.join();
    // The records as read wait inside the info for the delivery, and the raw ones have already
    // gone from the reply. The delivery therefore has to use what was prepared, as the reply no
    // longer holds it.
    QVERIFY(info->GetPrepared() != nullptr);
    QVERIFY(!info->GetReplyJson()->isMember("modules"));

    QSignalSpy inserted(list.GetModel(), &QAbstractItemModel::rowsInserted);
    // The slot is called directly, so the delivery is part of this turn. Everything checked up to
    // the next wait happens before the event loop runs again.
    callback->SlotCallback(info);
    // The delivery's own turn takes the records; the rows go in from the next, a step a turn
    // (the five kept modules rewritten in place among the first step's).
    QCOMPARE(inserted.count(), 0);
    QVERIFY(list.IsFillingRows());
    QCOMPARE(list.GetSelectedIds(), QList<int>{4});
    QTRY_VERIFY(inserted.count() >= 1);
    // Modules 1 to 5 are in the model already and only rewritten, so the first insertion is five
    // rows short of a full step.
    QCOMPARE(inserted.at(0).at(2).toInt() - inserted.at(0).at(1).toInt() + 1, step - 5);
    QTRY_COMPARE(list.GetShownRowCount(), modules);
    QCOMPARE(list.GetSelectedIds(), QList<int>{4});
    QCOMPARE(list.IndexOfId(1).data(IOMOD_ROLE_NAME).toString(), QString());
    QCOMPARE(list.IndexOfId(modules).data(IOMOD_ROLE_NAME).toString(), QStringLiteral("Module %1").arg(modules));
}

// A filter text over a standing tree changes its counts in place and sets the chosen entry's rows
// at once: no new tree, no round of the entry's records through the frame's store.
void tst_IOModuleList::filterCountsInPlace_data()
{
    QTest::addColumn<bool>("byBrand");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("treeKept");
    // The filter matches two modules by vendor, in status 7 and in none, which counts as 3. The
    // entry for all has to show both.
    QTest::newRow("all, by status") << false << "-1" << "acme" << QList<int>{4, 5} << true;
    QTest::newRow("one status") << false << "1" << "lobby" << QList<int>{1} << true;
    // A text that matches nothing brings the counts to 0 and still leaves the tree itself
    // standing.
    QTest::newRow("nothing matches") << false << "-1" << "no such module" << QList<int>{} << true;
}

void tst_IOModuleList::filterCountsInPlace()
{
    QFETCH(bool, byBrand);
    QFETCH(QString, entry);
    QFETCH(QString, filter);
    QFETCH(QList<int>, shown);
    QFETCH(bool, treeKept);
    IOModuleListWidget list(nullptr);
    list.resize(900, 600);
    list.ApplyEnumReply(true, Parse(QStringLiteral(R"({"modules": %1})").arg(QLatin1String(kModules))));
    QTRY_COMPARE(list.GetShownRowCount(), 5);
    if (byBrand) {
        list.SlotViewBrand();
        QTRY_VERIFY(!list.GetCategory()->IsLoading() && !list.IsFillingRows());
    }
    const std::string categ = byBrand ? IOModuleRules::kBrandCateg : IOModuleRules::kStatusCateg;
    list.GetCategory()->ManualSelectEntry(GetEntryId(categ, entry.toStdString(), entry.toStdString()));
    QTRY_VERIFY(!list.GetCategory()->IsLoading());
    QCOMPARE(QString::fromStdString(JsonIn(list.GetCategory()->GetCurrentEntry(), "entry", "")), entry);
    // The guarded pointer becomes null when the tree is deleted. A plain one could equal the
    // address of a new tree made in the same place and hide that the tree was replaced.
    QPointer<BorvCategoryTreeWidget> tree = list.GetCategory()->GetTreeWidget();
    int rounds = 0;
    // The signal marks a round of the entry's records through the store. It is connected after the
    // entry was chosen, so only the filter's work is counted.
    connect(&list, &IOModuleListWidget::SigLocalDataCategoryReady, this, [&rounds] { ++rounds; });

    // Setting the text tells the list within this same call, and no event loop runs before the
    // checks below. Their plain comparisons, without a wait, are what proves that the rows are set
    // at once.
    list.GetFilterBar()->setText(filter);
    // Set within the keystroke's own step.
    QCOMPARE(ShownIds(list), shown);
    QCOMPARE(rounds, 0);
    QCOMPARE(tree.data() == list.GetCategory()->GetTreeWidget(), treeKept);
    QCOMPARE(list.GetCategory()->GetCurrentEntryCount(), shown.size());
    // And back.
    list.GetFilterBar()->setText(QString());
    QTRY_VERIFY(!list.GetCategory()->IsLoading());
    // With the text cleared, the number on the entry and the rows shown have to agree again,
    // whichever entry was chosen.
    QCOMPARE(list.GetCategory()->GetCurrentEntryCount(), list.GetShownRowCount());
}

// The brand tree under a search: exactly the brands of the modules shown, with their counts, in
// the brands' order ("unrecognized" last); a module without a brand counts as unrecognized.
void tst_IOModuleList::brandTreeFollowsTheFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("entries");  // "<key> <count>", the "all" entry first
    // The sixth module is added in the test. Yard and that module make the two unrecognized ones;
    // the others are Acme twice and the two spellings of Korvix once each, which gives 6.
    QTest::newRow("no filter") << ""
                               << QStringList{"-1 6", "Acme 2", "Korvix 1", "korvix 1", "unrecognized 2"};
    QTest::newRow("one Acme module") << "gate" << QStringList{"-1 1", "Acme 1"};
    QTest::newRow("an unrecognized one") << "yard" << QStringList{"-1 1", "unrecognized 1"};
    QTest::newRow("one of no brand") << "bay" << QStringList{"-1 1", "unrecognized 1"};
    QTest::newRow("two brands") << "10.0.0" << QStringList{"-1 3", "Acme 1", "Korvix 1", "korvix 1"};
    // The entry for all modules stays with a count of 0, while brands without a match leave the
    // tree.
    QTest::newRow("nothing") << "no such module" << QStringList{"-1 0"};
}

void tst_IOModuleList::brandTreeFollowsTheFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, entries);
    IOModuleListWidget list(nullptr);
    list.resize(900, 600);
    Json::Value modules = Parse(QLatin1String(kModules));
    // Its vendor of another kind names no brand.
    modules.append(Parse(R"({"id": 6, "name": "Bay", "vendor": 7, "model": "", "hostname": "bay.local",
        "status": 1, "enabled": true, "owner_crv_id": 0})"));
    Json::Value reply(Json::objectValue);
    reply["modules"] = modules;
    list.ApplyEnumReply(true, reply);
    QTRY_COMPARE(list.GetShownRowCount(), 6);
    list.SlotViewBrand();
    QTRY_VERIFY(!list.GetCategory()->IsLoading() && !list.IsFillingRows());
    // Searched for, then cleared, then searched for again: the tree is as the last search says.
    list.GetFilterBar()->setText(QStringLiteral("Roof"));
    list.GetFilterBar()->setText(QString());
    list.GetFilterBar()->setText(filter);
    QTRY_VERIFY(!list.GetCategory()->IsLoading());
    QTreeWidget *tree = list.GetCategory()->GetTreeWidget();
    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        // The key and the number are read from the item's data and not from its painted text, in
        // the order of the tree, so the comparison covers the order of the brands too.
        shown << item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString() + QLatin1Char(' ') +
                     QString::number(item->data(CATEG_COL_COUNT, Qt::UserRole).toInt());
        // The comparison uses the key alone, so the name an entry shows is checked apart: it must
        // not be empty, also for the modules without a brand.
        QVERIFY(!item->data(CATEG_COL_NAME, Qt::UserRole).toString().isEmpty());
    }
    QCOMPARE(shown, entries);
}

void tst_IOModuleList::emptyHint_data()
{
    QTest::addColumn<bool>("addDel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("link");
    QTest::newRow("with the add right") << true << "to safeguard your environment" << true;
    QTest::newRow("without it") << false << "No I/O module available." << false;
}

void tst_IOModuleList::emptyHint()
{
    QFETCH(bool, addDel);
    QFETCH(QString, text);
    QFETCH(bool, link);
    // The rights are set before the list is made, so the list finds them already there. init()
    // puts them back for the next row.
    SetUser(2, true, addDel);
    IOModuleListWidget list(nullptr);
    list.ApplyEnumReply(true, Parse(QStringLiteral(R"({"modules": []})")));
    // With no modules there are no rows to go in, so the hint has to be there as soon as the reply
    // was applied, without waiting.
    QVERIFY(list.IsEmptyHintShown());
    QVERIFY2(list.GetEmptyHintText().contains(text), qPrintable(list.GetEmptyHintText()));
    // The link must be missing when the right is missing, or the hint would offer a step the user
    // may not take.
    QCOMPARE(list.GetEmptyHintText().contains(QStringLiteral("#IO_MODULE_LIST_ADD")), link);
    QCOMPARE(list.GetAddButton()->isEnabled(), addDel);
    // The hint's link opens the add wizard, the hint made after the list was.
    emit list.GetEmptyHint()->SigLinkActivated(QStringLiteral("#IO_MODULE_LIST_ADD"));
    // The signal is sent in both rows, also where the hint has no link. Without the add right no
    // wizard may open even then.
    QCOMPARE(list.GetLastWizard() != nullptr, addDel);
    // The test frees the wizard itself. Without the right the pointer is null, and deleting null
    // does nothing.
    delete list.GetLastWizard();
    // A failed first load says so in the list's place.
    IOModuleListWidget failed(nullptr);
    // The first reply is a failure, so there are no earlier rows to fall back on. The hint's text
    // only has to be there, since the wording belongs to the error code.
    failed.ApplyEnumReply(false, Parse(QStringLiteral(R"({"code": 117})")));
    QVERIFY(failed.IsEmptyHintShown());
    QVERIFY(failed.IsLoadFailed());
    QVERIFY(!failed.GetEmptyHintText().isEmpty());
}

// The view menu's rows are made with the menu: a category and sort chosen before show on its
// ticks, and a click on a row still sorts.
void tst_IOModuleList::viewRowsMadeWithTheMenu()
{
    SetUser(2, true, true);
    // Counts the tick buttons of the whole application, including any that earlier tests left
    // behind. Only the difference between two counts says something.
    const auto ticks = [] {
        int made = 0;
        for (QWidget *widget : QApplication::allWidgets())
            made += qobject_cast<BorvTickButton *>(widget) ? 1 : 0;
        return made;
    };
    const int before = ticks();
    IOModuleListWidget list(nullptr);
    // These choices come before the menu has rows, so the list must remember them itself and set
    // the ticks when the rows are made.
    list.SlotSortByIp();
    list.SlotSortDesc();
    list.SlotViewBrand();
    // Neither the list nor the three choices made a button. Rows made here would be paid for by
    // every list, even one whose menu is not opened.
    QCOMPARE(ticks(), before);
    // Asking for one entry makes the whole menu, which is why the count on the next line covers
    // all of its rows.
    QVERIFY(list.GetMenuEntry(QStringLiteral("ip")));
    // Seven rows: address, name and time to sort by, ascending and descending, and the view by
    // status or by brand.
    QCOMPARE(ticks() - before, 7);
    for (const char *name : {"ip", "desc", "brand"})
        QVERIFY2(list.GetMenuEntry(QLatin1String(name))->isChecked(), name);
    // Each of the three groups has one tick, so the other four rows have to be clear. A name that
    // is no entry of the menu would give a null pointer here.
    for (const char *name : {"name", "time", "asc", "status"})
        QVERIFY2(!list.GetMenuEntry(QLatin1String(name))->isChecked(), name);
    QVERIFY(!list.GetMenuEntry(QStringLiteral("name"))->text().isEmpty());
    list.GetMenuEntry(QStringLiteral("name"))->click();
    // The click moves the tick within the group to sort by, so the name gets it and the address
    // loses it.
    QVERIFY(list.GetMenuEntry(QStringLiteral("name"))->isChecked());
    QVERIFY(!list.GetMenuEntry(QStringLiteral("ip"))->isChecked());
}

// ---- The editor's rules -------------------------------------------------------------------------

namespace {

// Every call makes a fresh device, so a test may change its own copy and still call this again for
// the untouched one. The port is text, as it stands in the editor's field.
IOModuleEditorRules::Device Dock()
{
    IOModuleEditorRules::Device device;
    device.id = 22;
    device.name = QStringLiteral("Dock IO");
    device.ip = QStringLiteral("10.2.0.22");
    device.port = QStringLiteral("502");
    device.vendor = QStringLiteral("Korvix");
    device.model = QStringLiteral("IO-4");
    device.account = QStringLiteral("admin");
    device.password = QStringLiteral("s3cret-pw");
    return device;
}

}  // namespace

void tst_IOModuleList::editorParams()
{
    IOModuleEditorRules::Device device = Dock();
    const Json::Value test = IOModuleEditorRules::TestConnParams(device);
    // The connection test sends vendor and model joined with a blank in one member and the port as
    // a number. The whole text is compared, so a renamed, missing or additional member fails.
    QCOMPARE(VTRYJson::Write(test), std::string(R"({"id":22,"ip":"10.2.0.22","model":"Korvix IO-4","passWord":"s3cret-pw","port":502,"userName":"admin"})"));
    // The port list's request names the same values differently, and vendor and model are two
    // members here. The two requests cannot share one builder as they stand.
    QCOMPARE(VTRYJson::Write(IOModuleEditorRules::EnumPortParams(device)),
             std::string(R"({"IP":"10.2.0.22","Id":22,"Model":"IO-4","Pass":"s3cret-pw","Port":502,"User":"admin","Vendor":"Korvix"})"));
    // A module of a recording server is named by its id there.
    QCOMPARE(JsonIn(IOModuleEditorRules::EnumPortParamsOfRecord(22, 3, 7, device.ip, 502, device.vendor, device.model),
                    "Id", 0),
             7);
    // An owner of 0 means that the module belongs to this server, so its own id 21 is sent and the
    // 7 is not used.
    QCOMPARE(JsonIn(IOModuleEditorRules::EnumPortParamsOfRecord(21, 0, 7, device.ip, 80, device.vendor, device.model),
                    "Id", 0),
             21);
    // A model left empty still gives the vendor and one blank; a port that is no number is 0.
    device.model.clear();
    // A number followed by a letter is no number as a whole, so the port is 0 and not the 80 at
    // its beginning.
    device.port = QStringLiteral("80a");
    const Json::Value bare = IOModuleEditorRules::TestConnParams(device);
    QCOMPARE(JsonIn(bare, "model", ""), std::string("Korvix "));
    QCOMPARE(JsonIn(bare, "port", -1), 0);
    // The save starts from a fresh device, as the other one has lost its model and its port. The
    // null pairing stands for a page that has nothing to save.
    const Json::Value save = IOModuleEditorRules::SaveParams(Dock(), Json::Value(Json::arrayValue), Json::Value(),
                                                              true, QStringLiteral("pool.ntp.org"), false);
    QCOMPARE(JsonIn(save, "passWord", ""), std::string("s3cret-pw"));
    // Without a pairing the member is left out. An empty list would be something else: it would
    // say that the module has no pairings.
    QVERIFY(!save.isMember("CamPairing"));
    // The default given is the opposite of the expected value, so a missing member fails the check
    // and is not taken for the right answer.
    QCOMPARE(JsonIn(save, "blRestart", true), false);
    QCOMPARE(JsonIn(save, "ownerCrvId", -1), 0);
    // The journal never holds a password, of any of the three requests.
    for (const Json::Value &params : {save, test, IOModuleEditorRules::EnumPortParams(Dock())}) {
        const std::string logged = IOModuleEditorRules::LogText(params);
        QVERIFY2(logged.find("s3cret-pw") == std::string::npos, logged.c_str());
    }
    // The other values stay in the log text, which shows that only the password is left out and
    // that the check above did not pass on an empty text.
    QVERIFY(IOModuleEditorRules::LogText(save).find("pool.ntp.org") != std::string::npos);
    // The editor sorts vendors without regard to case. By character code "Cx" would come before
    // "bx".
    QCOMPARE(IOModuleEditorRules::SortedVendors({QStringLiteral("Cx"), QStringLiteral("bx"), QStringLiteral("Ax")}),
             (QStringList{QStringLiteral("Ax"), QStringLiteral("bx"), QStringLiteral("Cx")}));
}

void tst_IOModuleList::editorDefaultPort_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("port");
    // A port named by the capability record goes before any default, whichever the vendor.
    QTest::newRow("the record's port") << "Korvix" << R"({"defPort": "502"})" << "502";
    QTest::newRow("Advantech without one") << "Advantech" << R"({"defPort": ""})" << "1025";
    // The vendor with a default of its own is recognized by its exact spelling; in lower case it
    // gets the usual 80.
    QTest::newRow("another case of it") << "advantech" << "{}" << "80";
    QTest::newRow("the default vendor") << "AXIS" << "null" << "80";
    // The record gives its port as text. The number 502 therefore reads as missing, and the
    // vendor's own default applies.
    QTest::newRow("a port of another type") << "Advantech" << R"({"defPort": 502})" << "1025";
}

void tst_IOModuleList::editorDefaultPort()
{
    QFETCH(QString, vendor);
    QFETCH(QString, cap);
    QFETCH(QString, port);
    QCOMPARE(IOModuleEditorRules::DefaultPort(vendor, Parse(cap)), port);
}

void tst_IOModuleList::editorNameTaken_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("taken");
    // The id is the module being edited and the owner its server. Gate is module 4 on server 0, so
    // module 1 on the same server cannot take the name.
    QTest::newRow("another module's on the same server") << "Gate" << 1 << 0 << true;
    QTest::newRow("another module's on another server") << "dock" << 1 << 0 << false;
    // The module's own row is left out of the search by its id; otherwise an unchanged name could
    // not be saved again.
    QTest::newRow("its own") << "Lobby" << 1 << 0 << false;
    // Names are compared by case, so "gate" and "Gate" can stand side by side, although the list's
    // filter does not tell them apart.
    QTest::newRow("in another case") << "gate" << 1 << 0 << false;
    QTest::newRow("a new module, a name of its server") << "Gate" << 0 << 0 << true;
    // Module 2 is called "dock" but belongs to server 3. Names have to be unique per server only.
    // A new module has the id 0, which no row has.
    QTest::newRow("a new module, a name of another server") << "dock" << 0 << 0 << false;
    QTest::newRow("one nobody has") << "Stair" << 1 << 0 << false;
}

void tst_IOModuleList::editorNameTaken()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(int, owner);
    QFETCH(bool, taken);
    QStandardItemModel model;
    for (const Json::Value &module : IOModuleReader::ReadModules(Parse(QLatin1String(kModules)))) {
        auto *item = new QStandardItem;
        IOModuleReader::CvtJsonValToStdItem(module, item);
        model.appendRow(item);
    }
    QCOMPARE(IOModuleEditorRules::IsNameTaken(&model, name, id, owner), taken);
    // Without a list to look in, no name counts as taken, so a missing model does not hinder a
    // save.
    QVERIFY(!IOModuleEditorRules::IsNameTaken(nullptr, name, id, owner));
}

void tst_IOModuleList::editorPortData_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("row");
    // A new module always gets its normal state, even with keep set and without any capability,
    // and its output's trigger state is not sent.
    QTest::newRow("a new module keeps: the normal state all the same")
        << false << true << "{}" << R"({"idx":1,"keep":true,"name":"Horn","normal":1,"type":1})";
    // With keep set, an existing module is told nothing about the normal state, although the
    // capability to set it is there; its trigger state is sent.
    QTest::newRow("an existing module keeps") << true << true << R"({"setDOCap": true})"
                                              << R"({"idx":1,"keep":false,"name":"Horn","trigger_state":true,"type":1})";
    QTest::newRow("an existing module sets it") << true << false << R"({"setDOCap": true})"
                                                << R"({"idx":1,"keep":false,"name":"Horn","normal":1,"trigger_state":true,"type":1})";
    // The number of ports whose type can be chosen is enough by itself: with 2 of them the normal
    // state goes along without the flag for outputs.
    QTest::newRow("a type to choose is enough") << true << false << R"({"IONum": 2})"
                                                << R"({"idx":1,"keep":false,"name":"Horn","normal":1,"trigger_state":true,"type":1})";
    // With 0 such ports, and a flag that is text and so reads as missing, nothing can be set. The
    // normal state stays out even though keep is off.
    QTest::newRow("nothing to set") << true << false << R"({"IONum": 0, "setDICap": "yes"})"
                                    << R"({"idx":1,"keep":false,"name":"Horn","trigger_state":true,"type":1})";
}

void tst_IOModuleList::editorPortData()
{
    QFETCH(bool, existing);
    QFETCH(bool, keep);
    QFETCH(QString, cap);
    QFETCH(QString, row);
    IOModuleEditorRules::Port port;
    port.idx = 1;
    port.name = QStringLiteral("Horn");
    port.type = IOMOD_PORT_DO;
    port.keep = keep;
    port.trigger = true;
    port.normal = 1;
    const Json::Value data = IOModuleEditorRules::PortData({port}, existing, Parse(cap));
    QCOMPARE(int(data.size()), 1);
    Json::Value expected = Parse(row);
    // The keep member comes from the column and replaces the one in the row's text, so the text
    // decides all the other members but not this one.
    expected["keep"] = keep;
    QCOMPARE(VTRYJson::Write(data[0]), VTRYJson::Write(expected));
}

void tst_IOModuleList::editorPortOfRecord()
{
    // The first argument is the port's position from 0, and the default name counts from 1:
    // position 0 gives "IO Port 1". An empty name is treated like a missing one, and a missing
    // type makes the port an input.
    const IOModuleEditorRules::Port bare = IOModuleEditorRules::PortOfRecord(0, Parse(R"({"name": ""})"));
    QCOMPARE(bare.name, QStringLiteral("IO Port 1"));
    QCOMPARE(bare.type, int(IOMOD_PORT_DI));
    QCOMPARE(bare.normal, 0);
    // The name, type and flags of a complete record are taken as they are, and the position 2
    // leaves no trace in the name.
    const IOModuleEditorRules::Port out = IOModuleEditorRules::PortOfRecord(
        2, Parse(R"({"name": "Horn", "io_type": 1, "normal_state": 1, "keep_setting": true, "trigger_state": true})"));
    QCOMPARE(out.name, QStringLiteral("Horn"));
    QCOMPARE(out.type, int(IOMOD_PORT_DO));
    QCOMPARE(out.normal, 1);
    QVERIFY(out.keep && out.trigger);
    // Wrong types read as missing.
    const IOModuleEditorRules::Port odd =
        IOModuleEditorRules::PortOfRecord(1, Parse(R"({"name": 5, "io_type": "1", "normal_state": "1"})"));
    QCOMPARE(odd.name, QStringLiteral("IO Port 2"));
    QCOMPARE(odd.type, int(IOMOD_PORT_DI));
    QCOMPARE(odd.normal, 0);
}

void tst_IOModuleList::editorPollReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("applied");
    QTest::newRow("an input by its index") << R"({"list": [{"idx": 2, "trigger": 1}]})" << "2:1";
    QTest::newRow("an output or an unknown index: nothing")
        << R"({"list": [{"idx": 1, "trigger": 1}, {"idx": 9, "trigger": 1}]})" << "";
    // The reply does name the input, so it is applied, but with -1 for a state that is not known.
    // Leaving it out would keep the old state on show as if it were current.
    QTest::newRow("a trigger of another type: unknown") << R"({"list": [{"idx": 0, "trigger": "1"}]})" << "0:-1";
    QTest::newRow("no list") << R"({"list": {"idx": 0}})" << "";
    QTest::newRow("both inputs") << R"({"list": [{"idx": 0, "trigger": 0}, {"idx": 2, "trigger": 1}]})" << "0:0 2:1";
}

void tst_IOModuleList::editorPollReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, applied);
    // The types the page holds decide what a reply may change: ports 0 and 2 are inputs, 1 is an
    // output and 9 does not exist.
    const QMap<int, int> types{{0, IOMOD_PORT_DI}, {1, IOMOD_PORT_DO}, {2, IOMOD_PORT_DI}};
    const QMap<int, int> triggers = IOModuleEditorRules::PollTriggers(Parse(reply), types);
    QStringList shown;
    // The map runs through its keys in ascending order, so the joined text does not depend on the
    // order of the reply.
    for (auto it = triggers.constBegin(); it != triggers.constEnd(); ++it) {
        shown.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), applied);
    // The request sends the triggers known so far along with their ports. Port 2 with 0 is in the
    // list as well, so an inactive input is not left out.
    const Json::Value params = IOModuleEditorRules::PollingDIParams(4, {{0, 1}, {2, 0}});
    QCOMPARE(VTRYJson::Write(params), std::string(R"({"Id":4,"list":[{"idx":0,"trigger":1},{"idx":2,"trigger":0}],"timeOut":10000})"));
}

void tst_IOModuleList::editorPollPace_data()
{
    QTest::addColumn<qint64>("lastStart");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<qint64>("delay");
    // The next poll starts no sooner than 1000 after the last one started: 5000 + 1000 - 5010 =
    // 990.
    QTest::newRow("answered at once") << qint64(5000) << qint64(5010) << false << qint64(990);
    // The answer came 4000 after the start, well beyond the 1000, so the next poll goes out at
    // once and the delay does not become negative.
    QTest::newRow("answered after its hold") << qint64(5000) << qint64(9000) << false << qint64(0);
    // After a failure the full 10000 is waited, counted from now. The time since the last start is
    // not subtracted, so failures that come back quickly do not turn into a stream of requests.
    QTest::newRow("a failure") << qint64(5000) << qint64(5010) << true << qint64(10000);
}

void tst_IOModuleList::editorPollPace()
{
    QFETCH(qint64, lastStart);
    QFETCH(qint64, now);
    QFETCH(bool, failed);
    QFETCH(qint64, delay);
    QCOMPARE(IOModuleEditorRules::NextPollDelay(lastStart, now, failed), delay);
}

void tst_IOModuleList::editorTimeServers_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QStringList>("servers");
    // Of four entries the empty text and the number are dropped, and the other two keep the order
    // of the record.
    QTest::newRow("with the capability")
        << R"({"ntpCap": true, "ntpServerList": [{"ntpServer": "a.org"}, {"ntpServer": ""}, {"ntpServer": 5}, {"ntpServer": "b.org"}]})"
        << QStringList{QStringLiteral("a.org"), QStringLiteral("b.org")};
    // The flag goes before the list: without the capability no server is offered, even though the
    // record names one.
    QTest::newRow("without it") << R"({"ntpCap": false, "ntpServerList": [{"ntpServer": "a.org"}]})" << QStringList{};
    QTest::newRow("an empty list") << R"({"ntpCap": true, "ntpServerList": []})" << QStringList{};
}

void tst_IOModuleList::editorTimeServers()
{
    QFETCH(QString, cap);
    QFETCH(QStringList, servers);
    QCOMPARE(IOModuleEditorRules::TimeServers(Parse(cap)), servers);
}

void tst_IOModuleList::editorSaveSteps_data()
{
    QTest::addColumn<bool>("legal");
    QTest::addColumn<QString>("dirty");  // d p c a m: device, port, pairing, advanced, vendor or model
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("restart");
    // An invalid field refuses the save before anything else is looked at. The restart flag is
    // worked out from the changes alone, so it is true here although nothing is saved.
    QTest::newRow("an invalid field") << false << "d" << int(IOModuleEditorRules::SAVE_REFUSED) << true;
    QTest::newRow("nothing changed") << true << "" << int(IOModuleEditorRules::SAVE_NOTHING_CHANGED) << false;
    // A change of the pairing or of the ports can be saved without restarting the module.
    QTest::newRow("the pairing only") << true << "c" << int(IOModuleEditorRules::SAVE_NOW) << false;
    QTest::newRow("the ports only") << true << "p" << int(IOModuleEditorRules::SAVE_NOW) << false;
    QTest::newRow("the time server") << true << "a" << int(IOModuleEditorRules::SAVE_NOW) << true;
    // The device's change asks for the restart, and the ports changed along with it do not take
    // that back.
    QTest::newRow("the address") << true << "dp" << int(IOModuleEditorRules::SAVE_NOW) << true;
    // Only a new vendor or model needs a passed connection test before the save. The change of the
    // address in the row above is saved without one.
    QTest::newRow("the model: a test, then a restart") << true << "dm" << int(IOModuleEditorRules::SAVE_TEST_FIRST)
                                                        << true;
}

void tst_IOModuleList::editorSaveSteps()
{
    QFETCH(bool, legal);
    QFETCH(QString, dirty);
    QFETCH(int, step);
    QFETCH(bool, restart);
    IOModuleEditorRules::Dirty flags;
    flags.device = dirty.contains(QLatin1Char('d'));
    flags.port = dirty.contains(QLatin1Char('p'));
    flags.pairing = dirty.contains(QLatin1Char('c'));
    flags.advanced = dirty.contains(QLatin1Char('a'));
    flags.vendorOrModel = dirty.contains(QLatin1Char('m'));
    QCOMPARE(int(IOModuleEditorRules::SaveStep(legal, flags)), step);
    QCOMPARE(IOModuleEditorRules::RestartFlag(flags), restart);
}

void tst_IOModuleList::editorSearchReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");  // per result "ip|port|vendor|model|mac", joined by ";"
    QTest::addColumn<bool>("searching");
    // The status false says that this was the last poll. Members a result lacks are shown as N/A,
    // so each result has its five texts.
    QTest::newRow("two results, the last poll")
        << R"({"moduleList": [{"ip": "10.0.0.1", "vendor": "Korvix", "model": "IO-8", "port": 502, "mac": "aa"},
                              {"ip": "10.0.0.2"}], "searchStatus": false})"
        << true << 2 << "10.0.0.1|502|Korvix|IO-8|aa;10.0.0.2|N/A|N/A|N/A|N/A" << false;
    // A port of 0 is no usable port and reads as N/A, like one given as text or as a flag. Such
    // results stay in the list, because their address is good.
    QTest::newRow("port 0 and members of other types")
        << R"({"moduleList": [{"ip": "10.0.0.3", "port": 0, "vendor": 5, "mac": null, "model": ["x"]},
                              {"ip": "10.0.0.4", "port": "81"}, {"ip": "10.0.0.6", "port": true}], "searchStatus": true})"
        << true << 3 << "10.0.0.3|N/A|N/A|N/A|N/A;10.0.0.4|N/A|N/A|N/A|N/A;10.0.0.6|N/A|N/A|N/A|N/A" << true;
    // The count is the length of the server's list, 5, and not the 1 result that was kept. A
    // caller must not use it as the number of rows on show.
    QTest::newRow("no address, an empty one, no object: dropped, still counted")
        << R"({"moduleList": [{"vendor": "Acme"}, {"ip": ""}, {"ip": 7}, 7, {"ip": "10.0.0.5", "port": 80}],
               "searchStatus": true})"
        << true << 5 << "10.0.0.5|80|N/A|N/A|N/A" << true;
    QTest::newRow("nothing found yet") << R"({"moduleList": [], "searchStatus": true})" << true << 0 << "" << true;
    QTest::newRow("no status") << R"({"moduleList": [{"ip": "10.0.0.1"}]})" << false << 0 << "" << true;
    // The status must be a real flag here: 0 does not pass for false, and the whole reply is
    // refused along with its usable result.
    QTest::newRow("a status of another type") << R"({"moduleList": [{"ip": "10.0.0.1"}], "searchStatus": 0})"
                                              << false << 0 << "" << true;
    QTest::newRow("a list of another type") << R"({"moduleList": {"ip": "10.0.0.1"}, "searchStatus": false})"
                                            << false << 0 << "" << true;
    QTest::newRow("no object") << R"([1, 2])" << false << 0 << "" << true;
}

void tst_IOModuleList::editorSearchReplies()
{
    QFETCH(QString, reply);
    QFETCH(bool, read);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFETCH(bool, searching);
    QList<IOModuleEditorRules::SearchResult> results;
    // The two values start so that the refused replies tell something. The count expected for them
    // is 0 and not -1, so it is written also when the reply is refused, while a refused reply's
    // status of false is not taken over and the search goes on.
    int counted = -1;
    bool going = true;
    QCOMPARE(IOModuleEditorRules::ReadSearchReply(Parse(reply), results, counted, going), read);
    QCOMPARE(counted, count);
    QStringList texts;
    for (const IOModuleEditorRules::SearchResult &result : results) {
        texts << QStringList{result.ip, result.port, result.vendor, result.model, result.mac}.join(QLatin1Char('|'));
    }
    QCOMPARE(texts.join(QLatin1Char(';')), shown);
    QCOMPARE(going, searching);
}

void tst_IOModuleList::editorSearchSelection_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("handed");
    // The text for a missing port comes back from the list and must not reach the port field, so
    // the usual 80 is handed over.
    QTest::newRow("no port: the usual one") << "N/A" << "80";
    QTest::newRow("a port") << "502" << "502";
    // Only the exact text N/A stands for a missing port; any other is handed on unchanged.
    QTest::newRow("compared as written") << "n/a" << "n/a";
}

void tst_IOModuleList::editorSearchSelection()
{
    QFETCH(QString, port);
    QFETCH(QString, handed);
    IOModuleEditorRules::SearchResult result;
    result.vendor = QStringLiteral("Korvix");
    result.model = QStringLiteral("IO-8");
    result.ip = QStringLiteral("10.0.0.1");
    result.port = port;
    result.mac = QStringLiteral("aa");
    const QVariantMap map = IOModuleEditorRules::SearchSelection(result);
    // A map gives its keys in sorted order. The mac is on show in the results but is not handed to
    // the editor.
    QCOMPARE(map.keys(), (QStringList{"ip", "model", "port", "vendor"}));
    QCOMPARE(map.value(QStringLiteral("port")).toString(), handed);
    QCOMPARE(map.value(QStringLiteral("ip")).toString(), QStringLiteral("10.0.0.1"));
    QCOMPARE(map.value(QStringLiteral("vendor")).toString(), QStringLiteral("Korvix"));
}

void tst_IOModuleList::editorPairings_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("read");  // the first two as "module,port,on,server,camera;..."
    QStringList empties;
    // Three hundred records, more than the reader keeps; their contents do not matter, since only
    // the number of pairings is being limited.
    for (int i = 0; i < 300; ++i) {
        empties << QStringLiteral("{}");
    }
    const QString many = QLatin1Char('[') + empties.join(QLatin1Char(',')) + QLatin1Char(']');
    QTest::newRow("records")
        << R"([{"iomodule_id": 21, "blEnablePairing": true, "cam_owner_crv_id": 3, "cam_id": 7},
               {"iomodule_id": 21, "blEnablePairing": false, "cam_owner_crv_id": 0, "cam_id": 2}])"
        << 2 << "21,0,1,3,7;21,1,0,0,2";
    // The index sent in a record is not used: the first record is port 0 although it says 5. The
    // order of the list is what ties a pairing to its port.
    QTest::newRow("the port from the position") << R"([{"port_idx": 5, "cam_id": 1}, {"port_idx": 0}])" << 2
                                                << "0,0,0,0,1;0,1,0,0,0";
    // The number in place of a record still gives a pairing with default values. If it were
    // dropped, each pairing after it would move to the port before its own.
    QTest::newRow("members of other types, an element that is no object")
        << R"([{"iomodule_id": "21", "blEnablePairing": "yes", "cam_owner_crv_id": true, "cam_id": 1.5}, 3])" << 2
        << "0,0,0,0,0;0,1,0,0,0";
    QTest::newRow("no array") << R"({"iomodule_id": 21})" << 0 << "";
    // Reading stops at 256 records, which bounds the number of field sets a reply can have the
    // page build.
    QTest::newRow("bounded") << many << 256 << "0,0,0,0,0;0,1,0,0,0";
}

void tst_IOModuleList::editorPairings()
{
    QFETCH(QString, reply);
    QFETCH(int, count);
    QFETCH(QString, read);
    const QList<IOModuleEditorRules::Pairing> pairings = IOModuleEditorRules::ReadPairings(Parse(reply));
    QCOMPARE(pairings.size(), count);
    QStringList texts;
    // Taking the first two also works for an empty list, where the loop does not run and the
    // joined text is empty.
    for (const IOModuleEditorRules::Pairing &pairing : pairings.mid(0, 2)) {
        texts << QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(pairing.moduleId)
                     .arg(pairing.portIdx)
                     .arg(int(pairing.enabled))
                     .arg(pairing.camCrvId)
                     .arg(pairing.camId);
        // The record a save sends has the five members, the port its position.
        const Json::Value record = IOModuleEditorRules::PairingRecord(pairing);
        QCOMPARE(record.getMemberNames().size(), size_t(5));
        // The record is read back with -1 as the default, so a member that is missing cannot pass
        // for the port or the camera 0.
        QCOMPARE(JsonIn(record, "port_idx", -1), pairing.portIdx);
        QCOMPARE(JsonIn(record, "cam_id", -1), pairing.camId);
    }
    QCOMPARE(texts.join(QLatin1Char(';')), read);
}

void tst_IOModuleList::editorPairingServer_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("shown");
    // The module belongs to this server, which manages others. The camera may be on any of them,
    // so the server comes from the record and can be changed.
    QTest::newRow("a host module on a central host: the record's server, chosen") << 0 << true << 3 << true;
    QTest::newRow("a module of a plain server: its own") << 0 << false << 0 << false;
    // The module's own server goes before the 3 in the record: its camera has to be on the same
    // server, so there is nothing to choose.
    QTest::newRow("a recording server's module: that server's") << 5 << true << 5 << false;
}

void tst_IOModuleList::editorPairingServer()
{
    QFETCH(int, owner);
    QFETCH(bool, cmsHost);
    QFETCH(int, server);
    QFETCH(bool, shown);
    IOModuleEditorRules::Pairing record;
    record.camCrvId = 3;
    record.camId = 7;
    // The answer is a pair: the server whose cameras are offered, and whether the field to choose
    // the server is shown.
    const QPair<int, bool> chosen = IOModuleEditorRules::PairingServer(owner, cmsHost, record);
    QCOMPARE(chosen.first, server);
    QCOMPARE(chosen.second, shown);
}

// The add wizard's steps around the editor's pages: the device step clears its field on entry,
// refuses invalid input, tests first and stores the device's values only after a pass (a
// closed wizard's late answer changes nothing); the port step hands over a new module's port
// data (the normal state always, no output trigger) and refuses an invalid row.
void tst_IOModuleList::wizardPages()
{
    IOModuleGlobalInfo info(nullptr);
    // Each field the page hands to the wizard is recorded in order, so the tests below can tell by
    // the number alone whether a step stored anything.
    QList<QPair<QString, QVariant>> fields;
    int validated = 0;
    IOModuleDeviceInfoPage device(&info);
    connect(&device, &BorvWizardPage::SigFieldChanged, this,
            [&fields](QString name, QVariant value) { fields.append({name, value}); });
    connect(&device, &IOModuleDeviceInfoPage::SigDataValidated, this, [&validated] { ++validated; });
    device.InitializePage();
    // Entering the page hands over one field with an invalid value. That removes what an earlier
    // pass through the step had stored, so values that were never tested cannot remain.
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.last().first, QStringLiteral("DevInfo"));
    QVERIFY(!fields.last().second.isValid());
    // With no capability record and no port typed in, the field shows the usual 80.
    QCOMPARE(device.GetContent()->GetPort(), 80);
    QCOMPARE(device.NextId(), 2);
    // No name, no address: refused without a test.
    QCOMPARE(int(device.ValidatePage()), int(VALIDATE_INVALID));
    // The three fields are filled to make the input valid; the answer then changes from invalid to
    // pending, because the test of the connection has gone out.
    device.GetContent()->GetNameEdit()->setText(QStringLiteral("Stair IO"));
    device.GetContent()->GetIpEdit()->setText(QStringLiteral("10.2.0.50"));
    device.GetContent()->GetPasswordEdit()->setText(QStringLiteral("pw"));
    // A failed test stores nothing.
    QCOMPARE(int(device.ValidatePage()), int(VALIDATE_PENDING));
    // The test's result is handed in directly. Validation is over only when it comes: the page
    // answers pending first and says by its signal that the wizard may go on.
    device.SlotTestConnPostProc(false);
    QCOMPARE(fields.size(), 1);
    // A wizard closed meanwhile: the late pass changes nothing.
    QCOMPARE(int(device.ValidatePage()), int(VALIDATE_PENDING));
    // Giving up the check makes the page forget that it is waiting. The pass that follows belongs
    // to no check, so it neither stores a field nor sends the wizard on.
    device.AbortPendingCheck();
    device.SlotTestConnPostProc(true);
    QCOMPARE(fields.size(), 1);
    QCOMPARE(validated, 0);
    // A pass stores the values.
    QCOMPARE(int(device.ValidatePage()), int(VALIDATE_PENDING));
    device.SlotTestConnPostProc(true);
    QCOMPARE(validated, 1);
    QCOMPARE(fields.size(), 2);
    const QVariantMap stored = fields.last().second.toMap();
    QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Stair IO"));
    // The editor holds the port as text, but the stored value is a number, which is what the save
    // sends.
    QCOMPARE(stored.value(QStringLiteral("port")).type(), QVariant::Int);
    QCOMPARE(stored.value(QStringLiteral("passWord")).toString(), QStringLiteral("pw"));
    QCOMPARE(JsonIn(device.GetEnumPortWebapiParams(), "IP", ""), std::string("10.2.0.50"));

    IOModulePortSettingPage ports(&info);
    QVariant handed;
    // Only the field for the ports is kept; the page may hand over others, and the last of those
    // must not overwrite it.
    connect(&ports, &BorvWizardPage::SigFieldChanged, this, [&handed](QString name, QVariant value) {
        if (name == QLatin1String("IOPort")) {
            handed = value;
        }
    });
    QCOMPARE(ports.NextId(), 3);
    // The port list and the capability are two answers, and both are handed in here before the
    // rows are waited for. Validating while the rows are still being made would not judge the
    // finished page.
    ports.GetContent()->EnumPortCallBack(
        true, Parse(R"([{"name": "In", "io_type": 3}, {"name": "Out", "io_type": 1, "keep_setting": true, "trigger_state": true}])"),
        Json::Value(), {});
    ports.GetContent()->SlotCapRefreshed(true);
    QTRY_VERIFY(!ports.GetContent()->IsBuilding());
    QCOMPARE(int(ports.ValidatePage()), int(VALIDATE_PASS));
    const QVariantList data = handed.toList();
    QCOMPARE(data.size(), 2);
    QVERIFY(data.at(1).toMap().contains(QStringLiteral("normal")));
    // The record did have a trigger state of true. For a new module it is dropped, and the normal
    // state is sent although keep is set.
    QVERIFY(!data.at(1).toMap().contains(QStringLiteral("trigger_state")));
    // Emptying a name makes its row invalid, and one such row is enough to hold the whole step
    // back.
    ports.GetContent()->GetRows().at(0)->GetNameEdit()->setText(QString());
    QCOMPARE(int(ports.ValidatePage()), int(VALIDATE_INVALID));

    // The pairing step: without field sets (a failed load) an invalid list, which the save sends
    // as none; ports paired off hand their records over; a port paired with a camera its server
    // does not list (here no server lists any) stays.
    IOModulePairSettingPage pairing;
    // It starts as a valid text, so an invalid value afterwards proves that the page handed one
    // over. Starting invalid, the check would also pass if no signal came.
    QVariant paired(QStringLiteral("unset"));
    connect(&pairing, &BorvWizardPage::SigFieldChanged, this, [&paired](QString name, QVariant value) {
        if (name == QLatin1String("CamPair")) {
            paired = value;
        }
    });
    QCOMPARE(pairing.NextId(), 4);
    pairing.GetContent()->GetCamPairingCallBack(false, Json::Value(), Json::Value(), {});
    // A failed load does not block the wizard. The step passes, and the module can still be added
    // without pairings.
    QCOMPARE(int(pairing.ValidatePage()), int(VALIDATE_PASS));
    QVERIFY(!paired.isValid());
    pairing.GetContent()->GetCamPairingCallBack(
        true, Parse(R"([{"iomodule_id": 0, "blEnablePairing": false, "cam_id": 0}, {"iomodule_id": 0}])"),
        Json::Value(), {});
    QTRY_COMPARE(pairing.GetContent()->GetFieldSets().size(), 2);
    QVERIFY(!pairing.GetContent()->IsBuilding());
    QCOMPARE(int(pairing.ValidatePage()), int(VALIDATE_PASS));
    const QVariantList records = paired.toList();
    QCOMPARE(records.size(), 2);
    // The records sent no index, so 1 comes from the position of the second one.
    QCOMPARE(records.at(1).toMap().value(QStringLiteral("port_idx")).toInt(), 1);
    QCOMPARE(records.at(1).toMap().value(QStringLiteral("blEnablePairing")).toBool(), false);
    // Switching the pairing on makes a camera necessary. No server lists one here, so the page
    // becomes invalid and stays where it is.
    pairing.GetContent()->GetFieldSets().at(0)->GetPairCheck()->click();
    QVERIFY(!pairing.GetContent()->IsLegal());
    QCOMPARE(int(pairing.ValidatePage()), int(VALIDATE_INVALID));
}

// ---- Port history --------------------------------------------------------------------------------------

void tst_IOModuleList::historyRows_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("activeTime");
    QTest::addColumn<QString>("portType");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<QVariant>("id");
    // These bytes are good base64 but no picture. The row can be played all the same, because what
    // counts is that the record has a snapshot and not that it can be shown.
    const QString snapshot = QString::fromLatin1(QByteArray("not a jpeg").toBase64());
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 01:02:05. The event types 1 and 3 are
    // activations, 2 and 4 deactivations.
    QTest::newRow("input activated, paired")
        << QStringLiteral(R"({"id": 4, "port_name": "Door", "iomodule_name": "Lobby IO", "type": 3, "port_type": 3,
                             "active_time": 3725, "snapshot_medium": "%1"})").arg(snapshot)
        << "Door(Lobby IO)" << " - Activated" << "01:02:05" << "Digital Input" << true << QVariant(4LL);
    QTest::newRow("output deactivated, unpaired")
        << QStringLiteral(R"({"id": 5, "port_name": "Siren", "iomodule_name": "Lobby IO", "type": 2, "port_type": 1,
                             "active_time": 9})")
        << "Siren(Lobby IO)" << " - Deactivated" << "00:00:09" << "Digital Output" << false << QVariant(5LL);
    // An empty snapshot still has a recording to play.
    QTest::newRow("empty snapshot")
        << QStringLiteral(R"({"id": 6, "type": 4, "port_type": 3, "snapshot_medium": ""})") << "()"
        << " - Deactivated" << "--:--:--" << "Digital Input" << true << QVariant(6LL);
    // The id is read from text as well and becomes the number 7. An active time of 0 is shown as
    // dashes, like a missing one, and a type that is not known leaves its text empty.
    QTest::newRow("unknown event and port kind")
        << QStringLiteral(R"({"id": "7", "type": 5, "port_type": 2, "active_time": 0})") << "()" << " - " << "--:--:--"
        << "" << false << QVariant(7LL);
    // Members of another type read as missing.
    QTest::newRow("wrongly typed members")
        << QStringLiteral(R"({"id": true, "port_name": 12, "iomodule_name": ["x"], "type": "3", "port_type": 3.5,
                             "active_time": "60", "snapshot_medium": 1})")
        << "()" << " - " << "--:--:--" << "" << false << QVariant();
}

void tst_IOModuleList::historyRows()
{
    QFETCH(QString, record);
    QFETCH(QString, title);
    QFETCH(QString, suffix);
    QFETCH(QString, activeTime);
    QFETCH(QString, portType);
    QFETCH(bool, playable);
    QFETCH(QVariant, id);
    QStandardItemModel model(0, 1);
    auto *item = new QStandardItem;
    IOModuleUtils::SetHistoryItemData(item, Parse(record));
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    IOModuleHistoryDelegate delegate(nullptr, 1);
    // The texts are read through the model's index, as the delegate gets them when it paints, so
    // this covers both the roles that were written and the texts made from them.
    QCOMPARE(IOModuleUtils::PortTitle(index.data(IOMOD_HIST_ROLE_PORT_NAME).toString(),
                                      index.data(IOMOD_HIST_ROLE_MODULE_NAME).toString()),
             title);
    QCOMPARE(IOModuleHistoryDelegate::TitleSuffix(index), suffix);
    QCOMPARE(IOModuleHistoryDelegate::ActiveTimeText(index), activeTime);
    QCOMPARE(IOModuleUtils::PortTypeText(index.data(IOMOD_HIST_ROLE_PORT_TYPE).toInt()), portType);
    QCOMPARE(delegate.IsShowPlayBtn(index), playable);
    QCOMPARE(index.data(IOMOD_HIST_ROLE_ID), id);
}

void tst_IOModuleList::historyRowRefilled()
{
    // A pushed record fills the row again whole: roles its record lacks become invalid, and a
    // snapshot becomes a picture (a null one when it does not decode).
    QStandardItem item;
    // "AAAA" decodes to three zero bytes, which are no picture. The role still has to hold a
    // pixmap, a null one, since its presence is what tells a record with a snapshot from one
    // without.
    IOModuleUtils::SetHistoryItemData(&item, Parse(R"({"id": 1, "active_time": 5, "timestamp": 1704067200,
                                                       "snapshot_medium": "AAAA", "pairedCamId": 2})"));
    QCOMPARE(item.data(IOMOD_HIST_ROLE_SNAPSHOT).userType(), int(QMetaType::QPixmap));
    QVERIFY(item.data(IOMOD_HIST_ROLE_SNAPSHOT).value<QPixmap>().isNull());
    QCOMPARE(item.data(IOMOD_HIST_ROLE_TIMESTAMP).toLongLong(), 1704067200LL);
    // The second record lacks three members of the first. Their roles have to be cleared: a row
    // that kept them would show the time and the picture of an earlier state.
    IOModuleUtils::SetHistoryItemData(&item, Parse(R"({"id": 1, "active_time": 8})"));
    QCOMPARE(item.data(IOMOD_HIST_ROLE_ACTIVE_TIME).toLongLong(), 8LL);
    QVERIFY(!item.data(IOMOD_HIST_ROLE_SNAPSHOT).isValid());
    QVERIFY(!item.data(IOMOD_HIST_ROLE_PAIRED_CAM_ID).isValid());
    QVERIFY(!item.data(IOMOD_HIST_ROLE_TIMESTAMP).isValid());
}

void tst_IOModuleList::historyParams_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    const QString plain = QStringLiteral(R"({"crvId": 0, "srcType": 1})");
    // The entry brings its own range, from the start of the day to 86400 seconds later, and the
    // count that marks it as complete.
    const QString day = QStringLiteral(
        R"({"category": "date", "entry": "2024/01/02", "count": 8, "from_start": 1704153600, "from_end": 1704240000})");
    QTest::newRow("null entry") << plain << "date" << 0 << "null"
                                << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0})";
    // The page counts from 0 and holds 50 records, so page 2 starts at 100. The entry "-1" stands
    // for everything and adds no condition of its own.
    QTest::newRow("all entry, page 3")
        << plain << "date" << 2 << R"({"category": "date", "entry": "-1", "count": 70})"
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 100})";
    QTest::newRow("a day")
        << plain << "date" << 0 << day
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0, "from": 1704153600, "to": 1704240000})";
    // The later start and the earlier end win: the user's range from 1704160000 to 1704200000 lies
    // within the day and is sent as it is.
    QTest::newRow("a day overlapped with the range")
        << R"({"crvId": 0, "srcType": 1, "from": 1704160000, "to": 1704200000})" << "date" << 0 << day
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0, "from": 1704160000, "to": 1704200000})";
    // The day ends at 1704240000, before the range begins, so nothing is common to both. It is
    // sent as 1 to 1; leaving the members out would mean a range without limits and bring every
    // record.
    QTest::newRow("a day before the range")
        << R"({"crvId": 0, "srcType": 1, "from": 1704300000})" << "date" << 0 << day
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0, "from": 1, "to": 1})";
    // The entry's key starts with the module's id, up to the dash. The 21 is sent as a number and
    // replaces the two ids of the user's filter.
    QTest::newRow("a module")
        << R"({"crvId": 0, "srcType": 1, "ioModuleIds": "21,22"})" << "iomodule_name" << 0
        << R"({"category": "iomodule_name", "entry": "21-Lobby IO", "count": 70})"
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0, "ioModuleIds": 21})";
    // The chosen server replaces the -2 of the filter. On the layer of servers the request asks
    // for the total only, unlike the other rows.
    QTest::newRow("a server")
        << R"({"crvId": -2, "srcType": 0})" << "server" << 0 << R"({"category": "server", "entry": "3", "count": 6})"
        << R"({"crvId": 3, "srcType": 0, "blTotalCntOnly": true, "start": 0})";
    // An entry that lacks its count is not taken as an entry at all, so its range of 5 to 9 is
    // ignored and the user's filter goes out alone.
    QTest::newRow("entry without a count narrows nothing")
        << plain << "date" << 0 << R"({"category": "date", "entry": "2024/01/02", "from_start": 5, "from_end": 9})"
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0})";
    QTest::newRow("entry of another type narrows nothing")
        << plain << "date" << 0 << R"({"category": "date", "entry": 7, "count": 1, "from_start": 5, "from_end": 9})"
        << R"({"crvId": 0, "srcType": 1, "blTotalCntOnly": false, "start": 0})";
}

void tst_IOModuleList::historyParams()
{
    QFETCH(QString, committed);
    QFETCH(QString, key);
    QFETCH(int, page);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    const Json::Value params = IOModuleHistoryWidget::BuildFilterParams(Parse(committed), key, page, Parse(entry));
    // Both sides go through the same writer, so the spacing of the expected text does not matter,
    // and a mismatch prints both.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params)), QString::fromStdString(VTRYJson::Write(Parse(expected))));
}

void tst_IOModuleList::historyOnDisplay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("shown");
    const QString range = QStringLiteral(R"({"from": 1000, "to": 2000})");
    // The start belongs to the range: 1000 is shown and 999 is not.
    QTest::newRow("at the start") << "date" << range << R"({"timestamp": 1000})" << true;
    QTest::newRow("before the start") << "date" << range << R"({"timestamp": 999})" << false;
    QTest::newRow("at the end") << "date" << range << R"({"timestamp": 2000})" << true;
    // The range's end already holds its last second: a record a moment later is not shown.
    QTest::newRow("after the end") << "date" << range << R"({"timestamp": 2001})" << false;
    QTest::newRow("almost a day after the end") << "date" << range << R"({"timestamp": 87999})" << false;
    QTest::newRow("open range") << "date" << "{}" << R"({"timestamp": 5})" << true;
    QTest::newRow("module listed") << "date" << R"({"ioModuleIds": "21,24"})" << R"({"iomodule_id": 24})" << true;
    // The ids are compared as whole numbers: 2 is not found in "21,24", although the digit occurs
    // in both.
    QTest::newRow("module not listed") << "date" << R"({"ioModuleIds": "21,24"})" << R"({"iomodule_id": 2})" << false;
    // A module entry leaves a single number in the filter where the user's choice leaves text with
    // commas. Both forms have to be understood.
    QTest::newRow("module entry") << "iomodule_name" << R"({"ioModuleIds": 21})" << R"({"iomodule_id": 21})" << true;
    QTest::newRow("port") << "date" << R"({"port": "0,1"})" << R"({"port_idx": 2})" << false;
    QTest::newRow("event") << "date" << R"({"eventType": "2,4"})" << R"({"type": 4})" << true;
    // The keyword is looked for in both names, by case: "Door" is not in "door IO" but is in "Door
    // A", and one match is enough.
    QTest::newRow("keyword in the port name")
        << "date" << R"({"keyword": "Door"})" << R"({"iomodule_name": "door IO", "port_name": "Door A"})" << true;
    QTest::newRow("keyword in neither name")
        << "date" << R"({"keyword": "door"})" << R"({"iomodule_name": "Lobby", "port_name": "Door A"})" << false;
    // The server is compared only when the view is on the layer of servers; the last rows show
    // that the same two ids do not matter elsewhere.
    QTest::newRow("other server on the server layer") << "server" << R"({"crvId": 3})" << R"({"crvId": 5})" << false;
    QTest::newRow("its server on the server layer") << "server" << R"({"crvId": 3})" << R"({"crvId": 3})" << true;
    QTest::newRow("any server off the server layer") << "date" << R"({"crvId": 3})" << R"({"crvId": 5})" << true;
    QTest::newRow("not an object") << "date" << "{}" << "[1]" << false;
}

void tst_IOModuleList::historyOnDisplay()
{
    QFETCH(QString, key);
    QFETCH(QString, params);
    QFETCH(QString, record);
    QFETCH(bool, shown);
    QCOMPARE(IOModuleHistoryWidget::IsItemOnDisplay(key, Parse(params), Parse(record)), shown);
}

void tst_IOModuleList::historyPush_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QList<int>>("updated");
    QTest::newRow("changed records") << "date" << R"({"iomodLog": [{"id": 1}, {"id": 2, "blNew": false}]})" << false
                                     << QList<int>{1, 2};
    // A new record that belongs on show makes the view load again as a whole. The change collected
    // before it is dropped, because the reload brings it anyway.
    QTest::newRow("new record after a match")
        << "date" << R"({"iomodLog": [{"id": 1}, {"id": 2, "blNew": true}]})" << true << QList<int>{};
    // The view shows server 0 and the new record belongs to server 5, so there is no reload, and
    // the change of the first record is applied to its row.
    QTest::newRow("new record the view does not show")
        << "server" << R"({"iomodLog": [{"id": 1, "crvId": 0}, {"id": 2, "crvId": 5, "blNew": true}]})" << false
        << QList<int>{1};
    // The number in a refresh is a server's id. It matches the server on show, 0, so everything is
    // loaded again; the 5 in the next row concerns another view.
    QTest::newRow("refresh of the shown server") << "server" << R"({"iomodLog": [{"id": 1}, {"refresh": 0}]})" << true
                                                 << QList<int>{};
    QTest::newRow("refresh of another server")
        << "server" << R"({"iomodLog": [{"id": 1}, {"refresh": 5}]})" << false << QList<int>{1};
    QTest::newRow("no list") << "date" << R"({"iomodLog": {"id": 1}})" << false << QList<int>{};
}

void tst_IOModuleList::historyPush()
{
    QFETCH(QString, key);
    QFETCH(QString, data);
    QFETCH(bool, reload);
    QFETCH(QList<int>, updated);
    // The plan is worked out from plain values, without a widget: what the view is filtered by,
    // and the push. The caller either reloads or writes the listed records, not both.
    const IOModuleHistoryWidget::PushPlan plan =
        IOModuleHistoryWidget::PlanPush(key, Parse(R"({"crvId": 0})"), Parse(data));
    QCOMPARE(plan.reload, reload);
    QList<int> ids;
    for (const Json::Value &record : plan.updates) {
        ids.append(JsonIn(record, "id", 0));
    }
    QCOMPARE(ids, updated);
}

void tst_IOModuleList::historyEventParam_data()
{
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QString>("text");
    // Mode 0 stands for the activations 1 and 3 and mode 1 for the deactivations 2 and 4, one for
    // each kind of port. The activations come first although mode 1 was given first.
    QTest::newRow("both") << QList<int>{1, 0} << "1,3,2,4";
    QTest::newRow("deactivated") << QList<int>{1} << "2,4";
    QTest::newRow("activated") << QList<int>{0} << "1,3";
    QTest::newRow("none") << QList<int>{} << "";
}

void tst_IOModuleList::historyEventParam()
{
    QFETCH(QList<int>, modes);
    QFETCH(QString, text);
    QCOMPARE(IOModuleHistoryFilter::EventParam(modes), text);
}

void tst_IOModuleList::historyPortCount()
{
    QList<BorvDevInfo> modules;
    // Two modules with the ids 1 and 2, the first with two ports and the second with four, so the
    // largest number and the sum (6) are different results.
    for (int ports : {2, 4}) {
        BorvDevInfo module;
        module.id = modules.size() + 1;
        module.name = QStringLiteral("Module %1").arg(module.id);
        for (int i = 0; i < ports; ++i) {
            module.ioPorts.append(IOPortDevInfo());
        }
        modules.append(module);
    }
    // The ports on offer go by the module with the most ports, 4, and not by the sum, because a
    // port number applies to all the chosen modules alike.
    QCOMPARE(IOModulePortSelectPanel::PortCount(modules, {1, 2}), 4);
    QCOMPARE(IOModulePortSelectPanel::PortCount(modules, {1}), 2);
    QCOMPARE(IOModulePortSelectPanel::PortCount(modules, {}), 0);
    // The panel offers the ports of the checked modules, numbered from 1, keyed from 0.
    IOModulePortSelectPanel panel(nullptr, nullptr);
    panel.ShowModules(0, modules);
    // New modules start out all selected, and so do their ports, so the filter begins without
    // narrowing anything.
    QCOMPARE(panel.GetDeviceField()->GetSelectedModes(), (QList<int>{1, 2}));
    QCOMPARE(panel.GetPortField()->GetSelectedModes(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(panel.GetPortField()->GetSelectedModesStrList().last(), QStringLiteral("I/O Port 4"));
    // With the second module gone only two ports remain. Ports 2 and 3 have to leave the selection
    // too, or the filter would ask for ports that no module has.
    panel.ShowModules(0, modules.mid(0, 1));
    QCOMPARE(panel.GetPortField()->GetSelectedModes(), (QList<int>{0, 1}));
    panel.ShowModules(0, {});
    QCOMPARE(panel.GetPortField()->GetSelectedModes(), QList<int>{});
}

void tst_IOModuleList::historyClearText_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("text");
    // The text for all logs gives no number, while the other three name the total that will go.
    QTest::newRow("all") << true << false << "Are you sure to delete all logs?";
    QTest::newRow("all filtered") << true << true
                                  << "All filtered logs (total 12) will be deleted. Do you want to continue?";
    QTest::newRow("category") << false << false
                              << "All logs in this category (total 12) will be deleted. Do you want to continue?";
    QTest::newRow("category filtered")
        << false << true << "All filtered logs in this category (total 12) will be deleted. Do you want to continue?";
}

void tst_IOModuleList::historyClearText()
{
    QFETCH(bool, all);
    QFETCH(bool, filtered);
    QFETCH(QString, text);
    QCOMPARE(IOModuleHistoryWidget::ClearConfirmText(all, filtered, 12), text);
}

void tst_IOModuleList::historyPageBeforeCounts()
{
    // The page can come before the counts (both requests go out together): its rows show, not
    // the empty list's hint, and still after the counts.
    IOModuleHistoryWidget history(nullptr);
    // The page is handed in as the web API would deliver it, three records, with nothing said yet
    // about how many there are in all.
    RecordPtrList records;
    for (int id = 1; id <= 3; ++id) {
        QSharedPointer<Record> record(new Record);
        record->data = Parse(QStringLiteral(R"({"id": %1, "port_name": "Door", "type": 3})").arg(id));
        records.append(record);
    }
    // The order of the two calls is the point of the test: the records first, then the counts.
    history.SlotHistoryLoad(nullptr, records);
    QCOMPARE(history.GetModel()->rowCount(), 3);
    // The window is never shown, so isVisible() would be false in any case. isVisibleTo() asks
    // whether the list would show inside its page, which is what switching to the hint would
    // change.
    QVERIFY(history.GetListView()->isVisibleTo(history.GetPage()));
    history.SlotCategoryLoad();
    QVERIFY(history.GetListView()->isVisibleTo(history.GetPage()));
}

// Makes the application object and runs the private slots. The include after it is needed because
// the class with Q_OBJECT stands in this source file and its generated code has to be compiled
// here.
QTEST_MAIN(tst_IOModuleList)
#include "tst_IOModuleList.moc"

// A 64-port module's pairing answer goes in over turns of the event loop (in one, it held the
// GUI thread for over 100 ms); the page says it is building until the last field set, and the
// editor's save and the wizard's Next wait for it.
void tst_IOModuleList::pairingBuiltInTurns()
{
    Json::Value records(Json::arrayValue);
    for (int i = 0; i < 64; ++i) {
        Json::Value record(Json::objectValue);
        record["iomodule_id"] = 7;
        record["blEnablePairing"] = false;
        // Each record has a camera number equal to its position, so a record that ended up at the
        // wrong port can be seen at the end.
        record["cam_id"] = i;
        records.append(record);
    }
    IOModulePairSettingPage page;
    IOModulePairSetting *pairing = page.GetContent();
    QSignalSpy loaded(pairing, &IOModulePairSetting::SigPairInfoLoaded);
    pairing->GetCamPairingCallBack(true, records, Json::Value(), {});
    // The answer's own turn may make only a part of the field sets: at least one, so the page does
    // not look empty, but not all 64.
    QVERIFY(pairing->IsBuilding());
    QVERIFY(pairing->GetFieldSets().size() >= 1);
    QVERIFY2(pairing->GetFieldSets().size() < 64, "every field set in the answer's own turn");
    QCOMPARE(loaded.count(), 0);
    // While the page is being built, validation answers neither pass nor invalid: the wizard stays
    // on the step. Passing now would hand over the pairings of only some of the ports.
    QCOMPARE(int(page.ValidatePage()), int(VALIDATE_STAY));
    QTRY_VERIFY(!pairing->IsBuilding());
    QCOMPARE(pairing->GetFieldSets().size(), 64);
    // The signal comes once, after the last field set, and not for every turn. A receiver can rely
    // on the page being complete by then.
    QCOMPARE(loaded.count(), 1);
    // Titles count from 1 while positions count from 0, so the field set at 63 is "Port 64".
    QCOMPARE(pairing->GetFieldSets().last()->GetTitle(), QStringLiteral("Port 64"));
    QCOMPARE(JsonIn(pairing->GetParam()[63], "cam_id", -1), 63);
    QCOMPARE(int(page.ValidatePage()), int(VALIDATE_PASS));
    // A new load drops what an earlier one was still building.
    pairing->GetCamPairingCallBack(true, records, Json::Value(), {});
    // The empty object starts a new load in the middle of the build. Turns that are still waiting
    // must not add their field sets to the new page, so both the flag and the field sets are
    // checked at once.
    pairing->LoadPairInfo(0, Json::Value(Json::objectValue));
    QVERIFY(!pairing->IsBuilding());
    QVERIFY(pairing->GetFieldSets().isEmpty());
}

void tst_IOModuleList::wizardSaveParams_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<QString>("adv");  // the "Adv" field as JSON, empty for none
    QTest::addColumn<bool>("withPairing");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("ntp");
    QTest::addColumn<QString>("timeServer");
    // The wizard's server field is 5 in every row, but a server that manages no others ignores it
    // and saves the module as its own, with owner 0.
    QTest::newRow("a plain server, no time server, no pairing") << false << false << "" << false << 0 << false << "";
    QTest::newRow("a central host: the chosen server owns it") << true << false << "" << true << 5 << false << "";
    // Being paired with a central host does not change the owner. It only sets the flag that tells
    // that the save acts from the host.
    QTest::newRow("a server paired with a central host") << false << true << "" << true << 0 << false << "";
    QTest::newRow("a time server chosen") << false << false << R"({"ntpEnable": true, "timeServer": "pool.ntp.org"})"
                                          << true << 0 << true << "pool.ntp.org";
    // Switched off, the chosen time server is sent all the same, so the choice is not lost when
    // only the switch changes.
    QTest::newRow("switched off, the choice still sent")
        << false << false << R"({"ntpEnable": false, "timeServer": "time.example.org"})" << true << 0 << false
        << "time.example.org";
}

void tst_IOModuleList::wizardSaveParams()
{
    QFETCH(bool, cmsHost);
    QFETCH(bool, paired);
    QFETCH(QString, adv);
    QFETCH(bool, withPairing);
    QFETCH(int, owner);
    QFETCH(bool, ntp);
    QFETCH(QString, timeServer);
    QVariantMap fields;
    // The fields are filled under the names the wizard's pages use for handing over their values;
    // a name spelled differently would simply be missing from the save.
    fields.insert(QStringLiteral("ServerId"), 5);
    fields.insert(QStringLiteral("DevInfo"),
                  VTRYJson::ToQVariant(Parse(R"({"name": "Stair IO", "ip": "10.2.0.50", "port": 502,
                      "vendor": "Korvix", "model": "IO-8", "userName": "admin", "passWord": "pw"})")));
    fields.insert(QStringLiteral("IOPort"), VTRYJson::ToQVariant(Parse(R"([{"idx": 0, "name": "In", "type": 3}])")));
    if (withPairing) {
        fields.insert(QStringLiteral("CamPair"), VTRYJson::ToQVariant(Parse(
            R"([{"iomodule_id": 0, "port_idx": 0, "blEnablePairing": true, "cam_owner_crv_id": 0, "cam_id": 1}])")));
    }
    if (!adv.isEmpty()) {
        fields.insert(QStringLiteral("Adv"), VTRYJson::ToQVariant(Parse(adv)));
    }
    const Json::Value params = IOModuleEditorRules::WizardSaveParams(fields, cmsHost, paired);
    std::vector<std::string> keys = params.getMemberNames();
    std::sort(keys.begin(), keys.end());
    // The set of members has to be the same in every row, also without a pairing or an advanced
    // step. The names are sorted so that the comparison does not depend on how the JSON value
    // lists them.
    QCOMPARE(keys, (std::vector<std::string>{"CamPairing", "DIOdata", "actFromHost", "enabled", "id", "ip", "model",
                                             "name", "ntpEnable", "ownerCrvId", "passWord", "port", "status",
                                             "timeServer", "userName", "vendor"}));
    QCOMPARE(JsonIn(params, "id", -1), 0);
    QCOMPARE(JsonIn(params, "ownerCrvId", -1), owner);
    // The default is the opposite of what is expected, so a missing member fails in either case.
    // The check of the time server's switch below works the same way.
    QCOMPARE(JsonIn(params, "actFromHost", !paired), paired);
    QCOMPARE(JsonIn(params, "port", 0), 502);
    QCOMPARE(JsonIn(params, "name", ""), std::string("Stair IO"));
    QCOMPARE(int(params["DIOdata"].size()), 1);
    // Without the pairing step the member is an empty array and not null, unlike the editor's
    // save, which leaves it out.
    QVERIFY(params["CamPairing"].isArray());
    QCOMPARE(int(params["CamPairing"].size()), withPairing ? 1 : 0);
    QCOMPARE(JsonIn(params, "ntpEnable", !ntp), ntp);
    QCOMPARE(QString::fromStdString(JsonIn(params, "timeServer", "x")), timeServer);
    // The journal never has the password.
    QVERIFY(IOModuleEditorRules::LogText(params).find("pw") == std::string::npos);

    // The advanced step hands its choice over and, reset, empties the field.
    IOModuleGlobalInfo info(nullptr);
    IOModuleAdvSettingPage page(&info);
    // It begins with a valid text, so the invalid value expected at the end can only come from the
    // reset.
    QVariant handed(QStringLiteral("unset"));
    connect(&page, &BorvWizardPage::SigFieldChanged, this, [&handed](QString name, QVariant value) {
        if (name == QLatin1String("Adv")) {
            handed = value;
        }
    });
    // The advanced step is the last one, which -1 says.
    QCOMPARE(page.NextId(), -1);
    QCOMPARE(int(page.ValidatePage()), int(VALIDATE_PASS));
    QCOMPARE(handed.toMap().value(QStringLiteral("ntpEnable")).toBool(), false);
    // The time server's member is there even with the switch off, so the save finds both values
    // whenever this step was visited.
    QVERIFY(handed.toMap().contains(QStringLiteral("timeServer")));
    page.Reset();
    QVERIFY(!handed.isValid());
}

// Two models asked one after the other, answered in the other order: the first model's late
// answer does not take the place of the chosen model's record (the add wizard then offered the
// time server step of a model without one).
void tst_IOModuleList::capabilityAnswersOutOfOrder()
{
    IOModuleGlobalInfo info(nullptr);
    QSignalSpy refreshed(&info, &IOModuleGlobalInfo::SigCapRefreshed);
    // Both requests are out before either answer comes, and the second one sets the model that
    // counts from now on.
    info.QueryCap(QStringLiteral("Korvix"), QStringLiteral("IO-8"));
    info.QueryCap(QStringLiteral("Korvix"), QStringLiteral("IO-4"));
    const Json::Value io4 = Parse(R"({"iomoduleCap": [{"ntpCap": false, "defPort": "502"}]})");
    const Json::Value io8 = Parse(R"({"iomoduleCap": [{"ntpCap": true, "defPort": "502",
        "ntpServerList": [{"ntpServer": "pool.ntp.org"}]}]})");
    // The third argument is the request's own parameters, which name the model the answer belongs
    // to. The comparison with the model asked last is made from them.
    info.QueryCapCallBack(true, io4, Parse(R"({"vendor": "Korvix", "model": "IO-4"})"), {});
    info.QueryCapCallBack(true, io8, Parse(R"({"vendor": "Korvix", "model": "IO-8"})"), {});
    QVERIFY(!info.IsNtpCapSupported());
    // Only one signal came: the late answer is dropped without a word, so the pages do not build
    // themselves again from a record that was not taken.
    QCOMPARE(refreshed.count(), 1);
    // Asked again for the first model: its answer counts now.
    info.QueryCap(QStringLiteral("Korvix"), QStringLiteral("IO-8"));
    // The same answer that was dropped before is taken now, because its model is again the one
    // asked last. An answer is thus judged by the model and not by having come late once.
    info.QueryCapCallBack(true, io8, Parse(R"({"vendor": "Korvix", "model": "IO-8"})"), {});
    QVERIFY(info.IsNtpCapSupported());
    QCOMPARE(refreshed.count(), 2);
}
