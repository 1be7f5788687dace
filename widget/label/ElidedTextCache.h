#pragma once
// Texts elided to a width, kept for the whole program: windows open again and again with the same
// titles, captions and entries at the same widths, and eliding lays the text out each time. The
// answer is QFontMetrics::elidedText's for the same font, resolution, text, mode and width (the
// font's substitutions are taken as fixed for the program's life). At most a few thousand answers
// are kept; past that the cache starts again. GUI thread only.

#include <QString>

class QFont;
class QPainter;
class QWidget;

class ElidedTextCache
{
public:
    // The text elided with the widget's font metrics.
    static QString Elide(const QWidget *widget, const QString &text, int width,
                         Qt::TextElideMode mode = Qt::ElideRight);
    // The text elided with the painter's font metrics (its font on its device).
    static QString Elide(const QPainter *painter, const QString &text, int width,
                         Qt::TextElideMode mode = Qt::ElideRight);
    // How many answers are kept now.
    static int Size();
};
