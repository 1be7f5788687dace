/*
 * Makes test clips by running the ffmpeg command, and reads them back through ffprobe's text
 * output or through libavformat in this process. The Make functions turn a recipe into a file name
 * and an argument list; MakeOnce starts ffmpeg only when no such file is there yet, so the name
 * serves as the cache key. External commands go through Run, which keeps the error text of a
 * failed one for LastError. Failure shows as an empty path, list or string, or as a count of 0.
 */
#include "StreamFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

extern "C" {
#include <libavformat/avformat.h>
}

namespace StreamFixtures {

namespace {

// Written by Run on failure and not cleared by a later success, so it tells something only right
// after a call has failed.
QString g_lastError;

// Blocks without a time limit until the program ends. A program that cannot start, crashes or
// exits with a code other than 0 counts as failed, and then `out` stays untouched.
bool Run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        g_lastError = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// A file that is there and not empty is taken as finished, without a look at its content or at
// `args`. Whatever changes the content must therefore be part of the name in `path`.
QString MakeOnce(const QString &path, const QStringList &args)
{
    if (QFileInfo(path).size() > 0)
        return path;
    // With -y ffmpeg overwrites an empty file left at the path instead of asking.
    QStringList all{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                    QStringLiteral("-y")};
    all << args << path;
    if (!Run(QStringLiteral("ffmpeg"), all)) {
        // A partly written file would pass the size check of the next call and be handed out as a
        // good clip.
        QFile::remove(path);
        return QString();
    }
    return path;
}

}  // namespace

QString LastError()
{
    return g_lastError;
}

QString MakeVideo(const QString &folder, const VideoRecipe &recipe)
{
    QString extension = recipe.container;
    if (extension.isEmpty())
        extension = recipe.codec == QLatin1String("h264")   ? QStringLiteral("h264")
                    : recipe.codec == QLatin1String("hevc") ? QStringLiteral("hevc")
                                                            : QStringLiteral("m4v");
    // A new recipe field that changes the stream has to go in here too, or two recipes would share
    // one file. The default recipe gives "h264_640x360_50f_25fps_b2_g25_s1_", then the hash of the
    // extra arguments and ".h264".
    const QString name = QStringLiteral("%1_%2x%3_%4f_%5fps_b%6_g%7_s%8_%9.%10")
                             .arg(recipe.codec)
                             .arg(recipe.width)
                             .arg(recipe.height)
                             .arg(recipe.frames)
                             .arg(recipe.fps)
                             .arg(recipe.bframes)
                             .arg(recipe.gop)
                             .arg(recipe.slices)
                             .arg(qHash(recipe.extraArgs.join(' ')))
                             .arg(extension);
    // The test pattern source has no end of its own; -frames:v is what stops the encoder.
    QStringList args{
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(recipe.width).arg(recipe.height).arg(recipe.fps),
        QStringLiteral("-frames:v"),
        QString::number(recipe.frames),
        QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p")};
    if (recipe.codec == QLatin1String("hevc")) {
        // Scene cuts are off and the least and greatest key frame distance are equal, so key
        // frames fall at fixed places: 50 frames with a gop of 25 have them at frames 0 and 25.
        // The marker %2 stands twice and one arg() fills both.
        args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-preset")
             << QStringLiteral("ultrafast") << QStringLiteral("-x265-params")
             << QStringLiteral("log-level=error:bframes=%1:keyint=%2:min-keyint=%2:scenecut=0:open-gop=0")
                    .arg(recipe.bframes)
                    .arg(recipe.gop);
        // The hvc1 tag says that the parameter sets are in the sample description of the MP4, not
        // in the samples.
        if (recipe.container == QLatin1String("mp4"))
            args << QStringLiteral("-tag:v") << QStringLiteral("hvc1");
    } else if (recipe.codec == QLatin1String("mpeg4")) {
        args << QStringLiteral("-c:v") << QStringLiteral("mpeg4") << QStringLiteral("-bf")
             << QString::number(recipe.bframes) << QStringLiteral("-g") << QString::number(recipe.gop)
             << QStringLiteral("-q:v") << QStringLiteral("5");
    } else {
        // Key frames are as regular as in the H.265 branch, here through encoder options of ffmpeg
        // itself. Only this branch passes on `slices`, though the count is in the file name for
        // every codec.
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
             << QStringLiteral("veryfast") << QStringLiteral("-bf") << QString::number(recipe.bframes)
             << QStringLiteral("-g") << QString::number(recipe.gop) << QStringLiteral("-keyint_min")
             << QString::number(recipe.gop) << QStringLiteral("-sc_threshold") << QStringLiteral("0")
             << QStringLiteral("-slices") << QString::number(recipe.slices);
    }
    // The extra arguments come after the codec options, so they can override an option given
    // above.
    args << recipe.extraArgs << QStringLiteral("-an");
    // A raw stream gets its muxer by name. With a container set, ffmpeg picks the muxer from the
    // file's extension, which is the container's name.
    if (recipe.container.isEmpty())
        args << QStringLiteral("-f")
             << (recipe.codec == QLatin1String("mpeg4") ? QStringLiteral("m4v") : recipe.codec);
    return MakeOnce(QDir(folder).filePath(name), args);
}

QString MakeAudio(const QString &folder, const AudioRecipe &recipe)
{
    // The extension differs from the format only for MP4; the muxer is still named by -f below, so
    // the extension does not choose it. The default recipe gives "aac_2s_44100_2ch.adts".
    const QString extension = recipe.format == QLatin1String("mp4") ? QStringLiteral("m4a") : recipe.format;
    const QString name = QStringLiteral("aac_%1s_%2_%3ch.%4")
                             .arg(recipe.seconds)
                             .arg(recipe.rate)
                             .arg(recipe.channels)
                             .arg(extension);
    const QStringList args{
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(recipe.rate).arg(recipe.seconds),
        QStringLiteral("-ac"),
        QString::number(recipe.channels),
        QStringLiteral("-c:a"),
        QStringLiteral("aac"),
        QStringLiteral("-f"),
        recipe.format};
    return MakeOnce(QDir(folder).filePath(name), args);
}

QList<ProbedPacket> ProbePackets(const QString &path, const QString &kind)
{
    QByteArray out;
    QList<ProbedPacket> packets;
    // ffprobe prints one line per packet, size first: "5120,K_" becomes size 5120 with key set.
    if (!Run(QStringLiteral("ffprobe"),
             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
              kind + QStringLiteral(":0"), QStringLiteral("-show_entries"),
              QStringLiteral("packet=size,flags"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path},
             &out))
        return packets;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // The output ends with a line break, so the split leaves an empty last piece.
        if (fields.size() < 2)
            continue;
        ProbedPacket p;
        p.size = fields[0].toInt();
        p.key = fields[1].contains('K');
        packets.append(p);
    }
    return packets;
}

int ProbeFrameCount(const QString &path, const QString &kind)
{
    // toInt() makes 0 of the empty string that a failed probe returns.
    return ProbeStreamField(path, kind, QStringLiteral("nb_read_frames")).toInt();
}

QString ProbeStreamField(const QString &path, const QString &kind, const QString &field)
{
    QByteArray out;
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                     kind + QStringLiteral(":0")};
    // ffprobe fills this field only when told to count, which means decoding the whole stream;
    // other fields are spared that cost.
    if (field == QLatin1String("nb_read_frames"))
        args << QStringLiteral("-count_frames");
    args << QStringLiteral("-show_entries") << QStringLiteral("stream=") + field << QStringLiteral("-of")
         << QStringLiteral("csv=p=0") << path;
    if (!Run(QStringLiteral("ffprobe"), args, &out))
        return QString();
    return QString::fromLatin1(out).trimmed().split('\n').value(0).trimmed();
}

