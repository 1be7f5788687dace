// The camera detail model fed with detail replies: every sub-record with missing and mistyped
// members, stream numbers and GetStmInfo, profile lists, schedules, I/O names, a repeated parse,
// the capability getters, the reply checks (not exactly one camera: a failure, the data kept),
// the cache answering only for its own camera, and the export of a loaded and of a never-loaded
// model. Mapped fields are compared with the mappers' own texts (English string table).
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "apps/camera/record/CamInfo.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"

#include <json/json.h>

using TestSupport::ParseJsonOk;

namespace tst_CamInfo_ {

// One camera object wrapped as a detail reply.
Json::Value Reply(const QString &cameraJson)
{
    // The array holds exactly one element, since the model takes a reply with any other number of
    // cameras as a failure. The argument has to be the text of one complete JSON value.
    return ParseJsonOk(QStringLiteral("{\"cameras\":[%1]}").arg(cameraJson));
}

// Feeds a reply as the server's answer to a refresh of camera `camId` (no server needed: the
// request fails to go out, the reply is handed in directly).
void Feed(CamInfo &info, const Json::Value &reply, bool ok = true)
{
    // The model parses and emits its signal before this returns, so callers can check the data and
    // their spies on the next line.
    info.LoadCallback(ok, reply, Json::Value(), QSharedPointer<Destructible>());
}

// A camera with most members set, often to values other than the defaults, so that a member that
// was not read shows up. Some are left out on purpose, such as the mobile stream's and the
// multicast audio port, to show defaults beside real values. The password text appears once, which
// lets the journal test search for it.
const char kFull[] = R"({
  "name":"Door","host":"10.0.0.5","port":8080,"vendor":"Axis","model":"P1435","firmware":"9.80",
  "videoMode":"1080p","tvStandard":2,"camMountType":1,"channel_id":"3",
  "camFov":"wide","uiStmNoList":"1,3",
  "videoCapList":[{"vt":"H.264","stList":["rtsp",1]},{"vt":"MJPEG","stList":[2]},{"vt":"","stList":["x"]},
                  {"vt":"H.265","stList":[{"a":1}]}],
  "blDisableRec":true,"blEnableExtDI":true,"extDIDev":4,"extDIPorts":2,
  "camLiveMode":1,"enableMulticast":true,"multicastGrpAddr":"239.0.0.1","multicastVideoPort":5000,
  "door_lock":1,"acs_duration":12,"enable_calling_notify":false,
  "DINum":2,"DONum":1,"io_list":[{"name":"A"},{"name":"B"},{"name":"C"}],
  "param_chklist":65,"osd_status":false,"video_mirror":true,
  "AppList":[{"idx":3,"application":"Counter","asEvent":true},{"application":"Bare"}],
  "pairedSpeakerEnabled":true,"pairedSpeakerId":9,
  "camIdOnRecServer":12,"ownerCrvId":5,"camStatus":1,"MDCap":2,"setDOCap":true,"volume":70,
  "detailInfo":{"camUserName":"admin","camPassWord":"s3cret","camSourceType":2,"camSourcePath":"/live",
    "camVideoType":"H.264","camAudioType":1,
    "camResolution":"1920x1080","camFps":25,"camRecBitrateCtrl":1,"camQuality":"5","camRecCbrBitrate":4000,
    "camLiveResolution":"1280x720","camLiveFps":15,
    "camRtspProtocol":1,"camKeyFrameInterval":50,"enablePtzControl":false,
    "camRecTime":30,"camIsRotBySpace":false,"camRecStorageStatus":1,"edgeStgEnabled":true,"edgeStgRecMode":2,
    "profileSettingList":"1,2,3,1,2,3,1,2,3,1,2,3","enableAdvCont":true,"advContTrigEvt":"1000000",
    "custom1Detect":4,"recStreamNo":7,"camRecStreamNo":1,"camLiveStreamNo":3}
})";

}  // namespace tst_CamInfo_

using namespace tst_CamInfo_;

