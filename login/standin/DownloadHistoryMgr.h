#pragma once
// Stand-in for the download manager's history: keeps the download history's JSON object as it
// was loaded, so that the login history writes the "DownloadHistory" setting back unchanged.
//
// Replaced by the file-downloads layer's history manager (FileDownloadMgr::GetHistoryMgr()),
// which owns the records, shows them and flushes them through
// HistoryManager::SaveDownloadHistory(). GUI thread only.

#include <json/json.h>

class DownloadHistoryMgr
{
public:
    // The process's one download history.
    static DownloadHistoryMgr *GetInstance();

    void InitHistoryFromJson(const Json::Value &history) { m_history = history; }
    Json::Value CreateHistoryRecord() const { return m_history; }

private:
    Json::Value m_history = Json::Value(Json::objectValue);
};
