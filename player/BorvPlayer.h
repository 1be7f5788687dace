#pragma once
// The widget that plays one stream inside one view cell: a camera's live view, a recording, or
// the sound of an IP speaker. It owns the widgets stacked over the cell (the video-out widget,
// the mask label, the transaction overlay and the on-screen display) and drives one media-engine
// player at a time, which it creates, starts and stops as jobs on the player job pools, so that
// the GUI thread never waits for the engine.
//
// Stream choice: before every play the player picks the camera's stream (by the operator's
// quality choice, the cell's size or the camera's alerts) and writes the path the engine opens:
// the websocket stream, the web-API live or recording stream (through the host when it relays
// video), RTSP multicast, or the speaker stream. Masks: while nothing plays a mask covers the
// cell (a text or a placeholder image with a tool tip; a mask without a word, MASK_BLANK, lets
// the picture show); the player follows its camera's status.
// The first picture shown takes the mask off, when the engine that showed it is the one bound or
// being started (a report of an engine stopped since changes nothing).
//
// Engine players: every engine player created is stopped and deleted exactly once, by a stop
// job, whatever the widget does meanwhile (a stop, a stream switch, its destruction). The number
// of engine players bound to player widgets is announced through the app signaller.
//
// The widget is the facade of its parts, each in a class of its own: the stream choice and path
// (PlayerStreamRules, PlayerStreamPath), the engine players and the status (PlayerEngineJobs),
// the mask (PlayerMaskRules, PlayerMaskOverlay) and the other overlays (PlayerOverlayStack), the
// retry and reconnect (PlayerReconnect), the watch for pictures (PlayerSignalWatch), the frame
// rate shown (FrameRateMeter) and the digital zoom (DigitalZoomRect).
//
// GUI thread only; a call of the thread-bound operations from another thread ends the program.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

#include "media/CMediaPlayer.h"
#include "media/MediaDefs.h"
#include "media/VideoFrameQt.h"
#include "player/BorvPlayerDefs.h"
#include "player/DigitalZoomRect.h"
#include "player/FrameRateMeter.h"
#include "player/PlayerDewarpLink.h"
#include "player/PlayerEngineJobs.h"
#include "player/PlayerMaskRules.h"
#include "player/PlayerOverlayStack.h"
#include "player/PlayerReconnect.h"
#include "player/PlayerSignalWatch.h"
#include "player/camera/CameraStatusInfo.h"
#include "store/OsdButtonType.h"
#include "store/sMediaInfo.h"

class BorvBaseView;
class BorvElideLabel;
class BorvMpeg4Player;
class BorvOsdPanel;
class BorvVideoOutWidget;
class AcapDetectionRegion;
class EmapViewWidget;
class FuncPlayPlayer;
class PlayerMaskOverlay;
class QTimer;
class TransOsdMsgWidget;

class BorvPlayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BackgroundColor READ GetBgColor)
public:
    static constexpr int kRetryMs = PlayerReconnect::kRetryMs;
    static constexpr int kReplayCheckMs = PlayerReconnect::kReplayCheckMs;
    // A playing live stream without a picture for this long (or four frame times of a slower
    // stream) says "No signal".
    static constexpr int kNoSignalMs = PlayerSignalWatch::kNoSignalMs;
    static constexpr int kRateSpanMs = FrameRateMeter::kSpanMs;
    static constexpr int kAlertFlagCount = 80;
    static constexpr int kZoomLevelMin = DigitalZoomRect::kLevelMin;
    static constexpr int kZoomLevelMax = DigitalZoomRect::kLevelMax;
    static constexpr int kCropMax = DigitalZoomRect::kCropMax;

    // Makes the engine players; tests put a fake engine in. Null restores the engine.
    using MediaPlayerFactory = std::function<BorvMpeg4Player *(MEDIA_PLAYER_MODE, const sMediaInfo &)>;
    static void SetMediaPlayerFactory(MediaPlayerFactory factory);
    // The steady clock in ms that times the watch for pictures; tests put theirs in. Null
    // restores the steady clock.
    static void SetSignalClock(std::function<qint64()> clock);
    // The playback rate of a rate index (clamped to 0..10).
    static int RateOfIndex(int index);

    explicit BorvPlayer(BorvBaseView *view);
    ~BorvPlayer() override;

    // ---- queries ----
    const sMediaInfo &GetMediaInfo() const { return m_info; }
    MEDIA_PLAYER_MODE GetMediaPlayerMode() const { return m_mode; }
    void SetPlayerMode(MEDIA_PLAYER_MODE mode) { m_mode = mode; }
    PLAYER_STATUS GetPlayerStatus() const { return m_engine.Status(); }
    BorvMpeg4Player *GetMediaPlayer() const { return m_engine.Bound(); }
    int GetMediaPlayerStreamId() const { return m_engine.BoundStreamId(); }
    bool IsMasked() const { return m_masked; }
    MASK_HINT_TYPE GetMaskHintType() const { return m_maskHint; }
    bool IsFocus() const { return m_focus; }
    int GetBgColor() const { return m_bgColor; }
    BorvOsdPanel *GetOsdPanel() const { return m_osdPanel; }
    BorvVideoOutWidget *GetVoWidget() const { return m_voWidget; }
    // The transaction overlay, made (hidden, over the video) when first asked for: only the
    // cells of transaction devices use it.
    TransOsdMsgWidget *GetTransOsdRegion() const { return m_overlays.TransOverlay(); }
    bool IsTransOsdRegionMade() const { return m_overlays.IsTransOverlayMade(); }
    // The mask label, its picture drawn for the mask in force.
    BorvElideLabel *GetMaskLabel() const;
    AcapDetectionRegion *GetAcapRegion() const;
    const FisheyeRegionInfo &GetRegionInfo() const;
    BorvPlayer *GetDewarpPlayer() const { return m_dewarp.Dewarped(); }
    int GetZoomLevel() const { return m_zoom.Level(); }
    QRect GetCropRect() const { return m_zoom.Crop(); }
    bool IsAudioMute() const { return m_mute; }
    int GetAudioVolume() const { return m_volume; }
    int GetRateIndex() const { return m_rateIndex; }
    QString GetAlertFlags() const { return m_alertFlags; }
    QSize GetSourceResolution() const { return m_srcReso; }
    int GetFrameCnt() const;
    int GetBitRate() const;
    qint64 GetPlayerCurrentTime(qint64 now) const;
    qint64 GetLastVideoOutPts() const;
    bool IsMediaPlayerStop() const;
    bool IsPlayJobPending(int streamId) const { return m_engine.IsPending(streamId); }
    int GetPendingPlayJobCount() const { return m_engine.PendingCount(); }
    StreamProfile GetCurStreamProfile() const;
    // The profile as it plays: the decoded pictures' size and the frame rate they come at, once
    // known (else the profile's own).
    StreamProfile GetShownStreamProfile() const;
    bool IsSwitchDelayActive() const;
    bool IsRetryActive() const { return m_reconnect->IsRetryActive(); }
    // Pictures of a playing live stream are being watched for ("No signal" when none come).
    bool IsSignalWatchActive() const { return m_signalWatch->IsActive(); }
    bool IsReplayCheckActive() const { return m_reconnect->IsReplayCheckActive(); }
    void UpdateZOrder(int zOrder) { m_zOrder = zOrder; }
    int GetZOrder() const { return m_zOrder; }
    bool IsFixedAspectRatio() const { return m_fixedAspectRatio; }
    void SetEmapViewer(EmapViewWidget *viewer) { m_overlays.SetEmapViewer(viewer); }
    void RetranslateUi();
    void SetOsdToolTip(const QString &tip);
    void SetOsdBtnVisible(OSD_BUTTON_TYPE type, bool visible);
    bool IsOsdBtnVisible(OSD_BUTTON_TYPE type) const;
    void SetOsdBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent);
    void ToggleOsdBtn(OSD_BUTTON_TYPE type, bool silent);
    void SendMaskPic();
    void ResetOsdStatus();
    void ResetZoomAudioWhenPlay();
    QRect GetFisheyeSubregionRect(int index) const;

    // ---- playback control ----
    bool Play(const sMediaInfo &info, bool force);
    void Stop(bool notifyStreamType);
    void Pause();
    void Resume();
    int Seek(int t);
    // A frame step; false when the engine could not step (or no engine plays).
    bool NextFrame(qint64 t);
    bool PreviousFrame(qint64 t);
    void SetRate(int index);
    void SetMaxPlayRate(bool maxRate);
    void SetReverse(bool reverse);
    void UpdateSyncInfo(const SyncInfo &info);
    void SetFocus(bool focus);

    // ---- stream choice ----
    void SetMediaInfo(const sMediaInfo &info);
    CAM_PROFILE_TYPE MapTargetStmType(UI_STREAM_TYPE ui);
    void SetLiveviewPath(const StreamProfile &profile);
    void SetPlaybackPath();
    bool IsPlayRtspMulticast() const;
    bool UpdateWsParam(const sMediaInfo &info, MEDIA_PLAYER_MODE mode);
    bool IsAlertStsNeeded() const;
    void UpdateSingleView(bool single);

    // ---- masks and status ----
    void ShowMask(MASK_HINT_TYPE hint);
    void HideMask();
    void SetBgColor(int color);
    void UpdateCamStatus(CameraStatusInfo status);
    void UpdateSpeakerPairedCamStatus(CameraStatusInfo status);
    void UpdateAcapStatus(CameraStatusInfo status);
    void RegisterCamStatusClient();
    void UnregisterCamStatusClient();
    // The mask's text, image path and tool tip for a hint at this player's size and colour.
    void GetMaskContent(MASK_HINT_TYPE hint, QString &text, QString &image, QString &tip) const;

    // ---- zoom, audio, dewarp link, geometry, snapshot ----
    void SetDigitalZoom(int level, QPoint move, bool force);
    void ResetZoom();
    void ResetAudio(bool on);
    void ConfigAudio();
    void ShowFisheyeOsd(BorvPlayer *dewarped);
    void HideFisheyeOsd();
    void UpdateRegionInfo(const FisheyeRegionInfo &region);
    bool GetSnapshotImage(QImage &image, bool flag = false);
    void SetReso(QSize size);
    void UpdateVoWidgetRect();

    static int GetPlayerCount() { return PlayerEngineJobs::BoundCount(); }

