#pragma once
// Json::Value as a Qt meta type, so that a QVariant can carry one (a row's payload, a history
// entry). The one declaration for the whole client: a second would not compile beside it.

#include <QMetaType>

#include <json/json.h>

Q_DECLARE_METATYPE(Json::Value)
