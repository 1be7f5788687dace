#include "player/osd/ActionHelper/PtzActionHelper.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/sMediaInfo.h"

PtzActionHelper::PtzActionHelper(QObject *parent, const sMediaInfo &mediaInfo)
    : QObject(parent), m_mediaInfo(mediaInfo)
{
}

void PtzActionHelper::SlotSendPtzReq(LMX_PTZ_TYPE type, bool start)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG, "PTZ [%d] start [%d] cam [%d]", static_cast<int>(type), start,
             m_mediaInfo.cameraId);
}

void PtzActionHelper::SlotSendPtzHome()
{
    SlotSendPtzReq(LMX_PTZ_HOME, true);
}

void PtzActionHelper::SlotSendPtzZoom(bool zoomIn, bool start)
{
    SlotSendPtzReq(zoomIn ? LMX_PTZ_ZOOM_IN : LMX_PTZ_ZOOM_OUT, start);
}

void PtzActionHelper::SlotSendPtzFocus(bool focusIn, bool start)
{
    SlotSendPtzReq(focusIn ? LMX_PTZ_FOCUS_IN : LMX_PTZ_FOCUS_OUT, start);
}

void PtzActionHelper::SlotSendPtzIris(bool irisIn, bool start)
{
    SlotSendPtzReq(irisIn ? LMX_PTZ_IRIS_IN : LMX_PTZ_IRIS_OUT, start);
}

void PtzActionHelper::SlotSendPtzAutoFocus()
{
    SlotSendPtzReq(LMX_PTZ_AUTO_FOCUS, true);
}

void PtzActionHelper::SlotSendPtzAutoPan(bool start)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG, "Auto pan start [%d] cam [%d]", start, m_mediaInfo.cameraId);
}

void PtzActionHelper::SlotSendPtzObjTracking(bool start)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG, "Object tracking start [%d] cam [%d]", start, m_mediaInfo.cameraId);
}

void PtzActionHelper::SlotSendPtzAbsPos(QPoint pos)
{
    VTRY_LOG(LOG_CATEG_PTZ, LOG_LEVEL_DEBUG, "Absolute position (%d, %d) cam [%d]", pos.x(), pos.y(),
             m_mediaInfo.cameraId);
}
