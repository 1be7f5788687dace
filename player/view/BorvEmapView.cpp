/*
 * Shows an e-map in a live cell: the map's data is requested over the web API, and the answer
 * either fills the viewer with a picture and items or turns the page stack to a hint panel.
 * Playing, moving along the path of opened maps and update notices all lead to the same request in
 * UpdateDeviceItemStatus, which LoadDataCallback finishes. The path is a list with an index that
 * marks the place reached in it. Selecting an item runs a second, separate request whose answer
 * goes out as a signal. InitLayout makes the viewer and must come before playing; StopVideo drops
 * pending requests and empties the path.
 */
#include "player/view/BorvEmapView.h"

#include <QEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvBaseAudioOut.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/emap/EmapItemWidget.h"
#include "player/view/EmapPreviewOpener.h"
#include "player/emap/EmapViewWidget.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/EmapUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/WindowLookups.h"

namespace BorvEmapViewLocal {

// Takes three picture paths in the order normal, hover, pressed. The hover rule leaves out the
// pressed state, so a button held down under the pointer does not match both rules.
const char *const kTraverseStyle =
    "QPushButton{background-image: url(%1); background-position: center; background-repeat: no-repeat; "
    "background-color: rgba(255, 255, 255, 0.5); border: 0}QPushButton:hover:!pressed{background-image: "
    "url(%2);}QPushButton:pressed{background-image: url(%3);}";

// The direction fills the lower-numbered place of the pattern and the state the next one:
// "x_%1_%2.png" with "back" and "hover" gives "x_back_hover.png".
QString TraverseImage(const QString &pattern, const char *direction, const char *state)
{
    return pattern.arg(QLatin1String(direction), QLatin1String(state));
}

// The first element of an array member of an object, or null.
const Json::Value &FirstOf(const Json::Value &object, const char *key)
{
    const Json::Value &list = VTRYJson::MemberOrNull(object, key);
    // The returned reference points into the caller's object or at jsoncpp's shared null value, so
    // it may be used only while that object lives.
    return list.isArray() && !list.empty() ? list[0] : Json::Value::nullSingleton();
}

}  // namespace BorvEmapViewLocal

using namespace BorvEmapViewLocal;

BorvEmapView::BorvEmapView(QWidget *parent, VIEW_TYPE type) : BorvLiveviewView(parent, type)
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        m_bgColor = settings->GetPlayerBgColor();
    }
    // The on-screen panel lies over the map (LoadDataCallback raises it), so the mouse events
    // meant for the map are caught there by eventFilter.
    GetOsdPanel()->installEventFilter(this);
    InitEmapTraverse();
    InitSignal();
    if (type == VIEW_TYPE_EMAP) {
        // A cell made directly under a layout panel knows it from the start; otherwise
        // SetLvPanelPlayer can supply it later.
        if (auto *panel = qobject_cast<BorvPlayerLayoutPanel *>(parent)) {
            m_layoutPanel = panel;
            m_alertCap = true;
        }
        if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
            connect(sources, &BorvSrcList::SigServerSynced, this, [this](QList<int> ListUpdId) {
                // Status registration belongs to a path that holds just its root map, as in
                // LoadDataCallback, so a synced server is ignored once a sub map has been opened
                // in this cell.
                if (m_TraverseList.size() == 1) {
                    CheckReregisterCamStatus(ListUpdId);
                }
            });
        }
    }
}

BorvEmapView::~BorvEmapView()
{
    GetOsdPanel()->removeEventFilter(this);
    // In a destructor this call runs this class's own StopVideo, even for an object of a derived
    // class. It must happen here, while the player still exists: the BorvBaseView destructor
    // deletes it afterwards.
    StopVideo();
}

// The two buttons are children of the view but stand in no layout, so UpdateEmapTraverseBtnPos has
// to place them by hand.
void BorvEmapView::InitEmapTraverse()
{
    QString pattern;
    if (Skin *skin = GetSkinInstance()) {
        pattern = skin->GetPath(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::BTN_EMAP_TRAVERSE);
    }
    m_backBtn = new QPushButton(this);
    m_nextBtn = new QPushButton(this);
    const struct
    {
        QPushButton *button;
        const char *direction;
    } buttons[] = {{m_backBtn, "back"}, {m_nextBtn, "next"}};
    for (const auto &b : buttons) {
        b.button->setFixedSize(kTraverseBtnWidth, kTraverseBtnHeight);
        b.button->setFocusPolicy(Qt::NoFocus);
        b.button->setObjectName(QLatin1String(b.direction));
        b.button->setStyleSheet(QString::fromLatin1(kTraverseStyle)
                                    .arg(TraverseImage(pattern, b.direction, "normal"),
                                         TraverseImage(pattern, b.direction, "hover"),
                                         TraverseImage(pattern, b.direction, "pressed")));
        // A child made before its parent is shown would appear together with it, so it is hidden
        // explicitly until SetEmapTraverseBtnVisible finds a map to go to.
        b.button->hide();
    }
}

