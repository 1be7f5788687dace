// Engine context: the module registry and its counts, callbacks to the owner only while
// notify is set, sync references, settings and the hand-over of frames to the owner's thread.
#include <QtTest>

#include <thread>

#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/ModuleBase.h"

namespace tst_GlobalInfoBase_ {

// Drives a real GlobalInfoBase with a fake owner and fake modules, then compares its getters and
// the callbacks the owner recorded. A fake module registers in its constructor and unregisters in
// its destructor, so the scopes in a test set the order in which modules go. Callbacks are kept as
// short strings, which lets a test compare a whole sequence at once. The two tests that send
// frames from another thread create their own QCoreApplication, since queued calls need one and
// the main macro at the end makes none.
class FakeOwner : public GlobalInfoOwner
{
    Q_OBJECT
public:
    void ModuleReady(MODULE_ID id) override { calls << QStringLiteral("ready %1").arg(id); }
    void ModuleUnReg(MODULE_ID id, int count) override
    {
        calls << QStringLiteral("unreg %1 %2").arg(id).arg(count);
    }
    void ThreadChg(int running) override { calls << QStringLiteral("threads %1").arg(running); }
    void CheckCreateModuleSts(int result) override
    {
        // Written in base 16, so a result of 0x3000 is recorded as "created 3000".
        calls << QStringLiteral("created %1").arg(result, 0, 16);
    }
    QStringList calls;
    QList<QSharedPointer<VideoFrameQt>> frames;
    int rawSizeChanges = 0;
signals:
    void SigFirstFrameDisplayed();
public slots:
    void SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame) override { frames << frame; }
    // Declared without override, so the compiler would not notice a changed name; the count
    // checked in handOverToOwnerThread does.
    void SlotRawImageSizeChanged() { ++rawSizeChanges; }
};

class FakeModule : public ModuleBase
{
public:
    FakeModule(MODULE_ID id, GlobalInfoBase *info) : ModuleBase("FakeModule", info)
    {
        // The type comes before the registration, which files the module under it.
        SetModuleType(id);
        RegModule();
    }
    // Needs the context alive. The tests declare the GlobalInfoBase before its modules, so the
    // modules are destroyed first.
    ~FakeModule() override { UnregModule(); }
    void Abort() override { ++aborts; }
    bool IsStepNext() override { return stepping; }
    int aborts = 0;
    bool stepping = false;
};

}  // namespace tst_GlobalInfoBase_
using namespace tst_GlobalInfoBase_;

class tst_GlobalInfoBase : public QObject
{
    Q_OBJECT
private slots:
    void registryKeepsFirst();
    void unknownFlagsIgnored_data();
    void unknownFlagsIgnored();
    void callbacksOnlyWhileNotify_data();
    void callbacksOnlyWhileNotify();
    void threadDoneOfUnstartedThread();
    void syncClockRef_data();
    void syncClockRef();
    void liveBufferingDelay_data();
    void liveBufferingDelay();
    void lastVideoPtsOfCurrentSession();
    void abortReachesDemux();
    void abortReachesAccessWhileOpening();
    void fps_data();
    void fps();
    void resetEmptiesRegistry();
    void handOverToOwnerThread();
    void handOverOnOwnerThreadIsDirect();
    void handOverDroppedWithOwner();
};

void tst_GlobalInfoBase::registryKeepsFirst()
{
    FakeOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    FakeModule first(MOD_DEMUX, &info);
    // A second module of the same type does not replace the first and is not counted.
    FakeModule second(MOD_DEMUX, &info);
    QCOMPARE(info.GetModule(MOD_DEMUX), &first);
    QCOMPARE(info.GetModuleCnt(), 1);
    // Ids outside the registry, above or below, give null.
    QVERIFY(!info.GetModule(static_cast<MODULE_ID>(8)));
    QVERIFY(!info.GetModule(static_cast<MODULE_ID>(-1)));
}

// A module's flag is 1 shifted left by its id, so a usable flag has exactly one bit set. 0x03 has
// two, and 0x100 stands for id 8, which the registry does not know.
void tst_GlobalInfoBase::unknownFlagsIgnored_data()
{
    QTest::addColumn<unsigned int>("flag");
    QTest::newRow("zero") << 0u;
    QTest::newRow("two bits") << 0x03u;
    QTest::newRow("bit 8") << 0x100u;
}

