/*
 * Takes the mouse and wheel input over a player's picture, hands it to one of several processors,
 * and lays out the button bar and the overlay layers. Events of m_controlPanel pass through
 * eventFilter to m_holder, the processor with the control right; m_processors holds the
 * candidates, with the next one to get the right at the head. Support, disabling, focus and bar
 * mode each end in UpdateProcessorList and UpdateControlPanelRect, which choose the holder and
 * divide the area anew. Overlay layers are made on first use, so state that arrives earlier waits
 * in fields of the panel and is applied by the Make methods.
 */
#include "player/osd/BorvOsdPanel.h"

#include <QCursor>

#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/ActionHelper/AudioActionHelper.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdDewarpPanel.h"
#include "player/osd/BorvOsdUtils.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/BorvSnapshotPreview.h"
#include "player/osd/OsdLoadingIcon.h"
#include "player/osd/OsdPaintGate.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/osd/processor/BorvOsdAbsPosProcessor.h"
#include "player/osd/processor/BorvOsdDefaultProcessor.h"
#include "player/osd/processor/BorvOsdDewarpProcessor.h"
#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"
#include "player/osd/processor/BorvOsdDragZoomProcessor.h"
#include "player/osd/processor/BorvOsdOpticalZoomProcessor.h"
#include "player/osd/processor/BorvOsdPtzProcessor.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace BorvOsdPanelFile {
// Returns the bytes by value; the temporary lives until the end of the full log statement, so
// constData() on the result is valid there but must not be kept in a pointer beyond it.
QByteArray NameOf(const BorvOsdProcessorBase *processor)
{
    return processor ? processor->GetFeatureName().toUtf8() : QByteArrayLiteral("nullptr");
}
}  // namespace BorvOsdPanelFile

BorvOsdPanel::BorvOsdPanel(BorvPlayer *player, VIEW_TYPE viewType)
    : QWidget(player), m_viewFlags(BorvViewUtils::GetViewFlag(viewType)), m_player(player), m_viewType(viewType)
{
    using namespace BorvOsdPanelFile;
    // The control panel, the bar and the processors must exist before InitUi, because its SetFocus
    // call reaches all of them. The event filter goes on after that, since eventFilter uses both
    // the control panel and the bar without a null test.
    m_controlPanel = new QWidget(this);
    m_btnPanel =
        new BorvOsdButtonPanel(this, m_mediaInfo, m_itemSize, BorvViewUtils::GetOsdBtnTypeList(viewType));

    m_defaultProcessor = new BorvOsdDefaultProcessor(this);
    // The processors get pointers into m_mediaInfo. UpdateMediaInfo assigns to that same object,
    // so the pointers stay valid and lead to the current data; replacing the member by something
    // allocated anew would break them.
    m_ptzProcessor = new BorvOsdPtzProcessor(this, &m_mediaInfo, (m_viewFlags & VIEW_FLAG_LIVE) != 0);
    m_dewarpProcessor = new BorvOsdDewarpProcessor(this, &m_mediaInfo.fisheyeRegion);
    m_absPosProcessor = new BorvOsdAbsPosProcessor(this, (m_viewFlags & VIEW_FLAG_LIVE) != 0);
    m_opticalZoomProcessor = new BorvOsdOpticalZoomProcessor(this);
    m_digitalZoomProcessor = new BorvOsdDigitalZoomProcessor(this);
    m_dragZoomProcessor = new BorvOsdDragZoomProcessor(this);

    m_ptzHelper = new PtzActionHelper(this, m_mediaInfo);
    m_osdHelper = new OsdActionHelper(this, m_mediaInfo);
    m_audioHelper = new AudioActionHelper(this, m_mediaInfo);

    InitUi();
    InitSignal();
    m_controlPanel->installEventFilter(this);
    // The button panel only holds the bar (its own background is transparent).
    m_paintGate = new OsdPaintGate(this, {m_btnPanel});
}

BorvOsdPanel::~BorvOsdPanel()
{
    // From here on no event of the control panel reaches eventFilter, which would use the bar that
    // is deleted below.
    m_controlPanel->removeEventFilter(this);
    // The bar hides itself when it goes, which may close child panels and emit; it goes first,
    // while everything it reaches still exists.
    delete m_btnPanel;
    // The deleted bar has taken itself out of this widget's children, so the QWidget destructor
    // does not delete it a second time.
    m_btnPanel = nullptr;
}

void BorvOsdPanel::InitUi()
{
    // With tracking on, move events arrive without a pressed button too.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QWidget{background-color: transparent;}"));
    m_controlPanel->setMouseTracking(true);
    // The control panel only takes the mouse input over the video and draws nothing (no child,
    // a transparent background): it is left out of painting, which would otherwise begin a
    // painter for its styled background with every picture under it.
    m_controlPanel->setUpdatesEnabled(false);
    m_btnPanel->setMouseTracking(true);
    m_defaultProcessor->SetSupported(true);
    // Needs the support set one line above: SetFocus runs UpdateProcessorList, which lists the
    // default processor only if it is enabled. The call also gives the bar and the control panel
    // their first geometry, with the focus off and remembered as off.
    SetFocus(false, true);
}

// Puts a part made late into its place among the siblings. Qt keeps child widgets in stacking
// order, lowest first, so the loop looks for the first child that does not belong below the part
// and slips the part under it. The member for the part must be assigned before the call: otherwise
// the part is not found in the table and the known parts all count as lying below it.
void BorvOsdPanel::StackMadePart(QWidget *part)
{
    // The order in which the panel would have made its parts; whatever else it holds (the bar's
    // child panels, a snapshot, a view's indicators) came after all of them.
    const QWidget *const order[] = {m_controlPanel, m_vaPanel,     m_btnPanel,
                                    m_dewarpPanel,  m_anlysPanel,  m_videoLabel,
                                    m_resetZoomBtn, m_loadingIcon, m_zoomRatioLabel};
    const QWidget *const *end = std::find(std::begin(order), std::end(order), part);
    for (QObject *child : children()) {
        // Example: for m_anlysPanel, the control panel, the bar and the dewarp layer are passed
        // over, and a reset zoom button, if made, is where the search stops. Parts not made yet
        // are null in the table and match no child. If nothing is found, the part stays on top,
        // where a new child starts.
        if (child == part || !child->isWidgetType() || std::find(std::begin(order), end, child) != end) {
            continue;
        }
        part->stackUnder(static_cast<QWidget *>(child));
        // Leaving at once also matters because stackUnder has just reordered the list being
        // walked.
        return;
    }
}

// Makes the layer when first asked for, hence the const_cast. Code that only wants to change or
// hide an existing layer tests m_dewarpPanel instead, so that it does not create one for nothing.
BorvOsdDewarpPanel *BorvOsdPanel::GetDewarpPanel() const
{
    if (!m_dewarpPanel) {
        const_cast<BorvOsdPanel *>(this)->MakeDewarpPanel();
    }
    return m_dewarpPanel;
}

void BorvOsdPanel::MakeDewarpPanel()
{
    m_dewarpPanel = new BorvOsdDewarpPanel(this);
    StackMadePart(m_dewarpPanel);
    // The flags that SetSupportedFlag and SetDisabledFlag stored while there was no layer are
    // caught up here; a bit that is set converts to true.
    m_dewarpPanel->SetSupported(m_supportedFlag & OSD_PANEL_FLAG_DEWARP);
    m_dewarpPanel->SetDisabled(m_disabledFlag & OSD_PANEL_FLAG_DEWARP);
    // Before the first resize the panel has no real size yet; resizeEvent then gives the layer its
    // geometry.
    if (m_laidOut) {
        m_dewarpPanel->setGeometry(rect());
    }
    // The size kept by SlotUpdateImageSize, or (-1, -1) if ResetPanel came last.
    m_dewarpPanel->SetImageSize(m_dewarpImageSize);
}

BorvOsdAnlysPanel *BorvOsdPanel::GetAnlysPanel() const
{
    if (!m_anlysPanel) {
        const_cast<BorvOsdPanel *>(this)->MakeAnlysPanel();
    }
    return m_anlysPanel;
}

