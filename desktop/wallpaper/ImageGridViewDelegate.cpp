/*
 * Draws a grid cell from three static rectangle helpers and the skin's colours. paint first cuts
 * the gaps off the cell with InnerRect, then places the image and the caption inside what is left,
 * both measured up from the bottom edge. The skin is asked for its values on each call, so nothing
 * is cached here.
 */
#include "desktop/wallpaper/ImageGridViewDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "skin/Skin.h"

namespace ImageGridViewDelegateFile {

int Opt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::OPTIONS, key);
}

QSize OptSize(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::OPTIONS, key);
}

}  // namespace ImageGridViewDelegateFile

ImageGridViewDelegate::ImageGridViewDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QRect ImageGridViewDelegate::InnerRect(const QRect &cell)
{
    using ImageGridViewDelegateFile::Opt;
    return cell.adjusted(0, 0, -Opt(SKIN_OPTIONS::IMAGE_ITEM_BORDER_RIGHT), -Opt(SKIN_OPTIONS::IMAGE_ITEM_BORDER_BOTTOM));
}

// Keeps the proportions and fits the tighter side: with a box of 120 x 90, an image of 400 x 200
// becomes 120 x 60. Images smaller than the box are enlarged to it.
QSize ImageGridViewDelegate::ScaledImageSize(const QSize &image)
{
    return image.scaled(ImageGridViewDelegateFile::OptSize(SKIN_OPTIONS::IMAGE_THUMB_DEFAULT_SIZE),
                        Qt::KeepAspectRatio);
}

QRect ImageGridViewDelegate::GetThumbnailRect(const QRect &cell, const QSize &image)
{
    using namespace ImageGridViewDelegateFile;
    // Example: a cell with rows 0 to 149, bottom padding 5, text height 20 and top padding 4 gives
    // 149 - 5 - 20 - 4 - 1 = 119. The caption starts at row 124, so rows 120 to 123 are the top
    // padding. A lower image leaves its spare room above.
    const int bottom = cell.bottom() - Opt(SKIN_OPTIONS::IMAGE_TEXT_BOTTOM_PADDING) -
                       OptSize(SKIN_OPTIONS::IMAGE_TEXT_DRAW_SIZE).height() -
                       Opt(SKIN_OPTIONS::IMAGE_TEXT_TOP_PADDING) - 1;
    const int left = cell.left() + (cell.width() - image.width()) / 2;
    // bottom is the last row of the image: top = bottom - height + 1.
    return QRect(left, bottom - image.height() + 1, image.width(), image.height());
}

QRect ImageGridViewDelegate::GetTextRect(const QRect &cell)
{
    using namespace ImageGridViewDelegateFile;
    const QSize size = OptSize(SKIN_OPTIONS::IMAGE_TEXT_DRAW_SIZE);
    const int top = cell.bottom() - Opt(SKIN_OPTIONS::IMAGE_TEXT_BOTTOM_PADDING) - size.height();
    return QRect(cell.left() + Opt(SKIN_OPTIONS::IMAGE_TEXT_LEFT_PADDING), top, size.width(), size.height());
}

void ImageGridViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model()) {
        return;
    }
    const QString caption = index.data(Qt::DisplayRole).toString();
    if (caption.isEmpty()) {
        return;
    }
    const QVariant decoration = index.data(Qt::DecorationRole);
    QPixmap pixmap;
    // An item whose thumbnail has not been set yet leaves the pixmap null, and the cell is painted
    // with its background and caption alone.
    if (decoration.canConvert<QPixmap>()) {
        pixmap = decoration.value<QPixmap>();
    }
    Skin *skin = GetSkinInstance();
    const QRect inner = InnerRect(option.rect);

    // The view paints its cells with the same painter, so the hint and pen set here must be undone
    // by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Selection wins over hover. It also fills the gap with the general background colour, while
    // hover colours only the inner part.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
        painter->fillRect(inner, skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_SELECT_COLOR));
    } else if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(inner,
                          skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_MOUSE_OVER_COLOR));
    }
    if (!pixmap.isNull()) {
        const QRect target = GetThumbnailRect(inner, ScaledImageSize(pixmap.size()));
        // The pixmap keeps its own size and is scaled to the target while drawing, which is why
        // the smooth transform hint is set.
        painter->drawPixmap(target, pixmap);
    }
    painter->setPen(QColor(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    const QRect textRect = GetTextRect(inner);
    const QString elided = painter->fontMetrics().elidedText(caption, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignCenter, elided);
    painter->restore();
}
