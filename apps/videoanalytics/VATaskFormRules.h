#pragma once
// What the pages of an analytics task's editor read of a task record and write back, apart from
// their widgets: the information page's members (VAInfoPage: a camera, type or recording time
// the page's lists lack goes out as the record had it while its choice has no selection), the
// schedule page's week (VASchedulePage: a text that is no week of half hours reads as an empty
// week) and the settings page's members (VASettingPage: the night times clamped onto the clock,
// the smart-tag bits as imported until the choice changes). Each member is read by kind (another
// kind reads as the default). No widget, no request; any thread.

#include <QList>
#include <QString>
#include <QTime>

#include <json/json.h>

namespace VATaskFormRules {

// The information page's members as a record gives them.
struct Info
{
    int id = 0;
    QString name;
    int cameraId = 0;
    int analyzeType = -1;
    bool recording = true;
    int preRecTime = 5;
    int postRecTime = 5;
};

// What the information page's controls show at an export; a choice without a selection is not
// chosen.
struct InfoShown
{
    QString name;
    bool recording = true;
    int cameraId = 0;
    bool cameraChosen = false;
    int analyzeType = 0;
    bool typeChosen = false;
    int preRecTime = 0;
    bool preChosen = false;
    int postRecTime = 0;
    bool postChosen = false;
};

Info ReadInfo(const Json::Value &task);
// "camera_id", "analyze_type", "pre_rec_time" and "post_rec_time" that the record holds as
// integers in range.
Json::Value KeptInfo(const Json::Value &task);
// The page's six members: a choice without a selection gives the kept member, else what it shows.
Json::Value WriteInfo(const InfoShown &shown, const Json::Value &kept);

// The record's "schedule" as 7 days of 48 half hours; false (and an empty week) for a text that
// is not 336 decimal digits.
bool ReadSchedule(const Json::Value &task, QList<QList<int>> &week);
// "schedule" (the 336 digits of the week) and "enable_schedule" (always true).
Json::Value WriteSchedule(const QList<QList<int>> &week);

// The settings page's members as a record gives them.
struct Settings
{
    bool integration = true;
    int filterMode = 1;
    // On the clock: hours 0-23, minutes 0-59.
    QTime leaveNight;
    QTime enterNight;
    int filterTime = 10;
    int cameraId = 0;
    int analyzeType = 0;
    int tags = 31;
    // The record held "smart_tag_categ" as an integer in range.
    bool tagsImported = false;
};

// What the settings page's controls show at an export.
struct SettingsShown
{
    bool integration = true;
    int filterMode = 0;
    QTime leaveNight;
    QTime enterNight;
    int filterTime = 0;
    // The record's bits while the choice still shows what the import made of them, else the
    // choice's own.
    int tags = 0;
};

Settings ReadSettings(const Json::Value &task);
// The page's eight members.
Json::Value WriteSettings(const SettingsShown &shown);

}  // namespace VATaskFormRules
