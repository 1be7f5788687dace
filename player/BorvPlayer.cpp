#include "player/BorvPlayer.h"

#include <cmath>

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QUrl>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "media/BorvMpeg4Player.h"
#include "media/GpuImgYuv.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FuncPlayPlayer.h"
#include "player/FuncStopPlayer.h"
#include "player/GuiThreadCheck.h"
#include "player/MaskImagePaths.h"
#include "player/MaskPicture.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdDewarpPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/osd/processor/BorvOsdDewarpProcessor.h"
#include "player/AcapDetectionRegion.h"
#include "player/emap/EmapViewWidget.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/LvStmKeyList.h"
#include "store/PrivUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/PtzGeometryUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebSocketUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/MainDialogBase.h"
#include "widget/analytics/VAUtils.h"

int BorvPlayer::m_PlayerCount = 0;

namespace BorvPlayerFile {

const int kRateTable[] = {-8, -4, -2, 1, 2, 4, 8, 16, 32, 64, 100};
// The connection status of a paired camera's CAM_STATUS 0..13.
const int kCamStatusToConn[] = {5, 1, 6, 0, -2, -2, -2, 5, 5, -2, -2, -2, -2, 1};

BorvPlayer::MediaPlayerFactory &Factory()
{
    static BorvPlayer::MediaPlayerFactory factory;
    return factory;
}

std::function<qint64()> &SignalClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 SignalNowMs()
{
    if (SignalClock()) {
        return SignalClock()();
    }
    return VideoFrameBase::SteadyNowUs() / 1000;
}

int CamStatusToConn(int status)
{
    return status >= 0 && status <= 13 ? kCamStatusToConn[status] : -2;
}

// The mask of a camera whose connection status is not normal.
MASK_HINT_TYPE MaskOfConnStatus(int conn)
{
    switch (conn) {
    case 5:
        return MASK_CAM_DISABLED;
    case 6:
        return MASK_CAM_DELETED;
    case 8:
        return MASK_CAM_ACTIVATING;
    default:
        return MASK_CAM_DISCONNECTED;
    }
}

QString ZeroFlags()
{
    return QString(BorvPlayer::kAlertFlagCount, QLatin1Char('0'));
}

}  // namespace BorvPlayerFile
using namespace BorvPlayerFile;

VIDEO_TYPE GetRealVideoType(VIDEO_TYPE type)
{
    switch (type) {
    case VIDEO_TYPE_MJPEG:
    case VIDEO_TYPE_MXPEG:
        return VIDEO_TYPE_MJPEG;
    case VIDEO_TYPE_H264:
    case VIDEO_TYPE_H264_PLUS:
        return VIDEO_TYPE_H264;
    case VIDEO_TYPE_H265:
    case VIDEO_TYPE_H265_PLUS:
        return VIDEO_TYPE_H265;
    default:
        return type;
    }
}

bool IsVideoTypeSupportBuffering(VIDEO_TYPE type)
{
    return type == VIDEO_TYPE_H264 || type == VIDEO_TYPE_H265 || type == VIDEO_TYPE_H264_PLUS ||
           type == VIDEO_TYPE_H265_PLUS;
}

void BorvPlayer::SetMediaPlayerFactory(MediaPlayerFactory factory)
{
    Factory() = std::move(factory);
}

void BorvPlayer::SetSignalClock(std::function<qint64()> clock)
{
    SignalClock() = std::move(clock);
}

int BorvPlayer::RateOfIndex(int index)
{
    return kRateTable[qBound(0, index, 10)];
}

// ---------------------------------------------------------------------------------------------
// Construction

BorvPlayer::BorvPlayer(BorvBaseView *view) : QWidget(view), m_view(view)
{
    m_baseWindow = view ? view->window() : nullptr;
    const VIEW_TYPE type = view ? view->GetViewType() : VIEW_TYPE_NONE;
    m_mode = BorvViewUtils::GetMediaPlayerMode(type);
    m_alertFlags = ZeroFlags();
    m_syncInfo = SyncInfo();
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        m_bgColor = settings->GetPlayerBgColor();
    }

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_voWidget = new BorvVideoOutWidget(this);
    m_maskLabel = new BorvElideLabel(this);
    m_maskLabel->setObjectName(QStringLiteral("LoadingMask"));
    m_maskLabel->setWordWrap(true);
    m_maskLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_maskLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // It covers the player (resizeEvent). Placed now, the first mask, shown before the player's
    // first resize, does not work out a size of its own (a wrapped text's size hint) for nothing.
    m_maskLabel->setGeometry(rect());
    m_maskLabel->hide();
    m_maskLabel->installEventFilter(this);
    m_osdPanel = new BorvOsdPanel(this, type);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryMs);
    m_replayTimer = new QTimer(this);
    m_replayTimer->setInterval(kReplayCheckMs);
    m_delaySwitchTimer = new QTimer(this);
    m_delaySwitchTimer->setSingleShot(true);
    m_signalTimer = new QTimer(this);
    m_signalTimer->setSingleShot(true);
    m_osdPanel->SetSupportedFlag(view ? view->GetSupportedFlag() : 0);

    connect(this, &BorvPlayer::SigUiStmTypeChanged, this, &BorvPlayer::SlotSwitchUiStmType);
    connect(m_osdPanel, &BorvOsdPanel::SigShowTransaction, this, [this](bool on) {
        // An overlay not made yet is off.
        if (on || m_transOsd) {
            GetTransOsdRegion()->SlotSetEnabled(on);
        }
    });
    connect(m_osdPanel, &BorvOsdPanel::SigOsdPanelResized, this, &BorvPlayer::SigOsdPanelResized);
    connect(m_osdPanel, &BorvOsdPanel::SigPause, this, &BorvPlayer::SlotPause);
    connect(this, &BorvPlayer::SigAfterDigitalZoom, m_osdPanel, &BorvOsdPanel::UpdateZoomInRatio);
    connect(m_retryTimer, &QTimer::timeout, this, &BorvPlayer::SlotPlayRetry);
    connect(m_replayTimer, &QTimer::timeout, this, &BorvPlayer::SlotCheckReplay);
    connect(m_delaySwitchTimer, &QTimer::timeout, this, &BorvPlayer::SlotDelaySwitchStm);
    connect(m_signalTimer, &QTimer::timeout, this, &BorvPlayer::SlotSignalWatchDue);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &BorvPlayer::SlotPlayerBgColorChanged);
    }
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        connect(settings, &UserSettingMgr::SigLoadUserSettingDone, this, &BorvPlayer::SlotGetBgColor);
    }
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        connect(dialog, &MainDialogBase::SigResized, this, &BorvPlayer::SlotUpdateVdecChnOutput);
    }
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(sources, &BorvSrcList::SigAllSrcReady, this, &BorvPlayer::SlotSrcListUpdate);
    }
    if (LvStmKeyList *keys = GlobalStore::GetStmKeyList()) {
        connect(keys, &LvStmKeyList::SigStmKeyReady, this, &BorvPlayer::SlotSwitchToRtspMulticast);
    }

    ResetVariables();
    ResetOsdStatus();
}

BorvPlayer::~BorvPlayer()
{
    m_destroying = true;
    Stop(true);
}

// ---------------------------------------------------------------------------------------------
// Queries

TransOsdMsgWidget *BorvPlayer::GetTransOsdRegion() const
{
    if (!m_transOsd) {
        auto *self = const_cast<BorvPlayer *>(this);
        self->m_transOsd = new TransOsdMsgWidget(self);
        // Where it stood made with the player: over the mask, under the e-map and the display.
        QWidget *above = m_emapViewer && m_emapViewer->parentWidget() == this ? static_cast<QWidget *>(m_emapViewer)
                                                                               : m_osdPanel;
        m_transOsd->stackUnder(above);
        if (m_videoPlaced) {
            m_transOsd->move(m_voWidget->pos());
            m_transOsd->setFixedSize(m_voWidget->size());
        }
    }
    return m_transOsd;
}

AcapDetectionRegion *BorvPlayer::GetAcapRegion() const
{
    return m_voWidget->GetAcapRegion();
}

const FisheyeRegionInfo &BorvPlayer::GetRegionInfo() const
{
    return m_voWidget->GetFisheyeRegionInfo();
}

int BorvPlayer::GetFrameCnt() const
{
    return m_mediaPlayer ? m_mediaPlayer->GetFrameCnt() : 0;
}

int BorvPlayer::GetBitRate() const
{
    return m_mediaPlayer ? m_mediaPlayer->GetBitRate() : 0;
}

qint64 BorvPlayer::GetPlayerCurrentTime(qint64 now) const
{
    if (!m_mediaPlayer) {
        return 0;
    }
    return m_mediaPlayer->GetPlayerCurrentTime(now) - static_cast<qint64>(m_info.recInfo.offsetMs);
}

qint64 BorvPlayer::GetLastVideoOutPts() const
{
    if (!m_mediaPlayer) {
        return 0;
    }
    return m_mediaPlayer->GetLastVideoOutPts() - static_cast<qint64>(m_info.recInfo.offsetMs);
}

bool BorvPlayer::IsMediaPlayerStop() const
{
    if (m_mediaPlayer) {
        return m_mediaPlayer->IsStop();
    }
    return !m_playJobs.contains(m_info.streamInfo.stmNo);
}

bool BorvPlayer::IsSwitchDelayActive() const
{
    return m_delaySwitchTimer->isActive();
}

bool BorvPlayer::IsRetryActive() const
{
    return m_retryTimer->isActive();
}

bool BorvPlayer::IsSignalWatchActive() const
{
    return m_signalTimer->isActive();
}

bool BorvPlayer::IsReplayCheckActive() const
{
    return m_replayTimer->isActive();
}

void BorvPlayer::SetEmapViewer(EmapViewWidget *viewer)
{
    m_emapViewer = viewer;
    if (viewer) {
        viewer->setParent(this);
        viewer->stackUnder(m_osdPanel);
        viewer->setGeometry(rect());
    }
}

void BorvPlayer::RetranslateUi()
{
    m_osdPanel->RetranslateUi();
}

