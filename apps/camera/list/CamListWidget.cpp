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
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListItem.h"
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
const PRIV_OPER_SETTING kOperEdit = Privilege::PRIV_OPER_EDIT_CAMERA;
const PRIV_OPER_SETTING kOperAdd = Privilege::PRIV_OPER_ADD_DEL_CAMERA;

// A plain entry of a button's menu.
QPushButton *MenuItem(StrTable::StringID text, QObject *receiver, const char *slot)
{
    auto *item = new QPushButton(StrTable::LoadStr(text));
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

}  // namespace CamListWidgetFile

CamListWidget::CamListWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_CAMERA, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    m_controller = new CameraController(this);
    m_fillTimer = new QTimer(this);
    m_fillTimer->setSingleShot(true);
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, &CamListWidget::SlotFillStep);
    GetContent()->setUpdatesEnabled(false);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_MIN_SIZE));
    m_shortcutItemAllowed = PrivUtils::HasMgrPriv();
    m_shortcutCreator = new CamCustomShortcutCreator(this);
    m_shortcutLauncher = new CamCustomShortcutLauncher(this);
    InitButtonBarComponent();
    InitCategoryComponent();
    if (MainDialogBase *dialog = MainDialogBase::GetInstance())
        connect(dialog, &MainDialogBase::SigNonRecModeChanged, this, &CamListWidget::SlotRefresh);
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        connect(servers, &BorvServerList::SigServerListUpdated, this, &CamListWidget::RefreshListAndCounts);
    }
}

CamListWidget::~CamListWidget()
{
    // The delete window and the confirm box may still be shown modal over this window: they go
    // while it is whole, so that releasing their mask finds it.
    delete m_deleteWin;
    if (m_confirmGuard)
        delete m_confirmBox;
}

void CamListWidget::InitButtonBarComponent()
{
    using namespace CamListWidgetFile;
    m_buttonBar = new BorvButtonBar(GetContent());
    GetContentLayout()->addWidget(m_buttonBar);

    // The add and configuration menus' entries are made with their menus, when first opened or
    // asked for; the export entry takes the enabled state the selections left it.
    m_addBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_add), m_buttonBar);
    m_addBtn->SetLateRows([this] {
        m_addCamItem = MenuItem(StrTable::camera_add_camera, this, SLOT(SlotAddCamSingle()));
        m_addBatchItem = MenuItem(StrTable::camera_batch_add_batch, this, SLOT(SlotAddCamBatch()));
        m_addBtn->UpdateBtnList({m_addCamItem, m_addBatchItem});
    });
    m_addBtn->setEnabled(PrivUtils::IsOperAllow(kOperAdd));
    m_buttonBar->AddButton(m_addBtn);

    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &CamListWidget::SlotDelete);
    m_deleteBtn->setEnabled(PrivUtils::IsOperAllow(kOperAdd));
    m_buttonBar->AddButton(m_deleteBtn);

    // The edit and enable menus' entries too; until they are made the context menus follow the
    // enabled state of these, never shown, so plain widgets.
    for (QWidget **carrier : {&m_editState, &m_editBatchState, &m_enableState, &m_disableState}) {
        *carrier = new QWidget(this);
        (*carrier)->hide();
    }
    m_editState->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    m_editBatchState->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    m_editBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_buttonBar);
    m_editBtn->SetLateRows([this] {
        m_editItem = MenuItem(StrTable::vtry_common_common_edit, this, SLOT(SlotEditCamSingle()));
        m_editBatchItem = MenuItem(StrTable::vtry_common_batch_edit, this, SLOT(SlotEditCamBatch()));
        m_editItem->setEnabled(m_editState->isEnabled());
        m_editBatchItem->setEnabled(m_editBatchState->isEnabled());
        m_editBtn->UpdateBtnList({m_editItem, m_editBatchItem});
    });
    m_editBtn->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    m_buttonBar->AddButton(m_editBtn);

    m_enableBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_enable), m_buttonBar);
    m_enableBtn->SetLateRows([this] {
        m_enableItem = MenuItem(StrTable::vtry_common_common_enable, this, SLOT(SlotSetEnable()));
        m_disableItem = MenuItem(StrTable::vtry_common_common_disable, this, SLOT(SlotSetDisable()));
        m_enableItem->setEnabled(m_enableState->isEnabled());
        m_disableItem->setEnabled(m_disableState->isEnabled());
        m_enableBtn->UpdateBtnList({m_enableItem, m_disableItem});
        // Entries made with the window were sized to their texts at each wording of the rows.
        if (m_enableRowsWorded) {
            m_enableItem->adjustSize();
            m_disableItem->adjustSize();
        }
    });
    m_enableBtn->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    m_buttonBar->AddButton(m_enableBtn);

    m_configBtn =
        new BorvMenuButton(StrTable::LoadStr(StrTable::cam_archiving_configuration_archiving), m_buttonBar);
    m_exportEnabled = PrivUtils::IsOperAllow(kOperAdd);
    m_importEnabled = m_exportEnabled;
    m_configBtn->SetLateRows([this] {
        m_exportItem = MenuItem(StrTable::cam_archiving_camera_export, this, SLOT(SlotCamExport()));
        m_importItem = MenuItem(StrTable::cam_archiving_camera_import, this, SLOT(SlotCamImport()));
        m_exportItem->setEnabled(m_exportEnabled);
        m_importItem->setEnabled(m_importEnabled);
        m_configBtn->UpdateBtnList({m_exportItem, m_importItem});
    });
    m_configBtn->setEnabled(PrivUtils::IsOperAllow(kOperAdd));
    m_buttonBar->AddButton(m_configBtn);

    // Holds only the enabled state of the context menu's "Share stream path".
    m_streamPathBtn = new BorvButton(m_buttonBar);
    m_streamPathBtn->setEnabled(false);
    m_streamPathBtn->hide();

    m_faqBtn = new BorvButton(CamFaqWindow::Title(), m_buttonBar);
    connect(m_faqBtn, &QAbstractButton::clicked, this, &CamListWidget::SlotFaq);
    m_buttonBar->AddButton(m_faqBtn);

    m_filterButton = new BorvFilterButton(m_buttonBar);
    m_filterButton->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_filterButton->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterButton);
    // At the window's minimum width the left buttons' texts and a 200-pixel filter do not all fit:
    // the filter gives way, never below its own text.
    m_buttonBar->SetYielding(m_filterButton, m_filterButton->sizeHint().width());
    // The filter panel is made when its button first opens it (or when it is asked for); its
    // brand and layout lists are made now, so that their requests go out with the window's.
    m_filterLists = QSharedPointer<CamFilter::Lists>::create();
    m_untouchedFilter = CamFilter::UntouchedParams();
    connect(m_filterButton, &QAbstractButton::toggled, this, [this](bool open) {
        if (open && !m_filter) {
            // The panel follows its button from now on; this opening it takes from here.
            GetFilter()->setVisible(true);
        }
    });
    // An untouched panel moves to the new default source and the list reloads
    // (CamFilter::SlotCmsStatusChanged); until the panel is made, the list follows here.
    connect(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged, this, [this] {
        if (m_filter)
            return;
        const Json::Value now = CamFilter::UntouchedParams();
        if (now["blServerChecked"] == m_untouchedFilter["blServerChecked"] &&
            now["ownerCrvId"] == m_untouchedFilter["ownerCrvId"])
            return;
        m_untouchedFilter = now;
        RefreshListAndCounts();
    });

    m_viewBtn = new BorvMenuButton(m_buttonBar);
    InitViewModeMenu();
    m_buttonBar->AddRightButton(m_viewBtn);

    // The filter's condition bar is made when a filter first applies or it is asked for
    // (GetConditionBar), between the button bar and the list.
}

