#include "apps/user/UserCategorySortProxyModel.h"

#include "apps/user/RecordSortCompare.h"
#include "apps/user/UserController.h"

namespace UserCategorySortProxyModelFile {

const UserFunctionWrapper<QString> kName(&UserData::Name);
const UserFunctionWrapper<int> kClass(&UserData::PrivilegeClass);
const UserFunctionWrapper<int> kStatus(&UserData::Status);
const UserFunctionWrapper<int> kId(&UserData::Id);

QVector<QVector<QSet<int>>> MakeCategorySets()
{
    QVector<QVector<QSet<int>>> sets{{{}, {1}, {2}}, {{}, {1, 4}, {2, 3}}};
    for (QVector<QSet<int>> &type : sets) {
        type[0] = type[1] + type[2];
    }
    return sets;
}

}  // namespace UserCategorySortProxyModelFile

const QVector<QVector<QSet<int>>> UserCategorySortProxyModel::CATEGORY_ITEM_TO_ACTUAL_VALUES =
    UserCategorySortProxyModelFile::MakeCategorySets();
const UserValueGetter *const UserCategorySortProxyModel::CATEGORY_VALUE_GETTER[USER_ACCOUNT_CATEGORY_COUNT] = {
    &UserCategorySortProxyModelFile::kClass, &UserCategorySortProxyModelFile::kStatus};
const UserValueGetter *const UserCategorySortProxyModel::SORT_VALUE_GETTER[USER_ACCOUNT_SORT_COUNT] = {
    &UserCategorySortProxyModelFile::kName, &UserCategorySortProxyModelFile::kClass,
    &UserCategorySortProxyModelFile::kId};

UserCategorySortProxyModel::UserCategorySortProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool UserCategorySortProxyModel::InEntry(int type, int entry, int value)
{
    if (type < 0 || type >= CATEGORY_ITEM_TO_ACTUAL_VALUES.size() || entry < 0 || entry >= kCategoryEntries) {
        return false;
    }
    return CATEGORY_ITEM_TO_ACTUAL_VALUES[type][entry].contains(value);
}

void UserCategorySortProxyModel::SetCategoryType(const USER_ACCOUNT_CATEGORY_TYPE &type)
{
    m_type = type;
    m_entry = 0;
    Refilter();
}

void UserCategorySortProxyModel::Refilter()
{
    // A filter change can bring back thousands of rows scattered over the list: the base
    // merges them one at a time (over 100 ms for 5,000 among 10,000), while filtering and sorting
    // every row afresh stays within a frame. The selection is kept by the rebuild as well.
    invalidate();
}

void UserCategorySortProxyModel::SetCategoryEntry(int entry)
{
    m_entry = entry;
    Refilter();
}

void UserCategorySortProxyModel::SetFilterText(const QString &text)
{
    m_text = text;
    Refilter();
}

void UserCategorySortProxyModel::SetSortKey(const USER_ACCOUNT_SORT_KEY &key)
{
    if (key < 0 || key >= USER_ACCOUNT_SORT_COUNT) {
        return;
    }
    m_key = key;
    SetupSort();
}

void UserCategorySortProxyModel::SetSortOrder(const Qt::SortOrder &order)
{
    m_order = order;
    SetupSort();
}

void UserCategorySortProxyModel::SetupSort()
{
    sort(0, m_order);
    invalidate();
}

int UserCategorySortProxyModel::CompareQVariant(const QVariant &left, const QVariant &right) const
{
    return RecordSortCompare::Compare(*this, left, right);
}

void UserCategorySortProxyModel::setSourceModel(QAbstractItemModel *model)
{
    for (QMetaObject::Connection &connection : m_watch) {
        disconnect(connection);
    }
    DropValues();
    if (model) {
        // Connected before the base connects its own handlers, so the kept values follow a
        // change before the base filters or sorts the changed rows.
        auto drop = [this] { DropValues(); };
        m_watch[0] = connect(model, &QAbstractItemModel::rowsInserted, this,
                             &UserCategorySortProxyModel::SourceRowsInserted);
        m_watch[1] = connect(model, &QAbstractItemModel::rowsRemoved, this,
                             &UserCategorySortProxyModel::SourceRowsRemoved);
        m_watch[2] = connect(model, &QAbstractItemModel::dataChanged, this,
                             &UserCategorySortProxyModel::SourceDataChanged);
        m_watch[3] = connect(model, &QAbstractItemModel::rowsMoved, this, drop);
        m_watch[4] = connect(model, &QAbstractItemModel::layoutChanged, this, drop);
        m_watch[5] = connect(model, &QAbstractItemModel::modelReset, this, drop);
        m_watch[6] = connect(model, &QObject::destroyed, this, drop);
    }
    QSortFilterProxyModel::setSourceModel(model);
    SetupSort();
}

