// The player's audio output to the mixer: the format check, block durations, who holds the
// player input (focus, pause of a recording, rate), the replay of the last block's rest when
// the input changes hands, the step rule, flush and close, and the live-view mute.
#include <QtTest>

#include "RecordingAudioDevice.h"
#include "media/Block.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/AudioOutMix.h"

namespace tst_AudioOutMix_ {

// Sets players up on a mixer that is created but not started, so the bytes an output writes stay
// countable in the player input. A Player joins a context with a halted clock to an AudioOutMix;
// its blocks come from that output's own pool, go in through PlayBlock() or PutPlayBlock(), and
// are traced by the mixer's owner and byte count and by the pool's empty count. The mixer and the
// device are process-wide instances, made anew around each test, so two players in one test
// compete for the same input.
constexpr qint64 kNow = 1700000000000LL;
constexpr qint64 kAnchorMs = 1000;
// The speaker format takes 48000 frames of 2 channels of 2 bytes a second, which is 192 bytes a
// millisecond; 20 * 192 = 3840.
constexpr int kBlockBytes = 3840;  // 20 ms of the speaker format

// Serves as the clock's time source. As it returns the same instant on each call, no time passes
// between two steps of a test and the expected byte counts are exact.
qint64 StillNow()
{
    return kNow;
}

// A video output that is always in the middle of a step.
class SteppingVideoOut : public ModuleBase
{
public:
    explicit SteppingVideoOut(GlobalInfoBase *info) : ModuleBase("SteppingVideoOut", info)
    {
        // The type is set before RegModule(), so the module is registered as the context's video
        // output, where the audio output's step rule meets it.
        SetModuleType(MOD_VIDEO_OUT);
        RegModule();
    }
    // Leaves the context before the object is gone, so the context must outlive this module.
    ~SteppingVideoOut() override { UnregModule(); }
    bool IsStepNext() override { return true; }
};

// A player's context whose clock stands still and is anchored at kAnchorMs.
struct Player
{
    explicit Player(MEDIA_PLAYER_MODE mode = MEDIA_PLAYER_MODE_PLAYBACK) : info(nullptr, mode), out(&info)
    {
        // The still time source goes in before the anchor is set; otherwise the anchor would be
        // tied to the real time and the clock's position would no longer be kAnchorMs.
        info.GetClock()->SetNowSource(&StillNow);
        info.GetClock()->GetPtsWaitTimeMs(MEDIA_ES_AUDIO, info.GetClock()->GetSessionId(), kAnchorMs,
                                          ClockRef(), false);
    }
    // An output block of `bytes` stamped `ptsMs`, in the clock's session unless told otherwise.
    Block *MakeBlock(qint64 ptsMs, int bytes = kBlockBytes, int sessionOffset = 0)
    {
        // The block leaves the output's pool here, so GetEmptyCount() is one lower until the
        // output or the test gives it back.
        Block *block = out.GetEmptyBlock();
        block->SetBufferSize(bytes);
        memset(block->buffer, 0x11, static_cast<size_t>(bytes));
        // Block times are in microseconds, the tests count in milliseconds: 1000 ms becomes
        // 1000000.
        block->pts = ptsMs * 1000;
        // An offset of 1 gives a block of a session the clock is not in.
        block->session_id = info.GetClock()->GetSessionId() + sessionOffset;
        return block;
    }
    // Must stay declared before `out`: the output is built with a pointer to it, and members are
    // destroyed in reverse order, so the output goes first.
    GlobalInfoBase info;
    AudioOutMix out;
};

}  // namespace tst_AudioOutMix_

using namespace tst_AudioOutMix_;

// Qt Test calls init() and cleanup() around each test function and each data row, so no row sees
// the mixer state another one left.
class tst_AudioOutMix : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openNeedsClock();
    void formatCheck_data();
    void formatCheck();
    void blockDuration_data();
    void blockDuration();
    void onlyTheFocusedOutputIsWritten();
    void handOverReplaysRestOfLastBlock_data();
    void handOverReplaysRestOfLastBlock();
    void pausedRecordingGivesUpInput();
    void rateOtherThanNormalGivesUpInput_data();
    void rateOtherThanNormalGivesUpInput();
    void stepRule_data();
    void stepRule();
    void flushAndCloseReturnLastBlock();
    void liveViewPauseMutesInput();

