#pragma once
// The processor that zooms the picture digitally and pans the zoomed picture. A wheel notch
// (|delta| >= 120) asks the player for one zoom level more or less and is accepted (a smaller
// step is accepted and ignored). The player reports every new level: while zoomed this processor
// shows the reset-zoom button and holds the control right, so a left drag moves the zoomed window
// against the drag; at the unzoomed level it hides the button and gives the right up. The
// joystick pans from the panel centre, one step per vector. Priority low. GUI thread.

#include <QPoint>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdDigitalZoomProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    explicit BorvOsdDigitalZoomProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

    int GetZoomLevel() const { return m_zoomLevel; }
    QPoint GetLastDragPoint() const { return m_lastPoint; }
    // The joystick's zoom.
    void Zoom(bool zoomIn);
    void SendZoomInOutRequest(int delta);
    void SendZoomDragRequest(QPoint point);
    // (0, 0) ends a joystick pan; the next vector starts again from the panel centre.
    void JoystickMoveRequest(QPoint vector);
    void ChangeCursorType(bool pressed);

public slots:
    void SlotAfterDigitalZoom(int level);

signals:
    void SigZoomRequest(bool zoomIn);
    void SigMoveZoomRect(QPoint delta);

private:
    int m_zoomLevel = 4;
    QPoint m_lastPoint{-1, -1};
};
