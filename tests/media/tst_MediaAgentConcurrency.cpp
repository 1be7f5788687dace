// Media agent against its module threads: a module-creation report that arrives while a stop
// cleans up (and waits for those very threads) must not wait for the stop.
#include <QtTest>
#include <atomic>
#include <thread>

#include "media/DemuxBase.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"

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
    long long GetTotalTimeMS() override { return 0; }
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

QTEST_GUILESS_MAIN(tst_MediaAgentConcurrency)
#include "tst_MediaAgentConcurrency.moc"
