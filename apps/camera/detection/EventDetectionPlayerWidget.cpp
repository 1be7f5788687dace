#include "apps/camera/detection/EventDetectionPlayerWidget.h"

#include <QHBoxLayout>
#include <QThread>

#include "apps/camera/detection/LevelBar.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/AcapDetectionRegion.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "store/ItemIdentifier.h"

EventDetectionPlayerWidget::EventDetectionPlayerWidget(QWidget *parent, DetectValueWorker::ReaderFactory factory)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view = BorvBaseView::CreateView(VIEW_TYPE_EVENT_DETECTION, this);
    m_view->SetFixedAspectRatio(true);
    m_view->setStyleSheet(
        QStringLiteral("border: 1px solid ")
        + GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVENT_DETETCTION_BAR_BORDER_COLOR).name());
    // The video output paints its colour-key area itself on this platform: nothing to make opaque.

    m_levelBar = new LevelBar(this);
    m_worker = new DetectValueWorker();
    if (factory)
        m_worker->SetReaderFactory(std::move(factory));
    m_thread = new QThread(this);
    m_worker->moveToThread(m_thread);
    m_thread->setObjectName(QStringLiteral("DetectValueThread"));
    m_thread->setStackSize(2 * 1024 * 1024);

    connect(m_view, &BorvBaseView::SigOsdPanelResized, this, &EventDetectionPlayerWidget::SigOsdPanelResized);
    connect(m_worker, &DetectValueWorker::SigUpdateLevelBar, m_levelBar, &LevelBar::SlotUpdateLevelBar);
    connect(this, &EventDetectionPlayerWidget::SigStopTimer, m_worker, &DetectValueWorker::SlotStopTimer);
    connect(this, &EventDetectionPlayerWidget::SigStartTimer, m_worker, &DetectValueWorker::SlotStartTimer);
    connect(this, &EventDetectionPlayerWidget::SigSetParam, m_worker, &DetectValueWorker::SlotSetParam);
    connect(this, &EventDetectionPlayerWidget::SigAbortMf, m_worker, &DetectValueWorker::SlotAbortMf,
            Qt::DirectConnection);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &EventDetectionPlayerWidget::SigSetAppIdx, m_worker, &DetectValueWorker::SlotSetAppIdx);
    if (AcapDetectionRegion *region = GetAcapRegion()) {
        connect(m_worker, &DetectValueWorker::SigUpdateAcapPosition, region,
                &AcapDetectionRegion::SlotSetPositionMap);
        connect(m_worker, &DetectValueWorker::SigUpdateAcapTrigger, region,
                &AcapDetectionRegion::SlotSetTriggerMap);
    }
    m_thread->start(QThread::LowestPriority);

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_levelBar, 0);
    layout->addWidget(m_view, 1);
}

EventDetectionPlayerWidget::~EventDetectionPlayerWidget()
{
    emit SigAbortMf();
    StopPlayer();
    m_thread->quit();
    m_thread->wait();
}

void EventDetectionPlayerWidget::UpdateMediaInfo(const sMediaInfo &info)
{
    m_mediaInfo = info;
    emit SigSetParam(m_mediaInfo, m_mode, m_source, DetectStreamTarget::Capture());
}

void EventDetectionPlayerWidget::SetDetectParam(int mode, int source)
{
    m_mode = mode;
    m_source = source;
    if (AcapDetectionRegion *region = GetAcapRegion())
        region->SetVisible(mode == DET_MODE_APP);
    emit SigSetParam(m_mediaInfo, m_mode, m_source, DetectStreamTarget::Capture());
}

void EventDetectionPlayerWidget::SetAcapAppIdx(int index)
{
    emit SigSetAppIdx(index);
    if (AcapDetectionRegion *region = GetAcapRegion()) {
        // The overlay of the application shown starts empty.
        region->SetAppIdx(index);
    }
}

AcapDetectionRegion *EventDetectionPlayerWidget::GetAcapRegion() const
{
    BorvPlayer *player = m_view ? m_view->GetPlayer() : nullptr;
    return player ? player->GetAcapRegion() : nullptr;
}

void EventDetectionPlayerWidget::StartPlayer(const sMediaInfo &info)
{
    if (!m_playing) {
        sMediaInfo copy = info;
        copy.hasAudio = false;
        m_playSuccess = m_view->PlayVideo(copy);
        m_view->SetFocus(true, true);
        emit SigStartTimer();
        m_playing = true;
    }
    RegisterCamStatusClient(info);
}

void EventDetectionPlayerWidget::StopPlayer()
{
    UnregisterCamStatusClient();
    m_view->StopVideo();
    StopUpdate();
    m_playing = false;
    m_playSuccess = false;
}

void EventDetectionPlayerWidget::StartLevelBar()
{
    emit SigStartTimer();
}

void EventDetectionPlayerWidget::StopUpdate()
{
    emit SigStopTimer();
    m_levelBar->SlotUpdateLevelBar(0, false);
}

void EventDetectionPlayerWidget::StopLevelBar()
{
    StopUpdate();
}

void EventDetectionPlayerWidget::RegisterCamStatusClient(const sMediaInfo &info)
{
    UnregisterCamStatusClient();
    CamStatusMgr *status = CamStatusMgr::GetInstance();
    if (!status)
        return;
    connect(status, &CamStatusMgr::SigCamStatusChanged, this, &EventDetectionPlayerWidget::SlotUpdateCamStatus);
    status->RegisterCrvInfo(info.serverId);
    status->RegisterClient(this, {ItemIdentifier(LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId)}, nullptr);
}

void EventDetectionPlayerWidget::UnregisterCamStatusClient()
{
    CamStatusMgr *status = CamStatusMgr::GetInstance();
    if (!status)
        return;
    disconnect(status, nullptr, this, nullptr);
    status->UnregisterClient(this);
}

void EventDetectionPlayerWidget::SlotUpdateCamStatus(const CameraStatusInfo &status)
{
    BorvPlayer *player = m_view->GetPlayer();
    if (!player)
        return;
    const sMediaInfo &shown = player->GetMediaInfo();
    const ItemIdentifier key(shown.itemType, shown.cameraId, shown.serverId);
    if (!(key == status.key))
        return;
    player->UpdateCamStatus(status);
    player->UpdateAcapStatus(status);
}

void EventDetectionPlayerWidget::GetOsdPanelPosSize(QPoint &pos, QSize &size) const
{
    BorvOsdPanel *panel = m_view->GetOsdPanel();
    if (!panel) {
        pos = QPoint();
        size = QSize();
        return;
    }
    pos = panel->mapTo(const_cast<EventDetectionPlayerWidget *>(this), QPoint(0, 0));
    size = panel->size();
}

void EventDetectionPlayerWidget::UpdateViewZOrder(int zorder)
{
    m_view->UpdateZOrder(zorder);
}

void EventDetectionPlayerWidget::UpdateViewFocus(bool focus)
{
    m_view->SetFocus(focus && !m_view->isHidden(), false);
}

void EventDetectionPlayerWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (BorvPlayer *player = m_view->GetPlayer())
        player->UpdateVoWidgetRect();
}
