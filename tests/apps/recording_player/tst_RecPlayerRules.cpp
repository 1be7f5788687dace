// The recording player's rules, row by row, without a window: the play state's transition
// table, time slices and start positions, the end-of-item rules, the time texts, the control
// states, the validity and flush replies, the analytics marks, the download descriptions, the
// playlist building and the rate panel; which items play or wait for their flush and through
// which request, the view mode an item opens in and the screen button's, the row repeat plays
// and retries, the debounce of previous and next, and the fisheye regions the views keep.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <limits>

#include <json/json.h>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/recording_player/RecControlRules.h"
#include "apps/recording_player/RecFisheyeRegions.h"
#include "apps/recording_player/RecPlayRules.h"
#include "apps/recording_player/RecPlayState.h"
#include "apps/recording_player/RecPlaybackMath.h"
#include "apps/recording_player/RecPlayerDownload.h"
#include "apps/recording_player/RecPlayerReplies.h"
#include "apps/recording_player/RecPlaylistBuilder.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Turns a row's JSON text into the value the reply readers take. The parser's own result is
// dropped, so a row whose text did not parse would be compared as whatever was left in the value,
// which starts out as JSON null.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Makes one source entry as the recording list would hold it. The start and stop times both move
// with the id but stay 100 s apart: id 42 runs from 1704096042 to 1704096142, and the download and
// playlist tests rely on these numbers. The item is new and without an owner, so the caller either
// appends it to a model, which then deletes it, or keeps it in a smart pointer.
QStandardItem *Row(int id, int srcKind, int eventType, bool playable = true)
{
    auto *item = new QStandardItem(QStringLiteral("rec %1").arg(id));
    item->setData(id, REC_ROLE_ID);
    item->setData(srcKind, REC_ROLE_SRC_KIND);
    item->setData(eventType, REC_ROLE_EVENT_TYPE);
    item->setData(playable, REC_ROLE_PLAYABLE);
    item->setData(1704096000 + id, REC_ROLE_START_TIME);
    item->setData(1704096100 + id, REC_ROLE_STOP_TIME);
    return item;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot with the suffix _data
// fills a table, and the slot of the same name without it runs once for each row. QFETCH finds a
// column by name, so a variable in a test must have the name and the type its column was added
// with. The slots without a table run once.
class tst_RecPlayerRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void transitionTable_data();
    void transitionTable();
    void multiViewFlag();

    void timeSlices_data();
    void timeSlices();
    void startPositions_data();
    void startPositions();
    void endOfItem_data();
    void endOfItem();
    void timeTexts_data();
    void timeTexts();

    void controlStates_data();
    void controlStates();
    void downloadPrivilege_data();
    void downloadPrivilege();

    void validityReplies_data();
    void validityReplies();
    void flushReplies_data();
    void flushReplies();
    void analyticsMarks_data();
    void analyticsMarks();
    void analyticsDetection_data();
    void analyticsDetection();

    void downloadInfos_data();
    void downloadInfos();

    void playlistBuilding_data();
    void playlistBuilding();
    void playlistCopiesRoles();

    void ratePanel_data();
    void ratePanel();
    void ratePanelSignals();

    void playChecks_data();
    void playChecks();
    void flushRequests_data();
    void flushRequests();
    void viewModes_data();
    void viewModes();
    void repeatRows_data();
    void repeatRows();
    void navPresses_data();
    void navPresses();
    void fisheyeRegions();
};

// Runs once before the other slots. A failed QVERIFY here returns at once and keeps Qt Test from
// running the rest, so the global store is set up only after the environment came up.
void tst_RecPlayerRules::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

// ---- play state -------------------------------------------------------------------------------

void tst_RecPlayerRules::transitionTable_data()
{
    // The states are plain numbers here: 0 nothing, 1 starting, 2 playing, 3 paused, 4 stopped.
    // The events go into int columns as well, which is why the test casts them back.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("to");
    // These three events lead to the same state wherever they come from, so each is tried from all
    // five states, which makes 15 rows. A stop therefore gives 4 even with nothing loaded.
    for (int s = 0; s <= 4; ++s) {
        const QByteArray name = QByteArray::number(s);
        QTest::newRow("check failed from " + name) << s << int(RecPlayState::CHECK_FAILED) << 0;
        QTest::newRow("check passed from " + name) << s << int(RecPlayState::CHECK_PASSED) << 1;
        QTest::newRow("stop from " + name) << s << int(RecPlayState::STOP) << 4;
    }
    // The start report matters only while starting, where it moves 1 to 2. One that comes in late,
    // after a stop, must not bring the item back to playing, so 4 stays 4.
    QTest::newRow("started") << 1 << int(RecPlayState::ALL_STARTED) << 2;
    QTest::newRow("started while playing stays") << 2 << int(RecPlayState::ALL_STARTED) << 2;
    QTest::newRow("started after a stop stays stopped") << 4 << int(RecPlayState::ALL_STARTED) << 4;
    // Pause takes effect only from playing, and resume leads from paused back to playing. In the
    // other states listed here the request is ignored and the state comes back unchanged.
    QTest::newRow("pause") << 2 << int(RecPlayState::PAUSE) << 3;
    QTest::newRow("pause while starting") << 1 << int(RecPlayState::PAUSE) << 1;
    QTest::newRow("pause while stopped") << 4 << int(RecPlayState::PAUSE) << 4;
    QTest::newRow("resume") << 3 << int(RecPlayState::RESUME) << 2;
    QTest::newRow("resume while stopped") << 4 << int(RecPlayState::RESUME) << 4;
    // A finished seek also ends a pause: 3 goes to 2, so playing goes on from the new position.
    // While starting, stopped or empty it changes nothing.
    QTest::newRow("seek while playing") << 2 << int(RecPlayState::SEEK_DONE) << 2;
    QTest::newRow("seek while paused") << 3 << int(RecPlayState::SEEK_DONE) << 2;
    QTest::newRow("seek while starting") << 1 << int(RecPlayState::SEEK_DONE) << 1;
    QTest::newRow("seek while stopped") << 4 << int(RecPlayState::SEEK_DONE) << 4;
    QTest::newRow("seek with nothing") << 0 << int(RecPlayState::SEEK_DONE) << 0;
}

void tst_RecPlayerRules::transitionTable()
{
    QFETCH(int, from);
    QFETCH(int, event);
    QFETCH(int, to);
    QCOMPARE(RecPlayState::Next(from, static_cast<RecPlayState::EVENT>(event)), to);
}

// The multi-view flag is kept beside the state number and not as a state of its own. The test
// walks one object through a whole life, because Next() knows only the number and cannot show the
// flag.
void tst_RecPlayerRules::multiViewFlag()
{
    RecPlayState state;
    QCOMPARE(state.Get(), 0);
    QVERIFY(state.Apply(RecPlayState::CHECK_PASSED));
    // Apply() returns true here although the number stays 1, so its result reports a change of the
    // flag as well as a change of the state.
    QVERIFY(state.Apply(RecPlayState::MULTI_VIEW_STARTED));
    QVERIFY(state.IsMultiViewStarted());
    QCOMPARE(state.Get(), 1);
    // The flag survives everything but a stop.
    state.Apply(RecPlayState::ALL_STARTED);
    // By the transition table the state goes 1, 2, 3 and back to 1 over these three events, so the
    // flag is seen to outlive a start, a pause and a new check.
    state.Apply(RecPlayState::PAUSE);
    state.Apply(RecPlayState::CHECK_PASSED);
    QVERIFY(state.IsMultiViewStarted());
    QVERIFY(state.Apply(RecPlayState::STOP));
    QVERIFY(!state.IsMultiViewStarted());
    QCOMPARE(state.Get(), 4);
    // The second stop finds state 4 and a cleared flag. Nothing is left to change, so the result
    // is false, and a caller can use it to skip work on a repeated stop.
    QVERIFY(!state.Apply(RecPlayState::STOP));
    // Ticks count while playing and while paused, and are ignored while starting or stopped.
    QVERIFY(!RecPlayState::TickActs(1));
    QVERIFY(RecPlayState::TickActs(2));
    QVERIFY(RecPlayState::TickActs(3));
    QVERIFY(!RecPlayState::TickActs(4));
}

