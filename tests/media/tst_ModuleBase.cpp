// Module framework: registration and readiness, thread start and stop results, a loop told to
// finish when done, and a thread stopped at its very start counted as ended.
#include <QtTest>

#include "media/BaseThread.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/ModuleBase.h"

namespace tst_ModuleBase_ {

class CountingOwner : public GlobalInfoOwner
{
public:
    void ModuleReady(MODULE_ID) override { ++ready; }
    void ModuleUnReg(MODULE_ID, int) override { ++unreg; }
    void ThreadChg(int running) override { lastRunning = running; }
    void CheckCreateModuleSts(int) override {}
    int ready = 0;
    int unreg = 0;
    // Atomic because the worker thread can report while the test thread reads. It starts at -1, so
    // 0 proves that a report came.
    std::atomic<int> lastRunning{-1};
};

class WorkerModule;

class WorkerThread : public BaseThread
{
public:
    explicit WorkerThread(WorkerModule *module) : m_module(module) {}
    // Stops the thread while this class is still whole, since the running loop is its virtual
    // Execute and uses m_module.
    ~WorkerThread() override { Destroy(); }

protected:
    void Execute() override;

private:
    WorkerModule *m_module;
};

class WorkerModule : public ThreadModuleBase
{
public:
    // The worker gets a pointer to a module still being built. That works because it only stores
    // it; the thread starts later, through ThreadStart.
    explicit WorkerModule(GlobalInfoBase *info) : ThreadModuleBase("WorkerModule", info), m_worker(this)
    {
        m_thread = &m_worker;
        // The type has to be set before RegModule, as the context finds modules by type.
        SetModuleType(MOD_DECODER_VIDEO);
        RegModule();
    }
    // The thread stops first: its loop calls into this module, so it must not outlive the
    // registration or the object.
    ~WorkerModule() override
    {
        ThreadStop();
        UnregModule();
    }
    void Open() { SetModReady(); }
    // What the outputs' Close does: the worker stopped directly, not through ThreadStop.
    void DestroyWorker() { m_worker.Destroy(); }
    int NotifyNextLevel2Destory() override { return MODULE_THREAD_SUCCESS; }
    int DestroyWhenDone() override { return MarkDestroyWhenDone(); }

private:
    WorkerThread m_worker;
};

// Sleeps until an event comes, then leaves on quit or when the module is marked to end after its
// work. The wait has no timeout, so setting the mark must also wake the thread or the loop would
// never see it.
void WorkerThread::Execute()
{
    while (WaitEvent(BaseThread::kWaitForever) != WAIT_QUIT) {
        if (m_module->IsDestroyWhenDone()) {
            m_module->SetResult(16393);
            m_module->NotifyNextLevel2Destory();
            break;
        }
    }
    // Reached on both ways out of the loop. The result is stored before this, so whoever sees the
    // running count fall to 0 can already read it.
    m_module->ThreadDone();
}

// Registered and ready but without a thread, so a failed start or stop can only come from the
// missing thread.
class ThreadlessModule : public ThreadModuleBase
{
public:
    explicit ThreadlessModule(GlobalInfoBase *info) : ThreadModuleBase("Threadless", info)
    {
        SetModuleType(MOD_DEMUX);
        RegModule();
        SetModReady();
    }
    ~ThreadlessModule() override { UnregModule(); }
    int NotifyNextLevel2Destory() override { return MODULE_THREAD_SUCCESS; }
    int DestroyWhenDone() override { return MarkDestroyWhenDone(); }
};

class UntypedModule : public ModuleBase
{
public:
    UntypedModule() : ModuleBase(nullptr, nullptr) {}
};

}  // namespace tst_ModuleBase_
using namespace tst_ModuleBase_;

class tst_ModuleBase : public QObject
{
    Q_OBJECT
private slots:
    void readyNotifiesOnce();
    void threadResults();
    void destroyWhenDoneEndsLoop();
    void threadStoppedAtItsStartEnds();
    void untypedModule();
};

