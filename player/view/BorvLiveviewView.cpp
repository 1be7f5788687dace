/*
 * Runs one live cell around the player that its base class drives: it decides whether the cell's
 * item can be played, puts indicators and info bar icons over the video, routes statuses to them
 * and reports alerts. PostInitialization builds the indicators a view type uses, so later code
 * tests those pointers before using them. PlayVideo stores the media info that the key, status,
 * audio and alert methods read afterwards, and StopVideo takes the cell's visible state back.
 * GetUpdateItemSet is the shared filter: statuses and alerts count for the cell when they match
 * one of its keys.
 */
#include "player/view/BorvLiveviewView.h"

#include <QDateTime>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/TextBitwiseUtil.h"
#include "desktop/BorvAppDefs.h"
#include "player/BorvBaseAudioOut.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/RecordingLoaderIf.h"
#include "player/analysis/sDetectResult.h"
#include "player/camera/IoModuleStatusInfo.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/GpuIndicator.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/AlertIndicator.h"
#include "player/view/AudioIndicator.h"
#include "player/view/BitrateIndicator.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/JoystickIndicator.h"
#include "player/view/PauseIndicator.h"
#include "player/view/RecordIndicator.h"
#include "player/view/SpeakerAppOpener.h"
#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvPosInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace BorvLiveviewViewFile {

// The speaker record of an id on a server (the host's by its own id).
BorvIpSpeakerInfo SpeakerOf(int serverId, int speakerId)
{
    // Without a source list or a positive id the caller gets a default record, so callers look at
    // its id or status instead of testing for null.
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources || speakerId <= 0) {
        return BorvIpSpeakerInfo();
    }
    // The lookup takes the id in different positions: for server 0 it goes second with 0 last, for
    // another server 0 goes second and the id last. Speaker 4 is asked for as (0, 4, 0) on the
    // host and as (2, 0, 4) on server 2.
    return serverId == 0 ? sources->GetIpSpeakerInfo(0, speakerId, 0) : sources->GetIpSpeakerInfo(serverId, 0, speakerId);
}

// Leaves out ids of zero or less, so an item without a camera or speaker does not put a key into
// the set that could match unrelated statuses.
void AddKey(QSet<ItemIdentifier> &keys, LAYOUT_ITEM_TYPE type, int id, int serverId)
{
    if (id > 0) {
        keys.insert(ItemIdentifier(type, id, serverId));
    }
}

// A camera item the session's loaded source list does not hold: the server leaves out the cameras
// the account's profile grants nothing of (a deleted camera keeps its record, status 2). Such a
// cell has nothing to play and no stream data to judge its format by.
bool IsCameraOutsideSession(const sMediaInfo &info)
{
    // Status 2 returns early because a deleted camera still has a record and must not be taken for
    // one the account cannot see.
    if (info.itemType != LAYOUT_ITEM_CAMERA || info.cameraId <= 0 || info.lvInfo.status == 2) {
        return false;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // Until all sources are ready a missing record proves nothing, so the camera counts as inside
    // the session while the lists load.
    return sources && sources->IsAllSrcReady() && GetMediaCamInfo(info).id <= 0;
}

constexpr int kSpeakerListTab = 0;
constexpr int kSpeakerGroupTab = 2;
constexpr int kInstantPlaybackSrc = 1;
constexpr int kInstantPlaybackLimit = 50;

}  // namespace BorvLiveviewViewFile

using namespace BorvLiveviewViewFile;

// The detect type starts as text of full length with no flag set, so it can be read as flags
// before UpdateAlertDetectType has stored a value.
BorvLiveviewView::BorvLiveviewView(QWidget *parent, VIEW_TYPE type)
    : BorvBaseView(parent, type), m_alertDetectType(TextBitwiseUtil::GetAllZeroText(kDetectTypeLength))
{
    // A first audio output exists from construction on. PlayVideo replaces it for view types
    // outside the range it tests; the types inside keep this one.
    m_audioOut = BorvBaseAudioOut::CreateInstance(this, false);
    InitSignal();
}

// The recording request holds a callback bound to this cell, so a request still running is aborted
// before the cell goes away.
BorvLiveviewView::~BorvLiveviewView()
{
    if (m_audioOut) {
        m_audioOut->StopAndReset();
    }
    if (m_playbackReq > 0) {
        AbortReq(m_playbackReq);
    }
}

void BorvLiveviewView::InitSignal()
{
    BorvOsdPanel *osd = GetOsdPanel();
    connect(osd, &BorvOsdPanel::SigOsdItemSizeChanged, this, &BorvLiveviewView::SlotUpdateIndicatorSize);
    // The player takes the display's pause itself.
    connect(osd, &BorvOsdPanel::SigPause, this, &BorvLiveviewView::SlotPause);
    connect(osd, &BorvOsdPanel::SigCamEdit, this, &BorvLiveviewView::SlotCamEdit);
    connect(osd, &BorvOsdPanel::SigSpeakerEdit, this, &BorvLiveviewView::SlotSpeakerEdit);
    connect(osd, &BorvOsdPanel::SigPlayback, this, &BorvLiveviewView::SlotPlayback);
    connect(osd, &BorvOsdPanel::SigAudioSaved, this, &BorvLiveviewView::SlotAudioSaved);
    // This runs in the constructor, before PostInitialization creates the alert indicator, and
    // some view types get none. The pointer is therefore tested when the signal arrives, not when
    // it is connected.
    connect(GetPlayer(), &BorvPlayer::SigPlayerStopped, this, [this]() {
        if (m_alertIndicator) {
            m_alertIndicator->SetPlayerPlaying(false);
        }
    });
    connect(GetPlayer(), &BorvPlayer::SigPlayVideoDone, this, [this](bool played) {
        if (m_alertIndicator) {
            m_alertIndicator->SetPlayerPlaying(played);
        }
    });
}

