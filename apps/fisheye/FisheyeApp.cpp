/*
 * Edits the saved dewarp regions of one fisheye camera, with a region list, a small form and a
 * dewarped live picture. Loading is a chain: LoadCamData asks for the camera, LoadCamDataDone
 * parses it and asks for the regions, and LoadFisheyeDataCallback fills the list and selects a row
 * or plays the default view. A successful save or delete starts that chain again. m_curRegionId
 * holds the state: -1 for no region, 0 for one being added, otherwise the id of a saved one.
 * SetCamData must run before the first load.
 */
#include "apps/fisheye/FisheyeApp.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QVBoxLayout>

#include "apps/fisheye/FisheyeDewarpPlayerWidget.h"
#include "apps/fisheye/FisheyeOriginPlayerWin.h"
#include "apps/fisheye/FisheyeRegionListDelegate.h"
#include "apps/fisheye/FisheyeRegionReader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace FisheyeAppFile {

constexpr int kFisheyeWarnMs = 5000;
constexpr int kFisheyeLoadingMs = 500;
// Zoom and position at which IsDewarpViewDirty takes a new region as untouched. They have to agree
// with DefaultSubviews(0), or a region just added would count as changed at once.
constexpr int kFisheyeDefaultZoom = 25;
constexpr int kFisheyeCentre = 500;
// The first is a mount type and the second a dewarp type; they share a number but are compared
// with different fields.
constexpr int kFisheyeWallMount = 1;
constexpr int kFisheyePanorama = 1;

// Starts from the camera's own region so that the mount type and other camera settings carry over,
// then replaces what belongs to a single saved region.
FisheyeRegionInfo FisheyeDefaultRegion(const FisheyeRegionInfo &camera)
{
    FisheyeRegionInfo region = camera;
    region.id = 0;
    region.name.clear();
    region.type = 0;
    region.subregions = FisheyeRegionReader::DefaultSubviews(0);
    return region;
}

}  // namespace FisheyeAppFile

using namespace FisheyeAppFile;

// Open windows, searched by GetFisheyeApp. The list does not own them; each one leaves it in its
// destructor.
QList<FisheyeApp *> FisheyeApp::m_FisheyeAppList;

FisheyeApp::FisheyeApp(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_FISHEYE, serverId, screen, WINDOW_MARGIN_NARROW)
{
    // Fixed size, never maximised, never restored at the next sign-in.
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);
    if (const Skin *skin = GetSkinInstance()) {
        setFixedSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::FISHEYEAPP_WINDOW_MIN_SIZE));
    }
    // The order matters: InitSignal connects the widgets made by InitUi, and RetranslateUi writes
    // texts into them.
    InitUi();
    InitSignal();
    RetranslateUi();
    m_FisheyeAppList.append(this);
}

FisheyeApp::~FisheyeApp()
{
    UnregisterCamStatusClient();
    // Replies still under way would call back into this object, so all four requests are aborted
    // first.
    for (int *req : {&m_infoReq, &m_loadReq, &m_saveReq, &m_deleteReq}) {
        AbortReq(*req);
    }
    // The original view window is created without a parent, so nothing else here would delete it.
    if (m_originWin) {
        m_originWin->deleteLater();
    }
    m_FisheyeAppList.removeAll(this);
}

// ---- Opening ----

void FisheyeApp::OpenFisheyeApp(QWidget *anchor, int ownerServerId, int camIdOnHost, int camIdOnOwner,
                                const QString &camName)
{
    FisheyeApp *window = GetFisheyeApp(camIdOnHost);
    if (!window) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return;
        }
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        // The window is made for server 0, the one LoadCamData asks for the camera. The owner's
        // server id goes into m_mediaInfo through SetCamData.
        window = qobject_cast<FisheyeApp *>(windows->CreateApp(screen, APP_FISHEYE, 0, anchor));
        if (!window) {
            return;
        }
        // Must precede the load, which sends the host camera id stored here.
        window->SetCamData(ownerServerId, camIdOnHost, camIdOnOwner, camName);
        window->setFocusPolicy(Qt::ClickFocus);
        window->LoadCamData(true);
    }
    window->Show(nullptr);
}

// The host's camera id identifies a window, so one camera has one editor and opening it again just
// shows that window.
FisheyeApp *FisheyeApp::GetFisheyeApp(int camIdOnHost)
{
    for (FisheyeApp *window : qAsConst(m_FisheyeAppList)) {
        if (window->m_camIdOnHost == camIdOnHost) {
            return window;
        }
    }
    return nullptr;
}

// ---- Rules ----

QList<int> FisheyeApp::DewarpTypesFor(int mountType)
{
    // A wall mount offers region, panorama and quad view; double panorama (2) and triple view (3)
    // are left out.
    if (mountType == kFisheyeWallMount) {
        return {0, 1, 4};
    }
    return {0, 1, 2, 3, 4};
}

