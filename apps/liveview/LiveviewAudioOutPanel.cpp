/*
 * Lends one set of talk widgets to the audio output control of the focused cell, and falls back to
 * a null control when there is none to use. SetStatus() works out whether talking is allowed,
 * releases the bound control unless it can stay, and then either passes the widgets on through
 * SetInfo() or binds the null control. Because MakeWidgets() may run late, methods that can come
 * earlier test m_SrcCmb and park their result in m_SrcEnabled, m_TalkTip and
 * m_TalkDisabledLookOnly, which MakeWidgets() then applies.
 */
#include "apps/liveview/LiveviewAudioOutPanel.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "apps/joystick/JoystickController.h"
#include "apps/liveview/LiveviewOutputUtils.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/DpiUtils.h"
#include "media/audio/AudioDeviceBase.h"
#include "player/BorvBaseAudioOut.h"
#include "player/NullAudioOut.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvLiveviewView.h"
#include "skin/Skin.h"
#include "store/AudioSourceInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "strings/StrTable.h"
#include "widget/selector/BorvTreeComboBox.h"

LiveviewAudioOutPanel::LiveviewAudioOutPanel(QWidget *parent, LiveviewWidget *window)
    : LiveviewPanel(parent), m_Window(window)
{
    // Bound from the start, so that AudioOut() has a control to return before any cell is focused.
    m_NullAudioOut = new NullAudioOut(window);
    m_AudioOut = m_NullAudioOut;
    Finish(true);
}

void LiveviewAudioOutPanel::MakeWidgets()
{
    // The selector doubles as the "made" mark: all the widgets are created in this one call, so
    // testing m_SrcCmb elsewhere stands for the others too.
    if (m_SrcCmb) {
        return;
    }
    Skin *skin = GetSkinInstance();
    m_SrcCmb = new BorvTreeComboBox(Content());
    m_SrcCmb->setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH));
    Column()->addWidget(m_SrcCmb);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(skin->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    row->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::AUDIO_OUT_PANEL_SPACING));
    m_TalkBtn = new QPushButton(Content());
    m_TalkBtn->setFixedSize(skin->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::BTN_AUDIO_SIZE));
    m_TalkBtn->setEnabled(false);
    m_TalkBtn->setCheckable(true);
    // Without this, a click would take the keyboard focus away from the widget that has it.
    m_TalkBtn->setFocusPolicy(Qt::NoFocus);
    m_TalkBtn->setAutoRepeatInterval(100);
    // Returns a complete declaration with its closing semicolon, so that further properties can
    // follow it inside a rule.
    auto image = [skin](int key) {
        return QStringLiteral("background-image: url(") +
               DpiUtils::GetImageDprReplacedPath(skin->GetPath(SKIN_MODULE::GENERAL, key), 0) +
               QStringLiteral("); ");
    };
    // The disabled rule comes after the checked one: of two equally specific rules the later wins,
    // so a button that is checked and disabled shows the disabled picture.
    m_TalkBtn->setStyleSheet(
        QStringLiteral("QPushButton{") + image(SKIN_GENERAL::ROUND_MIC_BTN_NORMAL) +
        QStringLiteral(" background-repeat:no-repeat; background-position:center; border: 0px;}"
                       "QPushButton:hover:!pressed{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_HOVER) + QStringLiteral("}QPushButton:pressed{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_PRESSED) + QStringLiteral("}QPushButton:checked{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_PRESSED) + QStringLiteral("}QPushButton:disabled{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_DISABLED) + QStringLiteral("}"));
    m_VolumeBar = new QProgressBar(Content());
    m_VolumeBar->setObjectName(QStringLiteral("VolumeBar"));
    m_VolumeBar->setRange(0, 30);
    m_VolumeBar->setValue(0);
    m_VolumeBar->setOrientation(Qt::Horizontal);
    m_VolumeBar->setTextVisible(false);
    m_VolumeBar->setFixedHeight(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PULSE_BAR_HEIGHT));
    m_Slider = new QSlider(Qt::Horizontal, Content());
    m_Slider->setObjectName(QStringLiteral("AudioSlider"));
    // The pattern's progress takes the level bar's place (one of them shows): as wide as the bar,
    // so that its movement can be seen; the skin size is its height and least width.
    const QSize sliderSize = skin->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::SLIDER_BAR_SIZE);
    m_Slider->setFixedHeight(sliderSize.height());
    m_Slider->setMinimumWidth(sliderSize.width());
    m_Slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_Slider->setRange(0, 30);
    m_Slider->setEnabled(false);
    m_Slider->hide();
    row->addWidget(m_TalkBtn);
    row->addWidget(m_VolumeBar, 0, Qt::AlignVCenter);
    row->addWidget(m_Slider, 0, Qt::AlignVCenter);
    Column()->addLayout(row);
    m_SrcCmb->SetDefaultText(StrTable::LoadStr(StrTable::audio_output_microphone));
    m_SrcCmb->ShowDefaultText();
    // From here on the parked values are applied. m_SrcEnabled starts as true, so the selector is
    // enabled if SetStatus() has not run yet.
    m_SrcCmb->setEnabled(m_SrcEnabled);
    m_TalkBtn->setToolTip(m_TalkTip);
    if (m_TalkDisabledLookOnly) {
        SetTalkDisabledLook();
    }
    // m_Slider is not in this list: it starts hidden and shares its place with the level bar.
    ShowMade({m_SrcCmb, m_TalkBtn, m_VolumeBar});
}

