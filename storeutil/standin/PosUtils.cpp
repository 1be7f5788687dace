#include "storeutil/standin/PosUtils.h"

#include "strings/StrTable.h"

QString PosUtils::GetPosStatusStr(POS_STATUS status)
{
    static const StrTable::StringID kTexts[] = {
        StrTable::camera_conn_status_normal,      StrTable::camera_conn_status_failed,
        StrTable::camera_conn_status_disabled,    StrTable::camera_camera_deleted,
        StrTable::camera_conn_status_others,      StrTable::camera_conn_status_configuring,
        StrTable::camera_conn_status_setting,     StrTable::camera_conn_status_stopping,
        StrTable::camera_conn_status_migrating,
    };
    if (status < 0 || status >= int(sizeof(kTexts) / sizeof(kTexts[0])))
        return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
    return StrTable::LoadStr(kTexts[status]);
}