// Runs in the constructor, before InitLayout has made the viewer. The slots that pass a status on
// to the map therefore test m_viewer first.
void BorvEmapView::InitSignal()
{
    connect(GetOsdPanel(), &BorvOsdPanel::SigEmapEdit, this, &BorvEmapView::SlotEmapEdit);
    connect(m_backBtn, &QPushButton::clicked, this, &BorvEmapView::SlotEmapPrev);
    connect(m_nextBtn, &QPushButton::clicked, this, &BorvEmapView::SlotEmapNext);
    connect(this, &BorvEmapView::SigUpdateEmapName, this, &BorvEmapView::SlotUpdateEmapName);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateEmap, this, &BorvEmapView::SlotCheckEmapUpdate);
    }
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        connect(servers, &BorvServerList::SigServerListUpdated, this, &BorvEmapView::SlotServerListUpdated);
    }
    if (BorvAppsStatus *apps = GlobalStore::GetAppsStatus()) {
        connect(apps, &BorvAppsStatus::SigServiceStatusChanged, this, &BorvEmapView::SlotServiceUpdated);
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &BorvEmapView::SlotWebSocketUpdate,
                Qt::UniqueConnection);
    }
}

void BorvEmapView::PostInitialization()
{
    // The live cell's indicator panel (with only the alert indicator) comes with that cell.
    BorvLiveviewView::PostInitialization();
}

void BorvEmapView::InitLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The viewer becomes a child of the player and not a page of its own, so showing the player's
    // page shows the map too.
    m_viewer = new EmapViewWidget(GetPlayer(), GetViewType() == VIEW_TYPE_EMAP ? EMAP_VIEW_MODE_LIVEVIEW
                                                                               : EMAP_VIEW_MODE_PREVIEW);
    GetPlayer()->SetEmapViewer(m_viewer);
    m_viewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Slots run in the order they were connected: listeners of this view's signal hear of the
    // focus before SlotItemFocused starts asking for the item's details.
    connect(m_viewer, &EmapViewWidget::SigSetFocus, this, &BorvEmapView::SigSetFocus);
    connect(m_viewer, &EmapViewWidget::SigSetFocus, this, &BorvEmapView::SlotItemFocused);
    connect(m_viewer, &EmapViewWidget::SigEmapItemPress, this, &BorvEmapView::SlotCheckOpenSubEmap);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &BorvEmapView::SlotPlayerBgColorChanged);
    }

    m_notExistPanel = new BorvHintPanel(this);
    m_notExistPanel->SetText(StrTable::LoadStr(StrTable::vtry_common_object_not_exist));
    m_notExistPanel->SetIcon(ICON_TYPE_EXCLAMATION);
    QString background = QStringLiteral("#767B80");
    if (Skin *skin = GetSkinInstance()) {
        const QColor color = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::VIEW_DEFAULT_BG_COLOR);
        background = color.isValid() ? color.name() : background;
    }
    // The leading dot limits the rule to widgets whose class is exactly BorvHintPanel, so
    // subclasses do not take the background from it.
    m_notExistPanel->setStyleSheet(QStringLiteral(".BorvHintPanel{background-color: %1; }").arg(background));

    m_pageStack = new QStackedLayout;
    m_pageStack->addWidget(GetPlayer());
    m_pageStack->addWidget(m_notExistPanel);
    m_pageStack->setCurrentWidget(GetPlayer());

    // The bar has to be added here: this override does not run the base InitLayout, so m_ownLayout
    // stays null and MakeInfoBar places the bar nowhere.
    layout->addWidget(GetInfoBar());
    // The stack was made without a parent; adding it to the layout gives it one, and the view then
    // owns it.
    layout->addLayout(m_pageStack);

    GetPlayer()->ShowMask(MASK_NONE);
    m_viewer->SetBackgroundStyle(m_bgColor);
}

// ---- showing a map ---------------------------------------------------------------------------

bool BorvEmapView::PlayVideo(const sMediaInfo &info)
{
    // BorvBaseView's PlayVideo would turn VIEW_TYPE_EMAP down as not playable, so the map takes
    // its own way and the media info has to be set here.
    GetPlayer()->SetMediaInfo(info);
    const int emapId = info.lvInfo.itemId;
    // Starts a new path: for map 5 an empty list becomes {5} with the index at 0. A list that
    // already holds a path is left alone; StopVideo is what empties it.
    if (m_TraverseList.isEmpty()) {
        m_TraverseList.append(emapId);
    }
    return PlayEmap(info.serverId, emapId);
}

// The result does not tell whether the map can be shown. The load ends later in LoadDataCallback,
// where a failure turns up as the hint panel.
bool BorvEmapView::PlayEmap(int serverId, int emapId)
{
    // Both ids must be stored before UpdateDeviceItemStatus, which takes them from the members
    // when it builds the request.
    m_emapId = emapId;
    m_serverId = serverId;
    GetPlayer()->ShowMask(MASK_LOADING);
    // An earlier map may have left the hint panel in front, which would cover the player and its
    // loading mask.
    m_pageStack->setCurrentWidget(GetPlayer());
    UpdateDeviceItemStatus();
    GetOsdPanel()->UpdateMediaInfo(true);
    m_viewer->SetEmapId(emapId);
    return true;
}

