/*
 * Runs the snapshot list page: it loads category counts and one page of records, fills a model
 * shared by both views, and sends commands and downloads. The first show builds the widgets, and a
 * zero timer then starts the first load. GetFilterParams joins filter, entry, page and sort rule
 * for list requests and for category and all commands alike. SlotListLoad rebuilds the model from
 * a reply, restores the remembered selection and updates the buttons. In m_loadingFlags, bit 1
 * stands for counts and bit 2 for the list; together they decide when the page-wide mask goes.
 */
#include "apps/snapshot/SnapshotListWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

#include "apps/snapshot/SnapshotCmd.h"
#include "apps/snapshot/SnapshotCustomShortcutCreator.h"
#include "apps/snapshot/SnapshotCustomShortcutLauncher.h"
#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotFilter.h"
#include "apps/snapshot/SnapshotListDelegate.h"
#include "apps/snapshot/SnapshotRules.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "apps/snapshot/SnapshotThumbnailDelegate.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace SnapshotListWidgetFile {

// The record members the store is set up with. SetItemData reads its values from members in this
// set, so a new member read there belongs here too.
const std::set<std::string> &SnapshotRecordFields()
{
    static const std::set<std::string> fields{"id",          "locked",      "byteSize",       "width",
                                              "height",      "camName",     "createdTm",      "markAsDel",
                                              "modifiedCnt", "update_time", "lastModifiedTm", "fileName",
                                              "imageData",   "recordId",    "videoTm",        "displayTm"};
    return fields;
}

// Meant for the literals in this code: a text that does not parse is not reported to the caller.
Json::Value ParseSnapshotRule(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Shape of the category counts: "date" needs an integer "-1", the objects under "*" need "-1",
// "am" and "pm", and "total" may be absent. It serves the count replies and, through
// GetAutoUpdateJsonRule, the counts inside an auto-update reply.
const char kCategRule[] = R"({"type":"object","required":{
    "date":{"type":"object","required":{"-1":"int"},
            "optional":{"*":{"type":"object","required":{"-1":"int","am":"int","pm":"int"}}}}},
    "optional":{"total":"int"}})";

// The receiver is the connection's context object: when it is destroyed the connection ends, so an
// action that captured it cannot run afterwards. The button is made without a parent and handed to
// a menu by the caller.
QPushButton *NewCommandItem(QObject *receiver, std::function<void()> action)
{
    auto *item = new QPushButton;
    QObject::connect(item, &QAbstractButton::clicked, receiver, std::move(action));
    return item;
}

// Nothing is kept between calls, so each enabling of the buttons asks for the privileges anew.
SnapshotRules::Privileges SnapshotPrivileges()
{
    SnapshotRules::Privileges privileges;
    privileges.view = PrivUtils::IsOperAllow(SnapshotOper::kView);
    privileges.change = PrivUtils::IsOperAllow(SnapshotOper::kChange);
    privileges.download = PrivUtils::IsOperAllow(SnapshotOper::kDownload);
    privileges.lock = PrivUtils::IsOperAllow(SnapshotOper::kLock);
    privileges.remove = PrivUtils::IsOperAllow(SnapshotOper::kDelete);
    return privileges;
}

}  // namespace SnapshotListWidgetFile

SnapshotListWidget::SnapshotListWidget(QWidget *parent) : QWidget(parent)
{
}

SnapshotListWidget::~SnapshotListWidget() = default;

// ---- Building -----------------------------------------------------------------------------------

void SnapshotListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first show returns after Build, whose timer starts the first load; going on to the
    // reload test would be too early, as the category has no store yet.
    if (!m_built) {
        Build();
        return;
    }
    // SlotRefreshList sets this mark while the page is hidden. Several requests in that time end
    // in one load here.
    if (m_reloadPending && !isHidden()) {
        m_reloadPending = false;
        m_category->Load(false, false);
    }
}

void SnapshotListWidget::Build()
{
    if (m_built) {
        return;
    }
    // Painting stays off until SlotListLoad has handled a reply and switches it on again, so the
    // page does not show half built.
    setUpdatesEnabled(false);
    InitWidget();
    RetranslateUi();
    // The zero timer lets the show event finish before the first request is prepared.
    QTimer::singleShot(0, this, &SnapshotListWidget::SlotInitPage);
}

void SnapshotListWidget::InitWidget()
{
    m_model = new QStandardItemModel(this);
    // The order matters. The views need the model and m_page, and AddCategoryContextMenu below
    // needs the delete menu, the lock carriers and the shortcut creator.
    InitCategory();
    InitViews();
    InitButtonBar();
    InitWebApiStore();
    m_shortcutCreator = new SnapshotCustomShortcutCreator(this);
    m_shortcutLauncher = new SnapshotCustomShortcutLauncher(this);
    m_shortcutCreator->SetAbstractItemView(m_listView);
    m_shortcutCreator->SetCategory(m_category);
    m_shortcutLauncher->SetAbstractItemView(m_listView);
    m_shortcutLauncher->SetCategory(m_category);
    // The slot is passed as text and matched at run time: renaming SlotRefresh or changing its
    // argument would still compile and then fail to connect. The view behaviours set in InitViews
    // depend on their slot names in the same way.
    SnapshotEditorWidget::ConnectRefreshSignal(this, SLOT(SlotRefresh(bool)));
    // The views' right-click menus get their row entries when one of them first opens or is asked
    // for. The category keeps its entries until its menu is first needed, and makes the menu then.
    m_listView->SetContextMenuEntryMaker([this] { InitContextMenus(); });
    AddCategoryContextMenu();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    // The condition bar goes here when a filter first applies or it is asked for.
    column->addWidget(m_category, 1);

    if (!PrivUtils::IsOperAllow(SnapshotOper::kView)) {
        m_page->SetEmptyStyleMsgId(StrTable::snapshot_no_view_privilege);
    }
    // The two settings signals differ: this one refreshes quietly through the category, the task
    // queue's one reloads counts and list, or waits if the page is hidden.
    if (SnapshotSetting *setting = SnapshotSetting::GetInstance()) {
        connect(setting, &SnapshotSetting::SigUpdateList, this, &SnapshotListWidget::SlotSilentRefresh);
    }
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateSnapShotSetting, this, &SnapshotListWidget::SlotRefreshList);
    }
    // Set at the very end, because RetranslateUi, SlotSelected, GetCurrentView and the getters of
    // the thumbnail view and condition bar turn back while it is false. Signals that arrive during
    // the build thus do not reach half-made widgets.
    m_built = true;
}

void SnapshotListWidget::InitCategory()
{
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetPageSize(kPageSize);
    m_category->SetContentWidget(m_page);
    m_loadingMask = new BorvLoadingMask(m_page);
    // A page button, a starting category load and a finished one are the three events of this
    // frame that the list reacts to.
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &SnapshotListWidget::SlotPageBtnClicked);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &SnapshotListWidget::SlotBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &SnapshotListWidget::SlotCategoryLoad);
}

