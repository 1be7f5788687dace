// The audio device layer without sound hardware: the speaker's byte sizes, the microphone
// registry (order, one callback per owner, unknown owners), the default-device watcher, which
// reports each change once, and the start-up device that stands silent until the real one is
// loaded and then hands everything over to it.
#include <QAudioDeviceInfo>
#include <QtTest>

#include <future>

#include "RecordingAudioDevice.h"
#include "media/audio/AudioDeviceDeferred.h"
#include "media/audio/AudioDeviceWatcherBase.h"
#include "media/audio/AudioMixerThread.h"

namespace tst_AudioDeviceBase_ {

// A watcher whose system default is set by the test.
class ScriptedWatcher : public AudioDeviceWatcherBase
{
public:
    QString defaultKey;
    bool Ask(const QString &inUse, QAudio::Mode mode) { return IsChanged(mode, inUse); }

protected:
    QString DefaultDeviceKey(QAudio::Mode) const override { return defaultKey; }
};

}  // namespace tst_AudioDeviceBase_

using namespace tst_AudioDeviceBase_;

class tst_AudioDeviceBase : public QObject
{
    Q_OBJECT
private slots:
    void speakerSizes();
    void callbacksInOwnerOrder();
    void sameOwnerKeepsOneCallback();
    void unknownOwnerIsIgnored();
    void singletonTakesOverDevice();
    void watcherReportsOnce_data();
    void watcherReportsOnce();
    void watcherDirectionsApart();
    void deferredSilentUntilAdopted();
    void deferredHandsOverMicrophone();
    void deferredFailedLoadStaysSilent();
    void deferredMixerOpensAdoptedSpeaker();
    void deferredMixerKeepsSoundForTheComingSpeaker();
    void deferredLoadsQtModule();
    void deferredMicrophoneStartsTheLoad();
};

void tst_AudioDeviceBase::speakerSizes()
{
    RecordingAudioDevice device;
    QCOMPARE(device.GetAoBufferSizePerMs(), 192);
    QCOMPARE(device.AudioDeviceBase::GetAoBufferSizePerCycle(), 7680);
}

void tst_AudioDeviceBase::callbacksInOwnerOrder()
{
    RecordingAudioDevice device;
    int owners[3];
    QStringList calls;
    // Registered out of address order.
    device.RegAiDevice(&owners[2],
                       [&](QByteArray d) { calls << QStringLiteral("2:") + QString::fromLatin1(d); });
    device.RegAiDevice(&owners[0],
                       [&](QByteArray d) { calls << QStringLiteral("0:") + QString::fromLatin1(d); });
    device.RegAiDevice(&owners[1],
                       [&](QByteArray d) { calls << QStringLiteral("1:") + QString::fromLatin1(d); });
    QMetaObject::invokeMethod(&device, "SlotAiCallback", Qt::DirectConnection, Q_ARG(QByteArray, "ab"));
    QCOMPARE(calls, (QStringList{"0:ab", "1:ab", "2:ab"}));
}

void tst_AudioDeviceBase::sameOwnerKeepsOneCallback()
{
    RecordingAudioDevice device;
    int owner = 0;
    int first = 0;
    int second = 0;
    device.RegAiDevice(&owner, [&](QByteArray) { ++first; });
    device.RegAiDevice(&owner, [&](QByteArray) { ++second; });
    QCOMPARE(device.GetAiOwnerCount(), 1);
    device.SlotAiCallback("x");
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
}

void tst_AudioDeviceBase::unknownOwnerIsIgnored()
{
    RecordingAudioDevice device;
    int owner = 0;
    int stranger = 0;
    int calls = 0;
    device.RegAiDevice(&owner, [&](QByteArray) { ++calls; });
    device.UnregAiDevice(&stranger);
    QCOMPARE(device.GetAiOwnerCount(), 1);
    device.UnregAiDevice(&owner);
    device.UnregAiDevice(&owner);
    QCOMPARE(device.GetAiOwnerCount(), 0);
    device.SlotAiCallback("x");
    QCOMPARE(calls, 0);
}

