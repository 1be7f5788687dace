// The device status part of NotifyUtils: status suffixes, icons and icon tool tips of every
// status family, over the common device status.

#include "storeutil/NotifyUtils.h"

#include <QPixmap>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"

namespace NotifyUtilsStatusFile {

// Starts with a space and adds its own parentheses, so callers append the result straight to a
// label. GetIconToolTip relies on that and puts no separator in between.
QString Suffix(int stringId)
{
    return QStringLiteral(" (") + StrTable::LoadStr(stringId) + QLatin1Char(')');
}

QString SrcListPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key);
}

QString TreePath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, key);
}

// The ICON_ARGS path is a pattern with two place markers, filled in one call: the device first,
// the state second. Swapping the two would name another icon, such as "normal" for the device and
// "pos" for the state.
QString TreePattern(const char *device, const char *state)
{
    return TreePath(SKIN_TREE_WIDGET::ICON_ARGS).arg(QLatin1String(device), QLatin1String(state));
}

// Only 8 and 128 have a label of their own, the same two codes GetIconPath singles out for
// cameras. Any other value, including the 1 that the wrappers without a device type pass, gives
// the common camera label.
QString CameraLabel(int deviceType)
{
    switch (deviceType) {
        case 8: return StrTable::LoadStr(StrTable::privilege_panoramic_camera);
        case 128: return StrTable::LoadStr(StrTable::privilege_intercom_camera);
        default: return StrTable::LoadStr(StrTable::vtry_common_common_camera);
    }
}

// The label of an object type with a status family (true) or without one (false); "" for none.
QString ObjectLabel(int objectType, int deviceType, bool *withStatus)
{
    *withStatus = false;
    // The flag was cleared beforehand, so the cases that don't touch it, the unknown type
    // included, report no status. Groups and "all" entries stand for many devices and stay without
    // a suffix. A new type whose tool tip should show its status must set the flag here.
    switch (objectType) {
        case 0: *withStatus = true; return CameraLabel(deviceType);
        case 1: return StrTable::LoadStr(StrTable::vtry_common_common_camera_group);
        case 2: return StrTable::LoadStr(StrTable::privilege_all_cameras);
        case 3:
        case 5: return StrTable::LoadStr(StrTable::vtry_common_common_emap);
        case 7: *withStatus = true; return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
        case 8: return StrTable::LoadStr(StrTable::privilege_all_i_o_modules);
        case 9: return StrTable::LoadStr(StrTable::privilege_recording_server);
        case 10: return StrTable::LoadStr(StrTable::privilege_all_servers);
        case 11: *withStatus = true; return StrTable::LoadStr(StrTable::notification_controller);
        case 12: return StrTable::LoadStr(StrTable::notification_all_controllers);
        case 13: *withStatus = true; return StrTable::LoadStr(StrTable::transactions_transactions_device);
        case 14: return StrTable::LoadStr(StrTable::notification_all_trans_devices);
        default: return QString();
    }
}

}  // namespace NotifyUtilsStatusFile

// Gives the text to append to a device's label, or an empty string when the status has nothing to
// add. The other status families reach this table through their mapping function, so a text
// changed here changes for all of them. Speakers and action rules have tables of their own.
QString NotifyUtils::StatusToString(const DEVICE_STATUS &status)
{
    using NotifyUtilsStatusFile::Suffix;
    switch (status) {
        // 0 is also what the mappings below return for a value they can't place, so an unmapped
        // status leaves the label bare and isn't logged a second time here.
        case 0:
        case 1:
        case 5:
        case 9:
        case 11:
        case 12:
        case 13:
        case 14: return QString();
        case 2: return Suffix(StrTable::vtry_common_status_deleted);
        case 3:
        case 15:
        case 16:
        case 17:
        case 18: return Suffix(StrTable::vtry_common_status_disconnected);
        case 4:
        case 6: return Suffix(StrTable::liveview_liveview_camera_unavailable);
        case 7: return Suffix(StrTable::vtry_common_status_disabled);
        case 8: return Suffix(StrTable::camera_conn_status_unrecognized);
        case 10: return Suffix(StrTable::vtry_common_status_unknown);
        default:
            VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING, "Unhandled status [%d] for mapping to string", status);
            return QString();
    }
}

