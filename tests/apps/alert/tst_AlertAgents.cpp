// The live view's alert agents. Blinking: the indicator and frame flags of both phases per frame
// type and flash option, one entry per device, the last emission with the empty set, stop and
// start, detect types and the analytics tasks' single event. Beeping, on the audio tests'
// recording device with the mixer not running (what reaches input 0 stays there): the alarm's
// header skipped and its samples in the speaker's format, one beep per tick of the timer, the
// tail after Stop(n), a restart during the tail.
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include "RecordingAudioDevice.h"
#include "apps/alert/AlertCtrlAgent.h"
#include "apps/alert/BeepCtrlAgent.h"
#include "media/audio/AudioMixerThread.h"

namespace {

// The port is set apart from the id, so two items can differ in the port alone; the
// one-entry-per-device test relies on that.
ItemIdentifier Camera(int id, int port = 0)
{
    ItemIdentifier item(LAYOUT_ITEM_CAMERA, id, 0);
    item.SetDIPortIdx(port);
    return item;
}

// Only the flag at index 3 is set. A text of 80 zeros is what the tests send to end the same
// alert.
QString Alerting()
{
    QString flags(80, QLatin1Char('0'));
    flags[3] = QLatin1Char('1');
    return flags;
}

// The flags of the last SigUpdateItemAlerting.
struct Phase
{
    int items;
    bool indicator;
    bool frame;
};

// Needs at least one emission, since QList::last() must not be called on an empty list. The
// arguments are the set, the indicator flag and the frame flag, in that order.
Phase Last(const QSignalSpy &spy)
{
    const QList<QVariant> args = spy.last();
    return {args.at(0).value<QSet<ItemIdentifier>>().size(), args.at(1).toBool(), args.at(2).toBool()};
}

// One tick of a single-shot timer that runs: stopped and its timeout handled at once.
void Tick(QTimer &timer, const std::function<void()> &handler)
{
    // A failure here returns from Tick alone: the handler is not run and the calling test goes on,
    // though it is recorded as failed.
    QVERIFY(timer.isActive());
    // Stopped before the handler runs, as a single-shot timer is when it fires. Stopping it
    // afterwards would cancel a restart made by the handler.
    timer.stop();
    handler();
}

// Builds a PCM file of 16-bit samples. With the LIST chunk the samples start at byte 58 instead of
// 44, so a reader that assumes a fixed header length takes header bytes for sound.
QByteArray Wav(int channels, int rate, const QByteArray &samples, bool withList)
{
    QByteArray fmt(16, '\0');
    auto *f = reinterpret_cast<uchar *>(fmt.data());
    qToLittleEndian<quint16>(1, f);
    qToLittleEndian<quint16>(static_cast<quint16>(channels), f + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(rate), f + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(rate * channels * 2), f + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(channels * 2), f + 12);
    qToLittleEndian<quint16>(16, f + 14);
    auto chunk = [](const char *id, const QByteArray &body) {
        QByteArray out(id, 4);
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(static_cast<quint32>(body.size()), reinterpret_cast<uchar *>(size.data()));
        out += size + body;
        // RIFF chunks are padded to an even length, and the size field does not count the pad:
        // "INFOx" is announced as 5 bytes and takes 6.
        if (body.size() % 2) {
            out += '\0';
        }
        return out;
    };
    QByteArray body = QByteArray("WAVE") + chunk("fmt ", fmt);
    if (withList) {
        body += chunk("LIST", QByteArray("INFOx", 5));
    }
    body += chunk("data", samples);
    return chunk("RIFF", body);
}

}  // namespace