void tst_AudioDeviceBase::singletonTakesOverDevice()
{
    QVERIFY(!AudioDeviceBase::GetInstance());
    QPointer<RecordingAudioDevice> first = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(first);
    QCOMPARE(AudioDeviceBase::GetInstance(), first.data());
    AudioDeviceBase::SetInstance(new RecordingAudioDevice());
    QVERIFY(first.isNull());
    AudioDeviceBase::FreeInstance();
    QVERIFY(!AudioDeviceBase::GetInstance());
}

void tst_AudioDeviceBase::watcherReportsOnce_data()
{
    // Each row: the questions asked in turn, as "default|in use" pairs, and the answers.
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QList<bool>>("answers");
    QTest::newRow("no change") << QStringList{"a|a", "a|a"} << QList<bool>{false, false};
    QTest::newRow("change reported once")
        << QStringList{"a|a", "b|a", "b|a", "b|b"} << QList<bool>{false, true, false, false};
    QTest::newRow("two changes between questions are one")
        << QStringList{"a|a", "c|a", "c|c"} << QList<bool>{false, true, false};
    QTest::newRow("first default after none") << QStringList{"|", "a|"} << QList<bool>{false, true};
    QTest::newRow("default gone") << QStringList{"a|a", "|a", "|"} << QList<bool>{false, true, false};
    QTest::newRow("device in use kept, default moves on")
        << QStringList{"b|a", "c|a", "c|a", "b|a"} << QList<bool>{true, true, false, true};
}

void tst_AudioDeviceBase::watcherReportsOnce()
{
    QFETCH(QStringList, questions);
    QFETCH(QList<bool>, answers);
    ScriptedWatcher watcher;
    for (int i = 0; i < questions.size(); ++i) {
        const QStringList parts = questions[i].split(QLatin1Char('|'));
        watcher.defaultKey = parts[0];
        QCOMPARE(watcher.Ask(parts[1], QAudio::AudioOutput), answers[i]);
    }
}

void tst_AudioDeviceBase::watcherDirectionsApart()
{
    ScriptedWatcher watcher;
    watcher.defaultKey = QStringLiteral("b");
    QVERIFY(watcher.Ask(QStringLiteral("a"), QAudio::AudioOutput));
    QVERIFY(watcher.Ask(QStringLiteral("a"), QAudio::AudioInput));
    QVERIFY(!watcher.Ask(QStringLiteral("a"), QAudio::AudioOutput));
    QVERIFY(!watcher.Ask(QStringLiteral("a"), QAudio::AudioInput));
    QCOMPARE(AudioDeviceWatcherBase::DeviceKey(QAudioDeviceInfo()), QString());
}

namespace tst_AudioDeviceBase_ {

// A loader whose device is a recording one, kept for the test to look at.
AudioDeviceDeferred::Loader RecordingLoader(QPointer<RecordingAudioDevice> *made)
{
    return [made] {
        return std::function<AudioDeviceBase *()>([made] {
            auto *device = new RecordingAudioDevice();
            *made = device;
            return device;
        });
    };
}

}  // namespace tst_AudioDeviceBase_

