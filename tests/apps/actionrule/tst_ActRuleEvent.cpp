// The event page of the action-rule editor without a server: the exported entry per source and
// event, import (deferred door data, only the asking panel reacting to them), dirty and commit;
// the sources per add-on service and home-mode action; device lists; the camera events a
// capability record allows (removals over several cameras, an incomplete record); trigger
// types; the item rows (I/O inputs, several cameras, intercom values, shared applications,
// access rules); the webhook URL and token replies; the page's add, delete and renumbering,
// import, dirty rules, and the wizard page's lock.

#include <QSignalSpy>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <json/json.h>

#include "apps/actionrule/ActRuleMultiSelectField.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActionPage.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "apps/actionrule/EventWizardPage.h"
#include "apps/actionrule/InfoPage.h"
#include "core/JournalConfigurer.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/menu/BorvMultiSelectMenu.h"

namespace {

// Fixtures are written as raw string literals, so the conversion from UTF-8 happens once here.
// Text that is not valid JSON is a matter for ParseJsonOk, not for the callers.
Json::Value Parse(const char *text)
{
    return TestSupport::ParseJsonOk(QString::fromUtf8(text));
}

// The reply handlers of the page manager take the answering server as a Destructible. Owner(0)
// stands for the host, and the new holder belongs to the returned shared pointer, so callers can
// pass it as a temporary.
QSharedPointer<Destructible> Owner(int crvId)
{
    return QSharedPointer<Destructible>(new IdHolder(crvId));
}

// The values of a combo, in order, as "v1,v2,...".
QString Values(const BorvComboBox *combo)
{
    // Item data is compared instead of item text, which keeps the expectations independent of the
    // language. Order counts as well: a list with the right values in another order fails. An
    // empty combo gives an empty string, and data that is no integer would show as 0.
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) {
        out << QString::number(combo->itemData(i).toInt());
    }
    return out.join(QLatin1Char(','));
}

// Picks by value, not by position. QVERIFY2 returns from this helper only: the test is marked as
// failed, yet its next line still runs. Choosing the value that is already current changes no
// index, so Qt sends no change signal and no handler of the panel runs.
void Choose(BorvComboBox *combo, int value)
{
    const int index = combo->findData(value);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("value %1 not offered: %2").arg(value).arg(Values(combo))));
    combo->setCurrentIndex(index);
}

// A full capability record of a camera; members overridden by extra.
Json::Value Cam(int id, const char *extra)
{
    Json::Value cam = Parse(R"({"name": "Cam", "ownerCrvId": 0, "camIdOnRecServer": 0, "DINum": 2, "multiDI": true,
        "TDCap": 1, "ADCap": 1, "PDCap": 1, "PDDepend": 0, "application": true, "deviceType": 1,
        "AppList": [{"vendor": "AXIS", "idx": 0, "application": "VMD"},
                    {"vendor": "Acme", "idx": 2, "application": "Counter", "asEvent": true}]})");
    // The id and name are set before the overrides are applied, so extra could replace even these.
    cam["id"] = id;
    cam["name"] = ("Cam" + std::to_string(id));
    const Json::Value over = Parse(extra);
    // Overrides replace whole top-level members: an AppList in extra takes the place of the
    // default list and is not merged with it. A null removes the member, which is how an
    // incomplete record is made: {"TDCap": null, "ADCap": 0} leaves a record without TDCap and
    // with ADCap 0.
    for (const std::string &name : over.getMemberNames()) {
        if (over[name].isNull()) {
            cam.removeMember(name);
        } else {
            cam[name] = over[name];
        }
    }
    return cam;
}

// The cameras' ports as the global source list has them: 2, 4, 3 and 2 inputs.
void LoadPorts()
{
    // Ports with io_type 3 are the ones counted as inputs, so Cam1 has two although it lists three
    // ports. Its inputs sit at idx 0 and 2 with an output between them, which lets itemRows tell
    // numbering by position from numbering by idx.
    Json::Value list = Parse(R"({"cameras": [
        {"id": 1, "name": "Cam1", "ownerCrvId": 0, "camIdOnRecServer": 1, "isStatusUnrecognized": false, "io_list": [
            {"idx": 0, "io_type": 3, "name": "Bell"}, {"idx": 1, "io_type": 1, "name": "Out"},
            {"idx": 2, "io_type": 3, "name": "Latch"}]},
        {"id": 2, "name": "Cam2", "ownerCrvId": 0, "camIdOnRecServer": 2, "isStatusUnrecognized": false, "io_list": [
            {"idx": 0, "io_type": 3, "name": "a"}, {"idx": 1, "io_type": 3, "name": "b"},
            {"idx": 2, "io_type": 3, "name": "c"}, {"idx": 3, "io_type": 3, "name": "d"}]},
        {"id": 3, "name": "Cam3", "ownerCrvId": 0, "camIdOnRecServer": 3, "isStatusUnrecognized": false, "io_list": [
            {"idx": 0, "io_type": 3, "name": "x"}, {"idx": 1, "io_type": 3, "name": "y"},
            {"idx": 2, "io_type": 3, "name": "z"}]},
        {"id": 4, "name": "Cam4", "ownerCrvId": 0, "camIdOnRecServer": 4, "isStatusUnrecognized": false, "io_list": [
            {"idx": 0, "io_type": 3, "name": "p"}, {"idx": 1, "io_type": 3, "name": "q"}]}]})");
    // The source list is global and no test here takes these cameras out again, so they stay for
    // the tests that run later.
    GlobalStore::GetSrcList()->UpdateCamList(list, true);
}

// A page manager with a camera cache and device caches of the host.
struct Fixture
{
    // Must stay declared before mgr, which is built with its address. Members are destroyed in
    // reverse order, so the manager goes first; a Qt parent that died earlier would try to delete
    // children that do not live on the heap. Field sets in the tests are declared after the
    // fixture for the same reason.
    QWidget parent;
    ActRulePageMgr mgr{&parent, Json::Value(Json::arrayValue), QString()};

