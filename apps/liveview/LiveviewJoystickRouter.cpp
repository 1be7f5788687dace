/*
 * Turns joystick input into actions of the live view window: stick movements move the grid's
 * focus, and buttons switch the joystick's cell, press the window's own buttons or work the side
 * panels. Two pieces of state link the calls: m_PtzMode, which SetView stores and the select
 * button flips, and m_AxisTimer, whose running state holds back repeated focus moves.
 */
#include "apps/liveview/LiveviewJoystickRouter.h"

#include <QAbstractButton>

#include "apps/liveview/LiveviewAudioOutPanel.h"
#include "apps/liveview/LiveviewJoystickUtils.h"
#include "apps/liveview/LiveviewOutputPanel.h"
#include "apps/liveview/LiveviewPatrolPanel.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/JournalSender.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/view/BorvLiveviewView.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/selector/BorvTreeComboBox.h"

LiveviewJoystickRouter::LiveviewJoystickRouter(LiveviewWidget *window, LiveviewPatrolPanel *patrol,
                                               LiveviewOutputPanel *outputs, LiveviewAudioOutPanel *audio)
    : QObject(window), m_Window(window), m_Patrol(patrol), m_Outputs(outputs), m_Audio(audio)
{
    m_AxisTimer.setInterval(LiveviewWidget::kJoystickAxisMs);
    m_AxisTimer.setSingleShot(true);
}

void LiveviewJoystickRouter::SetView(int idx, bool ptzMode)
{
    const QList<BorvBaseView *> &views = m_Window->GetViews();
    if (idx < 0 || idx >= views.size()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Idx out of range");
        return;
    }
    for (BorvBaseView *view : views) {
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            live->ShowJoyStickIndicator(false);
        }
    }
    // Stored even when the cell below is no camera cell or there is no controller, and the focus
    // frame follows it too. An index out of range returns earlier and leaves the mode as it was.
    m_PtzMode = ptzMode;
    auto *live = qobject_cast<BorvLiveviewView *>(views[idx]);
    JoystickController *joystick = JoystickController::GetInstance();
    if (live && joystick) {
        joystick->SetActiveView(live, ptzMode);
    }
    if (BorvFocusWidget *frame = m_Window->GetPlayerLayoutPanel()->GetFocusFrame()) {
        frame->SetFocusType(ptzMode ? FOCUS_TYPE_JOYSTICK : FOCUS_TYPE_NORMAL);
    }
}

void LiveviewJoystickRouter::RemoveView(int idx)
{
    const QList<BorvBaseView *> &views = m_Window->GetViews();
    if (idx < 0 || idx >= views.size()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Idx out of range");
        return;
    }
    if (JoystickController *joystick = JoystickController::GetInstance()) {
        joystick->RemoveActiveView(qobject_cast<BorvLiveviewView *>(views[idx]));
    }
}

// The first tilt moves the focus and starts the timer; while it runs, further tilts are dropped,
// so a held stick steps at most once per kJoystickAxisMs. Centring the stick stops the timer, and
// the next tilt then moves at once. Values missing from axis read as 0.
void LiveviewJoystickRouter::OnAxis(const QList<int> &axis)
{
    const int x = axis.value(0);
    const int y = axis.value(1);
    if (m_AxisTimer.isActive()) {
        if (x == 0 && y == 0) {
            m_AxisTimer.stop();  // a centred stick releases the latch
        }
        return;
    }
    const QList<int> keys = LiveviewJoystickUtils::AxisKeys(x, y);
    if (keys.isEmpty()) {
        return;
    }
    for (int key : keys) {
        m_Window->GetPlayerLayoutPanel()->MoveFocus(key);
    }
    m_AxisTimer.start();
}

void LiveviewJoystickRouter::OnButton(JOYSTICK_SETTING_ITEM option, int subOption)
{
    switch (option) {
    case JOYSTICK_OPT_SELECT_CHANNEL:
        // Flips the mode on the focused cell; as SetView stores the new mode, the next press flips
        // it back.
        SetView(m_Window->GetFocusIdx(), !m_PtzMode);
        break;
    case JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH:
        m_Window->SlotSwitchOneScreenMode();
        break;
    case JOYSTICK_OPT_SHOW_HIDE_INFO:
        // click() acts like the user's own click, so a disabled button does nothing.
        m_Window->GetShowInfoBtn()->click();
        break;
    case JOYSTICK_OPT_FIX_ASPECT_RATIO_SWITCH:
        m_Window->GetFixRatioBtn()->click();
        break;
    case JOYSTICK_OPT_FULL_SCREEN_SWITCH:
        m_Window->GetFullScreenBtn()->click();
        break;
    case JOYSTICK_OPT_TO_PRESET: {
        m_Window->GetControlPanel()->SetCollapse(m_Patrol, false);
        BorvTreeComboBox *presets = m_Patrol->PresetBox();
        const int pos = LiveviewJoystickUtils::PresetPosition(presets->GetCurrentIndex(), presets->GetCount(), subOption);
        if (pos >= 0) {
            presets->SetCurrentIndex(pos);
        }
        break;
    }
    case JOYSTICK_OPT_TO_PATROL: {
        m_Window->GetControlPanel()->SetCollapse(m_Patrol, false);
        BorvTreeComboBox *patrols = m_Patrol->PatrolBox();
        // Patrol numbers start at 1, box positions at 0: with 4 patrols, 1 picks position 0, while
        // 0 and 5 give -1 and 4 and are ignored.
        const int pos = subOption - 1;
        if (pos >= 0 && pos < patrols->GetCount()) {
            patrols->SetCurrentIndex(pos);
        }
        break;
    }
    case JOYSTICK_OPT_DIGITAL_OUTPUT:
        m_Window->GetControlPanel()->SetCollapse(m_Outputs, false);
        // Outputs are counted from 1 on the joystick side as well, whereas the audio pattern below
        // is passed on unchanged.
        m_Outputs->ChooseAndSwitch(subOption - 1);
        break;
    case JOYSTICK_OPT_AUDIO_OUTPUT:
        m_Window->GetControlPanel()->SetCollapse(m_Audio, false);
        m_Audio->TalkPattern(subOption);
        break;
    default:
        break;  // the controller or the cell acts, or nothing does
    }
}
