#include "player/MaskPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <cmath>

namespace MaskPictureFile {

const int kSideMargin = 8;
const int kSpacing = 6;
const int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace MaskPictureFile

QPixmap MaskPicture::Compose(const QString &imagePath, const QString &caption, const QSize &cell,
                             const Look &look, int gapTop)
{
    using namespace MaskPictureFile;
    if (cell.width() <= 0 || cell.height() <= 0) {
        return QPixmap();
    }
    QPixmap image = imagePath.isEmpty() ? QPixmap() : QPixmap(imagePath);
    const QSizeF imageSize = image.isNull() ? QSizeF() : QSizeF(image.size()) / qMax(1, look.imageDpr);
    const int width = qMax(1, cell.width() - 2 * kSideMargin);
    QRect text;
    if (!caption.isEmpty()) {
        text = QFontMetrics(look.font).boundingRect(QRect(0, 0, width, cell.height()), kTextFlags, caption);
        text.setHeight(qMin(text.height(), cell.height()));
    }
    const int textHeight = caption.isEmpty() ? 0 : text.height();
    int imageHeight = image.isNull() ? 0 : static_cast<int>(std::ceil(imageSize.height()));
    if (imageHeight > 0 && textHeight > 0 && imageHeight + kSpacing + textHeight > cell.height()) {
        imageHeight = 0;  // too low for both: the word says it
    }
    if (imageHeight == 0 && textHeight == 0) {
        return QPixmap();
    }
    int height;
    int textTop;
    if (imageHeight > 0) {
        textTop = imageHeight + (textHeight > 0 ? kSpacing : 0);
        height = textTop + textHeight;
    } else {
        // The label centres the picture: with a gap, the word starts that far below the cell's
        // centre (an empty upper half keeps it there); without one the word is centred.
        const int gap = qBound(0, gapTop, qMax(0, cell.height() / 2 - textHeight));
        textTop = gap > 0 ? 2 * gap + textHeight : 0;
        height = textTop + textHeight;
    }
    const int pictureWidth = qMax(width, static_cast<int>(std::ceil(imageSize.width())));
    const qreal dpr = qMax<qreal>(1.0, look.dpr);
    QPixmap picture(static_cast<int>(std::ceil(pictureWidth * dpr)),
                    static_cast<int>(std::ceil(height * dpr)));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (imageHeight > 0) {
        const QRectF target((pictureWidth - imageSize.width()) / 2.0, 0, imageSize.width(),
                            imageSize.height());
        painter.drawPixmap(target, image, QRectF(image.rect()));
    }
    if (textHeight > 0) {
        painter.setFont(look.font);
        painter.setPen(look.color);
        painter.drawText(QRect(0, textTop, pictureWidth, textHeight), kTextFlags, caption);
    }
    return picture;
}

QString MaskPicture::PlainCaption(const QString &tip)
{
    if (!tip.contains(QLatin1Char('<'))) {
        return tip;
    }
    return QTextDocumentFragment::fromHtml(tip).toPlainText();
}
