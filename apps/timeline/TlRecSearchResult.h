#pragma once
// What the timeline's recording search finds at a time: the index of the recording that covers
// it (-1 none), the index of the next recording in play direction (-1 none) and the position of
// the time inside the current recording's file in milliseconds (never negative; 0 without a
// current recording). A value type.

#include <QtGlobal>

struct TlRecSearchResult
{
    int curIndex = -1;
    int nextIndex = -1;
    qint64 offsetMs = 0;

    bool operator==(const TlRecSearchResult &o) const
    {
        return curIndex == o.curIndex && nextIndex == o.nextIndex && offsetMs == o.offsetMs;
    }
};
