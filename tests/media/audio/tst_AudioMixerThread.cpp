// The audio mixer over a recording device: who may write an input, the player's backlog
// limit, priority with draining of the inputs not heard, half periods kept pending and scaled
// once, the rest of a period the device had no room for, no device (sound discarded without
// blocking), a change of the default device (asked at most once per check interval, never
// while silent), and Stop of an idle loop.
#include <QtTest>

#include "RecordingAudioDevice.h"
#include "media/audio/AudioMixerThread.h"

namespace tst_AudioMixerThread_ {

constexpr int kPeriod = 64;  // bytes: 16 stereo frames of 16 bits
const int kBeep = 1;         // owners: any distinct addresses
const int kPlayer = 2;
const int kOther = 3;

PcmFormat SpeakerFormat()
{
    PcmFormat format;
    format.channelCount = 2;
    format.sampleRate = 48000;
    return format;
}

// `bytes` of 16-bit samples all of `value`.
QByteArray Constant(int bytes, qint16 value)
{
    QByteArray data(bytes, '\0');
    for (int i = 0; i + 1 < bytes; i += 2)
        memcpy(data.data() + i, &value, 2);
    return data;
}

int Write(AudioMixerThread &mixer, const void *owner, AudioMixerInputType type, const QByteArray &data)
{
    return mixer.WriteData(owner, type, reinterpret_cast<const unsigned char *>(data.constData()),
                           data.size());
}

// Stops the mixer on leaving a test, after opening the device's gate.
struct MixerRun
{
    MixerRun(AudioMixerThread &mixer, RecordingAudioDevice &device) : mixer(mixer), device(device)
    {
        mixer.Start();
    }
    ~MixerRun()
    {
        device.SetGated(false);
        mixer.Stop();
    }
    AudioMixerThread &mixer;
    RecordingAudioDevice &device;
};

}  // namespace tst_AudioMixerThread_

using namespace tst_AudioMixerThread_;

class tst_AudioMixerThread : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheOwnerWrites();
    void playerBacklogIsThrownAway();
    void higherInputIsHeardOthersDrain();
    void halfPeriodIsKeptAndScaledOnce();
    void higherInputForgetsPendingHalf();
    void restWithoutRoomIsWrittenFirst();
    void noDeviceDiscardsWithoutBlocking();
    void defaultChangeReopensDevice_data();
    void defaultChangeReopensDevice();
    void silentMixerSleeps();
    void stopEndsIdleLoopAndClosesDevice();
};

void tst_AudioMixerThread::onlyTheOwnerWrites()
{
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    const QByteArray data = Constant(100, 7);
    QCOMPARE(Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, data), 0);
    QCOMPARE(Write(mixer, nullptr, MIXER_INPUT_PLAYER, data), 0);
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);

    QVERIFY(mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50));
    QCOMPARE(Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, data), 100);
    // The same owner again keeps its sound.
    QVERIFY(!mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 80));
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 100);
    mixer.FlushData(&kOther, MIXER_INPUT_PLAYER);
    QVERIFY(!mixer.RemoveFocus(&kOther, MIXER_INPUT_PLAYER));
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 100);

    // A new owner starts from an empty input; the replaced one writes nothing any more.
    QVERIFY(mixer.SetFocus(&kOther, MIXER_INPUT_PLAYER, SpeakerFormat(), 50));
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    QCOMPARE(Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, data), 0);
    QCOMPARE(Write(mixer, &kOther, MIXER_INPUT_PLAYER, data), 100);
    mixer.FlushData(&kOther, MIXER_INPUT_PLAYER);
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    QCOMPARE(Write(mixer, &kOther, MIXER_INPUT_PLAYER, data), 100);
    QVERIFY(mixer.RemoveFocus(&kOther, MIXER_INPUT_PLAYER));
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    QCOMPARE(mixer.GetOwner(MIXER_INPUT_PLAYER), nullptr);
    // Inputs are apart: the beep input has no owner yet.
    QCOMPARE(Write(mixer, &kOther, MIXER_INPUT_BEEP, data), 0);
}

void tst_AudioMixerThread::playerBacklogIsThrownAway()
{
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    const QByteArray ms600 = Constant(600 * 192, 1);
    const QByteArray small = Constant(100, 2);
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    mixer.SetFocus(&kBeep, MIXER_INPUT_BEEP, SpeakerFormat(), 50);
    QCOMPARE(Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, ms600), ms600.size());
    QCOMPARE(Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, small), small.size());
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), small.size());
    // Other inputs keep up to their ten seconds; a write beyond that is refused whole.
    QCOMPARE(Write(mixer, &kBeep, MIXER_INPUT_BEEP, ms600), ms600.size());
    QCOMPARE(Write(mixer, &kBeep, MIXER_INPUT_BEEP, small), small.size());
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_BEEP), ms600.size() + small.size());
    const QByteArray tenSeconds = Constant(10 * 192000, 3);
    QCOMPARE(Write(mixer, &kBeep, MIXER_INPUT_BEEP, tenSeconds), 0);
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_BEEP), ms600.size() + small.size());
}

void tst_AudioMixerThread::higherInputIsHeardOthersDrain()
{
    RecordingAudioDevice device(kPeriod);
    device.SetGated(true);
    AudioMixerThread mixer(&device);
    mixer.SetFocus(&kBeep, MIXER_INPUT_BEEP, SpeakerFormat(), 50);
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    // A volume change of somebody else is ignored.
    mixer.SetVolume(&kOther, MIXER_INPUT_PLAYER, 0);
    Write(mixer, &kBeep, MIXER_INPUT_BEEP, Constant(2 * kPeriod, 100));
    for (qint16 i = 1; i <= 5; ++i)
        Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod, i));
    MixerRun run(mixer, device);
    // Each period is drained from the player while the beep is heard.
    for (int period = 1; period <= 2; ++period) {
        QTRY_COMPARE(device.Waiting(), 1);
        QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), (5 - period) * kPeriod);
        device.Allow(1);
        QTRY_COMPARE(device.Writes(), period);
    }
    device.Allow(3);
    QTRY_COMPARE(device.Writes(), 5);
    const QByteArray expected =
        Constant(2 * kPeriod, 100) + Constant(kPeriod, 3) + Constant(kPeriod, 4) + Constant(kPeriod, 5);
    QCOMPARE(device.Data().toHex(), expected.toHex());
}

