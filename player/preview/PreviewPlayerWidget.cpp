/*
 * Runs a window that plays one item, from the open request to the close. The opener searches a
 * per-app registry for a window with the same item and otherwise has one created, then
 * initialises, titles and plays it. Playing asks the server for the camera's record, and the reply
 * fills the media description given to the cell; speakers, groups and POS devices shown without a
 * camera skip that request. Server changes are written into the window's own copy of the item,
 * followed by a restart or a new title. A patrol tour runs beside this, driven by one checkable
 * button and one timer.
 */
#include "desktop/Privilege.h"
#include "player/preview/PreviewPlayerWidget.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimerEvent>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "desktop/JoystickLink.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/ManualRecStopRequest.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/preview/PreviewPatrolClock.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvLiveviewView.h"
#include "skin/Skin.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/sMediaInfo.h"
#include "widget/analytics/VATaskData.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/MainDialogBase.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/WindowLookups.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/analytics/VAUtils.h"

namespace PreviewPlayerWidgetFile {

constexpr int kDoorPanelWidth = 76;
constexpr int kPatrolBtnSize = 48;
constexpr int kPatrolBtnMargin = 6;
// Applies to windows without a tour; a tour uses its own stay time.
constexpr int kDefaultPatrolIntervalMs = 5000;
constexpr PRIV_OPER_SETTING kManualRecordingOper = Privilege::PRIV_OPER_MANUAL_RECORDING;

// The values index the array in Registry, so a new entry needs a larger array there.
enum REGISTRY
{
    REGISTRY_PLAIN = 0,
    REGISTRY_ALERT = 1,
    REGISTRY_ACT_RULE = 2,
};

// The lists hold plain pointers and own nothing. A window appends itself on construction and
// removes itself on closing and again on destruction, so a search does not return a deleted
// window.
QList<PreviewPlayerWidget *> &Registry(int registry)
{
    static QList<PreviewPlayerWidget *> lists[3];
    return lists[registry];
}

// The constructor maps the app it was given, while closing and destruction map GetType(). Both
// have to yield the same list, or the window would stay behind in the one it joined.
int RegistryOfApp(BORV_APP app)
{
    return app == APP_ALERT_PREVIEW_PLAYER ? REGISTRY_ALERT
           : app == APP_ACT_RULE_CAM_PREVIEW ? REGISTRY_ACT_RULE
                                             : REGISTRY_PLAIN;
}

// A new alert kind has to be added here, otherwise AppOfKind opens it as a plain preview and
// searches look for it in the plain list.
bool IsAlertKind(unsigned type)
{
    return type == PREVIEW_PLAYER_ALERT || type == PREVIEW_PLAYER_POS_ALERT || type == PREVIEW_PLAYER_IOMODULE_ALERT ||
           type == PREVIEW_PLAYER_VA_ALERT;
}

// The kind decides the app and the app decides the registry, so a search by kind reads the list
// that windows of that kind joined. Kind 5 gives the alert app and list 1, kind 11 the action-rule
// app and list 2, kind 3 the plain app and list 0.
BORV_APP AppOfKind(unsigned type)
{
    return IsAlertKind(type) ? APP_ALERT_PREVIEW_PLAYER
           : type == PREVIEW_PLAYER_ACT_RULE ? APP_ACT_RULE_CAM_PREVIEW
                                             : APP_PREVIEW_PLAYER;
}

int RegistryOfKind(unsigned type)
{
    return RegistryOfApp(AppOfKind(type));
}

VIEW_TYPE ViewTypeOfKind(unsigned type)
{
    switch (type) {
    case PREVIEW_PLAYER_PATROL:
        return VIEW_TYPE_PATROL_PREVIEW;
    case PREVIEW_PLAYER_DOOR:
        return VIEW_TYPE_DOOR_PREVIEW;
    case PREVIEW_PLAYER_POS:
    case PREVIEW_PLAYER_POS_ALERT:
        return VIEW_TYPE_POS_PREVIEW;
    case PREVIEW_PLAYER_INTERCOM:
        return VIEW_TYPE_INTERCOM_PREVIEW;
    case PREVIEW_PLAYER_IPSPEAKER:
        return VIEW_TYPE_SPEAKER_PREVIEW;
    case PREVIEW_PLAYER_IPSPEAKER_GRP:
        return VIEW_TYPE_SPEAKER_GROUP_PREVIEW;
    case PREVIEW_PLAYER_VA_TASK:
    case PREVIEW_PLAYER_VA_ALERT:
        return VIEW_TYPE_IVA_PREVIEW;
    default:
        return VIEW_TYPE_PREVIEW;
    }
}

// The patrol flag wins over the kind, because the rest of the code recognises a tour by isPatrol
// and not by the type.
QString KindWord(unsigned type, bool patrol)
{
    if (patrol) {
        return StrTable::LoadStr(StrTable::camera_camera_patrol);
    }
    switch (type) {
    case PREVIEW_PLAYER_DOOR:
        return StrTable::LoadStr(StrTable::axis_access_controller_door);
    case PREVIEW_PLAYER_POS:
    case PREVIEW_PLAYER_POS_ALERT:
        return StrTable::LoadStr(StrTable::transactions_transactions);
    case PREVIEW_PLAYER_INTERCOM:
        return StrTable::LoadStr(StrTable::camera_intercom_camera);
    case PREVIEW_PLAYER_IOMODULE:
    case PREVIEW_PLAYER_IOMODULE_ALERT:
        return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
    case PREVIEW_PLAYER_IPSPEAKER:
        return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker);
    case PREVIEW_PLAYER_IPSPEAKER_GRP:
        return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_group);
    case PREVIEW_PLAYER_VA_TASK:
    case PREVIEW_PLAYER_VA_ALERT:
        return StrTable::LoadStr(StrTable::video_analytics_video_analytics);
    default:
        return StrTable::LoadStr(StrTable::vtry_common_common_camera);
    }
}

bool IsPosKind(unsigned type)
{
    return type == PREVIEW_PLAYER_POS || type == PREVIEW_PLAYER_POS_ALERT;
}

bool IsVaKind(unsigned type)
{
    return type == PREVIEW_PLAYER_VA_TASK || type == PREVIEW_PLAYER_VA_ALERT;
}

// Kinds whose title keeps the caller's name rather than the camera's.
bool KeepsOwnName(unsigned type)
{
    // Read in two places: ReadyToPlay chooses the info-bar title by it, and SlotUpdateCamInfo
    // decides whether a camera update may replace the stored name.
    return IsPosKind(type) || type == PREVIEW_PLAYER_IOMODULE || type == PREVIEW_PLAYER_IOMODULE_ALERT ||
           type == PREVIEW_PLAYER_VA_TASK;
}

