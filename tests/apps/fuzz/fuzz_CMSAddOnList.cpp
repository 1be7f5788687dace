// A recording server's add-on list as the app panel reads it, on arbitrary JSON: an "AddOns"
// "List" reply through the reader (a "list" array, at most kMaxAddOns elements, "service" and
// "info"."blEnabled" typed) and applied to a panel without a page. Nothing may throw and the map
// never holds more services than elements read.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "apps/cms/CMSAppPanel.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    static CMSAppPanel panel(nullptr);
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value &reply = inner ? *inner : value;
    bool ok = false;
    const QMap<int, bool> services = CMSAppPanel::ReadAddOns(reply, &ok);
    const Json::Value &list = VTRYJson::MemberOrNull(reply, "list");
    FuzzSupport::Require(ok == list.isArray());
    FuzzSupport::Require(services.size() <= CMSAppPanel::kMaxAddOns);
    FuzzSupport::Require(ok || services.isEmpty());
    panel.ApplyAddOns(3, true, reply);
    return 0;
}
