// Value records of the stores: connection and session, PTZ, analytics and fisheye records,
// the layout item key, and the device records parsed from the server's JSON.
#include <QtTest>

#include <cmath>
#include <limits>

#include "core/VTRYJson.h"
#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvPosInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/FisheyeRegionInfo.h"
#include "store/ItemIdentifier.h"
#include "store/PtzPatrolInfo.h"
#include "tests/common/JsonFixtures.h"
#include "webapi/BorvConnectionInfo.h"

using TestSupport::ParseJsonOk;

namespace {

// Receives a connection record on its own thread.
class ConnectionSink : public QObject
{
    Q_OBJECT
public:
    // Written on the worker thread, so the test reads it only after that thread has ended.
    BorvConnectionInfo received;
    // Set last in Take(), which lets the test wait for it and know that the record has been
    // stored.
    QThread *thread = nullptr;
public slots:
    void Take(BorvConnectionInfo info)
    {
        received = info;
        thread = QThread::currentThread();
    }
};

// Sends from the test's own thread, so the record has to cross to the thread of the sink.
class ConnectionSource : public QObject
{
    Q_OBJECT
signals:
    void Send(BorvConnectionInfo info);
};
}  // namespace

// Checks the value records one at a time: their defaults, what their equality takes into account,
// and how the JSON members end up in fields. The fixtures go through ParseJsonOk() into the
// record's own reader, and tests with a _data slot run once for each row. The class has no fields,
// so no test depends on another.
class tst_StoreRecords : public QObject
{
    Q_OBJECT
private slots:
    void connectionRecordResetAndCopy();
    void connectionRecordCrossesThreads();
    void recordEquality_data();
    void recordEquality();
    void itemIdentifierOrderAndSets();
    void itemIdentifierValidity_data();
    void itemIdentifierValidity();
    void camItem_data();
    void camItem();
    void camRecordReadsAsItsMembers_data();
    void camRecordReadsAsItsMembers();
    void uniqueIdString_data();
    void uniqueIdString();
    void preloadStatus_data();
    void preloadStatus();
    void ioPorts_data();
    void ioPorts();
    void deviceEqualityIgnoresStatus();
    void posSpeakerAndGroupRecords();
    void sourceSetReset();
};

void tst_StoreRecords::connectionRecordResetAndCopy()
{
    BorvConnectionInfo fresh;
    // A new record must already look as it does after Reset(), so both states are checked with the
    // same values.
    QVERIFY(fresh.connection.host.isEmpty());
    QCOMPARE(fresh.connection.port, 0);
    QVERIFY(!fresh.connection.https);
    QVERIFY(fresh.session.sid.isEmpty() && fresh.session.token.isEmpty() &&
            fresh.session.deviceId.isEmpty() && fresh.session.dualAuthCookie.isEmpty() &&
            fresh.connection.farlinkId.isEmpty());

    BorvConnectionInfo filled;
    filled.connection.host = QStringLiteral("10.1.1.1");
    filled.connection.port = 5001;
    filled.connection.https = true;
    filled.connection.farlinkId = QStringLiteral("farlink-1");
    filled.session.sid = QStringLiteral("s");
    filled.session.dualAuthCookie = QStringLiteral("d");
    filled.session.token = QStringLiteral("t");
    filled.session.deviceId = QStringLiteral("v");
    // Taken before the reset, to prove that the copy has its own values and does not follow the
    // original.
    const BorvConnectionInfo copy = filled;
    filled.Reset();
    QVERIFY(filled.connection.host.isEmpty() && filled.connection.port == 0 && !filled.connection.https);
    QVERIFY(filled.session.sid.isEmpty() && filled.session.token.isEmpty());
    QCOMPARE(copy.connection.host, QStringLiteral("10.1.1.1"));
    QCOMPARE(copy.session.token, QStringLiteral("t"));
    QCOMPARE(copy.connection.port, 5001);
}

