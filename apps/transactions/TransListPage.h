#pragma once
// The POS device list page's record reader: one row item of the device list built from one
// record of "BORV.Vantory.Transactions.Device" "Enum", every POS_ENUM_MODEL_IDX role set (a
// member that is missing or of another kind gives its default; texts at most the typed
// reader's bound). The page itself (its list, buttons and loading) comes with the Transactions
// app. GUI thread only.

#include <json/json.h>

class QStandardItem;

class TransListPage
{
public:
    TransListPage() = delete;

    // A new item, owned by the caller; POS_IDX_EXPANDED is left unset.
    static QStandardItem *CreateStandItem(const Json::Value &record);
};
