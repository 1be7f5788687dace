#include "storeutil/LayoutUtils.h"

#include <QFile>
#include <QModelIndex>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "webapi/BorvServerInfo.h"

namespace LayoutUtilsFile {

const char *const kLayout6 = "[[0,0,2,2],[2,0,1,1],[2,1,1,1],[0,2,1,1],[1,2,1,1],[2,2,1,1]]";
const char *const kLayout10 =
    "[[0,0,2,2],[2,0,2,2],[0,2,1,1],[1,2,1,1],[2,2,1,1],[3,2,1,1],[0,3,1,1],[1,3,1,1],[2,3,1,1],[3,3,1,1]]";
const char *const kLayout13 = "[[0,0,1,1],[1,0,1,1],[2,0,1,1],[3,0,1,1],[0,1,1,1],[0,2,1,1],[1,1,2,2],[3,1,1,1],"
                              "[3,2,1,1],[0,3,1,1],[1,3,1,1],[2,3,1,1],[3,3,1,1]]";
const char *const kLayout14 = "[[0,0,2,2],[2,0,1,1],[3,0,1,1],[2,1,1,1],[3,1,1,1],[0,2,1,1],[1,2,1,1],[2,2,1,1],"
                              "[3,2,1,1],[0,3,1,1],[1,3,1,1],[2,3,1,1],[3,3,1,1]]";
const int kMaxGroupChannels = 100;

// The cells of a grid layout type (type 14 has 13: one big and twelve small); -1 for a type that
// is no grid.
int GridCells(int type)
{
    switch (type) {
    case 1:
    case 4:
    case 6:
    case 9:
    case 10:
    case 13:
    case 16:
    case 25:
    case 36:
    case 49:
    case 64:
    case 81:
    case 100:
        return type;
    case 14:
        return 13;
    default:
        return -1;
    }
}

int GridSide(int type)
{
    switch (type) {
    case 4:
        return 2;
    case 9:
        return 3;
    case 16:
        return 4;
    case 25:
        return 5;
    case 36:
        return 6;
    case 49:
        return 7;
    case 64:
        return 8;
    case 81:
        return 9;
    case 100:
        return 10;
    default:
        return 1;
    }
}

int ParseCells(const QString &text, Json::Value &cells)
{
    VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG3, "strChnPosList = [%s]", text.toUtf8().constData());
    if (VTRYJson::Parse(text.toStdString(), cells) != 0) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Failed to parse json.");
    }
    return cells.isArray() ? static_cast<int>(cells.size()) : 0;
}

// A layout spans at most kMaxGridUnits grid units each way; a number outside reads as 0, so that a
// server's cell never makes a rectangle whose edges overflow.
const int kMaxGridUnits = 1000;

int CellNumber(const Json::Value &cell, Json::ArrayIndex i)
{
    if (!cell.isArray() || i >= cell.size() || !cell[i].isInt()) {
        return 0;
    }
    const int number = cell[i].asInt();
    return number >= 0 && number <= kMaxGridUnits ? number : 0;
}

// A flag the server sends as a JSON bool or an integer.
bool FlagIn(const Json::Value &object, const char *key)
{
    return JsonIn(object, key, false);
}

LayoutUtils::LayoutSortData SortDataOf(const Json::Value &layout)
{
    LayoutUtils::LayoutSortData d;
    d.name = QString::fromStdString(JsonIn(layout, "name", ""));
    d.id = JsonIn(layout, "id", 0);
    d.type = JsonIn(layout, "camGrpId", -1) >= 1 ? static_cast<int>(LAYOUT_TYPE_CAM_GROUP) : JsonIn(layout, "type", -1);
    return d;
}

Json::Value ElementSaveJson(const LayoutInfo::ChannelElement &e)
{
    Json::Value o(Json::objectValue);
    o["camId"] = e.camId;
    o["crvId"] = e.crvId;
    o["location"] = e.location;
    o["mountId"] = e.mountId;
    o["archId"] = e.archId;
    o["crvName"] = e.crvName.toStdString();
    o["regionId"] = e.regionId;
    o["regionType"] = e.regionType;
    o["regionName"] = e.regionName.toStdString();
    o["resolution"] = e.resolution.toStdString();
    return o;
}

}  // namespace LayoutUtilsFile