QPushButton *CamListWidget::GetEditItem() const
{
    m_editBtn->GetMenu();
    return m_editItem;
}

QPushButton *CamListWidget::GetEditBatchItem() const
{
    m_editBtn->GetMenu();
    return m_editBatchItem;
}

QPushButton *CamListWidget::GetEnableItem() const
{
    m_enableBtn->GetMenu();
    return m_enableItem;
}

QPushButton *CamListWidget::GetDisableItem() const
{
    m_enableBtn->GetMenu();
    return m_disableItem;
}

QPushButton *CamListWidget::GetExportItem() const
{
    m_configBtn->GetMenu();
    return m_exportItem;
}

BorvConditionBar *CamListWidget::GetConditionBar()
{
    if (m_conditionBar || !m_container)
        return m_conditionBar;
    m_conditionBar = new BorvConditionBar(GetContent());
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &CamListWidget::SlotResultClose);
    QBoxLayout *column = GetContentLayout();
    column->insertWidget(column->indexOf(m_container), m_conditionBar);
    return m_conditionBar;
}

bool CamListWidget::ConditionBarShown() const
{
    return m_conditionBar && !m_conditionBar->isHidden();
}

void CamListWidget::InitViewModeMenu()
{
    using namespace CamListWidgetFile;
    m_viewItems = {new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_list_view)),
                   new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_icon_view))};
    m_viewItems.at(0)->setChecked(true);
    // The two entries are the view-mode button's cycle list, an exclusive group of its own (a
    // button belongs to one group only): their clicks carry the ids 0 and 1 here.
    for (int id = 0; id < m_viewItems.size(); ++id) {
        connect(m_viewItems.at(id), &QAbstractButton::clicked, this, [this, id] { SlotViewModeToggled(id); });
    }

    // The category and sort entries are made with the menu, when it is first opened or asked
    // for (BuildViewMenuRows); the two view entries now, as they are the button's cycle list.
    m_categServerShown = CmsUtil::IsCmsHost();
    m_tickedSortType = CAM_ROLE_ORDER_KEY;
    m_viewBtn->UpdateBtnList({m_viewItems.at(0), m_viewItems.at(1)});
    m_viewBtn->UpdateCycleList({m_viewItems.at(0), m_viewItems.at(1)});
    m_viewBtn->SetLateRows([this] { BuildViewMenuRows(); });
    m_viewBtn->SetDropDownType(2);
}

void CamListWidget::BuildViewMenuRows()
{
    m_categMenuBtn = new BorvRightMenuButton;
    m_categMenuBtn->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    const struct
    {
        StrTable::StringID text;
        const char *slot;
    } categs[] = {{StrTable::vtry_common_status, SLOT(SlotViewStatus())},
                  {StrTable::camera_group, SLOT(SlotViewGroup())},
                  {StrTable::menu_menu_device, SLOT(SlotViewDevice())},
                  {StrTable::camera_camera_attr_vendor, SLOT(SlotViewBrand())},
                  {StrTable::vtry_common_wardex_server, SLOT(SlotViewServer())}};
    QList<QPushButton *> categList;
    for (const auto &categ : categs) {
        auto *item = new BorvTickButton(StrTable::LoadStr(categ.text));
        connect(item, SIGNAL(clicked()), this, categ.slot);
        m_categItems << item;
        categList << item;
    }
    m_categItems.at(4)->setVisible(m_categServerShown);
    m_categMenuBtn->UpdateBtnList(categList);

    m_sortMenuBtn = new BorvRightMenuButton;
    m_sortMenuBtn->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    const struct
    {
        StrTable::StringID text;
        const char *slot;
    } sorts[] = {{StrTable::vtry_common_common_name, SLOT(SlotNameSort())},
                 {StrTable::vtry_common_ip_address, SLOT(SlotIpSort())},
                 {StrTable::vtry_common_time_order, SLOT(SlotAddOrderSort())},
                 {StrTable::vtry_common_order_asc, SLOT(SlotSortAscending())},
                 {StrTable::vtry_common_order_desc, SLOT(SlotSortDescending())}};
    QList<QPushButton *> sortList;
    for (const auto &sort : sorts) {
        auto *item = new BorvTickButton(StrTable::LoadStr(sort.text));
        connect(item, SIGNAL(clicked()), this, sort.slot);
        if (m_sortItems.size() == 3) {
            sortList << nullptr;
        }
        m_sortItems << item;
        sortList << item;
    }
    m_sortMenuBtn->UpdateBtnList(sortList);

    // The entries ticked as the choices made so far left them.
    TickCategory();
    TickSort();
    m_viewBtn->UpdateBtnList({m_viewItems.at(0), m_viewItems.at(1), nullptr, m_categMenuBtn, nullptr, m_sortMenuBtn});
}

void CamListWidget::TickCategory()
{
    static const char *const kKeys[] = {"cam_status", "cam_group", "cam_device", "cam_brand", "server"};
    for (int i = 0; i < m_categItems.size(); ++i)
        m_categItems.at(i)->setChecked(m_tickedCategKey == QLatin1String(kKeys[i]));
}

void CamListWidget::TickSort()
{
    if (m_sortItems.isEmpty())
        return;
    // Name, address and creation time, as the "Sort by" menu lists them; then the two orders.
    m_sortItems.at(0)->setChecked(m_tickedSortType == CAM_ROLE_NAME_KEY);
    m_sortItems.at(1)->setChecked(m_tickedSortType == CAM_ROLE_ADDRESS_KEY);
    m_sortItems.at(2)->setChecked(m_tickedSortType == CAM_ROLE_ORDER_KEY);
    m_sortItems.at(3)->setChecked(m_tickedSortOrder == 0);
    m_sortItems.at(4)->setChecked(m_tickedSortOrder == 1);
}

QList<BorvTickButton *> CamListWidget::GetCategoryItems() const
{
    m_viewBtn->GetMenu();
    return m_categItems;
}

