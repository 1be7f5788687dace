#include "player/view/BorvIvaView.h"

#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

BorvIvaView::BorvIvaView(QWidget *parent, VIEW_TYPE type)
    : BorvLiveviewView(parent, type), m_taskStatus(ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0))
{
    connect(GetOsdPanel(), &BorvOsdPanel::SigVAEdit, this, &BorvIvaView::SlotVAEdit);
    connect(GetPlayer(), &BorvPlayer::SigPlayerStopped, this, [this]() {
        if (BorvOsdVideoAnalysisPanel *panel = GetVAPanel()) {
            panel->SlotStopWebSocket();
        }
    });
    connect(GetPlayer(), &BorvPlayer::SigPlayVideoDone, this, [this](bool blPlaySuccessful) {
        if (blPlaySuccessful) {
            SetIvaWebSocketByCamStatus(GetLatestCameraStatus());
        }
    });
}

BorvIvaView::~BorvIvaView()
{
    // The player stops while the base class deletes it: nothing of this cell may run then.
    disconnect(GetPlayer(), nullptr, this, nullptr);
}

void BorvIvaView::PostInitialization()
{
    BorvLiveviewView::PostInitialization();
    BorvOsdPanel *osd = GetOsdPanel();
    BorvOsdVideoAnalysisPanel *panel = GetVAPanel();
    if (!panel) {
        return;
    }
    // The video information box steps aside from the people counters. It is made only when
    // something is to show: a hidden counter panel leaves a box not made yet unmade.
    connect(panel, &BorvOsdVideoAnalysisPanel::SigGrpPanelVisibleUpdated, this,
            [osd](bool blShow, const VARect &PanelRect) {
                if (blShow || osd->IsVideoLabelMade()) {
                    osd->GetVideoLabel()->SlotUpdatePosAccordingQVA(blShow, PanelRect);
                }
            },
            Qt::UniqueConnection);
    panel->EmitPeopleCoutingPanelStatus();
}

BorvOsdVideoAnalysisPanel *BorvIvaView::GetVAPanel() const
{
    return GetOsdPanel() ? GetOsdPanel()->GetVAPanel() : nullptr;
}

int BorvIvaView::GetTaskId() const
{
    return GetMediaInfo().lvInfo.itemId;
}

QSet<ItemIdentifier> BorvIvaView::GetIvaUpdateItemSet() const
{
    const sMediaInfo &info = GetMediaInfo();
    QSet<ItemIdentifier> set;
    if (info.lvInfo.itemId > 0) {
        set.insert(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, info.lvInfo.itemId, info.serverId));
    }
    if (info.cameraId > 0) {
        set.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId));
    }
    return set;
}

bool BorvIvaView::PlayVideo(const sMediaInfo &info)
{
    m_taskStatus.Reset();
    BorvOsdVideoAnalysisPanel *panel = GetVAPanel();
    if (panel && !info.lvInfo.taskJson.isNull()) {
        panel->Import(info.lvInfo.taskJson, false, -1);
    }
    return BorvLiveviewView::PlayVideo(info);
}

void BorvIvaView::UpdateIvaInfo(const Json::Value &task)
{
    if (m_taskStatus.connStatus == 5 || m_taskStatus.connStatus == 6) {
        return;
    }
    if (BorvOsdVideoAnalysisPanel *panel = GetVAPanel()) {
        panel->Import(task, false, -1);
    }
}

void BorvIvaView::SetVaTaskSts(int status)
{
    m_taskStatus.connStatus = status;
    SetIvaWebSocketByCamStatus(status);
}

bool BorvIvaView::IsTaskStoppedStatus(int status)
{
    switch (status) {
    case 0:
    case 5:
    case 6:
    case 8:
    case -100:
    case -2:
    case -1:
        return true;
    default:
        return false;
    }
}

void BorvIvaView::SetIvaWebSocketByCamStatus(int status)
{
    BorvOsdVideoAnalysisPanel *panel = GetVAPanel();
    if (!panel) {
        return;
    }
    if (IsTaskStoppedStatus(status)) {
        panel->UpdateVibilityByShow(false);
        panel->SlotStopWebSocket();
        return;
    }
    panel->UpdateVibilityByShow(true);
    panel->StartWebSocket();
    panel->EmitPeopleCoutingPanelStatus();
}

void BorvIvaView::UpdateCamStatus(CameraStatusInfo status)
{
    if (!GetIvaUpdateItemSet().contains(status.key)) {
        return;
    }
    if (status.key.GetType() == LAYOUT_ITEM_IVA_TASK) {
        m_taskStatus = status;
    } else if (m_taskStatus.connStatus == 5 || m_taskStatus.connStatus == 6) {
        status.connStatus = m_taskStatus.connStatus;
    }
    BorvLiveviewView::UpdateCamStatus(status);
    SetIvaWebSocketByCamStatus(status.connStatus);
}

bool BorvIvaView::HasAlertItem(const ItemIdentifier &item) const
{
    return item == ItemIdentifier(LAYOUT_ITEM_IVA_TASK, GetTaskId(), 0);
}

QSet<ItemIdentifier> BorvIvaView::GetIntersectedAlertItemSet(const QSet<ItemIdentifier> &items)
{
    const ItemIdentifier task(LAYOUT_ITEM_IVA_TASK, GetTaskId(), 0);
    return items.contains(task) ? QSet<ItemIdentifier>{task} : QSet<ItemIdentifier>();
}

void BorvIvaView::SlotVAEdit()
{
    WindowMgr *mgr = WindowMgr::GetInstance();
    BorvBaseWindow *base = GetBaseWindow(this);
    if (!mgr || !base) {
        return;
    }
    // The analytics app lives in a layer above the player: it is reached through its invokable
    // ManualSelect(int), and a window without it is left alone.
    QWidget *app = mgr->GetAppOrCreateOne(base->GetScreen(), APP_VIDEO_ANALYTICS, 0, base);
    auto *window = qobject_cast<BorvBaseWindow *>(app);
    if (window && QMetaObject::invokeMethod(window, "ManualSelect", Q_ARG(int, GetTaskId()))) {
        window->Show(nullptr);
    }
}
