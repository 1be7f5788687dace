/*
 * A checkable button that looks like a flat menu entry and draws a tick at its left edge while
 * checked.
 */
#include "widget/standin/BorvTickButton.h"

#include <QPainter>

BorvTickButton::BorvTickButton(QWidget *parent) : BorvBaseButton(parent, false)
{
    setCheckable(true);
    // The 24 pixel left padding keeps the text clear of the tick, whose points lie between x 7 and
    // 16.
    setStyleSheet(
        QStringLiteral("QPushButton{border: none; background: transparent; text-align: left; "
                       "padding-left: 24px; color: #36434D;} QPushButton:hover{background: #DFEBF2;}"));
}

void BorvTickButton::paintEvent(QPaintEvent *event)
{
    // The base paints first so that the tick lands on top.
    BorvBaseButton::paintEvent(event);
    if (!isChecked()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x19, 0xA1, 0xFF), 2));
    const int y = height() / 2;
    // At height 28, y is 14 and the tick runs (7, 14), (10, 17), (16, 10).
    painter.drawPolyline(QPolygon({QPoint(7, y), QPoint(10, y + 3), QPoint(16, y - 4)}));
}
