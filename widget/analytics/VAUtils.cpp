#include "widget/analytics/VAUtils.h"

#include <QImage>
#include <QPixmap>
#include <QStandardItem>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include <climits>
#include <cmath>

#include "core/BoundedImage.h"
#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/PtzGeometryUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAUtilsFile {

// Privilege operations: playing recordings, editing analytics tasks, viewing analytics results.
constexpr PRIV_OPER_SETTING kOperPlay = 2;
constexpr PRIV_OPER_SETTING kOperEditTask = 30;
constexpr PRIV_OPER_SETTING kOperViewResult = 63;

QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// (count, mask) of the parameters of an analyze type.
QPair<int, int> GetAnalyzeParameterPair(IVA_ANALYZE_TYPE type)
{
    switch (type) {
        case IVA_TYPE_OBJECT_DETECTION:
            return {1, VA_PARAM_DETECTED_OBJECTS};
        case IVA_TYPE_DEEP_MOTION:
            return {4, VA_PARAM_SENSITIVITY | VA_PARAM_OBJECT_SIZE | VA_PARAM_IGNORE_BG_EVENTS |
                           VA_PARAM_TAMPERING};
        case IVA_TYPE_NO_IDLE_ZONE:
            return {2, VA_PARAM_DETECTED_OBJECTS | VA_PARAM_MIN_DURATION};
        case IVA_TYPE_PEOPLE_COUNTING_WALL:
        case IVA_TYPE_PEOPLE_COUNTING_CEILING:
            return {1, VA_PARAM_CROWD};
        case IVA_TYPE_FOREIGN_OBJECT:
        case IVA_TYPE_MISSING_OBJECT:
            return {2, VA_PARAM_OBJECT_SIZE | VA_PARAM_MIN_DURATION};
        case IVA_TYPE_INTRUSION:
            return {2, VA_PARAM_DETECTED_TARGET | VA_PARAM_OBJECT_SIZE};
    }
    return {0, 0};
}

// The session's flag that widens the offered analyze types; a value that is not a truth value
// counts as absent.
bool IsQvaDebugMode()
{
    const BorvSessionData *session = GlobalStore::GetSession();
    if (!session) {
        return false;
    }
    const QVariant value = session->GetVarData(QStringLiteral("IS_QVA_DEBUG_MODE"), QVariant());
    return value.type() == QVariant::Bool && value.toBool();
}

template <typename T>
QList<int> EnumList(int flags)
{
    QList<int> list;
    for (T value : VAUtils::GetOrder<T>()) {
        if ((flags & value) != 0) {
            list.append(value);
        }
    }
    return list;
}

template <typename T>
int Flag(const QList<int> &values)
{
    int flags = 0;
    for (T value : VAUtils::GetOrder<T>()) {
        if (values.contains(value)) {
            flags |= value;
        }
    }
    return flags;
}

template <typename T>
QList<QPair<int, QString>> IdNamePairs()
{
    QList<QPair<int, QString>> list;
    for (T value : VAUtils::GetOrder<T>()) {
        list.append({value, VAUtils::Type2Str(value)});
    }
    return list;
}

template <typename T>
QString NamesByFlag(int flags)
{
    if (flags == 0) {
        return VAUtils::GetDisableString();
    }
    QStringList names;
    for (int value : EnumList<T>(flags)) {
        names.append(VAUtils::Type2Str(static_cast<T>(value)));
    }
    return names.join(QStringLiteral(", "));
}

