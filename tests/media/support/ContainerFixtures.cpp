#include "ContainerFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>

namespace ContainerFixtures {

namespace {

QString g_lastError;

QString Name(const Spec &s)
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
    if (!s.extra.isEmpty())
        name += QStringLiteral("_x%1").arg(qHash(s.extra.join(QLatin1Char(' '))));
    return name + QLatin1Char('.') + s.format;
}

QByteArray RunProbe(const QStringList &args)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), QStringList{QStringLiteral("-v"), QStringLiteral("error")} + args);
    if (!probe.waitForFinished(-1))
        return QByteArray();
    return probe.readAllStandardOutput();
}

qint64 Ms(const QJsonValue &seconds)
{
    return qint64(std::llround(seconds.toString().toDouble() * 1000.0));
}

}  // namespace

QString LastError()
{
    return g_lastError;
}

QString Make(const QString &folder, const Spec &s)
{
    const QString path = QDir(folder).filePath(Name(s));
    if (QFileInfo(path).size() > 0)
        return path;
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-y")};
    if (!s.video.isEmpty())
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(s.width).arg(s.height).arg(s.fps);
    if (!s.audio.isEmpty()) {
        const int rate = s.audio == QLatin1String("pcm_alaw") ? 8000 : 48000;
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=%1").arg(rate);
    }
    args << QStringLiteral("-t") << QString::number(s.seconds);
    if (s.video == QLatin1String("h264")) {
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:v")
             << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("veryfast")
             << QStringLiteral("-bf") << QString::number(s.bframes) << QStringLiteral("-g")
             << QString::number(s.gop) << QStringLiteral("-keyint_min") << QString::number(s.gop)
             << QStringLiteral("-sc_threshold") << QStringLiteral("0");
    } else if (s.video == QLatin1String("hevc")) {
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:v")
             << QStringLiteral("libx265") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
             << QStringLiteral("-x265-params")
             << QStringLiteral("log-level=error:bframes=%1:keyint=%2:min-keyint=%2:scenecut=0:open-gop=0")
                    .arg(s.bframes)
                    .arg(s.gop);
        if (s.format != QLatin1String("avi"))
            args << QStringLiteral("-tag:v") << QStringLiteral("hvc1");
    } else if (s.video == QLatin1String("mjpeg")) {
        args << QStringLiteral("-pix_fmt") << QStringLiteral("yuvj420p") << QStringLiteral("-c:v")
             << QStringLiteral("mjpeg") << QStringLiteral("-q:v") << QStringLiteral("5");
    }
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
    if (s.fragmented)
        args << QStringLiteral("-movflags") << QStringLiteral("frag_keyframe+empty_moov");
    args << s.extra << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        g_lastError = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        QFile::remove(path);
        return QString();
    }
    return path;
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
        p.ptsMs = Ms(o.value(QStringLiteral("pts_time")));
        p.dtsMs = Ms(o.value(QStringLiteral("dts_time")));
        p.key = o.value(QStringLiteral("flags")).toString().contains(QLatin1Char('K'));
        p.size = o.value(QStringLiteral("size")).toString().toInt();
        packets << p;
    }
    return packets;
}

}  // namespace ContainerFixtures
