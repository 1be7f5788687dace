/*
 * Builds big-endian MP4 boxes by concatenation, innermost payload first, and parses such bytes
 * back into a tree whose structure a test can compare as one line of text.
 */
#include "BoxBytes.h"

namespace BoxBytes {

QByteArray BE(quint64 value, int width)
{
    QByteArray out(width, '\0');
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char(value & 0xFF);
        value >>= 8;
    }
    return out;
}

QByteArray Box(const char *type, const QByteArray &payload)
{
    return BE(8 + payload.size(), 4) + QByteArray(type, 4) + payload;
}

QByteArray FullBox(const char *type, int version, int flags, const QByteArray &payload)
{
    return Box(type, BE(version, 1) + BE(flags, 3) + payload);
}

QByteArray LargeBox(const char *type, const QByteArray &payload)
{
    // A 32-bit size of 1 announces the 64-bit size behind the type, which counts all 16 header
    // bytes.
    return BE(1, 4) + QByteArray(type, 4) + BE(16 + payload.size(), 8) + payload;
}

Tree::Tree(const QByteArray &bytes, GlobalInfoBase *info)
    : m_access(bytes, ACCESS_CAP_SEEK, info), m_stream(info)
{
    // The access has to be open before the stream reads from it, and the stream before the boxes
    // are parsed.
    m_access.Open(QString());
    m_stream.Open(&m_access);
    m_root = MP4_BoxGetRoot(&m_stream);
}

Tree::~Tree()
{
    // Members are destroyed after this body, so the boxes go while their stream still exists.
    MP4_BoxFree(m_root, nullptr);
}

QString Fourcc(uint32_t code)
{
    return QString::fromLatin1(MP4_FourccText(code).text);
}

QString Tree::Shape(const MP4_Box_s *box)
{
    QStringList parts;
    for (const MP4_Box_s *child = box ? box->p_first : nullptr; child; child = child->p_next) {
        QString text = Fourcc(child->i_type);
        if (child->p_first)
            text += QLatin1Char('(') + Shape(child) + QLatin1Char(')');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

QString Tree::Shape() const
{
    return Shape(m_root);
}

}  // namespace BoxBytes
