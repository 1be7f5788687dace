/*
 * Feeds hand-written JSON to the media info, channel info, stream, fisheye, door privilege and id
 * list functions, and compares the filled records with expected values. Expected values come from
 * three places: the JSON itself, the shared GlobalStore data that the test prepares, and the fixed
 * answers of FakeStores. The bridge, the host connection and the presets of camera 5 are set once
 * before the first test, and later tests read them. Store changes outlive the test that makes
 * them, so a test that alters the host connection or a region puts it back. Malformed input is
 * checked as closely as good input.
 */
#include <QHostAddress>
#include <QNetworkInterface>
#include <QtTest>

#include "store/BorvCamExtraCfg.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SourceStoreBridge.h"
#include "webapi/Destructible.h"

namespace {
// The returned value owns its strings, so callers may pass a pointer into a temporary byte array:
// the array lives until the end of the calling expression, and parsing is finished by then.
Json::Value ParseJson(const char *text)
{
    Json::Value v;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string err;
    // The parse call stands outside the assertion because Q_ASSERT does not evaluate its argument
    // in builds with assertions off, and v would then stay null.
    const bool ok = r->parse(text, text + std::strlen(text), &v, &err);
    Q_ASSERT(ok);
    return v;
}

// A camera "GetInfo" version 8 reply for a camera of the connected host.
const char kInfoV8[] = R"({
  "cameras": [{
    "id": 12, "camIdOnRecServer": 0, "ownerCrvId": 0, "name": "Lobby", "crvPort": 5001,
    "type": 3, "video_rotation": 1, "privilege": 15, "audioType": 2, "audioOut": true,
    "blG726LE": true, "deviceType": 1, "camLiveMode": 1, "enableMulticast": false,
    "detailInfo": {"camRtspProtocol": 2, "camRtspKeepAlive": 1},
    "wiperCap": true, "presetNum": 8, "autoPan": 2, "ptzCap": 7, "ptzContinuous": 1,
    "blThirdStream": false, "defLiveProfile": 0,
    "stm_info": [
      {"type": 0, "stmNo": 1, "resolution": "1920x1080", "fps": 30, "camPath": "cnRzcDovL3VzZXI6cHdAY2FtLzE="},
      {"type": 1, "stmNo": 2, "resolution": "D1", "fps": 15, "camPath": ""},
      {"type": 2, "stmNo": 3, "resolution": "640x360", "fps": 10},
      {"type": -1, "stmNo": 4, "resolution": "640x360"}
    ],
    "enableAdvLive": true, "advLiveTrigAuto": false, "advLiveProfile": 2, "advLiveMinDuration": 30,
    "fisheyeParam": {"radius_factor": "1,2,3,4", "region_limit": "0.5", "limit_shape": "circle"},
    "camMountType": 2,
    "analyticsType": 1, "analyticsObjSize": 40
  }]
})";

// The layout rules and the speaker helper are not built yet: their stand-in is replaced here.
// Sources, speakers and presets come from the real stores.
class FakeStores : public SourceStoreBridge
{
public:
    // Mutable because the bridge method that counts is const. The counter runs on across tests, so
    // a test has to compare it with a value taken just before its own call.
    mutable int buildCalls = 0;

    // Region type -1 is the one type accepted here, so a camera whose stored region has type 99 is
    // refused. The cameraGroup test depends on that.
    bool IsRegionSupported(int, int regionType) const override { return regionType == -1; }
    // These two cells are the built-in layout that the chnPosList rows expect for empty and null
    // input, flattened to "0,0,2,2,2,0,1,1".
    Json::Value GetLayoutChnPosList(int) const override { return ParseJson("[[0,0,2,2],[2,0,1,1]]"); }
    // Writes nothing but the camera id, so whatever else a test finds in the record was set by the
    // function under test or was there before.
    void BuildMediaInfoFromSrcList(int cameraId, sMediaInfo &media) const override
    {
        ++buildCalls;
        media.cameraId = cameraId;
    }
};

// Adds or replaces one camera of the host in the source list.
void SetHostCamera(const char *json)
{
    Json::Value list;
    list["cameras"].append(ParseJson(json));
    // Set here for the whole file, so that callers list just the members their test is about. The
    // index reaches the entry appended one line above.
    list["cameras"][0u]["isStatusUnrecognized"] = false;
    GlobalStore::GetSrcList()->UpdateCamList(list, false);
}
}  // namespace

class TestMediaInfoUtils : public QObject
{
    Q_OBJECT
private:
    // The bridge is handed the address of this member, so it has to live as long as tests run. As
    // a member of the test object it does.
    FakeStores m_stores;

private slots:
    void initTestCase()
    {
        // Has to come before the first fill call, since FillMediaInfoByJson and GetChnPosListStr
        // get part of their answers through the bridge.
        SourceStoreBridge::Install(&m_stores);
        // Server 0 is the host. Later tests expect this address in serverAddress, the true flag in
        // useTls, and port 5000 wherever a reply carries no crvPort.
        GlobalStore::GetServerList()->SetLocalhostConnectionInfo("192.0.2.10", 5000, "sid", true);
        // Stored for server 0, camera 5, with id 3 ahead of id 1. Since the input is out of order,
        // presetsInIdOrder passes only if the list is sorted on the way out.
        GlobalStore::GetCamExtraCfg()->InsertPreset(0, 5, ParseJson(R"([{"id": 3, "name": "Door"},
                                                                          {"id": 1, "name": "Gate"}])"));
    }
    // m_stores goes away with the test object, so the pointer given to the bridge in initTestCase
    // must be withdrawn before that.
    void cleanupTestCase() { SourceStoreBridge::Install(nullptr); }

