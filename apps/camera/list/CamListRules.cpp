#include "apps/camera/list/CamListRules.h"

#include <json/json.h>

#include "apps/camera/list/CamItemRoles.h"
#include "core/VTRYJson.h"
#include "storeutil/CamStatusUtils.h"

CamListRules::Commands CamListRules::EvaluateCommands(const QList<Selected> &selection, const Rights &rights,
                                                      bool batchSources)
{
    Commands out;
    const int n = selection.size();
    if (n == 0) {
        return out;
    }
    int phones = 0;
    bool phoneNotDeleted = false;
    bool edit = false;
    bool enable = false;
    bool disable = false;
    bool anyDeleted = false;
    bool flagOne = false;
    bool notAllDeleting = false;
    bool serverDisconnected = false;
    bool migrating = false;
    bool allDeleted = true;
    for (const Selected &camera : selection) {
        const int s = camera.status;
        const int f = camera.flags;
        if (IsPhoneCamera(camera.vendor)) {
            ++phones;
            if (s != 2) {
                phoneNotDeleted = true;
            }
        }
        if (f == 1) {
            flagOne = true;
        }
        if (f != 16) {
            notAllDeleting = true;
        }
        if (s == 10) {
            serverDisconnected = true;
        } else if (s == 11) {
            migrating = true;
        }
        // A migrating camera met so far (this one included) ends the search for an editable one.
        if (!edit && !IsCamTransientSts(f) && !migrating) {
            edit = s == 1 || IsCamDisconnectSts(s) || s == 7;
        }
        if (s != 2) {
            allDeleted = false;
        } else {
            anyDeleted = true;
        }
        if (!IsCamTransientSts(f)) {
            if (s == 7) {
                enable = true;
            } else {
                disable = true;
            }
        }
    }
    const bool deletable = !serverDisconnected && !migrating && notAllDeleting;
    if (n < 2) {
        if (phones > 0) {
            edit = enable = disable = false;
        }
    } else {
        edit = false;
        if (phones > 0) {
            enable = disable = false;
        }
    }
    out.deleteBtn = deletable && rights.add && (!anyDeleted || rights.removeRecordings);
    out.edit = edit && rights.edit;
    out.editBatch = out.edit && batchSources;
    out.streamPath = n == 1 && selection.first().status == 1 && rights.manager;
    if (!allDeleted) {
        const bool usable = !anyDeleted && !serverDisconnected && !flagOne && !migrating && rights.edit;
        out.enableItem = usable && enable;
        out.disableItem = usable && disable;
        out.enableBtn = out.enableItem || out.disableItem;
    }
    out.applyWording = true;
    out.allPhone = n == phones;
    out.anyPhoneNotDeleted = phoneNotDeleted;
    return out;
}

QString CamListRules::DeleteText(bool allPhone, bool anyPhoneNotDeleted)
{
    return allPhone && anyPhoneNotDeleted ? UnpairText() : StrTable::LoadStr(StrTable::vtry_common_common_delete);
}

std::array<CamListRules::IconState, CamListRules::APP_ICON_COUNT> CamListRules::EvaluateAppIcons(
    const AppCamera *camera, bool edit)
{
    std::array<IconState, APP_ICON_COUNT> icons{};
    if (!camera) {
        return icons;
    }
    const bool usable = camera->status == 1 && !IsCamTransientSts(camera->flags) && edit;
    icons[APP_ICON_TWO_WAY_AUDIO] = {camera->audioOut, usable};
    icons[APP_ICON_PTZ] = {camera->ptzIcon, usable};
    icons[APP_ICON_FISHEYE] = {camera->fisheyeType > 0, usable};
    icons[APP_ICON_INTERCOM] = {(camera->deviceType & 128) != 0, camera->status != 10 && camera->status != 3};
    icons[APP_ICON_ANALYTICS] = {true, usable};
    icons[APP_ICON_IO_PORT] = {camera->diNum > 0 || camera->doNum > 0, usable};
    return icons;
}

StrTable::StringID CamListRules::RemoveOptionId(bool analytics)
{
    return analytics ? StrTable::camera_camera_del_remove_event_qva : StrTable::camera_camera_del_remove_event;
}

