// Media agent and player facade without a pipeline: volume and focus remembered for modules
// that report ready later, frames handed to and back from the view, stop of a new agent, and
// the facade's conversions and guards.
#include <QtTest>

#include "FakeAudioOut.h"
#include "media/BorvMpeg4Player.h"
#include "media/Clock.h"
#include "media/DecoderAudioBase.h"
#include "media/MediaAgent.h"
#include "media/VideoOutQt.h"

namespace tst_MediaAgent_ {

// Places modules made by hand in an agent's context, announces them through ModuleReady and checks
// what the agent passes on to them. The tests call ModuleReady and ModuleUnReg themselves, and the
// agent is declared before its modules so that it outlives them. Volume and focus are set before
// the module exists, to show that they are kept until it is ready. The other tests play, stop and
// query an agent or player whose source cannot be opened.
class FakeAudioDecoder : public DecoderAudioBase
{
public:
    explicit FakeAudioDecoder(GlobalInfoBase *info) : DecoderAudioBase("FakeAudioDecoder", info)
    {
        RegModule();
    }
    ~FakeAudioDecoder() override { UnregModule(); }
    int Open(const ESFormat &, BlockFifo *) override { return DECODER_SUCCESS; }
    int Close() override { return DECODER_SUCCESS; }
    bool DecodeAudio(Block *) override { return false; }
    void SetFocus(bool focus) override { focusCalls.append(focus); }
    // Keeps the calls in order, so a missing or repeated one shows up in the comparison.
    QVector<bool> focusCalls;
};

sMediaInfo Info()
{
    sMediaInfo info;
    info.path = QStringLiteral("nothing://here");
    return info;
}

}  // namespace tst_MediaAgent_

using namespace tst_MediaAgent_;

class tst_MediaAgent : public QObject
{
    Q_OBJECT
private slots:
    void volumeAppliedWhenAudioOutReady();
    void focusAppliedWhenAudioDecoderReady();
    void frameBackToPoolWhenWidgetNotReady();
    void frameHandedBackTwiceReturnsOnce();
    void stopOfNewAgentOnlyMarksStopped();
    void unknownSourceFailsPlay();
    void facadeRate_data();
    void facadeRate();
    void facadeGuardsOfIdlePlayer();
};

void tst_MediaAgent::volumeAppliedWhenAudioOutReady()
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    // The call reports that there is no output, yet 35 is remembered for later. GetVolume asks the
    // output and so gives 0 until one is ready.
    QCOMPARE(agent.SetVolume(35), int(AGENT_NO_AUDIO_OUT));
    QCOMPARE(agent.GetVolume(), 0);
    {
        FakeAudioOut out(agent.GetGlobalInfo());
        QCOMPARE(out.Open(), int(AUDIO_OUT_SUCCESS));
        agent.ModuleReady(MOD_AUDIO_OUT);
        QCOMPARE(out.lastVolumeArg.load(), 35);
        // The volume is in place before the output's thread plays anything.
        QVERIFY(!out.threadRunningAtVolume);
        QCOMPARE(agent.GetVolume(), 35);
        // With an output present the volume is applied at once and the call succeeds.
        QCOMPARE(agent.SetVolume(60), int(AGENT_OK));
        QCOMPARE(agent.GetVolume(), 60);
        // The agent has to let go of the output before the scope destroys it; afterwards the
        // volume reads 0 again.
        agent.ModuleUnReg(MOD_AUDIO_OUT, 0);
    }
    QCOMPARE(agent.GetVolume(), 0);
}

void tst_MediaAgent::focusAppliedWhenAudioDecoderReady()
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    agent.SetFocus(true);
    FakeAudioDecoder decoder(agent.GetGlobalInfo());
    agent.ModuleReady(MOD_DECODER_AUDIO);
    // Exactly one call, with the remembered value; the later change is passed on directly.
    QCOMPARE(decoder.focusCalls, QVector<bool>{true});
    agent.SetFocus(false);
    QCOMPARE(decoder.focusCalls, (QVector<bool>{true, false}));
    agent.ModuleUnReg(MOD_DECODER_AUDIO, 0);
}

void tst_MediaAgent::frameBackToPoolWhenWidgetNotReady()
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    VideoOutQt out(agent.GetGlobalInfo());
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    agent.ModuleReady(MOD_VIDEO_OUT);
    QSignalSpy ready(&agent, &MediaAgent::SigVideoFrameReady);
    QSharedPointer<VideoFrameQt> frame = out.GetEmptyVideoFrame();
    frame->m_pts = 40;
    frame->m_valid = true;
    // The pool holds five frames and one of them is taken.
    QCOMPARE(out.GetEmptyCount(), 4);
    // The view was never marked ready, so the agent sends no signal and puts the frame back: the
    // pool counts five again and nothing is on display.
    agent.SlotDisplayVideoFrame(frame);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(out.GetEmptyCount(), 5);
    QCOMPARE(agent.FramesOnDisplay(), 0);
    agent.ModuleUnReg(MOD_VIDEO_OUT, 0);
}