    void resolutions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("size");
        // Rotation values 1 and 3 are quarter turns and swap the sides, so 1920x1080 becomes
        // 1080x1920. Value 2 turns the picture upside down and keeps the size.
        QTest::newRow("rotated 90") << "1920x1080" << 1 << QSize(1080, 1920);
        QTest::newRow("rotated 270") << "1920x1080" << 3 << QSize(1080, 1920);
        QTest::newRow("rotated 180") << "1920x1080" << 2 << QSize(1920, 1080);
        // Names are matched without regard to case: "d1" gives the same 720x576 that the "D1"
        // stream of the version 8 reply relies on.
        QTest::newRow("lower-case name") << "d1" << 0 << QSize(720, 576);
        QTest::newRow("720P") << "720P" << 0 << QSize(1280, 720);
        QTest::newRow("VGA is 720x480") << "VGA" << 0 << QSize(720, 480);
        QTest::newRow("abc") << "abc" << 0 << QSize(0, 0);
        // The trailing P is dropped and the upper-case X still separates the sides, leaving 1280
        // and 720. Text that does not end up as exactly two numbers gives 0x0, as the neighbouring
        // rows show.
        QTest::newRow("letters removed") << "1280X720P" << 0 << QSize(1280, 720);
        QTest::newRow("three parts") << "1x2x3" << 0 << QSize(0, 0);
        QTest::newRow("empty") << "" << 0 << QSize(0, 0);
    }
    void resolutions()
    {
        QFETCH(QString, text);
        QFETCH(int, rotation);
        QFETCH(QSize, size);
        QCOMPARE(GetResoPair(text, static_cast<VIDEO_ROTATE>(rotation)), size);
    }

    void resoSupport_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("supported");
        QTest::newRow("h264 8192") << 3 << 8192 << 8192 << true;
        // The limit applies to a side, not to the area: 8193x100 has far fewer pixels than the
        // accepted 8192x8192 and is still refused.
        QTest::newRow("h264 8193") << 3 << 8193 << 100 << false;
        QTest::newRow("emap 5000x4000") << 4 << 5000 << 4000 << true;
        // Type 4 has a lower width limit than type 3. 5000 passes and 5001 fails, although the
        // height is just 10.
        QTest::newRow("emap 5001") << 4 << 5001 << 10 << false;
        QTest::newRow("none") << 0 << 100 << 100 << false;
        // A side of 0 is what an unreadable resolution yields, so it has to count as unsupported
        // even for a type that is otherwise known.
        QTest::newRow("zero height") << 6 << 100 << 0 << false;
        QTest::newRow("type 9") << 9 << 100 << 100 << false;
    }
    void resoSupport()
    {
        QFETCH(int, type);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, supported);
        QCOMPARE(IsResoSupport(static_cast<VIDEO_TYPE>(type), w, h), supported);
        // The two functions must stay exact opposites for the same type and size. A change to the
        // limits in one of them alone fails here.
        QCOMPARE(IsVideoUnsupported(static_cast<VIDEO_TYPE>(type), QSize(w, h)), !supported);
    }

    void infoV8Fixture()
    {
        sMediaInfo m;
        QVERIFY(ParseMediaInfoFromInfoV8(ParseJson(kInfoV8), m));
        // Server 0 comes from ownerCrvId. The address and the TLS flag checked below are not in
        // the reply; they are looked up in the server store under this id.
        QCOMPARE(m.serverId, 0);
        QCOMPARE(m.cameraId, 12);
        QCOMPARE(m.cameraName, QString("Lobby"));
        QCOMPARE(m.serverAddress, QString("192.0.2.10"));
        // The camera's crvPort of 5001 takes precedence over the 5000 stored for the host.
        QCOMPARE(m.serverPort, 5001);
        QVERIFY(m.useTls);
        QCOMPARE(m.videoType, VIDEO_TYPE_H264);
        // Audio needs the privilege bit 8 besides an audio type. Here 15 = 8 + 4 + 2 + 1 contains
        // it; the row with privilege 7 in infoV8CameraId lacks it and loses both audio directions.
        QVERIFY(m.hasAudio);
        QVERIFY(m.audioOut);
        QVERIFY(m.g726LE);
        QCOMPARE(m.itemType, LAYOUT_ITEM_CAMERA);
        QVERIFY(m.lvInfo.liveFromCam);
        QCOMPARE(m.lvInfo.rtspProtocol, 2);
        QCOMPARE(m.lvInfo.rtspKeepAlive, 1);
        QVERIFY(m.lvInfo.wiperCap);
        QCOMPARE(m.presetNum, 8);
        QCOMPARE(m.ptzCap, 7);
        QCOMPARE(m.ptzDirection, 1);  // missing: 1 in this form
        // Neither this member nor ptzSpeedConfig is in the reply, so both keep the values that a
        // fresh sMediaInfo starts with.
        QCOMPARE(m.autoPanInitPos, -2);
        QCOMPARE(m.ptzSpeedConfig, -1);
        // Stream part: two profiles (third stream off), rotation swaps sizes.
        QCOMPARE(m.streamInfo.profileToStm.size(), 2);
        // The profile comes from the entry's type and the value is its stmNo: type 0 gives high
        // and stream 1, type 1 gives balanced and stream 2. Type 2 is left out because
        // blThirdStream is false, and type -1 names no profile.
        QCOMPARE(m.streamInfo.profileToStm.value(CAM_PROFILE_HIGH), 1);
        QCOMPARE(m.streamInfo.profileToStm.value(CAM_PROFILE_BALANCED), 2);
        const StreamProfile high = m.streamInfo.GetStreamProfile(CAM_PROFILE_HIGH);
        // The reply says 1920x1080 with video_rotation 1, so the sides arrive swapped. The
        // rotation has to be known before the streams are parsed.
        QCOMPARE(high.width, 1080);
        QCOMPARE(high.height, 1920);
        QCOMPARE(high.fps, 30);
        // The reply carries the path in encoded form, and the record holds the decoded text. Code
        // that logs or copies the record therefore handles a readable path with its login.
        QCOMPARE(high.camPath, QString("rtsp://user:pw@cam/1"));
        // D1 is 720x576, and the quarter turn makes the width 576.
        QCOMPARE(m.streamInfo.GetStreamProfile(CAM_PROFILE_BALANCED).width, 576);
        QCOMPARE(m.streamInfo.defLiveProfile, 0);
        // Mode 2 results from two members together: enableAdvLive is true and advLiveTrigAuto is
        // false.
        QCOMPARE(m.streamInfo.advLiveMode, 2);
        QCOMPARE(m.streamInfo.advLiveProfile, 2);
        QCOMPARE(m.streamInfo.advLiveMinDuration, 30);
        // Fisheye and analytics.
        QVERIFY(m.fisheyeRegion.param.valid);
        QCOMPARE(m.fisheyeRegion.param.radiusFactors[3], 4.0);
        // A radius text of four parts fills the array and leaves the single factor at 0, so a
        // reader can tell the two forms apart.
        QCOMPARE(m.fisheyeRegion.param.radiusFactor, 0.0);
        QCOMPARE(m.fisheyeRegion.param.regionLimit, 0.5);
        QCOMPARE(m.fisheyeRegion.param.limitShape, QString("circle"));
        QCOMPARE(m.fisheyeRegion.mountType, 2);
        QCOMPARE(m.imageAnalysis.analyticsType, 1);
        // The reply says 40, which is cut to the upper bound of 25.
        QCOMPARE(m.imageAnalysis.analyticsObjSize, 25);
    }

    void infoV8CameraId_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<int>("cameraId");
        QTest::addColumn<int>("port");
        // For a camera owned by the host (ownerCrvId 0) the id 4 counts and camIdOnRecServer 9 is
        // ignored. Without crvPort the port falls back to the stored 5000.
        QTest::newRow("host uses id") << R"({"id": 4, "camIdOnRecServer": 9, "ownerCrvId": 0})" << 4 << 5000;
        // A missing id is no parse failure: the call still returns true and the id becomes -1, so
        // callers have to check the id themselves.
        QTest::newRow("missing id") << R"({"ownerCrvId": 0})" << -1 << 5000;
        QTest::newRow("privilege without audio bit")
            << R"({"id": 4, "privilege": 7, "audioType": 1, "audioOut": true, "crvPort": 81})" << 4 << 81;
    }
    void infoV8CameraId()
    {
        QFETCH(QString, camera);
        QFETCH(int, cameraId);
        QFETCH(int, port);
        Json::Value reply;
        reply["cameras"].append(ParseJson(camera.toUtf8().constData()));
        sMediaInfo m;
        QVERIFY(ParseMediaInfoFromInfoV8(reply, m));
        QCOMPARE(m.cameraId, cameraId);
        QCOMPARE(m.serverPort, port);
        QVERIFY(!m.hasAudio);
        QVERIFY(!m.audioOut);
    }

    void infoV8RecordingServerUsesIdOnServer()
    {
        Json::Value reply;
        reply["cameras"].append(ParseJson(R"({"id": 4, "camIdOnRecServer": 9, "ownerCrvId": 3})"));
        sMediaInfo m;
        // Server 3 is unknown to the server store: no address, which is an error.
        QVERIFY(!ParseMediaInfoFromInfoV8(reply, m));
        // The record is filled even though the call returned false, with 9 from camIdOnRecServer
        // because server 3 owns the camera. A false result thus does not mean an unchanged record.
        QCOMPARE(m.cameraId, 9);
        QCOMPARE(m.serverId, 3);
        QCOMPARE(m.serverAddress, QString());
    }

    // Before the sign-in gives the host its connection, its record is a placeholder naming this
    // machine with port 0: no address for a player, which must fail rather than ask this machine.
    void hostWithoutConnectionHasNoAddress()
    {
        // Overwrites the connection that the other tests share, so it has to be restored within
        // this test.
        GlobalStore::GetServerList()->SetLocalhostConnectionInfo("127.0.0.1", 0, QString(), false);
        Json::Value reply;
        reply["cameras"].append(ParseJson(R"({"id": 4, "ownerCrvId": 0, "crvPort": 5000, "vendor": "Axis"})"));
        sMediaInfo fromReply;
        // Results are kept in variables and checked later. A failing QVERIFY returns from the
        // function at once, and a check placed here would skip the restoring call and upset the
        // tests that follow.
        const bool parsed = ParseMediaInfoFromInfoV8(reply, fromReply);
        sMediaInfo fromItem;
        const bool filled = FillMediaInfoByJson(0, fromItem, ParseJson(R"({"id": 4, "itemType": 0})"));
        GlobalStore::GetServerList()->SetLocalhostConnectionInfo("192.0.2.10", 5000, "sid", true);
        QVERIFY(!parsed);
        QCOMPARE(fromReply.serverAddress, QString());
        // The two paths differ on purpose of their result: filling from a layout item succeeds
        // with an empty address, while parsing the reply reports failure. Users of the layout path
        // have to test the address.
        QVERIFY(filled);
        QCOMPARE(fromItem.serverAddress, QString());
        // With the connection known, both name the host.
        QVERIFY(ParseMediaInfoFromInfoV8(reply, fromReply));
        // The same record failed above and is filled again here, so an earlier failure must not
        // stick to it.
        QCOMPARE(fromReply.serverAddress, QString("192.0.2.10"));
        QCOMPARE(fromReply.vendor, QString("Axis"));
        QVERIFY(FillMediaInfoByJson(0, fromItem, ParseJson(R"({"id": 4, "itemType": 0})")));
        QCOMPARE(fromItem.serverAddress, QString("192.0.2.10"));
    }

    void mediaInfoDefaults()
    {
        const sMediaInfo m;
        QCOMPARE(m.itemType, LAYOUT_ITEM_UNSET);
        // The -1 here and the -2 below stand for values that no reply has supplied. The version 8
        // and layout parsers leave them as they are when the member is missing, so changing a
        // default changes parsed results too.
        QCOMPARE(m.ptzSpeedConfig, -1);
        QCOMPARE(m.autoPanInitPos, -2);
        QCOMPARE(m.autoPanPreSleepTime, 3);
        QCOMPARE(m.lvInfo.rtspProtocol, 4);
        QCOMPARE(m.lvInfo.status, 1);
        QCOMPARE(m.lvInfo.taskStreamProfile, 1);
        QVERIFY(m.stopWhenEOF);
        QCOMPARE(m.dropFrameMode, DROP_BLOCK_LIVE);
        QCOMPARE(m.deviceType, 1);
        QCOMPARE(m.reserved3, -1);
        QCOMPARE(m.streamInfo.profile, CAM_PROFILE_BALANCED);
        QCOMPARE(m.streamInfo.advLiveMinDuration, 10);
        QVERIFY(m.audioCodec.isNull());
        // The lens capability block copies out with the same defaults.
        const LensPtzCap lens = m;
        // The block was copied from an sMediaInfo, so this shows that the defaults live in the
        // shared part and survive the copy.
        QCOMPARE(lens.ptzSpeedConfig, -1);
        QCOMPARE(lens.autoPanPreSleepTime, 3);
    }

    // Stream numbers 1 (1920 wide) and 0 (640 wide) have profiles; high maps to 1, low to 7
    // (which has none); balanced has no stream number.
    void streamProfileLookup_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<bool>("stream0");
        QTest::addColumn<int>("width");
        QTest::newRow("mapped profile") << int(CAM_PROFILE_HIGH) << true << 1920;
        // Stream 7 is mapped but has no profile, and the answer is an empty profile even though
        // stream 0 exists. The fallback to stream 0 applies to a profile without a mapping, not to
        // a mapping that leads nowhere.
        QTest::newRow("mapped to a stream without profile") << int(CAM_PROFILE_LOW) << true << 0;
        QTest::newRow("unmapped falls to stream 0") << int(CAM_PROFILE_BALANCED) << true << 640;
        QTest::newRow("unmapped, stream 0 without profile") << int(CAM_PROFILE_BALANCED) << false << 0;
    }
    void streamProfileLookup()
    {
        QFETCH(int, profile);
        QFETCH(bool, stream0);
        QFETCH(int, width);
        StreamInfo info;
        info.profileToStm.insert(CAM_PROFILE_HIGH, 1);
        info.profileToStm.insert(CAM_PROFILE_LOW, 7);
        info.stmProfiles.insert(1, StreamProfile{1, 1920, 1080, 30, QString("a")});
        if (stream0) {
            info.stmProfiles.insert(0, StreamProfile{0, 640, 360, 10, QString("b")});
        }
        // Kept for the comparison at the end. Reading a QMap with its non-const index operator
        // inserts missing keys, so a lookup written that way would grow the maps.
        const StreamInfo before = info;
        const StreamProfile found = info.GetStreamProfile(static_cast<CAM_PROFILE_TYPE>(profile));
        QCOMPARE(found.width, width);
        // Width 0 marks the rows where nothing is found. The result must then be a default profile
        // in its other members too, not a half-filled one.
        if (width == 0) {
            QCOMPARE(found.stmNo, 0);
            QCOMPARE(found.fps, 0);
            QVERIFY(found.camPath.isEmpty());
        }
        // The lookup by the stream number in use.
        info.stmNo = stream0 ? 0 : 5;
        // Without an argument the lookup goes by stmNo: 0 finds the 640 wide profile, while 5 has
        // none and gives the empty profile, without trying another stream.
        QCOMPARE(info.GetStreamProfile().width, stream0 ? 640 : 0);
        QCOMPARE(info.profileToStm, before.profileToStm);
        QCOMPARE(info.stmProfiles.size(), before.stmProfiles.size());
    }

    void infoV8WrongShapes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("not an object") << "[1,2]";
        QTest::newRow("cameras not an array") << R"({"cameras": {"id": 1}})";
        QTest::newRow("empty cameras") << R"({"cameras": []})";
        QTest::newRow("camera not an object") << R"({"cameras": [5]})";
        QTest::newRow("string reply") << R"("x")";
    }
    void infoV8WrongShapes()
    {
        QFETCH(QString, reply);
        sMediaInfo m;
        // A marker value. When the outer shape is wrong the call has to fail before it writes to
        // the record, unlike the missing address case, which fails after filling it.
        m.cameraId = 77;
        QVERIFY(!ParseMediaInfoFromInfoV8(ParseJson(reply.toUtf8().constData()), m));
        QCOMPARE(m.cameraId, 77);
    }

    void infoV8WrongMemberKinds()
    {
        // Members of the wrong kind read as defaults, never assert.
        const char *text = R"({"cameras": [{"id": "12", "detailInfo": 5, "stm_info": {"a": 1},
                               "fisheyeParam": [1], "ptzDirection": "x", "type": 12}]})";
        sMediaInfo m;
        QVERIFY(ParseMediaInfoFromInfoV8(ParseJson(text), m));
        // The text "12" is not converted to a number; it counts as missing, and a missing id is
        // -1.
        QCOMPARE(m.cameraId, -1);
        QCOMPARE(m.ptzDirection, 1);
        // The kind is right here but the number 12 is not accepted as a video type, so it becomes
        // the none type instead of being cast into the enum.
        QCOMPARE(m.videoType, VIDEO_TYPE_NONE);
        QVERIFY(m.streamInfo.stmProfiles.isEmpty());
        QVERIFY(!m.fisheyeRegion.param.valid);
    }

    void doorOperationPriv_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("doorId");
        QTest::addColumn<int>("priv");
        const QString two = R"({"cameras": [{"id": 1, "doors": [{"id": 101, "operationPriv": 5},
                                                                  {"id": 103, "operationPriv": 2}]}]})";
        QTest::newRow("first door") << two << 101 << 5;
        QTest::newRow("second door") << two << 103 << 2;
        QTest::newRow("door not listed: nothing allowed") << two << 102 << 0;
        // The door entry has no id. If that were read as 0 and compared, a request for door 0
        // would be granted 7, so id 0 has to be ruled out.
        QTest::newRow("door id 0 never matches") << R"({"cameras": [{"doors": [{"operationPriv": 7}]}]})" << 0 << 0;
        QTest::newRow("no doors") << R"({"cameras": [{"id": 1}]})" << 101 << 0;
        QTest::newRow("doors not an array") << R"({"cameras": [{"doors": {"id": 101, "operationPriv": 5}}]})" << 101
                                            << 0;
        QTest::newRow("privilege as text") << R"({"cameras": [{"doors": [{"id": 101, "operationPriv": "255"}]}]})"
                                           << 101 << 0;
        // As a bit mask, -1 has every bit set and would allow all operations. Negative values
        // therefore read as 0.
        QTest::newRow("negative privilege") << R"({"cameras": [{"doors": [{"id": 101, "operationPriv": -1}]}]})"
                                            << 101 << 0;
        QTest::newRow("camera not an object") << R"({"cameras": [3]})" << 101 << 0;
        QTest::newRow("not an object") << "[1]" << 101 << 0;
    }
    void doorOperationPriv()
    {
        QFETCH(QString, reply);
        QFETCH(int, doorId);
        QFETCH(int, priv);
        // Failure and "no privilege" give the same 0, so a caller cannot tell them apart and ends
        // up with nothing allowed in both cases.
        QCOMPARE(ParseDoorOperationPrivFromInfoV8(ParseJson(reply.toUtf8().constData()), doorId), priv);
    }

    void streamList_data()
    {
        QTest::addColumn<bool>("third");
        QTest::addColumn<int>("profiles");
        QTest::newRow("third stream off") << false << 2;
        QTest::newRow("third stream on") << true << 3;
    }
    void streamList()
    {
        QFETCH(bool, third);
        QFETCH(int, profiles);
        // Six entries, of which at most three count: type 2 depends on blThirdStream, type 3 and
        // type -1 have no profile, and "junk" is not an object and must be stepped over.
        Json::Value cam = ParseJson(R"({"stm_info": [{"type": 0, "stmNo": 1}, {"type": 1, "stmNo": 2},
                                         {"type": 2, "stmNo": 3}, {"type": 3, "stmNo": 4},
                                         {"type": -1, "stmNo": 5}, "junk"]})");
        cam["blThirdStream"] = third;
        sMediaInfo m;
        // A leftover from an earlier parse. It has to be gone afterwards, which shows that the
        // stream maps are emptied before they are filled.
        m.streamInfo.stmProfiles[9] = StreamProfile();
        ParseStmInfo(m, cam);
        QCOMPARE(m.streamInfo.profileToStm.size(), profiles);
        QCOMPARE(m.streamInfo.stmProfiles.size(), profiles);
        QVERIFY(!m.streamInfo.stmProfiles.contains(9));
    }

    void fisheyeRadius_data()
    {
        QTest::addColumn<QString>("radius");
        QTest::addColumn<double>("single");
        QTest::addColumn<double>("first");
        QTest::newRow("four parts") << "1,2,3,4" << 0.0 << 1.0;
        QTest::newRow("single") << "0.5" << 0.5 << 0.0;
        // Three parts are neither the four-part form nor a single number, so both forms stay 0.
        // The parameter still counts as valid, as the check in the test shows.
        QTest::newRow("three parts parse as 0") << "1,2,3" << 0.0 << 0.0;
        QTest::newRow("unparsable") << "abc" << 0.0 << 0.0;
    }
    void fisheyeRadius()
    {
        QFETCH(QString, radius);
        QFETCH(double, single);
        QFETCH(double, first);
        Json::Value obj;
        obj["radius_factor"] = radius.toStdString();
        FisheyeParameter p;
        ParseFisheyeParam(p, obj);
        QVERIFY(p.valid);
        QCOMPARE(p.radiusFactor, single);
        QCOMPARE(p.radiusFactors[0], first);
        // With no limit_shape in the JSON the shape is the text "0", not an empty string.
        QCOMPARE(p.limitShape, QString("0"));
        QVERIFY(!p.rawJson.isEmpty());
        FisheyeParameter untouched;
        // An empty object leaves valid at false. This is how a camera without fisheye settings
        // differs from one whose radius could not be read.
        ParseFisheyeParam(untouched, Json::Value(Json::objectValue));
        QVERIFY(!untouched.valid);
    }

    void objSize_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        // The size is held within 1 to 25: 0 is raised to 1, 40 is cut to 25, and 10 lies inside
        // and stays.
        QTest::newRow("0 to 1") << 0 << 1;
        QTest::newRow("40 to 25") << 40 << 25;
        QTest::newRow("10 kept") << 10 << 10;
    }
    void objSize()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        Json::Value cam;
        cam["analyticsObjSize"] = in;
        sMediaInfo m;
        ParseImageAnalysisInfo(m, cam);
        QCOMPARE(m.imageAnalysis.analyticsObjSize, out);
    }

    void camPathNeverLogged()
    {
        const Json::Value reply = ParseJson(kInfoV8);
        const std::string text = MediaJsonForLog(reply);
        // The encoded path contains a login, so its value must not reach the log. The member name
        // has to stay, so the log still shows that a path was sent.
        QVERIFY(text.find("cnRzcDovL3VzZXI6cHdAY2FtLzE=") == std::string::npos);
        QVERIFY(text.find("camPath") != std::string::npos);
    }

    void layoutItemWithPairedSpeaker()
    {
        // Privilege 24 = 16 + 8 includes the audio bit 8. The camera names speaker 70, which has
        // to be in the speaker list loaded next.
        SetHostCamera(R"({"id": 5, "name": "Gate cam", "privilege": 24, "pairedSpeakerEnabled": true,
                          "pairedSpeakerId": 70})");
        GlobalStore::GetSrcList()->UpdateIpSpeakerList(
            ParseJson(R"({"ipSpeakers": [{"id": 70, "ownerCrvId": 0}]})"), true);
        const Json::Value item = ParseJson(R"({"id": 5, "itemType": 0, "name": "cell", "audioType": 1,
                                               "liveviewFromCam": false, "camRtspProtocol": 2})");
        sMediaInfo m;
        QVERIFY(FillMediaInfoByJson(0, m, item));
        // cameraName is taken from the source list and name from the layout item. The two differ
        // when a cell was renamed, so they must not be mixed up.
        QCOMPARE(m.cameraName, QString("Gate cam"));
        QCOMPARE(m.name, QString("cell"));
        QVERIFY(m.hasAudio);
        // The item asks for protocol 2, but that setting concerns streams fetched straight from
        // the camera. With liveviewFromCam false the value becomes 1, not the struct's default of
        // 4.
        QCOMPARE(m.lvInfo.rtspProtocol, 1);  // not live from the camera
        QVERIFY(m.lvInfo.pairedSpeakerEnabled);
        QCOMPARE(m.lvInfo.speakerId, 70);
        // Neither the item nor the camera entry has an audioOut member here, so this must not
        // depend on that member alone when a speaker is paired.
        QVERIFY(m.audioOut);
        QCOMPARE(m.serverAddress, QString("192.0.2.10"));
        QCOMPARE(m.itemType, LAYOUT_ITEM_CAMERA);
    }

    // A POS cell names its device by the id on the device's server: "itemIdOnRec" as the
    // server's layouts carry it, else "itemId" (the host's id, as the layout editor saves it),
    // turned into the id on the recording server through the source list.
    void posCellDevice_data()
    {
        QTest::addColumn<int>("serverId");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("device");
        QTest::newRow("host, as the server stores it") << 0 << R"({"itemType": 5, "itemId": 31, "itemIdOnRec": 31})" << 31;
        QTest::newRow("host, saved by the editor") << 0 << R"({"itemType": 5, "itemId": 31})" << 31;
        QTest::newRow("recording server, as stored") << 3 << R"({"itemType": 5, "itemId": 32, "itemIdOnRec": 2})"
                                                     << 2;
        // The list below maps host id 32 to id_on_rec_server 2. When the stored form carries
        // itemIdOnRec, that member is used directly.
        QTest::newRow("recording server, saved by the editor") << 3 << R"({"itemType": 5, "itemId": 32})" << 2;
        QTest::newRow("unknown device: its own id") << 3 << R"({"itemType": 5, "itemId": 99})" << 99;
        // The text "31" is not converted, so the device id becomes 0.
        QTest::newRow("id of another kind") << 0 << R"({"itemType": 5, "itemId": "31"})" << 0;
    }
    void posCellDevice()
    {
        QFETCH(int, serverId);
        QFETCH(QString, item);
        QFETCH(int, device);
        // Loaded again for each row, so a single row can be run by itself.
        GlobalStore::GetSrcList()->UpdatePosBack(
            true, ParseJson(R"({"data": [{"id": 31, "crv_id": 0, "name": "Till 1"},
                                         {"id": 32, "crv_id": 3, "id_on_rec_server": 2, "name": "Till 2"}]})"),
            Json::Value(), QSharedPointer<Destructible>());
        sMediaInfo m;
        FillMediaInfoByJson(serverId, m, ParseJson(item.toUtf8().constData()));
        QCOMPARE(m.itemType, LAYOUT_ITEM_POS);
        QCOMPARE(m.lvInfo.itemId, device);
    }

    void speakerGroupPairedReturnsEarly()
    {
        GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(
            ParseJson(R"({"ipSpeakerGrps": [{"id": 44, "pairedCamId": 6,
            "grpIpSpeakers": [{"crvId": 0, "ipSpeakerId": 1, "role": 0},
                              {"crvId": 3, "ipSpeakerId": 2, "ipSpeakerIdOnRec": 20, "role": 1}]}]})"),
            true);
        sMediaInfo m;
        // A marker for the early return. ParseStmInfo empties this map, as the streamList test
        // shows, so entry 7 survives only if the item's stm_info is never parsed.
        m.streamInfo.stmProfiles[7] = StreamProfile();
        const Json::Value item = ParseJson(R"({"id": 0, "itemType": 9, "itemId": 44,
                                               "stm_info": [{"type": 0, "stmNo": 1}]})");
        // The stub is shared by the whole class and other tests may have raised the counter, so
        // the difference is checked and not the total.
        const int before = m_stores.buildCalls;
        QVERIFY(FillMediaInfoByJson(0, m, item));
        QCOMPARE(m_stores.buildCalls, before + 1);
        // Of the two members in the group, the one with role 1 is chosen. Its host id 2 and its id
        // 20 on the recording server go into separate fields.
        QCOMPARE(m.lvInfo.speakerId, 2);
        QCOMPARE(m.lvInfo.speakerIdOnRec, 20);
        QCOMPARE(m.deviceType, 512);
        QVERIFY(m.audioOut);
        QVERIFY(!m.hasAudio);
        QVERIFY(m.streamInfo.stmProfiles.contains(7));  // stream part not parsed
    }

    void layoutItemNotObject()
    {
        sMediaInfo m;
        // A value that is not an object is refused by both fill functions with a false result.
        QVERIFY(!FillMediaInfoByJson(0, m, Json::Value(3)));
        LayoutChnConf conf;
        QVERIFY(!FillChannelInfoByJson(0, conf, Json::Value("x")));
    }

    void cameraGroup()
    {
        // Camera 22 shows a region type the layout rules do not support.
        GlobalStore::GetCamExtraCfg()->InsertRegion(0, 22, ParseJson(R"([{"id": 0, "type": 99}])"));
        // Four entries: camera 21 is kept, 22 is refused for its region type, 23 is itself a
        // group, and the bare 7 is not an object.
        const Json::Value item = ParseJson(R"({"id": 0, "itemType": 3, "itemName": "grp", "keepAlive": 2,
            "grpCamList": [{"id": 21, "crvId": 0, "itemType": 0},
                           {"id": 22, "crvId": 0, "itemType": 0},
                           {"id": 23, "crvId": 0, "itemType": 3,
                            "grpCamList": [{"id": 24, "itemType": 0}]},
                           7]})");
        LayoutChnConf conf;
        QVERIFY(FillChannelInfoByJson(0, conf, item));
        // Keys are positions in grpCamList and are not closed up: dropping entry 1 leaves 0 and 2.
        // Code that walks the map must not assume consecutive keys.
        QCOMPARE(conf.grpChnMap.keys(), (QList<int>{0, 2}));
        QVERIFY(conf.grpChnMap.value(2).grpChnMap.isEmpty());  // one group level only
        // The number 2 counts as true; the member need not be a JSON boolean.
        QVERIFY(conf.keepAlive);
        QCOMPARE(conf.itemName, QString("grp"));
        // The region store outlives this test, so the unsupported region of camera 22 is replaced
        // by an empty list.
        GlobalStore::GetCamExtraCfg()->InsertRegion(0, 22, Json::Value(Json::arrayValue));
    }

    void emptyGroupIsSingleItem()
    {
        LayoutChnConf conf;
        // With no group members the item is treated as a plain one and its own id 3 becomes the
        // camera id, even though the item type says group.
        QVERIFY(FillChannelInfoByJson(0, conf, ParseJson(R"({"id": 3, "itemType": 3, "grpCamList": []})")));
        QVERIFY(conf.grpChnMap.isEmpty());
        QCOMPARE(conf.cameraId, 3);
    }

    void digitalOutputs_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("has");
        QTest::addColumn<int>("count");
        const char *outs = R"("digitalOutList": [{"idx": 1, "name": "Siren", "current_state": 1},
                                                 {"idx": 2, "keep_setting": true}])";
        QTest::newRow("camera with privilege bit")
            << QString(R"({"id": 5, "itemType": 0, "digitalOut": 2, %1})").arg(outs) << true << 2;
        QTest::newRow("camera without privilege bit")
            << QString(R"({"id": 9, "itemType": 0, "digitalOut": 2, %1})").arg(outs) << false << 0;
        // An I/O module is judged by digitalOutAccess in the item itself. For a camera the
        // privilege comes from the source list.
        QTest::newRow("io module without access")
            << QString(R"({"id": 9, "itemType": 4, "digitalOut": 1, "digitalOutAccess": false, %1})")
                   .arg(outs)
            << false << 0;
        QTest::newRow("io module with access")
            << QString(R"({"id": 9, "itemType": 4, "digitalOut": 1, "digitalOutAccess": true, %1})").arg(outs)
            << true << 2;
        // The camera has outputs by count and privilege, so the flag stays true while the map is
        // empty. The flag therefore does not promise entries.
        QTest::newRow("list of wrong kind")
            << R"({"id": 5, "itemType": 0, "digitalOut": 2, "digitalOutList": 3})" << true << 0;
    }
    void digitalOutputs()
    {
        QFETCH(QString, item);
        QFETCH(bool, has);
        QFETCH(int, count);
        // Bit 16 is the digital output privilege. It is granted to camera 5 alone, which is why
        // the rows for a missing privilege use id 9.
        SetHostCamera(R"({"id": 5, "privilege": 16})");
        LayoutChnConf conf;
        // A leftover entry that must disappear; the expected sizes of 2 and 0 fail if the map is
        // not cleared first.
        conf.digitalOutMap[5] = DigitalOutInfo();
        QVERIFY(FillChannelInfoByJson(0, conf, ParseJson(item.toUtf8().constData())));
        QCOMPARE(conf.hasDigitalOut, has);
        QCOMPARE(conf.digitalOutMap.size(), count);
        if (count) {
            // Entries are keyed by list position, so "Siren" with idx 1 is found under 0.
            QCOMPARE(conf.digitalOutMap.value(0).name, QString("Siren"));
            QCOMPARE(conf.digitalOutMap.value(0).currentState, 1);
            QVERIFY(conf.digitalOutMap.value(1).keepSetting);
        }
    }

    void presetsInIdOrder()
    {
        LayoutChnConf conf;
        QVERIFY(FillChannelInfoByJson(0, conf, ParseJson(R"({"id": 5, "itemType": 0})")));
        // The presets were stored in initTestCase. They come out as name and id pairs with id 1
        // first.
        QCOMPARE(conf.presetList.size(), 2);
        QCOMPARE(conf.presetList[0], qMakePair(QString("Gate"), 1));
        QCOMPARE(conf.presetList[1], qMakePair(QString("Door"), 3));
    }

    void chnPosList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("two cells") << "[[0,0,1,1],[1,0,1,1]]"
                                   << "0,0,1,1,1,0,1,1";
        QTest::newRow("empty uses built-in") << "[]"
                                             << "0,0,2,2,2,0,1,1";
        QTest::newRow("null uses built-in") << "null"
                                            << "0,0,2,2,2,0,1,1";
        // A bad entry drops out by itself and its neighbours stay: "a" is skipped while 0 and 1
        // remain, and the bare 5 is skipped because it is no cell. The result can thus have fewer
        // than four numbers per cell.
        QTest::newRow("wrong kinds skipped") << "[[0,\"a\",1],5]"
                                             << "0,1";
        // Positions outside the signed 64-bit range are bad entries too, never a thrown error.
        QTest::newRow("above int64 skipped") << "[[1,18446744073709551615,2]]"
                                             << "1,2";
        QTest::newRow("integral real above int64 skipped") << "[[1e19,3]]"
                                                           << "3";
        // A real number without a fraction is accepted and written as an integer, so 4.0 becomes
        // "4" and not "4.0".
        QTest::newRow("integral real kept") << "[[4.0,5]]"
                                            << "4,5";
    }
    void chnPosList()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(GetChnPosListStr(0, ParseJson(json.toUtf8().constData()))), text);
    }

    void idLists()
    {
        QCOMPARE(ToDevIdList("3,,0,-2,x,7"), (QList<int>{3, 7}));
        // Server ids may be 0, the host, while device ids start at 1. The list has a single 0, so
        // the empty part and "x" must be recognised as unreadable and not taken for the 0 that a
        // failed conversion returns.
        QCOMPARE(ToCrvIdList("3,,0,-2,x,7"), (QList<int>{3, 0, 7}));
        QCOMPARE(ToDevIdList(""), QList<int>());
    }

    void multicast()
    {
        sMediaInfo m;
        // With multicast off there is nothing to check, so the answer is true even though the
        // server address is still empty.
        QVERIFY(IsMulticastSettingAvailable(m));  // multicast off
        m.lvInfo.multicast = true;
        QString local;
        for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                local = a.toString();
                break;
            }
        }
        if (local.isEmpty()) {
            // QSKIP leaves the function, so the subnet checks below do not run on such a machine.
            QSKIP("no IPv4 interface on this machine");
        }
        m.serverAddress = local;
        QVERIFY(IsMulticastSettingAvailable(m));  // an own address lies in its own subnet
        // Belongs to a range reserved for documentation, so no interface is expected to share a
        // subnet with it.
        m.serverAddress = "198.51.100.77";
        QVERIFY(!IsMulticastSettingAvailable(m));
        QVERIFY(!IsInSubnet(""));
        QVERIFY(!IsInSubnet("not an address"));
    }
};

// Runs on a core application, so no display is needed. The include below is required because a
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMediaInfoUtils)
#include "tst_MediaInfoUtils.moc"