void BorvEmapView::UpdateDeviceItemStatus()
{
    if (!m_viewer) {
        return;
    }
    // The member holds one request id, so a load still running is aborted before the id is
    // overwritten; after that nothing here could reach it, and its late answer could replace the
    // newer map.
    if (m_mapReqId > 0) {
        AbortReq(m_mapReqId);
    }
    m_mapReqId = EmapUtils::LoadEmapData(
        m_emapId, m_serverId,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<BorvEmapView>(this, &BorvEmapView::LoadDataCallback)));
}

// Ends a load in one of three ways: a failed request shows the "does not exist" text and stops, an
// answer without a picture shows the "image not shown" text, and an answer with one fills the
// viewer. The request id is cleared first, so that a finished request is not aborted later.
void BorvEmapView::LoadDataCallback(bool success, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_mapReqId = 0;
    BorvPlayer *player = GetPlayer();
    player->ShowMask(MASK_NONE);
    if (!success) {
        ShowNotExist();
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Failed to load emap data");
        return;
    }
    QImage image;
    QList<Json::Value> items;
    bool hideItemName = false;
    bool smallItemSize = false;
    EmapUtils::ParseEmapData(data, image, items, hideItemName, smallItemSize);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "Null image = [%d], List size = [%d]", image.isNull() ? 1 : 0,
             static_cast<int>(items.size()));
    const Json::Value &first = FirstOf(data, "emap");
    const QString name = QString::fromStdString(JsonIn(first, "name", ""));
    // An answer without a name leaves the title as it was instead of blanking it.
    if (!name.isEmpty()) {
        emit SigUpdateEmapName(name);
    }
    if (image.isNull()) {
        ShowNotExist(true);
    } else {
        m_pageStack->setCurrentWidget(player);
        m_viewer->SetImage(image);
        m_viewer->SetViewItemsAndAttr(items, hideItemName, smallItemSize);
        // The panel has to lie above the map, or the mouse events would miss the filter installed
        // in the constructor.
        GetOsdPanel()->raise();
        m_viewer->SetBackgroundStyle(m_bgColor);

        // The player hands out its media info as const, so a copy is changed and set back. The
        // picture is described as if it were stream 0: profile type 1 is pointed at it, and a
        // picture of 1920 by 1080 gives it width 1920 and height 1080.
        sMediaInfo info = player->GetMediaInfo();
        info.streamInfo.profileToStm[CAM_PROFILE_TYPE(1)] = 0;
        StreamProfile &profile = info.streamInfo.stmProfiles[0];
        profile.width = image.width();
        profile.height = image.height();
        info.privilege = JsonIn(first, "privilege", 0);
        player->SetMediaInfo(info);
        player->SetReso(image.size());
        player->HideMask();

        // This has to follow SetImage, because the player is given the focus only when the viewer
        // holds a picture. It also brings the traversal buttons up to date with the path.
        UpdatePlayerFocus();
        emit SigEmapDataLoadDone();
        if (m_layoutPanel) {
            m_layoutPanel->NotifySubEmapOpen();
        }
    }
    // Reached after a map without a picture too, but not after a failed request. A reload of the
    // root map comes here again and so renews the registration with the items now on it.
    if (m_TraverseList.size() == 1) {
        RegisterCamStatusClient();
    }
}

// One panel serves two cases: with imageRefused the map's data arrived but gave no picture,
// otherwise the data itself could not be loaded.
void BorvEmapView::ShowNotExist(bool imageRefused)
{
    m_notExistPanel->SetText(StrTable::LoadStr(imageRefused ? StrTable::emap_image_not_shown
                                                            : StrTable::vtry_common_object_not_exist));
    ShowInfoBar(false);
    m_pageStack->setCurrentWidget(m_notExistPanel);
}

bool BorvEmapView::IsNotExistShown() const
{
    return m_pageStack && m_pageStack->currentWidget() == m_notExistPanel;
}

QString BorvEmapView::GetNotExistText() const
{
    return m_notExistPanel ? m_notExistPanel->GetText() : QString();
}

void BorvEmapView::StopVideo()
{
    // Requests and the setting wait go before the viewer is emptied, so that no answer fills it
    // again or opens a sub map after the stop.
    if (m_mapReqId > 0) {
        AbortReq(m_mapReqId);
        m_mapReqId = 0;
    }
    if (m_itemReqId > 0) {
        AbortReq(m_itemReqId);
        m_itemReqId = 0;
    }
    CancelSettingWait();
    UnregisterCamStatusClient();
    // The destructor also comes here, possibly for a view whose layout was never built, so the
    // requests and the registration are dealt with before the viewer is needed.
    if (!m_viewer) {
        return;
    }
    GetPlayer()->ShowMask(MASK_NONE);
    m_pageStack->setCurrentWidget(GetPlayer());
    m_viewer->ResetToDefault();
    m_viewer->ClearImage();
    // With the id at 0, update notices naming the last map no longer start a reload.
    m_emapId = 0;
    // List and index are reset together, because the index is used as a position in the list. The
    // empty list lets the next PlayVideo set a new root.
    m_TraverseList.clear();
    m_TraverseIdx = 0;
}

