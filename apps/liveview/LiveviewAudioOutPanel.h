#pragma once
// The audio output panel of the live view's control panel: the audio source selector, the talk
// button and the level bar (or the pattern's progress slider in its place). It starts collapsed;
// the widgets are made when it first expands, when a cell's audio output control takes them, or
// when a getter asks, with what they were given meanwhile.
//
// Binding: while the focused channel may use its audio output, the panel's widgets belong to the
// focused camera cell's audio output control (which lists its sources and talks); otherwise to
// the window's null control, with the talk button showing its disabled picture only. Releasing a
// control stops and resets it, idles the widgets and empties the source list of its device's
// sources. A bound control's request for a check reaches the window's control panel rule.
// GUI thread only.

#include <QPointer>
#include <QString>

#include "apps/liveview/LiveviewPanel.h"

class BorvBaseAudioOut;
class BorvBaseView;
class BorvTreeComboBox;
class LiveviewWidget;
class NullAudioOut;
class QProgressBar;
class QPushButton;
class QSlider;
struct LayoutChnConf;

class LiveviewAudioOutPanel : public LiveviewPanel
{
    Q_OBJECT
public:
    LiveviewAudioOutPanel(QWidget *parent, LiveviewWidget *window);

    BorvTreeComboBox *SourceBox();
    QPushButton *TalkButton();
    QProgressBar *VolumeBar();
    QSlider *Slider();
    BorvBaseAudioOut *AudioOut() const;
    NullAudioOut *NullOut() const { return m_NullAudioOut; }

    // Binds the widgets to the focused cell's control or to the null one: `enabled` by the control
    // panel's rule, `portSelected` an e-map port chosen.
    void SetStatus(bool enabled, bool portSelected, const LayoutChnConf &focused, BorvBaseView *focusedView);
    // Releases the bound control (the window's clean-up); the null control is bound then.
    void Release();
    // The sources listed by the control of a cell that goes (a reset of the window).
    void ClearSources();
    // The joystick's audio pattern button: the listed source of that pattern talks.
    void TalkPattern(int subOption);
    void HideList();
    void RetranslateUi();

protected:
    void MakeWidgets() override;

private:
    // Resets the widgets: the bound control stopped and released, the widgets idle, the source
    // list emptied of its device's sources.
    void ReleaseBound();
    // The talk button's look once no cell's control holds it: the disabled picture only.
    void SetTalkDisabledLook();

    LiveviewWidget *m_Window;
    QPointer<BorvBaseAudioOut> m_AudioOut;
    NullAudioOut *m_NullAudioOut = nullptr;
    BorvTreeComboBox *m_SrcCmb = nullptr;
    QPushButton *m_TalkBtn = nullptr;
    QProgressBar *m_VolumeBar = nullptr;
    QSlider *m_Slider = nullptr;
    // Kept for the widgets while they are not made.
    bool m_SrcEnabled = true;
    bool m_TalkDisabledLookOnly = false;
    QString m_TalkTip;
};
