#pragma once
// One speaker found on the local network by the speaker search: what the speaker editor takes
// from it (IpSpeakerPageMgr::SetSeachResult) to fill the information page.

#include <QString>

struct IpSpeakerSearchData
{
    QString ip;
    int port = 0;
    QString vendor;
    QString model;
};