private:
    // Valid from init() to cleanup() only; the instance is fetched anew on each call rather than
    // kept.
    AudioMixerThread *Mixer() { return AudioMixerThread::GetInstance(); }
    // Handed to AudioDeviceBase in init() and not deleted here; the pointer is for reading the
    // device's format.
    RecordingAudioDevice *m_device = nullptr;
};

void tst_AudioOutMix::init()
{
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    // Not started: what the outputs write stays in the input, where the tests look at it.
    AudioMixerThread::CreateInstance();
}

void tst_AudioOutMix::cleanup()
{
    // Taken down in the reverse order of init(), the mixer before the device.
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_device = nullptr;
}

void tst_AudioOutMix::openNeedsClock()
{
    // Without a context there is no clock to be had, and Open() reports that instead of becoming
    // ready.
    AudioOutMix orphan(nullptr);
    QCOMPARE(orphan.Open(), int(AUDIO_OUT_NO_CLOCK));
    QVERIFY(!orphan.IsReady());
    Player player;
    QCOMPARE(player.out.Open(), int(AUDIO_OUT_SUCCESS));
    QVERIFY(player.out.IsReady());
}

void tst_AudioOutMix::formatCheck_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<int>("result");
    // The rows below this one change a single property of the accepted format, so a failing row
    // names the property. The sample size is not set and stays at PcmFormat's default of 16 bits.
    QTest::newRow("device format") << 2 << 48000 << true << int(AUDIO_OUT_SUCCESS);
    QTest::newRow("mono") << 1 << 48000 << true << int(AUDIO_OUT_FORMAT_DIFFERS);
    QTest::newRow("8 kHz") << 2 << 8000 << true << int(AUDIO_OUT_FORMAT_DIFFERS);
    QTest::newRow("unsigned") << 2 << 48000 << false << int(AUDIO_OUT_FORMAT_DIFFERS);
}

void tst_AudioOutMix::formatCheck()
{
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(bool, isSigned);
    QFETCH(int, result);
    Player player;
    PcmFormat format;
    format.channelCount = channels;
    format.sampleRate = rate;
    format.isSigned = isSigned;
    QCOMPARE(player.out.CheckAndSetAudioFormat(format), result);
    // The output format stays the device's.
    QCOMPARE(player.out.CheckAndSetAudioFormat(m_device->GetAoPcmFormat()), int(AUDIO_OUT_SUCCESS));
}

void tst_AudioOutMix::blockDuration_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<qlonglong>("ms");
    // Durations are rounded up: 1000 / 192 is 5.2 and gives 6, 193 / 192 gives 2, while 192 gives
    // exactly 1.
    QTest::newRow("1000 bytes") << 1000 << 6LL;
    QTest::newRow("one ms") << 192 << 1LL;
    QTest::newRow("just over one ms") << 193 << 2LL;
    QTest::newRow("20 ms") << kBlockBytes << 20LL;
    QTest::newRow("empty") << 0 << 0LL;
}

void tst_AudioOutMix::blockDuration()
{
    QFETCH(int, bytes);
    QFETCH(qlonglong, ms);
    Player player;
    Block block(bytes);
    QCOMPARE(player.out.GetBlockDuration(&block), ms);
}

void tst_AudioOutMix::onlyTheFocusedOutputIsWritten()
{
    Player a;
    Player b;
    a.out.SetFocus(true);
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), static_cast<const void *>(&a.out));
    a.out.PlayBlock(a.MakeBlock(kAnchorMs), true);
    // This output has no focus, so its block adds nothing and the count below stays at one block
    // instead of 7680 bytes.
    b.out.PlayBlock(b.MakeBlock(kAnchorMs), true);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), kBlockBytes);
    // A block not to be played goes back at once and the last block is forgotten.
    a.out.PlayBlock(a.MakeBlock(kAnchorMs + 20), false);
    // Two blocks have to be back for a full pool: the refused one and the earlier one, which the
    // output had kept as its last.
    QCOMPARE(a.out.GetEmptyCount(), AudioOutBase::kBlockCount);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), kBlockBytes);
    // Taking the focus away gives up the input and drops what it held.
    a.out.SetFocus(false);
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
}