void tst_StoreRecords::connectionRecordCrossesThreads()
{
    // A queued connection keeps its arguments by meta-type, so the type has to be known to Qt
    // under this name before the signal is sent. Otherwise the call can't be queued and the sink
    // receives nothing.
    qRegisterMetaType<BorvConnectionInfo>("BorvConnectionInfo");
    QThread worker;
    ConnectionSink sink;
    // After the move, queued calls to the sink run in the event loop of the worker thread. Moving
    // works because the sink has no parent.
    sink.moveToThread(&worker);
    worker.start();
    ConnectionSource source;
    connect(&source, &ConnectionSource::Send, &sink, &ConnectionSink::Take, Qt::QueuedConnection);
    BorvConnectionInfo info;
    info.connection.host = QStringLiteral("host.example");
    info.connection.port = 443;
    info.connection.https = true;
    info.session.sid = QStringLiteral("sid-1");
    info.session.deviceId = QStringLiteral("dev-1");
    emit source.Send(info);
    // The queued call must hold its own copy of the record. Clearing the original right after the
    // signal would show up as empty values at the sink if it did not.
    info.Reset();
    // The slot runs at some later time, so this polls. Comparing with the worker also proves that
    // the slot did not run on the test's thread.
    QTRY_VERIFY(sink.thread == &worker);
    worker.quit();
    // The thread must have ended before its QThread object is destroyed, and waiting for it also
    // makes the sink's record readable from here.
    worker.wait();
    QCOMPARE(sink.received.connection.host, QStringLiteral("host.example"));
    QCOMPARE(sink.received.connection.port, 443);
    QVERIFY(sink.received.connection.https);
    QCOMPARE(sink.received.session.sid, QStringLiteral("sid-1"));
    QCOMPARE(sink.received.session.deviceId, QStringLiteral("dev-1"));
}

// The comparisons are made here, while the rows are built; a row carries only the outcome and the
// one expected. That lets records of different types share one test.
void tst_StoreRecords::recordEquality_data()
{
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("result");

    PtzPresetInfo a;
    a.id = 4;
    a.camId = 7;
    a.name = QStringLiteral("Gate");
    // isPatrol is left out of the comparison, whereas the camera id counts.
    PtzPresetInfo patrolCopy = a;
    patrolCopy.isPatrol = true;
    PtzPresetInfo otherCam = a;
    otherCam.camId = 8;
    QTest::newRow("presets differing only in isPatrol") << true << (a == patrolCopy);
    QTest::newRow("presets of different cameras") << false << (a == otherCam);

    PtzPresetInfo b = a;
    b.id = 5;
    PtzPatrolInfo p1;
    p1.presets = {a, b};
    PtzPatrolInfo p2 = p1;
    // The same two presets the other way round: the order belongs to a patrol's value.
    p2.presets = {b, a};
    QTest::newRow("patrols with presets in other order") << false << (p1 == p2);
    PtzPatrolInfo p3 = p1;
    p3.Reset();
    // Reset() does not empty the preset list: both entries are still there, and stayTime is 5.
    QTest::newRow("patrol reset keeps presets") << true << (p3.presets.size() == 2 && p3.stayTime == 5);

    FisheyeParameter f1;
    f1.valid = true;
    f1.regionLimit = 0.5;
    f1.rawJson = QStringLiteral("{\"a\":1}");
    FisheyeParameter f2 = f1;
    // The raw text is not compared, so two records read from differently written JSON can still be
    // equal.
    f2.rawJson = QStringLiteral("{}");
    QTest::newRow("fisheye differing only in raw text") << true << (f1 == f2);
    FisheyeParameter nan = f1;
    // NaN is not equal to itself, so a record holding one differs even from its exact copy. Code
    // that looks for changes with this comparison would find one each time. The next two rows make
    // sure that == and != agree on it.
    nan.transformOffsetX = std::nan("");
    const FisheyeParameter nanCopy = nan;
    QTest::newRow("fisheye with NaN unequal to its copy") << false << (nan == nanCopy);
    QTest::newRow("fisheye NaN operator!=") << true << (nan != nanCopy);
    FisheyeParameter r;
    QTest::newRow("fisheye reset shape") << true << (r.limitShape == QLatin1String("none") && !r.valid);

    FisheyeSubregionInfo s1;
    FisheyeSubregionInfo s2;
    QTest::newRow("default subregions equal, null rect, no map")
        << true << (s1 == s2 && s1.rect.isNull() && s1.posMap.isNull() && s1.zoom == 25);
    FisheyeRegionInfo region;
    // -1 tells a region without a type from one whose type is 0.
    QTest::newRow("default region type is -1") << true << (region.type == -1);

    ImageAnalysisInfo i1;
    ImageAnalysisInfo i2;
    // A change of the interval alone is enough to make the records differ.
    i2.interval = 1;
    QTest::newRow("analytics compares the interval") << false << (i1 == i2);
    QTest::newRow("analytics default object size") << true << (i1.analyticsObjSize == 1);
}

