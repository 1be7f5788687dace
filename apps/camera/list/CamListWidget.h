#pragma once
// The camera list app (app type 2): every camera of the signed-in server, or of all recording
// servers behind a central-management host, in the category frame (status, group, device, brand
// or server) with the filter above it. One item per camera in a QStandardItemModel, painted by
// CamListDelegate; the app is made by the window manager through its app factory.
//
// Contract: the first activation loads the category frame, unfiltered; the filter's storage
// condition applies only when asked for (FilterByStorage, the taskbar's non-recording button),
// and its chip in the condition bar says so. Each list request is the filter's committed parameters with
// the selected entry's condition and "sortInfo"; an entry that contradicts the filter lists
// nothing. A load fills one item per record (SetItemData), then sorts by the server's "sortInfo".
// Pushed "camUpdate" messages refill listed rows that still belong, reload silently when a
// camera entered or left the shown set, and reload the category on deletions. The view menu's
// category and sort entries are made with its menu, ticked as the choices made before. GUI
// thread only.
//
// Views and order: the category frame groups by status, group, device, brand or server (entry
// orders: CamCategoryCompare.h); a list and a thumbnail view show the same model; the sort type
// and order go to the server in "sortInfo" and its reply sets them. The window composes its
// parts: the button bar, its menus and the context menus (CamListMenus) are enabled from the
// selection and the user's operations (CamListRules); the commands they run (CamListCommands)
// mark the rows' status flags when enabling, disabling and deleting until the server's push
// refills them (a failed request clears them); the rows are made from the records and a push's
// membership is decided by CamListRows. The applications tab offers the selected camera's
// per-camera apps; a row's play button opens the live preview; cameras go on the desktop as
// shortcuts that open the list at them.
//
// Item roles: CamItemRoles.h (record members read with typed defaults).
//
// Bounds: a load lists at most the store's record bound (BorvWebApiStore::kMaxRecords); a note
// above the list says when the server sent more, or, when the reply was refused as larger than
// the client reads, that none can be shown (the filter's result count then says none too). A load
// of the whole list asks its first kFirstPageRows first and shows them, then the whole list, whose
// other rows go in after them. The rows of more than kRowsBuiltInline records
// are filled and ordered on a worker thread; when ready they go into the model kFillStepRows per
// turn of the event loop, the chosen camera, the scroll place and the rows' expansion coming back
// after the last (a newer load's rows replace those of an older one still being built or put in):
// the GUI thread answers meanwhile.

#include <QHash>
#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include <memory>

#include "apps/camera/list/CamFilter.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/window/BorvAppWindow.h"

class BorvBaseButton;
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
class BorvMultiSelectListView;
class BorvNoteLabel;
class BorvProgressWidget;
class BorvRadioButton;
class BorvRightMenuButton;
class BorvThumbnailView;
class BorvTickButton;
class BorvWindow;
class CamAppIcon;
class CamBatchAddHelper;
class CamCustomShortcutCreator;
class CamCustomShortcutLauncher;
class CamFilter;
class CamListCommands;
class CamListDelegate;
class CamListMenus;
class CamThumbnailDelegate;
class CameraController;
class FullCameraEdit;
class QAbstractItemView;
class QPushButton;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QThreadPool;
class QTimer;
class ScreenBaseIf;
struct sMediaInfo;

class CamListWidget : public BorvAppWindow, public BorvCategoryDelegate, public BorvWsUpdateDelegate
{
    Q_OBJECT
public:
    // Loads of up to this many records have their rows filled on the GUI thread (a few ms).
    static constexpr int kRowsBuiltInline = 500;
    // Rows go into the model at most this many per turn of the event loop.
    static constexpr int kFillStepRows = 500;
    // A load of the whole list asks this many first (more than a screen holds at any scale), and
    // the rest goes in after them (BorvWebApiStore::SetFirstPage).
    static constexpr int kFirstPageRows = 100;

    CamListWidget(int crvId, ScreenBaseIf *screen);
    ~CamListWidget() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;
    // Shortcut launches reach the camera list here.
    void LaunchCustom(const Json::Value &launch) override;

    virtual bool IsInEntry(const Json::Value &camera, const Json::Value &entry);
    virtual void SilentRefresh();
    // The next load chooses the camera chosen now (or the one a load going in will choose) and,
    // while it lists the same category entry, comes back to the scroll place.
    void KeepPlace();
    // A silent list reload with the category counts behind it (the shown set may have changed).
    void RefreshListAndCounts();