// The indicators need the base's set-up first. Both init steps choose by view type, so the type
// has to be final by now.
void BorvLiveviewView::PostInitialization()
{
    BorvBaseView::PostInitialization();
    InitIndicatorPanel();
    InitInfoBarIcons();
}

void BorvLiveviewView::RetranslateUi()
{
    BorvBaseView::RetranslateUi();
    if (m_audioIndicator) {
        m_audioIndicator->RetranslateUi();
    }
}

// Keeps the pointer and copies the media part out of it. Later changes in the configuration do not
// reach m_mediaInfo until this or PlayVideo runs again. A null configuration clears the pointer
// but leaves the last media info in place; several methods then read the null pointer as "no
// layout channel".
void BorvLiveviewView::SetChannelConf(LayoutChnConf *conf)
{
    m_chnConf = conf;
    if (conf) {
        m_mediaInfo = *static_cast<const sMediaInfo *>(conf);
    }
}

// ---- Indicators ----------------------------------------------------------------------------

void BorvLiveviewView::InitIndicatorPanel()
{
    m_indicatorPanel = new BorvOsdIndicatorPanel(GetOsdPanel());
    const int type = GetViewType();
    // This compares the numeric order of the view types: those above the task preview get an empty
    // panel, and their indicator pointers stay unset.
    if (type > VIEW_TYPE_IVA_PREVIEW) {
        return;
    }
    switch (type) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_DOOR:
    case VIEW_TYPE_INTERCOM:
    case VIEW_TYPE_POS:
    case VIEW_TYPE_SPEAKER:
    case VIEW_TYPE_SPEAKER_GROUP:
    case VIEW_TYPE_IVA:
    case VIEW_TYPE_VA_SIMULATION:
        // The alert indicator is created with the panel as its parent, so the panel must exist
        // first. Preview types skip this step, which makes UpdateAlertDetectType and
        // EnableAnlysSimulationMode return at once for them.
        InitAlertIndicator();
        m_indicatorPanel->AddIndicator(m_alertIndicator);
        AddCommonIndicators();
        break;
    case VIEW_TYPE_PREVIEW:
    case VIEW_TYPE_DOOR_PREVIEW:
    case VIEW_TYPE_INTERCOM_PREVIEW:
    case VIEW_TYPE_POS_PREVIEW:
    case VIEW_TYPE_PATROL_PREVIEW:
    case VIEW_TYPE_SPEAKER_PREVIEW:
    case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
    case VIEW_TYPE_IVA_PREVIEW:
        AddCommonIndicators();
        break;
    default:
        break;
    }
}

// Adds the indicators that live cells and previews share. They start hidden; SlotPause and
// ShowJoyStickIndicator later show the pause and joystick ones.
void BorvLiveviewView::AddCommonIndicators()
{
    m_gpuIndicator = new GpuIndicator(m_indicatorPanel, GetPlayer()->GetVoWidget());
    m_gpuIndicator->hide();
    m_indicatorPanel->AddIndicator(m_gpuIndicator);
    m_pauseIndicator = new PauseIndicator(m_indicatorPanel);
    m_indicatorPanel->AddIndicator(m_pauseIndicator);
    m_pauseIndicator->hide();
    m_joystickIndicator = new JoystickIndicator(m_indicatorPanel);
    m_indicatorPanel->AddIndicator(m_joystickIndicator);
    m_joystickIndicator->hide();
}

void BorvLiveviewView::InitInfoBarIcons()
{
    // A cell gets either the audio and record icons or the bitrate icon, not both sets. Types that
    // fall to the default, such as speaker groups and tasks, get no icon here.
    switch (GetViewType()) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_DOOR:
    case VIEW_TYPE_INTERCOM:
    case VIEW_TYPE_POS:
    case VIEW_TYPE_SPEAKER:
        GetInfoBar()->SetRightLayoutMargins(0, 2, 0, 0);
        InitAudioIndicator();
        InitRecordIndicator();
        break;
    case VIEW_TYPE_PREVIEW:
    case VIEW_TYPE_DOOR_PREVIEW:
    case VIEW_TYPE_INTERCOM_PREVIEW:
    case VIEW_TYPE_POS_PREVIEW:
    case VIEW_TYPE_PATROL_PREVIEW:
    case VIEW_TYPE_VA_SIMULATION:
    case VIEW_TYPE_SPEAKER_PREVIEW:
        InitBitrateIndicator();
        break;
    default:
        break;
    }
}

void BorvLiveviewView::InitAudioIndicator()
{
    m_audioIndicator = new AudioIndicator(GetInfoBar());
    GetInfoBar()->AddToInfoBar(m_audioIndicator, INFO_BAR_RIGHT);
    m_audioIndicator->hide();
}

void BorvLiveviewView::InitRecordIndicator()
{
    m_recordIndicator = new RecordIndicator(GetInfoBar());
    GetInfoBar()->AddToInfoBar(m_recordIndicator, INFO_BAR_LEFT);
    m_recordIndicator->hide();
}

void BorvLiveviewView::InitBitrateIndicator()
{
    m_bitrateIndicator = new BitrateIndicator(GetInfoBar());
    m_bitrateIndicator->SetBaseView(this);
    GetInfoBar()->AddToInfoBar(m_bitrateIndicator, INFO_BAR_RIGHT);
    m_bitrateIndicator->hide();
}

