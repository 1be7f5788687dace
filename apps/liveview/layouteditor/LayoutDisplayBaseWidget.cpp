/*
 * Turns source-tree rows into layout channels, and channels into the text a cell shows.
 * CreateChnElement maps the row's type to a layout item type, lets that type decide which columns
 * supply the status and the camera, and then fills the record. GetChnText works from such a record
 * and looks up the server name and, for a disabled analytics task, its schedule state at the
 * moment of the call. Both are static and keep no state, so no display instance is needed.
 */
#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"

#include <QTreeWidgetItem>
#include <QVariant>

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "store/BorvIvaInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/standin/DoorUtils.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/analytics/VAUtils.h"
#include "widget/srctree/BorvSrcItem.h"

namespace LayoutDisplayBaseWidgetFile {

int IntCol(const QTreeWidgetItem *item, int column)
{
    return item->data(column, Qt::EditRole).toInt();
}

// Separates an empty column from a stored 0; IntCol reads both as 0.
bool HasCol(const QTreeWidgetItem *item, int column)
{
    return item->data(column, Qt::EditRole).isValid();
}

QString ServerName(int serverId, bool widen)
{
    BorvServerInfo info;
    GetServerInfo(serverId, info, widen);
    return info.GetName();
}

QString StatusSuffix(const LayoutInfo::ChannelElement &channel)
{
    // An unsupported type is reported first, whatever its status, so the switch below sees
    // supported types only.
    if (!LiveviewUtils::IsLayoutItemTypeSupported(static_cast<LAYOUT_ITEM_TYPE>(channel.itemType))) {
        return StrTable::LoadStr(StrTable::localdisplay_liveview_unsupported_itemtype);
    }
    switch (channel.status) {
    case 1:
        return QString();
    case 2:
        return StrTable::LoadStr(StrTable::camera_camera_deleted);
    case 3:
    case 15:
    case 16:
    case 17:
    case 18:
        return StrTable::LoadStr(StrTable::camera_conn_status_failed);
    // A disabled analytics task may merely be waiting for its schedule. Without the task store, it
    // gets the plain disabled text.
    case 7: {
        if (channel.itemType == LAYOUT_ITEM_IVA_TASK) {
            const BorvIvaInfo *tasks = GlobalStore::GetIvaInfo();
            if (tasks && VAUtils::IsShowWait4ScheduleString(tasks->GetTaskJson(channel.itemId))) {
                return StrTable::LoadStr(StrTable::archive_pending_dueto_schedule);
            }
        }
        return StrTable::LoadStr(StrTable::camera_conn_status_disabled);
    }
    case 10:
        return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
    default:
        return StrTable::LoadStr(StrTable::liveview_liveview_camera_unavailable);
    }
}

}  // namespace LayoutDisplayBaseWidgetFile

LayoutDisplayBaseWidget::LayoutDisplayBaseWidget(LayoutForm *form, QWidget *parent)
    : QWidget(parent), m_pLayoutForm(form)
{
}

