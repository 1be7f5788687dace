/*
 * Assembles AVI test bytes from the inside out by plain concatenation: integers go through LE,
 * chunks through ChunkSized, and lists take their children as finished bytes. Size fields are
 * therefore computed from what is handed in, except in ChunkSized, where the caller states the
 * size. Counts, offsets and sizes are not checked against the data, so a test can describe a file
 * that contradicts itself.
 */
#include "AviBytes.h"

namespace AviBytes {

// Bytes of the value above `width` are dropped: LE(0x12345, 2) gives 45 23.
QByteArray LE(quint64 value, int width)
{
    QByteArray out(width, '\0');
    for (int i = 0; i < width; ++i) {
        out[i] = char(value & 0xFF);
        value >>= 8;
    }
    return out;
}

QByteArray ChunkSized(const char *fourcc, quint32 size, const QByteArray &data)
{
    QByteArray out = QByteArray(fourcc, 4) + LE(size, 4) + data;
    // The pad follows the real length of the data, not the stated size, and the size field does
    // not count it: 3 bytes of data make 8 + 3 + 1 = 12 bytes with 3 in the field.
    if (data.size() & 1)
        out += '\0';
    return out;
}

QByteArray Chunk(const char *fourcc, const QByteArray &data)
{
    return ChunkSized(fourcc, quint32(data.size()), data);
}

QByteArray List(const char *fourcc, const char *type, const QByteArray &children)
{
    // The size counts the 4-byte type too, so a list without children states 4.
    return QByteArray(fourcc, 4) + LE(4 + children.size(), 4) + QByteArray(type, 4) + children;
}

QByteArray Avih(quint32 usPerFrame, quint32 frames, quint32 streams, quint32 flags)
{
    return Chunk("avih", LE(usPerFrame, 4) + LE(0, 4) + LE(0, 4) + LE(flags, 4) + LE(frames, 4) + LE(0, 4) +
                             LE(streams, 4) + LE(0, 4) + LE(320, 4) + LE(240, 4) + QByteArray(16, '\0'));
}

QByteArray Strh(const char *type, const char *handler, quint32 scale, quint32 rate, quint32 length,
                quint32 sampleSize)
{
    return Chunk("strh", QByteArray(type, 4) + QByteArray(handler, 4) + LE(0, 4) + LE(0, 4) + LE(0, 4) +
                             LE(scale, 4) + LE(rate, 4) + LE(0, 4) + LE(length, 4) + LE(0, 4) + LE(0, 4) +
                             LE(sampleSize, 4) + QByteArray(8, '\0'));
}

QByteArray StrfVideo(const char *compression, int width, int height, int bits, const QByteArray &extra)
{
    const QByteArray code = compression ? QByteArray(compression, 4) : QByteArray(4, '\0');
    return Chunk("strf", LE(40 + extra.size(), 4) + LE(quint32(width), 4) + LE(quint32(height), 4) +
                             LE(1, 2) + LE(bits, 2) + code + LE(0, 4) + LE(0, 4) + LE(0, 4) + LE(0, 4) +
                             LE(0, 4) + extra);
}

QByteArray StrfAudio(quint16 tag, quint16 channels, quint32 rate, quint16 blockAlign, quint16 bits,
                     const QByteArray &extra, int cbSize)
{
    QByteArray data = LE(tag, 2) + LE(channels, 2) + LE(rate, 4) + LE(rate * blockAlign, 4) +
                      LE(blockAlign, 2) + LE(bits, 2);
    // With cbSize at -1 and no extra bytes the format ends after 16 bytes, without a length field.
    // A cbSize of 0 or more is written as given, even where it differs from the length of `extra`.
    if (cbSize >= 0 || !extra.isEmpty())
        data += LE(quint16(cbSize >= 0 ? cbSize : extra.size()), 2) + extra;
    return Chunk("strf", data);
}

QByteArray File(const QByteArray &avih, const QList<Stream> &streams, const QByteArray &moviChunks,
                const QByteArray &idx1, int junkBeforeMovi)
{
    QByteArray strls;
    for (const Stream &s : streams)
        strls += List("LIST", "strl", s.strh + s.strf);
    QByteArray body = List("LIST", "hdrl", avih + strls);
    // The chunk header adds 8 bytes to the padding: 100 here moves the movi list by 108.
    if (junkBeforeMovi > 0)
        body += Chunk("JUNK", QByteArray(junkBeforeMovi, '\0'));
    body += List("LIST", "movi", moviChunks);
    if (!idx1.isEmpty())
        body += Chunk("idx1", idx1);
    return List("RIFF", "AVI ", body);
}

QByteArray Idx1Entry(const char *id, quint32 flags, quint32 offset, quint32 size)
{
    return QByteArray(id, 4) + LE(flags, 4) + LE(offset, 4) + LE(size, 4);
}

}  // namespace AviBytes