// Each test builds its own CamInfo and feeds it by hand, so the tests share no model and can run
// in any order. Only the translator is common to them.
class tst_CamInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void subRecordsOfFullCamera();
    void missingAndMistypedMembers_data();
    void missingAndMistypedMembers();
    void activeStreams_data();
    void activeStreams();
    void profileList_data();
    void profileList();
    void schedules_data();
    void schedules();
    void ioNamesWithinTheList();
    void repeatedParseReplacesLists();
    void replyWithoutOneCamera_data();
    void replyWithoutOneCamera();
    void failedRequestKeepsData();
    void cacheAnswersOnlyForItsCamera();
    void loadParams();
    void exportLoadedModel();
    void exportNeverLoadedModel();
    void passwordNeverInTheJournal();

private:
    // A member, because an installed translator must live as long as the application may ask it
    // for texts.
    QTranslator m_english;
};

void tst_CamInfo::initTestCase()
{
    // The translator is installed before any model is built. A mapped field holds the text current
    // at the time of parsing, and the tests call the same mappers for the expected text, so both
    // sides must see one language.
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

void tst_CamInfo::subRecordsOfFullCamera()
{
    CamInfo info;
    info.SetCamId(4);
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    Feed(info, Reply(QString::fromLatin1(kFull)));
    // One reply gives exactly one signal, whose first argument tells success.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QVERIFY(info.IsDataReady());

    const CamDeviceInfo &d = info.GetCamDeviceInfo();
    // The port comes as a number and is kept as text, as are the frame rate and the recording time
    // below.
    QCOMPARE(d.port, QStringLiteral("8080"));
    QCOMPARE(d.tvStandard, CamCapUtils::MapTvStandard(2));
    QCOMPARE(d.mountType, CamCapUtils::MapMountType(1));
    QCOMPARE(d.channel, QStringLiteral("3"));
    QCOMPARE(d.userName, QStringLiteral("admin"));
    QCOMPARE(d.password, QStringLiteral("s3cret"));
    QCOMPARE(d.sourceType, 2);

    const CamVideoInfo &v = info.GetCamVideoInfo();
    // The first entry of stList becomes the text for its video type: ["rtsp",1] gives "rtsp" and
    // [2] gives "2".
    QCOMPARE(v.videoCaps.value(QStringLiteral("H.264")), QStringLiteral("rtsp"));
    QCOMPARE(v.videoCaps.value(QStringLiteral("MJPEG")), QStringLiteral("2"));
    // An object as the first entry keeps the type with an empty text. The key is checked
    // separately, because value() also answers an empty text for a key that is absent.
    QVERIFY(v.videoCaps.contains(QStringLiteral("H.265")));
    QCOMPARE(v.videoCaps.value(QStringLiteral("H.265")), QString());
    // Four entries came in; the one with an empty type is dropped.
    QCOMPARE(v.videoCaps.size(), 3);
    QCOMPARE(v.audioType, CamCapUtils::MapAudioType(1));
    QCOMPARE(v.recStream.resolution, QStringLiteral("1920x1080"));
    QCOMPARE(v.recStream.fps, QStringLiteral("25"));
    QCOMPARE(v.recStream.bitrateCtrl, CamCapUtils::MapBitrateCtrl(1));
    // Not in the reply. Missing stream numbers read "-1", here in a stream that is otherwise
    // filled and in the mobile stream below, which has no members at all.
    QCOMPARE(v.recStream.avgBitrate, QStringLiteral("-1"));
    QCOMPARE(v.liveStream.fps, QStringLiteral("15"));
    QCOMPARE(v.mobileStream.fps, QStringLiteral("-1"));

    QCOMPARE(info.GetCamDeviceAdvInfo().rtspProtocol, CamCapUtils::MapRtspProtocol(1));
    QCOMPARE(info.GetCamDeviceAdvInfo().keyFrameInterval, 50);
    QCOMPARE(info.GetCamDeviceAdvInfo().enablePtzControl, false);
    QCOMPARE(info.GetCamRecInfo().recTime, QStringLiteral("30"));
    QCOMPARE(info.GetCamRecInfo().rotBySpace, false);
    QCOMPARE(info.GetCamRecInfo().edgeRecMode, 2);
    QCOMPARE(info.GetCamRecProfileInfo().profileList, (QList<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
    QCOMPARE(info.GetCamRecProfileInfo().advContTrigEvt, QStringLiteral("1000000"));
    QCOMPARE(info.GetCamRecScheduleInfo().custom1Detect, 4);
    QCOMPARE(info.GetCamRecAdvInfo().disableRec, true);
    QCOMPARE(info.GetCamRecAdvInfo().extDIPorts, 2);
    QCOMPARE(info.GetCamLiveviewInfo().multicastVideoPort, QStringLiteral("5000"));
    // A missing multicast port reads "0", unlike the "-1" of the stream fields.
    QCOMPARE(info.GetCamLiveviewInfo().multicastAudioPort, QStringLiteral("0"));
    QCOMPARE(info.GetCamIntercomInfo().acsDuration, QStringLiteral("12"));
    QCOMPARE(info.GetCamIntercomInfo().enableCallingNotify, false);

    const CamOptimizationInfo &o = info.GetCamOptimizationInfo();
    // The value is a set of bits, 65 = 64 + 1. The two bits stand for the two supported features
    // checked next; mirror, flip and rotation have theirs unset.
    QCOMPARE(o.paramChkList, 65);
    QVERIFY(o.timeServerSupported && o.timeStampSupported);
    QVERIFY(!o.mirrorSupported && !o.flipSupported && !o.rotationSupported);
    QCOMPARE(o.osdTimeStamp, CamCapUtils::MapOsdTimeStamp(false));
    QCOMPARE(o.mirror, CamCapUtils::MapVideoMirror(true));
    // No format in the reply, so -1.
    QCOMPARE(o.osdFormat, -1);

    QCOMPARE(info.GetAcapAppInfo().size(), 2);
    QCOMPARE(info.GetAcapAppInfo().at(0).idx, 3);
    QCOMPARE(info.GetAcapAppInfo().at(0).asEvent, true);
    // An application without an index is kept in the list with -1.
    QCOMPARE(info.GetAcapAppInfo().at(1).idx, -1);
    QCOMPARE(info.GetPairedSpeakerInfo().speakerId, 9);

    QCOMPARE(info.GetCamIdOnRecServer(), 12);
    QCOMPARE(info.GetOwnerCrvId(), 5);
    QCOMPARE(info.GetCamStatus(), 1);
    QCOMPARE(info.GetMDCap(), 2);
    // A capability number that is missing reads -1, a missing yes-or-no capability reads false.
    QCOMPARE(info.GetADCap(), -1);
    QCOMPARE(info.GetSetDOCap(), true);
    QCOMPARE(info.GetSetDICap(), false);
}

// All three rows expect the same results: a member of the wrong type counts as missing and is not
// converted. So "tvStandard":"2" does not read as 2 but gives the default 1, and "channel_id":3
// gives "1", because the channel is expected as text.
void tst_CamInfo::missingAndMistypedMembers_data()
{
    QTest::addColumn<QString>("camera");
    QTest::newRow("empty object") << QStringLiteral("{}");
    QTest::newRow("members of other types")
        << QStringLiteral(R"({"port":"80x","tvStandard":"2","channel_id":3,"camStatus":"1","MDCap":true,
            "setDOCap":1,"ownerCrvId":[5],"DINum":"2","AppList":{"idx":1},"detailInfo":"none"})");
    QTest::newRow("detail of other types")
        << QStringLiteral(R"({"detailInfo":{"camFps":"25","camRecTime":true,"camIsRotBySpace":"no",
            "camUserName":7,"profileSettingList":12,"camSchedule":"x"}})");
}

