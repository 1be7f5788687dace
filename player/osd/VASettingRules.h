#pragma once
// What the analytics task settings form (VASettingForm) and its parameter field sets
// (VAParamFieldSet) read of a task record, apart from their widgets: the basic members and one
// zone's parameter members read by kind (a member of another kind, or out of an int's range,
// reads as the default), the members written back, the members kept as imported and how an
// export puts them back. Instance 1 of the parameters is the task's own zone, any other the
// border zone's "<member>_2". No widget, no request; any thread.

#include <QString>

#include <string>

#include <json/json.h>

namespace VASettingRules {

// The bounds of the small-object percentage.
constexpr double kMinPercent = 0.2;
constexpr double kMaxPercent = 25.0;

// One zone's parameters as a record gives them.
struct Params
{
    int sensitivity = 0;
    int customValue = 0;
    int objects = 0;
    bool crowd = false;
    int crowdLimit = 100;
    bool smallObject = false;
    // Clamped into kMinPercent to kMaxPercent.
    double percent = kMinPercent;
    int bgEvents = 0;
    int duration = 10;
    bool tampering = false;
};

// The basic settings as a record gives them.
struct Basic
{
    int analyzeType = -1;
    QString groupName;
    bool merged = false;
    int regionType = -1;
    // Written as "det_region_cnt": the zone mode or count (see RegionNumber).
    int regionCount = 0;
    int peopleMode = 0;
    int resetFrequency = 0;
    int resetDate = 0;
    int resetWeekday = 0;
    int resetHour = 0;
    int resetMinute = 0;
    // 3 two-way, anything else read as 1 one-way.
    int fenceDirection = 1;
    int displayInfo = 0;
    int displayPos = 0;
    int streamProfile = 1;
};

// name for instance 1, "<name>_2" for any other.
std::string Key(int fldSetIdx, const char *name);
// NaN and anything not above the minimum read as the minimum.
double ClampPercent(double percent);

Params ReadParams(const Json::Value &task, int fldSetIdx);
// Every parameter member of the instance.
Json::Value WriteParams(const Params &params, int fldSetIdx);
// The instance's members kept as imported ("sensitivity", "sensitivity_custom_value",
// "det_fg_obj", "ignore_bg_event"), those the record holds as integers in range.
Json::Value KeptParams(const Json::Value &task, int fldSetIdx);

// Whether the record carries basic settings at all (a record without "det_region_cnt" is a
// new task: the form shows its defaults).
bool HasBasic(const Json::Value &task);
Basic ReadBasic(const Json::Value &task);
// Every basic member the form writes (not the analyze type, group or fence direction, which
// the form reads only).
Json::Value WriteBasic(const Basic &basic);
// The basic members kept as imported (zone type and count, calculation mode, counter reset,
// display information and corner, stream profile), those the record holds as integers in range.
Json::Value KeptBasic(const Json::Value &task);

// The zone number of a task: for deep motion detection with a zone type other than exclusive
// the zone mode, otherwise the zone count.
int RegionNumber(int analyzeType, int regionType, int regionMode, int regionCount);

// shown with each kept member put back where shown still holds what the import showed
// (importShown); a member the user changed goes out as shown.
Json::Value PutBack(Json::Value shown, const Json::Value &kept, const Json::Value &importShown);

}  // namespace VASettingRules