const QList<VA_EvtLabelInfo> &DefaultEvtLabelInfo()
{
    static const QList<VA_EvtLabelInfo> table{
        {StrTable::video_analytics_people, QStringLiteral("#81714D"), QStringLiteral("#FFF7E8"),
         VA_LABEL_CATEG_OBJECT, VA_LABEL_PEOPLE},
        {StrTable::video_analytics_transportation, QStringLiteral("#2A6326"), QStringLiteral("#DFDFDF"),
         VA_LABEL_CATEG_OBJECT, VA_LABEL_TRANSPORTATION},
        {StrTable::video_analytics_animals, QStringLiteral("#4C2E07"), QStringLiteral("#E4E0D6"),
         VA_LABEL_CATEG_OBJECT, VA_LABEL_ANIMALS},
        {StrTable::event_detection_tampering, QStringLiteral("#D02B2B"), QStringLiteral("#F0E4E4"),
         VA_LABEL_CATEG_EVENT, VA_LABEL_TAMPERING},
    };
    return table;
}

}  // namespace VAUtilsFile

using VAUtilsFile::Str;

// ---- Type tables ---------------------------------------------------------------------------

QString VAUtils::AnalyticsType2Str(IVA_ANALYZE_TYPE type)
{
    switch (type) {
        case IVA_TYPE_OBJECT_DETECTION:
            return Str(StrTable::video_analytics_object_detection);
        case IVA_TYPE_DEEP_MOTION:
            return Str(StrTable::video_analytics_deep_motion_detection);
        case IVA_TYPE_NO_IDLE_ZONE:
            return Str(StrTable::smartsearch_search_type_loitering_detection);
        case IVA_TYPE_PEOPLE_COUNTING_WALL:
            return Str(StrTable::video_analytics_people_counting_wall_mount);
        case IVA_TYPE_FOREIGN_OBJECT:
            return Str(StrTable::smartsearch_search_type_foreign_object);
        case IVA_TYPE_MISSING_OBJECT:
            return Str(StrTable::smartsearch_search_type_missing_object);
        case IVA_TYPE_PEOPLE_COUNTING_CEILING:
            return Str(StrTable::video_analytics_people_counting_ceiling_mount);
        case IVA_TYPE_INTRUSION:
            return Str(StrTable::video_analytics_intrusion_detection);
    }
    return Str(StrTable::vtry_common_status_unknown);
}