// Called from PlayVideo after m_mediaInfo is set, because both the audio flag and the playable
// test read it.
void BorvLiveviewView::SetupInfoBarIcons()
{
    // The audio icon is settled before the playable test, so a cell that cannot play still shows
    // or hides it by its media info.
    if (m_chnConf && m_audioIndicator) {
        m_audioIndicator->setVisible(m_mediaInfo.hasAudio);
    }
    if (!IsItemPlayable()) {
        return;
    }
    if (m_chnConf && m_recordIndicator) {
        // The icon starts from -2 on each play, so it does not keep the state of the item played
        // before; UpdateCamStatus passes on the real status when it arrives.
        m_recordIndicator->UpdateConnectStatus(-2);
        m_recordIndicator->show();
    }
    if (m_bitrateIndicator) {
        m_bitrateIndicator->StartBitrateMeasurement();
        m_bitrateIndicator->show();
    }
}

void BorvLiveviewView::ResetInfoBarIcons()
{
    if (m_audioIndicator) {
        m_audioIndicator->hide();
    }
    if (m_recordIndicator) {
        m_recordIndicator->hide();
    }
    if (m_bitrateIndicator) {
        // Pairs with the start in SetupInfoBarIcons; hiding the icon alone would leave the
        // measurement running on a stopped cell.
        m_bitrateIndicator->StopBitrateMeasurement();
        m_bitrateIndicator->hide();
    }
}

void BorvLiveviewView::SlotUpdateIndicatorSize(OSD_ITEM_SIZE ItemSize)
{
    // OSD_ITEM_SIZE_A is the one size that counts as small; the panel receives the exact size, the
    // indicators just this yes or no.
    const bool small = ItemSize == OSD_ITEM_SIZE_A;
    if (m_indicatorPanel) {
        m_indicatorPanel->SetOsdItemSize(ItemSize);
    }
    if (m_alertIndicator) {
        m_alertIndicator->SetSmallSize(small);
    }
    if (m_pauseIndicator) {
        m_pauseIndicator->SetSmallSize(small);
    }
    if (m_joystickIndicator) {
        m_joystickIndicator->SetSmallSize(small);
    }
    if (m_gpuIndicator) {
        m_gpuIndicator->SetSmallSize(small);
    }
}

void BorvLiveviewView::SlotPause(bool blPause)
{
    if (m_pauseIndicator) {
        m_pauseIndicator->setVisible(blPause);
    }
}

void BorvLiveviewView::ShowJoyStickIndicator(bool show)
{
    if (m_joystickIndicator) {
        m_joystickIndicator->setVisible(show);
    }
}

// ---- Items and keys ------------------------------------------------------------------------

bool BorvLiveviewView::IsItemPlayable() const
{
    // Reads m_mediaInfo and the channel configuration, so callers must have stored the new media
    // info before asking.
    const int camera = m_mediaInfo.cameraId;
    const bool paired = m_mediaInfo.lvInfo.speakerHasCamera;
    const int speaker = m_mediaInfo.lvInfo.speakerId;
    switch (GetViewType()) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_INTERCOM:
        // Layout cells need a configuration to be playable. The door, POS and speaker cases below
        // take the opposite view and count as playable without one.
        if (!m_chnConf) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR,
                     "No channel config is set in liveview, item is not playable");
            return false;
        }
        // Both tests must pass: the layout supports the item type, and the item is not a camera
        // that the loaded source list lacks.
        return LiveviewUtils::IsLayoutItemTypeSupported(m_mediaInfo.itemType) &&
               !BorvLiveviewViewFile::IsCameraOutsideSession(m_mediaInfo);
    case VIEW_TYPE_DOOR:
    case VIEW_TYPE_POS:
        return !m_chnConf || camera > 0;
    case VIEW_TYPE_SPEAKER:
        // With a configuration, a speaker cell plays through its paired camera or through the
        // speaker itself. Camera 5 unpaired with speaker 0 gives false; the same camera with
        // speaker 3 gives true.
        return !m_chnConf || (camera > 0 && paired) || speaker > 0;
    case VIEW_TYPE_SPEAKER_GROUP:
        return !m_chnConf || (camera > 0 && paired);
    case VIEW_TYPE_IVA:
    case VIEW_TYPE_POS_PREVIEW:
        return camera > 0;
    case VIEW_TYPE_SPEAKER_PREVIEW:
        return (camera > 0 && paired) || speaker > 0;
    case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
        // A group has no single speaker to fall back on, so it needs a paired camera.
        return camera > 0 && paired;
    default:
        return true;
    }
}

// Picks the mask for an item that PlayVideo found unplayable. Types other than the plain live view
// get MASK_NONE and a log entry, and so does a cell without a configuration.
MASK_HINT_TYPE BorvLiveviewView::GetMaskHint() const
{
    if (GetViewType() != VIEW_TYPE_LIVEVIEW) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Only liveview can have unplayable items");
        return MASK_NONE;
    }
    if (!m_chnConf) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Channel conf is not available");
        return MASK_NONE;
    }
    // The session test comes first because a camera the account cannot see is of a supported type
    // and would otherwise be shown as unsupported.
    if (BorvLiveviewViewFile::IsCameraOutsideSession(m_mediaInfo)) {
        return MASK_NO_CAM_AVAILABLE;
    }
    return MASK_UNSUPPORTED_ITEM;
}

