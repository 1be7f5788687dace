#pragma once
// The address of a camera's current snapshot and a plain download of it. A camera on the host is
// asked directly; one on a recording server through the host's central-management redirect, whose
// embedded call travels percent-encoded in the query. Each address carries the current time
// ("timestamp"), so no cache answers it.
//
// GetSnapshotReply issues the GET on the calling thread's network access manager; the caller owns
// the reply.

#include <QString>

class QNetworkReply;

class SnapShotUtils
{
public:
    static QString GetSnapshotUrl(int crvId, int camId);
    static QNetworkReply *GetSnapshotReply(int crvId, int camId);
};