StrTable::StringID CamListRules::KeepOptionId(bool analytics)
{
    return analytics ? StrTable::camera_camera_del_keep_event_qva : StrTable::camera_camera_del_keep_event;
}

StrTable::StringID CamListRules::DeletedConfirmId(bool analytics)
{
    return analytics ? StrTable::camera_camera_del_deleted_camera_qva : StrTable::camera_camera_del_deleted_camera;
}

QString CamListRules::EntryKey(const Json::Value &entry, const QString &def)
{
    // A text, or a number of whole value (3 and 3.0 alike); anything else (a boolean, a fraction,
    // an object) is no key.
    const Json::Value &key = VTRYJson::MemberOrNull(entry, "entry");
    if (key.isString())
        return QString::fromStdString(key.asString());
    if (key.isInt64())
        return QString::number(key.asInt64());
    if (key.isUInt64())
        return QString::number(key.asUInt64());
    return def;
}

Json::Value CamListRules::BuildListParams(const Json::Value &filterParams, const Json::Value &entry, int sortType,
                                           int sortOrder, bool &conflict)
{
    Json::Value params = filterParams.isObject() ? filterParams : Json::Value(Json::objectValue);
    conflict = false;
    const QString key = EntryKey(entry, QString());
    if (!key.isEmpty() && key != QLatin1String("-1")) {
        const std::string category = JsonIn(entry, "category", "");
        const int value = key.toInt();
        if (category == "cam_status") {
            conflict = JsonIn(params, "blStatusChecked", false) && JsonIn(params, "camStatus", 0) != value;
            params["blStatusChecked"] = true;
            params["camStatus"] = value;
        } else if (category == "cam_group") {
            params["blGroupChecked"] = true;
            params["groupId"] = value;
        } else if (category == "cam_device") {
            conflict = JsonIn(params, "blCameraTypeChecked", false) && JsonIn(params, "cameraType", 0) != value;
            params["blDeviceTypeChecked"] = true;
            params["blCameraTypeChecked"] = true;
            params["cameraType"] = value;
        } else if (category == "cam_brand") {
            conflict = JsonIn(params, "blVendorChecked", false) && QString::fromStdString(JsonIn(params, "vendor", "")) != key;
            params["blVendorChecked"] = true;
            params["vendor"] = key.toStdString();
        } else if (category == "server") {
            const int owner = JsonIn(params, "ownerCrvId", -1);
            conflict = JsonIn(params, "blServerChecked", false) && owner != -1 && owner != value;
            params["blServerChecked"] = true;
            params["ownerCrvId"] = value;
        }
    }
    if (sortType != -1 && sortOrder != -1) {
        const char *type = sortType == CAM_ROLE_ORDER_KEY ? "id" : sortType == CAM_ROLE_NAME_KEY ? "name" : sortType == CAM_ROLE_ADDRESS_KEY ? "ip" : "";
        const char *order = sortOrder == Qt::AscendingOrder ? "asc" : sortOrder == Qt::DescendingOrder ? "desc" : "";
        params["sortInfo"] = QStringLiteral("%1,%2").arg(QLatin1String(type), QLatin1String(order)).toStdString();
    }
    return params;
}

int CamListRules::MapToSortType(const QString &text)
{
    if (text == QLatin1String("ip"))
        return CAM_ROLE_ADDRESS_KEY;
    if (text == QLatin1String("name"))
        return CAM_ROLE_NAME_KEY;
    return CAM_ROLE_ORDER_KEY;
}

int CamListRules::MapToSortOrder(const QString &text)
{
    if (text == QLatin1String("asc"))
        return 0;
    if (text == QLatin1String("desc"))
        return 1;
    return -1;
}

bool CamListRules::StatusMatches(int filterStatus, int status)
{
    switch (filterStatus) {
        case 1:
            return status == 1 || status == 9 || status == 14;
        case 3:
            return IsCamDisconnectSts(status);
        case 12:
            return status == 0 || status == 4 || status == 5 || status == 6 || status == 8 || status == 10 ||
                   status == 11 || status == 12 || status == 13;
        default:
            return status == filterStatus;
    }
}

