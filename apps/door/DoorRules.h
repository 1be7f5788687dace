#pragma once
// The rules of the door-access app without widgets: the cardholder list's request parameters
// (filter, status entry, page, sort), its category rule and order, which commands a selection
// allows, the delete and block bodies, whether retrieval may start without asking, the texts of
// failed requests, how a followed server job goes on, and the access-rule list's cell texts,
// delete ids and empty-list hint. Statics; the texts read the string table (any thread once
// loaded), the hint the skin (GUI thread).

#include <json/json.h>

#include <QList>
#include <QPair>
#include <QString>

#include <string>

class DoorRules
{
public:
    static constexpr int kPageSize = 50;
    // The polls of a job that has not moved for this long end it as failed.
    static constexpr qint64 kJobStallMs = 120000;
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kDoneDelayMs = 500;
    // The error code of a request a door controller did not answer.
    static constexpr int kCodeControllerConnection = 415;
    // Privilege operations of the door-access app.
    static constexpr int kOperEdit = 37;
    static constexpr int kOperAddDelete = 38;
    static constexpr int kOperImport = 39;
    static constexpr int kOperBlock = 40;

    // The leading decimal integer of the entry's "entry" text (0 without one).
    static int EntryStatus(const Json::Value &entry);
    // Parameters of a count or record request: the committed filter, then for a non-null
    // entry "start" (page x 50), "filterStatus" and "blStatus", then "blGetSortInfo" and
    // "sortInfo" (the sort field's name, a comma, "asc" or "desc").
    static Json::Value FilterParams(const Json::Value &committed, const Json::Value &entry, int page, int sortField,
                                    int sortOrder);
    // The rule of the count reply: "status" with the integer counts of "-1", "0", "1", "2".
    static Json::Value CategoryRule();
    // The counts before any reply: all four 0.
    static Json::Value EmptyCategory();
    // Entry keys by their leading decimal integer value, smaller first.
    static bool CategoryCompare(std::string a, std::string b);

    // What a selection of cardholders allows, by the blocked state of each selected row, the
    // selected entry's count and the user's privileges.
    struct Privileges
    {
        bool edit = false;
        bool addDelete = false;
        bool block = false;
    };
    struct CardholderCommands
    {
        bool del = false;
        bool edit = false;
        bool batch = false;
        bool block = false;
        bool unblock = false;
        bool blockMenu = false;
        bool operator==(const CardholderCommands &o) const
        {
            return del == o.del && edit == o.edit && batch == o.batch && block == o.block && unblock == o.unblock &&
                   blockMenu == o.blockMenu;
        }
    };
    static CardholderCommands CardholderCommandRule(const QList<bool> &selectedBlocked, int entryCount,
                                                    const Privileges &privileges);
    // The ids of the (id, blocked) rows whose blocked state is the one given, in row order.
    static QList<int> IdsWithBlocked(const QList<QPair<int, bool>> &rows, bool blocked);
    // {"arrayJson": "[{\"id\":1},...]"} and {"arrayJson": "[1,...]"}.
    static Json::Value DeleteBody(const QList<int> &ids);
    static Json::Value BlockBody(const QList<int> &ids);
    // Retrieval may start without asking: the "Enum" call succeeded and every controller of its
    // "data" array has status 0 (no controller counts as all normal).
    static bool ControllersAllNormal(bool ok, const Json::Value &data);
    // Whether any controller is listed (a reply of another shape lists none).
    static bool HasController(bool ok, const Json::Value &data);
    // The error code of a failed reply's "error", 0 without one.
    static int ErrorCode(const Json::Value &reply);
    // 415: the controller connection text; anything else "The operation failed.".
    static QString FailureText(const Json::Value &reply);

    // Following a server job: each "GetActProgress" reply gives the next step. A progress of
    // 100 or more is done; a failed poll fails; a progress that has not risen for kJobStallMs of
    // the clock given is stalled (the client stops following it and says so); else the job is
    // polled again.
    enum JOB_STEP
    {
        JOB_POLL,
        JOB_DONE,
        JOB_FAILED,
        JOB_STALLED,
    };
    struct JobState
    {
        qint64 pid = 0;
        int progress = -1;
        qint64 movedAtMs = 0;
    };
    static JOB_STEP FollowJob(JobState &state, bool ok, const Json::Value &data, qint64 nowMs);
    // What the list says when it stops following a job: a failed poll "The operation failed.", a
    // stalled job that it made no progress in time.
    static QString JobEndText(JOB_STEP step);
    // The reply's "progress", 0 when missing or of another kind.
    static int Progress(const Json::Value &data);

    // A door date: the wire counts a day as an instant of it in UTC (00:00:00, a last valid day
    // 23:59:59), so the day shown is that UTC calendar day in the server's date format, the
    // same in every time zone of the client and in every list, editor and batch page.
    static QString DayText(qint64 seconds);
    // Access-rule cells: a start date of 0 "Immediately", an expiry of 0 "Infinite", else the
    // day (DayText); an empty description "--".
    static QString RuleStartText(qint64 seconds);
    static QString RuleExpiryText(qint64 seconds);
    static QString RuleDescriptionText(const QString &description);
    // The ids as decimal text joined by ",".
    static QString JoinIds(const QList<int> &ids);
    // The empty list's hint: with the add privilege a link to "#RULE_ADD", else "No available
    // items.".
    static QString RuleEmptyHint(bool canAdd);
};