// Catches up the stored flags and the geometry like MakeDewarpPanel; this layer has no image size
// to receive.
void BorvOsdPanel::MakeAnlysPanel()
{
    m_anlysPanel = new BorvOsdAnlysPanel(this);
    StackMadePart(m_anlysPanel);
    m_anlysPanel->SetSupported(m_supportedFlag & OSD_PANEL_FLAG_ANLYS);
    m_anlysPanel->SetDisabled(m_disabledFlag & OSD_PANEL_FLAG_ANLYS);
    if (m_laidOut) {
        m_anlysPanel->setGeometry(rect());
    }
}

BorvOsdVideoAnalysisPanel *BorvOsdPanel::GetVAPanel() const
{
    if (!m_vaPanel) {
        const_cast<BorvOsdPanel *>(this)->MakeVAPanel();
    }
    return m_vaPanel;
}

void BorvOsdPanel::MakeVAPanel()
{
    m_vaPanel = new BorvOsdVideoAnalysisPanel(this);
    StackMadePart(m_vaPanel);
    m_vaPanel->SetSupported(m_supportedFlag & OSD_PANEL_FLAG_VA);
    if (m_laidOut) {
        m_vaPanel->setGeometry(rect());
    }
    // ResetPanel was called while there was no layer, so its reset of the group is done now.
    if (m_vaReset) {
        m_vaPanel->GetRevertableGroup().Reset();
    }
    // Replays the visibility that SetVAZoomVisible and ResetPanel stored. Without such a call the
    // layer keeps the state its constructor gave it.
    if (m_vaVisibilitySet) {
        // Set in this order, the layer is never shown on the way.
        if (!m_vaZoomVisible) {
            m_vaPanel->UpdateVibilityByZoom(false);
        }
        m_vaPanel->UpdateVibilityByShow(m_vaShowVisible);
    }
}

// Without a layer the wish is only stored, and the layer is made once both the zoom and the show
// condition allow it to be seen. After ResetPanel has cleared m_vaShowVisible, a change of zoom
// therefore does not create it.
void BorvOsdPanel::SetVAZoomVisible(bool visible)
{
    if (m_vaPanel) {
        m_vaPanel->UpdateVibilityByZoom(visible);
        return;
    }
    m_vaVisibilitySet = true;
    m_vaZoomVisible = visible;
    if (m_vaZoomVisible && m_vaShowVisible) {
        MakeVAPanel();
    }
}

BorvOsdButton *BorvOsdPanel::GetResetZoomBtn() const
{
    if (!m_resetZoomBtn) {
        const_cast<BorvOsdPanel *>(this)->MakeResetZoom();
    }
    return m_resetZoomBtn;
}

QLabel *BorvOsdPanel::GetZoomRatioLabel() const
{
    // The label is made together with the button, so asking for the button first guarantees that
    // both exist.
    return GetResetZoomBtn() ? m_zoomRatioLabel : nullptr;
}

// Makes the button and the zoom label as a pair; SetBtnVisible and resizeEvent rely on this when
// they test only the button and then use the label.
void BorvOsdPanel::MakeResetZoom()
{
    m_resetZoomBtn = new BorvOsdButton(OSD_BTN_ZOOM_RESET, this);
    // The explicit hide keeps the button off when the panel is shown, which would otherwise show
    // its children as well. It is also the state that IsDigitalZoomed reads as not zoomed.
    m_resetZoomBtn->hide();
    BorvOsdUtils::SetBtnToolTip(m_resetZoomBtn);
    StackMadePart(m_resetZoomBtn);
    m_zoomRatioLabel = new QLabel(this);
    m_zoomRatioLabel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_zoomRatioLabel->hide();
    StackMadePart(m_zoomRatioLabel);
    const Skin *skin = GetSkinInstance();
    const QPoint topLeft =
        skin ? skin->GetPoint(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::RESET_ZOOM_BTN_TOP_LEFT)
             : QPoint();
    if (skin) {
        m_resetZoomBtn->move(topLeft);
        m_zoomRatioLabel->move(topLeft);
    }
    // Before the first resize there is no item size and both stay at the skin's point; resizeEvent
    // then sets size and place. The label stands 5 pixels behind the button's width: a button 40
    // wide puts it at x = 45.
    if (m_itemSize != OSD_ITEM_SIZE_NONE) {
        m_resetZoomBtn->SetItemSize(m_itemSize);
        m_zoomRatioLabel->move(BorvOsdUtils::GetResetZoomBtnSize(m_itemSize).width() + 5, topLeft.y());
    }
    // A negative level means that UpdateZoomInRatio has not supplied one yet, so there is no image
    // to choose.
    if (m_zoomRatioLevel >= 0) {
        ApplyZoomRatioImage(m_zoomRatioLevel);
    }
    // SetSupportedFlag may have run before the button existed and then had nothing to connect, so
    // the button connects itself to the player here.
    RegResetZoomBtnEventWithPlayer();
}

QLabel *BorvOsdPanel::GetLoadingIcon() const
{
    if (!m_loadingIcon) {
        const_cast<BorvOsdPanel *>(this)->MakeLoadingIcon();
    }
    return m_loadingIcon;
}

void BorvOsdPanel::MakeLoadingIcon()
{
    m_loadingIcon = new OsdLoadingIcon(this);
    m_loadingIcon->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_loadingIcon->setAlignment(Qt::AlignCenter);
    m_loadingIcon->setStyleSheet(QStringLiteral("QLabel{background-color: transparent; border: 0px;}"));
    m_loadingIcon->hide();
    StackMadePart(m_loadingIcon);
    // The style comes before the place: it sets the icon's fixed size, from which
    // UpdateLoadingIconRect works out the centre.
    if (m_loadingStyled) {
        ConfigLoadingIconStyle();
    }
    if (m_laidOut) {
        UpdateLoadingIconRect();
    }
}

PlayerOsdVideoLabel *BorvOsdPanel::GetVideoLabel() const
{
    if (!m_videoLabel) {
        auto *self = const_cast<BorvOsdPanel *>(this);
        self->m_videoLabel = new PlayerOsdVideoLabel(self);
        // In the stacking place it would have had made with the panel.
        self->StackMadePart(m_videoLabel);
        if (m_videoLabelSwitched) {
            // Its texts and place as the last switch-off left them.
            m_videoLabel->SlotSetVisible(false);
        }
    }
    return m_videoLabel;
}

// Switching off a label that does not exist only sets a flag; GetVideoLabel repeats the switch-off
// when it makes the label. Switching on makes it.
void BorvOsdPanel::ShowVideoLabel(bool show)
{
    if (show || m_videoLabel) {
        GetVideoLabel()->SlotSetVisible(show);
    } else {
        m_videoLabelSwitched = true;
    }
}

