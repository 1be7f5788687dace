#pragma once
// The archiving app's task list: the archiving tasks of the signed-in server as painted rows
// (ArchivingListDelegate), on the frame of BorvTaskListWidget: grouped by status or by task
// type, narrowed by a filter text that matches a task's name or its source server's address,
// and sorted by name or creation time (the order kept as "archive_task"). On the left of the
// button bar the list commands: "Add", "Delete", the "Edit" menu and the "Enable" menu, which the
// row menu repeats. The commands are enabled by the selection (CommandRule); enabling, disabling
// and deleting send the selected ids to the server, whose pushes then change the rows (a refused
// command shows the server's error and changes nothing). Below the rows the "Applications" tab
// opens the selected task's recordings, its timeline and its bandwidth window.
//
// It asks no server for its rows: the global archiving store (BorvArchivingInfo) holds the
// tasks, and the list computes the category counts and the tasks of the chosen entry from it.
// From its first fill on it follows the store's change signals: a changed or removed task's row
// is found through the id index and rewritten, added or removed at once; the recount that
// follows runs once per turn of the event loop, however many tasks a push or a reload brought.
// Rows never carry the source account's password. The speed limit in force is read from each
// task's "bwSchedule" at the server's current half hour (an injectable clock) and refreshed when
// the server's half hour changes, checked every minute. The hint standing for a list without
// tasks is made when it is first shown or asked for. GUI thread only.

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "widget/category/BorvTaskListWidget.h"

struct ArchivingTaskData;
struct ArchivingTaskKey;
class ArchBatchEditHelper;
class ArchBatchEditWizard;
class ArchivingAppIcon;
class ArchivingEditor;
class ArchivingListDelegate;
class BorvHintPanel;
class BorvListDelegate;
class BorvMenuButton;
class BorvProgressWidget;
class BorvScrollArea;
class QStandardItem;
class QTimer;

class ArchivingListWidget : public BorvTaskListWidget
{
    Q_OBJECT
public:
    static constexpr int kSpeedLimitTimerMs = 60000;

    explicit ArchivingListWidget(QWidget *parent);
    ~ArchivingListWidget() override;

