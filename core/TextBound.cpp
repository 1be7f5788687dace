#include "core/TextBound.h"

#include <QString>

namespace TextBoundFile {

// The UTF-8 bytes of the character at i (a surrogate pair counts at its first half, 4 bytes)
// and how many UTF-16 units it takes.
int CharBytes(const QString &text, int i, int *units)
{
    const ushort unit = text.at(i).unicode();
    *units = 1;
    if (unit < 0x80) {
        return 1;
    }
    if (unit < 0x800) {
        return 2;
    }
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        *units = 2;
        return 4;
    }
    // A lone surrogate is written as U+FFFD.
    return 3;
}

}  // namespace TextBoundFile

int TextBound::Utf8Bytes(const QString &text)
{
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        int units = 1;
        bytes += TextBoundFile::CharBytes(text, i, &units);
        i += units;
    }
    return bytes;
}

QString TextBound::Prefix(const QString &text, int maxBytes)
{
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        int units = 1;
        const int size = TextBoundFile::CharBytes(text, i, &units);
        if (bytes + size > maxBytes) {
            return text.left(i);
        }
        bytes += size;
        i += units;
    }
    return text;
}

QString TextBound::FromUtf8(const std::string &bytes, int maxBytes)
{
    size_t read = maxBytes < 0 ? 0 : qMin<size_t>(bytes.size(), size_t(maxBytes));
    // Not inside a character: a sequence cut short would decode to U+FFFD.
    if (read < bytes.size()) {
        size_t back = read;
        while (back > 0 && read - back < 3 && (static_cast<unsigned char>(bytes[back]) & 0xC0) == 0x80) {
            --back;
        }
        if ((static_cast<unsigned char>(bytes[back]) & 0xC0) != 0x80) {
            read = back;
        }
    }
    return Prefix(QString::fromUtf8(bytes.data(), int(read)), maxBytes);
}
