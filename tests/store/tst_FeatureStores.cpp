// The feature stores without a server: source list merges, push shapes and indexed lookups,
// layouts, e-map walks, home-mode task marks, camera extras, stream keys, task caches and the
// central-management decisions. Replies are handed to the stores' reply handlers directly.
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvEmapInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/LvStmKeyList.h"
#include "store/StoreLinks.h"
#include "store/ArchivingUtil.h"
#include "store/EmapUtils.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace {
// Nothing here checks whether the text parsed, so a typo in a literal shows up only later, in the
// comparisons of the test that uses it.
Json::Value J(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Keeps the list's order and repeats, so a comparison with the result checks where each record
// went and not just that it is there.
QList<int> Ids(const QList<BorvDevInfo> &list)
{
    QList<int> ids;
    for (const BorvDevInfo &dev : list) {
        ids.append(dev.id);
    }
    return ids;
}

// Host cameras 1, 3, 5; server 3 cameras 10 (on rec 1) and 12 (on rec 2); one deleted camera 7.
const char kCameras[] = R"({"cameras": [
  {"id": 1, "name": "A", "isStatusUnrecognized": false, "host": "10.0.0.1", "port": 80, "vendor": "V", "model": "M"},
  {"id": 3, "name": "B", "isStatusUnrecognized": false, "enableMulticast": true,
   "io_list": [{"idx": 0, "name": "in"}, {"idx": 2, "name": "out", "io_type": 2}]},
  {"id": 5, "name": "C", "isStatusUnrecognized": false},
  {"id": 10, "name": "S1", "ownerCrvId": 3, "camIdOnRecServer": 1, "isStatusUnrecognized": false,
   "host": "10.0.0.9", "port": 8080, "vendor": "ONVIF"},
  {"id": 12, "name": "S2", "ownerCrvId": 3, "camIdOnRecServer": 2, "isStatusUnrecognized": false},
  {"id": 7, "name": "Gone", "deleted": true, "isStatusUnrecognized": false},
  {"id": 8, "name": "Unknown state"},
  {"id": 9, "name": "Bad server", "ownerCrvId": -1, "isStatusUnrecognized": false}
]})";
}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data only supplies the
// rows for the slot named before that suffix, and init() runs again ahead of each row, so a row
// may change the stores freely.
class tst_FeatureStores : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test; the matching FreeInstance() runs once after the last. The
    // web API manager thus spans all tests, while init() renews only the stores.
    void initTestCase() { BorvWebApiMgr::CreateInstance(); }
    void cleanupTestCase() { BorvWebApiMgr::FreeInstance(); }
    void init();

    void fullLoadSplitsSets();
    void fullLoadKeepsRecognised_data();
    void fullLoadKeepsRecognised();
    void partialUpsertOrder_data();
    void partialUpsertOrder();
    void pushShapes_data();
    void pushShapes();
    void deletionsSkipUnknownIds();
    void lookupsMatchAWalk_data();
    void lookupsMatchAWalk();
    void readiness();

    void layoutMerges();
    void layoutSequenceFilter();
    void emapWalks_data();
    void emapWalks();
    void homeModeTaskMarks_data();
    void homeModeTaskMarks();
    void homeModeCameraList_data();
    void homeModeCameraList();
    void homeModeLoadsOnce();
    void camExtraSections();
    void regionKindMatchesTheRegion_data();
    void regionKindMatchesTheRegion();
    void stmKeyReplies();
    void ivaPushOrder();
    void archivingCountsAndSources();
    void timeLapseRegistration();
    void cmsMapping_data();
    void cmsMapping();
    void cmsReSignIn_data();
    void cmsReSignIn();
    void resetOrderReachesEveryStore();
    void emapTypes_data();
    void emapTypes();
    void archivingAbnormal_data();
    void archivingAbnormal();

private:
    BorvSrcList *Src() { return GlobalStore::GetSrcList(); }
};

// The order matters: GlobalStore::Reset() empties the camera lists, so the fixture is loaded last.
// Every test and every data row therefore starts with live cameras 1, 3, 5, 10, 12 and deleted
// camera 7.
void tst_FeatureStores::init()
{
    GlobalStore::Reset();
    // cmsMapping relies on this reset: only the first information after it is taken in without a
    // role change being signalled.
    CMSInfo::GetInstance()->Reset();
    // These hooks are static and outlive a test. homeModeTaskMarks installs a lambda that refers
    // to one of its local lists, so a hook left in place would reach a dead variable in the next
    // test.
    StoreLinks::openAppServerIds = nullptr;
    StoreLinks::isUserSignIn = nullptr;
    // The second argument selects a full load, which replaces the lists; false merges the records
    // into what is there.
    Src()->UpdateCamList(J(kCameras), true);
}

// Camera 8 has no recognised flag and camera 9 has a negative owner, so neither may turn up in any
// of these sets.
void tst_FeatureStores::fullLoadSplitsSets()
{
    QCOMPARE(Ids(Src()->GetAllServerSrc().cameras), (QList<int>{1, 3, 5, 10, 12}));
    QCOMPARE(Ids(Src()->GetLocalSrc().cameras), (QList<int>{1, 3, 5}));
    // The sets list a server's cameras by their ids on the host, 10 and 12, not by their ids on
    // that server, 1 and 2.
    QCOMPARE(Ids(Src()->GetServSrcInfo(3).cameras), (QList<int>{10, 12}));
    QCOMPARE(Ids(Src()->GetAllServerSrc().deletedCameras), (QList<int>{7}));
    // Camera 7 names no owner, so it counts as a host camera and is in the host's deleted list as
    // well as in the overall one.
    QCOMPARE(Ids(Src()->GetLocalSrc().deletedCameras), (QList<int>{7}));
    QVERIFY(Src()->GetServSrcInfo(42).cameras.isEmpty());  // unknown server: empty, not the host's
    QCOMPARE(Src()->GetServSrcInfo(42).kind, static_cast<int>(BorvSrcInfo::KIND_UNSET));
}

void tst_FeatureStores::fullLoadKeepsRecognised_data()
{
    QTest::addColumn<QString>("cameras");
    QTest::addColumn<QList<int>>("all");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<QStringList>("names");  // of the live cameras, in order
    // False and 0 both mean recognised, true and 1 both mean unrecognised, so 2 and 4 stay while 6
    // and 8 go. A record without a name is kept with an empty one, as camera 4 shows.
    QTest::newRow("recognised by truth value or number")
        << R"([{"id": 2, "name": "a", "isStatusUnrecognized": false}, {"id": 4, "isStatusUnrecognized": 0},
              {"id": 6, "isStatusUnrecognized": true}, {"id": 8, "isStatusUnrecognized": 1}])"
        << QList<int>{2, 4} << QList<int>{} << QStringList{"a", ""};
    QTest::newRow("no member, a text or null: unrecognised")
        << R"([{"id": 2}, {"id": 4, "isStatusUnrecognized": "false"}, {"id": 6, "isStatusUnrecognized": null},
              {"id": 8, "name": "d", "isStatusUnrecognized": false}])"
        << QList<int>{8} << QList<int>{} << QStringList{"d"};
    // A number, text, null or array among the records must be passed over without ending the load:
    // the valid camera 3 comes last and still arrives.
    QTest::newRow("records of other types are left out")
        << R"([1, "cam", null, [], {"id": 3, "name": "c", "isStatusUnrecognized": false}])" << QList<int>{3}
        << QList<int>{} << QStringList{"c"};
    // A full load does not sort: 9 stays ahead of 1 because the answer has it first. The second
    // name is written as a JSON escape and expected as UTF-8 bytes, which checks the decoding too.
    QTest::newRow("deleted and servers, in the answer's order")
        << R"([{"id": 9, "name": "s", "ownerCrvId": 2, "camIdOnRecServer": 1, "isStatusUnrecognized": false},
              {"id": 5, "name": "x", "deleted": true, "isStatusUnrecognized": false},
              {"id": 1, "name": "h\u00e9", "isStatusUnrecognized": false}])"
        << QList<int>{9, 1} << QList<int>{5} << QStringList{"s", QString::fromUtf8("h\xc3\xa9")};
    // Here "cameras" is an object instead of an array. The load still counts as a full one, so the
    // fixture's cameras and the deleted camera 7 are gone afterwards.
    QTest::newRow("no list") << R"({"id": 1, "isStatusUnrecognized": false})" << QList<int>{} << QList<int>{}
                             << QStringList{};
}

