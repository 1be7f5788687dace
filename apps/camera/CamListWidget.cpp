/*
 * Shows the cameras of the selected category entry as a sorted, filterable list. A request starts
 * from the filter's conditions with the entry and the sort laid over them; the reply rebuilds the
 * model and an index from camera id to row, then restores expansion and selection. Counts and list
 * load separately, and two mask bits keep the window covered until both are done. A pushed change
 * refills a listed row in place while it belongs to the entry, and asks for a reload when a row
 * has to appear or go.
 */
#include "apps/camera/CamListWidget.h"

#include <QBoxLayout>
#include <QStackedLayout>
#include <QStandardItemModel>

#include "apps/camera/CamFilter.h"
#include "apps/camera/CamItemRoles.h"
#include "apps/camera/CamListDelegate.h"
#include "apps/camera/CameraController.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvConditionBar.h"
#include "widget/BorvFilterButton.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvLoadingMask.h"
#include "widget/MainDialogBase.h"
#include "widget/ScreenBaseIf.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace CamListWidgetFile {

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    // The parser's result is not looked at, so the text has to be valid JSON, as the literals
    // passed in from this file are.
    Json::Reader().parse(text, value);
    return value;
}

// A stream of "stm_info" (an empty object when missing or of another type).
Json::Value Stream(const Json::Value &camera, unsigned int index)
{
    // Each level is checked for its type first, because the JSON library does not accept a lookup
    // on a value of the wrong type. A camera with two streams gives an empty object for index 2,
    // whose members then read as their defaults.
    const Json::Value &streams = camera.isObject() ? camera["stm_info"] : Json::Value::nullSingleton();
    if (!streams.isArray() || index >= streams.size() || !streams[index].isObject())
        return Json::Value(Json::objectValue);
    return streams[index];
}

// A group's cameras by the source list (an unknown group has none).
bool IsInGroup(int camId, int groupId)
{
    // Ids start at 1, so a missing camera id (read as 0) or an unset group matches nothing.
    if (camId < 1 || groupId < 1)
        return false;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources || !sources->GetGroupSrcMap().contains(groupId))
        return false;
    for (const BorvDevInfo &device : sources->GetGroupSrcMap().value(groupId).cameras) {
        if (device.id == camId)
            return true;
    }
    return false;
}

bool IsOnLayout(int camId, int ownerCrvId, int layoutId)
{
    if (camId < 1 || layoutId < 1)
        return false;
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    if (!layouts)
        return false;
    const Json::Value data = layouts->GetLiveviewLayoutData();
    if (!data.isArray())
        return false;
    // The first layout with the id decides: when none of its channels shows the camera, later
    // layouts are not searched.
    for (const Json::Value &layout : data) {
        if (!layout.isObject() || JsonIn(layout, "id", -1) != layoutId)
            continue;
        const Json::Value &channels = layout["Channels"];
        if (!channels.isArray())
            return false;
        for (const Json::Value &channel : channels) {
            // A channel counts when all three agree: item type 0, the owner and the id on that
            // host. The same id under another owner is no match.
            if (JsonIn(channel, "itemType", -1) == 0 && JsonIn(channel, "crvId", -1) == ownerCrvId &&
                JsonIn(channel, "idOnHost", -1) == camId)
                return true;
        }
        return false;
    }
    return false;
}

// A filter value of 1, 3 or 12 stands for a group of statuses, other values for themselves. Filter
// 12 lets status 5 through, while filter 5 accepts status 5 alone. A new status has to be put into
// a group here or in IsCamDisconnectSts, or it is found under its own number alone.
bool StatusMatches(int filterStatus, int status)
{
    switch (filterStatus) {
        case 1:
            return status == 1 || status == 9 || status == 14;
        case 3:
            return IsCamDisconnectSts(status);
        case 12:
            return status == 0 || status == 4 || status == 5 || status == 6 || status == 8 || status == 10 ||
                   status == 11 || status == 12 || status == 13;
        default:
            return status == filterStatus;
    }
}

}  // namespace CamListWidgetFile


CamListWidget::CamListWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_CAMERA, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    m_controller = new CameraController(this);
    // Painting of the content stays off until the last line of SlotLoad turns it on, so the
    // half-built window is not drawn. An early return added to SlotLoad would leave the content
    // blank.
    GetContent()->setUpdatesEnabled(false);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_MIN_SIZE));
    // The parts join the content layout in the order they are built: filter button and condition
    // bar on top, the categories below with the spare height.
    InitButtonBarComponent();
    InitCategoryComponent();
    if (MainDialogBase *dialog = MainDialogBase::GetInstance())
        connect(dialog, &MainDialogBase::SigNonRecModeChanged, this, &CamListWidget::SlotRefresh);
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        connect(servers, &BorvServerList::SigServerListUpdated, this, &CamListWidget::RefreshListAndCounts);
    }
}

CamListWidget::~CamListWidget() = default;

