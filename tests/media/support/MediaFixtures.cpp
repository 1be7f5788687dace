/*
 * Turns a recipe into an ffmpeg command line and a file name that spells out all of the recipe's
 * values. That name is the cache key: a non-empty file already there is returned without running
 * ffmpeg. For this to hold, a failed run must not leave its output behind, which RunFfmpeg sees
 * to. The error text is kept in one variable for the whole process, and a later success does not
 * clear it.
 */
#include "MediaFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace MediaFixtures {

namespace {
QString g_lastError;
}

QString LastError()
{
    return g_lastError;
}

namespace {
// The ffmpeg arguments that read `seconds` of a lavfi source.
QStringList LavfiArgs(const QString &source, int seconds)
{
    return {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
            QStringLiteral("error"),        QStringLiteral("-y"),
            QStringLiteral("-f"),           QStringLiteral("lavfi"),
            QStringLiteral("-i"),           source,
            QStringLiteral("-t"),           QString::number(seconds)};
}

}  // namespace

QString MakeAudioClip(const QString &folder, const AudioClipRecipe &params)
{
    // The recipe's codec goes into the file name, the encoder into the command. They differ for
    // "aac_adts", which ffmpeg's "aac" encoder makes.
    QString encoder = params.codec;
    QStringList output;
    QString suffix;
    if (params.codec == QLatin1String("aac")) {
        suffix = QStringLiteral("m4a");
    } else if (params.codec == QLatin1String("aac_adts")) {
        encoder = QStringLiteral("aac");
        suffix = QStringLiteral("aac");
        output << QStringLiteral("-f") << QStringLiteral("adts");
    } else if (params.codec.startsWith(QLatin1String("pcm_"))) {
        suffix = QStringLiteral("wav");
    } else {
        // Here one word serves as suffix, encoder and output format, so a new codec may come this
        // way only if ffmpeg knows it under all three.
        suffix = params.codec;
        output << QStringLiteral("-b:a") << QStringLiteral("32k") << QStringLiteral("-f") << params.codec;
    }
    // The default recipe gives "aac_8000hz_1ch_2s_440.m4a". A new recipe field that changes the
    // sound must be added here, or clips that differ would share a file.
    const QString name = QStringLiteral("%1_%2hz_%3ch_%4s_%5.%6")
                             .arg(params.codec)
                             .arg(params.rate)
                             .arg(params.channels)
                             .arg(params.seconds)
                             .arg(params.frequency)
                             .arg(suffix);
    const QString path = QDir(folder).filePath(name);
    // The size of a missing file is 0, so this one test covers both a missing and an empty file.
    if (QFileInfo(path).size() > 0)
        return path;
    QStringList args =
        LavfiArgs(QStringLiteral("sine=frequency=%1:sample_rate=%2").arg(params.frequency).arg(params.rate),
                  params.seconds);
    args << QStringLiteral("-ac") << QString::number(params.channels) << QStringLiteral("-c:a") << encoder;
    args << output << path;
    return RunFfmpeg(args, path) ? path : QString();
}

QString MakeClip(const QString &folder, const ClipRecipe &params)
{
    // The default recipe gives "h264_640x360_25fps_2s_b0_g25.ts".
    const QString name = QStringLiteral("%1_%2x%3_%4fps_%5s_b%6_g%7.ts")
                             .arg(params.codec)
                             .arg(params.width)
                             .arg(params.height)
                             .arg(params.fps)
                             .arg(params.seconds)
                             .arg(params.bframes)
                             .arg(params.gop);
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).size() > 0)
        return path;
    QStringList args = LavfiArgs(
        QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(params.width).arg(params.height).arg(params.fps),
        params.seconds);
    args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (params.codec == QLatin1String("hevc")) {
        // Equal largest and smallest key frame distances, with scene cut detection off, put key
        // frames exactly `gop` frames apart: at 25 fps and a gop of 25, one per second. The second
        // arg fills both places of %2. The H.264 branch sets the same with -g, -keyint_min and
        // -sc_threshold.
        args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-preset")
             << QStringLiteral("ultrafast") << QStringLiteral("-x265-params")
             << QStringLiteral("log-level=error:bframes=%1:keyint=%2:min-keyint=%2:scenecut=0:open-gop=0")
                    .arg(params.bframes)
                    .arg(params.gop);
    } else {
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
             << QStringLiteral("veryfast") << QStringLiteral("-bf") << QString::number(params.bframes)
             << QStringLiteral("-g") << QString::number(params.gop) << QStringLiteral("-keyint_min")
             << QString::number(params.gop) << QStringLiteral("-sc_threshold") << QStringLiteral("0");
    }
    args << QStringLiteral("-an") << QStringLiteral("-f") << QStringLiteral("mpegts") << path;
    return RunFfmpeg(args, path) ? path : QString();
}

bool RunFfmpeg(const QStringList &args, const QString &output)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // -1 waits without a time limit, however long the encoding takes.
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        g_lastError = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        // A partly written file would otherwise pass the size test of the next call and be
        // returned as a finished clip.
        QFile::remove(output);
        return false;
    }
    return true;
}

}  // namespace MediaFixtures
