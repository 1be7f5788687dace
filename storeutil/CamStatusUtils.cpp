#include "storeutil/CamStatusUtils.h"

#include "core/JournalSender.h"
#include "strings/StrTable.h"

namespace CamStatusUtilsFile {

const int kUnstableImage = 0x80;

bool IsTransient(int flags)
{
    return flags > 1 && !(flags & kUnstableImage);
}

bool IsDisconnected(int status)
{
    return status == 3 || (status >= 15 && status <= 18);
}

}  // namespace CamStatusUtilsFile

bool IsValidToGetSnapshot(int status)
{
    return status == 1 || status == 11 || status == 13;
}

bool IsCamDisconnectSts(int status)
{
    return CamStatusUtilsFile::IsDisconnected(status);
}

bool IsCamTransientSts(int flags)
{
    return CamStatusUtilsFile::IsTransient(flags);
}

bool IsCamNoramUnstable(CAM_STATUS status, int flags)
{
    return status == 1 && (flags & CamStatusUtilsFile::kUnstableImage);
}

bool IsPreviewShowLoadingIcon(int status, int flags)
{
    return status == 9 || status == 14 || CamStatusUtilsFile::IsTransient(flags);
}

bool IsShowAlertSts(int status, int flags)
{
    if (status == 1)
        return flags & CamStatusUtilsFile::kUnstableImage;
    const bool steady = flags <= 1 || (flags & CamStatusUtilsFile::kUnstableImage);
    return steady && (status == 8 || (status >= 15 && status <= 18));
}

QString GetCamStrSts(int flags)
{
    struct Bit
    {
        int bit;
        StrTable::StringID text;
    };
    static const Bit kBits[] = {
        {0x10, StrTable::camera_conn_status_deleting},    {0x04, StrTable::camera_conn_status_setting},
        {0x02, StrTable::camera_conn_status_disabling},   {0x20, StrTable::camera_conn_status_configuring},
        {0x08, StrTable::camera_conn_status_setting},     {0x40, StrTable::camera_conn_status_setting},
        {0x80, StrTable::camera_img_unstable},
    };
    for (const Bit &bit : kBits) {
        if (flags & bit.bit)
            return StrTable::LoadStr(bit.text);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "StatusFlag = %d", flags);
    return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
}

QString GetDisconnectedStatusTip(CAM_STATUS status)
{
    StrTable::StringID text;
    switch (status) {
        case 8:
            text = StrTable::camera_unrecognized_tip;
            break;
        case 15:
            text = StrTable::camera_conn_test_err_host_hint;
            break;
        case 16:
            text = StrTable::camera_conn_test_err_auth_hint;
            break;
        case 17:
            text = StrTable::camera_conn_test_err_rtsp_hint;
            break;
        case 18:
            text = StrTable::camera_conn_test_err_novideo;
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unknown status");
            return QString();
    }
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(text));
}

int ProfileType2ObjectType(const int &profileType)
{
    if (profileType >= 0 && profileType <= 2)
        return profileType;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Profile type [%d] map to objec type not handled", profileType);
    return 0;
}
