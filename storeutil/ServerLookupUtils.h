#pragma once
// Where a server is reached, which session cookie a stream request carries, what a server
// status means, the remembered statuses of recording servers and the device-target
// predicates.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class BorvServerInfo;

typedef int EVENT_SRC_TYPE;

int GetServerInfo(int serverId, BorvServerInfo &info, bool widen);
QString GetMasterIp();
int GetMasterHttpPort();
QString GetSlaveCrvIp(int serverId);
int GetSlaveCrvHttpPort(int serverId);
QString GetServerIp(int serverId);
int GetServerHttpPort(int serverId);
QString GetRealLocalHostIp();
int GetUid();
int GetLocalMachinePort();
QString GetCookie(int serverId);
bool IsCrvOnlineSts(int status);
bool IsCrvSrcType(EVENT_SRC_TYPE type);
int GetRecCrvStatus(QString id);
void SetRecCrvStatus(QString id, int status);
void ClearRecCrvStatusList();
void GetRecCrvIdList(QString &text);

// The area of a widget in the pixels of its screen's video-output device: the widget's
// top-left corner relative to its screen, its size, the margin to leave and the scale
// (device ratio of the output times the client's device-pixel ratio).
QRect MapRectToVoDev(const QPoint &corner, const QSize &size, int margin, double scale);

bool IsNvr();
bool IsNvrLocalFile(bool flag);
bool IsNvrModel(int serverId);
bool IsQuillet(int serverId);
bool IsBasicMode();