void tst_GlobalInfoBase::unknownFlagsIgnored()
{
    QFETCH(unsigned int, flag);
    FakeOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    // With notify on, an empty call list proves that the flags were refused, not that the
    // callbacks were switched off.
    info.SetNodify(true);
    info.RegModule(flag, nullptr);
    info.ThreadStart(flag);
    info.ThreadDone(flag);
    info.ModuleReady(flag);
    info.UnregModule(flag);
    QCOMPARE(info.GetModuleCnt(), 0);
    QCOMPARE(info.GetThreadCnt(), 0);
    QVERIFY(owner.calls.isEmpty());
}

void tst_GlobalInfoBase::callbacksOnlyWhileNotify_data()
{
    QTest::addColumn<bool>("notify");
    QTest::addColumn<QStringList>("calls");
    // The ids follow from the order below: the video output (6) reports ready, the two running
    // threads end one after the other (1, then 0 left), the inner scope unregisters the output
    // with one module left, and the outer scope unregisters the decoder (4) with none. Starting a
    // thread calls nobody.
    QTest::newRow("notify on") << true << QStringList{"ready 6",   "threads 1", "threads 0",
                                                      "unreg 6 1", "unreg 4 0", "created 3000"};
    QTest::newRow("notify off") << false << QStringList{"created 3000"};
}

void tst_GlobalInfoBase::callbacksOnlyWhileNotify()
{
    QFETCH(bool, notify);
    FakeOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    info.SetNodify(notify);
    {
        FakeModule decoder(MOD_DECODER_VIDEO, &info);
        {
            FakeModule out(MOD_VIDEO_OUT, &info);
            QCOMPARE(info.GetModuleCnt(), 2);
            info.ModuleReady(1u << MOD_VIDEO_OUT);
            info.ThreadStart(1u << MOD_VIDEO_OUT);
            info.ThreadStart(1u << MOD_VIDEO_OUT);  // counted once
            info.ThreadStart(1u << MOD_DECODER_VIDEO);
            // Three starts but two different flags, so two threads are counted.
            QCOMPARE(info.GetThreadCnt(), 2);
            info.ThreadDone(1u << MOD_DECODER_VIDEO);
            info.ThreadDone(1u << MOD_VIDEO_OUT);
        }
    }
    info.CreateModuleSts(0x3000);  // not gated by notify
    QTEST(owner.calls, "calls");
}

void tst_GlobalInfoBase::threadDoneOfUnstartedThread()
{
    FakeOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    info.SetNodify(true);
    info.ThreadStart(1u << MOD_DEMUX);
    // The flag of a thread that never started must not lower the count of the one that runs, nor
    // reach the owner.
    info.ThreadDone(1u << MOD_AUDIO_OUT);
    QCOMPARE(info.GetThreadCnt(), 1);
    QVERIFY(owner.calls.isEmpty());
}

void tst_GlobalInfoBase::syncClockRef_data()
{
    QTest::addColumn<bool>("syncMode");
    QTest::addColumn<qlonglong>("sysRef");
    QTest::addColumn<qlonglong>("streamRef");
    QTest::addColumn<qlonglong>("expectedSys");
    QTest::addColumn<qlonglong>("expectedStream");
    // The stream reference comes back relative to the start of the recording, which is given in
    // seconds: 1700000123000 - 1700000000 * 1000 = 123000 ms.
    QTest::newRow("sync") << true << 5000LL << 1700000123000LL << 5000LL << 123000LL;
    QTest::newRow("not sync mode") << false << 5000LL << 1700000123000LL << 0LL << 0LL;
    // -1 marks a time as unset. One unset time is enough to make both results 0, so half a
    // reference is never handed out.
    QTest::newRow("system unset") << true << -1LL << 1700000123000LL << 0LL << 0LL;
    QTest::newRow("stream unset") << true << 5000LL << -1LL << 0LL << 0LL;
}

void tst_GlobalInfoBase::syncClockRef()
{
    QFETCH(bool, syncMode);
    QFETCH(qlonglong, sysRef);
    QFETCH(qlonglong, streamRef);
    // No owner is needed here, as nothing in this test calls back.
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    RecordingInfo rec;
    rec.startTime = 1700000000;
    info.SetRecInfo(rec);
    SyncInfo sync;
    sync.blSyncMode = syncMode;
    sync.sysRefTime = sysRef;
    sync.streamRefTime = streamRef;
    info.UpdateSyncInfo(sync);
    QCOMPARE(info.IsSyncMode(), syncMode);
    const ClockRef ref = info.GetSyncClockRef();
    QTEST(ref.sysRef, "expectedSys");
    QTEST(ref.streamRef, "expectedStream");
}

