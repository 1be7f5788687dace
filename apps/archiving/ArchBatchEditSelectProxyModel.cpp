/*
 * Decides which source rows the task selection shows, adding the all-tasks row's cases to the base
 * filter's verdict. The tick is read from source row 0, so the all-tasks row must stay first in
 * the source model; sorting here does not move it.
 */
#include "apps/archiving/ArchBatchEditSelectProxyModel.h"

#include "apps/archiving/ArchBatchEditSelectTable.h"

ArchBatchEditSelectProxyModel::ArchBatchEditSelectProxyModel(QObject *parent) : BorvProxyModel(parent)
{
    // Ticks therefore do not refilter by themselves; the table calls invalidate().
    setDynamicSortFilter(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

bool ArchBatchEditSelectProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const bool accepted = BorvProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    const QAbstractItemModel *source = sourceModel();
    const bool allRow =
        source->index(sourceRow, 0, sourceParent).data(ArchBatchEditSelectTable::kTypeRole).toInt() == -1;
    if (!filterRegExp().pattern().isEmpty()) {
        return accepted && !allRow;
    }
    const bool allTicked =
        source->index(0, ArchBatchEditSelectTable::kApplyColumn, sourceParent).data(Qt::DisplayRole).toBool();
    if (allTicked && !allRow) {
        return false;
    }
    return accepted;
}
