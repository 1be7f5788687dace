/*
 * Keeps two images: the source the caller gave and the drawn image derived from it, which painting
 * only has to copy to the screen. SetCustomImage stores the source and has Render build the drawn
 * image for the current size and pixel ratio; resizeEvent sends the stored source through the same
 * path again. While the source is null, paintEvent falls back to the picture loaded by SetPicture,
 * and without one to the style.
 */
#include "desktop/icon/AppIconImage.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

AppIconImage::AppIconImage(QWidget *parent) : QWidget(parent)
{
    // Clicks and hovering pass to the widget beneath, so the image never gets in the way of the
    // icon it lies on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIconImage::SetPicture(const QString &path)
{
    // The same path again costs neither a load nor a repaint, even when its picture came out null.
    if (path == m_picturePath) {
        return;
    }
    m_picturePath = path;
    // Read once per path for the process and shared with every icon (and any other image of the
    // kit) showing it; the pixel ratio it is given does not change the picture: it is stretched
    // over the whole widget.
    m_picture = path.isEmpty() ? QPixmap() : LoadSkinPixmap(path);
    update();
}

void AppIconImage::SetCustomImage(QImage image, bool framed)
{
    // The parameter is a value, so resizeEvent can pass m_source itself: the argument is a shared
    // copy that is moved back into the member.
    m_source = std::move(image);
    m_framed = framed;
    if (m_source.isNull()) {
        m_drawn = QImage();
    } else {
        Skin *skin = GetSkinInstance();
        // The border width and the colours are read from the skin at each rendering and passed in,
        // so Render depends on its arguments alone.
        m_drawn = Render(m_source, framed, size(), devicePixelRatioF(),
                         skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CUSTOM_IMG_BORDER_WIDTH),
                         skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR),
                         skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR));
    }
    update();
}

QImage AppIconImage::Render(const QImage &source, bool framed, const QSize &size, qreal dpr, int border,
                            const QColor &background, const QColor &frame)
{
    if (source.isNull()) {
        return QImage();
    }
    const int w = size.width();
    const int h = size.height();
    // The target counts device pixels: a widget of 48 x 48 at ratio 1.5 gets an image of 72 x 72.
    const QSize target(qRound(dpr * w), qRound(dpr * h));
    // An unframed source that already has the device size is returned untouched, which spares it a
    // resampling.
    if (!framed && source.size() == target) {
        return source;
    }
    if (target.isEmpty()) {
        return QImage();
    }
    QImage drawn(target, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter works in logical pixels, so w, h and the border
    // are used unscaled below.
    drawn.setDevicePixelRatio(dpr);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int b = framed ? border : 0;
    // Example: a framed 200 x 100 source in a 48 x 48 widget with border 2 is fitted into 44 x 44
    // as 44 x 22, at left 23 - 21 = 2 and top 23 - 10 = 13.
    const QSize fitted = source.size().scaled(QSize(w - 2 * b, h - 2 * b), Qt::KeepAspectRatio);
    const int left = (w - 1) / 2 - (fitted.width() - 1) / 2;
    const int top = (h - 1) / 2 - (fitted.height() - 1) / 2;
    if (framed) {
        const int right = left + fitted.width() - 1;
        const int bottom = top + fitted.height() - 1;
        QPen pen(frame, b, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(background);
        // The pen is centred on the rectangle's outline, so the outline lies half a border outside
        // the image. In the example it starts at (1, 12), and the 2 wide stroke covers columns 0
        // and 1, ending where the image begins.
        const QPoint from(left - (b + 1) / 2, top - (b + 1) / 2);
        const QPoint to(right + b / 2, bottom + b / 2);
        painter.drawRect(QRect(from, to));
    }
    // Drawn after the frame, since the brush also fills the area under the image; the background
    // stays visible through transparent pixels of the source.
    painter.drawImage(QRect(left, top, fitted.width(), fitted.height()), source);
    return drawn;
}

void AppIconImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_source.isNull() && !m_picture.isNull()) {
        // Drawn as a style sheet draws a border image without borders: stretched, smooth.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        qDrawBorderPixmap(&painter, rect(), QMargins(), m_picture, m_picture.rect(), QMargins(),
                          QTileRules(Qt::StretchTile));
        return;
    }
    if (m_source.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        // A plain QWidget subclass that overrides paintEvent gets its style-sheet background only
        // by drawing this primitive itself.
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width(), height()), m_drawn);
}

void AppIconImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Starts from the source and not from the drawn image, so repeated resizes do not add up
    // scaling losses.
    SetCustomImage(m_source, m_framed);
}