// ---- focused item --------------------------------------------------------------------------

ItemIdentifier BorvEmapView::GetSelectedItemIdentifier() const
{
    if (m_viewer) {
        for (const EmapItemWidget *item : m_viewer->GetItems()) {
            if (item->isChecked()) {
                return item->GetItemIdentifier();
            }
        }
    }
    // A missing viewer and a map without a checked item give the same answer, a key of type
    // LAYOUT_ITEM_NONE.
    return ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0);
}

void BorvEmapView::SetupAudioOutForSelItem(const sMediaInfo &info)
{
    BorvBaseAudioOut *control = GetAudioOut();
    // Selecting another item of the same device, or the same one again, keeps the audio-out object
    // instead of making it anew.
    if (control && control->IsSameDevice(info)) {
        return;
    }
    CreateAudioOutInstance(info);
}

void BorvEmapView::SlotItemFocused(const ItemIdentifier &Identifier)
{
    // The running request is dropped for item types that need no request as well; otherwise the
    // details of an earlier camera could arrive after the focus has moved on.
    if (m_itemReqId > 0) {
        AbortReq(m_itemReqId);
        m_itemReqId = 0;
    }
    switch (Identifier.GetType()) {
    case LAYOUT_ITEM_CAMERA:
        LoadCamInfo(Identifier.GetDevId(), Identifier.GetCrvId());
        break;
    case LAYOUT_ITEM_IOMODULE:
        LoadIOModuleInfo(Identifier.GetDevId(), Identifier.GetCrvId());
        break;
    default:
        // A null value tells listeners that the focused item has no details to show.
        emit SigItemFocused(Json::Value());
        break;
    }
}

// The device id comes before the server id here, the reverse of PlayEmap. Both are int, so the
// compiler does not notice a swap.
void BorvEmapView::LoadCamInfo(int deviceId, int serverId)
{
    Json::Value params(Json::objectValue);
    params["appType"] = 0;
    params["crvId"] = serverId;
    params["idList"] = QString::number(deviceId).toStdString();
    m_itemReqId = SendWebApi(QStringLiteral("BORV.Vantory.Layout"), QStringLiteral("CamLoad"), 1, 0, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvEmapView>(
                                 this, &BorvEmapView::LoadCamInfoBack)));
}

void BorvEmapView::LoadIOModuleInfo(int deviceId, int serverId)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = serverId;
    params["idList"] = QString::number(deviceId).toStdString();
    m_itemReqId = SendWebApi(QStringLiteral("BORV.Vantory.Layout"), QStringLiteral("IOModuleLoad"), 1, 0, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvEmapView>(
                                 this, &BorvEmapView::LoadIOModuleInfoBack)));
}

void BorvEmapView::LoadCamInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                                   QSharedPointer<Destructible> owner)
{
    Q_UNUSED(owner)
    m_itemReqId = 0;
    // A failed request and an empty camera list both become null here, and null sends no signal.
    const Json::Value &camera = success ? FirstOf(data, "camera") : Json::Value::nullSingleton();
    if (!camera.isObject()) {
        return;
    }
    Json::Value record = camera;
    // The server id is taken from the parameters of the request, which come back with the answer.
    // It is written to a copy because the answer is const.
    record["crvId"] = JsonIn(params, "crvId", 0);
    emit SigItemFocused(record);
}

void BorvEmapView::LoadIOModuleInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                                        QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_itemReqId = 0;
    // Unlike the camera record, this one is passed on as received, with no server id added from
    // the request.
    const Json::Value &module = success ? FirstOf(data, "iomodule") : Json::Value::nullSingleton();
    if (module.isObject()) {
        emit SigItemFocused(module);
    }
}

// ---- status ----------------------------------------------------------------------------------

