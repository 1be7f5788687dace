#pragma once
// Live modes, advanced live view, multicast and buffering of a camera.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamLiveviewInfo
{
public:
    int liveMode = 0;
    int mobileLiveMode = 0;
    bool enableAdvLive = false;
    bool advLiveTrigAuto = false;
    QString advLiveTrigEvt = QStringLiteral("1111001");
    bool advLiveTrigSingle = false;
    int advLiveMinDuration = 10;
    bool enableMulticast = false;
    QString multicastGrpAddr;
    QString multicastVideoPort;  // number texts
    QString multicastAudioPort;
    int rtspPathTimeout = 0;
    bool enableLiveBuffering = false;
    int liveBufferingSec = 1;
};