// Wires the parts that live as long as the panel: the bar to the helpers and processors, and the
// rest to the panel's own signals. Connections to the player are left to the Reg methods, because
// they are cut and made again whenever the supported flag changes. Slots of one signal run in the
// order of their connection, so the order of lines matters where two of them share a signal.
void BorvOsdPanel::InitSignal()
{
    using namespace BorvOsdPanelFile;
    BorvOsdButtonPanel *bp = m_btnPanel;
    connect(this, &BorvOsdPanel::SigShowOsdBtnPanel, bp, [bp] { bp->SlotShowPanel(nullptr); });
    connect(this, &BorvOsdPanel::SigHideOsdBtnPanel, bp, &BorvOsdButtonPanel::SlotHidePanel);
    connect(bp, &BorvOsdButtonPanel::SigPause, this, &BorvOsdPanel::SigPause);
    connect(bp, &BorvOsdButtonPanel::SigShowTransaction, this, &BorvOsdPanel::SigShowTransaction);
    connect(bp, &BorvOsdButtonPanel::SigPlayback, this, &BorvOsdPanel::SigPlayback);
    connect(bp, &BorvOsdButtonPanel::SigCamEdit, this, &BorvOsdPanel::SigCamEdit);
    connect(bp, &BorvOsdButtonPanel::SigSpeakerEdit, this, &BorvOsdPanel::SigSpeakerEdit);
    connect(bp, &BorvOsdButtonPanel::SigEmapEdit, this, &BorvOsdPanel::SigEmapEdit);
    connect(bp, &BorvOsdButtonPanel::SigVAEdit, this, &BorvOsdPanel::SigVAEdit);
    connect(bp, &BorvOsdButtonPanel::SigMicrophone, this, &BorvOsdPanel::SigMicrophone);
    connect(bp, &BorvOsdButtonPanel::SigImgEnhance, this, &BorvOsdPanel::SigImgEnhance);
    connect(bp, &BorvOsdButtonPanel::SigBookmark, this, &BorvOsdPanel::SigBookmark);
    connect(bp, &BorvOsdButtonPanel::SigAbsPos, m_absPosProcessor, &BorvOsdAbsPosProcessor::SlotSetAbsMode);
    connect(bp, &BorvOsdButtonPanel::SigPtzHome, m_ptzHelper, &PtzActionHelper::SlotSendPtzHome);
    connect(bp, &BorvOsdButtonPanel::SigFisheyeHome, m_dewarpProcessor, &BorvOsdDewarpProcessor::SlotResetRegion);
    connect(bp, &BorvOsdButtonPanel::SigZoom, m_ptzHelper, &PtzActionHelper::SlotSendPtzZoom);
    connect(bp, &BorvOsdButtonPanel::SigFocus, m_ptzHelper, &PtzActionHelper::SlotSendPtzFocus);
    connect(bp, &BorvOsdButtonPanel::SigIris, m_ptzHelper, &PtzActionHelper::SlotSendPtzIris);
    connect(bp, &BorvOsdButtonPanel::SigAutoFocus, m_ptzHelper, &PtzActionHelper::SlotSendPtzAutoFocus);
    connect(bp, &BorvOsdButtonPanel::SigAutoPan, m_ptzHelper, &PtzActionHelper::SlotSendPtzAutoPan);
    connect(bp, &BorvOsdButtonPanel::SigObjTracking, m_ptzHelper, &PtzActionHelper::SlotSendPtzObjTracking);
    connect(bp, &BorvOsdButtonPanel::SigManualRecording, m_osdHelper, &OsdActionHelper::SlotStartManualRecording);
    connect(bp, &BorvOsdButtonPanel::SigSpeedDry, m_osdHelper, &OsdActionHelper::SlotSendSpeedDry);
    connect(bp, &BorvOsdButtonPanel::SigWiper, m_osdHelper, &OsdActionHelper::SlotSendWiper);
    connect(bp, &BorvOsdButtonPanel::SigLed, m_osdHelper, &OsdActionHelper::SlotSendLed);
    connect(bp, &BorvOsdButtonPanel::SigDragZoom, m_dragZoomProcessor, &BorvOsdDragZoomProcessor::SlotSetDragZoom);
    // The panel can also run without a main dialog; then no mode change is listened to.
    if (MainDialogBase *main = MainDialogBase::GetInstance()) {
        connect(main, &MainDialogBase::SigNonRecModeChanged, this, &BorvOsdPanel::SlotUpdateBtnPanel);
    }
    connect(m_osdHelper, &OsdActionHelper::SigSendManualRecordingBack, this, &BorvOsdPanel::SlotSendManualRecordingBack);
    // The button keeps up with what the server did (also with a stop from the window).
    connect(m_osdHelper, &OsdActionHelper::SigManualRecordingState, this,
            [this](bool recording) { SetBtnChecked(OSD_BTN_MANUAL_REC, recording, true); });
    connect(m_osdHelper, &OsdActionHelper::SigActionFailed, this, &BorvOsdPanel::SlotShowActionError);
    connect(m_osdHelper, &OsdActionHelper::SigNotSent, this, &BorvOsdPanel::SlotOsdActionNotSent);
    connect(m_ptzHelper, &PtzActionHelper::SigActionFailed, this, &BorvOsdPanel::SlotShowActionError);
    connect(m_ptzHelper, &PtzActionHelper::SigSendZoomReqDone, this, &BorvOsdPanel::SlotSendZoomReqDone);
    connect(m_dragZoomProcessor, &BorvOsdDragZoomProcessor::SigUncheckDragZoom, bp,
            &BorvOsdButtonPanel::SlotUncheckDragZoom);
    connect(m_defaultProcessor, &BorvOsdDefaultProcessor::SigHideChildBtnPanel, bp,
            &BorvOsdButtonPanel::SlotHideChildPanel);
    connect(bp, &BorvOsdButtonPanel::SigSetChildBtnPanelVisible, m_defaultProcessor,
            &BorvOsdDefaultProcessor::SlotSetChildBtnPanelVisible);
    if (m_viewFlags & VIEW_FLAG_LIVE_PREVIEW) {
        // First of all the bar's audio connections: the player still has the settings from before
        // the change, which are what a refused save returns to.
        auto keepSaved = [this] {
            // m_player is looked up when the signal arrives, not when the connection is made.
            if (m_player) {
                m_audioHelper->SetSavedAudio(m_player->IsAudioMute(), m_player->GetAudioVolume());
            }
        };
        connect(bp, &BorvOsdButtonPanel::SigAudioMuteChanged, m_audioHelper, keepSaved);
        connect(bp, &BorvOsdButtonPanel::SigAudioVolumeChanged, m_audioHelper, keepSaved);
        connect(bp, &BorvOsdButtonPanel::SigAudioMuteChanged, m_audioHelper, &AudioActionHelper::SlotSyncAudioMute);
        connect(bp, &BorvOsdButtonPanel::SigAudioVolumeChanged, m_audioHelper,
                &AudioActionHelper::SlotSyncAudioVolume);
        connect(m_audioHelper, &AudioActionHelper::SigAudioSaved, this, &BorvOsdPanel::SigAudioSaved);
        connect(m_audioHelper, &AudioActionHelper::SigAudioSaveFailed, this, &BorvOsdPanel::SlotAudioSaveFailed);
    }
    PtzActionHelper *ptz = m_ptzHelper;
    connect(m_ptzProcessor, &BorvOsdPtzProcessor::SigPtzRequest, ptz,
            [ptz](LMX_PTZ_TYPE type, bool start) { ptz->SlotSendPtzReq(type, start); });
    connect(m_ptzProcessor, &BorvOsdPtzProcessor::SigAutoPanRequest, m_ptzHelper,
            &PtzActionHelper::SlotSendPtzAutoPan);
    connect(m_absPosProcessor, &BorvOsdAbsPosProcessor::SigAbsRequest, m_ptzHelper, &PtzActionHelper::SlotSendPtzAbsPos);
    connect(m_opticalZoomProcessor, &BorvOsdOpticalZoomProcessor::SigZoom, m_ptzHelper,
            &PtzActionHelper::SlotSendPtzZoom);
    // The bar and the processors reset first, then the zoom button is hidden, which also ends
    // IsDigitalZoomed. SlotSendZoomReqDone is connected last, so the holder is activated after the
    // others have been reset.
    connect(this, &BorvOsdPanel::SigResetPanel, bp, &BorvOsdButtonPanel::SlotResetPanel);
    connect(this, &BorvOsdPanel::SigResetPanel, m_dewarpProcessor, &BorvOsdDewarpProcessor::SlotResetPanel);
    connect(this, &BorvOsdPanel::SigResetPanel, m_ptzProcessor, &BorvOsdPtzProcessor::SlotResetPanel);
    connect(this, &BorvOsdPanel::SigResetPanel, m_opticalZoomProcessor, &BorvOsdOpticalZoomProcessor::SlotResetPanel);
    connect(this, &BorvOsdPanel::SigResetPanel, this, &BorvOsdPanel::SlotHideResetZoomBtn);
    connect(this, &BorvOsdPanel::SigResetPanel, this, &BorvOsdPanel::SlotSendZoomReqDone);
}

