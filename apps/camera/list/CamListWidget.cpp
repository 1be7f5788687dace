/*
 * Drives the camera list window: a category frame holding the rows of the chosen entry, with
 * buttons, a filter and application icons around it. Loads start from the category frame or from
 * UpdateCamList; the store's reply reaches SlotLoad, which builds the items inline or on a worker
 * thread and hands them to PutRows. PutRows, SlotFillStep and FinishFill then move them into the
 * model in steps, sharing m_fill, m_camIndex, m_preSelectedCamId and m_keepPlaceOf. Pushed changes
 * refill rows in place or start a reload. Commands, menus and selection rules live in helper
 * objects, to which many methods here forward.
 */
#include "apps/camera/list/CamListWidget.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QTimer>

#include "apps/analytics/AnalyticsApp.h"
#include "apps/audio/AudioApp.h"
#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/batch/CamBatchAddWizard.h"
#include "apps/camera/batch/CamBatchEditWizard.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/helptopics/CamFaqWindow.h"
#include "apps/camera/importexport/CamExportWizard.h"
#include "apps/camera/importexport/CamImportWizard.h"
#include "apps/camera/list/CamAppIcon.h"
#include "apps/camera/list/CamCategoryCompare.h"
#include "apps/camera/list/CamCustomShortcutCreator.h"
#include "apps/camera/list/CamCustomShortcutLauncher.h"
#include "apps/camera/list/CamFilter.h"
#include "apps/camera/list/CamListCommands.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListItem.h"
#include "apps/camera/list/CamListMenus.h"
#include "apps/camera/list/CamListRows.h"
#include "apps/camera/list/CamListRules.h"
#include "apps/camera/list/CamListStreamPathWin.h"
#include "apps/camera/list/CamThumbnailDelegate.h"
#include "apps/camera/list/CameraController.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "apps/fisheye/FisheyeApp.h"
#include "apps/intercom/IntercomApp.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "apps/ptz/PtzAppMain.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/PaddedNumber.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/Privilege.h"
#include "player/camera/CameraUtils.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/sMediaInfo.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace CamListWidgetFile {

// The user's operations the commands ask for.
const PRIV_OPER_SETTING kOperRemoveRecordings = Privilege::PRIV_OPER_DELETE_RECORDING;
// Besides the edit commands, this right feeds the rules of the application icons
// (UpdateCamAppTabPanel).
const PRIV_OPER_SETTING kOperEdit = Privilege::PRIV_OPER_EDIT_CAMERA;
// Asked once at construction for the text of the empty hint, and afresh at every SlotSelected for
// the buttons.
const PRIV_OPER_SETTING kOperAdd = Privilege::PRIV_OPER_ADD_DEL_CAMERA;

// Meant for the JSON literals written in this file: the result of the parse is not checked, so a
// typo in a literal shows up later as missing members and not as an error here.
Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

}  // namespace CamListWidgetFile

// The helpers are made before the two Init calls because those use them: the button bar is built
// by m_menus, the delegates take m_controller, and the category takes both shortcut objects. The
// camera list itself is not requested here; that waits for Activate.
CamListWidget::CamListWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_CAMERA, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    m_controller = new CameraController(this);
    m_commands = new CamListCommands(this);
    m_menus = new CamListMenus(this);
    m_fillTimer = new QTimer(this);
    // Single shot with a zero interval: one fill step runs per turn of the event loop, and
    // SlotFillStep starts the timer again while rows are left, so input is still handled between
    // steps.
    m_fillTimer->setSingleShot(true);
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, &CamListWidget::SlotFillStep);
    // Drawing of the content stays off until FinishFill turns it on, so what is drawn first
    // already has its rows.
    GetContent()->setUpdatesEnabled(false);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_MIN_SIZE));
    // Asked once and kept, because the two views' context menus are made at different times and
    // both take this value.
    m_shortcutItemAllowed = PrivUtils::HasMgrPriv();
    m_shortcutCreator = new CamCustomShortcutCreator(this);
    m_shortcutLauncher = new CamCustomShortcutLauncher(this);
    // Runs before InitCategoryComponent: the bar enters the content layout first and so sits above
    // the list, and m_viewBtn must exist before GetCurrentView is asked for a view.
    InitButtonBarComponent();
    InitCategoryComponent();
    if (MainDialogBase *dialog = MainDialogBase::GetInstance())
        connect(dialog, &MainDialogBase::SigNonRecModeChanged, this, &CamListWidget::SlotRefresh);
    // A changed server list can alter the cameras as well as the entries they are counted under,
    // so both are loaded again, keeping the user's place.
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        connect(servers, &BorvServerList::SigServerListUpdated, this, &CamListWidget::RefreshListAndCounts);
    }
}

CamListWidget::~CamListWidget()
{
    // Done in the destructor's body, while the members are still alive: the commands' slots are
    // reached through this widget, and m_commands must still be usable when their windows go.
    m_commands->DropWindows();
}

void CamListWidget::InitButtonBarComponent()
{
    // First widget of the content layout; the condition bar and the note about a cut list are
    // later inserted below it by the container's index.
    m_buttonBar = new BorvButtonBar(GetContent());
    GetContentLayout()->addWidget(m_buttonBar);

    m_menus->BuildCommandButtons(m_buttonBar);

    m_filterButton = new BorvFilterButton(m_buttonBar);
    m_filterButton->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_filterButton->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterButton);
    // At the window's minimum width the left buttons' texts and a 200-pixel filter do not all fit:
    // the filter gives way, never below its own text.
    m_buttonBar->SetYielding(m_filterButton, m_filterButton->sizeHint().width());
    // The filter panel is made when its button first opens it (or when it is asked for); its
    // brand and layout lists are made now: the layouts' request goes out with the window's, the
    // brands' once the list is in (SlotLoad).
    m_filterLists = QSharedPointer<CamFilter::Lists>::create();
    // Stands in for the panel's parameters until a panel exists: CommittedFilterParams returns it,
    // and GetFilter hands it to the new panel, so making the panel does not change what the list
    // is asked for.
    m_untouchedFilter = CamFilter::UntouchedParams();
    // The button looks like a search box: what is typed at it goes to the panel's keyword row,
    // the panel made first.
    m_filterButton->SetPanelMaker([this] { GetFilter(); });
    connect(m_filterButton, &QAbstractButton::toggled, this, [this](bool open) {
        if (open && !m_filter) {
            // The panel follows its button from now on; this opening it takes from here.
            GetFilter()->setVisible(true);
        }
    });
    // An untouched panel moves to the new default source and the list reloads
    // (CamFilter::SlotCmsStatusChanged); until the panel is made, the list follows here.
    connect(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged, this, [this] {
        // Once the panel is made it follows the source itself and reports through
        // SigDefaultSourceChanged; reacting here as well would load the list twice.
        if (m_filter)
            return;
        // Just the two members that name the source are compared. A status change that leaves both
        // as they were causes no reload.
        const Json::Value now = CamFilter::UntouchedParams();
        if (now["blServerChecked"] == m_untouchedFilter["blServerChecked"] &&
            now["ownerCrvId"] == m_untouchedFilter["ownerCrvId"])
            return;
        // Stored before the reload, because GetFilterParams reads m_untouchedFilter while the
        // request is put together.
        m_untouchedFilter = now;
        RefreshListAndCounts();
    });

    // The icon index of this button is the record of which view is current: GetCurrentView maps 0
    // to the list and 1 to the icon view.
    m_viewBtn = m_menus->BuildViewButton(m_buttonBar);
    m_buttonBar->AddRightButton(m_viewBtn);

    // The filter's condition bar is made when a filter first applies or it is asked for
    // (GetConditionBar), between the button bar and the list.
}

// Makes the bar on the first call that finds the container in place; before that it returns null,
// since there is no list to insert it above. Callers that merely want to know whether a filter
// result is shown use ConditionBarShown, which makes nothing.
BorvConditionBar *CamListWidget::GetConditionBar()
{
    if (m_conditionBar || !m_container)
        return m_conditionBar;
    m_conditionBar = new BorvConditionBar(GetContent());
    // Hidden from the start, so making the bar does not by itself count as a filter being applied:
    // ConditionBarShown, and with it the empty hint and the add command, depend on this state.
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &CamListWidget::SlotResultClose);
    QBoxLayout *column = GetContentLayout();
    // Inserting at the container's own index pushes the container down by one, which puts the bar
    // directly above the list whatever else was inserted before.
    column->insertWidget(column->indexOf(m_container), m_conditionBar);
    return m_conditionBar;
}

bool CamListWidget::ConditionBarShown() const
{
    // isHidden reports an explicit hide, while isVisible would also be false whenever the whole
    // window is not on the screen. The answer therefore stays right while the window is minimized
    // or not yet shown.
    return m_conditionBar && !m_conditionBar->isHidden();
}

