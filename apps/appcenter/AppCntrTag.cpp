/*
 * Holds the fixed category table and small text and order helpers. The table is read-only: the
 * window copies each entry into a map of its own and fills the copy's add-on set, so the sets here
 * stay empty.
 */
#include "apps/appcenter/AppCntrTag.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

QString GetStringKey(const Json::Value &obj)
{
    // Section "common" with key "run" gives common_run. An empty object gives a lone underscore,
    // not an empty string, so a test for emptiness does not detect it.
    return QString::fromStdString(JsonIn(obj, "section", "")) + QLatin1Char('_') +
           QString::fromStdString(JsonIn(obj, "key", ""));
}

const QList<AppCntrTag> &GetAppCntrTags()
{
    // A row's label and its key need not match: the key door_access goes with the access-control
    // label, so neither can be derived from the other.
    static const QList<AppCntrTag> kTags = {
        {StrTable::appcenter_tag_device_integration, QStringLiteral("device_integration"),
         APPLICATION_TAG_DEVICE_INTEGRATION, {}},
        {StrTable::appcenter_tag_retail, QStringLiteral("retail"), APPLICATION_TAG_RETAIL, {}},
        {StrTable::appcenter_tag_education, QStringLiteral("education"), APPLICATION_TAG_EDUCATION, {}},
        {StrTable::appcenter_tag_access_control, QStringLiteral("door_access"), APPLICATION_TAG_DOOR_ACCESS, {}},
        {StrTable::appcenter_tag_video_analysis, QStringLiteral("video_analysis"), APPLICATION_TAG_VIDEO_ANALYSIS, {}},
        {StrTable::appcenter_tag_large_scale, QStringLiteral("large_scale"), APPLICATION_TAG_LARGE_SCALE, {}},
        {StrTable::appcenter_tag_archive, QStringLiteral("archive"), APPLICATION_TAG_ARCHIVE, {}},
        {StrTable::appcenter_tag_live_view, QStringLiteral("live_view"), APPLICATION_TAG_LIVE_VIEW, {}},
        {StrTable::appcenter_tag_pc_utility, QStringLiteral("utilities"), APPLICATION_TAG_UTILITIES, {}},
        {StrTable::appcenter_tag_mobile_app, QStringLiteral("mobile"), APPLICATION_TAG_MOBILE, {}},
        {StrTable::appcenter_tag_camera_addons, QStringLiteral("camera_addon"), APPLICATION_TAG_CAMERA_ADDON, {}},
        {StrTable::vtry_common_from_client, QStringLiteral("client"), APPLICATION_TAG_CLIENT, {}},
    };
    return kTags;
}

// Takes non-const references, so it does not accept constant values; the window's sort wraps it in
// a lambda that takes copies.
bool LessThanByAppTag(APPLICATION_TAG &a, APPLICATION_TAG &b)
{
    return static_cast<int>(a) < static_cast<int>(b);
}

QString GetOpString(APPLICATION_OPERATION op)
{
    switch (op) {
    case APPLICATION_OPERATION_RUN:
        return StrTable::LoadStr(StrTable::common_run);
    case APPLICATION_OPERATION_OPEN:
        return StrTable::LoadStr(StrTable::vtry_common_common_open);
    case APPLICATION_OPERATION_RESTORE:
        return StrTable::LoadStr(StrTable::desktop_restore);
    case APPLICATION_OPERATION_STOP:
        return StrTable::LoadStr(StrTable::common_stop);
    case APPLICATION_OPERATION_DOWNLOAD:
        return StrTable::LoadStr(StrTable::vtry_common_common_download);
    case APPLICATION_OPERATION_AUTO_UPDATE_ON:
        return StrTable::LoadStr(StrTable::system_firmware_auto_update);
    default:
        return QString();
    }
}