LayoutInfo::ChannelElement LayoutDisplayBaseWidget::CreateChnElement(int location, const QTreeWidgetItem *item)
{
    using namespace LayoutDisplayBaseWidgetFile;
    const int id = IntCol(item, COL_ITEM_ID);
    const int server = IntCol(item, COL_CRV_ID);
    const int deviceType = IntCol(item, COL_DEVICE_TYPE);
    const int itemType = LayoutUtils::EmapItemType2LayoutItemType(IntCol(item, COL_TYPE));
    QString name = item->data(COL_NAME, Qt::EditRole).toString();
    QString regionName;

    // These defaults stand for types without a case below, such as an e-map: status 1 adds no
    // suffix and the item's own id doubles as camId.
    int status = 1;
    int camId = id;
    int jsonServerId = server;
    switch (itemType) {
    case LAYOUT_ITEM_CAMERA:
        status = IntCol(item, COL_STATUS);
        // On server 0 the row id is the camera id. Otherwise the recording server's own id is
        // used: row 12 on server 3 with recording id 5 gives itemId 12 and camId 5.
        camId = server != 0 ? IntCol(item, COL_ID_ON_REC_SERVER) : id;
        if (HasCol(item, COL_REGION_ID)) {
            // A fisheye region: the cell is named after its camera, the region keeps its own text.
            regionName = name;
            name = item->data(COL_PARENT_NAME, Qt::EditRole).toString();
        }
        break;
    case LAYOUT_ITEM_DOOR:
        status = DoorUtils::DoorStatus2DeviceStatus(IntCol(item, COL_DOOR_STATUS));
        // A door shows its paired camera, which has its own server column; crvId below still names
        // the door's server.
        camId = IntCol(item, COL_CAM_ID);
        jsonServerId = IntCol(item, COL_CAM_CRV_ID);
        break;
    case LAYOUT_ITEM_POS:
        status = TransUtils::PosStatus2DeviceStatus(IntCol(item, COL_POS_STATUS));
        camId = IntCol(item, COL_PAIRED_CAM_ID);
        jsonServerId = IntCol(item, COL_CAM_CRV_ID);
        break;
    case LAYOUT_ITEM_IVA_TASK:
        status = IntCol(item, COL_VA_STATUS);
        camId = IntCol(item, COL_PAIRED_CAM_ID);
        break;
    case LAYOUT_ITEM_IPSPEAKER:
        status = IntCol(item, COL_STATUS);
        camId = IntCol(item, COL_PAIRED_CAM_ID);
        break;
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        camId = IntCol(item, COL_PAIRED_CAM_ID);
        break;
    default:
        break;
    }

    LayoutInfo::ChannelElement channel;
    channel.itemId = id;
    channel.camId = camId;
    channel.location = location;
    channel.name = name;
    channel.crvName = ServerName(server, false);
    channel.regionName = regionName;
    channel.status = status;
    channel.crvId = server;
    channel.jsonServerId = jsonServerId;
    channel.itemType = itemType;
    channel.mountId = HasCol(item, COL_MOUNT_ID) ? IntCol(item, COL_MOUNT_ID) : 0;
    channel.archId = IntCol(item, COL_ARCH_ID);
    channel.regionId = HasCol(item, COL_REGION_ID) ? IntCol(item, COL_REGION_ID) : 0;
    // A missing region type becomes -1, which keeps it distinct from a stored 0.
    channel.regionType = HasCol(item, COL_REGION_TYPE) ? IntCol(item, COL_REGION_TYPE) : -1;
    channel.deviceType = deviceType;
    if (itemType == LAYOUT_ITEM_CAM_GROUP) {
        LayoutUtils::UpdateGamGroup(id, channel.members);
    }
    return channel;
}

// Appends the parts in a fixed order. A camera "Gate" with region 2 "Left" on a server named
// "Hall" and status 1 gives "Gate - Left (Hall)".
void LayoutDisplayBaseWidget::GetChnText(const LayoutInfo::ChannelElement &channel, QString &text, QString &toolTip,
                                         bool withStatus)
{
    using namespace LayoutDisplayBaseWidgetFile;
    QString t = channel.name;
    if (channel.itemType == LAYOUT_ITEM_CAMERA && channel.regionId > 0) {
        t += QStringLiteral(" - ") + channel.regionName;
    }
    if (channel.crvId != 0) {
        t += QStringLiteral(" (") + ServerName(channel.crvId, true) + QStringLiteral(")");
    }
    // A group has no single status of its own, and channels with a mount or archive id get no
    // suffix either.
    if (channel.itemType != LAYOUT_ITEM_CAM_GROUP && withStatus && channel.mountId == 0 && channel.archId == 0) {
        const QString suffix = StatusSuffix(channel);
        if (!suffix.isEmpty()) {
            t += QStringLiteral(" (") + suffix + QStringLiteral(")");
        }
    }
    text = t;
    toolTip = t;
}
