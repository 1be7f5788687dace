/*
 * Collects the digits lowest first, then writes sign, zeros and the digits in reverse: -42 at
 * width 5 takes one place for the sign, two zeros and two digits, giving -0042 and returning 5.
 */
#include "core/PaddedNumber.h"

int WritePaddedNumber(QChar *out, int value, int width)
{
    QChar digits[10];
    int count = 0;
    // The magnitude in unsigned arithmetic: the smallest int has no positive counterpart.
    unsigned int rest = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do {
        digits[count++] = QLatin1Char(static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    int at = 0;
    if (value < 0) {
        out[at++] = QLatin1Char('-');
        --width;
    }
    for (int i = count; i < width; ++i) {
        out[at++] = QLatin1Char('0');
    }
    while (count > 0) {
        out[at++] = digits[--count];
    }
    return at;
}
