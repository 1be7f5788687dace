#pragma once
// Entries of the server's user log written by the client itself (a recording played, a device
// plugged in): one "AddLogFromPlugin" request per entry. The server owns the texts of the log
// types; the client only names the type and up to four parameters. The reply is not read, so a
// refused entry is lost silently (it is a record, not an operation the user waits for).
// GUI thread only (it sends a web-API request).

#include <QString>

class UserLogger
{
public:
    // Sends "AddLogFromPlugin" of "BORV.Vantory.Log" version 3 to the server of that id with
    // "logType" and "param1" to "param4"; returns the request id (0 when nothing was sent).
    static int SendLog(int logType, int serverId, const QString &param1, const QString &param2,
                       const QString &param3, const QString &param4);
};