QSet<ItemIdentifier> BorvEmapView::GetStatusItemSet() const
{
    // The set folds duplicates: camera 7 on the map and a speaker paired with camera 7 of the same
    // server give one entry.
    QSet<ItemIdentifier> set;
    if (!m_viewer) {
        return set;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (const EmapItemWidget *item : m_viewer->GetItems()) {
        const ItemIdentifier key = item->GetItemIdentifier();
        if (!key.IsValid()) {
            continue;
        }
        switch (key.GetType()) {
        case LAYOUT_ITEM_CAMERA:
        case LAYOUT_ITEM_IOMODULE:
        case LAYOUT_ITEM_POS:
            set.insert(key);
            break;
        case LAYOUT_ITEM_IPSPEAKER: {
            const BorvIpSpeakerInfo speaker =
                sources ? sources->GetIpSpeakerInfo(key.GetCrvId(), key.GetDevId(), key.GetDevId()) : BorvIpSpeakerInfo();
            // A speaker with an enabled paired camera is followed through that camera; without one
            // it is followed as itself.
            if (speaker.pairedCamEnabled) {
                set.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, speaker.pairedCamId, key.GetCrvId()));
            } else {
                set.insert(key);
            }
            break;
        }
        case LAYOUT_ITEM_IPSPEAKER_GRP: {
            const BorvIpSpeakerGrpInfo group = sources ? sources->GetIpSpeakerGrpInfo(key.GetDevId()) : BorvIpSpeakerGrpInfo();
            // A group without a paired camera adds nothing, where a single speaker would fall back
            // to its own key.
            if (group.pairedCamId > 0) {
                set.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, group.pairedCamId, key.GetCrvId()));
            }
            break;
        }
        // Doors end up here: their status arrives through SlotUpdateDoorStatus and not through
        // this registration.
        default:
            break;
        }
    }
    return set;
}

bool BorvEmapView::CanRegisterStatus() const
{
    // A preview is turned down silently, since it registers no client; a live cell without its
    // live-view widget is logged as an error.
    if (GetViewType() != VIEW_TYPE_EMAP) {
        return false;
    }
    if (!m_liveview) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR,
                 "Channel conf or liveview widget is not available, abort registering cam status client");
        return false;
    }
    return true;
}

void BorvEmapView::RegisterCamStatusClient()
{
    if (!CanRegisterStatus()) {
        return;
    }
    // The old registration goes first, so that the items now on the map take its place.
    UnregisterCamStatusClient();
    if (CamStatusMgr *mgr = CamStatusMgr::GetInstance()) {
        mgr->RegisterClient(this, GetStatusItemSet(), m_liveview.data());
        m_statusRegistered = true;
    }
}

void BorvEmapView::UnregisterCamStatusClient()
{
    if (GetViewType() != VIEW_TYPE_EMAP) {
        return;
    }
    if (CamStatusMgr *mgr = CamStatusMgr::GetInstance()) {
        // Cuts every connection from the manager to this view, whichever signal it was made for.
        disconnect(mgr, nullptr, this, nullptr);
        mgr->UnregisterClient(this);
    }
    m_statusRegistered = false;
}

void BorvEmapView::CheckReregisterCamStatus(const QList<int> &serverIds)
{
    if (!CanRegisterStatus()) {
        return;
    }
    for (const EmapItemWidget *item : m_viewer->GetItems()) {
        const ItemIdentifier key = item->GetItemIdentifier();
        if (key.IsValid() && serverIds.contains(key.GetCrvId())) {
            // One item of an updated server is enough, because registering covers the whole map;
            // going on would repeat the same work for further items.
            RegisterCamStatusClient();
            return;
        }
    }
}

void BorvEmapView::UpdateCamStatus(CameraStatusInfo status)
{
    // The base keeps the latest status for the cell as a whole, while the viewer below applies it
    // to the items.
    BorvLiveviewView::UpdateCamStatus(status);
    if (m_viewer) {
        m_viewer->UpdateItemStatus(status);
    }
}

void BorvEmapView::UpdateIoModuleStatus(IoModuleStatusInfo status)
{
    if (m_viewer) {
        m_viewer->UpdateItemStatus(status);
    }
}

void BorvEmapView::SlotServerListUpdated(QList<int> ListUpdateId)
{
    if (m_viewer) {
        m_viewer->UpdateItemStatus(ListUpdateId);
    }
}

void BorvEmapView::SlotServiceUpdated(ADDON_SERVICE Service, bool blEnabled)
{
    if (m_viewer) {
        m_viewer->UpdateItemStatus(Service, blEnabled);
    }
}

void BorvEmapView::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (CmdType == WS_CMD_DOOR_UPDATE) {
        SlotUpdateDoorStatus(jsonData);
    }
}

void BorvEmapView::SlotUpdateDoorStatus(const Json::Value &jsonData)
{
    if (!m_viewer) {
        return;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(jsonData, "doorStatus");
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &door : list) {
        const int id = JsonIn(door, "id", 0);
        // An entry without an id reads as 0 and is skipped, while a missing status counts as 0.
        // Door keys are built with server id 0, whatever server the map came from.
        if (id > 0) {
            m_viewer->UpdateItemStatus(ItemIdentifier(LAYOUT_ITEM_DOOR, id, 0), JsonIn(door, "status", 0));
        }
    }
}

void BorvEmapView::SlotCheckEmapUpdate(QString strEmapIdList)
{
    const QStringList ids = strEmapIdList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Whole ids are compared, not text: with map 1 on show the list "12,31" does not match, though
    // it contains the digit.
    if (ids.contains(QString::number(m_emapId))) {
        // Reloads without PlayEmap's loading mask, so the present map stays visible until the
        // answer comes.
        UpdateDeviceItemStatus();
    }
}

