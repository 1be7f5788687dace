#pragma once
// Helpers of the tests that play container files through a media agent: the play call on a
// worker thread, the media description of a local file, and the frame times ffprobe reports
// beside the times an agent showed.

#include <QList>
#include <QSize>
#include <QString>

#include "store/sMediaInfo.h"

class FrameSink;
class MediaAgent;

namespace FilePlayback {

// agent.Play(startMs) on a worker thread while this thread's events run; -1 when it did not
// return within `timeoutMs`.
int PlayOnWorker(MediaAgent &agent, long long startMs = 0, int timeoutMs = 60000);
// A recorded play of `path` that stops at the end of the file.
sMediaInfo Info(const QString &path);
// Presentation times (ms) of the video packets in display order, as ffprobe reports them
// (packets it marks as decoded only, before an edit list's start, left out).
QList<qint64> ProbeTimes(const QString &path);
QList<qint64> ShownTimes(const FrameSink &sink);
// The first frame shown after a seek to `target`: decoding restarts at the key frame at or
// before the target and the decoder shows nothing more than 200 ms before it.
qint64 FirstAfterSeek(const QString &path, qint64 target);

// Checks of one play of `path` through a media agent (Qt Test failures in the calling test):
// every frame in order with ffprobe's times and of `size`, the player stopping by itself after
// the last one, the demuxer named `demuxer` serving it. With `url` the player reads the file
// from there (an http URL serving it), ffprobe still reads `path`.
void PlaysEveryFrame(const QString &path, QSize size, const QString &demuxer, const QString &url = QString());
// A play of `pathOrUrl` is refused: Play fails, the player stops, nothing is shown and no
// module thread is left.
void IsRefused(const QString &pathOrUrl);
// Paused, a seek to `target` and a step show FirstAfterSeek's frame in a new session; playing
// on shows the following frames 40 ms apart, to the end of the file when it is near. `url`:
// as for PlaysEveryFrame.
void SeekPausedThenStep(const QString &path, qint64 target, const QString &url = QString());
// Three single steps while paused each show the next frame; playing on continues from there.
void PauseAndSingleSteps(const QString &path);

}  // namespace FilePlayback