QString FisheyeApp::DewarpTypeText(int dewarpType)
{
    switch (dewarpType) {
    case 0: return StrTable::LoadStr(StrTable::fisheye_region);
    case 1: return StrTable::LoadStr(StrTable::fisheye_panorama);
    case 2: return StrTable::LoadStr(StrTable::fisheye_double_panorama);
    case 3: return StrTable::LoadStr(StrTable::fisheye_triple_view);
    case 4: return StrTable::LoadStr(StrTable::fisheye_quad_view);
    default: return QString();
    }
}

// The id depends on the number of views. Region 12 with one view sends id 12, region 12 with four
// views sends id 0 in each, and a new region (0) sends no id at all.
Json::Value FisheyeApp::SaveSubviews(int regionId, int camIdOnOwner, const QList<FisheyeSubregionInfo> &subviews)
{
    Json::Value out(Json::arrayValue);
    for (const FisheyeSubregionInfo &view : subviews) {
        Json::Value item(Json::objectValue);
        if (regionId != 0) {
            item["id"] = subviews.size() == 1 ? regionId : 0;
        }
        item["camId"] = camIdOnOwner;
        item["type"] = view.type;
        item["posX"] = view.posX;
        item["posY"] = view.posY;
        item["zoom"] = view.zoom;
        out.append(item);
    }
    return out;
}

// Compares views by position in the list. Their type is not looked at, since IsDewarpViewDirty has
// compared the region type before it calls this.
bool FisheyeApp::IsSubrgnListEqual(const QList<FisheyeSubregionInfo> &a, const QList<FisheyeSubregionInfo> &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).posX != b.at(i).posX || a.at(i).posY != b.at(i).posY || a.at(i).zoom != b.at(i).zoom) {
            return false;
        }
    }
    return true;
}

// ---- Layout ----

void FisheyeApp::InitUi()
{
    const Skin *skin = GetSkinInstance();
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *body = new QWidget(GetContent());
    body->setLayout(row);
    AddContent(body);

    BorvAddDelGridPanel::SortMenuConfig sortMenu;
    sortMenu.insert(0, qMakePair(StrTable::vtry_common_common_name, int(BORV_SORT_ROLE_NAME)));
    sortMenu.insert(1, qMakePair(StrTable::vtry_common_common_type, int(BORV_SORT_ROLE_TYPE)));
    sortMenu.insert(2, qMakePair(StrTable::vtry_common_time_order, int(BORV_SORT_ROLE_ID)));
    m_panel = new BorvAddDelGridPanel(body, true, QStringLiteral("fisheye"), sortMenu, true);
    m_panel->setFixedWidth(240);
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Several regions can be selected together, which SlotDelete turns into one request.
    m_panel->GetListView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *delegate = new FisheyeRegionListDelegate(m_panel);
    m_panel->SetListViewDelegate(delegate);
    // Mouse presses reach the viewport and not the list view itself, so the filter that asks about
    // unsaved changes has to sit there.
    m_panel->GetListView()->viewport()->installEventFilter(this);
    row->addWidget(m_panel);

    m_controlPanel = new QWidget(body);
    m_controlPanel->setObjectName(QStringLiteral("FisheyeControlPanel"));
    m_controlPanel->setAttribute(Qt::WA_StyledBackground, true);
    m_controlPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const int editWidth = skin ? skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::FISHEYEAPP_LINEEDIT_WIDTH) : 220;
    if (skin) {
        // The first selector matches just this panel by its object name, while the QLabel rule
        // reaches the labels inside it.
        m_controlPanel->setStyleSheet(
            QStringLiteral(".QWidget#FisheyeControlPanel{background-color: ") +
            skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_GRAY_BG_COLOR).name() +
            QStringLiteral(";}QLabel{color: ") +
            skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
            QStringLiteral("; font-size: ") +
            QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
            QStringLiteral("px}"));
    }
    row->addWidget(m_controlPanel);

    auto *column = new QVBoxLayout(m_controlPanel);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(0);
    column->addSpacing(8);
    auto *nameRow = new QHBoxLayout();
    m_nameLabel = new QLabel(m_controlPanel);
    m_nameEdit = new BorvLineEdit(m_controlPanel, VTYPE_NAME, false, 0);
    m_nameEdit->setAcceptDrops(false);
    m_nameEdit->setFixedWidth(editWidth);
    nameRow->addWidget(m_nameLabel);
    nameRow->addStretch();
    nameRow->addWidget(m_nameEdit);
    column->addLayout(nameRow);
    column->addSpacing(4);
    auto *typeRow = new QHBoxLayout();
    m_typeLabel = new QLabel(m_controlPanel);
    m_typeBox = new BorvComboBox(m_controlPanel);
    m_typeBox->setFixedWidth(editWidth);
    typeRow->addWidget(m_typeLabel);
    typeRow->addStretch();
    typeRow->addWidget(m_typeBox);
    column->addLayout(typeRow);
    column->addSpacing(12);

    m_dewarpPlayer = new FisheyeDewarpPlayerWidget(m_controlPanel);
    m_dewarpPlayer->setObjectName(QStringLiteral("FisheyeDewarpPlayerWidget"));
    if (skin) {
        m_dewarpPlayer->setStyleSheet(
            QStringLiteral("QWidget#FisheyeDewarpPlayerWidget{border: 1px solid %1; margin-top: 0px}")
                .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR).name()));
        m_dewarpPlayer->setFixedSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::FISHEYEAPP_DEWARP_VIEW_SIZE));
    }
    column->addWidget(m_dewarpPlayer, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    m_originBtn = new BorvButton(m_controlPanel);
    // Checkable so that one button both shows and hides the original view through its toggled
    // signal.
    m_originBtn->setCheckable(true);
    m_originBtn->setFixedHeight(28);
    m_originBtn->setMaximumWidth(editWidth);
    column->addWidget(m_originBtn, 0, Qt::AlignHCenter);
    column->addStretch();

    m_bottomBar = new BorvBottomBar(GetContent());
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    AddContent(m_bottomBar);
}