// ---- alerts ----------------------------------------------------------------------------------

bool BorvEmapView::HasAlertItem(const ItemIdentifier &item) const
{
    if (!m_viewer) {
        return false;
    }
    const LAYOUT_ITEM_TYPE type = item.GetType();
    // Other types are looked up as they stand; cameras and IO modules can also be on the map as
    // single ports, which the rest of the method tries.
    if (type != LAYOUT_ITEM_CAMERA && type != LAYOUT_ITEM_IOMODULE) {
        return m_viewer->HasAlertItem(item);
    }
    // The port is taken off the key first, so an alert of one port also finds an item that stands
    // for the whole device.
    ItemIdentifier device(item);
    device.SetDIPortIdx(0);
    device.SetPortType(0);
    if (m_viewer->HasAlertItem(device)) {
        return true;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return false;
    }
    const BorvDevInfo record = type == LAYOUT_ITEM_CAMERA
                                   ? sources->GetCamInfo(item.GetCrvId(), item.GetDevId(), item.GetDevId(), 0)
                                   : sources->GetIOModuleInfo(item.GetCrvId(), item.GetDevId(), item.GetDevId());
    for (const IOPortDevInfo &port : record.ioPorts) {
        // Ports not chosen for alerts do not count. A negative index must not go on either,
        // because it would give a negative shift below.
        if (!port.alertChecked || port.idx < 0) {
            continue;
        }
        ItemIdentifier portKey(item);
        // The key holds the port as a bit, not as its number: port 3 gives 1 << 3 = 8, and port 35
        // gives 8 as well because 35 % 32 is 3. The shift is done unsigned so that bit 31 does not
        // overflow an int.
        portKey.SetDIPortIdx(static_cast<int>(1u << (port.idx % 32)));
        portKey.SetPortType(port.ioType);
        if (m_viewer->HasAlertItem(portKey)) {
            return true;
        }
    }
    return false;
}

// More than a query in spite of its name: the items go to the viewer's UpdateItemAlerting, and its
// result is returned. Without a viewer the result is empty.
QSet<ItemIdentifier> BorvEmapView::GetIntersectedAlertItemSet(const QSet<ItemIdentifier> &items)
{
    return m_viewer ? m_viewer->UpdateItemAlerting(items) : QSet<ItemIdentifier>();
}

// ---- the rest of the cell's slots -------------------------------------------------------------

void BorvEmapView::SetLvPanelPlayer(QWidget *panel)
{
    // The first layout panel stays for good. A widget of another class sets nothing, so a later
    // call can still supply the panel.
    if (m_alertCap) {
        return;
    }
    if (auto *layout = qobject_cast<BorvPlayerLayoutPanel *>(panel)) {
        m_layoutPanel = layout;
        m_alertCap = true;
    }
}

void BorvEmapView::SetFixedAspectRatio(bool set)
{
    if (m_viewer) {
        m_viewer->SetFixedAspectRatio(set);
    }
    GetPlayer()->SlotSetFixedAspectRatio(set);
}

void BorvEmapView::SlotPlayerBgColorChanged(int BgColor)
{
    // The colour is kept as well as applied, because LoadDataCallback sets it again after a new
    // picture.
    m_bgColor = BgColor;
    if (m_viewer) {
        m_viewer->SetBackgroundStyle(BgColor);
    }
}

void BorvEmapView::SlotUpdateEmapName(QString strName)
{
    SetInfoBarTitle(strName, QString());
}

void BorvEmapView::SlotHighlightSelect(const ItemIdentifier &Identifier)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "Identifier Type = [%d], Id = [%d], CrvId = [%d], PortIdx = [%d]",
             static_cast<int>(Identifier.GetType()), Identifier.GetDevId(), Identifier.GetCrvId(),
             Identifier.GetDIPortIdx());
    if (m_viewer) {
        m_viewer->HighlightSelect(Identifier);
    }
}

void BorvEmapView::SlotEmapEdit()
{
    WindowMgr *mgr = WindowMgr::GetInstance();
    BorvBaseWindow *base = GetBaseWindow(this);
    if (!mgr) {
        return;
    }
    QWidget *app = nullptr;
    const QList<BorvAppWindow *> open = mgr->RetrieveAppListByType(APP_EMAP, 0);
    // An open e-map window is used again before a new one is made. Making one needs the base
    // window for its screen; if both are missing, app stays null and nothing further happens.
    if (!open.isEmpty()) {
        app = open.first();
    } else if (base) {
        app = mgr->CreateApp(base->GetScreen(), APP_EMAP, 0, base);
    }
    // The e-map app lives in a layer above the player: it is reached through its invokable
    // SwitchToListTabAndSelectItem(int), and a window without it is left alone.
    auto *window = qobject_cast<BorvBaseWindow *>(app);
    if (window && QMetaObject::invokeMethod(window, "SwitchToListTabAndSelectItem", Q_ARG(int, m_emapId))) {
        window->Show(nullptr);
    }
}

