#pragma once
// The detection results tab (tab 1 of the analytics app window): the results the server's
// analytics tasks recorded, fifty to a page beside a category tree by day, by analyze type or by
// task, with the results filter (VAHistoryFilter) and its condition bar. Rows are painted by
// VAHistoryDelegate.
//
// Contract: the first show masks the window and loads the tree (counts, then the selected
// entry's page). A page's request is the filter's committed parameters narrowed by the selected
// entry (a day's overlap, "analyze_type" or "taskIdList"), with "offset" and "limit". A page at or
// beyond the last (after results went) falls back to page 0 and reloads. A silent refresh keeps
// the selected results by unique id ("<crvId>_<id>_0") and shows no loading mask. With no
// results at all and no filter, the tree gives way to a hint whose link asks for the task tab
// (SigSwitchToTask). A pushed change of results ("ivaRecordingUpdate") reloads the counts and
// then the page silently. SigUnmaskAll follows every load, failed or not.
//
// Actions: play, download (one result as a clip, several after a question naming their size),
// the remark and label button, lock and unlock of the selection or of the current entry, delete
// of the selection, of the entry or of every result of the server (each after its question; the
// last names the count of what it deletes, the server's unlocked results of every task, asked
// with "CountByCategory" first). One action request at a time: a new one aborts the one pending; a
// success reloads the counts and the page (the selection kept by id), a refusal shows the
// server's text and unmasks. The buttons follow the selection, the filter and the user's rights
// (VAResultRules::ComputeButtons). The list view's and the tree's context menus hold the same
// actions. GUI thread only.

#include <QModelIndexList>
#include <QPointer>
#include <QSharedPointer>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "apps/recording/RecLabel.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvHintPanel;
class BorvLoadingMask;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectResizableListView;
class BorvRecRemarkButton;
class BorvRightMenuButton;
class Destructible;
class QPushButton;
class BorvTickButton;
class BorvSimpleFilterModel;
class CategoryPageViewHelper;
class QAbstractItemModel;
class QStandardItem;
class QStandardItemModel;
class VAHistoryDelegate;
class VAHistoryFilter;

