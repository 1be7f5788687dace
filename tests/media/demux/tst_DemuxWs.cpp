// Websocket demuxer over a scripted data reader: queries queued from other threads merged
// into one request (later keys win, one new stamp, one flush at the last seek target), pause
// and rate passed on only in recorded playback, the results of a demux step (rate change,
// lost connection, end of a recording before and after its last frame is shown), the wait
// for a key frame, a pause that reaches the source while the demux thread waits to hand a
// part to a full queue, the length of a recording beyond 32-bit milliseconds, and the live
// frames demuxed on the socket's thread in the demux thread's stead.
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

#include "ScriptedDataReader.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DemuxThread.h"
#include "media/ESOut.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/demux/DemuxWs.h"
#include "media/ws/WsPackageData.h"
#include "media/ws/WsStreamReader.h"

namespace tst_DemuxWs_ {

// A message of the websocket stream: the header end, the header, the payload.
WsPackageData WsFrame(const QByteArray &header, const QByteArray &payload)
{
    QByteArray message(4, '\0');
    message += header;
    const quint32 end = quint32(message.size());
    message[0] = char(end >> 24);
    message[1] = char(end >> 16);
    message[2] = char(end >> 8);
    message[3] = char(end);
    WsPackageData package;
    WsPackageData::Parse(message + payload, package);
    return package;
}

class TestDemuxWs : public DemuxWs
{
public:
    using DemuxWs::DemuxWs;
    void WaitForKeyFrame() { m_waitKeyFrame = true; }
    bool IsWaitingForKeyFrame() const { return m_waitKeyFrame; }
    // A live demuxer is not paused by its player (Pause); the flag as a stepping play sets it.
    void SetPauseFlag() { m_ctrl |= DEMUX_CTRL_PAUSE; }
};

// A demuxer opened over a scripted H.264 reader whose first part (time 40 ms) it delivered.
struct Opened
{
    explicit Opened(MEDIA_PLAYER_MODE mode) : info(nullptr, mode), reader(new ScriptedDataReader())
    {
        reader->SetCodec(QStringLiteral("H264"));
        reader->Append(MEDIA_ES_VIDEO, 40000, ScriptedDataReader::H264Part(true));
        demux.reset(new TestDemuxWs(&info, reader));
        result = demux->Open(nullptr);
    }
    GlobalInfoBase info;
    ScriptedDataReader *reader;
    std::unique_ptr<TestDemuxWs> demux;
    int result = 0;
};

typedef QList<QPair<QString, bool>> Queries;

// The reader the factory's extra demuxer is built over (pauseReachesReaderFromFullQueue).
ScriptedDataReader *g_reader = nullptr;

DemuxBase *CreateScripted(const QString &, GlobalInfoBase *info)
{
    ScriptedDataReader *reader = g_reader;
    g_reader = nullptr;
    return reader ? new TestDemuxWs(info, reader) : nullptr;
}

}  // namespace tst_DemuxWs_

using namespace tst_DemuxWs_;
Q_DECLARE_METATYPE(Queries)
Q_DECLARE_METATYPE(WsPackageData)

class tst_DemuxWs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openResults_data();
    void openResults();
    void otherUrlDoesNotConnect();
    void factoryCandidate_data();
    void factoryCandidate();
    void mergesQueuedQueries_data();
    void mergesQueuedQueries();
    void seeksMergeIntoOneRequest();
    void changedRequestMovesClockAtOnce_data();
    void changedRequestMovesClockAtOnce();
    void controlOnlyInRecordedPlay_data();
    void controlOnlyInRecordedPlay();
    void demuxResults_data();
    void demuxResults();
    void waitsForKeyFrame();
    void speedChangeReachesReader();
    void pauseReachesReaderFromFullQueue();
    void totalTimeBeyond32Bits();
    void deliversInStead_data();
    void deliversInStead();
};

void tst_DemuxWs::initTestCase()
{
    UTIL_Init();
}