namespace VAUtils {

template <>
QString Type2Str<VA_OBJECT_TYPE>(VA_OBJECT_TYPE value)
{
    switch (value) {
        case VA_OBJECT_PEOPLE:
            return Str(StrTable::video_analytics_pedestrian);
        case VA_OBJECT_TRANSPORTATION:
            return Str(StrTable::video_analytics_transportation);
    }
    return QString();
}

template <>
QString Type2Str<VA_EVENT_TYPE>(VA_EVENT_TYPE value)
{
    switch (value) {
        case VA_EVENT_RAIN_SNOW:
            return Str(StrTable::video_analytics_rain_snow);
        case VA_EVENT_LIGHT_CHANGE:
            return Str(StrTable::video_analytics_nature_light_change);
        case VA_EVENT_SHORT_MOTION:
            return Str(StrTable::video_analytics_short_motion_detect);
    }
    return QString();
}

template <>
QString Type2Str<VA_SENSITIVITY_TYPE>(VA_SENSITIVITY_TYPE value)
{
    switch (value) {
        case VA_SENSITIVITY_HIGH:
            return Str(StrTable::video_analytics_sensitivity_high);
        case VA_SENSITIVITY_MEDIUM:
            return Str(StrTable::video_analytics_sensitivity_medium);
        case VA_SENSITIVITY_LOW:
            return Str(StrTable::video_analytics_sensitivity_low);
        case VA_SENSITIVITY_CUSTOM:
            return Str(StrTable::vtry_common_common_customize);
    }
    return QString();
}

template <>
QString Type2Str<VA_DISPLAY_TYPE_PEOPLE>(VA_DISPLAY_TYPE_PEOPLE value)
{
    switch (value) {
        case VA_DISPLAY_PEOPLE_HINTS:
            return Str(StrTable::video_analytics_show_pedestrian_hints);
        case VA_DISPLAY_PEOPLE_COUNT:
            return Str(StrTable::video_analytics_enter_exit_people_number);
        case VA_DISPLAY_PEOPLE_STAYING:
            return Str(StrTable::video_analytics_people_staying_count);
    }
    return QString();
}

template <>
QString Type2Str<VA_DISPLAY_TYPE_REGION>(VA_DISPLAY_TYPE_REGION value)
{
    switch (value) {
        case VA_DISPLAY_REGION_AREA:
            return Str(StrTable::video_analytics_display_det_region);
        case VA_DISPLAY_REGION_BORDER:
            return Str(StrTable::video_analytics_display_det_border);
        case VA_DISPLAY_REGION_BBOX:
            return Str(StrTable::video_analytics_show_object_bbox);
    }
    return QString();
}

template <>
QString Type2Str<VA_DISPLAY_TYPE_FENCE>(VA_DISPLAY_TYPE_FENCE value)
{
    switch (value) {
        case VA_DISPLAY_FENCE_LINE:
            return Str(StrTable::video_analytics_detection_fence);
        case VA_DISPLAY_FENCE_BBOX:
            return Str(StrTable::video_analytics_show_object_bbox);
    }
    return QString();
}

template <>
QString Type2Str<VA_ANALYZE_PARAMETER>(VA_ANALYZE_PARAMETER value)
{
    switch (value) {
        case VA_PARAM_SENSITIVITY:
            return Str(StrTable::liveview_analytics_sensitivity);
        case VA_PARAM_DETECTED_OBJECTS:
            return Str(StrTable::video_analytics_detected_objects);
        case VA_PARAM_DETECTED_TARGET:
            return Str(StrTable::video_analytics_detected_target);
        case VA_PARAM_CROWD:
            return Str(StrTable::video_analytics_crowded_detection);
        case VA_PARAM_HEAD_SIZE:
            return Str(StrTable::video_analytics_screen_head_size);
        case VA_PARAM_OBJECT_SIZE:
            return Str(StrTable::video_analytics_object_size_limit);
        case VA_PARAM_IGNORE_BG_EVENTS:
            return Str(StrTable::video_analytics_ignore_background_events);
        case VA_PARAM_IGNORE_BG_OBJECTS:
            return Str(StrTable::video_analytics_ignore_background_objects);
        case VA_PARAM_MIN_DURATION:
            return Str(StrTable::camera_minimum_duration);
        case VA_PARAM_PIR:
            return Str(StrTable::video_analytics_pir_enhance);
        case VA_PARAM_TAMPERING:
            return Str(StrTable::vtry_common_trigger_tampering);
    }
    return QString();
}

template <>
QString Type2Str<VA_DEFAULT_LABEL_TYPE>(VA_DEFAULT_LABEL_TYPE value)
{
    switch (value) {
        case VA_LABEL_PEOPLE:
            return Str(StrTable::video_analytics_people);
        case VA_LABEL_TRANSPORTATION:
            return Str(StrTable::video_analytics_transportation);
        case VA_LABEL_ANIMALS:
            return Str(StrTable::video_analytics_animals);
        case VA_LABEL_TAMPERING:
            return Str(StrTable::event_detection_tampering);
        case VA_LABEL_CONFIDENCE_SCORE:
            return Str(StrTable::video_analytics_confidence_score);
    }
    return QString();
}

template <>
QList<VA_OBJECT_TYPE> GetOrder<VA_OBJECT_TYPE>()
{
    return {VA_OBJECT_PEOPLE, VA_OBJECT_TRANSPORTATION};
}

template <>
QList<VA_EVENT_TYPE> GetOrder<VA_EVENT_TYPE>()
{
    return {VA_EVENT_RAIN_SNOW, VA_EVENT_LIGHT_CHANGE, VA_EVENT_SHORT_MOTION};
}

template <>
QList<VA_DISPLAY_TYPE_PEOPLE> GetOrder<VA_DISPLAY_TYPE_PEOPLE>()
{
    return {VA_DISPLAY_PEOPLE_HINTS, VA_DISPLAY_PEOPLE_COUNT, VA_DISPLAY_PEOPLE_STAYING};
}

template <>
QList<VA_DISPLAY_TYPE_REGION> GetOrder<VA_DISPLAY_TYPE_REGION>()
{
    return {VA_DISPLAY_REGION_AREA, VA_DISPLAY_REGION_BORDER, VA_DISPLAY_REGION_BBOX};
}

template <>
QList<VA_DISPLAY_TYPE_FENCE> GetOrder<VA_DISPLAY_TYPE_FENCE>()
{
    return {VA_DISPLAY_FENCE_LINE, VA_DISPLAY_FENCE_BBOX};
}

template <>
QList<VA_DISPLAYINFOTYPE> GetOrder<VA_DISPLAYINFOTYPE>()
{
    return {VA_DISPLAYINFO_BBOX,           VA_DISPLAYINFO_PEOPLE_HINTS, VA_DISPLAYINFO_REGION_AREA,
            VA_DISPLAYINFO_REGION_BORDER,  VA_DISPLAYINFO_FENCE,        VA_DISPLAYINFO_PEOPLE_COUNT,
            VA_DISPLAYINFO_PEOPLE_STAYING, VA_DISPLAYINFO_GROUP_COUNT,  VA_DISPLAYINFO_GROUP_STAYING};
}

template <>
QList<VA_ANALYZE_PARAMETER> GetOrder<VA_ANALYZE_PARAMETER>()
{
    return {VA_PARAM_SENSITIVITY, VA_PARAM_DETECTED_OBJECTS, VA_PARAM_DETECTED_TARGET,  VA_PARAM_CROWD,
            VA_PARAM_HEAD_SIZE,   VA_PARAM_OBJECT_SIZE,      VA_PARAM_IGNORE_BG_EVENTS, VA_PARAM_MIN_DURATION,
            VA_PARAM_PIR,         VA_PARAM_TAMPERING};
}

template <>
QList<VA_DEFAULT_LABEL_TYPE> GetOrder<VA_DEFAULT_LABEL_TYPE>()
{
    return {VA_LABEL_PEOPLE, VA_LABEL_TRANSPORTATION, VA_LABEL_ANIMALS, VA_LABEL_TAMPERING,
            VA_LABEL_CONFIDENCE_SCORE};
}

template <>
QList<QPair<int, QString>> GetTypeIdNamePairList<VA_EVENT_TYPE>()
{
    return VAUtilsFile::IdNamePairs<VA_EVENT_TYPE>();
}

template <>
QList<QPair<int, QString>> GetTypeIdNamePairList<VA_OBJECT_TYPE>()
{
    return VAUtilsFile::IdNamePairs<VA_OBJECT_TYPE>();
}

template <>
QList<QPair<int, QString>> GetTypeIdNamePairList<VA_DISPLAY_TYPE_FENCE>()
{
    return VAUtilsFile::IdNamePairs<VA_DISPLAY_TYPE_FENCE>();
}

template <>
QList<QPair<int, QString>> GetTypeIdNamePairList<VA_DISPLAY_TYPE_PEOPLE>()
{
    return VAUtilsFile::IdNamePairs<VA_DISPLAY_TYPE_PEOPLE>();
}

template <>
QList<QPair<int, QString>> GetTypeIdNamePairList<VA_DISPLAY_TYPE_REGION>()
{
    return VAUtilsFile::IdNamePairs<VA_DISPLAY_TYPE_REGION>();
}

template <>
QList<int> GetEnumList<VA_EVENT_TYPE>(int flags)
{
    return VAUtilsFile::EnumList<VA_EVENT_TYPE>(flags);
}

template <>
QList<int> GetEnumList<VA_OBJECT_TYPE>(int flags)
{
    return VAUtilsFile::EnumList<VA_OBJECT_TYPE>(flags);
}

template <>
QList<int> GetEnumList<VA_DISPLAYINFOTYPE>(int flags)
{
    return VAUtilsFile::EnumList<VA_DISPLAYINFOTYPE>(flags);
}

template <>
int GetFlag<VA_EVENT_TYPE>(const QList<int> &values)
{
    return VAUtilsFile::Flag<VA_EVENT_TYPE>(values);
}

template <>
int GetFlag<VA_OBJECT_TYPE>(const QList<int> &values)
{
    return VAUtilsFile::Flag<VA_OBJECT_TYPE>(values);
}

template <>
int GetFlag<VA_DISPLAYINFOTYPE>(const QList<int> &values)
{
    return VAUtilsFile::Flag<VA_DISPLAYINFOTYPE>(values);
}

template <>
QString GetNamesByFlag<VA_EVENT_TYPE>(int flags)
{
    return VAUtilsFile::NamesByFlag<VA_EVENT_TYPE>(flags);
}

template <>
QString GetNamesByFlag<VA_OBJECT_TYPE>(int flags)
{
    return VAUtilsFile::NamesByFlag<VA_OBJECT_TYPE>(flags);
}

}  // namespace VAUtils

