#pragma once
// Test media made on the spot by the ffmpeg command: short H.264 or H.265 clips of a test
// pattern, in an MPEG transport stream (Annex B with time stamps), into a folder of the caller.

#include <QString>
#include <QStringList>

namespace MediaFixtures {

struct ClipSpec
{
    QString codec = QStringLiteral("h264");  // "h264" or "hevc"
    int width = 640;
    int height = 360;
    int fps = 25;
    int seconds = 2;
    int bframes = 0;
    int gop = 25;  // frames between key frames
};

// Makes (once per folder and set of parameters) the clip and returns its path; empty when ffmpeg failed.
QString MakeClip(const QString &folder, const ClipSpec &params);
// The ffmpeg command's own error output of the last failed MakeClip or RunFfmpeg.
QString LastError();
// Runs ffmpeg with `args`, which write `output`: true when it succeeded; otherwise the output
// is removed and LastError() holds the command's error text.
bool RunFfmpeg(const QStringList &args, const QString &output);

}  // namespace MediaFixtures