    // Hands the list to the manager's reply handler directly, so the cache is filled without a
    // request being sent. Call it before building a field set whose camera choice matters.
    void Cameras(const QList<Json::Value> &cams)
    {
        Json::Value data(Json::objectValue);
        // Set explicitly so that an empty list still gives "cameras": [] and not a reply without
        // the member.
        data["cameras"] = Json::Value(Json::arrayValue);
        for (const Json::Value &cam : cams) {
            data["cameras"].append(cam);
        }
        mgr.CamListBack(true, data, Json::Value(), Owner(0));
    }
    void Devices()
    {
        // Module 4 has inputs at idx 0 and 2 and an io_type 2 port between them. The panel offers
        // the inputs as idx + 1, so "Gate in" has the value 3.
        mgr.IOModuleBack(true, Parse(R"({"modules": [{"id": 4, "name": "IO", "owner_crv_id": 0, "id_on_rec_server": 4,
            "io_list": [{"idx": 0, "io_type": 3, "name": "Door in"}, {"idx": 1, "io_type": 2, "name": "Out"},
                        {"idx": 2, "io_type": 3, "name": "Gate in"}]}]})"),
                         Json::Value(), Owner(0));
    }
    void Doors()
    {
        // Three replies make up the door data: controller 7, doors 11 and 12, access rule 3. A
        // test that needs the panels told that the enumeration has ended calls
        // SlotEnumRecAcsCtrlerDoorDone itself afterwards.
        mgr.AcsCtrlerBack(true, Parse(R"({"total": 1, "data": [{"id": 7, "name": "Ctrl"}]})"), Json::Value(),
                          Owner(0));
        mgr.DoorBack(true, Parse(R"([{"id": 11, "name": "Front"}, {"id": 12, "name": "Back"}])"), Json::Value(),
                     Owner(0));
        mgr.AcsRuleBack(true, Parse(R"({"data": [{"id": 3, "name": "Staff"}]})"), Json::Value(), Owner(0));
    }
};

}  // namespace

class tst_ActRuleEvent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    // Qt Test pairs a slot named X_data with the slot X and runs X once for each row of the table,
    // with init() called before every row.
    void exportPerSource_data();
    void exportPerSource();
    void importRestores_data();
    void importRestores();
    void importDeferredDoorData();
    void serversOnCentralHost();
    void doorDataReachOnlyTheAskingPanel();
    void dirtyAndCommit();
    void lockedByDevice();
    void sourcesPerService_data();
    void sourcesPerService();
    void homeModeActionRemovesServerSource();
    void deviceListsPerSource_data();
    void deviceListsPerSource();
    void cameraEventFiltering_data();
    void cameraEventFiltering();
    void analyticsEvents();
    void analyticsTaskAndGroup();
    void triggerTypes_data();
    void triggerTypes();
    void itemRows_data();
    void itemRows();
    void itemRowVisibilityResets();
    void webhookUrl_data();
    void webhookUrl();
    void tokenReplies();
    void pageAddDeleteRenumber();
    void pageImportAndDirty();
    void pageTitlesAfterReload();
    void wizardPageStaysWhileLocked();
};

void tst_ActRuleEvent::initTestCase()
{
    // Qt Test runs none of the test functions when initTestCase fails, so a broken environment
    // gives one failure here and not a long list of misleading ones.
    QVERIFY(InitKitTestEnv(false));
    qRegisterMetaType<Json::Value>("Json::Value");
    // These objects are created once and shared by the whole run. A test that changes one has to
    // put it back, unless init() sets it again.
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_ActRuleEvent::init()
{
    // Runs before every test and every data row. sourcesPerService switches the four add-on
    // services off for one of its rows; without this reset, later tests would no longer find
    // sources such as 2, 3, 7, 8 and 9 in the combo.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    for (int service : {5, 7, 9, 16}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(service), true);
    }
}

void tst_ActRuleEvent::exportPerSource_data()
{
    QTest::addColumn<int>("source");
    // An event of -1 leaves the event row untouched, for a source that has no event to choose.
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("expected");
    // Expected members: "evtDevId", "evtId", "evtItem" (absent as "-"), "evtCrvId".
    // A camera event names its cameras in "evtDevIds"; its device row stays empty.
    QTest::newRow("camera motion, no item") << 0 << 5 << "0,5,-,0";
    // An evtItem of -1 is the value of the "All" entry, which is what the item row holds when
    // nobody has chosen. The row therefore checks that the member is present, as opposed to "-"
    // for events without an item.
    QTest::newRow("camera digital input carries the input") << 0 << 6 << "0,6,-1,0";
    QTest::newRow("camera application carries the application") << 0 << 17 << "0,17,-1,0";
    QTest::newRow("camera intercom carries the intercom value") << 0 << 29 << "0,29,-1,0";
    // The number chosen in the event row, 3, moves to evtItem, while evtId and evtDevId both
    // become -1. Code that reads the rule must not look for this event in evtId.
    QTest::newRow("external device: number in evtItem") << 1 << 3 << "-1,-1,3,0";
    QTest::newRow("webhook: no device, event 0") << 13 << -1 << "-1,0,-,0";
    QTest::newRow("door granted carries the access rule") << 2 << 9 << "11,9,-1,0";
    QTest::newRow("door denied, no item") << 2 << 10 << "11,10,-,0";
    QTest::newRow("controller alarm") << 3 << 13 << "7,13,-,0";
    QTest::newRow("I/O input carries the input") << 7 << 18 << "4,18,-1,0";
    QTest::newRow("server home mode") << 4 << 21 << "0,21,-,0";
}

void tst_ActRuleEvent::exportPerSource()
{
    QFETCH(int, source);
    QFETCH(int, event);
    QFETCH(QString, expected);
    Fixture f;
    // Device type 128 is needed for the intercom row: event 29 is not offered for the default
    // record, and Choose would fail.
    f.Cameras({Cam(1, R"({"deviceType": 128})")});
    f.Devices();
    f.Doors();
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    Choose(set.GetCmbSource(), source);
    if (event >= 0) {
        // The source comes first because it decides which events the combo holds.
        Choose(set.GetCmbEvent(), event);
    }
    const Json::Value entry = set.Export();
    // Here -1 is a real value, so absence needs its own sign: isMember decides between "-" and a
    // number, and -99 would show a member of the wrong kind.
    const QString item = entry.isMember("evtItem") ? QString::number(JsonIn(entry, "evtItem", -99)) : QStringLiteral("-");
    QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                 .arg(JsonIn(entry, "evtDevId", -99))
                 .arg(JsonIn(entry, "evtId", -99))
                 .arg(item)
                 .arg(JsonIn(entry, "evtCrvId", -99)),
             expected);
    // A field set that never imported an entry has no id yet and exports -1.
    QCOMPARE(JsonIn(entry, "id", 0), -1);
    QCOMPARE(JsonIn(entry, "evtSrc", -1), source);
    // The camera field's choice goes out for every source.
    QCOMPARE(QString::fromStdString(JsonIn(entry, "evtDevIds", "x")), QStringLiteral("1"));
}

void tst_ActRuleEvent::importRestores_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("visible");  // rows shown: D digital input, A app, I intercom, R access rule
    QTest::newRow("camera DI of two cameras, constant")
        << R"({"id": 4, "evtSrc": 0, "evtDevIds": "1,2", "evtId": 6, "evtItem": 2, "evtTrig": 1, "evtDevId": 0})" << "D";
    // Application values are idx + 1: evtItem 3 is "Counter", which the default record lists with
    // idx 2. The I/O entry below follows the same rule, with 3 for the input at idx 2, whereas the
    // access rule's 3 is its id as it stands.
    QTest::newRow("camera application")
        << R"({"id": 4, "evtSrc": 0, "evtDevIds": "2", "evtId": 17, "evtItem": 3, "evtTrig": 1})" << "A";
    QTest::newRow("I/O input")
        << R"({"id": 4, "evtSrc": 7, "evtDevId": 4, "evtId": 6, "evtItem": 3, "evtTrig": 1})" << "D";
    QTest::newRow("door granted with rule")
        << R"({"id": 4, "evtSrc": 2, "evtDevId": 12, "evtId": 9, "evtItem": 3, "evtTrig": 0})" << "R";
    QTest::newRow("external event 7")
        << R"({"id": 4, "evtSrc": 1, "evtDevId": -1, "evtId": -1, "evtItem": 7, "evtTrig": 0})" << "";
    QTest::newRow("speaker connection lost, constant")
        << R"({"id": 4, "evtSrc": 9, "evtDevId": 0, "evtId": 3, "evtTrig": 0})" << "";
}

