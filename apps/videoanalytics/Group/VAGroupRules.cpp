#include "apps/videoanalytics/Group/VAGroupRules.h"

#include <QStringList>

#include "core/VTRYJson.h"

VAGroupRules::Row VAGroupRules::ReadRow(const Json::Value &group)
{
    Row row;
    row.id = JsonIn(group, "id", 0);
    row.enabled = JsonIn(group, "enable", true);
    row.name = QString::fromStdString(JsonIn(group, "name", ""));
    row.taskIds = QString::fromStdString(JsonIn(group, "task_ids", ""));
    return row;
}

VAGroupRules::Group VAGroupRules::Read(const Json::Value &group)
{
    Group read;
    read.name = QString::fromStdString(JsonIn(group, "name", ""));
    read.taskIds = ParseTaskIds(group);
    read.displayInfo = JsonIn(group, "people_display_info", 0);
    read.crowd = JsonIn(group, "people_enable_stay_max", false);
    read.stayMax = JsonIn(group, "people_stay_max", 0);
    read.resetFrequency = JsonIn(group, "reset_cnt_frequency", 0);
    read.resetDate = JsonIn(group, "reset_date", 0);
    read.resetHour = JsonIn(group, "reset_time_hour", 0);
    read.resetMinute = JsonIn(group, "reset_time_minute", 0);
    read.resetWeekday = JsonIn(group, "reset_weekday", 0);
    return read;
}

QList<int> VAGroupRules::ParseTaskIds(const Json::Value &group)
{
    QList<int> ids;
    const QStringList parts =
        QString::fromStdString(JsonIn(group, "task_ids", "")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.toInt(&ok);
        if (ok) {
            ids.append(id);
        }
    }
    return ids;
}
