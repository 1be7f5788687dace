#pragma once
// A demuxer of type T opened over bytes in memory, as the factory would open it over a file:
// a player state, a seekable memory access, the cached stream, and the result of Open.

#include <QByteArray>

#include "MemoryAccess.h"
#include "media/GlobalInfoBase.h"
#include "media/access/StreamVlc.h"

template <typename T>
struct OpenedDemux
{
    explicit OpenedDemux(const QByteArray &bytes)
        : info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK),
          access(bytes, ACCESS_CAP_SEEK, &info),
          stream(&info),
          demux(&info)
    {
        access.Open(QString());
        stream.Open(&access);
        result = demux.Open(&stream);
    }
    // Members are released in reverse order: the demuxer before the stream and the access.
    GlobalInfoBase info;
    MemoryAccess access;
    StreamVlc stream;
    T demux;
    int result;
};
