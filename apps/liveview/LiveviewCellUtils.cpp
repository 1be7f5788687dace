/*
 * Turns layout JSON into the channel records of a LayoutConf, and those records into view types,
 * places, texts, status keys and control flags for the cells. PrepareLayoutConf comes first: it
 * replaces a lost camera group, completes the channels from the stores and fills the conf that the
 * channel functions read. Nothing is kept between calls, but the JSON and conf passed in are
 * changed in place. A store list that is null counts as an empty one.
 */
#include "apps/liveview/LiveviewCellUtils.h"

#include <QStringList>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/BorvPlayerDefs.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/MediaInfoUtils.h"

namespace LiveviewCellUtilsFile {

// Blanks around the number are ignored, but the rest must be a whole decimal int: " 12 " gives 12,
// while "12a", "0x10" and a value too large for int give 0.
int TextNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

void Add(QSet<ItemIdentifier> &items, QSet<int> &servers, int type, int devId, int crvId)
{
    servers.insert(crvId);
    items.insert(ItemIdentifier(static_cast<LAYOUT_ITEM_TYPE>(type), devId, crvId));
}

}  // namespace LiveviewCellUtilsFile

VIEW_TYPE LiveviewCellUtils::ViewTypeOf(int itemType, int deviceType)
{
    switch (itemType) {
    case LAYOUT_ITEM_CAMERA:
    case LAYOUT_ITEM_IOMODULE:
    case LAYOUT_ITEM_NONE:
        return deviceType == 128 ? VIEW_TYPE_INTERCOM : VIEW_TYPE_LIVEVIEW;
    case LAYOUT_ITEM_EMAP:
        return VIEW_TYPE_EMAP;
    case LAYOUT_ITEM_DOOR:
        return VIEW_TYPE_DOOR;
    case LAYOUT_ITEM_CAM_GROUP:
        return VIEW_TYPE_SEQUENCE;
    case LAYOUT_ITEM_POS:
        return VIEW_TYPE_POS;
    case LAYOUT_ITEM_IVA_TASK:
        return VIEW_TYPE_IVA;
    case LAYOUT_ITEM_IPSPEAKER:
        return VIEW_TYPE_SPEAKER;
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        return VIEW_TYPE_SPEAKER_GROUP;
    default:
        return VIEW_TYPE_NONE;
    }
}

QList<LiveviewCellPlace> LiveviewCellUtils::ParsePositions(const QString &text)
{
    using LiveviewCellUtilsFile::TextNumber;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<LiveviewCellPlace> places;
    // A group is read when all four of its numbers are there: "0,0,2,1,2,0" has six parts, so k =
    // 0 gives one place and k = 4 ends the loop. Empty parts are already gone, so a gap moves the
    // later numbers forward instead of reading as 0.
    for (int k = 0; k + 3 < parts.size(); k += 4) {
        LiveviewCellPlace place;
        place.column = TextNumber(parts[k]);
        place.row = TextNumber(parts[k + 1]);
        place.columnSpan = TextNumber(parts[k + 2]);
        place.rowSpan = TextNumber(parts[k + 3]);
        places.append(place);
    }
    return places;
}

QString LiveviewCellUtils::CellTitle(const LayoutChnConf &channel)
{
    const int type = channel.itemType;
    if (type == LAYOUT_ITEM_CAMERA || type == LAYOUT_ITEM_DOOR) {
        QString title = channel.name;
        if (channel.fisheyeRegion.id > 0) {
            title += QStringLiteral(" - ") + channel.fisheyeRegion.name;
        }
        return title;
    }
    if (type == LAYOUT_ITEM_IVA_TASK && channel.name.isEmpty()) {
        return QString();
    }
    return channel.itemName;
}

QString LiveviewCellUtils::CellTooltip(const QString &title, const QString &serverName)
{
    if (title.isEmpty()) {
        return QString();
    }
    return title + QStringLiteral(" [") + serverName + QLatin1Char(']');
}

int LiveviewCellUtils::ChannelStatusOf(int connStatus)
{
    switch (connStatus) {
    case 5:
        return 7;
    case 6:
    case 0:
    case -1:
    case -100:
        return 3;
    default:
        return 1;
    }
}

// The exception runs one way: a POS channel takes the record of its camera, but a camera channel
// ignores a POS record even when device id and server are equal.
bool LiveviewCellUtils::IsCamStatusOfChannel(const LayoutChnConf &channel, const ItemIdentifier &key)
{
    if (channel.cameraId != key.GetDevId() || channel.serverId != key.GetCrvId()) {
        return false;
    }
    return channel.itemType == key.GetType() ||
           (channel.itemType == LAYOUT_ITEM_POS && key.GetType() == LAYOUT_ITEM_CAMERA);
}

