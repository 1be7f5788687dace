#pragma once
// A position the smart-search window seeks to: a time (UTC seconds) and whether a time between
// two recordings may land on the start of the next one. A value record.

#include <QtGlobal>

struct SSSeekInfo
{
    qint64 time = 0;
    bool jump = false;
};
