/*
 * Builds the address and cookie from which a player opens a live or recorded stream, and writes
 * them into the sMediaInfo it is given. SetLiveviewPath and SetPlaybackPath choose the kind of
 * path and log it; SetWebSocketPath and SetWebApiPath fill in the request. IsRelayed shapes them
 * throughout: a relayed stream is asked of server 0, with ids or a server number that point to the
 * real source, while a direct one goes to the item's own server.
 */
#include "player/PlayerStreamPath.h"

#include <QUrl>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/LvStmKeyList.h"
#include "store/PrivUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "webapi/BorvWebApi.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebSocketUtils.h"

namespace PlayerStreamPathFile {

// A web-API live stream request of the item's profile, but for the device and its kind.
Json::Value LiveSourceParams(const sMediaInfo &info)
{
    Json::Value params(Json::objectValue);
    params["api"] = "BORV.Vantory.Player.LiveviewSrc";
    params["method"] = "Play";
    params["version"] = 1;
    params["archId"] = info.archId;
    params["profileType"] = static_cast<int>(info.streamInfo.profile);
    return params;
}

}  // namespace PlayerStreamPathFile

bool PlayerStreamPath::IsRelayed(const sMediaInfo &info)
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    // An item of server 0 is not relayed, whatever the setting, and neither is one read before
    // CMSInfo exists.
    return info.serverId != 0 && cms && cms->IsVideoRelayEnabled();
}

int PlayerStreamPath::TargetServerId(const sMediaInfo &info)
{
    return IsRelayed(info) ? 0 : info.serverId;
}

bool PlayerStreamPath::IsRtspMulticast(const sMediaInfo &info)
{
    const LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    const CMSInfo *cms = CMSInfo::GetInstance();
    // The bracket is IsRelayed negated: a relayed stream cannot use multicast. The key list must
    // be ready because the path is built with a key from it.
    return keys && keys->IsReady() && info.lvInfo.multicast &&
           (info.serverId == 0 || !cms || !cms->IsVideoRelayEnabled());
}

void PlayerStreamPath::SetLiveviewPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode)
{
    const bool relay = IsRelayed(info);
    const int target = TargetServerId(info);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    bool multicastPath = false;
    // Tested first, so an IP speaker gets a web-API path even when multicast or websocket is set.
    if (info.itemType == LAYOUT_ITEM_IPSPEAKER) {
        Json::Value params = PlayerStreamPathFile::LiveSourceParams(info);
        const bool onlyAudio = SpeakerUtils::IsOnlyPlayAdoFromSpeaker(info);
        // The speaker has one id for the relaying server and another for its own; the request must
        // carry the one its target knows.
        const int speakerId = relay ? info.lvInfo.speakerId : info.lvInfo.speakerIdOnRec;
        if (onlyAudio) {
            params["camera"] = speakerId;
            params["itemType"] = static_cast<int>(LAYOUT_ITEM_IPSPEAKER);
        } else {
            // The same holds for the camera: the id on the host is used when relayed, and is 0
            // when there is no source list.
            const int camOnHost = sources ? sources->GetCamIdOnHost(info.serverId, info.cameraId) : 0;
            params["camera"] = relay ? camOnHost : info.cameraId;
            params["itemType"] = 0;
            // The speaker is named beside the camera only in pair mode 0; otherwise the request is
            // for the camera alone.
            if (info.lvInfo.pairSpeakerMode == 0) {
                params["pairSpeakerId"] = speakerId;
            }
        }
        // Written back so that the item records which of the two requests was made.
        info.lvInfo.speakerOnly = onlyAudio;
        info.path = BorvWebApi::GetSchemeAuthorityPath(target) + QLatin1Char('?') +
                    QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(params)));
        info.cookie = GetCookie(target);
    } else if (IsRtspMulticast(info)) {
        const LvStmKeyList *keys = GlobalStore::GetStmKeyList();
        const QString key = keys ? keys->GetStmKey(info.serverId, info.cameraId) : QString();
        // This branch is never relayed, so the item's own server is addressed directly.
        const QString ip = WebApiContext::GetServerInfo(info.serverId).GetIp();
        const int profileType = info.streamInfo.profile;
        const QString suffix = profileType == CAM_PROFILE_HIGH  ? QStringLiteral("_high")
                               : profileType == CAM_PROFILE_LOW ? QStringLiteral("_low")
                                                                : QStringLiteral("_medium");
        // The key stands in the user-info part of the URL, and must stay there: that is the part
        // the logging below strips. The arguments go into one arg call, which fills the places in
        // one pass, so a percent sign inside the key is not taken for a placeholder.
        info.path = QStringLiteral("rtsp://borv:%1@%2:554/Sms=%3%4.multicast")
                        .arg(key, ip, QString::number(info.cameraId), suffix);
        multicastPath = true;
    } else if (info.websocket) {
        // The mode is fixed here because SetWebSocketPath takes whatever is not live view for
        // playback.
        SetWebSocketPath(info, MEDIA_PLAYER_MODE_LIVEVIEW);
    } else {
        SetWebApiPath(info, mode);
    }
    // The stream key of a multicast path is a credential: it never reaches the journal.
    const QString logged = multicastPath ? QUrl(info.path).toString(QUrl::RemoveUserInfo) : info.path;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO,
             "blStreamFromCam = [%d], blEnableMulticast = [%d], VideoType = [%d], strPath = [%s]",
             info.lvInfo.liveFromCam, info.lvInfo.multicast, static_cast<int>(info.videoType),
             logged.toUtf8().constData());
}

