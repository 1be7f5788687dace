// The timeline's playback rules without a window (TlPlaybackRules): when an open recording has
// played through or its stream ended before it, in both directions; the day's edges for the
// position and for a next recording; when the end of the day asks to play again; the stored
// filter choice read back from hostile settings, and written so that it reads back; and what a
// played recording is handed on as, with times and sizes past 32 bits.
#include <QtTest>

#include "apps/timeline/TlPlaybackRules.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "store/sMediaInfo.h"
#include "storeutil/LayoutChnConf.h"

namespace tst_TimelinePlaybackRules_ {

// Only the value is handed on, not whether the parsing worked, so the JSON in a row has to be well
// formed for the row to test what its name says.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The file start is set to the recording's own start, so a position in the recording is also a
// position in its file. A test that needs the two apart has to set fileStartTime afterwards, as
// mediaInfo does.
TlRecInfo Rec(qint64 start, qint64 stop)
{
    TlRecInfo r;
    r.startTime = start;
    r.fileStartTime = start;
    r.stopTime = stop;
    return r;
}

// One channel per (start, stop, position) triple; a start of -1 leaves its list empty.
QList<TlViewData> Channels(const QList<QVector<qint64>> &specs)
{
    QList<TlViewData> channels;
    for (const QVector<qint64> &spec : specs) {
        TlViewData data;
        // The start alone decides whether a recording is added. Each triple still needs all three
        // entries, because the position is read for an empty channel too.
        if (spec[0] >= 0) {
            data.filteredRecList << Rec(spec[0], spec[1]);
        }
        data.curTime = spec[2];
        channels << data;
    }
    return channels;
}

// The modes and event entries the fields offer.
bool OffersMode(int mode)
{
    // Handed to ReadStoredFilter as a callback, so the rule itself holds no list of modes. The 9
    // and -1 of the rows fall outside it.
    return mode == 1 || mode == 2 || mode == 5;
}

// Entry 0 is also what the rows expect whenever nothing usable is stored, so it has to stay among
// the offered entries.
bool OffersEvent(int event)
{
    return event == 0 || event == 1;
}

// Larger than 2^32 and not just 2^31: cut to 32 bits it would become 705032704, a plausible
// positive number, so a wrapped value shows up only by comparison with the exact one.
const qint64 kBeyondInt = 5000000000LL;

}  // namespace tst_TimelinePlaybackRules_

using namespace tst_TimelinePlaybackRules_;

// Lets addColumn and QFETCH carry the channel triples in a QVariant. The macro has to stand at
// global scope, ahead of the first use of the type.
Q_DECLARE_METATYPE(QList<QVector<qint64>>)

class TestTimelinePlaybackRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
    // first to fill its rows. Renaming one of a pair without the other leaves the test without its
    // data.
    void recordingEdges_data();
    void recordingEdges();
    void dayEdges_data();
    void dayEdges();
    void replayAsked_data();
    void replayAsked();
    void storedFilter_data();
    void storedFilter();
    void filterSettingReadsBack_data();
    void filterSettingReadsBack();
    void mediaInfo_data();
    void mediaInfo();
    void downloadInfo();
};

void TestTimelinePlaybackRules::recordingEdges_data()
{
    // The recording [1000, 2000): a stream that stops more than a second before its end (in play
    // direction) ended early, one that reaches the end played it through.
    QTest::addColumn<bool>("reverse");
    // Early and through are separate columns because they are not opposites: in the last second
    // before the end both are false, and a stream that stops there counts as neither.
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("early");
    QTest::addColumn<bool>("through");
    // 2000 - 1998 = 2 seconds are left, more than the one second allowed, so this is early. At
    // 1999 exactly one second is left, which no longer is.
    QTest::newRow("forward, two seconds left") << false << qint64(1998) << true << false;
    QTest::newRow("forward, one second left") << false << qint64(1999) << false << false;
    QTest::newRow("forward, at the stop") << false << qint64(2000) << false << true;
    QTest::newRow("forward, past the stop") << false << qint64(2100) << false << true;
    QTest::newRow("forward, at the start") << false << qint64(1000) << true << false;
    // In reverse the time left is counted down to the start: 1002 - 1000 = 2 seconds, so early
    // again.
    QTest::newRow("reverse, two seconds left") << true << qint64(1002) << true << false;
    QTest::newRow("reverse, one second left") << true << qint64(1001) << false << false;
    QTest::newRow("reverse, at the start") << true << qint64(1000) << false << true;
    // The stop is where reverse play begins: all 1000 seconds are still ahead, so a position that
    // means played through in one direction means ended early in the other.
    QTest::newRow("reverse, at the stop") << true << qint64(2000) << true << false;
}

