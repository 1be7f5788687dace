/*
 * Measures the unwrapped text before setting it; the extra pixel leaves room for the full advance.
 */
#include "widget/label/PlainWrapLabel.h"

PlainWrapLabel::PlainWrapLabel(QWidget *parent, int maxMinWidth) : QLabel(parent), m_maxMinWidth(maxMinWidth)
{
    setWordWrap(true);
}

void PlainWrapLabel::SetText(const QString &text)
{
    const int w = fontMetrics().horizontalAdvance(text) + 1;
    setMinimumWidth(qMin(m_maxMinWidth, w));
    QLabel::setText(text);
}
