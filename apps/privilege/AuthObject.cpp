/*
 * Answers questions about a single privilege record by reading its map and looking the result up
 * in the tables of Privilege. The static Read functions turn an untyped member into a value or a
 * default, and the other accessors build on them. Type() selects the section, the section selects
 * the field names, and section and Id() together select the flags. SetField(), SetToDefault() and
 * ChangeForPrivilegeClass() write into this object's own map.
 */
#include "apps/privilege/AuthObject.h"

#include <limits>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"

namespace AuthObjectFile {

const QString kObjId = QStringLiteral("objId");
const QString kType = QStringLiteral("type");
const QString kGroupId = QStringLiteral("groupId");
const QString kGroupingId = QStringLiteral("groupingId");
const QString kName = QStringLiteral("name");
const QString kObjName = QStringLiteral("objName");
const QString kDeviceType = QStringLiteral("deviceType");
const QString kStatus = QStringLiteral("status");
const QString kIsFisheye = QStringLiteral("isFisheye");

constexpr int kLayoutGroupLiveview = 0;
constexpr int kLayoutGroupTimeline = 1;

QString Text(int id)
{
    return StrTable::LoadStr(id);
}

}  // namespace AuthObjectFile

using namespace AuthObjectFile;
using namespace Privilege;

// A member of another type gives the default and leaves *present false: the text "3" or the double
// 3.0 is not converted. 3000000000 stored as a 64-bit number is refused as well, because it
// exceeds the int maximum of 2147483647.
int AuthObject::ReadInt(const QVariantMap &map, const QString &key, int defaultValue, bool *present)
{
    if (present) {
        *present = false;
    }
    const auto it = map.constFind(key);
    if (it == map.cend()) {
        return defaultValue;
    }
    const QVariant &value = it.value();
    qlonglong number = 0;
    switch (value.userType()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            number = value.toLongLong();
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::ULong: {
            const qulonglong unsignedNumber = value.toULongLong();
            // Tested before the cast: 18446744073709551615 would become -1 as a qlonglong and then
            // pass the range check below.
            if (unsignedNumber > qulonglong(std::numeric_limits<int>::max())) {
                return defaultValue;
            }
            number = qlonglong(unsignedNumber);
            break;
        }
        default:
            return defaultValue;
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    if (present) {
        *present = true;
    }
    return int(number);
}

bool AuthObject::ReadBool(const QVariantMap &map, const QString &key, bool defaultValue)
{
    const auto it = map.constFind(key);
    if (it == map.cend()) {
        return defaultValue;
    }
    // A double or a text such as "true" gives the default instead of being converted as
    // QVariant::toBool() would.
    switch (it.value().userType()) {
        case QMetaType::Bool:
            return it.value().toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return it.value().toLongLong() != 0;
        default:
            return defaultValue;
    }
}

QString AuthObject::ReadString(const QVariantMap &map, const QString &key, bool *present)
{
    const auto it = map.constFind(key);
    // An empty text counts as present, so Name() shows it instead of going on to the next key.
    const bool isText = it != map.cend() && it.value().userType() == QMetaType::QString;
    if (present) {
        *present = isText;
    }
    return isText ? it.value().toString() : QString();
}

int AuthObject::Id() const
{
    return ReadInt(m_data, kObjId, 0);
}

int AuthObject::Type() const
{
    // A record without a usable type counts as an advanced operation, so its id then decides
    // whether IsItemValid() accepts it.
    return ReadInt(m_data, kType, OBJECT_TYPE_ADV_OPERATION);
}

int AuthObject::DevType() const
{
    return ReadInt(m_data, kDeviceType, 1);
}

bool AuthObject::IsDeviceType() const
{
    const int type = Type();
    return type == OBJECT_TYPE_CAMERA || type == OBJECT_TYPE_IOMODULE || type == OBJECT_TYPE_IP_SPEAKER;
}

SECTION AuthObject::Section() const
{
    return AuthObjectSectionMap.value(OBJECT_TYPE(Type()), SECTION_SERVER);
}

int AuthObject::ObjectFlag() const
{
    return AuthObjectFlags.value(qMakePair(Section(), Id()), 0);
}

// A class other than manager and spectator has no hiding flag here. For advanced operations the
// services of the given server have a say too, asked once the flags have let the entry through.
bool AuthObject::IsVisible(PRIVILEGE_CLASS cls, int serverId) const
{
    const int flags = ObjectFlag();
    bool visible = true;
    if (cls == PRIVILEGE_CLASS_MANAGER) {
        visible = !(flags & AUTH_FLAG_MANAGER_HIDDEN);
    } else if (cls == PRIVILEGE_CLASS_SPECTATOR) {
        visible = !(flags & AUTH_FLAG_SPECTATOR_HIDDEN);
    }
    if (visible && Section() == SECTION_ADVANCED) {
        visible = IsPrivOperEnableByServices(ADVANCED_OPERATION(Id()), serverId);
    }
    return visible;
}

int AuthObject::DeviceStatus() const
{
    // Logging does not stop the call: the stored value, or 0, is still returned.
    if (!IsDeviceType()) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "AuthObject: Calling DeviceStatus() on a non-device object");
    }
    return ReadInt(m_data, kStatus, 0);
}