QList<IVA_ANALYZE_TYPE> VAUtils::GetAnalyzeTypeList()
{
    QList<IVA_ANALYZE_TYPE> types{IVA_TYPE_DEEP_MOTION, IVA_TYPE_INTRUSION, IVA_TYPE_NO_IDLE_ZONE,
                                  IVA_TYPE_PEOPLE_COUNTING_CEILING};
    if (VAUtilsFile::IsQvaDebugMode()) {
        types << IVA_TYPE_MISSING_OBJECT << IVA_TYPE_FOREIGN_OBJECT << IVA_TYPE_PEOPLE_COUNTING_WALL;
    }
    return types;
}

int VAUtils::GetAnalyzeTypeOrder(IVA_ANALYZE_TYPE type)
{
    return GetAnalyzeTypeList().indexOf(type);
}

QList<QPair<int, QString>> VAUtils::GetAnalyticsTypeIdPairPairList()
{
    QList<QPair<int, QString>> list;
    for (IVA_ANALYZE_TYPE type : GetAnalyzeTypeList()) {
        list.append({type, AnalyticsType2Str(type)});
    }
    return list;
}

int VAUtils::GetAnalyzeParameterCount(IVA_ANALYZE_TYPE type)
{
    return VAUtilsFile::GetAnalyzeParameterPair(type).first;
}