// A full load replaces the lists with the recognised records of the answer.
void tst_FeatureStores::fullLoadKeepsRecognised()
{
    QFETCH(QString, cameras);
    QFETCH(QList<int>, all);
    QFETCH(QList<int>, deleted);
    QFETCH(QStringList, names);
    Json::Value data(Json::objectValue);
    data["cameras"] = J(cameras.toUtf8().constData());
    // The fixture from init() is still loaded at this point, so the comparisons below also prove
    // that none of its cameras survive a full load.
    Src()->UpdateCamList(data, true);
    QCOMPARE(Ids(Src()->GetAllServerSrc().cameras), all);
    QCOMPARE(Ids(Src()->GetAllServerSrc().deletedCameras), deleted);
    QStringList got;
    // Walks the merged list and asks for each camera again through its own server, which catches a
    // record that reached the overall list but not the set of its server.
    for (const BorvDevInfo &dev : Src()->GetAllServerSrc().cameras) {
        got.append(dev.name);
        // Each server's set holds its own cameras, as the whole list has them.
        QCOMPARE(Src()->GetCamInfo(dev.crvId, dev.id, dev.idOnRec, 0).name, dev.name);
    }
    QCOMPARE(got, names);
}

// The rows share one rule: a new camera goes before the first camera of the same server with a
// larger id, and to the end of the whole list when there is none. The starting point is 1, 3, 5,
// 10, 12 live and 7 deleted.
void tst_FeatureStores::partialUpsertOrder_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QList<int>>("all");
    QTest::addColumn<QList<int>>("deleted");
    QTest::newRow("new host id inserted before the larger one")
        << R"({"id": 4, "isStatusUnrecognized": false})" << QList<int>{1, 3, 4, 5, 10, 12} << QList<int>{7};
    QTest::newRow("same id replaced in place") << R"({"id": 3, "name": "B2", "isStatusUnrecognized": false})"
                                               << QList<int>{1, 3, 5, 10, 12} << QList<int>{7};
    // Only cameras of server 3 are compared, so 11 lands between 10 and 12.
    QTest::newRow("server camera goes among its server")
        << R"({"id": 11, "ownerCrvId": 3, "camIdOnRecServer": 9, "isStatusUnrecognized": false})"
        << QList<int>{1, 3, 5, 10, 11, 12} << QList<int>{7};
    QTest::newRow("largest id appended")
        << R"({"id": 99, "isStatusUnrecognized": false})" << QList<int>{1, 3, 5, 10, 12, 99} << QList<int>{7};
    // The deleted list is ordered as well: 5 is put before 7.
    QTest::newRow("marked deleted moves to the deleted list")
        << R"({"id": 5, "deleted": true, "isStatusUnrecognized": false})" << QList<int>{1, 3, 10, 12}
        << QList<int>{5, 7};
    // Camera 7 belongs to the host, whose largest live id is 5. The larger ids 10 and 12 belong to
    // server 3 and do not count, so 7 goes to the end, after 12. It must also leave the deleted
    // list.
    QTest::newRow("deleted camera comes back")
        << R"({"id": 7, "isStatusUnrecognized": false})" << QList<int>{1, 3, 5, 10, 12, 7} << QList<int>{};
    // An unrecognised record removes the camera without making it a deleted one, so the deleted
    // list still holds just 7.
    QTest::newRow("unrecognised leaves both lists")
        << R"({"id": 3, "isStatusUnrecognized": true})" << QList<int>{1, 5, 10, 12} << QList<int>{7};
    // Only a truth value or a number says whether a record is recognised; a record without it
    // is not.
    QTest::newRow("recognised as the number 0")
        << R"({"id": 4, "isStatusUnrecognized": 0})" << QList<int>{1, 3, 4, 5, 10, 12} << QList<int>{7};
    QTest::newRow("recognised as a text is unrecognised")
        << R"({"id": 3, "isStatusUnrecognized": "false"})" << QList<int>{1, 5, 10, 12} << QList<int>{7};
    QTest::newRow("no recognised member is unrecognised")
        << R"({"id": 3, "name": "Z"})" << QList<int>{1, 5, 10, 12} << QList<int>{7};
    // The third entry is an array wrapped around a record of camera 3. It must not be unpacked or
    // matched to an id, so camera 3 stays where it was.
    QTest::newRow("records of other types are unrecognised")
        << R"([3, "x", [{"id": 3, "isStatusUnrecognized": false}], null])" << QList<int>{1, 3, 5, 10, 12}
        << QList<int>{7};
    // Later records of one message see where the earlier ones went.
    QTest::newRow("several records in one message")
        << R"([{"id": 4, "isStatusUnrecognized": false}, {"id": 2, "isStatusUnrecognized": false},
              {"id": 11, "ownerCrvId": 3, "camIdOnRecServer": 9, "isStatusUnrecognized": false},
              {"id": 4, "name": "D2", "isStatusUnrecognized": false},
              {"id": 5, "deleted": true, "isStatusUnrecognized": false}, {"id": 7, "isStatusUnrecognized": false}])"
        << QList<int>{1, 2, 3, 4, 10, 11, 12, 7} << QList<int>{5};
}

// The last row traced: 4 goes before 5, 2 before 3, 11 before 12, the second record of 4 replaces
// the first in place, 5 moves to the deleted list, and 7 comes back at the end because no host
// camera has a larger id. That gives 1, 2, 3, 4, 10, 11, 12, 7 with 5 deleted.
void tst_FeatureStores::partialUpsertOrder()
{
    QFETCH(QString, update);
    QFETCH(QList<int>, all);
    QFETCH(QList<int>, deleted);
    const Json::Value records = J(update.toUtf8().constData());
    Json::Value data;
    // A row holds either one record or an array of them. A single record is wrapped, since the
    // store expects "cameras" to be an array; append() turns the null member into one.
    if (records.isArray()) {
        data["cameras"] = records;
    } else {
        data["cameras"].append(records);
    }
    Src()->UpdateCamList(data, false);
    QCOMPARE(Ids(Src()->GetAllServerSrc().cameras), all);
    QCOMPARE(Ids(Src()->GetAllServerSrc().deletedCameras), deleted);
    // The own set follows the same rule.
    QList<int> host;
    for (const BorvDevInfo &dev : Src()->GetAllServerSrc().cameras) {
        if (dev.crvId == 0) {
            host.append(dev.id);
        }
    }
    // The host's own list is kept apart from the overall one. Filtering the overall list by server
    // 0 must give the same ids in the same order, or an insertion has treated the two differently.
    QCOMPARE(Ids(Src()->GetLocalSrc().cameras), host);
    // Only the row that renames camera 3 has this text. The id lists cannot tell a replaced record
    // from an untouched one, so the name is looked up.
    if (update.contains("B2")) {
        QCOMPARE(Src()->GetCamInfo(0, 3, 0, 0).name, QStringLiteral("B2"));
    }
}

