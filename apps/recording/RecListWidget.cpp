/*
 * Shows the recordings of one category entry as a list or thumbnails, and keeps them current
 * through loads, pushed records and command replies. A load takes its parameters from
 * GetFilterParams and ends in SlotRecLoad, which refills the model; a push patches single rows,
 * found through m_itemIndex. Model and index therefore have to change together. Menu rows,
 * thumbnail view, condition bar, hint and loading mask are made on first need: their pointers may
 * be null, and the state they will show is kept in members. Category loads and pushes do nothing
 * until Activate has run. Changes of selection, rows or view end in SlotUpdateButtonStatus.
 */
#include "apps/recording/RecListWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimerEvent>

#include <cmath>

#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/BorvRecRemarkButton.h"
#include "apps/recording/RecFilter.h"
#include "apps/recording/RecLabel.h"
#include "apps/recording/RecListDelegate.h"
#include "apps/recording/RecListRules.h"
#include "apps/recording/RecShareLinkWin.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/RecCustomShortcutCreator.h"
#include "apps/recording/RecCustomShortcutLauncher.h"
#include "apps/recording/RecThumbnailDelegate.h"
#include "apps/recording/RecPlayerOpener.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/Privilege.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "store/PrivUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/interface/HelpUtilsIf.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/itemview/BorvSimpleFilterModel.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/itemview/CategoryPageViewHelper.h"

namespace RecListWidgetFile {

const int kPageSize = RecListWidget::kPageSize;
const int kDelegateMode = 73;
// The closing animation adds 100 per tick and stops once the sum exceeds 4999: the 49th tick gives
// 4900, the 50th gives 5000 and ends it, after about five seconds.
const int kAnimIntervalMs = 100;
const int kAnimStepMs = 100;
const int kAnimEndMs = 4999;
const char kRecordingApi[] = "BORV.Vantory.Recording";

// The user's operations.
const PRIV_OPER_SETTING kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
const PRIV_OPER_SETTING kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_RECORDING;
const PRIV_OPER_SETTING kOperLock = Privilege::PRIV_OPER_LOCK_RECORDING;
const PRIV_OPER_SETTING kOperDelete = Privilege::PRIV_OPER_DELETE_RECORDING;
const PRIV_OPER_SETTING kOperTruncate = Privilege::PRIV_OPER_TRUNCATE_RECORDING;
const PRIV_OPER_SETTING kOperPlayArchive = Privilege::PRIV_OPER_PLAY_ARCHIVE_RECORDING;

// One animation runs for every recording list at once: its ticks are shared.
int g_animTicks = 0;

// One factory serves every list of the process. It is empty until SetShareWindowFactory fills it,
// and OpenShareLinkBack then makes its standard window.
RecListWidget::ShareWindowFactory &ShareFactory()
{
    static RecListWidget::ShareWindowFactory factory;
    return factory;
}

// The slot is a SLOT() string matched at run time: after a rename the code still compiles, and the
// row just does nothing when clicked.
QPushButton *MenuItem(StrTable::StringID text, QObject *receiver, const char *slot)
{
    auto *item = new QPushButton(StrTable::LoadStr(text));
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

// Has to give the same "!" for an entry without id as RecListRules::EntryParams does.
QString EntryId(const Json::Value &entry)
{
    return HasJsonMember(entry, "id") ? QString::fromStdString(JsonIn(entry, "id", "")) : QStringLiteral("!");
}

// Describes one row for the download code. The single-file dialog asks for the times and the file
// prefix too; tasks queued from a larger selection go without them.
DownloadInfo Description(const QModelIndex &index, bool withTimes)
{
    DownloadInfo info;
    info.m_FileType = index.data(REC_ROLE_RECORDING).toBool() ? DOWNLOAD_FILE_RECORDING_INCOMPLETE
                                                                : DOWNLOAD_FILE_RECORDING;
    info.m_FileName = RecUtils::GetDownloadName(index);
    info.m_CrvId = index.data(REC_ROLE_PLAY_CRV_ID).toInt();
    // Megabytes to bytes: 1.5 gives 1572864. PlainSizeMb goes first because converting a NaN or a
    // huge value to an integer is undefined.
    info.m_FileSizeByte = qint64(RecListRules::PlainSizeMb(index.data(REC_ROLE_SIZE).toDouble()) * 1048576.0);
    Json::Value &params = info.m_JsonParams;
    params = Json::Value(Json::objectValue);
    params["archId"] = index.data(REC_ROLE_ARCH_ID).toInt();
    params["camId"] = index.data(REC_ROLE_CAM_ID).toInt();
    params["eventId"] = index.data(REC_ROLE_ID).toInt();
    params["mountId"] = index.data(REC_ROLE_MOUNT_ID).toInt();
    params["recEvtType"] = index.data(REC_ROLE_EVENT_TYPE).toInt();
    if (withTimes) {
        params["StartTime"] = Json::Int64(index.data(REC_ROLE_START_TIME).toLongLong());
        params["StopTime"] = Json::Int64(index.data(REC_ROLE_STOP_TIME).toLongLong());
        params["FilePrefix"] = index.data(REC_ROLE_DOWNLOAD_NAME).toString().toStdString();
    }
    return info;
}

}  // namespace RecListWidgetFile

// The order matters: store, models and delegates are there before InitCategory hands them on, and
// the buttons and carriers of InitButtonBar before InitContextMenus ties menu items to them. Both
// helpers get the list view first and are moved on by SlotViewModeToggled.
RecListWidget::RecListWidget(QWidget *parent, bool archMode)
    : QWidget(parent)
    , m_archMode(archMode)
{
    using namespace RecListWidgetFile;
    m_shortcutCreator = new RecCustomShortcutCreator(this);
    m_shortcutLauncher = new RecCustomShortcutLauncher(this);
    m_proxy = new BorvSimpleFilterModel(this, REC_ROLE_BKM_PAGE);
    m_model = new QStandardItemModel(this);
    m_pageHelper = new CategoryPageViewHelper(this, m_model, kPageSize, REC_ROLE_BKM_PAGE);
    m_delegate = new RecListDelegate(this, kDelegateMode);
    m_thumbDelegate = new RecThumbnailDelegate(this);
    m_proxy->setSourceModel(m_model);
    // Nothing is painted until the first SlotRecLoad turns updates on again. A path that never
    // reaches that slot leaves the widget unpainted.
    setUpdatesEnabled(false);
    InitRecStore();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    InitButtonBar();
    column->addWidget(m_buttonBar);
    // The condition bar goes here when a filter first applies or it is asked for
    // (EnsureConditionBar): most lists are never filtered.
    InitCategory();
    column->addWidget(m_category, 1);
    // The hint for an empty server goes below the category frame when first shown.
    InitContextMenus();

    m_shortcutCreator->SetAbstractItemView(m_listView);
    m_shortcutCreator->SetCategory(m_category);
    m_shortcutLauncher->SetAbstractItemView(m_listView);
    m_shortcutLauncher->SetCategory(m_category);
    m_shortcutLauncher->SetFilter(m_filter);
    RetranslateUi();

    // Without a task queue the list just goes without these signals. A server update reloads
    // counts and rows, while a change of date only repaints the list view.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &RecListWidget::SlotRefresh);
        connect(queue, &TaskQueueMgr::SigDateChanged, m_listView->viewport(), QOverload<>::of(&QWidget::update));
    }
    // The list delegate hears of each change through the proxy's dataChanged, which is why the
    // code below also emits that signal by hand after altering items.
    connect(m_proxy, &QAbstractItemModel::dataChanged, m_delegate, &RecListDelegate::SloForceUpdateRenderMap);
}

// The command's reply is bound to this object's Callback, so a command under way is aborted before
// anything is torn down.
RecListWidget::~RecListWidget()
{
    if (m_pendingReqId != 0) {
        AbortReq(m_pendingReqId);
    }
    delete m_deleteBox.data();
    // Out of any window, so not deleted with the list's children.
    delete m_filter;
    // These have no parent, so Qt would not delete them with the widget. A new carrier has to be
    // added to this list as well.
    for (QWidget *carrier :
         {m_deleteSelectedState, m_deleteCategoryState, m_lockSelectedState, m_lockCategoryState,
          m_unlockSelectedState, m_unlockCategoryState, m_truncateBtn, m_shareBtn}) {
        delete carrier;
    }
}

// Applies to lists that already exist too; an empty function brings the standard window back.
void RecListWidget::SetShareWindowFactory(ShareWindowFactory factory)
{
    RecListWidgetFile::ShareFactory() = std::move(factory);
}

// ---- Construction -----------------------------------------------------------------------------

void RecListWidget::InitRecStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(RecListWidgetFile::kRecordingApi), QStringLiteral("List"), 5);
    m_store->SetCrvId(0);
    m_store->SetStructure(QStringLiteral("events"), QString(), QStringLiteral("recordId"));
    m_store->SetFields(std::set<std::string>{
        "id", "recordId", "mountId", "name", "reason", "startTime", "stopTime", "frameCount", "update_time", "archId",
        "archived", "archived_folder", "folder", "offsetTimeMS", "playTimeMS", "video_type", "cameraId", "camera_name",
        "is_complete", "eventSize", "audio_format", "closing", "fisheyeParam", "fisheye_type", "mount_type", "crvId",
        "idOnRecServer", "snapshot_medium", "date", "dayTime", "imageEnhancement", "volume", "mute", "camIdOnRecServer",
        "recording", "eventId", "fisheye_origin_view", "deleted", "mountSrcCrvId", "resoH", "resoW", "status_flags",
        "blSetPrefix", "filePrefix", "blG726LE", "customLabel", "systemLabel", "systemLabelAttr", "bookmark",
        "bookmarkCount"});
    // Empty texts and zeros have the meaning they have in RecListRules: no restriction. Each load
    // lays the parameters of GetFilterParams over this base.
    Json::Value base(Json::objectValue);
    base["cameraIds"] = "";
    base["reason"] = "";
    base["fromTime"] = 0;
    base["toTime"] = 0;
    base["locked"] = 0;
    base["bookmarkKeyword"] = "";
    base["evtSrcType"] = 1;
    base["evtSrcId"] = 0;
    base["blIncludeSnapshot"] = true;
    base["blonline_crv_only"] = true;
    base["timezoneOffset"] = GetTimezoneOffset(false);
    base["frequency"] = "";
    base["dayRangeFrom"] = 0;
    base["dayRangeTo"] = 0;
    // The same page size as the page helper, the category page and the page count in SlotRecLoad;
    // they have to agree.
    base["limit"] = RecListWidgetFile::kPageSize;
    m_store->SetBaseParams(base);
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    // SigBeforeLoad raises the loading mask and SigLoad fills the model; the mask goes down in the
    // callback that CreateLoadCallback attaches.
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &RecListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &RecListWidget::SlotRecLoad);
}