// Cuts the connections made by the Reg methods, in both directions for the digital zoom. A null
// signal and slot stand for all connections between the two objects, so links from the bar to the
// panel or its helpers stay. SetSupportedFlag calls this before it connects again, which leaves a
// part that is no longer supported unconnected.
void BorvOsdPanel::DisconnectPlayer()
{
    if (!m_player) {
        return;
    }
    disconnect(m_btnPanel, nullptr, m_player, nullptr);
    if (m_resetZoomBtn) {
        disconnect(m_resetZoomBtn, nullptr, m_player, nullptr);
    }
    disconnect(m_digitalZoomProcessor, nullptr, m_player, nullptr);
    disconnect(m_dragZoomProcessor, nullptr, m_player, nullptr);
    disconnect(m_player, nullptr, m_digitalZoomProcessor, nullptr);
    // The dewarp processor talks to the player's video widget rather than to the player, and there
    // may be no such widget.
    if (QWidget *vo = m_player->GetVoWidget()) {
        disconnect(m_dewarpProcessor, nullptr, vo, nullptr);
    }
}

// Does nothing for a bar that is not supported. The unique connections let this run again without
// doubling a link, which would make one click take two snapshots. They work only with member
// functions, not with lambdas.
void BorvOsdPanel::RegBtnPanelEventWithPlayer()
{
    if (!m_player || !m_btnPanel->IsSupported()) {
        return;
    }
    BorvOsdButtonPanel *bp = m_btnPanel;
    BorvPlayer *p = m_player;
    connect(bp, &BorvOsdButtonPanel::SigSnapshot, p, &BorvPlayer::SlotTakeSnapshot, Qt::UniqueConnection);
    connect(bp, &BorvOsdButtonPanel::SigFixedAspectRatio, p, &BorvPlayer::SigFixedAspectRatio, Qt::UniqueConnection);
    connect(bp, &BorvOsdButtonPanel::SigFixedAspectRatio, p, &BorvPlayer::SlotSetFixedAspectRatio,
            Qt::UniqueConnection);
    connect(bp, &BorvOsdButtonPanel::SigDownload, p, &BorvPlayer::SigDownload, Qt::UniqueConnection);
    connect(bp, &BorvOsdButtonPanel::SigUiStmTypeChanged, p, &BorvPlayer::SigUiStmTypeChanged, Qt::UniqueConnection);
    // Made after the audio connections of InitSignal, so the player changes its sound only after
    // the saved settings have been read from it.
    connect(bp, &BorvOsdButtonPanel::SigAudioMuteChanged, p, &BorvPlayer::SlotSetAudioMute, Qt::UniqueConnection);
    connect(bp, &BorvOsdButtonPanel::SigAudioVolumeChanged, p, &BorvPlayer::SlotSetAudioVolume, Qt::UniqueConnection);
    connect(bp, &BorvOsdButtonPanel::SigVideoLabel, p, &BorvPlayer::SlotShowVideoLabel, Qt::UniqueConnection);
}

// Called from SetSupportedFlag and from MakeResetZoom, whichever comes when both player and button
// exist; the unique connection covers the case that both do.
void BorvOsdPanel::RegResetZoomBtnEventWithPlayer()
{
    if (m_player && m_resetZoomBtn) {
        connect(m_resetZoomBtn, &QAbstractButton::clicked, m_player, &BorvPlayer::SlotResetZoom, Qt::UniqueConnection);
    }
}

void BorvOsdPanel::RegDewarpProcessorEventWithPlayer()
{
    BorvVideoOutWidget *vo = m_player ? m_player->GetVoWidget() : nullptr;
    if (vo && m_dewarpProcessor->IsSupported()) {
        connect(m_dewarpProcessor, &BorvOsdDewarpProcessor::SigRegionInfoChanged, vo,
                &BorvVideoOutWidget::SlotUpdateRegionInfo, Qt::UniqueConnection);
    }
}

// Links the digital zoom both ways: requests go to the player, and its SigAfterDigitalZoom comes
// back to the processor.
void BorvOsdPanel::RegZoomProcessorEventWithPlayer()
{
    if (!m_player || !m_digitalZoomProcessor->IsSupported()) {
        return;
    }
    connect(m_digitalZoomProcessor, &BorvOsdDigitalZoomProcessor::SigZoomRequest, m_player,
            &BorvPlayer::SlotDigitalZoom, Qt::UniqueConnection);
    connect(m_digitalZoomProcessor, &BorvOsdDigitalZoomProcessor::SigMoveZoomRect, m_player,
            &BorvPlayer::SlotMoveZoomRect, Qt::UniqueConnection);
    connect(m_player, &BorvPlayer::SigAfterDigitalZoom, m_digitalZoomProcessor,
            &BorvOsdDigitalZoomProcessor::SlotAfterDigitalZoom, Qt::UniqueConnection);
}

void BorvOsdPanel::RegDragZoomProcessorEventWithPlayer()
{
    if (m_player && m_dragZoomProcessor->IsSupported()) {
        connect(m_dragZoomProcessor, &BorvOsdDragZoomProcessor::SigDragZoom, m_player, &BorvPlayer::SlotDragZoom,
                Qt::UniqueConnection);
    }
}

// Changes what the view offers. The order is fixed: reset while the old connections still carry
// signals, cut them, set the new support, then connect, because the Reg methods skip parts that
// are not supported. The processor list and the layout come last, as they read the enabled states
// that result.
void BorvOsdPanel::SetSupportedFlag(int flag)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "OsdPanelFlag = [%d]", flag);
    m_supportedFlag = flag;
    emit SigResetPanel();
    // Once the digital zoom is withdrawn its processor gets no more input, so a picture still
    // zoomed in would stay that way. The player is reset while it is still connected to the
    // processor.
    if (!(flag & OSD_PANEL_FLAG_DIGITAL_ZOOM) && m_player) {
        m_player->ResetZoom();
    }
    DisconnectPlayer();
    m_btnPanel->SetSupported(flag & OSD_PANEL_FLAG_BTN_PANEL);
    m_ptzProcessor->SetSupported(flag & OSD_PANEL_FLAG_PTZ);
    m_absPosProcessor->SetSupported(flag & OSD_PANEL_FLAG_PTZ);
    m_opticalZoomProcessor->SetSupported(flag & OSD_PANEL_FLAG_PTZ);
    // A layer not made yet reads m_supportedFlag in its Make method; the same holds for the two
    // layers below.
    if (m_dewarpPanel) {
        m_dewarpPanel->SetSupported(flag & OSD_PANEL_FLAG_DEWARP);
    }
    m_dewarpProcessor->SetSupported(flag & OSD_PANEL_FLAG_DEWARP);
    m_digitalZoomProcessor->SetSupported(flag & OSD_PANEL_FLAG_DIGITAL_ZOOM);
    m_dragZoomProcessor->SetSupported(flag & OSD_PANEL_FLAG_DIGITAL_ZOOM);
    if (m_anlysPanel) {
        m_anlysPanel->SetSupported(flag & OSD_PANEL_FLAG_ANLYS);
    }
    if (m_vaPanel) {
        m_vaPanel->SetSupported(flag & OSD_PANEL_FLAG_VA);
    }
    RegBtnPanelEventWithPlayer();
    RegResetZoomBtnEventWithPlayer();
    RegDewarpProcessorEventWithPlayer();
    RegZoomProcessorEventWithPlayer();
    RegDragZoomProcessorEventWithPlayer();
    UpdateProcessorList();
    UpdateControlPanelRect();
    // The snapshot preview does not outlast the bar.
    if (!(flag & OSD_PANEL_FLAG_BTN_PANEL)) {
        SlotCloseSnapshotWin();
    }
}

// Unlike SetSupportedFlag this neither resets nor disconnects anything: the parts are only
// switched off and go on from their old state when the bit is cleared. The default processor is
// not among them, so it can still hold the control right.
void BorvOsdPanel::SetDisabledFlag(int flag)
{
    m_disabledFlag = flag;
    m_btnPanel->SetDisabled(flag & OSD_PANEL_FLAG_BTN_PANEL);
    m_ptzProcessor->SetDisabled(flag & OSD_PANEL_FLAG_PTZ);
    m_absPosProcessor->SetDisabled(flag & OSD_PANEL_FLAG_PTZ);
    m_opticalZoomProcessor->SetDisabled(flag & OSD_PANEL_FLAG_PTZ);
    if (m_dewarpPanel) {
        m_dewarpPanel->SetDisabled(flag & OSD_PANEL_FLAG_DEWARP);
    }
    m_dewarpProcessor->SetDisabled(flag & OSD_PANEL_FLAG_DEWARP);
    m_digitalZoomProcessor->SetDisabled(flag & OSD_PANEL_FLAG_DIGITAL_ZOOM);
    m_dragZoomProcessor->SetDisabled(flag & OSD_PANEL_FLAG_DIGITAL_ZOOM);
    if (m_anlysPanel) {
        m_anlysPanel->SetDisabled(flag & OSD_PANEL_FLAG_ANLYS);
    }
    UpdateProcessorList();
    UpdateControlPanelRect();
}