bool AuthObject::IsFisheye() const
{
    if (Type() != OBJECT_TYPE_CAMERA) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "AuthObject: Calling IsFisheye() on a non-camera object");
    }
    return ReadBool(m_data, kIsFisheye, false);
}

int AuthObject::GroupId() const
{
    // Presence decides, not usability: a groupId holding a text gives 0 and groupingId is not
    // tried. Objects of the server section have no group, so for them 0 comes back without a log
    // entry.
    if (m_data.contains(kGroupId)) {
        return ReadInt(m_data, kGroupId, 0);
    }
    if (m_data.contains(kGroupingId)) {
        return ReadInt(m_data, kGroupingId, 0);
    }
    if (Section() != SECTION_SERVER) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "AuthObject: Cannot get GroupId");
    }
    return 0;
}

// What a group id means depends on the type: e-maps share one fixed group, a layout's id picks
// timeline or live view, an operation's id picks a text from the table, and for devices it is the
// id of the recording server. A layout or operation group without a text is shown as its number,
// such as "7".
QString AuthObject::GroupName() const
{
    const int type = Type();
    switch (type) {
        case OBJECT_TYPE_EMAP:
        case OBJECT_TYPE_ALL_EMAPS:
            return Text(StrTable::vtry_common_local_host);
        case OBJECT_TYPE_LAYOUT:
        case OBJECT_TYPE_ALL_LAYOUTS: {
            const int group = GroupId();
            if (group == kLayoutGroupTimeline) {
                return Text(StrTable::privilege_timeline);
            }
            if (group == kLayoutGroupLiveview) {
                return Text(StrTable::vtry_common_common_liveview);
            }
            VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "AuthObject: Invalid Group Id of Layout");
            return QString::number(group);
        }
        case OBJECT_TYPE_SERVER:
        case OBJECT_TYPE_ALL_SERVERS:
            return QString();
        case OBJECT_TYPE_ADV_OPERATION: {
            const PRIV_OPER_GROUP group = PRIV_OPER_GROUP(GroupId());
            if (!OperationGroupStringIds.contains(group)) {
                VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "AuthObject: Invalid Adv Type");
                return QString::number(int(group));
            }
            return Text(OperationGroupStringIds.value(group));
        }
        case OBJECT_TYPE_CAMERA:
        case OBJECT_TYPE_CAMERA_GROUP:
        case OBJECT_TYPE_ALL_CAMERAS:
        case OBJECT_TYPE_IOMODULE:
        case OBJECT_TYPE_ALL_IOMODULES:
        case OBJECT_TYPE_DOOR:
        case OBJECT_TYPE_ALL_DOORS:
        case OBJECT_TYPE_IP_SPEAKER:
        case OBJECT_TYPE_SPEAKER_GROUP:
        case OBJECT_TYPE_ALL_SPEAKERS: {
            BorvServerInfo info;
            GlobalStore::GetServerList()->GetServerInfo(GroupId(), info, false);
            return info.GetName();
        }
        default:
            VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "AuthObject: Invalid Type");
            return QStringLiteral("0");
    }
}

