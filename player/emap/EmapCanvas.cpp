#include "player/emap/EmapCanvas.h"

#include <QPainter>

#include "player/emap/EmapViewRules.h"

EmapCanvas::EmapCanvas(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

void EmapCanvas::DrawImage(const QImage &image)
{
    m_image = image;
    update();
}

QSize EmapCanvas::GetImageSize() const
{
    return m_image.isNull() ? QSize(0, 0) : EmapViewRules::LogicalSize(m_image.size(), m_image.devicePixelRatio());
}

QPoint EmapCanvas::GetImagePos() const
{
    return EmapViewRules::CentredPos(size(), GetImageSize());
}

void EmapCanvas::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(QRect(GetImagePos(), GetImageSize()), m_image);
}