QList<BorvTickButton *> CamListWidget::GetSortItems() const
{
    m_viewBtn->GetMenu();
    return m_sortItems;
}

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
    GetContentLayout()->addWidget(m_container, 1);
    m_stack->setCurrentWidget(m_category);
}

void CamListWidget::InitWebApiStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8);
    m_store->SetBaseParams(CamListWidgetFile::Parse(R"({"start":0,"blFromCamList":true,"blIncludeDeletedCam":true,
        "blGetMulticastInfo":true,"privCamType":3,"basic":true,"streamInfo":true,"blPrivilege":false,
        "camStm":1,"blGetSortInfo":true})"));
    m_store->SetStructure(QStringLiteral("cameras"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(std::set<std::string>{
        "id", "vendor", "model", "camIdOnRecServer", "name", "host", "port", "volume_space", "is_rotated_by_space",
        "rotation_by_space", "is_rotated_by_date", "rotation_by_date", "ownerCrvId", "recStatus", "camStatus", "enabled",
        "status_flags", "resolution", "audioType", "type", "stm_info", "audioOut", "presetNum", "privilege", "ptzCap",
        "snapshot_path", "blDisableRec", "update_time", "camRecShare", "camRecVolume", "camRecShareMountType",
        "camRecStorageStatus", "enableMulticast", "stmFisheyeType", "blPtzShowIcon", "DINum", "DONum", "blThirdStream",
        "deviceType"});
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CamListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CamListWidget::SlotLoad);
}

void CamListWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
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

void CamListWidget::InitCategoryPage()
{
    m_page = new BorvCategoryPage(m_category, true, false, true);
    m_page->SetButtonBarVisible(false);
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    m_delegate = new CamListDelegate(this, m_controller);
    m_listView->SetExpandStatusBackupRole(CAM_ROLE_ID);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetPlayBehavior(SLOT(SlotPlayPreview(QModelIndex)), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEditCamSingle()), this);
    m_delegate->SetListView(m_listView);
    m_shortcutCreator->SetAbstractItemView(m_listView);
    m_shortcutLauncher->SetAbstractItemView(m_listView);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_model, &QStandardItemModel::rowsRemoved, m_controller, &CameraController::SlotResetSnapshotMaps);
    // The icon view is made when first shown or asked for (GetThumbnailView).
    // The controller keys its pictures by the row's id on the host.
    connect(m_controller, &CameraController::SigThumbnailReady, this, [this](int camId) {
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
    InitContextMenu();
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
    m_loadingMask = new BorvLoadingMask(m_page);
    InitTabPanel();
}

BorvThumbnailView *CamListWidget::GetThumbnailView()
{
    if (m_thumbView)
        return m_thumbView;
    const Skin *skin = GetSkinInstance();
    m_thumbView = new BorvThumbnailView(this);
    m_thumbDelegate = new CamThumbnailDelegate(this, m_controller);
    m_thumbView->SetExpandStatusBackupRole(CAM_ROLE_ID);
    m_thumbView->SetExpListBaseHeight(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_BASE_HEIGHT) +
                                      skin->GetInt(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H));
    m_thumbView->SetExpListExtraHeight(CAM_ROLE_THIRD_STREAM,
                                       skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_GRID_HEIGHT));
    m_thumbView->SetModel(m_model);
    m_thumbView->SetItemDelegate(m_thumbDelegate);
    m_thumbView->SetPlayBehavior(SLOT(SlotPlayPreview(QModelIndex)), this);
    m_thumbView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    m_thumbView->SetDblClickBehavior(SLOT(SlotEditCamSingle()), this);
    m_thumbView->hide();
    m_thumbDelegate->SetThumbnailView(m_thumbView);
    m_thumbDelegate->EnableLoadingAnimation(true);
    InitContextMenu(m_thumbView);
    // The entry that deletes or unpairs reads as the list view's does now.
    auto *listDelete = qobject_cast<QAbstractButton *>(
        m_listView->GetContextMenu()->GetWidgetByStrId(StrTable::vtry_common_common_delete));
    auto *thumbDelete = qobject_cast<QAbstractButton *>(
        m_thumbView->GetContextMenu()->GetWidgetByStrId(StrTable::vtry_common_common_delete));
    if (listDelete && thumbDelete)
        thumbDelete->setText(listDelete->text());
    return m_thumbView;
}

BorvHintPanel *CamListWidget::GetEmptyHint()
{
    if (m_emptyHint)
        return m_emptyHint;
    m_emptyHint = new BorvHintPanel(m_container);
    m_stack->addWidget(m_emptyHint);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    if (m_emptyHintOffersAdd) {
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
    if (m_activated)
        return;
    RetranslateUi();
    m_maskFlags = 0;
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categKey);
    m_activated = true;
    m_filterChanged = false;
    // Every opening lists every camera. The storage condition is applied when the user asks
    // for it (the taskbar's non-recording button calls FilterByStorage, and the condition bar
    // then names it): applied on its own whenever some camera does not record, it made the list
    // open at "Volume: Abnormal" with most cameras seemingly gone.
    m_category->Load(false, false);
}

void CamListWidget::Deactivate() {}

void CamListWidget::Abort() {}

void CamListWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_ip_camera));
    if (m_filter)
        m_filter->RetranslateUi();
    BorvAppWindow::RetranslateUi();
}

void CamListWidget::FilterByStorage()
{
    GetFilter()->FilterStorage();
}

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

Json::Value CamListWidget::GetJsonCategRule()
{
    return CamListWidgetFile::Parse(R"({"type":"object","optional":{"total":"int"},"required":{"cam_brand":{"type":"object"},
        "cam_device":{"type":"object"},"cam_group":{"type":"object"},"cam_status":{"type":"object"}}})");
}

Json::Value CamListWidget::CreateEmptyCateg()
{
    return CamListWidgetFile::Parse(R"({"cam_brand":{"-1":0},"cam_device":{"-1":0},"cam_group":{"-1":0},"cam_status":{"-1":0},"total":0})");
}

BorvWebApiStoreCallback *CamListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &CamListWidget::SlotLoadCallback);
    return callback;
}

void CamListWidget::UpdateCamList()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

void CamListWidget::UpdateCategoryCount()
{
    m_category->SetPreSelectedEntryId(EntryKey(m_category->GetCurrentEntry()));
    m_category->Load(true, true);
}

QString CamListWidget::ShownPlace() const
{
    return m_categKey + QLatin1Char('/') + EntryKey(m_category->GetCurrentEntry());
}

void CamListWidget::KeepPlace()
{
    m_preSelectedCamId = CurrentCamId();
    m_keepPlaceOf = ShownPlace();
}

void CamListWidget::SilentRefresh()
{
    KeepPlace();
    m_silent = true;
    UpdateCamList();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CamId = [%d]", m_preSelectedCamId);
}

