#pragma once
// The task tab of the analytics app window (tab 0): the analytics tasks of the window's server as
// cards (VATaskDelegate) under a toolbar (Add, Delete, Edit, Enable/Disable, Counting Tools, and
// the sort menu on the right) with a row menu that repeats the enabled commands and makes desktop
// shortcuts. With no task the page says so: the start hint (with "Create" and the tutorial link)
// for a user who may add tasks, else that the user may not use the service.
//
// The rows are rebuilt from the window's task cache ("TaskList", VATaskData) at each end of its
// refresh (the server's pushes and the five-minute reload); the selection and the open rows are
// kept by task id, and the order is the saved sort ("video_analytics"). A load that failed with no
// task listed says so in place of the start hint. Enable, Disable, Delete
// and Reset counter are sent as "BORV.Vantory.IVA" commands ("ids" as comma-separated text,
// "keepRecording", "taskId"); the window is masked until the reply, a refusal shows the server's
// text (the limit's "{0}" filled, VATaskRules::ActionErrorText), and the rows change only with the
// cache's next reload. A delete that leaves a merge-counting group with fewer than two tasks names
// the group first and reloads the groups after it. The limit of four active tasks (deleted ones
// not counted) is checked before Add and Enable. Tasks the system added for a camera's motion
// detection ("owner_app" 1) are not enabled, disabled or deleted here: a message says where.
// ManualSelect and Edit asked for before the rows are built wait for the build (each with a
// one-shot connection of its own). Edit opens the task's edit window (VAEditWindow, one per task);
// Add opens the add wizard (VAAddWizard); the merge-counting items the group wizard (when two
// people-counting tasks in no group exist) and the group list ("Manage Merge Counting Task").
// GUI thread only.

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>
#include <functional>

#include "apps/videoanalytics/VATaskRules.h"
#include "store/BorvSortInfo.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class BorvRightMenuButton;
class BorvTickButton;
class Destructible;
class KeepRecordDialog;
class QPushButton;
class QStackedLayout;
class QStandardItemModel;
class StartHintPanel;
class VACustomShortcutCreator;
class VACustomShortcutLauncher;
class VATaskDelegate;

class VATaskTab : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kListPage = 0;
    static constexpr int kEmptyPage = 1;

    explicit VATaskTab(QWidget *parent);
    ~VATaskTab() override;

    void LaunchCustom(const Json::Value &param);
    // Selects the task's row and scrolls it to the top (none when it is not listed); before the
    // rows are first built, once they are.
    void ManualSelect(int taskId);
    QString GetHelpIndex() override;
    // Rewrites the row of a task from its record; nothing when the task has no row.
    void UpdateItem(const Json::Value &task);
    bool IsExceedEnabledLimitAfterOper(int added) const;

    // The parts, for the app window, the tests and the gallery.
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    VATaskDelegate *GetDelegate() const { return m_delegate; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    BorvMenuButton *GetCountingMenu() const { return m_countingMenu; }
    QPushButton *GetResetEntry() const { return m_resetEntry; }
    QPushButton *GetAddGrpEntry() const { return m_addGrpEntry; }
    QPushButton *GetManageGrpEntry() const { return m_manageGrpEntry; }
    BorvMenuButton *GetSortMenu() const { return m_sortMenu; }
    BorvTickButton *GetSortEntry(int role) const;
    BorvTickButton *GetOrderEntry(Qt::SortOrder order) const;
    StartHintPanel *GetStartHint() const { return m_startHint; }
    BorvHintPanel *GetNoPrivHint() const { return m_noPrivHint; }
    BorvHintPanel *GetFailHint() const { return m_failHint; }
    VACustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    VACustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }
    int GetCurrentPage() const;
    bool IsLoaded() const { return m_loaded; }
    BorvSortInfo GetSortInfo() const { return m_sortInfo; }
    // The row of a task id; invalid when it has none.
    QModelIndex IndexOfTask(int taskId) const;
    QList<int> GetSelectedTaskIds() const;
    // The message, keep-or-remove dialog and stand-in window last opened by the tab.
    BorvMsgWidget *GetLastMessage() const;
    KeepRecordDialog *GetLastKeepDialog() const;
    BorvBaseWindow *GetLastWindow() const;
    BorvBaseWindow *GetEditWindow(int taskId) const;

    void SetSortRole(int role);
    void SetSortOrder(Qt::SortOrder order);

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigTaskRefreshDone();
    void SigTodayEvtCntClicked(int taskId);

public slots:
    void RefreshContent();
    void SlotPlay(QModelIndex Index);
    void SlotAdd();
    void SlotEdit();
    void SlotEnable();
    void SlotDisable();
    void SlotPreDelete();
    void SlotDelete(bool blRefreshGrp);
    void SlotCofirmDelete(bool blKeepVideo, bool blRefreshGrp);
    void SlotAddGrp();
    void SlotManagerGrp();
    void SlotConfirmResetCounting();
    void SlotResetCounting();
    void SlotUpdateButtonStatus();
    void SlotToggleExpList(QModelIndex Index);
    void SlotOpenCameraApp(QModelIndex Index);
    void SlotSelectFirst();
    void SlotTutorial();

private:
    void InitUi();
    void InitButtonBar();
    void InitCategory();
    void InitContextMenu();
    void RetranslateUi();
    void InitSignal();
    void CheckNoCameraTaskAndExecute(const std::function<void()> &fnExecute);
    void DoActionWebapi(const QString &strAction, const Json::Value &jsonParams, bool blRefreshGrp);
    void DoActionBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &jsonParams,
                      QSharedPointer<Destructible> pCustom);
    void UpdateCategEmptyStyle();
    bool IsSelectedInGroup() const;
    QModelIndexList SelectedIndexes() const;
    QList<VATaskRules::Row> AllRows() const;
    std::string GetSelectedTaskIdsText() const;
    void ShowMessage(const QString &text);
    BorvMsgWidget *AskQuestion(const QString &text);

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    BorvMenuButton *m_countingMenu = nullptr;
    BorvRightMenuButton *m_mergeMenu = nullptr;
    QPushButton *m_addGrpEntry = nullptr;
    QPushButton *m_manageGrpEntry = nullptr;
    QPushButton *m_resetEntry = nullptr;
    BorvMenuButton *m_sortMenu = nullptr;
    BorvTickButton *m_timeEntry = nullptr;
    BorvTickButton *m_nameEntry = nullptr;
    BorvTickButton *m_ascEntry = nullptr;
    BorvTickButton *m_descEntry = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    VATaskDelegate *m_delegate = nullptr;
    StartHintPanel *m_startHint = nullptr;
    BorvHintPanel *m_noPrivHint = nullptr;
    BorvHintPanel *m_failHint = nullptr;
    VACustomShortcutCreator *m_shortcutCreator = nullptr;
    VACustomShortcutLauncher *m_shortcutLauncher = nullptr;
    QMap<int, QPointer<BorvBaseWindow>> m_editWindows;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<KeepRecordDialog> m_lastKeep;
    QPointer<BorvBaseWindow> m_lastWindow;
    QMetaObject::Connection m_pendingEdit;
    QMetaObject::Connection m_pendingSelect;
    BorvSortInfo m_sortInfo;
    int m_serverId = 0;
    bool m_systemTask = false;
    bool m_loaded = false;
    bool m_loadFailed = false;
};
