#pragma once
// The "Task" tab of the time-lapse app: the time-lapse tasks of the window's server as card rows
// (TimeLapseTaskListDelegate), on the frame of BorvTaskListWidget: grouped by status or by task
// type, narrowed by a filter text on the task name and sorted by name or creation time (the order
// kept as "timelapse_task"). The button bar adds a task (wizard), edits one (editor, at most one
// per task), enables, disables and deletes the selected tasks.
//
// It asks no server for its rows: the time-lapse task cache (BorvTimeLapseInfo) holds them. From
// its first load on it follows the cache's change signals. A cache still loading the server's
// tasks shows the frame while it loads.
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

#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvTaskListWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvHintPanel;
class BorvListDelegate;
class Destructible;
class TimeLapseEditor;
class TimeLapseTaskInfo;
class TimeLapseTaskListDelegate;
class TimeLapseWizard;

class TimeLapseTaskListWidget : public BorvTaskListWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kOperEdit = 61;
    static constexpr int kOperAdd = 62;

    explicit TimeLapseTaskListWidget(QWidget *parent);
    ~TimeLapseTaskListWidget() override;

    // What the counts and rows read of a task, kept per task revision: TaskKeys.
    // {"timelapse_status": {"-1", "0" .. "4"}} by status, else {"timelapse_type": {"-1", "0",
    // "1"}}; "-1" counts every task whose name contains the filter (ignoring case).
    static Json::Value CountCategories(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus,
                                       const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    // The ids of the tasks of entry n (-1 all) that pass the filter, in id order.
    static QList<int> IdsOfEntry(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus, int entry,
                                 const QString &filter, QHash<int, TaskKeys> *cache = nullptr);
    static bool IsFilterAccepted(const TimeLapseTaskInfo &task, const QString &filter);
    // The parameters of a task command: {"id": "3,1,7", "keepRec": n}; keepRec is 0 but for
    // "DeleteTask".
    static Json::Value CommandParams(const QString &method, const QList<int> &ids, int keepRec);

    int GetServerId() const { return m_serverId; }
    void RetranslateUi() override;
    QString GetHelpIndex() override;

    CompareFn GetCompareFunc() override;

    // The parts, for the app window, the tests and the gallery (and the frame's, which the
    // getters make with the list).
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    TimeLapseEditor *GetEditor(int taskId) const;
    // The add wizard opened last, while it is open.
    TimeLapseWizard *GetWizard() const;
    // Makes the task's row the only selected one; false when no row shows it.
    bool SelectTasks(const QList<int> &taskIds);
    // The request id of the pending command, 0 when none.
    int GetCommandReqId() const { return m_cmdReqId; }

signals:
    // The window's mask: for the tab's loads and for a command until its reply.
    void SigMask();
    void SigUnmask();

public slots:
    void SlotUpdateButtonStatus() override;
    void SlotAdd() override;
    void SlotPreDel() override;
    void SlotEdit() override;
    void SlotSendWebApi(const QString &strMethod, int KeepRec = 0) override;
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotUpdateTask(int CrvId, int TaskId, const Json::Value &jsonTask);
    void SlotRemoveTask(int CrvId, int TaskId);

private:
    bool HasTasks() const override;
    Json::Value Counts(bool byStatus) override;
    QList<int> Ids(bool byStatus, int entry) override;
    bool IsLoadingTasks() const override;
    bool IsRefused() const override;
    void UpdateCutNote() override;
    RowFill RowFiller() override;
    void ConnectCache() override;
    BorvHintPanel *EmptyHint() override { return m_emptyHint; }
    BorvListDelegate *MakeDelegate() override;
    void InitListExtras() override;
    void PageButtonClicked(int button) override;

    void InitButtonBar();
    void InitEmptyHint();
    static TaskKeys KeysOf(const TimeLapseTaskInfo &task, QHash<int, TaskKeys> *cache);
    QMap<int, TimeLapseTaskInfo> Tasks() const;
    void SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner) override;

    BorvButton *m_editBtn = nullptr;
    TimeLapseTaskListDelegate *m_delegate = nullptr;
    QMap<int, QPointer<TimeLapseEditor>> m_editors;
    QPointer<TimeLapseWizard> m_wizard;
    bool m_cacheConnected = false;
    bool m_canAdd = false;
    int m_cmdReqId = 0;
};