signals:
    void SigPlayVideoDone(bool blPlaySuccessful);
    void SigPlayerStopped();
    void SigStmTypeChanged();
    void SigAfterDigitalZoom(int ZoomLevel);
    void SigAudioMuteChanged(bool blMute);
    void SigAudioVolumeChanged(int Volume);
    void SigPlayerMasked(bool blMask);
    void SigFixedAspectRatio(bool blFixedAspectRatio);
    void SigDownload();
    void SigUiStmTypeChanged(UI_STREAM_TYPE UiStmType);
    void SigOsdPanelResized();
    void SigFirstFrameDisplayed();

public slots:
    void SlotTakeSnapshot();
    void SlotSetFixedAspectRatio(bool blSet);
    void SlotShowVideoLabel(bool blShow);
    void SlotDigitalZoom(bool blZoomIn);
    void SlotDragZoom(QRect ZoomRect);
    void SlotMoveZoomRect(QPoint MovePixel);
    void SlotResetZoom();
    void SlotSetAudio(bool blMute, int Volume);
    void SlotSetAudioMute(bool blMute);
    void SlotSetAudioVolume(int Volume);
    void SlotSwitchUiStmType(UI_STREAM_TYPE UiStmType);
    void SlotDelaySwitchStm();
    void SlotSrcListUpdate();
    void SlotSwitchToRtspMulticast();
    void SlotAlertChanged(CameraStatusInfo CamStsInfo);
    void SlotPlayVideoDone(FuncPlayPlayer *pFuncPlay);
    void SlotPlayRetry();
    void SlotCheckReplay();
    void SlotFrameDisplayed();
    void SlotEngineEnded();
    void SlotNoSignal();
    // The watch's timer ran out: "No signal" when nothing renewed the watch meanwhile, else it
    // runs on for the rest of the window from the last renewal.
    void SlotSignalWatchDue();
    void SlotGetBgColor();
    void SlotPlayerBgColorChanged(int BgColor);
    void SlotPause(bool blPause);
    void SlotUpdateVdecChnOutput();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ResetVariables();
    bool PlayMediaPlayer(bool force);
    void SetMediaPlayer(BorvMpeg4Player *player, int streamId);
    void RefuseToPlay(MASK_HINT_TYPE hint);
    void PrepareStream();
    void UpdateFocus();
    void ApplyRate();
    PlayerMaskRules::Content MaskContentOf(MASK_HINT_TYPE hint) const;
    void UpdateMaskWidget();
    void UpdateLoadingIcon();
    void SetOsdDisabled(const PlayerMaskRules::OsdLock &lock);
    void RepolishBackground();
    void ShowPairedCamMask();
    void OnVideoFrame(QSharedPointer<VideoFrameQt> frame);
    // Renews the watch for pictures of a playing, shown live stream (a picture must come within
    // NoSignalMs from now); stops it otherwise.
    void WatchSignal();
    int NoSignalMs() const;
    // The cell shows nothing, or a state of its stream (not one its camera's status gave).
    bool IsStreamStateMask() const;
    // Switches to the profile the current choice gives now (the operator's, the cell's size or
    // the alerts may have changed).
    void SwitchToChosenStream();
    bool IsOnlySpeakerAudio() const;
    // The stream profile in use is of a codec and size this client cannot play.
    bool IsCurStreamUnsupported() const;
    // Mutes or unmutes when that changes, then sets the volume.
    void ApplyAudio(bool mute, int volume);
    // Stops and plays the item again.
    void Restart(bool notifyStreamType);
    // A normal status: a stopped cell that may play plays again (saying "activating" first when
    // asked), else a status from or to activating refreshes the display's media information.
    void FollowNormalStatus(int before, int conn, bool sayActivating);
    void DoDigitalZoom();

    BorvBaseView *m_view = nullptr;
    BorvVideoOutWidget *m_voWidget = nullptr;
    PlayerMaskOverlay *m_mask = nullptr;
    BorvOsdPanel *m_osdPanel = nullptr;
    PlayerOverlayStack m_overlays;
    QWidget *m_baseWindow = nullptr;
    PlayerEngineJobs m_engine;
    PlayerReconnect *m_reconnect = nullptr;
    PlayerSignalWatch *m_signalWatch = nullptr;
    QTimer *m_delaySwitchTimer = nullptr;
    FrameRateMeter m_frameRate;
    DigitalZoomRect m_zoom;
    PlayerDewarpLink m_dewarp{this};
    MEDIA_PLAYER_MODE m_mode = MEDIA_PLAYER_MODE_NONE;
    bool m_masked = false;
    MASK_HINT_TYPE m_maskHint = MASK_NONE;
    QSize m_srcReso{-1, -1};
    bool m_fixedAspectRatio = false;
    bool m_videoLabel = false;
    bool m_mute = true;
    int m_volume = 50;
    sMediaInfo m_info;
    QString m_alertFlags;
    int m_zOrder = 0;
    bool m_focus = false;
    int m_rateIndex = 3;
    bool m_maxRate = false;
    SyncInfo m_syncInfo;
    bool m_resetZoom = false;
    bool m_resetAudio = false;
    int m_bgColor = 0;
    bool m_destroying = false;
    bool m_reverse = false;
};
