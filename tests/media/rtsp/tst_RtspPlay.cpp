// Cameras streamed by RTSP, end to end against the GStreamer camera stand-in: every medium over
// every transport through the module factory, Basic and Digest credentials (never in the
// journal), refused credentials and paths, the sound formats, the fallback when UDP is refused,
// a camera that vanishes and comes back (without a busy loop or a decoder error meanwhile), a
// camera that goes silent after PLAY, keep-alive inside a short session time-out, and stops
// while connecting, waiting for frames or pausing between attempts.
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "AgentPlay.h"
#include "CountingOutputs.h"
#include "FrameSink.h"
#include "RawServer.h"
#include "RtspCamera.h"
#include "media/BaseThread.h"
#include "media/BlockFifo.h"
#include "media/ESFormat.h"
#include "media/ESOut.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/ModuleBase.h"
#include "media/rtsp/DemuxRtsp.h"
#include "media/rtsp/RtspBackoff.h"
#include "media/rtsp/RtspSession.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/TestSupport.h"

namespace {

unsigned Fourcc(const char *text)
{
    return VTRY_FOURCC(text[0], text[1], text[2], text[3]);
}

// A clock twenty times faster than the steady one: the 10 s of silence last half a second.
qint64 FastNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 20;
}

// A clock that moves only when the test steps it, counting the looks at it, until it runs on
// from where it stands at the steady clock's pace.
std::atomic<qint64> g_steppedNow{0};
std::atomic<int> g_steppedReads{0};
std::atomic<qint64> g_runningFrom{0};  // SteadyNow() - g_steppedNow once running
std::atomic<bool> g_running{false};
qint64 SteppedNow()
{
    ++g_steppedReads;
    return g_running ? RtspSession::SteadyNow() - g_runningFrom : g_steppedNow.load();
}

sMediaInfo Live(const QString &url, int transport, bool audio = false)
{
    sMediaInfo info = AgentPlay::LiveInfo(url);
    info.lvInfo.rtspProtocol = transport;
    info.hasAudio = audio;
    return info;
}

// For a demuxer driven by the test itself: its outputs take blocks without waiting for decoders.
void StopDecoding(DemuxRtsp &demux)
{
    CountingOutputs outputs;
    outputs.Add(demux.GetVideoES());
    outputs.Add(demux.GetAudioES());
}

// Aborts the demuxer that another thread drives; whether that thread's `result` became 0x3002
// within 1.5 s.
bool AbortEndsItPromptly(DemuxRtsp &demux, const std::atomic<int> &result)
{
    demux.Abort();
    return QTest::qWaitFor([&] { return result.load() == DEMUX_FAILED; }, 1500);
}

void VerifyNoCredentials(const JournalCapture &journal)
{
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QStringLiteral("Pa55word")) && !line.contains(QStringLiteral("camuser")),
                 qPrintable(line));
    }
}

}  // namespace

class tst_RtspPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void playsEveryMedium_data();
    void playsEveryMedium();
    void credentials_data();
    void credentials();
    void refusals_data();
    void refusals();
    void soundFormats_data();
    void soundFormats();
    void udpRefusedFallsBackToTcp();
    void keepAliveInsideTheSessionTimeout();
    void vanishedCameraComesBack();
    void reconnectionKeepsTheOutputs();
    void silentCameraIsAskedAgain();
    void stopWhileConnecting();
    void stopWhileWaitingForFrames();
    void stopBetweenAttempts();

private:
    RtspCamera m_camera;
};

void tst_RtspPlay::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_camera.Start(), qPrintable(m_camera.ErrorText()));
}

void tst_RtspPlay::cleanupTestCase()
{
    m_camera.Stop();
}

void tst_RtspPlay::cleanup()
{
    if (!m_camera.IsRunning())
        QVERIFY2(m_camera.Start(), qPrintable(m_camera.ErrorText()));
}

void tst_RtspPlay::playsEveryMedium_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<int>("transport");
    for (const char *mount : {"/h264", "/h265", "/mjpeg", "/mpeg4"}) {
        QTest::addRow("%s udp", mount + 1) << QString(mount) << int(RTSP_TRANSPORT_UDP);
        QTest::addRow("%s tcp", mount + 1) << QString(mount) << int(RTSP_TRANSPORT_TCP);
        QTest::addRow("%s http", mount + 1) << QString(mount) << int(RTSP_TRANSPORT_HTTP);
    }
    QTest::newRow("h264 automatic") << QStringLiteral("/h264") << int(RTSP_TRANSPORT_AUTO);
}