void CamListWidget::RefreshListAndCounts()
{
    SilentRefresh();
    UpdateCategoryCount();
}

void CamListWidget::SetAsDefaultUi()
{
    ResetFilter();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

void CamListWidget::ResetFilter()
{
    if (m_conditionBar) {
        m_conditionBar->hide();
        m_conditionBar->Reset();
    }
    // A reset panel commits what its rows show after the reset (the first brand and layout
    // included), which an untouched one does not: it is made for it.
    GetFilter()->Reset();
}

void CamListWidget::SetViewModeParam(const QString &key)
{
    m_tickedCategKey = key;
    TickCategory();
    if (key == m_categKey)
        return;
    m_categKey = key;
    m_category->SetCurrentCateg(key);
    m_category->Load(false, false);
}

void CamListWidget::SetCategoryType(const QString &key)
{
    SetViewModeParam(key);
}

void CamListWidget::SetSortTypeParam(int sortType)
{
    m_tickedSortType = sortType;
    TickSort();
    if (sortType == m_sortType)
        return;
    m_category->SetCurrentCateg(m_categKey);
    m_sortType = sortType;
    m_category->Refresh();
}

void CamListWidget::SetSortOrderParam(int sortOrder)
{
    m_tickedSortOrder = sortOrder;
    TickSort();
    if (sortOrder == m_sortOrder)
        return;
    m_sortOrder = sortOrder;
    m_category->SetCurrentCateg(m_categKey);
    m_category->Refresh();
}

BorvCategoryDelegate::CompareFn CamListWidget::GetCompareFunc()
{
    return CamCategoryCompareOf(m_categKey);
}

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
    m_maskFlags |= 1;
    SlotMask(true);
}

void CamListWidget::SlotCategoryLoad()
{
    m_maskFlags &= ~1;
    if (m_maskFlags == 0)
        SlotUnmask();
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
    m_maskFlags |= 2;
    if (!IsMasking() && !m_silent)
        m_loadingMask->Show(true);
    m_silent = false;
}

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
    m_endMaskWhenBuilt = false;
    m_maskFlags &= ~2;
    if (m_loadingMask->isVisible())
        m_loadingMask->Hide();
    else if (m_maskFlags == 0)
        SlotUnmask();
}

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
    const Json::Value entry = m_category->GetCurrentEntry();
    bool conflict = false;
    BuildListParams(CommittedFilterParams(), entry, -1, -1, conflict);
    RecordPtrList shown;
    if (!conflict)
        shown = JsonIn(entry, "category", "") == std::string("cam_group") ? RecordsOfFilterGroup(records)
                                                                          : records;

    // The items are filled with the order that holds now, then ordered by the reply's "sortInfo".
    int sortType = m_sortType;
    int sortOrder = m_sortOrder;
    const QStringList sortInfo = QString::fromStdString(JsonIn(m_store->GetWebResponse(), "sortInfo", ""))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (sortInfo.size() == 2) {
        sortType = MapToSortType(sortInfo.at(0));
        sortOrder = MapToSortOrder(sortInfo.at(1));
    }
    const bool replySort = sortInfo.size() == 2;
    const int serial = ++m_loadSerial;
    if (shown.size() <= kRowsBuiltInline) {
        PutRows(serial, FillItems(shown, m_sortType, m_sortOrder, sortType, sortOrder), {}, replySort, sortType,
                sortOrder);
        return;
    }
    // The items leave the worker in a holder that deletes whatever nobody took (a window gone).
    struct Rows
    {
        QList<QStandardItem *> items;
        QHash<int, QStandardItem *> index;
        ~Rows() { qDeleteAll(items); }
    };
    auto rows = std::make_shared<Rows>();
    QPointer<CamListWidget> self(this);
    ++m_buildsRunning;
    const int fillType = m_sortType;
    const int fillOrder = m_sortOrder;
    RowBuilder()->start([=] {
        rows->items = FillItems(shown, fillType, fillOrder, sortType, sortOrder);
        rows->index = IndexOf(rows->items);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [=] {
                if (!self)
                    return;
                --self->m_buildsRunning;
                QList<QStandardItem *> items;
                items.swap(rows->items);
                self->PutRows(serial, items, std::move(rows->index), replySort, sortType, sortOrder);
            },
            Qt::QueuedConnection);
    });
}

CamListWidget::RowFill::~RowFill()
{
    for (int i = next; i < items.size(); ++i)
        delete items.at(i);
}

