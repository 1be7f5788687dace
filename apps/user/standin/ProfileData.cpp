#include "apps/user/standin/ProfileData.h"

int ProfileData::GetInt(const QString &key, int defaultValue) const
{
    const auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? defaultValue : it.value().toInt();
}

QVariantList ProfileData::AuthData(Privilege::SECTION section) const
{
    const QString key = Privilege::SectionJsonKey(section);
    return key.isEmpty() ? QVariantList() : m_data.value(key).toList();
}

void ProfileData::SetAuthData(Privilege::SECTION section, const QVariantList &objects)
{
    const QString key = Privilege::SectionJsonKey(section);
    if (!key.isEmpty())
        m_data.insert(key, objects);
}

void ProfileData::SetToDefault()
{
    for (Privilege::SECTION section : Privilege::GetSectionList())
        SetAuthData(section, AuthData(section));
}
