/*
 * Sends several API calls as one request and hands each result to the callback of its own call.
 * AddApi collects the calls first; Process then sends them and lists them in m_waiting under a key
 * of api, method and version. ReplyCallback matches and parses the results on the parse thread,
 * and CompoundBack delivers them; without such a match CompoundBack parses them itself. Calls left
 * in m_waiting are failed. The object deletes itself after the reply or when its request is
 * removed, so it must live on the heap.
 */
#include "webapi/BorvCompoundWebApi.h"

#include <memory>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace BorvCompoundWebApiFile {

using Call = QPair<QString, WebApiInfoPtr>;

// The results of a compound reply matched to its calls on the parse thread, in reply order: each
// matched call's reply is parsed (and read by its own callback's Prepare) there; a result that
// matched no call has a null call.
class Matched : public WebApiPrepared
{
public:
    QList<Call> results;
};

// The compound's reply callback: matches the results to the calls sent (a copy taken when the
// request was sent, never changed after) while the reply is on the parse thread.
class ReplyCallback : public BorvWebApiCallbackAdapter<BorvCompoundWebApi>
{
public:
    ReplyCallback(BorvCompoundWebApi *compound, QList<Call> calls)
        : BorvWebApiCallbackAdapter<BorvCompoundWebApi>(compound, &BorvCompoundWebApi::CompoundBack),
          m_calls(std::move(calls))
    {
    }

    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        // The const is cast away because the reply is changed in place: its elements are passed to
        // the parser as non-const, and the array is emptied at the end.
        Json::Value *results =
            data && data->isObject() ? const_cast<Json::Value *>(VTRYJson::FindMember(*data, "result")) : nullptr;
        // Returning without a prepared result sends CompoundBack down its own branches, which
        // report the malformed reply.
        if (!results || !results->isArray())
            return;
        // The same api, method and version may be added twice, so each key holds a list in sending
        // order: the first result with that key goes to the first such call, the second to the
        // next.
        QMap<QString, QList<WebApiInfoPtr>> waiting;
        for (const Call &call : m_calls)
            waiting[call.first].append(call.second);
        auto matched = std::make_shared<Matched>();
        for (Json::Value &element : *results) {
            const QString key = BorvCompoundWebApi::GetReqMapKey(QString::fromStdString(JsonIn(element, "api", "")),
                                                                 QString::fromStdString(JsonIn(element, "method", "")),
                                                                 JsonIn(element, "version", 0));
            WebApiInfoPtr call;
            auto it = waiting.find(key);
            if (it != waiting.end() && !it.value().isEmpty())
                call = it.value().takeFirst();
            // A call without a callback has no reader, so its result is matched but not parsed.
            if (call && call->GetCallback()) {
                QSharedPointer<Json::Value> parsed(new Json::Value());
                call->SetResultCode(BorvWebApi::ParseReplyJson(element, *parsed));
                call->SetReplyJson(parsed);
                // Every list of the reply was cut at the same bound: the call's own lists say which.
                call->SetCutListLength(info.GetCutListLength());
                // A failed result is not prepared; its callback still gets the error code at
                // delivery.
                if (call->GetResultCode() == 0)
                    call->GetCallback()->Prepare(*call);
            }
            // Unmatched results are kept with a null call, so that delivery can log their key.
            matched->results.append(qMakePair(key, call));
        }
        // Each result went to its call: the compound's tree keeps none of them.
        *results = Json::Value(Json::arrayValue);
        info.SetPrepared(std::move(matched));
    }

private:
    const QList<Call> m_calls;
};

}  // namespace BorvCompoundWebApiFile

// The slot is a SLOT() string, which needs the string form of connect.
BorvCompoundWebApi::BorvCompoundWebApi(QObject *owner, const char *slot) : QObject(nullptr)
{
    if (owner && slot) {
        connect(this, SIGNAL(SigCompoundFinished()), owner, slot);
    }
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        connect(mgr, &BorvWebApiMgr::SigReqRemoved, this, &BorvCompoundWebApi::SlotReqRemoved);
    }
}