BorvTreeComboBox *LiveviewAudioOutPanel::SourceBox()
{
    MakeWidgets();
    return m_SrcCmb;
}

QPushButton *LiveviewAudioOutPanel::TalkButton()
{
    MakeWidgets();
    return m_TalkBtn;
}

QProgressBar *LiveviewAudioOutPanel::VolumeBar()
{
    MakeWidgets();
    return m_VolumeBar;
}

QSlider *LiveviewAudioOutPanel::Slider()
{
    MakeWidgets();
    return m_Slider;
}

BorvBaseAudioOut *LiveviewAudioOutPanel::AudioOut() const
{
    // This is null once the bound control has been destroyed, for instance together with its cell,
    // until another is bound; callers have to check.
    return m_AudioOut.data();
}

// Needs m_TalkBtn to exist. The sheet replaces the one set in MakeWidgets() as a whole, so the
// rules for the normal, hover, pressed and checked pictures are gone afterwards.
void LiveviewAudioOutPanel::SetTalkDisabledLook()
{
    const QString sheet = DpiUtils::GetImageDprReplacedPath(
        QStringLiteral(
            "QPushButton:disabled{border-image:url(:/ux/images/%x/button/icon_btn_round_mic_disabled.png);}"),
        0);
    // Setting a style sheet restyles the button even when it is the same one, and this runs at
    // every status change of the focused cell.
    if (m_TalkBtn->styleSheet() != sheet) {
        m_TalkBtn->setStyleSheet(sheet);
    }
}

void LiveviewAudioOutPanel::Release()
{
    // ReleaseBound() acts on the current m_AudioOut, so the null control may be assigned only
    // after it; the other way round, the old control would keep running with the widgets still
    // connected to it.
    ReleaseBound();
    m_AudioOut = m_NullAudioOut;
}

void LiveviewAudioOutPanel::ReleaseBound()
{
    const AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    // The tooltip is empty when the input device is ready; a missing device instance counts as not
    // ready and gives the microphone hint.
    const QString tip = device && device->IsAiDeviceReady()
                            ? QString()
                            : StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct);
    BorvBaseAudioOut *control = m_AudioOut.data();
    if (!m_SrcCmb) {
        // Not made: no control holds them, and the rest is how they will be made.
        if (control) {
            control->StopAndReset();
        }
        m_TalkTip = tip;
        return;
    }
    if (control) {
        control->StopAndReset();
        // Removes every connection from these two widgets to the control, whatever the signal,
        // because the control itself may live on in its cell. Connections to other receivers stay.
        disconnect(m_SrcCmb, nullptr, control, nullptr);
        disconnect(m_TalkBtn, nullptr, control, nullptr);
    }
    m_VolumeBar->setValue(0);
    m_Slider->setValue(0);
    m_Slider->hide();
    m_VolumeBar->show();
    m_TalkBtn->setEnabled(false);
    m_TalkBtn->setToolTip(tip);
    // The sources are the released control's device's (its server's audio patterns): the next
    // control bound lists its own, and until then the list offers none of another device.
    m_SrcCmb->ClearItem();
    m_SrcCmb->ShowDefaultText();
}