void tst_AudioOutMix::handOverReplaysRestOfLastBlock_data()
{
    // The column type has to match what the rows stream in, and kAnchorMs is a 64-bit value; Qt
    // Test rejects a row whose type differs.
    QTest::addColumn<qlonglong>("lastPtsMs");
    QTest::addColumn<int>("sessionOffset");
    QTest::addColumn<int>("replayed");
    // The block began at 990 and the clock stands at 1000, so 10 * 192 = 1920 bytes are past and
    // the other 1920 are replayed.
    QTest::newRow("10 ms into the block") << kAnchorMs - 10 << 0 << kBlockBytes - 10 * 192;
    QTest::newRow("due now") << kAnchorMs << 0 << kBlockBytes;
    QTest::newRow("not due yet") << kAnchorMs + 10 << 0 << 0;
    // Starts at 900 and ends at 920, before the clock's 1000, so no rest is left.
    QTest::newRow("already over") << kAnchorMs - 100 << 0 << 0;
    // Has the times of the first row, which replays 1920 bytes; the session alone makes the
    // difference.
    QTest::newRow("another session") << kAnchorMs - 10 << 1 << 0;
}

void tst_AudioOutMix::handOverReplaysRestOfLastBlock()
{
    QFETCH(qlonglong, lastPtsMs);
    QFETCH(int, sessionOffset);
    QFETCH(int, replayed);
    Player a;
    Player b;
    a.out.SetFocus(true);
    a.out.PlayBlock(a.MakeBlock(kAnchorMs), true);
    Block *last = b.MakeBlock(lastPtsMs, kBlockBytes, sessionOffset);
    for (int i = 0; i < kBlockBytes; ++i)
        last->buffer[i] = static_cast<unsigned char>(i / 192);
    // Without the focus the block is not written, but the output keeps it as its last one, and
    // that is what the hand-over draws on.
    b.out.PlayBlock(last, true);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), kBlockBytes);
    // The focus moves: what the first player left is dropped and the second resumes at once.
    b.out.SetFocus(true);
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), static_cast<const void *>(&b.out));
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), replayed);
    // The former owner goes on playing after losing the input; its block must not land among the
    // new owner's bytes.
    a.out.PlayBlock(a.MakeBlock(kAnchorMs + 20), true);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), replayed);
    // Claiming again as the same owner replays nothing more.
    b.out.SetFocus(true);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), replayed);
}

void tst_AudioOutMix::pausedRecordingGivesUpInput()
{
    Player a;
    a.out.SetFocus(true);
    a.out.Pause();
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
    // A step is requested during the pause so that the last check can show Resume() cancelling it.
    // Resume() also takes the input back without a new SetFocus().
    a.out.StepNext();
    a.out.Resume();
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), static_cast<const void *>(&a.out));
    QVERIFY(!a.out.IsStepNext());
}

void tst_AudioOutMix::rateOtherThanNormalGivesUpInput_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("lastKept");
    // Rates are in thousandths, 1000 being normal. At double rate the output returns its last
    // block to the pool, at half rate it keeps it.
    QTest::newRow("double") << 2000 << false;
    QTest::newRow("half") << 500 << true;
}

void tst_AudioOutMix::rateOtherThanNormalGivesUpInput()
{
    QFETCH(int, rate);
    QFETCH(bool, lastKept);
    Player a;
    a.out.SetFocus(true);
    a.out.PlayBlock(a.MakeBlock(kAnchorMs), true);
    a.info.GetClock()->SetRate(rate);
    // The rate was changed on the clock; UpdateFocus() has the output apply it to its claim, here
    // and on the way back to 1000.
    a.out.UpdateFocus();
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
    QCOMPARE(a.out.GetEmptyCount(), AudioOutBase::kBlockCount - (lastKept ? 1 : 0));
    // Nothing reaches the mixer at that rate.
    a.out.PlayBlock(a.MakeBlock(kAnchorMs + 20), true);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    // Back at normal rate the input is claimed again.
    a.info.GetClock()->SetRate(1000);
    a.out.UpdateFocus();
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), static_cast<const void *>(&a.out));
}

