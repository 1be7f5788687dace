// The recording index and the search run of the smart-search window: the day reply read into the
// day's recordings (stop adjustment, short and still-recording items, the midnight cut, the order,
// a hostile "total" and event map, the download name's first part), the position kept on a refresh,
// the month reply, the request parameters of a camera behind a recording server, the seek targets,
// hits merged into clips with their margins, clip titles, and a search on a scripted playback cell
// (results dropped while the player changes, a frame reported twice, pause during a hit).

#include <QStandardItem>
#include <QtTest>

#include <json/json.h>

#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/SSHitTracker.h"
#include "apps/smartsearch/SSRecIndex.h"
#include "apps/smartsearch/SmartSearchDefs.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/testsupport/FakeSSViewTrio.h"
#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Seconds since the epoch. The tests of the day reply write their times as offsets from kDay or
// kEnd and hand both bounds to the reader, so expected values can be worked out by hand.
constexpr qint64 kDay = 1700000000;  // a day start
constexpr qint64 kEnd = kDay + 86400;

// Takes any JSON value, not only objects: the rows below also feed it a bare number, a quoted
// string or an array. The parser's result is not checked here, so a literal has to be valid JSON.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// One recording as the server lists it, with times in epoch seconds. The optional keys that
// recordFields covers, such as "id_on_RecServer" or "archived", are left out, so a test adds them
// itself.
Json::Value Rec(int id, qint64 start, qint64 stop, bool recording = false, int mode = 1)
{
    Json::Value rec;
    rec["id"] = id;
    rec["startTime"] = Json::Int64(start);
    rec["stopTime"] = Json::Int64(stop);
    rec["is_recording"] = recording;
    rec["record_type"] = mode;
    rec["name"] = "cam/" + std::to_string(id) + ".mp4";
    return rec;
}

// A reply of one camera with one section whose events are newest first.
Json::Value Reply(const QList<Json::Value> &oldestFirst)
{
    Json::Value section;
    // "total" agrees with the array here; hostileSection overwrites it to see what happens when
    // the two differ.
    section["total"] = int(oldestFirst.size());
    section["filePrefix"] = "Door";
    // Set explicitly so that an empty list still gives an empty array instead of a missing key.
    section["event"] = Json::Value(Json::arrayValue);
    // The index is signed, so an empty list starts at -1 and the loop is skipped.
    for (int i = oldestFirst.size() - 1; i >= 0; --i) {
        section["event"].append(oldestFirst[i]);
    }
    Json::Value reply;
    // Indexing a null value turns it into an array, so this builds the nesting [[section]]: the
    // first section of the first camera.
    reply["cameras"][0][0] = section;
    return reply;
}

// The request content that goes with Reply(): its one camera, 7, is the one whose recordings stand
// in cameras[0]. The tests of ReadDay pass the same 7 as camera id.
Json::Value Content()
{
    return Parse(R"([{"crvId":0,"mountId":0,"camGrpId":0,"camList":[7]}])");
}

// A recording as the index holds it after reading, for tests that start from a finished list and
// need no JSON. Camera 7 matches Content().
SSEventInfo Event(int id, qint64 start, qint64 stop, int mode = 1)
{
    SSEventInfo e;
    e.cameraId = 7;
    e.recordingId = id;
    e.start = start;
    e.stop = stop;
    e.recordingType = mode;
    return e;
}

// One analysis result for a frame. A detection is expressed only by a non-empty objectRects; the
// time is counted in milliseconds from the start of the recording, as the 15000 in scriptedSearch
// shows.
sDetectResult Result(qint64 frameMs, bool detected)
{
    sDetectResult r;
    r.lastTimeMs = frameMs;
    if (detected) {
        r.objectRects.push_back(QRect(1, 1, 4, 4));
    }
    return r;
}

}  // namespace

