#pragma once
// The vocabulary of the video-analytics tasks and the helpers every analytics caller shares: the
// values of analyze types, objects, events, sensitivities, display options, parameters and
// labels with their texts and display orders, the task status questions (what a task looks like
// as a camera), the app window's task caches, result frame ids, and the request for one result
// recording of a task. A task is the JSON record of a "ListTask" reply; every reader takes its
// members through JsonIn, so a member of another type reads as absent and gets the reader's
// default. The tables are constants: the functions without a widget or a request run on any
// thread; GetAppStore, GetAppGrpStore, IsGroupAddable and LoadQvaRecording on the GUI thread.

#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include "widget/category/VAPanelMode.h"

namespace Json {
class Value;
}
class BorvWebApiCallback;
class QStandardItem;
class QWidget;
class VAGrpData;
class VATaskData;

// Analyze types ("analyze_type"); a server may send any number, so the helpers take an int.
typedef int IVA_ANALYZE_TYPE;
enum IVA_ANALYZE_TYPE_VALUE : int
{
    IVA_TYPE_OBJECT_DETECTION = 0,
    IVA_TYPE_DEEP_MOTION = 1,
    IVA_TYPE_NO_IDLE_ZONE = 2,
    IVA_TYPE_PEOPLE_COUNTING_WALL = 3,
    IVA_TYPE_FOREIGN_OBJECT = 4,
    IVA_TYPE_MISSING_OBJECT = 5,
    IVA_TYPE_PEOPLE_COUNTING_CEILING = 6,
    IVA_TYPE_INTRUSION = 8,
};

// "region_type".
enum VA_REGION_TYPE : int
{
    VA_REGION_INCLUSIVE = 0,
    VA_REGION_EXCLUSIVE = 1,
};

// The parameters an analyze type offers, one bit each.
enum VA_ANALYZE_PARAMETER : int
{
    VA_PARAM_SENSITIVITY = 1,
    VA_PARAM_DETECTED_OBJECTS = 2,
    VA_PARAM_DETECTED_TARGET = 4,
    VA_PARAM_CROWD = 8,
    VA_PARAM_HEAD_SIZE = 16,
    VA_PARAM_OBJECT_SIZE = 32,
    VA_PARAM_IGNORE_BG_EVENTS = 64,
    VA_PARAM_IGNORE_BG_OBJECTS = 128,
    VA_PARAM_MIN_DURATION = 256,
    VA_PARAM_PIR = 512,
    VA_PARAM_TAMPERING = 1024,
};

// Objects ("det_fg_obj", "ignore_bg_obj"), bits.
enum VA_OBJECT_TYPE : int
{
    VA_OBJECT_PEOPLE = 1,
    VA_OBJECT_TRANSPORTATION = 2,
};

// Background events ("ignore_bg_event"), bits; 4 is not defined.
enum VA_EVENT_TYPE : int
{
    VA_EVENT_RAIN_SNOW = 1,
    VA_EVENT_LIGHT_CHANGE = 2,
    VA_EVENT_SHORT_MOTION = 8,
};

// "sensitivity".
enum VA_SENSITIVITY_TYPE : int
{
    VA_SENSITIVITY_HIGH = 0,
    VA_SENSITIVITY_MEDIUM = 1,
    VA_SENSITIVITY_LOW = 2,
    VA_SENSITIVITY_CUSTOM = 3,
};