void CamListWidget::InitButtonBarComponent()
{
    auto *bar = new QWidget(GetContent());
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 6);
    row->addStretch(1);
    m_filterButton = new BorvFilterButton(bar);
    row->addWidget(m_filterButton);
    GetContentLayout()->addWidget(bar);
    m_filter = new CamFilter(m_filterButton);
    connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &CamListWidget::SlotFilterChange);
    connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &CamListWidget::SlotResultClose);
    connect(m_filter, &CamFilter::SigDefaultSourceChanged, this, &CamListWidget::RefreshListAndCounts);
    m_conditionBar = new BorvConditionBar(GetContent());
    // Hidden while no condition is set; UpdateEmptyWidget reads this hidden state as "no filter".
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &CamListWidget::SlotResultClose);
    GetContentLayout()->addWidget(m_conditionBar);
}

void CamListWidget::InitCategoryComponent()
{
    m_container = new QWidget(GetContent());
    m_stack = new QStackedLayout(m_container);
    // The order matters: the category is given the store, the page takes the category as its
    // parent, and the stack needs both the category and the hint to exist.
    InitWebApiStore();
    InitCategory();
    InitCategoryPage();
    InitEmptyWidget();
    m_stack->addWidget(m_category);
    m_stack->addWidget(m_emptyHint);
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
    // Each top-level member that FillItem reads from a camera is named here. A new one has to be
    // added in both places, since FillItem falls back to a default without notice when a member is
    // missing.
    m_store->SetFields(std::set<std::string>{
        "id", "vendor", "model", "camIdOnRecServer", "name", "host", "port", "volume_space", "is_rotated_by_space",
        "rotation_by_space", "is_rotated_by_date", "rotation_by_date", "ownerCrvId", "recStatus", "camStatus", "enabled",
        "status_flags", "resolution", "audioType", "type", "stm_info", "audioOut", "presetNum", "privilege", "ptzCap",
        "snapshot_path", "blDisableRec", "update_time", "camRecShare", "camRecVolume", "camRecShareMountType",
        "camRecStorageStatus", "enableMulticast", "stmFisheyeType", "blPtzShowIcon", "DINum", "DONum", "blThirdStream",
        "deviceType"});
    // The raw reply is kept because SlotLoad reads "sortInfo" from it, which is not part of the
    // camera records.
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    // SigBeforeLoad raises the list's mask bit and SigLoad delivers the records; the bit is
    // lowered by the callback object of CreateLoadCallback, not by SlotLoad.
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
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &CamListWidget::SlotBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &CamListWidget::SlotCategoryLoad);
}

void CamListWidget::InitCategoryPage()
{
    m_page = new BorvCategoryPage(m_category, true, false, true);
    m_page->SetButtonBarVisible(false);
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    m_delegate = new CamListDelegate(this, m_controller);
    // Expansion is remembered by camera id, not by row number, because SlotLoad removes and
    // rebuilds the rows on each reply.
    m_listView->SetExpandStatusBackupRole(CAM_ROLE_ID);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    m_delegate->SetListView(m_listView);
    // A reload empties the model first, so reloading a list that has rows also runs the
    // controller's reset.
    connect(m_model, &QStandardItemModel::rowsRemoved, m_controller, &CameraController::SlotResetSnapshotMaps);
    // The controller keys its pictures by the row's id on the host, as the camera index does.
    connect(m_controller, &CameraController::SigThumbnailReady, this, [this](int camId) {
        // A picture can arrive after its camera has left the list; value() then gives null and
        // nothing is repainted.
        if (QStandardItem *item = m_camIndex.value(camId))
            m_listView->update(item->index());
    });
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
    m_loadingMask = new BorvLoadingMask(m_page);
}

void CamListWidget::InitEmptyWidget()
{
    m_emptyHint = new BorvHintPanel(m_container);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_emptyHint->SetText(StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found));
}

// ---- Activation ------------------------------------------------------------------------------

void CamListWidget::Activate()
{
    // Deactivate leaves m_activated set, so a later activation keeps the list, the filter and the
    // selection as they are.
    if (m_activated)
        return;
    RetranslateUi();
    m_maskFlags = 0;
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categKey);
    // Set before the load starts; until then UpdateWebSocketData drops pushed changes, as there is
    // no list to apply them to.
    m_activated = true;
    m_filterChanged = false;
    int nonRecCount = 0;
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        if (ScreenBaseIf *screen = dialog->GetScreen(0)) {
            if (auto *taskbar = dynamic_cast<TaskbarBase *>(screen->GetTaskBarIf()))
                nonRecCount = taskbar->GetCamNonRecCnt();
        }
    }
    // With a taskbar count of 0, or no dialog, screen or taskbar to ask, the whole category is
    // loaded. With a count of 2, say, the window opens on the storage filter instead; no load is
    // started here then, as SlotFilterChange does that when the filter reports its change.
    if (m_skipNonRecFilter || nonRecCount <= 0)
        m_category->Load(false, false);
    else
        m_filter->FilterStorage();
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
    m_filter->FilterStorage();
}

