/*
 * Runs one camera's two-way-audio window from opening to close. SetCamData stores the ids and
 * server address, then EnumSetting masks the window and asks for the gain settings.
 * EnumSettingDone parses the reply into the mode flags and the loaded values, and starts the talk.
 * The mode flags tell the editing and saving code which gain widget to use, and the loaded values
 * are the baseline for IsDirty and for undoing the keep box. The load and save requests each hold
 * an id that their callback resets to 0 and the destructor aborts.
 */
#include "apps/audio/AudioApp.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

#include "apps/audio/AudioGainSetting.h"
#include "apps/audio/MagnitudeIndicator.h"
#include "core/VTRYJson.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/BorvBaseAudioOut.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/MainDialogBase.h"
#include "widget/interface/WindowMgrIf.h"

namespace AudioAppFile {

const char kAudioOut[] = "BORV.Vantory.AudioOut";
// Display time handed to the bottom bar for the warning after a failed save.
constexpr int kErrorShowMs = 5000;
// A failed save with this error code shows the window's own text instead of the one taken from the
// reply.
constexpr int kCameraDisconnected = 400;

}  // namespace AudioAppFile

// Holds pointers without owning them. The constructor adds a window and the destructor removes it,
// so GetAudioApp finds a window for its whole lifetime.
QList<AudioApp *> AudioApp::m_AudioAppList;

AudioApp::AudioApp(int id, ScreenBaseIf *screen) : BorvAppWindow(APP_TWO_WAY_AUDIO, id, screen, WINDOW_MARGIN_NORMAL)
{
    ClearWindowFlag(0x8C);
    // The widgets must exist before the device-state signal is connected below, because its slot
    // writes to the status label and the indicator.
    InitUi();
    m_audioOut = BorvBaseAudioOut::CreateInstance(this, true);
    m_audioOut->SetSrcMic(true);
    connect(m_audioOut, &BorvBaseAudioOut::SigAudioDeviceStateChanged, this, &AudioApp::SlotUpdateAudioDeviceState);
    m_AudioAppList.append(this);
}

// Takes the window out of the list, then aborts pending requests, whose callbacks are bound to
// this object. The output is stopped here too, for a window destroyed without passing through
// SlotClose.
AudioApp::~AudioApp()
{
    m_AudioAppList.removeAll(this);
    if (m_enumReq > 0) {
        AbortReq(m_enumReq);
    }
    if (m_saveReq > 0) {
        AbortReq(m_saveReq);
    }
    if (m_audioOut) {
        m_audioOut->StopPlaying();
    }
}

