#pragma once
// Values turned into UI texts or normalised strings: connection status texts, recording
// volume names, hyperlinks in translated messages, an IP address sort key, JSON arrays as
// string lists, a Base64 decoder, joystick model names, the MAC address text and the media
// engine's logging switches.

#include <json/json.h>
#include <QString>
#include <QStringList>
#include <string>

typedef int CAM_STATUS;
typedef int IOMODULE_STATUS;

QString GetCamStatusStr(CAM_STATUS status);
QString GetIOModuleStatusStr(IOMODULE_STATUS status);
QString GetFormatedVolumeName(const QString &path, int remote, int serverId);
// The same with the server's model given.
QString FormatVolumeNameForModel(const QString &path, int remote, const QString &model);
QString FillHyperText(QString text, const QString &url, const QString &color, QString openTag,
                      QString closeTag, int flags);
QString GetIpWithoutDots(QString address);
QStringList JsonArrayToQStringList(const Json::Value &array);
QString MD5Decrypt(QString text);
QString GetJoystickTitleByProductName(const QString &name);
QString GetJoystickProductNameByTitle(const QString &title);
std::string GetMacAddrStr();
bool IsCreateLog();
int GetLogLevel();
void PrintCallStack(int);
void LogByteArray(unsigned char *data, int length);

// Timing helper kept inert: it measures and logs nothing.
class LogTimer
{
public:
    LogTimer(const char *, int) {}
    void Stop() {}
    void Reset(const char *, int) {}
    void LogElapseTime(const char *) {}
};
