#pragma once
// A JSON value shared between the objects that pass it on (a server's reply carried by a signal,
// a task's parameters): the one spelling of that pointer for every layer. The value type is
// only declared here; whoever reads or builds the value includes <json/json.h>, and whoever
// sends it through a queued connection declares and registers the metatype there.

#include <QSharedPointer>

namespace Json {
class Value;
}

typedef QSharedPointer<Json::Value> JsonValuePtr;