bool LiveviewCellUtils::IsIoModuleStatusOfChannel(const LayoutChnConf &channel, const ItemIdentifier &key)
{
    return channel.cameraId == key.GetDevId() && channel.serverId == key.GetCrvId() &&
           channel.itemType == key.GetType();
}

// Duplicates are left to the sets: a camera shown in two cells ends up as one key. servers is
// added to, not cleared, so what the caller put there stays.
QSet<ItemIdentifier> LiveviewCellUtils::CollectStatusItems(const QMap<int, LayoutChnConf> &channels,
                                                           QSet<int> &servers)
{
    using LiveviewCellUtilsFile::Add;
    QSet<ItemIdentifier> items;
    for (const LayoutChnConf &channel : channels) {
        const int crvId = channel.serverId;
        switch (static_cast<int>(channel.itemType)) {
        case LAYOUT_ITEM_CAM_GROUP:
            // A group registers its members, each under the member's own server, and no key for
            // itself.
            for (const LayoutChnConf &member : channel.grpChnMap) {
                if (IsMulticastSettingAvailable(member)) {
                    Add(items, servers, member.itemType, member.cameraId, member.serverId);
                }
            }
            break;
        case LAYOUT_ITEM_IPSPEAKER:
            servers.insert(crvId);
            if (channel.lvInfo.speakerHasCamera) {
                Add(items, servers, LAYOUT_ITEM_CAMERA, channel.cameraId, crvId);
            }
            // The speaker has its own id, speakerIdOnRec; cameraId in this channel is the paired
            // camera's.
            Add(items, servers, LAYOUT_ITEM_IPSPEAKER, channel.lvInfo.speakerIdOnRec, crvId);
            break;
        case LAYOUT_ITEM_IPSPEAKER_GRP:
            if (channel.lvInfo.speakerHasCamera) {
                Add(items, servers, LAYOUT_ITEM_CAMERA, channel.cameraId, crvId);
            }
            break;
        case LAYOUT_ITEM_CAMERA:
        case LAYOUT_ITEM_DOOR:
        case LAYOUT_ITEM_POS:
        case LAYOUT_ITEM_IVA_TASK:
            if (!IsMulticastSettingAvailable(channel)) {
                break;
            }
            if (channel.cameraId > 0) {
                Add(items, servers, LAYOUT_ITEM_CAMERA, channel.cameraId, crvId);
            }
            // These two need a second key under their own id, lvInfo.itemId. It does not depend on
            // cameraId: a POS channel with cameraId 0 registers its POS key alone.
            if (channel.itemType == LAYOUT_ITEM_POS || channel.itemType == LAYOUT_ITEM_IVA_TASK) {
                Add(items, servers, channel.itemType, channel.lvInfo.itemId, crvId);
            }
            break;
        case LAYOUT_ITEM_IOMODULE:
            // An I/O module cell follows its module (the outputs need it connected).
            if (channel.cameraId > 0) {
                Add(items, servers, LAYOUT_ITEM_IOMODULE, channel.cameraId, crvId);
            }
            break;
        case LAYOUT_ITEM_EMAP: {
            const BorvSrcList *sources = GlobalStore::GetSrcList();
            QSet<ItemIdentifier> placed;
            if (sources) {
                sources->GetEmapTreeItemSet(channel.lvInfo.itemId, placed);
            }
            // A placed device may belong to another server than the map, so the item's own server
            // is registered, not crvId.
            for (const ItemIdentifier &item : placed) {
                if (item.GetDevId() > 0) {
                    Add(items, servers, item.GetType(), item.GetDevId(), item.GetCrvId());
                }
            }
            break;
        }
        default:
            break;
        }
    }
    return items;
}

// All flags start off and are turned on by view type. Take a camera cell that is masked and
// unsupported, with no cycling: it passes the early return, device becomes true, and the mask
// keeps ptz and stream false. hidden takes away ptz alone, cycling all three.
LiveviewControlFlags LiveviewCellUtils::ControlFlags(VIEW_TYPE viewType, bool masked, bool unsupported, bool hidden,
                                                     bool cycling)
{
    LiveviewControlFlags flags;
    const int t = viewType;
    // The range test leans on the order of the VIEW_TYPE values: a type added between
    // VIEW_TYPE_EMAP and VIEW_TYPE_IVA becomes selectable here and gets the stream selector below.
    const bool selectable = t == VIEW_TYPE_LIVEVIEW || (t >= VIEW_TYPE_EMAP && t <= VIEW_TYPE_IVA);
    if (!selectable || (masked && !unsupported)) {
        return flags;
    }
    const bool live = t == VIEW_TYPE_LIVEVIEW || t == VIEW_TYPE_DOOR || t == VIEW_TYPE_INTERCOM || t == VIEW_TYPE_POS;
    flags.device = !cycling;
    if (live || t == VIEW_TYPE_IVA) {
        flags.ptz = !cycling && !hidden && !masked;
    }
    if (live || (t != VIEW_TYPE_IVA && t != VIEW_TYPE_EMAP)) {
        flags.stream = !cycling && !masked;
    }
    return flags;
}

