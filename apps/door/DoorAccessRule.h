#pragma once
// An access rule of the door-access app as "EnumAccessRule" sends it: the item roles, the JSON
// key of each, the member names of its schedule objects, and the readers that turn a record into
// an item or a getter. Members are read by kind (DoorJsonReader): the dates as 64-bit seconds,
// "status" and "door_ids" as text, the three schedules as objects (QVariantMap). Statics; the
// colour reads the skin (GUI thread), the rest any thread.

#include <json/json.h>

#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>
#include <Qt>

#include <functional>
#include <string>

class QStandardItem;

class DoorAccessRule
{
public:
    enum ITEM_ROLES : int
    {
        ID = Qt::UserRole + 1,
        NAME,
        START_DATE,
        EXPIRED_DATE,
        STATUS,
        DESCRIPTION,
        DOOR_IDS,
        RECURR_SCH,
        INCL_SCH,
        EXCL_SCH,
        ACS_PRF_TOKEN,
    };

    class Schedule
    {
    public:
        // 0 "enable_start_time", 1 "enable_end_time", 2 "evt_array", 3 "recurr_str".
        static const QMap<int, QString> &RoleKeyMap();

        class Event
        {
        public:
            // 0 "start_time", 1 "until_day", 2 "end_time".
            static const QMap<int, QString> &RoleKeyMap();
        };
    };

    static const QMap<int, std::string> &JsonKeyMap();
    static QVariant Value(const Json::Value &record, int role);
    // A getter over a copy of the record.
    static std::function<QVariant(int)> TranslateData(const Json::Value &record);
    static QStandardItem *JsonToItem(const Json::Value &record);
    // "normal" "Normal", "expired" "Expired", "pending" (its first day to come) "Not yet
    // effective", anything else "Unknown": no status cell is blank.
    static QString GetStatusString(const QString &status);
    // The primary text colour for "normal", the red status colour for anything else.
    static QColor GetStatusColor(const QString &status);
};
