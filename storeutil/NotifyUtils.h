#pragma once
// The notification settings' look-ups: the titles of the recording server's event groups and
// types (decimal ids as text) and of the CRVM's groups, the predicates that tell which editor
// fields an event needs, the server JSON forms of NotifySettingsEvent, and the status texts of
// the devices that the source tree, the camera icons and the notification editors show. Texts
// come from the string table in the UI language. GUI thread (texts, server list).

#include <QString>

#include "storeutil/NotifySettingsEvent.h"

namespace Json {
class Value;
}

class QPixmap;

typedef int CAM_STATUS;
typedef int DEVICE_STATUS;
typedef int IOMODULE_STATUS;
typedef int ACSCTRL_STATUS;
typedef int POS_STATUS;
typedef int IPSPEAKER_STATUS;
typedef int ACTRULE_DISP_STATUS_CODE;

class NotifyUtils
{
public:
    NotifyUtils() = delete;

    // ---- Titles ----
    // Groups 0 to 12 ("All", "System", "Camera" ...); any other id "None" and a journal line.
    static QString VntGroupToTitle(QString group);
    // Types 0 to 90; outside that range "undefined"; ids without a title give "".
    static QString VntTypeToTitle(QString type);
    // Whether the type text reads as a number outside 0 to 90 (its title is "undefined").
    static bool IsUndefinedType(const QString &type);
    // The CRVM group's title, or the name itself when unknown. The titles are translated once,
    // at the first call, and kept.
    static QString CrvmGroupToTitle(QString group);
    static QString CrvmTypeToTitle(QString title);
    // "Local Host" for 0, else the name of the server in the global server list.
    static QString GetRecServerName(int serverId);

    // ---- Predicates (group and type texts compared as text unless said otherwise) ----
    static bool IsCamGroup(QString group);
    static bool IsIomGroup(QString group);
    static bool IsAcsGroup(QString group);
    static bool IsDevGroup(QString group);
    static bool IsTransGroup(const QString &group);
    static bool IsSpeakerGroup(const QString &group);
    // The type read as a number is 90.
    static bool IsActEvent(const QString &type);
    static bool IsRuleSendNotify(int actId);
    static bool IsTypeWithEventItem(QString type);
    static bool IsCtrlerType(QString type);
    // Category 1: not for types 6, 7 and 13 (read as numbers); any other category: true.
    static bool IsTypeSupportInBatchEdit(QString type, NS_CATEGORY_KEY category);

    // ---- Server forms of an event ----
    // Fills event by its category (set by the caller): category 1 from "eventGroupType",
    // "eventType" and the channel mask "filter" (bit 0 mail, 1 sms, 2 mobile; cms off), category
    // 2 from "group", "title", "name", "mail", "sms", "mobile", "cms", "warnPercent". Members
    // missing or of another type read as their defaults; other categories change nothing.
    static void JsonToEvent(NotifySettingsEvent &event, const Json::Value &json);
    // Category 1: json becomes the integer mask; category 2: {"name", "conf": "mail,sms,..."}
    // with the channels that are on; other categories leave json as it is.
    static void EventToJson(Json::Value &json, const NotifySettingsEvent &event);

    // ---- Device status: suffixes, icons and tool tips ----
    // Every kind of device status is first mapped onto the common DEVICE_STATUS (0 to 18, the
    // camera numbering), so one table of suffixes and one set of icon rules serve them all. A
    // suffix is " (" + text + ")" to append to a name, or empty. The object type is the
    // privilege model's OBJECT_TYPE (0 camera, 1 camera group, 2 all cameras, 7 I/O module, 8 all
    // I/O modules, 11 controller, 12 all controllers, 13 transaction device, 14 all transaction
    // devices, 18 action rule, 19 all action rules ...). The device type is a camera's (8
    // panoramic, 128 intercom); I/O modules, doors and transaction devices use 1. Statuses are
    // plain integers here, so each status family has a function of its own.
    static QString StatusToString(const DEVICE_STATUS &status);
    static QString CamStatusToString(const CAM_STATUS &status);
    static QString IoModuleStatusToString(const IOMODULE_STATUS &status);
    static QString DoorStatusToString(const ACSCTRL_STATUS &status);
    static QString PosStatusToString(const POS_STATUS &status);
    // 1 "Disabled", 2 "Invalid", 3 "Partial Invalid", else empty.
    static QString ActRuleStatusToString(const ACTRULE_DISP_STATUS_CODE &status);
    // Unlisted speaker statuses (4, 6, 7, above 11, below 0) read "Status error" + the number.
    static QString SpeakerStatusToString(const IPSPEAKER_STATUS &status);

    // The skin path of the icon (empty: no icon) and the icon itself (null: no icon).
    static QString GetIconPath(const int &objectType, const DEVICE_STATUS &status, const int &deviceType);
    static QPixmap GetIcon(const int &objectType, const DEVICE_STATUS &status, const int &deviceType);
    static QPixmap GetCamIcon(const int &objectType, const CAM_STATUS &status, const int &deviceType);
    static QPixmap GetIoModuleIcon(const int &objectType, const IOMODULE_STATUS &status);
    static QPixmap GetDoorIcon(const int &objectType, const ACSCTRL_STATUS &status);
    static QPixmap GetPosIcon(const int &objectType, const POS_STATUS &status);
    static QString GetActIconPath(const int &objectType, const ACTRULE_DISP_STATUS_CODE &status);
    static QPixmap GetActIcon(const int &objectType, const ACTRULE_DISP_STATUS_CODE &status);

    // Object types 0 to 14: the type's label, followed for cameras, I/O modules, controllers and
    // transaction devices by the status suffix; types 4, 6 and outside 0 to 14 give "".
    static QString GetIconToolTip(const int &objectType, const DEVICE_STATUS &status, const int &deviceType);
    static QString GetCamIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType);
    static QString GetIoModuleIconToolTip(const int &objectType, const IOMODULE_STATUS &status);
    static QString GetDoorIconToolTip(const int &objectType, const ACSCTRL_STATUS &status);
    static QString GetPosIconToolTip(const int &objectType, const POS_STATUS &status);
    // Type 18 "Action Rule", 19 "All action rules", each with the rule's suffix; others "".
    static QString GetActIconToolTip(const int &objectType, const ACTRULE_DISP_STATUS_CODE &status);

    // -1 gives 0; 0 to 18 (I/O modules 0 to 14) stay; any other value gives 0 and a journal line.
    static DEVICE_STATUS CameraStatus2DeviceStatue(const CAM_STATUS &status);
    static DEVICE_STATUS IoModuleStatus2DeviceStatue(const IOMODULE_STATUS &status);
    // 0 normal 1, 1 disconnected 3, 2 disabled 7, 3 deleted 2, 4 unrecognized 8, 5 unavailable 4;
    // any other value 0 and a journal line.
    static DEVICE_STATUS DoorStatus2DeviceStatue(const ACSCTRL_STATUS &status);
};