void BorvPlayer::SetOsdToolTip(const QString &tip)
{
    if (m_osdPanel) {
        m_osdPanel->setToolTip(tip);
    } else {
        setToolTip(tip);
    }
}

void BorvPlayer::SetOsdBtnVisible(OSD_BUTTON_TYPE type, bool visible)
{
    m_osdPanel->SetBtnVisible(type, visible);
}

bool BorvPlayer::IsOsdBtnVisible(OSD_BUTTON_TYPE type) const
{
    return m_osdPanel->IsBtnVisible(type);
}

void BorvPlayer::SetOsdBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent)
{
    m_osdPanel->SetBtnChecked(type, checked, silent);
}

void BorvPlayer::ToggleOsdBtn(OSD_BUTTON_TYPE type, bool silent)
{
    SetOsdBtnChecked(type, !m_osdPanel->IsBtnChecked(type), silent);
}

void BorvPlayer::SendMaskPic()
{
    if (m_mediaPlayer) {
        m_mediaPlayer->SendMaskPic();
    }
}

void BorvPlayer::ResetOsdStatus()
{
    m_osdPanel->ResetPanel();
    UpdateLoadingIcon();
}

void BorvPlayer::ResetZoomAudioWhenPlay()
{
    m_resetZoom = true;
    m_resetAudio = true;
}

QRect BorvPlayer::GetFisheyeSubregionRect(int index) const
{
    const FisheyeRegionInfo &region = m_voWidget->GetFisheyeRegionInfo();
    if (region.type == -1 || index < 0) {
        return QRect(0, 0, -1, -1);
    }
    QRect rect;
    FISHEYE_REGION_TYPE subType = 0;
    BorvImgDewarpUtils::GetSubregionRect(rect, subType, region.type, index, m_voWidget->size());
    return rect.isValid() ? rect : QRect(0, 0, -1, -1);
}

// ---------------------------------------------------------------------------------------------
// Playback control

void BorvPlayer::Pause()
{
    if (m_status != PLAYER_STATUS_PLAYING) {
        return;
    }
    m_status = PLAYER_STATUS_PAUSE;
    m_signalTimer->stop();
    if (m_mediaPlayer) {
        m_mediaPlayer->PauseResume();
    }
}

void BorvPlayer::Resume()
{
    if (m_status != PLAYER_STATUS_PAUSE) {
        return;
    }
    m_status = PLAYER_STATUS_PLAYING;
    if (m_mediaPlayer) {
        m_mediaPlayer->PauseResume();
    }
    WatchSignal();
}

int BorvPlayer::Seek(int t)
{
    if (m_status == PLAYER_STATUS_PAUSE) {
        Resume();
    }
    if (!m_mediaPlayer) {
        return 0;
    }
    return m_mediaPlayer->SeekTime(t + m_info.recInfo.offsetMs) ? 1 : 0;
}

bool BorvPlayer::NextFrame(qint64 t)
{
    return m_mediaPlayer && m_mediaPlayer->NextFrame(t);
}

bool BorvPlayer::PreviousFrame(qint64 t)
{
    return m_mediaPlayer && m_mediaPlayer->PreviousFrame(t);
}

void BorvPlayer::SetRate(int index)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Current Rate = [%d] Rate = [%d]", m_rateIndex, index);
    if (index == m_rateIndex) {
        return;
    }
    m_rateIndex = index;
    ApplyRate();
}

void BorvPlayer::SetMaxPlayRate(bool maxRate)
{
    m_maxRate = maxRate;
    ApplyRate();
}

void BorvPlayer::ApplyRate()
{
    if (!m_mediaPlayer || m_mode != MEDIA_PLAYER_MODE_PLAYBACK) {
        return;
    }
    if (m_maxRate) {
        m_mediaPlayer->SetMaxRate(true);
    } else {
        m_mediaPlayer->SetRate(RateOfIndex(m_rateIndex));
    }
}

void BorvPlayer::UpdateSyncInfo(const SyncInfo &info)
{
    VTRY_REQUIRE_GUI_THREAD();
    m_syncInfo = info;
    if (m_mode == MEDIA_PLAYER_MODE_PLAYBACK && m_mediaPlayer) {
        m_mediaPlayer->UpdateSyncInfo(info);
    }
}

void BorvPlayer::SetFocus(bool focus)
{
    if (focus == m_focus) {
        return;
    }
    m_focus = focus;
    UpdateFocus();
}

void BorvPlayer::UpdateFocus()
{
    m_osdPanel->SetFocus(m_focus, true);
    if (m_mediaPlayer) {
        m_mediaPlayer->SetFocus(m_focus);
    }
}

void BorvPlayer::SlotPause(bool blPause)
{
    if (blPause) {
        Pause();
    } else {
        Resume();
    }
}

void BorvPlayer::SlotUpdateVdecChnOutput()
{
    UpdateVoWidgetRect();
}

void BorvPlayer::UpdatePlayerCount(const int &delta)
{
    m_PlayerCount += delta;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Updated player count = [%d]", m_PlayerCount);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyPlayerCountChanged(m_PlayerCount);
    }
}

// ---------------------------------------------------------------------------------------------
// Stream choice

bool BorvPlayer::IsRelayed() const
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    return m_info.serverId != 0 && cms && cms->IsVideoRelayEnabled();
}

int BorvPlayer::TargetServerId() const
{
    return IsRelayed() ? 0 : m_info.serverId;
}

bool BorvPlayer::IsOnlySpeakerAudio() const
{
    return m_info.itemType == LAYOUT_ITEM_IPSPEAKER && m_info.lvInfo.speakerOnly;
}

bool BorvPlayer::IsCurStreamUnsupported() const
{
    const StreamProfile profile = GetCurStreamProfile();
    return IsVideoUnsupported(m_info.videoType, QSize(profile.width, profile.height));
}

CAM_PROFILE_TYPE BorvPlayer::MapTargetStmType(UI_STREAM_TYPE ui)
{
    const BorvDevInfo camera = GetMediaCamInfo(m_info);
    if (camera.id == -2 || camera.crvId == -2) {
        return CAM_PROFILE_HIGH;
    }
    const int def = camera.addon.defLiveProfile;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "BorvPlayerPtr [%p] CrvId [%d], CamIdOnRec [%d], DefStmType [%d].",
             static_cast<void *>(this), m_info.serverId, m_info.cameraId, def);
    const StreamInfo &stm = m_info.streamInfo;
    int result = def;
    if (m_info.lvInfo.explicitSettings) {
        result = m_info.lvInfo.explicitProfile;
    } else if (ui == UI_STREAM_HIGH) {
        result = CAM_PROFILE_HIGH;
    } else if (ui == UI_STREAM_BALANCED) {
        result = CAM_PROFILE_BALANCED;
    } else if (ui == UI_STREAM_LOW) {
        result = CAM_PROFILE_LOW;
    } else if (ui == UI_STREAM_BY_CAM) {
        if (stm.advLiveMode == 1) {
            const QSize cell = m_voWidget->size();
            auto larger = [&](CAM_PROFILE_TYPE type) {
                const StreamProfile p = stm.GetStreamProfile(type);
                return p.width > cell.width() && p.height > cell.height();
            };
            if (stm.thirdStream && larger(CAM_PROFILE_LOW)) {
                result = CAM_PROFILE_LOW;
            } else if (larger(CAM_PROFILE_BALANCED)) {
                result = CAM_PROFILE_BALANCED;
            } else {
                result = CAM_PROFILE_HIGH;
            }
        } else if (stm.advLiveMode == 2) {
            bool alert = m_delaySwitchTimer->isActive();
            for (int i = 0; !alert && i < stm.advLiveTrigEvt.size() && i < m_alertFlags.size(); ++i) {
                alert = stm.advLiveTrigEvt.at(i) == QLatin1Char('1') && m_alertFlags.at(i) == QLatin1Char('1');
            }
            if (!alert && stm.advLiveTrigSingle && m_view && m_view->IsSingleView()) {
                alert = true;
            }
            result = alert ? stm.advLiveProfile : def;
        }
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "Change profile id to [%d].", result);
    return static_cast<CAM_PROFILE_TYPE>(result);
}

void BorvPlayer::PrepareStream()
{
    StreamInfo &stm = m_info.streamInfo;
    m_delaySwitchTimer->setInterval(stm.advLiveMinDuration * 1000);
    const CAM_PROFILE_TYPE profile = MapTargetStmType(static_cast<UI_STREAM_TYPE>(stm.stmType));
    const bool buffering = m_info.lvInfo.liveBuffering;
    m_info.lvInfo.liveBuffering =
        m_info.lvInfo.explicitSettings ? buffering : buffering && IsVideoTypeSupportBuffering(m_info.videoType);
    stm.profile = profile;
    stm.stmNo = stm.profileToStm.value(profile, 0);
}

StreamProfile BorvPlayer::GetCurStreamProfile() const
{
    const StreamInfo &stm = m_info.streamInfo;
    if (m_mediaPlayer && stm.stmProfiles.contains(m_mediaPlayerStmId)) {
        return stm.stmProfiles.value(m_mediaPlayerStmId);
    }
    if (stm.stmProfiles.contains(stm.stmNo)) {
        return stm.stmProfiles.value(stm.stmNo);
    }
    const int normal = stm.profileToStm.value(static_cast<CAM_PROFILE_TYPE>(stm.defLiveProfile), -1);
    if (stm.stmProfiles.contains(normal)) {
        return stm.stmProfiles.value(normal);
    }
    return StreamProfile();
}