void SnapshotListWidget::InitViews()
{
    m_listDelegate = new SnapshotListDelegate(this);
    m_listView = new BorvListView(m_page);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_listDelegate);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delegate finds out where the pointer is over a row, and the view is what can change the
    // cursor.
    connect(m_listDelegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_listView->SetPlayBehavior(SLOT(SlotEditor(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEditor(QModelIndex)), this);
    m_listView->SetSelectedBehavior(SLOT(SlotSelected()), this);

    // The thumbnail view is made when first chosen or asked for: until then no row is expanded
    // (only that view expands rows), so it has no expanded state to keep across reloads.
    m_thumbDelegate = new SnapshotThumbnailDelegate(this);
    m_page->SetGridWidget(m_listView);
}

// Gives null before the page is built, then makes the view once and returns the same one on later
// calls. Making it does not switch to it; that is left to SlotViewModeToggled.
BorvThumbnailView *SnapshotListWidget::GetThumbnailView()
{
    if (m_thumbView || !m_built) {
        return m_thumbView;
    }
    m_thumbView = new BorvThumbnailView(m_page);
    m_thumbView->SetModel(m_model);
    m_thumbView->SetItemDelegate(m_thumbDelegate);
    m_thumbDelegate->SetThumbnailView(m_thumbView);
    m_thumbView->SetPlayBehavior(SLOT(SlotEditor(QModelIndex)), this);
    // A double click opens the first selected row and passes SlotEdit's privilege test, while the
    // play button hands its own row to SlotEditor.
    m_thumbView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_thumbView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    // The expanded rows are remembered by snapshot id, since row numbers and items do not survive
    // a reload.
    m_thumbView->SetExpandStatusBackupRole(SNAPSHOT_ROLE_ID);
    m_thumbView->SetExpListBaseHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H) + 86);
    m_thumbView->hide();
    // Its right-click menu gets the row entries with the other menus, or now if they are made.
    if (m_contextMenusMade) {
        AddViewContextMenu(m_thumbView);
    } else {
        m_thumbView->GetContextMenu()->SetEntryMaker([this] { InitContextMenus(); });
    }
    // The list's own RetranslateUi may have run before this view existed, so its texts are loaded
    // here.
    m_thumbView->RetranslateUi();
    return m_thumbView;
}

void SnapshotListWidget::InitButtonBar()
{
    using SnapshotListWidgetFile::NewCommandItem;
    m_buttonBar = new BorvButtonBar(this);
    m_editBtn = new BorvButton(m_buttonBar);
    connect(m_editBtn, &QAbstractButton::clicked, this, &SnapshotListWidget::SlotEdit);
    m_buttonBar->AddButton(m_editBtn);
    m_downloadBtn = new BorvButton(m_buttonBar);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &SnapshotListWidget::SlotDownload);
    m_buttonBar->AddButton(m_downloadBtn);

    // The delete and lock menus' rows are made with their menus, when first opened or asked for
    // (GetControl). Until then the right-click menus follow these for the rows' enabled state:
    // never shown, so plain widgets.
    for (QWidget **carrier : {&m_deleteSelectedState, &m_lockSelectedState, &m_unlockSelectedState,
                              &m_lockSubState, &m_unlockSubState}) {
        *carrier = new QWidget(this);
        (*carrier)->hide();
    }
    m_deleteMenu = new BorvMenuButton(m_buttonBar);
    // The callback runs when the menu's rows are first needed. Until then the row pointers are
    // null, and code that touches them has to test for that.
    m_deleteMenu->SetLateRows([this] { MakeDeleteRows(); });
    m_buttonBar->AddButton(m_deleteMenu);

    m_lockMenu = new BorvMenuButton(m_buttonBar);
    m_lockMenu->SetLateRows([this] { MakeLockRows(); });
    m_buttonBar->AddButton(m_lockMenu);

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);
    // The filter panel is built when the button first opens it: until then nothing is filtered
    // (the panel's committed parameters start empty) and there is no condition to show.
    connect(m_filterBtn, &QAbstractButton::toggled, this, [this](bool open) {
        // True for the first opening alone: later toggles find m_filter set and leave the work to
        // the panel itself.
        if (open && !m_filter) {
            // The panel follows its button from now on; this opening it takes from here.
            GetFilter()->setVisible(true);
        }
    });

    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_listViewItem = new BorvTickButton(QString());
    m_thumbViewItem = new BorvTickButton(QString());
    m_listViewItem->setChecked(true);
    connect(m_listViewItem, &QAbstractButton::clicked, this, [this] { SlotViewModeToggled(0); });
    connect(m_thumbViewItem, &QAbstractButton::clicked, this, [this] { SlotViewModeToggled(1); });
    m_viewMenu->UpdateBtnList({m_listViewItem, m_thumbViewItem});
    m_viewMenu->UpdateCycleList({m_listViewItem, m_thumbViewItem});
    m_viewMenu->SetDropDownType(2);
    // Index 0 is the list and 1 the thumbnails. GetCurrentView reads the mode back from this
    // index, so it is the record of which view is in use and not mere decoration.
    m_viewMenu->SetCurrentIconIndex(0);
    m_buttonBar->AddRightButton(m_viewMenu);
}

void SnapshotListWidget::MakeDeleteRows()
{
    using SnapshotListWidgetFile::NewCommandItem;
    m_deleteSelected = NewCommandItem(this, [this] { SlotCmdSelected(SNAPSHOT_ACTION_DELETE); });
    m_deleteCategory = NewCommandItem(this, [this] { SlotCmdCategory(SNAPSHOT_ACTION_DELETE_RANGE); });
    m_deleteAll = NewCommandItem(this, [this] { SlotCmdAll(SNAPSHOT_ACTION_DELETE_ALL); });
    // Selection changes from before the rows existed were noted on the carrier; copying its state
    // gives the new row the right start.
    m_deleteSelected->setEnabled(m_deleteSelectedState->isEnabled());
    // The category and all rows have no carrier: they are reached through the menu button, which
    // SetBtnBarEnable switches as a whole.
    m_deleteMenu->UpdateBtnList({m_deleteSelected, m_deleteCategory, m_deleteAll});
    UpdateRowTexts();
}

void SnapshotListWidget::MakeLockRows()
{
    using SnapshotListWidgetFile::NewCommandItem;
    m_lockSub = new BorvRightMenuButton;
    m_lockSelected = NewCommandItem(this, [this] { SlotCmdSelected(SNAPSHOT_ACTION_LOCK); });
    m_lockCategory = NewCommandItem(this, [this] { SlotCmdCategory(SNAPSHOT_ACTION_LOCK_RANGE); });
    m_lockAll = NewCommandItem(this, [this] { SlotCmdAll(SNAPSHOT_ACTION_LOCK_ALL); });
    m_lockSub->UpdateBtnList({m_lockSelected, m_lockCategory, m_lockAll});
    m_unlockSub = new BorvRightMenuButton;
    m_unlockSelected = NewCommandItem(this, [this] { SlotCmdSelected(SNAPSHOT_ACTION_UNLOCK); });
    m_unlockCategory = NewCommandItem(this, [this] { SlotCmdCategory(SNAPSHOT_ACTION_UNLOCK_RANGE); });
    m_unlockAll = NewCommandItem(this, [this] { SlotCmdAll(SNAPSHOT_ACTION_UNLOCK_ALL); });
    m_unlockSub->UpdateBtnList({m_unlockSelected, m_unlockCategory, m_unlockAll});
    m_lockSub->setEnabled(m_lockSubState->isEnabled());
    m_unlockSub->setEnabled(m_unlockSubState->isEnabled());
    // Carriers exist for the submenus and the two selected rows. The category and all rows get no
    // state of their own here and are reached through their submenu.
    m_lockSelected->setEnabled(m_lockSelectedState->isEnabled());
    m_unlockSelected->setEnabled(m_unlockSelectedState->isEnabled());
    m_lockMenu->UpdateBtnList({m_lockSub, m_unlockSub});
    // UpdateRowTexts does not set the two submenu captions, so they are loaded here, and again by
    // RetranslateUi on a language change.
    m_lockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_unlockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    UpdateRowTexts();
}