void tst_ActRuleEvent::importRestores()
{
    QFETCH(QString, entry);
    QFETCH(QString, visible);
    Fixture f;
    // The first entry names input 2 on both cameras, so both must have at least two inputs;
    // otherwise the import would have nothing to select and the round trip would fail.
    f.Cameras({Cam(1, R"({"DINum": 4})"), Cam(2, "{}")});
    LoadPorts();
    f.Devices();
    f.Doors();
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    const Json::Value in = TestSupport::ParseJsonOk(entry);
    QVERIFY(!set.Import(in));
    QString rows;
    // The panel is never shown, so isVisible() would be false for each row. isVisibleTo(&set)
    // answers whether the row would appear if the panel did, which is what the panel's own show
    // and hide calls decide.
    if (set.GetCmbDI()->isVisibleTo(&set)) {
        rows += QLatin1Char('D');
    }
    if (set.GetCmbApp()->isVisibleTo(&set)) {
        rows += QLatin1Char('A');
    }
    if (set.GetCmbIntercom()->isVisibleTo(&set)) {
        rows += QLatin1Char('I');
    }
    if (set.GetCmbAcsRule()->isVisibleTo(&set)) {
        rows += QLatin1Char('R');
    }
    QCOMPARE(rows, visible);
    // The export gives back what the panel could show (no speaker is cached: device 0).
    Json::Value out = set.Export();
    // The entries of the table name neither of these members, while the export may write them, so
    // they are taken out before the comparison.
    out.removeMember("evtWebhookToken");
    out.removeMember("evtCrvId");
    // Adds what the panel fills in by itself when the entry is silent. Camera 1 is the camera
    // field's own choice and is exported for other sources too; a camera event without a device
    // gets 0. The I/O entry, for example, is expected back with "evtDevIds": "1" added.
    Json::Value expected = in;
    if (!expected.isMember("evtDevIds")) {
        expected["evtDevIds"] = "1";
    }
    if (!expected.isMember("evtDevId")) {
        expected["evtDevId"] = 0;
    }
    // Objects are written with their members sorted by name, so the order in the table's literals
    // does not matter, and a mismatch prints both texts in full.
    QCOMPARE(QString::fromStdString(VTRYJson::WriteRedacted(out)), QString::fromStdString(VTRYJson::WriteRedacted(expected)));
    // An import sets a new starting point: what was just loaded is not a change by the user.
    QVERIFY(!set.IsDirty());
}

void tst_ActRuleEvent::importDeferredDoorData()
{
    Fixture f;
    EventFieldSet set(&f.parent, &f.mgr, 1);
    // The fixture's Doors() is left out on purpose until after the import, which puts the panel in
    // the waiting state.
    set.ResetContent();
    // No door data yet: source shown at once, the rest waits and the panel is not validated.
    QVERIFY(!set.Import(Parse(R"({"id": 2, "evtSrc": 2, "evtDevId": 12, "evtId": 9, "evtItem": 3})")));
    QVERIFY(set.IsImportPending());
    QCOMPARE(set.GetSource(), 2);
    QCOMPARE(set.GetCmbDevice()->count(), 0);
    // The order matters: the caches are filled first, then the end of the enumeration is
    // announced. The panel applies the held entry on that signal and needs door 12 and rule 3 to
    // be there by then.
    f.Doors();
    f.mgr.SlotEnumRecAcsCtrlerDoorDone();
    QVERIFY(!set.IsImportPending());
    QCOMPARE(set.GetDeviceIdList(), QList<int>{12});
    QCOMPARE(set.GetEventId(), 9);
    QVERIFY(set.GetCmbAcsRule()->isVisibleTo(&set));
    QCOMPARE(JsonIn(set.Export(), "evtItem", 0), 3);
    // The id comes from the held entry, which shows that the wait loses none of it, members
    // without a row included.
    QCOMPARE(JsonIn(set.Export(), "id", 0), 2);
    QVERIFY(!set.IsDirty());
}

void tst_ActRuleEvent::serversOnCentralHost()
{
    CMSInfo *cms = CMSInfo::GetInstance();
    // The host info is shared by the whole run, so a copy is kept and written back at the end. It
    // may not be an object yet, in which case the changes start from an empty one.
    const Json::Value before = cms->GetInfo();
    Json::Value host = before.isObject() ? before : Json::Value(Json::objectValue);
    host["central_enable"] = true;
    host["central_mode"] = 1;
    cms->UpdateCmsInfo(host, false);
    // Server 3 normal, server 5 disconnected (status 3).
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WEBSOCKET_MSG_CMD(14), Parse(R"({"crvRecord": {"updData": {"data": {"slavecrv": [
            {"id": 3, "name": "Dock", "status": 0, "enable": true},
            {"id": 5, "name": "Yard", "status": 3, "enable": true}]}}}})"));
    Fixture f;
    f.Cameras({Cam(1, "{}")});
    // A second reply adds cameras recorded by servers 3 and 5. Their id and camIdOnRecServer
    // differ deliberately: events name a camera by the number on its own server, so the entries
    // below use 1001 and 2001, not 101 and 201.
    f.mgr.CamListBack(true, Parse(R"({"cameras": [{"id": 101, "name": "Dock cam", "ownerCrvId": 3, "camIdOnRecServer": 1001},
                                                  {"id": 201, "name": "Yard cam", "ownerCrvId": 5, "camIdOnRecServer": 2001}]})"),
                      Json::Value(), Owner(0));
    // Connected before the page is created so that a notice sent during setup could not slip by;
    // the list is cleared before each step that counts.
    QSignalSpy notices(&f.mgr, &ActRulePageMgr::SigShowServDisconnectMsg);
    EventPage *page = f.mgr.GetEventPage();
    page->Init();
    page->ResetContent();
    EventFieldSet *set = page->GetEventFieldSets().first();
    QVERIFY(set->GetCmbServer()->isVisibleTo(set));
    QCOMPARE(Values(set->GetCmbServer()), QStringLiteral("0,3,5"));
    // An event of server 3 exports its server; the server's own events hide the row and export 0.
    QVERIFY(!set->Import(Parse(R"({"evtSrc": 0, "evtCrvId": 3, "evtDevIds": "1001", "evtId": 5})")));
    QCOMPARE(JsonIn(set->Export(), "evtCrvId", -1), 3);
    QCOMPARE(QString::fromStdString(JsonIn(set->Export(), "evtDevIds", "")), QStringLiteral("1001"));
    Choose(set->GetCmbSource(), 4);
    QVERIFY(!set->GetCmbServer()->isVisibleTo(set));
    QCOMPARE(JsonIn(set->Export(), "evtCrvId", -1), 0);
    // A disconnected server: kept on import and reported, by the field set and once by the page.
    notices.clear();
    page->Import(Parse(R"({"events": [{"evtSrc": 0, "evtCrvId": 5, "evtDevIds": "2001", "evtId": 5}]})"));
    QCOMPARE(set->GetServerId(), 5);
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Yard"));
    // Chosen by hand, it is reported and the first server is chosen instead.
    Choose(set->GetCmbServer(), 3);
    // Server 5 is still current from the import, and choosing it again would change nothing and
    // signal nothing. Moving to 3 first turns the next choice into a real change.
    notices.clear();
    Choose(set->GetCmbServer(), 5);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(set->GetServerId(), 0);
    // Restores the host info and deletes both servers, since the tests after this one expect a
    // host without others.
    cms->UpdateCmsInfo(before, false);
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WEBSOCKET_MSG_CMD(14), Parse(R"({"crvRecord": {"delData": {"data": [{"id": 3}, {"id": 5}]}}})"));
}

