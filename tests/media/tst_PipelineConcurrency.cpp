// Several players at once under controls from the owner's thread, stops racing starts, and a
// pipeline's own stop at the end of its clip racing the owner's stop (ThreadSanitizer run).
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "EsFileDemux.h"
#include "FrameSink.h"
#include "MediaFixtures.h"
#include "WorkerJob.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"

namespace tst_PipelineConcurrency_ {

// Every agent in these tests plays the same clip through this description. The query part of the
// path fixes the start code length at 3, and no frames may be dropped, so gaps do not come from a
// drop policy.
sMediaInfo Info(const QString &clip)
{
    sMediaInfo info;
    info.path = QStringLiteral("esfile://%1?startcode=3").arg(clip);
    info.dropFrameMode = DROP_BLOCK_NONE;
    return info;
}

}  // namespace tst_PipelineConcurrency_

using namespace tst_PipelineConcurrency_;

class tst_PipelineConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fourPlayersUnderControls();
    void stopRacesStart();
    void endOfClipRacesOwnerStop();

private:
    // Owns the clip on disk: the directory and its contents go when the test object is destroyed,
    // so it must outlive every agent.
    QTemporaryDir m_dir;
    QString m_clip;
};

void tst_PipelineConcurrency::initTestCase()
{
    UTIL_Init();
    SetExtraDemuxCreator(&EsFileDemux::Create);
    MediaFixtures::ClipRecipe params;
    // Long enough for the seeks to 0, 1000 and 2000 ms in fourPlayersUnderControls.
    params.seconds = 4;
    params.bframes = 2;
    m_clip = MediaFixtures::MakeClip(m_dir.path(), params);
    // A failure here keeps QtTest from running the test functions, so they can use m_clip
    // unchecked.
    QVERIFY2(!m_clip.isEmpty(), qPrintable(MediaFixtures::LastError()));
}

void tst_PipelineConcurrency::cleanupTestCase()
{
    SetExtraDemuxCreator(nullptr);
}

void tst_PipelineConcurrency::fourPlayersUnderControls()
{
    // Locals are destroyed in reverse order: jobs first, then sinks, then agents. Jobs and sinks
    // hold plain agent pointers, so this order must stay.
    std::vector<std::unique_ptr<MediaAgent>> agents;
    std::vector<std::unique_ptr<FrameSink>> sinks;
    std::vector<std::unique_ptr<WorkerJob>> plays;
    for (int i = 0; i < 4; ++i) {
        agents.emplace_back(new MediaAgent(MEDIA_PLAYER_MODE_PLAYBACK, Info(m_clip)));
        sinks.emplace_back(new FrameSink(agents.back().get()));
        MediaAgent *agent = agents.back().get();
        plays.emplace_back(new WorkerJob([agent] { return agent->Play(0); }));
    }
    // All four starts are under way before the first wait. The wait keeps this thread's event loop
    // running, so queued calls from the workers are delivered.
    for (auto &play : plays)
        QTRY_VERIFY_WITH_TIMEOUT(play->done, 120000);
    for (auto &play : plays)
        QCOMPARE(play->result.load(), 0);
    // The return values are ignored on purpose: the calls only have to overlap the running
    // pipelines. The rounds seek to 0, 1000 and 2000 ms.
    for (int round = 0; round < 3; ++round) {
        for (auto &agent : agents) {
            agent->Pause();
            agent->StepNext();
            agent->SetRate(2000);
            agent->SeekTime(1000 * round);
            agent->Resume();
            agent->SetRate(1000);
            agent->GetFrameCnt();
            agent->GetBitRate();
            agent->GetLastVideoOutPts();
        }
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions pending here, so they are sent by their type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each stop gets its own worker, so the four teardowns overlap.
    std::vector<std::unique_ptr<WorkerJob>> stops;
    for (auto &agent : agents) {
        MediaAgent *a = agent.get();
        stops.emplace_back(new WorkerJob([a] { return a->Stop(); }));
    }
    for (auto &stop : stops)
        QTRY_VERIFY_WITH_TIMEOUT(stop->done, 120000);
    for (size_t i = 0; i < agents.size(); ++i) {
        QCOMPARE(agents[i]->GetStatus(), int(AGENT_STATUS_STOPPED));
        QCOMPARE(agents[i]->GetGlobalInfo()->GetThreadCnt(), 0);
        QCOMPARE(agents[i]->GetGlobalInfo()->GetModuleCnt(), 0);
        // Within a session, frames come in time order.
        const auto &frames = sinks[i]->frames;
        // Only neighbours of one session are compared, because a seek may go back in time. The
        // strict comparison also catches a frame shown twice.
        for (int k = 1; k < frames.size(); ++k) {
            if (frames[k].session == frames[k - 1].session)
                QVERIFY(frames[k].pts > frames[k - 1].pts);
        }
    }
    QCoreApplication::processEvents();
}

void tst_PipelineConcurrency::stopRacesStart()
{
    // Which worker gets in first is left to the scheduler, hence the repeats. The results of both
    // calls stay unchecked; the end state must be the same in either order.
    for (int i = 0; i < 8; ++i) {
        MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(m_clip));
        FrameSink sink(&agent);
        {
            WorkerJob play([&] { return agent.Play(0); });
            WorkerJob stop([&] { return agent.Stop(); });
            QTRY_VERIFY_WITH_TIMEOUT(play.done && stop.done, 120000);
        }
        QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
        QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
        QCOMPARE(agent.GetGlobalInfo()->GetModuleCnt(), 0);
        QCoreApplication::processEvents();
    }
}

void tst_PipelineConcurrency::endOfClipRacesOwnerStop()
{
    // The owner's stop comes after at least 20, 40 and 60 frames, so it meets the running clip at
    // different distances from its end.
    for (int i = 0; i < 3; ++i) {
        MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(m_clip));
        FrameSink sink(&agent);
        agent.SetMaxRate(true);
        {
            WorkerJob play([&] { return agent.Play(0); });
            QTRY_VERIFY_WITH_TIMEOUT(play.done, 120000);
        }
        // The clip ends on its own (the agent stops itself on a worker) while the owner stops.
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 20 + 20 * i, 120000);
        {
            WorkerJob stop([&] { return agent.Stop(); });
            QTRY_VERIFY_WITH_TIMEOUT(stop.done, 120000);
            // The owner's stop must report 0 even if the agent has already begun to stop itself.
            QCOMPARE(stop.result.load(), 0);
        }
        QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
        QCoreApplication::processEvents();
    }
}

// Creates a QCoreApplication, which the waits and queued signals need, but no GUI.
QTEST_GUILESS_MAIN(tst_PipelineConcurrency)
#include "tst_PipelineConcurrency.moc"