void BorvPlayer::SetLiveviewPath(const StreamProfile &profile)
{
    Q_UNUSED(profile)
    const bool relay = IsRelayed();
    const int target = TargetServerId();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    bool multicastPath = false;
    if (m_info.itemType == LAYOUT_ITEM_IPSPEAKER) {
        Json::Value params(Json::objectValue);
        params["api"] = "BORV.Vantory.Player.LiveviewSrc";
        params["method"] = "Play";
        params["version"] = 1;
        params["archId"] = m_info.archId;
        params["profileType"] = static_cast<int>(m_info.streamInfo.profile);
        const bool onlyAudio = SpeakerUtils::IsOnlyPlayAdoFromSpeaker(m_info);
        const int speakerId = relay ? m_info.lvInfo.speakerId : m_info.lvInfo.speakerIdOnRec;
        if (onlyAudio) {
            params["camera"] = speakerId;
            params["itemType"] = static_cast<int>(LAYOUT_ITEM_IPSPEAKER);
        } else {
            const int camOnHost = sources ? sources->GetCamIdOnHost(m_info.serverId, m_info.cameraId) : 0;
            params["camera"] = relay ? camOnHost : m_info.cameraId;
            params["itemType"] = 0;
            if (m_info.lvInfo.pairSpeakerMode == 0) {
                params["pairSpeakerId"] = speakerId;
            }
        }
        m_info.lvInfo.speakerOnly = onlyAudio;
        m_info.path = BorvWebApi::GetSchemeAuthorityPath(target) + QLatin1Char('?') +
                      QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(params)));
        m_info.cookie = GetCookie(target);
    } else if (IsPlayRtspMulticast()) {
        const LvStmKeyList *keys = GlobalStore::GetStmKeyList();
        const QString key = keys ? keys->GetStmKey(m_info.serverId, m_info.cameraId) : QString();
        const QString ip = WebApiContext::GetServerInfo(m_info.serverId).GetIp();
        const int profileType = m_info.streamInfo.profile;
        const QString suffix = profileType == CAM_PROFILE_HIGH  ? QStringLiteral("_high")
                               : profileType == CAM_PROFILE_LOW ? QStringLiteral("_low")
                                                                : QStringLiteral("_medium");
        m_info.path = QStringLiteral("rtsp://borv:%1@%2:554/Sms=%3%4.multicast")
                          .arg(key, ip, QString::number(m_info.cameraId), suffix);
        multicastPath = true;
    } else if (m_info.websocket) {
        SetWsPathFromVnt(MEDIA_PLAYER_MODE_LIVEVIEW);
    } else {
        SetStreamPathFromVnt(m_mode);
    }
    // The stream key of a multicast path is a credential: it never reaches the journal.
    const QString logged = multicastPath ? QUrl(m_info.path).toString(QUrl::RemoveUserInfo) : m_info.path;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO,
             "blStreamFromCam = [%d], blEnableMulticast = [%d], VideoType = [%d], strPath = [%s]",
             m_info.lvInfo.liveFromCam, m_info.lvInfo.multicast, static_cast<int>(m_info.videoType),
             logged.toUtf8().constData());
}

void BorvPlayer::SetPlaybackPath()
{
    if (m_info.archId <= 0 && PrivUtils::IsLmxStandaloneMode()) {
        m_info.path = QStringLiteral("%1/%2").arg(m_info.recInfo.folder, m_info.recInfo.fileName);
    } else if (m_info.websocket) {
        SetWsPathFromVnt(MEDIA_PLAYER_MODE_PLAYBACK);
    } else {
        SetStreamPathFromVnt(m_mode);
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "VideoType = [%d] strPath = [%s]",
             static_cast<int>(m_info.videoType), m_info.path.toUtf8().constData());
}

void BorvPlayer::SetWsPathFromVnt(MEDIA_PLAYER_MODE mode)
{
    const bool relay = IsRelayed();
    const int target = TargetServerId();
    Json::Value params(Json::objectValue);
    if (mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
        params["crvId"] = relay ? m_info.serverId : 0;
        params["id"] = m_info.cameraId;
        params["devType"] = 1;
        params["profile"] = static_cast<int>(m_info.streamInfo.profile);
        params["stmSrc"] = 0;
        params["blAudio"] = true;
    } else {
        const int start = static_cast<int>((static_cast<qint64>(m_info.recInfo.offsetMs) + m_info.recInfo.seekMs) / 1000);
        params["recEvtType"] = m_info.recInfo.recEvtType;
        params["mountId"] = m_info.mountId;
        params["id"] = m_info.recInfo.recordingId;
        params["archId"] = m_info.archId;
        params["stmSrc"] = 1;
        params["blAudio"] = true;
        params["crvId"] = relay ? m_info.serverId : 0;
        params["reverse"] = m_info.reverse;
        params["start"] = start;
        if (!m_info.reverse) {
            params["flushTo"] = start;
        }
    }
    m_info.path = WebSocketUtils::GetSchemeIpPath(target) + QStringLiteral("/vtry_webstream_task/?") +
                  QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(params))) +
                  QStringLiteral("&method=MixStream");
    m_info.cookie = GetCookie(target);
}

void BorvPlayer::SetStreamPathFromVnt(MEDIA_PLAYER_MODE mode)
{
    const bool relay = IsRelayed();
    const int target = TargetServerId();
    Json::Value params(Json::objectValue);
    if (mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        params["api"] = "BORV.Vantory.Player.LiveviewSrc";
        params["method"] = "Play";
        params["version"] = 1;
        params["camera"] =
            relay ? (sources ? sources->GetDevIdOnHost(m_info.serverId, m_info.cameraId, 1) : 0) : m_info.cameraId;
        params["archId"] = m_info.archId;
        params["profileType"] = static_cast<int>(m_info.streamInfo.profile);
        params["itemType"] = 0;
    } else if (mode == MEDIA_PLAYER_MODE_PLAYBACK) {
        params["api"] = "BORV.Vantory.Stream";
        params["method"] = "EventStream";
        params["version"] = 1;
        params["recEvtType"] = m_info.recInfo.recEvtType;
        params["mountId"] = m_info.mountId;
        params["eventId"] = std::to_string(m_info.recInfo.recordingId);
        params["archId"] = m_info.archId;
        params["writeHeader"] = 0;
        if (relay) {
            params = BorvWebApi::GetRedirectParam(m_info.serverId, params);
            params["isEventStream"] = true;
        }
    }
    QString path = BorvWebApi::GetSchemeAuthorityPath(target) + QLatin1Char('?');
    if (!params.empty()) {
        path += QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(params)));
    }
    m_info.path = path;
    m_info.cookie = GetCookie(target);
}

bool BorvPlayer::IsPlayRtspMulticast() const
{
    const LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    const CMSInfo *cms = CMSInfo::GetInstance();
    return keys && keys->IsReady() && m_info.lvInfo.multicast &&
           (m_info.serverId == 0 || !cms || !cms->IsVideoRelayEnabled());
}

void BorvPlayer::SlotSwitchToRtspMulticast()
{
    if (IsPlayRtspMulticast() && !m_info.path.endsWith(QLatin1String("multicast"))) {
        Play(m_info, false);
    }
}

void BorvPlayer::SetMediaInfo(const sMediaInfo &info)
{
    if (info.serverId != m_info.serverId || info.cameraId != m_info.cameraId) {
        m_resetZoom = true;
        m_resetAudio = true;
        SetDigitalZoom(kZoomLevelMin, QPoint(0, 0), false);
        m_resetZoom = false;
    } else if (m_resetZoom) {
        ResetZoom();
        m_resetZoom = false;
    }
    if (m_resetAudio) {
        ResetAudio(info.hasAudio);
        m_resetAudio = false;
    }
    m_info = info;
    m_osdPanel->UpdateMediaInfo(true);
}

void BorvPlayer::SlotSwitchUiStmType(UI_STREAM_TYPE UiStmType)
{
    if (m_status == PLAYER_STATUS_STOP || !m_view ||
        !(BorvViewUtils::GetViewFlag(m_view->GetViewType()) & VIEW_FLAG_STREAM_SWITCH)) {
        return;
    }
    StreamInfo &stm = m_info.streamInfo;
    const int oldUi = stm.stmType;
    const CAM_PROFILE_TYPE profile = MapTargetStmType(UiStmType);
    const int streamId = stm.profileToStm.value(profile, 0);
    stm.stmType = UiStmType;
    if (UiStmType != UI_STREAM_BY_CAM) {
        m_delaySwitchTimer->stop();
    }
    if (streamId != stm.stmNo) {
        stm.stmNo = streamId;
        stm.profile = profile;
        if ((streamId != m_mediaPlayerStmId || m_mediaPlayerStmId == -1) && !m_playJobs.contains(streamId)) {
            const PLAYER_STATUS before = m_status;
            if (!PlayMediaPlayer(true)) {
                UpdateLoadingIcon();
                return;
            }
            if (before == PLAYER_STATUS_PAUSE) {
                m_status = PLAYER_STATUS_PAUSE;
            }
        }
    }
    UpdateLoadingIcon();
    if (UiStmType != oldUi) {
        m_osdPanel->UpdateMediaInfo(false);
        m_osdPanel->UpdateOsdButton(OSD_BTN_STREAM_PROFILE);
    }
}

void BorvPlayer::SlotDelaySwitchStm()
{
    SlotSwitchUiStmType(static_cast<UI_STREAM_TYPE>(m_info.streamInfo.stmType));
}

void BorvPlayer::SlotSrcListUpdate()
{
    SlotSwitchUiStmType(static_cast<UI_STREAM_TYPE>(m_info.streamInfo.stmType));
}

void BorvPlayer::UpdateSingleView(bool single)
{
    if (m_info.streamInfo.advLiveTrigSingle && single) {
        m_delaySwitchTimer->stop();
    }
    SlotSwitchUiStmType(static_cast<UI_STREAM_TYPE>(m_info.streamInfo.stmType));
}

