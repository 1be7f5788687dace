#pragma once
// The processor that steers a PTZ camera by pressing and dragging on the video. The cursor's
// place relative to the panel centre chooses a direction sector (shown by the cursor); a press
// starts a move that way, moving the pressed cursor into another sector turns the move, and the
// release stops it (and a running auto pan). Start requests leave at most one per 500 ms; a
// direction passed over meanwhile is sent when that pause ends, if the camera moves continuously.
// In live views a click waits 200 ms, so that a double-click on the video (which switches the
// layout) never moves the camera. The capability record is read live from the panel's media
// description. A press without a sector (a camera without direction control, or the exact centre)
// asks for no move; a release over the centre stops the move that runs. Priority normal. GUI
// thread.

#include <QPoint>
#include <QTimer>

#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdProcessorBase.h"

struct LensPtzCap;

class BorvOsdPtzProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    static constexpr int kClickDelayMs = 200;
    static constexpr int kNewDirectionMs = 500;

    // cap points into the panel's media description; delayedClick is the view's live flag.
    BorvOsdPtzProcessor(BorvOsdPanel *panel, const LensPtzCap *cap, bool delayedClick);
    ~BorvOsdPtzProcessor() override;

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;
    void ChangeCursorType(bool pressed);

    int GetDirectionCount() const;
    LMX_PTZ_TYPE GetCurrentDirection() const { return m_curDir; }
    bool IsPressed() const { return m_pressed; }
    QTimer *GetPressTimer() { return &m_pressTimer; }
    QTimer *GetReleaseTimer() { return &m_releaseTimer; }
    QTimer *GetNewDirTimer() { return &m_newDirTimer; }

public slots:
    void SlotResetPanel();
    void SlotPendingPress();
    void SlotPendingRelease();
    void SlotStartNewDirContPtz();

signals:
    void SigPtzRequest(LMX_PTZ_TYPE type, bool start);
    void SigAutoPanRequest(bool start);

private:
    void UpdateCursorDir(QPoint point);
    void SendPtzRequest(bool start);
    void HandlePressEvent(QPoint point);
    void HandleReleaseEvent(QPoint point);
    void HandleDblClickEvent(QPoint point);
    void DoPressEvent(QPoint point);
    void DoReleaseEvent(QPoint point);
    CURSOR_TYPE DirCursor(bool pressed) const;

    const LensPtzCap *m_cap;
    bool m_delayedClick;
    bool m_pressPending = false;
    bool m_pressed = false;
    LMX_PTZ_TYPE m_curDir = LMX_PTZ_NONE;
    LMX_PTZ_TYPE m_lastSentDir = LMX_PTZ_NONE;
    LMX_PTZ_TYPE m_movingDir = LMX_PTZ_NONE;  // the sector of the move that runs
    QPoint m_pendingPress;
    QPoint m_pendingRelease;
    QTimer m_pressTimer;
    QTimer m_releaseTimer;
    QTimer m_newDirTimer;
};
