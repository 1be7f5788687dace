/*
 * Puts a door's log panel beside the live video and ties both to the same play and stop calls. The
 * panel is made in InitLayout, so the layout must be built before playing, stopping or folding.
 */
#include "player/view/BorvDoorView.h"

#include "player/BorvPlayer.h"
#include "player/standin/DoorLogPanel.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/SidePanelCellUtils.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

BorvDoorView::BorvDoorView(QWidget *parent, VIEW_TYPE type) : BorvLiveviewView(parent, type) {}

void BorvDoorView::InitLayout()
{
    m_logPanel = new DoorLogPanel(this, 0);
    SidePanelCellUtils::InitLayout(this, GetInfoBar(), GetPlayer(), m_logPanel);
    connect(m_logPanel, &BorvLogPanel::SigExpandPanel, this, &BorvDoorView::SlotExpandPanel);
}

void BorvDoorView::SlotExpandPanel(bool blExpand)
{
    SidePanelCellUtils::ExpandPanel(this, m_logPanel, blExpand,
                                   [this](int delta) { emit SigLogPanelWidthChanged(delta); });
}

void BorvDoorView::PostInitialization()
{
    BorvLiveviewView::PostInitialization();
    // Folding needs the panel, so it waits until the base call has had the layout built.
    SlotExpandPanel(false);
}

void BorvDoorView::StopVideo()
{
    BorvLiveviewView::StopVideo();
    m_logPanel->ResetPanel();
}

bool BorvDoorView::PlayVideo(const sMediaInfo &info)
{
    BorvDevInfo camera;
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        camera = sources->GetCamInfo(info.serverId, info.cameraId, 0, 0);
    }
    // The panel is served before the camera is judged, because the return below for a door without
    // video would otherwise skip it.
    m_logPanel->EnableLock(info.lvInfo.operationPriv);
    m_logPanel->StartPolling(info.lvInfo.itemId);
    if (camera.id < 1 || info.cameraId < 1) {
        SetInfoBarTitle(QString(), QString());
        GetPlayer()->ShowMask(MASK_NO_PAIRED_CAM);
        return false;
    }
    return BorvLiveviewView::PlayVideo(info);
}