void BorvEmapView::UpdatePlayerFocus()
{
    // Without a picture the player gets no focus even when the cell has it. The buttons follow the
    // cell's focus alone, so the user can still go back from a map that could not be shown.
    GetPlayer()->SetFocus(m_viewer && !m_viewer->GetImage().isNull() ? IsFocus() : false);
    SetEmapTraverseBtnVisible(IsFocus());
}

// ---- mouse over the map ----------------------------------------------------------------------

bool BorvEmapView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != GetOsdPanel() || !m_viewer) {
        return false;
    }
    BorvOsdPanel *osd = GetOsdPanel();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The viewer's answer decides where the press ends: true stops it here, false lets the
        // panel handle it as usual.
        return m_viewer->HighlightSelectFromGlbPos();
    case QEvent::MouseButtonDblClick:
        return m_viewer->OpenSelectedItemPrivewFromGlbPos();
    case QEvent::MouseMove: {
        osd->SetControlPanelCursor(static_cast<CURSOR_TYPE>(m_viewer->GetCursorTypeFromGlbPos()));
        const QString tip = m_viewer->GetTooltipFromGlbPos();
        // The tip is set only when it changes, as moves come in a stream. Clearing the text does
        // not take down a tip already on screen, hence the explicit hide.
        if (tip != osd->toolTip()) {
            osd->setToolTip(tip);
            if (tip.isEmpty()) {
                QToolTip::hideText();
            }
        }
        return false;
    }
    case QEvent::Leave:
        osd->SetControlPanelCursor(CURSOR_ARROW);
        osd->setToolTip(QString());
        QToolTip::hideText();
        return false;
    default:
        return false;
    }
}

// ---- traversal -------------------------------------------------------------------------------

void BorvEmapView::SetRootEmapId(int emapId)
{
    // Works only on an empty path. A later PlayVideo finds the list filled and adds nothing to it.
    if (m_TraverseList.isEmpty()) {
        m_TraverseList.append(emapId);
    }
}

void BorvEmapView::SlotCheckOpenSubEmap(int EmapId, const QString &strName)
{
    // Presses are ignored while a mask is up, for instance during loading, so a map that has not
    // arrived yet cannot lead further along the path.
    if (GetPlayer()->IsMasked()) {
        return;
    }
    GetPlayer()->ShowMask(MASK_NONE);
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // Without the global store there is no setting to wait for; OpenSubEmap then takes its
    // preview-window branch.
    if (!info) {
        OpenSubEmap(EmapId, strName);
        return;
    }
    // A fresh record drops the id and the mark of an earlier press, so the latest press is the one
    // that opens.
    m_settingWait = SettingWait();
    m_settingWait.active = true;
    m_settingWait.serverId = GetAppCrvId(this);
    m_settingWait.emapId = EmapId;
    m_settingWait.name = strName;
    // The store runs one setting query at a time and a newer query aborts the running one, so
    // each waiting cell follows its own request: a superseded one asks again once the running
    // query is answered (asking at once would make two waiting cells abort each other forever).
    connect(info, &BorvGlobalInfo::SigQueryEmapSettingBack, this, &BorvEmapView::SlotEmapSettingBack,
            Qt::UniqueConnection);
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        connect(mgr, &BorvWebApiMgr::SigReqAborted, this, &BorvEmapView::SlotReqAborted, Qt::UniqueConnection);
    }
    AskEmapSetting();
}

void BorvEmapView::AskEmapSetting()
{
    // Cleared before asking, so that an abort reported from now on counts for the new request.
    m_settingWait.superseded = false;
    m_settingWait.reqId = GlobalStore::GetGlobalInfo()->QueryEmapSetting(m_settingWait.serverId);
}

void BorvEmapView::SlotReqAborted(int reqId)
{
    // The signal reports aborted requests of the whole application, so the id must match the one
    // this cell waits for.
    if (m_settingWait.active && reqId == m_settingWait.reqId) {
        m_settingWait.superseded = true;
    }
}

void BorvEmapView::SlotEmapSettingBack()
{
    if (!m_settingWait.active) {
        return;
    }
    // The answer signal reaches every waiting cell. If cell A asks with request 1 and cell B's
    // request 2 aborts it, A is marked; when 2 is answered, B opens its map and A asks again.
    if (m_settingWait.superseded) {
        AskEmapSetting();
        return;
    }
    // Copied out first, because CancelSettingWait resets the record they are kept in.
    const int emapId = m_settingWait.emapId;
    const QString name = m_settingWait.name;
    CancelSettingWait();
    OpenSubEmap(emapId, name);
}

void BorvEmapView::CancelSettingWait()
{
    if (!m_settingWait.active) {
        return;
    }
    m_settingWait = SettingWait();
    // Just the two connections made for the wait are cut, so other connections to these objects
    // stay and a later press can connect anew.
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        disconnect(info, &BorvGlobalInfo::SigQueryEmapSettingBack, this, &BorvEmapView::SlotEmapSettingBack);
    }
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        disconnect(mgr, &BorvWebApiMgr::SigReqAborted, this, &BorvEmapView::SlotReqAborted);
    }
}