void BorvPlayer::SlotAlertChanged(CameraStatusInfo CamStsInfo)
{
    const ItemIdentifier mine(LAYOUT_ITEM_CAMERA, m_info.cameraId, m_info.serverId);
    if (!(CamStsInfo.key == mine)) {
        return;
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "CrvId [%d], CamId = [%d], Alert type = [%s]",
             m_info.serverId, m_info.cameraId, CamStsInfo.allTrigEvt.toUtf8().constData());
    const StreamInfo &stm = m_info.streamInfo;
    const QString &select = stm.advLiveTrigEvt;
    const QString &newFlags = CamStsInfo.allTrigEvt;
    if (stm.stmType == UI_STREAM_BY_CAM) {
        bool ended = false;
        for (int i = 0; i < select.size(); ++i) {
            if (select.at(i) != QLatin1Char('1')) {
                continue;
            }
            const bool wasOn = i < m_alertFlags.size() && m_alertFlags.at(i) == QLatin1Char('1');
            const bool isOn = i < newFlags.size() && newFlags.at(i) == QLatin1Char('1');
            if (wasOn && !isOn) {
                ended = true;
                break;
            }
        }
        const bool singleHold = stm.advLiveTrigSingle && m_view && m_view->IsSingleView();
        if (ended && !singleHold) {
            m_delaySwitchTimer->start();
        }
    }
    m_alertFlags = newFlags;
    SlotSwitchUiStmType(static_cast<UI_STREAM_TYPE>(stm.stmType));
}

bool BorvPlayer::IsAlertStsNeeded() const
{
    const StreamInfo &stm = m_info.streamInfo;
    return m_view && (BorvViewUtils::GetViewFlag(m_view->GetViewType()) & VIEW_FLAG_STREAM_SWITCH) &&
           stm.advLiveMode == 2 && stm.advLiveProfile != stm.defLiveProfile &&
           stm.advLiveTrigEvt.contains(QLatin1Char('1'));
}

bool BorvPlayer::UpdateWsParam(const sMediaInfo &info, MEDIA_PLAYER_MODE mode)
{
    auto refuse = [](const char *why) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "%s", why);
        return false;
    };
    if (m_status != PLAYER_STATUS_PLAYING) {
        return refuse("player is not playing");
    }
    if (!m_info.websocket) {
        return refuse("only websocket support this function");
    }
    if (!info.websocket) {
        return refuse("new MediaInfo isn't websocket type");
    }
    if (!m_mediaPlayer) {
        return refuse("mediaPlayer is not ready");
    }
    StreamInfo stm = info.streamInfo;
    const sMediaInfo saved = m_info;
    m_info.streamInfo = stm;
    const CAM_PROFILE_TYPE profile = MapTargetStmType(static_cast<UI_STREAM_TYPE>(stm.stmType));
    m_info = saved;
    stm.profile = profile;
    stm.stmNo = stm.profileToStm.value(profile, 0);
    const StreamProfile now = GetCurStreamProfile();
    const StreamProfile next = stm.stmProfiles.value(stm.stmNo);
    if (now.width != next.width || now.height != next.height ||
        GetRealVideoType(m_info.videoType) != GetRealVideoType(info.videoType)) {
        return refuse("resolution or codec changed");
    }
    if (m_info.audioCodec != info.audioCodec) {
        return refuse("audio codec changed");
    }
    m_mode = mode;
    MediaAgent *agent = m_mediaPlayer->GetAgent();
    if (agent) {
        agent->UpdatePlayMode(mode);
    }
    SetMediaInfo(info);
    m_info.lvInfo.liveBuffering =
        m_info.lvInfo.liveBuffering && (m_info.lvInfo.explicitSettings || IsVideoTypeSupportBuffering(m_info.videoType));
    m_info.streamInfo = stm;
    if (mode == MEDIA_PLAYER_MODE_PLAYBACK) {
        SetPlaybackPath();
        if (agent) {
            agent->UpdateRecInfo(m_info.recInfo);
        }
    } else {
        SetLiveviewPath(GetCurStreamProfile());
    }
    return agent && agent->UpdateQuery(QUrl(m_info.path).query());
}

void BorvPlayer::SetReverse(bool reverse)
{
    if (reverse == m_reverse) {
        return;
    }
    m_reverse = reverse;
    m_info.reverse = reverse;
    m_info.recInfo.seekMs =
        m_mediaPlayer ? static_cast<int>(m_mediaPlayer->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()) -
                                         m_info.recInfo.offsetMs)
                      : 0;
    if (m_mediaPlayer) {
        m_mediaPlayer->SetReverse(reverse);
    }
    UpdateWsParam(m_info, m_mode);
}

// ---------------------------------------------------------------------------------------------
// Play and stop

bool BorvPlayer::Play(const sMediaInfo &info, bool force)
{
    if ((m_status == PLAYER_STATUS_PLAYING || m_status == PLAYER_STATUS_PAUSE) && !force) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Player is playing now");
        Stop(false);
    }
    SetMediaInfo(info);
    m_voWidget->SetRegionInfo(m_info.fisheyeRegion);
    PrepareStream();
    if (IsAlertStsNeeded()) {
        RegisterCamStatusClient();
    }
    return PlayMediaPlayer(force);
}

void BorvPlayer::RefuseToPlay(MASK_HINT_TYPE hint)
{
    Stop(true);
    ShowMask(hint);
}

bool BorvPlayer::PlayMediaPlayer(bool force)
{
    VTRY_REQUIRE_GUI_THREAD();
    const bool speaker = m_info.itemType == LAYOUT_ITEM_IPSPEAKER;
    if (speaker) {
        SetLiveviewPath(GetCurStreamProfile());
    } else if (m_info.lvInfo.status == 2) {
        RefuseToPlay(MASK_CAM_DELETED);
        return false;
    } else if (m_info.cameraId < 1) {
        RefuseToPlay(MASK_NO_PAIRED_CAM);
        return false;
    } else if ((m_mode == MEDIA_PLAYER_MODE_LIVEVIEW || m_mode == MEDIA_PLAYER_MODE_PLAYBACK) &&
               IsCurStreamUnsupported()) {
        const StreamProfile p = GetCurStreamProfile();
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE, "Unsupported Video VideoType = [%d] Resolution = [%d, %d]",
                 static_cast<int>(m_info.videoType), p.width, p.height);
        RefuseToPlay(MASK_UNSUPPORTED_FORMAT);
        if (m_info.itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
            SetOsdDisabled(62, 3);
        }
        return false;
    } else if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
        const int status = m_info.lvInfo.status;
        if (m_info.streamInfo.stmNo < 0 || (status != 1 && status != 13)) {
            // Not to be played: a state its status gave stays; otherwise the cell says what the
            // camera's record says of it (disabled, disconnected ...).
            const int conn = CamStatusToConn(status);
            MASK_HINT_TYPE hint = m_masked && !IsStreamStateMask() ? m_maskHint : MASK_NONE;
            if (hint == MASK_NONE && m_info.streamInfo.stmNo >= 0 && conn != 1 && conn != -2) {
                hint = MaskOfConnStatus(conn);
            }
            RefuseToPlay(hint);
            return false;
        }
        SetLiveviewPath(GetCurStreamProfile());
        // An empty cell says that its picture is on the way; a cell that says why it is trying
        // again keeps saying so until a picture comes.
        if (!force && m_masked && m_maskHint == MASK_NONE) {
            ShowMask(MASK_LOADING);
        }
    } else if (m_mode == MEDIA_PLAYER_MODE_PLAYBACK) {
        if (m_info.recInfo.recordingId <= 0) {
            RefuseToPlay(MASK_NONE);
            return false;
        }
        SetPlaybackPath();
        ShowMask(MASK_LOADING);
    } else {
        RefuseToPlay(MASK_NONE);
        return false;
    }

    MediaPlayerFactory &factory = Factory();
    BorvMpeg4Player *player = factory ? factory(m_mode, m_info) : new BorvMpeg4Player(m_mode, m_info);
    if (MediaAgent *agent = player->GetAgent()) {
        connect(agent, &MediaAgent::SigFirstFrameDisplayed, this, &BorvPlayer::SigFirstFrameDisplayed);
        connect(agent, &MediaAgent::SigFirstFrameDisplayed, this, &BorvPlayer::SlotFrameDisplayed);
        // The engine decodes while its play job runs: its first pictures are made for the cell
        // as it is now, not at full size for the image-processing pool to convert again. The
        // video-out widget tells it again once the engine is bound (SetMediaPlayer).
        agent->SetFrameFit(m_voWidget->GetWantedFit());
    }
    if (player->IsSupported()) {
        auto *job = new FuncPlayPlayer(player, m_info.recInfo.seekMs + m_info.recInfo.offsetMs, force);
        connect(job, &FuncPlayPlayer::SigPlayFinished, this, &BorvPlayer::SlotPlayVideoDone);
        m_retryTimer->stop();
        m_status = PLAYER_STATUS_PLAYING;
        m_playJobs.insert(m_info.streamInfo.stmNo, job);
        player->SetReverse(m_reverse);
        RunConcurrentFunc(job);
        // A forced play beside a bound engine player is a stream switch: the icon spins.
        UpdateLoadingIcon();
        return true;
    }
    delete player;
    Stop(true);
    ShowMask(MASK_EXCEED_PLAY_CAPABILITY);
    m_retryTimer->start();
    return false;
}

void BorvPlayer::ShowPairedCamMask()
{
    const BorvDevInfo camera = GetMediaCamInfo(m_info);
    if (m_info.lvInfo.speakerHasCamera && camera.id > 0) {
        ShowMask(IsCurStreamUnsupported() ? MASK_UNSUPPORTED_FORMAT
                                          : MaskOfConnStatus(CamStatusToConn(camera.camStatus)));
    } else {
        ShowMask(MASK_SPEAKER_NORMAL);
    }
    SetOsdDisabled(62, m_info.itemType == LAYOUT_ITEM_IPSPEAKER ? 2 : 3);
}