// Camera status 3 stays 3 and reads as disconnected. Status -1 becomes 0 and gives an empty
// string.
QString NotifyUtils::CamStatusToString(const CAM_STATUS &status)
{
    return StatusToString(CameraStatus2DeviceStatue(status));
}

// The mapping lets only 0 to 14 through, so an I/O module never reaches cases 15 to 18 of the
// shared table. A status of 15 is logged, becomes 0 and shows no suffix.
QString NotifyUtils::IoModuleStatusToString(const IOMODULE_STATUS &status)
{
    return StatusToString(IoModuleStatus2DeviceStatue(status));
}

// Door codes are numbered differently and must be translated first. Door status 2, for example,
// becomes device status 7 and reads as disabled, while an untranslated 2 would read as deleted.
QString NotifyUtils::DoorStatusToString(const ACSCTRL_STATUS &status)
{
    return StatusToString(DoorStatus2DeviceStatue(status));
}

QString NotifyUtils::PosStatusToString(const POS_STATUS &status)
{
    return StatusToString(TransUtils::PosStatus2DeviceStatus(status));
}

// Rule codes have their own meaning and don't pass through DEVICE_STATUS: 1 is disabled here,
// whereas device status 1 has no suffix. 0 and unknown codes both give an empty string, without a
// log entry.
QString NotifyUtils::ActRuleStatusToString(const ACTRULE_DISP_STATUS_CODE &status)
{
    using NotifyUtilsStatusFile::Suffix;
    switch (status) {
        case 1: return Suffix(StrTable::vtry_common_status_disabled);
        case 2: return Suffix(StrTable::action_rule_invalid);
        case 3: return Suffix(StrTable::action_rule_partial_invalid);
        default: return QString();
    }
}

// Works on raw speaker codes, which must not be handed to StatusToString: 9 is unrecognized here
// but has no suffix there.
QString NotifyUtils::SpeakerStatusToString(const IPSPEAKER_STATUS &status)
{
    using NotifyUtilsStatusFile::Suffix;
    switch (status) {
        case 0: return QString();
        case 1: return Suffix(StrTable::vtry_common_status_disabled);
        case 2:
        case 11: return Suffix(StrTable::vtry_common_status_disconnected);
        case 3: return Suffix(StrTable::camera_conn_status_others);
        case 5: return Suffix(StrTable::camera_conn_status_setting);
        case 8: return Suffix(StrTable::camera_conn_status_stopping);
        case 9: return Suffix(StrTable::camera_conn_status_unrecognized);
        case 10: return Suffix(StrTable::camera_conn_status_server_disconn);
        default:
            // Codes without a text, such as 4, 6 and 7, show their number right behind the error
            // text, so the user can still report it. No space is added between the two.
            return QStringLiteral(" (") + StrTable::LoadStr(StrTable::notification_status_error) +
                   QString::number(status) + QLatin1Char(')');
    }
}