// The three groups of display options ("people_display_info" bits) by analyze type, and their
// union that splits and joins the stored bit set (256 and 512 are the group settings' own).
enum VA_DISPLAY_TYPE_PEOPLE : int
{
    VA_DISPLAY_PEOPLE_HINTS = 2,
    VA_DISPLAY_PEOPLE_COUNT = 32,
    VA_DISPLAY_PEOPLE_STAYING = 128,
};
enum VA_DISPLAY_TYPE_REGION : int
{
    VA_DISPLAY_REGION_BBOX = 1,
    VA_DISPLAY_REGION_AREA = 4,
    VA_DISPLAY_REGION_BORDER = 8,
};
enum VA_DISPLAY_TYPE_FENCE : int
{
    VA_DISPLAY_FENCE_BBOX = 1,
    VA_DISPLAY_FENCE_LINE = 16,
};
enum VA_DISPLAYINFOTYPE : int
{
    VA_DISPLAYINFO_BBOX = 1,
    VA_DISPLAYINFO_PEOPLE_HINTS = 2,
    VA_DISPLAYINFO_REGION_AREA = 4,
    VA_DISPLAYINFO_REGION_BORDER = 8,
    VA_DISPLAYINFO_FENCE = 16,
    VA_DISPLAYINFO_PEOPLE_COUNT = 32,
    VA_DISPLAYINFO_PEOPLE_STAYING = 128,
    VA_DISPLAYINFO_GROUP_COUNT = 256,
    VA_DISPLAYINFO_GROUP_STAYING = 512,
};

// The default label types of analytics results ("smart_tag_categ"), one bit each.
enum VA_DEFAULT_LABEL_TYPE : int
{
    VA_LABEL_PEOPLE = 1,
    VA_LABEL_TRANSPORTATION = 2,
    VA_LABEL_ANIMALS = 4,
    VA_LABEL_TAMPERING = 8,
    VA_LABEL_CONFIDENCE_SCORE = 16,
};

// Label categories: object labels and event labels.
enum VA_EVT_LABEL_CATEG : int
{
    VA_LABEL_CATEG_OBJECT = 0,
    VA_LABEL_CATEG_EVENT = 1,
};

// One entry of the default label table.
struct VA_EvtLabelInfo
{
    int labelStrId;
    QString fgColor;
    QString bgColor;
    VA_EVT_LABEL_CATEG categ;
    VA_DEFAULT_LABEL_TYPE labelType;
};

