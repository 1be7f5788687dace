#pragma once
// The cardholder attributes a batch edit can copy from one cardholder onto others, by their
// DoorCardholder item role: the parameter name of each in the batch-edit request, and the text
// that names it in the attribute table. Both tables hold the same eight roles (description,
// department, title, PIN, valid from, valid until, long access duration, access rules). Statics,
// any thread (the texts are looked up when asked).

#include <QMap>
#include <QString>

#include "apps/door/DoorCardholder.h"
#include "strings/StrTable.h"

class CardholderBatchEdit
{
public:
    static const QMap<DoorCardholder::ITEM_ROLES, QString> &SaveParamMap();
    static const QMap<DoorCardholder::ITEM_ROLES, StrTable::StringID> &AttrTextMap();
};