QString LayoutUtils::GetBaseChPosList(int rows, int columns)
{
    QStringList cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            cells << QStringLiteral("[%1,%2,1,1]").arg(c).arg(r);
        }
    }
    return QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
}

int LayoutUtils::GetLayoutChnPosList(int type, Json::Value &cells)
{
    using namespace LayoutUtilsFile;
    QString text;
    switch (type) {
    case 6:
        text = QString::fromLatin1(kLayout6);
        break;
    case 10:
        text = QString::fromLatin1(kLayout10);
        break;
    case 13:
        text = QString::fromLatin1(kLayout13);
        break;
    case 14:
        text = QString::fromLatin1(kLayout14);
        break;
    default: {
        const int n = GridSide(type);
        text = GetBaseChPosList(n, n);
        break;
    }
    }
    return ParseCells(text, cells);
}

int LayoutUtils::GetLmxLayoutChnPosList(int type, Json::Value &cells)
{
    if (type == 6) {
        return LayoutUtilsFile::ParseCells(GetBaseChPosList(2, 3), cells);
    }
    return GetLayoutChnPosList(type, cells);
}

int LayoutUtils::GetChannelCountByLayoutType(int type)
{
    const int count = LayoutUtilsFile::GridCells(type);
    if (count < 0) {
        return -1;
    }
    const BorvSessionData *session = GlobalStore::GetSession();
    const int max = session ? session->GetIntData(QStringLiteral("MAX_LAYOUT"), 100) : 100;
    return max < count ? -1 : count;
}

void LayoutUtils::ConvertChnPostListToRectList(const Json::Value &cells, QList<QRect> &rects)
{
    using LayoutUtilsFile::CellNumber;
    if (!cells.isArray()) {
        return;
    }
    for (const Json::Value &cell : cells) {
        rects.append(QRect(CellNumber(cell, 0), CellNumber(cell, 1), CellNumber(cell, 2), CellNumber(cell, 3)));
    }
}

QString LayoutUtils::ConvertCustomRectListToStr(const QList<QRect> &rects)
{
    QStringList parts;
    for (const QRect &r : rects) {
        parts << QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    }
    return parts.join(QLatin1Char(','));
}

void LayoutUtils::UpdateGamGroup(int camGrpId, QList<LayoutInfo::ChannelElement> &channels)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (camGrpId < 1) {
        return;
    }
    channels.clear();
    if (!sources) {
        return;
    }
    const QList<BorvDevInfo> members = sources->GetGroupSrcMap().value(camGrpId).cameras;
    for (const BorvDevInfo &cam : members) {
        if (channels.size() >= LayoutUtilsFile::kMaxGroupChannels) {
            break;
        }
        LayoutInfo::ChannelElement e;
        e.itemType = LAYOUT_ITEM_CAMERA;
        e.location = 0;
        e.crvId = cam.crvId;
        e.itemId = cam.crvId != 0 ? cam.idOnRec : cam.id;
        e.camId = e.itemId;
        e.status = sources->GetCamInfo(cam.crvId, 0, e.itemId, 0).camStatus;
        channels.append(e);
    }
}