bool LiveviewCellUtils::IsSupportStmPrfDisplay(VIEW_TYPE viewType)
{
    switch (viewType) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_SEQUENCE:
    case VIEW_TYPE_DOOR:
    case VIEW_TYPE_INTERCOM:
    case VIEW_TYPE_POS:
    case VIEW_TYPE_SPEAKER:
    case VIEW_TYPE_SPEAKER_GROUP:
        return true;
    default:
        return false;
    }
}

QString LiveviewCellUtils::StreamProfileText(VIEW_TYPE viewType, int width, int height, int fps, int playerStatus)
{
    // Paused counts as running, so pausing does not clear the text.
    const bool running = playerStatus == PLAYER_STATUS_PLAYING || playerStatus == PLAYER_STATUS_PAUSE;
    if (!IsSupportStmPrfDisplay(viewType) || width == 0 || height == 0 || !running) {
        return QString();
    }
    if (fps < 1) {
        return QStringLiteral("%1x%2").arg(width).arg(height);
    }
    return QStringLiteral("%1x%2 (%3FPS)").arg(width).arg(height).arg(fps);
}

// ---- From layout JSON to the displayed configuration ----

void LiveviewCellUtils::ResetInvalidCameraGroup(Json::Value &layout)
{
    const int group = JsonIn(layout, "camGrpId", -1);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // A missing camGrpId reads as -1 and leaves the layout alone, while group 0 is looked up like
    // the rest. Without a source list, any group from 0 up counts as lost.
    if (group >= 0 && layout.isObject() && !(sources && sources->GetGroupSrcMap().contains(group))) {
        layout["Channels"] = Json::Value(Json::arrayValue);
        layout["type"] = 1;
    }
}

void LiveviewCellUtils::FillChannels(Json::Value &channels)
{
    if (!channels.isArray()) {
        return;
    }
    for (Json::Value &channel : channels) {
        LiveviewUtils::FillCamInfoByGblStore(channel);
    }
    // The text of the whole array serves the log alone, so it is not built when there is no
    // journal sender.
    if (JournalSender::GetInstance()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "jsonChList = %s", VTRYJson::Write(channels, true).c_str());
    }
}

// May stop early: a layout that is no object leaves conf untouched, and one without a channel
// array still sets type, emapId and chnPosList. conf.channels is added to, not cleared, so pass a
// conf without another layout's channels.
void LiveviewCellUtils::PrepareLayoutConf(Json::Value &layout, LayoutConf &conf)
{
    if (!layout.isObject()) {
        return;
    }
    // Has to run before type is read: for a lost group it sets type to 1, and conf.type and the
    // position text must follow that.
    ResetInvalidCameraGroup(layout);
    const int type = JsonIn(layout, "type", -1);
    conf.type = type;
    conf.emapId = JsonIn(layout, "emapid", 0);
    conf.chnPosList =
        QString::fromStdString(GetChnPosListStr(type, VTRYJson::MemberOrNull(layout, "customPosList")));
    if (!VTRYJson::MemberOrNull(layout, "Channels").isArray()) {
        return;
    }
    Json::Value &channels = layout["Channels"];
    // Done before the loop so that FillChannelInfoByJson reads completed channels. An unsupported
    // layout type gets its JSON completed too, though conf receives no channels.
    FillChannels(channels);
    if (LayoutUtils::IsLayoutTypeSupported(type, false, false)) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        for (const Json::Value &channel : channels) {
            if (JournalSender::GetInstance()) {
                VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "jsonCh = %s", VTRYJson::Write(channel, true).c_str());
            }
            const int crvId = JsonIn(channel, "crvId", 0);
            const int location = JsonIn(channel, "location", 0);
            LayoutChnConf chn;
            if (!FillChannelInfoByJson(crvId, chn, channel)) {
                continue;
            }
            const bool regionOk = LiveviewUtils::IsRegionSupported(chn.fisheyeRegion.mountType, chn.fisheyeRegion.type);
            const bool serverOk = (servers && servers->IsServEnabled(crvId)) ||
                                  static_cast<int>(chn.itemType) == LAYOUT_ITEM_IPSPEAKER_GRP;
            if (regionOk && serverOk) {
                // insert replaces, so of two channels with the same location the later one stays;
                // a channel without a location counts as location 0.
                conf.channels.insert(location, chn);
            }
        }
    }
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "PrepareLayout: Type=[%d] PostList=[%s]", type,
             conf.chnPosList.toUtf8().constData());
}
