// The websocket media path end to end against the simulator's stream endpoint: live and
// recorded play of H.264 and H.265 clips with AAC, G.711 or G.726 audio (decoded video in
// order), seeks merged while paused with frames of the older request never shown, pause and
// speed sent in recorded play only and keep-alives in both, a pause that holds the server also
// while the player's queues are full, the end of a recording told apart
// from a cut connection, a stall ended by the data time-out, a stop during that wait,
// malformed frames survived, a refused handshake, and TLS with the accepted and with a changed
// certificate.
#include <json/json.h>

#include <QTemporaryDir>
#include <QtTest>

#include "FrameSink.h"
#include "WorkerJob.h"
#include "media/BlockFifo.h"
#include "media/ESOut.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "media/demux/DemuxWs.h"
#include "media/ws/VTRYWsClient.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestSupport.h"

namespace tst_WsStreamPlay_ {

// The stream clients' clock: the wall clock moved on by what a test adds.
std::atomic<qint64> g_offset{0};
qint64 OffsetNow()
{
    return UTIL_GetCurrentTimeMS() + g_offset.load();
}

int PlayOnWorker(MediaAgent &agent)
{
    WorkerJob play([&] { return agent.Play(0); });
    if (!QTest::qWaitFor([&] { return play.done.load(); }, TestSupport::kWaitMs))
        return -1;
    return play.result.load();
}

QVector<qint64> Times(const FrameSink &sink, int from = 0)
{
    QVector<qint64> times;
    for (int i = from; i < sink.frames.size(); ++i)
        times.append(sink.frames[i].pts);
    return times;
}

// The clip's video times.
QVector<qint64> ClipTimes(const Json::Value &clip)
{
    QVector<qint64> times;
    for (const Json::Value &ms : clip["video_ms"])
        times.append(ms.asInt64());
    return times;
}

// A "video" and an "audio" column of clip codecs.
void AddCodecColumns()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
}

bool Increasing(const QVector<qint64> &times)
{
    for (int i = 1; i < times.size(); ++i) {
        if (times[i] <= times[i - 1])
            return false;
    }
    return true;
}

}  // namespace tst_WsStreamPlay_

using namespace tst_WsStreamPlay_;

class tst_WsStreamPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void playsRecorded_data();
    void playsRecorded();
    void playsLive_data();
    void playsLive();
    void endOfRecordingIsNotAFailure();
    void cutConnectionEndsPlay();
    void seeksMergedWhilePaused();
    void pauseAndSpeedInRecordedPlayOnly_data();
    void pauseAndSpeedInRecordedPlayOnly();
    void pauseHoldsServerWithFullQueues();
    void stallEndsAfterDataTimeOut();
    void stopDuringWait();
    void malformedFramesSurvived();
    void refusedHandshake();
    void tlsAcceptedAndChangedCertificate();

private:
    // Registers the clip of camera 1; its summary.
    Json::Value Clip(const QString &video, const QString &audio, int seconds = 2);
    sMediaInfo Info(bool recorded, int seconds, const QString &query = QString(),
                    const QString &origin = QString());
    // The client's text messages the simulator recorded.
    QStringList Texts();
    // Whether a recorded text message holds `item` ("pause=true", "keepAlive") among its
    // "&"-separated items.
    bool Sent(const QString &item);
    // The simulator's state of the open stream ("paused", "sent", ...).
    Json::Value StreamState();

    SimServer m_sim;
    QString m_sid;
};

void tst_WsStreamPlay::initTestCase()
{
    UTIL_Init();
    // The request path reads the accepted certificate through the stores.
    GlobalStore::InitGlobalStore();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    VTRYWsClient::SetNowSource(&OffsetNow);
}

void tst_WsStreamPlay::init()
{
    QVERIFY(m_sim.Reset());
    g_offset = 0;
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    m_sid = QString::fromStdString(
        m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    QVERIFY(!m_sid.isEmpty());
}

void tst_WsStreamPlay::cleanup()
{
    GlobalStore::GetGlobalInfo()->SetCertificate(SslCertificatePack());
}

void tst_WsStreamPlay::cleanupTestCase()
{
    VTRYWsClient::SetNowSource(nullptr);
    m_sim.Stop();
}

Json::Value tst_WsStreamPlay::Clip(const QString &video, const QString &audio, int seconds)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = 1;
    recipe["video"] = video.toStdString();
    recipe["audio"] = audio.toStdString();
    recipe["seconds"] = seconds;
    return m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["data"];
}