void FisheyeApp::InitSignal()
{
    connect(m_panel, &BorvAddDelGridPanel::SigAddBtnClicked, this, &FisheyeApp::SlotConfirmAdd);
    connect(m_panel, &BorvAddDelGridPanel::SigDelBtnClicked, this, &FisheyeApp::SlotConfirmDelete);
    connect(m_panel, &BorvAddDelGridPanel::SigRefreshBtnClicked, this, &FisheyeApp::SlotRefresh);
    connect(m_panel, &BorvAddDelGridPanel::SigPressed, this, &FisheyeApp::SlotItemPressed);
    // This signal also fires when code changes the box, and the slot replaces the views with
    // defaults. That is why code that fills, resets or selects in the box holds a QSignalBlocker.
    connect(m_typeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FisheyeApp::SlotChangeDewarpType);
    connect(m_originBtn, &QAbstractButton::toggled, this, &FisheyeApp::SlotOpenOriginPlayerWin);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &FisheyeApp::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &FisheyeApp::SlotCheckClose);
    // The title bar's close and the Close button lead to the same check.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &FisheyeApp::SlotCheckClose);
}

void FisheyeApp::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    // The camera name is part of the title, so SetCamData calls this method again once the name is
    // known.
    const QString title =
        StrTable::LoadStr(StrTable::camera_edit_fisheye_dewarping) + QStringLiteral(" - ") + m_camName;
    SetTitle(title);
    SetIconTooltip(title);
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + QLatin1Char(':'));
    m_typeLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_type) + QLatin1Char(':'));
    m_originBtn->setText(StrTable::LoadStr(StrTable::fisheye_open_original_view));
    m_nameEdit->SetInvalidToolTip(REASON_DUPLICATE, StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
    m_panel->RetranslateUi();
    m_bottomBar->RetranslateUi();
    if (m_originWin) {
        m_originWin->RetranslateUi();
    }
    // The type names live in the box items, so a language change has to rebuild them.
    SetCmbFisheyeType();
}

void FisheyeApp::SetCmbFisheyeType()
{
    const QSignalBlocker block(m_typeBox);
    // Read before clear() so that the choice survives the rebuild. On the first fill there is none
    // and the selection is left as it is.
    const QVariant current = m_typeBox->currentData();
    m_typeBox->clear();
    for (int type : DewarpTypesFor(m_mediaInfo.fisheyeRegion.mountType)) {
        m_typeBox->addItem(DewarpTypeText(type), type);
    }
    if (current.isValid()) {
        m_typeBox->SelectByData(current, 0);
    }
}

QString FisheyeApp::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("FisheyeSetting"), QStringLiteral("fisheye_dewarping"));
}

// ---- Camera data and loading ----

void FisheyeApp::SetCamData(int ownerServerId, int camIdOnHost, int camIdOnOwner, const QString &camName)
{
    // A camera has two ids. If it is 15 on the host and 3 on its owner, server 2, the camera query
    // sends 15 while m_mediaInfo starts with camera 3 on server 2, which the region requests and
    // the status key use.
    m_mediaInfo.serverId = ownerServerId;
    m_mediaInfo.cameraId = camIdOnOwner;
    m_camIdOnHost = camIdOnHost;
    m_camName = camName;
    RetranslateUi();
    // Comes last because the registration reads the server and camera ids set above.
    RegisterCamStatusClient();
}

void FisheyeApp::ShowMask(bool mask)
{
    if (mask) {
        SlotMask(false);
    } else {
        SlotUnmask();
    }
}

// A slot without arguments, so that AskBeforeLeaving can connect to it by name from SlotRefresh.
void FisheyeApp::SlotLoadCamData()
{
    LoadCamData(true);
}