void LiveviewAudioOutPanel::SetStatus(bool enabled, bool portSelected, const LayoutChnConf &focused,
                                      BorvBaseView *focusedView)
{
    // This is the basic rule. For a channel with a speaker id above 0 it is only one input, and
    // AudioOutAllowed() decides.
    bool allowed = enabled && focused.audioOut && !portSelected && focused.status == 1;
    if (focused.lvInfo.speakerId > 0) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        // These two values go into the rule as they are when there is no source list.
        int speakerStatus = -1;
        bool camAudioOut = false;
        if (sources) {
            speakerStatus = sources->GetIpSpeakerInfo(focused.serverId, focused.lvInfo.speakerId, 0).status;
            camAudioOut = sources->GetCamInfo(focused.serverId, 0, focused.cameraId, 0).addon.audioOut;
        }
        allowed = LiveviewOutputUtils::AudioOutAllowed(allowed, focused, speakerStatus, camAudioOut);
    }
    BorvBaseAudioOut *bound = m_AudioOut.data();
    // Keeping the control avoids a StopAndReset() at each status change of the same cell, which
    // would break off a running talk. When the focus moves to another device, IsSameDevice() fails
    // and the old control is released. The null control is never kept, so while it is bound each
    // call refreshes the tooltip through ReleaseBound().
    const bool keep = bound && bound != m_NullAudioOut && bound->IsSameDevice(focused) &&
                      bound->GetMediaInfo().itemType == focused.itemType && allowed;
    if (!keep) {
        ReleaseBound();
    }
    // This runs before GetAudioOut() is read below, and also when talking is not allowed.
    if (auto *emap = qobject_cast<BorvEmapView *>(focusedView)) {
        emap->SetupAudioOutForSelItem(focused);
    }
    auto *live = qobject_cast<BorvLiveviewView *>(focusedView);
    if (live && allowed && live->GetAudioOut()) {
        MakeWidgets();
        // `bound` is the control from before this call. If the same one is bound again, it is
        // disconnected here and connected again below, which leaves exactly one connection.
        if (bound) {
            disconnect(bound, &BorvBaseAudioOut::SigCheckControlPanelStatus, m_Window,
                       &LiveviewWidget::UpdateControlPanelStatus);
        }
        m_AudioOut = live->GetAudioOut();
        LiveViewAudioUIInfo ui;
        ui.srcCmb = m_SrcCmb;
        ui.talkBtn = m_TalkBtn;
        ui.volumeBar = m_VolumeBar;
        ui.slider = m_Slider;
        m_AudioOut->SetInfo(focused, ui);
        connect(m_AudioOut.data(), &BorvBaseAudioOut::SigCheckControlPanelStatus, m_Window,
                &LiveviewWidget::UpdateControlPanelStatus, Qt::UniqueConnection);
        m_SrcCmb->setEnabled(true);
        return;
    }
    m_AudioOut = m_NullAudioOut;
    if (!m_SrcCmb) {
        // There is no button to restyle yet; both values wait for MakeWidgets().
        m_TalkDisabledLookOnly = true;
        m_SrcEnabled = allowed;
        return;
    }
    SetTalkDisabledLook();
    m_SrcCmb->setEnabled(allowed);
}

void LiveviewAudioOutPanel::ClearSources()
{
    if (m_SrcCmb) {
        m_SrcCmb->ClearItem();
    }
}

void LiveviewAudioOutPanel::TalkPattern(int subOption)
{
    MakeWidgets();
    JoystickController *joystick = JoystickController::GetInstance();
    // A disabled selector means that talking is not allowed now, so the joystick button is
    // ignored. The widgets have to be made first, since the state tested here may still be parked
    // in m_SrcEnabled.
    if (!m_SrcCmb->isEnabled() || !joystick) {
        return;
    }
    // Sub-options count from 1 and patterns from 0: sub-option 1 asks for index 0.
    const QVariant source = joystick->GetAudioPatternFromIndex(subOption - 1).source;
    if (!source.canConvert<AudioSourceInfo>()) {
        return;
    }
    const AudioSourceInfo wanted = source.value<AudioSourceInfo>();
    for (int row = 0; row < m_SrcCmb->GetCount(); ++row) {
        const QVariant key = m_SrcCmb->GetItemKeyByIdx(row);
        if (key.canConvert<AudioSourceInfo>() && key.value<AudioSourceInfo>() == wanted) {
            m_SrcCmb->SetCurrentIndex(row);
            // The button is checkable, so click() flips its state as a mouse click would, and does
            // nothing while the button is disabled.
            m_TalkBtn->click();
        }
    }
}

void LiveviewAudioOutPanel::HideList()
{
    if (m_SrcCmb) {
        m_SrcCmb->HideListWidget();
    }
}

void LiveviewAudioOutPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::audio_output_audio_output));
    if (m_SrcCmb) {
        m_SrcCmb->SetDefaultText(StrTable::LoadStr(StrTable::audio_output_microphone));
        m_SrcCmb->ShowDefaultText();
    }
    // An empty tooltip means that there is no hint to show and has to stay empty; only an existing
    // hint is translated again, be it parked or already on the button.
    if (!m_TalkBtn) {
        if (!m_TalkTip.isEmpty()) {
            m_TalkTip = StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct);
        }
    } else if (!m_TalkBtn->toolTip().isEmpty()) {
        m_TalkBtn->setToolTip(StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct));
    }
}
