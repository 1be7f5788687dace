// Camera parameter records: equality of the search and batch filters, validity and id hashes of
// the list and verification records, records read from search results and profile entries, the
// authorisation look-ups on a small source fixture, and the meta types they travel as.
#include <QtTest>

#include "player/camera/CamBatchFilterParams.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CamListData.h"
#include "player/camera/CamParamMetaTypes.h"
#include "player/camera/CamProfileData.h"
#include "player/camera/CamSearchData.h"
#include "player/camera/CamSearchFilterParams.h"
#include "player/camera/CamVerifyData.h"
#include "player/camera/CameraSrcUtils.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

namespace {

// Sets the members one by one, so that any member not named here keeps the value the record starts
// with. Left-out texts are null strings, which compare equal to empty ones.
CamSearchFilterParams SearchFilter(int type, const QString &vendor = QString(), const QString &model = QString())
{
    CamSearchFilterParams filter;
    filter.type = type;
    filter.vendor = vendor;
    filter.model = model;
    return filter;
}

// Takes the flags and texts independently, so that a row can pair a cleared flag with a filled
// text. BatchFilter(false, "AXIS", "P1", false, "") is such a record: its texts are there but
// should not count.
CamBatchFilterParams BatchFilter(bool useModel, const QString &vendor, const QString &model, bool useName,
                                 const QString &keyword)
{
    CamBatchFilterParams filter;
    filter.useModelFilter = useModel;
    filter.vendor = vendor;
    filter.model = model;
    filter.useNameFilter = useName;
    filter.keyword = keyword;
    return filter;
}

// Cameras 1 (host), 2 (server 3), 5 on server 3 and again on server 5 (store order), a deleted
// camera 9 (server 3); camera group 7.
const char kCameras[] = R"({"cameras":[
  {"id":1,"name":"Door","ownerCrvId":0,"isStatusUnrecognized":false},
  {"id":2,"name":"Lobby","ownerCrvId":3,"camIdOnRecServer":1002,"isStatusUnrecognized":false},
  {"id":5,"name":"Five on 3","ownerCrvId":3,"camIdOnRecServer":1005,"isStatusUnrecognized":false},
  {"id":5,"name":"Five on 5","ownerCrvId":5,"camIdOnRecServer":2005,"isStatusUnrecognized":false},
  {"id":9,"name":"Gone","ownerCrvId":3,"deleted":true,"isStatusUnrecognized":false}
]})";
// Group 7 has an empty camera list, so its look-up depends on the group's own record and not on
// any member camera.
const char kGroups[] = R"({"data":[{"crvId":0,"id":7,"name":"Entrances","camList":[]}]})";

}  // namespace

// QTest::addColumn and QFETCH store the record in the meta type system, so the type must be
// declared before the first data function uses it. The macro has to stand at global scope, outside
// the namespace above.
Q_DECLARE_METATYPE(CamBatchFilterParams)

class TestCameraParams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void searchFilterEquality_data();
    void searchFilterEquality();
    void unknownSearchFilterIsLogged();
    void batchFilterEquality_data();
    void batchFilterEquality();
    void batchFilterFlags();
    void listDataValidity_data();
    void listDataValidity();
    void searchResult_data();
    void searchResult();
    void verifyRecord();
    void verifyValidity_data();
    void verifyValidity();
    void profileEntry();
    void authorisation_data();
    void authorisation();
    void camInfoLookup();
    void metaTypes();
};

// Fills the global source list once for the whole run. The authorisation and camera look-ups read
// it later and change nothing, so they may run in any order.
void TestCameraParams::initTestCase()
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    sources->UpdateCamList(ParseJsonOk(kCameras), true);
    sources->UpdateCamGroup(ParseJsonOk(kGroups), true);
    // Five cameras go in and four come out: the deleted camera 9 is dropped, while camera 5 counts
    // twice, once for server 3 and once for server 5.
    QCOMPARE(sources->GetAllServerSrc().cameras.size(), 4);
}

// The source list belongs to GlobalStore and not to this object, so the fixture has to be taken
// out by hand.
void TestCameraParams::cleanupTestCase()
{
    GlobalStore::GetSrcList()->Reset();
}

