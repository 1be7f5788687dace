#pragma once
// The path and cookie a player cell's engine opens, written into the cell's media information
// before every play: for a live view the IP speaker's stream, RTSP multicast (once the stream
// keys are in and the video is not relayed), the websocket stream or the web-API live stream;
// for a recording the local file of a standalone client, the websocket stream or the web-API
// event stream. Video of a recording server goes through the host when the central management
// relays it (the host's address, the camera's id on the host, a redirect wrapper).
// The path is journalled once written; a multicast path's stream key, a credential, never is.
// Static members only; GUI thread (they read the source list and the server stores).

#include "media/MediaDefs.h"
#include "store/sMediaInfo.h"

class PlayerStreamPath
{
public:
    // The item is on a recording server and the central management relays its video.
    static bool IsRelayed(const sMediaInfo &info);
    // The server the request goes to: the host (0) when relayed.
    static int TargetServerId(const sMediaInfo &info);
    // The stream keys are in, the item asks for multicast and its video is not relayed.
    static bool IsRtspMulticast(const sMediaInfo &info);
    // The live path; `mode` is the player's (the web-API live stream of a player in another
    // mode asks for nothing). An IP speaker's item also learns whether it plays sound only.
    static void SetLiveviewPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode);
    static void SetPlaybackPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode);

private:
    static void SetWebSocketPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode);
    static void SetWebApiPath(sMediaInfo &info, MEDIA_PLAYER_MODE mode);
};