sMediaInfo tst_WsStreamPlay::Info(bool recorded, int seconds, const QString &query, const QString &origin)
{
    sMediaInfo info;
    const QString base = origin.isEmpty() ? QStringLiteral("ws://127.0.0.1:%1").arg(m_sim.Port()) : origin;
    info.path = QStringLiteral("%1/vtry_webstream_task/?camId=1&stmSrc=%2%3&method=MixStream")
                    .arg(base, recorded ? QStringLiteral("1&start=0") : QStringLiteral("0"), query);
    info.cookie = QStringLiteral("id=%1").arg(m_sid);
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    info.recInfo.startTime = 0;
    info.recInfo.stopTime = seconds;
    return info;
}

QStringList tst_WsStreamPlay::Texts()
{
    QStringList texts;
    const Json::Value log = m_sim.Log();
    for (const Json::Value &entry : log) {
        if (entry["method"].asString() == "WSTEXT")
            texts << QString::fromStdString(entry["text"].asString());
    }
    return texts;
}

bool tst_WsStreamPlay::Sent(const QString &item)
{
    for (const QString &text : Texts()) {
        if (text.split(QLatin1Char('&')).contains(item))
            return true;
    }
    return false;
}

Json::Value tst_WsStreamPlay::StreamState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/webstream/state"))["data"]["streams"][0];
}

void tst_WsStreamPlay::playsRecorded_data()
{
    AddCodecColumns();
    QTest::newRow("H.264 with AAC") << "h264"
                                    << "aac";
    QTest::newRow("H.264 with G.711") << "h264"
                                      << "pcmu";
    QTest::newRow("H.265 with G.726") << "hevc"
                                      << "g726";
    QTest::newRow("H.265 with AAC") << "hevc"
                                    << "aac";
}

void tst_WsStreamPlay::playsRecorded()
{
    QFETCH(QString, video);
    QFETCH(QString, audio);
    const Json::Value clip = Clip(video, audio);
    QVERIFY(clip.isObject());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(true, 2));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    // At the end of the recording the last frame is shown and the play ends by itself.
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), TestSupport::kWaitMs);
    QCOMPARE(Times(sink), ClipTimes(clip));
    QCOMPARE(sink.frames.first().size, QSize(640, 360));
}

void tst_WsStreamPlay::playsLive_data()
{
    AddCodecColumns();
    QTest::newRow("H.264 with AAC") << "h264"
                                    << "aac";
    QTest::newRow("H.265 with G.711 A-law") << "hevc"
                                            << "pcma";
}

void tst_WsStreamPlay::playsLive()
{
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QVERIFY(Clip(video, audio, 1).isObject());
    const qint64 before = UTIL_GetCurrentTimeMS();
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Info(false, 0));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    // Past the end of the 1-s clip: live runs on without end.
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 40, TestSupport::kWaitMs);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PLAYING));
    QCOMPARE(agent.Stop(), 0);
    const QVector<qint64> times = Times(sink);
    QVERIFY(Increasing(times));
    // Live frames carry the server's wall clock.
    QVERIFY(times.first() >= before - 1000);
    QVERIFY(times.last() <= UTIL_GetCurrentTimeMS() + 1000);
}

void tst_WsStreamPlay::endOfRecordingIsNotAFailure()
{
    JournalCapture journal;
    const Json::Value clip = Clip(QStringLiteral("h264"), QStringLiteral("aac"));
    sMediaInfo info = Info(true, 2);
    info.stopWhenEOF = false;
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sink.frames.size(), int(clip["video_ms"].size()), TestSupport::kWaitMs);
    QTRY_VERIFY(journal.Contains(QStringLiteral("end of file = 1")));
    // A play that does not stop at the end waits there (for a seek) instead of failing.
    QTRY_VERIFY(journal.Contains(QStringLiteral("DemuxThread do demux() result: [12289]")));
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PLAYING));
    QVERIFY(!journal.Contains(QStringLiteral("Quit Demux thread due to Rtn")));
    QCOMPARE(agent.Stop(), 0);
}

void tst_WsStreamPlay::cutConnectionEndsPlay()
{
    JournalCapture journal;
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("pcmu")).isObject());
    sMediaInfo info = Info(true, 2);
    info.stopWhenEOF = false;
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    Json::Value cut(Json::objectValue);
    cut["close_after"] = 10;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), cut).isObject());
    // Without "close=eof" the stream failed: the play ends even though it would wait at an end.
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), TestSupport::kWaitMs);
    QVERIFY(journal.Contains(QStringLiteral("Quit Demux thread due to Rtn [12290]")));
    QVERIFY(!journal.Contains(QStringLiteral("end of file = 1")));
    QVERIFY(sink.frames.size() < 50);
}

