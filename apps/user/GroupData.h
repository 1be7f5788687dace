#pragma once
// One user group of a server: a typed view on one variant map, as UserData is for accounts. A
// group without "id" reads as id -1.

#include <QString>
#include <QVariant>
#include <QVariantMap>

class GroupData
{
public:
    GroupData() = default;
    explicit GroupData(const QVariant &variant);
    explicit GroupData(const QVariantMap &map);

    const QVariantMap &Data() const { return m_data; }
    int GetInt(const QString &key, int defaultValue) const;
    bool GetBool(const QString &key, bool defaultValue) const;
    QString GetStr(const QString &key) const;
    bool IsValid() const { return m_data.contains(QStringLiteral("id")); }

    int Id() const { return GetInt(QStringLiteral("id"), -1); }
    qint64 Gid() const;
    QString Name() const { return GetStr(QStringLiteral("name")); }
    QString Desc() const { return GetStr(QStringLiteral("desc")); }
    int AuthType() const { return GetInt(QStringLiteral("authType"), 0); }
    int ProfileId() const { return GetInt(QStringLiteral("privProfileId"), 0); }
    QString ProfileName() const { return GetStr(QStringLiteral("privProfileName")); }
    int PrivilegeClass() const { return GetInt(QStringLiteral("privilege"), 0); }
    // "Manager" for class 1, "Spectator" for any other.
    QString PrivilegeClassName() const;
    // The server's built-in group: the stored value (int or bool) is non-zero.
    bool IsDefault() const;

    void SetId(int id) { m_data.insert(QStringLiteral("id"), id); }
    void SetName(const QString &name) { m_data.insert(QStringLiteral("name"), name); }
    void SetDesc(const QString &desc) { m_data.insert(QStringLiteral("desc"), desc); }
    void SetProfileId(int id) { m_data.insert(QStringLiteral("privProfileId"), id); }

private:
    QVariantMap m_data;
};
