/*
 * Draws a layout list row as the base row with the row's decoration pixmap laid over it at the
 * left. GetNameRect and GetIconRect divide the row using the same margin and icon size, so the
 * name starts one margin after the icon column and the two must change together. paint runs the
 * base painting first, then scales the pixmap into the rectangle from GetIconRect.
 */
#include "apps/liveview/layouteditor/LayoutEditorLayoutListDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace LayoutEditorLayoutListDelegateFile {

const int kMargin = 8;

}  // namespace LayoutEditorLayoutListDelegateFile

LayoutEditorLayoutListDelegate::LayoutEditorLayoutListDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
{
    using namespace LayoutEditorLayoutListDelegateFile;
    const QSize icon = GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::ICON_BTN_SIZE);
    m_IconWidth = icon.width();
    m_IconHeight = icon.height();
    m_NameLeftMargin = kMargin;
    m_NameIconSpacing = kMargin;
    m_IconRightMargin = kMargin;
    m_IconSize = m_IconWidth;
    SetUsePrimaryColor(false);
}

QRect LayoutEditorLayoutListDelegate::GetNameRect(const QRect &rect) const
{
    using namespace LayoutEditorLayoutListDelegateFile;
    // With a row from x 0 to 299 and a 24 pixel icon, the name runs from 8 + 24 + 8 = 40 to 291.
    return QRect(QPoint(rect.left() + kMargin + m_IconSize + kMargin, rect.top()),
                 QPoint(rect.right() - kMargin, rect.bottom()));
}

QRect LayoutEditorLayoutListDelegate::GetIconRect(const QRect &rect) const
{
    using namespace LayoutEditorLayoutListDelegateFile;
    const QRect column(QPoint(rect.left() + kMargin, rect.top()), QPoint(rect.left() + kMargin + m_IconSize, rect.bottom()));
    return GetRectCenterAlign(column, QSize(m_IconWidth, m_IconHeight));
}

void LayoutEditorLayoutListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // The base goes first because its background would otherwise cover the icon.
    BorvAddDelListViewDelegate::paint(painter, option, index);
    if (!painter) {
        return;
    }
    const QVariant decoration = index.data(Qt::DecorationRole);
    QPixmap pixmap;
    // A missing or unconvertible decoration leaves the pixmap null, and the row stays as the base
    // painted it.
    if (decoration.canConvert<QPixmap>()) {
        pixmap = decoration.value<QPixmap>();
    }
    if (pixmap.isNull()) {
        return;
    }
    const QRect target = GetIconRect(option.rect);
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(QRectF(target.topLeft(), target.size()), pixmap, QRectF(pixmap.rect()));
}
