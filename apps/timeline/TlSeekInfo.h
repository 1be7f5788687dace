#pragma once
// The seek target of one timeline channel: a time (UTC seconds) and whether a time that falls in
// a gap may move on to the nearest recording in play direction (false: only a recording that
// covers the time counts). A value type.

#include <QtGlobal>

struct TlSeekInfo
{
    qint64 seekTime = 0;
    bool allowJump = false;

    bool operator==(const TlSeekInfo &o) const { return seekTime == o.seekTime && allowJump == o.allowJump; }
};