void tst_AudioDeviceBase::deferredSilentUntilAdopted()
{
    QPointer<RecordingAudioDevice> real;
    AudioDeviceDeferred device(RecordingLoader(&real));
    QSignalSpy finished(&device, &AudioDeviceDeferred::SigLoadFinished);
    // The formats the Qt device will have, from the start.
    QCOMPARE(device.GetAiPcmFormat().channelCount, 1);
    QCOMPARE(device.GetAiPcmFormat().sampleRate, 8000);
    QCOMPARE(device.GetAoPcmFormat().sampleRate, 48000);
    const unsigned char period[7680] = {};
    int written = -1;
    // No event loop has run: nothing is adopted, the speaker is closed.
    device.OpenAoDevice();
    QVERIFY(!device.WriteAoData(written, period, sizeof period, false));
    QVERIFY(!device.IsDefaultAoDeviceChanged());
    QVERIFY(!device.GetRealDevice());

    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(real);
    QCOMPARE(device.GetRealDevice(), real.data());
    QCOMPARE(real->Opens(), 0);
    // Announced once, then the real device's own answers.
    QVERIFY(device.IsDefaultAoDeviceChanged());
    QVERIFY(!device.IsDefaultAoDeviceChanged());
    real->ChangeDefault();
    QVERIFY(device.IsDefaultAoDeviceChanged());
    device.OpenAoDevice();
    QVERIFY(device.WriteAoData(written, period, sizeof period, false));
    QCOMPARE(written, int(sizeof period));
    QCOMPARE(real->Writes(), 1);
    device.CloseAoDevice();
    QCOMPARE(real->Closes(), 1);
}

void tst_AudioDeviceBase::deferredHandsOverMicrophone()
{
    QPointer<RecordingAudioDevice> real;
    AudioDeviceDeferred device(RecordingLoader(&real));
    QSignalSpy finished(&device, &AudioDeviceDeferred::SigLoadFinished);
    QSignalSpy changed(&device, &AudioDeviceBase::SigAiDeviceChanged);
    int early = 0;
    int late = 0;
    QStringList heard;
    device.RegAiDevice(&early, [&](QByteArray d) { heard << QStringLiteral("early:") + QString::fromLatin1(d); });
    QVERIFY(finished.wait(5000));
    QVERIFY(real);
    // The owner registered before adoption is served by the real microphone.
    QCOMPARE(real->GetAiOwnerCount(), 1);
    device.RegAiDevice(&late, [&](QByteArray d) { heard << QStringLiteral("late:") + QString::fromLatin1(d); });
    QCOMPARE(real->GetAiOwnerCount(), 1);
    real->SlotAiCallback("pcm");
    QCOMPARE(heard.size(), 2);
    QVERIFY(heard.contains(QStringLiteral("early:pcm")) && heard.contains(QStringLiteral("late:pcm")));
    emit real->SigAiDeviceChanged();
    QCOMPARE(changed.count(), 1);
    device.UnregAiDevice(&early);
    QCOMPARE(real->GetAiOwnerCount(), 1);
    device.UnregAiDevice(&late);
    QCOMPARE(real->GetAiOwnerCount(), 0);
}

