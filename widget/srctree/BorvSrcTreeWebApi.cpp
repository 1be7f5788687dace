// Server lists of the source tree: the add-on states that narrow the supported kinds, and the
// doors, I/O modules, camera groups, e-maps and transaction devices that come from requests
// (the last three only for an app of a recording server; on the host they come from the
// stores). Every reply rebuilds its slot from scratch; a failed one leaves the slot empty.

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvDevInfo.h"
#include "store/BorvPosInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/window/WindowLookups.h"

using namespace SrcTreeRow;

namespace BorvSrcTreeWebApiFile {


// A member that is missing or is not an array comes back as jsoncpp's shared null value, over
// which a range loop runs zero times, so the reply callbacks can loop without checking the shape
// first. The result is a reference, so nothing is copied and the reply has to stay alive while it
// is read.
const Json::Value &Array(const Json::Value &object, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(object, key);
    return value.isArray() ? value : Json::Value::nullSingleton();
}
}  // namespace BorvSrcTreeWebApiFile


// Wraps the member pointer together with this widget in a callback adapter and returns the request
// id. Recording that id is left to the caller: UpdateAddonsSupportType, for one, appends it to
// m_pendingReqIds, the list the destructor aborts.
int BorvSrcTreeWidget::Send(const char *api, const char *method, const Json::Value &params, ReplyMember member)
{
    return SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), 1, GetAppCrvId(this), params,
                      QSharedPointer<Destructible>(),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvSrcTreeWidget>(this, member)),
                      nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

int BorvSrcTreeWidget::AddOnsGetInfoWebApi(int service)
{
    Json::Value params(Json::objectValue);
    // AddOnsGetInfoCallback reads the service back from these parameters to learn which bits its
    // reply is about, so the key has to be the same in both places.
    params["service"] = service;
    return Send("BORV.Vantory.AddOns", "GetInfo", params, &BorvSrcTreeWidget::AddOnsGetInfoCallback);
}

// Leaves the slot as it is: the door rows of the last reply stay until DoorListCallback clears
// them.
int BorvSrcTreeWidget::DoorListWebApi()
{
    return Send("BORV.Vantory.AxisAcsCtrler", "ListDoor", Json::Value(), &BorvSrcTreeWidget::DoorListCallback);
}

int BorvSrcTreeWidget::IOModuleListWebApi()
{
    return Send("BORV.Vantory.IOModule", "Enum", Json::Value(), &BorvSrcTreeWidget::IOModuleListCallback);
}

int BorvSrcTreeWidget::CamGroupListWebApi()
{
    // A server id of 0 means the host. The rows are then complete when the method returns, and 0
    // is returned in place of a request id.
    if (GetAppCrvId(this) == 0) {
        ClearSlot(SLOT_CAM_GROUP);
        const QMap<int, BorvSrcInfo> &groups = GlobalStore::GetSrcList()->GetGroupSrcMap();
        for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
            const BorvSrcInfo &group = it.value();
            // The arguments take the places that id, name, crvId and privilege have in
            // CamGroupListCallback: for a group of the store, subId is the group's own id and id
            // goes where the server's id is expected.
            m_categRows[SLOT_CAM_GROUP].append(GenCamGrpItem(group.subId, group.name, group.id, group.privilege));
        }
        return 0;
    }
    Json::Value params(Json::objectValue);
    // The privilege asked for follows the mode: 1 for live view, 2 for the timeline, 3 for editing
    // a camera group.
    params["privCamType"] = GetCamPriv();
    return Send("BORV.Vantory.Camera.Group", "Enum", params, &BorvSrcTreeWidget::CamGroupListCallback);
}

int BorvSrcTreeWidget::EmapListWebApi()
{
    if (GetAppCrvId(this) == 0) {
        ClearSlot(SLOT_EMAP);
        const QMap<int, QSharedPointer<Json::Value>> &emaps = GlobalStore::GetSrcList()->GetEmapIdJsonMap();
        for (auto it = emaps.constBegin(); it != emaps.constEnd(); ++it) {
            // An id may be mapped to a null pointer. The shared null value then stands in for the
            // e-map, so nothing null is dereferenced and a row is still made under the map's key.
            const Json::Value &emap = it.value() ? *it.value() : Json::Value::nullSingleton();
            m_categRows[SLOT_EMAP].append(
                GenEmapItem(it.key(), SrcTreeRow::Str(emap, "name"), JsonIn(emap, "privilege", 0)));
        }
        return 0;
    }
    return Send("BORV.Vantory.Emap", "List", Json::Value(), &BorvSrcTreeWidget::EmapListCallback);
}

