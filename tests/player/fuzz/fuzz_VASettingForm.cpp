// Analytics task records imported by the task settings form, and by its parameter field set alone
// as the task's own zone and as the border zone ("_2" members), under the record's analyze type
// and the types that show the most rows.
// Checks that every parameter member is exported, that the percentage stays within 0.2 to 25,
// that the zone count is one the record or the controls hold, and that an export imported again
// exports the same record. Each input builds a whole form (some tens a second): the form's
// rules are explored apart by fuzz_VASettingRules; this program replays its corpus.
// fuzz-check: replay-only
#include <json/json.h>

#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/osd/VAParamFieldSet.h"
#include "player/osd/VASettingForm.h"

namespace {

using FuzzSupport::Require;

const char *const kMembers[] = {"sensitivity",         "sensitivity_custom_value", "det_fg_obj",
                                "people_enable_stay_max", "people_stay_max",       "min_obj_size_option",
                                "min_obj_size",        "ignore_bg_event",          "min_duration",
                                "enable_tampering"};

Json::Value Run(int type, int index, const Json::Value &task)
{
    VAParamFieldSet set(nullptr, index, false);
    set.SetAnalyzeType(type, false);
    set.UpdateVisible();
    set.ResetOption();
    set.Import(task);
    set.IsValid();
    return set.Export();
}

Json::Value RunForm(const Json::Value &task)
{
    VASettingForm form(nullptr, false);
    form.Import(task);
    form.IsValid();
    return form.Export();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    Json::Value task;
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    const char *begin = reinterpret_cast<const char *>(data);
    if (VTRYJson::ParseWith(builder, begin, begin + size, task) != 0 || !task.isObject()) {
        return 0;
    }
    for (int type : {JsonIn(task, "analyze_type", 1), 1, 8}) {
        for (int index : {1, 2}) {
            const Json::Value out = Run(type, index, task);
            for (const char *member : kMembers) {
                const std::string key = index == 1 ? std::string(member) : std::string(member) + "_2";
                Require(out.isMember(key));
            }
            const double percent = out[index == 1 ? "min_obj_size" : "min_obj_size_2"].asDouble();
            Require(percent >= 0.2 && percent <= 25.0);
            Require(Run(type, index, out) == out);
        }
    }
    const Json::Value out = RunForm(task);
    for (const char *member : kMembers) {
        Require(out.isMember(member) && out.isMember(std::string(member) + "_2"));
    }
    const int zones = out["det_region_cnt"].asInt();
    Require((zones >= 0 && zones <= 3) || zones == JsonIn(task, "det_region_cnt", -1));
    // Read back with the members the form reads but does not write.
    Json::Value again = out;
    for (const char *member : {"analyze_type", "groupName", "isGroupEnabled", "fence_dir_flag"}) {
        if (task.isMember(member)) {
            again[member] = task[member];
        }
    }
    if (task.isMember("det_region_cnt")) {
        Require(RunForm(again) == out);
    }
    return 0;
}