void tst_CamInfo::missingAndMistypedMembers()
{
    QFETCH(QString, camera);
    JournalCapture journal;
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(camera));
    // Wrong members do not make the reply a failure; the model is ready, filled with defaults.
    QVERIFY(info.IsDataReady());
    QCOMPARE(info.GetCamDeviceInfo().port, QStringLiteral("80"));
    QCOMPARE(info.GetCamDeviceInfo().tvStandard, CamCapUtils::MapTvStandard(1));
    QCOMPARE(info.GetCamDeviceInfo().channel, QStringLiteral("1"));
    QCOMPARE(info.GetCamDeviceInfo().userName, QString());
    // Without a detail record the recording stream reads: empty, -1, mapping of 0 twice, empty, -1, -1.
    const CamStreamInfo &rec = info.GetCamVideoInfo().recStream;
    QCOMPARE(rec.fps, QStringLiteral("-1"));
    QCOMPARE(rec.bitrateCtrl, CamCapUtils::MapBitrateCtrl(0));
    QCOMPARE(rec.smartBitrateCtrl, CamCapUtils::MapBitrateCtrl(0));
    QCOMPARE(rec.cbrBitrate, QStringLiteral("-1"));
    QCOMPARE(info.GetCamRecInfo().recTime, QStringLiteral("-1"));
    // This one and enableCallingNotify below default to true. The full camera sets both to false,
    // so between the two tests a field stuck at either value would be noticed.
    QCOMPARE(info.GetCamRecInfo().rotBySpace, true);
    QCOMPARE(info.GetCamRecInfo().edgeRecDays, -1);
    QCOMPARE(info.GetCamRecProfileInfo().profileList, QList<int>());
    QCOMPARE(info.GetCamRecScheduleInfo().recSchedule.size(), 0);
    QCOMPARE(info.GetCamIntercomInfo().enableCallingNotify, true);
    QCOMPARE(info.GetCamDiDoInfo().diNum, 0);
    QCOMPARE(info.GetAcapAppInfo().size(), 0);
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(info.GetCamStatus(), int(CamInfo::kUnknownCamStatus));
    QCOMPARE(info.GetMDCap(), -1);
    QCOMPARE(info.GetSetDOCap(), false);
    // An array in place of the number gives 0, the default of this member, where the status and
    // MDCap have others.
    QCOMPARE(info.GetOwnerCrvId(), 0);
}