// No test here waits for a timer. Tick plays each timeout by hand, so the results do not depend on
// the clock.
class TestAlertAgents : public QObject
{
    Q_OBJECT
private slots:
    // The indicator goes out in the hide phase only with flash set. Frame type 0 has no frame in
    // either phase, 1 keeps it in both, 2 and 5 drop it in the hide phase.
    void blinkPhases_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::addColumn<int>("frameType");
        QTest::addColumn<bool>("showFrame");
        QTest::addColumn<bool>("hideIndicator");
        QTest::addColumn<bool>("hideFrame");
        QTest::newRow("no frame, no flashing") << false << 0 << false << true << false;
        QTest::newRow("steady frame") << false << 1 << true << true << true;
        QTest::newRow("blinking frame") << false << 2 << true << true << false;
        QTest::newRow("flashing icon, blinking frame") << true << 5 << true << false << false;
    }
    void blinkPhases()
    {
        QFETCH(bool, flash);
        QFETCH(int, frameType);
        QFETCH(bool, showFrame);
        QFETCH(bool, hideIndicator);
        QFETCH(bool, hideFrame);
        AlertCtrlAgent agent;
        // Set before the spy exists, so nothing emitted by the setting itself could enter the
        // counts below.
        agent.SetAlertAdv(flash, frameType, 4);
        QSignalSpy phases(&agent, &AlertCtrlAgent::SigUpdateItemAlerting);
        agent.SlotUpdateItemAlert(Camera(1), Alerting());
        QCOMPARE(phases.count(), 0);  // stopped: recorded only
        // Starting shows the item recorded while stopped at once, without waiting for a timer.
        agent.Start();
        QCOMPARE(phases.count(), 1);
        Phase show = Last(phases);
        QCOMPARE(show.items, 1);
        QVERIFY(show.indicator);
        QCOMPARE(show.frame, showFrame);
        // The hide timer ends the show phase, the show timer ends the hide phase: 1000 ms shown
        // and 500 ms hidden make a cycle of 1.5 s.
        QCOMPARE(agent.GetHideTimer().interval(), 1000);
        Tick(agent.GetHideTimer(), [&] { agent.SlotHideTimeout(); });
        const Phase hide = Last(phases);
        QCOMPARE(hide.indicator, hideIndicator);
        QCOMPARE(hide.frame, hideFrame);
        QCOMPARE(agent.GetShowTimer().interval(), 500);
        Tick(agent.GetShowTimer(), [&] { agent.SlotShowTimeout(); });
        show = Last(phases);
        QVERIFY(show.indicator);
        QCOMPARE(show.frame, showFrame);
        // The second show phase has armed the hide timer again, so the cycle repeats while an item
        // is alerting.
        QVERIFY(agent.GetHideTimer().isActive());
    }

    void oneEntryPerDeviceAndTheCycleEnds()
    {
        AlertCtrlAgent agent;
        QSignalSpy phases(&agent, &AlertCtrlAgent::SigUpdateItemAlerting);
        agent.Start();
        agent.SlotUpdateItemAlert(Camera(1, 0), Alerting());
        agent.SlotUpdateItemAlert(Camera(1, 2), Alerting());
        // Ports 0 and 2 of camera 1 share one entry, and the later update decides which port it
        // carries.
        QCOMPARE(agent.GetAlertingSet().size(), 1);
        QCOMPARE(agent.GetAlertingSet().begin()->GetDIPortIdx(), 2);
        agent.SlotUpdateItemAlert(Camera(9), Alerting());
        QCOMPARE(agent.GetAlertingSet().size(), 2);
        // In the hide phase an update re-emits the hide state and restarts the hide phase.
        Tick(agent.GetHideTimer(), [&] { agent.SlotHideTimeout(); });
        agent.SlotUpdateItemAlert(Camera(9), QString(80, QLatin1Char('0')));
        QCOMPARE(Last(phases).items, 1);
        QVERIFY(agent.GetShowTimer().isActive());
        // Port 5 ends the alert that was stored with port 2, because the port plays no part in
        // finding the entry.
        agent.SlotUpdateItemAlert(Camera(1, 5), QString(80, QLatin1Char('0')));
        QVERIFY(agent.GetAlertingSet().isEmpty());
        // The timer still runs although the set is empty. Its timeout sends the empty set once,
        // with the indicator flag on, and arms neither timer.
        Tick(agent.GetShowTimer(), [&] { agent.SlotShowTimeout(); });
        QCOMPARE(Last(phases).items, 0);
        QVERIFY(Last(phases).indicator);
        QVERIFY(!agent.GetShowTimer().isActive());
        QVERIFY(!agent.GetHideTimer().isActive());
    }

    void stopStartAndReset()
    {
        AlertCtrlAgent agent;
        QSignalSpy phases(&agent, &AlertCtrlAgent::SigUpdateItemAlerting);
        QSignalSpy types(&agent, &AlertCtrlAgent::SigSetAlertDetectType);
        agent.Start();
        agent.SlotUpdateItemAlert(Camera(1), Alerting());
        agent.SlotUpdateAlertDetectType(Camera(1), Alerting());
        QCOMPARE(types.last().at(0).value<AlertDetectTypeMap>().size(), 1);
        agent.Stop();
        QCOMPARE(Last(phases).items, 0);
        // Stop sends the indicator flag off with its empty set, unlike a cycle that runs out,
        // which ends with the flag on.
        QVERIFY(!Last(phases).indicator);
        QVERIFY(types.last().at(0).value<AlertDetectTypeMap>().isEmpty());
        QVERIFY(!agent.GetHideTimer().isActive() && !agent.GetShowTimer().isActive());
        const int emitted = types.count();
        // Nothing is signalled while stopped, but the camera is recorded: the repeat below reports
        // two entries, camera 1 having survived Stop as well.
        agent.SlotUpdateAlertDetectType(Camera(2), Alerting());
        QCOMPARE(types.count(), emitted);  // stopped
        agent.SlotRepeat();                // signals regardless
        QCOMPARE(types.last().at(0).value<AlertDetectTypeMap>().size(), 2);
        agent.Start();
        QCOMPARE(Last(phases).items, 1);
        agent.SlotUpdateAlertDetectType(Camera(1), QString(80, QLatin1Char('0')));
        QCOMPARE(agent.GetAlertDetectTypeMap().size(), 1);
        // Gives all three options values other than their reset state, so that the checks after
        // Reset can tell a difference.
        agent.SetAlertAdv(true, 1, 3);
        agent.Reset();
        QVERIFY(agent.IsStopped());
        QVERIFY(agent.GetAlertingSet().isEmpty() && agent.GetAlertDetectTypeMap().isEmpty());
        QVERIFY(!agent.IsIconFlashEnabled() && agent.GetFrameType() == 0 && agent.GetMaxPopout() == 0);
    }

    void analyticsTaskEvent()
    {
        AlertCtrlAgent agent;
        const ItemIdentifier task(LAYOUT_ITEM_IVA_TASK, 71, 0);
        // An analytics task enters the alerting set without an entry in the detect type map; the
        // event kNone takes it out again.
        agent.SlotUpdateAlertDetectTypeByQva(task, AlertEventType::kAnalyticsTask);
        QVERIFY(agent.GetAlertingSet().contains(task));
        QVERIFY(agent.GetAlertDetectTypeMap().isEmpty());
        agent.SlotUpdateAlertDetectTypeByQva(task, AlertEventType::kNone);
        QVERIFY(agent.GetAlertingSet().isEmpty());
    }

    // The expected size is 480 frames times channels times bytes per sample, so stereo float gives
    // 480 * 2 * 4 = 3840. A format that cannot be made gives an empty result.
    void wavConversion_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<int>("bytes");
        // 480 mono samples of 48 kHz.
        QTest::newRow("the file's own format") << 1 << 48000 << 16 << false << 960;
        QTest::newRow("stereo") << 2 << 48000 << 16 << false << 1920;
        QTest::newRow("stereo float") << 2 << 48000 << 32 << true << 3840;
        QTest::newRow("8-bit signed cannot be made") << 2 << 48000 << 8 << false << 0;
    }
    void wavConversion()
    {
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(bool, isFloat);
        QFETCH(int, bytes);
        QByteArray samples(960, '\0');
        for (int i = 0; i < 480; ++i) {
            // A ramp in steps of 50. The last sample is 479 * 50 = 23950, which still fits 16
            // bits.
            qToLittleEndian<qint16>(static_cast<qint16>(i * 50),
                                    reinterpret_cast<uchar *>(samples.data()) + 2 * i);
        }
        PcmFormat format;
        format.channelCount = channels;
        format.sampleRate = rate;
        format.sampleSize = bits;
        format.isFloat = isFloat;
        const QByteArray converted = BeepCtrlAgent::ConvertWav(Wav(1, 48000, samples, true), format);
        QCOMPARE(converted.size(), bytes);
        if (bytes > 0 && !isFloat) {
            // No header bytes in the sound: the first frame is silent, the second one carries the
            // second sample on every channel (spread over two channels at -3 dB).
            const auto *frames = reinterpret_cast<const uchar *>(converted.constData());
            QCOMPARE(qFromLittleEndian<qint16>(frames), qint16(0));
            const qint16 second = qFromLittleEndian<qint16>(frames + 2 * channels);
            // Mono keeps the 50; spread over two channels at -3 dB it becomes about 35. The range
            // admits both.
            QVERIFY2(second >= 35 && second <= 50, QByteArray::number(second));
            // Compares the last channel of the second frame with its first. In stereo that is byte
            // 6 against byte 4; in mono both are byte 2.
            QCOMPARE(qFromLittleEndian<qint16>(frames + 2 * channels + 2 * (channels - 1)), second);
        }
    }

    void otherRatesAreResampled()
    {
        PcmFormat cd;
        cd.channelCount = 2;
        // The 4 bytes per frame in the check below are two channels of 16 bits, which leans on the
        // sample size PcmFormat starts with.
        cd.sampleRate = 44100;
        const QByteArray converted =
            BeepCtrlAgent::ConvertWav(Wav(1, 48000, QByteArray(96000, '\0'), false), cd);
        // One second of sound: 44100 frames, less what the converter still holds at the end.
        QVERIFY2(converted.size() > 43000 * 4 && converted.size() <= 44100 * 4,
                 QByteArray::number(converted.size()));
        // The data ends right after the id of the format chunk, before its size; the result is
        // empty.
        QVERIFY(BeepCtrlAgent::ConvertWav(QByteArray("RIFF....WAVEfmt "), cd).isEmpty());
    }

    void beepsAndTail()
    {
        auto *device = new RecordingAudioDevice();
        // The recording device is in place before the mixer is created, and is freed after it at
        // the end.
        AudioDeviceBase::SetInstance(device);
        AudioMixerThread::CreateInstance();
        AudioMixerThread *mixer = AudioMixerThread::GetInstance();
        {
            BeepCtrlAgent agent(nullptr);
            // The alarm: 25327 mono samples; the speaker: 48 kHz stereo of 16 bits.
            QCOMPARE(agent.GetBeepSize(), 25327 * 4);
            const int beep = agent.GetBeepSize();
            // Nothing drains the input, so each beep adds exactly 101308 bytes and the level
            // counts the beeps since the last flush.
            auto buffered = [mixer] { return mixer->GetBufferedBytes(MIXER_INPUT_BEEP); };
            agent.Start();
            QCOMPARE(buffered(), beep);
            QCOMPARE(mixer->GetOwner(MIXER_INPUT_BEEP), static_cast<const void *>(&agent));
            QCOMPARE(mixer->GetVolume(MIXER_INPUT_BEEP), 50);
            Tick(agent.GetBeepTimer(), [&] { agent.SlotPlayBeep(); });
            QCOMPARE(buffered(), 2 * beep);

            agent.Stop(3);
            QCOMPARE(buffered(), 0);  // what was buffered is gone at once
            for (int i = 1; i <= 3; ++i) {
                Tick(agent.GetBeepTimer(), [&] { agent.SlotPlayBeep(); });
                QCOMPARE(buffered(), i * beep);
            }
            // The tick after the third tail beep plays nothing: it gives up the input and leaves
            // the timer stopped.
            Tick(agent.GetBeepTimer(), [&] { agent.SlotPlayBeep(); });
            QCOMPARE(buffered(), 0);
            QVERIFY(!mixer->GetOwner(MIXER_INPUT_BEEP));
            QVERIFY(!agent.GetBeepTimer().isActive());

            agent.Stop(2);  // idle: nothing
            QVERIFY(!agent.GetBeepTimer().isActive());
            agent.Start();
            agent.Stop(2);
            Tick(agent.GetBeepTimer(), [&] { agent.SlotPlayBeep(); });
            QCOMPARE(buffered(), beep);
            agent.Start();  // during the tail: no beep at once, the next tick goes on
            QCOMPARE(buffered(), beep);
            Tick(agent.GetBeepTimer(), [&] { agent.SlotPlayBeep(); });
            QCOMPARE(buffered(), 2 * beep);
            agent.Stop(0);
            // Even without tail beeps the input is given up on the next tick, so the timer has to
            // be running after Stop(0).
            Tick(agent.GetBeepTimer(), [&] { agent.SlotPlayBeep(); });
            QVERIFY(!mixer->GetOwner(MIXER_INPUT_BEEP));
            // Leaves the agent beeping and owning the input when the scope closes, so the check
            // after it tests the destructor.
            agent.Start();
        }
        // The agent's end frees the input.
        QVERIFY(!mixer->GetOwner(MIXER_INPUT_BEEP));
        AudioMixerThread::FreeInstance();
        AudioDeviceBase::FreeInstance();
    }
};

QTEST_GUILESS_MAIN(TestAlertAgents)
#include "tst_AlertAgents.moc"