BorvCompoundWebApi::~BorvCompoundWebApi()
{
    // The id is cleared before the abort, so a removal reported during it no longer matches in
    // SlotReqRemoved.
    if (m_reqId != 0) {
        const int id = m_reqId;
        m_reqId = 0;
        AbortReq(id);
    }
}

QString BorvCompoundWebApi::GetReqMapKey(const QString &api, const QString &method, int version)
{
    // Requests and replies must both build their keys here. A result without a version gets 0, for
    // example Api_list_0, and so misses a call sent as version 2.
    return QStringLiteral("%1_%2_%3").arg(api, method, QString::number(version));
}

void BorvCompoundWebApi::AddApi(const QString &api, const QString &method, int version,
                                const Json::Value &params, QSharedPointer<Destructible> owner,
                                QSharedPointer<BorvWebApiCallback> callback)
{
    WebApiInfoPtr info(new WebApiInfo(api, method, version, 0, params, owner, callback, {}, nullptr,
                                      BorvWebApi::REDIRECT_NONE));
    m_calls.append(qMakePair(GetReqMapKey(api, method, version), info));
}

Json::Value BorvCompoundWebApi::MakeCompoundParam()
{
    Json::Value compound(Json::arrayValue);
    // Rebuilt from all calls, so a repeated Process waits for each of them again.
    m_waiting.clear();
    for (const auto &call : qAsConst(m_calls)) {
        const WebApiInfoPtr &info = call.second;
        // A copy: the names added below must not end up in the call's own parameters. Parameters
        // that are not an object are replaced by an empty one, since members can be set only on an
        // object.
        Json::Value entry = info->GetParams() ? *info->GetParams() : Json::Value(Json::objectValue);
        if (!entry.isObject()) {
            entry = Json::Value(Json::objectValue);
        }
        entry["api"] = info->GetApi().toStdString();
        entry["method"] = info->GetMethod().toStdString();
        entry["version"] = info->GetVersion();
        compound.append(entry);
        m_waiting[call.first].append(info);
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "%s", VTRYJson::WriteRedacted(compound).c_str());
    }
    return compound;
}

int BorvCompoundWebApi::Process(bool blStopWhenError, bool blParallel, int serverId)
{
    Json::Value params(Json::objectValue);
    params["stop_when_error"] = blStopWhenError;
    params["mode"] = blParallel ? "parallel" : "sequential";
    params["compound"] = MakeCompoundParam();
    // A request still running is dropped before the new one is sent. Were the id not cleared
    // first, the removal signal could schedule this object's deletion just as it is used again.
    if (m_reqId != 0) {
        const int id = m_reqId;
        m_reqId = 0;
        AbortReq(id);
    }
    // The callback copies the call list now; calls added later belong to the next Process.
    const QSharedPointer<BorvWebApiCallback> callback = MakeReplyCallback();
    m_reqId = SendWebApi(QStringLiteral("BORV.Entry.Request"), QStringLiteral("request"), 1, serverId, params,
                         QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false,
                         false);
    return m_reqId;
}

QSharedPointer<BorvWebApiCallback> BorvCompoundWebApi::MakeReplyCallback()
{
    return QSharedPointer<BorvWebApiCallback>(new BorvCompoundWebApiFile::ReplyCallback(this, m_calls));
}

