#include "player/osd/ActionHelper/AudioActionHelper.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/sMediaInfo.h"

AudioActionHelper::AudioActionHelper(QObject *parent, const sMediaInfo &mediaInfo)
    : QObject(parent), m_mediaInfo(mediaInfo)
{
}

void AudioActionHelper::SlotSyncAudioMute(bool mute)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Mute [%d] cam [%d]", mute, m_mediaInfo.cameraId);
}

void AudioActionHelper::SlotSyncAudioVolume(int volume)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Volume [%d] cam [%d]", volume, m_mediaInfo.cameraId);
}
