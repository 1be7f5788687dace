#pragma once
// One binary message of the server's websocket media stream: the whole message (shared, not
// copied), the header it opens with as a query, the read offset into it and the frame's time.
//
// Wire format: bytes 0-3 hold the header end L (unsigned, big-endian, counted from the start
// of the message); the header (key=value pairs joined by "&") runs from byte 4 to the first
// NUL or to L; the codec configuration blocks and the encoded frame follow from L on.
// A value type; any thread.

#include <QByteArray>
#include <QUrlQuery>

class WsPackageData
{
public:
    // Reads 4 bytes as an unsigned big-endian value into `out`; returns the position after
    // them, or null for a null input.
    static const unsigned char *Fill4CharToInt(const unsigned char *in, quint32 &out);
    // Parses a message. A message shorter than 4 bytes, or whose header end lies below 4 or
    // beyond its end, gives false and leaves `package` empty.
    static bool Parse(const QByteArray &message, WsPackageData &package);

    // No message in hand (time-out, disconnection, abort, or dropped).
    bool IsEmpty() const { return data.isEmpty(); }
    // Drops the message: empty data, offset 0.
    void Drop();
    // Bytes of the message after the read offset.
    int Remaining() const { return data.size() - offset; }
    // The value of a header key, and whether the header has it.
    bool Has(const QString &key) const { return query.hasQueryItem(key); }
    QString Value(const QString &key) const { return query.queryItemValue(key); }

    QUrlQuery query;
    QByteArray data;
    int offset = 0;
    qint64 msec = 0;
};