// Gives the one key that names the cell's item. Which id goes into it depends on the view type:
// the camera, the speaker or the item id.
ItemIdentifier BorvLiveviewView::GetItemIdentifier() const
{
    const sMediaInfo &info = m_mediaInfo;
    const int type = GetViewType();
    switch (type) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_INTERCOM:
    case VIEW_TYPE_IVA:
        if (!m_chnConf) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_WARNING,
                     "Channel conf is not available, returning default crv id");
            return ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0);
        }
        return ItemIdentifier(info.itemType, info.cameraId, info.serverId);
    case VIEW_TYPE_EMAP:
    case VIEW_TYPE_EMAP_PREVIEW:
    case VIEW_TYPE_IVA_PREVIEW:
    case VIEW_TYPE_VA_PARAM:
        return ItemIdentifier(info.itemType, info.lvInfo.itemId, info.serverId);
    case VIEW_TYPE_DOOR:
        // A door's key carries server 0, whatever server its camera belongs to.
        return ItemIdentifier(info.itemType, info.lvInfo.itemId, 0);
    case VIEW_TYPE_POS:
    case VIEW_TYPE_POS_PREVIEW:
        // The type is fixed to POS here instead of taken from the media info, so the key does not
        // depend on how the item was filled in.
        return ItemIdentifier(LAYOUT_ITEM_POS, info.lvInfo.itemId, info.serverId);
    case VIEW_TYPE_SPEAKER:
    case VIEW_TYPE_SPEAKER_PREVIEW:
        return ItemIdentifier(info.itemType, info.lvInfo.speakerId, info.serverId);
    case VIEW_TYPE_SPEAKER_GROUP:
    case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
        return ItemIdentifier(info.itemType, info.lvInfo.itemId, info.serverId);
    case VIEW_TYPE_PREVIEW:
    case VIEW_TYPE_DOOR_PREVIEW:
    case VIEW_TYPE_INTERCOM_PREVIEW:
    case VIEW_TYPE_PTZ_APP:
    case VIEW_TYPE_PATROL_PREVIEW:
    case VIEW_TYPE_FISHEYE_SETTING:
    case VIEW_TYPE_VA_SIMULATION:
        return ItemIdentifier(info.itemType, info.cameraId, info.serverId);
    default:
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Unhandled view type for liveview view '%d'", type);
        return ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0);
    }
}

ItemIdentifier BorvLiveviewView::GetCamItemIdentifier() const
{
    return ItemIdentifier(LAYOUT_ITEM_CAMERA, m_mediaInfo.cameraId, m_mediaInfo.serverId);
}

// Collects the keys whose statuses and alerts concern this cell, often more than the one
// GetItemIdentifier names. A POS cell with item 3 and camera 7 yields two keys; with camera 0 it
// yields the POS key alone.
QSet<ItemIdentifier> BorvLiveviewView::GetUpdateItemSet() const
{
    QSet<ItemIdentifier> keys;
    const sMediaInfo &info = m_mediaInfo;
    const int type = GetViewType();
    switch (type) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_INTERCOM:
        // Without a configuration the set stays empty, so UpdateCamStatus drops whatever arrives
        // and no alert matches.
        if (!m_chnConf) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_WARNING,
                     "Channel conf is not available, returning default crv id");
            break;
        }
        AddKey(keys, info.itemType, info.cameraId, info.serverId);
        break;
    case VIEW_TYPE_DOOR:
        AddKey(keys, LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId);
        break;
    case VIEW_TYPE_POS:
    case VIEW_TYPE_POS_PREVIEW:
        AddKey(keys, LAYOUT_ITEM_POS, info.lvInfo.itemId, info.serverId);
        AddKey(keys, LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId);
        break;
    case VIEW_TYPE_SPEAKER:
    case VIEW_TYPE_SPEAKER_PREVIEW:
        // The camera id counts only while the speaker is paired; otherwise statuses of a camera
        // the cell does not use would reach its player.
        if (info.lvInfo.speakerHasCamera) {
            AddKey(keys, LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId);
        }
        AddKey(keys, LAYOUT_ITEM_IPSPEAKER, info.lvInfo.speakerId, info.serverId);
        break;
    case VIEW_TYPE_SPEAKER_GROUP:
    case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
        if (info.lvInfo.speakerHasCamera) {
            AddKey(keys, LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId);
        }
        break;
    case VIEW_TYPE_IVA:
    case VIEW_TYPE_IVA_PREVIEW:
    case VIEW_TYPE_VA_PARAM:
        // The task's own key even without an id: its status comes with the task, not the camera.
        keys.insert(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, info.lvInfo.itemId, info.serverId));
        AddKey(keys, LAYOUT_ITEM_CAMERA, info.cameraId, info.serverId);
        break;
    case VIEW_TYPE_PREVIEW:
    case VIEW_TYPE_DOOR_PREVIEW:
    case VIEW_TYPE_INTERCOM_PREVIEW:
    case VIEW_TYPE_PTZ_APP:
    case VIEW_TYPE_PATROL_PREVIEW:
    case VIEW_TYPE_FISHEYE_SETTING:
    case VIEW_TYPE_VA_SIMULATION:
        AddKey(keys, info.itemType, info.cameraId, info.serverId);
        break;
    default:
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Unhandled view type for liveview view '%d'", type);
        break;
    }
    return keys;
}

// ---- Play, stop, status ----------------------------------------------------------------------

void BorvLiveviewView::ShowFocusOnce()
{
    // The flag lets the focus frame appear once per playback. StopVideo lowers it, so the next
    // play starts without a frame until a status or an unplayable item raises it again.
    if (!m_focusShown) {
        m_focusShown = true;
        UpdatePlayerFocus();
    }
}

void BorvLiveviewView::UpdatePlayerFocus()
{
    // Being focused is not enough: the frame also waits for m_focusShown, so a selected cell that
    // has not started yet shows none.
    GetPlayer()->SetFocus(m_focusShown && IsFocus());
}

