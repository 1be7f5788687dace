// Live play of the simulator's multipart streams through the factory (DemuxMF over the
// multipart reader): MJPEG and H.264 with and without lengths, a stream that breaks off (an
// oversized part, a close, a part cut in its body) and is asked again, Basic and Digest over http and https
// with no credential in the journal, and an IP speaker's audio-only stream (the speaker demuxer) heard on the
// audio device; a stream of parts that never decode fails its start as a silent camera does.
#include <QtTest>

#include <chrono>

#include "AgentPlay.h"
#include "FrameSink.h"
#include "PcmTone.h"
#include "RecordingAudioDevice.h"
#include "SimTls.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/audio/AudioMixerThread.h"
#include "media/demux/DemuxSpeaker.h"
#include "media/net/HttpStreamReader.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"

class tst_MultipartPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void playsLive_data();
    void playsLive();
    void speakerStream();
    void speakerSoundReachesDevice();
    void speakerDemuxerNeedsASpeaker();
    void undecodablePartsFailTheStart();

private:
    int Requests();
    SimServer m_sim;
    TestCertificates m_certs;
    int m_tlsPort = 0;
    RecordingAudioDevice *m_device = nullptr;
};

void tst_MultipartPlay::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    m_certs.TrustCa();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_tlsPort = SimTls::StartFront(m_sim, m_certs, TestCertificates::kCaSigned);
    QVERIFY(m_tlsPort > 0);
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
}

void tst_MultipartPlay::init()
{
    QVERIFY(m_sim.Reset());
}

void tst_MultipartPlay::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

int tst_MultipartPlay::Requests()
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log())
        count += entry["path"].asString() == "/sim/media/multipart" && entry["status"].asInt() != 401;
    return count;
}

void tst_MultipartPlay::playsLive_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("requests");
    QTest::newRow("mjpeg") << false << QString() << 1;
    QTest::newRow("mjpeg without length") << false << QStringLiteral("length=0") << 1;
    QTest::newRow("h264") << false << QStringLiteral("codec=h264&extra=1") << 1;
    QTest::newRow("h264 without length") << false << QStringLiteral("codec=h264&extra=1&length=0") << 1;
    QTest::newRow("oversized part without length") << false << QStringLiteral("length=0&oversize=12") << 2;
    QTest::newRow("close after the body") << false << QStringLiteral("frames=12") << 2;
    QTest::newRow("part cut with length") << false << QStringLiteral("cut=12") << 2;
    QTest::newRow("part cut without length") << false << QStringLiteral("length=0&cut=12") << 2;
    QTest::newRow("basic") << false << QStringLiteral("auth=basic") << 1;
    QTest::newRow("digest") << false << QStringLiteral("auth=digest&qop=list") << 1;
    QTest::newRow("https digest") << true << QStringLiteral("auth=digest&codec=h264&extra=1") << 1;
    QTest::newRow("https basic") << true << QStringLiteral("auth=basic&length=0") << 1;
}

void tst_MultipartPlay::playsLive()
{
    QFETCH(bool, secure);
    QFETCH(QString, query);
    QFETCH(int, requests);
    JournalCapture journal;
    const QString url = QStringLiteral("%1://camuser:Pa55word@127.0.0.1:%2/sim/media/multipart?fps=25&%3")
                            .arg(secure ? "https" : "http")
                            .arg(secure ? m_tlsPort : m_sim.Port())
                            .arg(query);
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, AgentPlay::LiveInfo(url));
    FrameSink sink(&agent);
    QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 16, 20000);
    QCOMPARE(agent.Stop(), 0);
    QCOMPARE(sink.frames.first().size, QSize(320, 240));
    QCOMPARE(Requests(), requests);
    QVERIFY(journal.Contains("Using [DemuxMF] Demux module"));
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QStringLiteral("Pa55word")) && !line.contains(QStringLiteral("camuser")),
                 qPrintable(line));
    }
}