void tst_StoreRecords::recordEquality()
{
    QFETCH(bool, equal);
    QFETCH(bool, result);
    QCOMPARE(result, equal);
}

void tst_StoreRecords::itemIdentifierOrderAndSets()
{
    ItemIdentifier io1(LAYOUT_ITEM_IOMODULE, 3, 0);
    ItemIdentifier io2(LAYOUT_ITEM_IOMODULE, 3, 0);
    // The port index counts for == but neither for the order nor for the hash. The two keys are
    // therefore different, yet neither is less than the other.
    io2.SetDIPortIdx(2);
    QVERIFY(io1 != io2);
    QVERIFY(io1.IsSameDevice(io2));
    QVERIFY(!(io1 < io2) && !(io2 < io1));
    QCOMPARE(qHash(io1), qHash(io2));
    QSet<ItemIdentifier> set{io1, io2};
    // QSet settles equal hashes with ==, so both keys stay. A container sorted by < would take
    // them for one key.
    QCOMPARE(set.size(), 2);

    QList<ItemIdentifier> keys{ItemIdentifier(LAYOUT_ITEM_CAMERA, 5, 1),
                               ItemIdentifier(LAYOUT_ITEM_CAM_GROUP, 1, 0),
                               ItemIdentifier(LAYOUT_ITEM_CAMERA, 9, 0)};
    // The third constructor argument decides first, then the type, then the id. Camera 9 comes
    // before group 1 because the type outranks the id, and camera 5 comes last because its third
    // value is 1 and not 0.
    std::sort(keys.begin(), keys.end());
    QCOMPARE(keys[0], ItemIdentifier(LAYOUT_ITEM_CAMERA, 9, 0));
    QCOMPARE(keys[1], ItemIdentifier(LAYOUT_ITEM_CAM_GROUP, 1, 0));
    QCOMPARE(keys[2], ItemIdentifier(LAYOUT_ITEM_CAMERA, 5, 1));

    QCOMPARE(ItemIdentifier::GetItemsString({}), QString());
    ItemIdentifier port(LAYOUT_ITEM_IOMODULE, 4, 2);
    port.SetDIPortIdx(1);
    port.SetPortType(3);
    // The items are written in sorted order, not as passed: the camera has 0 as third value and
    // goes before the module with 2. Each group shows type, id, third value, port index and port
    // type, with 0 for what the camera never set, and a space follows each group, the last one
    // too.
    QCOMPARE(ItemIdentifier::GetItemsString({port, ItemIdentifier(LAYOUT_ITEM_CAMERA, 9, 0)}),
             QStringLiteral("(0, 9, 0, 0, 0) (4, 4, 2, 1, 3) "));

    // Travels in a QVariant as a registered meta-type.
    const QVariant v = QVariant::fromValue(port);
    QCOMPARE(v.value<ItemIdentifier>(), port);
}

void tst_StoreRecords::itemIdentifierValidity_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("valid");
    // The id is fine here, so the type alone makes the key invalid; the next row does the reverse.
    QTest::newRow("unset type") << -2 << 5 << false;
    QTest::newRow("negative id") << 0 << -1 << false;
    // 0 is a valid id; only negative ones are refused.
    QTest::newRow("camera 0") << 0 << 0 << true;
    QTest::newRow("speaker group") << 9 << 12 << true;
}

void tst_StoreRecords::itemIdentifierValidity()
{
    QFETCH(int, type);
    QFETCH(int, devId);
    QFETCH(bool, valid);
    QCOMPARE(ItemIdentifier(static_cast<LAYOUT_ITEM_TYPE>(type), devId, 0).IsValid(), valid);
}

