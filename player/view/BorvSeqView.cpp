#include "player/view/BorvSeqView.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/GpuIndicator.h"
#include "player/view/AudioIndicator.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/RecordIndicator.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/MediaInfoUtils.h"

BorvSeqView::BorvSeqView(QWidget *parent, VIEW_TYPE type) : BorvBaseView(parent, type)
{
    m_switchTimer = new QTimer(this);
    m_switchTimer->setSingleShot(true);
    connect(m_switchTimer, &QTimer::timeout, this, &BorvSeqView::SlotSwitchView);
    m_prepareTimer = new QTimer(this);
    m_prepareTimer->setSingleShot(true);
    connect(m_prepareTimer, &QTimer::timeout, this, &BorvSeqView::SlotPreparePlayer);
    m_second = new BorvPlayer(this);
    disconnect(BorvBaseView::GetPlayer(), &BorvPlayer::SigPlayVideoDone, nullptr, nullptr);
    connect(m_second, &BorvPlayer::SigStmTypeChanged, this, &BorvBaseView::SigStmTypeChanged);
}

BorvSeqView::~BorvSeqView()
{
    ResetSettings();
}

BorvPlayer *BorvSeqView::GetPlayerAt(SEQUENCE_PLAYER_IDX index) const
{
    return index == 0 ? BorvBaseView::GetPlayer() : m_second;
}

BorvPlayer *BorvSeqView::GetPlayer() const
{
    return GetPlayerAt(m_curPlayer);
}

void BorvSeqView::PostInitialization()
{
    InitLayout();
    InitInfoBarIcons();
    InitIndicatorPanel();
}

void BorvSeqView::InitLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GetInfoBar());
    m_stack = new QStackedLayout();
    // Both players keep the cell's size and stay on screen, the current one on top: the next
    // channel's picture is processed at its size before the switch raises it.
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_stack->addWidget(GetPlayerAt(0));
    m_stack->addWidget(GetPlayerAt(1));
    m_stack->setCurrentIndex(m_curPlayer);
    layout->addLayout(m_stack);
}

void BorvSeqView::InitInfoBarIcons()
{
    GetInfoBar()->SetRightLayoutMargins(0, 0, 0, 0);
    m_audioIndicator = new AudioIndicator(GetInfoBar());
    GetInfoBar()->AddToInfoBar(m_audioIndicator, INFO_BAR_RIGHT);
    m_audioIndicator->hide();
    m_recordIndicator = new RecordIndicator(GetInfoBar());
    GetInfoBar()->AddToInfoBar(m_recordIndicator, INFO_BAR_LEFT);
    m_recordIndicator->hide();
}

void BorvSeqView::InitIndicatorPanel()
{
    for (int i = 0; i < 2; ++i) {
        BorvPlayer *player = GetPlayerAt(i);
        m_panels[i] = new BorvOsdIndicatorPanel(player->GetOsdPanel());
        m_gpuIndicators[i] = new GpuIndicator(m_panels[i], player->GetVoWidget());
        m_gpuIndicators[i]->hide();
        m_panels[i]->AddIndicator(m_gpuIndicators[i]);
        connect(player->GetOsdPanel(), &BorvOsdPanel::SigOsdItemSizeChanged, this,
                &BorvSeqView::SlotUpdateIndicatorSize);
    }
}

void BorvSeqView::SlotUpdateIndicatorSize(OSD_ITEM_SIZE ItemSize)
{
    for (int i = 0; i < 2; ++i) {
        m_panels[i]->SetOsdItemSize(ItemSize);
        m_gpuIndicators[i]->SetSmallSize(ItemSize == OSD_ITEM_SIZE_A);
    }
}

void BorvSeqView::RetranslateUi()
{
    // The players are not retranslated: the live view retranslates what it shows.
    m_audioIndicator->RetranslateUi();
}

void BorvSeqView::ResetSettings()
{
    m_curChannel = 0;
    m_curPlayer = 0;
    m_switchTimer->stop();
    m_prepareTimer->stop();
    m_channels.clear();
}

void BorvSeqView::SetChannelConf(const QMap<int, LayoutChnConf> &channels)
{
    ResetSettings();
    for (auto it = channels.constBegin(); it != channels.constEnd(); ++it) {
        if (it.value().itemType == LAYOUT_ITEM_UNSET) {
            continue;
        }
        m_channels.append(it.value());
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "ChnConfPtr->CamName : (%s)",
                 LiveviewUtils::GetDisplayName(it.value()).toUtf8().constData());
    }
}

void BorvSeqView::SetIntervalSec(int seconds)
{
    m_interval = qMax(seconds, kMinIntervalSec) * 1000;
}

LayoutChnConf *BorvSeqView::GetChnConf(int index)
{
    if (m_channels.isEmpty()) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Chnnel Conf list is empty.");
        return nullptr;
    }
    if (index < 0 || index >= m_channels.size()) {
        index = m_curChannel;
    }
    return &m_channels[index];
}

bool BorvSeqView::IsItemPlayable(const LayoutChnConf *channel) const
{
    return channel && GetViewType() == VIEW_TYPE_SEQUENCE && IsMulticastSettingAvailable(*channel) &&
           LiveviewUtils::IsLayoutItemTypeSupported(channel->itemType) && channel->fisheyeRegion.id == 0;
}

ItemIdentifier BorvSeqView::GetItemIdentifier()
{
    if (GetViewType() != VIEW_TYPE_SEQUENCE) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Unhandled view type for SeqView view '%d'",
                 int(GetViewType()));
        return ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0);
    }
    if (m_channels.isEmpty()) {
        return ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0);
    }
    const LayoutChnConf &channel = m_channels.at(qBound(0, m_curChannel, m_channels.size() - 1));
    return ItemIdentifier(channel.itemType, channel.cameraId, channel.serverId);
}