bool BorvLiveviewView::PlayVideo(const sMediaInfo &info)
{
    // Must come first: IsItemPlayable, the icons and the audio output below all work from
    // m_mediaInfo.
    m_mediaInfo = info;
    const bool playable = IsItemPlayable();
    SetupInfoBarIcons();
    const int type = GetViewType();
    // Types from VIEW_TYPE_PTZ_APP to VIEW_TYPE_VA_SIMULATION, both ends included, keep the output
    // made in the constructor. The test relies on the order of the view type values.
    if (type < VIEW_TYPE_PTZ_APP || type > VIEW_TYPE_VA_SIMULATION) {
        CreateAudioOutInstance(m_mediaInfo);
    }
    if (m_alertIndicator) {
        m_alertIndicator->SetStatus(false, true, type != VIEW_TYPE_POS, false);
    }
    const bool transaction = type == VIEW_TYPE_POS || type == VIEW_TYPE_POS_PREVIEW;
    if (playable) {
        // The transaction overlay is switched on after the base has started the video, and is
        // switched on even if that start returned false.
        const bool result = BorvBaseView::PlayVideo(info);
        if (transaction) {
            GetOsdPanel()->SetBtnChecked(OSD_BTN_TRANSACTION, true, true);
            GetPlayer()->GetTransOsdRegion()->SlotSetEnabled(true);
        }
        return result;
    }
    // The base's PlayVideo is skipped on this path, so the player is given the media info
    // directly. The focus frame is shown now, as there is no playback to wait for.
    GetPlayer()->SetMediaInfo(info);
    ShowFocusOnce();
    if (transaction) {
        GetOsdPanel()->SetBtnChecked(OSD_BTN_TRANSACTION, true, true);
        TransOsdMsgWidget *overlay = GetPlayer()->GetTransOsdRegion();
        overlay->SlotSetEnabled(true);
        // A POS without a camera still shows its transactions: the overlay gets the POS record
        // here and draws under the POS mask. The result is false all the same, since no video
        // plays.
        if (info.lvInfo.itemId > 0) {
            if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
                overlay->SetBorvPosInfo(sources->GetPosInfo(info.serverId, 0, info.lvInfo.itemId));
            }
        }
        GetPlayer()->ShowMask(MASK_POS_NORMAL);
        return false;
    }
    // Speaker groups get their own mask; GetMaskHint has no answer for them.
    if (type == VIEW_TYPE_SPEAKER_GROUP || type == VIEW_TYPE_SPEAKER_GROUP_PREVIEW) {
        GetPlayer()->ShowMask(MASK_SPEAKER_GROUP);
    } else {
        GetPlayer()->ShowMask(GetMaskHint());
    }
    return false;
}

void BorvLiveviewView::StopVideo()
{
    if (m_alertIndicator) {
        m_alertIndicator->SetStatus(false, false, false, false);
        m_alertIndicator->SetPaintable(true);
        m_alertIndicator->SetAlerting(false);
    }
    ResetInfoBarIcons();
    // Saves still waiting for their echo belong to the playback that ends here. If they were kept,
    // a status of the next item with an equal mute and volume would be mistaken for an echo.
    m_savedAudio.clear();
    if (m_focusShown) {
        m_focusShown = false;
        UpdatePlayerFocus();
    }
    BorvBaseView::StopVideo();
}

// Takes the status by value because the echo step below rewrites its audio fields before passing
// it on.
void BorvLiveviewView::UpdateCamStatus(CameraStatusInfo status)
{
    // Statuses for other items are dropped here, before the base or the player sees them.
    if (!GetUpdateItemSet().contains(status.key)) {
        return;
    }
    BorvBaseView::UpdateCamStatus(status);
    // A POS status concerns just the transaction overlay. Returning here keeps it from the camera
    // handling below, where it would be taken for the camera's connection.
    if (status.key.GetType() == LAYOUT_ITEM_POS) {
        if (TransOsdMsgWidget *overlay = GetPlayer()->GetTransOsdRegion()) {
            overlay->SetPosStatus(status.posStatus);
        }
        return;
    }
    const LAYOUT_ITEM_TYPE itemType = m_mediaInfo.itemType;
    if (itemType == LAYOUT_ITEM_IPSPEAKER || itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
        // The computed value, which may come from the speaker's record, drives the record icon;
        // the player gets the status as it arrived.
        const int value = GetSpeakerPairedCamStatus(status);
        GetPlayer()->UpdateSpeakerPairedCamStatus(status);
        if (m_recordIndicator) {
            m_recordIndicator->UpdateConnectStatus(value);
            // The icon needs a paired camera, a value other than 0 and a media status valid for a
            // paired camera; failing one of these hides it.
            m_recordIndicator->setVisible(m_mediaInfo.lvInfo.speakerHasCamera && value != 0 &&
                                          SpeakerUtils::IsValidPairedCamStatus(m_mediaInfo.lvInfo.status));
        }
    } else if (IsItemPlayable()) {
        if (m_recordIndicator) {
            m_recordIndicator->UpdateConnectStatus(status.connStatus);
            m_recordIndicator->show();
        }
        // A status can bring back an older value of the user's own audio change. Suppose (unmuted,
        // 30), (unmuted, 50) and (unmuted, 70) were saved and a status says 50: it matches index
        // 1, takes the player's present 70, and the first two entries go. Without this the volume
        // would jump back to 50. A pair not in the list is a change from elsewhere and passes
        // through unaltered.
        const QPair<bool, int> echo(status.mute, status.volume);
        const int found = m_savedAudio.indexOf(echo);
        if (found >= 0) {
            status.mute = GetPlayer()->IsAudioMute();
            status.volume = GetPlayer()->GetAudioVolume();
            m_savedAudio.erase(m_savedAudio.begin(), m_savedAudio.begin() + found + 1);
        }
        GetPlayer()->UpdateCamStatus(status);
        const int type = GetViewType();
        if (type == VIEW_TYPE_LIVEVIEW || type == VIEW_TYPE_DOOR || type == VIEW_TYPE_INTERCOM ||
            type == VIEW_TYPE_POS) {
            GetPlayer()->UpdateAcapStatus(status);
        }
    }
    // Reached for unplayable items as well, so the first accepted status other than a POS one
    // brings up the focus frame.
    ShowFocusOnce();
}

