/*
 * Makes media files by running ffmpeg and reads ffprobe's JSON about them. Name turns a Recipe
 * into a file name and Make turns it into a command line; a non-empty file already under that name
 * is returned without another run. MakeLong and the cut branch of Make start from files that Make
 * itself produced. The damaging helpers load a whole file, change the bytes in memory and write a
 * copy beside it. A maker that fails returns an empty path, a probe that fails an empty list or 0.
 */
#include "ContainerFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtDebug>
#include <cmath>

#include "MediaFixtures.h"

namespace ContainerFixtures {

namespace {

// The name is what Make looks an existing file up by, so each Recipe field has to show in it; a
// field left out would let two different recipes share one file. The default recipe gives
// h264_noaudio_320x240_25fps_2s_g25_b0.mp4.
QString Name(const Recipe &s)
{
    QString name = QStringLiteral("%1_%2_%3x%4_%5fps_%6s_g%7_b%8")
                       .arg(s.video.isEmpty() ? QStringLiteral("novideo") : s.video,
                            s.audio.isEmpty() ? QStringLiteral("noaudio") : s.audio)
                       .arg(s.width)
                       .arg(s.height)
                       .arg(s.fps)
                       .arg(s.seconds)
                       .arg(s.gop)
                       .arg(s.bframes);
    if (s.faststart)
        name += QStringLiteral("_fast");
    if (s.fragmented)
        name += QStringLiteral("_frag");
    if (s.startOffsetMs)
        name += QStringLiteral("_off%1").arg(s.startOffsetMs);
    if (s.cutMs)
        name += QStringLiteral("_cut%1").arg(s.cutMs);
    // Options can hold characters that do not suit a file name, such as '=' and ':', so a hash
    // stands for them.
    if (!s.extra.isEmpty())
        name += QStringLiteral("_x%1").arg(qHash(s.extra.join(QLatin1Char(' '))));
    return name + QLatin1Char('.') + s.format;
}

QByteArray RunProbe(const QStringList &args)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), QStringList{QStringLiteral("-v"), QStringLiteral("error")} + args);
    // Waits without a time limit. A probe that cannot be started gives no output, which parses to
    // an empty JSON object and so to empty lists and zero times.
    if (!probe.waitForFinished(-1))
        return QByteArray();
    return probe.readAllStandardOutput();
}

qint64 Ms(const QJsonValue &seconds)
{
    // ffprobe writes times as strings of seconds: "1.966667" becomes 1967. A missing value or
    // "N/A" converts to 0.
    return qint64(std::llround(seconds.toString().toDouble() * 1000.0));
}

// Runs ffmpeg for `output`; a failure is also reported as a warning of the running test.
bool Run(const QStringList &args, const QString &output)
{
    if (MediaFixtures::RunFfmpeg(args, output))
        return true;
    qWarning("ffmpeg failed: %s", qPrintable(MediaFixtures::LastError()));
    return false;
}

}  // namespace

QString LastError()
{
    return MediaFixtures::LastError();
}

Recipe Bulky(bool faststart)
{
    Recipe s;
    s.audio = QStringLiteral("aac");
    s.bframes = 2;
    s.faststart = faststart;
    // A raw 4:2:0 frame of 320x240 takes 115200 bytes, so the 50 frames are 5.76 MB; noise coded
    // with a quantizer of 0 stays close to that size.
    s.extra << QStringLiteral("-qp") << QStringLiteral("0") << QStringLiteral("-vf")
            << QStringLiteral("noise=alls=40:allf=t");
    return s;
}

// Repeated 360 times by MakeLong, these 10 s make the hour.
Recipe HourSegment()
{
    Recipe s;
    s.width = 160;
    s.height = 120;
    s.seconds = 10;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    return s;
}