// Picks the icon by object type first and status second. In most families 1 is the normal icon, 7
// the disabled one and everything else, the fallback 0 included, the disconnected or unavailable
// one. The device type counts only for object type 0. Types 3, 5, 9 and 10 have a label in
// ObjectLabel but no icon, so they end in the empty path.
QString NotifyUtils::GetIconPath(const int &objectType, const DEVICE_STATUS &status, const int &deviceType)
{
    using namespace NotifyUtilsStatusFile;
    switch (objectType) {
        case 2:
        case 8:
        case 12:
        case 14: return SrcListPath(SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM);
        case 1: return SrcListPath(SKIN_BORV_SRC_LIST::STW_ICON_CAM_GROUP);
        case 0:
            // Device types 8 and 128 must be handled before the common camera below, which doesn't
            // look at the device type again.
            if (deviceType == 8) {
                return SrcListPath(status == 1   ? SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE
                                   : status == 7 ? SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_DISABLE
                                                 : SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_UNAVAILABLE);
            }
            if (deviceType == 128) {
                return TreePattern("intercom", status == 1 ? "normal" : status == 7 ? "disabled" : "disconnected");
            }
            if (status == 1) {
                return SrcListPath(SKIN_BORV_SRC_LIST::STW_ICON_CAM);
            }
            // The common camera shows the disabled icon for 2 and 8 as well as 7. Device type 8
            // shows those two as unavailable, so the families can't share one expression.
            return SrcListPath(status == 7 || status == 8 || status == 2 ? SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE
                                                                         : SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE);
        case 7:
            return GetSkinInstance()->GetPath(SKIN_MODULE::NOTIFICATION,
                                              status == 1   ? SKIN_NOTIFICATION::ICON_IOMODULE_NORMAL
                                              : status == 7 ? SKIN_NOTIFICATION::ICON_IOMODULE_DISABLED
                                                            : SKIN_NOTIFICATION::ICON_IOMODULE_DISCONNECTED);
        case 11:
            return TreePath(status == 1   ? SKIN_TREE_WIDGET::ICON_DOOR_NORMAL
                            : status == 7 ? SKIN_TREE_WIDGET::ICON_DOOR_DISABLE
                                          : SKIN_TREE_WIDGET::ICON_DOOR_DISCONNECT);
        case 13: {
            // This family counts 9, 11 and 12 as normal besides 1. StatusToString gives none of
            // the four a suffix, so icon and tool tip agree.
            const bool normal = status == 1 || status == 9 || status == 11 || status == 12;
            return TreePattern("pos", normal ? "normal" : status == 7 ? "disabled" : "disconnected");
        }
        default: return QString();
    }
}

