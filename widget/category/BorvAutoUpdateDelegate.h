#pragma once
// What a list app that is kept current by polling (WebApiAutoUpdate) gives the updater: the
// rule of a polling reply, the newest update time it holds per server, and the merge of the
// changed records. IsInEntry, UpdateLastUpdateTime and SilentRefresh belong to the same contract
// and serve the app's own UpdateRecord. GUI thread.

#include <json/json.h>

#include <QMap>

class BorvAutoUpdateDelegate
{
public:
    virtual ~BorvAutoUpdateDelegate() = default;

    // Applies the records of a polling reply when the counts did not force a reload.
    virtual void UpdateRecord(const Json::Value &reply) = 0;
    virtual Json::Value GetAutoUpdateJsonRule() = 0;
    // Server id to the newest update time the list holds.
    virtual QMap<int, int> GetLastUpdateTimeMap() = 0;
    virtual bool IsInEntry(const Json::Value &record, const Json::Value &entry) = 0;
    // Keeps the larger of the stored and the given time.
    virtual void UpdateLastUpdateTime(int serverId, int time) = 0;
    virtual void SilentRefresh() = 0;
};
