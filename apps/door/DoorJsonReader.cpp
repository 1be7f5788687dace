#include "apps/door/DoorJsonReader.h"

#include <QString>

#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"

namespace DoorJsonReaderFile {

bool IsWhole(const Json::Value &member)
{
    return member.type() == Json::intValue || member.type() == Json::uintValue;
}

}  // namespace DoorJsonReaderFile

QVariant DoorJsonReader::Read(const Json::Value &record, const char *key, KIND kind)
{
    const Json::Value *member = VTRYJson::FindMember(record, key);
    if (!member) {
        return QVariant();
    }
    switch (kind) {
        case KIND_INT:
            return DoorJsonReaderFile::IsWhole(*member) && member->isInt() ? QVariant(member->asInt()) : QVariant();
        case KIND_INT64:
            return DoorJsonReaderFile::IsWhole(*member) && member->isInt64() ? QVariant(qint64(member->asInt64()))
                                                                             : QVariant();
        case KIND_BOOL:
            return member->isBool() ? QVariant(member->asBool()) : QVariant();
        case KIND_TEXT:
            return member->isString() ? QVariant(QString::fromStdString(JsonIn(record, key, ""))) : QVariant();
        case KIND_OBJECT:
            return member->isObject() ? VTRYJson::ToQVariant(*member) : QVariant();
    }
    return QVariant();
}