QString Make(const QString &folder, const Recipe &s)
{
    const QString path = QDir(folder).filePath(Name(s));
    // The size of a missing file is 0, so a missing file and an empty one are both made; "-y"
    // below lets ffmpeg overwrite the empty one.
    if (QFileInfo(path).size() > 0)
        return path;
    // The uncut file comes first, under its own name. Its cutMs of 0 ends the recursion after one
    // step.
    if (s.cutMs) {
        Recipe whole = s;
        whole.cutMs = 0;
        const QString source = Make(folder, whole);
        if (source.isEmpty())
            return QString();
        // "-ss" stands before "-i" and so seeks in the input. With stream copy nothing is decoded,
        // so the copy has to begin at a key frame. A cutMs of 1500 is passed as 1.5.
        const QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                               QStringLiteral("error"),        QStringLiteral("-y"),
                               QStringLiteral("-ss"),          QString::number(s.cutMs / 1000.0),
                               QStringLiteral("-i"),           source,
                               QStringLiteral("-c"),           QStringLiteral("copy"),
                               path};
        return Run(args, path) ? path : QString();
    }
    // ffmpeg reads its arguments by position: the inputs with their options come first, then the
    // output options, and the output path last.
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-y")};
    if (!s.video.isEmpty())
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(s.width).arg(s.height).arg(s.fps);
    if (!s.audio.isEmpty()) {
        // A-law gets the telephone rate of 8000 Hz, and one channel by "-ac" further down; the
        // other codecs get 48000 Hz.
        const int rate = s.audio == QLatin1String("pcm_alaw") ? 8000 : 48000;
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=%1").arg(rate);
    }
    // The generated picture and tone sources have no end of their own, so this limit is what lets
    // ffmpeg finish.
    args << QStringLiteral("-t") << QString::number(s.seconds);
    if (s.video == QLatin1String("h264")) {
        // An equal longest and shortest key frame distance, with scene cut detection off, puts key
        // frames at fixed places: a gop of 25 at 25 fps gives one each second, at frames 0, 25,
        // 50. Tests can then predict where a seek lands.
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:v")
             << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("veryfast")
             << QStringLiteral("-bf") << QString::number(s.bframes) << QStringLiteral("-g")
             << QString::number(s.gop) << QStringLiteral("-keyint_min") << QString::number(s.gop)
             << QStringLiteral("-sc_threshold") << QStringLiteral("0");
    } else if (s.video == QLatin1String("hevc")) {
        // x265 takes the same key frame rules through its own parameter string, where %2 fills
        // both distances. Closed groups keep pictures from referring across a key frame.
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:v")
             << QStringLiteral("libx265") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
             << QStringLiteral("-x265-params")
             << QStringLiteral("log-level=error:bframes=%1:keyint=%2:min-keyint=%2:scenecut=0:open-gop=0")
                    .arg(s.bframes)
                    .arg(s.gop);
        // In MP4 and QuickTime, 'hvc1' means that the parameter sets stand in the sample
        // description; ffmpeg would write 'hev1' by default. AVI keeps its own tag.
        if (s.format != QLatin1String("avi"))
            args << QStringLiteral("-tag:v") << QStringLiteral("hvc1");
    } else if (s.video == QLatin1String("mjpeg")) {
        // Each Motion JPEG picture is coded by itself, so gop and bframes reach the file name here
        // but not the command.
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuvj420p") << QStringLiteral("-c:v")
             << QStringLiteral("mjpeg") << QStringLiteral("-q:v") << QStringLiteral("5");
    }
    // AAC and MP3 get a bit rate; the other codec names are passed to ffmpeg as they stand and so
    // must be names of its encoders.
    if (s.audio == QLatin1String("aac"))
        args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
             << QStringLiteral("64k");
    else if (s.audio == QLatin1String("mp3"))
        args << QStringLiteral("-c:a") << QStringLiteral("libmp3lame") << QStringLiteral("-b:a")
             << QStringLiteral("64k");
    else if (!s.audio.isEmpty())
        args << QStringLiteral("-c:a") << s.audio;
    if (s.audio == QLatin1String("pcm_alaw"))
        args << QStringLiteral("-ac") << QStringLiteral("1");
    if (s.startOffsetMs)
        args << QStringLiteral("-output_ts_offset") << QString::number(s.startOffsetMs / 1000.0);
    if (s.faststart)
        args << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    // A new fragment starts at each key frame, and the movie box in front describes no samples.
    if (s.fragmented)
        args << QStringLiteral("-movflags") << QStringLiteral("frag_keyframe+empty_moov");
    // Extra options follow the fixed ones, so where an option is given twice the recipe's value is
    // the later one.
    args << s.extra << path;
    return Run(args, path) ? path : QString();
}