bool LayoutUtils::FillLayoutElementByJson(LayoutInfo::ChannelElement &element, const Json::Value &channel)
{
    // A channel's dozen members are read through one index of them: lists hold thousands.
    const JsonMemberIndex members(channel);
    const int crvId = JsonIn(members, "crvId", 0);
    const int camId = JsonIn(members, "id", 0);
    const int regionId = JsonIn(members, "regionId", 0);
    // A region of no stored kind: as a default FisheyeRegionInfo has it.
    int regionType = -1;
    int mountType = 0;
    if (const BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg()) {
        extra->GetRegionKind(crvId, camId, regionId, regionType, mountType);
    }
    if (!LiveviewUtils::IsRegionSupported(mountType, regionType)) {
        return false;
    }
    element.itemType = JsonIn(members, "itemType", -1);
    element.deviceType = JsonIn(members, "deviceType", 0);
    switch (element.itemType) {
    case LAYOUT_ITEM_DOOR:
        element.crvId = 0;
        element.itemId = JsonIn(members, "itemId", 0);
        break;
    case LAYOUT_ITEM_POS:
    case LAYOUT_ITEM_IVA_TASK:
    case LAYOUT_ITEM_IPSPEAKER:
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        element.crvId = crvId;
        element.itemId = JsonIn(members, "itemId", 0);
        break;
    default:
        element.crvId = crvId;
        element.itemId = JsonIn(members, "idOnHost", 0);
        break;
    }
    element.jsonServerId = crvId;
    element.camId = camId;
    element.location = JsonIn(members, "location", 0);
    element.name = JsonTextIn(members, "name");
    if (element.itemType == LAYOUT_ITEM_DOOR) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        element.crvName = servers ? servers->GetServerInfo(0).GetName() : QString();
    } else {
        element.crvName = JsonTextIn(members, "crvName");
    }
    element.mountId = JsonIn(members, "mountId", 0);
    element.archId = JsonIn(members, "archId", 0);
    element.regionId = regionId;
    element.regionName = JsonTextIn(members, "regionName");
    element.regionType = regionType;
    element.status = JsonIn(members, "status", 0);
    return true;
}

bool LayoutUtils::ReadLayoutInfo(const Json::Value &layout, LayoutInfo &info)
{
    if (!layout.isObject()) {
        return false;
    }
    info = LayoutInfo();
    info.camGrpId = JsonIn(layout, "camGrpId", -1);
    info.type = info.camGrpId >= 0 ? static_cast<int>(LAYOUT_TYPE_CAM_GROUP) : JsonIn(layout, "type", -1);
    info.name = QString::fromStdString(JsonIn(layout, "name", ""));
    info.isDefault = LayoutUtilsFile::FlagIn(layout, "isDefault");
    info.isFixAspectRatio = LayoutUtilsFile::FlagIn(layout, "isFixAspectRatio");
    info.id = JsonIn(layout, "id", -1);
    info.channelCount = GetChannelCountByLayoutType(info.type);
    info.emapId = JsonIn(layout, "emapid", 0);
    const int interval = JsonIn(layout, "interval", 0);
    info.interval = interval == 0 ? 10 : interval;
    info.privilege = JsonIn(layout, "privilege", 0);
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (channels.isArray()) {
        for (const Json::Value &channel : channels) {
            LayoutInfo::ChannelElement element;
            if (!FillLayoutElementByJson(element, channel)) {
                continue;
            }
            const Json::Value &members = VTRYJson::MemberOrNull(channel, "grpCamList");
            if (element.itemType == LAYOUT_ITEM_CAM_GROUP && members.isArray()) {
                for (const Json::Value &member : members) {
                    LayoutInfo::ChannelElement m;
                    if (FillLayoutElementByJson(m, member)) {
                        element.members.append(m);
                    }
                }
            }
            info.channels.append(element);
        }
    }
    const Json::Value &custom = VTRYJson::MemberOrNull(layout, "customPosList");
    if (custom.isArray() && !custom.empty()) {
        ConvertChnPostListToRectList(custom, info.customRects);
    }
    return true;
}

