/*
 * Orders the rows of the layout list for the sorting proxy, by pinned state first and then by the
 * current sort role.
 */
#include "apps/liveview/layouteditor/LayoutListProxyModel.h"

#include "store/BorvSortInfo.h"
#include "storeutil/LayoutUtils.h"

LayoutListProxyModel::LayoutListProxyModel(QObject *parent) : BorvAddDelListViewModel(parent) {}

bool LayoutListProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const Qt::SortOrder order = sortOrder();
    // A descending sort asks with the rows swapped, so that both answers keep the pinned row first.
    if (left.data(BORV_ROLE_PINNED).toBool()) {
        // For a pinned left row, ascending answers true and descending false; with the swapped
        // question both put it on top.
        return order == Qt::AscendingOrder;
    }
    if (right.data(BORV_ROLE_PINNED).toBool()) {
        return order == Qt::DescendingOrder;
    }
    const int role = sortRole();
    if (role == BORV_SORT_ROLE_NAME) {
        return LayoutUtils::LessThan(left, right, BORV_SORT_ROLE_NAME, order);
    }
    if (role == BORV_SORT_ROLE_TYPE) {
        // Only rows of equal type fall through to the name comparison.
        if (left.data(BORV_SORT_ROLE_TYPE).toInt() != right.data(BORV_SORT_ROLE_TYPE).toInt()) {
            return QSortFilterProxyModel::lessThan(left, right);
        }
        return LayoutUtils::LessThan(left, right, BORV_SORT_ROLE_NAME, order);
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