void tst_DemuxWs::openResults_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("beginResult");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("taken");
    QTest::newRow("not a websocket stream") << false << 0 << "H264" << int(DEMUX_NO_MODULE) << 0;
    QTest::newRow("no connection or no first frame") << true << -1 << "H264" << int(DEMUX_FAILED) << 0;
    QTest::newRow("no video decoder") << true << 0 << "G726" << int(DEMUX_NO_MODULE) << 1;
    QTest::newRow("first frame delivered, not read again")
        << true << 0 << "H265;PCMU" << int(DEMUX_SUCCESS) << 1;
}

void tst_DemuxWs::openResults()
{
    QFETCH(bool, supported);
    QFETCH(int, beginResult);
    QFETCH(QString, codec);
    QFETCH(int, result);
    QFETCH(int, taken);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    auto *reader = new ScriptedDataReader(supported);
    reader->SetCodec(codec);
    reader->SetBeginResult(beginResult);
    reader->Append(MEDIA_ES_VIDEO, 40000, ScriptedDataReader::H264Part(true));
    reader->Append(MEDIA_ES_VIDEO, 80000, ScriptedDataReader::H264Part(true));
    DemuxWs demux(&info, reader);
    QCOMPARE(demux.Open(nullptr), result);
    QCOMPARE(reader->taken.load(), taken);
    QCOMPARE(demux.IsReady(), result == DEMUX_SUCCESS);
    if (result == DEMUX_SUCCESS) {
        QCOMPARE(demux.GetLastVideoTimeMS(), 40LL);
        QCOMPARE(demux.GetCurTimeMS(), 40LL);
    }
    DemuxWs none(&info, nullptr);
    QCOMPARE(none.Open(nullptr), int(DEMUX_NO_READER));
    QCOMPARE(none.Demux(), int(DEMUX_NO_READER));
}

void tst_DemuxWs::otherUrlDoesNotConnect()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    auto *reader = new WsStreamReader(&info, QStringLiteral("rtsp://127.0.0.1:9/live"));
    DemuxWs demux(&info, reader);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_NO_MODULE));
    QVERIFY(!reader->GetClient());
}

void tst_DemuxWs::factoryCandidate_data()
{
    QTest::addColumn<QString>("url");
    // A port nobody listens on: the connection is refused at once.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = server.serverPort();
    server.close();
    QTest::newRow("another kind of stream") << "esfile:///tmp/clip.ts";
    QTest::newRow("websocket stream, refused")
        << QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/?camId=1&method=MixStream").arg(closed);
}

void tst_DemuxWs::factoryCandidate()
{
    QFETCH(QString, url);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    QVERIFY(!GetWsDemuxModule(url, &info));
    // Nothing of the dropped candidate stays registered for the next one.
    QCOMPARE(info.GetModuleCnt(), 0);
    QVERIFY(!info.GetDemux());
}

void tst_DemuxWs::mergesQueuedQueries_data()
{
    QTest::addColumn<Queries>("queries");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("newStamp");
    QTest::newRow("one query") << Queries{{"camId=1&stmSrc=0", true}} << "camId=1&stmSrc=0" << true;
    QTest::newRow("later value wins and moves to the end")
        << Queries{{"a=1&b=2&c=3", false}, {"b=9", false}} << "a=1&c=3&b=9" << false;
    QTest::newRow("any new stamp counts")
        << Queries{{"a=1", false}, {"b=2", true}, {"c=3", false}} << "a=1&b=2&c=3" << true;
    QTest::newRow("whole new request while a seek waits")
        << Queries{{"stmSrc=1&start=5&flushTo=5", true}, {"camId=2&stmSrc=1&start=0&method=MixStream", true}}
        << "flushTo=5&camId=2&stmSrc=1&start=0&method=MixStream" << true;
}

void tst_DemuxWs::mergesQueuedQueries()
{
    QFETCH(Queries, queries);
    QFETCH(QString, sent);
    QFETCH(bool, newStamp);
    Opened opened(MEDIA_PLAYER_MODE_PLAYBACK);
    QCOMPARE(opened.result, int(DEMUX_SUCCESS));
    // Nothing queued: nothing sent.
    QVERIFY(!opened.demux->UpdateWsConfig());
    QVERIFY(opened.reader->writes.isEmpty());
    for (const auto &query : queries)
        opened.demux->QueueQuery(query.first, query.second);
    QCOMPARE(opened.demux->PendingQueryCount(), queries.size());
    opened.demux->WaitForKeyFrame();
    QVERIFY(opened.demux->UpdateWsConfig());
    QCOMPARE(opened.reader->writes.size(), 1);
    QCOMPARE(opened.reader->writes[0].first, sent);
    QCOMPARE(opened.reader->writes[0].second, newStamp);
    QCOMPARE(opened.demux->PendingQueryCount(), 0);
    // The answer to a new stamp starts afresh, so the key-frame wait ends with it.
    QCOMPARE(opened.demux->IsWaitingForKeyFrame(), !newStamp);
    QVERIFY(!opened.demux->UpdateWsConfig());
    QCOMPARE(opened.reader->writes.size(), 1);
}

