// The timeline's rules without a window: the day request built from a content map (arrays and
// "camList", never text or "camlist"), reading recordings and event maps (lengths, trimming,
// midnight, reverse order, hostile values), event pieces, the filtered lists with their kept
// positions, the recording search at its boundaries, seek targets and the seeks after a refresh,
// day boundaries on 23-, 24- and 25-hour days, the push messages that reload, the layout list
// (default, order, split, change detection, cells) and the time scale (zoom levels, hour digits,
// ticks, pixels to times, slider values, bar spans).
#include <QtTest>

#include "apps/timeline/TimelineWidget.h"
#include "apps/timeline/TlLayoutList.h"
#include "apps/timeline/TlRecData.h"
#include "apps/timeline/TlTimeScale.h"
#include "core/VTRYJson.h"

namespace {

// The rows keep their JSON as text so that types such as "5" against 5 stay visible; this turns it
// into the value the rules read.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The file start follows the start, so offsets into the file count from the recording's start
// unless a test moves fileStartTime. The id matters only where a test has to tell recordings apart
// after filtering.
TlRecInfo Rec(qint64 start, qint64 stop, int id = 0)
{
    TlRecInfo r;
    r.id = id;
    r.startTime = start;
    r.fileStartTime = start;
    r.stopTime = stop;
    return r;
}

// Makes a camera cell, the item type that gets into the content map. The camera and item names are
// the same, so a test cannot tell which of them supplied a prefix.
LayoutChnConf Cam(int crv, int cam, int mount = 0, int arch = 0, const char *name = "Cam")
{
    LayoutChnConf c;
    c.itemType = LAYOUT_ITEM_CAMERA;
    c.serverId = crv;
    c.cameraId = cam;
    c.mountId = mount;
    c.archId = arch;
    c.cameraName = QString::fromLatin1(name);
    c.itemName = QString::fromLatin1(name);
    return c;
}

// Fills only the filtered lists, which the seek rules work on. Tests that load or filter set
// recList themselves, and the indices and position keep their defaults until a test sets them.
QList<TlViewData> Channels(const QList<QList<TlRecInfo>> &lists)
{
    QList<TlViewData> channels;
    for (const QList<TlRecInfo> &list : lists) {
        TlViewData data;
        data.filteredRecList = list;
        channels << data;
    }
    return channels;
}

}  // namespace

// The recording list and the search result have to be known to QVariant before a data column can
// hold them.
Q_DECLARE_METATYPE(QList<TlRecInfo>)
Q_DECLARE_METATYPE(TlRecSearchResult)

class TestTimelineRules : public QObject
{
    Q_OBJECT
private slots:
    // The tests run in the order declared here, but each builds its own channels and layouts, so
    // none relies on one that ran before.
    void enumIntervalParams();
    void contentMap();
    void calendarRequests_data();
    void calendarRequests();
    void availableDays_data();
    void availableDays();
    void parseRecData_data();
    void parseRecData();
    void loadRecData();
    void loadRecDataHostile_data();
    void loadRecDataHostile();
    void eventPieces_data();
    void eventPieces();
    void filteredListsKeepPosition_data();
    void filteredListsKeepPosition();
    void eventsOnlyFilter();
    void searchRec_data();
    void searchRec();
    void targetSeekTime_data();
    void targetSeekTime();
    void nextRecSeekTime_data();
    void nextRecSeekTime();
    void prevNextRecSeek_data();
    void prevNextRecSeek();
    void tickIntervals_data();
    void tickIntervals();
    void refreshSeeks_data();
    void refreshSeeks();
    void dayBounds_data();
    void dayBounds();
    void reloadPush_data();
    void reloadPush();
    void layoutList();
    void layoutChange_data();
    void layoutChange();
    void cells_data();
    void cells();
    void zoomLevels_data();
    void zoomLevels();
    void minuteMarks_data();
    void minuteMarks();
    void hourDigits_data();
    void hourDigits();
    void pixelsAndTimes_data();
    void pixelsAndTimes();
    void barSpans();
};

void TestTimelineRules::enumIntervalParams()
{
    // The key is the channel number of the cell; it comes back out of ChannelsOf at the end of the
    // test.
    QMap<int, LayoutChnConf> confs;
    confs.insert(0, Cam(0, 7));
    confs.insert(1, Cam(0, 3));
    confs.insert(2, Cam(5, 2, 0, 0));
    confs.insert(3, Cam(0, 3));  // the same camera in a second cell
    const TlContentMap content = TlRecData::BuildContentMap(confs, 4);
    // Far beyond 2038: the day's bounds stay 64-bit on the wire.
    const qint64 from = 4102444800LL;
    const Json::Value params = TlRecData::MakeEnumIntervalParams(content, from, from + 86400);
    QVERIFY(params["from"].isInt64());
    QCOMPARE(static_cast<qint64>(params["from"].asInt64()), from);
    QCOMPARE(static_cast<qint64>(params["to"].asInt64()), from + 86400);
    QVERIFY(params["recording"].asBool());
    // An array (never JSON text) with one object per token, its cameras ascending in "camList".
    const Json::Value &list = params["content"];
    QVERIFY(list.isArray());
    QCOMPARE(list.size(), 2u);
    // The whole text is compared because spelling, order and member set matter. Members appear by
    // name, as JsonCpp keeps them, and camera 3 is listed once although two cells show it.
    QCOMPARE(VTRYJson::Write(list[0u]),
             std::string("{\"archId\":0,\"camGrpId\":0,\"camList\":[3,7],\"crvId\":0,\"mountId\":0}"));
    QCOMPARE(list[1u]["crvId"].asInt(), 5);
    QVERIFY(!list[0u].isMember("camlist"));
    // The channels follow the content's order and not the layout's: camera 3 gives channels 1 and
    // 3, camera 7 gives 0, and the other server's camera gives 2.
    QCOMPARE(TlRecData::ChannelsOf(content), (QList<int>{1, 3, 0, 2}));
}

// The two calendar requests differ in spelling and depth: the month has "camlist" with bare ids,
// the latest date has "camList" with one object per camera. The expected texts pin down both.
void TestTimelineRules::calendarRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("layout");  // the layout JSON of SearchLatestDate
    QTest::addColumn<QString>("expected");  // the "content" text, or "null"
    QTest::newRow("month: camlist, cameras ascending, tokens by archive")
        << "month" << ""
        << R"([{"archId":0,"camGrpId":0,"camlist":[3,7],"crvId":0,"mountId":0},)"
           R"({"archId":0,"camGrpId":0,"camlist":[2],"crvId":5,"mountId":0}])";
    QTest::newRow("latest: camList per server ascending")
        << "latest"
        << R"({"Channels":[{"id":4,"crvId":3},{"id":1,"crvId":0,"archId":2},{"id":9,"crvId":0,"mountId":6}]})"
        << R"([{"camList":[{"archId":2,"camId":1,"mountId":0},{"archId":0,"camId":9,"mountId":6}],"crvId":0},)"
           R"({"camList":[{"archId":0,"camId":4,"mountId":0}],"crvId":3}])";
    // Each entry lacks a usable server or camera id; the "7" given as text does not count. The
    // content is still sent as an empty list, whereas a layout without Channels gives no request
    // at all.
    QTest::newRow("latest: channels without crvId or id skipped")
        << "latest" << R"({"Channels":[{"id":4},{"crvId":1},{"id":"7","crvId":1}]})" << "[]";
    QTest::newRow("latest: no Channels") << "latest" << R"({"id":3})" << "null";
}

