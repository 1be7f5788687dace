/*
 * Joins a still-picture widget and an on-screen display panel laid over it, and keeps the player
 * state that the display's slots change. Media description, mask and focus flow from the player to
 * the panel, while zoom changes are announced through SigAfterDigitalZoom. Both children belong to
 * the player through Qt's parent link and are resized with it.
 */
#include "player/standin/BorvPlayer.h"

#include <QResizeEvent>

#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/standin/BorvVideoOutWidget.h"

BorvPlayer::BorvPlayer(QWidget *parent, VIEW_TYPE viewType) : QWidget(parent), m_viewType(viewType)
{
    // The picture is created before the panel because later siblings are stacked on top.
    m_vo = new BorvVideoOutWidget(this);
    m_osd = new BorvOsdPanel(this, viewType);
    m_osd->SetSupportedFlag(BorvViewUtils::GetOsdPanelSupportFlag(viewType));
    SetMasked(false, false);
    m_osd->UpdateMediaInfo(true);
}

BorvPlayer::~BorvPlayer() = default;

void BorvPlayer::ResetZoom()
{
    m_zoomLevel = 4;
    emit SigAfterDigitalZoom(m_zoomLevel);
}

void BorvPlayer::SetMediaInfo(const sMediaInfo &info)
{
    m_mediaInfo = info;
    m_osd->UpdateMediaInfo(true);
}

void BorvPlayer::SetMasked(bool masked, bool keepButtonBar)
{
    if (masked) {
        // 62 is 63 without bit 0, so keeping the button bar leaves just that bit enabled.
        m_osd->SetDisabledFlag(keepButtonBar ? 62 : 63);
        m_osd->SetBtnPanelMode(keepButtonBar ? OSD_BTN_PANEL_MODE_MASKED : OSD_BTN_PANEL_MODE_NONE);
        return;
    }
    m_osd->SetDisabledFlag(0);
    // The mode is chosen from the media description held at this moment; SetMediaInfo does not
    // choose it again. A speaker that is not speakerOnly gets the normal mode.
    if (m_mediaInfo.itemType == LAYOUT_ITEM_IPSPEAKER && m_mediaInfo.lvInfo.speakerOnly) {
        m_osd->SetBtnPanelMode(OSD_BTN_PANEL_MODE_SPEAKER);
    } else if (m_mediaInfo.itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
        m_osd->SetBtnPanelMode(OSD_BTN_PANEL_MODE_SPEAKER_GROUP);
    } else {
        m_osd->SetBtnPanelMode(OSD_BTN_PANEL_MODE_NORMAL);
    }
}

void BorvPlayer::SetViewFocus(bool focus)
{
    m_osd->SetFocus(focus, true);
}

void BorvPlayer::SetStillImage(const QImage &image)
{
    m_vo->SetStillImage(image);
    m_osd->SlotUpdateImageSize(image.size());
}

void BorvPlayer::SlotTakeSnapshot()
{
    ++m_snapshots;
}

void BorvPlayer::SlotSetFixedAspectRatio(bool fixed)
{
    m_fixedAspectRatio = fixed;
}

void BorvPlayer::SlotSetAudioMute(bool mute)
{
    m_mute = mute;
}

void BorvPlayer::SlotSetAudioVolume(int volume)
{
    m_volume = volume;
}

void BorvPlayer::SlotShowVideoLabel(bool show)
{
    m_videoLabel = show;
    // Set silently, so that updating the button does not count as a click.
    m_osd->SetBtnChecked(OSD_BTN_VIDEO_INFO, show, true);
    if (PlayerOsdVideoLabel *label = m_osd->GetVideoLabel()) {
        label->SlotSetVisible(show);
    }
}

void BorvPlayer::SlotResetZoom()
{
    ResetZoom();
}

void BorvPlayer::SlotDigitalZoom(bool zoomIn)
{
    // The level stays within 4 to 64. At a limit it does not change, but the signal is still
    // emitted.
    m_zoomLevel = qBound(4, m_zoomLevel + (zoomIn ? 1 : -1), 64);
    emit SigAfterDigitalZoom(m_zoomLevel);
}

void BorvPlayer::SlotMoveZoomRect(QPoint) {}

void BorvPlayer::SlotDragZoom(QRect rect)
{
    // An empty rectangle would divide by zero. In a player 800 wide, a rectangle of 200 gives 800
    // * 4 / 200 = 16, and one of 10 gives 320, cut to 64.
    if (rect.width() > 0) {
        m_zoomLevel = qBound(4, width() * 4 / rect.width(), 64);
        emit SigAfterDigitalZoom(m_zoomLevel);
    }
}

void BorvPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_vo->setGeometry(rect());
    m_osd->setGeometry(rect());
}