    // Said by apps that open the list on one camera: the whole list. Every first activation
    // now loads it so; kept so that those callers keep saying what they need.
    void SetSkipNonRecFilter(bool skip) { m_skipNonRecFilter = skip; }
    bool IsSkipNonRecFilter() const { return m_skipNonRecFilter; }
    void SetAsDefaultUi();
    void UpdateCamList();
    void UpdateCategoryCount();
    void SetItemData(QStandardItem *item, const Json::Value &camera);

    // The pure parts, for the app and for checks.
    // Fills an item from one camera record; the creation-order key follows sortType/sortOrder.
    static void FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder);
    // The request of an entry: the filter's parameters with the entry's condition and "sortInfo";
    // conflict tells whether the entry contradicts the filter.
    static Json::Value BuildListParams(const Json::Value &filterParams, const Json::Value &entry, int sortType,
                                       int sortOrder, bool &conflict);
    // Items of the records, filled with sortType/sortOrder and then ordered as a sort of the model
    // by sortRole in sortOrderAfter (-1: left in record order) would order them. Safe on any thread.
    static QList<QStandardItem *> FillItems(const RecordPtrList &records, int sortType, int sortOrder,
                                            int sortRole, int sortOrderAfter);
    // Whether a camera record belongs to the shown set of the entry under the filter (null: none).
    static bool IsCameraInEntry(const Json::Value &camera, const Json::Value &entry, const QString &category,
                                const Json::Value *filterParams);
    static int MapToSortType(const QString &text);
    static int MapToSortOrder(const QString &text);
    // An entry's key as text ("entry", a text or a number; def when missing).
    static QString EntryKey(const Json::Value &entry, const QString &def = QStringLiteral("-1"));

    // The filter panel, made now when its button never opened it. Until it is made, the list is
    // asked for with what an untouched panel commits (following the central-management state as
    // the panel's default source does); the panel takes those parameters when made, and its
    // brand and layout lists, made with the window, are the ones the window asked for.
    CamFilter *GetFilter();
    bool HasFilter() const { return m_filter != nullptr; }
    const CamFilter::Lists *GetFilterLists() const { return m_filterLists.data(); }
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    CamListDelegate *GetDelegate() const { return m_delegate; }
    // The filter's condition bar, made when first asked for.
    BorvConditionBar *GetConditionBar();
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    // The note above the list that says the server listed more cameras than are shown.
    BorvNoteLabel *GetCutNote() const { return m_cutNote; }
    // Whether the rows of a load are being filled on the worker thread or are not all in the model yet.
    bool IsBuildingRows() const { return m_buildsRunning > 0 || IsFillingRows(); }
    // Whether rows of a load wait for their turn to go into the model.
    bool IsFillingRows() const { return m_fill != nullptr; }
    // The thread that fills the rows of large loads: one, so that loads finish in order.
    static QThreadPool *RowBuilder();
    // The hint shown while the list is empty, made now when it never was.
    BorvHintPanel *GetEmptyHint();
    bool HasEmptyHint() const { return m_emptyHint != nullptr; }
    bool IsShowingEmptyHint() const;
    int GetSortType() const { return m_sortType; }
    int GetSortOrder() const { return m_sortOrder; }
    QString GetCategoryKey() const { return m_categKey; }
    void SetViewModeParam(const QString &key);
    // A desktop shortcut's category ("cam_brand", "server").
    void SetCategoryType(const QString &key);
    void SetSortTypeParam(int sortType);
    void SetSortOrderParam(int sortOrder);
    // The list view (view mode 0) or the thumbnail view (1), as the view-mode button shows.
    QAbstractItemView *GetCurrentView() const;
    // The icon view, made now when it was never shown (its context menu with it, its delete
    // entry worded as the list view's).
    BorvThumbnailView *GetThumbnailView();
    bool HasThumbnailView() const { return m_thumbView != nullptr; }
    BorvMenuButton *GetViewModeButton() const { return m_viewBtn; }

    // Shows and selects one camera for another app: by its recording server on a
    // central-management host, else by its brand.
    void ManualSelect(const int &serverId, const int &camId, const QString &vendor);
    void ManualSelect(const sMediaInfo &media);

    // Sets a row's status flags (merged with the old ones, or replacing them).
    void SetCamStsFlag(const QModelIndex &index, int flag, bool merge);
    void UpdateBtnTextForPocketlens(bool allPhone, bool anyNotDeleted);
    void UpdateCamAppTabPanel();

    // The widgets the commands live in, for the app's checks and the gallery.
    BorvButtonBar *GetButtonBar() const { return m_buttonBar; }
    // The buttons and menus (CamListMenus).
    CamListMenus *GetMenus() const { return m_menus; }
    BorvMenuButton *GetAddButton() const;
    BorvButton *GetDeleteButton() const;
    BorvMenuButton *GetEditButton() const;
    BorvMenuButton *GetEnableButton() const;
    BorvMenuButton *GetConfigButton() const;
    BorvButton *GetStreamPathButton() const;
    // The edit and enable menus' entries, made with their menus when first opened or asked for.
    QPushButton *GetEditItem() const;
    QPushButton *GetEditBatchItem() const;
    QPushButton *GetEnableItem() const;
    QPushButton *GetDisableItem() const;
    bool AreEditEntriesMade() const;
    // The configuration menu's export entry (the menu is made when first asked for).
    QPushButton *GetExportItem() const;
    // The view menu's category and sort entries, made with its menu (made here if not yet).
    QList<BorvTickButton *> GetCategoryItems() const;
    QList<BorvTickButton *> GetSortItems() const;
    QList<BorvTickButton *> GetViewItems() const;
    // The app icon (CamListRules::APP_ICON order), the icons made when they are not yet.
    CamAppIcon *GetAppIcon(int icon);
    bool HasAppIcons() const { return !m_appIcons.isEmpty(); }
    // The commands (CamListCommands) and their windows.
    CamListCommands *GetCommands() const { return m_commands; }
    BorvWindow *GetDeleteWindow() const;
    BorvRadioButton *GetRemoveOption() const;
    BorvRadioButton *GetKeepOption() const;
    BorvMsgWidget *GetConfirmBox() const;
    int GetPendingDeleteCount() const;
    CamBatchAddHelper *GetBatchAddHelper();
    BorvProgressWidget *GetProgressWidget();
    FullCameraEdit *GetOpenEditor(int camId) const;
    CamCustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    CamCustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }
    // The selection of the current view (first column), its current row, and a listed camera's
    // row (null when not listed).
    QModelIndexList SelectedIndexes() const;
    QModelIndex CurrentIndex() const;
    QStandardItem *ItemOfCamera(int camId) const { return m_camIndex.value(camId); }

