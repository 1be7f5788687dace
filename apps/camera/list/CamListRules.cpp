#include "apps/camera/list/CamListRules.h"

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
