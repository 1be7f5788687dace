#pragma once
// The key under which the timeline groups its cameras in the day and month requests: the
// archiving task, camera group (always 0 in the timeline), recording server and mounted
// recording. Tokens compare field by field in this order, so a request lists its entries by
// archive, then server, then mount. The content map keys a token's cameras (ids on the
// recording server) to the channel indices that show each. Value types.

#include <QMap>
#include <QSet>

#include <tuple>

struct TlContentToken
{
    int archId = 0;
    int camGrpId = 0;
    int crvId = 0;
    int mountId = 0;

    bool operator<(const TlContentToken &o) const
    {
        return std::tie(archId, camGrpId, crvId, mountId) <
               std::tie(o.archId, o.camGrpId, o.crvId, o.mountId);
    }
    bool operator==(const TlContentToken &o) const
    {
        return archId == o.archId && camGrpId == o.camGrpId && crvId == o.crvId && mountId == o.mountId;
    }
};

// token -> camera id on the recording server -> channel indices showing that camera.
typedef QMap<TlContentToken, QMap<int, QSet<int>>> TlContentMap;
