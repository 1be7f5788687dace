#pragma once
// The PTZ of the live view window's focused cell, as the PTZ pad and the guard panel drive it:
// a pad button starts a move or zoom of the focused cell's camera and its release ends the last
// one, the home button sends it home; a preset chosen in the guard panel moves the focused cell's
// camera there, a patrol starts on the focused channel's camera. Without a focused cell, or a
// cell without PTZ control, nothing is sent. GUI thread only.

#include <QObject>

#include "player/osd/ActionHelper/PtzActionHelper.h"

class LiveviewWidget;

class LiveviewPtzControl : public QObject
{
    Q_OBJECT
public:
    explicit LiveviewPtzControl(LiveviewWidget *window);

    void Act(LMX_PTZ_TYPE type, bool start);
    void Press(int button) { Act(static_cast<LMX_PTZ_TYPE>(button), true); }
    void Release() { Act(m_LastType, false); }
    void Home() { Act(LMX_PTZ_HOME, false); }
    // The focused channel's preset or patrol at `idx` of its lists.
    void GoToPreset(int idx);
    void StartPatrol(int idx);

private:
    // The PTZ control of the cell at the window's focus index, and of the grid's focused cell.
    PtzActionHelper *FocusedControl() const;
    PtzActionHelper *GridFocusControl() const;

    LiveviewWidget *m_Window;
    LMX_PTZ_TYPE m_LastType = LMX_PTZ_NONE;
};
