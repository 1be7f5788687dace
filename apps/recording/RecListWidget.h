#pragma once
// The recording list: the list tab of the recording app window and the content of an archiving
// task's recording window. Recordings of the signed-in server, a recording server, a mounted set
// or an archiving task, grouped in the category frame by date, camera or server, 50 a page,
// narrowed by the recording filter, with the commands on the selected rows or on the current
// entry (play, download, lock, unlock, delete, truncate, share) and kept current by the server's
// push messages.
//
// Contract: the first show activates the list (counts, then the entry's page). A page load asks
// for the page shown plus the pages before and after it (100 rows on page 0, 150 elsewhere) and
// the paging helper marks the 50 rows shown; between loads, pushed recordings are merged into
// that window (inserted, refilled, removed, the window slid by one row), and only a change the
// window cannot absorb reloads the page silently. The item index always names exactly the rows
// of the model. At most one lock, unlock, delete or truncate request is pending; a new one aborts
// it; its success refreshes counts and page (the selection is kept by unique id), its failure
// lifts the window's mask and shows the server's error, and a failed truncate reloads the rows
// it marked closing. A category command acts on every recording of the entry (paging is never
// sent with it). GUI thread only.
//
// The empty server's hint and the page's loading layer are made when first shown or asked for,
// the filter's condition bar when a filter first applies or it is asked for;
// the lock and delete menus' rows, and the view menu's rows (list, thumbnails, the category row
// with its ticks), when their menu is first opened or one of them is asked for (GetControl),
// showing the texts, ticks and enabled state the list gave them meanwhile; until the view rows
// are made, the view button's left part switches the view as they would. The filter and the plain widgets
// that carry the context menus' enabled state are never shown: the list keeps them out of any window (so they
// are not styled with it) and deletes them itself.
//
// Rules without widgets (entry parameters, visibility of a pushed recording, enabling,
// command parameters): RecListRules.h.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "apps/recording/RecListRules.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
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
class BorvSimpleFilterModel;
class BorvThumbnailView;
class BorvTickButton;
class CategoryPageViewHelper;
class Destructible;
class QAbstractItemView;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class RecCustomShortcutCreator;
class RecCustomShortcutLauncher;
class RecFilter;
class RecLabel;
class RecListDelegate;
class RecThumbnailDelegate;

