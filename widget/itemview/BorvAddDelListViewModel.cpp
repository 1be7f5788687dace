/*
 * Compares two source rows, letting the pinned flag decide before the sort value does.
 */
#include "widget/itemview/BorvAddDelListViewModel.h"

BorvAddDelListViewModel::BorvAddDelListViewModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool BorvAddDelListViewModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (left.data(BORV_ROLE_PINNED).toBool()) {
        // Qt swaps the two sides when sorting descending, so the answer flips to keep the pinned
        // row first.
        return ascending;
    }
    if (right.data(BORV_ROLE_PINNED).toBool()) {
        return !ascending;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
