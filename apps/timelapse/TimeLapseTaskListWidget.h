#pragma once
// The "Task" tab of the time-lapse app: the time-lapse tasks of the window's server as card rows
// (TimeLapseTaskListDelegate) in a category frame whose tree groups them by status or by task
// type, narrowed by a filter text on the task name and sorted by name or creation time (the
// order saved per user as "timelapse_task"). The button bar adds a task (wizard), edits one
// (editor, at most one per task), enables, disables and deletes the selected tasks.
//
// It asks no server for its rows: the time-lapse task cache (BorvTimeLapseInfo) holds them, and
// the list computes the counts and the tasks of the chosen entry from it as local data. The
// records it hands the frame name their task only; each row is written from the cache's task,
// and only when the task's revision changed since, so that a reload of 10,000 unchanged tasks
// writes nothing. A load whose ids are those of the rows rewrites them in place (selection and
// expanded state stay); any other rebuilds the rows. From its first load on it follows the
// cache's change signals; the recount they ask for runs once per turn of the event loop. The
// category frame and the list in it are made when the cache first holds a task of the server or a
// getter asks (a window opened over no task shows the hint alone, following the cache from then);
// until then the filter, category and sort chosen are kept and the list is loaded with them.
//
// "EnableTask", "DisableTask" and "DeleteTask" are the only requests it sends. Their reply is
// read: a refusal is shown with the server's error text. Either way the window is unmasked and,
// for a server other than the host, the cache fetches the tasks again (the host's changes come
// as pushes). GUI thread only.

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "core/JsonValuePtr.h"
#include "store/BorvSortInfo.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class ListCutNote;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvRadioMsgWidget;
class BorvRightMenuButton;
class BorvTickButton;
class Destructible;
class QSortFilterProxyModel;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class TimeLapseEditor;
class TimeLapseTaskInfo;
class TimeLapseTaskListDelegate;
class TimeLapseWizard;