// The category's menu connects by slot text and cannot pass an action number, so it needs this
// slot without arguments; the two below serve it in the same way.
void SnapshotListWidget::SlotLockCategory()
{
    SlotCmdCategory(SNAPSHOT_ACTION_LOCK_RANGE);
}

void SnapshotListWidget::SlotUnlockCategory()
{
    SlotCmdCategory(SNAPSHOT_ACTION_UNLOCK_RANGE);
}

void SnapshotListWidget::SlotAskDeleteCategory()
{
    SlotCmdCategory(SNAPSHOT_ACTION_DELETE_RANGE);
}

// Gives null before the build, when there is no finished layout to insert into. Later the bar goes
// to position 1: the button bar holds 0, and the category moves from 1 to 2.
BorvConditionBar *SnapshotListWidget::GetConditionBar()
{
    if (m_conditionBar || !m_built) {
        return m_conditionBar;
    }
    m_conditionBar = new BorvConditionBar(this);
    // A visible bar means an active filter to IsFilterActive, so a bar that has merely been made
    // has to start hidden.
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this,
            &SnapshotListWidget::SlotResultClose);
    // Where it stood when made with the list: between the button bar and the category.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_conditionBar);
    return m_conditionBar;
}

SnapshotFilter *SnapshotListWidget::GetFilter()
{
    // Making the panel and connecting it belong together. A clear in the panel and a close of the
    // condition bar both end in SlotResultClose, so either one resets the other.
    if (!m_filter) {
        m_filter = new SnapshotFilter(m_filterBtn);
        connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &SnapshotListWidget::SlotFilterChange);
        connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &SnapshotListWidget::SlotResultClose);
    }
    return m_filter;
}

template <typename View>
void SnapshotListWidget::AddViewContextMenu(View *view)
{
    // Desktop shortcuts of rows and entries come with the snapshot shortcut creator.
    view->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_editBtn, this);
    view->AddContextMenuItem(StrTable::vtry_common_common_download, SLOT(SlotDownload()), m_downloadBtn,
                             this);
    view->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_deleteSelectedState,
                             this);
    view->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLock()), m_lockSelectedState, this);
    view->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlock()), m_unlockSelectedState,
                             this);
    // No button stands for this entry, so a function tells whether it applies: at least one row
    // has to be selected.
    view->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
                             std::function<bool()>([this] { return !GetSelectedIndexes().isEmpty(); }),
                             m_shortcutCreator);
}

void SnapshotListWidget::InitContextMenus()
{
    // The menus of both views lead here, and a second run would add the entries twice.
    if (m_contextMenusMade) {
        return;
    }
    // From here on a thumbnail view that is made later adds its own entries in GetThumbnailView
    // instead of waiting for this method.
    m_contextMenusMade = true;
    AddViewContextMenu(m_listView);
    if (m_thumbView) {
        AddViewContextMenu(m_thumbView);
    }
}

void SnapshotListWidget::AddCategoryContextMenu()
{
    // Each entry follows its menu and acts as the menu's category row, made or not.
    m_category->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotAskDeleteCategory()),
                                   m_deleteMenu, this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockCategory()),
                                   m_lockSubState, this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockCategory()),
                                   m_unlockSubState, this);
    m_category->AddContextMenuSeparator();
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()),
                                   nullptr, m_shortcutCreator);
}

void SnapshotListWidget::InitWebApiStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("List"), SnapshotApi::kVersion);
    m_store->SetCrvId(GetAppCrvId(this));
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    // The request limit and the page arithmetic in SlotListLoad share kPageSize; with different
    // values the page count would not match the pages delivered.
    base["limit"] = kPageSize;
    m_store->SetBaseParams(base);
    // Where the store finds things in a reply: the records under "data", their full number under
    // "total" and the key of a record under "id".
    m_store->SetStructure(QStringLiteral("data"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(SnapshotListWidgetFile::SnapshotRecordFields());
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    // A load reports in two ways: these signals carry the start and the records, while the
    // callback of CreateLoadCallback ends the loading state.
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &SnapshotListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &SnapshotListWidget::SlotListLoad);
}

void SnapshotListWidget::SlotInitPage()
{
    m_page->SetCurrentPage(0);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->EnableAutoUpdate(this);
    m_category->InitShortcutSignal();
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categKey);
    // Comes last, because the store, the delegate, the count method and the current category set
    // above shape the first request.
    m_category->Load(false, false);
}

void SnapshotListWidget::RetranslateUi()
{
    if (!m_built) {
        return;
    }
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_deleteMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    // MakeLockRows creates both submenus in one go, so one test covers the two.
    if (m_lockSub) {
        m_lockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
        m_unlockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    }
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_listViewItem->setText(StrTable::LoadStr(StrTable::vtry_common_list_view));
    m_thumbViewItem->setText(StrTable::LoadStr(StrTable::vtry_common_icon_view));
    UpdateButtonText(IsFilterActive());
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    if (m_thumbView) {
        m_thumbView->RetranslateUi();
    }
    m_loadingMask->RetranslateUi();
    if (m_filter) {
        m_filter->RetranslateUi();
    }
}

void SnapshotListWidget::UpdateButtonText(bool filterActive)
{
    if (!m_built) {
        return;
    }
    // Remembered so that rows made later by MakeDeleteRows or MakeLockRows start with the wording
    // that fits the filter.
    m_rowTextsFiltered = filterActive;
    UpdateRowTexts();
}

void SnapshotListWidget::UpdateRowTexts()
{
    const bool filterActive = m_rowTextsFiltered;
    // Stands for the three delete rows, which are made together.
    if (m_deleteSelected) {
        m_deleteSelected->setText(StrTable::LoadStr(StrTable::event_delete_selected));
        m_deleteCategory->setText(StrTable::LoadStr(filterActive ? StrTable::event_delete_filtered_category
                                                                 : StrTable::event_delete_category));
        m_deleteAll->setText(StrTable::LoadStr(filterActive ? StrTable::event_delete_filtered
                                                            : StrTable::vtry_common_common_delete_all));
    }
    // Stands for the six lock and unlock rows, which MakeLockRows makes before it calls this
    // method.
    if (!m_lockSelected) {
        return;
    }
    m_lockSelected->setText(StrTable::LoadStr(StrTable::event_archive_lock_selected));
    m_unlockSelected->setText(StrTable::LoadStr(StrTable::event_archive_unlock_selected));
    m_lockCategory->setText(StrTable::LoadStr(filterActive ? StrTable::event_archive_lock_filtered_category
                                                           : StrTable::event_archive_lock_category));
    m_unlockCategory->setText(StrTable::LoadStr(filterActive
                                                    ? StrTable::event_archive_unlock_filtered_category
                                                    : StrTable::event_archive_unlock_category));
    m_lockAll->setText(
        StrTable::LoadStr(filterActive ? StrTable::snapshot_lock_filtered : StrTable::snapshot_lock_all));
    m_unlockAll->setText(
        StrTable::LoadStr(filterActive ? StrTable::snapshot_unlock_filtered : StrTable::snapshot_unlock_all));
}