void tst_CamInfo::activeStreams_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("resolution");
    // The one-letter resolutions tell which stream record was answered: R recording, L live, M
    // mobile.
    const QString detail =
        QStringLiteral(R"("detailInfo":{"recStreamNo":2,"liveStreamNo":1,"mobileStreamNo":3,
          "camResolution":"R","camLiveResolution":"L","camMobileResolution":"M"})");
    // With a comma in the list, the position decides: first number recording, second live, third
    // mobile. In "1,3" the number 3 stands second, so the live stream is answered although
    // mobileStreamNo is 3 as well.
    QTest::newRow("list with a comma, live stream") << QStringLiteral("{\"uiStmNoList\":\"1,3\",%1}").arg(detail)
                                                    << QList<int>{1, 3} << 3 << QStringLiteral("L");
    // The number 2 is the detail record's recStreamNo, but it is not in the list, so an empty
    // stream comes back.
    QTest::newRow("list with a comma, unknown number") << QStringLiteral("{\"uiStmNoList\":\"1,3\",%1}").arg(detail)
                                                       << QList<int>{1, 3} << 2 << QString();
    // The empty part and the letter both become 0, giving 1, 0, 0. Asked for 0, the first match
    // wins, which is the second position and so the live stream.
    QTest::newRow("empty parts read as 0") << QStringLiteral("{\"uiStmNoList\":\"1,,x\",%1}").arg(detail)
                                           << QList<int>{1, 0, 0} << 0 << QStringLiteral("L");
    // Without a comma the list is set aside and the three detail members are taken in the order
    // recording, live, mobile: 2, 1, 3. The number 3 is then third, the mobile stream.
    QTest::newRow("one number without comma: the detail members")
        << QStringLiteral("{\"uiStmNoList\":\"2\",%1}").arg(detail) << QList<int>{2, 1, 3} << 3
        << QStringLiteral("M");
}