// The order of the three Init calls matters: InitCategory hands m_store to the category, and
// InitCategoryPage uses m_category as the parent of the page and of its content.
void CamListWidget::InitCategoryComponent()
{
    m_container = new QWidget(GetContent());
    m_stack = new QStackedLayout(m_container);
    InitWebApiStore();
    InitCategory();
    InitCategoryPage();
    // The hint of an empty list is made when first shown or asked for (GetEmptyHint), with the
    // text of the operations the user has now.
    m_emptyHintOffersAdd = PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd);
    m_stack->addWidget(m_category);
    // The stretch factor of 1 gives the container the height left over by the button bar, the
    // condition bar and the note.
    GetContentLayout()->addWidget(m_container, 1);
    m_stack->setCurrentWidget(m_category);
}

// Prepares the store of the list: fixed parameters here, the varying ones (filter, entry, sorting)
// added at each load by GetFilterParams.
void CamListWidget::InitWebApiStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8);
    m_store->SetBaseParams(CamListWidgetFile::Parse(R"({"start":0,"blFromCamList":true,"blIncludeDeletedCam":true,
        "blGetMulticastInfo":true,"privCamType":3,"basic":true,"streamInfo":true,"blPrivilege":false,
        "camStm":1,"blGetSortInfo":true})"));
    m_store->SetStructure(QStringLiteral("cameras"), QStringLiteral("total"), QStringLiteral("id"));
    // These are the record members the store is told to take. A member that a row or a rule starts
    // to use has to be named here too.
    m_store->SetFields(std::set<std::string>{
        "id", "vendor", "model", "camIdOnRecServer", "name", "host", "port", "volume_space", "is_rotated_by_space",
        "rotation_by_space", "is_rotated_by_date", "rotation_by_date", "ownerCrvId", "recStatus", "camStatus", "enabled",
        "status_flags", "resolution", "audioType", "type", "stm_info", "audioOut", "presetNum", "privilege", "ptzCap",
        "snapshot_path", "blDisableRec", "update_time", "camRecShare", "camRecVolume", "camRecShareMountType",
        "camRecStorageStatus", "enableMulticast", "stmFisheyeType", "blPtzShowIcon", "DINum", "DONum", "blThirdStream",
        "deviceType"});
    // SlotLoad reads "sortInfo" from the whole reply through GetWebResponse, so the reply is kept
    // after its records have been taken out.
    m_store->SetDropWebResponse(false);
    // Just the starting value: SlotBeforeLoad sets it again before each load, to a page or to 0
    // for the whole list.
    m_store->SetFirstPage(kFirstPageRows);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CamListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CamListWidget::SlotLoad);
}

// Sets up the frame that groups the cameras. This widget is its delegate: the frame calls back for
// the request parameters, the JSON rule, the empty counts, the load callback and the comparison of
// entries.
void CamListWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    // The calls that follow can already come back to this widget as delegate, so m_store and
    // m_categKey have to be set by now.
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categKey);
    m_category->SetCheckTotalCount(true);
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()), nullptr,
                                   m_shortcutCreator);
    m_shortcutCreator->SetCategory(m_category);
    m_shortcutLauncher->SetCategory(m_category);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &CamListWidget::SlotBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &CamListWidget::SlotCategoryLoad);
    connect(m_category, &BorvCategory::SigCountsApplied, this, &CamListWidget::SlotCountsApplied);
}

// Builds the page inside the category: model, list view, delegate, loading mask and application
// tab. One model serves both views, so switching views needs no load.
void CamListWidget::InitCategoryPage()
{
    m_page = new BorvCategoryPage(m_category, true, false, true);
    m_page->SetButtonBarVisible(false);
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    m_delegate = new CamListDelegate(this, m_controller);
    // Expansion is saved under the camera's id and not under the row, so it can be put back after
    // a reload that deleted and reordered the rows.
    m_listView->SetExpandStatusBackupRole(CAM_ROLE_ID);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetPlayBehavior(SLOT(SlotPlayPreview(QModelIndex)), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    // Behaviors are passed as SLOT strings and looked up by name at run time: renaming such a slot
    // or changing its parameters compiles but breaks the action.
    m_listView->SetDblClickBehavior(SLOT(SlotEditCamSingle()), this);
    m_delegate->SetListView(m_listView);
    m_shortcutCreator->SetAbstractItemView(m_listView);
    m_shortcutLauncher->SetAbstractItemView(m_listView);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    // Removing rows, as PutRows does before each replaced list, makes the controller drop its
    // snapshot maps, which would otherwise describe rows that are gone.
    connect(m_model, &QStandardItemModel::rowsRemoved, m_controller, &CameraController::SlotResetSnapshotMaps);
    // The icon view is made when first shown or asked for (GetThumbnailView).
    // The controller keys its pictures by the row's id on the host.
    connect(m_controller, &CameraController::SigThumbnailReady, this, [this](int camId) {
        // The rows are searched one by one because m_camIndex is keyed by CAM_ROLE_ID, while the
        // picture arrives under the id on the host. Both views show the same index, so both are
        // repainted, and the search ends at the first match.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            if (m_controller->GetCamIdOnHost(index) == camId) {
                m_listView->update(index);
                if (m_thumbView)
                    m_thumbView->update(index);
                return;
            }
        }
    });
    // Comes before any call of GetThumbnailView, which copies the delete entry's text out of the
    // list view's menu.
    InitContextMenu();
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
    // Covers the page alone and is shown by SlotBeforeLoad; the mask over the window is a separate
    // one, ended by SlotUnmask.
    m_loadingMask = new BorvLoadingMask(m_page);
    InitTabPanel();
}

// Makes the icon view on first use, on the same model as the list view. Until then m_thumbView is
// null, which is why the code that updates or holds both views tests it.
BorvThumbnailView *CamListWidget::GetThumbnailView()
{
    if (m_thumbView)
        return m_thumbView;
    const Skin *skin = GetSkinInstance();
    m_thumbView = new BorvThumbnailView(this);
    m_thumbDelegate = new CamThumbnailDelegate(this, m_controller);
    m_thumbView->SetExpandStatusBackupRole(CAM_ROLE_ID);
    // The room kept for an expanded item is the skin's base height plus the height of the small
    // triangle: a base of 100 and a triangle of 8 would give 108.
    m_thumbView->SetExpListBaseHeight(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_BASE_HEIGHT) +
                                      skin->GetInt(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H));
    // Extra height tied to the third stream's role, on top of the base height above.
    m_thumbView->SetExpListExtraHeight(CAM_ROLE_THIRD_STREAM,
                                       skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_GRID_HEIGHT));
    m_thumbView->SetModel(m_model);
    m_thumbView->SetItemDelegate(m_thumbDelegate);
    m_thumbView->SetPlayBehavior(SLOT(SlotPlayPreview(QModelIndex)), this);
    m_thumbView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    m_thumbView->SetDblClickBehavior(SLOT(SlotEditCamSingle()), this);
    // Hidden until SlotViewModeToggled shows it: asking for the view must not put it on the screen
    // beside the list.
    m_thumbView->hide();
    m_thumbDelegate->SetThumbnailView(m_thumbView);
    m_thumbDelegate->EnableLoadingAnimation(true);
    m_menus->AddContextMenu(m_thumbView, m_shortcutItemAllowed);
    // The entry that deletes or unpairs reads as the list view's does now.
    auto *listDelete = qobject_cast<QAbstractButton *>(
        m_listView->GetContextMenu()->GetWidgetByStrId(StrTable::vtry_common_common_delete));
    auto *thumbDelete = qobject_cast<QAbstractButton *>(
        m_thumbView->GetContextMenu()->GetWidgetByStrId(StrTable::vtry_common_common_delete));
    // Either lookup gives null when the menu has no such entry or the widget is not a button; the
    // text is then left as it was built.
    if (listDelete && thumbDelete)
        thumbDelete->setText(listDelete->text());
    return m_thumbView;
}

// Makes the hint on first use, so its cost is not paid while there are cameras. The choice between
// the two texts was fixed at construction in m_emptyHintOffersAdd, so a right granted later does
// not alter it.
BorvHintPanel *CamListWidget::GetEmptyHint()
{
    if (m_emptyHint)
        return m_emptyHint;
    m_emptyHint = new BorvHintPanel(m_container);
    m_stack->addWidget(m_emptyHint);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    if (m_emptyHintOffersAdd) {
        // The text carries an anchor between its {0} and {1} marks; activating that link runs the
        // same command as adding a single camera from the menu.
        m_emptyHint->SetText(FillHyperText(
            StrTable::LoadStr(StrTable::camera_no_camera_item_tip), QStringLiteral("#CAM_ADD"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
        connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, &CamListWidget::SlotAddCamSingle);
    } else {
        m_emptyHint->SetText(StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found));
    }
    return m_emptyHint;
}

// ---- Activation ------------------------------------------------------------------------------

void CamListWidget::Activate()
{
    // Deactivate does not clear m_activated, so later activations return here and leave the shown
    // list, its selection and its scroll position alone.
    if (m_activated)
        return;
    RetranslateUi();
    // Starts with no load counted as running; a bit left over here would keep SlotUnmask from ever
    // being reached.
    m_maskFlags = 0;
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categKey);
    // Set before the load starts: until then UpdateWebSocketData ignores pushes, since there is no
    // list yet for them to change.
    m_activated = true;
    m_filterChanged = false;
    // Every opening lists every camera. The storage condition is applied when the user asks
    // for it (the taskbar's non-recording button calls FilterByStorage, and the condition bar
    // then names it): applied on its own whenever some camera does not record, it made the list
    // open at "Volume: Abnormal" with most cameras seemingly gone.
    m_category->Load(false, false);
}

