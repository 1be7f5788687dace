#pragma once
// The add-on vocabulary of the application centre: which add-on (APPLICATION), which category
// (APPLICATION_TAG), which action (APPLICATION_OPERATION), the category record AppCntrTag with
// the add-ons the window has seen in it, and the free functions over them. The numbers are the
// server's ("id", "tags", "ops" of a "BORV.Vantory.AppCenter" "List" element and the
// "operation" of an "Operation" call), so they never change. Plain values, any thread; the
// category table is built once, on first use.

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace Json {
class Value;
}

enum APPLICATION : int
{
    APPLICATION_NONE = -1,
    APPLICATION_DEVICE_PACK = 0,
    APPLICATION_LOCAL_DISPLAY = 1,
    APPLICATION_LUMENBOX = 2,
    APPLICATION_DOOR = 3,
    APPLICATION_TRANSACTIONS = 4,
    APPLICATION_IP_SPEAKER = 5,
    APPLICATION_JOYSTICK = 6,
    APPLICATION_IO_MODULE = 7,
    APPLICATION_UNNAMED = 8,
    APPLICATION_TIME_LAPSE = 9,
    APPLICATION_CMS = 10,
    APPLICATION_FAILOVER = 11,
    APPLICATION_DUAL_AUTH = 12,
    APPLICATION_KESTORIA = 13,
    APPLICATION_EDGE_RECORDING = 14,
    APPLICATION_LIVEVIEW_MULTICAST = 15,
    APPLICATION_YOUTUBE_LIVE = 16,
    APPLICATION_CLIENT = 17,
    APPLICATION_SEAL_CHECK = 18,
    APPLICATION_VTRYC = 19,
    APPLICATION_GLANCER = 20,
    APPLICATION_POCKETLENS = 21,
    APPLICATION_TILL_PROBE = 22,
    APPLICATION_TILL_MIMIC = 23,
    APPLICATION_AXIS_BARCODE_READER_TOOLS = 24,
    APPLICATION_VIDEO_CONVERTOR = 25,
    APPLICATION_LAST = APPLICATION_VIDEO_CONVERTOR,
};

enum APPLICATION_TAG : int
{
    APPLICATION_TAG_ENABLED = -2,
    APPLICATION_TAG_ALL = -1,
    APPLICATION_TAG_DEVICE_INTEGRATION = 0,
    APPLICATION_TAG_RETAIL = 1,
    APPLICATION_TAG_EDUCATION = 2,
    APPLICATION_TAG_DOOR_ACCESS = 3,
    APPLICATION_TAG_VIDEO_ANALYSIS = 4,
    APPLICATION_TAG_LARGE_SCALE = 5,
    APPLICATION_TAG_ARCHIVE = 6,
    APPLICATION_TAG_LIVE_VIEW = 7,
    APPLICATION_TAG_UTILITIES = 8,
    APPLICATION_TAG_MOBILE = 9,
    APPLICATION_TAG_CAMERA_ADDON = 10,
    APPLICATION_TAG_CLIENT = 11,
};

enum APPLICATION_OPERATION : int
{
    APPLICATION_OPERATION_RUN = 0,
    APPLICATION_OPERATION_OPEN = 1,
    APPLICATION_OPERATION_UPDATE = 2,
    APPLICATION_OPERATION_RESTORE = 3,
    APPLICATION_OPERATION_STOP = 4,
    APPLICATION_OPERATION_DOWNLOAD = 5,
    APPLICATION_OPERATION_AUTO_UPDATE_ON = 6,
    APPLICATION_OPERATION_AUTO_UPDATE_OFF = 7,
};

// The "class" member of an add-on: which catalogue group lists it.
enum APPLICATION_CLASS : int
{
    APPLICATION_CLASS_SERVER = 0,
    APPLICATION_CLASS_PC_UTILITY = 1,
    APPLICATION_CLASS_MOBILE = 2,
    APPLICATION_CLASS_CAMERA = 3,
    APPLICATION_CLASS_NONE = 4,
};

Q_DECLARE_METATYPE(APPLICATION)
Q_DECLARE_METATYPE(APPLICATION_TAG)
Q_DECLARE_METATYPE(APPLICATION_OPERATION)

struct AppCntrTag
{
    int strId = -1;
    QString key;
    APPLICATION_TAG tag = APPLICATION_TAG_ALL;
    // The add-ons listed under the tag; the window adds and never removes.
    QSet<APPLICATION> apps;
};

// "<section>_<key>" of a server text reference {"section": ..., "key": ...}; a missing or
// mistyped member counts as empty.
QString GetStringKey(const Json::Value &obj);
// The twelve server categories in tag order, with empty member sets.
const QList<AppCntrTag> &GetAppCntrTags();
// The order of the category tabs: -2, -1, 0 ... 11.
bool LessThanByAppTag(APPLICATION_TAG &a, APPLICATION_TAG &b);
// The label of an operation's button; empty for Update, automatic update off and unknown values.
QString GetOpString(APPLICATION_OPERATION op);