void BorvSeqView::StartPlayer(SEQUENCE_PLAYER_IDX index, int channelIndex)
{
    BorvPlayer *player = GetPlayerAt(index);
    LayoutChnConf *channel = GetChnConf(channelIndex);
    if (!channel) {
        SetInfoBarTitle(QString(), QString());
        player->ShowMask(MASK_NO_PAIRED_CAM);
        return;
    }
    if (IsItemPlayable(channel)) {
        player->ResetZoomAudioWhenPlay();
        player->Play(*channel, false);
        return;
    }
    MASK_HINT_TYPE mask = MASK_NONE;
    if (!IsMulticastSettingAvailable(*channel)) {
        mask = MASK_UNPLAYABLE_SETTING;
    } else if (channel->itemType == LAYOUT_ITEM_CAM_GROUP || channel->itemType == LAYOUT_ITEM_IOMODULE ||
               channel->itemType == LAYOUT_ITEM_NONE || channel->fisheyeRegion.id > 0) {
        mask = MASK_UNSUPPORTED_ITEM;
    }
    player->ShowMask(mask);
}

void BorvSeqView::SetupInfoBarIcons()
{
    LayoutChnConf *channel = m_channels.isEmpty() ? nullptr : GetChnConf(m_curChannel);
    if (!channel) {
        return;
    }
    if (IsItemPlayable(channel)) {
        m_recordIndicator->UpdateConnectStatus(-2);
        m_recordIndicator->show();
    }
    m_audioIndicator->setVisible(channel->hasAudio);
}

void BorvSeqView::ResetInfoBarIcons()
{
    m_audioIndicator->hide();
    m_recordIndicator->hide();
}

void BorvSeqView::SwitchViewAndPlay()
{
    LayoutChnConf *channel = m_channels.isEmpty() ? nullptr : GetChnConf(m_curChannel);
    ResetInfoBarIcons();
    SetupInfoBarIcons();
    if (!channel) {
        return;
    }
    QString title = LiveviewUtils::GetDisplayName(*channel);
    if (channel->fisheyeRegion.id > 0) {
        title += QStringLiteral(" - ") + channel->fisheyeRegion.name;
    }
    QString tip;
    if (!title.isEmpty()) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        const QString server = servers ? servers->GetServerInfo(channel->serverId).GetName() : QString();
        tip = title + QStringLiteral(" [") + server + QStringLiteral("]");
    }
    SetInfoBarTitle(title, tip);
    m_stack->setCurrentIndex(m_curPlayer);
    UpdatePlayerFocus();
    emit SigUpdateCurChnConf(*channel);
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        statuses->SlotEmitStatusInfo(GetItemIdentifier(), true);
    }
    if (m_interval > 0) {
        m_switchTimer->start(m_interval);
        m_prepareTimer->start(m_interval - kPrepareAheadMs);
    }
    GetPlayerAt(OtherPlayer())->Stop(false);
}

bool BorvSeqView::PlayVideo(const sMediaInfo &info)
{
    Q_UNUSED(info)
    m_curChannel = 0;
    m_curPlayer = 0;
    StartPlayer(0, 0);
    SwitchViewAndPlay();
    return GetPlayer()->GetPlayerStatus() == PLAYER_STATUS_PLAYING;
}

void BorvSeqView::StopVideo()
{
    ResetSettings();
    ResetInfoBarIcons();
    GetPlayerAt(0)->Stop(false);
    GetPlayerAt(1)->Stop(false);
    m_stack->setCurrentIndex(0);
}

void BorvSeqView::SlotPreparePlayer()
{
    m_prepareTimer->stop();
    if (m_channels.isEmpty()) {
        return;
    }
    GetPlayerAt(OtherPlayer())->Stop(false);
    StartPlayer(OtherPlayer(), (m_curChannel + 1) % m_channels.size());
}

void BorvSeqView::SlotSwitchView()
{
    m_switchTimer->stop();
    if (m_channels.isEmpty()) {
        return;
    }
    m_curPlayer = OtherPlayer();
    m_curChannel = (m_curChannel + 1) % m_channels.size();
    SwitchViewAndPlay();
}

void BorvSeqView::SetFixedAspectRatio(bool set)
{
    GetPlayer()->SlotSetFixedAspectRatio(set);
    GetPlayerAt(OtherPlayer())->SlotSetFixedAspectRatio(set);
}

void BorvSeqView::UpdateZOrder(int zOrder)
{
    GetPlayer()->UpdateZOrder(zOrder);
    GetPlayerAt(OtherPlayer())->UpdateZOrder(zOrder);
}

void BorvSeqView::ShowVideoLabel(bool show)
{
    BorvBaseView::ShowVideoLabel(show);
    m_second->SlotShowVideoLabel(show);
}

void BorvSeqView::UpdatePlayerFocus()
{
    GetPlayer()->SetFocus(IsFocus());
    GetPlayerAt(OtherPlayer())->SetFocus(false);
}

void BorvSeqView::UpdateCamStatus(CameraStatusInfo status)
{
    if (GetViewType() == VIEW_TYPE_SEQUENCE && status.key != GetItemIdentifier()) {
        return;
    }
    BorvBaseView::UpdateCamStatus(status);
    LayoutChnConf *channel = m_channels.isEmpty() ? nullptr : GetChnConf(m_curChannel);
    if (!IsItemPlayable(channel)) {
        return;
    }
    m_recordIndicator->UpdateConnectStatus(status.connStatus);
    m_recordIndicator->show();
    GetPlayer()->UpdateCamStatus(status);
    channel->lvInfo.status = GetPlayer()->GetMediaInfo().lvInfo.status;
}
