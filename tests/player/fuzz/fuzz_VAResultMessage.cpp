// Analytics result messages as the result websocket delivers them: the message reader, then a
// live overlay of a people-counting task (the message queued or shown late, the queue matched to
// the video at the frame id the message names and 2,000 ms later) and a recorded overlay given
// the message as a one-frame list. Alert frames ("liveviewAlert") come over the same channel and
// reach the overlay too. Checks that a rejected message is no object (or nested past the
// channel's depth), that the queues stay in frame-id order and that counts and boxes come only
// from what the message held: an alert frame draws nothing.
#include <json/json.h>

#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/VAWebSocketHandler.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementBoundingBox.h"

namespace {

using FuzzSupport::Require;

class Clock : public BorvOsdVideoAnalysisPanel::VideoClock
{
public:
    qint64 GetLastVideoOutPts() const override { return pts; }
    qint64 GetPlayerCurrentTime(qint64) const override { return pts; }
    int GetPlayerStatus() const override { return 1; }
    qint64 pts = 0;
};

bool Sorted(const BorvOsdVideoAnalysisPanel &panel)
{
    const QList<VAResult> &queue = panel.GetQueue();
    for (int i = 1; i < queue.size(); ++i) {
        if (queue[i].frameId < queue[i - 1].frameId) {
            return false;
        }
    }
    return true;
}

Json::Value Task()
{
    Json::Value task(Json::objectValue);
    task["analyze_type"] = 3;
    task["owner_crv_id"] = 0;
    task["camera_id"] = 1;
    task["id"] = 5;
    task["people_display_info"] = 1 | 2 | 32 | 128 | 256 | 512;
    task["isGroupEnabled"] = true;
    task["people_region"] = "0.4500,0.3000,0.4500,0.7000,0.5500,0.7000,0.5500,0.3000";
    return task;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    Json::Value message;
    if (!VAWebSocketHandler::ParseMessage(bytes, message)) {
        Require(message.isNull());
        return 0;
    }
    Require(message.isObject());
    const int frameId = JsonIn(message, "frameId", 0);

    Clock clock;
    BorvOsdVideoAnalysisPanel live(nullptr);
    live.resize(640, 360);
    live.SetVideoClock(&clock);
    live.Import(Task(), false, -1);
    clock.pts = 1000;
    live.SlotExtractLastResult();
    live.SlotWebSocketUpdate(message);
    live.AddReulstFromWebSocket(message);
    Require(Sorted(live));
    clock.pts = static_cast<qint64>(frameId) + 2000;
    live.SlotExtractLastResult();
    const Json::Value &items = VTRYJson::MemberOrNull(message, "result");
    Require(live.GetBoundingBoxElement()->GetBoxes().size() <= int(items.isArray() ? items.size() : 0));
    if (VTRYJson::MemberOrNull(message, "liveviewAlert").isObject() && !items.isArray()) {
        Require(live.GetBoundingBoxElement()->GetBoxes().isEmpty());
    }

    BorvOsdVideoAnalysisPanel recorded(nullptr);
    recorded.resize(640, 360);
    recorded.SetVideoClock(&clock);
    recorded.Import(Task(), false, -1);
    Json::Value list(Json::arrayValue);
    list.append(message);
    list.append(message);
    recorded.ImportResult(list, frameId);
    Require(Sorted(recorded));
    clock.pts = 0;
    recorded.SlotExtractLastResult();
    clock.pts = -5000;
    recorded.SlotExtractLastResult();
    return 0;
}