// The same item as param: the fields the kind asked for are compared; an id of 0 or less never
// matches.
bool SameItem(const PreviewPlayerParam &open, const PreviewPlayerParam &param)
{
    // GetPreviewer passes windows of one registry only, so a POS preview and a POS alert of the
    // same device are not compared with each other here.
    switch (param.type) {
    case PREVIEW_PLAYER_DOOR:
        return param.doorId > 0 && open.doorId == param.doorId;
    case PREVIEW_PLAYER_POS:
    case PREVIEW_PLAYER_POS_ALERT:
        return param.posIdOnHost > 0 && open.posIdOnHost == param.posIdOnHost;
    case PREVIEW_PLAYER_IPSPEAKER:
        // A group whose primary speaker is this one is another item.
        return param.speakerIdOnHost > 0 && open.speakerIdOnHost == param.speakerIdOnHost && open.speakerGrpId == 0;
    case PREVIEW_PLAYER_IPSPEAKER_GRP:
        return param.speakerGrpId > 0 && open.speakerGrpId == param.speakerGrpId;
    case PREVIEW_PLAYER_VA_TASK:
    case PREVIEW_PLAYER_VA_ALERT:
        return param.vaTaskId > 0 && open.vaTaskId == param.vaTaskId;
    default:
        // Camera, intercom and I/O module windows share the plain list and may show the same
        // camera, so the type is compared as well. The module and port keep inputs apart: an alert
        // for camera 7, module 3, port 1 does not match an open one for camera 7, module 3, port
        // 2.
        return param.camIdOnHost > 0 && open.type == param.type && open.camIdOnHost == param.camIdOnHost &&
               open.isPatrol == param.isPatrol && open.ioModuleId == param.ioModuleId &&
               open.diPortIdx == param.diPortIdx;
    }
}

QSize PreviewSize()
{
    const Skin *skin = GetSkinInstance();
    return skin ? skin->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_PREVIEW) : QSize();
}

// Borrowed, not owned: the clock has to outlive its use by the windows, until another one or null
// is set.
PreviewPatrolClock *g_patrolClock = nullptr;

// Looked up on each start and kill, so a clock swapped during a tour would be asked to kill a
// timer that it did not start. Change the clock only while no tour runs.
PreviewPatrolClock *PatrolClock()
{
    return g_patrolClock ? g_patrolClock : PreviewPatrolClock::GetDefault();
}

void ReloadJoystickView(QWidget *view)
{
    if (JoystickLink::Control *joystick = JoystickLink::GetControl()) {
        joystick->ReloadActiveView(view);
    }
}

// Whether the source list holds the speaker with this id on the host.
bool IsSpeakerListed(int speakerIdOnHost)
{
    // An id of 0 or less and a missing source list both count as not listed, which makes Play show
    // the deleted mask instead of starting the speaker.
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources && speakerIdOnHost > 0 && sources->GetIpSpeakerInfo(-1, speakerIdOnHost, 0).id > 0;
}

}  // namespace PreviewPlayerWidgetFile

using namespace PreviewPlayerWidgetFile;

// The state of one window. The param member is the window's own copy and changes during its life:
// replies and pushes write the server, camera and name back into it, and a restart plays from
// those values.
class PreviewPlayerWidget::Private
{
public:
    BorvLiveviewView *view = nullptr;
    QPushButton *patrolBtn = nullptr;
    BorvListener *resizeListener = nullptr;
    PreviewPlayerParam param;
    // The GetInfo request in flight, 0 when there is none. Play aborts the earlier request before
    // it sends another, so one id is enough.
    int camReqId = 0;
    // Milliseconds between two presets.
    int patrolInterval = 0;
    int presetCount = 0;
    // Counted from 0; the tour ends when it reaches presetCount.
    int presetIndex = 0;
    // 0 while no tour runs; timerEvent uses it to tell the tour's ticks from those of other
    // timers.
    int patrolTimerId = 0;

    // Clearing the id makes a second call do nothing. That matters because the button,
    // ResetParameter and closing may each end the same tour.
    void KillPatrolTimer(QObject *window)
    {
        if (patrolTimerId != 0) {
            PatrolClock()->Kill(window, patrolTimerId);
            patrolTimerId = 0;
        }
    }
    void AbortCamRequest()
    {
        if (camReqId > 0) {
            AbortReq(camReqId);
        }
        camReqId = 0;
    }
    BorvPlayer *Player() const { return view ? view->GetPlayer() : nullptr; }
    void ShowMask(MASK_HINT_TYPE mask) const
    {
        if (BorvPlayer *player = Player()) {
            player->ShowMask(mask);
        }
    }
};

// ---- Construction and the registries ----

PreviewPlayerWidget::PreviewPlayerWidget(int serverId, ScreenBaseIf *screen, BORV_APP app)
    : BorvAppWindow(app, serverId, screen, WINDOW_MARGIN_BORDER), BorvViewContainer(this), d(new Private)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(app));
    setMinimumSize(PreviewSize());
    ClearWindowFlag(WINDOW_FLAG_APP_STATE);
    // The window is in the list before Init has filled its param. Its ids are still 0 then, and
    // SameItem matches only ids above 0, so a search cannot pick a half-built window.
    Registry(RegistryOfApp(app)).append(this);
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        // With this as the context object, Qt drops the connection when the window is destroyed,
        // so the lambda is not called on a dead pointer.
        connect(tasks, &TaskQueueMgr::SigUpdateCamera, this,
                [this](QString idList, int) { SlotUpdateCamInfo(idList); });
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        // Only the command matters: the stores have read the data by now.
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, [this](WEBSOCKET_MSG_CMD command, Json::Value) {
            if (command == WS_CMD_POS_UPDATE) {
                UpdatePosInfo();
            } else if (command == WS_CMD_IP_SPEAKER_UPDATE) {
                UpdateSpeakerInfo();
            } else if (command == WS_CMD_IP_SPEAKER_GRP_UPDATE) {
                UpdateSpeakerGrpInfo();
            }
        });
    }
}

PreviewPlayerWidget::~PreviewPlayerWidget()
{
    // A window deleted without closing (the main dialog going) leaves no stale entry behind.
    Registry(RegistryOfApp(GetType())).removeAll(this);
    // After a normal close the id is already 0. This covers a window deleted while its request is
    // pending, whose callback is bound to this object.
    d->AbortCamRequest();
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        status->UnregisterClient(this);
    }
}

// A new window needs Init, RetranslateUi and Play in this order: Init copies the item and builds
// the cell, the title is written to that cell, and Play returns at once without it. A reused
// window goes on playing with its own parameters; apart from a tour, nothing of the new request is
// taken over, not even a different name.
void PreviewPlayerWidget::OpenPreviewerWin(QWidget *parent, PreviewPlayerParam param)
{
    PreviewPlayerWidget *window = GetPreviewer(param);
    if (!window) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return;
        }
        // The new window is requested for the screen under the mouse cursor; without a main dialog
        // a null screen is passed on.
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        // The cast gives null both when nothing was created and when the result is no preview
        // window; the request is then dropped.
        window = qobject_cast<PreviewPlayerWidget *>(windows->CreateApp(
            screen, AppOfKind(param.type), static_cast<int>(param.appServerId), parent));
        if (!window) {
            return;
        }
        window->Init(param);
        window->RetranslateUi();
        window->Play();
    }
    if (param.isPatrol) {
        // A reused window takes the new tour too.
        window->UpdatePatrolInfo(param.patrol);
        window->RetranslateUi();
    }
    window->Show(nullptr);
}

// Only the registry of the requested kind is searched, so an alert never reuses a plain preview of
// the same camera. The first match wins.
PreviewPlayerWidget *PreviewPlayerWidget::GetPreviewer(const PreviewPlayerParam &param)
{
    for (PreviewPlayerWidget *window : GetPreviewerList(param.type)) {
        if (SameItem(window->d->param, param)) {
            return window;
        }
    }
    return nullptr;
}

// Returned by value, so a caller can close windows while walking the result although closing
// removes them from the registry.
QList<PreviewPlayerWidget *> PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_TYPE type)
{
    return Registry(RegistryOfKind(type));
}