void FisheyeApp::LoadCamData(bool showLoading)
{
    m_dewarpPlayer->HideFocusBorder();
    ShowMask(true);
    // Left out after a save or delete, so that the success message in the bottom bar is not
    // replaced.
    if (showLoading) {
        m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading), kFisheyeLoadingMs);
    }
    Json::Value params(Json::objectValue);
    params["cameraIds"] = m_camIdOnHost;
    params["privCamType"] = 1;
    for (const char *key : {"fisheye", "basic", "blGetSortInfo", "streamInfo"}) {
        params[key] = true;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fisheye camera request: %s", VTRYJson::Write(params, true).c_str());
    // Both stages are aborted: a region reply belonging to an earlier load would otherwise fill
    // the list in the middle of this one.
    AbortReq(m_infoReq);
    AbortReq(m_loadReq);
    m_infoReq = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<FisheyeApp>(this, &FisheyeApp::LoadCamDataDone)));
}

void FisheyeApp::LoadCamDataDone(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_infoReq = 0;
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "cameras");
    // The first camera entry is used below without further checks, so an empty array or an entry
    // that is not an object ends the load here. The mask must come off on this path too.
    if (!success || !cameras.isArray() || cameras.empty() || !cameras[0u].isObject()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "LoadCamDataDone failed.");
        ShowMask(false);
        m_bottomBar->SlotClearStatus();
        return;
    }
    // Sets the current id back to -1. Without that, SlotItemPressed would take the reloaded region
    // for the one already shown and skip it, leaving the old name and views in place after a save.
    Reset();
    ParseMediaInfoFromInfoV8(data, m_mediaInfo);
    m_sortInfo = BorvSortInfo(QString::fromStdString(JsonIn(cameras[0u], "fisheyeSortInfo", "id,asc")));
    // The mount type is known from the reply only now, and it decides which dewarp types are
    // offered.
    SetCmbFisheyeType();
    Json::Value params(Json::objectValue);
    params["camIdList"] = QString::number(m_mediaInfo.cameraId).toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fisheye region request: %s", VTRYJson::Write(params, true).c_str());
    AbortReq(m_loadReq);
    // The mask stays on from the first request until this second reply has been handled.
    m_loadReq = SendWebApi(QStringLiteral("BORV.Vantory.Fisheye"), QStringLiteral("Load"), 1, m_mediaInfo.serverId,
                           params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<FisheyeApp>(
                               this, &FisheyeApp::LoadFisheyeDataCallback)));
}

QStandardItem *FisheyeApp::GenItem(const FisheyeRegionInfo &region) const
{
    const Skin *skin = GetSkinInstance();
    auto *item = new QStandardItem(region.name);
    item->setToolTip(region.name);
    if (skin) {
        item->setSizeHint(QSize(0, skin->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                                SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)));
        item->setForeground(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    }
    item->setData(region.id, kRoleId);
    // Id and type are stored twice: under the roles this class reads when a row is pressed, and
    // under the sort roles offered in the panel's menu.
    item->setData(region.type, kRoleDewarpType);
    item->setData(region.id, BORV_SORT_ROLE_ID);
    item->setData(region.name, BORV_SORT_ROLE_NAME);
    item->setData(region.type, BORV_SORT_ROLE_TYPE);
    return item;
}

void FisheyeApp::LoadFisheyeDataCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_loadReq = 0;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "feRegionList");
    // A missing list means a camera without regions and is accepted; a list of another JSON type
    // is a failure.
    if (!success || (!list.isNull() && !list.isArray())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "LoadFisheyeDataDone failed.");
        ShowMask(false);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fisheye region reply: %s", VTRYJson::Write(data, true).c_str());
    m_regions = FisheyeRegionReader::Read(list);
    m_panel->Clear();
    m_regionNames.clear();
    QList<QStandardItem *> rows;
    rows.reserve(m_regions.size());
    for (const FisheyeRegionInfo &region : qAsConst(m_regions)) {
        rows << GenItem(region);
        m_regionNames << region.name;
    }
    // One insertion: the sorted list sorts once. Row r of the source model is region r.
    m_panel->GetListView()->AppendItems(rows);
    m_panel->SetBtnEnabled(true, !m_regions.isEmpty(), true);
    m_panel->UpdateItemCnt(m_regions.size());
    m_panel->SetSortRole(m_sortInfo.GetRole());
    m_panel->SetSortOrder(m_sortInfo.GetOrder());
    if (!m_regions.isEmpty()) {
        const int wanted = m_selectAfterLoadId;
        // The wanted id counts for one load. It is cleared before selecting, so a later refresh
        // falls back to the first row.
        m_selectAfterLoadId = -1;
        SelectRowById(wanted);
    } else {
        // Without regions there is no row to select, so the camera's plain default view is played
        // with name and Save disabled.
        PlayDefaultFisheyeRegion();
    }
    ShowMask(false);
}

// An id of -1, or one no longer in the list, selects row 0.
void FisheyeApp::SelectRowById(int id)
{
    int row = 0;
    if (id != -1) {
        const QModelIndex index = m_panel->GetItem(id, kRoleId);
        row = index.isValid() ? index.row() : 0;
    }
    m_panel->SetSelectItem(row);
}