// Builds both gain rows and leaves them hidden, because only the settings reply tells which one
// applies. It sets no visible captions; RetranslateUi fills them in once SetCamData knows the
// camera's name.
void AudioApp::InitUi()
{
    const Skin *skin = GetSkinInstance();
    setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_WINDOW_MIN_SIZE));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    const int labelWidth = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_GAIN_LABEL_WIDTH);
    const int spacing = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_AUDIO_OUT_SPACING);

    m_content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(m_content);

    auto *keepRow = new QWidget(m_content);
    auto *keepLayout = new QHBoxLayout(keepRow);
    keepLayout->setContentsMargins(0, 0, 0, 0);
    m_keepChk = new BorvCheckBox(keepRow);
    m_infoIcon = new BorvInfoIcon(keepRow);
    keepLayout->addWidget(m_keepChk);
    keepLayout->addWidget(m_infoIcon);
    keepLayout->addStretch();
    connect(m_keepChk, &QAbstractButton::toggled, this, &AudioApp::SlotKeepSetting);

    m_gainListRow = new QWidget(m_content);
    auto *listLayout = new QHBoxLayout(m_gainListRow);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_gainListLabel = new BorvElideLabel(m_gainListRow);
    m_gainListLabel->setFixedWidth(labelWidth);
    m_gainCmb = new BorvComboBox(m_gainListRow);
    m_gainCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    listLayout->addWidget(m_gainListLabel);
    listLayout->addWidget(m_gainCmb);

    m_gainRangeRow = new QWidget(m_content);
    auto *rangeLayout = new QHBoxLayout(m_gainRangeRow);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    m_gainRangeLabel = new BorvElideLabel(m_gainRangeRow);
    m_gainRangeLabel->setFixedWidth(labelWidth);
    m_gainEdit = new BorvLineEdit(m_gainRangeRow, VTYPE_NUMBER);
    m_gainEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rangeLayout->addWidget(m_gainRangeLabel);
    rangeLayout->addWidget(m_gainEdit);
    // This fires when editing ends, not on each keystroke, so SlotSave validates the field once
    // more.
    connect(m_gainEdit, &QLineEdit::editingFinished, this, &AudioApp::SlotGainRangeChanged);

    m_statusRow = new QWidget(m_content);
    auto *statusLayout = new QHBoxLayout(m_statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_statusLabel = new BorvElideLabel(m_statusRow);
    m_statusLabel->setObjectName(QStringLiteral("AudioOut"));
    // The status reads at a size of its own. The rule sits on the label it is for: on the window
    // it restyled every widget the frame had made and gave every later one a sheet to read.
    m_statusLabel->setStyleSheet(
        QStringLiteral("QLabel#AudioOut{font-size: %1px;}")
            .arg(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_AUDIO_OUT_FONT_SIZE)));
    m_statusLabel->setWordWrap(true);
    m_indicator = new MagnitudeIndicator(m_statusRow);
    statusLayout->addSpacing(spacing);
    statusLayout->addWidget(m_statusLabel, 1);
    statusLayout->addSpacing(spacing);
    statusLayout->addWidget(m_indicator, 0, Qt::AlignVCenter);
    statusLayout->addSpacing(spacing);

    layout->addWidget(keepRow);
    layout->addWidget(m_gainListRow);
    layout->addWidget(m_gainRangeRow);
    // The stretch factor gives spare height to the status row, so the setting rows above it stay
    // together at the top.
    layout->addWidget(m_statusRow, 1);
    m_gainListRow->hide();
    m_gainRangeRow->hide();
    AddContent(m_content);

    m_bottomBar = new BorvBottomBar(GetContent());
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    m_bottomBar->AddRight(BOTTOM_BTN_OK);
    AddContent(m_bottomBar);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &AudioApp::SlotCheckClose);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &AudioApp::SlotSave);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &AudioApp::SlotCheckClose);
}

// ---- Opening ---------------------------------------------------------------------------------

void AudioApp::StartTwoWayAudio(QWidget *parent, int crvId, int camIdOnHost, int camId, const QString &camName)
{
    // A window already open for this camera is only shown again. SetCamData is not called for it,
    // so its edits stay and no second settings request is sent.
    AudioApp *window = GetAudioApp(camIdOnHost);
    if (!window) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return;
        }
        MainDialogBase *main = GetMainDialog();
        // The new window goes to the screen under the mouse pointer; without a main dialog the
        // screen is passed as null.
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        // The cast gives null both when no window was created and when it is of another type, and
        // the call then ends without opening anything.
        window = qobject_cast<AudioApp *>(windows->CreateApp(screen, APP_TWO_WAY_AUDIO, 0, parent));
        if (!window) {
            return;
        }
        window->SetCamData(crvId, camIdOnHost, camId, camName);
    }
    window->Show(nullptr);
}

AudioApp *AudioApp::GetAudioApp(int camIdOnHost)
{
    for (AudioApp *window : m_AudioAppList) {
        if (window->m_camIdOnHost == camIdOnHost) {
            return window;
        }
    }
    return nullptr;
}

// Sets no limit on the total number of windows. The limit of one for each camera comes from the
// lookup in StartTwoWayAudio.
int AudioApp::GetMaxInstance()
{
    return INT_MAX;
}