void PlayerStreamPath::SetPlaybackPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode)
{
    // A standalone recording without an archive is opened as a file, by folder and name; no server
    // is asked and the cookie is left as it was.
    if (info.archId <= 0 && PrivUtils::IsLmxStandaloneMode()) {
        info.path = QStringLiteral("%1/%2").arg(info.recInfo.folder, info.recInfo.fileName);
    } else if (info.websocket) {
        SetWebSocketPath(info, MEDIA_PLAYER_MODE_PLAYBACK);
    } else {
        SetWebApiPath(info, mode);
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "VideoType = [%d] strPath = [%s]",
             static_cast<int>(info.videoType), info.path.toUtf8().constData());
}

void PlayerStreamPath::SetWebSocketPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode)
{
    const bool relay = IsRelayed(info);
    const int target = TargetServerId(info);
    Json::Value params(Json::objectValue);
    if (mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
        // The camera keeps the id of its own server, so crvId must name that server when the
        // request goes through the relay; 0 stands for a direct request.
        params["crvId"] = relay ? info.serverId : 0;
        params["id"] = info.cameraId;
        params["devType"] = 1;
        params["profile"] = static_cast<int>(info.streamInfo.profile);
        params["stmSrc"] = 0;
        params["blAudio"] = true;
    } else {
        // Added in 64 bits, then cut to whole seconds: an offset of 90000 ms and a seek of 5500 ms
        // give 95.
        const int start = static_cast<int>((static_cast<qint64>(info.recInfo.offsetMs) + info.recInfo.seekMs) / 1000);
        params["recEvtType"] = info.recInfo.recEvtType;
        params["mountId"] = info.mountId;
        params["id"] = info.recInfo.recordingId;
        params["archId"] = info.archId;
        params["stmSrc"] = 1;
        params["blAudio"] = true;
        params["crvId"] = relay ? info.serverId : 0;
        params["reverse"] = info.reverse;
        params["start"] = start;
        // Sent for forward play only, with the same second as the start.
        if (!info.reverse) {
            params["flushTo"] = start;
        }
    }
    // The method is appended by hand after the encoded parameters, so it is not part of the params
    // object.
    info.path = WebSocketUtils::GetSchemeIpPath(target) + QStringLiteral("/vtry_webstream_task/?") +
                QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(params))) +
                QStringLiteral("&method=MixStream");
    info.cookie = GetCookie(target);
}

// A mode that is neither live view nor playback leaves the parameters empty, and the path then
// ends at the question mark.
void PlayerStreamPath::SetWebApiPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode)
{
    const bool relay = IsRelayed(info);
    const int target = TargetServerId(info);
    Json::Value params(Json::objectValue);
    if (mode == MEDIA_PLAYER_MODE_LIVEVIEW) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        params = PlayerStreamPathFile::LiveSourceParams(info);
        // Unlike the websocket request, this one carries no server number when relayed, so the
        // camera's id is translated to the host's; without a source list it is 0.
        params["camera"] =
            relay ? (sources ? sources->GetDevIdOnHost(info.serverId, info.cameraId, 1) : 0) : info.cameraId;
        params["itemType"] = 0;
    } else if (mode == MEDIA_PLAYER_MODE_PLAYBACK) {
        params["api"] = "BORV.Vantory.Stream";
        params["method"] = "EventStream";
        params["version"] = 1;
        params["recEvtType"] = info.recInfo.recEvtType;
        params["mountId"] = info.mountId;
        params["eventId"] = std::to_string(info.recInfo.recordingId);
        params["archId"] = info.archId;
        params["writeHeader"] = 0;
        // The whole playback request is passed through GetRedirectParam, so its fields must be
        // complete by now. The isEventStream mark is added afterwards, to the request that
        // results.
        if (relay) {
            params = BorvWebApi::GetRedirectParam(info.serverId, params);
            params["isEventStream"] = true;
        }
    }
    QString path = BorvWebApi::GetSchemeAuthorityPath(target) + QLatin1Char('?');
    if (!params.empty()) {
        path += QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(params)));
    }
    info.path = path;
    // Taken for the target, not for the item's server, so that it matches the server the path
    // leads to.
    info.cookie = GetCookie(target);
}