QList<QByteArray> ReadPackets(const QString &path, bool video, QByteArray *extradata)
{
    QList<QByteArray> packets;
    AVFormatContext *ctx = nullptr;
    // On failure libavformat frees the context itself, so there is nothing to close here.
    if (avformat_open_input(&ctx, path.toLocal8Bit().constData(), nullptr, nullptr) < 0)
        return packets;
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
        const int index =
            av_find_best_stream(ctx, video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index >= 0) {
            const AVCodecParameters *par = ctx->streams[index]->codecpar;
            // Copied, because the parameters belong to the context and go with it at the close
            // below. If no stream is found, the caller's array keeps its old content.
            if (extradata)
                *extradata = QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
            AVPacket *pkt = av_packet_alloc();
            // The end of the file and a read error both end the loop, so a damaged file yields the
            // packets before the damage. Each packet is copied before the unref releases its data,
            // and packets of other streams are released as well.
            while (av_read_frame(ctx, pkt) >= 0) {
                if (pkt->stream_index == index)
                    packets.append(QByteArray(reinterpret_cast<const char *>(pkt->data), pkt->size));
                av_packet_unref(pkt);
            }
            av_packet_free(&pkt);
        }
    }
    avformat_close_input(&ctx);
    return packets;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace StreamFixtures