// For a camera status the speaker's own state takes precedence, translated to a connection status.
// A speaker record with status 0 leaves the camera's status in force, and a status that is not a
// camera's is returned unchanged.
int BorvLiveviewView::GetSpeakerPairedCamStatus(CameraStatusInfo &status) const
{
    if (status.key.GetType() != LAYOUT_ITEM_CAMERA) {
        return status.connStatus;
    }
    const BorvIpSpeakerInfo speaker = SpeakerOf(m_mediaInfo.serverId, m_mediaInfo.lvInfo.speakerId);
    if (speaker.status == 0) {
        return status.connStatus;
    }
    return SpeakerUtils::SpeakerStatus2ConnectionStatus(speaker.status);
}

void BorvLiveviewView::UpdateIoModuleStatus(IoModuleStatusInfo status)
{
    Q_UNUSED(status)
}

// ---- Audio ---------------------------------------------------------------------------------

void BorvLiveviewView::SlotAudioSaved()
{
    const bool mute = GetPlayer()->IsAudioMute();
    const int volume = GetPlayer()->GetAudioVolume();
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Audio param saved, mute = '%d', volume = '%d'", mute ? 1 : 0,
             volume);
    // Appended in the order of saving. UpdateCamStatus relies on that order when it drops the
    // matched entry together with those before it.
    m_savedAudio.append(qMakePair(mute, volume));
}

// Swaps the audio output for one that fits the new item; info.audioOut chooses the kind.
void BorvLiveviewView::CreateAudioOutInstance(const sMediaInfo &info)
{
    if (m_audioOut) {
        m_audioOut->StopAndReset();
        // Deletion is left to the event loop, so an output that is still inside one of its own
        // signals is not destroyed under it.
        m_audioOut->deleteLater();
        m_audioOut = nullptr;
    }
    m_audioOut = BorvBaseAudioOut::CreateInstance(this, info.audioOut);
    m_audioOut->SetInfo(info, GetOsdPanel());
    m_audioOut->QueryAudioPattern();
    // The connection ends with the old object, so each new output has to be connected again.
    connect(m_audioOut, &BorvBaseAudioOut::SigAudioDeviceStateChanged, this, &BorvLiveviewView::SlotUpdateDevState);
}

// Turns the device state into the text to show; an empty string means there is nothing to tell the
// user. The caller must have checked m_audioOut.
QString BorvLiveviewView::AudioDeviceMessage(int prevOutState) const
{
    const int outState = m_audioOut->GetAdoOutState();
    const LAYOUT_ITEM_TYPE itemType = m_mediaInfo.itemType;
    const bool viaPairedSpeaker = itemType == LAYOUT_ITEM_CAMERA && m_mediaInfo.lvInfo.pairedSpeakerEnabled;
    const QString link = QStringLiteral("#19A1FF");
    // Builds the paired-speaker text with a link in it; SlotUpdateDevState turns a click on that
    // link into opening the speaker app.
    const auto paired = [&link]() {
        return FillHyperText(SpeakerUtils::GetAudioOutErrorMsg(LAYOUT_ITEM_IPSPEAKER), QStringLiteral("SPEAKER"), link,
                             QStringLiteral("{0}"), QStringLiteral("{1}"), 0);
    };
    switch (m_audioOut->GetAdoDevState()) {
    case 1:
        return StrTable::LoadStr(StrTable::audio_output_occupied);
    case 2:
        // State 2 is reported only if the output is in state 2 now or was before. Going from 2 to
        // 0 gives the message; going from 0 to 0 gives an empty string.
        return outState == 2 || prevOutState == 2 ? StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct)
                                                  : QString();
    case 3:
        if (itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
            return FillHyperText(SpeakerUtils::GetAudioOutErrorMsg(LAYOUT_ITEM_IPSPEAKER_GRP),
                                 QStringLiteral("SPEAKER_GRP"), link, QStringLiteral("{0}"), QStringLiteral("{1}"), 0);
        }
        return viaPairedSpeaker ? paired() : StrTable::LoadStr(GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(402)));
    case 4:
        // The speaker message appears here only when the paired speaker's record cannot be found.
        // If the record exists, the general error text for 401 is used.
        if (viaPairedSpeaker && SpeakerOf(m_mediaInfo.serverId, m_mediaInfo.lvInfo.speakerId).id <= 0) {
            return paired();
        }
        return StrTable::LoadStr(GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(401)));
    default:
        return QString();
    }
}

void BorvLiveviewView::SlotUpdateDevState(int PrevOutState)
{
    if (!m_audioOut) {
        return;
    }
    const QString text = AudioDeviceMessage(PrevOutState);
    if (text.isEmpty()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    // The microphone button is released only when there is a message; states without text leave it
    // as it is.
    GetOsdPanel()->SetBtnChecked(OSD_BTN_MICROPHONE, false, false);
    if (box) {
        // The cell is the connection's context, so a box that outlives the cell does not call into
        // it.
        connect(box, &BorvMsgWidget::SigMsgLinkClick, this, [this](const QString &) { SlotSpeakerEdit(); });
    }
}

// ---- Actions ---------------------------------------------------------------------------------

void BorvLiveviewView::SlotCamEdit()
{
    OpenApp(APP_CAMERA);
}

void BorvLiveviewView::SlotSpeakerEdit()
{
    // The app selects the cell's speaker or group when it is there to do so.
    if (!SpeakerAppOpener::Open(this, m_mediaInfo)) {
        OpenApp(APP_IP_SPEAKER);
    }
}

// Reuses the first open window of the app and creates one only if there is none, so repeated
// clicks do not pile up windows.
void BorvLiveviewView::OpenApp(int app)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    BorvAppWindow *base = GetAppWindow(this);
    const BORV_APP type = static_cast<BORV_APP>(app);
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(type, 0);
    // A cell outside an app window has no base, and the new window is then created without a
    // screen or a base. If creation fails or gives another kind of object, the cast yields null
    // and nothing is shown.
    BorvAppWindow *window =
        !open.isEmpty() ? open.first()
                        : qobject_cast<BorvAppWindow *>(windows->CreateApp(base ? base->GetScreen() : nullptr, type, 0, base));
    if (window) {
        windows->ShowApp(window);
    }
}

