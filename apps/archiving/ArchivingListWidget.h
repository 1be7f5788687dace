#pragma once
// The archiving app's task list: the archiving tasks of the signed-in server as painted rows
// (ArchivingListDelegate), grouped by a category tree by status or by task type, narrowed by a
// filter text that matches a task's name or its source server's address, and sorted by name or
// creation time (the order saved on the server as "archive_task"). Above the rows a button bar
// holds the filter box and the view menu on the right, and on the left the list commands: "Add",
// "Delete", the "Edit" menu and the "Enable" menu, which the row menu repeats. The commands are
// enabled by the selection (CommandRule); enabling, disabling and deleting send the selected ids
// to the server, whose pushes then change the rows (a refused command shows the server's error
// and changes nothing). Below the rows the "Applications" tab opens the selected task's
// recordings, its timeline and its bandwidth window.
//
// It asks no server: the global archiving store (BorvArchivingInfo) holds the tasks, and the
// list computes the category counts and the tasks of the chosen entry from it and hands them to
// its category frame as local data (LoadLocalDataCategory, LoadLocalDataRecord). A load whose
// record count equals the row count rewrites the rows in place and keeps the selection;
// otherwise the rows are rebuilt, reusing the rows of tasks still listed. Either way a row is
// written only when its task changed since (the store's revision), and then signals once. From its first fill
// on it follows the store's change signals: a changed or removed task's row is found through the id index and
// rewritten, added or removed at once; the recount that follows (which reloads the entry's
// records) runs once per turn of the event loop, however many tasks a push or a reload brought.
// Rows never carry the source account's password. The speed limit in force is read from each
// task's "bwSchedule" at the server's current half hour (an injectable clock) and refreshed when
// the server's half hour changes, checked every minute. The hint standing for a list without
// tasks is made when it is first shown or asked for, and the category frame with the list when the
// store first holds a task or a getter asks (a window opened over no task shows the hint alone);
// until then the filter, category and sort chosen are kept and the list is loaded with them.
// The view menu's category and sort entries are made with its menu, ticked as the choices made
// before. GUI thread only.

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "core/JsonValuePtr.h"
#include "store/BorvSortInfo.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"
#include "widget/category/BorvCategoryDelegate.h"

struct ArchivingTaskData;
class ArchBatchEditHelper;
class ArchBatchEditWizard;
class ArchivingAppIcon;
class ArchivingEditor;
class ArchivingListDelegate;
class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class ListCutNote;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvProgressWidget;
class BorvRadioMsgWidget;
class BorvRightMenuButton;
class BorvScrollArea;
class BorvTickButton;
class QSignalMapper;
class QSortFilterProxyModel;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class ArchivingListWidget : public QWidget, public BorvCategoryDelegate
{
    Q_OBJECT
public:
    static constexpr int kSpeedLimitTimerMs = 60000;

    explicit ArchivingListWidget(QWidget *parent);
    ~ArchivingListWidget() override;

