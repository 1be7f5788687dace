#pragma once
// The list tab of the snapshots app window: the snapshots stored on the window's server, grouped
// in a date category tree (days and half days), 50 a page, as card rows or as a thumbnail grid.
// From it the user edits (opens the editor), downloads, locks, unlocks and deletes snapshots (the
// selected ones, those of the category entry, or all), and filters the list.
//
// Contract: the constructor makes nothing visible; the first show builds the children with
// updates off and posts the first load, and updates come back on when the first page is in. A
// page load replaces every row; a row's picture is decoded again only when its edit count
// changed. The list follows the server through the category frame's auto update every 10 s
// (changed rows are refilled in place, a new row of the entry, a deleted row or another sort
// rule reloads the page silently, keeping the selection by snapshot id), the settings store's
// SigUpdateList (the preview saved or deleted a snapshot: the auto update restarts) and a push
// of changed snapshot settings (a reload, deferred while the tab is hidden). The first page of
// a list is asked twice: without a sort rule, then with the settings' rule. A command masks the
// window and refreshes counts and page when it succeeds; a refused one shows the server's
// message. Delete asks first; every command and button follows the user's snapshot operations.
// Download names come from the server's camera and file names made plain. GUI thread only.
//
// The thumbnail view, the filter panel and its condition bar, the category's right-click menu
// and the delete and lock menus' rows are made when first needed or asked for (GetControl),
// with the texts and enabled state the list gave them meanwhile.
//
// Rules without widgets (parameters, commands, buttons, the auto-update plan): SnapshotRules.h.

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndexList>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvAutoUpdateDelegate.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvListView;
class BorvLoadingMask;
class BorvMenuButton;
class BorvRightMenuButton;
class BorvThumbnailView;
class BorvTickButton;
class Destructible;
class QAbstractItemView;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class SnapshotCustomShortcutCreator;
class SnapshotCustomShortcutLauncher;
class SnapshotFilter;
class SnapshotListDelegate;
class SnapshotThumbnailDelegate;

