#pragma once
// The processor that zooms a PTZ camera optically with the wheel: one notch (|delta| >= 120) is
// one short zoom move (a start and at once a stop), after which further notches are ignored for
// a second; the control panel shows the wait cursor until the zoom request is answered. The
// wheel event is accepted even while suppressed, so the wheel chain stops here whenever this
// processor is enabled. The joystick holds a zoom running between its start and stop. Priority
// low. GUI thread.

#include <QTimer>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdOpticalZoomProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    static constexpr int kWheelPauseMs = 1000;

    explicit BorvOsdOpticalZoomProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

    void Zoom(bool zoomIn, bool fromWheel);
    void ZoomJoystick(bool zoomIn, bool start);
    QTimer *GetZoomTimer() { return &m_zoomTimer; }

public slots:
    void SlotResetPanel();

signals:
    void SigZoom(bool zoomIn, bool start);

private:
    QTimer m_zoomTimer;
    bool m_joystickZoom = false;
};
