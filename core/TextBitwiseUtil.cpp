/*
 * Tests and edits flag texts in place and converts them to and from the bits of an int.
 * Single-position calls share one bounds check and the list forms go through them, while the mask
 * forms stop at the shorter text.
 */
#include "core/TextBitwiseUtil.h"

#include <algorithm>

namespace TextBitwiseUtilFile {
const QChar kSet = QLatin1Char('1');
const QChar kClear = QLatin1Char('0');

// A negative position or one equal to the size is outside, so an empty text has no valid position.
bool Inside(const QString &flags, int pos)
{
    return pos >= 0 && pos < flags.size();
}
}  // namespace TextBitwiseUtilFile

QString TextBitwiseUtil::GetAllZeroText(int length)
{
    // A negative length gives an empty text.
    return QString(std::max(length, 0), TextBitwiseUtilFile::kClear);
}

bool TextBitwiseUtil::HasAnyFlags(const QString &flags)
{
    return flags.contains(TextBitwiseUtilFile::kSet);
}

bool TextBitwiseUtil::IsFlag(const QString &flags, int pos)
{
    // The bounds check must come first, since at() requires a valid index.
    return TextBitwiseUtilFile::Inside(flags, pos) && flags.at(pos) == TextBitwiseUtilFile::kSet;
}

bool TextBitwiseUtil::IsFlags(const QString &a, const QString &b)
{
    const int length = std::min(a.size(), b.size());
    for (int i = 0; i < length; ++i) {
        if (a.at(i) == TextBitwiseUtilFile::kSet && b.at(i) == TextBitwiseUtilFile::kSet)
            return true;
    }
    return false;
}

bool TextBitwiseUtil::IsFlags(const QString &flags, const QList<int> &positions)
{
    for (int pos : positions) {
        if (IsFlag(flags, pos))
            return true;
    }
    return false;
}

void TextBitwiseUtil::SetFlag(QString &flags, int pos)
{
    if (TextBitwiseUtilFile::Inside(flags, pos))
        flags[pos] = TextBitwiseUtilFile::kSet;
}

void TextBitwiseUtil::ClearFlag(QString &flags, int pos)
{
    if (TextBitwiseUtilFile::Inside(flags, pos))
        flags[pos] = TextBitwiseUtilFile::kClear;
}

void TextBitwiseUtil::SetFlags(QString &flags, const QString &mask)
{
    const int length = std::min(flags.size(), mask.size());
    // A "0" in the mask leaves its flag alone: "1000" with mask "011" becomes "1110".
    for (int i = 0; i < length; ++i) {
        if (mask.at(i) == TextBitwiseUtilFile::kSet)
            flags[i] = TextBitwiseUtilFile::kSet;
    }
}

void TextBitwiseUtil::ClearFlags(QString &flags, const QString &mask)
{
    const int length = std::min(flags.size(), mask.size());
    // Only "1" in the mask clears: "1110" with mask "011" becomes "1000".
    for (int i = 0; i < length; ++i) {
        if (mask.at(i) == TextBitwiseUtilFile::kSet)
            flags[i] = TextBitwiseUtilFile::kClear;
    }
}

void TextBitwiseUtil::SetFlags(QString &flags, const QList<int> &positions)
{
    for (int pos : positions)
        SetFlag(flags, pos);
}

void TextBitwiseUtil::ClearFlags(QString &flags, const QList<int> &positions)
{
    for (int pos : positions)
        ClearFlag(flags, pos);
}

QString TextBitwiseUtil::BitFlagToString(int bits)
{
    // Unsigned, so that testing bit 31 involves no sign; -1 gives 32 ones, and 5 gives "101" and
    // then 29 zeros.
    const unsigned int value = static_cast<unsigned int>(bits);
    QString flags = GetAllZeroText(32);
    for (int i = 0; i < 32; ++i) {
        if (value & (1u << i))
            flags[i] = TextBitwiseUtilFile::kSet;
    }
    return flags;
}

int TextBitwiseUtil::StringToBitFlag(const QString &flags)
{
    // The reverse of BitFlagToString: position i is bit i; positions from 32 on have no bit.
    unsigned int value = 0;
    // A shorter text leaves the higher bits zero: "0101" sets bits 1 and 3, giving 10.
    const int length = std::min(flags.size(), 32);
    for (int i = 0; i < length; ++i) {
        if (flags.at(i) == TextBitwiseUtilFile::kSet)
            value |= 1u << i;
    }
    return static_cast<int>(value);
}
