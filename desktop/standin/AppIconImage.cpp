#include "desktop/standin/AppIconImage.h"

#include <QPainter>
#include <QStyleOption>

AppIconImage::AppIconImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIconImage::SetCustomImage(const QImage &image, bool border)
{
    m_custom = image;
    m_border = border;
    update();
}

void AppIconImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_custom.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = m_border ? rect().adjusted(2, 2, -2, -2) : rect();
    if (m_border) {
        painter.fillRect(rect(), QColor(255, 255, 255, 200));
    }
    painter.drawImage(area, m_custom);
}