void TestTimelinePlaybackRules::recordingEdges()
{
    QFETCH(bool, reverse);
    QFETCH(qint64, position);
    // The rows are worked out for exactly these bounds; changing them here means recomputing every
    // position in the data.
    const TlRecInfo rec = Rec(1000, 2000);
    QTEST(TlPlaybackRules::EndedEarly(rec, position, reverse), "early");
    QTEST(TlPlaybackRules::PlayedThrough(rec, position, reverse), "through");
}

void TestTimelinePlaybackRules::dayEdges_data()
{
    // The day [86400, 172800): forward the start belongs to it and the end does not, in reverse
    // the other way round.
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<qint64>("time");
    // Past and inDay are checked apart, since a time on the side play comes from is neither: 86399
    // forward and 172801 in reverse are outside the day but not past it.
    QTest::addColumn<bool>("past");
    QTest::addColumn<bool>("inDay");
    QTest::newRow("forward, the start") << false << qint64(86400) << false << true;
    QTest::newRow("forward, the last second") << false << qint64(172799) << false << true;
    QTest::newRow("forward, the end") << false << qint64(172800) << true << false;
    QTest::newRow("forward, before the day") << false << qint64(86399) << false << false;
    // Reverse play runs down to the start, so reaching 86400 already means the day is over, while
    // 172800, the end, is its first moment.
    QTest::newRow("reverse, the start") << true << qint64(86400) << true << false;
    QTest::newRow("reverse, the first second") << true << qint64(86401) << false << true;
    QTest::newRow("reverse, the end") << true << qint64(172800) << false << true;
    QTest::newRow("reverse, after the day") << true << qint64(172801) << false << false;
}

void TestTimelinePlaybackRules::dayEdges()
{
    QFETCH(bool, reverse);
    QFETCH(qint64, time);
    // Both rules get the same bounds and direction, so a row shows that they agree on which of the
    // two edges belongs to the day.
    QTEST(TlPlaybackRules::IsPastDay(time, 86400, 172800, reverse), "past");
    QTEST(TlPlaybackRules::IsInDay(time, 86400, 172800, reverse), "inDay");
}

