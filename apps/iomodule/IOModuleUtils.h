#pragma once
// One port event of the I/O module history in a list row: the item roles that carry a history
// record (IOMODULE_HISTORY_ROLE), the writing of a record into them, and the row's texts.
//
// Contract: a record is outside input. Each role holds its member when the member has the
// role's type (integers for ids, times and kinds, text for names), else an invalid variant; a
// row filled again from a pushed record loses the roles its record lacks. A non-empty snapshot
// is decoded (at most IntercomUtils::kMaxSnapshotChars of Base64, at most kMaxSnapshotSide
// pixels a side) and stored as a picture; one that does not decode leaves a null picture, so
// the row still offers its recording. GUI thread only (pictures).

#include <QString>

#include <json/json.h>

class QStandardItem;

enum IOMODULE_HISTORY_ROLE : int
{
    IOMOD_HIST_ROLE_PORT_NAME = 256,
    IOMOD_HIST_ROLE_MODULE_NAME = 257,
    IOMOD_HIST_ROLE_EVENT_TYPE = 258,
    IOMOD_HIST_ROLE_ACTIVE_TIME = 259,
    IOMOD_HIST_ROLE_PORT_TYPE = 260,
    IOMOD_HIST_ROLE_TIMESTAMP = 261,
    IOMOD_HIST_ROLE_ID = 262,
    IOMOD_HIST_ROLE_SERVER_ID = 263,
    IOMOD_HIST_ROLE_SNAPSHOT = 264,
    IOMOD_HIST_ROLE_PAIRED_CAM_SERVER_ID = 265,
    IOMOD_HIST_ROLE_PAIRED_CAM_ID = 266,
    IOMOD_HIST_ROLE_PAIRED_CAM_ID_ON_REC = 267,
};

class IOModuleUtils
{
public:
    // Port kinds and event types of a history record.
    static constexpr int kPortOutput = 1;
    static constexpr int kPortInput = 3;

    static void SetHistoryItemData(QStandardItem *item, const Json::Value &record);
    // "Activated" for event types 1 and 3, "Deactivated" for 2 and 4, empty otherwise.
    static QString EventText(int type);
    // "Digital Output" for port kind 1, "Digital Input" for 3, empty otherwise.
    static QString PortTypeText(int portType);
    // The title's port and module: "<port>(<module>)".
    static QString PortTitle(const QString &port, const QString &module);
};