void TestTimelineRules::calendarRequests()
{
    QFETCH(QString, request);
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    Json::Value params;
    if (request == QLatin1String("month")) {
        QMap<int, LayoutChnConf> confs;
        confs.insert(0, Cam(0, 7));
        confs.insert(1, Cam(0, 3));
        confs.insert(2, Cam(5, 2));
        params = TlRecData::MakeSearchAvaiDateParams(TlRecData::BuildContentMap(confs, 3), 4102444800LL, 60);
        // 42 days are six full weeks, and the same number of flags is the least ParseAvailableDays
        // accepts in the reply.
        QCOMPARE(params["day_count"].asInt(), 42);
        QCOMPARE(params["timezoneOffset"].asInt(), 60);
        QCOMPARE(static_cast<qint64>(params["start"].asUInt64()), 4102444800LL);
        QVERIFY(params["dstInfo"].isObject());
        QVERIFY(!params["dstInfo"]["isDst"].asBool());
    } else {
        params = TlRecData::MakeSearchLatestDateParams(Parse(layout.toUtf8().constData()));
    }
    // A null result has no content member to look at, so the row ends here.
    if (expected == QLatin1String("null")) {
        QVERIFY(params.isNull());
        return;
    }
    // JSON text, never an array.
    QVERIFY(params["content"].isString());
    QCOMPARE(QString::fromStdString(params["content"].asString()), expected);
}

void TestTimelineRules::availableDays_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QList<int>>("days");  // offsets from the base
    QTest::addColumn<bool>("ok");
    // Four flags and the 37 zeros of the loop make 41, with marks at 0 and 3; each row adds what
    // it needs to reach 42 or more.
    QString flags = QStringLiteral("1,0,0,1");
    for (int i = 4; i < 41; ++i) {
        flags += QStringLiteral(",0");
    }
    // The added 1 is the forty-second flag and stands at offset 41, so the last day of the range
    // is covered.
    QTest::newRow("marks") << QStringLiteral(R"({"available_day":[%1,1]})").arg(flags) << QList<int>{0, 3, 41}
                           << true;
    QTest::newRow("fewer than 42") << QStringLiteral(R"({"available_day":[1,1]})") << QList<int>{} << false;
    // The two hostile entries take up offsets 0 and 1 without marking them, and they shift the
    // real marks from 0 and 3 to 2 and 5. With 43 entries the reply is still accepted.
    QTest::newRow("hostile flags: text and true are no marks")
        << QStringLiteral(R"({"available_day":["1",true,%1]})").arg(flags) << QList<int>{2, 5} << true;
    QTest::newRow("no array") << QStringLiteral(R"({"available_day":"1"})") << QList<int>{} << false;
}

void TestTimelineRules::availableDays()
{
    QFETCH(QString, reply);
    QFETCH(QList<int>, days);
    // The 42 days from here cross 19 January 2038, where a signed 32-bit count of seconds ends.
    const QDate base(2038, 1, 17);
    QList<QDate> got;
    QTEST(TlRecData::ParseAvailableDays(Parse(reply.toUtf8().constData()), base, got), "ok");
    QList<QDate> expected;
    for (int d : days) {
        expected << base.addDays(d);
    }
    QCOMPARE(got, expected);
}

void TestTimelineRules::contentMap()
{
    QMap<int, LayoutChnConf> confs;
    // The same server and camera number as the next cell, but another archive and mount, so the
    // two must end up under different tokens.
    confs.insert(0, Cam(0, 1, 0, 4));
    confs.insert(1, Cam(0, 1, 2, 0));
    confs.insert(2, Cam(0, 0));  // no camera id
    LayoutChnConf door = Cam(0, 9);
    door.itemType = LAYOUT_ITEM_DOOR;
    confs.insert(3, door);
    // The count is 4, so only the channels 0 to 3 are taken; a cell left over from a larger layout
    // stays out.
    confs.insert(4, Cam(0, 8));  // past the channel count
    const TlContentMap content = TlRecData::BuildContentMap(confs, 4);
    QCOMPARE(content.size(), 2);
    // Tokens order by archive first: the mounted recording (archive 0) comes before archive 4.
    QCOMPARE(content.firstKey().mountId, 2);
    QCOMPARE(content.lastKey().archId, 4);
    // Channel 1 comes first because its token has archive 0, ahead of channel 0 with archive 4.
    QCOMPARE(TlRecData::ChannelsOf(content), (QList<int>{1, 0}));
}

void TestTimelineRules::parseRecData_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("dayEnd");
    QTest::addColumn<int>("id");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<bool>("audio");
    QTest::newRow("plain") << R"({"id":5,"startTime":100,"stopTime":200,"audio_format":"AAC"})"
                           << qint64(1000) << 5 << qint64(100) << qint64(200) << true;
    QTest::newRow("id on the recording server wins")
        << R"({"id":5,"id_on_RecServer":9,"startTime":1,"stopTime":2})" << qint64(1000) << 9 << qint64(1)
        << qint64(2) << false;
    // 200 - 30 = 170: the end of a recording that is still being written is moved back, so
    // playback does not run into its newest seconds.
    QTest::newRow("still written: 30 s held back")
        << R"({"id":1,"startTime":100,"stopTime":200,"is_recording":true})" << qint64(1000) << 1
        << qint64(100) << qint64(170) << false;
    // 120 - 30 = 90 would lie before the start, so the stop is held at 100 and the length becomes
    // zero, never negative.
    QTest::newRow("still written, shorter than 30 s: ends at its start")
        << R"({"id":1,"startTime":100,"stopTime":120,"is_recording":true})" << qint64(1000) << 1
        << qint64(100) << qint64(100) << false;
    // Only the stop is cut, from 1300 to 1000; the start is left alone.
    QTest::newRow("past midnight: trimmed to the day end")
        << R"({"id":1,"startTime":900,"stopTime":1300})" << qint64(1000) << 1 << qint64(900) << qint64(1000)
        << false;
    // Nothing is converted: text is not read as a number, 2.5 is not rounded, and a number is no
    // audio format. Each field falls back to 0 or false by itself.
    QTest::newRow("members of other types read as missing")
        << R"({"id":"5","startTime":"100","stopTime":2.5,"is_recording":"yes","audio_format":7})"
        << qint64(1000) << 0 << qint64(0) << qint64(0) << false;
    // Each decoy shares the beginning or the end of a real name, so a lookup that compares only
    // part of a name would pick up a wrong value such as 7 or 6.
    QTest::newRow("names that only begin or end alike are other members")
        << R"({"i":1,"ids":7,"d":8,"id":3,"startTimeX":5,"tartTime":6,"startTime":10,"stopTime":20,"stopTim":1})"
        << qint64(1000) << 3 << qint64(10) << qint64(20) << false;
    QTest::newRow("still written as a number")
        << R"({"id":1,"startTime":100,"stopTime":200,"is_recording":1})" << qint64(1000) << 1 << qint64(100)
        << qint64(170) << false;
    // 4294967396 is 2^32 + 100. Cut to 32 bits it would be a believable start of 100; the row
    // expects 0 instead.
    QTest::newRow("out of 32 bits: missing") << R"({"id":1,"startTime":4294967396,"stopTime":200})"
                                             << qint64(1000) << 1 << qint64(0) << qint64(200) << false;
}

void TestTimelineRules::parseRecData()
{
    QFETCH(QString, json);
    QFETCH(qint64, dayEnd);
    TlRecInfo rec;
    TlRecData::ParseRecData(Parse(json.toUtf8().constData()), rec, dayEnd);
    QTEST(rec.id, "id");
    QTEST(rec.startTime, "start");
    // A recording read from the server begins where its file does; the two part only when an event
    // piece is cut out of it.
    QCOMPARE(rec.fileStartTime, rec.startTime);
    QTEST(rec.stopTime, "stop");
    QTEST(rec.hasAudio, "audio");
}

