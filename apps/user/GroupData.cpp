/*
 * Reads a group's attributes out of a variant map, converting at each call. A missing key gives
 * the caller's default for int and bool, an empty string for text and 0 for the gid.
 */
#include "apps/user/GroupData.h"

#include "strings/StrTable.h"

// A variant that holds no map gives an empty one, so IsValid() is false.
GroupData::GroupData(const QVariant &variant) : m_data(variant.toMap())
{
}

GroupData::GroupData(const QVariantMap &map) : m_data(map)
{
}

int GroupData::GetInt(const QString &key, int defaultValue) const
{
    const auto it = m_data.constFind(key);
    // The default covers a missing key only: an "id" holding "abc" reads as 0, not -1.
    return it == m_data.constEnd() ? defaultValue : it.value().toInt();
}

bool GroupData::GetBool(const QString &key, bool defaultValue) const
{
    const auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? defaultValue : it.value().toBool();
}

QString GroupData::GetStr(const QString &key) const
{
    return m_data.value(key).toString();
}

qint64 GroupData::Gid() const
{
    return m_data.value(QStringLiteral("gid")).toLongLong();
}

QString GroupData::PrivilegeClassName() const
{
    return StrTable::LoadStr(PrivilegeClass() == 1 ? StrTable::user_privilege_manager
                                                   : StrTable::user_privilege_spectator);
}

bool GroupData::IsDefault() const
{
    // A stored bool converts to 1 or 0, an int as itself.
    return GetInt(QStringLiteral("isDefault"), 0) != 0;
}