class VAHistoryTab : public QWidget,
                     public BorvCategoryDelegate,
                     public BorvWsUpdateDelegate,
                     public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit VAHistoryTab(QWidget *parent);
    ~VAHistoryTab() override;

    void Activate();
    bool IsActivated() const { return m_activated; }
    // Recommits the filter's parameters and reloads, from the event loop.
    void DelayRefresh();
    void SilentRefresh();
    QString GetHelpIndex() override;
    void RetranslateUi();

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;
    bool CheckItemIsAdded(const Json::Value &item) override;
    bool CheckItemIsDeleted(const Json::Value &item) override;
    Json::Value ConvertToCategoryItem(const Json::Value &item) override;
    // BorvWsUpdateDelegate: a pushed message's records of this server are applied to the loaded
    // rows in place (changed rows refilled, new ones inserted on the first page, deleted ones
    // removed, the shown window shifted); a message asking for a reload, with more records than
    // kMaxPushedRecords, or whose changes the loaded rows cannot absorb reloads the counts and then
    // the page silently.
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;
    bool CheckItemVisibility(const Json::Value &item) override;
    static constexpr int kMaxPushedRecords = kPageSize;

    // ---- The rules without widgets ----
    // The committed filter parameters narrowed by a tree entry of a grouping ("date",
    // "iva_analyze_type", "iva_task"); "crvId" 0.
    static Json::Value ItemFilterParams(const Json::Value &committed, const Json::Value &entry);
    static CompareFn CompareFor(const QString &category);
    static bool CategoryCompareAnalyze(std::string a, std::string b);
    static bool CategoryCompareTask(std::string a, std::string b);
    static Json::Value CategRule();
    // The count update's fields of a pushed record in a grouping.
    static Json::Value CategoryItem(const Json::Value &record, const QString &category);
    // 2: the record belongs in the entry's list, 1: in the tree only, 0: the filter drops it.
    static int Visibility(const Json::Value &record, const Json::Value &entryParams, const Json::Value &listParams);

    // The parts, for the window and the tests.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectResizableListView *GetListView() const { return m_listView; }
    // The rows of the shown page; GetSourceModel: every row loaded (the pages beside it too).
    QAbstractItemModel *GetModel() const;
    QStandardItemModel *GetSourceModel() const { return m_model; }
    VAHistoryFilter *GetFilter() const { return m_filter; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    QString GetCurrentCateg() const { return m_categ; }
    // Unique ids of the selected rows, in row order.
    QStringList GetSelectedIds() const;
    // The task whose count of today's results was last clicked (0: none).
    int GetShownTaskId() const { return m_taskId; }
    int GetRefreshCount() const { return m_refreshes; }
    int GetPageLoadCount() const { return m_pageLoads; }
    // "date", "type", "task", "filter", "modeMenu", "play", "download", "remark", "lockMenu",
    // "lock", "lockSelected", "lockFiltered", "unlock", "unlockSelected", "unlockFiltered",
    // "deleteMenu", "deleteSelected", "deleteFiltered", "deleteAll", "report".
    QWidget *GetControl(const QString &name) const;
    // The delete question, once asked.
    BorvMsgWidget *GetDeleteBox() const;
    // The last other message box the tab showed (a refusal, the download question).
    BorvMsgWidget *GetLastMessage() const;
    int GetPendingRequest() const { return m_pendingReq; }
    // The loading animation of rows still being closed: its timer (0: stopped) and the time it
    // ran, shared by every results tab, kept across restarts until it stops at 5 s.
    int GetLoadingTimer() const { return m_loadingTimer; }
    static int GetLoadingTotalMs();
    // The result ids of the selected rows joined by ",".
    QString GetSelectedRecList() const;

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigSwitchToTask();

public slots:
    void SlotTodayEvtCntClicked(int taskId);
    void SlotRefresh();
    void SlotModeDate();
    void SlotModeType();
    void SlotModeTask();
    void SlotChangeCurrentCateg(bool toServerLevel);
    void SlotFilterChanged();
    void SlotResultClose();
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotRecLoad(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotRecLoadCallback(const RecordPtrList &records, bool success);
    void SlotRefreshDisplayInfo();
    void SlotCategoryLoad();
    // Opens the people-counting report over this tab's app window.
    void LaunchReportWin();
    // Actions.
    void SlotLockSelected();
    void SlotUnlockSelected();
    void SlotLockFiltered();
    void SlotUnlockFiltered();
    void SlotDeleteSelected();
    void SlotDeleteFiltered();
    void SlotDeleteAll();
    void SlotDeleteAccept();
    void SlotDeleteDeny();
    void SlotDownload();
    void SlotConfirmDownload();
    void SlotPlayRec();
    void SlotUpdateButtonStatus();
    void SlotUpdateRecordRemark(const Json::Value &remark);
    void SlotLabelChanged(const QList<RecLabel> &labels);

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void InitRecStore();
    void InitUi();
    void UpdateTable();
    void SetMode(const QString &categ);
    void UpdateConditionBar();
    void UpdateEmptyStyle();
    void InitActions();
    void InitContextMenus();
    void UpdateBtnText();
    QModelIndexList SelectedRows() const;
    void SendAction(const QString &action);
    void SetDeleteMsgBox(const QString &text, const QString &action);
    void ShowClipsDownloadWidget(const QModelIndex &index);
    void PatchFilterTag(QList<Json::Value> &listRecords, QList<Json::Value> &hiddenRecords);
    void RemoveRow(int row);
    // Runs the loading animation while a loaded row is being closed (restart: from a new timer).
    void UpdateLoadingTimer(bool restart);
    void ReloadForPush();
    void Callback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> holder);
    // The count "Delete all" names: the server's unlocked results, whatever task they belong to.
    void DeleteAllCountBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> holder);

    QStandardItemModel *m_model = nullptr;
    BorvSimpleFilterModel *m_proxy = nullptr;
    CategoryPageViewHelper *m_pageHelper = nullptr;
    QHash<QString, QStandardItem *> m_rowIndex;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectResizableListView *m_listView = nullptr;
    VAHistoryDelegate *m_delegate = nullptr;
    VAHistoryFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvLoadingMask *m_loadingMask = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_reportBtn = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    BorvMenuButton *m_modeMenu = nullptr;
    BorvTickButton *m_dateItem = nullptr;
    BorvTickButton *m_typeItem = nullptr;
    BorvTickButton *m_taskItem = nullptr;
    BorvButton *m_playBtn = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    BorvRecRemarkButton *m_remarkBtn = nullptr;
    BorvMenuButton *m_lockMenu = nullptr;
    BorvRightMenuButton *m_lockBtn = nullptr;
    BorvRightMenuButton *m_unlockBtn = nullptr;
    QPushButton *m_lockSelected = nullptr;
    QPushButton *m_lockFiltered = nullptr;
    QPushButton *m_unlockSelected = nullptr;
    QPushButton *m_unlockFiltered = nullptr;
    BorvMenuButton *m_deleteMenu = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    QPushButton *m_deleteFiltered = nullptr;
    QPushButton *m_deleteAll = nullptr;
    QPointer<BorvMsgWidget> m_deleteBox;
    QPointer<BorvMsgWidget> m_lastMessage;
    int m_pendingReq = 0;
    int m_loadingTimer = 0;
    QString m_categ = QStringLiteral("date");
    QString m_lastEntryId;
    QStringList m_keptSelection;
    int m_totalCount = 0;
    int m_taskId = 0;
    int m_refreshes = 0;
    int m_pageLoads = 0;
    bool m_activated = false;
    bool m_skipMask = false;
    bool m_loading = false;
    bool m_pendingSilent = false;
    bool m_filterChanged = false;
    bool m_pushPending = false;
    bool m_restoring = false;
};