// Turns operation of this view on or off. With save false the change is temporary: m_savedFocus
// keeps the last lasting value, and UpdateProcessorList goes by that one.
void BorvOsdPanel::SetFocus(bool focus, bool save)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "CurEnabled = [%d] Enabled [%d] Save [%d]",
             m_controlPanel->isEnabled(), focus, save);
    if (save) {
        m_savedFocus = focus;
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Start setting enable = [%d]", focus);
    m_controlPanel->setEnabled(focus);
    m_btnPanel->SetFocus(focus);
    // The default processor keeps its focus even when the view has none, because the control right
    // falls back to it.
    m_defaultProcessor->SetFocus(true);
    if (!focus) {
        m_ptzProcessor->SetFocus(false);
        m_dewarpProcessor->SetFocus(false);
        m_absPosProcessor->SetFocus(false);
        m_opticalZoomProcessor->SetFocus(false);
    } else {
        // The camera's abilities decide which processors join in: with only PTZ_CAP_ZOOM set, the
        // optical zoom gets the focus while pan/tilt and absolute position do not. They are read
        // at this moment; UpdateMediaInfo does not repeat the choice, so new abilities take effect
        // with the next SetFocus.
        const int cap = m_mediaInfo.ptzCap;
        m_ptzProcessor->SetFocus((cap & (PTZ_CAP_PAN | PTZ_CAP_TILT)) != 0);
        m_dewarpProcessor->SetFocus(m_mediaInfo.fisheyeRegion.param.valid);
        m_absPosProcessor->SetFocus((cap & PTZ_CAP_ABS_POS) != 0);
        m_opticalZoomProcessor->SetFocus((cap & PTZ_CAP_ZOOM) != 0);
    }
    m_digitalZoomProcessor->SetFocus(focus);
    m_dragZoomProcessor->SetFocus(focus);
    UpdateProcessorList();
    UpdateControlPanelRect();
}

// The list and the layout are redone after the mode change because both read the bar's state, such
// as its height and whether it is enabled.
void BorvOsdPanel::SetBtnPanelMode(OSD_BTN_PANEL_MODE mode)
{
    m_btnPanel->SetMode(mode);
    UpdateProcessorList();
    UpdateControlPanelRect();
}

bool BorvOsdPanel::IsEnabled() const
{
    // Follows the last SetFocus, but Qt also reports false while a parent widget is disabled.
    return m_controlPanel->isEnabled();
}

// Copies the player's data into the object the processors point to. Without a player the old data
// stays, and the buttons are still refreshed if asked for.
void BorvOsdPanel::UpdateMediaInfo(bool updateButtons)
{
    if (m_player) {
        m_mediaInfo = m_player->GetMediaInfo();
    }
    if (updateButtons) {
        m_btnPanel->UpdateButtonVisibility();
        m_btnPanel->UpdateButton(OSD_BTN_STREAM_PROFILE);
    }
}

void BorvOsdPanel::UpdateOsdButton(OSD_BUTTON_TYPE type)
{
    m_btnPanel->UpdateButton(type);
}

BorvOsdButton *BorvOsdPanel::GetOsdButton(OSD_BUTTON_TYPE type) const
{
    return m_btnPanel->GetButton(type);
}

bool BorvOsdPanel::IsBtnVisible(OSD_BUTTON_TYPE type) const
{
    return m_btnPanel->IsBtnVisible(type);
}

// The reset zoom button lies over the picture and not in the bar, so it is handled here together
// with its label. Showing makes both if needed; hiding a pair that was not made does nothing.
void BorvOsdPanel::SetBtnVisible(OSD_BUTTON_TYPE type, bool visible)
{
    if (type == OSD_BTN_ZOOM_RESET) {
        if (visible || m_resetZoomBtn) {
            GetResetZoomBtn()->setVisible(visible);
            m_zoomRatioLabel->setVisible(visible);
        }
        return;
    }
    m_btnPanel->SetBtnVisible(type, visible, true);
}

void BorvOsdPanel::SetBookmarkBtnVisible(bool visible)
{
    m_btnPanel->SetBookmarkBtnVisible(visible);
}

bool BorvOsdPanel::IsBtnChecked(OSD_BUTTON_TYPE type) const
{
    return m_btnPanel->IsBtnChecked(type);
}

void BorvOsdPanel::SetBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent)
{
    m_btnPanel->SetBtnChecked(type, checked, silent);
}

// Sets the bar and the helper's saved values together, so that a save refused later returns to the
// settings shown now.
void BorvOsdPanel::ConfigAudio(bool mute, int volume)
{
    m_btnPanel->ConfigAudio(mute, volume);
    m_audioHelper->SetSavedAudio(mute, volume);
}

BorvSlider *BorvOsdPanel::GetSlider(OSD_BUTTON_TYPE type) const
{
    return m_btnPanel->GetSlider(type);
}

// Brings the panel back to the state without a picture. An image size of (-1, -1) stands for none.
// For layers not made, what they need to know is stored and applied when they are made;
// SigResetPanel then resets the bar and the processors.
void BorvOsdPanel::ResetPanel()
{
    m_dewarpProcessor->SetImageSize(QSize(-1, -1));
    SlotCloseSnapshotWin();
    if (m_dewarpPanel) {
        m_dewarpPanel->SetImageSize(QSize(-1, -1));
        m_dewarpPanel->SetFocus(false);
        m_dewarpPanel->SlotHidePanel();
    } else {
        m_dewarpImageSize = QSize(-1, -1);
    }
    if (m_vaPanel) {
        m_vaPanel->UpdateVibilityByShow(false);
        m_vaPanel->GetRevertableGroup().Reset();
    } else {
        m_vaVisibilitySet = true;
        m_vaShowVisible = false;
        m_vaReset = true;
    }
    emit SigResetPanel();
}

// Parts not made yet are skipped: the reset zoom button gets its tool tip in MakeResetZoom.
void BorvOsdPanel::RetranslateUi()
{
    m_btnPanel->RetranslateUi();
    if (m_vaPanel) {
        m_vaPanel->RetranslateUi();
    }
    if (m_resetZoomBtn) {
        BorvOsdUtils::SetBtnToolTip(m_resetZoomBtn);
    }
}

void BorvOsdPanel::ShowFisheyeOsd()
{
    // Focus comes before showing, because a layer counts as enabled only while it has the focus.
    // The getter makes the layer, so the member can be used directly afterwards.
    GetDewarpPanel()->SetFocus(true);
    m_dewarpPanel->SlotShowPanel();
}

void BorvOsdPanel::HideFisheyeOsd()
{
    // A layer not made has no focus, no outline chosen and is hidden.
    if (m_dewarpPanel) {
        m_dewarpPanel->SetFocus(false);
        m_dewarpPanel->SlotHidePanel();
    }
}

void BorvOsdPanel::ShowAnlysOsd()
{
    // Same order as in ShowFisheyeOsd, for the same reason.
    GetAnlysPanel()->SetFocus(true);
    m_anlysPanel->SlotShowPanel();
}

void BorvOsdPanel::HideAnlysOsd()
{
    // A layer not made has no focus and is hidden.
    if (m_anlysPanel) {
        m_anlysPanel->SetFocus(false);
        m_anlysPanel->SlotHidePanel();
    }
}

// Presses the buttons that were noted for later, once. UpdateProcessorList calls this when the bar
// is enabled.
void BorvOsdPanel::PreClickOsdBtn()
{
    // The set is copied and emptied before the loop: should a press lead back into
    // UpdateProcessorList, nothing is left there to press again, and the set being walked does not
    // change.
    const QSet<OSD_BUTTON_TYPE> types = m_preClickBtns;
    m_preClickBtns.clear();
    for (OSD_BUTTON_TYPE type : types) {
        m_btnPanel->SetBtnChecked(type, true, false);
    }
}