void RecListWidget::InitButtonBar()
{
    using namespace RecListWidgetFile;
    m_buttonBar = new BorvButtonBar(this);

    m_playBtn = new BorvButton(m_buttonBar);
    connect(m_playBtn, &QAbstractButton::clicked, this, &RecListWidget::SlotPlayRec);
    m_buttonBar->AddButton(m_playBtn);
    m_downloadBtn = new BorvButton(m_buttonBar);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &RecListWidget::SlotDownload);
    m_buttonBar->AddButton(m_downloadBtn);
    // Gets its row from SlotUpdateButtonStatus and reports label edits back through the two
    // signals below.
    m_labelBtn = new BorvRecRemarkButton(m_buttonBar, REC_EVENT_RECORDING, true);
    connect(m_labelBtn, &BorvRecRemarkButton::SigRecordTagChanged, this, &RecListWidget::SlotUpdateRecordRemark);
    connect(m_labelBtn, &BorvRecRemarkButton::SigLabelSettingChanged, this, &RecListWidget::SlotLabelSettingChanged);
    m_buttonBar->AddButton(m_labelBtn);

    // The lock and delete menus' rows are made with their menus, when first opened or asked for.
    m_lockMenu = new BorvMenuButton(m_buttonBar);
    m_lockMenu->SetLateRows([this] { MakeLockRows(); });
    m_buttonBar->AddButton(m_lockMenu);
    m_deleteMenu = new BorvMenuButton(m_buttonBar);
    m_deleteMenu->SetLateRows([this] { MakeDeleteRows(); });
    m_buttonBar->AddButton(m_deleteMenu);
    // Until then the context menus follow these: never shown, so plain widgets out of any window
    // (a hidden child would still be styled with the window), deleted with the list.
    for (QWidget **carrier : {&m_deleteSelectedState, &m_deleteCategoryState, &m_lockSelectedState,
                              &m_lockCategoryState, &m_unlockSelectedState, &m_unlockCategoryState}) {
        *carrier = new QWidget;
    }

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);
    // Never shown itself (its panel hangs on the filter button): out of any window, so that
    // neither it nor its source selector is styled before the panel takes the selector.
    m_filter = new RecFilter(nullptr, m_filterBtn);
    // Clearing the conditions in the panel ends like closing the condition bar: SlotResultClose
    // restores the defaults, but only while the bar is shown.
    connect(m_filter, &RecFilter::SigClearCondition, this, &RecListWidget::SlotResultClose);
    connect(m_filter, &RecFilter::SigConditionChange, this, &RecListWidget::SlotFilterChanged);

    m_viewMenu = new BorvMenuButton(m_buttonBar);
    InitViewMenu();
    m_buttonBar->AddRightButton(m_viewMenu);

    // These two only carry the enabled state their context-menu items follow: never shown, so
    // plain widgets out of any window, like the carriers above.
    m_truncateBtn = new QWidget;
    m_shareBtn = new QWidget;
}

// The view rows have to exist first, because the button list below names them. Ticks come from the
// remembered flags, as the category type may have changed before the menu was first opened.
void RecListWidget::MakeCategoryRows()
{
    MakeViewRows();
    m_categMenu = new BorvRightMenuButton;
    m_dateItem = new BorvTickButton(StrTable::LoadStr(StrTable::event_date));
    m_cameraItem = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_common_camera));
    m_serverItem = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_wardex_server));
    m_categMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_dateItem->setChecked(m_dateTicked);
    m_cameraItem->setChecked(m_cameraTicked);
    m_serverItem->setChecked(m_serverTicked);
    // Hidden until a level is known; ShowCategoryRows then decides between the server row and the
    // other two.
    m_serverItem->setVisible(false);
    connect(m_dateItem, &QAbstractButton::clicked, this, &RecListWidget::SlotModeDate);
    connect(m_cameraItem, &QAbstractButton::clicked, this, &RecListWidget::SlotModeCamera);
    connect(m_serverItem, &QAbstractButton::clicked, this, &RecListWidget::SlotModeServer);
    m_categMenu->UpdateBtnList({m_dateItem, m_cameraItem, m_serverItem});
    m_viewMenu->UpdateBtnList({m_listViewItem, m_thumbViewItem, nullptr, m_categMenu});
    // UpdateViewMenu may have run when there were no rows to show or hide; what it decided is
    // applied now.
    if (m_categRowsShownSet) {
        ShowCategoryRows();
    }
}

// The flags are the lasting state and the buttons only mirror them. Testing one pointer is enough,
// as the three rows are made together.
void RecListWidget::TickCategoryRows(bool date, bool camera)
{
    m_dateTicked = date;
    m_cameraTicked = camera;
    if (m_dateItem) {
        m_dateItem->setChecked(date);
        m_cameraItem->setChecked(camera);
    }
}

void RecListWidget::ClickCategoryRow(BorvTickButton *row, void (RecListWidget::*slot)())
{
    // A row not made yet waits enabled out of any window, where its click would reach the slot.
    if (row) {
        row->click();
    } else {
        (this->*slot)();
    }
}

// The rows missed earlier changes of text and state, so both update calls have to follow their
// making. UpdateCategoryRowTexts tests the lock row only and then uses the unlock row as well, so
// both have to exist by then.
void RecListWidget::MakeLockRows()
{
    using namespace RecListWidgetFile;
    m_lockBtn = new BorvRightMenuButton;
    m_lockSelected = MenuItem(StrTable::event_archive_lock_selected, this, SLOT(SlotLockSelected()));
    m_lockCategory = MenuItem(StrTable::event_archive_lock_category, this, SLOT(SlotLockFiltered()));
    m_lockBtn->UpdateBtnList({m_lockSelected, m_lockCategory});
    m_unlockBtn = new BorvRightMenuButton;
    m_unlockSelected = MenuItem(StrTable::event_archive_unlock_selected, this, SLOT(SlotUnlockSelected()));
    m_unlockCategory = MenuItem(StrTable::event_archive_unlock_category, this, SLOT(SlotUnlockFiltered()));
    m_unlockBtn->UpdateBtnList({m_unlockSelected, m_unlockCategory});
    m_lockMenu->UpdateBtnList({m_lockBtn, m_unlockBtn});
    m_lockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_unlockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    UpdateCategoryRowTexts();
    UpdateMenuRows();
}

// As with the lock rows, texts and enabled state are caught up at the end. UpdateMenuRows takes
// m_deleteAll as the sign that all three rows are there.
void RecListWidget::MakeDeleteRows()
{
    using namespace RecListWidgetFile;
    m_deleteSelected = MenuItem(StrTable::event_delete_selected, this, SLOT(SlotDeleteSelected()));
    m_deleteCategory = MenuItem(StrTable::event_delete_category, this, SLOT(SlotDeleteFiltered()));
    m_deleteAll = MenuItem(StrTable::vtry_common_common_delete_all, this, SLOT(SlotDeleteAll()));
    m_deleteMenu->UpdateBtnList({m_deleteSelected, m_deleteCategory, m_deleteAll});
    UpdateCategoryRowTexts();
    UpdateMenuRows();
}

// Asking for a menu runs the row maker registered with SetLateRows, so the row pointers are set on
// return.
void RecListWidget::EnsureMenuRows() const
{
    m_lockMenu->GetMenu();
    m_deleteMenu->GetMenu();
}

void RecListWidget::InitViewMenu()
{
    // The view rows (list, thumbnails), the category row and its ticks are made with the menu,
    // when first opened or asked for. Until then the split button's left part, which steps the
    // rows once made, steps the view itself.
    m_viewMenu->SetLateRows([this] { MakeCategoryRows(); });
    m_viewMenu->SetDropDownType(2);
    m_viewMenu->SetCurrentIconIndex(0);
    connect(m_viewMenu, &BorvMenuButton::SigLeftRectClicked, this, [this] {
        if (!m_listViewItem) {
            SlotViewModeToggled(m_viewMode == 0 ? 1 : 0);
        }
    });
}

// The view may already have been switched through the split button, so the ticks follow m_viewMode
// and do not assume the list.
void RecListWidget::MakeViewRows()
{
    m_listViewItem = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_list_view));
    m_thumbViewItem = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_icon_view));
    m_listViewItem->setChecked(m_viewMode == 0);
    m_thumbViewItem->setChecked(m_viewMode == 1);
    connect(m_listViewItem, &QAbstractButton::clicked, this, [this] { SlotViewModeToggled(0); });
    connect(m_thumbViewItem, &QAbstractButton::clicked, this, [this] { SlotViewModeToggled(1); });
    m_viewMenu->UpdateCycleList({m_listViewItem, m_thumbViewItem});
}

