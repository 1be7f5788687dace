#pragma once
// Advances of texts kept for the whole program: a table that is fitted to its widest name
// measures the same thousands of camera names at every opening, and shaping each text was most
// of that. The answer is QFontMetricsF::horizontalAdvance's for the same font and text on the
// program's screen resolution (the font's substitutions are taken as fixed for the program's
// life). At most kMostKept answers are kept; past that the cache starts again. GUI thread only.

#include <QString>

class QFont;

class TextAdvanceCache
{
public:
    static constexpr int kMostKept = 16384;

    // QFontMetricsF(font).horizontalAdvance(text).
    static qreal Advance(const QFont &font, const QString &text);
    // How many answers are kept now.
    static int Size();
};