// An empty path yields a null pixmap without a load attempt, so callers can test isNull() for
// object types that have no icon. As QPixmap requires, call this and its wrappers on the GUI
// thread.
QPixmap NotifyUtils::GetIcon(const int &objectType, const DEVICE_STATUS &status, const int &deviceType)
{
    const QString path = GetIconPath(objectType, status, deviceType);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QPixmap NotifyUtils::GetCamIcon(const int &objectType, const CAM_STATUS &status, const int &deviceType)
{
    return GetIcon(objectType, CameraStatus2DeviceStatue(status), deviceType);
}

// The fixed device type 1 is a neutral filler: it is neither 8 nor 128, and GetIconPath doesn't
// read it for object type 7. The object type itself isn't checked here.
QPixmap NotifyUtils::GetIoModuleIcon(const int &objectType, const IOMODULE_STATUS &status)
{
    return GetIcon(objectType, IoModuleStatus2DeviceStatue(status), 1);
}

// Door status 0 maps to 1 and gets the normal icon, 2 maps to 7 and gets the disabled one. The
// other door codes land in the disconnected icon.
QPixmap NotifyUtils::GetDoorIcon(const int &objectType, const ACSCTRL_STATUS &status)
{
    return GetIcon(objectType, DoorStatus2DeviceStatue(status), 1);
}

QPixmap NotifyUtils::GetPosIcon(const int &objectType, const POS_STATUS &status)
{
    return GetIcon(objectType, TransUtils::PosStatus2DeviceStatus(status), 1);
}

// Type 19 has one fixed icon whatever the status. Any other type is taken as a single rule and not
// checked, unlike GetActIconToolTip, which answers only for 18 and 19.
QString NotifyUtils::GetActIconPath(const int &objectType, const ACTRULE_DISP_STATUS_CODE &status)
{
    if (objectType == 19) {
        return NotifyUtilsStatusFile::SrcListPath(SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM);
    }
    // The -1 never reaches the skin, because a status without an icon returns from the switch.
    int key = -1;
    switch (status) {
        case 0: key = SKIN_ACT_RULE::GRID_LIST_NORMAL_ICON; break;
        case 1: key = SKIN_ACT_RULE::GRID_LIST_DISABLE_ICON; break;
        // Invalid and partly invalid rules share an icon; only the tool tip tells them apart.
        case 2:
        case 3: key = SKIN_ACT_RULE::GRID_LIST_INVALID_ICON; break;
        default: return QString();
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::ACT_RULE, key);
}

QPixmap NotifyUtils::GetActIcon(const int &objectType, const ACTRULE_DISP_STATUS_CODE &status)
{
    const QString path = GetActIconPath(objectType, status);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

// The status text is looked up only for types that carry a status, so an odd status on a group
// neither shows nor logs. An unknown object type gives an empty tool tip.
QString NotifyUtils::GetIconToolTip(const int &objectType, const DEVICE_STATUS &status, const int &deviceType)
{
    bool withStatus = false;
    const QString label = NotifyUtilsStatusFile::ObjectLabel(objectType, deviceType, &withStatus);
    return withStatus ? label + StatusToString(status) : label;
}

QString NotifyUtils::GetCamIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType)
{
    return GetIconToolTip(objectType, CameraStatus2DeviceStatue(status), deviceType);
}

QString NotifyUtils::GetIoModuleIconToolTip(const int &objectType, const IOMODULE_STATUS &status)
{
    return GetIconToolTip(objectType, IoModuleStatus2DeviceStatue(status), 1);
}

QString NotifyUtils::GetDoorIconToolTip(const int &objectType, const ACSCTRL_STATUS &status)
{
    return GetIconToolTip(objectType, DoorStatus2DeviceStatue(status), 1);
}

QString NotifyUtils::GetPosIconToolTip(const int &objectType, const POS_STATUS &status)
{
    return GetIconToolTip(objectType, TransUtils::PosStatus2DeviceStatus(status), 1);
}

QString NotifyUtils::GetActIconToolTip(const int &objectType, const ACTRULE_DISP_STATUS_CODE &status)
{
    switch (objectType) {
        case 18: return StrTable::LoadStr(StrTable::action_rule_action_rule) + ActRuleStatusToString(status);
        // The entry for all rules gets a suffix too, so a caller that wants the bare label must
        // pass status 0.
        case 19: return StrTable::LoadStr(StrTable::notification_all_action_rules) + ActRuleStatusToString(status);
        default: return QString();
    }
}

// Codes 0 to 18 mean the same in both enumerations and pass unchanged. -1 becomes 0 silently,
// while other values such as 19 become 0 with a warning.
DEVICE_STATUS NotifyUtils::CameraStatus2DeviceStatue(const CAM_STATUS &status)
{
    if (status >= 0 && status <= 18) {
        return status;
    }
    if (status != -1) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING,
                 "Mapping from camera status [%d] to device status not handled", status);
    }
    return 0;
}

DEVICE_STATUS NotifyUtils::IoModuleStatus2DeviceStatue(const IOMODULE_STATUS &status)
{
    // The shared range ends at 14 here, not at 18 as for cameras.
    if (status >= 0 && status <= 14) {
        return status;
    }
    if (status != -1) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING,
                 "Mapping from io module status [%d] to device status not handled", status);
    }
    return 0;
}

DEVICE_STATUS NotifyUtils::DoorStatus2DeviceStatue(const ACSCTRL_STATUS &status)
{
    // Indexed by door status: 0 gives 1, 1 gives 3, 2 gives 7, 3 gives 2, 4 gives 8 and 5 gives 4.
    // The range check below must grow with the table, or the index runs past its end.
    static const int kDevice[] = {1, 3, 7, 2, 8, 4};
    if (status >= 0 && status <= 5) {
        return kDevice[status];
    }
    // Here -1 is logged like any other unknown value; the two mappings above let it pass quietly.
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING, "Mapping from door status [%d] to device status not handled",
             status);
    return 0;
}