// Nothing is stopped here: pushes go on updating the rows while the window is not active, so the
// list is current when it comes back.
void CamListWidget::Deactivate() {}

void CamListWidget::Abort() {}

void CamListWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_ip_camera));
    // A panel not yet made has no texts to change, so it is not made just for this.
    if (m_filter)
        m_filter->RetranslateUi();
    BorvAppWindow::RetranslateUi();
}

// Goes through GetFilter and so makes the panel if needed. Committing the condition comes back
// through the panel's signals and reloads the list.
void CamListWidget::FilterByStorage()
{
    GetFilter()->FilterStorage();
}

// Makes the panel on first use and returns null while there is no filter button.
// SetCommittedParams comes before the connections, so nothing it may emit can start a load through
// SlotFilterChange.
CamFilter *CamListWidget::GetFilter()
{
    if (!m_filter && m_filterButton) {
        m_filter = new CamFilter(m_filterButton, m_filterLists);
        // What the list has been asked for with, as a panel made with the window keeps it.
        m_filter->SetCommittedParams(m_untouchedFilter);
        connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &CamListWidget::SlotFilterChange);
        connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &CamListWidget::SlotResultClose);
        connect(m_filter, &CamFilter::SigDefaultSourceChanged, this, &CamListWidget::RefreshListAndCounts);
    }
    return m_filter;
}

// The filter in force, whether or not a panel exists. Requests, the conflict check in SlotLoad,
// the group filter and the test of pushed cameras all read it from here, so they agree on one
// filter.
Json::Value CamListWidget::CommittedFilterParams() const
{
    return m_filter ? m_filter->GetFilterParams() : m_untouchedFilter;
}

// ---- Requests -----------------------------------------------------------------------------------

Json::Value CamListWidget::GetFilterParams(const Json::Value &entry)
{
    // The category frame asks here for its counts too (with no entry): whether a list contradicts
    // the filter is decided when it arrives (SlotLoad), not by whichever request went last.
    bool conflict = false;
    return BuildListParams(CommittedFilterParams(), entry, m_sortType, m_sortOrder, conflict);
}

// The shape a count reply must have: four category objects are required, while "total" may be
// missing.
Json::Value CamListWidget::GetJsonCategRule()
{
    return CamListWidgetFile::Parse(R"({"type":"object","optional":{"total":"int"},"required":{"cam_brand":{"type":"object"},
        "cam_device":{"type":"object"},"cam_group":{"type":"object"},"cam_status":{"type":"object"}}})");
}

// Counts of zero in the same shape as GetJsonCategRule asks for, so an empty frame passes through
// the same code as a real reply.
Json::Value CamListWidget::CreateEmptyCateg()
{
    return CamListWidgetFile::Parse(R"({"cam_brand":{"-1":0},"cam_device":{"-1":0},"cam_group":{"-1":0},"cam_status":{"-1":0},"total":0})");
}

// A new object for each load, connected to SlotLoadCallback, which ends the load's mask or leaves
// that to FinishFill.
BorvWebApiStoreCallback *CamListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &CamListWidget::SlotLoadCallback);
    return callback;
}

// Loads the rows of the current entry without going through the category frame, so the counts are
// not touched. SilentRefresh uses it for that reason.
void CamListWidget::UpdateCamList()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

void CamListWidget::UpdateCategoryCount()
{
    // The entry is named again before the counts load, so that the frame returns to the one the
    // user is in once its entries are rebuilt.
    m_category->SetPreSelectedEntryId(EntryKey(m_category->GetCurrentEntry()));
    m_category->Load(true, true);
}

// Names what the list shows by category and entry. With the category "server" and an entry whose
// key is 3 the result is "server/3". PutRows compares two such names to tell a reload from a move
// to another entry.
QString CamListWidget::ShownPlace() const
{
    return m_categKey + QLatin1Char('/') + EntryKey(m_category->GetCurrentEntry());
}

// Called before a load that should leave the user where he is. SlotBeforeLoad takes a filled
// m_keepPlaceOf as the sign to ask for the whole list at once, and PutRows restores the scroll
// position if the place is still the same when the rows arrive.
void CamListWidget::KeepPlace()
{
    m_preSelectedCamId = CurrentCamId();
    m_keepPlaceOf = ShownPlace();
}

// Reloads the rows without the loading mask. m_silent holds for one load: SlotBeforeLoad clears
// it, so it must be set directly before the load it is meant for.
void CamListWidget::SilentRefresh()
{
    KeepPlace();
    m_silent = true;
    UpdateCamList();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CamId = [%d]", m_preSelectedCamId);
}

// The list is loaded by the store and the counts by the category frame, as two separate requests
// whose replies may come in either order. SlotCountsApplied and UpdateCutNote both set the result
// number for that reason.
void CamListWidget::RefreshListAndCounts()
{
    SilentRefresh();
    UpdateCategoryCount();
}

void CamListWidget::SetAsDefaultUi()
{
    // The filter is reset before the refresh, because the request reads the committed filter when
    // it is built.
    ResetFilter();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

void CamListWidget::ResetFilter()
{
    // The bar is hidden before the panel is reset, so a SigFilterClear raised by the reset finds
    // it hidden and SlotResultClose returns instead of running SetAsDefaultUi again.
    if (m_conditionBar) {
        m_conditionBar->hide();
        m_conditionBar->Reset();
    }
    // A reset panel commits what its rows show after the reset (the first brand and layout
    // included), which an untouched one does not: it is made for it.
    GetFilter()->Reset();
}

// Switches the category and loads it. An unchanged key causes no load, so callers that need one
// anyway (ManualSelect, the delete branch of UpdateWebSocketData) empty m_categKey first.
void CamListWidget::SetViewModeParam(const QString &key)
{
    // Ticked before the early return: clicking the entry already chosen must leave its tick in
    // place.
    m_menus->TickCategory(key);
    if (key == m_categKey)
        return;
    // GetCompareFunc, ShownPlace and IsInEntry read m_categKey, so it changes before the load that
    // calls on them.
    m_categKey = key;
    m_category->SetCurrentCateg(key);
    m_category->Load(false, false);
}

void CamListWidget::SetCategoryType(const QString &key)
{
    SetViewModeParam(key);
}

// The sort type is the model role that holds the sort key, which lets FinishFill pass it to
// setSortRole. Choosing the current type again ticks the menu and loads nothing.
void CamListWidget::SetSortTypeParam(int sortType)
{
    m_menus->TickSortType(sortType);
    if (sortType == m_sortType)
        return;
    m_category->SetCurrentCateg(m_categKey);
    // Assigned before Refresh, since GetFilterParams puts m_sortType into the request.
    m_sortType = sortType;
    m_category->Refresh();
}

// As SetSortTypeParam, for the direction: 0 ascending, 1 descending, as SlotSortAscending and
// SlotSortDescending pass it.
void CamListWidget::SetSortOrderParam(int sortOrder)
{
    m_menus->TickSortOrder(sortOrder);
    if (sortOrder == m_sortOrder)
        return;
    m_sortOrder = sortOrder;
    m_category->SetCurrentCateg(m_categKey);
    m_category->Refresh();
}

BorvCategoryDelegate::CompareFn CamListWidget::GetCompareFunc()
{
    // Entries are compared differently from one category to another, so the function is picked by
    // the key in force at the time of the call.
    return CamCategoryCompareOf(m_categKey);
}

// Returns the view the button's icon stands for. The result can be null: for an index other than 0
// and 1, and for 1 while the icon view has not been made.
QAbstractItemView *CamListWidget::GetCurrentView() const
{
    switch (m_viewBtn->CurrentIconIndex()) {
        case 0:
            return m_listView;
        case 1:
            return m_thumbView;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandle view mode %d", m_viewBtn->CurrentIconIndex());
            return nullptr;
    }
}

// Gives one index per selected row. Without the column test, a row selected across several columns
// would be counted more than once, and a single camera would look like a batch to the rules.
QModelIndexList CamListWidget::SelectedIndexes() const
{
    QAbstractItemView *view = GetCurrentView();
    if (!view || !view->selectionModel())
        return {};
    QModelIndexList selected;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes()) {
        if (index.column() == 0)
            selected << index;
    }
    return selected;
}

