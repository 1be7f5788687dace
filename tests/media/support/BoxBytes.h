#pragma once
// Builders of MP4 box bytes for the container-reader tests: big-endian integers, plain and full
// boxes, and a reader of a box tree from bytes in memory.

#include <QByteArray>
#include <QString>
#include <memory>

#include "MemoryAccess.h"
#include "media/access/StreamVlc.h"
#include "media/mp4/LibMp4.h"

namespace BoxBytes {

// `width` bytes of `value`, most significant first.
QByteArray BE(quint64 value, int width);
inline QByteArray U8(int v)
{
    return BE(quint64(v), 1);
}
inline QByteArray U16(int v)
{
    return BE(quint64(v), 2);
}
inline QByteArray U32(quint64 v)
{
    return BE(v, 4);
}
inline QByteArray U64(quint64 v)
{
    return BE(v, 8);
}
// A box with a 32-bit size: size, type, payload.
QByteArray Box(const char *type, const QByteArray &payload);
// A full box: version, 24-bit flags, payload.
QByteArray FullBox(const char *type, int version, int flags, const QByteArray &payload);
// A box with a 64-bit size field.
QByteArray LargeBox(const char *type, const QByteArray &payload);

// The tree of `bytes` read through a cached stream over memory; the tree is released with it.
class Tree
{
public:
    explicit Tree(const QByteArray &bytes, GlobalInfoBase *info = nullptr);
    ~Tree();
    MP4_Box_s *root() const { return m_root; }
    StreamVlc &stream() { return m_stream; }
    // "type(child child(...)) type" of the root's children, in order.
    QString Shape() const;
    static QString Shape(const MP4_Box_s *box);

private:
    MemoryAccess m_access;
    StreamVlc m_stream;
    MP4_Box_s *m_root = nullptr;
};

// The four characters of a code ("c" and three for a '©' type).
QString Fourcc(uint32_t code);

}  // namespace BoxBytes