// ---- Showing a region ----

int FisheyeApp::CurrentSourceRow() const
{
    QModelIndex index = m_panel->GetCurrentIndex();
    if (!index.isValid()) {
        return -1;
    }
    // m_regions follows the source model, not the sorted view. With sorting by name, the region in
    // view row 0 may be m_regions[3], so the index is mapped back before its row is used.
    if (QSortFilterProxyModel *proxy = m_panel->GetProxyModel()) {
        if (index.model() == proxy) {
            index = proxy->mapToSource(index);
        }
    }
    return index.row();
}

FisheyeRegionInfo FisheyeApp::GetSavedItemRegionInfo(int row) const
{
    // Row -1 comes from CurrentSourceRow when nothing is current, and yields the default view
    // instead of an access out of range.
    if (row < 0 || row >= m_regions.size()) {
        return FisheyeDefaultRegion(m_mediaInfo.fisheyeRegion);
    }
    const FisheyeRegionInfo &saved = m_regions.at(row);
    // The camera's region is the base and the saved one overlays four fields. The mount type
    // therefore comes from the camera, not from the saved region.
    FisheyeRegionInfo region = m_mediaInfo.fisheyeRegion;
    region.id = saved.id;
    region.name = saved.name;
    region.type = saved.type;
    region.subregions = saved.subregions;
    return region;
}

void FisheyeApp::SlotItemPressed(QModelIndex Index)
{
    if (!Index.isValid()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "ModelIndex is invalid.");
        return;
    }
    QModelIndex source = Index;
    if (QSortFilterProxyModel *proxy = m_panel->GetProxyModel()) {
        if (Index.model() == proxy) {
            source = proxy->mapToSource(Index);
        }
    }
    const int id = source.data(kRoleId).toInt();
    // Pressing the region already shown must not reload it, as that would throw away edits not yet
    // saved.
    if (id == m_curRegionId) {
        return;
    }
    m_curRegionId = id;
    const QString name = source.data(Qt::DisplayRole).toString();
    const int type = source.data(kRoleDewarpType).toInt();
    m_nameEdit->Reset();
    SetRegionEditable(true);
    m_nameEdit->setText(name);
    // The saved name becomes the base for the dirty check; typing something else makes the field
    // dirty.
    m_nameEdit->SetOriText(name);
    QStringList others = m_regionNames;
    // The region's own name is taken out so that keeping it is not reported as a duplicate.
    others.removeAll(name);
    m_nameEdit->SetUniqueTextList(others, true);
    {
        // Selecting the saved type must not reach SlotChangeDewarpType, which would put default
        // views in place of the saved ones. CommitChange then makes this type the base for the
        // dirty check.
        const QSignalBlocker block(m_typeBox);
        m_typeBox->Reset();
        m_typeBox->SelectByData(type, 0);
        m_typeBox->CommitChange();
    }
    // The row has to be the source row, as it indexes m_regions.
    PlayRegion(GetSavedItemRegionInfo(source.row()));
    UpdateFocusView(true);
}

void FisheyeApp::PlayRegion(const FisheyeRegionInfo &region)
{
    // With the stream already running, just the dewarping changes; the player is not started again
    // for each region pressed.
    if (m_dewarpPlayer->IsPlaying()) {
        m_dewarpPlayer->UpdateRegionInfo(region);
        return;
    }
    sMediaInfo info = m_mediaInfo;
    info.fisheyeRegion = region;
    m_dewarpPlayer->StartPlayer(info);
    m_dewarpPlayer->UpdateRegionInfo(region);
    BorvBaseView *view = m_dewarpPlayer->GetView();
    // A status that arrived while nothing was playing was stored but not passed on, so the new
    // view gets it now.
    if (view && m_hasCamStatus) {
        view->UpdateCamStatus(m_camStatus);
    }
}

// A region shown or being added can be named and saved; the default view of a camera without
// regions has nothing to save until Add.
void FisheyeApp::SetRegionEditable(bool editable)
{
    m_nameEdit->setEnabled(editable);
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setEnabled(editable);
}

void FisheyeApp::PlayDefaultFisheyeRegion()
{
    m_nameEdit->Reset();
    // SlotAdd calls this method as well and enables editing again afterwards.
    SetRegionEditable(false);
    {
        const QSignalBlocker block(m_typeBox);
        m_typeBox->Reset();
        m_typeBox->SelectByData(0, 0);
    }
    PlayRegion(FisheyeDefaultRegion(m_mediaInfo.fisheyeRegion));
    UpdateFocusView(true);
}