// The plain registry mixes cameras, doors, speakers and other items, so its windows are filtered
// by their stored type.
QList<PreviewPlayerWidget *> PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_TYPE type)
{
    QList<PreviewPlayerWidget *> out;
    for (PreviewPlayerWidget *window : GetPreviewerList(type)) {
        if (window->d->param.type == type) {
            out.append(window);
        }
    }
    return out;
}

int PreviewPlayerWidget::GetMaxInstance()
{
    const Skin *skin = GetSkinInstance();
    return skin ? skin->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT) : 0;
}

// Applies to all preview windows of the process; null goes back to the default source.
void PreviewPlayerWidget::SetPatrolClock(PreviewPatrolClock *clock)
{
    g_patrolClock = clock;
}

// ---- Accessors ----

BorvLiveviewView *PreviewPlayerWidget::GetView() const
{
    return d->view;
}

const PreviewPlayerParam &PreviewPlayerWidget::GetParam() const
{
    return d->param;
}

QPushButton *PreviewPlayerWidget::GetPatrolButton() const
{
    return d->patrolBtn;
}

int PreviewPlayerWidget::GetCamRequestId() const
{
    return d->camReqId;
}

int PreviewPlayerWidget::GetPatrolInterval() const
{
    return d->patrolInterval;
}

int PreviewPlayerWidget::GetPresetCount() const
{
    return d->presetCount;
}

int PreviewPlayerWidget::GetPresetIndex() const
{
    return d->presetIndex;
}

int PreviewPlayerWidget::GetPatrolTimerId() const
{
    return d->patrolTimerId;
}

// ---- Building ----

void PreviewPlayerWidget::Init(const PreviewPlayerParam &param)
{
    // The copy has to come first, because ResetParameter reads the tour from it and InitUi the
    // kind of cell.
    d->param = param;
    const unsigned type = d->param.type;
    if (type == PREVIEW_PLAYER_DOOR || type == PREVIEW_PLAYER_INTERCOM) {
        // Those cells show a side panel.
        setMinimumSize(PreviewSize() + QSize(kDoorPanelWidth, 0));
    }
    // Sets the preset count and interval before InitUi creates the patrol button that can start a
    // tour.
    ResetParameter();
    InitUi();
    if (!IsVaKind(type)) {
        return;
    }
    // A task with its server set is fed by the task store of its opener, other tasks by the
    // client's own analytics list. In both branches the first update is called by hand, since the
    // signals report only later changes.
    if (d->param.camServerId != 0) {
        if (auto *data = qobject_cast<VATaskData *>(d->param.vaTaskData.data())) {
            SlotVAUpdateFromData(true);
            connect(data, &VATaskData::SigRefreshDone, this, &PreviewPlayerWidget::SlotVAUpdateFromData);
        }
        return;
    }
    if (BorvIvaInfo *tasks = GlobalStore::GetIvaInfo()) {
        SlotVAUpdateFromInfo(d->param.vaTaskId, tasks->GetTaskJson(d->param.vaTaskId));
        connect(tasks, &BorvIvaInfo::SigIvaTaskChanged, this, &PreviewPlayerWidget::SlotVAUpdateFromInfo);
        // A removal takes the same path as a change, with a null record in place of the task.
        connect(tasks, &BorvIvaInfo::SigIvaTaskRemoved, this,
                [this](int taskId) { SlotVAUpdateFromInfo(taskId, Json::Value()); });
    }
}

void PreviewPlayerWidget::InitUi()
{
    BorvBaseView *cell = BorvBaseView::CreateView(ViewTypeOfKind(d->param.type), this);
    d->view = qobject_cast<BorvLiveviewView *>(cell);
    // The window then stays without a cell: d->view is null, which Play, Stop and RetranslateUi
    // test before using it.
    if (!d->view) {
        VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_ERROR, "Created preview player cannot be cast to liveview view");
        delete cell;
        return;
    }
    d->view->SetFixedAspectRatio(true);
    connect(d->view, &BorvLiveviewView::SigLogPanelWidthChanged, this, &PreviewPlayerWidget::SlotPanelWidthChanged);
    // The button is a child of the cell and so can be made only once the cell exists.
    if (d->param.isPatrol) {
        InitPatrolBtn();
    }
    AddContent(d->view);
}

void PreviewPlayerWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    const unsigned type = d->param.type;
    QString title;
    // An action-rule window has a fixed title. Others join a prefix and the kind word, so a kind 8
    // alert gets the alert prefix, a dash and the I/O module word.
    if (GetType() == APP_ACT_RULE_CAM_PREVIEW) {
        title = StrTable::LoadStr(StrTable::action_rule_cam_act_preview_title);
    } else {
        const QString prefix = GetType() == APP_ALERT_PREVIEW_PLAYER ? StrTable::LoadStr(StrTable::liveview_alert_preview)
                                                                     : StrTable::LoadStr(StrTable::camera_camera_preview);
        title = prefix + QStringLiteral(" - ") + KindWord(type, d->param.isPatrol);
    }
    SetTitle(title);
    // The tooltip adds the item's name, which tells two windows of the same kind apart.
    SetIconTooltip(title + QStringLiteral(" - ") + d->param.name);
    if (d->view) {
        d->view->SetInfoBarTitle(d->param.name, QString());
        d->view->ShowInfoBar(true);
    }
}

// Does for an already created window what OpenPreviewerWin does for one it creates, in the same
// order. Only a camera id and a title are read, so the result is a plain camera preview.
void PreviewPlayerWidget::LaunchCustom(const Json::Value &launch)
{
    const Json::Value &param = VTRYJson::MemberOrNull(launch, "param");
    PreviewPlayerParam preview;
    preview.camIdOnHost = JsonIn(param, "camId", 0);
    preview.name = QString::fromStdString(JsonIn(param, "title", ""));
    preview.appServerId = static_cast<unsigned>(GetCrvId());
    Init(preview);
    RetranslateUi();
    Play();
}

// ---- Kept for the next sign-in ----

Json::Value PreviewPlayerWidget::KeptItem(const PreviewPlayerParam &param)
{
    // Alert and action-rule previews belong to their event; a tour and an analytics preview of
    // the analytics app hold state of their opener.
    if (RegistryOfKind(param.type) != RegistryOfKind(PREVIEW_PLAYER_DEFAULT) || param.isPatrol ||
        param.type == PREVIEW_PLAYER_PATROL || param.vaTaskData) {
        // Null tells AppendAppParams to write nothing.
        return Json::Value();
    }
    // Each key is read back under the same name in ReadKeptItem, so a new field has to be added to
    // both or it returns as its default. The window's server and the preset buttons are left out:
    // Restore takes the server from the window, and the buttons apply to the first start only.
    Json::Value kept(Json::objectValue);
    kept["kind"] = static_cast<unsigned>(param.type);
    kept["camServerId"] = param.camServerId;
    kept["camIdOnHost"] = param.camIdOnHost;
    kept["camIdOnRec"] = param.camIdOnRec;
    kept["doorId"] = param.doorId;
    kept["posServerId"] = param.posServerId;
    kept["posIdOnHost"] = param.posIdOnHost;
    kept["posIdOnRec"] = param.posIdOnRec;
    kept["speakerServerId"] = param.speakerServerId;
    kept["speakerIdOnHost"] = param.speakerIdOnHost;
    kept["speakerIdOnRec"] = param.speakerIdOnRec;
    kept["speakerGrpId"] = param.speakerGrpId;
    kept["pairedCamEnabled"] = param.pairedCamEnabled;
    kept["liveviewAudioSource"] = param.liveviewAudioSource;
    kept["ioModuleId"] = param.ioModuleId;
    kept["diPortIdx"] = param.diPortIdx;
    kept["vaTaskId"] = param.vaTaskId;
    kept["streamProfile"] = param.streamProfile;
    kept["name"] = param.name.toStdString();
    return kept;
}