void RecListWidget::InitCategory()
{
    // On a CMS host the frame has a layer of servers above the categories of one server.
    m_category = new BorvCategory(this, CmsUtil::IsCmsHost() ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);

    m_listView = new BorvMultiSelectResizableListView(m_page);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    // The behaviours are given as slot strings with this widget as receiver, so the named methods
    // have to stay declared as slots.
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_listView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    // Open rows are remembered by recording id, since SlotRecLoad replaces every model item and
    // with it every index.
    m_listView->SetExpandStatusBackupRole(REC_ROLE_ID);
    connect(m_delegate, &RecListDelegate::SigBkmLinkClicked, this, &RecListWidget::SlotBkmLinkClicked);

    // The thumbnail view is made when first chosen or asked for, and its cells' loading
    // animation with it: running without a view, it only woke the list at each frame.
    connect(m_thumbDelegate, &RecThumbnailDelegate::SigBkmLinkClicked, this, &RecListWidget::SlotBkmLinkClicked);

    m_page->SetGridWidget(m_listView);
    m_page->SetPageSize(RecListWidgetFile::kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &RecListWidget::SlotPageBtnClicked);
    m_category->SetContentWidget(m_page);
    // The frame shares the store that UpdateTable loads, so loads from either side arrive in
    // SlotRecLoad.
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    m_category->SetCheckTotalCount(true);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &RecListWidget::SlotBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &RecListWidget::SlotChangeCurrentCateg);
    connect(m_category, &BorvCategory::SigSetFilterSource, this, &RecListWidget::SlotSetFilterSource);
    // The page's loading layer is made when a load first shows it.
}

// Made hidden; UpdateEmptyState decides whether it shows. It takes its text at making and
// afterwards only from RetranslateUi.
void RecListWidget::EnsureHint()
{
    if (m_hint) {
        return;
    }
    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->hide();
    m_hint->SetText(StrTable::LoadStr(m_archMode ? StrTable::vtry_client_history_empty : StrTable::event_no_event_tip));
    // The constructor installs a QVBoxLayout, which this cast relies on. The position is looked up
    // because the condition bar, once inserted, moves the category down by one.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->indexOf(m_category) + 1, m_hint, 1);
}

// Const for callers, yet the first call makes the panel. Code that only wants to know whether it
// exists has to test m_hint. The getters of the condition bar and the loading mask work the same
// way.
BorvHintPanel *RecListWidget::GetHintPanel() const
{
    const_cast<RecListWidget *>(this)->EnsureHint();
    return m_hint;
}

// The mask is made after the widget was translated, so it loads its own texts once here.
void RecListWidget::EnsureLoadingMask()
{
    if (!m_loadingMask) {
        m_loadingMask = new BorvLoadingMask(m_page);
        m_loadingMask->RetranslateUi();
    }
}

// Made hidden, so ConditionBarShown stays false until UpdateConditionBar shows it.
void RecListWidget::EnsureConditionBar()
{
    if (m_conditionBar) {
        return;
    }
    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    // UpdateSearchBar stores the total even without a bar; a bar made later gets it here. A
    // negative value means no total to show.
    if (m_barResult >= 0) {
        m_conditionBar->SetResultNumber(m_barResult);
    }
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &RecListWidget::SlotResultClose);
    // Where it stood when made with the list: between the button bar and the category.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_conditionBar);
}

BorvConditionBar *RecListWidget::GetConditionBar() const
{
    const_cast<RecListWidget *>(this)->EnsureConditionBar();
    return m_conditionBar;
}

// isHidden gives the bar's own state. isVisible would also be false while the whole list is not on
// screen, and the filter would then seem to be off.
bool RecListWidget::ConditionBarShown() const
{
    return m_conditionBar && !m_conditionBar->isHidden();
}

BorvLoadingMask *RecListWidget::GetLoadingMask() const
{
    const_cast<RecListWidget *>(this)->EnsureLoadingMask();
    return m_loadingMask;
}

// A template because both views offer these calls under the same names. Each item follows the
// enabled state of the widget passed with it, so SlotUpdateButtonStatus controls the context menus
// just by enabling buttons and carriers.
template <typename View>
void RecListWidget::AddViewContextMenu(View *view)
{
    view->AddContextMenuItem(StrTable::event_event_play, SLOT(SlotPlayRec()), m_playBtn, this);
    view->AddContextMenuItem(StrTable::event_event_export, SLOT(SlotDownload()), m_downloadBtn, this);
    view->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeleteSelected()),
                             m_deleteSelectedState, this);
    view->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockSelected()), m_lockSelectedState,
                             this);
    view->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockSelected()),
                             m_unlockSelectedState, this);
    view->AddContextMenuSeparator();
    view->AddContextMenuItem(StrTable::event_truncate_recording, SLOT(SlotTruncate()), m_truncateBtn, this);
    view->AddContextMenuSeparator();
    view->AddContextMenuItem(StrTable::event_share_file_link, SLOT(SlotOpenShareLink()), m_shareBtn, this);
    if (!m_archMode) {
        // No button or carrier stands for this item, so it asks the selection itself. Its slot
        // belongs to the shortcut creator, not to this widget.
        view->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
                                 std::function<bool()>([this] { return !GetSelectedIndexes().isEmpty(); }),
                                 m_shortcutCreator);
    }
}

// Repeats for the thumbnails what InitCategory did for the list: same proxy, same slots, same
// expand key. Later calls return the view made first.
BorvThumbnailView *RecListWidget::GetThumbnailView()
{
    if (m_thumbView) {
        return m_thumbView;
    }
    m_thumbView = new BorvThumbnailView(m_page);
    m_thumbDelegate->EnableLoadingAnimation(false);
    m_thumbView->SetModel(m_proxy);
    m_thumbView->SetItemDelegate(m_thumbDelegate);
    m_thumbView->SetExpListBaseHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H) + 112);
    m_thumbView->SetExpListExtraHeight(REC_ROLE_CUSTOM_LABEL, 0);
    m_thumbDelegate->SetThumbnailView(m_thumbView);
    m_thumbView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_thumbView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_thumbView->SetExpandStatusBackupRole(REC_ROLE_ID);
    // Stays hidden until SlotViewModeToggled makes it the page's grid widget, because asking for
    // the view does not switch to it.
    m_thumbView->hide();
    AddViewContextMenu(m_thumbView);
    m_thumbView->RetranslateUi();
    return m_thumbView;
}

// The category's items act on the whole entry and follow the category carriers, not the selection
// ones. The thumbnail view gets its menu when it is made.
void RecListWidget::InitContextMenus()
{
    AddViewContextMenu(m_listView);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeleteFiltered()),
                                   m_deleteCategoryState, this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockFiltered()),
                                   m_lockCategoryState, this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockFiltered()),
                                   m_unlockCategoryState, this);
    if (!m_archMode) {
        m_category->AddContextMenuSeparator();
        m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()),
                                       nullptr, m_shortcutCreator);
    }
}

// Parts not made yet are passed over; they load the current texts at making. A text added to a
// late part therefore has to be set both there and here.
void RecListWidget::RetranslateUi()
{
    m_playBtn->setText(StrTable::LoadStr(StrTable::event_event_play));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::event_event_export));
    m_labelBtn->RetranslateUi();
    m_lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    if (m_lockBtn) {
        m_lockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
        m_lockSelected->setText(StrTable::LoadStr(StrTable::event_archive_lock_selected));
        m_unlockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
        m_unlockSelected->setText(StrTable::LoadStr(StrTable::event_archive_unlock_selected));
    }
    m_deleteMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    if (m_deleteSelected) {
        m_deleteSelected->setText(StrTable::LoadStr(StrTable::event_delete_selected));
        m_deleteAll->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete_all));
    }
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    // MakeCategoryRows makes the view rows before this menu, so the pointer stands for all rows
    // used in the block.
    if (m_categMenu) {
        m_listViewItem->setText(StrTable::LoadStr(StrTable::vtry_common_list_view));
        m_thumbViewItem->setText(StrTable::LoadStr(StrTable::vtry_common_icon_view));
        m_categMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
        m_dateItem->setText(StrTable::LoadStr(StrTable::event_date));
        m_cameraItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_camera));
        m_serverItem->setText(StrTable::LoadStr(StrTable::vtry_common_wardex_server));
    }
    // The category rows have two wordings, with and without a filter, so their texts are chosen
    // there.
    UpdateCategoryTexts();
    m_listView->RetranslateUi();
    if (m_thumbView) {
        m_thumbView->RetranslateUi();
    }
    m_category->RetranslateUi();
    m_filter->RetranslateUi();
    if (m_hint) {
        m_hint->SetText(
            StrTable::LoadStr(m_archMode ? StrTable::vtry_client_history_empty : StrTable::event_no_event_tip));
    }
    if (m_loadingMask) {
        m_loadingMask->RetranslateUi();
    }
}

QString RecListWidget::GetHelpIndex()
{
    HelpUtilsIf *help = HelpUtilsIf::GetInstance();
    return help ? help->GetHelpIndex(APP_EVENT) : QString();
}

BorvMsgWidget *RecListWidget::GetDeleteBox() const
{
    return m_deleteBox.data();
}

