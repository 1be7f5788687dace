// Sound through the whole pipeline (demux thread, elementary-stream output, FFmpeg audio
// decoder, audio output, mixer) into a recording device: every codec arrives as PCM in the
// device's format with its tone intact; of two players only the focused one is heard, also
// after the focus moves; pausing a recording and leaving normal rate give up the mixer input.
// A clip of sound alone plays without waiting for a picture.
#include <QTemporaryDir>
#include <QtTest>

#include "AgentPlay.h"
#include "EsFileDemux.h"
#include "FrameSink.h"
#include "MediaFixtures.h"
#include "PcmTone.h"
#include "RecordingAudioDevice.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"
#include "media/audio/AudioMixerThread.h"

namespace tst_PipelineAudio_ {

// Plays generated clips through MediaAgent and judges the result from the bytes a shared recording
// device collects and from who owns the mixer's player input. Info builds the clip and its
// sMediaInfo, and Heard compares the input's owner with the agent's audio output module. The
// device and mixer live from initTestCase to cleanupTestCase, so the recording grows across tests
// and each one measures from an offset it notes itself. The constant turns bytes into time: 48000
// samples x 2 channels x 2 bytes is 192000 per second.
constexpr int kBytesPerSec = 192000;

}  // namespace tst_PipelineAudio_

using namespace tst_PipelineAudio_;
using AgentPlay::PlayOnWorker;

class tst_PipelineAudio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void codecArrivesAsSpeakerPcm_data();
    void codecArrivesAsSpeakerPcm();
    void onlyFocusedPlayerIsHeard();
    void leavingNormalPlayGivesUpInput_data();
    void leavingNormalPlayGivesUpInput();
    void soundOnlyClipPlays();

private:
    sMediaInfo Info(const QString &codec, int rate, int channels, int hz, bool g726LE = false);
    // The mixer input's owner is the audio output of this agent.
    bool Heard(MediaAgent &agent);
    // Holds the generated clips; QTemporaryDir deletes the directory with the test object, after
    // all tests have run.
    QTemporaryDir m_dir;
    // Installed as the AudioDeviceBase instance and released through FreeInstance, so this class
    // never deletes it. The pointer is kept only to read the recording.
    RecordingAudioDevice *m_device = nullptr;
};

void tst_PipelineAudio::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
    SetExtraDemuxCreator(&EsFileDemux::Create);
    m_device = new RecordingAudioDevice();
    // The recording device goes in before the mixer is created and started, so the mixer thread
    // never runs without it. Cleanup goes the other way, mixer first.
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
}

void tst_PipelineAudio::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    SetExtraDemuxCreator(nullptr);
}

// On failure the returned info has an empty path, which callers must test before building an
// agent. The clip pairs a 10 second video with a 10 second tone, longer than the longest stretch a
// test waits for.
sMediaInfo tst_PipelineAudio::Info(const QString &codec, int rate, int channels, int hz, bool g726LE)
{
    MediaFixtures::ClipRecipe video;
    video.seconds = 10;
    const QString videoClip = MediaFixtures::MakeClip(m_dir.path(), video);
    MediaFixtures::AudioClipRecipe audio;
    audio.codec = codec;
    audio.rate = rate;
    audio.channels = channels;
    audio.seconds = 10;
    audio.frequency = hz;
    const QString audioClip = MediaFixtures::MakeAudioClip(m_dir.path(), audio);
    sMediaInfo info;
    if (videoClip.isEmpty() || audioClip.isEmpty())
        return info;
    info.path = QStringLiteral("esfile://%1?startcode=4&audio=%2").arg(videoClip, audioClip);
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    info.hasAudio = true;
    info.g726LE = g726LE;
    return info;
}

bool tst_PipelineAudio::Heard(MediaAgent &agent)
{
    // The module lookup can give null, which counts as not heard, so this can be polled while
    // playback is still starting.
    const ModuleBase *out = agent.GetGlobalInfo()->GetModule(MOD_AUDIO_OUT);
    return out &&
           AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_PLAYER) == static_cast<const void *>(out);
}

void tst_PipelineAudio::codecArrivesAsSpeakerPcm_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("g726LE");
    QTest::newRow("AAC 48 kHz stereo") << "aac" << 48000 << 2 << false;
    QTest::newRow("AAC ADTS 16 kHz mono") << "aac_adts" << 16000 << 1 << false;
    QTest::newRow("G.711 mu-law") << "pcm_mulaw" << 8000 << 1 << false;
    QTest::newRow("G.711 A-law") << "pcm_alaw" << 8000 << 1 << false;
    QTest::newRow("G.726") << "g726" << 8000 << 1 << false;
    // The codec name chooses how the clip is encoded, while the flag reaches the player through
    // sMediaInfo; the two have to agree in each row.
    QTest::newRow("G.726 little-endian") << "g726le" << 8000 << 1 << true;
}

void tst_PipelineAudio::codecArrivesAsSpeakerPcm()
{
    QFETCH(QString, codec);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(bool, g726LE);
    // 1000 Hz lies well under half of the lowest rate in the table (8000 / 2 = 4000), so every row
    // can carry the tone.
    const sMediaInfo info = Info(codec, rate, channels, 1000, g726LE);
    QVERIFY2(!info.path.isEmpty(), qPrintable(MediaFixtures::LastError()));
    // Earlier rows have already filled part of the recording; this offset leaves their sound out.
    const qint64 before = m_device->BytesWritten();
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    // Waits for 1.5 seconds of output, 288000 bytes. The slice measured below skips 48000 and
    // takes 192000, ending at 240000, so it always lies inside what has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - before >= kBytesPerSec * 3 / 2, 30000);
    const QByteArray heard = m_device->Data().mid(static_cast<int>(before));
    // A second from the middle: the tone at 48 kHz, two channels.
    const double hz = PcmTone::Frequency(heard.mid(kBytesPerSec / 4, kBytesPerSec));
    QVERIFY2(hz > 990 && hz < 1010, qPrintable(QString::number(hz)));
    QCOMPARE(agent.Stop(), 0);
}

