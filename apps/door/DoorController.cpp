#include "apps/door/DoorController.h"

#include "apps/door/DoorJsonReader.h"

namespace DoorControllerFile {

struct Field
{
    int role;
    const char *key;
    DoorJsonReader::KIND kind;
};

const Field kControllerFields[] = {
    {DoorController::ID, "id", DoorJsonReader::KIND_INT},
    {DoorController::NAME, "name", DoorJsonReader::KIND_TEXT},
    {DoorController::HOST, "host", DoorJsonReader::KIND_TEXT},
    {DoorController::PORT, "port", DoorJsonReader::KIND_INT},
    {DoorController::MODEL, "model", DoorJsonReader::KIND_TEXT},
    {DoorController::MAC_ADDR, "mac_addr", DoorJsonReader::KIND_TEXT},
    {DoorController::STATUS, "status", DoorJsonReader::KIND_INT},
    {DoorController::USERNAME, "username", DoorJsonReader::KIND_TEXT},
    // The doors and id points are arrays that no getter here reads.
    {DoorController::DOOR, "door", DoorJsonReader::KIND_OBJECT},
    {DoorController::IDPOINT, "idpoint", DoorJsonReader::KIND_OBJECT},
    {DoorController::UPDATE_TIME, "update_time", DoorJsonReader::KIND_INT64},
};

const Field kDoorFields[] = {
    {DoorController::Door::ID, "id", DoorJsonReader::KIND_INT},
    {DoorController::Door::NAME, "name", DoorJsonReader::KIND_TEXT},
};

const Field kIdPointFields[] = {
    {DoorController::IdPoint::ID, "id", DoorJsonReader::KIND_INT},
    {DoorController::IdPoint::TYPE, "type", DoorJsonReader::KIND_INT},
    {DoorController::IdPoint::DIRECTION, "direction", DoorJsonReader::KIND_INT},
    {DoorController::IdPoint::CTRLER_ID, "ctrler_id", DoorJsonReader::KIND_INT},
    {DoorController::IdPoint::DOOR_ID, "door_id", DoorJsonReader::KIND_INT},
    {DoorController::IdPoint::DOOR_NAME, "door_name", DoorJsonReader::KIND_TEXT},
    {DoorController::IdPoint::DOOR_TOKEN, "door_token", DoorJsonReader::KIND_TEXT},
};

template <size_t N>
QVariant ValueOf(const Field (&fields)[N], const Json::Value &record, int role)
{
    for (const Field &field : fields) {
        if (field.role == role) {
            return DoorJsonReader::Read(record, field.key, field.kind);
        }
    }
    return QVariant();
}

}  // namespace DoorControllerFile

const QMap<int, std::string> &DoorController::JsonKeyMap()
{
    static const QMap<int, std::string> map = [] {
        QMap<int, std::string> out;
        for (const DoorControllerFile::Field &field : DoorControllerFile::kControllerFields) {
            out.insert(field.role, field.key);
        }
        return out;
    }();
    return map;
}

QVariant DoorController::Value(const Json::Value &record, int role)
{
    if (role == DOOR || role == IDPOINT) {
        return QVariant();
    }
    return DoorControllerFile::ValueOf(DoorControllerFile::kControllerFields, record, role);
}

std::function<QVariant(int)> DoorController::Door::CreateDataGetter(const Json::Value &record)
{
    return [record](int role) { return DoorControllerFile::ValueOf(DoorControllerFile::kDoorFields, record, role); };
}

std::function<QVariant(int)> DoorController::IdPoint::CreateDataGetter(const Json::Value &record)
{
    return [record](int role) { return DoorControllerFile::ValueOf(DoorControllerFile::kIdPointFields, record, role); };
}