// Finds a control by name. Names of late rows first cause their menu to be made; without that, the
// table would hold null for them. An unknown name gives null.
QWidget *RecListWidget::GetControl(const QString &name) const
{
    static const QSet<QString> kMenuRows{
        QStringLiteral("lock"),           QStringLiteral("lockSelected"),   QStringLiteral("lockCategory"),
        QStringLiteral("unlock"),         QStringLiteral("unlockSelected"), QStringLiteral("unlockCategory"),
        QStringLiteral("deleteSelected"), QStringLiteral("deleteCategory"), QStringLiteral("deleteAll")};
    if (kMenuRows.contains(name)) {
        EnsureMenuRows();
    } else if (name == QLatin1String("date") || name == QLatin1String("camera") ||
               name == QLatin1String("server") || name == QLatin1String("listView") ||
               name == QLatin1String("thumbView")) {
        m_viewMenu->GetMenu();
    }
    // Built anew at each call, because a table kept from an earlier one would still hold null for
    // rows made since.
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("play"), m_playBtn},
        {QStringLiteral("download"), m_downloadBtn},
        {QStringLiteral("labels"), m_labelBtn},
        {QStringLiteral("lockMenu"), m_lockMenu},
        {QStringLiteral("lock"), m_lockBtn},
        {QStringLiteral("lockSelected"), m_lockSelected},
        {QStringLiteral("lockCategory"), m_lockCategory},
        {QStringLiteral("unlock"), m_unlockBtn},
        {QStringLiteral("unlockSelected"), m_unlockSelected},
        {QStringLiteral("unlockCategory"), m_unlockCategory},
        {QStringLiteral("deleteMenu"), m_deleteMenu},
        {QStringLiteral("deleteSelected"), m_deleteSelected},
        {QStringLiteral("deleteCategory"), m_deleteCategory},
        {QStringLiteral("deleteAll"), m_deleteAll},
        {QStringLiteral("truncate"), m_truncateBtn},
        {QStringLiteral("share"), m_shareBtn},
        {QStringLiteral("viewMenu"), m_viewMenu},
        {QStringLiteral("date"), m_dateItem},
        {QStringLiteral("camera"), m_cameraItem},
        {QStringLiteral("server"), m_serverItem},
        {QStringLiteral("listView"), m_listViewItem},
        {QStringLiteral("thumbView"), m_thumbViewItem},
    };
    return controls.value(name, nullptr);
}

// ---- Activation and category types ---------------------------------------------------------------

void RecListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first showing starts the loads; showing the list again loads nothing.
    if (!m_activated) {
        Activate();
    }
}

// Does its work once, whether called directly or by the first showing. The filter is reset and the
// category type set before Load, whose request parameters depend on both.
void RecListWidget::Activate()
{
    if (m_activated) {
        return;
    }
    m_activated = true;
    m_filterChanged = false;
    // A CMS host starts at the server level, and the category menu has to offer the server row
    // from the beginning.
    if (CmsUtil::IsCmsHost()) {
        m_categType = QStringLiteral("server");
        UpdateViewMenu();
    }
    m_filter->Reset();
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

// With menuOnly only the ticks change. Otherwise the frame switches its type but nothing is
// loaded: the caller follows with Activate or ReloadCategory. "server" clears both ticks.
void RecListWidget::SetCategoryType(const QString &type, bool menuOnly)
{
    TickCategoryRows(type == QLatin1String("date"), type == QLatin1String("evt_cam"));
    if (menuOnly || type == m_categType) {
        return;
    }
    m_categType = type;
    m_category->SetCurrentCateg(type);
}

// Before activation there is nothing to reload, as Activate does the first load itself.
void RecListWidget::ReloadCategory()
{
    if (m_activated) {
        m_category->Load(false, false);
    }
}

// Records the level even when the rows are not made yet; MakeCategoryRows then applies it.
void RecListWidget::UpdateViewMenu()
{
    m_categRowsShownSet = true;
    m_serverLevel = m_categType == QLatin1String("server");
    ShowCategoryRows();
}

// The server row and the date and camera rows exclude each other.
void RecListWidget::ShowCategoryRows()
{
    if (m_serverItem) {
        m_serverItem->setVisible(m_serverLevel);
        m_dateItem->setVisible(!m_serverLevel);
        m_cameraItem->setVisible(!m_serverLevel);
    }
}

// The ticks are set before the early return, so that choosing the type already in force leaves its
// row ticked and loads nothing.
void RecListWidget::SlotModeDate()
{
    TickCategoryRows(true, false);
    if (m_categType == QLatin1String("date")) {
        return;
    }
    m_categType = QStringLiteral("date");
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

// Works as SlotModeDate does, with the camera row.
void RecListWidget::SlotModeCamera()
{
    TickCategoryRows(false, true);
    if (m_categType == QLatin1String("evt_cam")) {
        return;
    }
    m_categType = QStringLiteral("evt_cam");
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

// Also ticks the date row: when the frame leaves the server level, SlotChangeCurrentCateg looks at
// these ticks and so lands on the dates.
void RecListWidget::SlotModeServer()
{
    m_serverTicked = true;
    if (m_serverItem) {
        m_serverItem->setChecked(true);
    }
    TickCategoryRows(true, false);
    if (m_categType == QLatin1String("server")) {
        return;
    }
    m_categType = QStringLiteral("server");
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

// Goes through the rows, so that ticks, m_categType and the load all come from the same slots.
// With neither date nor camera ticked, the type stays. UpdateViewMenu comes last because it reads
// the m_categType just set.
void RecListWidget::SlotChangeCurrentCateg(bool toServerLevel)
{
    if (toServerLevel) {
        ClickCategoryRow(m_serverItem, &RecListWidget::SlotModeServer);
    } else if (m_dateTicked) {
        ClickCategoryRow(m_dateItem, &RecListWidget::SlotModeDate);
    } else if (m_cameraTicked) {
        ClickCategoryRow(m_cameraItem, &RecListWidget::SlotModeCamera);
    }
    UpdateViewMenu();
}

// GetFilterParams works from the filter's committed parameters, so the new source is committed at
// once. Nothing is loaded here.
void RecListWidget::SlotSetFilterSource(int crvId)
{
    m_filter->SetSourceCrvId(crvId, false);
    m_filter->SlotUpdateCommittedParams();
}

void RecListWidget::SlotRefresh()
{
    m_category->Refresh();
}

// ---- Entries, counts and pages -------------------------------------------------------------------

Json::Value RecListWidget::GetFilterParams(const Json::Value &entry)
{
    const QString id = RecListWidgetFile::EntryId(entry);
    // Pure rules come first, paging last: RecListRules returns the parameters without it, and the
    // page helper adds it below.
    Json::Value params =
        RecListRules::EntryParams(m_filter->GetFilterParams(), entry, m_category->GetCurrentCateg(),
                                  m_filter->IsDefaultParam());
    // Another entry starts at its first page. A null entry asks for the whole list and must
    // disturb neither page nor remembered id, since push handling makes such calls while the user
    // is reading a page.
    if (id != m_lastEntryId && !entry.isNull()) {
        m_page->SetCurrentPage(0);
        m_lastEntryId = id;
    }
    // Has to follow the reset above, or the request would ask the new entry for the old entry's
    // page.
    m_pageHelper->UpdatePageNumber(m_page->GetCurrentPage());
    m_pageHelper->FillFilterParam(params);
    return params;
}

// Not a plain getter: like GetFilterParams, it may set the page back to the first one.
Json::Value RecListWidget::CurrentEntryParams()
{
    return GetFilterParams(m_category->GetCurrentEntry());
}

Json::Value RecListWidget::GetJsonCategRule()
{
    return RecListRules::CategRule(m_categType);
}

Json::Value RecListWidget::CreateEmptyCateg()
{
    return RecListRules::EmptyCateg();
}

BorvCategoryDelegate::CompareFn RecListWidget::GetCompareFunc()
{
    return RecListRules::CompareFor(m_categType);
}

// Each load gets a callback of its own, which ends in SlotRecLoadCallback and takes the mask down.
BorvWebApiStoreCallback *RecListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &RecListWidget::SlotRecLoadCallback);
    return callback;
}

// Goes straight to the store, without asking the category frame to load.
void RecListWidget::UpdateTable()
{
    m_store->Load(CurrentEntryParams(), CreateLoadCallback());
}

void RecListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    BorvAppWindow *window = GetAppWindow(this);
    if (!window) {
        return;
    }
    // No second mask is raised when the window is already masked. A silent load skips the mask
    // once; the flag is cleared below so that the next load shows it again.
    if (!m_silentLoad && !window->IsMasking()) {
        EnsureLoadingMask();
        m_loadingMask->Show(true);
    }
    m_silentLoad = false;
}

// True when the current entry makes the day obvious, so that rows can show the time alone.
bool RecListWidget::IsOnlyShowTime() const
{
    return m_categType == QLatin1String("date") &&
           IsDescOnlyShowTime(m_categType, m_category->GetCurrentEntry());
}

// Takes over a finished load. The order is fixed: save expand status, refill model and index, set
// up the page, restore expand status and selection, then bar, empty state and buttons, which read
// the results of the steps before them.
void RecListWidget::SlotRecLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    const int page = m_page->GetCurrentPage();
    const bool timeOnly = IsOnlyShowTime();
    m_totalCount = m_category->GetTotalCount();
    m_entryCount = m_store->GetTotalCount();
    // Rounds up: with 100 to a page, 201 recordings give (201 + 99) / 100 = 3 pages.
    const int pageCount = (m_entryCount + RecListWidgetFile::kPageSize - 1) / RecListWidgetFile::kPageSize;

    m_listView->BackupExpandStatus();
    if (m_thumbView) {
        m_thumbView->BackupExpandStatus();
    }
    // Removing rows deletes their items, so the index, which holds plain pointers to them, is
    // emptied at the same time.
    m_model->removeRows(0, m_model->rowCount());
    m_itemIndex.clear();
    m_delegate->SetSingleDayDisplay(timeOnly);
    bool closing = false;
    for (int i = 0; i < records.size(); ++i) {
        auto *item = new QStandardItem;
        RecUtils::SetItemData(item, records.at(i)->data, timeOnly, false, REC_SRC_RECORDING, false);
        // Filled after SetItemData, because the unique id is read from the item's data.
        m_itemIndex.insert(RecUtils::GetRecUniqueId(item), item);
        m_model->setItem(i, item);
        closing = closing || item->data(REC_ROLE_CLOSING).toBool();
    }
    // Has to come before the restoring below: a row the proxy leaves out maps to an invalid index
    // and could not be selected.
    m_pageHelper->ResetIndex();
    m_pageHelper->InitView();
    m_listView->RestoreExpandStatus();
    if (m_thumbView) {
        m_thumbView->RestoreExpandStatus();
    }

    QAbstractItemView *view = GetCurrentView();
    if (view) {
        view->clearSelection();
        QItemSelectionModel *selection = view->selectionModel();
        // Selects again what StoreSelection noted by id before the load. Recordings that are no
        // longer there are skipped, and if none is left the first row becomes current.
        for (const QString &id : qAsConst(m_storedSelection)) {
            if (QStandardItem *item = m_itemIndex.value(id)) {
                const QModelIndex index = m_proxy->mapFromSource(item->index());
                if (index.isValid()) {
                    selection->select(index, QItemSelectionModel::Select);
                }
            }
        }
        if (!selection->hasSelection() && m_proxy->rowCount() > 0) {
            view->setCurrentIndex(m_proxy->index(0, 0));
        }
    }
    m_listView->UpdateMultiPlaySelectedRows();
    // Used up by this load; kept on, it would bring an old selection back at a later one. The
    // truncate marks go too, as the rows now hold the server's data.
    m_storedSelection.clear();
    m_truncating.clear();

    // An old timer is stopped before a new one starts, because only the last id is remembered and
    // the old timer could not be stopped later.
    if (closing) {
        if (m_animTimerId != 0) {
            killTimer(m_animTimerId);
        }
        m_animTimerId = startTimer(RecListWidgetFile::kAnimIntervalMs, Qt::CoarseTimer);
    } else if (m_animTimerId != 0) {
        killTimer(m_animTimerId);
        m_animTimerId = 0;
    }
    // Before UpdateEmptyState on purpose: that reads both m_filterChanged and whether the bar is
    // shown.
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    UpdateSearchBar();
    UpdateEmptyState();
    m_page->ShowListCut(m_store->GetListCut(), m_model->rowCount());
    SlotUpdateButtonStatus();
    // After deletions the page may lie past the end: index 2 with two pages left (0 and 1) goes
    // back to the first page and loads again. Index 0 is left alone, so an empty list does not
    // reload for ever.
    if (page != 0 && page >= pageCount) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
    }
    // Ends the paint stop set in the constructor; for later loads this changes nothing.
    setUpdatesEnabled(true);
    // Carries out the refresh that SilentRefresh put off while this load was running.
    if (m_pendingRefresh) {
        m_pendingRefresh = false;
        SilentRefresh();
    }
}

