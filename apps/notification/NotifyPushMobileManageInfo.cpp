/*
 * Turns a paired devices reply into records. One loop serves both sources, which differ in the
 * spelling of their keys: underscores for Findlet, camel case for Glancer.
 */
#include "apps/notification/NotifyPushMobileManageInfo.h"

#include <json/json.h>

#include "core/VTRYJson.h"

QList<NotifyPushMobileManageInfo> NotifyPushMobileManageInfo::FromReply(ManageMode mode, const Json::Value &data)
{
    QList<NotifyPushMobileManageInfo> list;
    // A reply without an array "list" gives the same empty result as a source with no paired
    // device.
    if (!data.isObject() || !data.isMember("list") || !data["list"].isArray()) {
        return list;
    }
    const Json::Value &items = data["list"];
    const bool findlet = mode == MANAGE_FINDLET;
    // Of 12000 entries the first 10000 are read.
    const Json::ArrayIndex n = qMin<Json::ArrayIndex>(items.size(), kMaxDevices);
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = items[i];
        NotifyPushMobileManageInfo info;
        // An entry without an id still gets a row, with the id -1.
        info.targetId = JsonIn(item, findlet ? "target_id" : "targetId", -1);
        info.strAppVersion = QString::fromStdString(JsonIn(item, findlet ? "app_version" : "appVersion", ""));
        info.strDeviceName = QString::fromStdString(JsonIn(item, findlet ? "device_name" : "deviceName", ""));
        info.strFirmwareVersion =
            QString::fromStdString(JsonIn(item, findlet ? "firmware_version" : "firmwareVersion", ""));
        info.strCategory = QString::fromStdString(JsonIn(item, "category", "wardex"));
        list.append(info);
    }
    return list;
}