Json::Value LayoutUtils::MakeLayoutSaveParams(const LayoutInfo &info, LAYOUT_APP_TYPE app, int archId)
{
    using LayoutUtilsFile::ElementSaveJson;
    Json::Value p(Json::objectValue);
    p["id"] = info.id;
    p["appType"] = static_cast<int>(app);
    p["archId"] = archId;
    p["name"] = info.name.toStdString();
    if (app == LAYOUT_APP_LMX) {
        p["layoutType"] = info.type;
        Json::Value list(Json::arrayValue);
        for (const LayoutInfo::ChannelElement &e : info.channels) {
            Json::Value o(Json::objectValue);
            o["id"] = e.crvId != 0 ? e.camId : e.itemId;
            o["type"] = ConvertToLmxChannelType(e.itemType);
            o["name"] = e.name.toStdString();
            VTRYJson::ApplyTo(o, ElementSaveJson(e), true);
            list.append(o);
        }
        p["channelList"] = list;
    } else {
        p["type"] = info.type;
        p["camGrpId"] = (info.type == LAYOUT_TYPE_CAM_GROUP && info.camGrpId < 0) ? 0 : info.camGrpId;
        Json::Value list(Json::arrayValue);
        if (info.type != LAYOUT_TYPE_CAM_GROUP) {
            for (const LayoutInfo::ChannelElement &e : info.channels) {
                Json::Value o = ElementSaveJson(e);
                o["itemId"] = e.itemId;
                o["itemType"] = e.itemType;
                o["name"] = e.name.toStdString();
                o["camName"] = e.name.toStdString();
                if (e.itemType == LAYOUT_ITEM_LAYOUT) {
                    o["id"] = e.itemId;
                    o["camId"] = e.itemId;
                }
                list.append(o);
            }
        }
        p["camList"] = list;
        if (app == LAYOUT_APP_LIVEVIEW) {
            p["emapId"] = info.emapId;
            p["interval"] = info.interval;
        }
    }
    p["isDefault"] = info.isDefault ? 1 : 0;
    p["isFixAspectRatio"] = info.isFixAspectRatio ? 1 : 0;
    p["customPosList"] = ConvertCustomRectListToStr(info.customRects).toStdString();
    return p;
}

QString LayoutUtils::GetLayoutIconPath(int type, LAYOUT_APP_TYPE app)
{
    QString path;
    if (type == LAYOUT_TYPE_CAM_GROUP) {
        path = QStringLiteral(":/Layout/images/%x/icon_indicator_layout_camera_group_normal.png");
    } else {
        QString kind;
        if (type == 6 && app == LAYOUT_APP_LMX) {
            kind = QStringLiteral("6_lmx");
        } else if (type == LAYOUT_TYPE_SEQUENCE) {
            kind = QStringLiteral("sequence");
        } else if (type == 14) {
            kind = QStringLiteral("13_b");
        } else if (type == LAYOUT_TYPE_ALERT) {
            kind = QStringLiteral("alert");
        } else {
            kind = QString::number(type);
        }
        path = QStringLiteral(":/Layout/images/%x/icon_indicator_layout_%1_normal.png").arg(kind);
    }
    path = DpiUtils::GetImageDprReplacedPath(path, 0);
    if (QFile::exists(path)) {
        return path;
    }
    // The layout indicator pictures are not drawn yet: lists show the tree's layout pictures.
    QString tree = QStringLiteral("layout");
    if (type == LAYOUT_TYPE_CAM_GROUP) {
        tree = QStringLiteral("camera_group");
    } else if (IsSequencableLayout(type)) {
        tree = QStringLiteral("layout_sequence");
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS)
        .arg(tree, QStringLiteral("normal"));
}

bool LayoutUtils::CompareString(const LayoutSortData &a, const LayoutSortData &b, bool ascending)
{
    const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
    if (c != 0) {
        return ascending ? c < 0 : c > 0;
    }
    const int s = QString::compare(a.name, b.name, Qt::CaseSensitive);
    if (s != 0) {
        // Of two names that differ only in case, the greater one (lower case) comes first.
        return ascending ? s > 0 : s < 0;
    }
    return ascending ? a.id < b.id : a.id > b.id;
}

bool LayoutUtils::LayoutCompare(const LayoutSortData &a, const LayoutSortData &b, int role, bool ascending)
{
    switch (role) {
    case BORV_SORT_ROLE_ID:
        return ascending ? a.id < b.id : a.id > b.id;
    case BORV_SORT_ROLE_NAME:
        return CompareString(a, b, ascending);
    case BORV_SORT_ROLE_TYPE:
        if (a.type == b.type) {
            return CompareString(a, b, ascending);
        }
        return ascending ? a.type < b.type : a.type > b.type;
    default:
        return false;
    }
}

