#include "apps/user/ProfileProxyModel.h"

#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/RecordSortCompare.h"

namespace ProfileProxyModelFile {

QVariant NameOf(const ProfileData &profile)
{
    return profile.Name();
}

QVariant ClassOf(const ProfileData &profile)
{
    return profile.PrivilegeClass();
}

QVariant IdOf(const ProfileData &profile)
{
    return profile.Id();
}

ProfileData RecordOf(const QModelIndex &index)
{
    return ProfileData(index.data(ProfileExpandColumnModel::ROLE_RECORD).toMap());
}

}  // namespace ProfileProxyModelFile

const ProfileProxyModel::ValueGetter ProfileProxyModel::SORT_VALUE_GETTER[PRIVILEGE_PROFILE_SORT_COUNT] = {
    &ProfileProxyModelFile::NameOf, &ProfileProxyModelFile::ClassOf, &ProfileProxyModelFile::IdOf};

ProfileProxyModel::ProfileProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    sort(0, Qt::AscendingOrder);
}

void ProfileProxyModel::SetSortKey(const PRIVILEGE_PROFILE_SORT_KEY &key)
{
    if (key < 0 || key >= PRIVILEGE_PROFILE_SORT_COUNT) {
        return;
    }
    m_key = key;
    m_secondKey = key == PRIVILEGE_PROFILE_SORT_NAME ? PRIVILEGE_PROFILE_SORT_CREATE_TIME : PRIVILEGE_PROFILE_SORT_NAME;
    invalidate();
}

void ProfileProxyModel::SetSortOrder(const Qt::SortOrder &order)
{
    m_order = order;
    sort(0, order);
}

void ProfileProxyModel::SetKeyword(const QString &keyword)
{
    m_keyword = keyword;
    setFilterKeyColumn(-1);
    setFilterRole(Qt::DisplayRole);
    setFilterFixedString(keyword);
    invalidateFilter();
}

int ProfileProxyModel::CompareQVariant(const QVariant &left, const QVariant &right) const
{
    return RecordSortCompare::Compare(*this, left, right);
}

bool ProfileProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    using namespace ProfileProxyModelFile;
    return RecordSortCompare::Less(*this, RecordOf(left), RecordOf(right), SORT_VALUE_GETTER[m_key],
                                   SORT_VALUE_GETTER[m_secondKey]);
}
