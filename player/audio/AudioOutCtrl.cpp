#include "player/audio/AudioOutCtrl.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimerEvent>
#include <cmath>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioIn.h"
#include "player/NullAudioOut.h"
#include "player/audio/AudioPatternUtils.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdPanel.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/slider/BorvSlider.h"

namespace AudioOutCtrlFile {

const char kAudioOut[] = "BORV.Vantory.AudioOut";
const char kSeparatorText[] = "---------------------------------";
constexpr int kProgressMs = 1000;

bool AiReady()
{
    const AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    return device && device->IsAiDeviceReady();
}

std::string Compact(const Json::Value &value)
{
    return VTRYJson::Write(value, true);
}

QString RoundButtonSheet(const char *normal, const char *hover, const char *pressed, const char *disabled,
                         const char *checkedNormal, const char *checkedHover, const char *checkedPressed)
{
    const QString base = QStringLiteral(":/ux/images/%x/button/");
    QString sheet = QStringLiteral("QPushButton{border-image:url(%1%2);}"
                                   "QPushButton:hover{border-image:url(%1%3);}"
                                   "QPushButton:pressed{border-image:url(%1%4);}")
                        .arg(base, QLatin1String(normal), QLatin1String(hover), QLatin1String(pressed));
    if (disabled) {
        sheet += QStringLiteral("QPushButton:disabled{border-image:url(%1%2);}").arg(base, QLatin1String(disabled));
    }
    if (checkedNormal) {
        sheet += QStringLiteral("QPushButton:checked{border-image:url(%1%2);}"
                                "QPushButton:checked:hover{border-image:url(%1%3);}"
                                "QPushButton:checked:pressed{border-image:url(%1%4);}")
                     .arg(base, QLatin1String(checkedNormal), QLatin1String(checkedHover),
                          QLatin1String(checkedPressed));
    }
    return DpiUtils::GetImageDprReplacedPath(sheet, 0);
}

}  // namespace AudioOutCtrlFile

using namespace AudioOutCtrlFile;

void AudioOutCtrl::Install()
{
    qRegisterMetaType<AudioSourceInfo>("AudioSourceInfo");
    BorvBaseAudioOut::SetFactory([](QObject *parent, bool supported) -> BorvBaseAudioOut * {
        if (supported) {
            return new AudioOutCtrl(parent);
        }
        return new NullAudioOut(parent);
    });
}

AudioOutCtrl::ItemList AudioOutCtrl::InitItemList()
{
    ItemList list;
    list.append(qMakePair(StrTable::LoadStr(StrTable::audio_output_microphone),
                          QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_MICROPHONE, 0, 0))));
    list.append(qMakePair(QString::fromLatin1(kSeparatorText),
                          QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_MICROPHONE, -1, 0))));
    return list;
}

Json::Value AudioOutCtrl::StartDeviceParams(const sMediaInfo &info)
{
    Json::Value params(Json::objectValue);
    if (SpeakerUtils::IsPlayAudioOutFromSpeaker(info)) {
        params["devType"] = kSpeakerDevType;
        params["devId"] = info.lvInfo.speakerIdOnRec;
    } else {
        params["devType"] = info.deviceType;
        params["devId"] = info.cameraId;
    }
    return params;
}

AudioOutCtrl::ItemList AudioOutCtrl::ParsePatternList(const Json::Value &reply)
{
    ItemList list = InitItemList();
    if (!reply.isObject()) {
        return list;
    }
    const Json::Value &patterns = reply["audioPattern"];
    const int total = JsonIn(reply, "total", 0);
    const int count = patterns.isArray() ? qMin(qMin(total, static_cast<int>(patterns.size())), kMaxPatterns) : 0;
    for (int i = 0; i < count; ++i) {
        const Json::Value &entry = patterns[i];
        if (!entry.isObject()) {
            continue;
        }
        const bool isDefault = JsonIn(entry, "isDefault", false);
        const QString name = QString::fromStdString(JsonIn(entry, "name", ""));
        const int length = JsonIn(entry, "length", 0);
        const int id = JsonIn(entry, "id", 0);
        list.append(qMakePair(isDefault ? AudioPatternUtils::GetAudioPatternDefName(name) : name,
                              QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_AUDIO_PATTERN, id, length))));
    }
    return list;
}