// Each row gives a push message, whether one update signal is expected, and what the lists hold
// afterwards: the camera ids, the number of I/O modules and the number of POS entries. The fixture
// has no modules and no POS entries.
void tst_FeatureStores::pushShapes_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("signal");
    QTest::addColumn<QList<int>>("cameras");
    QTest::addColumn<int>("ioModules");
    QTest::addColumn<int>("pos");
    // Both parts of the message count and lead to a single signal. Deleting 404, which is not in
    // the list, neither fails nor suppresses that signal.
    QTest::newRow("camera update and deletion")
        << 6
        << R"({"camRecord": {"updData": {"data": {"cameras": [{"id": 2, "isStatusUnrecognized": false}]}},
                                  "delData": {"data": [{"id": 5}, {"id": 404}]}}})"
        << true << QList<int>{1, 2, 3, 10, 12} << 0 << 0;
    // The deletions should be an array but are an object. The update has been applied by then and
    // is not undone, so camera 2 stays in, camera 5 is not deleted, and the signal is left out.
    QTest::newRow("malformed delData keeps the update, no signal")
        << 6
        << R"({"camRecord": {"updData": {"data": {"cameras": [{"id": 2, "isStatusUnrecognized": false}]}},
                                  "delData": {"data": {"id": 5}}}})"
        << false << QList<int>{1, 2, 3, 5, 10, 12} << 0 << 0;
    QTest::newRow("updData without an object data") << 6 << R"({"camRecord": {"updData": {"data": []}}})"
                                                    << false << QList<int>{1, 3, 5, 10, 12} << 0 << 0;
    QTest::newRow("group absent still signals")
        << 6 << R"({"other": 1})" << true << QList<int>{1, 3, 5, 10, 12} << 0 << 0;
    // Module 22 belongs to server 3 and module 21 to the host; the count is taken over all
    // servers, so both are in it.
    QTest::newRow("I/O module update")
        << 13
        << R"({"iomodRecord": {"updData": {"data": {"modules": [{"id": 21}, {"id": 22, "owner_crv_id": 3}]}}}})"
        << true << QList<int>{1, 3, 5, 10, 12} << 2 << 0;
    // The entries are applied one after the other: 31 and 30 are added, then 31 is removed, which
    // leaves one. Moving the deletion to the front would leave two.
    QTest::newRow("POS updates and deletions")
        << 19
        << R"({"POSStatus": [{"updateData": {"id": 31}}, {"updateData": {"id": 30}}, {"delData": {"id": 31}}]})"
        << true << QList<int>{1, 3, 5, 10, 12} << 0 << 1;
    // A missing member is taken as a message with nothing in it and still signals. A member of the
    // wrong type, as in the next row, is refused without a signal.
    QTest::newRow("POS status missing") << 19 << R"({})" << true << QList<int>{1, 3, 5, 10, 12} << 0 << 0;
    QTest::newRow("POS status of the wrong kind") << 19 << R"({"POSStatus": {"updateData": {"id": 1}}})"
                                                  << false << QList<int>{1, 3, 5, 10, 12} << 0 << 0;
    // The payload alone would delete camera 1. The command number decides whether it is looked at,
    // so nothing may change here.
    QTest::newRow("other command ignored") << 14 << R"({"camRecord": {"delData": {"data": [{"id": 1}]}}})"
                                           << false << QList<int>{1, 3, 5, 10, 12} << 0 << 0;
}

void tst_FeatureStores::pushShapes()
{
    QFETCH(int, cmd);
    QFETCH(QString, message);
    QFETCH(bool, signal);
    QFETCH(QList<int>, cameras);
    QFETCH(int, ioModules);
    QFETCH(int, pos);
    // The spy is created after init() has loaded the fixture, so it counts only what the push
    // below emits.
    QSignalSpy updated(Src(), &BorvSrcList::SigSrcListUpdated);
    Src()->SlotWebSocketUpdate(static_cast<WEBSOCKET_MSG_CMD>(cmd), J(message.toUtf8().constData()));
    QCOMPARE(updated.count(), signal ? 1 : 0);
    QCOMPARE(Ids(Src()->GetAllServerSrc().cameras), cameras);
    QCOMPARE(Src()->GetAllServerSrc().ioModules.size(), ioModules);
    QCOMPARE(Src()->GetAllPosInfo().size(), pos);
}

// The unknown id 404 stands between two known ones on purpose: the loop has to skip it and go on,
// otherwise module 22 would remain.
void tst_FeatureStores::deletionsSkipUnknownIds()
{
    Src()->UpdateIOModule(J(R"({"modules": [{"id": 21}, {"id": 22, "owner_crv_id": 3}, {"id": 23}]})"), true);
    Src()->DeleteIOModule(J(R"([{"id": 21}, {"id": 404}, {"id": 22}])"));
    QCOMPARE(Ids(Src()->GetAllServerSrc().ioModules), (QList<int>{23}));
    // A module is held both in the overall list and in the set of its server, and a deletion has
    // to reach both. Module 21 was the host's, module 22 belonged to server 3, whose set ends up
    // empty.
    QCOMPARE(Ids(Src()->GetLocalSrc().ioModules), (QList<int>{23}));
    QVERIFY(Src()->GetServSrcInfo(3).ioModules.isEmpty());
    // Speakers: an unknown id removes nothing.
    Src()->UpdateIpSpeakerList(
        J(R"({"ipSpeakers": [{"id": 42, "ownerCrvId": 5, "idOnRecServer": 9}, {"id": 41}]})"), true);
    QCOMPARE(Src()->GetAllIpSpeakerInfo().first().id, 41);  // sorted by id
    Src()->DeleteIpSpeakerList(J(R"([{"id": 404}])"));
    QCOMPARE(Src()->GetAllIpSpeakerInfo().size(), 2);
    Src()->DeleteIpSpeakerList(J(R"([{"id": 42}])"));
    QCOMPARE(Src()->GetAllIpSpeakerInfo().size(), 1);
    // Speaker 42 was the only one of server 5, so its removal must empty that server's set too.
    QVERIFY(Src()->GetServSrcInfo(5).speakers.isEmpty());
}

// Server -1 asks across all servers and 0 means the host. An id of 0 stands for "not given", and
// an expected id of 0 for the empty record returned when nothing matches.
void tst_FeatureStores::lookupsMatchAWalk_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("idOnHost");
    QTest::addColumn<int>("idOnRec");
    QTest::addColumn<int>("expected");
    QTest::newRow("all servers by host id") << -1 << 10 << 0 << 10;
    // An id on a server is not unique across servers: in the fixture, 1 is both host camera 1 and
    // the id of camera 10 on server 3. Without a server it therefore finds nothing.
    QTest::newRow("all servers without host id") << -1 << 0 << 5 << 0;
    QTest::newRow("host by host id") << 0 << 3 << 0 << 3;
    // For the host's own cameras the id on the server equals the id on the host, so 5 finds camera
    // 5 by either route.
    QTest::newRow("host by rec id (equal ids)") << 0 << 0 << 5 << 5;
    QTest::newRow("server by rec id") << 3 << 0 << 2 << 12;
    QTest::newRow("server by missing rec id") << 3 << 0 << 17 << 0;
    QTest::newRow("unknown server") << 42 << 0 << 1 << 0;
    // Lookups cover the deleted list too, although camera 7 is absent from the live one.
    QTest::newRow("deleted camera found by id") << -1 << 7 << 0 << 7;
    QTest::newRow("host set does not hold a server camera") << 0 << 10 << 0 << 0;
}

void tst_FeatureStores::lookupsMatchAWalk()
{
    QFETCH(int, crvId);
    QFETCH(int, idOnHost);
    QFETCH(int, idOnRec);
    QFETCH(int, expected);
    QCOMPARE(Src()->GetCamInfo(crvId, idOnHost, idOnRec, 0).id, expected);
    // After a change the index follows the lists.
    Json::Value data;
    // Camera 2 is inserted after camera 1 and moves every later camera by one place. An index
    // still holding the old places would now return the neighbour of the camera asked for.
    data["cameras"].append(J(R"({"id": 2, "isStatusUnrecognized": false})"));
    Src()->UpdateCamList(data, false);
    QCOMPARE(Src()->GetCamInfo(crvId, idOnHost, idOnRec, 0).id, expected);
    QCOMPARE(Src()->GetCamInfo(0, 2, 0, 0).id, 2);
    // Conversions and the other lookups.
    QCOMPARE(Src()->GetCamIdOnHost(0, 17), 17);
    // The host's ids need no conversion, so 17 came back above without being in the list. For
    // server 3 the same number has to be looked up, and an unknown one gives 0.
    QCOMPARE(Src()->GetCamIdOnHost(3, 17), 0);
    QCOMPARE(Src()->GetCamIdOnHost(3, 1), 10);
    QCOMPARE(Src()->GetCamIdOnRec(3, 12), 2);
    QCOMPARE(Src()->GetIOPortInfo(false, 3, 0, 0).name, QStringLiteral("in"));
    QCOMPARE(Src()->GetIOPortInfo(false, 3, 0, 1).name, QString());  // port at position 1 has idx 2
    // A negative port is no valid position. The lookup must return the empty port, whose idx is
    // -1, without reading the list.
    QCOMPARE(Src()->GetIOPortInfo(false, 3, 0, -1).idx, -1);
    // The port is passed as text and must match the stored number as written: "80" finds camera 1,
    // "080" does not.
    QVERIFY(Src()->IsCamExist("V", "M", "10.0.0.1", "80"));
    QVERIFY(!Src()->IsCamExist("V", "X", "10.0.0.1", "80"));
    QVERIFY(!Src()->IsCamExist("V", "M", "10.0.0.1", "080"));
    // Camera 10 is stored with the vendor ONVIF and no model, and is still found when asked for
    // with the model "any".
    QVERIFY(Src()->IsCamExist("ONVIF", "any", "10.0.0.9", "8080"));
}

