#pragma once
// One authorised object of a privilege profile's section (a camera, camera group, I/O module,
// door, speaker, speaker group, e-map, layout, recording server, an "all ..." master row, or
// one advanced operation), over the record the server sent for it. It answers what the
// privilege tables ask of an entry through the tables of Privilege: id, type, section, group
// and names, device state, the privilege fields by index, their defaults, and how a profile's
// class forces and hides it. Only privilege fields are ever written back.
//
// The record is outside input: a member of another type than the one read (a text id, a list
// for a name, a number for a field) reads as the accessor's default, as a missing one does.
// Misuse (device queries on other objects, groups that cannot be named) is logged and answered
// with the stored value or a neutral text. A plain value (implicitly shared map); any thread,
// but the names and visibility read the global stores of the GUI thread.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "desktop/Privilege.h"

class AuthObject
{
public:
    AuthObject() = default;
    explicit AuthObject(const QVariant &variant) : m_data(variant.toMap()) {}
    explicit AuthObject(const QVariantMap &map) : m_data(map) {}

    const QVariantMap &Data() const { return m_data; }

    int Id() const;
    int Type() const;
    int DevType() const;
    bool IsDeviceType() const;
    Privilege::SECTION Section() const;
    int ObjectFlag() const;
    bool IsVisible(Privilege::PRIVILEGE_CLASS cls, int serverId) const;
    int DeviceStatus() const;
    bool IsFisheye() const;
    int GroupId() const;
    QString GroupName() const;
    QString Name() const;
    bool IsItemValid() const;
    bool Field(int index) const;
    void SetField(int index, bool value);
    void SetToDefault();
    void ChangeForPrivilegeClass(Privilege::PRIVILEGE_CLASS cls);

    // Typed reads of a record member: an integral number that fits into an int; a bool or an
    // integral number (non-zero is true); a text. Anything else, or a missing member, is the
    // default; *present (when given) tells whether the member was there with a usable type.
    static int ReadInt(const QVariantMap &map, const QString &key, int defaultValue, bool *present = nullptr);
    static bool ReadBool(const QVariantMap &map, const QString &key, bool defaultValue);
    static QString ReadString(const QVariantMap &map, const QString &key, bool *present = nullptr);

private:
    QString FieldKey(int index) const;

    QVariantMap m_data;
};