// ---- Requests -----------------------------------------------------------------------------------

QString CamListWidget::EntryKey(const Json::Value &entry, const QString &def)
{
    // A text, or a number of whole value (3 and 3.0 alike); anything else (a boolean, a fraction,
    // an object) is no key.
    const Json::Value &key = VTRYJson::MemberOrNull(entry, "entry");
    if (key.isString())
        return QString::fromStdString(key.asString());
    if (key.isInt64())
        return QString::number(key.asInt64());
    if (key.isUInt64())
        return QString::number(key.asUInt64());
    return def;
}

// Lays the selected category entry over the filter's conditions, the entry winning where both name
// the same thing, and reports through conflict whether the two contradict each other. It reads no
// member of the widget, so the caller hands in the filter, the entry and the sort.
Json::Value CamListWidget::BuildListParams(const Json::Value &filterParams, const Json::Value &entry, int sortType,
                                           int sortOrder, bool &conflict)
{
    Json::Value params = filterParams.isObject() ? filterParams : Json::Value(Json::objectValue);
    conflict = false;
    const QString key = EntryKey(entry, QString());
    // No key and "-1" both stand for the whole category: the filter's conditions go out unchanged.
    if (!key.isEmpty() && key != QLatin1String("-1")) {
        const std::string category = JsonIn(entry, "category", "");
        const int value = key.toInt();
        if (category == "cam_status") {
            // Filter status 1 with entry 3 is a conflict: the request asks for 3, and SlotLoad
            // then shows no row of the reply. The test has to come before params is overwritten,
            // here and in the branches below.
            conflict = JsonIn(params, "blStatusChecked", false) && JsonIn(params, "camStatus", 0) != value;
            params["blStatusChecked"] = true;
            params["camStatus"] = value;
        } else if (category == "cam_group") {
            // Another group in the filter is no conflict, since a camera can be in several groups.
            // The request names the entry's group, and AppendRecordForCamGroupCateg applies the
            // filter's to the reply.
            params["blGroupChecked"] = true;
            params["groupId"] = value;
        } else if (category == "cam_device") {
            conflict = JsonIn(params, "blCameraTypeChecked", false) && JsonIn(params, "cameraType", 0) != value;
            params["blDeviceTypeChecked"] = true;
            params["blCameraTypeChecked"] = true;
            params["cameraType"] = value;
        } else if (category == "cam_brand") {
            // Brands are compared and sent as text, because a vendor name has no number and value
            // is 0 for it.
            conflict = JsonIn(params, "blVendorChecked", false) && CamListWidgetFile::Text(params, "vendor") != key;
            params["blVendorChecked"] = true;
            params["vendor"] = key.toStdString();
        } else if (category == "server") {
            const int owner = JsonIn(params, "ownerCrvId", -1);
            // An owner of -1 in the filter names no particular server, so it contradicts no entry.
            conflict = JsonIn(params, "blServerChecked", false) && owner != -1 && owner != value;
            params["blServerChecked"] = true;
            params["ownerCrvId"] = value;
        }
    }
    // Both have to be known, and SlotLoad passes -1 twice to leave the sort out. CAM_ROLE_NAME_KEY
    // with Qt::DescendingOrder gives "name,desc", the form SlotLoad splits again when a reply
    // carries it.
    if (sortType != -1 && sortOrder != -1) {
        const char *type = sortType == CAM_ROLE_ORDER_KEY ? "id" : sortType == CAM_ROLE_NAME_KEY ? "name" : sortType == CAM_ROLE_ADDRESS_KEY ? "ip" : "";
        const char *order = sortOrder == Qt::AscendingOrder ? "asc" : sortOrder == Qt::DescendingOrder ? "desc" : "";
        params["sortInfo"] = QStringLiteral("%1,%2").arg(QLatin1String(type), QLatin1String(order)).toStdString();
    }
    return params;
}

Json::Value CamListWidget::GetFilterParams(const Json::Value &entry)
{
    // The category frame asks here for its counts too (with no entry): whether a list contradicts
    // the filter is decided when it arrives (SlotLoad), not by whichever request went last.
    bool conflict = false;
    return BuildListParams(m_filter ? m_filter->GetFilterParams() : Json::Value(Json::objectValue), entry, m_sortType,
                           m_sortOrder, conflict);
}

Json::Value CamListWidget::GetJsonCategRule()
{
    // The four categories are required and the total is optional. CreateEmptyCateg builds an
    // object of the same shape, so the two change together.
    return CamListWidgetFile::Parse(R"({"type":"object","optional":{"total":"int"},"required":{"cam_brand":{"type":"object"},
        "cam_device":{"type":"object"},"cam_group":{"type":"object"},"cam_status":{"type":"object"}}})");
}