void UserCategorySortProxyModel::SourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid()) {
        return;
    }
    const int count = last - first + 1;
    if (m_values.size() + count == sourceModel()->rowCount() && first >= 0 && first <= m_values.size()) {
        m_values.insert(first, count, RowValues());
    } else {
        DropValues();
    }
}

void UserCategorySortProxyModel::SourceRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid()) {
        return;
    }
    const int count = last - first + 1;
    if (m_values.size() - count == sourceModel()->rowCount() && first >= 0 && last < m_values.size()) {
        m_values.remove(first, count);
    } else {
        DropValues();
    }
}

void UserCategorySortProxyModel::SourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.parent().isValid()) {
        return;
    }
    for (int row = qMax(0, topLeft.row()); row <= bottomRight.row() && row < m_values.size(); ++row) {
        m_values[row].valid = false;
    }
}

const UserCategorySortProxyModel::RowValues &UserCategorySortProxyModel::ValuesOf(int sourceRow) const
{
    static const RowValues kNone{};
    const QAbstractItemModel *source = sourceModel();
    if (!source || sourceRow < 0) {
        return kNone;
    }
    const int rows = source->rowCount();
    if (m_values.size() != rows) {
        m_values.clear();
        m_values.resize(rows);
    }
    if (sourceRow >= rows) {
        return kNone;
    }
    RowValues &values = m_values[sourceRow];
    if (!values.valid) {
        const UserData user(source->index(sourceRow, 0).data(UserController::ROLE_RECORD).toMap());
        values.valid = true;
        values.name = SORT_VALUE_GETTER[USER_ACCOUNT_SORT_NAME]->Get(user).toString();
        values.folded = values.name.toCaseFolded();
        for (int type = 0; type < USER_ACCOUNT_CATEGORY_COUNT; ++type) {
            values.category[type] = CATEGORY_VALUE_GETTER[type]->Get(user).toInt();
        }
        for (int key = USER_ACCOUNT_SORT_TYPE; key < USER_ACCOUNT_SORT_COUNT; ++key) {
            values.sort[key] = SORT_VALUE_GETTER[key]->Get(user).toInt();
        }
    }
    return values;
}

void UserCategorySortProxyModel::CountValues(QVector<QVector<int>> &counts,
                                             const int (&values)[USER_ACCOUNT_CATEGORY_COUNT])
{
    for (int type = 0; type < USER_ACCOUNT_CATEGORY_COUNT && type < counts.size(); ++type) {
        for (int entry = 1; entry < kCategoryEntries && entry < counts[type].size(); ++entry) {
            if (InEntry(type, entry, values[type])) {
                ++counts[type][entry];
                ++counts[type][0];
                break;
            }
        }
    }
}

QVector<QVector<int>> UserCategorySortProxyModel::CountByText(const QString &text) const
{
    QVector<QVector<int>> counts(USER_ACCOUNT_CATEGORY_COUNT, QVector<int>(kCategoryEntries, 0));
    const QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const RowValues &values = ValuesOf(row);
        if (values.name.contains(text, Qt::CaseInsensitive)) {
            CountValues(counts, values.category);
        }
    }
    return counts;
}

bool UserCategorySortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid()) {
        return true;
    }
    const RowValues &values = ValuesOf(sourceRow);
    if (!values.name.contains(m_text, Qt::CaseInsensitive)) {
        return false;
    }
    if (m_type < 0 || m_type >= USER_ACCOUNT_CATEGORY_COUNT) {
        return false;
    }
    return InEntry(m_type, m_entry, values.category[m_type]);
}

bool UserCategorySortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const RowValues &l = ValuesOf(left.row());
    const RowValues &r = ValuesOf(right.row());
    int result = 0;
    if (m_key == USER_ACCOUNT_SORT_NAME) {
        // Folded texts compared exactly are the texts compared without regard to case.
        const bool folded = !isSortLocaleAware() && sortCaseSensitivity() == Qt::CaseInsensitive;
        result = folded ? RecordSortCompare::Compare(l.folded, r.folded, false, Qt::CaseSensitive)
                        : RecordSortCompare::Compare(l.name, r.name, isSortLocaleAware(), sortCaseSensitivity());
    } else {
        result = RecordSortCompare::Compare(l.sort[m_key], r.sort[m_key]);
    }
    if (result != 0) {
        return result > 0;
    }
    return RecordSortCompare::Compare(l.sort[USER_ACCOUNT_SORT_CREATE_TIME], r.sort[USER_ACCOUNT_SORT_CREATE_TIME]) > 0;
}