int AudioOutCtrl::ProgressLevel(int count, int length)
{
    if (length <= 0) {
        return 0;
    }
    // The last tick passes the end; the slider shows at most its maximum.
    return qBound(0, static_cast<int>(static_cast<long long>(count) * kMaxLevel / length), kMaxLevel);
}

AudioOutCtrl::AudioOutCtrl(QObject *parent) : BorvBaseAudioOut(parent)
{
    m_devState = AiReady() ? DEV_USABLE : DEV_NO_MIC;
    m_audioIn = new AudioIn(this);
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance()) {
        connect(device, &AudioDeviceBase::SigAiDeviceChanged, this, &AudioOutCtrl::SlotCheckAiDevice);
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &AudioOutCtrl::SlotUpdateAdoDeviceState,
                Qt::UniqueConnection);
    }
}

AudioOutCtrl::~AudioOutCtrl()
{
    AbortPending();
    if (m_listReq > 0) {
        AbortReq(m_listReq);
    }
}

// ---- Binding ---------------------------------------------------------------------------------

void AudioOutCtrl::Bind(const sMediaInfo &info)
{
    m_mediaInfo = info;
    // The upload always goes to the signed-in server, which forwards it.
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        const BorvServerInfo &host = servers->GetLocalhost();
        m_mediaInfo.serverAddress = host.GetIp();
        m_mediaInfo.serverPort = host.GetPort();
        m_mediaInfo.useTls = host.IsHttps();
    }
}

void AudioOutCtrl::SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui)
{
    Bind(info);
    m_ui = ui;
    m_panelMode = true;
    m_srcCmb = ui.srcCmb;
    m_button = ui.talkBtn;
    m_levelBar = ui.volumeBar;
    m_progressSlider = ui.slider;
    m_curComboIdx = -1;
    if (m_srcCmb) {
        connect(m_srcCmb, &BorvTreeComboBox::SigActive, this, &AudioOutCtrl::SlotAudioSrcChanged, Qt::UniqueConnection);
    }
    if (m_button) {
        connect(m_button, &QAbstractButton::clicked, this, &AudioOutCtrl::SlotToggleAudioOutBtn, Qt::UniqueConnection);
    }
    if (m_patternLists.contains(m_mediaInfo.serverId)) {
        ResetItem();
        return;
    }
    m_patternLists.insert(m_mediaInfo.serverId, InitItemList());
    if (m_srcCmb) {
        m_srcCmb->setEnabled(false);
        const bool blocked = m_srcCmb->signalsBlocked();
        m_srcCmb->blockSignals(true);
        m_srcCmb->ClearItem();
        const ItemList &list = m_patternLists[m_mediaInfo.serverId];
        m_srcCmb->AddItem(list.at(0).first, list.at(0).second, true, true);
        m_srcCmb->SetCurrentIndex(0, true);
        m_srcCmb->blockSignals(blocked);
    }
    QueryAudioPattern();
}

void AudioOutCtrl::SetInfo(const sMediaInfo &info, BorvOsdPanel *osd)
{
    Bind(info);
    m_osd = osd;
    m_osdMode = true;
    QAbstractSlider *slider = OsdMicSlider();
    QAbstractButton *button = OsdMicButton();
    if (slider && button) {
        slider->setRange(0, kMaxLevel);
        connect(button, &QAbstractButton::clicked, this, &AudioOutCtrl::SlotTwoWayAudioButtonClicked,
                Qt::UniqueConnection);
    }
}

void AudioOutCtrl::SetInfoAndStartTalk(sMediaInfo &info, QWidget *levelWidget)
{
    Bind(info);
    m_levelWidget = levelWidget;
    m_talkWidgetMode = true;
    CheckAndStartPlayingMIC();
}

void AudioOutCtrl::ChangeInfo(sMediaInfo &info)
{
    Bind(info);
}

void AudioOutCtrl::StopAndReset()
{
    StopPlaying();
    if (m_srcCmb) {
        disconnect(m_srcCmb, nullptr, this, nullptr);
    }
    if (m_button) {
        disconnect(m_button, nullptr, this, nullptr);
    }
    m_srcCmb = nullptr;
    m_button = nullptr;
    m_levelBar = nullptr;
    m_progressSlider = nullptr;
    m_ui = LiveViewAudioUIInfo();
    m_panelMode = false;
    m_curComboIdx = -1;
}