// Two states are followed here. Groups and mounts together make the store ready for combining;
// every list must have been answered before IsAllSrcReady() turns true. The direct UpdateCamList()
// call in init() does not count as an answer, which is why the first check expects false.
void tst_FeatureStores::readiness()
{
    QVERIFY(!Src()->IsAllSrcReady());
    QSignalSpy ready(Src(), &BorvSrcList::SigReadyForSrcCmb);
    Src()->UpdateCamGrpBack(true, J(R"({"data": [{"id": 1, "crvId": 0, "camList": [{"id": 1}, {"id": 3}]},
                                                 {"id": 2, "crvId": 0, "camList": [{"id": 3}]}]})"),
                            Json::Value(), QSharedPointer<Destructible>());
    // Groups alone are not enough: the mount list is still outstanding, so neither the state nor
    // the signal may come yet.
    QVERIFY(!Src()->IsReadyForSrcCmb());
    // Created before the first mount reply, so the first arrival of mounts counts as one
    // modification.
    QSignalSpy modified(Src(), &BorvSrcList::SigMntListModified);
    Src()->UpdateMntListBack(true, J(R"({"eventmount": [{"id": 61, "enable": true, "status": 0, "name": "M"},
                                                         {"id": 62, "enable": true, "status": 2}]})"),
                             Json::Value(), QSharedPointer<Destructible>());
    QVERIFY(Src()->IsReadyForSrcCmb());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(modified.count(), 1);
    // Both mounts are enabled, but 62 has status 2 and is left out; 61 has status 0 and stays.
    QCOMPARE(Src()->GetMountSrcMap().keys(), QList<int>{61});
    QCOMPARE(Src()->GetMountName(61), QStringLiteral("M"));
    QCOMPARE(Ids(Src()->GetAllGroupSrc().cameras), (QList<int>{1, 3}));  // distinct cameras
    // The same mounts again: not modified.
    Src()->UpdateMntListBack(true, J(R"({"eventmount": [{"id": 61, "enable": true, "status": 0}]})"),
                             Json::Value(), QSharedPointer<Destructible>());
    // The second reply no longer has the name of mount 61, nor the unused mount 62. Neither makes
    // the list count as modified.
    QCOMPARE(modified.count(), 1);
    // The four handlers have the same signature, so they can be called through member pointers.
    // All of them get a failed reply: a failure still counts as an answer, or one unreachable list
    // would keep the store from ever becoming ready.
    for (auto back : {&BorvSrcList::UpdateCamListBack, &BorvSrcList::UpdateIOModuleBack,
                      &BorvSrcList::UpdatePosBack, &BorvSrcList::UpdateIpSpeakerBack}) {
        QVERIFY(!Src()->IsAllSrcReady());
        (Src()->*back)(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    }
    // Four answers are in and only the speaker groups are missing. Their reply below, failed as
    // well, completes the set.
    QVERIFY(!Src()->IsAllSrcReady());
    Src()->UpdateIpSpeakerGrpBack(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    QVERIFY(Src()->IsAllSrcReady());
    // A failed camera reply kept the list.
    QCOMPARE(Src()->GetAllServerSrc().cameras.size(), 5);
}

// The first half checks the static merge on a plain JSON list, the second half a reply that goes
// through the store.
void tst_FeatureStores::layoutMerges()
{
    Json::Value list = J(R"([{"id": 1, "isDefault": true, "name": "a"}, {"id": 2, "name": "b"}, {"id": 3}])");
    // Updates are keyed by layout id. Layout 2 exists, so its new type is merged in and its name
    // "b" is kept; layout 9 is new and is appended, with "preview" removed from its channel.
    QMap<int, Json::Value> updates{{2, J(R"({"id": 2, "type": 4})")},
                                   {9, J(R"({"id": 9, "Channels": [{"preview": 1}]})")}};
    QList<int> deleted{1};
    // Changes the list in place. After layout 1 is deleted, layout 2 is the first one left and
    // receives "isDefault".
    BorvLayoutInfo::UpdateStore(list, updates, deleted);
    // The deleted default layout was the first: the first that remains takes its place.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(list)),
             QString(R"([{"id":2,"isDefault":true,"name":"b","type":4},{"id":3},)"
                     R"({"Channels":[{}],"id":9}])"));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy modified(layouts, &BorvLayoutInfo::SigLvLayoutModified);
    // The automatic layout comes with a "cameraList", which is stored under "Channels" so that it
    // reads like the other layouts.
    layouts->LoadAutoLayoutBack(true, J(R"({"layout": [{"id": 0, "cameraList": [{"id": 1}]}]})"),
                                Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(VTRYJson::Write(layouts->GetLiveviewLayoutData()),
             std::string(R"([{"Channels":[{"id":1}],"id":0}])"));
    // The live view and timeline layouts are held apart: filling the one leaves the other null.
    QVERIFY(layouts->GetTimelineLayoutData().isNull());
}

// Layout 2 has type 0 and its channels refer to other layouts. Of the four, 8 does not exist, 2 is
// itself of type 0 and 3 has type -1, so only the reference to layout 1 remains.
void tst_FeatureStores::layoutSequenceFilter()
{
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy updated(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->LoadLiveviewLayoutListDone(
        true, J(R"({"layout": [{"id": 1, "name": "Grid", "type": 4}, {"id": 2, "type": 0,
                    "Channels": [{"itemId": 1}, {"itemId": 8}, {"itemId": 2}, {"itemId": 3}]},
                    {"id": 3, "type": -1}]})"),
        Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(updated.count(), 1);
    // The remaining channel also receives the name of the layout it refers to, "Grid", as its
    // "cameraname".
    QCOMPARE(VTRYJson::Write(layouts->GetLiveviewLayoutData()[1]["Channels"]),
             std::string(R"([{"cameraname":"Grid","itemId":1}])"));
    QCOMPARE(layouts->GetLvLayoutSortInfo(), BorvSortInfo());  // no "sortInfo": id, ascending
    // A failed reply keeps the list and still signals.
    layouts->LoadLiveviewLayoutListDone(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(updated.count(), 2);
    // Layout 3 is dropped from the channels of layout 2 but not from the list itself, so all three
    // are still there after the failed reply.
    QCOMPARE(layouts->GetLiveviewLayoutData().size(), 3u);
}

// E-maps 1 and 2 contain each other, so a walk that did not remember where it has been would never
// end. The last column only tells an empty result, 0, from a filled one.
void tst_FeatureStores::emapWalks_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<QList<int>>("tree");
    QTest::addColumn<int>("devices");
    QTest::newRow("cycle 1-2-1") << 1 << QList<int>{1, 2} << 3;
    QTest::newRow("from the other side") << 2 << QList<int>{1, 2} << 3;
    QTest::newRow("e-map without items") << 3 << QList<int>{} << 0;
    QTest::newRow("missing e-map") << 8 << QList<int>{} << 0;
}

void tst_FeatureStores::emapWalks()
{
    QFETCH(int, root);
    QFETCH(QList<int>, tree);
    QFETCH(int, devices);
    BorvEmapInfo *emaps = Src()->GetEmapInfo();
    // The item types used are 1 for another e-map, 0 for a camera and 3 for an I/O module. E-map 2
    // also points to e-map 3, which has no "item" member and therefore does not become part of any
    // tree.
    Src()->PreloadEmapBack(J(R"({"total": 3, "emap": [
        {"id": 1, "item": [{"type": 1, "id": 2}, {"type": 0, "crvId": 0, "uniqueId": 7, "id": 3},
                           {"type": 3, "crvId": 0, "uniqueId": 21, "portIdx": 2}]},
        {"id": 2, "item": [{"type": 1, "id": 1}, {"type": 1, "id": 3}, {"type": 0, "crvId": 5, "uniqueId": 1, "id": 3}]},
        {"id": 3}]})"));
    QSet<int> ids;
    emaps->GetEmapTreeIdSet(root, ids);
    // A QSet has no defined order, so the ids are sorted before they are compared.
    QList<int> sorted = ids.values();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, tree);
    QSet<ItemIdentifier> items;
    emaps->GetEmapTreeItemSet(root, items);
    // Server 5 is not listed: only the host's devices count.
    QCOMPARE(items.size(), devices == 0 ? 0 : 2);
    if (root == 1) {
        // A host camera is identified by its "uniqueId", here 7, and not by its "id" 3. For a
        // camera of another server it is the other way round, as the last check of this block
        // shows.
        QVERIFY(items.contains(ItemIdentifier(LAYOUT_ITEM_CAMERA, 7, 0)));
        ItemIdentifier port(LAYOUT_ITEM_IOMODULE, 21, 0);
        // The item has "portIdx" 2. The identifier that matches it carries 4, which is 1 << 2, and
        // one that carries 1 does not match.
        port.SetDIPortIdx(4);
        QVERIFY(emaps->IsEmapTreeHasItem(1, port, true));
        port.SetDIPortIdx(1);
        QVERIFY(!emaps->IsEmapTreeHasItem(1, port, true));
        // Only on e-map 1 itself, but the cycle brings e-map 1 back through e-map 2.
        QVERIFY(emaps->IsEmapTreeHasItem(1, ItemIdentifier(LAYOUT_ITEM_CAMERA, 7, 0), false) == false);
        QCOMPARE(BorvEmapInfo::EmapItem2Identifier(J(R"({"type": 0, "crvId": 5, "uniqueId": 7, "id": 3})"))
                     .GetDevId(),
                 3);
    }
}