// Moves or adds a processor so that it is in the list once. The index counts after the old entry
// is removed: C inserted at 1 into [A, B, C] gives [A, C, B]. An index beyond the end is clamped,
// so 1 on an empty list becomes 0.
void BorvOsdPanel::InsertToProcessorList(int index, BorvOsdProcessorBase *processor)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Insert[%d] [%s]", index,
             BorvOsdPanelFile::NameOf(processor).constData());
    m_processors.removeAll(processor);
    m_processors.insert(qBound(0, index, m_processors.size()), processor);
}

void BorvOsdPanel::SetToProcessorListTail(BorvOsdProcessorBase *processor)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Append [%s]", BorvOsdPanelFile::NameOf(processor).constData());
    m_processors.removeAll(processor);
    m_processors.append(processor);
}

// Lets the second in line pass the first: [A, B, C] becomes [B, A, C]. With fewer than two entries
// there is nobody to pass.
void BorvOsdPanel::SetHeadProcessorToLower()
{
    if (m_processors.size() < 2) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "Only [%d] processors, nothing to swap",
                 static_cast<int>(m_processors.size()));
        return;
    }
    m_processors.swapItemsAt(0, 1);
}

// Handles a processor's claim to the input. False means that the claim was refused or has to wait
// behind the holder. True means it was accepted, which with an open child panel is not yet the
// same as being m_holder.
bool BorvOsdPanel::TakeControlRight(BorvOsdProcessorBase *processor)
{
    using BorvOsdPanelFile::NameOf;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "TakeControl [%s] ==> ", NameOf(processor).constData());
    if (!m_processors.contains(processor)) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "No this processor in the processor list");
        return false;
    }
    if (!processor) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "The new processor is null");
        return false;
    }
    if (!processor->IsEnabled()) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "The new processor is disabled");
        return false;
    }
    // The default processor becomes the holder without moving in the list, so the head keeps its
    // claim and gets the right when LoseControlRight is next called for the default processor.
    if (processor == m_defaultProcessor) {
        m_holder = processor;
        DumpProcessorList();
        return true;
    }
    if (m_btnPanel->IsChildBtnPanelVisible()) {
        // The default processor keeps the events while a child panel is open; this one waits
        // at the head.
        InsertToProcessorList(0, processor);
        DumpProcessorList();
        return true;
    }
    // A blocked holder gives way only to a higher priority; at equal priority it stays. The
    // newcomer is put second, so when a holder at the head steps down, SetHeadProcessorToLower
    // brings the newcomer to the front.
    if (m_holder && m_holder->IsBlockedProcessor() && m_holder->GetPriority() >= processor->GetPriority()) {
        InsertToProcessorList(1, processor);
        DumpProcessorList();
        return false;
    }
    // The old holder is told before m_holder changes, while it can still be reached through it.
    if (m_holder) {
        m_holder->SetHasControlRight(false);
    }
    InsertToProcessorList(0, processor);
    m_holder = processor;
    DumpProcessorList();
    return true;
}

// Gives the control right to the next in line. A processor with low priority goes to the end of
// the list, another one at the head drops to second place. With [ptz, digital, default] and a ptz
// above low priority, the result is [digital, ptz, default] and digital holds the right if it is
// enabled.
void BorvOsdPanel::LoseControlRight(BorvOsdProcessorBase *processor)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "LoseControl [%s] ==> ",
             BorvOsdPanelFile::NameOf(processor).constData());
    if (!m_processors.contains(processor)) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "No this processor in the processor list");
        return;
    }
    if (m_processors.size() > 1) {
        // The default processor is not moved when it steps back: the head simply takes over, which
        // UpdateProcessorList uses to hand out the right.
        if (processor != m_defaultProcessor) {
            if (processor->GetPriority() != OSD_CTRL_PRIO_LOW) {
                SetHeadProcessorToLower();
            } else {
                SetToProcessorListTail(processor);
            }
        }
        m_holder = m_processors.first();
        // Disabled processors stay in the list, so the head may be unable to work; the default
        // processor then fills in.
        if (!m_holder || !m_holder->IsEnabled()) {
            m_holder = m_defaultProcessor;
        }
        m_holder->SetHasControlRight(true);
    } else if (m_holder == processor && processor) {
        // Nobody else to hand it to: the sole processor keeps the right (and knows it).
        processor->SetHasControlRight(true);
    }
    DumpProcessorList();
}

// Adds processors that have become enabled and chooses the holder again. Nothing is removed: a
// disabled processor keeps its place and is passed over when the right is handed out.
void BorvOsdPanel::UpdateProcessorList()
{
    if (m_defaultProcessor->IsEnabled() && !m_processors.contains(m_defaultProcessor)) {
        m_processors.append(m_defaultProcessor);
    }
    // Both go to the front, pan/tilt second, so it is placed ahead of dewarp if both are new. They
    // are listed before they claim, because BorvOsdPanel::TakeControlRight refuses a processor
    // that is not in the list.
    for (BorvOsdProcessorBase *head : {static_cast<BorvOsdProcessorBase *>(m_dewarpProcessor),
                                       static_cast<BorvOsdProcessorBase *>(m_ptzProcessor)}) {
        if (head->IsEnabled() && !m_processors.contains(head)) {
            InsertToProcessorList(0, head);
            head->TakeControlRight(false);
        }
    }
    // These line up behind the default processor and claim nothing, so being enabled alone does
    // not bring them the input.
    for (BorvOsdProcessorBase *tail :
         {static_cast<BorvOsdProcessorBase *>(m_absPosProcessor), static_cast<BorvOsdProcessorBase *>(m_opticalZoomProcessor),
          static_cast<BorvOsdProcessorBase *>(m_digitalZoomProcessor),
          static_cast<BorvOsdProcessorBase *>(m_dragZoomProcessor)}) {
        if (tail->IsEnabled() && !m_processors.contains(tail)) {
            SetToProcessorListTail(tail);
        }
    }
    // The other claims above may have moved the holder, so the mode whose button is still checked
    // claims the right again.
    if (m_btnPanel->IsBtnChecked(OSD_BTN_ABS_POS)) {
        m_absPosProcessor->TakeControlRight(true);
    }
    // With lasting focus the default processor steps back in favour of the head of the list.
    // Without it, or while there is no holder yet, it takes the right itself.
    if (m_holder && m_savedFocus) {
        m_defaultProcessor->LoseControlRight();
    } else {
        m_defaultProcessor->TakeControlRight(false);
    }
    if (m_btnPanel->IsEnabled()) {
        PreClickOsdBtn();
    }
    DumpProcessorList();
}

void BorvOsdPanel::DumpProcessorList() const
{
    // Skips the walk and the name conversions when this log level is off, since the list is dumped
    // with each claim and each release.
    if (!VTRY_LOG_ENABLED(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2)) {
        return;
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "-------------------------");
    for (const BorvOsdProcessorBase *p : m_processors) {
        if (!p) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "nullptr");
            continue;
        }
        // E is enabled, L is blocked and C is having the control right; the lines run from the
        // head to the tail.
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "%s[E: %d][L:%d][C:%d]",
                 qUtf8Printable(p->GetFeatureName()), p->IsEnabled(), p->IsBlockedProcessor(), p->HasControlRight());
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "-------------------------");
}

void BorvOsdPanel::SetControlPanelCursor(CURSOR_TYPE type)
{
    // While a zoom request is pending the wait cursor wins. The requested type is not kept, so the
    // wait cursor stays until another call comes after SlotSendZoomReqDone has cleared the flag.
    m_cursorType = m_waitingForZoom ? CURSOR_WAIT : type;
    m_controlPanel->setCursor(GetCursor(m_cursorType));
}