int VAUtils::GetAnalyzeParameterFlag(IVA_ANALYZE_TYPE type)
{
    return VAUtilsFile::GetAnalyzeParameterPair(type).second;
}

bool VAUtils::IsPeopleCountingType(IVA_ANALYZE_TYPE type)
{
    return type == IVA_TYPE_PEOPLE_COUNTING_WALL || type == IVA_TYPE_PEOPLE_COUNTING_CEILING;
}

bool VAUtils::IsMdType(IVA_ANALYZE_TYPE type)
{
    return type == IVA_TYPE_DEEP_MOTION;
}

bool VAUtils::IsMultiRegionParam(IVA_ANALYZE_TYPE type, int region, int zoneCount)
{
    return type == IVA_TYPE_DEEP_MOTION && region == VA_REGION_INCLUSIVE && zoneCount == 2;
}

QList<VA_EvtLabelInfo> VAUtils::GetDefaultEvtLabelInfoList()
{
    return VAUtilsFile::DefaultEvtLabelInfo();
}

QList<VA_EVT_LABEL_CATEG> VAUtils::GetDefaultLabelCategByType(IVA_ANALYZE_TYPE type, bool)
{
    switch (type) {
        case IVA_TYPE_DEEP_MOTION:
            return {VA_LABEL_CATEG_OBJECT, VA_LABEL_CATEG_EVENT};
        case IVA_TYPE_NO_IDLE_ZONE:
        case IVA_TYPE_INTRUSION:
            return {VA_LABEL_CATEG_OBJECT};
    }
    return {};
}