void tst_ActRuleEvent::doorDataReachOnlyTheAskingPanel()
{
    Fixture f;
    f.Doors();
    EventFieldSet chosen(&f.parent, &f.mgr, 1);
    chosen.ResetContent();
    // Door 12 and event 11 are not the first entries of their lists, which start with 11 and 9. If
    // the panel reloaded its rows on the signal, it would fall back to those and the checks would
    // notice.
    Choose(chosen.GetCmbSource(), 2);
    Choose(chosen.GetCmbDevice(), 12);
    Choose(chosen.GetCmbEvent(), 11);
    EventFieldSet idle(&f.parent, &f.mgr, 2);
    idle.ResetContent();
    Choose(idle.GetCmbSource(), 2);
    Choose(idle.GetCmbDevice(), 12);
    // Another panel's door data arriving leaves the operator's choices as they are.
    f.mgr.SlotEnumRecAcsCtrlerDoorDone();
    QCOMPARE(chosen.GetDeviceIdList(), QList<int>{12});
    QCOMPARE(chosen.GetEventId(), 11);
    QCOMPARE(idle.GetDeviceIdList(), QList<int>{12});
}

void tst_ActRuleEvent::dirtyAndCommit()
{
    Fixture f;
    f.Cameras({Cam(1, "{}"), Cam(2, "{}")});
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    // Makes the state after the reset the one to compare with. IsDirty() answers against the last
    // commit or import, not against an empty panel.
    set.CommitChange();
    QVERIFY(!set.IsDirty());
    Choose(set.GetCmbEvent(), 8);
    QVERIFY(set.IsDirty());
    set.CommitChange();
    QVERIFY(!set.IsDirty());
    // The set started with camera 1, so ticking camera 2 in the menu changes the selection. The
    // camera choice counts towards dirty just as the event does.
    set.GetCamField()->GetMenu()->SetModeChecked(true, {2});
    QVERIFY(set.IsDirty());
}

void tst_ActRuleEvent::lockedByDevice()
{
    Fixture f;
    f.Cameras({Cam(1, "{}")});
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    QVERIFY(!set.IsLocked());
    // An empty selection leaves the camera source without a device, and the set counts as locked.
    // The wizard page refuses to go on in this state, see wizardPageStaysWhileLocked.
    set.GetCamField()->SetMode(QList<int>());
    QVERIFY(set.IsLocked());
    // A speaker source without speakers: the device row is shown and holds nothing.
    Choose(set.GetCmbSource(), 9);
    QVERIFY(set.IsLocked());
    // The external device has no device row.
    Choose(set.GetCmbSource(), 1);
    QVERIFY(!set.IsLocked());
}

void tst_ActRuleEvent::sourcesPerService_data()
{
    QTest::addColumn<bool>("services");
    QTest::addColumn<QString>("expected");
    // The expected strings fix the order as well: with the services on, 7 comes second and 3
    // stands before 2. Source 11 is in neither list, as it depends on the host's model, see
    // analyticsTaskAndGroup.
    QTest::newRow("no add-on service") << false << "0,1,4,13";
    QTest::newRow("every add-on service") << true << "0,7,1,3,2,8,4,9,13";
}

void tst_ActRuleEvent::sourcesPerService()
{
    QFETCH(bool, services);
    QFETCH(QString, expected);
    for (int service : {5, 7, 9, 16}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(service), services);
    }
    Fixture f;
    // The combo is read without ResetContent, so the source list already has to be complete after
    // construction. The service states must therefore be set before this line.
    EventFieldSet set(&f.parent, &f.mgr, 1);
    QCOMPARE(Values(set.GetCmbSource()), expected);
}

void tst_ActRuleEvent::homeModeActionRemovesServerSource()
{
    Fixture f;
    // The action is imported before the event page is initialised, so the first field set has to
    // take it into account from the start and not only on a later signal.
    f.mgr.GetActionPage()->Import(Parse(R"({"actions": [{"actSrc": 4, "actId": 15}]})"));
    EventPage *page = f.mgr.GetEventPage();
    page->Init();
    // value(0) gives a null pointer for an empty list, which the next check reports, where first()
    // would not be allowed.
    EventFieldSet *set = page->GetEventFieldSets().value(0);
    QVERIFY(set);
    // Split first so that "4" is compared with whole values and cannot match a digit inside
    // another number.
    QVERIFY(!Values(set->GetCmbSource()).split(QLatin1Char(',')).contains(QStringLiteral("4")));
    // The action gone: "Vantory" comes back at the end of the list.
    // (The page keeps one action: a camera's instead.)
    f.mgr.GetActionPage()->Import(Parse(R"({"actions": [{"actSrc": 0, "actId": 1, "actDevId": 1}]})"));
    // The test emits the signal itself after the import, so the event page is told of the new
    // action whether or not Import does so.
    emit f.mgr.GetActionPage()->SigActionChanged();
    QVERIFY(Values(set->GetCmbSource()).endsWith(QStringLiteral(",13,4")));
    // Action 16 has the same effect as 15. This time source 4 is taken out of a running panel,
    // from its new place at the end.
    f.mgr.GetActionPage()->Import(Parse(R"({"actions": [{"actSrc": 4, "actId": 16}]})"));
    emit f.mgr.GetActionPage()->SigActionChanged();
    QVERIFY(!Values(set->GetCmbSource()).split(QLatin1Char(',')).contains(QStringLiteral("4")));
}

