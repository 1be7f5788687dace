#pragma once
// The transparent overlay over one player's video: it owns everything drawn or clicked over the
// video (the button bar, the dewarp, detection-zone and analytics layers, the video label, the
// reset-zoom button, loading icon and zoom ratio, the seven input processors and the three
// action helpers) and keeps its own copy of the player's media description, into which the
// children point.
//
// Which parts take part follows three independent switches: the supported bits (what the view
// type offers), the disabled bits (what the player's state, such as a mask, forbids) and the
// focus (whether this view is operated). Supported and disabled bits: 1 button bar, 2 PTZ,
// absolute-position and optical-zoom processors, 4 dewarp layer and processor, 8 digital- and
// drag-zoom processors, 16 detection-zone layer, 32 analytics layer (supported only). Every
// switch ends with a rebuild of the processor list and of the split between control area and
// button bar.
//
// All mouse input over the video passes the control panel, whose events this panel filters:
// right-button releases toggle absolute positioning, wheel events run through a fixed chain
// (digital zoom first while zoomed, then dewarp, optical zoom, digital zoom) and everything else
// goes to the one processor holding the control right. The panel is created by its player and
// lives as long as it. It draws nothing itself (a transparent background): while none of its
// children draws either, it is left out of painting (OsdPaintGate), so that the pictures under it
// do not paint it again. GUI thread; every connection is direct.
//
// The parts that start hidden (the dewarp, detection-zone and analytics layers, the reset-zoom
// button with the zoom ratio, the loading icon, the video label) are made when they first show or
// a getter asks for them: a window polishes every widget it holds when it shows, and a cell
// without a stream never shows them. Until then the panel keeps what was given for them (the
// switches, the picture size, the zoom level, resets) and a part made late takes it, at its place
// among the panel's children, so that it looks and behaves as one made with the panel.

#include <QList>
#include <QSet>
#include <QWidget>

#include "player/osd/ActionHelper/OsdActionHelper.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/view/BorvViewUtils.h"
#include "skin/CursorMgr.h"
#include "store/OsdButtonType.h"
#include "store/sMediaInfo.h"

class AudioActionHelper;
class BorvOsdAbsPosProcessor;
class BorvOsdAnlysPanel;
class BorvOsdButton;
class BorvOsdDefaultProcessor;
class BorvOsdDewarpPanel;
class BorvOsdDewarpProcessor;
class BorvOsdDigitalZoomProcessor;
class BorvOsdDragZoomProcessor;
class BorvOsdOpticalZoomProcessor;
class BorvOsdProcessorBase;
class BorvOsdPtzProcessor;
class BorvOsdVideoAnalysisPanel;
class BorvPlayer;
class BorvSlider;
class PlayerOsdVideoLabel;
class PtzActionHelper;
class QImage;
class QLabel;
class BorvSnapshotPreview;
class OsdPaintGate;

enum OSD_PANEL_FLAG : int
{
    OSD_PANEL_FLAG_BTN_PANEL = 0x01,
    OSD_PANEL_FLAG_PTZ = 0x02,
    OSD_PANEL_FLAG_DEWARP = 0x04,
    OSD_PANEL_FLAG_DIGITAL_ZOOM = 0x08,
    OSD_PANEL_FLAG_ANLYS = 0x10,
    OSD_PANEL_FLAG_VA = 0x20,
    OSD_PANEL_FLAG_ALL = 0x3F,
};

class BorvOsdPanel : public QWidget
{
    Q_OBJECT
public:
    BorvOsdPanel(BorvPlayer *player, VIEW_TYPE viewType);
    ~BorvOsdPanel() override;

    // ---- Switches ----
    void SetSupportedFlag(int flag);
    int GetSupportedFlag() const { return m_supportedFlag; }
    void SetDisabledFlag(int flag);
    int GetDisabledFlag() const { return m_disabledFlag; }
    void SetFocus(bool focus, bool save);
    bool GetSavedFocus() const { return m_savedFocus; }
    void SetBtnPanelMode(OSD_BTN_PANEL_MODE mode);
    // Whether the control panel is enabled.
    bool IsEnabled() const;

