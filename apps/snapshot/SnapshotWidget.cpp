/*
 * Draws the public image over the base widget's painting, which stays bare while the image is
 * null.
 */
#include "apps/snapshot/SnapshotWidget.h"

#include <QPainter>

SnapshotWidget::SnapshotWidget(QWidget *parent) : QWidget(parent) {}

void SnapshotWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_Image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_Image);
}