QModelIndex CamListWidget::CurrentIndex() const
{
    QAbstractItemView *view = GetCurrentView();
    return view ? view->currentIndex() : QModelIndex();
}

// Returns 0 when no row is current, the value that also stands for no camera in m_preSelectedCamId
// and in ManualSelect.
int CamListWidget::CurrentCamId() const
{
    // While rows go in, the camera that will be chosen after the last.
    if (m_fill)
        return m_fill->chosen;
    const QModelIndex current = CurrentIndex();
    return current.isValid() ? current.data(CAM_ROLE_ID).toInt() : 0;
}

// ---- Loading ------------------------------------------------------------------------------------

void CamListWidget::SlotBeforeCategoryLoad()
{
    // Bit 1 of m_maskFlags stands for a running category load, bit 2 for a running list load. With
    // both running the value is 3; the category's end leaves 2, the list's end leaves 0, and just
    // then may the window's mask go.
    m_maskFlags |= 1;
    SlotMask(true);
}

void CamListWidget::SlotCategoryLoad()
{
    m_maskFlags &= ~1;
    if (m_maskFlags == 0)
        SlotUnmask();
    // The new total may have become zero or stopped being zero, which decides between the hint and
    // the category frame.
    UpdateEmptyWidget();
}

void CamListWidget::SlotCountsApplied()
{
    // The filter result's count follows every count of the category frame (a push, a refresh,
    // silent ones too), not only the load that followed the filter change.
    if (ConditionBarShown())
        m_conditionBar->SetResultNumber(ResultNumber());
}

int CamListWidget::ResultNumber() const
{
    // A list refused as too large shows no camera: a count from before (or the server's) would
    // say otherwise.
    return m_store && m_store->IsRefused() ? 0 : m_category->GetTotalCount();
}

void CamListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    // Before the store decides how it asks (this signal starts its load): a list that replaces the
    // one shown, or fills an empty one, shows its first page first; a reload of the rows shown,
    // which keeps their place, comes whole, so that they never shrink to a page meanwhile.
    m_store->SetFirstPage(m_keepPlaceOf.isEmpty() || m_model->rowCount() == 0 ? kFirstPageRows : 0);
    m_maskFlags |= 2;
    // The page's own mask is shown when the window's mask is not up already and the load was not
    // started by SilentRefresh, which leaves the rows readable while they reload.
    if (!IsMasking() && !m_silent)
        m_loadingMask->Show(true);
    // Used up by this load, so the next one shows its mask again unless it asks for silence
    // itself.
    m_silent = false;
}

// Decides who ends the mask. A failed load or one small enough to be built inline ends it here; a
// larger one sets m_endMaskWhenBuilt and FinishFill ends it. The count tested is that of all
// records: even if SlotLoad then keeps few enough of them to build inline, those rows still pass
// through FinishFill.
void CamListWidget::SlotLoadCallback(const RecordPtrList &records, bool success)
{
    // Rows built on the worker end the load when they are in (SlotLoad follows this call).
    if (success && records.size() > kRowsBuiltInline) {
        m_endMaskWhenBuilt = true;
        return;
    }
    EndLoadMask();
}

void CamListWidget::EndLoadMask()
{
    // Cleared here so that a later fill does not end the mask of a load it does not belong to.
    m_endMaskWhenBuilt = false;
    // Of the two masks, the page's own is taken down if it is up; otherwise the window's goes,
    // provided no category load still holds its bit.
    m_maskFlags &= ~2;
    if (m_loadingMask->isVisible())
        m_loadingMask->Hide();
    else if (m_maskFlags == 0)
        SlotUnmask();
}

// Refills an existing item in place with the sorting in force, so its row, selection and pointer
// in m_camIndex stay valid.
void CamListWidget::SetItemData(QStandardItem *item, const Json::Value &camera)
{
    FillItem(item, camera, m_sortType, m_sortOrder);
}

RecordPtrList CamListWidget::RecordsOfFilterGroup(const RecordPtrList &records) const
{
    return CamListRows::RecordsOfGroup(records, CommittedFilterParams());
}

void CamListWidget::SlotLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    // Everything that depends on the window's state is read now, on the GUI thread; by the time a
    // worker is done, the entry, the filter or the store may have moved on.
    const Json::Value entry = m_category->GetCurrentEntry();
    bool conflict = false;
    // Called for the conflict flag alone: the parameters it returns are dropped, and -1 is passed
    // for both sort values. When the entry contradicts the filter, the records are set aside and
    // an empty list is shown.
    BuildListParams(CommittedFilterParams(), entry, -1, -1, conflict);
    RecordPtrList shown;
    if (!conflict)
        shown = JsonIn(entry, "category", "") == std::string("cam_group") ? RecordsOfFilterGroup(records)
                                                                          : records;

    // The items are filled with the order that holds now, then ordered by the reply's "sortInfo".
    int sortType = m_sortType;
    // Without a usable "sortInfo" these stay equal to the current values, and the items are
    // ordered by those.
    int sortOrder = m_sortOrder;
    const QStringList sortInfo = QString::fromStdString(JsonIn(m_store->GetWebResponse(), "sortInfo", ""))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Two parts are expected, type and order, separated by a comma. With one part or three, the
    // reply's order is ignored and replySort stays false, so the menus are not ticked anew.
    if (sortInfo.size() == 2) {
        sortType = MapToSortType(sortInfo.at(0));
        sortOrder = MapToSortOrder(sortInfo.at(1));
    }
    const bool replySort = sortInfo.size() == 2;
    // Captured together with the records it describes, since the store may already be in another
    // load when PutRows runs.
    const bool rest = m_store->IsRestOfFirstPage();
    // The filter's brands and models are asked once the list is in: their reply (every camera
    // again) would otherwise come before the list's on the one reply thread.
    if (!m_store->IsLoadingRest())
        m_filterLists->LoadVendorsOnce();
    // Numbers the loads so that a slow build can be told from a newer one. If load 4 is still
    // being built when load 5 arrives, PutRows later sees 4 against an m_loadSerial of 5 and
    // deletes the rows of 4.
    const int serial = ++m_loadSerial;
    if (shown.size() <= kRowsBuiltInline) {
        // No index is passed on this path; PutRows builds it itself when it gets items without
        // one.
        PutRows(serial, FillItems(shown, m_sortType, m_sortOrder, sortType, sortOrder), {}, replySort, sortType,
                sortOrder, rest);
        return;
    }
    // The items leave the worker in a holder that deletes whatever nobody took (a window gone).
    struct Rows
    {
        QList<QStandardItem *> items;
        QHash<int, QStandardItem *> index;
        ~Rows() { qDeleteAll(items); }
    };
    // Shared by the worker and the queued call: whichever lets go last destroys it, and its
    // destructor deletes the items still inside. Rows are thus freed even if the queued call finds
    // the window gone or is dropped.
    auto rows = std::make_shared<Rows>();
    // Tested just in the queued call, which runs on the GUI thread where widgets are destroyed, so
    // the window cannot vanish between the test and the use.
    QPointer<CamListWidget> self(this);
    ++m_buildsRunning;
    // Copied to locals so that the worker does not read members the GUI thread may be changing.
    const int fillType = m_sortType;
    const int fillOrder = m_sortOrder;
    RowBuilder()->start([=] {
        rows->items = FillItems(shown, fillType, fillOrder, sortType, sortOrder);
        rows->index = IndexOf(rows->items);
        // Posted to the application object and not to the window, which may be destroyed before
        // the worker is done; the application object is there to receive the call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [=] {
                if (!self)
                    return;
                --self->m_buildsRunning;
                QList<QStandardItem *> items;
                // The swap empties the holder, so its destructor does not delete items that now
                // belong to PutRows.
                items.swap(rows->items);
                self->PutRows(serial, items, std::move(rows->index), replySort, sortType, sortOrder, rest);
            },
            Qt::QueuedConnection);
    });
}

// The fill owns the items it has not yet given to the model. With 10 items and next at 4, items 0
// to 3 belong to the model and 4 to 9 are deleted here. After a complete fill next equals the size
// and nothing is deleted.
CamListWidget::RowFill::~RowFill()
{
    for (int i = next; i < items.size(); ++i)
        delete items.at(i);
}

// Tells whether the rows on the screen are the start of the new list, with the same ids in the
// same order. Shown 7, 3 against 7, 3, 9 gives true; against 3, 7, 9 it gives false, as it does
// when more rows are shown than arrived. An empty model counts as a match.
bool CamListWidget::ShowsHeadOf(const QList<QStandardItem *> &items) const
{
    const int shown = m_model->rowCount();
    if (shown > items.size())
        return false;
    for (int row = 0; row < shown; ++row) {
        const QStandardItem *item = m_model->item(row);
        if (!item || item->data(CAM_ROLE_ID) != items.at(row)->data(CAM_ROLE_ID))
            return false;
    }
    return true;
}

