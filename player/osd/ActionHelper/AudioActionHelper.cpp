/*
 * Collects mute and volume changes in m_pending and sends them together once the timer runs out.
 * Each change restarts the timer; SlotSendAudioStatus then empties m_pending into a request, and
 * SendBack takes the answer. The saved values move only on success or through SetSavedAudio, so a
 * failure can report what to go back to.
 */
#include "player/osd/ActionHelper/AudioActionHelper.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/sMediaInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

// The media description is held by reference and must outlive this object, whose destructor may
// still read the camera id from it.
AudioActionHelper::AudioActionHelper(QObject *parent, const sMediaInfo &mediaInfo)
    : QObject(parent), m_mediaInfo(mediaInfo), m_pending(Json::objectValue)
{
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(kSendDelayMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &AudioActionHelper::SlotSendAudioStatus);
}

AudioActionHelper::~AudioActionHelper()
{
    if (m_sendTimer.isActive()) {
        m_sendTimer.stop();
        SlotSendAudioStatus();
    }
}

void AudioActionHelper::SetSavedAudio(bool mute, int volume)
{
    if (IsSaving()) {
        return;
    }
    m_savedMute = mute;
    m_savedVolume = volume;
}

void AudioActionHelper::SlotSyncAudioMute(bool mute)
{
    m_pending["mute"] = mute;
    // Starting a running timer begins the delay anew: changes at 0, 200 and 400 ms go out together
    // at 900 ms.
    m_sendTimer.start();
}

void AudioActionHelper::SlotSyncAudioVolume(int volume)
{
    m_pending["volume"] = volume;
    m_sendTimer.start();
}

void AudioActionHelper::SlotSendAudioStatus()
{
    if (m_pending.empty()) {
        return;
    }
    // A setting that was not changed is logged as 0 here, but its key is absent from the request.
    const int mute = JsonIn(m_pending, "mute", false) ? 1 : 0;
    const int volume = JsonIn(m_pending, "volume", 0);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "Sending Audio Status: CamId = [%d], Mute = [%d], Volume = [%d]",
             m_mediaInfo.cameraId, mute, volume);
    Json::Value params = m_pending;
    params["camId"] = m_mediaInfo.cameraId;
    // Emptied before sending, so that later changes form a new batch.
    m_pending = Json::Value(Json::objectValue);
    // The callback's target may be going (a player closing within the delay): the request is
    // sent all the same, its answer is then dropped.
    const int reqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("SetParameter"), 8, m_mediaInfo.serverId,
                   params,
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<AudioActionHelper>(this, &AudioActionHelper::SendBack)));
    if (reqId > 0) {
        ++m_inFlight;
    }
}

void AudioActionHelper::SendBack(bool success, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible>)
{
    m_inFlight = qMax(0, m_inFlight - 1);
    if (success) {
        // A key missing from the parameters keeps its saved value, so a change of mute alone
        // leaves the volume as it was.
        m_savedMute = JsonIn(params, "mute", m_savedMute);
        m_savedVolume = JsonIn(params, "volume", m_savedVolume);
        emit SigAudioSaved();
        return;
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Saving audio of cam [%d] failed, code [%d]", m_mediaInfo.cameraId,
             GetErrorCodeInt(data));
    // With volume 40 saved, a failed change to 70 reports 40.
    emit SigAudioSaveFailed(m_savedMute, m_savedVolume, GetErrorMsg(data));
}