void tst_RtspPlay::playsEveryMedium()
{
    QFETCH(QString, mount);
    QFETCH(int, transport);
    JournalCapture journal;
    m_camera.ClearEvents();
    const QString url = m_camera.Url(mount, QString(), transport == RTSP_TRANSPORT_HTTP);
    {
        MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Live(url, transport, true));
        FrameSink sink(&agent);
        QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 12, 20000);
        QCOMPARE(agent.Stop(), 0);
        QCOMPARE(sink.frames.first().size, QSize(320, 240));
        // Live pictures come in the order and at the pace they were taken.
        for (int i = 1; i < sink.frames.size(); ++i)
            QVERIFY(sink.frames[i].pts >= sink.frames[i - 1].pts);
    }
    QVERIFY(journal.Contains("Using [DemuxRtsp] Demux module"));
    QCOMPARE(m_camera.Count(QStringLiteral("DESCRIBE ") + mount), 1);
    // The session ends with TEARDOWN.
    QTRY_COMPARE(m_camera.Count(QStringLiteral("TEARDOWN ") + mount), 1);
}

void tst_RtspPlay::credentials_data()
{
    QTest::addColumn<QString>("auth");
    QTest::addColumn<int>("transport");
    for (const char *auth : {"basic", "digest"}) {
        QTest::addRow("%s udp", auth) << QString(auth) << int(RTSP_TRANSPORT_UDP);
        QTest::addRow("%s tcp", auth) << QString(auth) << int(RTSP_TRANSPORT_TCP);
        QTest::addRow("%s http", auth) << QString(auth) << int(RTSP_TRANSPORT_HTTP);
    }
}

void tst_RtspPlay::credentials()
{
    QFETCH(QString, auth);
    QFETCH(int, transport);
    RtspCamera camera;
    RtspCamera::Options options;
    options.auth = auth;
    options.password = QStringLiteral("Pa55word:/@%");  // characters that split URLs
    QVERIFY2(camera.Start(options), qPrintable(camera.ErrorText()));
    JournalCapture journal;
    const QString url = camera.Url(QStringLiteral("/h264"), QStringLiteral("camuser:Pa55word%3A%2F%40%25"),
                                   transport == RTSP_TRANSPORT_HTTP);
    {
        MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, Live(url, transport));
        FrameSink sink(&agent);
        QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 12, 20000);
        QCOMPARE(agent.Stop(), 0);
    }
    QVERIFY(journal.Contains("Using [DemuxRtsp] Demux module"));
    VerifyNoCredentials(journal);
}

void tst_RtspPlay::refusals_data()
{
    QTest::addColumn<QString>("userInfo");
    QTest::addColumn<QString>("mount");
    QTest::newRow("wrong password") << QStringLiteral("camuser:wrong") << QStringLiteral("/h264");
    QTest::newRow("no credentials") << QString() << QStringLiteral("/h264");
    QTest::newRow("unknown path") << QStringLiteral("camuser:Pa55word") << QStringLiteral("/nothere");
}

void tst_RtspPlay::refusals()
{
    QFETCH(QString, userInfo);
    QFETCH(QString, mount);
    RtspCamera camera;
    RtspCamera::Options options;
    options.auth = QStringLiteral("digest");
    QVERIFY2(camera.Start(options), qPrintable(camera.ErrorText()));
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxRtsp demux(camera.Url(mount, userInfo, true), &info);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(demux.Open(nullptr), int(DEMUX_FAILED));
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(journal.Contains("VerifyRtspAuthandPath failed"));
    // No other transport can change the answer: the round ends after the first.
    QCOMPARE(camera.Count(QStringLiteral("SETUP")), 0);
    QVERIFY(!journal.Contains("CreateRtspConnection failed"));
    VerifyNoCredentials(journal);
}

