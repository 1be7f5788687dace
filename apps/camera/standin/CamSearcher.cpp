/*
 * Runs one camera search at a time as a chain of requests. The reply to the start request arms a
 * timer, the timer sends a poll, and the poll's reply arms the timer again or finishes the search.
 * Timer and request take turns, so m_reqId is the one request to abort, and 0 means none.
 */
#include "apps/camera/standin/CamSearcher.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

CamSearcher::CamSearcher(QObject *parent) : QObject(parent)
{
    // Single-shot, so the next poll waits for the reply to the last one, however slow the server
    // is.
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CamSearcher::Poll);
}

CamSearcher::~CamSearcher()
{
    if (m_reqId) {
        AbortReq(m_reqId);
    }
}

// Drops a running search without emitting SigFinishSearch.
void CamSearcher::Abandon()
{
    m_timer.stop();
    if (m_reqId) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_searching = false;
}

void CamSearcher::StartSearch()
{
    Abandon();
    m_searching = true;
    emit SigStartSearch();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Search"), QStringLiteral("Start"), 1, 0,
                         Json::Value(Json::objectValue),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CamSearcher>(this, &CamSearcher::StartBack)));
}

void CamSearcher::StartBack(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    // The request is over; with the id cleared, Abandon and the destructor do not abort it.
    m_reqId = 0;
    if (!ok) {
        Finish();
        return;
    }
    m_timer.start();
}

void CamSearcher::Poll()
{
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Search"), QStringLiteral("GetInfo"), 1, 0,
                         Json::Value(Json::objectValue),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CamSearcher>(this, &CamSearcher::PollBack)));
}

void CamSearcher::PollBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (!ok) {
        Finish();
        return;
    }
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "camList");
    if (cameras.isArray()) {
        for (const Json::Value &camera : cameras) {
            emit SigCamFound(CamSearchData::FromJson(camera));
        }
    }
    if (JsonIn(data, "searchStatus", false)) {
        m_timer.start();
    } else {
        Finish();
    }
}

void CamSearcher::Finish()
{
    // Cleared before the signal, so a directly connected slot sees IsSearching() false and can
    // start a new search.
    m_searching = false;
    emit SigFinishSearch();
}