QString SnapshotListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_SNAPSHOT, QStringLiteral("snapshot_list"));
}

void SnapshotListWidget::LaunchCustom(const Json::Value &shortcut)
{
    // The list builds and loads when first shown: a launch before its first counts waits.
    if (!m_built || !m_firstLoadDone) {
        // There is room for one waiting launch: another one before the first counts replaces it.
        // SlotCategoryLoad picks it up.
        m_pendingShortcut = shortcut;
        return;
    }
    m_shortcutLauncher->Launch(shortcut);
}

QWidget *SnapshotListWidget::GetControl(const QString &name) const
{
    static const QSet<QString> deleteRows{QStringLiteral("deleteSelected"), QStringLiteral("deleteCategory"),
                                          QStringLiteral("deleteAll")};
    static const QSet<QString> lockRows{QStringLiteral("lock"),           QStringLiteral("unlock"),
                                        QStringLiteral("lockSelected"),   QStringLiteral("lockCategory"),
                                        QStringLiteral("lockAll"),        QStringLiteral("unlockSelected"),
                                        QStringLiteral("unlockCategory"), QStringLiteral("unlockAll")};
    // Asking for a row opens up its menu first. GetMenu leads to the late-rows callback, so the
    // row pointers are set before the table below reads them, even though this method is const.
    if (m_built && deleteRows.contains(name)) {
        m_deleteMenu->GetMenu();
    } else if (m_built && lockRows.contains(name)) {
        m_lockMenu->GetMenu();
    }
    // Made on each call because the table copies the pointers: a static one would keep the nulls
    // from before the rows existed.
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("edit"), m_editBtn},
        {QStringLiteral("download"), m_downloadBtn},
        {QStringLiteral("deleteMenu"), m_deleteMenu},
        {QStringLiteral("deleteSelected"), m_deleteSelected},
        {QStringLiteral("deleteCategory"), m_deleteCategory},
        {QStringLiteral("deleteAll"), m_deleteAll},
        {QStringLiteral("lockMenu"), m_lockMenu},
        {QStringLiteral("lock"), m_lockSub},
        {QStringLiteral("unlock"), m_unlockSub},
        {QStringLiteral("lockSelected"), m_lockSelected},
        {QStringLiteral("lockCategory"), m_lockCategory},
        {QStringLiteral("lockAll"), m_lockAll},
        {QStringLiteral("unlockSelected"), m_unlockSelected},
        {QStringLiteral("unlockCategory"), m_unlockCategory},
        {QStringLiteral("unlockAll"), m_unlockAll},
        {QStringLiteral("filter"), m_filterBtn},
        {QStringLiteral("viewMenu"), m_viewMenu},
        {QStringLiteral("listView"), m_listViewItem},
        {QStringLiteral("thumbView"), m_thumbViewItem},
    };
    // An unknown name gives null, and so does a known control that has not been made yet.
    return controls.value(name, nullptr);
}

// ---- Requests and pages -------------------------------------------------------------------------

BorvWebApiStoreCallback *SnapshotListWidget::CreateLoadCallback()
{
    // A fresh object for each load, handed to the store with the request. It ends the loading
    // state; the records themselves arrive through SigLoad.
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &SnapshotListWidget::SlotListLoadCallback);
    return callback;
}

Json::Value SnapshotListWidget::GetFilterParams(const Json::Value &entry)
{
    return GetFilterParams(entry, false);
}

Json::Value SnapshotListWidget::GetFilterParams(const Json::Value &entry, bool all)
{
    // Asking for parameters can move the page. Going from one entry at page 3 to another sets page
    // 0 here, before GetCurrentPage is read below; with the order turned round the new entry would
    // be asked for page 3. A null entry changes neither the page nor the remembered id.
    const QString id = SnapshotRules::EntryId(entry);
    if (id != m_lastEntryId && !entry.isNull()) {
        // Another entry starts at its first page. The first entry seen is no change: the frame's
        // own loads ask without one, so the page a user moved to before is kept.
        if (!m_lastEntryId.isEmpty()) {
            m_page->SetCurrentPage(0);
        }
        m_lastEntryId = id;
    }
    // A panel never opened has committed nothing.
    const Json::Value filter = m_filter ? m_filter->GetFilterParams() : Json::Value(Json::objectValue);
    return SnapshotRules::FilterParams(filter, entry, all, m_page->GetCurrentPage(),
                                       m_appliedSortRule);
}

Json::Value SnapshotListWidget::GetJsonCategRule()
{
    return SnapshotListWidgetFile::ParseSnapshotRule(SnapshotListWidgetFile::kCategRule);
}

Json::Value SnapshotListWidget::CreateEmptyCateg()
{
    // The shape that kCategRule describes, with zero counts and no keys beside "-1" under "date".
    return SnapshotListWidgetFile::ParseSnapshotRule(R"({"date":{"-1":0},"total":0})");
}

void SnapshotListWidget::UpdateSnapshotList()
{
    // Asks the store for records directly, without starting a category load, so this call does not
    // set the counts' loading bit itself.
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

bool SnapshotListWidget::IsOnlyTime() const
{
    // True when one date entry is chosen: its rows share the date, so the time is enough as text.
    // The entry "-1", or none at all, gives false, and the rows show the date too.
    return m_categKey == QLatin1String("date") &&
           JsonIn(m_category->GetCurrentEntry(), "entry", "-1") != std::string("-1");
}

void SnapshotListWidget::SlotBeforeCategoryLoad()
{
    // Marks the counts as loading. The bit is set even while the page is hidden, when no mask is
    // asked for.
    m_loadingFlags |= 1;
    if (!isHidden()) {
        emit SigMaskAll(true);
    }
}

void SnapshotListWidget::SlotCategoryLoad()
{
    m_loadingFlags &= ~1;
    // The counts answer on their own and may come after the list: the filter's button follows
    // them here as well.
    m_categTotal = m_category->GetTotalCount();
    UpdateFilterBtn();
    if (!m_firstLoadDone) {
        m_firstLoadDone = true;
        if (!m_pendingShortcut.isNull()) {
            // Copied and cleared before the timer is set, so the launch runs once. The lambda
            // holds its own copy and starts after this slot has finished.
            const Json::Value shortcut = m_pendingShortcut;
            m_pendingShortcut = Json::Value();
            QTimer::singleShot(0, this, [this, shortcut] { m_shortcutLauncher->Launch(shortcut); });
        }
    }
    // With both loads running the flags are 3 and become 2 here, so the mask stays for
    // SlotListLoadCallback to lift. With the counts alone they go from 1 to 0 and the mask goes
    // now.
    if (!(m_loadingFlags & 2)) {
        emit SigUnmaskAll();
    }
}

void SnapshotListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    BorvAppWindow *window = GetAppWindow(this);
    if (!window) {
        return;
    }
    m_loadingFlags |= 2;
    // A second mask over an already masked window would add nothing, and a silent refresh should
    // not flicker.
    if (!window->IsMasking() && !m_silent) {
        m_loadingMask->Show(true);
    }
    // Silence lasts for one load; the next one shows its mask again unless SilentRefresh asks
    // anew.
    m_silent = false;
}