// Takes down whichever mask is up: the list's own if visible, else the one put up through
// SigMaskAll.
void RecListWidget::SlotRecLoadCallback(const RecordPtrList &, bool)
{
    if (!m_loadingMask || m_loadingMask->isHidden()) {
        emit SigUnmaskAll();
    } else {
        m_loadingMask->Hide();
    }
}

// A category load covers more than the list, so the outer mask takes over. Hiding the list's own
// mask also makes SlotRecLoadCallback choose SigUnmaskAll at the end.
void RecListWidget::SlotBeforeCategoryLoad()
{
    if (m_loadingMask) {
        m_loadingMask->Hide();
    }
    emit SigMaskAll(true);
}

void RecListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    // The refresh button starts afresh: no kept selection, first page, counts and label settings
    // read again. Other page buttons need only the rows, and the new page is read from m_page.
    if (button == PAGEBAR_BTN_REFRESH) {
        m_storedSelection.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        emit m_labelBtn->SigReloadSetting();
        return;
    }
    UpdateTable();
}

// Reloads the rows without a mask and keeps the selection. Requests that come during a load merge
// into one flag, so a burst of pushes causes one further load.
void RecListWidget::SilentRefresh()
{
    if (m_store->IsLoading()) {
        m_pendingRefresh = true;
        return;
    }
    StoreSelection();
    // Makes SlotRecLoad rebuild the condition bar with the new count, although the filter itself
    // is the same.
    if (ConditionBarShown()) {
        m_filterChanged = true;
    }
    m_silentLoad = true;
    UpdateTable();
}

void RecListWidget::StoreSelection()
{
    // Unique ids are kept and not indexes, which would not outlive the refill of the model.
    m_storedSelection.clear();
    for (const QModelIndex &index : GetSelectedIndexes()) {
        m_storedSelection << RecUtils::GetRecUniqueId(index);
    }
}

// ---- Empty state, condition bar, filter ----------------------------------------------------------

void RecListWidget::UpdateEmptyState()
{
    // Page count and empty style follow the entry, the hint the whole list: an empty entry in a
    // list with other recordings shows an empty page, not the hint.
    m_page->UpdatePageCount(m_entryCount);
    m_page->ShowEmptyStyle(m_entryCount == 0);
    // A filter without matches keeps the category frame, so that the user can still see and clear
    // the conditions.
    bool showHint = !m_filterChanged && m_totalCount == 0 && !ConditionBarShown() &&
                    !m_category->IsInSecondLayer();
    // In archive mode an empty list shows the hint even with a filter set.
    if (m_archMode && m_totalCount == 0) {
        showHint = true;
    }
    m_category->setVisible(!showHint);
    // Avoids making the panel just to hide it.
    if (showHint || m_hint) {
        GetHintPanel()->setVisible(showHint);
    }
}

// The bar is shown and filled first, then hidden again if the filter gave it no conditions. The
// texts come last because they depend on whether it stayed.
void RecListWidget::UpdateConditionBar()
{
    EnsureConditionBar();
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_totalCount);
    m_filter->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
    UpdateCategoryTexts();
}

// The answer is kept in a member, so that rows made later get the right wording too.
void RecListWidget::UpdateCategoryTexts()
{
    m_categTextsFiltered = ConditionBarShown();
    UpdateCategoryRowTexts();
}

void RecListWidget::UpdateCategoryRowTexts()
{
    const bool filtered = m_categTextsFiltered;
    if (m_deleteCategory) {
        m_deleteCategory->setText(StrTable::LoadStr(filtered ? StrTable::event_delete_filtered_category
                                                             : StrTable::event_delete_category));
    }
    if (m_lockCategory) {
        m_lockCategory->setText(StrTable::LoadStr(filtered ? StrTable::event_archive_lock_filtered_category
                                                           : StrTable::event_archive_lock_category));
        m_unlockCategory->setText(StrTable::LoadStr(filtered
                                                        ? StrTable::event_archive_unlock_filtered_category
                                                        : StrTable::event_archive_unlock_category));
    }
}

// The total is stored first, as there may be no bar yet to take it.
void RecListWidget::UpdateSearchBar()
{
    m_buttonBar->SetLeftButtonsDisabled(m_totalCount <= 0);
    m_barResult = m_totalCount;
    if (m_conditionBar) {
        m_conditionBar->SetResultNumber(m_totalCount);
    }
}