void tst_StoreRecords::camItem_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("idOnRec");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("objSize");
    QTest::addColumn<int>("videoType");
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<int>("privilege");

    // Without ownerCrvId the camera belongs to the host, and its id there is its own id, 11; the
    // 99 is ignored. The members left out take defaults, such as channel "1" and privilege 3.
    QTest::newRow("host camera") << QByteArray(R"({"id":11,"camIdOnRecServer":99,"name":"Door"})") << 11 << 0
                                 << 1 << 0 << "1" << 3;
    // With an owner other than 0 the id on that server is taken from camIdOnRecServer, here 2.
    QTest::newRow("recording server camera")
        << QByteArray(R"({"id":11,"ownerCrvId":5,"camIdOnRecServer":2,"privilege":1,"channel_id":"3"})") << 2
        << 5 << 1 << 0 << "3" << 1;
    QTest::newRow("object size 0 clamps to 1")
        << QByteArray(R"({"id":1,"analyticsObjSize":0})") << 1 << 0 << 1 << 0 << "1" << 3;
    // The size is held between 1 and 25. The codec text adds the one case in which IsMxpegCodec()
    // must be true.
    QTest::newRow("object size 40 clamps to 25")
        << QByteArray(R"({"id":1,"analyticsObjSize":40,"camVideoType":"MXPEG"})") << 1 << 0 << 25 << 5 << "1"
        << 3;
    // An unknown codec reads as 0, the same as a missing one.
    QTest::newRow("unknown codec text")
        << QByteArray(R"({"id":1,"camVideoType":"VP9"})") << 1 << 0 << 1 << 0 << "1" << 3;
    QTest::newRow("H.265+") << QByteArray(R"({"id":1,"camVideoType":"H.265+"})") << 1 << 0 << 1 << 8 << "1"
                            << 3;
}

void tst_StoreRecords::camItem()
{
    QFETCH(QByteArray, item);
    QFETCH(int, idOnRec);
    QFETCH(int, crvId);
    QFETCH(int, objSize);
    QFETCH(int, videoType);
    QFETCH(QString, channelId);
    QFETCH(int, privilege);

    BorvDevInfo dev(QStringLiteral("built"));
    dev.ParseCamJson(ParseJsonOk(item.constData()));
    QCOMPARE(dev.idOnRec, idOnRec);
    QCOMPARE(dev.crvId, crvId);
    QCOMPARE(dev.addon.analytics.analyticsObjSize, objSize);
    QCOMPARE(dev.addon.videoType, videoType);
    QCOMPARE(dev.IsMxpegCodec(), videoType == 5);
    QCOMPARE(dev.channelId, channelId);
    QCOMPARE(dev.privilege, privilege);
    // The text given to the constructor is kept apart from the name in the JSON and must survive
    // the parsing.
    QCOMPARE(dev.constructionName, QStringLiteral("built"));
    // No row sets these two members, so they show the defaults.
    QCOMPARE(dev.addon.rtspProtocol, 4);
    QCOMPARE(dev.addon.advLiveMinDuration, 10);
    // The key is built from the camera's own id and not from its id on the recording server: the
    // second row gives "5_11", not "5_2".
    QCOMPARE(dev.GetUniqueId(), QStringLiteral("%1_%2").arg(crvId).arg(dev.id));
}

