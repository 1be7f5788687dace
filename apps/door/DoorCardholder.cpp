#include "apps/door/DoorCardholder.h"

#include <QStandardItem>

#include <set>
#include <string>

#include "apps/door/DoorJsonReader.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/input/BorvRegularExpressionValidator.h"

namespace DoorCardholderFile {

using KIND = DoorJsonReader::KIND;
constexpr KIND KIND_INT = DoorJsonReader::KIND_INT;
constexpr KIND KIND_INT64 = DoorJsonReader::KIND_INT64;
constexpr KIND KIND_BOOL = DoorJsonReader::KIND_BOOL;
constexpr KIND KIND_TEXT = DoorJsonReader::KIND_TEXT;

struct Field
{
    int role;
    const char *key;
    KIND kind;
};

const Field kFields[] = {
    {DoorCardholder::ID, "id", KIND_INT},
    {DoorCardholder::NAME, "name", KIND_TEXT},
    {DoorCardholder::FIRST_NAME, "first_name", KIND_TEXT},
    {DoorCardholder::LAST_NAME, "last_name", KIND_TEXT},
    {DoorCardholder::DESCRIPTION, "description", KIND_TEXT},
    {DoorCardholder::ENABLE_VALID_FROM, "enable_valid_from", KIND_BOOL},
    {DoorCardholder::VALID_FROM, "valid_from", KIND_INT64},
    {DoorCardholder::ENABLE_VALID_UNTIL, "enable_valid_until", KIND_BOOL},
    {DoorCardholder::VALID_UNTIL, "valid_until", KIND_INT64},
    {DoorCardholder::LAST_ACCESS, "last_access", KIND_INT64},
    {DoorCardholder::EMPLOY_NO, "employ_no", KIND_TEXT},
    {DoorCardholder::DEPARTMENT, "department", KIND_TEXT},
    {DoorCardholder::TITLE, "title", KIND_TEXT},
    {DoorCardholder::EXTENSION, "extension", KIND_TEXT},
    {DoorCardholder::EMAIL, "email", KIND_TEXT},
    {DoorCardholder::PIN, "pin", KIND_TEXT},
    {DoorCardholder::FACILITY_CODE, "facility_code", KIND_TEXT},
    {DoorCardholder::CARD_NUM, "card_num", KIND_TEXT},
    {DoorCardholder::CARD_RAW, "card_raw", KIND_TEXT},
    {DoorCardholder::ACSRULE_IDS, "acsrule_ids", KIND_TEXT},
    {DoorCardholder::ACSRULE_NAME_LIST, "acsrule_name_list", KIND_TEXT},
    {DoorCardholder::STATUS, "status", KIND_INT},
    {DoorCardholder::BLOCKED, "blocked", KIND_BOOL},
    {DoorCardholder::PHOTO_NAME, "photo_name", KIND_TEXT},
    {DoorCardholder::PHOTO_TMSTMP, "photo_tmstmp", KIND_INT64},
    {DoorCardholder::PHOTO_WIDTH, "photo_width", KIND_INT},
    {DoorCardholder::PHOTO_HEIGHT, "photo_height", KIND_INT},
    {DoorCardholder::ENABLE_LONG_ACCESS_TIME, "enable_long_access_time", KIND_BOOL},
};

const Field *FieldOf(int role)
{
    for (const Field &field : kFields) {
        if (field.role == role) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace DoorCardholderFile

const QMap<int, std::string> &DoorCardholder::JsonKeyMap()
{
    static const QMap<int, std::string> map = [] {
        QMap<int, std::string> out;
        for (const DoorCardholderFile::Field &field : DoorCardholderFile::kFields) {
            out.insert(field.role, field.key);
        }
        return out;
    }();
    return map;
}

QSharedPointer<BorvWebApiStore> DoorCardholder::CreateStore(int serverId, int limit)
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetApi(QString::fromLatin1(kApi), QStringLiteral("EnumCardHolder"), kVersion);
    store->SetCrvId(serverId);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    base["limit"] = limit;
    store->SetBaseParams(base);
    store->SetStructure(QStringLiteral("data"), QStringLiteral("total"), QStringLiteral("id"));
    // The members are read by kind when the rows are made (JsonToItem), so a member of another
    // kind blanks one value, not the page.
    std::map<std::string, std::string> fields;
    for (const DoorCardholderFile::Field &field : DoorCardholderFile::kFields) {
        fields[field.key] = "all";
    }
    store->SetFields(fields);
    store->Setup();
    return store;
}

QSharedPointer<BorvWebApiStore> DoorCardholder::CreateTakenStore(int serverId)
{
    QSharedPointer<BorvWebApiStore> store = CreateStore(serverId, 0);
    store->SetFields(std::set<std::string>{"id", "name", "first_name", "last_name", "card_num", "card_raw"});
    store->Setup();
    return store;
}

QVariant DoorCardholder::Value(const Json::Value &record, int role)
{
    const DoorCardholderFile::Field *field = DoorCardholderFile::FieldOf(role);
    if (!field) {
        return QVariant();
    }
    QVariant value = DoorJsonReader::Read(record, field->key, field->kind);
    if (!value.isValid() && (role == PIN || role == CARD_RAW)) {
        // Servers that keep no PIN or raw card data leave the members out.
        return QString();
    }
    return value;
}

QStandardItem *DoorCardholder::JsonToItem(const Json::Value &record)
{
    auto *item = new QStandardItem;
    for (const DoorCardholderFile::Field &field : DoorCardholderFile::kFields) {
        item->setData(Value(record, field.role), field.role);
    }
    return item;
}

QMap<int, QVariant> DoorCardholder::JsonToDataMap(const Json::Value &record)
{
    QMap<int, QVariant> out;
    for (const DoorCardholderFile::Field &field : DoorCardholderFile::kFields) {
        out.insert(field.role, Value(record, field.role));
    }
    return out;
}

std::function<QVariant(int)> DoorCardholder::CreateDataGetter(const Json::Value &record)
{
    const Json::Value *held = &record;
    return [held](int role) { return Value(*held, role); };
}

QList<QPair<std::string, QVariant>> DoorCardholder::RoleDataListToStrDataList(const QList<QPair<int, QVariant>> &list)
{
    QList<QPair<std::string, QVariant>> out;
    out.reserve(list.size());
    const QMap<int, std::string> &keys = JsonKeyMap();
    for (const QPair<int, QVariant> &entry : list) {
        out.append(qMakePair(keys.value(entry.first), entry.second));
    }
    return out;
}

BorvRegularExpressionValidator *DoorCardholder::GetCardholderDigitValidator(QObject *parent)
{
    return new BorvRegularExpressionValidator(QStringLiteral("^[0-9]*$"),
                                              StrTable::LoadStr(StrTable::axis_access_controller_number_only_tip), parent);
}

QString DoorCardholder::GetStatusString(int status)
{
    switch (status) {
        case STATUS_NORMAL:
            return StrTable::LoadStr(StrTable::vtry_common_status_normal);
        case STATUS_EXPIRED:
            return StrTable::LoadStr(StrTable::vtry_common_status_expired);
        case STATUS_BLOCKED:
            return StrTable::LoadStr(StrTable::vtry_common_status_blocked);
        default:
            return QString();
    }
}