    // ---- Media description ----
    // Copies the player's description; with updateButtons the bar recomputes its visible
    // buttons and the stream-profile image.
    void UpdateMediaInfo(bool updateButtons);
    sMediaInfo GetMediaInfo() const { return m_mediaInfo; }

    // ---- Button bar ----
    void UpdateOsdButton(OSD_BUTTON_TYPE type);
    BorvOsdButton *GetOsdButton(OSD_BUTTON_TYPE type) const;
    bool IsBtnVisible(OSD_BUTTON_TYPE type) const;
    // The reset-zoom button and the zoom-ratio label show and hide together, outside the bar.
    void SetBtnVisible(OSD_BUTTON_TYPE type, bool visible);
    void SetBookmarkBtnVisible(bool visible);
    bool IsBtnChecked(OSD_BUTTON_TYPE type) const;
    void SetBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent);
    void ConfigAudio(bool mute, int volume);
    BorvSlider *GetSlider(OSD_BUTTON_TYPE type) const;

    // ---- Other operations ----
    void ResetPanel();
    void RetranslateUi();
    void ShowFisheyeOsd();
    void HideFisheyeOsd();
    void ShowAnlysOsd();
    void HideAnlysOsd();
    void SetPreClickBtnSet(const QSet<OSD_BUTTON_TYPE> &types) { m_preClickBtns = types; }
    void PreClickOsdBtn();
    void SetWaitZoomReqDone() { m_waitingForZoom = true; }
    // The player drives the loading icon from its loading state: shown, or hidden. Its movie
    // runs while the icon is on screen and lets go of its decoder when it leaves (OsdLoadingIcon).
    void SetLoadingIconVisible(bool visible);
    bool IsLoadingIconHidden() const;
    // The icon's height at the item size (the icon is not made for it once a size is set).
    int GetLoadingIconHeight() const;
    // The zoom-ratio image for the player's digital zoom level (4 is unzoomed): image n of the
    // size class's folder, n the zoom factor in tenths (10 up to level 4, 13 at level 5).
    void UpdateZoomInRatio(int level);
    // The loading icon's movie and size for the item size; a shown icon keeps running.
    void ConfigLoadingIconStyle();
    // The zoom factor of a digital zoom level: 1.0 up to level 4, a quarter more per level above.
    static double GetScaleRatio(int level);
    // The image folder of an item size: "A" for size A, "B" for any other.
    static QString GetItemSizeString(OSD_ITEM_SIZE size);
    // Whether the picture is digitally zoomed (the reset-zoom button shows).
    bool IsDigitalZoomed() const;
    // A mouse move at the cursor's present place, sent to the control panel (through the event
    // filter to the control-right holder) when the cursor is over the panel, so that hover state
    // and cursor follow a change under a still mouse.
    void GenMouseMoveEvent();
    // Made (hidden) when it does not exist yet, as the other parts' getters below.
    QLabel *GetLoadingIcon() const;
    // Shows a snapshot the player took, titled with the camera (and dewarped region) name; time is
    // the recording time in seconds of a played-back frame, 0 for live video.
    void SetSnapshotImage(const QImage &image, int time);
    bool IsWaitingForZoom() const { return m_waitingForZoom; }
    OSD_ITEM_SIZE GetItemSize() const { return m_itemSize; }

    // ---- Processor list and control right ----
    void InsertToProcessorList(int index, BorvOsdProcessorBase *processor);
    void SetToProcessorListTail(BorvOsdProcessorBase *processor);
    // Swaps the first two entries; a shorter list is left alone (and logged).
    void SetHeadProcessorToLower();
    bool TakeControlRight(BorvOsdProcessorBase *processor);
    void LoseControlRight(BorvOsdProcessorBase *processor);
    void UpdateProcessorList();
    void DumpProcessorList() const;
    QList<BorvOsdProcessorBase *> GetProcessorList() const { return m_processors; }
    BorvOsdProcessorBase *GetControlRightHolder() const { return m_holder; }
    void SetControlPanelCursor(CURSOR_TYPE type);
    // The cursor type the control panel shows now (the wait cursor while a zoom request waits).
    CURSOR_TYPE GetControlPanelCursorType() const { return m_cursorType; }
    // Lays the button bar along the bottom (while it is enabled) and the control panel above.
    void UpdateControlPanelRect();

    // ---- Accessors ----
    BorvPlayer *GetPlayer() const { return m_player; }
    int GetViewFlags() const { return m_viewFlags; }
    VIEW_TYPE GetViewType() const { return m_viewType; }
    PtzActionHelper *GetPtzControl() const { return m_ptzHelper; }
    OsdActionHelper *GetOsdActionHelper() const { return m_osdHelper; }
    AudioActionHelper *GetAudioActionHelper() const { return m_audioHelper; }
    BorvOsdDewarpPanel *GetDewarpPanel() const;
    BorvOsdAnlysPanel *GetAnlysPanel() const;
    BorvOsdVideoAnalysisPanel *GetVAPanel() const;
    // Whether a part that starts hidden is made yet (for tests).
    bool IsDewarpPanelMade() const { return m_dewarpPanel != nullptr; }
    bool IsAnlysPanelMade() const { return m_anlysPanel != nullptr; }
    bool IsVAPanelMade() const { return m_vaPanel != nullptr; }
    bool IsResetZoomMade() const { return m_resetZoomBtn != nullptr; }
    bool IsLoadingIconMade() const { return m_loadingIcon != nullptr; }
    // The video-information box is made when first switched on or asked for (it starts hidden,
    // and a window polishes every widget it holds when it shows).
    PlayerOsdVideoLabel *GetVideoLabel() const;
    bool IsVideoLabelMade() const { return m_videoLabel != nullptr; }
    // Switches the box on or off; switching off a box not made yet leaves it unmade.
    void ShowVideoLabel(bool show);
    BorvOsdButtonPanel *GetBtnPanel() const { return m_btnPanel; }
    QWidget *GetControlPanel() const { return m_controlPanel; }
    // The reset-zoom button and the zoom-ratio label are made together.
    BorvOsdButton *GetResetZoomBtn() const;
    QLabel *GetZoomRatioLabel() const;
    BorvSnapshotPreview *GetSnapshotPreview() const;
    BorvOsdDefaultProcessor *GetDefaultProcessor() const { return m_defaultProcessor; }
    BorvOsdPtzProcessor *GetPtzProcessor() const { return m_ptzProcessor; }
    BorvOsdDewarpProcessor *GetDewarpProcessor() const { return m_dewarpProcessor; }
    BorvOsdAbsPosProcessor *GetAbsPosProcessor() const { return m_absPosProcessor; }
    BorvOsdOpticalZoomProcessor *GetOpticalZoom() const { return m_opticalZoomProcessor; }
    BorvOsdDigitalZoomProcessor *GetDigitalZoom() const { return m_digitalZoomProcessor; }
    BorvOsdDragZoomProcessor *GetDragZoomProcessor() const { return m_dragZoomProcessor; }
    // Leaves the panel out of painting while none of its children draws (null while the panel is
    // being made).
    OsdPaintGate *GetPaintGate() const { return m_paintGate; }