// With sync, replay is asked only when playback is stopped and no player is awaited. Without sync
// it is also asked as soon as no counted channel has time left, whether or not playback is stopped
// or a player awaited.
void TestTimelinePlaybackRules::replayAsked_data()
{
    // The day ends at 10000; each channel is (recording start, stop, position).
    QTest::addColumn<QList<QVector<qint64>>>("channels");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sync");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("awaited");
    QTest::addColumn<bool>("asked");
    // The position 200 leaves 300 seconds before the stop at 500; in the next list the position
    // equals the stop, so nothing is left.
    const QList<QVector<qint64>> left{{100, 500, 200}};
    const QList<QVector<qint64>> done{{100, 500, 500}};
    QTest::newRow("sync, playing") << left << 1 << true << false << false << false;
    QTest::newRow("sync, playing at the end") << done << 1 << true << false << false << false;
    QTest::newRow("sync, stopped") << left << 1 << true << true << false << true;
    // The awaited player holds the question back here even though the recording is at its end. The
    // row without sync that has the same position expects the opposite.
    QTest::newRow("sync, stopped, a player opening") << done << 1 << true << true << true << false;
    QTest::newRow("time left, playing") << left << 1 << false << false << false << false;
    QTest::newRow("time left, stopped") << left << 1 << false << true << false << true;
    QTest::newRow("time left, stopped, a player opening") << left << 1 << false << true << true << false;
    QTest::newRow("at the last stop, playing") << done << 1 << false << false << false << true;
    QTest::newRow("at the last stop, a player opening") << done << 1 << false << false << true << true;
    // Time left is measured to the earlier of the stop and the day's end: min(12000, 10000) - 9999
    // = 1 second. One second later nothing is left, although the recording itself runs on to
    // 12000.
    QTest::newRow("a recording past the day's end: time left before it")
        << QList<QVector<qint64>>{{9000, 12000, 9999}} << 1 << false << false << false << false;
    QTest::newRow("a recording past the day's end: none at the day's end")
        << QList<QVector<qint64>>{{9000, 12000, 10000}} << 1 << false << false << false << true;
    // The second channel has 800 - 600 = 200 seconds left, and one such channel is enough to keep
    // the question away.
    QTest::newRow("one channel of two has time left")
        << QList<QVector<qint64>>{{100, 500, 500}, {100, 800, 600}} << 2 << false << false << false << false;
    // The same two channels with a count of 1: the list may be longer than the layout, and entries
    // from the count on must not keep the day open.
    QTest::newRow("only a channel past the layout's count has time left")
        << QList<QVector<qint64>>{{100, 500, 500}, {100, 800, 600}} << 1 << false << false << false << true;
    QTest::newRow("an empty list has no time left")
        << QList<QVector<qint64>>{{-1, 0, 0}} << 1 << false << false << false << true;
}

void TestTimelinePlaybackRules::replayAsked()
{
    QFETCH(QList<QVector<qint64>>, channels);
    QFETCH(int, count);
    QFETCH(bool, sync);
    QFETCH(bool, stopped);
    QFETCH(bool, awaited);
    QTEST(TlPlaybackRules::IsReplayAsked(Channels(channels), count, sync, stopped, awaited, 10000), "asked");
}

void TestTimelinePlaybackRules::storedFilter_data()
{
    // The fields offer the modes 1, 2 and 5 and the event entries 0 and 1.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("present");
    // Separates the two reasons for an empty mode list: with everything set it stands for all
    // modes, without it no stored mode was usable. A caller has to look at this flag before the
    // list.
    QTest::addColumn<bool>("everything");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("no setting") << "null" << false << false << QList<int>() << QList<int>();
    QTest::newRow("an array") << "[1, 2]" << false << false << QList<int>() << QList<int>();
    QTest::newRow("a number") << "5" << false << false << QList<int>() << QList<int>();
    QTest::newRow("no lists: every mode, all clips") << "{}" << true << true << QList<int>() << QList<int>{0};
    // One list of the wrong type discards both: the valid eventList [1] is not used, and the
    // events fall back to 0.
    QTest::newRow("the modes as text: every mode, all clips")
        << R"({"recModeList": "1,2", "eventList": [1]})" << true << true << QList<int>() << QList<int>{0};
    QTest::newRow("the events as an object: every mode, all clips")
        << R"({"recModeList": [1], "eventList": {"0": 1}})" << true << true << QList<int>() << QList<int>{0};
    QTest::newRow("stored order, modes not offered dropped")
        << R"({"recModeList": [5, 9, 1], "eventList": [1]})" << true << false << QList<int>{5, 1} << QList<int>{1};
    // No member is converted. If true were read as 1 or "2" as 2, the result would hold an
    // additional mode, since both are offered.
    QTest::newRow("members of other types dropped")
        << R"({"recModeList": ["2", 2.5, true, null, 2], "eventList": ["1", 1]})" << true << false
        << QList<int>{2} << QList<int>{1};
    // 7 is passed over, 1 is taken and the 0 behind it ignored, so at most one event entry comes
    // back however many are stored.
    QTest::newRow("the first offered event entry only")
        << R"({"recModeList": [1], "eventList": [7, 1, 0]})" << true << false << QList<int>{1} << QList<int>{1};
    QTest::newRow("no event entry offered: all clips")
        << R"({"recModeList": [1], "eventList": [7]})" << true << false << QList<int>{1} << QList<int>{0};
    QTest::newRow("no event entry: all clips")
        << R"({"recModeList": [2], "eventList": []})" << true << false << QList<int>{2} << QList<int>{0};
    // Both lists are arrays, so everything stays false although no mode survives; the empty list
    // must not be taken for every mode.
    QTest::newRow("no mode offered: the field keeps its choice")
        << R"({"recModeList": [9, -1], "eventList": [0]})" << true << false << QList<int>() << QList<int>{0};
}