Json::Value CamListWidget::CreateEmptyCateg()
{
    // "-1" is the key for the whole category, so each category keeps that entry, with a count of
    // 0, when there is nothing to count.
    return CamListWidgetFile::Parse(R"({"cam_brand":{"-1":0},"cam_device":{"-1":0},"cam_group":{"-1":0},"cam_status":{"-1":0},"total":0})");
}

// Each load gets its own callback object, whose signal ends in SlotLoadCallback. A load without
// one would leave the list's mask bit set, and SlotCategoryLoad would then not unmask the window.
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
    // The key of the selected entry is noted before the counts are loaded, so that the same entry
    // can be selected again.
    m_category->SetPreSelectedEntryId(EntryKey(m_category->GetCurrentEntry()));
    m_category->Load(true, true);
}

void CamListWidget::SilentRefresh()
{
    // Both members are set before the request goes out: SlotLoad selects this camera again, and
    // SlotBeforeLoad uses up m_silent to leave out the list's mask.
    m_preSelectedCamId = CurrentCamId();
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
    // The filter is cleared before the refresh, because GetFilterParams builds the request from
    // the filter as it stands at that moment.
    ResetFilter();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

void CamListWidget::ResetFilter()
{
    m_conditionBar->hide();
    m_conditionBar->Reset();
    m_filter->Reset();
}

void CamListWidget::SetViewModeParam(const QString &key)
{
    // Choosing the category that is already shown does nothing. A caller that needs a reload
    // empties m_categKey first, as UpdateWebSocketData does after a deletion.
    if (key == m_categKey)
        return;
    m_categKey = key;
    m_category->SetCurrentCateg(key);
    m_category->Load(false, false);
}

int CamListWidget::CurrentCamId() const
{
    const QModelIndex current = m_listView->currentIndex();
    // 0 stands for no current row, the same value m_preSelectedCamId holds when there is nothing
    // to select again.
    return current.isValid() ? current.data(CAM_ROLE_ID).toInt() : 0;
}

// ---- Loading ------------------------------------------------------------------------------------

void CamListWidget::SlotBeforeCategoryLoad()
{
    // The value 1 in m_maskFlags marks a running category load, 2 a running list load. With both
    // running the flags go 1, 3, then 2 when the categories arrive and 0 when the list does; the
    // window stays masked until 0.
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

void CamListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    m_maskFlags |= 2;
    // The list's own mask is for a list load by itself: under a masked window it would add
    // nothing, and a silent refresh shows none.
    if (!IsMasking() && !m_silent)
        m_loadingMask->Show(true);
    // Used up by one load, so the next ordinary one shows its mask again.
    m_silent = false;
}

// Takes off whichever mask is up: the list's own if it is visible, else the window's once no
// category load is running. The records and the flag are not looked at, so the bit is lowered
// whatever they say.
void CamListWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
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

// Writes one camera record into a row, for a new row and for a pushed change alike. The sort comes
// in as arguments because the order key depends on its direction.
void CamListWidget::FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder)
{
    const int id = JsonIn(camera, "id", 0);
    const int owner = JsonIn(camera, "ownerCrvId", 0);
    const int status = JsonIn(camera, "camStatus", 0);
    const QString vendor = CamListWidgetFile::Text(camera, "vendor");
    const QString host = IsNetatmoCamera(vendor) ? QString() : CamListWidgetFile::Text(camera, "host");
    const int port = JsonIn(camera, "port", 80);
    const QString name = CamListWidgetFile::Text(camera, "name");

    // A refill keeps the snapshot path while the camera's address stays the same.
    const QString oldSnapshot = item->data(CAM_ROLE_SNAPSHOT_PATH).toString();
    // Worked out before the setData calls below overwrite the old host and port. A new row has no
    // path yet and takes the record's, and a changed port alone is enough to do the same.
    const bool keepSnapshot = !oldSnapshot.isEmpty() && item->data(CAM_ROLE_HOST).isValid() &&
                              item->data(CAM_ROLE_HOST).toString() == host && item->data(CAM_ROLE_PORT).toInt() == port;

    item->setData(id, CAM_ROLE_ID);
    // For owner 0 the two ids are the same; for another owner the record's camIdOnRecServer
    // counts, or 0 if it is missing.
    item->setData(owner != 0 ? JsonIn(camera, "camIdOnRecServer", 0) : id, CAM_ROLE_ID_ON_REC);
    item->setData(name, CAM_ROLE_NAME);
    item->setData(host, CAM_ROLE_HOST);
    // The key behind the "ip" sort; the port is part of it, so cameras at one address are ordered
    // among themselves.
    item->setData(QStringLiteral("%1:%2").arg(GetIpWithoutDots(host)).arg(port), CAM_ROLE_ADDRESS_KEY);
    item->setData(port, CAM_ROLE_PORT);
    item->setData(float(JsonIn(camera, "volume_space", 0.0)), CAM_ROLE_VOLUME_SPACE);
    item->setData(owner, CAM_ROLE_OWNER_CRV_ID);
    item->setData(JsonIn(camera, "recStatus", 0), CAM_ROLE_REC_STATUS);
    item->setData(status, CAM_ROLE_STATUS);
    item->setData(JsonIn(camera, "enabled", false), CAM_ROLE_ENABLED);
    item->setData(JsonIn(camera, "status_flags", 0), CAM_ROLE_STATUS_FLAGS);
    item->setData(QStringLiteral("%1:%2"), CAM_ROLE_ADDRESS_FORMAT);
    item->setData(QStringLiteral("%1 : %2 (%3)"), CAM_ROLE_OCCUPIED_FORMAT);
    item->setData(QStringLiteral("[%1]"), CAM_ROLE_SERVER_FORMAT);
    item->setData(vendor, CAM_ROLE_VENDOR);
    item->setData(CamListWidgetFile::Text(camera, "model"), CAM_ROLE_MODEL);
    item->setData(VdoType2Str(JsonIn(camera, "type", 0)), CAM_ROLE_VIDEO_CODEC);
    item->setData(AdoType2Str(JsonIn(camera, "audioType", 0)), CAM_ROLE_AUDIO_CODEC);
    // A limit that is switched off shows as "--", even when the record still carries a number for
    // it: 50 by space with the date limit off gives 50 and "--".
    const QString bySpace = JsonIn(camera, "is_rotated_by_space", false)
                                ? QString::number(JsonIn(camera, "rotation_by_space", 0))
                                : QStringLiteral("--");
    const QString byDate = JsonIn(camera, "is_rotated_by_date", false) ? QString::number(JsonIn(camera, "rotation_by_date", 0))
                                                                        : QStringLiteral("--");
    // The size unit is joined into the pattern and the three values are filled in by a single arg
    // call, so a value with a percent sign in it is not expanded again. The unit text becomes part
    // of the pattern and must hold no place marker such as %1.
    const QString rotation = QStringLiteral("%1 (") + StrTable::LoadStr(StrTable::vtry_common_size_gb) + QStringLiteral(") / %2 (%3)");
    item->setData(rotation.arg(bySpace, byDate, StrTable::LoadStr(StrTable::camera_days)), CAM_ROLE_ROTATION);
    item->setData(CamListWidgetFile::Text(camera, "camRecShare"), CAM_ROLE_REC_SHARE);
    item->setData(CamListWidgetFile::Text(camera, "camRecVolume"), CAM_ROLE_REC_VOLUME);
    // Resolution and rate take three role numbers in a row each, the base plus 0, 1 and 2, which
    // no other role may use. A camera with one stream gets an empty resolution and a rate of 0 for
    // the other two.
    for (unsigned int stream = 0; stream < 3; ++stream) {
        const Json::Value info = CamListWidgetFile::Stream(camera, stream);
        item->setData(CamListWidgetFile::Text(info, "resolution"), CAM_ROLE_RESOLUTION + int(stream));
        item->setData(JsonIn(info, "fps", 0), CAM_ROLE_FPS + int(stream));
    }
    item->setData(JsonIn(camera, "audioOut", false), CAM_ROLE_AUDIO_OUT);
    item->setData(JsonIn(camera, "presetNum", 0), CAM_ROLE_PRESET_NUM);
    item->setData(JsonIn(camera, "ptzCap", 0), CAM_ROLE_PTZ_CAP);
    item->setData(keepSnapshot ? oldSnapshot : CamListWidgetFile::Text(camera, "snapshot_path"), CAM_ROLE_SNAPSHOT_PATH);
    item->setData(JsonIn(camera, "blDisableRec", false), CAM_ROLE_REC_DISABLED);
    // Owner 3, id 12 and a status other than 2 give "00003-0-00000012"; under a descending id sort
    // the key is "99996-1-00000012". Turning the first two parts round cancels the reversed sort
    // for them, so owners stay in rising order with status 2 at the end of each, while the ids run
    // down.
    const bool descending = sortType == CAM_ROLE_ORDER_KEY && sortOrder == Qt::DescendingOrder;
    const int ownerKey = descending ? 99999 - owner : owner;
    const QChar deleted = (status == 2) != descending ? QLatin1Char('1') : QLatin1Char('0');
    // The zeros make the text sort as numbers do: without them id 10 would come before id 9. The
    // widths hold for owners up to 99999 and ids up to 99999999.
    item->setData(QStringLiteral("%1-%2-%3").arg(ownerKey, 5, 10, QLatin1Char('0')).arg(deleted).arg(id, 8, 10, QLatin1Char('0')),
                  CAM_ROLE_ORDER_KEY);
    item->setData(JsonIn(camera, "update_time", 0), CAM_ROLE_UPDATE_TIME);
    item->setData(JsonIn(camera, "camRecStorageStatus", 0), CAM_ROLE_STORAGE_STATUS);
    item->setData(JsonIn(camera, "camRecShareMountType", 0), CAM_ROLE_MOUNT_TYPE);
    item->setData(JsonIn(camera, "enableMulticast", false), CAM_ROLE_MULTICAST);
    item->setData(JsonIn(camera, "blPtzShowIcon", false), CAM_ROLE_PTZ_ICON);
    item->setData(name.toCaseFolded(), CAM_ROLE_NAME_KEY);
    item->setData(JsonIn(camera, "privilege", 0), CAM_ROLE_PRIVILEGE);
    item->setData(JsonIn(camera, "DINum", 0), CAM_ROLE_DI_NUM);
    item->setData(JsonIn(camera, "DONum", 0), CAM_ROLE_DO_NUM);
    item->setData(JsonIn(camera, "blThirdStream", false), CAM_ROLE_THIRD_STREAM);
    item->setData(JsonIn(camera, "stmFisheyeType", 0), CAM_ROLE_FISHEYE_TYPE);
    // A record without a device type counts as type 1, as it does in IsCameraInEntry.
    item->setData(JsonIn(camera, "deviceType", 1), CAM_ROLE_DEVICE_TYPE);
}

