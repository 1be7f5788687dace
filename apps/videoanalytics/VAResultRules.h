#pragma once
// The rules of the detection results tab's actions that need no widget: which action is enabled
// for a selection, a filter and the user's rights; the parameters of the lock, unlock and delete
// requests by scope; the size a download of several results announces; a result row's download
// description. VAHistoryTab calls them; tests call them directly.
//
// Static members only; any thread.

#include <QList>
#include <QString>

#include <json/json.h>

class DownloadInfo;
class QModelIndex;

class VAResultRules
{
public:
    // One selected row as the enabling reads it.
    struct SelRow
    {
        bool locked = false;     // role 341
        bool recording = false;  // role 340, still being written
        bool playable = false;   // role 288, has a recording
    };
    // What the enabling reads besides the selection.
    struct ButtonInput
    {
        QList<SelRow> selected;
        bool privPlay = false;      // operation 63
        bool privLock = false;      // operation 64
        bool privDownload = false;  // operation 65
        bool privDelete = false;    // operation 66
        int totalCount = 0;         // of the last load
        bool conditionBarHidden = true;
        int lockedFilter = 0;       // the committed filter's "locked"
        bool currentEntryAll = true;
        int rowCount = 0;           // rows of the shown page
    };
    struct ButtonState
    {
        bool play = false;
        bool download = false;
        bool deleteAllVisible = false;
        bool deleteAll = false;
        bool deleteFiltered = false;
        bool deleteSelected = false;
        bool lockSelected = false;
        bool unlockSelected = false;
        bool lockFiltered = false;
        bool unlockFiltered = false;
        bool deleteMenu = false;
        bool lock = false;      // the "Lock" sub-menu
        bool unlock = false;    // the "Unlock" sub-menu
        bool lockMenu = false;
        bool modeMenu = false;
        bool remarkRow = false;  // the remark button takes the one selected row
    };
    static ButtonState ComputeButtons(const ButtonInput &in);

    // The actions of the lock and delete menus, by the name the request and the delete question
    // keep: "Lock", "Unlock", "LockFilter", "UnLockFilter", "DeleteMulti", "DeleteFilter",
    // "DeleteAll".
    static QString RequestMethod(const QString &action);
    // The request's parameters: idList the selected result ids joined by ","; entryParams the
    // tab's parameters of the current entry (with its "offset" and "limit"). Null for an unknown
    // action.
    static Json::Value ActionParams(const QString &action, const QString &idList, const Json::Value &entryParams);

    // The size a download of several results announces: the sum of whole megabytes, or of whole
    // kilobytes when that is 0 ("MB" or "KB"); unknown when every size is 0 or less.
    struct DownloadSize
    {
        qint64 size = 0;
        QString unit;
        bool unknown = false;
    };
    static DownloadSize SumDownloadSize(const QList<qint64> &bytes);
    // The count "Delete all" names from a "CountByCategory" reply's data: its "total", or -1
    // when the reply has none (or one of another type, or below 0).
    static int DeleteAllCount(const Json::Value &data);

    // A result row's download: a clip of the result (with its range) or the whole file.
    static DownloadInfo Description(const QModelIndex &index, bool withRange);
};