void BorvLiveviewView::SlotPlayback()
{
    if (!m_chnConf) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    RecordingLoaderIf *loader = RecordingLoaderIf::GetInstance();
    if (!sources || !loader) {
        return;
    }
    const int serverId = m_mediaInfo.serverId;
    // The loader is given the camera's id as the host knows it, which can differ from its id on
    // the recording server.
    const int cameraOnHost = sources->GetCamIdOnHost(serverId, m_mediaInfo.cameraId);
    const qint64 to = QDateTime::currentSecsSinceEpoch();
    // The range ends now and reaches back kInstantPlaybackSec seconds.
    const qint64 from = to - kInstantPlaybackSec;
    // One request runs at a time. Aborting the previous one keeps a late answer from opening a
    // second playback, and clearing the number keeps it from being aborted twice.
    if (m_playbackReq > 0) {
        AbortReq(m_playbackReq);
        m_playbackReq = 0;
    }
    m_playbackReq = loader->LoadRecording(
        this, serverId, cameraOnHost, from, to, kInstantPlaybackSrc,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<BorvLiveviewView>(this, &BorvLiveviewView::LoadRecordingBack)),
        kInstantPlaybackLimit);
}

void BorvLiveviewView::LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params,
                                         QSharedPointer<Destructible> owner)
{
    Q_UNUSED(owner)
    QString name = LiveviewUtils::GetDisplayName(m_mediaInfo);
    // For a speaker paired with a camera the title names the camera, as the recording is the
    // camera's. An empty camera name keeps the cell's display name.
    if (m_mediaInfo.lvInfo.speakerHasCamera) {
        if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
            const BorvDevInfo camera = sources->GetCamInfo(m_mediaInfo.serverId, 0, m_mediaInfo.cameraId, 0);
            if (!camera.name.isEmpty()) {
                name = camera.name;
            }
        }
    }
    const QString title = name + QStringLiteral(" - ") + StrTable::LoadStr(StrTable::liveview_instant_playback);
    // The request is finished, so its number is cleared before anything else can try to abort it.
    m_playbackReq = 0;
    if (RecordingLoaderIf *loader = RecordingLoaderIf::GetInstance()) {
        // A failed load is passed on as well: ok goes to the loader unchanged and is not tested
        // here.
        loader->LoadRecordingBack(ok, data, params, this, false, true, GetAppWindow(this), title, true,
                                  kInstantPlaybackSrc);
    }
}

// ---- Alerting --------------------------------------------------------------------------------

void BorvLiveviewView::InitAlertIndicator()
{
    m_alertIndicator = new AlertIndicator(m_indicatorPanel);
    // The frame is a child of the cell's parent, not of the cell, so it is a sibling that can be
    // raised above it. It therefore has to track the cell's size explicitly.
    m_alertFrame = new BorvFocusWidget(parentWidget(), FOCUS_TYPE_ALERT);
    m_alertFrame->SetFocusType(FOCUS_TYPE_ALERT);
    m_alertFrame->SetSizeTrackingWidget(this);
    m_alertFrame->SetVisible(false, true);
    if (GetViewType() != VIEW_TYPE_EMAP_PREVIEW) {
        // The handle is kept so that EnableAnlysSimulationMode can cut this link and steer the
        // frame itself.
        m_frameConnection = connect(m_alertIndicator, &AlertIndicator::SigAlertingChanged, this,
                                    &BorvLiveviewView::SlotUpdateAlertFrameVisibility);
    }
    // The cell does not own the frame through the widget tree, so without this the frame would
    // stay on the parent after the cell is gone.
    connect(this, &QObject::destroyed, m_alertFrame.data(), &QObject::deleteLater);
}

BorvFocusWidget *BorvLiveviewView::GetAlertFrame() const
{
    // Null for view types that have no alert indicator, so callers must test it.
    return m_alertFrame.data();
}

// Compares with IsSameDevice instead of looking the key up in the set, so keys need not be equal
// to match.
bool BorvLiveviewView::HasAlertItem(const ItemIdentifier &item) const
{
    const QSet<ItemIdentifier> keys = GetUpdateItemSet();
    for (const ItemIdentifier &key : keys) {
        if (key.IsSameDevice(item)) {
            return true;
        }
    }
    return false;
}

QSet<ItemIdentifier> BorvLiveviewView::GetIntersectedAlertItemSet(const QSet<ItemIdentifier> &items)
{
    QSet<ItemIdentifier> result;
    const QSet<ItemIdentifier> keys = GetUpdateItemSet();
    for (const ItemIdentifier &item : items) {
        for (const ItemIdentifier &key : keys) {
            if (key.IsSameDevice(item)) {
                // The result holds the caller's keys, not the cell's own, so the caller can
                // subtract them from its set. One match is enough for an item.
                result.insert(item);
                break;
            }
        }
    }
    return result;
}

// An empty intersection also matters: it ends the alerting state. The matches are returned even
// when the cell has no indicator to show them.
QSet<ItemIdentifier> BorvLiveviewView::UpdateItemAlerting(const QSet<ItemIdentifier> &alerting)
{
    const QSet<ItemIdentifier> result = GetIntersectedAlertItemSet(alerting);
    if (m_alertIndicator) {
        m_alertIndicator->SetAlerting(!result.isEmpty());
    }
    return result;
}