void TestTimelineRules::loadRecData()
{
    // Two channels show camera 3; one shows camera 4 of mount 2. The server lists newest first.
    QMap<int, LayoutChnConf> confs;
    confs.insert(0, Cam(0, 3, 0, 0, "Dock"));
    confs.insert(1, Cam(0, 3, 0, 0, "Dock"));
    confs.insert(2, Cam(0, 4, 2, 0, "Gate"));
    const TlContentMap content = TlRecData::BuildContentMap(confs, 3);
    QList<TlViewData> channels = Channels({{}, {}, {}});
    // A round day start makes the offsets easy to read: 1000400 is 400 seconds into the day.
    const qint64 day = 1000000;
    // The last two entries name a camera or a server that no cell shows, so they must not reach
    // any channel. Recording 1 starts 100 seconds before the day and is still expected, with its
    // start in the day before.
    const Json::Value element = Parse(R"([
        {"crvId":0,"mountId":0,"archId":0,"camera_id":3,"total":4,"blSetPrefix":true,"filePrefix":"dock",
         "blG726LE":true,
         "event":[{"id":4,"startTime":1000400,"stopTime":1000404},
                  {"id":3,"startTime":1000300,"stopTime":1000303},
                  {"id":2,"startTime":1000100,"stopTime":1000200,"record_type":2},
                  {"id":1,"startTime":999900,"stopTime":1000050}],
         "event_map":[[2,0],[3,1],[1,0],[2,4]]},
        {"crvId":0,"mountId":2,"archId":0,"camera_id":4,"total":1,"blSetPrefix":true,
         "event":[{"id":8,"startTime":1000010,"stopTime":1000090}],"event_map":[]},
        {"crvId":0,"mountId":0,"archId":0,"camera_id":99,"total":1,"event":[{"id":1,"startTime":1,"stopTime":900}]},
        {"crvId":3,"mountId":0,"archId":0,"camera_id":3,"total":1,"event":[{"id":1,"startTime":1,"stopTime":900}]}
    ])");
    // The folder lookup is given as a callback and joins its arguments into a text, so a swapped
    // server, camera or mount would show in the folder names checked below.
    TlRecData::LoadRecData(
        element, content, confs, channels, day, day + 86400,
        [](int crv, int cam, int mount) { return QStringLiteral("f%1_%2_%3").arg(crv).arg(cam).arg(mount); });
    // Both cells with camera 3 get their own full copy of the results, not just the first one
    // found.
    for (int i : {0, 1}) {
        const TlViewData &data = channels[i];
        // Oldest first; the 3-second recording is dropped, the 4-second one kept.
        QCOMPARE(data.recList.size(), 3);
        QCOMPARE(data.recList[0].id, 1);
        QCOMPARE(data.recList[1].id, 2);
        QCOMPARE(data.recList[2].id, 4);
        QCOMPARE(data.recList[1].recordType, 2);
        QCOMPARE(data.recList[0].filePrefix, QStringLiteral("dock"));
        QVERIFY(data.recList[0].isG726LE);
        QCOMPARE(data.recList[0].folder, QStringLiteral("f0_3_0"));
        QCOMPARE(data.serverId, 0);
        QCOMPARE(data.camId, 3);
        // Slots of 5 s: [10, 25) type 1 and [30, 40) type 4.
        QCOMPARE(data.eventList.size(), 2);
        // The map holds run lengths: 2 slots of type 0 lead to 10 seconds, 3 slots of type 1 to
        // 25, one empty slot to 30 and 2 slots of type 4 to 40. Type 0 moves the position on
        // without making a span.
        QCOMPARE(data.eventList[0], (RecordingMap{10, 25, 1}));
        QCOMPARE(data.eventList[1], (RecordingMap{30, 40, 4}));
    }
    // "blSetPrefix" without a prefix: the channel's camera name.
    QCOMPARE(channels[2].recList.size(), 1);
    // The reply asks for a prefix but names none, so the name of the cell's camera steps in.
    QCOMPARE(channels[2].recList[0].filePrefix, QStringLiteral("Gate"));
    QCOMPARE(channels[2].recList[0].folder, QStringLiteral("f0_4_2"));
}

void TestTimelineRules::loadRecDataHostile_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("recordings");
    QTest::addColumn<int>("spans");
    QTest::newRow("not an array") << R"({"camera_id":3})" << 0 << 0;
    QTest::newRow("entry not an object") << R"([7, "x"])" << 0 << 0;
    // The loop has to stop at the end of the array, whatever the total claims: one recording
    // exists, so one is loaded.
    QTest::newRow("total beyond the array")
        << R"([{"camera_id":3,"total":5,"event":[{"id":1,"startTime":0,"stopTime":50}]}])" << 1 << 0;
    QTest::newRow("hostile total")
        << R"([{"camera_id":3,"total":2147483647,"event":[{"id":1,"startTime":0,"stopTime":50}]}])" << 1 << 0;
    QTest::newRow("event of another type") << R"([{"camera_id":3,"total":2,"event":"x"}])" << 0 << 0;
    // Four entries have a wrong shape, type or sign and are skipped without moving the position.
    // [1,1] then gives the first span, and the huge run gives the second by filling the rest of
    // the day, which leaves [1,3] no room.
    QTest::newRow("bad pairs skipped")
        << R"([{"camera_id":3,"total":0,"event_map":[[1],"x",[2,"1"],[-4,1],[1,1],[2147483647,2],[1,3]]}])"
        << 0 << 2;
    // A count of 0 would make a span that ends where it starts; only [2,1] has a length.
    QTest::newRow("empty runs are no spans")
        << R"([{"camera_id":3,"total":0,"event_map":[[0,1],[2,1],[0,2]]}])" << 0 << 1;
    QTest::newRow("records that are no objects dropped")
        << R"([{"camera_id":3,"total":3,"event":[7,"x",{"id":1,"startTime":0,"stopTime":50}]}])" << 1 << 0;
    // The total limits the loading from below as well: with -3 nothing is read, although the array
    // holds a good recording.
    QTest::newRow("negative total")
        << R"([{"camera_id":3,"total":-3,"event":[{"id":1,"startTime":0,"stopTime":50}]}])" << 0 << 0;
    // A third number does not spoil an entry. [1,0,1] is still type 0 and only moves the position
    // on, so two spans remain.
    QTest::newRow("pair of three: the first two count")
        << R"([{"camera_id":3,"total":0,"event_map":[[2,1,9],[1,0,1],[1,2]]}])" << 0 << 2;
    // 2147483647 slots of 5 seconds do not fit in 32 bits, so the count has to be limited before
    // it can turn into a wrong offset. The second run then starts with no day left.
    QTest::newRow("huge count stays inside the day")
        << R"([{"camera_id":3,"total":0,"event_map":[[2147483647,1],[2147483647,1]]}])" << 0 << 1;
}

void TestTimelineRules::loadRecDataHostile()
{
    QFETCH(QString, element);
    QMap<int, LayoutChnConf> confs;
    confs.insert(0, Cam(0, 3));
    QList<TlViewData> channels = Channels({{}});
    // A folder lookup made by default is passed, so the rows that keep a recording also load it
    // without one having been supplied.
    TlRecData::LoadRecData(Parse(element.toUtf8().constData()), TlRecData::BuildContentMap(confs, 1), confs,
                           channels, 0, 86400, TlRecData::FolderLookup());
    QTEST(static_cast<int>(channels[0].recList.size()), "recordings");
    QTEST(static_cast<int>(channels[0].eventList.size()), "spans");
    // Holds for every row, whatever its count: each span lies inside the day and has a length.
    // Code that draws or cuts by spans can rely on that.
    for (const RecordingMap &span : channels[0].eventList) {
        QVERIFY(span.startOffset >= 0 && span.endOffset <= 86400 && span.startOffset < span.endOffset);
    }
}

