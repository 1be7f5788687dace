#pragma once
// The frame of a task list whose tasks a process-wide cache holds (the archiving tasks, the
// time-lapse tasks): card rows in a category frame whose tree groups them by status or by task
// type, narrowed by a filter text and sorted by name or creation time, the order kept per user
// on the connected host under the list's module name. The base holds the button bar's right
// group (the filter box and the view menu, whose "Category" and "Sort by" rows are made with the
// menu), the commands both lists have ("Add", "Delete", the "Enable" menu) and the sending of a
// task command, the category frame with one page of rows, the empty hint's place, the cut note,
// the local counts and records handed to the frame, the rows written from the cache, the recount
// once per turn of the event loop, the selection and the delete question; a subclass gives its
// cache, its counts, its roles, its other commands, the replies and its texts.
//
// Contract: a load's rows are the ids of the entry's tasks, read from the cache when the frame
// asks for the entry's records (the frame's store is handed an empty list: its check of 10,000
// records the list made itself would cost a frame); each row is written from the
// cache's task, and only when the task's revision changed since (revision 0, a task the cache
// does not hold, is always written). A load whose ids are those of the rows rewrites them in
// place (selection and expansion stay); any other rebuilds the rows, reusing those of tasks still
// listed. A rebuild puts its rows in kFillStepRows a turn of the event loop, the first step in the
// load's own turn (sorted and unmasked there); the rows of tasks a push wrote meanwhile are not
// made twice, a newer load drops what is left of an older one, and the first row becomes current
// (when none is selected) once the last rows are in. The category frame and the list in it are
// made when the cache first holds a task or a getter asks; until then the filter, category and
// sort chosen are kept and the list is loaded with them. A sort choice sorts the rows shown
// again in place, loading nothing (the selection and the scroll place stay). GUI thread only.

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include <json/json.h>

#include "core/JsonValuePtr.h"
#include "store/BorvSortInfo.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvListDelegate;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvRadioMsgWidget;
class BorvRightMenuButton;
class BorvTickButton;
class Destructible;
class ListCutNote;
class QSortFilterProxyModel;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class RowsByTurns;

class BorvTaskListWidget : public QWidget, public BorvCategoryDelegate
{
    Q_OBJECT
public:
    // What the counts and rows read of a task, kept per task revision.
    struct TaskKeys
    {
        quint64 revision = 0;
        int status = 0;
        int type = -1;
    };
    // The keys of a task (id, revision, data), from the cache when its revision is known there,
    // else made and kept; a task of revision 0 is not the cache's and is never kept.
    template <class Task, class Make>
    static TaskKeys KeysOfTask(const Task &task, QHash<int, TaskKeys> *cache, Make make);
    // {"id": the ids as decimal text joined with ","}, and "keepRec" for "DeleteTask" (with
    // keepRecAlways for every method, 0 but for "DeleteTask").
    static Json::Value CommandParamsOf(const QString &method, const QList<int> &ids, int keepRec, bool keepRecAlways);
    // {categ: {"-1": all, "<entry>": count, ...}}: the counts of a category's entries.
    static Json::Value CountsJson(const char *categ, int all, std::initializer_list<std::pair<int, int>> counts);
    // The ids of the tasks of the map that pass, in id order.
    template <class Task, class Pass>
    static QList<int> TaskIds(const QMap<int, Task> &tasks, Pass pass);

    // What tells the lists apart in the frame.
    struct Setup
    {
        const char *statusCateg;
        const char *typeCateg;
        // The entries the count reply must hold, by status and by type, comma-separated.
        const char *statusKeys;
        const char *typeKeys;
        const char *sortModule;
        const char *listApi;
        int maxRecords;  // 0: any number
        int idRole;
        int expandedRole;
        bool pageTab;        // the category page's tab panel
        bool frameWhenMade;  // the frame shows as soon as it is made, before its first load
    };
    ~BorvTaskListWidget() override;

    // Rows a turn of the event loop puts in while a load rebuilds the list: about a frame's work.
    static constexpr int kFillStepRows = 250;

    virtual void RetranslateUi();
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

