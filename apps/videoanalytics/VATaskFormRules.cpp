#include "apps/videoanalytics/VATaskFormRules.h"

#include "core/VTRYJson.h"
#include "widget/schedule/BorvSchedulePicker.h"

VATaskFormRules::Info VATaskFormRules::ReadInfo(const Json::Value &task)
{
    Info info;
    info.id = JsonIn(task, "id", 0);
    info.name = QString::fromStdString(JsonIn(task, "name", ""));
    info.cameraId = JsonIn(task, "camera_id", 0);
    info.analyzeType = JsonIn(task, "analyze_type", -1);
    info.recording = JsonIn(task, "enable_recording", true);
    info.preRecTime = JsonIn(task, "pre_rec_time", 5);
    info.postRecTime = JsonIn(task, "post_rec_time", 5);
    return info;
}

Json::Value VATaskFormRules::KeptInfo(const Json::Value &task)
{
    Json::Value kept(Json::objectValue);
    for (const char *key : {"camera_id", "analyze_type", "pre_rec_time", "post_rec_time"}) {
        const int value = JsonIn(task, key, -1);
        if (value == JsonIn(task, key, -2)) {
            kept[key] = value;
        }
    }
    return kept;
}

Json::Value VATaskFormRules::WriteInfo(const InfoShown &shown, const Json::Value &kept)
{
    const auto choice = [&kept](const char *key, bool chosen, int value) {
        return !chosen && kept.isObject() && kept.isMember(key) ? kept[key] : Json::Value(value);
    };
    Json::Value out(Json::objectValue);
    out["name"] = shown.name.toStdString();
    // A camera the server's list lacks (removed, or not yet listed) or a type no longer offered
    // stays the task's own.
    out["camera_id"] = choice("camera_id", shown.cameraChosen, shown.cameraId);
    out["analyze_type"] = choice("analyze_type", shown.typeChosen, shown.analyzeType);
    out["enable_recording"] = shown.recording;
    // A time the list lacks stays as imported while its choice has no selection.
    out["pre_rec_time"] = choice("pre_rec_time", shown.preChosen, shown.preRecTime);
    out["post_rec_time"] = choice("post_rec_time", shown.postChosen, shown.postRecTime);
    return out;
}

bool VATaskFormRules::ReadSchedule(const Json::Value &task, QList<QList<int>> &week)
{
    week = BorvSchedulePicker::ConvertStrictToList(QString::fromStdString(JsonIn(task, "schedule", "")));
    if (!week.isEmpty()) {
        return true;
    }
    BorvSchedulePicker::ResetSchedule(week, 0);
    return false;
}

Json::Value VATaskFormRules::WriteSchedule(const QList<QList<int>> &week)
{
    QString text;
    for (const QList<int> &day : week) {
        for (int value : day) {
            text.append(QString::number(value));
        }
    }
    Json::Value out(Json::objectValue);
    out["schedule"] = text.toStdString();
    out["enable_schedule"] = true;
    return out;
}

VATaskFormRules::Settings VATaskFormRules::ReadSettings(const Json::Value &task)
{
    Settings settings;
    settings.integration = JsonIn(task, "event_integration", true);
    settings.filterMode = JsonIn(task, "day_night_filter_mode", 1);
    settings.leaveNight = QTime(qBound(0, JsonIn(task, "leave_night_hour", 6), 23),
                                qBound(0, JsonIn(task, "leave_night_min", 0), 59));
    settings.enterNight = QTime(qBound(0, JsonIn(task, "enter_night_hour", 18), 23),
                                qBound(0, JsonIn(task, "enter_night_min", 0), 59));
    settings.filterTime = JsonIn(task, "day_night_filter_time", 10);
    settings.cameraId = JsonIn(task, "camera_id", 0);
    settings.analyzeType = JsonIn(task, "analyze_type", 0);
    settings.tags = JsonIn(task, "smart_tag_categ", 31);
    settings.tagsImported = JsonIn(task, "smart_tag_categ", -1) == JsonIn(task, "smart_tag_categ", -2);
    return settings;
}

Json::Value VATaskFormRules::WriteSettings(const SettingsShown &shown)
{
    Json::Value out(Json::objectValue);
    out["event_integration"] = shown.integration;
    out["smart_tag_categ"] = shown.tags;
    out["day_night_filter_mode"] = shown.filterMode;
    out["leave_night_hour"] = shown.leaveNight.hour();
    out["leave_night_min"] = shown.leaveNight.minute();
    out["enter_night_hour"] = shown.enterNight.hour();
    out["enter_night_min"] = shown.enterNight.minute();
    out["day_night_filter_time"] = shown.filterTime;
    return out;
}
