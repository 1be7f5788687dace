#pragma once
// The device source tree: the cameras (with their fisheye regions and I/O ports), camera groups,
// e-maps, doors, I/O modules, transaction devices, IP speakers and speaker groups, analytics
// tasks, mounted recordings, archiving tasks and layouts of the connected servers, under
// category rows or server rows. It is the drag source of the layout editors, the e-map editor
// and the camera pickers, and the panel BorvSrcListWidget embeds.
//
// Contract. The owner gives a purpose mode (SRC_LIST_MODE) at construction; the mode fixes the
// kinds allowed (the support mask) and the selection mode. A load (Load) runs:
//   Load -> add-on narrowing -> SigUpdateSupportTypeDone -> SlotLoadSrcTree -> GenSrcItemList
//   -> (server lists) -> SigWebApiFinish -> SlotGenTreeList -> SigListLoadDone.
// The builders fill twelve category row lists (one per kind) from the global stores and from
// server lists; the lists are then arranged under parent rows by the view (SRC_TREE_VIEW) as
// clones, so a view switch, a mode change or a filter never requests again. Every load has a
// generation: a load started before the previous one finished aborts that one's requests, and
// a completion of an older load is dropped, so that no row is listed twice. Between loads the
// host's layouts and e-maps follow their stores (a map saved in the session is offered at once). A long camera list
// (over kLoadSliceRows cameras) is built in slices, one per turn of the event loop, from the
// store's lists as the load read them; the turn after the last slice orders the load's rows
// (PlanFill), the next puts them into the tree together, and SigListLoadDone follows. A newer load, or the
// tree's end, drops the slices still to come and the rows they built. The camera rows are built once per
// change of what they are built from (the source list's cameras and their statuses, the fisheye regions,
// the mode, the server the app is on, the language): a load while none of these changed keeps the rows
// the last one built (BuildsCameraRows says whether the next load builds them); a new tree of a mode another tree
// built them for takes copies of that tree's, made ahead on a pool thread with a second copy of each for its fill
// to show (a row written since is shown as its clone instead). A load's rows stand sorted by time and
// then, when the owner names the sort that follows every load (SetLoadSort), by that key, as Qt's sorts in
// turn would leave them; so do a view switch's by the sort its owner names (SetListModeSorted). Every row
// keeps its values in the numbered columns of BorvSrcItem.h (the rows are SrcTreeItems, which store them
// compactly); the tree paints its rows itself (drawRow) and records where it put icon and text
// (COL_HIT_RECTS) for the tooltips. Server rows carry
// their server's id (COL_CRV_ID), so that two servers of one name stay apart.
//
// Filters. The text filter, the exclusion list and the key set run over a record of the rows
// (SrcTreeRowStates) that folds every name once after the rows change and remembers which rows
// the filters hid, so that a pass touches only the rows whose shown state changes. A row hidden
// directly (QTreeWidgetItem::setHidden) is seen by the single-row calls (SetItemAvailable,
// SetItemStatus, the e-map filter) but not by those passes.
//
// GUI thread only; server replies arrive there through the web-API client.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVector>

#include <climits>
#include <memory>

#include "widget/srctree/BorvSrcItem.h"

class BorvDevInfo;
class BorvIpSpeakerGrpInfo;
class BorvIpSpeakerInfo;
class BorvListEmptyPanel;
class Destructible;
class EmapPlacedItem;
class FisheyeRegionInfo;
class IOPortDevInfo;
class QMimeData;
class SrcTreeRowStates;
struct IvaTaskData;
namespace Json {
class Value;
}

// The purpose of a source panel: the kinds it may list and how rows are selected.
enum SRC_LIST_MODE : int
{
    SRC_LIST_MODE_EMAP = 0,
    SRC_LIST_MODE_CAM_GROUP = 1,
    SRC_LIST_MODE_LIVEVIEW = 2,
    SRC_LIST_MODE_TIMELINE = 3,
    SRC_LIST_MODE_SEQUENCE = 4,
    SRC_LIST_MODE_LMX = 5,
    SRC_LIST_MODE_CAM_ARCHIVE = 6,
    SRC_LIST_MODE_SPEAKER = 7,
    SRC_LIST_MODE_CAM_SELECT = 8,
};