void tst_RtspPlay::soundFormats_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("sound");  // empty: no sound set up
    QTest::addColumn<int>("rate");
    QTest::addColumn<QByteArray>("config");  // hex
    QTest::newRow("H.264 and PCMU") << "/h264" << true << "h264"
                                    << "ulaw" << 8000 << QByteArray();
    QTest::newRow("H.265 and AAC") << "/h265" << true << "hevc"
                                   << "mp4a" << 16000 << QByteArray("1408");
    QTest::newRow("H.264 and AAC in LATM") << "/latm" << true << "h264"
                                           << "mp4a" << 16000 << QByteArray("1408");
    QTest::newRow("sound not wanted") << "/h264" << false << "h264" << QString() << 0 << QByteArray();
}

void tst_RtspPlay::soundFormats()
{
    QFETCH(QString, mount);
    QFETCH(bool, audio);
    QFETCH(QString, video);
    QFETCH(QString, sound);
    QFETCH(int, rate);
    QFETCH(QByteArray, config);
    m_camera.ClearEvents();
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    info.SetHasAudio(audio);
    LiveviewInfo lv;
    lv.rtspProtocol = RTSP_TRANSPORT_TCP;
    info.SetLvInfo(lv);
    DemuxRtsp demux(m_camera.Url(mount), &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetVideoFormat().codec, Fourcc(video.toLatin1().constData()));
    QVERIFY(demux.GetVideoFormat().extraSize > 0);
    QVERIFY(demux.GetVideoES());
    QTRY_COMPARE(m_camera.Count(QStringLiteral("SETUP")), audio ? 2 : 1);
    const ESFormat &format = demux.GetAudioFormat();
    if (sound.isEmpty()) {
        QCOMPARE(format.kind, int(ES_KIND_UNKNOWN));
        QVERIFY(!demux.GetAudioES());
    } else {
        QCOMPARE(format.kind, int(ES_KIND_AUDIO));
        QCOMPARE(format.codec, Fourcc(sound.toLatin1().constData()));
        QCOMPARE(format.audio.rate, rate);
        QCOMPARE(int(format.audio.channels), 1);
        // An AudioSpecificConfig may be followed by padding bits of the description.
        const QByteArray extra =
            QByteArray(reinterpret_cast<const char *>(format.extra), format.extraSize).toHex();
        QVERIFY2(extra.startsWith(config), extra.constData());
        QVERIFY(demux.GetAudioES());
    }
    StopDecoding(demux);
    for (int i = 0; i < 40; ++i)
        QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QVERIFY(demux.IsConnected());
    QVERIFY(demux.GetBitRate() >= 0);
}

void tst_RtspPlay::udpRefusedFallsBackToTcp()
{
    RtspCamera camera;
    RtspCamera::Options options;
    options.noUdp = true;
    QVERIFY2(camera.Start(options), qPrintable(camera.ErrorText()));
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxRtsp demux(camera.Url(QStringLiteral("/h264"), QString(), true), &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetTransport(), int(RTSP_TRANSPORT_TCP));
    QVERIFY(journal.Contains("CreateRtspConnection failed"));
    StopDecoding(demux);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QVERIFY(demux.IsConnected());
}

void tst_RtspPlay::keepAliveInsideTheSessionTimeout()
{
    RtspCamera camera;
    RtspCamera::Options options;
    options.sessionTimeout = 2;  // the camera drops a session not kept alive after 2 s
    QVERIFY2(camera.Start(options), qPrintable(camera.ErrorText()));
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW,
                     Live(camera.Url(QStringLiteral("/mjpeg")), RTSP_TRANSPORT_UDP));
    FrameSink sink(&agent);
    QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
    // Five keep-alives at about half the time-out: the session has outlived two of its time-outs.
    QTRY_VERIFY_WITH_TIMEOUT(
        camera.Count(QStringLiteral("GET_PARAMETER")) + camera.Count(QStringLiteral("OPTIONS")) >= 5, 20000);
    const int shown = sink.frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= shown + 10, 5000);
    QCOMPARE(agent.Stop(), 0);
    // One session from start to end, kept alive at about half its time-out.
    QCOMPARE(camera.Count(QStringLiteral("PLAY")), 1);
    QVERIFY(camera.Count(QStringLiteral("GET_PARAMETER")) + camera.Count(QStringLiteral("OPTIONS")) >= 5);
}

