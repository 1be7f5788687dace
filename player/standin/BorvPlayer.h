#pragma once
// Stand-in: the player of one view cell, reduced to what its on-screen display relies on: the
// media description and player mode, the video-out widget (showing a still picture), the digital
// zoom level, the slots the display's buttons and processors reach and the signals it listens
// to. Like the real player it creates its on-screen display panel for its view type and hands it
// the support bits, the disabled bits, the focus and the media description. Replaced by the
// player of the player's base view (same class name and operations) when it lands; until then
// the display's test window and gallery show a panel over a still picture with it.
// GUI thread.

#include <QImage>
#include <QWidget>

#include "player/osd/OsdButtonType.h"
#include "player/standin/BorvViewUtils.h"
#include "store/sMediaInfo.h"

class BorvOsdPanel;
class BorvVideoOutWidget;

class BorvPlayer : public QWidget
{
    Q_OBJECT
public:
    BorvPlayer(QWidget *parent, VIEW_TYPE viewType);
    ~BorvPlayer() override;

    sMediaInfo &GetMediaInfo() { return m_mediaInfo; }
    MEDIA_PLAYER_MODE GetMediaPlayerMode() const { return BorvViewUtils::GetMediaPlayerMode(m_viewType); }
    BorvVideoOutWidget *GetVoWidget() const { return m_vo; }
    BorvOsdPanel *GetOsdPanel() const { return m_osd; }
    VIEW_TYPE GetViewType() const { return m_viewType; }

    int GetZoomLevel() const { return m_zoomLevel; }
    void ResetZoom();
    int GetFrameCnt() const { return 0; }
    int GetBitRate() const { return 0; }
    int GetPlayerStatus() const { return m_status; }
    qint64 GetLastVideoOutPts() const { return -1; }
    qint64 GetPlayerCurrentTime(qint64) const { return 0; }

    // What the real player does when its media description, mask or focus change.
    void SetMediaInfo(const sMediaInfo &info);
    // 63 or 62 while a mask covers the video, 0 without one.
    void SetMasked(bool masked, bool keepButtonBar);
    void SetViewFocus(bool focus);
    void SetStillImage(const QImage &image);

    // What the display asked of the player, for the test window and the tests.
    bool IsAudioMuted() const { return m_mute; }
    int GetAudioVolume() const { return m_volume; }
    bool IsFixedAspectRatio() const { return m_fixedAspectRatio; }
    bool IsVideoLabelShown() const { return m_videoLabel; }
    int GetSnapshotCount() const { return m_snapshots; }

public slots:
    void SlotTakeSnapshot();
    void SlotSetFixedAspectRatio(bool fixed);
    void SlotSetAudioMute(bool mute);
    void SlotSetAudioVolume(int volume);
    void SlotShowVideoLabel(bool show);
    void SlotResetZoom();
    void SlotDigitalZoom(bool zoomIn);
    void SlotMoveZoomRect(QPoint delta);
    void SlotDragZoom(QRect rect);

signals:
    void SigFixedAspectRatio(bool fixed);
    void SigDownload();
    void SigUiStmTypeChanged(UI_STREAM_TYPE type);
    void SigAfterDigitalZoom(int level);
    void SigFirstFrameDisplayed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    VIEW_TYPE m_viewType;
    sMediaInfo m_mediaInfo;
    BorvVideoOutWidget *m_vo = nullptr;
    BorvOsdPanel *m_osd = nullptr;
    int m_zoomLevel = 4;
    int m_status = 1;
    bool m_mute = false;
    int m_volume = 50;
    bool m_fixedAspectRatio = false;
    bool m_videoLabel = false;
    int m_snapshots = 0;
};