// ---- time slices --------------------------------------------------------------------------------

void tst_RecPlayerRules::timeSlices_data()
{
    // The durations and positions are in milliseconds. sections holds the forward start of each of
    // the four views, reverseStarts the backward ones, and focus is the view whose slice contains
    // the seek position.
    QTest::addColumn<qint64>("durMs");
    QTest::addColumn<qint64>("seek");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QList<qint64>>("sections");
    QTest::addColumn<QList<qint64>>("reverseStarts");
    QTest::addColumn<int>("focus");
    // 100000 ms over four views gives slices of 25000. The seek at 30000 is 5000 into slice 1, so
    // each view starts 5000 into its own slice: 5000, 30000, 55000, 80000. Backwards each view
    // starts at the end of its slice, whatever the seek.
    QTest::newRow("100 s at 30 s") << qint64(100000) << qint64(30000) << qint64(25000)
                                   << QList<qint64>{5000, 30000, 55000, 80000}
                                   << QList<qint64>{25000, 50000, 75000, 100000} << 1;
    QTest::newRow("60 s at 0") << qint64(60000) << qint64(0) << qint64(15000)
                               << QList<qint64>{0, 15000, 30000, 45000}
                               << QList<qint64>{15000, 30000, 45000, 60000} << 0;
    // 61000 ms give slices of 15250. The seek at 59000 lies in slice 3, which begins at 45750, so
    // the shared offset is 13250, and view 3 lands exactly on the seek.
    QTest::newRow("odd duration rounds up") << qint64(61000) << qint64(59000) << qint64(15250)
                                            << QList<qint64>{13250, 28500, 43750, 59000}
                                            << QList<qint64>{15250, 30500, 45750, 61000} << 3;
    // 100000 / 25000 is 4, one past the last view, so the focus has to be held at 3. The offset
    // within a slice is 0 here, and the views start at their slice beginnings.
    QTest::newRow("end of the item stays in the last view") << qint64(100000) << qint64(100000) << qint64(25000)
                                                            << QList<qint64>{0, 25000, 50000, 75000}
                                                            << QList<qint64>{25000, 50000, 75000, 100000} << 3;
}

void tst_RecPlayerRules::timeSlices()
{
    QFETCH(qint64, durMs);
    QFETCH(qint64, seek);
    QFETCH(qint64, length);
    QFETCH(QList<qint64>, sections);
    QFETCH(QList<qint64>, reverseStarts);
    QFETCH(int, focus);
    QCOMPARE(RecPlaybackMath::TimeSliceLength(durMs, RecPlaybackMath::MODE_TIME_SLICE), length);
    // In single mode the slice is the whole item, so the length comes back undivided.
    QCOMPARE(RecPlaybackMath::TimeSliceLength(durMs, RecPlaybackMath::MODE_SINGLE), durMs);
    for (int i = 0; i < 4; ++i) {
        // The seek position can come in as the second argument, with 0 in the third, or as the
        // third, with -1 in the second. Both forms must give the same section starts.
        QCOMPARE(RecPlaybackMath::TimeMsForSect(i, -1, seek, length), sections[i]);
        QCOMPARE(RecPlaybackMath::TimeMsForSect(i, seek, 0, length), sections[i]);
        QCOMPARE(RecPlaybackMath::RevStartTimeMsForSect(i, length), reverseStarts[i]);
    }
    QCOMPARE(RecPlaybackMath::TimeSliceFocusIdx(seek, length), focus);
}

void tst_RecPlayerRules::startPositions_data()
{
    // Mode 0 is one view, 1 the time slices and 2 the fisheye views. Every row is worked out for
    // an item of 100000 ms, which the test passes as the last argument.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<qint64>("seek");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("start");
    QTest::newRow("forwards from the seek") << 0 << 0 << false << qint64(12000) << qint64(0) << qint64(12000);
    // Playing backwards in one view ignores the seek of 12000 and begins at the end of the item,
    // less the offset: 100000 here, and 100000 - 30000 = 70000 in the next row.
    QTest::newRow("backwards from the end") << 0 << 0 << true << qint64(12000) << qint64(0) << qint64(100000);
    QTest::newRow("backwards less the offset") << 0 << 0 << true << qint64(0) << qint64(30000) << qint64(70000);
    // An offset longer than the item would give 100000 - 200000, so the result is held at 0 and no
    // negative position reaches a player.
    QTest::newRow("never below 0") << 0 << 0 << true << qint64(0) << qint64(200000) << qint64(0);
    // Slices are 25000 long and the seek is 5000 into its own, so view 2 starts forwards at 2 *
    // 25000 + 5000 = 55000. Backwards it starts at the end of its slice, 3 * 25000 = 75000.
    QTest::newRow("slice 2 forwards") << 1 << 2 << false << qint64(30000) << qint64(0) << qint64(55000);
    QTest::newRow("slice 2 backwards") << 1 << 2 << true << qint64(30000) << qint64(0) << qint64(75000);
    // The fisheye views show the same moment from different angles, so even view 3 takes the seek
    // as it is, with no slice added.
    QTest::newRow("fisheye views share the seek") << 2 << 3 << false << qint64(30000) << qint64(0) << qint64(30000);
}

void tst_RecPlayerRules::startPositions()
{
    QFETCH(int, mode);
    QFETCH(int, view);
    QFETCH(bool, reverse);
    QFETCH(qint64, seek);
    QFETCH(qint64, offset);
    QFETCH(qint64, start);
    QCOMPARE(RecPlaybackMath::StartPosition(mode, view, reverse, seek, offset, 100000), start);
}

void tst_RecPlayerRules::endOfItem_data()
{
    // playing is the expected answer: true while the item goes on, false once it counts as ended.
    // positions and stopped hold one entry per player, and in the one-view rows only player 0 is
    // in use.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QVector<qint64>>("positions");
    QTest::addColumn<QVector<bool>>("stopped");
    QTest::addColumn<bool>("playing");
    const QVector<bool> running{false, false, false, false};
    // The duration is in whole seconds and the position in milliseconds. 100999 ms is still second
    // 100 of an item of 100 s and plays on, while 101000 ms reaches second 101 and ends it.
    QTest::newRow("100 s of 100 still plays") << 0 << false << QVector<qint64>{100999, 0, 0, 0} << running << true;
    QTest::newRow("101 s of 100 ends") << 0 << false << QVector<qint64>{101000, 0, 0, 0} << running << false;
    QTest::newRow("a stopped focus ends") << 0 << false << QVector<qint64>{5000, 0, 0, 0}
                                          << QVector<bool>{true, false, false, false} << false;
    // Backwards the item ends within its first second and not at exactly 0: 1000 ms still plays,
    // 999 ms is the end.
    QTest::newRow("backwards above 999 ms") << 0 << true << QVector<qint64>{1000, 0, 0, 0} << running << true;
    QTest::newRow("backwards at 999 ms ends") << 0 << true << QVector<qint64>{999, 0, 0, 0} << running << false;
    // Forwards in slices player 3 has the item's last stretch, so its position decides. Unlike in
    // one view there is no extra second: 99999 ms plays on, 100000 ms ends.
    QTest::newRow("slices: player 3 below the end") << 1 << false << QVector<qint64>{24000, 49000, 74000, 99999}
                                                    << running << true;
    QTest::newRow("slices: player 3 at the end") << 1 << false << QVector<qint64>{25000, 50000, 75000, 100000}
                                                 << running << false;
    // One stopped player is enough to end the sliced view, even with all positions far from the
    // end.
    QTest::newRow("slices: any stopped ends") << 1 << false << QVector<qint64>{1000, 2000, 3000, 4000}
                                              << QVector<bool>{false, false, true, false} << false;
    // Backwards it is player 0 that reaches the beginning of the item. At 999 ms it ends the item
    // although the other three are well inside their slices.
    QTest::newRow("slices backwards: player 0 decides") << 1 << true << QVector<qint64>{999, 50000, 75000, 99000}
                                                        << running << false;
}