    // The category counts of the tasks: {"archiving_status": {"-1", "0" .. "4"}} with the
    // status scheme, else {"archiving_type": {"-1", "1", "3"}}; "-1" counts every task that
    // passes the filter.
    // What the counts read of a task, kept per task revision: its status category and type.
    struct TaskKeys
    {
        quint64 revision = 0;
        int categ = 0;
        int type = -1;
    };
    static Json::Value CountCategories(const QMap<int, ArchivingTaskData> &tasks, bool byStatus,
                                       const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    // {"task": [{"id": n}, ...]} naming the tasks of entry n (-1 all) that pass the filter, in
    // id order; "task" is null when none does. By type, entry 1 holds the one-time types and any
    // other entry the tasks of type 3 only. The rows read each task from the archiving store,
    // so the records carry only the id: copying 10,000 full records on every click or push
    // would not fit in a frame.
    static Json::Value RecordsOfEntry(const QMap<int, ArchivingTaskData> &tasks, bool byStatus, int entry,
                                      const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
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
    void RetranslateUi();
    void SelectAbnormalCateg();
    void SetCurrentCateg(const QString &categ);
    void SetSortRole(int role);
    void SetSortOrder(Qt::SortOrder order);
    void UpdateCategoryCount();

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override;

    // The parts, for the app window, the tests and the gallery. The category frame and the list
    // in it are made when the store first holds a task or one of these asks for them.
    BorvCategory *GetCategory();
    BorvCategoryPage *GetCategoryPage();
    BorvMultiSelectListView *GetListView();
    ArchivingListDelegate *GetDelegate();
    QStandardItemModel *GetModel();
    QSortFilterProxyModel *GetProxyModel();
    // Whether the category frame and the list are made yet.
    bool IsListMade() const { return m_category != nullptr; }
    // The hint shown in place of a list without tasks, made when first shown or asked for.
    BorvHintPanel *GetEmptyHint();
    // Says when the server's task list was cut or refused (hidden otherwise).
    ListCutNote *GetCutNote() const { return m_cutNote; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvMenuButton *GetViewMenu() const { return m_viewMenu; }
    BorvButtonBar *GetButtonBar() const { return m_buttonBar; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvMenuButton *GetEditMenu() const { return m_editMenu; }
    BorvButton *GetEditEntry() const { return m_editEntry; }
    BorvButton *GetBatchEntry() const { return m_batchEntry; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    BorvButton *GetEnableEntry() const { return m_enableEntry; }
    BorvButton *GetDisableEntry() const { return m_disableEntry; }
    // The delete dialog, once it was asked for.
    BorvRadioMsgWidget *GetDeleteBox() const;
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
    BorvSortInfo GetSortInfo() const { return m_sortInfo; }
    bool IsEmptyHintShown() const;
    QStandardItem *GetItem(int taskId) const { return m_rows.value(taskId); }
    // Makes the task's row the only selected one, choosing "All Status" (or "All") first when
    // the current entry does not list it; false when no row shows the task.
    bool SelectTask(int taskId);
    // The selected rows' task ids, in the view's order.
    QList<int> GetSelectedIds() const;
    // View-menu entries by name ("status", "type", "name", "time", "asc", "desc"), for checks.
    BorvTickButton *GetMenuEntry(const QString &name) const;

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);

public slots:
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotUpdateFilter(const QString &strFilterText);
    void SlotUpdateTask(int TaskId, const Json::Value &record);
    void SlotRemoveTask(int TaskId);
    void SlotUpdateSpeedLimit();
    void SlotToggleExpList(QModelIndex Index);
    void SlotUpdateButtonStatus();
    // The add-task wizard, also from the empty hint's link.
    void SlotAdd();
    // Edit Batch: the batch edit wizard over the one selected task.
    void SlotBatchEdit();
    // The one selected task's editor (one per task); also a double click and the "Source server
    // changed" link.
    void SlotEdit();
    // Asks how to delete the selected tasks; SlotDel sends the choice.
    void SlotPreDel();
    void SlotDel();
    void SlotCloseConfDelWin();
    // "EnableTask", "DisableTask" or "DeleteTask" for the selected tasks.
    void SlotSendWebApi(const QString &strMethod, int KeepRec = 0);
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
    void UpdateCutNote();
    void InitButtonBar();
    void InitTabPanel();
    void BuildAppHolder();
    void UpdateTabPanel(bool one);
    void SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void InitViewMenu();
    // The view menu's entries, made with its menu; their ticks and texts.
    void BuildViewRows();
    void TickViewRows();
    void RetranslateViewRows();
    void InitStore();
    void InitCategory();
    void InitList();
    // Makes the category frame and the list, worded, and loads them as the choices made so far
    // left them (the first load's mask signals stay quiet, as with a list made with the window).
    void MakeList();
    bool IsByStatus() const;
    static TaskKeys KeysOf(const ArchivingTaskData &task, QHash<int, TaskKeys> *cache);
    void SetItemData(QStandardItem *item, const ArchivingTaskData &task);
    void SetItemData(QStandardItem *item, const Json::Value &record);
    void RebuildRows(const QMap<int, ArchivingTaskData> &tasks, const RecordPtrList &records);
    void UpdateCurSpeedLimits();
    void UpdateEmptyStyle();
    void UpdateCategEmptyStyle();
    void ScheduleRecount();
    void ConnectStore();

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_editMenu = nullptr;
    BorvButton *m_editEntry = nullptr;
    BorvButton *m_batchEntry = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    BorvButton *m_enableEntry = nullptr;
    BorvButton *m_disableEntry = nullptr;
    QSignalMapper *m_enableMapper = nullptr;
    QPointer<BorvRadioMsgWidget> m_delBox;
    BorvScrollArea *m_appScroll = nullptr;
    QWidget *m_appHolder = nullptr;
    ArchBatchEditHelper *m_batchHelper = nullptr;
    QPointer<BorvProgressWidget> m_progress;
    QList<ArchivingAppIcon *> m_appIcons;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvRightMenuButton *m_categMenu = nullptr;
    BorvRightMenuButton *m_sortMenu = nullptr;
    BorvTickButton *m_statusEntry = nullptr;
    BorvTickButton *m_typeEntry = nullptr;
    BorvTickButton *m_nameEntry = nullptr;
    BorvTickButton *m_timeEntry = nullptr;
    BorvTickButton *m_ascEntry = nullptr;
    BorvTickButton *m_descEntry = nullptr;
    // The category the view menu's entries tick (kept while they are not made); the sort
    // entries tick m_sortInfo.
    QString m_tickedCateg = QStringLiteral("archiving_status");

    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    ArchivingListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    ListCutNote *m_cutNote = nullptr;

    QHash<int, QPointer<ArchivingEditor>> m_editors;
    QHash<int, QStandardItem *> m_rows;
    QHash<int, TaskKeys> m_keys;
    // The task revision each row was last written from.
    QHash<int, quint64> m_revisions;
    QString m_filter;
    BorvSortInfo m_sortInfo;
    QTimer *m_speedTimer = nullptr;
    QTimer *m_recountTimer = nullptr;
    int m_lastDay = -1;
    int m_lastSlot = -1;
    bool m_storeConnected = false;
    // Set while MakeList loads the list for the first time.
    bool m_firstLoad = false;
    bool m_rebuilt = false;
    std::function<QDateTime()> m_clock;
};
