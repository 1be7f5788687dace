#pragma once
// The notification centre: the pop-up panel of the taskbar's notification button that lists
// the server's queued messages as rows, newest (greatest (id, time) key) first, at most 100.
// It takes every task-queue reply and pushed message queue from the task-queue manager:
// replies hold the whole queue (rows they do not list go), pushes only add and mark read.
// Unread messages count on the button's badge (SigUpdateTaskQueueBadge) while the panel is
// closed; opening it reports them read to the server and the badge drops once the server
// confirms. "Clear All" asks the server to clear its queue; the rows go only when it did (a
// failure is shown and the rows stay). "Show All" and the options button open the message list
// and the message-type settings apps. New pushed camera-restart and broadcast-loss messages
// raise a short pop-up while the panel is closed.
//
// The taskbar binds its button with SetDependentWidget (a checkable button opens and closes
// the panel) and SetScreen, and shows SigUpdateTaskQueueBadge on it. One per process
// (GetInstance creates it hidden); GUI thread only.

#include <QMap>
#include <QSet>

#include "desktop/notify/TaskbarFloatPanel.h"
#include "desktop/taskqueue/TaskBaseInfo.h"
#include "desktop/taskqueue/TaskQueueMsg.h"
#include "desktop/taskqueue/TaskWorker.h"
#include "widget/interface/TaskQueueIf.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class TaskBasePanel;

class NotificationCenter : public TaskbarFloatPanel, public TaskQueueIf
{
    Q_OBJECT
public:
    static NotificationCenter *GetInstance();
    static void FreeInstance();
    static constexpr int kMaxRows = 100;

    // Places the panel on that screen; the first call builds its contents.
    void SetScreen(ScreenBaseIf *screen) override;
    void SetDependentWidget(QWidget *widget) override { BorvFloatMenu::SetDependentWidget(widget); }
    QMetaObject::Connection ConnectBadge(QObject *context, std::function<void(int)> onBadge) override;

    int GetTaskCnt() const { return m_rows.size(); }
    int GetUnreadCnt() const { return m_unread.size(); }
    // Row keys from top to bottom.
    QList<TaskQueueMsgKey> GetRowKeys() const;
    TaskBasePanel *GetRow(const TaskQueueMsgKey &key) const { return m_rows.value(key); }
    QPushButton *GetClearAllButton() const { return m_clearAll; }
    QPushButton *GetShowAllButton() const { return m_showAll; }
    QPushButton *GetOptionButton() const { return m_option; }

    // A short pop-up with the record's group title and text, unless the panel is open.
    static void NotifyAnimatedPanel(const TaskBaseInfo *info, const int &ms);
    // Intercom call pop-ups of a push (the push channel calls it for every pushed command).
    static void ShowAnimatedPanel(WEBSOCKET_MSG_CMD cmd, const Json::Value &data);

    void RetranslateUi() override;

signals:
    void SigAfterClearAll();
    void SigUpdateTaskQueueBadge(int NewNotifyCnt);
    void SigNewTask();

public slots:
    void SlotCheckUpdateDone(JsonValuePtr jsonResp, bool blUseWebSocket);
    void SlotUpdatePrivilege();
    void SlotSignOut();
    void SlotResize();
    void SlotClearAll(bool checked = false);
    void SlotShowAll(bool checked = false);
    void SlotOption(bool checked = false);

    void SetEventReadCallback(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void ClearCallback(bool ok, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);

protected:
    void showEvent(QShowEvent *event) override;

private:
    NotificationCenter();
    ~NotificationCenter() override;
    void InitUi();
    void RegSignal();
    static bool IsValidReply(const Json::Value &reply);
    void InsertTask(const TaskQueueMsgKey &key, TaskBaseInfo &info);
    void RemoveSingleTask(const TaskQueueMsgKey &key);
    void RemoveAll();
    void UpdateTaskList();
    void ClearUnreadList();
    void ShowEmptyPage();

    QMap<TaskQueueMsgKey, TaskBasePanel *> m_rows;
    QSet<TaskQueueMsgKey> m_unread;
    QLabel *m_title = nullptr;
    QPushButton *m_option = nullptr;
    QStackedLayout *m_listStack = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
    QPushButton *m_showAll = nullptr;
    QPushButton *m_clearAll = nullptr;
    int m_readReq = 0;
    int m_clearReq = 0;

    static NotificationCenter *s_instance;
};