signals:
    void SigOsdItemSizeChanged(OSD_ITEM_SIZE OsdItemSize);
    void SigHideOsdBtnPanel();
    void SigShowOsdBtnPanel();
    void SigResetPanel();
    void SigPause(bool blPause);
    void SigPlayback();
    void SigCamEdit();
    void SigSpeakerEdit();
    void SigEmapEdit();
    void SigVAEdit();
    void SigMicrophone(bool blStart);
    void SigAudioSaved();
    void SigShowTransaction(bool blShow);
    void SigImgEnhance();
    void SigOsdPanelResized();
    void SigBookmark();

public slots:
    void SlotCloseSnapshotWin();
    void SlotSendManualRecordingBack(bool blSuccess, JsonValuePtr pJsonParam);
    // A command that could not be queued: the operator is told in a message box, and the
    // manual-recording button undoes the click that asked for it.
    void SlotOsdActionNotSent(OSD_BUTTON_TYPE type);
    // A camera command failed: the server's error text in a message box over the panel.
    void SlotShowActionError(const QString &text);
    // Saving the audio settings failed: the bar shows what the camera kept again.
    void SlotAudioSaveFailed(bool mute, int volume, const QString &text);
    void SlotHideResetZoomBtn();
    void SlotSendZoomReqDone();
    void SlotUpdateImageSize(const QSize &RawImgSize);
    void SlotUpdateBtnPanel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The button bar shows while the cursor is over the video.
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void DisconnectPlayer();
    void RegBtnPanelEventWithPlayer();
    void RegResetZoomBtnEventWithPlayer();
    void RegDewarpProcessorEventWithPlayer();
    void RegZoomProcessorEventWithPlayer();
    void RegDragZoomProcessorEventWithPlayer();
    void HandleWheel(QEvent *event);
    void UpdateSnapshotWidgetRect();
    void UpdateLoadingIconRect();
    // The parts made late: each takes what the panel kept for it.
    void MakeDewarpPanel();
    void MakeAnlysPanel();
    void MakeVAPanel();
    void MakeResetZoom();
    void MakeLoadingIcon();
    // Stacks a part made late under the lowest child the panel would have made after it.
    void StackMadePart(QWidget *part);
    // The zoom-ratio image of a zoom level at the item size, when it loads.
    void ApplyZoomRatioImage(int level);
    // The analytics layer's visibility by zoom (kept while the layer is not made).
    void SetVAZoomVisible(bool visible);

    int m_viewFlags;
    int m_supportedFlag = 0;
    int m_disabledFlag = OSD_PANEL_FLAG_ALL;
    BorvPlayer *m_player;
    QWidget *m_controlPanel = nullptr;
    BorvOsdButtonPanel *m_btnPanel = nullptr;
    BorvOsdDewarpPanel *m_dewarpPanel = nullptr;
    BorvOsdAnlysPanel *m_anlysPanel = nullptr;
    BorvOsdVideoAnalysisPanel *m_vaPanel = nullptr;
    PlayerOsdVideoLabel *m_videoLabel = nullptr;  // null until first switched on or asked for
    bool m_videoLabelSwitched = false;             // switched off before it was made
    BorvSnapshotPreview *m_snapshotPreview = nullptr;  // null until the first snapshot
    BorvOsdButton *m_resetZoomBtn = nullptr;
    QLabel *m_loadingIcon = nullptr;
    QLabel *m_zoomRatioLabel = nullptr;
    BorvOsdDefaultProcessor *m_defaultProcessor = nullptr;
    BorvOsdPtzProcessor *m_ptzProcessor = nullptr;
    BorvOsdDewarpProcessor *m_dewarpProcessor = nullptr;
    BorvOsdAbsPosProcessor *m_absPosProcessor = nullptr;
    BorvOsdOpticalZoomProcessor *m_opticalZoomProcessor = nullptr;
    BorvOsdDigitalZoomProcessor *m_digitalZoomProcessor = nullptr;
    BorvOsdDragZoomProcessor *m_dragZoomProcessor = nullptr;
    BorvOsdProcessorBase *m_holder = nullptr;
    QList<BorvOsdProcessorBase *> m_processors;
    PtzActionHelper *m_ptzHelper = nullptr;
    OsdActionHelper *m_osdHelper = nullptr;
    AudioActionHelper *m_audioHelper = nullptr;
    sMediaInfo m_mediaInfo;
    OSD_ITEM_SIZE m_itemSize = OSD_ITEM_SIZE_NONE;
    bool m_savedFocus = false;
    bool m_waitingForZoom = false;
    CURSOR_TYPE m_cursorType = CURSOR_ARROW;
    // Kept for the parts not made yet.
    bool m_laidOut = false;        // a resize event came: the parts cover the panel
    bool m_loadingStyled = false;  // the loading icon's movie and size follow the item size
    int m_zoomRatioLevel = -1;     // the zoom level whose ratio image was last asked for
    QSize m_dewarpImageSize{-1, -1};
    bool m_vaVisibilitySet = false;  // the analytics layer's visibility was set before it was made
    bool m_vaZoomVisible = true;
    bool m_vaShowVisible = true;
    bool m_vaReset = false;  // the analytics layer's shapes were reset before it was made
    QSet<OSD_BUTTON_TYPE> m_preClickBtns;
    VIEW_TYPE m_viewType;
    OsdPaintGate *m_paintGate = nullptr;
};