void FisheyeApp::SlotChangeDewarpType()
{
    FisheyeRegionInfo region = m_mediaInfo.fisheyeRegion;
    const int type = m_typeBox->currentData().toInt();
    // Both -1 and 0 become 0, so a region not yet saved goes to the player without an id.
    region.id = m_curRegionId > 0 ? m_curRegionId : 0;
    region.name = m_nameEdit->text();
    region.type = type;
    // Each type has its own set of views, so positions and zoom set under the previous type are
    // dropped for the defaults of the new one.
    region.subregions = FisheyeRegionReader::DefaultSubviews(type);
    m_dewarpPlayer->UpdateRegionInfo(region);
    UpdateFocusView(true);
}

void FisheyeApp::UpdateFocusView(bool first)
{
    // After a change of region or type the old focus index may not fit the new views, so focus
    // returns to view 0. Showing the original window keeps the current index.
    const int index = first ? 0 : m_dewarpPlayer->GetCurFocusIdx();
    if (m_originWin) {
        if (BorvPlayer *origin = m_originWin->GetPlayer()) {
            // The overlay in the original view is taken down and put up again from the dewarp
            // player, so that it follows the region now shown.
            origin->HideFisheyeOsd();
            origin->ShowFisheyeOsd(m_dewarpPlayer->GetPlayer());
        }
    }
    m_dewarpPlayer->ChangeFocusView(index);
}

// ---- Dirty check ----

bool FisheyeApp::IsDewarpViewDirty()
{
    const FisheyeRegionInfo &shown = m_dewarpPlayer->GetRegionInfo();
    // In a wall panorama, position and zoom do not count as changes. Switching to that type is
    // still noticed, through m_typeBox in IsDirty.
    if (m_mediaInfo.fisheyeRegion.mountType == kFisheyeWallMount && shown.type == kFisheyePanorama) {
        return false;
    }
    // Covers -1 as well, where no saved row may be current and the default view is the one
    // compared against.
    if (m_curRegionId != 0) {
        const FisheyeRegionInfo saved = GetSavedItemRegionInfo(CurrentSourceRow());
        if (saved.mountType != shown.mountType || saved.type != shown.type) {
            return true;
        }
        return !IsSubrgnListEqual(saved.subregions, shown.subregions);
    }
    // From here on a region is being added. Another type than 0 is a change by itself; type 0
    // without views has nothing to compare.
    if (shown.type != 0 || shown.subregions.isEmpty()) {
        return shown.type != 0;
    }
    const FisheyeSubregionInfo &first = shown.subregions.first();
    // Position 500, 500 with zoom 25 is untouched; the same position with zoom 30 is dirty.
    return first.posX != kFisheyeCentre || first.posY != kFisheyeCentre || first.zoom != kFisheyeDefaultZoom;
}

bool FisheyeApp::IsDirty()
{
    // With an empty list and no region being added, moving the default view around leaves nothing
    // to save, so no question is asked.
    if (m_curRegionId != 0 && m_panel->GetRowCnt() == 0) {
        return false;
    }
    return m_nameEdit->IsDirty() || m_typeBox->IsDirty() || IsDewarpViewDirty();
}

void FisheyeApp::Reset()
{
    m_curRegionId = -1;
    m_regionNames.clear();
    m_nameEdit->Reset();
    // Lives until the end of the method, so resetting the box does not play a default region.
    const QSignalBlocker block(m_typeBox);
    m_typeBox->Reset();
}

// ---- Leaving unsaved changes ----

void FisheyeApp::AskBeforeLeaving(const char *slot)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The slot comes as text from the SLOT macro and is resolved at run time, so its name and
        // arguments must match a declared slot exactly. If no box could be shown, nothing is
        // connected and the changes stay.
        connect(box, SIGNAL(SigYesClicked()), this, slot);
    }
}

bool FisheyeApp::eventFilter(QObject *watched, QEvent *event)
{
    if (m_panel && watched == m_panel->GetListView()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        BorvAddDelListView *view = m_panel->GetListView();
        const QModelIndex index = view->indexAt(mouse->pos());
        // Asks just for a left press on a row other than the current one, while no earlier
        // question is open and there is something to lose. Other presses go on to the list as
        // usual.
        if (mouse->button() == Qt::LeftButton && index.isValid() && index != view->currentIndex() &&
            m_pendingSelectId == -1 && IsDirty()) {
            // The id is kept rather than the index, because row positions can change before the
            // user answers.
            m_pendingSelectId = index.data(kRoleId).toInt();
            BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
                this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            if (box) {
                connect(box, &BorvMsgWidget::SigYesClicked, this, &FisheyeApp::SlotSelectNextItem);
                connect(box, &BorvMsgWidget::SigNoClicked, this, &FisheyeApp::SlotSelectNoChange);
            } else {
                // With no box, neither answer can arrive, so the pending id is cleared here; left
                // set, it would suppress the question on later presses.
                m_pendingSelectId = -1;
            }
            // Swallows the press, so the selection stays on the edited region until the user says
            // yes.
            return true;
        }
    }
    return BorvAppWindow::eventFilter(watched, event);
}

