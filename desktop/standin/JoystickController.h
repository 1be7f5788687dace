#pragma once
// Stand-in: the joystick controller. Replaced by the joystick control layer's controller; until
// then the plug state comes from JoystickLink, and the stick and button actions come only from
// whoever calls HandleAxis and HandleButton (tests, the gallery).
//
// Routing: one app window at a time gets the actions (SetActiveWindow with its slot texts, as
// SLOT() makes them; the previous window is detached). Stick moves reach the window only while
// PTZ mode is off; in PTZ mode they belong to the target cell's PTZ, which the control layer
// drives. The target cell (SetActiveView) shows its joystick indicator while PTZ mode is on and
// a joystick is plugged; a cell that stops being the target hides it. Cells are reached through
// their invokable ShowJoyStickIndicator(bool), as the cells live in a layer above.
//
// Buttons carry the action the user bound to them (JOYSTICK_SETTING_ITEM) and a sub-option;
// GetAudioPatternFromIndex names the audio source bound to an audio-output action (index 0 the
// microphone, the others the patterns set with SetAudioPatterns). GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "desktop/JoystickLink.h"
#include "desktop/standin/StandInSingleton.h"
#include "store/AudioSourceInfo.h"

// The actions a joystick button can be bound to, in the order of the joystick settings' list.
enum JOYSTICK_SETTING_ITEM
{
    JOYSTICK_NO_ACTION = 0,
    JOYSTICK_PTZ_CONTROL = 1,
    JOYSTICK_SETTING = 2,
    JOYSTICK_SINGLE_MULTI_LAYOUT = 3,
    JOYSTICK_SNAPSHOT = 4,
    JOYSTICK_HOME = 5,
    JOYSTICK_SHOW_HIDE_INFO = 6,
    JOYSTICK_FIX_ASPECT_RATIO = 7,
    JOYSTICK_FULL_SCREEN = 8,
    JOYSTICK_MANUAL_RECORDING = 9,
    JOYSTICK_PAUSE_RESUME = 10,
    JOYSTICK_PRESET = 11,
    JOYSTICK_PATROL = 12,
    JOYSTICK_AUTO_PAN = 13,
    JOYSTICK_OBJECT_TRACKING = 14,
    JOYSTICK_DIGITAL_OUTPUT = 15,
    JOYSTICK_AUDIO_OUTPUT = 16,
};

class JoystickController : public QObject, public StandInSingleton<JoystickController>
{
    Q_OBJECT
    friend class StandInSingleton<JoystickController>;

public:
    static bool IsJoystickPlugged() { return JoystickLink::GetInstance()->IsJoystickPlugged(); }

    // ---- the window that gets the actions ----
    void SetActiveWindow(QObject *window, const char *axisSlot, const char *buttonSlot)
    {
        if (m_window) {
            disconnect(this, nullptr, m_window, nullptr);
        }
        m_window = window;
        if (window) {
            connect(this, SIGNAL(SigAxisAction(QList<int>)), window, axisSlot);
            connect(this, SIGNAL(SigButtonAction(JOYSTICK_SETTING_ITEM, int)), window, buttonSlot);
        }
    }
    void RemoveActiveWindow(QObject *window)
    {
        if (window && window == m_window) {
            disconnect(this, nullptr, window, nullptr);
            m_window = nullptr;
        }
    }
    QObject *GetActiveWindow() const { return m_window; }

    // ---- the target cell ----
    void SetActiveView(QWidget *view, bool ptzMode)
    {
        if (m_active && m_active != view) {
            ShowIndicator(m_active, false);
        }
        m_active = view;
        m_ptzMode = view && ptzMode;
        if (view) {
            ShowIndicator(view, m_ptzMode && IsJoystickPlugged());
        }
    }
    // Shows the target's indicator again (a joystick was plugged, the cell's player restarted).
    void ReloadActiveView(QWidget *view)
    {
        if (view && view == m_active) {
            SetActiveView(view, m_ptzMode);
        }
    }
    void RemoveActiveView(QWidget *view)
    {
        if (view && view == m_active) {
            ShowIndicator(view, false);
            m_active = nullptr;
            m_ptzMode = false;
        }
    }
    QWidget *GetActiveView() const { return m_active; }
    bool IsPtzMode() const { return m_ptzMode; }

    // ---- what the device reports ----
    void HandleAxis(const QList<int> &axis)
    {
        if (!m_ptzMode) {
            emit SigAxisAction(axis);
        }
    }
    void HandleButton(JOYSTICK_SETTING_ITEM option, int subOption) { emit SigButtonAction(option, subOption); }

    // The audio source of an audio-output action: index 0 the microphone, index n the n-th
    // bound pattern; an invalid value for an index nothing is bound to.
    QVariant GetAudioPatternFromIndex(int index) const
    {
        if (index == 0) {
            return QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_MICROPHONE, 0));
        }
        if (index > 0 && index <= m_patterns.size()) {
            return QVariant::fromValue(m_patterns.at(index - 1));
        }
        return QVariant();
    }
    void SetAudioPatterns(const QList<AudioSourceInfo> &patterns) { m_patterns = patterns; }

signals:
    void SigAxisAction(QList<int> axis);
    void SigButtonAction(JOYSTICK_SETTING_ITEM option, int subOption);
    void SigToggleFullScreen(bool on);

private:
    JoystickController() = default;

    static void ShowIndicator(QWidget *view, bool show)
    {
        QMetaObject::invokeMethod(view, "ShowJoyStickIndicator", Q_ARG(bool, show));
    }

    QPointer<QObject> m_window;
    QPointer<QWidget> m_active;
    bool m_ptzMode = false;
    QList<AudioSourceInfo> m_patterns;
};