void SnapshotListWidget::SlotListLoadCallback(const RecordPtrList &, bool)
{
    m_loadingFlags &= ~2;
    // The list's own mask is up if the window was not masked when the load began, and hiding it is
    // then enough. Otherwise the page-wide mask covers the list and may go once the counts are in
    // as well.
    if (!m_loadingMask->isHidden()) {
        m_loadingMask->Hide();
    } else if (m_loadingFlags == 0) {
        emit SigUnmaskAll();
    }
}

void SnapshotListWidget::SetItemData(QStandardItem *item, const Json::Value &record, bool onlyTime)
{
    const int modified = JsonIn(record, "modifiedCnt", 0);
    const QVariant held = item->data(SNAPSHOT_ROLE_MODIFIED_CNT);
    // Decoding is costly, so it happens for a new item or a changed edit count: held 1 and
    // received 1 keeps the pixmap, received 2 decodes again. The held count has to be read before
    // it is overwritten further down.
    if (!held.isValid() || held.toInt() != modified) {
        item->setData(QPixmap::fromImage(SnapshotRules::DecodePicture(JsonInWhole(record, "imageData", size_t(SnapshotRules::kMaxPictureText)))),
                      Qt::DecorationRole);
    }
    // The id marks an item as filled. Names, times and dimensions are written once with it, and
    // later updates of the same item skip them.
    if (!item->data(SNAPSHOT_ROLE_ID).isValid()) {
        const long long display = JsonIn(record, "displayTm", 0LL);
        item->setData(display, SNAPSHOT_ROLE_DISPLAY_TIME);
        item->setData(JsonIn(record, "createdTm", 0LL), SNAPSHOT_ROLE_CREATED_TIME);
        item->setData(JsonIn(record, "videoTm", 0LL), SNAPSHOT_ROLE_VIDEO_TIME);
        item->setData(GetFormatedDateTime(display, onlyTime, true, false, false), SNAPSHOT_ROLE_DISPLAY_TEXT);
        item->setData(JsonIn(record, "id", 0), SNAPSHOT_ROLE_ID);
        item->setData(QString::fromStdString(JsonIn(record, "camName", "")), SNAPSHOT_ROLE_CAM_NAME);
        item->setData(QString::fromStdString(JsonIn(record, "fileName", "")), SNAPSHOT_ROLE_FILE_NAME);
        item->setData(JsonIn(record, "width", 0), SNAPSHOT_ROLE_WIDTH);
        item->setData(JsonIn(record, "height", 0), SNAPSHOT_ROLE_HEIGHT);
        // Only the pattern is stored; the row delegate fills in the width and height roles when it
        // draws.
        item->setData(QStringLiteral("%1x%2"), SNAPSHOT_ROLE_RESOLUTION);
        item->setData(QString::fromStdString(VTRYJson::ToText(VTRYJson::MemberOrNull(record, "recordId"))),
                      SNAPSHOT_ROLE_RECORD_ID);
    }
    // These three can change on an existing snapshot, so they are written on each update.
    item->setData(JsonIn(record, "locked", false), SNAPSHOT_ROLE_LOCKED);
    item->setData(modified, SNAPSHOT_ROLE_MODIFIED_CNT);
    item->setData(JsonIn(record, "byteSize", 0), SNAPSHOT_ROLE_BYTE_SIZE);
}

void SnapshotListWidget::SlotListLoad(const BorvWebApiStore *store, const RecordPtrList &records)
{
    // Taken before the page count is updated, for the test at the end that looks for a page that
    // no longer exists.
    const int page = m_page->GetCurrentPage();
    const bool onlyTime = IsOnlyTime();
    m_categTotal = m_category->GetTotalCount();
    if (m_thumbView) {
        // Has to run while the old rows are still in the model, because their expanded state is
        // stored by their id role.
        m_thumbView->BackupExpandStatus();
    }
    m_model->removeRows(0, m_model->rowCount());
    // The index holds plain pointers to items the model owns. removeRows has just deleted them, so
    // the two must be emptied together.
    m_itemIndex.clear();
    m_pageTotal = store ? store->GetTotalCount() : 0;
    // May start another load when the sort rule has changed; this reply is still shown until the
    // next one comes.
    SetSortTypeParam();
    m_page->UpdatePageCount(m_pageTotal);
    m_page->ShowListCut(store ? store->GetListCut() : ListReplyCut(), records.size());

    QAbstractItemView *view = GetCurrentView();
    if (records.isEmpty()) {
        m_storedSelection.clear();
    } else {
        QList<int> remembered;
        for (int i = 0; i < records.size(); ++i) {
            const Json::Value &record = records.at(i)->data;
            auto *item = new QStandardItem;
            // Selection is carried over by id, since a row can move. If ids 5 and 9 were stored
            // and now stand in rows 0 and 3, those two rows are selected.
            if (m_storedSelection.contains(JsonIn(record, "id", 0))) {
                remembered << i;
            }
            SetItemData(item, record, onlyTime);
            m_model->setItem(i, item);
            // UpdateRecord finds the row of a changed record through this index; the model stays
            // the owner of the item.
            m_itemIndex.insert(item->data(SNAPSHOT_ROLE_RECORD_ID).toString(), item);
            UpdateLastUpdateTime(0, JsonIn(record, "update_time", 0));
        }
        if (view) {
            if (remembered.isEmpty()) {
                // None of the remembered snapshots is on this page, so the first row is taken and
                // the edit and download buttons have something to act on.
                view->setCurrentIndex(m_model->index(0, 0));
                m_storedSelection.clear();
            } else {
                // The rows are gathered first and selected in one step, so the view reports one
                // change instead of one for each row.
                QItemSelection selection;
                for (int row : qAsConst(remembered)) {
                    selection.select(m_model->index(row, 0), m_model->index(row, 0));
                }
                view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
            }
        }
    }
    SlotSelected();
    if (m_thumbView) {
        m_thumbView->RestoreExpandStatus();
    }
    // Set by a filter change, a silent refresh or a finished command, and handled here once, after
    // m_categTotal has been read again.
    if (m_updateConditionBar) {
        UpdateConditionBar();
        m_updateConditionBar = false;
    }
    UpdateEmptyStyle();
    // Has to follow the condition bar, whose visibility decides between the plain and the filtered
    // wording.
    UpdateButtonText(IsFilterActive());
    // Rounds up: if a page held 50 records, 101 of them would make 3 pages, numbered 0 to 2.
    const int pages = (m_pageTotal + kPageSize - 1) / kPageSize;
    // The page asked for is gone, for instance after its last records were deleted, so the list
    // goes back to the first. Page 0 is left out because an empty list has 0 pages and would
    // otherwise refresh without end.
    if (page != 0 && page >= pages) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
    }
    // Undoes the switch-off in Build; on later loads it changes nothing.
    setUpdatesEnabled(true);
}