void tst_RecPlayerRules::endOfItem()
{
    QFETCH(int, mode);
    QFETCH(bool, reverse);
    QFETCH(QVector<qint64>, positions);
    QFETCH(QVector<bool>, stopped);
    QFETCH(bool, playing);
    // The 100 is the duration in seconds, against positions in milliseconds, and the last argument
    // names player 0 as the one in focus.
    QCOMPARE(RecPlaybackMath::IsStillPlaying(mode, reverse, 100, positions, stopped, 0), playing);
}

void tst_RecPlayerRules::timeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    // Hours of 00 go away together with their colon, and then one leading zero of what is left.
    // The minutes keep at least one digit, so 00:00:05 becomes 0:05 and not :05 or 5.
    QTest::newRow("minutes") << "00:01:23" << "1:23";
    QTest::newRow("tens of minutes") << "00:12:34" << "12:34";
    QTest::newRow("hours") << "01:02:03" << "1:02:03";
    QTest::newRow("seconds") << "00:00:05" << "0:05";
    QTest::newRow("ten hours") << "10:00:00" << "10:00:00";
    QTest::newRow("zero") << "00:00:00" << "0:00";
    // A text too short to be a time gives an empty result, so the trimming must check the length
    // before it looks at single characters.
    QTest::newRow("short") << "0" << "";
}

void tst_RecPlayerRules::timeTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(RecPlaybackMath::TrimTimestampLeadingZero(text), trimmed);
    // The bottom panel: 5 s into a 100 s item, and the placeholder while stopped.
    const QString html = RecPlaybackMath::SliderTimeHtml(5, 100, 12, "#36434D", "#2480D3");
    // Loading the HTML into a document and reading it back as plain text checks what the user
    // sees, apart from how the markup is put together.
    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(document.toPlainText(), QStringLiteral("0:05 / 1:40"));
    // The elapsed time comes first and takes the second of the two colours passed in, so swapping
    // the colour arguments would show here.
    QVERIFY(html.startsWith(QStringLiteral("<span style=\"font-size: 12px; color: #2480D3; \">")));
    document.setHtml(RecPlaybackMath::SliderTimeHtml(-1, 100, 12, "#36434D", "#2480D3"));
    QCOMPARE(document.toPlainText(), QStringLiteral("--:--:-- / --:--:--"));
    // The elapsed time feeds the text above, and -1 is the value that brings up its placeholder.
    // 5500 ms is cut to 5 s and 250000 ms is held at the duration of 100. A stopped player, the
    // first argument, and a position of -1 both give -1.
    QCOMPARE(RecPlaybackMath::ElapsedSeconds(false, 5500, 100), 5);
    QCOMPARE(RecPlaybackMath::ElapsedSeconds(false, 250000, 100), 100);
    QCOMPARE(RecPlaybackMath::ElapsedSeconds(true, 5500, 100), -1);
    QCOMPARE(RecPlaybackMath::ElapsedSeconds(false, -1, 100), -1);
}

// ---- control states ---------------------------------------------------------------------------

void tst_RecPlayerRules::controlStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("audio");
    // play visible, play enabled, frames enabled, pause visible, pause enabled, direction enabled,
    // prev, next, audio, slider, slice visible, slice enabled
    QTest::addColumn<QString>("expected");
    // The digits of expected follow the column order given above, one per flag. With nothing
    // loaded only two are set: the play button shows but cannot be pressed, and the slice button
    // is visible but disabled.
    QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0 << false << "100000000010";
    // While starting, the pause button already stands in place of play but is disabled. Previous,
    // next, audio and slider are off too, although there are rows on both sides and the item has
    // audio.
    QTest::newRow("starting") << 1 << 1 << 3 << 0 << 100 << true << "000100000010";
    QTest::newRow("playing 100 s in the middle") << 2 << 1 << 3 << 0 << 100 << true << "000111111111";
    // These two rows fix the limit for slicing: 59 s is too short, 60 s is enough. Their single
    // row also leaves previous and next off, and without audio the audio button stays off.
    QTest::newRow("playing 59 s") << 2 << 0 << 1 << 0 << 59 << false << "000111000110";
    QTest::newRow("playing 60 s") << 2 << 0 << 1 << 0 << 60 << false << "000111000111";
    // Paused, the frame buttons come on and the direction button goes off. Slicing is disabled
    // even though the item is 100 s long, so it needs playing as well as length. On the last row
    // only previous is left.
    QTest::newRow("paused last row") << 3 << 2 << 3 << 0 << 100 << true << "111000101110";
    // Stopped, the player still allows play and moving to another row, while audio, slider and
    // frames are off, whatever the item has.
    QTest::newRow("stopped first row") << 4 << 0 << 3 << 0 << 100 << true << "110000010010";
    // For transactions and analytics the slice button is hidden but its enabled flag is still set.
    // The test ties the double click to that flag, so it keeps working for these kinds without a
    // visible button.
    QTest::newRow("transaction") << 2 << 0 << 1 << 2 << 100 << false << "000111000101";
    QTest::newRow("analytics") << 2 << 0 << 1 << 4 << 100 << false << "000111000101";
}

void tst_RecPlayerRules::controlStates()
{
    QFETCH(int, state);
    QFETCH(int, row);
    QFETCH(int, rows);
    QFETCH(int, kind);
    QFETCH(int, duration);
    QFETCH(bool, audio);
    QFETCH(QString, expected);
    RecControlInput in;
    in.state = state;
    in.curRow = row;
    in.rowCount = rows;
    in.eventType = kind;
    in.eventId = 7;
    in.durationSec = duration;
    in.hasAudio = audio;
    // Every operation is allowed here, so the flags depend only on the player's state and the row.
    // The download permission has its own test below.
    const RecControlState out = RecControlRules::Compute(in, [](int) { return true; });
    // The order must match the digits in the table. Visible and enabled of the direction button
    // share one digit, so a 0 there does not tell which of the two was off.
    const bool flags[] = {out.playVisible,      out.playEnabled,  out.frameEnabled, out.pauseVisible,
                          out.pauseEnabled,     out.directionEnabled && out.directionVisible,
                          out.prevEnabled,      out.nextEnabled,  out.audioEnabled, out.sliderEnabled,
                          out.sliceVisible,     out.sliceEnabled};
    QString got;
    for (bool flag : flags) {
        got += flag ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, expected);
    QCOMPARE(out.frameVisible, out.playVisible);
    QCOMPARE(out.doubleClickEnabled, out.sliceEnabled);
    // The settings are hidden for analytics items alone, and bookmarks can be set only while there
    // is a running or paused picture.
    QCOMPARE(out.settingsVisible, kind != 4);
    QCOMPARE(out.bookmarkEnabled, state == 2 || state == 3);
}

