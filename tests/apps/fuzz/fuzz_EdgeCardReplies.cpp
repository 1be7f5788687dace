// The recording server's replies to the storage card check and format of the camera editor's
// Edge recording tab, on arbitrary JSON ("ok" the request's success, "data" the reply's data,
// members of any type, missing or huge): the check gives "Card ready: used / total (GB)" or "No
// card" with a colour, the format one of its four texts, through the reply handlers as the
// requests deliver them too, and the same from what the parse thread reads of a successful reply
// (ReadReply). Nothing may throw.
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/camera/cgi/CheckStorage.h"
#include "apps/camera/cgi/FormatStorage.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "strings/StrTable.h"

namespace {

bool Setup()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return true;
    }();
    return done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    Setup();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const bool ok = JsonIn(value, "ok", true);
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value reply = inner ? *inner : value;

    QString text;
    QString color;
    CheckStorage::ReplyText(ok, reply, text, color);
    const QString ready = StrTable::LoadStr(StrTable::edge_storage_sd_card_ready);
    Require(text == StrTable::LoadStr(StrTable::edge_storage_sd_card_no_card) ||
            text.startsWith(ready + ": "));
    Require(!color.isEmpty());
    // Sizes are never shown negative, whatever the reply says.
    Require(!text.startsWith(ready) || !text.contains(QLatin1Char('-')));

    const QString formatted = FormatStorage::ReplyText(ok, reply);
    const StrTable::StringID ids[] = {
        StrTable::edge_storage_format_successfully, StrTable::edge_storage_format_busy,
        StrTable::edge_storage_sd_card_no_card, StrTable::edge_storage_format_fail};
    bool known = false;
    for (StrTable::StringID id : ids)
        known = known || formatted == StrTable::LoadStr(id);
    Require(known);

    CheckStorage check(nullptr, nullptr);
    FormatStorage format(nullptr, nullptr);
    QString checked;
    QString done;
    QObject::connect(&check, &CheckStorage::SigCheckDone,
                     [&checked](QString msg, QString) { checked = msg; });
    QObject::connect(&format, &FormatStorage::SigFormatDone, [&done](QString msg) { done = msg; });
    check.CheckWebApiCallback(ok, reply, Json::Value(), QSharedPointer<Destructible>());
    format.FormatWebApiCallback(ok, reply, Json::Value(), QSharedPointer<Destructible>());
    Require(checked == text && done == formatted);
    Require(check.GetReqId() == 0 && format.GetReqId() == 0);
    if (ok) {
        check.CheckWebApiCallback(ok, CheckStorage::ReadReply(reply), Json::Value(), QSharedPointer<Destructible>());
        format.FormatWebApiCallback(ok, FormatStorage::ReadReply(reply), Json::Value(), QSharedPointer<Destructible>());
        Require(checked == text && done == formatted);
    }
    return 0;
}
