#pragma once
// One speaker found on the local network by the speaker search (IpSpeakerSearcher): what the
// speaker editor takes from it (IpSpeakerPageMgr::SetSeachResult) to fill the information page.
// The MAC address is shown in the search window but not handed on. A port of -1 is none.

#include <QMetaType>
#include <QString>

struct IpSpeakerSearchData
{
    QString ip;
    int port = -1;
    QString vendor;
    QString model;
    QString mac;
};

Q_DECLARE_METATYPE(IpSpeakerSearchData)
