#pragma once
// What the task-group list (VAGroupList) and the group settings form (VAGroupGeneralWidget)
// read of a task group record of "BORV.Vantory.IVA.TaskGroup", apart from their widgets: a list
// row's id, state, name and member text, and the form's members, each read by kind (another
// kind reads as the default, a text is the bounded reader's). No widget, no request; any thread.

#include <QList>
#include <QString>

#include <json/json.h>

namespace VAGroupRules {

// What a list row shows of a record.
struct Row
{
    int id = 0;
    bool enabled = true;
    QString name;
    // "task_ids" as the record holds it (the row names the tasks).
    QString taskIds;
};

// What the settings form reads of a record.
struct Group
{
    QString name;
    QList<int> taskIds;
    int displayInfo = 0;
    bool crowd = false;
    int stayMax = 0;
    int resetFrequency = 0;
    int resetDate = 0;
    int resetHour = 0;
    int resetMinute = 0;
    int resetWeekday = 0;
};

Row ReadRow(const Json::Value &group);
Group Read(const Json::Value &group);
// "task_ids" as member ids: split at ",", empty or non-numeric parts dropped.
QList<int> ParseTaskIds(const Json::Value &group);

}  // namespace VAGroupRules
