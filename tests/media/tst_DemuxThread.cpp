// Demux thread and demux base: the loop's handling of end of stream and end of file, module
// creation reported to the player, a second start while running, controls without a thread,
// seeks beyond the end and in live view, and pausing with single steps.
#include <QtTest>

#include "media/Clock.h"
#include "media/DemuxBase.h"
#include "media/DemuxThread.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/ModuleFactory.h"
#include "tests/common/JournalCapture.h"

namespace tst_DemuxThread_ {

std::mutex g_scriptLock;
QList<int> g_script;
std::atomic<int> g_calls{0};
std::atomic<bool> g_holdOpen{false};

// Returns the scripted results of Demux, one per call; the last one repeats.
class ScriptDemux : public DemuxBase
{
public:
    explicit ScriptDemux(GlobalInfoBase *info) : DemuxBase("ScriptDemux", info) { RegModule(); }
    ~ScriptDemux() override
    {
        Close();
        UnregModule();
    }
    int NotifyNextLevel2Destory() override
    {
        ++notified;
        return MODULE_THREAD_SUCCESS;
    }
    int Demux() override
    {
        ++g_calls;
        std::lock_guard<std::mutex> locker(g_scriptLock);
        return g_script.size() > 1 ? g_script.takeFirst() : g_script.first();
    }
    int Open(ModuleBase *) override
    {
        while (g_holdOpen)
            QThread::yieldCurrentThread();
        SetModReady();
        return DEMUX_SUCCESS;
    }
    void Abort() override {}
    int Close() override
    {
        if (m_thread)
            ThreadStop();
        ClearModReady();
        return DEMUX_SUCCESS;
    }
    long long GetTotalTimeMS() override { return 10000; }
    long long GetCurTimeMS() override { return 0; }
    std::atomic<int> notified{0};
};

DemuxBase *CreateScript(const QString &url, GlobalInfoBase *info)
{
    return url.startsWith(QLatin1String("script:")) ? new ScriptDemux(info) : nullptr;
}

class Owner : public GlobalInfoOwner
{
public:
    void ModuleReady(MODULE_ID) override {}
    void ModuleUnReg(MODULE_ID, int) override {}
    void ThreadChg(int running) override { lastRunning = running; }
    void CheckCreateModuleSts(int result) override { created = result; }
    std::atomic<int> created{-1};
    std::atomic<int> lastRunning{-1};
};

}  // namespace tst_DemuxThread_

using namespace tst_DemuxThread_;

class tst_DemuxThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loopEnds_data();
    void loopEnds();
    void noModuleIsReported();
    void secondStartWhileRunning();
    void controlsWithoutThread();
    void seekBeyondEndAndInLiveView();
    void stepPausesOnceFrameShown();
};

void tst_DemuxThread::initTestCase()
{
    SetExtraDemuxCreator(&CreateScript);
}

void tst_DemuxThread::cleanupTestCase()
{
    SetExtraDemuxCreator(nullptr);
}

void tst_DemuxThread::loopEnds_data()
{
    QTest::addColumn<bool>("stopWhenEOF");
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("result");
    QTest::newRow("live end keeps polling")
        << false << QList<int>{0x3001, 0x3001, 0x300C, 0x3000, 0x300B} << 5 << int(DEMUX_EOF);
    QTest::newRow("live end with stop at end") << true << QList<int>{0x3000, 0x3001} << 2 << int(DEMUX_EOS);
    QTest::newRow("file end whatever the flag") << false << QList<int>{0x3000, 0x300B} << 2 << int(DEMUX_EOF);
    QTest::newRow("other code ends the loop") << false << QList<int>{0x3000, 0x3009} << 2 << 0x3009;
}

void tst_DemuxThread::loopEnds()
{
    QFETCH(bool, stopWhenEOF);
    QFETCH(QList<int>, script);
    QFETCH(int, calls);
    QFETCH(int, result);
    {
        std::lock_guard<std::mutex> locker(g_scriptLock);
        g_script = script;
    }
    g_calls = 0;
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    info.SetNodify(true);
    info.SetStopWhenEOF(stopWhenEOF);
    DemuxThread thread;
    QCOMPARE(thread.PlayMediaURL(QStringLiteral("script:x"), &info), int(DEMUX_SUCCESS));
    QTRY_VERIFY(thread.isFinished());
    QCOMPARE(owner.created.load(), int(DEMUX_SUCCESS));
    QCOMPARE(g_calls.load(), calls);
    auto *demux = dynamic_cast<ScriptDemux *>(thread.GetDemux());
    QVERIFY(demux);
    QCOMPARE(demux->GetResult(), result);
    // The next stages were told to finish and the thread counted off.
    QCOMPARE(demux->notified.load(), 1);
    QCOMPARE(owner.lastRunning.load(), 0);
    QCOMPARE(thread.Stop(), int(DEMUX_SUCCESS));
    QVERIFY(!thread.GetDemux());
    QCOMPARE(info.GetModuleCnt(), 0);
}