void tst_RecPlayerRules::downloadPrivilege_data()
{
    // operation is the number of the permission asked for a kind of item. Recordings, alerts and
    // time lapses share number 3, transactions and analytics have their own.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("eventId");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("recording") << 0 << 3 << 0 << 5 << true;
    QTest::newRow("alert") << 1 << 3 << 0 << 5 << true;
    QTest::newRow("transaction") << 2 << 57 << 0 << 5 << true;
    QTest::newRow("time lapse") << 3 << 3 << 0 << 5 << true;
    QTest::newRow("analytics") << 4 << 65 << 0 << 5 << true;
    // Without a current row, or with an event id of 0, there is nothing that could be downloaded,
    // so the button stays off even when every permission is granted.
    QTest::newRow("no row") << 0 << 3 << -1 << 5 << false;
    QTest::newRow("no event id") << 0 << 3 << 0 << 0 << false;
}

void tst_RecPlayerRules::downloadPrivilege()
{
    QFETCH(int, kind);
    QFETCH(int, operation);
    QFETCH(int, row);
    QFETCH(int, eventId);
    QFETCH(bool, enabled);
    QCOMPARE(RecControlRules::DownloadOperation(kind), operation);
    RecControlInput in;
    // The player is stopped in all rows, so a download is shown not to depend on the item being
    // played.
    in.state = 4;
    in.curRow = row;
    in.rowCount = 1;
    in.eventType = kind;
    in.eventId = eventId;
    // The callback writes down which operation it was asked for, and -1 would show that it was not
    // asked at all. The number is compared only for enabled rows, since a disabled one may be
    // decided without asking.
    int asked = -1;
    const RecControlState allowed = RecControlRules::Compute(in, [&asked](int oper) {
        asked = oper;
        return true;
    });
    QCOMPARE(allowed.downloadEnabled, enabled);
    if (enabled) {
        QCOMPARE(asked, operation);
    }
    // Without the operation the button is off.
    const RecControlState refused = RecControlRules::Compute(in, [operation](int oper) { return oper != operation; });
    // The second callback refuses only the operation that belongs to the kind and grants all
    // others. The button still goes off, so no other permission can stand in for the right one.
    QVERIFY(!refused.downloadEnabled);
}

// ---- replies ----------------------------------------------------------------------------------

void tst_RecPlayerRules::validityReplies_data()
{
    // The status -9 in the rows that cannot be read is the value the test puts in beforehand. It
    // shows that a failed read leaves the caller's variable alone.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("status");
    QTest::newRow("valid") << R"({"itemStatus": 0})" << true << 0;
    QTest::newRow("deleted") << R"({"itemStatus": 1})" << true << 1;
    // The reader passes on a status it has no row of its own for. Judging what the number means is
    // left to the caller.
    QTest::newRow("other status") << R"({"itemStatus": 2})" << true << 2;
    QTest::newRow("missing") << R"({})" << false << -9;
    // Only a real integer counts. jsoncpp's asInt() would turn false and 0.5 into 0, which is the
    // valid status, so the type has to be checked before the value is converted.
    QTest::newRow("text") << R"({"itemStatus": "0"})" << false << -9;
    QTest::newRow("bool") << R"({"itemStatus": false})" << false << -9;
    QTest::newRow("real") << R"({"itemStatus": 0.5})" << false << -9;
    // 99999999999 does not fit an int of 32 bits, so it is refused and not cut down. In the next
    // row the reply is no object, so the member must not be looked up by name before the type is
    // known.
    QTest::newRow("huge") << R"({"itemStatus": 99999999999})" << false << -9;
    QTest::newRow("array") << R"([0])" << false << -9;
}

void tst_RecPlayerRules::validityReplies()
{
    QFETCH(QString, reply);
    QFETCH(bool, read);
    QFETCH(int, status);
    // A start value that no row expects from a successful read, so a write on the failing path
    // would be noticed.
    int got = -9;
    QCOMPARE(RecPlayerReplies::ReadItemStatus(Parse(reply.toUtf8().constData()), &got), read);
    QCOMPARE(got, status);
}

void tst_RecPlayerRules::flushReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("stop");
    QTest::newRow("stop time") << R"({"stopTime": 1704096700})" << true << qint64(1704096700);
    // 4102444800 is above 2147483647, the largest signed value of 32 bits, so the stop time must
    // be read and carried as a 64-bit number.
    QTest::newRow("beyond 2038") << R"({"stopTime": 4102444800})" << true << qint64(4102444800);
    QTest::newRow("missing") << R"({})" << false << qint64(0);
    // Text and true are refused and leave the 0 set by the test. Converted, true would come out as
    // second 1.
    QTest::newRow("text") << R"({"stopTime": "1704096700"})" << false << qint64(0);
    QTest::newRow("bool") << R"({"stopTime": true})" << false << qint64(0);
}

void tst_RecPlayerRules::flushReplies()
{
    QFETCH(QString, reply);
    QFETCH(bool, read);
    QFETCH(qint64, stop);
    qint64 got = 0;
    QCOMPARE(RecPlayerReplies::ReadFlushStopTime(Parse(reply.toUtf8().constData()), &got), read);
    QCOMPARE(got, stop);
}

void tst_RecPlayerRules::analyticsMarks_data()
{
    // points alternates between the start and the end of a detection, in the reply's frame ids.
    // rangeEnd is startId plus the duration, where detections still open at the end are closed.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<qint64>("durMs");
    QTest::addColumn<QList<qint64>>("points");
    QTest::addColumn<qint64>("rangeEnd");
    // dur 25440 ms gives a gap of 100.
    QTest::newRow("reopened within the gap")
        << R"({"startId": 900, "ivaResult": [{"frameId": 1000, "result": [{"type": 0}]},
              {"frameId": 1020, "result": []}, {"frameId": 1050, "result": [{"type": 0}]}]})"
        << qint64(25440) << QList<qint64>{1000} << qint64(26340);
    // The detection opens at 1000, and the empty frame at 1020 closes it, but not before the gap
    // of 100 has passed, so the end is 1100. 1300 is later than that and opens a second one. 2000
    // is far enough from 1300 to be used as it is.
    QTest::newRow("closed at the gap, reopened later")
        << R"({"startId": 0, "ivaResult": [{"frameId": 1000, "result": [{"type": 0}]},
              {"frameId": 1020, "result": []}, {"frameId": 1300, "result": [{"type": 0}]},
              {"frameId": 2000, "result": []}]})"
        << qint64(25440) << QList<qint64>{1000, 1100, 1300, 2000} << qint64(25440);
    // A second detection at 20 adds no point while one is open. The ids lie closer together than
    // the gap, so the start moves from 10 to 100 and the end from 30 to 200, each a full gap after
    // the one before, counted from 0.
    QTest::newRow("repeats change nothing")
        << R"({"startId": 0, "ivaResult": [{"frameId": 10, "result": [{"type": 0}]},
              {"frameId": 20, "result": [{"type": 0}]}, {"frameId": 30, "result": []}]})"
        << qint64(25440) << QList<qint64>{100, 200} << qint64(25440);
    // Without any result there are no points, but the range is still worked out: 5 + 1000 = 1005.
    // A missing member is treated the same as an empty list.
    QTest::newRow("empty results") << R"({"startId": 5, "ivaResult": []})" << qint64(1000) << QList<qint64>{}
                                   << qint64(1005);
    QTest::newRow("no results member") << R"({"startId": 5})" << qint64(1000) << QList<qint64>{} << qint64(1005);
    // A startId that is no number counts as 0, so the range ends at 25440. The bare 7, the frame
    // id given as text and the result that is no list are each passed over, and the good record at
    // 600 after them still counts.
    QTest::newRow("hostile records skipped")
        << R"({"startId": "x", "ivaResult": [7, {"frameId": "9", "result": [{"type": 0}]},
              {"frameId": 500, "result": "no"}, {"frameId": 600, "result": [{"type": 0}]}]})"
        << qint64(25440) << QList<qint64>{600} << qint64(25440);
    // Adding 25440 to the largest 64-bit number would overflow, so such a startId counts as 0. The
    // two frame ids at the ends of the range are dropped for the same reason, and only 700 is
    // left.
    QTest::newRow("ids beyond any time left out")
        << R"({"startId": 9223372036854775807, "ivaResult": [{"frameId": -9223372036854775808, "result": [{"type": 0}]},
              {"frameId": 9223372036854775807, "result": [{"type": 0}]}, {"frameId": 700, "result": [{"type": 0}]}]})"
        << qint64(25440) << QList<qint64>{700} << qint64(25440);
}