// The flag is used up in SlotRecLoad, where the bar is rebuilt with the new total.
void RecListWidget::SlotFilterChanged()
{
    m_filterChanged = true;
    // On a CMS host the frame leaves the server layer first, so that the filtered result is listed
    // below it.
    if (CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

// When the bar itself sends the signal it may already be hidden, so the sender is tested as well.
// From the filter panel, the call counts only while the bar is shown.
void RecListWidget::SlotResultClose()
{
    if ((m_conditionBar && sender() == m_conditionBar) || ConditionBarShown()) {
        SetAsDefaultUi();
    }
}

// Takes the filter back to its defaults; in archive mode these include the task's source, which a
// plain reset would lose. Filter and page are reset before the frame loads, since the request
// reads both.
void RecListWidget::SetAsDefaultUi()
{
    if (m_conditionBar) {
        m_conditionBar->hide();
        m_conditionBar->Reset();
    }
    if (m_archMode) {
        UpdateRecFilterSrc(m_archSource, true);
    } else {
        m_filter->Reset();
    }
    m_page->SetCurrentPage(0);
    if (!m_archMode && CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToServerLayer();
    } else {
        m_category->Refresh();
    }
    UpdateCategoryTexts();
}

// The source is remembered because each later reset has to set it again; the user cannot choose
// another one.
void RecListWidget::SetArchMode(const QVariant &source)
{
    m_archSource = source;
    m_filter->SetCmbSrcEnabled(false);
    UpdateRecFilterSrc(source, true);
}

// The reset comes first, since the source is then chosen on a cleared filter.
void RecListWidget::UpdateRecFilterSrc(const QVariant &source, bool keep)
{
    m_filter->Reset();
    m_filter->UpdateSourceIndex(source, false);
    m_filter->SetKeepSrc(keep);
}

// Judges by the parameters a request would carry, entry included, not by the filter alone.
bool RecListWidget::IsArchSrcSelected(int archId)
{
    const Json::Value params = CurrentEntryParams();
    return JsonIn(params, "evtSrcType", 0) == BorvSrcInfo::KIND_ARCHIVING && JsonIn(params, "evtSrcId", 0) == archId;
}

void RecListWidget::LaunchCustom(const Json::Value &params)
{
    m_shortcutLauncher->Launch(params);
}

// ---- Views ------------------------------------------------------------------------------------

QAbstractItemView *RecListWidget::GetCurrentView() const
{
    // Mode 1 gives null until GetThumbnailView has run, so callers have to be ready for no view.
    switch (m_viewMode) {
        case 0:
            return m_listView;
        case 1:
            return m_thumbView;
        default:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unhandle view mode %d", m_viewMode);
            return nullptr;
    }
}

// The indexes belong to the proxy and hold only until the model changes. Their order is that of
// the selection model, which need not be the order on screen.
QList<QModelIndex> RecListWidget::GetSelectedIndexes() const
{
    QAbstractItemView *view = GetCurrentView();
    if (!view || !view->selectionModel()) {
        return {};
    }
    QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows;
}

void RecListWidget::SlotViewModeToggled(int index)
{
    // The view has to exist before m_viewMode names it, or GetCurrentView would give null.
    if (index == 1) {
        GetThumbnailView();
    }
    m_viewMode = index;
    m_viewMenu->SetCurrentIconIndex(index);
    if (m_listViewItem) {
        m_listViewItem->setChecked(index == 0);
        m_thumbViewItem->setChecked(index == 1);
    }
    QAbstractItemView *view = GetCurrentView();
    if (!view) {
        return;
    }
    // Each view has a selection of its own. A view without one starts at the first row, and the
    // buttons are worked out again at the end for the view now shown.
    m_page->SetGridWidget(view);
    if (GetSelectedIndexes().isEmpty() && m_proxy->rowCount() > 0) {
        view->setCurrentIndex(m_proxy->index(0, 0));
    }
    m_shortcutCreator->SetAbstractItemView(view);
    m_shortcutLauncher->SetAbstractItemView(view);
    SlotUpdateButtonStatus();
}

// The flag lives in the source model, so the proxy index is mapped first. A row never toggled
// reads as closed and opens.
void RecListWidget::SlotToggleExpList(const QModelIndex &index)
{
    const QModelIndex source = m_proxy->mapToSource(index);
    if (!source.isValid()) {
        return;
    }
    m_model->setData(source, !source.data(BorvListDelegate::kExpandedRole).toBool(), BorvListDelegate::kExpandedRole);
    m_listView->UpdateExpList();
}

void RecListWidget::timerEvent(QTimerEvent *event)
{
    using namespace RecListWidgetFile;
    // Ticks are dropped while the list is hidden, and the time does not count on.
    if (event->timerId() != m_animTimerId || !isVisible()) {
        return;
    }
    m_delegate->FlipLoadingImg();
    QAbstractItemView *view = GetCurrentView();
    // Matches rows whose closing role reads as "true"; -1 asks for all of them. Only these cells
    // are repainted, not the whole view.
    const QModelIndexList closing = m_proxy->match(m_proxy->index(0, 0), REC_ROLE_CLOSING, true, -1,
                                                   Qt::MatchStartsWith | Qt::MatchWrap);
    for (const QModelIndex &index : closing) {
        if (view) {
            view->update(index);
        }
    }
    // The sum belongs to all lists, so two animated lists reach the end in about half the ticks
    // each. It goes back to 0 for the next animation, which a load with closing rows starts.
    g_animTicks += kAnimStepMs;
    if (g_animTicks > kAnimEndMs) {
        killTimer(m_animTimerId);
        m_animTimerId = 0;
        g_animTicks = 0;
    }
}

// ---- Commands ---------------------------------------------------------------------------------

void RecListWidget::SlotUpdateButtonStatus()
{
    using namespace RecListWidgetFile;
    // Gathers everything into plain values, lets RecListRules decide, and spreads the result. A
    // new condition belongs in ComputeButtons, so that buttons, menu rows and context menus stay
    // in step.
    const QList<QModelIndex> selected = GetSelectedIndexes();
    RecListRules::ButtonInput in;
    for (const QModelIndex &index : selected) {
        RecListRules::SelRow row;
        row.locked = index.data(REC_ROLE_LOCKED).toBool();
        row.recording = index.data(REC_ROLE_RECORDING).toBool();
        row.recMode = index.data(REC_ROLE_REC_MODE).toInt();
        row.archId = index.data(REC_ROLE_ARCH_ID).toInt();
        in.selected << row;
    }
    // Privileges are asked at each update, so a change takes effect with the next selection or
    // load.
    in.privPlay = PrivUtils::IsOperAllow(kOperPlay);
    in.privPlayArch = PrivUtils::IsOperAllow(kOperPlayArchive);
    in.privDownload = PrivUtils::IsOperAllow(kOperDownload);
    in.privLock = PrivUtils::IsOperAllow(kOperLock);
    in.privDelete = PrivUtils::IsOperAllow(kOperDelete);
    in.privTruncate = PrivUtils::IsOperAllow(kOperTruncate);
    in.mgrPriv = PrivUtils::HasMgrPriv();
    in.cmsHost = CmsUtil::IsCmsHost();
    in.categ = m_categType;
    in.totalCount = m_totalCount;
    in.conditionBarShown = ConditionBarShown();
    in.currentEntryAll = m_category->IsCurrentEntryAll();
    in.proxyHasRows = m_proxy->rowCount() > 0;
    in.mountSource = m_filter->GetCurrentSrc().kind == BorvSrcInfo::KIND_MOUNT;
    const RecListRules::ButtonState state = RecListRules::ComputeButtons(in);

    m_playBtn->setEnabled(state.play);
    m_downloadBtn->setEnabled(state.download);
    m_deleteMenu->setEnabled(state.deleteMenu);
    m_lockMenu->setEnabled(state.lockMenu);
    // The context menus follow these carriers, not the menu rows, which may not exist yet.
    m_deleteSelectedState->setEnabled(state.deleteSelected);
    m_deleteCategoryState->setEnabled(state.deleteCategory);
    m_lockSelectedState->setEnabled(state.lockSelected);
    m_lockCategoryState->setEnabled(state.lockCategory);
    m_unlockSelectedState->setEnabled(state.unlockSelected);
    m_unlockCategoryState->setEnabled(state.unlockCategory);
    // Kept whole for rows made later; the flag tells a real state from the initial values.
    m_rowState = state;
    m_rowStateSet = true;
    UpdateMenuRows();
    m_truncateBtn->setEnabled(state.truncate);
    m_shareBtn->setEnabled(state.share);
    m_viewMenu->setEnabled(state.viewMenu);
    // An empty index tells the label button that there is no single finished recording to label.
    m_labelBtn->UpdateFromRecording(state.labelRow ? selected.first() : QModelIndex());
}

void RecListWidget::UpdateMenuRows()
{
    // Rows made before the first state keep the state a new row has (shown and enabled).
    if (!m_rowStateSet) {
        return;
    }
    const RecListRules::ButtonState &state = m_rowState;
    // Each of the two row groups is made as a whole, so one pointer per group is tested.
    if (m_deleteAll) {
        m_deleteAll->setVisible(state.deleteAllVisible);
        m_deleteAll->setEnabled(state.deleteAll);
        m_deleteSelected->setEnabled(state.deleteSelected);
        m_deleteCategory->setEnabled(state.deleteCategory);
    }
    if (m_lockBtn) {
        m_lockBtn->setEnabled(state.lock);
        m_lockSelected->setEnabled(state.lockSelected);
        m_lockCategory->setEnabled(state.lockCategory);
        m_unlockBtn->setEnabled(state.unlock);
        m_unlockSelected->setEnabled(state.unlockSelected);
        m_unlockCategory->setEnabled(state.unlockCategory);
    }
}

// Uses the play server's id, unlike the share request, which takes REC_ROLE_CRV_ID.
Json::Value RecListWidget::SelectedIdList() const
{
    Json::Value list(Json::arrayValue);
    for (const QModelIndex &index : GetSelectedIndexes()) {
        list.append(RecListRules::IdListElement(index.data(REC_ROLE_PLAY_CRV_ID).toInt(),
                                                index.data(REC_ROLE_ID).toInt()));
    }
    return list;
}

// The player is given the view's selection model, not a copied list. Playing is logged for the
// first selected recording, and only if a window came back.
void RecListWidget::SlotPlayRec()
{
    const int srcType = JsonIn(m_filter->GetFilterParams(), "evtSrcType", 0);
    QAbstractItemView *view = GetCurrentView();
    BorvAppWindow *player =
        RecPlayerOpener::OpenPlayerWin(GetAppWindow(this), this, view ? view->selectionModel() : nullptr, false,
                                             srcType != BorvSrcInfo::KIND_MOUNT, QString());
    const QList<QModelIndex> selected = GetSelectedIndexes();
    if (player && !selected.isEmpty()) {
        RecUtils::LogPlayRec(selected.first());
    }
}

// The clicked recording is selected first, because the player opens from the selection model. row
// is the bookmark to jump to and is used once the player is open.
void RecListWidget::SlotBkmLinkClicked(const QModelIndex &index, int row)
{
    QAbstractItemView *view = GetCurrentView();
    if (!view || !index.isValid()) {
        return;
    }
    view->clearSelection();
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const int srcType = JsonIn(m_filter->GetFilterParams(), "evtSrcType", 0);
    BorvAppWindow *player = RecPlayerOpener::OpenPlayerWin(GetAppWindow(this), this, view->selectionModel(), false,
                                                          srcType != BorvSrcInfo::KIND_MOUNT, QString());
    if (player) {
        RecUtils::LogPlayRec(index);
        RecPlayerOpener::PlayBookmark(player, row);
    }
}

// One recording opens the download dialog at once; several lead to a question with count and total
// size, and SlotConfirmDownload does the rest.
void RecListWidget::SlotDownload()
{
    const QList<QModelIndex> selected = GetSelectedIndexes();
    if (selected.isEmpty() || !PrivUtils::IsOperAllow(RecListWidgetFile::kOperDownload)) {
        return;
    }
    if (selected.size() == 1) {
        BorvAppWindow *window = GetAppWindow(this);
        if (!window) {
            return;
        }
        const QModelIndex index = selected.first();
        DownloadInfo info = RecListWidgetFile::Description(index, true);
        // A recording from an archive or a mounted set opens the dialog in clip mode.
        const bool clip = JsonIn(info.m_JsonParams, "archId", 0) > 0 || JsonIn(info.m_JsonParams, "mountId", 0) > 0;
        auto *dialog = new BorvClipsDownloadWidget(info, REC_EVENT_RECORDING, index.data(REC_ROLE_CAM_ID_ON_REC).toInt());
        if (clip) {
            dialog->SetClipMode();
        }
        OpenModalWin(window, dialog);
        return;
    }
    QList<double> sizes;
    for (const QModelIndex &index : selected) {
        sizes << index.data(REC_ROLE_SIZE).toDouble();
    }
    int size = 0;
    QString unit;
    RecListRules::DownloadSize(sizes, size, unit);
    // DownloadSize names the unit in plain text; only here is it turned into the translated one.
    const QString unitText =
        StrTable::LoadStr(unit == QLatin1String("KB") ? StrTable::vtry_common_size_kb : StrTable::vtry_common_size_mb);
    const QString text = StrTable::LoadStr(StrTable::recording_multi_download)
                             .replace(QLatin1String("{0}"), QString::number(selected.size()))
                             .replace(QLatin1String("{1}"), QString::number(size))
                             .replace(QLatin1String("{2}"), unitText);
    // Nothing is kept for the answer: SlotConfirmDownload reads the selection again when Yes is
    // clicked.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &RecListWidget::SlotConfirmDownload);
    }
}

void RecListWidget::SlotConfirmDownload()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads) {
        return;
    }
    // One task per row, described without times and file prefix.
    for (const QModelIndex &index : GetSelectedIndexes()) {
        downloads->InsertTask(RecListWidgetFile::Description(index, false));
    }
}