// Rows give the highest task id seen so far, the next batch, the mark expected after it, and how
// many record loads the batch causes. Type 24 is the home-mode task; loads are either 0 or 2, one
// for each distinct server with an open window.
void tst_FeatureStores::homeModeTaskMarks_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("tasks");
    QTest::addColumn<int>("newMark");
    QTest::addColumn<int>("loads");
    QTest::newRow("home-mode task after the mark") << 9 << R"([{"id": 10, "type": 3}, {"id": 11, "type": 24},
                                                               {"id": 12, "type": 24}])"
                                                   << 12 << 2;
    // The two results are independent: task 10 causes the loads although it is not the newest, and
    // task 15 moves the mark although it is of another kind.
    QTest::newRow("later task of another kind")
        << 9 << R"([{"id": 10, "type": 24}, {"id": 15, "type": 3}])" << 15 << 2;
    // With the mark still at 0 there is no telling which tasks are new, so the batch only sets the
    // mark and loads nothing.
    QTest::newRow("first batch only sets the mark") << 0 << R"([{"id": 11, "type": 24}])" << 11 << 0;
    QTest::newRow("no home-mode task") << 9 << R"([{"id": 10, "type": 3}])" << 10 << 0;
    // The mark never moves back: 11 is below 20, so the task is ignored and 20 stays.
    QTest::newRow("old tasks ignored") << 20 << R"([{"id": 11, "type": 24}])" << 20 << 0;
}

void tst_FeatureStores::homeModeTaskMarks()
{
    QFETCH(int, mark);
    QFETCH(QString, tasks);
    QFETCH(int, newMark);
    QFETCH(int, loads);
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    home->LoadCallback(true, J(R"({"on": true})"), Json::Value(),
                       QSharedPointer<Destructible>(new IdHolder(0)));
    // Sets the mark: a first batch with one task of that id.
    if (mark > 0) {
        Json::Value first;
        first["taskqueue"].append(J(QStringLiteral(R"({"id": %1})").arg(mark).toUtf8().constData()));
        home->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, first);
    }
    QCOMPARE(home->GetLastTaskId(), mark);
    // Open windows: home-mode app on servers 3 and 3, the widget panel (server 0).
    QList<int> asked;
    // Stands in for the open windows. Server 3 is reported twice for the home-mode app and server
    // 0 for any other app, so two loads mean that duplicates were removed across all windows.
    StoreLinks::openAppServerIds = [&asked](int app) {
        asked.append(app);
        return app == HomeModeInfo::kHomeModeApp ? QList<int>{3, 3} : QList<int>{0};
    };
    // Loads are counted as a difference, which keeps the result independent of requests already
    // pending at this point.
    const int before = home->GetPendingCount();
    Json::Value batch;
    batch["taskqueue"] = J(tasks.toUtf8().constData());
    home->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, batch);
    QCOMPARE(home->GetLastTaskId(), newMark);
    QCOMPARE(home->GetPendingCount() - before, loads);  // servers 3 and 0, once each
    // The same batch again (a resent message) holds nothing new.
    home->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, batch);
    // The mark is now at least as high as every id in the batch, so none of its tasks is taken as
    // new.
    QCOMPARE(home->GetLastTaskId(), newMark);
    QCOMPARE(home->GetPendingCount() - before, loads);
    home->ResetToDefault();
    QCOMPARE(home->GetLastTaskId(), 0);  // the next server's tasks are not ignored
    QCOMPARE(home->GetPendingCount(), 0);
}

// The record stores the cameras as one text separated by commas. Whole parts are compared, so "35"
// does not contain camera 5, and an empty part counts as camera 0.
void tst_FeatureStores::homeModeCameraList_data()
{
    QTest::addColumn<QString>("cameras");
    QTest::addColumn<int>("camera");
    QTest::addColumn<bool>("applied");
    QTest::newRow("in the list") << "3,5,8" << 5 << true;
    QTest::newRow("not a part") << "35" << 5 << false;
    QTest::newRow("empty parts kept") << "3,,8" << 0 << true;
    QTest::newRow("empty list") << "" << 5 << false;
}

void tst_FeatureStores::homeModeCameraList()
{
    QFETCH(QString, cameras);
    QFETCH(int, camera);
    QFETCH(bool, applied);
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    Json::Value record;
    record["cameras"] = cameras.toStdString();
    // IdHolder carries the server id through the request to its reply, so the record is stored for
    // server 4 and has to be asked for there.
    home->LoadCallback(true, record, Json::Value(), QSharedPointer<Destructible>(new IdHolder(4)));
    QCOMPARE(home->IsCameraApplied(4, camera), applied);
    // Without anyone to ask, a confirmed switch is refused and the controls return.
    QSignalSpy revert(home, &HomeModeInfo::SigRevertSwitch);
    home->ConfirmSwitch(4, true);
    QCOMPARE(revert.count(), 1);
    // The switch asked for true; the second argument of the signal is false, the state the
    // controls go back to.
    QCOMPARE(revert[0][1].toBool(), false);
}

// Every camera tile asks for the record on each paint: before it arrives, one request per server.
void tst_FeatureStores::homeModeLoadsOnce()
{
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    QCOMPARE(home->GetPendingCount(), 0);
    // Twenty rounds put 80 questions, 60 to server 6 and 20 to server 7. Each finds no record and
    // must answer null or false at once, while only the first question to a server starts a
    // request.
    for (int i = 0; i < 20; ++i) {
        QVERIFY(home->GetJson(6).isNull());
        QVERIFY(!home->IsHomeModeOn(6));
        QVERIFY(!home->IsCameraApplied(6, i + 1));
        QVERIFY(!home->IsHomeModeOnAndStmProfileEnabled(7));
    }
    QCOMPARE(home->GetPendingCount(), 2);  // servers 6 and 7
    // A failed load lets the next question ask again, once.
    home->LoadCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>(new IdHolder(6)));
    for (int i = 0; i < 20; ++i) {
        home->IsHomeModeOn(6);
        home->IsHomeModeOn(7);
    }
    // Two from before plus one new request for server 6. The reply was handed over directly, so
    // the count does not go down when it arrives.
    QCOMPARE(home->GetPendingCount(), 3);
    // Loads asked for by name still go out: a switch or a task may have changed the record.
    home->Load(7);
    QCOMPARE(home->GetPendingCount(), 4);
}

// The kind has two sources: the type comes from the stored region and is -1 without one, the mount
// type comes from the camera record and is 0 without one. The rows mix these cases, for example
// region 4 of camera 20, which is not stored but still has mount type 2.
void tst_FeatureStores::regionKindMatchesTheRegion_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("regionId");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mountType");
    QTest::newRow("a stored region of a wall camera") << 0 << 20 << 2 << 5 << 2;
    QTest::newRow("another region of it") << 0 << 20 << 4 << -1 << 2;
    QTest::newRow("a region stored for a camera the list lacks") << 0 << 21 << 1 << 3 << 0;
    // The camera is named by its id on server 3, which is 4; on the host the same camera has id
    // 30.
    QTest::newRow("a server camera by its id there") << 3 << 4 << 1 << 4 << 1;
    QTest::newRow("nothing stored, a plain camera") << 0 << 1 << 0 << -1 << 0;
    QTest::newRow("an unknown server") << 42 << 20 << 2 << -1 << 0;
}

