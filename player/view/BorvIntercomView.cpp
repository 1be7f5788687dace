#include "player/view/BorvIntercomView.h"

#include "player/BorvPlayer.h"
#include "player/standin/IntercomLogPanel.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/SidePanelCellUtils.h"

BorvIntercomView::BorvIntercomView(QWidget *parent, VIEW_TYPE type) : BorvLiveviewView(parent, type) {}

void BorvIntercomView::InitLayout()
{
    m_logPanel = new IntercomLogPanel(this, 0);
    SidePanelCellUtils::InitLayout(this, GetInfoBar(), GetPlayer(), m_logPanel);
    connect(m_logPanel, &BorvLogPanel::SigExpandPanel, this, &BorvIntercomView::SlotExpandPanel);
}

void BorvIntercomView::SlotExpandPanel(bool blExpand)
{
    SidePanelCellUtils::ExpandPanel(this, m_logPanel, blExpand,
                                   [this](int delta) { emit SigLogPanelWidthChanged(delta); });
}

void BorvIntercomView::PostInitialization()
{
    BorvLiveviewView::PostInitialization();
    SlotExpandPanel(false);
}

void BorvIntercomView::StopVideo()
{
    BorvLiveviewView::StopVideo();
    m_logPanel->ResetPanel();
}

bool BorvIntercomView::PlayVideo(const sMediaInfo &info)
{
    m_logPanel->EnableLock(info.lvInfo.operationPriv);
    m_logPanel->StartPolling(info.serverId, info.cameraId, info.cameraName);
    return BorvLiveviewView::PlayVideo(info);
}

void BorvIntercomView::UpdateCamStatus(CameraStatusInfo status)
{
    BorvLiveviewView::UpdateCamStatus(status);
    if (GetUpdateItemSet().contains(status.key)) {
        m_logPanel->UpdateCamStatus(status.connStatus);
    }
}
