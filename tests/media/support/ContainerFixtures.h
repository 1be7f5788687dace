#pragma once
// Container files (MP4, QuickTime, AVI) made on the spot by the ffmpeg command from test
// patterns, into a folder of the caller, and what ffprobe reports about them: streams and the
// packets of a stream.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace ContainerFixtures {

struct Recipe
{
    QString video = QStringLiteral("h264");  // "h264", "hevc", "mjpeg" or empty (none)
    QString audio;                           // "aac", "pcm_s16le", "pcm_s16be", "pcm_alaw", "mp3" or empty
    QString format = QStringLiteral("mp4");  // "mp4", "mov" or "avi"
    bool faststart = false;                  // movie box before the media data
    bool fragmented = false;                 // movie fragments
    int width = 320;
    int height = 240;
    int fps = 25;
    int seconds = 2;
    int gop = 25;
    int bframes = 0;
    int startOffsetMs = 0;  // presentation starts later (an empty edit)
    // The file copied from this time on by stream copy ("-ss" with "-c copy"): decoding starts at
    // the key frame before it and an edit list hides the frames up to it.
    int cutMs = 0;
    QStringList extra;  // further output options
};

// An H.264 + AAC file of 2 s whose media data (about 5.5 MB: noise, coded losslessly) are larger
// than the cached stream reads ahead, so that passing over them takes a seek of the access.
Recipe Bulky(bool faststart);

// Makes (once per folder and recipe) the file and returns its path; empty when ffmpeg failed
// (its error text is then also a warning of the running test).
QString Make(const QString &folder, const Recipe &recipe);
// The 10 s segment of the one-hour benchmark recordings: 160x120 H.264 with B-frames and AAC.
Recipe HourSegment();
// A long file (benchmarks): the file of `recipe` (a segment of recipe.seconds) repeated `times`
// times by stream copy; the movie box first when recipe.faststart. Empty on failure.
QString MakeLong(const QString &folder, const Recipe &recipe, int times);
// The ffmpeg command's own error output of the last failed Make.
QString LastError();
// A copy of an AVI file (beside it) without its 'idx1' chunk, the last one ffmpeg writes.
QString CutAviIndex(const QString &path);
// A copy of an MP4 file (beside it) whose sample-to-chunk entries after each track's first name
// a sample description that does not exist: every track breaks off after its first chunks.
QString BreakSampleDescriptions(const QString &path);
// A copy of a file (beside it) of its first `percent` per cent of bytes.
QString Truncate(const QString &path, int percent);
// The end of the presentation (ms) as ffprobe reports it: the format's duration.
qint64 DurationMs(const QString &path);

struct Stream
{
    QString type;  // "video", "audio"
    QString codec;
    QString tag;
    int frames = 0;
};
QList<Stream> Probe(const QString &path);

struct Packet
{
    qint64 ptsMs = 0;  // the decoding time where the container has none (AVI)
    qint64 dtsMs = 0;
    bool key = false;
    bool discard = false;  // decoded, never shown (before an edit list's start)
    int size = 0;
};
// The packets of the first stream of `type` ("v" or "a"), in file order.
QList<Packet> Packets(const QString &path, const QString &type = QStringLiteral("v"));

}  // namespace ContainerFixtures

Q_DECLARE_METATYPE(ContainerFixtures::Recipe)
