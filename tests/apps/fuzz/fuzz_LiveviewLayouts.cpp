// A layout of the server's list through the live view's readers of it: the cells of its position
// text, the channel tests of the refresh (camera, analytics task and server ids), each channel's
// configuration with its title and status keys, and alert settings written into its channels.
// Members of another type read as their defaults; a position text gives at most one cell per four
// numbers; nothing may throw.
#include <json/json.h>

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "apps/liveview/LayoutChannelTests.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "storeutil/ChannelUtils.h"

namespace {

using FuzzSupport::Require;

void Stores()
{
    static const bool ready = [] {
        FuzzSupport::App();
        GlobalStore::InitGlobalStore();
        LiveviewBridge::Install();
        return true;
    }();
    (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Stores();
    Json::Value layout;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), layout) != 0)
        return 0;
    const QString text = QString::fromStdString(
        GetChnPosListStr(JsonIn(layout, "type", -1), VTRYJson::MemberOrNull(layout, "customPosList")));
    const int numbers = text.split(QLatin1Char(','), Qt::SkipEmptyParts).size();
    Require(LiveviewCellUtils::ParsePositions(text).size() == numbers / 4);

    Json::Value channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (!channels.isArray())
        return 0;
    const QList<int> ids{0, 1, 2, 3};
    QMap<int, LayoutChnConf> confs;
    for (Json::Value &channel : channels) {
        IsCamIdInChannel(ids, channel);
        IsIvaIdInChannel(ids, channel);
        IsCrvIdInChannel(ids, channel);
        LayoutChnConf conf;
        if (FillChannelInfoByJson(JsonIn(channel, "crvId", 0), conf, channel)) {
            const QString title = LiveviewCellUtils::CellTitle(conf);
            Require(LiveviewCellUtils::CellTooltip(title, QStringLiteral("Main")).isEmpty() == title.isEmpty());
            confs.insert(JsonIn(channel, "location", 0), conf);
        }
    }
    QSet<int> servers;
    const QSet<ItemIdentifier> items = LiveviewCellUtils::CollectStatusItems(confs, servers);
    for (const ItemIdentifier &item : items) {
        Require(servers.contains(item.GetCrvId()));
    }
    return 0;
}