int BorvSrcTreeWidget::PosDeviceListWebApi()
{
    if (GetAppCrvId(this) == 0) {
        ClearSlot(SLOT_POS);
        for (const BorvPosInfo &pos : GlobalStore::GetSrcList()->GetAllPosInfo()) {
            // GenPosItem reads a device as JSON, so the store's record is rewritten with the keys
            // it looks up. That way one builder serves both the host and the server replies, and a
            // key it starts to read has to be added here too.
            Json::Value device(Json::objectValue);
            device["crv_id"] = pos.crvId;
            device["id"] = pos.id;
            device["id_on_rec_server"] = pos.idOnRec;
            device["name"] = pos.name.toStdString();
            device["status"] = pos.status;
            device["pairedcam_id"] = pos.pairedCamId;
            // GenPosItem may return null for a device, which then gets no row: the slot can hold
            // fewer rows than there are devices.
            if (QTreeWidgetItem *row = GenPosItem(device)) {
                m_categRows[SLOT_POS].append(row);
            }
        }
        return 0;
    }
    return Send("BORV.Vantory.Transactions.Device", "Enum", Json::Value(),
                &BorvSrcTreeWidget::PosDeviceListCallback);
}

// Bits are only cleared here, starting from the mask InitSupportType set, so the replies may come
// in any order. A failed request returns early and leaves its kinds supported.
void BorvSrcTreeWidget::AddOnsGetInfoCallback(bool success, const Json::Value &data, const Json::Value &params,
                                              QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "WebApi error.");
        return;
    }
    // A reply without blEnabled counts as disabled, because the default is false.
    if (JsonIn(data, "blEnabled", false)) {
        return;
    }
    // The service is taken from the request's parameters, not from the reply. The extra service
    // UpdateAddonsSupportType asks for ends in the default branch and changes nothing.
    switch (JsonIn(params, "service", 0)) {
        case ADDON_SERVICE_DOOR:
            m_supportMask &= ~SUPPORT_DOOR;
            break;
        case ADDON_SERVICE_TRANSACTIONS:
            m_supportMask &= ~SUPPORT_POS;
            break;
        case ADDON_SERVICE_IPSPEAKER:
            m_supportMask &= ~(SUPPORT_SPEAKER | SUPPORT_SPEAKER_GROUP);
            break;
        default:
            break;
    }
}

void BorvSrcTreeWidget::DoorListCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    ClearSlot(SLOT_DOOR);
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "WebApi error.");
        return;
    }
    // Here the reply is itself the list, not an object with the list as a member. The check is
    // needed because jsoncpp iterates an object as well, and its member values would then be read
    // as doors.
    if (!data.isArray()) {
        return;
    }
    const QString kind = StrTable::LoadStr(StrTable::axis_access_controller_door);
    for (const Json::Value &door : data) {
        const int status = JsonIn(door, "status", 0);
        const int id = JsonIn(door, "id", 0);
        const QString name = SrcTreeRow::Str(door, "name");
        QString suffix;
        // The state is added to the tooltip only. A door "Gate" with status 0x10000 keeps "Gate"
        // as its name and sort key and shows the disabled text in brackets after it in the
        // tooltip; a status not tested here adds nothing.
        if (status == 0x8000 || status == 0x20000) {
            suffix = QStringLiteral(" (") + StrTable::LoadStr(StrTable::camera_conn_status_failed) + QLatin1Char(')');
        } else if (status == 0x10000) {
            suffix = QStringLiteral(" (") + StrTable::LoadStr(StrTable::camera_conn_status_disabled) + QLatin1Char(')');
        }
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, name);
        // The order of the two texts matters: viewportEvent pairs them by position with the row's
        // hit rectangles.
        Set(row, COL_TOOLTIPS, QStringList{kind, name + suffix});
        Set(row, COL_TYPE, EMAP_ITEM_DOOR);
        Set(row, COL_CRV_ID, 0);
        Set(row, COL_ITEM_ID, id);
        Set(row, COL_ID_ON_REC_SERVER, id);
        Set(row, COL_CAM_ID, JsonIn(door, "cam_id", 0));
        Set(row, COL_CAM_CRV_ID, JsonIn(door, "cam_crv_id", 0));
        Set(row, COL_DOOR_STATUS, status);
        SetItemSortData(row, TYPE_ORDER_DOOR, id, name);
        m_categRows[SLOT_DOOR].append(row);
    }
}

