// The audio device layer without sound hardware: the speaker's byte sizes, the microphone
// registry (order, one callback per owner, unknown owners) and the default-device watcher,
// which reports each change once.
#include <QAudioDeviceInfo>
#include <QtTest>

#include "RecordingAudioDevice.h"
#include "media/audio/AudioDeviceWatcherBase.h"

namespace tst_AudioDeviceBase_ {

// A watcher whose system default is set by the test.
class ScriptedWatcher : public AudioDeviceWatcherBase
{
public:
    // Stands for both directions, as the override below ignores the mode; an empty key means there
    // is no default device.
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
};

void tst_AudioDeviceBase::speakerSizes()
{
    RecordingAudioDevice device;
    QCOMPARE(device.GetAoBufferSizePerMs(), 192);
    // The qualified call runs the base class's own version, even if the recording device overrides
    // it. 7680 is 40 times the 192 bytes of one millisecond.
    QCOMPARE(device.AudioDeviceBase::GetAoBufferSizePerCycle(), 7680);
}

void tst_AudioDeviceBase::callbacksInOwnerOrder()
{
    RecordingAudioDevice device;
    // Only the addresses serve, as owner keys; the values are never read. Elements of one array
    // have a known address order, which the expected result relies on.
    int owners[3];
    QStringList calls;
    // Registered out of address order.
    device.RegAiDevice(&owners[2],
                       [&](QByteArray d) { calls << QStringLiteral("2:") + QString::fromLatin1(d); });
    device.RegAiDevice(&owners[0],
                       [&](QByteArray d) { calls << QStringLiteral("0:") + QString::fromLatin1(d); });
    device.RegAiDevice(&owners[1],
                       [&](QByteArray d) { calls << QStringLiteral("1:") + QString::fromLatin1(d); });
    // The slot is called by name through the meta-object, so it must stay a slot or invokable
    // under this name. The direct connection runs it before the call returns, and no event loop is
    // needed.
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
    // The same key again replaces the callback: the count stays 1 and only the second one is
    // called.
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
    // Removing an owner a second time must do no harm, and data arriving with no owner left must
    // reach nobody.
    device.UnregAiDevice(&owner);
    QCOMPARE(device.GetAiOwnerCount(), 0);
    device.SlotAiCallback("x");
    QCOMPARE(calls, 0);
}

void tst_AudioDeviceBase::singletonTakesOverDevice()
{
    // Holds only while no other test leaves an instance behind; the test frees its own at the end
    // for the same reason.
    QVERIFY(!AudioDeviceBase::GetInstance());
    // QPointer turns null when its object is deleted, which is how the test sees that SetInstance
    // deleted the device it replaced.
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
    // The default moves to b while a is in use: true once, false when asked again, and false once
    // b is in use.
    QTest::newRow("change reported once")
        << QStringList{"a|a", "b|a", "b|a", "b|b"} << QList<bool>{false, true, false, false};
    QTest::newRow("two changes between questions are one")
        << QStringList{"a|a", "c|a", "c|c"} << QList<bool>{false, true, false};
    QTest::newRow("first default after none") << QStringList{"|", "a|"} << QList<bool>{false, true};
    QTest::newRow("default gone") << QStringList{"a|a", "|a", "|"} << QList<bool>{false, true, false};
    // Going back to b is reported again although b was reported earlier, so just the latest
    // reported default counts, not all those seen.
    QTest::newRow("device in use kept, default moves on")
        << QStringList{"b|a", "c|a", "c|a", "b|a"} << QList<bool>{true, true, false, true};
}

void tst_AudioDeviceBase::watcherReportsOnce()
{
    QFETCH(QStringList, questions);
    QFETCH(QList<bool>, answers);
    // One watcher answers all questions of a row, since an answer depends on the ones before; each
    // row starts with a fresh one.
    ScriptedWatcher watcher;
    for (int i = 0; i < questions.size(); ++i) {
        // The split keeps empty parts, so "|" gives two empty keys and parts[1] exists in every
        // row.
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
    // The output's report must not use up the input's: each direction reports the same change once
    // for itself.
    QVERIFY(watcher.Ask(QStringLiteral("a"), QAudio::AudioInput));
    QVERIFY(!watcher.Ask(QStringLiteral("a"), QAudio::AudioOutput));
    QVERIFY(!watcher.Ask(QStringLiteral("a"), QAudio::AudioInput));
    // A null device has the empty key, the same value the rows above use for no device.
    QCOMPARE(AudioDeviceWatcherBase::DeviceKey(QAudioDeviceInfo()), QString());
}

QTEST_GUILESS_MAIN(tst_AudioDeviceBase)
#include "tst_AudioDeviceBase.moc"
