#include "player/osd/ActionHelper/OsdActionHelper.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/sMediaInfo.h"

OsdActionHelper::OsdActionHelper(QObject *parent, const sMediaInfo &mediaInfo)
    : QObject(parent), m_mediaInfo(mediaInfo)
{
}

void OsdActionHelper::SlotStartManualRecording(bool start)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Manual recording [%d] cam [%d] not sent", start,
             m_mediaInfo.cameraId);
    emit SigNotAvailable(OSD_BTN_MANUAL_REC);
}

void OsdActionHelper::SlotSendSpeedDry()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Speed dry cam [%d] not sent", m_mediaInfo.cameraId);
    emit SigNotAvailable(OSD_BTN_SPEED_DRY);
}

void OsdActionHelper::SlotSendWiper(bool on)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Wiper [%d] cam [%d] not sent", on, m_mediaInfo.cameraId);
    emit SigNotAvailable(OSD_BTN_WIPER);
}

void OsdActionHelper::SlotSendLed(int on)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "LED [%d] cam [%d] not sent", on, m_mediaInfo.cameraId);
    emit SigNotAvailable(OSD_BTN_LED);
}
