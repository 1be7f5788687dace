#pragma once
// What a camera model offers as a device: identity, ports, audio, channels, video formats and
// modes, the default account. Filled by CameraCapInfo::ParseDeviceCap from the model's capability
// object; the fields carry the names of the capability keys that fill them. defPass is the
// model's default password as the server gives it: never written to the journal.
// A plain value; the constructor sets the defaults of a model the server told nothing about.

#include <QList>
#include <QString>
#include <QStringList>

#include <json/json.h>

class CamDeviceCap
{
public:
    CamDeviceCap();

    int deviceType = 1;
    bool isRemovableLens = false;
    int streamCnt = 0;
    QString defPort;  // "80" when the model names none
    int stmFisheyeType = 0;
    QList<int> camMountTypeList;
    bool hasTvStd = false;
    int defTvStd = 1;
    bool audioCap = false;
    int defAudio = 0;          // audio type number (CamCapUtils::MapAudioType)
    QStringList ChanlList;     // channel names; one "1" by default
    QStringList AudioList;     // display texts, the bracketed "Disable" first
    QStringList videoCapList;  // video format names
    QStringList FirmwareList;
    QStringList VideoModeList;
    Json::Value VideoModeChanlMap;  // video mode -> {channel: ...}; null when not given
    QString defVideoMode;
    QString defUser;
    QString defPass;
    QString userDefineReso;  // from the top level of the reply
    QString informationHint;
};