void CamListWidget::PutRows(int serial, QList<QStandardItem *> items, QHash<int, QStandardItem *> index,
                            bool replySort, int sortType, int sortOrder)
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
    fill->keepPlace = !m_keepPlaceOf.isEmpty() && m_keepPlaceOf == ShownPlace();
    m_keepPlaceOf.clear();
    fill->chosen = m_preSelectedCamId;
    m_preSelectedCamId = 0;
    if (m_fill) {
        // The rows of an older load still going in give way; the place and the rows' expansion
        // are the ones saved before it.
        fill->scrolled = m_fill->scrolled;
        StopFill();
    } else {
        fill->scrolled = view->verticalScrollBar()->value();
        m_listView->BackupExpandStatus();
    }
    m_model->removeRows(0, m_model->rowCount());
    // Every row of the load is found by its id at once (a pushed change refills a row not yet in).
    m_camIndex = index.isEmpty() && !items.isEmpty() ? IndexOf(items) : std::move(index);
    fill->items = std::move(items);
    m_fill = std::move(fill);
    view->clearSelection();
    SlotFillStep();
}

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
        m_model->invisibleRootItem()->appendRows(fill->items.mid(first, count));
        if (m_fill.get() != fill)
            return;
        if (first == 0) {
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

void CamListWidget::HoldViews(bool hold)
{
    m_listView->setUpdatesEnabled(!hold);
    if (m_thumbView)
        m_thumbView->setUpdatesEnabled(!hold);
}

void CamListWidget::FinishFill()
{
    const std::unique_ptr<RowFill> fill = std::move(m_fill);
    m_fillTimer->stop();
    QAbstractItemView *view = GetCurrentView();
    m_listView->RestoreExpandStatus();
    if (fill->replySort) {
        m_sortType = fill->sortType;
        m_sortOrder = fill->sortOrder;
        // The reply's order only ticks the menus: the values are already the current ones.
        SetSortTypeParam(m_sortType);
        SetSortOrderParam(m_sortOrder);
    }
    // The rows came in the order a sort by the sort role gives.
    if (m_sortType != -1 && m_sortOrder != -1)
        m_model->setSortRole(m_sortType);

    view->clearSelection();
    if (m_camIndex.contains(fill->chosen))
        view->setCurrentIndex(m_camIndex.value(fill->chosen)->index());
    else if (m_model->rowCount() > 0)
        view->setCurrentIndex(m_model->index(0, 0));
    // Choosing the row scrolled to it (and laid the rows out): the place the user had comes back.
    if (fill->keepPlace)
        view->verticalScrollBar()->setValue(fill->scrolled);
    HoldViews(false);
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    UpdateEmptyWidget();
    SlotSelected();
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
    UpdateCutNote();
    GetContent()->setUpdatesEnabled(true);
    if (m_endMaskWhenBuilt)
        EndLoadMask();
}

void CamListWidget::StopFill()
{
    m_fillTimer->stop();
    m_fill.reset();
    HoldViews(false);
}

void CamListWidget::UpdateCutNote()
{
    const bool cut = m_store && m_store->IsCut();
    const bool refused = m_store && m_store->IsRefused();
    if (cut || refused) {
        if (!m_cutNote) {
            m_cutNote = new BorvNoteLabel(GetContent(), QString());
            GetContentLayout()->insertWidget(GetContentLayout()->indexOf(m_container), m_cutNote);
        }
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
    m_refusedShown = refused;
}

void CamListWidget::SlotToggleExpList(QModelIndex index)
{
    if (!index.isValid())
        return;
    m_model->setData(index, !index.data(BorvListDelegate::kExpandedRole).toBool(), BorvListDelegate::kExpandedRole);
    m_listView->UpdateExpList();
}


void CamListWidget::SlotRefresh()
{
    KeepPlace();
    m_category->Refresh();
}

void CamListWidget::SlotFilterChange()
{
    m_filterChanged = true;
    m_keepPlaceOf.clear();  // another list: it starts at the top
    m_category->SetPreSelectedEntryId(EntryKey(m_category->GetCurrentEntry()));
    m_preSelectedCamId = CurrentCamId();
    m_category->Load(false, false);
}

void CamListWidget::SlotResultClose()
{
    if (!m_conditionBar || (sender() != m_conditionBar && m_conditionBar->isHidden()))
        return;
    SetAsDefaultUi();
}

void CamListWidget::UpdateConditionBar()
{
    GetConditionBar()->show();
    m_conditionBar->SetResultNumber(ResultNumber());
    GetFilter()->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void CamListWidget::UpdateEmptyWidget()
{
    const bool empty = m_category->GetTotalCount() == 0 && !ConditionBarShown();
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(GetEmptyHint()) : m_category);
}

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
        const Json::Value &payload = upd.isObject() ? upd["data"] : Json::Value::nullSingleton();
        const Json::Value &cameras = payload.isObject() ? payload["cameras"] : Json::Value::nullSingleton();
        if (cameras.isArray()) {
            for (const Json::Value &camera : cameras) {
                if (!camera.isObject())
                    continue;
                const int id = JsonIn(camera, "id", 0);
                const bool inEntry = IsInEntry(camera, entry);
                const bool listed = m_camIndex.contains(id);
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
        m_preSelectedCamId = CurrentCamId();
        m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "id", "")));
        const QString key = m_categKey;
        m_categKey.clear();
        SetViewModeParam(key);
        return;
    }
    if (m_categKey == QLatin1String("cam_group") && JsonIn(entry, "count", int(m_camIndex.size())) != m_camIndex.size()) {
        SlotSelected();
        RefreshListAndCounts();
    } else {
        SlotSelected();
        if (refresh) {
            RefreshListAndCounts();
        } else if (m_categKey == QLatin1String("cam_status")) {
            UpdateCategoryCount();
        }
    }
    UpdateEmptyWidget();
}

// ---- Views --------------------------------------------------------------------------------------

void CamListWidget::SlotViewModeToggled(int id)
{
    m_viewBtn->SetCurrentIconIndex(id);
    m_viewBtn->update();
    m_viewItems.at(0)->setChecked(id == 0);
    m_viewItems.at(1)->setChecked(id == 1);
    QWidget *shown = id == 1 ? static_cast<QWidget *>(GetThumbnailView()) : m_listView;
    QWidget *hidden = id == 1 ? static_cast<QWidget *>(m_listView) : m_thumbView;
    m_page->SetGridWidget(shown);
    // The page's stack lets the view it takes out go, but does not hide it.
    if (hidden)
        hidden->hide();
    shown->show();
    QAbstractItemView *view = GetCurrentView();
    if (!view)
        return;
    if (view->selectionModel() && !view->selectionModel()->hasSelection() && m_model->rowCount() > 0)
        view->setCurrentIndex(m_model->index(0, 0));
    m_shortcutCreator->SetAbstractItemView(view);
    m_shortcutLauncher->SetAbstractItemView(view);
    SlotSelected();
}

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
    InitContextMenu(m_listView);
}

void CamListWidget::InitContextMenu(QAbstractItemView *view)
{
    auto *list = qobject_cast<BorvListView *>(view);
    auto *grid = qobject_cast<BorvThumbnailView *>(view);
    const auto add = [list, grid, this](StrTable::StringID id, const char *slot, QWidget *reference) {
        if (list)
            list->AddContextMenuItem(id, slot, reference, this);
        else if (grid)
            grid->AddContextMenuItem(id, slot, reference, this);
    };
    add(StrTable::vtry_common_common_edit, SLOT(SlotEditCamSingle()), m_editState);
    add(StrTable::vtry_common_common_enable, SLOT(SlotSetEnable()), m_enableState);
    add(StrTable::vtry_common_common_disable, SLOT(SlotSetDisable()), m_disableState);
    add(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_deleteBtn);
    if (list)
        list->AddContextMenuSeparator();
    else if (grid)
        grid->AddContextMenuSeparator();
    add(StrTable::camera_batch_batch_edit, SLOT(SlotEditCamBatch()), m_editBatchState);
    add(StrTable::rtsp_get_stream_path, SLOT(SlotStreamPath()), m_streamPathBtn);
    if (!m_shortcutItemAllowed)
        return;
    // Shown while something is selected and no selected camera's server is disconnected.
    const std::function<bool()> shortcutShown = [this] {
        const QModelIndexList selected = SelectedIndexes();
        if (selected.isEmpty())
            return false;
        for (const QModelIndex &index : selected) {
            if (index.data(CAM_ROLE_STATUS).toInt() == 10)
                return false;
        }
        return true;
    };
    if (list)
        list->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()), shortcutShown,
                                 m_shortcutCreator);
    else if (grid)
        grid->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()), shortcutShown,
                                 m_shortcutCreator);
}

// ---- Commands -----------------------------------------------------------------------------------

