#include "widget/selector/BorvTreePopupViewDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/selector/TreeComboRoles.h"

BorvTreePopupViewDelegate::BorvTreePopupViewDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void BorvTreePopupViewDelegate::SetUsedTree(bool treeMode, bool collapsible)
{
    m_treeMode = treeMode;
    m_collapsible = collapsible;
}

void BorvTreePopupViewDelegate::SetIconSize(const QSize &size)
{
    m_iconSize = size;
}

void BorvTreePopupViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    if (!m_treeMode || !index.model() || index.model()->flags(index) == Qt::NoItemFlags) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        painter->fillRect(option.rect, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL,
                                                                   SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    }
    int indent = 10;
    if (m_collapsible) {
        indent = index.data(TREE_CMB_ROLE_UNDER_HEADER).toBool() ? 20 : 0;
    }
    QStyleOptionViewItem narrowed(option);
    narrowed.rect.adjust(indent, 0, -indent, 0);
    QStyledItemDelegate::paint(painter, narrowed, index);
    painter->restore();
}