void tst_ActRuleEvent::deviceListsPerSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("events");
    // Tells whether the device row is shown. An empty device list alone does not settle it:
    // transactions show an empty row, while the external device has none.
    QTest::addColumn<bool>("deviceRow");
    QTest::newRow("I/O module") << 7 << "4" << "6,18,3,4" << true;
    QTest::newRow("door") << 2 << "11,12" << "9,10,11,12" << true;
    QTest::newRow("access controller") << 3 << "7" << "13,14" << true;
    QTest::newRow("external device") << 1 << "" << "1,2,3,4,5,6,7,8,9,10" << false;
    QTest::newRow("server") << 4 << "" << "20,21" << false;
    QTest::newRow("transactions: none cached") << 8 << "" << "23,24,25,26,27,28" << true;
    QTest::newRow("webhook: no event row") << 13 << "" << "" << false;
}

void tst_ActRuleEvent::deviceListsPerSource()
{
    QFETCH(int, source);
    QFETCH(QString, devices);
    QFETCH(QString, events);
    QFETCH(bool, deviceRow);
    Fixture f;
    f.Cameras({Cam(1, "{}")});
    f.Devices();
    f.Doors();
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    Choose(set.GetCmbSource(), source);
    QCOMPARE(Values(set.GetCmbDevice()), devices);
    QCOMPARE(Values(set.GetCmbEvent()), events);
    QCOMPARE(set.GetCmbDevice()->isVisibleTo(&set), deviceRow);
    // The table has no camera source, so the camera field must be hidden in each row, its place
    // being taken by the device row or by nothing.
    QVERIFY(!set.GetCamField()->isVisibleTo(&set));
    QCOMPARE(set.GetCmbEvent()->isVisibleTo(&set), source != 13);
    // Without devices the event row is disabled; sources without a device row keep it enabled.
    QCOMPARE(set.GetCmbEvent()->isEnabled(), !events.isEmpty() && (!deviceRow || !devices.isEmpty()));
    QCOMPARE(set.GetBtnGetCommand()->isVisibleTo(&set), source == 1);
}

void tst_ActRuleEvent::cameraEventFiltering_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    // The rows below are read against this list. Without inputs 6 and 18 go, without TDCap 7,
    // without ADCap 8 and without PDCap 16. Event 29 is the one that is added instead of removed.
    QTest::newRow("full camera") << "{}" << "" << "5,30,6,18,7,8,16,15,17,3,4,1,2";
    QTest::newRow("intercom camera") << R"({"deviceType": 128})" << "" << "5,30,6,18,7,8,16,15,17,3,4,1,2,29";
    QTest::newRow("no inputs, tampering, audio or PIR")
        << R"({"DINum": 0, "TDCap": 0, "ADCap": 0, "PDCap": 0})" << "" << "5,30,15,17,3,4,1,2";
    // PDDepend other than 0 removes event 16 even though PDCap is still 1, so both members have to
    // be read.
    QTest::newRow("PIR depending on another setting") << R"({"PDDepend": 1})" << "" << "5,30,6,18,7,8,15,17,3,4,1,2";
    // Switching applications off takes away 30 and 17 together; with the motion application alone,
    // as in the next row, only 17 goes.
    QTest::newRow("applications off") << R"({"application": false})" << "" << "5,6,18,7,8,16,15,3,4,1,2";
    QTest::newRow("only the motion application")
        << R"({"AppList": [{"vendor": "AXIS", "idx": 4, "application": "VMD4"}]})" << ""
        << "5,30,6,18,7,8,16,15,3,4,1,2";
    // The first camera takes out 6 and 18 and the second one 8. What is left is what neither of
    // them removed.
    QTest::newRow("removals add up over two cameras")
        << R"({"DINum": 0, "deviceType": 128})" << R"({"ADCap": 0, "deviceType": 128})"
        << "5,30,7,16,15,17,3,4,1,2,29";
    // The second record has no TDCap, so nothing of it is used: event 8 stays although its ADCap
    // is 0. The removal of 6 and 18 by the first camera still stands.
    QTest::newRow("an incomplete record stops filtering")
        << R"({"DINum": 0})" << R"({"TDCap": null, "ADCap": 0})" << "5,30,7,8,16,15,17,3,4,1,2";
}

void tst_ActRuleEvent::cameraEventFiltering()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    Fixture f;
    QList<Json::Value> cams{Cam(1, first.toUtf8().constData())};
    if (!second.isEmpty()) {
        cams << Cam(2, second.toUtf8().constData());
    }
    f.Cameras(cams);
    // Started before the field set exists, so that messages from its construction are caught too.
    JournalCapture journal;
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    set.GetCamField()->SetMode(second.isEmpty() ? QList<int>{1} : QList<int>{1, 2});
    // Called by hand after SetMode so that the event list is worked out for the cameras just
    // chosen before it is read.
    set.SlotUpdateDeviceDepend();
    QCOMPARE(Values(set.GetCmbEvent()), expected);
    QCOMPARE(journal.Contains(QStringLiteral("Failed to parse cam cap, CrvId:0, CamId:2")),
             second.contains(QLatin1String("null")));
}

void tst_ActRuleEvent::analyticsEvents()
{
    auto values = [](const EventFieldSet::Items &items) {
        QStringList out;
        for (const auto &item : items) {
            out << QString::number(item.second);
        }
        return out.join(QLatin1Char(','));
    };
    // The first flag, a group, wins over the others and leaves a single event. Without it, the
    // second flag gives 31 and is preferred to the third, which gives 32; with none set, neither
    // is offered.
    QCOMPARE(values(EventFieldSet::SourceEvents(11, true, true, true)), QStringLiteral("33"));
    QCOMPARE(values(EventFieldSet::SourceEvents(11, false, true, true)), QStringLiteral("22,31,1,2"));
    QCOMPARE(values(EventFieldSet::SourceEvents(11, false, false, true)), QStringLiteral("22,32,1,2"));
    QCOMPARE(values(EventFieldSet::SourceEvents(11, false, false, false)), QStringLiteral("22,1,2"));
    // A source without an event list of its own gives an empty list, not an error.
    QCOMPARE(values(EventFieldSet::SourceEvents(6, false, false, false)), QString());
    // User-defined transaction events have no blank before their digit.
    QCOMPARE(EventFieldSet::SourceEvents(8, false, false, false).value(1).first, QStringLiteral("User Define1"));
}