// A piece is the overlap of the span and the recording: the later of the two starts to the earlier
// of the two stops. With 50 to 250 against 100 to 200 that is the whole recording.
void TestTimelineRules::eventPieces_data()
{
    QTest::addColumn<int>("spanStart");
    QTest::addColumn<int>("spanEnd");
    QTest::addColumn<qint64>("pieceStart");  // -1: no piece
    QTest::addColumn<qint64>("pieceStop");
    // The recording runs from 100 to 200 (day start 0).
    QTest::newRow("inside") << 120 << 150 << qint64(120) << qint64(150);
    QTest::newRow("ends after the recording") << 150 << 250 << qint64(150) << qint64(200);
    QTest::newRow("starts before, ends inside") << 50 << 150 << qint64(100) << qint64(150);
    QTest::newRow("covers it") << 50 << 250 << qint64(100) << qint64(200);
    // The span ends at 100, exactly where the recording starts. Touching is no overlap, so no
    // piece of zero length comes out; the same goes for the next row at 200.
    QTest::newRow("before it") << 10 << 100 << qint64(-1) << qint64(-1);
    QTest::newRow("after it") << 200 << 300 << qint64(-1) << qint64(-1);
}

void TestTimelineRules::eventPieces()
{
    QFETCH(int, spanStart);
    QFETCH(int, spanEnd);
    QFETCH(qint64, pieceStart);
    QFETCH(qint64, pieceStop);
    TlRecInfo rec = Rec(100, 200, 7);
    // Moved away from the start, so that the test can tell a kept file start from one that was
    // reset to 100 or to the piece's own start.
    rec.fileStartTime = 90;
    const QList<TlRecInfo> pieces =
        TlRecData::GetInteractEvtList(rec, {RecordingMap{spanStart, spanEnd, 1}}, 0);
    // The -1 in the data stands for no piece, and the list then has to be empty before anything in
    // it is read.
    if (pieceStart < 0) {
        QVERIFY(pieces.isEmpty());
        return;
    }
    QCOMPARE(pieces.size(), 1);
    QCOMPARE(pieces[0].startTime, pieceStart);
    QCOMPARE(pieces[0].stopTime, pieceStop);
    // A piece plays from inside its file.
    QCOMPARE(pieces[0].fileStartTime, qint64(90));
    QCOMPARE(pieces[0].id, 7);
}

// The indices point into the filtered list, so filtering again has to find the playing recording
// anew; keeping the old number would jump to another recording.
void TestTimelineRules::filteredListsKeepPosition_data()
{
    QTest::addColumn<int>("modeOut");  // -1: every mode plays
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("next");
    // Recording 2 plays (recording 3 next) at 25 s; recording 1 has mode 1.
    QTest::newRow("mode left out: recording 2 plays on at its new index")
        << 1 << false << QList<int>{2, 3, 4} << 0 << 1;
    // Nothing is left out, so recording 2 stays at index 1 and recording 3 at 2.
    QTest::newRow("every mode plays") << -1 << false << QList<int>{1, 2, 3, 4} << 1 << 2;
    // In reverse the next recording is the one before: index 0. The old next index of 2 is not
    // carried over, which shows that it is worked out from the direction.
    QTest::newRow("every mode plays, reverse") << -1 << true << QList<int>{1, 2, 3, 4} << 1 << 0;
}

void TestTimelineRules::filteredListsKeepPosition()
{
    QFETCH(int, modeOut);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, ids);
    QMap<int, LayoutChnConf> confs;
    confs.insert(0, Cam(0, 3));
    // A cell without a camera. Its channel is given a recording below so that the filter has
    // something to remove.
    confs.insert(1, LayoutChnConf());  // an empty cell
    QList<TlViewData> channels = Channels({{}, {}});
    channels[0].recList = {Rec(0, 10, 1), Rec(20, 30, 2), Rec(40, 50, 3), Rec(60, 70, 4)};
    channels[1].recList = {Rec(0, 10, 1)};
    // The filtered list has to match the indices set next, since index 1 only means recording 2
    // while the list is complete.
    channels[0].filteredRecList = channels[0].recList;
    channels[0].curRecIdx = 1;
    channels[0].nextRecIdx = 2;
    channels[0].curTime = 25;
    channels[0].recList[0].recordType = 1;
    TlRecData::FilterContext ctx;
    ctx.sync = true;
    ctx.reverse = reverse;
    // Recording 1 is the only one given mode 1 here, so a modeOut of 1 removes just that one, and
    // -1 matches none.
    ctx.modeSelected = [modeOut](int mode) { return mode != modeOut; };
    TlRecData::UpdateFilteredRecInfoList(channels, 2, confs, true, ctx);
    QList<int> filtered;
    // The const view keeps the range loop from detaching the shared list.
    for (const TlRecInfo &r : qAsConst(channels[0].filteredRecList)) {
        filtered << r.id;
    }
    QCOMPARE(filtered, ids);
    QTEST(channels[0].curRecIdx, "cur");
    QTEST(channels[0].nextRecIdx, "next");
    // The empty cell loses its recordings.
    QVERIFY(channels[1].recList.isEmpty());
    QVERIFY(channels[1].filteredRecList.isEmpty());
    // Without keep both indices are cleared.
    TlRecData::UpdateFilteredRecInfoList(channels, 2, confs, false, ctx);
    QCOMPARE(channels[0].curRecIdx, -1);
    QCOMPARE(channels[0].nextRecIdx, -1);
    QCOMPARE(channels[0].filteredRecList.size(), ids.size());
}

void TestTimelineRules::eventsOnlyFilter()
{
    QMap<int, LayoutChnConf> confs;
    confs.insert(0, Cam(0, 3));
    QList<TlViewData> channels = Channels({{}});
    // A day start other than 0 shows whether the span offsets are added to it; the recordings are
    // in full seconds, the spans count from the day.
    const qint64 day = 5000;
    channels[0].recList = {Rec(day + 100, day + 200, 1), Rec(day + 300, day + 400, 2)};
    // Both spans meet the first recording: 50 to 150 is cut to 100 to 150, and 160 to 170 fits
    // inside. One recording therefore becomes two pieces.
    channels[0].eventList = {RecordingMap{50, 150, 1}, RecordingMap{160, 170, 1}};
    TlRecData::FilterContext ctx;
    ctx.eventsOnly = true;
    ctx.dayStart = day;
    TlRecData::UpdateFilteredRecInfoList(channels, 1, confs, false, ctx);
    // The second recording has no span: it is left out.
    QCOMPARE(channels[0].filteredRecList.size(), 2);
    QCOMPARE(channels[0].filteredRecList[0].startTime, day + 100);
    QCOMPARE(channels[0].filteredRecList[0].stopTime, day + 150);
    QCOMPARE(channels[0].filteredRecList[1].startTime, day + 160);
}

// Forward a recording holds its start but not its stop, in reverse its stop but not its start. The
// result gives the current index, the next one in play direction and the offset into the current
// file, with -1 for none.
void TestTimelineRules::searchRec_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<TlRecSearchResult>("expected");
    // Recordings [100, 200) and [300, 400), files starting at their starts.
    QTest::newRow("forward inside") << false << qint64(150) << TlRecSearchResult{0, 1, 50000};
    QTest::newRow("forward at a start") << false << qint64(100) << TlRecSearchResult{0, 1, 0};
    // 200 is outside the first recording already, so nothing is current and the one at 300 comes
    // next.
    QTest::newRow("forward at a stop: not current") << false << qint64(200) << TlRecSearchResult{-1, 1, 0};
    QTest::newRow("forward in the last") << false << qint64(350) << TlRecSearchResult{1, -1, 50000};
    QTest::newRow("forward after all") << false << qint64(400) << TlRecSearchResult{-1, -1, 0};
    QTest::newRow("forward before all") << false << qint64(10) << TlRecSearchResult{-1, 0, 0};
    QTest::newRow("reverse inside") << true << qint64(350) << TlRecSearchResult{1, 0, 50000};
    QTest::newRow("reverse at a start: not current") << true << qint64(300) << TlRecSearchResult{-1, 0, 0};
    // The stop belongs to the recording in reverse. The offset still counts from the file's start:
    // (200 - 100) * 1000 = 100000 ms, not from the end play comes from.
    QTest::newRow("reverse at a stop") << true << qint64(200) << TlRecSearchResult{0, -1, 100000};
    QTest::newRow("reverse in a gap") << true << qint64(250) << TlRecSearchResult{-1, 0, 0};
    // At 100 reverse play has used up the first recording and there is none before it, so both
    // indices are -1.
    QTest::newRow("reverse before all") << true << qint64(100) << TlRecSearchResult{-1, -1, 0};
}

