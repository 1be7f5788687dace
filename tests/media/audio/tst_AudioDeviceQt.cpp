// The Qt Multimedia audio device against a private PulseAudio server with two null sinks:
// the speaker's write contract, sound from the mixer arriving at the sink, the mixer
// following a change of the default output, and the microphone (a sink monitor) opened for
// the first owner, closed after the last, and followed to a new default input.
#include <QAudioDeviceInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "PcmTone.h"
#include "PulseServer.h"
#include "media/audio/AudioDeviceQt.h"
#include "media/audio/AudioMixerThread.h"

namespace tst_AudioDeviceQt_ {

const int kOwner = 1;

// `ms` of a `hz` tone in the speaker format (48000 Hz, stereo, 16 bits).
QByteArray Tone(int ms, int hz)
{
    return PcmTone::Make(48 * ms, 48000, 2, hz);
}

}  // namespace tst_AudioDeviceQt_

using namespace tst_AudioDeviceQt_;

class tst_AudioDeviceQt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void speakerWritesWholePeriods();
    void mixerSoundReachesSink();
    void mixerFollowsDefaultOutput();
    void microphoneOpenWhileOwned();
    void defaultInputChangeIsFollowed();

private:
    PulseServer m_pulse;
};

void tst_AudioDeviceQt::initTestCase()
{
    QVERIFY2(m_pulse.Start({QStringLiteral("vtry_a"), QStringLiteral("vtry_b")}),
             qPrintable(m_pulse.Error()));
    QCOMPARE(QAudioDeviceInfo::defaultOutputDevice().deviceName(), QStringLiteral("vtry_a"));
}

void tst_AudioDeviceQt::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_pulse.Stop();
}

void tst_AudioDeviceQt::speakerWritesWholePeriods()
{
    AudioDeviceQt device;
    QCOMPARE(device.GetAoPcmFormat().sampleRate, 48000);
    QCOMPARE(device.GetAoPcmFormat().channelCount, 2);
    QCOMPARE(device.GetAoBufferSizePerCycle(), 7680);
    int written = -1;
    const QByteArray tone = Tone(1000, 440);
    const unsigned char *data = reinterpret_cast<const unsigned char *>(tone.constData());
    QVERIFY(!device.WriteAoData(written, data, 4000, false));

    device.OpenAoDevice();
    QCOMPARE(m_pulse.SinkInputSinks(), QList<int>{m_pulse.SinkIndex(QStringLiteral("vtry_a"))});
    const int period = device.GetAoBufferSizePerCycle();
    QVERIFY(period > 0);
    QVERIFY(!device.WriteAoData(written, data, period - 4, false));
    QCOMPARE(written, -1);
    QVERIFY(device.WriteAoData(written, data, period - 4, true));
    QCOMPARE(written, period - 4);
    // Whole periods until the output is full; then it reports no room after sleeping one period.
    int calls = 0;
    int offset = 0;
    do {
        QVERIFY(device.WriteAoData(written, data + offset, period, false));
        offset = (offset + written) % (tone.size() - period);
    } while (written > 0 && ++calls < 1000);
    QCOMPARE(written, 0);
    QVERIFY(calls > 0);

    device.CloseAoDevice();
    QTRY_VERIFY(m_pulse.SinkInputSinks().isEmpty());
    QVERIFY(!device.WriteAoData(written, data, period, false));
}

void tst_AudioDeviceQt::mixerSoundReachesSink()
{
    AudioDeviceBase::SetInstance(new AudioDeviceQt());
    AudioMixerThread::CreateInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    mixer->Start();
    QProcess recorder;
    m_pulse.StartRecording(recorder, QStringLiteral("vtry_a.monitor"));
    QVERIFY(
        mixer->SetFocus(&kOwner, MIXER_INPUT_PATTERN, AudioDeviceBase::GetInstance()->GetAoPcmFormat(), 50));
    const QByteArray tone = Tone(3000, 1000);
    QCOMPARE(mixer->WriteData(&kOwner, MIXER_INPUT_PATTERN,
                              reinterpret_cast<const unsigned char *>(tone.constData()), tone.size()),
             tone.size());
    QByteArray recorded;
    QTRY_VERIFY_WITH_TIMEOUT(
        (recorded += recorder.readAllStandardOutput(), PcmTone::Frequency(recorded.right(48000)) > 900),
        20000);
    recorder.kill();
    recorder.waitForFinished();
    const double hz = PcmTone::Frequency(recorded.right(48000));
    QVERIFY2(hz > 990 && hz < 1010, qPrintable(QString::number(hz)));
    QVERIFY(mixer->RemoveFocus(&kOwner, MIXER_INPUT_PATTERN));
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    QTRY_VERIFY(m_pulse.SinkInputSinks().isEmpty());
}