// The item is read into a local value and copied out at the end, so *param is unchanged whenever
// the result is false.
bool PreviewPlayerWidget::ReadKeptItem(const Json::Value &kept, PreviewPlayerParam *param)
{
    if (!kept.isObject()) {
        return false;
    }
    const unsigned kind = JsonIn(kept, "kind", 0u);
    // The range is checked before the number is cast to the enum. The registry test then refuses
    // kinds 2, 5, 8, 11 and 13 and the last test kind 1, which are kinds that KeptItem does not
    // write either.
    if (kind > PREVIEW_PLAYER_VA_ALERT ||
        RegistryOfKind(kind) != RegistryOfKind(PREVIEW_PLAYER_DEFAULT) || kind == PREVIEW_PLAYER_PATROL) {
        return false;
    }
    PreviewPlayerParam read;
    read.type = static_cast<PREVIEW_PLAYER_TYPE>(kind);
    read.camServerId = JsonIn(kept, "camServerId", 0u);
    read.camIdOnHost = JsonIn(kept, "camIdOnHost", 0);
    read.camIdOnRec = JsonIn(kept, "camIdOnRec", 0);
    read.doorId = JsonIn(kept, "doorId", 0);
    read.posServerId = JsonIn(kept, "posServerId", 0u);
    read.posIdOnHost = JsonIn(kept, "posIdOnHost", 0);
    read.posIdOnRec = JsonIn(kept, "posIdOnRec", 0u);
    read.speakerServerId = JsonIn(kept, "speakerServerId", 0u);
    read.speakerIdOnHost = JsonIn(kept, "speakerIdOnHost", 0);
    read.speakerIdOnRec = JsonIn(kept, "speakerIdOnRec", 0u);
    read.speakerGrpId = JsonIn(kept, "speakerGrpId", 0);
    read.pairedCamEnabled = JsonIn(kept, "pairedCamEnabled", false);
    read.liveviewAudioSource = JsonIn(kept, "liveviewAudioSource", 0u);
    read.ioModuleId = JsonIn(kept, "ioModuleId", 0u);
    read.diPortIdx = JsonIn(kept, "diPortIdx", 0u);
    read.vaTaskId = JsonIn(kept, "vaTaskId", 0);
    // Falls back to 1 and not 0, matching the default in PreviewPlayerParam.
    read.streamProfile = JsonIn(kept, "streamProfile", 1u);
    // A title is a label, not a document: at most a line's worth of it.
    read.name = QString::fromStdString(JsonIn(kept, "name", "")).left(256);
    *param = read;
    return true;
}

// Restore looks for the same "preview" member. For an item that is not kept, params stays as it
// was.
void PreviewPlayerWidget::AppendAppParams(Json::Value &params)
{
    const Json::Value kept = KeptItem(d->param);
    if (!kept.isNull()) {
        params["preview"] = kept;
    }
}

void PreviewPlayerWidget::Restore(const Json::Value &params)
{
    PreviewPlayerParam param;
    // Without a readable item the method returns before Init, so no cell is built and nothing
    // plays.
    if (!ReadKeptItem(VTRYJson::MemberOrNull(params, "preview"), &param)) {
        return;
    }
    param.appServerId = static_cast<unsigned>(GetCrvId());
    Init(param);
    RetranslateUi();
    Play();
}

// ---- Playing ----

void PreviewPlayerWidget::Play()
{
    // The special cases come first: a speaker missing from the list, a speaker alone, a group
    // alone, and a POS device without a camera. Everything else, including a speaker or group with
    // its paired camera, requests the camera's record and continues in ReadyToPlay. The list check
    // has to precede the other speaker case, or an unlisted speaker would be started.
    if (!d->view) {
        return;
    }
    PreviewPlayerParam &param = d->param;
    const unsigned type = param.type;
    if (type == PREVIEW_PLAYER_IPSPEAKER && !IsSpeakerListed(param.speakerIdOnHost)) {
        // Gone from the server (or not pushed yet): nothing will ever answer for it, so the
        // preview says so; the push that brings it back restarts the preview.
        d->AbortCamRequest();
        d->view->StopVideo();
        d->ShowMask(MASK_CAM_DELETED);
        return;
    }
    // A speaker alone needs no camera record, so its media is built from the source list and
    // played without waiting for the server.
    if (type == PREVIEW_PLAYER_IPSPEAKER && !param.pairedCamEnabled) {
        sMediaInfo media;
        media.websocket = true;
        BuildIpSpeakerMediaInfo(media);
        d->view->PlayVideo(media);
        d->ShowMask(MASK_LOADING);
        ReloadJoystickView(d->view);
        RegisterCamStatusClient();
        return;
    }
    if (type == PREVIEW_PLAYER_IPSPEAKER_GRP && !param.pairedCamEnabled) {
        sMediaInfo media;
        media.websocket = true;
        BuildIpSpeakerGrpMediaInfo(media);
        d->view->PlayVideo(media);
        return;
    }
    if (IsPosKind(type) && param.camIdOnHost < 1 && param.posIdOnHost > 0) {
        // A POS device without a camera: its transactions only.
        param.camIdOnRec = 0;
        // The camera id was cleared above because RegisterCamStatusClient, called at the end of
        // this branch, follows a camera for any id above 0.
        sMediaInfo media;
        media.websocket = true;
        media.serverId = static_cast<int>(param.camServerId);
        media.cameraId = 0;
        media.itemType = LAYOUT_ITEM_POS;
        media.lvInfo.itemId = static_cast<int>(param.posIdOnRec);
        d->view->PlayVideo(media);
        ReloadJoystickView(d->view);
        RegisterCamStatusClient();
        return;
    }
    VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_INFO, "Play cam id = [%d]", param.camIdOnHost);
    d->ShowMask(MASK_LOADING);
    // A restart can come while the previous answer is still due. Dropping that request keeps an
    // outdated record from being played over the new one.
    d->AbortCamRequest();
    Json::Value request(Json::objectValue);
    request["cameraIds"] = std::to_string(param.camIdOnHost);
    for (const char *flag : {"basic", "streamInfo", "optimize", "ptz", "camAppInfo", "blGetMulticastInfo"}) {
        request[flag] = true;
    }
    request["camStm"] = 1;
    // The id is stored so that a restart, closing or destruction can abort the call; ReadyToPlay
    // clears it when the answer arrives.
    d->camReqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, request,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<PreviewPlayerWidget>(
                                 this, &PreviewPlayerWidget::ReadyToPlay)));
    // An id of 0 or less is taken as a failed send. The loading mask set above is replaced here,
    // as no answer is expected that would do it.
    if (d->camReqId <= 0) {
        d->camReqId = 0;
        d->ShowMask(MASK_CAM_DISCONNECTED);
    }
}