void tst_AudioMixerThread::halfPeriodIsKeptAndScaledOnce()
{
    RecordingAudioDevice device(kPeriod);
    device.SetGated(true);
    AudioMixerThread mixer(&device);
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 100);
    MixerRun run(mixer, device);
    Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod / 2, 1000));
    QTRY_COMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    QCOMPARE(device.Waiting(), 0);
    Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod, 2000));
    QTRY_COMPARE(device.Waiting(), 1);
    // The second write's rest stays for the next period.
    QCOMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), kPeriod / 2);
    device.Allow(1);
    QTRY_COMPARE(device.Writes(), 1);
    // Double volume on each half once.
    QCOMPARE(device.Data().toHex(), (Constant(kPeriod / 2, 2000) + Constant(kPeriod / 2, 4000)).toHex());
}

void tst_AudioMixerThread::higherInputForgetsPendingHalf()
{
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    mixer.SetFocus(&kBeep, MIXER_INPUT_BEEP, SpeakerFormat(), 50);
    MixerRun run(mixer, device);
    Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod / 2, 1));
    QTRY_COMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    Write(mixer, &kBeep, MIXER_INPUT_BEEP, Constant(kPeriod, 9));
    QTRY_COMPARE(device.Writes(), 1);
    QCOMPARE(device.Data().toHex(), Constant(kPeriod, 9).toHex());
}

void tst_AudioMixerThread::restWithoutRoomIsWrittenFirst()
{
    RecordingAudioDevice device(kPeriod);
    device.SetNoRoom(1);
    AudioMixerThread mixer(&device);
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod, 1) + Constant(kPeriod, 2));
    MixerRun run(mixer, device);
    QTRY_COMPARE(device.Writes(), 3);
    QCOMPARE(device.Data().toHex(), (Constant(kPeriod, 1) + Constant(kPeriod, 2)).toHex());
}

void tst_AudioMixerThread::noDeviceDiscardsWithoutBlocking()
{
    RecordingAudioDevice device(kPeriod);
    device.SetDeviceAvailable(false);
    AudioMixerThread mixer(&device);
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    MixerRun run(mixer, device);
    QTRY_COMPARE(device.Opens(), 1);
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(40 * 192, 5)), 40 * 192);
        QTRY_COMPARE(mixer.GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    }
    QCOMPARE(device.Writes(), 0);
}

void tst_AudioMixerThread::defaultChangeReopensDevice_data()
{
    QTest::addColumn<bool>("throttled");
    QTest::newRow("asked every period") << false;
    QTest::newRow("not asked before the interval ends") << true;
}

void tst_AudioMixerThread::defaultChangeReopensDevice()
{
    QFETCH(bool, throttled);
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    mixer.SetDeviceCheckInterval(throttled ? 3600 * 1000 : 0);
    MixerRun run(mixer, device);
    QTRY_COMPARE(device.Opens(), 1);
    device.ChangeDefault();
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    if (throttled) {
        // Periods go by without the question: the device stays as it was.
        Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(3 * kPeriod, 1));
        QTRY_COMPARE(device.Writes(), 3);
        QCOMPARE(device.Opens(), 1);
        QCOMPARE(device.Closes(), 0);
        mixer.SetDeviceCheckInterval(0);
    }
    // The question comes at the start of the next period.
    const int writes = device.Writes();
    Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod, 1));
    QTRY_COMPARE(device.Opens(), 2);
    QCOMPARE(device.Closes(), 1);
    QVERIFY(device.IsOpen());
    QTRY_COMPARE(device.Writes(), writes + 1);
}

// Nothing to play, the mixer waits for sound without a time-out: an idle client does not wake
// for it. The sound that ends the silence is written to the speaker asked about first.
void tst_AudioMixerThread::silentMixerSleeps()
{
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    mixer.SetDeviceCheckInterval(1);
    MixerRun run(mixer, device);
    QTRY_COMPARE(device.Opens(), 1);
    const int asked = device.Questions();
    // An absence can only be watched for a while: asking every millisecond, an idle loop that
    // woke would have asked dozens of times. (One question may come late from the first pass.)
    QTest::qWait(100);
    QVERIFY2(device.Questions() <= asked + 1, qPrintable(QString::number(device.Questions() - asked)));
    const int before = device.Questions();
    device.ChangeDefault();
    mixer.SetFocus(&kPlayer, MIXER_INPUT_PLAYER, SpeakerFormat(), 50);
    Write(mixer, &kPlayer, MIXER_INPUT_PLAYER, Constant(kPeriod, 1));
    QTRY_COMPARE(device.Writes(), 1);
    QVERIFY(device.Questions() > before);
    QCOMPARE(device.Opens(), 2);
}

void tst_AudioMixerThread::stopEndsIdleLoopAndClosesDevice()
{
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    mixer.Start();
    QTRY_VERIFY(device.IsOpen());
    QElapsedTimer timer;
    timer.start();
    mixer.Stop();
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!device.IsOpen());
    QVERIFY(mixer.isFinished());
}

QTEST_GUILESS_MAIN(tst_AudioMixerThread)
#include "tst_AudioMixerThread.moc"
