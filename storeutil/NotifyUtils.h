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

typedef int CAM_STATUS;
typedef int DEVICE_STATUS;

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

    // ---- Device status (marked stand-in block: storeutil/standin/NotifyUtilsStandIn.cpp) ----
    // For a camera (object type 0) the text of its status (GetCamStatusStr); a camera group (1)
    // and all cameras (2) have no status tooltip. The device type does not change the text here.
    static QString GetIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType);
    // " (" + status word + ")" for an abnormal status (deleted 2, disconnected 3, disabled 7,
    // unrecognized 8, unknown 10, unavailable 12); empty for any other status.
    static QString StatusToString(const DEVICE_STATUS &status);
};