// Continues Play once the server has answered. The record fills the media description, the kind
// then adjusts it, and the cell plays the result.
void PreviewPlayerWidget::ReadyToPlay(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared before any return, so that a later abort does not name a request that is already
    // finished.
    d->camReqId = 0;
    if (!d->view) {
        return;
    }
    sMediaInfo media;
    // A failed request, or a reply without the camera's record, leaves the camera unreachable.
    if (!success || !ParseMediaInfoFromInfoV8(data, media)) {
        d->ShowMask(MASK_CAM_DISCONNECTED);
        return;
    }
    PreviewPlayerParam &param = d->param;
    const unsigned type = param.type;
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        // The source list's deleted flag overrides the status parsed from the reply.
        if (sources->GetCamInfo(-1, param.camIdOnHost, 0, 0).deleted) {
            media.lvInfo.status = 2;
        }
    }
    // Live streams come over the media websocket, as in the live view's cells.
    media.websocket = true;
    QString title = media.cameraName;
    // Written before the switch because the speaker and group builders read these ids from param,
    // not from the reply. Status registration at the end needs them too: it works with the id on
    // the camera's own server, while the request used the id on the host.
    param.camServerId = static_cast<unsigned>(media.serverId);
    param.camIdOnRec = media.cameraId;
    switch (type) {
    case PREVIEW_PLAYER_DOOR:
        media.lvInfo.itemId = param.doorId;
        // What the server lets this user do with the door, never more.
        media.lvInfo.operationPriv = ParseDoorOperationPrivFromInfoV8(data, param.doorId);
        break;
    case PREVIEW_PLAYER_POS:
    case PREVIEW_PLAYER_POS_ALERT:
        media.itemType = LAYOUT_ITEM_POS;
        media.lvInfo.itemId = static_cast<int>(param.posIdOnRec);
        break;
    case PREVIEW_PLAYER_IPSPEAKER:
        BuildIpSpeakerMediaInfo(media);
        break;
    case PREVIEW_PLAYER_IPSPEAKER_GRP:
        BuildIpSpeakerGrpMediaInfo(media);
        break;
    case PREVIEW_PLAYER_VA_TASK:
    case PREVIEW_PLAYER_VA_ALERT:
        // The item becomes the task, while serverId and cameraId in the media still name the
        // camera that supplies the picture.
        media.itemType = LAYOUT_ITEM_IVA_TASK;
        media.lvInfo.itemId = param.vaTaskId;
        media.lvInfo.analyticsTask = true;
        media.lvInfo.liveBuffering = true;
        media.lvInfo.liveBufferingSec = 1;
        media.lvInfo.taskStreamProfile = static_cast<int>(param.streamProfile);
        break;
    default:
        break;
    }
    // For example, an I/O module preview named "Gate" that shows camera "Yard" keeps "Gate" in its
    // info bar, while a plain camera preview shows "Yard".
    if (KeepsOwnName(type)) {
        title = param.name;
    }
    // Taken before playback starts and given back in Stop.
    GpuUtils::Occupy(d->view, media, false, 1);
    d->view->PlayVideo(media);
    d->view->SetInfoBarTitle(title, QString());
    d->view->SetFocus(true, true);
    if (BorvOsdPanel *osd = d->view->GetOsdPanel()) {
        osd->SetPreClickBtnSet(param.preClickBtns);
    }
    // Emptied after the first start, so a restart does not switch the same buttons on again.
    param.preClickBtns.clear();
    ReloadJoystickView(d->view);
    // Comes last, when param holds the server and camera id from the reply.
    RegisterCamStatusClient();
}

// Ends playback only. A pending request and the status registration stay, so SlotClose ends those
// itself, and Play replaces them on a restart.
void PreviewPlayerWidget::Stop()
{
    if (d->view) {
        d->view->StopVideo();
        GpuUtils::Release(d->view);
    }
}

// Stopping first releases the GPU share before the next start takes one. The title is rebuilt in
// between because callers may have changed the name.
void PreviewPlayerWidget::RestartPlay()
{
    Stop();
    RetranslateUi();
    Play();
}

void PreviewPlayerWidget::BuildIpSpeakerMediaInfo(sMediaInfo &media)
{
    const PreviewPlayerParam &param = d->param;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    // Has to run before the assignments below overwrite serverId and cameraId: when called from
    // ReadyToPlay, these still name the paired camera.
    const BorvDevInfo camera = sources->GetCamInfo(media.serverId, 0, media.cameraId, 0);
    const BorvIpSpeakerInfo speaker =
        sources->GetIpSpeakerInfo(static_cast<int>(param.speakerServerId), param.speakerIdOnHost, 0);
    // There are three outcomes. With pairing on, camera status 1 and audio source 0, the sound
    // settings come from the speaker. With another audio source, the audio fields stay as the
    // camera's record set them. With pairing off or any other camera status, the item plays as
    // speaker only, with the speaker's sound.
    if (param.pairedCamEnabled && camera.camStatus == 1) {
        if (param.liveviewAudioSource == 0) {
            media.hasAudio = true;
            media.g726LE = speaker.g726Le;
        }
    } else {
        media.lvInfo.speakerOnly = true;
        media.hasAudio = true;
        media.g726LE = speaker.g726Le;
    }
    // From here on the media names the speaker's server, together with the camera's id from param.
    media.serverId = static_cast<int>(param.speakerServerId);
    media.cameraId = param.camIdOnRec;
    media.audioOut = true;
    media.itemType = LAYOUT_ITEM_IPSPEAKER;
    media.lvInfo.speakerLiveAudioSrc = static_cast<int>(param.liveviewAudioSource);
    media.lvInfo.pairedSpeakerEnabled = param.pairedCamEnabled;
    // The speaker's paired camera streams with it (the player's speaker-only choice reads this).
    media.lvInfo.speakerHasCamera = param.pairedCamEnabled && param.camIdOnRec > 0;
    media.lvInfo.status = camera.camStatus;
    media.lvInfo.speakerId = param.speakerIdOnHost;
    media.lvInfo.speakerIdOnRec = static_cast<int>(param.speakerIdOnRec);
    media.lvInfo.speakerServerId = static_cast<int>(param.speakerServerId);
    media.deviceType = 512;
}

void PreviewPlayerWidget::BuildIpSpeakerGrpMediaInfo(sMediaInfo &media)
{
    const PreviewPlayerParam &param = d->param;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // Read before serverId and cameraId are replaced below. Unlike the single speaker, a missing
    // source list does not end the method: the status then comes from a default record and the
    // other fields are still filled.
    const BorvDevInfo camera = sources ? sources->GetCamInfo(media.serverId, 0, media.cameraId, 0) : BorvDevInfo();
    media.serverId = static_cast<int>(param.camServerId);
    media.itemType = LAYOUT_ITEM_IPSPEAKER_GRP;
    media.cameraId = param.camIdOnRec;
    media.lvInfo.speakerId = param.speakerIdOnHost;
    media.lvInfo.speakerIdOnRec = static_cast<int>(param.speakerIdOnRec);
    media.lvInfo.speakerServerId = static_cast<int>(param.speakerServerId);
    media.lvInfo.pairedSpeakerEnabled = param.pairedCamEnabled;
    media.lvInfo.speakerHasCamera = param.pairedCamEnabled && param.camIdOnRec > 0;
    media.lvInfo.status = camera.camStatus;
    // Output stays off while the group has no primary speaker, that is, while the id is 0.
    media.audioOut = param.speakerIdOnHost > 0;
    media.hasAudio = false;
    media.deviceType = 512;
    media.lvInfo.itemId = param.speakerGrpId;
}

// ---- Status and server changes ----

