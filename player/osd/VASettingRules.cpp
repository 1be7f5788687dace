/*
 * Translates between an analytics task's JSON record and the plain structs the form works with,
 * and merges imported values into an export. Reading and writing parameters both build member
 * names through Key, so the two directions agree on the zone suffix. The kept members are a
 * snapshot taken from the import; PutBack later lays it over the written record. The functions
 * share no state and work only on their arguments.
 */
#include "player/osd/VASettingRules.h"

#include "core/VTRYJson.h"
#include "widget/analytics/VAUtils.h"

namespace VASettingRulesFile {

// Base names without a zone suffix; KeptParams passes each through Key. WriteParams writes these
// same members, which gives PutBack a shown value to compare with.
const char *const kKeptParams[] = {"sensitivity", "sensitivity_custom_value", "det_fg_obj",
                                   "ignore_bg_event"};

// The same names WriteBasic writes. A member added to one of the two lists needs a look at the
// other, or its imported value is not put back.
const char *const kKeptBasic[] = {"region_type",         "det_region_cnt",    "people_mode",
                                  "reset_cnt_frequency", "reset_date",        "reset_weekday",
                                  "reset_time_hour",     "reset_time_minute", "people_display_info",
                                  "people_display_pos",  "stream_profile"};

// The member when it is an integer in range: two defaults that differ tell a read value from
// a default one.
void Keep(Json::Value &kept, const Json::Value &task, const std::string &key)
{
    // A stored 5 reads as 5 both times and is kept. A missing member reads as -1 and then -2, so
    // it is left out. A stored -1 still reads as -1 twice and is kept.
    const int value = JsonIn(task, key.c_str(), -1);
    if (value == JsonIn(task, key.c_str(), -2)) {
        kept[key] = value;
    }
}

}  // namespace VASettingRulesFile

std::string VASettingRules::Key(int fldSetIdx, const char *name)
{
    // Only 1 gives the bare name: "sensitivity" with index 2, or with 0, becomes "sensitivity_2".
    return fldSetIdx == 1 ? std::string(name) : std::string(name) + "_2";
}

double VASettingRules::ClampPercent(double percent)
{
    // 30 becomes 25 and 0.1 becomes 0.2. Comparisons with NaN are false, so NaN passes this test
    // and then takes the minimum below; keep the order of operands when rewriting. The default in
    // ReadParams, about 0.200000003, lies just above the minimum and passes unchanged.
    if (percent > kMaxPercent) {
        return kMaxPercent;
    }
    return percent > kMinPercent ? percent : kMinPercent;
}

VASettingRules::Params VASettingRules::ReadParams(const Json::Value &task, int fldSetIdx)
{
    // Returns a temporary string, which lives until the end of the full expression, so c_str()
    // stays valid during the JsonIn call it is passed to.
    const auto key = [fldSetIdx](const char *name) { return Key(fldSetIdx, name); };
    Params params;
    params.objects = JsonIn(task, key("det_fg_obj").c_str(), 0);
    params.sensitivity = JsonIn(task, key("sensitivity").c_str(), 0);
    params.customValue = JsonIn(task, key("sensitivity_custom_value").c_str(), 0);
    params.crowd = JsonIn(task, key("people_enable_stay_max").c_str(), false);
    params.crowdLimit = JsonIn(task, key("people_stay_max").c_str(), 100);
    params.smallObject = JsonIn(task, key("min_obj_size_option").c_str(), false);
    // The single-precision default widened, as the record's own 0.2 would read.
    params.percent = ClampPercent(JsonIn(task, key("min_obj_size").c_str(), double(0.2f)));
    params.bgEvents = JsonIn(task, key("ignore_bg_event").c_str(), 0);
    params.duration = JsonIn(task, key("min_duration").c_str(), 10);
    params.tampering = JsonIn(task, key("enable_tampering").c_str(), false);
    return params;
}

Json::Value VASettingRules::WriteParams(const Params &params, int fldSetIdx)
{
    Json::Value out(Json::objectValue);
    out[Key(fldSetIdx, "sensitivity")] = params.sensitivity;
    out[Key(fldSetIdx, "sensitivity_custom_value")] = params.customValue;
    out[Key(fldSetIdx, "det_fg_obj")] = params.objects;
    out[Key(fldSetIdx, "people_enable_stay_max")] = params.crowd;
    out[Key(fldSetIdx, "people_stay_max")] = params.crowdLimit;
    out[Key(fldSetIdx, "min_obj_size_option")] = params.smallObject;
    out[Key(fldSetIdx, "min_obj_size")] = params.percent;
    out[Key(fldSetIdx, "ignore_bg_event")] = params.bgEvents;
    out[Key(fldSetIdx, "min_duration")] = params.duration;
    out[Key(fldSetIdx, "enable_tampering")] = params.tampering;
    return out;
}

