#pragma once
// Test helper: writes bit-level syntax (fixed-width fields, Exp-Golomb codes) into bytes, and
// turns a raw byte sequence payload into a NAL unit with emulation prevention and a start code.
// Independent of the engine's own bit writer, so that tests of the readers do not read back
// what the code under test wrote.

#include <QByteArray>
#include <QtGlobal>

class BitWriter
{
public:
    // A field wider than 64 bits takes zeros in front of the value.
    BitWriter &Bits(int n, quint64 value)
    {
        for (int i = n - 1; i >= 0; --i)
            Bit(i < 64 && ((value >> i) & 1));
        return *this;
    }
    BitWriter &Bit(bool b)
    {
        if (m_used == 0)
            m_bytes.append('\0');
        if (b)
            m_bytes[m_bytes.size() - 1] =
                static_cast<char>(m_bytes.at(m_bytes.size() - 1) | (0x80 >> m_used));
        m_used = (m_used + 1) % 8;
        return *this;
    }
    BitWriter &Ue(quint32 v)
    {
        const quint64 code = static_cast<quint64>(v) + 1;
        int len = 0;
        while ((code >> len) > 1)
            ++len;
        Bits(len, 0);
        return Bits(len + 1, code);
    }
    BitWriter &Se(qint32 v)
    {
        return Ue(v > 0 ? static_cast<quint32>(2 * qint64(v) - 1) : static_cast<quint32>(-2 * qint64(v)));
    }
    BitWriter &Bytes(const QByteArray &b)
    {
        for (char c : b)
            Bits(8, static_cast<quint8>(c));
        return *this;
    }
    // rbsp_trailing_bits: a 1, then zeros to the byte border.
    BitWriter &Trailing()
    {
        Bit(true);
        while (m_used != 0)
            Bit(false);
        return *this;
    }
    // Zeros to the byte border.
    BitWriter &Align()
    {
        while (m_used != 0)
            Bit(false);
        return *this;
    }
    QByteArray Data() const { return m_bytes; }
    int BitCount() const { return m_bytes.size() * 8 - (m_used ? 8 - m_used : 0); }

private:
    QByteArray m_bytes;
    int m_used = 0;  // bits used in the last byte
};

// Inserts the emulation_prevention_three_byte where 00 00 is followed by 00..03.
inline QByteArray EscapeRbsp(const QByteArray &rbsp)
{
    QByteArray out;
    int zeros = 0;
    for (char c : rbsp) {
        const quint8 b = static_cast<quint8>(c);
        if (zeros >= 2 && b <= 3) {
            out.append('\x03');
            zeros = 0;
        }
        out.append(c);
        zeros = b == 0 ? zeros + 1 : 0;
    }
    return out;
}

// 00 00 00 01 + header bytes + escaped payload.
inline QByteArray AnnexBUnit(const QByteArray &header, const QByteArray &rbsp)
{
    return QByteArray("\0\0\0\1", 4) + header + EscapeRbsp(rbsp);
}