namespace VAUtils {

// Frame ids count milliseconds modulo this cycle.
constexpr int kFrameIdCycle = 268435455;

// ---- Type tables ---------------------------------------------------------------------------
// The analyze type's name; "Unknown" for 7 and any value outside 0-8.
QString AnalyticsType2Str(IVA_ANALYZE_TYPE type);
// The text of one value; empty for a value without text.
template <typename T>
QString Type2Str(T value);
// The values in display order.
template <typename T>
QList<T> GetOrder();
// (value, text) of every value of GetOrder, in order.
template <typename T>
QList<QPair<int, QString>> GetTypeIdNamePairList();
// The values of GetOrder whose bit is set, in order.
template <typename T>
QList<int> GetEnumList(int flags);
// The OR of every value of GetOrder that occurs in the list; other numbers are ignored.
template <typename T>
int GetFlag(const QList<int> &values);
// "Disable" for 0, else the texts of the set bits in display order joined with ", ".
template <typename T>
QString GetNamesByFlag(int flags);

// The offered analyze types in force: 1, 8, 2, 6, and with the session's "IS_QVA_DEBUG_MODE"
// also 5, 4, 3. Object detection is never offered.
QList<IVA_ANALYZE_TYPE> GetAnalyzeTypeList();
// The position of the type in that list; -1 when it is not offered.
int GetAnalyzeTypeOrder(IVA_ANALYZE_TYPE type);
// (type, name) of every offered type, in order.
QList<QPair<int, QString>> GetAnalyticsTypeIdPairPairList();
int GetAnalyzeParameterCount(IVA_ANALYZE_TYPE type);
// The VA_ANALYZE_PARAMETER bits of the type.
int GetAnalyzeParameterFlag(IVA_ANALYZE_TYPE type);
// Wall-mount (3) and ceiling-mount (6) people counting.
bool IsPeopleCountingType(IVA_ANALYZE_TYPE type);
// Deep motion detection (1).
bool IsMdType(IVA_ANALYZE_TYPE type);
// The task keeps a second parameter set under the "_2" keys: type 1, inclusive, two zones.
bool IsMultiRegionParam(IVA_ANALYZE_TYPE type, int region, int zoneCount);
QList<VA_EvtLabelInfo> GetDefaultEvtLabelInfoList();
// [0, 1] for type 1, [0] for types 2 and 8, else empty; the flag changes nothing.
QList<VA_EVT_LABEL_CATEG> GetDefaultLabelCategByType(IVA_ANALYZE_TYPE type, bool);
// 1, 10, 20 ... 100 for the stored levels 0-10; 0 for a level outside 0-10.
int SensitivityDb2Ui(int level);
// The editing modes 0 to 3 (compared unsigned, so -1 is none) and the viewing modes 4 to 6.
bool IsEditPanelMode(VA_PANEL_MODE mode);
bool IsViewPanelMode(VA_PANEL_MODE mode);

// ---- Texts ---------------------------------------------------------------------------------
QString GetEnableString();
QString GetDisableString();
// "Enable<separator> <value>".
QString GetEnableString(const QString &value, const QString &separator);
QString GetOnOffString(bool on);
QString GetOnOffString(bool on, const QString &value);
QString GetOnOffString(bool on, int value);
// The value to one decimal (halves away from zero), the decimal left out when it is 0, then the
// suffix: 0.2, 5, 12.3. A value past the int range reads as 0.
QString GetPercentString(double value, const QString &suffix);
// "<seconds> (sec.)".
QString GetDurationString(int seconds);
// (1, "1st") ... (31, "31st").
QList<QPair<int, QString>> GetDayInMonthPair();
// (0, "Sunday") ... (6, "Saturday").
QList<QPair<int, QString>> GetDayInWeekPair();

// ---- Task status ---------------------------------------------------------------------------
// Enabled ("enable", default true), not deleted ("deleted", default false) and off schedule
// ("scheduleOn", default true): the task waits for its schedule.
bool IsShowWait4ScheduleString(const Json::Value &task);
// The task as a camera (CAM_STATUS): 2 deleted ("deleted", default true), 1 enabled and on
// schedule ("enable", "scheduleOn", default false), else 7.
int GetVADevStatus(const Json::Value &task);
// The same three cases as a connection status (CAM_CONN_STATUS): 6, 1, else 5.
int GetVAConnStatus(const Json::Value &task);

// ---- App stores and privileges -------------------------------------------------------------
// The task cache ("TaskList") and group cache ("GrpList") of the widget's app window; null
// without an app window or when the store is of another class.
VATaskData *GetAppStore(QWidget *widget);
VAGrpData *GetAppGrpStore(QWidget *widget);
// A viewer never; anyone else with the privilege to edit analytics tasks.
bool HasViewTaskPriv();
// The widget's task cache holds two or more undeleted people-counting tasks in no group
// ("groupId" 0; a task without the member is not counted).
bool IsGroupAddable(QWidget *widget);

// ---- Frames and results --------------------------------------------------------------------
// The value modulo kFrameIdCycle, keeping its sign (a negative time reaches no result).
int GetFrameId(long long value);
// Fills a list item from one result recording record (the results history's and the event
// log's rows: roles 332-350 and the recording list delegate's 256-303, the snapshot as the
// decoration when it decodes); with a task cache also role 327, the task's display bits, and
// the task's name and analyze type where the record leaves them out.
void SetRecItemData(QStandardItem *item, const Json::Value &rec, int crvId, VATaskData *tasks);
// The zone offset in minutes every analytics request sends ("timezone", "timezoneOffset"), the
// one the category counts of the kit send too: the zone in use now with the clock difference
// the client's times are shown with, so that the server splits days as the user reads them and
// every list, count and report splits them alike.
int ZoneOffsetMinutes();
// Every member of a label attribute object as text (a member of another type as empty text);
// empty for anything but an object.
QMap<QString, QVariant> GetSystemLabelAttrMap(const Json::Value &attr);

// Asks the task's server ("BORV.Vantory.IVA.Recording" "List" v1) for the task's last result
// recording that ends by endTime (one, no snapshot); pairedCamId travels as "QvaPairedCamId",
// the request's owner is an IdHolder of crvId. Without the privileges to play recordings and to
// view analytics results the refusal is shown over parent and nothing is sent (0); else the
// request id.
int LoadQvaRecording(QWidget *parent, int crvId, int taskId, long long endTime, int pairedCamId,
                     QSharedPointer<BorvWebApiCallback> callback);

}  // namespace VAUtils