void BorvLiveviewView::SetItemAlertPaintable(bool paintable, bool frameEnabled)
{
    if (m_alertIndicator) {
        m_alertIndicator->SetPaintable(paintable);
    }
    m_alertFrameEnabled = frameEnabled;
    // The indicator's signal reports changes of alerting, not of this permission, so the frame is
    // refreshed by hand.
    SlotUpdateAlertFrameVisibility();
}

void BorvLiveviewView::SlotUpdateAlertFrameVisibility()
{
    if (!m_alertFrame) {
        return;
    }
    // isHidden() tells whether the indicator itself was hidden. Unlike isVisible() it does not
    // turn the frame off just because a parent is not on screen.
    const bool alerting = m_alertIndicator && !m_alertIndicator->isHidden() && m_alertIndicator->IsAlerting();
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "Update alert frame visibility %d %d, cam id = %d",
             alerting ? 1 : 0, m_alertFrameEnabled ? 1 : 0, m_mediaInfo.cameraId);
    const bool show = alerting && m_alertFrameEnabled;
    m_alertFrame->SetVisible(show, true);
    if (show) {
        // Sibling widgets may have been raised since, and would cover the frame.
        m_alertFrame->raise();
    }
}

// Takes the detection flags per item and works out two things: whether the cell watches for alerts
// at all, and whether its camera's analysis runs on the video.
void BorvLiveviewView::UpdateAlertDetectType(const QMap<ItemIdentifier, QString> &types, const ImageAnalysisInfo &info)
{
    if (!m_alertIndicator) {
        return;
    }
    bool detecting = false;
    bool cameraHandled = false;
    const ItemIdentifier cameraKey(LAYOUT_ITEM_CAMERA, m_mediaInfo.cameraId, m_mediaInfo.serverId);
    for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
        if (!HasAlertItem(it.key())) {
            continue;
        }
        if (it.key().GetType() == LAYOUT_ITEM_CAMERA) {
            cameraHandled = true;
            // The camera's text decides on the analysis. A default info argument means the caller
            // has none of its own, so the one from the media info is used.
            if (TextBitwiseUtil::IsFlag(it.value(), kAnlysAlertFlag)) {
                SetAnalysisInfo(info == ImageAnalysisInfo() ? m_mediaInfo.imageAnalysis : info, true);
            } else {
                ClearAnalysisInfo();
            }
        }
        // Being listed is enough, whichever flags the text holds.
        detecting = true;
    }
    m_alertDetectType = types.value(cameraKey);
    // A camera that is no longer listed must lose its analysis too. If only the cell's POS key is
    // listed, detecting is true while the camera's analysis is cleared.
    if (!cameraHandled && m_mediaInfo.cameraId > 0) {
        ClearAnalysisInfo();
    }
    m_alertIndicator->SetAlertDetecting(detecting);
}

void BorvLiveviewView::SetAnalysisInfo(const ImageAnalysisInfo &info, bool watch)
{
    BorvVideoOutWidget *videoOut = GetPlayer()->GetVoWidget();
    videoOut->SetAnalysisInfo(info, false);
    // The info may be set many times, but the result signal is connected once; a second connection
    // would handle each result twice.
    if (watch && !m_anlysConnection) {
        m_anlysConnection = connect(videoOut, &BorvVideoOutWidget::SigAnalysisResultUpdated, this,
                                    &BorvLiveviewView::SlotUpdateAnlysAlerting, Qt::UniqueConnection);
    }
}

void BorvLiveviewView::ClearAnalysisInfo()
{
    GetPlayer()->GetVoWidget()->SetAnalysisInfo(ImageAnalysisInfo(), false);
    if (m_anlysConnection) {
        disconnect(m_anlysConnection);
        // The empty handle is what lets SetAnalysisInfo connect again later.
        m_anlysConnection = QMetaObject::Connection();
    }
}

void BorvLiveviewView::SlotUpdateAnlysAlerting(ImageAnalysisInfo AnlysInfo, sDetectResult DetResult)
{
    if (AnlysInfo.analyticsType == 0 || !m_alertIndicator) {
        return;
    }
    const bool alarm = !DetResult.objectRects.empty();
    const int camera = m_mediaInfo.cameraId;
    // Reports changes, not results. Starting from no alarm, results with 0, 2, 3 and 0 rectangles
    // send one alert at the second and one clearing at the fourth.
    if (alarm == m_lastAnlysAlarm || camera <= 0) {
        return;
    }
    m_lastAnlysAlarm = alarm;
    const ItemIdentifier key(LAYOUT_ITEM_CAMERA, camera, m_mediaInfo.serverId);
    if (alarm) {
        emit SigAnalyticsTrigger(m_mediaInfo.serverId, camera);
        emit SigAnlysAlert(key, m_alertDetectType);
    } else {
        // The clearing works on a copy, so the other flags go out unchanged and m_alertDetectType
        // keeps the analysis flag for the next alarm.
        QString cleared = m_alertDetectType;
        TextBitwiseUtil::ClearFlag(cleared, kAnlysAlertFlag);
        emit SigAnlysAlert(key, cleared);
    }
}

void BorvLiveviewView::EnableAnlysSimulationMode(bool on)
{
    if (!m_alertIndicator || !m_alertFrame) {
        return;
    }
    m_alertIndicator->SetPaintable(on);
    m_alertIndicator->SetAlertDetecting(on);
    m_alertFrame->SetFocusType(FOCUS_TYPE_VA_SIMULATION);
    m_alertFrame->SetVisible(on, true);
    if (on) {
        m_alertFrame->raise();
    }
    // From here on the frame follows the argument. Left connected, a change of alerting would run
    // SlotUpdateAlertFrameVisibility and could hide the simulation frame.
    if (m_frameConnection) {
        disconnect(m_frameConnection);
        m_frameConnection = QMetaObject::Connection();
    }
}