void tst_ModuleBase::readyNotifiesOnce()
{
    CountingOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    // Set in each test that reads what the owner recorded.
    info.SetNodify(true);
    {
        // The inner scope destroys the module before the context and the owner, so its
        // unregistering can be checked afterwards.
        WorkerModule module(&info);
        QCOMPARE(module.GetTypeMask(), 1u << MOD_DECODER_VIDEO);
        QCOMPARE(info.GetModule(MOD_DECODER_VIDEO), &module);
        QCOMPARE(module.GetClock(), info.GetClock());
        module.Open();
        module.Open();
        QCOMPARE(owner.ready, 1);
    }
    QCOMPARE(owner.unreg, 1);
    QVERIFY(!info.GetModule(MOD_DECODER_VIDEO));
}

void tst_ModuleBase::threadResults()
{
    CountingOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    WorkerModule module(&info);
    QCOMPARE(module.ThreadStart(), int(MODULE_THREAD_FAILED));  // not opened
    QCOMPARE(info.GetThreadCnt(), 0);
    QCOMPARE(module.ThreadStop(), int(MODULE_THREAD_SUCCESS));  // already stopped
    module.Open();
    QCOMPARE(module.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QCOMPARE(module.ThreadStart(), int(MODULE_THREAD_SUCCESS));  // already running: not twice
    QCOMPARE(info.GetThreadCnt(), 1);
    QCOMPARE(module.ThreadStop(), int(MODULE_THREAD_SUCCESS));
    // ThreadStop returns only after the thread has ended, so no polling is needed here.
    QVERIFY(module.GetThread()->isFinished());
    QCOMPARE(info.GetThreadCnt(), 0);
    ThreadlessModule threadless(&info);
    QCOMPARE(threadless.ThreadStart(), int(MODULE_THREAD_FAILED));
    // Stopping fails with no thread at all, whereas a module whose thread is merely not running
    // reports success.
    QCOMPARE(threadless.ThreadStop(), int(MODULE_THREAD_FAILED));
}

void tst_ModuleBase::destroyWhenDoneEndsLoop()
{
    CountingOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    info.SetNodify(true);
    WorkerModule module(&info);
    module.Open();
    QCOMPARE(module.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QCOMPARE(module.DestroyWhenDone(), int(MODULE_THREAD_SUCCESS));
    // Polled, because the loop ends by itself in its own thread.
    QTRY_COMPARE(owner.lastRunning.load(), 0);
    QCOMPARE(module.GetResult(), 16393);
    // A separate wait: ThreadDone is called inside Execute, so the owner can see 0 shortly before
    // the thread itself is over.
    QTRY_VERIFY(module.GetThread()->IsReadyDestroy());
}

void tst_ModuleBase::threadStoppedAtItsStartEnds()
{
    // A module deleted right after its thread was started (its loop never runs, so its own
    // ThreadDone never comes): the player must still see the thread end, or it waits for ever.
    for (int round = 0; round < 50; ++round) {
        CountingOwner owner;
        GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
        info.SetNodify(true);
        WorkerModule module(&info);
        module.Open();
        QCOMPARE(module.ThreadStart(), int(MODULE_THREAD_SUCCESS));
        module.DestroyWorker();
        // Checked without polling: the count must be down by the time Destroy returns.
        QCOMPARE(info.GetThreadCnt(), 0);
        QCOMPARE(owner.lastRunning.load(), 0);
    }
}

void tst_ModuleBase::untypedModule()
{
    UntypedModule module;
    QVERIFY(module.GetModuleName().isEmpty());
    // Without a type the mask has no bit set, whereas a typed module has the single bit 1 << type.
    QCOMPARE(module.GetTypeMask(), 0u);
    module.RegModule();    // no context: nothing happens
    module.SetModReady();  // no context: only the flag
    QVERIFY(module.IsReady());
    module.UnregModule();  // unknown type: logged, nothing else
    QCOMPARE(module.GetCreatorThread(), QThread::currentThread());
}

QTEST_GUILESS_MAIN(tst_ModuleBase)
#include "tst_ModuleBase.moc"