void tst_CamInfo::activeStreams()
{
    QFETCH(QString, camera);
    QFETCH(QList<int>, numbers);
    QFETCH(int, asked);
    QFETCH(QString, resolution);
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(camera));
    QCOMPARE(info.GetCamVideoInfo().activeStmNo, numbers);
    // There is one text for each number, so the two lists can be walked by the same index.
    QCOMPARE(info.GetCamVideoInfo().stmNoTexts.size(), numbers.size());
    QCOMPARE(info.GetCamVideoInfo().GetStmInfo(asked).resolution, resolution);
}

void tst_CamInfo::profileList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("profiles");
    QTest::addColumn<int>("warnings");
    QTest::newRow("twelve entries") << QStringLiteral("1,2,3,1,2,3,1,2,3,1,2,3")
                                    << QList<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3} << 0;
    // The unreadable entry keeps its place, so the entries after it do not shift. The list still
    // has twelve entries, and the single warning is for the letter.
    QTest::newRow("a letter stands as 1") << QStringLiteral("2,2,x,2,2,2,2,2,2,2,2,2")
                                          << QList<int>{2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2} << 1;
    // An empty part does not keep its place: three entries remain, they are not filled up to
    // twelve, and the one warning is for the size.
    QTest::newRow("empty part dropped, size warned") << QStringLiteral("1,2,,3") << QList<int>{1, 2, 3} << 1;
}

void tst_CamInfo::profileList()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, profiles);
    QFETCH(int, warnings);
    JournalCapture journal;
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(QStringLiteral("{\"detailInfo\":{\"profileSettingList\":\"%1\"}}").arg(list)));
    QCOMPARE(info.GetCamRecProfileInfo().profileList, profiles);
    int lines = 0;
    // Counts the journal lines by their wording, so a change of the message text has to be made
    // here too.
    for (const QString &line : journal.Lines())
        lines += line.contains(QLatin1String("Profile list"));
    QCOMPARE(lines, warnings);
}

void tst_CamInfo::schedules_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("warnings");
    // Writes a JSON array of equal cells as text: row(3) gives [1,1,1]. The helper after it joins
    // such rows into the whole schedule in the same way.
    auto row = [](int cells, const QString &cell = QStringLiteral("1")) {
        QStringList parts;
        for (int i = 0; i < cells; ++i)
            parts << cell;
        return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(',')));
    };
    auto rows = [](const QStringList &list) { return QStringLiteral("[%1]").arg(list.join(QLatin1Char(','))); };
    const QString full = row(48);
    // Seven rows of 48 cells are the expected shape, the one that passes without a warning.
    QTest::newRow("seven full rows") << rows(QStringList{full, full, full, full, full, full, full}) << 7
                                     << QList<int>{48, 48, 48, 48, 48, 48, 48} << 0;
    // A missing row is reported but not added.
    QTest::newRow("six rows") << rows(QStringList{full, full, full, full, full, full}) << 6
                              << QList<int>{48, 48, 48, 48, 48, 48} << 1;
    // The short row stays at 47 cells, neither filled up nor thrown away, and is reported once.
    QTest::newRow("a short row kept") << rows(QStringList{full, full, row(47), full, full, full, full}) << 7
                                      << QList<int>{48, 48, 47, 48, 48, 48, 48} << 1;
    // The number leaves an empty row in its place, so the later rows keep their positions. Neither
    // the row count nor this row gives a warning.
    QTest::newRow("a row that is no array is empty")
        << rows(QStringList{full, QStringLiteral("5"), full, full, full, full, full}) << 7
        << QList<int>{48, 0, 48, 48, 48, 48, 48} << 0;
}