void BorvPlayer::SlotPlayVideoDone(FuncPlayPlayer *pFuncPlay)
{
    int streamId = -1;
    for (auto it = m_playJobs.constBegin(); it != m_playJobs.constEnd(); ++it) {
        if (it.value() == pFuncPlay) {
            streamId = it.key();
            break;
        }
    }
    BorvMpeg4Player *player = pFuncPlay->GetMediaPlayer();
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "pMediaPlayer = %p", static_cast<void *>(player));
    m_playJobs.remove(streamId);
    if (streamId == -1 || streamId != m_info.streamInfo.stmNo) {
        RunConcurrentFunc(new FuncStopPlayer(player));
        return;
    }
    BorvMpeg4Player *previous = m_mediaPlayer;
    const bool success = pFuncPlay->GetRet() && player->IsPlaySuccessful();
    // A failed engine player is bound too, so that the stop below stops it.
    SetMediaPlayer(player, streamId);
    UpdatePlayerCount(1);
    if (success) {
        const StreamProfile profile = GetCurStreamProfile();
        m_srcReso = QSize(profile.width, profile.height);
        UpdateFocus();
        ApplyRate();
        ConfigAudio();
        player->UpdateSyncInfo(m_syncInfo);
        SlotSetFixedAspectRatio(m_fixedAspectRatio);
        SlotShowVideoLabel(m_videoLabel);
        if (m_status == PLAYER_STATUS_PAUSE) {
            player->PauseResume();
        }
        if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
            m_replayTimer->start();
        }
        if (IsOnlySpeakerAudio()) {
            ShowPairedCamMask();
        }
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Play video done, ZOrder = [%d], Volume = [%d]", m_zOrder,
                 m_volume);
    } else {
        // A stream whose video never decoded says so in the cell (until a later try shows a
        // picture); live view still tries again, as the camera may change.
        const bool undecodable = player->IsUndecodable();
        // After a failed switch the engine player it was to replace is stopped below as well, so
        // that neither stays behind.
        const MediaAgent *agent = player->GetAgent();
        const bool unreachable = agent && agent->IsServerUnreachable();
        Stop(false);
        if (undecodable) {
            ShowMask(MASK_UNDECODABLE_STREAM);
        }
        if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Play failed, retry");
            // The cell says what keeps it empty: a server that cannot be reached, or a stream
            // that is refused or broke, which is tried again. A state the camera's status or
            // record gave (deleted, disabled ...) stays: it says more.
            if (!IsOnlySpeakerAudio() && IsStreamStateMask()) {
                ShowMask(unreachable ? MASK_CAM_DISCONNECTED : MASK_RECONNECTING);
            }
            m_retryTimer->start();
        } else if (m_mode == MEDIA_PLAYER_MODE_PLAYBACK) {
            ShowMask(undecodable ? MASK_UNDECODABLE_STREAM : MASK_REC_DELETED);
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Play failed");
        }
    }
    if (pFuncPlay->IsSwitchStmId()) {
        if (previous && previous != m_mediaPlayer) {
            StopMediaPlayer(previous);
        }
    } else {
        emit SigPlayVideoDone(success);
    }
    emit SigStmTypeChanged();
}

void BorvPlayer::SetMediaPlayer(BorvMpeg4Player *player, int streamId)
{
    if (m_mediaPlayer) {
        if (MediaAgent *agent = m_mediaPlayer->GetAgent()) {
            agent->SetVoWidgetReady(false);
            disconnect(agent, &MediaAgent::SigVideoFrameReady, m_voWidget, &BorvVideoOutWidget::SlotUpdateRawVideoFrame);
            disconnect(agent, &MediaAgent::SigVideoFrameReady, this, &BorvPlayer::OnVideoFrame);
            disconnect(m_voWidget, &BorvVideoOutWidget::SigRecycleVideoFrame, agent, &MediaAgent::SlotRecycleVideoFrame);
            disconnect(agent, &MediaAgent::SigStop, this, &BorvPlayer::SlotEngineEnded);
        }
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "m_pMediaPlayer [%p] to be replace by [%p]",
                 static_cast<void *>(m_mediaPlayer), static_cast<void *>(player));
    }
    m_mediaPlayer = player;
    m_mediaPlayerStmId = streamId;
    m_voWidget->SetFrameLender(player ? player->GetAgent() : nullptr);
    UpdateLoadingIcon();
    if (player) {
        if (MediaAgent *agent = player->GetAgent()) {
            connect(agent, &MediaAgent::SigVideoFrameReady, m_voWidget, &BorvVideoOutWidget::SlotUpdateRawVideoFrame);
            connect(agent, &MediaAgent::SigVideoFrameReady, this, &BorvPlayer::OnVideoFrame);
            connect(m_voWidget, &BorvVideoOutWidget::SigRecycleVideoFrame, agent, &MediaAgent::SlotRecycleVideoFrame);
            // The agent reports from its module threads that its stream ended by itself.
            connect(agent, &MediaAgent::SigStop, this, &BorvPlayer::SlotEngineEnded, Qt::QueuedConnection);
            agent->SetVoWidgetReady(true);
        }
    }
}

void BorvPlayer::ResetVariables()
{
    m_playJobs.clear();
    m_rateFrames = 0;
    m_shownFps = 0;
    SetMediaPlayer(nullptr, -1);
    m_alertFlags = ZeroFlags();
    m_status = PLAYER_STATUS_STOP;
    if (!m_destroying && !m_masked) {
        ShowMask(MASK_NONE);
    }
}

void BorvPlayer::Stop(bool notifyStreamType)
{
    UnregisterCamStatusClient();
    m_retryTimer->stop();
    m_replayTimer->stop();
    m_delaySwitchTimer->stop();
    m_signalTimer->stop();
    for (FuncPlayPlayer *job : qAsConst(m_playJobs)) {
        job->Abort();
    }
    BorvMpeg4Player *bound = m_mediaPlayer;
    ResetVariables();
    ResetOsdStatus();
    StopMediaPlayer(bound);
    m_voWidget->ResetRawImage();
    m_voWidget->SetRegionInfo(FisheyeRegionInfo());
    emit SigPlayerStopped();
    if (notifyStreamType) {
        emit SigStmTypeChanged();
    }
}

void BorvPlayer::StopMediaPlayer(BorvMpeg4Player *player)
{
    VTRY_REQUIRE_GUI_THREAD();
    if (!player) {
        return;
    }
    player->SetFocus(false);
    RunConcurrentFunc(new FuncStopPlayer(player));
    UpdatePlayerCount(-1);
}

void BorvPlayer::SlotPlayRetry()
{
    Play(m_info, false);
}

void BorvPlayer::SlotCheckReplay()
{
    if (m_status != PLAYER_STATUS_STOP && IsMediaPlayerStop() && IsMulticastSettingAvailable(m_info)) {
        Stop(false);
        Play(m_info, false);
    }
}

void BorvPlayer::SlotFrameDisplayed()
{
    // The report comes queued from the engine's video thread: one of an engine stopped since
    // (the cell restarted, failed or was told why it shows nothing) says nothing of this cell.
    if (const auto *agent = qobject_cast<MediaAgent *>(sender())) {
        bool current = m_mediaPlayer && m_mediaPlayer->GetAgent() == agent;
        for (const FuncPlayPlayer *job : qAsConst(m_playJobs)) {
            current = current || (job->GetMediaPlayer() && job->GetMediaPlayer()->GetAgent() == agent);
        }
        if (!current) {
            return;
        }
    }
    m_osdPanel->GetVAPanel()->UpdateVibilityByShow(true);
    if (m_masked) {
        HideMask();
    }
    WatchSignal();
}

void BorvPlayer::SlotEngineEnded()
{
    const auto *agent = qobject_cast<MediaAgent *>(sender());
    if (!agent || !m_mediaPlayer || m_mediaPlayer->GetAgent() != agent ||
        m_mode != MEDIA_PLAYER_MODE_LIVEVIEW || m_status == PLAYER_STATUS_STOP ||
        !(agent->GetFlags() & AGENT_FLAG_THREADS_ENDED) || !IsMulticastSettingAvailable(m_info)) {
        return;
    }
    // The stream broke (cut, closed or silent for too long): say so and take it up again at
    // once; a stream that breaks again soon after waits for the retry instead.
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Stream of camera [%d] ended, replay", m_info.cameraId);
    const bool again = m_lastEnd.isValid() && m_lastEnd.elapsed() < kRetryMs;
    m_lastEnd.start();
    if (!IsOnlySpeakerAudio()) {
        ShowMask(MASK_RECONNECTING);
    }
    Stop(false);
    if (again) {
        m_retryTimer->start();
    } else {
        Play(m_info, false);
    }
}

bool BorvPlayer::IsStreamStateMask() const
{
    if (!m_masked) {
        return true;
    }
    switch (m_maskHint) {
        case MASK_NONE:
        case MASK_LOADING:
        case MASK_RECONNECTING:
        case MASK_NO_SIGNAL:
        case MASK_CAM_DISCONNECTED:
            return true;
        default:
            return false;
    }
}

void BorvPlayer::CountFrameRate(qint64 pts)
{
    // Over at least two seconds of the pictures' own time, so that jitter on the way does not
    // count; a time that goes back (a restarted stream) starts over.
    if (m_rateFrames == 0 || pts < m_rateFirstPts) {
        m_rateFirstPts = pts;
        m_rateFrames = 1;
        return;
    }
    ++m_rateFrames;
    const qint64 span = pts - m_rateFirstPts;
    if (span < kRateSpanMs) {
        return;
    }
    const int fps = static_cast<int>(std::lround((m_rateFrames - 1) * 1000.0 / span));
    m_rateFirstPts = pts;
    m_rateFrames = 1;
    if (fps != m_shownFps) {
        m_shownFps = fps;
        emit SigStmTypeChanged();
    }
}

StreamProfile BorvPlayer::GetShownStreamProfile() const
{
    StreamProfile profile = GetCurStreamProfile();
    if (m_srcReso.width() > 0 && m_srcReso.height() > 0) {
        profile.width = m_srcReso.width();
        profile.height = m_srcReso.height();
    }
    if (m_shownFps > 0) {
        profile.fps = m_shownFps;
    }
    return profile;
}

int BorvPlayer::NoSignalMs() const
{
    const int fps = GetCurStreamProfile().fps;
    return fps > 0 ? qMax(kNoSignalMs, 4 * 1000 / fps) : kNoSignalMs;
}