void TestTimelinePlaybackRules::storedFilter()
{
    QFETCH(QString, filter);
    // The byte array made by toUtf8 lives until the end of this statement, long enough for Parse
    // to read through the pointer.
    const TlPlaybackRules::StoredFilter stored =
        TlPlaybackRules::ReadStoredFilter(Parse(filter.toUtf8().constData()), &OffersMode, &OffersEvent);
    QTEST(stored.present, "present");
    QTEST(stored.everything, "everything");
    QTEST(stored.modes, "modes");
    QTEST(stored.events, "events");
}

void TestTimelinePlaybackRules::filterSettingReadsBack_data()
{
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("one mode, events only") << QList<int>{2} << QList<int>{1};
    // All the offered modes are written as a plain list and read back as one, not as the
    // everything flag.
    QTest::newRow("every mode, all clips") << QList<int>{1, 2, 5} << QList<int>{0};
    // The order survives the round trip: 5 before 1, neither sorted on writing nor on reading.
    QTest::newRow("modes out of menu order") << QList<int>{5, 1} << QList<int>{0};
}

void TestTimelinePlaybackRules::filterSettingReadsBack()
{
    QFETCH(QList<int>, modes);
    QFETCH(QList<int>, events);
    // Through the text the settings store keeps.
    const std::string text = TlPlaybackRules::FilterSetting(modes, events).toStyledString();
    const TlPlaybackRules::StoredFilter stored =
        TlPlaybackRules::ReadStoredFilter(Parse(text.c_str()), &OffersMode, &OffersEvent);
    QVERIFY(stored.present);
    // A false flag shows that both lists were written as arrays, as one that is missing or of
    // another type would have set it.
    QVERIFY(!stored.everything);
    QCOMPARE(stored.modes, modes);
    QCOMPARE(stored.events, events);
}

void TestTimelinePlaybackRules::mediaInfo_data()
{
    QTest::addColumn<qint64>("fileStart");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("startSec");
    QTest::addColumn<int>("stopSec");
    QTest::addColumn<int>("seekMs");
    QTest::newRow("within 32 bits") << qint64(1700000000) << qint64(1700003600) << qint64(1234567) << false
                                    << 1700000000 << 1700003600 << 1234567;
    // Reverse play leaves start and stop as they are; only the flag carries the direction.
    QTest::newRow("in reverse") << qint64(1700000000) << qint64(1700003600) << qint64(0) << true << 1700000000
                                << 1700003600 << 0;
    // The three values stop at 2147483647, the largest 32-bit integer.
    QTest::newRow("past 32 bits: clamped, never wrapped")
        << kBeyondInt << kBeyondInt + 60 << kBeyondInt << false << 2147483647 << 2147483647 << 2147483647;
    // The lower limit is -2147483647, one above the smallest 32-bit value. The stop of 10 is in
    // range and stays untouched, so each field is clamped by itself.
    QTest::newRow("far below: clamped") << -kBeyondInt << qint64(10) << -kBeyondInt << false << -2147483647 << 10
                                        << -2147483647;
}