bool LayoutUtils::LayoutCmbCompare(const Json::Value &a, const Json::Value &b)
{
    const BorvLayoutInfo *store = GlobalStore::GetLayoutInfo();
    const BorvSortInfo sort = store ? store->GetLayoutCmbSortInfo() : BorvSortInfo();
    return LayoutCompare(LayoutUtilsFile::SortDataOf(a), LayoutUtilsFile::SortDataOf(b), sort.GetRole(),
                         sort.GetOrder() == Qt::AscendingOrder);
}

bool LayoutUtils::LessThan(const QModelIndex &left, const QModelIndex &right, int role, Qt::SortOrder order)
{
    // A sort asks this some n log n times: only the roles the comparison gets to are read (the
    // id for the creation order, or for two rows whose names, and types, are the same).
    LayoutSortData a;
    LayoutSortData b;
    const bool named = role == BORV_SORT_ROLE_NAME || role == BORV_SORT_ROLE_TYPE;
    if (role == BORV_SORT_ROLE_TYPE) {
        a.type = left.data(BORV_SORT_ROLE_TYPE).toInt();
        b.type = right.data(BORV_SORT_ROLE_TYPE).toInt();
    }
    if (named && a.type == b.type) {
        a.name = left.data(BORV_SORT_ROLE_NAME).toString();
        b.name = right.data(BORV_SORT_ROLE_NAME).toString();
    }
    if (role == BORV_SORT_ROLE_ID || (named && a.type == b.type && a.name == b.name)) {
        a.id = left.data(BORV_SORT_ROLE_ID).toInt();
        b.id = right.data(BORV_SORT_ROLE_ID).toInt();
    }
    const bool ascending = order == Qt::AscendingOrder;
    const bool r = LayoutCompare(a, b, role, ascending);
    return ascending ? r : !r;
}

bool LayoutUtils::IsLayoutTypeSupported(int type, bool allGridTypes, bool excludeListTypes)
{
    if (PrivUtils::IsLmxStandaloneMode()) {
        return type == 4;
    }
    switch (type) {
    case LAYOUT_TYPE_SEQUENCE:
    case LAYOUT_TYPE_CAM_GROUP:
    case LAYOUT_TYPE_ALERT:
        return !excludeListTypes;
    default:
        return LayoutUtilsFile::GridCells(type) > 0 &&
               (allGridTypes || GetChannelCountByLayoutType(type) > 0);
    }
}

bool LayoutUtils::IsSequencableLayout(int type)
{
    return type == LAYOUT_TYPE_SEQUENCE || type == LAYOUT_TYPE_ALERT;
}

int LayoutUtils::GetDefaultSrcListMode(LAYOUT_APP_TYPE app)
{
    switch (app) {
    case LAYOUT_APP_TIMELINE:
        return 3;
    case LAYOUT_APP_LMX:
        return 5;
    default:
        return 2;
    }
}

int LayoutUtils::LayoutItemType2EmapItemType(int itemType)
{
    static const int table[] = {0, 1, 2, 10, 3, 4, 13, 14, 5, 6};
    return (itemType >= 0 && itemType <= 9) ? table[itemType] : -1;
}

int LayoutUtils::EmapItemType2LayoutItemType(int emapItemType)
{
    switch (emapItemType) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 5;
    case 5:
        return 8;
    case 6:
        return 9;
    case 10:
        return 3;
    case 13:
        return 6;
    case 14:
        return 7;
    default:
        return -1;
    }
}

int LayoutUtils::ConvertToLmxChannelType(int itemType)
{
    return itemType == LAYOUT_ITEM_CAMERA ? LMX_LAYOUT_CH_CAMERA
           : itemType == LAYOUT_ITEM_EMAP ? LMX_LAYOUT_CH_EMAP
                                          : LMX_LAYOUT_CH_NONE;
}

int LayoutUtils::ConvertFromLmxChannelType(int lmxType)
{
    return lmxType == LMX_LAYOUT_CH_CAMERA ? LAYOUT_ITEM_CAMERA
           : lmxType == LMX_LAYOUT_CH_EMAP ? LAYOUT_ITEM_EMAP
                                           : LAYOUT_ITEM_UNSET;
}