void TestTimelineRules::searchRec()
{
    QFETCH(bool, reverse);
    QFETCH(qint64, time);
    QFETCH(TlRecSearchResult, expected);
    const TlRecSearchResult found = TlRecData::SearchRec({Rec(100, 200), Rec(300, 400)}, time, reverse);
    QCOMPARE(found.curIndex, expected.curIndex);
    QCOMPARE(found.nextIndex, expected.nextIndex);
    QCOMPARE(found.offsetMs, expected.offsetMs);
}

// When there is nothing to seek to, the answer is the edge play runs towards: 1000 forward and 0
// in reverse. A caller has to compare with that edge. The channel -2 looks at all channels
// together.
void TestTimelineRules::targetSeekTime_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<bool>("nextOnly");
    QTest::addColumn<int>("channel");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<qint64>("expected");
    // Day 0 .. 1000; channel 0: [100, 200), [500, 600); channel 1: [300, 400); channel 2: none.
    QTest::newRow("gap of all, jump: earliest next start")
        << false << true << false << -2 << qint64(250) << qint64(300);
    QTest::newRow("gap of all, no jump: none")
        << false << false << false << -2 << qint64(250) << qint64(1000);
    QTest::newRow("inside") << false << false << false << -2 << qint64(150) << qint64(150);
    // Channel 0 by itself continues at 500; the start at 300 belongs to another channel and must
    // not be taken.
    QTest::newRow("one channel") << false << true << false << 0 << qint64(250) << qint64(500);
    // 150 lies inside a recording, but next only passes over it and takes the earliest later start
    // of all channels.
    QTest::newRow("next only") << false << false << true << -2 << qint64(150) << qint64(300);
    // At 300 channel 1 has just been played down to its start, so the nearest earlier stop counts,
    // the 200 of channel 0.
    QTest::newRow("reverse at a start: previous stop")
        << true << true << false << -2 << qint64(300) << qint64(200);
    QTest::newRow("reverse at a start, no jump: none")
        << true << false << false << 1 << qint64(300) << qint64(0);
    QTest::newRow("reverse inside") << true << false << false << -2 << qint64(350) << qint64(350);
    // In reverse the latest earlier stop wins: 400 rather than 200.
    QTest::newRow("reverse next only") << true << false << true << -2 << qint64(550) << qint64(400);
    QTest::newRow("channel without recordings") << false << true << false << 2 << qint64(0) << qint64(1000);
}

void TestTimelineRules::targetSeekTime()
{
    QFETCH(bool, reverse);
    QFETCH(bool, jump);
    QFETCH(bool, nextOnly);
    QFETCH(int, channel);
    QFETCH(qint64, time);
    const QList<TlViewData> channels = Channels({{Rec(100, 200), Rec(500, 600)}, {Rec(300, 400)}, {}});
    QTEST(TlRecData::GetTargetSeekTime(channels, 3, TlSeekInfo{time, jump}, channel, nextOnly, reverse, 0,
                                       1000),
          "expected");
}

// A sync channel waits until the shared time reaches the next recording, while a channel without
// sync goes straight to it. None is a value the caller passes in, and it comes back unchanged.
void TestTimelineRules::nextRecSeekTime_data()
{
    QTest::addColumn<bool>("sync");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("nextIdx");
    QTest::addColumn<qint64>("cur");
    QTest::addColumn<qint64>("expected");  // from the day's base
    // Recordings [100, 200), [190, 300), [500, 600); none is 1000 forward, 0 reverse.
    QTest::newRow("no next recording") << true << false << -1 << qint64(150) << qint64(1000);
    // The next recording starts at 500 and the time is 300, so a sync channel gets none and has to
    // be asked again later.
    QTest::newRow("sync, next not reached yet: none") << true << false << 2 << qint64(300) << qint64(1000);
    QTest::newRow("sync, next reached") << true << false << 2 << qint64(500) << qint64(500);
    QTest::newRow("non-sync, next ahead: its start") << false << false << 2 << qint64(300) << qint64(500);
    // Whether the next one is reached is judged by its own start, 190 against 195. The seek then
    // moves to 200, where the recording before it stops, so the overlap is not played twice.
    QTest::newRow("overlap: kept after the one before") << true << false << 1 << qint64(195) << qint64(200);
    QTest::newRow("reverse, sync, not reached: none") << true << true << 0 << qint64(400) << qint64(0);
    QTest::newRow("reverse, non-sync: its stop") << false << true << 1 << qint64(450) << qint64(300);
    // The mirror case: the stop at 200 is reached from 195, and the seek goes to 190, where the
    // recording after it starts.
    QTest::newRow("reverse overlap: kept before the one after") << true << true << 0 << qint64(195) << qint64(190);
    // Index 3 is one past the last of three recordings and is treated like -1.
    QTest::newRow("past the list") << false << false << 3 << qint64(0) << qint64(1000);
}

void TestTimelineRules::nextRecSeekTime()
{
    QFETCH(bool, sync);
    QFETCH(bool, reverse);
    QFETCH(int, nextIdx);
    QFETCH(qint64, cur);
    QFETCH(qint64, expected);
    // Far beyond 2038, so that a 32-bit second count would wrap.
    const qint64 base = 4102444800LL;
    TlViewData data;
    data.filteredRecList = {Rec(base + 100, base + 200), Rec(base + 190, base + 300), Rec(base + 500, base + 600)};
    data.nextRecIdx = nextIdx;
    data.curTime = base + cur;
    // The rows give offsets from the base, so none is built from the same base: the day's end
    // forward and its start in reverse.
    const qint64 none = reverse ? base : base + 1000;
    QCOMPARE(TlRecData::GetNextRecSeekTime(data, sync, reverse, none), base + expected);
}

// A jump is allowed except for the recording play would begin with: the first one forward, the
// last one in reverse. Overlaps are cut on the side play comes from.
void TestTimelineRules::prevNextRecSeek_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("jump");
    // Recordings [100, 200), [150, 300), [500, 600).
    QTest::newRow("first, forward: its start, no jump") << false << 0 << true << qint64(100) << false;
    // The later of its own start 150 and the first one's stop 200.
    QTest::newRow("overlapping second: after the first") << false << 1 << true << qint64(200) << true;
    QTest::newRow("third: its start") << false << 2 << true << qint64(500) << true;
    QTest::newRow("last, reverse: its stop, no jump") << true << 2 << true << qint64(600) << false;
    // The earlier of its own stop 200 and the second one's start 150.
    QTest::newRow("first, reverse: before the second") << true << 0 << true << qint64(150) << true;
    // The time and jump given for an invalid index are fillers; the test reads neither.
    QTest::newRow("past the end") << false << 3 << false << qint64(0) << false;
    QTest::newRow("before the start") << true << -1 << false << qint64(0) << false;
}

void TestTimelineRules::prevNextRecSeek()
{
    QFETCH(bool, reverse);
    QFETCH(int, index);
    QFETCH(bool, valid);
    const QList<TlRecInfo> list{Rec(100, 200), Rec(150, 300), Rec(500, 600)};
    TlSeekInfo seek;
    QCOMPARE(TlRecData::PrevNextRecSeek(list, index, reverse, seek), valid);
    // The seek is an output of the call and is only looked at once the index was accepted.
    if (valid) {
        QTEST(seek.seekTime, "time");
        QTEST(seek.allowJump, "jump");
    }
}