void FisheyeApp::SlotSelectNextItem()
{
    const int id = m_pendingSelectId;
    // Cleared before selecting, so the next press on a dirty region can ask again.
    m_pendingSelectId = -1;
    SelectRowById(id);
}

void FisheyeApp::SlotSelectNoChange()
{
    // The list never saw the press, so there is no selection to undo.
    m_pendingSelectId = -1;
}

// ---- Adding ----

void FisheyeApp::SlotConfirmAdd()
{
    if (IsDirty()) {
        AskBeforeLeaving(SLOT(SlotAdd()));
        return;
    }
    SlotAdd();
}

void FisheyeApp::SlotAdd()
{
    // Id 0 marks a region being added. It is set first because the dirty check and the type slot
    // go by it.
    m_curRegionId = 0;
    m_panel->ClearSelection();
    PlayDefaultFisheyeRegion();
    // PlayDefaultFisheyeRegion has just disabled the name and Save, which a new region needs.
    SetRegionEditable(true);
    // The full list is used here, since a new region has no name of its own to exclude.
    m_nameEdit->SetUniqueTextList(m_regionNames, true);
    m_nameEdit->setFocus();
    m_nameEdit->setToolTip(QString());
    // The default type becomes the base value, so the new region starts out with a type box that
    // is not dirty.
    m_typeBox->CommitChange();
}

// ---- Saving ----

void FisheyeApp::SlotSave()
{
    // Validation comes before the dirty check, so an invalid name is reported even when nothing
    // else was changed.
    if (m_nameEdit->Validate() != REASON_NONE) {
        BorvInvalidField::Reveal(m_nameEdit);
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(m_nameEdit), kFisheyeWarnMs);
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kFisheyeWarnMs);
        return;
    }
    SaveFisheyeData();
}

void FisheyeApp::SaveFisheyeData()
{
    // The views come from the player, since the user moves and zooms them there; name and type
    // come from the form.
    const FisheyeRegionInfo &shown = m_dewarpPlayer->GetRegionInfo();
    Json::Value params(Json::objectValue);
    params["id"] = m_curRegionId;
    params["name"] = m_nameEdit->text().toStdString();
    params["type"] = m_typeBox->currentData().toInt();
    // The views travel as JSON text inside one string parameter, not as a nested array.
    params["regions"] = VTRYJson::Write(SaveSubviews(m_curRegionId, m_mediaInfo.cameraId, shown.subregions), true);
    params["camId"] = m_mediaInfo.cameraId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fisheye save request: %s", VTRYJson::Write(params, true).c_str());
    ShowMask(true);
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    AbortReq(m_saveReq);
    m_saveReq = SendWebApi(QStringLiteral("BORV.Vantory.Fisheye"), QStringLiteral("Save"), 1, m_mediaInfo.serverId,
                           params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<FisheyeApp>(this, &FisheyeApp::SaveFisheyeDataDone)));
}

void FisheyeApp::SaveFisheyeDataDone(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_saveReq = 0;
    ShowMask(false);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fisheye save reply: %s", VTRYJson::Write(data, true).c_str());
    // A reply marked as successful but null or an empty object is treated as a failure, because a
    // saved region's id is expected in it.
    if (!success || data.isNull() || (data.isObject() && data.empty())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fisheye region save failed.");
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        m_bottomBar->SlotClearStatus();
        return;
    }
    m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kFisheyeWarnMs);
    // Lets the reload select the region just saved, which matters for a new one that got its id
    // from the server. Without an id, -1 selects the first row.
    m_selectAfterLoadId = JsonIn(data, "id", -1);
    LoadCamData(false);
}

// ---- Deleting ----

void FisheyeApp::SlotConfirmDelete()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::fisheye_delete_region_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &FisheyeApp::SlotDelete);
    }
}

void FisheyeApp::SlotDelete()
{
    QStringList ids;
    // The selection is read when the user confirms, not when the question was opened.
    for (const QModelIndex &index : m_panel->GetSelectionIndexList()) {
        if (index.isValid()) {
            ids << QString::number(index.data(kRoleId).toInt());
        }
    }
    // Leaves before the mask goes up, since no reply would come to take it down again.
    if (ids.isEmpty()) {
        return;
    }
    ShowMask(true);
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    Json::Value params(Json::objectValue);
    // Regions 3 and 7 are sent together as "3,7".
    params["id"] = ids.join(QLatin1Char(',')).toStdString();
    params["camId"] = m_mediaInfo.cameraId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fisheye delete request: %s", VTRYJson::Write(params, true).c_str());
    AbortReq(m_deleteReq);
    m_deleteReq = SendWebApi(QStringLiteral("BORV.Vantory.Fisheye"), QStringLiteral("Delete"), 1,
                             m_mediaInfo.serverId, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<FisheyeApp>(
                                 this, &FisheyeApp::DeleteFisheyeDataDone)));
}