bool AudioOutCtrl::IsSameDevice(const sMediaInfo &info) const
{
    if (SpeakerUtils::IsPlayAudioOutFromSpeaker(m_mediaInfo) &&
        SpeakerUtils::IsSpeakerAndSpeakerGrpLayoutItem(info.itemType)) {
        return m_mediaInfo.serverId == info.serverId && m_mediaInfo.lvInfo.speakerIdOnRec == info.lvInfo.speakerIdOnRec;
    }
    return m_mediaInfo.serverId == info.serverId && m_mediaInfo.cameraId == info.cameraId;
}

void AudioOutCtrl::SetSrcMic(bool mic)
{
    m_micSelected = mic;
}

// ---- Requests --------------------------------------------------------------------------------

int AudioOutCtrl::SendAudioOut(const QString &method, const Json::Value &params,
                               void (AudioOutCtrl::*member)(bool, const Json::Value &, const Json::Value &,
                                                            QSharedPointer<Destructible>))
{
    AbortPending();
    int serverId = m_mediaInfo.serverId;
    if (method == QLatin1String("CheckOccupied") && SpeakerUtils::IsPlayAudioOutFromSpeaker(m_mediaInfo)) {
        serverId = m_mediaInfo.lvInfo.speakerServerId;
    }
    m_pendingReq = SendWebApi(QString::fromLatin1(kAudioOut), method, 2, serverId, params,
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioOutCtrl>(this, member)));
    return m_pendingReq;
}

void AudioOutCtrl::AbortPending()
{
    if (m_pendingReq > 0) {
        AbortReq(m_pendingReq);
    }
    m_pendingReq = 0;
}

bool AudioOutCtrl::UpdateAudioDeviceErrorState(const Json::Value &reply)
{
    if (!reply.isObject() || !reply.isMember("error")) {
        return false;
    }
    const Json::Value &error = reply["error"];
    const int code = error.isObject() ? JsonIn(error, "code", 0) : 0;
    m_devState = code == 402 ? DEV_ERROR_402 : DEV_ERROR_OTHER;
    return true;
}

// ---- Talk ------------------------------------------------------------------------------------

void AudioOutCtrl::CheckAndStartPlayingMIC()
{
    if (m_devState == DEV_NO_MIC) {
        int previous = m_outState;
        m_outState = OUT_IDLE;
        if (m_osdMode) {
            QAbstractButton *button = OsdMicButton();
            if (button && button->isChecked()) {
                button->click();
                previous = OUT_TALKING;
            }
        }
        emit SigAudioDeviceStateChanged(previous);
        return;
    }
    m_outState = OUT_CHECKING;
    Json::Value params = StartDeviceParams(m_mediaInfo);
    m_devTypeSent = JsonIn(params, "devType", 1);
    if (VTRY_LOG_ENABLED(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Send check mic occupied web api, params = [%s]",
                 Compact(params).c_str());
    }
    SendAudioOut(QStringLiteral("CheckOccupied"), params, &AudioOutCtrl::CheckMicOccupiedBack);
}

void AudioOutCtrl::CheckMicOccupiedBack(bool success, const Json::Value &reply, const Json::Value &params,
                                        QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_pendingReq = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Check mic occupoed callback, success = [%d], response = [%s]",
                 success ? 1 : 0, Compact(reply).c_str());
    }
    if (!success) {
        UpdateAudioDeviceErrorState(reply);
        StopPlayingMIC();
    } else if (m_devState == DEV_NO_MIC) {
        StopPlayingMIC();
    } else if (reply.isObject() && JsonIn(reply, "isOccupied", false)) {
        m_devState = DEV_OCCUPIED;
        StopPlayingMIC();
    } else {
        m_devState = DEV_USABLE;
        StartPlayingMIC();
    }
    emit SigAudioDeviceStateChanged(m_outState);
}

