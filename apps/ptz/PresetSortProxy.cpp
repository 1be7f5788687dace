#include "apps/ptz/PresetSortProxy.h"

PresetSortProxy::PresetSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
}

bool PresetSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftFirst = left.data(kRoleKeepFirst).toBool();
    const bool rightFirst = right.data(kRoleKeepFirst).toBool();
    if (leftFirst != rightFirst) {
        // A descending sort takes the larger first, so there the kept row must compare larger.
        return sortOrder() == Qt::AscendingOrder ? leftFirst : rightFirst;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