void BorvPlayer::WatchSignal()
{
    if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW && m_status == PLAYER_STATUS_PLAYING && m_mediaPlayer &&
        !IsOnlySpeakerAudio() && isVisible()) {
        // Every picture comes here: restarting the timer each time re-registered it with the
        // event loop (a search of all its timers) many hundred times a second in a full grid.
        m_signalWatchFromMs = SignalNowMs();
        if (!m_signalTimer->isActive()) {
            m_signalTimer->start(NoSignalMs());
        }
    } else {
        m_signalTimer->stop();
    }
}

void BorvPlayer::SlotSignalWatchDue()
{
    const qint64 left = m_signalWatchFromMs + NoSignalMs() - SignalNowMs();
    if (left > 0) {
        m_signalTimer->start(static_cast<int>(left));
        return;
    }
    SlotNoSignal();
}

void BorvPlayer::SlotNoSignal()
{
    if (m_mode == MEDIA_PLAYER_MODE_LIVEVIEW && m_status == PLAYER_STATUS_PLAYING && m_mediaPlayer &&
        !m_masked && isVisible()) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "No picture of camera [%d] for %d ms",
                 m_info.cameraId, NoSignalMs());
        ShowMask(MASK_NO_SIGNAL);
    }
}

void BorvPlayer::OnVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (!frame) {
        return;
    }
    if (m_masked && m_maskHint == MASK_NO_SIGNAL) {
        HideMask();
    }
    WatchSignal();
    CountFrameRate(frame->m_pts);
    // A picture kept in YUV for the OpenGL renderer has the size of its planes; other GPU images
    // carry no size of their own, and such a frame keeps the profile's size.
    const QSize size = GpuImgYuv::FrameSize(*frame);
    m_osdPanel->SlotUpdateImageSize(size);
    if (size.width() > 0 && size.height() > 0 && size != m_srcReso) {
        m_srcReso = size;
        SlotSetFixedAspectRatio(m_fixedAspectRatio);
        emit SigStmTypeChanged();  // the size it plays at is shown
    }
}

// ---------------------------------------------------------------------------------------------
// Masks, background colour and status

void BorvPlayer::SetOsdDisabled(int bits, int panelMode)
{
    m_osdPanel->SetDisabledFlag(bits);
    m_osdPanel->SetBtnPanelMode(static_cast<OSD_BTN_PANEL_MODE>(panelMode));
}

void BorvPlayer::ShowMask(MASK_HINT_TYPE hint)
{
    if (m_masked && m_maskHint == hint) {
        return;
    }
    m_masked = true;
    m_maskHint = hint;
    if (m_mode != MEDIA_PLAYER_MODE_NONE && hint > MASK_LOADING) {
        SetOsdDisabled(62, hint == MASK_SPEAKER_NORMAL ? 2 : hint == MASK_SPEAKER_GROUP ? 3 : 1);
    } else {
        SetOsdDisabled(63, 0);
    }
    UpdateMaskWidget();
    UpdateLoadingIcon();
}

void BorvPlayer::HideMask()
{
    if (!m_masked) {
        return;
    }
    m_masked = false;
    m_maskHint = MASK_NONE;
    SetOsdDisabled(0, 4);
    UpdateMaskWidget();
    UpdateLoadingIcon();
}

void BorvPlayer::GetMaskContent(MASK_HINT_TYPE hint, QString &text, QString &image, QString &tip) const
{
    text.clear();
    image.clear();
    tip.clear();
    const QSize size = this->size();
    // By id: a text by key is looked up through the whole table, and a cell is re-masked at
    // every resize.
    auto str = [](StrTable::StringID id) { return StrTable::LoadStr(static_cast<int>(id)); };
    switch (hint) {
    case MASK_EXCEED_VO_CAPABILITY:
        text = str(StrTable::player_mask_exceed_vo_capability);
        break;
    case MASK_EXCEED_PLAY_CAPABILITY:
        text = str(StrTable::player_mask_exceed_play_capability);
        break;
    case MASK_UNSUPPORTED_FORMAT: {
        const int type = m_view ? m_view->GetViewType() : 0;
        if (type >= 2 && type <= 10) {
            image = MaskImagePaths::GetUnsupportedImgPath(size);
            tip = QStringLiteral("<a>%1</a>").arg(str(StrTable::player_mask_unsupported_format));
        } else {
            text = str(StrTable::player_mask_unsupported_format);
        }
        break;
    }
    case MASK_UNPLAYABLE_SETTING:
        text = str(StrTable::player_mask_unplayable_setting);
        break;
    case MASK_CAM_DELETED:
        text = str(StrTable::camera_camera_deleted);
        break;
    case MASK_CAM_DISABLED:
        image = MaskImagePaths::GetDisabledImgPath(m_bgColor, size);
        tip = str(StrTable::camera_conn_status_disabled);
        break;
    case MASK_CAM_DISCONNECTED:
        image = MaskImagePaths::GetDisconnectedImgPath(m_bgColor, size);
        tip = str(StrTable::camera_conn_status_failed);
        break;
    case MASK_CAM_ACTIVATING:
        text = str(StrTable::camera_conn_status_setting);
        break;
    case MASK_NO_PAIRED_CAM:
        text = str(StrTable::axis_access_controller_no_paired_camera);
        break;
    case MASK_UNSUPPORTED_ITEM:
        text = str(StrTable::localdisplay_liveview_unsupported_itemtype);
        break;
    case MASK_NO_LAYOUT_PRIV:
        text = str(StrTable::player_mask_no_layout_priv);
        break;
    case MASK_REC_DELETED:
        text = str(StrTable::event_event_status_deleted);
        break;
    case MASK_REC_ARCHIVING:
        text = str(StrTable::event_archiving_wait);
        break;
    case MASK_NO_REC:
        text = str(StrTable::event_no_event_to_play);
        break;
    case MASK_POS_NORMAL:
        image = MaskImagePaths::GetPosEmptyImgPath(true, size);
        tip = str(StrTable::axis_access_controller_no_paired_camera);
        break;
    case MASK_POS_ABNORMAL:
        image = MaskImagePaths::GetPosEmptyImgPath(false, size);
        break;
    case MASK_NO_CAM_AVAILABLE:
        text = str(StrTable::smartsearch_no_camera_available);
        break;
    case MASK_SPEAKER_NORMAL:
    case MASK_SPEAKER_DISABLED:
    case MASK_SPEAKER_ABNORMAL:
    case MASK_SPEAKER_GROUP:
        image = MaskImagePaths::GetSpeakerImgPath(hint, size);
        tip = str(StrTable::axis_access_controller_no_paired_camera);
        break;
    case MASK_PENDING_SCHEDULE:
        image = MaskImagePaths::GetDisabledImgPath(m_bgColor, size);
        tip = str(StrTable::archive_pending_dueto_schedule);
        break;
    case MASK_REC_TOO_SHORT:
        text = str(StrTable::video_analytics_simulator_recording_length_insufficient_error);
        break;
    case MASK_CONN_UNKNOWN:
        image = MaskImagePaths::GetDisconnectedImgPath(m_bgColor, size);
        tip = str(StrTable::camera_conn_status_unknown);
        break;
    case MASK_LOADING:
        text = str(StrTable::vtry_common_common_loading);
        break;
    case MASK_RECONNECTING:
        text = str(StrTable::player_mask_reconnecting);
        break;
    case MASK_NO_SIGNAL:
        text = str(StrTable::player_mask_no_signal);
        break;
    case MASK_UNDECODABLE_STREAM:
        text = str(StrTable::player_mask_undecodable_stream);
        break;
    default:
        break;
    }
}

void BorvPlayer::UpdateMaskWidget()
{
    QString text;
    QString image;
    QString tip;
    const MASK_HINT_TYPE hint = m_masked ? m_maskHint : MASK_NONE;
    GetMaskContent(hint, text, image, tip);
    // Every state says its word in the cell: an image above the word of its tip, a word below
    // the turning loading icon, or the word alone.
    const QString caption = image.isEmpty() ? text : MaskPicture::PlainCaption(tip);
    const bool turning = hint == MASK_LOADING || hint == MASK_RECONNECTING;
    m_maskDrawing.text = text;
    m_maskDrawing.image = image;
    m_maskDrawing.caption = caption;
    m_maskDrawing.cell = size();
    m_maskDrawing.gapTop = turning ? m_osdPanel->GetLoadingIconHeight() / 2 + 6 : 0;
    m_maskPictureDue = true;
    m_maskLabel->setAccessibleName(caption);
    SetOsdToolTip(tip);
    // A mask without a word over a shown picture (a paused recording that the smart-search
    // window draws its zone on) leaves the picture seen: the label would cover it with the
    // cell's background.
    const bool shown = m_masked && m_maskHint != MASK_LOADING_HIDDEN && m_maskHint != MASK_BLANK;
    m_maskLabel->setVisible(shown);
    if (!shown) {
        // A mask taken off keeps no picture (a cell's width of it): the label draws it anew
        // when it shows again.
        if (!m_maskLabel->pixmap(Qt::ReturnByValue).isNull() || !m_maskLabel->text().isEmpty()) {
            m_maskLabel->clear();
        }
    } else if (m_maskLabel->isVisible()) {
        // A label shown just now got its picture in its show event; one shown before gets it here.
        DrawMaskPicture();
    }
    emit SigPlayerMasked(m_masked);
}

void BorvPlayer::DrawMaskPicture() const
{
    if (!m_maskPictureDue) {
        return;
    }
    m_maskPictureDue = false;
    m_maskLabel->ensurePolished();
    m_maskLabel->clear();
    MaskPicture::Look look;
    look.font = m_maskLabel->font();
    look.font.setBold(true);
    look.color = m_maskLabel->palette().color(QPalette::WindowText);
    look.dpr = devicePixelRatioF();
    look.imageDpr = DpiUtils::GetImageDpr();
    const MaskDrawing &drawing = m_maskDrawing;
    const QPixmap picture =
        MaskPicture::Compose(drawing.image, drawing.caption, drawing.cell, look, drawing.gapTop);
    if (!picture.isNull()) {
        m_maskLabel->setPixmap(picture);
    } else {
        m_maskLabel->setText(drawing.text);
    }
}

