#pragma once
// Connection and identity of a camera. The camera account (user name, password) travels here:
// it is never written to the journal or printed.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamDeviceInfo
{
public:
    QString name;
    QString host;
    QString port;          // number text, 80 when missing
    QString vendor;
    QString model;
    QString firmware;
    QString videoMode;
    QString tvStandard;    // display text
    QString mountType;     // display text
    QString channel;
    QString userName;
    QString password;
    int sourceType = 0;
    QString sourcePath;
};
