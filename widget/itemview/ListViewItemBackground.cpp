#include "widget/itemview/ListViewItemBackground.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

ListViewItemBackground::ListViewItemBackground(ItemViewElement *parent) : ItemViewElement(parent)
{
}

int ListViewItemBackground::HeightForWidth(const QModelIndex &, int) const
{
    return 0;
}

void ListViewItemBackground::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                   const QModelIndex &) const
{
    if (!painter) {
        return;
    }
    Skin *skin = GetSkinInstance();
    QColor color = skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::NORMAL_COLOR);
    if (option.state & QStyle::State_Selected) {
        color = skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR);
    } else if (option.state & QStyle::State_MouseOver) {
        color = skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR);
    }
    painter->fillRect(rect, color);
    PainterSaver saver(painter);
    painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORDER_BOTTOM_COLOR));
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}
