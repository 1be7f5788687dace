#include "apps/appcenter/PointButton.h"

#include <QPainter>

#include "skin/CursorMgr.h"

PointButton::PointButton(QWidget *parent) : QPushButton(parent)
{
    setCheckable(true);
    setFixedSize(9, 9);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
}

void PointButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(0x00, 0x79, 0xBC) : QColor(0xA8, 0xAB, 0xAD));
    painter.drawEllipse(QRect(0, 0, 8, 8));
}