void CamListWidget::SlotSelected()
{
    const QModelIndexList selected = SelectedIndexes();
    QList<CamListRules::Selected> cameras;
    for (const QModelIndex &index : selected)
        cameras << CamListRules::Selected{index.data(CAM_ROLE_STATUS).toInt(), index.data(CAM_ROLE_STATUS_FLAGS).toInt(),
                                          index.data(CAM_ROLE_VENDOR).toString()};
    CamListRules::Rights rights;
    rights.removeRecordings = PrivUtils::IsOperAllow(CamListWidgetFile::kOperRemoveRecordings);
    rights.edit = PrivUtils::IsOperAllow(CamListWidgetFile::kOperEdit);
    rights.add = PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd);
    rights.manager = PrivUtils::HasMgrPriv();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const bool batchSources = sources && sources->GetAllServerSrc().cameras.size() >= 2;
    const CamListRules::Commands commands = CamListRules::EvaluateCommands(cameras, rights, batchSources);

    m_deleteBtn->setEnabled(commands.deleteBtn);
    m_editBtn->setEnabled(commands.edit);
    m_editState->setEnabled(commands.edit);
    m_editBatchState->setEnabled(commands.editBatch);
    if (m_editItem) {
        m_editItem->setEnabled(commands.edit);
        m_editBatchItem->setEnabled(commands.editBatch);
    }
    m_streamPathBtn->setEnabled(commands.streamPath);
    m_enableState->setEnabled(commands.enableItem);
    m_disableState->setEnabled(commands.disableItem);
    if (m_enableItem) {
        m_enableItem->setEnabled(commands.enableItem);
        m_disableItem->setEnabled(commands.disableItem);
    }
    m_enableBtn->setEnabled(commands.enableBtn);
    if (commands.applyWording)
        UpdateBtnTextForPocketlens(commands.allPhone, commands.anyPhoneNotDeleted);

    const bool emptyResult = !ConditionBarShown() && m_category->GetTotalCount() == 0;
    m_exportEnabled = PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd) && !emptyResult;
    if (m_exportItem)
        m_exportItem->setEnabled(m_exportEnabled);
    UpdateCamAppTabPanel(selected);
}

void CamListWidget::UpdateBtnTextForPocketlens(bool allPhone, bool anyNotDeleted)
{
    const QString deleteText = StrTable::LoadStr(StrTable::vtry_common_common_delete);
    const QString unpairText = CamListRules::UnpairText();
    QList<BorvContextMenu *> menus;
    if (m_listView->GetContextMenu())
        menus << m_listView->GetContextMenu();
    if (m_thumbView && m_thumbView->GetContextMenu())
        menus << m_thumbView->GetContextMenu();
    if (allPhone) {
        const QString text = CamListRules::DeleteText(allPhone, anyNotDeleted);
        m_deleteBtn->setText(text);
        for (BorvContextMenu *menu : menus) {
            if (auto *button = qobject_cast<QAbstractButton *>(
                    menu->GetWidgetByStrId(StrTable::vtry_common_common_delete)))
                button->setText(text);
        }
    } else {
        m_enableBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
        // Entries made later take these texts, which are the ones they are made with.
        if (m_enableItem) {
            m_enableItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
            m_disableItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
        }
        m_deleteBtn->setText(deleteText);
        for (BorvContextMenu *menu : menus) {
            if (auto *button = qobject_cast<QAbstractButton *>(
                    menu->GetWidgetByStrId(StrTable::vtry_common_common_delete))) {
                if (button->text() == unpairText)
                    button->setText(deleteText);
            }
        }
    }
    m_enableRowsWorded = true;
    if (m_enableItem) {
        m_enableItem->adjustSize();
        m_disableItem->adjustSize();
    }
}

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

void CamListWidget::SendCamCommand(const QString &method, const QStringList &ids, bool keepEvents)
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = ids.join(QLatin1Char(',')).toStdString();
    if (method == QLatin1String("Delete"))
        params["keepEvents"] = keepEvents;
    params["blIncludeDeletedCam"] = false;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), method, 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<CamListWidget>(this, &CamListWidget::WebapiCallback)));
}

void CamListWidget::SetEnableOrDisable(bool enable)
{
    if (!PrivUtils::HasMgrPriv())
        return;
    QStringList ids;
    for (const QModelIndex &index : SelectedIndexes()) {
        if (IsCamTransientSts(index.data(CAM_ROLE_STATUS_FLAGS).toInt()))
            continue;
        if (index.data(CAM_ROLE_ENABLED).toBool() == enable)
            continue;
        ids << QString::number(index.data(CAM_ROLE_ID).toInt());
        SetCamStsFlag(index, enable ? 4 : 2, true);
    }
    // A request naming no camera would only be refused: nothing qualifies, nothing is sent.
    if (!ids.isEmpty())
        SendCamCommand(enable ? QStringLiteral("Enable") : QStringLiteral("Disable"), ids, false);
    SlotSelected();
}

void CamListWidget::SlotSetEnable()
{
    SetEnableOrDisable(true);
}

void CamListWidget::SlotSetDisable()
{
    SetEnableOrDisable(false);
}

void CamListWidget::InitMessageBox()
{
    const Skin *skin = GetSkinInstance();
    m_deleteWin = new BorvWindow;
    m_deleteWin->setParent(this, m_deleteWin->windowFlags());
    m_deleteWin->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    auto *content = new QWidget(m_deleteWin->GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->setAlignment(Qt::AlignTop);
    auto *warning = new BorvElideLabel(StrTable::LoadStr(StrTable::camera_camera_del_warning), content);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("QLabel{background: transparent; ") + QStringLiteral("font-size: ") +
                           QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
                           QStringLiteral("px; ") + QStringLiteral("color: ") +
                           skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX).name() + QStringLiteral("; ") +
                           QStringLiteral("}"));
    m_removeOpt = new BorvRadioButton(content);
    m_keepOpt = new BorvRadioButton(content);
    column->addWidget(warning);
    column->addWidget(m_removeOpt);
    column->addWidget(m_keepOpt);
    auto *holder = new QVBoxLayout(m_deleteWin->GetContent());
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(content);
    QSize minimum = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::DELETE_WIN_MIN_SIZE);
    const int wide = content->sizeHint().width() + 2 * skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    minimum.setWidth(qMax(minimum.width(), wide));
    m_deleteWin->setMinimumSize(minimum);
    m_deleteWin->AddRightBtn(BOTTOM_BTN_CANCEL);
    m_deleteWin->AddRightBtn(BOTTOM_BTN_OK);
    connect(m_deleteWin->GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, [this] {
        SlotMsgBtnOK();
        SlotCloseWindow();
    });
    connect(m_deleteWin->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &CamListWidget::SlotCloseWindow);
    connect(m_deleteWin, &BorvBaseWindow::SigCloseClicked, this, &CamListWidget::SlotCloseWindow);
    m_deleteWin->hide();
}