// Which texts count depends on the type: for types 0 and 1 vendor and model are ignored, for type
// 2 both must match exactly.
void TestCameraParams::searchFilterEquality_data()
{
    QTest::addColumn<CamSearchFilterParams>("a");
    QTest::addColumn<CamSearchFilterParams>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("native") << SearchFilter(0) << SearchFilter(0, "x") << true;
    QTest::newRow("ONVIF, other vendors") << SearchFilter(1, "AXIS") << SearchFilter(1, "BOSCH") << true;
    // The next two rows swap the sides, so a comparison that looks at the type of only one operand
    // would fail one of them.
    QTest::newRow("ONVIF and model") << SearchFilter(1) << SearchFilter(2) << false;
    QTest::newRow("model and ONVIF") << SearchFilter(2) << SearchFilter(1) << false;
    QTest::newRow("same model") << SearchFilter(2, "AXIS", "P1") << SearchFilter(2, "AXIS", "P1") << true;
    QTest::newRow("other model") << SearchFilter(2, "AXIS", "P1") << SearchFilter(2, "AXIS", "P2") << false;
    // Vendors are compared with case, so "AXIS" and "axis" are different filters.
    QTest::newRow("other vendor") << SearchFilter(2, "AXIS", "P1") << SearchFilter(2, "axis", "P1") << false;
    // An unhandled type is unequal even to itself, so code that waits for two such filters to
    // become equal would never see it happen.
    QTest::newRow("type 3 with itself") << SearchFilter(3) << SearchFilter(3) << false;
}

// Checks both operators in each row, since != must stay the exact opposite of ==, also for type 3,
// where a != a holds.
void TestCameraParams::searchFilterEquality()
{
    QFETCH(CamSearchFilterParams, a);
    QFETCH(CamSearchFilterParams, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
}

// The capture is created before the comparison so that it sees the line. The comparison runs once
// and with == alone, so the count of one line belongs to one call.
void TestCameraParams::unknownSearchFilterIsLogged()
{
    JournalCapture journal;
    const CamSearchFilterParams filter = SearchFilter(3);
    QVERIFY(!(filter == filter));
    const QStringList lines = journal.TakeNewLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QStringLiteral("[camera/warning] CamSearchFilterParams.cpp:")));
    QVERIFY(lines.first().endsWith(QStringLiteral("Unhandled filter type '3', return default equal")));
}

// A text counts only while its use flag is set, and the flags themselves must agree. Each row
// changes one side of that rule.
void TestCameraParams::batchFilterEquality_data()
{
    QTest::addColumn<CamBatchFilterParams>("a");
    QTest::addColumn<CamBatchFilterParams>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("unused model texts do not count")
        << BatchFilter(false, "AXIS", "P1", false, "") << BatchFilter(false, "BOSCH", "", false, "") << true;
    QTest::newRow("used model filter, other model")
        << BatchFilter(true, "AXIS", "P1", false, "") << BatchFilter(true, "AXIS", "P2", false, "") << false;
    QTest::newRow("used model filter, same texts")
        << BatchFilter(true, "AXIS", "", true, "door") << BatchFilter(true, "AXIS", "", true, "door") << true;
    QTest::newRow("used name filter, other keyword")
        << BatchFilter(false, "", "", true, "door") << BatchFilter(false, "", "", true, "Door") << false;
    QTest::newRow("unused keyword does not count")
        << BatchFilter(true, "AXIS", "", false, "door") << BatchFilter(true, "AXIS", "", false, "gate") << true;
    // All texts are empty on both sides, so only the differing model flag can make these two
    // unequal.
    QTest::newRow("other use flags") << BatchFilter(true, "", "", false, "") << BatchFilter(false, "", "", false, "")
                                     << false;
}

