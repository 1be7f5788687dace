/*
 * Paints the exposed part of a borrowed picture, stretched to fill the widget.
 */
#include "apps/snapshot/SnapshotImgWidget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

SnapshotImgWidget::SnapshotImgWidget(QWidget *parent) : QWidget(parent)
{
    // Qt then skips erasing the background before paintEvent, which covers the exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SnapshotImgWidget::paintEvent(QPaintEvent *event)
{
    if (!m_image || m_image->isNull()) {
        return;
    }
    QPainter painter(this);
    // Only the exposed part is drawn: a pan or a zoom step repaints what changed.
    const QRect target = event->rect().intersected(rect());
    if (target.isEmpty() || width() <= 0 || height() <= 0) {
        return;
    }
    // Picture pixels per widget pixel: a 1920-wide picture in a 960-wide widget gives 2, so an
    // exposed strip at x 100, 50 wide, reads from x 200, 100 wide.
    const double sx = double(m_image->width()) / width();
    const double sy = double(m_image->height()) / height();
    const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
    painter.drawImage(QRectF(target), *m_image, source);
}