BorvElideLabel *BorvPlayer::GetMaskLabel() const
{
    DrawMaskPicture();
    return m_maskLabel;
}

void BorvPlayer::UpdateLoadingIcon()
{
    bool visible;
    if (m_mediaPlayer && m_mediaPlayerStmId != m_info.streamInfo.stmNo) {
        visible = true;
    } else {
        visible = m_masked && (m_maskHint == MASK_LOADING || m_maskHint == MASK_LOADING_HIDDEN ||
                               m_maskHint == MASK_RECONNECTING);
    }
    m_osdPanel->SetLoadingIconVisible(visible);
}

void BorvPlayer::RepolishBackground()
{
    style()->unpolish(this);
    style()->polish(this);
    m_maskLabel->style()->unpolish(m_maskLabel);
    m_maskLabel->style()->polish(m_maskLabel);
    update();
}

void BorvPlayer::SetBgColor(int color)
{
    if (color == m_bgColor) {
        return;
    }
    m_bgColor = color;
    if (m_masked) {
        UpdateMaskWidget();
    }
    RepolishBackground();
}

void BorvPlayer::SlotPlayerBgColorChanged(int BgColor)
{
    SetBgColor(BgColor);
}

void BorvPlayer::SlotGetBgColor()
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        SetBgColor(settings->GetPlayerBgColor());
    }
}

void BorvPlayer::RegisterCamStatusClient()
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    if (!mgr) {
        return;
    }
    connect(mgr, &CamStatusMgr::SigAllTrigEvtChanged, this, &BorvPlayer::SlotAlertChanged, Qt::UniqueConnection);
    mgr->RegisterCrvInfo(m_info.serverId);
    QSet<ItemIdentifier> items;
    items.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, m_info.cameraId, m_info.serverId));
    mgr->RegisterClient(this, items, nullptr);
}

void BorvPlayer::UnregisterCamStatusClient()
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    if (!mgr) {
        return;
    }
    disconnect(mgr, nullptr, this, nullptr);
    mgr->UnregisterClient(this);
}

void BorvPlayer::ApplyStatusAudio(const CameraStatusInfo &status)
{
    if (status.mute != m_mute) {
        SlotSetAudioMute(status.mute);
    }
    SlotSetAudioVolume(status.volume);
}

void BorvPlayer::UpdateCamStatus(CameraStatusInfo status)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Camera id = [%d], mute = [%d], volume = [%d], connect status = [%d]",
             m_info.cameraId, status.mute, status.volume, status.connStatus);
    ApplyStatusAudio(status);
    m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
    const int before = m_info.lvInfo.status;
    const int conn = status.connStatus;
    auto failing = [this](MASK_HINT_TYPE hint) {
        ShowMask(hint);
        m_info.lvInfo.status = 0;
        Stop(true);
        m_resetZoom = true;
    };
    switch (conn) {
    case 0:
        failing(WebApiContext::GetServerInfo(m_info.serverId).GetStatus() == 3 ? MASK_CONN_UNKNOWN
                                                                                : MASK_CAM_DISCONNECTED);
        return;
    case 5:
    case 6:
    case 8:
    case -100: {
        const int type = m_view ? m_view->GetViewType() : 0;
        const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
        if ((type == VIEW_TYPE_IVA || type == VIEW_TYPE_IVA_PREVIEW) && iva &&
            VAUtils::IsShowWait4ScheduleString(iva->GetTaskJson(m_info.lvInfo.itemId))) {
            failing(MASK_PENDING_SCHEDULE);
        } else {
            failing(MaskOfConnStatus(conn));
        }
        return;
    }
    case 7:
        m_info.lvInfo.status = 13;
        if (m_status != PLAYER_STATUS_STOP) {
            m_osdPanel->UpdateMediaInfo(true);
            return;
        }
        break;
    case 3:
        m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, true, true);
        m_info.lvInfo.status = 1;
        break;
    default:
        UpdateVoWidgetRect();
        m_info.lvInfo.status = 1;
        break;
    }
    if (m_status == PLAYER_STATUS_STOP && IsMulticastSettingAvailable(m_info)) {
        Stop(false);
        Play(m_info, false);
        return;
    }
    if (before == 13 || conn == 7) {
        m_osdPanel->UpdateMediaInfo(true);
    }
}

void BorvPlayer::UpdateSpeakerPairedCamStatus(CameraStatusInfo status)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG,
             "Device Type = [%d], Device id = [%d], mute = [%d], volume = [%d], connect status = [%d]",
             static_cast<int>(status.key.GetType()), status.key.GetDevId(), status.mute, status.volume, status.connStatus);
    ApplyStatusAudio(status);
    const int before = m_info.lvInfo.status;
    const int devType = status.key.GetType();
    int cam = -1;
    auto finishNormal = [&]() {
        if (m_status == PLAYER_STATUS_STOP && IsMulticastSettingAvailable(m_info)) {
            ShowMask(MASK_CAM_ACTIVATING);
            Stop(false);
            Play(m_info, false);
            return;
        }
        if (before == 13 || cam == 7) {
            m_osdPanel->UpdateMediaInfo(true);
        }
    };
    if (devType != LAYOUT_ITEM_CAMERA && devType != LAYOUT_ITEM_IPSPEAKER) {
        m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
        UpdateVoWidgetRect();
        m_info.lvInfo.status = 1;
        finishNormal();
        return;
    }
    int speaker;
    if (devType == LAYOUT_ITEM_IPSPEAKER) {
        cam = before > 13 ? -2 : CamStatusToConn(before);
        m_info.lvInfo.speakerStatus = status.speakerStatus;
        speaker = status.connStatus;
    } else {
        cam = status.connStatus;
        speaker = SpeakerUtils::SpeakerStatus2ConnectionStatus(m_info.lvInfo.speakerStatus);
    }
    const int combined = m_info.lvInfo.speakerHasCamera && speaker == 1 ? cam : speaker;
    m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
    bool abnormal = false;
    switch (combined) {
    case 0:
        abnormal = true;
        if (WebApiContext::GetServerInfo(m_info.serverId).GetStatus() == 3) {
            ShowMask(MASK_CONN_UNKNOWN);
        }
        break;
    case 5:
    case 6:
    case 8:
    case -100:
        abnormal = true;
        break;
    case 3:
        m_osdPanel->SetBtnChecked(OSD_BTN_MANUAL_REC, true, true);
        break;
    case 7:
        break;
    default:
        UpdateVoWidgetRect();
        break;
    }
    m_info.lvInfo.status = cam == 0 ? 3 : cam == 7 ? 13 : (cam == 5 || cam == 6 || cam == 8 || cam == -100) ? 0 : 1;
    if (!abnormal) {
        if (cam == 1 && IsOnlySpeakerAudio()) {
            ShowMask(MASK_CAM_ACTIVATING);
            Stop(true);
            Play(m_info, false);
            return;
        }
        finishNormal();
        return;
    }
    if (m_info.itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
        ShowMask(MaskOfConnStatus(cam));
        SetOsdDisabled(62, 3);
        return;
    }
    if (speaker != 1 || cam == 1) {
        ShowMask(combined == 0 || combined == 6 || combined == -100 ? MASK_SPEAKER_ABNORMAL
                 : combined == 5                                      ? MASK_SPEAKER_DISABLED
                                                                      : MASK_SPEAKER_NORMAL);
        Stop(true);
        m_resetZoom = true;
        return;
    }
    if (!IsOnlySpeakerAudio() && !m_playJobs.contains(m_info.streamInfo.stmNo)) {
        ShowMask(MASK_CAM_ACTIVATING);
        Stop(true);
        Play(m_info, false);
    } else if (m_playJobs.isEmpty() && IsMediaPlayerStop()) {
        Stop(true);
        Play(m_info, false);
    }
}

void BorvPlayer::UpdateAcapStatus(CameraStatusInfo status)
{
    // An overlay not made yet holds no maps: empty ones leave it unmade.
    if (status.appRegions.isEmpty() && status.appTriggers.isEmpty() && !m_voWidget->IsAcapRegionMade()) {
        return;
    }
    m_voWidget->GetAcapRegion()->SlotSetPositionMap(status.appRegions);
    m_voWidget->GetAcapRegion()->SlotSetTriggerMap(status.appTriggers);
}

// ---------------------------------------------------------------------------------------------
// Digital zoom

bool BorvPlayer::UpdateZoomRectLevel(int level)
{
    if (level == m_zoomLevel) {
        return false;
    }
    const int span = static_cast<int>(4096 / (level * 0.25));
    const int cx = (m_cropLeft + m_cropRight) / 2;
    const int cy = (m_cropTop + m_cropBottom) / 2;
    m_cropLeft = cx - (span - 1) / 2;
    m_cropRight = m_cropLeft + span - 1;
    m_cropTop = cy - (span - 1) / 2;
    m_cropBottom = m_cropTop + span - 1;
    m_zoomLevel = level;
    m_osdPanel->UpdateZoomInRatio(level);
    return true;
}

bool BorvPlayer::MoveZoomRect(QPoint move)
{
    if (move.isNull()) {
        return false;
    }
    const int w = qMax(1, m_voWidget->width());
    const int h = qMax(1, m_voWidget->height());
    const int dx = move.x() * (m_cropRight - m_cropLeft + 1) / w;
    const int dy = move.y() * (m_cropBottom - m_cropTop + 1) / h;
    m_cropLeft += dx;
    m_cropRight += dx;
    m_cropTop += dy;
    m_cropBottom += dy;
    return true;
}

void BorvPlayer::CheckZoomRect()
{
    auto fit = [](int &low, int &high) {
        if (low < 0) {
            high -= low;
            low = 0;
        } else if (high > kCropMax) {
            low -= high - kCropMax;
            high = kCropMax;
        }
    };
    fit(m_cropLeft, m_cropRight);
    fit(m_cropTop, m_cropBottom);
}

void BorvPlayer::DoDigitalZoom()
{
    const QRect crop = GetCropRect();
    if (m_mediaPlayer) {
        m_mediaPlayer->SetCropRect(crop);
    }
    m_voWidget->SetCropRect(crop);
}

