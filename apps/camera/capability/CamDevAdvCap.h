#pragma once
// What a camera model offers beyond the device: key frames, RTSP transport and keep-alive
// methods, codec optimisation and PTZ by stream. Filled by CameraCapInfo::ParseDevAdvCap; the
// RTSP lists are display texts, built again on every parse.
// A plain value; the constructor sets the defaults of a model the server told nothing about.

#include <QList>
#include <QString>
#include <QStringList>

#include "apps/camera/capability/PtzStreamCap.h"

class CamDevAdvCap
{
public:
    CamDevAdvCap();

    // " (Default)": follows the keep-alive method that the model uses by default.
    static QString DefaultMark();

    int keyFrameType = 0;
    bool blKeyFrameList = false;  // the key-frame interval is picked from keyFrameList
    int keyFrameMax = -1;
    int keyFrameMin = -1;
    QStringList keyFrameList;
    bool hasDynamicGop = false;
    bool hasDynamicFps = false;
    QString defRtspProtocol;   // display text; empty when the model names none
    QString defRtspKeepAlive;  // display text with the default mark
    QString defCodecOptimization;
    QStringList rtspProtocolList;   // in the order of rtspProtocolOrder
    QStringList rtspKeepAliveList;  // by method number: Off, OPTIONS, GET_PARAMETER
    QStringList codecOptimizationCap;
    QList<int> rtspProtocolOrder;  // transport numbers in display order: Auto, UDP, TCP, HTTP
    int ptzCapMapBasic = 0;        // 1 or more: the model always has PTZ
    QList<PtzStreamCap> ptzCapMapStream;
};
