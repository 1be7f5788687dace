/*
 * Paints a still picture over a black ground and passes dewarp regions on to listeners after
 * storing them.
 */
#include "player/standin/BorvVideoOutWidget.h"

#include <QPainter>

BorvVideoOutWidget::BorvVideoOutWidget(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the background for such a widget, so paintEvent must fill every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void BorvVideoOutWidget::SetStillImage(const QImage &image)
{
    m_image = image;
    update();
}

void BorvVideoOutWidget::SlotUpdateRegionInfo(const FisheyeRegionInfo &region)
{
    m_region = region;
    emit SigRegionInfoUpdated(region);
}

void BorvVideoOutWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Stretches the picture to the whole widget, without keeping its proportions.
        painter.drawImage(rect(), m_image);
    }
}
