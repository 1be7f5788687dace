#pragma once
// One privilege profile as the client holds it, over the record of the user-privilege load's
// "ProfList": identity, class, number of holders and, per section, the list of authorised
// objects (AuthObject). It checks that a record carries every section the client shows and
// resets a record to the privileges a new profile starts with. Members the client does not know
// pass through unchanged.
//
// The record is outside input: a member of another type (a text id, a section that is no list)
// reads as the accessor's default, never as an exception. A plain value (implicitly shared
// map); IsValid and SetToDefault read the global stores, so they run on the GUI thread.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "desktop/Privilege.h"

class ProfileData
{
public:
    ProfileData() = default;
    explicit ProfileData(const QVariant &variant) : m_data(variant.toMap()) {}
    explicit ProfileData(const QVariantMap &map) : m_data(map) {}

    const QVariantMap &Data() const { return m_data; }
    // The member as an int (an integral number within range), else the default.
    int GetInt(const QString &key, int defaultValue) const;
    // The member as a text; empty when absent or of another type.
    QString GetStr(const QString &key) const;

    int Id() const { return GetInt(QStringLiteral("id"), -1); }
    QString OriName() const { return GetStr(QStringLiteral("name")); }
    // The built-in profiles (ids 1 and 2) in the UI language, all others as stored.
    QString Name() const { return Privilege::GetProfileNameWithCurLang(Id(), OriName()); }
    QString Desc() const { return GetStr(QStringLiteral("desc")); }
    int PrivilegeClass() const { return GetInt(QStringLiteral("privilege"), 0); }
    // "Manager" for class 1, "Spectator" for every other value.
    QString PrivilegeClassName() const;
    int NumberOfUser() const { return GetInt(QStringLiteral("userNum"), 0); }
    // The section's objects; empty for a missing member, one that is no list, or a section
    // without a key.
    QVariantList AuthData(Privilege::SECTION section) const;

    void SetId(int id) { m_data.insert(QStringLiteral("id"), id); }
    void SetName(const QString &name) { m_data.insert(QStringLiteral("name"), name); }
    void SetDesc(const QString &desc) { m_data.insert(QStringLiteral("desc"), desc); }
    void SetPrivilegeClass(int privilege) { m_data.insert(QStringLiteral("privilege"), privilege); }
    void SetAuthData(Privilege::SECTION section, const QVariantList &objects);

    // Privilege columns a profile of the class shows in the section (headers less the name
    // column); -1 for a pair without a table.
    static int AuthObjectFieldCountOfSection(Privilege::PRIVILEGE_CLASS cls, Privilege::SECTION section);
    // Whether the record has a member for every section of Privilege::GetSectionList().
    bool IsValid() const;
    // Every shown section's objects to their default privileges (AuthObject::SetToDefault), in
    // place; entries that are no objects stay as they are.
    void SetToDefault();

private:
    QVariantMap m_data;
};
