#pragma once
// Decimal numbers zero-padded on the left, for sort keys that compare as text: the same text
// QString::arg(value, width, 10, QLatin1Char('0')) gives (a negative number's sign first, then
// zeros up to the width, the sign counted in it), written in place without an allocation.

#include <QChar>

// The most characters WritePaddedNumber writes for a width of at most that many: a sign and
// the ten digits of the widest int.
constexpr int kPaddedNumberMaxLength = 11;

// Writes value at out, padded with '0' to at least width characters; returns how many were
// written. out has room for qMax(width, kPaddedNumberMaxLength) characters.
int WritePaddedNumber(QChar *out, int value, int width);