// The way back from the names BuildListParams sends: "ip" and "name" have keys of their own, while
// "id" and unknown texts fall to the order key.
int CamListWidget::MapToSortType(const QString &text)
{
    if (text == QLatin1String("ip"))
        return CAM_ROLE_ADDRESS_KEY;
    if (text == QLatin1String("name"))
        return CAM_ROLE_NAME_KEY;
    return CAM_ROLE_ORDER_KEY;
}

int CamListWidget::MapToSortOrder(const QString &text)
{
    // 0 and 1 are the values of Qt::AscendingOrder and Qt::DescendingOrder, to which SlotLoad
    // casts them. With -1 SlotLoad does not sort and BuildListParams sends no sort.
    if (text == QLatin1String("asc"))
        return 0;
    if (text == QLatin1String("desc"))
        return 1;
    return -1;
}

void CamListWidget::AppendRecordToModel(int index, const RecordPtrList &records)
{
    const QSharedPointer<Record> &record = records.at(index);
    if (!record)
        return;
    auto *item = new QStandardItem;
    // Filled before it is appended, so the model does not report a change for each role. appendRow
    // hands the item to the model, and m_camIndex keeps a plain pointer to it. Should an id come
    // twice, both rows show and the index holds the later one.
    SetItemData(item, record->data);
    m_model->appendRow(item);
    m_camIndex.insert(item->data(CAM_ROLE_ID).toInt(), item);
}