class SnapshotListWidget : public QWidget,
                           public BorvCategoryDelegate,
                           public BorvAutoUpdateDelegate,
                           public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit SnapshotListWidget(QWidget *parent);
    ~SnapshotListWidget() override;

    void LaunchCustom(const Json::Value &shortcut);
    // The download file name: "<camera>-yyyyMMdd-hhmmss<tail>" in server time (made plain).
    static QString GenFileName(const QString &fileName, const QString &camName, int time);
    QString GenFileName(const QModelIndex &index) const;
    QAbstractItemView *GetCurrentView() const;
    QModelIndexList GetSelectedIndexes() const;
    void RetranslateUi();
    QString GetHelpIndex() override;

    // Fills a row from a record; onlyTime shows the time of day alone (a day is chosen).
    static void SetItemData(QStandardItem *item, const Json::Value &record, bool onlyTime);

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetFilterParams(const Json::Value &entry, bool all);
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    // BorvAutoUpdateDelegate
    void UpdateRecord(const Json::Value &reply) override;
    Json::Value GetAutoUpdateJsonRule() override;
    QMap<int, int> GetLastUpdateTimeMap() override;
    bool IsInEntry(const Json::Value &record, const Json::Value &entry) override;
    void UpdateLastUpdateTime(int key, int time) override;
    void SilentRefresh() override;

    // The parts, for the app window, the tests and the gallery.
    bool IsBuilt() const { return m_built; }
    // Builds the tab now when it was not yet (else its first showing does), as the window does to
    // measure its opening size.
    void Build();
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    // The filter panel, built now when it was never opened.
    SnapshotFilter *GetFilter();
    // The filter's condition bar, made now when it was not (it is made when a filter first
    // applies); null before the list is built.
    BorvConditionBar *GetConditionBar();
    bool IsConditionBarMade() const { return m_conditionBar != nullptr; }
    BorvListView *GetListView() const { return m_listView; }
    // The thumbnail view, made when first chosen or asked for here (null before the list is built).
    BorvThumbnailView *GetThumbnailView();
    bool IsThumbnailViewMade() const { return m_thumbView != nullptr; }
    BorvLoadingMask *GetLoadingMask() const { return m_loadingMask; }
    const QHash<QString, QStandardItem *> &GetItemIndex() const { return m_itemIndex; }
    QString GetAppliedSortRule() const { return m_appliedSortRule; }
    int GetLoadingFlags() const { return m_loadingFlags; }
    bool IsReloadPending() const { return m_reloadPending; }
    int GetPageTotal() const { return m_pageTotal; }
    int GetCategoryTotal() const { return m_categTotal; }
    bool IsFilterActive() const;
    // Controls by name ("edit", "download", "deleteMenu", "deleteSelected", "deleteCategory",
    // "deleteAll", "lockMenu", "lock", "unlock", "lockSelected", "lockCategory", "lockAll",
    // "unlockSelected", "unlockCategory", "unlockAll", "filter", "viewMenu", "listView",
    // "thumbView"), for checks.
    QWidget *GetControl(const QString &name) const;
    bool AreMenuRowsMade() const { return m_deleteSelected || m_lockSub; }
    SnapshotCustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    SnapshotCustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }

    void SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotBeforeCategoryLoad();
    void SlotCategoryLoad();
    void SlotResultClose();
    void SlotInitPage();
    void SlotSelected();
    void SlotEditor(const QModelIndex &index);
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotListLoadCallback(const RecordPtrList &records, bool success);
    void SlotListLoad(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotSilentRefresh();
    void SlotRefreshList();
    void SlotViewModeToggled(int mode);
    void SlotFilterChange();
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);
    void SlotRefresh(bool blDelete);
    void SlotEdit();
    void SlotDownload();
    void SlotConfirmDownload();
    void SlotCmdSelected(int Method, bool blSkipCheck = false);
    void SlotCmdCategory(int Method, bool blSkipCheck = false);
    void SlotCmdAll(int Method, bool blSkipCheck = false);
    void SlotConfirmDelete();
    void SlotDeleteCategory();
    void SlotDeleteAll();
    void SlotDelete();
    void SlotLock();
    void SlotUnlock();
    // The category's right-click entries, which act as the menus' category rows.
    void SlotAskDeleteCategory();
    void SlotLockCategory();
    void SlotUnlockCategory();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitWidget();
    void InitViews();
    void InitCategory();
    void InitButtonBar();
    // The row entries of the views' right-click menus, once (their menus run it when first
    // needed).
    void InitContextMenus();
    // The category's right-click entries, kept by the category until its menu is made.
    void AddCategoryContextMenu();
    // The row entries of a view's right-click menu.
    template <typename View>
    void AddViewContextMenu(View *view);
    void InitWebApiStore();
    void UpdateSnapshotList();
    void SetSortTypeParam();
    void StoreSelection();
    void SendCmd(int cmd, const Json::Value &value);
    void ShowDeleteConfirm(int type);
    void UpdateEmptyStyle();
    void SetBtnBarEnable(bool on);
    // The filter button: on over a counted list (the category total) or while a filter is on.
    void UpdateFilterBtn();
    void UpdateButtonText(bool filterActive);
    void UpdateRowTexts();
    // The delete and lock menus' rows, made when their menu is first opened or asked for.
    void MakeDeleteRows();
    void MakeLockRows();
    void UpdateConditionBar();
    bool IsOnlyTime() const;

    QStandardItemModel *m_model = nullptr;
    BorvListView *m_listView = nullptr;
    SnapshotListDelegate *m_listDelegate = nullptr;
    BorvThumbnailView *m_thumbView = nullptr;
    SnapshotThumbnailDelegate *m_thumbDelegate = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvLoadingMask *m_loadingMask = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    SnapshotFilter *m_filter = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    SnapshotCustomShortcutCreator *m_shortcutCreator = nullptr;
    SnapshotCustomShortcutLauncher *m_shortcutLauncher = nullptr;
    Json::Value m_pendingShortcut;  // a launch that came before the first load
    bool m_firstLoadDone = false;

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    BorvMenuButton *m_deleteMenu = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    QPushButton *m_deleteCategory = nullptr;
    QPushButton *m_deleteAll = nullptr;
    BorvMenuButton *m_lockMenu = nullptr;
    BorvRightMenuButton *m_lockSub = nullptr;
    QPushButton *m_lockSelected = nullptr;
    QPushButton *m_lockCategory = nullptr;
    QPushButton *m_lockAll = nullptr;
    BorvRightMenuButton *m_unlockSub = nullptr;
    QPushButton *m_unlockSelected = nullptr;
    QPushButton *m_unlockCategory = nullptr;
    QPushButton *m_unlockAll = nullptr;
    // The rows' enabled state until they are made (and the right-click menus' always), and the
    // texts they take (those of a filtered list or not).
    QWidget *m_deleteSelectedState = nullptr;
    QWidget *m_lockSelectedState = nullptr;
    QWidget *m_unlockSelectedState = nullptr;
    QWidget *m_lockSubState = nullptr;
    QWidget *m_unlockSubState = nullptr;
    bool m_rowTextsFiltered = false;
    BorvFilterButton *m_filterBtn = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvTickButton *m_listViewItem = nullptr;
    BorvTickButton *m_thumbViewItem = nullptr;

    QHash<QString, QStandardItem *> m_itemIndex;  // "recordId" -> row
    QList<int> m_storedSelection;                 // snapshot ids to select after the next load
    QMap<int, int> m_lastUpdateTime;
    QString m_appliedSortRule;
    QString m_lastEntryId;
    QString m_categKey = QStringLiteral("date");
    int m_loadingFlags = 0;  // 1 counts loading, 2 page loading
    bool m_built = false;
    bool m_contextMenusMade = false;
    bool m_silent = false;
    bool m_reloadPending = false;
    bool m_updateConditionBar = false;
    int m_categTotal = 0;
    int m_pageTotal = 0;
};
