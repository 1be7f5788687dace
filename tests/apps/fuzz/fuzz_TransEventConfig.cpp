// A POS device's event configuration reply ("BORV.Vantory.Transactions.Device" "GetEventConf")
// through the events table: an array gives a row per element up to the table's bound, anything
// else none; every row reads back as a record of the five members of their kinds with the
// device's id, and the table is clean once committed. Members of another type read as their defaults and nothing may throw.
#include <json/json.h>

#include <QStandardItemModel>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/transactions/EventConfig/TransEventConfigTable.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"

namespace {

using FuzzSupport::Require;

TransEventConfigTable *Table()
{
    static TransEventConfigTable *table = [] {
        FuzzSupport::GuiApp();
        InitKitTestEnv(false);
        return new TransEventConfigTable;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value value;
    if (VTRYJson::ParseBounded(text, value, 2000) != 0)
        return 0;
    TransEventConfigTable *table = Table();
    table->SetPosIdOnHost(31);
    table->SetParsingRule(value);
    const Json::Value events = table->GetParsingRule();
    const int expected = value.isArray() ? std::min(int(value.size()), TransEventConfigTable::kMaxEvents) : 0;
    Require(int(events.size()) == expected);
    Require(table->GetModel()->rowCount() == int(events.size()));
    for (const Json::Value &event : events) {
        Require(event["define_id"].isInt() && event["id"].isInt() && event["pos_id"].asInt() == 31);
        Require(event["content"].isString() && event["is_regular"].isBool());
    }
    table->CommitChange();
    Require(!table->IsDirty());
    table->ValidateValue();
    return 0;
}