// The request named the entry's group in place of the filter's, so the filter's group is applied
// here: entry group 5 with filter group 2 leaves the cameras that are in both. A filter group of 0
// restricts nothing. Returns the number of records kept, null ones left out.
int CamListWidget::AppendRecordForCamGroupCateg(const RecordPtrList &records)
{
    const Json::Value params = m_filter->GetFilterParams();
    const int groupId = JsonIn(params, "groupId", 0);
    const bool restrict = JsonIn(params, "blGroupChecked", false) && groupId != 0;
    int added = 0;
    for (int i = 0; i < records.size(); ++i) {
        if (!records.at(i))
            continue;
        if (restrict && !CamListWidgetFile::IsInGroup(JsonIn(records.at(i)->data, "id", 0), groupId))
            continue;
        AppendRecordToModel(i, records);
        ++added;
    }
    return added;
}

void CamListWidget::SlotLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    const Json::Value entry = m_category->GetCurrentEntry();
    bool conflict = false;
    // Called for the conflict alone: the built parameters are thrown away, and the entry and
    // filter are taken as they are now.
    BuildListParams(m_filter ? m_filter->GetFilterParams() : Json::Value(Json::objectValue), entry, -1, -1, conflict);
    // In a conflict the records fit the entry but not the filter, so none of them is shown.
    int shown = conflict ? 0 : records.size();
    // Expansion is saved while the old rows still exist and restored further down, once the new
    // rows are in.
    m_listView->BackupExpandStatus();
    m_model->removeRows(0, m_model->rowCount());
    // Removing the rows deleted their items, so the index must drop its pointers before a camera
    // is looked up again.
    m_camIndex.clear();
    if (shown > 0) {
        if (JsonIn(entry, "category", "") == std::string("cam_group")) {
            shown = AppendRecordForCamGroupCateg(records);
        } else {
            for (int i = 0; i < shown; ++i)
                AppendRecordToModel(i, records);
        }
    }
    m_listView->RestoreExpandStatus();

    const QStringList sortInfo =
        QString::fromStdString(JsonIn(m_store->GetWebResponse(), "sortInfo", "")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A reply without a two-part sort text keeps the sort in use. "name,desc" becomes
    // CAM_ROLE_NAME_KEY and 1.
    if (sortInfo.size() == 2) {
        m_sortType = MapToSortType(sortInfo.at(0));
        m_sortOrder = MapToSortOrder(sortInfo.at(1));
    }
    if (m_sortType != -1 && m_sortOrder != -1) {
        m_model->setSortRole(m_sortType);
        m_model->sort(0, Qt::SortOrder(m_sortOrder));
    }

    m_listView->clearSelection();
    // Done after sorting, so that row 0 is the top row as shown. The camera noted before the
    // reload is selected if it is still listed, else the top row; the note is then cleared, so it
    // counts for one reload.
    if (m_camIndex.contains(m_preSelectedCamId))
        m_listView->setCurrentIndex(m_camIndex.value(m_preSelectedCamId)->index());
    else if (m_model->rowCount() > 0)
        m_listView->setCurrentIndex(m_model->index(0, 0));
    m_preSelectedCamId = 0;
    // The bar has to be up to date before UpdateEmptyWidget runs, which tells an empty search
    // result from an empty list by whether the bar is hidden.
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    UpdateEmptyWidget();
    SlotSelected();
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
    // Ends the painting stop set in the constructor; on later loads it changes nothing.
    GetContent()->setUpdatesEnabled(true);
}

