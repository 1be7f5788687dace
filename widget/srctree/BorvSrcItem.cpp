/*
 * Implements the record that identifies a device row, and answers how item kinds are named and
 * ranked. Both rankings come from one table searched by kind, while names come from a switch that
 * loads the string at each call, so nothing here caches a translated text.
 */
#include "widget/srctree/BorvSrcItem.h"

#include "store/PrivUtils.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"

namespace BorvSrcItemFile {
struct KindInfo
{
    int type;
    int typeOrder;
    int categOrder;
};

// The two orders are independent: a camera group is 6 among siblings but 2 among categories, right
// after cameras. A new kind needs a value of its own in each, and the inverted forms, 12 minus the
// first and 13 minus the second, depend on the present upper bounds 11 and 12.
const KindInfo kKinds[] = {
    {EMAP_ITEM_CAMERA, 0, 1},      {EMAP_ITEM_EMAP, 2, 4},        {EMAP_ITEM_DOOR, 3, 5},
    {EMAP_ITEM_IO_MODULE, 1, 3},   {EMAP_ITEM_POS, 4, 6},         {EMAP_ITEM_SPEAKER, 7, 8},
    {EMAP_ITEM_SPEAKER_GROUP, 8, 9}, {EMAP_ITEM_CAM_GROUP, 6, 2}, {EMAP_ITEM_MOUNT, 9, 10},
    {EMAP_ITEM_ARCHIVE, 10, 11},   {EMAP_ITEM_LAYOUT, 11, 12},    {EMAP_ITEM_VA_TASK, 5, 7},
};

// The result points into the static table and stays valid; null means the kind has no row.
const KindInfo *Find(int type)
{
    for (const KindInfo &kind : kKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}
}  // namespace BorvSrcItemFile

BorvSrcItem::BorvSrcItem(int type, int crvId, int itemIdOnHost)
    : m_type(type), m_crvId(crvId), m_itemIdOnHost(itemIdOnHost)
{
}

// All five arguments are plain integers, so the compiler does not notice a swap: the sub id comes
// before the host item id, and the archive id is last.
BorvSrcItem::BorvSrcItem(int type, int crvId, int subId, int itemIdOnHost, int archId)
    : m_type(type), m_crvId(crvId), m_subId(subId), m_archId(archId), m_itemIdOnHost(itemIdOnHost)
{
}

void BorvSrcItem::SetData(int type, int crvId, int subId, int itemIdOnHost, int archId)
{
    m_type = type;
    m_crvId = crvId;
    m_subId = subId;
    m_itemIdOnHost = itemIdOnHost;
    m_archId = archId;
}

void BorvSrcItem::SetIOPortInfo(int portIdx, DEVIO_TYPE portType)
{
    m_portIdx = portIdx;
    m_portType = portType;
    // No method sets this back to false; reusing the object for a plain device takes assigning a
    // new record.
    m_isPort = true;
}

bool BorvSrcItem::operator==(const BorvSrcItem &o) const
{
    // The port fields count because two ports of one module can agree in all five ids.
    return m_type == o.m_type && m_crvId == o.m_crvId && m_subId == o.m_subId && m_archId == o.m_archId &&
           m_itemIdOnHost == o.m_itemIdOnHost && m_portIdx == o.m_portIdx && m_portType == o.m_portType &&
           m_isPort == o.m_isPort;
}

QString GetCategoryName(int category)
{
    switch (category) {
        case EMAP_ITEM_CAMERA:
            return StrTable::LoadStr(StrTable::vtry_common_cameras);
        case EMAP_ITEM_EMAP:
            return StrTable::LoadStr(StrTable::vtry_common_common_emap);
        case EMAP_ITEM_DOOR:
            return StrTable::LoadStr(StrTable::axis_access_controller_door);
        case EMAP_ITEM_IO_MODULE:
            return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
        case EMAP_ITEM_POS:
            return StrTable::LoadStr(StrTable::transactions_transactions_device);
        case EMAP_ITEM_SPEAKER:
            return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_speaker);
        case EMAP_ITEM_SPEAKER_GROUP:
            return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_group);
        case EMAP_ITEM_CAM_GROUP:
            return StrTable::LoadStr(StrTable::vtry_common_common_camera_group);
        case EMAP_ITEM_MOUNT:
            return PrivUtils::IsLmxStandaloneMode() ? StrTable::LoadStr(StrTable::lumenbox_usb_drive_mounted)
                                                    : StrTable::LoadStr(StrTable::event_achieving_event_mount);
        case EMAP_ITEM_ARCHIVE:
            return StrTable::LoadStr(StrTable::archive_archive_task);
        case EMAP_ITEM_LAYOUT:
            return StrTable::LoadStr(StrTable::liveview_liveview_layout);
        case EMAP_ITEM_VA_TASK:
            return StrTable::LoadStr(StrTable::video_analytics_video_analytics);
        default:
            return QStringLiteral("UNKNOWN_TYPE");
    }
}

int GetSrcTypeOrder(int type)
{
    const BorvSrcItemFile::KindInfo *kind = BorvSrcItemFile::Find(type);
    // 0 is also the rank of cameras, so an unknown kind ties with them.
    return kind ? kind->typeOrder : 0;
}

int GetSrcCategOrder(int type)
{
    const BorvSrcItemFile::KindInfo *kind = BorvSrcItemFile::Find(type);
    // Real categories start at 1, so 0 puts an unknown kind level with server rows.
    return kind ? kind->categOrder : 0;
}

QString GetPosStatusText(POS_STATUS status)
{
    if (status == 0) {
        return QString();
    }
    const QString text = TransUtils::GetPosStatusStr(status);
    // A text "Online" becomes "(Online)"; an empty one gives no bare brackets.
    return text.isEmpty() ? QString() : QStringLiteral("(%1)").arg(text);
}

bool CaseInsensitiveStringCompare(const QString &a, const QString &b)
{
    // Strictly less, as sorting requires: "cam" and "CAM" compare as equal, so neither comes
    // before the other.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
