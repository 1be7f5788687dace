/*
 * Two fixed lookup tables keyed by DoorCardholder item role, one giving request parameter names
 * and the other string ids for display. Each is built on the first call and then shared by
 * reference, so callers hold no copy and must not expect it to change. A role added to one table
 * needs its entry in the other as well.
 */
#include "apps/door/CardholderTab/Batch/CardholderBatchEdit.h"

// The names are not always the role's own: VALID_UNTIL goes out as "validTo" and PIN as
// "pinNumber".
const QMap<DoorCardholder::ITEM_ROLES, QString> &CardholderBatchEdit::SaveParamMap()
{
    static const QMap<DoorCardholder::ITEM_ROLES, QString> map{
        {DoorCardholder::DESCRIPTION, QStringLiteral("description")},
        {DoorCardholder::DEPARTMENT, QStringLiteral("department")},
        {DoorCardholder::TITLE, QStringLiteral("title")},
        {DoorCardholder::PIN, QStringLiteral("pinNumber")},
        {DoorCardholder::VALID_FROM, QStringLiteral("validFrom")},
        {DoorCardholder::VALID_UNTIL, QStringLiteral("validTo")},
        {DoorCardholder::ENABLE_LONG_ACCESS_TIME, QStringLiteral("longAccessDuration")},
        {DoorCardholder::ACSRULE_NAME_LIST, QStringLiteral("accessRule")}};
    return map;
}

// Holds ids, not loaded texts, so this static keeps no string of one language.
const QMap<DoorCardholder::ITEM_ROLES, StrTable::StringID> &CardholderBatchEdit::AttrTextMap()
{
    static const QMap<DoorCardholder::ITEM_ROLES, StrTable::StringID> map{
        {DoorCardholder::DESCRIPTION, StrTable::vtry_common_common_description},
        {DoorCardholder::DEPARTMENT, StrTable::axis_access_controller_department},
        {DoorCardholder::TITLE, StrTable::axis_access_controller_title},
        {DoorCardholder::PIN, StrTable::axis_access_controller_pin_number},
        {DoorCardholder::VALID_FROM, StrTable::axis_access_controller_valid_from},
        {DoorCardholder::VALID_UNTIL, StrTable::axis_access_controller_valid_until},
        {DoorCardholder::ENABLE_LONG_ACCESS_TIME, StrTable::axis_access_controller_long_access_time},
        {DoorCardholder::ACSRULE_NAME_LIST, StrTable::axis_access_controller_access_rule}};
    return map;
}
