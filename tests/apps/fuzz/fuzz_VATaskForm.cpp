// Analytics task records imported by the pages of the task's editor: the information page (in
// edit and wizard modes), the schedule page with its "schedule" text and the settings page.
// Checks that the information page exports its six members and reads its export back the same,
// that the schedule always goes out as 336 digits, the imported text when it was a whole week,
// and that the settings page exports its eight members with the night times on the clock.
// Each input builds the pages (some hundreds a second): their rules are explored apart by
// fuzz_VATaskFormRecords; this program replays its corpus.
// fuzz-check: replay-only
#include <json/json.h>

#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/VAInfoPage.h"
#include "apps/videoanalytics/VASchedulePage.h"
#include "apps/videoanalytics/VASettingPage.h"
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
    for (bool wizard : {false, true}) {
        VAInfoPage page(nullptr, wizard);
        page.InitComponent();
        page.Import(task);
        page.IsValid();
        const Json::Value out = page.Export();
        for (const char *member : {"name", "camera_id", "analyze_type", "enable_recording", "pre_rec_time",
                                   "post_rec_time"}) {
            Require(out.isMember(member));
        }
        Require(out.size() == 6);
        Json::Value again = out;
        again["id"] = JsonIn(task, "id", 0);
        VAInfoPage second(nullptr, wizard);
        second.InitComponent();
        second.Import(again);
        Require(second.Export() == out);
    }
    VASchedulePage schedule(nullptr);
    schedule.Import(task);
    const std::string text = schedule.Export()["schedule"].asString();
    Require(IsWeek(text));
    const std::string imported = JsonIn(task, "schedule", "");
    Require(!IsWeek(imported) || text == imported);
    Require(schedule.Export()["enable_schedule"].asBool());
    VASettingPage settings(nullptr);
    settings.Import(task);
    const Json::Value out = settings.Export();
    Require(out.size() == 8);
    for (const char *hour : {"leave_night_hour", "enter_night_hour"}) {
        Require(out[hour].asInt() >= 0 && out[hour].asInt() <= 23);
    }
    for (const char *minute : {"leave_night_min", "enter_night_min"}) {
        Require(out[minute].asInt() >= 0 && out[minute].asInt() <= 59);
    }
    return 0;
}