void FisheyeApp::DeleteFisheyeDataDone(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_deleteReq = 0;
    ShowMask(false);
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fisheye region delete failed.");
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        m_bottomBar->SlotClearStatus();
        return;
    }
    m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kFisheyeWarnMs);
    // The reload gives a fresh list and selection; passing false leaves the success message
    // standing.
    LoadCamData(false);
}

// ---- Refreshing ----

void FisheyeApp::SlotRefresh()
{
    if (IsDirty()) {
        // A yes runs SlotLoadCamData, which reloads and discards the edits.
        AskBeforeLeaving(SLOT(SlotLoadCamData()));
        return;
    }
    LoadCamData(true);
}

// ---- Original view ----

void FisheyeApp::SlotOpenOriginPlayerWin(bool blChecked)
{
    // The window is made on the first check and kept from then on; later toggles just show or hide
    // it, so its player is not set up again.
    if (!m_originWin) {
        if (!blChecked) {
            return;
        }
        m_originWin = new FisheyeOriginPlayerWin();
        m_originWin->SetAnchorWidget(this);
        m_originWin->Show(this);
        sMediaInfo info = m_mediaInfo;
        // Type -1 lies outside the dewarp types 0 to 4 and comes with no views, so this player
        // gets no region to dewarp.
        info.fisheyeRegion.type = -1;
        info.fisheyeRegion.subregions.clear();
        m_originWin->StartPlayer(info);
        BorvBaseView *view = m_originWin->GetView();
        if (view && m_hasCamStatus) {
            view->UpdateCamStatus(m_camStatus);
        }
        // The callback is held by the other window, which can outlive this one because its
        // deletion is deferred, hence the guarded pointer.
        QPointer<FisheyeApp> self(this);
        m_originWin->CallOnShowVideo([self] {
            if (self) {
                self->UpdateFocusView(false);
            }
        });
        connect(m_originWin, &BorvBaseWindow::SigCloseClicked, this, &FisheyeApp::SlotCloseOriginPlayerWin);
        return;
    }
    if (blChecked) {
        // The region may have changed while the window was hidden, so the overlay is refreshed
        // before it is shown.
        UpdateFocusView(false);
        m_originWin->Show(this);
        // The window manager may still count the hidden window as its focused one, and then
        // shows nothing.
        if (!m_originWin->isVisible()) {
            m_originWin->show();
            m_originWin->raise();
        }
    } else {
        m_originWin->hide();
    }
}

void FisheyeApp::SlotCloseOriginPlayerWin()
{
    // Unchecking fires toggled, which already hides the window; the hide below covers the case
    // where the button was not checked.
    m_originBtn->setChecked(false);
    if (m_originWin) {
        m_originWin->hide();
    }
}

// ---- Camera status ----

void FisheyeApp::RegisterCamStatusClient()
{
    // SetCamData may be called again with another camera, so the old registration is dropped
    // before the new key is used.
    UnregisterCamStatusClient();
    CamStatusMgr *status = CamStatusMgr::GetInstance();
    if (!status) {
        return;
    }
    connect(status, &CamStatusMgr::SigCamStatusChanged, this, &FisheyeApp::SlotUpdateCamStatus);
    status->RegisterCrvInfo(m_mediaInfo.serverId);
    status->RegisterClient(this, {ItemIdentifier(LAYOUT_ITEM_CAMERA, m_mediaInfo.cameraId, m_mediaInfo.serverId)},
                           nullptr);
}

void FisheyeApp::UnregisterCamStatusClient()
{
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        // Removes the connections from the manager to this window, so a status signal cannot
        // arrive after the client is gone.
        disconnect(status, nullptr, this, nullptr);
        status->UnregisterClient(this);
    }
}

void FisheyeApp::SlotUpdateCamStatus(CameraStatusInfo CamStsInfo)
{
    // The key must match type, camera and owner server, so a status of another camera does not
    // reach these views.
    if (CamStsInfo.key != ItemIdentifier(LAYOUT_ITEM_CAMERA, m_mediaInfo.cameraId, m_mediaInfo.serverId)) {
        return;
    }
    // Stored even when no player is running; PlayRegion and SlotOpenOriginPlayerWin hand it to
    // views created later.
    m_camStatus = CamStsInfo;
    m_hasCamStatus = true;
    if (m_dewarpPlayer->IsPlaying()) {
        m_dewarpPlayer->GetView()->UpdateCamStatus(CamStsInfo);
    }
    if (m_originWin && m_originWin->GetView()) {
        m_originWin->GetView()->UpdateCamStatus(CamStsInfo);
    }
}

FisheyeOriginPlayerWin *FisheyeApp::GetOriginPlayerWin() const
{
    return m_originWin.data();
}

// Feeds a region list through the normal reply path without a request. It also zeroes m_loadReq
// and lifts the mask, just as a real reply does.
void FisheyeApp::ApplyRegionList(const Json::Value &data)
{
    LoadFisheyeDataCallback(true, data, Json::Value(), QSharedPointer<Destructible>());
}
