// Sound of the websocket media path end to end: live AAC (mono, and stereo with a different tone
// on each side), G.711 and G.726 streams of the simulator reach the audio device through the
// factory's demuxer, the FFmpeg audio decoder, the audio output and the mixer as PCM in the
// device's format (48 kHz, two channels, 16 bits) with their tones. A stream that carries sound
// alone (no video track) plays it, live and recorded, without waiting for a picture; one whose
// only track no decoder takes fails its play at once.
#include <json/json.h>

#include <QtTest>

#include "AgentPlay.h"
#include "FrameSink.h"
#include "PcmTone.h"
#include "RecordingAudioDevice.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "media/audio/AudioMixerThread.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"

namespace tst_WsStreamSound_ {

constexpr int kBytesPerSec = 192000;  // the device: 48000 Hz, two channels, 16 bits

// One channel of interleaved stereo 16-bit PCM.
QByteArray Channel(const QByteArray &stereo, int channel)
{
    QByteArray mono(stereo.size() / 2, '\0');
    const qint16 *in = reinterpret_cast<const qint16 *>(stereo.constData());
    qint16 *out = reinterpret_cast<qint16 *>(mono.data());
    for (int i = 0; i < mono.size() / 2; ++i)
        out[i] = in[2 * i + channel];
    return mono;
}

}  // namespace tst_WsStreamSound_

using namespace tst_WsStreamSound_;

class tst_WsStreamSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void liveSoundReachesDevice_data();
    void liveSoundReachesDevice();
    void soundOnlyStreamPlays_data();
    void soundOnlyStreamPlays();
    void streamWithoutPlayableTrackFailsPlay();

private:
    bool Clip(const Json::Value &recipe);
    sMediaInfo LiveInfo();
    sMediaInfo RecordedInfo(int seconds);
    // After a play: the tone of one second of what the device heard from `start` on, per side.
    void CheckTone(qint64 start, int rightHz);
    SimServer m_sim;
    QString m_sid;
    RecordingAudioDevice *m_device = nullptr;
};

void tst_WsStreamSound::initTestCase()
{
    UTIL_Init();
    GlobalStore::InitGlobalStore();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
}

void tst_WsStreamSound::init()
{
    QVERIFY(m_sim.Reset());
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    m_sid = QString::fromStdString(
        m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    QVERIFY(!m_sid.isEmpty());
}

void tst_WsStreamSound::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

bool tst_WsStreamSound::Clip(const Json::Value &recipe)
{
    Json::Value clip = recipe;
    clip["camId"] = 1;
    clip["seconds"] = 4;
    return m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), clip)["success"].asBool();
}

sMediaInfo tst_WsStreamSound::LiveInfo()
{
    sMediaInfo info;
    info.path = QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/?camId=1&stmSrc=0&method=MixStream")
                    .arg(m_sim.Port());
    info.cookie = QStringLiteral("id=%1").arg(m_sid);
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.hasAudio = true;
    return info;
}

sMediaInfo tst_WsStreamSound::RecordedInfo(int seconds)
{
    sMediaInfo info = LiveInfo();
    info.path.replace(QStringLiteral("stmSrc=0"), QStringLiteral("stmSrc=1&start=0"));
    info.stopWhenEOF = true;
    info.recInfo.startTime = 0;
    info.recInfo.stopTime = seconds;
    return info;
}

void tst_WsStreamSound::CheckTone(qint64 start, int rightHz)
{
    // A second from the middle, at the device's rate: each side keeps its tone.
    const QByteArray heard = m_device->Data().mid(static_cast<int>(start) + kBytesPerSec / 2, kBytesPerSec);
    QCOMPARE(heard.size(), kBytesPerSec);
    const double left = PcmTone::Frequency(Channel(heard, 0), 48000, 1);
    const double right = PcmTone::Frequency(Channel(heard, 1), 48000, 1);
    QVERIFY2(qAbs(left - 440) < 10, qPrintable(QString::number(left)));
    QVERIFY2(qAbs(right - rightHz) < 10, qPrintable(QString::number(right)));
}