void CamListWidget::InitConfirmBox()
{
    m_confirmBox = new BorvMsgWidget(this);
    m_confirmGuard = m_confirmBox;
    connect(m_confirmBox, &BorvMsgWidget::SigYesClicked, this, [this] {
        SlotMsgBtnOK();
        SlotCloseWindow();
    });
    connect(m_confirmBox, &BorvMsgWidget::SigNoClicked, this, &CamListWidget::SlotCloseWindow);
    m_confirmBox->hide();
}

void CamListWidget::SlotCloseWindow()
{
    if (m_deleteWin && m_deleteWin->isVisible())
        m_deleteWin->close();
    if (m_confirmBox && m_confirmBox->isVisible())
        m_confirmBox->close();
}

bool CamListWidget::IsSelectedCamOnQvaCrv() const
{
    for (const QSharedPointer<QStandardItem> &item : m_pendingDeletes) {
        if (AppUtils::IsCrvHasQva(item->data(CAM_ROLE_OWNER_CRV_ID).toInt()))
            return true;
    }
    return false;
}

void CamListWidget::SlotDelete()
{
    if (!PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd))
        return;
    if (!m_deleteWin)
        InitMessageBox();
    if (!m_confirmBox)
        InitConfirmBox();
    m_removeOpt->setChecked(true);
    m_pendingDeletes.clear();
    bool anyLive = false;
    for (const QModelIndex &index : SelectedIndexes()) {
        const int camId = index.data(CAM_ROLE_ID).toInt();
        QStandardItem *item = m_camIndex.value(camId);
        if (!item)
            continue;
        m_pendingDeletes << QSharedPointer<QStandardItem>(item->clone());
        if (index.data(CAM_ROLE_STATUS).toInt() != 2 && index.data(CAM_ROLE_STATUS_FLAGS).toInt() != 1)
            anyLive = true;
    }
    const bool removeRecordings = PrivUtils::IsOperAllow(CamListWidgetFile::kOperRemoveRecordings);
    const bool analytics = IsSelectedCamOnQvaCrv();
    if (anyLive) {
        if (removeRecordings) {
            m_removeOpt->setText(StrTable::LoadStr(CamListRules::RemoveOptionId(analytics)));
            m_keepOpt->setText(StrTable::LoadStr(CamListRules::KeepOptionId(analytics)));
            m_deleteWin->ShowAsModalWindow(this);
        } else {
            m_keepOpt->setChecked(true);
            BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_camera_del_warning),
                                                           ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            connect(box, &BorvMsgWidget::SigYesClicked, this, &CamListWidget::SlotMsgBtnOK);
        }
        return;
    }
    if (removeRecordings && !m_pendingDeletes.isEmpty()) {
        m_confirmBox->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                               StrTable::LoadStr(CamListRules::DeletedConfirmId(analytics)), SCREEN_MASK_PRIORITY(0));
        m_confirmBox->ShowAsModalWindow(this);
    }
}

void CamListWidget::SlotMsgBtnOK()
{
    QStringList ids;
    for (const QSharedPointer<QStandardItem> &pending : m_pendingDeletes) {
        const int camId = pending->data(CAM_ROLE_ID).toInt();
        if (QStandardItem *item = m_camIndex.value(camId)) {
            ids << QString::number(camId);
            SetCamStsFlag(item->index(), 16, true);
        }
    }
    if (ids.isEmpty())
        return;
    SendCamCommand(QStringLiteral("Delete"), ids, !m_removeOpt->isChecked());
    SlotSelected();
}

void CamListWidget::WebapiCallback(bool success, const Json::Value &reply, const Json::Value &params,
                                   QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to load webapi");
        const Json::Value *error = VTRYJson::FindMember(reply, "error");
        const int code = error ? JsonIn(*error, "code", -1) : -1;
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code))), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        const QStringList ids = QString::fromStdString(JsonIn(params, "cameraIds", "")).split(QLatin1Char(','));
        for (const QString &id : ids) {
            if (QStandardItem *item = m_camIndex.value(id.toInt()))
                SetCamStsFlag(item->index(), 0, false);
        }
        SlotSelected();
    } else if (params.isObject() && params.isMember("keepEvents")) {
        // Only a deletion carries "keepEvents".
        m_pendingDeletes.clear();
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyCamAppListUpdate();
}

bool CamListWidget::IsAddDeviceAllowed() const
{
    return PrivUtils::IsOperAllow(CamListWidgetFile::kOperAdd);
}

void CamListWidget::ModalOverApp(BorvBaseWindow *window)
{
    OpenModalWin(this, window);
}

void CamListWidget::SlotAddCamSingle()
{
    if (!IsAddDeviceAllowed())
        return;
    auto *wizard = new CameraAddWizard;
    connect(wizard, &CameraAddWizard::SigAddCameraDone, this, &CamListWidget::SlotRefresh);
    ModalOverApp(wizard);
}

void CamListWidget::SlotAddCamBatch()
{
    if (!IsAddDeviceAllowed())
        return;
    auto *wizard = new CamBatchAddWizard;
    connect(wizard, &CamBatchAddWizard::SigBatAddProcessStart, this, &CamListWidget::SlotBatchProcessStart);
    ModalOverApp(wizard);
}

void CamListWidget::SlotCamImport()
{
    if (!IsAddDeviceAllowed())
        return;
    auto *wizard = new CamImportWizard;
    connect(wizard, &CamImportWizard::SigImportDone, this, &CamListWidget::SlotRefresh);
    ModalOverApp(wizard);
}

void CamListWidget::SlotCamExport()
{
    ModalOverApp(new CamExportWizard);
}

void CamListWidget::SlotFaq()
{
    ModalOverApp(new CamFaqWindow);
}

void CamListWidget::SlotStreamPath()
{
    // The addresses carry access tokens and their validity can be set to "forever": managers
    // only, also when the slot is reached while the command is disabled.
    if (!PrivUtils::HasMgrPriv())
        return;
    const QModelIndex index = CurrentIndex();
    if (!index.isValid())
        return;
    auto *window = new CamListStreamPathWin(index);
    window->ShowAsModalWindow(this);
}

void CamListWidget::SlotEditCamBatch()
{
    if (!PrivUtils::IsOperAllow(CamListWidgetFile::kOperEdit))
        return;
    const QModelIndex index = CurrentIndex();
    CamEditorParams params;
    params.camId = index.data(CAM_ROLE_ID).toInt();
    params.ownerCrvId = index.data(CAM_ROLE_OWNER_CRV_ID).toInt();
    params.camStatus = index.data(CAM_ROLE_STATUS).toInt();
    auto *wizard = new CamBatchEditWizard(params);
    connect(wizard, &CamBatchEditWizard::SigBatEditProcessStart, this, &CamListWidget::SlotBatchProcessStart);
    ModalOverApp(wizard);
}