void tst_RecPlayerRules::analyticsMarks()
{
    QFETCH(QString, reply);
    QFETCH(qint64, durMs);
    QFETCH(QList<qint64>, points);
    QFETCH(qint64, rangeEnd);
    const RecVAMarks marks = RecPlayerReplies::ComputeVAMarks(Parse(reply.toUtf8().constData()), durMs);
    QCOMPARE(marks.points, points);
    QCOMPARE(marks.rangeEnd, rangeEnd);
    // Two points make one region, and an odd last point makes one that is still open: 4 points
    // give 2 regions, 1 point gives 1, none give 0.
    QCOMPARE(marks.regions.size(), (points.size() + 1) / 2);
    // An open region must reach to the end of the range. The check for empty comes first because
    // last() must not be called on an empty list.
    if (!marks.regions.isEmpty() && points.size() % 2 == 1) {
        QCOMPARE(marks.regions.last().second, rangeEnd);
    }
}

void tst_RecPlayerRules::analyticsDetection_data()
{
    // A result of type 0 is a detection by itself. One of type 1 counts people and is a detection
    // only when one of its change or region members is set.
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("detected");
    QTest::newRow("object") << R"({"result": [{"type": 0}]})" << true;
    QTest::newRow("people counting without change") << R"({"result": [{"type": 1}]})" << false;
    QTest::newRow("someone entered") << R"({"result": [{"type": 1, "peopleInChange": true}]})" << true;
    // The change may arrive as a number instead of a bool, and 2 counts as a change.
    QTest::newRow("count change as number") << R"({"result": [{"type": 1, "peopleOutChange": 2}]})" << true;
    QTest::newRow("enter region") << R"({"result": [{"type": 1, "peopleInEnterRegion": true}]})" << true;
    // The results are not joined with or: the object of type 0 would be a detection, but the
    // result after it, a count without change, turns the answer to false.
    QTest::newRow("the last result decides") << R"({"result": [{"type": 0}, {"type": 1}]})" << false;
    QTest::newRow("no results") << R"({"result": []})" << false;
    QTest::newRow("result no object") << R"({"result": [3]})" << false;
}

void tst_RecPlayerRules::analyticsDetection()
{
    QFETCH(QString, frame);
    QFETCH(bool, detected);
    QCOMPARE(RecPlayerReplies::IsFrameDetected(Parse(frame.toUtf8().constData())), detected);
}

// ---- downloads --------------------------------------------------------------------------------

void tst_RecPlayerRules::downloadInfos_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<double>("sizeMb");
    QTest::addColumn<bool>("clipWindow");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<qint64>("bytes");
    // 3000 MB are 3000 * 1048576 = 3145728000 bytes, more than a signed 32-bit number holds, so
    // the multiplication must already be done in 64 bits.
    QTest::newRow("recording opens the clip window") << 0 << false << 3000.0 << true << 2 << qint64(3145728000);
    // The size is cut to whole megabytes before it is multiplied: 1.9 becomes 1, which gives
    // 1048576 bytes.
    QTest::newRow("analytics opens the clip window") << 4 << false << 1.9 << true << 2 << qint64(1048576);
    QTest::newRow("alert downloads whole") << 1 << false << 2.0 << false << 2 << qint64(2097152);
    QTest::newRow("transaction downloads whole") << 2 << false << 2.0 << false << 2 << qint64(2097152);
    // A direct download skips the clip window even for a recording, which would open it otherwise,
    // and uses file type 4 in place of 2.
    QTest::newRow("direct clip") << 0 << true << 2.0 << false << 4 << qint64(2097152);
    // A negative size is reported as 0 bytes, so no negative length goes into the download.
    QTest::newRow("nonsense size") << 1 << false << -4.0 << false << 2 << qint64(0);
}

void tst_RecPlayerRules::downloadInfos()
{
    QFETCH(int, kind);
    QFETCH(bool, direct);
    QFETCH(double, sizeMb);
    QFETCH(bool, clipWindow);
    QFETCH(int, fileType);
    QFETCH(qint64, bytes);
    // The item never enters a model, so the pointer has to delete it.
    std::unique_ptr<QStandardItem> item(Row(42, 1, kind));
    item->setData(sizeMb, REC_ROLE_SIZE);
    item->setData(direct, REC_ROLE_DIRECT_DOWNLOAD);
    item->setData(3, REC_ROLE_PLAY_CRV_ID);
    item->setData(6, REC_ROLE_ARCH_ID);
    item->setData(20, REC_ROLE_OFFSET_TIME);
    item->setData(QStringLiteral("Lobby"), REC_ROLE_DOWNLOAD_NAME);
    // The flag starts as the opposite of what is expected, so a BuildInfo() that never wrote to it
    // would fail every row.
    bool window = !clipWindow;
    const DownloadInfo info = RecPlayerDownload::BuildInfo(item.get(), &window);
    QCOMPARE(window, clipWindow);
    QCOMPARE(info.m_FileType, fileType);
    QCOMPARE(info.m_FileSizeByte, bytes);
    QCOMPARE(info.m_CrvId, 3);
    QCOMPARE(info.m_JsonParams["eventId"].asInt(), 42);
    QCOMPARE(info.m_JsonParams["archId"].asInt(), 6);
    QCOMPARE(info.m_JsonParams["recEvtType"].asInt(), kind);
    QVERIFY(info.m_FileName.startsWith(QStringLiteral("Lobby - ")));
    // The time span and the file prefix go along only when the clip window opens, so other
    // downloads must not carry these members at all.
    QCOMPARE(info.m_JsonParams.isMember("StartTime"), clipWindow);
    QCOMPARE(info.m_JsonParams.isMember("FilePrefix"), clipWindow);
    if (clipWindow) {
        // Row() gives id 42 the stop time 1704096100 + 42.
        QCOMPARE(info.m_JsonParams["StopTime"].asInt64(), qint64(1704096142));
    }
    QCOMPARE(info.m_JsonParams.isMember("offsetTimeMs"), direct);
    if (direct) {
        // Both values go out in milliseconds while the item holds seconds: the offset of 20
        // becomes 20000, and the 100 s between start and stop become 100000.
        QCOMPARE(info.m_JsonParams["offsetTimeMs"].asInt64(), qint64(20000));
        QCOMPARE(info.m_JsonParams["playTimeMs"].asInt64(), qint64(100000));
    }
}