void TestCameraParams::batchFilterEquality()
{
    QFETCH(CamBatchFilterParams, a);
    QFETCH(CamBatchFilterParams, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // Asks again with the sides swapped, so the result may not depend on which operand's flags are
    // looked at.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

// Starts from two records that differ in a flag and in the texts, then clears the flags of both.
// ResetUseFlags must leave the texts in place, so that a filter switched on again still has its
// old values.
void TestCameraParams::batchFilterFlags()
{
    CamBatchFilterParams a = BatchFilter(true, "AXIS", "P1", true, "door");
    CamBatchFilterParams b = BatchFilter(false, "BOSCH", "", true, "gate");
    QVERIFY(!a.IsNoFilter());
    QVERIFY(a != b);
    a.ResetUseFlags();
    b.ResetUseFlags();
    QVERIFY(a.IsNoFilter());
    // With both flags cleared only the flags count; the texts stay.
    QVERIFY(a == b);
    QCOMPARE(a.vendor, QStringLiteral("AXIS"));
    QCOMPARE(b.keyword, QStringLiteral("gate"));
    // The flag alone makes it a filter: a name filter with an empty keyword still counts as one.
    QVERIFY(!BatchFilter(false, "", "", true, "").IsNoFilter());
}

// Each invalid row breaks one condition and keeps the other two, so a check that was dropped shows
// up as a single failing row. Id 1 is accepted and id 0 is not.
void TestCameraParams::listDataValidity_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << 1 << "a"
                           << "b" << true;
    QTest::newRow("id 0") << 0 << "a"
                          << "b" << false;
    QTest::newRow("no first text") << 4 << ""
                                   << "b" << false;
    QTest::newRow("no second text") << 4 << "a"
                                    << "" << false;
}

void TestCameraParams::listDataValidity()
{
    QFETCH(int, id);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(bool, valid);
    CamListData data;
    data.id = id;
    data.text1 = text1;
    data.text2 = text2;
    QCOMPARE(data.IsValid(), valid);
}

// Shows what each member falls back to: vendor to an empty text, model and mac to "N/A", port to
// -1, and the native flag to true.
void TestCameraParams::searchResult_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("native");
    QTest::newRow("complete") << R"({"vendor":"AXIS","model":"P1","ip":"10.0.0.9","port":8080,"mac":"00:11",
                                    "blNativeIntegrated":false})"
                              << "AXIS"
                              << "P1" << 8080 << "00:11" << false;
    // An empty model is treated like a missing one and becomes "N/A". The missing mac and native
    // flag take their defaults.
    QTest::newRow("empty model") << R"({"vendor":"AXIS","model":"","port":80})"
                                 << "AXIS"
                                 << "N/A" << 80 << "N/A" << true;
    // Nothing is converted between kinds: the text "80" does not become port 80 but leaves -1, and
    // the text "no" does not clear the native flag.
    QTest::newRow("members of other kinds") << R"({"vendor":1,"model":[],"port":"80","mac":null,
                                                  "blNativeIntegrated":"no"})"
                                            << ""
                                            << "N/A" << -1 << "N/A" << true;
    // A result that is an array must give the plain defaults, without any attempt to look up
    // members in it.
    QTest::newRow("no object") << "[1,2]"
                               << ""
                               << "N/A" << -1 << "N/A" << true;
}

// The address is not compared here; verifyRecord checks that it is read from the result.
void TestCameraParams::searchResult()
{
    QFETCH(QString, result);
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(int, port);
    QFETCH(QString, mac);
    QFETCH(bool, native);
    const CamSearchData data = CamSearchData::FromJson(ParseJsonOk(result));
    QCOMPARE(data.vendor, vendor);
    QCOMPARE(data.model, model);
    QCOMPARE(data.port, port);
    QCOMPARE(data.mac, mac);
    QCOMPARE(data.nativeIntegrated, native);
}