public slots:
    void Activate() override;
    void Deactivate() override;
    void RetranslateUi() override;
    void Abort() override;
    // Applies the filter's storage condition (the taskbar's non-recording button).
    Q_INVOKABLE void FilterByStorage();
    void SlotCategoryLoad();
    void SlotCountsApplied();
    void SlotBeforeCategoryLoad();
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotLoadCallback(const RecordPtrList &records, bool success);
    void SlotLoad(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotToggleExpList(QModelIndex index);
    void SlotSelected();
    void SlotRefresh();
    void SlotRefreshCamList();
    void SlotResultClose();
    void SlotFilterChange();

    void SlotViewModeToggled(int id);
    void SlotViewStatus();
    void SlotViewGroup();
    void SlotViewDevice();
    void SlotViewBrand();
    void SlotViewServer();
    void SlotAddOrderSort();
    void SlotNameSort();
    void SlotIpSort();
    void SlotSortAscending();
    void SlotSortDescending();

    void SlotAddCamSingle();
    void SlotAddCamBatch();
    void SlotEditCamSingle();
    void SlotEditCamBatch();
    void SlotSetEnable();
    void SlotSetDisable();
    void SlotDelete();
    void SlotMsgBtnOK();
    void SlotCloseWindow();
    void SlotCamExport();
    void SlotCamImport();
    void SlotStreamPath();
    void SlotFaq();
    void SlotChildWinClosed(BorvBaseWindow *win);
    void SlotBatchProcessStart(int processId);
    void SlotBatchProcessDone();

    void SlotTwoWayAudio();
    void SlotLaunchPtzApp();
    void SlotLaunchFisheyeApp();
    void SlotLaunchIoApp();
    void SlotLaunchIntercomApp();
    void SlotLaunchAnlysApp();
    void SlotPlayPreview(QModelIndex index);

private:
    void InitButtonBarComponent();
    void InitCategoryComponent();
    void InitWebApiStore();
    void InitCategory();
    void InitCategoryPage();
    void InitContextMenu();
    void InitTabPanel();
    // Whether the filter's condition bar is made and not hidden.
    bool ConditionBarShown() const;
    // Makes the app tab's scroll view and the icons it holds, once.
    void EnsureAppIcons();
    // The tab for a selection already read.
    void UpdateCamAppTabPanel(const QModelIndexList &selected);
    void AppendRecordToModel(int index, const RecordPtrList &records);
    int AppendRecordForCamGroupCateg(const RecordPtrList &records);
    // The records of the group category that the filter's group lets through.
    RecordPtrList RecordsOfFilterGroup(const RecordPtrList &records) const;
    // The rows of load `serial` are ready, in the order of sortType and sortOrder: they replace the
    // model's (SlotLoad's steps after the rows were made; replySort: the reply named that order),
    // unless a newer load began since. With rest (the whole list after its first page) whose first
    // rows are the ones shown, those stay, chosen and scrolled as they are, and the others go in
    // after them.
    // index: the items by camera id, when made with them.
    void PutRows(int serial, QList<QStandardItem *> items, QHash<int, QStandardItem *> index, bool replySort,
                 int sortType, int sortOrder, bool rest = false);
    // Whether the model's rows are the first of items, camera by camera.
    bool ShowsHeadOf(const QList<QStandardItem *> &items) const;
    // The next kFillStepRows rows of the fill into the model; after the last, the list's choice,
    // place and expansion.
    void SlotFillStep();
    void FinishFill();
    // The rows not yet in the model go (their items are deleted).
    void StopFill();
    // The views keep what they show (hold) or paint again.
    void HoldViews(bool hold);
    static QHash<int, QStandardItem *> IndexOf(const QList<QStandardItem *> &items);
    void EndLoadMask();
    void UpdateCutNote();
    // The filter result's count: the category's, none while the list is refused as too large.
    int ResultNumber() const;
    void UpdateConditionBar();
    void UpdateEmptyWidget();
    void ResetFilter();
    // The filter's committed parameters, or an untouched panel's while none is made.
    Json::Value CommittedFilterParams() const;
    int CurrentCamId() const;
    QString ShownPlace() const;

    bool m_activated = false;
    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    // Whether the empty hint offers to add a camera (the user's operations when the window was made).
    bool m_emptyHintOffersAdd = false;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    CamListDelegate *m_delegate = nullptr;
    CameraController *m_controller = nullptr;
    int m_preSelectedCamId = 0;
    bool m_silent = false;
    QHash<int, QStandardItem *> m_camIndex;
    bool m_filterChanged = false;
    BorvFilterButton *m_filterButton = nullptr;
    CamFilter *m_filter = nullptr;
    QSharedPointer<CamFilter::Lists> m_filterLists;
    Json::Value m_untouchedFilter;
    BorvConditionBar *m_conditionBar = nullptr;
    QString m_categKey = QStringLiteral("cam_status");
    int m_sortType = -1;
    int m_sortOrder = -1;
    BorvLoadingMask *m_loadingMask = nullptr;
    int m_maskFlags = 0;
    bool m_skipNonRecFilter = false;
    int m_loadSerial = 0;     // the last load whose rows SlotLoad began to make
    int m_buildsRunning = 0;  // worker builds not yet back
    bool m_endMaskWhenBuilt = false;
    // The rows of a load on their way into the model, and what comes back after the last.
    struct RowFill
    {
        QList<QStandardItem *> items;
        int next = 0;  // the first not yet in the model
        bool replySort = false;
        int sortType = -1;
        int sortOrder = -1;
        int chosen = 0;  // the camera chosen after the last row
        bool keepPlace = false;
        int scrolled = 0;
        // The rows go in after those shown, which keep the choice, the place and the expansion.
        bool append = false;
        ~RowFill();
    };
    std::unique_ptr<RowFill> m_fill;
    QTimer *m_fillTimer = nullptr;
    // A reload of the list shown (a save, a pushed change) keeps the chosen camera and the
    // scroll place while it lists the same category entry; another entry starts at the top.
    QString m_keepPlaceOf;
    BorvNoteLabel *m_cutNote = nullptr;
    bool m_refusedShown = false;  // the note says the last load was refused

    BorvButtonBar *m_buttonBar = nullptr;
    CamListMenus *m_menus = nullptr;
    BorvMenuButton *m_viewBtn = nullptr;
    BorvThumbnailView *m_thumbView = nullptr;
    CamThumbnailDelegate *m_thumbDelegate = nullptr;
    QWidget *m_appTab = nullptr;     // the app tab's page, made with the window
    QWidget *m_appHolder = nullptr;  // the app tab's icons, once made
    QList<CamAppIcon *> m_appIcons;  // CamListRules::APP_ICON order
    CamListCommands *m_commands = nullptr;
    CamCustomShortcutCreator *m_shortcutCreator = nullptr;
    CamCustomShortcutLauncher *m_shortcutLauncher = nullptr;
    bool m_shortcutItemAllowed = false;
};
