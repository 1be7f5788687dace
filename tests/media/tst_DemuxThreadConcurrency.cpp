// Demux thread against a stop from another thread: a stop that comes while the demuxer is still
// being made must not leave the player's state holding the demuxer it then deletes.
#include <QtTest>
#include <atomic>
#include <thread>

#include "media/DemuxBase.h"
#include "media/DemuxThread.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/ModuleFactory.h"

namespace tst_DemuxThreadConcurrency_ {

std::atomic<bool> g_holdOpen{false};
std::atomic<bool> g_opening{false};
std::atomic<int> g_aborts{0};

// Opens only when the test lets it; counts the aborts it is given while alive.
class HeldDemux : public DemuxBase
{
public:
    explicit HeldDemux(GlobalInfoBase *info) : DemuxBase("HeldDemux", info) { RegModule(); }
    ~HeldDemux() override
    {
        Close();
        UnregModule();
    }
    int NotifyNextLevel2Destory() override { return MODULE_THREAD_SUCCESS; }
    int Demux() override { return DEMUX_EOF; }
    int Open(ModuleBase *) override
    {
        g_opening = true;
        while (g_holdOpen)
            QThread::yieldCurrentThread();
        SetModReady();
        return DEMUX_SUCCESS;
    }
    void Abort() override { ++g_aborts; }
    int Close() override
    {
        if (m_thread)
            ThreadStop();
        ClearModReady();
        return DEMUX_SUCCESS;
    }
    long long GetTotalTimeMS() override { return 0; }
    long long GetCurTimeMS() override { return 0; }
};

DemuxBase *CreateHeld(const QString &url, GlobalInfoBase *info)
{
    return url.startsWith(QLatin1String("held:")) ? new HeldDemux(info) : nullptr;
}

class Owner : public GlobalInfoOwner
{
public:
    void ModuleReady(MODULE_ID) override {}
    void ModuleUnReg(MODULE_ID, int) override {}
    void ThreadChg(int) override {}
    void CheckCreateModuleSts(int result) override { created = result; }
    std::atomic<int> created{-1};
};

}  // namespace tst_DemuxThreadConcurrency_

using namespace tst_DemuxThreadConcurrency_;

class tst_DemuxThreadConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetExtraDemuxCreator(&CreateHeld); }
    void cleanupTestCase() { SetExtraDemuxCreator(nullptr); }
    void stopWhileDemuxIsMade_data();
    void stopWhileDemuxIsMade();
};

void tst_DemuxThreadConcurrency::stopWhileDemuxIsMade_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("live view") << int(MEDIA_PLAYER_MODE_LIVEVIEW);
    QTest::newRow("playback") << int(MEDIA_PLAYER_MODE_PLAYBACK);
}

void tst_DemuxThreadConcurrency::stopWhileDemuxIsMade()
{
    QFETCH(int, mode);
    g_holdOpen = true;
    g_opening = false;
    g_aborts = 0;
    Owner owner;
    GlobalInfoBase info(&owner, static_cast<MEDIA_PLAYER_MODE>(mode));
    DemuxThread thread;
    QCOMPARE(thread.PlayMediaURL(QStringLiteral("held:x"), &info), int(DEMUX_SUCCESS));
    QTRY_VERIFY(g_opening.load());
    // The stop finds no demuxer yet and waits for the thread, which then finishes making it.
    std::thread stopper([&thread] { thread.Stop(); });
    QTRY_COMPARE(thread.GetStatus(), int(BaseThread::STATUS_QUITTING));
    g_holdOpen = false;
    stopper.join();
    QVERIFY(thread.isFinished());
    QVERIFY(!thread.GetDemux());
    QCOMPARE(info.GetModuleCnt(), 0);
    // The player's state no longer names the deleted demuxer: an abort reaches nothing.
    QVERIFY(!info.GetDemux());
    info.SetAbort(true);
    QCOMPARE(g_aborts.load(), 0);
}

QTEST_GUILESS_MAIN(tst_DemuxThreadConcurrency)
#include "tst_DemuxThreadConcurrency.moc"