QString MakeLong(const QString &folder, const Recipe &recipe, int times)
{
    // The segment is made without faststart, so recipes that differ only in that field share one
    // segment; the flag is applied to the joined file below.
    Recipe segment = recipe;
    segment.faststart = false;
    const QString part = Make(folder, segment);
    if (part.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("long%1_").arg(times) + Name(recipe));
    if (QFileInfo(path).size() > 0)
        return path;
    // The concat demuxer takes a text file with one line for each part; naming the same part
    // `times` times repeats it, with timestamps that run on from one repeat to the next.
    const QString list = path + QStringLiteral(".txt");
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (int i = 0; i < times; ++i)
        file.write(QStringLiteral("file '%1'\n").arg(part).toUtf8());
    // Closing writes out buffered lines before ffmpeg, a separate process, reads the list.
    file.close();
    // "-safe 0" is needed because the list may hold absolute paths, which the concat demuxer
    // refuses by default.
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"),        QStringLiteral("-y"),
                     QStringLiteral("-f"),           QStringLiteral("concat"),
                     QStringLiteral("-safe"),        QStringLiteral("0"),
                     QStringLiteral("-i"),           list,
                     QStringLiteral("-c"),           QStringLiteral("copy")};
    if (recipe.faststart)
        args << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    args << path;
    return Run(args, path) ? path : QString();
}

QString CutAviIndex(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = in.readAll();
    // Searched from the end because the same four bytes may also occur inside the media data.
    const int idx1 = bytes.lastIndexOf("idx1");
    if (idx1 < 0)
        return QString();
    // Only the tail goes: the RIFF size at the front keeps its old value and now counts more bytes
    // than the file has.
    bytes.truncate(idx1);
    const QString cut = path + QStringLiteral(".noindex.avi");
    QFile out(cut);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return cut;
}

namespace {

// Reads four bytes without a bounds check, so callers must make sure that at + 4 lies within the
// bytes.
quint32 Be32(const QByteArray &bytes, qint64 at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

void SetBe32(QByteArray &bytes, qint64 at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[int(at + i)] = char(value >> (24 - 8 * i));
}

// The boxes of [begin, end) walked down through the containers that lead to 'stsc'; every
// 'stsc' found has the description index of its entries after the first set to 99.
void BreakStsc(QByteArray &bytes, qint64 begin, qint64 end)
{
    static const QList<QByteArray> containers{"moov", "trak", "mdia", "minf", "stbl"};
    qint64 at = begin;
    while (at + 8 <= end) {
        const qint64 size = Be32(bytes, at);
        const QByteArray type = bytes.mid(int(at + 4), 4);
        // A size below 8 ends the walk at this level, which also covers the special sizes 0 (up to
        // the end of the file) and 1 (a 64-bit size follows). A box that reaches past its parent
        // ends it too. Without this test a size of 0 would loop forever.
        if (size < 8 || at + size > end)
            return;
        if (containers.contains(type)) {
            BreakStsc(bytes, at + 8, at + size);
        } else if (type == "stsc" && size >= 16) {
            // After the 8-byte header come version and flags, the count at 12 and, from 16 on,
            // entries of 12 bytes with the description index at their byte 8. The loop starts at
            // entry 1, whose index is at 16 + 12 + 8 = 36, so a table with a single entry stays as
            // it was. An entry must also end inside the box, whatever the count says.
            const quint32 count = Be32(bytes, at + 12);
            for (quint32 i = 1; i < count && at + 16 + 12 * (i + 1) <= at + size; ++i)
                SetBe32(bytes, at + 16 + 12 * i + 8, 99);
        }
        at += size;
    }
}

QString WriteBeside(const QString &path, const QString &suffix, const QByteArray &bytes)
{
    const QString copy = path + suffix;
    QFile out(copy);
    // An earlier copy is overwritten, unlike in Make, and a short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return copy;
}

}  // namespace

QString BreakSampleDescriptions(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = in.readAll();
    // Values are replaced in place, so box sizes and the chunk offsets into the media data still
    // hold.
    BreakStsc(bytes, 0, bytes.size());
    return WriteBeside(path, QStringLiteral(".damaged.mp4"), bytes);
}

QString Truncate(const QString &path, int percent)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = in.readAll();
    // The product is taken in 64 bits: 80 per cent of 30 MB passes through 2.4 billion, more than
    // an int holds. The suffix is repeated at the end, so clip.mp4 at 50 becomes
    // clip.mp4.cut50.mp4.
    return WriteBeside(path, QStringLiteral(".cut%1.").arg(percent) + QFileInfo(path).suffix(),
                       bytes.left(int(qint64(bytes.size()) * percent / 100)));
}

