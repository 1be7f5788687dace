// Media agent against its module threads: a module-creation report that arrives while a stop
// cleans up (and waits for those very threads) must not wait for the stop; a seek while paused
// wakes the video output, which shows the first frame of the new session.
#include <QtTest>
#include <atomic>
#include <thread>

#include "media/Clock.h"
#include "media/DemuxBase.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"
#include "media/VideoOutQt.h"

namespace tst_MediaAgentConcurrency_ {

std::atomic<bool> g_holdClose{false};
std::atomic<bool> g_closing{false};

// Demuxes nothing for ever; its Close waits while the test holds it.
class HeldCloseDemux : public DemuxBase
{
public:
    explicit HeldCloseDemux(GlobalInfoBase *info) : DemuxBase("HeldCloseDemux", info) { RegModule(); }
    ~HeldCloseDemux() override
    {
        Close();
        UnregModule();
    }
    int NotifyNextLevel2Destory() override { return MODULE_THREAD_SUCCESS; }
    int Demux() override { return DEMUX_AGAIN; }
    int Open(ModuleBase *) override
    {
        SetModReady();
        return DEMUX_SUCCESS;
    }
    void Abort() override {}
    int Close() override
    {
        g_closing = true;
        while (g_holdClose)
            QThread::yieldCurrentThread();
        if (m_thread)
            ThreadStop();
        ClearModReady();
        return DEMUX_SUCCESS;
    }
    long long GetTotalTimeMS() override { return 10000; }
    long long GetCurTimeMS() override { return 0; }
};

DemuxBase *CreateHeldClose(const QString &url, GlobalInfoBase *info)
{
    return url.startsWith(QLatin1String("heldclose:")) ? new HeldCloseDemux(info) : nullptr;
}

// Lets the held stop go and waits for both threads, also when a check failed half-way.
struct Joiner
{
    std::thread stopper;
    std::thread reporter;
    ~Joiner()
    {
        g_holdClose = false;
        if (stopper.joinable())
            stopper.join();
        if (reporter.joinable())
            reporter.join();
    }
};

}  // namespace tst_MediaAgentConcurrency_

using namespace tst_MediaAgentConcurrency_;

class tst_MediaAgentConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetExtraDemuxCreator(&CreateHeldClose); }
    void cleanupTestCase() { SetExtraDemuxCreator(nullptr); }
    void creationReportDuringStop_data();
    void creationReportDuringStop();
    void seekWhilePausedShowsNewSession();
};

void tst_MediaAgentConcurrency::creationReportDuringStop_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("playSuccessful");
    QTest::newRow("modules made") << int(DEMUX_SUCCESS) << true;
    QTest::newRow("no module") << int(DEMUX_NO_MODULE) << false;
}

void tst_MediaAgentConcurrency::creationReportDuringStop()
{
    QFETCH(int, result);
    QFETCH(bool, playSuccessful);
    g_holdClose = false;
    g_closing = false;
    sMediaInfo info;
    info.path = QStringLiteral("heldclose:x");
    // A speaker-only stream counts as started without a shown frame.
    info.lvInfo.speakerOnly = true;
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, info);
    QCOMPARE(agent.Play(0), int(AGENT_OK));

    Joiner threads;
    g_holdClose = true;
    threads.stopper = std::thread([&agent] { agent.Stop(); });
    QTRY_VERIFY(g_closing.load());
    // The stop now holds the agent while it closes the module chain.
    std::atomic<bool> reported{false};
    threads.reporter = std::thread([&agent, &reported, result] {
        agent.CheckCreateModuleSts(result);
        reported = true;
    });
    QTRY_VERIFY(reported.load());
    QCOMPARE(agent.GetFlags() & AGENT_FLAG_CREATING, 0);
    QCOMPARE(agent.IsPlaySuccessful(), playSuccessful);
    g_holdClose = false;
    threads.stopper.join();
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
}

void tst_MediaAgentConcurrency::seekWhilePausedShowsNewSession()
{
    g_holdClose = false;
    sMediaInfo info;
    info.path = QStringLiteral("heldclose:x");
    info.lvInfo.speakerOnly = true;
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    QCOMPARE(agent.Play(0), int(AGENT_OK));
    GlobalInfoBase *context = agent.GetGlobalInfo();
    Clock *clock = context->GetClock();
    agent.SetVoWidgetReady(true);
    QSignalSpy shown(&agent, &MediaAgent::SigVideoFrameReady);
    {
        VideoOutQt out(context);
        QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));  // reports ready: the agent starts it
        const auto queue = [&](qint64 pts) {
            QSharedPointer<VideoFrameQt> frame = out.GetEmptyVideoFrame();
            frame->m_pts = pts;
            frame->m_sessionId = clock->GetSessionId();
            frame->m_valid = true;
            out.PutDisplayVideoFrame(frame);
        };
        queue(1000);
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(agent.Pause(), int(AGENT_OK));
        // The output takes the next frame and holds it: paused, with this session's frame shown.
        queue(1040);
        QTRY_COMPARE(out.GetDisplayCount(), 0);
        const int oldSession = clock->GetSessionId();
        QCOMPARE(agent.SeekTime(3000), int(AGENT_OK));
        QVERIFY(clock->GetSessionId() != oldSession);
        queue(3000);
        QTRY_COMPARE(shown.count(), 2);
        QCOMPARE(shown.at(1).at(0).value<QSharedPointer<VideoFrameQt>>()->m_pts, qint64(3000));
        QCOMPARE(agent.Stop(), int(AGENT_OK));
    }
}

QTEST_GUILESS_MAIN(tst_MediaAgentConcurrency)
#include "tst_MediaAgentConcurrency.moc"