void tst_MultipartPlay::speakerStream()
{
    JournalCapture journal;
    const QString url = m_sim.BaseUrl() + QStringLiteral("/sim/media/multipart?codec=g726&extra=1&fps=50");
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    LiveviewInfo lv;
    lv.speakerOnly = true;
    info.SetLvInfo(lv);
    DemuxSpeaker demux(url, &info, new HttpStreamReader(&info));
    QCOMPARE(demux.GetModuleName(), QStringLiteral("DemuxMF"));
    const int opened = demux.Open(nullptr);
    // The whole codec text is the audio codec, and its configuration "1|8000|32" gives the rate.
    QVERIFY(journal.Contains("strAdoCodec=[ G726] AdoExtSize=[9]"));
    QVERIFY(!demux.GetVideoES());
    QCOMPARE(opened, int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetAudioFormat().audio.rate, 8000);
    QCOMPARE(demux.GetAudioFormat().bitrate, 32000);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QVERIFY(demux.GetAudioES());
}

void tst_MultipartPlay::speakerSoundReachesDevice()
{
    // Through the factory (the speaker demuxer first), the G.726 decoder, the audio output and
    // the mixer: the speaker's 440 Hz tone at the device's 48 kHz on both channels.
    const QString url = m_sim.BaseUrl() + QStringLiteral("/sim/media/multipart?codec=g726&extra=1&fps=50");
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, AgentPlay::LiveInfo(url, true));
    agent.SetVolume(50);
    agent.SetFocus(true);
    QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
    const qint64 start = m_device->BytesWritten();
    const int second = 192000;
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= second * 2, 20000);
    QCOMPARE(agent.Stop(), 0);
    const QByteArray heard = m_device->Data().mid(static_cast<int>(start) + second / 2, second);
    const double hz = PcmTone::Frequency(heard, 48000, 2);
    QVERIFY2(hz > 430 && hz < 450, qPrintable(QString::number(hz)));
    const qint16 *s = reinterpret_cast<const qint16 *>(heard.constData());
    for (int i = 0; i < heard.size() / 2; i += 2)
        QCOMPARE(s[i], s[i + 1]);
}

void tst_MultipartPlay::speakerDemuxerNeedsASpeaker()
{
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    const QString url = m_sim.BaseUrl() + QStringLiteral("/sim/media/multipart?codec=g726&extra=1");
    DemuxSpeaker demux(url, &info, new HttpStreamReader(&info));
    QCOMPARE(demux.Open(nullptr), int(DEMUX_FAILED));
    QVERIFY(journal.Contains("Is not speaker stream"));
    QCOMPARE(Requests(), 0);
    HttpStreamReader reader(&info);
    reader.SetMediaURL(url);
    QCOMPARE(reader.BeginRead(), 0);
    QCOMPARE(demux.GetAdoCodec(&reader), QStringLiteral(" G726"));
}

namespace {

// The engine's decoder clock, twenty times as fast as the steady one.
qint64 FastNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() *
           20;
}

}  // namespace

void tst_MultipartPlay::undecodablePartsFailTheStart()
{
    GlobalInfoBase::SetNowSource(FastNow);
    auto restore = qScopeGuard([] { GlobalInfoBase::SetNowSource(nullptr); });
    JournalCapture journal;
    MediaAgent agent(
        MEDIA_PLAYER_MODE_LIVEVIEW,
        AgentPlay::LiveInfo(m_sim.BaseUrl() + QStringLiteral("/sim/media/multipart?garbage=1&fps=25")));
    // The start waited 150 s for a picture before.
    QCOMPARE(AgentPlay::PlayOnWorker(agent, 0, 30000), int(AGENT_FAILED));
    QVERIFY(agent.IsUndecodable());
    QVERIFY(journal.Contains("No picture decoded from"));
    QCOMPARE(agent.Stop(), 0);

    // Parts that decode start as before, under the same clock.
    MediaAgent good(MEDIA_PLAYER_MODE_LIVEVIEW,
                    AgentPlay::LiveInfo(m_sim.BaseUrl() + QStringLiteral("/sim/media/multipart?fps=25")));
    QCOMPARE(AgentPlay::PlayOnWorker(good), 0);
    QVERIFY(!good.IsUndecodable());
    QCOMPARE(good.Stop(), 0);
}

QTEST_MAIN(tst_MultipartPlay)
#include "tst_MultipartPlay.moc"
