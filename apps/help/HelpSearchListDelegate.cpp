/*
 * Draws each row entirely from the roles that HelpSearchPanel stores in its items, without the
 * base class's painting, so a selection or focus frame would not show. The row height comes from
 * the inherited size hint, which reads the item's own.
 */
#include "apps/help/HelpSearchListDelegate.h"

#include <QPainter>

#include "apps/help/HelpSearchPanel.h"
#include "skin/Skin.h"

HelpSearchListDelegate::HelpSearchListDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void HelpSearchListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    Skin *skin = GetSkinInstance();
    painter->save();
    QRect r = option.rect;
    if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(r, skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
    }
    const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!icon.isNull()) {
        // In a 28 px row the icon lands 8 px from the left and 6 px from the top. Without an icon
        // the column stays empty and the titles still line up.
        const QRect column(r.left(), r.top(), 32, r.height());
        painter->drawPixmap(QRect(column.left() + (column.width() - 16) / 2,
                                  column.top() + (column.height() - 16) / 2, 16, 16),
                            icon);
    }
    r.setLeft(r.left() + 34);
    const QFontMetrics metrics = painter->fontMetrics();
    painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, 172));
    // Title and name need 34 + 172 + 120 = 326 px to stay apart; the compact panel's list has at
    // most 340.
    r.setLeft(r.left() + 172);
    painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    painter->drawText(
        r, Qt::AlignRight | Qt::AlignVCenter,
        metrics.elidedText(index.data(HelpSearchPanel::kAppNameRole).toString(), Qt::ElideRight, 120));
    painter->restore();
}