void tst_StoreRecords::camRecordReadsAsItsMembers_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QList<int>>("pairedCams");  // per port read
    // The ports have idx 0 and 2, and the pairing list is read by idx, so they get its first and
    // third entries, cameras 8 and 9; the empty one in between belongs to no port. The mask 5 is
    // binary 101, so both ports are checked.
    QTest::newRow("every member read")
        << QByteArray(R"({"id":21,"ownerCrvId":4,"camIdOnRecServer":6,"name":"Gate","folder":"/v/gate",
            "host":"10.1.2.3","vendor":"Borvath","model":"B-9","firmware":"1.2.3","videoMode":"720p",
            "channel_id":"2","advLiveTrigEvt":"motion","analyticsType":3,"analyticsFrame":true,
            "analyticsLine":true,"analyticsVirtualFence":true,"analyticsSens":70,"analyticsDirection":2,
            "analyticsDwellTime":15,"analyticsObjSize":12,"analyticsRegion":"0,0,10,10",
            "fisheyeParam":{"radius_factor":"0.1,0.2,0.3,0.4"},"checkedAlertDIs":5,
            "io_list":[{"idx":0,"name":"Door","io_type":3,"current_state":1,"normal_state":0,
                        "keep_setting":true,"trigger_state":true},{"idx":2,"name":"Siren","io_type":2}],
            "io_port_pairing":[{"blEnablePairing":true,"cam_id":8},{},{"blEnablePairing":false,"cam_id":9}]})")
        << QList<int>{8, 9};
    QTest::newRow("texts of other types")
        << QByteArray(R"({"id":1,"name":5,"folder":null,"host":true,"vendor":{},"model":[],"firmware":1.5,
            "videoMode":-3,"channel_id":3,"advLiveTrigEvt":false,"analyticsRegion":[1]})")
        << QList<int>{};
    QTest::newRow("empty texts")
        << QByteArray(R"({"id":1,"name":"","folder":"","host":"","vendor":"","model":"","firmware":"",
            "videoMode":"","channel_id":"","advLiveTrigEvt":"","analyticsRegion":""})")
        << QList<int>{};
    QTest::newRow("no texts") << QByteArray(R"({"id":1})") << QList<int>{};
    // The raw string leaves the escapes to the JSON parser. The host becomes three characters with
    // a NUL in the middle, so a reader that stops at a NUL would return only "a".
    QTest::newRow("escapes, other scripts and a NUL inside a text")
        << QByteArray(R"({"id":1,"name":"Caf\u00e9 \u6771\u4eac \ud83d\udcf7","host":"a\u0000b",
            "folder":"\\x\"y","model":"tab\tand\nline","analyticsRegion":"\u00e9"})")
        << QList<int>{};
    // 4294967296 is one more than 32 unsigned bits can hold and -2147483649 is one below the
    // lowest int, so neither may be cut down to some ordinary number.
    QTest::newRow("analytics of other types and out of range")
        << QByteArray(R"({"id":1,"analyticsType":"3","analyticsFrame":1,"analyticsLine":"true",
            "analyticsVirtualFence":0,"analyticsSens":4294967296,"analyticsDirection":-2147483649,
            "analyticsDwellTime":2.5,"analyticsObjSize":-7})")
        << QList<int>{};
    QTest::newRow("ports and fisheye of other types")
        << QByteArray(R"({"id":1,"io_list":{"idx":0},"io_port_pairing":7,"checkedAlertDIs":"3",
            "fisheyeParam":[1,2]})")
        << QList<int>{};
    // Each element of io_list makes a port, even the bare 3, so three are expected. The pairing is
    // an object and not an array, so no port gets a camera. The idx 40 lies beyond the 32 bits of
    // the mask.
    QTest::newRow("ports with a mask of another type and pairing of another type")
        << QByteArray(R"({"id":1,"io_list":[{"idx":1,"name":7},{"idx":40},3],"io_port_pairing":{"1":{}},
            "checkedAlertDIs":-1,"fisheyeParam":{}})")
        << QList<int>{0, 0, 0};
    // Without an object there are no members to look up, and each field must come out as if it
    // were missing.
    QTest::newRow("record no object") << QByteArray(R"([{"id":1,"name":"x"}])") << QList<int>{};
    QTest::newRow("record a text") << QByteArray(R"("name")") << QList<int>{};
}