int VAUtils::SensitivityDb2Ui(int level)
{
    // A function-local constant: initialised once, thread-safe since C++11.
    static const int table[] = {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    if (level < 0 || level > 10) {
        return 0;
    }
    return table[level];
}

bool VAUtils::IsEditPanelMode(VA_PANEL_MODE mode)
{
    return static_cast<unsigned int>(mode) < 4u;
}

bool VAUtils::IsViewPanelMode(VA_PANEL_MODE mode)
{
    return mode >= VA_PANEL_MODE_VIEW_MULTI_REGION && mode <= VA_PANEL_MODE_VIEW_INTRUSION;
}

// ---- Texts ---------------------------------------------------------------------------------

QString VAUtils::GetEnableString()
{
    return Str(StrTable::vtry_common_common_activate);
}

QString VAUtils::GetDisableString()
{
    return Str(StrTable::vtry_common_common_disable);
}

QString VAUtils::GetEnableString(const QString &value, const QString &separator)
{
    return QStringLiteral("%1%2 %3").arg(GetEnableString(), separator, value);
}

QString VAUtils::GetOnOffString(bool on)
{
    return on ? GetEnableString() : GetDisableString();
}

QString VAUtils::GetOnOffString(bool on, const QString &value)
{
    return on ? GetEnableString(value, QStringLiteral(",")) : GetDisableString();
}

QString VAUtils::GetOnOffString(bool on, int value)
{
    return GetOnOffString(on, QString::number(value));
}

QString VAUtils::GetPercentString(double value, const QString &suffix)
{
    const double tenths = std::round(value * 10.0);  // halves away from zero
    if (!std::isfinite(tenths) || std::fabs(tenths) > 2e9) {
        return QStringLiteral("0") + suffix;
    }
    const int n = static_cast<int>(tenths);
    const QString text =
        n % 10 <= 0 ? QString::number(n / 10) : QStringLiteral("%1.%2").arg(n / 10).arg(n % 10);
    return text + suffix;
}

QString VAUtils::GetDurationString(int seconds)
{
    return QStringLiteral("%1 (%2)").arg(seconds).arg(Str(StrTable::vtry_common_common_second));
}

QList<QPair<int, QString>> VAUtils::GetDayInMonthPair()
{
    QList<QPair<int, QString>> days;
    for (int day = 1; day <= 31; ++day) {
        const int last = day % 10;
        const bool teen = day >= 11 && day <= 13;
        const char *suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        days.append({day, QString::number(day) + QLatin1String(suffix)});
    }
    return days;
}

QList<QPair<int, QString>> VAUtils::GetDayInWeekPair()
{
    return {{0, Str(StrTable::extlang_sunday)},   {1, Str(StrTable::extlang_monday)},
            {2, Str(StrTable::extlang_tuesday)},  {3, Str(StrTable::extlang_wednesday)},
            {4, Str(StrTable::extlang_thursday)}, {5, Str(StrTable::extlang_friday)},
            {6, Str(StrTable::extlang_saturday)}};
}

// ---- Task status ---------------------------------------------------------------------------

bool VAUtils::IsShowWait4ScheduleString(const Json::Value &task)
{
    return JsonIn(task, "enable", true) && !JsonIn(task, "deleted", false) &&
           !JsonIn(task, "scheduleOn", true);
}

int VAUtils::GetVADevStatus(const Json::Value &task)
{
    if (JsonIn(task, "deleted", true)) {
        return 2;
    }
    return JsonIn(task, "enable", false) && JsonIn(task, "scheduleOn", false) ? 1 : 7;
}

int VAUtils::GetVAConnStatus(const Json::Value &task)
{
    if (JsonIn(task, "deleted", true)) {
        return 6;
    }
    return JsonIn(task, "enable", false) && JsonIn(task, "scheduleOn", false) ? 1 : 5;
}

// ---- App stores and privileges -------------------------------------------------------------

VATaskData *VAUtils::GetAppStore(QWidget *widget)
{
    const BorvAppWindow *window = widget ? GetAppWindow(widget) : nullptr;
    return window ? qobject_cast<VATaskData *>(window->GetStore(QStringLiteral("TaskList"))) : nullptr;
}

VAGrpData *VAUtils::GetAppGrpStore(QWidget *widget)
{
    const BorvAppWindow *window = widget ? GetAppWindow(widget) : nullptr;
    return window ? qobject_cast<VAGrpData *>(window->GetStore(QStringLiteral("GrpList"))) : nullptr;
}

bool VAUtils::HasViewTaskPriv()
{
    return !PrivUtils::IsViewer() && PrivUtils::IsOperAllow(VAUtilsFile::kOperEditTask);
}

bool VAUtils::IsGroupAddable(QWidget *widget)
{
    const VATaskData *tasks = GetAppStore(widget);
    if (!tasks) {
        return false;
    }
    int free = 0;
    for (const Json::Value &task : tasks->GetMap()) {
        if (IsPeopleCountingType(JsonIn(task, "analyze_type", -1)) && !JsonIn(task, "deleted", false) &&
            JsonIn(task, "groupId", -1) == 0 && ++free >= 2) {
            return true;
        }
    }
    return false;
}

// ---- Frames and results --------------------------------------------------------------------

int VAUtils::GetFrameId(long long value)
{
    return static_cast<int>(value % kFrameIdCycle);
}

QMap<QString, QVariant> VAUtils::GetSystemLabelAttrMap(const Json::Value &attr)
{
    QMap<QString, QVariant> map;
    if (!attr.isObject()) {
        return map;
    }
    for (auto it = attr.begin(); it != attr.end(); ++it) {
        map.insert(QString::fromStdString(it.name()),
                   QString::fromStdString(JsonText(*it)));
    }
    return map;
}

void VAUtils::SetRecItemData(QStandardItem *item, const Json::Value &rec, int crvId, VATaskData *tasks)
{
    if (!item) {
        return;
    }
    auto integer = [&rec](const char *key) { return JsonIn(rec, key, 0); };
    auto flag = [&rec](const char *key) { return JsonIn(rec, key, false); };
    auto text = [&rec](const char *key) { return QString::fromStdString(JsonIn(rec, key, "")); };
    const int id = integer("id");
    const int taskId = integer("taskId");
    const int cameraId = integer("cameraId");
    const int startTime = integer("startTime");
    const int stopTime = integer("stopTime");
    const qint64 bytes = JsonIn(rec, "event_size_bytes", qint64(0));
    // A pushed or stored record may leave out its task's name and type: the app's own task
    // record holds them.
    const Json::Value *ownTask = nullptr;
    if (tasks) {
        const auto found = tasks->GetMap().constFind(taskId);
        ownTask = found == tasks->GetMap().constEnd() ? nullptr : &*found;
    }
    QString taskName = text("taskName");
    if (taskName.isEmpty() && ownTask) {
        taskName = QString::fromStdString(JsonIn(*ownTask, "name", ""));
    }
    int analyzeType = JsonIn(rec, "analyze_type", -1);
    if (analyzeType < 0) {
        analyzeType = ownTask ? JsonIn(*ownTask, "analyze_type", 0) : 0;
    }
    const QString path = text("path");
    QString cameraName;
    if (const BorvSrcList *src = GlobalStore::GetSrcList()) {
        cameraName = src->GetCamInfo(crvId, cameraId, cameraId, 0).name;
    }
    QImage snapshot;
    const QByteArray jpeg = QByteArray::fromBase64(text("snapshot_medium").toLatin1());
    const bool decoded =
        BoundedImage::Decode(jpeg, BoundedImage::kDefaultMaxPixels, snapshot, "jpeg") == BoundedImage::Decoded;
    if (decoded) {
        AvoidColorKey(snapshot);
    }
    item->setData(id, 332);
    item->setData(taskId, 333);
    item->setData(cameraId, 334);
    item->setData(crvId, 335);
    item->setData(taskName, 336);
    item->setData(startTime, 337);
    item->setData(stopTime, 338);
    item->setData(integer("update_time"), 339);
    item->setData(flag("recording"), 340);
    item->setData(flag("archived"), 341);
    item->setData(flag("markAsDel"), 342);
    item->setData(flag("closing"), 343);
    item->setData(bytes, 344);
    item->setData(integer("frameCount"), 345);
    item->setData(integer("video_type"), 346);
    item->setData(path, 347);
    if (decoded) {
        item->setData(QPixmap::fromImage(snapshot), Qt::DecorationRole);
    }
    item->setData(analyzeType, 348);
    item->setData(integer("blIVAEvt"), 349);
    item->setData(flag("deleted"), 350);
    item->setData(id, 256);
    item->setData(1, 257);
    item->setData(crvId, 258);
    for (int role : {259, 260}) {
        item->setData(cameraId, role);
    }
    item->setData(crvId, 261);
    for (int role : {262, 263}) {
        item->setData(cameraId, role);
    }
    item->setData(taskName, 269);
    item->setData(cameraName, 270);
    item->setData(path, 272);
    item->setData(startTime, 273);
    item->setData(stopTime, 274);
    item->setData(integer("seekTime"), 275);
    item->setData(integer("frameCount"), 277);
    item->setData(integer("video_type"), 278);
    item->setData(bytes / 1048576, 279);
    item->setData(integer("imgWidth"), 280);
    item->setData(integer("imgHeight"), 281);
    item->setData(flag("archived"), 283);
    item->setData(flag("recording"), 284);
    item->setData(flag("closing"), 285);
    item->setData(bytes > 0, 288);
    item->setData(GetFormatedDateTime(startTime, false, true, false, false), 289);
    item->setData(SecToDurationStr(int(qBound<qint64>(INT_MIN, qint64(stopTime) - startTime, INT_MAX))), 290);
    item->setData(4, 302);
    item->setData(taskId, 318);
    item->setData(!text("audio_format").isEmpty(), 282);
    item->setData(integer("systemLabel"), 323);
    item->setData(GetSystemLabelAttrMap(VTRYJson::MemberOrNull(rec, "systemLabelAttr")), 325);
    item->setData(integer("customLabel"), 324);
    item->setData(text("comment"), 326);
    item->setData(taskName, 303);
    item->setData(flag("FromEventLog"), 330);
    if (tasks) {
        item->setData(ownTask ? JsonIn(*ownTask, "people_display_info", 0) : 0, 327);
    }
}

int VAUtils::ZoneOffsetMinutes()
{
    return GetTimezoneOffset(true);
}

int VAUtils::LoadQvaRecording(QWidget *parent, int crvId, int taskId, long long endTime, int pairedCamId,
                              QSharedPointer<BorvWebApiCallback> callback)
{
    // A task's result recording is a recording and an analytics result: both rights are needed.
    if (!PrivUtils::IsOperAllow(VAUtilsFile::kOperPlay) ||
        !PrivUtils::IsOperAllow(VAUtilsFile::kOperViewResult)) {
        BorvMsgWidget::ShowMsgBox(parent, Str(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return 0;
    }
    Json::Value params(Json::objectValue);
    params["blIncludeSnapshot"] = false;
    params["taskIdList"] = std::to_string(taskId);
    params["endTime"] = Json::Int64(endTime);
    params["limit"] = 1;
    params["QvaPairedCamId"] = pairedCamId;
    return SendWebApi(QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("List"), 1, crvId, params,
                      QSharedPointer<Destructible>(new IdHolder(crvId)), std::move(callback), nullptr,
                      BorvWebApi::REDIRECT_NONE, false, false);
}
