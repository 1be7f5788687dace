/*
 * Extends the group table's branch painting with one extra indent for rows that have both a parent
 * and a grandparent.
 */
#include "apps/camera/batch/CamSelectTableDelegate.h"

#include "skin/Skin.h"

CamSelectTableDelegate::CamSelectTableDelegate(BorvGroupTable *table) : BorvGroupTableDelegate(table)
{
}

void CamSelectTableDelegate::PaintBranch(QPainter *painter, const QModelIndex &index, QRect &rect) const
{
    BorvGroupTableDelegate::PaintBranch(painter, index, rect);
    if (index.column() == 0 && index.parent().isValid() && index.parent().parent().isValid()) {
        // setLeft keeps the right edge, so the caller gets back a narrower rectangle, not a
        // shifted one.
        rect.setLeft(rect.left() +
                     GetSkinInstance()->GetInt(SKIN_MODULE::BORV_GROUP_TABLE, SKIN_BORV_GROUP_TABLE::GROUPTABLE_INDENT));
    }
}