void tst_WsStreamPlay::seeksMergedWhilePaused()
{
    const Json::Value clip = Clip(QStringLiteral("h264"), QStringLiteral("aac"), 4);
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(true, 4));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 30, TestSupport::kWaitMs);
    QCOMPARE(agent.Pause(), 0);
    QTRY_VERIFY(Sent(QStringLiteral("pause=true")));
    // Two seeks while the demuxer waits: one request goes out, for the second target, back to
    // the start. The server still sends frames of the old request after it (in flight, later
    // in the recording, from a key picture on); none of them may show among the frames of
    // the new one.
    Json::Value stale(Json::objectValue);
    stale["stale"] = 8;
    stale["stale_from_ms"] = 2000;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), stale).isObject());
    QCOMPARE(agent.SeekTime(3000), 0);
    QCOMPARE(agent.SeekTime(0), 0);
    const int shownBeforeResume = sink.frames.size();
    QCOMPARE(agent.Resume(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), TestSupport::kWaitMs);
    QStringList requests;
    for (const QString &text : Texts()) {
        if (text.contains(QLatin1String("stamp=")))
            requests << text;
    }
    QCOMPARE(requests, QStringList{QStringLiteral("stmSrc=1&start=0&flushTo=0&stamp=1")});
    QCOMPARE(Times(sink, shownBeforeResume), ClipTimes(clip));
}

void tst_WsStreamPlay::pauseAndSpeedInRecordedPlayOnly_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::newRow("recorded") << true;
    QTest::newRow("live") << false;
}

void tst_WsStreamPlay::pauseAndSpeedInRecordedPlayOnly()
{
    QFETCH(bool, recorded);
    QVERIFY(Clip(QStringLiteral("hevc"), QStringLiteral("g726"), 8).isObject());
    MediaAgent agent(recorded ? MEDIA_PLAYER_MODE_PLAYBACK : MEDIA_PLAYER_MODE_LIVEVIEW, Info(recorded, 8));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 3, TestSupport::kWaitMs);
    // Each change is seen by the demux thread before the next one is made.
    auto sent = [this](const char *item) { return Sent(QLatin1String(item)); };
    QCOMPARE(agent.Pause(), 0);
    if (recorded)
        QTRY_VERIFY_WITH_TIMEOUT(sent("pause=true"), TestSupport::kWaitMs);
    QCOMPARE(agent.Resume(), 0);
    if (recorded)
        QTRY_VERIFY_WITH_TIMEOUT(sent("pause=false"), TestSupport::kWaitMs);
    QCOMPARE(agent.SetRate(2000), 0);
    if (recorded)
        QTRY_VERIFY_WITH_TIMEOUT(sent("speed=2"), TestSupport::kWaitMs);
    // More than 10 s later by the clients' clock: the next frame brings a keep-alive.
    g_offset += 10001;
    QTRY_VERIFY_WITH_TIMEOUT(sent("keepAlive"), TestSupport::kWaitMs);
    if (!recorded) {
        const int shown = sink.frames.size();
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= shown + 5, TestSupport::kWaitMs);
        for (const QString &text : Texts())
            QVERIFY2(!text.contains(QLatin1String("pause")) && !text.contains(QLatin1String("speed")),
                     qPrintable(text));
    }
    QCOMPARE(agent.Stop(), 0);
}

void tst_WsStreamPlay::pauseHoldsServerWithFullQueues()
{
    // A recording longer than the player's queues hold: once the decoder's queue is full the
    // demux thread spends its time inside the hand-over of the next frame, where the paused
    // pipeline leaves it. The pause must reach the server all the same.
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("aac"), 40).isObject());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(true, 40));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    auto *demux = dynamic_cast<DemuxWs *>(agent.GetGlobalInfo()->GetModule(MOD_DEMUX));
    QVERIFY(demux && demux->GetVideoES() && demux->GetVideoES()->GetFifo());
    BlockFifo *queue = demux->GetVideoES()->GetFifo();
    QTRY_VERIFY_WITH_TIMEOUT(queue->FifoDepth() >= 5, TestSupport::kWaitMs);
    QCOMPARE(agent.Pause(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Sent(QStringLiteral("pause=true")), 5000);
    QTRY_VERIFY(StreamState()["paused"].asBool());
    // One frame may have been on its way when the pause arrived; after it the server holds:
    // its sender has come round to the pause (this stream's first).
    const int sent = StreamState()["sent"].asInt();
    QTRY_VERIFY(StreamState()["held"].asInt() > 0);
    QVERIFY2(StreamState()["sent"].asInt() <= sent + 1,
             qPrintable(QStringLiteral("%1 -> %2").arg(sent).arg(StreamState()["sent"].asInt())));
    const int shown = sink.frames.size();
    QCOMPARE(agent.Resume(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Sent(QStringLiteral("pause=false")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= shown + 25, TestSupport::kWaitMs);
    QVERIFY(Increasing(Times(sink)));
    QCOMPARE(agent.Stop(), 0);
}

void tst_WsStreamPlay::stallEndsAfterDataTimeOut()
{
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("none"), 1).isObject());
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Info(false, 0));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    Json::Value stall(Json::objectValue);
    stall["stall_ms"] = -1;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), stall).isObject());
    // No frame for more than 15 s by the clients' clock (moved on by 1 s at every look): the
    // wait for data gives up and the play ends.
    QTRY_VERIFY_WITH_TIMEOUT((g_offset += 1000, agent.GetStatus() == AGENT_STATUS_STOPPED),
                             TestSupport::kWaitMs);
}