// ---- playlist ---------------------------------------------------------------------------------

void tst_RecPlayerRules::playlistBuilding_data()
{
    // ids lists the expected entries by their row in the source list. current is an index into the
    // finished playlist and not into the source: source row 6 is entry 5, because row 4 was left
    // out before it.
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("current");
    // The list: ten rows, of which row 4 is not playable and row 7 is an I/O module entry.
    QTest::newRow("one of ten: every playable row, from the selected")
        << QList<int>{6} << QList<int>{0, 1, 2, 3, 5, 6, 8, 9} << 5;
    QTest::newRow("nothing selected: every playable row, the first")
        << QList<int>{} << QList<int>{0, 1, 2, 3, 5, 6, 8, 9} << 0;
    // A single selected row that cannot play still brings in the whole list, and playing begins at
    // the first entry, as with no selection.
    QTest::newRow("an unplayable one alone: the first row")
        << QList<int>{4} << QList<int>{0, 1, 2, 3, 5, 6, 8, 9} << 0;
    // The order of selecting, 8, 2, 5, does not matter: the playlist follows the list and starts
    // at its first entry.
    QTest::newRow("three: only those, in list order") << QList<int>{8, 2, 5} << QList<int>{2, 5, 8} << 0;
    // It is the number of selected rows that decides, not how many of them can play. Two are
    // selected, so the rest of the list stays out although only row 3 is left.
    QTest::newRow("two with an unplayable one") << QList<int>{7, 3} << QList<int>{3} << 0;
}

void tst_RecPlayerRules::playlistBuilding()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, ids);
    QFETCH(int, current);
    QStandardItemModel source;
    for (int row = 0; row < 10; ++row) {
        // The id equals the row number, so the ids read back name the source rows. Row 7 is marked
        // playable and is kept out by its source kind of 16 alone, row 4 by its playable mark
        // alone.
        source.appendRow(Row(row, row == 7 ? 16 : 1, 0, row != 4));
    }
    QItemSelectionModel selection(&source);
    for (int row : selected) {
        selection.select(source.index(row, 0), QItemSelectionModel::Select);
    }
    QStandardItemModel playlist;
    QHash<QString, QStandardItem *> hash;
    // Left over from an earlier playlist: Build() must empty the hash first, or the size compared
    // below would be one too large.
    hash.insert(QStringLiteral("stale"), nullptr);
    QCOMPARE(RecPlaylistBuilder::Build(&selection, playlist, hash), current);
    QList<int> got;
    for (int row = 0; row < playlist.rowCount(); ++row) {
        got.append(playlist.item(row)->data(REC_ROLE_ID).toInt());
    }
    QCOMPARE(got, ids);
    QCOMPARE(hash.size(), ids.size());
    for (int row = 0; row < playlist.rowCount(); ++row) {
        // Compares pointers: the hash must lead to the playlist's own copies and not to the items
        // of the source. Clearing or rebuilding the playlist deletes them, so both have to change
        // together.
        QCOMPARE(hash.value(RecUtils::GetRecUniqueId(playlist.item(row))), playlist.item(row));
    }
}

void tst_RecPlayerRules::playlistCopiesRoles()
{
    QStandardItemModel source;
    // The tooltip and the event log mark are extra roles that Row() does not set, so finding them
    // on the copy shows that the item's data is carried over beyond the basic fields.
    QStandardItem *transaction = Row(9, 256, 2);
    transaction->setData(QStringLiteral("the till"), Qt::ToolTipRole);
    transaction->setData(330, REC_ROLE_FROM_EVENT_LOG);
    source.appendRow(transaction);
    source.appendRow(Row(10, 128, 2));
    source.appendRow(Row(11, 128, 0));
    source.appendRow(Row(12, 1024, 4));
    // GetPlayableItem() hands over a new item that belongs to the caller, or null when the row
    // cannot play.
    std::unique_ptr<QStandardItem> copy(RecPlaylistBuilder::GetPlayableItem(source.index(0, 0)));
    QVERIFY(copy);
    QCOMPARE(copy->data(Qt::ToolTipRole).toString(), QStringLiteral("the till"));
    QCOMPARE(copy->data(REC_ROLE_FROM_EVENT_LOG).toInt(), 330);
    // Row() never sets this text, so it must have been made while copying.
    QVERIFY(!copy->data(REC_ROLE_START_TEXT).toString().isEmpty());
    // A device of type 128 plays for every kind but transactions.
    QVERIFY(!RecPlaylistBuilder::GetPlayableItem(source.index(1, 0)));
    // The same device type 128 as the row refused just before, but with kind 0. Only the kind
    // differs, so it is the pair of both that decides.
    std::unique_ptr<QStandardItem> intercom(RecPlaylistBuilder::GetPlayableItem(source.index(2, 0)));
    QVERIFY(intercom);
    std::unique_ptr<QStandardItem> analytics(RecPlaylistBuilder::GetPlayableItem(source.index(3, 0)));
    QVERIFY(analytics);
}

// ---- rate panel -------------------------------------------------------------------------------

void tst_RecPlayerRules::ratePanel_data()
{
    // The index runs from 0 to 10 over the rates, with 3 as the normal speed. slower and faster
    // tell whether the buttons can still move the index.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("slower");
    QTest::addColumn<bool>("faster");
    QTest::newRow("slowest") << 0 << false << "1/8x" << false << true;
    QTest::newRow("normal") << 3 << false << "1x" << true << true;
    // Reverse only puts a minus before the label. The buttons go by the index and not by the
    // direction, so the reversed slowest rate below still has slower off and faster on.
    QTest::newRow("reversed 4x") << 5 << true << "-4x" << true << true;
    QTest::newRow("fastest") << 10 << false << "100x" << true << false;
    QTest::newRow("reversed slowest") << 0 << true << "-1/8x" << false << true;
}

void tst_RecPlayerRules::ratePanel()
{
    QFETCH(int, index);
    QFETCH(bool, reverse);
    QFETCH(QString, label);
    QFETCH(bool, slower);
    QFETCH(bool, faster);
    // The second argument gives the rate button its object name; the test of the signals passes
    // false and finds the name empty.
    RatePanelWidget panel(nullptr, true);
    QCOMPARE(panel.GetBtn(RatePanelWidget::BTN_RATE)->objectName(), QStringLiteral("RecPlayerRateBtn"));
    QSignalSpy changed(&panel, &RatePanelWidget::SigValChanged);
    // The true keeps the change silent. SetReverse() sends nothing either, so the spy must still
    // be empty after both.
    panel.UpdateCurIndex(index, true);
    panel.SetReverse(reverse);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(panel.GetBtn(RatePanelWidget::BTN_RATE)->text(), label);
    QCOMPARE(panel.GetBtn(RatePanelWidget::BTN_SLOWER)->isEnabled(), slower);
    QCOMPARE(panel.GetBtn(RatePanelWidget::BTN_FASTER)->isEnabled(), faster);
}