// A negative factor stands for a fraction, so -8 is one eighth. The interval is 1000 ms divided by
// the factor, without the remainder and never more than 200.
void TestTimelineRules::tickIntervals_data()
{
    QTest::addColumn<int>("rateIdx");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("interval");
    QTest::newRow("1/8") << 0 << -8 << 200;
    QTest::newRow("1/2") << 2 << -2 << 200;
    QTest::newRow("1") << 3 << 1 << 200;
    QTest::newRow("2") << 4 << 2 << 200;
    QTest::newRow("8") << 6 << 8 << 125;
    // 1000 / 16 = 62.5, cut to 62. Speed 2 would give 500 and is held at the 200 of the slow
    // speeds.
    QTest::newRow("16") << 7 << 16 << 62;
    QTest::newRow("32") << 8 << 32 << 31;
    QTest::newRow("64") << 9 << 64 << 15;
    QTest::newRow("100") << 10 << 100 << 10;
    // An index outside the table takes the nearest end, so both functions can be called with an
    // unchecked index.
    QTest::newRow("below the table: clamped") << -4 << -8 << 200;
    QTest::newRow("above the table: clamped") << 42 << 100 << 10;
}

void TestTimelineRules::tickIntervals()
{
    QFETCH(int, rateIdx);
    // Both are called on the class, so no widget is created and the test needs no window.
    QTEST(TimelineWidget::RateFactor(rateIdx), "factor");
    QTEST(TimelineWidget::TickIntervalMs(rateIdx), "interval");
}

// With sync, a channel that plays on is left out while the others are brought to the focused time.
// A channel missing from the map needs no seek.
void TestTimelineRules::refreshSeeks_data()
{
    QTest::addColumn<bool>("sync");
    QTest::addColumn<QList<int>>("active");
    QTest::addColumn<QList<int>>("validCur");
    QTest::addColumn<QString>("expected");  // channel:time:jump, ...
    // The focused channel 0 is at 150; channel 0: [100, 200); 1: [140, 300); 2: [500, 600).
    QTest::newRow("sync, one plays: the others that wait or hold the time")
        << true << QList<int>{0, 2} << QList<int>{0} << QStringLiteral("1:150:0,2:150:0");
    // With no channel active, all of them get the focused time and may jump, so a channel in a gap
    // at 150 can move on to its next recording.
    QTest::newRow("sync, none plays: all jump")
        << true << QList<int>{} << QList<int>{} << QStringLiteral("0:150:1,1:150:1,2:150:1");
    // Channel 0 still has its current recording, channel 1 is stopped, and channel 2 is active but
    // lost its recording, so it alone gets a seek, to the day's end at 1000.
    QTest::newRow("non-sync: stopped channels nothing, lost current to the day end")
        << false << QList<int>{0, 2} << QList<int>{0} << QStringLiteral("2:1000:0");
}

void TestTimelineRules::refreshSeeks()
{
    QFETCH(bool, sync);
    QFETCH(QList<int>, active);
    QFETCH(QList<int>, validCur);
    QList<TlViewData> channels = Channels({{Rec(100, 200)}, {Rec(140, 300)}, {Rec(500, 600)}});
    for (int i = 0; i < channels.size(); ++i) {
        channels[i].curTime = 150;
        // Each channel has one recording, so 0 is the only valid index.
        channels[i].curRecIdx = validCur.contains(i) ? 0 : -1;
    }
    const QMap<int, TlSeekInfo> seeks = TlRecData::GetRefreshDaySeekMap(
        channels, 3, {0, 1, 2}, 0, sync, false, 0, 1000, [&active](int i) { return active.contains(i); });
    QStringList parts;
    // QMap is walked in ascending key order, which makes the joined text the same on every run.
    for (auto it = seeks.constBegin(); it != seeks.constEnd(); ++it) {
        parts << QStringLiteral("%1:%2:%3")
                     .arg(it.key())
                     .arg(it.value().seekTime)
                     .arg(it.value().allowJump ? 1 : 0);
    }
    QTEST(parts.join(QLatin1Char(',')), "expected");
}

void TestTimelineRules::dayBounds_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("diff");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("hours");
    // The hour at which the clock changes, or -1 on a 24-hour day. HourDigit takes the same kind
    // of value to skip or repeat an hour.
    QTest::addColumn<int>("dstHour");
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2024, 3, 31) << 0 << qint64(1711843200) << 24 << -1;
    // Midnight in that zone is one hour before midnight UTC: 1711843200 - 3600. The clock goes
    // from 2 to 3, and the hour reported is 1, the last one before the gap.
    QTest::newRow("23-hour day") << QByteArray("Europe/Berlin") << QDate(2024, 3, 31) << 0
                                 << qint64(1711839600) << 23 << 1;
    // This day still starts in summer time, two hours before midnight UTC, and hour 2 is the one
    // that occurs twice.
    QTest::newRow("25-hour day") << QByteArray("Europe/Berlin") << QDate(2024, 10, 27) << 0
                                 << qint64(1729980000) << 25 << 2;
    QTest::newRow("ordinary day of that zone")
        << QByteArray("Europe/Berlin") << QDate(2024, 6, 1) << 0 << qint64(1717192800) << 24 << -1;
    // The difference is subtracted from the bounds: 1711843200 - 60. The length of the day does
    // not change.
    QTest::newRow("client clock ahead by 60 s")
        << QByteArray("UTC") << QDate(2024, 3, 31) << 60 << qint64(1711843140) << 24 << -1;
    QTest::newRow("after 2038") << QByteArray("UTC") << QDate(2100, 1, 1) << 0 << qint64(4102444800LL) << 24
                                << -1;
}

void TestTimelineRules::dayBounds()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(int, diff);
    QFETCH(qint64, start);
    QFETCH(int, hours);
    const QTimeZone tz(zone);
    // Stops the row when the system has no data for the zone, before bounds are computed from an
    // invalid one.
    QVERIFY(tz.isValid());
    const TlDayBounds day = TlRecData::DayBounds(date, tz, diff);
    QCOMPARE(day.start, start);
    // The length has to follow the clock change: 82800 seconds for 23 hours and 90000 for 25.
    // Adding a fixed 86400 to the start would fail both rows.
    QCOMPARE(day.end - day.start, qint64(hours) * 3600);
    QCOMPARE(day.hours, hours);
    QTEST(day.dstHour, "dstHour");
}

// A push reloads only for command 16, when a group under "event" has a refresh member or its first
// record is marked deleted or complete. Each group holds either an object or an array of records.
void TestTimelineRules::reloadPush_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("reload");
    QTest::newRow("refresh member") << 16 << R"({"event":{"0":{"refresh":{"crvId":0}}}})" << true;
    QTest::newRow("deleted") << 16 << R"({"event":{"0":[{"id":1,"markAsDel":true}]}})" << true;
    QTest::newRow("completed") << 16 << R"({"event":{"0":[{"id":1,"is_complete":true}]}})" << true;
    // One group is enough; the later one, which alone would not reload, must not overwrite the
    // answer.
    QTest::newRow("an earlier element deleted, the last new")
        << 16 << R"({"event":{"0":[{"id":1,"markAsDel":true}],"3":[{"id":2,"blNew":true}]}})" << true;
    QTest::newRow("new only") << 16 << R"({"event":{"0":[{"id":1,"blNew":true,"is_complete":false}]}})"
                              << false;
    // The deleted record stands second in its group, and only the first one is looked at.
    QTest::newRow("only the first record counts")
        << 16 << R"({"event":{"0":[{"id":1},{"id":2,"markAsDel":true}]}})" << false;
    // The text "true" does not count as the flag, just as other types are not converted when
    // recordings are read.
    QTest::newRow("flag of another type")
        << 16 << R"({"event":{"0":[{"id":1,"markAsDel":"true"}]}})" << false;
    QTest::newRow("another command") << 42 << R"({"event":{"0":{"refresh":{}}}})" << false;
    QTest::newRow("no event") << 16 << R"({"x":1})" << false;
    QTest::newRow("event as text") << 16 << R"({"event":"refresh"})" << false;
}

void TestTimelineRules::reloadPush()
{
    QFETCH(int, cmd);
    QFETCH(QString, data);
    QTEST(TlRecData::IsReloadPush(cmd, Parse(data.toUtf8().constData())), "reload");
}

