#include "apps/cms/CMSCrvSearcher.h"

#include <QTimer>

#include <climits>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace CMSCrvSearcherFile {
const char kApi[] = "BORV.Vantory.CMS.CrvSearch";
}  // namespace CMSCrvSearcherFile

CMSCrvSearcher::CMSCrvSearcher(QObject *parent, int slaveMode) : QObject(parent), m_slaveMode(slaveMode)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &CMSCrvSearcher::SlotFetchSearchResult);
}

CMSCrvSearcher::~CMSCrvSearcher()
{
    m_timer->stop();
    m_timer->disconnect();
    AbortSearch();
}

void CMSCrvSearcher::Reset()
{
    m_timer->stop();
    m_searchId = -1;
    m_offset = 0;
    m_params = Json::Value();
    m_reqId = 0;
}

void CMSCrvSearcher::AbortSearch()
{
    if (m_reqId != 0) {
        if (m_reqId > 0) {
            AbortReq(m_reqId);
        }
        m_reqId = 0;
        emit SigAbortSearch();
    }
    Reset();
}

void CMSCrvSearcher::StartSearch()
{
    AbortSearch();
    emit SigStartSearch();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSCrvSearcher>(this, &CMSCrvSearcher::StartSearchBack));
    m_reqId = SendWebApi(QString::fromLatin1(CMSCrvSearcherFile::kApi), QStringLiteral("Start"), 1, 0,
                         Json::Value(), callback);
    // A request that could not even be queued still counts as running until its failure arrives.
    if (m_reqId == 0) {
        m_reqId = -1;
    }
}

void CMSCrvSearcher::StartSearchBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    if (success) {
        const int pid = JsonIn(data, "pid", -1);
        if (pid >= 0) {
            m_searchId = pid;
            m_offset = 0;
            SlotFetchSearchResult();
            return;
        }
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Cannot get search process id");
    } else {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to start seach");
    }
    Reset();
    emit SigFinishSearch();
}

void CMSCrvSearcher::SlotFetchSearchResult()
{
    m_params = Json::Value(Json::objectValue);
    m_params["pid"] = m_searchId;
    m_params["offset"] = m_offset;
    m_params["slaveMode"] = m_slaveMode;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSCrvSearcher>(this, &CMSCrvSearcher::GetInfoBack));
    m_reqId = SendWebApi(QString::fromLatin1(CMSCrvSearcherFile::kApi), QStringLiteral("GetInfo"), 1, 0,
                         m_params, callback);
    if (m_reqId == 0) {
        m_reqId = -1;
    }
}

QList<CrvRecord> CMSCrvSearcher::ReadBatch(const Json::Value &data, int *count)
{
    const int announced = qBound(0, JsonIn(data, "crvCount", 0), int(kMaxBatch));
    if (count) {
        *count = announced;
    }
    QList<CrvRecord> records;
    const Json::Value *list = VTRYJson::FindMember(data, "crvList");
    if (!list || !list->isArray()) {
        return records;
    }
    const int present = std::min<int>(announced, int(list->size()));
    for (int i = 0; i < present; ++i) {
        records.append(CrvRecord::FromSearch((*list)[Json::ArrayIndex(i)]));
    }
    return records;
}

void CMSCrvSearcher::GetInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    if (success) {
        int count = 0;
        const QList<CrvRecord> records = ReadBatch(data, &count);
        m_offset = m_offset > INT_MAX - count ? INT_MAX : m_offset + count;
        const int searchId = m_searchId;
        for (const CrvRecord &record : records) {
            emit SigCrvFound(record);
            // A listener may have aborted or restarted the search.
            if (m_searchId != searchId || m_reqId == 0) {
                return;
            }
        }
        if (JsonIn(data, "searchStatus", true)) {
            m_timer->start();
            return;
        }
    }
    Reset();
    emit SigFinishSearch();
}
