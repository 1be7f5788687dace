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
// GUI thread only; a call of the thread-bound operations from another thread ends the program.

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

#include "media/CMediaPlayer.h"
#include "media/MediaDefs.h"
#include "media/VideoFrameQt.h"
#include "player/BorvPlayerDefs.h"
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
class QTimer;
class TransOsdMsgWidget;

// The codec family of a video type: 1 for MJPEG and MxPEG, 3 for H.264 and H.264+, 6 for H.265
// and H.265+, every other value unchanged.
VIDEO_TYPE GetRealVideoType(VIDEO_TYPE type);
// Live buffering is offered for H.264, H.265 and their "+" forms only.
bool IsVideoTypeSupportBuffering(VIDEO_TYPE type);

class BorvPlayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BackgroundColor READ GetBgColor)
public:
    static constexpr int kRetryMs = 5000;
    static constexpr int kReplayCheckMs = 5000;
    // A playing live stream without a picture for this long (or four frame times of a slower
    // stream) says "No signal".
    static constexpr int kNoSignalMs = 3000;
    static constexpr int kRateSpanMs = 2000;
    static constexpr int kAlertFlagCount = 80;
    static constexpr int kZoomLevelMin = 4;
    static constexpr int kZoomLevelMax = 64;
    static constexpr int kCropMax = 4095;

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
    PLAYER_STATUS GetPlayerStatus() const { return m_status; }
    BorvMpeg4Player *GetMediaPlayer() const { return m_mediaPlayer; }
    int GetMediaPlayerStreamId() const { return m_mediaPlayerStmId; }
    bool IsMasked() const { return m_masked; }
    MASK_HINT_TYPE GetMaskHintType() const { return m_maskHint; }
    bool IsFocus() const { return m_focus; }
    int GetBgColor() const { return m_bgColor; }
    BorvOsdPanel *GetOsdPanel() const { return m_osdPanel; }
    BorvVideoOutWidget *GetVoWidget() const { return m_voWidget; }
    // The transaction overlay, made (hidden, over the video) when first asked for: only the
    // cells of transaction devices use it.
    TransOsdMsgWidget *GetTransOsdRegion() const;
    bool IsTransOsdRegionMade() const { return m_transOsd != nullptr; }
    // The mask label, its picture drawn for the mask in force.
    BorvElideLabel *GetMaskLabel() const;
    AcapDetectionRegion *GetAcapRegion() const;
    const FisheyeRegionInfo &GetRegionInfo() const;
    BorvPlayer *GetDewarpPlayer() const { return m_dewarpPlayer.data(); }
    int GetZoomLevel() const { return m_zoomLevel; }
    QRect GetCropRect() const { return QRect(QPoint(m_cropLeft, m_cropTop), QPoint(m_cropRight, m_cropBottom)); }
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
    bool IsPlayJobPending(int streamId) const { return m_playJobs.contains(streamId); }
    int GetPendingPlayJobCount() const { return m_playJobs.size(); }
    StreamProfile GetCurStreamProfile() const;
    // The profile as it plays: the decoded pictures' size and the frame rate they come at, once
    // known (else the profile's own).
    StreamProfile GetShownStreamProfile() const;
    bool IsSwitchDelayActive() const;
    bool IsRetryActive() const;
    // Pictures of a playing live stream are being watched for ("No signal" when none come).
    bool IsSignalWatchActive() const;
    bool IsReplayCheckActive() const;
    void UpdateZOrder(int zOrder) { m_zOrder = zOrder; }
    int GetZOrder() const { return m_zOrder; }
    bool IsFixedAspectRatio() const { return m_fixedAspectRatio; }
    void SetEmapViewer(EmapViewWidget *viewer);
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

    static int GetPlayerCount() { return m_PlayerCount; }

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void UpdatePlayerCount(const int &delta);
    void ResetVariables();
    bool PlayMediaPlayer(bool force);
    void StopMediaPlayer(BorvMpeg4Player *player);
    void SetMediaPlayer(BorvMpeg4Player *player, int streamId);
    void RefuseToPlay(MASK_HINT_TYPE hint);
    void PrepareStream();
    void UpdateFocus();
    void ApplyRate();
    void UpdateMaskWidget();
    // Draws the mask label's picture when the last update left it to draw.
    void DrawMaskPicture() const;
    void UpdateLoadingIcon();
    void SetOsdDisabled(int bits, int panelMode);
    void RepolishBackground();
    void ShowPairedCamMask();
    void OnVideoFrame(QSharedPointer<VideoFrameQt> frame);
    // Renews the watch for pictures of a playing, shown live stream (a picture must come within
    // NoSignalMs from now); stops it otherwise. A picture only notes the time: the timer, once
    // running, is not started again for every picture.
    void WatchSignal();
    int NoSignalMs() const;
    void CountFrameRate(qint64 pts);
    // The cell shows nothing, or a state of its stream (not one its camera's status gave).
    bool IsStreamStateMask() const;
    void SetWsPathFromVnt(MEDIA_PLAYER_MODE mode);
    void SetStreamPathFromVnt(MEDIA_PLAYER_MODE mode);
    int TargetServerId() const;
    bool IsRelayed() const;
    bool IsOnlySpeakerAudio() const;
    // The stream profile in use is of a codec and size this client cannot play.
    bool IsCurStreamUnsupported() const;
    // The mute state and volume a status of the item brings.
    void ApplyStatusAudio(const CameraStatusInfo &status);
    bool UpdateZoomRectLevel(int level);
    bool MoveZoomRect(QPoint move);
    void CheckZoomRect();
    void DoDigitalZoom();
    void ConnectDewarpPlayer(BorvPlayer *dewarped);

    BorvBaseView *m_view = nullptr;
    BorvVideoOutWidget *m_voWidget = nullptr;
    BorvElideLabel *m_maskLabel = nullptr;
    // What the mask label is to show, kept by UpdateMaskWidget. Cells are resized and re-masked
    // several times while their window is built, mostly at sizes never shown: the picture is
    // drawn when the label is shown, painted or asked for (DrawMaskPicture).
    struct MaskDrawing
    {
        QString text;
        QString image;
        QString caption;
        QSize cell;
        int gapTop = 0;
    };
    MaskDrawing m_maskDrawing;
    mutable bool m_maskPictureDue = false;
    TransOsdMsgWidget *m_transOsd = nullptr;
    EmapViewWidget *m_emapViewer = nullptr;
    BorvOsdPanel *m_osdPanel = nullptr;
    QWidget *m_baseWindow = nullptr;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_replayTimer = nullptr;
    QTimer *m_delaySwitchTimer = nullptr;
    QTimer *m_signalTimer = nullptr;
    // When the watch was last renewed (the signal clock).
    qint64 m_signalWatchFromMs = 0;
    QElapsedTimer m_lastEnd;
    qint64 m_rateFirstPts = 0;
    int m_rateFrames = 0;
    int m_shownFps = 0;
    QPointer<BorvPlayer> m_dewarpPlayer;
    MEDIA_PLAYER_MODE m_mode = MEDIA_PLAYER_MODE_NONE;
    bool m_masked = false;
    MASK_HINT_TYPE m_maskHint = MASK_NONE;
    QSize m_srcReso{-1, -1};
    int m_zoomLevel = kZoomLevelMin;
    bool m_fixedAspectRatio = false;
    bool m_videoPlaced = false;  // the video's place was set (the overlays over it take it)
    bool m_videoLabel = false;
    int m_cropLeft = 0;
    int m_cropTop = 0;
    int m_cropRight = kCropMax;
    int m_cropBottom = kCropMax;
    bool m_mute = true;
    int m_volume = 50;
    QMap<int, FuncPlayPlayer *> m_playJobs;
    BorvMpeg4Player *m_mediaPlayer = nullptr;
    int m_mediaPlayerStmId = -1;
    sMediaInfo m_info;
    QString m_alertFlags;
    int m_zOrder = 0;
    bool m_focus = false;
    int m_rateIndex = 3;
    bool m_maxRate = false;
    PLAYER_STATUS m_status = PLAYER_STATUS_STOP;
    SyncInfo m_syncInfo;
    bool m_resetZoom = false;
    bool m_resetAudio = false;
    int m_bgColor = 0;
    bool m_destroying = false;
    bool m_reverse = false;

    static int m_PlayerCount;
};
