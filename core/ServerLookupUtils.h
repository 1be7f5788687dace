#pragma once
// Where a server is reached, which session cookie a stream request carries, what a server
// status means, the remembered statuses of recording servers and the device-target
// predicates.

#include <QList>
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

bool IsNvr();
bool IsNvrLocalFile(bool flag);
bool IsNvrModel(int serverId);
bool IsQuillet(int serverId);
bool IsBasicMode();