void BorvCompoundWebApi::CompoundBack(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // The request is over; cleared here, the destructor has nothing to abort.
    m_reqId = 0;
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    // Null when the reply failed or was not matched on the parse thread; the branches below then
    // handle it.
    const auto matched = ok && delivering ? std::dynamic_pointer_cast<const BorvCompoundWebApiFile::Matched>(
                                                delivering->GetPrepared())
                                          : nullptr;
    if (matched) {
        // Matched and parsed on the parse thread: each call's answer goes to its callback.
        for (const BorvCompoundWebApiFile::Call &result : matched->results)
            DeliverResult(result.first, result.second);
        // Matched calls have left m_waiting by now, so this reaches only those without a result.
        FailWaitingCalls(400, Json::Value());
    } else if (!ok) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "CompoundWebApi response fail");
        int code = data.isObject() && data["error"].isObject() ? JsonIn(data["error"], "code", 400) : 400;
        // A failed reply carrying code 0 would read as success to the callbacks, so 400 takes its
        // place.
        FailWaitingCalls(code == 0 ? 400 : code, data);
    } else if (data.isObject() && data["result"].isArray()) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "%s",
                     VTRYJson::WriteRedacted(data["result"]).c_str());
        }
        // Copied because the reply is const while parsing takes a non-const element.
        Json::Value results = data["result"];
        for (Json::Value &element : results) {
            const QString key = GetReqMapKey(QString::fromStdString(JsonIn(element, "api", "")),
                                             QString::fromStdString(JsonIn(element, "method", "")),
                                             JsonIn(element, "version", 0));
            ProcessApiCallback(key, element);
        }
        // A call the server left without a result would otherwise wait for ever.
        FailWaitingCalls(400, Json::Value());
    } else {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "CompoundWebApi result error");
        FailWaitingCalls(400, Json::Value());
    }
    // Emitted once the calls have been answered, so the owner's slot can rely on their results.
    emit SigCompoundFinished();
    deleteLater();
}

void BorvCompoundWebApi::ProcessApiCallback(const QString &key, Json::Value &result)
{
    auto it = m_waiting.find(key);
    WebApiInfoPtr info;
    if (it != m_waiting.end() && !it.value().isEmpty()) {
        // Taken off the list before its callback runs, so the call cannot be failed as unanswered
        // afterwards.
        info = it.value().takeFirst();
        if (it.value().isEmpty()) {
            m_waiting.erase(it);
        }
    }
    if (!info || !info->GetCallback()) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Failed to process callback [%s]",
                 key.toUtf8().constData());
        return;
    }
    QSharedPointer<Json::Value> parsed(new Json::Value());
    info->SetResultCode(BorvWebApi::ParseReplyJson(result, *parsed));
    info->SetReplyJson(parsed);
    info->GetCallback()->SlotCallback(info);
}

void BorvCompoundWebApi::DeliverResult(const QString &key, const WebApiInfoPtr &call)
{
    auto it = m_waiting.find(key);
    // Removes this very call, not just one with the same key. A call no longer waiting is logged
    // and not answered a second time.
    const bool waiting = call && it != m_waiting.end() && it.value().removeOne(call);
    if (it != m_waiting.end() && it.value().isEmpty())
        m_waiting.erase(it);
    if (!waiting || !call->GetCallback()) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Failed to process callback [%s]", key.toUtf8().constData());
        return;
    }
    call->GetCallback()->SlotCallback(call);
}

void BorvCompoundWebApi::FailWaitingCalls(int code, const Json::Value &data)
{
    // Collected by walking m_calls, so the failures arrive in the order the calls were added; the
    // map would give them in key order.
    QList<WebApiInfoPtr> pending;
    for (const auto &call : qAsConst(m_calls)) {
        auto it = m_waiting.find(call.first);
        if (it != m_waiting.end() && it.value().contains(call.second)) {
            pending.append(call.second);
        }
    }
    // Emptied before any callback runs, so none of these calls is still listed as waiting when its
    // callback is entered.
    m_waiting.clear();
    for (const WebApiInfoPtr &info : qAsConst(pending)) {
        if (!info->GetCallback()) {
            continue;
        }
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Compound call [%s] failed without its result",
                 GetReqMapKey(info->GetApi(), info->GetMethod(), info->GetVersion()).toUtf8().constData());
        info->SetResultCode(code);
        // Each call gets its own copy of the error data.
        info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(data)));
        info->GetCallback()->SlotCallback(info);
    }
}

void BorvCompoundWebApi::SlotReqRemoved(int ReqId)
{
    // Zero means no request is running and must not match. A removed request gets no reply, so the
    // object deletes itself here without running the callbacks or emitting SigCompoundFinished.
    if (ReqId != 0 && ReqId == m_reqId) {
        m_reqId = 0;
        deleteLater();
    }
}