    // The parts, for the app window, the tests and the gallery. The category frame and the list
    // in it are made when the cache first holds a task or one of these asks for them.
    BorvCategory *GetCategory() const;
    BorvCategoryPage *GetCategoryPage() const;
    BorvMultiSelectListView *GetListView() const;
    QStandardItemModel *GetModel() const;
    QSortFilterProxyModel *GetProxyModel() const;
    // Whether the category frame and the list are made yet.
    bool IsListMade() const { return m_category != nullptr; }
    // Whether a load's rows are still going in; CompleteFill puts the rest in at once.
    bool IsFilling() const;
    void CompleteFill();
    // Says when the server's task list was cut or refused (hidden otherwise).
    ListCutNote *GetCutNote() const { return m_cutNote; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvMenuButton *GetViewMenu() const { return m_viewMenu; }
    BorvButtonBar *GetButtonBar() const { return m_buttonBar; }
    // The commands both lists have: "Add", "Delete", and the "Enable" menu with its "Enable" and
    // "Disable" rows.
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    // The delete question, once it was asked.
    BorvRadioMsgWidget *GetDeleteBox() const;
    BorvSortInfo GetSortInfo() const { return m_sortInfo; }
    bool IsEmptyHintShown() const;
    QStandardItem *GetItem(int taskId) const { return m_rows.value(taskId); }
    // The selected rows' task ids, in selection order.
    QList<int> GetSelectedIds() const;
    // View-menu entries by name ("status", "type", "name", "time", "asc", "desc").
    BorvTickButton *GetMenuEntry(const QString &name) const;

signals:
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    // A load began and ended (not for the first load of a list made with its window).
    void SigMaskAll();
    void SigUnmaskAll();

public slots:
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotUpdateFilter(const QString &strFilterText);
    void SlotToggleExpList(QModelIndex Index);
    virtual void SlotUpdateButtonStatus() = 0;
    virtual void SlotAdd() = 0;
    virtual void SlotEdit() = 0;
    // Asks how to delete the selected tasks; SlotDel sends the choice.
    virtual void SlotPreDel() = 0;
    // Sends "DeleteTask" with the choice of the delete question ("keep" the second), and closes it.
    void SlotDel();
    // Removes tasks already marked deleted: "DeleteTask" dropping what they kept.
    void SlotDelAllDeleted();
    void SlotCloseConfDelWin();
    virtual void SlotSendWebApi(const QString &strMethod, int KeepRec = 0) = 0;

protected:
    // serverId: the server whose tasks the list shows (its store asks it, its sort choice is
    // kept for the user on the connected host).
    BorvTaskListWidget(QWidget *parent, const Setup &setup, int serverId);

    // The cache's tasks, for the counts and the rows: whether it holds one, its counts and
    // records of an entry, and whether it is still loading (then the frame is left waiting).
    virtual bool HasTasks() const = 0;
    virtual Json::Value Counts(bool byStatus) = 0;
    virtual QList<int> Ids(bool byStatus, int entry) = 0;
    virtual bool IsLoadingTasks() const { return false; }
    // Whether the cache's last load was refused (the cut note says why nothing shows).
    virtual bool IsRefused() const = 0;
    virtual void UpdateCutNote() = 0;
    // The rows of a load: the filler holds the cache's tasks as the load began and writes the row
    // of a task it holds (false for one it does not).
    using RowFill = std::function<bool(QStandardItem *item, int taskId)>;
    virtual RowFill RowFiller() = 0;
    // Writes a row from a task's roles, unless it was written from that revision already; an
    // item in the model is written with one change signal, keeping its expanded flag.
    void WriteRow(QStandardItem *item, int taskId, quint64 revision, const std::function<QMap<int, QVariant>()> &roles);
    // A pushed task: its row written (added when new) from the roles, then a recount.
    void UpdateRowOf(int taskId, quint64 revision, const std::function<QMap<int, QVariant>()> &roles);
    // A task gone: its row removed, then a recount; false when no row showed it.
    bool RemoveRowOf(int taskId);
    void ScheduleRecount();
    // The cache's change signals, connected once, from the first load on.
    virtual void ConnectCache() = 0;
    // After a load was shown.
    virtual void AfterLoad() {}
    // The hint standing for a list without tasks (made when first asked for by a subclass that
    // makes it late).
    virtual BorvHintPanel *EmptyHint() = 0;
    BorvHintPanel *MakeEmptyHint();
    // After the empty hint or the frame was chosen (none: the hint shows).
    virtual void AfterEmptyStyle(bool none) { Q_UNUSED(none); }
    // The list's own parts, made with the list: its row painter and its list view's context menu.
    virtual BorvListDelegate *MakeDelegate() = 0;
    virtual void InitListExtras() = 0;
    virtual void PageButtonClicked(int button) = 0;

    // Makes the category frame and the list, worded, and loads them as the choices made so far
    // left them (unless quiet is false, the first load's mask signals stay quiet, as with a list
    // made with its window).
    void MakeList(bool quiet = true);
    void UpdateEmptyStyle();
    void UpdateCategEmptyStyle();
    bool IsByStatus() const;
    QModelIndexList SelectedRows() const;
    // Asks how to delete the selected tasks (deleting the files, or keeping them): the question
    // is made once, with these texts.
    void AskDelete(int question, int removeText, int keepText);
    // A button on the left of the bar, after those added before, calling the slot when clicked.
    BorvButton *AddBarButton(void (BorvTaskListWidget::*slot)());
    // The "Enable" menu on the left of the bar: its rows send "EnableTask" and "DisableTask".
    void AddEnableMenu();
    // Sends a task command of the list's API to the server (0: the host); the reply goes to
    // SendCmdBack. The request id.
    int SendTaskCommand(const QString &method, int serverId, const Json::Value &params);
    virtual void SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner) = 0;