// The camera reader reads its texts, analytics, fisheye and ports through an index of the
// record's members, from the members' own bytes: each reads as the record's own lookup of the
// member reads it (a text as QString::fromStdString of the member's text, empty and never null
// when missing or of another type).
void tst_StoreRecords::camRecordReadsAsItsMembers()
{
    QFETCH(QByteArray, record);
    QFETCH(QList<int>, pairedCams);
    const Json::Value item = ParseJsonOk(record.constData());
    auto text = [&item](const char *key, const char *def) {
        return QString::fromStdString(JsonIn(item, key, def));
    };
    // Qt treats a null and an empty QString as equal, so == alone would not notice a null text.
    // That is why isNull() is compared as well.
    auto same = [](const QString &got, const QString &expected) {
        return got == expected && got.isNull() == expected.isNull() && got.size() == expected.size();
    };

    BorvDevInfo parsed(QStringLiteral("built"));
    parsed.ParseCamJson(item);
    QVERIFY(same(parsed.name, text("name", "")));
    QVERIFY(same(parsed.folder, text("folder", "")));
    QVERIFY(same(parsed.host, text("host", "")));
    QVERIFY(same(parsed.vendor, text("vendor", "")));
    QVERIFY(same(parsed.model, text("model", "")));
    QVERIFY(same(parsed.firmware, text("firmware", "")));
    QVERIFY(same(parsed.videoMode, text("videoMode", "")));
    QVERIFY(same(parsed.channelId, text("channel_id", "1")));
    QVERIFY(same(parsed.addon.advLiveTrigEvt, text("advLiveTrigEvt", "")));

    // The expected values come from reading the record directly with LoadCameraFields(), so both
    // ways of reading have to agree on each row without numbers written out here.
    ImageAnalysisInfo analytics;
    analytics.LoadCameraFields(item);
    QVERIFY(parsed.addon.analytics == analytics);
    // Checked once more because the comparison above can't tell a null region from an empty one.
    QVERIFY(same(parsed.addon.analytics.analyticsRegion, text("analyticsRegion", "")));

    FisheyeParameter fisheye;
    const Json::Value *param = VTRYJson::FindMember(item, "fisheyeParam");
    // Only an object with members is loaded; for anything else the expected record keeps its
    // defaults.
    if (param && param->isObject() && !param->empty()) {
        fisheye.LoadJson(*param);
    }
    QVERIFY(parsed.fisheye == fisheye);

    // Without io_list no ports are expected, so the list reader is not asked at all.
    const QList<IOPortDevInfo> ports = VTRYJson::FindMember(item, "io_list")
                                           ? BorvDevInfo::GetIOPortListFromJson(item, "checkedAlertDIs")
                                           : QList<IOPortDevInfo>();
    QCOMPARE(parsed.ioPorts.size(), ports.size());
    // The row gives the number of ports too, so a mistake shared by both readers would still be
    // seen. The size checks also keep the at() calls of the loop in range.
    QCOMPARE(parsed.ioPorts.size(), pairedCams.size());
    for (int i = 0; i < ports.size(); ++i) {
        const IOPortDevInfo &got = parsed.ioPorts.at(i);
        const IOPortDevInfo &expected = ports.at(i);
        QCOMPARE(got.idx, expected.idx);
        QVERIFY(same(got.name, expected.name));
        QCOMPARE(got.alertChecked, expected.alertChecked);
        QCOMPARE(got.keepSetting, expected.keepSetting);
        QCOMPARE(got.currentState, expected.currentState);
        QCOMPARE(got.normalState, expected.normalState);
        QCOMPARE(got.ioType, expected.ioType);
        QCOMPARE(got.triggerState, expected.triggerState);
        QCOMPARE(got.pairingEnabled, expected.pairingEnabled);
        QCOMPARE(got.pairedCamId, expected.pairedCamId);
        QCOMPARE(got.pairedCamId, pairedCams.at(i));
    }
}

void tst_StoreRecords::uniqueIdString_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("host") << 0 << 7 << QStringLiteral("0_7");
    QTest::newRow("server and zero id") << 12 << 0 << QStringLiteral("12_0");
    QTest::newRow("many digits") << 1000 << 1234567 << QStringLiteral("1000_1234567");
    QTest::newRow("negative ids") << -1 << -30 << QStringLiteral("-1_-30");
    // The lowest int has no positive counterpart of the same type, so a conversion that drops the
    // sign by negating would overflow here.
    QTest::newRow("extremes") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max()
                              << QStringLiteral("-2147483648_2147483647");
}

void tst_StoreRecords::uniqueIdString()
{
    QFETCH(int, crvId);
    QFETCH(int, id);
    QFETCH(QString, expected);
    QCOMPARE(BorvDevInfo::GetUniqueIdString(crvId, id), expected);
    // The second check ties the result to plain QString::number() on each side of the underscore.
    QCOMPARE(BorvDevInfo::GetUniqueIdString(crvId, id),
             QString::number(crvId) + QLatin1Char('_') + QString::number(id));
}

void tst_StoreRecords::preloadStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("camStatus");
    // Only 1 and 3 have a meaning of their own here, giving 1 and 7; the rows for 2 and 0 both end
    // at 3.
    QTest::newRow("1 stays") << 1 << 1;
    QTest::newRow("3 becomes 7") << 3 << 7;
    QTest::newRow("2 becomes 3") << 2 << 3;
    QTest::newRow("0 becomes 3") << 0 << 3;
}