void tst_DemuxThread::noModuleIsReported()
{
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    DemuxThread thread;
    QCOMPARE(thread.PlayMediaURL(QStringLiteral("file://nothing/here.mp4"), &info), int(DEMUX_SUCCESS));
    QTRY_VERIFY(thread.isFinished());
    QCOMPARE(owner.created.load(), int(DEMUX_NO_MODULE));
    QCOMPARE(thread.Stop(), int(DEMUX_SUCCESS));
}

void tst_DemuxThread::secondStartWhileRunning()
{
    JournalCapture journal;
    {
        std::lock_guard<std::mutex> locker(g_scriptLock);
        g_script = {0x300B};
    }
    g_holdOpen = true;
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxThread thread;
    QCOMPARE(thread.PlayMediaURL(QStringLiteral("script:x"), &info), int(DEMUX_SUCCESS));
    QCOMPARE(thread.PlayMediaURL(QStringLiteral("script:x"), &info), int(DEMUX_FAILED));
    QVERIFY(journal.Contains(QStringLiteral("Demux Thread Already Running...")));
    g_holdOpen = false;
    QTRY_VERIFY(thread.isFinished());
    QCOMPARE(thread.Stop(), int(DEMUX_SUCCESS));
}

void tst_DemuxThread::controlsWithoutThread()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    ScriptDemux demux(&info);
    QCOMPARE(demux.Pause(), int(DEMUX_NO_THREAD));
    QCOMPARE(demux.Resume(), int(DEMUX_NO_THREAD));
    QCOMPARE(demux.StepNext(), int(DEMUX_NO_THREAD));
    QCOMPARE(demux.SetCurTimeMS(1000), int(DEMUX_NO_THREAD));
    QCOMPARE(demux.GetCtrlFlags(), 0u);
}

void tst_DemuxThread::seekBeyondEndAndInLiveView()
{
    GlobalInfoBase playback(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    DemuxThread worker;
    ScriptDemux demux(&playback);
    demux.SetWorkerThread(&worker);
    const int session = playback.GetClock()->GetSessionId();
    QCOMPARE(demux.SetCurTimeMS(10001), int(DEMUX_SEEK_OUT_OF_RANGE));
    QCOMPARE(demux.GetCtrlFlags(), 0u);
    QCOMPARE(playback.GetClock()->GetSessionId(), session);
    QCOMPARE(demux.SetCurTimeMS(10000), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetCtrlFlags(), unsigned(DEMUX_CTRL_SEEK));
    QCOMPARE(demux.GetSeekTarget(), 10000LL);
    QVERIFY(playback.GetClock()->GetSessionId() != session);
    // The recording's offset moves the end.
    RecordingInfo rec;
    rec.offsetMs = 5000;
    playback.SetRecInfo(rec);
    QCOMPARE(demux.SetCurTimeMS(15000), int(DEMUX_SUCCESS));

    GlobalInfoBase live(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    ScriptDemux liveDemux(&live);
    liveDemux.SetWorkerThread(&worker);
    QCOMPARE(liveDemux.SetCurTimeMS(1000), int(DEMUX_SUCCESS));
    QCOMPARE(liveDemux.GetCtrlFlags(), 0u);
    QCOMPARE(liveDemux.Pause(), int(DEMUX_SUCCESS));
    QVERIFY(!liveDemux.IsPause());
    demux.SetWorkerThread(nullptr);
    liveDemux.SetWorkerThread(nullptr);
}

void tst_DemuxThread::stepPausesOnceFrameShown()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    DemuxThread worker;
    ScriptDemux demux(&info);
    demux.SetWorkerThread(&worker);
    Clock *clock = info.GetClock();
    QCOMPARE(demux.Pause(), int(DEMUX_SUCCESS));
    QVERIFY(demux.IsPause());
    clock->SetVideoDisplayed(clock->GetSessionId());
    QCOMPARE(demux.StepNext(), int(DEMUX_SUCCESS));
    // A step runs the demuxer until the stepped frame is shown.
    clock->StepNext();
    QVERIFY(!demux.IsPause());
    clock->SetVideoDisplayed(clock->GetSessionId());
    QVERIFY(demux.IsPause());
    QCOMPARE(demux.Resume(), int(DEMUX_SUCCESS));
    QVERIFY(!demux.IsPause());
    QCOMPARE(demux.GetCtrlFlags(), 0u);
    demux.SetWorkerThread(nullptr);
}

QTEST_GUILESS_MAIN(tst_DemuxThread)
#include "tst_DemuxThread.moc"