void TestTimelineRules::layoutList()
{
    // The index and the id differ for most entries, so mixing them up shows in the checks below.
    // The types 0 and -3 and the appType 0 are the special cases.
    Json::Value list = Parse(R"([
        {"id":5,"name":"zeta","type":4},
        {"id":2,"name":"beta","type":4,"isDefault":true},
        {"id":3,"name":"alpha","type":0},
        {"id":4,"name":"gamma","type":9,"isDefault":true,"appType":0},
        {"id":1,"name":"delta","type":-3}
    ])");
    // Two entries carry isDefault; the answer is the earlier one, which is also the one without
    // appType 0.
    QCOMPARE(TlLayoutList::GetDefaultLayoutId(list), 2);
    QCOMPARE(TlLayoutList::GetDefaultLayoutId(Parse("[]")), -1);
    QVERIFY(TlLayoutList::IsLayoutExist(list, 4));
    QVERIFY(!TlLayoutList::IsLayoutExist(list, -1));
    QVERIFY(!TlLayoutList::IsLayoutExist(list, 9));
    // -1 asks for the default layout, id 2 at index 1. An unknown id such as 9 gives index 0
    // instead, so this call alone does not tell whether a layout exists.
    QCOMPARE(TlLayoutList::GetLayoutIdx(list, -1), 1);
    QCOMPARE(TlLayoutList::GetLayoutIdx(list, 9), 0);
    // An id that has disappeared falls back to the default layout, while an id still in the list
    // is kept.
    QCOMPARE(TlLayoutList::ChooseLayout(list, 9), 2);
    QCOMPARE(TlLayoutList::ChooseLayout(list, 4), 4);
    QList<int> timeline;
    QList<int> others;
    TlLayoutList::SplitByAppType(list, timeline, others);
    // The split returns positions in the list, not ids: index 3 is the layout with appType 0. The
    // positions are valid only until the list is sorted or replaced.
    QCOMPARE(timeline, (QList<int>{0, 1, 2, 4}));
    QCOMPARE(others, QList<int>{3});
    // Index 2 has type 0 and index 4 a negative type, and neither is listable.
    QVERIFY(!TlLayoutList::IsListable(list[2]));
    QVERIFY(!TlLayoutList::IsListable(list[4]));
    // The first stays first whatever its name; the others by the comparison.
    auto byName = [](const Json::Value &a, const Json::Value &b) {
        return a["name"].asString() < b["name"].asString();
    };
    // Sorts in place, so it has to come after the checks that use positions. The entry "zeta"
    // would be last by name but keeps its place at the front.
    TlLayoutList::SortLayoutList(list, byName);
    QStringList names;
    for (const Json::Value &layout : list) {
        names << QString::fromStdString(layout["name"].asString());
    }
    QCOMPARE(names, (QStringList{"zeta", "alpha", "beta", "delta", "gamma"}));
    Json::Value one = Parse(R"([{"id":1}])");
    // With a single layout there is nothing behind the first to sort, and the list must come
    // through whole.
    TlLayoutList::SortLayoutList(one, byName);
    QCOMPARE(one.size(), 1u);
}

void TestTimelineRules::layoutChange_data()
{
    QTest::addColumn<bool>("restorePending");
    QTest::addColumn<int>("curId");
    QTest::addColumn<QString>("oldList");
    QTest::addColumn<QString>("newList");
    QTest::addColumn<bool>("changed");
    const QString list = QStringLiteral(R"([{"id":1,"type":4},{"id":2,"type":9}])");
    QTest::newRow("same JSON") << false << 2 << list << list << false;
    // Only the entry with the shown id is compared, so a change to layout 1 does not disturb
    // layout 2.
    QTest::newRow("another layout changed")
        << false << 2 << list << QStringLiteral(R"([{"id":1,"type":1},{"id":2,"type":9}])") << false;
    QTest::newRow("shown layout changed")
        << false << 2 << list << QStringLiteral(R"([{"id":1,"type":4},{"id":2,"type":16}])") << true;
    // A layout that is missing from the new list counts as changed.
    QTest::newRow("shown layout gone")
        << false << 2 << list << QStringLiteral(R"([{"id":1,"type":4}])") << true;
    // With no layout on show, or with a restore pending, equal lists still count as changed.
    QTest::newRow("nothing shown") << false << -1 << list << list << true;
    QTest::newRow("restore pending") << true << 2 << list << list << true;
    QTest::newRow("no old list") << false << 2 << QStringLiteral("null") << list << true;
}

void TestTimelineRules::layoutChange()
{
    QFETCH(bool, restorePending);
    QFETCH(int, curId);
    QFETCH(QString, oldList);
    QFETCH(QString, newList);
    QTEST(TlLayoutList::IsShownLayoutChanged(restorePending, curId, Parse(oldList.toUtf8().constData()),
                                             Parse(newList.toUtf8().constData())),
          "changed");
}

void TestTimelineRules::cells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QRect>>("cells");
    QTest::newRow("two") << QStringLiteral("0,0,1,1,1,0,1,1")
                         << QList<QRect>{QRect(0, 0, 1, 1), QRect(1, 0, 1, 1)};
    // A merged cell has no size but keeps its entry, so the position in the list goes on matching
    // the channel number.
    QTest::newRow("merged away") << QStringLiteral("0,0,2,2,0,0,0,0")
                                 << QList<QRect>{QRect(0, 0, 2, 2), QRect(0, 0, 0, 0)};
    // The empty part is dropped rather than read as 0, so the first cell is 0,0,1,1. The two
    // numbers left over do not fill a group of four and make no cell.
    QTest::newRow("empty parts and a tail")
        << QStringLiteral("0,,0,1,1,5,5") << QList<QRect>{QRect(0, 0, 1, 1)};
    QTest::newRow("empty") << QString() << QList<QRect>{};
}

void TestTimelineRules::cells()
{
    QFETCH(QString, text);
    QFETCH(QList<QRect>, cells);
    const QList<QRect> got = TlLayoutList::CellsOf(text);
    // A failed comparison leaves the test, so the loop never indexes past the end of the expected
    // list.
    QCOMPARE(got.size(), cells.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].x(), cells[i].x());
        QCOMPARE(got[i].width(), cells[i].width());
        QCOMPARE(got[i].height(), cells[i].height());
    }
}

// The span is what the window shows at once, and the scroll maximum is the day's hours minus the
// span, for example 24 - 8 = 16. The last scroll position therefore ends exactly at the day's end.
void TestTimelineRules::zoomLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("dayHours");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("largeStep");
    QTest::addColumn<int>("scrollMax");
    QTest::newRow("0, 24 h") << 0 << 24 << 24 << 24 << 1 << 0;
    // At level 0 the span and the divisions follow the real length of the day, so a 25-hour day is
    // still shown whole with one division per hour.
    QTest::newRow("0, 25 h") << 0 << 25 << 25 << 25 << 1 << 0;
    QTest::newRow("0, 23 h") << 0 << 23 << 23 << 23 << 1 << 0;
    QTest::newRow("1") << 1 << 24 << 12 << 24 << 2 << 12;
    // 8 hours in 32 divisions are 15 minutes each, and 4 of them make the hour of a large tick.
    // The other levels work the same way: 10 minutes times 6, or 5 minutes times 12.
    QTest::newRow("2") << 2 << 24 << 8 << 32 << 4 << 16;
    QTest::newRow("3") << 3 << 24 << 4 << 24 << 6 << 20;
    QTest::newRow("4") << 4 << 24 << 2 << 12 << 6 << 22;
    QTest::newRow("5") << 5 << 24 << 1 << 12 << 12 << 23;
    QTest::newRow("5 on a 25-hour day") << 5 << 25 << 1 << 12 << 12 << 24;
    QTest::newRow("beyond 5 clamps") << 9 << 24 << 1 << 12 << 12 << 23;
}

