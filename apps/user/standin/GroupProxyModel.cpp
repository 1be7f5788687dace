#include "apps/user/standin/GroupProxyModel.h"

#include "apps/user/standin/GroupColumnModel.h"

GroupProxyModel::GroupProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(GroupColumnModel::kSortRole);
    setDynamicSortFilter(true);
    sort(0, m_order);
}

void GroupProxyModel::SetSortKey(GROUP_SORT_KEY key)
{
    m_key = key;
    invalidate();
    sort(0, m_order);
}

void GroupProxyModel::SetSortOrder(Qt::SortOrder order)
{
    m_order = order;
    invalidate();
    sort(0, m_order);
}

void GroupProxyModel::SetKeyword(const QString &text)
{
    m_keyword = text;
    invalidateFilter();
}

bool GroupProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_keyword.isEmpty()) {
        return true;
    }
    for (int column = 0; column < sourceModel()->columnCount(sourceParent); ++column) {
        if (sourceModel()->index(sourceRow, column, sourceParent).data().toString().contains(m_keyword, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

bool GroupProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QAbstractItemModel *model = sourceModel();
    const int column = m_key == GROUP_SORT_NAME ? GroupColumnModel::COL_NAME
                       : m_key == GROUP_SORT_PRIVILEGE ? GroupColumnModel::COL_TYPE
                                                       : GroupColumnModel::COL_PROFILE;
    const QVariant a = model->index(left.row(), column).data(GroupColumnModel::kSortRole);
    const QVariant b = model->index(right.row(), column).data(GroupColumnModel::kSortRole);
    if (a != b) {
        return m_key == GROUP_SORT_NAME ? a.toString() < b.toString() : a.toInt() < b.toInt();
    }
    return model->index(left.row(), GroupColumnModel::COL_PROFILE).data(GroupColumnModel::kSortRole).toInt() <
           model->index(right.row(), GroupColumnModel::COL_PROFILE).data(GroupColumnModel::kSortRole).toInt();
}