void tst_WsStreamPlay::stopDuringWait()
{
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("none"), 1).isObject());
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Info(false, 0));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    Json::Value stall(Json::objectValue);
    stall["stall_ms"] = -1;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), stall).isObject());
    // The stop ends the wait for data at once (the clients' clock stands still meanwhile,
    // so only the abort can end it).
    WorkerJob stop([&] { return agent.Stop(); });
    QTRY_VERIFY_WITH_TIMEOUT(stop.done.load(), 5000);
    QCOMPARE(stop.result.load(), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
}

void tst_WsStreamPlay::malformedFramesSurvived()
{
    JournalCapture journal;
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("aac"), 1).isObject());
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Info(false, 0));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    Json::Value malformed(Json::objectValue);
    for (const char *kind :
         {"short", "end_small", "end_beyond", "vdo_big", "vdo_beyond", "ado_big", "ado_beyond"})
        malformed["malformed"].append(kind);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), malformed).isObject());
    QTRY_COMPARE_WITH_TIMEOUT(journal.Lines().filter(QStringLiteral("Drop malformed frame")).size(), 3,
                              TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        journal.Lines().filter(QStringLiteral("Drop frame with bad configuration length")).size(), 4,
        TestSupport::kWaitMs);
    const int shown = sink.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= shown + 10, TestSupport::kWaitMs);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PLAYING));
    QVERIFY(Increasing(Times(sink)));
    QCOMPARE(agent.Stop(), 0);
}

void tst_WsStreamPlay::refusedHandshake()
{
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("none"), 1).isObject());
    sMediaInfo info = Info(false, 0);
    info.cookie = QStringLiteral("id=not-signed-in");
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, info);
    QCOMPARE(PlayOnWorker(agent), 100);
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/webstream/state"))["data"]["refused"].asInt(), 1);
}

void tst_WsStreamPlay::tlsAcceptedAndChangedCertificate()
{
    TestCertificates certs;
    QVERIFY2(certs.Create(), qPrintable(certs.ErrorText()));
    Json::Value front(Json::objectValue);
    front["cert"] = certs.CertPath(TestCertificates::kSelfA).toStdString();
    front["key"] = certs.KeyPath(TestCertificates::kSelfA).toStdString();
    const int port = m_sim.Control("POST", QStringLiteral("/__sim/tls/start"), front)["data"]["port"].asInt();
    QVERIFY(port > 0);
    SslCertificatePack pack;
    pack.host = QStringLiteral("127.0.0.1");
    pack.SetCertificate(certs.Certificate(TestCertificates::kSelfA));
    GlobalStore::GetGlobalInfo()->SetCertificate(pack);
    QVERIFY(Clip(QStringLiteral("h264"), QStringLiteral("aac"), 1).isObject());
    const QString origin = QStringLiteral("wss://127.0.0.1:%1").arg(port);
    {
        MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Info(false, 0, QString(), origin));
        FrameSink sink(&agent);
        QCOMPARE(PlayOnWorker(agent), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 5, TestSupport::kWaitMs);
        QCOMPARE(agent.Stop(), 0);
    }
    // The server now presents another certificate than the accepted one: no connection.
    Json::Value swap(Json::objectValue);
    swap["cert"] = certs.CertPath(TestCertificates::kSelfB).toStdString();
    swap["key"] = certs.KeyPath(TestCertificates::kSelfB).toStdString();
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tls/swap"), swap).isObject());
    const int opened =
        m_sim.Control("GET", QStringLiteral("/__sim/webstream/state"))["data"]["opened"].asInt();
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Info(false, 0, QString(), origin));
    QCOMPARE(PlayOnWorker(agent), 100);
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/webstream/state"))["data"]["opened"].asInt(),
             opened);
}

QTEST_MAIN(tst_WsStreamPlay)
#include "tst_WsStreamPlay.moc"