// Follows one search result into a verification record. What the result supplies is copied, the
// rest starts at fixed values, and the temporary id is already built by the constructor from
// address and port.
void TestCameraParams::verifyRecord()
{
    const CamSearchData found =
        CamSearchData::FromJson(ParseJsonOk(R"({"vendor":"AXIS","ip":"192.168.1.20","port":8080})"));
    const CamVerifyData verify(found);
    QVERIFY(!verify.checked);
    QCOMPARE(verify.vendor, QStringLiteral("AXIS"));
    // The result has neither model nor name, and both arrive as "N/A". That text is not empty,
    // which is why IsValid accepts the record below.
    QCOMPARE(verify.model, QStringLiteral("N/A"));
    QCOMPARE(verify.name, QStringLiteral("N/A"));
    QCOMPARE(verify.ip, QStringLiteral("192.168.1.20"));
    QCOMPARE(verify.port, 8080);
    QVERIFY(verify.username.isEmpty() && verify.password.isEmpty());
    QCOMPARE(verify.authState, 2);
    QVERIFY(verify.nativeIntegrated);
    QCOMPARE(verify.tmpId, QStringLiteral("192.168.1.20_8080"));
    QVERIFY(verify.IsValid());

    // An incomplete result keeps port -1, which the record rejects.
    const CamVerifyData incomplete(CamSearchData::FromJson(ParseJsonOk(R"({"vendor":"AXIS","ip":"10.0.0.1"})")));
    QCOMPARE(incomplete.tmpId, QStringLiteral("10.0.0.1_-1"));
    QVERIFY(!incomplete.IsValid());

    // The address is never taken for a placeholder.
    CamVerifyData odd;
    // The address contains the markers that QString::arg replaces. Built as "%1_%2" with one arg
    // call after the other, the id would first become "a%2b%1_%2", and port 81 would then fill the
    // lowest marker and give "a%2b81_%2".
    odd.ip = QStringLiteral("a%2b%1");
    odd.port = 81;
    // Calls GenIdHash directly because address and port were assigned after construction.
    QCOMPARE(odd.GenIdHash(), QStringLiteral("a%2b%1_81"));
}

// The accepted ports run from 1 to 65535, so the rows sit on both ends and one step outside each:
// 0 and 65536 are refused.
void TestCameraParams::verifyValidity_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "AXIS"
                           << "Door" << 1 << true;
    QTest::newRow("highest port") << "AXIS"
                                  << "Door" << 65535 << true;
    QTest::newRow("port 0") << "AXIS"
                            << "Door" << 0 << false;
    QTest::newRow("port 65536") << "AXIS"
                                << "Door" << 65536 << false;
    QTest::newRow("no vendor") << ""
                               << "Door" << 80 << false;
    QTest::newRow("no name") << "AXIS"
                             << "" << 80 << false;
}

// Model and address get fixed usable values, so that only the vendor, name and port of the row
// decide the result.
void TestCameraParams::verifyValidity()
{
    QFETCH(QString, vendor);
    QFETCH(QString, name);
    QFETCH(int, port);
    QFETCH(bool, valid);
    CamVerifyData data;
    data.vendor = vendor;
    data.model = QStringLiteral("M");
    data.ip = QStringLiteral("10.0.0.1");
    data.name = name;
    data.port = port;
    QCOMPARE(data.IsValid(), valid);
}

// The first entry uses values that differ from the defaults, such as status 7 against 1 and device
// type 128 against 0. A member that is not read would therefore show.
void TestCameraParams::profileEntry()
{
    const CamProfileData full = CamProfileData::FromJson(ParseJsonOk(
        R"({"audio":true,"groupingId":3,"isFisheye":true,"lens":true,"liveview":true,"objId":2,
            "objName":"Lobby","playback":true,"status":7,"type":0,"deviceType":128})"));
    QVERIFY(full.audio && full.isFisheye && full.lens && full.liveview && full.playback);
    QCOMPARE(full.groupingId, 3);
    QCOMPARE(full.objId, 2);
    QCOMPARE(full.objName, QStringLiteral("Lobby"));
    QCOMPARE(full.status, 7);
    QCOMPARE(full.deviceType, 128);

    // Missing members and members of other kinds keep the defaults; the loader's device type is 0.
    const CamProfileData sparse =
        CamProfileData::FromJson(ParseJsonOk(R"({"audio":"yes","objId":"2","type":2.5,"objName":5})"));
    QVERIFY(!sparse.audio);
    // The text "2" is not converted to a number, so the id stays at -1.
    QCOMPARE(sparse.objId, -1);
    // 2.5 is a number but not a whole one, and it is neither rounded nor cut to 2.
    QCOMPARE(sparse.type, 0);
    QVERIFY(sparse.objName.isEmpty());
    QCOMPARE(sparse.status, 1);
    QCOMPARE(sparse.deviceType, 0);
    // A record built without JSON starts at device type 1. FromJson must therefore put in 0 itself
    // when the member is missing, and the two defaults must not be merged.
    QCOMPARE(CamProfileData().deviceType, 1);
}

