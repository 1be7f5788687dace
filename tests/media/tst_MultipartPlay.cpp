// Live play of the simulator's multipart streams through the factory (DemuxMF over the
// multipart reader): MJPEG and H.264 with and without lengths, a stream that breaks off (an
// oversized part, a close) and is asked again, Basic and Digest over http and https with no
// credential in the journal, and an IP speaker's audio-only stream (the speaker demuxer).
#include <QtTest>

#include "AgentPlay.h"
#include "FrameSink.h"
#include "SimTls.h"
#include "common/JournalCapture.h"
#include "common/SimServer.h"
#include "common/TestCertificates.h"
#include "media/BlockFifo.h"
#include "media/ESFormat.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/ModuleBase.h"
#include "media/ModuleFactory.h"
#include "media/demux/DemuxSpeaker.h"
#include "media/net/HttpStreamReader.h"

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
    void speakerDemuxerNeedsASpeaker();

private:
    int Requests();
    SimServer m_sim;
    TestCertificates m_certs;
    int m_tlsPort = 0;
};

void tst_MultipartPlay::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    m_certs.TrustCa();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_tlsPort = SimTls::StartFront(m_sim, m_certs, TestCertificates::kCaSigned);
    QVERIFY(m_tlsPort > 0);
}

void tst_MultipartPlay::init()
{
    QVERIFY(m_sim.Reset());
}

void tst_MultipartPlay::cleanupTestCase()
{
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
    // Whether this build can decode the speaker's G.726 at all (the audio decoders are a
    // separate part of the engine).
    GlobalInfoBase probeInfo(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    ESFormat g726;
    g726.Init(ES_KIND_AUDIO);
    g726.codec = VTRY_FOURCC('g', '7', '2', '6');
    g726.audio.rate = 8000;
    g726.audio.channels = 1;
    g726.audio.bitsPerSample = 4;
    g726.bitrate = 32000;
    BlockFifo fifo;
    ThreadModuleBase *decoder = GetDecoderModule(g726, &fifo, &probeInfo);
    const bool canDecode = decoder != nullptr;
    delete decoder;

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
    if (!canDecode) {
        QCOMPARE(opened, int(DEMUX_NO_MODULE));
        return;
    }
    QCOMPARE(opened, int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetAudioFormat().audio.rate, 8000);
    QCOMPARE(demux.GetAudioFormat().bitrate, 32000);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QVERIFY(demux.GetAudioES());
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

QTEST_MAIN(tst_MultipartPlay)
#include "tst_MultipartPlay.moc"