void tst_AudioOutMix::stepRule_data()
{
    QTest::addColumn<bool>("videoStepping");
    QTest::addColumn<qlonglong>("lastPtsMs");  // -1: no last block
    QTest::addColumn<bool>("handedOut");
    QTest::addColumn<bool>("stepLeft");
    QTest::newRow("video still stepping") << true << -1LL << false << true;
    QTest::newRow("no last block") << false << -1LL << true << true;
    // Runs from 990 to 1010 and so covers the clock's 1000: nothing is handed out and the step is
    // finished. In the next row the block ends at 970, so the queued one is handed out and the
    // step stays open.
    QTest::newRow("last block reaches past the step") << false << kAnchorMs - 10 << false << false;
    QTest::newRow("last block behind the step") << false << kAnchorMs - 50 << true << true;
}

void tst_AudioOutMix::stepRule()
{
    QFETCH(bool, videoStepping);
    QFETCH(qlonglong, lastPtsMs);
    QFETCH(bool, handedOut);
    QFETCH(bool, stepLeft);
    Player a;
    // Declared after the player so that it is destroyed first and can still unregister from the
    // player's context.
    std::unique_ptr<SteppingVideoOut> video(videoStepping ? new SteppingVideoOut(&a.info) : nullptr);
    // No focus was set, so PlayBlock() writes nothing to the mixer and merely leaves the output
    // with a last block.
    if (lastPtsMs >= 0)
        a.out.PlayBlock(a.MakeBlock(lastPtsMs), true);
    Block *queued = a.MakeBlock(kAnchorMs + 20);
    a.out.PutPlayBlock(queued);
    a.out.StepNext();
    Block *got = a.out.GetPlayBlock();
    QCOMPARE(got != nullptr, handedOut);
    if (got)
        QCOMPARE(got, queued);
    QCOMPARE(a.out.IsStepNext(), stepLeft);
    a.out.PutEmptyBlock(got);
}

void tst_AudioOutMix::flushAndCloseReturnLastBlock()
{
    Player a;
    a.out.SetFocus(true);
    a.out.PlayBlock(a.MakeBlock(kAnchorMs), true);
    // One block is now held as the last and one waits in the play list; the flush has to return
    // both for the pool to be full.
    a.out.PutPlayBlock(a.MakeBlock(kAnchorMs + 20));
    a.out.FlushBuffer();
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    QCOMPARE(a.out.GetEmptyCount(), AudioOutBase::kBlockCount);
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), static_cast<const void *>(&a.out));
    // While the flush is in progress a block is not played.
    a.out.PlayBlock(a.MakeBlock(kAnchorMs + 40), true);
    QCOMPARE(Mixer()->GetBufferedBytes(MIXER_INPUT_PLAYER), 0);
    QCOMPARE(a.out.GetEmptyCount(), AudioOutBase::kBlockCount);

    Player b;
    // Takes the input over from the first player, which still has its focus set. Closing then
    // leaves the input without an owner; it does not fall back to the first player.
    b.out.SetFocus(true);
    b.out.PlayBlock(b.MakeBlock(kAnchorMs), true);
    QCOMPARE(b.out.Close(), int(AUDIO_OUT_SUCCESS));
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), nullptr);
    QCOMPARE(b.out.GetEmptyCount(), AudioOutBase::kBlockCount);
}

void tst_AudioOutMix::liveViewPauseMutesInput()
{
    Player a(MEDIA_PLAYER_MODE_LIVEVIEW);
    // Set before the focus, so the volume has to be carried to the mixer input when the output
    // claims it.
    a.out.SetVolume(80);
    a.out.SetFocus(true);
    QCOMPARE(Mixer()->GetVolume(MIXER_INPUT_PLAYER), 80);
    a.out.Pause();
    QCOMPARE(Mixer()->GetVolume(MIXER_INPUT_PLAYER), 0);
    // A live view keeps the input while paused.
    QCOMPARE(Mixer()->GetOwner(MIXER_INPUT_PLAYER), static_cast<const void *>(&a.out));
    a.out.Resume();
    // The 80 comes from the output's own setting, which the mute at the mixer did not overwrite.
    QCOMPARE(Mixer()->GetVolume(MIXER_INPUT_PLAYER), 80);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_AudioOutMix)
#include "tst_AudioOutMix.moc"
