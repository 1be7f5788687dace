#include "storeutil/CMSStatusTable.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace CMSStatusTableFile {

struct StatusRow
{
    int code;
    int colour;
    int text;
    int errText;
};

// One row per connection status; the first row holding a code answers for it.
const StatusRow kStatusRows[] = {
    {CMS_CRV_STATUS_NORMAL, SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR, StrTable::camera_conn_status_normal,
     StrTable::camera_conn_test_ok},
    {CMS_CRV_STATUS_DISABLED, SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR, StrTable::vtry_common_status_disabled,
     StrTable::vtry_centralized_test_conn_cms_disabled_alert},
    {CMS_CRV_STATUS_UNAUTHORIZED, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::archive_unauthorized,
     StrTable::camera_conn_test_err_auth},
    {CMS_CRV_STATUS_DISCONNECTED, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::vtry_common_status_disconnected,
     StrTable::camera_conn_test_fail_msg},
    {CMS_CRV_STATUS_DELETED, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::vtry_common_status_deleted,
     StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_NO_PERMISSION, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::archive_unauthorized,
     StrTable::vtry_centralized_vtry_perm_denied},
    {CMS_CRV_STATUS_OCCUPIED, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::vtry_common_occupied,
     StrTable::cms_err_occupied},
    {CMS_CRV_STATUS_CONFIGURING, SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR,
     StrTable::camera_conn_status_configuring, StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_WRONG_TYPE, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::vtry_common_status_unknown,
     StrTable::cms_err_wrong_type},
    {CMS_CRV_STATUS_NOT_ADMIN, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::archive_unauthorized,
     StrTable::vtry_centralized_notadminuser},
    {CMS_CRV_STATUS_DUPLICATE, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::camera_conn_status_others,
     StrTable::cms_err_duplicate},
    {CMS_CRV_STATUS_OTHER_13, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::camera_conn_status_others,
     StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_STORAGE_REMOVED, SKIN_GENERAL::ABNORMAL_ORANGE_COLOR, StrTable::cms_status_storage_removed,
     StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_INCOMPATIBLE, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::vtry_common_incompatible,
     StrTable::cms_err_incompatible},
    {CMS_CRV_STATUS_LIMITED_CONN, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::camera_conn_status_others,
     StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_FAILED_OVER, SKIN_GENERAL::ABNORMAL_ORANGE_COLOR, StrTable::vtry_centralized_failovered_header,
     StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_MODE_CHANGED, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::vtry_common_status_disconnected,
     StrTable::cms_err_mode_changed},
    {CMS_CRV_STATUS_UNPAIRED, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::cms_status_unpaired,
     StrTable::cms_err_error_occurred},
    {CMS_CRV_STATUS_LENSMOD_DIFF, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::cms_lensmod_diff,
     StrTable::cms_lensmod_diff},
    {CMS_CRV_STATUS_OTHERS, SKIN_GENERAL::STATUS_TEXT_RED_COLOR, StrTable::camera_conn_status_others,
     StrTable::cms_err_error_occurred},
};

const StatusRow *Find(int status)
{
    for (const StatusRow &row : kStatusRows) {
        if (row.code == status) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace CMSStatusTableFile

bool CMSStatusTable::IsKnownStatus(int status)
{
    return CMSStatusTableFile::Find(status) != nullptr;
}

QColor CMSStatusTable::ConnStatus2Color(int status)
{
    const CMSStatusTableFile::StatusRow *row = CMSStatusTableFile::Find(status);
    const Skin *skin = GetSkinInstance();
    if (!row || !skin) {
        return QColor();
    }
    return skin->GetColor(SKIN_MODULE::GENERAL, row->colour);
}

QString CMSStatusTable::ConnStatus2String(int status)
{
    const CMSStatusTableFile::StatusRow *row = CMSStatusTableFile::Find(status);
    return row ? StrTable::LoadStr(row->text) : QString();
}

QString CMSStatusTable::ConnStatus2ErrMsg(int status)
{
    const CMSStatusTableFile::StatusRow *row = CMSStatusTableFile::Find(status);
    return row ? StrTable::LoadStr(row->errText) : QString();
}

int CMSStatusTable::ConnStatus2AuthStatus(int status)
{
    switch (status) {
        case CMS_CRV_STATUS_NORMAL:
            return 1;
        case CMS_CRV_STATUS_NO_PERMISSION:
            return -5;
        case CMS_CRV_STATUS_NOT_ADMIN:
            return -4;
        case CMS_CRV_STATUS_DUPLICATE:
            return -7;
        default:
            return -1;
    }
}

QString CMSStatusTable::FailoverStatus2String(int failoverStatus)
{
    switch (failoverStatus) {
        case FAILOVER_STS_NONE:
            return StrTable::LoadStr(StrTable::vtry_common_common_none);
        case FAILOVER_STS_FAILED_OVER:
        case FAILOVER_STS_RESTORING:
        case FAILOVER_STS_MANUAL:
            return StrTable::LoadStr(StrTable::rec_storage_failed_over);
        default:
            return QString();
    }
}

QString CMSStatusTable::FailoverReason2String(int reason)
{
    switch (reason) {
        case FAILOVER_REASON_DISCONNECTED:
            return StrTable::LoadStr(StrTable::vtry_common_status_disconnected);
        case FAILOVER_REASON_VOL_CRASHED:
            return StrTable::LoadStr(StrTable::cms_reason_vol_crashed);
        case FAILOVER_REASON_VOL_DEGRADED:
            return StrTable::LoadStr(StrTable::cms_reason_vol_degraded);
        case FAILOVER_REASON_MANUAL:
            return StrTable::LoadStr(StrTable::cms_reason_manual);
        case FAILOVER_REASON_PKG_UNINSTALLED:
            return StrTable::LoadStr(StrTable::cms_reason_pkg_uninstalled);
        case FAILOVER_REASON_PKG_STOPPED:
            return StrTable::LoadStr(StrTable::cms_reason_pkg_stopped);
        default:
            return StrTable::LoadStr(StrTable::vtry_common_common_none);
    }
}

bool CMSStatusTable::IsPkgDisabled(int pkgStatus)
{
    return pkgStatus == 2 || pkgStatus == 8 || pkgStatus == 9;
}

bool CMSStatusTable::IsPkgUpgrating(int pkgStatus)
{
    return pkgStatus == 5;
}

bool CMSStatusTable::IsPkgUninstalled(int pkgStatus)
{
    return pkgStatus == 3 || pkgStatus == 4 || pkgStatus == 7;
}

bool CMSStatusTable::IsOthersServerStatus(int status, int pkgStatus, int volStatus)
{
    if (volStatus == 1 || volStatus == 2) {
        return true;
    }
    if ((pkgStatus >= 2 && pkgStatus <= 5) || (pkgStatus >= 7 && pkgStatus <= 9)) {
        return true;
    }
    if (status >= CMS_CRV_STATUS_UNPAIRED) {
        return true;
    }
    return status != 0 && status != 1 && status != 3 && status != 15 && status != 19;
}