void tst_CamInfo::schedules()
{
    QFETCH(QString, rows);
    QFETCH(int, rowCount);
    QFETCH(QList<int>, lengths);
    QFETCH(int, warnings);
    JournalCapture journal;
    // Starts with a row of its own to show that the parser empties the list first; if it appended,
    // seven rows would come out as eight.
    QList<QList<int>> out{{9}};
    CamInfo::ParseScheduleList(out, ParseJsonOk(rows));
    QCOMPARE(out.size(), rowCount);
    for (int i = 0; i < out.size(); ++i)
        QCOMPARE(out.at(i).size(), lengths.at(i));
    // The match is case-sensitive, so the messages must contain the word in lower case.
    int lines = 0;
    for (const QString &line : journal.Lines())
        lines += line.contains(QLatin1String("schedule"));
    QCOMPARE(lines, warnings);
}

void tst_CamInfo::ioNamesWithinTheList()
{
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(QString::fromLatin1(kFull)));
    // The list holds the input names first and the output names after them. With two inputs and
    // one output, A and B are inputs 0 and 1, and C, third in the list, becomes output 0, because
    // each side counts from 0.
    QCOMPARE(info.GetCamDiDoInfo().diNames, (QHash<int, QString>{{0, QStringLiteral("A")}, {1, QStringLiteral("B")}}));
    QCOMPARE(info.GetCamDiDoInfo().doNames, (QHash<int, QString>{{0, QStringLiteral("C")}}));
    // Counts beyond the list name nothing; a hostile count costs nothing.
    Feed(info, Reply(QStringLiteral(R"({"DINum":2000000000,"DONum":5,"io_list":[{"name":"A"}]})")));
    // 2000000000 fits an int and is taken as a count, so the end of the list has to stop the
    // reading: one name is found. The outputs would start far behind the end and get none.
    QCOMPARE(info.GetCamDiDoInfo().diNames.size(), 1);
    QCOMPARE(info.GetCamDiDoInfo().doNames.size(), 0);
}

void tst_CamInfo::repeatedParseReplacesLists()
{
    CamInfo info;
    info.SetCamId(1);
    // The schedule has two short rows and the profile list two entries. Both are of the wrong size
    // but are kept as they came, which keeps the expected values small.
    const QString schedule = QStringLiteral(R"({"detailInfo":{"camSchedule":[[1,2],[3]],"profileSettingList":"1,2"},
        "AppList":[{"idx":1}],"videoCapList":[{"vt":"H.264","stList":["a"]}],"DINum":1,"io_list":[{"name":"A"}]})");
    Feed(info, Reply(schedule));
    // The same reply again: a list that was appended to instead of replaced would now have twice
    // its entries.
    Feed(info, Reply(schedule));
    QCOMPARE(info.GetCamRecScheduleInfo().recSchedule, (QList<QList<int>>{{1, 2}, {3}}));
    QCOMPARE(info.GetCamRecProfileInfo().profileList, (QList<int>{1, 2}));
    QCOMPARE(info.GetAcapAppInfo().size(), 1);
    QCOMPARE(info.GetCamVideoInfo().videoCaps.size(), 1);
    QCOMPARE(info.GetCamDiDoInfo().diNames.size(), 1);
    // A later camera without those members leaves nothing of the earlier one.
    Feed(info, Reply(QStringLiteral("{\"io_list\":[]}")));
    // The lists are emptied even when the new reply does not have their members.
    QVERIFY(info.GetCamRecScheduleInfo().recSchedule.isEmpty());
    QVERIFY(info.GetAcapAppInfo().isEmpty());
    QVERIFY(info.GetCamVideoInfo().videoCaps.isEmpty());
    QVERIFY(info.GetCamDiDoInfo().diNames.isEmpty());
}

