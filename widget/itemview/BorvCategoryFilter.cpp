/*
 * Compares the wanted category with the cell's own, read from the role that fits its kind of row.
 */
#include "widget/itemview/BorvCategoryFilter.h"

#include <QModelIndex>

#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvItemRoles.h"

void BorvCategoryFilter::SetCategoty(int category)
{
    m_category = category;
}

bool BorvCategoryFilter::Accept(const QModelIndex &index)
{
    if (IsGroupItem(index)) {
        return index.data(BORV_ROLE_GROUP_CATEGORY).toInt() == m_category;
    }
    // An invalid index would read as 0 and pass when category 0 is wanted.
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        return false;
    }
    return index.data(BORV_ROLE_ITEM_CATEGORY).toInt() == m_category;
}