void SnapshotListWidget::SetSortTypeParam()
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    // Without a settings object the rule of sort type 0 applies, as in UpdateRecord.
    const QString rule = setting ? setting->GetSortRule() : SnapshotSetting::SortRuleOf(0);
    if (rule != m_appliedSortRule) {
        // Stored before the load starts. The reply to that load comes back through here, finds the
        // rules equal and does not start another one.
        m_appliedSortRule = rule;
        m_category->Load(false, false);
    }
}

void SnapshotListWidget::StoreSelection()
{
    // Ids are kept instead of indexes, because the next load removes the rows the indexes point
    // to. Nothing selected leaves the set empty.
    m_storedSelection.clear();
    for (const QModelIndex &index : GetSelectedIndexes()) {
        m_storedSelection << index.data(SNAPSHOT_ROLE_ID).toInt();
    }
}

// ---- Auto update --------------------------------------------------------------------------------

Json::Value SnapshotListWidget::GetAutoUpdateJsonRule()
{
    // Two members are called "timestamp": the one inside "auInfo" is an integer, the outer one a
    // string.
    Json::Value rule = SnapshotListWidgetFile::ParseSnapshotRule(R"({"type":"object","required":{
        "auInfo":{"type":"object","required":{"timestamp":"int",
                  "deleteByRecordId":{"type":"object","required":{"data":"array"}}}},
        "data":"array",
        "recCntData":{"type":"object","required":{"total":"int"}},
        "timestamp":"string",
        "total":"int"}})");
    // Puts the count rule of the categories under "recCntData", so both kinds of reply are checked
    // against the same description.
    rule["required"]["recCntData"]["required"]["recCnt"] = GetJsonCategRule();
    return rule;
}

QMap<int, int> SnapshotListWidget::GetLastUpdateTimeMap()
{
    return m_lastUpdateTime;
}

bool SnapshotListWidget::IsInEntry(const Json::Value &record, const Json::Value &entry)
{
    return SnapshotRules::IsInEntry(record, entry, m_categKey);
}

void SnapshotListWidget::UpdateLastUpdateTime(int key, int time)
{
    const auto found = m_lastUpdateTime.constFind(key);
    // The time moves forward only: after 100, a record with 90 leaves it at 100. The order of the
    // records in a reply therefore does not matter.
    if (found == m_lastUpdateTime.constEnd() || found.value() < time) {
        m_lastUpdateTime.insert(key, time);
    }
}

void SnapshotListWidget::UpdateRecord(const Json::Value &reply)
{
    const Json::Value entry = m_category->GetCurrentEntry();
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    const QString sortRule = setting ? setting->GetSortRule() : SnapshotSetting::SortRuleOf(0);
    VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Update modified records");
    // The decisions are made in PlanUpdate and carried out below. It learns which records are on
    // the page through the function passed in, and which are newer through the last update time
    // under key 0.
    const SnapshotRules::UpdatePlan plan = SnapshotRules::PlanUpdate(
        reply, [this](const QString &id) { return m_itemIndex.contains(id); }, entry, m_categKey,
        m_lastUpdateTime.value(0, 0), sortRule);
    const bool onlyTime = IsOnlyTime();
    const Json::Value &data = VTRYJson::MemberOrNull(reply, "data");
    // The numbers are positions in the reply's "data" array. Their record ids have to be in
    // m_itemIndex, as SetItemData uses the item without testing it.
    for (int i : plan.refill) {
        const Json::Value &record = data[Json::ArrayIndex(i)];
        const QString id =
            QString::fromStdString(VTRYJson::ToText(VTRYJson::MemberOrNull(record, "recordId")));
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Update Snapshot Id = %s", qUtf8Printable(id));
        SetItemData(m_itemIndex.value(id), record, onlyTime);
    }
    // New records are logged, not inserted: rows are added by SlotListLoad alone, where a reply
    // brings them in their sorted place.
    for (const QString &id : plan.added) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Find a new record Snapshot Id = %s",
                 qUtf8Printable(id));
    }
    if (plan.newestUpdate > 0) {
        UpdateLastUpdateTime(0, plan.newestUpdate);
    }
    VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Check deleted records");
    // A selected row may have been locked or unlocked by the update while the selection stayed the
    // same. The view reports nothing then, so the buttons are brought up to date here.
    SlotSelected();
    if (plan.refresh) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Start to silent refresh");
        SilentRefresh();
    }
}

void SnapshotListWidget::SilentRefresh()
{
    // The number of results on the condition bar may have changed, so the next reply renews it.
    if (IsFilterActive()) {
        m_updateConditionBar = true;
    }
    // Both the silence and the selection have to be set before the request: SlotBeforeLoad reads
    // the one, SlotListLoad the other.
    m_silent = true;
    StoreSelection();
    UpdateSnapshotList();
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        // No particular snapshot is meant, so the other windows get an empty object with the
        // refresh action.
        signaler->NotifySnapshotChanged(SNAPSHOT_ACTION_REFRESH, Json::Value(Json::objectValue));
    }
    VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Selected item size : [%d]", int(m_storedSelection.size()));
}

void SnapshotListWidget::SlotSilentRefresh()
{
    m_category->SilentUpdateCategByAutoUpdate();
}

void SnapshotListWidget::SlotRefreshList()
{
    // A hidden page loads nothing now; showEvent makes up for it.
    if (isHidden()) {
        m_reloadPending = true;
        return;
    }
    m_category->Load(false, false);
}

void SnapshotListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        // A refresh by hand starts afresh: without the old selection, on the first page and
        // through the category. The other page buttons only load the records of the page that
        // m_page stands on.
        m_storedSelection.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateSnapshotList();
}

void SnapshotListWidget::SlotRefresh(bool blDelete)
{
    // After a deletion the current page may have lost its records, so the list starts again at the
    // first one.
    if (blDelete) {
        m_page->SetCurrentPage(0);
    }
    UpdateSnapshotList();
}

// ---- Views, buttons, filter ---------------------------------------------------------------------

QAbstractItemView *SnapshotListWidget::GetCurrentView() const
{
    if (!m_built) {
        return nullptr;
    }
    // Both branches are cast to the common base, as the two view types do not convert to each
    // other.
    return m_viewMenu->CurrentIconIndex() == 1 ? static_cast<QAbstractItemView *>(m_thumbView)
                                               : static_cast<QAbstractItemView *>(m_listView);
}

QModelIndexList SnapshotListWidget::GetSelectedIndexes() const
{
    QAbstractItemView *view = GetCurrentView();
    if (!view || !view->selectionModel()) {
        return {};
    }
    QModelIndexList rows = view->selectionModel()->selectedRows();
    // The selection model gives the rows in no promised order. Sorted, a selection of row 5 and
    // then row 2 yields 2 and 5, and SlotEdit opens the topmost.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows;
}

void SnapshotListWidget::SlotViewModeToggled(int mode)
{
    // The view has to exist before the index below becomes 1: GetCurrentView would otherwise give
    // null, and the view is used without a test further down.
    if (mode == 1) {
        GetThumbnailView();
    }
    m_viewMenu->SetCurrentIconIndex(mode);
    m_listViewItem->setChecked(mode == 0);
    m_thumbViewItem->setChecked(mode == 1);
    QAbstractItemView *view = GetCurrentView();
    m_page->SetGridWidget(view);
    // The shortcut helpers hold a view of their own to read the selection from, so they have to
    // follow the switch.
    m_shortcutCreator->SetAbstractItemView(view);
    m_shortcutLauncher->SetAbstractItemView(view);
    // The model is shared but the selection is not: a view shown for the first time can have rows
    // and nothing selected.
    if (GetSelectedIndexes().isEmpty() && m_model->rowCount() > 0) {
        view->setCurrentIndex(m_model->index(0, 0));
    }
    SlotSelected();
}