void AudioOutCtrl::StartPlayingMIC()
{
    if (m_panelMode) {
        m_outState = OUT_TALKING;
        if (m_button) {
            m_button->setChecked(true);
        }
    }
    if (m_osdMode) {
        m_outState = OUT_TALKING;
        QAbstractButton *button = OsdMicButton();
        if (button && !button->isChecked()) {
            button->click();
        }
        if (m_osd) {
            QMetaObject::invokeMethod(m_osd, "SigShowOsdBtnPanel");
        }
    }
    if (m_talkWidgetMode) {
        m_outState = OUT_TALKING;
        if (m_levelWidget) {
            m_levelWidget->show();
        }
    }
    if (m_outState == OUT_TALKING) {
        connect(m_audioIn, &AudioIn::SigAudioPulse, this, &AudioOutCtrl::SlotAudioPulse, Qt::UniqueConnection);
        m_audioIn->StartMicOverHttp(m_mediaInfo, true, -1);
    } else {
        m_outState = OUT_IDLE;
    }
}

void AudioOutCtrl::StopPlayingMIC()
{
    if (!m_panelMode && !m_osdMode && !m_talkWidgetMode) {
        return;
    }
    DoAudioPulse(0);
    m_outState = OUT_IDLE;
    if (m_panelMode && m_button) {
        m_button->setChecked(false);
    }
    if (m_osdMode) {
        QAbstractButton *button = OsdMicButton();
        if (button && button->isChecked()) {
            button->click();
        }
        if (m_osd && !m_osd->underMouse()) {
            QMetaObject::invokeMethod(m_osd, "SigHideOsdBtnPanel");
        }
    }
    if (m_talkWidgetMode && m_levelWidget) {
        m_levelWidget->hide();
    }
    disconnect(m_audioIn, nullptr, this, nullptr);
    m_audioIn->StopMicOverHttp();
}

// ---- Patterns --------------------------------------------------------------------------------

AudioSourceInfo AudioOutCtrl::CurrentKey(bool *ok) const
{
    *ok = false;
    if (!m_srcCmb) {
        return AudioSourceInfo();
    }
    const QVariant key = m_srcCmb->GetCurrentKey();
    if (!key.canConvert<AudioSourceInfo>() || key.userType() != qMetaTypeId<AudioSourceInfo>()) {
        return AudioSourceInfo();
    }
    *ok = true;
    return key.value<AudioSourceInfo>();
}

void AudioOutCtrl::StartPlayingFile()
{
    if (!m_panelMode) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Audio output combo box is not reset");
        return;
    }
    m_outState = OUT_PLAYING;
    if (m_button) {
        m_button->setChecked(true);
    }
    Json::Value params = StartDeviceParams(m_mediaInfo);
    m_devTypeSent = JsonIn(params, "devType", 1);
    QString method = QStringLiteral("FileStart");
    if (m_mediaInfo.itemType == LAYOUT_ITEM_IPSPEAKER_GRP && m_mediaInfo.lvInfo.speakerServerId > 0) {
        method = QStringLiteral("SendFileData");
        params["devId"] = m_mediaInfo.lvInfo.speakerId;
    }
    bool ok = false;
    const AudioSourceInfo key = CurrentKey(&ok);
    params["patternId"] = ok ? key.id : -1;
    if (VTRY_LOG_ENABLED(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Send start play file web api, params = [%s]", Compact(params).c_str());
    }
    SendAudioOut(method, params, &AudioOutCtrl::StartPlayFileBack);
}

void AudioOutCtrl::StartPlayFileBack(bool success, const Json::Value &reply, const Json::Value &params,
                                     QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_pendingReq = 0;
    if (success) {
        if (m_panelMode) {
            KillProgressTimer();
            m_progressTimer = startTimer(kProgressMs);
            m_progressCount = 0;
            bool ok = false;
            const AudioSourceInfo key = CurrentKey(&ok);
            m_patternLength = ok ? key.length : -1;
        }
        return;
    }
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Failed to start to play file.");
    KillProgressTimer();
    if (m_panelMode && m_outState == OUT_PLAYING && m_button) {
        m_button->click();
    }
    if (UpdateAudioDeviceErrorState(reply)) {
        emit SigAudioDeviceStateChanged(m_outState);
    }
}