void PreviewPlayerWidget::RegisterCamStatusClient()
{
    // Each successful start comes through here again. Without dropping the earlier registration,
    // the slot would be connected twice and run twice for one status change.
    UnregisterCamStatusClient();
    CamStatusMgr *status = CamStatusMgr::GetInstance();
    if (!status) {
        return;
    }
    connect(status, &CamStatusMgr::SigCamStatusChanged, this, &PreviewPlayerWidget::SlotUpdateCamStatus);
    const PreviewPlayerParam &param = d->param;
    QSet<ItemIdentifier> items;
    // The id test keeps a speaker or POS device without a camera from being followed as camera 0.
    // A POS preview with camera 4 and device 9 on server 2 registers two items; without the camera
    // it registers the device alone.
    if (param.camIdOnRec > 0) {
        status->RegisterCrvInfo(static_cast<int>(param.camServerId));
        items.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, param.camIdOnRec, static_cast<int>(param.camServerId)));
    }
    if (IsPosKind(param.type)) {
        status->RegisterCrvInfo(static_cast<int>(param.posServerId));
        items.insert(ItemIdentifier(LAYOUT_ITEM_POS, static_cast<int>(param.posIdOnRec),
                                    static_cast<int>(param.posServerId)));
    }
    if (param.type == PREVIEW_PLAYER_IPSPEAKER) {
        status->RegisterCrvInfo(static_cast<int>(param.speakerServerId));
        items.insert(ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, static_cast<int>(param.speakerIdOnRec),
                                    static_cast<int>(param.speakerServerId)));
    }
    status->RegisterClient(this, items, nullptr);
}

void PreviewPlayerWidget::UnregisterCamStatusClient()
{
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        // Removes all connections from the status manager to this window, whatever the signal or
        // slot.
        disconnect(status, nullptr, this, nullptr);
        status->UnregisterClient(this);
    }
}

// Runs for each item registered with the status manager, and is called directly by
// SlotVAUpdateFromInfo with the status of an analytics task. The cell gets all of them; the patrol
// button is more selective.
void PreviewPlayerWidget::SlotUpdateCamStatus(CameraStatusInfo Status)
{
    if (!d->view) {
        return;
    }
    d->view->UpdateCamStatus(Status);
    ReloadJoystickView(d->view);
    // Only the camera's own status moves the patrol button: another item's must not end a tour.
    const ItemIdentifier camera(LAYOUT_ITEM_CAMERA, d->param.camIdOnRec, static_cast<int>(d->param.camServerId));
    if (Status.key.IsSameDevice(camera)) {
        UpdatePatrolButton(Status.connStatus);
    }
}

void PreviewPlayerWidget::SlotUpdateCamInfo(QString strCamIdList)
{
    const QString id = QString::number(d->param.camIdOnHost);
    // Whole entries are compared, so id 1 does not match the list "12,31" as a plain text search
    // would.
    if (!strCamIdList.split(QLatin1Char(','), Qt::KeepEmptyParts).contains(id)) {
        return;
    }
    if (!KeepsOwnName(d->param.type)) {
        if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
            d->param.name = sources->GetCamName(d->param.camIdOnHost);
        }
    }
    // Playing again requests the camera's record anew, so changed settings reach the cell.
    RestartPlay();
}

void PreviewPlayerWidget::UpdatePosInfo()
{
    PreviewPlayerParam &param = d->param;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!IsPosKind(param.type) || !sources) {
        return;
    }
    const BorvPosInfo pos = sources->GetPosInfo(static_cast<int>(param.posServerId), param.posIdOnHost, 0);
    // The push does not say which device changed, so every POS window comes here. With the same
    // server and paired camera it returns without interrupting the picture.
    if (pos.crvId == static_cast<int>(param.posServerId) && pos.pairedCamId == param.camIdOnRec) {
        return;
    }
    // The pairing holds the camera's id on its own server, but Play requests by host id, so it is
    // translated. A result below 1 sends Play to the branch that shows transactions only.
    param.camIdOnHost = sources->GetCamIdOnHost(pos.crvId, pos.pairedCamId);
    param.camServerId = static_cast<unsigned>(pos.crvId);
    param.camIdOnRec = pos.pairedCamId;
    param.name = pos.name;
    RestartPlay();
}

void PreviewPlayerWidget::UpdateSpeakerInfo()
{
    PreviewPlayerParam &param = d->param;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (param.type != PREVIEW_PLAYER_IPSPEAKER || !sources) {
        return;
    }
    const BorvIpSpeakerInfo speaker =
        sources->GetIpSpeakerInfo(static_cast<int>(param.speakerServerId), param.speakerIdOnHost, 0);
    if (speaker.id <= 0) {
        // Gone from the list (deleted on the server): said once; the title keeps its name.
        const BorvPlayer *player = d->Player();
        // The restart lets Play run its own list check and put up the deleted mask. Once that mask
        // is showing, further pushes change nothing, so the window does not restart again and
        // again.
        if (!player || player->GetMaskHintType() != MASK_CAM_DELETED) {
            RestartPlay();
        }
        return;
    }
    const unsigned server = static_cast<unsigned>(qMax(0, speaker.ownerCrvId));
    const int owner = static_cast<int>(server);
    // The paired camera only when the list holds it and the user may watch it live, as when the
    // preview was opened; any other push would otherwise bring the camera in (and restart).
    const bool live = speaker.pairedCamId > 0 && sources->GetCamInfo(owner, 0, speaker.pairedCamId, 0).id > 0 &&
                      BorvSrcList::IsCamLvAble(owner, 0, speaker.pairedCamId);
    // 0 stands for no usable camera; it is compared with, and later stored in, camIdOnRec.
    const int camera = live ? speaker.pairedCamId : 0;
    // The mask is part of the comparison: a speaker that comes back with the same data as before
    // still has to restart, or the deleted mask would stay. A missing player leads to a restart
    // too.
    if (speaker.pairedCamEnabled == param.pairedCamEnabled &&
        speaker.liveviewAudioSource == static_cast<int>(param.liveviewAudioSource) && camera == param.camIdOnRec &&
        speaker.name == param.name && server == param.speakerServerId && d->Player() &&
        d->Player()->GetMaskHintType() != MASK_CAM_DELETED) {
        return;
    }
    // A speaker that came into the list brings its server and its id there.
    param.speakerServerId = server;
    param.camServerId = server;
    param.speakerIdOnRec = static_cast<unsigned>(qMax(0, speaker.idOnRec));
    param.camIdOnRec = camera;
    param.camIdOnHost = live ? sources->GetCamIdOnHost(owner, camera) : 0;
    param.pairedCamEnabled = speaker.pairedCamEnabled;
    param.liveviewAudioSource = static_cast<unsigned>(qMax(0, speaker.liveviewAudioSource));
    param.name = speaker.name;
    RestartPlay();
}

void PreviewPlayerWidget::UpdateSpeakerGrpInfo()
{
    PreviewPlayerParam &param = d->param;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (param.type != PREVIEW_PLAYER_IPSPEAKER_GRP || !sources) {
        return;
    }
    const BorvIpSpeakerGrpInfo group = sources->GetIpSpeakerGrpInfo(param.speakerGrpId);
    if (group.members.isEmpty()) {
        VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_ERROR, "There is no speaker in this Group");
    }
    BorvIpSpeakerInfo primary;
    // The first member with role 1 is the primary speaker. An empty group, or one without that
    // role, leaves the default record in place, and the method goes on with it.
    for (const BorvIpSpeakerInfo &member : group.members) {
        if (member.role == 1) {
            primary = member;
            break;
        }
    }
    // Pairing, primary speaker, camera and name are compared. A change among the other members
    // does not interrupt playback.
    if (group.paired == param.pairedCamEnabled && primary.id == param.speakerIdOnHost &&
        group.pairedCamId == param.camIdOnHost && group.name == param.name) {
        return;
    }
    param.camIdOnHost = group.pairedCamId;
    param.camIdOnRec = group.pairedCamId;
    param.pairedCamEnabled = group.paired;
    param.name = group.name;
    param.speakerIdOnHost = primary.id;
    param.speakerIdOnRec = static_cast<unsigned>(qMax(0, primary.idOnRec));
    RestartPlay();
}

