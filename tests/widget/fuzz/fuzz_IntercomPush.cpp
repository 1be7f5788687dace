// An "intercomLogUpdate" push of any shape: the doorbell calls taken from it are pairs of its
// own doorbell records, in order, never more than the records looked at.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "widget/intercom/IntercomUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const QList<QPair<int, int>> calls = IntercomUtils::NeedShowAnimatedPanel(value);
    const Json::Value &logs = VTRYJson::MemberOrNull(value, "intercomlog");
    if (!logs.isArray()) {
        Require(calls.isEmpty());
        return 0;
    }
    Require(calls.size() <= int(logs.size()) && calls.size() <= IntercomUtils::kMaxPushRecords);
    int next = 0;
    for (Json::ArrayIndex i = 0; i < logs.size() && next < calls.size(); ++i) {
        if (JsonIn(logs[i], "type", 0) == IntercomUtils::LOG_DOORBELL) {
            Require(calls.at(next) == qMakePair(JsonIn(logs[i], "crvId", 0), JsonIn(logs[i], "camera_id", 0)));
            ++next;
        }
    }
    Require(next == calls.size());
    return 0;
}