// What the top level of the tree shows.
enum SRC_TREE_VIEW : int
{
    TREE_VIEW_CAM_GROUP = 0,
    TREE_VIEW_ALL_SERVERS = 1,
    TREE_VIEW_LOCAL_HOST = 2,
    TREE_VIEW_REC_SERVER = 3,
    TREE_VIEW_LAYOUT = 4,
};

class BorvSrcTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    // The header's choice of what the tree shows.
    enum ListMode : int
    {
        LIST_MODE_ALL_SERVERS = 0,
        LIST_MODE_LOCAL_HOST = 1,
        LIST_MODE_REC_SERVER = 2,
        LIST_MODE_CAM_GROUP = 3,
        LIST_MODE_LAYOUT = 4,
    };
    Q_ENUM(ListMode)

    // Support mask bits.
    enum SupportBit : int
    {
        SUPPORT_CAMERA = 0x1,
        SUPPORT_CAM_GROUP = 0x2,
        SUPPORT_EMAP = 0x4,
        SUPPORT_MOUNT = 0x8,
        SUPPORT_DOOR = 0x10,
        SUPPORT_IO_MODULE = 0x20,
        SUPPORT_ARCHIVE = 0x40,
        SUPPORT_CAM_AND_ARCHIVE = 0x80,
        SUPPORT_POS = 0x100,
        SUPPORT_LAYOUT = 0x200,
        SUPPORT_SPEAKER = 0x400,
        SUPPORT_SPEAKER_GROUP = 0x800,
        SUPPORT_VA_TASK = 0x1000,
    };

    // Slots of the category row lists (the order of the main device list).
    enum CategSlot : int
    {
        SLOT_CAMERA = 0,
        SLOT_IO_MODULE = 1,
        SLOT_EMAP = 2,
        SLOT_DOOR = 3,
        SLOT_POS = 4,
        SLOT_VA_TASK = 5,
        SLOT_CAM_GROUP = 6,
        SLOT_SPEAKER = 7,
        SLOT_SPEAKER_GROUP = 8,
        SLOT_MOUNT = 9,
        SLOT_ARCHIVE = 10,
        SLOT_LAYOUT = 11,
        SLOT_COUNT = 12,
    };

    static constexpr int kColumnCount = 17;

    BorvSrcTreeWidget(QWidget *parent, SRC_LIST_MODE mode);
    ~BorvSrcTreeWidget() override;

    // ---- Items, categories and sort keys ------------------------------------------------
    static void SetItemSortData(QTreeWidgetItem *row, int order, int id, const QString &name);
    static void SetParentItemSortData(QTreeWidgetItem *row, SRC_TREE_CATEG_ORDER categ,
                                      const QPair<int, QString> &key, SRC_TREE_CATEG_TOPPING topping);
    static BorvSrcItem GetSrcItem(const QTreeWidgetItem *row);
    // A new parent row appended to list (not to the tree).
    static QTreeWidgetItem *InsertItemToList(QList<QTreeWidgetItem *> &list, const QString &name);
    static QString GetFisheyeIconToolTip(int regionType);
    static QString GetFisheyeIconPath(int camStatus, int regionType, bool hover);
    static QString GetIndicatorIconPath(const QTreeWidgetItem *row);
    // Sorts by the key column of the sort type and order.
    void SortByKey(Qt::SortOrder order, SRC_TREE_SORT_TYPE type);
    // The sort that follows every finished load (its owner sorts on SigListLoadDone): a load
    // then places its rows as that SortByKey would, so that the sort finds them in place.
    void SetLoadSort(Qt::SortOrder order, SRC_TREE_SORT_TYPE type);

    // ---- Mode, view and supported kinds -------------------------------------------------
    void SetMode(SRC_LIST_MODE mode);
    SRC_LIST_MODE GetMode() const { return m_mode; }
    void InitSupportType();
    void UpdateAddonsSupportType();
    bool IsTypeSupported(int category) const;
    int GetSupportMask() const { return m_supportMask; }
    QList<EMAP_ITEM_TYPE> GetCategoryList() const;
    bool IsCamAtTopLevel() const;
    void SetArchId(int archId) { m_archId = archId; }
    int GetArchId() const { return m_archId; }
    SRC_TREE_VIEW GetView() const { return m_view; }
    int GetChosenRecServer() const { return m_recServerId; }
    bool IsFlatList() const { return m_flatList; }
    bool IsReloadNeeded() const { return m_reloadNeeded; }
    // The camera privilege type the camera-group list asks for in this mode.
    int GetCamPriv() const;

    // ---- Selection ----------------------------------------------------------------------
    void UpdateSelectionMode();
    void SetSelectEnable(bool enable);
    void SetItemStatus();
    // Clears the selection: every selected row is deselected, the rows repainted, and
    // itemSelectionChanged emitted once (the selection model's own signals stay quiet; the rows'
    // selected state is reset through QTreeWidget's handler of selection changes, given their
    // first columns only).
    void ClearRowSelection();
    static void SetItemSelectable(QTreeWidgetItem *row, bool selectable);

    // ---- Lookups ------------------------------------------------------------------------
    QList<QTreeWidgetItem *> GetAllTreeItems() const;
    // The selected rows that are shown, each once, in the order selectedItems() gives; read from
    // the selection's ranges, not from an index per column of every selected row.
    QList<QTreeWidgetItem *> GetSelectedRows() const;
    QList<QTreeWidgetItem *> GetAllSrcItems() const;
    // The first of GetAllSrcItems that is the item, or null. Found through a table of the rows
    // by id and type, made at the first look-up after rows were made or deleted (a layout's
    // channels are looked up by the dozen over thousands of rows); a row it gives is read only
    // once it is found still where the table found it (a row taken out of the lists since, which
    // may be deleted, is never read: the table is made again), and a row it does not know is
    // looked for row by row.
    QTreeWidgetItem *FirstEqual(const BorvSrcItem &item) const;
    // The status a row shows, by its type.
    static int RowStatus(const QTreeWidgetItem *row);
    int GetItemStatus(const BorvSrcItem &item) const;
    // GetItemStatus of each item, in the order given (a layout's channels at once, each found
    // through FirstEqual's table).
    QList<int> GetItemStatuses(const QList<BorvSrcItem> &items) const;
    QString GetItemName(const BorvSrcItem &item) const;
    int GetItemDeviceType(const BorvSrcItem &item) const;
    QTreeWidgetItem *GetTopLevelItem(int category) const;
    void ItemChildFilterCheck(QTreeWidgetItem *row) const;
    void RetranslateUi();

    // ---- Drag and drop ------------------------------------------------------------------
    void SetDragScopeId(const QByteArray &scopeId) { m_dragScopeId = scopeId; }
    QByteArray GetDragScopeId() const { return m_dragScopeId; }
    // The MIME data of a drag that starts on the pressed row with count rows selected.
    QMimeData *CreateDragMimeData(const QTreeWidgetItem *pressed, int count) const;
    void SetIOPortInfo(QMimeData *mime, const QTreeWidgetItem *row) const;
    // What a drag's end does to the rows selected at its start (steps after the drag loop;
    // public so that a test can run them without a modal drag).
    void FinishDrag(const QList<QTreeWidgetItem *> &selected, QTreeWidgetItem *pressed, Qt::DropAction action,
                    bool targetInApp, bool modifiers);

    // ---- Filters and visibility ---------------------------------------------------------
    void SetFilterText(const QString &text);
    QString GetFilterText() const { return m_filterText; }
    bool IsNameMatched(const QString &name) const;
    void SetItemAvailable(QTreeWidgetItem *row, bool available, bool parentMatched);
    void SetItemAvailable(const BorvSrcItem &item, bool available);
    void SetListFilter(const QList<BorvSrcItem> &excluded);
    void SetListFilter(const QList<const EmapPlacedItem *> &placed, const QPair<EMAP_ITEM_TYPE, QString> &edited);
    // Shows the rows whose key ("<item id>_<server id>") is in keys.
    void SetListFilter(const QSet<QString> &keys);
    // The same as SetListFilter with the keys of every listed row (GetAllTreeItems) but those in
    // hiddenKeys, without the caller reading every row.
    void SetListFilterHiding(const QSet<QString> &hiddenKeys);
    void SetItemFilter(QTreeWidgetItem *row, EMAP_ITEM_TYPE type, const QString &name,
                       const QList<const EmapPlacedItem *> &placed, bool parentMatched);
    void UpdateParentItemVisible();
    BorvListEmptyPanel *GetEmptyPanel() const { return m_emptyPanel; }

    // ---- Population ---------------------------------------------------------------------
    // Empties the tree as clear() does, its rows deleted on a pool thread.
    void ClearShownRows();
    void Load();
    void GenSrcItemList();
    void GenSortedSrcItemList();
    void GenSrcCategory();
    void FillItems();
    // crvId names the recording server of LIST_MODE_REC_SERVER; below 0 the name does.
    // Without fill only the view is chosen: the rows are left for the next load to build.
    void SetListMode(ListMode mode, const QString &name, int crvId = -1, bool fill = true);
    // SetListMode with fill, for an owner that sorts by (order, type) right after: the new view's
    // rows are placed as that SortByKey would leave them, so that the sort finds them in place.
    void SetListModeSorted(ListMode mode, const QString &name, int crvId, Qt::SortOrder order,
                           SRC_TREE_SORT_TYPE type);
    void UpdateSrcList();
    const QList<QTreeWidgetItem *> &GetCategoryRows(int slot) const { return m_categRows[slot]; }
    const QList<QTreeWidgetItem *> &GetApartRows() const { return m_apartRows; }
    int GetLoadGeneration() const { return m_loadGen; }
    // A camera list longer than this many cameras is built in slices of this many, one per turn
    // of the event loop, so that the GUI thread answers between them; a shorter one is built at
    // once. The load's rows go into the tree together, after the last slice.
    static constexpr int kLoadSliceRows = 2000;
    void SetLoadSliceRows(int rows) { m_loadSliceRows = qMax(1, rows); }
    // Whether a load's cameras are still being built (the tree then waits for them).
    bool IsBuildingCameras() const { return m_camBuild != nullptr; }
    // Whether the next load builds the camera rows again (false while the rows the last one built
    // still stand for the stores, the mode and the language, or while another tree of this mode on
    // this server has built rows that do: the load then takes copies of those).
    bool BuildsCameraRows() const { return !AreCamRowsCurrent() && !SharedCamRowsFor(CurrentCamRowsKey()); }

    // ---- Row builders (store kinds) and row factories -----------------------------------
    // Built rows with their folded keys ("<name>_<server id>", case folded), in build order.
    typedef QVector<QPair<QString, QTreeWidgetItem *>> KeyedRows;
    void FetchCamListfromGlobal();
    void ParseCamList(const QList<BorvDevInfo> &cameras, KeyedRows &rows);
    void ParseFisheyeRegionMap(QTreeWidgetItem *row, const QMap<int, FisheyeRegionInfo> &regions);
    void ParseIOList(QTreeWidgetItem *row, const QList<IOPortDevInfo> &ports);
    void FetchMountListfromGlobal();
    void FetchArchivingListFromGlobal();
    void SetupArchCamList();
    void FetchVAInfoFromGlobal();
    void ParseVAInfoMap(QMap<int, IvaTaskData> tasks, KeyedRows &rows);
    void FetchLayoutListFromGlobal();
    void FetchIpSpeakerFromGlobal();
    void ParseIpSpeakerList(const QList<BorvIpSpeakerInfo> &speakers, KeyedRows &rows);
    void FetchIpSpeakerGrpFromGlobal();
    void ParseIpSpeakerGrpList(const QList<BorvIpSpeakerGrpInfo> &groups, KeyedRows &rows);
    QTreeWidgetItem *GenEmapItem(int id, const QString &name, int privilege) const;
    QTreeWidgetItem *GenCamGrpItem(int id, const QString &name, int crvId, int privilege) const;
    QTreeWidgetItem *GenPosItem(const Json::Value &device) const;

    // ---- Server lists -------------------------------------------------------------------
    int AddOnsGetInfoWebApi(int service);
    int DoorListWebApi();
    int IOModuleListWebApi();
    int CamGroupListWebApi();
    int EmapListWebApi();
    int PosDeviceListWebApi();
    // Reply handlers (public for tests and fuzzing): each rebuilds its slot from the reply.
    void AddOnsGetInfoCallback(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void DoorListCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void IOModuleListCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void CamGroupListCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void EmapListCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void PosDeviceListCallback(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

signals:
    void SigUpdateSupportTypeDone();
    void SigWebApiFinish();
    void SigListLoadStart();
    void SigListLoadDone();
    void SigListModeChanged();
    void SigItemSelectedCount(int Count);
    void SigItemDrop();
    void SigRequestReFilter();

public slots:
    void SlotLoadSrcTree();
    void SlotItemPressed(QTreeWidgetItem *pItem);
    void SlotGenTreeList();
    void SlotRefreshLayoutList();
    void SlotRefreshEmapList();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private slots:
    // The end of a request group; only the current load's group goes on.
    void SlotAddOnRepliesDone(bool aborted);
    void SlotListRepliesDone(bool aborted);

private:
    void ForgetSortedKey();
    // The view of a list mode (SetListMode without the rows).
    void ChooseView(ListMode mode, const QString &name, int crvId);
    static int KeyColumn(Qt::SortOrder order, SRC_TREE_SORT_TYPE type);
    // The filter's record of the rows, read again after a change of the rows.
    SrcTreeRowStates &RowStates();
    // Hides or shows a row of the tree; Qt hears of it only when the row's state changes.
    void SetRowHidden(QTreeWidgetItem *row, bool hidden);
    void OnRowsChanged(const QModelIndex &topLeft);
    typedef void (BorvSrcTreeWidget::*ReplyMember)(bool, const Json::Value &, const Json::Value &,
                                                   QSharedPointer<Destructible>);
    int Send(const char *api, const char *method, const Json::Value &params, ReplyMember member);

    bool IsValidToExpandItem(QMouseEvent *event);
    // Empties one slot (its rows are deleted).
    void ClearSlot(int slot);
    void ClearAllLists();
    // Appends the rows to the slot in the order of their folded keys (stable).
    void AppendKeyed(int slot, KeyedRows &rows);
    // The cameras from..to - 1 of a list as rows; those the tree lists apart go to apart.
    void ParseCamRange(const QList<BorvDevInfo> &cameras, int from, int to, KeyedRows &rows,
                       QList<QTreeWidgetItem *> &apart);
    // Builds the next slice of the camera list; after the last, the rows join their slot and a
    // fill that waited for them is run at the next turn.
    void ContinueCamBuild();
    // Gives up a camera list being built (its rows are deleted).
    void CancelCamBuild();
    // What the camera rows are built from: the change counts of the source list and the fisheye
    // regions, the server the app is on and the mode. Rows built from the key that holds now are
    // kept by a load; `valid` is false while there are none (or they were dropped or added to).
    struct CamRowsKey
    {
        bool valid = false;
        quint64 sources = 0;
        quint64 regions = 0;
        int appCrvId = 0;
        int mode = 0;
        bool operator==(const CamRowsKey &other) const
        {
            return valid == other.valid && sources == other.sources && regions == other.regions &&
                   appCrvId == other.appCrvId && mode == other.mode;
        }
    };
    CamRowsKey CurrentCamRowsKey() const;
    bool AreCamRowsCurrent() const;
    // The camera rows the last build of a mode on a server made, shared by every tree: a tree that
    // finds them built from the key that holds now (and in the language of now) takes copies of
    // them instead of building its own. They are in no tree and never written.
    struct SharedCamRows;
    static QHash<QPair<int, int>, SharedCamRows *> &SharedCamRowsByMode();
    // The shared rows built from `key`, or null.
    static const SharedCamRows *SharedCamRowsFor(const CamRowsKey &key);
    // Keeps copies of the camera rows this tree built from `key` (its camera slot and the cameras
    // listed apart among `apart`) for the trees to come.
    void ShareCamRows(const CamRowsKey &key, const QList<QTreeWidgetItem *> &apart);
    // Drops the shared rows of this tree's mode and server (the tree was told the language changed).
    void DropSharedCamRows();
    // Deletes every mode's shared rows at once, when the application ends (no pool thread is
    // started then).
    static void ReleaseSharedCamRows();
    // Gives the shared rows this tree's camera rows are copies of (or were copied to) the order its
    // last plan found for them (m_sortedCameras), so that the next tree to take copies need not
    // sort them.
    void ShareCameraOrder();
    // Empties every list but the camera rows (kept by a load whose cameras have not changed).
    void ClearListsButCameras();
    // Drops the camera rows and the cameras listed apart (a load that lists no cameras).
    void DropCameraRows();
    // Runs the next slice of the camera list at the next turn of the event loop.
    void ScheduleCamSlice();
    // The fill of a load with many camera rows in two turns of its own: the next orders the rows
    // (PlanFill), the one after puts them into the tree (SlotGenTreeList).
    void ScheduleSortedFill();
    // Where FillItems puts a row in the current view: the parent's server id (all servers) or
    // kind (the category rows), kTopGroup for the top level, kNoGroup for a row not shown.
    // (Both beyond every int, which an id from a server may be.)
    static constexpr qint64 kNoGroup = qint64(INT_MIN) - 1;
    static constexpr qint64 kTopGroup = qint64(INT_MIN) - 2;
    qint64 FillGroupOf(const QTreeWidgetItem *row) const;
    // The order of the load's rows for FillItems, worked out a turn before the fill (each
    // group's rows sorted by the keys the fill sorts them by after GenSrcCategory): a fill of
    // the same rows, view and keys takes them in that order instead of sorting them.
    void PlanFill();
    struct FillPlan
    {
        SRC_TREE_VIEW view = TREE_VIEW_LOCAL_HOST;
        SRC_LIST_MODE mode = SRC_LIST_MODE_EMAP;
        int recServerId = 0;
        // The sort keys as (column, order) pairs; the second column -1 for none.
        QVector<int> keys;
        QList<QTreeWidgetItem *> sources;
        QList<QTreeWidgetItem *> order;
        // The group of each row of `order` (FillGroupOf, as the plan was made).
        QVector<qint64> groups;
    };
    void ReadRecServerIds();
    // The image of a row's icon by the icon table (empty for no icon).
    QString RowIconPath(const QTreeWidgetItem *row) const;
    bool IsDragMimeAccepted(const QMimeData *mime) const;
    // The key-set pass: a row is shown while shownKey(its index) holds and its name matches.
    template <typename ShownKey>
    void FilterByKey(ShownKey shownKey);
    // Ends a pass of the filters: with no text, the rows' held indexes are dropped.
    void EndTextPass();

    bool m_flatList = false;
    bool m_dragMoved = false;
    bool m_reloadNeeded = true;
    // The column and order of the last SortByKey while no row has been added, removed, changed or
    // moved since (-1 otherwise): a filter pass hides rows but never moves them, so sorting again
    // by the same key is skipped.
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    // SetLoadSort's key (-1 for none); while a load fills the tree, whether it sorts by that key
    // and whether the parent rows were placed by it.
    int m_loadSortColumn = -1;
    Qt::SortOrder m_loadSortOrder = Qt::AscendingOrder;
    bool m_loadSorting = false;
    bool m_loadSortPlaced = false;
    int m_supportMask = 0;
    int m_recServerId = 0;
    SRC_TREE_VIEW m_view = TREE_VIEW_LOCAL_HOST;
    SRC_LIST_MODE m_mode;
    QAbstractItemView::SelectionMode m_selectionMode = QAbstractItemView::NoSelection;
    QList<int> m_recServerIds;
    QList<QTreeWidgetItem *> m_categRows[SLOT_COUNT];
    QList<QTreeWidgetItem *> m_deviceRows;
    QList<QTreeWidgetItem *> m_apartRows;
    // The look-up table of FirstEqual: each row where it was found (its list, its place there,
    // its place among the children of that list's row, -1 for the row itself), in the order of
    // GetAllSrcItems, by id and type.
    struct RowPlace
    {
        QTreeWidgetItem *row;
        int list;
        int position;
        int child;
    };
    struct RowIndex
    {
        quint64 madeOrDeleted = ~quint64(0);
        int deviceRows = -1;
        int apartRows = -1;
        QHash<QPair<int, int>, QVector<RowPlace>> byKey;
    };
    void BuildRowIndex() const;
    bool IsRowIndexCurrent() const;
    bool IsRowStillThere(const RowPlace &place) const;
    QTreeWidgetItem *FirstEqualRowByRow(const BorvSrcItem &item) const;
    mutable RowIndex m_rowIndex;
    QByteArray m_dragScopeId;
    QString m_filterText;
    QString m_foldedFilter;
    std::unique_ptr<SrcTreeRowStates> m_rowStates;
    // While the filter changes rows' flags itself (which names and ids do not follow).
    bool m_ownRowChange = false;
    BorvListEmptyPanel *m_emptyPanel = nullptr;
    int m_archId = 0;
    QList<BorvSrcItem> m_excluded;
    int m_loadGen = 0;
    QList<int> m_pendingReqIds;
    // The camera list being built in slices (null when none), its number (a slice scheduled for
    // another one is dropped), whether the fill of the load waits for it, and whether that fill
    // is scheduled (and not yet run by another way).
    struct CamBuild;
    CamBuild *m_camBuild = nullptr;
    int m_camBuildGen = 0;
    // The key the camera rows in SLOT_CAMERA and among the rows apart were built from, and
    // whether the running load kept them (its fill then waits for turns of its own, as after a
    // build in slices, when they are many).
    CamRowsKey m_camRowsKey;
    bool m_camRowsKept = false;
    bool m_fillWaiting = false;
    bool m_fillScheduled = false;
    std::unique_ptr<FillPlan> m_fillPlan;
    // The camera rows' group as the last plan ordered it: a plan that finds the same rows of the
    // camera slot (no row of it deleted since: `serial` counts the slot's clearings) in a group,
    // by the same keys, takes their order instead of sorting them again (a reopening that kept
    // 10,000 camera rows).
    struct SortedCameras
    {
        quint64 serial = 0;
        QVector<int> keys;
        QList<QTreeWidgetItem *> rows;
        QList<QTreeWidgetItem *> order;
    };
    SortedCameras m_sortedCameras;
    // Copies of camera rows made ahead on a pool thread with the rows taken from another tree's
    // (by the row of the camera slot they copy): the next fill shows them in place of clones of
    // those rows while both stay unwritten. Emptied by the fill and with the slot.
    QHash<const QTreeWidgetItem *, QTreeWidgetItem *> m_shownCopies;
    // The row to show for a row of the lists: its copy made ahead, else a clone.
    QTreeWidgetItem *ShownCopyOf(const QTreeWidgetItem *row);
    // Deletes the copies made ahead that no fill took.
    void DropShownCopies();
    quint64 m_camSlotSerial = 0;
    int m_loadSliceRows = kLoadSliceRows;
    // The values every row of the running paint uses (null outside paintEvent).
    struct PaintMetrics;
    PaintMetrics *m_paintMetrics = nullptr;
};
