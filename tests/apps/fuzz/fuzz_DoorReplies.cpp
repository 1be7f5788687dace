// The door-access app's readers on arbitrary input, taken as a reply's data and as each element
// of its "data" array: cardholder, access-rule, controller, door and id-point records read by
// kind (an integer role is an integer or missing, a text no longer than the bound, the PIN and
// raw card always a text), the count rule, the controllers' check before a retrieval, a job's
// progress followed over many polls (it ends, done or failed, within the stall time), the
// failure texts and the filter parameters made with the input as the committed set; the card
// readers of a controller list (each with a door name, at most the bound, the ids as sent), the
// last card a reader read, and the rule ids of a cardholder parsed and joined again; the doors
// of a door list (positive ids, at most the bound) with a rule's door ids checked and written
// back, and each schedule object of a rule (or the input itself) read as the one-time and the
// recurrence pages read it and written again (at most the row bound, a full week pattern, the
// times within what a date shows, what is written reading back the same); the rows of an upload
// reply (at most the row bound, four cells of at most the cell bound, no space or carriage return)
// checked as the import dialog checks them and sent with either
// conflict option (every row, or those without a conflict).
#include <QGuiApplication>
#include <QStandardItem>

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/CardholderTab/DoorCardholderImportRules.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorController.h"
#include "apps/door/DoorRules.h"
#include "common/FuzzSupport.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace {

using FuzzSupport::Require;

void RequireKind(const QVariant &value, QMetaType::Type type)
{
    Require(!value.isValid() || int(value.type()) == int(type));
    if (value.type() == QVariant::String) {
        Require(size_t(value.toString().toUtf8().size()) <= VTRYJson::kMaxTextBytes);
    }
}

void ReadRecord(const Json::Value &record)
{
    std::unique_ptr<QStandardItem> cardholder(DoorCardholder::JsonToItem(record));
    RequireKind(cardholder->data(DoorCardholder::ID), QMetaType::Int);
    RequireKind(cardholder->data(DoorCardholder::STATUS), QMetaType::Int);
    RequireKind(cardholder->data(DoorCardholder::BLOCKED), QMetaType::Bool);
    RequireKind(cardholder->data(DoorCardholder::VALID_UNTIL), QMetaType::LongLong);
    RequireKind(cardholder->data(DoorCardholder::NAME), QMetaType::QString);
    Require(cardholder->data(DoorCardholder::PIN).type() == QVariant::String);
    Require(cardholder->data(DoorCardholder::CARD_RAW).type() == QVariant::String);
    Require(DoorCardholder::JsonToDataMap(record).size() == DoorCardholder::JsonKeyMap().size());

    std::unique_ptr<QStandardItem> rule(DoorAccessRule::JsonToItem(record));
    RequireKind(rule->data(DoorAccessRule::ID), QMetaType::Int);
    RequireKind(rule->data(DoorAccessRule::START_DATE), QMetaType::LongLong);
    RequireKind(rule->data(DoorAccessRule::STATUS), QMetaType::QString);
    RequireKind(rule->data(DoorAccessRule::RECURR_SCH), QMetaType::QVariantMap);
    DoorAccessRule::GetStatusString(rule->data(DoorAccessRule::STATUS).toString());
    const auto getter = DoorAccessRule::TranslateData(record);
    RequireKind(getter(DoorAccessRule::EXPIRED_DATE), QMetaType::LongLong);

    RequireKind(DoorController::Value(record, DoorController::STATUS), QMetaType::Int);
    RequireKind(DoorController::Value(record, DoorController::PORT), QMetaType::Int);
    RequireKind(DoorController::Door::CreateDataGetter(record)(DoorController::Door::NAME), QMetaType::QString);
    RequireKind(DoorController::IdPoint::CreateDataGetter(record)(DoorController::IdPoint::TYPE), QMetaType::Int);
}

// 9999-12-31 23:59:59 UTC either way of the epoch.
constexpr qint64 kShownSeconds = 253402300799;

void ReadSchedule(const QVariant &schedule)
{
    using Rules = DoorAccessRuleEditRules;
    const Rules::OneTime oneTime = Rules::ReadOneTime(schedule);
    Require(oneTime.rows.size() <= Rules::kMaxIntervals);
    for (const Rules::Interval &row : oneTime.rows) {
        Require(row.start % Rules::kTimeStep == 0 && row.end % Rules::kTimeStep == 0);
        Require(row.start >= -kShownSeconds - 1 && row.start <= kShownSeconds);
        Require(row.end >= -kShownSeconds - 1 && row.end <= kShownSeconds);
    }
    const QVariantMap written = Rules::OneTimeData(schedule, oneTime.enabled, oneTime.rows);
    const Rules::OneTime again = Rules::ReadOneTime(written);
    Require(again.enabled == oneTime.enabled && again.rows == oneTime.rows);

    const QDate today(2027, 1, 2);
    const Rules::Recurrence recurrence = Rules::ReadRecurrence(schedule, today);
    Require(recurrence.week.size() == Rules::kPatternLength);
    Require(recurrence.from.isValid() && recurrence.until.isValid());
    const QVariantMap data = Rules::RecurrenceData(schedule, recurrence);
    // The five members it writes, and of the five it passes through only those the object had.
    const QVariantMap loaded = schedule.toMap();
    int passed = 0;
    for (const char *key : {"name", "id", "evt_array", "token", "type"}) {
        const QString name = QString::fromLatin1(key);
        Require(data.contains(name) == loaded.contains(name));
        passed += data.contains(name) ? 1 : 0;
    }
    Require(data.size() == 5 + passed);
    Require(data.value(QStringLiteral("recurr_str")).toString().size() == Rules::kPatternLength);
}