void CamListWidget::SlotToggleExpList(QModelIndex index)
{
    if (!index.isValid())
        return;
    // An unset flag reads as false, so the first toggle expands the row.
    m_model->setData(index, !index.data(BorvListDelegate::kExpandedRole).toBool(), BorvListDelegate::kExpandedRole);
    m_listView->UpdateExpList();
}

void CamListWidget::SlotSelected() {}

void CamListWidget::SlotRefresh()
{
    m_category->Refresh();
}

void CamListWidget::SlotFilterChange()
{
    // The condition bar waits for the reply, since its result number comes from the new total. The
    // entry and the camera are noted before the load, so that both can be selected again.
    m_filterChanged = true;
    m_category->SetPreSelectedEntryId(EntryKey(m_category->GetCurrentEntry()));
    m_preSelectedCamId = CurrentCamId();
    m_category->Load(false, false);
}

void CamListWidget::SlotResultClose()
{
    // With the bar hidden there is no condition to clear, so the filter's clear signal starts no
    // needless reload. The bar's own close signal is let through whether the bar is hidden or not.
    if (sender() != m_conditionBar && m_conditionBar->isHidden())
        return;
    SetAsDefaultUi();
}

void CamListWidget::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    m_filter->SetConditionBtns(m_conditionBar);
    // A bar left without conditions is hidden again, which UpdateEmptyWidget then reads as "no
    // filter".
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void CamListWidget::UpdateEmptyWidget()
{
    // isHidden tells whether the bar itself was hidden, so it holds even while the window is not
    // on screen, where isVisible would be false in both cases. A filter that finds nothing keeps
    // the categories up, so the user can pick another entry or clear it.
    const bool empty = m_category->GetTotalCount() == 0 && m_conditionBar->isHidden();
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_emptyHint) : m_category);
}

bool CamListWidget::IsShowingEmptyHint() const
{
    return m_stack->currentWidget() == m_emptyHint;
}

// ---- Push updates ----------------------------------------------------------------------------------

