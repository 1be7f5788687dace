/*
 * Splits a binary message into a text header and the media bytes behind it, and answers look-ups
 * in that header. Parse checks the header's length, then records where each key and value lies in
 * the message instead of copying them. Find compares keys against those places, and both Value and
 * Number go through it before they read the bytes. The places mean something only together with
 * the message they were taken from, so Parse stores the message before its own look-up of "msec",
 * and Drop clears both together.
 */
#include "media/ws/WsPackageData.h"

#include <QUrl>
#include <cstring>
#include <limits>

namespace WsPackageData_ {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A whole number of 64 bits from `text`, as QString::toLongLong reads one in base 10.
bool ParseNumber(const char *text, int length, qint64 &out)
{
    int begin = 0;
    int end = length;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Blanks alone or a lone sign leave no digits and fail here. A blank between sign and digits
    // fails in the loop below.
    if (begin == end)
        return false;
    // Gathered as a negative number, whose range is the larger one.
    const qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (int i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With -922337203685477580
        // gathered, a digit 8 passes and lands exactly on the lowest value; for a digit 9 the
        // bound becomes -922337203685477579 and the number is refused.
        if (value < (lowest + digit) / 10)
            return false;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart: 9223372036854775808 is refused, the same
        // digits with a minus are accepted.
        if (value == lowest)
            return false;
        value = -value;
    }
    out = value;
    return true;
}

}  // namespace WsPackageData_

const unsigned char *WsPackageData::Fill4CharToInt(const unsigned char *in, quint32 &out)
{
    if (!in)
        return nullptr;
    // Each byte is widened to unsigned first; a byte of 128 or more shifted by 24 as an int would
    // run into the sign bit. Bytes 0, 0, 1, 2 give 258.
    out = (quint32(in[0]) << 24) | (quint32(in[1]) << 16) | (quint32(in[2]) << 8) | quint32(in[3]);
    return in + 4;
}

bool WsPackageData::Parse(const QByteArray &message, WsPackageData &package)
{
    package = WsPackageData();
    if (message.size() < 4)
        return false;
    quint32 headerEnd = 0;
    Fill4CharToInt(reinterpret_cast<const unsigned char *>(message.constData()), headerEnd);
    // Compared as unsigned, so a huge length cannot turn negative and slip through. A value of
    // exactly 4 is a valid, empty header.
    if (headerEnd < 4 || headerEnd > quint32(message.size()))
        return false;
    const char *text = message.constData();
    const void *nul = memchr(text + 4, '\0', headerEnd - 4);
    // A NUL only shortens the text that is split; the read offset is still set from the header
    // end, so bytes between the two are passed over.
    const int end = nul ? int(static_cast<const char *>(nul) - text) : int(headerEnd);
    for (int begin = 4; begin < end && package.m_pairs.size() < kMaxPairs;) {
        const void *amp = memchr(text + begin, '&', size_t(end - begin));
        const int stop = amp ? int(static_cast<const char *>(amp) - text) : end;
        // Empty pairs ("&&") are no keys, as in a URL query.
        if (stop > begin) {
            const void *eq = memchr(text + begin, '=', size_t(stop - begin));
            // The first "=" splits, so "a=1=2" has the value "1=2". For "a=1&b" the places are key
            // 4, value 6 of length 1, then key 8 and an empty value at 9.
            const int split = eq ? int(static_cast<const char *>(eq) - text) : stop;
            const int value = eq ? split + 1 : stop;
            package.m_pairs.append(Pair{begin, split - begin, value, stop - value});
        }
        begin = stop + 1;
    }
    package.data = message;
    package.offset = int(headerEnd);
    package.Number(QLatin1String("msec"), package.msec);
    // A missing or unreadable "msec" does not fail the parse; the time then stays 0.
    return true;
}

void WsPackageData::Drop()
{
    data.clear();
    offset = 0;
    m_pairs.clear();
}

int WsPackageData::Find(QLatin1String key) const
{
    const char *text = data.constData();
    for (int i = 0; i < m_pairs.size(); ++i) {
        const Pair &pair = m_pairs[i];
        // The places are those of the message parsed: data put in its stead has no header.
        if (pair.value + pair.valueLength > data.size())
            return -1;
        // Lengths are compared first, so a key that is merely the beginning of another does not
        // match.
        if (pair.keyLength == key.size() && memcmp(text + pair.key, key.data(), size_t(key.size())) == 0)
            return i;
    }
    return -1;
}

QString WsPackageData::Value(QLatin1String key) const
{
    const int index = Find(key);
    if (index < 0)
        return QString();
    const char *raw = data.constData() + m_pairs[index].value;
    const int length = m_pairs[index].valueLength;
    // Decoding comes after the split, so an encoded "&" or "=" inside a value does not break the
    // pair apart.
    if (memchr(raw, '%', size_t(length)))
        return QUrl::fromPercentEncoding(QByteArray(raw, length));
    return QString::fromUtf8(raw, length);
}

bool WsPackageData::Number(QLatin1String key, qint64 &out) const
{
    const int index = Find(key);
    if (index < 0)
        return false;
    // Read in place: a QByteArray over the message's bytes would itself be an allocation.
    const char *raw = data.constData() + m_pairs[index].value;
    const int length = m_pairs[index].valueLength;
    if (memchr(raw, '%', size_t(length))) {
        // Encoded signs and digits count too: "%2D5" is read as -5.
        const QByteArray decoded = QUrl::fromPercentEncoding(QByteArray(raw, length)).toUtf8();
        return WsPackageData_::ParseNumber(decoded.constData(), decoded.size(), out);
    }
    return WsPackageData_::ParseNumber(raw, length, out);
}

QStringList WsPackageData::Keys() const
{
    QStringList keys;
    for (const Pair &pair : m_pairs)
        keys << QString::fromUtf8(data.constData() + pair.key, pair.keyLength);
    return keys;
}