void tst_StoreRecords::preloadStatus()
{
    QFETCH(int, status);
    QFETCH(int, camStatus);
    Json::Value item = ParseJsonOk(R"({"id":4,"ip":"10.0.0.9","camIdOnRecServer":8})");
    // Added after parsing, so one fixture serves all the rows.
    item["status"] = status;
    BorvDevInfo dev;
    // The server id is passed in, since the item does not name its server; the id on that server
    // is read from the item.
    dev.ParsePreloadJson(item, 6);
    QCOMPARE(dev.camStatus, camStatus);
    QCOMPARE(dev.crvId, 6);
    QCOMPARE(dev.idOnRec, 8);
    QCOMPARE(dev.host, QStringLiteral("10.0.0.9"));
}

void tst_StoreRecords::ioPorts_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<bool>("checked");
    QTest::newRow("bit 0") << 0 << 1u << true;
    // 0x80000000 is above the largest signed 32-bit number, so the mask has to be read as unsigned
    // or this bit is lost.
    QTest::newRow("bit 31") << 31 << 0x80000000u << true;
    // 0xFFFFFFFB has every bit but bit 2 set, so the port must look at exactly its own bit.
    QTest::newRow("bit clear") << 2 << 0xFFFFFFFBu << false;
    // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so the range of
    // idx has to be tested before the shift. All bits are set, so a wrapped shift would wrongly
    // find one.
    QTest::newRow("idx 32 never") << 32 << 0xFFFFFFFFu << false;
    QTest::newRow("negative idx never") << -1 << 0xFFFFFFFFu << false;
}

void tst_StoreRecords::ioPorts()
{
    QFETCH(int, idx);
    QFETCH(unsigned, mask);
    QFETCH(bool, checked);
    Json::Value item(Json::objectValue);
    item["alertEvents"] = mask;
    Json::Value port(Json::objectValue);
    port["idx"] = idx;
    port["io_type"] = 3;
    item["io_list"].append(port);
    // The second argument names the member that holds the mask, which lets one reader serve
    // records that call it differently.
    const QList<IOPortDevInfo> ports = BorvDevInfo::GetIOPortListFromJson(item, "alertEvents");
    QCOMPARE(ports.size(), 1);
    QCOMPARE(ports[0].alertChecked, checked);

    // The pairing entry is the one at the port's idx, not at its position in the list.
    Json::Value paired = ParseJsonOk(R"({"io_list":[{"idx":1},{"idx":0}],
        "io_port_pairing":[{"blEnablePairing":false,"cam_id":10},{"blEnablePairing":true,"cam_id":11}]})");
    const QList<IOPortDevInfo> pairs = BorvDevInfo::GetIOPortListFromJson(paired, "none");
    // The first port has idx 1 and so gets the second entry, camera 11.
    QCOMPARE(pairs[0].pairedCamId, 11);
    QVERIFY(pairs[0].pairingEnabled);
    // The camera id is read even though pairing is switched off in this entry, so pairingEnabled
    // has to be looked at as well.
    QCOMPARE(pairs[1].pairedCamId, 10);
    QVERIFY(BorvDevInfo::GetIOPortListFromJson(ParseJsonOk("{}"), "x").isEmpty());

    BorvDevInfo module;
    // I/O modules spell their members differently from cameras, as owner_crv_id and
    // id_on_rec_server. The owner is 2, so the id on the server is 1 and not the module's own 3.
    module.ParseIOModuleJson(
        ParseJsonOk(R"({"id":3,"owner_crv_id":2,"id_on_rec_server":1,"io_list":[{"idx":0,"io_type":3}]})"));
    QVERIFY(module.IsCamHasDi());
    QCOMPARE(module.idOnRec, 1);
}

void tst_StoreRecords::deviceEqualityIgnoresStatus()
{
    BorvDevInfo a;
    a.ParseCamJson(
        ParseJsonOk(R"({"id":1,"name":"Cam","camStatus":1,"vendor":"Borvath","model":"Pocketlens"})"));
    BorvDevInfo b = a;
    // Status values are left out of ==, so it tells whether the settings changed but can't be used
    // to notice a camera going offline. A setting such as multicast does count.
    b.camStatus = 7;
    b.addon.recStatus = 3;
    QVERIFY(a == b);
    b.multicast = true;
    QVERIFY(a != b);
    QVERIFY(a.IsPocketlens());
    BorvDevInfo lower = a;
    // The model name is compared by exact case.
    lower.model = QStringLiteral("pocketlens");
    QVERIFY(!lower.IsPocketlens());
}