void tst_RtspPlay::vanishedCameraComesBack()
{
    JournalCapture journal;
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW,
                     Live(m_camera.Url(QStringLiteral("/h264")), RTSP_TRANSPORT_TCP));
    FrameSink sink(&agent);
    QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 5, 20000);
    auto *demux = dynamic_cast<DemuxRtsp *>(agent.GetGlobalInfo()->GetDemux());
    QVERIFY(demux);
    // The session's silence limit and the pauses between attempts on a clock the test steps,
    // from where the steady one stands.
    g_running = false;
    g_steppedNow = RtspSession::SteadyNow();
    demux->SetNowSource(&SteppedNow);
    m_camera.Kill();
    // The session ends through its broken connection, or else through its silence: the next
    // attempt at once, and then the pauses. The first attempt may even meet the camera on its
    // way out, so the attempts are counted whatever their failure.
    g_steppedNow += RtspSession::kSilenceLimitMs;
    QTRY_VERIFY_WITH_TIMEOUT(demux->GetFailures() >= 1, TestSupport::kWaitMs);
    // Two more looks at the clock: time enough for an attempt that was due to show.
    const auto twoLooks = [] {
        const int reads = g_steppedReads;
        return QTest::qWaitFor([reads] { return g_steppedReads > reads + 1; }, TestSupport::kWaitMs);
    };
    // The pause due after the step has begun once the failures stand still over two looks.
    const auto pausing = [&] {
        const int failures = demux->GetFailures();
        return twoLooks() && demux->GetFailures() == failures;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pausing(), TestSupport::kWaitMs);
    const int before = sink.frames.size();
    // Each attempt comes when its pause has passed on the clock, not a millisecond before, and
    // only once: no busy loop while the clock stands still.
    for (int i = 0; i < 3; ++i) {
        const int failures = demux->GetFailures();
        g_steppedNow += RtspBackoff::DelayMs(failures) - 1;
        QVERIFY(twoLooks());
        QCOMPARE(demux->GetFailures(), failures);
        g_steppedNow += 1;
        QTRY_VERIFY_WITH_TIMEOUT(demux->GetFailures() > failures, TestSupport::kWaitMs);
        QVERIFY(twoLooks());
        QCOMPARE(demux->GetFailures(), failures + 1);
    }
    // Frames stopped.
    QVERIFY(sink.frames.size() <= before + 1);
    // Each refused attempt is the demuxer's to report: the network library's own message about
    // it is no decoder error.
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("[decoder/error]")), qPrintable(line));
    QVERIFY2(m_camera.Restart(), qPrintable(m_camera.ErrorText()));
    // The pause under way ends now, and the clock runs on from there at the steady pace: a
    // session that fails again waits real pauses.
    g_runningFrom = RtspSession::SteadyNow() - g_steppedNow - RtspBackoff::DelayMs(demux->GetFailures());
    g_running = true;
    const int resumed = sink.frames.size();
    // Under a full parallel test run the restarted camera has been seen to answer its first
    // sessions only after the client's 10 s time-out, and each such session costs one more
    // round: a few are allowed (on two processors running four sanitized tests, 61 s once). A
    // failure shows the journal's last lines: what the client tried meanwhile.
    QTRY_VERIFY2_WITH_TIMEOUT(
        sink.frames.size() >= resumed + 10,
        qPrintable(journal.Lines().mid(qMax(0, journal.Lines().size() - 40)).join('\n')), 120000);
    QCOMPARE(agent.Stop(), 0);
}

