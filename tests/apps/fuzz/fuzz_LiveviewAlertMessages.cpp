// What the server sends the live view's output and alert panels, through their readers: an
// analytics task's alert message, the alert advanced setting, the output states of "Enum" and a
// device record's ports listed as outputs (all and under an e-map port mask), and the preview
// queue fed with the message's task. Members of another type read as their defaults; the queue
// never grows beyond its bound; nothing may throw.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/liveview/LiveviewAlertUtils.h"
#include "apps/liveview/LiveviewOutputUtils.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/BorvDevInfo.h"

using FuzzSupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    int task = -1;
    bool triggered = false;
    const bool alert = LiveviewAlertUtils::ParseVAAlert(value, task, triggered);
    Require(alert || task == -1);
    Require(LiveviewAlertUtils::AnalyticsFlags(triggered).size() == LiveviewAlertUtils::kFlagLength);

    const Json::Value setting = LiveviewAlertUtils::CopyAdvSetting(VTRYJson::MemberOrNull(value, "data"));
    Require(setting.size() == 6);
    const LiveviewAlertAdv adv = LiveviewAlertUtils::ReadAdvSetting(setting);

    QList<ItemIdentifier> queue;
    const int bound = adv.maxPopout % 12;
    for (int type : {0, 4, 5, 7, 8}) {
        ItemIdentifier item(static_cast<LAYOUT_ITEM_TYPE>(type), task, 0);
        item.SetDIPortIdx(JsonIn(value, "mask", 0));
        LiveviewAlertUtils::PushPreview(queue, item, bound);
        Require(queue.size() <= (bound > 0 ? bound : 0));
    }

    const QList<IOPortDevInfo> ports = BorvDevInfo::GetIOPortListFromJson(value, "alertEvents");
    const QMap<int, DigitalOutInfo> outputs = LiveviewOutputUtils::OutputPortsOf(ports);
    const auto listed = LiveviewOutputUtils::ListedOutputs(outputs, false, 0);
    Require(listed.size() == outputs.size());
    Require(LiveviewOutputUtils::ListedOutputs(outputs, true, JsonIn(value, "mask", 0)).size() <= listed.size());
    for (const auto &entry : listed) {
        const int key = LiveviewOutputUtils::KeyOfPort(outputs, entry.second);
        Require(key >= 0);
        DigitalOutInfo output = outputs.value(key);
        LiveviewOutputUtils::ApplyStatusReply(value, entry.second, output);
        Require(output.idx == entry.second);
    }
    return 0;
}