// Takes ownership of the items, on each path. A stale load is deleted, the rest of a first page is
// appended to the rows shown, and anything else replaces the list. It must run on the GUI thread,
// since it changes the model.
void CamListWidget::PutRows(int serial, QList<QStandardItem *> items, QHash<int, QStandardItem *> index,
                            bool replySort, int sortType, int sortOrder, bool rest)
{
    if (serial != m_loadSerial) {
        qDeleteAll(items);  // a newer load is being built
        return;
    }
    QAbstractItemView *view = GetCurrentView();
    auto fill = std::make_unique<RowFill>();
    fill->replySort = replySort;
    fill->sortType = sortType;
    fill->sortOrder = sortOrder;
    // Appending needs three things: the records continue a first page, no fill is still going on,
    // and the rows shown match the head of the list. If one fails, the whole list is put in anew.
    if (rest && !m_fill && ShowsHeadOf(items)) {
        // The page's rows stay as the user sees them; their twins in the whole list go.
        const int shown = m_model->rowCount();
        // With 50 rows shown and 200 items built, items 0 to 49 are deleted and 150 are appended.
        // The index handed in is not used here, as it points at the deleted twins; m_camIndex
        // keeps the rows shown and gains the tail.
        for (int i = 0; i < shown; ++i)
            delete items.at(i);
        items.erase(items.begin(), items.begin() + shown);
        for (QStandardItem *item : items)
            m_camIndex.insert(item->data(CAM_ROLE_ID).toInt(), item);
        // Makes SlotFillStep and FinishFill leave the views, the selection, the scroll position
        // and the expansion as they are.
        fill->append = true;
        fill->items = std::move(items);
        m_fill = std::move(fill);
        SlotFillStep();
        return;
    }
    // If the user moved to another entry while the load was on its way, the two names differ and
    // the new list starts at its top.
    fill->keepPlace = !m_keepPlaceOf.isEmpty() && m_keepPlaceOf == ShownPlace();
    m_keepPlaceOf.clear();
    // The choice is taken over by the fill and cleared, so that it does not select a row in some
    // later load.
    fill->chosen = m_preSelectedCamId;
    m_preSelectedCamId = 0;
    if (m_fill && !m_fill->append) {
        // The rows of an older load still going in give way; the place and the rows' expansion
        // are the ones saved before it.
        fill->scrolled = m_fill->scrolled;
        // Called after the old fill's scroll position was read, because it destroys that fill. The
        // view is not asked for the position, as it shows a half-filled list.
        StopFill();
    } else {
        // The rest of a page still going in gives way to the rows the user sees.
        StopFill();
        fill->scrolled = view->verticalScrollBar()->value();
        // Saved while the old rows are still in the model; FinishFill restores it once their
        // successors are in.
        m_listView->BackupExpandStatus();
    }
    // This deletes the items m_camIndex still points at, so the index is replaced straight after,
    // with no lookup in between.
    m_model->removeRows(0, m_model->rowCount());
    // Every row of the load is found by its id at once (a pushed change refills a row not yet in).
    m_camIndex = index.isEmpty() && !items.isEmpty() ? IndexOf(items) : std::move(index);
    fill->items = std::move(items);
    // In place before the selection is cleared, so a slot that answers the clearing gets the
    // coming choice from CurrentCamId and not an empty view.
    m_fill = std::move(fill);
    view->clearSelection();
    // The first step runs at once, so a list that fits into one step is complete when PutRows
    // returns.
    SlotFillStep();
}

// Puts the next slice of rows into the model, then either starts the timer for another or
// finishes. If kFillStepRows were 100, 250 items would go in as 100, 100 and 50. An empty list has
// no slice and goes directly to FinishFill, which still has to update the hint, the buttons and
// the masks.
void CamListWidget::SlotFillStep()
{
    RowFill *const fill = m_fill.get();
    if (!fill)
        return;
    const int first = fill->next;
    const int count = qMin(kFillStepRows, fill->items.size() - first);
    if (count > 0) {
        // Taken from the fill before they go in: a view answering the insertion may start a load,
        // which replaces the fill.
        fill->next += count;
        // Appended in one call, so the views are told of one insertion per step and not of one per
        // row. From here on the model owns these items.
        m_model->invisibleRootItem()->appendRows(fill->items.mid(first, count));
        // The pointer is compared, not followed: if the insertion led to another load, this fill
        // is already destroyed and the new one runs its own steps.
        if (m_fill.get() != fill)
            return;
        if (first == 0 && !fill->append) {
            // Done with the first rows of a replaced list; an appended one already has rows on the
            // screen.
            m_page->ShowEmptyStyle(false);
            // The list shown before stays on the screen until the last row is in.
            if (fill->next < fill->items.size())
                HoldViews(true);
        }
        if (fill->next < fill->items.size()) {
            m_fillTimer->start();
            return;
        }
    }
    FinishFill();
}

// Stops or resumes painting in both views. Each hold must be matched by a release, which
// FinishFill and StopFill provide; a fill abandoned without one would leave the list frozen on the
// screen.
void CamListWidget::HoldViews(bool hold)
{
    m_listView->setUpdatesEnabled(!hold);
    if (m_thumbView)
        m_thumbView->setUpdatesEnabled(!hold);
}

// Runs once per fill, after its last row. The steps depend on each other: expansion and selection
// before the scroll position, the condition bar before the empty hint that looks at it, and the
// masks last.
void CamListWidget::FinishFill()
{
    // Moved out of m_fill first, so that CurrentCamId answers from the view again and a load
    // started by one of the calls below finds no fill in progress.
    const std::unique_ptr<RowFill> fill = std::move(m_fill);
    m_fillTimer->stop();
    QAbstractItemView *view = GetCurrentView();
    if (!fill->append)
        m_listView->RestoreExpandStatus();
    if (fill->replySort) {
        // Assigned before the two setters are called. They compare against these members, find no
        // change and return before Refresh; otherwise the reply's order would start another load,
        // whose reply would again carry an order.
        m_sortType = fill->sortType;
        m_sortOrder = fill->sortOrder;
        // The reply's order only ticks the menus: the values are already the current ones.
        SetSortTypeParam(m_sortType);
        SetSortOrderParam(m_sortOrder);
    }
    // The rows came in the order a sort by the sort role gives.
    if (m_sortType != -1 && m_sortOrder != -1)
        m_model->setSortRole(m_sortType);

    if (!fill->append) {
        // The camera to select is looked up by id. If it is no longer in the list, or none was
        // asked for, the first row is chosen, and an empty list gets no choice.
        view->clearSelection();
        if (m_camIndex.contains(fill->chosen))
            view->setCurrentIndex(m_camIndex.value(fill->chosen)->index());
        else if (m_model->rowCount() > 0)
            view->setCurrentIndex(m_model->index(0, 0));
        // Choosing the row scrolled to it (and laid the rows out): the place the user had comes back.
        if (fill->keepPlace)
            view->verticalScrollBar()->setValue(fill->scrolled);
    }
    // Painting resumes after selection and scroll position are settled, so the user does not see
    // the list jump.
    HoldViews(false);
    // The bar is brought up to date when the rows of the changed filter are in, not when the
    // change is made, so bar and list change together.
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    UpdateEmptyWidget();
    // Called directly, as the buttons and application icons must also follow when the selection
    // did not change but the cameras behind it did.
    SlotSelected();
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
    UpdateCutNote();
    // Matches the constructor's call that turned drawing off; after the first load it changes
    // nothing.
    GetContent()->setUpdatesEnabled(true);
    // Set by SlotLoadCallback when the end of the mask was left to the rows.
    if (m_endMaskWhenBuilt)
        EndLoadMask();
}

// Abandons the fill in progress: its remaining items are deleted with it, while rows already in
// the model stay. m_camIndex may still name the deleted items afterwards, so PutRows replaces it
// right after calling this.
void CamListWidget::StopFill()
{
    m_fillTimer->stop();
    m_fill.reset();
    HoldViews(false);
}

// Shows a note above the list when the store kept part of the reply or refused it. The label is
// made the first time it is needed and then hidden and shown.
void CamListWidget::UpdateCutNote()
{
    const bool cut = m_store && m_store->IsCut();
    const bool refused = m_store && m_store->IsRefused();
    if (cut || refused) {
        if (!m_cutNote) {
            m_cutNote = new BorvNoteLabel(GetContent(), QString());
            GetContentLayout()->insertWidget(GetContentLayout()->indexOf(m_container), m_cutNote);
        }
        // Refusal wins if both hold. For a cut list the two numbers are the records in the reply
        // and those kept, written in the user's number format, for instance 12,000 and 5,000.
        m_cutNote->setText(refused ? StrTable::LoadStr(StrTable::camera_list_refused)
                                   : StrTable::LoadStr(StrTable::camera_list_partly_shown)
                                         .arg(QLocale().toString(m_store->GetReplyRecordCount()))
                                         .arg(QLocale().toString(m_store->GetList().size())));
    }
    if (m_cutNote)
        m_cutNote->setVisible(cut || refused);
    // The counts may come before the load: the result count follows the load's refusal and its end.
    if ((refused || m_refusedShown) && ConditionBarShown())
        m_conditionBar->SetResultNumber(ResultNumber());
    // Remembered so that the first load after a refusal sets the result number once more; it had
    // been forced to 0 by ResultNumber.
    m_refusedShown = refused;
}

