#include "widget/itemview/BorvGroupProxyModel.h"

BorvGroupProxyModel::BorvGroupProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
}

void BorvGroupProxyModel::SetFilterChecked(const bool &enabled, const int &column)
{
    m_blFilterChecked = enabled;
    m_CheckColumn = enabled ? column : -1;
    invalidateFilter();
}

bool BorvGroupProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source) {
        return false;
    }
    const QModelIndex cell = source->index(sourceRow, 0, sourceParent);
    const int children = source->rowCount(cell);
    if (children == 0) {
        return FilterAcceptsLeaf(sourceRow, sourceParent);
    }
    for (int i = 0; i < children; ++i) {
        if (filterAcceptsRow(i, cell)) {
            return true;
        }
    }
    return false;
}

bool BorvGroupProxyModel::FilterAcceptsLeaf(const int &sourceRow, const QModelIndex &sourceParent) const
{
    // Column 0 holds the names and never serves as the check column.
    if (m_blFilterChecked && m_CheckColumn > 0) {
        const QModelIndex check = sourceModel()->index(sourceRow, m_CheckColumn, sourceParent);
        if (check.data(Qt::CheckStateRole).toInt() == Qt::Unchecked) {
            return false;
        }
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
