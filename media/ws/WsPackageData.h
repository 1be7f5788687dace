#pragma once
// One binary message of the server's websocket media stream: the whole message (shared, not
// copied), the header it opens with, the read offset into it and the frame's time.
//
// Wire format: bytes 0-3 hold the header end L (unsigned, big-endian, counted from the start
// of the message); the header (key=value pairs joined by "&") runs from byte 4 to the first
// NUL or to L; the codec configuration blocks and the encoded frame follow from L on.
//
// The header is split once, where the message is parsed: its pairs are kept as places in the
// message itself, so that neither the parse nor a look-up allocates (a message comes 25 times a
// second per stream, and its header is looked at on the receiving and on the demux thread).
// Keys are matched as written; a value is percent-decoded when it holds a "%". A pair without
// "=" is a key with an empty value; the first pair of a key is the one read. Only the first
// kMaxPairs pairs are kept (the header comes from the network).
// A value type; any thread.

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

class WsPackageData
{
public:
    static constexpr int kMaxPairs = 64;

    // Reads 4 bytes as an unsigned big-endian value into `out`; returns the position after
    // them, or null for a null input.
    static const unsigned char *Fill4CharToInt(const unsigned char *in, quint32 &out);
    // Parses a message. A message shorter than 4 bytes, or whose header end lies below 4 or
    // beyond its end, gives false and leaves `package` empty.
    static bool Parse(const QByteArray &message, WsPackageData &package);

    // No message in hand (time-out, disconnection, abort, or dropped).
    bool IsEmpty() const { return data.isEmpty(); }
    // Drops the message and its header: empty data, offset 0.
    void Drop();
    // Bytes of the message after the read offset.
    int Remaining() const { return data.size() - offset; }
    // Whether the header has `key`, and its value (empty when it has none).
    bool Has(QLatin1String key) const { return Find(key) >= 0; }
    QString Value(QLatin1String key) const;
    // The value of `key` as a whole number (signs and surrounding blanks allowed), into `out`;
    // false, `out` unchanged, when the header has no such key or its value is no number of
    // 64 bits.
    bool Number(QLatin1String key, qint64 &out) const;
    // The header's keys in order (the pairs kept).
    QStringList Keys() const;

    QByteArray data;
    int offset = 0;
    qint64 msec = 0;

private:
    // A pair of the header: places of its key and value in `data`.
    struct Pair
    {
        int key;
        int keyLength;
        int value;
        int valueLength;
    };
    // The index of the first pair of `key`, or -1.
    int Find(QLatin1String key) const;

    QVarLengthArray<Pair, 12> m_pairs;
};
