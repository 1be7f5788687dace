#pragma once
// Input of a reload of a camera model's capabilities, filled from the camera detail model or
// from the device editor. The camera account travels here: the record is handed to capability
// requests as parameters only and is never written to the journal or printed. A plain value.

#include <QString>

class CapRefreshParams
{
public:
    virtual ~CapRefreshParams() = default;

    int crvId = 0;         // recording server that owns the camera
    int camId = 0;         // camera id on that server ("camId")
    QString vendor;        // "vendor"
    QString model;         // "model"
    QString firmware;      // "firmware"
    QString videoMode;     // null until set
    QString ip;            // "camIP" or "ip"
    int port = 0;          // "camPort" or "port"
    QString channel;       // "channel" or "camChannel"
    QString user;          // "camUser"
    QString password;      // "camPass"
    QString extra;         // a further text, copied with the record
    QString sourcePath;    // stream path of a user-defined camera ("userDefinePath")
    QString videoType;     // video codec ("camVdoType")
    QString streamingType;  // protocol of the stream, "RTSP" or "HTTP" ("streamingType")
};