    Setup m_setup;
    int m_serverId = 0;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    ListCutNote *m_cutNote = nullptr;
    QPointer<BorvRadioMsgWidget> m_delBox;
    QHash<int, QStandardItem *> m_rows;
    QHash<int, TaskKeys> m_keys;
    QString m_filter;
    BorvSortInfo m_sortInfo;
    // Set while MakeList loads the list for the first time.
    bool m_firstLoad = false;

private:
    void InitViewMenu();
    // The view menu's category and sort rows, made with the menu, ticked as the choices made so
    // far.
    void BuildViewRows();
    void TickViewRows();
    void RetranslateViewRows();
    void InitStore();
    void InitCategory();
    void InitList();
    void RebuildRows(const QList<int> &ids, const RowFill &fill);
    // The next kFillStepRows rows of the rebuild; after the last, FinishLoad.
    void FillStep();
    void StopFill();
    // What a load does once all its rows are in.
    void FinishLoad();
    void SaveSort();

    BorvRightMenuButton *m_categMenu = nullptr;
    BorvRightMenuButton *m_sortMenu = nullptr;
    BorvTickButton *m_statusEntry = nullptr;
    BorvTickButton *m_typeEntry = nullptr;
    BorvTickButton *m_nameEntry = nullptr;
    BorvTickButton *m_timeEntry = nullptr;
    BorvTickButton *m_ascEntry = nullptr;
    BorvTickButton *m_descEntry = nullptr;
    // The category the view menu ticks, also before its rows are made.
    QString m_shownCateg;
    QTimer *m_recountTimer = nullptr;
    // The task revision each row was last written from.
    QHash<int, quint64> m_revisions;
    bool m_rebuilt = false;
    // The ids of the entry asked for, until its load is shown.
    QList<int> m_loadIds;
    // The rebuild going in: its ids, the next one, its filler and the old rows it may reuse.
    std::unique_ptr<RowsByTurns> m_turns;
    QList<int> m_fillIds;
    RowFill m_fill;
    QHash<int, QStandardItem *> m_fillPool;
};

template <class Task, class Make>
BorvTaskListWidget::TaskKeys BorvTaskListWidget::KeysOfTask(const Task &task, QHash<int, TaskKeys> *cache, Make make)
{
    if (cache && task.revision != 0) {
        const auto known = cache->constFind(task.id);
        if (known != cache->constEnd() && known.value().revision == task.revision) {
            return known.value();
        }
    }
    TaskKeys keys = make(task);
    keys.revision = task.revision;
    if (cache) {
        cache->insert(task.id, keys);
    }
    return keys;
}

template <class Task, class Pass>
QList<int> BorvTaskListWidget::TaskIds(const QMap<int, Task> &tasks, Pass pass)
{
    QList<int> ids;
    ids.reserve(tasks.size());
    for (const Task &task : tasks) {
        if (pass(task)) {
            ids.append(task.id);
        }
    }
    return ids;
}
