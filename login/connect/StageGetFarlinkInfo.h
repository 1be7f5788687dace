#pragma once
// Asks the relay service about the typed text as a Farlink ID (letters, digits and hyphens
// only) and keeps its server information in the stage manager. A front end that answers
// with an errno and a list of "sites" is followed by those sites in order. Runs once for the
// China front end (when chosen) and once for the global one; the second does nothing when the
// first succeeded.

#include "login/connect/StageBase.h"

class ConnectionFinder::StageGetFarlinkInfo : public ConnectionFinder::StageBase
{
public:
    StageGetFarlinkInfo(const QString &input, bool https, bool useChinaFrontEnd)
        : StageBase(input, https), m_useChinaFrontEnd(useChinaFrontEnd)
    {
    }
    void Go() override;
    // 0 with serverInfo and clientIp filled when the service (front end or a site) answered
    // errno 0; the finder's error records why not otherwise.
    int FarlinkGetServerInfo(const QString &id, Json::Value &serverInfo, QString &clientIp);

private:
    bool m_useChinaFrontEnd;
};