// Everything is stored before the request goes out: EnumSetting sends m_camIdOnHost, and StartTalk
// needs the server address and the other ids as soon as the reply is accepted.
void AudioApp::SetCamData(int crvId, int camIdOnHost, int camId, const QString &camName)
{
    m_crvId = crvId;
    m_camIdOnHost = camIdOnHost;
    m_camId = camId;
    m_camName = camName;
    // Without a server list the address, port and https flag keep the values they had, which are
    // empty, 0 and false in a new window.
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        const BorvServerInfo server = servers->GetServerInfo(crvId);
        m_serverAddress = server.GetIp();
        m_port = server.GetPort();
        m_https = server.IsHttps();
    }
    RetranslateUi();
    // The controls stay hidden while loading, so no default values are seen. EnumSettingDone shows
    // them again on success and on failure.
    m_content->hide();
    EnumSetting();
}

// ---- Loading ---------------------------------------------------------------------------------

void AudioApp::EnumSetting()
{
    SlotMask(true);
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    Json::Value params(Json::objectValue);
    params["camId"] = m_camIdOnHost;
    // A load still pending is aborted first, because m_enumReq can hold only one id and the
    // destructor could not abort the older request.
    if (m_enumReq > 0) {
        AbortReq(m_enumReq);
    }
    m_enumReq = SendWebApi(QString::fromLatin1(AudioAppFile::kAudioOut), QStringLiteral("EnumSetting"), 1, 0, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<AudioApp>(this, &AudioApp::EnumSettingDone)));
}

void AudioApp::EnumSettingDone(bool success, const Json::Value &reply, const Json::Value &params,
                               QSharedPointer<Destructible> owner)
{
    Q_UNUSED(owner)
    m_enumReq = 0;
    // Both modes are cleared before the reply is examined. After a bad reply GetCurrentGain then
    // returns an empty text, and no gain is compared or sent.
    m_gainListMode = false;
    m_gainRangeMode = false;
    AudioGainSetting setting;
    // Parse runs only for a successful reply, so the error branch covers both a failed request and
    // a reply of the wrong shape.
    if (!success || !setting.Parse(reply)) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR)) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to validate audio app data: [%s], jsonParam: [%s]",
                     VTRYJson::Write(reply, true).c_str(), VTRYJson::Write(params, true).c_str());
        }
    } else {
        // The unit must be stored before GetGainCaption is called, which reads it from the member.
        m_gainUnit = setting.unit;
        const QString caption = GetGainCaption();
        m_gainListLabel->setText(caption);
        m_gainRangeLabel->setText(caption);
        // These two values are the baseline for IsDirty. The gain is the one Parse settled on, not
        // the raw one: outputGain "120" in a range of 0 to 100 is loaded as "100", so pressing OK
        // without an edit sends nothing.
        m_loadedKeep = setting.keep;
        m_loadedGain = setting.loadedGain;
        {
            // Blocks the toggled signal, which would run SlotKeepSetting before the mode flags
            // below are set.
            const QSignalBlocker blocker(m_keepChk);
            m_keepChk->setChecked(setting.keep);
        }
        if (setting.listMode) {
            m_gainCmb->clear();
            m_gainCmb->addItems(setting.gains);
            // findText gives -1 for a text that is not in the list; qMax turns that into the first
            // entry.
            m_gainCmb->setCurrentIndex(qMax(0, m_gainCmb->findText(m_loadedGain)));
            m_gainListMode = true;
        }
        m_gainListRow->setVisible(m_gainListMode);
        if (setting.rangeMode) {
            m_gainEdit->setText(m_loadedGain);
            m_gainEdit->SetIntRange(setting.rangeMin, setting.rangeMax, true);
            // Has to be read after the range is set and before SlotKeepSetting runs, which
            // replaces the field's tooltip. SlotGainRangeChanged puts this text back when the keep
            // box is cleared.
            m_rangeToolTip = m_gainEdit->GetOriToolTip();
            m_gainEdit->CommitChange();
            m_gainRangeMode = true;
        }
        m_gainRangeRow->setVisible(m_gainRangeMode);
        // Called directly because the signal was blocked, and because a box whose state did not
        // change would not have sent one. It brings the enabled state and text of the gain widgets
        // in line with the box.
        SlotKeepSetting(m_keepChk->isChecked());
        StartTalk();
    }
    m_content->show();
    SlotUnmask();
    m_bottomBar->SlotClearStatus();
}