void BorvEmapView::OpenSubEmap(int emapId, const QString &name)
{
    const int server = GetAppCrvId(this);
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // A non-zero setting opens the sub map in this cell; zero, or no global store, opens it in a
    // preview window.
    if (info && info->GetSubEmapOpenType(server) != 0) {
        TraverseEmap(emapId);
        return;
    }
    // The present map stays in the cell in this branch, so its mask has to go. The other branch
    // gets a loading mask from PlayEmap, which the answer removes.
    GetPlayer()->HideMask();
    // A cell of a live-view layout ties the viewer to its layout panel: the viewer follows the
    // panel's alerts and closes when the layout changes.
    EmapPreviewOpener::OpenPreviewerWin(GetBaseWindow(this), server, emapId, name, m_layoutPanel.data());
}

void BorvEmapView::TraverseEmap(int emapId)
{
    m_emapId = emapId;
    // Works like a browser's history: opening a map from the middle cuts off what lay ahead. With
    // {1, 2, 3} and index 1, opening 4 keeps {1, 2}, then gives {1, 2, 4} with index 2. The root
    // must already be in the list, or the index would end one past the entries.
    if (m_TraverseIdx + 1 < m_TraverseList.size()) {
        m_TraverseList = m_TraverseList.mid(0, m_TraverseIdx + 1);
    }
    m_TraverseList.append(emapId);
    ++m_TraverseIdx;
    PlayEmap(GetAppCrvId(this), emapId);
}

void BorvEmapView::SlotEmapPrev()
{
    if (m_TraverseList.size() < 2 || m_TraverseIdx == 0) {
        return;
    }
    // Only the index moves; the list is kept so that the way forward stays open. From {1, 2, 4} at
    // index 2 this shows map 2, and SlotEmapNext leads back to 4.
    --m_TraverseIdx;
    PlayEmap(m_serverId, m_TraverseList.at(m_TraverseIdx));
}

void BorvEmapView::SlotEmapNext()
{
    if (m_TraverseIdx + 1 >= m_TraverseList.size()) {
        return;
    }
    ++m_TraverseIdx;
    PlayEmap(m_serverId, m_TraverseList.at(m_TraverseIdx));
}

void BorvEmapView::SetEmapTraverseBtnVisible(bool visible)
{
    // A button shows only if there is a map on its side: for three maps, index 0 gives next alone,
    // index 1 both and index 2 back alone.
    const bool back = visible && m_TraverseIdx > 0;
    const bool next = visible && m_TraverseIdx + 1 < m_TraverseList.size();
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG,
             "blVisible: %d, m_TraverseIdx :%d, m_TraverseList.size():%d [Prev:%d Next:%d]", visible ? 1 : 0,
             m_TraverseIdx, static_cast<int>(m_TraverseList.size()), back ? 1 : 0, next ? 1 : 0);
    // Hidden buttons are not kept in place while the cell changes size, so their positions are
    // worked out again before they show.
    if (back || next) {
        UpdateEmapTraverseBtnPos();
    }
    // Raised because the buttons lie outside the layout and would otherwise be covered by sibling
    // widgets placed above them.
    if (back) {
        m_backBtn->raise();
    }
    if (next) {
        m_nextBtn->raise();
    }
    m_backBtn->setVisible(back);
    m_nextBtn->setVisible(next);
}

void BorvEmapView::UpdateEmapTraverseBtnPos()
{
    const int h = height();
    const int w = width();
    // Centred vertically at the left edge: a view 400 high and a button 60 high give y = 170. The
    // next button takes the same height at the right edge.
    const QPoint back(0, (h - m_backBtn->height()) / 2);
    const QPoint next(w - m_nextBtn->width(), (h - m_nextBtn->height()) / 2);
    if (m_backBtn->pos() != back) {
        m_backBtn->move(back);
    }
    if (m_nextBtn->pos() != next) {
        m_nextBtn->move(next);
    }
}

void BorvEmapView::showEvent(QShowEvent *event)
{
    BorvLiveviewView::showEvent(event);
    SetEmapTraverseBtnVisible(IsFocus());
}

void BorvEmapView::enterEvent(QEvent *event)
{
    BorvLiveviewView::enterEvent(event);
    SetEmapTraverseBtnVisible(IsFocus());
}

void BorvEmapView::leaveEvent(QEvent *event)
{
    BorvLiveviewView::leaveEvent(event);
    // Leaving hides both buttons even in a focused cell; they come back when the pointer enters
    // again.
    SetEmapTraverseBtnVisible(false);
}

void BorvEmapView::resizeEvent(QResizeEvent *event)
{
    BorvLiveviewView::resizeEvent(event);
    // A new size moves the right edge and the middle, so the buttons must be placed again. A
    // hidden view can wait, as showEvent does the same when it appears.
    if (!isHidden()) {
        SetEmapTraverseBtnVisible(true);
    }
}
