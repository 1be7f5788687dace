/*
 * Reads access-rule records through one table that ties each item role to a JSON key and a kind.
 * JsonKeyMap, Value and JsonToItem walk that table, so they agree on keys and types, and
 * TranslateData wraps Value. The schedule key maps are kept apart from it, and the two status
 * functions work on the status text alone.
 */
#include "apps/door/DoorAccessRule.h"

#include <QStandardItem>

#include "apps/door/DoorJsonReader.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace DoorAccessRuleFile {

// One row of the table; `key` points at a string literal, so a row owns nothing.
struct Field
{
    int role;
    const char *key;
    DoorJsonReader::KIND kind;
};

// A new member needs a role in the header and a row here. Without the row, Value returns an
// invalid QVariant for the role, and JsonKeyMap and the items lack it.
const Field kFields[] = {
    {DoorAccessRule::ID, "id", DoorJsonReader::KIND_INT},
    {DoorAccessRule::NAME, "name", DoorJsonReader::KIND_TEXT},
    {DoorAccessRule::START_DATE, "start_date", DoorJsonReader::KIND_INT64},
    {DoorAccessRule::EXPIRED_DATE, "expired_date", DoorJsonReader::KIND_INT64},
    {DoorAccessRule::STATUS, "status", DoorJsonReader::KIND_TEXT},
    {DoorAccessRule::DESCRIPTION, "description", DoorJsonReader::KIND_TEXT},
    {DoorAccessRule::DOOR_IDS, "door_ids", DoorJsonReader::KIND_TEXT},
    {DoorAccessRule::RECURR_SCH, "recurr_sch", DoorJsonReader::KIND_OBJECT},
    {DoorAccessRule::INCL_SCH, "incl_sch", DoorJsonReader::KIND_OBJECT},
    {DoorAccessRule::EXCL_SCH, "excl_sch", DoorJsonReader::KIND_OBJECT},
    {DoorAccessRule::ACS_PRF_TOKEN, "acs_prf_token", DoorJsonReader::KIND_TEXT},
};

}  // namespace DoorAccessRuleFile

const QMap<int, QString> &DoorAccessRule::Schedule::RoleKeyMap()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const QMap<int, QString> map{{0, QStringLiteral("enable_start_time")},
                                        {1, QStringLiteral("enable_end_time")},
                                        {2, QStringLiteral("evt_array")},
                                        {3, QStringLiteral("recurr_str")}};
    return map;
}

const QMap<int, QString> &DoorAccessRule::Schedule::Event::RoleKeyMap()
{
    static const QMap<int, QString> map{
        {0, QStringLiteral("start_time")}, {1, QStringLiteral("until_day")}, {2, QStringLiteral("end_time")}};
    return map;
}

const QMap<int, std::string> &DoorAccessRule::JsonKeyMap()
{
    // The lambda runs once, at the first call, and copies the table's roles and keys into the map;
    // the kinds stay behind, so reading a value by kind goes through Value.
    static const QMap<int, std::string> map = [] {
        QMap<int, std::string> out;
        for (const DoorAccessRuleFile::Field &field : DoorAccessRuleFile::kFields) {
            out.insert(field.role, field.key);
        }
        return out;
    }();
    return map;
}

// Searches the table row by row. A role outside it, such as Qt::DisplayRole, gives an invalid
// QVariant and never touches the record.
QVariant DoorAccessRule::Value(const Json::Value &record, int role)
{
    for (const DoorAccessRuleFile::Field &field : DoorAccessRuleFile::kFields) {
        if (field.role == role) {
            return DoorJsonReader::Read(record, field.key, field.kind);
        }
    }
    return QVariant();
}

std::function<QVariant(int)> DoorAccessRule::TranslateData(const Json::Value &record)
{
    // Captures the record by value, so the getter stays usable after the caller's record is gone.
    return [record](int role) { return Value(record, role); };
}

// The item belongs to the caller until a model takes it. Only the table's roles are set, so it has
// no display text of its own.
QStandardItem *DoorAccessRule::JsonToItem(const Json::Value &record)
{
    auto *item = new QStandardItem;
    for (const DoorAccessRuleFile::Field &field : DoorAccessRuleFile::kFields) {
        item->setData(DoorJsonReader::Read(record, field.key, field.kind), field.role);
    }
    return item;
}

// The comparison is exact and case-sensitive: "Normal" with a capital, or an empty text, falls
// through to the last line.
QString DoorAccessRule::GetStatusString(const QString &status)
{
    if (status == QLatin1String("normal")) {
        return StrTable::LoadStr(StrTable::vtry_common_status_normal);
    }
    if (status == QLatin1String("expired")) {
        return StrTable::LoadStr(StrTable::vtry_common_status_expired);
    }
    // A rule whose first day is still to come.
    if (status == QLatin1String("pending")) {
        return StrTable::LoadStr(StrTable::axis_access_controller_status_pending);
    }
    // A status this client does not know still says that it is one.
    return StrTable::LoadStr(StrTable::vtry_common_status_unknown);
}

QColor DoorAccessRule::GetStatusColor(const QString &status)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, status == QLatin1String("normal")
                                                                 ? SKIN_GENERAL::PRIMARY_TEXT_COLOR
                                                                 : SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
}
