/*
 * Shows a row when its column-0 value at the filter role converts to true, so a cell without a
 * value there hides its row.
 */
#include "widget/itemview/BorvSimpleFilterModel.h"

BorvSimpleFilterModel::BorvSimpleFilterModel(QObject *parent, int filterRole) : QSortFilterProxyModel(parent)
{
    setFilterRole(filterRole);
    // The marks change through setData: follow them.
    setDynamicSortFilter(true);
}

bool BorvSimpleFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return sourceModel()->index(sourceRow, 0, sourceParent).data(filterRole()).toBool();
}
