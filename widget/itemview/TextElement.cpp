/*
 * Measures, wraps and paints styled runs, with Font() as the single source of the font for all
 * three. The wrapping is written twice: LayoutText makes a positioned piece per line, while
 * FlowLines walks the same lines and keeps only the end position. Both must use the same wrap
 * mode, line widths and advances, or the height from FlowBottom no longer matches the pieces from
 * LayoutTexts. The two static functions take start as an offset from rect's top-left; LayoutText
 * and FlowLines take absolute positions.
 */
#include "widget/itemview/TextElement.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include "widget/WidgetUtils.h"

TextElement::TextElement(const QString &text, int pixelSize, const QColor &color, QFont::Weight weight,
                         bool underline)
    : m_underline(underline), m_text(text), m_pixelSize(pixelSize), m_color(color), m_weight(weight)
{
}

// A default-constructed QFont is the application font, so it is read afresh at each call. A pixel
// size of 0 or less leaves that font's own size in place.
QFont TextElement::Font() const
{
    QFont font;
    font.setWeight(m_weight);
    if (m_pixelSize > 0) {
        font.setPixelSize(m_pixelSize);
    }
    font.setUnderline(m_underline);
    return font;
}

int TextElement::Width() const
{
    return qCeil(QFontMetricsF(Font()).horizontalAdvance(m_text));
}

int TextElement::Height() const
{
    return m_fixedLineHeight ? m_lineHeight : qCeil(QFontMetricsF(Font()).height());
}

// The flag is kept apart from the value so that a height of 0 also counts as fixed.
void TextElement::SetLineHeight(int height)
{
    m_fixedLineHeight = true;
    m_lineHeight = height;
}

void TextElement::PaintTo(QPainter *painter, const QRect &rect, Qt::Alignment alignment) const
{
    if (!painter) {
        return;
    }
    PainterStyleModifier style(painter, m_weight, m_pixelSize, m_color);
    // Drawn in the family it is measured in: a widget whose font was set with a pixel size keeps
    // its family when the application font changes (a language's font), and a run laid out in one
    // family but drawn in a wider one would be cut in the rectangle made for it.
    QFont font = painter->font();
    const QFont measured = Font();
    font.setFamily(measured.family());
    font.setFamilies(measured.families());
    font.setUnderline(m_underline);
    painter->setFont(font);
    if (m_wrappedLine) {
        // The wrap made the line to fit; its rectangle is its advance, which the glyphs may
        // pass by a pixel or two (a bold "r" at the end): drawn whole, never elided.
        painter->drawText(rect, int(alignment) | Qt::TextDontClip, m_text);
        return;
    }
    // Measured with the painter's font as set above, the one the text is drawn in, not with
    // Width().
    const QRect bounds = painter->boundingRect(rect, int(alignment), m_text);
    QString shown = m_text;
    // One pixel of slack: in a rectangle 100 wide, a text of 101 is drawn whole and one of 102 is
    // elided to 100.
    if (bounds.width() > rect.width() + 1) {
        shown = painter->fontMetrics().elidedText(m_text, Qt::ElideRight, rect.width(), int(alignment));
    }
    painter->drawText(rect, int(alignment), shown);
}

TextElement::Pieces TextElement::LayoutText(const QRect &rect, QPoint start, int lineHeight) const
{
    Pieces pieces;
    const QFont font = Font();
    QTextLayout layout(m_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    int x = start.x();
    int y = start.y();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // right() + 1 is the exclusive right edge: a rect with left 10 and width 100 has right()
        // 109, so a start at x 40 leaves 110 - 40 = 70 for the first line. A start beyond the edge
        // gives 0 instead of a negative width.
        line.setLineWidth(qMax(rect.right() + 1 - x, 0));
        const QString text = m_text.mid(line.textStart(), line.textLength());
        const int width = metrics.horizontalAdvance(text);
        // The piece takes over the style but no fixed line height; the height it is given is that
        // of its rectangle.
        auto piece = QSharedPointer<TextElement>::create(text, m_pixelSize, m_color, QFont::Weight(m_weight),
                                                         m_underline);
        piece->m_wrappedLine = true;
        pieces.append(qMakePair(QRect(x, y, width, lineHeight), piece));
        // Only the first line begins at start; the following ones use rect's full width.
        x = rect.left();
        y += lineHeight;
    }
    layout.endLayout();
    return pieces;
}

TextElement::Pieces TextElement::LayoutTexts(const QList<QSharedPointer<TextElement>> &runs,
                                             const QRect &rect, int lineHeight, QPoint start)
{
    Pieces pieces;
    int x = rect.left() + start.x();
    int y = rect.top() + start.y();
    for (const auto &run : runs) {
        if (!run) {
            continue;
        }
        pieces += run->LayoutText(rect, QPoint(x, y), lineHeight);
        if (!pieces.isEmpty()) {
            // A piece at x 10 with width 30 has right() 39, so the next run starts at 40 on the
            // same line. A piece of width 0 leaves x where it was. The next run's first line then
            // gets only the room left on this line.
            x = pieces.last().first.right() + 1;
            y = pieces.last().first.top();
        }
    }
    return pieces;
}

// at goes in as the absolute start and comes out on the last line, whose top stays its y. Without
// measureEnd its x is just that line's start, so it is no place for another run to continue from.
// With no lines it is left untouched.
int TextElement::FlowLines(const QRect &rect, QPoint *at, int lineHeight, bool measureEnd) const
{
    const QFont font = Font();
    QTextLayout layout(m_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int x = at->x();
    int y = at->y();
    QPoint lastStart = *at;
    int lastFrom = 0;
    int lastLength = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Has to stay the same width as in LayoutText, or the lines break elsewhere and the count
        // differs.
        line.setLineWidth(qMax(rect.right() + 1 - x, 0));
        lastStart = QPoint(x, y);
        lastFrom = line.textStart();
        lastLength = line.textLength();
        ++lines;
        x = rect.left();
        y += lineHeight;
    }
    layout.endLayout();
    if (lines > 0) {
        const int width =
            measureEnd ? QFontMetrics(font).horizontalAdvance(m_text.mid(lastFrom, lastLength)) : 0;
        *at = QPoint(lastStart.x() + width, lastStart.y());
    }
    return lines;
}

int TextElement::FlowBottom(const QList<QSharedPointer<TextElement>> &runs, const QRect &rect, int lineHeight,
                            QPoint start)
{
    QPoint at(rect.left() + start.x(), rect.top() + start.y());
    int bottom = -1;
    for (int i = 0; i < runs.size(); ++i) {
        if (!runs[i]) {
            continue;
        }
        // Measuring an advance costs time, so it is skipped for the last run in the list, after
        // which nothing flows.
        const bool continued = i + 1 < runs.size();
        if (runs[i]->FlowLines(rect, &at, lineHeight, continued) > 0) {
            // at.y() is the top of the run's last line: from top 0 with lines of 20, three lines
            // end with a top of 40 and a bottom of 60.
            bottom = at.y() + lineHeight;
        }
    }
    return bottom;
}

// Bits 16 to 31 hold the pixel size, 1 to 8 the weight and bit 0 the underline: 12 pixels, weight
// 50, underlined gives 786432 + 100 + 1 = 786533. A size of -1 is packed as 65535. Colour is left
// out because it does not move line breaks.
quint32 TextElement::LayoutStyle() const
{
    return (quint32(quint16(m_pixelSize)) << 16) | (quint32(quint8(m_weight)) << 1) | (m_underline ? 1u : 0u);
}