void CamListWidget::SlotEditCamSingle()
{
    if (!PrivUtils::IsOperAllow(CamListWidgetFile::kOperEdit))
        return;
    const QModelIndex index = CurrentIndex();
    if (!m_editBtn->isEnabled()) {
        if (!index.isValid())
            return;
        if (index.data(CAM_ROLE_STATUS_FLAGS).toInt() == 1)
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_unrecognized_suggestion), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
        else if (index.data(CAM_ROLE_STATUS).toInt() == 10)
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_server_disconn_suggestion), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
        return;
    }
    const int camId = index.data(CAM_ROLE_ID).toInt();
    const int ownerCrvId = index.data(CAM_ROLE_OWNER_CRV_ID).toInt();
    if (FullCameraEdit *open = m_editors.value(camId)) {
        open->Show(this);
        return;
    }
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    connect(editor, &FullCameraEdit::SigSave, this, &CamListWidget::SlotRefreshCamList);
    connect(editor, &BorvBaseWindow::SigClose, this, &CamListWidget::SlotChildWinClosed);
    // Built and shown over the next turns of the event loop, none of them longer than a frame.
    QPointer<CamListWidget> list(this);
    editor->InitUiInSteps([editor, list] {
        if (list)
            editor->Show(list);
    });
    editor->SetCamId(camId);
    editor->SetCrvId(ownerCrvId);
    editor->Refresh();
    editor->SetAnchorWidget(this);
    m_editors.insert(camId, editor);
}

void CamListWidget::SlotChildWinClosed(BorvBaseWindow *win)
{
    auto *editor = qobject_cast<FullCameraEdit *>(win);
    if (!editor)
        return;
    const int camId = editor->GetCamId();
    m_editors.remove(camId);
}

void CamListWidget::SlotRefreshCamList()
{
    SlotRefresh();
}

CamBatchAddHelper *CamListWidget::GetBatchAddHelper()
{
    if (!m_batchHelper) {
        m_batchHelper = new CamBatchAddHelper(this);
        connect(m_batchHelper, &CamBatchAddHelper::SigBatchProcessDone, this, &CamListWidget::SlotBatchProcessDone);
    }
    return m_batchHelper;
}

BorvProgressWidget *CamListWidget::GetProgressWidget()
{
    if (!m_progress) {
        m_progress = BorvProgressWidget::Create(this, StrTable::LoadStr(StrTable::vtry_common_msg_waiting),
                                                BorvProgressWidget::MANUAL_UPDATE);
        connect(GetBatchAddHelper(), &CamBatchAddHelper::SigUpdateAddProgress, m_progress,
                &BorvProgressWidget::SlotUpdateProgress);
    }
    return m_progress;
}

void CamListWidget::SlotBatchProcessStart(int processId)
{
    GetBatchAddHelper()->StartAddProgressPolling(processId);
    GetProgressWidget()->show();
}

void CamListWidget::SlotBatchProcessDone()
{
    GetProgressWidget()->hide();
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyCamAppListUpdate();
}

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
    m_categKey.clear();
    ResetFilter();
    m_preSelectedCamId = camId;
    m_category->SetPreSelectedEntryId(entry);
    SetViewModeParam(category);
}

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

void CamListWidget::EnsureAppIcons()
{
    if (!m_appIcons.isEmpty() || !m_appTab) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    auto *scroll = new BorvScrollArea(m_appTab, true);
    m_appHolder = new QWidget(scroll->viewport());
    auto *flow = new BorvFlowLayout(m_appHolder, 0, 0, true);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(0);
    flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_appHolder->setMinimumHeight(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_ICON_WIDGET_HEIGHT).height());
    scroll->setWidget(m_appHolder);
    scroll->setWidgetResizable(true);
    m_page->AddContentToTab(scroll, StrTable::desktop_user_app);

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
    for (int icon : {CamListRules::APP_ICON_INTERCOM, CamListRules::APP_ICON_PTZ, CamListRules::APP_ICON_TWO_WAY_AUDIO,
                     CamListRules::APP_ICON_FISHEYE, CamListRules::APP_ICON_ANALYTICS, CamListRules::APP_ICON_IO_PORT})
        flow->addWidget(m_appIcons.at(icon));
}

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

void CamListWidget::SlotTwoWayAudio()
{
    const QModelIndex index = CurrentIndex();
    AudioApp::StartTwoWayAudio(this, index.data(CAM_ROLE_OWNER_CRV_ID).toInt(), index.data(CAM_ROLE_ID).toInt(),
                               index.data(CAM_ROLE_ID_ON_REC).toInt(), index.data(CAM_ROLE_NAME).toString());
}

void CamListWidget::SlotLaunchPtzApp()
{
    const QModelIndex index = CurrentIndex();
    PtzAppMain::OpenPtzApp(this, index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_NAME).toString());
}

void CamListWidget::SlotLaunchFisheyeApp()
{
    const QModelIndex index = CurrentIndex();
    FisheyeApp::OpenFisheyeApp(this, index.data(CAM_ROLE_OWNER_CRV_ID).toInt(), index.data(CAM_ROLE_ID).toInt(),
                               index.data(CAM_ROLE_ID_ON_REC).toInt(), index.data(CAM_ROLE_NAME).toString());
}

void CamListWidget::SlotLaunchIntercomApp()
{
    const QModelIndex index = CurrentIndex();
    IntercomApp::OpenIntercomApp(this, index.data(CAM_ROLE_OWNER_CRV_ID).toInt(), index.data(CAM_ROLE_ID_ON_REC).toInt(),
                                 index.data(CAM_ROLE_NAME).toString());
}

void CamListWidget::SlotLaunchAnlysApp()
{
    const QModelIndex index = CurrentIndex();
    AnalyticsApp::OpenAnalyticsApp(this, index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_NAME).toString());
}

void CamListWidget::SlotLaunchIoApp()
{
    CamDigitalIoApp::OpenIoApp(this, CurrentIndex());
}

void CamListWidget::SlotPlayPreview(QModelIndex index)
{
    if (!CamListRules::IsPreviewPlayable(index.data(CAM_ROLE_STATUS).toInt()))
        return;
    if (!CamListRules::HasLiveViewPriv(index.data(CAM_ROLE_PRIVILEGE).toInt())) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_privilege_no_privilege_watch_liveview),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    PreviewPlayerParam param;
    param.camIdOnHost = index.data(CAM_ROLE_ID).toInt();
    param.name = index.data(CAM_ROLE_NAME).toString();
    param.type = PREVIEW_PLAYER_TYPE(CamListRules::PreviewItemType(index.data(CAM_ROLE_DEVICE_TYPE).toInt()));
    PreviewPlayerWidget::OpenPreviewerWin(this, param);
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

void CamListWidget::FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder)
{
    CamListRows::FillItem(item, camera, sortType, sortOrder);
}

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

QHash<int, QStandardItem *> CamListWidget::IndexOf(const QList<QStandardItem *> &items)
{
    return CamListRows::IndexOf(items);
}