void tst_ActRuleEvent::analyticsTaskAndGroup()
{
    // A deep-learning model offers the analytics source.
    const QString model = GlobalStore::GetServerList()->GetLocalhost().GetModel();
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("NV-DL8"));
    Fixture f;
    f.mgr.QvaTaskBack(true, Parse(R"({"task": [{"id": 5, "name": "Count", "deleted": false},
                                                {"id": 6, "name": "Gone", "deleted": true}]})"),
                      Json::Value(), Owner(0));
    f.mgr.QvaGrpBack(true, Parse(R"({"groups": [{"id": 2, "name": "Entrances"}]})"), Json::Value(), Owner(0));
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    QVERIFY(Values(set.GetCmbSource()).endsWith(QStringLiteral(",11")));
    Choose(set.GetCmbSource(), 11);
    QCOMPARE(set.GetDeviceLabelText(), LoadStrColon(StrTable::video_analytics_task));
    // Task 6 is marked as deleted and left out. Tasks come first and groups after them in the same
    // combo, and since both bring their own ids, kGroupRole is needed to tell which kind an entry
    // is.
    QCOMPARE(Values(set.GetCmbDevice()), QStringLiteral("5,2"));
    QVERIFY(!set.GetCmbDevice()->itemData(0, EventFieldSet::kGroupRole).toBool());
    QVERIFY(set.GetCmbDevice()->itemData(1, EventFieldSet::kGroupRole).toBool());
    // Only the first event is checked; the ones after it depend on the task's own flags, which
    // analyticsEvents covers.
    QCOMPARE(Values(set.GetCmbEvent()).left(2), QStringLiteral("22"));
    // Selected by position, because a task and a group may have the same id and a search by value
    // would stop at the first.
    set.GetCmbDevice()->setCurrentIndex(1);
    QCOMPARE(Values(set.GetCmbEvent()), QStringLiteral("33"));
    // The group's event 33 has a fixed type, so the user is offered no choice and the row holds 1,
    // constant.
    QVERIFY(!set.GetCmbTrigType()->isEnabled());
    QCOMPARE(set.GetCmbTrigType()->currentData().toInt(), 1);
    // Groups alone still make a legal device row.
    Fixture groupsOnly;
    groupsOnly.mgr.QvaGrpBack(true, Parse(R"({"groups": [{"id": 2, "name": "Entrances"}]})"), Json::Value(), Owner(0));
    EventFieldSet only(&groupsOnly.parent, &groupsOnly.mgr, 1);
    only.ResetContent();
    Choose(only.GetCmbSource(), 11);
    QVERIFY(only.GetCmbDevice()->IsLegal());
    QVERIFY(!only.IsLocked());
    QCOMPARE(Values(only.GetCmbEvent()), QStringLiteral("33"));
    GlobalStore::GetServerList()->SetLocalhostModel(model);
}

void tst_ActRuleEvent::triggerTypes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("event");
    // The type is 0 for one time and 1 for constant. With userChoice the row stays enabled;
    // otherwise the event decides and the row is locked.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("userChoice");
    QTest::addColumn<bool>("logged");
    // A choice left to the user keeps the one before (constant, from motion detection).
    QTest::newRow("camera disabled: the user's") << 0 << 2 << 1 << true << false;
    QTest::newRow("camera motion: constant") << 0 << 5 << 1 << false << false;
    QTest::newRow("camera ACAP VMD: one time, logged") << 0 << 30 << 0 << false << true;
    QTest::newRow("camera intercom: one time") << 0 << 29 << 0 << false << false;
    QTest::newRow("I/O input: the user's") << 7 << 6 << 1 << true << false;
    QTest::newRow("door: never the user's") << 2 << 11 << 0 << false << false;
    QTest::newRow("external device: one time") << 1 << 4 << 0 << false << false;
    QTest::newRow("speaker without device: one time") << 9 << 3 << 0 << false << false;
}

void tst_ActRuleEvent::triggerTypes()
{
    QFETCH(int, source);
    QFETCH(int, event);
    QFETCH(int, type);
    QFETCH(bool, userChoice);
    QFETCH(bool, logged);
    Fixture f;
    f.Cameras({Cam(1, R"({"deviceType": 128})")});
    f.Devices();
    f.Doors();
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    Choose(set.GetCmbSource(), source);
    // Started after the source was chosen, so that only what the choice of the event writes is
    // counted.
    JournalCapture journal;
    Choose(set.GetCmbEvent(), event);
    QCOMPARE(set.GetCmbTrigType()->isEnabled(), userChoice);
    QCOMPARE(set.GetCmbTrigType()->currentData().toInt(), type);
    QCOMPARE(journal.Contains(QStringLiteral("Unknow case. Set default.")), logged);
    bool unknown = false;
    // An event without a known type falls back to 0 and sets the flag. The second call shows that
    // the flag is written in both cases: it goes back to false for 33, so callers may reuse the
    // variable.
    QCOMPARE(EventFieldSet::FixedTrigType(32, &unknown), 0);
    QVERIFY(unknown);
    QCOMPARE(EventFieldSet::FixedTrigType(33, &unknown), 1);
    QVERIFY(!unknown);
}

void tst_ActRuleEvent::itemRows_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("cams");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("expected");
    QTest::newRow("I/O module inputs of io_list") << 7 << "" << 6 << "All:-1,Door in:1,Gate in:3";
    // The values count the inputs, not the ports: "Latch" has idx 2 but is the second input and
    // gets 2. I/O modules differ here, as the row above gives the input at idx 2 the value 3.
    QTest::newRow("one camera: its input ports by name") << 0 << "1" << 6 << "All:-1,Bell:1,Latch:2";
    QTest::newRow("one camera without multiDI: All only") << 0 << "3" << 18 << "All:-1";
    // Cameras 1, 2 and 4 have 2, 4 and 2 inputs, so two are common to all of them. Port names
    // differ between cameras and give way to numbered labels.
    QTest::newRow("three cameras: DI up to the smallest count") << 0 << "1,2,4" << 6 << "All:-1,DI 1:1,DI 2:2";
    QTest::newRow("two cameras, one without multiDI: All only") << 0 << "1,3" << 6 << "All:-1";
    QTest::newRow("intercom with cached records offers REX") << 0 << "1" << 29
                                                             << "All:-1,Doorbell event detected:1,REX button event detected:2,"
                                                                "Door access event detected:5,Door lock detected:3,Door unlock detected:4";
    // "Counter" has idx 2 on camera 1 and idx 8 on camera 2, so cameras are not matched by idx.
    // The value is 2 + 1 = 3 from the first camera; "Line" and "Quiet" are missing on the second
    // and drop out.
    QTest::newRow("applications both cameras report, first camera's values") << 0 << "1,2" << 17 << "All:-1,Counter:3";
    QTest::newRow("access rules of the door's server") << 2 << "" << 9 << "All:-1,Staff:3";
}