void tst_RecPlayerRules::ratePanelSignals()
{
    RatePanelWidget panel(nullptr, false);
    QVERIFY(panel.GetBtn(RatePanelWidget::BTN_RATE)->objectName().isEmpty());
    panel.resize(126, 36);
    // Qt holds back the resize event of a hidden widget until it is shown, so the button positions
    // are read only after this.
    panel.show();
    QCOMPARE(panel.GetBtn(RatePanelWidget::BTN_SLOWER)->pos(), QPoint(8, 8));
    // The right button is 20 wide and keeps 8 to the edge of a panel 126 wide, so it begins at 98.
    QCOMPARE(panel.GetBtn(RatePanelWidget::BTN_FASTER)->pos(), QPoint(126 - 20 - 8, 8));
    QSignalSpy changed(&panel, &RatePanelWidget::SigValChanged);
    panel.GetBtn(RatePanelWidget::BTN_FASTER)->click();
    panel.GetBtn(RatePanelWidget::BTN_FASTER)->click();
    panel.GetBtn(RatePanelWidget::BTN_SLOWER)->click();
    // From the default index 3 the clicks lead to 4, 5 and back to 4. Each sends one signal with
    // the new index.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().toInt(), 4);
    // The rate button returns to the default, and says so also when it is already there.
    panel.GetBtn(RatePanelWidget::BTN_RATE)->click();
    panel.GetBtn(RatePanelWidget::BTN_RATE)->click();
    QCOMPARE(changed.count(), 5);
    QCOMPARE(changed.last().first().toInt(), 3);
    // Out of range changes nothing and says nothing.
    panel.UpdateCurIndex(11, false);
    // The indices end at 10, so 11 and -1 are both refused. The false asks for a signal, so the
    // unchanged count shows that the range check comes first.
    panel.UpdateCurIndex(-1, false);
    QCOMPARE(changed.count(), 5);
    QCOMPARE(panel.GetCurIndex(), 3);
    // A direct disable holds until the next display update.
    panel.SetPlusBtnEnabled(false);
    QVERIFY(!panel.GetBtn(RatePanelWidget::BTN_FASTER)->isEnabled());
    // Changing the direction updates the display, and that works out both buttons from the index
    // again. At index 3 faster is possible, so the earlier disable is gone.
    panel.SetReverse(true);
    QVERIFY(panel.GetBtn(RatePanelWidget::BTN_FASTER)->isEnabled());
    // The index is 3 already, yet the reset sends its signal, the same as the rate button does.
    panel.ResetIndexToDefault();
    QCOMPARE(changed.count(), 6);
}

// ---- items and modes --------------------------------------------------------------------------

void tst_RecPlayerRules::playChecks_data()
{
    // The first four columns describe the item, the last three the answer: whether it plays now,
    // whether a flush must be asked for first, and the mask shown over the view.
    QTest::addColumn<bool>("hasItem");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("flushed");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<bool>("flush");
    QTest::addColumn<int>("mask");
    QTest::newRow("nothing to play") << false << false << false << false << false << false << int(MASK_NO_REC);
    QTest::newRow("a finished recording") << true << false << false << false << true << false << int(MASK_NONE);
    // An item still being recorded plays once its data is flushed. Before that, as in the next
    // row, it neither plays nor fails: it waits under the archiving mask.
    QTest::newRow("still recording, flushed") << true << false << true << true << true << false << int(MASK_NONE);
    QTest::newRow("still recording: flush first") << true << false << true << false << false << true
                                                  << int(MASK_REC_ARCHIVING);
    // Deleted outranks everything, a recording in progress too: no flush is asked for it.
    QTest::newRow("deleted while recording") << true << true << true << false << false << false
                                             << int(MASK_REC_DELETED);
}

void tst_RecPlayerRules::playChecks()
{
    QFETCH(bool, hasItem);
    QFETCH(bool, deleted);
    QFETCH(bool, recording);
    QFETCH(bool, flushed);
    QFETCH(bool, playable);
    QFETCH(bool, flush);
    QFETCH(int, mask);
    const RecPlayRules::PlayCheck check = RecPlayRules::CheckItem(hasItem, deleted, recording, flushed);
    QCOMPARE(check.playable, playable);
    QCOMPARE(check.flush, flush);
    // The mask is compared as an int because the column holds one.
    QCOMPARE(int(check.mask), mask);
}

void tst_RecPlayerRules::flushRequests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("api");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("retrieved");
    // Only recordings use version 5 and set retrieved. The other known kinds use version 1 of
    // their own interface, so a new kind needs its own row here.
    QTest::newRow("recording") << int(REC_EVENT_RECORDING) << true << "BORV.Vantory.Recording" << 5 << true;
    QTest::newRow("alert") << int(REC_EVENT_ALERT) << true << "BORV.Vantory.Alert" << 1 << false;
    QTest::newRow("transaction") << int(REC_EVENT_TRANSACTION) << true << "BORV.Vantory.Transactions.Transaction" << 1
                                 << false;
    QTest::newRow("time lapse") << int(REC_EVENT_TIME_LAPSE) << true << "BORV.Vantory.TimeLapse.Recording" << 1
                                << false;
    QTest::newRow("analytics") << int(REC_EVENT_IVA) << true << "BORV.Vantory.IVA.Recording" << 1 << false;
    // An unknown kind gives a request marked as not valid, which the caller has to check before
    // sending anything.
    QTest::newRow("unknown kind: none") << 9 << false << "" << 1 << false;
}

void tst_RecPlayerRules::flushRequests()
{
    QFETCH(int, kind);
    QFETCH(bool, valid);
    QFETCH(QString, api);
    QFETCH(int, version);
    QFETCH(bool, retrieved);
    const RecPlayRules::FlushRequest request = RecPlayRules::FlushRequestOf(kind);
    QCOMPARE(request.valid, valid);
    QCOMPARE(request.api, api);
    QCOMPARE(request.version, version);
    QCOMPARE(request.retrieved, retrieved);
}

void tst_RecPlayerRules::viewModes_data()
{
    QTest::addColumn<bool>("analytics");
    QTest::addColumn<bool>("slice");
    QTest::addColumn<bool>("fisheye");
    QTest::addColumn<bool>("fromEventLog");
    // mode is what an item opens in, and toggled what the screen button leads to from one view.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("toggled");  // the screen button from one view
    // Held as int because a row's values must have exactly the type of their column; the bare enum
    // values would not match addColumn<int>.
    const int single = RecPlaybackMath::MODE_SINGLE;
    const int sliced = RecPlaybackMath::MODE_TIME_SLICE;
    const int regions = RecPlaybackMath::MODE_FISHEYE;
    QTest::newRow("plain") << false << false << false << false << single << regions;
    // With slicing on, both the opening mode and the button use the slices, and the fisheye row
    // with slicing on shows that slicing outranks the regions.
    QTest::newRow("slicing on") << false << true << false << false << sliced << sliced;
    QTest::newRow("fisheye: its regions") << false << false << true << false << regions << regions;
    QTest::newRow("fisheye from the event log: whole") << false << false << true << true << single << regions;
    QTest::newRow("fisheye, slicing on: sliced") << false << true << true << false << sliced << sliced;
    // Analytics outranks slicing and fisheye when the item opens. The button does not ask about
    // analytics, so it still leads to the slices.
    QTest::newRow("analytics: one view, slicing or not") << true << true << true << false << single << sliced;
}