void TestTimelineRules::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(int, dayHours);
    const TlZoomLevel z = TlTimeScale::Level(level, dayHours);
    QTEST(z.spanHours, "span");
    QTEST(z.divisions, "divisions");
    QTEST(z.largeStep, "largeStep");
    // The level is limited here before the call; only Level is tested with the raw 9.
    QTEST(TlTimeScale::ScrollMaximum(std::min(level, 5), dayHours), "scrollMax");
}

void TestTimelineRules::minuteMarks_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("marks");  // of the ticks 0 .. divisions
    // 60 minutes in 12 divisions are 5 minutes per tick. The ticks 0 and 12 are full hours, which
    // carry hour digits, so they give -1.
    QTest::newRow("1 h: every 5 minutes")
        << 5 << QList<int>{-1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, -1};
    QTest::newRow("2 h: every 10 minutes, the middle hour large")
        << 4 << QList<int>{-1, 10, 20, 30, 40, 50, -1, 10, 20, 30, 40, 50, -1};
    // 4 hours in 24 divisions have ticks every 10 minutes too, but they get no minute text. The 25
    // entries are the ticks 0 to 24, both ends included.
    QTest::newRow("4 h: too close") << 3 << QVector<int>(25, -1).toList();
    QTest::newRow("the day: none") << 0 << QVector<int>(25, -1).toList();
}

void TestTimelineRules::minuteMarks()
{
    QFETCH(int, level);
    QFETCH(QList<int>, marks);
    const TlZoomLevel z = TlTimeScale::Level(level, 24);
    QList<int> got;
    // The row sets how many ticks are asked for, one more than the divisions, so the closing tick
    // is covered.
    for (int i = 0; i < marks.size(); ++i) {
        got << TlTimeScale::MinuteMark(i, z);
    }
    QCOMPARE(got, marks);
}

void TestTimelineRules::hourDigits_data()
{
    QTest::addColumn<int>("dayHours");
    QTest::addColumn<int>("dstHour");
    QTest::addColumn<QList<int>>("digits");  // of i = 0 .. 5
    // On a 24-hour day the change hour is ignored, even when one is given.
    QTest::newRow("24") << 24 << 2 << QList<int>{0, 1, 2, 3, 4, 5};
    // The hour 2 occurs twice, so from index 3 on the digit is one less than the index.
    QTest::newRow("25, change at 2") << 25 << 2 << QList<int>{0, 1, 2, 2, 3, 4};
    // The hour 2 is missing, so from index 2 on the digit is one more than the index.
    QTest::newRow("23, change at 1") << 23 << 1 << QList<int>{0, 1, 3, 4, 5, 6};
}

void TestTimelineRules::hourDigits()
{
    QFETCH(int, dayHours);
    QFETCH(int, dstHour);
    QFETCH(QList<int>, digits);
    for (int i = 0; i < digits.size(); ++i) {
        QCOMPARE(TlTimeScale::HourDigit(i, dayHours, dstHour), digits[i]);
    }
    // Level 2 scrolled to 10: digits 10 to 18 show, 32 divisions with a large tick every 4.
    for (int i = 0; i < TlTimeScale::kDigitCount; ++i) {
        // Both ends show: a window of 8 hours has 9 digits, the last one standing on its lower
        // edge.
        QCOMPARE(TlTimeScale::IsDigitVisible(i, 10, 8), i >= 10 && i <= 18);
    }
    // A height of 801 rows has 800 steps between the first and the last: (14 - 10) * 800 / 8 =
    // 400.
    QCOMPARE(TlTimeScale::DigitOffset(14, 10, 8, 801), 400);
    // The ticks begin 29 rows down, so tick 16 of 32 lies at 29 + 400 = 429 and the last one at 29
    // + 800 = 829.
    QCOMPARE(TlTimeScale::TickY(0, 32, 801), 29);
    QCOMPARE(TlTimeScale::TickY(16, 32, 801), 429);
    QCOMPARE(TlTimeScale::TickY(32, 32, 801), 829);
    QVERIFY(TlTimeScale::IsLargeTick(8, 4));
    QVERIFY(!TlTimeScale::IsLargeTick(9, 4));
}

void TestTimelineRules::pixelsAndTimes_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("span");
    QTest::addColumn<qint64>("time");
    // The slider from row 23 (handle 14) and 614 high: 600 usable rows for the span.
    const qint64 day = 4102444800LL;  // after 2038: no 32-bit wrap
    // Half the handle is above its middle, so the first usable row is 23 + 14 / 2 = 30, which is
    // the start of the window.
    QTest::newRow("top") << 30 << 0 << 24 << day;
    QTest::newRow("above the top: the window start") << 0 << 0 << 24 << day;
    // 300 of 600 rows are half the span, and half of 24 hours is 43200 seconds.
    QTest::newRow("middle of the day") << 330 << 0 << 24 << day + 43200;
    // The window starts at hour 10, so 36000 seconds come first, and half of the one-hour span
    // adds 1800.
    QTest::newRow("scrolled, one hour") << 330 << 10 << 1 << day + 36000 + 1800;
    // 900 rows at 600 per day are one and a half days. The top is limited but the bottom is not,
    // so a caller that needs a time within the day has to check the end itself.
    QTest::newRow("below the end: not clamped") << 930 << 0 << 24 << day + 86400 + 43200;
}

void TestTimelineRules::pixelsAndTimes()
{
    QFETCH(int, y);
    QFETCH(int, first);
    QFETCH(int, span);
    QFETCH(qint64, time);
    const qint64 day = 4102444800LL;
    QCOMPARE(TlTimeScale::TimeAtY(y, day, first, span, 23, 614, 14), time);
    // And back: the slider value of that time on a slider of the span's seconds.
    const int max = span * 3600;
    // In the last row the value comes to 129600, above the slider's maximum of 86400: this way
    // back is not limited at the end either.
    const int value = TlTimeScale::SliderValueOf(time, day, first, span, max);
    QCOMPARE(static_cast<qint64>(value), qMax<qint64>(0, time - day - first * 3600));
}

void TestTimelineRules::barSpans()
{
    const qint64 day = 100000;
    // A recording from before midnight, one of an unselected mode, two inside, one past the window.
    QList<TlRecInfo> recs{Rec(day - 1800, day + 1200), Rec(day + 2000, day + 3000),
                          Rec(day + 3600, day + 7200), Rec(day + 10000, day + 11000),
                          Rec(day + 36000, day + 37000)};
    // The mode function of the first call refuses 6, so the recording at 2000 is left out there
    // and returns in the second call.
    recs[1].recordType = 6;
    // The entries of type 0 make no bar, and the last one starts at 30000, after the window's
    // 28800. That leaves the two of types 1 and 2.
    const QVector<RecordingMap> events{
        {0, 0, 0}, {100, 200, 1}, {0, 50, 0}, {5000, 6000, 2}, {30000, 31000, 1}};
    const TlBarSpans spans =
        TlTimeScale::BarSpans(recs, events, day, 0, 28800, [](int mode) { return mode != 6; });
    QCOMPARE(spans.recordings.size(), 3);
    // The spans are offsets from the day's start and are not cut to the window: a recording from
    // before midnight keeps its negative start, and whoever draws it has to clip it.
    QCOMPARE(spans.recordings[0], qMakePair(qint64(-1800), qint64(1200)));
    QCOMPARE(spans.recordings[2], qMakePair(qint64(10000), qint64(11000)));
    QCOMPARE(spans.events.size(), 2);
    QCOMPARE(spans.events[1].eventType, 2);
    // A window after the first hour leaves out what stops at its start.
    const TlBarSpans later = TlTimeScale::BarSpans(recs, events, day, 1200, 28800, nullptr);
    QCOMPARE(later.recordings.first().first, qint64(2000));
}

// The tests call only static functions and plain data types, so a core application is enough to
// run them.
QTEST_GUILESS_MAIN(TestTimelineRules)
#include "tst_TimelineRules.moc"