// Flips the expansion flag in the model, then has the list view lay out its expanded rows again.
// The index is taken by value, so it does not depend on the caller's copy.
void CamListWidget::SlotToggleExpList(QModelIndex index)
{
    if (!index.isValid())
        return;
    m_model->setData(index, !index.data(BorvListDelegate::kExpandedRole).toBool(), BorvListDelegate::kExpandedRole);
    m_listView->UpdateExpList();
}


// Reloads through the category frame, so entries, counts and rows are all renewed while the user's
// camera and position are kept. Unlike SilentRefresh it does not suppress the mask.
void CamListWidget::SlotRefresh()
{
    KeepPlace();
    m_category->Refresh();
}

void CamListWidget::SlotFilterChange()
{
    // Read by FinishFill, which then updates the condition bar.
    m_filterChanged = true;
    m_keepPlaceOf.clear();  // another list: it starts at the top
    // Entry and camera are kept across the change where the new result still has them, although
    // the scroll position is not.
    m_category->SetPreSelectedEntryId(EntryKey(m_category->GetCurrentEntry()));
    m_preSelectedCamId = CurrentCamId();
    m_category->Load(false, false);
}

// Serves both the bar's close button and the panel's clear signal. The bar's own signal is obeyed
// whenever it comes; a clear from the panel while the bar is hidden is ignored, as no filter
// result is shown. The test uses sender(), so it tells them apart just when called through a
// signal.
void CamListWidget::SlotResultClose()
{
    if (!m_conditionBar || (sender() != m_conditionBar && m_conditionBar->isHidden()))
        return;
    SetAsDefaultUi();
}

// Makes the bar if needed, fills it with a button for each condition of the panel, and hides it
// again if none came of it.
void CamListWidget::UpdateConditionBar()
{
    GetConditionBar()->show();
    m_conditionBar->SetResultNumber(ResultNumber());
    GetFilter()->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

// An empty frame gets the hint just when no filter result is shown. With the condition bar up, no
// matches says nothing about whether cameras exist, and the frame stays so that the filter can be
// undone.
void CamListWidget::UpdateEmptyWidget()
{
    const bool empty = m_category->GetTotalCount() == 0 && !ConditionBarShown();
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(GetEmptyHint()) : m_category);
}

// Tests the pointer instead of calling GetEmptyHint, so that asking does not make the hint.
bool CamListWidget::IsShowingEmptyHint() const
{
    return m_emptyHint && m_stack->currentWidget() == m_emptyHint;
}

// ---- Push updates ----------------------------------------------------------------------------------

bool CamListWidget::IsInEntry(const Json::Value &camera, const Json::Value &entry)
{
    const Json::Value filter = CommittedFilterParams();
    return IsCameraInEntry(camera, entry, m_categKey, &filter);
}

// Applies a pushed change. Modified cameras are refilled in place where possible, deletions reload
// the category, and counts are renewed where they may have shifted. Pushes before the first
// activation are dropped.
void CamListWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != WS_CMD_CAM_UPDATE || !data.isObject())
        return;
    const Json::Value &record = data["camRecord"];
    if (!record.isObject())
        return;
    const Json::Value entry = m_category->GetCurrentEntry();
    bool refresh = false;
    if (record.isMember("updData")) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Update modified cameras");
        const Json::Value &upd = record["updData"];
        // Each level is checked for being an object before a member is read, because JsonCpp
        // raises an error when a value of another type, such as a string, is indexed by name. The
        // null value stands in and ends the chain quietly.
        const Json::Value &payload = upd.isObject() ? upd["data"] : Json::Value::nullSingleton();
        const Json::Value &cameras = payload.isObject() ? payload["cameras"] : Json::Value::nullSingleton();
        if (cameras.isArray()) {
            for (const Json::Value &camera : cameras) {
                if (!camera.isObject())
                    continue;
                const int id = JsonIn(camera, "id", 0);
                const bool inEntry = IsInEntry(camera, entry);
                const bool listed = m_camIndex.contains(id);
                // Four cases: in the entry and listed, the row is refilled; in neither, nothing
                // happens; listed but no longer in the entry, or in the entry but not listed, the
                // rows no longer match and a reload is noted. The reload is requested once after
                // the loop, however many cameras moved.
                if (inEntry == listed) {
                    if (listed) {
                        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Update CamId = %d", id);
                        SetItemData(m_camIndex.value(id), camera);
                    }
                } else {
                    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Update cam id [%d], CamHash [%d], blInEntry [%d]", id,
                             int(listed), int(inEntry));
                    refresh = true;
                }
            }
        }
    }
    if (record.isMember("delData")) {
        // The current camera and entry are saved before the reload, as the rows that name them are
        // about to go.
        m_preSelectedCamId = CurrentCamId();
        m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "id", "")));
        const QString key = m_categKey;
        // Emptied so that SetViewModeParam sees a change and loads; with the key still in place it
        // would return at once. The copy in key is what puts the category back.
        m_categKey.clear();
        SetViewModeParam(key);
        // The full load covers any reload noted above, and SlotCategoryLoad looks after the empty
        // hint when it is done.
        return;
    }
    // For groups, the entry's own count is also held against the cameras listed: an entry that
    // says 5 with 4 listed is loaded again. An entry without a count takes the listed number as
    // default and so counts as equal.
    if (m_categKey == QLatin1String("cam_group") && JsonIn(entry, "count", int(m_camIndex.size())) != m_camIndex.size()) {
        SlotSelected();
        RefreshListAndCounts();
    } else {
        SlotSelected();
        if (refresh) {
            // SlotSelected ran just before, since a refilled row may be a selected one whose
            // changed status alters which commands are allowed.
            RefreshListAndCounts();
        } else if (m_categKey == QLatin1String("cam_status")) {
            // A camera's new status can move it between other entries even when this list is not
            // affected, so the counts alone are loaded.
            UpdateCategoryCount();
        }
    }
    UpdateEmptyWidget();
}

// ---- Views --------------------------------------------------------------------------------------

void CamListWidget::SlotViewModeToggled(int id)
{
    // Comes before GetCurrentView is asked below, as that reads the view button's icon index.
    m_menus->ShowViewMode(id);
    QWidget *shown = id == 1 ? static_cast<QWidget *>(GetThumbnailView()) : m_listView;
    // Null if the icon view was never made; it is not made just to be hidden.
    QWidget *hidden = id == 1 ? static_cast<QWidget *>(m_listView) : m_thumbView;
    m_page->SetGridWidget(shown);
    // The page's stack lets the view it takes out go, but does not hide it.
    if (hidden)
        hidden->hide();
    shown->show();
    QAbstractItemView *view = GetCurrentView();
    if (!view)
        return;
    // Each view has a selection of its own, so the one coming up may have none; the first row is
    // then chosen, and the commands have a camera to act on.
    if (view->selectionModel() && !view->selectionModel()->hasSelection() && m_model->rowCount() > 0)
        view->setCurrentIndex(m_model->index(0, 0));
    // Shortcuts are created from and launched into the view on the screen, so both objects must
    // follow the switch.
    m_shortcutCreator->SetAbstractItemView(view);
    m_shortcutLauncher->SetAbstractItemView(view);
    SlotSelected();
}

// This slot and its four neighbours are the category menu's choices; the key passed on is the one
// the requests and CamCategoryCompareOf use.
void CamListWidget::SlotViewStatus()
{
    SetViewModeParam(QStringLiteral("cam_status"));
}

void CamListWidget::SlotViewGroup()
{
    SetViewModeParam(QStringLiteral("cam_group"));
}

void CamListWidget::SlotViewDevice()
{
    SetViewModeParam(QStringLiteral("cam_device"));
}

void CamListWidget::SlotViewBrand()
{
    SetViewModeParam(QStringLiteral("cam_brand"));
}

void CamListWidget::SlotViewServer()
{
    SetViewModeParam(QStringLiteral("server"));
}

// The three sort slots pass model roles, which serve as sort types throughout.
void CamListWidget::SlotAddOrderSort()
{
    SetSortTypeParam(CAM_ROLE_ORDER_KEY);
}

void CamListWidget::SlotNameSort()
{
    SetSortTypeParam(CAM_ROLE_NAME_KEY);
}

void CamListWidget::SlotIpSort()
{
    SetSortTypeParam(CAM_ROLE_ADDRESS_KEY);
}

void CamListWidget::SlotSortAscending()
{
    SetSortOrderParam(0);
}

void CamListWidget::SlotSortDescending()
{
    SetSortOrderParam(1);
}

void CamListWidget::InitContextMenu()
{
    // The icon view's menu is made with the view (GetThumbnailView).
    m_menus->AddContextMenu(m_listView, m_shortcutItemAllowed);
}