void tst_RecPlayerRules::viewModes()
{
    QFETCH(bool, analytics);
    QFETCH(bool, slice);
    QFETCH(bool, fisheye);
    QFETCH(bool, fromEventLog);
    QFETCH(int, mode);
    QFETCH(int, toggled);
    QCOMPARE(RecPlayRules::DefaultViewMode(analytics, slice, fisheye, fromEventLog), mode);
    QCOMPARE(RecPlayRules::ScreenModeAfterToggle(RecPlaybackMath::MODE_SINGLE, slice), toggled);
    // Out of any mode of several views the button goes back to one.
    QCOMPARE(RecPlayRules::ScreenModeAfterToggle(RecPlaybackMath::MODE_FISHEYE, slice),
             int(RecPlaybackMath::MODE_SINGLE));
    QCOMPARE(RecPlayRules::ScreenModeAfterToggle(RecPlaybackMath::MODE_TIME_SLICE, slice),
             int(RecPlaybackMath::MODE_SINGLE));
}

void tst_RecPlayerRules::repeatRows_data()
{
    // next is the row that follows when the list repeats, and retries tells whether that row is
    // tried after the current one could not play. round counts the tries already made.
    QTest::addColumn<int>("curRow");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("repeatAll");
    QTest::addColumn<bool>("flushing");
    QTest::addColumn<int>("round");
    QTest::addColumn<bool>("retries");
    const bool all = true;
    QTest::newRow("middle") << 1 << 3 << 2 << all << false << 0 << true;
    QTest::newRow("last wraps to the first") << 2 << 3 << 0 << all << false << 0 << true;
    // A single row repeats itself when it plays to its end, but it is not retried after a failure,
    // since that would go on for ever.
    QTest::newRow("one row: itself") << 0 << 1 << 0 << all << false << 0 << false;
    // With no rows there is nothing to wrap to, so the result is -1 and not 0, which would name a
    // row that does not exist.
    QTest::newRow("empty list") << -1 << 0 << -1 << all << false << 0 << false;
    // Three rows allow the two others to be tried. Rounds 0 and 1 go on, and at 2 the list has
    // been gone through once and the retries end.
    QTest::newRow("round over: no more retries") << 1 << 3 << 2 << all << false << 2 << false;
    QTest::newRow("last round left") << 1 << 3 << 2 << all << false << 1 << true;
    // While a flush is running its reply decides what happens, so moving on now would drop an item
    // that may still play.
    QTest::newRow("flushing: waits for the flush") << 1 << 3 << 2 << all << true << 0 << false;
    QTest::newRow("not repeating all: no retry") << 1 << 3 << 2 << false << false << 0 << false;
}

void tst_RecPlayerRules::repeatRows()
{
    QFETCH(int, curRow);
    QFETCH(int, rows);
    QFETCH(int, next);
    QFETCH(bool, repeatAll);
    QFETCH(bool, flushing);
    QFETCH(int, round);
    QFETCH(bool, retries);
    QCOMPARE(RecPlayRules::NextRepeatRow(curRow, rows), next);
    QCOMPARE(RecPlayRules::RetriesNextRow(repeatAll, true, flushing, round, rows), retries);
    // With the second argument false there is no retry in any row, whatever the other values are.
    QVERIFY(!RecPlayRules::RetriesNextRow(repeatAll, false, flushing, round, rows));
}

void tst_RecPlayerRules::navPresses_data()
{
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("taken");
    // The smallest 64-bit number stands for no press so far. It must be tested for itself and not
    // subtracted, since 5 minus this value does not fit a qint64.
    const qint64 never = std::numeric_limits<qint64>::min();
    QTest::newRow("first press") << never << qint64(5) << true;
    // The difference is only 1 ms here and the press is still taken, so it is the special value
    // that lets it through and not the distance in time.
    QTest::newRow("first press at a clock's start") << never << std::numeric_limits<qint64>::min() + 1 << true;
    // The limit itself counts: exactly 1000 ms after the last press is taken, 999 ms is not.
    QTest::newRow("a second later") << qint64(10000) << qint64(11000) << true;
    QTest::newRow("just under a second") << qint64(10000) << qint64(10999) << false;
    QTest::newRow("at once") << qint64(10000) << qint64(10000) << false;
    // A clock set back takes no press until a second after the last one again.
    QTest::newRow("clock set back") << qint64(10000) << qint64(2000) << false;
}

void tst_RecPlayerRules::navPresses()
{
    QFETCH(qint64, last);
    QFETCH(qint64, now);
    QFETCH(bool, taken);
    QCOMPARE(RecPlayRules::IsNavPressTaken(last, now), taken);
}

// The regions the views keep: the defaults, what a report keeps of a region, and the views
// outside the four, which keep and give nothing.
void tst_RecPlayerRules::fisheyeRegions()
{
    RecFisheyeRegions regions;
    // View 0 starts with id -1 and no subregion. The other three start with one subregion each, at
    // 250, 500 and 750.
    QCOMPARE(regions.Of(0).id, -1);
    QVERIFY(regions.Of(0).subregions.isEmpty());
    for (int view = 1; view < RecFisheyeRegions::kViewCount; ++view) {
        QCOMPARE(regions.Of(view).id, 0);
        QCOMPARE(regions.Of(view).subregions.size(), 1);
        QCOMPARE(regions.Of(view).subregions.first().posX, 250 * view);
    }
    FisheyeRegionInfo reported;
    reported.id = 7;
    FisheyeSubregionInfo moved(2, 10, 20, 30);
    // The rectangle, the map and its ready mark are given values other than their defaults, so
    // that their absence further down shows they were dropped and not merely never set.
    moved.rect = QRect(1, 2, 300, 200);
    // The points are made with new[], so the pointer needs a deleter that uses delete[]; the
    // default one of QSharedPointer calls plain delete.
    moved.posMap = QSharedPointer<Point2D>(new Point2D[4], [](Point2D *p) { delete[] p; });
    moved.posMapReady = true;
    reported.subregions.append(moved);
    regions.Remember(2, reported);
    const FisheyeSubregionInfo &kept = regions.Of(2).subregions.first();
    // The id, the position and the zoom are what a report leaves behind for its view.
    QCOMPARE(regions.Of(2).id, 7);
    QCOMPARE(kept.posX, 10);
    QCOMPARE(kept.zoom, 30);
    // What the view's drawing worked out is not kept: another view works it out anew.
    QVERIFY(kept.rect.isNull());
    QVERIFY(kept.posMap.isNull());
    QVERIFY(!kept.posMapReady);
    // A view's region takes the kept id and subregions; the rest of it stays.
    FisheyeRegionInfo shown;
    shown.id = 99;
    shown.type = 3;
    regions.ApplyTo(shown, 2);
    // id 99 is replaced by the remembered 7, while type 3 belongs to the view's own region and
    // stays.
    QCOMPARE(shown.id, 7);
    QCOMPARE(shown.type, 3);
    QCOMPARE(shown.subregions.size(), 1);
    QCOMPARE(shown.subregions.first().posY, 20);
    // Views outside the four keep and give nothing.
    regions.Remember(4, reported);
    regions.Remember(-1, reported);
    FisheyeRegionInfo outside;
    outside.id = 5;
    regions.ApplyTo(outside, 4);
    // Both ends are tried, one past the last view and one before the first, so the bounds must be
    // checked before anything is read or written.
    regions.ApplyTo(outside, -1);
    QCOMPARE(outside.id, 5);
    // View 3 lies next to the refused index 4 and still has its default id, so the report with id
    // 7 did not spill over.
    QCOMPARE(regions.Of(3).id, 0);
}

// In a build with Qt Widgets this makes a QApplication, which the rate panel needs. The moc file
// is included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_RecPlayerRules)
#include "tst_RecPlayerRules.moc"