void TestTimelinePlaybackRules::mediaInfo()
{
    QFETCH(qint64, fileStart);
    QFETCH(qint64, stop);
    QFETCH(qint64, positionMs);
    QFETCH(bool, reverse);
    // The recording starts 30 seconds into its file. If startTime were handed on in place of
    // fileStartTime, the expected start would be off by those 30 seconds.
    TlRecInfo rec = Rec(fileStart + 30, stop);
    rec.fileStartTime = fileStart;
    rec.id = 77;
    rec.name = QStringLiteral("file.mp4");
    rec.folder = QStringLiteral("/volume1/cam");
    rec.imgWidth = 1920;
    rec.imgHeight = 1080;
    rec.hasAudio = true;
    LayoutChnConf conf;
    conf.itemType = LAYOUT_ITEM_CAMERA;
    conf.serverId = 3;
    conf.cameraId = 12;
    conf.mountId = 4;
    conf.archId = 9;
    const sMediaInfo info = TlPlaybackRules::MediaInfoOf(rec, positionMs, conf, reverse);
    // The player opens the recording's file, from its own start, at the position.
    QTEST(info.recInfo.startTime, "startSec");
    QTEST(info.recInfo.stopTime, "stopSec");
    QTEST(info.recInfo.seekMs, "seekMs");
    // The position travels in seekMs alone; a second offset here would be a second way to state
    // it.
    QCOMPARE(info.recInfo.offsetMs, 0);
    QCOMPARE(info.reverse, reverse);
    QCOMPARE(info.recInfo.recordingId, 77);
    QCOMPARE(info.recInfo.fileName, QStringLiteral("file.mp4"));
    QCOMPARE(info.recInfo.folder, QStringLiteral("/volume1/cam"));
    QCOMPARE(info.serverId, 3);
    QCOMPARE(info.cameraId, 12);
    QCOMPARE(info.mountId, 4);
    QCOMPARE(info.archId, 9);
    QVERIFY(info.hasAudio);
    QCOMPARE(info.streamInfo.stmProfiles[0].width, 1920);
    QCOMPARE(info.streamInfo.stmProfiles[0].height, 1080);
    // A recording streams over the web socket and stays open at its end, for the next seek.
    QVERIFY(info.websocket);
    QVERIFY(!info.stopWhenEOF);
}

void TestTimelinePlaybackRules::downloadInfo()
{
    // Start and stop lie beyond 32 bits and are expected in full, unlike in mediaInfo, where they
    // are clamped.
    TlRecInfo rec = Rec(kBeyondInt, kBeyondInt + 7200);
    rec.id = 501;
    // The server and archive are set on the recording and not on conf, so the values checked below
    // have to come from the recording; the camera and mount come from conf.
    rec.crvId = 3;
    rec.archId = 9;
    // 5120000 kB still fits an int, but times 1024 it is 5242880000 bytes, so the conversion has
    // to widen before it multiplies.
    rec.eventSize = 5000 * 1024;  // kB: more bytes than 32 bits hold
    rec.filePrefix = QStringLiteral("Front door");
    LayoutChnConf conf;
    conf.cameraId = 12;
    conf.mountId = 4;
    const DownloadInfo info = TlPlaybackRules::DownloadInfoOf(rec, conf);
    QCOMPARE(info.m_FileType, int(DOWNLOAD_FILE_RECORDING));
    QCOMPARE(info.m_CrvId, 3);
    QCOMPARE(info.m_FileSizeByte, 5000LL * 1024 * 1024);
    const Json::Value &params = info.m_JsonParams;
    QCOMPARE(JsonIn(params, "eventId", 0), 501);
    QCOMPARE(JsonIn(params, "archId", 0), 9);
    QCOMPARE(JsonIn(params, "camId", 0), 12);
    QCOMPARE(JsonIn(params, "mountId", 0), 4);
    // The fallback is -1 because the expected value is 0: with a fallback of 0 a missing member
    // would pass unnoticed.
    QCOMPARE(JsonIn(params, "recEvtType", -1), 0);
    QCOMPARE(JsonIn(params, "StartTime", 0LL), static_cast<long long>(kBeyondInt));
    QCOMPARE(JsonIn(params, "StopTime", 0LL), static_cast<long long>(kBeyondInt + 7200));
    QCOMPARE(QString::fromStdString(JsonIn(params, "FilePrefix", "")), QStringLiteral("Front door"));
}

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTimelinePlaybackRules)
#include "tst_TimelinePlaybackRules.moc"