// Fixed texts come before the names in the record: an operation or a type listed in
// AuthObjectNameIds is named by the string table, a server by the server list. Other objects use
// name, then objName, then their id, so id 12 without either shows as "12".
QString AuthObject::Name() const
{
    const int type = Type();
    if (type == OBJECT_TYPE_ADV_OPERATION) {
        const auto op = ADVANCED_OPERATION(Id());
        return OperationStringIds.contains(op) ? Text(OperationStringIds.value(op)) : QString();
    }
    if (AuthObjectNameIds.contains(OBJECT_TYPE(type))) {
        return Text(AuthObjectNameIds.value(OBJECT_TYPE(type)));
    }
    if (type == OBJECT_TYPE_SERVER) {
        return GlobalStore::GetServerList()->GetServName(Id(), false, false);
    }
    bool present = false;
    QString name = ReadString(m_data, kName, &present);
    if (present) {
        return name;
    }
    name = ReadString(m_data, kObjName, &present);
    return present ? name : QString::number(Id());
}

// Follows the order of Name(), but refuses an unknown operation and a record with neither name
// key, where Name() falls back to an empty text or the id. Keep the two in step.
bool AuthObject::IsItemValid() const
{
    const int type = Type();
    if (type == OBJECT_TYPE_ADV_OPERATION) {
        return OperationStringIds.contains(ADVANCED_OPERATION(Id()));
    }
    if (AuthObjectNameIds.contains(OBJECT_TYPE(type)) || type == OBJECT_TYPE_SERVER) {
        return true;
    }
    bool present = false;
    ReadString(m_data, kName, &present);
    if (!present) {
        ReadString(m_data, kObjName, &present);
    }
    return present;
}

// Index 0 is the section's first privilege field, which the form shows in column 1. An index
// outside the list gives an empty key, which makes Field() false and SetField() do nothing.
QString AuthObject::FieldKey(int index) const
{
    const QStringList keys = SectionTableColumnJsonKeys.value(Section());
    return index >= 0 && index < keys.size() ? keys.at(index) : QString();
}

bool AuthObject::Field(int index) const
{
    const QString key = FieldKey(index);
    return !key.isEmpty() && ReadBool(m_data, key, false);
}

void AuthObject::SetField(int index, bool value)
{
    const QString key = FieldKey(index);
    if (!key.isEmpty()) {
        m_data.insert(key, value);
    }
}

// The section's fields get one common value: true for servers, the operation's own default for
// advanced operations, false elsewhere.
void AuthObject::SetToDefault()
{
    const SECTION section = Section();
    bool value = false;
    if (section == SECTION_SERVER) {
        value = true;
    } else if (section == SECTION_ADVANCED) {
        value = AdvSettingDefaultValue(ADVANCED_OPERATION(Id()));
    }
    for (const QString &key : SectionTableColumnJsonKeys.value(section)) {
        m_data.insert(key, value);
    }
}

void AuthObject::ChangeForPrivilegeClass(PRIVILEGE_CLASS cls)
{
    const int flags = ObjectFlag();
    const int granted = cls == PRIVILEGE_CLASS_MANAGER ? AUTH_FLAG_MANAGER_GRANTED : AUTH_FLAG_SPECTATOR_GRANTED;
    const int denied = cls == PRIVILEGE_CLASS_MANAGER ? AUTH_FLAG_MANAGER_DENIED : AUTH_FLAG_SPECTATOR_DENIED;
    // Granted is tested first and wins if both flags are set; with neither, the access value stays
    // as received. No other field is touched.
    if (flags & granted) {
        m_data.insert(QLatin1String(szAccess), true);
    } else if (flags & denied) {
        m_data.insert(QLatin1String(szAccess), false);
    }
}