void tst_FeatureStores::regionKindMatchesTheRegion()
{
    QFETCH(int, crvId);
    QFETCH(int, camId);
    QFETCH(int, regionId);
    QFETCH(int, type);
    QFETCH(int, mountType);
    // Loaded with false at the end, so both cameras are added to the fixture and plain camera 1 is
    // still there for its row. Camera 21 is left out on purpose, although a region is stored for
    // it below.
    Src()->UpdateCamList(J(R"({"cameras": [
        {"id": 20, "name": "Wall", "isStatusUnrecognized": false, "camMountType": 2,
         "fisheyeParam": {"radius_factor": "0.5", "region_limit": "0.8", "limit_shape": "circle"}},
        {"id": 30, "name": "Far", "ownerCrvId": 3, "camIdOnRecServer": 4, "isStatusUnrecognized": false,
         "camMountType": 1, "fisheyeParam": {"transform_xyratio": "1.25"}}]})"),
                         false);
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    extra->InsertRegion(0, 20, J(R"([{"id": 2, "type": 5, "name": "Door"}])"));
    extra->InsertRegion(0, 21, J(R"([{"id": 1, "type": 3}])"));
    extra->InsertRegion(3, 4, J(R"([{"id": 1, "type": 4}])"));
    // No row expects 99, so an output that the call leaves unset cannot pass unnoticed.
    int kindType = 99;
    int kindMount = 99;
    extra->GetRegionKind(crvId, camId, regionId, kindType, kindMount);
    QCOMPARE(kindType, type);
    QCOMPARE(kindMount, mountType);
    // The same as the whole region, whose lens parameters are the camera record's.
    const FisheyeRegionInfo region = extra->GetRegionInfo(crvId, camId, regionId);
    QCOMPARE(region.type, type);
    QCOMPARE(region.mountType, mountType);
    // The host id is 0 and the id on the server is given, which fits both the host's cameras and
    // those of server 3.
    const BorvDevInfo camera = Src()->GetCamInfo(crvId, 0, camId, 0);
    QVERIFY(region.param == camera.fisheye);
    QCOMPARE(Src()->GetCamMountType(crvId, 0, camId, 0), camera.camMountType);
}

void tst_FeatureStores::camExtraSections()
{
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    // Set up before InsertPreset(), so the single signal expected further down also shows that
    // neither the direct insertion nor the refused reply emits one.
    QSignalSpy presets(extra, &BorvCamExtraCfg::SigCamPresetUpdated);
    // A reply without "patrol" breaks the rule: nothing changes.
    extra->InsertPreset(0, 3, J(R"([{"id": 1}])"));
    extra->LoadCamExtraCfgBack(true, J(R"({"feRegion": {}, "preset": {}})"), Json::Value(),
                               QSharedPointer<Destructible>());
    QCOMPARE(extra->GetPresetMap(0, 3).size(), 1);
    // Each section maps a server id to a list of camera records, and each of those holds the list
    // for its camera. The reply has all three sections, so it is accepted although single parts
    // are odd: a repeated region id, a camera 0, the key "x" and a text in place of a patrol list.
    extra->LoadCamExtraCfgBack(true, J(R"({"feRegion": {"0": [{"id": 3, "feRegionList": [
        {"id": 1, "type": 4, "regions": [{"zoom": 32.9}, {}]}, {"id": 1, "name": "later"}]}]},
        "preset": {"3": [{"id": 2, "presetList": [{"id": 5, "name": "P"}]}, {"id": 0, "presetList": []}],
                   "x": [{"id": 3, "presetList": []}]},
        "patrol": {"0": [{"id": 3, "patrolList": "no"}]}})"),
                               Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(extra->GetRegionMap(0, 3).value(1).name, QStringLiteral("later"));  // the later one wins
    // Presets are stored under the camera's id on its server. Camera 12 on the host is camera 2 on
    // server 3, so asking with 12 finds nothing.
    QCOMPARE(extra->GetPresetInfo(3, 12, 5).name, QString());
    QCOMPARE(extra->GetPresetInfo(3, 2, 5).name, QStringLiteral("P"));
    QCOMPARE(extra->GetPresetMap(0, 3).size(), 0);  // "x" is server 0, with an empty list
    QCOMPARE(presets.count(), 1);
    // One signal covers the whole reply and carries host ids. The record with camera id 0 does not
    // appear in it. The order is not fixed, hence the sorting.
    QList<int> cams = presets[0][0].value<QList<int>>();
    std::sort(cams.begin(), cams.end());
    QCOMPARE(cams, (QList<int>{3, 12}));  // camera 2 of server 3 is camera 12 on the host
    // Panes: zoom cut toward zero, 25 when missing or beyond an integer.
    extra->InsertRegion(0, 3, J(R"([{"id": 1, "type": 4, "regions": [{"zoom": 32.9}, {}, {"zoom": 1e300},
        {"zoom": -1e300}, {"zoom": -2.5}]}])"));
    const FisheyeRegionInfo region = extra->GetRegionInfo(0, 3, 1);
    // Every entry of "regions" gives one pane, including the empty object and those with an
    // unusable zoom, so the positions match the input.
    QCOMPARE(region.subregions.size(), 5);
    QCOMPARE(region.subregions[0].zoom, 32);
    QCOMPARE(region.subregions[1].zoom, 25);
    QCOMPARE(region.subregions[2].zoom, 25);
    QCOMPARE(region.subregions[3].zoom, 25);
    // Cutting toward zero turns -2.5 into -2; rounding down would give -3. A negative value within
    // the range of an integer is kept.
    QCOMPARE(region.subregions[4].zoom, -2);
    QCOMPARE(extra->GetRegionInfo(0, 3, 9).type, -1);
    // A push for one camera of server 3 replaces only its list.
    extra->SlotWebSocketUpdate(
        WS_CMD_CAM_PRESET_UPDATE,
        J(R"({"preset": {"updData": {"preset": {"3": [{"id": 2, "presetList": []}]}}}})"));
    QCOMPARE(extra->GetPresetMap(3, 2).size(), 0);
    QCOMPARE(presets.count(), 2);
    // The push names camera 2 of server 3, and the signal again reports it as host camera 12.
    QCOMPARE(presets[1][0].value<QList<int>>(), QList<int>{12});
    extra->SlotWebSocketUpdate(WS_CMD_CAM_PRESET_UPDATE, J(R"({"preset": {"updData": []}})"));
    // An array in place of the "updData" object is refused, so no further signal comes.
    QCOMPARE(presets.count(), 2);
}

void tst_FeatureStores::stmKeyReplies()
{
    LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    QVERIFY(!keys->IsReady());
    // The reply lists cameras by host id. The entry for camera 0 is dropped, and of the two keys
    // for camera 10 the later one, "c", is kept.
    keys->UpdateStmkeyBack(true, J(R"({"stmKeys": [{"camId": 1, "stmKey": "a"}, {"camId": 0, "stmKey": "z"},
                                                   {"camId": 10, "stmKey": "b"}, {"camId": 10, "stmKey": "c"}]})"),
                           Json::Value(), QSharedPointer<Destructible>());
    QVERIFY(keys->IsReady());
    QCOMPARE(keys->GetStmKey(0, 1), QStringLiteral("a"));
    QCOMPARE(keys->GetStmKey(3, 1), QStringLiteral("c"));  // camera 1 of server 3 is camera 10
    QCOMPARE(keys->GetStmKey(0, 0), QString());
    // A good reply starts the timer with the normal renewal interval; a failed one switches it to
    // the retry interval without dropping the keys.
    QCOMPARE(keys->GetTimerInterval(), LvStmKeyList::kRefreshMs);
    // A failed renewal keeps the keys and tries again soon.
    keys->UpdateStmkeyBack(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(keys->GetStmKey(0, 1), QStringLiteral("a"));
    QVERIFY(keys->IsTimerActive());
    QCOMPARE(keys->GetTimerInterval(), LvStmKeyList::kRetryMs);
    // Besides dropping the keys, a reset has to stop the timer, or a renewal for the server just
    // left would still go out.
    keys->Reset();
    QVERIFY(!keys->IsReady());
    QCOMPARE(keys->GetStmKey(0, 1), QString());
    QVERIFY(!keys->IsTimerActive());
}