void tst_DemuxWs::seeksMergeIntoOneRequest()
{
    Opened opened(MEDIA_PLAYER_MODE_PLAYBACK);
    Clock *clock = opened.info.GetClock();
    const int session = clock->GetSessionId();
    opened.demux->SetSeekFlags(3400);
    opened.demux->SetSeekFlags(7900);
    QVERIFY(opened.demux->UpdateWsConfig());
    QCOMPARE(opened.reader->writes.size(), 1);
    QCOMPARE(opened.reader->writes[0], qMakePair(QStringLiteral("stmSrc=1&start=7&flushTo=7"), true));
    // Flushed once, at the second target in whole seconds; the clock is in a new session.
    QCOMPARE(opened.demux->GetCurTimeMS(), 7000LL);
    QVERIFY(clock->GetSessionId() != session);
    // Reverse play asks for the start alone.
    clock->SetReverse(true);
    opened.demux->SetSeekFlags(12000);
    QVERIFY(opened.demux->UpdateWsConfig());
    QCOMPARE(opened.reader->writes.last(), qMakePair(QStringLiteral("stmSrc=1&start=12"), true));
}

void tst_DemuxWs::changedRequestMovesClockAtOnce_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("seeks");
    QTest::newRow("another recording") << QStringLiteral("id=3&stmSrc=1&start=20&flushTo=20") << true;
    QTest::newRow("reverse") << QStringLiteral("id=2&stmSrc=1&reverse=true&start=51") << true;
    QTest::newRow("no start") << QStringLiteral("id=2&stmSrc=1&profile=1") << false;
}

void tst_DemuxWs::changedRequestMovesClockAtOnce()
{
    QFETCH(QString, query);
    QFETCH(bool, seeks);
    // Recording 2 plays at 51 s; the player switches the open stream to recording 3 at 20 s and
    // its shared reference to that time at once, before the demux thread sends the request.
    Opened opened(MEDIA_PLAYER_MODE_PLAYBACK);
    Clock *clock = opened.info.GetClock();
    const qint64 now = 1000000;
    clock->SetNowSource([] { return qint64(1000000); });
    QVERIFY(clock->GetPtsWaitTimeMs(MEDIA_ES_VIDEO, clock->GetSessionId(), 51000, ClockRef{now, 51000},
                                    true) <= 0);
    const int session = clock->GetSessionId();
    opened.demux->UpdateQuery(query);
    // The next picture of the old request, already decoded, timed against the new reference:
    // dropped, where it was waited for 31 s with the queues filling behind it.
    const qint64 wait = clock->GetPtsWaitTimeMs(MEDIA_ES_VIDEO, session, 51100, ClockRef{now, 20000}, true);
    if (seeks) {
        QCOMPARE(wait, Clock::kDropWait);
        QVERIFY(!clock->IsSameSession(session));
        QCOMPARE(clock->GetPlayTimeMs(now),
                 QUrlQuery(query).queryItemValue(QStringLiteral("start")).toLongLong() * 1000);
    } else {
        QVERIFY(clock->IsSameSession(session));
    }
    // The request goes out once, and the demux thread's seek ends the clock's wait for it.
    QVERIFY(opened.demux->UpdateWsConfig());
    QCOMPARE(opened.reader->writes.size(), 1);
    QCOMPARE(opened.reader->writes[0], qMakePair(query, true));
}

void tst_DemuxWs::controlOnlyInRecordedPlay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("recorded") << int(MEDIA_PLAYER_MODE_PLAYBACK) << true;
    QTest::newRow("live") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << false;
}