void tst_RtspPlay::reconnectionKeepsTheOutputs()
{
    RtspCamera camera;
    QVERIFY2(camera.Start(), qPrintable(camera.ErrorText()));
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    info.SetHasAudio(true);
    LiveviewInfo lv;
    lv.rtspProtocol = RTSP_TRANSPORT_TCP;
    info.SetLvInfo(lv);
    DemuxRtsp demux(camera.Url(QStringLiteral("/h264")), &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    ESOut *video = demux.GetVideoES();
    ESOut *audio = demux.GetAudioES();
    QVERIFY(video && video->GetDecoder() && audio && audio->GetDecoder());
    // Stopped decoders show whether a reconnection touches them: a running one would be left
    // running all the same.
    StopDecoding(demux);
    QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    camera.Kill();
    QTRY_VERIFY_WITH_TIMEOUT(demux.Demux() == DEMUX_SUCCESS && !demux.IsConnected(), 20000);
    QVERIFY2(camera.Restart(), qPrintable(camera.ErrorText()));
    QTRY_VERIFY_WITH_TIMEOUT(demux.Demux() == DEMUX_SUCCESS && demux.IsConnected(), 30000);
    // The same stream again: the outputs and their decoders stay as they were.
    QCOMPARE(demux.GetVideoES(), video);
    QCOMPARE(demux.GetAudioES(), audio);
    for (ESOut *es : {video, audio}) {
        QVERIFY(es->GetDecoder()->GetThread());
        QVERIFY(!es->GetDecoder()->GetThread()->isRunning());
    }
}

void tst_RtspPlay::silentCameraIsAskedAgain()
{
    m_camera.ClearEvents();
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxRtsp demux(m_camera.Url(QStringLiteral("/silent"), QString(), true), &info);
    demux.SetNowSource(&FastNow);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetTransport(), int(RTSP_TRANSPORT_UDP));
    // 10 s (on the clock) without video: torn down; the next transport comes first next time.
    QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QVERIFY(!demux.IsConnected());
    QCOMPARE(demux.GetFailures(), 1);
    QTRY_COMPARE(m_camera.Count(QStringLiteral("TEARDOWN /silent")), 1);
    QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetTransport(), int(RTSP_TRANSPORT_TCP));
    QCOMPARE(demux.GetFailures(), 2);
    QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetTransport(), int(RTSP_TRANSPORT_HTTP));
    QCOMPARE(m_camera.Count(QStringLiteral("PLAY /silent")), 3);
    QTRY_COMPARE(m_camera.Count(QStringLiteral("TEARDOWN /silent")), 3);
}

void tst_RtspPlay::stopWhileConnecting()
{
    // A camera that accepts the connection and never answers.
    RawServer server;
    server.Push([&server](int fd) {
        server.ReadRequest(fd);
        server.WaitClose(fd);
    });
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxRtsp demux(QStringLiteral("rtsp://camuser:Pa55word@127.0.0.1:%1/h264").arg(server.Port()), &info);
    std::atomic<int> result{-1};
    std::thread opener([&] { result = demux.Open(nullptr); });
    // Its first request read, unanswered: the opener waits for the answer.
    QTRY_VERIFY(!server.Received().value(0).isEmpty());
    QCOMPARE(result.load(), -1);
    QVERIFY(AbortEndsItPromptly(demux, result));
    opener.join();
    // Nothing more is tried once stopped.
    QCOMPARE(server.Accepted(), 1);
}

void tst_RtspPlay::stopWhileWaitingForFrames()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxRtsp demux(m_camera.Url(QStringLiteral("/silent")), &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    std::atomic<int> result{-1};
    std::atomic<bool> reading{false};
    std::thread reader([&] {
        reading = true;
        result = demux.Demux();
    });
    QTRY_VERIFY(reading.load());
    QCOMPARE(result.load(), -1);
    QVERIFY(AbortEndsItPromptly(demux, result));
    reader.join();
}

void tst_RtspPlay::stopBetweenAttempts()
{
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    LiveviewInfo lv;
    lv.rtspProtocol = RTSP_TRANSPORT_TCP;
    info.SetLvInfo(lv);
    DemuxRtsp demux(m_camera.Url(QStringLiteral("/h264")), &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    m_camera.Kill();
    std::atomic<bool> running{true};
    std::atomic<int> last{-1};
    std::thread loop([&] {
        while (running) {
            last = demux.Demux();
            if (last != DEMUX_SUCCESS)
                break;
        }
    });
    // Attempts fail at once against the closed port; the pauses between them grow.
    QTRY_VERIFY_WITH_TIMEOUT(demux.GetFailures() >= 2, 10000);
    QVERIFY(AbortEndsItPromptly(demux, last));
    running = false;
    loop.join();
}

QTEST_MAIN(tst_RtspPlay)
#include "tst_RtspPlay.moc"