// Every signal writes a line to one list, so the test fixes the order between signals, which
// separate spies could not show.
void tst_FeatureStores::ivaPushOrder()
{
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    QStringList order;
    connect(iva, &BorvIvaInfo::SigIvaTaskChanged, this,
            [&order](int id) { order << QStringLiteral("changed %1").arg(id); });
    connect(iva, &BorvIvaInfo::SigUpdateAlertDetectType, this,
            [&order](ItemIdentifier item, ALERT_EVENT_TYPE type) {
                order << QStringLiteral("alert %1/%2 %3")
                             .arg(item.GetDevId())
                             .arg(item.GetCrvId())
                             .arg(static_cast<int>(type));
            });
    connect(iva, &BorvIvaInfo::SigIvaTaskRemoved, this,
            [&order](int id) { order << QStringLiteral("removed %1").arg(id); });
    connect(iva, &BorvIvaInfo::SigTaskUpdated, this, [&order](QList<int> ids) {
        QStringList texts;
        for (int id : ids) {
            texts << QString::number(id);
        }
        order << QStringLiteral("updated [%1]").arg(texts.join(','));
    });
    // Updates are handled before deletions, and the summary with the ids of both comes last. A
    // listener to the summary can therefore rely on the single changes having been announced.
    iva->SlotWebSocketUpdate(
        WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE,
        J(R"({"videoAnalyticsTaskRecord": {"updData": {"data": {"task": [{"id": 4, "trigger_alert": 1}]}},
                                                                "delData": {"data": [{"id": 5}]}}})"));
    // A record without updates or deletions still sends the summary, with an empty list.
    iva->SlotWebSocketUpdate(WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE, J(R"({"videoAnalyticsTaskRecord": {}})"));
    QCOMPARE(order, (QStringList{"changed 4", "alert 4/-2 20", "removed 5", "updated [4,5]", "updated []"}));
    // The task names no owner and so belongs to server 0. An unknown task has no alert type and
    // gives -1.
    QCOMPARE(iva->GetCrvId(4), 0);
    QCOMPARE(iva->GetAlertDetectType(4), 20);
    QCOMPARE(iva->GetAlertDetectType(404), -1);
    // The lambdas refer to the local list above, while the store and this object both outlive the
    // function. The connections have to end before it returns.
    disconnect(iva, nullptr, this, nullptr);
}

void tst_FeatureStores::archivingCountsAndSources()
{
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QList<QPair<int, int>> badges;
    // The hook records each badge update. It refers to a local list, as does the deletion hook
    // below, so both are cleared at the end of the test.
    StoreLinks::setBadgeNum = [&badges](int app, int count) { badges.append(qMakePair(app, count)); };
    QList<int> deleted;
    StoreLinks::notifyArchivingDeleted = [&deleted](int id) { deleted.append(id); };
    arch->LoadBack(true, J(R"({"task": [
        {"id": 1, "name": "a", "enabled": true},
        {"id": 2, "name": "b", "enabled": true, "storageAvailable": true},
        {"id": 3, "name": "c", "enabled": true, "storageAvailable": true, "status": 5, "deleted": true,
         "cameras": [{"id": 12, "newName": "x"}, {"id": 5, "newName": "y"}]},
        {"id": 4, "name": "a", "enabled": false, "status": 5}]})"),
                   Json::Value(), QSharedPointer<Destructible>());
    // The tasks of the list's "Abnormal" entry: 1 (no storage); 3 is deleted, 4 disabled.
    QCOMPARE(badges.last(), qMakePair(48, 1));
    // Despite its name the list keeps the second "a" and the name of the deleted task 3. The
    // argument 0 matches no task, so none is left out.
    QCOMPARE(arch->GetUniqueNameList(0), (QStringList{"a", "b", "c", "a"}));
    // An empty selection counts as all deleted, while an unknown id such as 404 counts as not
    // deleted.
    QVERIFY(arch->IsAllDeleted({}));
    QVERIFY(arch->IsAllDeleted({"3"}));
    QVERIFY(!arch->IsAllDeleted({"3", "404"}));
    const BorvSrcInfo set = arch->GetSrcInfo(3);
    // The task lists camera 12 before 5; the source set returns them in ascending order.
    QCOMPARE(Ids(set.cameras), (QList<int>{5, 12}));
    QCOMPARE(set.kind, static_cast<int>(BorvSrcInfo::KIND_ARCHIVING));
    QCOMPARE(set.subId, 3);
    arch->SlotWebSocketUpdate(WS_CMD_ARCH_TASK_UPDATE,
                              J(R"({"archTaskRecord": {"delData": {"data": [{"id": 404}]}}})"));
    // The deletion is passed on even though the store has no task 404.
    QCOMPARE(deleted, QList<int>{404});
    // One badge update came from the load and one from the push, although the push changed no
    // task.
    QCOMPARE(badges.size(), 2);
    StoreLinks::setBadgeNum = nullptr;
    StoreLinks::notifyArchivingDeleted = nullptr;
}

// The host, server 0, is registered from the start and stays so after a reset; any other server's
// replies are ignored until it is registered.
void tst_FeatureStores::timeLapseRegistration()
{
    BorvTimeLapseInfo *tl = GlobalStore::GetTimeLapseInfo();
    QVERIFY(tl->IsRegistered(0));
    QVERIFY(!tl->IsPreloading(0));
    QSignalSpy back(tl, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack);
    QSignalSpy changed(tl, &BorvTimeLapseInfo::SigTimeLapseTaskChanged);
    // A push without updates emits the "back" signal and no task change. The later push with two
    // tasks emits one change for each task.
    tl->SlotWebSocketUpdate(WS_CMD_TIME_LAPSE_TASK_UPDATE, J(R"({"timeLapseTaskRecord": {}})"));
    QCOMPARE(back.count(), 1);
    tl->SlotWebSocketUpdate(
        WS_CMD_TIME_LAPSE_TASK_UPDATE,
        J(R"({"timeLapseTaskRecord": {"updData": {"data": {"task": [{"id": 3, "name": "a"},
                                                                                     {"id": 4, "name": "b"}]}}}})"));
    QCOMPARE(changed.count(), 2);
    // The second argument leaves out one task, so that a task being edited does not clash with its
    // own name. With 0, all names are listed.
    QCOMPARE(tl->GetUniqueNameList(0, 3), QStringList{"b"});
    QCOMPARE(tl->GetUniqueNameList(0, 0), (QStringList{"a", "b"}));
    // Two entries with the same server and task id are equal even if their names differ.
    QVERIFY(TimeLapseTaskInfo(0, 3, "x", Json::Value()) == TimeLapseTaskInfo(0, 3, "y", Json::Value()));
    // A reply for a server that is not registered is dropped.
    tl->LoadBack(true, J(R"({"task": [{"id": 1}]})"), Json::Value(),
                 QSharedPointer<Destructible>(new IdHolder(5)));
    QVERIFY(!tl->IsRegistered(5));
    tl->ResetToDefault();
    QVERIFY(tl->GetTaskMap(0).isEmpty());
    QVERIFY(tl->IsRegistered(0));
}

// The rows turn session values into four answers. Mode 1 is the host, 2 a recording server and 3 a
// failover server. Without a relay type the relay counts as enabled; type 2 turns it off.
void tst_FeatureStores::cmsMapping_data()
{
    QTest::addColumn<QVariantMap>("session");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<bool>("relay");
    // The mask is set in the session but has no effect in mode 1; the next row has it in mode 2,
    // where it counts.
    QTest::newRow("host") << QVariantMap{{"blEnabled", true}, {"mode", 1}, {"blRecServerMask", true}} << false
                          << true << false << true;
    QTest::newRow("paired recording server")
        << QVariantMap{{"blEnabled", true},        {"mode", 2},
                       {"strPairedHostName", "H"}, {"recServerStatus", 0},
                       {"blRecServerMask", true},  {"VdoRelayType", 2}}
        << true << true << true << false;
    // Without a host name the server is not paired. Its status 3 leaves it normal here, while the
    // paired server in the next row is not normal with the same status.
    QTest::newRow("recording server without host name")
        << QVariantMap{{"blEnabled", true}, {"mode", 2}, {"recServerStatus", 3}} << false << true << false
        << true;
    QTest::newRow("paired failover server, not normal")
        << QVariantMap{{"blEnabled", true}, {"mode", 3}, {"strPairedHostName", "H"}, {"recServerStatus", 3}}
        << true << false << false << true;
    QTest::newRow("empty session") << QVariantMap{} << false << true << false << true;
}