void BorvSrcTreeWidget::IOModuleListCallback(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    ClearSlot(SLOT_IO_MODULE);
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "WebApi error.");
        return;
    }
    const QString kind = StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
    for (const Json::Value &module : BorvSrcTreeWebApiFile::Array(data, "modules")) {
        const int status = JsonIn(module, "status", 0);
        const int id = JsonIn(module, "id", 0);
        const int ownerCrvId = JsonIn(module, "owner_crv_id", 0);
        const QString name = SrcTreeRow::Str(module, "name");
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, name);
        Set(row, COL_TOOLTIPS, QStringList{kind, name + NotifyUtils::StatusToString(status)});
        Set(row, COL_TYPE, EMAP_ITEM_IO_MODULE);
        Set(row, COL_CRV_ID, ownerCrvId);
        Set(row, COL_ITEM_ID, id);
        // A module of another server keeps the id it has there; one of this server has only its
        // own. With id 12 and id_on_rec_server 5, owner 3 gives 5 and owner 0 gives 12.
        Set(row, COL_ID_ON_REC_SERVER, ownerCrvId != 0 ? JsonIn(module, "id_on_rec_server", 0) : id);
        Set(row, COL_IOMODULE_STATUS, status);
        Set(row, COL_IS_IO_PORT, false);
        SetItemSortData(row, TYPE_ORDER_IO_MODULE, id, name);
        // Ports become child rows only in e-map mode, the one mode in which ItemChildFilterCheck
        // leaves such children in place.
        if (m_mode == SRC_LIST_MODE_EMAP && HasJsonMember(module, "io_list")) {
            ParseIOList(row, BorvDevInfo::GetIOPortListFromJson(module, std::string()));
        }
        m_categRows[SLOT_IO_MODULE].append(row);
    }
}

void BorvSrcTreeWidget::CamGroupListCallback(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    ClearSlot(SLOT_CAM_GROUP);
    if (!success) {
        return;
    }
    for (const Json::Value &group : BorvSrcTreeWebApiFile::Array(data, "data")) {
        m_categRows[SLOT_CAM_GROUP].append(GenCamGrpItem(JsonIn(group, "id", 0), SrcTreeRow::Str(group, "name"),
                                                         JsonIn(group, "crvId", 0), JsonIn(group, "privilege", 0)));
    }
}

void BorvSrcTreeWidget::EmapListCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    ClearSlot(SLOT_EMAP);
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "WebApi error.");
        return;
    }
    for (const Json::Value &emap : BorvSrcTreeWebApiFile::Array(data, "emap")) {
        m_categRows[SLOT_EMAP].append(
            GenEmapItem(JsonIn(emap, "id", 0), SrcTreeRow::Str(emap, "name"), JsonIn(emap, "privilege", 0)));
    }
}

void BorvSrcTreeWidget::PosDeviceListCallback(bool success, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    ClearSlot(SLOT_POS);
    // The mask is read when the reply arrives, not when the request is sent, so a bit that
    // AddOnsGetInfoCallback cleared in the meantime counts. The slot has been emptied by then, so
    // an unsupported kind leaves no old rows behind.
    if (!success || !(m_supportMask & SUPPORT_POS)) {
        return;
    }
    for (const Json::Value &device : BorvSrcTreeWebApiFile::Array(data, "data")) {
        if (QTreeWidgetItem *row = GenPosItem(device)) {
            m_categRows[SLOT_POS].append(row);
        }
    }
}