// Puts the bar at the bottom and gives the rest to the control panel. In a panel of 640 by 480
// with a bar 40 high, the bar starts at y = 440 and the control panel is 440 high; with the bar
// off and no talk running it is 480 high.
void BorvOsdPanel::UpdateControlPanelRect()
{
    const QRect all = rect();
    // The bar keeps its place while it is off, so that its pages are right when it comes back.
    const int h = qMin(m_btnPanel->GetPanelHeight(), all.height());
    m_btnPanel->setGeometry(0, all.height() - h, all.width(), h);
    // While two-way audio is on, its strip stays reserved even when the bar is off (a mask).
    const bool talking = m_btnPanel->IsTalking();
    int reserved = 0;
    if (m_btnPanel->IsEnabled()) {
        m_btnPanel->show();
        reserved = h;
    } else {
        m_btnPanel->SlotHidePanel();
        m_btnPanel->hide();
        reserved = talking ? h : 0;
    }
    m_controlPanel->setGeometry(0, 0, all.width(), all.height() - reserved);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2,
             "Width = [%d] Height = [%d] BtnPanelHeight = [%d] BtnPanel enabled = [%d]", all.width(),
             all.height() - reserved, reserved, m_btnPanel->IsEnabled());
}

// Watches the control panel and returns false throughout, so the events go on to the widget after
// a processor has seen them.
bool BorvOsdPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Event filters also see the events of a disabled widget, so the missing focus has to be
    // tested here.
    if (!m_controlPanel->isEnabled()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Right clicks are kept from the processors. Releasing the button turns the absolute
        // position mode over, unless a child panel is open. A move event reports no button of its
        // own, so moves with the right button held still reach the holder.
        if (mouse->button() == Qt::RightButton) {
            if (!m_btnPanel->IsChildBtnPanelVisible() && event->type() == QEvent::MouseButtonRelease) {
                SetBtnChecked(OSD_BTN_ABS_POS, !IsBtnChecked(OSD_BTN_ABS_POS), false);
            }
            return false;
        }
        break;
    }
    default:
        break;
    }
    if (watched != m_controlPanel) {
        return false;
    }
    // The wheel does not follow the control right but has its own order in HandleWheel. With a
    // child panel open it goes to the holder like other events.
    if (event->type() == QEvent::Wheel && !m_btnPanel->IsChildBtnPanelVisible()) {
        HandleWheel(event);
        return false;
    }
    if (m_holder && m_holder->IsEnabled()) {
        m_holder->HandleEvent(event);
    }
    return false;
}

// Offers the wheel to the zooming processors one after another until one accepts the event. A
// disabled processor is passed over.
void BorvOsdPanel::HandleWheel(QEvent *event)
{
    auto standard = [event](BorvOsdProcessorBase *processor) {
        if (!processor->IsEnabled()) {
            return false;
        }
        processor->HandleEvent(event);
        return event->isAccepted();
    };
    // Events start out accepted. Clearing the flag makes sure that an accepted event afterwards
    // means a processor took it; otherwise the first enabled one would seem to have done so.
    event->ignore();
    // While zoomed digitally the wheel reaches the digital zoom first, so zooming out works over
    // a fisheye or PTZ camera too.
    if (IsDigitalZoomed() && standard(m_digitalZoomProcessor)) {
        return;
    }
    if (standard(m_dewarpProcessor) || standard(m_opticalZoomProcessor)) {
        return;
    }
    // Last in line when the picture is not zoomed. When it is, the digital zoom has already
    // declined once and is asked again after the others.
    standard(m_digitalZoomProcessor);
}

// Gives the parts their new geometry. The item size comes first, because the bar's height is read
// only afterwards, for the control panel and for the snapshot. SigOsdPanelResized goes out last,
// when the panel's own parts are in place.
void BorvOsdPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const OSD_ITEM_SIZE size = BorvOsdUtils::DetermineItemSize(this->size());
    // From now on the Make methods give late layers their geometry themselves.
    m_laidOut = true;
    // The costly restyling runs only when the size class changes, not with each pixel of a resize.
    if (size != m_itemSize) {
        m_itemSize = size;
        m_btnPanel->UpdateItemSize();
        if (m_resetZoomBtn) {
            m_resetZoomBtn->SetItemSize(size);
            const Skin *skin = GetSkinInstance();
            const int top = skin ? skin->GetPoint(SKIN_MODULE::BORV_OSD_PANEL,
                                                  SKIN_BORV_OSD_PANEL::RESET_ZOOM_BTN_TOP_LEFT)
                                       .y()
                                 : 0;
            m_zoomRatioLabel->move(BorvOsdUtils::GetResetZoomBtnSize(size).width() + 5, top);
        }
        // The ratio images are kept per item size, so the current level is applied again to load
        // the fitting one. Level 4, the unzoomed picture, stands in when there is no player.
        UpdateZoomInRatio(m_player ? m_player->GetZoomLevel() : 4);
        ConfigLoadingIconStyle();
        emit SigOsdItemSizeChanged(size);
    }
    UpdateControlPanelRect();
    if (m_loadingIcon) {
        UpdateLoadingIconRect();
    }
    UpdateSnapshotWidgetRect();
    const QRect all = rect();
    for (QWidget *layer : {static_cast<QWidget *>(m_vaPanel), static_cast<QWidget *>(m_dewarpPanel),
                           static_cast<QWidget *>(m_anlysPanel)}) {
        if (layer) {
            layer->setGeometry(all);
        }
    }
    emit SigOsdPanelResized();
}

// Centres the icon in whole pixels: for a width of 640 and an icon of 48 this is 639 / 2 - 47 / 2
// = 319 - 23 = 296. The icon must exist; the callers make sure of that.
void BorvOsdPanel::UpdateLoadingIconRect()
{
    const int w = m_loadingIcon->width();
    const int h = m_loadingIcon->height();
    m_loadingIcon->move((width() - 1) / 2 - (w - 1) / 2, (height() - 1) / 2 - (h - 1) / 2);
}

void BorvOsdPanel::ConfigLoadingIconStyle()
{
    // Noted even without an icon, so that MakeLoadingIcon applies the style and
    // GetLoadingIconHeight can answer from it.
    m_loadingStyled = true;
    if (!m_loadingIcon) {
        return;
    }
    QMovie *movie = m_loadingIcon->movie();
    BorvOsdUtils::SetLoadingStyle(movie, m_itemSize);
    m_loadingIcon->setFixedSize(BorvOsdUtils::GetIconLoadingSize(m_itemSize));
    // Restarts the movie if setting the style has left it not running, but only for a visible
    // icon; a hidden one would animate for nobody.
    if (m_loadingIcon->isVisible() && movie->state() != QMovie::Running) {
        movie->start();
    }
}

double BorvOsdPanel::GetScaleRatio(int level)
{
    return level <= 4 ? 1.0 : (level - 4) * 0.25 + 1.0;
}

QString BorvOsdPanel::GetItemSizeString(OSD_ITEM_SIZE size)
{
    // Names the image folder; a size other than A, also the unset one, uses the folder B.
    return size == OSD_ITEM_SIZE_A ? QStringLiteral("A") : QStringLiteral("B");
}

bool BorvOsdPanel::IsDigitalZoomed() const
{
    // The button's own switch serves as the zoom state. isHidden rather than isVisible is used so
    // that the answer holds while the whole panel is off screen.
    return m_resetZoomBtn && !m_resetZoomBtn->isHidden();
}