void tst_AudioDeviceQt::mixerFollowsDefaultOutput()
{
    AudioDeviceBase::SetInstance(new AudioDeviceQt());
    AudioMixerThread::CreateInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    mixer->SetDeviceCheckInterval(100);
    mixer->Start();
    const int a = m_pulse.SinkIndex(QStringLiteral("vtry_a"));
    const int b = m_pulse.SinkIndex(QStringLiteral("vtry_b"));
    QTRY_COMPARE(m_pulse.SinkInputSinks(), QList<int>{a});
    // The mixer asks between periods: keep it busy with ten seconds of sound.
    mixer->SetFocus(&kOwner, MIXER_INPUT_PATTERN, AudioDeviceBase::GetInstance()->GetAoPcmFormat(), 50);
    const QByteArray tone = Tone(9000, 440);
    mixer->WriteData(&kOwner, MIXER_INPUT_PATTERN, reinterpret_cast<const unsigned char *>(tone.constData()),
                     tone.size());
    QVERIFY(!m_pulse.Pactl({QStringLiteral("set-default-sink"), QStringLiteral("vtry_b")}).isEmpty());
    // Seen once is enough: a following output closes its stream and opens one on the new sink, so
    // a second look may fall between the two.
    QVERIFY(QTest::qWaitFor([&] { return m_pulse.SinkInputSinks() == QList<int>{b}; }, 20000));
    // Sound for the way back too: on a busy machine the first tone may be over by then.
    mixer->WriteData(&kOwner, MIXER_INPUT_PATTERN, reinterpret_cast<const unsigned char *>(tone.constData()),
                     tone.size());
    m_pulse.Pactl({QStringLiteral("set-default-sink"), QStringLiteral("vtry_a")});
    QVERIFY(QTest::qWaitFor([&] { return m_pulse.SinkInputSinks() == QList<int>{a}; }, 20000));
    mixer->RemoveFocus(&kOwner, MIXER_INPUT_PATTERN);
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

void tst_AudioDeviceQt::microphoneOpenWhileOwned()
{
    AudioDeviceQt device;
    QCOMPARE(device.GetAiPcmFormat().sampleRate, 8000);
    QCOMPARE(device.GetAiPcmFormat().channelCount, 1);
    const int monitor = m_pulse.SourceIndex(QStringLiteral("vtry_a.monitor"));
    int first = 0;
    int second = 0;
    QByteArray seen;
    device.RegAiDevice(&first, [&](QByteArray data) { seen += data; });
    QTRY_COMPARE(m_pulse.SourceOutputSources(), QList<int>{monitor});
    QTRY_VERIFY(seen.size() >= 1600);
    QCOMPARE(seen.size() % 2, 0);
    const QString before =
        m_pulse.Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
    QByteArray seenToo;
    device.RegAiDevice(&second, [&](QByteArray data) { seenToo += data; });
    QTRY_VERIFY(seenToo.size() >= 1600);
    // The second owner shares the stream that was open already.
    QCOMPARE(
        m_pulse.Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}),
        before);
    device.UnregAiDevice(&first);
    QCOMPARE(m_pulse.SourceOutputSources(), QList<int>{monitor});
    device.UnregAiDevice(&second);
    QTRY_VERIFY(m_pulse.SourceOutputSources().isEmpty());
}

void tst_AudioDeviceQt::defaultInputChangeIsFollowed()
{
    AudioDeviceQt device;
    device.SetDeviceCheckInterval(100);
    QSignalSpy changed(&device, &AudioDeviceBase::SigAiDeviceChanged);
    // Nobody listens: nothing is opened; the first owner finds the change and is reported.
    m_pulse.Pactl({QStringLiteral("set-default-source"), QStringLiteral("vtry_b.monitor")});
    QVERIFY(m_pulse.SourceOutputSources().isEmpty());
    int owner = 0;
    device.RegAiDevice(&owner, [](QByteArray) {});
    QTRY_COMPARE(changed.count(), 1);
    QTRY_COMPARE(m_pulse.SourceOutputSources(),
                 QList<int>{m_pulse.SourceIndex(QStringLiteral("vtry_b.monitor"))});
    // With a listener the microphone moves to the new default.
    m_pulse.Pactl({QStringLiteral("set-default-source"), QStringLiteral("vtry_a.monitor")});
    QTRY_COMPARE(changed.count(), 2);
    QTRY_COMPARE(m_pulse.SourceOutputSources(),
                 QList<int>{m_pulse.SourceIndex(QStringLiteral("vtry_a.monitor"))});
    QCOMPARE(changed.count(), 2);
    device.UnregAiDevice(&owner);
}

QTEST_GUILESS_MAIN(tst_AudioDeviceQt)
#include "tst_AudioDeviceQt.moc"
