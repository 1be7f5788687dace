#pragma once
// A styled run of text for a list row: its own pixel size (-1: the skin's normal size when
// painting), weight, colour (invalid: the painter's pen stays) and underline. It measures itself
// with font metrics, paints itself into a rectangle elided at the right, and breaks into wrapped
// lines; several runs flow one after another, each continuing on the line where the previous
// one ended. Rows receive their texts as shared runs from getters; a null run means no text.
// Any thread that may use fonts (the GUI thread in practice).

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <functional>

class QModelIndex;
class QPainter;

class TextElement
{
public:
    TextElement(const QString &text, int pixelSize, const QColor &color, QFont::Weight weight,
                bool underline);

    const QString &Text() const { return m_text; }
    int PixelSize() const { return m_pixelSize; }
    const QColor &Color() const { return m_color; }
    int Weight() const { return m_weight; }
    bool Underline() const { return m_underline; }

    // The application font with the run's weight, pixel size and underline.
    QFont Font() const;
    // Width of the text in Font(), rounded up.
    int Width() const;
    // The fixed line height when set, else Font()'s height rounded up.
    int Height() const;
    void SetLineHeight(int height);

    // Draws the run in the family of Font() (the one it measures with, whatever the painter's);
    // the whole text when its bounding width is at most rect's width + 1, else elided at the
    // right to rect's width. A line LayoutText made is drawn whole, unclipped.
    void PaintTo(QPainter *painter, const QRect &rect, Qt::Alignment alignment) const;

    using Pieces = QList<QPair<QRect, QSharedPointer<TextElement>>>;
    // Wraps the run at word boundaries (inside a word only when it alone is too long): the first
    // line starts at start, the following ones at rect's left, each lineHeight lower; every piece
    // is exactly as wide as its text's advance. Height is not limited by rect.
    Pieces LayoutText(const QRect &rect, QPoint start, int lineHeight) const;
    // Flows runs from rect's top-left + start, each continuing right after the previous one.
    static Pieces LayoutTexts(const QList<QSharedPointer<TextElement>> &runs, const QRect &rect,
                              int lineHeight, QPoint start);
    // The bottom + 1 of the last piece LayoutTexts gives for the same arguments, -1 when it gives
    // none; no pieces are made and only a line another run continues after is measured.
    static int FlowBottom(const QList<QSharedPointer<TextElement>> &runs, const QRect &rect, int lineHeight,
                          QPoint start);
    // What the run's wrapping depends on besides its text and the application font: pixel size,
    // weight and underline packed into one value.
    quint32 LayoutStyle() const;

private:
    // LayoutText's lines without their pieces: returns how many there are and moves *at to the
    // right end of the last one (measured only when measureEnd).
    int FlowLines(const QRect &rect, QPoint *at, int lineHeight, bool measureEnd) const;

    bool m_underline;
    QString m_text;
    int m_pixelSize;
    QColor m_color;
    int m_weight;
    bool m_fixedLineHeight = false;
    int m_lineHeight = 0;
    bool m_wrappedLine = false;
};

using TextElementPtr = QSharedPointer<TextElement>;
using TextGetter = std::function<TextElementPtr(const QModelIndex &)>;
