/*
 * Breaks a text into lines and paints them itself at a set line height, with an optional info icon
 * after the last line. LayoutText is the one source of lines: heightForWidth, LineNum,
 * IsNewLineForInfoIcon and paintEvent call it, so measured and painted lines agree for the same
 * width. Lines are not cached but computed anew on each call. The icon is a child widget that
 * paintEvent moves into place.
 */
#include "widget/label/BorvWordWrapLabel.h"

#include <QPainter>
#include <QTextLayout>

#include "skin/Skin.h"
#include "widget/label/BorvInfoIcon.h"

BorvWordWrapLabel::BorvWordWrapLabel(const QString &text, QWidget *parent, bool withInfoIcon)
    : QFrame(parent), m_hasInfoIcon(withInfoIcon)
{
    if (withInfoIcon) {
        m_infoIcon = new BorvInfoIcon(this);
        // Not in a layout: it takes its minimum size, which the line computations measure.
        m_infoIcon->resize(m_infoIcon->minimumSize());
        m_infoIcon->show();
    }
    SetText(text);
    m_lineHeightSet = true;
    m_lineHeight = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DEFAULT_LINE_HEIGHT);
}

BorvWordWrapLabel::BorvWordWrapLabel(QWidget *parent) : BorvWordWrapLabel(QString(), parent, false)
{
}

QString BorvWordWrapLabel::Text() const
{
    return m_text;
}

void BorvWordWrapLabel::SetText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    updateGeometry();
    update();
}

int BorvWordWrapLabel::LineHeight() const
{
    return m_lineHeightSet ? m_lineHeight : fontMetrics().lineSpacing();
}

void BorvWordWrapLabel::SetLineHeight(int height)
{
    m_lineHeight = height;
    m_lineHeightSet = true;
}

void BorvWordWrapLabel::SetSmartLineBreak(bool on)
{
    m_smartLineBreak = on;
}

void BorvWordWrapLabel::SetInfoIconToolTip(const QString &tip)
{
    if (m_infoIcon) {
        m_infoIcon->setToolTip(tip);
    }
}

bool BorvWordWrapLabel::hasHeightForWidth() const
{
    return true;
}

// Gives one entry per line: the baseline point and the line's text. top is the upper edge of the
// first line; an empty text gives no lines.
BorvWordWrapLabel::Layout BorvWordWrapLabel::LayoutText(int width, const QString &text, int top) const
{
    Layout result;
    if (text.isEmpty()) {
        return result;
    }
    const QFontMetrics metrics(font());
    const int lineHeight = LineHeight();
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width decides where the line breaks, so it is set before start and length are read.
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength());
        // Centres the glyphs in the line: height 20, ascent 12 and descent 4 give 27 / 2 = 13, so
        // they span 1 to 17.
        const int baseline = top + (lineHeight + metrics.ascent() - metrics.descent() - 1) / 2;
        result.append(Line(QPoint(0, baseline), part));
        top += lineHeight;
    }
    layout.endLayout();
    return result;
}

BorvWordWrapLabel::Layout BorvWordWrapLabel::LayoutText(int width) const
{
    Layout result = LayoutText(width, m_text, 0);
    if (!m_smartLineBreak || result.size() <= 1) {
        return result;
    }
    // The ideographic full stop U+3002 needs no space after it. Only the first separator found in
    // the text is tried.
    const QString separators[] = {QStringLiteral(". "), QString(QChar(0x3002))};
    for (const QString &separator : separators) {
        if (!m_text.contains(separator)) {
            continue;
        }
        QStringList parts = m_text.split(separator, Qt::KeepEmptyParts);
        for (int i = 0; i < parts.size() - 1; ++i) {
            // split drops the separator, so each part but the last gets it back: "A. B" becomes
            // "A. " and "B".
            parts[i] += separator;
        }
        // Starting each sentence on a new line is accepted only if it takes no more lines than
        // plain wrapping; otherwise SmartLayout returns nothing and the plain lines stay.
        const Layout smart = SmartLayout(width, parts, result.size(), 0);
        if (!smart.isEmpty()) {
            result = smart;
        }
        break;
    }
    return result;
}

BorvWordWrapLabel::Layout BorvWordWrapLabel::SmartLayout(int width, const QStringList &parts, int maxLines,
                                                         int top) const
{
    Layout result;
    const int lineHeight = LineHeight();
    for (const QString &part : parts) {
        // Each part starts below the lines already placed: after 2 lines of height 20, at top +
        // 40.
        result.append(LayoutText(width, part, top + result.size() * lineHeight));
        if (result.size() > maxLines) {
            result.clear();
            break;
        }
    }
    return result;
}

bool BorvWordWrapLabel::IsNewLineForInfoIcon(int width) const
{
    // An icon wider than the label would not fit on a line of its own either, so none is added.
    if (!m_infoIcon || m_infoIcon->width() > width) {
        return false;
    }
    const Layout lines = LayoutText(width);
    if (lines.isEmpty()) {
        return true;
    }
    // In a width of 190, a last line of 180 and an icon of 16 need 196, so the icon goes below.
    return width < fontMetrics().horizontalAdvance(lines.last().second) + m_infoIcon->width();
}

int BorvWordWrapLabel::LineNum() const
{
    return LayoutText(width()).size() + (IsNewLineForInfoIcon(width()) ? 1 : 0);
}

int BorvWordWrapLabel::heightForWidth(int width) const
{
    return LayoutText(width).size() * LineHeight() + (IsNewLineForInfoIcon(width) ? LineHeight() : 0);
}

void BorvWordWrapLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const Layout lines = LayoutText(width());
    const int lineHeight = LineHeight();
    // Centres the lines vertically, counting the icon's own line; a block taller than the label
    // starts at its top edge.
    const int offset = qMax((height() - LineNum() * lineHeight) / 2, 0);
    for (const Line &line : lines) {
        painter.drawText(line.first.x(), line.first.y() + offset, line.second);
    }
    if (!m_infoIcon) {
        return;
    }
    if (IsNewLineForInfoIcon(width())) {
        m_infoIcon->move(0, offset + lineHeight * lines.size());
    } else if (!lines.isEmpty()) {
        m_infoIcon->move(fontMetrics().horizontalAdvance(lines.last().second) + 1,
                         offset + lineHeight * (lines.size() - 1));
    } else {
        // No text and an icon wider than the label: the icon keeps the first line's place.
        m_infoIcon->move(0, offset);
    }
}
