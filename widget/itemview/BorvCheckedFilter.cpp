/*
 * Decides row by row from the flag stored in the cell, rejecting an index without a position or
 * model.
 */
#include "widget/itemview/BorvCheckedFilter.h"

#include <QModelIndex>

#include "widget/itemview/BorvItemRoles.h"

bool BorvCheckedFilter::Accept(const QModelIndex &index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        return false;
    }
    return index.data(BORV_ROLE_CHECKED_FILTER).toBool();
}