    // The category counts of the tasks: {"archiving_status": {"-1", "0" .. "4"}} with the
    // status scheme, else {"archiving_type": {"-1", "1", "3"}}; "-1" counts every task that
    // passes the filter.
    // What the counts read of a task, kept per task revision (TaskKeys): its status category
    // and its type.
    static Json::Value CountCategories(const QMap<int, ArchivingTaskData> &tasks, bool byStatus,
                                       const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    // The same counts of every task from the store's keys (no filter).
    static Json::Value CountCategories(const QVector<ArchivingTaskKey> &keys, bool byStatus);
    // The ids of the tasks of entry n (-1 all) that pass the filter, in id order. By type, entry
    // 1 holds the one-time types and any other entry the tasks of type 3 only. The rows read each
    // task from the archiving store.
    static QList<int> IdsOfEntry(const QMap<int, ArchivingTaskData> &tasks, bool byStatus, int entry,
                                 const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    // The same ids of every task from the store's keys (no filter).
    static QList<int> IdsOfEntry(const QVector<ArchivingTaskKey> &keys, bool byStatus, int entry);
    // An empty filter accepts every task; else the name or the record's "hostname" contains it,
    // ignoring case.
    static bool IsFilterTextBarAccepted(const ArchivingTaskData &task, const QString &filter);
    // The slot of a moment in the weekly schedule text: day (Sunday 0) x 48 + half hour.
    static int ScheduleIndex(const QDateTime &time);
    // The speed limit at that moment: slot value 2 limit 1, 3 limit 2, anything else (a missing
    // or other character too) "Unlimited".
    static QString SpeedLimitText(const QDateTime &time, const QString &bwSchedule, int limit1, int limit2);
    // Writes every role of a task row from its record (never its password).
    static QMap<int, QVariant> ItemRoles(const Json::Value &record, const QDateTime &now);
    // Writes those roles into an item that is in no model yet (no change signals).
    static void FillItem(QStandardItem *item, const Json::Value &record, const QDateTime &now);

    // Which commands a selection allows. Empty or holding a migrating task: none; holding a
    // deleted task: Delete alone; else Delete, the Enable menu unless a task is a completed
    // one-time task (Enable when a task is disabled, Disable when one is enabled), Edit for one
    // task that is not being configured, Edit Batch when also IsEnableBtnBatchEdit holds.
    struct CommandStates
    {
        bool del = false;
        bool editMenu = false;
        bool edit = false;
        bool batch = false;
        bool enableMenu = false;
        bool enable = false;
        bool disable = false;
        bool operator==(const CommandStates &o) const
        {
            return del == o.del && editMenu == o.editMenu && edit == o.edit && batch == o.batch &&
                   enableMenu == o.enableMenu && enable == o.enable && disable == o.disable;
        }
    };
    // Reads the rows' roles; only the batch check (one row) asks the archiving store.
    static CommandStates CommandRule(const QModelIndexList &rows);
    // The store knows the task, which is neither deleted nor migrating, and another task that
    // is neither either (a batch edit copies the task's settings onto others).
    static bool IsEnableBtnBatchEdit(int taskId);
    // {"id": the ids as decimal text joined with ","}, and for "DeleteTask" "keepRec".
    static Json::Value CommandParams(const QString &method, const QList<int> &ids, int keepRec);

    // The server's current time; TimeInfo's by default.
    void SetServerClock(std::function<QDateTime()> clock);
    void RetranslateUi() override;
    void SelectAbnormalCateg();

    CompareFn GetCompareFunc() override;

    // The parts, for the app window, the tests and the gallery (and the frame's, which the
    // getters make with the list).
    ArchivingListDelegate *GetDelegate();
    // The hint shown in place of a list without tasks, made when first shown or asked for.
    BorvHintPanel *GetEmptyHint();
    BorvMenuButton *GetEditMenu() const { return m_editMenu; }
    QPushButton *GetEditEntry() const { return m_editEntry; }
    QPushButton *GetBatchEntry() const { return m_batchEntry; }
    // The launch icons: recordings, timeline, bandwidth control; and the widget holding them.
    // They are made when one task is first selected (or asked for here): until then the tab
    // shows its empty look without them.
    const QList<ArchivingAppIcon *> &GetAppIcons();
    QWidget *GetAppHolder();
    // The batch edit helper and the progress box, once a job was followed.
    ArchBatchEditHelper *GetBatchHelper() const { return m_batchHelper; }
    BorvProgressWidget *GetProgressBox() const;
    // The editor open for a task, if any.
    ArchivingEditor *GetOpenEditor(int taskId) const;
    QTimer *GetSpeedLimitTimer() const { return m_speedTimer; }
    // Makes the task's row the only selected one, choosing "All Status" (or "All") first when
    // the current entry does not list it; false when no row shows the task.
    bool SelectTask(int taskId);

public slots:
    void SlotUpdateTask(int TaskId, const Json::Value &record);
    void SlotRemoveTask(int TaskId);
    void SlotUpdateSpeedLimit();
    void SlotUpdateButtonStatus() override;
    // The add-task wizard, also from the empty hint's link.
    void SlotAdd() override;
    // Edit Batch: the batch edit wizard over the one selected task.
    void SlotBatchEdit();
    // The one selected task's editor (one per task); also a double click and the "Source server
    // changed" link.
    void SlotEdit() override;
    void SlotPreDel() override;
    // "EnableTask", "DisableTask" or "DeleteTask" for the selected tasks.
    void SlotSendWebApi(const QString &strMethod, int KeepRec = 0) override;
    // Follows the batch edit job pid with the progress box; SlotCloseProgress closes the box
    // 300 ms later, and a job given up for want of progress also says "The operation failed.".
    void SlotBatchProcessStart(int BatchProcessId);
    void SlotCloseProgress();
    // The one selected task's recordings, timeline (archive mode) and bandwidth window.
    void SlotLaunchRecApp();
    void SlotLaunchTimelineApp();
    void SlotLaunchBandwidthApp();

public:
    // The task's open editor brought forward, or a new one (on the Storage tab when its storage
    // is unavailable); null for a deleted or migrating task.
    ArchivingEditor *OpenEditor(int taskId);
    ArchBatchEditWizard *OpenBatchWizard(int taskId);

private:
    bool HasTasks() const override;
    Json::Value Counts(bool byStatus) override;
    QList<int> Ids(bool byStatus, int entry) override;
    bool IsRefused() const override;
    void UpdateCutNote() override;
    RowFill RowFiller() override;
    void ConnectCache() override;
    void AfterLoad() override;
    BorvHintPanel *EmptyHint() override { return GetEmptyHint(); }
    void AfterEmptyStyle(bool none) override;
    BorvListDelegate *MakeDelegate() override;
    void InitListExtras() override;
    void PageButtonClicked(int button) override;

    void InitButtonBar();
    void InitTabPanel();
    void BuildAppHolder();
    void UpdateTabPanel(bool one);
    void SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner) override;
    static TaskKeys KeysOf(const ArchivingTaskData &task, QHash<int, TaskKeys> *cache);
    static bool IsInEntry(bool byStatus, int entry, int status, int type);
    static Json::Value CountsOf(bool byStatus, int all, const QVector<TaskKeys> &keys);
    QMap<int, QVariant> RolesOf(const Json::Value &record) const;
    void UpdateCurSpeedLimits();

    BorvMenuButton *m_editMenu = nullptr;
    QPushButton *m_editEntry = nullptr;
    QPushButton *m_batchEntry = nullptr;
    BorvScrollArea *m_appScroll = nullptr;
    QWidget *m_appHolder = nullptr;
    ArchBatchEditHelper *m_batchHelper = nullptr;
    QPointer<BorvProgressWidget> m_progress;
    QList<ArchivingAppIcon *> m_appIcons;
    ArchivingListDelegate *m_delegate = nullptr;
    QHash<int, QPointer<ArchivingEditor>> m_editors;
    QTimer *m_speedTimer = nullptr;
    int m_lastDay = -1;
    int m_lastSlot = -1;
    bool m_storeConnected = false;
    std::function<QDateTime()> m_clock;
};
