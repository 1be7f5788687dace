#include "FilePlayback.h"

#include <QtTest>
#include <algorithm>

#include "ContainerFixtures.h"
#include "FrameSink.h"
#include "WorkerJob.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/ModuleBase.h"

namespace FilePlayback {

int PlayOnWorker(MediaAgent &agent, long long startMs, int timeoutMs)
{
    WorkerJob play([&] { return agent.Play(startMs); });
    if (!QTest::qWaitFor([&] { return play.done.load(); }, timeoutMs))
        return -1;
    return play.result.load();
}

sMediaInfo Info(const QString &path)
{
    sMediaInfo info;
    info.path = path;
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    return info;
}

QList<qint64> ProbeTimes(const QString &path)
{
    QList<qint64> times;
    for (const ContainerFixtures::Packet &p : ContainerFixtures::Packets(path)) {
        if (!p.discard)
            times << p.ptsMs;
    }
    std::sort(times.begin(), times.end());
    return times;
}

QList<qint64> ShownTimes(const FrameSink &sink)
{
    QList<qint64> times;
    for (const FrameSink::Shown &f : sink.frames)
        times << f.pts;
    return times;
}

qint64 FirstAfterSeek(const QString &path, qint64 target)
{
    qint64 key = 0;
    for (const ContainerFixtures::Packet &p : ContainerFixtures::Packets(path)) {
        if (p.key && p.ptsMs <= target)
            key = std::max(key, p.ptsMs);
    }
    for (qint64 t : ProbeTimes(path)) {
        if (t >= key && t >= target - 200)
            return t;
    }
    return -1;
}

void PlaysEveryFrame(const QString &path, QSize size, const QString &demuxer, const QString &url)
{
    const QList<qint64> expected = ProbeTimes(path);
    QVERIFY(!expected.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(url.isEmpty() ? path : url));
    FrameSink sink(&agent);
    // As fast as frames decode: order and time stamps are checked, not pacing.
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    ModuleBase *demux = agent.GetGlobalInfo()->GetModule(MOD_DEMUX);
    QVERIFY(demux);
    QCOMPARE(demux->GetModuleName(), demuxer);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 120000);
    QCOMPARE(ShownTimes(sink), expected);
    for (const FrameSink::Shown &f : sink.frames) {
        QCOMPARE(f.size, size);
        QCOMPARE(f.session, sink.frames.first().session);
    }
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
}

void IsRefused(const QString &pathOrUrl)
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(pathOrUrl));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), int(AGENT_FAILED));
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 30000);
    QVERIFY(sink.frames.isEmpty());
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
}

void SeekPausedThenStep(const QString &path, qint64 target, const QString &url)
{
    const qint64 first = FirstAfterSeek(path, target);
    QVERIFY(first >= 0);
    const QList<qint64> times = ProbeTimes(path);
    const int left = int(times.size() - times.indexOf(first));
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(url.isEmpty() ? path : url));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QCOMPARE(agent.Pause(), 0);
    QCoreApplication::processEvents();
    const int oldSession = agent.GetGlobalInfo()->GetClock()->GetSessionId();
    QCOMPARE(agent.SeekTime(target), 0);
    QCOMPARE(agent.StepNext(), 0);
    // Frames the play sent before the pause can still reach the sink after the seek (a loaded
    // machine): they carry the old session and are what a view drops, so the step's frame is the
    // first of another session.
    const auto firstOfNewSession = [&sink, oldSession]() {
        for (int i = 0; i < sink.frames.size(); ++i) {
            if (sink.frames[i].session != oldSession)
                return i;
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(firstOfNewSession() >= 0, 60000);
    const int before = firstOfNewSession();
    QCOMPARE(sink.frames[before].pts, first);
    QCOMPARE(agent.Resume(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= before + qMin(5, left), 60000);
    for (int i = before + 1; i < before + qMin(5, left); ++i)
        QCOMPARE(sink.frames[i].pts, sink.frames[i - 1].pts + 40);
    if (left < 5) {
        // Near the end: the last frame is shown and the player stops by itself.
        QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
        QCOMPARE(sink.frames.last().pts, times.last());
    }
    QCOMPARE(agent.Stop(), 0);
}

void PauseAndSingleSteps(const QString &path)
{
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(path));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 3, 60000);
    QCOMPARE(agent.Pause(), 0);
    QCoreApplication::processEvents();
    // A frame already on its way to the screen when the pause came may still arrive, during the
    // first step; past that, each step shows exactly the frame after the last one seen. A step is
    // answered once the video output has dropped its request, the stepped frame then being on its
    // way here. Frames are counted from the end of the previous step, so one shown late by a step
    // is caught by the next.
    GlobalInfoBase *info = agent.GetGlobalInfo();
    int seen = sink.frames.size();
    qint64 last = sink.frames.last().pts;
    for (int step = 0; step < 3; ++step) {
        QCOMPARE(agent.StepNext(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!info->IsVoStepNext(), 30000);
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.last().pts >= last + 40, 30000);
        QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PAUSED));
        const int arrived = sink.frames.size() - seen;
        QVERIFY2(arrived == 1 || (step == 0 && arrived == 2),
                 qPrintable(QStringLiteral("step %1 showed %2 frames").arg(step).arg(arrived)));
        for (int i = 0; i < arrived; ++i)
            QCOMPARE(sink.frames[seen + i].pts, last + 40 * (i + 1));
        seen = sink.frames.size();
        last = sink.frames.last().pts;
    }
    QCOMPARE(agent.Resume(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 10, 60000);
    QCOMPARE(agent.Stop(), 0);
    const QList<qint64> shown = ShownTimes(sink);
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(shown[i], shown[i - 1] + 40);
}

}  // namespace FilePlayback
