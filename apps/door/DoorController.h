#pragma once
// A door controller of the door-access app as "Enum" sends it, with its doors and id points:
// the item roles, the JSON key of each and getters over copies of the records. Members are read
// by kind (DoorJsonReader): ids, port and status as integers, "door" and "idpoint" (arrays) are
// not read here. Statics, any thread.

#include <json/json.h>

#include <QMap>
#include <QVariant>
#include <Qt>

#include <functional>
#include <string>

class DoorController
{
public:
    enum ITEM_ROLES : int
    {
        ID = Qt::UserRole + 1,
        NAME,
        HOST,
        PORT,
        MODEL,
        MAC_ADDR,
        STATUS,
        USERNAME,
        DOOR,
        IDPOINT,
        UPDATE_TIME,
    };
    // The status of a controller that answers.
    static constexpr int kStatusNormal = 0;

    static const QMap<int, std::string> &JsonKeyMap();
    static QVariant Value(const Json::Value &record, int role);

    class Door
    {
    public:
        enum ITEM_ROLES : int
        {
            ID = Qt::UserRole + 1,
            NAME,
        };
        static std::function<QVariant(int)> CreateDataGetter(const Json::Value &record);
    };

    class IdPoint
    {
    public:
        enum ITEM_ROLES : int
        {
            ID = Qt::UserRole + 1,
            TYPE,
            DIRECTION,
            CTRLER_ID,
            DOOR_ID,
            DOOR_NAME,
            DOOR_TOKEN,
        };
        // Type 0 is a card reader.
        static constexpr int kTypeCardReader = 0;
        static std::function<QVariant(int)> CreateDataGetter(const Json::Value &record);
    };
};
