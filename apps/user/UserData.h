#pragma once
// One user account of a server as the client hands it around: a typed view on one variant map
// (the server's JSON record, plus the keys only the user form writes: the new password, its
// confirmation and the form's edit mode). Copying is a reference-count increment; a setter
// detaches its own copy. A missing key reads as its field's default, a value that does not
// convert as 0 or the empty text. Records live in item models as the map itself.

#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class UserData
{
public:
    // The form of "expiredDate".
    static const QString EXPIRE_DATE_FORMAT;

    UserData() = default;
    explicit UserData(const QVariant &variant);
    explicit UserData(const QVariantMap &map);

    const QVariantMap &Data() const { return m_data; }
    int GetInt(const QString &key) const;
    QString GetStr(const QString &key) const;
    // Both "id" and "status" are present (their values are not looked at).
    bool IsValid() const;

    int Id() const { return GetInt(QStringLiteral("id")); }
    qint64 Uid() const;
    QString Name() const { return GetStr(QStringLiteral("user")); }
    QString Desc() const { return GetStr(QStringLiteral("fullname")); }
    QString Lang() const { return GetStr(QStringLiteral("lang")); }
    int Status() const { return GetInt(QStringLiteral("status")); }
    QString ExpireDate() const { return GetStr(QStringLiteral("expiredDate")); }
    // 1: a local account of the server; anything else comes from a directory service.
    int AuthType() const { return GetInt(QStringLiteral("authType")); }
    int ProfileId() const { return GetInt(QStringLiteral("privProfileId")); }
    QString ProfileName() const { return GetStr(QStringLiteral("privProfileName")); }
    // 1 manager, 2 spectator.
    int PrivilegeClass() const { return GetInt(QStringLiteral("privilege")); }
    QString PhotoName() const { return GetStr(QStringLiteral("photoName")); }
    qint64 PhotoTimeStamp() const;
    QSize PhotoSize() const;
    QString Password() const { return GetStr(QStringLiteral("password")); }
    QString PasswordConfirm() const { return GetStr(QStringLiteral("passwordConfirm")); }
    // 0 a user to add, 1 a local account being edited, 2 a directory account being edited.
    int EditMode() const { return GetInt(QStringLiteral("EditMode")); }

    void SetId(int id) { m_data.insert(QStringLiteral("id"), id); }
    void SetName(const QString &name) { m_data.insert(QStringLiteral("user"), name); }
    void SetDesc(const QString &desc) { m_data.insert(QStringLiteral("fullname"), desc); }
    void SetLang(const QString &lang) { m_data.insert(QStringLiteral("lang"), lang); }
    void SetStatus(int status) { m_data.insert(QStringLiteral("status"), status); }
    void SetExpireDate(const QString &date) { m_data.insert(QStringLiteral("expiredDate"), date); }
    void SetProfileId(int id) { m_data.insert(QStringLiteral("privProfileId"), id); }
    void SetPhotoName(const QString &name) { m_data.insert(QStringLiteral("photoName"), name); }
    void SetPhotoSize(const QSize &size);
    void SetPassword(const QString &password) { m_data.insert(QStringLiteral("password"), password); }
    void SetPasswordConfirm(const QString &confirm)
    {
        m_data.insert(QStringLiteral("passwordConfirm"), confirm);
    }
    void SetEditMode(int mode) { m_data.insert(QStringLiteral("EditMode"), mode); }

private:
    QVariantMap m_data;
};