void SnapshotListWidget::SlotSelected()
{
    if (!m_built) {
        return;
    }
    // One lock flag for each selected row, so the list's length also tells the rules how many rows
    // are selected.
    QList<bool> locked;
    for (const QModelIndex &index : GetSelectedIndexes()) {
        locked << index.data(SNAPSHOT_ROLE_LOCKED).toBool();
    }
    const SnapshotRules::SelectionState state =
        SnapshotRules::Selection(locked, SnapshotListWidgetFile::SnapshotPrivileges());
    m_editBtn->setEnabled(state.edit);
    m_downloadBtn->setEnabled(state.download);
    // The carriers are set whether or not the menu rows exist, because the right-click menus
    // follow them; the rows themselves come after, if made.
    m_deleteSelectedState->setEnabled(state.deleteSelected);
    m_lockSelectedState->setEnabled(state.lockSelected);
    m_unlockSelectedState->setEnabled(state.unlockSelected);
    if (m_deleteSelected) {
        m_deleteSelected->setEnabled(state.deleteSelected);
    }
    if (m_lockSelected) {
        m_lockSelected->setEnabled(state.lockSelected);
        m_unlockSelected->setEnabled(state.unlockSelected);
    }
}

void SnapshotListWidget::SetBtnBarEnable(bool on)
{
    const SnapshotRules::Privileges privileges = SnapshotListWidgetFile::SnapshotPrivileges();
    // Not tied to the argument: an empty filtered list switches the commands off, yet the filter
    // must remain open to change.
    UpdateFilterBtn();
    m_deleteMenu->setEnabled(on && privileges.remove);
    m_deleteSelectedState->setEnabled(on && privileges.remove);
    if (m_deleteSelected) {
        m_deleteSelected->setEnabled(on && privileges.remove);
    }
    // The type is written out because the pointers are of different classes and a bare brace list
    // could not be deduced. Rows not made yet are null and are skipped.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_lockMenu, m_lockSubState, m_unlockSubState, m_lockSelectedState, m_unlockSelectedState,
             m_lockSub, m_unlockSub, m_lockSelected, m_unlockSelected}) {
        if (widget) {
            widget->setEnabled(on && privileges.lock);
        }
    }
    m_editBtn->setEnabled(on && privileges.view);
    m_downloadBtn->setEnabled(on && privileges.download);
    m_viewMenu->setEnabled(on);
}

void SnapshotListWidget::UpdateEmptyStyle()
{
    SetBtnBarEnable(m_pageTotal > 0);
    m_page->ShowEmptyStyle(m_pageTotal <= 0);
}

bool SnapshotListWidget::IsFilterActive() const
{
    // The bar's visibility is the filter's state. isHidden() looks at the bar's own hide and show,
    // so the answer stays right while the page itself is not on the screen.
    return m_conditionBar && !m_conditionBar->isHidden();
}

void SnapshotListWidget::UpdateFilterBtn()
{
    // The filter opens over a counted list, and stays open to be changed or cleared while it
    // holds an empty one.
    m_filterBtn->setEnabled(m_categTotal != 0 || IsFilterActive());
}

void SnapshotListWidget::UpdateConditionBar()
{
    BorvConditionBar *bar = GetConditionBar();
    // Shown first and hidden again at the end if the panel put no condition on it. That last step
    // also makes IsFilterActive false when an apply had no row ticked.
    bar->show();
    bar->SetResultNumber(m_categTotal);
    GetFilter()->SetConditionButtons(bar);
    bar->setVisible(!bar->IsEmpty());
}

void SnapshotListWidget::SlotFilterChange()
{
    // The bar is left alone until the reply is in; SlotListLoad then fills it with the conditions
    // and the new number together.
    m_updateConditionBar = true;
    m_category->Refresh();
}

void SnapshotListWidget::SlotResultClose()
{
    if (m_conditionBar) {
        // Hiding the bar ends the active state for IsFilterActive. The panel is reset before the
        // refresh too, so the new request goes out without the old conditions.
        m_conditionBar->hide();
        m_conditionBar->Reset();
    }
    if (m_filter) {
        m_filter->Reset();
    }
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

// ---- Edit and download --------------------------------------------------------------------------

QString SnapshotListWidget::GenFileName(const QString &fileName, const QString &camName, int time)
{
    const TimeInfo *zone = GlobalStore::GetTimeInfo();
    // Without time zone information the time text is empty and the name is made from the other two
    // parts.
    const QString text =
        zone ? zone->GetDateTimeString(unsigned(time), QStringLiteral("yyyyMMdd-hhmmss")) : QString();
    return SnapshotRules::GenFileName(fileName, camName, text);
}

QString SnapshotListWidget::GenFileName(const QModelIndex &index) const
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    // Naming rule 0, or no settings object, takes the time of the snapshot; another rule takes the
    // time of the recording.
    const int role =
        setting && setting->GetNamingRule() != 0 ? SNAPSHOT_ROLE_VIDEO_TIME : SNAPSHOT_ROLE_CREATED_TIME;
    return GenFileName(index.data(SNAPSHOT_ROLE_FILE_NAME).toString(),
                       index.data(SNAPSHOT_ROLE_CAM_NAME).toString(), index.data(role).toInt());
}

void SnapshotListWidget::SlotEdit()
{
    const QModelIndexList selected = GetSelectedIndexes();
    if (selected.isEmpty() || !PrivUtils::IsOperAllow(SnapshotOper::kView)) {
        return;
    }
    // The editor can cause a reload through SlotRefresh; the stored ids bring the selection back
    // afterwards. Of several selected rows the topmost is opened.
    StoreSelection();
    SlotEditor(selected.first());
}

void SnapshotListWidget::SlotEditor(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    // The editor gets the list's current parameters along with the row, so it knows the set of
    // snapshots the row belongs to.
    SnapshotEditorWidget *editor = SnapshotEditorWidget::GetEditorForSnapshot(
        GetAppWindow(this), index, GetAppCrvId(this), GetFilterParams(m_category->GetCurrentEntry()), false);
    if (editor) {
        // The editor returned may be one that is already connected. Without the unique connection,
        // each further opening would add another refresh for one signal.
        connect(editor, &SnapshotEditorWidget::SigReLoad, this, &SnapshotListWidget::SlotRefresh,
                Qt::UniqueConnection);
    }
}

void SnapshotListWidget::SlotDownload()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kDownload)) {
        SlotConfirmDownload();
    }
}