void tst_AudioDeviceBase::deferredFailedLoadStaysSilent()
{
    AudioDeviceDeferred device([] { return std::function<AudioDeviceBase *()>(); });
    QSignalSpy finished(&device, &AudioDeviceDeferred::SigLoadFinished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(device.IsLoadFinished());
    QVERIFY(!device.GetRealDevice());
    const unsigned char period[7680] = {};
    int written = 0;
    device.OpenAoDevice();
    QVERIFY(!device.IsDefaultAoDeviceChanged());
    QVERIFY(!device.WriteAoData(written, period, sizeof period, false));
    int owner = 0;
    device.RegAiDevice(&owner, [](QByteArray) {});
    QCOMPARE(device.GetAiOwnerCount(), 1);
}

void tst_AudioDeviceBase::deferredMixerOpensAdoptedSpeaker()
{
    // The mixer starts on the silent device and moves to the real speaker once it is there. An
    // idle mixer sleeps until sound comes and looks at the device at most once an interval, so
    // the speaker that appeared meanwhile is opened while sound plays (the mixer may start before
    // or after the load ends, and a first burst may be written within one interval).
    QPointer<RecordingAudioDevice> real;
    auto *device = new AudioDeviceDeferred(RecordingLoader(&real));
    QSignalSpy finished(device, &AudioDeviceDeferred::SigLoadFinished);
    AudioDeviceBase::SetInstance(device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    mixer->SetDeviceCheckInterval(10);
    mixer->Start();
    QVERIFY(finished.wait(5000));
    QVERIFY(real);
    int owner = 0;
    PcmFormat format = device->GetAoPcmFormat();
    QVERIFY(mixer->SetFocus(&owner, MIXER_INPUT_PLAYER, format, 100));
    const QByteArray sound(7680, char(1));
    const auto play = [&] {
        mixer->WriteData(&owner, MIXER_INPUT_PLAYER, reinterpret_cast<const unsigned char *>(sound.constData()),
                         sound.size());
    };
    QTRY_VERIFY_WITH_TIMEOUT((play(), real->IsOpen()), 5000);
    QTRY_VERIFY_WITH_TIMEOUT((play(), real->BytesWritten() > 0), 5000);
    mixer->Stop();
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

void tst_AudioDeviceBase::deferredMixerKeepsSoundForTheComingSpeaker()
{
    // Sound given to the mixer while the speaker's code is still loading (an alert the server
    // sends right after a sign-in) plays on the speaker once it is there, whole and from its
    // start: it is not discarded as a missing speaker's sound is. The load ends only when the
    // test lets it, after the sound is written.
    QPointer<RecordingAudioDevice> real;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    auto *device = new AudioDeviceDeferred([&real, released] {
        released.wait();
        return RecordingLoader(&real)();
    });
    QSignalSpy finished(device, &AudioDeviceDeferred::SigLoadFinished);
    AudioDeviceBase::SetInstance(device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    mixer->Start();
    int owner = 0;
    // At volume 50, which leaves the samples as they are.
    const bool focused = mixer->SetFocus(&owner, MIXER_INPUT_ALERT, device->GetAoPcmFormat(), 50);
    // A second of sound, each period of it with bytes of its own.
    QByteArray sound;
    for (int period = 0; period < 25; ++period) {
        sound += QByteArray(7680, char(period + 1));
    }
    const int buffered = mixer->WriteData(&owner, MIXER_INPUT_ALERT,
                                          reinterpret_cast<const unsigned char *>(sound.constData()), sound.size());
    release.set_value();
    QVERIFY(focused);
    QCOMPARE(buffered, sound.size());
    QVERIFY(finished.wait(5000));
    QVERIFY(real);
    QTRY_COMPARE_WITH_TIMEOUT(real->BytesWritten(), qint64(sound.size()), 5000);
    QCOMPARE(real->Data(), sound);
    QCOMPARE(real->Opens(), 1);
    mixer->Stop();
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

void tst_AudioDeviceBase::deferredLoadsQtModule()
{
    // The module built beside the media library makes the Qt Multimedia device, once the load is
    // started: the client's start-up starts it after its first window is up.
    AudioDeviceDeferred device;
    QSignalSpy finished(&device, &AudioDeviceDeferred::SigLoadFinished);
    QVERIFY(!finished.wait(100));
    QVERIFY(!device.IsLoadFinished());
    device.StartLoading();
    device.StartLoading();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(device.GetRealDevice());
    QCOMPARE(device.GetRealDevice()->metaObject()->className(), "AudioDeviceQt");
    // The second start made no load of its own: nothing more is queued to say so.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

void tst_AudioDeviceBase::deferredMicrophoneStartsTheLoad()
{
    // A microphone wanted before start-up started the load does not wait for it forever.
    AudioDeviceDeferred device;
    QSignalSpy finished(&device, &AudioDeviceDeferred::SigLoadFinished);
    int owner = 0;
    device.RegAiDevice(&owner, [](QByteArray) {});
    QVERIFY(finished.wait(10000));
    QVERIFY(device.GetRealDevice());
    device.UnregAiDevice(&owner);
}

QTEST_GUILESS_MAIN(tst_AudioDeviceBase)
#include "tst_AudioDeviceBase.moc"