// Makes the holder react to a resting pointer by sending a move without buttons at its current
// place. The position is converted to the control panel, whose coordinates the processors receive.
// With the pointer outside the panel nothing is sent.
void BorvOsdPanel::GenMouseMoveEvent()
{
    const QPoint pos = mapFromGlobal(QCursor::pos());
    if (!rect().contains(pos)) {
        return;
    }
    QMouseEvent move(QEvent::MouseMove, QPointF(m_controlPanel->mapFrom(this, pos)), QPointF(QCursor::pos()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent, not posted: it is not spontaneous, and it passes the event filter at once.
    QCoreApplication::sendEvent(m_controlPanel, &move);
}

void BorvOsdPanel::SetLoadingIconVisible(bool visible)
{
    if (!visible && !m_loadingIcon) {
        return;  // hidden, its movie stopped
    }
    // The icon runs its movie while it is on screen.
    GetLoadingIcon()->setVisible(visible);
}

bool BorvOsdPanel::IsLoadingIconHidden() const
{
    // An icon not made counts as hidden, and asking does not make it.
    return !m_loadingIcon || m_loadingIcon->isHidden();
}

int BorvOsdPanel::GetLoadingIconHeight() const
{
    // Once the style was asked for, the height is known from the item size and no icon has to be
    // made. Otherwise only the widget itself can tell.
    if (!m_loadingIcon && m_loadingStyled) {
        return BorvOsdUtils::GetIconLoadingSize(m_itemSize).height();
    }
    return GetLoadingIcon()->height();
}

void BorvOsdPanel::UpdateZoomInRatio(int level)
{
    // Kept so that a label made later starts with the right image.
    m_zoomRatioLevel = level;
    if (m_zoomRatioLabel) {
        ApplyZoomRatioImage(level);
    }
    // Analytics shapes are drawn for the whole picture: hidden while it is zoomed in.
    SetVAZoomVisible(level <= 4);
}

void BorvOsdPanel::ApplyZoomRatioImage(int level)
{
    // Tenths of the zoom factor: 10 unzoomed, 13 at level 5, 20 at level 8.
    const int tenths = static_cast<int>(std::floor(GetScaleRatio(level) * 10 + 0.5));
    const QString folder =
        GetSkinInstance()->GetPath(SKIN_MODULE::BORV_OSD_BUTTON, SKIN_BORV_OSD_BUTTON::BTN_FOLDER);
    // At level 5 the ratio 1.25 becomes 13 and the file is icon_zoom_number_013.png. The number is
    // padded to three digits, and arg works on the last literal alone, so a percent sign in the
    // folder's path does no harm.
    const QString path =
        folder + GetItemSizeString(m_itemSize) +
        QStringLiteral("/zoom_in_ratio/icon_zoom_number_%1.png").arg(tenths, 3, 10, QLatin1Char('0'));
    QPixmap image(path);
    // With a missing image file the label keeps its previous picture and size.
    if (image.isNull()) {
        return;
    }
    // The image of the scale folder in use: drawn at the label's size on a high-density screen.
    image.setDevicePixelRatio(DpiUtils::GetImageDpr());
    m_zoomRatioLabel->setFixedSize(BorvOsdUtils::GetZoomInRatioLabelSize(m_itemSize));
    m_zoomRatioLabel->setPixmap(image);
}

// Shows a snapshot in the corner. An open preview is used again, so a second snapshot replaces the
// first; after closing, a new one is made.
void BorvOsdPanel::SetSnapshotImage(const QImage &image, int time)
{
    if (!m_snapshotPreview) {
        m_snapshotPreview = BorvSnapshotPreview::Make(this);
        if (!m_snapshotPreview) {
            return;
        }
        connect(m_snapshotPreview, &BorvSnapshotPreview::SigCloseClicked, this,
                &BorvOsdPanel::SlotCloseSnapshotWin);
    }
    QString title = m_mediaInfo.name;
    const FisheyeRegionInfo &region = m_mediaInfo.fisheyeRegion;
    // A camera Lobby with a region North gives "Lobby - North"; with type -1 or an unnamed region
    // the camera's name stands alone.
    if (region.type != -1 && !region.name.isEmpty()) {
        title += QStringLiteral(" - ") + region.name;
    }
    m_snapshotPreview->SetCamName(title);
    m_snapshotPreview->SetCrvId(0);
    m_snapshotPreview->SetContent(image, time);
    // Shown before it is placed, because UpdateSnapshotWidgetRect gives a hidden preview its size
    // but no position.
    m_snapshotPreview->show();
    UpdateSnapshotWidgetRect();
}

// Picks the larger of two sizes that fits above the bar and hides the preview if neither does. A
// preview hidden this way is not shown again when the panel grows; the next snapshot does that.
void BorvOsdPanel::UpdateSnapshotWidgetRect()
{
    if (!m_snapshotPreview) {
        return;
    }
    const QSize area(width(), height() - m_btnPanel->GetPanelHeight());
    const bool wasHidden = m_snapshotPreview->isHidden();
    const Skin *skin = GetSkinInstance();
    QSize size = skin->GetSize(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::MIN_SNAPSHOT_WIDGET_SIZE_M);
    // Both sides must be strictly smaller: a size of 320 by 240 does not fit an area 240 high, and
    // the small size is tried.
    if (!(size.width() < area.width() && size.height() < area.height())) {
        size = skin->GetSize(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::MIN_SNAPSHOT_WIDGET_SIZE_S);
        if (!(size.width() < area.width() && size.height() < area.height())) {
            m_snapshotPreview->hide();
            return;
        }
    }
    m_snapshotPreview->setFixedSize(size);
    if (wasHidden) {
        return;
    }
    // Leaves 8 pixels to the top and right edges: with a panel 640 wide and a preview 160 wide, x
    // is 472. Raising it keeps it above layers made since.
    m_snapshotPreview->move(width() - 8 - size.width(), 8);
    m_snapshotPreview->raise();
    m_snapshotPreview->show();
}

BorvSnapshotPreview *BorvOsdPanel::GetSnapshotPreview() const
{
    return m_snapshotPreview;
}

// The preview's own close signal leads here, so it may still be on the call stack: it is hidden at
// once but deleted only when control returns to the event loop. The cleared pointer makes the next
// snapshot create a new one.
void BorvOsdPanel::SlotCloseSnapshotWin()
{
    if (m_snapshotPreview) {
        m_snapshotPreview->hide();
        m_snapshotPreview->deleteLater();
        m_snapshotPreview = nullptr;
    }
}

void BorvOsdPanel::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit SigShowOsdBtnPanel();
}

void BorvOsdPanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A leave while the pointer is still over the cell (a grab, a tool tip or another window
    // over it) is no leaving: the bar and its open sub-panel stay for the pointer on its way.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        return;
    }
    emit SigHideOsdBtnPanel();
}

// Acts only on failure: the button goes back to off and the error is shown. A successful request
// needs nothing here, since the state arrives through SigManualRecordingState.
void BorvOsdPanel::SlotSendManualRecordingBack(bool blSuccess, JsonValuePtr pJsonParam)
{
    if (blSuccess) {
        return;
    }
    SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
    // Without a reply an empty JSON value is examined instead, so there is a code to look up in
    // either case.
    const VTRY_WEBAPI_ERR_CODE code = pJsonParam ? GetErrorCode(*pJsonParam) : GetErrorCode(Json::Value());
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(code)), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void BorvOsdPanel::SlotOsdActionNotSent(OSD_BUTTON_TYPE type)
{
    if (type == OSD_BTN_MANUAL_REC) {
        // The operator's click turned the button over; nothing reached the server, so it
        // returns to the state the camera's status gave it.
        SetBtnChecked(type, !IsBtnChecked(type), true);
    }
    SlotShowActionError(GetErrorMsg(Json::Value()));
}

void BorvOsdPanel::SlotShowActionError(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void BorvOsdPanel::SlotAudioSaveFailed(bool mute, int volume, const QString &text)
{
    // Restores the bar and the helper's saved values before the message comes up, so the operator
    // reads it with the old settings already showing.
    ConfigAudio(mute, volume);
    if (m_player) {
        // The player plays what the bar shows.
        m_player->SlotSetAudioMute(mute);
        m_player->SlotSetAudioVolume(volume);
    }
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void BorvOsdPanel::SlotHideResetZoomBtn()
{
    SetBtnVisible(OSD_BTN_ZOOM_RESET, false);
}

void BorvOsdPanel::SlotSendZoomReqDone()
{
    // Cleared before the holder is activated: a cursor set from there would otherwise still be
    // turned into the wait cursor.
    m_waitingForZoom = false;
    if (m_holder) {
        m_holder->Activate();
    }
}

// The dewarp processor exists from the start and gets the size at once; the layer gets it now or,
// if it is not made yet, from the stored value later.
void BorvOsdPanel::SlotUpdateImageSize(const QSize &RawImgSize)
{
    if (m_dewarpPanel) {
        m_dewarpPanel->SetImageSize(RawImgSize);
    } else {
        m_dewarpImageSize = RawImgSize;
    }
    m_dewarpProcessor->SetImageSize(RawImgSize);
}

void BorvOsdPanel::SlotUpdateBtnPanel()
{
    m_btnPanel->UpdateButtonVisibility();
}
