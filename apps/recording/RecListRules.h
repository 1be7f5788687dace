#pragma once
// The rules of the recording list that need no widget: the request parameters of a category
// entry, the count reply's rule and empty form, the entry order, the client-side copy of the
// server's recording filter that decides whether a pushed recording belongs to the list, the
// enabling of the commands from the selection, the parameters of the commands and of sharing,
// and the download question's size. RecListWidget calls them; tests and benchmarks call them
// directly.
//
// Every record and parameter set may come from a server: members are read with their typed
// defaults (a member of another type is a missing one). Static members only; any thread, no
// global state read except where a parameter says so.

#include <QList>
#include <QString>

#include <json/json.h>

#include <string>

class QModelIndex;

class RecListRules
{
public:
    typedef bool (*CompareFn)(std::string, std::string);

    // ---- Category entries and counts ---------------------------------------------------------
    // The list parameters of an entry: the filter's committed parameters with the entry's own
    // (cameras of a camera entry, the overlap of a day's range with the filter's, a server), and
    // "blTotalCntOnly". currentCateg is the frame's category; filterDefault whether the filter is
    // at its defaults. Paging is not included. A null entry stands for the whole list.
    static Json::Value EntryParams(const Json::Value &filterParams, const Json::Value &entry,
                                   const QString &currentCateg, bool filterDefault);
    // The rule the "CountByCategory" reply must pass for a category type, and its empty form.
    static Json::Value CategRule(const QString &categ);
    static Json::Value EmptyCateg();
    // Entry-key order: camera keys as numbers ascending, dates as text descending, the rest as
    // text ascending.
    static CompareFn CompareFor(const QString &categ);
    static bool CompareCamera(std::string a, std::string b);
    static bool CompareDate(std::string a, std::string b);
    static bool CompareText(std::string a, std::string b);

    // ---- Pushed recordings ------------------------------------------------------------------
    // Whether a record passes the filter parameters (source, time range, time of day, weekdays,
    // lock, bookmark text, labels, modes, cameras).
    static bool IsRecEventVisible(const Json::Value &record, const Json::Value &params);
    // The source part alone: the record's server, mount or archiving task against "evtSrcType"
    // and "evtSrcId". A record without "crvId" (or with one of another type) passes.
    static bool CheckSource(const Json::Value &record, const Json::Value &params);
    // The recording's mode: "reason", or "cause" when it has no "reason" (push records of older
    // servers name it so); -1 when neither is a number.
    static int RecordReason(const Json::Value &record);
    // The fields the category frame counts a pushed record under.
    static Json::Value ConvertToCategoryItem(const Json::Value &record, const QString &categ);

    // ---- Commands ---------------------------------------------------------------------------
    // One selected row as the enabling reads it.
    struct SelRow
    {
        bool locked = false;     // role 283
        bool recording = false;  // role 284, still being written
        int recMode = 0;         // role 295 (-1: being closed)
        int archId = 0;          // role 265
    };
    // What the enabling reads besides the selection.
    struct ButtonInput
    {
        QList<SelRow> selected;
        bool privPlay = false;      // operation 2
        bool privPlayArch = false;  // operation 32
        bool privDownload = false;  // operation 3
        bool privLock = false;      // operation 4
        bool privDelete = false;    // operation 5
        bool privTruncate = false;  // operation 24
        bool mgrPriv = false;       // administrator or manager
        bool cmsHost = false;
        QString categ;              // "date", "evt_cam" or "server"
        int totalCount = 0;
        bool conditionBarShown = false;
        bool currentEntryAll = false;
        bool proxyHasRows = false;
        bool mountSource = false;   // the filter's source is a mounted recording set
    };
    struct ButtonState
    {
        bool play = false;
        bool download = false;
        bool deleteMenu = false;
        bool deleteAllVisible = false;
        bool deleteAll = false;
        bool deleteSelected = false;
        bool deleteCategory = false;
        bool lockMenu = false;
        bool lock = false;
        bool lockSelected = false;
        bool lockCategory = false;
        bool unlock = false;
        bool unlockSelected = false;
        bool unlockCategory = false;
        bool truncate = false;
        bool share = false;
        bool viewMenu = false;
        bool labelRow = false;  // the labels button gets the selected row
    };
    static ButtonState ComputeButtons(const ButtonInput &in);

    // The parameters of a command ("Lock", "UnLock", "LockFilter", "UnLockFilter", "DeleteMulti",
    // "DeleteFilter", "DeleteAll"): the selected list for the selection commands (with the
    // source in archive mode), else the entry's filter parameters; paging never goes with them,
    // so a category command acts on every recording of the entry, not on one page.
    static Json::Value CommandParams(const QString &method, const Json::Value &idList,
                                     const Json::Value &entryParams, bool archMode);
    // One element of "idList": {"crvId": "<server>", "id": "0:<recording id>"}.
    static Json::Value IdListElement(int playCrvId, int recId);
    // "EnableShare" parameters of a row: id, server, and the archiving task or mounted set.
    static Json::Value ShareParams(int recId, int crvId, int archId, int mountId);

    // The size of the several-file download question: whole megabytes (each row rounded) with
    // unit "MB", or, when that sum is 0, kilobytes (truncated after each row) with unit "KB".
    static void DownloadSize(const QList<double> &sizesMb, int &size, QString &unit);
    // A row's size in megabytes as the server gave it, or 0 when it is no plausible size (not a
    // number, negative, a petabyte or more).
    static double PlainSizeMb(double mb);
};
