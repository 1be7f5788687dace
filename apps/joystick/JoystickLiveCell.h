#pragma once
// A live-view cell as the joystick's PTZ processor sees it: its PTZ helper, the PTZ capability of
// its media description, and its optical and digital zoom processors. Holds the cell through a
// guarded pointer: once the cell is gone it has no helper, no capability and zooms nothing.
//
// Threads: GUI thread only.

#include <QPointer>

#include "apps/joystick/JoystickPtzProcessor.h"

class BorvLiveviewView;
class BorvOsdPanel;

class JoystickLiveCell : public JoystickPtzProcessor::View
{
public:
    explicit JoystickLiveCell(BorvLiveviewView *cell);

    QObject *Key() const override;
    QObject *PtzHelper() const override;
    LensPtzCap Capability() const override;
    bool IsOpticalZoomEnabled() const override;
    bool IsDigitalZoomed() const override;
    void ZoomJoystick(bool zoomIn, bool start) override;
    void DigitalZoom(bool zoomIn) override;

private:
    BorvOsdPanel *Osd() const;

    QPointer<BorvLiveviewView> m_cell;
};