void AudioOutCtrl::StopPlayingFile()
{
    m_outState = OUT_STOPPING;
    DoAudioPulse(0);
    if (m_panelMode && m_button) {
        m_button->setChecked(false);
    }
    KillProgressTimer();
    Json::Value params(Json::objectValue);
    QString method = QStringLiteral("Stop");
    params["devType"] = m_devTypeSent;
    if (m_devTypeSent == kSpeakerDevType) {
        if (m_mediaInfo.itemType == LAYOUT_ITEM_IPSPEAKER_GRP && m_mediaInfo.lvInfo.speakerServerId > 0) {
            method = QStringLiteral("StopSendFileData");
            params["devId"] = m_mediaInfo.lvInfo.speakerId;
        } else {
            params["devId"] = m_mediaInfo.lvInfo.speakerIdOnRec;
        }
    } else {
        params["devId"] = m_mediaInfo.cameraId;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Send stop play file web api, params = [%s]", Compact(params).c_str());
    }
    SendAudioOut(method, params, &AudioOutCtrl::StopPlayFileBack);
}

void AudioOutCtrl::StopPlayFileBack(bool success, const Json::Value &reply, const Json::Value &params,
                                    QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_pendingReq = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Stop play file callback, success = [%d], response = [%s]",
                 success ? 1 : 0, Compact(reply).c_str());
    }
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Audio output state = [%d]", m_outState);
    if (m_outState == OUT_STOPPING_RESTART) {
        if (m_micSelected) {
            CheckAndStartPlayingMIC();
        } else {
            StartPlayingFile();
        }
        return;
    }
    m_outState = OUT_IDLE;
}

void AudioOutCtrl::KillProgressTimer()
{
    if (m_progressTimer != 0) {
        killTimer(m_progressTimer);
        m_progressTimer = 0;
    }
}

void AudioOutCtrl::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_progressTimer) {
        BorvBaseAudioOut::timerEvent(event);
        return;
    }
    if (m_outState != OUT_PLAYING) {
        KillProgressTimer();
        return;
    }
    if (m_patternLength <= 0) {
        StopPlayingFile();
        return;
    }
    ++m_progressCount;
    DoAudioPulse(ProgressLevel(m_progressCount, m_patternLength));
    if (m_progressCount > m_patternLength) {
        StopPlayingFile();
    }
}

void AudioOutCtrl::StopPlaying()
{
    switch (m_outState) {
    case OUT_CHECKING:
        AbortPending();
        m_outState = OUT_IDLE;
        break;
    case OUT_TALKING:
        StopPlayingMIC();
        break;
    case OUT_PLAYING:
        StopPlayingFile();
        break;
    case OUT_STOPPING_RESTART:
        m_outState = OUT_STOPPING;
        break;
    default:
        break;
    }
}

// ---- Buttons and selector --------------------------------------------------------------------

void AudioOutCtrl::SlotToggleAudioOutBtn(bool blChecked)
{
    if (!blChecked) {
        StopPlaying();
        return;
    }
    switch (m_outState) {
    case OUT_IDLE:
        if (m_micSelected) {
            CheckAndStartPlayingMIC();
        } else {
            StartPlayingFile();
        }
        break;
    case OUT_CHECKING:
        if (!m_micSelected) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Abort mic play request before playing file !!!");
            AbortPending();
            StartPlayingFile();
        }
        break;
    case OUT_TALKING:
        if (!m_micSelected) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Stop mic before playing file !!!");
            StopPlayingMIC();
            StartPlayingFile();
        }
        break;
    case OUT_PLAYING:
        if (m_micSelected) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Stop file before playing file !!!");
            StopPlayingFile();
            m_outState = OUT_STOPPING_RESTART;
        }
        break;
    case OUT_STOPPING:
        if (m_pendingReq == 0) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "No wait file request !!!");
        }
        m_outState = OUT_STOPPING_RESTART;
        break;
    case OUT_STOPPING_RESTART:
        if (m_pendingReq == 0) {
            VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "No wait file request !!!");
        }
        break;
    default:
        break;
    }
}