void tst_ActRuleEvent::itemRows()
{
    QFETCH(int, source);
    QFETCH(QString, cams);
    QFETCH(int, event);
    QFETCH(QString, expected);
    Fixture f;
    f.Cameras({Cam(1, R"({"deviceType": 128, "AppList": [{"vendor": "Acme", "idx": 2, "application": "Counter", "asEvent": true},
                                                          {"vendor": "Acme", "idx": 5, "application": "Line", "asEvent": true},
                                                          {"vendor": "Acme", "idx": 6, "application": "Quiet"}]})"),
               Cam(2, R"({"AppList": [{"vendor": "Acme", "idx": 8, "application": "Counter", "asEvent": true}]})"),
               Cam(3, R"({"multiDI": false})"), Cam(4, "{}")});
    LoadPorts();
    f.Devices();
    f.Doors();
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    Choose(set.GetCmbSource(), source);
    // Splitting an empty string gives one empty part, which would become camera 0. The other
    // sources have no cameras in the table and skip this step.
    if (source == 0) {
        QList<int> ids;
        for (const QString &id : cams.split(QLatin1Char(','))) {
            ids << id.toInt();
        }
        set.GetCamField()->SetMode(ids);
        set.SlotUpdateDeviceDepend();
    }
    // The event comes after the cameras, because the cameras decide which events are offered and
    // what the item row will hold.
    Choose(set.GetCmbEvent(), event);
    // Each of these events has its own combo; the digital input row serves both 6 and 18.
    BorvComboBox *row = event == 29 ? set.GetCmbIntercom()
                        : event == 17 ? set.GetCmbApp()
                        : event == 9  ? set.GetCmbAcsRule()
                                      : set.GetCmbDI();
    QVERIFY(row->isVisibleTo(&set));
    QStringList pairs;
    for (int i = 0; i < row->count(); ++i) {
        pairs << row->itemText(i) + QLatin1Char(':') + QString::number(row->itemData(i).toInt());
    }
    QCOMPARE(pairs.join(QLatin1Char(',')), expected);
}

void tst_ActRuleEvent::itemRowVisibilityResets()
{
    Fixture f;
    f.Devices();
    f.Doors();
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    Choose(set.GetCmbSource(), 7);
    Choose(set.GetCmbEvent(), 6);
    // Moves away from "All" first, so that the return to -1 further down shows a real reset. The
    // former input is forgotten once the event has been left.
    Choose(set.GetCmbDI(), 3);
    Choose(set.GetCmbEvent(), 3);
    QVERIFY(!set.GetCmbDI()->isVisibleTo(&set));
    // A hidden row must not leak into the export: the input chosen a moment ago would otherwise be
    // saved with an event that has none.
    QVERIFY(!set.Export().isMember("evtItem"));
    Choose(set.GetCmbEvent(), 6);
    QVERIFY(set.GetCmbDI()->isVisibleTo(&set));
    QCOMPARE(set.GetCmbDI()->currentData().toInt(), -1);
    // The access-rule row only for "Access granted" of a door.
    Choose(set.GetCmbSource(), 2);
    Choose(set.GetCmbEvent(), 9);
    QVERIFY(set.GetCmbAcsRule()->isVisibleTo(&set));
    Choose(set.GetCmbEvent(), 10);
    QVERIFY(!set.GetCmbAcsRule()->isVisibleTo(&set));
}

void tst_ActRuleEvent::webhookUrl_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("query");
    QTest::newRow("plain") << "abc" << "token=abc";
    // Characters common in Base64 text. An unescaped plus is read as a blank by hosts that decode
    // a query like a form, which would change the token.
    QTest::newRow("plus, slash, equals") << "a+b/c==" << "token=a%2Bb%2Fc%3D%3D";
    // Unescaped, this would arrive as the token "x" and a second parameter y with the value 1.
    QTest::newRow("ampersand cannot end the query") << "x&y=1" << "token=x%26y%3D1";
}

void tst_ActRuleEvent::webhookUrl()
{
    QFETCH(QString, token);
    QFETCH(QString, query);
    const QString url = EventFieldSet::BuildWebhookUrl(QStringLiteral("https://10.0.0.5:5001"), token);
    // The method is a JSON string, so its quotation marks belong to the value and are sent as %22.
    QCOMPARE(url, QStringLiteral("https://10.0.0.5:5001/webapi/entry.cgi?api=BORV.Vantory.Webhook"
                                 "&method=%22Incoming%22&version=1&") + query);
    // The host's decoding gives the token back unchanged.
    const QUrlQuery decoded(QUrl(url).query());
    QCOMPARE(decoded.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
    QCOMPARE(decoded.queryItemValue(QStringLiteral("method"), QUrl::FullyDecoded), QStringLiteral("\"Incoming\""));
}

void tst_ActRuleEvent::tokenReplies()
{
    Fixture f;
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    Choose(set.GetCmbSource(), 13);
    QVERIFY(set.GetLinkArea()->isVisibleTo(&set));
    QVERIFY(set.GetWebhookToken().isEmpty());
    // The reply handler is called directly, so no server is needed. The token reaches three
    // places: the getter, the URL field in escaped form and the export as it is.
    set.GetRefreshTokenCallBack(true, Parse(R"({"token": "t+1/="})"), Json::Value(), {});
    QCOMPARE(set.GetWebhookToken(), QStringLiteral("t+1/="));
    QVERIFY(set.GetUrlField()->toPlainText().endsWith(QStringLiteral("&token=t%2B1%2F%3D")));
    QCOMPARE(QString::fromStdString(JsonIn(set.Export(), "evtWebhookToken", "")), QStringLiteral("t+1/="));
    // A failed reply, one of another type and an empty token keep the held one and are logged.
    JournalCapture journal;
    set.GetRefreshTokenCallBack(false, Parse(R"({"token": "bad"})"), Json::Value(), {});
    set.GetRefreshTokenCallBack(true, Parse(R"({"token": 5})"), Json::Value(), {});
    set.GetRefreshTokenCallBack(true, Parse(R"({"token": ""})"), Json::Value(), {});
    QCOMPARE(set.GetWebhookToken(), QStringLiteral("t+1/="));
    // One line for each of the three refused replies. The next check makes sure that the token
    // held at that time is not written to the journal.
    QCOMPARE(journal.Lines().filter(QStringLiteral("Failed to get refresh token")).size(), 3);
    QVERIFY(!journal.Contains(QStringLiteral("t+1")));
    // Refresh replaces the token; other sources export an empty one and hide the area.
    set.GetRefreshTokenCallBack(true, Parse(R"({"token": "second"})"), Json::Value(), {});
    QCOMPARE(QString::fromStdString(JsonIn(set.Export(), "evtWebhookToken", "")), QStringLiteral("second"));
    Choose(set.GetCmbSource(), 1);
    QVERIFY(!set.GetLinkArea()->isVisibleTo(&set));
    // The default "x" tells an empty member from a missing one: the export has to carry
    // evtWebhookToken even for other sources.
    QCOMPARE(QString::fromStdString(JsonIn(set.Export(), "evtWebhookToken", "x")), QString());
    // Back to the webhook: the held token is shown again.
    Choose(set.GetCmbSource(), 13);
    QVERIFY(set.GetUrlField()->toPlainText().endsWith(QStringLiteral("&token=second")));
    QSignalSpy copied(&set, &EventFieldSet::SigTextCopyDone);
    set.SlotCopyWebhookUrl();
    QCOMPARE(copied.count(), 1);
}

void tst_ActRuleEvent::pageAddDeleteRenumber()
{
    Fixture f;
    EventPage *page = f.mgr.GetEventPage();
    page->Init();
    // A page starts with one field set and never goes below it. With a single event there is
    // nothing to delete and nothing to combine, so both controls are off.
    QCOMPARE(page->GetEventFieldSetCount(), 1);
    QVERIFY(page->GetBtnAdd()->isEnabled());
    QVERIFY(!page->GetBtnDelete()->isEnabled());
    QVERIFY(!page->GetCmbLogic()->isEnabled());
    // One set and four more make five, the most a page takes.
    for (int i = 0; i < 4; ++i) {
        page->SlotAdd();
    }
    QCOMPARE(page->GetEventFieldSetCount(), 5);
    QVERIFY(!page->GetBtnAdd()->isEnabled());
    QVERIFY(page->GetBtnDelete()->isEnabled());
    QVERIFY(page->GetCmbLogic()->isEnabled());
    // The limit holds in the slot itself and not just through the disabled button.
    page->SlotAdd();
    QCOMPARE(page->GetEventFieldSetCount(), 5);
    // Events are named by their number on the page as text, counted from 1, not by list index.
    page->SlotDeleteEvent({QStringLiteral("5")});
    QList<EventFieldSet *> sets = page->GetEventFieldSets();
    QCOMPARE(sets.size(), 4);
    // The pointers are kept to show that the sets left over are the same objects as before, with
    // the user's choices in them, and not new ones filled again. The former fourth set only gets a
    // new number and title.
    EventFieldSet *first = sets[0];
    EventFieldSet *fourth = sets[3];
    page->SlotDeleteEvent({QStringLiteral("2"), QStringLiteral("3")});
    sets = page->GetEventFieldSets();
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets[0], first);
    QCOMPARE(sets[1], fourth);
    QCOMPARE(sets[1]->GetIdx(), 2);
    QVERIFY(sets[1]->GetTitle().endsWith(QStringLiteral(" 2")));
    // Every number listed: one must stay, nothing is deleted.
    page->SlotDeleteEvent({QStringLiteral("1"), QStringLiteral("2")});
    QCOMPARE(page->GetEventFieldSetCount(), 2);
}

