#include "player/MaskPicture.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace MaskPictureFile {

const int kSideMargin = 8;
const int kSpacing = 6;
const int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
// Pictures kept: a layout's cells mostly share a few sizes and states.
const size_t kKept = 8;

// What a picture is drawn from.
struct Recipe
{
    QString imagePath;
    QString caption;
    QSize cell;
    QFont font;
    QRgb color = 0;
    qreal dpr = 1.0;
    int imageDpr = 1;
    int gapTop = 0;

    bool operator==(const Recipe &other) const
    {
        return cell == other.cell && gapTop == other.gapTop && color == other.color && dpr == other.dpr &&
               imageDpr == other.imageDpr && caption == other.caption && imagePath == other.imagePath &&
               font == other.font;
    }
};

using Kept = std::vector<std::pair<Recipe, QPixmap>>;
// Let go with the application, before the window system it was drawn for.
Kept *g_kept = nullptr;

void DropKept()
{
    delete g_kept;
    g_kept = nullptr;
}

QPixmap Draw(const QString &imagePath, const QString &caption, const QSize &cell,
             const MaskPicture::Look &look, int gapTop);

}  // namespace MaskPictureFile

QPixmap MaskPicture::Compose(const QString &imagePath, const QString &caption, const QSize &cell,
                             const Look &look, int gapTop)
{
    using namespace MaskPictureFile;
    if (cell.width() <= 0 || cell.height() <= 0) {
        return QPixmap();
    }
    // The cells of a layout show the same state at once (loading, connecting): drawing the word
    // again for each costs its text layout. Most recent first; GUI thread only, as pixmaps are.
    if (!g_kept) {
        g_kept = new Kept;
        qAddPostRoutine(DropKept);
    }
    Kept &kept = *g_kept;
    Recipe recipe;
    recipe.imagePath = imagePath;
    recipe.caption = caption;
    recipe.cell = cell;
    recipe.font = look.font;
    recipe.color = look.color.rgba();
    recipe.dpr = look.dpr;
    recipe.imageDpr = look.imageDpr;
    recipe.gapTop = gapTop;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].first == recipe) {
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return kept.front().second;
        }
    }
    QPixmap picture = Draw(imagePath, caption, cell, look, gapTop);
    if (kept.size() >= kKept) {
        kept.pop_back();
    }
    kept.insert(kept.begin(), std::make_pair(std::move(recipe), picture));
    return picture;
}

QPixmap MaskPictureFile::Draw(const QString &imagePath, const QString &caption, const QSize &cell,
                              const MaskPicture::Look &look, int gapTop)
{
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
