// The mixer and the player outputs under concurrent use (built with ThreadSanitizer in CI):
// producers on every input, two players fighting for the player input while their output
// threads play, focus, pause, rate, volume and flush calls from other threads, then a clean
// stop with every block back in its output.
#include <QtTest>
#include <atomic>
#include <thread>

#include "RecordingAudioDevice.h"
#include "media/Block.h"
#include "media/GlobalInfoBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/AudioOutMix.h"

namespace tst_AudioMixerConcurrency_ {
// Bytes per device period: 64 stereo frames of 16 bits.
constexpr int kPeriod = 256;
}

using namespace tst_AudioMixerConcurrency_;

class tst_AudioMixerConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void producersOnEveryInput();
    void playersFightForTheInput();
};

void tst_AudioMixerConcurrency::producersOnEveryInput()
{
    RecordingAudioDevice device(kPeriod);
    AudioMixerThread mixer(&device);
    mixer.Start();
    std::atomic<int> written{0};
    std::vector<std::thread> producers;
    for (int type = 0; type < MIXER_INPUT_COUNT; ++type) {
        producers.emplace_back([&, type] {
            // The address of this local is the owner's identity, so it must stay the same for the
            // thread's whole loop.
            const int owner = type;
            PcmFormat format = device.GetAoPcmFormat();
            // Whole 4-byte frames, but a different size per input: 128, 132, 136 bytes and so on.
            // Most do not divide the period, so periods are put together from parts of several
            // writes.
            const QByteArray chunk(kPeriod / 2 + type * 4, static_cast<char>(type));
            for (int i = 0; i < 2000; ++i) {
                // Focus comes before the write because a write from a non-owner returns 0. At i =
                // 500 the input is taken, written and given up again, so writes 501 to 599 are
                // refused until i = 600 takes it back.
                if (i % 100 == 0)
                    mixer.SetFocus(&owner, static_cast<AudioMixerInputType>(type), format, 40 + type);
                written +=
                    mixer.WriteData(&owner, static_cast<AudioMixerInputType>(type),
                                    reinterpret_cast<const unsigned char *>(chunk.constData()), chunk.size());
                if (i % 300 == 0)
                    mixer.SetVolume(&owner, static_cast<AudioMixerInputType>(type), i % 100);
                if (i % 700 == 0)
                    mixer.FlushData(&owner, static_cast<AudioMixerInputType>(type));
                if (i % 500 == 0)
                    mixer.RemoveFocus(&owner, static_cast<AudioMixerInputType>(type));
            }
        });
    }
    for (std::thread &t : producers)
        t.join();
    QVERIFY(written > 0);
    // The mixer thread writes in its own time, so this has to poll.
    QTRY_VERIFY(device.BytesWritten() > 0);
    mixer.Stop();
    QVERIFY(!device.IsOpen());
    // Checked after Stop, when the count can no longer change: a part period must never have
    // reached the device.
    QCOMPARE(device.BytesWritten() % kPeriod, 0);
}

void tst_AudioMixerConcurrency::playersFightForTheInput()
{
    RecordingAudioDevice *device = new RecordingAudioDevice(kPeriod);
    AudioDeviceBase::SetInstance(device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    {
        // The inner scope destroys the outputs before the mixer and device are freed. The infos
        // are declared first so that they outlive the outputs pointing at them.
        GlobalInfoBase infoA(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
        GlobalInfoBase infoB(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
        AudioOutMix a(&infoA);
        AudioOutMix b(&infoB);
        for (AudioOutMix *out : {&a, &b}) {
            QCOMPARE(out->Open(), int(AUDIO_OUT_SUCCESS));
            out->SetVolume(50);
            QCOMPARE(out->ThreadStart(), int(MODULE_THREAD_SUCCESS));
        }
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (AudioOutMix *out : {&a, &b}) {
            GlobalInfoBase *info = out == &a ? &infoA : &infoB;
            // The decoder's side: fill blocks stamped with the clock's session.
            threads.emplace_back([out, info, &stop] {
                for (qint64 n = 0; !stop; ++n) {
                    Block *block = out->GetEmptyBlock();
                    if (!block)
                        break;
                    // 960 bytes are 5 ms of 48 kHz 16-bit stereo (192 bytes per ms), which matches
                    // the pts step of 5000 in microseconds.
                    block->SetBufferSize(960);
                    memset(block->buffer, static_cast<int>(n & 0x3f), 960);
                    block->pts = 1000 + n * 5000;
                    // Read again for each block, so a session change during the run is picked up.
                    block->session_id = info->GetClock()->GetSessionId();
                    out->PutPlayBlock(block);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            });
        }
        // The agents' side.
        threads.emplace_back([&] {
            for (int i = 0; i < 400; ++i) {
                // Odd rounds give the input to a, even rounds to b.
                AudioOutMix *focus = i % 2 ? &a : &b;
                AudioOutMix *other = i % 2 ? &b : &a;
                other->SetFocus(false);
                focus->SetFocus(true);
                focus->SetVolume(i % 101);
                if (i % 7 == 0) {
                    focus->Pause();
                    focus->StepNext();
                    focus->Resume();
                }
                if (i % 11 == 0)
                    focus->FlushBuffer();
                if (i % 13 == 0) {
                    // Odd multiples of 13 set 2000, when a has just been given the focus;
                    // multiples of 26 set 1000, when b has. The last change, at i = 390, leaves
                    // 1000.
                    infoB.GetClock()->SetRate(i % 26 ? 2000 : 1000);
                    b.UpdateFocus();
                }
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
            // Set only after the last round, so the decoder threads feed blocks throughout the
            // control calls.
            stop = true;
        });
        // All callers must be gone before Close and the block count below.
        for (std::thread &t : threads)
            t.join();
        QVERIFY(device->BytesWritten() > 0);
        for (AudioOutMix *out : {&a, &b}) {
            QCOMPARE(out->Close(), int(AUDIO_OUT_SUCCESS));
            // Every block is back on one of the two lists.
            QCOMPARE(out->GetEmptyCount() + out->GetPlayCount(), int(AudioOutBase::kBlockCount));
        }
        // The last round, i = 399, gave a the focus, so an empty input here shows that closing
        // released it.
        QCOMPARE(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
    }
    // Reverse of the set-up: the mixer goes before the device it writes to.
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

QTEST_GUILESS_MAIN(tst_AudioMixerConcurrency)
#include "tst_AudioMixerConcurrency.moc"