qint64 DurationMs(const QString &path)
{
    const QJsonObject root = QJsonDocument::fromJson(RunProbe({QStringLiteral("-show_entries"),
                                                               QStringLiteral("format=duration"),
                                                               QStringLiteral("-of"), QStringLiteral("json"), path}))
                                 .object();
    return Ms(root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")));
}

QList<Stream> Probe(const QString &path)
{
    const QJsonObject root =
        QJsonDocument::fromJson(
            RunProbe({QStringLiteral("-show_entries"),
                      QStringLiteral("stream=codec_type,codec_name,codec_tag_string,nb_frames"),
                      QStringLiteral("-of"), QStringLiteral("json"), path}))
            .object();
    QList<Stream> streams;
    for (const QJsonValue &value : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject o = value.toObject();
        Stream s;
        s.type = o.value(QStringLiteral("codec_type")).toString();
        s.codec = o.value(QStringLiteral("codec_name")).toString();
        s.tag = o.value(QStringLiteral("codec_tag_string")).toString();
        // The count is a string in the JSON; where ffprobe reports none, this gives 0.
        s.frames = o.value(QStringLiteral("nb_frames")).toString().toInt();
        streams << s;
    }
    return streams;
}

QList<Packet> Packets(const QString &path, const QString &type)
{
    const QJsonObject root =
        QJsonDocument::fromJson(
            RunProbe({QStringLiteral("-select_streams"), type + QStringLiteral(":0"),
                      QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time,dts_time,flags,size"),
                      QStringLiteral("-of"), QStringLiteral("json"), path}))
            .object();
    QList<Packet> packets;
    for (const QJsonValue &value : root.value(QStringLiteral("packets")).toArray()) {
        const QJsonObject o = value.toObject();
        Packet p;
        p.dtsMs = Ms(o.value(QStringLiteral("dts_time")));
        // AVI packets carry no presentation time: it is the decoding time.
        const QJsonValue pts = o.value(QStringLiteral("pts_time"));
        p.ptsMs = pts.toString() == QLatin1String("N/A") || pts.isUndefined() ? p.dtsMs : Ms(pts);
        // The flags are a short string in which 'K' marks a key frame and 'D' a packet to be
        // decoded but not shown.
        p.key = o.value(QStringLiteral("flags")).toString().contains(QLatin1Char('K'));
        p.discard = o.value(QStringLiteral("flags")).toString().contains(QLatin1Char('D'));
        p.size = o.value(QStringLiteral("size")).toString().toInt();
        packets << p;
    }
    return packets;
}

}  // namespace ContainerFixtures
