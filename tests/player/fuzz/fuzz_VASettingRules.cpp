// Analytics task records read by the settings form's rules, apart from the form: the basic
// members and the parameters of the task's own zone and of the border zone ("_2" members).
// Checks that an untouched import exports every parameter member, that the percentage stays
// within 0.2 to 25, that the members kept are the record's own integers, that the zone count is
// the record's or 0, and that an export imported again exports the same record.
#include <json/json.h>

#include <QCoreApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/osd/VASettingRules.h"

namespace {

using FuzzSupport::Require;

const char *const kMembers[] = {
    "sensitivity",     "sensitivity_custom_value", "det_fg_obj",   "people_enable_stay_max",
    "people_stay_max", "min_obj_size_option",      "min_obj_size", "ignore_bg_event",
    "min_duration",    "enable_tampering"};

// What the form exports of a record it imported and nobody touched, as its rules make it.
Json::Value Params(const Json::Value &task, int index)
{
    const Json::Value shown = VASettingRules::WriteParams(VASettingRules::ReadParams(task, index), index);
    return VASettingRules::PutBack(shown, VASettingRules::KeptParams(task, index), shown);
}

Json::Value Basic(const Json::Value &task)
{
    const Json::Value shown = VASettingRules::WriteBasic(VASettingRules::ReadBasic(task));
    return VASettingRules::PutBack(shown, VASettingRules::KeptBasic(task), shown);
}

void RequireKept(const Json::Value &kept, const Json::Value &task)
{
    for (const std::string &key : kept.getMemberNames()) {
        const Json::Value &value = VTRYJson::MemberOrNull(task, key.c_str());
        Require(kept[key].isInt() && value.isIntegral() && value.asLargestInt() == kept[key].asLargestInt());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value task;
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    const char *begin = reinterpret_cast<const char *>(data);
    if (VTRYJson::ParseWith(builder, begin, begin + size, task) != 0 || !task.isObject()) {
        return 0;
    }
    for (int index : {1, 2}) {
        const Json::Value kept = VASettingRules::KeptParams(task, index);
        RequireKept(kept, task);
        const Json::Value out = Params(task, index);
        for (const char *member : kMembers) {
            Require(out.isMember(VASettingRules::Key(index, member)));
        }
        const double percent = out[VASettingRules::Key(index, "min_obj_size")].asDouble();
        Require(percent >= VASettingRules::kMinPercent && percent <= VASettingRules::kMaxPercent);
        for (const std::string &key : kept.getMemberNames()) {
            Require(out[key] == kept[key]);
        }
        Require(Params(out, index) == out);
    }
    if (!VASettingRules::HasBasic(task)) {
        return 0;
    }
    const VASettingRules::Basic basic = VASettingRules::ReadBasic(task);
    Require(size_t(basic.groupName.toUtf8().size()) <= VTRYJson::kMaxTextBytes);
    Require(basic.fenceDirection == 1 || basic.fenceDirection == 3);
    const Json::Value kept = VASettingRules::KeptBasic(task);
    RequireKept(kept, task);
    const Json::Value out = Basic(task);
    const int zones = out["det_region_cnt"].asInt();
    Require(zones == 0 || zones == JsonIn(task, "det_region_cnt", -1));
    for (int mode : {1, 2}) {
        for (int count : {1, 2, 3}) {
            const int number = VASettingRules::RegionNumber(basic.analyzeType, basic.regionType, mode, count);
            Require(number == mode || number == count);
        }
    }
    // Read back with the members the form reads but does not write.
    Json::Value again = out;
    for (const char *member : {"analyze_type", "groupName", "isGroupEnabled", "fence_dir_flag"}) {
        if (task.isMember(member)) {
            again[member] = task[member];
        }
    }
    Require(Basic(again) == out);
    Require(VASettingRules::ReadBasic(again).groupName == basic.groupName);
    return 0;
}