void tst_DemuxWs::controlOnlyInRecordedPlay()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    Opened opened(static_cast<MEDIA_PLAYER_MODE>(mode));
    QVERIFY(!opened.demux->UpdateWsConfig());
    QCOMPARE(opened.reader->controlEnables, QList<bool>{enabled});
    QVERIFY(opened.reader->controls.isEmpty());
    opened.info.GetClock()->SetRate(2000);
    QVERIFY(opened.demux->UpdateWsConfig());
    QVERIFY(!opened.demux->UpdateWsConfig());
    // The reader gets the rate either way; it sends it only when control is enabled.
    QCOMPARE(opened.reader->controls, (QList<QPair<int, bool>>{{2000, false}}));
}

void tst_DemuxWs::demuxResults_data()
{
    QTest::addColumn<int>("readResult");
    QTest::addColumn<bool>("eof");
    QTest::addColumn<bool>("lastShown");
    QTest::addColumn<int>("result");
    QTest::newRow("rate changed while waiting")
        << int(DATA_READER_SPEED_CHANGED) << false << false << int(DEMUX_SUCCESS);
    QTest::newRow("connection lost") << int(DATA_READER_FAILED) << false << false << int(DEMUX_FAILED);
    QTest::newRow("end, last frame not shown yet")
        << int(DATA_READER_FAILED) << true << false << int(DEMUX_AGAIN);
    QTest::newRow("end, last frame shown") << int(DATA_READER_FAILED) << true << true << int(DEMUX_EOS);
}

void tst_DemuxWs::demuxResults()
{
    QFETCH(int, readResult);
    QFETCH(bool, eof);
    QFETCH(bool, lastShown);
    QFETCH(int, result);
    Opened opened(MEDIA_PLAYER_MODE_PLAYBACK);
    opened.reader->Append(MEDIA_ES_VIDEO, 80000, ScriptedDataReader::H264Part(true));
    QCOMPARE(opened.demux->Demux(), int(DEMUX_SUCCESS));
    QCOMPARE(opened.demux->GetLastVideoTimeMS(), 80LL);
    Clock *clock = opened.info.GetClock();
    opened.info.SetLastVdoPts(clock->GetSessionId(), lastShown ? 80 : 40);
    opened.reader->SetEOF(eof);
    opened.reader->FailNextRead(readResult);
    QCOMPARE(opened.demux->Demux(), result);
    QCOMPARE(opened.reader->speedChanges,
             readResult == DATA_READER_SPEED_CHANGED ? QList<bool>{false} : QList<bool>());
}

void tst_DemuxWs::waitsForKeyFrame()
{
    Opened opened(MEDIA_PLAYER_MODE_PLAYBACK);
    opened.demux->WaitForKeyFrame();
    opened.reader->Append(MEDIA_ES_AUDIO, 90000, QByteArray(160, '\xff'));
    opened.reader->Append(MEDIA_ES_VIDEO, 120000, ScriptedDataReader::H264Part(false));
    opened.reader->Append(MEDIA_ES_VIDEO, 160000, ScriptedDataReader::H264Part(true));
    opened.reader->Append(MEDIA_ES_VIDEO, 200000, ScriptedDataReader::H264Part(false));
    // The audio part and the predicted part before the key part are read but not delivered.
    const long long lastVideo[] = {40, 40, 160, 200};
    const bool waiting[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(opened.demux->Demux(), int(DEMUX_SUCCESS));
        QCOMPARE(opened.demux->GetLastVideoTimeMS(), lastVideo[i]);
        QCOMPARE(opened.demux->IsWaitingForKeyFrame(), waiting[i]);
    }
    QCOMPARE(opened.demux->GetCurTimeMS(), 200LL);
}

void tst_DemuxWs::speedChangeReachesReader()
{
    Opened opened(MEDIA_PLAYER_MODE_PLAYBACK);
    opened.demux->NotifySpeedChanged();
    QCOMPARE(opened.reader->speedChanges, QList<bool>{true});
}

