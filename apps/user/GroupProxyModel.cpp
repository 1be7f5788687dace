#include "apps/user/GroupProxyModel.h"

#include "apps/user/GroupColumnModel.h"
#include "apps/user/RecordSortCompare.h"

namespace GroupProxyModelFile {

QVariant NameOf(const GroupData &group)
{
    return group.Name();
}

QVariant ClassOf(const GroupData &group)
{
    return group.PrivilegeClass();
}

QVariant IdOf(const GroupData &group)
{
    return group.Id();
}

GroupData RecordOf(const QModelIndex &index)
{
    return GroupData(index.data(GroupColumnModel::ROLE_RECORD).toMap());
}

}  // namespace GroupProxyModelFile

const GroupProxyModel::ValueGetter GroupProxyModel::SORT_VALUE_GETTER[GROUP_SORT_COUNT] = {
    &GroupProxyModelFile::NameOf, &GroupProxyModelFile::ClassOf, &GroupProxyModelFile::IdOf};

GroupProxyModel::GroupProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    sort(0, Qt::AscendingOrder);
}

void GroupProxyModel::SetSortKey(const GROUP_SORT_KEY &key)
{
    if (key < 0 || key >= GROUP_SORT_COUNT) {
        return;
    }
    m_key = key;
    m_secondKey = key == GROUP_SORT_NAME ? GROUP_SORT_CREATE_TIME : GROUP_SORT_NAME;
    invalidate();
}

void GroupProxyModel::SetSortOrder(const Qt::SortOrder &order)
{
    m_order = order;
    sort(0, order);
}

void GroupProxyModel::SetKeyword(const QString &keyword)
{
    m_keyword = keyword;
    setFilterKeyColumn(-1);
    setFilterRole(Qt::DisplayRole);
    setFilterFixedString(keyword);
    invalidateFilter();
}

int GroupProxyModel::CompareQVariant(const QVariant &left, const QVariant &right) const
{
    return RecordSortCompare::Compare(*this, left, right);
}

bool GroupProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    using namespace GroupProxyModelFile;
    return RecordSortCompare::Less(*this, RecordOf(left), RecordOf(right), SORT_VALUE_GETTER[m_key],
                                   SORT_VALUE_GETTER[m_secondKey]);
}
