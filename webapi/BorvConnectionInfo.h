#pragma once
// The complete description of the login connection: where it goes and the session held
// on it. A plain value type; registered as the meta-type "BorvConnectionInfo" so that it
// can travel in queued signals.

#include <QMetaType>

#include "webapi/CrvConnectionInfo.h"
#include "webapi/CrvSessionInfo.h"

class BorvConnectionInfo
{
public:
    BorvConnectionInfo() = default;

    void Reset()
    {
        connection.Reset();
        session.Reset();
    }

    CrvConnectionInfo connection;
    CrvSessionInfo session;
};

Q_DECLARE_METATYPE(BorvConnectionInfo)