class TimeLapseTaskListWidget : public QWidget, public BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kOperEdit = 61;
    static constexpr int kOperAdd = 62;

    explicit TimeLapseTaskListWidget(QWidget *parent);
    ~TimeLapseTaskListWidget() override;

    // What the counts and rows read of a task, kept per task revision.
    struct TaskKeys
    {
        quint64 revision = 0;
        int status = 0;
        int type = -1;
    };
    // {"timelapse_status": {"-1", "0" .. "4"}} by status, else {"timelapse_type": {"-1", "0",
    // "1"}}; "-1" counts every task whose name contains the filter (ignoring case).
    static Json::Value CountCategories(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus,
                                       const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    // {"task": [{"id": n}, ...]}: the tasks of entry n (-1 all) that pass the filter, in id order.
    static Json::Value RecordsOfEntry(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus, int entry,
                                      const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    static bool IsFilterAccepted(const TimeLapseTaskInfo &task, const QString &filter);
    // The parameters of a task command: {"id": "3,1,7", "keepRec": n}; keepRec is 0 but for
    // "DeleteTask".
    static Json::Value CommandParams(const QString &method, const QList<int> &ids, int keepRec);

    int GetServerId() const { return m_serverId; }
    void RetranslateUi();
    void SetCurrentCateg(const QString &categ);
    void SetSortRole(int role);
    void SetSortOrder(Qt::SortOrder order);
    void UpdateCategoryCount();
    QString GetHelpIndex() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override;

    // The parts, for the app window, the tests and the gallery.
    // The category frame and the list in it are made when the cache first holds a task of the
    // server or one of these asks for them.
    BorvCategory *GetCategory() const;
    BorvCategoryPage *GetCategoryPage() const;
    BorvMultiSelectListView *GetListView() const;
    QStandardItemModel *GetModel() const;
    QSortFilterProxyModel *GetProxyModel() const;
    // Whether the category frame and the list are made yet.
    bool IsListMade() const { return m_category != nullptr; }
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    // Says when the server's task list was cut or refused (hidden otherwise).
    ListCutNote *GetCutNote() const { return m_cutNote; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvMenuButton *GetViewMenu() const { return m_viewMenu; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    BorvButton *GetEnableEntry() const { return m_enableEntry; }
    BorvButton *GetDisableEntry() const { return m_disableEntry; }
    BorvRadioMsgWidget *GetDeleteBox() const;
    BorvSortInfo GetSortInfo() const { return m_sortInfo; }
    bool IsEmptyHintShown() const;
    QStandardItem *GetItem(int taskId) const { return m_rows.value(taskId); }
    TimeLapseEditor *GetEditor(int taskId) const;
    // The add wizard opened last, while it is open.
    TimeLapseWizard *GetWizard() const;
    // The selected rows' task ids, in selection order.
    QList<int> GetSelectedIds() const;
    // Makes the task's row the only selected one; false when no row shows it.
    bool SelectTasks(const QList<int> &taskIds);
    // View-menu entries by name ("status", "type", "name", "time", "asc", "desc").
    BorvTickButton *GetMenuEntry(const QString &name) const;
    // The request id of the pending command, 0 when none.
    int GetCommandReqId() const { return m_cmdReqId; }

signals:
    void SigMask();
    void SigUnmask();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);

public slots:
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotUpdateButtonStatus();
    void SlotAdd();
    void SlotPreDel();
    void SlotDel();
    void SlotDelAllDeleted();
    void SlotCloseConfDelWin();
    void SlotEdit();
    void SlotSendWebApi(QString strMethod, int KeepRec = 0);
    void SlotUpdateFilter(const QString &strFilterText);
    void SlotToggleExpList(QModelIndex Index);
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotUpdateTask(int CrvId, int TaskId, const Json::Value &jsonTask);
    void SlotRemoveTask(int CrvId, int TaskId);

private:
    void InitButtonBar();
    void InitViewMenu();
    // The view menu's category and sort rows, made with the menu (first opened or asked for),
    // ticked as the choices made so far.
    void BuildViewRows();
    void RetranslateViewRows();
    void InitStore();
    void InitCategory();
    void InitList();
    // The cut note follows the cache's last load of the server.
    void UpdateCutNote();
    // Makes the category frame and the list, worded, and loads them as the choices made so far
    // left them (unless `quiet` is false, the first load's mask signals stay quiet, as with a list
    // made with the window).
    void MakeList(bool quiet = true);
    void InitEmptyHint();
    bool IsByStatus() const;
    static TaskKeys KeysOf(const TimeLapseTaskInfo &task, QHash<int, TaskKeys> *cache);
    QMap<int, TimeLapseTaskInfo> Tasks() const;
    void SetItemData(QStandardItem *item, const TimeLapseTaskInfo &task);
    void RebuildRows(const QMap<int, TimeLapseTaskInfo> &tasks, const RecordPtrList &records);
    // Whether the cache's last load of this server's tasks was refused.
    bool IsRefused() const;
    void UpdateEmptyStyle();
    void UpdateCategEmptyStyle();
    void ScheduleRecount();
    void ConnectCache();
    void SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

    int m_serverId = 0;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    BorvButton *m_enableEntry = nullptr;
    BorvButton *m_disableEntry = nullptr;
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

    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    TimeLapseTaskListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    ListCutNote *m_cutNote = nullptr;
    QPointer<BorvRadioMsgWidget> m_delBox;
    QTimer *m_recountTimer = nullptr;

    QHash<int, QStandardItem *> m_rows;
    QHash<int, TaskKeys> m_keys;
    // The task revision each row was last written from.
    QHash<int, quint64> m_revisions;
    QMap<int, QPointer<TimeLapseEditor>> m_editors;
    QPointer<TimeLapseWizard> m_wizard;
    QString m_filter;
    QString m_shownCateg;  // the category the view menu ticks, also before its rows are made
    BorvSortInfo m_sortInfo;
    bool m_cacheConnected = false;
    bool m_rebuilt = false;
    // Set while MakeList loads the list for the first time.
    bool m_firstLoad = false;
    bool m_canAdd = false;
    int m_cmdReqId = 0;
};
