#pragma once
// The snapshot app's shared names: the kinds of snapshot change that windows tell one another
// (AppSignaler::SigSnapshotChanged, whose enumeration the desktop layer only declares), the item
// data roles of a snapshot row, the list's commands and delete confirmations, and the user's
// snapshot operations.

#include "desktop/Privilege.h"
#include "store/PrivUtils.h"

// The value of a list command is also the change it announces.
enum SNAPSHOT_ACTION_TYPE : int
{
    SNAPSHOT_ACTION_DELETE = 0,           // by ids ("objList")
    SNAPSHOT_ACTION_LOCK = 1,             // by ids
    SNAPSHOT_ACTION_UNLOCK = 2,           // by ids
    SNAPSHOT_ACTION_DELETE_ALL = 3,
    SNAPSHOT_ACTION_LOCK_ALL = 4,
    SNAPSHOT_ACTION_UNLOCK_ALL = 5,
    SNAPSHOT_ACTION_DELETE_RANGE = 6,     // within "from" and "to" (UTC seconds)
    SNAPSHOT_ACTION_LOCK_RANGE = 7,
    SNAPSHOT_ACTION_UNLOCK_RANGE = 8,
    SNAPSHOT_ACTION_REFRESH = 9,          // the list was refreshed (announced only)
};

// What a snapshot row holds (SnapshotListWidget fills them, the painters read them).
enum SNAPSHOT_ROLE : int
{
    SNAPSHOT_ROLE_PICTURE = 1,            // Qt::DecorationRole: the thumbnail pixmap
    SNAPSHOT_ROLE_CAM_NAME = 257,
    SNAPSHOT_ROLE_DISPLAY_TIME = 258,     // UTC seconds
    SNAPSHOT_ROLE_DISPLAY_TEXT = 259,
    SNAPSHOT_ROLE_LOCKED = 260,
    SNAPSHOT_ROLE_WIDTH = 261,
    SNAPSHOT_ROLE_HEIGHT = 262,
    SNAPSHOT_ROLE_RESOLUTION = 263,       // the pattern "%1x%2"
    SNAPSHOT_ROLE_BYTE_SIZE = 264,
    SNAPSHOT_ROLE_ID = 265,
    SNAPSHOT_ROLE_MODIFIED_CNT = 266,
    SNAPSHOT_ROLE_FILE_NAME = 267,
    SNAPSHOT_ROLE_RECORD_ID = 268,
    SNAPSHOT_ROLE_CREATED_TIME = 269,
    SNAPSHOT_ROLE_VIDEO_TIME = 270,
};

// The confirmation shown before a delete.
enum SNAPSHOT_DELETE_MSG_TYPE : int
{
    SNAPSHOT_DELETE_MSG_SELECTED = 0,
    SNAPSHOT_DELETE_MSG_CATEGORY = 1,
    SNAPSHOT_DELETE_MSG_ALL = 2,
    SNAPSHOT_DELETE_MSG_ALL_FILTERED = 3,
};

namespace SnapshotOper {

const PRIV_OPER_SETTING kView = Privilege::PRIV_OPER_VIEW_SNAPSHOT;
const PRIV_OPER_SETTING kChange = Privilege::PRIV_OPER_EDIT_SNAPSHOT;
const PRIV_OPER_SETTING kDownload = Privilege::PRIV_OPER_DOWNLOAD_SNAPSHOT;
const PRIV_OPER_SETTING kLock = Privilege::PRIV_OPER_LOCK_SNAPSHOT;
const PRIV_OPER_SETTING kDelete = Privilege::PRIV_OPER_DELETE_SNAPSHOT;

}  // namespace SnapshotOper

namespace SnapshotApi {

// "BORV.Vantory.SnapShot", version 1 for every method.
inline const char *Name()
{
    return "BORV.Vantory.SnapShot";
}
constexpr int kVersion = 1;

}  // namespace SnapshotApi
