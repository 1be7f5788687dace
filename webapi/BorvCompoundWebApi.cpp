#include "webapi/BorvCompoundWebApi.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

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
    if (m_reqId != 0) {
        const int id = m_reqId;
        m_reqId = 0;
        AbortReq(id);
    }
}

QString BorvCompoundWebApi::GetReqMapKey(const QString &api, const QString &method, int version)
{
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
    m_waiting.clear();
    for (const auto &call : qAsConst(m_calls)) {
        const WebApiInfoPtr &info = call.second;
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
    if (m_reqId != 0) {
        const int id = m_reqId;
        m_reqId = 0;
        AbortReq(id);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<BorvCompoundWebApi>(this, &BorvCompoundWebApi::CompoundBack));
    m_reqId = SendWebApi(QStringLiteral("BORV.Entry.Request"), QStringLiteral("request"), 1, serverId, params,
                         QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false,
                         false);
    return m_reqId;
}

void BorvCompoundWebApi::CompoundBack(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "CompoundWebApi response fail");
        int code = data.isObject() && data["error"].isObject() ? JsonIn(data["error"], "code", 400) : 400;
        FailWaitingCalls(code == 0 ? 400 : code, data);
    } else if (data.isObject() && data["result"].isArray()) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "%s",
                     VTRYJson::WriteRedacted(data["result"]).c_str());
        }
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
    emit SigCompoundFinished();
    deleteLater();
}

void BorvCompoundWebApi::ProcessApiCallback(const QString &key, Json::Value &result)
{
    auto it = m_waiting.find(key);
    WebApiInfoPtr info;
    if (it != m_waiting.end() && !it.value().isEmpty()) {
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

void BorvCompoundWebApi::FailWaitingCalls(int code, const Json::Value &data)
{
    QList<WebApiInfoPtr> pending;
    for (const auto &call : qAsConst(m_calls)) {
        auto it = m_waiting.find(call.first);
        if (it != m_waiting.end() && it.value().contains(call.second)) {
            pending.append(call.second);
        }
    }
    m_waiting.clear();
    for (const WebApiInfoPtr &info : qAsConst(pending)) {
        if (!info->GetCallback()) {
            continue;
        }
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Compound call [%s] failed without its result",
                 GetReqMapKey(info->GetApi(), info->GetMethod(), info->GetVersion()).toUtf8().constData());
        info->SetResultCode(code);
        info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(data)));
        info->GetCallback()->SlotCallback(info);
    }
}

void BorvCompoundWebApi::SlotReqRemoved(int ReqId)
{
    if (ReqId != 0 && ReqId == m_reqId) {
        m_reqId = 0;
        deleteLater();
    }
}