// Sends a command on the selection or the entry. A raised mask comes down in Callback after a
// failure, or at the end of the refresh after a success.
void RecListWidget::SendCommand(const QString &method, int version, const Json::Value &params, bool mask)
{
    if (mask) {
        emit SigMaskAll(true);
    }
    // Noted before sending, so that the refresh after the reply can select the same recordings
    // again.
    StoreSelection();
    // One command at a time: a new one aborts the one still waiting, whose id would otherwise be
    // overwritten below.
    if (m_pendingReqId != 0) {
        AbortReq(m_pendingReqId);
        m_pendingReqId = 0;
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<RecListWidget>(this, &RecListWidget::Callback));
    m_pendingReqId = SendWebApi(QString::fromLatin1(RecListWidgetFile::kRecordingApi), method, version, 0, params,
                                QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false,
                                false);
}

// The privilege is asked again here, because a slot can also be reached when no button state
// stands in the way.
void RecListWidget::SlotLockSelected()
{
    if (!PrivUtils::IsOperAllow(RecListWidgetFile::kOperLock)) {
        return;
    }
    SendCommand(QStringLiteral("Lock"), 4,
                RecListRules::CommandParams(QStringLiteral("Lock"), SelectedIdList(), CurrentEntryParams(), m_archMode),
                true);
}

void RecListWidget::SlotUnlockSelected()
{
    if (!PrivUtils::IsOperAllow(RecListWidgetFile::kOperLock)) {
        return;
    }
    SendCommand(QStringLiteral("UnLock"), 4,
                RecListRules::CommandParams(QStringLiteral("UnLock"), SelectedIdList(), CurrentEntryParams(), m_archMode),
                true);
}

// No id list goes along: the command covers the entry's filter parameters, not the selection.
// CommandParams strips the paging, so recordings on other pages are locked too.
void RecListWidget::SlotLockFiltered()
{
    if (!PrivUtils::IsOperAllow(RecListWidgetFile::kOperLock)) {
        return;
    }
    SendCommand(QStringLiteral("LockFilter"), 5,
                RecListRules::CommandParams(QStringLiteral("LockFilter"), Json::Value(), CurrentEntryParams(), m_archMode),
                true);
}

void RecListWidget::SlotUnlockFiltered()
{
    if (!PrivUtils::IsOperAllow(RecListWidgetFile::kOperLock)) {
        return;
    }
    SendCommand(QStringLiteral("UnLockFilter"), 5,
                RecListRules::CommandParams(QStringLiteral("UnLockFilter"), Json::Value(), CurrentEntryParams(),
                                            m_archMode),
                true);
}

// One box serves the three delete commands. The command's name travels as custom data and is read
// when Yes is clicked, so it has to be set before the box opens.
void RecListWidget::OpenDeleteBox(const QString &text, const QString &method)
{
    if (!m_deleteBox) {
        m_deleteBox = new BorvMsgWidget(this);
        connect(m_deleteBox, &BorvMsgWidget::SigYesClicked, this, &RecListWidget::SlotDeleteAccept);
        connect(m_deleteBox, &BorvMsgWidget::SigNoClicked, this, &RecListWidget::SlotDeleteDeny);
        // Closing the box from its header is a No: nothing is sent.
        connect(m_deleteBox, &BorvBaseWindow::SigCloseClicked, this, &RecListWidget::SlotDeleteDeny);
    }
    m_deleteBox->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO, text, SCREEN_MASK_PRIORITY_NONE);
    m_deleteBox->SetCustomData(method);
    OpenModalWin(this, m_deleteBox);
}

void RecListWidget::SlotDeleteSelected()
{
    OpenDeleteBox(StrTable::LoadStr(StrTable::event_event_del_warning), QStringLiteral("DeleteMulti"));
}

void RecListWidget::SlotDeleteFiltered()
{
    OpenDeleteBox(StrTable::LoadStr(StrTable::event_event_del_all_warning), QStringLiteral("DeleteFilter"));
}

// Sends the current entry's filter parameters like "DeleteFilter", but under its own method name.
// Its row is shown only while no condition bar is.
void RecListWidget::SlotDeleteAll()
{
    OpenDeleteBox(StrTable::LoadStr(StrTable::event_event_del_all_confirm_msg), QStringLiteral("DeleteAll"));
}

void RecListWidget::SlotDeleteAccept()
{
    if (!m_deleteBox) {
        return;
    }
    // Read before SlotDeleteDeny below clears it. An empty name sends nothing. The id list matters
    // only for "DeleteMulti"; CommandParams ignores it for the others.
    const QString method = m_deleteBox->GetCustomData().toString();
    if (PrivUtils::IsOperAllow(RecListWidgetFile::kOperDelete) && !method.isEmpty()) {
        SendCommand(method, 3, RecListRules::CommandParams(method, SelectedIdList(), CurrentEntryParams(), m_archMode),
                    true);
    }
    SlotDeleteDeny();
}

// Forgets the command name, so that no later Yes can repeat an old command.
void RecListWidget::SlotDeleteDeny()
{
    if (m_deleteBox) {
        m_deleteBox->SetCustomData(QVariant());
        m_deleteBox->close();
    }
}

// The rows are marked closing at once, without waiting for the server, and m_truncating notes them
// in case the command fails. The id list is taken before the rows change.
void RecListWidget::SlotTruncate()
{
    if (!PrivUtils::IsOperAllow(RecListWidgetFile::kOperTruncate)) {
        return;
    }
    const Json::Value idList = SelectedIdList();
    m_truncating.clear();
    for (const QModelIndex &index : GetSelectedIndexes()) {
        m_truncating << RecUtils::GetRecUniqueId(index);
        m_proxy->setData(index, 1, REC_ROLE_STATUS_FLAGS);
        // -1 is what ComputeButtons takes as closing, so truncate is no longer offered for these
        // rows.
        m_proxy->setData(index, -1, REC_ROLE_REC_MODE);
    }
    // Sent without a mask, since the rows already show that something is happening, and without
    // the entry's parameters.
    SendCommand(QStringLiteral("Trunc"), 4,
                RecListRules::CommandParams(QStringLiteral("Trunc"), idList, Json::Value(), false), false);
}

