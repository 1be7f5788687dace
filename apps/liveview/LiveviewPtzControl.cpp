/*
 * Looks up the PTZ helper of a focused cell anew for each request and passes the request on, or
 * drops it when the cell, its OSD panel or the helper is absent. Moves, zooms, home and presets
 * take the cell at the window's focus index, patrols the cell the grid reports as focused. No
 * pointer to a cell is kept, so a rebuild of the cells between two requests leaves nothing stale
 * here.
 */
#include "apps/liveview/LiveviewPtzControl.h"

#include "apps/liveview/LiveviewWidget.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"

LiveviewPtzControl::LiveviewPtzControl(LiveviewWidget *window) : QObject(window), m_Window(window)
{
}

PtzActionHelper *LiveviewPtzControl::FocusedControl() const
{
    const int focus = m_Window->GetFocusIdx();
    const QList<BorvBaseView *> &views = m_Window->GetViews();
    if (focus < 0 || focus >= views.size()) {
        return nullptr;
    }
    BorvOsdPanel *osd = views[focus]->GetOsdPanel();
    return osd ? osd->GetPtzControl() : nullptr;
}

PtzActionHelper *LiveviewPtzControl::GridFocusControl() const
{
    BorvBaseView *view = m_Window->GetPlayerLayoutPanel()->GetFocusView();
    BorvOsdPanel *osd = view ? view->GetOsdPanel() : nullptr;
    return osd ? osd->GetPtzControl() : nullptr;
}

void LiveviewPtzControl::Act(LMX_PTZ_TYPE type, bool start)
{
    // Stored before the lookup, so Release can repeat the type with start false: a press of zoom
    // in runs SlotSendPtzZoom(true, true), its release SlotSendPtzZoom(true, false).
    m_LastType = type;
    PtzActionHelper *ptz = FocusedControl();
    if (!ptz) {
        return;
    }
    if (type >= LMX_PTZ_DIR_FIRST && type <= LMX_PTZ_DIR_LAST) {
        ptz->SlotSendPtzReq(type, start, 0);
    } else if (type == LMX_PTZ_HOME) {
        ptz->SlotSendPtzHome();
    } else if (type == LMX_PTZ_ZOOM_IN) {
        ptz->SlotSendPtzZoom(true, start);
    } else if (type == LMX_PTZ_ZOOM_OUT) {
        ptz->SlotSendPtzZoom(false, start);
    }
}

void LiveviewPtzControl::GoToPreset(int idx)
{
    const int focus = m_Window->GetFocusIdx();
    const QList<int> &keys = m_Window->GetViewChnKeys();
    const LayoutChnConf &focused = m_Window->GetCurChnConf();
    if (focus < 0 || focus >= keys.size() || keys[focus] < 0) {
        return;
    }
    if (idx < 0 || idx >= focused.presetList.size()) {
        return;
    }
    // The ids come from the layout's entry for the cell, the preset list from the window's current
    // channel. idx is a position in that list; what is sent is the second member of the pair
    // there.
    const LayoutChnConf channel = m_Window->GetLayoutConf().channels.value(keys[focus]);
    if (PtzActionHelper *ptz = FocusedControl()) {
        ptz->LensPresetForLv(channel.serverId, channel.cameraId, focused.presetList[idx].second);
    }
}

void LiveviewPtzControl::StartPatrol(int idx)
{
    const LayoutChnConf &focused = m_Window->GetCurChnConf();
    if (idx < 0 || idx >= focused.patrolList.size()) {
        return;
    }
    if (PtzActionHelper *ptz = GridFocusControl()) {
        ptz->LensPatrol(focused.serverId, focused.cameraId, focused.patrolList[idx].second);
    }
}