void PreviewPlayerWidget::SlotVAUpdateFromInfo(int TaskId, const Json::Value &jsonTask)
{
    // The list's signals cover all tasks, so those of other windows are skipped here.
    if (TaskId != d->param.vaTaskId) {
        return;
    }
    // The key names the task and not the camera, so SlotUpdateCamStatus hands the status to the
    // cell and leaves the patrol button alone.
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, TaskId, static_cast<int>(d->param.camServerId)));
    status.connStatus = VAUtils::GetVAConnStatus(jsonTask);
    SlotUpdateCamStatus(status);
    if (auto *cell = qobject_cast<BorvIvaView *>(d->view)) {
        cell->UpdateIvaInfo(jsonTask);
    }
    d->param.name = QString::fromStdString(JsonIn(jsonTask, "name", ""));
    RetranslateUi();
}

void PreviewPlayerWidget::SlotVAUpdateFromData(bool blSuccess)
{
    auto *data = qobject_cast<VATaskData *>(d->param.vaTaskData.data());
    if (!blSuccess || !data) {
        return;
    }
    // This is a copy of the store's record, so the server id added below does not change the
    // store. A task missing there gives a null value, which is handled like a removed task.
    Json::Value task = data->GetMap().value(d->param.vaTaskId, Json::Value());
    if (task.isObject()) {
        task["owner_crv_id"] = d->param.camServerId;
    }
    SlotVAUpdateFromInfo(d->param.vaTaskId, task);
}

// ---- Focus, stacking, side panel ----

QString PreviewPlayerWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("CameraPreview"));
}

void PreviewPlayerWidget::SetFocus(bool focus)
{
    BorvAppWindow::SetFocus(focus);
    // The joystick follows the window focus: the cell becomes the active view when focus arrives
    // and is withdrawn when it leaves. Without a joystick control or a cell, only the base class's
    // part is done.
    JoystickLink::Control *joystick = JoystickLink::GetControl();
    if (!joystick || !d->view) {
        return;
    }
    if (focus) {
        joystick->SetActiveView(d->view, true);
    } else {
        joystick->RemoveActiveView(d->view);
    }
}

void PreviewPlayerWidget::UpdateViewZOrder(int zorder)
{
    if (d->view) {
        d->view->UpdateZOrder(zorder);
    }
}

void PreviewPlayerWidget::UpdateViewFocus(bool focus)
{
    if (d->view) {
        d->view->SetFocus(focus, false);
    }
}

void PreviewPlayerWidget::SlotPanelWidthChanged(int WidthDiff)
{
    // The widened geometry is taken before the minimum grows: a window at its minimum width
    // would otherwise be pushed out by the new minimum and then widened once more.
    QRect rect = geometry();
    // With a width of 500 and a difference of 76, the right edge moves by 76 and the width becomes
    // 576; the minimum grows by the same 76. A negative difference takes both back when the panel
    // narrows.
    rect.setRight(rect.right() + WidthDiff);
    setMinimumWidth(minimumWidth() + WidthDiff);
    if (!IsMaximized()) {
        setGeometry(rect);
    } else {
        // The normal geometry widens instead, kept inside the screen's desktop area.
        QRect normal = GetNormalGeometry();
        ScreenBaseIf *screen = GetScreen();
        // Take a normal geometry from 800 to 1400, a difference of 76 and a desktop that ends at
        // 1440. The new right edge would be 1476, an overflow of 36, so left becomes 764 and right
        // 1440, and the width still grows by 76. Without a screen the overflow comes out as 0.
        const int desktopRight = screen ? screen->GetDesktopRect().right() : normal.right() + WidthDiff;
        const int overflow = qMax(0, normal.right() + WidthDiff - desktopRight);
        normal.setLeft(normal.left() - overflow);
        normal.setRight(normal.right() + WidthDiff - overflow);
        SetNormalGeometry(normal);
    }
    if (BorvPlayer *player = d->Player()) {
        player->UpdateVoWidgetRect();
    }
}

// ---- Closing ----

bool PreviewPlayerWidget::IsManualRecording() const
{
    // Judged by the checked state of the recording button, without asking the server. No cell,
    // panel or button means not recording.
    const BorvOsdPanel *osd = d->view ? d->view->GetOsdPanel() : nullptr;
    return osd && osd->GetOsdButton(OSD_BTN_MANUAL_REC) && osd->IsBtnChecked(OSD_BTN_MANUAL_REC);
}

void PreviewPlayerWidget::SlotCheckClose()
{
    const bool manual = IsManualRecording();
    const bool allowed = PrivUtils::IsOperAllow(kManualRecordingOper);
    VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_DEBUG,
             "Slot check close, has manural record privilege = [%d], manual recording = [%d]", int(allowed),
             int(manual));
    // The question is asked only if a recording runs and the user may stop it; otherwise there is
    // nothing to choose and the window goes straight to closing.
    if (!manual || !allowed) {
        CheckAndClose();
        return;
    }
    auto *confirm = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_PREVIEW, QList<BorvDevInfo>());
    // The stop signal gets two slots, and Qt calls them in the order of connection: the stop
    // request goes out while the cell and its panel are still in use, then the window closes.
    // Swapping the two connections would close first. If neither of the dialog's signals comes,
    // the window stays open.
    connect(confirm, &ManualRecordConfirmWindow::SigStopManualRecording, this,
            &PreviewPlayerWidget::SlotStopManualRecording);
    connect(confirm, &ManualRecordConfirmWindow::SigStopManualRecording, this, &PreviewPlayerWidget::CheckAndClose);
    connect(confirm, &ManualRecordConfirmWindow::SigKeepManualRecording, this, &PreviewPlayerWidget::CheckAndClose);
    OpenModalWin(this, confirm);
}

void PreviewPlayerWidget::CheckAndClose()
{
    // Calls the base class directly; going through this class's SlotCheckClose would ask the
    // question again.
    BorvAppWindow::SlotCheckClose();
}

void PreviewPlayerWidget::SlotStopManualRecording()
{
    // The state is tested again because it may have changed while the dialog was open. The test
    // also ensures that the cell and its panel exist for the last line, which uses them without a
    // check.
    if (!IsManualRecording() || !PrivUtils::IsOperAllow(kManualRecordingOper)) {
        return;
    }
    // The window closes next: the request lives on the main dialog, so a failure still reaches
    // the user with the server's error text.
    QObject *owner = GetMainDialog();
    ManualRecStopRequest::Send(owner ? owner : static_cast<QObject *>(QCoreApplication::instance()),
                               QString::number(d->param.camIdOnHost));
    d->view->GetOsdPanel()->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
}

void PreviewPlayerWidget::SlotClose()
{
    // The timer, the stream and the status registration end before the base class closes the
    // window, so no tick or status change starts work in a closing window.
    d->KillPatrolTimer(this);
    Stop();
    UnregisterCamStatusClient();
    if (d->param.isPatrol && d->patrolBtn) {
        d->patrolBtn->setChecked(false);
    }
    // The lines below still use d, so the window has to outlive this call. Leaving the registry
    // makes the next request for the same item create a new window instead of finding this closed
    // one.
    BorvAppWindow::SlotClose();
    d->AbortCamRequest();
    Registry(RegistryOfApp(GetType())).removeAll(this);
}

