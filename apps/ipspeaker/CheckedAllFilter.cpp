/*
 * Tests each row against one stored number, the constructor's argument plus 1: a match admits a
 * group row but refuses an ordinary one.
 */
#include "apps/ipspeaker/CheckedAllFilter.h"

#include <QModelIndex>

#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvItemRoles.h"

CheckedAllFilter::CheckedAllFilter(int crvId) : m_category(crvId + 1)
{
}

bool CheckedAllFilter::Accept(const QModelIndex &index)
{
    if (!index.isValid()) {
        return true;
    }
    if (IsGroupItem(index)) {
        const QVariant category = index.data(BORV_ROLE_GROUP_CATEGORY);
        return category.isValid() && category.toInt() == m_category;
    }
    // With crvId 0 the number is 1: a row holding 1 is refused, one holding 2 passes.
    const QVariant category = index.data(BORV_ROLE_ITEM_CATEGORY);
    return !category.isValid() || category.toInt() != m_category;
}