void tst_GlobalInfoBase::liveBufferingDelay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("buffering");
    QTest::addColumn<qlonglong>("wait");  // of a frame due now
    QTest::addColumn<bool>("realTime");
    // The 5 s of buffering set below become a wait of 5000 ms. Buffering also takes away the
    // real-time state, and in playback it adds no wait.
    QTest::newRow("buffered live view") << 1 << true << 5000LL << false;
    QTest::newRow("live view") << 1 << false << 0LL << true;
    QTest::newRow("playback") << 2 << true << 0LL << false;
}

void tst_GlobalInfoBase::liveBufferingDelay()
{
    QFETCH(int, mode);
    QFETCH(bool, buffering);
    GlobalInfoBase info(nullptr, static_cast<MEDIA_PLAYER_MODE>(mode));
    LiveviewInfo lv;
    lv.liveBuffering = buffering;
    lv.liveBufferingSec = 5;
    info.SetLvInfo(lv);
    QCOMPARE(info.GetLvInfo().liveBufferingSec, 5);
    QTEST(info.IsRealTime(), "realTime");
    // The first video query anchors on the frame: what is left is the output delay.
    QTEST(info.GetClock()->GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 0, ClockRef(), false), "wait");
    QFETCH(qlonglong, wait);
    // The video query has already anchored the clock and real time moves on, so the audio wait is
    // compared with a margin: above 4000 ms in the buffered row, not above it in the others.
    QCOMPARE(info.GetClock()->GetPtsWaitTimeMs(MEDIA_ES_AUDIO, 1, 0, ClockRef(), false) > 4000, wait > 0);
}

void tst_GlobalInfoBase::lastVideoPtsOfCurrentSession()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    // The first argument is the session; a new clock is in session 1.
    info.SetLastVdoPts(1, 400);
    QCOMPARE(info.GetLastVdoPts(), 400LL);
    // Moves the clock to session 2. The last time stamp of session 1 stays readable until a frame
    // of the new session replaces it.
    info.GetClock()->ChangeSid();
    info.SetLastVdoPts(1, 800);  // an old session
    QCOMPARE(info.GetLastVdoPts(), 400LL);
    info.SetLastVdoPts(2, 900);
    QCOMPARE(info.GetLastVdoPts(), 900LL);
}

void tst_GlobalInfoBase::abortReachesDemux()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    FakeModule demux(MOD_DEMUX, &info);
    info.SetAbort(true);  // no demuxer set yet
    QCOMPARE(demux.aborts, 0);
    // Registering as MOD_DEMUX was not enough for the abort to arrive; the demuxer has to be set
    // here as well.
    info.SetDemux(&demux);
    // Clearing the flag calls no module; setting it does.
    info.SetAbort(false);
    QCOMPARE(demux.aborts, 0);
    info.SetAbort(true);
    QCOMPARE(demux.aborts, 1);
    QVERIFY(info.GetAbort());
    info.SetDemux(nullptr);
}

void tst_GlobalInfoBase::abortReachesAccessWhileOpening()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    {
        FakeModule access(MOD_ACCESS, &info);
        FakeModule stream(MOD_STREAM, &info);
        info.SetAbort(false);
        QCOMPARE(access.aborts, 0);
        // No demuxer exists yet: a read blocked in the access must end all the same.
        info.SetAbort(true);
        QCOMPARE(access.aborts, 1);
        // The abort goes to the access alone, although the stream is registered too.
        QCOMPARE(stream.aborts, 0);
    }
    // Once unregistered nothing is called.
    info.SetAbort(true);
}

void tst_GlobalInfoBase::fps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("fps");
    // 251 frames in 10 s are 25.1 per second, rounded up to 26.
    QTest::newRow("rounded up") << 100 << 110 << 251 << 26;
    QTest::newRow("exact") << 100 << 110 << 250 << 25;
    // A span of zero or less gives 0, so nothing is divided by it.
    QTest::newRow("empty span") << 100 << 100 << 250 << 0;
    QTest::newRow("negative span") << 110 << 100 << 250 << 0;
}