// Qt Test runs initTestCase first and cleanupTestCase last, and calls a slot named x_data before
// x, running x once per row. The tests share just the main dialog and the time zone, so they don't
// depend on each other's order.
class TestSSSearchRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_zone = qgetenv("TZ");
        // A fixed zone makes local days and clip titles independent of the machine. It is set
        // before the environment and the stores are initialised, so that they already start up in
        // it.
        qputenv("TZ", "Europe/Berlin");
        QVERIFY(InitKitTestEnv());
        // The stores have to exist before the time source and the session are fetched from them in
        // the next lines.
        GlobalStore::InitGlobalStore();
        GlobalStore::GetTimeInfo()->SetTimeSource(true);
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
        // One screen of 1600 x 1000; scriptedSearch places its window on it through GetScreen(0).
        m_main = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 0);
        m_main->show();
    }
    void cleanupTestCase()
    {
        // Also runs when initTestCase failed early; m_main is then still null and the delete does
        // nothing.
        delete m_main;
        qputenv("TZ", m_zone);
    }

    // ---- The day reply ----
    void dayReply_data()
    {
        // Items get the ids 1, 2, ... in the order of this list. An item still recording loses 30
        // s at its end: 100 to 120 would stop at 90, before its start, and drops out, while 200 to
        // 300 becomes 200 to 270. In the last row the later item comes first, so Reply() puts the
        // older one at the front of the array, and the result must still be oldest first: id 2,
        // then id 1.
        QTest::addColumn<QList<qint64>>("times");   // start, stop, recording (0/1) per item
        QTest::addColumn<QList<qint64>>("listed");  // id, start, stop per listed item
        QTest::newRow("2 s not listed, 3 s listed")
            << QList<qint64>{kDay + 10, kDay + 12, 0, kDay + 20, kDay + 23, 0}
            << QList<qint64>{2, kDay + 20, kDay + 23};
        QTest::newRow("still recording: 20 s drops, 100 s ends 30 s early")
            << QList<qint64>{kDay + 100, kDay + 120, 1, kDay + 200, kDay + 300, 1}
            << QList<qint64>{2, kDay + 200, kDay + 270};
        QTest::newRow("across midnight ends at the day end")
            << QList<qint64>{kEnd - 30, kEnd + 600, 0} << QList<qint64>{1, kEnd - 30, kEnd};
        QTest::newRow("oldest first whatever the server's order")
            << QList<qint64>{kDay + 500, kDay + 600, 0, kDay + 100, kDay + 200, 0}
            << QList<qint64>{2, kDay + 100, kDay + 200, 1, kDay + 500, kDay + 600};
    }
    void dayReply()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(QList<qint64>, listed);
        QList<Json::Value> recs;
        // Steps through complete triples only; i / 3 + 1 gives the first triple id 1, the second
        // id 2.
        for (int i = 0; i + 2 < times.size(); i += 3) {
            recs << Rec(i / 3 + 1, times[i], times[i + 1], times[i + 2] != 0);
        }
        const SSRecIndex::Day day = SSRecIndex::ReadDay(Content(), Reply(recs), 7, QStringLiteral("Lobby"), kDay, kEnd);
        // Compared before the loop, because a failed QCOMPARE leaves the function and so keeps the
        // loop from reading beyond the expected list.
        QCOMPARE(int(day.recordings.size()) * 3, listed.size());
        for (int i = 0; i < int(day.recordings.size()); ++i) {
            QCOMPARE(qint64(day.recordings[i].recordingId), listed[i * 3]);
            QCOMPARE(day.recordings[i].start, listed[i * 3 + 1]);
            QCOMPARE(day.recordings[i].stop, listed[i * 3 + 2]);
            QCOMPARE(day.recordings[i].cameraId, 7);
            QCOMPARE(day.recordings[i].filePrefix, QStringLiteral("Door"));
        }
    }

    // The first part of a hit's download name: the server's prefix, else the camera's name.
    void downloadNameBase_data()
    {
        // The value is JSON text, so "" with its quotes is a non-empty QString and means a prefix
        // that is present but empty, while QString() means that the key is absent. A number, 12,
        // counts as no prefix and falls back to the camera's name.
        QTest::addColumn<QString>("prefix");  // the section's "filePrefix" as JSON, empty: none
        QTest::addColumn<QString>("base");
        QTest::newRow("a prefix of the server") << R"("Door")" << "Door";
        QTest::newRow("an empty prefix") << R"("")" << "Lobby";
        QTest::newRow("no prefix") << QString() << "Lobby";
        QTest::newRow("a prefix of another type") << "12" << "Lobby";
    }
    void downloadNameBase()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, base);
        Json::Value reply = Reply({Rec(1, kDay + 10, kDay + 20)});
        // A reference into the reply, so the changes below reach the document passed to ReadDay.
        // The default "Door" goes first; otherwise the row without a prefix would still find it.
        Json::Value &section = reply["cameras"][0][0];
        section.removeMember("filePrefix");
        if (!prefix.isEmpty()) {
            section["filePrefix"] = Parse(prefix.toUtf8().constData());
        }
        const SSRecIndex::Day day = SSRecIndex::ReadDay(Content(), reply, 7, QStringLiteral("Lobby"), kDay, kEnd);
        QCOMPARE(int(day.recordings.size()), 1);
        QCOMPARE(day.recordings[0].filePrefix, base);
    }

    void hostileSection_data()
    {
        // The map holds [count, type] runs laid end to end, each count worth 5 s. [10,0] covers 0
        // to 50 and gives no span, as type 0 is not listed; [20,1] then covers 50 to 150. The huge
        // run is cut at 86400, which leaves no room for [5,1] after it. A negative count is
        // skipped without moving the offset, so [2,3] still begins at 0 and ends at 10.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("spans");  // start, end, type
        QTest::newRow("event map") << "2"
                                   << "[[10,0],[20,1]]" << 2 << QList<int>{50, 150, 1};
        QTest::newRow("total beyond the array") << "99"
                                                << "[]" << 2 << QList<int>{};
        QTest::newRow("negative total") << "-5"
                                        << "[]" << 2 << QList<int>{};
        QTest::newRow("total of another type") << "\"2\""
                                               << "[[\"x\",1],[3,\"y\"],7]" << 2 << QList<int>{};
        QTest::newRow("total below the array") << "1"
                                               << "[]" << 1 << QList<int>{};
        QTest::newRow("huge counts cut to the day")
            << "2"
            << "[[0,0],[18446744073709551615,2],[5,1]]" << 2 << QList<int>{0, 86400, 2};
        QTest::newRow("negative count skipped") << "2"
                                                << "[[-4,1],[2,3]]" << 2 << QList<int>{0, 10, 3};
    }
    void hostileSection()
    {
        QFETCH(QString, total);
        QFETCH(QString, map);
        QFETCH(int, count);
        QFETCH(QList<int>, spans);
        // Two recordings are always sent. Only a valid "total" below that number shortens the
        // list; one that is too large, negative or of another type leaves both.
        Json::Value reply = Reply({Rec(1, kDay + 10, kDay + 20), Rec(2, kDay + 30, kDay + 40)});
        reply["cameras"][0][0]["total"] = Parse(total.toUtf8().constData());
        reply["cameras"][0][0]["event_map"] = Parse(map.toUtf8().constData());
        const SSRecIndex::Day day = SSRecIndex::ReadDay(Content(), reply, 7, QStringLiteral("Lobby"), kDay, kEnd);
        QCOMPARE(int(day.recordings.size()), count);
        // Each span takes three expected numbers. As with the recordings, the size check keeps the
        // loop inside the list.
        QCOMPARE(day.spans.size() * 3, spans.size());
        for (int i = 0; i < day.spans.size(); ++i) {
            QCOMPARE(day.spans[i].startOffset, spans[i * 3]);
            QCOMPARE(day.spans[i].endOffset, spans[i * 3 + 1]);
            QCOMPARE(day.spans[i].eventType, spans[i * 3 + 2]);
        }
    }

    void recordFields()
    {
        Json::Value rec = Rec(5, kDay + 10, kDay + 70);
        // Takes precedence over "id": the recording was built with 5 and must come out as 905.
        rec["id_on_RecServer"] = 905;
        // Scaled by 1024 on reading, so 3 becomes 3072.
        rec["event_size"] = 3;
        rec["video_type"] = 3;
        rec["img_width"] = "640";  // another type: missing
        rec["archived"] = true;
        SSEventInfo info;
        QVERIFY(SSRecIndex::ParseRecData(rec, kEnd, info));
        // A field of the wrong type does not reject the recording: ParseRecData still returns
        // true, and imageWidth ends up 0.
        QCOMPARE(info.recordingId, 905);
        QCOMPARE(info.size, qint64(3072));
        QCOMPARE(info.videoType, 3);
        QCOMPARE(info.imageWidth, 0);
        QVERIFY(info.archived);
        // A table row is dated after 2038.
        QVERIFY(SSRecIndex::ParseRecData(Rec(6, Q_INT64_C(4102444800), Q_INT64_C(4102444900)),
                                         Q_INT64_C(4102531200), info));
        // 4102444800 is above 2147483647, the largest signed 32-bit value, so the start survives
        // only if it stays 64 bits wide all the way.
        QCOMPARE(info.start, Q_INT64_C(4102444800));
    }

    void keepPosition_data()
    {
        // With current 2, the old next was 22, which is gone; the first later recording is 3, at
        // index 2. With current 22, the position itself moves on to 3, and next must not name the
        // same entry again, so it becomes -1 although 3 was the old next and still exists.
        QTest::addColumn<int>("oldCurrent");  // recording id, 0 none
        QTest::addColumn<int>("current");     // index in the new list, -1 none
        QTest::addColumn<int>("next");
        QTest::newRow("same recording") << 2 << 1 << 2;
        QTest::newRow("vanished: the next later one") << 22 << 2 << -1;
        QTest::newRow("none before") << 0 << -1 << -1;
    }
    void keepPosition()
    {
        QFETCH(int, oldCurrent);
        QFETCH(int, current);
        QFETCH(int, next);
        // The old list held 1, 2, 22 (at 250), 3; the new one 1, 2, 3.
        const SSRecIndex::EventList old{Event(1, 0, 100), Event(2, 100, 200), Event(22, 250, 260),
                                        Event(3, 300, 400)};
        const SSRecIndex::EventList fresh{Event(1, 0, 100), Event(2, 100, 200), Event(3, 300, 400)};
        // Gives end() for an id that is not in the old list, which is how the row with id 0
        // expresses that there was no position.
        auto at = [&](int id) {
            return std::find_if(old.begin(), old.end(),
                                [id](const SSEventInfo &e) { return e.recordingId == id; });
        };
        const auto cur = at(oldCurrent);
        // end() must not be advanced, so without a current entry there is no next one either.
        const auto nxt = cur == old.end() ? old.end() : cur + 1;
        // The marks are taken from the old list and looked up in the new one, so iterators of the
        // old list are never compared with those of the new.
        const QPair<int, int> kept =
            SSRecIndex::KeepPosition(fresh, SSRecIndex::MarkOf(old, cur), SSRecIndex::MarkOf(old, nxt));
        QCOMPARE(kept.first, current);
        QCOMPARE(kept.second, next);
    }

    void month()
    {
        QVector<bool> days;
        qint64 first = 0;
        // Two entries are too few for a month: the reply is refused as a whole, and the output
        // vector stays empty.
        QVERIFY(!SSRecIndex::ReadMonth(Parse(R"({"available_day":[1,1],"search_time":5})"), &days, &first));
        QVERIFY(days.isEmpty());
        Json::Value reply = Parse(R"({"search_time":1700000000})");
        // Appending to the missing key creates the array. Entry 3 is the number 1 and counts as
        // available; entry 4 is the JSON value true, which does not count, so exactly one day is
        // expected.
        for (int i = 0; i < 42; ++i) {
            reply["available_day"].append(i == 3   ? Json::Value(1)
                                          : i == 4 ? Json::Value(true)
                                                   : Json::Value(0));
        }
        QVERIFY(SSRecIndex::ReadMonth(reply, &days, &first));
        QCOMPARE(days.count(true), 1);
        QVERIFY(days[3]);
        // "search_time" of the reply is handed back as the first day's time.
        QCOMPARE(first, kDay);
    }

    void requestParameters()
    {
        BorvDevInfo camera(QStringLiteral("Far"));
        // The two ids differ on purpose, so the result tells which one went into the request: with
        // a crvId other than 0 it is idOnRec (4), with crvId 0 it is the camera's own id (40).
        camera.id = 40;
        camera.idOnRec = 4;
        camera.crvId = 3;
        camera.mountId = 0;
        const Json::Value day = SSRecIndex::DayParams(camera, kDay, kEnd);
        QCOMPARE(day["content"][0]["camList"][0].asInt(), 4);
        QCOMPARE(day["content"][0]["crvId"].asInt(), 3);
        QCOMPARE(day["from"].asInt64(), kDay);
        // Asks for 60 days, but the request carries 42. Unlike the day request, "content" is here
        // a string holding JSON text, with the key spelled "camlist", so it is compared as text.
        const Json::Value month = SSRecIndex::MonthParams(camera, kDay, 60);
        QCOMPARE(QString::fromStdString(month["content"].asString()),
                 QStringLiteral(R"([{"camlist":[4],"crvId":3,"mountId":0}])"));
        QCOMPARE(month["day_count"].asInt(), 42);
        // The same camera again, now directly on the server: just the crvId changes, and the id in
        // the list goes from 4 to 40.
        camera.crvId = 0;
        QCOMPARE(SSRecIndex::DayParams(camera, kDay, kEnd)["content"][0]["camList"][0].asInt(), 40);
        QCOMPARE(SSRecIndex::CameraListParams(40)["camIdList"].asInt(), 40);
    }

    void seekTarget_data()
    {
        // kEnd as target means that there is nothing to seek to. A time inside a recording is
        // kept; a time in a gap moves to the next start only with jump set. With next set, 150
        // goes to 300 although it lies inside a recording. When type 2 is skipped, the jump from
        // 250 passes over the recording at 300 and lands on 500.
        QTest::addColumn<qint64>("time");
        QTest::addColumn<bool>("jump");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("skipMode2");
        QTest::addColumn<qint64>("target");
        QTest::newRow("inside") << kDay + 150 << false << false << false << kDay + 150;
        QTest::newRow("between, no jump") << kDay + 250 << false << false << false << kEnd;
        QTest::newRow("between, jump") << kDay + 250 << true << false << false << kDay + 300;
        QTest::newRow("next start") << kDay + 150 << false << true << false << kDay + 300;
        QTest::newRow("skipped mode") << kDay + 250 << true << false << true << kDay + 500;
        QTest::newRow("after the last") << kDay + 700 << true << false << false << kEnd;
    }
    void seekTarget()
    {
        QFETCH(qint64, time);
        QFETCH(bool, jump);
        QFETCH(bool, next);
        QFETCH(bool, skipMode2);
        QFETCH(qint64, target);
        // The gaps from 200 to 300 and from 400 to 500 serve the rows between recordings; only the
        // middle recording has type 2, the one that the filter can skip.
        const SSRecIndex::EventList list{Event(1, kDay + 100, kDay + 200),
                                         Event(2, kDay + 300, kDay + 400, 2),
                                         Event(3, kDay + 500, kDay + 600)};
        QCOMPARE(SSRecIndex::TargetSeekTime(
                     list, {time, jump}, next, kEnd,
                     [skipMode2](const SSEventInfo &e) { return skipMode2 && e.recordingType == 2; }),
                 target);
        // The stop is exclusive: 200 no longer belongs to recording 1, and since it falls into the
        // gap, the search yields the next recording, 2. The result can be dereferenced because
        // later recordings exist.
        QCOMPARE(SSRecIndex::FindRecording(list, kDay + 200)->recordingId, 2);
    }

    // ---- Hits to clips ----
    void hits_data()
    {
        // A clip opens at the first detected frame minus the margin and closes at the last
        // detected frame plus the margin, both kept within 0 to 60000. The margin is 10 s for type
        // 1, 15 s for type 3 and 0 without a length. So 3000 opens at 0, not -7000, and closes at
        // 13000; 55000 opens at 45000 and closes at 60000 instead of 65000. The frame without a
        // detection triggers the close but does not set its time.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("hasLength");
        QTest::addColumn<QList<int>>("frames");  // ms, detected (0/1) pairs
        QTest::addColumn<QList<int>>("steps");   // kind, ms pairs of the non-empty steps
        QTest::newRow("hit 3 s in starts at 0")
            << 1 << true << QList<int>{3000, 1, 4000, 0, 11000, 0}
            << QList<int>{SSHitTracker::OPEN, 0, SSHitTracker::CLOSE, 13000};
        QTest::newRow("same frame twice counts once")
            << 1 << true << QList<int>{20000, 1, 20000, 1, 21000, 0, 21000, 0}
            << QList<int>{SSHitTracker::OPEN, 10000, SSHitTracker::CLOSE, 30000};
        QTest::newRow("foreign object margin")
            << 3 << true << QList<int>{30000, 1, 31000, 0}
            << QList<int>{SSHitTracker::OPEN, 15000, SSHitTracker::CLOSE, 45000};
        QTest::newRow("no length: no margin")
            << 1 << false << QList<int>{30000, 1, 31000, 0}
            << QList<int>{SSHitTracker::OPEN, 30000, SSHitTracker::CLOSE, 30000};
        QTest::newRow("end cut to the recording")
            << 1 << true << QList<int>{55000, 1, 56000, 0}
            << QList<int>{SSHitTracker::OPEN, 45000, SSHitTracker::CLOSE, 60000};
    }
    void hits()
    {
        QFETCH(int, type);
        QFETCH(bool, hasLength);
        QFETCH(QList<int>, frames);
        QFETCH(QList<int>, steps);
        // One tracker for the whole row, since it has to remember between frames whether a hit is
        // open and when it was last seen.
        SSHitTracker tracker;
        QList<int> got;
        for (int i = 0; i + 1 < frames.size(); i += 2) {
            const SSHitTracker::Step step = tracker.Update(frames[i], frames[i + 1] != 0, false,
                                                           SSHitTracker::Margin(hasLength, type), 0, 60000);
            // Most frames change nothing and return NONE; leaving those out lets the rows list
            // only the opens and closes.
            if (step.kind != SSHitTracker::NONE) {
                got << step.kind << int(step.timeMs);
            }
        }
        QCOMPARE(got, steps);
    }

    void titles_data()
    {
        // Today's date is passed to Title as an argument, so the rows stay valid on whatever day
        // the test runs. Only today and yesterday get a word in place of the date; two days back
        // already uses the full date and time.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("title");
        const QDate today(2026, 3, 10);
        QTest::newRow("today") << today << StrTable::LoadStr(StrTable::common_today) + " 14:03:05";
        QTest::newRow("yesterday") << today.addDays(-1)
                                   << StrTable::LoadStr(StrTable::common_yesterday) + " 14:03:05";
        QTest::newRow("earlier") << today.addDays(-2)
                                 << DateTimeFormatter::DateTime2DateTimeSecStr(
                                        QDateTime(today.addDays(-2), QTime(14, 3, 5)), true);
    }
    void titles()
    {
        QFETCH(QDate, date);
        QFETCH(QString, title);
        QCOMPARE(SSHitTracker::Title(QDateTime(date, QTime(14, 3, 5)), QDate(2026, 3, 10)), title);
    }

    // ---- A search on a scripted cell ----
    void scriptedSearch()
    {
        // The test keeps this pointer after handing the cell to the window, because it then plays
        // the part of the player: it completes the change of recording and emits the results
        // itself.
        auto *trio = new FakeSSViewTrio;
        // Destroyed when the function ends, also after a failed check, and so before
        // cleanupTestCase deletes the dialog whose screen it uses.
        QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0), trio));
        window->resize(SmartSearchWidget::kMinWidth, 700);
        window->show();
        SmartSearchViewController *controller = window->GetViewController();
        // The window's own day, not kDay: the recordings have to lie in the day that the window
        // shows.
        const qint64 day = window->GetDayStart();
        BorvDevInfo camera(QStringLiteral("Door"));
        // The id must match the camera in Content(), and crvId 0 means that this id is used
        // directly.
        camera.id = 7;
        camera.crvId = 0;
        controller->SetCamInfo(camera);
        // Two recordings of 60 s: the day reply as the server sends it.
        window->LoadRecData(Content(),
                            Reply({Rec(1, day + 3600, day + 3660), Rec(2, day + 3700, day + 3760)}), false);
        QCOMPARE(int(controller->GetEventInfoList().size()), 2);
        controller->GetAnalyticsPanel()->FillAllDetectionZone(1);
        // The start of recording 1, so the search has to begin with that one, as the check on the
        // last play confirms.
        controller->SetSliderTime(day + 3600);
        window->SlotStartSearch();
        QCOMPARE(window->GetStatus(), SS_STATUS_SEARCHING);
        QVERIFY(trio->maxRate);
        QCOMPARE(trio->plays.size(), 1);
        QCOMPARE(trio->plays.last().recInfo.recordingId, 1);
        // Fetched after the start and sent along with each result, so the results carry the
        // settings of the running search.
        ImageAnalysisInfo info = controller->GetAnalyticsInfo();
        // Results before the player has changed are dropped.
        trio->EmitResult(info, Result(15000, true));
        QCOMPARE(window->GetResultsPanel()->GetListItemCnt(), 0);
        // Reports the player's change as finished. The events are processed next so that anything
        // queued by it has run before the first result that should count.
        trio->CompletePlay(trio);
        QCoreApplication::processEvents();
        // The same result that was dropped above now opens a row, so the player's state alone
        // makes the difference.
        trio->EmitResult(info, Result(15000, true));
        trio->EmitResult(info, Result(15000, true));  // reported twice
        QCOMPARE(window->GetResultsPanel()->GetListItemCnt(), 1);
        QStandardItem *row = window->GetResultsPanel()->GetTopItem();
        // The frame lies 15 s into the recording that starts at 3600, and the margin is 10 s: 3600
        // + 15 - 10 = 3605.
        QCOMPARE(row->data(REC_ROLE_START_TIME).toLongLong(), day + 3605);
        // No frame without a detection has arrived yet, so the clip is still open.
        QVERIFY(!row->data(SS_ROLE_CLIP_CLOSED).toBool());
        QCOMPARE(row->data(SS_ROLE_DETECT_TYPE).toInt(), info.analyticsType);
        QVERIFY(!window->GetBadge()->isHidden());
        // Pause during the hit: the row closes at the position minus the margin.
        controller->SetSliderTime(day + 3600 + 40);
        // Stopping has to close the open clip itself, as no further frame will. The position is
        // 3640, so the stop becomes 3630; the margin is subtracted here, whereas a hit that ends
        // normally has it added.
        window->SlotStopSearch();
        QCOMPARE(window->GetStatus(), SS_STATUS_PAUSED);
        // Read through the pointer fetched before the pause: the existing row is updated in place,
        // not replaced.
        QVERIFY(row->data(SS_ROLE_CLIP_CLOSED).toBool());
        QCOMPARE(row->data(REC_ROLE_STOP_TIME).toLongLong(), day + 3630);
        QVERIFY(!controller->IsAnanlyzing());
    }

private:
    // Null until initTestCase has created it, which cleanupTestCase relies on.
    FakeMainDialog *m_main = nullptr;
    // The value of TZ from before the tests, put back at the end.
    QByteArray m_zone;
};

// Supplies main() with the application object that the widgets need. The .moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TestSSSearchRun)
#include "tst_SSSearchRun.moc"
