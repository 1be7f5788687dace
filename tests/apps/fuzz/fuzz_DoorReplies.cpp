// The door-access app's readers on arbitrary input, taken as a reply's data and as each element
// of its "data" array: cardholder, access-rule, controller, door and id-point records read by
// kind (an integer role is an integer or missing, a text no longer than the bound, the PIN and
// raw card always a text), the count rule, the controllers' check before a retrieval, a job's
// progress followed over many polls (it ends, done or failed, within the stall time), the
// failure texts and the filter parameters made with the input as the committed set; the card
// readers of a controller list (each with a door name, at most the bound, the ids as sent), the
// last card a reader read, and the rule ids of a cardholder parsed and joined again.
#include <QGuiApplication>
#include <QStandardItem>

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorController.h"
#include "apps/door/DoorRules.h"
#include "common/FuzzSupport.h"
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
    DoorRules::FilterParams(value, value, 3, 1476, 1);
    DoorRules::FilterParams(value, Json::Value(), 0, 0, 0);
    return 0;
}