void BorvPlayer::SetDigitalZoom(int level, QPoint move, bool force)
{
    level = qBound(int(kZoomLevelMin), level, int(kZoomLevelMax));
    const bool moved = MoveZoomRect(move);
    const bool levelChanged = UpdateZoomRectLevel(level);
    if (!moved && !levelChanged && !(m_zoomLevel > kZoomLevelMin && force)) {
        return;
    }
    CheckZoomRect();
    DoDigitalZoom();
    if (levelChanged || !moved) {
        emit SigAfterDigitalZoom(m_zoomLevel);
    }
}

void BorvPlayer::SlotDigitalZoom(bool blZoomIn)
{
    SetDigitalZoom(m_zoomLevel + (blZoomIn ? 1 : -1), QPoint(0, 0), false);
}

void BorvPlayer::SlotMoveZoomRect(QPoint MovePixel)
{
    SetDigitalZoom(m_zoomLevel, MovePixel, false);
}

void BorvPlayer::SlotDragZoom(QRect ZoomRect)
{
    const int w = ZoomRect.right() - ZoomRect.left() + 1;
    if (w <= 0) {
        return;
    }
    const int level = static_cast<int>(std::floor(double(width()) / w * 4));
    const QPoint rectCentre((ZoomRect.left() + ZoomRect.right()) / 2, (ZoomRect.top() + ZoomRect.bottom()) / 2);
    const QPoint voCentre(m_voWidget->width() / 2, m_voWidget->height() / 2);
    SetDigitalZoom(level, rectCentre - voCentre, false);
}

void BorvPlayer::SlotResetZoom()
{
    ResetZoom();
}

void BorvPlayer::ResetZoom()
{
    SetDigitalZoom(kZoomLevelMin, QPoint(0, 0), false);
}

// ---------------------------------------------------------------------------------------------
// Audio

void BorvPlayer::ConfigAudio()
{
    if (m_info.hasAudio) {
        m_osdPanel->ConfigAudio(m_mute, m_volume);
    }
    if (m_mediaPlayer) {
        m_mediaPlayer->SetVolume(m_mute || !m_info.hasAudio ? 0 : m_volume);
    }
}

void BorvPlayer::SlotSetAudioMute(bool blMute)
{
    if (blMute == m_mute) {
        return;
    }
    m_mute = blMute;
    emit SigAudioMuteChanged(blMute);
    ConfigAudio();
}

void BorvPlayer::SlotSetAudioVolume(int Volume)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Mute = [%d] Current volume = [%d] Volume = [%d]", m_mute,
             m_volume, Volume);
    if (Volume == m_volume) {
        return;
    }
    m_volume = Volume;
    emit SigAudioVolumeChanged(Volume);
    ConfigAudio();
}

void BorvPlayer::SlotSetAudio(bool blMute, int Volume)
{
    const bool muteChanged = blMute != m_mute;
    const bool volumeChanged = Volume != m_volume;
    if (!muteChanged && !volumeChanged) {
        return;
    }
    m_mute = blMute;
    m_volume = Volume;
    if (muteChanged) {
        emit SigAudioMuteChanged(blMute);
    }
    if (volumeChanged) {
        emit SigAudioVolumeChanged(Volume);
    }
    ConfigAudio();
}

void BorvPlayer::ResetAudio(bool on)
{
    if (on) {
        if (m_mute) {
            SlotSetAudioMute(false);
        }
        SlotSetAudioVolume(50);
    } else {
        if (!m_mute) {
            SlotSetAudioMute(true);
        }
        SlotSetAudioVolume(0);
    }
}

// ---------------------------------------------------------------------------------------------
// Dewarp link, geometry, snapshot

void BorvPlayer::ConnectDewarpPlayer(BorvPlayer *dewarped)
{
    if (dewarped == m_dewarpPlayer.data()) {
        return;
    }
    BorvOsdDewarpPanel *panel = m_osdPanel->GetDewarpPanel();
    if (BorvPlayer *old = m_dewarpPlayer.data()) {
        disconnect(old->GetVoWidget(), nullptr, this, nullptr);
        disconnect(old->GetVoWidget(), &BorvVideoOutWidget::SigRegionInfoUpdated, panel,
                   &BorvOsdDewarpPanel::SlotUpdateRegionInfo);
        disconnect(panel, &BorvOsdDewarpPanel::SigRegionOsdDragged, old->GetVoWidget(),
                   &BorvVideoOutWidget::SlotUpdateRegionInfo);
        disconnect(old->GetOsdPanel()->GetDewarpProcessor(), nullptr, panel, nullptr);
    }
    if (dewarped) {
        connect(dewarped->GetVoWidget(), &BorvVideoOutWidget::SigRegionInfoUpdated, panel,
                &BorvOsdDewarpPanel::SlotUpdateRegionInfo);
        connect(panel, &BorvOsdDewarpPanel::SigRegionOsdDragged, dewarped->GetVoWidget(),
                &BorvVideoOutWidget::SlotUpdateRegionInfo);
        BorvOsdDewarpProcessor *processor = dewarped->GetOsdPanel()->GetDewarpProcessor();
        connect(processor, &BorvOsdDewarpProcessor::SigDragBegin, panel,
                &BorvOsdDewarpPanel::SlotDewarpViewDragBegin);
        connect(processor, &BorvOsdDewarpProcessor::SigDragEnd, panel,
                &BorvOsdDewarpPanel::SlotDewarpViewDragEnd);
        dewarped->GetVoWidget()->FireDewarpConfigUpdated();
    }
    m_dewarpPlayer = dewarped;
}

void BorvPlayer::ShowFisheyeOsd(BorvPlayer *dewarped)
{
    ConnectDewarpPlayer(dewarped);
    m_osdPanel->ShowFisheyeOsd();
}

void BorvPlayer::HideFisheyeOsd()
{
    ConnectDewarpPlayer(nullptr);
    m_osdPanel->HideFisheyeOsd();
}

void BorvPlayer::UpdateRegionInfo(const FisheyeRegionInfo &region)
{
    m_info.fisheyeRegion = region;
    m_voWidget->SetRegionInfo(region);
}

void BorvPlayer::SlotSetFixedAspectRatio(bool blSet)
{
    m_fixedAspectRatio = blSet;
    m_osdPanel->SetBtnChecked(OSD_BTN_FIX_ASPECT_RATIO, blSet, true);
    QRect target = rect();
    if (blSet && m_srcReso.width() > 0 && m_srcReso.height() > 0) {
        QSize picture = m_srcReso;
        const FisheyeRegionInfo &region = m_info.fisheyeRegion;
        if (region.type != -1) {
            picture = BorvImgDewarpUtils::GetDstImgSize(m_srcReso, region.mountType, region.type);
        }
        if (picture.width() > 0 && picture.height() > 0) {
            target = GetFixedRatioRect(rect(), picture.width(), picture.height());
        }
    }
    const QSize before = m_voWidget->size();
    m_videoPlaced = true;
    for (QWidget *w : {static_cast<QWidget *>(m_voWidget), static_cast<QWidget *>(m_transOsd),
                       static_cast<QWidget *>(m_osdPanel)}) {
        if (w) {
            w->move(target.topLeft());
            w->setFixedSize(target.size());
        }
    }
    if (m_voWidget->size() != before) {
        SlotSwitchUiStmType(static_cast<UI_STREAM_TYPE>(m_info.streamInfo.stmType));
    }
    UpdateVoWidgetRect();
    m_osdPanel->ShowVideoLabel(m_videoLabel);
}

void BorvPlayer::SlotShowVideoLabel(bool blShow)
{
    m_videoLabel = blShow;
    m_osdPanel->SetBtnChecked(OSD_BTN_VIDEO_INFO, blShow, true);
    m_osdPanel->ShowVideoLabel(blShow);
}

void BorvPlayer::SetReso(QSize size)
{
    m_srcReso = size;
    SlotSetFixedAspectRatio(m_fixedAspectRatio);
}

void BorvPlayer::UpdateVoWidgetRect()
{
    if (m_mediaPlayer && !IsOnlySpeakerAudio() && m_masked) {
        HideMask();
    }
    SetDigitalZoom(m_zoomLevel, QPoint(0, 0), true);
}

bool BorvPlayer::GetSnapshotImage(QImage &image, bool flag)
{
    bool ok = m_mediaPlayer && m_mediaPlayer->GetSnapshotImage(image) && !image.isNull();
    if (!ok) {
        ok = m_voWidget->GetSnapshotImage(image, flag);
    }
    if (!ok) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Failed to prepare a snapshot.");
        return false;
    }
    image.setDevicePixelRatio(DpiUtils::GetDpr());
    return true;
}

void BorvPlayer::SlotTakeSnapshot()
{
    QImage image;
    if (!GetSnapshotImage(image, false)) {
        return;
    }
    qint64 time = 0;
    if (m_info.recInfo.startTime != 0) {
        time = m_info.recInfo.startTime + GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()) / 1000;
    }
    m_osdPanel->SetSnapshotImage(image, static_cast<int>(time));
}

// ---------------------------------------------------------------------------------------------
// Events

void BorvPlayer::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BorvPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_maskLabel->setGeometry(rect());
    if (m_emapViewer) {
        m_emapViewer->setGeometry(rect());
    }
    // Re-applying the aspect ratio recomputes the video-out rectangle as well.
    SlotSetFixedAspectRatio(m_fixedAspectRatio);
    UpdateMaskWidget();
}

void BorvPlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateVoWidgetRect();
    WatchSignal();
}

bool BorvPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // The label draws its picture before it is first seen: shown, or painted into a grab of a
    // cell never shown.
    if (watched == m_maskLabel && (event->type() == QEvent::Show || event->type() == QEvent::Paint)) {
        DrawMaskPicture();
    }
    return QWidget::eventFilter(watched, event);
}

void BorvPlayer::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden cell may get no pictures: it is watched again once shown.
    m_signalTimer->stop();
}
