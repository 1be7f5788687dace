#pragma once
// Test media for the packetizers, made on the spot by the ffmpeg command into a folder of the
// caller: elementary streams (H.264 with B-frames and several slices per picture, H.265 Annex B
// and in MP4, MPEG-4 Part 2, AAC as ADTS, LATM/LOAS and in MP4), what ffprobe reports of them,
// and the packets of a container as libavformat hands them out (with the codec configuration).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace StreamFixtures {

struct VideoRecipe
{
    QString codec = QStringLiteral("h264");  // "h264", "hevc" or "mpeg4"
    QString container;                       // empty: raw elementary stream; "mp4"
    int width = 640;
    int height = 360;
    int frames = 50;
    int fps = 25;
    int bframes = 2;
    int gop = 25;
    int slices = 1;
    QStringList extraArgs;  // more ffmpeg output options
};

struct AudioRecipe
{
    QString format = QStringLiteral("adts");  // "adts", "latm" or "mp4"
    int seconds = 2;
    int rate = 44100;
    int channels = 2;
};

// Make (once per folder and parameters) and return the path; empty when ffmpeg failed.
QString MakeVideo(const QString &folder, const VideoRecipe &recipe);
QString MakeAudio(const QString &folder, const AudioRecipe &recipe);
// The ffmpeg command's own error output of the last failure.
QString LastError();

struct ProbedPacket
{
    int size = 0;
    bool key = false;
};

// The packets of the file's first stream of `kind` ("v" or "a") as ffprobe reports them.
QList<ProbedPacket> ProbePackets(const QString &path, const QString &kind);
// The frames ffprobe decodes from that stream.
int ProbeFrameCount(const QString &path, const QString &kind);
// A field of that stream ("r_frame_rate", "color_primaries", ...).
QString ProbeStreamField(const QString &path, const QString &kind, const QString &field);

// The packets of the file's first stream of that kind, with its codec configuration (extradata).
QList<QByteArray> ReadPackets(const QString &path, bool video, QByteArray *extradata);

QByteArray ReadFile(const QString &path);

}  // namespace StreamFixtures
