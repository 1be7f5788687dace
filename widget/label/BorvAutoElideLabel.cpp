/*
 * Each paint recomputes the elided text from the full text that QLabel still holds, so a resize
 * needs no handling of its own.
 */
#include "widget/label/BorvAutoElideLabel.h"

#include <QPainter>

#include "widget/WidgetUtils.h"

BorvAutoElideLabel::BorvAutoElideLabel(QWidget *parent, const bool &autoTooltip)
    : QLabel(parent), m_autoTooltip(autoTooltip)
{
    setMinimumSize(0, 32);
}

QString BorvAutoElideLabel::GetPaintText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, width());
}

void BorvAutoElideLabel::UpdateTooltip()
{
    const QString full = text();
    // An empty string removes the tooltip, so a label widened until its text fits loses it at the
    // next paint.
    setToolTip(GetPaintText() == full ? QString() : PlainToolTip(full));
}

void BorvAutoElideLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()), GetPaintText());
    if (m_autoTooltip) {
        UpdateTooltip();
    }
}
