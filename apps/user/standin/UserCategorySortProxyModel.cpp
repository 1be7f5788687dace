/*
 * Narrows and orders the user list: a row passes when its privilege class or status lies in the
 * chosen entry and its name contains the filter text. The category and text setters only refilter,
 * while the sort setters and Reapply invalidate and sort again. Dynamic sorting is off, so Reapply
 * is what brings the list up to date after source data changes.
 */
#include "apps/user/standin/UserCategorySortProxyModel.h"

#include "apps/user/UserController.h"
#include "apps/user/UserData.h"

UserCategorySortProxyModel::UserCategorySortProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
    sort(0, m_order);
}

// Entry 0 covers the listed values, not everything: class 0 or status 5 fails it. A type other
// than USER_CATEG_PRIVILEGE is read as status, so status 4 passes entries 0 and 1 but not 2.
bool UserCategorySortProxyModel::InEntry(int type, int entry, int value)
{
    if (type == USER_CATEG_PRIVILEGE) {
        switch (entry) {
        case 0: return value == 1 || value == 2;
        case 1: return value == 1;
        case 2: return value == 2;
        default: return false;
        }
    }
    switch (entry) {
    case 0: return value >= 1 && value <= 4;
    case 1: return value == 1 || value == 4;
    case 2: return value == 2 || value == 3;
    default: return false;
    }
}

void UserCategorySortProxyModel::SetCategoryType(USER_ACCOUNT_CATEGORY_TYPE const &type)
{
    m_type = type;
    // The same entry number selects different values under each type, so the old choice must not
    // carry over.
    m_entry = 0;
    invalidateFilter();
}

void UserCategorySortProxyModel::SetCategoryEntry(int entry)
{
    m_entry = entry;
    invalidateFilter();
}

void UserCategorySortProxyModel::SetSortKey(USER_ACCOUNT_SORT_KEY const &key)
{
    m_key = key;
    invalidate();
    sort(0, m_order);
}

void UserCategorySortProxyModel::SetSortOrder(Qt::SortOrder const &order)
{
    m_order = order;
    invalidate();
    sort(0, m_order);
}

void UserCategorySortProxyModel::SetFilterText(QString text)
{
    m_text = text;
    invalidateFilter();
}

void UserCategorySortProxyModel::Reapply()
{
    invalidate();
    sort(0, m_order);
}

bool UserCategorySortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const UserData user(index.data(UserController::ROLE_RECORD));
    const int value = m_type == USER_CATEG_PRIVILEGE ? user.PrivilegeClass() : user.Status();
    if (!InEntry(m_type, m_entry, value)) {
        return false;
    }
    return m_text.isEmpty() || user.Name().contains(m_text, Qt::CaseInsensitive);
}

bool UserCategorySortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Creation order is the id's, kept beside the record: no record is read.
    if (m_key == USER_SORT_CREATION) {
        return left.data(UserController::ROLE_USER_ID).toInt() < right.data(UserController::ROLE_USER_ID).toInt();
    }
    const UserData a(left.data(UserController::ROLE_RECORD));
    const UserData b(right.data(UserController::ROLE_RECORD));
    switch (m_key) {
    // Equal names fall back to the id so that the order is fixed: "Bob" with id 7 and "bob" with
    // id 4 compare as 0, and id 4 comes first when ascending.
    case USER_SORT_NAME: {
        const int byName = a.Name().compare(b.Name(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.Id() < b.Id();
    }
    case USER_SORT_PRIVILEGE:
        return a.PrivilegeClass() != b.PrivilegeClass() ? a.PrivilegeClass() < b.PrivilegeClass() : a.Id() < b.Id();
    default:
        return a.Id() < b.Id();
    }
}
