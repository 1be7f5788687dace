// Analytics task records read by the rules of the task editor's pages, apart from the pages: the
// information page's members (its choices showing the record's values, and showing none), the
// schedule page's week and the settings page's members. Checks that the information page
// exports its six members, the record's own integers where a choice has no selection, and reads
// its export back the same; that the schedule always goes out as 336 digits, the imported text
// when it was a whole week; and that the settings page exports its eight members with the night
// times on the clock and reads them back the same.
#include <json/json.h>

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/videoanalytics/VATaskFormRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

bool IsWeek(const std::string &text)
{
    if (text.size() != 336) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The page's export right after an import, every choice showing the record's value (chosen) or
// none of them holding it.
Json::Value Info(const Json::Value &task, bool chosen)
{
    const VATaskFormRules::Info info = VATaskFormRules::ReadInfo(task);
    VATaskFormRules::InfoShown shown;
    shown.name = info.name;
    shown.recording = info.recording;
    shown.cameraId = chosen ? info.cameraId : 0;
    shown.analyzeType = chosen ? info.analyzeType : 0;
    shown.preRecTime = chosen ? info.preRecTime : 0;
    shown.postRecTime = chosen ? info.postRecTime : 0;
    shown.cameraChosen = shown.typeChosen = shown.preChosen = shown.postChosen = chosen;
    return VATaskFormRules::WriteInfo(shown, VATaskFormRules::KeptInfo(task));
}

Json::Value Settings(const Json::Value &task)
{
    const VATaskFormRules::Settings settings = VATaskFormRules::ReadSettings(task);
    VATaskFormRules::SettingsShown shown;
    shown.integration = settings.integration;
    shown.filterMode = settings.filterMode;
    shown.leaveNight = settings.leaveNight;
    shown.enterNight = settings.enterNight;
    shown.filterTime = settings.filterTime;
    shown.tags = settings.tags;
    return VATaskFormRules::WriteSettings(shown);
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
    const Json::Value kept = VATaskFormRules::KeptInfo(task);
    for (bool chosen : {false, true}) {
        const Json::Value out = Info(task, chosen);
        for (const char *member :
             {"name", "camera_id", "analyze_type", "enable_recording", "pre_rec_time", "post_rec_time"}) {
            Require(out.isMember(member));
        }
        Require(out.size() == 6);
        Require(size_t(out["name"].asString().size()) <= VTRYJson::kMaxTextBytes);
        if (!chosen) {
            for (const std::string &key : kept.getMemberNames()) {
                Require(out[key] == kept[key] && JsonIn(task, key.c_str(), 0) == kept[key].asInt());
            }
        }
        Json::Value again = out;
        again["id"] = JsonIn(task, "id", 0);
        Require(Info(again, chosen) == out);
    }
    QList<QList<int>> week;
    const bool wholeWeek = VATaskFormRules::ReadSchedule(task, week);
    const Json::Value schedule = VATaskFormRules::WriteSchedule(week);
    const std::string text = schedule["schedule"].asString();
    Require(IsWeek(text));
    const std::string imported = JsonIn(task, "schedule", "");
    Require(wholeWeek == IsWeek(imported));
    Require(!wholeWeek || text == imported);
    Require(schedule["enable_schedule"].asBool());
    const Json::Value out = Settings(task);
    Require(out.size() == 8);
    for (const char *hour : {"leave_night_hour", "enter_night_hour"}) {
        Require(out[hour].asInt() >= 0 && out[hour].asInt() <= 23);
    }
    for (const char *minute : {"leave_night_min", "enter_night_min"}) {
        Require(out[minute].asInt() >= 0 && out[minute].asInt() <= 59);
    }
    Require(Settings(out) == out);
    return 0;
}