// In each of these replies the request itself went well, but the content is not exactly one camera
// object. The model has to report them all as a failure.
void tst_CamInfo::replyWithoutOneCamera_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("two cameras") << QStringLiteral(R"({"cameras":[{"name":"A"},{"name":"B"}]})");
    QTest::newRow("no camera") << QStringLiteral(R"({"cameras":[]})");
    QTest::newRow("no cameras member") << QStringLiteral(R"({"total":1})");
    QTest::newRow("cameras of another type") << QStringLiteral(R"({"cameras":{"name":"A"}})");
    QTest::newRow("camera that is no object") << QStringLiteral(R"({"cameras":[5]})");
}

void tst_CamInfo::replyWithoutOneCamera()
{
    QFETCH(QString, reply);
    CamInfo info;
    info.SetCamId(1);
    // A good record comes first, so that there is data to be kept. The spy and the journal start
    // after it and see only the second reply.
    Feed(info, Reply(QStringLiteral(R"({"name":"Kept"})")));
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    JournalCapture journal;
    Feed(info, ParseJsonOk(reply));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    // The failure carries a message in the second argument; only its presence is checked, not its
    // wording.
    QVERIFY(!done.at(0).at(1).toString().isEmpty());
    QVERIFY(journal.Contains(QStringLiteral("Numbers of camera in json data is wrong.")));
    // The check on the reply must come before any field is cleared, or the name would be gone.
    QCOMPARE(info.GetCamDeviceInfo().name, QStringLiteral("Kept"));
}

void tst_CamInfo::failedRequestKeepsData()
{
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(QStringLiteral(R"({"name":"Kept"})")));
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    // Here the request is reported as failed and the body is an error record. The outcome is the
    // same as for a reply without a camera: one signal, false, a message, and the old data left in
    // place.
    Feed(info, ParseJsonOk(QStringLiteral(R"({"error":{"code":105}})")), false);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!done.at(0).at(1).toString().isEmpty());
    QCOMPARE(info.GetCamDeviceInfo().name, QStringLiteral("Kept"));
}

void tst_CamInfo::cacheAnswersOnlyForItsCamera()
{
    CamInfo info;
    info.SetCamId(1);
    // The refresh goes out (no server here: it fails to be sent) and records camera 1 as asked.
    info.Refresh(true);
    // The reply makes the record complete. Together with the camera recorded by the request before
    // it, this is what lets the next Refresh(false) answer without asking the server.
    Feed(info, Reply(QStringLiteral(R"({"name":"One"})")));
    QSignalSpy before(&info, &CamInfo::SigCamInfoBeforeRefresh);
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    info.Refresh(false);
    // The cached answer still emits both signals, first the one before the refresh and then the
    // result, so listeners need not tell it from a real reply. Both have arrived when Refresh
    // returns.
    QCOMPARE(before.count(), 1);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    // Another camera: the record is camera 1's, so no cached answer.
    info.SetCamId(2);
    done.clear();
    // Changing the number does not empty the record, so the model has to compare the camera asked
    // for with the current one. Without that, camera 2 would be shown with the name "One".
    info.Refresh(false);
    QCOMPARE(done.count(), 0);
}

void tst_CamInfo::loadParams()
{
    // A null value is enough to start with: jsoncpp turns it into an object when the first member
    // is set.
    Json::Value params;
    CamInfo::LoadParams(params, QList<int>{3, 7, 12});
    // Several cameras go out as one text, joined by a comma and a space.
    QCOMPARE(QString::fromStdString(params["cameraIds"].asString()), QStringLiteral("3, 7, 12"));
    QCOMPARE(params["privCamType"].asInt(), 3);
    QVERIFY(params["blGetMulticastInfo"].asBool());
    Json::Value one;
    CamInfo::LoadParams(one, 9);
    // A single camera goes out as a JSON number, not as a text with one entry.
    QVERIFY(one["cameraIds"].isInt());
    QCOMPARE(one["cameraIds"].asInt(), 9);
}