void AudioOutCtrl::SlotTwoWayAudioButtonClicked(bool checked)
{
    if (checked) {
        if (m_outState == OUT_CHECKING || m_outState == OUT_TALKING) {
            return;
        }
        bool ok = false;
        const AudioSourceInfo key = CurrentKey(&ok);
        if (m_panelMode && m_srcCmb && ok && key.id != 0) {
            m_srcCmb->SetCurrentIndex(0);
            if (m_button) {
                m_button->click();
            }
            return;
        }
        CheckAndStartPlayingMIC();
        return;
    }
    if (m_outState == OUT_CHECKING) {
        AbortPending();
        m_outState = OUT_IDLE;
    } else if (m_outState == OUT_TALKING) {
        StopPlayingMIC();
    }
}

void AudioOutCtrl::SetTalkButtonLook(bool mic)
{
    auto *button = qobject_cast<QPushButton *>(m_button.data());
    if (!button) {
        return;
    }
    if (mic) {
        if (AiReady()) {
            button->setEnabled(true);
            button->setStyleSheet(RoundButtonSheet("icon_btn_round_mic_normal.png", "icon_btn_round_mic_hover.png",
                                                   "icon_btn_round_mic_pressed.png", "icon_btn_round_mic_disabled.png",
                                                   "icon_btn_round_mic_pressed.png", "icon_btn_round_mic_pressed.png",
                                                   "icon_btn_round_mic_pressed.png"));
            button->setToolTip(StrTable::LoadStr(StrTable::audio_output_click_start_two_way));
        } else {
            button->setEnabled(false);
            button->setStyleSheet(RoundButtonSheet("icon_btn_round_mic_incapable.png", "icon_btn_round_mic_incapable.png",
                                                   "icon_btn_round_mic_incapable.png",
                                                   "icon_btn_round_mic_incapable.png", nullptr, nullptr, nullptr));
            button->setToolTip(StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct));
        }
        return;
    }
    button->setEnabled(true);
    button->setStyleSheet(RoundButtonSheet("icon_btn_round_play_normal.png", "icon_btn_round_play_hover.png",
                                           "icon_btn_round_play_pressed.png", "icon_btn_round_play_disabled.png",
                                           "icon_btn_round_stop_normal.png", "icon_btn_round_stop_hover.png",
                                           "icon_btn_round_stop_pressed.png"));
    button->setToolTip(QString());
}

void AudioOutCtrl::SlotAudioSrcChanged(int Index)
{
    if (!m_panelMode) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Audio output combo box is not reset");
        return;
    }
    if (Index == m_curComboIdx) {
        return;
    }
    m_curComboIdx = Index;
    if (m_button && m_button->isChecked()) {
        m_button->click();
    }
    bool ok = false;
    const AudioSourceInfo key = CurrentKey(&ok);
    m_micSelected = ok && key.id == 0;
    SetTalkButtonLook(m_micSelected);
    if (m_levelBar) {
        m_levelBar->setVisible(m_micSelected);
    }
    if (m_progressSlider) {
        m_progressSlider->setVisible(!m_micSelected);
    }
    KillProgressTimer();
}

void AudioOutCtrl::QueryAudioPattern()
{
    VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Send audio pattern list web api");
    // A reply to an earlier list request must not overwrite the newer one.
    if (m_listReq > 0) {
        AbortReq(m_listReq);
    }
    m_listReq = SendWebApi(QStringLiteral("BORV.Vantory.AudioPattern"), QStringLiteral("List"), 1, m_mediaInfo.serverId,
                           Json::Value(Json::objectValue),
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioOutCtrl>(
                               this, &AudioOutCtrl::OnQueryAudioPatternDone)));
}

void AudioOutCtrl::OnQueryAudioPatternDone(bool success, const Json::Value &reply, const Json::Value &params,
                                           QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_listReq = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_DEBUG, "Audio pattern list callback, success = [%d], response = [%s]",
                 success ? 1 : 0, Compact(reply).c_str());
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Failed to query audio pattern.");
        return;
    }
    m_patternLists[m_mediaInfo.serverId] = ParsePatternList(reply);
    ResetItem();
}

