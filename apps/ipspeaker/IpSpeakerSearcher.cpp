/*
 * Runs a search as a chain of single requests: the start reply stores the pid and fetches at once,
 * and each fetch reply either arms the single-shot timer for the next one or ends the search. A
 * nonzero request id or an active timer is what counts as searching. Both are cleared before an
 * ending signal goes out, so a slot that asks IsSearching gets false and may start again.
 */
#include "apps/ipspeaker/IpSpeakerSearcher.h"

#include <QSharedPointer>
#include <QTimer>

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace IpSpeakerSearcherFile {

const char *const kApi = "BORV.Vantory.IPSpeaker.Search";

}  // namespace IpSpeakerSearcherFile

IpSpeakerSearcher::IpSpeakerSearcher(QObject *parent) : QObject(parent)
{
    // Queued connections copy their arguments through the meta-type system, which needs the record
    // type registered under the name used in the signal.
    qRegisterMetaType<IpSpeakerSearchData>("IpSpeakerSearchData");
    m_pollTimer = new QTimer(this);
    m_pollTimer->setSingleShot(true);
    m_pollTimer->setInterval(kPollMs);
    connect(m_pollTimer, &QTimer::timeout, this, &IpSpeakerSearcher::SlotFetchSearchResult);
    m_sender = [this](const char *method, const Json::Value &params) {
        // The method name picks the reply handler: "Start" goes to SaveSearchBack and anything
        // else to InfoGetBack.
        const bool start = qstrcmp(method, "Start") == 0;
        QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<IpSpeakerSearcher>(
            this, start ? &IpSpeakerSearcher::SaveSearchBack : &IpSpeakerSearcher::InfoGetBack));
        return SendWebApi(QString::fromLatin1(IpSpeakerSearcherFile::kApi), QString::fromLatin1(method), 1, 0,
                          params, QSharedPointer<Destructible>(), callback, {}, nullptr,
                          BorvWebApi::REDIRECT_NONE, false, false);
    };
    m_aborter = [](int reqId) { AbortReq(reqId); };
}

IpSpeakerSearcher::~IpSpeakerSearcher()
{
    // Calls the aborter directly instead of AbortSearch, so no signal goes out to listeners while
    // the object is being destroyed.
    m_pollTimer->disconnect(this);
    m_pollTimer->stop();
    if (m_reqId > 0) {
        m_aborter(m_reqId);
    }
}

// Replaces both functions as a pair because the ids one returns are handed to the other. Call it
// while no request is in flight, or an id from the old sender would reach the new aborter.
void IpSpeakerSearcher::SetSender(Sender sender, Aborter aborter)
{
    m_sender = std::move(sender);
    m_aborter = std::move(aborter);
}

bool IpSpeakerSearcher::IsPollPending() const
{
    return m_pollTimer->isActive();
}

void IpSpeakerSearcher::StartSearch()
{
    // Ends a running search first, so listeners get SigAbortSearch before SigStartSearch. When
    // idle this only resets the state.
    AbortSearch();
    emit SigStartSearch();
    VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Sending start searching IpSpeaker.");
    m_reqId = m_sender("Start", Json::Value());
    if (m_reqId == 0) {
        // Not sent (no connected server): ended at once, in words.
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Start search IpSpeaker FAIL.");
        Fail();
    }
}

void IpSpeakerSearcher::AbortSearch()
{
    if (m_reqId != 0 || IsPollPending()) {
        if (m_reqId > 0) {
            m_aborter(m_reqId);
        }
        m_reqId = 0;
        // A poll waiting for its second would go out for a search no one follows any more.
        m_pollTimer->stop();
        emit SigAbortSearch();
    }
    Reset();
}

// Forgets the search without cancelling its request or emitting anything; a request in flight
// needs AbortSearch instead. The pid of -1 is what makes a later fetch or a late poll reply return
// early.
void IpSpeakerSearcher::Reset()
{
    m_pid = -1;
    m_received = 0;
    m_params = Json::Value();
    m_reqId = 0;
    m_pollTimer->stop();
}

void IpSpeakerSearcher::Fail()
{
    Reset();
    emit SigSearchFailed();
    emit SigFinishSearch();
}

void IpSpeakerSearcher::SaveSearchBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    // Must be cleared before the fetch below, because SlotFetchSearchResult sends nothing while a
    // request id is set.
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Start search IpSpeaker FAIL.");
        Fail();
        return;
    }
    // A reply without a pid reads as -1 and fails the search, while 0 is accepted as a valid pid.
    m_pid = JsonIn(data, "pid", -1);
    if (m_pid < 0) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Cannot get search process id.");
        Fail();
        return;
    }
    m_received = 0;
    SlotFetchSearchResult();
}

void IpSpeakerSearcher::SlotFetchSearchResult()
{
    if (m_pid < 0 || m_reqId != 0) {
        return;
    }
    m_params = Json::Value(Json::objectValue);
    m_params["pid"] = m_pid;
    m_params["offset"] = m_received;
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Search getinto param = '%s'",
                 m_params.toStyledString().c_str());
    }
    m_reqId = m_sender("InfoGet", m_params);
    if (m_reqId == 0) {
        Fail();
    }
}

void IpSpeakerSearcher::InfoGetBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "IpSpeaker search result callback, jsonResp:%s",
                 VTRYJson::Write(data).c_str());
    }
    if (m_pid < 0) {
        // The search was aborted while this answer was on its way.
        return;
    }
    if (!success) {
        Fail();
        return;
    }
    int received = 0;
    bool alive = false;
    const QList<IpSpeakerSearchData> results = IpSpeakerEditorRules::ReadSearchReply(data, received, alive);
    // The offset of the next poll is the running total of what the answers reported: after answers
    // counted as 20 and 5 it is 25. A wrong total would repeat or skip records.
    m_received += received;
    for (const IpSpeakerSearchData &result : results) {
        emit SigIpSpeakerData(result);
    }
    if (alive) {
        m_pollTimer->start();
        return;
    }
    Reset();
    emit SigFinishSearch();
}