// ---- Patrol tour ----

void PreviewPlayerWidget::InitPatrolBtn()
{
    if (!d->view) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    const QString folder =
        skin ? skin->GetPath(SKIN_MODULE::BORV_OSD_BUTTON, SKIN_BORV_OSD_BUTTON::PATROL_BTN_FOLDER) : QString();
    d->patrolBtn = new QPushButton(d->view);
    d->patrolBtn->setObjectName(QStringLiteral("PreviewPatrolButton"));
    d->patrolBtn->setCheckable(true);
    d->patrolBtn->setFixedSize(kPatrolBtnSize, kPatrolBtnSize);
    // The single arg call replaces every %1, so the six images come from one skin folder. The
    // checked rules show the stop images, since the same button starts and ends the tour.
    d->patrolBtn->setStyleSheet(
        QStringLiteral("QPushButton{background-image: url(%1bt_preview_1.png); background-repeat: no-repeat; "
                       "background-position: center; background-color: transparent;}"
                       "QPushButton:hover:!pressed{background-image: url(%1bt_preview_2.png);}"
                       "QPushButton:pressed{background-image: url(%1bt_preview_3.png);}"
                       "QPushButton:checked{background-image: url(%1bt_stop_1.png);}"
                       "QPushButton:checked:hover:!pressed{background-image: url(%1bt_stop_2.png);}"
                       "QPushButton:checked:pressed{background-image: url(%1bt_stop_3.png);}")
            .arg(folder));
    d->patrolBtn->raise();
    // Connected to toggled and not to clicked, so setChecked from code acts as well. Closing, a
    // lost camera, a new tour and the end of the tour rely on this to stop the timer by unchecking
    // the button.
    connect(d->patrolBtn, &QPushButton::toggled, this, &PreviewPlayerWidget::SlotPatrolToggled);
    // The button is in no layout, so it has to be moved whenever the cell changes size.
    d->resizeListener = new BorvListener(d->view);
    connect(d->resizeListener, &BorvListener::SigResizeListened, this, &PreviewPlayerWidget::SlotUpdatePatrolBtnPos);
    SlotUpdatePatrolBtnPos();
}

void PreviewPlayerWidget::SlotUpdatePatrolBtnPos()
{
    if (!d->patrolBtn || !d->view) {
        return;
    }
    // The offset is 48 + 6 = 54: in a cell of 640 by 360 the button's corner lies at 586, 306,
    // which leaves 6 pixels to the right and below.
    const int offset = kPatrolBtnSize + kPatrolBtnMargin;
    d->patrolBtn->move(d->view->width() - offset, d->view->height() - offset);
    d->patrolBtn->raise();
}

// Shows the button or hides it according to the camera's connection status. Showing it does not
// start a tour, so one that was ended by a bad status has to be started again by the user.
void PreviewPlayerWidget::UpdatePatrolButton(int connStatus)
{
    if (!d->patrolBtn) {
        return;
    }
    switch (connStatus) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case -2:
        d->patrolBtn->show();
        return;
    case 0:
    case 5:
    case 6:
    case 8:
    case -1:
    case -100:
        break;
    default:
        VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_WARNING, "Unhandled connect status '%d'", connStatus);
        // An unknown status is logged and then treated like the ones above, so the button is
        // hidden and the tour ends.
        break;
    }
    d->patrolBtn->hide();
    // Unchecking ends a running tour.
    d->patrolBtn->setChecked(false);
}

void PreviewPlayerWidget::UpdatePatrolInfo(const PtzPatrolInfo &patrol)
{
    PtzPatrolInfo &mine = d->param.patrol;
    mine.id = patrol.id;
    mine.name = patrol.name;
    mine.speed = patrol.speed;
    mine.stayTime = patrol.stayTime;
    mine.presets = patrol.presets;
    // Unchecking ends a tour still running on the old presets, through SlotPatrolToggled.
    // ResetParameter then takes the interval and the count from the new tour, which waits for the
    // button.
    if (d->patrolBtn) {
        d->patrolBtn->setChecked(false);
    }
    ResetParameter();
}

// Brings the tour back to its start and derives its limits from param, so it has to run after each
// change of the stored tour.
void PreviewPlayerWidget::ResetParameter()
{
    d->KillPatrolTimer(this);
    d->presetIndex = 0;
    if (d->param.isPatrol) {
        // The stay time is in seconds and the timer takes milliseconds: 10 becomes 10000.
        d->patrolInterval = d->param.patrol.stayTime * 1000;
        d->presetCount = d->param.patrol.presets.size();
    } else {
        d->patrolInterval = kDefaultPatrolIntervalMs;
        d->presetCount = 0;
    }
}

void PreviewPlayerWidget::SlotPatrolToggled(bool blChecked)
{
    // Done for both directions, so a new tour starts at the first preset and no second timer can
    // run beside an old one.
    d->presetIndex = 0;
    d->KillPatrolTimer(this);
    if (!blChecked) {
        return;
    }
    if (d->param.isPatrol) {
        // The first preset runs here because the first tick comes only after a full interval and
        // already moves on to index 1.
        ExecPreset();
    }
    d->patrolTimerId = PatrolClock()->Start(this, d->patrolInterval);
}

void PreviewPlayerWidget::timerEvent(QTimerEvent *event)
{
    // Other timers of the window arrive here too and go to the base class. A late tick of a killed
    // tour is also kept from advancing the index, since the stored id has been cleared.
    if (event->timerId() == 0 || event->timerId() != d->patrolTimerId) {
        BorvAppWindow::timerEvent(event);
        return;
    }
    // With three presets, index 0 runs at the start, ticks one and two run indexes 1 and 2, and
    // tick three raises the index to 3 and ends the tour. The last preset thus gets its full stay
    // time as well.
    ++d->presetIndex;
    if (d->presetIndex < d->presetCount) {
        VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_INFO, "Preset idx = [%d]/[%d]", d->presetIndex,
                 static_cast<int>(d->param.patrol.presets.size()));
        if (d->param.isPatrol) {
            ExecPreset();
        }
        return;
    }
    VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_INFO, "Stop");
    // Unchecking reaches SlotPatrolToggled, which kills the timer and resets the index, so button
    // and timer stay in step. If the button is missing or already unchecked no signal would come,
    // so the timer is killed directly.
    if (d->patrolBtn && d->patrolBtn->isChecked()) {
        d->patrolBtn->setChecked(false);
    } else {
        d->KillPatrolTimer(this);
    }
}

void PreviewPlayerWidget::ExecPreset()
{
    const QList<PtzPresetInfo> &presets = d->param.patrol.presets;
    BorvOsdPanel *osd = d->view ? d->view->GetOsdPanel() : nullptr;
    // A missing panel or PTZ control skips this preset quietly. The timer is not touched, so the
    // tour goes on, and a later step works if the control is there by then. The index test
    // protects the access to the list below.
    if (!d->param.isPatrol || !osd || !osd->GetPtzControl() || presets.isEmpty() || d->presetIndex < 0 ||
        d->presetIndex >= presets.size()) {
        return;
    }
    const PtzPresetInfo &preset = presets.at(d->presetIndex);
    osd->GetPtzControl()->LensPreset(preset);
    VTRY_LOG(LOG_CATEG_PREVIEW, LOG_LEVEL_DEBUG, "Execute Position = [%d]", preset.position);
}