// ---- Commands -----------------------------------------------------------------------------------

void CamListWidget::SlotSelected()
{
    const QModelIndexList selected = SelectedIndexes();
    QList<CamListRules::Selected> cameras;
    for (const QModelIndex &index : selected)
        cameras << CamListRules::Selected{index.data(CAM_ROLE_STATUS).toInt(), index.data(CAM_ROLE_STATUS_FLAGS).toInt(),
                                          index.data(CAM_ROLE_VENDOR).toString()};
    // Rights are asked for on every call and not kept, so a change of privileges takes effect with
    // the next selection.
    CamListRules::Rights rights;
    rights.removeRecordings = PrivUtils::IsOperAllow(CamListWidgetFile::kOperRemoveRecordings);
    rights.edit = PrivUtils::IsOperAllow(CamListWidgetFile::kOperEdit);
    rights.add = PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd);
    rights.manager = PrivUtils::HasMgrPriv();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // Batch sources need at least two cameras over all servers; without a source list the answer
    // is false.
    const bool batchSources = sources && sources->GetAllServerSrc().cameras.size() >= 2;
    const CamListRules::Commands commands = CamListRules::EvaluateCommands(cameras, rights, batchSources);

    // The same condition as in UpdateEmptyWidget, so adding from the button bar is withheld
    // exactly while the empty hint is due.
    const bool emptyResult = !ConditionBarShown() && m_category->GetTotalCount() == 0;
    m_menus->ApplyCommands(commands, PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd) && !emptyResult);
    UpdateCamAppTabPanel(selected);
}

// Changes the status flags of one row in the model. With merge the bits are added to those set: 4
// with flag 1 gives 5. Without it the flag replaces them, giving 1.
void CamListWidget::SetCamStsFlag(const QModelIndex &index, int flag, bool merge)
{
    if (!index.isValid())
        return;
    const int old = index.data(CAM_ROLE_STATUS_FLAGS).toInt();
    const int value = merge ? (old | flag) : flag;
    if (!m_model->setData(index, value, CAM_ROLE_STATUS_FLAGS))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to set camera flags");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Set camera status (flag [%d] | sts [%d]) = [%d]", old, flag,
             index.data(CAM_ROLE_STATUS_FLAGS).toInt());
}

// Brings one camera into view. A CMS host looks under the server, any other under the vendor. If
// that entry is already shown, unfiltered and not loading, the row is selected without a request,
// and a camera not listed leaves the selection as it was.
void CamListWidget::ManualSelect(const int &serverId, const int &camId, const QString &vendor)
{
    const bool cms = CmsUtil::IsCmsHost();
    const QString category = cms ? QStringLiteral("server") : QStringLiteral("cam_brand");
    const QString entry = cms ? QString::number(serverId) : vendor;
    if (m_categKey == category && EntryKey(m_category->GetCurrentEntry()) == entry && !ConditionBarShown() &&
        !m_category->IsLoading()) {
        if (QStandardItem *item = m_camIndex.value(camId)) {
            QAbstractItemView *view = GetCurrentView();
            view->clearSelection();
            view->setCurrentIndex(item->index());
            SlotSelected();
        }
        return;
    }
    // Emptied first, so that SetViewModeParam loads even if the category is the same as before.
    m_categKey.clear();
    ResetFilter();
    // Set after ResetFilter: a filter change raised by the reset runs SlotFilterChange, which
    // writes the current camera and entry into these same two places.
    m_preSelectedCamId = camId;
    m_category->SetPreSelectedEntryId(entry);
    SetViewModeParam(category);
}

// Camera id 0 means none and is ignored. The id in the media info belongs to its server, so it is
// translated to the id on this host, by which the rows are indexed; without a source list it is
// used untranslated.
void CamListWidget::ManualSelect(const sMediaInfo &media)
{
    if (media.cameraId == 0)
        return;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const int camId = sources ? sources->GetCamIdOnHost(media.serverId, media.cameraId) : media.cameraId;
    ManualSelect(media.serverId, camId, media.vendor);
}

void CamListWidget::LaunchCustom(const Json::Value &launch)
{
    m_shortcutLauncher->Launch(launch);
}

// ---- Applications tab and preview -----------------------------------------------------------------

void CamListWidget::InitTabPanel()
{
    const Skin *skin = GetSkinInstance();
    // The tab shows its "no items" hint until a selection has an app to offer; its scroll view
    // and icons are made then (or when asked for). Until then the content is not drawn: the
    // first selection comes before the window's content is first drawn (SlotLoad).
    m_appTab = m_page->CreateTab(StrTable::desktop_user_app);
    m_page->SetTabHeight(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_PANEL_HEIGHT));
    m_page->RestoreTabCollapsed();
}

// Makes the icons of the application tab once. It does nothing if they exist or if there is no tab
// to put them in, so callers may call it freely but should expect m_appIcons to stay empty without
// a tab.
void CamListWidget::EnsureAppIcons()
{
    if (!m_appIcons.isEmpty() || !m_appTab) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    auto *scroll = new BorvScrollArea(m_appTab, true);
    m_appHolder = new QWidget(scroll->viewport());
    m_appHolder->setStyleSheet(AppPanelIcon::PanelRules());
    auto *flow = new BorvFlowLayout(m_appHolder, 0, 0, true);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(0);
    flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_appHolder->setMinimumHeight(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_ICON_WIDGET_HEIGHT).height());
    scroll->setWidget(m_appHolder);
    scroll->setWidgetResizable(true);
    m_page->AddContentToTab(scroll, StrTable::desktop_user_app);

    // The order of these rows must follow the APP_ICON_ values of CamListRules: m_appIcons is
    // indexed by them here and matched by position with the evaluated states.
    const struct
    {
        const char *icon;
        StrTable::StringID text;
        const char *slot;
    } icons[CamListRules::APP_ICON_COUNT] = {
        {"AudioOutput_48.png", StrTable::camera_two_way_audio, SLOT(SlotTwoWayAudio())},
        {"PTZ_48.png", StrTable::camera_edit_ptz_control, SLOT(SlotLaunchPtzApp())},
        {"Fisheye_48.png", StrTable::camera_edit_fisheye_dewarping, SLOT(SlotLaunchFisheyeApp())},
        {"Intercom_48.png", StrTable::camera_intercom_acs_log, SLOT(SlotLaunchIntercomApp())},
        {"Analytics_48.png", StrTable::vtry_common_common_liveview_analytics, SLOT(SlotLaunchAnlysApp())},
        {"I_O_port_48.png", StrTable::camera_io_port, SLOT(SlotLaunchIoApp())},
    };
    for (const auto &icon : icons) {
        auto *button = new CamAppIcon(m_appHolder, QLatin1String(icon.icon), StrTable::LoadStr(icon.text));
        connect(button, SIGNAL(clicked()), this, icon.slot);
        m_appIcons << button;
    }
    m_appIcons.at(CamListRules::APP_ICON_FISHEYE)->SetDisabledTooltip(StrTable::LoadStr(StrTable::camera_edit_fisheye_dewarping));
    m_appIcons.at(CamListRules::APP_ICON_ANALYTICS)
        ->SetDisabledTooltip(StrTable::LoadStr(StrTable::vtry_common_common_liveview_analytics));
    // The order on the screen is given here and is separate from the table's, so icons can be
    // rearranged without touching the indexes.
    for (int icon : {CamListRules::APP_ICON_INTERCOM, CamListRules::APP_ICON_PTZ, CamListRules::APP_ICON_TWO_WAY_AUDIO,
                     CamListRules::APP_ICON_FISHEYE, CamListRules::APP_ICON_ANALYTICS, CamListRules::APP_ICON_IO_PORT})
        flow->addWidget(m_appIcons.at(icon));
}

// Makes the icons if needed and sets their state from the present selection, so that the caller
// does not see a fresh icon with its default state. Returns null for an index out of range or when
// there is no tab.
CamAppIcon *CamListWidget::GetAppIcon(int icon)
{
    if (m_appIcons.isEmpty()) {
        EnsureAppIcons();
        UpdateCamAppTabPanel();
    }
    return icon >= 0 && icon < m_appIcons.size() ? m_appIcons.at(icon) : nullptr;
}

void CamListWidget::UpdateCamAppTabPanel()
{
    UpdateCamAppTabPanel(SelectedIndexes());
}