class RecListWidget : public QWidget,
                      public BorvHelpIndexable,
                      private BorvCategoryDelegate,
                      private BorvWsUpdateDelegate
{
    Q_OBJECT
public:
    // The recordings one page asks the server for.
    static constexpr int kPageSize = 50;
    // Makes the window that shows the links of a shared recording (the reply data with "crvId");
    // the list opens it modal over itself.
    using ShareWindowFactory = std::function<BorvBaseWindow *(const Json::Value &data)>;

    RecListWidget(QWidget *parent, bool archMode);
    ~RecListWidget() override;

    // An empty factory restores the default (the share-link window).
    static void SetShareWindowFactory(ShareWindowFactory factory);

    void Activate();
    bool IsActivated() const { return m_activated; }
    void SetCategoryType(const QString &type, bool menuOnly);
    // Counts and page again (after a desktop shortcut changed the category type).
    void ReloadCategory();
    void SetAsDefaultUi();
    void SetArchMode(const QVariant &source);
    void UpdateRecFilterSrc(const QVariant &source, bool keep);
    bool IsArchSrcSelected(int archId);
    void LaunchCustom(const Json::Value &params);
    QAbstractItemView *GetCurrentView() const;
    QList<QModelIndex> GetSelectedIndexes() const;
    void SilentRefresh();
    void RetranslateUi();
    QString GetHelpIndex() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;
    bool CheckItemIsAdded(const Json::Value &record) override;
    bool CheckItemIsDeleted(const Json::Value &record) override;
    Json::Value ConvertToCategoryItem(const Json::Value &record) override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;
    // 2: in the entry shown; 1: in the list, another entry; 0: filtered out.
    int CheckVisibility(const Json::Value &record);

    // The parts, for the window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvSimpleFilterModel *GetProxyModel() const { return m_proxy; }
    CategoryPageViewHelper *GetPageHelper() const { return m_pageHelper; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    RecFilter *GetFilter() const { return m_filter; }
    // The filter's condition bar, made when a filter first applies or when asked for.
    BorvConditionBar *GetConditionBar() const;
    bool IsConditionBarMade() const { return m_conditionBar != nullptr; }
    BorvMultiSelectResizableListView *GetListView() const { return m_listView; }
    // The empty server's hint, made when first shown or asked for.
    BorvHintPanel *GetHintPanel() const;
    // The page's loading layer, made when a load first shows it or when asked for.
    BorvLoadingMask *GetLoadingMask() const;
    BorvMsgWidget *GetDeleteBox() const;
    RecCustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    RecCustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }
    RecThumbnailDelegate *GetThumbnailDelegate() const { return m_thumbDelegate; }
    // The thumbnail view, made when first chosen or asked for.
    BorvThumbnailView *GetThumbnailView();
    bool HasThumbnailView() const { return m_thumbView != nullptr; }
    const QHash<QString, QStandardItem *> &GetItemIndex() const { return m_itemIndex; }
    QString GetCategoryType() const { return m_categType; }
    int GetPendingRequestId() const { return m_pendingReqId; }
    int GetCurrentEntryCount() const { return m_entryCount; }
    bool IsArchMode() const { return m_archMode; }
    // Controls by name ("play", "download", "lockMenu", "lockSelected", ...), for checks; a row
    // of the lock or delete menu is made (with its menu) when asked for.
    QWidget *GetControl(const QString &name) const;

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotBeforeCategoryLoad();
    void SlotChangeCurrentCateg(bool toServerLevel);
    void SlotSetFilterSource(int crvId);
    void SlotRefresh();
    void SlotModeDate();
    void SlotModeCamera();
    void SlotModeServer();
    void SlotViewModeToggled(int index);
    void SlotToggleExpList(const QModelIndex &index);
    void SlotFilterChanged();
    void SlotResultClose();
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotRecLoadCallback(const RecordPtrList &records, bool success);
    void SlotRecLoad(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);

    void SlotPlayRec();
    void SlotBkmLinkClicked(const QModelIndex &index, int row);
    void SlotDownload();
    void SlotConfirmDownload();
    void SlotLockSelected();
    void SlotLockFiltered();
    void SlotUnlockSelected();
    void SlotUnlockFiltered();
    void SlotDeleteAll();
    void SlotDeleteSelected();
    void SlotDeleteFiltered();
    void SlotDeleteAccept();
    void SlotDeleteDeny();
    void SlotTruncate();
    void SlotOpenShareLink();
    void SlotUpdateButtonStatus();
    void SlotUpdateRecordRemark(const Json::Value &remark);
    void SlotLabelSettingChanged(const QList<RecLabel> &labels);

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void EnsureHint();
    void EnsureLoadingMask();
    void EnsureConditionBar();
    bool ConditionBarShown() const;
    void InitRecStore();
    void InitButtonBar();
    void InitViewMenu();
    void MakeViewRows();
    void MakeCategoryRows();
    void TickCategoryRows(bool date, bool camera);
    void ShowCategoryRows();
    void ClickCategoryRow(BorvTickButton *row, void (RecListWidget::*slot)());
    void MakeLockRows();
    void MakeDeleteRows();
    void EnsureMenuRows() const;
    void UpdateMenuRows();
    void UpdateCategoryRowTexts();
    void InitCategory();
    void InitContextMenus();
    // The context menu of a view of the rows (the list or the thumbnails).
    template <typename View>
    void AddViewContextMenu(View *view);
    void UpdateTable();
    void UpdateEmptyState();
    void UpdateConditionBar();
    void UpdateCategoryTexts();
    void UpdateSearchBar();
    void UpdateViewMenu();
    void StoreSelection();
    Json::Value SelectedIdList() const;
    Json::Value CurrentEntryParams();
    void SendCommand(const QString &method, int version, const Json::Value &params, bool mask);
    void OpenDeleteBox(const QString &text, const QString &method);
    void Callback(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void OpenShareLinkBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible>);
    void UpdateRecordingData(const Json::Value &data);
    void UpdateBookmarkData(const Json::Value &data);
    void ReloadForPush();
    bool IsOnlyShowTime() const;
    void RemoveRow(int row);

    bool m_archMode;
    QVariant m_archSource;
    BorvSimpleFilterModel *m_proxy = nullptr;
    QStandardItemModel *m_model = nullptr;
    int m_totalCount = 0;
    int m_entryCount = 0;
    int m_animTimerId = 0;
    RecListDelegate *m_delegate = nullptr;
    RecThumbnailDelegate *m_thumbDelegate = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    QHash<QString, QStandardItem *> m_itemIndex;
    QStringList m_storedSelection;
    bool m_silentLoad = false;

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_playBtn = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    BorvRecRemarkButton *m_labelBtn = nullptr;
    BorvMenuButton *m_lockMenu = nullptr;
    BorvRightMenuButton *m_lockBtn = nullptr;
    QPushButton *m_lockSelected = nullptr;
    QPushButton *m_lockCategory = nullptr;
    BorvRightMenuButton *m_unlockBtn = nullptr;
    QPushButton *m_unlockSelected = nullptr;
    QPushButton *m_unlockCategory = nullptr;
    BorvMenuButton *m_deleteMenu = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    QPushButton *m_deleteCategory = nullptr;
    QPushButton *m_deleteAll = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvTickButton *m_listViewItem = nullptr;
    BorvTickButton *m_thumbViewItem = nullptr;
    BorvRightMenuButton *m_categMenu = nullptr;
    BorvTickButton *m_dateItem = nullptr;
    BorvTickButton *m_cameraItem = nullptr;
    BorvTickButton *m_serverItem = nullptr;
    // The category ticks' state while they are not made (they are made with the view menu).
    bool m_dateTicked = true;
    bool m_cameraTicked = false;
    bool m_serverTicked = true;
    bool m_serverLevel = false;        // the server tick shown in place of the other two
    bool m_categRowsShownSet = false;  // whether UpdateViewMenu chose the shown ticks yet
    // What the context menus follow for the lock and delete rows, which may not be made yet.
    QWidget *m_deleteSelectedState = nullptr;
    QWidget *m_deleteCategoryState = nullptr;
    QWidget *m_lockSelectedState = nullptr;
    QWidget *m_lockCategoryState = nullptr;
    QWidget *m_unlockSelectedState = nullptr;
    QWidget *m_unlockCategoryState = nullptr;
    // The rows' state from the last button update (none before the first one), and whether the
    // category rows name a filtered entry; given to the rows when they are made.
    RecListRules::ButtonState m_rowState;
    bool m_rowStateSet = false;
    bool m_categTextsFiltered = false;
    QWidget *m_truncateBtn = nullptr;
    QWidget *m_shareBtn = nullptr;

    RecFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    // The count the bar was last given, for a bar made later (-1: none yet).
    int m_barResult = -1;
    BorvCategoryPage *m_page = nullptr;
    BorvCategory *m_category = nullptr;
    BorvMultiSelectResizableListView *m_listView = nullptr;
    BorvThumbnailView *m_thumbView = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QString m_categType = QStringLiteral("date");
    QString m_lastEntryId;
    // The box belongs to the main dialog (see BorvMsgWidget), which may delete it first.
    QPointer<BorvMsgWidget> m_deleteBox;
    BorvLoadingMask *m_loadingMask = nullptr;
    bool m_activated = false;
    int m_pendingReqId = 0;
    QList<QString> m_truncating;  // unique ids marked closing by the pending truncate
    RecCustomShortcutCreator *m_shortcutCreator = nullptr;
    RecCustomShortcutLauncher *m_shortcutLauncher = nullptr;
    bool m_pendingRefresh = false;
    CategoryPageViewHelper *m_pageHelper = nullptr;
    bool m_filterChanged = false;
    int m_viewMode = 0;
};