void tst_WsStreamSound::liveSoundReachesDevice_data()
{
    QTest::addColumn<QString>("audio");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rightHz");
    QTest::newRow("AAC 16 kHz mono") << "aac" << 16000 << 1 << 440;
    QTest::newRow("AAC 48 kHz stereo, 440 Hz left, 660 Hz right") << "aac" << 48000 << 2 << 660;
    QTest::newRow("G.711 mu-law") << "pcmu" << 8000 << 1 << 440;
    QTest::newRow("G.711 A-law") << "pcma" << 8000 << 1 << 440;
    QTest::newRow("G.726") << "g726" << 8000 << 1 << 440;
}

void tst_WsStreamSound::liveSoundReachesDevice()
{
    QFETCH(QString, audio);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, rightHz);
    Json::Value recipe(Json::objectValue);
    recipe["video"] = "h264";
    recipe["audio"] = audio.toStdString();
    if (audio == QLatin1String("aac")) {
        recipe["rate"] = rate;
        recipe["channels"] = channels;
    }
    QVERIFY(Clip(recipe));
    QCOMPARE(m_device->GetAoPcmFormat().sampleRate, 48000);
    QCOMPARE(m_device->GetAoPcmFormat().channelCount, 2);

    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, LiveInfo());
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    QCOMPARE(AgentPlay::PlayOnWorker(agent, 0, TestSupport::kWaitMs), 0);
    const qint64 start = m_device->BytesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= kBytesPerSec * 2, TestSupport::kWaitMs);
    QCOMPARE(agent.Stop(), 0);
    QVERIFY(!sink.frames.isEmpty());
    CheckTone(start, rightHz);
}

void tst_WsStreamSound::soundOnlyStreamPlays_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rightHz");
    QTest::newRow("live AAC stereo") << false << "aac" << 2 << 660;
    QTest::newRow("live G.711 mu-law") << false << "pcmu" << 1 << 440;
    QTest::newRow("recorded AAC mono") << true << "aac" << 1 << 440;
    QTest::newRow("recorded G.726") << true << "g726" << 1 << 440;
}

void tst_WsStreamSound::soundOnlyStreamPlays()
{
    QFETCH(bool, recorded);
    QFETCH(QString, audio);
    QFETCH(int, channels);
    QFETCH(int, rightHz);
    Json::Value recipe(Json::objectValue);
    recipe["video"] = "none";
    recipe["audio"] = audio.toStdString();
    if (audio == QLatin1String("aac")) {
        recipe["rate"] = 48000;
        recipe["channels"] = channels;
    }
    QVERIFY(Clip(recipe));

    MediaAgent agent(recorded ? MEDIA_PLAYER_MODE_PLAYBACK : MEDIA_PLAYER_MODE_LIVEVIEW,
                     recorded ? RecordedInfo(4) : LiveInfo());
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    const qint64 start = m_device->BytesWritten();
    // Nothing to show: the play returns without waiting for a picture.
    QCOMPARE(AgentPlay::PlayOnWorker(agent, 0, TestSupport::kWaitMs), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PLAYING));
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= kBytesPerSec * 2, TestSupport::kWaitMs);
    if (recorded) {
        // The end of a recording without pictures ends the play by itself.
        QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), TestSupport::kWaitMs);
    } else {
        QCOMPARE(agent.Stop(), 0);
    }
    QVERIFY(sink.frames.isEmpty());
    CheckTone(start, rightHz);
}

void tst_WsStreamSound::streamWithoutPlayableTrackFailsPlay()
{
    // Sound in a codec no decoder takes, and no video: nothing could ever play.
    Json::Value recipe(Json::objectValue);
    recipe["video"] = "none";
    recipe["audio"] = "pcmu";
    QVERIFY(Clip(recipe));
    Json::Value codec(Json::objectValue);
    codec["ado_codec"] = "OPUS";
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), codec)["success"].asBool());

    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, LiveInfo());
    QCOMPARE(AgentPlay::PlayOnWorker(agent, 0, TestSupport::kWaitMs), int(AGENT_FAILED));
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), TestSupport::kWaitMs);
}

QTEST_MAIN(tst_WsStreamSound)
#include "tst_WsStreamSound.moc"
