#pragma once
// The classification of time-lapse task records, and the item roles of a task row, shared by the
// task list, its row painter, the pages and the editor.
//
// Status category (GetStsCateg), first rule that applies: "deleted" 3; not "enabled" 1; neither
// "migrating" nor "storageAvailable" 4; "status" 3 4; "type" 1 with "status" 2 (a one-time task
// that finished) 2; else 0. Type category (GetTypeCateg): "type" 1 gives 0, 2 gives 1, anything
// else -1. The row form reads the same six fields from the row's roles. A missing member, or one
// of another JSON type, reads as false or 0.
//
// ReadCount reads the two counts that the pages send as decimal text ("dayLimit",
// "sizeLimitGB") in either form a server may keep them: an integer, or a text of at most nine
// decimal digits; anything else is the default. SetItemData writes a task record into a row
// item (roles 256 to 287, each from the key of the same name) and the two sort roles; it never
// throws on a hostile record. GUI thread only (the row form reads a model).

#include <QMap>
#include <QModelIndex>
#include <QVariant>
#include <QString>

#include <json/forwards.h>

class QStandardItem;

enum TIME_LAPSE_TASK_ROLE : int
{
    TL_ROLE_CUSTOM_FOLDER_ON = 256,  // "blCustomFolder"
    TL_ROLE_LIMIT_BY_DATE = 257,     // "blLimitByDate"
    TL_ROLE_LIMIT_BY_SIZE = 258,     // "blLimitBySize"
    TL_ROLE_REDUCE_TIME_FACTOR = 259,
    TL_ROLE_ROTATE_FILE = 260,
    TL_ROLE_CAMERA_ID = 261,
    TL_ROLE_CAMERA_NAME = 262,
    TL_ROLE_COMPRESS_FACTOR = 263,
    TL_ROLE_CONFIGURING = 264,
    TL_ROLE_CUSTOM_FOLDER = 265,
    TL_ROLE_DAY_LIMIT = 266,
    TL_ROLE_DELETED = 267,
    TL_ROLE_DETECT_MODE = 268,
    TL_ROLE_ENABLED = 269,
    TL_ROLE_MIGRATING = 270,
    TL_ROLE_ID = 271,
    TL_ROLE_NAME = 272,
    TL_ROLE_OCCUPIED_SIZE = 273,
    TL_ROLE_PROGRESS_PERCENT = 274,
    TL_ROLE_REC_END_TIME = 275,
    TL_ROLE_REC_START_TIME = 276,
    TL_ROLE_REDUCED_COMPRESS_FACTOR = 277,
    TL_ROLE_REDUCED_COMP_TYPE = 278,
    TL_ROLE_SCHEDULE = 279,
    TL_ROLE_SIZE_LIMIT_GB = 280,
    TL_ROLE_STATUS = 281,
    TL_ROLE_STORAGE_AVAILABLE = 282,
    TL_ROLE_STORAGE_PATH = 283,
    TL_ROLE_STREAM_PROF_TYPE = 284,
    TL_ROLE_TRUNCATE_MINUTE = 285,
    TL_ROLE_TYPE = 286,
    TL_ROLE_VIDEO_SMOOTH = 287,
    // The row's detail lines are shown (view state, not from the record).
    TL_ROLE_EXPANDED = 288,
    TL_ROLE_SORT_ID = 1466,
    TL_ROLE_SORT_NAME = 1467,
};

class TimeLapseUtils
{
public:
    enum STS_CATEG : int
    {
        STS_ENABLED = 0,
        STS_DISABLED = 1,
        STS_COMPLETED = 2,
        STS_DELETED = 3,
        STS_ABNORMAL = 4,
    };
    static constexpr int kTypeOneTime = 1;
    static constexpr int kTypeSchedule = 2;

    static int GetStsCateg(const Json::Value &task);
    static int GetStsCateg(const QModelIndex &row);
    static int GetTypeCateg(const Json::Value &task);
    // The rule itself, on the six fields.
    static int StsCateg(bool deleted, bool enabled, bool migrating, bool storageAvailable, int status, int type);

    static int ReadCount(const Json::Value &task, const char *key, int defaultValue);
    // Roles 256 to 287 and the two sort roles of a task record.
    static QMap<int, QVariant> ItemRoles(const Json::Value &task);
    static void SetItemData(QStandardItem *item, const Json::Value &task);
};
