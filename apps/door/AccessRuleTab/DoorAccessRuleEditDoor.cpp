/*
 * Turns the server's door reply into tick-list entries and the ticks back into a comma-joined id
 * text. SetData hands the rule's ids to Load, the reply ends in ListReplied, and DataList reads
 * whatever is ticked at that time.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"

#include <QStringList>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "apps/door/DoorAccessRule.h"
#include "strings/StrTable.h"

DoorAccessRuleEditDoor::DoorAccessRuleEditDoor(QWidget *parent)
    : DoorTickListPage(parent, StrTable::axis_access_controller_door, StrTable::axis_access_controller_no_door_found,
                       "ListDoor")
{
}

void DoorAccessRuleEditDoor::SetData(const QMap<int, QVariant> &roleMap)
{
    // A missing role reads as empty text, which becomes the set {0}; listed ids start at 1, so
    // nothing is ticked.
    Load(DoorAccessRuleEditRules::DoorIdsOfText(roleMap.value(DoorAccessRule::DOOR_IDS).toString()));
}

void DoorAccessRuleEditDoor::ListDoorCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    ListReplied(ok, data);
}

void DoorAccessRuleEditDoor::ListReplied(bool ok, const Json::Value &data)
{
    // Counted before the check, so failed replies count too.
    ++m_replies;
    if (!ok) {
        ShowFailure(FailureText(data));
        return;
    }
    // A reply without a list of doors lists none: the hint says there is no door.
    QList<Entry> entries;
    for (const DoorAccessRuleEditRules::Door &door : DoorAccessRuleEditRules::Doors(data)) {
        entries.append({door.id, door.name});
    }
    ShowList(entries);
}

QList<int> DoorAccessRuleEditDoor::CurrentCheckedIds() const
{
    QList<int> ids;
    for (const auto &row : CheckedRows()) {
        ids.append(row.first);
    }
    return ids;
}

QList<QPair<int, QVariant>> DoorAccessRuleEditDoor::DataList() const
{
    QStringList parts;
    for (const int id : CurrentCheckedIds()) {
        parts << QString::number(id);
    }
    // Ticked doors 3 and 7 give "3,7"; no tick gives an empty text.
    return {{DoorAccessRule::DOOR_IDS, parts.join(QLatin1Char(','))}};
}
