#pragma once
// The camera-migration task list as the host sends it ("BORV.Vantory.Camera" "MigrationEnum"):
// {"camInfo": [task], "total": n}. Read is the one reader of that reply: every member typed, a
// member of another type reads as its default, at most kMaxTasks tasks (elements that are no
// objects are skipped), texts cut at kMaxTextBytes. The cell texts of a task (state, occupied
// space) come from here too, so that the list and its tests agree. No state; any thread.

#include <QColor>
#include <QList>
#include <QString>

#include <json/json.h>

enum MIGRATE_TASK_STATUS : int
{
    MIGRATE_TASK_FAILED = -1,
    MIGRATE_TASK_STARTING = 0,
    MIGRATE_TASK_RUNNING = 1,
    MIGRATE_TASK_FINISHED = 2,
    MIGRATE_TASK_VERSION_MISMATCH = 3,
};

struct MigrateTask
{
    int id = -1;
    QString name;
    QString ip;
    int from = -1;
    int to = -1;
    int status = MIGRATE_TASK_FAILED;
    double progress = 0;
    QString occupied;
    QString rotationBySpace;
    bool rotatedBySpace = false;

    // Still migrating: state 0 or 1.
    bool IsRunning() const { return status == MIGRATE_TASK_STARTING || status == MIGRATE_TASK_RUNNING; }
    // Running with one of the servers as source or destination.
    bool Involves(const QList<int> &serverIds) const;
};

// The translated words and colours of the cells, loaded once for a page rather than for each row.
struct MigrateTaskTexts
{
    QString failed;
    QString migrating;
    QString finish;
    QString unknown;
    QString versionToolTip;
    QString gigabytes;
    QColor plainColor;
    QColor failedColor;

    static MigrateTaskTexts Load();
};

struct MigrateTaskPage
{
    QList<MigrateTask> tasks;
    int total = 0;
};

class MigrateTaskReader
{
public:
    static constexpr int kMaxTasks = 1000;
    static constexpr int kMaxTextBytes = 1024;

    MigrateTaskReader() = delete;

    static MigrateTaskPage Read(const Json::Value &data);

    // The state cell: "Failed", "Migrating (n%)", "Finish" or "Unknown"; its tooltip (the
    // version text for state 3 only) and its text colour (red for the failures and unknown states).
    static QString StatusText(const MigrateTask &task);
    static QString StatusToolTip(const MigrateTask &task);
    static QColor StatusColor(const MigrateTask &task);
    static QString StatusText(const MigrateTask &task, const MigrateTaskTexts &texts);
    static QString StatusToolTip(const MigrateTask &task, const MigrateTaskTexts &texts);
    static QColor StatusColor(const MigrateTask &task, const MigrateTaskTexts &texts);
    // "n (GB)": the occupied gigabytes rounded down when the recordings rotate by space and take
    // more than the limit, rounded up otherwise; an unreadable number counts as 0.
    static QString OccupiedText(const MigrateTask &task);
    // The same text of a value OccupiedValue gave.
    static QString OccupiedText(long long value, const MigrateTaskTexts &texts);
    // The whole number OccupiedText shows.
    static long long OccupiedValue(const MigrateTask &task);
    // The IP cell: "--" for a value listing several addresses.
    static QString IpText(const MigrateTask &task);
};
