#pragma once
// Reads one member of a door-access record by its kind, as QVariant: a member that is missing
// or of another kind is an invalid value (a real, even a whole one, is no integer; a number is
// no boolean); texts are cut at VTRYJson::kMaxTextBytes; an object becomes a QVariantMap and
// an array a QVariantList (both bounded by the parse that made the record). Any thread.

#include <json/json.h>

#include <QVariant>

class DoorJsonReader
{
public:
    enum KIND
    {
        KIND_INT,
        KIND_INT64,
        KIND_BOOL,
        KIND_TEXT,
        KIND_OBJECT,
    };

    static QVariant Read(const Json::Value &record, const char *key, KIND kind);
};
