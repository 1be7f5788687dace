#pragma once
// Starts a media agent's play from a test: Play runs on a worker thread while the test's event
// loop goes on (the agent posts to it during the start). Also the media description of a
// live-view source.

#include <QString>
#include <QtTest>

#include "WorkerJob.h"
#include "media/MediaAgent.h"

namespace AgentPlay {

// Play() returned no result within its wait.
const int kPlayNotReturned = -1;

// agent.Play(startMs) on a worker thread; its result, or kPlayNotReturned (the agent is
// stopped then, which ends the play's wait).
inline int PlayOnWorker(MediaAgent &agent, long long startMs = 0, int timeoutMs = 60000)
{
    WorkerJob play([&] { return agent.Play(startMs); });
    if (!QTest::qWaitFor([&] { return play.done.load(); }, timeoutMs)) {
        agent.Stop();
        return kPlayNotReturned;
    }
    return play.result.load();
}

// A live-view source at `url`.
inline sMediaInfo LiveInfo(const QString &url, bool speakerOnly = false)
{
    sMediaInfo info;
    info.path = url;
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.lvInfo.speakerOnly = speakerOnly;
    return info;
}

}  // namespace AgentPlay
