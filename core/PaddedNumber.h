#pragma once
// Decimal numbers zero-padded on the left, for sort keys that compare as text: the same text
// QString::arg(value, width, 10, QLatin1Char('0')) gives (a negative number's sign first, then
// zeros up to the width, the sign counted in it), written in place without an allocation.
// Inline: lists write a few of these for every row they load.

#include <QChar>

// The most characters WritePaddedNumber writes for a width of at most that many: a sign and
// the ten digits of the widest int.
constexpr int kPaddedNumberMaxLength = 11;

// Writes value at out, padded with '0' to at least width characters; returns how many were
// written. out has room for qMax(width, kPaddedNumberMaxLength) characters.
inline int WritePaddedNumber(QChar *out, int value, int width)
{
    // The magnitude in unsigned arithmetic: the smallest int has no positive counterpart.
    unsigned int rest = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    int digits = 1;
    for (unsigned int left = rest / 10; left != 0; left /= 10) {
        ++digits;
    }
    int at = 0;
    if (value < 0) {
        out[at++] = QLatin1Char('-');
        --width;
    }
    for (int i = digits; i < width; ++i) {
        out[at++] = QLatin1Char('0');
    }
    at += digits;
    QChar *digit = out + at;
    do {
        *--digit = QLatin1Char(static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    return at;
}
