#pragma once
// Test media made on the spot by the ffmpeg command: short H.264 or H.265 clips of a test
// pattern, in an MPEG transport stream (Annex B with time stamps), and audio clips of a sine
// tone, into a folder of the caller.

#include <QString>
#include <QStringList>

namespace MediaFixtures {

struct ClipRecipe
{
    QString codec = QStringLiteral("h264");  // "h264" or "hevc"
    int width = 640;
    int height = 360;
    int fps = 25;
    int seconds = 2;
    int bframes = 0;
    int gop = 25;  // frames between key frames
};

struct AudioClipRecipe
{
    // "aac" (MP4 audio, with its AudioSpecificConfig), "aac_adts" (ADTS frames, no
    // configuration), "pcm_mulaw" and "pcm_alaw" (WAVE), "g726" and "g726le" (raw 32 kbit/s)
    QString codec = QStringLiteral("aac");
    int rate = 8000;
    int channels = 1;
    int seconds = 2;
    int frequency = 440;  // Hz of the tone
};

// Makes (once per folder and set of parameters) the clip and returns its path; empty when ffmpeg failed.
QString MakeClip(const QString &folder, const ClipRecipe &params);
QString MakeAudioClip(const QString &folder, const AudioClipRecipe &params);
// The ffmpeg command's own error output of the last failed MakeClip or RunFfmpeg.
QString LastError();
// Runs ffmpeg with `args`, which write `output`: true when it succeeded; otherwise the output
// is removed and LastError() holds the command's error text.
bool RunFfmpeg(const QStringList &args, const QString &output);

}  // namespace MediaFixtures