Json::Value VASettingRules::KeptParams(const Json::Value &task, int fldSetIdx)
{
    // Created as an object, not null, because PutBack ignores a kept value that is not an object.
    // With no member to keep it stays empty and changes nothing.
    Json::Value kept(Json::objectValue);
    for (const char *name : VASettingRulesFile::kKeptParams) {
        VASettingRulesFile::Keep(kept, task, Key(fldSetIdx, name));
    }
    return kept;
}

bool VASettingRules::HasBasic(const Json::Value &task)
{
    // WriteBasic always writes this member, so a record it has filled counts as having basic
    // settings.
    return HasJsonMember(task, "det_region_cnt");
}

VASettingRules::Basic VASettingRules::ReadBasic(const Json::Value &task)
{
    Basic basic;
    // The numeric defaults here match the initialisers of Basic; change both together.
    basic.analyzeType = JsonIn(task, "analyze_type", -1);
    basic.groupName = QString::fromStdString(JsonIn(task, "groupName", ""));
    basic.merged = JsonIn(task, "isGroupEnabled", false);
    basic.regionType = JsonIn(task, "region_type", -1);
    basic.regionCount = JsonIn(task, "det_region_cnt", 0);
    basic.peopleMode = JsonIn(task, "people_mode", 0);
    basic.resetFrequency = JsonIn(task, "reset_cnt_frequency", 0);
    basic.resetDate = JsonIn(task, "reset_date", 0);
    basic.resetWeekday = JsonIn(task, "reset_weekday", 0);
    basic.resetHour = JsonIn(task, "reset_time_hour", 0);
    basic.resetMinute = JsonIn(task, "reset_time_minute", 0);
    basic.fenceDirection = JsonIn(task, "fence_dir_flag", 0) == 3 ? 3 : 1;
    basic.displayInfo = JsonIn(task, "people_display_info", 0);
    basic.displayPos = JsonIn(task, "people_display_pos", 0);
    basic.streamProfile = JsonIn(task, "stream_profile", 1);
    return basic;
}

Json::Value VASettingRules::WriteBasic(const Basic &basic)
{
    Json::Value out(Json::objectValue);
    out["region_type"] = basic.regionType;
    out["det_region_cnt"] = basic.regionCount;
    out["people_mode"] = basic.peopleMode;
    out["reset_cnt_frequency"] = basic.resetFrequency;
    out["reset_date"] = basic.resetDate;
    out["reset_weekday"] = basic.resetWeekday;
    out["reset_time_hour"] = basic.resetHour;
    out["reset_time_minute"] = basic.resetMinute;
    out["people_display_info"] = basic.displayInfo;
    out["people_display_pos"] = basic.displayPos;
    out["stream_profile"] = basic.streamProfile;
    return out;
}

Json::Value VASettingRules::KeptBasic(const Json::Value &task)
{
    Json::Value kept(Json::objectValue);
    for (const char *name : VASettingRulesFile::kKeptBasic) {
        VASettingRulesFile::Keep(kept, task, name);
    }
    return kept;
}

int VASettingRules::RegionNumber(int analyzeType, int regionType, int regionMode, int regionCount)
{
    // With mode 2 and count 5, deep motion detection gives 2, but 5 when the zone type is
    // exclusive. Other analyze types give 5 whatever the zone type.
    if (analyzeType == IVA_TYPE_DEEP_MOTION && regionType != VA_REGION_EXCLUSIVE) {
        return regionMode;
    }
    return regionCount;
}

Json::Value VASettingRules::PutBack(Json::Value shown, const Json::Value &kept,
                                    const Json::Value &importShown)
{
    // Member names and lookup by key need JSON objects; with anything else there is nothing to
    // merge.
    if (!kept.isObject() || !shown.isObject()) {
        return shown;
    }
    for (const std::string &key : kept.getMemberNames()) {
        // If the import held 7 but the form showed 5, a 5 still shown goes out as 7, while a 6
        // chosen by the user stays 6. Changing the value and then returning to 5 counts as
        // unchanged. shown is a copy, so the caller's record is not touched.
        if (shown[key] == VTRYJson::MemberOrNull(importShown, key.c_str())) {
            shown[key] = kept[key];
        }
    }
    return shown;
}
