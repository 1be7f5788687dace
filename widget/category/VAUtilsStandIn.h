#pragma once
// Stand-in for the video-analytics helpers (VAUtils of the analytics tasks), which replace this
// file when they land with a string-table name per analyze type. Until then an analyze type is
// named by its code; the task status tests of the source tree keep their meaning.

#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include <cmath>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/category/VAPanelMode.h"

typedef int IVA_ANALYZE_TYPE;

// The default label types of analytics results, one bit each.
enum VA_DEFAULT_LABEL_TYPE : int
{
    VA_LABEL_PEOPLE = 1,
    VA_LABEL_TRANSPORTATION = 2,
    VA_LABEL_ANIMALS = 4,
    VA_LABEL_TAMPERING = 8,
    VA_LABEL_CONFIDENCE_SCORE = 16,
};

namespace VAUtils {

// The name of a default label type; empty for any other value.
inline QString Type2Str(VA_DEFAULT_LABEL_TYPE type)
{
    switch (type) {
    case VA_LABEL_PEOPLE: return StrTable::LoadStr(StrTable::video_analytics_people);
    case VA_LABEL_TRANSPORTATION: return StrTable::LoadStr(StrTable::video_analytics_transportation);
    case VA_LABEL_ANIMALS: return StrTable::LoadStr(StrTable::video_analytics_animals);
    case VA_LABEL_TAMPERING: return StrTable::LoadStr(StrTable::event_detection_tampering);
    case VA_LABEL_CONFIDENCE_SCORE: return StrTable::LoadStr(StrTable::video_analytics_confidence_score);
    }
    return QString();
}

inline QString AnalyticsType2Str(IVA_ANALYZE_TYPE type)
{
    return QString::number(type);
}

// The device status of an analytics task as the source tree shows it: 2 when deleted
// ("deleted", default true), 1 when enabled and on schedule ("enable", "scheduleOn", both
// default false), else 7.
inline int GetVADevStatus(const Json::Value &task)
{
    if (JsonIn(task, "deleted", true)) {
        return 2;
    }
    return JsonIn(task, "enable", false) && JsonIn(task, "scheduleOn", false) ? 1 : 7;
}

// Whether the task waits for its schedule: not deleted ("deleted", default false), enabled
// ("enable", default true) and off schedule ("scheduleOn", default true).
inline bool IsShowWait4ScheduleString(const Json::Value &task)
{
    return !JsonIn(task, "deleted", false) && JsonIn(task, "enable", true) && !JsonIn(task, "scheduleOn", true);
}

}  // namespace VAUtils

// ---- the analytics task cell's helpers ----------------------------------------------------------

namespace VAUtils {

// The status a cell shows for an analytics task (a CAM_CONN_STATUS): 6 when deleted
// ("deleted", default false), 1 when enabled ("enable", default false) and inside its schedule
// ("scheduleOn", default true: a task without a schedule runs whenever enabled), else 5.
inline int GetVAConnStatus(const Json::Value &task)
{
    if (JsonIn(task, "deleted", false)) {
        return 6;
    }
    return JsonIn(task, "enable", false) && JsonIn(task, "scheduleOn", true) ? 1 : 5;
}

}  // namespace VAUtils

// ---- Overlay helpers: modes, people counting, frame ids, percentages ----
namespace VAUtils {

// Frame ids are presentation times in milliseconds taken modulo this cycle.
constexpr int kFrameIdCycle = 0x0FFFFFFF;

// The editing modes 0 to 3 (the mode taken as unsigned is below 4, so -1 is none).
inline bool IsEditPanelMode(VA_PANEL_MODE mode)
{
    return static_cast<unsigned int>(mode) < 4u;
}

// The viewing modes 4 to 6.
inline bool IsViewPanelMode(VA_PANEL_MODE mode)
{
    return mode >= VA_PANEL_MODE_VIEW_MULTI_REGION && mode <= VA_PANEL_MODE_VIEW_INTRUSION;
}

// Wall-mount (3) and ceiling-mount (6) people counting.
inline bool IsPeopleCountingType(IVA_ANALYZE_TYPE type)
{
    return type == 3 || type == 6;
}

// STAND-IN: motion detection (1), until the analytics helpers land.
inline bool IsMdType(IVA_ANALYZE_TYPE type)
{
    return type == 1;
}

// The frame id of a time in milliseconds. A negative time (nothing shown yet) stays negative,
// so that it reaches no result.
inline int GetFrameId(qint64 ms)
{
    return static_cast<int>(ms % kFrameIdCycle);
}

// A value with at most one decimal, the decimal dropped when it is 0 (25 with "%" gives "25%",
// 3.14 gives "3.1%").
inline QString GetPercentString(double value, const QString &suffix)
{
    const double tenths = value * 10.0;
    if (!std::isfinite(tenths) || std::fabs(tenths) > 2e9) {
        return QStringLiteral("0") + suffix;
    }
    const int b = qRound(tenths);
    const QString text = b % 10 <= 0 ? QString::number(b / 10)
                                     : QStringLiteral("%1.%2").arg(b / 10).arg(b % 10);
    return text + suffix;
}

}  // namespace VAUtils

// ---- Loading an analytics task's recordings ----------------------------------------------------

class BorvWebApiCallback;
class QWidget;

namespace VAUtils {

// Asks the task's server ("BORV.Vantory.IVA.Recording" "List" v1) for the task's last recording
// that ends by endTime (at most one, no snapshots); pairedCamId travels as "QvaPairedCamId".
// The request's owner is an IdHolder of crvId. Without the privilege to play recordings the
// refusal is shown over parent and nothing is sent (0 returned); else the request id.
int LoadQvaRecording(QWidget *parent, int crvId, int taskId, int endTime, int pairedCamId,
                     QSharedPointer<BorvWebApiCallback> callback);

}  // namespace VAUtils
