#include "widget/itemview/BorvItemLimitProxyModel.h"

BorvItemLimitProxyModel::BorvItemLimitProxyModel(Qt::Orientation orientation, QObject *parent)
    : QSortFilterProxyModel(parent), m_orientation(orientation)
{
}

void BorvItemLimitProxyModel::SetOrientation(const Qt::Orientation &orientation)
{
    m_orientation = orientation;
    invalidateFilter();
}

void BorvItemLimitProxyModel::SetOffset(int offset)
{
    m_offset = offset;
    invalidateFilter();
}

void BorvItemLimitProxyModel::SetLimit(int limit)
{
    m_limit = limit;
    invalidateFilter();
}

bool BorvItemLimitProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return m_orientation != Qt::Vertical || sourceParent.isValid() || InWindow(sourceRow);
}

bool BorvItemLimitProxyModel::filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const
{
    return m_orientation != Qt::Horizontal || sourceParent.isValid() || InWindow(sourceColumn);
}