void tst_StoreRecords::posSpeakerAndGroupRecords()
{
    const BorvPosInfo host(ParseJsonOk(R"({"id":4,"id_on_rec_server":9,"name":"Till"})"));
    // Without crv_id the record belongs to the host, so its own id 4 is used and the 9 is ignored;
    // the remote record below takes the 9.
    QCOMPARE(host.idOnRec, 4);
    QCOMPARE(host.encoding, QStringLiteral("UTF-8"));
    QCOMPARE(host.baudrate, 9600);
    QCOMPARE(host.status, 3);
    const BorvPosInfo remote(ParseJsonOk(R"({"id":4,"crv_id":2,"id_on_rec_server":9,"status":1})"));
    QCOMPARE(remote.idOnRec, 9);
    // The two differ in server, id on the server and status and are equal all the same, so ==
    // can't tell on which server a record lives.
    QVERIFY(host == remote);

    const BorvIpSpeakerInfo none;
    // -1 means that no status has been read yet, which keeps it apart from a status of 0.
    QCOMPARE(none.status, -1);
    const BorvIpSpeakerInfo speaker(
        ParseJsonOk(R"({"id":2,"ownerCrvId":3,"idOnRecServer":7,"cap":{"blG726LE":true},
                                          "password":"speaker-secret"})"));
    QCOMPARE(speaker.idOnRec, 7);
    QVERIFY(speaker.g726Le);
    // Without the "cap" object the capability is off.
    QVERIFY(!BorvIpSpeakerInfo(ParseJsonOk(R"({"id":2})")).g726Le);

    const BorvIpSpeakerGrpInfo group(ParseJsonOk(R"({"id":8,"pairedCamId":0,"grpIpSpeakers":[
        {"crvId":0,"ipSpeakerId":2,"ipSpeakerIdOnRec":5,"ipSpeakerName":"A","role":1},
        {"crvId":3,"ipSpeakerId":6,"ipSpeakerIdOnRec":1,"ipSpeakerName":"B"}]})"));
    // Camera id 0 counts as not paired.
    QVERIFY(!group.paired);
    QCOMPARE(group.members.size(), 2);
    // Each member follows its own server: the first is on the host and uses its own id 2, not the
    // 5, and the second is on server 3 and uses 1.
    QCOMPARE(group.members[0].idOnRec, 2);
    QCOMPARE(group.members[0].role, 1);
    QCOMPARE(group.members[1].idOnRec, 1);
    // The JSON gives no status for members, so it stays at the value of a speaker whose status was
    // not read.
    QCOMPARE(group.members[1].status, -1);
}

void tst_StoreRecords::sourceSetReset()
{
    BorvSrcInfo src(QStringLiteral("Lobby"));
    // A new source starts with id -2, since 0 is an id that a source can have, as set below.
    QCOMPARE(src.id, -2);
    src.kind = BorvSrcInfo::KIND_GROUP;
    src.id = 0;
    src.subId = 4;
    src.privilege = 3;
    src.cameras.append(BorvDevInfo());
    src.speakers.append(BorvIpSpeakerInfo());
    // Copied before the reset, to compare the cleared source with what it was.
    BorvSrcInfo other = src;
    src.Reset();
    // Reset() empties the device lists and the sub id but keeps the kind and the name, so a source
    // can be filled again without being set up anew.
    QVERIFY(src.cameras.isEmpty() && src.speakers.isEmpty());
    QCOMPARE(src.subId, 0);
    QCOMPARE(src.kind, static_cast<int>(BorvSrcInfo::KIND_GROUP));
    QCOMPARE(src.name, QStringLiteral("Lobby"));
    // Only the sub id, 4 against 0, keeps them apart. Once it matches they count as the same
    // source, although the copy still holds a camera and a speaker.
    QVERIFY(!src.IsSameSrc(other));
    other.subId = 0;
    QVERIFY(src.IsSameSrc(other));
}

QTEST_GUILESS_MAIN(tst_StoreRecords)
#include "tst_StoreRecords.moc"
