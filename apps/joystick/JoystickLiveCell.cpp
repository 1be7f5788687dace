#include "apps/joystick/JoystickLiveCell.h"

#include "player/BorvPlayer.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"
#include "player/osd/processor/BorvOsdOpticalZoomProcessor.h"
#include "player/view/BorvLiveviewView.h"

JoystickLiveCell::JoystickLiveCell(BorvLiveviewView *cell) : m_cell(cell)
{
}

QObject *JoystickLiveCell::Key() const
{
    return m_cell.data();
}

BorvOsdPanel *JoystickLiveCell::Osd() const
{
    BorvPlayer *player = m_cell ? m_cell->GetPlayer() : nullptr;
    return player ? player->GetOsdPanel() : nullptr;
}

QObject *JoystickLiveCell::PtzHelper() const
{
    BorvOsdPanel *osd = Osd();
    return osd ? osd->GetPtzControl() : nullptr;
}

LensPtzCap JoystickLiveCell::Capability() const
{
    return m_cell ? LensPtzCap(m_cell->GetCellMediaInfo()) : LensPtzCap();
}

bool JoystickLiveCell::IsOpticalZoomEnabled() const
{
    BorvOsdPanel *osd = Osd();
    return osd && osd->GetOpticalZoom() && osd->GetOpticalZoom()->IsEnabled();
}

bool JoystickLiveCell::IsDigitalZoomed() const
{
    BorvOsdPanel *osd = Osd();
    return osd && osd->IsDigitalZoomed();
}

void JoystickLiveCell::ZoomJoystick(bool zoomIn, bool start)
{
    BorvOsdPanel *osd = Osd();
    if (osd && osd->GetOpticalZoom()) {
        osd->GetOpticalZoom()->ZoomJoystick(zoomIn, start);
    }
}

void JoystickLiveCell::DigitalZoom(bool zoomIn)
{
    BorvOsdPanel *osd = Osd();
    if (osd && osd->GetDigitalZoom()) {
        osd->GetDigitalZoom()->Zoom(zoomIn);
    }
}
