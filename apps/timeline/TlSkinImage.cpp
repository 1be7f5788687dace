#include "apps/timeline/TlSkinImage.h"

#include <QPainter>
#include <QPixmapCache>

#include "widget/WidgetUtils.h"

namespace TlSkinImageFile {

// The image stretched over a widget of that size at that pixel ratio, drawn as the widget would
// draw it and kept in Qt's pixmap cache (bounded: a window resized through many heights does not
// keep a picture of each): every window paints the same few pieces at the same sizes.
QPixmap Stretched(const QString &path, const QSize &size, qreal ratio)
{
    const QString key =
        QStringLiteral("TlSkinImage:%1@%2x%3@%4").arg(path).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap stretched;
    if (QPixmapCache::find(key, &stretched)) {
        return stretched;
    }
    const QPixmap image = LoadSkinPixmap(path);
    if (!image.isNull() && !size.isEmpty()) {
        stretched = QPixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
        stretched.setDevicePixelRatio(ratio);
        stretched.fill(Qt::transparent);
        QPainter painter(&stretched);
        // Stretched smoothly, as a style sheet draws a border-image.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(0, 0), size), image);
    }
    QPixmapCache::insert(key, stretched);
    return stretched;
}

}  // namespace TlSkinImageFile

TlSkinImage::TlSkinImage(QWidget *parent, const QString &imagePath) : QWidget(parent), m_imagePath(imagePath)
{
}

TlSkinImage::TlSkinImage(QWidget *parent, const QColor &fill) : QWidget(parent), m_fill(fill)
{
}

void TlSkinImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_fill.isValid()) {
        painter.fillRect(rect(), m_fill);
        return;
    }
    const QPixmap stretched = TlSkinImageFile::Stretched(m_imagePath, size(), devicePixelRatioF());
    if (!stretched.isNull()) {
        painter.drawPixmap(0, 0, stretched);
    }
}
