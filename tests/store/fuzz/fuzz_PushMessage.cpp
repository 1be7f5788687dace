// Push messages on arbitrary text: the websocket handler's decoding and splitting into one
// update per command, the long-polling reply's list of messages, the record groups of an
// update (updated records by id, deleted ids) merged into a record list, and the stores that
// act on their own commands (server list, time zone, sources, e-maps, layouts, the task
// caches).
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvEmapInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GblStoreUtils.h"
#include "store/TimeInfo.h"
#include "webapi/WebSocketHandler.h"
#include "webapi/WebSocketNotifier.h"

namespace {

struct Receivers
{
    WebSocketNotifier notifier{nullptr, false};
    WebSocketHandler handler{&notifier};
    BorvServerList servers;
    TimeInfo time;
    BorvSrcList sources;
    BorvLayoutInfo layouts;
    BorvArchivingInfo archiving;
    BorvIvaInfo analytics;
    BorvTimeLapseInfo timeLapse;
    Json::Value records = Json::Value(Json::arrayValue);
    int updates = 0;

    Receivers()
    {
        Feed(&servers, &time, &sources, sources.GetEmapInfo(), &layouts, &archiving, &analytics, &timeLapse);
        QObject::connect(&notifier, &WebSocketNotifier::SigWebsocketUpdate,
                         [this](WEBSOCKET_MSG_CMD, const Json::Value &data) { Split(data); });
    }

    // Every store acts on the updates as in the client: straight from the notifier's signal.
    template <typename... Stores>
    void Feed(Stores *...stores)
    {
        (QObject::connect(&notifier, &WebSocketNotifier::SigWebsocketUpdate, stores,
                          &Stores::SlotWebSocketUpdate),
         ...);
    }

    void Split(const Json::Value &data)
    {
        ++updates;
        for (const char *group : {"crvRecord", "camRecord", "layoutRecord"}) {
            QMap<int, Json::Value> updated;
            QList<int> deleted;
            GblStoreUtils::ParseWebSocketData(updated, deleted, data, group, "id", "data");
            if (data.isObject() && data.isMember(group)) {
                QList<int> updatedIds;
                QList<int> deletedIds;
                GblStoreUtils::OnDataUpdate(records, updatedIds, deletedIds, data[group], "id", "data");
            }
        }
        // Kept bounded: the merged list and the stores only grow with the run otherwise.
        if (records.size() > 256)
            records = Json::Value(Json::arrayValue);
        if (updates % 1024 == 0) {
            sources.Reset();
            layouts.Reset();
            archiving.ResetToDefault();
            analytics.ResetToDefault();
            timeLapse.ResetToDefault();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    static Receivers *receivers = new Receivers;
    const std::string text = FuzzSupport::Text(data, size);
    receivers->handler.SlotMessageReceived(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    Json::Value message;
    if (VTRYJson::Parse(text, message, true) == 0) {
        // The same commands through the long-polling path: a list of messages.
        receivers->notifier.HandleUpdate(message);
        Json::Value list(Json::arrayValue);
        list.append(message);
        receivers->notifier.HandleUpdate(list);
    }
    return 0;
}
