/*
 * Plays the first usable camera of server 0 in a single live view cell that fills the window. The
 * constructor builds the view and starts a chain: pick a camera id, loading the source list first
 * if it yields none, request that camera's record, then play it from the reply. Each way the chain
 * can end emits SigPlayStarted, with false when there is nothing to play. Camera status changes
 * are passed to the view once a record has arrived.
 */
#include "apps/liveview/InterimLiveviewWindow.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppFactory.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "storeutil/MediaInfoUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace InterimLiveviewWindowFile {
constexpr int kWidth = 800;
constexpr int kHeight = 500;
}  // namespace InterimLiveviewWindowFile

InterimLiveviewWindow::InterimLiveviewWindow(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_LIVEVIEW, serverId, screen)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_LIVEVIEW));
    resize(InterimLiveviewWindowFile::kWidth, InterimLiveviewWindowFile::kHeight);
    m_view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr);
    m_view->ShowInfoBar(true);
    // The one cell is the operated one: its on-screen display takes mouse input and shows its bar.
    m_view->SetFocus(true, true);
    AddContent(m_view);
    RetranslateUi();
    RequestCameraInfo();
}

InterimLiveviewWindow::~InterimLiveviewWindow()
{
    // A positive id means a reply is still due, and its callback is bound to this window, so the
    // request is aborted before the window goes.
    if (m_request > 0) {
        AbortReq(m_request);
    }
}

int InterimLiveviewWindow::GetMaxInstance()
{
    return 1;
}

bool InterimLiveviewWindow::CloseLastApp()
{
    return false;
}

int InterimLiveviewWindow::FirstCameraId()
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return -1;
    }
    for (const BorvDevInfo &camera : sources->GetServSrcInfo(0).cameras) {
        // Takes list order, not the lowest id: with ids 0, 5 (deleted), 9, 7 the result is 9. A
        // result of -1 covers both a missing list and one without a usable camera.
        if (!camera.deleted && camera.id > 0) {
            return camera.id;
        }
    }
    return -1;
}

void InterimLiveviewWindow::RequestCameraInfo()
{
    const int cameraId = FirstCameraId();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The flag limits loading to one attempt: if the loaded list still has no camera, the second
    // pass falls through to the "no camera" mask instead of loading again.
    if (cameraId <= 0 && sources && !m_sourcesAsked) {
        // Nothing has loaded the source list yet: load it and look again when it is ready.
        m_sourcesAsked = true;
        m_view->GetPlayer()->ShowMask(MASK_LOADING);
        // Connected before the load starts so that the ready signal cannot be missed, and dropped
        // on its first arrival so that later list reloads do not request the camera again.
        m_sourcesReady = connect(sources, &BorvSrcList::SigAllSrcReady, this, [this]() {
            disconnect(m_sourcesReady);
            RequestCameraInfo();
        });
        sources->LoadSrcList();
        return;
    }
    if (cameraId <= 0) {
        m_view->GetPlayer()->ShowMask(MASK_NO_CAM_AVAILABLE);
        emit SigPlayStarted(false);
        return;
    }
    Json::Value params(Json::objectValue);
    params["cameraIds"] = std::to_string(cameraId);
    params["blIncludeDeletedCam"] = false;
    m_request = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<InterimLiveviewWindow>(
                               this, &InterimLiveviewWindow::GetInfoBack)));
}

void InterimLiveviewWindow::GetInfoBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Cleared first on success and failure alike, so the destructor does not abort a finished
    // request.
    m_request = 0;
    sMediaInfo info;
    if (!ok || !ParseMediaInfoFromInfoV8(data, info)) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "No camera record to play.");
        m_view->GetPlayer()->ShowMask(MASK_NO_CAM_AVAILABLE);
        emit SigPlayStarted(false);
        return;
    }
    info.websocket = true;
    if (info.itemType == LAYOUT_ITEM_UNSET) {
        info.itemType = LAYOUT_ITEM_CAMERA;
    }
    m_channel.reset(new LayoutChnConf());
    // Assigns only the sMediaInfo part; the members LayoutChnConf adds keep their constructed
    // values. The cell gets a raw pointer below, while m_channel keeps ownership.
    static_cast<sMediaInfo &>(*m_channel) = info;
    if (auto *cell = qobject_cast<BorvLiveviewView *>(m_view)) {
        cell->SetLiveviewWidget(this);
        cell->SetChannelConf(m_channel.get());
    }
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        // The unique connection keeps a repeated reply from delivering each status change twice.
        connect(statuses, &CamStatusMgr::SigCamStatusChanged, this, &InterimLiveviewWindow::SlotCamStatus,
                Qt::UniqueConnection);
    }
    m_view->SetInfoBarTitle(info.cameraName, QString());
    emit SigPlayStarted(m_view->PlayVideo(info));
}

void InterimLiveviewWindow::SlotCamStatus(const CameraStatusInfo &status)
{
    m_view->UpdateCamStatus(status);
}

void InterimLiveviewWindow::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(BorvAppFactory::GetAppTitle(APP_LIVEVIEW));
    if (m_view) {
        m_view->RetranslateUi();
    }
}