void RecListWidget::Callback(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // The request is finished, so its id is cleared before anything below can send or abort a
    // command.
    m_pendingReqId = 0;
    if (success) {
        m_truncating.clear();
        // Commands may change counts as well as rows, so the category is refreshed and not the
        // rows alone.
        m_category->Refresh();
        return;
    }
    // The mask raised when the command went out is lifted before the message; rows a failed
    // truncate marked closing are read again from the server.
    emit SigUnmaskAll();
    if (!m_truncating.isEmpty()) {
        m_truncating.clear();
        SilentRefresh();
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void RecListWidget::SlotOpenShareLink()
{
    // Shares the first selected recording; the button is enabled for exactly one.
    const QList<QModelIndex> selected = GetSelectedIndexes();
    if (selected.isEmpty() || !PrivUtils::HasMgrPriv()) {
        return;
    }
    const QModelIndex index = selected.first();
    const Json::Value params =
        RecListRules::ShareParams(index.data(REC_ROLE_ID).toInt(), index.data(REC_ROLE_CRV_ID).toInt(),
                                  index.data(REC_ROLE_ARCH_ID).toInt(), index.data(REC_ROLE_MOUNT_ID).toInt());
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<RecListWidget>(this, &RecListWidget::OpenShareLinkBack));
    // Not noted in m_pendingReqId, so it neither aborts a command under way nor is aborted by one.
    SendWebApi(QStringLiteral("BORV.Vantory.Recording.ShareRecording"), QStringLiteral("EnableShare"), 1,
               index.data(REC_ROLE_CRV_ID).toInt(), params, QSharedPointer<Destructible>(), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void RecListWidget::OpenShareLinkBack(bool success, const Json::Value &data, const Json::Value &params,
                                      QSharedPointer<Destructible>)
{
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // Assigning a member needs an object, so any other reply is replaced by an empty one. The
    // server id is taken from the request's own parameters.
    Json::Value reply = data.isObject() ? data : Json::Value(Json::objectValue);
    reply["crvId"] = JsonIn(params, "crvId", 0);
    const ShareWindowFactory &factory = RecListWidgetFile::ShareFactory();
    // A factory may return null, and then no window opens.
    BorvBaseWindow *window = factory ? factory(reply) : new RecShareLinkWin(reply);
    if (window) {
        OpenModalWin(this, window);
    }
}

// ---- Push updates -----------------------------------------------------------------------------

bool RecListWidget::CheckItemIsAdded(const Json::Value &record)
{
    return JsonIn(record, "blNew", false);
}

bool RecListWidget::CheckItemIsDeleted(const Json::Value &record)
{
    return JsonIn(record, "markAsDel", false);
}

Json::Value RecListWidget::ConvertToCategoryItem(const Json::Value &record)
{
    return RecListRules::ConvertToCategoryItem(record, m_categType);
}

// 2 means the record belongs to the current entry, 1 only to the filtered list as a whole, 0 to
// neither. The null entry leaves out the entry's own limits, such as its day or camera.
int RecListWidget::CheckVisibility(const Json::Value &record)
{
    if (RecListRules::IsRecEventVisible(record, CurrentEntryParams())) {
        return 2;
    }
    return RecListRules::IsRecEventVisible(record, GetFilterParams(Json::Value())) ? 1 : 0;
}

void RecListWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    // Pushes before activation can be dropped, as the first load reads the current state anyway.
    if (!m_activated) {
        return;
    }
    if (cmd == WS_CMD_RECORDING_UPDATE) {
        UpdateRecordingData(data);
    } else if (cmd == WS_CMD_BOOKMARK_UPDATE) {
        UpdateBookmarkData(data);
    }
}

// The way out when single rows cannot be patched. The current entry is named before the counts
// load, so that the user stays on it; "-1" is used when it has no id.
void RecListWidget::ReloadForPush()
{
    const Json::Value entry = m_category->GetCurrentEntry();
    m_category->SetPreSelectedEntryId(HasJsonMember(entry, "id") ? RecListWidgetFile::EntryId(entry)
                                                                  : QStringLiteral("-1"));
    m_category->Load(true, false);
    SilentRefresh();
}

// The index entry goes first, because its key is read from the item that removeRow deletes. Rows
// have to be removed through here, or the index keeps a pointer to a deleted item.
void RecListWidget::RemoveRow(int row)
{
    QStandardItem *item = m_model->item(row);
    if (item) {
        m_itemIndex.remove(RecUtils::GetRecUniqueId(item));
    }
    m_model->removeRow(row);
}

// Sorts the pushed records, updates the counts, then patches the rows one by one. Whenever the
// page helper cannot keep the page filled, it gives up and reloads.
void RecListWidget::UpdateRecordingData(const Json::Value &data)
{
    const bool timeOnly = IsOnlyShowTime();
    const Json::Value *event = VTRYJson::FindMember(data, "event");
    if (!event || !event->isObject()) {
        return;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Update modified records (%d)", int(event->size()));

    // The entry's and the whole list's parameters are read once per message.
    const Json::Value entryParams = CurrentEntryParams();
    const Json::Value listParams = GetFilterParams(Json::Value());
    QList<Json::Value> categList;
    QList<Json::Value> viewList;
    // A record of the current entry counts for the category and for the view. One that passes only
    // the whole list's filter changes counts but no row.
    const auto sort = [&](const Json::Value &record) {
        if (!record.isObject()) {
            return;
        }
        if (RecListRules::IsRecEventVisible(record, entryParams)) {
            categList << record;
            viewList << record;
        } else if (RecListRules::IsRecEventVisible(record, listParams)) {
            categList << record;
        }
    };
    // A member of "event" is an array of records, a single record, or an object asking for a
    // refresh.
    for (const Json::Value &member : *event) {
        if (member.isArray()) {
            for (const Json::Value &record : member) {
                sort(record);
            }
        } else if (member.isObject() && member.isMember("refresh")) {
            const Json::Value &refresh = member["refresh"];
            // A refresh for another source is ignored. For this one the rest of the message is
            // dropped, since the reload brings its records as well.
            if (refresh.isObject() && RecListRules::CheckSource(refresh, listParams)) {
                ReloadForPush();
                return;
            }
        } else {
            sort(member);
        }
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "item visible to [category | listview] : [%d | %d]",
             int(categList.size()), int(viewList.size()));
    // The counts have to be updated first, because the entry count is read back from the frame.
    m_category->UpdateCategWithWsData(categList);
    m_entryCount = m_category->GetCurrentEntryCount();
    UpdateSearchBar();

    bool changed = false;
    for (const Json::Value &record : qAsConst(viewList)) {
        // Has to give the same text as the id made from an item in SlotRecLoad, or known rows
        // would not be found.
        const QString id = RecUtils::GetRecUniqueId(JsonIn(record, "crvId", 0), JsonIn(record, "id", 0),
                                                    JsonIn(record, "archId", 0));
        QStandardItem *item = m_itemIndex.value(id, nullptr);
        if (JsonIn(record, "markAsDel", false)) {
            if (item) {
                RemoveRow(item->row());
                changed = true;
                // Set up again after the removal; false means the page cannot be shown from the
                // rows at hand.
                if (!m_pageHelper->InitView()) {
                    ReloadForPush();
                    return;
                }
            } else {
                // A deleted recording that is not in the model may have stood on an earlier page,
                // which moves this page by one. Rows run from high ids to low: with 40 in the
                // first row, deleting 45 shifts the page, while deleting 12 changes nothing here.
                // An empty model counts as 0.
                const int firstId = m_model->rowCount() > 0 ? m_model->item(0)->data(REC_ROLE_ID).toInt() : 0;
                if (JsonIn(record, "id", 0) > firstId) {
                    if (!m_pageHelper->ShiftView(1)) {
                        ReloadForPush();
                        return;
                    }
                    changed = true;
                }
            }
        } else if (item) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Update RecId = %s", id.toUtf8().constData());
            // A known row is altered in place, so page, index and selection stay.
            RecUtils::SetItemData(item, record, timeOnly, false, REC_SRC_RECORDING, true);
            changed = true;
        } else if (JsonIn(record, "blNew", false)) {
            // A new recording goes to the top if the loaded rows reach that far. The view then
            // shifts to include it, and the last row is dropped when the model grows too long.
            // Otherwise it belongs to an earlier page, and only the shift is done.
            if (m_pageHelper->IsNewItemAppendable()) {
                auto *added = new QStandardItem;
                RecUtils::SetItemData(added, record, timeOnly, false, REC_SRC_RECORDING, false);
                m_itemIndex.insert(RecUtils::GetRecUniqueId(added), added);
                m_model->insertRow(0, added);
                m_pageHelper->ItemAppended(1);
                m_pageHelper->ShiftView(-1);
                if (m_pageHelper->IsTrimModelRequire()) {
                    RemoveRow(m_model->rowCount() - 1);
                }
                changed = true;
            } else if (!m_pageHelper->ShiftView(-1)) {
                ReloadForPush();
                return;
            } else {
                changed = true;
            }
        }
    }
    // Done once per message, not per record, as both calls look at the whole list. Each reload
    // above returns early and leaves this to SlotRecLoad.
    if (changed) {
        UpdateEmptyState();
        SlotUpdateButtonStatus();
    }
}

void RecListWidget::UpdateBookmarkData(const Json::Value &data)
{
    // With a keyword filter, a changed bookmark can bring recordings into the list or take them
    // out, which patching rows cannot show.
    if (HasJsonMember(GetFilterParams(Json::Value()), "bookmarkKeyword") &&
        !JsonIn(GetFilterParams(Json::Value()), "bookmarkKeyword", "").empty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Filter contain bookmark keyword, refresh!");
        ReloadForPush();
        return;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "RecListWidget update bookmark list");
    // Works on the items through the index and returns the ids it changed; those alone are
    // repainted.
    const QList<QString> updated = RecUtils::UpdateRecBkmList(data, m_itemIndex);
    for (const QString &id : updated) {
        if (QStandardItem *item = m_itemIndex.value(id)) {
            const QModelIndex index = m_proxy->mapFromSource(item->index());
            if (index.isValid()) {
                emit m_proxy->dataChanged(index, index, {REC_ROLE_BKM_LIST, REC_ROLE_BKM_COUNT});
            }
        }
    }
}

void RecListWidget::SlotUpdateRecordRemark(const Json::Value &remark)
{
    const int id = JsonIn(remark, "id", 0);
    // The default -2 keeps a remark without a server from being taken for server 0 or the -1 that
    // stands for all servers.
    const int crvId = JsonIn(remark, "crvId", -2);
    // Only the recording id and the play server are read here, not the archive id an m_itemIndex
    // key needs, so the rows are searched. The first match ends the search.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        if (item->data(REC_ROLE_ID).toInt() != id || item->data(REC_ROLE_PLAY_CRV_ID).toInt() != crvId) {
            continue;
        }
        item->setData(JsonIn(remark, "systemLabel", 0), REC_ROLE_SYSTEM_LABEL);
        item->setData(JsonIn(remark, "customLabel", 0), REC_ROLE_CUSTOM_LABEL);
        const QModelIndex index = m_proxy->mapFromSource(item->index());
        if (index.isValid()) {
            emit m_proxy->dataChanged(index, index, {REC_ROLE_SYSTEM_LABEL, REC_ROLE_CUSTOM_LABEL, REC_ROLE_LABEL_ATTR});
        }
        return;
    }
}

// The new labels go to the filter and both delegates before the rows are announced as changed, so
// that the repaint already uses them. The thumbnail delegate is served even before its view
// exists.
void RecListWidget::SlotLabelSettingChanged(const QList<RecLabel> &labels)
{
    m_filter->SlotUpdateLabelOption(labels);
    m_delegate->SlotLabelChanged(labels);
    m_thumbDelegate->SlotLabelChanged(labels);
    // Without rows, the index of the last one would be invalid.
    if (m_proxy->rowCount() > 0) {
        emit m_proxy->dataChanged(m_proxy->index(0, 0), m_proxy->index(m_proxy->rowCount() - 1, m_proxy->columnCount() - 1),
                                  {REC_ROLE_SYSTEM_LABEL, REC_ROLE_CUSTOM_LABEL, REC_ROLE_LABEL_ATTR});
    }
    SlotUpdateButtonStatus();
}
