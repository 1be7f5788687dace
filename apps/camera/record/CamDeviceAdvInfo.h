#pragma once
// RTSP, key frames and the PTZ switch of a camera.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamDeviceAdvInfo
{
public:
    QString rtspProtocol;  // display text
    int rtspKeepAlive = 0;
    bool applyCodecOptimization = false;
    QString codecOptimization;
    bool applyKeyFrameInterval = false;
    int keyFrameInterval = 0;
    int lastKeyFrameInterval = -1;
    bool dynamicGop = false;
    bool dynamicFps = false;
    bool enablePtzControl = true;
    int extraDataSrc = 0;
};
