#pragma once
// What the snapshot tests read of the simulator's request log: the "BORV.Vantory.SnapShot" calls
// of one method, how many of them the simulator answered, and a control call of its snapshot
// module ("/__sim/snapshots").

#include <QList>
#include <QString>

#include <json/json.h>

#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"

namespace SnapshotSimLog {

inline QList<Json::Value> Requests(SimServer &sim, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.SnapShot" && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

inline int Answered(SimServer &sim, const char *method)
{
    int answered = 0;
    for (const Json::Value &entry : Requests(sim, method))
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    return answered;
}

inline Json::Value Control(SimServer &sim, const char *json)
{
    return sim.Control("POST", QStringLiteral("/__sim/snapshots"),
                       TestSupport::ParseJsonOk(QString::fromUtf8(json)));
}

}  // namespace SnapshotSimLog
