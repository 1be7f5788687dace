#pragma once
// The task list's rules apart from its widgets: a row's roles written from a task record and the
// window's server (VATaskRoles.h; the camera fields from the sources store), the toolbar's
// states for a selection and the user's privileges, and the limit of four active tasks.
//
// Active tasks are those not deleted that are enabled or being adjusted in the server's
// simulator: a deleted task runs nowhere, so it takes no place under the limit whatever its
// stored "enable" says (the server's refusal stays the authority). GUI thread only.

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <json/json.h>

class QStandardItem;

namespace VATaskRules {

constexpr int kMaxActiveTasks = 4;
// The server's refusal of a task past the limit.
constexpr int kLimitErrorCode = 543;
// Privilege operations: editing, enabling, disabling and resetting; adding and deleting.
constexpr int kOperEdit = 30;
constexpr int kOperAddDelete = 31;
// The sort roles of the list: creation time (the task id) and name.
constexpr int kSortRoleCreation = 1466;
constexpr int kSortRoleName = 1467;

// Writes the row's basic and parameter roles from the task record of server crvId (0: host).
void FillItem(QStandardItem *item, const Json::Value &task, int crvId);
// The stream text of a camera's stream list for a task's stream profile: "1920x1080, 15FPS",
// the resolution alone without a frame rate, empty without a matching stream.
QString StreamText(const Json::Value &streams, int profile);

// What the toolbar reads of a selected row.
struct Row
{
    bool deleted = false;
    bool enabled = true;
    int transient = 0;
    int ownerApp = 0;
    int analyzeType = -1;
};
Row RowOf(const QModelIndex &index);

struct ButtonStates
{
    bool add = false;
    bool del = false;
    bool edit = false;
    bool enable = false;
    bool disable = false;
    bool enableMenu = false;
    bool reset = false;
    // A selected task the system added ("owner_app" 1) before the first deleted one.
    bool systemTask = false;
};
// The states for the selected rows, in selection order.
ButtonStates GetButtonStates(const QList<Row> &selected, bool op30, bool op31);

// Whether adding or enabling `added` tasks would take the list's active tasks past the limit.
bool IsExceedEnabledLimitAfterOper(const QList<Row> &rows, int added);
// "Neuravue currently supports 4 active tasks. ..."
QString GetMaxTaskMsgString();
// The text of a refused task command or save: the server's error text, with the limit's "{0}"
// filled only for the limit's code (another text's "{0}" is not the limit).
QString ActionErrorText(const Json::Value &reply);
// The names of the merge-counting groups (in the map's order) that lose a member when the tasks
// `ids` (decimal texts) are deleted and keep fewer than two; a group none of them is in is not
// named, whatever its size.
QStringList GroupsLeftTooSmall(const QMap<int, Json::Value> &groups, const QStringList &ids);
// Names as a person reads a list of them in a sentence: "Entrances, Lobby".
QString NamesForReading(const QStringList &names);

}  // namespace VATaskRules