void tst_PipelineAudio::onlyFocusedPlayerIsHeard()
{
    // The clips differ in tone, 440 against 2000 Hz, so the measured frequency tells which player
    // reached the device.
    const sMediaInfo low = Info(QStringLiteral("aac"), 48000, 2, 440);
    const sMediaInfo high = Info(QStringLiteral("pcm_mulaw"), 8000, 1, 2000);
    QVERIFY2(!low.path.isEmpty() && !high.path.isEmpty(), qPrintable(MediaFixtures::LastError()));
    MediaAgent a(MEDIA_PLAYER_MODE_PLAYBACK, low);
    MediaAgent b(MEDIA_PLAYER_MODE_PLAYBACK, high);
    // Declared after the agents, so both sinks are destroyed before the agents they point to.
    FrameSink sinkA(&a);
    FrameSink sinkB(&b);
    a.SetVolume(50);
    b.SetVolume(50);
    a.SetFocus(true);
    QCOMPARE(PlayOnWorker(a), 0);
    QCOMPARE(PlayOnWorker(b), 0);
    QTRY_VERIFY(Heard(a));
    // Taken only once the first player owns the input, so whatever was recorded before that is not
    // measured.
    qint64 start = m_device->BytesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= kBytesPerSec, 30000);
    double hz = PcmTone::Frequency(m_device->Data().mid(static_cast<int>(start), kBytesPerSec));
    QVERIFY2(hz > 430 && hz < 450, qPrintable(QString::number(hz)));

    // The focus moves: from now on only the second player's tone.
    a.SetFocus(false);
    b.SetFocus(true);
    QTRY_VERIFY(Heard(b));
    start = m_device->BytesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= kBytesPerSec, 30000);
    // Skips the first 0.1 second after the handover (19200 bytes), where the old tone may linger,
    // and measures the next 0.8 second. The slice ends at 172800, within the 192000 bytes waited
    // for.
    hz = PcmTone::Frequency(
        m_device->Data().mid(static_cast<int>(start) + kBytesPerSec / 10, kBytesPerSec * 8 / 10));
    QVERIFY2(hz > 1980 && hz < 2020, qPrintable(QString::number(hz)));
    QCOMPARE(a.Stop(), 0);
    QCOMPARE(b.Stop(), 0);
    // Stopping must leave the input without an owner, even though the second player still had the
    // focus.
    QCOMPARE(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
}

void tst_PipelineAudio::leavingNormalPlayGivesUpInput_data()
{
    QTest::addColumn<int>("rate");  // 0: pause instead
    QTest::newRow("pause of a recording") << 0;
    QTest::newRow("double rate") << 2000;
    QTest::newRow("half rate") << 500;
}

void tst_PipelineAudio::leavingNormalPlayGivesUpInput()
{
    QFETCH(int, rate);
    const sMediaInfo info = Info(QStringLiteral("pcm_mulaw"), 8000, 1, 1000);
    QVERIFY2(!info.path.isEmpty(), qPrintable(MediaFixtures::LastError()));
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY(Heard(agent));
    // Rates are in thousandths: 2000 is double, 500 half and 1000 normal. Zero stands for the
    // pause row and selects Pause here and Resume below.
    QCOMPARE(rate ? agent.SetRate(rate) : agent.Pause(), 0);
    // Checked without polling: the input must be free and its buffer empty by the time the call
    // returns, or sound already queued could still play after the pause or rate change.
    QCOMPARE(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
    QCOMPARE(AudioMixerThread::GetInstance()->GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    // Back to normal play at normal rate: heard again.
    QCOMPARE(rate ? agent.SetRate(1000) : agent.Resume(), 0);
    // Also immediate, so ownership has to be back when SetRate or Resume returns. The wait below
    // then asks for another half second of output, 96000 bytes.
    QVERIFY(Heard(agent));
    const qint64 start = m_device->BytesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= kBytesPerSec / 2, 30000);
    QCOMPARE(agent.Stop(), 0);
}

void tst_PipelineAudio::soundOnlyClipPlays()
{
    MediaFixtures::AudioClipRecipe audio;
    audio.codec = QStringLiteral("pcm_mulaw");
    audio.rate = 8000;
    audio.channels = 1;
    audio.seconds = 10;
    audio.frequency = 1000;
    const QString clip = MediaFixtures::MakeAudioClip(m_dir.path(), audio);
    QVERIFY2(!clip.isEmpty(), qPrintable(MediaFixtures::LastError()));
    sMediaInfo info;
    // Only the audio file is named and audioonly is set, so this path is built here rather than by
    // Info, which always adds a video clip.
    info.path = QStringLiteral("esfile://%1?audioonly=1").arg(clip);
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    info.hasAudio = true;
    const qint64 before = m_device->BytesWritten();
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    // The clock must report no displayed picture after play has begun, which shows that the sound
    // measured below did not depend on one.
    QVERIFY(!agent.GetGlobalInfo()->GetClock()->IsVideoDisplayed());
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - before >= kBytesPerSec, 30000);
    const double hz = PcmTone::Frequency(m_device->Data().mid(static_cast<int>(before), kBytesPerSec));
    QVERIFY2(hz > 990 && hz < 1010, qPrintable(QString::number(hz)));
    QCOMPARE(agent.Stop(), 0);
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_PipelineAudio)
#include "tst_PipelineAudio.moc"
