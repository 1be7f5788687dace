#pragma once
// Builders of AVI (RIFF) bytes for the AVI reader tests: little-endian integers, chunks with
// their pad byte, lists, stream headers and formats, and a minimal file around a 'movi' list.

#include <QByteArray>
#include <QList>

namespace AviBytes {

QByteArray LE(quint64 value, int width);
// A chunk: code, 32-bit size, data and a pad byte for an odd size.
QByteArray Chunk(const char *fourcc, const QByteArray &data);
// A chunk whose size field says `size` whatever the data.
QByteArray ChunkSized(const char *fourcc, quint32 size, const QByteArray &data);
// A list ('LIST' or 'RIFF') of `type` holding `children`.
QByteArray List(const char *fourcc, const char *type, const QByteArray &children);

// The main header with the given frame duration, frame count and stream count.
QByteArray Avih(quint32 usPerFrame, quint32 frames, quint32 streams, quint32 flags = 0x10);
// A stream header.
QByteArray Strh(const char *type, const char *handler, quint32 scale, quint32 rate, quint32 length,
                quint32 sampleSize);
// A video format (BITMAPINFOHEADER) and an audio one (WAVEFORMATEX; cbSize bytes follow when given).
QByteArray StrfVideo(const char *compression, int width, int height, int bits = 24,
                     const QByteArray &extra = {});
QByteArray StrfAudio(quint16 tag, quint16 channels, quint32 rate, quint16 blockAlign, quint16 bits,
                     const QByteArray &extra = {}, int cbSize = -1);

struct Stream
{
    QByteArray strh;
    QByteArray strf;
};
// RIFF 'AVI ' [hdrl [avih, strl...], movi [chunks], idx1 (when given)] with the movi list at
// a fixed place: `moviAt` bytes of 'JUNK' padding go before it (0: none).
QByteArray File(const QByteArray &avih, const QList<Stream> &streams, const QByteArray &moviChunks,
                const QByteArray &idx1 = {}, int junkBeforeMovi = 0);
// One 'idx1' entry.
QByteArray Idx1Entry(const char *id, quint32 flags, quint32 offset, quint32 size);

}  // namespace AviBytes