void tst_MediaAgent::frameHandedBackTwiceReturnsOnce()
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    VideoOutQt out(agent.GetGlobalInfo());
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    agent.ModuleReady(MOD_VIDEO_OUT);
    // Without this the frame would go straight back to the pool, as in the test above.
    agent.SetVoWidgetReady(true);
    QSignalSpy ready(&agent, &MediaAgent::SigVideoFrameReady);
    QSharedPointer<VideoFrameQt> frame = out.GetEmptyVideoFrame();
    frame->m_valid = true;
    agent.SlotDisplayVideoFrame(frame);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(agent.FramesOnDisplay(), 1);
    agent.SlotRecycleVideoFrame(frame);
    QCOMPARE(out.GetEmptyCount(), 5);
    // The decoder takes the frame again; a late second hand-back of the view must not
    // return it to the pool under the decoder's feet.
    QSharedPointer<VideoFrameQt> again;
    // The pool may give out its other frames first. Five takes go through the whole pool, so the
    // frame must turn up by then. Frames taken on the way are not put back, which is why the count
    // is read afterwards and not assumed.
    for (int i = 0; i < 5 && again != frame; ++i)
        again = out.GetEmptyVideoFrame();
    QCOMPARE(again, frame);
    const int before = out.GetEmptyCount();
    // The frame is no longer on display, so this call must leave the pool as it is.
    agent.SlotRecycleVideoFrame(frame);
    QCOMPARE(out.GetEmptyCount(), before);
    agent.ModuleUnReg(MOD_VIDEO_OUT, 0);
}

void tst_MediaAgent::stopOfNewAgentOnlyMarksStopped()
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_NEW));
    QCOMPARE(agent.Stop(), int(AGENT_OK));
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
    // A stopped agent never plays.
    QCOMPARE(agent.Play(0), int(AGENT_FAILED));
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
}

void tst_MediaAgent::unknownSourceFailsPlay()
{
    // No module serves this locator: the demux thread reports the failure, the play fails and
    // the agent stops itself.
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    QCOMPARE(agent.Play(0), int(AGENT_FAILED));
    QVERIFY(!agent.IsPlaySuccessful());
    // Play has already returned, but the agent may still be stopping, so the status is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 30000);
}

void tst_MediaAgent::facadeRate_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("rate");
    // A negative step divides the normal rate of 1000 and a positive one multiplies it: -8 gives
    // 1000 / 8 = 125, and 16 gives 16000.
    QTest::newRow("-8") << -8 << 125;
    QTest::newRow("-4") << -4 << 250;
    QTest::newRow("-2") << -2 << 500;
    QTest::newRow("1") << 1 << 1000;
    QTest::newRow("2") << 2 << 2000;
    QTest::newRow("16") << 16 << 16000;
}

void tst_MediaAgent::facadeRate()
{
    QFETCH(int, step);
    QFETCH(int, rate);
    BorvMpeg4Player player(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    QVERIFY(player.SetRate(step));
    QCOMPARE(player.GetAgent()->GetGlobalInfo()->GetClock()->GetRate(), rate);
}

void tst_MediaAgent::facadeGuardsOfIdlePlayer()
{
    BorvMpeg4Player player(MEDIA_PLAYER_MODE_PLAYBACK, Info());
    QCOMPARE(player.GetPlayerStatus(), int(AGENT_STATUS_NEW));
    // A player that has not started counts as stopped, although its status is still NEW.
    QVERIFY(player.IsStop());
    QVERIFY(!player.IsPlaying());
    // Nothing has played, so the answer is 0 and not the time passed in.
    QCOMPARE(player.GetPlayerCurrentTime(123456), 0LL);
    QCOMPARE(player.GetLastVideoOutPts(), qint64(0));
    QVERIFY(!player.PreviousFrame(123456));
    QVERIFY(!player.NextFrame(123456));
    QVERIFY(player.IsVdecChnDisplayable());
    QImage image(4, 4, QImage::Format_RGB32);
    // A known colour shows that a failed snapshot leaves the caller's image untouched.
    image.fill(Qt::red);
    QVERIFY(!player.GetSnapshotImage(image));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    // Volume fails for want of an audio output, while seeking and pausing succeed without changing
    // the status.
    QVERIFY(!player.SetVolume(20));
    QVERIFY(player.SeekTime(1000));
    QVERIFY(player.PauseResume());
    QCOMPARE(player.GetPlayerStatus(), int(AGENT_STATUS_NEW));
    QVERIFY(player.IsSupported());
    // Step 0 stands for no rate and is refused.
    QVERIFY(!player.SetRate(0));
    QVERIFY(player.Stop());
    QCOMPARE(player.GetPlayerStatus(), int(AGENT_STATUS_STOPPED));
}

QTEST_GUILESS_MAIN(tst_MediaAgent)
#include "tst_MediaAgent.moc"
