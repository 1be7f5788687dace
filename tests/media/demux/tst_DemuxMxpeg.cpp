// The MxPEG demuxer: splitting a part into the video frame and the appended A-law segment, the
// URLs it refuses and the default ports it connects to, and live play of the simulator's MxPEG
// stream through the factory with and without audio segments (the A-law sound heard on the audio
// device) and with zero header time stamps.
#include <QtTest>

#include "AgentPlay.h"
#include "FrameSink.h"
#include "RecordingAudioDevice.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "media/audio/AudioMixerThread.h"
#include "media/demux/DemuxMxpeg.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"

namespace tst_DemuxMxpeg_ {

QByteArray Le64(qint64 v)
{
    QByteArray out(8, '\0');
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<char>((static_cast<quint64>(v) >> (8 * i)) & 0xff);
    return out;
}

// A JPEG-like frame: SOI, the MxPEG frame header comment at `headerAt`, filler, EOI.
QByteArray Frame(int size, int headerAt, qint64 ts)
{
    QByteArray f(size, '\x11');
    f[0] = '\xff';
    f[1] = '\xd8';
    if (headerAt >= 0) {
        const QByteArray comment =
            QByteArray("\xff\xfe\x00\x12", 4) + QByteArray("MXF\0", 4) + QByteArray(4, '\0') + Le64(ts);
        f.replace(headerAt, comment.size(), comment);
    }
    f[size - 2] = '\xff';
    f[size - 1] = '\xd9';
    return f;
}

QByteArray App13(int samples, qint64 ts)
{
    return QByteArray("\xff\xed", 2) + QByteArray(6, '\0') + Le64(ts) + QByteArray(samples, '\x55');
}

}  // namespace tst_DemuxMxpeg_

using namespace tst_DemuxMxpeg_;

class tst_DemuxMxpeg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void splitPart_data();
    void splitPart();
    void refusedUrls_data();
    void refusedUrls();
    void defaultPorts_data();
    void defaultPorts();
    void playsLive_data();
    void playsLive();

private:
    SimServer m_sim;
    RecordingAudioDevice *m_device = nullptr;
};

void tst_DemuxMxpeg::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
}

void tst_DemuxMxpeg::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

void tst_DemuxMxpeg::splitPart_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<int>("videoHeader");
    QTest::addColumn<qint64>("videoTs");
    QTest::addColumn<int>("audioStart");
    QTest::addColumn<int>("audioLen");
    QTest::addColumn<qint64>("audioTs");
    QTest::newRow("video only") << Frame(1000, 2, 123456789) << 2 << qint64(123456789) << -1 << 0
                                << qint64(0);
    QTest::newRow("video and 320 samples")
        << Frame(1000, 2, 5000) + App13(320, 7000) << 2 << qint64(5000) << 1000 << 320 << qint64(7000);
    QTest::newRow("audio only after a filler")
        << Frame(64, -1, 0) + App13(160, 9000) << -1 << qint64(0) << 64 << 160 << qint64(9000);
    QTest::newRow("a part of exactly 64 bytes is not searched")
        << Frame(64, 2, 1) << -1 << qint64(0) << -1 << 0 << qint64(0);
    QTest::newRow("a header in the last 64 bytes is not found")
        << Frame(200, 140, 1) << -1 << qint64(0) << -1 << 0 << qint64(0);
    QTest::newRow("neither") << QByteArray(500, '\x22') << -1 << qint64(0) << -1 << 0 << qint64(0);
}

void tst_DemuxMxpeg::splitPart()
{
    QFETCH(QByteArray, part);
    const DemuxMxpeg::Split split =
        DemuxMxpeg::SplitPart(reinterpret_cast<const unsigned char *>(part.constData()), part.size());
    QTEST(split.videoHeader, "videoHeader");
    QTEST(split.videoTs, "videoTs");
    QTEST(split.audioStart, "audioStart");
    QTEST(split.audioLen, "audioLen");
    QTEST(split.audioTs, "audioTs");
}

void tst_DemuxMxpeg::refusedUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("no stream=MxPEG") << QStringLiteral("http://127.0.0.1:1/video.cgi");
    QTest::newRow("rtsp") << QStringLiteral("rtsp://127.0.0.1:1/video?stream=MxPEG");
    QTest::newRow("case matters") << QStringLiteral("http://127.0.0.1:1/video?stream=mxpeg");
}

void tst_DemuxMxpeg::refusedUrls()
{
    QFETCH(QString, url);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxMxpeg demux(url, &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_NO_MODULE));
}

void tst_DemuxMxpeg::defaultPorts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("line");
    QTest::newRow("http: 80") << QStringLiteral("http://127.0.0.1/cgi?stream=MxPEG")
                              << QStringLiteral("Failed to connect 127.0.0.1:80");
    QTest::newRow("https: 443") << QStringLiteral("https://127.0.0.1/cgi?stream=MxPEG")
                                << QStringLiteral("Failed to Encrypted 127.0.0.1:443(");
}

void tst_DemuxMxpeg::defaultPorts()
{
    QFETCH(QString, url);
    QFETCH(QString, line);
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxMxpeg demux(url, &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_FAILED));
    QVERIFY(journal.Contains(line));
}

void tst_DemuxMxpeg::playsLive_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("headerTimes");
    QTest::addColumn<bool>("sound");
    QTest::newRow("video") << QString() << true << false;
    QTest::newRow("video with audio segments") << QStringLiteral("&audio=1") << true << true;
    QTest::newRow("some parts audio only") << QStringLiteral("&audio=only") << true << true;
    QTest::newRow("zero time stamps: wall clock") << QStringLiteral("&ts=0") << false << false;
}

void tst_DemuxMxpeg::playsLive()
{
    QFETCH(QString, query);
    QFETCH(bool, headerTimes);
    QFETCH(bool, sound);
    const QString url =
        m_sim.BaseUrl() + QStringLiteral("/sim/media/multipart?codec=mxpeg&fps=25&stream=MxPEG") + query;
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, AgentPlay::LiveInfo(url));
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    const qint64 start = UTIL_GetCurrentTimeMS();
    const qint64 bytesBefore = m_device->BytesWritten();
    QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 10, 20000);
    if (sound) {
        // The A-law segments decoded and converted: a second of sound at the device's 48 kHz,
        // the same on both channels.
        QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - bytesBefore >= 192000, 20000);
    }
    QCOMPARE(agent.Stop(), 0);
    const QByteArray heard = m_device->Data().mid(static_cast<int>(bytesBefore));
    if (sound) {
        const qint16 *s = reinterpret_cast<const qint16 *>(heard.constData());
        int peak = 0;
        for (int i = 0; i + 1 < heard.size() / 2; i += 2) {
            QCOMPARE(s[i], s[i + 1]);
            peak = qMax(peak, qAbs(int(s[i])));
        }
        QVERIFY2(peak > 1000, qPrintable(QString::number(peak)));
    } else {
        QVERIFY(heard.isEmpty());
    }
    QCOMPARE(sink.frames.first().size, QSize(320, 240));
    for (int i = 1; i < sink.frames.size(); ++i) {
        const qint64 pts = sink.frames[i].pts;
        QVERIFY(pts > sink.frames[i - 1].pts);
        if (headerTimes) {
            // The frame header's time stamps: one 40 ms step per part, every second part audio
            // only when so asked.
            QCOMPARE(pts % 40, 0LL);
            QVERIFY(pts < 100000);
        } else {
            QVERIFY(qAbs(pts - start) < 60000);
        }
    }
}

QTEST_MAIN(tst_DemuxMxpeg)
#include "tst_DemuxMxpeg.moc"