bool CamListWidget::IsCameraInEntry(const Json::Value &camera, const Json::Value &entry, const QString &category,
                                    const Json::Value *filterParams)
{
    // Decides on the client whether a pushed camera belongs in the list shown: it has to match the
    // category entry and then each checked condition of the filter. The first mismatch ends the
    // search. Conditions the request can carry have to be mirrored here, or pushes and reloads
    // would disagree.
    const int owner = JsonIn(camera, "ownerCrvId", -1);
    const int id = JsonIn(camera, "id", 0);
    const int status = JsonIn(camera, "camStatus", 1);
    const int deviceType = JsonIn(camera, "deviceType", 1);
    const QString vendor = CamListWidgetFile::Text(camera, "vendor");
    const QString key = EntryKey(entry);
    // For "-1" the entry sets no limit. A brand is compared as text, the other categories as
    // numbers.
    if (key != QLatin1String("-1")) {
        const int value = key.toInt();
        if (category == QLatin1String("cam_status") && value != status)
            return false;
        if (category == QLatin1String("cam_group") && !CamListWidgetFile::IsInGroup(id, value))
            return false;
        if (category == QLatin1String("cam_device") && value != deviceType)
            return false;
        if (category == QLatin1String("cam_brand") && key != vendor)
            return false;
        if (category == QLatin1String("server") && value != owner)
            return false;
    }
    // Without filter parameters the entry alone decides.
    if (!filterParams)
        return true;
    const Json::Value &filter = *filterParams;
    // The entry above wants the exact status, while the filter goes through StatusMatches, so
    // filter 1 also lets 9 and 14 in. A negative filter status sets no limit.
    const int filterStatus = JsonIn(filter, "camStatus", 1);
    if (JsonIn(filter, "blStatusChecked", false) && filterStatus >= 0 && !CamListWidgetFile::StatusMatches(filterStatus, status))
        return false;
    if (JsonIn(filter, "blKeywordChecked", false)) {
        const QString keyword = CamListWidgetFile::Text(filter, "keyword");
        bool found = false;
        // One of the four texts is enough, in upper or lower case. An empty keyword finds each
        // camera, because contains is true for an empty text.
        for (const char *member : {"name", "vendor", "model", "host"})
            found = found || CamListWidgetFile::Text(camera, member).contains(keyword, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    if (JsonIn(filter, "blVendorChecked", false)) {
        const QString filterVendor = CamListWidgetFile::Text(filter, "vendor");
        const QString filterModel = CamListWidgetFile::Text(filter, "model");
        // An empty vendor or model in the filter is no condition, so a vendor can be chosen
        // together with all its models.
        if (!filterVendor.isEmpty() && filterVendor != vendor)
            return false;
        if (!filterModel.isEmpty() && filterModel != CamListWidgetFile::Text(camera, "model"))
            return false;
    }
    // A negative analytics type in the record skips the comparison, and a missing one counts as 0.
    const int analytics = JsonIn(camera, "analyticsType", 0);
    if (JsonIn(filter, "blAnalyticsTypeChecked", false) && analytics >= 0 && analytics != JsonIn(filter, "analyticsType", 0))
        return false;
    if (JsonIn(filter, "blRecStorageStatusChecked", false) &&
        JsonIn(camera, "rec_storage_status", 0) != JsonIn(filter, "rec_storage_status", 0))
        return false;
    if (JsonIn(filter, "blDeviceTypeChecked", false)) {
        // An exact camera type takes the place of the coarse one. The coarse test just parts type
        // 2 from the rest: filter 1 passes a camera of type 3 but not one of type 2.
        if (JsonIn(filter, "blCameraTypeChecked", false)) {
            if (deviceType != JsonIn(filter, "cameraType", 0))
                return false;
        } else if ((deviceType == 2) != (JsonIn(filter, "deviceType", 0) == 2)) {
            return false;
        }
    }
    if (JsonIn(filter, "blGroupChecked", false) && !CamListWidgetFile::IsInGroup(id, JsonIn(filter, "groupId", 0)))
        return false;
    if (JsonIn(filter, "blLayoutChecked", false) && !CamListWidgetFile::IsOnLayout(id, owner, JsonIn(filter, "layout", 0)))
        return false;
    if (JsonIn(filter, "blServerChecked", false)) {
        // On a CMS host the filter names an owner, with -1 for any; elsewhere a checked server
        // condition passes the cameras of owner 0.
        if (CmsUtil::IsCmsHost()) {
            const int filterOwner = JsonIn(filter, "ownerCrvId", -1);
            if (filterOwner != -1 && filterOwner != owner)
                return false;
        } else if (owner != 0) {
            return false;
        }
    }
    return true;
}

bool CamListWidget::IsInEntry(const Json::Value &camera, const Json::Value &entry)
{
    const Json::Value filter = m_filter ? m_filter->GetFilterParams() : Json::Value();
    return IsCameraInEntry(camera, entry, m_categKey, m_filter ? &filter : nullptr);
}

void CamListWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    // A push before the first activation is dropped, since the first load has yet to fill the
    // list.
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
        // Each level is tested for being an object before it is looked into; a payload of another
        // shape leaves no cameras to go through.
        const Json::Value &payload = upd.isObject() ? upd["data"] : Json::Value::nullSingleton();
        const Json::Value &cameras = payload.isObject() ? payload["cameras"] : Json::Value::nullSingleton();
        if (cameras.isArray()) {
            for (const Json::Value &camera : cameras) {
                if (!camera.isObject())
                    continue;
                const int id = JsonIn(camera, "id", 0);
                // A camera that is listed and still belongs is refilled, and one that is neither
                // is passed over. If the two differ, say status 1 turns to 3 while the entry for 1
                // is shown, a row has to go or come; the flag gathers these cases so that one
                // reload after the loop serves them all.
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
    // A deletion loads the category anew, so the refresh flag from the changes above is no longer
    // needed. The current camera is noted first, to be selected again if it is still there.
    if (record.isMember("delData")) {
        m_preSelectedCamId = CurrentCamId();
        m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "id", "")));
        const QString key = m_categKey;
        // Emptied so that SetViewModeParam does not take the unchanged key for a reason to do
        // nothing; it puts the key back itself.
        m_categKey.clear();
        SetViewModeParam(key);
        return;
    }
    // In the group view the entry's count is compared with the rows in the index, and a
    // difference, such as 5 against 4, reloads both. An entry without a count is given the number
    // of rows, so it asks for no reload.
    if (m_categKey == QLatin1String("cam_group") && JsonIn(entry, "count", int(m_camIndex.size())) != m_camIndex.size()) {
        SlotSelected();
        RefreshListAndCounts();
    } else {
        SlotSelected();
        // A row that has to come or go needs a new list and new counts. In the status view a
        // camera refilled in place may still have moved from one status to another, so the counts
        // alone are loaded.
        if (refresh) {
            RefreshListAndCounts();
        } else if (m_categKey == QLatin1String("cam_status")) {
            UpdateCategoryCount();
        }
    }
    UpdateEmptyWidget();
}
