#pragma once
// Stand-in for the privilege profile record until "Privilege model and edit form" brings the
// real one: the members the users data layer reads and writes. SetToDefault here keeps the
// sections' objects as they are (the real record resets their privilege fields).

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "login/standin/Privilege.h"

class ProfileData
{
public:
    ProfileData() = default;
    explicit ProfileData(const QVariant &variant) : m_data(variant.toMap()) {}
    explicit ProfileData(const QVariantMap &map) : m_data(map) {}

    const QVariantMap &Data() const { return m_data; }
    int GetInt(const QString &key, int defaultValue) const;
    QString GetStr(const QString &key) const { return m_data.value(key).toString(); }

    int Id() const { return GetInt(QStringLiteral("id"), -1); }
    QString OriName() const { return GetStr(QStringLiteral("name")); }
    // Built-in profiles in the UI language.
    QString Name() const { return Privilege::GetProfileNameWithCurLang(Id(), OriName()); }
    QString Desc() const { return GetStr(QStringLiteral("desc")); }
    int PrivilegeClass() const { return GetInt(QStringLiteral("privilege"), 0); }
    int NumberOfUser() const { return GetInt(QStringLiteral("userNum"), 0); }
    QVariantList AuthData(Privilege::SECTION section) const;

    void SetId(int id) { m_data.insert(QStringLiteral("id"), id); }
    void SetName(const QString &name) { m_data.insert(QStringLiteral("name"), name); }
    void SetDesc(const QString &desc) { m_data.insert(QStringLiteral("desc"), desc); }
    void SetPrivilegeClass(int privilege) { m_data.insert(QStringLiteral("privilege"), privilege); }
    void SetAuthData(Privilege::SECTION section, const QVariantList &objects);
    void SetToDefault();

private:
    QVariantMap m_data;
};
