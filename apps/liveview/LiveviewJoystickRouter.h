#pragma once
// The joystick in the live view window: while the window has the focus the joystick controller
// routes the stick and the buttons here. The stick moves the focus among the cells, once per
// deflection (latched LiveviewWidget::kJoystickAxisMs, a centred stick releases the latch); in
// PTZ mode the controller drives the focused cell's PTZ instead, and the focus frame says so. The
// buttons switch the focused cell's PTZ mode, one-screen mode, the information bar, the fixed
// ratio and full screen, and choose a preset, a patrol, a digital output (switched once its state
// is known) or an audio pattern, opening their panel. GUI thread only.

#include <QList>
#include <QObject>
#include <QTimer>

#include "apps/joystick/JoystickController.h"

class LiveviewAudioOutPanel;
class LiveviewOutputPanel;
class LiveviewPatrolPanel;
class LiveviewWidget;

class LiveviewJoystickRouter : public QObject
{
    Q_OBJECT
public:
    LiveviewJoystickRouter(LiveviewWidget *window, LiveviewPatrolPanel *patrol, LiveviewOutputPanel *outputs,
                           LiveviewAudioOutPanel *audio);

    // The cell at `idx` becomes the controller's, in PTZ mode or not; Remove takes it away.
    void SetView(int idx, bool ptzMode);
    void RemoveView(int idx);
    void OnAxis(const QList<int> &axis);
    void OnButton(JOYSTICK_SETTING_ITEM option, int subOption);
    bool IsPtzMode() const { return m_PtzMode; }
    // A reset of the window: the next taker starts out of PTZ mode.
    void ResetPtzMode() { m_PtzMode = false; }
    QTimer *AxisTimer() { return &m_AxisTimer; }

private:
    LiveviewWidget *m_Window;
    LiveviewPatrolPanel *m_Patrol;
    LiveviewOutputPanel *m_Outputs;
    LiveviewAudioOutPanel *m_Audio;
    QTimer m_AxisTimer;
    bool m_PtzMode = false;
};