void tst_DemuxWs::pauseReachesReaderFromFullQueue()
{
    // A recorded play whose pictures nobody shows (no output thread runs): the decoder stops
    // once the output's frames are used up, its queue fills, and the demux thread waits inside
    // the hand-over of the next part. A pause asked now must still reach the source.
    auto *reader = new ScriptedDataReader();
    reader->SetCodec(QStringLiteral("H264"));
    for (int i = 0; i < 60; ++i)
        reader->Append(MEDIA_ES_VIDEO, 40000LL * (i + 1), ScriptedDataReader::H264Part(i % 25 == 0));
    g_reader = reader;
    SetExtraDemuxCreator(&CreateScripted);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    DemuxThread thread;
    QCOMPARE(thread.PlayMediaURL(QStringLiteral("scripted://pause"), &info), int(DEMUX_SUCCESS));
    QTRY_VERIFY(thread.GetDemux());
    auto *demux = dynamic_cast<TestDemuxWs *>(thread.GetDemux());
    QVERIFY(demux && demux->GetVideoES() && demux->GetVideoES()->GetFifo());
    BlockFifo *queue = demux->GetVideoES()->GetFifo();
    QTRY_COMPARE(queue->FifoDepth(), 5);
    const int taken = reader->taken.load();
    QVERIFY(taken < 60);
    QCOMPARE(demux->Pause(), int(DEMUX_SUCCESS));
    QTRY_COMPARE_WITH_TIMEOUT(reader->pausesSent.load(), 1, 5000);
    // One part at most went past the full queue to get there.
    QVERIFY(reader->taken.load() <= taken + 2);
    QCOMPARE(thread.Stop(), int(DEMUX_SUCCESS));
    SetExtraDemuxCreator(nullptr);
}

void tst_DemuxWs::totalTimeBeyond32Bits()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    RecordingInfo rec;
    rec.startTime = 1600000000;
    rec.stopTime = rec.startTime + 30 * 86400;
    info.SetRecInfo(rec);
    DemuxWs demux(&info, nullptr);
    QCOMPARE(demux.GetTotalTimeMS(), 30LL * 86400 * 1000);
}

void tst_DemuxWs::deliversInStead_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("queryWaits");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<long long>("lastVideoMs");
    QTest::newRow("frame") << QByteArray("msec=80&stamp=0") << false << false << true << 80LL;
    // Taken and skipped, as the demux thread skips it.
    QTest::newRow("older request") << QByteArray("msec=80&stamp=5") << false << false << true << 40LL;
    // Left to the demux thread, which decides what follows them.
    QTest::newRow("paused") << QByteArray("msec=80&stamp=0") << true << false << false << 40LL;
    QTest::newRow("query waits") << QByteArray("msec=80&stamp=0") << false << true << false << 40LL;
    QTest::newRow("closing frame") << QByteArray("close=eof&stamp=0") << false << false << false << 40LL;
}

void tst_DemuxWs::deliversInStead()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, paused);
    QFETCH(bool, queryWaits);
    QFETCH(bool, taken);
    QFETCH(long long, lastVideoMs);
    // A live demuxer over a websocket reader (not connected) whose outputs the first frame set up.
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    auto *reader = new WsStreamReader(&info, QStringLiteral("ws://127.0.0.1:1/vtry_webstream_task/"));
    TestDemuxWs demux(&info, reader);
    QVERIFY(
        reader->TakePackage(WsFrame("vdoCodec=H264&msec=40&stamp=0", ScriptedDataReader::H264Part(true))));
    QCOMPARE(demux.CreateESOut(reader), int(DEMUX_SUCCESS));
    QVERIFY(demux.DeliverInStead(WsFrame("msec=40&stamp=0", ScriptedDataReader::H264Part(true))));
    QCOMPARE(demux.GetLastVideoTimeMS(), 40LL);
    if (paused)
        demux.SetPauseFlag();
    if (queryWaits)
        demux.UpdateQuery(QStringLiteral("stmSrc=1"));
    QCOMPARE(demux.DeliverInStead(WsFrame(header, ScriptedDataReader::H264Part(false))), taken);
    QCOMPARE(demux.GetLastVideoTimeMS(), lastVideoMs);
    QCOMPARE(reader->GetDataLength(), 0);
}

QTEST_GUILESS_MAIN(tst_DemuxWs)
#include "tst_DemuxWs.moc"
