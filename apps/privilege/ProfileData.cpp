/*
 * Reads and writes one profile's record by key, with the section keys looked up in
 * Privilege::SectionJsonKeys. AuthData and SetAuthData are the pair through which a section's
 * object list is taken out and put back, and SetToDefault runs on top of them.
 */
#include "apps/privilege/ProfileData.h"

#include "apps/privilege/AuthObject.h"
#include "strings/StrTable.h"

int ProfileData::GetInt(const QString &key, int defaultValue) const
{
    return AuthObject::ReadInt(m_data, key, defaultValue);
}

QString ProfileData::GetStr(const QString &key) const
{
    return AuthObject::ReadString(m_data, key);
}

QString ProfileData::PrivilegeClassName() const
{
    return StrTable::LoadStr(PrivilegeClass() == Privilege::PRIVILEGE_CLASS_MANAGER ? StrTable::user_privilege_manager
                                                                                   : StrTable::user_privilege_spectator);
}

QVariantList ProfileData::AuthData(Privilege::SECTION section) const
{
    const QString key = Privilege::SectionJsonKeys.value(section);
    // A section without a key takes the same way out as a missing member.
    const auto it = key.isEmpty() ? m_data.cend() : m_data.constFind(key);
    if (it == m_data.cend() || it.value().userType() != QMetaType::QVariantList) {
        return QVariantList();
    }
    return it.value().toList();
}

void ProfileData::SetAuthData(Privilege::SECTION section, const QVariantList &objects)
{
    const QString key = Privilege::SectionJsonKeys.value(section);
    if (!key.isEmpty()) {
        m_data.insert(key, objects);
    }
}

int ProfileData::AuthObjectFieldCountOfSection(Privilege::PRIVILEGE_CLASS cls, Privilege::SECTION section)
{
    const auto key = qMakePair(cls, section);
    if (!Privilege::SectionTableColumnUi.contains(key)) {
        return -1;
    }
    // A table with five headers, the name among them, gives 4.
    return Privilege::SectionTableColumnUi.value(key).size() - 1;
}

bool ProfileData::IsValid() const
{
    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        // Only the presence of the member counts; its type is not looked at.
        if (!m_data.contains(Privilege::SectionJsonKeys.value(section))) {
            return false;
        }
    }
    return true;
}

void ProfileData::SetToDefault()
{
    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        // This is a copy of the list, so the changed entries reach the record only through
        // SetAuthData below. A keyed section that is missing or no list becomes an empty list.
        QVariantList objects = AuthData(section);
        for (QVariant &entry : objects) {
            if (entry.userType() != QMetaType::QVariantMap) {
                continue;
            }
            AuthObject object(entry);
            object.SetToDefault();
            entry = object.Data();
        }
        SetAuthData(section, objects);
    }
}
