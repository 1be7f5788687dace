/*
 * Orders and filters the group rows on their way to the table. Each comparison goes from lessThan
 * to CompareKey, first with the main key and then, on a tie, with the second one. CompareKey
 * prefers the values kept beside the record and falls back to the record itself.
 */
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

// Indexed by GROUP_SORT_KEY, so the entries must keep the order of that enum.
const GroupProxyModel::ValueGetter GroupProxyModel::SORT_VALUE_GETTER[GROUP_SORT_COUNT] = {
    &GroupProxyModelFile::NameOf, &GroupProxyModelFile::ClassOf, &GroupProxyModelFile::IdOf};

GroupProxyModel::GroupProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // A proxy keeps the source order until sort is called, so this starts the sorting.
    sort(0, Qt::AscendingOrder);
}

void GroupProxyModel::SetSortKey(const GROUP_SORT_KEY &key)
{
    // The key later indexes SORT_VALUE_GETTER, so a value outside 0 to 2 is ignored and the former
    // key stays.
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
    // Column -1 makes the filter look at every column, so a match in one of them keeps the row.
    setFilterKeyColumn(-1);
    setFilterRole(Qt::DisplayRole);
    setFilterFixedString(keyword);
    invalidateFilter();
}

int GroupProxyModel::CompareQVariant(const QVariant &left, const QVariant &right) const
{
    return RecordSortCompare::Compare(*this, left, right);
}

int GroupProxyModel::CompareKey(int key, const QModelIndex &left, const QModelIndex &right) const
{
    using namespace GroupProxyModelFile;
    // The values GroupColumnModel took from the record at Load; read from the record for a row
    // of another model.
    const QModelIndex l = left.column() == 0 ? left : left.sibling(left.row(), 0);
    const QModelIndex r = right.column() == 0 ? right : right.sibling(right.row(), 0);
    // The folded names have lost their case differences already, so an exact comparison gives the
    // case-insensitive order without folding both names at every step.
    if (key == GROUP_SORT_NAME && !isSortLocaleAware() && sortCaseSensitivity() == Qt::CaseInsensitive) {
        const QVariant lf = l.data(GroupColumnModel::ROLE_SORT_FOLDED_NAME);
        const QVariant rf = r.data(GroupColumnModel::ROLE_SORT_FOLDED_NAME);
        if (lf.isValid() && rf.isValid()) {
            return RecordSortCompare::Compare(lf.toString(), rf.toString(), false, Qt::CaseSensitive);
        }
    }
    // The sort values lie in consecutive roles, one per key: ROLE_SORT_VALUE + 2 holds the id.
    const QVariant lv = l.data(GroupColumnModel::ROLE_SORT_VALUE + key);
    const QVariant rv = r.data(GroupColumnModel::ROLE_SORT_VALUE + key);
    return RecordSortCompare::Compare(*this, lv.isValid() ? lv : SORT_VALUE_GETTER[key](RecordOf(left)),
                                      rv.isValid() ? rv : SORT_VALUE_GETTER[key](RecordOf(right)));
}

bool GroupProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int first = CompareKey(m_key, left, right);
    if (first != 0) {
        // Compare is positive when left comes first, hence the > 0. When both keys tie, the answer
        // is false in both directions, as a sort needs for equal rows.
        return first > 0;
    }
    return CompareKey(m_secondKey, left, right) > 0;
}