void ReadUpload(const Json::Value &reply)
{
    using Rules = DoorCardholderImportRules;
    const QVector<QStringList> rows = Rules::ReadUploadRows(reply);
    Require(rows.size() <= Rules::kMaxRows);
    QVector<Rules::Row> table;
    for (const QStringList &cells : rows) {
        Require(cells.size() <= Rules::kColumns);
        Rules::Row row(Rules::kColumns);
        for (int c = 0; c < cells.size(); ++c) {
            Require(cells.at(c).size() <= Rules::kMaxCellChars);
            Require(!cells.at(c).contains(QLatin1Char(' ')) && !cells.at(c).contains(QLatin1Char('\r')));
            row[c].text = cells.at(c);
        }
        table << row;
    }
    Rules::Existing existing;
    if (!rows.isEmpty() && rows.first().size() == Rules::kColumns) {
        existing.names.insert(qMakePair(rows.first().at(0), rows.first().at(1)));
        existing.cards.insert(rows.first().at(3));
    }
    Rules::Validate(table, Rules::DefaultMapping(), existing);
    int conflicting = 0;
    for (const Rules::Row &row : table) {
        bool conflict = false;
        for (const Rules::Cell &cell : row) {
            conflict = conflict || cell.conflict;
        }
        conflicting += conflict ? 1 : 0;
    }
    Require(int(Rules::ImportList(table, Rules::DefaultMapping(), false).size()) == table.size());
    Require(int(Rules::ImportList(table, Rules::DefaultMapping(), true).size()) == table.size() - conflicting);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QGuiApplication>();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    ReadRecord(value);
    const Json::Value &list = VTRYJson::MemberOrNull(value, "data");
    if (list.isArray()) {
        for (Json::ArrayIndex i = 0; i < list.size() && i < 64; ++i) {
            ReadRecord(list[i]);
        }
    }
    VTRYJson::Validate(DoorRules::CategoryRule(), value);
    for (bool ok : {true, false}) {
        // A controller list that is not all normal never starts a retrieval unasked.
        if (DoorRules::ControllersAllNormal(ok, value)) {
            Require(ok);
        }
        DoorRules::HasController(ok, value);
        // The same reply every poll: done, failed, or failed at the latest once it stalls.
        DoorRules::JobState state;
        DoorRules::JOB_STEP step = DoorRules::JOB_POLL;
        qint64 now = 0;
        for (int poll = 0; poll < 4 && step == DoorRules::JOB_POLL; ++poll, now += DoorRules::kJobStallMs) {
            step = DoorRules::FollowJob(state, ok, value, now);
        }
        Require(step != DoorRules::JOB_POLL);
    }
    // A failure is told in one of the two texts, whatever the reply holds.
    const QString failure = DoorRules::FailureText(value);
    Require(failure == StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg) ||
            failure == StrTable::LoadStr(StrTable::vtry_common_error_system));
    DoorRules::ErrorCode(value);
    const QList<DoorCardholderEditRules::Reader> readers = DoorCardholderEditRules::Readers(value);
    Require(readers.size() <= DoorCardholderEditRules::kMaxReaders);
    for (const DoorCardholderEditRules::Reader &reader : readers) {
        Require(!reader.door.isEmpty() && reader.point.size() == 2);
    }
    // The last card read: both values texts, whatever the reply.
    RequireKind(DoorCardholder::Value(value, DoorCardholder::CARD_NUM), QMetaType::QString);
    Require(DoorCardholder::Value(value, DoorCardholder::CARD_RAW).type() == QVariant::String);
    const QString ids = DoorCardholder::Value(value, DoorCardholder::ACSRULE_IDS).toString();
    const QList<int> parsed = DoorCardholderEditRules::ParseRuleIds(ids);
    Require(DoorCardholderEditRules::ParseRuleIds(DoorCardholderEditRules::JoinIds(parsed)) == parsed);
    const QList<DoorAccessRuleEditRules::Door> doors = DoorAccessRuleEditRules::Doors(value);
    Require(doors.size() <= DoorAccessRuleEditRules::kMaxDoors);
    for (const DoorAccessRuleEditRules::Door &door : doors) {
        Require(door.id > 0);
    }
    const QString doorIds = DoorAccessRule::Value(value, DoorAccessRule::DOOR_IDS).toString();
    const QString checked = DoorAccessRuleEditRules::DoorIdsText(doors, DoorAccessRuleEditRules::DoorIdsOfText(doorIds));
    Require(DoorAccessRuleEditRules::DoorIdsText(doors, DoorAccessRuleEditRules::DoorIdsOfText(checked)) == checked);
    ReadSchedule(VTRYJson::ToQVariant(value));
    for (const int role : {DoorAccessRule::RECURR_SCH, DoorAccessRule::INCL_SCH, DoorAccessRule::EXCL_SCH}) {
        ReadSchedule(DoorAccessRule::Value(value, role));
    }
    ReadUpload(value);
    ReadUpload(VTRYJson::MemberOrNull(value, "data"));
    DoorRules::FilterParams(value, value, 3, 1476, 1);
    DoorRules::FilterParams(value, Json::Value(), 0, 0, 0);
    return 0;
}