void CamListWidget::UpdateCamAppTabPanel(const QModelIndexList &selected)
{
    if (!m_appTab)
        return;
    CamListRules::AppCamera camera;
    // Stays null unless exactly one camera is selected, which tells the rules apart from a camera
    // whose values are all zero. It points at the local above, so it is valid for this call.
    const CamListRules::AppCamera *single = nullptr;
    if (selected.size() == 1) {
        const QModelIndex &index = selected.first();
        camera.status = index.data(CAM_ROLE_STATUS).toInt();
        camera.flags = index.data(CAM_ROLE_STATUS_FLAGS).toInt();
        camera.audioOut = index.data(CAM_ROLE_AUDIO_OUT).toBool();
        camera.ptzIcon = index.data(CAM_ROLE_PTZ_ICON).toBool();
        camera.fisheyeType = index.data(CAM_ROLE_FISHEYE_TYPE).toInt();
        camera.deviceType = index.data(CAM_ROLE_DEVICE_TYPE).toInt();
        camera.diNum = index.data(CAM_ROLE_DI_NUM).toInt();
        camera.doNum = index.data(CAM_ROLE_DO_NUM).toInt();
        single = &camera;
    }
    const auto states = CamListRules::EvaluateAppIcons(single, PrivUtils::IsOperAllow(CamListWidgetFile::kOperEdit));
    bool allHidden = true;
    for (int i = 0; i < CamListRules::APP_ICON_COUNT; ++i) {
        allHidden = allHidden && !states[i].visible;
    }
    // With nothing to offer and no icons made yet, the hint is enough and the icons are not made.
    // Once they exist, they go through the loop below so that they are hidden again.
    if (allHidden && m_appIcons.isEmpty()) {
        m_page->ShowTabEmptyStyle(true);
        return;
    }
    EnsureAppIcons();
    for (int i = 0; i < CamListRules::APP_ICON_COUNT; ++i) {
        m_appIcons.at(i)->setEnabled(states[i].enabled);
        m_appIcons.at(i)->setVisible(states[i].visible);
    }
    m_page->ShowTabEmptyStyle(allHidden);
}


// ---- The rules and rows, as the list's callers know them ------------------------------------------

QString CamListWidget::EntryKey(const Json::Value &entry, const QString &def)
{
    return CamListRules::EntryKey(entry, def);
}

Json::Value CamListWidget::BuildListParams(const Json::Value &filterParams, const Json::Value &entry, int sortType,
                                           int sortOrder, bool &conflict)
{
    return CamListRules::BuildListParams(filterParams, entry, sortType, sortOrder, conflict);
}

int CamListWidget::MapToSortType(const QString &text)
{
    return CamListRules::MapToSortType(text);
}

int CamListWidget::MapToSortOrder(const QString &text)
{
    return CamListRules::MapToSortOrder(text);
}

// Shared by the building of new rows and the refilling of one (SetItemData), so a pushed camera
// gets the same data as a loaded one.
void CamListWidget::FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder)
{
    CamListRows::FillItem(item, camera, sortType, sortOrder);
}

// Also runs on the worker thread (SlotLoad), so it has to work from its arguments and must not
// touch the widget or the model.
QList<QStandardItem *> CamListWidget::FillItems(const RecordPtrList &records, int sortType, int sortOrder,
                                                int sortRole, int sortOrderAfter)
{
    return CamListRows::FillItems(records, sortType, sortOrder, sortRole, sortOrderAfter);
}

bool CamListWidget::IsCameraInEntry(const Json::Value &camera, const Json::Value &entry, const QString &category,
                                    const Json::Value *filterParams)
{
    return CamListRows::IsCameraInEntry(camera, entry, category, filterParams);
}

QThreadPool *CamListWidget::RowBuilder()
{
    return CamListRows::RowBuilder();
}

// Maps camera ids to items. It too is called on the worker, before the items belong to a model.
QHash<int, QStandardItem *> CamListWidget::IndexOf(const QList<QStandardItem *> &items)
{
    return CamListRows::IndexOf(items);
}

// ---- The commands, as the list's callers know them (CamListCommands) ------------------------------

// clang-format off
void CamListWidget::SlotAddCamSingle() { m_commands->SlotAddCamSingle(); }
void CamListWidget::SlotAddCamBatch() { m_commands->SlotAddCamBatch(); }
// Reached by name as the double-click behavior of both views.
void CamListWidget::SlotEditCamSingle() { m_commands->SlotEditCamSingle(); }
void CamListWidget::SlotEditCamBatch() { m_commands->SlotEditCamBatch(); }
void CamListWidget::SlotSetEnable() { m_commands->SlotSetEnable(); }
void CamListWidget::SlotSetDisable() { m_commands->SlotSetDisable(); }
void CamListWidget::SlotDelete() { m_commands->SlotDelete(); }
void CamListWidget::SlotMsgBtnOK() { m_commands->SlotMsgBtnOK(); }
void CamListWidget::SlotCloseWindow() { m_commands->SlotCloseWindow(); }
void CamListWidget::SlotCamExport() { m_commands->SlotCamExport(); }
void CamListWidget::SlotCamImport() { m_commands->SlotCamImport(); }
void CamListWidget::SlotStreamPath() { m_commands->SlotStreamPath(); }
void CamListWidget::SlotFaq() { m_commands->SlotFaq(); }
void CamListWidget::SlotBatchProcessDone() { m_commands->SlotBatchProcessDone(); }
// This slot and the launchers that follow are connected by name in the table of EnsureAppIcons, so
// their signatures must match the strings there.
void CamListWidget::SlotTwoWayAudio() { m_commands->SlotTwoWayAudio(); }
void CamListWidget::SlotLaunchPtzApp() { m_commands->SlotLaunchPtzApp(); }
void CamListWidget::SlotLaunchFisheyeApp() { m_commands->SlotLaunchFisheyeApp(); }
void CamListWidget::SlotLaunchIoApp() { m_commands->SlotLaunchIoApp(); }
void CamListWidget::SlotLaunchIntercomApp() { m_commands->SlotLaunchIntercomApp(); }
void CamListWidget::SlotLaunchAnlysApp() { m_commands->SlotLaunchAnlysApp(); }
void CamListWidget::SlotChildWinClosed(BorvBaseWindow *win) { m_commands->SlotChildWinClosed(win); }
void CamListWidget::SlotBatchProcessStart(int processId) { m_commands->SlotBatchProcessStart(processId); }
// Set as the play behavior of both views with the signature SlotPlayPreview(QModelIndex); the
// parameter has to stay a plain QModelIndex for the lookup to succeed.
void CamListWidget::SlotPlayPreview(QModelIndex index) { m_commands->SlotPlayPreview(index); }
BorvWindow *CamListWidget::GetDeleteWindow() const { return m_commands->GetDeleteWindow(); }
BorvRadioButton *CamListWidget::GetRemoveOption() const { return m_commands->GetRemoveOption(); }
BorvRadioButton *CamListWidget::GetKeepOption() const { return m_commands->GetKeepOption(); }
BorvMsgWidget *CamListWidget::GetConfirmBox() const { return m_commands->GetConfirmBox(); }
int CamListWidget::GetPendingDeleteCount() const { return m_commands->GetPendingDeleteCount(); }
CamBatchAddHelper *CamListWidget::GetBatchAddHelper() { return m_commands->GetBatchAddHelper(); }
BorvProgressWidget *CamListWidget::GetProgressWidget() { return m_commands->GetProgressWidget(); }
FullCameraEdit *CamListWidget::GetOpenEditor(int camId) const { return m_commands->GetOpenEditor(camId); }
// clang-format on

// ---- The buttons and menus, as the list's callers know them (CamListMenus) -------------------------

// clang-format off
BorvMenuButton *CamListWidget::GetAddButton() const { return m_menus->GetAddButton(); }
BorvButton *CamListWidget::GetDeleteButton() const { return m_menus->GetDeleteButton(); }
BorvMenuButton *CamListWidget::GetEditButton() const { return m_menus->GetEditButton(); }
BorvMenuButton *CamListWidget::GetEnableButton() const { return m_menus->GetEnableButton(); }
BorvMenuButton *CamListWidget::GetConfigButton() const { return m_menus->GetConfigButton(); }
BorvButton *CamListWidget::GetStreamPathButton() const { return m_menus->GetStreamPathButton(); }
QPushButton *CamListWidget::GetEditItem() const { return m_menus->GetEditItem(); }
QPushButton *CamListWidget::GetEditBatchItem() const { return m_menus->GetEditBatchItem(); }
QPushButton *CamListWidget::GetEnableItem() const { return m_menus->GetEnableItem(); }
QPushButton *CamListWidget::GetDisableItem() const { return m_menus->GetDisableItem(); }
bool CamListWidget::AreEditEntriesMade() const { return m_menus->AreEditEntriesMade(); }
QPushButton *CamListWidget::GetExportItem() const { return m_menus->GetExportItem(); }
QList<BorvTickButton *> CamListWidget::GetCategoryItems() const { return m_menus->GetCategoryItems(); }
QList<BorvTickButton *> CamListWidget::GetSortItems() const { return m_menus->GetSortItems(); }
QList<BorvTickButton *> CamListWidget::GetViewItems() const { return m_menus->GetViewItems(); }
void CamListWidget::UpdateBtnTextForPocketlens(bool allPhone, bool anyNotDeleted) { m_menus->UpdateBtnTextForPocketlens(allPhone, anyNotDeleted); }
// clang-format on