// With the word "Gain" and the unit "dB" this gives "Gain(dB):", and without a unit "Gain:". Both
// texts go in through one arg call, so a percent sign followed by a digit in the first is not
// taken for a place marker.
QString AudioApp::GetGainCaption() const
{
    const QString gain = StrTable::LoadStr(StrTable::camera_audio_gain);
    if (!m_gainUnit.isEmpty()) {
        return QStringLiteral("%1(%2):").arg(gain, m_gainUnit);
    }
    return QStringLiteral("%1:").arg(gain);
}

// ---- Editing ---------------------------------------------------------------------------------

void AudioApp::SlotKeepSetting(bool blKeep)
{
    // Ticking the box clears the list selection, so the current text becomes empty. Clearing the
    // box returns to the loaded gain, not to the last edit: with "5" loaded and "7" chosen,
    // ticking and clearing ends at "5".
    if (m_gainListMode) {
        m_gainCmb->setEnabled(!blKeep);
        if (blKeep) {
            m_gainCmb->setCurrentIndex(-1);
        } else {
            const int found = m_gainCmb->findText(m_loadedGain);
            m_gainCmb->setCurrentIndex(found >= 0 ? found : 0);
        }
    }
    if (m_gainRangeMode) {
        m_gainEdit->setEnabled(!blKeep);
        // The "--" stands for no chosen value. It is not a number, so the methods that validate,
        // compare or send the gain check the keep box first.
        m_gainEdit->setText(blKeep ? QStringLiteral("--") : m_loadedGain);
        SlotGainRangeChanged();
    }
}

void AudioApp::SlotGainRangeChanged()
{
    // With the keep box ticked the field is marked as good without validating it, because "--"
    // would be judged as a number. The status also replaces any error left from an earlier edit,
    // and the bottom bar below follows it.
    if (m_keepChk->isChecked()) {
        m_gainEdit->SetStatus(true, QString(), false);
        m_gainEdit->setToolTip(QString());
    } else {
        m_gainEdit->setToolTip(m_rangeToolTip);
        m_gainEdit->Validate();
    }
    if (m_gainEdit->IsLegal()) {
        m_bottomBar->SlotClearStatus();
    } else {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    }
}

// An empty result means there is no gain to compare or send, either because no mode is on or
// because the list has no selection.
QString AudioApp::GetCurrentGain() const
{
    if (m_gainListMode) {
        return m_gainCmb->currentText();
    }
    if (m_gainRangeMode) {
        return m_gainEdit->text();
    }
    return QString();
}

// A changed keep box is enough on its own. Otherwise the gain counts only while the box is clear,
// and it is compared as text: with "5" loaded, "7" is a change and "5" is not. If the box was
// loaded ticked and still is, the window is not dirty.
bool AudioApp::IsDirty()
{
    if (m_keepChk->isChecked() != m_loadedKeep) {
        return true;
    }
    const QString gain = GetCurrentGain();
    return !m_keepChk->isChecked() && !gain.isEmpty() && gain != m_loadedGain;
}

// ---- Saving ----------------------------------------------------------------------------------

void AudioApp::SlotSave()
{
    // Validation is skipped while the keep box is ticked, since the field then holds "--" and its
    // text is not sent.
    if (m_gainRangeMode && !m_keepChk->isChecked()) {
        m_gainEdit->Validate();
        if (!m_gainEdit->IsLegal()) {
            BorvInvalidField::Reveal(m_gainEdit);
            m_bottomBar->SlotShowWarning(BorvInvalidField::Message(m_gainEdit));
            return;
        }
    }
    // Nothing to save, so OK acts as a plain close without a request.
    if (!IsDirty()) {
        SlotClose();
        return;
    }
    SlotMask(true);
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    Json::Value params(Json::objectValue);
    params["camId"] = m_camIdOnHost;
    params["keepSetting"] = m_keepChk->isChecked();
    const QString gain = GetCurrentGain();
    // The gain is left out of the request when the camera keeps its own settings or no gain is
    // known; the server then gets only the keepSetting flag.
    if (!m_keepChk->isChecked() && !gain.isEmpty()) {
        params["outputGain"] = gain.toStdString();
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending audio app save webapi, params = '%s'",
                 VTRYJson::Write(params, true).c_str());
    }
    if (m_saveReq > 0) {
        AbortReq(m_saveReq);
    }
    m_saveReq = SendWebApi(QString::fromLatin1(AudioAppFile::kAudioOut), QStringLiteral("SaveSetting"), 1, 0, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<AudioApp>(this, &AudioApp::SaveSettingDone)));
}

