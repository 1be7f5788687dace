/*
 * Lets source rows through by comparing their offset with a stored half-open window; setting a
 * different window runs the test again.
 */
#include "apps/recording_player/BkmSortProxyModel.h"

#include <limits>

#include "apps/recording/Bookmark.h"

BkmSortProxyModel::BkmSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent), m_to(std::numeric_limits<int>::max())
{
}

void BkmSortProxyModel::SetFilterTime(int from, int to)
{
    if (from == m_from && to == m_to) {
        return;
    }
    m_from = from;
    m_to = to;
    invalidateFilter();
}

bool BkmSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const int offset = sourceModel()->index(sourceRow, 0, sourceParent).data(BKM_ROLE_OFFSET).toInt();
    // With a window of 10 to 20, offset 10 passes and 20 does not.
    return m_from <= offset && offset < m_to;
}