void tst_FeatureStores::cmsMapping()
{
    QFETCH(QVariantMap, session);
    QFETCH(bool, paired);
    QFETCH(bool, normal);
    QFETCH(bool, mask);
    QFETCH(bool, relay);
    CMSInfo *cms = CMSInfo::GetInstance();
    QSignalSpy resignIn(cms, &CMSInfo::SigRoleChanged);
    cms->ImportFromSession(session);
    QCOMPARE(cms->GetInfo().size(), 12u);  // every member, also for absent keys
    QCOMPARE(cms->IsCmsPaired(), paired);
    QCOMPARE(cms->IsCmsNormal(), normal);
    QCOMPARE(cms->IsRecMaskMode(), mask);
    QCOMPARE(cms->IsVideoRelayEnabled(), relay);
    QCOMPARE(resignIn.count(), 0);  // the first information after a reset never asks
    // No row gives a model, so the brackets stay empty.
    QCOMPARE(cms->GetHostNameModel(), cms->GetHostName() + " ()");
}

// Each row changes one member of the same starting state: mode 2, not masked, failover status 0. A
// role change is expected for mode, mask and failover, and not for the video relay or the host
// name.
void tst_FeatureStores::cmsReSignIn_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("resignIn");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("video relay only") << R"({"central_video_relay_type": 2})" << false << false;
    QTest::newRow("failover 0 to 1") << R"({"central_failover_status": 1})" << true << true;
    // The role changes, but mode 1 is the host, for which the blocking widget is not shown.
    QTest::newRow("mode 2 to 1") << R"({"central_mode": 1})" << true << false;
    QTest::newRow("masked now") << R"({"central_rec_mask_mode": true})" << true << true;
    QTest::newRow("host name only") << R"({"central_paired_host_name": "Other"})" << false << false;
}

void tst_FeatureStores::cmsReSignIn()
{
    QFETCH(QString, change);
    QFETCH(bool, resignIn);
    QFETCH(bool, blocked);
    CMSInfo *cms = CMSInfo::GetInstance();
    StoreLinks::isUserSignIn = [] { return true; };
    const Json::Value base = J(R"({"central_enable": true, "central_mode": 2, "central_paired_host_name": "H",
                                   "central_rec_status": 0, "central_failover_status": 0})");
    // Sets the starting state. The spies are created after it, so they see only the change that
    // follows.
    cms->UpdateCmsInfo(base);
    // The role change goes to the re-sign-in guard with the role held before; the store itself
    // asks for no re-sign-in.
    QSignalSpy resign(cms, &CMSInfo::SigRoleChanged);
    QSignalSpy direct(cms, &CMSInfo::SigFakeReSignIn);
    QSignalSpy block(cms, &CMSInfo::SigShowBlockRecServMode);
    QSignalSpy status(cms, &CMSInfo::SigCmsStatusChanged);
    // Applies the row's single member on top of the starting state, which leaves all other members
    // equal; any signal is therefore due to that member.
    cms->UpdateCmsInfo(VTRYJson::Apply(base, J(change.toUtf8().constData()), true));
    QCOMPARE(resign.count(), resignIn ? 1 : 0);
    if (resignIn) {
        // The arguments are the earlier mode, mask and failover status. In the row from mode 2 to
        // 1 the signal carries 2 and not 1.
        QCOMPARE(resign[0], (QList<QVariant>{2, false, 0}));
    }
    QCOMPARE(direct.count(), 0);
    QCOMPARE(status.count(), 1);
    QCOMPARE(block.count(), blocked ? 1 : 0);
    QCOMPARE(cms->IsShowRecServerModeWidget(), blocked);
    // A failed refresh keeps the information: nothing to sign in again for.
    const Json::Value kept = cms->GetInfo();
    cms->RefreshCallback(false, J(R"({"error": {"code": 105}})"), Json::Value(),
                         QSharedPointer<Destructible>());
    QCOMPARE(cms->GetInfo(), kept);
    // Giving the store the information it already has is no role change, so the count stays as it
    // was.
    cms->UpdateCmsInfo(kept);
    QCOMPARE(resign.count(), resignIn ? 1 : 0);
}

// Each store is filled first, since an empty result after the reset would otherwise prove nothing.
void tst_FeatureStores::resetOrderReachesEveryStore()
{
    GlobalStore::GetCamVendorInfo()->PreloadCallback(
        true, J(R"({"cameraModel": [{"vendor": "Korvix", "model_no": "KX-100"}], "camCap": []})"),
        Json::Value(), QSharedPointer<Destructible>());
    // Confirms that the vendor reply was accepted; the opposite check after the reset depends on
    // it.
    QVERIFY(GlobalStore::GetCamVendorInfo()->IsRefreshed());
    Src()->PreloadEmapBack(J(R"({"total": 1, "emap": [{"id": 1, "item": []}]})"));
    GlobalStore::GetIvaInfo()->UpdateTask(J(R"({"id": 1})"), false);
    GlobalStore::GetArchInfo()->UpdateTask(J(R"({"id": 1})"));
    GlobalStore::GetCamExtraCfg()->InsertPatrol(0, 1, J(R"([{"id": 1}])"));
    GlobalStore::GetStmKeyList()->UpdateStmkeyBack(true, J(R"({"stmKeys": [{"camId": 1, "stmKey": "k"}]})"),
                                                   Json::Value(), QSharedPointer<Destructible>());
    GlobalStore::Reset();
    QVERIFY(Src()->GetAllServerSrc().cameras.isEmpty());
    QVERIFY(Src()->GetEmapIdJsonMap().isEmpty());
    QVERIFY(Src()->GetMountSrcData().isNull());
    QVERIFY(!GlobalStore::GetIvaInfo()->HasIvaTask());
    QVERIFY(!GlobalStore::GetArchInfo()->HasArchTask());
    QVERIFY(GlobalStore::GetCamExtraCfg()->GetPatrolMap(0, 1).isEmpty());
    QCOMPARE(GlobalStore::GetStmKeyList()->GetStmKey(0, 1), QString());
    QVERIFY(!GlobalStore::GetCamVendorInfo()->IsRefreshed());
    QVERIFY(GlobalStore::GetCamVendorInfo()->GetVendorList().isEmpty());
    QCOMPARE(Src()->GetCamInfo(-1, 1, 0, 0).id, 0);  // the index went with the lists
}

// The two numberings agree only up to 2 and then drift apart, for example 3 to 4 and 5 to 8, so a
// plain cast would be wrong. The values 7 and -1 lie outside the e-map types and give -2.
void tst_FeatureStores::emapTypes_data()
{
    QTest::addColumn<int>("emap");
    QTest::addColumn<int>("layout");
    const int table[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 8}, {6, 9}, {7, -2}, {-1, -2}};
    for (const auto &row : table) {
        // The e-map value itself names the row, so a failure shows at once which type was mapped
        // wrongly.
        QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
}

void tst_FeatureStores::emapTypes()
{
    QFETCH(int, emap);
    QFETCH(int, layout);
    QCOMPARE(static_cast<int>(EmapUtils::EmapType2LayoutType(static_cast<EMAP_ITEM_TYPE>(emap))), layout);
}

// A disabled task is not abnormal, whatever else is wrong with it. An enabled one is abnormal
// without storage or with a status from the bad range, whose edges the last rows mark: 3 and 7 are
// inside, 2 and 8 outside.
void tst_FeatureStores::archivingAbnormal_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("storage");
    QTest::addColumn<bool>("abnormal");
    QTest::newRow("disabled") << false << 5 << false << false;
    QTest::newRow("no storage") << true << 0 << false << true;
    QTest::newRow("status 3") << true << 3 << true << true;
    QTest::newRow("status 7") << true << 7 << true << true;
    QTest::newRow("status 8") << true << 8 << true << false;
    QTest::newRow("status 2") << true << 2 << true << false;
}

void tst_FeatureStores::archivingAbnormal()
{
    QFETCH(bool, enabled);
    QFETCH(int, status);
    QFETCH(bool, storage);
    QFETCH(bool, abnormal);
    QCOMPARE(ArchivingUtil::IsAbnormal(enabled, status, storage), abnormal);
    // Does not depend on the row: types 1 and 2 run once, type 0 does not.
    QVERIFY(ArchivingUtil::IsOneTimeType(1) && ArchivingUtil::IsOneTimeType(2) &&
            !ArchivingUtil::IsOneTimeType(0));
}

// Supplies main() and the application object. The moc output has to be included after it because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_FeatureStores)
#include "tst_FeatureStores.moc"