void AudioApp::SaveSettingDone(bool success, const Json::Value &reply, const Json::Value &params,
                               QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_saveReq = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'", success ? 1 : 0,
                 VTRYJson::Write(reply, true).c_str());
    }
    if (success) {
        // The mask is left on here, since the window is closing. Only the failure path below has
        // to unmask it for another try.
        SlotClose();
        return;
    }
    SlotUnmask();
    QString text = GetErrorMsg(reply);
    // The reply's own message is the default, and this one code replaces it with a text about the
    // disconnected camera.
    if (GetErrorCodeInt(reply) == AudioAppFile::kCameraDisconnected) {
        text = StrTable::LoadStr(StrTable::camera_save_when_disconnect);
    }
    m_bottomBar->SlotShowWarning(text, AudioAppFile::kErrorShowMs);
}

// ---- Talk and status -------------------------------------------------------------------------

void AudioApp::StartTalk()
{
    // The stream is addressed by m_camId together with the server id, while the settings requests
    // use m_camIdOnHost. The two ids must not be swapped.
    sMediaInfo media;
    media.serverAddress = m_serverAddress;
    media.serverPort = m_port;
    media.useTls = m_https;
    media.serverId = m_crvId;
    media.cameraId = m_camId;
    media.deviceType = 1;
    m_audioOut->SetInfoAndStartTalk(media, m_indicator->GetMagnitudeCircle());
    // Shows the state at once instead of waiting for the next change signal.
    SlotUpdateAudioDeviceState();
}

void AudioApp::StopTalk()
{
    if (m_audioOut) {
        m_audioOut->StopPlaying();
    }
}

QString AudioApp::GetStatusText() const
{
    return m_statusLabel->text();
}

// Derives the status from the device state each time, so it can be called at any moment, also just
// to change the language. States 1 and 2 show a problem and turn the indicator off; any other
// state, or no output object, shows as listening.
void AudioApp::SlotUpdateAudioDeviceState()
{
    const int state = m_audioOut ? m_audioOut->GetAdoDevState() : 0;
    if (state == 1 || state == 2) {
        m_statusLabel->setText(StrTable::LoadStr(state == 1 ? StrTable::audio_output_occupied
                                                            : StrTable::audio_output_check_mic_plug_correct));
        m_statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_indicator->SetMicEnabled(false);
        return;
    }
    m_statusLabel->setText(StrTable::LoadStr(StrTable::audio_output_listening));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_indicator->SetMicEnabled(true);
}

// Also gives the texts their first values, since SetCamData calls it. The status line is worked
// out again from the device state, because no text is stored for it.
void AudioApp::RetranslateUi()
{
    const QString title = StrTable::LoadStr(StrTable::camera_two_way_audio) + QStringLiteral(" - ") + m_camName;
    SetTitle(title);
    SetIconTooltip(title);
    m_keepChk->setText(StrTable::LoadStr(StrTable::camera_keep_original_camera_settings));
    m_infoIcon->setToolTip(StrTable::LoadStr(StrTable::camera_confirm_device_setting));
    m_gainListLabel->setText(GetGainCaption());
    m_gainRangeLabel->setText(GetGainCaption());
    SlotUpdateAudioDeviceState();
    m_bottomBar->RetranslateUi();
}

QString AudioApp::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("AudioOutput"), QStringLiteral("two_way_audio"));
}

// Stops the talk before the base class closes the window. SlotSave and SaveSettingDone close
// through here as well, so a save also ends the talk.
void AudioApp::SlotClose()
{
    StopTalk();
    BorvAppWindow::SlotClose();
}
