#pragma once
// Drives one LAN search of recording servers run by the central-management host: "Start"
// ("BORV.Vantory.CMS.CrvSearch", server id 0) gives the search's "pid", then "GetInfo" collects
// the servers batch by batch (the offset advancing by each batch's "crvCount"), 1000 ms after
// each reply while "searchStatus" is true. Every server reported becomes a CrvRecord in
// SigCrvFound; SigFinishSearch ends a search by itself (host done, or a request failed),
// SigAbortSearch a running search that was aborted (also by a new StartSearch or destruction).
//
// A batch is outside input: a "crvList" shorter than its "crvCount" yields only the servers it
// holds (the offset still advances by the count), a negative count is 0, a count above
// kMaxBatch is cut to it. Self-contained: other apps use it as it stands. GUI thread only.

#include <QObject>

#include <json/json.h>

#include "apps/cms/CrvRecord.h"
#include "webapi/Destructible.h"

class QTimer;

class CMSCrvSearcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    static constexpr int kMaxBatch = 10000;

    CMSCrvSearcher(QObject *parent, int slaveMode);
    ~CMSCrvSearcher() override;

    void StartSearch();
    void AbortSearch();
    bool IsSearching() const { return m_reqId != 0; }
    void Reset();
    int GetSlaveMode() const { return m_slaveMode; }
    int GetSearchId() const { return m_searchId; }
    int GetOffset() const { return m_offset; }
    QTimer *GetPollTimer() const { return m_timer; }
    const Json::Value &GetRequestParams() const { return m_params; }

    void StartSearchBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void GetInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    // The records of one "GetInfo" batch and the count its offset advances by.
    static QList<CrvRecord> ReadBatch(const Json::Value &data, int *count);

public slots:
    void SlotFetchSearchResult();

signals:
    void SigStartSearch();
    void SigCrvFound(const CrvRecord &record);
    void SigFinishSearch();
    void SigAbortSearch();

private:
    int m_slaveMode = 0;
    int m_reqId = 0;
    int m_searchId = -1;
    int m_offset = 0;
    Json::Value m_params;
    QTimer *m_timer = nullptr;
};
