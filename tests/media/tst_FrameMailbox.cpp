// Decoded frames on their way from a decoding thread to their owner: at once through the event
// loop while no repaint tick is due or when they may not wait, else waiting for the tick's
// delivery; in the order they came (one that may not wait takes those waiting along); delivered
// once the hold ends; and those of an owner that goes go with it, never handed to it.
#include <QtTest>

#include <memory>
#include <thread>

#include "media/FrameMailbox.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/VideoFrameQt.h"

namespace tst_FrameMailbox_ {

// An owner that records the frames it is handed, by their time stamps.
class Owner : public GlobalInfoOwner
{
public:
    void ModuleReady(MODULE_ID) override {}
    void ModuleUnReg(MODULE_ID, int) override {}
    void ThreadChg(int) override {}
    void CheckCreateModuleSts(int) override {}
    void SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame) override
    {
        received << frame->m_pts;
        onThread = QThread::currentThread();
    }
    QList<qint64> received;
    QThread *onThread = nullptr;
};

QSharedPointer<VideoFrameQt> Frame(qint64 pts)
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_pts = pts;
    frame->m_valid = true;
    return frame;
}

// Posts as a decoding thread does: from a thread of its own, through the owner's context.
void PostFromThread(GlobalInfoBase &context, const QList<bool> &mayWait, qint64 firstPts = 0)
{
    std::thread poster([&] {
        for (int i = 0; i < mayWait.size(); ++i) {
            context.SetFramesMayWait(mayWait[i]);
            context.DisplayVideoFrame(Frame(firstPts + i));
        }
    });
    poster.join();
}

}  // namespace tst_FrameMailbox_

using namespace tst_FrameMailbox_;

class tst_FrameMailbox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void framesReachTheirOwner_data();
    void framesReachTheirOwner();
    void endOfHoldDeliversWaitingFrames();
    void goneOwnerTakesItsWaitingFrames();
};

void tst_FrameMailbox::cleanup()
{
    FrameMailbox::Hold(false);
    FrameMailbox::Deliver();
}

void tst_FrameMailbox::framesReachTheirOwner_data()
{
    QTest::addColumn<bool>("tickDue");
    QTest::addColumn<QList<bool>>("mayWait");
    QTest::addColumn<int>("beforeTick");
    QTest::newRow("no tick due") << false << QList<bool>{true, true} << 2;
    QTest::newRow("tick due: they wait for it") << true << QList<bool>{true, true} << 0;
    QTest::newRow("tick due, they may not wait") << true << QList<bool>{false, false} << 2;
    QTest::newRow("one that may not wait takes the waiting one along")
        << true << QList<bool>{true, false} << 2;
}

void tst_FrameMailbox::framesReachTheirOwner()
{
    QFETCH(bool, tickDue);
    QFETCH(QList<bool>, mayWait);
    QFETCH(int, beforeTick);
    Owner owner;
    GlobalInfoBase context(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    FrameMailbox::Hold(tickDue);
    PostFromThread(context, mayWait);
    QCoreApplication::processEvents();
    QCOMPARE(owner.received.size(), beforeTick);
    QCOMPARE(FrameMailbox::Waiting(), mayWait.size() - beforeTick);
    // The tick hands over what waited; every frame came once, in order, on the owner's thread.
    FrameMailbox::Deliver();
    QCOMPARE(owner.received, (QList<qint64>{0, 1}));
    QCOMPARE(owner.onThread, QThread::currentThread());
    QCOMPARE(FrameMailbox::Waiting(), 0);
}

void tst_FrameMailbox::endOfHoldDeliversWaitingFrames()
{
    Owner owner;
    GlobalInfoBase context(&owner, MEDIA_PLAYER_MODE_LIVEVIEW);
    FrameMailbox::Hold(true);
    PostFromThread(context, {true});
    QCoreApplication::processEvents();
    QVERIFY(owner.received.isEmpty());
    // The tick was called off (its cells went): the frame comes from the event loop.
    FrameMailbox::Hold(false);
    QTRY_COMPARE(owner.received, QList<qint64>{0});
    // Frames come as they are posted again.
    PostFromThread(context, {true}, 1);
    QTRY_COMPARE(owner.received, (QList<qint64>{0, 1}));
}

void tst_FrameMailbox::goneOwnerTakesItsWaitingFrames()
{
    Owner stays;
    GlobalInfoBase staying(&stays, MEDIA_PLAYER_MODE_LIVEVIEW);
    auto goes = std::make_unique<Owner>();
    auto going = std::make_unique<GlobalInfoBase>(goes.get(), MEDIA_PLAYER_MODE_LIVEVIEW);
    FrameMailbox::Hold(true);
    QSharedPointer<VideoFrameQt> kept = Frame(7);
    QWeakPointer<VideoFrameQt> watched = kept;
    std::thread poster([&] {
        going->SetFramesMayWait(true);
        staying.SetFramesMayWait(true);
        going->DisplayVideoFrame(std::move(kept));
        staying.DisplayVideoFrame(Frame(8));
    });
    poster.join();
    QCOMPARE(FrameMailbox::Waiting(), 2);
    going.reset();
    goes.reset();
    // The frame went with its owner, and the other owner's frame still comes.
    QVERIFY(watched.isNull());
    QCOMPARE(FrameMailbox::Waiting(), 1);
    FrameMailbox::Deliver();
    QCOMPARE(stays.received, QList<qint64>{8});
}

QTEST_GUILESS_MAIN(tst_FrameMailbox)
#include "tst_FrameMailbox.moc"