void tst_CamInfo::exportLoadedModel()
{
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(QString::fromLatin1(kFull)));
    Json::Value out(Json::objectValue);
    // The export adds to the object it is given; a member that was there before has to survive.
    out["keep"] = "me";
    info.ExportToJson(out);
    QCOMPARE(QString::fromStdString(out["keep"].asString()), QStringLiteral("me"));
    // The model holds the port as text, and the export turns it back into a number.
    QCOMPARE(out["camPort"].asInt(), 8080);
    // The model holds the mapped text of these fields, so the export has to map it back. The 2
    // that came in goes out as 2 only while the two directions agree, and the same goes for the
    // mount type, audio type, bitrate control and RTSP protocol below.
    QCOMPARE(out["camTvStandard"].asInt(), 2);
    QCOMPARE(out["camMountType"].asInt(), 1);
    QCOMPARE(out["camAudioType"].asInt(), 1);
    // The text recorded in the video capabilities for H.264, which is this camera's video type.
    QCOMPARE(QString::fromStdString(out["camStmType"].asString()), QStringLiteral("rtsp"));
    QCOMPARE(QString::fromStdString(out["uiStmNoList"].asString()), QStringLiteral("1,3"));
    // The live stream is the second number of "1,3"; the reply's own camLiveStreamNo is 3 too.
    QCOMPARE(out["camLiveStreamNo"].asInt(), 3);
    QCOMPARE(out["camFps"].asInt(), 25);
    QCOMPARE(out["camRecBitrateCtrl"].asInt(), 1);
    // The reply had no such member, so the model holds the mapping of 0, and that goes back to 0.
    QCOMPARE(out["camRecSmartBitrateCtrl"].asInt(), 0);
    QCOMPARE(out["camRtspProtocol"].asInt(), 1);
    QCOMPARE(QString::fromStdString(out["profileSettingList"].asString()), QStringLiteral("1,2,3,1,2,3,1,2,3,1,2,3"));
    QCOMPARE(out["osd_status"].asBool(), false);
    QCOMPARE(out["video_mirror"].asBool(), true);
    QCOMPARE(out["volume"].asInt(), 70);
    // Edge storage is exported as an object of its own, while the reply has these values as flat
    // members of the detail record.
    QCOMPARE(out["edgeStorage"]["enabled"].asBool(), true);
    QCOMPARE(out["edgeStorage"]["edge_rec_mode"].asInt(), 2);
    // Never exported: the password, the name, the multicast settings.
    for (const char *key : {"camPassWord", "camPass", "name", "enableMulticast"})
        QVERIFY2(!out.isMember(key), key);
}

void tst_CamInfo::exportNeverLoadedModel()
{
    // No camera number and no reply: the export has to work on the values the constructor leaves.
    CamInfo info;
    Json::Value out(Json::objectValue);
    info.ExportToJson(out);
    // Not the 80 that an empty reply gives: the port's default comes from parsing, and nothing has
    // been parsed. The recording time is likewise 0 here and not -1.
    QCOMPARE(out["camPort"].asInt(), 0);
    QCOMPARE(out["camRecTime"].asInt(), 0);
    QCOMPARE(out["volume"].asInt(), 50);
    QCOMPARE(out["mute"].asBool(), false);
    QCOMPARE(out["edgeStorage"]["edge_rec_mode"].asInt(), 0);
    // With no list loaded, twelve entries of 1 are written, so the receiver still gets a list of
    // full length.
    QCOMPARE(QString::fromStdString(out["profileSettingList"].asString()), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"));
}

void tst_CamInfo::passwordNeverInTheJournal()
{
    // The capture has to start before the reply is fed, since the record is logged while it is
    // parsed.
    JournalCapture journal;
    CamInfo info;
    info.SetCamId(1);
    Feed(info, Reply(QString::fromLatin1(kFull)));
    // Shows that the camera record was logged at all; without that, the absence of the password
    // would prove nothing.
    QVERIFY(journal.Contains(QStringLiteral("Cam info = ")));
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("s3cret")), qPrintable(line));
}

// Supplies main() with an application object, which the translator installed in initTestCase()
// needs. The moc output follows because the test class is declared in this source.
QTEST_MAIN(tst_CamInfo)
#include "tst_CamInfo.moc"