// For type 0 the grouping id is the server and the object id the camera on it. For type 1 the
// object id is the camera group.
void TestCameraParams::authorisation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("groupingId");
    QTest::addColumn<int>("objId");
    QTest::addColumn<bool>("authorised");
    QTest::newRow("camera of server 3") << 0 << 3 << 2 << true;
    // Camera 2 exists, but on server 3. Asking for it under server 0 must fail, so the id alone is
    // not enough.
    QTest::newRow("camera under another server") << 0 << 0 << 2 << false;
    QTest::newRow("host camera") << 0 << 0 << 1 << true;
    QTest::newRow("same id on server 5") << 0 << 5 << 5 << true;
    QTest::newRow("deleted camera") << 0 << 3 << 9 << false;
    QTest::newRow("group 7") << 1 << 0 << 7 << true;
    QTest::newRow("group 8") << 1 << 0 << 8 << false;
    // No camera, group or server 99 is in the fixture, so a look-up would fail. The answer true
    // shows that types 2 and 5 pass without one.
    QTest::newRow("all cameras, no look-up") << 2 << 99 << 99 << true;
    QTest::newRow("other type") << 5 << 99 << 99 << true;
}

// Asks the record first and then the free function for its type, so the two ways to the same
// answer cannot drift apart. Types other than 0 and 1 have no such function to compare.
void TestCameraParams::authorisation()
{
    QFETCH(int, type);
    QFETCH(int, groupingId);
    QFETCH(int, objId);
    QFETCH(bool, authorised);
    CamProfileData entry;
    entry.type = type;
    entry.groupingId = groupingId;
    entry.objId = objId;
    QCOMPARE(entry.IsAuthorizedToUser(), authorised);
    if (type == 0) {
        QCOMPARE(IsCamAuthorized(groupingId, objId), authorised);
    } else if (type == 1) {
        QCOMPARE(IsCamGroupAuthorized(objId), authorised);
    }
}

// This look-up has only the camera id to go by. Id 5 exists on servers 3 and 5, and the first one
// in store order is returned.
void TestCameraParams::camInfoLookup()
{
    bool found = false;
    const BorvDevInfo five = GetCamInfo(5, found);
    QVERIFY(found);
    QCOMPARE(five.name, QStringLiteral("Five on 3"));
    QCOMPARE(five.crvId, 3);

    // The flag starts opposite to the expected answer in both calls, so GetCamInfo has to write it
    // on failure as well as on success.
    found = true;
    const BorvDevInfo none = GetCamInfo(9, found);
    QVERIFY(!found);
    QVERIFY(none.name.isEmpty());
    // Compared with a freshly built record instead of a number, so the test still holds if the
    // default id changes.
    QCOMPARE(none.id, BorvDevInfo(QString()).id);
}

// Registration must come first, since the names below are looked up at run time. Queued signals
// and slots find their argument types by the same names.
void TestCameraParams::metaTypes()
{
    RegisterCamParamMetaTypes();
    for (const char *name : {"CamProfileData", "CamProfileDataList", "CamSearchFilterParams", "CamVerifyData",
                             "CamVerifyDataList", "CamEditCmdParams"}) {
        // The look-up goes by the written name, so the list types must be registered under exactly
        // these texts. The name is also the failure message and tells which one is missing.
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    }
    CamEditCmdParams params;
    params.editorType = 3;
    params.vendor = QStringLiteral("AXIS");
    const QVariant field = QVariant::fromValue(params);
    QCOMPARE(field.value<CamEditCmdParams>().editorType, 3);
    QCOMPARE(field.value<CamEditCmdParams>().vendor, QStringLiteral("AXIS"));

    CamVerifyData verify;
    verify.password = QStringLiteral("secret");
    // Wraps the whole list and not its entry, so that the list type itself has to make the trip
    // through QVariant with its contents intact.
    const QVariant list = QVariant::fromValue(CamVerifyDataList{verify});
    QCOMPARE(list.value<CamVerifyDataList>().first().password, QStringLiteral("secret"));
}

// The test class has Q_OBJECT and is defined in a .cpp file, so its generated meta object code
// must be included after the class, as the next line does.
QTEST_MAIN(TestCameraParams)
#include "tst_CameraParams.moc"