void tst_ActRuleEvent::pageImportAndDirty()
{
    Fixture f;
    f.Cameras({Cam(1, "{}")});
    // The dirty state of the event page also depends on the rule type held by the info page, as
    // the last step of this test shows. The returned page is not needed at this point.
    f.mgr.GetInfoPage();
    EventPage *page = f.mgr.GetEventPage();
    page->Init();
    page->ResetContent();
    // The defaults become the state to compare with. Without this, the first IsDirty() check would
    // depend on how the page was set up.
    page->CommitChange();
    const Json::Value fresh = page->Export();
    QCOMPARE(JsonIn(fresh, "evtMinIntvl", 0), 10);
    QCOMPARE(JsonIn(fresh, "multiEvtSetting", -1), 0);
    QVERIFY(!page->IsDirty());
    page->SlotAdd();
    QVERIFY(page->IsDirty());
    // The page is back to one set but still counts as changed: adding and deleting leave a mark
    // that the number of sets does not undo. Only a commit or an import clears it.
    page->SlotDeleteEvent({QStringLiteral("2")});
    QVERIFY(page->IsDirty());
    page->CommitChange();
    QVERIFY(!page->IsDirty());
    // Three events into a page of one: two field sets added, each entry shown.
    page->Import(Parse(R"({"multiEvtSetting": 1, "evtMinIntvl": 60, "events": [
        {"evtSrc": 0, "evtDevIds": "1", "evtId": 5},
        {"evtSrc": 1, "evtId": -1, "evtItem": 4},
        {"evtSrc": 4, "evtId": 20}]})"));
    QCOMPARE(page->GetEventFieldSetCount(), 3);
    const Json::Value out = page->Export();
    QCOMPARE(JsonIn(out, "multiEvtSetting", 0), 1);
    QCOMPARE(JsonIn(out, "evtMinIntvl", 0), 60);
    // The second event comes from the external device, so its number is found in evtItem; the
    // third one has its number in evtId.
    QCOMPARE(JsonIn(out["events"][1], "evtItem", 0), 4);
    QCOMPARE(JsonIn(out["events"][2], "evtId", 0), 20);
    QVERIFY(!page->IsDirty());
    // An interval not offered leaves the field without a choice; an empty list keeps the sets.
    page->Import(Parse(R"({"evtMinIntvl": 7, "events": []})"));
    // No entry of the combo has the value 7, and the index of -1 makes this visible where a silent
    // default would hide it.
    QCOMPARE(page->GetCmbInterval()->currentIndex(), -1);
    QCOMPARE(page->GetEventFieldSetCount(), 3);
    // A scheduled rule never reports the page dirty.
    page->SlotAdd();
    QVERIFY(page->IsDirty());
    // The added field set is still there; it is the rule type alone that turns the answer to
    // false, since a scheduled rule has no use for events.
    f.mgr.GetInfoPage()->Import(Parse(R"({"ruleType": 1})"));
    QVERIFY(!page->IsDirty());
}

void tst_ActRuleEvent::pageTitlesAfterReload()
{
    Fixture f;
    EventPage *page = f.mgr.GetEventPage();
    page->Init();
    page->SlotAdd();
    // One entry for two field sets: entries and sets are matched by position, and evtDevEnable
    // false marks the title of the first.
    page->SlotUpdateFldSetTitle(Parse(R"({"events": [
        {"evtSrc": 0, "evtId": 5, "evtDevEnable": false, "evtStatus": 1}]})"));
    const QList<EventFieldSet *> sets = page->GetEventFieldSets();
    QVERIFY(sets[0]->IsTitleInvalid());
    // The second field set has no copy in the reloaded rule and is left alone.
    QVERIFY(!sets[1]->IsTitleInvalid());
    // A later valid copy clears the mark.
    page->SlotUpdateFldSetTitle(Parse(R"({"events": [
        {"evtSrc": 0, "evtId": 5, "evtDevEnable": true, "evtStatus": 1, "evtDevId": 1}]})"));
    QVERIFY(!sets[0]->IsTitleInvalid());
}

void tst_ActRuleEvent::wizardPageStaysWhileLocked()
{
    Fixture f;
    // The camera keeps the first field set unlocked, so the page can pass before the test locks
    // it.
    f.Cameras({Cam(1, "{}")});
    EventPage *page = f.mgr.GetEventPage();
    page->Init();
    page->ResetContent();
    EventWizardPage wizardPage(&f.parent, &f.mgr);
    QCOMPARE(wizardPage.NextId(), int(ACTRULE_PAGE_ACTION));
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_PASS);
    // Taking away the cameras locks the only field set, and ValidatePage() must then hold the user
    // on this page.
    page->GetEventFieldSets()[0]->GetCamField()->SetMode(QList<int>());
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_INVALID);
}

// Supplies main() with an application object, which the widgets need. The include below brings in
// the meta-object code, required because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(tst_ActRuleEvent)
#include "tst_ActRuleEvent.moc"