void tst_GlobalInfoBase::fps()
{
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, frames);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    RecordingInfo rec;
    rec.startTime = start;
    rec.stopTime = stop;
    rec.frameCount = frames;
    info.SetRecInfo(rec);
    QTEST(info.GetFps(), "fps");
}

void tst_GlobalInfoBase::resetEmptiesRegistry()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeModule out(MOD_VIDEO_OUT, &info);
    out.stepping = true;
    QVERIFY(info.IsVoStepNext());
    info.ThreadStart(1u << MOD_VIDEO_OUT);
    info.SetDropFrameSupported(DROP_BLOCK_RECORDING);
    info.GetClock()->SetRate(2000);
    info.Reset();
    QCOMPARE(info.GetModuleCnt(), 0);
    QCOMPARE(info.GetThreadCnt(), 0);
    QVERIFY(!info.GetModule(MOD_VIDEO_OUT));
    // The step state is asked of the registered output. Its stepping is still true, but after the
    // reset the registry no longer leads to it.
    QVERIFY(!info.IsVoStepNext());
    QCOMPARE(info.GetClock()->GetRate(), 1000);
    // Reset puts the rate back from 2000 to 1000 but keeps what was learnt about dropping frames.
    QCOMPARE(info.IsDropFrameSupported(), DROP_BLOCK_RECORDING);
    // Also gives the destructor of the output a registration to take back at the end of the test.
    info.RegModule(1u << MOD_VIDEO_OUT, &out);  // the slot is free again
    QCOMPARE(info.GetModule(MOD_VIDEO_OUT), &out);
}

void tst_GlobalInfoBase::handOverToOwnerThread()
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    FakeOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    QSignalSpy first(&owner, &FakeOwner::SigFirstFrameDisplayed);
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt);
    frame->m_pts = 77;
    QThread sender;
    QObject context;
    // Belongs to the sender thread once moved, so the lambda invoked on it runs there and not on
    // the owner's thread.
    context.moveToThread(&sender);
    sender.start();
    // Blocks until the lambda has run, which keeps its references to locals valid. The test's own
    // event loop does not run meanwhile, so nothing has reached the owner yet.
    QMetaObject::invokeMethod(
        &context,
        [&] {
            info.DisplayVideoFrame(frame);
            info.NotifyFirstDisplay();
            info.RawImageSizeChanged();
        },
        Qt::BlockingQueuedConnection);
    // The thread must have ended before the QThread object is destroyed.
    sender.quit();
    sender.wait();
    QCOMPARE(owner.frames.size(), 0);  // queued to the owner's thread
    // The retrying checks run the event loop, and that delivers the queued calls.
    QTRY_COMPARE(owner.frames.size(), 1);
    QCOMPARE(owner.frames.first()->m_pts, 77LL);
    QTRY_COMPARE(first.count(), 1);
    QTRY_COMPARE(owner.rawSizeChanges, 1);
}

void tst_GlobalInfoBase::handOverOnOwnerThreadIsDirect()
{
    FakeOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt);
    // Sender and owner share a thread, so the call goes straight through. There is no application
    // object in this test, so a queued call would not arrive.
    info.DisplayVideoFrame(frame);
    QCOMPARE(owner.frames.size(), 1);  // no event loop ran
    QCOMPARE(owner.frames.first(), frame);
}

// A frame handed over while the owner's thread is busy, and the owner goes before it gets to
// it: the call never reaches the freed owner and the frame is let go with it, not kept.
void tst_GlobalInfoBase::handOverDroppedWithOwner()
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    // On the heap, so that it can go before the context, which outlives it here.
    auto *owner = new FakeOwner;
    GlobalInfoBase info(owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    // Watches the frame without keeping it alive. The thread's own pointer ends with the lambda,
    // so after the join only the hand-over can still hold the frame.
    QWeakPointer<VideoFrameQt> handed;
    std::thread decoder([&] {
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt);
        handed = frame;
        info.DisplayVideoFrame(frame);
    });
    decoder.join();
    QVERIFY(handed.toStrongRef());  // held by the queued call
    QVERIFY(owner->frames.isEmpty());
    // Deleting the receiver discards the calls queued for it, together with the frame they hold.
    delete owner;
    // Gives a call that had outlived its owner the chance to run before the last check.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!handed.toStrongRef());
}

// Makes no application object. A process may have only one at a time, so a main with its own would
// clash with those created in the tests.
QTEST_APPLESS_MAIN(tst_GlobalInfoBase)
#include "tst_GlobalInfoBase.moc"