void AudioOutCtrl::ResetItem()
{
    if (!m_panelMode || !m_srcCmb) {
        return;
    }
    const ItemList list = m_patternLists.value(m_mediaInfo.serverId, InitItemList());
    const bool blocked = m_srcCmb->signalsBlocked();
    m_srcCmb->blockSignals(true);
    m_srcCmb->ClearItem();
    m_srcCmb->AddItem(list.at(0).first, list.at(0).second, true, true);
    m_srcCmb->AddSeparator();
    for (int i = 2; i < list.size(); ++i) {
        m_srcCmb->AddItem(list.at(i).first, list.at(i).second, true, true);
    }
    m_srcCmb->blockSignals(blocked);
    m_srcCmb->SetCurrentIndex(0);
    m_srcCmb->setEnabled(true);
}

// ---- Level, microphone and push updates --------------------------------------------------------

void AudioOutCtrl::SlotAudioPulse(int Volume)
{
    DoAudioPulse(Volume);
}

void AudioOutCtrl::DoAudioPulse(int level)
{
    level = qBound(0, level, kMaxLevel);
    if (m_panelMode) {
        if (auto *bar = qobject_cast<QProgressBar *>(m_levelBar.data())) {
            if (!bar->isHidden()) {
                bar->setValue(level);
                bar->repaint();
            }
        }
        if (m_progressSlider && !m_progressSlider->isHidden()) {
            m_progressSlider->setValue(level);
        }
    }
    if (m_osdMode) {
        if (QAbstractSlider *slider = OsdMicSlider()) {
            slider->setValue(level);
        }
    }
    if (m_talkWidgetMode && m_levelWidget) {
        const QSize minSize = m_levelWidget->minimumSize();
        const QSize maxSize = m_levelWidget->maximumSize();
        const double share = level / static_cast<double>(kMaxLevel);
        const int width = minSize.width() + static_cast<int>(std::lround(share * (maxSize.width() - minSize.width())));
        const int height =
            minSize.height() + static_cast<int>(std::lround(share * (maxSize.height() - minSize.height())));
        m_levelWidget->setStyleSheet(
            QStringLiteral("background-color: #2794e0; border-radius: %1;").arg(width / 2));
        m_levelWidget->resize(width, height);
    }
}

void AudioOutCtrl::SlotCheckAiDevice()
{
    if (AiReady()) {
        m_devState = DEV_USABLE;
        emit SigAudioDeviceStateChanged(m_outState);
        if (m_panelMode && m_button) {
            m_button->setEnabled(true);
        }
        if (m_talkWidgetMode) {
            CheckAndStartPlayingMIC();
        }
        return;
    }
    m_devState = DEV_NO_MIC;
    emit SigAudioDeviceStateChanged(m_outState);
    if (m_panelMode && m_micSelected && m_button) {
        m_button->setEnabled(false);
    }
    if (m_outState == OUT_CHECKING || m_outState == OUT_TALKING) {
        StopPlaying();
    }
}

void AudioOutCtrl::SlotUpdateAdoDeviceState(WEBSOCKET_MSG_CMD CmdType, Json::Value data)
{
    Q_UNUSED(data)
    if (CmdType != WS_CMD_IP_SPEAKER_UPDATE) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    const BorvIpSpeakerInfo speaker = sources->GetIpSpeakerInfo(m_mediaInfo.serverId, m_mediaInfo.lvInfo.speakerId, 0);
    if (m_outState != OUT_IDLE && m_devTypeSent == kSpeakerDevType &&
        (speaker.id <= 0 || SpeakerUtils::IsSpeakerStatusAbnormal(speaker.status))) {
        const int previous = m_outState;
        m_devState = DEV_ERROR_402;
        StopPlayingMIC();
        StopPlayingFile();
        emit SigAudioDeviceStateChanged(previous);
        emit SigCheckControlPanelStatus();
    }
    if (m_mediaInfo.itemType == LAYOUT_ITEM_CAMERA &&
        !sources->GetCamInfo(m_mediaInfo.serverId, 0, m_mediaInfo.cameraId, 0).addon.audioOut) {
        emit SigCheckControlPanelStatus();
    }
}

QAbstractButton *AudioOutCtrl::OsdMicButton() const
{
    return m_osd ? static_cast<QAbstractButton *>(m_osd->GetOsdButton(OSD_BTN_MICROPHONE)) : nullptr;
}

QAbstractSlider *AudioOutCtrl::OsdMicSlider() const
{
    return m_osd ? static_cast<QAbstractSlider *>(m_osd->GetSlider(OSD_BTN_MICROPHONE)) : nullptr;
}
