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
    invalidateFilter();
}

void UserCategorySortProxyModel::SetCategoryEntry(int entry)
{
    m_entry = entry;
    invalidateFilter();
}

void UserCategorySortProxyModel::SetFilterText(const QString &text)
{
    m_text = text;
    invalidateFilter();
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
        // Connected before the base connects its own handlers, so the kept values are gone
        // before the base filters or sorts the changed rows.
        auto drop = [this] { DropValues(); };
        m_watch[0] = connect(model, &QAbstractItemModel::rowsInserted, this, drop);
        m_watch[1] = connect(model, &QAbstractItemModel::rowsRemoved, this, drop);
        m_watch[2] = connect(model, &QAbstractItemModel::rowsMoved, this, drop);
        m_watch[3] = connect(model, &QAbstractItemModel::dataChanged, this, drop);
        m_watch[4] = connect(model, &QAbstractItemModel::layoutChanged, this, drop);
        m_watch[5] = connect(model, &QAbstractItemModel::modelReset, this, drop);
        m_watch[6] = connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop);
        m_watch[7] = connect(model, &QObject::destroyed, this, drop);
    }
    QSortFilterProxyModel::setSourceModel(model);
    SetupSort();
}

const UserCategorySortProxyModel::RowValues &UserCategorySortProxyModel::ValuesOf(int sourceRow) const
{
    const QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    if (m_values.size() != rows) {
        m_values.clear();
        m_values.resize(rows);
        for (int row = 0; row < rows; ++row) {
            const UserData user(source->index(row, 0).data(UserController::ROLE_RECORD).toMap());
            RowValues &values = m_values[row];
            values.name = user.Name();
            for (int type = 0; type < USER_ACCOUNT_CATEGORY_COUNT; ++type) {
                values.category[type] = CATEGORY_VALUE_GETTER[type]->Get(user);
            }
            for (int key = 0; key < USER_ACCOUNT_SORT_COUNT; ++key) {
                values.sort[key] = SORT_VALUE_GETTER[key]->Get(user);
            }
        }
    }
    static const RowValues kNone{};
    return sourceRow >= 0 && sourceRow < m_values.size() ? m_values[sourceRow] : kNone;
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
    return InEntry(m_type, m_entry, values.category[m_type].toInt());
}

bool UserCategorySortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const RowValues &l = ValuesOf(left.row());
    const RowValues &r = ValuesOf(right.row());
    return RecordSortCompare::Less(
        *this, l, r, [this](const RowValues &values) -> const QVariant & { return values.sort[m_key]; },
        [](const RowValues &values) -> const QVariant & { return values.sort[USER_ACCOUNT_SORT_CREATE_TIME]; });
}