void SnapshotListWidget::SlotConfirmDownload()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads) {
        return;
    }
    // One task for each selected snapshot. The id names the picture to fetch, while name and size
    // come from the row.
    for (const QModelIndex &index : GetSelectedIndexes()) {
        DownloadInfo info;
        info.m_FileType = DOWNLOAD_FILE_SNAPSHOT;
        info.m_FileName = GenFileName(index);
        info.m_CrvId = GetAppCrvId(this);
        info.m_FileSizeByte = index.data(SNAPSHOT_ROLE_BYTE_SIZE).toLongLong();
        info.m_JsonParams = Json::Value(Json::objectValue);
        info.m_JsonParams["id"] = index.data(SNAPSHOT_ROLE_ID).toInt();
        downloads->InsertTask(info);
    }
}

// ---- Commands -----------------------------------------------------------------------------------

void SnapshotListWidget::SlotCmdSelected(int Method, bool blSkipCheck)
{
    // A delete stops here to ask. Yes leads to SlotConfirmDelete, which calls again with the check
    // skipped; lock and unlock go straight on.
    if (Method == SNAPSHOT_ACTION_DELETE && !blSkipCheck) {
        ShowDeleteConfirm(SNAPSHOT_DELETE_MSG_SELECTED);
        return;
    }
    // The selection is read at this point, after the question, so the rows selected at the moment
    // of Yes are the ones acted on.
    QList<int> ids;
    for (const QModelIndex &index : GetSelectedIndexes()) {
        ids << index.data(SNAPSHOT_ROLE_ID).toInt();
    }
    SendCmd(Method, SnapshotRules::ObjList(ids));
}

void SnapshotListWidget::SlotCmdCategory(int Method, bool blSkipCheck)
{
    if (Method == SNAPSHOT_ACTION_DELETE_RANGE && !blSkipCheck) {
        ShowDeleteConfirm(SNAPSHOT_DELETE_MSG_CATEGORY);
        return;
    }
    // SlotCmdAll differs in the flag passed with the entry: false here, true there.
    SendCmd(Method, GetFilterParams(m_category->GetCurrentEntry(), false));
}

void SnapshotListWidget::SlotCmdAll(int Method, bool blSkipCheck)
{
    if (Method == SNAPSHOT_ACTION_DELETE_ALL && !blSkipCheck) {
        // The filtered question states a number of snapshots, the plain one does not.
        ShowDeleteConfirm(IsFilterActive() ? SNAPSHOT_DELETE_MSG_ALL_FILTERED : SNAPSHOT_DELETE_MSG_ALL);
        return;
    }
    SendCmd(Method, GetFilterParams(m_category->GetCurrentEntry(), true));
}

void SnapshotListWidget::ShowDeleteConfirm(int type)
{
    QString text;
    const char *slot = nullptr;
    switch (type) {
        case SNAPSHOT_DELETE_MSG_SELECTED:
            text = StrTable::LoadStr(StrTable::snapshot_delete_confirm);
            slot = SLOT(SlotConfirmDelete());
            break;
        // The number is the total of the list shown, over all its pages: an entry of 12 snapshots
        // out of 340 asks about 12.
        case SNAPSHOT_DELETE_MSG_CATEGORY:
            text = StrTable::LoadStr(StrTable::snapshot_delete_filtered_confirm)
                       .replace(QLatin1String("{0}"), QString::number(m_pageTotal));
            slot = SLOT(SlotDeleteCategory());
            break;
        case SNAPSHOT_DELETE_MSG_ALL:
            text = StrTable::LoadStr(StrTable::snapshot_delete_all_confirm);
            slot = SLOT(SlotDeleteAll());
            break;
        // Deleting all filtered snapshots uses the same slot as deleting all, since the parameters
        // carry the filter anyway. Just the question differs, with the whole category total in it.
        default:
            text = StrTable::LoadStr(StrTable::snapshot_delete_filtered_confirm)
                       .replace(QLatin1String("{0}"), QString::number(m_categTotal));
            slot = SLOT(SlotDeleteAll());
            break;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        // The old string form of connect is used because the slot is picked at run time as text.
        connect(box, SIGNAL(SigYesClicked()), this, slot);
    }
}

void SnapshotListWidget::SlotConfirmDelete()
{
    // Yes can come long after the question, so the privilege is asked for again here and in the
    // two slots below. The true skips a second question.
    if (PrivUtils::IsOperAllow(SnapshotOper::kDelete)) {
        SlotCmdSelected(SNAPSHOT_ACTION_DELETE, true);
    }
}

void SnapshotListWidget::SlotDeleteCategory()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kDelete)) {
        SlotCmdCategory(SNAPSHOT_ACTION_DELETE_RANGE, true);
    }
}

void SnapshotListWidget::SlotDeleteAll()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kDelete)) {
        SlotCmdAll(SNAPSHOT_ACTION_DELETE_ALL, true);
    }
}

void SnapshotListWidget::SlotDelete()
{
    // Opens the question without a privilege test; SlotConfirmDelete makes it before anything is
    // sent.
    ShowDeleteConfirm(SNAPSHOT_DELETE_MSG_SELECTED);
}

void SnapshotListWidget::SlotLock()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kLock)) {
        // The false makes no difference for a lock, as a delete alone asks first; SlotUnlock is
        // alike.
        SlotCmdSelected(SNAPSHOT_ACTION_LOCK, false);
    }
}

void SnapshotListWidget::SlotUnlock()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kLock)) {
        SlotCmdSelected(SNAPSHOT_ACTION_UNLOCK, false);
    }
}

void SnapshotListWidget::SendCmd(int cmd, const Json::Value &value)
{
    const QString method = SnapshotRules::CommandMethod(cmd);
    // An action without a method name ends here, before the mask goes up, because no reply would
    // come to lift it.
    if (method.isEmpty()) {
        return;
    }
    const Json::Value params = SnapshotRules::CommandParams(cmd, value, value, IsFilterActive());
    // The reload after the command rebuilds the rows, so the selected ids are saved while they can
    // still be read.
    StoreSelection();
    emit SigMaskAll(true);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<SnapshotListWidget>(this, &SnapshotListWidget::SendCmdBack));
    // The action number travels with the request in a SnapshotCmd and comes back as the owner
    // argument of SendCmdBack, which is how the reply knows what was done.
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), method, SnapshotApi::kVersion, GetAppCrvId(this),
               params, QSharedPointer<Destructible>(new SnapshotCmd(cmd)), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void SnapshotListWidget::SendCmdBack(bool success, const Json::Value &data, const Json::Value &params,
                                     QSharedPointer<Destructible> owner)
{
    if (!success) {
        // No reload follows a failure, so the mask put up by SendCmd is lifted here. If a load is
        // running, its end lifts the mask instead.
        if (m_loadingFlags == 0) {
            emit SigUnmaskAll();
        }
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "WebAPI ERROR.");
        // The user asked for it: a refusal is told, not only logged.
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const auto *cmd = dynamic_cast<const SnapshotCmd *>(owner.data());
    if (!cmd) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "Failed to cast DestructiblePtr to SnapshotCmd");
        return;
    }
    // A delete or a changed lock can alter how many snapshots match, so the bar is renewed with
    // the next reply.
    if (IsFilterActive()) {
        m_updateConditionBar = true;
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        // What was acted on (the ids, or the range and filter) is what the windows follow.
        signaler->NotifySnapshotChanged(SNAPSHOT_ACTION_TYPE(cmd->GetCmd()), params);
    }
    // Reloads after each successful command. The mask from SendCmd stays up meanwhile and goes
    // when the loading bits are cleared.
    m_category->Refresh();
}
